#include <gtest/gtest.h>

#include <cmath>

#include "game2/model/GameUtility.h"
#include "game2/model/ViewRoutines.h"
#include "support/game2/MatrixExpect.h"

namespace {

TEST(ViewRoutines, ViewDepthMeasuresAlongTheViewRecord)
{
    CameraLookAt& view = GetViewPlane();
    const CameraLookAt saved = view;
    view.eye = {1.0f, 2.0f, 3.0f, 1.0f};
    view.direction = {0.0f, 0.0f, -1.0f, 0.0f};
    EXPECT_EQ(ViewDepth({5.0f, 9.0f, -7.0f}), 10.0f);
    EXPECT_EQ(ViewDepth({0.0f, 0.0f, 4.0f}), -1.0f) << "behind the eye";
    view = saved;
}

TEST(ViewRoutines, FrameBuildKeepsTheUpAxisUprightThenRolls)
{
    CameraLookAt frame = {};
    frame.direction = {0.6f, 0.0f, 0.8f, 0.0f};
    frame.up = {5.0f, 5.0f, 5.0f, 5.0f};
    CameraFrame::Build(frame, 0.0f);
    EXPECT_EQ(frame.roll, 0.0f);
    EXPECT_TRUE(Vec4Near(frame.up, kVec4UnitY, 1e-6f));

    // A tilted view: up stays in the vertical plane of the direction, perpendicular to it.
    frame.direction = {0.0f, -0.6f, 0.8f, 0.0f};
    CameraFrame::Build(frame, 0.0f);
    EXPECT_TRUE(Vec4Near(frame.up, {0.0f, 0.8f, 0.6f, 0.0f}, 1e-6f));

    // A half turn about the direction turns it upside down; a quarter turn lays it sideways.
    frame.direction = kVec4UnitZ;
    CameraFrame::Build(frame, kPi);
    EXPECT_EQ(frame.roll, kPi);
    EXPECT_TRUE(Vec4Near(frame.up, {0.0f, -1.0f, 0.0f, 0.0f}, 1e-6f));
    // Right-handed about the direction: a quarter turn about +z takes up from +y to -x.
    CameraFrame::Build(frame, kHalfPi);
    EXPECT_TRUE(Vec4Near(frame.up, {-1.0f, 0.0f, 0.0f, 0.0f}, 1e-6f));
    EXPECT_EQ(frame.up.w, 0.0f);

    // Straight down (or up) there is no vertical plane through the direction: up is +z, then rolled.
    frame.direction = {0.0f, -1.0f, 0.0f, 0.0f};
    CameraFrame::Build(frame, 0.0f);
    EXPECT_TRUE(Vec4Near(frame.up, kVec4UnitZ, 0.0f));
    CameraFrame::Build(frame, kPi);
    EXPECT_TRUE(Vec4Near(frame.up, {0.0f, 0.0f, -1.0f, 0.0f}, 1e-6f));
}

TEST(ViewRoutines, FrameBuildWithARollMeasuresTheTargetsDistanceAnew)
{
    // A record whose distance went stale when its target moved: the roll measures it along the direction.
    CameraLookAt frame = {};
    frame.eye = {1.0f, 2.0f, 3.0f, 1.0f};
    frame.direction = kVec4UnitZ;
    frame.target = {4.0f, 5.0f, 10.0f, 1.0f};
    frame.distance = 99.0f;
    CameraFrame::Build(frame, 0.0f);
    EXPECT_EQ(frame.distance, 99.0f) << "no roll, nothing measured";
    CameraFrame::Build(frame, kPi);
    EXPECT_EQ(frame.distance, 7.0f);
}

TEST(ViewRoutines, RaySetPutsTheTargetBackOnTheLine)
{
    CameraLookAt source = {};
    source.eye = {0.0f, 0.0f, 0.0f, 1.0f};
    source.direction = kVec4UnitZ;
    source.target = {3.0f, 4.0f, 10.0f, 1.0f};
    CameraLookAt ray = {};
    CameraRay::Set(ray, source);
    EXPECT_TRUE(Vec4Near(ray.eye, source.eye, 0.0f));
    EXPECT_TRUE(Vec4Near(ray.direction, kVec4UnitZ, 0.0f));
    EXPECT_EQ(ray.distance, 10.0f);
    EXPECT_TRUE(Vec4Near(ray.target, {0.0f, 0.0f, 10.0f, 1.0f}, 0.0f));

    // A target behind the eye (or at it) still leaves the target half a unit ahead; the record may be
    // its own source.
    source.eye = {0.0f, 0.0f, 20.0f, 1.0f};
    CameraRay::Set(source, source);
    EXPECT_EQ(source.distance, 0.5f);
    EXPECT_TRUE(Vec4Near(source.target, {0.0f, 0.0f, 20.5f, 1.0f}, 0.0f));
}

TEST(ViewRoutines, RayAimIsTheTurnFromTheRaysPointToTheSpheresNearEdge)
{
    CameraLookAt ray = {};
    ray.direction = kVec4UnitZ;
    ray.target = {0.0f, 0.0f, 10.0f, 1.0f};
    struct Case {
        const char* what;
        Vec4 centre;
        float radius;
        float angle;
    };
    const float kQuarter = 1.5707964f;
    const Case cases[] = {
        {"straight ahead", {0.0f, 0.0f, 20.0f, 1.0f}, 1.0f, 0.0f},
        {"a point at right angles", {10.0f, 0.0f, 10.0f, 1.0f}, 0.0f, kQuarter},
        // Seen from the ray's point, not from the eye: 10 to the side and 10 ahead of the target.
        {"half a right angle, less the angular radius", {10.0f, 0.0f, 20.0f, 1.0f}, 7.0710678f, 0.7853982f - 0.5235988f},
        {"wide enough to lie across the direction", {10.0f, 0.0f, 20.0f, 1.0f}, 12.0f, 0.0f},
        {"behind the point", {0.0f, -3.0f, 6.0f, 1.0f}, 2.5f, 3.1415927f - 0.6435011f - 0.5235988f},
        {"the point inside the sphere", {0.0f, 0.0f, 11.0f, 1.0f}, 2.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraRay::Aim(ray, c.centre, c.radius), c.angle, 1e-5f) << c.what;
}

} // namespace
