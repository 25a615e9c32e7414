#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game2/enemy/WallFeelers.h"
#include "support/game2/FakeZako.h"
#include "support/game2/StageCollisionModel.h"

namespace {

constexpr float kDegrees = 0.017453292f;

// The end of a 15-unit probe from the origin at yaw (radians).
Vec3 EndAt(float yaw)
{
    return {WallFeelers::kLength * std::sin(yaw), 0.0f, WallFeelers::kLength * std::cos(yaw)};
}

void ExpectNear(const Vec3& actual, const Vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(WallFeelersProbe, WithoutTheSweepBothProbesReachJustPast15At45DegreesEitherSide)
{
    FakeZako owner;
    WallFeelers feelers(&owner);
    EXPECT_EQ(feelers.length, 15.000001f);
    EXPECT_NE(feelers.length, 15.0f) << "one step above 15 in single precision";
    owner.rotation.y = 0.5f;
    feelers.Update();
    ExpectNear(feelers.firstEnd, EndAt(0.5f + 45.0f * kDegrees));
    ExpectNear(feelers.secondEnd, EndAt(0.5f - 45.0f * kDegrees));
    EXPECT_EQ(feelers.firstBlocked, 0.0f);
    EXPECT_EQ(feelers.secondBlocked, 0.0f);
    EXPECT_EQ(feelers.sweepCount, 0) << "no sweep, no count";
}

TEST(WallFeelersProbe, TheSweepCountsUpTo45AndBackWithTheAngleAt10DegreesAtBothEnds)
{
    FakeZako owner;
    WallFeelers feelers(&owner);
    feelers.sweep = 1;
    std::vector<int32_t> counts;
    std::vector<int32_t> expected;
    for (int32_t c = 1; c <= 45; ++c)
        expected.push_back(c);
    for (int32_t c = 44; c >= 0; --c)
        expected.push_back(c);
    expected.push_back(1);
    expected.push_back(2);
    for (size_t i = 0; i < expected.size(); ++i) {
        feelers.Update();
        counts.push_back(feelers.sweepCount);
        const float angle = float(feelers.sweepCount % 45) / 45.0f * 80.0f + 10.0f;
        ExpectNear(feelers.firstEnd, EndAt(angle * kDegrees));
        ExpectNear(feelers.secondEnd, EndAt(-angle * kDegrees));
        if (feelers.sweepCount == 45 || feelers.sweepCount == 0)
            ExpectNear(feelers.firstEnd, EndAt(10.0f * kDegrees));
    }
    EXPECT_EQ(counts, expected);
}

TEST(WallFeelersProbe, AWallAlongOneProbeReadsHowNearItIsAndFloorsDoNotCount)
{
    FakeZako owner;
    owner.rotation.y = 1.5707964f; // facing +X: the first probe points to -Z, the second to +Z
    WallFeelers feelers(&owner);
    {
        // 7.5 units out along the first probe; the second passes beside the wall's end.
        const float x = 7.5f * std::sin(45.0f * kDegrees);
        StageWall wall(x, -20.0f, -0.5f);
        feelers.Update();
        // The hit lies on the line raised by 1, measured from the unraised position.
        EXPECT_NEAR(feelers.firstBlocked, 1.0f - std::sqrt(7.5f * 7.5f + 1.0f) / 15.000001f, 1e-4f);
        EXPECT_EQ(feelers.secondBlocked, 0.0f);
    }
    {
        // A ramp rising toward +X that the raised probes pass into at x = 4.
        TwoSidedSurface ramp({{{2, 0, -20}, {12, 5, -20}, {2, 0, 20}}, {{12, 5, -20}, {12, 5, 20}, {2, 0, 20}}});
        feelers.Update();
        EXPECT_EQ(feelers.firstBlocked, 0.0f);
        EXPECT_EQ(feelers.secondBlocked, 0.0f);
    }
}

} // namespace
