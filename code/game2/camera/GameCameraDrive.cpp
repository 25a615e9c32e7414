// The game camera as the actor manager's player-camera drive writes it.
#include "game2/motion/AnimInstance.h"
#include "game2/camera/GameCamera.h"
#include "game2/camera/GameCameraInstall.h"
#include "game2/camera/PlayerCameraView.h"

namespace {

class GameCameraDriveImpl final : public CameraDriveTarget {
public:
    int32_t PreviousMode() const override { return GameCamera::Instance().previousMode; }
    bool SetMode(int32_t mode, bool force) override { return GameCamera::Instance().SetMode(mode, force); }
    void SetLookAt(const Vec3& point) override { GameCamera::Instance().target = point; }
    // The rail camera's follow and look points take their leash steps toward the reference.
    void FollowRailPoints(const Vec3& reference) override
    {
        GameCamera& camera = GameCamera::Instance();
        camera.SetRailFollowPoint(reference);
        camera.SetRailLookPoint(reference);
    }
    bool SelectRailSegment(const Vec3& point) override { return GameCamera::Instance().SelectRailZone(point); }
    void SetRotationY(float angle) override { GameCamera::Instance().SetMotionPlacementYaw(angle); }
    // The re-initialisation is the player camera's snap, asked only while it runs.
    void RequestSnap() override
    {
        PlayerCameraView* player = GetPlayerCameraView();
        if (player != nullptr && player->IsRunning())
            player->RequestReset(kPlayerCameraSnap, 0.0f, false);
    }
    void DestroyAnimation() override
    {
        GameCamera& camera = GameCamera::Instance();
        AnimInstance::Destroy(camera.motion);
        camera.motion = nullptr;
    }
    // The view written last becomes the one a change blends from.
    void SetBikeView(const CameraBikeView& view) override
    {
        GameCamera& camera = GameCamera::Instance();
        Settle(camera);
        camera.bikeView = view;
        camera.bikeViewOn = 1;
    }
    void SettleBikeView() override { Settle(GameCamera::Instance()); }
    void SetViewAngleCopy(float degrees) override { GameCamera::Instance().viewAngleCopy = degrees; }

private:
    static void Settle(GameCamera& camera)
    {
        camera.bikeDistancePrevious = camera.bikeView.distance;
        camera.bikePitchPrevious = camera.bikeView.pitch;
        camera.bikeAnglesPrevious[0] = camera.bikeView.yawAngle;
        camera.bikeAnglesPrevious[1] = camera.bikeView.quarterMinusYawAngle;
    }
};

GameCameraDriveImpl g_drive;

} // namespace

CameraDriveTarget& GameCameraDrive()
{
    return g_drive;
}
