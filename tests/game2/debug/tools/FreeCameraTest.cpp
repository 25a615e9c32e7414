/*
 * Drives the free camera one frame at a time with chosen buttons held and compares eye, target and
 * up vector with worked numbers, then checks the view and the marker lines it hands to the render
 * layer. The pad state is global, so the pad tests clear it before and after. Most cases build a
 * fresh camera and place it with Set, so no case starts from another's result.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>

#include "game2/debug/tools/FreeCamera.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

class FreeCameraPad : public ::testing::Test {
protected:
    void SetUp() override { GcPad::ClearButtons(); }
    void TearDown() override { GcPad::ClearButtons(); }

    // One frame with exactly these pad records held.
    static bool Frame(FreeCamera& camera, std::initializer_list<int32_t> held)
    {
        // Clearing first lets go of the last frame's buttons. Only hold is set afterwards, never
        // trigger, so the camera has to move on held buttons alone.
        GcPad::ClearButtons();
        for (int32_t button : held)
            GcPad::State().buttons[button].hold = 1;
        return camera.Update();
    }
};

float Distance(const Vec3& a, const Vec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The unit vector from eye to target. The two points must differ, or this divides by zero.
Vec3 Direction(const FreeCamera& c)
{
    const float d = Distance(c.eye, c.target);
    return {(c.target.x - c.eye.x) / d, (c.target.y - c.eye.y) / d, (c.target.z - c.eye.z) / d};
}


TEST_F(FreeCameraPad, StartsAtItsDefaultsAndMovesOnlyWhileActiveAndNotPaused)
{
    FreeCamera camera;
    EXPECT_EQ(camera.eye.y, 10.0f);
    EXPECT_EQ(camera.eye.z, 10.0f);
    EXPECT_EQ(camera.up.y, 1.0f);
    EXPECT_EQ(camera.speed, 2.0f);
    EXPECT_EQ(camera.flags, 5);

    // The return value follows the active flag, not the movement: with 0x10 added Update still
    // returns true though the eye stays put, and with no flags it returns false.
    camera.flags = FreeCamera::kActive | 0x10;
    EXPECT_TRUE(Frame(camera, {kGcPadLeftStickUp}));
    EXPECT_EQ(camera.eye.z, 10.0f);
    camera.flags = 0;
    EXPECT_FALSE(Frame(camera, {kGcPadLeftStickUp}));
    EXPECT_EQ(camera.eye.z, 10.0f);
    camera.flags = FreeCamera::kActive;
    EXPECT_TRUE(Frame(camera, {kGcPadLeftStickUp}));
    // One frame at the default speed of 2 towards negative z: 10 - 2 = 8.
    EXPECT_EQ(camera.eye.z, 8.0f);
}

TEST_F(FreeCameraPad, FlyingMovesEyeAndTargetTogetherAndForwardIgnoresTheHeightDifference)
{
    struct Case {
        std::initializer_list<int32_t> held;
        Vec3 move;
    };
    // Each move is one frame at the default speed of 2. The remote left trigger alone goes down,
    // and with the right shoulder it goes up; opposite stick directions cancel out.
    const Case cases[] = {
        {{kGcPadLeftStickUp}, {0, 0, -2}},
        {{kGcPadLeftStickDown}, {0, 0, 2}},
        {{kGcPadLeftStickRight}, {2, 0, 0}},
        {{kGcPadLeftStickLeft}, {-2, 0, 0}},
        {{kGcPadRemoteLeftTrigger}, {0, -2, 0}},
        {{kGcPadRemoteLeftTrigger, kGcPadRemoteRightShoulder}, {0, 2, 0}},
        {{kGcPadLeftStickUp, kGcPadLeftStickDown}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        FreeCamera camera;
        // The eye sits 5 above the target, so a step along the true line of sight would also lower
        // it by 2 * 5 / 11.18, about 0.89. The table expects no change in y and the full 2 in z.
        camera.Set({0, 5, 10}, {0, 0, 0}, {0, 1, 0});
        const Vec3 before = Direction(camera);
        Frame(camera, c.held);
        EXPECT_NEAR(camera.eye.x, c.move.x, 1e-5f);
        EXPECT_NEAR(camera.eye.y, 5 + c.move.y, 1e-5f);
        EXPECT_NEAR(camera.eye.z, 10 + c.move.z, 1e-5f);
        EXPECT_NEAR(camera.target.x, c.move.x, 1e-5f);
        EXPECT_NEAR(camera.target.y, c.move.y, 1e-5f);
        EXPECT_NEAR(camera.target.z, c.move.z, 1e-5f);
        // Eye and target shift by the same amount, so the direction between them must not change.
        const Vec3 after = Direction(camera);
        EXPECT_NEAR(after.x, before.x, 1e-5f);
        EXPECT_NEAR(after.y, before.y, 1e-5f);
        EXPECT_NEAR(after.z, before.z, 1e-5f);
    }
}

TEST_F(FreeCameraPad, DollyingNeverBringsTheEyeCloserThanTwoToTheTarget)
{
    struct Case {
        float startZ;
        int32_t button;
        float endZ;
    };
    // The limit itself is allowed: 4 - 2 = 2 is kept. Moving away uses the same step, 3 + 2 = 5.
    const Case cases[] = {
        {5.0f, kGcPadRemoteX, 3.0f},
        {3.9f, kGcPadRemoteX, 3.9f}, // 1.9 would be too close: the whole step is undone
        {4.0f, kGcPadRemoteX, 2.0f},
        {3.0f, kGcPadRemoteY, 5.0f},
    };
    for (const Case& c : cases) {
        FreeCamera camera;
        camera.Set({0, 0, c.startZ}, {0, 0, 0}, {0, 1, 0});
        Frame(camera, {c.button});
        EXPECT_FLOAT_EQ(camera.eye.z, c.endZ) << c.startZ;
        EXPECT_EQ(camera.target.z, 0.0f);
    }
}

TEST_F(FreeCameraPad, TurningKeepsTheDistanceAndTurnsTheUpVectorWithTheView)
{
    for (int32_t button : {kGcPadLeft, kGcPadRight, kGcPadDown, kGcPadUp}) {
        FreeCamera camera;
        // An oblique view, so that turning is not tested just along an axis. The distance is the
        // square root of 1 + 9 + 100, about 10.49.
        camera.Set({0, 3, 10}, {1, 0, 0}, {0, 1, 0});
        const float distance = Distance(camera.eye, camera.target);
        const Vec3 d0 = Direction(camera);
        // The up vector starts as (0, 1, 0), so its dot product with the view is simply the view's
        // y, here -3 / 10.49 or about -0.29.
        const float upAlongView = d0.y;
        // Thirty small turns in a row let any drift in the distance or in the up vector add up far
        // enough to be seen.
        for (int i = 0; i < 30; ++i)
            Frame(camera, {button});
        EXPECT_NEAR(Distance(camera.eye, camera.target), distance, 1e-3f) << button;
        EXPECT_EQ(camera.target.x, 1.0f);
        // Without this, a button that did nothing would pass all the other checks.
        EXPECT_GT(Distance(Direction(camera), d0), 0.1f) << button;
        // Up and view turn together: the angle between them stays.
        const Vec3 d = Direction(camera);
        EXPECT_NEAR(d.x * camera.up.x + d.y * camera.up.y + d.z * camera.up.z, upAlongView, 1e-3f) << button;
        EXPECT_NEAR(Distance(camera.up, {0, 0, 0}), 1.0f, 1e-5f);
    }
    // Orbiting about Y by 2 degrees a frame: 45 frames turn the eye a quarter round the target.
    FreeCamera camera;
    camera.Set({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    for (int i = 0; i < 45; ++i)
        Frame(camera, {kGcPadRight});
    // 45 frames of 2 degrees make 90, which takes the eye from z = 10 to x = 10 or -10. The
    // absolute value leaves the side open.
    EXPECT_NEAR(std::fabs(camera.eye.x), 10.0f, 1e-3f);
    EXPECT_NEAR(camera.eye.z, 0.0f, 1e-3f);
}

TEST_F(FreeCameraPad, AnEyeStraightAboveTheTargetTurnsAboutTheWorldXAxis)
{
    FreeCamera camera;
    // The view runs straight down, parallel to the up vector, so their cross product is zero and
    // gives no sideways axis to turn about. Normalising it would yield values that are not finite,
    // which the first check would catch.
    camera.Set({0, 10, 0}, {0, 0, 0}, {0, 1, 0});
    Frame(camera, {kGcPadUp});
    EXPECT_TRUE(std::isfinite(camera.eye.x) && std::isfinite(camera.eye.y) && std::isfinite(camera.eye.z));
    EXPECT_NEAR(Distance(camera.eye, camera.target), 10.0f, 1e-2f);
    // A turn about the X axis carries the eye out along z, so movement there shows that a usable
    // axis was taken.
    EXPECT_GT(std::fabs(camera.eye.z), 0.1f);
}

class FreeCameraView : public GcDrawFixture {};

TEST_F(FreeCameraView, ApplySetsTheViewUnlessInactiveOrHeldBack)
{
    FreeCamera camera;
    camera.Set({1, 2, 3}, {4, 5, 6}, {0, 1, 0});
    EXPECT_TRUE(camera.Apply());
    EXPECT_EQ(GcRender.cameraEye.z, 3.0f);
    EXPECT_EQ(GcRender.cameraTarget.x, 4.0f);
    // The eye changes after the first Apply, so the 3 still found in the render state at the end
    // proves that neither refused call passed the new 9 on.
    camera.eye = {7, 8, 9};
    camera.flags = FreeCamera::kActive | FreeCamera::kNoApply;
    EXPECT_FALSE(camera.Apply());
    camera.flags = 0;
    EXPECT_FALSE(camera.Apply());
    EXPECT_EQ(GcRender.cameraEye.z, 3.0f);
}

TEST_F(FreeCameraView, TheTargetMarkerIsThreeColouredLinesOfLengthTwo)
{
    FreeCamera camera;
    camera.Set({0, 0, 10}, {1, 2, 3}, {0, 1, 0});
    camera.flags = FreeCamera::kActive;
    // The marker's lines are counted from here, so anything already recorded does not matter.
    const size_t before = Begun().size();
    EXPECT_FALSE(camera.DrawTarget());
    EXPECT_EQ(Begun().size(), before);
    camera.flags = FreeCamera::kActive | FreeCamera::kDrawTarget;
    EXPECT_TRUE(camera.DrawTarget());
    ASSERT_EQ(Begun().size(), before + 3);
    // Colours and ends share one order: the line along y, then z, then x. Each end is the target
    // (1, 2, 3) with 2 added on one axis: 2 + 2 = 4, 3 + 2 = 5, 1 + 2 = 3.
    const uint32_t colours[3] = {0x00FF00FF, 0x0000FFFF, 0xFF0000FF};
    const Vec3 ends[3] = {{1, 4, 3}, {1, 2, 5}, {3, 2, 3}};
    for (int i = 0; i < 3; ++i) {
        const GcBegun& line = Begun()[before + size_t(i)];
        ASSERT_EQ(line.count, 2);
        const GcVertex from = VertexOf(line, 0, false), to = VertexOf(line, 1, false);
        EXPECT_EQ(from.x, 1.0f);
        EXPECT_EQ(from.colour, colours[i]);
        EXPECT_EQ(to.x, ends[i].x);
        EXPECT_EQ(to.y, ends[i].y);
        EXPECT_EQ(to.z, ends[i].z);
    }
}

} // namespace
