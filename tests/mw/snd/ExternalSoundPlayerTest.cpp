// An actor's own player limit: a new sound takes the lowest one's place at equal or higher priority,
// is refused below it or at a count of 0, and lowering the count drops the lowest sounds.
#include <gtest/gtest.h>

#include "mw/snd/ExternalSoundPlayer.h"
#include "support/mw/FakeSound.h"

namespace {

using mw::snd::ExternalSoundPlayer;

TEST(ExternalSoundPlayer, ANewSoundReplacesTheLowestAtEqualPriorityAndIsRefusedBelowIt)
{
    ExternalSoundPlayer player;
    FakeSound first(64), equal(64), lower(63);
    ASSERT_TRUE(player.AppendSound(&first));
    EXPECT_TRUE(player.CanPlaySound(64));
    EXPECT_FALSE(player.CanPlaySound(63));
    EXPECT_FALSE(player.AppendSound(&lower));
    EXPECT_EQ(first.shutdowns, 0);
    ASSERT_TRUE(player.AppendSound(&equal));
    EXPECT_EQ(first.shutdowns, 1);
    EXPECT_EQ(player.GetPlayingSoundCount(), 1);
    EXPECT_EQ(player.GetLowestPrioritySound(), &equal);

    player.SetPlayableSoundCount(0);
    EXPECT_EQ(equal.shutdowns, 1);
    EXPECT_EQ(player.GetPlayingSoundCount(), 0);
    FakeSound top(127);
    EXPECT_FALSE(player.CanPlaySound(127));
    EXPECT_FALSE(player.AppendSound(&top));
}

TEST(ExternalSoundPlayer, LoweringTheCountDropsTheOldestOfTheLowestAndStopsFadeOrEndAtOnce)
{
    ExternalSoundPlayer player;
    player.SetPlayableSoundCount(3);
    FakeSound a(40), b(40), c(90);
    for (FakeSound* s : {&a, &b, &c})
        ASSERT_TRUE(player.AppendSound(s));
    player.SetPlayableSoundCount(2);
    EXPECT_EQ(a.shutdowns, 1); // the oldest of the two lowest
    EXPECT_EQ(b.shutdowns, 0);

    for (FakeSound* s : {&b, &c}) {
        s->RequestStart();
        s->Update();
    }
    player.StopAllSound(10);
    EXPECT_EQ(b.shutdowns + c.shutdowns, 0);
    EXPECT_EQ(b.GetRemainingFadeFrames(), 10);
    player.StopAllSound(0);
    EXPECT_EQ(b.shutdowns, 1);
    EXPECT_EQ(c.shutdowns, 1);
    EXPECT_EQ(player.GetPlayingSoundCount(), 0);
}

} // namespace
