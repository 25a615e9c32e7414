#pragma once
// The running game as the save system sees it: Capture writes the record the test prepared (captured), the
// option words are plain fields, and the rest is counted.
#include <cstring>
#include <vector>

#include "game2/save/SaveFile.h"
#include "game2/save/SaveGamePort.h"

class FakeSaveGame final : public SaveGamePort {
public:
    std::vector<uint8_t> captured = std::vector<uint8_t>(kSaveSlotSize);
    GameOptionWords words;
    int32_t captures = 0;
    int32_t subtitles = -1; // the last value set, -1 before any
    int32_t rumbleUpdates = 0;
    int32_t audioClears = 0;

    void CaptureProgress(uint8_t* record) override
    {
        ++captures;
        memcpy(record, captured.data(), kSaveSlotSize);
    }
    GameOptionWords& OptionWords() override { return words; }
    void SetSubtitles(bool on) override { subtitles = on ? 1 : 0; }
    void UpdateRumble() override { ++rumbleUpdates; }
    void ClearAudioResetWord() override { ++audioClears; }
};
