// The turn body: its record read in the table's stored byte order, a first node that turns toward the
// target with its gains and limits (mirrored past the flip threshold), and a follow node that takes the
// first node's orientation at its own place on every step.
#include <gtest/gtest.h>

#include <cmath>

#include "DynChainFixture.h"
#include "game2/dynamics/DynLookAtBody.h"
#include "game2/dynamics/DynTurnBody.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/system/data/GdPack.h"
#include "support/AllocationCount.h"
#include "support/game2/DynBodyParamWriter.h"

namespace {

using namespace dynops;

class DynTurnBodyTest : public DynChainFixture {
protected:
    void SetUp() override
    {
        DynChainFixture::SetUp();
        Matrix44 aside = kMatrix44Identity;
        aside.SetRow(3, {1.0f, 0.5f, 0.0f, 1.0f});
        follow = model.Add("FOLLOW", 3, aside); // under NECK, beside HEAD
        model.KeepPose();
    }
    void Build(DynTurnBody& body, const TurnParamRecord& param)
    {
        Pack({{"HEAD"}}, {{"turnParams", param.Build()}});
        GameDataRef ref;
        ref.Open(pack, kControllerData3, DynParamField("turnParams", 0).c_str());
        body.Setup(model, ref);
        ASSERT_TRUE(body.Ready());
    }
    // The direction of heading and elevation: +Z turned by the elevation about X, then the heading about Y.
    static Vec4 Direction(float heading, float elevation)
    {
        return {std::cos(elevation) * std::sin(heading), -std::sin(elevation), std::cos(elevation) * std::cos(heading),
                0.0f};
    }
    Vec4 Position(int32_t node) const
    {
        const Matrix44& w = model.nodes[size_t(node)].world;
        return {w.m[3][0], w.m[3][1], w.m[3][2], 1.0f};
    }
    // The point 10 away, in the direction of heading and elevation, from the midpoint of HEAD and FOLLOW
    // (the frame the body measures in; HEAD's rotation is the identity in the animated pose).
    Vec4 TargetAt(float heading, float elevation) const
    {
        const Vec4 a = Position(4), b = Position(follow);
        const Vec4 mid = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f};
        return Point(AddScaled(mid, Direction(heading, elevation), 10.0f));
    }
    void Frame(DynTurnBody& body)
    {
        model.RestorePose();
        body.Step(model);
        ExpectFollowing();
    }
    // FOLLOW has HEAD's world rotation and its own animated position.
    void ExpectFollowing()
    {
        const Matrix44& head = model.nodes[4].world;
        const Matrix44& f = model.nodes[size_t(follow)].world;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR(f.m[r][k], head.m[r][k], 1e-5f) << r << k;
        ASSERT_NEAR(Vec3Dist(Position(follow), {1.0f, 3.5f, 0.0f, 1.0f}), 0.0f, 1e-5f);
    }

    int32_t follow = 0;
};

TEST_F(DynTurnBodyTest, SetupReadsTheStoredRecordAndFindsBothNodes)
{
    TurnParamRecord param;
    param.headingGain = 0.75f;
    param.headingRange = 1.25f;
    param.flipThreshold = 2.0f;
    param.elevationGain = 0.5f;
    param.elevationMax = 0.625f;
    param.elevationMin = -0.375f;
    DynTurnBody body;
    Build(body, param);
    EXPECT_EQ(body.GetKind(), 3);
    const DynTurnParams& p = body.Params();
    EXPECT_EQ(p.headingGain, 0.75f);
    EXPECT_EQ(p.headingRange, 1.25f);
    EXPECT_EQ(p.flipThreshold, 2.0f);
    EXPECT_EQ(p.elevationGain, 0.5f);
    EXPECT_EQ(p.elevationMax, 0.625f);
    EXPECT_EQ(p.elevationMin, -0.375f);
    EXPECT_EQ(FakeNodeTreeModel::IndexOf(body.turnNode), 4);
    EXPECT_EQ(FakeNodeTreeModel::IndexOf(body.followNode), follow);
    EXPECT_EQ(FakeNodeTreeModel::IndexOf(body.points.Node(0).node), 4);
}

TEST_F(DynTurnBodyTest, TheFirstNodeTurnsByTheScaledAndLimitedAnglesAndTheFollowNodeCopiesIt)
{
    const struct {
        float headingGain, headingRange, elevationGain, elevationMax;
        float heading, elevation;
        float turnHeading, turnElevation;
    } cases[] = {
        {1.0f, 6.0f, 1.0f, 1.4f, 0.5f, 0.2f, 0.5f, 0.2f},
        {0.5f, 6.0f, 1.0f, 1.4f, 0.5f, 0.2f, 0.25f, 0.2f},   // heading gain
        {1.0f, 0.6f, 1.0f, 1.4f, 0.5f, 0.2f, 0.3f, 0.2f},    // held to half the range
        {1.0f, 6.0f, 0.5f, 1.4f, -0.4f, 0.6f, -0.4f, 0.3f},  // elevation gain
        {1.0f, 6.0f, 1.0f, 0.1f, 0.3f, 0.5f, 0.3f, 0.1f},    // elevation maximum
        {1.0f, 6.0f, 1.0f, 1.4f, 0.0f, -1.5707964f, 0.0f, -1.4f}, // along the frame's Y: no heading, the minimum
    };
    for (const auto& c : cases) {
        model.RestorePose();
        TurnParamRecord param;
        param.headingGain = c.headingGain;
        param.headingRange = c.headingRange;
        param.elevationGain = c.elevationGain;
        param.elevationMax = c.elevationMax;
        DynTurnBody body;
        Build(body, param);
        body.enabled = 1;
        body.driveDirection = TargetAt(c.heading, c.elevation);
        for (int i = 0; i < 900; ++i)
            Frame(body);
        const Vec4 want = Direction(c.turnHeading, c.turnElevation);
        EXPECT_GT(Vec3Dot(model.nodes[4].world.Row(2), want), 0.9999f) << c.heading << " " << c.elevation;
    }
}

TEST_F(DynTurnBodyTest, AHeadingPastTheFlipThresholdAgainstTheSpringTurnsTheOtherWay)
{
    const struct {
        float threshold;
        bool mirrored;
    } cases[] = {{2.5f, true}, {3.0f, false}};
    for (const auto& c : cases) {
        model.RestorePose();
        TurnParamRecord param;
        param.flipThreshold = c.threshold;
        DynTurnBody body;
        Build(body, param);
        body.enabled = 1;
        body.driveDirection = TargetAt(0.5f, 0.0f);
        for (int i = 0; i < 30; ++i)
            Frame(body);
        const float before = body.points.Spring(0).angles.first.value.x;
        ASSERT_GT(before, 0.05f);
        body.driveDirection = TargetAt(-2.9f, 0.0f);
        Frame(body);
        const float after = body.points.Spring(0).angles.first.value.x;
        EXPECT_EQ(after > before, c.mirrored) << c.threshold;
    }
}

TEST_F(DynTurnBodyTest, SwitchedOffTheChainRelaxesWhileTheFollowNodeKeepsCopying)
{
    DynTurnBody body;
    Build(body, TurnParamRecord());
    body.enabled = 0;
    model.writes.clear();
    model.RestorePose();
    body.Step(model);
    EXPECT_TRUE(model.writes.empty()) << "off and at rest: nothing";

    body.enabled = 1;
    body.driveDirection = TargetAt(0.7f, 0.1f);
    for (int i = 0; i < 60; ++i)
        Frame(body);
    body.enabled = 0;
    int frames = 0;
    while (body.points.Moving() && frames < 5000) {
        Frame(body);
        ++frames;
    }
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 5000);
    EXPECT_NEAR(model.nodes[4].world.Row(2).z, 1.0f, 1e-4f) << "back to the animated pose";
    model.writes.clear();
    model.RestorePose();
    body.Step(model);
    EXPECT_TRUE(model.writes.empty());
}

TEST_F(DynTurnBodyTest, TurnAndLookStepsAllocateNothing)
{
    DynTurnBody turn;
    Build(turn, TurnParamRecord());
    DynLookAtBody look;
    {
        Pack({{"HEAD"}, {"null"}}, {{"lookParams", LookAtParamRecord().Build()}});
        GameDataRef ref;
        ref.Open(pack, kControllerData2, DynParamField("lookParams", 0).c_str());
        look.Setup(model, ref);
        ASSERT_TRUE(look.Ready());
    }
    turn.enabled = look.enabled = 1;
    turn.driveDirection = look.driveDirection = TargetAt(0.4f, 0.1f);
    model.logWrites = false;
    AllocationCount count;
    for (int i = 0; i < 4; ++i) {
        model.RestorePose();
        turn.Step(model);
        look.Step(model);
    }
    EXPECT_EQ(count.Count(), 0u);
    EXPECT_GT(model.writeCount, 0);
}

TEST_F(DynTurnBodyTest, DegenerateFramesNeverWriteNonFiniteMatrices)
{
    const struct {
        const char* what;
        bool collapseNeck;
        bool targetAtFrame;
    } cases[] = {{"a target at the frame's origin", false, true}, {"a collapsed neck", true, false}};
    for (const auto& c : cases) {
        model.RestorePose();
        if (c.collapseNeck) {
            model.nodes[3].local = kMatrix44Zero;
            model.nodes[3].local.m[3][3] = 1.0f;
            model.Recompose();
        }
        DynTurnBody body;
        Build(body, TurnParamRecord());
        body.enabled = 1;
        const Vec4 a = Position(4), b = Position(follow);
        body.driveDirection = c.targetAtFrame ? Vec4{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f}
                                              : TargetAt(0.5f, 0.2f);
        for (int i = 0; i < 20; ++i)
            body.Step(model);
        for (const FakeNodeTreeModel::Node& node : model.nodes)
            EXPECT_TRUE(Finite(node.local) && Finite(node.world)) << c.what << " " << node.name;
        model.nodes[3].local = kMatrix44Identity;
        model.nodes[3].local.SetRow(3, {0.0f, 1.0f, 0.0f, 1.0f});
        model.Recompose();
    }
}

} // namespace
