/*
 * Serialises a model description into one growing byte buffer. Build places textures, materials
 * and then the node trees, reserving each record at the end of the buffer and writing its offset
 * into the link field of the record before it or above it. Reserved bytes are zero, so a link that
 * is not written ends its list. References to bones and skin groups may point forward, so they are
 * collected during the walk and filled in after it. The emitter applies the chosen byte order,
 * except for fields that are big-endian in both forms.
 */
#include "Gm2Writer.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

uint32_t FloatBits(float f)
{
    uint32_t bits;
    memcpy(&bits, &f, 4);
    return bits;
}

// Swaps bits a and b and leaves the rest: Exchange(1, 0, 1) gives 2, while a value with both or
// neither set comes back unchanged.
uint32_t Exchange(uint32_t flags, int a, int b)
{
    const uint32_t bitA = flags >> a & 1, bitB = flags >> b & 1;
    return (flags & ~(1u << a | 1u << b)) | bitA << b | bitB << a;
}

// Holds the image and addresses it by offset. Reserve can move the buffer, so a pointer or
// reference into out must not be kept across a call to it.
class Gm2Emitter {
public:
    Gm2Emitter(bool big) : big(big) {}

    // Aligns the start, not the end: at a size of 70 a request for 16 bytes returns 72 and leaves
    // the size at 88.
    uint32_t Reserve(uint32_t bytes)
    {
        PadTo(out, 4);
        const uint32_t at = uint32_t(out.size());
        out.resize(out.size() + bytes);
        return at;
    }
    void Word(uint32_t at, uint32_t v) { PutU32(out, at, v, big); }
    void Half(uint32_t at, uint16_t v) { PutU16(out, at, v, big); }
    void Float(uint32_t at, float f) { Word(at, FloatBits(f)); }
    void BigWord(uint32_t at, uint32_t v) { PutU32(out, at, v, true); }
    void BigFloat(uint32_t at, float f) { BigWord(at, FloatBits(f)); }
    // Flag bytes: flag n of the host word lands where the converter finds it.
    void Flags(uint32_t at, uint32_t flags)
    {
        // The bytes go low to high in both forms, and only the bits inside each are turned round:
        // flags of 1 give 01 00 00 00 or 80 00 00 00.
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = uint8_t(flags >> (8 * i));
            out[at + i] = big ? ReverseBits8(b) : b;
        }
    }
    // A shorter name is filled up by the reserved zeros; one of eight characters has no closing
    // zero, and longer ones are cut.
    void Name(uint32_t at, const std::string& name) { memcpy(&out[at], name.data(), std::min<size_t>(8, name.size())); }
    // A node record keeps its name with a-z upper-cased, the form node look-ups compare against.
    void NodeName(uint32_t at, const std::string& name)
    {
        for (size_t i = 0; i < name.size() && i < 8; ++i)
            out[at + i] = uint8_t(name[i] >= 'a' && name[i] <= 'z' ? name[i] - 'a' + 'A' : name[i]);
    }

    Bytes out;
    bool big;
};

} // namespace

// The layout is built even when the caller passes null, because links are resolved through it. A
// material, texture or skin group index past its list, or a bone naming no node, makes at() throw
// std::out_of_range.
Bytes Gm2Writer::Build(bool big, Layout* layoutOut) const
{
    Gm2Emitter e(big);
    Layout layout;
    // Being the first reservation, the header lies at 0, which lets the code below use plain
    // numbers for its fields. It also means that no other record has offset 0, so 0 can stand for
    // "none".
    const uint32_t header = e.Reserve(112);
    memcpy(&e.out[header], big ? "2FMG" : "GMF2", 4);
    e.Word(4, version);
    e.Flags(8, headerFlags);

    // Textures first, each with its image behind it.
    uint32_t previous = 36;
    for (const Texture& texture : textures) {
        const uint32_t at = e.Reserve(28);
        layout.textures.push_back(at);
        // previous is the field awaiting the next texture's offset: header field 36 at first, then
        // field 12 of the texture just placed.
        e.Word(previous, at);
        previous = at + 12;
        e.Name(at, texture.name);
        e.Flags(at + 20, texture.flags);
        uint32_t image = 0;
        if (texture.image) {
            image = e.Reserve(64);
            memcpy(&e.out[image], "GCT0", 4);
            PutU32(e.out, image + 4, texture.format, true);
            PutU16(e.out, image + 8, texture.width, true);
            PutU16(e.out, image + 10, texture.height, true);
            PutU32(e.out, image + 12, texture.imageFlags, true);
            // The texel offset counts from the image's start, and the texels follow its 64-byte
            // header directly.
            PutU32(e.out, image + 16, 64, true);
            PutU32(e.out, image + 24, FloatBits(texture.minLod), true);
            PutU32(e.out, image + 28, FloatBits(texture.maxLod), true);
            // Four bytes per texel are set aside whatever the format, so 8x8 takes 256.
            const uint32_t texels = e.Reserve(uint32_t(texture.width) * texture.height * 4);
            // Nothing lies behind the texels yet, so the distance to the buffer's end is exactly
            // the room just reserved.
            std::copy_n(texture.texels.begin(), std::min<size_t>(texture.texels.size(), e.out.size() - texels),
                        e.out.begin() + texels);
        }
        // An entry of 0 is kept for a texture without an image, so that the indices match those of
        // textures.
        layout.textureImages.push_back(image);
        e.Word(at + 16, image);
    }

    // Materials and their layers are laid out before the nodes so that meshes can name them.
    std::vector<uint32_t> layerAt;
    previous = 44;
    for (const Material& material : materials) {
        const uint32_t at = e.Reserve(24);
        layout.materials.push_back(at);
        e.Word(previous, at);
        previous = at + 12;
        e.Name(at, material.name);
        // The mode becomes the third flag byte, at 18: flags 0x0102 with mode 0x80 make
        // 0x00800102.
        e.Flags(at + 16, uint32_t(material.flags) | uint32_t(material.mode) << 16);
        uint32_t layerLink = at + 20;
        for (const Layer& layer : material.layers) {
            const uint32_t l = e.Reserve(64);
            layout.layers.push_back(l);
            e.Word(layerLink, l);
            layerLink = l + 4;
            if (layer.texture >= 0)
                e.Word(l + 8, layout.textures.at(size_t(layer.texture)));
            // The swaps must come before Flags turns the bits of each byte round. In the
            // big-endian form 0x100 becomes 0x400, which is stored as the bytes 00 20 00 00.
            e.Flags(l + 12, big ? Exchange(Exchange(layer.flags, 0, 1), 8, 10) : layer.flags);
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 4; ++k)
                    e.Float(l + 16 + 16 * uint32_t(c) + 4 * uint32_t(k), layer.colours[c][k]);
        }
    }

    // Nodes depth first; bone and skin links are filled once every node and group has its place.
    std::vector<std::pair<uint32_t, std::string>> boneFields;
    std::vector<std::pair<uint32_t, int>> skinFields;
    // Group offsets in the order written, over all nodes; a mesh's skinGroup indexes this list and
    // may name a group of a later node.
    std::vector<uint32_t> groups;
    int nodes = 0;
    // Writes a node with everything it owns, then its children. link is the field that receives
    // the node's offset; std::function lets the lambda call itself.
    std::function<void(const Node&, uint32_t)> emit = [&](const Node& node, uint32_t link) {
        ++nodes;
        const uint32_t at = e.Reserve(188);
        layout.nodes[node.name] = at;
        e.Word(link, at);
        e.NodeName(at, node.name);
        e.Flags(at + 8, node.flags);
        e.Word(at + 44, uint32_t(node.positionFormat));
        for (int i = 0; i < 3; ++i) {
            e.Float(at + 48 + 4 * uint32_t(i), node.translation[i]);
            e.Float(at + 64 + 4 * uint32_t(i), node.rotation[i]);
            e.Float(at + 80 + 4 * uint32_t(i), node.scale[i]);
            e.Float(at + 96 + 4 * uint32_t(i), node.boxCentre[i]);
            e.Float(at + 112 + 4 * uint32_t(i), node.boxHalf[i]);
        }
        e.Float(at + 128, node.sortKey);
        // These fields share offsets with the position format and the box, so they must be written
        // after them. Colours 1, 2, 3 pack to 0x030201. The arrays below still follow
        // node.positionFormat, not the colour stored over it.
        if (const std::optional<Light>& light = node.light) {
            e.Word(at + 44, uint32_t(light->rgb[0]) | uint32_t(light->rgb[1]) << 8 | uint32_t(light->rgb[2]) << 16);
            e.Float(at + 96, light->distance);
            e.Float(at + 100, light->brightness);
            e.Word(at + 104, light->distanceFunction);
            e.Word(at + 108, light->spotFunction);
            e.Float(at + 112, light->cone);
            e.Float(at + 124, light->intensity);
            e.BigFloat(at + 132, light->shininess);
        }
        for (int i = 0; i < 8; ++i)
            e.BigFloat(at + 136 + 4 * uint32_t(i), node.params[i]);
        e.out[at + 168] = node.drawOptions;
        e.BigFloat(at + 172, node.distortionStrength);
        const bool floats = node.positionFormat == -1;
        // Positions are big-endian in both forms. Any format but -1 stores s16 values, dropping
        // the fraction: 3.7 is kept as 3.
        if (!node.positions.empty()) {
            const uint32_t p = e.Reserve(uint32_t(node.positions.size()) * (floats ? 4 : 2));
            for (size_t i = 0; i < node.positions.size(); ++i) {
                if (floats)
                    e.BigFloat(p + 4 * uint32_t(i), node.positions[i]);
                else
                    PutU16(e.out, p + 2 * i, uint16_t(int16_t(node.positions[i])), true);
            }
            e.Word(at + 12, p);
        }
        // Field 92 holds either the offset of the colour array or the float 1.0. colourEntries
        // sets the array's size, so extra colours are dropped and absent ones stay zero.
        if (node.colourEntries > 0) {
            const uint32_t c = e.Reserve(uint32_t(node.colourEntries) * 2);
            for (size_t i = 0; i < node.colours.size() && i < size_t(node.colourEntries); ++i)
                PutU16(e.out, c + 2 * i, node.colours[i], true);
            e.Word(at + 92, c);
        } else
            e.Float(at + 92, 1.0f);

        uint32_t bindingLink = at + 40;
        // Three nested lists of 16-byte records: each record links to its next sibling at 4, and
        // the upper two levels hold their first child at 8.
        for (const auto& record : node.bindings) {
            const uint32_t r = e.Reserve(16);
            e.Word(bindingLink, r);
            bindingLink = r + 4;
            uint32_t groupLink = r + 8;
            for (const auto& group : record) {
                const uint32_t g = e.Reserve(16);
                groups.push_back(g);
                e.Word(groupLink, g);
                groupLink = g + 4;
                uint32_t entryLink = g + 8;
                for (const Bone& bone : group) {
                    const uint32_t b = e.Reserve(16);
                    e.Word(entryLink, b);
                    entryLink = b + 4;
                    // The bone's node may not have been written yet, so only the field and the
                    // name are noted here.
                    boneFields.push_back({b + 8, bone.node});
                    e.Float(b + 12, bone.weight);
                }
            }
        }
        uint32_t meshLink = at + 32;
        for (const Mesh& mesh : node.meshes) {
            const uint32_t m = e.Reserve(32);
            layout.meshes.push_back(m);
            e.Word(meshLink, m);
            meshLink = m + 4;
            e.Word(m + 12, layout.materials.at(size_t(mesh.material)));
            e.Half(m + 16, mesh.depthCode);
            e.Half(m + 18, mesh.positionCount);
            if (mesh.skinGroup >= 0)
                skinFields.push_back({m + 20, mesh.skinGroup});
            e.Half(m + 24, uint16_t(mesh.blocks.size()));
            e.Half(m + 26, mesh.translucent);
            e.Half(m + 28, mesh.texCoordSets);
            e.Half(m + 30, mesh.highestColour);
            uint32_t first = 0;
            // Blocks carry no links: they follow one another, each head with its payload behind
            // it, and the mesh keeps only the first one's offset, or 0 without blocks.
            for (size_t i = 0; i < mesh.blocks.size(); ++i) {
                const uint32_t size = mesh.blocks[i];
                const uint32_t b = e.Reserve(32);
                if (first == 0) {
                    first = b;
                    PutU16(e.out, b + 4, mesh.firstBlockVertices, true);
                    PutU16(e.out, b + 6, mesh.firstBlockTriangles, true);
                }
                // The size is stored with bit 31 intact, but the room leaves it out: 0x80000040
                // reserves 64 bytes.
                PutU32(e.out, b, size, true);
                const uint32_t payload = e.Reserve(size & 0x7FFFFFFF);
                // An empty payload has no data pointer to copy from.
                const size_t copy = i < mesh.payloads.size()
                    ? std::min<size_t>(mesh.payloads[i].size(), size & 0x7FFFFFFF) : 0;
                if (copy != 0)
                    memcpy(&e.out[payload], mesh.payloads[i].data(), copy);
            }
            e.Word(m + 8, first);
        }
        if (!node.morphs.empty()) {
            const uint32_t set = e.Reserve(20);
            e.Word(at + 36, set);
            e.Half(set, uint16_t(node.morphs.size()));
            e.Word(set + 4, 0xDEADBEEF);
            uint32_t targetLink = set + 8;
            for (const MorphTarget& target : node.morphs) {
                const uint32_t t = e.Reserve(28);
                e.Word(targetLink, t);
                targetLink = t + 12;
                // Three deltas make a vertex, so 12 of them give a count of 4.
                e.Half(t + 22, uint16_t(target.deltas.size() / 3));
                // The deltas share the node's position format, but unlike the positions they
                // follow the file's byte order.
                const uint32_t d = e.Reserve(uint32_t(target.deltas.size()) * (floats ? 4 : 2));
                for (size_t i = 0; i < target.deltas.size(); ++i) {
                    if (floats)
                        e.Float(d + 4 * uint32_t(i), target.deltas[i]);
                    else
                        e.Half(d + 2 * uint32_t(i), uint16_t(int16_t(target.deltas[i])));
                }
                e.Word(t + 24, d);
            }
        }
        uint32_t childLink = at + 20;
        // The first child hangs on field 20 of its parent, each later one on field 28 of the
        // sibling before it; the roots are chained the same way from header field 32.
        for (const Node& child : node.children) {
            emit(child, childLink);
            childLink = layout.nodes[child.name] + 28;
        }
    };
    uint32_t rootLink = 32;
    for (const Node& root : roots) {
        emit(root, rootLink);
        rootLink = layout.nodes[root.name] + 28;
    }
    // Every node now has its offset. For a repeated name the bone gets the node written last.
    for (const auto& [field, name] : boneFields)
        e.Word(field, layout.nodes.at(name));
    for (const auto& [field, group] : skinFields)
        e.Word(field, groups.at(size_t(group)));

    // A count set by the test replaces the real one without changing the records; nodes includes
    // children at every depth.
    e.Half(24, uint16_t(nodeCount >= 0 ? nodeCount : nodes));
    e.Half(26, uint16_t(textureCount >= 0 ? textureCount : int(textures.size())));
    e.Half(30, uint16_t(materialCount >= 0 ? materialCount : int(materials.size())));
    // This byte is bit-reversed in both forms, unlike the header flags at 8.
    e.out[104] = ReverseBits8(drawFlags);
    PutU32(e.out, 108, FloatBits(imageFloat), true);
    PadTo(e.out, 32);
    if (layoutOut != nullptr)
        *layoutOut = layout;
    return e.out;
}

void Gm2Patch32(Bytes& image, uint32_t at, uint32_t value, bool bigEndian)
{
    PutU32(image, at, value, bigEndian);
}
