// Sound players: the priority order that picks the sound to steal (the oldest of the lowest), the playable
// count and its limit, the re-sort after priorities change, and lending player heaps to sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mw/snd/SoundPlayer.h"
#include "support/mw/FakeSound.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::SoundPlayer;

std::vector<FakeSound*> ByPriority(SoundPlayer& player)
{
    // Collects the sounds in visiting order: lowest priority first and, among equals, the oldest
    // first. The cast holds because these tests append nothing but FakeSound objects.
    std::vector<FakeSound*> order;
    player.ForEachByPriority([&](mw::snd::BasicSound& sound) { order.push_back(static_cast<FakeSound*>(&sound)); });
    return order;
}

TEST(SoundPlayer, AFullPlayerStealsTheOldestLowestSoundForAnEqualOrHigherOne)
{
    // The sounds are declared before the player, so they are destroyed after it.
    FakeSound older(64), newer(64), equal(64), lower(63);
    SoundPlayer player;
    player.SetPlayableSoundCount(2);
    ASSERT_TRUE(player.AppendSound(&older));
    ASSERT_TRUE(player.AppendSound(&newer));
    // Both places are taken at priority 64. A new 64 ties with the lowest and may steal its place,
    // while 63 is below it and is refused.
    EXPECT_TRUE(player.CanPlaySound(64));
    EXPECT_FALSE(player.CanPlaySound(63));
    EXPECT_FALSE(player.AppendSound(&lower));
    EXPECT_EQ(lower.GetSoundPlayer(), nullptr);
    EXPECT_TRUE(player.AppendSound(&equal));
    EXPECT_EQ(older.shutdowns, 1);
    EXPECT_EQ(older.GetSoundPlayer(), nullptr);
    EXPECT_EQ(ByPriority(player), (std::vector<FakeSound*>{&newer, &equal}));
    // A count of zero drops both remaining sounds, and then even the highest priority finds no
    // place.
    player.SetPlayableSoundCount(0);
    EXPECT_FALSE(player.CanPlaySound(127));
    EXPECT_EQ(player.GetPlayingSoundCount(), 0);
}

TEST(SoundPlayer, LoweringTheCountShutsTheLowestSoundsOldestFirst)
{
    FakeSound a(50), b(40), c(40), d(60);
    SoundPlayer player;
    player.SetPlayableSoundCount(4);
    for (FakeSound* sound : {&a, &b, &c, &d})
        ASSERT_TRUE(player.AppendSound(sound));
    // b and c tie at 40 and b was appended first, so b is the first to go.
    EXPECT_EQ(ByPriority(player), (std::vector<FakeSound*>{&b, &c, &a, &d}));
    player.SetPlayableSoundCount(1);
    EXPECT_EQ(b.shutdowns + c.shutdowns + a.shutdowns, 3);
    EXPECT_EQ(d.shutdowns, 0);
    EXPECT_EQ(ByPriority(player), (std::vector<FakeSound*>{&d}));

    PanicCapture panics;
    player.SetPlayableSoundLimit(3);
    // 5 is over the limit of 3, so the count is cut to 3 and one report is made.
    player.SetPlayableSoundCount(5);
    EXPECT_EQ(player.GetPlayableSoundCount(), 3);
    ASSERT_EQ(panics.Reports().size(), 1u);
    EXPECT_NE(panics.Reports()[0].find("playable sound count is over limit."), std::string::npos);
}

TEST(SoundPlayer, TheUpdateResortsByCurrentPriorityKeepingAgeAmongEquals)
{
    FakeSound a(10), b(20), c(30);
    SoundPlayer player;
    player.SetPlayableSoundCount(8);
    for (FakeSound* sound : {&a, &b, &c}) {
        ASSERT_TRUE(player.AppendSound(sound));
        sound->RequestStart();
    }
    c.SetPriority(10); // re-inserted after a, the older of the two
    EXPECT_EQ(ByPriority(player), (std::vector<FakeSound*>{&a, &c, &b}));
    a.SetPriority(127);
    b.SetPriority(10);
    player.Update();
    // c stands before b although b was appended first, because c reached priority 10 earlier.
    EXPECT_EQ(ByPriority(player), (std::vector<FakeSound*>{&c, &b, &a}));
    // The update ran every sound: each started its player.
    for (FakeSound* sound : {&a, &b, &c})
        EXPECT_TRUE(sound->IsStarted());
}

TEST(SoundPlayer, PlayerHeapsAreLentClearedAndComeBackAtTheEnd)
{
    // With 32-byte alignment no bytes are lost to rounding up the start, so each heap offers its
    // full 256.
    alignas(32) static uint8_t memory[2][256];
    mw::snd::PlayerHeap first, second;
    ASSERT_TRUE(first.Create(memory[0], 256));
    ASSERT_TRUE(second.Create(memory[1], 256));
    FakeSound one, two, three;
    SoundPlayer player;
    player.SetPlayableSoundCount(4);
    player.AppendPlayerHeap(&first);
    player.AppendPlayerHeap(&second);
    for (FakeSound* sound : {&one, &two, &three})
        ASSERT_TRUE(player.AppendSound(sound));
    // Uses part of the heap beforehand, so that the full 256 bytes seen after lending prove the
    // clearing.
    ASSERT_NE(first.Alloc(64), nullptr);
    EXPECT_EQ(player.AllocPlayerHeap(&one), &first);
    EXPECT_EQ(first.GetFreeSize(), 256u); // cleared when lent
    EXPECT_EQ(player.AllocPlayerHeap(&two), &second);
    EXPECT_EQ(player.AllocPlayerHeap(&three), nullptr);
    EXPECT_EQ(one.GetPlayerHeap(), &first);
    one.Shutdown(); // gives its heap back
    EXPECT_EQ(first.GetSound(), nullptr);
    // Only the first heap is free again; the second is still lent to two.
    EXPECT_EQ(player.GetFreePlayerHeapCount(), 1);
    EXPECT_EQ(player.AllocPlayerHeap(&three), &first);
}

} // namespace
