// The sound commands as scripts call them, over the test's sound slots and the real stage manager: the
// music and its volume request, sound handles that end, the crowd noise, the area-sound volume and the
// effect sends.
#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/sound/StageMusic.h"
#include "game2/sound/StageSound.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Puts a fake sound layer under the real music, area-sound and stage code. That code keeps its
// state in globals and a singleton, so set-up saves or resets it and tear-down puts it back;
// otherwise one test's music or crowd would be heard by the next.
class ScriptSoundCommandCalls : public ScriptRuntimeTest {
protected:
    void SetUp() override
    {
        ScriptRuntimeTest::SetUp();
        SetGameSoundSlots(&sound);
        StageMusic() = StageMusicState();
        savedAreas = StageSound::State();
        // An area volume of 0.4 is the starting point of the step values expected below: 0.6 to go
        // up to full and 0.4 to go down to silence.
        StageSound::State().volume = StageSound::State().targetVolume = 0.4f;
        StageSound::State().volumeStep = 0.0f;
        stage = &StageManager::GetInstance();
        savedSends = ScriptFxSend;
    }
    void TearDown() override
    {
        // -1 means that no crowd sound is held. The stage manager outlives the test, so a handle
        // into this fixture's slots must not stay in it.
        stage->stageSound = -1;
        stage->Teardown();
        ScriptFxSend = savedSends;
        StageSound::State() = savedAreas;
        StageMusic() = StageMusicState();
        // The fake is a member of the fixture and is destroyed with it, so the global link has to
        // be cut before that.
        SetGameSoundSlots(nullptr);
        ScriptRuntimeTest::TearDown();
    }
    // Scripts have only signed integers, while the slots are keyed by unsigned handles.
    uint32_t Handle(int32_t value) const { return uint32_t(value); }

    FakeGameSoundSlots sound;
    StageSoundState savedAreas;
    ScriptFxSends savedSends;
    StageManager* stage = nullptr;
    ScriptCommandCall call;
};


// Follows one piece of music from its start to its stop, then stops again without music. The two
// stops take different ways: the first goes to the sound layer, the second turns to the area
// sounds.
TEST_F(ScriptSoundCommandCalls, TheMusicRequestRunsOverItsTimeAndStoppingWithoutMusicFadesTheAreaSounds)
{
    EXPECT_EQ(call.Int("IsBgmRequestVolume", "I"), 1) << "no request yet";
    const int32_t music = call.Int("BgmPlay", "II", {30});
    ASSERT_NE(music, 0);
    EXPECT_EQ(sound.slots[Handle(music)].category, 1);

    // Time counts 100 units to a frame, so 12000 is 120 frames. With one frame per tick the volume
    // falls from 1 to 0 in 120 updates, and the poll answers 1 again only when the last one is
    // done.
    EXPECT_EQ(call.Int("BgmRequestVolume", "IFI", {0.0f, 12000}), 1);
    EXPECT_EQ(call.Int("IsBgmRequestVolume", "I"), 0) << "a request runs";
    for (int tick = 0; tick < 60; ++tick)
        UpdateBgmRequests();
    EXPECT_NEAR(sound.slots[Handle(music)].volume, 0.5f, 1e-4f) << "half way after 60 of 120 frames";
    EXPECT_EQ(call.Int("IsBgmRequestVolume", "I"), 0);
    for (int tick = 0; tick < 60; ++tick)
        UpdateBgmRequests();
    EXPECT_EQ(call.Int("IsBgmRequestVolume", "I"), 1);

    // Pausing answers 1 with or without music; the music pauses at once.
    EXPECT_EQ(call.Int("BgmPause", "I"), 1);
    EXPECT_TRUE(sound.slots[Handle(music)].paused);
    EXPECT_EQ(call.Int("BgmResume", "I"), 1);
    EXPECT_FALSE(sound.slots[Handle(music)].paused);

    // Cleared so that the comparison below sees the stop alone and not the calls of the start and
    // the volume request.
    sound.calls.clear();
    EXPECT_EQ(call.Int("BgmStop", "II", {6000}), 0);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop " + std::to_string(Handle(music)) + " fade 6000"}));
    EXPECT_EQ(StageSound::State().targetVolume, 1.0f) << "music stopped: the area sounds stay where its start put them";

    EXPECT_EQ(call.Int("BgmStop", "II", {6000}), 0);
    EXPECT_EQ(StageSound::State().targetVolume, 0.0f) << "no music: the area sounds go down";
    // The area volume is still 0.4 because UpdateBgmRequests does not move it. The step spreads
    // that 0.4 over 120 frames, the same span the crowd's start uses below.
    EXPECT_FLOAT_EQ(StageSound::State().volumeStep, -0.4f / 120.0f);
    EXPECT_EQ(call.Int("BgmPause", "I"), 1);
}

// A handle is checked before each use, so a script may keep one after its sound has ended. The
// volume then reads -1, which no real volume can be mistaken for, and the other commands do
// nothing.
TEST_F(ScriptSoundCommandCalls, HandleCommandsActWhileTheSoundLivesAndReadMinusOneAfter)
{
    const int32_t effect = call.Int("SoundPlay", "III", {412, 0});
    ASSERT_NE(effect, 0);
    EXPECT_EQ(call.Int("SoundSetVolume", "IIF", {effect, 0.25f}), 0);
    EXPECT_EQ(call.Float("SoundGetVolume", "FI", {effect}), 0.25f);
    call.Int("SoundPause", "II", {effect});
    EXPECT_TRUE(sound.slots[Handle(effect)].paused);
    call.Int("SoundPauseResume", "II", {effect});
    EXPECT_FALSE(sound.slots[Handle(effect)].paused);

    // The fade reaches the sound layer as given: the layer turns 50 into no frames at all.
    sound.calls.clear();
    call.Int("SoundStop", "III", {effect, 50});
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop " + std::to_string(Handle(effect)) + " fade 50"}));

    sound.calls.clear();
    // Three ways to hold no sound: a handle that was good until the stop above, the 0 a failed
    // start returns, and a number that was never given out.
    for (int32_t stale : {effect, 0, 12345}) {
        SCOPED_TRACE(stale);
        EXPECT_EQ(call.Float("SoundGetVolume", "FI", {stale}), -1.0f);
        call.Int("SoundSetVolume", "IIF", {stale, 0.5f});
        call.Int("SoundPause", "II", {stale});
        call.Int("SoundPlayPrePlay", "II", {stale});
        EXPECT_EQ(call.Int("IsSoundPlayPre", "II", {stale}), 0);
    }
    EXPECT_TRUE(sound.calls.empty()) << "nothing reaches the layer for a sound that is gone";

    // A prepared sound reports ready once its data is, and starts when the script says so.
    const int32_t prepared = call.Int("SoundPlayPre", "III", {413, 2});
    ASSERT_NE(prepared, 0);
    // The fake's flag is set by hand to play the part of loading. Being ready does not start the
    // sound: started stays false until SoundPlayPrePlay.
    sound.slots[Handle(prepared)].prepared = false;
    EXPECT_EQ(call.Int("IsSoundPlayPre", "II", {prepared}), 0);
    sound.slots[Handle(prepared)].prepared = true;
    EXPECT_EQ(call.Int("IsSoundPlayPre", "II", {prepared}), 1);
    EXPECT_FALSE(sound.slots[Handle(prepared)].started);
    call.Int("SoundPlayPrePlay", "II", {prepared});
    EXPECT_TRUE(sound.slots[Handle(prepared)].started);

    // The last three arguments are the position in x, y, z order, so z is 3.
    const int32_t placed = call.Int("SoundPlay3D", "IIIFFF", {2800, 0, 1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(sound.slots[Handle(placed)].positioned);
    EXPECT_EQ(sound.slots[Handle(placed)].position.z, 3.0f);
    // With the slots full a start answers 0, the same value the stale-handle loop above shows to
    // be harmless when passed on.
    sound.full = true;
    EXPECT_EQ(call.Int("SoundPlay", "III", {412, 0}), 0) << "no free slot";
}

// The stage manager holds one crowd at a time. A second start is refused with 0 and makes no
// sound, yet it still raises the area sounds, so the two effects of the command must be kept
// apart.
TEST_F(ScriptSoundCommandCalls, TheCrowdPlaysOnceAndBringsTheAreaSoundsUp)
{
    EXPECT_EQ(call.Int("SoundPlayGaya", "II", {700}), 1);
    const uint32_t crowd = uint32_t(stage->stageSound);
    EXPECT_EQ(sound.slots[crowd].sound, 700);
    EXPECT_EQ(sound.slots[crowd].category, 0);
    EXPECT_EQ(StageSound::State().targetVolume, 1.0f);
    // From 0.4 up to 1.0 is 0.6, taken over 120 frames.
    EXPECT_FLOAT_EQ(StageSound::State().volumeStep, 0.6f / 120.0f);

    // Lowered by hand so that the refused start below can be seen to raise the target again.
    StageSound::State().targetVolume = 0.0f;
    EXPECT_EQ(call.Int("SoundPlayGaya", "II", {701}), 0) << "the first crowd is kept";
    EXPECT_EQ(uint32_t(stage->stageSound), crowd);
    EXPECT_EQ(sound.CountOf(701), 0);
    EXPECT_EQ(StageSound::State().targetVolume, 1.0f) << "the area sounds come up all the same";

    call.Int("SetGayaVolume", "IF", {0.3f});
    EXPECT_EQ(sound.slots[crowd].volume, 0.3f);
    call.Int("SoundStopGaya", "I");
    EXPECT_EQ(stage->stageSound, -1);
    EXPECT_FALSE(sound.IsValid(crowd));
    // After the stop the handle is -1, so a second stop and a volume change must end before they
    // reach the sound layer.
    sound.calls.clear();
    call.Int("SoundStopGaya", "I");
    call.Int("SetGayaVolume", "IF", {0.3f});
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(ScriptSoundCommandCalls, TheAreaVolumeStepsOverItsTimeOrAppliesAtOnce)
{
    call.Int("SetStageSoundVolume", "IFI", {1.0f, 6000});
    EXPECT_EQ(StageSound::State().targetVolume, 1.0f);
    // The command only sets the target and the step, (1.0 - 0.4) / 60 = 0.01 per frame; the volume
    // itself stays at 0.4 until the area sounds are updated.
    EXPECT_FLOAT_EQ(StageSound::State().volumeStep, 0.6f / 60.0f) << "6000 units: 60 frames";
    EXPECT_EQ(StageSound::State().volume, 0.4f);

    // A time of 0 would leave no frames to divide by, so the volume is set directly and the step
    // becomes 1.
    call.Int("SetStageSoundVolume", "IFI", {0.2f, 0});
    EXPECT_EQ(StageSound::State().volume, 0.2f) << "time 0: at once";
    EXPECT_EQ(StageSound::State().volumeStep, 1.0f);
}

TEST_F(ScriptSoundCommandCalls, SendsSetTheirChannelsTargetsAndTheSideJobMusicIsPlayedOnlyFromItsTable)
{
    // Each command in turn over what the one before it left.
    struct SendCase {
        const char* command;
        float level;
        // The expected targets of channels 0 and 1 after the command, including what an earlier
        // command left in the channel it does not touch.
        float first, second;
    };
    // The order matters: the first command sets both channels to 0.5, the second changes only
    // channel 0 to 0.2, and the third changes only channel 1 to 0.7 while the 0.2 remains.
    for (const SendCase& c : {SendCase{"SetSoundFxSend", 0.5f, 0.5f, 0.5f}, SendCase{"SetSoundFx0ChSend", 0.2f, 0.2f, 0.5f},
                              SendCase{"SetSoundFx1ChSend", 0.7f, 0.2f, 0.7f}}) {
        SCOPED_TRACE(c.command);
        call.Int(c.command, "IF", {c.level});
        EXPECT_EQ(ScriptFxSend.target[0], c.first);
        EXPECT_EQ(ScriptFxSend.target[1], c.second);
    }

    // The table is static and shared with the rest of the process, so the entry is saved here and
    // written back at the end. The checks in between are EXPECTs, which do not leave the test
    // before that.
    const int32_t saved = DaRidiziVude::sideJobMusic[3];
    DaRidiziVude::sideJobMusic[3] = 77;
    call.Int("SMBgmPlay", "II", {3});
    EXPECT_EQ(StageMusic().number, 77);
    EXPECT_TRUE(IsBgmPlaying());
    sound.calls.clear();
    // The indices lie just below the table, just past its end and far beyond it. The command has
    // to test the range before it reads an entry.
    for (int32_t outside : {-1, DaRidiziVude::kSideJobMusicEntries, 1 << 30}) {
        call.Int("SMBgmPlay", "II", {outside});
        EXPECT_EQ(StageMusic().number, 77);
    }
    EXPECT_TRUE(sound.calls.empty()) << "an index outside the table plays nothing";
    // The handle is compared as well as the number, because restarting the same music would keep
    // 77 but give a new handle.
    const uint32_t playing = StageMusic().handle;
    // Entries of 0 and below count as unfilled, so a valid index alone is not enough to start
    // music.
    for (int32_t unfilled : {0, -5}) {
        DaRidiziVude::sideJobMusic[3] = unfilled;
        call.Int("SMBgmPlay", "II", {3});
        EXPECT_EQ(StageMusic().handle, playing) << "entry " << unfilled << " keeps the stage's music";
        EXPECT_EQ(StageMusic().number, 77);
    }
    EXPECT_TRUE(sound.calls.empty()) << "an unfilled entry plays nothing";
    DaRidiziVude::sideJobMusic[3] = saved;
}

} // namespace
