/*
 * Keeps the registry that maps a vertex format's ordered list of attribute keys to its pair of
 * converters. Registration walks the trie and adds nodes, while lookup follows the same path and
 * reports a format that has no converter. InitConverter has to run before the first Find, as the
 * trie starts out as a bare root.
 */
#include "console/gx/GxVertexConverter.h"

#include <cstring>

#include "console/gx/GxPixelState.h"
#include "console/gx/GxVertexLayout.h"
#include "engine/core/StringBuilder.h"

namespace {

// Nodes live until the process ends; the trie never shrinks.
GxConverterNode g_root = {};

GxConverterNode* FindChild(const GxConverterNode& node, uint32_t key)
{
    for (GxConverterNode* child = node.firstChild; child != nullptr; child = child->nextSibling)
        if (child->key == key)
            return child;
    return nullptr;
}

// A new child goes to the front of the sibling list, so siblings stand in reverse order of
// creation. Lookup compares keys for equality and does not depend on that order.
GxConverterNode* FindOrCreateChild(GxConverterNode& node, uint32_t key)
{
    if (GxConverterNode* child = FindChild(node, key))
        return child;
    GxConverterNode* child = new GxConverterNode{key, &node, node.firstChild, nullptr, nullptr, nullptr};
    node.firstChild = child;
    return child;
}

const char* const kAttributeNames[26] = {
    "GX_VA_PNMTXIDX",   "GX_VA_TEX0MTXIDX", "GX_VA_TEX1MTXIDX", "GX_VA_TEX2MTXIDX", "GX_VA_TEX3MTXIDX",
    "GX_VA_TEX4MTXIDX", "GX_VA_TEX5MTXIDX", "GX_VA_TEX6MTXIDX", "GX_VA_TEX7MTXIDX", "GX_VA_POS",
    "GX_VA_NRM",        "GX_VA_CLR0",       "GX_VA_CLR1",       "GX_VA_TEX0",       "GX_VA_TEX1",
    "GX_VA_TEX2",       "GX_VA_TEX3",       "GX_VA_TEX4",       "GX_VA_TEX5",       "GX_VA_TEX6",
    "GX_VA_TEX7",       "GX_POS_MTX_ARRAY", "GX_NRM_MTX_ARRAY", "GX_TEX_MTX_ARRAY", "GX_LIGHT_ARRAY",
    "GX_VA_NBT",
};
const char* const kModeNames[4] = {"GX_NONE", "GX_DIRECT", "GX_INDEX8", "GX_INDEX16"};
// Count codes are not told apart by attribute, so code 1 prints as GX_POS_XYZ for a colour or a
// texture coordinate too.
const char* const kCountNames[3] = {"GX_POS_XY", "GX_POS_XYZ", "GX_NRM_NBT3"};
const char* const kTypeNames[6] = {"GX_U8", "GX_S8", "GX_U16", "GX_S16", "GX_F32", "GX_RGBA8"};

// A code outside its name table prints as its number rather than reading past the table.
void AppendName(StringBuilder& out, const char* const* names, uint32_t size, uint32_t code)
{
    if (code < size)
        out.Append(names[code], static_cast<uint32_t>(std::strlen(names[code])));
    else
        out.Format("%u", code);
}

} // namespace

void GXVertexConverter::InitConverter()
{
    // The initialiser of a function-local static runs once, and the language makes concurrent
    // first callers wait for it.
    static const bool registered = (GxRegisterVertexFormats(), true);
    (void)registered;
}

void GXVertexConverter::Register(const uint32_t* keys, uint32_t count, GxVertexConvertFn host,
                                 GxVertexConvertFn bigEndian)
{
    GxConverterNode* node = &g_root;
    for (uint32_t i = 0; i < count; ++i)
        node = FindOrCreateChild(*node, keys[i]);
    // The final node may be an inner node of a longer format, as position plus colour is for
    // position, colour and texture coordinate. Registering the same list again replaces both
    // converters.
    node->host = host;
    node->bigEndian = bigEndian;
}

GxVertexConvertFn GXVertexConverter::Find(const GxVertexLayout& layout, uint32_t variant)
{
    const GxConverterNode* node = &g_root;
    for (const GxAttributeLayout& attribute : layout.attributes) {
        node = FindChild(*node, attribute.key);
        if (node == nullptr) {
            ReportMissingConverter(layout);
            return nullptr;
        }
    }
    // Reaching a node is not enough: one that is only the prefix of a longer format has null
    // converters and is reported as well.
    GxVertexConvertFn found = variant == kHostOrder ? node->host : node->bigEndian;
    if (found == nullptr)
        ReportMissingConverter(layout);
    return found;
}

String GXVertexConverter::MissingConverterLine(const GxVertexLayout& layout)
{
    StringBuilder out;
    // A float XYZ position with an RGBA8 colour, both direct, gives GX_INIT_CONVERTER2( followed
    // by GX_VA_POS, GX_DIRECT, GX_POS_XYZ, GX_F32, then a comma, two tabs and the colour's four
    // names.
    out.Format("GX_INIT_CONVERTER%u(", layout.attributes.Count());
    bool first = true;
    for (const GxAttributeLayout& attribute : layout.attributes) {
        if (!first)
            out.Append(",\t\t", 3);
        first = false;
        const uint32_t key = attribute.key;
        AppendName(out, kAttributeNames, 26, key & 0xFF);
        out.Append(", ", 2);
        AppendName(out, kModeNames, 4, (key >> 8) & 0xFF);
        out.Append(", ", 2);
        AppendName(out, kCountNames, 3, (key >> 16) & 0xFF);
        out.Append(", ", 2);
        AppendName(out, kTypeNames, 6, key >> 24);
    }
    out.Append(");", 2);
    return out.ToString();
}

void GXVertexConverter::ReportMissingConverter(const GxVertexLayout& layout)
{
    GxWarn(MissingConverterLine(layout).CStr());
}
