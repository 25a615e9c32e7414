// The game camera's scene in play: the published stage manager's stage, the actor manager's player and the
// game's sound layer. The warp counter is the cut-scene task's; the mini-demos have no part in the program
// yet, so a mini-demo's warp value goes nowhere.
#include "game2/camera/GameCameraInstall.h"

#include "game2/camera/GameCameraScene.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/ybdemo/Demo.h"

namespace {

// The player's control bytes the camera reads and writes.
constexpr int kInvulnerableByte = 1;
constexpr int kCameraMotionGateByte = 3;

Player* ScenePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

class PlayCameraScene final : public GameCameraScene {
public:
    int32_t StageId() override
    {
        StageManager* manager = StageManager::Instance();
        return manager != nullptr ? manager->StageId() : -1;
    }
    bool StageCollisionExists() override
    {
        StageManager* manager = StageManager::Instance();
        return manager != nullptr && manager->StageCollision() != nullptr;
    }
    void SetCollisionLayers(bool camera, bool character) override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->stage.SetCollisionGroups(camera, character);
    }
    void MoveFarBloom(const Vec3& position) override
    {
        StageManager* manager = StageManager::Instance();
        if (manager != nullptr && manager->farBloomModel != nullptr && manager->farBloomDrawn)
            manager->farBloomModel->SetPosition(position.x, position.y, position.z);
    }

    bool PlayerExists() override
    {
        ActorManager* manager = ActorManager::Instance();
        return manager != nullptr && manager->player != nullptr;
    }
    Model* PlayerActiveModel() override
    {
        Player* player = ScenePlayer();
        return player != nullptr ? player->GetActiveModel() : nullptr;
    }
    bool PlayerInvulnerable() override
    {
        Player* player = ScenePlayer();
        return player != nullptr && player->controlBytes[kInvulnerableByte] != 0;
    }
    Vec3 PlayerNavel() override
    {
        Player* player = ScenePlayer();
        return player != nullptr ? *player->GetNavelPositionRef() : Vec3{0.0f, 0.0f, 0.0f};
    }
    bool CameraMotionGate() override
    {
        Player* player = ScenePlayer();
        return player != nullptr && player->controlBytes[kCameraMotionGateByte] != 0;
    }
    void SetCameraMotionGate(bool on) override
    {
        if (Player* player = ScenePlayer())
            player->controlBytes[kCameraMotionGateByte] = on ? 1 : 0;
    }

    int32_t WarpCounter() override { return Demo::warpCounter; }
    void SetWarpCounter(int32_t frames) override { Demo::warpCounter = frames; }
    void SetMiniDemoWarp(int32_t) override {}

    // The actor manager keeps no cut flag of its own: nothing in play reads one.
    void SetCameraCutFlag(const int32_t*) override {}
    void ClearCameraLookAt() override
    {
        if (ActorManager* manager = ActorManager::Instance()) {
            manager->cameraTarget = nullptr;
            manager->cameraTargetAux = nullptr;
        }
    }

    void SetListenerView(const Vec3& target, const Vec3& eye, const Vec3& up) override
    {
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->SetListenerCamera(eye, target, &up);
    }
};

PlayCameraScene g_scene;

} // namespace

void InstallGameCameraScene()
{
    SetGameCameraScene(&g_scene);
}
