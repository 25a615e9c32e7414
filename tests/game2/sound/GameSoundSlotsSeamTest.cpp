// Game code reaches the sound layer through GameSoundSlots, and its tests through the one fake: the same
// calls must give the same handles and the same answers from both, or a test would pass against a fake
// that the running game contradicts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameSoundFixture.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

class GameSoundSlotsSeam : public GameSoundFixture {
protected:
    void SetUp() override
    {
        GameSoundFixture::SetUp();
        SetUpWithoutArchive();
    }

    // Runs the same script against the layer and the fake; endSound ends a sound by itself.
    void OnBoth(const std::function<void(GameSoundSlots&, const std::function<void(uint32_t)>&)>& script)
    {
        script(sound, [&](uint32_t handle) {
            static_cast<PlaybackSound*>(sound.Slot(handle & 0xFF).handle.GetAttachedSound())->Shutdown();
        });
        script(fake, [&](uint32_t handle) { fake.EndSound(handle); });
    }

    FakeGameSoundSlots fake;
};

TEST_F(GameSoundSlotsSeam, TheFakeHandsOutAndValidatesHandlesAsTheLayerDoes)
{
    std::vector<std::string> answers[2];
    int run = 0;
    OnBoth([&](GameSoundSlots& slots, const std::function<void(uint32_t)>& endSound) {
        std::vector<std::string>& out = answers[run++];
        const uint32_t a = slots.Play(5, 0);
        const uint32_t b = slots.Play3D(6, 2, 1, 2, 3);
        const uint32_t c = slots.PrepareSound(false, 7, 0, 0, 0, 1);
        slots.Stop(a, 0);
        const uint32_t d = slots.Play(8, 0); // slot 0 again with the next serial
        endSound(c);
        const uint32_t e = slots.Play(9, 0); // slot 2 stays taken until the ended sound is looked at
        const bool cValid = slots.IsValid(c);
        const uint32_t f = slots.Play(10, 0); // now slot 2 is free
        for (uint32_t handle : {a, b, c, d, e, f})
            out.push_back(std::to_string(handle));

        // Foreign and damaged handles: bit 31 clear, bit 30 set, slot 64 and above, a serial off by one.
        const uint32_t checks[] = {a, b, c, d, e, f, 0u, 0xFFFFFFFFu, b & 0x7FFFFFFFu, b | 0x40000000u,
            (b & ~0xFFu) | 64u, (b & ~0xFFu) | 0xFFu, b + 0x100u, b - 0x100u};
        std::string validity;
        for (uint32_t handle : checks)
            validity += slots.IsValid(handle) ? '1' : '0';
        out.push_back(validity);
        out.push_back(cValid ? "c valid" : "c ended");
        out.push_back(std::to_string(slots.IsPlayingId(6)) + std::to_string(slots.IsPlayingId(5)));
        slots.SetVolumeById(8, 0.25f);
        out.push_back(std::to_string(slots.GetVolumeById(8)) + " " + std::to_string(slots.GetVolumeById(5)));
        out.push_back(std::to_string(slots.SlotVolume(a)) + " " + std::to_string(slots.SlotPitch(a)));
    });

    EXPECT_EQ(answers[0], answers[1]);
    ASSERT_EQ(answers[1].size(), 11u);
    EXPECT_EQ(answers[1][0], std::to_string(0x80000000u)) << "slot 0, serial 0";
    EXPECT_EQ(answers[1][3], std::to_string(0x80000300u)) << "slot 0, serial 3";
    EXPECT_EQ(answers[1][4], std::to_string(0x80000403u)) << "the ended sound still holds slot 2";
    EXPECT_EQ(answers[1][5], std::to_string(0x80000502u));
    EXPECT_EQ(answers[1][6], "01011100000000");
    EXPECT_EQ(answers[1][7], "c ended");
    EXPECT_EQ(answers[1][8], "10");
    EXPECT_EQ(answers[1][9], "0.250000 -1.000000");
    EXPECT_EQ(answers[1][10], "-1.000000 0.000000");
}

TEST_F(GameSoundSlotsSeam, GroupsAndTheListenerPassThroughTheSeam)
{
    GameSoundSlots& slots = sound;
    SetGameSoundSlots(&slots);
    ASSERT_TRUE(GetGameSoundSlots()->RequestLoadGroup(3, false));
    EXPECT_TRUE(GetGameSoundSlots()->IsLoadBusy());
    sound.ServeLoadRequest();
    EXPECT_TRUE(GetGameSoundSlots()->IsLoadIdle());
    EXPECT_TRUE(GetGameSoundSlots()->ReleaseGroup(3));
    EXPECT_FALSE(GetGameSoundSlots()->ReleaseGroup(4)) << "never loaded";

    const Vec3 eye = {0, 10, 0};
    const Vec3 target = {0, 10, -5};
    GetGameSoundSlots()->SetListenerCamera(eye, target, nullptr);
    SetGameSoundSlots(nullptr);
    EXPECT_FLOAT_EQ(sound.ListenerMatrix().m[2][2], 1.0f) << "the view looks down -z";
    EXPECT_FLOAT_EQ(sound.ListenerMatrix().m[1][3], -10.0f) << "from the eye's height";
}

} // namespace
