/*
 * Checks how option volumes, archive flags, screen points, footstep labels and the camera shape
 * what a sound does. The fixture writes a small archive whose sounds differ in their flags, opens
 * it and starts control; from then on Play reads the flags to choose a category or to treat a
 * sound as a screen sound. Results are read from the slot or category and, after Apply, from the
 * playback side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameSoundFixture.h"
#include "console/mtx/Mtx34.h"
#include "support/mw/PanicCapture.h"

namespace {

// Sounds by id with their flags (the low byte of the archive's user parameter).
enum : int32_t { kPlain, kMusicPair, kCategory8, kPair4, kPair5, kPair2, kPair3, kScreen, kScreen2D, kSoundCount };
// Indexed by the enum above, so the two must keep the same order.
constexpr uint32_t kFlags[kSoundCount] = {0x00, 0x12, 0x40, 0x06, 0x16, 0x04, 0x14, 0x01, 0x09};

class GameSoundSettings : public GameSoundFixture {
protected:
    void SetUp() override
    {
        GameSoundFixture::SetUp();
        RsarWriter writer;
        for (int32_t id = 0; id < kSoundCount; ++id) {
            RsarWriter::Sound s;
            s.label = "S" + std::to_string(id);
            // The upper byte is filled so that a lookup of the whole parameter can be told from
            // one of the flags alone.
            s.userParam = 0xAB00 | kFlags[id];
            // The position in this list becomes the sound's id, which is why label S4 is later
            // found as 4.
            writer.sounds.push_back(s);
        }
        OpenArchive(writer);
        // Comes after the archive is open, since the sounds and their flags are read from it.
        sound.StartControl();
    }
    PlaybackSound& SoundOf(uint32_t handle)
    {
        return *static_cast<PlaybackSound*>(sound.Slot(handle & 0xFF).handle.GetAttachedSound());
    }
};

TEST_F(GameSoundSettings, OptionVolumesSetTheMainOutOfTheirCategoriesOnly)
{
    EXPECT_EQ(sound.Category(1).mainOutVolume, 1.0f);
    EXPECT_EQ(sound.Category(1).remoteOutVolume, 0.0f) << "no remote output";
    // Options count in 128ths, so 64 gives 0.5.
    sound.SetOptionVolume(SoundOption::Music, 64);
    for (int32_t category : {1, 3, 5, 7})
        EXPECT_EQ(sound.Category(category).mainOutVolume, 0.5f) << category;
    for (int32_t category : {0, 2, 4, 6, 8})
        EXPECT_EQ(sound.Category(category).mainOutVolume, 1.0f) << category;

    sound.SetOptionVolume(SoundOption::StageEffects, 64);
    sound.SetOptionVolume(SoundOption::EffectsDuck, 64);
    // The stage and duck options multiply: 0.5 * 0.5 = 0.25. Category 6 takes neither of them.
    EXPECT_EQ(sound.Category(0).mainOutVolume, 0.25f);
    EXPECT_EQ(sound.Category(6).mainOutVolume, 1.0f) << "the plain effects volume";
    EXPECT_EQ(sound.Category(9).remoteOutVolume, 1.0f) << "categories past 8 are not touched";

    // A live sound follows its category at once.
    const uint32_t handle = sound.Play(kPlain, 0);
    sound.SetOptionVolume(SoundOption::Effects, 32);
    SoundOf(handle).Apply();
    // The effects option of 32 adds a third factor of 0.25 to the 0.25 already there, giving
    // 0.0625, and the sound started before the change gets it.
    EXPECT_FLOAT_EQ(SoundOf(handle).player.mainOutVolume, 0.25f * 0.25f);
}

TEST_F(GameSoundSettings, TheStartHookMovesSoundsIntoTheirCategoryPairButNeverOutOfSixOrSeven)
{
    struct Case {
        int32_t sound;
        int32_t asked;
        int32_t category;
    };
    // A music sound asked for in 6 or 7 stays there, but the category 8 flag does move a sound out
    // of 7. The plain sound keeps whatever was asked.
    const Case cases[] = {{kMusicPair, 0, 1}, {kMusicPair, 6, 6}, {kMusicPair, 7, 7}, {kCategory8, 7, 8},
                          {kPair4, 0, 4},     {kPair5, 1, 5},     {kPair2, 0, 2},     {kPair3, 0, 3},
                          {kPlain, 3, 3}};
    for (const Case& c : cases) {
        // The music sound is played three times; a new tick for each case keeps a repeat from
        // being deferred.
        NextTick();
        const uint32_t handle = sound.Play(c.sound, c.asked);
        EXPECT_EQ(sound.GetCategory(handle), c.category) << "sound " << c.sound << " asked " << c.asked;
    }
}

TEST_F(GameSoundSettings, ScreenSoundsAre2DAndPannedByTheScreenPointInitiallyAndEachTick)
{
    // W = 640: the initial pan has half-width 160, the per-tick one 240.
    host.screenX = 480.0f;
    const uint32_t handle = sound.Play3D(kScreen, 0, 5.0f, 6.0f, 7.0f);
    EXPECT_EQ(sound.Slot(handle & 0xFF).positioned, 0);
    EXPECT_EQ(SoundOf(handle).actor, -1) << "set up unpositioned";
    // The point lies 160 right of the centre at 320, a full half-width of the initial pan, so the
    // result is 1.
    EXPECT_FLOAT_EQ(sound.GetPan(handle), 1.0f);
    EXPECT_EQ(sound.ScreenSoundCount(), 1u);

    struct Case {
        float x;
        bool onScreen;
        float pan;
    };
    // Per tick the offset from 320 is divided by 240: 440 gives 120 / 240 = 0.5, and 0 gives
    // -1.33, which is held at -1. A point off the screen centres the sound whatever its x.
    for (const Case& c : {Case{560, true, 1.0f}, Case{440, true, 0.5f}, Case{320, true, 0.0f}, Case{0, true, -1.0f},
                          Case{560, false, 0.0f}}) {
        host.screenX = c.x;
        host.onScreen = c.onScreen;
        sound.UpdateScreenPointPans();
        EXPECT_FLOAT_EQ(sound.GetPan(handle), c.pan) << c.x << " " << c.onScreen;
    }

    // An "always 2D" screen sound loses its position first, so it keeps pan 0 from the start.
    host.screenX = 480.0f;
    host.onScreen = true;
    const uint32_t flat = sound.Play3D(kScreen2D, 0, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(sound.GetPan(flat), 0.0f);
    sound.UpdateScreenPointPans();
    EXPECT_FLOAT_EQ(sound.GetPan(flat), 160.0f / 240.0f) << "but is panned every tick";

    // Ended sounds leave the list in order.
    playback.sounds[0]->Shutdown();
    // After this pass only the second sound is still counted.
    sound.UpdateScreenPointPans();
    EXPECT_EQ(sound.ScreenSoundCount(), 1u);
}

TEST_F(GameSoundSettings, DisallowedScreenSoundsStartSilentAndStaySilentWhenAllowedAgain)
{
    sound.SetAllowScreenSounds(false);
    const uint32_t handle = sound.Play(kScreen, 0);
    // The silence is stored as the slot's own volume at the start, so allowing screen sounds later
    // finds no louder value to go back to.
    EXPECT_EQ(sound.GetVolume(handle), 0.0f);
    sound.Update();
    EXPECT_EQ(SoundOf(handle).GetVolume(), 0.0f);
    EXPECT_TRUE(SoundOf(handle).IsStarted()) << "started all the same";
    sound.SetAllowScreenSounds(true);
    sound.UpdateScreenPointPans();
    EXPECT_EQ(sound.GetVolume(handle), 0.0f);
    // A silenced sound is still tracked as a screen sound.
    EXPECT_EQ(sound.ScreenSoundCount(), 1u);
}

TEST_F(GameSoundSettings, FootstepLabelsTellTheSequenceTheGround)
{
    const uint32_t handle = sound.Play(kPlain, 0);
    sound.FootstepCallback(handle, "sKEL_FootWalk", 3);
    // Variable 0 receives four times the ground number here: 3 becomes 12, and 1 becomes 4 below.
    EXPECT_EQ(SoundOf(handle).variables.at(0), 12);
    // These calls pass ground 1, so any label wrongly accepted would turn the 12 into a 4.
    for (const char* other : {"sKEL_Footwalk", "sKEL_FootWalk ", "sQOB_SE_Foot_Brace", ""})
        sound.FootstepCallback(handle, other, 1);
    EXPECT_EQ(SoundOf(handle).variables.at(0), 12) << "labels match whole and case-sensitively";
    sound.FootstepCallback(handle, "sZEB_SE_Foot_Br", 1);
    EXPECT_EQ(SoundOf(handle).variables.at(0), 4);
}

TEST_F(GameSoundSettings, TheListenerFollowsTheCameraAndKeepsItsUnitDistanceAboveZero)
{
    const Vec3 eye = {1.0f, 2.0f, 3.0f}, target = {1.0f, 12.0f, 3.0f};
    sound.SetListenerCamera(eye, target, nullptr);
    // Looking straight up: the up vector is x.
    Mtx34 expected;
    // The view target is one unit from the eye, not the camera's ten. A y up vector would be
    // parallel to this view and leave no sideways axis, hence x, and hence the check for finite
    // values.
    const Vec3 up = {1.0f, 0.0f, 0.0f}, unitTarget = {1.0f, 3.0f, 3.0f};
    Mtx34MakeLookAt(&expected, &eye, &up, &unitTarget);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_TRUE(std::isfinite(playback.listener.m[r][c]));
            EXPECT_NEAR(playback.listener.m[r][c], expected.m[r][c], 1e-5f) << r << "," << c;
        }

    // Has to exist before the calls that fail their assertions, because it is what records the
    // messages.
    PanicCapture capture;
    sound.SetUnitDistance(0.0f);
    EXPECT_TRUE(capture.Saw("MW:Failed assertion unitDistance > 0.0f"));
    EXPECT_EQ(sound.UnitDistance(), 200.0f) << "the old distance kept";
    sound.SetInteriorSize(-1.0f);
    EXPECT_TRUE(capture.Saw("MW:Failed assertion interiorSize > 0.0f"));
    EXPECT_EQ(sound.InteriorSize(), -1.0f) << "stored anyway";
    sound.SetUnitDistance(50.0f);
    // The listener call carries the stored interior size of -1 together with the new unit
    // distance.
    EXPECT_EQ(playback.calls.back(), "listener -1 100 50");
}

TEST_F(GameSoundSettings, LabelsAndFlagsComeFromTheArchive)
{
    EXPECT_EQ(sound.FindLabelId("S4"), 4);
    // S44 begins with an existing label, so a prefix match would be caught here.
    EXPECT_EQ(sound.FindLabelId("S44"), -1);
    EXPECT_EQ(sound.SoundUserParam(kMusicPair), 0xAB12u);
    const char* labels[4];
    float volumes[4];
    sound.Play(kPair2, 0);
    ASSERT_EQ(sound.DebugListSounds(labels, volumes, 4), 1u);
    // kPair2 is the sixth entry of the enum, id 5.
    EXPECT_STREQ(labels[0], "S5");
}

} // namespace
