/*
 * Exercises the record of one bitmap font size: its binary form in both byte orders, code lookup,
 * refusal of damaged input and text measurement. Records are built from a cell font helper or by
 * hand, written to memory streams and read back, so both bytes and values can be compared. The
 * damaged files are made by cutting or patching a good one at offsets worked out from the same
 * layout that the round trip checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "engine/text/BitmapFontSize.h"
#include "support/engine/BitmapFontFixture.h"
#include "support/engine/ShortWriteStream.h"

namespace {

const Transform2x3 kIdentity = {{{1, 0, 0}, {0, 1, 0}}};

// Copies the bytes so the stream does not depend on the caller's vector. The spare byte keeps the
// allocation above zero for an empty input, while the length passed on stays the true one, so
// reads must stop there.
RefPtr<MemoryStream> StreamOf(const std::vector<uint8_t>& bytes, bool swapped)
{
    auto* copy = static_cast<uint8_t*>(malloc(bytes.size() + 1));
    // data() may be null for an empty vector, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (!bytes.empty())
        memcpy(copy, bytes.data(), bytes.size());
    RefPtr<MemoryStream> stream(new MemoryStream(copy, uint32_t(bytes.size() + 1), uint32_t(bytes.size()), true));
    stream->byteSwap = swapped ? 1 : 0;
    return stream;
}

// Uses EXPECT because the ASSERT macros return void and cannot stand in a function with a result.
// The bytes are copied out before the stream is released.
std::vector<uint8_t> Written(const BitmapFontSize& size, bool swapped)
{
    RefPtr<MemoryStream> stream(new MemoryStream());
    stream->byteSwap = swapped ? 1 : 0;
    EXPECT_TRUE(size.Write(*stream));
    return std::vector<uint8_t>(stream->buffer, stream->buffer + stream->length);
}

class BitmapFontSizeTest : public testing::Test {
protected:
    FakeAtlasTexture atlas{160, 160};
};

TEST_F(BitmapFontSizeTest, WriteThenReadKeepsEveryValueInBothByteOrders)
{
    RefPtr<BitmapFontSize> written = CellFontSize(atlas, 10, 'A', 'D');
    // The twelve values all differ, and some are negative, fractional or too big for a byte, so a
    // swapped, narrowed or unsigned field shows in the memcmp below.
    const BitmapGlyph odd = {7.5f, -1.25f, -9.0f, 2.0f, -3, 4, 300, 400, -1, -2, 6, 9};
    // The end code is exclusive: 0x3041 to 0x3042 holds one glyph, which is why a single record is
    // enough.
    written->AddRange(0x3041, 0x3042, &odd);
    // A kerning key holds the first character in its low half and the second in its high half:
    // 0x00410056 is 'V' (0x56) followed by 'A' (0x41).
    written->SetKerning(0x00410056, -1.5f);
    written->SetKerning(0x00420041, 2.0f);
    written->SetKerning(0x00410056, -2.5f); // a key met again keeps the later offset
    EXPECT_EQ(written->KerningCount(), 2u);

    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "big-endian" : "little-endian");
        const std::vector<uint8_t> bytes = Written(*written, swapped);
        // 24 header bytes, range count, 3 + 1 glyphs of 48 bytes with their codes, kerning count, 2 pairs.
        ASSERT_EQ(bytes.size(), 24u + 4 + (4 + 3 * 48) + (4 + 48) + 4 + 2 * 8);
        const std::vector<uint8_t> sizeWord = swapped ? std::vector<uint8_t>{0, 0, 0, 10}
                                                      : std::vector<uint8_t>{10, 0, 0, 0};
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), sizeWord);
        // The record after the codes of the second range starts with x offset, y offset, then advance.
        float fileOrder[3];
        // 24 + 4 + 148 + 4 = 180: past the header, the range count, the whole first range and the
        // two codes of the second. The file order differs from memory, where the advance of 7.5
        // comes first.
        const size_t second = 24 + 4 + (4 + 3 * 48) + 4;
        for (int i = 0; i < 3; ++i) {
            // Gathers the float's bytes least significant first, so a big-endian file is taken
            // backwards: k = 0 reads byte 3.
            uint8_t b[4];
            for (int k = 0; k < 4; ++k)
                b[k] = bytes[second + 4 * i + (swapped ? 3 - k : k)];
            memcpy(&fileOrder[i], b, 4);
        }
        EXPECT_EQ(fileOrder[0], -1.25f);
        EXPECT_EQ(fileOrder[1], -9.0f);
        EXPECT_EQ(fileOrder[2], 7.5f);

        RefPtr<BitmapFontSize> read(new BitmapFontSize(atlas));
        RefPtr<MemoryStream> stream = StreamOf(bytes, swapped);
        ASSERT_TRUE(read->Read(*stream));
        EXPECT_EQ(read->Size(), 10);
        EXPECT_EQ(read->LineHeight(), 12.0f);
        EXPECT_EQ(read->Ascender(), 8.0f);
        EXPECT_EQ(read->Descender(), -2.0f);
        EXPECT_EQ(read->UnderlinePosition(), -1.0f);
        EXPECT_EQ(read->UnderlineThickness(), 64.0f);
        ASSERT_EQ(read->RangeCount(), 2u);
        EXPECT_EQ(read->GlyphCount(), 4u);
        // Tries the first and last glyph of the range 'A' to 'D', whose end is excluded, and the
        // lone glyph of the second range.
        for (uint32_t code : {uint32_t('A'), uint32_t('C'), 0x3041u}) {
            ASSERT_NE(read->Glyph(code), nullptr) << code;
            EXPECT_EQ(memcmp(read->Glyph(code), written->Glyph(code), sizeof(BitmapGlyph)), 0) << code;
        }
        EXPECT_EQ(read->Kerning('V', 'A'), -2.5f);
        EXPECT_EQ(read->Kerning('A', 'B'), 2.0f);
        // Pairs are ordered: 'V' then 'A' has an offset, 'A' then 'V' has none and gives 0.
        EXPECT_EQ(read->Kerning('A', 'V'), 0.0f);
        EXPECT_EQ(read->AsciiIndex('B'), 0u);
        EXPECT_EQ(read->Atlas().View(), atlas.View()) << "the record shares the atlas's view";
        EXPECT_EQ(Written(*read, swapped), bytes);
    }

    // A stream that stops taking bytes anywhere, the kerning pairs included, fails the write.
    const size_t whole = Written(*written, false).size();
    // The file is 248 bytes long. Room for 30 stops within the first range's codes (28 to 32), 239
    // within the first kerning pair (232 to 240) and 247 one byte before the end.
    for (size_t room : {size_t(0), size_t(30), whole - 9, whole - 1}) {
        RefPtr<ShortWriteStream> cut(new ShortWriteStream(uint32_t(room)));
        EXPECT_FALSE(written->Write(*cut)) << room;
    }
}

TEST_F(BitmapFontSizeTest, FindsCodesThroughTheAsciiIndexAndTheFirstRangeThatDoesNotEndBelowThem)
{
    RefPtr<BitmapFontSize> size(new BitmapFontSize(atlas));
    const std::pair<uint16_t, uint16_t> ranges[] = {{32, 127}, {127, 200}, {300, 400}, {400, 500}};
    // The four ranges share this block of blank glyphs; the largest takes 100 of the 200.
    std::vector<BitmapGlyph> glyphs(200);
    for (auto [first, end] : ranges)
        ASSERT_TRUE(size->AddRange(first, end, glyphs.data()));
    EXPECT_FALSE(size->AddRange(20, 10, glyphs.data())) << "a range may not end before it begins";

    struct Case {
        uint32_t code;
        bool found;
        uint32_t range;
        uint32_t glyph;
    };
    // A glyph index is the code minus the range's first code: 199 - 127 = 72. Ranges that touch
    // share a number, and 127 belongs to the second one because the first excludes its end.
    // 0x10041 must miss, although its low 16 bits spell 'A'.
    const Case cases[] = {
        {31, false, 0, 0},  {32, true, 0, 0},   {126, true, 0, 94},  {127, true, 1, 0},   {199, true, 1, 72},
        {200, false, 0, 0}, {299, false, 0, 0}, {300, true, 2, 0},   {399, true, 2, 99},
        {400, false, 0, 0}, // the end code of [300, 400), although [400, 500) begins there
        {401, true, 3, 1},  {500, false, 0, 0}, {0x10041, false, 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t range = 99;
        uint32_t glyph = 99;
        EXPECT_EQ(size->FindGlyph(c.code, &range, &glyph), c.found) << c.code;
        if (c.found) {
            EXPECT_EQ(range, c.range) << c.code;
            EXPECT_EQ(glyph, c.glyph) << c.code;
        }
    }
    // Index 0 is a real range, so a code outside all ranges needs a marker of its own.
    EXPECT_EQ(size->AsciiIndex(31), BitmapFontSize::kNoRange);
    // The total is 368, so the refused range added no glyphs.
    EXPECT_EQ(size->GlyphCount(), 95u + 73 + 100 + 100);
}

// Each damaged file fails the read without reading past its end or trusting its counts; what was read
// before the damage stays.
TEST_F(BitmapFontSizeTest, RefusesCountsTheFileCannotHoldAndRangesThatEndBeforeTheyBegin)
{
    RefPtr<BitmapFontSize> source = CellFontSize(atlas, 10, 'A', 'C');
    source->SetKerning(0x00420041, 1.0f);
    const std::vector<uint8_t> whole = Written(*source, false);
    // Offsets in the file: the range count follows the 24-byte header, the two 16-bit codes sit at
    // 28, and two 48-byte glyphs put the kerning count at 128. One kerning pair brings the file to
    // 140 bytes.
    const size_t rangeCountAt = 24;
    const size_t firstCodeAt = 28;
    const size_t kerningCountAt = 28 + 4 + 2 * 48;

    // Overwrites bytes in place, so the file keeps its length and just the patched number is
    // false.
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> file = whole;
        std::copy(bytes.begin(), bytes.end(), file.begin() + long(at));
        return file;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        uint32_t rangesKept;
    };
    // Patched numbers are little-endian: {0, 0, 0xFF, 0xFF} claims codes 0 to 65535, far more
    // glyphs than 140 bytes can hold. The cut at 60 falls inside the first glyph (32 to 80), so no
    // range is kept. Damage at or after the kerning count comes once the range is complete, so
    // that range stays.
    const Case cases[] = {
        {"cut inside the header", std::vector<uint8_t>(whole.begin(), whole.begin() + 10), 0},
        {"cut inside a glyph record", std::vector<uint8_t>(whole.begin(), whole.begin() + 60), 0},
        {"cut before the kerning pairs", std::vector<uint8_t>(whole.begin(), whole.begin() + long(kerningCountAt) + 4), 1},
        {"range count past the file", patched(rangeCountAt, {0xFF, 0xFF, 0xFF, 0x0F}), 0},
        {"range ending before it begins", patched(firstCodeAt, {'Z', 0, 'A', 0}), 0},
        {"more glyphs than the file holds", patched(firstCodeAt, {0, 0, 0xFF, 0xFF}), 0},
        {"kerning count past the file", patched(kerningCountAt, {0xFF, 0xFF, 0xFF, 0x7F}), 1},
    };
    for (const Case& c : cases) {
        // A failed read may leave ranges behind, so each case starts from a new record.
        RefPtr<BitmapFontSize> read(new BitmapFontSize(atlas));
        RefPtr<MemoryStream> stream = StreamOf(c.file, false);
        EXPECT_FALSE(read->Read(*stream)) << c.what;
        EXPECT_EQ(read->RangeCount(), c.rangesKept) << c.what;
        EXPECT_EQ(read->KerningCount(), 0u) << c.what;
    }
}

TEST_F(BitmapFontSizeTest, MeasuresWithKerningBetweenFoundCharactersAndBoundsWithout)
{
    RefPtr<BitmapFontSize> size = CellFontSize(atlas, 10, 32, 127);
    size->SetKerning(0x00410056, -3.0f); // 'V' then 'A'

    // In the fourth text the literal is split because a hex escape would otherwise swallow the 'A'
    // as another digit. In the last, 0xC3 needs a continuation byte and 'V' is not one, so the
    // width stays at the 10 of the first 'A'.
    struct Case {
        const char* text;
        TextBox box;
    };
    // Ink boxes run from 0 to 10 per glyph; ascender 8 and descender -2 give top -8 and bottom 2.
    const Case cases[] = {
        {"", {0, 0, 0, 0}},
        {"AV", {0, -8, 20, 2}},
        {"VA", {0, -8, 17, 2}},
        {"V\xC3\xA9" "A", {0, -8, 17, 2}},    // a character the font lacks keeps "V" as the previous one
        {"A\xC3V", {0, -8, 10, 2}},           // decoding stops at the bad sequence
    };
    for (const Case& c : cases) {
        // Preset to ones so that the empty text passes only if the box is really written with
        // zeros.
        TextBox box = {1, 1, 1, 1};
        size->MeasureText(c.text, uint32_t(strlen(c.text)), kIdentity, &box);
        EXPECT_EQ(box.left, c.box.left) << c.text;
        EXPECT_EQ(box.top, c.box.top) << c.text;
        EXPECT_EQ(box.right, c.box.right) << c.text;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.text;
    }

    // Each row holds two factors and an offset. The width of "VA" is 10 - 3 + 10 = 17, giving a
    // right edge of 17 * 2 + 100 = 134, so kerning is scaled with the glyphs. Top and bottom
    // become -8 * 3 + 50 = 26 and 2 * 3 + 50 = 56.
    const Transform2x3 scaled = {{{2, 0, 100}, {0, 3, 50}}};
    TextBox box;
    size->MeasureText("VA", 2, scaled, &box);
    EXPECT_EQ(box.left, 100.0f);
    EXPECT_EQ(box.right, 134.0f);
    EXPECT_EQ(box.top, -24.0f + 50);
    EXPECT_EQ(box.bottom, 6.0f + 50);

    size->TextBounds("VA", 2, &box);
    EXPECT_EQ(box.left, 0.0f);
    EXPECT_EQ(box.right, 20.0f) << "no kerning";
    EXPECT_EQ(box.top, -8.0f);
    EXPECT_EQ(box.bottom, 2.0f);
}

} // namespace
