#pragma once
// A GM2 image held on a 16-byte boundary, as a loaded file is, and the model fixtures the model tests share.
#include <cstdint>
#include <cstring>
#include <memory>

#include "game2/model/ModelData.h"
#include "support/Gm2Writer.h"

class Gm2Image {
public:
    explicit Gm2Image(const Bytes& bytes) : size_(uint32_t(bytes.size())), words_(new uint32_t[bytes.size() / 4 + 4]())
    {
        if (!bytes.empty())
            memcpy(words_.get(), bytes.data(), bytes.size());
    }
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(words_.get()); }
    ModelData* data() { return reinterpret_cast<ModelData*>(words_.get()); }
    uint32_t size() const { return size_; }
    Bytes Copy() const
    {
        const auto* b = reinterpret_cast<const uint8_t*>(words_.get());
        return Bytes(b, b + size_);
    }
    // Puts other bytes at the same address (so that converted images compare byte for byte).
    void Load(const Bytes& bytes)
    {
        size_ = uint32_t(bytes.size());
        memcpy(words_.get(), bytes.data(), bytes.size());
    }

private:
    uint32_t size_;
    std::unique_ptr<uint32_t[]> words_;
};

inline Gm2Writer::Node Gm2Node(const char* name, std::vector<Gm2Writer::Node> children = {})
{
    Gm2Writer::Node node;
    node.name = name;
    node.children = std::move(children);
    return node;
}

// Display-list primitives of (command, vertex count): a zero byte, the command, the count; zero vertex data of
// 9 bytes a vertex, the size of a rigid vertex of a node without colours and with one texture-coordinate set.
inline Bytes Primitives(std::initializer_list<std::pair<uint8_t, uint16_t>> list)
{
    Bytes out;
    for (const auto& [command, count] : list) {
        out.insert(out.end(), {0, command, uint8_t(count >> 8), uint8_t(count)});
        out.resize(out.size() + size_t(count) * 9);
    }
    return out;
}

inline Gm2Writer::Material Gm2Material(const char* name)
{
    Gm2Writer::Material material;
    material.name = name;
    return material;
}

// A model with something of every kind: two textures, two materials (one of two layers), meshes with
// blocks, a skin binding, a float morph set, light nodes and renamed nodes.
inline Gm2Writer RichModel()
{
    Gm2Writer w;
    w.imageFloat = 2.5f;
    w.drawFlags = 1;
    w.textures = {{"TEXA", 1}, {"TEXB", 4}};
    Gm2Writer::Material one;
    one.name = "MATA";
    one.flags = 0x0C;
    one.mode = 0xC0;
    one.layers[0].texture = 0;
    one.layers[0].flags = 0x0001 | 0x0100 | 0x0008;
    one.layers[0].colours[0][0] = 1.5f;
    one.layers[0].colours[0][1] = -0.2f;
    one.layers[0].colours[0][2] = 0.5f;
    Gm2Writer::Material two;
    two.name = "MATB";
    two.layers = {Gm2Writer::Layer{}, Gm2Writer::Layer{}};
    two.layers[0].texture = 1;
    two.layers[1].flags = 0x0040 | 0x0002 | 0x0400;
    two.layers[1].texture = 0;
    w.materials = {one, two};

    Gm2Writer::Node root = Gm2Node("ROOT");
    root.translation[0] = 1.0f;
    Gm2Writer::Node body = Gm2Node("POLYSURF");
    body.positions = {0, 0, 0, 1, 1, 1};
    body.meshes.resize(2);
    body.meshes[0].positionCount = 2;
    body.meshes[1].material = 1;
    body.meshes[1].blocks = {32, 0x80000040};
    body.morphs = {{{1, 2, 3, 4, 5, 6}}, {{0, 0, 0, -1, -1, -1}}};
    body.colourEntries = 4;
    body.meshes[0].highestColour = 3;
    Gm2Writer::Node skin = Gm2Node("SKIN");
    skin.bindings = {{{{"BONE", 0.75f}, {"ROOT", 0.25f}}}};
    skin.meshes.resize(1);
    skin.meshes[0].skinGroup = 0;
    Gm2Writer::Node bone = Gm2Node("BONE", {Gm2Node("POLYSURF")});
    root.children = {body, skin, bone, Gm2Node("DIR_LG00"), Gm2Node("DIR_LG0A"), Gm2Node("LG")};
    w.roots = {root, Gm2Node("POLYSURF")};
    return w;
}
