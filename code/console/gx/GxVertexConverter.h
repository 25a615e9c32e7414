#pragma once
// Conversion of console vertices (attributes absent, direct or indexed; fixed-point or float components;
// packed console colours) into the one Direct3D layout per vertex format: float3 positions and normals,
// RGBA8 colours, float2 texture coordinates and 32-bit matrix indices.
//
// Every vertex format the game draws has two converters specialised to its exact attribute list: one
// reads values in host order (draw batches), one in the console's big-endian order (display lists).
// They sit in a trie keyed by attribute keys, built once before the first draw and read-only afterwards,
// so the render thread and the main thread may convert at the same time without locks.
#include <cstdint>

#include "engine/core/String.h"

struct GxVertexLayout;

// Attribute key: component type << 24 | count code << 16 | input mode << 8 | attribute number.
constexpr uint32_t GxAttributeKey(uint32_t attribute, uint32_t mode, uint32_t countCode, uint32_t type)
{
    return type << 24 | countCode << 16 | mode << 8 | attribute;
}

// One attribute present in a vertex format, in ascending attribute number. Built by the vertex layout
// compile; the converters read the offsets and the scale from it.
struct GxAttributeLayout {
    uint32_t key;
    // Set for a normal that the shader does not receive (taken from the normal-binormal-tangent
    // attribute): it has no output element, so nothing may be written for it.
    uint8_t skip;
    uint8_t padding[3];
    float scale; // 1 / 2^fraction
    uint8_t outputOffset;
    uint8_t inputOffset;
    uint8_t componentCount;
    uint8_t outputWords;
};
static_assert(sizeof(GxAttributeLayout) == 16);

// Converts `count` vertices; array bases and strides are indexed by attribute number (26 each), the
// snapshot of the arrays taken with the vertices. Returns the bytes written: destination stride times
// the vertices kept (a vertex whose leading position index is 0xFFFF is dropped).
using GxVertexConvertFn = uint32_t (*)(const uint8_t* source, uint32_t sourceStride, uint8_t* destination,
                                       uint32_t destinationStride, uint32_t count, const GxAttributeLayout* layouts,
                                       const void* const* arrayBases, const uint8_t* arrayStrides);

// A node of the registry trie. The root has key 0 and no parent; a node's converters are set only where
// a registered format ends.
struct GxConverterNode {
    uint32_t key;
    GxConverterNode* parent;
    GxConverterNode* nextSibling;
    GxConverterNode* firstChild;
    GxVertexConvertFn host;
    GxVertexConvertFn bigEndian;
};

class GXVertexConverter {
public:
    static constexpr uint32_t kHostOrder = 0;
    static constexpr uint32_t kBigEndian = 1;

    // Registers every format the game draws. Runs its registration once per process; later calls
    // return at once.
    static void InitConverter();
    // The converter of the layout's exact attribute list for the variant (kHostOrder or kBigEndian), or
    // null after reporting the format as missing.
    static GxVertexConvertFn Find(const GxVertexLayout& layout, uint32_t variant);
    // Reports the registration line the layout's format would need (MissingConverterLine).
    static void ReportMissingConverter(const GxVertexLayout& layout);
    // "GX_INIT_CONVERTER<n>(" then per attribute its attribute, mode, count and type names joined by
    // ", ", the attributes joined by ",\t\t", then ");".
    static String MissingConverterLine(const GxVertexLayout& layout);

    // Walks from the root through the keys, creating the nodes that are missing, and stores both
    // converters in the last node.
    static void Register(const uint32_t* keys, uint32_t count, GxVertexConvertFn host, GxVertexConvertFn bigEndian);
};

// Registers the formats of the converter table (GxVertexFormats.cpp).
void GxRegisterVertexFormats();
