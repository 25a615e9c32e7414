#pragma once
// The compiled vertex format of a pipeline: the Direct3D input elements of the converted vertex, one
// attribute layout per attribute present, both vertex sizes and the two converters. Filled from the
// vertex half of a pipeline key; a layout without both converters must never be drawn.
#include <cstdint>

#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxVertexConverter.h"
#include "engine/core/Array.h"
#include "platform/d3d11/D3D11.h"

// Attributes 0 to 20 carry vertex data; 25 (normal-binormal-tangent) only stands in for the normal.
constexpr uint32_t kGxVertexDataAttributes = 21;
constexpr uint32_t kGxAttributePosition = 9;
constexpr uint32_t kGxAttributeNormal = 10;
constexpr uint32_t kGxAttributeNbt = 25;
// Vertex key flag bit 0: the normal's slots hold the normal-binormal-tangent attribute.
constexpr uint32_t kGxKeyNormalFromNbt = 1;

struct GxVertexLayout {
    Array<D3D11_INPUT_ELEMENT_DESC> elements;
    Array<GxAttributeLayout> attributes;
    uint32_t convertedSize = 0;
    uint32_t consoleSize = 0;
    GxVertexConvertFn convertHost = nullptr;
    GxVertexConvertFn convertBigEndian = nullptr;

    // Rebuilds everything from the key's attribute modes, counts, types, fractions and flag word, then
    // looks up both converters (a format without them is reported).
    void Compile(const GxVertexShaderKey& key);
    bool HasConverters() const { return convertHost != nullptr && convertBigEndian != nullptr; }
};

// Bytes an attribute takes in the console vertex for its mode, count code and type.
uint32_t GxAttributeInputSize(uint32_t attribute, uint32_t mode, uint32_t countCode, uint32_t type);
