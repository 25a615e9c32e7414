#pragma once
// What the save system asks of the running game: filling its progress record, and the live option values
// that a loaded slot's options go to. The game's main task and its services stand behind it; until one is
// installed a save stores the record as the game left it and a load's options reach only the slot.
#include <cstdint>

// The game's live option values: volumes x 128, and the bytes the pad, map and cameras read.
struct GameOptionWords {
    int32_t soundVolume = 0;
    int32_t musicVolume = 0;
    uint8_t rumbleEnable = 0;
    uint8_t miniMap = 0;
    uint8_t invertY = 0;
    uint8_t invertX = 0;
};

class SaveGamePort {
public:
    // Fills a 2,576-byte progress record from the running game (progress data, play time, options,
    // the player's equipment).
    virtual void CaptureProgress(uint8_t* record) = 0;
    virtual GameOptionWords& OptionWords() = 0;
    // The message system's subtitle switch; nothing while no message system exists.
    virtual void SetSubtitles(bool on) = 0;
    // Makes the pad layer take a changed rumble-enable byte.
    virtual void UpdateRumble() = 0;
    // Clears the console audio emulation's word that the sound-reset answer clears.
    virtual void ClearAudioResetWord() = 0;

protected:
    ~SaveGamePort() = default;
};
