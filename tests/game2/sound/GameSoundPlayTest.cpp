/*
 * Plays, stops, pauses and delays sounds through the slot table with no archive open, then checks
 * both what the table answers for a handle and what the playback side received. A handle's low
 * byte leads to a slot, and the slot leads to the attached sound, whose output values are read
 * after Apply. Two clocks matter: NextTick opens a new tick for the rule on repeated starts, while
 * Update runs down timers, retries waiting sounds, ages the event log and lets the player start
 * what was asked for.
 */
#include <gtest/gtest.h>

#include "GameSoundFixture.h"

namespace {

class GameSoundSlotTable : public GameSoundFixture {
protected:
    void SetUp() override
    {
        GameSoundFixture::SetUp();
        SetUpWithoutArchive();
    }
    // Goes by the low byte alone and ignores the serial, so a stale handle would lead to whatever
    // the slot holds now. Tests that look at a sound after its slot is freed take the reference
    // beforehand.
    PlaybackSound& SoundOf(uint32_t handle)
    {
        return *static_cast<PlaybackSound*>(sound.Slot(handle & 0xFF).handle.GetAttachedSound());
    }
    // Scans the whole log and skips unused entries, since their kind byte says nothing. The tests
    // below see kind 0 for a start, 1 for a stop and 2 for a refused set-up.
    uint32_t EventsOfKind(uint8_t kind)
    {
        uint32_t count = 0;
        for (uint32_t i = 0; i < GameSound::kEventCount; ++i)
            count += sound.Event(i).used != 0 && sound.Event(i).kind == kind ? 1 : 0;
        return count;
    }
};

TEST_F(GameSoundSlotTable, HandlesCarryTheSerialAndSlotAndAnEndedSoundFreesItsSlotAtTheNextLook)
{
    const uint32_t first = sound.Play(5, 0);
    EXPECT_EQ(first, 0x80000000u) << "slot 0, serial 0";
    const uint32_t second = sound.Play(6, -1);
    // Bit 31 marks a handle, the serial sits above the low byte and the slot is the low byte:
    // serial 1 and slot 1 give 0x80000000 + 0x100 + 1.
    EXPECT_EQ(second, 0x80000101u);
    EXPECT_EQ(sound.GetCategory(second), 0) << "category -1 is category 0";
    EXPECT_EQ(sound.LiveCount(), 2u);

    // The sound ends by itself: the handle is stale, and the first look frees the slot.
    playback.sounds[0]->Shutdown();
    // Counting is not a look: the ended sound is still counted here, and it is the IsValid call
    // that frees slot 0.
    EXPECT_EQ(sound.LiveCount(), 2u);
    EXPECT_FALSE(sound.IsValid(first));
    EXPECT_EQ(sound.LiveCount(), 1u);
    EXPECT_EQ(sound.Play(7, 0), 0x80000200u) << "slot 0 again, serial 2";

    // Stale, empty and foreign handles reach nothing and read neutral values.
    for (uint32_t handle : {first, 0u, 0xFFFFFFFFu, 0x80000040u, 0xC0000001u, 0x80000001u}) {
        SCOPED_TRACE(handle);
        EXPECT_FALSE(sound.IsValid(handle));
        EXPECT_EQ(sound.GetVolume(handle), -1.0f);
        EXPECT_EQ(sound.GetPitch(handle), 0.0f);
        EXPECT_EQ(sound.GetPan(handle), -1.0f);
        EXPECT_EQ(sound.GetSoundId(handle), -1);
        EXPECT_EQ(sound.GetCategory(handle), -1);
        sound.SetVolume(handle, 0, 0.5f);
        sound.Stop(handle, 0);
    }
    // The stale first handle also names slot 0, so an unchanged volume and count show that its
    // SetVolume and Stop did not reach the slot's new owner.
    EXPECT_EQ(sound.GetVolume(0x80000200u), 1.0f);
    EXPECT_EQ(sound.LiveCount(), 2u);
}

TEST_F(GameSoundSlotTable, ASoundStartedTwiceInATickIsRetriedQuieterAndHigherUntilItStartsOrIsDropped)
{
    // The same id twice: the second waits, and starts in the update of the next tick.
    sound.Play(0x40, 0);
    const uint32_t again = sound.Play(0x40, 0);
    ASSERT_TRUE(sound.IsValid(again)) << "a deferred sound keeps its handle";
    EXPECT_EQ(sound.Slot(again & 0xFF).pending, 1);
    // A refusal costs 0.25 of volume and adds 0.05 of pitch, and the slot shows the new values
    // while the sound still waits.
    EXPECT_FLOAT_EQ(sound.GetVolume(again), 0.75f);
    EXPECT_FLOAT_EQ(sound.GetPitch(again), 1.05f);
    sound.Update();
    // The update in the same tick does not retry yet; it leaves 100 on the timer, and the
    // following update makes the attempt.
    EXPECT_EQ(sound.Slot(again & 0xFF).retryTimer, 100);
    NextTick();
    sound.Update();
    EXPECT_EQ(sound.Slot(again & 0xFF).pending, 0);
    EXPECT_EQ(EventsOfKind(0), 2u) << "both started";
    sound.Update(); // the player starts what was asked for
    EXPECT_TRUE(SoundOf(again).IsStarted());
    EXPECT_FLOAT_EQ(SoundOf(again).GetPitch(), 1.05f);
    EXPECT_FLOAT_EQ(SoundOf(again).GetVolume(), 0.75f);

    // Ids 0x101 and 0x201 share their low byte. A sound of that byte starting first in every tick makes
    // the waiting one refuse at each of its retries (every second update): 0.75, 0.5, 0.25, then dropped.
    NextTick();
    sound.Play(0x101, 0);
    const uint32_t waiting = sound.Play(0x201, 0);
    // Taken now because the slot lets go of its sound when the waiting start is dropped, and
    // SoundOf could no longer find it.
    PlaybackSound& waitingSound = SoundOf(waiting);
    // The first refusal comes from Play itself, and the values change only every second round
    // because the updates between merely run the timer down. The update after the last round is a
    // retry too, and would take 0.25 down to 0.
    const float expected[][2] = {{0.75f, 1.05f}, {0.5f, 1.10f}, {0.5f, 1.10f}, {0.25f, 1.15f}, {0.25f, 1.15f}};
    for (const auto& [volume, pitch] : expected) {
        sound.Update();
        NextTick();
        // Must come after NextTick and before the next Update, so that this sound claims the
        // shared low byte of the new tick ahead of the retry.
        sound.Play(0x301, 0);
        ASSERT_TRUE(sound.IsValid(waiting));
        EXPECT_FLOAT_EQ(sound.GetVolume(waiting), volume);
        EXPECT_FLOAT_EQ(sound.GetPitch(waiting), pitch);
    }
    sound.Update();
    EXPECT_FALSE(sound.IsValid(waiting)) << "the fourth refusal drops it";
    // Its prepared sound, which would never start and so never end, goes with the slot.
    EXPECT_EQ(waitingSound.shutdowns, 1);
    EXPECT_FALSE(waitingSound.IsAttachedGeneralHandle());
}

TEST_F(GameSoundSlotTable, AFullTableRefusesWithoutALogEntryUntilAnEndedSoundIsReclaimed)
{
    // Ids 0 to 63 differ in their low byte, so none is deferred although they all start in one
    // tick.
    for (int32_t id = 0; id < 64; ++id)
        ASSERT_NE(sound.Play(id, 0), 0u) << id;
    EXPECT_EQ(sound.EventCount(), 64u);
    EXPECT_EQ(sound.Play(100, 0), 0u);
    EXPECT_EQ(sound.EventCount(), 64u) << "a full table logs nothing";

    playback.sounds[10]->Shutdown();
    // Nobody asks IsValid about the ended sound here: with no slot free, Play finds and reclaims
    // slot 10 itself.
    const uint32_t handle = sound.Play(100, 0);
    EXPECT_EQ(handle & 0xFF, 10u);
    EXPECT_EQ(sound.GetSoundId(handle), 100);

    // A set-up the player refuses leaves a failed-set-up entry, and the serial does not move on.
    sound.Stop(handle, 0);
    playback.failingSounds[200] = 3;
    EXPECT_EQ(sound.Play(200, 0), 0u);
    EXPECT_EQ(EventsOfKind(2), 1u);
    // Ids 0 to 63 took serials 0 to 63 and id 100 took 64. The refused id 200 used none, so this
    // sound gets 65, in slot 10 again.
    EXPECT_EQ(sound.Play(201, 0), 0x80000000u | (65u << 8) | 10u);
}

TEST_F(GameSoundSlotTable, StoppingInvalidatesTheHandleAtOnceWhileTheFadeGoesOnInThePlayer)
{
    const uint32_t now = sound.Play(1, 0);
    const uint32_t faded = sound.Play(2, 0);
    sound.Update(); // both start
    // Both references are needed before the stops, which cut the handles off from their sounds.
    PlaybackSound& nowSound = SoundOf(now);
    PlaybackSound& fadedSound = SoundOf(faded);

    sound.Stop(now, 99); // below one tick: at once
    sound.Stop(faded, 1800);
    EXPECT_FALSE(sound.IsValid(now));
    EXPECT_FALSE(sound.IsValid(faded));
    EXPECT_EQ(sound.LiveCount(), 0u);
    EXPECT_EQ(nowSound.shutdowns, 1);
    EXPECT_EQ(fadedSound.shutdowns, 0);
    // Fade times are turned into ticks of 100: 1800 becomes 18 frames, while 99 above is less than
    // one and shuts the sound down directly.
    EXPECT_EQ(fadedSound.GetRemainingFadeFrames(), 18);
    EXPECT_EQ(EventsOfKind(1), 2u);

    // By id: only the live slots of that id; nothing before the player is set up.
    const uint32_t a = sound.Play(7, 0), b = sound.Play(8, 0), c = sound.Play(7, 0);
    sound.SetVolumeById(7, 0.5f);
    EXPECT_EQ(sound.GetVolume(a), 0.5f);
    EXPECT_EQ(sound.GetVolume(b), 1.0f);
    EXPECT_EQ(sound.GetVolumeById(7), 0.5f);
    EXPECT_EQ(sound.GetVolumeById(9), -1.0f);
    EXPECT_TRUE(sound.IsPlayingId(7));
    sound.StopById(7);
    EXPECT_FALSE(sound.IsValid(a));
    EXPECT_FALSE(sound.IsValid(c));
    EXPECT_TRUE(sound.IsValid(b));
    EXPECT_FALSE(sound.IsPlayingId(7));
    sound.StopAll();
    EXPECT_EQ(sound.LiveCount(), 0u);
}

TEST_F(GameSoundSlotTable, GlobalSendsReachPositionedSoundsTwiceAtPrepareAndOnceAfterAChange)
{
    sound.SetFxSend(0, 0.3f);
    const uint32_t positioned = sound.Play3D(1, 0, 1.0f, 2.0f, 3.0f);
    const uint32_t flat = sound.Play(2, 0);
    SoundOf(positioned).Apply();
    SoundOf(flat).Apply();
    // The global send of 0.3 is counted twice for a positioned sound, and not at all for a flat
    // one.
    EXPECT_FLOAT_EQ(SoundOf(positioned).player.fxSend[0], 0.6f);
    EXPECT_FLOAT_EQ(SoundOf(flat).player.fxSend[0], 0.0f);
    EXPECT_EQ(SoundOf(positioned).actor, int32_t(positioned & 0xFF)) << "set up through the slot's actor";
    EXPECT_EQ(SoundOf(flat).actor, -1);
    EXPECT_EQ(playback.calls.back(), "actor 0 at 1,2,3") << "moved to its position at the start";

    sound.SetFxSend(0, 0.1f);
    sound.SetFxSend(2, 0.9f); // no such bus
    SoundOf(positioned).Apply();
    SoundOf(flat).Apply();
    // Only one of the two shares follows the change and the other keeps its value from the set-up:
    // 0.3 + 0.1 = 0.4.
    EXPECT_FLOAT_EQ(SoundOf(positioned).player.fxSend[0], 0.4f);
    EXPECT_FLOAT_EQ(SoundOf(flat).player.fxSend[0], 0.0f);
    EXPECT_FLOAT_EQ(SoundOf(positioned).player.fxSend[1], 0.0f);
}

TEST_F(GameSoundSlotTable, CategoriesAndTheMasterVolumeScaleEverySound)
{
    const uint32_t handle = sound.Play(1, 3);
    sound.SetVolume(handle, 0, 0.8f);
    sound.SetCategoryVolume(3, 0.5f);
    sound.SetCategoryMainOutVolume(3, 0.5f);
    sound.SetCategoryRemoteOutVolume(3, 0.25f);
    sound.SetMasterLevel(0.5f);
    sound.SetMasterFade(0.5f);
    EXPECT_FLOAT_EQ(sound.MasterVolume(), 0.25f);
    PlaybackSound& played = SoundOf(handle);
    played.Apply();
    // The master volume is 0.5 * 0.5 = 0.25 and enters all three results: 0.1 for the sound, 0.125
    // for the main output and 0.0625 for the remote one. The outputs leave out the caller's 0.8.
    EXPECT_FLOAT_EQ(played.GetVolume(), 0.8f * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(played.player.mainOutVolume, 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(played.player.remoteOutVolume[0], 0.25f * 0.25f);
    EXPECT_FLOAT_EQ(sound.GetVolume(handle), 0.8f) << "the slot keeps the caller's volume";
}

TEST_F(GameSoundSlotTable, PauseAllActsOnChangesOnlyAndLeavesSoundsPausedOneByOnePaused)
{
    const uint32_t a = sound.Play(1, 0), b = sound.Play(2, 0);
    sound.Update();
    sound.Pause(b, true, 0);
    sound.PauseAll(true);
    EXPECT_TRUE(SoundOf(a).IsPause());
    // Resuming one sound during the general pause sets up the next check: a repeated
    // PauseAll(true) that did any work would pause it again.
    sound.Pause(a, false, 0);
    sound.PauseAll(true); // no change: nothing happens
    EXPECT_FALSE(SoundOf(a).IsPause());
    sound.PauseAll(false);
    EXPECT_FALSE(SoundOf(a).IsPause());
    EXPECT_TRUE(SoundOf(b).IsPause()) << "paused by itself";
    EXPECT_EQ(sound.Slot(b & 0xFF).paused, 1);
}

TEST_F(GameSoundSlotTable, ADelayedStartSoundsThirtyUpdatesLater)
{
    const uint32_t handle = sound.Prepare2D(9, 0);
    ASSERT_NE(handle, 0u);
    EXPECT_TRUE(sound.IsPrepared(handle));
    // The delay is set before the start is asked for, so StartPrepared leaves the sound pending
    // instead of starting it.
    sound.DelayStart(handle);
    sound.StartPrepared(handle);
    // Updates 1 to 29 must leave it waiting; the one after the loop is the thirtieth.
    for (int update = 1; update < 30; ++update) {
        NextTick();
        sound.Update();
        ASSERT_EQ(sound.Slot(handle & 0xFF).pending, 1) << update;
    }
    NextTick();
    sound.Update();
    EXPECT_EQ(sound.Slot(handle & 0xFF).pending, 0);
    EXPECT_EQ(EventsOfKind(0), 1u);
}

TEST_F(GameSoundSlotTable, EventsAgeOutAfterSixtyUpdates)
{
    sound.Play(1, 0);
    // No NextTick here: the log ages by updates alone. The entry survives 59 of them and goes with
    // the 60th.
    for (int update = 0; update < 59; ++update)
        sound.Update();
    EXPECT_EQ(sound.EventCount(), 1u);
    sound.Update();
    EXPECT_EQ(sound.EventCount(), 0u);
}

TEST_F(GameSoundSlotTable, StreamSoundsWithAFillingBufferAreListedForTheDebugScreen)
{
    const uint32_t stream = sound.Play(4, 0);
    sound.Play(5, 0);
    sound.Play(6, 0);
    playback.buffering[4] = 42.5f;
    playback.buffering[6] = 0.0f; // a full-stop stream is left out
    // Id 5 has no buffer value and id 6 reads zero, which leaves id 4 as the only line.
    ASSERT_EQ(sound.DrawDebug(), 1u);
    EXPECT_STREQ(sound.DebugLine(0), "( 42.5)") << "no archive: no label";
    sound.SetStreamTrackVolume(stream, 3, 1.5f);
    EXPECT_EQ(SoundOf(stream).trackVolumes[3], 1.0f) << "clamped";
}

} // namespace
