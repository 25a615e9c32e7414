// The view record: set from two points, turned about its target, its basis rebuilt, offsets turned into
// its coordinates.
#include <gtest/gtest.h>

#include "game2/camera/CameraLookAt.h"
#include "game2/model/GameUtility.h"

namespace {

// The tolerance covers x, y and z, which come out of trigonometry and square roots; w must match
// exactly, because it only marks a point (1) or a direction (0).
void ExpectVec(const Vec4& v, float x, float y, float z, float w)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
    EXPECT_EQ(v.w, w);
}

TEST(CameraLookAt, TurningAboutTheTargetKeepsItAndTheDistance)
{
    CameraLookAt view = CameraLookAt::MakeDefault();
    view.target = {0, 0, 0, 1};
    view.distance = 10;
    // The eye is placed at target minus direction times distance, so looking along +z from 10 away
    // puts it at z = -10.
    OrbitCamera::SetAngles(view, 0, 0);
    ExpectVec(view.eye, 0, 0, -10, 1);
    ExpectVec(view.direction, 0, 0, 1, 0);

    // Yaw turns toward +x, a positive pitch looks down.
    OrbitCamera::SetAngles(view, kPi / 2, 0.5f);
    EXPECT_NEAR(view.direction.x, std::cos(0.5f), 1e-5f);
    EXPECT_NEAR(view.direction.y, -std::sin(0.5f), 1e-5f);
    EXPECT_NEAR(view.direction.z, 0, 1e-5f);
    // The target is the origin, so the length of the eye vector is the orbit distance, which
    // turning must not change.
    EXPECT_NEAR(std::hypot(std::hypot(view.eye.x, view.eye.y), view.eye.z), 10, 1e-4f);
    EXPECT_EQ(view.eye.w, 1);
    EXPECT_EQ(view.yaw, kPi / 2);
    EXPECT_EQ(view.pitch, 0.5f);
}

TEST(CameraLookAt, SetGivesTheAnglesThatReproduceItsDirection)
{
    // Seen from the eye at (1, 2, 3), the second target lies above and the others below, so both
    // pitch signs occur; the first offset is (2, -4, 4), a distance of 6.
    const Vec4 targets[] = {{3, -2, 7, 1}, {-5, 4, 1, 1}, {0.5f, 0, -9, 1}, {-2, -6, -3, 1}};
    for (const Vec4& target : targets) {
        CameraLookAt view = {};
        view.Set({1, 2, 3, 0}, target, {0, 1, 0, 0});
        EXPECT_EQ(view.eye.w, 1) << "the eye is a point whatever w it came with";
        // A copy is needed, since SetAngles below overwrites the view's direction.
        const Vec4 direction = view.direction;
        EXPECT_NEAR(Vec3Length(direction), 1, 1e-5f);
        EXPECT_NEAR(view.distance, Vec3Length({target.x - 1, target.y - 2, target.z - 3, 0}), 1e-4f);
        ExpectVec(view.up, view.basis.m[1][0], view.basis.m[1][1], view.basis.m[1][2], 0);
        OrbitCamera::SetAngles(view, view.yaw, view.pitch);
        ExpectVec(view.direction, direction.x, direction.y, direction.z, 0);
        EXPECT_NEAR(view.eye.x, 1, 1e-4f);
        EXPECT_NEAR(view.eye.z, 3, 1e-4f);
    }
    const CameraLookAt fallback = CameraLookAt::MakeDefault();
    ExpectVec(fallback.direction, 0, 0, 1, 0);
    EXPECT_FLOAT_EQ(fallback.fov, 0.7853982f);
    EXPECT_EQ(fallback.aspect, 1);
}

TEST(CameraLookAt, UpdateBasisRestoresTheWComponentsAndRebuildsTheRows)
{
    CameraLookAt view = {};
    // The w values of 7 and 5 are wrong on purpose, so the checks pass only if UpdateBasis writes
    // them itself.
    view.eye = {1, 2, 3, 7};
    view.target = {1, 2, 4, 7};
    view.direction = {0, 0, 1, 5};
    view.up = {0, 1, 0, 5};
    view.UpdateBasis();
    EXPECT_EQ(view.eye.w, 1);
    EXPECT_EQ(view.target.w, 1);
    EXPECT_EQ(view.direction.w, 0);
    EXPECT_EQ(view.up.w, 0);
    ExpectVec(view.basis.Row(0), 1, 0, 0, 0); // up x direction
    ExpectVec(view.basis.Row(3), 1, 2, 3, 1);

    Vec4 world;
    // These axes match the world's, so the offset comes back unchanged; the eye position in row 3
    // is not added.
    CameraView::RotateToWorld(view, world, {2, 3, 4, 0});
    ExpectVec(world, 2, 3, 4, 0);
    view.Set({0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 0}); // looking along +x: right is -z
    // This tells the rotation from its inverse, which would give +z here.
    CameraView::RotateToWorld(view, world, {1, 0, 0, 0});
    ExpectVec(world, 0, 0, -1, 0);
}

} // namespace
