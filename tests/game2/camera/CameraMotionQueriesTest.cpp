// What cut-scene and mini-demo code reads of the game camera's camera motion.
#include <memory>

#include "GameCameraFixture.h"
#include "game2/camera/CameraMotionQueries.h"
#include "game2/motion/AnimInstance.h"
#include "support/game2/CameraMotionWriter.h"

namespace {

using CameraMotionQueries = GameCameraTest;

TEST_F(CameraMotionQueries, FrameAndLengthOfTheCameraMotionAndZeroWithoutOne)
{
    EXPECT_EQ(CameraMotion::GetFrame(), 0.0f);
    EXPECT_EQ(CameraMotion::GetFrameAnyMode(), 0.0f);
    EXPECT_EQ(CameraMotion::GetLength(), 0.0f);
    CameraMotion::Stop(); // nothing to stop

    Ga2Writer w;
    w.length = 6000;
    w.roots = {KeyedTrack("CAMERA1", {HeldChannel(256, 0, 6000)}, 6000)};
    LoadedMotion loaded(w);
    ASSERT_TRUE(camera.PlayMotion(loaded.motion, "CAMERA1", true, 250.0f, true));
    ASSERT_NE(camera.motion, nullptr);
    camera.mode = 0;
    EXPECT_EQ(CameraMotion::GetFrame(), 0.0f) << "only in camera-motion mode";
    EXPECT_EQ(CameraMotion::GetFrameAnyMode(), camera.motion->frame);
    EXPECT_EQ(CameraMotion::GetLength(), 6000.0f);
    camera.mode = kCameraMotion;
    EXPECT_EQ(CameraMotion::GetFrame(), camera.motion->frame);
    EXPECT_EQ(camera.motion->frame, 250.0f);
    EXPECT_TRUE(camera.motion->playing);
    CameraMotion::Stop();
    EXPECT_FALSE(camera.motion->playing);
    camera.Init(); // lets go of the instance before its motion goes
}

} // namespace
