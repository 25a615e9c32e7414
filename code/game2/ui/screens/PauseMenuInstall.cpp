/*
 * Answers the pause menu's questions from the running game and carries its changes back. The
 * adapter keeps no state of its own: a call looks its source up again through the manager, the
 * main task or a port, so objects may come and go between calls. A missing source makes a getter
 * give a neutral value and a setter do nothing. InstallPauseMenu connects the adapter and the two
 * ways to create the menu task, and has to run before the menu can see the game.
 */
#include <cstring>

#include "engine/app/Settings.h"
#include "engine/input/ActionValues.h"
#include "game2/demo/MiniDemo.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/PlayTasksPort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/hud/MiniMap.h"
#include "game2/ui/hud/MiniMapInstall.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/PauseMenuWorld.h"
#include "game2/ui/screens/YbInGameMenu.h"

namespace {

using PauseRecord = GameProgressRecord;

constexpr int32_t kPauseStandInKey = 35;
constexpr int32_t kPauseCommonMapTexture = 10;

// The cast gives null for an empty hud pointer as well as for an object of another type, so one
// null test at the caller covers a missing manager, a missing display and a foreign one.
ScreenStatus* PauseDisplay()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
}

// Null without a manager, without a player, or when the player pointer holds another kind of
// object.
Player* PausePlayer()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Null either without a main task or while that task has no progress record.
GameProgressRecord* PauseProgress()
{
    YbGameTask* main = MainTask::current;
    return main != nullptr ? main->progress : nullptr;
}

// The running game: the main task's options and records, the stage's display and map, the player.
class PlayPauseMenuWorld final : public PauseMenuWorld {
public:
    void PlaySound(int32_t sound) override { PlayMenuSound(sound); }
    int32_t MusicOptionVolume() override { return MainTask::optionVolume2; }
    int32_t EffectOptionVolume() override { return MainTask::optionVolume1; }
    // SetVolumes takes both volumes, effects first, so each setter passes the other one's current
    // value along. With effects at 80, setting music to 100 calls SetVolumes(80, 100).
    void SetMusicOptionVolume(int32_t volume) override { SetVolumes(MainTask::optionVolume1, volume); }
    void SetEffectOptionVolume(int32_t volume) override { SetVolumes(volume, MainTask::optionVolume2); }
    void SetMusicMenuVolume(int32_t volume) override
    {
        // This goes to the duck level alone; the player's stored music option is not written here.
        if (GameSoundControl* sound = GamePortSet.sound)
            sound->SetOptionVolume(SoundOption::MusicDuck, volume);
    }
    bool Subtitles() override { return GetPlayTasks() != nullptr && GetPlayTasks()->Subtitles(); }
    void SetSubtitles(bool on) override
    {
        if (PlayTasksPort* tasks = GetPlayTasks())
            tasks->SetSubtitles(on);
    }
    bool Vibration() override { return ProgressOptions::Vibration() != 0; }
    void SetVibration(bool on) override { ProgressOptions::SetVibration(on ? 1 : 0); }
    bool MiniMapSwitch() override { return MainTask::displayOption != 0; }
    void SetMiniMapSwitch(bool on) override
    {
        // The global is written before the display is looked up, so the choice is kept even when
        // no display exists to take the copy.
        MainTask::displayOption = on ? 1 : 0;
        if (ScreenStatus* display = PauseDisplay())
            display->miniMapOption = MainTask::displayOption;
    }
    bool InvertX() override { return Settings::Instance() != nullptr && Settings::Instance()->InvertX(); }
    bool InvertY() override { return Settings::Instance() != nullptr && Settings::Instance()->InvertY(); }
    void SetInvertX(bool on) override
    {
        // The setter is called just on a real change; storing the value already held does nothing.
        if (Settings* settings = Settings::Instance(); settings != nullptr && settings->InvertX() != on)
            settings->SetInvertX(on);
    }
    void SetInvertY(bool on) override
    {
        if (Settings* settings = Settings::Instance(); settings != nullptr && settings->InvertY() != on)
            settings->SetInvertY(on);
    }
    void CopyOptionsToBackup() override
    {
        YbGameTask* main = MainTask::current;
        // A copy needs two separate records. When the backup pointer is the current record itself,
        // source and target are the same and there is nothing to do.
        if (main == nullptr || main->progress == nullptr || main->backupProgress == nullptr ||
            main->backupProgress == main->progress)
            return;
        for (uint32_t offset : {PauseRecord::kOptionVolume1, PauseRecord::kOptionVolume2, PauseRecord::kSubtitles,
                                PauseRecord::kOptionA, PauseRecord::kOptionB})
            main->backupProgress->SetWord(offset, main->progress->Word(offset));
        // These two options are copied as single bytes, unlike the words above, so the bytes
        // beside them in the backup keep their values.
        for (uint32_t offset : {PauseRecord::kVibration, PauseRecord::kDisplayOption})
            main->backupProgress->bytes[offset] = main->progress->bytes[offset];
    }
    int32_t Language() override { return GameSystem.gameLanguage; }
    float PointerWheel() override { return IsPointerDevice() ? GetPointerWheel() : 0.0f; }

    bool HudActive() override { return PauseDisplay() != nullptr && PauseDisplay()->status >= ScreenStatus::kIdle; }
    void SetHudBusy() override
    {
        if (ScreenStatus* display = PauseDisplay())
            display->status = ScreenStatus::kBusy;
    }
    void ShowMoneyCounter() override
    {
        if (ScreenStatus* display = PauseDisplay())
            display->ShowElement(4, 1);
    }
    void SetHudElementShown(int32_t element, int32_t flag) override
    {
        if (ScreenStatus* display = PauseDisplay())
            display->SetElementShown(element, flag);
    }
    void CloseAllHudElements() override
    {
        if (ScreenStatus* display = PauseDisplay())
            display->SetAllElementsShown(0, ScreenStatus::kNoneExcepted);
    }
    int32_t HudZoomLevel() override { return PauseDisplay() != nullptr ? PauseDisplay()->miniMapArgument : 1; }
    int32_t MiniMapCounter() override { return PauseDisplay() != nullptr ? PauseDisplay()->counters[3] : 0; }
    void SetMiniMapCounter(int32_t value) override
    {
        // The cast keeps the low 16 bits, so a value outside -32768..32767 does not read back as
        // it was given: 70000 becomes 4464.
        if (ScreenStatus* display = PauseDisplay())
            display->counters[3] = int16_t(value);
    }
    bool MiniMapElementShown() override { return PauseDisplay() != nullptr && PauseDisplay()->IsElementShown(3); }
    float MiniMapTextureWidth() override
    {
        const MiniMap* map = ProgramMiniMap();
        // The map can exist while this texture does not, so both pointers are tested before the
        // width is read.
        const GameTexture* texture = map != nullptr ? map->commonTextures[kPauseCommonMapTexture] : nullptr;
        return texture != nullptr ? float(texture->width) : 0.0f;
    }
    void SetMiniMapClip(const float (&rect)[4]) override
    {
        if (MiniMap* map = ProgramMiniMap())
            std::memcpy(map->restoreScissor, rect, sizeof rect);
    }
    void HoldMiniDemo() override
    {
        if (MiniDemo* demo = MiniDemo::Current())
            demo->SetEndPause();
    }
    void ReleaseMiniDemo() override
    {
        if (MiniDemo* demo = MiniDemo::Current())
            demo->ResetElements();
    }
    void RequestReturnToTitle() override
    {
        if (YbGameTask* main = MainTask::current) {
            // The three fields are set together, so a new request starts from phase 0 and carries
            // no phase or countdown over from an earlier one.
            main->returnToTitleRequest = 1;
            main->returnToTitlePhase = 0;
            main->returnCountdown = 0;
        }
    }
    bool SpecialStickers() override { return MainTask::current != nullptr && MainTask::current->loadingWallType != 0; }
    int32_t MainMissionIndex() override { return GetMainMissionIndex(); }
    bool EventBit(int32_t bit) override { return EventBits::Check(bit); }
    int32_t JobValue(int32_t job) override
    {
        const GameProgressRecord* record = PauseProgress();
        // The range is tested while job is still signed; a negative index cast to unsigned would
        // become a huge offset. The values are four bytes apart, so job 3 reads at kBestValues +
        // 12.
        if (record == nullptr || job < 0 || job >= PauseRecord::kBestValueCount)
            return 0;
        return record->Word(PauseRecord::kBestValues + 4u * uint32_t(job));
    }
    // Adds the locker items whose equipment slot is 1 to 7 to the filled slots 1 to 7. Two such
    // items in the locker, one locker item of slot 0 and two filled slots give 2 + 0 + 2 = 4. Item
    // codes are not compared, so the same code in two places counts twice.
    int32_t CostumeCount() override
    {
        const Player* player = PausePlayer();
        if (player == nullptr)
            return 0;
        int32_t n = 0;
        for (int32_t code : player->locker) {
            // -1 marks an empty place and is skipped before the slot lookup, which is meant for
            // item codes.
            if (code == -1)
                continue;
            const int32_t kind = Player::GetEquipSlotOfItem(code);
            n += kind >= 1 && kind <= 7 ? 1 : 0;
        }
        // Counting starts at 1 because slot 0 holds the blade that Status reports as bladeType.
        for (int32_t slot = 1; slot <= 7; ++slot)
            n += player->equipSlots[slot].itemCode != -1 ? 1 : 0;
        return n;
    }
    // On false the caller's structure is left untouched, so the result has to be tested before the
    // fields are read.
    bool Status(PauseMenuStatus* status) override
    {
        Player* player = PausePlayer();
        if (player == nullptr)
            return false;
        // No null test is needed: PausePlayer found its player through this same manager.
        const ActorManager* manager = ActorManager::Instance();
        ManagedActor* standIn = manager->FindCmnObjByKey(kPauseStandInKey);
        status->character = PlayerFrame::Character();
        status->standIn = standIn != nullptr;
        status->life = standIn != nullptr ? standIn->Life() : player->life;
        status->maxLife = standIn != nullptr ? standIn->MaxLife() : player->maxLife;
        const auto* standInActor = dynamic_cast<const Actor*>(standIn);
        status->tension = standInActor != nullptr ? standInActor->gauge : player->gauge;
        status->battery = float(player->GetBatteryCharge(-1));
        status->batteryCapacity = float(player->GetBatteryMax(-1));
        status->bladeType = player->equipSlots[0].itemCode;
        status->playerMaxLife = player->maxLife;
        status->strength = PauseDisplay() != nullptr ? PauseDisplay()->gaugeCap : 1.0f;
        return true;
    }

private:
    // Both live option volumes with the display's copies, as the flow keeps them.
    static void SetVolumes(int32_t effects, int32_t music)
    {
        SetLiveOptionVolumes(effects, music);
        // The display receives the globals as they stand after the call above, not the arguments,
        // so its copy matches what was really stored. This order must stay.
        if (MainHudPort* hud = MainPortSet.hud; hud != nullptr && hud->Exists())
            hud->SetVolumes(MainTask::optionVolume1, MainTask::optionVolume2);
    }
};

// Lets the display create the menu without knowing its class. The new task is returned as a bare
// pointer and is not kept here.
class PauseMenuMaker final : public HudPauseMenuMaker {
public:
    Task* CreatePauseMenu() override { return new YbInGameMenu(); }
};

// The same creation as a plain function, the form the task registry's entry takes.
Task* CreatePauseMenuTask()
{
    return new YbInGameMenu();
}

// Both objects have static storage because InstallPauseMenu hands out their bare addresses, which
// must stay valid for as long as the menu can be opened.
PlayPauseMenuWorld g_playPauseMenuWorld;
PauseMenuMaker g_pauseMenuMaker;

} // namespace

void InstallPauseMenu()
{
    SetPauseMenuWorld(&g_playPauseMenuWorld);
    SetHudPauseMenuMaker(&g_pauseMenuMaker);
    // The class index picks the registry entry, so it must stay the number under which the menu is
    // requested.
    TaskRegistry[YbInGameMenu::kClassIndex].create = CreatePauseMenuTask;
}
