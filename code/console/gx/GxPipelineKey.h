#pragma once
// The pipeline key: the part of the emulated graphics state that decides what the generated shaders look
// like, normalised so that settings without effect do not split pipelines. A vertex half and a pixel
// half, each headed by its own dirty flag; words beyond the counts in the flag words never take part in
// hashing or comparison.
#include <cstdint>

// Vertex half of the pipeline key. The flag word's current position-matrix index (bits 5-11), colour
// channel count (bits 12-13) and fog-on bit (bit 22) are written by setters; the pipeline selection
// derives the rest from the state. Attribute n sits at bit 2n of the mode and count pairs, 3n of the
// type words and 4n of the fraction words; only attributes 0 to 20 are ever set.
struct GxVertexShaderKey {
    uint8_t dirty;
    uint32_t modes[2];
    uint32_t counts[2];
    uint32_t types[2];
    uint32_t fractions[3];
    uint32_t texGens[8];
    // Bit 0 normal from the normal-binormal-tangent attribute, 1-4 generator count, 5-11 current
    // position-matrix index, 12-13 colour-channel count, 14-21 primitive code, 22 fog on.
    uint32_t flags;
    // Channel 0 and 1: colour control in the low half, alpha control in the high half.
    uint32_t channels[2];
};

// Pixel half of the pipeline key: the alpha-compare word (comparison 0, comparison 1 << 3, logic
// operation << 6) and in the flag word alpha writes (bit 8), destination alpha (bit 9) and the fog type
// (bits 10-12) are written by setters; the indirect count (bits 0-2) and TEV stage count (bits 3-7) by
// the pipeline selection.
struct GxPixelShaderKey {
    uint8_t dirty;
    uint32_t indirectStages[4];
    uint32_t tevStages[16][3];
    uint32_t swapTables;
    uint32_t alphaCompare;
    uint32_t flags;
};

namespace GxKeyBits {
constexpr uint32_t kVertexMatrixIndexShift = 5;
constexpr uint32_t kVertexMatrixIndexMask = 0x7Fu << 5;
constexpr uint32_t kVertexChannelCountShift = 12;
constexpr uint32_t kVertexChannelCountMask = 3u << 12;
constexpr uint32_t kVertexFog = 1u << 22;
constexpr uint32_t kPixelAlphaWrite = 1u << 8;
constexpr uint32_t kPixelDstAlpha = 1u << 9;
constexpr uint32_t kPixelFogShift = 10;
constexpr uint32_t kPixelFogMask = 7u << 10;
} // namespace GxKeyBits

// A field of a little-endian bit string held in words; a field may straddle two words.
inline uint32_t GxGetBits(const uint32_t* words, uint32_t bit, uint32_t width)
{
    const uint32_t word = bit / 32;
    const uint32_t shift = bit % 32;
    uint64_t window = words[word];
    if (shift + width > 32)
        window |= static_cast<uint64_t>(words[word + 1]) << 32;
    return static_cast<uint32_t>(window >> shift) & ((1u << width) - 1);
}

inline void GxPutBits(uint32_t* words, uint32_t bit, uint32_t width, uint32_t value)
{
    for (uint32_t i = 0; i < width; ++i) {
        const uint32_t mask = 1u << ((bit + i) % 32);
        if (value & (1u << i))
            words[(bit + i) / 32] |= mask;
        else
            words[(bit + i) / 32] &= ~mask;
    }
}

struct GxPipelineKey {
    GxVertexShaderKey vertex;
    GxPixelShaderKey pixel;
};

// Both halves zero and dirty, swap word 0xE4E4E4E4 and alpha-compare word 63 (both comparisons pass).
void GxResetVertexKey(GxVertexShaderKey& key);
void GxResetPixelKey(GxPixelShaderKey& key);
uint32_t GxHashVertexKey(const GxVertexShaderKey& key);
uint32_t GxHashPixelKey(const GxPixelShaderKey& key);
uint32_t GxHashPipelineKey(const GxPipelineKey& key);
bool GxVertexKeysEqual(const GxVertexShaderKey& a, const GxVertexShaderKey& b);
bool GxPixelKeysEqual(const GxPixelShaderKey& a, const GxPixelShaderKey& b);
bool GxPipelineKeysEqual(const GxPipelineKey& a, const GxPipelineKey& b);

// The key's bytes in the pipeline cache file: 75 of the vertex half (modes 6, counts 6, types 8,
// fractions 11, generators 32, flags 4, channels 8), then 220 of the pixel half (indirect stages 16, TEV
// stages 192, swap 4, alpha compare 4, flags 4).
constexpr uint32_t kGxKeyFileBytes = 295;
// Writes the twelve key fields (no dirty flags; the bytes of the vertex half that never hold data left
// out) as little-endian bytes, the words beyond the counts as zero: keys that compare equal write the
// same bytes.
void GxWriteKeyBytes(const GxPipelineKey& key, uint8_t out[kGxKeyFileBytes]);
// The inverse; the dirty flags are cleared.
void GxReadKeyBytes(const uint8_t in[kGxKeyFileBytes], GxPipelineKey& key);
