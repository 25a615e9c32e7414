#pragma once
// The running game and its sound layer behind the save system: a save captures the MAIN task's live
// progress record, the save menu plays its sounds on the game's sound layer, and a loaded slot's options
// become the live volumes (the MAIN task's option words, which the sound layer's categories follow), the
// script's subtitle switch and the pad's rumble switch. Main thread only.
#include "game2/save/SaveGamePort.h"
#include "game2/save/SaveSoundPort.h"

class GameSoundControl;
class GameSoundSlots;

class GameSaveServices final : public SaveGamePort, public SaveSoundPort {
public:
    GameSaveServices(GameSoundSlots& slots, GameSoundControl& control) : slots(slots), control(control) {}

    // The live record of the MAIN task with play time, options and the player's state; nothing without a
    // MAIN task that holds a record.
    void CaptureProgress(uint8_t* record) override;
    // The words as the game has them now: the MAIN task's volumes and the pad's rumble switch; the map and
    // inversion bytes are the ones last written here (the game reads those from the engine settings).
    GameOptionWords& OptionWords() override;
    void SetSubtitles(bool on) override;
    void UpdateRumble() override;
    // This audio emulation keeps no reset word: the stop and the step of the sound layer are the reset.
    void ClearAudioResetWord() override {}

    uint32_t Play(int32_t soundId) override;
    void Stop(uint32_t handle) override;
    void StopAll() override;
    void Update() override;
    // The sound and music words become the MAIN task's live volumes and the sound layer's.
    void ApplyVolumeSettings() override;

private:
    GameSoundSlots& slots;
    GameSoundControl& control;
    GameOptionWords words;
};

// Installs the services over the program's sound layer as the save system's game and sound ports.
void InstallGameSaveServices(GameSoundSlots& slots, GameSoundControl& control);
