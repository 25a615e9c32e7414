// Drop shadows: where the quad lies on the ground, its alpha over the node's height, and the draw.
#include <gtest/gtest.h>

#include <cmath>

#include "console/gx/GxContext.h"
#include "console/gx/GxStateBlock.h"
#include "game2/effect/DropShadow.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/model/ModelNode.h"

namespace {

using DropShadowTest = EffectDrawFixture;

// A record cast by node onto the ground under it: the characters hand over their ground contact's plane
// (normal . p = d) negated.
DropShadowParams Record(ModelNode* node, const Vec4& groundPlane)
{
    DropShadowParams p;
    p.node = node;
    p.plane = {-groundPlane.x, -groundPlane.y, -groundPlane.z, -groundPlane.w};
    p.width = 1.5f;
    p.front = 6.7f;
    p.back = -1.2f;
    return p;
}

ModelNode* const kSomeNode = reinterpret_cast<ModelNode*>(16);

void ExpectCorners(const DropShadowQuad& q, float y, const char* why)
{
    const Vec3 expected[4] = {{-1.5f, y, -1.2f}, {1.5f, y, -1.2f}, {1.5f, y, 6.7f}, {-1.5f, y, 6.7f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.corners[i].x, expected[i].x, 1e-4f) << why << " corner " << i;
        EXPECT_NEAR(q.corners[i].y, expected[i].y, 1e-3f) << why << " corner " << i;
        EXPECT_NEAR(q.corners[i].z, expected[i].z, 1e-4f) << why << " corner " << i;
    }
}

TEST_F(DropShadowTest, AlphaFadesStraightFromTheLowToTheHighHeight)
{
    const struct {
        float h, low, high;
        int alpha;
    } cases[] = {
        {-4.0f, 1.0f, 5.0f, 190}, {1.0f, 1.0f, 5.0f, 190}, {3.0f, 1.0f, 5.0f, 114}, {5.0f, 1.0f, 5.0f, 38},
        {9.0f, 1.0f, 5.0f, 38},   {2.0f, 2.0f, 2.0f, 190}, {2.5f, 2.0f, 2.0f, 38}, // no span: no division
        {NAN, 1.0f, 5.0f, 0}, // a height that is no number draws no shadow
    };
    for (const auto& c : cases)
        EXPECT_EQ(DropShadow::AlphaAt(c.h, c.low, c.high), c.alpha) << c.h << " in " << c.low << ".." << c.high;
}

TEST_F(DropShadowTest, TheQuadLiesJustAboveTheGroundUnderTheNodeAlongTheShadowDirection)
{
    const Vec4 floor = {0, 1, 0, 2}; // y = 2
    const Vec3 away = {0, 0, 1};
    DropShadowQuad q;
    ASSERT_TRUE(DropShadow::Place(Record(kSomeNode, floor), {0, 2, 0}, {0, 5, 0}, away, &q));
    ExpectCorners(q, 2.05f, "level floor");
    EXPECT_EQ(q.alpha, 115) << "the node 2.95 above the lifted plane";

    // A slope too steep to lie on: the level plane where the slope meets the vertical through the model
    // serves instead (the slope passes through the origin, so that plane is y = 0).
    const float s = 0.8660254f; // a normal 30 degrees above the horizontal
    const Vec4 slope = {s, 0.5f, 0, 0};
    ASSERT_TRUE(DropShadow::Place(Record(kSomeNode, slope), {0, 1, 0}, {0, 4, 0}, away, &q));
    ExpectCorners(q, 0.05f, "steep slope");
    EXPECT_EQ(q.alpha, 77) << "the node 3.95 above the level plane";

    // A foot sunk below the ground pulls the shadow down with it, at full alpha.
    ASSERT_TRUE(DropShadow::Place(Record(kSomeNode, floor), {0, 2, 0}, {0, 1, 0}, away, &q));
    ExpectCorners(q, 1.0f, "sunk foot");
    EXPECT_EQ(q.alpha, 190);

    // Another direction turns the quad about the node: its far end lies along it.
    ASSERT_TRUE(DropShadow::Place(Record(kSomeNode, floor), {0, 2, 0}, {0, 5, 0}, {1, 0, 0}, &q));
    EXPECT_NEAR(q.corners[2].x, 6.7f, 1e-4f);
    EXPECT_NEAR(q.corners[0].x, -1.2f, 1e-4f);
}

TEST_F(DropShadowTest, NoShadowWithoutANodeOrGroundToLieOn)
{
    const Vec3 away = {0, 0, 1};
    DropShadowQuad q;
    EXPECT_FALSE(DropShadow::Place(Record(nullptr, {0, 1, 0, 0}), {0, 0, 0}, {0, 3, 0}, away, &q)) << "node 0";
    EXPECT_FALSE(DropShadow::Place(Record(kSomeNode, {1, 0, 0, 0}), {0, 0, 0}, {0, 3, 0}, away, &q))
        << "a wall: no vertical line crosses it";
    EXPECT_FALSE(DropShadow::Place(Record(kSomeNode, {0, 1, 0, 0}), {0, 0, 0}, {0, 20000, 0}, away, &q))
        << "ground out of reach of the node";
}

TEST_F(DropShadowTest, TheDrawIsOneBlackTexturedQuadAtTheShadowAlphaUnderTheCastingNode)
{
    NamedNodeModels models;
    Model* model = models.Make({{"ankleL", {3, 4, 0}}});
    ASSERT_NE(model, nullptr);
    model->rootMatrix.m[0][3] = 3.0f;
    model->rootMatrix.m[1][3] = 1.0f;
    GcTexture texture = SmallTexture();
    const GcTexture kept = GameSystem.footShadowTexture;
    GameSystem.footShadowTexture = texture;
    const Vec3 keptDirection = GameView.shadowDirection;
    DropShadow::UpdateDirection({0, -1, -1}); // light from behind: the shadow falls toward +z
    EXPECT_FLOAT_EQ(GameView.shadowDirection.z, 1.0f);

    DropShadow::SetDrawState(1677);
    EXPECT_EQ(GxCtx().depthBias, 1677);
    DropShadow::Draw(Record(model->FindNodeByName("ankleL"), {0, 1, 0, 1}), model);
    DropShadow::Draw(Record(nullptr, {0, 1, 0, 1}), model);
    DropShadow::Draw(Record(model->FindNodeByName("ankleL"), {0, 1, 0, 1}), nullptr);
    DropShadow::SetDrawState(0);
    EXPECT_EQ(GxCtx().depthBias, 0);

    ASSERT_EQ(Begun().size(), 1u) << "the records without node or model draw nothing";
    EXPECT_EQ(Begun()[0].count, 4u);
    const EffectVertexRead near = ReadVertex(Begun()[0], 0, 1), far = ReadVertex(Begun()[0], 2, 1);
    EXPECT_NEAR(near.position.x, 3.0f - 1.5f, 1e-4f);
    EXPECT_NEAR(near.position.y, 1.05f, 1e-3f) << "the crossing of a long segment: a little rounding";
    EXPECT_NEAR(far.position.z, 6.7f, 1e-4f);
    EXPECT_EQ(near.colour[0] | near.colour[1] | near.colour[2], 0);
    EXPECT_EQ(near.colour[3], 115);
    EXPECT_FLOAT_EQ(far.uv[0][0], 1.0f);
    EXPECT_FLOAT_EQ(far.uv[0][1], 1.0f);

    GameView.shadowDirection = keptDirection;
    GameSystem.footShadowTexture = kept;
}

} // namespace
