/*
 * Turns the vertex part of a pipeline key into Direct3D input elements and one conversion record
 * per attribute. Compile walks the attributes in ascending order with two running offsets, one
 * through the console vertex and one through the converted vertex, so that order fixes both memory
 * layouts. The helpers above it tell, for one attribute, the shape of its converted element and
 * its size in the console vertex. The converters are looked up last, because the search receives
 * the layout itself and needs it filled.
 */
#include "console/gx/GxVertexLayout.h"

#include <cmath>

namespace {

struct ElementKind {
    const char* semantic;
    uint32_t semanticIndex;
    DXGI_FORMAT format;
    uint32_t bytes;
    uint32_t words;
};

// Colours and texture coordinates count their semantic index from zero, so attribute 12 becomes
// COLOR1 and 15 becomes TEXCOORD2. The last return is reached only from 13 up, so its subtraction
// cannot wrap.
ElementKind ElementOf(uint32_t attribute)
{
    if (attribute <= 8)
        return {"BLENDINDICES", attribute, DXGI_FORMAT_R32_UINT, 4, 1};
    if (attribute == kGxAttributePosition)
        return {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 12, 3};
    if (attribute == kGxAttributeNormal)
        return {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 12, 3};
    if (attribute == 11 || attribute == 12)
        return {"COLOR", attribute - 11, DXGI_FORMAT_R8G8B8A8_UNORM, 4, 1};
    return {"TEXCOORD", attribute - 13, DXGI_FORMAT_R32G32_FLOAT, 8, 2};
}

uint32_t ComponentCount(uint32_t attribute, uint32_t countCode)
{
    if (attribute <= 8)
        return 1;
    if (attribute == kGxAttributePosition)
        return countCode == 0 ? 2 : 3;
    if (attribute == kGxAttributeNormal)
        return 3;
    if (attribute == 11 || attribute == 12)
        return countCode == 0 ? 3 : 4;
    return countCode == 0 ? 1 : 2;
}

} // namespace

uint32_t GxAttributeInputSize(uint32_t attribute, uint32_t mode, uint32_t countCode, uint32_t type)
{
    // Indexed modes leave just an index in the vertex, 1 or 2 bytes whatever the format. Direct
    // data is sized by format: a position with count code 1 and type 3 takes 2 * 3 = 6 bytes.
    if (mode == 2)
        return 1;
    if (mode == 3)
        return 2;
    if (mode == 0)
        return 0;
    if (attribute <= 8)
        return 1;
    if (attribute == 11 || attribute == 12) {
        static const uint8_t kColorBytes[8] = {2, 3, 4, 2, 3, 4, 4, 4};
        return kColorBytes[type & 7];
    }
    const uint32_t componentBytes = type <= 1 ? 1 : type <= 3 ? 2 : 4;
    return componentBytes * ComponentCount(attribute, countCode);
}

void GxVertexLayout::Compile(const GxVertexShaderKey& key)
{
    const bool normalFromNbt = (key.flags & kGxKeyNormalFromNbt) != 0;
    uint32_t elementCount = 0;
    uint32_t attributeCount = 0;
    for (uint32_t n = 0; n < kGxVertexDataAttributes; ++n) {
        if (GxGetBits(key.modes, 2 * n, 2) != 0) {
            ++attributeCount;
            // A normal taken from normal-binormal-tangent gets an attribute record but no input
            // element, so the two counts can differ by one.
            if (!(n == kGxAttributeNormal && normalFromNbt))
                ++elementCount;
        }
    }
    // Storage is kept when the counts repeat and given back when they drop to zero.
    if (elementCount == 0)
        elements = Array<D3D11_INPUT_ELEMENT_DESC>();
    if (attributeCount == 0)
        attributes = Array<GxAttributeLayout>();
    elements.Clear();
    attributes.Clear();
    elements.Reserve(elementCount);
    attributes.Reserve(attributeCount);

    uint32_t output = 0;
    uint32_t input = 0;
    for (uint32_t n = 0; n < kGxVertexDataAttributes; ++n) {
        const uint32_t mode = GxGetBits(key.modes, 2 * n, 2);
        if (mode == 0)
            continue;
        const uint32_t countCode = GxGetBits(key.counts, 2 * n, 2);
        const uint32_t type = GxGetBits(key.types, 3 * n, 3);
        const uint32_t fraction = GxGetBits(key.fractions, 4 * n, 4);

        GxAttributeLayout attribute = {};
        attribute.key = GxAttributeKey(n, mode, countCode, type);
        // The fraction counts binary places: 8 gives a scale of 1/256.
        attribute.scale = std::ldexp(1.0f, -static_cast<int>(fraction));
        attribute.inputOffset = static_cast<uint8_t>(input);
        // A byte is enough: with all 21 attributes present the converted vertex is 36 + 24 + 8 +
        // 64 = 132 bytes.
        attribute.outputOffset = static_cast<uint8_t>(output);
        attribute.componentCount = static_cast<uint8_t>(ComponentCount(n, countCode));
        if (n == kGxAttributeNormal && normalFromNbt) {
            attribute.skip = 1;
        } else {
            const ElementKind kind = ElementOf(n);
            elements.Append({kind.semantic, kind.semanticIndex, kind.format, 0, output, D3D11_INPUT_PER_VERTEX_DATA, 0});
            attribute.outputWords = static_cast<uint8_t>(kind.words);
            output += kind.bytes;
        }
        attributes.Append(attribute);
        // Advances for a skipped normal too, since its bytes still sit in the console vertex and
        // later offsets depend on them.
        input += GxAttributeInputSize(n, mode, countCode, type);
    }
    convertedSize = output;
    consoleSize = input;
    convertHost = GXVertexConverter::Find(*this, GXVertexConverter::kHostOrder);
    convertBigEndian = GXVertexConverter::Find(*this, GXVertexConverter::kBigEndian);
}
