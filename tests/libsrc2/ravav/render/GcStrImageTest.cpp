// Text images and fonts: binding files of both kinds and forms, refusing ones whose tables do not fit,
// text to glyph indices through a chained font, and strings, lines and messages drawn as sprite batches.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GcDrawFixture.h"
#include "libsrc2/ravav/render/GcStrImage.h"
#include "support/StrImageWriter.h"

namespace {

// Builds small font files in memory, loads them with GcStrImage and checks glyph lookup, text
// conversion, measuring and drawing. Load rewrites a file in place to host byte order and the font
// then points into it, so the file's bytes must outlive the font's use. Text becomes a list of
// glyph indices closed by kGcGlyphEnd, and DrawGlyphs turns such a list into quads of four
// vertices, which Begun and VertexOf expose. Messages are lists of lines, and lines are lists of
// glyph indices in the file. Lookup and colour also pass on to a chained font.
constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF;

// A: cell (0, 0) 10 x 12 at offset (1, 2), advance 25; B and C the same further on; space advance 25.
StrImageWriter Font(std::vector<uint16_t> codes)
{
    StrImageWriter w;
    uint16_t left = 0;
    for (uint16_t code : codes) {
        w.glyphs.push_back({code, left, 0, 10, 12, 1, 2, 25});
        // Cells are 10 wide but start 16 apart, so the glyphs begin at 0, 16, 32 and so on. A
        // glyph's index is its place in codes.
        left = uint16_t(left + 16);
    }
    return w;
}

class GcStrImageTest : public GcDrawFixture {
protected:
    // Keeps the file, registers it as texture memory and loads it into font.
    bool Load(GcStrImage& font, const StrImageWriter& writer, int64_t size = -1)
    {
        files.push_back(writer.Build());
        std::vector<uint8_t>& file = files.back();
        GxRegisterTextureMemory(file.data(), uint32_t(file.size()));
        // A negative size means the whole file. The parameter is 64 bits wide so that -1 cannot be
        // confused with any real 32-bit size.
        return font.Load(file.data(), size < 0 ? uint32_t(file.size()) : uint32_t(size));
    }

    // Owns the bytes that loaded fonts point into. When this vector grows, the inner vectors are
    // moved and their storage stays where it is, so fonts loaded earlier remain valid.
    std::vector<std::vector<uint8_t>> files;
};

// Adds the end mark that DrawGlyphs needs to know where the list stops.
std::vector<uint16_t> Glyphs(std::initializer_list<uint16_t> indices)
{
    std::vector<uint16_t> string(indices);
    string.push_back(kGcGlyphEnd);
    return string;
}

TEST_F(GcStrImageTest, BindsBothKindsInEitherByteOrder)
{
    struct Case {
        bool second, bigEndian;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        StrImageWriter writer = Font({'A', 'B'});
        writer.second = c.second;
        writer.bigEndian = c.bigEndian;
        writer.lines = {{0, 1}, {1}};
        writer.messages = {{0, 1}};
        GcStrImage font;
        ASSERT_TRUE(Load(font, writer)) << c.second << c.bigEndian;
        const std::string where = std::string(c.second ? "STRIMAG2" : "STRIMAGE") + (c.bigEndian ? " big" : " host");
        const uint8_t* file = files.back().data();
        // The second kind has 128 more bytes ahead of its messages, which moves them from offset
        // 32 to 160.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(font.messages) - file, c.second ? 160 : 32) << where;
        EXPECT_EQ(font.fontDescription != nullptr, c.second) << where;
        if (c.second) {
            uint32_t size;
            // Copied as a host integer, so a big-endian file gives 20 only if Load has also
            // swapped the fields inside the font description.
            std::memcpy(&size, font.fontDescription + 64, 4);
            EXPECT_EQ(size, 20u) << where;
        }
        // In host form the eight magic letters read backwards, as they do when swapped as one
        // 64-bit number: STRIMAGE becomes EGAMIRTS.
        EXPECT_EQ(std::memcmp(file, c.second ? "2GAMIRTS" : "EGAMIRTS", 8), 0) << where << ": host form";
        EXPECT_EQ(file[9] | file[10] | file[11], 0) << where;
        EXPECT_EQ(font.FindGlyph('B'), 1) << where;
        EXPECT_EQ(font.CountLines(0), 2) << where;
        EXPECT_EQ(font.texture.width, 64) << where;
        EXPECT_NE(font.texture.textureObject, nullptr) << where;

        // Bound again elsewhere, the converted file is read as it is.
        const std::vector<uint8_t> converted = files.back();
        GcStrImage again;
        // The magic now shows host form, so this load must not swap again. Comparing the bytes
        // with the copy would reveal a second conversion.
        ASSERT_TRUE(again.Load(files.back().data(), uint32_t(converted.size())));
        EXPECT_EQ(files.back(), converted) << where;
        EXPECT_EQ(again.FindGlyph('B'), 1) << where;
        // A loaded font reports success before looking at its arguments, so even a null file of
        // size 0 is accepted.
        EXPECT_TRUE(font.Load(nullptr, 0)) << "already loaded";
    }
}

// Every table position follows from counts in the file; a file whose tables or glyph image do not fit its
// size is refused and left as it was.
TEST_F(GcStrImageTest, RefusesFilesWhoseTablesDoNotFit)
{
    StrImageWriter good = Font({'A'});
    good.lines = {{0}};
    good.messages = {{0}};
    const uint32_t whole = uint32_t(good.Build().size());
    auto put = [](uint32_t at, std::vector<uint8_t> bytes) {
        // Captures by value, because the edit runs in the loop below, long after put's parameters
        // are gone. With an empty byte list it changes nothing, which leaves the size as the only
        // fault in those cases.
        return [=](std::vector<uint8_t>& file) { std::copy(bytes.begin(), bytes.end(), file.begin() + at); };
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        int64_t size;
    };
    // Table sizes have to be computed in more than 32 bits: 0x7FFFFFFF entries of 4 bytes, for
    // example, would wrap to 0xFFFFFFFC. Read big-endian, the glyph count is 0x4001, one above
    // 0x4000.
    const Case cases[] = {
        {"shorter than a header", put(0, {}), 31},
        {"glyph texels cut short", put(0, {}), whole - 1},
        {"a message count past the end", put(16, {0x10, 0, 0, 0}), -1},
        {"a line count that wraps 32 bits", put(20, {0x7F, 0xFF, 0xFF, 0xFF}), -1},
        {"more glyphs than indices reach", put(24, {0, 0, 0x40, 1}), -1},
        {"no glyph texture", put(good.TextureAt(), {'X', 'Y', 'Z', 'W'}), -1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good.Build();
        c.spoil(file);
        // Taken after the damage, so the later comparison shows that Load finished its checks
        // before converting any byte in place.
        const std::vector<uint8_t> before = file;
        GcStrImage font;
        EXPECT_FALSE(font.Load(file.data(), c.size < 0 ? uint32_t(file.size()) : uint32_t(c.size))) << c.what;
        EXPECT_EQ(font.loaded, 0) << c.what;
        EXPECT_EQ(file, before) << c.what;
    }
}

TEST_F(GcStrImageTest, TextBecomesGlyphIndicesThroughTheChainedFont)
{
    GcStrImage font, chained;
    ASSERT_TRUE(Load(font, Font({'A', 'C'})));
    // The link is made before the chained font is loaded. Until then its glyphs count as missing,
    // and the same link works once loading is done.
    font.chained = &chained;
    std::vector<uint16_t> out(8);
    EXPECT_EQ(font.ConvertWide(u"ABC", out.data()), 2) << "B is in no loaded font: dropped";
    ASSERT_TRUE(Load(chained, Font({'X', 'B'})));
    // A gives 0, B is found in the chained font, Z is in neither and vanishes, and C gives 1. The
    // returned 3 leaves out the end mark, so the output needs one more entry than the count.
    EXPECT_EQ(font.ConvertWide(u"ABZC", out.data()), 3);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], kGcGlyphChained + 1) << "the chained font's index 1";
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(out[3], kGcGlyphEnd);
    // A null output only counts the glyphs.
    EXPECT_EQ(font.ConvertText("BA", nullptr), 2) << "walks without output";

    GcTexture icon;
    icon.width = 27;
    icon.height = 27;
    font.AddIconGlyph(&icon);
    // The icon answers to the at sign with an index from a separate range, so it cannot collide
    // with the file's own glyph indices.
    EXPECT_EQ(font.FindGlyph('@'), kGcGlyphExtra);
    EXPECT_EQ(font.FindGlyph('Z'), -1);
    GcStrImage empty;
    EXPECT_EQ(empty.FindGlyph('A'), -1);

    // UTF-16 glyph codes from Shift-JIS text, and Shift-JIS codes from UTF-16 text: the full-width minus.
    GcStrImage wide, narrow;
    ASSERT_TRUE(Load(wide, Font({0x2212, 'A'})));
    StrImageWriter sjis = Font({0x817C, 'A'});
    // Code kind 0 marks the font's glyph codes as Shift-JIS. Text is converted to the font's kind
    // before the lookup, so the two fonts exercise opposite directions with the same character.
    sjis.codeKind = 0;
    ASSERT_TRUE(Load(narrow, sjis));
    EXPECT_EQ(wide.ConvertText("A\x81\x7C", out.data()), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(narrow.ConvertWide(u"\u2212A", out.data()), 2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(narrow.ConvertText("\x81", out.data()), 0) << "a lead byte at the end is no character";
}

TEST_F(GcStrImageTest, AStringDrawsAsOneBatchAndMeasures)
{
    GcStrImage font;
    ASSERT_TRUE(Load(font, Font({'A', 'B', ' '})));
    font.Bind();
    // A, space, B, A: four advances of 25 make the width 100, so centring on 300 starts the string
    // at 250.
    const std::vector<uint16_t> text = Glyphs({0, 2, 1, 0});
    EXPECT_EQ(font.DrawGlyphs(300, 10, text.data(), true, true, true), 100.0f);
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 12u) << "three visible glyphs, the space draws nothing";
    const GcVertex first = VertexOf(Begun()[0], 0, true);
    EXPECT_EQ(first.x, 250.0f + 1) << "centred: 50 to the left, then the glyph's offset";
    EXPECT_EQ(first.y, 12.0f);
    // Vertex 2 is the corner opposite vertex 0, one cell size of 10 x 12 away. Its texture
    // coordinates divide that by the 64 x 32 glyph image. Vertex 4 starts the next visible glyph's
    // quad.
    EXPECT_EQ(VertexOf(Begun()[0], 2, true).x, 250.0f + 1 + 10);
    EXPECT_EQ(VertexOf(Begun()[0], 2, true).s, 10.0f / 64);
    EXPECT_EQ(VertexOf(Begun()[0], 2, true).t, 12.0f / 32);
    EXPECT_EQ(VertexOf(Begun()[0], 4, true).x, 250.0f + 25 + 25 + 1) << "B after A and the space";
    EXPECT_EQ(GcRender.alphaFlag, 0) << "turned off after the batch";
    EXPECT_EQ(font.batched, 1);

    // Spaces draw nothing and advance; margin, scale and spacing shape each advance.
    Begun().clear();
    const std::vector<uint16_t> spaces = Glyphs({2, 2, 2});
    EXPECT_EQ(font.DrawGlyphs(0, 0, spaces.data(), false, true, true), 75.0f);
    EXPECT_TRUE(Begun().empty());
    font.scaleX = 2;
    font.spacing = 1;
    // Spacing is added after scaling: each advance is 25 x 2 + 1 = 51, giving 204 for the four
    // glyphs, space included.
    EXPECT_EQ(font.DrawGlyphs(0, 0, text.data(), false, false, true), 4 * (25 * 2 + 1.0f));

    GcStrImage unloaded;
    // -1 sets an unloaded font apart from an empty string, whose width would be 0.
    EXPECT_EQ(unloaded.DrawGlyphs(0, 0, text.data(), false, true, true), -1.0f);
}

TEST_F(GcStrImageTest, MarginIsTakenFromEveryAdvanceAndAddedOnce)
{
    StrImageWriter writer = Font({'A'});
    writer.glyphMargin = 3;
    GcStrImage font;
    ASSERT_TRUE(Load(font, writer));
    const std::vector<uint16_t> text = Glyphs({0, 0});
    // Each advance shrinks from 25 to 22, and the margin of 3 is given back once at the end: 22 +
    // 22 + 3 = 47.
    EXPECT_EQ(font.DrawGlyphs(0, 0, text.data(), false, false, false), 2 * 22.0f + 3);
}

TEST_F(GcStrImageTest, DrawPassesDrawEachGlyphOncePerPassInOrder)
{
    GcStrImage font;
    ASSERT_TRUE(Load(font, Font({'A', 'B'})));
    // Each pass holds an x shift, a y shift and a colour. All passes of one glyph are drawn before
    // the next glyph, so the colours alternate. The left edges are the glyph's offset 1 plus the
    // shift, 2 and 0, then 27 and 25 one advance later.
    const GcDrawPass passes[2] = {{1, 2, kRed}, {-1, -2, kBlue}};
    font.SetDrawPasses(passes, 2);
    const std::vector<uint16_t> text = Glyphs({0, 1});
    font.DrawGlyphs(0, 0, text.data(), false, true, false);
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 16u) << "a batch of twice the glyphs";
    const uint32_t colours[4] = {kRed, kBlue, kRed, kBlue};
    const float lefts[4] = {1 + 1, 1 - 1, 25 + 1 + 1, 25 + 1 - 1};
    for (int quad = 0; quad < 4; ++quad) {
        const GcVertex v = VertexOf(Begun()[0], 4 * quad, true);
        EXPECT_EQ(v.colour, colours[quad]) << quad;
        EXPECT_EQ(v.x, lefts[quad]) << quad;
    }
}

TEST_F(GcStrImageTest, MessagesMeasureAndDrawTheirLines)
{
    StrImageWriter writer = Font({'A', 'B'});
    // Line 2 names a glyph index the file does not have; message 1 a line it does not have.
    writer.lines = {{0, 1}, {0, 1, 0, 1}, {0, 999, 1}};
    writer.messages = {{0, 1, 2}, {0, 77}};
    GcStrImage font;
    ASSERT_TRUE(Load(font, writer));
    // The height is lines x 20 plus (lines - 1) x spacing, here 60 + 8. The same sum for a message
    // that does not exist gives 0 - 4, so callers can receive a negative height.
    EXPECT_EQ(font.MessageHeight(0, 4), 68) << "3 lines of 20 and 2 spacings of 4";
    EXPECT_EQ(font.CountLines(5), 0);
    EXPECT_EQ(font.MessageHeight(5, 4), -4) << "no lines";

    font.scaleY = 2;
    EXPECT_EQ(font.DrawMessage(10, 100, 0, 4, false, true), 100.0f) << "the widest line";
    ASSERT_EQ(Begun().size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(VertexOf(Begun()[i], 0, true).y, 100.0f + i * 48 + 2 * 2) << "line " << i;
    EXPECT_EQ(Begun()[2].count, 8u) << "the unknown glyph index is left out";

    Begun().clear();
    EXPECT_EQ(font.DrawMessage(0, 0, 1, 0, false, true), 50.0f);
    EXPECT_EQ(Begun().size(), 1u) << "the missing line draws nothing";

    Begun().clear();
    font.scaleY = 1;
    // The widest line is 100 and the height 68, so the block starts at x 200 - 50 = 150 and y 100
    // - 34 = 66. The glyph offsets 1 and 2 come on top.
    EXPECT_EQ(font.DrawMessageAligned(200, 100, 0, 4, true, true, true), 100.0f);
    EXPECT_EQ(VertexOf(Begun()[0], 0, true).x, 150.0f + 1) << "half the widest line to the left";
    EXPECT_EQ(VertexOf(Begun()[0], 0, true).y, 100.0f - 34 + 2) << "half the message height up";
}

TEST_F(GcStrImageTest, IconGlyphsAndTheColourChain)
{
    GcStrImage font, chained;
    font.chained = &chained;
    GcTexture icon;
    icon.width = 32;
    icon.height = 32;
    font.AddIconGlyph(&icon);
    // Adding again must find the existing at-sign entry and not use up another slot.
    font.AddIconGlyph(&icon);
    EXPECT_EQ(font.extraGlyphCount, 1u) << "one at-sign glyph";
    // The advance is 3 less than the icon's width of 32.
    EXPECT_EQ(font.extraGlyphs[0].record.advance, 29);
    GcStrImage full;
    // The count is set directly, without filling the slots, so the refusal depends on the count
    // alone.
    full.extraGlyphCount = kGcMaxExtraGlyphs;
    full.AddIconGlyph(&icon);
    EXPECT_EQ(full.extraGlyphCount, kGcMaxExtraGlyphs);

    // The bytes go in from the highest down, 0x10 first and 0x40 last, and the call also reaches
    // the chained font, although neither font has been loaded.
    font.SetColorRGBA(0x10203040);
    for (const GcStrImage* f : {&font, &chained}) {
        EXPECT_EQ(f->colour[0], 0x10);
        EXPECT_EQ(f->colour[3], 0x40);
    }
}

} // namespace
