#pragma once
// The wave sound file "RWSD": wave sounds with their playback parameters, note records and note-event
// tracks (DATA block), and the wave infos of their waves (WAVE block), or, without one, waves taken from a
// wave archive. The reader converts the image once after checking all of it; a refused or foreign image
// leaves the reader empty, and every read of an empty reader, or of an index outside its table, fails.
#include <cstdint>

#include "mw/snd/BinaryFile.h"
#include "mw/snd/WaveData.h"

namespace mw::snd {

namespace WsdFile {
constexpr uint32_t SIGNATURE_FILE = Signature("RWSD");
constexpr uint32_t SIGNATURE_DATA_BLOCK = Signature("DATA");
constexpr uint32_t SIGNATURE_WAVE_BLOCK = Signature("WAVE");
constexpr uint16_t kVersionMin = 0x0100;
constexpr uint16_t kVersionMax = 0x0103;
} // namespace WsdFile

struct WaveSoundInfo {
    float pitch = 1.0f;
    uint8_t pan = 64;
    uint8_t surroundPan = 0;
    uint8_t fxSend[3] = {};
    uint8_t mainSend = 127;
};

struct WaveSoundNoteInfo {
    int32_t waveIndex = 0;
    uint8_t attack = 0;
    uint8_t hold = 0;
    uint8_t decay = 0;
    uint8_t sustain = 0;
    uint8_t release = 0;
    uint8_t originalKey = 60;
    uint8_t volume = 127;
    uint8_t pan = 64;
    uint8_t surroundPan = 0;
    float pitch = 1.0f;
};

class WsdFileReader {
public:
    WsdFileReader(void* wsdData, uint32_t size);

    // Signature "RWSD" and a version of 0x0100 to 0x0103, each reported when wrong.
    static bool IsValidFileHeader(const void* wsdData);
    bool IsAvailable() const { return image != nullptr; }

    // Fields older versions lack read as the defaults.
    bool ReadWaveSoundInfo(WaveSoundInfo* info, int32_t index) const;
    bool ReadNoteInfo(WaveSoundNoteInfo* info, int32_t index, int32_t noteIndex) const;
    // With a WAVE block the wave info of that entry, its samples at waveDataAddress; without one
    // waveDataAddress is a wave archive of waveDataSize bytes whose entry is the wave file.
    bool ReadWaveInfo(int32_t waveIndex, WaveData* waveData, const void* waveDataAddress, uint32_t waveDataSize) const;

private:
    // A wave sound record's reference (0 info, 1 track table, 2 note table) resolved inside the DATA block.
    const uint8_t* WaveSoundRecord(int32_t index, uint32_t field, uint32_t recordSize) const;

    const uint8_t* image = nullptr;
    uint16_t version = 0;
    const uint8_t* dataBody = nullptr; // DATA block + 8
    FileSpan dataSpan;
    const uint8_t* waveBlock = nullptr;
    FileSpan waveSpan;
};

} // namespace mw::snd
