#pragma once
// Builds particle effect files and effect images from their layout, byte by byte, in either byte order:
// header (magic, version, layer count), then per layer the texture name, the pattern name slot (omitted on
// request, as in the oldest files), the flag word, duration, emission keys, life and colour keys. A
// big-endian image stores its flag word with the fields allocated from the most significant bit down.
// Independent of the codec under test, so that a fault of its writer cannot hide a fault of its reader.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/ByteImage.h"

struct EffectKeyFixture {
    int32_t frame = 0;
    int32_t count = 1;
    int32_t interval = 1;
    float direction[3] = {0, 0, 0};
    float range[3] = {0, 0, 0};
    float spreadX = 0, spreadY = 0;
    float speed = 0, gravity = 0;
    int32_t randomSize = 0;
};

struct EffectColorFixture {
    int32_t frame = 0;
    float width = 5.0f, height = 5.0f;
    uint32_t colour = 0xFFFFFFFF;
};

struct EffectLayerFixture {
    std::string texture = "(NONE)";
    std::string pattern = "(NONE)";
    uint32_t flags = 0x281;
    uint16_t duration = 0;
    std::vector<EffectKeyFixture> keys = {EffectKeyFixture{}};
    uint16_t life = 120;
    std::vector<EffectColorFixture> colours = {EffectColorFixture{}};
};

class EffectImageWriter {
public:
    uint32_t magic = 0x46454548;
    uint32_t version = 0x00010003;
    bool bigEndian = false;
    bool patternSlot = true;
    // Stored instead of the number of layers when not negative.
    int64_t layerCountOverride = -1;
    std::vector<EffectLayerFixture> layers;

    // The flag word of a big-endian image for flags in this machine's bit order.
    static uint32_t BigEndianFlags(uint32_t flags)
    {
        uint32_t word = 0;
        const uint32_t shape = flags & 0xF, blend = flags >> 13 & 0xF;
        for (uint32_t b = 0; b < 4; ++b) {
            if ((shape >> b & 1) != 0)
                word |= 1u << (28 + b);
            if ((blend >> b & 1) != 0)
                word |= 1u << (15 + b);
        }
        for (uint32_t k = 4; k <= 12; ++k)
            if ((flags >> k & 1) != 0)
                word |= 1u << (31 - k);
        for (uint32_t k = 17; k <= 31; ++k)
            if ((flags >> k & 1) != 0)
                word |= 1u << (31 - k);
        return word;
    }

    // Bytes of one layer block (size checks of the tests).
    static size_t BlockSize(size_t keys, size_t colours, bool withPatternSlot)
    {
        return 76 + 72 * keys + 40 * colours - (withPatternSlot ? 0 : 32);
    }

    Bytes Build() const
    {
        Bytes out;
        U32(out, magic);
        U32(out, version);
        U32(out, uint32_t(layerCountOverride >= 0 ? layerCountOverride : int64_t(layers.size())));
        for (const EffectLayerFixture& layer : layers) {
            Name(out, layer.texture);
            if (patternSlot)
                Name(out, layer.pattern);
            U32(out, bigEndian ? BigEndianFlags(layer.flags) : layer.flags);
            U16(out, layer.duration);
            U16(out, uint16_t(layer.keys.size()));
            for (const EffectKeyFixture& key : layer.keys) {
                U32(out, uint32_t(key.frame));
                U32(out, uint32_t(key.count));
                U32(out, uint32_t(key.interval));
                for (int i = 0; i < 3; ++i)
                    F32(out, 0.0f);
                for (float v : key.direction)
                    F32(out, v);
                for (float v : key.range)
                    F32(out, v);
                F32(out, key.spreadX);
                F32(out, key.spreadY);
                F32(out, key.spreadX);
                F32(out, key.speed);
                F32(out, key.gravity);
                U32(out, uint32_t(key.randomSize));
            }
            U16(out, layer.life);
            U16(out, uint16_t(layer.colours.size()));
            for (const EffectColorFixture& colour : layer.colours) {
                U32(out, uint32_t(colour.frame));
                for (int i = 0; i < 6; ++i)
                    U32(out, 0);
                F32(out, colour.width);
                F32(out, colour.height);
                U32(out, colour.colour);
            }
        }
        return out;
    }

private:
    void U32(Bytes& out, uint32_t v) const { PutU32(out, out.size(), v, bigEndian); }
    void U16(Bytes& out, uint16_t v) const { PutU16(out, out.size(), v, bigEndian); }
    void F32(Bytes& out, float v) const
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(out, bits);
    }
    static void Name(Bytes& out, const std::string& name)
    {
        char field[32] = {};
        std::memcpy(field, name.data(), name.size() < 31 ? name.size() : 31);
        out.insert(out.end(), field, field + 32);
    }
};

// A "canm" pattern image: header (magic, an unread word, cell count, hold in two-tick units, cell width and
// height), then the cells as column and row pairs in host order.
inline Bytes PatternImage(int32_t hold, float cellWidth, float cellHeight, const std::vector<std::pair<int16_t, int16_t>>& cells)
{
    Bytes out(24 + 4 * cells.size(), 0);
    std::memcpy(out.data(), "canm", 4);
    const int32_t count = int32_t(cells.size());
    std::memcpy(out.data() + 8, &count, 4);
    std::memcpy(out.data() + 12, &hold, 4);
    std::memcpy(out.data() + 16, &cellWidth, 4);
    std::memcpy(out.data() + 20, &cellHeight, 4);
    for (size_t i = 0; i < cells.size(); ++i) {
        std::memcpy(out.data() + 24 + 4 * i, &cells[i].first, 2);
        std::memcpy(out.data() + 26 + 4 * i, &cells[i].second, 2);
    }
    return out;
}
