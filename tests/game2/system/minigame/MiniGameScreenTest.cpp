// The mini-games' virtual screen, their sprite animator and their view of the pad.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "game2/system/minigame/MiniGamePad.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/system/minigame/SpriteAnim.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeGameDraw2D.h"

namespace {

using Rect = std::array<float, 4>;

// Puts the corners in the order left, top, right, bottom, so that one exact comparison covers the
// whole rectangle.
Rect FillRect(const FakeGameDraw2D::Fill& fill)
{
    return {fill.x0, fill.y0, fill.x1, fill.y1};
}

// The screen is a single instance shared by the whole process, so whatever a test sets on it has
// to be undone here. The fake drawing layer is a member and records the fills, copies, sprites and
// quads that the tests compare.
class MiniGameScreenTest : public testing::Test {
protected:
    MiniGameScreenTest() { BuildSinTable(); }
    ~MiniGameScreenTest() override
    {
        // Runs in the destructor's body, while the fake is still alive to take the target back;
        // members are destroyed after it.
        screen.Release();
        screen.Reset();
        screen.spriteTexture = nullptr;
        MiniGameScreen::ClearShownMark();
    }

    FakeGameDraw2D draw;
    MiniGameScreen& screen = MiniGameScreen::Instance();
};

TEST_F(MiniGameScreenTest, SetupMakesOneScreenTargetAndReleaseGivesItBack)
{
    screen.Setup();
    screen.Setup();
    ASSERT_EQ(draw.targets.size(), 1u) << "made once while the size holds";
    EXPECT_EQ(draw.targets[0].copyFormat, 4u);
    EXPECT_EQ(screen.texture->width, 320);
    EXPECT_EQ(screen.texture->height, 240);
    // Kept because the released target is compared with it after the screen has let go of it.
    GameTexture* first = screen.texture;
    screen.Release();
    ASSERT_EQ(draw.released.size(), 1u);
    EXPECT_EQ(draw.released[0], first);
    screen.Release();
    EXPECT_EQ(draw.released.size(), 1u) << "nothing left to give back";
    screen.Setup();
    EXPECT_EQ(draw.targets.size(), 2u) << "a released screen is made again, never drawn from freed memory";
}

// The margin insets the picture fully at the top and bottom but by three quarters, in whole
// pixels, at the sides: 40 moves 80 to 110 and 559 to 529, while 3 moves them by 2, to 82 and 557.
// With fullFrame set the margin is ignored and the right edge is 560, not 559.
TEST_F(MiniGameScreenTest, PresentFramesThePictureAndShowsItFullOrZoomedIn)
{
    screen.Setup();
    struct Case {
        uint8_t fullFrame;
        int32_t margin;
        Rect shown;
    } cases[] = {{0, 0, {80, 0, 559, 480}}, {0, 40, {110, 40, 529, 440}}, {0, 3, {82, 3, 557, 477}},
                 {1, 40, {80, 0, 560, 480}}};
    for (const Case& c : cases) {
        // Records and the shown mark are cleared for every case, so the indices start at 0 and an
        // earlier Present cannot satisfy the last check.
        draw.ClearRecords();
        MiniGameScreen::ClearShownMark();
        screen.fullFrame = c.fullFrame;
        screen.zoomMargin = c.margin;
        screen.Present();
        ASSERT_EQ(draw.fills.size(), 5u) << "four bands and the black screen; no scan lines";
        // The bands cover 32 pixels at each side and 8 at the top and bottom, which leaves a 256
        // by 224 window of the 320 by 240 screen.
        EXPECT_EQ(FillRect(draw.fills[0]), (Rect{0, 0, 32, 240}));
        EXPECT_EQ(FillRect(draw.fills[1]), (Rect{288, 0, 320, 240}));
        EXPECT_EQ(FillRect(draw.fills[2]), (Rect{0, 0, 320, 8}));
        EXPECT_EQ(FillRect(draw.fills[3]), (Rect{0, 232, 320, 240}));
        EXPECT_EQ(FillRect(draw.fills[4]), (Rect{0, 0, 640, 480}));
        for (const auto& fill : draw.fills)
            EXPECT_EQ(fill.colour, 0x000000FFu) << "opaque black";
        // The finished picture is copied into the screen's own texture, and that texture is then
        // drawn as one sprite over the black screen.
        ASSERT_EQ(draw.screenCopies.size(), 1u);
        EXPECT_EQ(draw.screenCopies[0], screen.texture);
        ASSERT_EQ(draw.sprites.size(), 1u);
        const auto& shown = draw.sprites[0];
        EXPECT_EQ(shown.texture, screen.texture);
        EXPECT_EQ((Rect{shown.x0, shown.y0, shown.x1, shown.y1}), c.shown) << "margin " << c.margin;
        EXPECT_EQ((Rect{shown.s0, shown.t0, shown.s1, shown.t1}), (Rect{0, 0, 1, 1}));
        EXPECT_TRUE(MiniGameScreen::WasShown());
    }
}

TEST_F(MiniGameScreenTest, ScanLinesAreHalfBlackLinesOnEveryEvenRowAfterThePicture)
{
    screen.Setup();
    screen.scanLines = 1;
    screen.Present();
    ASSERT_EQ(draw.blendPresets.size(), 1u);
    EXPECT_EQ(draw.blendPresets[0].preset, 3) << "alpha blending";
    // The switch to blending comes after the five opaque fills, so it affects the lines and not
    // the bands or the background.
    EXPECT_EQ(draw.blendPresets[0].fillsBefore, 5u);
    ASSERT_EQ(draw.fills.size(), 5u + 240u);
    for (size_t i = 5; i < draw.fills.size(); ++i) {
        // Fill 5 is row 0, fill 6 is row 2 and the last, fill 244, is row 478: 240 lines, each one
        // pixel high, over 480 rows.
        const float y = float(2 * (i - 5));
        ASSERT_EQ(FillRect(draw.fills[i]), (Rect{0, y, 640, y + 1}));
        ASSERT_EQ(draw.fills[i].colour, 0x00000040u);
    }
    screen.Reset();
    EXPECT_EQ(screen.scanLines, 0);
    EXPECT_EQ(screen.sizeFactor, 1.0f);
}

TEST_F(MiniGameScreenTest, SpritesAreCellsOfTheSheetTurnedAboutTheirPivot)
{
    GameTexture sheet{64, 32};
    screen.DrawSprite(10, 20, 16, 8, 16, 8, 0x11223344u, 0.0f, 0.5f, 0.5f, false);
    EXPECT_TRUE(draw.quads.empty()) << "no sprite texture";
    screen.spriteTexture = &sheet;

    screen.DrawSprite(10, 20, 16, 8, 16, 8, 0x11223344u, 0.0f, 0.5f, 0.5f, false);
    ASSERT_EQ(draw.quads.size(), 1u);
    const auto& plain = draw.quads[0];
    EXPECT_EQ(plain.colour, 0x11223344u);
    // The cell starts at (16, 8) and measures 16 by 8, so on the 64 by 32 sheet it spans 16/64 to
    // 32/64 across and 8/32 to 16/32 down.
    EXPECT_EQ(plain.uv, (std::array<float, 4>{0.25f, 0.25f, 0.5f, 0.5f}));
    const float expectPlain[4][2] = {{10, 20}, {26, 20}, {26, 28}, {10, 28}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(plain.corners[i][0], expectPlain[i][0]) << i;
        EXPECT_FLOAT_EQ(plain.corners[i][1], expectPlain[i][1]) << i;
    }

    // A quarter turn about the centre (18, 24), twice the size, mirrored.
    screen.sizeFactor = 2.0f;
    screen.DrawSprite(10, 20, 16, 8, 16, 8, 0xFFFFFFFFu, 1.5707964f, 0.5f, 0.5f, true);
    const auto& turned = draw.quads[1];
    // Worked for the first corner: doubling gives half sizes of 16 and 8, so top left is (-16, -8)
    // from the centre. Mirroring makes it (16, -8), and the quarter turn takes (x, y) to (-y, x),
    // giving (8, 16). Added to (18, 24) that is (26, 40).
    const float expectTurned[4][2] = {{26, 40}, {26, 8}, {10, 8}, {10, 40}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(turned.corners[i][0], expectTurned[i][0], 1e-4f) << i;
        EXPECT_NEAR(turned.corners[i][1], expectTurned[i][1], 1e-4f) << i;
    }

    // With halfTexel set the cell shrinks by an eighth of a texel on every side: across, it runs
    // from 16.125 to 31.875 instead of 16 to 32.
    sheet.halfTexel = 1;
    screen.sizeFactor = 1.0f;
    screen.DrawSprite(10, 20, 16, 8, 16, 8, 0xFFFFFFFFu, 0.0f, 0.0f, 0.0f, false);
    const auto& inset = draw.quads[2].uv;
    EXPECT_FLOAT_EQ(inset[0], (16 + 0.125f) / 64);
    EXPECT_FLOAT_EQ(inset[1], (8 + 0.125f) / 32);
    EXPECT_FLOAT_EQ(inset[2], (16 + 0.125f + 16 - 0.25f) / 64) << "a quarter texel narrower";
    EXPECT_FLOAT_EQ(inset[3], (8 + 0.125f + 8 - 0.25f) / 32);
}

// A sprite of the global list, freed by the test.
std::unique_ptr<SpriteAnim> Sprite(float x, float y, float w, float h)
{
    auto sprite = std::make_unique<SpriteAnim>();
    // Cell origin (0, 0) and no texture: such a sprite draws as a plain rectangle in the given
    // colour.
    sprite->Setup(x, y, w, h, 0, 0, nullptr, 0xFF0000FFu);
    return sprite;
}

TEST(SpriteAnim, ATwoFrameLoopShowsEachFrameForItsDuration)
{
    auto sprite = Sprite(0, 0, 10, 10);
    // Two frames of three ticks, looping, not reversed. Frames lie side by side at the sprite's
    // width of 10, so the second is at 110.
    sprite->Start(100, 0, 2, 3, true, false);
    std::vector<float> cells;
    for (int tick = 0; tick < 9; ++tick) {
        // Read before the update, so the first entry is the starting frame.
        cells.push_back(sprite->u);
        sprite->Update();
    }
    EXPECT_EQ(cells, (std::vector<float>{100, 100, 100, 110, 110, 110, 100, 100, 100}));
    EXPECT_EQ(sprite->animating, 1);
}

TEST(SpriteAnim, AOnceAnimationStopsOnItsLastFrameAndReversedRunsLeft)
{
    auto sprite = Sprite(0, 0, 10, 10);
    sprite->Start(100, 0, 3, 1, false, true);
    std::vector<float> cells;
    for (int tick = 0; tick < 5; ++tick) {
        sprite->Update();
        // Read after the update here, so the starting cell at 100 is missing and the list opens
        // with 90. Three reversed frames end at 100 - 2 * 10 = 80, where the sprite stays.
        cells.push_back(sprite->u);
    }
    EXPECT_EQ(cells, (std::vector<float>{90, 80, 80, 80, 80}));
    EXPECT_EQ(sprite->animating, 0);

    sprite->Start(100, 0, 3, 1, true, true);
    // Three updates of one tick each: 90, 80, then the wrap to the starting cell.
    for (int tick = 0; tick < 3; ++tick)
        sprite->Update();
    EXPECT_EQ(sprite->u, 100.0f) << "a reversed loop moves back right";
    EXPECT_EQ(sprite->frame, 0);
}

TEST(SpriteAnim, RectanglesOverlapOnlyWithAPositiveArea)
{
    auto a = Sprite(0, 0, 10, 10);
    // Shared edges, a shared corner and a box of zero width do not count; containment does, in
    // either direction.
    const struct {
        float x, y, w, h;
        bool overlaps;
    } cases[] = {{10, 0, 5, 5, false},  {0, 10, 5, 5, false},  {-5, -5, 5, 5, false}, {9, 9, 5, 5, true},
                 {2, 2, 3, 3, true},    {-5, -5, 30, 30, true}, {5, 5, 0, 5, false},  {20, 20, 5, 5, false}};
    for (const auto& c : cases) {
        auto b = Sprite(c.x, c.y, c.w, c.h);
        EXPECT_EQ(a->Overlaps(*b), c.overlaps) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(b->Overlaps(*a), c.overlaps);
    }
}

TEST(SpriteAnim, DrawsIntoTheVisibleWindowAsACellOrAPlainRectangle)
{
    // These tests have no fixture, so the sine table is built here before anything is drawn.
    BuildSinTable();
    FakeGameDraw2D draw;
    GameTexture sheet{64, 64};
    auto sprite = Sprite(4, 6, 16, 16);
    sprite->active = 0;
    sprite->Draw();
    EXPECT_TRUE(draw.fills.empty() && draw.quads.empty()) << "inactive";

    sprite->active = 1;
    sprite->Draw();
    ASSERT_EQ(draw.fills.size(), 1u);
    // Sprite coordinates count from the visible window's corner at (32, 8): (4, 6) lands on (36,
    // 14), and a size of 16 ends at (52, 30).
    EXPECT_EQ(FillRect(draw.fills[0]), (Rect{36, 14, 52, 30}));
    EXPECT_EQ(draw.fills[0].colour, 0xFF0000FFu);

    sprite->Setup(4, 6, 16, 16, 32, 0, &sheet, 0xFFFFFFFFu);
    EXPECT_EQ(sprite->mode, SpriteAnim::kTexture);
    sprite->Draw();
    ASSERT_EQ(draw.quads.size(), 1u);
    EXPECT_EQ(draw.quads[0].texture, &sheet);
    EXPECT_FLOAT_EQ(draw.quads[0].corners[0][0], 36.0f);
    EXPECT_FLOAT_EQ(draw.quads[0].corners[0][1], 14.0f);
    EXPECT_EQ(draw.quads[0].uv, (std::array<float, 4>{0.5f, 0.0f, 0.75f, 0.25f}));
    sprite->Reset();
    EXPECT_EQ(sprite->mode, SpriteAnim::kFill);
    EXPECT_EQ(sprite->texture, nullptr);
    // The sheet is a local while the screen lives on, so the screen must not keep a pointer to it.
    MiniGameScreen::Instance().spriteTexture = nullptr;
}

TEST(SpriteAnim, SpritesJoinTheListNewestFirstAndLeaveItWhenDestroyed)
{
    auto first = Sprite(0, 0, 1, 1);
    auto second = Sprite(0, 0, 1, 1);
    EXPECT_EQ(first->Priority(), 256);
    // List() is a head node that is not itself a sprite; its Next() is the newest sprite, or null
    // once all are gone. A sprite left alive by another test would break the last check.
    EXPECT_EQ(SpriteAnim::List()->Next(), second.get());
    EXPECT_EQ(second->Next(), first.get());
    second.reset();
    EXPECT_EQ(SpriteAnim::List()->Next(), first.get());
    first.reset();
    EXPECT_EQ(SpriteAnim::List()->Next(), nullptr);
}

TEST(MiniGamePad, LogicalButtonsReadTheirPadButtonsAndSixAndSevenAreNeverDown)
{
    GcPad::Init();
    // Indexed by logical button; the values are the pad's own button numbers.
    const int32_t mapped[10] = {7, 6, 5, 4, 19, 20, 21, 22, 27, 28};
    for (int32_t button = 0; button < 10; ++button) {
        // The pad state is global, so it is wiped in every round and just one button is held at a
        // time.
        GcPad::Init();
        GcPad::State().buttons[mapped[button]].hold = 1;
        GcPad::State().buttons[mapped[button]].trigger = 1;
        // Buttons 6 and 7 do have pad buttons, 21 and 22, and both state queries report them;
        // IsDown alone refuses them.
        EXPECT_EQ(MiniGamePad::IsDown(0, button), button != 6 && button != 7) << button;
        EXPECT_EQ(MiniGamePad::StateA(button), 1) << button;
        EXPECT_EQ(MiniGamePad::StateB(button), 1) << button;
        for (int32_t other = 0; other < 10; ++other) {
            if (other != button) {
                EXPECT_FALSE(MiniGamePad::IsDown(0, other)) << button << " does not press " << other;
            }
        }
    }
    // Indices on either side of 0 to 9 read as not pressed.
    EXPECT_FALSE(MiniGamePad::IsDown(0, -1));
    EXPECT_FALSE(MiniGamePad::IsDown(0, 10));
    EXPECT_EQ(MiniGamePad::StateA(10), 0);
    GcPad::Init();
}

} // namespace
