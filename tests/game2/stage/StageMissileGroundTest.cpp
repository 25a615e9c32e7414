/*
 * Checks the missile ground probe against a two-triangle floor, first on an object directly and
 * then through the global accessor. The fixture builds a fresh floor and collision model for each
 * test, and its destructor clears both global ground slots so that nothing installed by one test
 * reaches the next. The second test relies on this, because its first expectation is that no
 * ground is installed.
 */
#include <gtest/gtest.h>

#include "game2/stage/StageMissileGround.h"
#include "support/game2/StageCollisionModel.h"

namespace {

// The stage's character collision: a floor at y = 2 over x, z in -10..10.
class StageGround : public ::testing::Test {
protected:
    ~StageGround() override
    {
        SetMissileGround(nullptr);
        SetStageWideMissileGround(nullptr);
    }

    StageCollisionFile floorFile{{
        {{-10, 2, -10}, {10, 2, -10}, {-10, 2, 10}},
        {{10, 2, -10}, {10, 2, 10}, {-10, 2, 10}},
    }};
    // Members are initialised in declaration order, so floorFile must stay declared above this
    // line, which reads it.
    StageCollisionModel floor{floorFile, 32};
    StageMissileGround ground;
};

TEST_F(StageGround, TheGroundIsTheStageUnderThePointWithinReachAndHasNoMaterial)
{
    struct Case {
        Vec3 point;
        bool found;
    };
    const Case cases[] = {
        {{1, 50, 1}, true},     // above the floor
        {{1, -900, 1}, true},   // below it, within reach of the segment's top
        {{1, 1500, 1}, false},  // out of reach above
        {{30, 50, 1}, false},   // beside the floor
    };
    for (const Case& c : cases) {
        Vec3 under{};
        // Starts at a value other than -1, so the check below proves that the probe wrote the
        // result.
        int32_t material = 7;
        EXPECT_EQ(ground.ProbeGround(c.point, &under, &material), c.found) << c.point.x << " " << c.point.y;
        if (c.found) {
            EXPECT_NEAR(under.y, 2.0f, 1e-4f);
            EXPECT_NEAR(under.x, c.point.x, 1e-4f);
            EXPECT_EQ(material, -1);
        }
    }
}

TEST_F(StageGround, AStagesOwnGroundOverridesTheStageWideOneWhileItIsSet)
{
    Vec3 under{};
    int32_t material = 0;
    EXPECT_FALSE(GetMissileGround().ProbeGround({1, 50, 1}, &under, &material)) << "none installed";
    InstallStageMissileGround();
    EXPECT_TRUE(GetMissileGround().ProbeGround({1, 50, 1}, &under, &material));
    StageMissileGround own;
    // own is a local object, so the global pointer to it has to be dropped before the test
    // returns.
    SetMissileGround(&own);
    EXPECT_EQ(&GetMissileGround(), static_cast<MissileGround*>(&own));
    SetMissileGround(nullptr);
    EXPECT_NE(&GetMissileGround(), static_cast<MissileGround*>(&own));
    EXPECT_TRUE(GetMissileGround().ProbeGround({1, 50, 1}, &under, &material)) << "the stage-wide one is back";
}

} // namespace
