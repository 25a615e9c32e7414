// The installed game camera behind the actor manager: its running step updates the camera through the port,
// and its player-camera drive writes the camera's rail points and the player camera's snap.
#include <gtest/gtest.h>

#include "game2/camera/CameraMotionSet.h"
#include "game2/camera/GameCamera.h"
#include "game2/camera/GameCameraInstall.h"
#include "game2/camera/PlayerCamera.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "support/game2/FakeFollowedModel.h"
#include "support/game2/FakeGameCameraScene.h"
#include "support/game2/FakePlayerCameraView.h"

namespace {

class GameCameraWiring : public ActorManagerFixture {
protected:
    ~GameCameraWiring() override
    {
        ActorPortSet.camera = nullptr;
        ActorPortSet.cameraDrive = nullptr;
        ActorPortSet.playerCamera = nullptr;
        SetCameraShakeLink(nullptr);
        SetPlayerCameraView(nullptr);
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

TEST_F(GameCameraWiring, TheManagersDriveLeashesTheRailPointsAndSnapsThePlayerCamera)
{
    InstallGameCamera();
    ASSERT_EQ(ActorPortSet.cameraDrive, &GameCameraDrive());
    GameCamera& camera = GameCamera::Instance();
    FakeActor* player = BuildPlayer();
    stage.rail = true;
    camera.SetMode(kCameraRail, true);
    struct Step {
        float playerX;
        float followX;
    };
    // The reference point is 10 above the player; the follow point's leash is 10 long.
    for (const Step& s : {Step{0, 0}, Step{12, 2}, Step{11, 2}}) {
        player->position = {s.playerX, -10, 0};
        manager->UpdatePlayerCamera();
        EXPECT_NEAR(camera.railTargetPoint.x, s.followX, 1e-5f) << s.playerX;
        EXPECT_NEAR(camera.railLookPoint.x, s.followX, 1e-5f) << s.playerX;
        EXPECT_EQ(camera.railFollowPoint.x, s.playerX) << "the look-at takes the reference";
        EXPECT_EQ(camera.railFollowPoint.y, 0.0f);
    }

    FakePlayerCameraView view;
    camera.SetMode(kCameraPlayer, true);
    view.request = kPlayerCameraNoReset;
    manager->InitPlayerCamera(0, 1, 0);
    EXPECT_EQ(view.request, kPlayerCameraSnap) << "the initialisation snaps the running player camera";
    view.request = kPlayerCameraNoReset;
    view.running = false;
    manager->InitPlayerCamera(0, 1, 0);
    EXPECT_EQ(view.request, kPlayerCameraNoReset) << "a player camera that does not run is left alone";
}

TEST_F(GameCameraWiring, TheActorsReachThePlayerCameraThroughItsPort)
{
    InstallGameCamera();
    ASSERT_NE(ActorPortSet.playerCamera, nullptr);
    PlayerCamera& player = PlayerCamera::Instance();
    const int32_t savedMode = player.controlMode;
    ModelBase* const savedFollowed = player.followed;
    FakeFollowedModel model;
    player.controlMode = 0;
    player.followed = &model;
    player.resetRequest = kPlayerCameraNoReset;
    GameCamera& camera = GameCamera::Instance();

    // The hand-over leaves a held camera alone; otherwise the camera follows the player from its view.
    camera.mode = kCameraMotion;
    camera.modeLocked = 1;
    ActorPortSet.playerCamera->HandCameraToPlayer();
    EXPECT_EQ(camera.mode, kCameraMotion);
    EXPECT_EQ(player.ResetRequest(), kPlayerCameraNoReset);
    camera.modeLocked = 0;
    ActorPortSet.playerCamera->HandCameraToPlayer();
    EXPECT_EQ(camera.mode, kCameraPlayer);
    EXPECT_EQ(camera.previousMode, kCameraMotion);
    EXPECT_EQ(player.ResetRequest(), kPlayerCameraSnapHeld);
    ActorPortSet.playerCamera->SnapPlayerCamera();
    EXPECT_EQ(player.ResetRequest(), kPlayerCameraSnap);

    // On stage 41 the manager's re-initialisation puts the player camera back under follow control first.
    player.controlMode = 1;
    player.resetRequest = kPlayerCameraNoReset;
    BuildPlayer();
    stage.stageId = 41;
    manager->InitPlayerCamera(0, 1, 1);
    EXPECT_EQ(player.controlMode, 0);
    EXPECT_EQ(player.ResetRequest(), kPlayerCameraSnap) << "the changed mode starts over";
    player.resetRequest = kPlayerCameraNoReset;
    ActorPortSet.playerCamera->RestartTargetBlend();
    EXPECT_EQ(player.ResetRequest(), kPlayerCameraSnapHeld);

    player.resetRequest = kPlayerCameraNoReset;
    player.controlMode = savedMode;
    player.followed = savedFollowed;
}

} // namespace
