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
    CameraFrame::Build(frame, kHalfPi);
    EXPECT_NEAR(std::fabs(frame.up.x), 1.0f, 1e-6f);
    EXPECT_NEAR(frame.up.y, 0.0f, 1e-6f);
    EXPECT_EQ(frame.up.w, 0.0f);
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

} // namespace
