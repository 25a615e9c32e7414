/*
 * Answers the display's questions about the stage, flow, player, camera and sound, and passes its
 * requests on to the objects that own them. Nothing is cached: each member looks its object up
 * again, and when an object it checks for is absent a query gives a neutral value and a request
 * does nothing. CurrentHudWorld returns the installed replacement if there is one, else the
 * program's world, so every caller goes through the same switch.
 */
#include "game2/ui/hud/HudWorld.h"

#include "game2/camera/GameCamera.h"
#include "game2/demo/MiniDemo.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptVarStore.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr int32_t kCameraFixed = 3;
constexpr int32_t kKillCountValue = 4;

ActorManager* Manager()
{
    return ActorManager::Instance();
}

// Null without a manager, without a player, or when the manager's player is not a Player; the
// members below rely on this one check.
Player* ThePlayer()
{
    ActorManager* manager = Manager();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// The program's objects as the display reads them; each lookup is made afresh, so nothing that went with
// its stage is read afterwards.
class ProgramHudWorld final : public HudWorld {
public:
    bool StageRunning() override
    {
        // Both are needed: a manager whose set-up has not reached state 2, or one without a stage
        // manager, does not count as running.
        const ActorManager* manager = Manager();
        return manager != nullptr && manager->setUpState == 2 && DaRidiziVude::stageManager != nullptr;
    }
    bool DisplayOff() override
    {
        const ActorManager* manager = Manager();
        return manager != nullptr && manager->StatusDisplayOff();
    }
    // The area kind is the playable character the actor manager put on the stage (0 the hero, 1 and 2 the
    // others, who have no tension meter): the battery gauge's charge sounds read the same field.
    int32_t AreaKind() override
    {
        const ActorManager* manager = Manager();
        // A missing manager and a negative character both become 0, so callers never see a value
        // below the hero's.
        return manager != nullptr && manager->playerCharacter > 0 ? manager->playerCharacter : 0;
    }

    // -1 means there is no main task, for the step here and for the mode in FlowState.
    int32_t GamePhase() override { return MainTask::current != nullptr ? MainTask::current->step : -1; }
    int32_t FlowState() override { return MainTask::current != nullptr ? MainTask::current->mode : -1; }
    bool FieldPlayPhase() override { return IsFieldPlayPhase(); }
    // The bits count only while a main task exists; without one each reads as clear, and
    // ClearEventBit leaves them untouched.
    bool EventBit(int32_t bit) override { return MainTask::current != nullptr && EventBits::Check(bit); }
    void ClearEventBit(int32_t bit) override
    {
        if (MainTask::current != nullptr)
            EventBits::Clear(bit);
    }
    bool StageScriptRunning() override
    {
        const ScriptInstance* instance = ScriptInstance::FindById(MainScriptId);
        // An instance that exists but is in another load state is not yet, or no longer, running.
        return instance != nullptr && instance->LoadState() == kScriptCalled;
    }
    int32_t KillCount() override { return ScriptGlobalVars.Get<int32_t>(kKillCountValue); }
    bool MiniDemoFreezes() override
    {
        const MiniDemo* demo = MiniDemo::Current();
        // A running demo alone is not enough; it must also be one marked to freeze at its end.
        return MiniDemo::IsRunning() && demo != nullptr && demo->freezeAtEnd != 0;
    }

    bool PlayerExists() override { return ThePlayer() != nullptr; }
    // A missing player reads as 0 life, the same as a dead one, so ask PlayerExists to tell them
    // apart.
    float PlayerLife() override { return ThePlayer() != nullptr ? ThePlayer()->life : 0.0f; }
    Vec3 PlayerPosition() override { return ThePlayer() != nullptr ? ThePlayer()->position : Vec3{}; }
    bool PlayerInChargeMotion() override { return ThePlayer() != nullptr && ThePlayer()->IsChargeMotion(-1); }
    bool GaugeLocked() override { return ThePlayer() != nullptr && ThePlayer()->gaugeLock != 0; }
    void SetGaugeLocked(bool locked) override
    {
        if (Player* player = ThePlayer())
            player->gaugeLock = locked ? 1 : 0;
    }
    // The player fights a boss while a boss actor stands in one of the actor manager's slots, unhurt or
    // hurt (life states 0 and 1); a dying or dead boss ends the battle.
    bool InBossBattle() override
    {
        const ActorManager* manager = Manager();
        if (manager == nullptr)
            return false;
        // The search goes on past empty slots and past a boss in another life state. With one boss
        // in state 2 and a second in state 1 the battle still counts as on.
        for (const ManagedActor* actor : manager->actorSlots)
            if (actor != nullptr && Actor::IsBossKind(actor->Kind()) && actor->LifeState() >= 0 &&
                actor->LifeState() <= 1)
                return true;
        return false;
    }
    // The permission is a static of Player and outlives any one player, so the player check keeps
    // a leftover value from showing the battery.
    bool BatteryDisplayAllowed() override { return ThePlayer() != nullptr && Player::chargePromptAllowed != 0; }
    float BatteryLevel() override { return ThePlayer() != nullptr ? float(ThePlayer()->GetBatteryCharge(-1)) : 0.0f; }
    // Charge and battery level are one number here, the equipped blade's charge.
    float ChargeLevel() override { return BatteryLevel(); }
    float BikeValue() override
    {
        const Player* player = ThePlayer();
        return player != nullptr ? player->GetBikeBoostGauge() : 0.0f;
    }
    bool WorldHeldForMissions() override
    {
        const Player* player = ThePlayer();
        // A player whose missions run through holds is never reported as held, even while the
        // world is frozen.
        return player != nullptr && player->missionRunsThroughHolds == 0 && player->IsWorldFrozen();
    }
    void SetBattleMode(bool on) override
    {
        if (Player* player = ThePlayer())
            player->SetInterfaceHold(on ? 1 : 0);
    }
    void ResetMissionState() override
    {
        if (Player* player = ThePlayer())
            player->SetInterfaceHold(0);
    }
    void StopBladeHum() override
    {
        if (Player* player = ThePlayer())
            player->StopBladeHum(0);
    }
    bool HasBike() override { return ThePlayer() != nullptr && ThePlayer()->bike != nullptr; }
    void ReleaseBikeDropObject() override
    {
        if (Player* player = ThePlayer(); player != nullptr && player->bike != nullptr)
            player->bike->ReleaseDropObject();
    }
    void InitPlayerCamera() override
    {
        if (ActorManager* manager = Manager())
            manager->InitPlayerCamera(0, 0, 1);
    }

    int32_t CameraMode() override { return GameCamera::Instance().mode; }
    void EnterFixedCamera() override
    {
        GameCamera& camera = GameCamera::Instance();
        // A locked camera keeps its mode, and one that is already fixed is not set to that mode a
        // second time.
        if (camera.modeLocked == 0 && camera.mode != kCameraFixed)
            camera.SetMode(kCameraFixed, false);
    }
    void SetFixedCamera(const Vec3& position, const Vec3& target) override
    {
        GameCamera& camera = GameCamera::Instance();
        // Passes on only the eye and the target; asking for the fixed mode is left to
        // EnterFixedCamera.
        camera.SetFixedEye(position);
        camera.SetFixedTarget(target);
    }
    // EnterFixedCamera does not remember the mode it replaces, so the caller reads CameraMode
    // beforehand and hands that value back here.
    void RestoreCameraMode(int32_t mode) override { GameCamera::Instance().SetMode(mode, false); }

    void LeaveScreenCovered() override
    {
        if (BlackPlane* plane = GameBlackPlane())
            plane->Start(1, 0);
    }
    void StartScreenCover(int32_t duration, int32_t alpha) override
    {
        ScreenFadeOutArgs args;
        args.kind = 1;
        args.duration = duration;
        args.planeValue = alpha;
        StartScreenFadeOut(args);
    }
    void SetMenuVolumes(int32_t volume) override
    {
        if (GameSoundControl* sound = GamePortSet.sound) {
            // Music and effects get the same volume, so the two are lowered and restored together.
            sound->SetOptionVolume(SoundOption::MusicDuck, volume);
            sound->SetOptionVolume(SoundOption::EffectsDuck, volume);
        }
    }
    void PlaySound(int32_t sound, int32_t category) override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play(sound, category);
    }
};

ProgramHudWorld g_programWorld;
HudWorld* g_hudWorldOverride = nullptr;

} // namespace

HudWorld& CurrentHudWorld()
{
    // Always a valid reference, so callers need no null check.
    return g_hudWorldOverride != nullptr ? *g_hudWorldOverride : g_programWorld;
}

void SetHudWorld(HudWorld* world)
{
    // Only the pointer is stored: the caller keeps the world alive while it is installed, and
    // passing null brings the program's own back.
    g_hudWorldOverride = world;
}
