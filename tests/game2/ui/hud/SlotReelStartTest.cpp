// How a spin is chosen: the symbols by outcome over many seeds of both generators, the bonus kinds granted
// and read back, refused starts, and a bonus spin run through to its banner.
#include <gtest/gtest.h>

#include <string>

#include "game2/system/main/GameSystem.h"
#include "game2/system/ui/SlotReel.h"
#include "game2/system/util/GameRandom.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Each test gets its own fake sound bank and a freshly initialised reel. The fake's address sits
// in a global, and so do the seeds of both generators, so the destructor resets all three. Its
// body runs before the members are destroyed, so the global no longer points at the fake when that
// goes away.
class SlotReelStart : public testing::Test {
protected:
    SlotReelStart()
    {
        SetGameSoundSlots(&sounds);
        // One frame passes per update, so a stop timer of 8 runs out on the eighth Update and the
        // tests can count updates as ticks.
        GameFrame.frames = 1;
        reel.Init(nullptr);
    }
    ~SlotReelStart() override
    {
        SetGameSoundSlots(nullptr);
        GameRandSeed = 0;
        CrtSrand(1);
    }
    void Seed(uint32_t seed)
    {
        // The product wraps at 32 bits and the factor is odd, so different seeds stay different:
        // seed 2 becomes 1013904226. The other generator takes the plain seed.
        GameRandSeed = seed * 2654435761u;
        CrtSrand(seed);
    }
    bool AllEqual() const { return reel.symbols[0] == reel.symbols[1] && reel.symbols[1] == reel.symbols[2]; }

    FakeGameSoundSlots sounds;
    SlotReel reel;
};

TEST_F(SlotReelStart, AMissNeverShowsThreeEqualSymbolsAndEveryOtherOutcomeUpTo50Always)
{
    for (uint32_t seed = 0; seed < 10000; ++seed) {
        Seed(seed);
        const int32_t count = int32_t(seed % 7) + 1;
        // Even seeds are misses. Odd seeds run through 0 to 50, because 51 is odd as well. Seed
        // 53, for example, gives count 5 and outcome 2.
        const int32_t outcome = seed % 2 == 0 ? -1 : int32_t(seed % 51);
        // Start refuses while a spin runs, so the spin of the previous seed has to be wiped first.
        reel.Init(nullptr);
        ASSERT_TRUE(reel.Start(count, outcome));
        if (outcome == -1) {
            ASSERT_FALSE(AllEqual()) << "seed " << seed;
            ASSERT_EQ(reel.bonusPending, 0) << "a miss plays no banner";
        } else {
            ASSERT_TRUE(AllEqual()) << "seed " << seed << " outcome " << outcome;
            // v = random(3) + n / 3 + 1 picks image 2 for 1, 0 for 2 or 3, 1 for 4; n is at most 5.
            const int32_t n = count < 5 ? count : 5;
            // Counts 1 and 2 give lowest 1, and 3 to 7 give 2. With count 7, n is 5, v runs from 2
            // to 4 and only images 0 and 1 can come up.
            const int32_t lowest = n / 3 + 1;
            const uint8_t image = reel.symbols[0];
            if (lowest == 1)
                ASSERT_TRUE(image == 2 || image == 0) << "v of 1..3";
            else
                ASSERT_TRUE(image == 0 || image == 1) << "v of 2..4";
        }
        for (const uint8_t symbol : reel.symbols)
            ASSERT_LE(symbol, 3);
        // Two equal first reels tease or nearly miss, never both; different ones do neither.
        if (reel.symbols[0] == reel.symbols[1])
            ASSERT_EQ(reel.reach + reel.win, 1);
        else
            ASSERT_EQ(reel.reach + reel.win, 0);
    }
}

TEST_F(SlotReelStart, BonusOutcomesGrantTheirKindsOnceAndARepeatSpinsAsOutcome2)
{
    const struct {
        int32_t outcome;
        uint32_t bit; // 0: no kind granted
        uint8_t image;
        int32_t kind; // GetBonusFlag kind that reads it
    } cases[] = {{51, 0x04, 2, 0}, {52, 0x02, 0, 1}, {53, 0, 2, 2}, {54, 0x08, 1, 3}, {55, 0x01, 3, 4}, {60, 0, 2, -1}};
    for (const auto& c : cases) {
        reel.Init(nullptr);
        Seed(uint32_t(c.outcome));
        ASSERT_TRUE(reel.Start(3, c.outcome));
        EXPECT_EQ(reel.bonusFlags, c.bit) << c.outcome;
        EXPECT_TRUE(AllEqual()) << c.outcome;
        EXPECT_EQ(reel.symbols[0], c.image) << c.outcome;
        EXPECT_EQ(reel.resultCode, c.outcome);
        EXPECT_EQ(reel.bonusPending, 1) << "every bonus outcome plays its banner";
        EXPECT_EQ(reel.bannerFlags[1], 1) << "and shows as busy";
        if (c.kind >= 0) {
            // Outcome 53 is in the table with kind 2 although it grants no bit, so the read must
            // come back false.
            EXPECT_EQ(reel.GetBonusFlag(c.kind), c.bit != 0) << c.outcome;
        }

        if (c.bit == 0)
            continue;
        // The kind is granted already: the next spin of that outcome shows image 2 and changes no flag.
        reel.phase = 0;
        // No outcome in the table is 7, so finding it again after the repeat proves that Start did
        // not write the field.
        reel.resultCode = 7;
        ASSERT_TRUE(reel.Start(3, c.outcome));
        EXPECT_EQ(reel.bonusFlags, c.bit);
        EXPECT_TRUE(AllEqual());
        EXPECT_EQ(reel.symbols[0], 2);
        EXPECT_EQ(reel.resultCode, 7) << "the outcome field stays";
        EXPECT_EQ(reel.bonusPending, 1);
    }
}

TEST_F(SlotReelStart, BonusFlagsReadByKindAndNeverClearedByAStart)
{
    // These are the four bits that the outcomes above can grant, all set together.
    reel.bonusFlags = 0x0F;
    for (int32_t kind : {0, 1, 3, 4, 9, -3})
        EXPECT_TRUE(reel.GetBonusFlag(kind)) << kind;
    EXPECT_FALSE(reel.GetBonusFlag(2)) << "kind 2 is never granted";
    reel.bonusFlags = 0x04;
    EXPECT_TRUE(reel.GetBonusFlag(7)) << "unknown kinds read bit 2";
    EXPECT_FALSE(reel.GetBonusFlag(1));

    reel.bonusFlags = 0x0F;
    ASSERT_TRUE(reel.Start(2, -1));
    EXPECT_EQ(reel.bonusFlags, 0x0Fu);
}

TEST_F(SlotReelStart, RefusedStartsChangeNothing)
{
    for (int32_t count : {0, -4}) {
        // Outcome 51 would set bit 0x04, so flags still at zero show that the refusal comes before
        // the grant.
        EXPECT_FALSE(reel.Start(count, 51));
        EXPECT_EQ(reel.phase, 0);
        EXPECT_EQ(reel.bonusFlags, 0u);
    }
    ASSERT_TRUE(reel.Start(1, 10));
    const SlotReel before = reel;
    reel.Update();
    const int16_t phase = reel.phase;
    EXPECT_FALSE(reel.Start(5, 52)) << "a spin runs";
    EXPECT_EQ(reel.phase, phase);
    EXPECT_EQ(reel.bonusFlags, before.bonusFlags);
    // A start sets this timer to 32, as the next test shows, and one update has brought it to 31.
    // A start that got through would have wound it up again.
    EXPECT_EQ(reel.stopTimers[2], 31);
}

TEST_F(SlotReelStart, ABonusSpinStopsItsReelsThenCelebratesFor85TicksAndSlidesOut)
{
    ASSERT_TRUE(reel.Start(4, 54));
    EXPECT_EQ(reel.stopTimers[0], 8);
    EXPECT_EQ(reel.stopTimers[1], 16);
    EXPECT_EQ(reel.stopTimers[2], 32);
    EXPECT_EQ(reel.phase, 1);
    std::string plays;
    int32_t bannerStart = -1, bannerEnd = -1, idle = -1;
    for (int32_t tick = 1; tick <= 200; ++tick) {
        // The record is emptied before every update, so whatever it holds afterwards belongs to
        // this tick.
        sounds.calls.clear();
        reel.Update();
        // Searching backwards from position 0 is a prefix test, and substr(5, 3) takes the three
        // digits after "play ". Sound 433 on tick 8 therefore adds "433@8 ".
        for (const std::string& call : sounds.calls)
            if (call.rfind("play ", 0) == 0)
                plays += call.substr(5, 3) + "@" + std::to_string(tick) + " ";
        // A counter below zero means no banner is running. Only the first tick of each change is
        // kept.
        if (bannerStart < 0 && reel.bonusCounter >= 0)
            bannerStart = tick;
        if (bannerStart > 0 && bannerEnd < 0 && reel.bonusCounter < 0)
            bannerEnd = tick;
        if (idle < 0 && reel.phase == 0)
            idle = tick;
    }
    // Reel 1 stops with the near miss's sound, or the jackpot's; the banner starts once the phase is past 17.
    const std::string second = reel.win != 0 ? "434" : "437";
    EXPECT_EQ(plays, "433@8 " + second + "@16 435@32 438@44 ");
    // A banner started on tick t ends on its 85th update, which is tick t + 84.
    EXPECT_EQ(bannerEnd - bannerStart, 84) << "the update that starts the banner counts as its first of 85";
    EXPECT_EQ(reel.bannerFlags[1], 0) << "the busy signal ends with the banner";
    EXPECT_EQ(reel.bannerEnded, 1);
    EXPECT_TRUE(reel.GetBonusFlag(3)) << "the granted kind stays until player code takes it";
    // Sound 438 plays on tick 44, and 44 + 40 + 6 is 90.
    EXPECT_EQ(idle, 90) << "the reels slide out once the fanfare's 40 ticks are over, in 6 ticks";
}

} // namespace
