/*
 * Gives the loading screens their view of the game by forwarding each query or request to the live
 * object behind it. CurrentLoadingWorld picks the installed override or else the static instance,
 * which stores nothing and tests for a missing object on each call. The screens therefore need no
 * null tests of their own.
 */
#include "game2/ui/screens/LoadingWorld.h"

#include <cstdint>

#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/ui/InterfaceServices.h"

namespace {

constexpr int32_t kFirstSpecialBonus = 1;
constexpr int32_t kSecondSpecialBonus = 3;

Player* LoadingPlayer()
{
    // An actor that is not a Player casts to null and is treated like no player at all.
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// The program's objects as the loading screens read them; each lookup is made afresh.
class ProgramLoadingWorld final : public LoadingWorld {
public:
    bool MainTaskExists() override { return MainTask::current != nullptr; }
    bool TransitionsEnabled() override
    {
        return MainTask::current != nullptr && MainTask::current->transitionsEnabled == 1;
    }
    bool SpecialStickers() override { return MainTask::current != nullptr && MainTask::current->loadingWallType != 0; }
    int32_t MainMissionIndex() override { return GetMainMissionIndex(); }
    void ResetPlayTime() override
    {
        // The running counter is cleared even without a progress record. Where a record exists,
        // its 64-bit copy is cleared too, so that the two agree.
        GameSystem.playTime[0] = 0;
        if (MainTask::current != nullptr && MainTask::current->progress != nullptr)
            MainTask::current->progress->Put<int64_t>(GameProgressRecord::kPlayTime, 0);
    }
    bool CutsceneRunning() override { return !Demo::IsIdle(); }
    bool PlayerSpecialMode() override
    {
        const Player* player = LoadingPlayer();
        // The player's own bonus mode settles the answer at once; the slot flags are asked only
        // when it is off or there is no player, so a flag alone is enough.
        if (player != nullptr && player->IsBonusModeActive())
            return true;
        InterfaceServices& services = GetInterfaceServices();
        return services.SlotBonusFlag(kFirstSpecialBonus) || services.SlotBonusFlag(kSecondSpecialBonus);
    }
    void StopBladeHum() override
    {
        if (Player* player = LoadingPlayer())
            player->StopBladeHum(0);
    }
    bool HudBusy() override
    {
        const ActorManager* manager = ActorManager::Instance();
        return manager != nullptr && manager->hud != nullptr && manager->hud->IsBusy();
    }
    void PlaySound(int32_t sound) override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play(sound, 0);
    }
    void StopAllSounds() override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->StopAll();
    }
    void PauseStageMusic(bool pause, int32_t fade) override { BgmPauseResume(pause ? 1 : 0, fade); }
    void StopStageMusic() override { StopStageBgm(0); }
    void PlayStageMusic(int32_t music) override { PlayStageBgm(music); }
};

ProgramLoadingWorld g_programLoadingWorld;
// Not owned: the installed world must outlive its use here, until SetLoadingWorld replaces it or
// puts null back.
LoadingWorld* g_loadingWorld = nullptr;

} // namespace

LoadingWorld& CurrentLoadingWorld()
{
    return g_loadingWorld != nullptr ? *g_loadingWorld : g_programLoadingWorld;
}

void SetLoadingWorld(LoadingWorld* world)
{
    g_loadingWorld = world;
}
