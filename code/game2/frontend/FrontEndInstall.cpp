/*
 * Connects the front-end screens to the running game. InstallFrontScreens sets the world that the
 * screens talk to, registers a creator for each kind of screen, and hands the screens port to the
 * game flow and the task registry. A request from the registry goes through that port to a Make
 * function and comes back as the live screen. The world looks up the MAIN task, stage, player and
 * sound slots anew at each call, so a call made while one is absent does nothing or gives a
 * neutral answer. Its only state of its own is the load menu, which is opened, updated, asked for
 * its result, installed from and then closed.
 */
#include "game2/frontend/FrontEndInstall.h"

#include <cstring>

#include "engine/app/Language.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/FilmNoiseParams.h"
#include "game2/frontend/BwDeathMatch.h"
#include "game2/frontend/BwDifficulty.h"
#include "game2/frontend/BwFirstTitle.h"
#include "game2/frontend/BwGameover.h"
#include "game2/frontend/BwRankUp.h"
#include "game2/frontend/BwStaffRoll.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontEndWorld.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/frontend/RematchPlayWorld.h"
#include "game2/player/Player.h"
#include "game2/save/SaveFile.h"
#include "game2/save/SaveMenuHost.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace {

constexpr int32_t kTitleLoadMode = 3;

// The cast gives null when the manager's player object is of another class, so callers have one
// null test for no manager, no player and a different kind of player.
Player* FrontPlayer()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// The running game: the sound layer's slots, the MAIN task, the running cut-scene, the stage, the player
// and a load menu of the save system of the title's own.
class PlayFrontEndWorld final : public FrontEndWorld {
public:
    int32_t PlaySound(int32_t sound, int32_t category) override
    {
        const uint32_t handle = PlayGameSound(sound, category);
        // The sound layer reports failure as 0, while the screens use -1 for no sound. The
        // handle's bits are kept, and the methods below cast them back to unsigned.
        return handle != 0 ? int32_t(handle) : -1;
    }
    bool IsSoundPlayingId(int32_t sound) override
    {
        GameSoundSlots* slots = GetGameSoundSlots();
        return slots != nullptr && slots->IsPlayingId(sound);
    }
    bool IsSoundLive(int32_t handle) override
    {
        GameSoundSlots* slots = GetGameSoundSlots();
        // The -1 test comes before the cast, which would otherwise turn it into the handle
        // 0xFFFFFFFF.
        return handle != -1 && slots != nullptr && slots->IsValid(uint32_t(handle));
    }
    void StopSound(int32_t handle) override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != -1)
            slots->Stop(uint32_t(handle), 0);
    }
    void SetSoundVolume(int32_t handle, float volume) override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != -1)
            slots->SetVolume(uint32_t(handle), 0, volume);
    }
    int32_t GameLanguage() override { return GameSystem.gameLanguage; }
    int32_t SelectedLanguage() override { return SelectGameLanguage(); }
    uint32_t SaveHeaderWord(uint32_t offset) override
    {
        const YbGameTask* main = MainTask::current;
        // The last offset at which a four-byte word still fits is kSaveHeaderSize - 4. Comparing
        // against that, and not offset + 4 against the size, keeps a huge offset from wrapping
        // round and passing.
        if (main == nullptr || main->saveHeader == nullptr || offset > kSaveHeaderSize - 4)
            return 0;
        return LoadSaveWord(main->saveHeader + offset);
    }
    bool RematchMode() override { return MainTask::current != nullptr && MainTask::current->deathMatchMode != 0; }
    int32_t FlowStep() override { return MainTask::current != nullptr ? MainTask::current->step : -1; }
    void SetFlowStep(int32_t step) override
    {
        if (YbGameTask* main = MainTask::current)
            main->step = step;
    }
    void SetTransitionsEnabled(bool on) override
    {
        if (YbGameTask* main = MainTask::current)
            main->transitionsEnabled = on ? 1 : 0;
    }
    void SetOpeningTimeOut(bool on) override
    {
        // The time-out reaches the game flow through the MAIN task's openingSkipped flag.
        if (YbGameTask* main = MainTask::current)
            main->openingSkipped = on ? 1 : 0;
    }
    void ClearScreenFader() override
    {
        if (BlackPlane* plane = GameBlackPlane())
            plane->Start(0, 0);
    }
    void StoreDifficulty(int32_t level) override
    {
        // The setter takes no task, so the test above is what keeps the difficulty from being
        // stored while no MAIN task exists. MainMission and ClearEventBit guard their calls the
        // same way.
        if (MainTask::current != nullptr)
            ProgressOptions::SetGameLevel(level);
    }
    int32_t MainMission() override { return MainTask::current != nullptr ? GetMainMissionIndex() : -1; }
    void ClearEventBit(int32_t n) override
    {
        if (MainTask::current != nullptr)
            EventBits::Clear(n);
    }
    void PauseCutscene() override
    {
        if (Demo* demo = Demo::Current())
            demo->Pause();
    }
    void ResumeCutscene() override
    {
        if (Demo* demo = Demo::Current())
            demo->Resume();
    }
    void SkipCutscene() override
    {
        if (Demo* demo = Demo::Current())
            demo->Skip();
    }
    void ClearScreenFilters() override
    {
        if (StageManager* stage = StageManager::Instance()) {
            stage->stageColourOn = 0;
            stage->stageColourBlend = 0;
            stage->colourFlash.persistentTint = 0;
        }
        // The film noise does not belong to the stage manager, so it is switched off even when
        // there is no stage.
        FilmNoiseFilter().on = 0;
    }
    int32_t PlayableCharacter() override
    {
        const ActorManager* manager = ActorManager::Instance();
        return manager != nullptr ? manager->playerCharacter : -1;
    }
    void SetWorldFrozen(bool frozen) override
    {
        if (Player* player = FrontPlayer())
            player->worldHold = frozen ? 1 : 0;
    }
    // Setting the ramp's target alone would leave its present value in place, so the value is
    // zeroed too. The speed blur is cleared only if this player had it running, which leaves a
    // blur started elsewhere alone; the flag must therefore be read before it is reset.
    void ResetPlayerScreenEffect() override
    {
        Player* player = FrontPlayer();
        if (player == nullptr)
            return;
        player->slowMotionTime = 0;
        player->deathBlurRamp.SetTarget(0.0f, 0);
        player->deathBlurRamp.value = 0.0f;
        if (player->speedBlurRunning != 0)
            GetScreenEffectMaker().SetSpeedBlur(0.0f, 0.0f, 0, 0);
        player->speedBlurRunning = 0;
    }
    void FreeHudNotices() override
    {
        const ActorManager* manager = ActorManager::Instance();
        if (auto* display = manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr)
            display->ClearNotices();
    }
    // True means only that the menu exists. How it ended is learned by calling UpdateLoadMenu and
    // polling LoadMenuResult.
    bool OpenLoadMenu(RslTable* resources) override
    {
        if (!loadMenu.Create())
            return false;
        // Without its resources the menu still starts its load sequence, so that its result is its own.
        loadMenu.Setup(resources, kTitleLoadMode, false);
        return true;
    }
    void UpdateLoadMenu() override { loadMenu.UpdateMenu(); }
    // Without a menu this gives 0, which the interface counts as still running. A caller must
    // therefore go by OpenLoadMenu's return value and not wait here for a menu that was never
    // made.
    int32_t LoadMenuResult() override { return loadMenu.Exists() ? loadMenu.Result() : 0; }
    // The slot record is reached through the load menu, so this has to run before CloseLoadMenu.
    // It takes the slot under the menu's cursor, and without a save object or a record it returns
    // false with nothing changed.
    bool InstallLoadedProgress() override
    {
        QeSave* save = loadMenu.Save();
        const uint8_t* slot = save != nullptr ? loadMenu.SlotRecord(save->Cursor().selected) : nullptr;
        if (slot == nullptr)
            return false;
        // The progress is applied from a local copy, so the menu's own slot bytes are not what
        // ApplyGameProgress works on.
        GameProgressRecord record;
        std::memcpy(record.bytes, slot, GameProgressRecord::kSize);
        ApplyGameProgress(&record, false);
        // The player snapshot comes after the record is applied; taken earlier, it would precede
        // the loaded progress.
        if (ActorManager* manager = ActorManager::Instance())
            manager->SavePlayerState();
        return true;
    }
    void QueueLoadMenuDraw() override { loadMenu.QueueDraw(); }
    void CloseLoadMenu() override { loadMenu.Delete(); }

private:
    // The host lasts as long as the world object and is used again for each opening; the menu in
    // it lives from OpenLoadMenu to CloseLoadMenu.
    SaveMenuHost loadMenu;
};

// Has static lifetime because SetFrontEndWorld keeps the pointer and does not copy the object.
PlayFrontEndWorld g_playFrontEndWorld;

// Setup runs before the task is handed out, so the first poll of GetResult finds -1 and not the
// result of an earlier run. Null is passed on when no task could be made.
FrontScreenTask* MakeTitle()
{
    BwTitle* title = BwTitle::Create();
    if (title != nullptr)
        title->Setup();
    return title;
}

FrontScreenTask* MakeGameOver()
{
    BwGameover* over = BwGameover::Create();
    if (over != nullptr)
        over->Setup();
    return over;
}

FrontScreenTask* MakeRankUp()
{
    BwRankUp* screen = BwRankUp::Create();
    if (screen != nullptr)
        screen->Setup();
    return screen;
}

// Handed out as Create leaves it, with no Setup call here; the first title and the difficulty
// choice are made the same way.
FrontScreenTask* MakeStaffRoll()
{
    return BwStaffRoll::Create();
}

FrontScreenTask* MakeRematch()
{
    BwDeathMatch* rematch = BwDeathMatch::Create();
    if (rematch != nullptr)
        rematch->Setup();
    return rematch;
}

FrontScreenTask* MakeFirstTitle()
{
    return BwFirstTitle::Create();
}

FrontScreenTask* MakeDifficulty()
{
    return BwDifficulty::Create();
}

// The registry's entries make the screens through the port, which keeps the one live screen of a kind.
template <FrontScreen kScreen>
Task* CreateThroughPort()
{
    // The screen is a template argument because a registry entry is called without being told
    // which screen is wanted: each instantiation is a separate function tied to one kind. A
    // refused creation gives null, not a screen that was already live.
    return ProgramFrontScreens().Create(kScreen) ? LiveFrontScreen(kScreen) : nullptr;
}

} // namespace

void InstallFrontScreens()
{
    // The world goes in first, so that a screen made by one of the creators below already finds
    // the running game behind GetFrontEndWorld.
    SetFrontEndWorld(&g_playFrontEndWorld);
    SetFrontScreenCreator(FrontScreen::Title, MakeTitle);
    SetFrontScreenCreator(FrontScreen::GameOver, MakeGameOver);
    SetFrontScreenCreator(FrontScreen::FirstTitle, MakeFirstTitle);
    SetFrontScreenCreator(FrontScreen::Difficulty, MakeDifficulty);
    SetFrontScreenCreator(FrontScreen::RankUp, MakeRankUp);
    SetFrontScreenCreator(FrontScreen::StaffRoll, MakeStaffRoll);
    // The rematch screen has a world of its own, put in place before its creator can be used.
    InstallRematchWorld();
    SetFrontScreenCreator(FrontScreen::Rematch, MakeRematch);
    MainPortSet.frontScreens = &ProgramFrontScreens();
    // Each class index is the position of that class in the registry, 154 for the title, so the
    // index and the screen named on a line must belong together.
    TaskRegistry[BwTitle::kClassIndex].create = CreateThroughPort<FrontScreen::Title>;
    TaskRegistry[BwGameover::kClassIndex].create = CreateThroughPort<FrontScreen::GameOver>;
    TaskRegistry[BwFirstTitle::kClassIndex].create = CreateThroughPort<FrontScreen::FirstTitle>;
    TaskRegistry[BwDifficulty::kClassIndex].create = CreateThroughPort<FrontScreen::Difficulty>;
    TaskRegistry[BwRankUp::kClassIndex].create = CreateThroughPort<FrontScreen::RankUp>;
    TaskRegistry[BwStaffRoll::kClassIndex].create = CreateThroughPort<FrontScreen::StaffRoll>;
    TaskRegistry[BwDeathMatch::kClassIndex].create = CreateThroughPort<FrontScreen::Rematch>;
}
