// The limb body: set up from its parameter record, it probes the ground along the leg, plants a foot that
// sinks below the lifted ground plane, fades its weight with the foot's height, relaxes when switched off,
// and writes nothing non-finite whatever its table says.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <limits>

#include "DynLimbFixture.h"
#include "game2/dynamics/DynLimbIkBody.h"
#include "support/AllocationCount.h"
#include "support/game2/FakeGroundProbe.h"
#include "support/game2/RecordingDynLines.h"

namespace {

using namespace dynops;

// Sets up a limb body from a parameter record packed in memory, steps it over a fake ground, and
// checks the body's state and the matrices it leaves in the model. Build has to come before Run,
// because it supplies the chain, the probe and the switch. The body keeps a pointer to the
// fixture's ground, so a test can move the plane between frames and the next step sees it. That
// one probe also logs its segments, which shows whether and where a step looked for ground.
class DynLimbIkBodyTest : public DynLimbFixture {
protected:
    // A body set up on param, switched on, probing the fake ground.
    void Build(DynLimbIkBody& body, const LimbParamRecord& param)
    {
        // The fixture keeps its images and packs in deques, so building another body later in the
        // same test does not move the data of earlier ones.
        Pack({{"legParams", param.Build()}});
        GameDataRef ref;
        OpenParam(ref, kControllerData1, "legParams");
        body.Setup(model, ref);
        body.probe = &ground;
        body.enabled = 1;
    }
    // The ground level at height (plane y = height, facing +y).
    void GroundAt(float height) { ground.plane = {0.0f, 1.0f, 0.0f, -height}; }
    // Frames of the animated pose (restored each frame, as a motion update does) stepped by the body.
    void Run(DynLimbIkBody& body, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Without this each step would start from the pose the last one wrote, and the
            // correction would be applied on top of itself.
            model.RestorePose();
            body.Step(model);
        }
    }

    FakeGroundProbe ground;
};

TEST_F(DynLimbIkBodyTest, SetupReadsTheRecordAndBuildsTheLegFromItsStartNode)
{
    LimbParamRecord param;
    param.id = 3;
    param.ankleHeight = 0.75f;
    param.followGain = 6.5f;
    DynLimbIkBody body;
    Build(body, param);
    ASSERT_TRUE(body.Ready());
    EXPECT_EQ(body.GetKind(), 1);
    EXPECT_EQ(body.id, 3) << "the leg switch finds the body by its record's id";
    EXPECT_FLOAT_EQ(body.Params().ankleHeight, 0.75f);
    EXPECT_FLOAT_EQ(body.Params().followGain, 6.5f);
    ASSERT_EQ(body.points.NodeCount(), 3);
    EXPECT_EQ(FakeNodeTreeModel::IndexOf(body.points.Node(0).node), foot);
    EXPECT_EQ(FakeNodeTreeModel::IndexOf(body.points.Node(2).node), hip);
    // Nodes run from the foot up to the hip, and each length reaches to the node above: the knee
    // holds the thigh, sqrt(3.2² + 2.4²) = 4, and the foot the shin, sqrt(2.4² + 1.8²) = 3.
    EXPECT_NEAR(body.points.Node(1).segmentLength, kThigh, 1e-5f) << "the body measures its segments";
    EXPECT_NEAR(body.points.Node(0).segmentLength, kShin, 1e-5f);
}

TEST_F(DynLimbIkBodyTest, BodiesThatCannotWorkStayStill)
{
    // The solver needs exactly three nodes, so a chain one shorter or one longer must be refused
    // as firmly as a missing one.
    const struct {
        const char* what;
        std::string startNode;
        std::string chainItem;
        std::vector<DynChainRecordSpec> chain;
    } cases[] = {
        {"no chain table named", "FOOT", "", {{"FOOT"}, {"null"}, {"null"}}},
        {"a start node the model lacks", "HEEL", "legChain", {{"FOOT"}, {"null"}, {"null"}}},
        {"a chain of two nodes", "FOOT", "legChain", {{"FOOT"}, {"null"}}},
        {"a chain of four nodes", "FOOT", "legChain", {{"FOOT"}, {"null"}, {"null"}, {"null"}}},
    };
    for (const auto& c : cases) {
        LimbParamRecord param;
        param.startNode = c.startNode;
        param.chainItem = c.chainItem;
        // Packed here rather than through Build, which would always use the default chain of three
        // nodes.
        Pack({{"legParams", param.Build()}}, c.chain);
        GameDataRef ref;
        OpenParam(ref, kControllerData1, "legParams");
        DynLimbIkBody body;
        body.Setup(model, ref);
        body.probe = &ground;
        body.enabled = 1;
        // Empties the log so that only writes made by the steps count.
        model.writes.clear();
        Run(body, 3);
        EXPECT_FALSE(body.Ready()) << c.what;
        EXPECT_TRUE(model.writes.empty()) << c.what;
        EXPECT_TRUE(ground.segments.empty()) << c.what;
    }
    // Without a parameter record at all.
    DynLimbIkBody bare;
    // Never opened, so Setup gets a reference with no record behind it.
    GameDataRef empty;
    bare.Setup(model, empty);
    // Switched on, so that being off cannot be the reason it stays still.
    bare.enabled = 1;
    bare.Step(model);
    EXPECT_FALSE(bare.Ready());
}

TEST_F(DynLimbIkBodyTest, TheProbeRunsAlongTheLegAndReachesFurtherAfterAHit)
{
    LimbParamRecord param;
    param.ankleHeight = 0.8f;
    DynLimbIkBody body;
    Build(body, param);
    ground.hasGround = false;
    Run(body, 1);
    ground.hasGround = true;
    // Far below: the probe misses until the ground comes within reach.
    GroundAt(-100.0f);
    Run(body, 1);
    // With the ankle height of 0.8 the lifted plane is at 4.3, just under the foot at 4.4. The
    // foot therefore keeps its place, and its position read after the run still matches the one
    // the probes started from.
    GroundAt(3.5f);
    Run(body, 2);
    ASSERT_EQ(ground.segments.size(), 4u);
    const Vec4 h = Position(hip), f = Position(foot);
    const float leg = Vec3Dist(h, f);
    const Vec4 dir = Vec3Normalized(Sub(f, h));
    // In lengths, 1.5 x 0.8 = 1.2 past the foot, then 2.0 x 0.8 = 1.6. The third probe is the
    // first to hit but was still cast at the short reach; the hit lengthens only the one after it.
    const float extensions[] = {1.5f, 1.5f, 1.5f, 2.0f}; // x ankle height; the last follows a hit
    for (size_t i = 0; i < 4; ++i) {
        const FakeGroundProbe::Segment& s = ground.segments[i];
        // The probe starts one hundredth of the leg's length below the hip, not at the hip itself.
        EXPECT_NEAR(Vec3Dist(s.start, AddScaled(h, dir, 0.01f * leg)), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(Vec3Dist(s.end, AddScaled(f, dir, extensions[i] * 0.8f)), 0.0f, 1e-5f) << i;
    }
    EXPECT_EQ(body.hit, 1);
    EXPECT_NEAR(Vec3Dist(body.probeDir, dir), 0.0f, 1e-6f);
}

TEST_F(DynLimbIkBodyTest, AFootBelowTheLiftedPlaneIsPlantedOnIt)
{
    // Ground 0.9 below the animated foot (at height 4.4): lifted by the ankle height 1, the plane lies
    // above the foot, so the foot is moved up onto it along the hip's line to the ground point.
    LimbParamRecord param;
    param.ankleHeight = 1.0f;
    DynLimbIkBody body;
    Build(body, param);
    GroundAt(3.5f);
    Run(body, 1);
    ASSERT_EQ(body.hit, 1);
    EXPECT_EQ(body.planeValid, 1);
    EXPECT_EQ(body.targetIndex, 2);
    EXPECT_NEAR(body.target.y, 4.5f, 1e-5f) << "on the plane lifted by the ankle height";
    // The hip sits at its own offset from the pelvis, so turning the leg does not move it and it
    // can be read after the step. From height 10 to the ground at 3.5 the line drops 6.5, and the
    // target at 4.5 lies 5.5 / 6.5 of the way along it.
    const Vec4 h = Position(hip);
    const Vec4 toGround = Vec3Normalized(Sub(body.hitPoint, h));
    EXPECT_NEAR(Vec3Dot(Vec3Normalized(Sub(body.target, h)), toGround), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(body.weight, 1.0f) << "a planted foot at the ankle height takes the full weight";

    // One step only starts the springs moving; 900 frames are 15 seconds at the fixture's step,
    // enough for them to settle.
    Run(body, 900);
    EXPECT_NEAR(Vec3Dist(Position(foot), body.effectiveTarget), 0.0f, 2e-3f) << "the springs bring the foot there";
    EXPECT_NEAR(Position(foot).y, 4.5f, 2e-3f);
    EXPECT_TRUE(WritesFinite());
}

TEST(DynFootWeight, FadesFromTheAnkleHeightToTheLargerOfTheFadeHeightAndTwoAnkleHeights)
{
    // Between the limits the weight is 1 - (height - ankle) / (top - ankle), where top is the
    // larger of the fade height and twice the ankle height. For 2.5 over 1 and 4 that is 1 - 1.5 /
    // 3 = 0.5; with a fade height of 1.5 the top becomes 2, so a height of 1.5 gives 1 - 0.5 / 1 =
    // 0.5.
    const struct {
        float height, ankle, fade, weight;
    } cases[] = {
        {0.5f, 1.0f, 4.0f, 1.0f},  // below the ankle height
        {1.0f, 1.0f, 4.0f, 1.0f},  // at it
        {2.5f, 1.0f, 4.0f, 0.5f},  // halfway to the fade height
        {4.0f, 1.0f, 4.0f, 0.0f},  // at the fade height
        {9.0f, 1.0f, 4.0f, 0.0f},
        {1.5f, 1.0f, 1.5f, 0.5f},  // a fade height below 2 x ankle: 2 x ankle rules
        {2.0f, 1.0f, 1.5f, 0.0f},
        {0.0f, 0.0f, 0.0f, 1.0f},  // zero heights: a step, no division
        {0.1f, 0.0f, 0.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 4.0f, 0.0f},
    };
    // A result that is not a number would fail this comparison, so the last row proves a real zero
    // comes out.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(DynFootWeight(c.height, c.ankle, c.fade), c.weight) << c.height << " " << c.ankle;
}

TEST_F(DynLimbIkBodyTest, AFootAboveThePlaneKeepsItsPlaceAndTheWeightOfItsHeight)
{
    // The first row puts the lifted plane exactly at the foot, the boundary between planting and
    // leaving it. In the second the foot is 0.4 above that plane, and the fade spans 4 - 1 = 3.
    const struct {
        float footHeight, weight; // ankle height 1, fade height 4
    } cases[] = {{1.0f, 1.0f}, {1.4f, 1.0f - 0.4f / 3.0f}};
    for (const auto& c : cases) {
        DynLimbIkBody body;
        Build(body, LimbParamRecord());
        // The ground is placed relative to the foot on the next line, so the foot must be back in
        // its animated pose after the previous case.
        model.RestorePose();
        GroundAt(Position(foot).y - c.footHeight);
        body.Step(model);
        ASSERT_EQ(body.planeValid, 1) << c.footHeight;
        EXPECT_NEAR(body.weight, c.weight, 1e-5f) << c.footHeight;
        EXPECT_TRUE(Vec3Equal(body.target, Position(foot))) << "the animated foot is the target";
        EXPECT_EQ(body.legBlend, 0.0f) << "nothing pulls the foot along the leg";
    }
}

TEST_F(DynLimbIkBodyTest, SwitchedOffTheLegRelaxesWithoutProbingThenIsLeftAlone)
{
    DynLimbIkBody body;
    Build(body, LimbParamRecord());
    // Build switches the body on; this undoes it before the first step.
    body.enabled = 0;
    model.writes.clear();
    Run(body, 2);
    EXPECT_TRUE(model.writes.empty()) << "off and at rest: nothing";
    EXPECT_TRUE(ground.segments.empty());

    body.enabled = 1;
    GroundAt(3.5f);
    // Gives the springs time to pull the leg away from the animated pose, so there is something to
    // relax from.
    Run(body, 60);
    ASSERT_TRUE(body.points.Moving());
    const size_t probes = ground.segments.size();
    body.enabled = 0;
    int frames = 0;
    // The frame limit turns a leg that never settles into a failed check instead of an endless
    // loop.
    while (body.points.Moving() && frames < 5000) {
        Run(body, 1);
        ++frames;
    }
    EXPECT_LT(frames, 5000);
    // The leg must ease back over several frames, not snap to rest as soon as it is switched off.
    EXPECT_GT(frames, 10);
    EXPECT_EQ(ground.segments.size(), probes) << "no probe while switched off";
    EXPECT_EQ(body.planeValid, 0);
    EXPECT_EQ(body.targetIndex, -1);
    model.writes.clear();
    Run(body, 2);
    EXPECT_TRUE(model.writes.empty()) << "at rest again: nothing";
    // The animated foot: 10 - 3.2 - 2.4 = 4.4 up and 2.4 - 1.8 = 0.6 forward, 0.5 aside with the
    // hip.
    EXPECT_NEAR(Vec3Dist(Position(foot), {0.5f, 4.4f, 0.6f, 1.0f}), 0.0f, 1e-3f) << "back in the animated pose";
}

TEST_F(DynLimbIkBodyTest, DegenerateTablesAndContactsNeverWriteNonFiniteMatrices)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        LimbParamRecord param;
        Vec4 normal; // answered by the probe
    } cases[] = {
        {"zero heights and pull", [] { LimbParamRecord s; s.ankleHeight = 0; s.fadeHeight = 0; s.pullScale = 0; return s; }(),
         kVec4UnitY},
        {"negative ankle height", [] { LimbParamRecord s; s.ankleHeight = -1; return s; }(), kVec4UnitY},
        {"not-a-number gains", [] { LimbParamRecord s; s.followGain = nan; s.footPitch = nan; return s; }(), kVec4UnitY},
        {"infinite reach", [] { LimbParamRecord s; s.minReach = inf; s.ankleHeight = inf; return s; }(), kVec4UnitY},
        {"a zero contact normal", LimbParamRecord(), kVec4Zero},
        {"a sideways contact normal", LimbParamRecord(), kVec4UnitX},
    };
    for (const auto& c : cases) {
        // The leg is measured during setup, so the pose left by the previous case must be cleared
        // before the next body is built.
        model.RestorePose();
        DynLimbIkBody body;
        Build(body, c.param);
        GroundAt(3.0f);
        ground.overrideNormal = true;
        ground.normal = c.normal;
        Run(body, 30);
        // The second half runs the relaxing path, which starts from whatever the springs and
        // followers gathered under the odd values.
        body.enabled = 0;
        Run(body, 30);
        EXPECT_TRUE(WritesFinite()) << c.what;
        ground.overrideNormal = false;
    }
}

TEST_F(DynLimbIkBodyTest, StepsAllocateNothing)
{
    DynLimbIkBody body;
    Build(body, LimbParamRecord());
    GroundAt(3.5f);
    // The write log and the segment list are the test's own containers; switching one off and
    // reserving the other keeps their growth out of the count.
    model.logWrites = false;
    ground.segments.reserve(16);
    // Counting starts after Build, so setup is free to allocate.
    AllocationCount count;
    for (int i = 0; i < 4; ++i) {
        model.RestorePose();
        body.Step(model);
    }
    // The relaxing step has to be free of allocations too.
    body.enabled = 0;
    body.Step(model);
    EXPECT_EQ(count.Count(), 0u);
    // Shows that the steps really wrote to the model; idle ones would pass the count above
    // trivially.
    EXPECT_GT(model.writeCount, 0);
}

TEST_F(DynLimbIkBodyTest, DebugShapesShowThePlantedTargetTheGroundHitAndTheSolvedKnee)
{
    DynLimbIkBody body;
    Build(body, LimbParamRecord());
    RecordingDynLines lines;
    body.DrawDebug(model);
    EXPECT_TRUE(lines.segments.empty()) << "nothing before a frame has run";

    GroundAt(3.5f);
    Run(body, 1);
    // The knee's cross is expected only for a solved leg, so an unsolved one stops the test here.
    ASSERT_EQ(body.solver.state, DynTwoBoneSolver::kSolved);
    body.DrawDebug(model);
    // Looking up a colour that was never drawn yields 0, so a missing shape fails its count below.
    std::map<uint32_t, int> byColour;
    for (const RecordingDynLines::Segment& s : lines.segments)
        ++byColour[s.colour];
    EXPECT_GT(byColour[0x0000FFFFu], 0) << "the target's square";
    EXPECT_EQ(byColour[0xFF4C4CFFu], 3) << "a cross at the ground hit";
    EXPECT_EQ(byColour[0xFF0000FFu], 3) << "a cross at the solved knee";
    // The hit's cross is centred on the hit point, drawn in the world (the negated model space).
    float cx = 0.0f, cy = 0.0f;
    for (const RecordingDynLines::Segment& s : lines.segments)
        if (s.colour == 0xFF4C4CFFu) {
            // The cross has three segments and so six end points, placed evenly about its centre;
            // a sixth of their sum is that centre.
            cx += (s.x0 + s.x1) / 6.0f;
            cy += (s.y0 + s.y1) / 6.0f;
        }
    EXPECT_NEAR(cx, -body.hitPoint.x, 1e-4f);
    EXPECT_NEAR(cy, -body.hitPoint.y, 1e-4f);
}

} // namespace
