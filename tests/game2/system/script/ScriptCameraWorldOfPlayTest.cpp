// The camera commands' other world in play: the running mini-demo's camera bytes and end fade.
#include <gtest/gtest.h>

#include "game2/demo/MiniDemo.h"
#include "game2/system/script/ScriptCameraWorldOfPlay.h"
#include "support/game2/FakeMiniDemoScene.h"

namespace {

// Checks that the play version of the camera world acts on whichever mini-demo is current,
// changing its camera bytes and its end settings directly, and does nothing when there is none.
class ScriptCameraWorldOfPlayTest : public ::testing::Test {
protected:
    PlayScriptCameraWorld camera;
};


TEST_F(ScriptCameraWorldOfPlayTest, TheRunningMiniDemoTakesTheCameraBytesAndAnEndFadeThatKeepsTheCamera)
{
    camera.SetMiniDemoCameraStay();
    camera.SetMiniDemoCameraValid(false);
    camera.SetMiniDemoEndPauseFade(3);
    EXPECT_EQ(MiniDemo::Current(), nullptr) << "nothing runs: nothing to set";

    // The demo needs a scene to begin in, and this one stays in scope until the demo is discarded.
    FakeMiniDemoScene scene;
    MiniDemo* demo = MiniDemo::Begin(MiniDemoArgs{});
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->cameraStays, 0);
    EXPECT_EQ(demo->cameraEnabled, 1);
    camera.SetMiniDemoCameraStay();
    camera.SetMiniDemoCameraValid(false);
    EXPECT_EQ(demo->cameraStays, 1);
    EXPECT_EQ(demo->cameraEnabled, 0);
    camera.SetMiniDemoCameraValid(true);
    EXPECT_EQ(demo->cameraEnabled, 1);

    camera.SetMiniDemoEndPauseFade(3);
    EXPECT_EQ(demo->endWhenFinished, 1);
    EXPECT_EQ(demo->freezeAtEnd, 1);
    EXPECT_EQ(demo->endKind, 3);
    EXPECT_EQ(demo->keepCameraOnEnd, 1) << "the no-camera end fade leaves the camera where it is";
    // The current demo is shared state: left running, it would break the check for no demo in a
    // later run.
    MiniDemo::Discard();
}

} // namespace
