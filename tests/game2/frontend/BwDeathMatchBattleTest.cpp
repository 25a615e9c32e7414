// The boss-rematch fight: the time format, the countdown and the clock that runs only in the fight and
// outside the in-game menu, up to its cap; the won fight's result, where only a faster time is a record;
// the save of a record with the store's count of beaten bosses, and a failed save that keeps header and
// file alike; the flower-field clearing that only the eleventh boss's fight does.
#include <cstring>
#include <string>
#include <vector>

#include "RematchFixture.h"

namespace rematch_battle_test {

using RematchFight = RematchFixture;

TEST_F(RematchFight, FormatsFrameCountsAsMinutesSecondsAndHundredths)
{
    // Sixty frames make a second: 5405 is 90 seconds and 5 frames, and 5 frames show as 08. The
    // last frame of a second shows as 99, where 59 x 100 / 60 would give 98. From 360000, a
    // hundred minutes, the text stays at its highest value, even for counts wider than 32 bits.
    const struct {
        uint64_t frames;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},        {5405, "01:30:08"},          {59, "00:00:99"},       {108000, "30:00:00"},
        {179999, "49:59:99"},   {216000, "60:00:00"},        {359999, "99:59:99"},   {360000, "99:59:99"},
        {0xFFFFFFFFFFull, "99:59:99"},
    };
    for (const auto& c : cases) {
        // The spare bytes are filled with x, so a write past the terminator shows.
        char text[BwDeathMatch::kTimeChars + 4];
        std::memset(text, 'x', sizeof text);
        BwDeathMatch::FormatTime(text, c.frames);
        EXPECT_STREQ(text, c.text) << c.frames;
        EXPECT_EQ(text[BwDeathMatch::kTimeChars], 'x') << "nine bytes at most";
    }
}

TEST_F(RematchFight, TheCountdownImageIsCentredOnItsPointInWholeUnits)
{
    BwDeathMatch& screen = ToMenu();
    ToBattle(2);
    for (int32_t n = 0; n < 5; ++n)
        Frame(screen);
    // Each case puts in a texture that lives for one round of the loop. The real one goes back
    // afterwards, or the screen would be left pointing at a dead object.
    GameTexture* const kept = screen.images[BwDeathMatch::kImageCountdown];
    struct Case {
        int32_t width, height;
        float x, y;
    };
    // Odd sizes lose their half unit; an image of no size sits on the point itself.
    for (const Case& c : {Case{100, 40, 377.0f, 220.0f}, Case{101, 41, 377.0f, 220.0f}, Case{0, 0, 427.0f, 240.0f}}) {
        GameTexture sized;
        sized.width = c.width;
        sized.height = c.height;
        screen.images[BwDeathMatch::kImageCountdown] = &sized;
        screen.StartBattleIntro();
        // The sprite is placed by its corner around 427, 240. Half of 100 x 40 gives 377 and 220,
        // and 101 x 41 gives the same because the halves are cut to whole units.
        const ScreenSprite& countdown = screen.slots[BwDeathMatch::kSlotCountdown];
        EXPECT_EQ(countdown.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(countdown.y, c.y) << c.width << "x" << c.height;
        screen.images[BwDeathMatch::kImageCountdown] = kept;
    }
}

TEST_F(RematchFight, TheCountdownStartsTheClockWhichRunsOnlyWithTheDisplayAndNoMenuUpToItsCap)
{
    BwDeathMatch& screen = ToMenu();
    ToBattle(2);
    for (int32_t n = 0; n < 5; ++n)
        Frame(screen);
    EXPECT_EQ(screen.state, BwDeathMatch::kWait) << "waits for the script";
    // Taking the records empties them, so the lists checked below start with the countdown.
    rematch.TakeSounds();
    rematch.TakeCalls();
    screen.StartBattleIntro();
    EXPECT_EQ(screen.GetFlowState(), BwDeathMatch::kFlowIntro);
    EXPECT_TRUE(rematch.Called("scene 1"));
    // 21 frames of fade from black, then 241 of countdown.
    int32_t frames = 0;
    // The limit ends the loop if the countdown does not.
    while (screen.state == BwDeathMatch::kCountdown && frames < 400) {
        Frame(screen);
        ++frames;
        // Frame 30 lies past the 21 frames of fade, so the time is already on screen.
        if (frames == 30) {
            EXPECT_TRUE(ShowsText("~406"));
            const GSysMes::Item* label = TextItem("~406");
            ASSERT_NE(label, nullptr);
            EXPECT_FLOAT_EQ(label->y, 80.0f) << "boss 2's time sits lower";
            EXPECT_FLOAT_EQ(label->x, 367.0f);
        }
    }
    EXPECT_EQ(frames, 21 + 241);
    EXPECT_EQ(rematch.TakeSounds(), (std::vector<int32_t>{519, 520, 521, 482}));
    EXPECT_EQ(screen.clock, 0u) << "no time before the countdown has ended";
    EXPECT_EQ(screen.GetFlowState(), BwDeathMatch::kFlowFight);

    // One frame in the fight adds one to the clock.
    Frame(screen);
    EXPECT_EQ(screen.clock, 1u);
    rematch.hudRuns = false;
    Frame(screen);
    EXPECT_EQ(screen.clock, 1u) << "held while the in-game menu is open";
    rematch.hudRuns = true;
    screen.SetClockRunning(false);
    Frame(screen);
    EXPECT_EQ(screen.clock, 1u) << "stopped by the script";
    screen.SetClockRunning(true);
    // The first frame reaches the cap and the second must leave the clock there.
    screen.clock = BwDeathMatch::kClockCap - 1;
    Frame(screen);
    Frame(screen);
    EXPECT_EQ(screen.clock, BwDeathMatch::kClockCap);
    EXPECT_TRUE(ShowsText("49:59:99"));
}

class RematchWin : public RematchFixture {
protected:
    // A won fight against boss with the clock at time; true once the result has ended.
    bool Win(int32_t boss, uint64_t time)
    {
        ToMenu();
        ToBattle(boss);
        ToFight();
        // Set after the fight has begun, since its frames run the clock too.
        task->clock = time;
        rematch.TakeCalls();
        task->StartGameOver(false);
        if (!RunWhile(BwDeathMatch::kResultIntro, 600))
            return false;
        // Decide once the prompt icon shows.
        for (int32_t n = 0; n < 400 && task->texts[BwDeathMatch::kTextPrompt].visible == 0; ++n)
            Frame(*task);
        // An earlier press would be spent on cutting the wait short, so this one comes after the
        // prompt shows and ends the result.
        Frame(*task, {kGcPadA});
        return RunWhile(BwDeathMatch::kResult);
    }
};

TEST_F(RematchWin, AnEqualTimeIsNoRecordAndIsNotSaved)
{
    SetBest(6, 5000);
    ASSERT_TRUE(Win(6, 5000));
    EXPECT_EQ(task->state, BwDeathMatch::kPrepareNext);
    // The result goes straight on to the next round without opening a save.
    EXPECT_FALSE(rematch.Called("save-open table"));
    EXPECT_EQ(HeaderBest(6), 5000u);
    EXPECT_EQ(task->bestTimes[6], 5000u);
}

TEST_F(RematchWin, TheWonFightShowsItsResultAndItsRecordBeforeThePrompt)
{
    SetBest(6, 5000);
    BwDeathMatch& screen = ToMenu();
    ToBattle(6);
    ToFight();
    // One frame faster than the best time is enough for a record.
    screen.clock = 4999;
    rematch.TakeSounds();
    rematch.TakeCalls();
    screen.StartGameOver(false);
    EXPECT_EQ(screen.GetFlowState(), BwDeathMatch::kFlowEnded);
    EXPECT_EQ(screen.choice, BwDeathMatch::kChoiceWon);
    EXPECT_EQ(rematch.TakeCalls(), (std::vector<std::string>{"freeze", "stop-all"}));
    EXPECT_EQ(rematch.TakeSounds(), std::vector<int32_t>{486});
    // Read before the intro runs; the banner has to end at this full width.
    const int32_t fullWidth = draw.atlasWidth;
    ASSERT_TRUE(RunWhile(BwDeathMatch::kResultIntro, 600));
    EXPECT_FLOAT_EQ(screen.slots[BwDeathMatch::kSlotBanner].width, float(fullWidth));
    EXPECT_FLOAT_EQ(screen.slots[BwDeathMatch::kSlotStamp].scale, 1.0f);
    EXPECT_FLOAT_EQ(screen.texts[BwDeathMatch::kTextTime].y, 330.0f);

    // A decide before the prompt only cuts the wait: the record shows on the next frame.
    Frame(screen, {kGcPadA});
    EXPECT_EQ(screen.texts[BwDeathMatch::kTextNewRecord].visible, 0);
    Frame(screen);
    EXPECT_EQ(screen.texts[BwDeathMatch::kTextNewRecord].visible, 1);
    EXPECT_EQ(screen.texts[BwDeathMatch::kTextPrompt].visible, 0);
    EXPECT_FALSE(screen.screenFadeActive);
    // The second press cuts the wait for the prompt in the same way, and the prompt also shows one
    // frame later.
    Frame(screen, {kGcPadA});
    Frame(screen);
    EXPECT_EQ(screen.texts[BwDeathMatch::kTextPrompt].visible, 1);
    // 4999 frames are 83 seconds and 19 frames, and 19 frames show as 31.
    EXPECT_TRUE(ShowsText("01:23:31"));
    // With the prompt on screen the press now starts the fade that leaves the result.
    Frame(screen, {kGcPadA});
    EXPECT_TRUE(screen.screenFadeActive);
    ASSERT_TRUE(RunWhile(BwDeathMatch::kResult));
    EXPECT_EQ(screen.state, BwDeathMatch::kSave);
    EXPECT_EQ(screen.bestTimes[6], 4999u);
}

TEST_F(RematchWin, ASavedRecordReachesTheHeaderAndTheStoreCountsTheBeatenBosses)
{
    // Six beaten already: the seventh crosses the second step of four.
    for (int32_t boss = 0; boss < 6; ++boss)
        SetBest(boss, 7000);
    // The store knows of the six, so a report is due when the seventh is saved.
    rematch.stat = 6;
    ASSERT_TRUE(Win(9, 6000));
    EXPECT_EQ(task->state, BwDeathMatch::kSave);
    rematch.TakeCalls();
    // The save stays under way during these frames: the header already has the new time, but
    // nothing is reported yet.
    for (int32_t n = 0; n < 10; ++n)
        Frame(*task);
    EXPECT_EQ(HeaderBest(9), 6000u);
    EXPECT_EQ(HeaderBest(0), 7000u);
    EXPECT_EQ(HeaderBest(10), BwDeathMatch::kNotBeaten);
    EXPECT_EQ(rematch.savedHeaderGiven, rematch.header.data());
    EXPECT_TRUE(ShowsText("SAVING"));
    const std::vector<std::string> calls = rematch.TakeCalls();
    // Checked first, because the next line takes five entries by iterator.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5),
              (std::vector<std::string>{"saving 1", "save-open table", "save-header", "save-update", "save-draw"}));
    // Status 2 ends the save well. The count is reported in that frame, and the save is closed in
    // the next.
    rematch.saveStatus = 2;
    Frame(*task);
    // Going from 6 to 7 passes no multiple of four, so the count goes out without a progress call.
    EXPECT_EQ(rematch.TakeCalls(), (std::vector<std::string>{"save-update", "save-draw", "stat 7"}));
    Frame(*task);
    EXPECT_EQ(rematch.TakeCalls(), (std::vector<std::string>{"save-close", "saving 0"}));
    EXPECT_EQ(task->state, BwDeathMatch::kPrepareNext);
    EXPECT_TRUE(task->screenFadeActive);
    EXPECT_EQ(task->saveFailed, 0);
}

TEST_F(RematchWin, AFailedSavePutsTheOldTimesBackAndReportsNothing)
{
    SetBest(3, 9000);
    ASSERT_TRUE(Win(3, 8000));
    for (int32_t n = 0; n < 10; ++n)
        Frame(*task);
    EXPECT_EQ(HeaderBest(3), 8000u) << "the header goes to the save with the new time";
    // Status 4 is the failed end. Header and screen both return to 9000, so the two agree with
    // each other again.
    rematch.saveStatus = 4;
    Frame(*task);
    EXPECT_EQ(HeaderBest(3), 9000u);
    EXPECT_EQ(task->bestTimes[3], 9000u);
    EXPECT_EQ(task->saveFailed, 1);
    Frame(*task);
    EXPECT_EQ(task->state, BwDeathMatch::kPrepareNext);
    // Boss 3 is the one beaten boss here, so a report would have read stat 1.
    EXPECT_FALSE(rematch.Called("stat 1"));
    EXPECT_TRUE(rematch.Called("save-close"));
}

TEST_F(RematchFight, TheStoreCountsBeatenBossesInStepsOfFourAndUnlocksAtFifteen)
{
    // Nothing is sent unless the count is above the stored one, so 9 stays when 3 are beaten.
    // Progress goes along when a multiple of four is reached, as from 3 to 4 or from 7 to 12, but
    // not from 4 to 5. Fifteen sends the unlock in place of progress.
    const struct {
        int32_t stored;
        int32_t beaten;
        std::vector<std::string> calls;
    } cases[] = {
        {0, 1, {"stat 1"}},
        {3, 4, {"stat 4", "progress ACH_DEATHMATCH_DEFEATS 4 15"}},
        {4, 5, {"stat 5"}},
        {7, 12, {"stat 12", "progress ACH_DEATHMATCH_DEFEATS 12 15"}},
        {14, 15, {"stat 15", "unlock ACH_DEATHMATCH_DEFEATS"}},
        {5, 5, {}},
        {9, 3, {}},
        {15, 15, {}},
    };
    BwDeathMatch& screen = Make();
    for (const auto& c : cases) {
        // All bosses are written each time, so no time from the case before remains.
        for (int32_t boss = 0; boss < BwDeathMatch::kBosses; ++boss)
            SetBest(boss, boss < c.beaten ? 1234 : BwDeathMatch::kNotBeaten);
        EXPECT_EQ(screen.CountBeatenBosses(), c.beaten);
        rematch.stat = c.stored;
        rematch.TakeCalls();
        screen.ReportBeatenBosses();
        EXPECT_EQ(rematch.TakeCalls(), c.calls) << c.stored << " " << c.beaten;
    }
    rematch.hasStore = false;
    screen.ReportBeatenBosses();
    EXPECT_TRUE(rematch.TakeCalls().empty()) << "nothing without a store";
}

TEST_F(RematchFight, OnlyTheEleventhBossClearsTheFlowerFieldAtTheEnd)
{
    BwDeathMatch& screen = Make();
    // Bosses count from 0, so 10 is the eleventh; 9 and 11 check its neighbours.
    for (const int32_t boss : {0, 9, 10, 11, 14}) {
        screen.selectedBoss = boss;
        rematch.TakeCalls();
        screen.StartGameOver(false);
        EXPECT_EQ(rematch.Called("field"), boss == 10) << boss;
    }
    rematch.TakeCalls();
    screen.StartGameOver(true);
    EXPECT_EQ(screen.state, BwDeathMatch::kEndFade);
    EXPECT_TRUE(rematch.TakeCalls().empty()) << "the fade alone touches nothing";
}

} // namespace rematch_battle_test
