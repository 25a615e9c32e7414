/*
 * Answers the menus' questions about the running game through one replaceable service.
 * GetWmMenuWorld returns what the slot holds: a default that reports no stage and no player, or
 * the play version, which looks up the managers on each call. InstallMenuFramework puts the play
 * version in place, so it has to run before menus can get real answers.
 */
#include "game2/menu/WmMenuWorld.h"

#include "engine/core/ServiceCensus.h"
#include "engine/input/ActionValues.h"
#include "game2/menu/WmItemList.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

constexpr int32_t kStageRunning = 2;

// The answers make menus idle rather than fail. InputAllowed is false, so the clothing shop never
// counts as settled and cannot be left; language 1 gives it English names.
class NoWmMenuWorld final : public WmMenuWorld {
public:
    bool InputAllowed() override { return false; }
    bool PositionedSoundsSuppressed() override { return true; }
    bool PlayerPosition(Vec3*) override { return false; }
    int32_t PlayerMoney() override { return 0; }
    float PointerWheel() override { return 0.0f; }
    RslTable* StageEntry(const char*) override { return nullptr; }
    int32_t Language() override { return 1; }
    int32_t MainMissionIndex() override { return -1; }
    bool CompletionFlag() override { return false; }
};

// The cast gives null both when the manager has no player and when its actor is not a Player, so
// callers need a single null test.
Player* MenuPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Every lookup is made afresh, so nothing of a stage or player that went away is kept.
class PlayWmMenuWorld final : public WmMenuWorld {
public:
    bool InputAllowed() override
    {
        const ActorManager* manager = ActorManager::Instance();
        Player* player = MenuPlayer();
        return manager != nullptr && manager->setUpState == kStageRunning && player != nullptr &&
               player->IsEquipmentReady();
    }
    bool PositionedSoundsSuppressed() override
    {
        const ActorManager* manager = ActorManager::Instance();
        // Without a manager the sounds count as suppressed, so a caller does not go on to ask for
        // a position.
        return manager == nullptr || manager->menuSoundSuppress != 0;
    }
    bool PlayerPosition(Vec3* out) override
    {
        const Player* player = MenuPlayer();
        if (player == nullptr)
            return false;
        *out = player->position;
        return true;
    }
    int32_t PlayerMoney() override
    {
        const Player* player = MenuPlayer();
        return player != nullptr ? player->money : 0;
    }
    float PointerWheel() override { return IsPointerDevice() ? GetPointerWheel() : 0.0f; }
    RslTable* StageEntry(const char* name) override
    {
        StageManager* stage = StageManager::Instance();
        return stage != nullptr ? stage->FindResourceEntry(name) : nullptr;
    }
    int32_t Language() override { return GameSystem.gameLanguage; }
    int32_t MainMissionIndex() override { return GetMainMissionIndex(); }
    bool CompletionFlag() override
    {
        // Main task and progress record are each tested before the byte is read; if either is
        // absent the flag reads false.
        const YbGameTask* main = MainTask::current;
        return main != nullptr && main->progress != nullptr &&
               main->progress->bytes[GameProgressRecord::kMissionZeroMark] != 0;
    }
};

// Constant initialisation makes the slot usable before dynamic initialisers run, whichever file
// they are in. The census entry holds a function, so it reports the state at the time it is asked.
constinit ServiceSlot<WmMenuWorld, NoWmMenuWorld> g_wmMenuWorld;
const CensusEntry g_censusWmMenuWorld{"WmMenuWorld", [] { return g_wmMenuWorld.Installed(); }};

} // namespace

WmMenuWorld& GetWmMenuWorld()
{
    return g_wmMenuWorld.Get();
}

void SetWmMenuWorld(WmMenuWorld* world)
{
    g_wmMenuWorld.Set(world);
}

// Built on the first call and kept until the program ends, so the pointer given to the slot stays
// valid.
WmMenuWorld& WmMenuWorldOfPlay()
{
    static PlayWmMenuWorld world;
    return world;
}

void InstallMenuFramework()
{
    SetWmMenuWorld(&WmMenuWorldOfPlay());
    SetWmItemColumnMaker(&MakeWmItemList);
}

// Does nothing while there are no sound slots, so callers need no test of their own.
void PlayMenuSound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}
