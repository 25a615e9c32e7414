/*
 * Serialises the writer's tracks, materials and key tables into one byte image in either byte
 * order, with every link stored as an offset from the start of the image. Build reserves a 48-byte
 * header, then emits the track tree, then the material chain, calling EmitTable for whatever is
 * keyed. Each record is reserved first and its offset is then written into the link field of its
 * parent or predecessor. Offsets of tracks and blocks are gathered in a Layout, so a caller can
 * find them in the result.
 */
#include "Ga2Writer.h"

#include <cstring>
#include <functional>

namespace {

// Works with offsets, not pointers, because every Reserve may move the buffer.
class Emitter {
public:
    explicit Emitter(bool big) : big(big) {}
    // New bytes are zero, so a field nobody writes reads as zero and an unset link as null.
    uint32_t Reserve(uint32_t bytes)
    {
        PadTo(out, 4);
        const uint32_t at = uint32_t(out.size());
        out.resize(out.size() + bytes);
        return at;
    }
    void Word(uint32_t at, uint32_t v) { PutU32(out, at, v, big); }
    void Half(uint32_t at, uint16_t v) { PutU16(out, at, v, big); }
    // A big-endian image also reverses the bit order inside the flag byte, which byte swapping
    // alone would not do.
    void Flag(uint32_t at, uint8_t v) { out[at] = big ? ReverseBits8(v) : v; }

    Bytes out;
    bool big;
};

uint32_t EmitTable(Emitter& e, const Ga2Writer::Table& table, Ga2Writer::Layout& layout)
{
    const uint32_t at = e.Reserve(32);
    e.Flag(at, table.flags);
    e.Half(at + 2, table.vectorFlags);
    e.Word(at + 4, table.loopStart);
    e.Word(at + 8, table.endTime);
    e.Word(at + 12, uint32_t(table.lists.size()));
    // One word more than there are lists: with two lists the array takes 12 bytes and its last
    // word stays zero.
    const uint32_t array = e.Reserve(uint32_t(table.lists.size() + 1) * 4);
    e.Word(at + 28, array);
    for (size_t i = 0; i < table.lists.size(); ++i) {
        const Ga2Writer::List& list = table.lists[i];
        const uint32_t l = e.Reserve(8 + 4 * uint32_t(list.blocks.size()));
        e.Word(array + 4 * uint32_t(i), l);
        e.Half(l, uint16_t(list.blocks.size()));
        e.Half(l + 2, list.channel);
        for (size_t b = 0; b < list.blocks.size(); ++b) {
            const Ga2Writer::Block& block = list.blocks[b];
            const bool wide = block.kind <= 3;
            // Kinds 0 to 3 store 4-byte floats, 4 to 6 store 16-bit integers, and higher kinds
            // leave rawBytes of zeros. Three values of kind 5 take 6 bytes, so the trailer starts
            // at k + 10.
            const uint32_t fieldBytes = block.kind > 6 ? block.rawBytes : uint32_t(block.values.size()) * (wide ? 4 : 2);
            const uint32_t k = e.Reserve(4 + fieldBytes + uint32_t(block.trailer.size()));
            layout.blocks.push_back(k);
            e.Word(l + 8 + 4 * uint32_t(b), k);
            e.out[k] = block.kind;
            e.out[k + 1] = block.scale;
            e.Half(k + 2, block.keyCount);
            if (block.kind <= 6)
                for (size_t v = 0; v < block.values.size(); ++v) {
                    if (wide) {
                        const float f = float(block.values[v]);
                        uint32_t bits;
                        memcpy(&bits, &f, 4);
                        e.Word(k + 4 + 4 * uint32_t(v), bits);
                    } else {
                        // Values must fit a signed 16-bit integer, -32768 to 32767.
                        e.Half(k + 4 + 2 * uint32_t(v), uint16_t(int16_t(block.values[v])));
                    }
                }
            // Without a trailer the index could lie just past the buffer's end, so the copy is
            // skipped.
            if (!block.trailer.empty())
                memcpy(&e.out[k + 4 + fieldBytes], block.trailer.data(), block.trailer.size());
        }
    }
    return at;
}

} // namespace

Bytes Ga2Writer::Build(bool big, Layout* layoutOut) const
{
    Emitter e(big);
    Layout layout;
    e.Reserve(48);
    memcpy(&e.out[0], big ? "2NAG" : "GAN2", 4);
    e.Word(4, version);
    e.Word(12, length);
    int tracks = 0;
    // Writes a track, then its subtree depth first. The link parameter is the offset of the word
    // that must point to this track: the parent's field at 20 for a first child, the previous
    // sibling's at 28 otherwise.
    std::function<void(const Track&, uint32_t)> emit = [&](const Track& track, uint32_t link) {
        ++tracks;
        const uint32_t at = e.Reserve(36);
        layout.tracks[track.name] = at;
        e.Word(link, at);
        // Names are cut at eight bytes; shorter ones are followed by zeros, and a full one has no
        // terminator.
        memcpy(&e.out[at], track.name.data(), std::min<size_t>(8, track.name.size()));
        e.Word(at + 12, 0xDEAD);
        if (track.keyed)
            e.Word(at + 32, EmitTable(e, track.table, layout));
        // Each sibling is found again by name after its subtree is written, so a track must not
        // share its name with one of its own descendants.
        uint32_t childLink = at + 20;
        for (const Track& child : track.children) {
            emit(child, childLink);
            childLink = layout.tracks[child.name] + 28;
        }
    };
    uint32_t rootLink = 32;
    for (const Track& root : roots) {
        emit(root, rootLink);
        rootLink = layout.tracks[root.name] + 28;
    }
    // Materials chain through their field at 20, and each one's layers hang from 28 and chain
    // through 8.
    uint32_t materialLink = 28;
    for (const Material& material : materials) {
        const uint32_t at = e.Reserve(32);
        e.Word(materialLink, at);
        materialLink = at + 20;
        memcpy(&e.out[at], material.name.data(), std::min<size_t>(8, material.name.size()));
        if (material.keyed)
            e.Word(at + 24, EmitTable(e, material.table, layout));
        uint32_t layerLink = at + 28;
        for (const Layer& layer : material.layers) {
            const uint32_t l = e.Reserve(16);
            e.Word(layerLink, l);
            layerLink = l + 8;
            if (layer.keyed)
                e.Word(l + 12, EmitTable(e, layer.table, layout));
        }
    }
    // A negative trackCount means the number actually emitted, known only after the roots are
    // written; any other value overrides it, even if it disagrees with the tree.
    e.Half(20, uint16_t(trackCount >= 0 ? trackCount : tracks));
    e.Half(26, 0x5555);
    // The two triples take offsets 36 to 40 and 42 to 46, filling the header exactly to 48.
    for (int i = 0; i < 3; ++i) {
        e.Half(36 + 2 * uint32_t(i), uint16_t(move[i]));
        e.Half(42 + 2 * uint32_t(i), uint16_t(endOffset[i]));
    }
    PadTo(e.out, 16);
    if (layoutOut != nullptr)
        *layoutOut = layout;
    return e.out;
}
