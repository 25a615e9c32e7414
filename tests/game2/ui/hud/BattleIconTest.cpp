// The battle icon: its prompt states and their transitions, the health gauge's phases, easing, culling and
// fade, the lock-on ring, and the prompt drawings (dot arrows, the burst, the input pair and the rings).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "game2/system/task/TaskManager.h"
#include "game2/ui/hud/BattleIconTask.h"
#include "game2/ui/hud/BattleIconTextures.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/game2/FakeBattleIconWorld.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/MessageResourceWriter.h"
#include "support/game2/RecordingActor.h"

namespace {

using Marks = BattleIconMarks;

class BattleIconTest : public ::testing::Test {
protected:
    BattleIconTest()
    {
        TaskManager::Init();
        BuildSinTable();
        SetGameSoundSlots(&sounds);
        icon = BattleIconTask::Create();
        icon->Attach(&grunt, 0);
    }
    ~BattleIconTest() override
    {
        SetGameSoundSlots(nullptr);
        BattleIconTextures::Release();
        TaskManager::Flush();
        TaskManager::Init();
    }

    void SetPrompt(int32_t state, int16_t timer, int32_t next = 0, uint32_t flags = 0)
    {
        icon->marks.state = state;
        icon->marks.counter = timer;
        icon->marks.mode = next;
        icon->marks.flags = flags;
    }
    void Updates(int n)
    {
        for (int i = 0; i < n; ++i)
            icon->Update();
    }
    // The gauge pictures bound as the class loader binds them: texture i is W x H (the fake's atlas size).
    void BindGaugeTextures(int32_t width, int32_t height)
    {
        draw.atlasWidth = width;
        draw.atlasHeight = height;
        RslWriter textures;
        for (const char* name : {"G0", "G1", "G2", "G3"})
            textures.Item(name, Bytes(64, 1));
        RslWriter list;
        list.Table("TEXTURE", textures);
        ASSERT_EQ(BattleIconTextures::BindAll(images.Open(list)), 4);
    }
    float ScreenWidth() const { return float(GcCurrentAspect().screenWidth2D); }

    FakeGameDraw2D draw;
    FakeBattleIconWorld world;
    FakeGameSoundSlots sounds;
    MessageImages images;
    RecordingActor grunt{"ZAKO", 5};
    BattleIconTask* icon = nullptr;
};

TEST_F(BattleIconTest, EachPromptOperationMovesFromEveryKindOfStateAsItsTableSays)
{
    enum Op { kAppear, kButton, kPair, kEnd, kFade };
    const struct {
        Op op;
        int32_t state;
        int16_t timer;
        int32_t next;
        int32_t state2;
        int16_t timer2;
        int32_t next2;
    } cases[] = {
        // The arrow starts from rest with its 12-frame burst, joins a switch, and reverses a fade by 5.
        {kAppear, 0, 0, 0, 5, 12, 0},   {kAppear, 4, 0, 0, 5, 12, 0},   {kAppear, 8, 7, 0, 5, 12, 0},
        {kAppear, 2, 7, 4, 2, 7, 5},    {kAppear, 3, 6, 0, 2, 1, 5},    {kAppear, 3, -4, 0, 2, 1, 5},
        {kAppear, 6, 20, 0, 6, 20, 0},
        // The button switches in from rest, replaces a shown prompt at once, and reflects a fade by 13.
        {kButton, 0, 0, 0, 2, -1, 8},   {kButton, 1, 9, 0, 2, -1, 8},   {kButton, 6, 10, 0, 8, -1, 0},
        {kButton, 2, 5, 4, 2, 5, 8},    {kButton, 3, 4, 0, 2, -9, 8},   {kButton, 8, 3, 0, 8, 3, 0},
        // The pair switches in over 12 frames, reverses a fade, and replaces a shown prompt at once.
        {kPair, 1, 0, 0, 2, 12, 7},     {kPair, 3, -2, 0, 2, 11, 7},    {kPair, 2, 5, 8, 2, 5, 7},
        {kPair, 6, 9, 0, 7, 0, 0},
        // Ending: from rest it switches on; an arrow at rest ends at once; a running prompt ends at once.
        {kEnd, 0, 0, 0, 2, 12, 4},      {kEnd, 5, 0, 0, 4, 0, 0},       {kEnd, 7, 0, 0, 7, 0, 0},
        {kEnd, 4, 0, 0, 4, 0, 0},       {kEnd, 2, 5, 8, 2, 5, 4},       {kEnd, 3, 5, 0, 2, -8, 4},
        {kEnd, 8, 5, 0, 4, 0, 0},       {kEnd, 4, 5, 0, 4, 5, 0},
        // Fading: rest hides for 32 frames, a switch reverses, shown prompts fade over 12 frames.
        {kFade, 0, 0, 0, 1, 32, 0},     {kFade, 2, 5, 7, 3, -8, 7},     {kFade, 6, 9, 0, 3, 12, 0},
        {kFade, 8, 5, 0, 3, 1, 0},      {kFade, 1, 5, 0, 1, 5, 0},      {kFade, 3, 5, 0, 3, 5, 0},
    };
    for (const auto& c : cases) {
        SetPrompt(c.state, c.timer, c.next);
        switch (c.op) {
        case kAppear: icon->Appear(2); break;
        case kButton: icon->ShowButtonPrompt(); break;
        case kPair: icon->ShowInputPair(3, -1, false); break;
        case kEnd: icon->EndPrompt(); break;
        case kFade: icon->FadeOut(false); break;
        }
        EXPECT_EQ(icon->marks.state, c.state2) << c.op << " from " << c.state << "/" << c.timer;
        EXPECT_EQ(icon->marks.counter, c.timer2) << c.op << " from " << c.state << "/" << c.timer;
        EXPECT_EQ(icon->marks.mode, c.next2) << c.op << " from " << c.state << "/" << c.timer;
    }
}

TEST_F(BattleIconTest, TheVisibleBitTimeOutAndThePlayersHoldFollowThePromptOperations)
{
    SetPrompt(0, 0);
    icon->Appear(1);
    EXPECT_NE(icon->marks.flags & Marks::kVisible, 0u) << "the arrow shows at once";
    EXPECT_EQ(icon->arrowSound, 1);
    icon->SetAutoOff();
    EXPECT_EQ(icon->marks.fade, 32);
    icon->ShowButtonPrompt();
    EXPECT_EQ(icon->marks.flags & Marks::kVisible, 0u);
    EXPECT_EQ(icon->marks.fade, 0) << "a new prompt clears the time-out";

    world.promptHeld = true;
    SetPrompt(8, 5, 0, Marks::kVisible);
    icon->EndPrompt();
    icon->FadeOut(false);
    EXPECT_EQ(icon->marks.state, 8) << "the player's bound motion holds the button prompt";
    icon->FadeOut(true);
    EXPECT_EQ(icon->marks.state, 3);
    EXPECT_EQ(icon->marks.flags & Marks::kVisible, 0u);

    world.promptHeld = false;
    SetPrompt(6, 3);
    icon->SetAutoOff();
    Updates(31);
    EXPECT_EQ(icon->marks.state, 6);
    Updates(1);
    EXPECT_EQ(icon->marks.state, 0) << "the time-out turns the prompt off";
    icon->SetAutoOff();
    EXPECT_EQ(icon->marks.fade, 0) << "no time-out for a prompt that is off";
}

TEST_F(BattleIconTest, PromptsRunOutTheirTimersIntoTheNextState)
{
    // A switch to the button ends after its one frame and the button's timer then counts up.
    SetPrompt(0, 0);
    icon->ShowButtonPrompt();
    Updates(1);
    EXPECT_EQ(icon->marks.state, 8);
    Updates(3);
    EXPECT_EQ(icon->marks.counter, 2);

    // A fade out: 12 frames down, 12 frames back up, then hidden.
    SetPrompt(4, 0, 0, Marks::kVisible);
    icon->FadeOut(false);
    Updates(23);
    EXPECT_EQ(icon->marks.state, 3);
    Updates(1);
    EXPECT_EQ(icon->marks.state, 1);

    // An arrow asked for while a prompt fades out turns the fade back from the same point, then appears.
    SetPrompt(4, 0, 0, Marks::kVisible);
    icon->FadeOut(false);
    Updates(4);
    ASSERT_EQ(icon->marks.counter, 8);
    icon->Appear(3);
    EXPECT_EQ(icon->marks.state, 2);
    EXPECT_EQ(icon->marks.counter, 3);
    Updates(2);
    EXPECT_EQ(icon->marks.state, 5);
    EXPECT_EQ(icon->marks.counter, 12);
    EXPECT_EQ(icon->direction, 3);
    Updates(12);
    EXPECT_EQ(icon->marks.state, 6);
    // The arrow cycles through 36 frames unless the player freezes the cycle.
    Updates(36);
    EXPECT_EQ(icon->marks.counter, 0);
    Updates(5);
    world.cycleFrozen = true;
    Updates(1);
    EXPECT_EQ(icon->marks.counter, 0);
}

TEST_F(BattleIconTest, AChangedInputOfThePairSlidesInAgainAlone)
{
    SetPrompt(4, 0);
    icon->ShowInputPair(5, 2, false);
    EXPECT_EQ(icon->marks.state, 7);
    EXPECT_EQ(icon->inputSlide[0], 32);
    EXPECT_EQ(icon->inputSlide[1], 32);
    Updates(32);
    icon->ShowInputPair(6, 2, false);
    EXPECT_EQ(icon->inputSlide[0], 32);
    EXPECT_EQ(icon->inputSlide[1], 0) << "the unchanged input stays";
    icon->ShowInputPair(-1, 2, false);
    EXPECT_EQ(icon->inputSlide[0], 0) << "a withdrawn input does not slide";
    icon->ShowInputPair(-1, -1, false);
    EXPECT_EQ(icon->inputPair[0], -1);
    EXPECT_EQ(icon->inputPair[1], 2) << "an empty pair changes nothing";

    icon->ShowInputPair(-1, 4, true);
    EXPECT_EQ(icon->inputSlide[0], 0);
    EXPECT_EQ(icon->inputSlide[1], 32);
    EXPECT_EQ(icon->arrowSound, 1);
}

TEST_F(BattleIconTest, TheGaugeOpensForEighteenFramesShowsForOneEightyAndClosesOverThirtySix)
{
    world.battleMode = true;
    icon->SetValues(0.0f, 50.0f, 100.0f, 0);
    icon->SetActive(true, 0);
    EXPECT_EQ(sounds.calls, (std::vector<std::string>{"play 431 category 0"}));
    icon->SetActive(true, 0);
    EXPECT_EQ(sounds.calls.size(), 1u) << "no sound without a change";
    Updates(1);
    EXPECT_EQ(icon->gauge.Phase(), 1);
    Updates(9);
    EXPECT_FLOAT_EQ(icon->gauge.openX, 0.5f);
    EXPECT_FLOAT_EQ(icon->gauge.healthFraction, 0.5f);
    // The opening's last frame opens it fully; the shown phase starts on the next.
    Updates(9);
    EXPECT_EQ(icon->gauge.Phase(), 1);
    EXPECT_FLOAT_EQ(icon->gauge.openX, 1.0f);
    Updates(1);
    EXPECT_EQ(icon->gauge.Phase(), 3);
    EXPECT_FLOAT_EQ(icon->gauge.timer.duration, 180.0f);
    Updates(181);
    EXPECT_EQ(icon->gauge.Phase(), 4);
    EXPECT_FLOAT_EQ(icon->gauge.timer.duration, 36.0f);
    Updates(18);
    EXPECT_FLOAT_EQ(icon->gauge.openAlpha, 0.5f);
    Updates(19);
    EXPECT_EQ(icon->gauge.Phase(), 6);

    // Shown again, then switched to the lock-on: the gauge closes at once.
    icon->SetActive(true, 0);
    Updates(20);
    ASSERT_EQ(icon->gauge.Phase(), 3);
    icon->SetActive(true, 2);
    EXPECT_EQ(icon->marks.flags & Marks::kLockModeMask, 2u << Marks::kLockModeShift);
    Updates(1);
    EXPECT_EQ(icon->gauge.Phase(), 4);
    EXPECT_EQ(icon->gauge.openX, 0.0f);
    Updates(1);
    EXPECT_EQ(icon->gauge.Phase(), 6);
    icon->SetActive(false, 0);
    EXPECT_EQ(sounds.calls.back(), "play 432 category 0");
}

TEST_F(BattleIconTest, ADeadEnemyShowsNoGaugeUnlessItKeepsItAtZero)
{
    icon->SetValues(0.0f, 0.0f, 100.0f, 0);
    icon->SetActive(true, 0);
    Updates(2);
    EXPECT_EQ(icon->gauge.Phase(), 0);
    grunt.flags |= 1u << 25;
    icon->SetActive(true, 0);
    Updates(2);
    EXPECT_EQ(icon->gauge.Phase(), 1);
    EXPECT_FLOAT_EQ(icon->gauge.healthFraction, 0.01f);
}

TEST_F(BattleIconTest, AHitFlashesForThirtyFramesAndTheShownHealthEasesByFourPercentAtLeastHalfAPoint)
{
    icon->SetValues(0.0f, 100.0f, 100.0f, 0);
    Updates(1);
    EXPECT_EQ(icon->healthFlash, 0.0f) << "the first health seen is no hit";
    Updates(400);
    ASSERT_EQ(icon->shownHealth, 100.0f);
    icon->SetValues(0.0f, 80.0f, 100.0f, 0);
    Updates(1);
    EXPECT_FLOAT_EQ(icon->healthFlash, 29.0f);
    Updates(1);
    EXPECT_FLOAT_EQ(icon->shownHealth, 100.0f - 0.8f);
    icon->SetValues(0.0f, 60.0f, 100.0f, 0);
    Updates(1);
    EXPECT_FLOAT_EQ(icon->healthFlash, 29.0f) << "a second hit restarts the flash";
    icon->shownHealth = 61.0f;
    Updates(1);
    EXPECT_FLOAT_EQ(icon->shownHealth, 60.5f) << "at least half a point";
    Updates(1);
    EXPECT_FLOAT_EQ(icon->shownHealth, 60.0f) << "stopping on the health";
}

TEST_F(BattleIconTest, TheGaugeIsDrawnOnlyForAHeadInsideTheScreensSafeArea)
{
    BindGaugeTextures(64, 36);
    icon->SetValues(0.0f, 50.0f, 100.0f, 0);
    icon->SetActive(true, 0);
    Updates(20);
    ASSERT_EQ(icon->gauge.Phase(), 3);
    const float w = ScreenWidth();
    const struct {
        float x, y;
        bool projects, demo, drawn;
    } cases[] = {
        {320, 240, true, false, true},   {100, 240, true, false, true},  {99, 240, true, false, false},
        {w - 100, 240, true, false, true}, {w - 99, 240, true, false, false}, {320, 100, true, false, true},
        {320, 99, true, false, false},   {320, 380, true, false, true},  {320, 381, true, false, false},
        {320, 240, false, false, false}, {320, 240, true, true, false},
    };
    for (const auto& c : cases) {
        world.screenX = c.x;
        world.screenY = c.y;
        world.projects = c.projects;
        world.demoHides = c.demo;
        draw.ClearRecords();
        icon->GaugeDraw();
        EXPECT_EQ(draw.sprites.size(), c.drawn ? 3u : 0u) << c.x << "," << c.y;
    }
    // The bar: the player close by (full size), fully faded in after 12 frames, at 70% of 255; the fill
    // covers half the background.
    world.screenX = 320;
    world.screenY = 240;
    world.projects = true;
    world.demoHides = false;
    world.view = {grunt.position.x, grunt.position.y + 20.0f, grunt.position.z};
    for (int i = 0; i < 12; ++i)
        icon->GaugeDraw();
    draw.ClearRecords();
    icon->GaugeDraw();
    ASSERT_EQ(draw.sprites.size(), 3u);
    const auto& background = draw.sprites[0];
    const auto& fill = draw.sprites[1];
    EXPECT_EQ(background.colour, 0xFFFFFFB2u);
    EXPECT_FLOAT_EQ(background.x0, 320.0f - 31.0f);
    EXPECT_FLOAT_EQ(background.x1 - background.x0, 59.0f);
    EXPECT_FLOAT_EQ(background.y0, 230.0f);
    EXPECT_FLOAT_EQ(background.y1, 242.0f);
    EXPECT_FLOAT_EQ(fill.x1 - fill.x0, 29.5f);
    EXPECT_FLOAT_EQ(fill.t0, 24.0f / 36.0f);
    EXPECT_FLOAT_EQ(draw.sprites[2].s1, 62.0f / 64.0f);
    // While the player hides its prompts the bar fades out again over 12 frames.
    world.promptsHidden = true;
    for (int i = 0; i < 12; ++i)
        icon->GaugeDraw();
    draw.ClearRecords();
    icon->GaugeDraw();
    EXPECT_EQ(draw.sprites.at(0).colour & 0xFFu, 0u);
}

TEST_F(BattleIconTest, TheLockOnRingGrowsWithTheLockAndItsAlphaStopsAt255)
{
    BindGaugeTextures(16, 16);
    icon->SetValues(0.0f, 100.0f, 100.0f, 0);
    Updates(400);
    icon->SetActive(true, 2);
    Updates(18);
    ASSERT_EQ(icon->lockCounter, 18);
    ASSERT_EQ(icon->readyCounter, 12);
    draw.ClearRecords();
    icon->Draw();
    ASSERT_EQ(draw.sprites.size(), 16u) << "all sixteen marks of full health";
    for (const auto& mark : draw.sprites) {
        EXPECT_EQ(mark.colour, 0xFFFFFFFFu) << "204 x 2 is held at 255";
        EXPECT_EQ(mark.texture, BattleIconTextures::Gauge(2));
    }
    // The view at the ring point: the radius is the kind's own (50), the first mark straight up.
    world.view = *grunt.GetHeadPositionRef();
    draw.ClearRecords();
    icon->Draw();
    EXPECT_NEAR(draw.sprites[0].x0, 320.0f - 8.0f, 1e-3f);
    EXPECT_NEAR(draw.sprites[0].y0, 240.0f - 50.0f - 8.0f, 1e-3f);

    // A hit: the steady ring fades back in under a spreading one; lost health turns marks to texture 1.
    icon->SetValues(0.0f, 60.0f, 100.0f, 0);
    Updates(1);
    icon->shownHealth = 60.0f;
    draw.ClearRecords();
    icon->Draw();
    ASSERT_EQ(draw.sprites.size(), 16u) << "a flash of 29 frames draws only the spreading ring";
    EXPECT_EQ(std::count_if(draw.sprites.begin(), draw.sprites.end(),
                            [](const auto& s) { return s.texture == BattleIconTextures::Gauge(1); }),
              16 - 9);
    EXPECT_EQ(draw.sprites[0].colour & 0xFFu, 255u) << "255 x 29/30 x 2 is held at 255";
    Updates(15);
    draw.ClearRecords();
    icon->Draw();
    EXPECT_EQ(draw.sprites.size(), 32u) << "below 15 flash frames both rings";

    // A grunt whose ring would leave the screen is not ringed; a boss's ring is pulled to the edge.
    world.screenX = 20.0f;
    draw.ClearRecords();
    icon->Draw();
    EXPECT_TRUE(draw.sprites.empty());
    grunt.kind = 20;
    icon->Draw();
    ASSERT_FALSE(draw.sprites.empty());
}

TEST_F(BattleIconTest, ArrowsDrawOneDotPerBitOfTheirBitmaps)
{
    const struct {
        int32_t direction;
        uint8_t rows[7];
    } arrows[] = {
        {0, {0x07, 0x3F, 0xFF, 0x3F, 0x07}},
        {1, {0x07, 0x3F, 0xFF, 0x3F, 0x07}},
        {2, {0x07, 0x3F, 0xFF, 0x3F, 0x07}},
        {3, {0x07, 0x3F, 0xFF, 0x3F, 0x07}},
        {5, {0x02, 0x06, 0x0E, 0x1F, 0x3F, 0x7C, 0xC0}},
        {6, {0xC0, 0x7C, 0x3F, 0x1F, 0x0E, 0x06, 0x02}},
    };
    for (const auto& arrow : arrows) {
        size_t bits = 0;
        for (uint8_t row : arrow.rows)
            bits += size_t(std::popcount(row));
        draw.ClearRecords();
        icon->DrawDotArrow(320, 240, arrow.direction, 0xFFFFFFFFu, -1, 1.0f);
        EXPECT_EQ(draw.fills.size(), bits) << arrow.direction;
        for (const auto& dot : draw.fills) {
            EXPECT_FLOAT_EQ(dot.x1 - dot.x0, 12.0f);
            EXPECT_FLOAT_EQ(dot.y1 - dot.y0, 12.0f);
        }
    }
    draw.ClearRecords();
    icon->DrawDotArrow(320, 240, 4, 0xFFFFFFFFu, -1, 1.0f);
    EXPECT_TRUE(draw.quads.empty()) << "the turning arrow only shows while it bursts";
    icon->DrawDotArrow(320, 240, 4, 0xFFFFFFFFu, -1, 2.0f);
    EXPECT_EQ(draw.quads.size(), 26u);
}

TEST_F(BattleIconTest, OnThePlayersIconSideArrowsHangBelowThePointWhileUpAndDownStayCentred)
{
    auto rowsSpan = [&](int32_t direction, bool player) {
        icon->Attach(nullptr, player ? 1 : 4); // a grunt attaches with its kind, 4
        draw.ClearRecords();
        icon->DrawDotArrow(320, 240, direction, 0xFFFFFFFFu, -1, 1.0f);
        float top = 1e9f, left = 1e9f;
        for (const auto& dot : draw.fills) {
            top = std::min(top, (dot.y0 + dot.y1) / 2.0f);
            left = std::min(left, (dot.x0 + dot.x1) / 2.0f);
        }
        return std::pair{left, top};
    };
    EXPECT_FLOAT_EQ(rowsSpan(0, false).second, 240.0f - 2.5f * 16.0f);
    EXPECT_FLOAT_EQ(rowsSpan(0, true).second, 240.0f) << "rows hang below the point";
    EXPECT_FLOAT_EQ(rowsSpan(2, true).second, 240.0f);
    EXPECT_FLOAT_EQ(rowsSpan(1, true).first, rowsSpan(1, false).first) << "down is centred either way";
    EXPECT_FLOAT_EQ(rowsSpan(3, true).first, 320.0f - 2.5f * 16.0f);
}

TEST_F(BattleIconTest, AnArrowBurstsFromScatteredDotsThatSettleOverTwelveFramesWhileItsAlphaRises)
{
    SetPrompt(0, 0);
    icon->Appear(0);
    for (float factor : BattleIconTask::dotFactors) {
        EXPECT_GE(factor, 1.0f);
        EXPECT_LE(factor, 1.6f);
    }
    std::fill(std::begin(BattleIconTask::dotFactors), std::end(BattleIconTask::dotFactors), 1.0f);
    // The first frame: burst factor 3 spreads columns 12 x 3 + 6 apart, alpha 170.
    draw.ClearRecords();
    icon->Draw();
    ASSERT_GE(draw.fills.size(), 26u);
    EXPECT_EQ(draw.fills[0].colour & 0xFFu, 170u);
    // Dots go column by column; the first column has five.
    auto columnGap = [&] {
        return (draw.fills[5].x0 + draw.fills[5].x1) / 2.0f - (draw.fills[0].x0 + draw.fills[0].x1) / 2.0f;
    };
    EXPECT_FLOAT_EQ(columnGap(), 42.0f);
    EXPECT_EQ(sounds.calls.size(), 0u);
    Updates(12);
    ASSERT_EQ(icon->marks.state, 6);
    draw.ClearRecords();
    icon->Draw();
    EXPECT_EQ(draw.fills[0].colour & 0xFFu, 255u);
    EXPECT_FLOAT_EQ(columnGap(), 18.0f);
    EXPECT_EQ(sounds.calls, (std::vector<std::string>{"play 464 category 0"})) << "the arrow sounds once";
    icon->Draw();
    EXPECT_EQ(sounds.calls.size(), 1u);
}

TEST_F(BattleIconTest, APairSlidesEachButtonInFromItsSideAndTheButtonPromptRingsItsLights)
{
    world.lightsRun = false;
    SetPrompt(4, 0);
    icon->ShowInputPair(7, 5, true);
    // Input 7 is a button ringed by lights: three rings of 36 dots; input 5 a right arrow and its slide.
    draw.ClearRecords();
    icon->DrawInputPair();
    EXPECT_EQ(draw.fills.size(), 3u * 36u + 2u * 26u);
    const auto& firstLight = draw.fills[0];
    EXPECT_FLOAT_EQ((firstLight.x0 + firstLight.x1) / 2.0f, std::trunc(327.0f - 256.0f + 70.0f));
    Updates(16);
    draw.ClearRecords();
    icon->DrawInputPair();
    EXPECT_FLOAT_EQ((draw.fills[0].x0 + draw.fills[0].x1) / 2.0f, std::trunc(327.0f - 128.0f + 70.0f));
    EXPECT_TRUE(sounds.calls.empty()) << "the right button is still sliding";
    Updates(16);
    icon->DrawInputPair();
    EXPECT_EQ(sounds.calls, (std::vector<std::string>{"play 464 category 0"}));

    // The lights: the running light is bright, the rest have faded.
    world.lightsRun = true;
    Updates(40);
    const int32_t lit = (icon->lightCounter / 2) % 36;
    EXPECT_FLOAT_EQ(icon->lights[lit], 0.95f);
    EXPECT_FLOAT_EQ(icon->lights[(lit + 18) % 36], 0.0f);
}

} // namespace
