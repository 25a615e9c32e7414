/*
 * Links the counter's scenes to the player, camera, stage, music and system messages through one
 * replaceable interface. GetCounterWorld hands out the installed world, or a default that does
 * nothing. The play version looks up its targets on each call and keeps no state of its own. When
 * a target that may be absent is not there, actions are skipped and queries give a fixed answer,
 * which for the fade means done.
 */
#include "game2/menu/CounterWorld.h"

#include "engine/core/ServiceCensus.h"
#include "game2/camera/GameCamera.h"
#include "game2/player/Player.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/util/ServiceSlot.h"
#include "game2/ui/messages/SysMessage.h"

namespace {

constexpr uint32_t kCounterTalkSceneFlag = 1u << 6;
constexpr int32_t kCounterAllElementsExcept = 12;

// The screen fade counts as done and no message counts as live, so a sequence that waits for
// either goes on instead of hanging. Handles are 0, and nothing is ever removed or read.
class NoCounterWorld final : public CounterWorld {
public:
    void CloseHud() override {}
    void SetBattleMode(bool) override {}
    void RefreshWeaponRack() override {}
    bool RemoveFromLocker(uint32_t) override { return false; }
    void ResetCameraMode() override {}
    void ClearTalkSceneFlag() override {}
    void PlayPlayerMotion(Motion*, bool) override {}
    void PlayPlayerOwnMotion(int32_t, float) override {}
    void PlayCameraCut(Motion*, bool) override {}
    void StopCameraCut() override {}
    void PlayStageModelMotion(Motion*, bool, float) override {}
    bool StartSystemMessage(const char*, const char*) override { return false; }
    bool SystemMessageLive() override { return false; }
    uint32_t StageMusicHandle() override { return 0; }
    uint32_t RestartStageMusic() override { return 0; }
    bool ScreenFadeDone() override { return true; }
    bool MagazineRead(int32_t) override { return false; }
    void MarkMagazineRead(int32_t) override {}
};

// The manager's player passes through dynamic_cast, so an empty slot or an object of another class
// also ends as null. Callers have just one case to test.
Player* CounterPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Magazines are numbered from 1 while the read flags are an array from 0. Callers test the number
// here before they subtract 1, which keeps 0 and kMagazineCount + 1 from reaching outside the
// array.
bool CounterMagazineIndex(int32_t magazine)
{
    return magazine >= 1 && magazine <= Player::kMagazineCount;
}

// Every lookup is made afresh, so nothing of a stage or player that went away is kept here.
class PlayCounterWorld final : public CounterWorld {
public:
    // The HUD is tested apart from the manager, since the manager can exist while its hud pointer
    // is null.
    void CloseHud() override
    {
        ActorManager* manager = ActorManager::Instance();
        if (manager != nullptr && manager->hud != nullptr)
            manager->hud->SetAllElementsShown(0, kCounterAllElementsExcept);
    }
    void SetBattleMode(bool on) override
    {
        if (Player* player = CounterPlayer())
            player->SetInterfaceHold(on ? 1 : 0);
    }
    void RefreshWeaponRack() override
    {
        if (Player* player = CounterPlayer())
            player->UpdateWeaponRackNodes();
    }
    // True only when the player's own removal reports success. Without a player the answer is
    // false, the same as for a failed removal.
    bool RemoveFromLocker(uint32_t code) override
    {
        Player* player = CounterPlayer();
        return player != nullptr && player->RemoveLockerItem(int32_t(code));
    }
    // A locked camera keeps its mode, so this call does nothing while modeLocked is set.
    void ResetCameraMode() override
    {
        GameCamera& camera = GameCamera::Instance();
        if (camera.modeLocked == 0)
            camera.SetMode(kCameraRail, false);
    }
    // Clears bit 6 alone; the manager's other flags stay as they are.
    void ClearTalkSceneFlag() override
    {
        if (ActorManager* manager = ActorManager::Instance())
            manager->flags &= ~kCounterTalkSceneFlag;
    }
    // Takes a motion the caller supplies and does nothing when that is null, whereas
    // PlayPlayerOwnMotion names one of the player's motions by number and always loops it.
    void PlayPlayerMotion(Motion* motion, bool loop) override
    {
        if (Player* player = CounterPlayer(); player != nullptr && motion != nullptr)
            player->PlayEventMotion(motion, loop, 0, false, 1.0f);
    }
    void PlayPlayerOwnMotion(int32_t motion, float blend) override
    {
        if (Player* player = CounterPlayer())
            player->PlayMotion(motion, true, 0, false, blend);
    }
    // The cut is given the player's position and turn about y as they are at this moment, so
    // without a player no cut starts.
    void PlayCameraCut(Motion* motion, bool loop) override
    {
        const Player* player = CounterPlayer();
        if (motion != nullptr && player != nullptr)
            GameCamera::Instance().PlayRandomCameraCut(motion, 1, loop, player->position, player->rotation.y, false);
    }
    void StopCameraCut() override { GameCamera::Instance().StopCameraCut(); }
    void PlayStageModelMotion(Motion* motion, bool loop, float) override
    {
        if (StageManager* stage = StageManager::Instance())
            stage->PlayStageModelMotion(motion, loop);
    }
    // The result tells the caller whether a message came up at all, so it need not wait for one
    // that never started.
    bool StartSystemMessage(const char* label, const char* item) override
    {
        return SysMessage::StartFromStage(label, item) != nullptr;
    }
    bool SystemMessageLive() override { return SysMessage::Instance() != nullptr; }
    uint32_t StageMusicHandle() override { return StageMusic().handle; }
    // Plays the number the stage music already holds and returns what the new start gives. A
    // handle taken earlier from StageMusicHandle should be replaced by this one.
    uint32_t RestartStageMusic() override { return PlayStageBgm(StageMusic().number); }
    // Having no black plane counts as a finished fade, as there is nothing to wait for.
    bool ScreenFadeDone() override
    {
        const BlackPlane* plane = GameBlackPlane();
        return plane == nullptr || plane->IsDone() != 0;
    }
    // The order of the tests matters: player and number are checked before the array is read.
    // Magazine 1 reads element 0, and a number out of range counts as unread.
    bool MagazineRead(int32_t magazine) override
    {
        const Player* player = CounterPlayer();
        return player != nullptr && CounterMagazineIndex(magazine) && player->persistent.magazineRead[magazine - 1] != 0;
    }
    void MarkMagazineRead(int32_t magazine) override
    {
        if (Player* player = CounterPlayer(); player != nullptr && CounterMagazineIndex(magazine))
            player->persistent.magazineRead[magazine - 1] = 1;
    }
};

// Needs no run-time initialiser, so it can be used during start-up. The census entry holds a
// function rather than a value, so it reports the state at the time it is asked.
constinit ServiceSlot<CounterWorld, NoCounterWorld> g_counterWorld;
const CensusEntry g_censusCounterWorld{"CounterWorld", [] { return g_counterWorld.Installed(); }};

} // namespace

CounterWorld& GetCounterWorld()
{
    return g_counterWorld.Get();
}

// The slot is handed a pointer, so the world passed in has to outlive its time there.
void SetCounterWorld(CounterWorld* world)
{
    g_counterWorld.Set(world);
}

// The single instance is made on the first call and lasts until the program ends, which lets it
// stay installed across stages. Calling this installs nothing; that is SetCounterWorld's part.
CounterWorld& CounterWorldOfPlay()
{
    static PlayCounterWorld world;
    return world;
}
