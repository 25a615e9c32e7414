#pragma once
// The particle effect file (".HEF") and the effect image of the game's resource lists: a 12-byte header
// (magic 0x46454548, whose little-endian bytes spell "HEEF", version, layer count) and one block per layer:
// texture name (32 bytes), pattern name slot (32 bytes, from version 0x00010002 on), flag word, duration,
// emission key count N, N keys of 72 bytes, particle life, colour key count M, M colour keys of 40 bytes.
// A block is 76 + 72 N + 40 M bytes (32 fewer without the pattern slot).
//
// Effect files are written little-endian at version 0x00010003 and read at versions 0x00010001 to
// 0x00010003. Effect images carry every block's pattern slot and may be in either byte order: a layer
// count of 0x10000 or more read little-endian marks a big-endian image, whose flag word allocates its
// fields from the most significant bit down.
//
// Readers never trust the data: a layer count above 8, a key count above 20 or a block that ends past the
// data is refused with an error result and the output left as it was.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game2/debug/particle/ParticleLayer.h"

constexpr uint32_t kEffectFileMagic = 0x46454548;
constexpr uint32_t kEffectFileVersion = 0x00010003;
// The oldest version, without the pattern name slot.
constexpr uint32_t kEffectFileFirstVersion = 0x00010001;
// Versions up to this one keep blending in the old additive flag (bit 5).
constexpr uint32_t kEffectFileOldBlendVersion = 0x00010002;
constexpr uint32_t kEffectFileNameSize = 32;
constexpr int32_t kEffectFileMaxLayers = 8;

enum EffectFileResult : int32_t {
    kEffectFileOk = 0,
    kEffectFileTruncated = -1,
    kEffectFileBadMagic = -2,
    kEffectFileBadVersion = -3,
    // A layer, key or colour key count beyond the room of the runtime.
    kEffectFileTooLarge = -4,
    kEffectFileOpenFailed = -5,
    kEffectFileWriteFailed = -6,
};

// One layer block as the file holds it, flag word in this machine's bit order.
struct EffectFileLayer {
    char textureName[kEffectFileNameSize];
    char patternName[kEffectFileNameSize];
    uint32_t flags;
    uint16_t duration;
    uint16_t keyCount;
    EmitKey keys[ParticleLayer::kMaxKeys];
    uint16_t life;
    uint16_t colorKeyCount;
    ColorKey colorKeys[ParticleLayer::kMaxColorKeys];
};

struct EffectFile {
    uint32_t magic;
    uint32_t version;
    int32_t layerCount;
    EffectFileLayer layers[kEffectFileMaxLayers];
};

// A little-endian effect file of size bytes. Version 0x00010002 and older have their blend mode taken from
// the old additive flag (bits 13-16 cleared, bit 5 copied into bit 13); version 0x00010001 blocks have no
// pattern name slot (read as empty). Bytes after the last block are ignored.
int32_t DecodeEffectFile(const void* data, size_t size, EffectFile* out);
// The file's bytes: little-endian, version 0x00010003, layers below the layer count (clamped to 0..8).
std::vector<uint8_t> EncodeEffectFile(const EffectFile& file);
// An effect image of either byte order; magic and version are carried but not checked, and every block
// has its pattern name slot.
int32_t DecodeEffectImage(const void* data, size_t size, EffectFile* out);

// The host file functions over the codec. Saving writes a temporary file beside the target and renames it
// over the target, so a failed save leaves the old file; either reports its failure.
int32_t LoadEffectFile(const char* path, EffectFile* out);
int32_t SaveEffectFile(const char* path, const EffectFile& file);
// The write behind SaveEffectFile, for the tools' other files: size bytes to a temporary file beside path,
// flushed and renamed over path; false on any failure, with the old file left as it was.
bool WriteFileReplacing(const char* path, const void* data, size_t size);

// A big-endian image's flag word (as its 32 bits read big-endian) in this machine's bit order: shape in
// bits 31-28 and blend mode in bits 18-15 (each keeping its low three value bits), flag bits 4-12 in bits
// 27-19, flag bits 17-31 in bits 14-0.
uint32_t ConvertBigEndianLayerFlags(uint32_t word);

// Copies a layer's stored settings (flags, duration, life, keys) between a block and a runtime layer.
void CaptureEffectLayer(const ParticleLayer& layer, EffectFileLayer* block);
void ApplyEffectLayer(const EffectFileLayer& block, ParticleLayer* layer);
