/*
 * Converts particle effects between their packed bytes and the fixed-size EffectFile struct, and
 * moves those bytes to and from disk. Both decoders share ReadEffect, which picks the byte order,
 * checks the header and reads the layer blocks through a bounded reader, checking each count
 * before the keys it announces. Encoding is the mirror image and must keep the same field order as
 * the readers. Loading and saving wrap the codec in host file calls, while capture and apply copy
 * settings between a block and a runtime layer.
 */
#include "game2/debug/particle/EffectFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr size_t kEffectHeaderSize = 12;
// Layer counts from here on, read little-endian, mark a big-endian image.
constexpr uint32_t kSwappedCountMark = 0x10000;

uint16_t Swap16(uint16_t v) { return uint16_t(v >> 8 | v << 8); }
uint32_t Swap32(uint32_t v) { return v >> 24 | (v >> 8 & 0xFF00) | (v << 8 & 0xFF0000) | v << 24; }

// Reads values of the data's byte order from a bounded byte range.
class EffectReader {
public:
    EffectReader(const void* data, size_t size, bool swap)
        : bytes_(static_cast<const uint8_t*>(data)), size_(size), swap_(swap)
    {
    }
    // The subtraction cannot wrap while pos_ stays within size_, which holds because callers check
    // here before they read.
    bool Has(size_t n) const { return n <= size_ - pos_; }
    // Does no bounds check of its own, so a Has call covering these bytes must come first.
    void Bytes(void* out, size_t n)
    {
        std::memcpy(out, bytes_ + pos_, n);
        pos_ += n;
    }
    uint16_t U16()
    {
        uint16_t v;
        Bytes(&v, 2);
        return swap_ ? Swap16(v) : v;
    }
    uint32_t U32()
    {
        uint32_t v;
        Bytes(&v, 4);
        return swap_ ? Swap32(v) : v;
    }
    int32_t I32() { return int32_t(U32()); }
    float F32()
    {
        const uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    bool Swapped() const { return swap_; }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t pos_ = 0;
    bool swap_;
};

// Reads 72 bytes unchecked; ReadLayerBlock has already made sure that all keys are present. The
// order must match the writes in EncodeEffectFile.
void ReadEmitKey(EffectReader& in, EmitKey* key)
{
    key->frame = in.I32();
    key->count = in.I32();
    key->interval = in.I32();
    for (float& r : key->reserved)
        r = in.F32();
    // Braced initialisers are evaluated left to right, so the three reads arrive as x, y, z; the
    // arguments of a plain function call would have no such order.
    key->direction = {in.F32(), in.F32(), in.F32()};
    key->range = {in.F32(), in.F32(), in.F32()};
    key->spreadX = in.F32();
    key->spreadY = in.F32();
    key->thirdAngle = in.F32();
    key->speed = in.F32();
    key->gravity = in.F32();
    key->randomSize = in.I32();
}

void ReadColorKey(EffectReader& in, ColorKey* key)
{
    key->frame = in.I32();
    for (uint32_t& r : key->reserved)
        r = in.U32();
    key->width = in.F32();
    key->height = in.F32();
    key->colour = in.U32();
}

// One layer block: too large when a count is beyond the room, truncated when the block ends past the data.
int32_t ReadLayerBlock(EffectReader& in, bool hasPatternSlot, EffectFileLayer* layer)
{
    const size_t names = hasPatternSlot ? 2 * kEffectFileNameSize : kEffectFileNameSize;
    if (!in.Has(names + 8))
        return kEffectFileTruncated;
    in.Bytes(layer->textureName, kEffectFileNameSize);
    if (hasPatternSlot)
        in.Bytes(layer->patternName, kEffectFileNameSize);
    else
        std::memset(layer->patternName, 0, kEffectFileNameSize);
    const uint32_t flags = in.U32();
    // U32 has already put the bytes in order; a big-endian word still needs its bit fields
    // mirrored.
    layer->flags = in.Swapped() ? ConvertBigEndianLayerFlags(flags) : flags;
    layer->duration = in.U16();
    layer->keyCount = in.U16();
    if (layer->keyCount > ParticleLayer::kMaxKeys)
        return kEffectFileTooLarge;
    // The extra 4 bytes are the life and the colour key count that follow the keys, so 2 keys need
    // 2 * 72 + 4 = 148 bytes. sizeof stands for the packed size here, so padding or a new member
    // in EmitKey would break the check.
    if (!in.Has(size_t(layer->keyCount) * sizeof(EmitKey) + 4))
        return kEffectFileTruncated;
    for (int32_t i = 0; i < layer->keyCount; ++i)
        ReadEmitKey(in, &layer->keys[i]);
    layer->life = in.U16();
    layer->colorKeyCount = in.U16();
    if (layer->colorKeyCount > ParticleLayer::kMaxColorKeys)
        return kEffectFileTooLarge;
    if (!in.Has(size_t(layer->colorKeyCount) * sizeof(ColorKey)))
        return kEffectFileTruncated;
    for (int32_t i = 0; i < layer->colorKeyCount; ++i)
        ReadColorKey(in, &layer->colorKeys[i]);
    return kEffectFileOk;
}

// Header and blocks into a scratch copy, which replaces out only when everything was read.
int32_t ReadEffect(const void* data, size_t size, bool isFile, EffectFile* out)
{
    if (data == nullptr || size < kEffectHeaderSize)
        return kEffectFileTruncated;
    uint32_t rawCount;
    std::memcpy(&rawCount, static_cast<const uint8_t*>(data) + 8, 4);
    // A big-endian count of 3 is stored as 00 00 00 03 and reads little-endian as 0x03000000, well
    // past the mark, while a little-endian 3 stays 3. Effect files have one fixed byte order, so
    // they are never swapped.
    const bool swap = !isFile && rawCount >= kSwappedCountMark;
    EffectReader in(data, size, swap);
    auto scratch = std::make_unique<EffectFile>();
    // Zeroing leaves layers past the layer count, and keys past each key count, as zeros in the
    // result.
    std::memset(scratch.get(), 0, sizeof(EffectFile));
    scratch->magic = in.U32();
    scratch->version = in.U32();
    scratch->layerCount = in.I32();
    if (isFile && scratch->magic != kEffectFileMagic)
        return kEffectFileBadMagic;
    if (isFile && (scratch->version < kEffectFileFirstVersion || scratch->version > kEffectFileVersion))
        return kEffectFileBadVersion;
    if (scratch->layerCount < 0 || scratch->layerCount > kEffectFileMaxLayers)
        return kEffectFileTooLarge;
    // Images have the slot whatever their version says; among the accepted file versions only the
    // first lacks it.
    const bool patternSlot = !isFile || scratch->version > kEffectFileFirstVersion;
    for (int32_t i = 0; i < scratch->layerCount; ++i) {
        EffectFileLayer& layer = scratch->layers[i];
        const int32_t result = ReadLayerBlock(in, patternSlot, &layer);
        if (result != kEffectFileOk)
            return result;
        // The old additive flag becomes blend mode 1 and its absence mode 0; the old flag itself
        // stays as it was.
        if (isFile && scratch->version <= kEffectFileOldBlendVersion) {
            layer.flags &= ~kLayerBlendMask;
            if ((layer.flags & kLayerOldAdditive) != 0)
                layer.flags |= 1u << kLayerBlendShift;
        }
    }
    std::memcpy(out, scratch.get(), sizeof(EffectFile));
    return kEffectFileOk;
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    // Shifting rather than copying memory makes the output little-endian on any host: 0x00010003
    // goes out as 03 00 01 00.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(v >> shift));
}

void PutF32(std::vector<uint8_t>& out, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Put32(out, bits);
}

void PutBytes(std::vector<uint8_t>& out, const void* bytes, size_t n)
{
    const uint8_t* b = static_cast<const uint8_t*>(bytes);
    out.insert(out.end(), b, b + n);
}

} // namespace

uint32_t ConvertBigEndianLayerFlags(uint32_t word)
{
    // Bit 31 - k of the big-endian word is flag bit k, except inside the two 4-bit fields, whose value
    // bits run the other way.
    uint32_t flags = 0;
    for (uint32_t k = 0; k < 32; ++k)
        if ((word >> (31 - k) & 1) != 0)
            flags |= 1u << k;
    // The mirroring above also turned each field's value around, and this turns it back. Blend
    // mode 1 sits at bit 15 of the word and lands on flag bit 16, the field's bit 3, which gives 1
    // << 0 = 1 again. The mask drops the field's top value bit.
    const auto field = [flags](uint32_t low) {
        uint32_t value = 0;
        for (uint32_t b = 0; b < 4; ++b)
            if ((flags >> (low + b) & 1) != 0)
                value |= 1u << (3 - b);
        return (value & 7u) << low;
    };
    return (flags & ~(kLayerShapeMask | kLayerBlendMask)) | field(0) | field(kLayerBlendShift);
}

int32_t DecodeEffectFile(const void* data, size_t size, EffectFile* out)
{
    return ReadEffect(data, size, true, out);
}

int32_t DecodeEffectImage(const void* data, size_t size, EffectFile* out)
{
    return ReadEffect(data, size, false, out);
}

std::vector<uint8_t> EncodeEffectFile(const EffectFile& file)
{
    std::vector<uint8_t> out;
    int32_t count = file.layerCount;
    count = count < 0 ? 0 : count > kEffectFileMaxLayers ? kEffectFileMaxLayers : count;
    // The magic and version held in file are ignored in favour of the current ones, so a decoded
    // older file is saved in the new layout, its blend mode already converted by the decoder.
    Put32(out, kEffectFileMagic);
    Put32(out, kEffectFileVersion);
    Put32(out, uint32_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const EffectFileLayer& layer = file.layers[i];
        // The clamped counts are both written and used as loop limits, so a stored count agrees
        // with the number of keys after it.
        const uint16_t keyCount = layer.keyCount < ParticleLayer::kMaxKeys ? layer.keyCount : ParticleLayer::kMaxKeys;
        const uint16_t colorKeyCount =
            layer.colorKeyCount < ParticleLayer::kMaxColorKeys ? layer.colorKeyCount : ParticleLayer::kMaxColorKeys;
        PutBytes(out, layer.textureName, kEffectFileNameSize);
        PutBytes(out, layer.patternName, kEffectFileNameSize);
        Put32(out, layer.flags);
        Put16(out, layer.duration);
        Put16(out, keyCount);
        for (int32_t k = 0; k < keyCount; ++k) {
            const EmitKey& key = layer.keys[k];
            Put32(out, uint32_t(key.frame));
            Put32(out, uint32_t(key.count));
            Put32(out, uint32_t(key.interval));
            for (float r : key.reserved)
                PutF32(out, r);
            for (const Vec3* v : {&key.direction, &key.range}) {
                PutF32(out, v->x);
                PutF32(out, v->y);
                PutF32(out, v->z);
            }
            PutF32(out, key.spreadX);
            PutF32(out, key.spreadY);
            PutF32(out, key.thirdAngle);
            PutF32(out, key.speed);
            PutF32(out, key.gravity);
            Put32(out, uint32_t(key.randomSize));
        }
        Put16(out, layer.life);
        Put16(out, colorKeyCount);
        for (int32_t k = 0; k < colorKeyCount; ++k) {
            const ColorKey& key = layer.colorKeys[k];
            Put32(out, uint32_t(key.frame));
            for (uint32_t r : key.reserved)
                Put32(out, r);
            PutF32(out, key.width);
            PutF32(out, key.height);
            Put32(out, key.colour);
        }
    }
    return out;
}

int32_t LoadEffectFile(const char* path, EffectFile* out)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return kEffectFileOpenFailed;
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error; ferror tells them apart, and it must be
    // asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return kEffectFileTruncated;
    return DecodeEffectFile(bytes.data(), bytes.size(), out);
}

bool WriteFileReplacing(const char* path, const void* data, size_t size)
{
    const std::string temporary = std::string(path) + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr)
        return false;
    // Each outcome is kept in its own variable so that the file is closed even after a failed
    // write. Buffered data may fail only at the flush or the close, so all three count.
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    const bool flushed = std::fflush(out) == 0;
    const bool closed = std::fclose(out) == 0;
    if (!written || !flushed || !closed || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int32_t SaveEffectFile(const char* path, const EffectFile& file)
{
    const std::vector<uint8_t> bytes = EncodeEffectFile(file);
    return WriteFileReplacing(path, bytes.data(), bytes.size()) ? kEffectFileOk : kEffectFileWriteFailed;
}

// The names in the block are not touched, so the caller fills them. The key arrays are copied
// whole, entries past the counts included.
void CaptureEffectLayer(const ParticleLayer& layer, EffectFileLayer* block)
{
    block->flags = layer.flags;
    block->duration = layer.duration;
    block->keyCount = layer.keyCount;
    std::memcpy(block->keys, layer.keys, sizeof block->keys);
    block->life = layer.life;
    block->colorKeyCount = layer.colorKeyCount;
    std::memcpy(block->colorKeys, layer.colorKeys, sizeof block->colorKeys);
}

void ApplyEffectLayer(const EffectFileLayer& block, ParticleLayer* layer)
{
    layer->flags = block.flags;
    layer->duration = block.duration;
    layer->keyCount = block.keyCount;
    std::memcpy(layer->keys, block.keys, sizeof layer->keys);
    layer->life = block.life;
    layer->colorKeyCount = block.colorKeyCount;
    std::memcpy(layer->colorKeys, block.colorKeys, sizeof layer->colorKeys);
    // The old index belongs to the replaced keys and could lie past the new key count.
    layer->keyIndex = 0;
}
