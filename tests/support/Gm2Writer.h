#pragma once
// Builds GM2 model images in either file form: "GMF2" (fields little-endian, flag bytes plain) or "2FMG"
// (fields big-endian, flag bytes bit-reversed, layer blend and texture-set bits in their stored order).
// Records are laid out one after another in the order the converter meets them; the Layout tells where
// each lies so that tests can patch the result.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ByteImage.h"

class Gm2Writer {
public:
    struct Bone {
        std::string node; // the bound bone, by node name
        float weight = 1.0f;
    };
    struct Mesh {
        int material = 0;       // index into materials
        int skinGroup = -1;     // index of a binding group, counted over the whole image in node order
        uint16_t depthCode = 0;
        uint16_t positionCount = 0;
        uint16_t translucent = 0;
        uint16_t texCoordSets = 1;
        uint16_t highestColour = 0;
        std::vector<uint32_t> blocks = {64}; // payload sizes (bit 31 may be set)
        std::vector<Bytes> payloads;         // per block, the payload's first bytes (zeros when absent)
        uint16_t firstBlockVertices = 0;     // the vertex and triangle counts of the first block's head
        uint16_t firstBlockTriangles = 0;
    };
    struct MorphTarget {
        std::vector<float> deltas; // x, y, z per vertex (stored in the node's position format)
    };
    // The light values a light node keeps in place of its box and position format.
    struct Light {
        uint8_t rgb[3] = {0, 0, 0};
        float distance = 0, brightness = 0;
        uint32_t distanceFunction = 0, spotFunction = 0;
        float cone = 0, intensity = 1, shininess = 0;
    };
    struct Node {
        std::string name;
        uint32_t flags = 1; // visible
        float translation[3] = {0, 0, 0};
        float rotation[3] = {0, 0, 0};
        float scale[3] = {1, 1, 1};
        float boxCentre[3] = {0, 0, 0};
        float boxHalf[3] = {1, 1, 1};
        float sortKey = 0;
        int32_t positionFormat = -1;
        std::vector<float> positions; // x, y, z per vertex; none gives offset 0
        int colourEntries = 0;        // 0 stores the float 1.0 (no colour array)
        std::vector<uint16_t> colours; // the first entries of the colour array (RGBA4, red highest)
        std::vector<Mesh> meshes;
        std::vector<MorphTarget> morphs;
        // binding records, each a list of groups, each a list of weighted bones
        std::vector<std::vector<std::vector<Bone>>> bindings;
        uint8_t drawOptions = 0;
        float distortionStrength = 0; // big-endian at 172, like the draw options never converted
        std::optional<Light> light; // written over the box and position format when set
        float params[8] = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f, 3.4028235e38f,
                           3.4028235e38f, 3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
        std::vector<Node> children;
    };
    struct Texture {
        std::string name;
        uint8_t flags = 0;
        bool image = true; // a "GCT0" image of width x height in format
        uint16_t width = 8, height = 8;
        uint32_t format = 6;
        uint32_t imageFlags = 0;
        float minLod = 0, maxLod = 0;
        // The texel bytes after the image's header, as the console lays them out; zeros where this is short
        // (it is cut at width x height x 4 bytes).
        std::vector<uint8_t> texels = {};
    };
    struct Layer {
        uint32_t flags = 0;
        int texture = -1;
        float colours[3][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    };
    struct Material {
        std::string name;
        uint16_t flags = 0;
        uint8_t mode = 0; // the stored byte 18; its top two bits survive the conversion
        std::vector<Layer> layers = {Layer{}};
    };
    struct Layout {
        std::map<std::string, uint32_t> nodes; // by name: the node record's offset (the last of a repeated name)
        std::vector<uint32_t> textures, materials, layers, meshes, textureImages;
    };

    uint32_t version = 2;
    uint8_t headerFlags = 0;
    uint8_t drawFlags = 0; // header byte 104
    float imageFloat = 0;
    std::vector<Node> roots;
    std::vector<Texture> textures;
    std::vector<Material> materials;
    // Header counts; negative: the real number.
    int nodeCount = -1, textureCount = -1, materialCount = -1;

    Bytes Build(bool bigEndian, Layout* layout = nullptr) const;
};

// A field of a built image in its file order.
void Gm2Patch32(Bytes& image, uint32_t at, uint32_t value, bool bigEndian);
