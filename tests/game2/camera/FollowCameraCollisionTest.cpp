// The player camera's collision step against walls of a collision world of the test's own: a wall between
// the camera and the player pulls the eye in front of it, a wall behind the eye keeps it clear.
#include "PlayerCameraFixture.h"

#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/coll/GcCollBox.h"
#include "support/ravav/ScopedGcCollWorld.h"

namespace {

class FollowCameraCollision : public PlayerCameraFixture {
protected:
    static constexpr float kHalfThickness = 0.5f;

    FollowCameraCollision() { scene.stageCollision = true; }
    ~FollowCameraCollision() override
    {
        if (wall.cell != nullptr)
            world.World().Remove(&wall);
    }

    // A wall across the settled line of sight, its middle at `at` (camera coordinates, which the world has
    // negated), facing along the view.
    void WallAcrossViewAt(const Vec4& at)
    {
        const Matrix44& basis = camera.View().basis;
        for (int axis = 0; axis < 3; ++axis)
            for (int c = 0; c < 3; ++c)
                wall.box.axes[axis][c] = basis.m[axis][c];
        wall.box.centre = {-at.x, -at.y, -at.z};
        wall.box.halfExtents[0] = wall.box.halfExtents[1] = 200.0f;
        wall.box.halfExtents[2] = kHalfThickness;
        ASSERT_TRUE(world.World().tree.Insert(&wall));
    }
    static Vec4 Along(const Vec4& p, const Vec4& d, float s)
    {
        return {p.x + d.x * s, p.y + d.y * s, p.z + d.z * s, 1.0f};
    }

    ScopedGcCollWorld world;
    GcCollBox wall;
};

TEST_F(FollowCameraCollision, AWallBetweenTheCameraAndThePlayerPullsTheEyeInFrontOfItUntilItGoes)
{
    Settle();
    ASSERT_EQ(Body().mode, kFollowFollow);
    ASSERT_NEAR(camera.View().distance, 30.0f, 1e-3f);
    const Vec4 d = camera.View().direction;
    const Vec4 target = camera.View().target;
    // The wall 15 units in front of the eye; its near face lies 14.5 from the target.
    WallAcrossViewAt(Along(target, d, -15.0f));
    Step();
    EXPECT_TRUE(Body().target.sightClear);
    // The sight blocked with nothing clear on the way in, the eye jumps to 4 units past the wall's near face.
    EXPECT_NEAR(camera.View().distance, 15.0f - kHalfThickness - 4.0f, 0.05f);
    EXPECT_NEAR(Vec3Dot(camera.View().direction, d), 1.0f, 1e-4f) << "the eye moved along the line of sight";

    // The distance eases back out toward 30, but the eye never goes behind the wall again.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        ASSERT_LT(camera.View().distance, 15.0f - kHalfThickness) << frame;
    }
    world.World().Remove(&wall);
    Step(240);
    EXPECT_NEAR(camera.View().distance, 30.0f, 0.1f) << "with the wall gone the camera goes back to its distance";
}

TEST_F(FollowCameraCollision, AWallBehindTheEyeKeepsItsDistanceOrFourUnitsOfClearance)
{
    struct Case {
        float behindEye;     // the wall's middle behind the settled eye
        float distanceAfter; // the camera distance it settles at
    };
    // Within 4 units the eye keeps 4 units from the wall's face; farther away the wall changes nothing.
    for (const Case c : {Case{10.0f, 30.0f}, Case{2.0f, 30.0f - (4.0f - (2.0f - kHalfThickness))}}) {
        camera.RequestSnap();
        Settle();
        ASSERT_NEAR(camera.View().distance, 30.0f, 1e-3f);
        WallAcrossViewAt(Along(camera.View().eye, camera.View().direction, -c.behindEye));
        Step(60);
        EXPECT_NEAR(camera.View().distance, c.distanceAfter, 0.1f) << c.behindEye;
        EXPECT_EQ(Body().mode, kFollowFollow);
        world.World().Remove(&wall);
    }
}

} // namespace
