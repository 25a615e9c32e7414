/*
 * Checks the conversion between code page 932, the Windows form of Shift-JIS, and Unicode, in both
 * directions. DecodeOne and EncodeOne run one character through a reader or writer, so a case can
 * compare the result code, the character and the bytes used. Tables of cases pin the edges of each
 * range, a sweep over the two-byte pairs checks that decoding and encoding agree, and the last
 * test covers whole strings and their capacities.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Cp932.h"

namespace {

struct Decoded {
    uint32_t result;
    uint32_t codePoint;
    size_t consumed;
};

Decoded DecodeOne(const std::vector<uint8_t>& bytes)
{
    Cp932Reader reader{bytes.data(), bytes.data() + bytes.size()};
    // Starts at a value no case expects, so an output that was never written cannot pass for the 0
    // of an unmapped pair.
    uint32_t codePoint = 0xFFFFFFFF;
    uint32_t result = Cp932DecodeChar(reader, codePoint);
    return {result, codePoint, size_t(reader.cursor - bytes.data())};
}

// Returns the bytes before the writer's cursor, so a refused character gives an empty vector. A
// room below 2 plays a buffer that is nearly full.
std::vector<uint8_t> EncodeOne(uint32_t codePoint, uint32_t& result, size_t room = 2)
{
    uint8_t out[2] = {0, 0};
    Cp932Writer writer{out, out + room};
    result = Cp932EncodeChar(codePoint, writer);
    return std::vector<uint8_t>(out, writer.cursor);
}

} // namespace

TEST(Cp932, DecodesSingleBytesPairsAndTheUserArea)
{
    struct Case {
        std::vector<uint8_t> bytes;
        uint32_t codePoint;
        size_t consumed;
    };
    // Single bytes 0xA1 to 0xDF lie at a fixed distance from their characters: 0xB1 + 0xFEC0 =
    // 0xFF71. The user area has 188 characters per lead byte from 0xF0 on, so 0xF9 0xFC is 0xE000
    // + 9 x 188 + 187 = 0xE757.
    const Case cases[] = {
        {{0x41}, 0x41, 1},
        {{0x80}, 0x80, 1},
        {{0xA0}, 0xF8F0, 1},
        {{0xB1}, 0xFF71, 1},
        {{0xDF}, 0xFF9F, 1},
        {{0xFD}, 0xF8F1, 1},
        {{0xFF}, 0xF8F3, 1},
        {{0x82, 0xA0}, 0x3042, 2}, // hiragana a
        {{0x88, 0x9F}, 0x4E9C, 2}, // the first kanji row
        {{0x81, 0x5F}, 0xFF3C, 2},
        {{0x87, 0x40}, 0x2460, 2}, // NEC special row
        {{0xFA, 0x40}, 0x2170, 2}, // IBM extension
        {{0xED, 0x40}, 0x7E8A, 2}, // NEC-selected IBM extension
        {{0xF0, 0x40}, 0xE000, 2},
        {{0xF0, 0x80}, 0xE03F, 2},
        {{0xF9, 0xFC}, 0xE757, 2},
        {{0x85, 0x40}, 0, 2}, // an unmapped pair
    };
    for (const Case& c : cases) {
        Decoded d = DecodeOne(c.bytes);
        // An unmapped pair also counts as decoded: it uses up its two bytes and gives code point
        // 0, so callers have to look at the code point too.
        EXPECT_EQ(d.result, kCp932Decoded) << std::hex << int(c.bytes[0]);
        EXPECT_EQ(d.codePoint, c.codePoint) << std::hex << int(c.bytes[0]);
        EXPECT_EQ(d.consumed, c.consumed) << std::hex << int(c.bytes[0]);
    }
}

// Trail bytes run from 0x40 to 0xFC without 0x7F, and the bytes tried here lie just outside. A
// refusal leaves the cursor on the lead byte, and a missing trail has its own result, apart from a
// wrong one.
TEST(Cp932, DecodeRefusesCutAndInvalidPairsInPlace)
{
    EXPECT_EQ(DecodeOne({0x82}).result, kCp932CutLead);
    EXPECT_EQ(DecodeOne({0x82}).consumed, 0u);
    EXPECT_EQ(DecodeOne({0x82, 0x7F}).result, kCp932Invalid);
    EXPECT_EQ(DecodeOne({0x82, 0x3F}).result, kCp932Invalid);
    EXPECT_EQ(DecodeOne({0x82, 0xFD}).consumed, 0u);
    EXPECT_EQ(DecodeOne({}).result, kCp932AtEnd);
}

TEST(Cp932, EncodesEveryRangeAndRefusesWhatHasNoByte)
{
    struct Case {
        uint32_t codePoint;
        std::vector<uint8_t> bytes; // empty: not representable
    };
    // The refused code points include the first ones past the user area, 0xE758, and past the
    // single private bytes, 0xF8F4. 0x80 is refused although the byte 0x80 decodes to it.
    const Case cases[] = {
        {0x41, {0x41}},
        {0xFF71, {0xB1}},
        {0xF8F0, {0xA0}},
        {0xF8F3, {0xFF}},
        {0x3042, {0x82, 0xA0}},
        {0xE000, {0xF0, 0x40}},
        {0xE03E, {0xF0, 0x7E}},
        {0xE03F, {0xF0, 0x80}}, // 0x7F is never a trail
        {0xE757, {0xF9, 0xFC}},
        {0x2252, {0x81, 0xE0}}, // shared by a JIS and an NEC pair: the JIS one
        {0x7E8A, {0xFA, 0x5C}}, // NEC-selected and IBM pairs: the IBM one
        {0xD800, {}},
        {0xE758, {}},
        {0xF8F4, {}},
        {0x80, {}},
        {0x10000, {}},
        {0x0E3F, {}}, // Thai, outside the code page
    };
    for (const Case& c : cases) {
        uint32_t result = 99;
        std::vector<uint8_t> bytes = EncodeOne(c.codePoint, result);
        EXPECT_EQ(result, c.bytes.empty() ? kCp932NotRepresentable : kCp932Written) << std::hex << c.codePoint;
        EXPECT_EQ(bytes, c.bytes) << std::hex << c.codePoint;
        // Filled with 0xEE to show that both bytes are written each time: the second is 0 after a
        // single byte, and both are 0 for a character that cannot be encoded.
        uint8_t pair[2] = {0xEE, 0xEE};
        Cp932EncodeToPair(c.codePoint, pair);
        EXPECT_EQ(pair[0], c.bytes.empty() ? 0 : c.bytes[0]) << std::hex << c.codePoint;
        EXPECT_EQ(pair[1], c.bytes.size() == 2 ? c.bytes[1] : 0) << std::hex << c.codePoint;
    }
    uint32_t result = 0;
    // A pair that does not fit must leave no lone lead byte behind.
    EXPECT_TRUE(EncodeOne(0x3042, result, 1).empty());
    EXPECT_EQ(result, kCp932NoRoom);
}

TEST(Cp932, EveryMappedPairRoundTripsOrHasOneCanonicalForm)
{
    // Each decoded pair encodes to a pair that decodes to the same code point: duplicates of the
    // extension rows settle on one form, and nothing decodes to a character that cannot go back.
    int mapped = 0;
    for (uint32_t lead = 0x81; lead <= 0xFC; ++lead) {
        for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
            Decoded d = DecodeOne({uint8_t(lead), uint8_t(trail)});
            // Skips lead values that are single bytes themselves, such as 0xB1, as well as invalid
            // trails and unmapped pairs.
            if (d.result != kCp932Decoded || d.consumed != 2 || d.codePoint == 0)
                continue;
            ++mapped;
            uint32_t result = 0;
            std::vector<uint8_t> again = EncodeOne(d.codePoint, result);
            ASSERT_EQ(result, kCp932Written) << std::hex << lead << ' ' << trail;
            // The bytes may differ from the pair it began with: 0xED 0x40 gives 0x7E8A, which
            // encodes to 0xFA 0x5C, and that gives 0x7E8A again.
            Decoded back = DecodeOne(again);
            ASSERT_EQ(back.codePoint, d.codePoint) << std::hex << lead << ' ' << trail;
        }
    }
    // The user area is ten lead bytes, 0xF0 to 0xF9, with 188 trails each: 1880.
    EXPECT_EQ(mapped, 7724 + 1880); // the table's pairs and the user area
}

TEST(Cp932, StringsConvertWithinTheirCapacity)
{
    const char* sjis = "A\x82\xA0\xB1";
    char16_t units[8];
    // Capacity goes in as the room in the buffer, terminator included, and comes back as the
    // length written without it.
    uint32_t capacity = 8;
    ASSERT_TRUE(Cp932DecodeString(sjis, units, capacity));
    EXPECT_EQ(capacity, 3u);
    EXPECT_EQ(std::u16string(units), (std::u16string{u'A', char16_t(0x3042), char16_t(0xFF71)}));

    capacity = 3; // three units and no room for the terminator
    EXPECT_FALSE(Cp932DecodeString(sjis, units, capacity));
    capacity = 8;
    EXPECT_FALSE(Cp932DecodeString("\x85\x40", units, capacity)); // unmapped
    EXPECT_FALSE(Cp932DecodeString("A\x82", units, capacity));    // cut pair

    char bytes[8];
    capacity = 8;
    // Encodes the text decoded at the top, so the failed calls in between, which were given the
    // same buffer, must have left those three characters in place.
    ASSERT_TRUE(Cp932EncodeString(units, bytes, capacity));
    EXPECT_EQ(capacity, 4u);
    EXPECT_STREQ(bytes, sjis);
    // The text takes 4 bytes, so the terminator would need a fifth.
    capacity = 4;
    EXPECT_FALSE(Cp932EncodeString(units, bytes, capacity));
    const char16_t surrogate[] = {u'A', 0xD800, 0};
    capacity = 8;
    EXPECT_FALSE(Cp932EncodeString(surrogate, bytes, capacity));
}
