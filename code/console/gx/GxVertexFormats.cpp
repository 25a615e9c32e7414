// The vertex formats the game draws and their converters. The converters are not written per format:
// each is instantiated from the format's row of the table below, so the per-vertex work is straight-line
// code specialised to that attribute list, and both byte orders are separate functions.
#include <cstring>
#include <utility>

#include "console/gx/GxVertexConverter.h"

namespace {

// Attribute keys, by the name the registration report prints.
constexpr uint32_t PNMTXIDX = GxAttributeKey(0, 1, 0, 0);
constexpr uint32_t TEX6MTXIDX = GxAttributeKey(7, 1, 0, 0);
constexpr uint32_t TEX7MTXIDX = GxAttributeKey(8, 1, 0, 0);
// Packed as in GxAttributeKey: type 4, count code 1, mode 1 and attribute 9 make 0x04010109.
constexpr uint32_t POS_F32_XYZ = GxAttributeKey(9, 1, 1, 4);
constexpr uint32_t POS_F32_XY = GxAttributeKey(9, 1, 0, 4);
// With mode 3 the vertex holds only a 16-bit index; the type and count code describe the element
// in the attribute's array.
constexpr uint32_t POS_S16_XYZ_I16 = GxAttributeKey(9, 3, 1, 3);
constexpr uint32_t POS_F32_XYZ_I16 = GxAttributeKey(9, 3, 1, 4);
constexpr uint32_t NRM_S8 = GxAttributeKey(10, 1, 0, 1);
constexpr uint32_t CLR0_RGBA8 = GxAttributeKey(11, 1, 1, 5);
constexpr uint32_t CLR0_RGBA4_I16 = GxAttributeKey(11, 3, 1, 3);
constexpr uint32_t TEX0_F32_ST = GxAttributeKey(13, 1, 1, 4);
constexpr uint32_t TEX1_F32_ST = GxAttributeKey(14, 1, 1, 4);
constexpr uint32_t TEX2_F32_ST = GxAttributeKey(15, 1, 1, 4);
constexpr uint32_t TEX1_U8_S = GxAttributeKey(14, 1, 0, 0);
constexpr uint32_t TEX0_S16_ST = GxAttributeKey(13, 1, 1, 3);
constexpr uint32_t TEX1_S16_ST = GxAttributeKey(14, 1, 1, 3);
constexpr uint32_t TEX2_S16_ST = GxAttributeKey(15, 1, 1, 3);
constexpr uint32_t TEX3_S16_ST = GxAttributeKey(16, 1, 1, 3);
constexpr uint32_t TEX4_S16_ST = GxAttributeKey(17, 1, 1, 3);

// count tells how many leading keys are in use, and the rest are zero. A count that is too large
// fails to compile, since key 0 has mode 0, which ConvertAttribute rejects.
struct FormatRow {
    uint32_t count;
    uint32_t keys[8];
};

// Keys stand in ascending attribute number, the order in which a layout lists its attributes. The
// trie matches keys in sequence, so the same attributes in another order would not be found. Which
// key comes first also matters: a row that starts with an indexed position drops vertices with a
// missing index, while one that starts with PNMTXIDX keeps them.
constexpr FormatRow kFormats[] = {
    {2, {POS_F32_XYZ, CLR0_RGBA8}},
    {2, {POS_F32_XY, CLR0_RGBA8}},
    {2, {POS_F32_XYZ, TEX0_F32_ST}},
    {3, {POS_S16_XYZ_I16, NRM_S8, TEX0_S16_ST}},
    {3, {POS_F32_XY, CLR0_RGBA8, TEX0_F32_ST}},
    {3, {POS_F32_XYZ, CLR0_RGBA8, TEX0_F32_ST}},
    {3, {POS_F32_XY, TEX0_F32_ST, TEX1_F32_ST}},
    {3, {POS_F32_XY, TEX0_F32_ST, TEX1_U8_S}},
    {3, {POS_F32_XYZ_I16, NRM_S8, TEX0_S16_ST}},
    {4, {POS_S16_XYZ_I16, NRM_S8, CLR0_RGBA4_I16, TEX0_S16_ST}},
    {4, {POS_F32_XYZ_I16, NRM_S8, CLR0_RGBA4_I16, TEX0_S16_ST}},
    {4, {POS_F32_XYZ_I16, NRM_S8, TEX0_S16_ST, TEX1_S16_ST}},
    {4, {POS_F32_XY, CLR0_RGBA8, TEX0_F32_ST, TEX1_U8_S}},
    {4, {POS_F32_XY, CLR0_RGBA8, TEX0_F32_ST, TEX1_F32_ST}},
    {4, {POS_F32_XYZ, CLR0_RGBA8, TEX0_F32_ST, TEX1_U8_S}},
    {4, {POS_F32_XYZ, CLR0_RGBA8, TEX0_F32_ST, TEX1_F32_ST}},
    {4, {POS_F32_XY, TEX0_F32_ST, TEX1_F32_ST, TEX2_F32_ST}},
    {5, {PNMTXIDX, TEX6MTXIDX, POS_S16_XYZ_I16, NRM_S8, TEX0_S16_ST}},
    {5, {PNMTXIDX, TEX6MTXIDX, POS_F32_XYZ_I16, NRM_S8, TEX0_S16_ST}},
    {5, {POS_F32_XYZ_I16, NRM_S8, CLR0_RGBA4_I16, TEX0_S16_ST, TEX1_S16_ST}},
    {5, {POS_F32_XYZ_I16, NRM_S8, TEX0_S16_ST, TEX1_S16_ST, TEX2_S16_ST}},
    {6, {PNMTXIDX, TEX7MTXIDX, POS_S16_XYZ_I16, NRM_S8, CLR0_RGBA4_I16, TEX0_S16_ST}},
    {6, {PNMTXIDX, TEX7MTXIDX, POS_F32_XYZ_I16, NRM_S8, CLR0_RGBA4_I16, TEX0_S16_ST}},
    {6, {PNMTXIDX, TEX6MTXIDX, POS_F32_XYZ_I16, NRM_S8, TEX0_S16_ST, TEX1_S16_ST}},
    {6, {POS_F32_XYZ_I16, NRM_S8, CLR0_RGBA4_I16, TEX0_S16_ST, TEX1_S16_ST, TEX2_S16_ST}},
    {6, {POS_F32_XYZ_I16, NRM_S8, TEX0_S16_ST, TEX1_S16_ST, TEX2_S16_ST, TEX3_S16_ST}},
    {7, {POS_F32_XYZ_I16, NRM_S8, CLR0_RGBA4_I16, TEX0_S16_ST, TEX1_S16_ST, TEX2_S16_ST, TEX3_S16_ST}},
    {7, {POS_F32_XYZ_I16, NRM_S8, TEX0_S16_ST, TEX1_S16_ST, TEX2_S16_ST, TEX3_S16_ST, TEX4_S16_ST}},
    {8, {POS_F32_XYZ_I16, NRM_S8, CLR0_RGBA4_I16, TEX0_S16_ST, TEX1_S16_ST, TEX2_S16_ST, TEX3_S16_ST, TEX4_S16_ST}},
};
constexpr size_t kFormatCount = sizeof(kFormats) / sizeof(kFormats[0]);
// A row added or removed has to be matched by a change here.
static_assert(kFormatCount == 29);

constexpr uint32_t AttributeOf(uint32_t key) { return key & 0xFF; }
constexpr uint32_t ModeOf(uint32_t key) { return (key >> 8) & 0xFF; }
constexpr uint32_t CountOf(uint32_t key) { return (key >> 16) & 0xFF; }
constexpr uint32_t TypeOf(uint32_t key) { return key >> 24; }

// Copying through memcpy allows odd addresses, which packed vertices can produce. Swapping only
// for the big-endian variant takes the host to be little-endian.
template <bool BigEndian>
uint16_t Read16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    if constexpr (BigEndian)
        v = static_cast<uint16_t>(v >> 8 | v << 8);
    return v;
}

template <bool BigEndian>
uint32_t Read32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (BigEndian)
        v = __builtin_bswap32(v);
    return v;
}

// Component i of a value of component type Type, as a float: integers times the scale, floats as read.
template <uint32_t Type, bool BigEndian>
float Component(const uint8_t* p, uint32_t i, float scale)
{
    if constexpr (Type == 0) {
        return static_cast<float>(p[i]) * scale;
    } else if constexpr (Type == 1) {
        return static_cast<float>(static_cast<int8_t>(p[i])) * scale;
    } else if constexpr (Type == 2) {
        return static_cast<float>(Read16<BigEndian>(p + 2 * i)) * scale;
    } else if constexpr (Type == 3) {
        // The swap comes before the sign is applied. Big-endian bytes 01 80 give 384, and with a
        // scale of 1/256 the result is 1.5; bytes FF 00 give -256 and so -1.
        return static_cast<float>(static_cast<int16_t>(Read16<BigEndian>(p + 2 * i))) * scale;
    } else {
        // Floats ignore the scale. A key with a type this chain does not cover stops the build
        // instead of converting wrongly.
        static_assert(Type == 4, "no such component type");
        // The value stays an integer until its bytes are in order, so a half-swapped pattern is
        // never handled as a float.
        const uint32_t bits = Read32<BigEndian>(p + 4 * i);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
}

void WriteFloats(uint8_t* out, const float* values, uint32_t n)
{
    std::memcpy(out, values, n * sizeof(float));
}

// Converts one attribute of one vertex. False drops the whole vertex: only a missing position that
// leads its format does that, before anything of the vertex has been written.
template <uint32_t Key, bool BigEndian, bool LeadsFormat>
bool ConvertAttribute(const uint8_t* vertex, uint8_t* converted, const GxAttributeLayout& layout,
                      const void* const* arrayBases, const uint8_t* arrayStrides)
{
    // All four come from the template argument, so the branches below are settled at compile time.
    // Only the offsets, the scale and the skip flag are read from the layout at run time, which is
    // why the layout must have the same keys as the row.
    constexpr uint32_t attribute = AttributeOf(Key);
    constexpr uint32_t mode = ModeOf(Key);
    constexpr uint32_t countCode = CountOf(Key);
    constexpr uint32_t type = TypeOf(Key);
    static_assert(mode == 1 || mode == 3, "formats use direct values and 16-bit indices");
    static_assert(attribute <= 20, "attribute without vertex data");

    uint8_t* out = converted + layout.outputOffset;
    const uint8_t* in = vertex + layout.inputOffset;
    if constexpr (mode == 3) {
        // The index uses the same byte order as the variant, and so do multi-byte numbers in the
        // array it leads to. The index is multiplied by the attribute's stride: index 3 with a
        // stride of 6 starts at byte 18.
        const uint32_t index = Read16<BigEndian>(in);
        if (index == 0xFFFF) {
            // Dropping is limited to the first attribute because later ones run after output has
            // been written. The sizes zeroed below equal what a present element would write: 4
            // bytes for a colour or matrix index, 12 for a position or normal, 8 for a texture
            // coordinate.
            if constexpr (attribute == 9 && LeadsFormat)
                return false;
            // A missing element of a kept vertex reads as zero.
            if constexpr (attribute == 11 || attribute == 12)
                std::memset(out, 0, 4);
            else if constexpr (attribute == 9 || attribute == 10)
                std::memset(out, 0, 12);
            else if constexpr (attribute >= 13)
                std::memset(out, 0, 8);
            else
                std::memset(out, 0, 4);
            return true;
        }
        in = static_cast<const uint8_t*>(arrayBases[attribute]) + index * arrayStrides[attribute];
    }

    if constexpr (attribute <= 8) {
        // The source is a single byte, widened to the 32-bit index of the output layout, so byte
        // order plays no part.
        const uint32_t matrixIndex = in[0];
        std::memcpy(out, &matrixIndex, 4);
    } else if constexpr (attribute == 9 || attribute == 10) {
        if constexpr (attribute == 10) {
            // The result is still true, since false would drop the vertex. Each attribute has its
            // own offsets, so leaving one out does not shift the others.
            if (layout.skip != 0)
                return true;
        }
        // An XY position keeps z at 0. Normals read three components whatever their count code
        // says; NRM_S8 has code 0.
        constexpr uint32_t n = (attribute == 9 && countCode == 0) ? 2 : 3;
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        for (uint32_t i = 0; i < n; ++i)
            xyz[i] = Component<type, BigEndian>(in, i, layout.scale);
        WriteFloats(out, xyz, 3);
    } else if constexpr (attribute == 11 || attribute == 12) {
        // Colours are bytes in memory order in either variant.
        if constexpr (type == 5) {
            std::memcpy(out, in, 4);
        } else {
            static_assert(type == 3, "formats use RGBA8 and RGBA4 colours");
            // Each half byte is a channel, and multiplying by 17 maps 15 to 255. Bytes F8 0F give
            // red 255, green 136, blue 0 and alpha 255.
            const uint8_t rgba[4] = {static_cast<uint8_t>((in[0] >> 4) * 17), static_cast<uint8_t>((in[0] & 15) * 17),
                                     static_cast<uint8_t>((in[1] >> 4) * 17), static_cast<uint8_t>((in[1] & 15) * 17)};
            std::memcpy(out, rgba, 4);
        }
    } else {
        // Count code 0 means only s is stored, as in TEX1_U8_S, and t is written as 0.
        constexpr uint32_t n = countCode == 0 ? 1 : 2;
        float st[2] = {0.0f, 0.0f};
        for (uint32_t i = 0; i < n; ++i)
            st[i] = Component<type, BigEndian>(in, i, layout.scale);
        WriteFloats(out, st, 2);
    }
    return true;
}

template <size_t Format, bool BigEndian, size_t... I>
uint32_t ConvertFormatWith(std::index_sequence<I...>, const uint8_t* source, uint32_t sourceStride,
                           uint8_t* destination, uint32_t destinationStride, uint32_t count,
                           const GxAttributeLayout* layouts, const void* const* arrayBases, const uint8_t* arrayStrides)
{
    // Output is packed: destination moves on only for kept vertices, so the next one takes the
    // place of a dropped one. The caller needs room for count strides, as nothing may be dropped.
    uint32_t kept = 0;
    for (uint32_t v = 0; v < count; ++v) {
        // The fold over && runs from left to right and stops at the first false, so a dropped
        // vertex has none of its attributes written. layouts[I] must describe the row's key I.
        const bool keep = (ConvertAttribute<kFormats[Format].keys[I], BigEndian, I == 0>(
                               source, destination, layouts[I], arrayBases, arrayStrides)
                           && ...);
        source += sourceStride;
        if (keep) {
            destination += destinationStride;
            ++kept;
        }
    }
    // With 4 vertices, a stride of 24 and one dropped, the result is 72.
    return kept * destinationStride;
}

// Gives the function the plain signature of GxVertexConvertFn, so its address can be stored in the
// trie, and turns the row's count into the index list that picks its keys.
template <size_t Format, bool BigEndian>
uint32_t ConvertFormat(const uint8_t* source, uint32_t sourceStride, uint8_t* destination, uint32_t destinationStride,
                       uint32_t count, const GxAttributeLayout* layouts, const void* const* arrayBases,
                       const uint8_t* arrayStrides)
{
    return ConvertFormatWith<Format, BigEndian>(std::make_index_sequence<kFormats[Format].count>{}, source,
                                                sourceStride, destination, destinationStride, count, layouts,
                                                arrayBases, arrayStrides);
}

// Instantiates two converters per row, 58 in all, and registers them in table order. A new row in
// the table therefore needs no further code here.
template <size_t... F>
void RegisterAll(std::index_sequence<F...>)
{
    (GXVertexConverter::Register(kFormats[F].keys, kFormats[F].count, &ConvertFormat<F, false>,
                                 &ConvertFormat<F, true>),
     ...);
}

} // namespace

void GxRegisterVertexFormats()
{
    RegisterAll(std::make_index_sequence<kFormatCount>{});
}
