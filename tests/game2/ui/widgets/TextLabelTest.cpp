// Text labels (alignment, hand-over to the system-text task and the owner's draw), labels that own their
// text, and the image-word helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/widgets/BufferedTextLabel.h"
#include "game2/ui/widgets/TextLabel.h"
#include "SystemTextFixture.h"

namespace {

// Publishes a system-text task with no archive loaded and no fake draw behind it. That is enough
// for tests that only measure, align or post labels; tests that look at sprites use
// SystemTextFixture instead, which adds font atlases of known sizes.
class TextLabels : public testing::Test {
protected:
    void SetUp() override
    {
        TaskManager::Init();
        sys = new GSysMes();
        sys->Init();
        // Labels find the task through this pointer, so it has to be set before a test updates
        // one.
        DaRidiziVude::sysMes = sys;
    }
    void TearDown() override
    {
        // The pointer is cleared before the task is killed, so nothing can reach a dying task
        // through it. The task is ended through its handle and the flush, not by a delete here.
        DaRidiziVude::sysMes = nullptr;
        TaskHandle(sys).Kill();
        TaskManager::Flush();
    }
    GSysMes* sys = nullptr;
};

// 100 pixels wide in font 0 at scale 1 with spacing 1: two pictures of 32 and two digits of 16.
constexpr const char* kHundredWide = "~210~21000";

// Follows a label through Update, which works out the draw x from the anchor, clears dirty and
// posts an item that the label's handle then finds. Owner-drawn labels get the same alignment but
// post nothing.
TEST_F(TextLabels, PostedLabelsAlignOnTheirAnchorInTheSystemTextTask)
{
    struct Case {
        int32_t align;
        float x;
    };
    // With the anchor at 427 and a width of 100, left keeps 427, centre takes off half (377) and
    // right takes off all of it (327).
    for (const Case& c : {Case{TextLabel::kAlignLeft, 427}, Case{TextLabel::kAlignCentre, 377},
                          Case{TextLabel::kAlignRight, 327}}) {
        TextLabel label;
        label.SetText(kHundredWide);
        label.SetPosition(427, 90);
        label.SetAlign(c.align);
        // The pieces add up to 32 + 32 + 16 + 16 = 96, and the spacing of 1 is counted after each
        // of the four, the last included, which gives 100.
        EXPECT_EQ(label.GetWidth(), 100.0f);
        label.Update();
        EXPECT_EQ(label.dirty, 0);
        EXPECT_EQ(label.x, c.x) << c.align;
        const GSysMes::Item* item = sys->FindItem(label.handle);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->x, c.x);
        EXPECT_EQ(item->y, 90);
        EXPECT_EQ(item->spacing, 1);
        EXPECT_EQ(item->colour, 0xFFFFFFFFu) << "opaque white by default";
        EXPECT_EQ(item->outlineColour, 255u);
        // The checks further down that the task holds no items also rely on these two draws having
        // emptied its list.
        sys->Draw(); // the next label's item is a new one
        sys->Draw();
    }

    // A label set up with Init draws itself: nothing reaches the task.
    TextLabel own;
    own.Init(kHundredWide, 10, 20, 0x102030FFu, 1, 2, TextLabel::kAlignCentre, 0);
    own.Update();
    EXPECT_EQ(own.handle, -1);
    // The width is measured with the label's own font 1 and scale 2, so the centred x is not the
    // one a 100-pixel text would give.
    EXPECT_EQ(own.x, 10 - MeasureSysText(kHundredWide, 1, 2, 1) / 2);
    EXPECT_EQ(sys->Items(), nullptr);
    TextLabel later;
    later.SetText("X");
    // The 0 does not mean "off": after this call the label is left to its owner, and Update posts
    // nothing, unlike the labels in the loop above.
    later.SetDirect(0);
    later.Update();
    EXPECT_EQ(sys->Items(), nullptr);
}

// A text that starts with a picture takes the picture's height, 32 x 1.5 = 48. Otherwise the font
// decides: 28 x 1.5 = 42 for the default font and 21 x 1.5 = 31.5 for font 2. The scale set once
// stays through the later SetText and SetFont calls.
TEST_F(TextLabels, HeightFollowsTheLeadingPictureOrTheFont)
{
    TextLabel label;
    EXPECT_EQ(label.GetHeight(), 0) << "no text";
    label.SetText("~200 A");
    label.SetScale(1.5f);
    EXPECT_EQ(label.GetHeight(), 48);
    label.SetText("A");
    EXPECT_EQ(label.GetHeight(), 42);
    label.SetFont(2);
    EXPECT_EQ(label.GetHeight(), 31.5f);
}

// The hundreds digit is the table number, with two exceptions: table 0 ends at 29, so 30 to 99
// belong to no table, and neither does anything from 600 up. The cases sit on both sides of these
// borders.
TEST(LabelWords, TablesOfWordNumbers)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"~000", 0}, {"~029", 0}, {"~030", -1}, {"~050", -1}, {"~099", -1}, {"~100", 1}, {"~199", 1},
        {"~200", 2}, {"~321", 3}, {"~406", 4}, {"~510", 5}, {"~599", 5}, {"~600", -1}, {"~999", -1},
    };
    for (const auto& [word, table] : cases)
        EXPECT_EQ(WordTableOf(word), table) << word;
}

TEST(LabelWords, IconWordsTwoToSevenOfTablesTwoAndThreeMoveTenUp)
{
    const std::pair<const char*, const char*> cases[] = {
        {"~201", "~201"}, {"~202", "~212"}, {"~207", "~217"}, {"~208", "~208"},
        {"~302", "~312"}, {"~307", "~317"}, {"~102", "~102"}, {"~402", "~402"},
    };
    for (const auto& [before, after] : cases) {
        // The substitution rewrites the word in place, so it needs a writable copy; a string
        // literal must not be modified.
        char word[8] = {};
        strcpy(word, before);
        SubstituteLabelIcon(word);
        EXPECT_STREQ(word, after) << before;
    }
}

// Calls UpdateAlign directly, so only the placement is tested and nothing is posted.
TEST_F(TextLabels, AlignmentMeasuresOnlyWhenItNeedsTheWidth)
{
    struct Case {
        const char* text;
        int32_t align;
        float x; // draw x for anchor 200, starting from draw x 5
    };
    const Case cases[] = {
        {kHundredWide, TextLabel::kAlignLeft, 200},
        {kHundredWide, TextLabel::kAlignCentre, 150},
        {kHundredWide, TextLabel::kAlignRight, 100},
        {"", TextLabel::kAlignCentre, 200}, // nothing to measure
        {kHundredWide, 7, 5},               // no such alignment: the old place stays
    };
    for (const Case& c : cases) {
        TextLabel label;
        // Starting at 5, a value no valid alignment gives here, shows whether x was written at
        // all. With the unknown alignment 7 it stays 5, yet y is still taken over and dirty still
        // cleared.
        label.x = 5;
        label.SetText(c.text);
        label.SetPosition(200, 33);
        label.SetAlign(c.align);
        label.UpdateAlign();
        EXPECT_EQ(label.x, c.x) << c.align << " " << c.text;
        EXPECT_EQ(label.y, 33);
        EXPECT_EQ(label.dirty, 0);
    }
}

using LabelDraws = SystemTextFixture;

// The sprite of a glyph of font's atlas as the label draws it at (x, y).
void ExpectGlyph(const FakeGameDraw2D::Sprite& sprite, const SysRect& g, const GameTexture* atlas, float x, float y,
                 float scale, uint32_t colour)
{
    // Glyph rectangles are in atlas pixels and are divided by the atlas size to get texture
    // coordinates. The right edge stops one pixel short while the quad keeps its full width: a
    // glyph at x 16, 16 wide, in a 256-wide atlas runs from 16/256 to 31/256. The bottom edge is
    // not shortened.
    const float w = float(atlas->width), h = float(atlas->height);
    EXPECT_EQ(sprite.texture, atlas);
    EXPECT_EQ(sprite.colour, colour);
    EXPECT_FLOAT_EQ(sprite.x0, x);
    EXPECT_FLOAT_EQ(sprite.y0, y);
    EXPECT_FLOAT_EQ(sprite.x1, x + g.w * scale);
    EXPECT_FLOAT_EQ(sprite.y1, y + g.h * scale);
    EXPECT_FLOAT_EQ(sprite.s0, g.x / w);
    EXPECT_FLOAT_EQ(sprite.t0, g.y / h);
    EXPECT_FLOAT_EQ(sprite.s1, (g.x + g.w - 1) / w);
    EXPECT_FLOAT_EQ(sprite.t1, (g.y + g.h) / h);
}

TEST_F(LabelDraws, GlyphsShareOneBatchOfAQuadPerByteOrSeventeenWithTheOutline)
{
    TextLabel label;
    label.Init("A~2", 300, 40, 0x102030C8u, 1, 1.5f, TextLabel::kAlignRight, 0);
    label.Draw(false, false, false);
    // Right alignment puts the end of the text at 300, so the first glyph starts one whole width
    // before it.
    const float x = 300 - label.GetWidth();
    ASSERT_EQ(draw.batches.size(), 1u);
    EXPECT_EQ(draw.batches[0].count, 3) << "without image words \"~\" is a character like the others";
    EXPECT_EQ(draw.batches[0].texture, Atlas(1));
    EXPECT_TRUE(draw.batches[0].ended);
    ASSERT_EQ(draw.sprites.size(), 3u);
    const SysRect a = sys->GetGlyphRect('A', 1), tilde = sys->GetGlyphRect('~', 1), two = sys->GetGlyphRect('2', 1);
    ExpectGlyph(draw.sprites[0], a, Atlas(1), x, 40, 1.5f, 0x102030C8u);
    // Only the glyph width is scaled; the spacing stays 1 pixel a glyph, hence + 1 here and + 2
    // for the third glyph.
    ExpectGlyph(draw.sprites[1], tilde, Atlas(1), x + a.w * 1.5f + 1, 40, 1.5f, 0x102030C8u);
    ExpectGlyph(draw.sprites[2], two, Atlas(1), x + (a.w + tilde.w) * 1.5f + 2, 40, 1.5f, 0x102030C8u);

    // Outline: eight grey copies around the place (grey = alpha x 221 / 256), then nine in the colour.
    draw.ClearRecords();
    label.Draw(true, false, false);
    ASSERT_EQ(draw.batches.size(), 1u);
    // Three bytes at 17 quads each make 51. The 17 of one glyph come together, so sprites 0 to 16
    // all belong to the "A".
    EXPECT_EQ(draw.batches[0].count, 51);
    ASSERT_EQ(draw.sprites.size(), 51u);
    const float offsets[8][2] = {{-1.5f, -1.5f}, {0, -1.5f}, {1.4f, -1.5f}, {-1.5f, 0},
                                 {1.4f, 0},      {-1.5f, 2.5f}, {0, 2.5f}, {1.4f, 2.5f}};
    // The label's alpha is 0xC8 = 200, and 200 x 221 / 256 = 172.66 is cut to 172 = 0xAC. It goes
    // into the three colour channels, while the outline's own alpha is full.
    for (int i = 0; i < 8; ++i)
        ExpectGlyph(draw.sprites[i], a, Atlas(1), x + offsets[i][0], 40 + offsets[i][1], 1.5f, 0xACACACFFu);
    for (int i = 8; i < 17; ++i)
        ExpectGlyph(draw.sprites[i], a, Atlas(1), x, 40, 1.5f, 0x102030C8u);

    // An empty text opens no batch; without the task nothing is drawn.
    draw.ClearRecords();
    label.SetText("");
    label.Draw(true, false, false);
    EXPECT_TRUE(draw.batches.empty());
    // There has to be text again here, or the empty string alone would explain why nothing is
    // drawn.
    label.SetText("A");
    DaRidiziVude::sysMes = nullptr;
    label.Draw(false, false, false);
    DaRidiziVude::sysMes = sys;
    EXPECT_TRUE(draw.sprites.empty());
}

// With image words on, the font atlas and the word's number together decide which picture is
// drawn, from which atlas and how wide. The expected values are taken from the task's own lookup
// of the replaced word.
TEST_F(LabelDraws, ImageWordsComeFromTheFontOrTheWordAtlasAndAnAtSignTurnsThem)
{
    struct Case {
        const char* text;
        int32_t font;
        const char* looked; // the word the picture is looked up as
        int32_t atlas;      // in the atlas of this font
        float widthFactor;
    };
    const Case cases[] = {
        {"~203", 1, "~213", 0, 1},         // icons 202-207 and 302-307 move ten up
        {"~150", 1, "~150", 0, 1},         // other words above 29 stay in the word atlas
        {"~210", 0, "~210", 0, 1},
        {"~025", 1, "~025", 1, 1},         // below 30: a picture of the label's own font
        {"~025", 2, "~025", 1, 0.750029f}, // font 2 draws from font 1's atlas, its pictures narrowed
        {"~312", 2, "~312", 0, 0.750029f},
        {"~404", 1, "~404", 1, 1},         // table 4's signs: the small fonts' own, whose layout leaves them room
        {"~400", 2, "~400", 1, 0.750029f},
        {"~406", 0, "~406", 0, 1},         // the large font's, from the word atlas
    };
    for (const Case& c : cases) {
        TextLabel label;
        label.Init(c.text, 10, 20, 0xFFFFFFFFu, c.font, 2, TextLabel::kAlignLeft, 0);
        // The records pile up over the draws, so without this the count of one sprite would fail
        // from the second case on.
        draw.ClearRecords();
        label.Draw(false, false, true);
        EXPECT_TRUE(draw.batches.empty()) << "image words draw one by one";
        ASSERT_EQ(draw.sprites.size(), 1u) << c.text;
        const SysRect uv = sys->GetGlyphUV(c.looked, c.atlas);
        const GameTexture* atlas = Atlas(c.atlas);
        const FakeGameDraw2D::Sprite& s = draw.sprites[0];
        EXPECT_EQ(s.texture, atlas) << c.text << " font " << c.font;
        EXPECT_FALSE(s.rotated);
        EXPECT_FLOAT_EQ(s.s0, uv.x) << c.text;
        EXPECT_FLOAT_EQ(s.t1, uv.y + uv.h) << c.text;
        // The lookup gives fractions of the atlas, so they are multiplied by the atlas size to get
        // pixels, then by the scale of 2. Font 2's narrowing applies to the width only; the height
        // below has no such factor.
        EXPECT_FLOAT_EQ(s.x1 - s.x0, uv.w * float(atlas->width) * 2 * c.widthFactor) << c.text << " font " << c.font;
        EXPECT_FLOAT_EQ(s.y1 - s.y0, uv.h * float(atlas->height) * 2) << c.text;
    }

    // Words, glyphs and a turned word in a row: each advances by its drawn width plus 1, the turned word
    // by its unturned width.
    TextLabel label;
    // The "@" turns the word before it and draws nothing itself, so the sprites are "A", the
    // turned picture and "B". The closing "~21" lacks its third digit.
    label.Init("A~210@B~21", 10, 20, 0xFFFFFFFFu, 0, 1, TextLabel::kAlignLeft, 0);
    draw.ClearRecords();
    label.Draw(false, false, true);
    ASSERT_EQ(draw.sprites.size(), 3u) << "a word cut short by the end stands for nothing";
    const SysRect a = sys->GetGlyphRect('A', 0), b = sys->GetGlyphRect('B', 0);
    const SysRect uv = sys->GetGlyphUV("~210", 0);
    const float pw = uv.w * 512, ph = uv.h * 256;
    // A picture of no width would let the placement checks below pass without proving anything.
    ASSERT_GT(pw, 0);
    const FakeGameDraw2D::Sprite& turned = draw.sprites[1];
    EXPECT_TRUE(turned.rotated);
    // A rotated sprite is placed by its centre, as its pivot of 0.5 shows, so half the picture's
    // size is added to the corner where an upright word would start.
    EXPECT_FLOAT_EQ(turned.x0, 10 + a.w + 1 + pw / 2) << "centred on the word's place";
    EXPECT_FLOAT_EQ(turned.y0, 20 + ph / 2);
    EXPECT_FLOAT_EQ(turned.pivotX, 0.5f);
    EXPECT_FLOAT_EQ(turned.angle, 1.5707964f);
    // After a quarter turn the sides change places: the larger term of scaleX comes from the
    // picture's height and that of scaleY from its width.
    EXPECT_NEAR(turned.scaleX, 0.893997f * ph / 256 * 0.65f + 0.448074f * pw / 512, 1e-5f);
    EXPECT_NEAR(turned.scaleY, 0.893997f * pw / 512 * 0.6f + 0.448074f * ph / 256, 1e-5f);
    ExpectGlyph(draw.sprites[2], b, Atlas(0), 10 + a.w + 1 + pw + 1, 20, 1, 0xFFFFFFFFu);
}

TEST_F(LabelDraws, ClippingCutsTheDrawToTheRectangleAndThenRestoresTheScreen)
{
    TextLabel label;
    label.Init("AB", 10, 20, 0xFFFFFFFFu, 0, 1, TextLabel::kAlignLeft, 0);
    // The clip is given as left, top, right and bottom edges, but reaches the draw as a
    // whole-pixel corner and size: 12, 15, then 100 - 12 = 88 wide and 40 - 15 = 25 high.
    label.SetClip(12.7f, 15.2f, 100.9f, 40.5f);
    label.Draw(false, true, false);
    ASSERT_EQ(draw.clips.size(), 2u);
    EXPECT_EQ(draw.clips[0].rect, (std::array<int32_t, 4>{12, 15, 88, 25}));
    // The sprite counts prove the order: the clip is set before the first glyph and the full
    // screen is restored after the second. Without the restore, later draws would be cut as well.
    EXPECT_EQ(draw.clips[0].spritesBefore, 0u);
    EXPECT_EQ(draw.clips[1].rect, (std::array<int32_t, 4>{0, 0, 640, 480}));
    EXPECT_EQ(draw.clips[1].spritesBefore, 2u);
    draw.ClearRecords();
    // The rectangle is still stored in the label, but it has no effect unless the draw asks for
    // clipping.
    label.Draw(false, false, false);
    EXPECT_TRUE(draw.clips.empty());
}

// The label's text pointer leads to its own buffer from construction on, so a caller's string need
// not outlive the call. The lengths 63 and 64 lie on either side of the cut.
TEST(BufferedTextLabels, OwnTheirTextCutAt63Characters)
{
    BufferedTextLabel label;
    EXPECT_EQ(label.text, label.buffer);
    EXPECT_STREQ(label.text, "");
    EXPECT_EQ(label.handle, -1);
    EXPECT_EQ(label.direct, 0);
    EXPECT_EQ(label.dirty, 1);

    const std::string longText(100, 'Q');
    struct Case {
        std::string text;
        size_t kept;
    };
    const Case cases[] = {{"MENU", 4}, {std::string(63, 'Q'), 63}, {std::string(64, 'Q'), 63}, {longText, 63}};
    for (const Case& c : cases) {
        // Cleared first, so that the check below shows SetText itself asks for a new alignment.
        label.dirty = 0;
        label.SetText(c.text.c_str());
        EXPECT_EQ(label.text, label.buffer);
        EXPECT_EQ(std::strlen(label.buffer), c.kept);
        EXPECT_EQ(std::string(label.buffer), c.text.substr(0, c.kept));
        EXPECT_EQ(label.dirty, 1);
    }
    // Null leaves an empty string in the buffer.
    label.SetText(nullptr);
    EXPECT_STREQ(label.buffer, "");

    const float position[2] = {120, 64};
    // Setup cuts the text just as SetText does, stores the position as the anchor, and switches
    // the label from posted to owner-drawn: direct was 0 after construction.
    label.Setup(longText.c_str(), position, 0xC4121EFFu, 2, 0.5f, TextLabel::kAlignCentre, 99);
    EXPECT_EQ(label.text, label.buffer);
    EXPECT_EQ(std::strlen(label.buffer), 63u);
    EXPECT_EQ(label.anchorX, 120);
    EXPECT_EQ(label.anchorY, 64);
    EXPECT_EQ(label.colour, 0xC4121EFFu);
    EXPECT_EQ(label.font, 2);
    EXPECT_EQ(label.scale, 0.5f);
    EXPECT_EQ(label.align, TextLabel::kAlignCentre);
    EXPECT_EQ(label.direct, 1) << "drawn by its owner";
    EXPECT_EQ(label.dirty, 1);
}

} // namespace
