#pragma once
// Reads a sound archive image: takes its header once the image has been converted and checked whole,
// then attaches its information and symbol blocks, and answers records by id and ids by label. It owns
// nothing: every address points into the image, which its owner keeps alive and unchanged.
//
// The image's conversion is checked before it changes a byte (SoundArchiveFile::Walk); a refused image
// leaves the reader without a header and without blocks, so every lookup answers none. Lookups still
// test every index against its table and every record against its block, and label searches visit at
// most as many nodes as the tree has.
#include <cstdint>

#include "mw/snd/BinaryFile.h"
#include "mw/snd/SoundArchive.h"
#include "mw/snd/SoundArchiveFile.h"

namespace mw::snd {

class SoundArchiveReader {
public:
    // Converts the image to machine order when it is still in file order and takes its header. Reports
    // and answers false, leaving the header zero and the image as it was, for a bad signature, a version
    // outside 0x0100..0x0104 or an image whose records do not hold.
    bool Init(void* image, uint32_t size);
    // Attach the blocks the header names (a block the header does not have stays absent). Each kind is
    // checked and reported on a mismatch; the block is used as it is.
    void SetInfoBlock(const void* block, uint32_t size);
    void SetSymbolBlock(const void* block, uint32_t size);

    const SoundArchiveFile::Header& GetHeader() const { return header; }
    uint16_t GetVersion() const { return header.fileHeader.version; }

    uint32_t GetSoundCount() const;
    uint32_t GetBankCount() const;
    uint32_t GetPlayerCount() const;
    // The group table's count minus one: the last entry is not a group of its own.
    uint32_t GetGroupCount() const;
    uint32_t GetFileCount() const;

    SoundArchive::SoundType GetSoundType(uint32_t soundId) const;
    uint32_t GetSoundUserParam(uint32_t soundId) const;
    bool ReadSoundInfo(uint32_t soundId, SoundArchive::SoundInfo* info) const;
    bool ReadSound3DParam(uint32_t soundId, SoundArchive::Sound3DParam* param) const;
    bool ReadSeqSoundInfo(uint32_t soundId, SoundArchive::SeqSoundInfo* info) const;
    // Before version 0x0104 the channel count is a mask of the lowest channels: a mask with a gap
    // answers false (after the track mask has been copied).
    bool ReadStrmSoundInfo(uint32_t soundId, SoundArchive::StrmSoundInfo* info) const;
    bool ReadWaveSoundInfo(uint32_t soundId, SoundArchive::WaveSoundInfo* info) const;
    bool ReadBankInfo(uint32_t bankId, SoundArchive::BankInfo* info) const;
    bool ReadPlayerInfo(uint32_t playerId, SoundArchive::PlayerInfo* info) const;
    bool ReadGroupInfo(uint32_t groupId, SoundArchive::GroupInfo* info) const;
    bool ReadGroupItemInfo(uint32_t groupId, uint32_t index, SoundArchive::GroupItemInfo* info) const;
    bool ReadFileInfo(uint32_t fileId, SoundArchive::FileInfo* info) const;
    bool ReadFilePos(uint32_t fileId, uint32_t index, SoundArchive::FilePos* pos) const;
    bool ReadSoundArchivePlayerInfo(SoundArchive::SoundArchivePlayerInfo* info) const;

    // The label of a label index: the empty text for kNoLabel or without a string table (and, after its
    // report, for an index past the table); null for an entry without text.
    const char* GetString(uint32_t labelIndex) const;
    const char* GetSoundLabelString(uint32_t soundId) const;
    const char* GetBankLabelString(uint32_t bankId) const;
    const char* GetPlayerLabelString(uint32_t playerId) const;
    const char* GetGroupLabelString(uint32_t groupId) const;

    enum Tree { kSoundTree, kPlayerTree, kGroupTree, kBankTree, kTreeCount };
    // The id of the label in the tree, or 0xFFFFFFFF: one node per tested bit, then one comparison.
    uint32_t FindLabelId(Tree tree, const char* label) const;

private:
    // The record a reference of the information block names, when recordSize bytes of it lie inside the
    // block; null otherwise.
    const uint8_t* InfoRecord(const DataRef& ref, uint32_t dataType, uint32_t recordSize) const;
    // Entry index of the table the body reference at bodyOffset names, followed to a record.
    const uint8_t* TableRecord(uint32_t bodyOffset, uint32_t index, uint32_t recordSize) const;
    uint32_t TableCount(uint32_t bodyOffset) const;
    // The sound record as a whole (bytes past the block read as zero) and its kind record.
    bool SoundRecordOf(uint32_t soundId, SoundArchiveFile::SoundRecord* record, DataRef* entry) const;
    const uint8_t* SoundDetail(uint32_t soundId, uint32_t dataType, uint32_t recordSize) const;
    // A label that ends inside the symbol block, or null (also for an index past the string table).
    const char* LabelText(uint32_t labelIndex) const;
    uint32_t LabelIndexOf(uint32_t bodyOffset, uint32_t id) const;

    SoundArchiveFile::Header header = {};
    const uint8_t* infoBody = nullptr;
    FileSpan infoSpan;
    const uint8_t* symbolBody = nullptr;
    FileSpan symbolSpan;
    const uint8_t* stringTable = nullptr;
    uint32_t stringCount = 0;
    const uint8_t* trees[kTreeCount] = {};
};

} // namespace mw::snd
