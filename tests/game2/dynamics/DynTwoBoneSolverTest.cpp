// The two-bone solver: targets pulled into the reach shell, the middle joint placed on both circles, joint
// angles that bring the end onto the target once written, the refusals that leave a leg to its springs,
// and the middle-joint guard.
#include <gtest/gtest.h>

#include <cmath>

#include "DynLimbFixture.h"
#include "game2/dynamics/DynTwoBoneSolver.h"

namespace {

using namespace dynops;

class DynTwoBoneSolverTest : public DynLimbFixture {
protected:
    void SetUp() override
    {
        DynLimbFixture::SetUp();
        Pack({});
        ASSERT_TRUE(BuildLeg(leg));
        ASSERT_EQ(leg.points.NodeCount(), 3);
    }
    Vec4 HipPosition() const { return Position(hip); }
    // Solves for target, then writes the hip and the knee with their joint angles as the limb body does.
    void SolveAndWrite(const Vec4& target)
    {
        solver.state = DynTwoBoneSolver::kNotSolved;
        solver.Solve(model, leg.points, target);
        ASSERT_EQ(solver.state, DynTwoBoneSolver::kSolved);
        for (int32_t n = 2; n >= 1; --n) {
            const Vec4 e = solver.JointAngles(model, leg.points, n);
            const DynChainNode& node = leg.points.Node(n);
            node.Write(model, Rotated(node.restLocal, e, 3), n - 1, leg.points);
        }
    }

    DynChain leg;
    DynTwoBoneSolver solver;
};

TEST_F(DynTwoBoneSolverTest, ClampReachHoldsTargetsInsideTheShellAroundTheRoot)
{
    const Vec4 h = HipPosition();
    const float maxReach = kThigh + kShin - 0.010000001f;
    const float minReach = std::max(0.01f * maxReach, std::max(0.5f, kThigh - kShin)) + 0.010000001f;
    const struct {
        Vec4 offset;     // from the hip
        float distance;  // expected distance from the hip, or -1 for an unchanged target
    } cases[] = {
        {{0.0f, -20.0f, 0.0f, 0.0f}, maxReach},    // far below: stops just short of full extension
        {{3.0f, 4.0f, 12.0f, 0.0f}, maxReach},     // far in any direction
        {{0.0f, -0.2f, 0.0f, 0.0f}, minReach},     // too near: pushed out
        {{0.0f, -5.0f, 1.0f, 0.0f}, -1.0f},        // reachable: kept
    };
    for (const auto& c : cases) {
        const Vec4 target = Point(Add(h, c.offset));
        const Vec4 out = DynClampReach(target, leg.points, 0.5f);
        const float distance = Vec3Dist(out, h);
        if (c.distance < 0.0f) {
            EXPECT_TRUE(Vec3Equal(out, target)) << c.offset.y;
            continue;
        }
        EXPECT_NEAR(distance, c.distance, 2e-5f) << c.offset.y;
        // Along the hip's line to the target.
        const Vec4 along = Vec3Normalized(Sub(out, h));
        const Vec4 want = Vec3Normalized(c.offset);
        EXPECT_NEAR(Vec3Dot(along, want), 1.0f, 1e-6f);
    }
    // A larger minimum reach wins over the length difference.
    EXPECT_NEAR(Vec3Dist(DynClampReach(Point(Add(h, {0.0f, -0.2f, 0.0f, 0.0f})), leg.points, 2.0f), h),
                2.0f + 0.010000001f, 1e-5f);
}

TEST_F(DynTwoBoneSolverTest, WithEqualLengthsTheLeastReachIsTheLargerOfOnePercentAndTheMinimum)
{
    // A straight leg of two equal bones.
    model.nodes[size_t(knee)].local = At(0.0f, -3.0f, 0.0f);
    model.nodes[size_t(foot)].local = At(0.0f, -3.0f, 0.0f);
    model.Recompose();
    DynChain equal;
    ASSERT_TRUE(BuildLeg(equal));
    const Vec4 h = HipPosition();
    const Vec4 nearTarget = Point(Add(h, {0.0f, -0.01f, 0.0f, 0.0f}));
    const float maxReach = 6.0f - 0.010000001f;
    EXPECT_NEAR(Vec3Dist(DynClampReach(nearTarget, equal.points, 0.0f), h), 0.01f * maxReach + 0.010000001f, 1e-5f);
    EXPECT_NEAR(Vec3Dist(DynClampReach(nearTarget, equal.points, 0.2f), h), 0.2f + 0.010000001f, 1e-5f);
}

TEST_F(DynTwoBoneSolverTest, ATargetAtTheRootIsPushedOutTowardTheEnd)
{
    const Vec4 out = DynClampReach(HipPosition(), leg.points, 0.5f);
    ASSERT_TRUE(Finite(out));
    const Vec4 toFoot = Vec3Normalized(Sub(Position(foot), HipPosition()));
    EXPECT_NEAR(Vec3Dot(Vec3Normalized(Sub(out, HipPosition())), toFoot), 1.0f, 1e-6f);
    EXPECT_NEAR(Vec3Dist(out, HipPosition()), 1.0f + 0.010000001f, 1e-5f);
}

TEST_F(DynTwoBoneSolverTest, WrittenJointAnglesBringTheEndOntoAReachableTarget)
{
    const Vec4 h = HipPosition();
    const Vec4 targets[] = {
        Point(Add(h, {0.0f, -6.0f, 1.0f, 0.0f})),
        Point(Add(h, {1.5f, -4.0f, 2.5f, 0.0f})),
        Point(Add(h, {-2.0f, -3.0f, -1.0f, 0.0f})),
        Point(Add(h, {0.3f, -1.5f, 0.2f, 0.0f})),
    };
    for (const Vec4& target : targets) {
        model.RestorePose();
        leg.points.RefreshFrames(model);
        SolveAndWrite(target);
        EXPECT_NEAR(Vec3Dist(solver.middle, h), kThigh, 1e-4f);
        EXPECT_NEAR(Vec3Dist(solver.middle, target), kShin, 1e-4f);
        const Vec4 end = Position(foot);
        EXPECT_NEAR(end.x, target.x, 1e-4f) << target.y;
        EXPECT_NEAR(end.y, target.y, 1e-4f) << target.y;
        EXPECT_NEAR(end.z, target.z, 1e-4f) << target.y;
        EXPECT_NEAR(Vec3Dist(Position(knee), solver.middle), 0.0f, 1e-4f) << "the knee lands on the solved middle";
    }
    EXPECT_EQ(solver.prepared, 1);
}

TEST_F(DynTwoBoneSolverTest, TheKneeBendsAwayFromTheHipsXAxis)
{
    const Vec4 h = HipPosition();
    const Vec4 target = Point(Add(h, {0.0f, -5.0f, 0.0f, 0.0f}));
    solver.Solve(model, leg.points, target);
    ASSERT_EQ(solver.state, DynTwoBoneSolver::kSolved);
    // u straight down, the hip's X row +X: the bend direction is u x X = +Z.
    EXPECT_GT(solver.middle.z - h.z, 1.0f);
    EXPECT_NEAR(solver.middle.x, h.x, 1e-5f);
}

TEST_F(DynTwoBoneSolverTest, RefusedTargetsLeaveTheStateAndGiveZeroAngles)
{
    const Vec4 h = HipPosition();
    const struct {
        const char* what;
        Vec4 target;
        int32_t state;
    } cases[] = {
        {"the end's own position", Position(foot), DynTwoBoneSolver::kAtTarget},
        {"beyond both bones", Point(Add(h, {0.0f, -7.5f, 0.0f, 0.0f})), DynTwoBoneSolver::kNotSolved},
        {"nearer than their difference", Point(Add(h, {0.0f, -0.5f, 0.0f, 0.0f})), DynTwoBoneSolver::kNotSolved},
        {"the root itself", h, DynTwoBoneSolver::kNotSolved},
    };
    for (const auto& c : cases) {
        DynTwoBoneSolver fresh;
        fresh.Solve(model, leg.points, c.target);
        EXPECT_EQ(fresh.state, c.state) << c.what;
        for (int32_t n : {1, 2})
            EXPECT_TRUE(Vec3IsZero(fresh.JointAngles(model, leg.points, n))) << c.what;
    }
}

TEST_F(DynTwoBoneSolverTest, ATargetAlongTheRootsXAxisStillGivesAFiniteBend)
{
    const Vec4 h = HipPosition();
    const Vec4 target = Point(Add(h, {5.0f, 0.0f, 0.0f, 0.0f}));
    SolveAndWrite(target);
    EXPECT_TRUE(Finite(solver.middle));
    EXPECT_TRUE(WritesFinite());
    EXPECT_NEAR(Vec3Dist(Position(foot), target), 0.0f, 1e-4f);
}

TEST_F(DynTwoBoneSolverTest, AChainOfOtherThanThreeNodesIsNotSolved)
{
    Pack({}, {{"FOOT"}, {"null"}});
    DynChain shortLeg;
    ASSERT_TRUE(BuildLeg(shortLeg));
    ASSERT_EQ(shortLeg.points.NodeCount(), 2);
    solver.Solve(model, shortLeg.points, Point(Add(HipPosition(), {0.0f, -5.0f, 0.0f, 0.0f})));
    EXPECT_EQ(solver.state, DynTwoBoneSolver::kNotSolved);
    EXPECT_EQ(solver.prepared, 0);
}

TEST(DynMiddleJointGuard, ChangesOnlyTheSecondAngleOfAJointFoldedPastItsStraightPose)
{
    const struct {
        Vec4 angles; // convention 3
        bool guarded;
    } cases[] = {
        {{0.0f, 3.10f, 0.0f, 0.0f}, true},   // Z row points down, past the upper bound
        {{0.2f, -2.8f, 0.1f, 0.0f}, true},   // past the lower bound
        {{0.0f, 2.9f, 0.0f, 0.0f}, false},   // folded, but within both bounds
        {{0.0f, 1.2f, 0.0f, 0.0f}, false},   // Z row above -0.65
        {{0.0f, 0.0f, 0.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        Matrix44 local = Rotated(kMatrix44Identity, c.angles, 3);
        local.SetRow(3, {1.0f, 2.0f, 3.0f, 1.0f});
        const Matrix44 before = local;
        const Vec4 e = Angles(before, 3);
        const bool pointsDown = before.m[2][2] < -0.65f;
        ASSERT_EQ(c.guarded, pointsDown && (e.y < -2.617994f || e.y > 3.0543263f)) << "case set-up " << c.angles.y;
        EXPECT_EQ(DynGuardMiddleJoint(local), c.guarded) << c.angles.y;
        if (!c.guarded) {
            EXPECT_TRUE(local == before);
            continue;
        }
        const Vec4 after = Angles(local, 3);
        EXPECT_NEAR(after.y, 3.0543263f, 1e-5f);
        EXPECT_NEAR(after.x, e.x, 1e-5f);
        EXPECT_NEAR(after.z, e.z, 1e-5f);
        EXPECT_TRUE(Vec3Equal(local.Row(3), before.Row(3)));
    }
}

} // namespace
