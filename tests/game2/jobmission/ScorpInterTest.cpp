// The side mission's score board: the fade-in, the 40-frame count-up or the early confirm (the same pay),
// the pay clamped to the money limit, the best total kept only when strictly larger, the closing sounds,
// the confirm that finishes the mission; and the poison gauge's slide and blink.
#include <gtest/gtest.h>

#include <memory>

#include "game2/jobmission/ScorpInter.h"
#include "game2/jobmission/SideMissionGame.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeSideMissionWorld.h"

namespace {

// The mission as the board sees it: its state and the states it was told.
class BoardOwner final : public SideMissionGameBase {
public:
    explicit BoardOwner(SideMissionWorld& world) : SideMissionGameBase(world) {}
    // Records the new state and runs no mission logic, so told lists every report in order and a
    // repeated one would show.
    void ChangeState(int32_t next) override
    {
        state = next;
        told.push_back(next);
    }
    std::vector<int32_t> told;
};

class ScorpInterTest : public testing::Test {
protected:
    ScorpInterTest() { TaskManager::Init(); }
    ~ScorpInterTest() override
    {
        // The destructor body runs before the members are destroyed, so the board is killed while
        // the owner and world it was given still exist.
        TaskHandle(board).Kill();
        TaskManager::Flush();
    }
    // The board shown with counts, run until it waits for the confirm (or at most frames frames).
    void Tally(std::array<int32_t, 5> counts, int32_t frames = 200)
    {
        board->ShowTally(counts.data());
        // The frame limit ends the loop even if the board never starts waiting, so a stuck board
        // fails the later checks instead of hanging the run.
        for (int32_t i = 0; i < frames && board->boardState != ScorpInter::kWaiting; ++i)
            board->Update();
    }

    // The order of these members matters: the owner is built from the world, and the board from
    // both.
    FakeSideMissionWorld world;
    BoardOwner owner{world};
    ScorpInter* board = ScorpInter::Create(&owner, world);
};

TEST_F(ScorpInterTest, FadesInThenCountsUpOverFortyFramesAndPaysOnce)
{
    world.money = 500;
    // A catch pays 200, 250, 300, 1000 or 10000 by kind, so these counts give 400 + 300 + 10000 =
    // 10700. The array is a temporary that ends with this statement, so later updates cannot read
    // through its pointer.
    board->ShowTally(std::array<int32_t, 5>{2, 0, 1, 0, 1}.data());
    int32_t fadeFrames = 0;
    while (board->boardState == ScorpInter::kFadingIn) {
        board->Update();
        ++fadeFrames;
    }
    // 21 steps of 12 give 252, still short of 255; the 22nd would give 264, is held at 255 and
    // ends the fade.
    EXPECT_EQ(fadeFrames, 22) << "12 a frame past 255";
    EXPECT_EQ(board->textAlpha, 255);
    EXPECT_EQ(board->dimAlpha, 240);
    EXPECT_FLOAT_EQ(board->totalPay, 2 * 200 + 300 + 10000);
    EXPECT_TRUE(world.IsLive(ScorpInter::kCountUpSound));

    // One frame short of the full count: the shown total is near 10700 x 39 / 40 = 10432.5, while
    // the money is untouched.
    for (int32_t i = 0; i < 39; ++i)
        board->Update();
    EXPECT_EQ(board->boardState, ScorpInter::kCounting);
    EXPECT_EQ(world.money, 500) << "nothing paid while counting";
    EXPECT_NEAR(board->shownTotal, 10700.0f * 39.0f / 40.0f, 1.0f);
    // The fortieth frame both ends the count and pays: 500 + 10700 = 11200. The best total takes
    // the pay alone, not the money it leads to.
    board->Update();
    EXPECT_EQ(board->boardState, ScorpInter::kWaiting);
    EXPECT_FLOAT_EQ(board->shownCounts[0], 2.0f);
    EXPECT_FLOAT_EQ(board->shownAmounts[4], 10000.0f);
    EXPECT_FLOAT_EQ(board->shownTotal, 10700.0f);
    EXPECT_EQ(world.money, 11200);
    EXPECT_EQ(world.best, 10700);

    board->Update();
    EXPECT_FALSE(world.IsLive(ScorpInter::kCountUpSound));
    EXPECT_TRUE(world.Played(ScorpInter::kCountDoneSound));
    // A further frame without a confirm must neither pay nor sound again, although the board is
    // still showing its result.
    board->Update();
    EXPECT_EQ(world.money, 11200) << "paid once";
    EXPECT_EQ(std::count(world.sounds.begin(), world.sounds.end(), ScorpInter::kCountDoneSound), 1);
}

TEST_F(ScorpInterTest, AnEarlyConfirmPaysAndRecordsTheSameAsAFullCountUp)
{
    // The reference board gets its own world and owner, so that the two payments and best totals
    // can be compared without mixing.
    FakeSideMissionWorld full;
    BoardOwner fullOwner{full};
    ScorpInter* fullBoard = ScorpInter::Create(&fullOwner, full);
    fullBoard->ShowTally(std::array<int32_t, 5>{3, 1, 0, 2, 0}.data());
    for (int32_t i = 0; i < 200 && fullBoard->boardState != ScorpInter::kWaiting; ++i)
        fullBoard->Update();

    board->ShowTally(std::array<int32_t, 5>{3, 1, 0, 2, 0}.data());
    // The confirm is pressed only once the fade is over, so it cuts the count short at its start,
    // with nearly all of it still to run.
    while (board->boardState != ScorpInter::kCounting)
        board->Update();
    world.confirmPressed = true;
    board->Update();
    world.confirmPressed = false;
    EXPECT_EQ(board->boardState, ScorpInter::kWaiting);
    EXPECT_EQ(world.money, full.money);
    // 600 + 250 + 2000 = 2850. The fixed sum catches an error that both boards would share, which
    // comparing them would miss.
    EXPECT_EQ(world.money, 3 * 200 + 250 + 2 * 1000);
    EXPECT_EQ(world.best, full.best);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(board->shownAmounts[i], fullBoard->shownAmounts[i]) << i;
    EXPECT_FLOAT_EQ(board->shownTotal, fullBoard->shownTotal);
    // The fixture's destructor kills only its own board, so this one has to go here, while its
    // world and owner are still in scope.
    TaskHandle(fullBoard).Kill();
}

TEST_F(ScorpInterTest, PayStaysWithinTheMoneyLimitAndTheBestTotalOnlyRises)
{
    // (money before, limit, best before, one kind-4 catch or none) -> (money after, best after)
    struct Case {
        int32_t money, limit, best, catches, moneyAfter, bestAfter;
    };
    // In the first case 9995000 + 10000 passes the limit and the money stops at 9999999, yet the
    // best total still records the full 10000. The next three put the old best at, just below and
    // above the pay; the last pays nothing and changes neither value.
    const Case cases[] = {
        {9995000, 9999999, 0, 1, 9999999, 10000},  {0, 9999999, 10000, 1, 10000, 10000},
        {0, 9999999, 9999, 1, 10000, 10000},       {0, 9999999, 20000, 1, 10000, 20000},
        {700, 9999999, 300, 0, 700, 300},
    };
    for (const Case& c : cases) {
        FakeSideMissionWorld w;
        BoardOwner o{w};
        ScorpInter* b = ScorpInter::Create(&o, w);
        w.money = c.money;
        w.moneyLimit = c.limit;
        w.best = c.best;
        b->ShowTally(std::array<int32_t, 5>{0, 0, 0, 0, c.catches}.data());
        for (int32_t i = 0; i < 200 && b->boardState != ScorpInter::kWaiting; ++i)
            b->Update();
        // One update past the payment gives the closing sound its chance to start, so its absence
        // in the case without a catch means something.
        b->Update();
        EXPECT_EQ(w.money, c.moneyAfter) << c.money << " + " << c.catches;
        EXPECT_EQ(w.best, c.bestAfter) << c.best;
        if (c.catches == 0) {
            EXPECT_FALSE(w.Played(ScorpInter::kCountUpSound)) << "no catch, no count-up sound";
            EXPECT_FALSE(w.Played(ScorpInter::kCountDoneSound)) << "and so no closing sound";
            EXPECT_FLOAT_EQ(b->shownTotal, 0.0f);
        }
        TaskHandle(b).Kill();
    }
}

TEST_F(ScorpInterTest, TheConfirmAfterTheTallyFinishesTheMissionAndFadesOut)
{
    Tally({1, 0, 0, 0, 0});
    board->Update();
    EXPECT_TRUE(owner.told.empty());
    world.confirmPressed = true;
    board->Update();
    EXPECT_EQ(owner.told, std::vector<int32_t>({SideMissionPlay::kFinished}));
    EXPECT_EQ(board->boardState, ScorpInter::kDone);
    EXPECT_EQ(world.fades, 1);
    EXPECT_EQ(world.bladeHumStops, 1);
    EXPECT_TRUE(world.Played(ScorpInter::kConfirmSound));
    // The confirm is still pressed here, so this shows that a finished board ignores it rather
    // than reporting a second time.
    board->Update();
    EXPECT_EQ(owner.told.size(), 1u) << "done: nothing more";
}

TEST_F(ScorpInterTest, TheGaugeSlidesInWhilePoisonedAndOutAfterAndBlinksFasterWithLessTime)
{
    board->poisonFrame.width = 50;
    board->gaugeX = -100;
    board->poisoned = 1;
    board->poisonTime = 150000;
    std::vector<int32_t> slide;
    // At 20 pixels a step the gauge needs five steps from -100 to 0; the sixth shows that it stops
    // there.
    for (int32_t i = 0; i < 6; ++i) {
        board->StepGauge();
        slide.push_back(board->gaugeX);
    }
    EXPECT_EQ(slide, std::vector<int32_t>({-80, -60, -40, -20, 0, 0}));
    board->poisoned = 0;
    // Five steps would bring it back to -100; the other five show that it goes no further out.
    for (int32_t i = 0; i < 10; ++i)
        board->StepGauge();
    EXPECT_EQ(board->gaugeX, -100);

    // The blink step: 60 (1 - t) with t the time left in 30-second parts; 0.1 when none is left.
    const std::pair<int32_t, int32_t> blinks[] = {{180000, 0}, {90000, 30}, {0, 54}, {-600, 54}};
    // A full part is 180000: 90000 gives t = 0.5 and a step of 30, while 0 and below use t = 0.1
    // and give 54. Alpha and direction are reset each time so that every step starts from 100,
    // rising.
    for (const auto& [time, step] : blinks) {
        board->blinkAlpha = 100;
        board->blinkDown = 0;
        board->poisonTime = time;
        board->StepGauge();
        EXPECT_EQ(board->blinkAlpha, 100 + step) << time;
    }
    // 250 + 54 would be 304, so the alpha is held at 255 and the direction turns; the next step
    // then takes off the full 54.
    board->blinkAlpha = 250;
    board->poisonTime = 0;
    board->StepGauge();
    EXPECT_EQ(board->blinkAlpha, 255);
    EXPECT_EQ(board->blinkDown, 1);
    board->StepGauge();
    EXPECT_EQ(board->blinkAlpha, 255 - 54);
}

TEST(ScorpInterDigits, ShiftSixteenPixelsForEveryDigitAfterTheFirst)
{
    // 10700 has four digits after its first, hence 4 x 16 = 64. The 26-digit 1e25 is expected to
    // give 0, not 25 x 16 = 400.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f},      {9.0f, 0.0f},     {10.0f, 16.0f},
                                             {999.0f, 32.0f},   {1000.0f, 48.0f}, {10700.0f, 64.0f},
                                             {1e25f, 0.0f}};
    for (const auto& [value, shift] : cases)
        EXPECT_FLOAT_EQ(ScorpInter::DigitShift(value), shift) << value;
}

} // namespace
