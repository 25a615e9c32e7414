#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/system/main/GameSystem.h"
#include "game2/system/ui/SlotReel.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

class SlotReelTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetGameSoundSlots(&sounds);
        GameFrame.frames = 1;
        reel.Init(nullptr);
    }
    void TearDown() override { SetGameSoundSlots(nullptr); }
    // A spin as the display starts it.
    void Spin(bool win, bool reach, bool bonus)
    {
        reel.stopTimers[0] = 8;
        reel.stopTimers[1] = 16;
        reel.stopTimers[2] = 32;
        reel.phase = 1;
        reel.win = win ? 1 : 0;
        reel.reach = reach ? 1 : 0;
        reel.bonusPending = bonus ? 1 : 0;
    }
    // The plays of the updates, as "update: sound".
    std::vector<std::string> Run(int32_t updates)
    {
        std::vector<std::string> plays;
        for (int32_t u = 1; u <= updates; ++u) {
            sounds.calls.clear();
            reel.Update();
            for (const std::string& call : sounds.calls)
                if (call.rfind("play ", 0) == 0)
                    plays.push_back(std::to_string(u) + ": " + call.substr(5, 3));
        }
        return plays;
    }

    FakeGameSoundSlots sounds;
    SlotReel reel;
};

TEST_F(SlotReelTest, ReelsStopAt8_16And32WithTheirSoundsByTheSpinsFlags)
{
    const struct {
        bool win, reach, bonus;
        const char* second;
    } cases[] = {{true, false, false, "434"}, {false, false, false, "436"}, {false, true, false, "437"},
                 {false, false, true, "437"}};
    for (const auto& c : cases) {
        reel.Init(nullptr);
        Spin(c.win, c.reach, c.bonus);
        EXPECT_EQ(Run(32), (std::vector<std::string>{"8: 433", std::string("16: ") + c.second, "32: 435"}))
            << c.win << c.reach << c.bonus;
        EXPECT_EQ(reel.reach, 0);
    }
}

TEST_F(SlotReelTest, AWinningSpinPlaysTheBannerFor85UpdatesAndTheReelsSlideOut)
{
    Spin(true, false, true);
    Run(32);
    ASSERT_EQ(reel.bonusCounter, -1);
    int32_t updates = 0;
    while (reel.bonusCounter < 0 && updates < 100) {
        reel.Update();
        ++updates;
    }
    ASSERT_EQ(reel.bonusCounter, 1) << "started once the phase reached 18, and counted in the same update";
    EXPECT_EQ(reel.bannerFlags[0], 1);
    EXPECT_EQ(sounds.calls.back(), "play 438 category 0");
    int32_t banner = 1;
    while (reel.bonusCounter >= 0 && banner < 200) {
        reel.Update();
        ++banner;
    }
    EXPECT_EQ(banner, 85);
    EXPECT_EQ(reel.bannerEnded, 1);
    EXPECT_EQ(reel.bannerFlags[0], 0);
    for (int32_t i = 0; i < 100 && reel.phase != 0; ++i)
        reel.Update();
    EXPECT_EQ(reel.phase, 0) << "slid out";
    reel.ClearBannerEnded(0);
    EXPECT_EQ(reel.bannerEnded, 0);
}

TEST_F(SlotReelTest, ClearingBonusFlagsByKind)
{
    const struct {
        int32_t kind;
        uint32_t left;
    } cases[] = {{1, 0x0D}, {2, 0x0F}, {3, 0x07}, {4, 0x0E}, {0, 0x0B}, {9, 0x0B}};
    for (const auto& c : cases) {
        reel.bonusFlags = 0x0F;
        reel.ClearBonusFlag(c.kind);
        EXPECT_EQ(reel.bonusFlags, c.left) << c.kind;
    }
}

} // namespace
