// The foot aligner: the ground frame tilted toward the foot within the tilt limit, angles that lay the foot
// on the ground relative to its pose and weighted, limits that never pull past the current pose, and the
// release that decays through two followers.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "DynLimbFixture.h"
#include "game2/dynamics/DynFootAligner.h"
#include "game2/dynamics/DynLimbIkParams.h"

namespace {

using namespace dynops;

class DynFootAlignerTest : public DynLimbFixture {
protected:
    void SetUp() override
    {
        DynLimbFixture::SetUp();
        Pack({});
        ASSERT_TRUE(BuildLeg(leg));
        params.tiltLimit = 1.0f;
        params.upper0 = params.upper1 = params.upper2 = 3.0f;
        params.lower0 = params.lower1 = params.lower2 = -3.0f;
        params.yawWrap = 10.0f;
        params.followGain = 8.0f;
        params.followMaxStep = -1.0f;
    }
    // The ground normal tilted from +Y about X by angle.
    static Vec4 Tilted(float angle) { return {0.0f, std::cos(angle), std::sin(angle), 0.0f}; }
    // The foot's world rotation once its local pose is turned by angles (convention 3).
    Matrix44 FootAfter(const Vec4& angles)
    {
        const DynChainNode& node = leg.points.Node(0);
        node.Write(model, Rotated(node.restLocal, angles, 3), -1, leg.points);
        Matrix44 world;
        node.GetWorldAxes(world, model);
        model.RestorePose();
        return world;
    }

    DynChain leg;
    DynLimbIkParams params;
    DynFootAligner aligner;
};

TEST_F(DynFootAlignerTest, TheGroundFrameFollowsTheTiltOnlyUpToTheLimit)
{
    const struct {
        float tilt, limit;
        float upAngle; // expected angle between the frame's up row and the foot's Y axis
    } cases[] = {{0.3f, 1.0f, 0.3f}, {0.3f, 0.1f, 0.1f}, {-0.6f, 0.25f, 0.25f}, {0.0f, 0.5f, 0.0f}};
    for (const auto& c : cases) {
        params.tiltLimit = c.limit;
        const Matrix44 T = aligner.GroundFrame(Tilted(c.tilt), leg.points, model, params);
        Matrix44 knee;
        leg.points.Node(1).GetWorldAxes(knee, model);
        const Matrix44 world = Product(T, Rotation(knee)); // back out of the knee's frame
        const float angle = std::acos(std::clamp(Vec3Dot(world.Row(1), kVec4UnitY), -1.0f, 1.0f));
        EXPECT_NEAR(angle, c.upAngle, 1e-5f) << c.tilt << " " << c.limit;
        // The up row lies between +Y and the ground normal.
        EXPECT_GE(Vec3Dot(world.Row(1), Tilted(c.tilt)), std::cos(std::fabs(c.tilt)) - 1e-6f);
    }
}

TEST_F(DynFootAlignerTest, ValidGroundGivesTheWeightedTurnThatLaysTheFootOnIt)
{
    const Vec4 g = Tilted(0.25f);
    aligner.Align(leg.points, model, 1, 1.0f, g, params);
    ASSERT_EQ(aligner.state, 1);
    EXPECT_NEAR(Vec3Dot(FootAfter(aligner.angles).Row(1), g), 1.0f, 1e-5f) << "the foot's Y axis is the normal";

    const Vec4 whole = aligner.angles;
    aligner.Align(leg.points, model, 1, 0.5f, g, params);
    EXPECT_NEAR(aligner.angles.y, whole.y * 0.5f, 1e-6f);
    EXPECT_NEAR(aligner.angles.x, whole.x * 0.5f, 1e-6f);

    // Flat ground under a flat foot: nothing to turn.
    aligner.Align(leg.points, model, 1, 1.0f, kVec4UnitY, params);
    EXPECT_NEAR(Vec3Length(aligner.angles), 0.0f, 1e-6f);

    aligner.Align(leg.points, model, 0, 1.0f, g, params);
    EXPECT_EQ(aligner.state, 0);
    EXPECT_TRUE(Vec3IsZero(aligner.angles)) << "no plane, no angles";
}

TEST_F(DynFootAlignerTest, LimitsHoldTheTurnButNeverPastTheCurrentPose)
{
    params.upper1 = 0.1f;
    params.lower1 = -0.1f;
    aligner.Align(leg.points, model, 1, 1.0f, Tilted(0.4f), params);
    ASSERT_EQ(aligner.state, 1);
    EXPECT_NEAR(std::fabs(aligner.angles.y), 0.1f, 1e-5f) << "the pitch is held at its limit";
    // Absolute angles: the held pitch itself.
    params.angleMode = 1;
    aligner.Align(leg.points, model, 1, 1.0f, Tilted(0.4f), params);
    EXPECT_NEAR(std::fabs(aligner.angles.y), 0.1f, 1e-5f);

    // A foot already pitched beyond the limit is not pulled back past its pose.
    params.angleMode = 0;
    model.nodes[size_t(foot)].local = Rotated(At(0.0f, -2.4f, -1.8f), {0.0f, 0.3f, 0.0f, 0.0f}, 3);
    model.Recompose();
    leg.points.RefreshFrames(model);
    aligner.Align(leg.points, model, 1, 1.0f, Tilted(0.4f), params);
    const Matrix44 world = FootAfter(aligner.angles);
    const float pitch = std::atan2(world.m[1][2], world.m[1][1]);
    EXPECT_NEAR(pitch, 0.3f, 1e-4f) << "held at the current pose, not at 0.1";
}

TEST_F(DynFootAlignerTest, ReleaseDecaysThroughBothFollowersAndPlantingJumps)
{
    const float dt = 1.0f / 60.0f;
    const Vec4 g = Tilted(0.3f);
    aligner.AlignSmoothed(leg.points, model, 1, 1.0f, g, params, dt);
    const Vec4 planted = aligner.angles;
    ASSERT_GT(Vec3Length(planted), 0.1f);
    EXPECT_TRUE(Vec3Equal(aligner.Released(), planted)) << "planted: the angles at once";
    EXPECT_TRUE(Vec3Equal(aligner.followers.first.value, planted));
    EXPECT_EQ(aligner.active, 1);

    // Released: the first follower runs to zero at gain 8, the second after it at gain 4.
    aligner.AlignSmoothed(leg.points, model, 0, 1.0f, g, params, dt);
    EXPECT_NEAR(aligner.followers.first.value.y, planted.y * (1.0f - 8.0f * dt), 1e-6f);
    EXPECT_NEAR(aligner.Released().y, planted.y + (aligner.followers.first.value.y - planted.y) * 4.0f * dt, 1e-6f);
    int frames = 1;
    while (!Vec3IsZero(aligner.Released()) && frames < 5000) {
        const float before = std::fabs(aligner.Released().y);
        aligner.AlignSmoothed(leg.points, model, 0, 1.0f, g, params, dt);
        EXPECT_LE(std::fabs(aligner.Released().y), before);
        EXPECT_LE(std::fabs(aligner.followers.first.value.y), std::fabs(aligner.Released().y) + 1e-7f)
            << "the second follower lags the first";
        ++frames;
    }
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 5000) << "both followers end exactly at zero";
    EXPECT_TRUE(Vec3IsZero(aligner.followers.first.value));

    // Planting again jumps straight back.
    aligner.AlignSmoothed(leg.points, model, 1, 1.0f, g, params, dt);
    EXPECT_TRUE(Vec3Equal(aligner.Released(), planted));
}

TEST_F(DynFootAlignerTest, BrokenParametersGiveNoAnglesRatherThanNonFiniteOnes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using Break = void (*)(DynLimbIkParams&, float);
    const Break breaks[] = {
        [](DynLimbIkParams& p, float v) { p.footPitch = v; },
        [](DynLimbIkParams& p, float v) { p.footRoll = v; },
        [](DynLimbIkParams& p, float v) { p.followGain = v; },
        [](DynLimbIkParams& p, float v) { p.tiltLimit = v; },
    };
    for (size_t i = 0; i < std::size(breaks); ++i) {
        DynLimbIkParams broken = params;
        breaks[i](broken, nan);
        DynFootAligner fresh;
        for (uint8_t planeValid : {1, 0, 0}) {
            fresh.AlignSmoothed(leg.points, model, planeValid, 1.0f, Tilted(0.3f), broken, 1.0f / 60.0f);
            EXPECT_TRUE(Finite(fresh.angles)) << i;
            EXPECT_TRUE(Finite(fresh.Released())) << i;
            EXPECT_TRUE(Finite(fresh.followers.first.value)) << i;
        }
    }
}

} // namespace
