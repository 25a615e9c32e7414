/*
 * Connects the save system to the running game: progress and options come from the MAIN task and
 * the pad, and sounds go to the slots and control handed in at installation. The save system edits
 * the words that OptionWords returns, then calls the apply methods, which push those words out to
 * the live settings.
 */
#include "game2/save/GameSaveServices.h"

#include <memory>

#include "game2/save/QeSave.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainScriptPort.h"
#include "game2/system/flow/YbGameTask.h"
#include "libsrc2/ravav/pad/GcPad.h"

static_assert(GameProgressRecord::kSize == kSaveSlotSize, "a slot holds one progress record");

void GameSaveServices::CaptureProgress(uint8_t* record)
{
    YbGameTask* main = MainTask::current;
    if (main == nullptr || main->progress == nullptr || record == nullptr)
        return;
    // The record type is plain bytes, so the slot's bytes are a record.
    main->StoreLiveState(reinterpret_cast<GameProgressRecord*>(record));
}

GameOptionWords& GameSaveServices::OptionWords()
{
    // Volumes and rumble are read afresh on each call, so edits to them must be applied before the
    // next call, which overwrites them.
    words.soundVolume = MainTask::optionVolume1;
    words.musicVolume = MainTask::optionVolume2;
    words.rumbleEnable = GcPad::IsRumbleEnabled() ? 1 : 0;
    return words;
}

void GameSaveServices::SetSubtitles(bool on)
{
    if (MainScriptPort* script = MainPortSet.script)
        script->SetSubtitles(on);
}

void GameSaveServices::UpdateRumble()
{
    GcPad::SetRumbleEnabled(words.rumbleEnable != 0);
}

uint32_t GameSaveServices::Play(int32_t soundId)
{
    return slots.Play(soundId, 0);
}

void GameSaveServices::Stop(uint32_t handle)
{
    slots.Stop(handle, 0);
}

void GameSaveServices::StopAll()
{
    slots.StopAll();
}

void GameSaveServices::Update()
{
    control.Update();
}

void GameSaveServices::ApplyVolumeSettings()
{
    SetLiveOptionVolumes(words.soundVolume, words.musicVolume);
}

void InstallGameSaveServices(GameSoundSlots& slots, GameSoundControl& control)
{
    // One for the whole process, like the sound layer it plays on.
    static std::unique_ptr<GameSaveServices> services;
    // A second installation destroys the earlier services, so the ports are pointed at the new
    // object straight afterwards.
    services = std::make_unique<GameSaveServices>(slots, control);
    const SavePorts& ports = InstalledSavePorts();
    // InstallSavePorts replaces all three ports at once; handing back the current menu port keeps
    // an open menu connected.
    InstallSavePorts(services.get(), services.get(), ports.menu);
}
