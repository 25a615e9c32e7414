/*
 * Turns pipeline keys into hashes, equality answers and file bytes, none of which include the
 * dirty flags. Hashing and comparison take their word counts from the same helpers, which read
 * them out of the key's own flag words, so keys that compare equal also hash equal. Writing zeroes
 * the left-out words in a copy and packs the fields in a fixed order that reading repeats.
 */
#include "console/gx/GxPipelineKey.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

uint32_t GeneratorCount(const GxVertexShaderKey& key)
{
    return (key.flags >> 1) & 15;
}

uint32_t ChannelCount(const GxVertexShaderKey& key)
{
    return (key.flags & GxKeyBits::kVertexChannelCountMask) >> GxKeyBits::kVertexChannelCountShift;
}

// Meaningful generator and channel words; counts outside their range select none.
uint32_t MeaningfulGenerators(const GxVertexShaderKey& key)
{
    // Four bits can hold 9 to 15, but texGens has eight words. Returning 0 keeps the hash loop and
    // the comparison inside the array, and the count itself still tells keys apart through the
    // flag word.
    const uint32_t n = GeneratorCount(key);
    return n <= 8 ? n : 0;
}

uint32_t MeaningfulChannels(const GxVertexShaderKey& key)
{
    const uint32_t n = ChannelCount(key);
    return n <= 2 ? n : 0;
}

uint32_t IndirectCount(const GxPixelShaderKey& key)
{
    const uint32_t n = key.flags & 7;
    return n <= 4 ? n : 0;
}

uint32_t StageCount(const GxPixelShaderKey& key)
{
    const uint32_t n = (key.flags >> 3) & 31;
    return n <= 16 ? n : 0;
}

// Shifting bytes out of the words gives the same file bytes on any host byte order, and the length
// need not fill the last word: byte 5 is bits 8-15 of words[1].
uint8_t* PutWords(uint8_t* out, const uint32_t* words, uint32_t bytes)
{
    for (uint32_t i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return out + bytes;
}

// Ors the bytes in, so the target words must be zero beforehand.
const uint8_t* GetWords(const uint8_t* in, uint32_t* words, uint32_t bytes)
{
    for (uint32_t i = 0; i < bytes; ++i)
        words[i / 4] |= static_cast<uint32_t>(in[i]) << (8 * (i % 4));
    return in + bytes;
}

} // namespace

void GxResetVertexKey(GxVertexShaderKey& key)
{
    std::memset(&key, 0, sizeof(key));
    key.dirty = 1;
}

void GxResetPixelKey(GxPixelShaderKey& key)
{
    std::memset(&key, 0, sizeof(key));
    key.dirty = 1;
    // Each byte is one swap table; 0xE4 holds the selectors 0, 1, 2, 3 from the low bits up, which
    // leaves the four components in place.
    key.swapTables = 0xE4E4E4E4u;
    key.alphaCompare = 63;
}

uint32_t GxHashVertexKey(const GxVertexShaderKey& key)
{
    // Xor ignores order and equal words cancel out, so different keys can share a hash; a match
    // has to be confirmed by the comparison.
    uint32_t h = key.modes[0] ^ key.modes[1] ^ key.counts[0] ^ key.counts[1] ^ key.types[0] ^ key.types[1]
                 ^ key.fractions[0] ^ key.fractions[1] ^ key.fractions[2] ^ key.flags;
    for (uint32_t i = 0; i < MeaningfulChannels(key); ++i)
        h ^= key.channels[i];
    for (uint32_t i = 0; i < MeaningfulGenerators(key); ++i)
        h ^= key.texGens[i];
    return h;
}

uint32_t GxHashPixelKey(const GxPixelShaderKey& key)
{
    uint32_t h = key.swapTables ^ key.alphaCompare ^ key.flags;
    for (uint32_t i = 0; i < IndirectCount(key); ++i)
        h ^= key.indirectStages[i];
    for (uint32_t s = 0; s < StageCount(key); ++s)
        h ^= key.tevStages[s][0] ^ key.tevStages[s][1] ^ key.tevStages[s][2];
    return h;
}

uint32_t GxHashPipelineKey(const GxPipelineKey& key)
{
    return GxHashVertexKey(key.vertex) ^ GxHashPixelKey(key.pixel);
}

bool GxVertexKeysEqual(const GxVertexShaderKey& a, const GxVertexShaderKey& b)
{
    // The flag words are compared first: once they match, the counts read from a hold for b as
    // well.
    if (a.flags != b.flags || std::memcmp(a.modes, b.modes, sizeof(a.modes)) != 0
        || std::memcmp(a.counts, b.counts, sizeof(a.counts)) != 0 || std::memcmp(a.types, b.types, sizeof(a.types)) != 0
        || std::memcmp(a.fractions, b.fractions, sizeof(a.fractions)) != 0)
        return false;
    return std::memcmp(a.channels, b.channels, MeaningfulChannels(a) * 4) == 0
           && std::memcmp(a.texGens, b.texGens, MeaningfulGenerators(a) * 4) == 0;
}

bool GxPixelKeysEqual(const GxPixelShaderKey& a, const GxPixelShaderKey& b)
{
    return a.swapTables == b.swapTables && a.alphaCompare == b.alphaCompare && a.flags == b.flags
           && std::memcmp(a.indirectStages, b.indirectStages, IndirectCount(a) * 4) == 0
           && std::memcmp(a.tevStages, b.tevStages, StageCount(a) * 12) == 0;
}

bool GxPipelineKeysEqual(const GxPipelineKey& a, const GxPipelineKey& b)
{
    return GxVertexKeysEqual(a.vertex, b.vertex) && GxPixelKeysEqual(a.pixel, b.pixel);
}

void GxWriteKeyBytes(const GxPipelineKey& key, uint8_t out[kGxKeyFileBytes])
{
    // Words that take no part in comparison are written as zero, so keys that compare equal have the same
    // bytes (a key list merged from several runs then lists each pipeline once).
    GxPipelineKey canonical = key;
    GxVertexShaderKey& v = canonical.vertex;
    GxPixelShaderKey& p = canonical.pixel;
    std::fill(v.channels + MeaningfulChannels(v), std::end(v.channels), 0u);
    std::fill(v.texGens + MeaningfulGenerators(v), std::end(v.texGens), 0u);
    std::fill(p.indirectStages + IndirectCount(p), std::end(p.indirectStages), 0u);
    // The stages are treated as one run of 48 words; with two stages in use, words 6 to 47 become
    // zero.
    std::fill(&p.tevStages[0][0] + StageCount(p) * 3, &p.tevStages[0][0] + std::size(p.tevStages) * 3, 0u);
    uint8_t* o = out;
    // Six bytes are enough for 21 attributes of 2 bits (42 bits), and eleven for 21 fractions of 4
    // bits (84 bits). Order and lengths must stay equal to those in GxReadKeyBytes.
    o = PutWords(o, v.modes, 6);
    o = PutWords(o, v.counts, 6);
    o = PutWords(o, v.types, 8);
    o = PutWords(o, v.fractions, 11);
    o = PutWords(o, v.texGens, 32);
    o = PutWords(o, &v.flags, 4);
    o = PutWords(o, v.channels, 8);
    o = PutWords(o, p.indirectStages, 16);
    o = PutWords(o, &p.tevStages[0][0], 192);
    o = PutWords(o, &p.swapTables, 4);
    o = PutWords(o, &p.alphaCompare, 4);
    PutWords(o, &p.flags, 4);
}

void GxReadKeyBytes(const uint8_t in[kGxKeyFileBytes], GxPipelineKey& key)
{
    // GetWords needs zeroed words, and the bytes a field does not store, such as bits 16-31 of
    // modes[1], stay zero.
    std::memset(&key, 0, sizeof(key));
    GxVertexShaderKey& v = key.vertex;
    GxPixelShaderKey& p = key.pixel;
    const uint8_t* i = in;
    i = GetWords(i, v.modes, 6);
    i = GetWords(i, v.counts, 6);
    i = GetWords(i, v.types, 8);
    i = GetWords(i, v.fractions, 11);
    i = GetWords(i, v.texGens, 32);
    i = GetWords(i, &v.flags, 4);
    i = GetWords(i, v.channels, 8);
    i = GetWords(i, p.indirectStages, 16);
    i = GetWords(i, &p.tevStages[0][0], 192);
    i = GetWords(i, &p.swapTables, 4);
    i = GetWords(i, &p.alphaCompare, 4);
    GetWords(i, &p.flags, 4);
}
