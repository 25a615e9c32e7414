// The installed game camera behind the actor manager: its running step updates the camera through the port.
#include <gtest/gtest.h>

#include "game2/camera/CameraMotionSet.h"
#include "game2/camera/GameCamera.h"
#include "game2/camera/GameCameraInstall.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "support/game2/FakeGameCameraScene.h"

namespace {

class GameCameraWiring : public ActorManagerFixture {
protected:
    ~GameCameraWiring() override
    {
        ActorPortSet.camera = nullptr;
        SetCameraShakeLink(nullptr);
        GameCamera::Instance().Init();
    }
    FakeGameCameraScene scene;
};

TEST_F(GameCameraWiring, TheManagersRunningStepUpdatesTheInstalledCamera)
{
    InstallGameCamera();
    ASSERT_EQ(ActorPortSet.camera, &GameCameraPort());
    EXPECT_EQ(GetCameraShakeLink(), &PlayerCameraShakes());
    GameCamera& camera = GameCamera::Instance();
    EXPECT_EQ(ActorPortSet.camera->Mode(), kCameraPlayer) << "initialised by the install";
    // A fixed view with eye and target together: the step runs without touching the render layer.
    camera.mode = kCameraFixed;
    camera.SetFixedEye({3, 4, 5});
    camera.SetFixedTarget({3, 4, 5});
    BuildPlayer();
    manager->Step();
    EXPECT_EQ(scene.layers, (std::vector<std::string>{"camera/-", "-/character"}));
    ASSERT_EQ(scene.farBloom.size(), 1u);
    EXPECT_EQ(scene.farBloom[0].x, 3);
    EXPECT_EQ(ActorPortSet.camera->Position().z, 5);
}

} // namespace
