// The bike's sounds over the game's sound layer: positioned plays, handles the bike keeps as -1 when
// none, volume fades turned from frames into game time, and nothing asked of the layer for a dead handle.
#include <gtest/gtest.h>

#include "game2/player/GameBikeParts.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

class GameBikePartsTest : public testing::Test {
protected:
    GameBikePartsTest() { SetGameSoundSlots(&slots); }
    ~GameBikePartsTest() override { SetGameSoundSlots(nullptr); }

    FakeGameSoundSlots slots;
    GameBikeParts parts;
};

TEST_F(GameBikePartsTest, PlaysAtThePlaceAndSteersTheLiveSound)
{
    const int32_t handle = parts.PlaySound(2736, {1.0f, 2.0f, 3.0f});
    ASSERT_NE(handle, -1);
    EXPECT_TRUE(parts.IsSoundLive(handle));
    ASSERT_EQ(slots.slots.count(static_cast<uint32_t>(handle)), 1u);
    const FakeGameSoundSlots::Slot* slot = &slots.slots[static_cast<uint32_t>(handle)];
    EXPECT_EQ(slot->sound, 2736);
    EXPECT_TRUE(slot->positioned);
    EXPECT_FLOAT_EQ(slot->position.z, 3.0f);

    parts.SetVolume(handle, 30, 0.5f);
    EXPECT_EQ(slots.calls.back(), "volume 0.5 fade 3000") << "30 frames are 3000 units";
    EXPECT_FLOAT_EQ(parts.GetVolume(handle), 0.5f);
    parts.SetPitch(handle, 1.25f);
    EXPECT_FLOAT_EQ(slot->pitch, 1.25f);
    parts.SetSoundPosition(handle, {4.0f, 5.0f, 6.0f});
    EXPECT_FLOAT_EQ(slot->position.x, 4.0f);
    parts.StopSound(handle, 1800);
    EXPECT_FALSE(parts.IsSoundLive(handle));
}

TEST_F(GameBikePartsTest, ADeadOrMissingHandleAsksNothingOfTheLayer)
{
    EXPECT_FALSE(parts.IsSoundLive(-1));
    slots.calls.clear();
    parts.StopSound(-1, 0);
    parts.SetVolume(-1, 0, 1.0f);
    parts.SetPitch(-1, 2.0f);
    EXPECT_FLOAT_EQ(parts.GetVolume(-1), 0.0f);
    EXPECT_TRUE(slots.calls.empty());

    SetGameSoundSlots(nullptr);
    EXPECT_EQ(parts.PlaySound(2736, {}), -1) << "no sound layer: nothing plays";
}

} // namespace
