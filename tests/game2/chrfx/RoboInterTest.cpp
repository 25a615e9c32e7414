// The versus display: a falling health target waits 10 updates and drains over 20, a rising one shows at
// once, a second hit restarts the drain from where the gauge stands; the max labels blink with a period of
// 12 frames; language 4 swaps exactly the four label images; the opening, closing and cut-in run their
// courses with the blur; and one frame's draw calls: the scissored gauges, the bar's texture coordinates
// and the plates' places.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// Every image the display may take, by index in the table (image i is 4 x 4 (i + 1) texels).
const char* const kVsImages[] = {
    "VS_ZL_x.BIN",          "VS_C_Line.BIN",          "VS_HP_KEL.BIN",        "VS_HP_ROB.BIN",
    "VS_HP_Window.BIN",     "VS_HP_Window_KEL_D01.BIN", "VS_HP_Window_RBT_D01.BIN", "VS_HP_Window_D02.BIN",
    "VS_HP.BIN",            "VS_TG.BIN",              "VS_Tiger_L.BIN",       "VS_Tiger_L02.BIN",
    "VS_TG_KEL.BIN",        "VS_TG_ROB.BIN",          "VS_TG_G_max.BIN",      "VS_TG_S_max.BIN",
    "VS_TG_KEL_SP.BIN",     "VS_TG_ROB_SP.BIN",       "VS_TG_G_max_SP.BIN",   "VS_TG_S_max_SP.BIN",
};

// The edges start inverted, so the first vertex folded in replaces all of them, and a call without
// vertices stays visibly inside out. s1 keeps only the largest s texture coordinate.
struct VsBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f, s1 = -1e9f;
};

// Each image in the table has its own height, so a test can tell from a texture's size alone which
// file the display loaded. The language and the video mode are global state, which the fixture
// puts back after each test.
class RoboInters : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        // Language 1 gives the plain label images; the old value is kept because the setting
        // outlives the test.
        savedLanguage = GameSystem.gameLanguage;
        GameSystem.gameLanguage = 1;
        // The order must stay that of kVsImages, since ImageOf turns a height back into an index
        // of that table: a texture 52 texels high gives 52 / 4 - 1 = 12, the plain left label.
        UseEffectImages({kVsImages[0], kVsImages[1], kVsImages[2], kVsImages[3], kVsImages[4], kVsImages[5],
                         kVsImages[6], kVsImages[7], kVsImages[8], kVsImages[9], kVsImages[10], kVsImages[11],
                         kVsImages[12], kVsImages[13], kVsImages[14], kVsImages[15], kVsImages[16], kVsImages[17],
                         kVsImages[18], kVsImages[19]},
                        true);
    }
    void TearDown() override
    {
        // The draw test points this at a local variable, so it has to be cleared before that
        // pointer can be used after the test.
        GcRender.videoMode = nullptr;
        GameSystem.gameLanguage = savedLanguage;
        ProjectileFixture::TearDown();
    }
    // The first two names occur in the plate and label files of the left and right side, while
    // "RBT" occurs only in the right side's damage image.
    static RoboInter* MakeDisplay() { return Active(RoboInter::Create({"KEL", "ROB", "RBT"})); }
    // The index of the image a texture took.
    static int ImageOf(const GcTexture& texture) { return texture.height / 4 - 1; }
    // The textured flag must match the vertex format of the recorded call, because it decides how
    // VertexOf reads the vertices.
    static VsBox BoxOf(const GcBegun& begun, bool textured)
    {
        VsBox box;
        for (uint32_t v = 0; v < begun.count; ++v) {
            const GcVertex p = VertexOf(begun, v, textured);
            box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
            box.s1 = std::max(box.s1, p.s);
        }
        return box;
    }

    int32_t savedLanguage = 0;
};

TEST_F(RoboInters, LanguageFourSwapsExactlyTheFourLabelImages)
{
    // The textures are listed in the order of kVsImages, so with the plain images each entry must
    // equal its own position.
    auto images = [](RoboInter* d) {
        RoboInter::Textures& t = d->textures;
        return std::vector<int>{ImageOf(t.mark),      ImageOf(t.line),     ImageOf(t.plate[0]),  ImageOf(t.plate[1]),
                                ImageOf(t.window),    ImageOf(t.damage[0]), ImageOf(t.damage[1]), ImageOf(t.cells),
                                ImageOf(t.healthBar), ImageOf(t.powerBar), ImageOf(t.tiger),     ImageOf(t.tiger2),
                                ImageOf(t.label[0]),  ImageOf(t.label[1]), ImageOf(t.max[0]),    ImageOf(t.max[1])};
    };
    RoboInter* english = MakeDisplay();
    const std::vector<int> plain = images(english);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(plain[i], i) << kVsImages[i];
    // The first display's images were read before this change, so the two lists differ only by the
    // language in force when each display was made.
    GameSystem.gameLanguage = 4; // "SP"
    RoboInter* variant = MakeDisplay();
    const std::vector<int> swapped = images(variant);
    // The variants lie four places after the plain labels in the table: entry 12 becomes 16 and
    // entry 15 becomes 19, while entries 0 to 11 stay.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(swapped[i], i < 12 ? i : i + 4) << kVsImages[i];
    english->Kill();
    variant->Kill();
}

TEST_F(RoboInters, FallingHealthWaitsThenDrainsRisingHealthShowsAtOnceAndASecondHitRestartsTheDrain)
{
    RoboInter* display = MakeDisplay();
    RoboInter::Health& left = display->health[RoboInter::kLeft];
    left.target = 0.5f;
    int drainFrom = 0;
    int endedAt = 0;
    for (int update = 1; update <= 40 && endedAt == 0; ++update) {
        const float before = left.shown;
        display->Update();
        if (drainFrom == 0 && left.shown < 1.0f)
            drainFrom = update;
        if (drainFrom != 0 && left.drainSize == 0.0f)
            endedAt = update;
        // The update that ends the drain is left out, because it settles on the target and may
        // move by less than a full step. The others each take 0.5 / 20 = 0.025.
        if (drainFrom != 0 && endedAt == 0) {
            EXPECT_NEAR(before - left.shown, 0.025f, 1e-6f) << "a twentieth of the drain at update " << update;
        }
        if (update == 1) {
            EXPECT_FLOAT_EQ(left.drainSize, 0.5f);
        }
        // Update 11 takes the first step, so update 30 takes the twentieth.
        if (update == 30) {
            EXPECT_NEAR(left.shown, 0.5f, 1e-5f) << "twenty steps take the whole drain";
        }
    }
    EXPECT_EQ(drainFrom, 11) << "10 updates of delay";
    // Twenty steps of rounded twentieths end a hair above the target: the step that passes it ends the drain.
    EXPECT_GE(endedAt, 30);
    EXPECT_LE(endedAt, 31);
    // Exact equality holds only if the end of the drain sets the shown value to the target; summed
    // steps would leave a rounding error.
    EXPECT_EQ(left.shown, 0.5f);
    EXPECT_EQ(left.drainSize, 0.0f);
    // A delay of 5 lasted the 10 updates counted above, so each update takes half a unit from it.
    EXPECT_EQ(left.drainDelay, 5.0f) << "the delay is back for the next fall";

    left.target = 0.8f;
    display->Update();
    EXPECT_EQ(left.drainSize, 0.0f);
    EXPECT_FLOAT_EQ(left.shown, 0.5f) << "the gauge shows the target; the shown value waits for the next fall";

    RoboInter::Health& right = display->health[RoboInter::kRight];
    right.target = 0.6f;
    UpdateTimes(display, 15); // 10 of delay and 5 of drain: 1 - 5 x 0.02
    EXPECT_NEAR(right.shown, 0.9f, 1e-5f);
    // The new fall arrives in the middle of a drain. Its size is 0.9 - 0.2 = 0.7, measured from
    // the shown value and not from the old target of 0.6, and its first step of 0.7 / 20 = 0.035
    // is taken in the same update.
    right.target = 0.2f;
    display->Update();
    EXPECT_NEAR(right.drainSize, 0.7f, 1e-5f) << "from where the gauge stands";
    EXPECT_NEAR(right.shown, 0.9f - 0.035f, 1e-5f) << "without a new delay";
    display->Kill();
}

TEST_F(RoboInters, TheMaxLabelsBlinkWithAPeriodOfTwelveFramesWhileThePowerIsFull)
{
    RoboInter* display = MakeDisplay();
    display->power[RoboInter::kRight].target = 1.0f;
    // The half-full left side is the control: its label must stay dark throughout.
    display->power[RoboInter::kLeft].target = 0.5f;
    // Holds the number of each update in which the right label changed, on or off, so neighbouring
    // entries are half a period apart.
    std::vector<int> toggles;
    uint8_t last = 0;
    for (int update = 1; update <= 80; ++update) {
        display->Update();
        if (display->maxBlink[RoboInter::kRight] != last)
            toggles.push_back(update);
        last = display->maxBlink[RoboInter::kRight];
        EXPECT_EQ(display->maxBlink[RoboInter::kLeft], 0);
    }
    // Guards the index below and leaves at least three gaps to measure.
    ASSERT_GE(toggles.size(), 4u);
    EXPECT_GE(toggles[0], 20) << "full after 20 steps of 0.05";
    for (size_t i = 1; i < toggles.size(); ++i)
        EXPECT_EQ(toggles[i] - toggles[i - 1], 6) << "on for 6 frames, off for 6";
    display->power[RoboInter::kRight].target = 0.0f;
    display->Update();
    EXPECT_EQ(display->maxBlink[RoboInter::kRight], 0);
    display->Kill();
}

TEST_F(RoboInters, OpeningClosingAndCutInRunTheirCoursesWithTheBlur)
{
    RoboInter* display = MakeDisplay();
    EXPECT_FALSE(display->Show(false)) << "nothing to hide";
    EXPECT_EQ(display->cutInState, RoboInter::kCutInIdle);
    SpeedBlur* blur = display->blur.Get();
    ASSERT_NE(blur, nullptr);
    EXPECT_TRUE(blur->IsOn());
    EXPECT_EQ(blur->strength, 0.0f);

    // From here whole ticks are run instead of bare updates, because the cut-in's timers advance
    // with the draws.
    ASSERT_TRUE(display->Show(true));
    int shownAt = 0;
    for (int tick = 1; tick <= 40 && shownAt == 0; ++tick) {
        RunTick();
        if (display->introState == RoboInter::kIntroShown)
            shownAt = tick;
    }
    EXPECT_NEAR(shownAt, 28, 1) << "28 steps of 1/28";
    EXPECT_EQ(display->blink, 1);
    RunTick();
    // 12.75 is a twentieth of 255, reached one tick after the display was fully shown.
    EXPECT_FLOAT_EQ(display->markAlpha, 12.75f);

    ASSERT_TRUE(display->Show(false));
    EXPECT_EQ(display->introState, RoboInter::kIntroClosing);
    // The list starts with the state right after the call, so the cut-in must already be rising
    // when Show(false) returns, alongside the closing. Later entries are added only on a change,
    // which leaves the bare sequence of states.
    std::vector<int32_t> states = {display->cutInState};
    float most = 0.0f;
    int ticks = 0;
    // The limit of 200 ticks keeps a display that never finishes from hanging the test.
    while (display->finished == 0 && ticks < 200) {
        RunTick();
        ++ticks;
        if (display->cutInState != states.back())
            states.push_back(display->cutInState);
        most = std::max(most, blur->strength);
        if (ticks == 15) {
            EXPECT_EQ(display->introState, RoboInter::kIntroOff) << "closed in 14 updates";
            EXPECT_FLOAT_EQ(display->slide, 1.0f) << "the side elements pushed off screen";
        }
    }
    EXPECT_EQ(states, (std::vector<int32_t>{RoboInter::kCutInRising, RoboInter::kCutInHolding,
                                            RoboInter::kCutInFalling, RoboInter::kCutInIdle}));
    EXPECT_EQ(display->finished, 1);
    EXPECT_FLOAT_EQ(most, 1.0f) << "the blur rose to full while the cut-in held";
    EXPECT_EQ(blur->strength, 0.0f) << "and is off once it ended";
    EXPECT_EQ(display->timers[RoboInter::kLeft].state, RoboInter::kTimerIdle);
    // The timers run 14 + 30 + 21 draws; rising and falling take about 14 updates each.
    EXPECT_NEAR(ticks, 14 + 65 + 14, 3);
    display->Kill();
}

TEST_F(RoboInters, OneFramesDrawCallsScissorTheGaugesAndPlaceThePlates)
{
    GcVideoMode mode{};
    mode.fbWidth = 854;
    mode.efbHeight = 480;
    GcRender.videoMode = &mode;
    RoboInter* display = MakeDisplay();
    display->health[RoboInter::kLeft].target = 0.5f;
    display->power[RoboInter::kLeft].target = 0.25f;
    // Five updates bring the left power to its target (5 x 0.05 = 0.25) but stay within the 10
    // updates of health delay, so the drain bar still has its full width of 188.
    UpdateTimes(display, 5); // left drain bar shown; left power 0.25
    const float barHeight = float(display->textures.healthBar.height);
    const float barWidth = float(display->textures.healthBar.width);
    // Only the calls of the one Draw below are to be counted.
    Begun().clear();
    display->Draw();
    ASSERT_EQ(Begun().size(), 13u);
    struct Expected {
        float left, top, right, bottom;
        const uint32_t* scissor;
    };
    const uint32_t full[4] = {0, 0, 854, 480};
    // Scissors are given as left, top, right and bottom edges. The gauge follows the target and
    // not the shown value: half of 188 is 94, although the drain has not begun.
    const uint32_t leftGauge[4] = {126, 35, 126 + 94, 35 + uint32_t(barHeight)};
    // Full health cuts nothing off: the scissor begins at the bar's own left edge.
    const uint32_t rightGauge[4] = {471 + uint32_t(barWidth) - 188, 35, 860, 35 + uint32_t(barHeight)};
    const float powerHeight = float(display->textures.powerBar.height);
    // Power fills from the bottom, so the scissor's top edge moves down by the empty share. At
    // 0.25 three quarters of the height are cut off; at 0, on the right, the edge lies at the
    // bar's bottom and nothing shows.
    const uint32_t power[4] = {0, 297 + uint32_t(0.75f * powerHeight), 854, 480};
    const uint32_t powerRight[4] = {0, 297 + uint32_t(powerHeight), 854, 480};
    auto size = [&](const GcTexture& t) { return std::pair<float, float>{float(t.width), float(t.height)}; };
    const RoboInter::Textures& t = display->textures;
    // The entries follow the order of the draw calls. The damage frame and cells are expected at
    // the window's size, though their own images have other heights.
    const Expected expected[] = {
        {119, 35, 119 + 188, 35 + barHeight, full}, // left drain bar
        {126, 35, 314, 35 + barHeight, leftGauge},
        {471 + barWidth - 188, 35, 471 + barWidth, 35 + barHeight,
         rightGauge},
        {37, 25, 37 + size(t.plate[0]).first, 25 + size(t.plate[0]).second, full},
        {496, 25, 496 + size(t.plate[1]).first, 25 + size(t.plate[1]).second, full},
        {0, 288, size(t.tiger).first, 288 + size(t.tiger).second, full},
        {0, 288, size(t.tiger2).first, 288 + size(t.tiger2).second, full},
        {37, 25, 37 + size(t.window).first, 25 + size(t.window).second, full}, // damage frame
        {37, 25, 37 + size(t.window).first, 25 + size(t.window).second, full}, // damage cells
        {25, 274, 25 + size(t.label[0]).first, 274 + size(t.label[0]).second, full},
        {731, 274, 731 + size(t.label[1]).first, 274 + size(t.label[1]).second, full},
        {56, 297, 56 + size(t.powerBar).first, 297 + powerHeight, power},
        {772, 297, 772 + size(t.powerBar).first, 297 + powerHeight,
         powerRight},
    };
    for (size_t i = 0; i < Begun().size(); ++i) {
        // The first call is the drain bar, a plain coloured quad without texture coordinates.
        const VsBox box = BoxOf(Begun()[i], i != 0);
        const Expected& e = expected[i];
        EXPECT_FLOAT_EQ(box.left, e.left) << i;
        EXPECT_FLOAT_EQ(box.top, e.top) << i;
        EXPECT_FLOAT_EQ(box.right, e.right) << i;
        EXPECT_FLOAT_EQ(box.bottom, e.bottom) << i;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Begun()[i].scissor[k], e.scissor[k]) << i << " edge " << k;
    }
    // 0.734375 is 188 / 256, so the coordinate comes from the gauge's fixed width and not from the
    // size of the small test image.
    EXPECT_FLOAT_EQ(BoxOf(Begun()[1], true).s1, 0.734375f);
    EXPECT_FLOAT_EQ(BoxOf(Begun()[2], true).s1, 0.734375f);
    const GcVertex drain = VertexOf(Begun()[0], 0, false);
    EXPECT_EQ(drain.colour, 0xFFBC5BFFu) << "a fresh drain is orange";
    display->Kill();
}

} // namespace
