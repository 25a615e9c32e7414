#pragma once
// The sound archive file "RSAR": a 40-byte header (the common file header and three block pairs: symbol,
// information and file block) and its records as they read after conversion. Records are copied out of
// the image with memcpy (nothing in an image is aligned for certain), so these are layouts, not views.
//
// Every reference of the information block is an offset from the block's body; every offset of the
// symbol block counts from its body. Groups and their items address their images from the start of the
// archive file (or of their external file).
#include <cstdint>

#include "mw/snd/BinaryFile.h"
#include "mw/snd/FileConverter.h"

namespace mw::snd {

namespace SoundArchiveFile {

constexpr uint32_t SIGNATURE_FILE = Signature("RSAR");
constexpr uint32_t SIGNATURE_INFO_BLOCK = Signature("INFO");
constexpr uint32_t SIGNATURE_SYMB_BLOCK = Signature("SYMB");
constexpr uint16_t kMinimumVersion = 0x0100;
constexpr uint16_t kMaximumVersion = 0x0104;
constexpr uint32_t kNoLabel = 0xFFFFFFFFu;

struct Header {
    BinaryFileHeader fileHeader;
    uint32_t symbolBlockOffset;
    uint32_t symbolBlockSize;
    uint32_t infoBlockOffset;
    uint32_t infoBlockSize;
    uint32_t fileBlockOffset;
    uint32_t fileBlockSize;
};
static_assert(sizeof(Header) == 40);

// Body of the symbol block: offsets from the body, 0 for a part that is absent.
struct SymbolBlockBody {
    uint32_t stringTableOffset;
    uint32_t soundTreeOffset;
    uint32_t playerTreeOffset;
    uint32_t groupTreeOffset;
    uint32_t bankTreeOffset;
};

// A label tree: root index, node count, then the nodes.
struct TreeHeader {
    uint32_t rootIndex;
    uint32_t nodeCount;
};
struct TreeNode {
    uint16_t flags; // bit 0: leaf
    uint16_t bit;   // bit 7 - (n mod 8) of label byte n div 8
    uint32_t leftIndex;
    uint32_t rightIndex;
    uint32_t labelIndex; // leaves
    uint32_t id;         // leaves
};
static_assert(sizeof(TreeNode) == 20);
constexpr uint16_t kTreeLeaf = 0x0001;

// Body of the information block: references to the five tables and the player settings.
struct InfoBlockBody {
    DataRef soundTable;
    DataRef bankTable;
    DataRef playerTable;
    DataRef fileTable;
    DataRef groupTable;
    DataRef playerSettings;
};
static_assert(sizeof(InfoBlockBody) == 48);

struct SoundRecord {
    uint32_t labelIndex;
    uint32_t fileId;
    uint32_t playerId;
    DataRef param3d;
    uint8_t volume;
    uint8_t playerPriority;
    uint8_t soundType;
    uint8_t remoteFilter;
    DataRef detail; // dataType = the sound kind (from version 0x0101)
    uint32_t userParam;
    uint32_t reserved;
    uint8_t panMode;  // from version 0x0102
    uint8_t panCurve; // from version 0x0102
    uint8_t actorPlayerId;
    uint8_t reserved2;
};
static_assert(sizeof(SoundRecord) == 44);
// Version 0x0100 puts the kind record straight after the record's first 28 bytes.
constexpr uint32_t kVersion0100DetailOffset = 28;

struct Sound3DParamRecord {
    uint32_t flags;
    uint8_t decayCurve;
    uint8_t decayRatio;
    uint8_t dopplerFactor;
    uint8_t padding;
    uint32_t reserved;
};
static_assert(sizeof(Sound3DParamRecord) == 12);

struct SeqSoundRecord {
    uint32_t dataOffset;
    uint32_t bankId;
    uint32_t allocTrack;
    uint8_t channelPriority;
    uint8_t releasePriorityFix; // from version 0x0103
    uint16_t padding;
    uint32_t reserved;
};
static_assert(sizeof(SeqSoundRecord) == 20);

struct StrmSoundRecord {
    uint32_t startPosition;
    uint16_t allocChannelCount; // a mask of the lowest channels before version 0x0104
    uint16_t allocTrackFlag;
    uint32_t reserved;
};
static_assert(sizeof(StrmSoundRecord) == 12);

struct WaveSoundRecord {
    uint32_t subNo;
    uint32_t unused;
    uint8_t channelPriority;
    uint8_t releasePriorityFix; // from version 0x0103
    uint16_t padding;
    uint32_t reserved;
};
static_assert(sizeof(WaveSoundRecord) == 16);

struct BankRecord {
    uint32_t labelIndex;
    uint32_t fileId;
    uint32_t reserved;
};
static_assert(sizeof(BankRecord) == 12);

struct PlayerRecord {
    uint32_t labelIndex;
    uint8_t playableSoundCount;
    uint8_t padding[3];
    uint32_t heapSize;
    uint32_t reserved;
};
static_assert(sizeof(PlayerRecord) == 16);

struct FileRecord {
    uint32_t fileSize;
    uint32_t waveDataFileSize;
    uint32_t unused;
    DataRef externalFileName;
    DataRef filePosTable;
};
static_assert(sizeof(FileRecord) == 28);

struct FilePosRecord {
    uint32_t groupId;
    uint32_t index;
};
static_assert(sizeof(FilePosRecord) == 8);

struct GroupRecord {
    uint32_t labelIndex;
    uint32_t unused;
    DataRef externalFileName;
    uint32_t offset;
    uint32_t size;
    uint32_t waveDataOffset;
    uint32_t waveDataSize;
    DataRef itemTable;
};
static_assert(sizeof(GroupRecord) == 40);

struct GroupItemRecord {
    uint32_t fileId;
    uint32_t offset;
    uint32_t size;
    uint32_t waveDataOffset;
    uint32_t waveDataSize;
    uint32_t reserved;
};
static_assert(sizeof(GroupItemRecord) == 24);

struct PlayerSettingsRecord {
    uint16_t seqSoundCount;
    uint16_t seqTrackCount;
    uint16_t strmSoundCount;
    uint16_t strmTrackCount;
    uint16_t strmChannelCount;
    uint16_t waveSoundCount;
    uint16_t waveTrackCount;
    uint16_t padding;
    uint32_t reserved;
};
static_assert(sizeof(PlayerSettingsRecord) == 20);

// The in-place conversion of a whole archive, as a walk for ConvertFileImage: the header, the information
// block with every record it reaches and the symbol block with its string table and label trees. Beyond
// the image bounds it holds the archive's own rules: records lie inside their block, labels end inside
// the symbol block, tree children and string entries are counted by their tables, and the images of
// groups kept inside the archive lie inside it. The file block is never touched.
bool Walk(FileConverter& c);

} // namespace SoundArchiveFile

} // namespace mw::snd
