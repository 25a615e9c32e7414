// The five heads-up gauges: what each shows of the player, how it opens, and the sounds and time-outs of
// the battery gauge and the money counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game2/system/main/GameSystem.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/hud/BatteryGauge.h"
#include "game2/ui/hud/BikeDisplay.h"
#include "game2/ui/hud/LifeGauge.h"
#include "game2/ui/hud/MoneyCounter.h"
#include "game2/ui/hud/TensionMeter.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeHudPlayer.h"
#include "support/ravav/ScopedScreenMode.h"

namespace {

// Drives each gauge tick by tick against fakes and checks its fields, the recorded sprites and the
// sound calls. Inputs reach the gauges through shared state: the fake player, the pause and
// tutorial flags and the game language. A typical test sets the textures, opens the gauge, steps
// it past its opening, changes the player and steps again. Draw records accumulate, so they are
// cleared before a Draw that is to be inspected. The tension meter and the bike display also take
// an offset from the money counter, handed over by an explicit call each tick.
class HudGauges : public testing::Test {
protected:
    HudGauges()
    {
        BuildSinTable();
        // One frame per update, so the step counts in the tests are ticks.
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1;
        SetGameSoundSlots(&sounds);
        for (int i = 0; i < 12; ++i) {
            // Sizes differ per texture, so coordinates computed from the wrong one do not match;
            // texture 1, for example, is 33 wide.
            store[i].width = 32 + i;
            store[i].height = 16 + i;
            textures[i] = &store[i];
        }
    }
    // The flags and the language are globals that tests write, so they are put back for the next
    // test.
    ~HudGauges() override
    {
        SetGameSoundSlots(nullptr);
        HudFlags::pauseMenuOpen = 0;
        TutorialWindowFlags::windowExists = 0;
        GameSystem.gameLanguage = 0;
    }
    static void Step(UiWidget& widget, int n)
    {
        for (int i = 0; i < n; ++i)
            widget.Update();
    }
    // Matches the whole call text over everything logged since the fixture was built, so expected
    // counts include plays from earlier steps of the same test.
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : sounds.calls)
            n += c == call ? 1 : 0;
        return n;
    }

    ScopedScreenMode screen;
    FakeGameDraw2D draw;
    FakeGameSoundSlots sounds;
    FakeHudPlayer player;
    GameTexture store[12];
    GameTexture* textures[12];
};

TEST_F(HudGauges, LifeFillsTheHeartsCellsFromItsBottomRowsWithOneCellForAnyLife)
{
    // The count is the life's share of 34 cells, rounded down: 99.9 of 100 gives 33.97, so 33. A
    // tiny positive life would round to 0 but still gets one cell, life above the maximum stops at
    // 34, and a maximum of 0 gives a full heart.
    const struct {
        float life, maximum;
        int32_t cells;
    } cases[] = {{0.001f, 100, 1}, {0, 100, 0}, {-5, 100, 0}, {100, 100, 34}, {50, 100, 17},
                 {99.9f, 100, 33}, {150, 100, 34}, {10, 0, 34}};
    for (const auto& c : cases)
        EXPECT_EQ(LifeGauge::FilledCells(c.life, c.maximum), c.cells) << c.life << "/" << c.maximum;

    LifeGauge gauge;
    gauge.SetTextures(textures);
    gauge.Open();
    player.life = 30; // 10 cells
    Step(gauge, 30);
    draw.ClearRecords();
    gauge.Draw();
    ASSERT_EQ(draw.batches.size(), 2u);
    EXPECT_EQ(draw.batches[0].texture, textures[3]) << "the empty cells first";
    // 34 cells in all, so 10 full ones leave 24 empty.
    EXPECT_EQ(draw.batches[0].count, 24);
    EXPECT_EQ(draw.batches[1].texture, textures[2]);
    EXPECT_EQ(draw.batches[1].count, 10);
    // The full cells are the heart's lowest: their top edge lies below every empty cell's.
    float lowestEmpty = 0;
    // Sprite 0 comes before the cells, 1 to 24 are the empty ones and 25 to 34 the full ones.
    // Screen y grows downward, so the largest y0 is the lowest cell.
    for (int i = 0; i < 24; ++i)
        lowestEmpty = std::max(lowestEmpty, draw.sprites[1 + i].y0);
    for (int i = 0; i < 10; ++i)
        EXPECT_GE(draw.sprites[25 + i].y0, lowestEmpty);
    EXPECT_EQ(draw.sprites[0].colour, 0xFFFFFFB2u) << "shown: drawn at 178";
}

TEST_F(HudGauges, LifeGaugeOpensFromTheLeftFadingToHalfThenBeatsTwicePer81Ticks)
{
    LifeGauge gauge;
    gauge.Open();
    Step(gauge, 1);
    EXPECT_FLOAT_EQ(gauge.slide, -80);
    EXPECT_FLOAT_EQ(gauge.alpha, 1);
    // The slide and the fade end together on tick 19; tick 20 switches to shown and puts alpha
    // back to 1.
    Step(gauge, 18);
    EXPECT_FLOAT_EQ(gauge.slide, 0);
    EXPECT_FLOAT_EQ(gauge.alpha, 0.5f);
    Step(gauge, 1);
    EXPECT_EQ(gauge.phase.state, UiWidget::kShown);
    EXPECT_FLOAT_EQ(gauge.alpha, 1);

    int beats = 0;
    uint8_t before = gauge.beat;
    for (int i = 0; i < 81; ++i) {
        Step(gauge, 1);
        // Counts only the change from zero to nonzero, so a beat that lasts several ticks counts
        // once and one already running at the start is not counted.
        beats += gauge.beat != 0 && before == 0 ? 1 : 0;
        before = gauge.beat;
    }
    EXPECT_EQ(beats, 2);
}

TEST_F(HudGauges, BatteryShowsItsLevelAndAFullBatteryReadsLevel3WhileCharging)
{
    BatteryGauge gauge;
    gauge.SetTextures(textures);
    EXPECT_FLOAT_EQ(gauge.cells[0].scaleX, 3);
    EXPECT_FLOAT_EQ(gauge.cells[BatteryGauge::kFillCell].scaleX, 1);
    gauge.Open();
    // The level is the ratio in whole quarters: 249 of 1000 is still 0 and 500 is 2. Charging
    // holds a full battery at 0.99, which reads as level 3, and 1200 is cut to a ratio of 1.
    const struct {
        int32_t battery;
        bool charging;
        int32_t level;
        float ratio;
    } cases[] = {{1000, false, 4, 1}, {1000, true, 3, 0.99f}, {500, true, 2, 0.5f}, {249, false, 0, 0.249f},
                 {1200, false, 4, 1}};
    for (const auto& c : cases) {
        player.battery = c.battery;
        player.inChargeMotion = c.charging;
        Step(gauge, 1);
        EXPECT_EQ(gauge.level, c.level) << c.battery << (c.charging ? " charging" : "");
        EXPECT_FLOAT_EQ(gauge.ratio, c.ratio) << c.battery;
    }
    // The fill bar's width and right texture edge follow the ratio.
    player.battery = 500;
    player.inChargeMotion = false;
    Step(gauge, 1);
    draw.ClearRecords();
    gauge.Draw();
    ASSERT_EQ(draw.sprites.size(), 3u);
    // The bar's full right edge is 33/40 of the texture, so half a charge ends at 0.4125.
    EXPECT_FLOAT_EQ(draw.sprites[2].s1, 0.5f * 33 / 40);
}

TEST_F(HudGauges, TheWarningLoopStartsOnlyWhileTheBatteryIsEmptyAndNothingHoldsIt)
{
    BatteryGauge gauge;
    gauge.SetTextures(textures);
    gauge.Open();
    player.battery = 10;
    // The fader falls from 1 to 0 over 13 ticks, toggling the warning flag on; the loop starts on the next
    // fall.
    Step(gauge, 40);
    EXPECT_EQ(Count("prepare 423 category 2"), 1);
    for (const auto& [handle, slot] : sounds.slots)
        if (slot.sound == 423) {
            EXPECT_TRUE(slot.started) << "prepared, then started";
            EXPECT_EQ(slot.outputLine, 1);
        }
    // A charge of 10 in 1000 is a ratio of 0.01: (1 - 0.05) * 200 = 190, which leaves a grey of
    // 65.
    EXPECT_EQ(gauge.warningGrey, 255 - int32_t((1 - 0.01f * 5) * 200));
    Step(gauge, 60);
    EXPECT_EQ(Count("prepare 423 category 2"), 1) << "not while it plays";

    for (auto& [handle, slot] : sounds.slots)
        if (slot.sound == 423) {
            // With the old loop ended, the tutorial window is all that holds back a new one in the
            // next 60 ticks. Breaking out avoids walking on through a map that EndSound may have
            // changed.
            sounds.EndSound(handle);
            break;
        }
    TutorialWindowFlags::windowExists = 1;
    Step(gauge, 60);
    EXPECT_EQ(Count("prepare 423 category 2"), 1) << "a tutorial window holds it";
    TutorialWindowFlags::windowExists = 0;
    // The window is gone by now, so the level alone, 2 at this charge, keeps the loop from
    // starting.
    player.battery = 500;
    Step(gauge, 60);
    EXPECT_EQ(Count("prepare 423 category 2"), 1) << "only at level 0";
    EXPECT_EQ(gauge.warningGrey, 255);
    EXPECT_FLOAT_EQ(gauge.fader, 1);
}

TEST_F(HudGauges, ChargingRaisesTheLoopsPitchWithEachInputAndEndsFullWithItsSound)
{
    BatteryGauge gauge;
    gauge.SetTextures(textures);
    gauge.Open();
    Step(gauge, 21);
    ASSERT_TRUE(gauge.IsShown());
    player.battery = 500;
    player.inChargeMotion = true;
    Step(gauge, 2);
    EXPECT_EQ(Count("play 853 category 0"), 1);
    // The base pitch grows with the square of the ratio: 0.5 * 0.5 * 32 + 1 = 9.
    EXPECT_FLOAT_EQ(gauge.chargePitch, 0.5f * 0.5f * 32 + 1);
    player.chargeInputs = {3, 6, 1};
    Step(gauge, 4);
    // The inputs 3, 6 and 1 add up to 10, each worth 0.25, which raises the pitch from 9 to 11.5.
    EXPECT_FLOAT_EQ(gauge.chargePitch, 9 + 0.25f * 10);
    // Checked first because the map's [] would insert an empty slot for an unknown handle.
    ASSERT_TRUE(sounds.slots.count(gauge.chargeSound));
    EXPECT_FLOAT_EQ(sounds.slots[gauge.chargeSound].pitch, 11.5f) << "sent to the loop";

    // Charged full, out of the charge motion: the loop stops and the end sound plays once.
    player.battery = 1000;
    player.inChargeMotion = false;
    Step(gauge, 3);
    EXPECT_EQ(Count("play 426 category 0"), 1);
    EXPECT_EQ(gauge.charge.state, 0);

    // Not full: the loop only stops.
    player.battery = 600;
    player.inChargeMotion = true;
    Step(gauge, 3);
    player.inChargeMotion = false;
    Step(gauge, 3);
    EXPECT_EQ(Count("play 853 category 0"), 2);
    EXPECT_EQ(Count("play 426 category 0"), 1);

    // Nothing starts while the pause menu is open.
    HudFlags::pauseMenuOpen = 1;
    player.inChargeMotion = true;
    Step(gauge, 3);
    EXPECT_EQ(Count("play 853 category 0"), 2);
}

TEST_F(HudGauges, MoneyCountsTowardThePlayersMoneyAndClosesSixtyTicksAfterArriving)
{
    MoneyCounter counter;
    counter.SetTextures(textures);
    player.money = 100;
    // Taken before opening, so the counter starts level with the player and has no gap to count.
    counter.HoldPlayerMoney();
    EXPECT_FLOAT_EQ(counter.value, 100) << "closed: it holds the player's money";
    counter.Open();
    Step(counter, 20);
    ASSERT_EQ(counter.phase.state, UiWidget::kShown);
    EXPECT_EQ(counter.direction, MoneyCounter::kSteady);

    player.money = 260;
    Step(counter, 1);
    // The gap is 260 - 100 = 160, and a sixteenth of it is 10.
    EXPECT_FLOAT_EQ(counter.value, 110) << "a sixteenth of the gap";
    EXPECT_EQ(counter.direction, MoneyCounter::kRising);
    EXPECT_EQ(Count("play 420 category 0"), 1);
    int ticks = 1;
    // The limit of 500 ends the loop if the counter never arrives, so the test fails instead of
    // hanging.
    while (counter.direction != MoneyCounter::kArrived && ticks < 500) {
        Step(counter, 1);
        ++ticks;
    }
    EXPECT_FLOAT_EQ(counter.value, 260) << "never past the target";
    EXPECT_EQ(Count("play 420 category 0"), 1) << "one loop";
    EXPECT_EQ(Count("play 421 category 0"), 1);
    Step(counter, 1);
    EXPECT_EQ(counter.phase.state, UiWidget::kShownTimeout);
    // The time-out state lasts through these 60 ticks; the next one closes the counter.
    Step(counter, 60);
    EXPECT_EQ(counter.phase.state, UiWidget::kShownTimeout);
    Step(counter, 1);
    EXPECT_EQ(counter.phase.state, UiWidget::kClosing) << "60 ticks after arriving";

    // The last steps are half a unit.
    MoneyCounter small;
    player.money = 1;
    small.HoldPlayerMoney();
    small.Open();
    Step(small, 20);
    player.money = 3;
    Step(small, 1);
    // A sixteenth of the gap of 2 would be 0.125, so the smallest step of 0.5 applies: 1 becomes
    // 1.5.
    EXPECT_FLOAT_EQ(small.value, 1.5f);
}

TEST_F(HudGauges, MoneyThatNeverArrivesTimesOutAfter600TicksUnlessThePauseMenuIsOpen)
{
    for (const bool paused : {false, true}) {
        MoneyCounter counter;
        player.money = 5;
        // The value already equals the money, so the counter never goes through an arrival and
        // only the long time-out can close it.
        counter.HoldPlayerMoney();
        counter.Open();
        Step(counter, 20); // the first shown tick
        ASSERT_EQ(counter.phase.state, UiWidget::kShown);
        HudFlags::pauseMenuOpen = paused ? 1 : 0;
        Step(counter, 600);
        EXPECT_EQ(counter.phase.state, UiWidget::kShown) << paused;
        Step(counter, 1);
        EXPECT_EQ(counter.phase.state, paused ? UiWidget::kShown : UiWidget::kClosing) << paused;
        HudFlags::pauseMenuOpen = 0;
        // The 600 ticks have already run out in the paused case, so closing follows as soon as the
        // flag is cleared.
        Step(counter, 2);
        EXPECT_EQ(counter.phase.state, UiWidget::kClosing) << "once the menu closes";
    }
}

TEST_F(HudGauges, MoneyDrawsSevenDigitsWithLeadingZeros)
{
    for (const int32_t language : {1, 5}) {
        GameSystem.gameLanguage = language;
        MoneyCounter counter;
        counter.SetTextures(textures);
        // 11234567 loses its leading digit and shows as 1234567, so the digit at position n is n +
        // 1.
        player.money = 1234567 + 10000000; // only the last seven digits show
        counter.HoldPlayerMoney();
        counter.Open();
        Step(counter, 20);
        draw.ClearRecords();
        counter.Draw();
        // The frame sprites come before the digits and their number depends on the language, so
        // digits are indexed from here.
        const size_t frames = language == 5 ? 2 : 4;
        ASSERT_EQ(draw.sprites.size(), frames + 7) << language;
        for (int n = 0; n < 7; ++n) {
            const auto& digit = draw.sprites[frames + size_t(n)];
            const int32_t value = n + 1;
            // Digits stand 14 apart: the first starts at 512, the last at 596.
            EXPECT_FLOAT_EQ(digit.x0, 465 + 14.0f * float(n) + 47) << n;
            // Each glyph is 14 texels wide and starts at 14 times its value. The fake texture is
            // only 33 wide, so later digits give coordinates above 1.
            EXPECT_FLOAT_EQ(digit.s0, 14.0f * float(value) / float(textures[1]->width)) << n;
            EXPECT_FLOAT_EQ(digit.y0, 411 + 4);
        }
        if (language == 5) {
            EXPECT_FLOAT_EQ(draw.sprites[0].x0, 489);
            EXPECT_NEAR(draw.sprites[0].x1 - draw.sprites[0].x0, 156 * 1.07f, 1e-3) << "30 texels narrower";
        }
    }
}

TEST_F(HudGauges, TheBikesRedZoneLightsWhileBoostingNearTopSpeed)
{
    BikeDisplay display;
    display.SetTextures(textures);
    display.Open();
    Step(display, 20);
    // Both conditions are needed: boosting, and a factor of at least 0.88, with 0.88 itself
    // included.
    const struct {
        bool boost;
        float d;
        uint8_t redZone;
    } cases[] = {{true, 0.88f, 1}, {true, 0.95f, 1}, {true, 0.87f, 0}, {false, 0.99f, 0}, {true, 1.0f, 1}};
    for (const auto& c : cases) {
        player.bikeBoost = c.boost;
        player.bikeSpeedFactor = c.d;
        Step(display, 1);
        EXPECT_EQ(display.redZone, c.redZone) << c.boost << " " << c.d;
    }
    // Lit: the light is drawn at (764, y0 + 7); the bar shows d of its texture.
    Step(display, 1);
    player.bikeFillRatio = 0.5f;
    draw.ClearRecords();
    display.Draw();
    ASSERT_FALSE(draw.sprites.empty());
    const auto& light = draw.sprites.back();
    EXPECT_EQ(light.texture, textures[5]);
    EXPECT_FLOAT_EQ(light.x0, 764);
    // The last case left the factor at 1.0, so the bar reaches its full texture width.
    EXPECT_FLOAT_EQ(draw.sprites[1].s1, 1.0f);
    int red = 0;
    for (const auto& sprite : draw.sprites)
        red += sprite.texture == textures[3] && sprite.colour == 0xC4121EB2u ? 1 : 0;
    EXPECT_EQ(red, 24) << "tick 0 and ticks 25..47 at half fill";

    // The player still boosts at full factor here, so it is the closing that puts the light out.
    display.Close();
    Step(display, 1);
    EXPECT_EQ(display.redZone, 0);
}

TEST_F(HudGauges, TheTensionLevelFollowsThePlayerAndStaysBelow347WhileTheMoneyCounterOpens)
{
    TensionMeter meter;
    meter.SetTextures(textures);
    BikeDisplay bike;
    MoneyCounter money;
    meter.Open();
    // Values outside 0 to 1 take the nearest end, and NaN counts as 0.
    const struct {
        float tension;
        int32_t start;
    } cases[] = {{0, 0}, {0.3f, 7}, {0.5f, 12}, {0.99f, 17}, {1, 22}, {1.0e20f, 22}, {NAN, 0}, {-1.0e20f, 0}};
    for (const auto& c : cases) {
        player.tension = c.tension;
        // The meter's own Step, called without Update; the fixture's Step(widget, n) goes through
        // Update instead.
        meter.Step();
        EXPECT_EQ(meter.levelSequence, c.start) << c.tension;
    }
    // A bonus mode starting plays the top step once.
    player.tension = 0;
    meter.Step();
    player.specialModeTimer = 120000;
    // The step before saw a timer of 0, so this one sees the mode begin. Tension is 0, so frame 22
    // comes from the mode and not from the level.
    meter.Step();
    EXPECT_EQ(meter.sequences[0].sequenceStart, &TensionMeter::kFramesA[22]);

    money.Open();
    // Starts above any y the meter reaches, so the first tick replaces it; the smallest y is the
    // highest place on screen.
    float highest = 1000, bikeOffset = 0;
    for (int i = 0; i < 40; ++i) {
        money.Update();
        // Follows after the counter's update and before the meter's step, so the meter is placed
        // with this tick's offset.
        meter.FollowMoneyCounter(money, bike);
        meter.Step();
        highest = std::min(highest, meter.sequences[0].y);
        bikeOffset = bike.offsetY;
    }
    EXPECT_LT(meter.offsetY, -20) << "the meter moved up";
    EXPECT_FLOAT_EQ(bikeOffset, meter.offsetY) << "the bike display moved with it";
    EXPECT_FLOAT_EQ(highest, 347);

    // Closing brings both back down to rest at 0.
    money.Close();
    // No meter step is needed here: FollowMoneyCounter itself writes both offsets.
    for (int i = 0; i < 40; ++i) {
        money.Update();
        meter.FollowMoneyCounter(money, bike);
    }
    EXPECT_FLOAT_EQ(meter.offsetY, 0);
    EXPECT_FLOAT_EQ(bike.offsetY, 0);
}

TEST_F(HudGauges, TheBonusIconShrinksInStepsAsTheModeRunsOut)
{
    TensionMeter meter;
    meter.SetTextures(textures);
    meter.Open();
    // The start drops by 4 as the timer falls, and the cases fit bands of 24000: 96000 still gives
    // 42, 95999 gives 38, and 30000, two bands further down, gives 30.
    const struct {
        int32_t timer;
        int32_t start;
    } cases[] = {{120000, 42}, {96000, 42}, {95999, 38}, {30000, 30}, {1, 26}};
    Step(meter, 20);
    for (const auto& c : cases) {
        player.specialModeTimer = c.timer;
        meter.Step();
        EXPECT_EQ(meter.timerSequence, c.start) << c.timer;
    }
    meter.Step();
    draw.ClearRecords();
    meter.Draw();
    // The last case left the timer at 1, so the icon still shows on the final tick of the mode and
    // is gone at 0.
    EXPECT_EQ(draw.sprites.size(), 1u) << "the icon while the mode runs";
    player.specialModeTimer = 0;
    meter.Step();
    draw.ClearRecords();
    meter.Draw();
    EXPECT_TRUE(draw.sprites.empty());
}

} // namespace
