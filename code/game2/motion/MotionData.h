#pragma once
// The GA2 motion image: a 48-byte header, a tree of node tracks named like model nodes, each with a table
// of animated channels whose keys are packed in blocks of seven kinds, and a list of material animations.
// A file begins "GAN2" (own byte order, little-endian) or "2NAG" (reversed: fields big-endian, flag bytes
// bit-reversed); the conversion turns either, in place and once, into "GAN3" with every offset replaced by
// the address of its record. The structs below are views of a converted image only.
#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "a converted motion image keeps record addresses in its 32-bit offset fields");

struct MotionDataNode;
struct MotionChannelTable;
struct MotionKeyList;
struct MaterialAnimData;
struct LayerAnimData;

constexpr uint32_t kMotionImageVersion = 0x01000000;
constexpr uint8_t kMotionImageConverted = 0x01;
constexpr uint32_t kMotionQueueCapacity = 256;

struct MotionData {
    char magic[4];
    uint32_t version;
    uint32_t word8;
    uint32_t length; // hundredths of a frame
    uint8_t flags[4]; // bit 0 of flags[0]: converted
    uint16_t trackCount;
    uint8_t unread22[4];
    uint16_t keyedTrackCount; // written by the conversion
    MaterialAnimData* firstMaterial;
    MotionDataNode* firstRoot;
    int16_t move[3];      // root displacement over the motion, 1/16 units
    int16_t endOffset[3]; // 1/16 units

    // Converts the size bytes at image in place, once; true when they are a converted motion image
    // afterwards. Offsets, counts and blocks are checked against the image before any byte changes: a
    // refused image keeps every byte.
    static bool Convert(uint8_t* image, uint32_t size);
    // The track named name (packed), or with a null name the given key, in each root track's subtree in turn.
    static MotionDataNode* FindNode(MotionData* image, const char* name, uint64_t key);
    // The tracks with a channel table inside the named track's subtree (itself included), or anywhere with a
    // null name.
    static int32_t CountTracks(MotionData* image, const char* name);
};

// Fast-path classes of a node track: a table of 3 or 6 channels, ids 5 or less, only "LinearS16WK" blocks.
enum MotionFastPath : uint32_t { kMotionFastPathNone = 0, kMotionFastPath3 = 1, kMotionFastPath6 = 2 };

struct MotionDataNode {
    char name[8]; // upper-case, zero-filled: the packed node name key
    uint8_t flags[4];
    uint32_t fastPath;
    uint8_t* address16;
    MotionDataNode* firstChild;
    uint8_t* address24;
    MotionDataNode* next;
    MotionChannelTable* channels; // null: the track carries no keys

    // Depth first over the track and its descendants (children in sibling order): the first track whose
    // name key equals key.
    static MotionDataNode* FindByKey(MotionDataNode* track, uint64_t key);
};

struct MotionChannelTable {
    uint8_t flags;  // bit 0 loop
    uint8_t flags1;
    uint16_t vectorFlags; // bit 0 translation as a vector, bit 1 rotation as a vector
    uint32_t loopStart;   // hundredths of a frame
    uint32_t endTime;
    uint32_t listCount;
    uint8_t unread16[12];
    MotionKeyList** lists; // one per channel, ended by a null entry
};

// Key-block kinds.
enum MotionKeyKind : uint8_t {
    kKeySpline = 0,
    kKeyLinear = 1,
    kKeyStep = 2,
    kKeyFlat = 3,
    kKeyLinearS16 = 4,
    kKeyLinearS16WK = 5,
    kKeySplineS16 = 6,
};

struct MotionKeyBlock {
    uint8_t kind;
    uint8_t scale; // kinds 4 and 5: low nibble value scale 2^-n, high nibble duration scale or frames per key
    uint16_t keyCount;
    // keys follow; kind 6 ends with four exponent bytes
};

struct MotionKeyList {
    uint16_t blockCount;
    uint16_t channel;
    uint32_t unread4;
    MotionKeyBlock* blocks[1]; // blockCount entries, in time order
};

struct MaterialAnimData {
    char name[8];
    uint8_t flags[4];
    uint32_t unread12;
    uint8_t* address16;
    MaterialAnimData* next;
    MotionChannelTable* channels; // material colour channels 768 to 775
    LayerAnimData* firstLayer;
};

struct LayerAnimData {
    uint8_t flags[4];
    uint8_t* address4;
    LayerAnimData* next;
    MotionChannelTable* channels; // texture-coordinate channels 784 to 787
};

static_assert(sizeof(MotionData) == 48 && offsetof(MotionData, keyedTrackCount) == 26 &&
              offsetof(MotionData, firstRoot) == 32 && offsetof(MotionData, endOffset) == 42);
static_assert(sizeof(MotionDataNode) == 36 && offsetof(MotionDataNode, channels) == 32);
static_assert(sizeof(MotionChannelTable) == 32 && offsetof(MotionChannelTable, lists) == 28);
static_assert(sizeof(MotionKeyBlock) == 4 && offsetof(MotionKeyList, blocks) == 8);
static_assert(sizeof(MaterialAnimData) == 32 && offsetof(MaterialAnimData, firstLayer) == 28);
static_assert(sizeof(LayerAnimData) == 16);

// Bytes of one key of a kind, 0 for a kind that is carried through unconverted.
constexpr uint32_t MotionKeyBytes(uint8_t kind)
{
    return kind <= kKeyFlat ? (kind == kKeySpline ? 16u : 8u)
           : kind == kKeyLinearS16   ? 4u
           : kind == kKeyLinearS16WK ? 2u
           : kind == kKeySplineS16   ? 8u
                                     : 0u;
}
