/*
 * Lays out text with bitmap fonts whose glyphs are all plain square cells, so that pen positions,
 * boxes and texture coordinates can be worked out by hand. The fixture writes font files to a
 * memory archive and has the engine parse them; a layout then turns a marked-up string into a list
 * of glyph items, and the quad tests turn such a list into vertices in a batch. Pen positions are
 * in 64ths of a pixel with y growing upwards, while bounds are in whole pixels. The last test
 * covers the pool from which glyph items are allocated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/text/GlyphItem.h"
#include "engine/text/TextLayout.h"
#include "support/engine/BitmapFontFixture.h"
#include "support/engine/FakeRenderDevice.h"
#include "support/engine/MemoryArchive.h"

namespace {

// Layout units in a pixel.
constexpr int32_t kPx = 64;

// Two bitmap fonts over codes 32-126 with 10-pixel cells: "main" (sizes 10 and 20, the default font) and
// "serif" (size 10) on an atlas of its own.
class BitmapLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The archive has to be mounted before the fonts are registered, since Register adds each
        // font file to it.
        archive = MemoryArchive::MountNew();
        Register("fonts/main", "Main", mainAtlas, {10, 20}, main, true);
        Register("fonts/serif", "Serif", serifAtlas, {10}, serif, false);
    }
    void TearDown() override
    {
        engine.Reset();
        archive.Reset();
        FileSystem::Shutdown();
    }

    // Adds a font file with one record per size and has the engine parse it under a new key, which
    // is left in the caller's member. The file is stored with its .fnt ending, but the engine is
    // given the path without it.
    void Register(const std::string& path, const std::string& name, const RefPtr<FakeAtlasTexture>& atlas,
                  const std::vector<int32_t>& sizes, RefPtr<FaceKey>& key, bool makeDefault)
    {
        // Holds the references while the records list carries bare pointers; without it each size
        // would be freed at the end of its loop step.
        std::vector<RefPtr<BitmapFontSize>> held;
        std::vector<BitmapFontSize*> records;
        for (int32_t size : sizes) {
            held.push_back(CellFontSize(*atlas, size, 32, 127));
            records.push_back(held.back().Get());
        }
        archive->Add(path + ".fnt", BitmapFontFile(name, records));
        key = new FaceKey(String(path.c_str()), 0);
        ASSERT_TRUE(engine->ParseBitmapFont(String(path.c_str()), key.Get(), atlas.Get(), makeDefault));
    }

    // Laid out in white at size 10 of the default font.
    RefPtr<TextLayout> LaidOut(const std::string& text, int32_t width = 1000)
    {
        TextStyle base;
        base.size = 10;
        base.colour = 0xFFFFFFFFu;
        base.font = engine->DefaultFont();
        RefPtr<TextLayout> layout(new TextLayout(engine.Get(), base));
        layout->Layout(String(text.c_str()), width);
        return layout;
    }

    // The characters of the items, from the glyph record each one points at.
    static std::string Characters(const Array<RefPtr<GlyphItem>>& items)
    {
        std::string out;
        for (const RefPtr<GlyphItem>& item : items) {
            // An item does not store its character, so the code is worked out from where its
            // record lies in the font's first range: 'A' is record 33 after code 32, and 32 + 33 =
            // 65. This needs items that have a bitmap size and fonts with a single range.
            const BitmapGlyph* first = item->bitmapSize->RangeGlyph(0, 0);
            out += char(item->bitmapSize->RangeFirst(0) + (item->record - first));
        }
        return out;
    }

    RefPtr<MemoryArchive> archive;
    RefPtr<FontEngine> engine = new FontEngine();
    RefPtr<FakeAtlasTexture> mainAtlas = new FakeAtlasTexture(160, 160);
    RefPtr<FakeAtlasTexture> serifAtlas = new FakeAtlasTexture(160, 160);
    RefPtr<FaceKey> main;
    RefPtr<FaceKey> serif;
};

TEST_F(BitmapLayoutTest, MarkupChangesTheStyleOrIsLaidOutAsText)
{
    // A depth of 1 is the base style alone, and each accepted opening tag adds one. The markup
    // flag tells whether tags are still being interpreted at the end of the text.
    struct Case {
        const char* text;
        const char* laidOut;
        uint32_t depth; // of the style stack afterwards
        bool markup;
    };
    // A tag with a bad name or value is laid out as text and pushes nothing. Colours need six or
    // eight digits, and a space may follow "color=" but not "size=". After <x> tags are plain text
    // until </x>. A closing tag takes off the top style whatever its name, so <b><i>q</zzz> goes
    // from depth 3 to 2, but the base style stays however many closing tags follow. An empty </>
    // is text.
    const Case cases[] = {
        {"a\\<b", "a<b", 1, true},
        {"a\\b", "a\\b", 1, true},
        {"a\\", "a\\", 1, true},
        {"<font color=#ff000080>R", "R", 2, true},
        {"<font color=#f00>R", "<font color=#f00>R", 1, true},
        {"<font color=#1234567890>R", "<font color=#1234567890>R", 1, true},
        {"<font size= 12>x", "<font size= 12>x", 1, true},
        {"<font size=99999999999>x", "<font size=99999999999>x", 1, true},
        {"<font color= #00ff00>g", "g", 2, true},
        {"<font size=20 bgcolor=#000000 color=#ffffff>w", "w", 2, true},
        {"<font colour=#ffffff>w", "<font colour=#ffffff>w", 1, true},
        {"<fontsize=20>w", "<fontsize=20>w", 1, true},
        {"<x><b>t</b></x>u", "<b>t</b>u", 1, true},
        {"<x>t", "t", 1, false},
        {"< b >z", "z", 2, true},
        {"<B>z", "<B>z", 1, true},
        {"<b/>z", "<b/>z", 1, true},
        {"<b><i>q</zzz>r", "qr", 2, true},
        {"<b></>r", "</>r", 2, true},
        {"</b></b>k", "k", 1, true},
        {"<u color=#0000ff>k</u>", "k", 1, true},
        {"<strike>k", "k", 2, true},
        {"<font family=\"\">s", "<font family=\"\">s", 1, true},
        {"<font family=\"serif>s", "<font family=\"serif>s", 1, true},
    };
    for (const Case& c : cases) {
        RefPtr<TextLayout> layout = LaidOut(c.text);
        EXPECT_EQ(Characters(layout->Items()), c.laidOut) << c.text;
        EXPECT_EQ(layout->Markup().Depth(), c.depth) << c.text;
        EXPECT_EQ(layout->Markup().MarkupEnabled(), c.markup) << c.text;
    }

    // Colours are bytes R, G, B, A; six digits keep alpha 0xFF.
    EXPECT_EQ(LaidOut("<font color=#ff000080>R")->Items()[0]->colour, 0x800000FFu);
    EXPECT_EQ(LaidOut("<font color= #00ff00>g")->Items()[0]->colour, 0xFF00FF00u);
    const RefPtr<TextLayout> styled = LaidOut("<font size=20 bgcolor=#102030 color=#ffffff>w");
    // Red is in the lowest byte, so #102030 with full alpha reads 0xFF302010 as a number.
    EXPECT_EQ(styled->Items()[0]->background, 0xFF302010u);
    EXPECT_EQ(styled->Items()[0]->bitmapSize->Size(), 20);
    EXPECT_TRUE(styled->HasBackground());
    const RefPtr<TextLayout> underlined = LaidOut("<u color=#0000ff>k</u><strike>k");
    EXPECT_EQ(underlined->Items()[0]->underlineColour, 0xFFFF0000u);
    EXPECT_EQ(underlined->Items()[1]->strikeColour, 0xFFFFFFFFu) << "no colour: the text colour";
    // A decoration colour of 0 means no such line: </u> ended the underline before this glyph.
    EXPECT_EQ(underlined->Items()[1]->underlineColour, 0u);
    EXPECT_TRUE(underlined->HasDecoration());
}

TEST_F(BitmapLayoutTest, AFamilyAttributeSelectsTheFontRegisteredUnderItsLowerCaseName)
{
    // Both fonts cover the same codes, so the characters alone cannot tell which font was used;
    // the atlas of each item does.
    const RefPtr<TextLayout> layout = LaidOut("a<font family=\"Serif\">b</font>c<font family=\"none\">d");
    ASSERT_EQ(Characters(layout->Items()), "abcd");
    const Array<RefPtr<GlyphItem>>& items = layout->Items();
    EXPECT_EQ(items[0]->bitmapSize->Atlas().View(), mainAtlas->View());
    EXPECT_EQ(items[1]->bitmapSize->Atlas().View(), serifAtlas->View());
    EXPECT_EQ(items[2]->bitmapSize->Atlas().View(), mainAtlas->View());
    EXPECT_EQ(items[3]->bitmapSize->Atlas().View(), mainAtlas->View()) << "an unknown family gives the default";
}

TEST_F(BitmapLayoutTest, LinesWrapAtTheLastSpaceOrAfterTheFirstOverflowingGlyph)
{
    // Width 100: the second word would end at 130 pixels; it starts the next line and the space goes.
    RefPtr<TextLayout> layout = LaidOut("aaaaa bbbbbbb", 100);
    // Spaces produce no item, so index 5 is the first b. Lines are numbered from 0.
    ASSERT_EQ(Characters(layout->Items()), "aaaaabbbbbbb");
    EXPECT_EQ(layout->LineNumber(), 1);
    const Array<RefPtr<GlyphItem>>& wrapped = layout->Items();
    EXPECT_EQ(wrapped[4]->penX, 40 * kPx);
    EXPECT_EQ(wrapped[4]->penY, 0);
    EXPECT_EQ(wrapped[5]->penX, 0);
    EXPECT_EQ(wrapped[5]->penY, -12 * kPx) << "one line height below";
    EXPECT_EQ(wrapped[11]->penX, 60 * kPx);

    // One word wider than the line keeps its first overflowing glyph and goes on below.
    layout = LaidOut("abcdefghijklmn", 100);
    // With no space to go back to, the break comes after the glyph that crosses the edge: the
    // eleventh starts at 100 and ends at 110, and the twelfth opens the next line.
    ASSERT_EQ(Characters(layout->Items()), "abcdefghijklmn");
    const Array<RefPtr<GlyphItem>>& broken = layout->Items();
    EXPECT_EQ(broken[10]->penX, 100 * kPx);
    EXPECT_EQ(broken[10]->penY, 0);
    EXPECT_EQ(broken[11]->penX, 0);
    EXPECT_EQ(broken[11]->penY, -12 * kPx);

    // A wrapped line goes back to the style saved at its break: "cd" is laid out again in white.
    layout = LaidOut("ab cd<font color=#ff0000>ef", 50);
    // The first pass fits "ab cd" in exactly 50 pixels, reads the font tag and overflows on "e".
    // Going back to the space means that "cd", the tag and "ef" are all read a second time on the
    // new line.
    ASSERT_EQ(Characters(layout->Items()), "abcdef");
    EXPECT_EQ(layout->Items()[2]->penY, -12 * kPx);
    EXPECT_EQ(layout->Items()[2]->colour, 0xFFFFFFFFu);
    EXPECT_EQ(layout->Items()[4]->colour, 0xFF0000FFu);
    // The base style and one red style make 2; a push left over from the abandoned pass would make
    // it 3.
    EXPECT_EQ(layout->Markup().Depth(), 2u) << "the style pushed before the break was dropped with it";
}

TEST_F(BitmapLayoutTest, ALargerFontMovesALaterLineDownButNotTheFirst)
{
    // Size 20 has ascender 16 against 8.
    RefPtr<TextLayout> layout = LaidOut("ab\ncd<font size=20>e");
    ASSERT_EQ(Characters(layout->Items()), "abcde");
    const Array<RefPtr<GlyphItem>>& items = layout->Items();
    EXPECT_EQ(items[0]->penY, 0);
    // The second baseline is first set 12 pixels down. When the larger glyph arrives, the extra
    // ascender of 16 - 8 = 8 pixels moves the whole line, including the "cd" already placed on it.
    EXPECT_EQ(items[2]->penY, (-12 - 8) * kPx);
    EXPECT_EQ(items[4]->penY, (-12 - 8) * kPx);
    EXPECT_EQ(items[4]->scale, 1024);

    layout = LaidOut("a<font size=20>b");
    EXPECT_EQ(layout->Items()[0]->penY, 0);
    EXPECT_EQ(layout->Items()[1]->penY, 0);
    EXPECT_EQ(layout->Bounds().top, 16) << "the first line's box grows upwards instead";
}

TEST_F(BitmapLayoutTest, CentredLinesMoveByHalfTheSpaceLeftAndAnEmptyTextKeepsTheStartingBox)
{
    RefPtr<TextLayout> layout = LaidOut("<center>abcd</center>\nef", 100);
    const Array<RefPtr<GlyphItem>>& items = layout->Items();
    ASSERT_EQ(items.Count(), 6u);
    // Four cells take 40 of the 100 pixels, and half of the remaining 60 is 30.
    EXPECT_EQ(items[0]->penX, 30 * kPx);
    EXPECT_EQ(items[3]->penX, 60 * kPx);
    EXPECT_EQ(items[4]->penX, 0) << "the next line is not centred";
    // The left edge comes from the uncentred second line and the right edge from the end of "d",
    // 60 + 10. The bottom is the second baseline at -12 less a descender of 2.
    EXPECT_EQ(layout->Bounds().left, 0);
    EXPECT_EQ(layout->Bounds().right, 70);
    EXPECT_EQ(layout->Bounds().top, 8);
    EXPECT_EQ(layout->Bounds().bottom, -14) << "second line's descender";

    layout = LaidOut("");
    EXPECT_EQ(layout->Items().Count(), 0u);
    // The box starts inside out, so that the first glyph replaces every edge. Without glyphs left
    // stays greater than right, and code that takes a width from the box must check for that
    // first.
    EXPECT_EQ(layout->Bounds().left, 32000);
    EXPECT_EQ(layout->Bounds().top, -32000);
    EXPECT_EQ(layout->Bounds().right, -32000);
    EXPECT_EQ(layout->Bounds().bottom, 32000);
}

TEST_F(BitmapLayoutTest, AShadowFontAddsABlackCopyMovedByTheShadowOffset)
{
    TextStyle style;
    style.size = 20;
    style.colour = 0xFF00FFFFu;
    style.font = main;
    // The serif font has an atlas of its own, which shows below which font the shadow came from.
    style.shadowFont = serif;
    style.shadowX = 128;
    style.shadowY = 64;
    RefPtr<TextLayout> layout(new TextLayout(engine.Get(), style));
    layout->Layout(String("ab"), 1000);
    // Shadows have a list of their own in the order of the main items, so the same index is the
    // same character.
    ASSERT_EQ(layout->ShadowItems().Count(), 2u);
    const GlyphItem& shadow = *layout->ShadowItems()[1];
    EXPECT_EQ(shadow.colour, 0xFF000000u) << "opaque black";
    EXPECT_EQ(shadow.bitmapSize->Atlas().View(), serifAtlas->View());
    // At the main font's scale 1.0: x right by 2 pixels, y down by 1.
    EXPECT_EQ(shadow.penX, layout->Items()[1]->penX + 128);
    // A positive offset moves the shadow down, so it is subtracted from a y that grows upwards.
    EXPECT_EQ(shadow.penY, layout->Items()[1]->penY - 64);
}

// Adds a batch to the font fixture. The tests do not flush it, so the quads stay in the vertex
// ring from index 0 and are read there directly. They are few enough not to make the ring grow,
// which would move its storage.
class GlyphQuadsTest : public BitmapLayoutTest {
protected:
    RefPtr<RecordingQuadRenderer> renderer{new RecordingQuadRenderer()};
    RefPtr<GenericBatch> batch{new GenericBatch("text", renderer.Get())};
    const Transform2x3 identity = {{{1, 0, 0}, {0, 1, 0}}};
};

TEST_F(GlyphQuadsTest, GlyphsOfOneAtlasShareARecordAndOthersSplitTheRun)
{
    RefPtr<TextLayout> layout = LaidOut("A<font color=#10204080>B");
    layout->AddGlyphQuads(*batch, identity, 0xFFFFFFFF, layout->Items());
    // Record 0 is the batch's sentinel, so the first real record is 1.
    ASSERT_EQ(batch->Records().Count(), 2u);
    EXPECT_EQ(batch->Records()[1].vertexCount, 8u);
    EXPECT_EQ(batch->Records()[1].view.Get(), mainAtlas->View());

    // 'A' (65) sits at column 1, row 4 of the atlas; scale 1024 draws it at its atlas size, its top edge
    // 8 pixels above the baseline, which is 8 pixels below the box's top.
    const BatchVertex* v = batch->VertexRing().items;
    // The atlas has 16 cells of 10 pixels in a row and 65 = 4 * 16 + 1, so the cell starts at (10,
    // 40) of 160. Corners run top left, bottom left, bottom right, top right.
    const float expected[4][4] = {{0, 0, 10.0f / 160, 40.0f / 160},
                                  {0, 10, 10.0f / 160, 50.0f / 160},
                                  {10, 10, 20.0f / 160, 50.0f / 160},
                                  {10, 0, 20.0f / 160, 40.0f / 160}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]) << i;
    }
    // A full tint takes every channel above 0 one step down.
    EXPECT_EQ(v[0].colour, 0xFEFEFEFEu);
    // Each channel is multiplied by the tint and shifted down by 8: 0x80 * 0xFF >> 8 is 0x7F, and
    // 0x10 becomes 0x0F. Vertex 4 is the first corner of the second glyph.
    EXPECT_EQ(v[4].colour, 0x7F3F1F0Fu);
    EXPECT_FLOAT_EQ(v[4].x, 10);

    layout = LaidOut("a<font family=\"serif\">b</font>c");
    RefPtr<GenericBatch> split(new GenericBatch("split", renderer.Get()));
    // A copy, so that the extra item is not added to the layout's own list.
    Array<RefPtr<GlyphItem>> list = layout->Items();
    RefPtr<GlyphItem> noBitmap(new GlyphItem());
    list.Append(noBitmap);
    layout->AddGlyphQuads(*split, identity, 0x80808080, list);
    // The sentinel is the fourth record. The "c" does not rejoin the first record although the
    // atlas is the same, because a quad can merge only with the record just before it.
    ASSERT_EQ(split->Records().Count(), 4u) << "main, serif, main; the item without a bitmap adds nothing";
    EXPECT_EQ(split->Records()[2].view.Get(), serifAtlas->View());
    EXPECT_EQ(split->Records()[3].vertexCount, 4u);
    // The glyph is white, so half tint gives 0xFF * 0x80 >> 8 = 0x7F in each channel.
    EXPECT_EQ(split->VertexRing().items[0].colour, 0x7F7F7F7Fu);
}

TEST_F(GlyphQuadsTest, TheMatrixScalesAndMovesTheGlyphFrameAndRectanglesMapFromLayoutUnits)
{
    RefPtr<TextLayout> layout = LaidOut("<font size=20>A");
    const Transform2x3 move = {{{2, 0, 100}, {0, 2, 50}}};
    layout->AddGlyphQuads(*batch, move, 0xFFFFFFFF, layout->Items());
    const BatchVertex* v = batch->VertexRing().items;
    // The 20-pixel record at scale 1.0 (cells 20 pixels), the matrix doubling and moving it.
    EXPECT_FLOAT_EQ(v[0].x, 100);
    EXPECT_FLOAT_EQ(v[0].y, 50);
    EXPECT_FLOAT_EQ(v[2].x, 100 + 2 * 20);
    EXPECT_FLOAT_EQ(v[2].y, 50 + 2 * 20);

    // Rectangle (0, 16) - (64, -4) pixels in layout units: the box top is 16, so it maps to (0, 0) - (64, 20).
    layout->AddRect(*batch, identity, LayoutRect{0, 16 * kPx, 64 * kPx, -4 * kPx}, 0xFF0000FF);
    // The glyph took the first four vertices, and the rectangle follows it in the same ring.
    const BatchVertex* r = batch->VertexRing().items + 4;
    EXPECT_FLOAT_EQ(r[0].x, 0);
    EXPECT_FLOAT_EQ(r[0].y, 0);
    EXPECT_FLOAT_EQ(r[2].x, 64);
    EXPECT_FLOAT_EQ(r[2].y, 20);
    EXPECT_EQ(r[0].colour, 0xFF0000FFu);
}

TEST(GlyphItemPool, ReusesTheLastFreedItemAndGivesBackEmptiedBlocksButTheFirst)
{
    // The pool is shared by the whole process and other tests may have used it, so the checks
    // compare with the counts found here.
    const uint32_t blocks = GlyphItemPool::BlockCount();
    const uint32_t inUse = GlyphItemPool::ItemsInUse();
    std::vector<RefPtr<GlyphItem>> items;
    // One more than a block of 2,000 holds.
    for (uint32_t i = 0; i < 2001; ++i)
        items.emplace_back(new GlyphItem());
    EXPECT_EQ(GlyphItemPool::ItemsInUse(), inUse + 2001);
    EXPECT_GE(GlyphItemPool::BlockCount(), 2u);

    // Kept only to compare addresses; the item behind it is freed on the next line.
    GlyphItem* freed = items[5].Get();
    items[5].Reset();
    RefPtr<GlyphItem> again(new GlyphItem());
    EXPECT_EQ(again.Get(), freed);

    items.clear();
    // This item sits in the slot freed above and is no longer in the vector, so it has to be
    // released separately before the count can return to its start.
    again.Reset();
    EXPECT_EQ(GlyphItemPool::ItemsInUse(), inUse);
    // The first block is kept even when empty, so a pool that began with no blocks ends with one.
    EXPECT_EQ(GlyphItemPool::BlockCount(), blocks == 0 ? 1u : blocks);
}

} // namespace
