#pragma once
// The bank file "RBNK": for each program a reference to an instrument, directly or through up to two
// tables (split by key, then by velocity), and the bank's wave descriptions (WAVE block) when its waves
// are not taken from a wave archive. The reader converts the image in place once, after checking all of
// it: the range and index tables and every instrument record they reach are converted as well, every
// record lies inside its block, and wave locations given as addresses are refused (only wave indices are
// taken from files).
#include <cstdint>

#include "mw/snd/BinaryFile.h"
#include "mw/snd/FileConverter.h"
#include "mw/snd/WaveData.h"

namespace mw::snd {

namespace BankFile {
constexpr uint32_t SIGNATURE_FILE = Signature("RBNK");
constexpr uint32_t SIGNATURE_DATA_BLOCK = Signature("DATA");
constexpr uint32_t SIGNATURE_WAVE_BLOCK = Signature("WAVE");
constexpr uint16_t kMinimumVersion = 0x0100;
constexpr uint16_t kMaximumVersion = 0x0102;

struct Header {
    BinaryFileHeader fileHeader;
    uint32_t dataBlockOffset; // 0: absent
    uint32_t dataBlockSize;
    uint32_t waveBlockOffset; // 0: the waves come from a wave archive
    uint32_t waveBlockSize;
};
static_assert(sizeof(Header) == 32);

// What an instrument reference names.
enum RefDataType : uint8_t { kInstParam = 1, kRangeTable = 2, kIndexTable = 3, kNullInst = 4 };

struct InstParam {
    uint32_t waveLocation; // location type 0: the wave index (signed)
    uint8_t attack;
    uint8_t decay;
    uint8_t sustain;
    uint8_t release;
    uint8_t hold;
    uint8_t waveLocationType;
    uint8_t noteOffType;
    uint8_t keyGroup;
    uint8_t originalKey;
    uint8_t volume; // from version 0x0101
    uint8_t pan;
    uint8_t reserved;
    float tune; // from version 0x0101
    DataRef lfoTable;
    DataRef graphEnvTable;
    DataRef randomizerTable;
};
static_assert(sizeof(InstParam) == 44);

// The checked conversion of a whole bank file, for ConvertFileImage.
bool Walk(FileConverter& c);
} // namespace BankFile

struct InstInfo {
    struct WaveDataLocation {
        enum Type : uint32_t { kIndex = 0, kAddress = 1, kCallback = 2 };
        Type type;
        uint32_t index;
    };
    enum NoteOffType : uint32_t { kNoteOffRelease = 0, kNoteOffIgnore = 1 };

    WaveDataLocation waveDataLocation;
    uint32_t attack;
    uint32_t hold;
    uint32_t decay;
    uint32_t sustain;
    uint32_t release;
    NoteOffType noteOffType;
    uint32_t keyGroup;
    uint32_t originalKey;
    uint32_t pan;
    uint32_t volume;
    float tune;
};

class BankFileReader {
public:
    // Converts the image of size bytes when it is still in file order and keeps its blocks; a bad
    // signature or version, or places that do not hold, are reported and leave the image as it was and
    // the reader empty.
    BankFileReader(void* bankData, uint32_t size);

    // Signature "RBNK" and a version 0x0100..0x0102 of a converted header.
    static bool IsValidFileHeader(const void* bankData);
    bool IsAvailable() const { return mHeader != nullptr; }

    // The instrument of the program for the key and velocity; false when there is none (dataType 4 on the
    // way, a key or velocity no table entry covers, a negative wave index, a wave location by address, an
    // unknown note-off type).
    bool ReadInstInfo(InstInfo* instInfo, int32_t prgNo, int32_t key, int32_t velocity) const;
    // The instrument record the same walk reaches, or null.
    const void* FindInstParam(int32_t prgNo, int32_t key, int32_t velocity) const;
    // The wave of an instrument: entry index of the WAVE block (samples at waveDataAddress), or without a
    // WAVE block entry index of the wave archive of waveDataSize bytes at waveDataAddress. *waveAddress,
    // when given, gets the wave's address (none for waves described in files).
    bool ReadWaveInfo(WaveData* waveParam, const InstInfo::WaveDataLocation& location, const void* waveDataAddress,
        uint32_t waveDataSize, const void** waveAddress) const;

private:
    // The reference a table reached through ref names for value, or false.
    bool TableEntryRef(const DataRef& ref, int32_t value, DataRef* entry) const;

    const uint8_t* mHeader = nullptr;
    const uint8_t* mDataBlock = nullptr; // body
    FileSpan dataSpan;
    const uint8_t* mWaveBlock = nullptr; // body
    FileSpan waveSpan;
};

} // namespace mw::snd
