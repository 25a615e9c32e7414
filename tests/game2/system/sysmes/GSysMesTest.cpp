// The system-text task: item lifetime, icons and arrows, drawing, waves and the font atlases.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/GlobalArchiveFixture.h"

namespace {

// Runs the real task against a recording draw port, so a test sets items, calls Draw and reads the
// sprites and batches that came out. Tests run Update and Draw by hand, which puts the life of an
// item under their control.
class SystemText : public testing::Test {
protected:
    // The archive is loaded before the task is made and initialised, because the font atlases come
    // out of it. A font absent at this point is already logged when the test body starts.
    void SetUp() override
    {
        TaskManager::Init();
        ASSERT_TRUE(archive.Load(GlobalArchiveFixture::InterfaceArchive(fonts)));
        sys = new GSysMes();
        sys->Init();
    }
    // The task is killed through a handle and flushed by the manager, not deleted here. A test
    // that has ended the task itself leaves sys null, so the handle has to take a null pointer.
    void TearDown() override
    {
        TaskHandle(sys).Kill();
        TaskManager::Flush();
    }
    // Sets text with the defaults of a plain caption.
    bool Set(int32_t& handle, const char* text, int32_t font = 0)
    {
        // Position 10, 20 at scale 1 with no spacing and no outline. The wave test counts on the
        // 20 when it checks how high a letter is drawn.
        return sys->SetText(handle, text, font, 10, 20, 1, 0, 0xFFFFFFFFu, 0, 0, 255);
    }

    // The order is the font number: entry 2 is what GetFontTexture(2) stands on. It is a member so
    // that a derived fixture can change the list before SetUp reads it.
    std::vector<std::string> fonts = {"font_r01_x.BIN", "font_s01.BIN", "font_s02.BIN"};
    GlobalArchiveFixture archive;
    FakeGameDraw2D draw;
    GSysMes* sys = nullptr;
};

TEST_F(SystemText, ItemsTakeTheLowestFreeIdAndLiveUntilADrawFindsThemUnset)
{
    // A handle of -1 asks for a new item, and SetText writes the id into it. Later calls with that
    // id set the same item again.
    int32_t a = -1, b = -1;
    ASSERT_TRUE(Set(a, "ONE"));
    ASSERT_TRUE(Set(b, "TWO"));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    ASSERT_TRUE(sys->ShowIcon(5, 11, 6, 1, 0xFFFFFFFFu));
    ASSERT_TRUE(sys->SetArrowMark(1, 2, 0, 1, 0xFFFFFFFFu, 0, 255, 3));
    // Texts, icons and arrows draw ids from one pool: the texts took 0 and 1, so the icon gets 2
    // and the arrow 3. The slots map an icon number or arrow kind to that id.
    EXPECT_EQ(sys->IconSlot(11), 2);
    EXPECT_EQ(sys->ArrowSlot(3), 3);
    sys->Draw();
    // Three letters each for ONE and TWO, plus one picture for the icon and one for the arrow: 3 +
    // 3 + 1 + 1 = 8.
    EXPECT_EQ(draw.sprites.size(), 8u) << "every item set since the last draw is drawn";

    // The next frame sets only b: the others are drawn no more, freed, and their slots read -1.
    draw.ClearRecords();
    // Draw uses up the mark that setting an item leaves, so an item must be set again before each
    // draw to stay alive.
    ASSERT_TRUE(Set(b, "TWO"));
    sys->Draw();
    EXPECT_EQ(draw.sprites.size(), 3u);
    EXPECT_EQ(sys->FindItem(0), nullptr);
    EXPECT_NE(sys->FindItem(1), nullptr);
    EXPECT_EQ(sys->IconSlot(11), -1);
    EXPECT_EQ(sys->ArrowSlot(3), -1);

    // The stale handle only comes back as -1; a new item takes the freed id 0.
    EXPECT_TRUE(Set(a, "ONE"));
    EXPECT_EQ(a, -1);
    // The call above returned true and yet made nothing. A caller whose item has lapsed gets its
    // text back only with a second call, now that the handle is -1.
    EXPECT_EQ(sys->FindItem(0), nullptr);
    int32_t c = -1;
    ASSERT_TRUE(Set(c, "THREE"));
    EXPECT_EQ(c, 0);
    std::vector<int32_t> ids;
    for (const GSysMes::Item* item = sys->Items(); item != nullptr; item = item->next)
        ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 1})) << "kept in ascending id order";

    // A replaced text of another length is a copy of its own.
    ASSERT_TRUE(Set(c, "3"));
    EXPECT_STREQ(sys->FindItem(0)->text, "3");
}

TEST_F(SystemText, IconsAndArrowsPickTheirPicturesAndTurns)
{
    const float quarter = 90 * GSysMes::kDegreesToRadians;
    const float half = 180 * GSysMes::kDegreesToRadians;
    // A quarter turn lets two icons share a picture, as 10 and 11 do with "~210", so later numbers
    // shift: icon 14 is "~212" and icon 23 "~221". Icon 24 starts over at "~300" and follows the
    // same pattern up to 47.
    const std::pair<int32_t, std::pair<const char*, float>> icons[] = {
        {0, {"~200", 0}},  {9, {"~209", 0}},  {10, {"~210", 0}}, {11, {"~210", quarter}}, {12, {"~211", 0}},
        {13, {"~211", quarter}}, {14, {"~212", 0}}, {23, {"~221", 0}}, {24, {"~300", 0}}, {34, {"~310", 0}},
        {35, {"~310", quarter}}, {37, {"~311", quarter}}, {38, {"~312", 0}}, {47, {"~321", 0}},
    };
    for (const auto& [icon, picture] : icons) {
        ASSERT_TRUE(sys->ShowIcon(1, icon, 2, 1, 0x12345678u));
        const GSysMes::Item* item = sys->FindItem(sys->IconSlot(icon));
        ASSERT_NE(item, nullptr) << icon;
        EXPECT_STREQ(item->text, picture.first) << icon;
        EXPECT_EQ(item->angle, picture.second) << icon;
        // ShowIcon has no parameter for font or outline colour, so every icon tried here must come
        // out with font 0 and 0x000000FF.
        EXPECT_EQ(item->font, 0);
        EXPECT_EQ(item->outlineColour, 255u);
    }
    // The conversion factor is a rounded one: 90 degrees give 1.57, and the exact half of pi,
    // 1.5708, would fail this check.
    EXPECT_FLOAT_EQ(quarter, 1.57f);
    // Icon numbers run from 0 to 47. A number outside is refused with false, unlike an arrow kind,
    // which falls back.
    EXPECT_FALSE(sys->ShowIcon(1, 48, 2, 1, 0));
    EXPECT_FALSE(sys->ShowIcon(1, -1, 2, 1, 0));

    // Indexed by arrow kind. Kinds 1 and 3 are the pictures of 0 and 2 turned by half a circle.
    const std::pair<const char*, float> arrows[] = {{"~100", 0}, {"~100", half}, {"~101", 0}, {"~101", half}, {"~102", 0}};
    for (int32_t kind = 0; kind < GSysMes::kArrowCount; ++kind) {
        ASSERT_TRUE(sys->SetArrowMark(1, 2, 1, 1, 0, 1, 0x000000FFu, kind));
        const GSysMes::Item* item = sys->FindItem(sys->ArrowSlot(kind));
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item->text, arrows[kind].first);
        EXPECT_EQ(item->angle, arrows[kind].second);
    }
    // Other kinds fall back to kind 0 in slot 0.
    const int32_t before = sys->ArrowSlot(0);
    // Kind 9 is accepted and reuses the item kind 0 already has, so the slot keeps its id.
    ASSERT_TRUE(sys->SetArrowMark(1, 2, 1, 1, 0, 0, 0, 9));
    EXPECT_EQ(sys->ArrowSlot(0), before);
    EXPECT_EQ(sys->FindItem(before)->angle, 0.0f);
}

TEST_F(SystemText, GlyphsAdvanceSlightlyNarrowerThanMeasuredAndOutlinesDrawEightCopiesFirst)
{
    int32_t handle = -1;
    ASSERT_TRUE(sys->SetText(handle, "a B", 0, 100, 50, 2, 3, 0x11223344u, 0, 0, 0));
    sys->Draw();
    ASSERT_EQ(draw.batches.size(), 1u);
    EXPECT_EQ(draw.batches[0].count, 2) << "the blank is not drawn";
    EXPECT_EQ(draw.batches[0].texture, sys->GetFontTexture(0));
    EXPECT_TRUE(draw.batches[0].ended);
    ASSERT_EQ(draw.sprites.size(), 2u);

    const FakeGameDraw2D::Sprite& a = draw.sprites[0];
    EXPECT_FLOAT_EQ(a.x0, 100);
    EXPECT_FLOAT_EQ(a.y0, 50);
    // The letter is 16 wide: 16 * 2 * 0.983 = 31.456, so its right edge is at 131.456. Only the
    // width is narrowed; the height stays 28 * 2 = 56.
    EXPECT_FLOAT_EQ(a.x1, 100 + 16 * 2 * 0.983f);
    EXPECT_FLOAT_EQ(a.y1, 50 + 28 * 2);
    EXPECT_FLOAT_EQ(a.s0, 66 / 512.0f);
    EXPECT_FLOAT_EQ(a.t0, 28 / 256.0f);
    EXPECT_FLOAT_EQ(a.s1, (66 + 16 - 1) / 512.0f) << "one texel narrower than the glyph";
    EXPECT_FLOAT_EQ(a.t1, 56 / 256.0f);
    EXPECT_EQ(a.colour, 0x11223344u);

    // The blank draws nothing but still moves the pen: 34.456 for the "a" and 22.66 for the blank
    // put the "B" at 157.116.
    const float pen = (16 * 2 * 0.983f + 3) + (10 * 2 * 0.983f + 3);
    EXPECT_FLOAT_EQ(draw.sprites[1].x0, 100 + pen);
    EXPECT_FLOAT_EQ(draw.sprites[1].s0, 82 / 512.0f);
    // The drawn line ends after 91.572, while the measured width leaves out the 0.983 and gives 35
    // + 23 + 35 = 93.
    EXPECT_LT(pen + 16 * 2 * 0.983f + 3, sys->GetItemWidth(handle)) << "drawn narrower than measured";

    draw.ClearRecords();
    ASSERT_TRUE(sys->SetText(handle, "ABCD", 0, 100, 50, 1, 0, 0x11223344u, 0, 1, 0x000000FFu));
    sys->Draw();
    ASSERT_EQ(draw.batches.size(), 1u);
    // Each of the four letters is drawn nine times, eight outline copies and the letter itself: 4
    // * 9 = 36.
    EXPECT_EQ(draw.batches[0].count, 36);
    ASSERT_EQ(draw.sprites.size(), 36u);
    // A set, so the order of the eight copies is left open while each direction must occur once.
    // All eight belong to the "A"; sprite 8 is the letter itself, drawn over them.
    std::set<std::pair<float, float>> shifts;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(draw.sprites[i].colour, 0x000000FFu);
        shifts.insert({draw.sprites[i].x0 - 100, draw.sprites[i].y0 - 50});
    }
    EXPECT_EQ(shifts, (std::set<std::pair<float, float>>{{-1.5f, -1.5f}, {0, -1.5f}, {1.5f, -1.5f}, {-1.5f, 0},
                                                          {1.5f, 0}, {-1.5f, 1.5f}, {0, 1.5f}, {1.5f, 1.5f}}));
    EXPECT_EQ(draw.sprites[8].colour, 0x11223344u);
    EXPECT_FLOAT_EQ(draw.sprites[8].x0, 100);
}

TEST_F(SystemText, TurnedItemsDrawEachGlyphRotatedAboutItsCentreWithoutTheScale)
{
    // Icon 11 is the 32 by 32 picture "~210" with a quarter turn. The scale of 3 is there to show
    // that it has no effect on a turned item.
    ASSERT_TRUE(sys->ShowIcon(200, 11, 100, 3, 0xFFFFFFFFu));
    sys->Draw();
    ASSERT_EQ(draw.sprites.size(), 1u);
    const FakeGameDraw2D::Sprite& s = draw.sprites[0];
    const float angle = 90 * GSysMes::kDegreesToRadians;
    const float c = std::fabs(std::cos(angle)), n = std::fabs(std::sin(angle));
    EXPECT_TRUE(s.rotated);
    EXPECT_EQ(s.angle, angle);
    // A rotated sprite is placed by its centre, half of the unscaled 32 from the corner. With the
    // scale it would be 200 + 48.
    EXPECT_FLOAT_EQ(s.x0, 200 + 16);
    EXPECT_FLOAT_EQ(s.y0, 100 + 16);
    EXPECT_EQ(s.pivotX, 0.5f);
    EXPECT_EQ(s.pivotY, 0.5f);
    EXPECT_FLOAT_EQ(s.t0, 172 / 256.0f);
    EXPECT_FLOAT_EQ(s.s1, 32 / 512.0f) << "the full glyph";
    // Near a quarter turn c is almost 0 and n almost 1, so the two sizes come to about 64 and 16.
    // The factors 2 and 0.5 match the sides of the 512 by 256 atlas.
    EXPECT_FLOAT_EQ(s.scaleX * 512, c * 32 + n * 32 * 2.0f);
    EXPECT_FLOAT_EQ(s.scaleY * 256, c * 32 + n * 32 * 0.5f);
}

TEST_F(SystemText, WaveRaisesEachLetterInTurnTwoUpdatesApart)
{
    int32_t handle = -1;
    ASSERT_TRUE(Set(handle, "abc"));
    sys->StartTextWave(handle, 5, 1);
    const GSysMes::Item* item = sys->FindItem(handle);
    ASSERT_NE(item->wave, nullptr);
    // The letter climbs by 5, 5, 4, 3, 2, 1, 0 and then falls by 1 up to 5. The next fall of 6
    // would end at -1, but the letter stops at 0.
    const std::vector<float> jump = {5, 10, 14, 17, 19, 20, 20, 19, 17, 14, 10, 5, 0};
    std::vector<std::vector<float>> seen(3);
    for (int update = 1; update <= 18; ++update) {
        sys->Update();
        for (int i = 0; i < 3; ++i)
            seen[i].push_back(item->wave->offsets[i]);
        if (update == 2) {
            // The lifted letter is drawn higher.
            ASSERT_TRUE(Set(handle, "abc"));
            // This is the only draw inside the loop. At update 2 the first letter has just risen
            // by 5 and the second is still on the ground.
            sys->Draw();
            EXPECT_FLOAT_EQ(draw.sprites.at(0).y0, 20 - 5);
            EXPECT_FLOAT_EQ(draw.sprites.at(1).y0, 20);
        }
        if (update == 4) {
            sys->StartTextWave(handle, 9, 9);
            EXPECT_EQ(item->wave->offsets[0], 14) << "a running wave is left alone";
        }
        // Setting the same text again must keep the item and its running wave, since item is held
        // across the whole loop.
        ASSERT_TRUE(Set(handle, "abc"));
    }
    for (int i = 0; i < 3; ++i) {
        // Letter i waits 2 * i + 1 updates. The last one waits 5 and needs 13 to jump, which makes
        // the 18 updates of the loop.
        std::vector<float> expected(size_t(2 * i + 1), 0.0f);
        expected.insert(expected.end(), jump.begin(), jump.end());
        expected.resize(18, 0.0f);
        EXPECT_EQ(seen[i], expected) << "letter " << i;
    }

    // An ended wave starts again from the ground.
    sys->StartTextWave(handle, 5, 1);
    EXPECT_EQ(item->wave->speeds[2], 5);
    sys->Update();
    sys->Update();
    EXPECT_EQ(item->wave->offsets[0], 5);

    // A text that grows under a running wave: the later letters stay down and nothing past the wave is read.
    ASSERT_TRUE(Set(handle, "abcdefghij"));
    for (int update = 0; update < 12; ++update)
        sys->Update();
    draw.ClearRecords();
    sys->Draw();
    ASSERT_EQ(draw.sprites.size(), 10u);
    // The wave was started for three letters, so the tenth has no offset of its own and is drawn
    // at the plain y of 20.
    EXPECT_FLOAT_EQ(draw.sprites[9].y0, 20);
}

TEST_F(SystemText, QueriesAndSettersReachOnlyLiveItems)
{
    int32_t handle = -1;
    ASSERT_TRUE(sys->SetText(handle, "~210", 1, 40, 30, 1.5f, 2, 0, 0, 0, 0));
    // 32 * 1.5 + 2 = 50, which also puts the end at 40 + 50. Font 1 was chosen to show that the
    // picture's size does not follow the font, whose rows are only 21 high.
    EXPECT_EQ(sys->GetItemWidth(handle), 32 * 1.5f + 2);
    EXPECT_EQ(sys->GetItemHeight(handle), 48);
    float x = -1, y = -1;
    sys->GetItemEnd(handle, &x, &y);
    EXPECT_EQ(x, 40 + 50);
    EXPECT_EQ(y, 30);

    sys->SetItemPosition(handle, 7, 8);
    sys->SetItemScale(handle, 2);
    sys->SetItemColour(handle, 0xAABBCCDDu);
    sys->SetItemSpacing(handle, -1);
    sys->SetItemOutline(handle, 1, 0x10u);
    sys->SetItemAngle(handle, 0.5f);
    const GSysMes::Item* item = sys->FindItem(handle);
    EXPECT_EQ(std::make_pair(item->x, item->y), std::make_pair(7.0f, 8.0f));
    EXPECT_EQ(item->scale, 2);
    EXPECT_EQ(item->colour, 0xAABBCCDDu);
    EXPECT_EQ(item->spacing, -1);
    EXPECT_EQ(std::make_pair(item->outline, item->outlineColour), std::make_pair(uint8_t(1), 0x10u));
    EXPECT_EQ(item->angle, 0.5f) << "stored without conversion";

    ASSERT_TRUE(sys->ShowIcon(0, 3, 0, 1, 0));
    // The icon setters take the icon number, not the item id, and find the item through its slot.
    sys->SetIconPosition(3, 11, 12);
    sys->SetIconScale(3, 4);
    sys->SetIconColour(3, 0x99u);
    const GSysMes::Item* icon = sys->FindItem(sys->IconSlot(3));
    EXPECT_EQ(std::make_pair(icon->x, icon->y), std::make_pair(11.0f, 12.0f));
    EXPECT_EQ(icon->scale, 4);
    EXPECT_EQ(icon->colour, 0x99u);

    // Nothing happens for ids and slots that hold no item.
    x = y = -1;
    // The outputs keep what the caller put in them when there is no item, while the width and
    // height queries answer 0.
    sys->GetItemEnd(77, &x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1.0f, -1.0f));
    EXPECT_EQ(sys->GetItemWidth(77), 0);
    EXPECT_EQ(sys->GetItemHeight(77), 0);
    sys->SetItemScale(77, 9);
    // Icon 4 was never shown, so its slot is empty, and kArrowCount is one past the last kind. The
    // scale 9 serves as a marker: the live items have 2 and 4, so the walk below would find a
    // stray write.
    sys->SetIconScale(4, 9);
    sys->SetArrowScale(0, 9);
    sys->SetArrowColour(GSysMes::kArrowCount, 9);
    sys->StartTextWave(77, 5, 1);
    for (const GSysMes::Item* i = sys->Items(); i != nullptr; i = i->next)
        EXPECT_NE(i->scale, 9);
}

class SystemTextMissingFont : public SystemText {
protected:
    void SetUp() override
    {
        // The list has to be cut before the base SetUp runs, because that call loads the archive
        // from it.
        fonts = {"font_r01_x.BIN", "font_s01.BIN"};
        SystemText::SetUp();
    }
};

TEST_F(SystemTextMissingFont, AMissingAtlasWarnsAndItsItemsDrawNothing)
{
    EXPECT_EQ(GlobalArchiveFixture::Log(),
              (std::vector<std::string>{"[WARNING!] DaRidiziVude::GetImage: missing 'Interface\\font_s02.BIN'"}));
    // An atlas is made for each font even without its image, so the numbers of the other fonts do
    // not shift.
    ASSERT_EQ(draw.images.size(), 3u);
    EXPECT_NE(draw.images[0], nullptr);
    EXPECT_EQ(draw.images[2], nullptr) << "the atlas is made without an image";
    EXPECT_EQ(sys->GetFontTexture(2)->width, 0);

    int32_t missing = -1, present = -1;
    ASSERT_TRUE(Set(missing, "ABC", 2));
    ASSERT_TRUE(Set(present, "ABC", 1));
    sys->Draw();
    ASSERT_EQ(draw.batches.size(), 1u);
    EXPECT_EQ(draw.batches[0].texture, sys->GetFontTexture(1));

    // The texture-side queries of the atlases.
    const SysRect uv = sys->GetGlyphUV("~210 x", 0);
    // Only the first unit of the text counts: "~210" lies at y 172 and is 32 wide, and the " x"
    // behind it plays no part.
    EXPECT_FLOAT_EQ(uv.y, 172 / 256.0f);
    EXPECT_FLOAT_EQ(uv.w, 32 / 512.0f);
    EXPECT_EQ(sys->GetGlyphUV("A", 2).w, 0) << "no atlas, no texture coordinates";
    // One rectangle per unit, in atlas pixels: the letter, the blank and the picture fill 0 to 2.
    // The array is sized by characters, so six of them plus one leave 3 to 6 unused. The caller
    // owns it and frees it with delete[].
    SysRect* rects = sys->BuildGlyphRects("a ~210", 0);
    ASSERT_NE(rects, nullptr);
    EXPECT_EQ(rects[0].x, 66);
    EXPECT_EQ(std::make_pair(rects[1].x, rects[1].w), std::make_pair(512.0f, 10.0f));
    EXPECT_EQ(rects[2].y, 172);
    for (int i = 3; i <= 6; ++i)
        EXPECT_EQ(rects[i].w + rects[i].h + rects[i].x, 0) << "the rest stays zeroed";
    delete[] rects;

    // Its end gives the atlases back (and, still pending, the task is freed at once).
    TaskHandle(sys).Kill();
    // The task is gone, and TearDown would otherwise kill it a second time through this pointer.
    sys = nullptr;
    // The atlas without an image is released like the other two.
    EXPECT_EQ(draw.released.size(), 3u);
}

} // namespace
