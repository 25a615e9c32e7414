// Vertex animation: the shared wave table, the set-up of "VTXANM" nodes (one wave for a quad, random
// waves, pairs along z or x, the amplitude from the name) and the displaced positions written at draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "ModelDrawFixture.h"
#include "game2/model/VertexAnim.h"
#include "game2/model/ViewFrustum.h"

namespace {

constexpr float kBase = 1.3962634f;

class VertexAnimTest : public ModelDrawFixture {
protected:
    void SetUp() override
    {
        ModelDrawFixture::SetUp();
        VertexAnim::InitWaveTable(kBase);
    }

    // A model whose one node has these positions (x, y, z each) and its first mesh that many vertices.
    Model* Swaying(const char* name, std::vector<float> positions, float pairDistance = 3.4028235e38f,
                   float randomWaves = 3.4028235e38f)
    {
        Gm2Writer::Node node = Gm2Node(name);
        node.positions = positions;
        node.params[0] = pairDistance;
        node.params[1] = randomWaves;
        Gm2Writer::Mesh mesh;
        mesh.positionCount = uint16_t(positions.size() / 3);
        node.meshes = {mesh};
        Model* model = Nodes({node});
        model->SetupVertexAnimation();
        return model;
    }
    static ModelNode* Node(Model* model) { return model->firstRoot->firstChild; }
    static float X(Model* model, int vertex)
    {
        uint32_t bits;
        memcpy(&bits, Node(model)->record->positions + 12 * vertex, 4);
        bits = __builtin_bswap32(bits);
        float x;
        memcpy(&x, &bits, 4);
        return x;
    }
    static std::vector<int32_t> Waves(Model* model)
    {
        std::vector<int32_t> waves;
        const VertexAnim& a = *Node(model)->vertexAnim;
        for (int32_t i = 0; i < a.recordCount; ++i)
            waves.push_back(a.records[i].wave);
        return waves;
    }
};

TEST_F(VertexAnimTest, TheWaveTableSpreadsSpeedsAndPhasesAndAdvancesEachTick)
{
    const VertexAnim::Wave* waves = VertexAnim::Waves();
    for (int i = 0; i < VertexAnim::kWaves; ++i) {
        EXPECT_GE(waves[i].speed, 0.85f * kBase) << i;
        EXPECT_LT(waves[i].speed, 1.15f * kBase) << i;
        EXPECT_FLOAT_EQ(waves[i].phase, float(i) / 20.0f * 6.2831855f);
        EXPECT_FLOAT_EQ(waves[i].value, std::sin(waves[i].phase));
    }
    const float phase = waves[7].phase, speed = waves[7].speed;
    VertexAnim::AdvanceWaves(0.5f);
    EXPECT_FLOAT_EQ(waves[7].phase, phase + speed * 0.5f);
    EXPECT_FLOAT_EQ(waves[7].value, float(std::sin(double(waves[7].phase))));
}

TEST_F(VertexAnimTest, AQuadSwingsItsTopOnOneWaveAsWideAsItsBoxWithTheOrigin)
{
    // The top two vertices move; y = 0 never does.
    Model* model = Swaying("VTXANM50", {-1, 0, 0, 1, 0, 0, -1, 2, 0.5f, 1, 2, 0.5f});
    Gm2Image* image = images.back().get();
    const VertexAnim& a = *Node(model)->vertexAnim;
    ASSERT_EQ(a.recordCount, 2);
    EXPECT_EQ(a.records[0].vertex, 2);
    EXPECT_EQ(a.records[1].vertex, 3);
    EXPECT_EQ(a.records[0].wave, a.records[1].wave);
    const float size = std::sqrt(2.0f * 2.0f + 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(a.amplitude, 0.5f * size);
    EXPECT_FLOAT_EQ(Node(model)->record->boxHalfExtents[0], 1.0f + a.amplitude) << "the box grows along x";

    ViewFrustum::Reset();
    model->Draw(false, false, nullptr);
    const float value = VertexAnim::Waves()[a.records[0].wave].value;
    EXPECT_FLOAT_EQ(X(model, 2), -1.0f + a.amplitude * value) << "the draw writes the displaced x";
    EXPECT_FLOAT_EQ(X(model, 3), 1.0f + a.amplitude * value);
    EXPECT_EQ(X(model, 0), -1.0f);
    EXPECT_EQ(X(model, 1), 1.0f);

    model->SetupVertexAnimation();
    EXPECT_EQ(&a, Node(model)->vertexAnim) << "set up once";
    Model* again = Model::CreateFromImage(image->data(), image->size(), 0, true, false, nullptr, 0);
    ASSERT_NE(again, nullptr);
    models.push_back(again);
    again->SetupVertexAnimation();
    EXPECT_NE(Node(again)->vertexAnim, nullptr);
    EXPECT_FLOAT_EQ(Node(model)->record->boxHalfExtents[0], 1.0f + a.amplitude)
        << "another instance of the image adds no second amplitude to the image's box";
}

TEST_F(VertexAnimTest, TheAmplitudeComesFromTheNameAndZeroMovesNothing)
{
    const std::vector<float> quad = {0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1};
    const struct {
        const char* name;
        float percent;
    } cases[] = {{"VTXANM25", 25}, {"VTXANM", 0}, {"VTXANM7", 7}, {"VTXANMA1", 0}, {"VTXANM3X", 3}};
    for (const auto& c : cases) {
        Model* model = Swaying(c.name, quad);
        ASSERT_NE(Node(model)->vertexAnim, nullptr) << c.name;
        EXPECT_FLOAT_EQ(Node(model)->vertexAnim->amplitude, c.percent * 0.01f * std::sqrt(2.0f)) << c.name;
    }
    Model* still = Swaying("VTXANM", quad);
    Node(still)->vertexAnim->Apply();
    EXPECT_EQ(X(still, 2), 0.0f);
    EXPECT_EQ(X(still, 3), 1.0f);
    EXPECT_EQ(Swaying("VTXAN", quad)->firstRoot->firstChild->vertexAnim, nullptr) << "five letters are not the mark";
}

TEST_F(VertexAnimTest, LongerNodesTakeRandomWavesOrPairsAlongZThenX)
{
    // Random waves: each moving vertex its own index.
    Model* random = Swaying("VTXANM10", {0, 1, 0, 1, 1, 0, 2, 1, 0, 3, 1, 0, 4, 0, 0, 5, 1, 0}, 1.0f, 1.0f);
    const std::vector<int32_t> waves = Waves(random);
    EXPECT_EQ(waves.size(), 5u);
    for (int32_t w : waves) {
        EXPECT_GE(w, 0);
        EXPECT_LT(w, 20);
    }

    // A(0,1,0) has no partner level along z a size apart in x, so the z pass fails at once; along x it
    // pairs with B(0,1,1), and C(5,1,0) with D(5,1,1). E lies at y 0.
    Model* strip = Swaying("VTXANM10", {0, 1, 0, 0, 1, 1, 5, 1, 0, 5, 1, 1, 0, 0, 0}, 1.0f);
    const std::vector<int32_t> paired = Waves(strip);
    ASSERT_EQ(paired.size(), 4u);
    EXPECT_GE(paired[0], 0);
    EXPECT_EQ(paired[0], paired[1]);
    EXPECT_GE(paired[2], 0);
    EXPECT_EQ(paired[2], paired[3]);
    EXPECT_FLOAT_EQ(Node(strip)->vertexAnim->amplitude, 0.1f);
}

TEST_F(VertexAnimTest, AVertexWithoutAPartnerStaysAtItsRestX)
{
    // A and B pair along z (level in z, 1 apart in x); C finds no partner and keeps no wave.
    Model* model = Swaying("VTXANM50", {0, 1, 0, 1, 1, 0, 7, 1, 3, 0, 0, 0, 9, 0, 9}, 1.0f);
    EXPECT_EQ(Waves(model)[2], -1);
    VertexAnim::AdvanceWaves(0.3f);
    Node(model)->vertexAnim->Apply();
    EXPECT_EQ(X(model, 2), 7.0f);
    EXPECT_NE(X(model, 0), 0.0f) << "the pair moves";
}

} // namespace
