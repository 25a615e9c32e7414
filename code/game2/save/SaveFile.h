#pragma once
// The save file "savedata.bin": a 320-byte header, 51 slot records of 2,576 bytes and padding up to whole
// 32-byte blocks. Integers are little-endian 32-bit; the image is written byte for byte from memory, so a
// file from disk is only ever read through the accessors below, which check nothing but take no size from
// the file either: every offset is a constant of the format.
#include <cstdint>
#include <memory>

constexpr uint32_t kSaveHeaderSize = 320;
constexpr uint32_t kSaveSlotSize = 2576;
constexpr int32_t kSaveSlotCount = 51;
constexpr uint32_t kSaveDataSize = kSaveHeaderSize + kSaveSlotSize * uint32_t(kSaveSlotCount); // 131,696
constexpr uint32_t kSaveBlockSize = 32;
constexpr uint32_t kSaveFileSize = (kSaveDataSize + kSaveBlockSize - 1) / kSaveBlockSize * kSaveBlockSize;
static_assert(kSaveDataSize == 131696 && kSaveFileSize == 131712 && kSaveFileSize / kSaveBlockSize == 4116);

constexpr uint32_t kSaveVersion = 0x3300000F;
constexpr uint8_t kSaveRevision = 0x33;
constexpr uint32_t kSaveVersionLowMask = 0x00FFFFFF;
constexpr char kSaveFileName[] = "savedata.bin";

// Header offsets.
constexpr uint32_t kSaveMagicOffset = 0;
constexpr uint32_t kSaveChecksumOffset = 4;
constexpr uint32_t kSaveVersionOffset = 8;
constexpr uint32_t kSaveCompletedFlagOffset = 16;
constexpr uint32_t kSaveTimeTableOffset = 24;
constexpr uint32_t kSaveRankingOffset = 144;
constexpr int32_t kSaveTimeEntries = 15;
constexpr int32_t kSaveRankingEntries = 5;
constexpr uint32_t kSaveRankingTableSize = 80;

// Slot record offsets.
constexpr uint32_t kSlotStateOffset = 0;
constexpr uint32_t kSlotNumberOffset = 4;
constexpr uint32_t kSlotPlaceOffset = 12;
constexpr uint32_t kSlotPlayTimeOffset = 16;
constexpr uint32_t kSlotSoundVolumeOffset = 2488;
constexpr uint32_t kSlotMusicVolumeOffset = 2492;
constexpr uint32_t kSlotVibrationOffset = 2496;
constexpr uint32_t kSlotMiniMapOffset = 2497;
constexpr uint32_t kSlotDifficultyOffset = 2500;
constexpr uint32_t kSlotClearMarkOffset = 2504;
constexpr uint32_t kSlotSubtitlesOffset = 2508;
constexpr uint32_t kSlotInvertYOffset = 2516;
constexpr uint32_t kSlotInvertXOffset = 2520;

// Slot states.
constexpr uint32_t kSlotEmpty = 0;
constexpr uint32_t kSlotUsed = 1;
constexpr uint32_t kSlotSavedLast = 2;

uint32_t LoadSaveWord(const uint8_t* p);
void StoreSaveWord(uint8_t* p, uint32_t value);
uint64_t LoadSaveWord64(const uint8_t* p);

// The register-shift checksum over the first length - 1 bytes (the last byte of the run never counts).
uint32_t SaveChecksum(const uint8_t* bytes, uint32_t length);

// The header defaults: magic, checksum 0, version, the zero words, 15 times of 108,000, both ranking
// tables (place 0..4, value 5,100, name "TQD") and the words at 304 (0) and 308 (-1). Bytes the defaults
// do not name are left as they are.
void InitSaveHeader(uint8_t* header);

// How a loaded image was judged.
enum class SaveVerdict {
    None,
    Older,    // a file of an earlier revision, whole and of this format: migrated
    Newer,    // a later revision, likewise
    Size,     // fewer bytes than a whole file
    Magic,    // not "QESH"
    Checksum, // the bytes do not match their checksum
};

// The whole file image the save system reads and writes, allocated zeroed.
class SaveImage {
public:
    SaveImage();

    uint8_t* Bytes() { return bytes.get(); }
    const uint8_t* Bytes() const { return bytes.get(); }
    uint8_t* Header() { return bytes.get(); }
    uint8_t* Slot(int32_t index) { return bytes.get() + kSaveHeaderSize + kSaveSlotSize * uint32_t(index); }
    const uint8_t* Slot(int32_t index) const
    {
        return bytes.get() + kSaveHeaderSize + kSaveSlotSize * uint32_t(index);
    }
    uint32_t Version() const { return LoadSaveWord(bytes.get() + kSaveVersionOffset); }
    uint32_t SlotState(int32_t index) const { return LoadSaveWord(Slot(index) + kSlotStateOffset); }
    void SetSlotState(int32_t index, uint32_t state) { StoreSaveWord(Slot(index) + kSlotStateOffset, state); }

    // Header defaults, magic and version again, the word at 12 and the checksum 0, and every slot record
    // reset (state 0, number 52, play time 0, clear mark 0; its other bytes kept).
    void BuildFresh();
    // Computes the checksum over the data bytes with the field at 0 and stores it.
    void StoreChecksum();
    // Clears the field, computes and compares with what it held; the field stays 0.
    bool VerifyChecksum();
    // The verdict on an image of bytesRead bytes just read, in the order: a different revision of a whole
    // file with the right magic (migrated), then a short read, then the magic, then the checksum (always
    // verified, so the field is 0 afterwards).
    SaveVerdict Judge(int32_t bytesRead);

private:
    std::unique_ptr<uint8_t[]> bytes;
};
