/*
 * Steps a set of glow streaks by hand on stack-built lists and walks the shared glow texture
 * through its unload states. An update runs only with both run flags set, no freeze and the two
 * global frame counters one apart. It then moves each streak along with its owner, brightens and
 * advances it, and passes those close to or beyond their target from the live list to the free
 * list. The frame counters and the texture state are global, so each test sets the values it
 * relies on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game2/effect/GlowStreaks.h"
#include "game2/system/main/GameSystem.h"

namespace {

class GlowStreaks : public testing::Test {
protected:
    void SetUp() override
    {
        GameFrame.frames = 1;
        GameFrame.framesMinusOne = 0;
        set.flags = GlowStreakSet::kFlagRunA | GlowStreakSet::kFlagRunB;
        set.ownerPosition = &owner;
    }
    // Links streaks into list 0 in order.
    void Link(std::vector<GlowStreak*> streaks)
    {
        // Joins the streaks both ways, with the first as the list's head. The last one's next is
        // not written, so it must still be null. The set only points at the caller's streaks,
        // which have to outlive its use.
        GlowStreak* previous = nullptr;
        for (GlowStreak* s : streaks) {
            s->previous = previous;
            if (previous != nullptr)
                previous->next = s;
            else
                set.lists[0] = s;
            previous = s;
        }
        set.counts[0] = int32_t(streaks.size());
    }

    // The set keeps a pointer to this member, so assigning to it is how a test moves the owner.
    Vec3 owner = {0, 0, 0};
    GlowStreakSet set;
};

TEST_F(GlowStreaks, StreaksFadeInAccelerateFollowTheOwnerAndRetireNearTheirTarget)
{
    GlowStreak far, near, overshot;
    far.direction = {0, 0, 1};
    far.target = {0, 0, 100};
    far.alpha = 250;
    far.growth = 2;
    near.direction = {0, 0, 1};
    near.target = {0, 0, 1};
    near.growth = 2;
    overshot.position = {0, 0, 10};
    overshot.direction = {0, 0, 1};
    // The first step covers 0.5, from 10 to 10.5, which jumps over the target at 10.2. Retirement
    // must catch a streak that has passed its target as well as one just short of it, such as near
    // with 0.5 to go.
    overshot.target = {0, 0, 10.2f}; // passed on this tick
    overshot.growth = 2;
    Link({&far, &near, &overshot});
    // The previous owner position is still 0, so this tick shifts positions and targets alike by 3
    // in x.
    owner = {3, 0, 0};

    ASSERT_TRUE(set.UpdateStreaks());
    EXPECT_EQ(far.alpha, 255) << "250 reaches 255 and stays";
    EXPECT_FLOAT_EQ(far.travel, 1.0f);
    EXPECT_FLOAT_EQ(far.position.z, 0.5f) << "travel x speed x 0.5";
    EXPECT_FLOAT_EQ(far.position.x, 3.0f) << "moved with the owner";
    EXPECT_FLOAT_EQ(far.target.x, 3.0f);
    EXPECT_EQ(set.lists[0], &far);
    EXPECT_EQ(far.next, nullptr) << "the other two were retired";
    EXPECT_EQ(set.counts[0], 1);
    // Near retires first and overshot after it. Each goes in at the head, so the free list reads
    // overshot, near.
    EXPECT_EQ(set.freeList, &overshot) << "pushed at the head, the later one first";
    EXPECT_EQ(overshot.next, &near);
    EXPECT_FLOAT_EQ(set.previousOwnerPosition.x, 3.0f);

    ASSERT_TRUE(set.UpdateStreaks());
    EXPECT_EQ(far.alpha, 255);
    EXPECT_FLOAT_EQ(far.position.x, 3.0f) << "the owner stood still";
}

TEST_F(GlowStreaks, TheUpdateHoldsWhileFrozenOrOutOfStep)
{
    GlowStreak streak;
    streak.direction = {0, 0, 1};
    streak.target = {0, 0, 100};
    Link({&streak});
    owner = {5, 0, 0};
    // Each row breaks a single condition and leaves the others met, so every one of them must be
    // able to hold the update alone.
    const struct {
        const char* what;
        uint8_t flags;
        int32_t frames, framesMinusOne;
    } cases[] = {
        {"frozen", GlowStreakSet::kFlagRunA | GlowStreakSet::kFlagRunB | GlowStreakSet::kFlagFrozen, 1, 0},
        {"one run flag", GlowStreakSet::kFlagRunA, 1, 0},
        {"counters apart", GlowStreakSet::kFlagRunA | GlowStreakSet::kFlagRunB, 2, 0},
    };
    for (const auto& c : cases) {
        set.flags = c.flags;
        GameFrame.frames = c.frames;
        GameFrame.framesMinusOne = c.framesMinusOne;
        EXPECT_FALSE(set.UpdateStreaks()) << c.what;
        EXPECT_EQ(streak.alpha, 0) << c.what;
        // The stored position stays at 0 although the owner is at 5, so the movement made during a
        // hold is not lost to the next update that runs.
        EXPECT_FLOAT_EQ(set.previousOwnerPosition.x, 0.0f) << c.what;
    }
    GameFrame.frames = 1;
    GameFrame.framesMinusOne = 0;
}

TEST_F(GlowStreaks, TheTextureUnloadsOnlyFromALoadedStateThroughRequestAndPoll)
{
    // State 0 has nothing loaded: a request is refused, and a poll reports at once that the unload
    // is done.
    GlowTexture::state = 0;
    EXPECT_FALSE(GlowTexture::RequestUnload());
    EXPECT_EQ(GlowTexture::state, 0);
    EXPECT_TRUE(GlowTexture::PollUnload());
    for (uint8_t state : {uint8_t(1), uint8_t(2)}) {
        GlowTexture::state = state;
        EXPECT_FALSE(GlowTexture::PollUnload()) << int(state);
        EXPECT_EQ(GlowTexture::state, state);
    }
    // The loop leaves state 2, from which a request is accepted and moves to 5. The poll that
    // releases the texture still returns false; only the one after it returns true, so a caller
    // has to keep polling.
    EXPECT_TRUE(GlowTexture::RequestUnload());
    EXPECT_EQ(GlowTexture::state, 5);
    EXPECT_FALSE(GlowTexture::PollUnload()) << "released now";
    EXPECT_EQ(GlowTexture::state, 0);
    EXPECT_TRUE(GlowTexture::PollUnload());
}

} // namespace
