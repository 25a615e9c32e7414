#pragma once
// The GM2 model image: a 112-byte header and records that lead to each other by 32-bit offsets from the
// image's first byte. A file begins "GMF2" (multi-byte fields little-endian, flag bytes plain) or "2FMG"
// (fields big-endian, every flag byte bit-reversed); ModelData::Convert turns either, in place and once,
// into the form the structs below describe: magic "GMF3", host-order fields, flag n of a flag field at
// bit n, and every offset replaced by the address of its record. Primitive-block payloads, base vertex
// positions, the node parameter floats and the node fields from offset 132 on stay big-endian for good.
//
// The structs are views of a converted image only: before conversion their pointer fields hold offsets.
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(sizeof(void*) == 4, "a converted model image keeps record addresses in its 32-bit offset fields");

struct ModelNodeRecord;
struct ModelTextureRecord;
struct ModelMaterialRecord;
struct ModelLayerRecord;
struct ModelMeshRecord;
struct ModelMorphSetRecord;
struct ModelMorphTargetRecord;
struct ModelBindingRecord;
struct ModelBindingGroupRecord;
struct ModelBindingEntryRecord;

// The image header; the counters from meshNodeCount to instanceBytes are filled by the conversion.
struct ModelData {
    char magic[4];
    uint32_t version; // 2 for a model that can be built
    uint8_t flags[4]; // bit 0 of flags[0]: the image is converted
    uint8_t unread12[12];
    uint16_t nodeCount;
    uint16_t textureCount;
    uint16_t word28;
    uint16_t materialCount;
    ModelNodeRecord* firstRoot; // the other roots follow through each node's next sibling
    ModelTextureRecord* firstTexture;
    uint32_t unread40;
    ModelMaterialRecord* firstMaterial;
    uint32_t word48;
    uint32_t word52;
    uint32_t meshNodeCount; // nodes with at least one mesh
    uint32_t meshCount;
    uint32_t lightNodeCount;
    uint32_t layerCount;
    uint32_t bindingRecordCount;
    uint32_t bindingGroupCount;
    uint32_t bindingEntryCount;
    uint32_t morphBytes;    // per node with a morph set: one morph state and two output buffers
    uint32_t instanceBytes; // the run-time records of one instance, morph work space included
    uint32_t polysurfCount; // "POLYSURF" nodes renamed so far
    uint8_t unread96[8];
    uint8_t drawFlags[4]; // bit 0 of drawFlags[0]: the light masks of every node are cleared when drawn
    float imageFloat;

    // Converts the size bytes at image in place, once; true when the image is a converted model image
    // afterwards. An image already converted is checked and left as it is. Offsets, counts and links are
    // checked against the image before any byte changes: a refused image keeps every byte.
    static bool Convert(ModelData* image, uint32_t size);
    static bool Convert(uint8_t* image, uint32_t size) { return Convert(reinterpret_cast<ModelData*>(image), size); }
};

constexpr uint8_t kModelImageConverted = 0x01;
constexpr uint32_t kModelImageVersion = 2;

namespace ModelNodeRuntimeMark {
// The vertex animation has widened the node's box by its amplitude (once per image, not per instance).
constexpr uint32_t kVertexAnimBox = 1u << 0;
} // namespace ModelNodeRuntimeMark

// Node flags (after conversion).
namespace ModelNodeFlag {
constexpr uint32_t kVisible = 1u << 0;
constexpr uint32_t kDeferred = 1u << 3;
constexpr uint32_t kCull = 1u << 4;
constexpr uint32_t kBillboard = 1u << 6;
constexpr uint32_t kLight = 1u << 8;
constexpr uint32_t kNoFog = 1u << 9;
constexpr uint32_t kShadowMesh = 1u << 11;
constexpr uint32_t kNoDepthWrite = 1u << 31;
} // namespace ModelNodeFlag

// Bits of a node's draw-option byte (the first byte of its never-converted flag word at 168).
namespace ModelDrawOption {
constexpr uint8_t kSkipUpdate = 1u << 1;
constexpr uint8_t kCutOut = 1u << 2;
constexpr uint8_t kFaceCamera = 1u << 3;
constexpr uint8_t kCameraHeading = 1u << 4;
constexpr uint8_t kDistortionMask = 3u << 5;
constexpr uint8_t kSecondList = 1u << 7;
} // namespace ModelDrawOption

// A float of the fields that stay big-endian (node fields from offset 132 on, the node parameters).
inline float ModelBigEndianFloat(uint32_t stored)
{
    const uint32_t bits = __builtin_bswap32(stored);
    float value;
    memcpy(&value, &bits, 4);
    return value;
}

// A big-endian float of an image array (positions, morph deltas), at any alignment.
inline float ModelLoadBigFloat(const uint8_t* at)
{
    uint32_t stored;
    memcpy(&stored, at, 4);
    return ModelBigEndianFloat(stored);
}
inline void ModelStoreBigFloat(uint8_t* at, float value)
{
    uint32_t bits;
    memcpy(&bits, &value, 4);
    bits = __builtin_bswap32(bits);
    memcpy(at, &bits, 4);
}

// The position format of a node whose positions (and morph deltas) are floats; any other value n means
// signed 16-bit values with n & 31 fraction bits.
constexpr int32_t kModelFloatPositions = -1;

// The parameter floats hold this value when a parameter is not set.
constexpr float kModelParamUnset = 3.4028235e38f;

struct ModelNodeRecord {
    char name[8]; // zero-padded, no terminator when all 8 are used
    uint32_t flags;
    uint8_t* positions; // x, y, z per vertex, big-endian, in positionFormat
    uint8_t* array16;
    ModelNodeRecord* firstChild;
    uint8_t* array24;
    ModelNodeRecord* next;
    ModelMeshRecord* firstMesh;
    ModelMorphSetRecord* morphSet;
    ModelBindingRecord* firstBinding;
    int32_t positionFormat; // a light node: red, green and blue in its first three bytes
    float translation[3];
    uint32_t morphComponents; // 3 x the vertex count of the first morph target
    float rotation[3];
    uint32_t unread76;
    float scale[3];
    uint8_t* colours; // 16-bit big-endian RGBA4 entries; null when the node has none
    // Light nodes keep their light's values from here to offset 135 (the lighting reads them).
    float boxCentre[3];
    uint32_t word108;
    float boxHalfExtents[3];
    uint32_t word124;
    float sortKey;
    uint32_t word132;       // a light node's shininess, big-endian
    uint32_t params[8];     // big-endian floats; kModelParamUnset when not set
    uint8_t drawOptions[4]; // never converted; only the first byte is read
    uint32_t distortionStrength; // big-endian float
    uint32_t fadeDistance;       // big-endian float
    // Not taken from the file: the conversion clears it. ModelNodeRuntimeMark bits.
    uint32_t runtimeMarks;
    uint32_t depthOffset; // big-endian float
};

struct ModelTextureRecord {
    char name[8];
    uint8_t* address8;
    ModelTextureRecord* next;
    uint8_t* image; // a "GCT0" texture image
    uint8_t flags[4]; // bits 0 and 2 of flags[0] choose the filter
    uint32_t word24;
};

namespace ModelMaterialFlag {
constexpr uint16_t kToon = 1u << 0;
constexpr uint16_t kUnlit = 1u << 2;
constexpr uint16_t kNoAlphaTest = 1u << 3;
constexpr uint16_t kReflection = 1u << 4;
constexpr uint16_t kSecondChannel = 1u << 5;
} // namespace ModelMaterialFlag

struct ModelMaterialRecord {
    char name[8];
    uint8_t* address8;
    ModelMaterialRecord* next;
    uint16_t flags; // bit 0 toon, 2 unlit, 3 no alpha test, 4 reflection, 5 second channel
    uint8_t mode;   // computed by the conversion
    uint8_t byte19;
    ModelLayerRecord* firstLayer;
};

// A layer colour after conversion: red, green, blue and alpha bytes, then the rest of the file's four
// floats as they were.
struct ModelLayerColour {
    uint8_t rgba[4];
    uint32_t rest[3];
};

struct ModelLayerRecord {
    uint8_t* address0;
    ModelLayerRecord* next;
    ModelTextureRecord* texture; // null for none
    uint32_t flags;
    ModelLayerColour colours[3];
};

namespace ModelLayerFlag {
constexpr uint32_t kBlendMask = 3u << 0;
constexpr uint32_t kClampS = 1u << 3;
constexpr uint32_t kClampT = 1u << 4;
constexpr uint32_t kColourLayer = 1u << 6;
constexpr uint32_t kTexCoordSetMask = 7u << 8;
constexpr uint32_t kMirrorS = 1u << 11;
constexpr uint32_t kMirrorT = 1u << 12;
constexpr uint32_t kReflection = 1u << 13;
constexpr uint32_t kClampBoth = 1u << 14;
} // namespace ModelLayerFlag

struct ModelMeshRecord {
    uint8_t* address0;
    ModelMeshRecord* next;
    uint8_t* firstBlock; // primitive blocks, back to back
    ModelMaterialRecord* material;
    uint16_t depthCode;     // 0xFFFE and 0xFFFF are codes of the mesh drawing
    uint16_t positionCount; // positions in the node's array (read from a node's first mesh)
    ModelBindingGroupRecord* skin; // null for a rigid mesh
    uint16_t blockCount;
    uint16_t translucent; // bit 0
    uint16_t texCoordSets;
    uint16_t highestColour; // the node's colour array has highestColour + 1 entries
};

// The head of a primitive block; its payload (console graphics data, big-endian) follows, and the next
// block begins 32 + (size without bit 31) bytes after this head.
struct ModelBlockHead {
    uint32_t size; // bit 31 is a flag
    uint16_t vertexCount;
    uint16_t triangleCount;
    uint8_t unread8[24];
};

constexpr uint32_t kModelBlockSizeMask = 0x7FFFFFFF;
constexpr uint32_t kModelMaxMorphTargets = 40;

struct ModelMorphSetRecord {
    uint16_t targetCount; // at most kModelMaxMorphTargets
    uint16_t unread2;
    uint32_t word4; // cleared by the conversion
    ModelMorphTargetRecord* firstTarget;
    uint32_t word12;
    uint32_t outputBytes; // one output buffer: the node's positions, rounded up to 32 bytes
};

struct ModelMorphTargetRecord {
    uint32_t word0;
    uint32_t word4;
    uint32_t word8;
    ModelMorphTargetRecord* next;
    uint32_t word16;
    uint16_t half20;
    uint16_t vertexCount; // every target of a set has the first target's count
    uint8_t* deltas;      // x, y, z per vertex in the node's position format, host order
};

struct ModelBindingRecord {
    uint8_t* address0;
    ModelBindingRecord* next;
    ModelBindingGroupRecord* firstGroup;
    uint32_t word12;
};

struct ModelBindingGroupRecord {
    uint8_t* address0;
    ModelBindingGroupRecord* next;
    ModelBindingEntryRecord* firstEntry;
    uint32_t word12;
};

struct ModelBindingEntryRecord {
    uint8_t* address0;
    ModelBindingEntryRecord* next;
    ModelNodeRecord* bone;
    float weight;
};

static_assert(sizeof(ModelData) == 112 && offsetof(ModelData, firstRoot) == 32 &&
              offsetof(ModelData, meshNodeCount) == 56 && offsetof(ModelData, instanceBytes) == 88 &&
              offsetof(ModelData, drawFlags) == 104);
static_assert(sizeof(ModelNodeRecord) == 188 && offsetof(ModelNodeRecord, positionFormat) == 44 &&
              offsetof(ModelNodeRecord, morphComponents) == 60 && offsetof(ModelNodeRecord, colours) == 92 &&
              offsetof(ModelNodeRecord, boxHalfExtents) == 112 && offsetof(ModelNodeRecord, sortKey) == 128 &&
              offsetof(ModelNodeRecord, params) == 136 && offsetof(ModelNodeRecord, drawOptions) == 168 &&
              offsetof(ModelNodeRecord, depthOffset) == 184);
static_assert(sizeof(ModelTextureRecord) == 28 && offsetof(ModelTextureRecord, image) == 16);
static_assert(sizeof(ModelMaterialRecord) == 24 && offsetof(ModelMaterialRecord, mode) == 18 &&
              offsetof(ModelMaterialRecord, firstLayer) == 20);
static_assert(sizeof(ModelLayerRecord) == 64 && offsetof(ModelLayerRecord, colours) == 16);
static_assert(sizeof(ModelMeshRecord) == 32 && offsetof(ModelMeshRecord, skin) == 20 &&
              offsetof(ModelMeshRecord, highestColour) == 30);
static_assert(sizeof(ModelBlockHead) == 32);
static_assert(sizeof(ModelMorphSetRecord) == 20 && sizeof(ModelMorphTargetRecord) == 28 &&
              offsetof(ModelMorphTargetRecord, vertexCount) == 22);
static_assert(sizeof(ModelBindingRecord) == 16 && sizeof(ModelBindingGroupRecord) == 16 &&
              sizeof(ModelBindingEntryRecord) == 16);

// The light a node name makes: plain names "LG", "CHR_LG" and "AMB_LG" (zero-padded), and kind + "LG" +
// two digits, such as "DIR_LG00".
enum class ModelLightKind : int8_t { None = -1, Chr, Amb, Dir, Pnt, Spt, Spc, Default };
struct ModelLightName {
    ModelLightKind kind;
    int32_t index; // the two digits; -1 for a default light
};
ModelLightName ParseModelLightName(const char name[8]);
