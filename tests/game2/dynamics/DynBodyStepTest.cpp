// The chain step: springs chase the input rotation as each node sees it, weighted by the node's record,
// write their nodes back in order (ancestors down to node 0, node 0 with its subtree), settle, and then
// leave the model alone.
#include <gtest/gtest.h>

#include <cmath>

#include "DynChainFixture.h"
#include "game2/dynamics/DynClamp.h"
#include "support/AllocationCount.h"
#include "support/game2/RecordingDynLines.h"

namespace {

// Bodies built on the node tree and driven by an input of one known angle. The tests read a
// spring's state after a step, or the writes that the fake model recorded, so many of them clear
// that log between building or driving the chain and the part they check.
class DynBodyStepTest : public DynChainFixture {
protected:
    static Matrix44 Yaw(float angle)
    {
        // The angle goes into the first component with order 0, so a test can compare it directly
        // with the x of a spring's offset.
        Matrix44 m;
        Matrix44::RotateByOrder(m, kMatrix44Identity, {angle, 0.0f, 0.0f, 0.0f}, 0);
        return m;
    }
    // Steps without input until the chain rests; the frames it took (at most limit).
    int32_t SettleFrames(DynBody& body, int32_t limit = 5000)
    {
        // Steps at least until the springs' state clears `moving`; the frame that clears it is
        // counted too. A chain that never rests returns limit, so a caller has to check that the
        // result is below it.
        int32_t frames = 0;
        while (body.points.moving != 0 && frames < limit) {
            body.StepChain(model, false, kMatrix44Identity, 0);
            ++frames;
        }
        return frames;
    }
};

TEST_F(DynBodyStepTest, AChainAtRestWithoutInputWritesNothing)
{
    // Each "null" record stands for the parent of the node before it, so the chain is HAIRB,
    // HAIRA, HEAD as nodes 0, 1 and 2.
    Pack({{"HAIRB"}, {"null"}, {"null"}});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    model.writes.clear();
    for (int i = 0; i < 3; ++i) {
        // The input is deliberately not the identity: the flag alone must decide that there is no
        // input, and the matrix must neither move a spring nor be stored.
        body.StepChain(model, false, Yaw(1.0f), 0);
        body.StepSingle(model, false, kVec4UnitX, 0);
    }
    EXPECT_TRUE(model.writes.empty());
    EXPECT_TRUE(body.previousInput.IsIdentity()) << "no input is stored without input";
}

TEST_F(DynBodyStepTest, WritesGoFromTheLastNodeDownAndOnlyNodeZeroRefreshesItsSubtree)
{
    Pack({{"HAIRB"}, {"null"}, {"null"}});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    model.writes.clear();
    body.StepChain(model, true, Yaw(0.5f), 0);
    // These are the positions in the fixture's order of Add calls, ROOT being 0; a change to that
    // tree has to be followed here.
    const int32_t head = 4, hairA = 5, hairB = 6, tip = 7, ear = 8;
    ASSERT_EQ(model.writes.size(), 3u);
    EXPECT_EQ(model.writes[0].node, head);
    EXPECT_EQ(model.writes[0].stop, hairB);
    EXPECT_EQ(model.writes[1].node, hairA);
    EXPECT_EQ(model.writes[1].stop, hairB);
    EXPECT_EQ(model.writes[2].node, hairB);
    EXPECT_EQ(model.writes[2].stop, -1);
    // The head's write reaches node 0 but not node 0's child.
    const std::vector<int32_t>& fromHead = model.writes[0].refreshed;
    // The stop node itself is refreshed and the walk ends below it, while side branches such as
    // EAR are refreshed in full. Node 0 therefore sees its ancestors' new turn before its own
    // step, and TIP waits for node 0's write.
    EXPECT_NE(std::find(fromHead.begin(), fromHead.end(), hairB), fromHead.end());
    EXPECT_NE(std::find(fromHead.begin(), fromHead.end(), ear), fromHead.end());
    EXPECT_EQ(std::find(fromHead.begin(), fromHead.end(), tip), fromHead.end());
    const std::vector<int32_t>& fromNode0 = model.writes[2].refreshed;
    EXPECT_NE(std::find(fromNode0.begin(), fromNode0.end(), tip), fromNode0.end());
    // Three springs were stepped and the value is 1, so it reads as a flag and not as a count.
    EXPECT_EQ(body.points.moving, 1);
    EXPECT_TRUE(body.previousInput == Yaw(0.5f));
}

TEST_F(DynBodyStepTest, WeightsScaleTheTargetBelowOneOnly)
{
    // The weight acts as if held between 0 and 1: 2.0 steps like 1.0, and -1.0 like 0.0. The row
    // of weight 1 must stay first, because the other rows are measured against its step.
    const struct {
        float weight;
        float scale; // of the weight-1 follower step
    } cases[] = {{1.0f, 1.0f}, {0.5f, 0.5f}, {0.25f, 0.25f}, {2.0f, 1.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}};
    float whole = 0.0f;
    model.KeepPose();
    for (const auto& c : cases) {
        // The previous case wrote HEAD. Without the restore this body would be set up on a turned
        // pose and its first step would not compare with the others.
        model.RestorePose();
        Pack({{"HEAD", 0, c.weight}});
        DynBody body;
        ASSERT_TRUE(Build(body, 0));
        body.StepChain(model, true, Yaw(0.4f), 0);
        const float first = body.points.Spring(0).angles.first.value.x;
        if (c.weight == 1.0f)
            whole = first;
        // With a whole step of zero the proportions below would hold trivially.
        ASSERT_GT(whole, 0.0f);
        EXPECT_FLOAT_EQ(first, whole * c.scale) << c.weight;
        EXPECT_FALSE(model.writes.empty()) << "every node is written while input is given";
        model.writes.clear();
    }
}

TEST_F(DynBodyStepTest, TheChainTurnsNodeZeroOntoTheInput)
{
    // Node 0 turned 0.3 against node 1, the input 0.2: from node 0 the input is a turn of -0.1. Node 1
    // takes that turn (not the 0.2 it would see from its own frame), and node 0, refreshed by node 1's
    // write before its own step, then already faces the input and keeps no offset.
    model.nodes[6].local = Yaw(0.3f);
    // The rotation was built from the identity and has no translation, so the node's place one
    // unit above its parent is put back before the world matrices are recomposed and the pose is
    // kept.
    model.nodes[6].local.SetRow(3, {0.0f, 1.0f, 0.0f, 1.0f});
    model.Recompose();
    model.KeepPose();
    Pack({{"HAIRB"}, {"null"}});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    for (int i = 0; i < 600; ++i) {
        // Each frame starts from the kept pose, so node 1 again sees node 0 turned by 0.3 and not
        // last frame's result. Its target stays 0.2 - 0.3 = -0.1, and node 0 ends at 0.3 - 0.1 =
        // 0.2.
        model.RestorePose();
        body.StepChain(model, true, Yaw(0.2f), 0);
    }
    EXPECT_NEAR(body.points.Spring(1).Offset().x, -0.1f, 1e-3f);
    EXPECT_NEAR(body.points.Spring(0).Offset().x, 0.0f, 1e-3f);
    for (int32_t k = 0; k < 2; ++k)
        EXPECT_NEAR(body.points.Spring(k).Offset().y, 0.0f, 1e-4f) << k;
    const Matrix44 input = Yaw(0.2f);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(model.nodes[6].world.m[r][k], input.m[r][k], 2e-3f) << r << k;
    // The written local matrix is the rest frame turned by the offset.
    Matrix44 expected;
    // The offset is applied to the frame kept at set-up, which already holds the 0.3 turn, so
    // written turns do not pile up from frame to frame.
    Matrix44::RotateByOrder(expected, body.points.Node(0).restLocal, body.points.Spring(0).Offset(), 0);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(model.nodes[6].local.m[r][k], expected.m[r][k], 1e-5f);
}

TEST_F(DynBodyStepTest, AfterTheInputStopsTheChainIsWrittenUntilEverySpringRests)
{
    // Weight 0 gives node 1 no target, yet it must still be written along with node 0.
    Pack({{"HAIRB", 0, 1.0f}, {"null", 0, 0.0f}});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    for (int i = 0; i < 10; ++i)
        body.StepChain(model, true, Yaw(0.6f), 0);
    model.writes.clear();
    const int32_t frames = SettleFrames(body);
    ASSERT_GT(frames, 10);
    ASSERT_LT(frames, 5000) << "the chain settles";
    // The frame in which the last spring comes to rest still writes, hence exactly two writes for
    // each counted frame; the writing ends with the step after it.
    EXPECT_EQ(model.writes.size(), size_t(frames) * 2) << "both nodes, the weightless one too, every frame";
    // The bound is 0.000087; the squared length is compared with its square, which saves the root.
    const float bound = 3.0f * 0.000029f;
    for (int32_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(body.points.Spring(k).AtRest());
        EXPECT_LE(Vec3LengthSq(body.points.Spring(k).angles.second.value), bound * bound);
    }
    model.writes.clear();
    body.StepChain(model, false, kMatrix44Identity, 0);
    EXPECT_TRUE(model.writes.empty());
}

TEST_F(DynBodyStepTest, ANodeLimitOfZeroLetsTheSpringsRelax)
{
    Pack({{"HAIRB"}, {"null"}});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    for (int i = 0; i < 10; ++i)
        body.StepChain(model, true, Yaw(0.6f), 0);
    // The limit is compared with the node's index: at 0 no node takes the input, and the springs
    // ease back as if none were given.
    body.nodeLimit = 0;
    for (int i = 0; i < 3000 && body.points.moving != 0; ++i)
        body.StepChain(model, true, Yaw(0.6f), 0);
    EXPECT_EQ(body.points.moving, 0) << "input given, but no node below the limit takes it";

    // A limit of 1: node 0 follows, node 1 does not.
    body.nodeLimit = 1;
    body.StepChain(model, true, Yaw(0.6f), 0);
    const float bound = 3.0f * 0.000029f;
    EXPECT_GT(body.points.Spring(0).angles.first.value.x, bound);
    // Node 1 may keep a small remainder from settling, so it is held to the bound and not to
    // exactly zero.
    EXPECT_LE(std::fabs(body.points.Spring(1).angles.first.value.x), bound);
}

TEST_F(DynBodyStepTest, TheSingleNodeStepTargetsTheWeightedInput)
{
    Pack({{"HAIRB", 0, 0.5f}, {"null"}});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    model.writes.clear();
    for (int i = 0; i < 600; ++i)
        body.StepSingle(model, true, {0.4f, -0.2f, 0.0f, 0.0f}, 0);
    // The input is a set of angles here, not a matrix, and the weight of 0.5 halves each: 0.4
    // becomes 0.2 and -0.2 becomes -0.1.
    EXPECT_NEAR(body.points.Spring(0).Offset().x, 0.2f, 1e-3f);
    EXPECT_NEAR(body.points.Spring(0).Offset().y, -0.1f, 1e-3f);
    EXPECT_EQ(body.points.Spring(1).Offset().x, 0.0f) << "node 1 is not stepped";
    for (const FakeNodeTreeModel::Write& write : model.writes) {
        // Node 6 is HAIRB, node 0 of the chain; as in the chain step, its write has no stop and
        // refreshes the whole subtree.
        EXPECT_EQ(write.node, 6);
        EXPECT_EQ(write.stop, -1);
    }
}

TEST_F(DynBodyStepTest, StepsAllocateNothing)
{
    Pack({{"HAIRB"}, {"null"}, {"null"}});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    // Logging a write grows a vector, which would be counted as an allocation. It is switched off
    // before the counter starts, and writeCount goes on counting.
    model.logWrites = false;
    AllocationCount count;
    body.StepChain(model, true, Yaw(0.3f), 0);
    body.StepChain(model, true, Yaw(0.3f), 1);
    body.StepChain(model, false, kMatrix44Identity, 2);
    body.StepSingle(model, true, kVec4UnitX, 3);
    body.points.UpdateMoving();
    EXPECT_EQ(count.Count(), 0u);
    // The third step has no input but still writes its three nodes, since the springs are moving
    // by then; the single step adds one.
    EXPECT_EQ(model.writeCount, 3 + 3 + 3 + 1);
}

TEST_F(DynBodyStepTest, SpringsBlendTowardTheirAlternates)
{
    DynSpring plain;
    // Halfway between gains 1 and 3 lies 2, so the half-blended spring must step like one whose
    // own gain is 2. Both step limits are -1, which leaves the step uncut and the same at any
    // blend.
    plain.gain1 = 1.0f;
    plain.altGain1 = 3.0f;
    plain.stepLimit1 = -1.0f;
    plain.altStepLimit1 = -1.0f;
    DynSpring half = plain;
    half.blend = 0.5f;
    DynSpring two = plain;
    two.gain1 = 2.0f;
    const Vec4 target = {1.0f, 0.0f, 0.0f, 0.0f};
    plain.Step(0.01f, target);
    half.Step(0.01f, target);
    two.Step(0.01f, target);
    EXPECT_FLOAT_EQ(half.angles.first.value.x, two.angles.first.value.x);
    // Gain 1 times step 0.01 times target 1, from rest.
    EXPECT_FLOAT_EQ(plain.angles.first.value.x, 0.01f);

    // The chain's blend utilities.
    Pack({{"HAIRB"}, {"null"}});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    body.points.SetBlend(0.75f);
    EXPECT_EQ(body.points.GetBlend(), 0.75f);
    EXPECT_EQ(body.points.Spring(1).blend, 0.75f);
    // The flag chooses the blend for the step: false sets it to 0 whatever was passed or set
    // before, true takes the 0.3.
    EXPECT_TRUE(body.points.StepSpringBlended(1, false, 0.3f, 0.01f, target));
    EXPECT_EQ(body.points.Spring(1).blend, 0.0f);
    body.points.StepSpringBlended(1, true, 0.3f, 0.01f, target);
    EXPECT_EQ(body.points.Spring(1).blend, 0.3f);
    body.points.UpdateMoving();
    EXPECT_EQ(body.points.moving, 1);
    // Resetting clears the springs, and UpdateMoving then derives the flag from them again.
    body.points.ResetSprings();
    body.points.UpdateMoving();
    EXPECT_EQ(body.points.moving, 0);
    EXPECT_EQ(body.points.Spring(1).angles.first.value.x, 0.0f);
}

TEST_F(DynBodyStepTest, DebugDrawingShowsTheNodeFramesAndThePreviousInput)
{
    Pack({{"HAIRB"}, {"null"}});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    body.StepChain(model, true, Yaw(0.5f), 0);
    RecordingDynLines lines;
    // The qualified call picks the base class's drawing, three axes for each frame; the plain call
    // below draws the body's own three lines for the input.
    body.DynChain::DrawDebug(model);
    EXPECT_EQ(lines.segments.size(), 3u * 3u) << "two nodes and the anchor";
    lines.segments.clear();
    body.DrawDebug(model);
    ASSERT_EQ(lines.segments.size(), 3u);
    // The input's X row, from node 0's set-up position (y 6), negated into the world.
    const RecordingDynLines::Segment& x = lines.segments[0];
    EXPECT_EQ(x.y0, -6.0f);
    // The line is 5 units long, so its x extent is -5 * cos(0.5), about -4.39.
    EXPECT_NEAR(x.x1 - x.x0, -5.0f * std::cos(0.5f), 1e-5f);
    EXPECT_EQ(x.colour, 0xFF0000FFu);
}

TEST(DynClamp, HoldsEachComponentBetweenTheBoundsAndTheReference)
{
    // The reference widens the range: the upper end is the larger of high and reference, the lower
    // end the smaller of low and reference. With high 2 and reference 4, a value of 5 is held at 4
    // and a value of 3 stays.
    const struct {
        float value, reference, high, low, held;
    } cases[] = {
        {5.0f, 0.0f, 2.0f, -2.0f, 2.0f},   // above the high bound
        {-5.0f, 0.0f, 2.0f, -2.0f, -2.0f}, // below the low bound
        {1.0f, 0.0f, 2.0f, -2.0f, 1.0f},   // inside
        {5.0f, 4.0f, 2.0f, -2.0f, 4.0f},   // the reference above the bound widens it to the reference
        {-5.0f, -3.0f, 2.0f, -2.0f, -3.0f},
        {3.0f, 4.0f, 2.0f, -2.0f, 3.0f},   // beyond the bound but not past the reference: kept
    };
    for (const auto& c : cases) {
        Vec4 out;
        const bool changed = DynClampToRange(out, {c.value, 0.0f, 0.0f, 7.0f}, {c.reference, 0.0f, 0.0f, 0.0f},
                                             {c.high, 1.0f, 1.0f, 0.0f}, {c.low, -1.0f, -1.0f, 0.0f});
        EXPECT_EQ(out.x, c.held) << c.value << " " << c.reference;
        EXPECT_EQ(changed, c.held != c.value) << c.value << " " << c.reference;
        // The fourth component passes through, although both of its bounds are 0.
        EXPECT_EQ(out.w, 7.0f);
    }
    Vec4 out;
    // Here z alone is out of range, and one held component is enough to report a change.
    EXPECT_TRUE(DynClampToRange(out, {0.0f, 0.0f, 9.0f, 1.0f}, kVec4Zero, kVec4One, {-1.0f, -1.0f, -1.0f, 0.0f}));
    EXPECT_EQ(out.z, 1.0f);
}

} // namespace
