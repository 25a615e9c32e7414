/*
 * Builds, checksums and judges the save image in memory, leaving the reading and writing of the
 * file to its callers. StoreChecksum has to follow the last change to the image, since a later one
 * would not be counted. After a read, Judge weighs size, magic and revision and runs
 * VerifyChecksum, which leaves the checksum field 0, so a judged image needs StoreChecksum again
 * before it is written.
 */
#include "game2/save/SaveFile.h"

#include <cstring>

namespace {

// Any fixed pair serves as long as writing and verifying share it; changing either makes every stored
// file fail its check.
constexpr uint8_t kChecksumBitMask = 0x81;
constexpr uint32_t kChecksumFeedback = 0x04C11DB7;

constexpr uint32_t kFreshTime = 108000;
constexpr uint32_t kFreshRankingValue = 5100;
constexpr int32_t kFreshSlotNumber = 52;

// There is no terminating null, so it is copied and compared as exactly four bytes.
constexpr char kSaveMagic[4] = {'Q', 'E', 'S', 'H'};

} // namespace

uint32_t LoadSaveWord(const uint8_t* p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

void StoreSaveWord(uint8_t* p, uint32_t value)
{
    memcpy(p, &value, 4);
}

uint64_t LoadSaveWord64(const uint8_t* p)
{
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

// Each byte adds a single bit, 1 when its bit 7 or bit 0 is set: the bytes 01 02 80 00 with length
// 4 take the register through 1, 2 and 5, and the last byte is skipped. Lengths 0 and 1 give 0.
uint32_t SaveChecksum(const uint8_t* bytes, uint32_t length)
{
    uint32_t reg = 0;
    for (uint32_t i = 0; i + 1 < length; ++i) {
        const uint32_t bit = (bytes[i] & kChecksumBitMask) != 0 ? 1u : 0u;
        // Read before the shift, which drops bit 31.
        const bool top = (reg & 0x80000000u) != 0;
        reg = (reg << 1) + bit;
        if (top)
            reg ^= kChecksumFeedback;
    }
    return reg;
}

void InitSaveHeader(uint8_t* header)
{
    memcpy(header + kSaveMagicOffset, kSaveMagic, 4);
    StoreSaveWord(header + kSaveChecksumOffset, 0);
    StoreSaveWord(header + kSaveVersionOffset, kSaveVersion);
    StoreSaveWord(header + 12, 0);
    StoreSaveWord(header + 16, 0);
    // 15 entries of 8 bytes from 24 end at 144, where the rankings begin; two tables of 80 bytes
    // then end at 304.
    for (int32_t i = 0; i < kSaveTimeEntries; ++i) {
        StoreSaveWord(header + kSaveTimeTableOffset + 8 * uint32_t(i), kFreshTime);
        StoreSaveWord(header + kSaveTimeTableOffset + 8 * uint32_t(i) + 4, 0);
    }
    for (uint32_t table = 0; table < 2; ++table) {
        for (int32_t i = 0; i < kSaveRankingEntries; ++i) {
            uint8_t* entry = header + kSaveRankingOffset + table * kSaveRankingTableSize + 16 * uint32_t(i);
            StoreSaveWord(entry, uint32_t(i));
            StoreSaveWord(entry + 4, kFreshRankingValue);
            StoreSaveWord(entry + 8, 0);
            memcpy(entry + 12, "TQD", 4);
        }
    }
    StoreSaveWord(header + 304, 0);
    StoreSaveWord(header + 308, uint32_t(-1));
}

SaveImage::SaveImage() : bytes(new uint8_t[kSaveFileSize]())
{
}

void SaveImage::BuildFresh()
{
    uint8_t* header = Header();
    InitSaveHeader(header);
    memcpy(header + kSaveMagicOffset, kSaveMagic, 4);
    StoreSaveWord(header + kSaveVersionOffset, kSaveVersion);
    StoreSaveWord(header + 12, 0);
    StoreSaveWord(header + kSaveChecksumOffset, 0);
    for (int32_t i = 0; i < kSaveSlotCount; ++i) {
        uint8_t* slot = Slot(i);
        StoreSaveWord(slot + kSlotStateOffset, kSlotEmpty);
        StoreSaveWord(slot + kSlotNumberOffset, uint32_t(kFreshSlotNumber));
        StoreSaveWord(slot + kSlotPlayTimeOffset, 0);
        StoreSaveWord(slot + kSlotPlayTimeOffset + 4, 0);
        slot[kSlotClearMarkOffset] = 0;
    }
}

void SaveImage::StoreChecksum()
{
    // The field lies inside the summed bytes, so it has to be 0 both here and in VerifyChecksum
    // for the two sums to agree.
    StoreSaveWord(Header() + kSaveChecksumOffset, 0);
    StoreSaveWord(Header() + kSaveChecksumOffset, SaveChecksum(Bytes(), kSaveDataSize));
}

bool SaveImage::VerifyChecksum()
{
    const uint32_t held = LoadSaveWord(Header() + kSaveChecksumOffset);
    StoreSaveWord(Header() + kSaveChecksumOffset, 0);
    return SaveChecksum(Bytes(), kSaveDataSize) == held;
}

SaveVerdict SaveImage::Judge(int32_t bytesRead)
{
    // Only the top byte counts as the revision: 0x3300000F gives 0x33, whatever the low 24 bits
    // hold.
    const uint8_t revision = uint8_t(Version() >> 24);
    const bool whole = bytesRead == int32_t(kSaveFileSize);
    const bool magic = memcmp(Header() + kSaveMagicOffset, kSaveMagic, 4) == 0;
    SaveVerdict verdict = SaveVerdict::None;
    // Only a whole file of this format is migrated: a short or foreign one of another revision would
    // otherwise be stamped with a fresh checksum and its garbage slots loaded.
    if (revision != kSaveRevision && whole && magic)
        verdict = revision < kSaveRevision ? SaveVerdict::Older : SaveVerdict::Newer;
    else if (!whole)
        verdict = SaveVerdict::Size;
    else if (!magic)
        verdict = SaveVerdict::Magic;
    // Kept out of the condition below, where short-circuiting would skip it for a file already
    // judged and leave the field uncleared.
    const bool sumOk = VerifyChecksum();
    if (verdict == SaveVerdict::None && !sumOk)
        verdict = SaveVerdict::Checksum;
    return verdict;
}
