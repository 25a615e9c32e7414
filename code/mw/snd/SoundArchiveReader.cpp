/*
 * Answers lookups in a sound archive's image: counts, records and labels of its sounds, banks,
 * players, groups and files. Init checks and converts the image and keeps its header; the version
 * then decides how records are read. SetInfoBlock and SetSymbolBlock store the bodies and spans
 * that the lookups work on. A record is reached from a reference in the information block through
 * a table of further references, while ids are found from labels by walking a bit tree. Failed
 * lookups are answered with a value such as false, 0, null or kNoLabel.
 */
#include "mw/snd/SoundArchiveReader.h"

#include <algorithm>
#include <cstring>

#include "mw/db/DbCheck.h"
#include "mw/snd/FileConverter.h"

namespace mw::snd {

namespace {

using namespace SoundArchiveFile;

constexpr const char* kKindOfData = "sound archive";

// Body offsets of the information block's references.
constexpr uint32_t kSoundTable = 0;
// Each reference takes 8 bytes, so the six stand at 0, 8, 16, 24, 32 and 40, counted from behind
// the block header.
constexpr uint32_t kBankTable = 8;
constexpr uint32_t kPlayerTable = 16;
constexpr uint32_t kFileTable = 24;
constexpr uint32_t kGroupTable = 32;
constexpr uint32_t kPlayerSettings = 40;

// A kind outside the run from SEQ to WAVE becomes INVALID instead of being cast, so callers do not
// meet an enum value without a name.
SoundArchive::SoundType TypeOf(uint8_t kind)
{
    return kind >= SoundArchive::SOUND_TYPE_SEQ && kind <= SoundArchive::SOUND_TYPE_WAVE ? SoundArchive::SoundType(kind)
                                                                                         : SoundArchive::SOUND_TYPE_INVALID;
}

} // namespace

bool SoundArchiveReader::Init(void* image, uint32_t size)
{
    // Cleared first, so that a refused image does not leave the header of an earlier one in force.
    header = {};
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, image, "soundArchiveData"))
        return false;
    if (size < sizeof(Header)) {
        db::ReportPanic(__FILE__, __LINE__, "invalid file signature. %s data is not available.", kKindOfData);
        return false;
    }
    // The signature and version are judged on a converted copy of the header, so that a refused image
    // keeps its bytes.
    BinaryFileHeader fileHeader;
    memcpy(&fileHeader, image, sizeof fileHeader);
    ConvertFileHeader(&fileHeader);
    if (!CheckFileHeader(fileHeader, SIGNATURE_FILE, kMinimumVersion, kMaximumVersion, kKindOfData))
        return false;
    // Converts the caller's image in place, so the memory has to be writable. It runs after the
    // header checks because it changes the bytes.
    if (ConvertFileImage(image, size, Walk) == ConvertResult::kRefused) {
        db::ReportPanic(__FILE__, __LINE__, "broken %s file. %s data is not available.", kKindOfData, kKindOfData);
        return false;
    }
    // Copied after the conversion, so the stored header holds the converted fields.
    memcpy(&header, image, sizeof header);
    return true;
}

void SoundArchiveReader::SetInfoBlock(const void* block, uint32_t size)
{
    // Cleared before the size test: after a refused block TableCount answers 0 and InfoRecord
    // null, and nothing from an earlier block remains.
    infoBody = nullptr;
    infoSpan = FileSpan();
    if (block == nullptr || size < sizeof(BinaryBlockHeader) + sizeof(InfoBlockBody))
        return;
    const auto* bytes = static_cast<const uint8_t*>(block);
    MW_ASSERT_TEXT_AT(MW_HERE, LoadAs<uint32_t>(bytes) == SIGNATURE_INFO_BLOCK,
        "infoBlock->blockHeader.kind == SoundArchiveFile::SIGNATURE_INFO_BLOCK");
    // References count from the body, not from the block header. Only pointers are kept, so the
    // block must stay in memory for as long as lookups are made.
    infoBody = bytes + sizeof(BinaryBlockHeader);
    infoSpan = FileSpan(infoBody, size - sizeof(BinaryBlockHeader));
}

// The string table and the trees are tested one by one, and one that does not fit is left out
// while the others stay usable. Without a usable bank tree, for example, sounds can still be found
// by label.
void SoundArchiveReader::SetSymbolBlock(const void* block, uint32_t size)
{
    symbolBody = nullptr;
    symbolSpan = FileSpan();
    stringTable = nullptr;
    stringCount = 0;
    for (const uint8_t*& tree : trees)
        tree = nullptr;
    if (block == nullptr || size < sizeof(BinaryBlockHeader) + sizeof(SymbolBlockBody))
        return;
    const auto* bytes = static_cast<const uint8_t*>(block);
    MW_ASSERT_TEXT_AT(MW_HERE, LoadAs<uint32_t>(bytes) == SIGNATURE_SYMB_BLOCK,
        "symbolBlock->blockHeader.kind == SoundArchiveFile::SIGNATURE_SYMB_BLOCK");
    symbolBody = bytes + sizeof(BinaryBlockHeader);
    symbolSpan = FileSpan(symbolBody, size - sizeof(BinaryBlockHeader));
    // The size test above guarantees room for a whole body, so taking 4 from this cannot wrap.
    const size_t room = size - sizeof(BinaryBlockHeader);
    const auto body = LoadAs<SymbolBlockBody>(symbolBody);
    if (body.stringTableOffset != 0 && body.stringTableOffset <= room - 4) {
        const uint32_t count = LoadAs<uint32_t>(symbolBody + body.stringTableOffset);
        // With 100 bytes of room and the table at 20, the count takes 4 bytes and 76 remain: 19
        // entries fit and 20 are refused. The product is formed in 64 bits, so a huge count cannot
        // wrap to a small one.
        if (uint64_t(count) * 4 <= room - 4 - body.stringTableOffset) {
            stringTable = symbolBody + body.stringTableOffset + 4;
            stringCount = count;
        }
    }
    // FindLabelId uses a Tree value as the index into trees, so this order has to match that enum.
    const uint32_t offsets[kTreeCount] = {
        body.soundTreeOffset, body.playerTreeOffset, body.groupTreeOffset, body.bankTreeOffset};
    for (int i = 0; i < kTreeCount; ++i) {
        if (offsets[i] == 0 || offsets[i] > room - sizeof(TreeHeader))
            continue;
        const auto tree = LoadAs<TreeHeader>(symbolBody + offsets[i]);
        if (uint64_t(tree.nodeCount) * sizeof(TreeNode) <= room - sizeof(TreeHeader) - offsets[i])
            trees[i] = symbolBody + offsets[i];
    }
}

// Null stands both for no information block and for a reference that does not resolve, so callers
// need just one test.
const uint8_t* SoundArchiveReader::InfoRecord(const DataRef& ref, uint32_t dataType, uint32_t recordSize) const
{
    if (infoBody == nullptr)
        return nullptr;
    return static_cast<const uint8_t*>(ResolveDataRef(ref, infoBody, dataType, infoSpan, recordSize));
}

// Takes two hops. The reference at bodyOffset leads to a table, which is a count followed by
// entries, and the entry is again a reference, to the record itself. For bank 3 that means the
// reference at 8, then entry 3 of the bank table, then its record.
const uint8_t* SoundArchiveReader::TableRecord(uint32_t bodyOffset, uint32_t index, uint32_t recordSize) const
{
    if (infoBody == nullptr)
        return nullptr;
    const uint8_t* table = InfoRecord(LoadAs<DataRef>(infoBody + bodyOffset), 0, sizeof(uint32_t));
    if (table == nullptr)
        return nullptr;
    const auto* entry = static_cast<const uint8_t*>(TableEntry(table, index, sizeof(DataRef), infoSpan));
    return entry != nullptr ? InfoRecord(LoadAs<DataRef>(entry), 0, recordSize) : nullptr;
}

uint32_t SoundArchiveReader::TableCount(uint32_t bodyOffset) const
{
    if (infoBody == nullptr)
        return 0;
    const uint8_t* table = InfoRecord(LoadAs<DataRef>(infoBody + bodyOffset), 0, sizeof(uint32_t));
    if (table == nullptr)
        return 0;
    // A count of 10 is accepted when entry 9 can be reached. Zero is let through before that test,
    // because count - 1 would wrap.
    const uint32_t count = LoadAs<uint32_t>(table);
    // A table that claims more entries than its block holds has none.
    return count == 0 || TableEntry(table, count - 1, sizeof(DataRef), infoSpan) != nullptr ? count : 0;
}

uint32_t SoundArchiveReader::GetSoundCount() const { return TableCount(kSoundTable); }
uint32_t SoundArchiveReader::GetBankCount() const { return TableCount(kBankTable); }
uint32_t SoundArchiveReader::GetPlayerCount() const { return TableCount(kPlayerTable); }
uint32_t SoundArchiveReader::GetFileCount() const { return TableCount(kFileTable); }

uint32_t SoundArchiveReader::GetGroupCount() const
{
    // The table's last entry is not counted as a group: 5 entries give 4 groups. ReadGroupInfo
    // goes by the table and does not apply this limit. An empty table is answered apart, as 0 - 1
    // would wrap.
    const uint32_t entries = TableCount(kGroupTable);
    return entries == 0 ? 0 : entries - 1;
}

// The one place where the two ways to reach a sound record meet. The table entry is handed out
// along with the record because in version 0x0100 its dataType holds the sound type and its value
// tells SoundDetail where the record starts.
bool SoundArchiveReader::SoundRecordOf(uint32_t soundId, SoundRecord* record, DataRef* entry) const
{
    if (infoBody == nullptr)
        return false;
    const uint8_t* table = InfoRecord(LoadAs<DataRef>(infoBody + kSoundTable), 0, sizeof(uint32_t));
    const auto* at = table != nullptr ? static_cast<const uint8_t*>(TableEntry(table, soundId, sizeof(DataRef), infoSpan))
                                      : nullptr;
    if (at == nullptr)
        return false;
    *entry = LoadAs<DataRef>(at);
    const uint8_t* rec;
    if (GetVersion() == 0x0100) {
        // The entry's value is an offset whatever its refType says; the record's first 28 bytes are its own.
        const size_t room = size_t(infoSpan.end - infoBody);
        // The first test keeps the subtraction from wrapping: with a room of 100, a value of 120
        // would otherwise leave a huge remainder and pass.
        if (entry->value > room || room - entry->value < kVersion0100DetailOffset)
            return false;
        rec = infoBody + entry->value;
    } else {
        rec = InfoRecord(*entry, 0, sizeof(SoundRecord));
        if (rec == nullptr)
            return false;
    }
    // Bytes past the block (only in a version 0x0100 record) read as zero.
    *record = {};
    memcpy(record, rec, std::min(sizeof(SoundRecord), size_t(infoSpan.end - rec)));
    return true;
}

// Finds the part of a sound that depends on its type. Later versions hold a reference to it in the
// record. In version 0x0100 it stands at a fixed distance from the record's start, so a reference
// is put together from the entry's type and the shifted offset and then resolved in the same way.
const uint8_t* SoundArchiveReader::SoundDetail(uint32_t soundId, uint32_t dataType, uint32_t recordSize) const
{
    SoundRecord record;
    DataRef entry;
    if (!SoundRecordOf(soundId, &record, &entry))
        return nullptr;
    if (GetVersion() != 0x0100)
        return InfoRecord(record.detail, dataType, recordSize);
    // Keeps the sum below from wrapping to a small offset that would resolve to unrelated data.
    if (entry.value > UINT32_MAX - kVersion0100DetailOffset)
        return nullptr;
    const DataRef detail{kRefTypeOffset, entry.dataType, 0, entry.value + kVersion0100DetailOffset};
    return InfoRecord(detail, dataType, recordSize);
}

SoundArchive::SoundType SoundArchiveReader::GetSoundType(uint32_t soundId) const
{
    SoundRecord record;
    DataRef entry;
    if (!SoundRecordOf(soundId, &record, &entry))
        return SoundArchive::SOUND_TYPE_INVALID;
    // Both sources pass through TypeOf, so an unknown byte gives INVALID in either version.
    return TypeOf(GetVersion() == 0x0100 ? entry.dataType : record.soundType);
}

uint32_t SoundArchiveReader::GetSoundUserParam(uint32_t soundId) const
{
    SoundRecord record;
    DataRef entry;
    // A 0 may mean an unknown sound or a stored 0; ReadSoundInfo tells the two apart.
    return SoundRecordOf(soundId, &record, &entry) ? record.userParam : 0;
}

bool SoundArchiveReader::ReadSoundInfo(uint32_t soundId, SoundArchive::SoundInfo* info) const
{
    SoundRecord record;
    DataRef entry;
    if (!SoundRecordOf(soundId, &record, &entry))
        return false;
    info->fileId = record.fileId;
    info->playerId = record.playerId;
    info->actorPlayerId = record.actorPlayerId;
    info->playerPriority = record.playerPriority;
    info->volume = record.volume;
    info->remoteFilter = record.remoteFilter;
    // Before version 0x0102 the pan bytes of the record are not used, and mode 1 with curve 0
    // takes their place.
    const bool panFields = GetVersion() >= 0x0102;
    info->panMode = panFields ? record.panMode : 1;
    info->panCurve = panFields ? record.panCurve : 0;
    return true;
}

bool SoundArchiveReader::ReadSound3DParam(uint32_t soundId, SoundArchive::Sound3DParam* param) const
{
    SoundRecord record;
    DataRef entry;
    if (!SoundRecordOf(soundId, &record, &entry))
        return false;
    // The 3D parameters are a record of their own behind a reference, so a sound can be readable
    // and still fail here. param is then left untouched.
    const uint8_t* at = InfoRecord(record.param3d, 0, sizeof(Sound3DParamRecord));
    if (at == nullptr)
        return false;
    const auto p = LoadAs<Sound3DParamRecord>(at);
    param->flags = p.flags;
    param->decayCurve = p.decayCurve;
    param->decayRatio = p.decayRatio;
    param->dopplerFactor = p.dopplerFactor;
    return true;
}

bool SoundArchiveReader::ReadSeqSoundInfo(uint32_t soundId, SoundArchive::SeqSoundInfo* info) const
{
    const uint8_t* at = SoundDetail(soundId, SoundArchive::SOUND_TYPE_SEQ, sizeof(SeqSoundRecord));
    if (at == nullptr)
        return false;
    const auto r = LoadAs<SeqSoundRecord>(at);
    info->dataOffset = r.dataOffset;
    info->bankId = r.bankId;
    info->allocTrack = r.allocTrack;
    info->channelPriority = r.channelPriority;
    // Before version 0x0103 the stored byte is ignored and the flag is false; ReadWaveSoundInfo
    // follows the same rule.
    info->releasePriorityFixFlag = GetVersion() >= 0x0103 && r.releasePriorityFix != 0;
    return true;
}

bool SoundArchiveReader::ReadStrmSoundInfo(uint32_t soundId, SoundArchive::StrmSoundInfo* info) const
{
    const uint8_t* at = SoundDetail(soundId, SoundArchive::SOUND_TYPE_STRM, sizeof(StrmSoundRecord));
    if (at == nullptr)
        return false;
    const auto r = LoadAs<StrmSoundRecord>(at);
    info->startPosition = r.startPosition;
    info->allocTrackFlag = r.allocTrackFlag;
    if (GetVersion() >= 0x0104) {
        info->allocChannelCount = r.allocChannelCount;
        return true;
    }
    // Before version 0x0104 this field holds a mask of channels instead of a count.
    const uint32_t mask = r.allocChannelCount;
    // Accepts only masks whose set bits run unbroken from bit 0. For 3, 3 & 4 is 0 and the count
    // is 2; for 5, 5 & 6 is 4 and the record is refused. A mask of 0 passes and gives 0 channels.
    // On refusal the two fields set above have already been written.
    if ((mask & (mask + 1)) != 0)
        return false;
    info->allocChannelCount = uint32_t(__builtin_popcount(mask));
    return true;
}

bool SoundArchiveReader::ReadWaveSoundInfo(uint32_t soundId, SoundArchive::WaveSoundInfo* info) const
{
    const uint8_t* at = SoundDetail(soundId, SoundArchive::SOUND_TYPE_WAVE, sizeof(WaveSoundRecord));
    if (at == nullptr)
        return false;
    const auto r = LoadAs<WaveSoundRecord>(at);
    info->subNo = r.subNo;
    info->channelPriority = r.channelPriority;
    info->releasePriorityFixFlag = GetVersion() >= 0x0103 && r.releasePriorityFix != 0;
    return true;
}

bool SoundArchiveReader::ReadBankInfo(uint32_t bankId, SoundArchive::BankInfo* info) const
{
    const uint8_t* at = TableRecord(kBankTable, bankId, sizeof(BankRecord));
    if (at == nullptr)
        return false;
    info->fileId = LoadAs<BankRecord>(at).fileId;
    return true;
}

bool SoundArchiveReader::ReadPlayerInfo(uint32_t playerId, SoundArchive::PlayerInfo* info) const
{
    const uint8_t* at = TableRecord(kPlayerTable, playerId, sizeof(PlayerRecord));
    if (at == nullptr)
        return false;
    const auto r = LoadAs<PlayerRecord>(at);
    info->playableSoundCount = r.playableSoundCount;
    info->heapSize = r.heapSize;
    return true;
}

bool SoundArchiveReader::ReadGroupInfo(uint32_t groupId, SoundArchive::GroupInfo* info) const
{
    const uint8_t* at = TableRecord(kGroupTable, groupId, sizeof(GroupRecord));
    if (at == nullptr)
        return false;
    const auto r = LoadAs<GroupRecord>(at);
    // A group without a readable item table is refused as a whole, before any field of info is
    // written.
    const uint8_t* items = InfoRecord(r.itemTable, 0, sizeof(uint32_t));
    if (items == nullptr)
        return false;
    info->itemCount = LoadAs<uint32_t>(items);
    // Resolved for one byte, as the length of the name is not known here. A null path means there
    // is no external name, which is not a failure. Otherwise the path points into the information
    // block and lasts only as long as that does.
    info->extFilePath = reinterpret_cast<const char*>(InfoRecord(r.externalFileName, 0, 1));
    info->offset = r.offset;
    info->size = r.size;
    info->waveDataOffset = r.waveDataOffset;
    info->waveDataSize = r.waveDataSize;
    return true;
}

// Goes one table deeper than TableRecord: from the group's record to its item table, then through
// the entry to the item. FindInLoadedGroups adds the offsets read here to the addresses of the
// loaded group's two parts.
bool SoundArchiveReader::ReadGroupItemInfo(uint32_t groupId, uint32_t index, SoundArchive::GroupItemInfo* info) const
{
    const uint8_t* at = TableRecord(kGroupTable, groupId, sizeof(GroupRecord));
    if (at == nullptr)
        return false;
    const uint8_t* items = InfoRecord(LoadAs<GroupRecord>(at).itemTable, 0, sizeof(uint32_t));
    const auto* entry = items != nullptr ? static_cast<const uint8_t*>(TableEntry(items, index, sizeof(DataRef), infoSpan))
                                         : nullptr;
    const uint8_t* item = entry != nullptr ? InfoRecord(LoadAs<DataRef>(entry), 0, sizeof(GroupItemRecord)) : nullptr;
    if (item == nullptr)
        return false;
    const auto r = LoadAs<GroupItemRecord>(item);
    info->fileId = r.fileId;
    info->offset = r.offset;
    info->size = r.size;
    info->waveDataOffset = r.waveDataOffset;
    info->waveDataSize = r.waveDataSize;
    return true;
}

bool SoundArchiveReader::ReadFileInfo(uint32_t fileId, SoundArchive::FileInfo* info) const
{
    const uint8_t* at = TableRecord(kFileTable, fileId, sizeof(FileRecord));
    if (at == nullptr)
        return false;
    const auto r = LoadAs<FileRecord>(at);
    const uint8_t* positions = InfoRecord(r.filePosTable, 0, sizeof(uint32_t));
    if (positions == nullptr)
        return false;
    info->fileSize = r.fileSize;
    info->waveDataFileSize = r.waveDataFileSize;
    info->extFilePath = reinterpret_cast<const char*>(InfoRecord(r.externalFileName, 0, 1));
    // The count is passed on as stored. ReadFilePos checks each index on its own, and
    // FindInLoadedGroups skips the positions it refuses.
    info->filePosCount = LoadAs<uint32_t>(positions);
    return true;
}

// Yields a group and an item index within it, the pair that ReadGroupItemInfo takes.
bool SoundArchiveReader::ReadFilePos(uint32_t fileId, uint32_t index, SoundArchive::FilePos* pos) const
{
    const uint8_t* at = TableRecord(kFileTable, fileId, sizeof(FileRecord));
    if (at == nullptr)
        return false;
    const uint8_t* positions = InfoRecord(LoadAs<FileRecord>(at).filePosTable, 0, sizeof(uint32_t));
    const auto* entry = positions != nullptr
        ? static_cast<const uint8_t*>(TableEntry(positions, index, sizeof(DataRef), infoSpan))
        : nullptr;
    const uint8_t* record = entry != nullptr ? InfoRecord(LoadAs<DataRef>(entry), 0, sizeof(FilePosRecord)) : nullptr;
    if (record == nullptr)
        return false;
    const auto r = LoadAs<FilePosRecord>(record);
    pos->groupId = r.groupId;
    pos->index = r.index;
    return true;
}

bool SoundArchiveReader::ReadSoundArchivePlayerInfo(SoundArchive::SoundArchivePlayerInfo* info) const
{
    if (info == nullptr || infoBody == nullptr)
        return false;
    // The settings are a single record, so the reference leads straight to it with no table in
    // between.
    const uint8_t* at = InfoRecord(LoadAs<DataRef>(infoBody + kPlayerSettings), 0, sizeof(PlayerSettingsRecord));
    if (at == nullptr)
        return false;
    const auto r = LoadAs<PlayerSettingsRecord>(at);
    info->seqSoundCount = r.seqSoundCount;
    info->seqTrackCount = r.seqTrackCount;
    info->strmSoundCount = r.strmSoundCount;
    info->strmTrackCount = r.strmTrackCount;
    info->strmChannelCount = r.strmChannelCount;
    info->waveSoundCount = r.waveSoundCount;
    info->waveTrackCount = r.waveTrackCount;
    return true;
}

// Offsets count from the symbol body, and 0 means no text. Null covers an index past the table as
// well as an offset outside the block.
const char* SoundArchiveReader::LabelText(uint32_t labelIndex) const
{
    if (labelIndex >= stringCount)
        return nullptr;
    const uint32_t offset = LoadAs<uint32_t>(stringTable + 4 * size_t(labelIndex));
    const size_t room = size_t(symbolSpan.end - symbolBody);
    if (offset == 0 || offset >= room)
        return nullptr;
    const char* text = reinterpret_cast<const char*>(symbolBody + offset);
    // The terminator has to lie inside the block. A text that runs to the block's end without one
    // is refused, so FindLabelId can hand the result to strcmp.
    return memchr(text, 0, room - offset) != nullptr ? text : nullptr;
}

const char* SoundArchiveReader::GetString(uint32_t labelIndex) const
{
    // An id without a label and an archive without a string table are ordinary cases, so they are
    // answered before the range check and cause no report.
    if (labelIndex == kNoLabel || stringTable == nullptr)
        return "";
    if (!MW_ASSERT_TEXT_AT(MW_HERE, labelIndex < stringCount, "id < mStringTable->offsetTable.count"))
        return "";
    return LabelText(labelIndex);
}

// Reads the first four bytes of the record as the label index, so bank, player and group records
// must keep that field in front. Sounds take theirs through SoundRecordOf, since their records are
// reached differently by version.
uint32_t SoundArchiveReader::LabelIndexOf(uint32_t bodyOffset, uint32_t id) const
{
    const uint8_t* at = TableRecord(bodyOffset, id, sizeof(uint32_t));
    return at != nullptr ? LoadAs<uint32_t>(at) : kNoLabel;
}

const char* SoundArchiveReader::GetSoundLabelString(uint32_t soundId) const
{
    SoundRecord record;
    DataRef entry;
    return GetString(SoundRecordOf(soundId, &record, &entry) ? record.labelIndex : kNoLabel);
}

const char* SoundArchiveReader::GetBankLabelString(uint32_t bankId) const
{
    return GetString(LabelIndexOf(kBankTable, bankId));
}

const char* SoundArchiveReader::GetPlayerLabelString(uint32_t playerId) const
{
    return GetString(LabelIndexOf(kPlayerTable, playerId));
}

const char* SoundArchiveReader::GetGroupLabelString(uint32_t groupId) const
{
    return GetString(LabelIndexOf(kGroupTable, groupId));
}

// Walks from the root, where each inner node names one bit of the label and sends the search left
// for 0 or right for 1, until a leaf is reached. An index past the node count ends the walk as not
// found.
uint32_t SoundArchiveReader::FindLabelId(Tree tree, const char* label) const
{
    const uint8_t* at = tree < kTreeCount ? trees[tree] : nullptr;
    if (at == nullptr || label == nullptr)
        return kNoLabel;
    const auto head = LoadAs<TreeHeader>(at);
    const uint8_t* nodes = at + sizeof(TreeHeader);
    const size_t length = strlen(label);
    uint32_t index = head.rootIndex;
    // Every step goes to another node, so a walk longer than the tree has nodes is a cycle.
    for (uint32_t steps = 0; index < head.nodeCount && steps < head.nodeCount; ++steps) {
        const auto node = LoadAs<TreeNode>(nodes + size_t(index) * sizeof(TreeNode));
        if ((node.flags & kTreeLeaf) != 0) {
            // The walk tests only some of the bits, so a label that is not in the tree can also
            // arrive at a leaf. The full comparison decides whether the leaf's id is the answer.
            const char* text = LabelText(node.labelIndex);
            return text != nullptr && strcmp(text, label) == 0 ? node.id : kNoLabel;
        }
        // Bits are numbered from the top of the first byte. Bit 10 is in byte 1, shifted down by 7
        // - 2 = 5, which tests 0x20; for "Ab" the b is 0x62, so the bit is set and the walk goes
        // right.
        const size_t byte = node.bit / 8u;
        // Bits past the end of the label count as 0, so short labels go left without a read beyond
        // their text. The cast keeps characters above 0x7F from being shifted as negative numbers.
        const bool set = byte < length && ((uint8_t(label[byte]) >> (7 - node.bit % 8u)) & 1) != 0;
        index = set ? node.rightIndex : node.leftIndex;
    }
    return kNoLabel;
}

} // namespace mw::snd
