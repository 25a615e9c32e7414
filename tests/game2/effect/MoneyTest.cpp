// Money drops: how an amount splits into pieces, how long a drop releases them, how a bill flies, homes in
// and ends with the shared flight sound, and how the bills draw from their sheet.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Money.h"
#include "game2/effect/PaperMoney.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// The split stepped one piece at a time, as it reads.
void SteppedSplit(int32_t amount, int32_t maxPieces, int32_t out[3])
{
    // The value is kept at every step, a middle piece standing for 10 small ones and a large one
    // for 10 middle ones, so n + 10 x middle + 100 x large stays equal to amount. Negative amounts
    // and amounts up to 10 come out unchanged as small pieces.
    int32_t n = amount, middle = 0, large = 0;
    if (maxPieces < n && n > 10) {
        // Each fold trades ten small pieces for one middle one, so the count falls by 9: 500 under
        // a maximum of 150 takes 39 folds and ends at 110 + 39 = 149.
        while (middle + n > maxPieces) {
            ++middle;
            n -= 10;
            // Stopping here leaves 1 to 10 small pieces, never none, so 11 with a maximum of 1
            // ends as 1 + 1 pieces, above the maximum.
            if (n <= 10)
                break;
        }
        // The maximum is a goal, not a hard limit, since at most 10 middle pieces stay unfolded
        // and large ones never fold. 100000 under 150 reaches 10 small and 9999 middle, then 9
        // middle and 999 large: 1018 pieces.
        while (middle > 10 && middle + n + large > maxPieces) {
            ++large;
            middle -= 10;
        }
    }
    out[0] = n;
    out[1] = middle;
    out[2] = large;
}

TEST(MoneySplit, AmountsAboveTenFoldIntoMiddleAndLargePiecesUnderTheMaximum)
{
    const struct {
        int32_t amount, maxPieces, small, middle, large;
    } cases[] = {
        {25, 10, 5, 2, 0},   {7, 3, 7, 0, 0},       {0, 10, 0, 0, 0},     {10, 1, 10, 0, 0},
        {11, 1, 1, 1, 0},    {500, 150, 110, 39, 0}, {500, 600, 500, 0, 0}, {100000, 150, 10, 9, 999},
    };
    for (const auto& c : cases) {
        int32_t pieces[3];
        Money::SplitPieces(c.amount, c.maxPieces, pieces);
        EXPECT_EQ(pieces[0], c.small) << c.amount << " / " << c.maxPieces;
        EXPECT_EQ(pieces[1], c.middle) << c.amount << " / " << c.maxPieces;
        EXPECT_EQ(pieces[2], c.large) << c.amount << " / " << c.maxPieces;
    }
    // The split worked out at once agrees with the stepped one everywhere.
    for (int32_t maxPieces : {-5, 0, 3, 10, 50, 150})
        for (int32_t amount = -20; amount <= 4000; amount += 7) {
            int32_t quick[3], stepped[3];
            Money::SplitPieces(amount, maxPieces, quick);
            SteppedSplit(amount, maxPieces, stepped);
            ASSERT_TRUE(quick[0] == stepped[0] && quick[1] == stepped[1] && quick[2] == stepped[2])
                << amount << " / " << maxPieces;
        }
    // A huge amount keeps its counts within their 16 bits.
    int32_t huge[3];
    // By the stepped rule this is 7 small, 4 middle and 21474836 large pieces. Only the large
    // count passes 32767 and is cut there, so the pieces no longer add up to the amount.
    Money::SplitPieces(2147483647, 150, huge);
    EXPECT_EQ(huge[1], 4);
    EXPECT_EQ(huge[2], 32767);
}

// Sounds go to a recording fake, and most tests update just the one task they want to advance, so
// a drop can run to its end while its bills stand still.
class MoneyDropTest : public ActorManagerFixture {
protected:
    MoneyDropTest()
    {
        TaskManager::Init();
        SetGameSoundSlots(&sounds);
    }
    ~MoneyDropTest() override
    {
        // The fake is a member of this fixture, so its address is withdrawn before it is
        // destroyed.
        SetGameSoundSlots(nullptr);
        TaskManager::Flush();
    }

    // Updates until the task ends; the number of updates it took (at most limit).
    static int RunOut(Task* task, int limit)
    {
        // A task can free itself inside Update, so the handle is asked before each call and the
        // bare pointer is not used once the task is gone. A result equal to limit can mean that it
        // is still alive.
        const TaskHandle handle(task);
        int updates = 0;
        while (handle.IsValid() && updates < limit) {
            task->Update();
            ++updates;
        }
        return updates;
    }

    FakeGameSoundSlots sounds;
};

TEST_F(MoneyDropTest, ADropReleasesItsPiecesOverSixteenAndAHalfUpdatesADigitAndSharesOneFlightSound)
{
    // Zero still has one digit. A digit lasts 3.3 in steps of 0.2, which is 16.5 updates, so the
    // 17th ends it.
    Money* nothing = Money::Spawn({0, 0, 0}, 0, 10, 1);
    EXPECT_EQ(nothing->digitCount, 1);
    EXPECT_EQ(RunOut(nothing, 100), 17) << "amount 0 ends after 17 updates";
    EXPECT_TRUE(sounds.calls.empty()) << "and releases nothing";

    Money* drop = Money::Spawn({1, 2, 3}, 25, 10, 1);
    EXPECT_EQ(drop->totals[0], 5);
    EXPECT_EQ(drop->totals[1], 2);
    EXPECT_EQ(drop->totals[2], 0);
    // Two digits are 33 updates of 0.2; the float total lands just short of 6.6 there, so one more.
    // The drop frees itself on its last update: what it released shows in the bills' pool.
    EXPECT_EQ(RunOut(drop, 100), 34);
    // Only the drop was updated, so its 5 + 2 bills are still where it released them and none has
    // ended.
    EffectPaperMoney* bills = GetPaperMoney();
    EXPECT_EQ(bills->liveCount, 7) << "every piece of both kinds, each the same bill";
    EXPECT_EQ(sounds.CountOf(Money::kFlightSound), 1) << "one flight sound for all bills";
    ASSERT_FALSE(sounds.calls.empty());
    EXPECT_EQ(sounds.calls.front(), "prepare 454 at 1,2,3 category 0");
    EXPECT_FLOAT_EQ(bills->bills[0].position.x, 1.0f);

    // A second drop while the bills fly shares the sound.
    Money* again = Money::Spawn({0, 0, 0}, 9, 10, 0);
    RunOut(again, 100);
    EXPECT_EQ(sounds.CountOf(Money::kFlightSound), 1);
    // lastIndex is the slot filled last, here by the second drop; its bills share the pool with
    // those of the first, which were released with the flag at 1.
    EXPECT_EQ(bills->bills[bills->lastIndex].homeIn, 0) << "the drop's home-in flag";
    // The bills belong to a task of their own that outlives both drops, so the test has to end it.
    bills->Kill();
}

TEST_F(MoneyDropTest, AFullPoolCountsFurtherPiecesWithoutShowingThem)
{
    // 150 is within the maximum of 200, so every piece stays small and released[0] alone holds the
    // whole count.
    Money* drop = Money::Spawn({0, 0, 0}, 150, 200, 1);
    // Read before each update: the drop frees itself on its last one.
    int32_t counted = 0;
    for (const TaskHandle handle(drop); handle.IsValid();) {
        counted = drop->released[0];
        drop->Update();
    }
    EffectPaperMoney* bills = GetPaperMoney();
    EXPECT_EQ(bills->liveCount, EffectPaperMoney::kCapacity);
    EXPECT_GT(counted, EffectPaperMoney::kCapacity) << "counted as released";
    EXPECT_FALSE(bills->Release({0, 0, 0}, 1));
    bills->Kill();
}

TEST_F(MoneyDropTest, ABillThrownStraightUpTurnsOnThe41stUpdateThenSinksSlowly)
{
    // This bill has no drop or pool behind it, so its state, speed and flag are set by hand.
    PaperMoneyBill bill;
    bill.Reset();
    bill.state = PaperMoneyBill::kRise;
    bill.velocity = {0, 3, 0};
    bill.homeIn = 0;
    int turnedAt = 0;
    for (int update = 1; update <= 60; ++update) {
        const float y = bill.position.y;
        ASSERT_TRUE(bill.Step());
        // 40 x 0.075 uses up the starting speed of 3. The repeated float steps need the tolerance,
        // and the turn shows one update later.
        if (update == 40) {
            EXPECT_NEAR(bill.velocity.y, 0.0f, 1e-5f) << "forty pulls of 0.075";
        }
        if (turnedAt == 0 && bill.state == PaperMoneyBill::kFall)
            turnedAt = update;
        // The turning update is checked too. A falling bill loses at most 0.075 of height per
        // update, although velocity.y ends at -0.15.
        if (turnedAt != 0) {
            EXPECT_GE(bill.position.y - y, -0.075f - 1e-6f) << update;
        }
    }
    EXPECT_EQ(turnedAt, 41) << "the rise ends on the 41st update";
    EXPECT_EQ(bill.state, PaperMoneyBill::kFall);
    EXPECT_FLOAT_EQ(bill.velocity.y, -0.15f);
}

TEST_F(MoneyDropTest, BillsHomeInOnThePlayerAndTheLastOneStopsTheFlightSoundElseTheyDriftAndFade)
{
    FakeActor* player = BuildPlayer();
    player->position = player->prevPosition = {0, 0, 40};
    Money* drop = Money::Spawn({0, 0, 0}, 1, 10, 1);
    RunOut(drop, 100);
    EffectPaperMoney* bills = GetPaperMoney();
    ASSERT_EQ(bills->liveCount, 1);
    const PaperMoneyBill& bill = bills->bills[0];
    int updates = 0;
    bool absorbed = false;
    while (bills->liveCount > 0 && updates < 400) {
        bills->Update();
        ++updates;
        // Noted while the loop runs, because the bill passes through this state before it ends.
        absorbed = absorbed || bill.state == PaperMoneyBill::kAbsorb;
    }
    EXPECT_TRUE(absorbed);
    EXPECT_LE(updates, 130) << "within about two seconds";
    EXPECT_EQ(sounds.CountOf(EffectPaperMoney::kPickupSound), 1);
    EXPECT_EQ(sounds.CountOf(Money::kFlightSound), 0) << "stopped by the last bill";
    EXPECT_EQ(bills->sound, 0u);

    // The player still stands 40 units away; the flag of 0 is what makes this bill drift instead.
    Money* away = Money::Spawn({0, 0, 0}, 1, 10, 0);
    RunOut(away, 100);
    updates = 0;
    while (bills->liveCount > 0 && updates < 400) {
        bills->Update();
        ++updates;
    }
    EXPECT_EQ(updates, EffectPaperMoney::kDriftFrames + 1) << "its end at frame 240, gone on the next update";
    EXPECT_LT(bill.alpha, 5);
    bills->Kill();
}

class PaperMoneyDrawTest : public EffectDrawFixture {};

TEST_F(PaperMoneyDrawTest, EachLiveBillIsAQuadCutFromItsCellOfTheSheetShadedByItsSpin)
{
    EffectPaperMoney* bills = GetPaperMoney();
    bills->Draw();
    EXPECT_TRUE(Begun().empty()) << "nothing without live bills";
    ASSERT_TRUE(bills->Release({0, 0, 0}, 1));
    ASSERT_TRUE(bills->Release({5, 0, 0}, 1));
    // Release fills the slots in order, so this is the bill at x = 5. Its cell, angle and alpha
    // are overwritten to make the vertex values predictable.
    PaperMoneyBill& second = bills->bills[1];
    second.row = 1;
    second.column = 3;
    second.angles = {0, 3.14159265f, 0};
    second.alpha = 100;
    bills->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 8u);
    // Each bill takes 4 of the 8 vertices, so vertex 4 opens the second quad. Column 3 of 4 starts
    // at 0.75 and row 1 of 2 at 0.5.
    const EffectVertexRead v = ReadVertex(Begun()[0], 4, 1);
    EXPECT_FLOAT_EQ(v.uv[0][0], 0.75f);
    EXPECT_FLOAT_EQ(v.uv[0][1], 0.5f);
    EXPECT_EQ(v.colour[0], 191) << "half a turn: 0.5 x 127.5 + 127.5";
    EXPECT_EQ(v.colour[3], 100);
    // Half a turn about y negates x and z, so before the turn this corner lies at -1.25 and 0.5
    // from the bill's position.
    EXPECT_NEAR(v.position.x, 5.0f + 1.25f, 1e-4f) << "2.5 wide, turned half round about y";
    EXPECT_NEAR(v.position.z, -0.5f, 1e-4f);
    bills->Kill();
}

} // namespace
