/*
 * Forwards the actors' camera calls to the two camera singletons through stateless port objects
 * and publishes those ports at start-up. The ports look the singleton up on each call, so they
 * hold no pointer that could go stale. The hand-over is the one call with logic of its own: it
 * switches the game camera's mode, then asks the player camera to carry on.
 */
#include "game2/camera/GameCameraInstall.h"

#include "game2/camera/CameraMotionSet.h"
#include "game2/camera/GameCamera.h"
#include "game2/camera/PlayerCamera.h"
#include "game2/system/actors/ActorServices.h"

namespace {

// The actor manager's and the actors' view of the game camera.
class GameCameraPortImpl final : public GameCameraLink {
public:
    int32_t Mode() const override { return GameCamera::Instance().mode; }
    Vec3 Position() const override { return GameCamera::Instance().eye; }
    void Update() override { GameCamera::Instance().Update(); }
    bool IsCameraCutPlaying() const override { return GameCamera::Instance().IsCameraCutPlaying(); }
    void SetCameraMotionSpeed(float speed) override { GameCamera::Instance().motionRate = speed; }
    void StopCameraCut() override { GameCamera::Instance().StopCameraCut(); }
    void PlayCameraCut(Motion* motion, const char* take, const Vec3& anchor, float yaw, bool loop,
                       int32_t value) override
    {
        GameCamera::Instance().PlayCameraCut(motion, take, anchor, yaw, loop, value);
    }
    void AddCollisionSphere() override { GameCamera::Instance().AddCollisionSphere(); }
    void RemoveCollisionSphere() override { GameCamera::Instance().RemoveCollisionSphere(); }
};

// The actor manager's and the actors' view of the player camera and its hand-over from the game camera.
class PlayerCameraDrivePort final : public PlayerCameraDriveLink {
public:
    void HandCameraToPlayer() override
    {
        GameCamera& camera = GameCamera::Instance();
        // Going on with player mode already set would store kCameraPlayer in previousMode and lose
        // the mode the camera came from.
        if (camera.modeLocked != 0 || camera.refusePlayerMode != 0 || camera.mode == kCameraPlayer)
            return;
        camera.previousMode = camera.mode;
        camera.mode = kCameraPlayer;
        // The player camera may drop this request, when it is not running or a snap is pending;
        // the mode change above stands either way.
        PlayerCamera::Instance().RequestHandOver();
    }
    void SnapPlayerCamera() override { PlayerCamera::Instance().RequestSnap(); }
    void SetMode(int32_t mode) override { PlayerCamera::Instance().SetMode(mode); }
    void RestartTargetBlend() override { PlayerCamera::Instance().RestartTargetBlend(); }
};

GameCameraPortImpl g_port;
PlayerCameraDrivePort g_playerDrive;

} // namespace

GameCameraLink& GameCameraPort()
{
    return g_port;
}

void InstallGameCamera()
{
    // Init runs before the ports are published, so a caller reaching the game camera through them
    // finds its initial values.
    GameCamera::Instance().Init();
    ActorPortSet.camera = &g_port;
    ActorPortSet.cameraDrive = &GameCameraDrive();
    ActorPortSet.playerCamera = &g_playerDrive;
    SetCameraShakeLink(&PlayerCameraShakes());
    InstallPlayerCamera();
}
