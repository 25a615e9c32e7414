// The heads-up display task: which elements read as shown, their show and hiding counts, the automatic
// close, the checkpoint caption's timing and place, value rolls, notices and the per-tick display-off.
#include <gtest/gtest.h>

#include <cstring>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/util/GameRandom.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeHudNeighbours.h"
#include "support/game2/FakeHudWorld.h"
#include "support/game2/RecordingTask.h"
#include "support/game2/ScopedGameLanguage.h"

namespace {

// The fakes and the elements are members, so they exist before the constructor body creates the
// display and outlast the destructor body that kills it.
class HeadsUpDisplay : public testing::Test {
protected:
    HeadsUpDisplay()
    {
        TaskManager::Init();
        SetGameSoundSlots(&sounds);
        // One tick per Update: the counts the tests expect, such as 10 ticks for a show, hold only
        // at this step.
        GameFrameStep = 1;
        hud = ScreenStatus::Create(&elements);
    }
    ~HeadsUpDisplay() override
    {
        // Kill and Flush both run while the elements and the world are still alive, and before the
        // sound slots are cleared.
        TaskHandle(hud).Kill();
        TaskManager::Flush();
        SetGameSoundSlots(nullptr);
    }

    // Calls Update directly rather than through the task manager, so other tasks stand still and
    // nothing is drawn.
    void Ticks(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            hud->Update();
    }

    FakeHudWorld world;
    FakeGameSoundSlots sounds;
    HudElements elements;
    ScreenStatus* hud = nullptr;
};

TEST_F(HeadsUpDisplay, ElementsReadAsShownByTheirOwnBitOrState)
{
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->status, 3);
    struct Case {
        int32_t element;
        uint16_t bit;
    };
    // Bits do not follow the element numbers: element 1 reads bit 3, element 2 bit 1 and element 4
    // bit 2. Elements 3 and 8 to 11 are left out because no bit shows them.
    const Case cases[] = {{0, 1u << 0}, {1, 1u << 3}, {2, 1u << 1}, {4, 1u << 2},
                          {5, 1u << 4}, {6, 1u << 5}, {7, 1u << 6}};
    for (const Case& c : cases) {
        hud->shownBits = c.bit;
        // Asking for all twelve elements under a single bit also catches a bit that shows a second
        // element by mistake.
        for (int32_t element = 0; element < 12; ++element)
            EXPECT_EQ(hud->IsElementShown(element), element == c.element) << "bit " << c.bit << " element " << element;
    }
    hud->shownBits = 0xFFFF;
    EXPECT_FALSE(hud->IsElementShown(8));
    EXPECT_FALSE(hud->IsElementShown(10));
    EXPECT_FALSE(hud->IsElementShown(3)) << "the mini map answers for itself";

    hud->shownBits = 0;
    EXPECT_FALSE(hud->IsElementShown(9));
    EXPECT_FALSE(hud->IsBusy());
    // Element 9 has no bit: a running value roll is what makes it read as shown.
    ASSERT_TRUE(hud->AddValueRoll(3000, 2));
    EXPECT_TRUE(hud->IsElementShown(9));
    EXPECT_TRUE(hud->IsBusy()) << "a value roll keeps the display busy while no element is shown";
    elements.reel.phase = 3;
    EXPECT_TRUE(hud->IsElementShown(11));
    // The roll and the reel's phase from above are still set, so the false answer shows that
    // neither is counted once a bit is up.
    hud->shownBits = ScreenStatusShownBit(6);
    EXPECT_FALSE(hud->IsBusy()) << "with a bit set only the gauges count";
}

TEST_F(HeadsUpDisplay, ShowsAreRefusedWhileShownButReopenDuringTheHidingCount)
{
    ASSERT_TRUE(hud->ShowElement(0, 0));
    EXPECT_TRUE(hud->IsElementShown(0));
    EXPECT_EQ(hud->counters[0], 10);
    EXPECT_EQ(hud->status, 5);
    EXPECT_FALSE(hud->ShowElement(0, 0)) << "still counting its show";
    // The count runs from 10 to 0, one per tick. At 0 the next show is still refused, now because
    // the element's bit is set.
    Ticks(10);
    EXPECT_EQ(hud->counters[0], 0);
    EXPECT_FALSE(hud->ShowElement(0, 0)) << "shown";

    // The second argument picks the way down: 0 starts the hiding count at -10, 1 removes the
    // element at once, and 2 arms the automatic close.
    hud->SetElementShown(0, 0);
    EXPECT_EQ(hud->counters[0], -10);
    // Of the four ticks the first is spent on the timer, and the other three move the counter from
    // -10 to -7.
    Ticks(4);
    EXPECT_EQ(hud->counters[0], -7) << "the close's timer lapses on the first tick, then the count runs";
    EXPECT_TRUE(hud->IsElementShown(0)) << "drawn while its widget closes";
    EXPECT_TRUE(hud->ShowElement(0, 0)) << "a negative counter counts as not shown";
    EXPECT_EQ(hud->counters[0], 10);
    // Thirty ticks are more than the new show count and the rest of the old hiding count together,
    // so a close that had survived the reopening would have removed the element by now.
    Ticks(30);
    EXPECT_TRUE(hud->IsElementShown(0));

    hud->SetElementShown(0, 1);
    EXPECT_FALSE(hud->IsElementShown(0)) << "removed at once";
    EXPECT_EQ(elements.life.hidden, 1);

    world.fieldPlay = true;
    world.gaugeLocked = true;
    EXPECT_FALSE(hud->ShowElement(0, 1)) << "the gauge lock holds the life gauge down in field play";
    // Element 2 is asked for from here on, since the lock set above already refuses element 0 and
    // would hide the cause. The enable flag is put back before the status is lowered, so each
    // refusal has one reason.
    hud->displayEnabled = 0;
    EXPECT_FALSE(hud->ShowElement(2, 1));
    hud->displayEnabled = 1;
    hud->status = 0;
    EXPECT_FALSE(hud->ShowElement(2, 1)) << "refused below the idle status";
}

TEST_F(HeadsUpDisplay, BatteryGaugeAutoCloseTakesTheLifeGaugeWithIt)
{
    ASSERT_TRUE(hud->ShowElement(0, 0));
    ASSERT_TRUE(hud->ShowElement(2, 0));
    Ticks(11); // the shows' counts, and the timers' idle lapse from 0 to -1
    ASSERT_EQ(hud->autoClose[2], -1);
    // The request only sets the timer to 360. The counter stays at 0 and the element stays fully
    // shown until the timer has run out.
    hud->SetElementShown(2, 2);
    EXPECT_EQ(hud->autoClose[2], 360);
    hud->SetElementShown(2, 2);
    EXPECT_EQ(hud->autoClose[2], 360) << "armed once";

    Ticks(359);
    EXPECT_EQ(hud->counters[2], 0);
    Ticks(1);
    EXPECT_EQ(hud->counters[2], -10) << "the hiding count starts when the timer runs out";
    EXPECT_TRUE(hud->IsElementShown(0));
    // The first of these ten ticks is the timer's, and nine steps take the counter from -10 to -1.
    // The eleventh tick reaches 0 and clears the bits.
    Ticks(10);
    EXPECT_TRUE(hud->IsElementShown(2)) << "the lapsed timer's own tick";
    Ticks(1);
    EXPECT_FALSE(hud->IsElementShown(2));
    EXPECT_FALSE(hud->IsElementShown(0)) << "element 2's closing clears element 0's bit too";
}

TEST_F(HeadsUpDisplay, MoneyCounterHidesOverFortyTicks)
{
    // This counter steps only when the frame counter is a multiple of four. The timer's lapse
    // falls on frame 4, so the ten steps fall on frames 8 to 44, which makes 40 ticks. Starting on
    // another frame would shorten the first wait, for example to 39 ticks in all.
    Ticks(3); // the frame counter at 3: the next multiple of four is the next tick
    ASSERT_TRUE(hud->ShowElement(4, 0));
    hud->SetElementShown(4, 0);
    ASSERT_EQ(hud->counters[4], -10);
    Ticks(1); // timer lapse
    int32_t ticks = 0;
    // The limit of 100 ends the loop if the element never hides, so the test fails instead of
    // hanging.
    while (hud->IsElementShown(4) && ticks < 100) {
        hud->Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 40);
}

TEST_F(HeadsUpDisplay, DisplayOffStateKeepsEveryElementDown)
{
    // It takes both values: further down the flow state stays 6, and phase 13 alone lets the
    // elements stand.
    world.flowState = 6;
    world.gamePhase = 12;
    // The show itself is accepted in this state; the next Update is what takes the element down
    // again.
    ASSERT_TRUE(hud->ShowElement(0, 0));
    ASSERT_TRUE(hud->ShowElement(5, 0));
    hud->Update();
    EXPECT_FALSE(hud->IsElementShown(0));
    EXPECT_FALSE(hud->IsElementShown(5));
    ASSERT_TRUE(hud->ShowElement(2, 0));
    hud->Update();
    EXPECT_FALSE(hud->IsElementShown(2)) << "every tick";

    world.gamePhase = 13;
    ASSERT_TRUE(hud->ShowElement(2, 0));
    hud->Update();
    EXPECT_TRUE(hud->IsElementShown(2));
}

TEST_F(HeadsUpDisplay, NothingUpdatesOutsideARunningStage)
{
    // A show is still accepted and sets its count to 10, but Update then leaves both that count
    // and the frame counter alone.
    world.stageRunning = false;
    ASSERT_TRUE(hud->ShowElement(0, 0));
    Ticks(5);
    EXPECT_EQ(hud->counters[0], 10);
    EXPECT_EQ(hud->frameCounter, 0);
}

TEST_F(HeadsUpDisplay, PlayerStatusShowsTheElementsOfTheHudMode)
{
    hud->SetHudMode(0);
    world.areaKind = 1;
    hud->ShowPlayerStatus();
    EXPECT_TRUE(hud->IsElementShown(0));
    EXPECT_TRUE(hud->IsElementShown(2));
    EXPECT_FALSE(hud->IsElementShown(1)) << "no tension meter in area kinds 1 and 2";
    EXPECT_EQ(hud->counters[3], 10) << "the mini map's count without an animated map";

    // A shown element would refuse a new show, so the first mode's elements come down here and
    // what is shown next is mode 2's own choice.
    hud->SetAllElementsShown(1, 12);
    // The mini map has no shown bit, so its count is put back by hand.
    hud->counters[3] = 0;
    hud->SetHudMode(2);
    // The bike's value is taken over as the start value when its element is shown, so it has to be
    // set before the call.
    world.bikeValue = 0.5f;
    hud->ShowPlayerStatus();
    EXPECT_TRUE(hud->IsElementShown(5));
    EXPECT_FLOAT_EQ(hud->bikeStartValue, 0.5f);
    EXPECT_FALSE(hud->IsElementShown(0));

    hud->SetAllElementsShown(1, 12);
    world.displayOff = true;
    hud->SetHudMode(1);
    hud->ShowPlayerStatus();
    EXPECT_FALSE(hud->IsElementShown(0)) << "the actor manager's display-off flag";
}

TEST_F(HeadsUpDisplay, ValueRollsTakeTenAndShiftDownWhenTheFirstIsFree)
{
    // The steps of a roll are drawn at random; a fixed seed makes every run check the same ones.
    GameRandSeed = 12345;
    for (int32_t i = 0; i < 10; ++i)
        ASSERT_TRUE(hud->AddValueRoll(100 + i, 4));
    // True does not mean that the roll was stored: with all ten entries taken the new value is
    // lost, and a caller cannot tell from the result.
    EXPECT_TRUE(hud->AddValueRoll(999, 4)) << "accepted";
    for (const ScreenStatus::ValueRoll& roll : hud->rolls)
        EXPECT_NE(roll.value, 999) << "but dropped";

    const ScreenStatus::ValueRoll& first = hud->rolls[0];
    int32_t steps = 0;
    // 255 ends the list of steps and is not a step itself.
    while (first.steps[steps] != 255)
        ++steps;
    EXPECT_GE(steps, 2 + 2) << "at least two long and two short steps";
    EXPECT_LE(steps, 6 + 20);
    for (int32_t s = 0; s < steps; ++s) {
        // The two kinds are told apart by length alone: 20 to 30 is a long step, 1 to 6 a short
        // one, and a value between them fails.
        const bool longStep = first.steps[s] >= 20;
        EXPECT_TRUE(longStep ? first.steps[s] <= 30 : first.steps[s] >= 1 && first.steps[s] <= 6) << s;
    }
    EXPECT_EQ(std::memcmp(first.steps, first.initial, sizeof first.steps), 0);

    // Entry 0 is emptied by hand. On the next Update 101 moves from entry 1 to entry 0 and 109
    // from entry 9 to entry 8, which leaves the last entry free.
    hud->rolls[0] = ScreenStatus::ValueRoll();
    hud->rolls[0].steps[0] = 255;
    hud->Update();
    EXPECT_EQ(hud->rolls[0].value, 101) << "entries 1..9 moved down one place";
    EXPECT_EQ(hud->rolls[8].value, 109);
    EXPECT_TRUE(hud->rolls[9].Free());

    // A roll runs its steps, then ends over 24 ticks.
    for (int32_t i = 0; i < 10; ++i)
        hud->rolls[i] = ScreenStatus::ValueRoll();
    ASSERT_TRUE(hud->AddValueRoll(7, 2));
    ScreenStatus::ValueRoll& roll = hud->rolls[0];
    int32_t total = 0;
    // A step of n lasts n + 1 ticks, so a step of 20 takes 21. The sum is taken before the first
    // tick, while the steps are still untouched.
    for (int32_t s = 0; roll.steps[s] != 255; ++s)
        total += roll.steps[s] + 1;
    Ticks(total);
    // Life below zero counts the ending, one per tick from -24; at its end the value goes back to
    // -1.
    EXPECT_EQ(roll.life, -24);
    EXPECT_TRUE(hud->IsElementShown(9)) << "shown while ending";
    Ticks(24);
    EXPECT_FALSE(hud->IsElementShown(9));
    EXPECT_EQ(roll.value, -1);
}

TEST_F(HeadsUpDisplay, NoticesQueueOnceWhenUniqueAndMoveOneOfEachKind)
{
    hud->PushNotice(3, true);
    hud->PushNotice(3, true);
    EXPECT_EQ(hud->NoticeCount(), 1) << "a unique notice already queued is not added again";
    // Without the unique flag the same id is queued a second time, which gives the two ordinary
    // notices needed below.
    hud->PushNotice(3, false);
    hud->PushNotice(9, true);
    hud->PushNotice(10, true);
    ASSERT_EQ(hud->NoticeCount(), 4);

    // One tick moves an ordinary notice from 175 up to 174 and a special one from 110 down to
    // 111.5. The others of each kind keep their starting places.
    hud->Update();
    const HudNotice* n = hud->Notices();
    EXPECT_FLOAT_EQ(n->y, 174.0f) << "the first ordinary notice rises";
    EXPECT_FLOAT_EQ(n->next->y, 175.0f) << "the second waits";
    EXPECT_FLOAT_EQ(n->next->next->y, 111.5f) << "the first special notice moves in parallel";
    EXPECT_FLOAT_EQ(n->next->next->next->y, 110.0f);

    // The special notice is done once its fade-out has run: 121 ticks.
    for (int32_t i = 0; i < 125; ++i)
        hud->Update();
    int32_t specials = 0;
    for (const HudNotice* m = hud->Notices(); m != nullptr; m = m->next)
        specials += m->IsSpecial() ? 1 : 0;
    EXPECT_EQ(specials, 1) << "the first special one retired, the second took over";

    // Losing the player's life empties the whole queue, ordinary and special notices alike, in one
    // tick.
    world.life = 0;
    hud->Update();
    EXPECT_EQ(hud->NoticeCount(), 0) << "cleared when the player's life is gone";
}

TEST_F(HeadsUpDisplay, TheMiniMapNoticeBoardAndPauseMenuAreTheirOwnersCalls)
{
    FakeHudMiniMap map;
    FakeHudNoticeBoard board;
    FakeHudPauseMenuMaker pauseMaker;

    map.state = 2;
    map.mode = 3;
    EXPECT_TRUE(hud->IsElementShown(3)) << "state above 1, mode 2..5";
    // The state stays at 2, so the mode alone, one past its range, turns the answer to false.
    map.mode = 6;
    EXPECT_FALSE(hud->IsElementShown(3));
    map.animated = true;
    ASSERT_TRUE(hud->ShowElement(3, 1));
    EXPECT_EQ(map.shows, std::vector<std::string>({"3 1 1"}));
    EXPECT_EQ(hud->counters[3], 0) << "an animated map keeps its own count";
    hud->SetElementShown(3, 1);
    hud->SetElementShown(3, 0);
    EXPECT_EQ(map.closes, std::vector<bool>({true, false})) << "forwarded whether or not it shows";

    hud->PushNotice(2, false);
    // While the board is disabled Update calls its Idle, which is where the real board loads its
    // captions, and the notices do not age or move.
    board.enabled = false;
    hud->Update();
    EXPECT_EQ(board.idles, 1);
    EXPECT_FLOAT_EQ(hud->Notices()->y, 175.0f) << "a disabled board holds its notices";
    board.enabled = true;
    // The display's Draw hands its notices to the board and updates the map; the map is drawn only
    // by DrawElements below.
    hud->Draw();
    EXPECT_EQ(board.drawn, std::vector<int32_t>({2}));
    EXPECT_EQ(map.updates, 1);
    ScreenStatus::DrawElements(&elements);
    EXPECT_EQ(map.draws, 1);

    TaskLog log;
    pauseMaker.menu = new RecordingTask(42, "menu", &log);
    EXPECT_TRUE(hud->OpenInGameMenu());
    EXPECT_TRUE(hud->IsInGameMenuOpen());
    EXPECT_FALSE(hud->OpenInGameMenu()) << "one at a time";
    hud->Update();
    EXPECT_FLOAT_EQ(hud->Notices()->y, 175.0f) << "notices stand while the pause menu is open";
    // The display holds the menu by handle, so the task must be killed and flushed before the next
    // Update can find the handle stale.
    pauseMaker.menu->Kill();
    TaskManager::Flush();
    hud->Update();
    EXPECT_FALSE(hud->IsInGameMenuOpen()) << "forgotten once its handle went stale";
    EXPECT_FLOAT_EQ(hud->Notices()->y, 174.0f);
    pauseMaker.menu = nullptr;
    EXPECT_FALSE(hud->OpenInGameMenu());
    // Two calls, not three: the attempt made while a menu was open was refused before the maker
    // was asked.
    EXPECT_EQ(pauseMaker.calls, 2);
}

// The caption is printed through the system message task, so these tests add one to the display.
class HeadsUpCaption : public HeadsUpDisplay {
protected:
    HeadsUpCaption()
    {
        sysMes = new GSysMes();
        DaRidiziVude::sysMes = sysMes;
    }
    ~HeadsUpCaption() override
    {
        // The shared pointer is cleared before the task it names is killed. The base destructor
        // runs afterwards, and its Flush removes this task together with the display.
        DaRidiziVude::sysMes = nullptr;
        TaskHandle(sysMes).Kill();
    }
    GSysMes* sysMes = nullptr;
};

TEST_F(HeadsUpCaption, SlidesHoldsAndFadesAtTheCentreLine)
{
    ASSERT_TRUE(hud->ShowElement(7, 0));
    EXPECT_EQ(hud->captionState, 0);
    EXPECT_TRUE(hud->IsElementShown(7));
    int32_t changes[3] = {};
    int32_t state = 0;
    // The three phases take 60 + 180 + 30 = 270 ticks, so the limit of 400 is reached only if a
    // phase never ends.
    for (int32_t tick = 1; tick <= 400 && state < 3; ++tick) {
        hud->Update();
        if (hud->captionState != state) {
            changes[state] = tick;
            state = hud->captionState;
        }
    }
    EXPECT_EQ(changes[0], 60) << "the slide";
    EXPECT_EQ(changes[1] - changes[0], 180) << "the hold";
    EXPECT_EQ(changes[2] - changes[1], 30) << "the fade";
    // With the fade over the caption gives up its message handle; -1 means that it holds none.
    EXPECT_EQ(hud->captionHandle, -1);

    const ScopedGameLanguage english(1);
    ASSERT_TRUE(hud->ShowElement(7, 1));
    hud->Update();
    const GSysMes::Item* item = sysMes->FindItem(hud->captionHandle);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->text, "CHECK POINT");
    const float width = MeasureSysText("CHECK POINT", 0, 1.0f, 0);
    // 427 is half of the 854 wide screen: a caption 100 wide would start at 377.
    EXPECT_FLOAT_EQ(item->x, 427.0f - width / 2.0f);
    EXPECT_FLOAT_EQ(item->y, hud->captionY.value);
}

} // namespace
