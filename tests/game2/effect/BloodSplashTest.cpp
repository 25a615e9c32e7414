// The blood emitter: the node names that select a record, the table's shape, the level and speed of each
// phase, the emission in proportion to the triangle area with the remainder carried over, the spawn's
// failures, and the end that waits for the drops.
#include <gtest/gtest.h>

#include <vector>

#include "game2/effect/BloodSplash.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Monokuro.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/effect/SimpleObj2.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/FakeGameLinks.h"

namespace {

// Tests make wounds with Wound, spawn an emitter on the returned node and pass it through Keep, so
// that TearDown ends whatever a test leaves running. The models are a member and so outlive the
// emitters that hold caches on their meshes.
class BloodSplashTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        // The wobble of the sustain and release levels reads sines, so the table has to exist
        // before an emitter updates.
        BuildSinTable();
        Monokuro::ForgetAll();
    }
    void TearDown() override
    {
        // The list may hold emitters that a test has killed or that ended by themselves, which is
        // why it keeps handles and not raw pointers. It is emptied of live tasks before the base
        // fixture is torn down.
        for (TaskHandle& h : made)
            h.Kill();
        EffectDrawFixture::TearDown();
    }

    // A "BLD07" node of one triangle of area 0.5 at the origin.
    ModelNode* Wound(const char* name = "BLD07")
    {
        // The edges (1, 0, 0) and (0, 1, 0) have the cross product (0, 0, 1): half its length is
        // the area 0.5, and its direction is the +z normal along which the drops leave.
        Model* model = models.MakeMesh(name, {0, 0, 0, 1, 0, 0, 0, 1, 0});
        if (model == nullptr)
            return nullptr;
        NamedNodeModels::Place(model, name, {0, 0, 0});
        return model->FindNode(name, 0);
    }
    // Null is passed on unrecorded, so a test can wrap a spawn directly and assert on the result.
    BloodSplash* Keep(BloodSplash* s)
    {
        if (s != nullptr)
            made.push_back(TaskHandle(s));
        return s;
    }
    // The mesh count is tested first, as a node without triangles has no first mesh to ask.
    static bool HasCache(ModelNode* node)
    {
        return node->meshCount > 0 && node->meshes[0].FindVertexCache(BloodSplash::kCacheKind) != nullptr;
    }

    std::vector<TaskHandle> made;
    NamedNodeModels models;
};

TEST_F(BloodSplashTest, OnlyBldAndTwoOrThreeDigitsUpTo97NameARecord)
{
    // Three digits are taken when the number stays in the table: "BLD052" is 52 and "BLD097" is
    // 97, the same record as "BLD97". "BLD123" has the right form but is past 97, and one or four
    // digits are refused whatever their value.
    const struct {
        const char* name;
        int32_t record; // -1: none
    } cases[] = {{"BLD07", 7},   {"BLD052", 52}, {"BLD00", 0},    {"BLD097", 97}, {"BLD97", 97}, {"BLD5", -1},
                 {"BLD1234", -1}, {"BLD123", -1}, {"BLD98", -1},  {"BLDx7", -1},  {"BLD0a", -1}, {"BLD-1", -1},
                 {"BL007", -1},  {"DAN07", -1},  {"", -1}};
    for (const auto& c : cases) {
        // The result points into the table itself, so the test compares addresses; two records
        // with equal values would still be told apart.
        const BloodSplashParams* r = BloodSplash::RecordOfName(c.name);
        if (c.record < 0)
            EXPECT_EQ(r, nullptr) << c.name;
        else
            EXPECT_EQ(r, &BloodSplashTable[size_t(c.record)]) << c.name;
    }
    EXPECT_EQ(BloodSplash::RecordOfName(nullptr), nullptr);
}

TEST_F(BloodSplashTest, TheTableHoldsTheSettledRowsAndEveryDropIsTranslucentRed)
{
    EXPECT_EQ(BloodSplashTable[0].poolSize, 3110);
    EXPECT_FLOAT_EQ(BloodSplashTable[0].rate, 10.2f);
    EXPECT_FLOAT_EQ(BloodSplashTable[0].spread, 0.297f);
    for (size_t i = 11; i <= 29; ++i)
        EXPECT_EQ(BloodSplashTable[i].poolSize, 802) << i;
    for (size_t i = 35; i <= 37; ++i) {
        EXPECT_EQ(BloodSplashTable[i].burstEnd, 3) << i;
        EXPECT_EQ(BloodSplashTable[i].sustainLength, 3000) << i;
    }
    EXPECT_EQ(BloodSplashTable[53].splatHold, 40);
    EXPECT_FLOAT_EQ(BloodSplashTable[96].spread, 0.559f);
    // The colour is packed with red first and alpha last: 0xFF is full red and 0x67 is 103 of 255.
    for (const BloodSplashParams& r : BloodSplashTable)
        EXPECT_EQ(r.colour, 0xFF000067u);
}

TEST_F(BloodSplashTest, EachPhaseGivesItsLevelAndSpeedFactor)
{
    BloodSplash* s = Keep(BloodSplash::SpawnAtNode(Wound(), 0.0f, 1.0f, 0.0f, 1.0f, 1, nullptr));
    ASSERT_NE(s, nullptr);
    // Record 7: burst 60, sustain 66, release 0.5 / 0.0025 = 200 frames, no tail; floor 0.05, bias 0.2,
    // wobble 0.14. A phase of 0 (sine 0) keeps the wobble at its middle.
    const struct {
        // The times sit on the phase borders: the burst ends at 60, the sustain at 60 + 66 = 126
        // and the release at 126 + 200 = 326. A border belongs to the phase that begins there, and
        // past the release both results rest at 0.01.
        float time;
        float f, m;
    } cases[] = {
        {0.0f, 1.0f, 1.0f},
        {59.9f, 1.0f, 1.0f},
        // v = 0.14 + sustain level (1 - 0.005), f' = (v - 0.05) / 0.95.
        {60.0f, (1.085f / 0.95f) + (1.0f - 1.085f / 0.95f) * 0.2f, 1.135f},
        // v = 0.14 + 0.05; release level 1 - 0.0025.
        {126.0f, (0.14f / 0.95f + (1.0f - 0.14f / 0.95f) * 0.2f) * 0.9975f, 0.9975f * 0.19f},
        {326.0f, 0.01f, 0.01f},
    };
    for (const auto& c : cases) {
        s->time = c.time;
        // Levels lowers the level of the running phase before it uses it, by 0.005 in the sustain
        // and 0.0025 in the release. Both are put back to 1 so that no case depends on the one
        // before.
        s->sustainLevel = s->releaseLevel = 1.0f;
        s->wobblePhase = 0;
        float f = 0.0f, m = 1.0f;
        s->Levels(f, m);
        EXPECT_NEAR(f, c.f, 1e-5f) << c.time;
        EXPECT_NEAR(m, c.m, 1e-5f) << c.time;
    }
    // A release level run below 0 stops the flow.
    s->time = 126.0f;
    // One release step takes 0.001 to -0.0015. Both results must then be exactly 0, not the 0.01
    // that follows a release which ran its full time.
    s->releaseLevel = 0.001f;
    float f = 1.0f, m = 1.0f;
    s->Levels(f, m);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(m, 0.0f);
}

TEST_F(BloodSplashTest, ATriangleOfAreaHalfAtRate2AddsThreeTenthsATickAndEmitsPastOne)
{
    BloodSplash* s = Keep(BloodSplash::SpawnAtNode(Wound(), -100.0f, 1.0f, 0.0f, 1.0f, 1, nullptr));
    ASSERT_NE(s, nullptr);
    s->rate = 2.0f;
    // Rate 2 times area 0.5 is 1, and a tick adds 0.3 of that. The fourth tick reaches 1.2, emits
    // one drop and keeps 0.2; the seventh reaches 1.1, emits the second and keeps 0.1.
    const float expected[] = {0.3f, 0.6f, 0.9f, 0.2f, 0.5f, 0.8f, 0.1f};
    const int32_t drops[] = {0, 0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 7; ++i) {
        s->Update();
        EXPECT_NEAR(s->accumulator, expected[i], 1e-5f) << i;
        EXPECT_EQ(s->drops->dropCount, drops[i]) << i;
    }
    // The drops leave along the triangle's normal (+z) within the spread.
    SimpleObj2Drop* d = DropOf(s->drops->falling.First());
    EXPECT_GT(d->velocity.z, 0.0f);
}

TEST_F(BloodSplashTest, ASpawnThatCannotHaveItsCachesOrPoolGivesNothingAndLeavesNoCache)
{
    Model* bare = models.Make({{"BLD07", {0, 0, 0}}});
    EXPECT_EQ(BloodSplash::SpawnAtNode(bare->FindNode("BLD07", 0), 0, 1, 0, 1, 0, nullptr), nullptr)
        << "a node without triangles";
    ModelNode* node = Wound();
    // A copy is changed, as the table is shared with the other tests. With no pool the spawn has
    // to fail although this node has a usable triangle.
    BloodSplashParams record = BloodSplashTable[7];
    record.poolSize = 0;
    EXPECT_EQ(BloodSplash::Spawn(node, record, 0, 1, 0, 1, 0), nullptr);
    EXPECT_FALSE(HasCache(node));
    // The mesh is good here; the name alone fails, since 98 has no record.
    EXPECT_EQ(BloodSplash::SpawnAtNode(Wound("BLD98"), 0, 1, 0, 1, 0, nullptr), nullptr);

    // The same node that was refused above now succeeds, so a failed spawn leaves nothing on it
    // that blocks a later one.
    BloodSplash* s = Keep(BloodSplash::SpawnAtNode(node, 0, 1, 0, 1, 0, nullptr));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(HasCache(node));
    s->Kill();
    EXPECT_FALSE(HasCache(node)) << "released with the emitter";
}

TEST_F(BloodSplashTest, AfterItsPhasesTheEmitterWaitsForItsDropsThenEndsUnlessACutSceneRunsAltered)
{
    BloodSplash* s = Keep(BloodSplash::SpawnAtNode(Wound(), -100.0f, 1.0f, 0.0f, 1.0f, 1, nullptr));
    ASSERT_NE(s, nullptr);
    // The emitter deletes itself within an update, after which neither it nor its drops pointer
    // may be read. Both handles are taken while they are alive.
    const TaskHandle handle(s);
    const TaskHandle drops(s->drops);
    s->Detach();
    EXPECT_EQ(s->stopped, 1);
    ASSERT_TRUE(s->drops->Emit(1.0f, {0, 0, 0}, {0, 0, 0}, 0.5f, 1.0f));
    // For record 7 this is 60 + 66 + 0 + 0.5 / 0.0025 = 326, the end of the release. The single
    // drop emitted above is what keeps the emitter alive there.
    const float end = s->burstEnd + s->sustainLength + s->tailLength + 0.5f / s->releaseDecay;
    s->time = end;
    s->Update();
    EXPECT_TRUE(handle.IsValid()) << "its drop still flies";
    // Past this limit the emitter no longer waits for its drops, so only the cut-scene can hold
    // it.
    s->time = s->burstEnd + s->sustainLength + BloodSplash::kDropWait;
    {
        // The block limits the life of the fake cut-scene: once it is gone, the next update finds
        // nothing to hold the emitter, with the time unchanged.
        FakeDemo demo(0);
        demo.hasPart = true;
        demo.partState = 9;
        demo.timeScale = 0.5f;
        s->Update();
        EXPECT_TRUE(handle.IsValid()) << "held by the altered cut-scene";
    }
    s->Update();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(drops.IsValid()) << "its drops end with it";
}

} // namespace
