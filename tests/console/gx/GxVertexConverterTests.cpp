// The vertex converters against a reference written from the element rules, the trie lookup, the
// missing-converter report and the vertex layout compile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/gx/GxPixelState.h"
#include "console/gx/GxVertexLayout.h"
#include "GxWarningLog.h"

namespace {

// One attribute of a vertex format. In n, 0-8 are matrix indices, 9 the position, 10 the normal,
// 11-12 the colours and 13 up the texture coordinates. In mode, 1 stores the value in the vertex,
// while 2 and 3 store an 8-bit or 16-bit index into an array. The meaning of count and type
// depends on n: type 3 is S16 for a position but RGBA4 for a colour. Integers are divided by 2 to
// the power of fraction.
struct Attr {
    uint32_t n, mode, count, type, fraction;
};

// The formats the game draws, spelled out attribute by attribute.
const Attr PNMTX = {0, 1, 0, 0, 0};
const Attr TEX6MTX = {7, 1, 0, 0, 0};
const Attr TEX7MTX = {8, 1, 0, 0, 0};
const Attr POS_F32_XYZ = {9, 1, 1, 4, 0};
const Attr POS_F32_XY = {9, 1, 0, 4, 0};
// Fraction 5 divides by 32, so a stored 64 means 2.0.
const Attr POS_S16_I16 = {9, 3, 1, 3, 5};
const Attr POS_F32_I16 = {9, 3, 1, 4, 0};
// A normal has three components although its count is 0; fraction 6 makes 64 stand for 1.0.
const Attr NRM_S8 = {10, 1, 0, 1, 6};
const Attr CLR0_RGBA8 = {11, 1, 1, 5, 0};
const Attr CLR0_RGBA4_I16 = {11, 3, 1, 3, 0};
Attr TexF32(uint32_t t) { return {13 + t, 1, 1, 4, 0}; }
// Each coordinate gets its own fraction, 8 for the first and 9 for the second, so a converter that
// used a neighbour's scale would be caught.
Attr TexS16(uint32_t t) { return {13 + t, 1, 1, 3, 8 + t}; }
// One byte in the vertex becomes two floats, with the second coordinate left at 0.
const Attr TEX1_U8_S = {14, 1, 0, 0, 7};

// A format with its size in the console's vertex and after conversion. Format 4, for example,
// takes a 2-byte index, 3 normal bytes and 4 coordinate bytes, 9 in all, and converts to 12 + 12 +
// 8 = 32. The number only labels test output.
struct FormatCase {
    int number;
    std::vector<Attr> attrs;
    uint32_t consoleSize;
    uint32_t convertedSize;
};

const std::vector<FormatCase>& Formats()
{
    // Attributes are listed by rising n. The key keeps no list order, so the reference, which
    // walks this list, would disagree with the layout if they were not.
    static const std::vector<FormatCase> formats = {
        {1, {POS_F32_XYZ, CLR0_RGBA8}, 16, 16},
        {2, {POS_F32_XY, CLR0_RGBA8}, 12, 16},
        {3, {POS_F32_XYZ, TexF32(0)}, 20, 20},
        {4, {POS_S16_I16, NRM_S8, TexS16(0)}, 9, 32},
        {5, {POS_F32_XY, CLR0_RGBA8, TexF32(0)}, 20, 24},
        {6, {POS_F32_XYZ, CLR0_RGBA8, TexF32(0)}, 24, 24},
        {7, {POS_F32_XY, TexF32(0), TexF32(1)}, 24, 28},
        {8, {POS_F32_XY, TexF32(0), TEX1_U8_S}, 17, 28},
        {9, {POS_F32_I16, NRM_S8, TexS16(0)}, 9, 32},
        {10, {POS_S16_I16, NRM_S8, CLR0_RGBA4_I16, TexS16(0)}, 11, 36},
        {11, {POS_F32_I16, NRM_S8, CLR0_RGBA4_I16, TexS16(0)}, 11, 36},
        {12, {POS_F32_I16, NRM_S8, TexS16(0), TexS16(1)}, 13, 40},
        {13, {POS_F32_XY, CLR0_RGBA8, TexF32(0), TEX1_U8_S}, 21, 32},
        {14, {POS_F32_XY, CLR0_RGBA8, TexF32(0), TexF32(1)}, 28, 32},
        {15, {POS_F32_XYZ, CLR0_RGBA8, TexF32(0), TEX1_U8_S}, 25, 32},
        {16, {POS_F32_XYZ, CLR0_RGBA8, TexF32(0), TexF32(1)}, 32, 32},
        {17, {POS_F32_XY, TexF32(0), TexF32(1), TexF32(2)}, 32, 36},
        {18, {PNMTX, TEX6MTX, POS_S16_I16, NRM_S8, TexS16(0)}, 11, 40},
        {19, {PNMTX, TEX6MTX, POS_F32_I16, NRM_S8, TexS16(0)}, 11, 40},
        {20, {POS_F32_I16, NRM_S8, CLR0_RGBA4_I16, TexS16(0), TexS16(1)}, 15, 44},
        {21, {POS_F32_I16, NRM_S8, TexS16(0), TexS16(1), TexS16(2)}, 17, 48},
        {22, {PNMTX, TEX7MTX, POS_S16_I16, NRM_S8, CLR0_RGBA4_I16, TexS16(0)}, 13, 44},
        {23, {PNMTX, TEX7MTX, POS_F32_I16, NRM_S8, CLR0_RGBA4_I16, TexS16(0)}, 13, 44},
        {24, {PNMTX, TEX6MTX, POS_F32_I16, NRM_S8, TexS16(0), TexS16(1)}, 15, 48},
        {25, {POS_F32_I16, NRM_S8, CLR0_RGBA4_I16, TexS16(0), TexS16(1), TexS16(2)}, 19, 52},
        {26, {POS_F32_I16, NRM_S8, TexS16(0), TexS16(1), TexS16(2), TexS16(3)}, 21, 56},
        {27, {POS_F32_I16, NRM_S8, CLR0_RGBA4_I16, TexS16(0), TexS16(1), TexS16(2), TexS16(3)}, 23, 60},
        {28, {POS_F32_I16, NRM_S8, TexS16(0), TexS16(1), TexS16(2), TexS16(3), TexS16(4)}, 25, 64},
        {29, {POS_F32_I16, NRM_S8, CLR0_RGBA4_I16, TexS16(0), TexS16(1), TexS16(2), TexS16(3), TexS16(4)}, 27, 68},
    };
    return formats;
}

void PutBits(uint32_t* words, uint32_t bit, uint32_t width, uint32_t value)
{
    // Bits are only ever set, so the words must start at zero. A field may cross into the next
    // word: the 3-bit type of attribute 10 starts at bit 30 and ends in bit 0 of word 1.
    for (uint32_t i = 0; i < width; ++i)
        if (value & (1u << i))
            words[(bit + i) / 32] |= 1u << ((bit + i) % 32);
}

GxVertexShaderKey KeyOf(const std::vector<Attr>& attrs, uint32_t flags = 0)
{
    // The key starts zeroed, so attributes not listed have mode 0, which means absent. Listing an
    // attribute twice would merge the bits of both entries.
    GxVertexShaderKey key = {};
    for (const Attr& a : attrs) {
        PutBits(key.modes, 2 * a.n, 2, a.mode);
        PutBits(key.counts, 2 * a.n, 2, a.count);
        PutBits(key.types, 3 * a.n, 3, a.type);
        PutBits(key.fractions, 4 * a.n, 4, a.fraction);
    }
    key.flags = flags;
    return key;
}

// Byte writers in a chosen order.
void Put16(std::vector<uint8_t>& out, uint16_t v, bool big)
{
    // 0x1234 gives 12 34 when big is set and 34 12 otherwise.
    out.push_back(static_cast<uint8_t>(big ? v >> 8 : v));
    out.push_back(static_cast<uint8_t>(big ? v : v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v, bool big)
{
    // The shift runs 24, 16, 8, 0 for big-endian output and 0, 8, 16, 24 for little-endian.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (big ? 24 - 8 * i : 8 * i)));
}
void PutFloat(std::vector<uint8_t>& out, float f, bool big)
{
    uint32_t bits;
    // The float's bit pattern is copied, not its value converted, so the same writer serves both
    // types.
    std::memcpy(&bits, &f, 4);
    Put32(out, bits, big);
}
void Append(std::vector<uint8_t>& out, const void* bytes, size_t n)
{
    // Bytes are taken as they lie in memory, so converted values appended here are in host order
    // whichever order the source uses.
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    out.insert(out.end(), p, p + n);
}

// Gives how many numbers the vertex or array stores, which can be fewer than are written out. It
// serves positions, normals and texture coordinates; matrix indices and colours are handled before
// MakeValue calls it.
uint32_t ComponentsOf(const Attr& a)
{
    if (a.n == 9)
        return a.count == 0 ? 2 : 3;
    if (a.n == 10)
        return 3;
    return a.count == 0 ? 1 : 2;
}

// One attribute value: its console bytes (in the requested order) and the converted bytes it must give.
struct Value {
    std::vector<uint8_t> console;
    std::vector<uint8_t> converted;
};

// Draws one random value and builds both of its forms. The byte order affects only S16 and float
// components; single bytes and colours are the same in either order.
Value MakeValue(const Attr& a, std::mt19937& rng, bool big)
{
    Value v;
    if (a.n <= 8) {
        const uint8_t m = static_cast<uint8_t>(rng());
        v.console.push_back(m);
        // A matrix index grows from one byte to a 32-bit integer.
        const uint32_t wide = m;
        Append(v.converted, &wide, 4);
        return v;
    }
    if (a.n == 11) {
        if (a.type == 5) {
            for (int i = 0; i < 4; ++i)
                v.console.push_back(static_cast<uint8_t>(rng()));
            v.converted = v.console;
        } else {
            const uint8_t b0 = static_cast<uint8_t>(rng()), b1 = static_cast<uint8_t>(rng());
            // Each 4-bit channel is multiplied by 17, which maps 15 to 255. The two bytes are not
            // swapped in big-endian data: the first always holds red and green.
            v.console = {b0, b1};
            v.converted = {uint8_t((b0 >> 4) * 17), uint8_t((b0 & 15) * 17), uint8_t((b1 >> 4) * 17),
                           uint8_t((b1 & 15) * 17)};
        }
        return v;
    }
    // The scale is a power of two, so 8-bit and 16-bit integers times it are exact in a float.
    // That is why the results can be compared byte for byte.
    const float scale = 1.0f / static_cast<float>(1u << a.fraction);
    // Components that are not stored stay 0, such as the z of an XY position or the second
    // coordinate of a one-component one.
    float out[3] = {0, 0, 0};
    const uint32_t n = ComponentsOf(a);
    for (uint32_t i = 0; i < n; ++i) {
        switch (a.type) {
        case 0: {
            const uint8_t b = static_cast<uint8_t>(rng());
            v.console.push_back(b);
            out[i] = b * scale;
            break;
        }
        case 1: {
            const int8_t b = static_cast<int8_t>(rng());
            v.console.push_back(static_cast<uint8_t>(b));
            out[i] = b * scale;
            break;
        }
        case 3: {
            const int16_t s = static_cast<int16_t>(rng());
            Put16(v.console, static_cast<uint16_t>(s), big);
            out[i] = s * scale;
            break;
        }
        default: {
            // Floats ignore the fraction, and the range keeps infinities and NaN out of the data.
            const float f = std::uniform_real_distribution<float>(-1000.0f, 1000.0f)(rng);
            PutFloat(v.console, f, big);
            out[i] = f;
            break;
        }
        }
    }
    // Positions and normals always give three floats and texture coordinates two, however many
    // were stored.
    Append(v.converted, out, (a.n >= 13 ? 2 : 3) * sizeof(float));
    return v;
}

// Gives the converted size by attribute number: 4 bytes for a matrix index or colour, 12 for a
// position or normal, 8 for a texture coordinate. The caller uses it to zero-fill a value it has
// no data for.
uint32_t ConvertedBytes(const Attr& a)
{
    return a.n <= 8 ? 4 : a.n <= 10 ? 12 : a.n <= 12 ? 4 : 8;
}

// Builds vertices of a format with random values (indexed ones through per-attribute arrays, some of
// them 0xFFFF) and what a correct conversion gives, then compares the converter against it.
void CheckFormat(const FormatCase& format, GxVertexConvertFn convert, const GxVertexLayout& layout, bool big,
                 std::mt19937& rng)
{
    constexpr uint32_t kVertices = 12;
    constexpr uint32_t kArrayEntries = 5;
    // The arrays are indexed by attribute number, as bases and strides are when they reach the
    // converter. Attributes stored in the vertex keep a null base and stride 0.
    std::vector<std::vector<uint8_t>> arrays(26);
    std::vector<std::vector<Value>> arrayValues(26);
    const void* bases[26] = {};
    uint8_t strides[26] = {};
    for (const Attr& a : format.attrs) {
        if (a.mode != 3)
            continue;
        for (uint32_t e = 0; e < kArrayEntries; ++e) {
            Value value = MakeValue(a, rng, big);
            // Two bytes of padding per entry, so the stride is not the element size.
            strides[a.n] = static_cast<uint8_t>(value.console.size() + 2);
            // The padding is 0xEE, so a converter stepping by the element size instead of the
            // stride would read it or misaligned data. An S16 position has 6 bytes and stride 8.
            Append(arrays[a.n], value.console.data(), value.console.size());
            arrays[a.n].push_back(0xEE);
            arrays[a.n].push_back(0xEE);
            arrayValues[a.n].push_back(value);
        }
        // The address is taken only after the last append, because growing the vector can move its
        // storage.
        bases[a.n] = arrays[a.n].data();
    }

    std::vector<uint8_t> source;
    std::vector<uint8_t> expected;
    uint32_t kept = 0;
    // A missing position drops the vertex only if the position is the first attribute. After
    // matrix indices the vertex is kept with a zero position.
    const bool positionLeads = format.attrs[0].n == 9;
    for (uint32_t v = 0; v < kVertices; ++v) {
        std::vector<uint8_t> out;
        bool dropped = false;
        for (const Attr& a : format.attrs) {
            // Values stored in the vertex can't be missing, so they skip the index logic. Anything
            // else is written as a 16-bit index, which holds because the format table uses only
            // modes 1 and 3.
            if (a.mode == 1) {
                Value value = MakeValue(a, rng, big);
                Append(source, value.console.data(), value.console.size());
                Append(out, value.converted.data(), value.converted.size());
                continue;
            }
            // Vertex 3 misses its position, vertex 5 its colour.
            const bool missing = (v == 3 && a.n == 9) || (v == 5 && a.n == 11);
            const uint16_t index = missing ? 0xFFFF : static_cast<uint16_t>(rng() % kArrayEntries);
            Put16(source, index, big);
            if (missing) {
                // A dropped vertex is still built to full length, so the size check below holds
                // for it, and its source bytes are still written because the converter has to step
                // over them.
                dropped = dropped || (a.n == 9 && positionLeads);
                out.resize(out.size() + ConvertedBytes(a), 0);
            } else {
                const Value& value = arrayValues[a.n][index];
                Append(out, value.converted.data(), value.converted.size());
            }
        }
        ASSERT_EQ(out.size(), format.convertedSize);
        if (!dropped) {
            Append(expected, out.data(), out.size());
            ++kept;
        }
    }
    // This checks the table's console size against the bytes really produced, before the converter
    // is told to step by it.
    ASSERT_EQ(source.size(), format.consoleSize * kVertices);

    // There is room for one vertex more than the input has, filled with a marker that reveals
    // writes past the end.
    std::vector<uint8_t> converted(format.convertedSize * (kVertices + 1), 0xCD);
    const uint32_t written = convert(source.data(), format.consoleSize, converted.data(), format.convertedSize,
                                     kVertices, layout.attributes.items, bases, strides);
    // The return value is in bytes, not vertices. With an indexed position in front, 11 of 12
    // vertices remain, which for format 4 is 11 * 32 = 352.
    EXPECT_EQ(written, kept * format.convertedSize);
    EXPECT_EQ(std::vector<uint8_t>(converted.begin(), converted.begin() + expected.size()), expected);
    // Nothing is written past the vertices kept.
    for (size_t i = expected.size(); i < converted.size(); ++i)
        ASSERT_EQ(converted[i], 0xCD) << "byte " << i;
}

TEST(GxVertexConverter, KeysPackTypeCountModeAndAttribute)
{
    // The type fills the top byte and the attribute number the lowest, with count and mode, both 1
    // here, in the two between. The fraction takes no part.
    EXPECT_EQ(GxAttributeKey(9, 1, 1, 4), 0x04010109u);
    EXPECT_EQ(GxAttributeKey(11, 1, 1, 5), 0x0501010Bu);
}

TEST(GxVertexConverter, EveryFormatHasSizesAndBothConvertersMatchingTheReference)
{
    // The converters must be registered before a layout is compiled, since Compile is where the
    // layout obtains them.
    GXVertexConverter::InitConverter();
    GxWarningLog warnings;
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    for (const FormatCase& format : Formats()) {
        SCOPED_TRACE("format " + std::to_string(format.number));
        GxVertexLayout layout;
        layout.Compile(KeyOf(format.attrs));
        EXPECT_EQ(layout.consoleSize, format.consoleSize);
        EXPECT_EQ(layout.convertedSize, format.convertedSize);
        ASSERT_TRUE(layout.HasConverters());
        // The two byte orders need separate functions; one serving both would misread either
        // order.
        EXPECT_NE(layout.convertHost, layout.convertBigEndian);
        // Both calls draw from the same generator, so they test different values.
        CheckFormat(format, layout.convertHost, layout, false, rng);
        CheckFormat(format, layout.convertBigEndian, layout, true, rng);
    }
    // A registered format must be found without a report, so one warning from any of the formats
    // fails the test.
    EXPECT_TRUE(GxWarningLog::Lines().empty());
}

// Single vertices with hand-picked bytes, through the converters the lookup finds.
TEST(GxVertexConverter, ElementRulesOnHandPickedBytes)
{
    GXVertexConverter::InitConverter();
    struct Case {
        const char* what;
        std::vector<Attr> attrs;
        std::vector<uint8_t> vertex;
        uint32_t variant;
        std::vector<float> floats; // expected leading floats of the converted vertex
        std::vector<uint8_t> colorBytes;
        uint32_t colorOffset;
    };
    // The variant picks the converter, 0 for host order and 1 for big-endian. In the fraction 8
    // row the bytes 00 01 are 256, giving 256 / 256 = 1, and 00 FF is -256, giving -1; normal
    // bytes 64 and 0xC0 over 64 give 1 and -1. In the last row 10 / 4 = 2.5.
    const std::vector<Case> cases = {
        {"XY position gets z 0", {POS_F32_XY, CLR0_RGBA8}, {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 1, 2, 3, 4}, 0,
         {1.0f, 2.0f, 0.0f}, {1, 2, 3, 4}, 12},
        {"big-endian float", {POS_F32_XY, CLR0_RGBA8}, {0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0, 9, 8, 7, 6}, 1,
         {1.0f, -2.0f, 0.0f}, {9, 8, 7, 6}, 12},
        {"S16 256 with fraction 8", {POS_F32_I16, NRM_S8, {13, 1, 1, 3, 8}}, {0, 0, 64, 0xC0, 0, 0x00, 0x01, 0x00, 0xFF}, 0,
         {0.0f, 0.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f, -1.0f}, {}, 0},
        {"S16 256 with fraction 0, big-endian", {POS_F32_I16, {10, 1, 0, 1, 0}, {13, 1, 1, 3, 0}},
         {0, 0, 1, 2, 3, 0x01, 0x00, 0x00, 0x02}, 1, {0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f, 256.0f, 2.0f}, {}, 0},
        {"U8 S coordinate", {POS_F32_XY, TexF32(0), {14, 1, 0, 0, 2}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}, 0,
         {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.5f, 0.0f}, {}, 0},
    };
    GxWarningLog warnings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GxVertexLayout layout;
        // Some cases use fractions other than those in the format table. They still find
        // converters, because the lookup key leaves the fraction out and the scale reaches the
        // converter through the layout's attributes.
        layout.Compile(KeyOf(c.attrs));
        ASSERT_TRUE(layout.HasConverters());
        // This catches a miscounted byte list before the converter could read past its end.
        ASSERT_EQ(c.vertex.size(), layout.consoleSize);
        std::vector<uint8_t> out(layout.convertedSize, 0xCD);
        // Indexed positions all read this zero entry.
        const float zeroPosition[3] = {};
        const void* bases[26] = {};
        uint8_t strides[26] = {};
        // The base is set for the cases with direct positions too, which do not read it. Zero
        // floats look the same in both byte orders, so one entry serves both variants.
        bases[9] = zeroPosition;
        strides[9] = 12;
        GxVertexConvertFn convert = c.variant == 0 ? layout.convertHost : layout.convertBigEndian;
        EXPECT_EQ(convert(c.vertex.data(), layout.consoleSize, out.data(), layout.convertedSize, 1,
                          layout.attributes.items, bases, strides),
                  layout.convertedSize);
        // The output is a byte buffer, so the floats are copied out of it rather than read through
        // a cast pointer.
        std::vector<float> floats(c.floats.size());
        std::memcpy(floats.data(), out.data(), floats.size() * 4);
        EXPECT_EQ(floats, c.floats);
        if (!c.colorBytes.empty()) {
            EXPECT_EQ(std::vector<uint8_t>(out.begin() + c.colorOffset, out.begin() + c.colorOffset + 4), c.colorBytes);
        }
    }
}

// Indexed colour and position of format 10 and of format 22 (matrix indices first), both byte orders.
TEST(GxVertexConverter, MissingIndicesDropOrZeroAndRgba4ExpandsInEitherOrder)
{
    GXVertexConverter::InitConverter();
    // The nibbles 1, 2, 3 and 4 expand to 0x11, 0x22, 0x33 and 0x44, and the same two bytes serve
    // both byte orders.
    const uint8_t rgba4[2] = {0x12, 0x34};
    // With fraction 5 these become 2, -2 and 1.
    const int16_t positions[3] = {64, -64, 32};
    struct Case {
        const char* what;
        std::vector<Attr> attrs;
        uint32_t positionOffset;
        uint32_t colorOffset;
        bool positionLeads;
    };
    // The offsets are within the converted vertex. Position and normal take 24 bytes before the
    // colour, and two widened matrix indices move both offsets on by 8.
    const std::vector<Case> cases = {
        {"position first", {POS_S16_I16, NRM_S8, CLR0_RGBA4_I16, TexS16(0)}, 0, 24, true},
        {"matrix indices first", {PNMTX, TEX7MTX, POS_S16_I16, NRM_S8, CLR0_RGBA4_I16, TexS16(0)}, 8, 32, false},
    };
    for (const Case& c : cases) {
        for (uint32_t variant = 0; variant < 2; ++variant) {
            SCOPED_TRACE(std::string(c.what) + (variant ? ", big-endian" : ", host order"));
            const bool big = variant == 1;
            std::vector<uint8_t> positionArray;
            // The array has to be in the same order as the vertex data, because the converter
            // swaps what it fetches through an index as well.
            for (int16_t p : positions)
                Put16(positionArray, static_cast<uint16_t>(p), big);
            GxVertexLayout layout;
            layout.Compile(KeyOf(c.attrs));
            ASSERT_TRUE(layout.HasConverters());
            const void* bases[26] = {};
            uint8_t strides[26] = {};
            bases[9] = positionArray.data();
            strides[9] = 6;
            bases[11] = rgba4;
            strides[11] = 2;
            // Vertex 0: both present; vertex 1: colour missing; vertex 2: position missing.
            std::vector<uint8_t> source;
            // Each pair is the position index, then the colour index; 0xFFFF marks a missing one.
            const uint16_t indices[3][2] = {{0, 0}, {0, 0xFFFF}, {0xFFFF, 0}};
            for (const auto& pair : indices) {
                if (!c.positionLeads) {
                    source.push_back(3);
                    source.push_back(6);
                }
                Put16(source, pair[0], big);
                // The vertex goes on with three normal bytes, the colour index and the two texture
                // coordinates, the order in which the layout reads them.
                source.insert(source.end(), {0, 0, 0});
                Put16(source, pair[1], big);
                Put16(source, 0, big);
                Put16(source, 0, big);
            }
            ASSERT_EQ(source.size(), 3 * layout.consoleSize);
            const uint32_t size = layout.convertedSize;
            std::vector<uint8_t> out(3 * size, 0xCD);
            GxVertexConvertFn convert = big ? layout.convertBigEndian : layout.convertHost;
            const uint32_t written = convert(source.data(), layout.consoleSize, out.data(), size, 3,
                                             layout.attributes.items, bases, strides);
            // Two vertices remain when the position leads, 2 * 36 = 72 bytes; otherwise all three
            // do, 3 * 44 = 132.
            EXPECT_EQ(written, (c.positionLeads ? 2 : 3) * size);

            float xyz[3];
            std::memcpy(xyz, &out[c.positionOffset], 12);
            EXPECT_EQ(xyz[0], 2.0f);
            EXPECT_EQ(xyz[1], -2.0f);
            EXPECT_EQ(xyz[2], 1.0f);
            EXPECT_EQ(std::vector<uint8_t>(&out[c.colorOffset], &out[c.colorOffset] + 4),
                      (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
            // A missing colour never drops the vertex; its four bytes become zero, alpha included.
            EXPECT_EQ(std::vector<uint8_t>(&out[size + c.colorOffset], &out[size + c.colorOffset] + 4),
                      (std::vector<uint8_t>{0, 0, 0, 0}));
            if (c.positionLeads) {
                EXPECT_EQ(out[2 * size], 0xCD) << "the dropped vertex must leave the destination untouched";
            } else {
                std::memcpy(xyz, &out[2 * size + c.positionOffset], 12);
                EXPECT_EQ(xyz[0], 0.0f);
                EXPECT_EQ(xyz[1], 0.0f);
                EXPECT_EQ(xyz[2], 0.0f);
                // The second matrix index, 6, shows that the rest of a vertex with a missing
                // position is still converted.
                uint32_t matrix;
                std::memcpy(&matrix, &out[2 * size + 4], 4);
                EXPECT_EQ(matrix, 6u);
            }
        }
    }
}

TEST(GxVertexConverter, UnregisteredFormatsAreReportedWithTheRegistrationLine)
{
    GXVertexConverter::InitConverter();
    struct Case {
        std::vector<Attr> attrs;
        std::string line;
    };
    // The number in the macro's name is the count of attributes. Names depend on the field, not
    // always on the attribute: count 1 prints as GX_POS_XYZ even for colours and texture
    // coordinates, while type 5 prints as GX_RGBA8.
    const std::vector<Case> cases = {
        // A prefix of registered formats ends at a node without converters.
        {{POS_F32_XYZ}, "GX_INIT_CONVERTER1(GX_VA_POS, GX_DIRECT, GX_POS_XYZ, GX_F32);"},
        {{{9, 2, 1, 4, 0}, {13, 3, 1, 3, 0}},
         "GX_INIT_CONVERTER2(GX_VA_POS, GX_INDEX8, GX_POS_XYZ, GX_F32,\t\tGX_VA_TEX0, GX_INDEX16, GX_POS_XYZ, GX_S16);"},
        // A registered list plus one more attribute.
        {{POS_F32_XYZ, CLR0_RGBA8, {12, 1, 1, 5, 0}},
         "GX_INIT_CONVERTER3(GX_VA_POS, GX_DIRECT, GX_POS_XYZ, GX_F32,\t\tGX_VA_CLR0, GX_DIRECT, GX_POS_XYZ, "
         "GX_RGBA8,\t\tGX_VA_CLR1, GX_DIRECT, GX_POS_XYZ, GX_RGBA8);"},
    };
    for (const Case& c : cases) {
        GxWarningLog warnings;
        GxVertexLayout layout;
        layout.Compile(KeyOf(c.attrs));
        EXPECT_FALSE(layout.HasConverters());
        EXPECT_EQ(layout.convertHost, nullptr);
        EXPECT_EQ(layout.convertBigEndian, nullptr);
        // Without this check the loop below would pass on an empty log. More than one line is
        // accepted as long as each has the same text.
        ASSERT_FALSE(GxWarningLog::Lines().empty());
        for (const std::string& line : GxWarningLog::Lines())
            EXPECT_EQ(line, c.line);
    }
}

TEST(GxVertexLayout, ElementsOffsetsAndSizesFollowTheKey)
{
    GxWarningLog warnings;
    GxVertexLayout layout;
    layout.Compile(KeyOf({POS_F32_XYZ, CLR0_RGBA8}));
    // Elements lie one behind the other, so the colour starts after the position's 12 bytes and
    // the vertex ends at 16.
    ASSERT_EQ(layout.elements.Count(), 2u);
    EXPECT_STREQ(layout.elements[0].SemanticName, "POSITION");
    EXPECT_EQ(layout.elements[0].AlignedByteOffset, 0u);
    EXPECT_EQ(layout.elements[0].Format, DXGI_FORMAT_R32G32B32_FLOAT);
    EXPECT_STREQ(layout.elements[1].SemanticName, "COLOR");
    EXPECT_EQ(layout.elements[1].SemanticIndex, 0u);
    EXPECT_EQ(layout.elements[1].AlignedByteOffset, 12u);
    EXPECT_EQ(layout.elements[1].Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(layout.convertedSize, 16u);
    EXPECT_EQ(layout.consoleSize, 16u);

    // Indexed attributes take one or two bytes whatever their type.
    layout.Compile(KeyOf({{9, 2, 1, 4, 0}, {13, 3, 1, 3, 0}}));
    // The same layout object is compiled again, so nothing of the earlier format may remain: 1 + 2
    // index bytes in, 12 + 8 bytes out.
    EXPECT_EQ(layout.consoleSize, 3u);
    EXPECT_EQ(layout.convertedSize, 20u);

    // Matrix indices, both colours and a high texture coordinate, with their semantics and scales.
    layout.Compile(KeyOf({PNMTX, TEX7MTX, POS_F32_XYZ, CLR0_RGBA8, {12, 1, 0, 0, 0}, {20, 1, 1, 3, 4}}));
    struct Expected {
        const char* semantic;
        uint32_t index;
        DXGI_FORMAT format;
        uint32_t offset;
    };
    // The semantic index is the attribute number for matrix indices, but counts from 11 for
    // colours and from 13 for texture coordinates, so attribute 20 is TEXCOORD 7. Each offset adds
    // the previous element's converted size, ending at 28 + 8 = 36.
    const Expected expected[] = {
        {"BLENDINDICES", 0, DXGI_FORMAT_R32_UINT, 0},  {"BLENDINDICES", 8, DXGI_FORMAT_R32_UINT, 4},
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 8}, {"COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 20},
        {"COLOR", 1, DXGI_FORMAT_R8G8B8A8_UNORM, 24},   {"TEXCOORD", 7, DXGI_FORMAT_R32G32_FLOAT, 28},
    };
    ASSERT_EQ(layout.elements.Count(), 6u);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(layout.elements[i].SemanticName, expected[i].semantic) << i;
        EXPECT_EQ(layout.elements[i].SemanticIndex, expected[i].index) << i;
        EXPECT_EQ(layout.elements[i].Format, expected[i].format) << i;
        EXPECT_EQ(layout.elements[i].AlignedByteOffset, expected[i].offset) << i;
        EXPECT_EQ(layout.elements[i].InputSlot, 0u);
        EXPECT_EQ(layout.elements[i].InputSlotClass, D3D11_INPUT_PER_VERTEX_DATA);
    }
    // 1 + 1 + 12 + 4 + 2 (RGB565) + 4.
    EXPECT_EQ(layout.consoleSize, 24u);
    EXPECT_EQ(layout.convertedSize, 36u);
    // Fraction 4 gives 1/16. The input offset is the sum of the five attributes before it, 1 + 1 +
    // 12 + 4 + 2 = 20, and the output is counted in 32-bit words, two floats here.
    EXPECT_EQ(layout.attributes[5].scale, 1.0f / 16.0f);
    EXPECT_EQ(layout.attributes[5].inputOffset, 20u);
    EXPECT_EQ(layout.attributes[5].outputWords, 2u);
}

TEST(GxVertexLayout, NormalFromNbtGetsNoElementAndIsNotWrittenByTheConverter)
{
    GXVertexConverter::InitConverter();
    GxWarningLog warnings;
    GxVertexLayout layout;
    layout.Compile(KeyOf({POS_F32_I16, NRM_S8, TexS16(0)}, kGxKeyNormalFromNbt));
    // The flag removes the normal's element, so only the position and the texture coordinate
    // remain.
    ASSERT_EQ(layout.elements.Count(), 2u);
    for (const D3D11_INPUT_ELEMENT_DESC& element : layout.elements)
        EXPECT_STRNE(element.SemanticName, "NORMAL");
    // The normal keeps its entry in the attribute list, marked to be skipped. Its three bytes
    // still count towards the 9 of the source vertex, but its 12 bytes leave the converted size,
    // 32 - 12 = 20.
    EXPECT_EQ(layout.attributes[1].skip, 1);
    EXPECT_EQ(layout.convertedSize, 20u);
    EXPECT_EQ(layout.consoleSize, 9u);
    // The format is registered, so it converts, and the normal must not land on the other elements.
    ASSERT_TRUE(layout.HasConverters());
    const float array[3] = {1.0f, 2.0f, 3.0f};
    const void* bases[26] = {};
    uint8_t strides[26] = {};
    bases[9] = array;
    strides[9] = 12;
    // The bytes are index 0, three normal bytes of 100, then 2 and 4 as 16-bit coordinates in
    // little-endian order.
    const uint8_t vertex[9] = {0, 0, 100, 100, 100, 2, 0, 4, 0};
    // Four spare bytes after the vertex keep the marker unless something is written beyond the 20
    // bytes.
    std::vector<uint8_t> out(layout.convertedSize + 4, 0xCD);
    EXPECT_EQ(layout.convertHost(vertex, 9, out.data(), layout.convertedSize, 1, layout.attributes.items, bases, strides),
              20u);
    float floats[5];
    std::memcpy(floats, out.data(), 20);
    EXPECT_EQ(floats[0], 1.0f);
    EXPECT_EQ(floats[2], 3.0f);
    // The coordinates follow the position directly. A normal that was written after all would show
    // here, as 100 / 64 in place of 2 / 256.
    EXPECT_EQ(floats[3], 2.0f / 256.0f);
    EXPECT_EQ(floats[4], 4.0f / 256.0f);
    EXPECT_EQ(out[20], 0xCD);
}

} // namespace
