// What every sound shares: the frame step's order (auto-stop, start, fades, parameters), the pause fades,
// stops with and without a fade, the combination of its parameters with its player's, and handles that
// empty when the sound ends and accept only their own type.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mw/snd/SoundDebug.h"
#include "mw/snd/SoundHandle.h"
#include "mw/snd/SoundPlayer.h"
#include "support/mw/FakeAmbientCallbacks.h"
#include "support/mw/FakeSound.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::BasicSound;
using mw::snd::SoundHandle;
using mw::snd::SoundPlayer;

// A sound in a player, started by its first update. The sound outlives the player, which shuts it down.
struct Playing {
    // A room for sounds comes first, then the append, then the start. RequestStart only marks the
    // sound; the update acts on it, so every test using this begins one frame in.
    Playing()
    {
        player.SetPlayableSoundCount(4);
        player.AppendSound(&sound);
        sound.RequestStart();
        sound.Update();
    }
    FakeSound sound;
    SoundPlayer player;
};

TEST(BasicSound, AutoStopAllowsOneMoreUpdateButNeverEndsAPausedSound)
{
    Playing p;
    // The first update counts 1 down to 0 and the second finds 0 and ends the sound, which also
    // takes it out of its player.
    p.sound.SetAutoStopCounter(1);
    p.sound.Update();
    EXPECT_EQ(p.sound.shutdowns, 0);
    p.sound.Update();
    EXPECT_EQ(p.sound.shutdowns, 1);
    EXPECT_EQ(p.sound.GetSoundPlayer(), nullptr);

    Playing paused;
    paused.sound.Pause(true, 1);
    // A count of 0 would end a running sound at its next update. Here three updates pass: they
    // finish the one-frame pause fade and leave the sound paused.
    paused.sound.SetAutoStopCounter(0);
    for (int i = 0; i < 3; ++i)
        paused.sound.Update();
    EXPECT_EQ(paused.sound.shutdowns, 0);
    EXPECT_EQ(paused.sound.GetPauseState(), BasicSound::kPauseStatePaused);
}

TEST(BasicSound, PauseAndResumeFadeOverTheirShareOfTheFrames)
{
    Playing p;
    // Each update takes off an eighth, so two of them leave 1 - 2 / 8 = 0.75.
    p.sound.Pause(true, 8);
    EXPECT_EQ(p.sound.GetRemainingPauseFadeFrames(), 8);
    EXPECT_TRUE(p.sound.IsPause());
    p.sound.Update();
    p.sound.Update();
    EXPECT_FLOAT_EQ(p.sound.GetPauseFadeVolume(), 0.75f);
    // The frames given are for the whole way between silence and full volume. Only 0.25 of it is
    // left, and 0.25 * 8 = 2.
    p.sound.Pause(false, 8); // a quarter of the way back: 2 frames
    EXPECT_EQ(p.sound.GetRemainingPauseFadeFrames(), 2);
    EXPECT_EQ(p.sound.GetPauseState(), BasicSound::kPauseStateUnpausing);
    p.sound.Update();
    p.sound.Update();
    EXPECT_EQ(p.sound.GetPauseState(), BasicSound::kPauseStateNormal);
    EXPECT_FLOAT_EQ(p.sound.GetPauseFadeVolume(), 1.0f);

    // The player is paused when the fade has run out, not when the pause is asked for, so the
    // sound stays audible while it fades.
    p.sound.Pause(true, 3);
    for (int i = 0; i < 3; ++i)
        p.sound.Update();
    EXPECT_EQ(p.sound.GetPauseState(), BasicSound::kPauseStatePaused);
    EXPECT_EQ(p.sound.player.calls.back(), "pause");
    p.sound.Pause(false, 0); // at least one frame
    EXPECT_EQ(p.sound.GetRemainingPauseFadeFrames(), 1);
    p.sound.Update();
    EXPECT_EQ(p.sound.player.calls.back(), "resume");
}

TEST(BasicSound, StopFadesOverItsShareOfTheFramesUnlessPausedOrNotStarted)
{
    Playing p;
    p.sound.FadeIn(0);
    // Going down from full volume over 4 frames, two updates reach 0.5, the starting point of the
    // second stop.
    p.sound.Stop(4);
    for (int i = 0; i < 2; ++i)
        p.sound.Update();
    ASSERT_FLOAT_EQ(p.sound.GetFadeVolume(), 0.5f);
    // From half volume, a 30-frame stop lasts 15 frames.
    p.sound.Stop(30);
    EXPECT_EQ(p.sound.GetRemainingFadeFrames(), 15);
    // A sound that is fading out drops to priority 0, whatever priority it had before.
    EXPECT_EQ(p.sound.GetPriority(), 0);
    // Fourteen of the 15 frames pass with the sound alive; the one after them brings the volume to
    // 0 and shuts it down.
    for (int i = 0; i < 14; ++i)
        p.sound.Update();
    EXPECT_EQ(p.sound.shutdowns, 0);
    p.sound.Update();
    EXPECT_EQ(p.sound.shutdowns, 1);
    EXPECT_FLOAT_EQ(p.sound.player.volume, 0.0f);

    Playing paused;
    // With its player paused the sound would not be heard fading, so Stop ends it inside the call,
    // without waiting for an update.
    paused.sound.player.paused = true;
    paused.sound.Stop(30);
    EXPECT_EQ(paused.sound.shutdowns, 1);
}

TEST(BasicSound, ParametersCombineWithThePlayersAndAreCheckedWhereTheyAreSet)
{
    Playing p;
    p.player.SetVolume(0.5f);
    p.player.SetMainSend(-0.25f);
    p.player.SetFxSend(1, 0.25f);
    p.player.SetLpfFreq(-0.5f);
    // In place before the setters, because an index out of range is reported by the setter itself
    // and not by the later update.
    PanicCapture panics;
    // The volume is limited to 1.0, while the pitch of 4.0 below is kept as given.
    p.sound.SetVolume(2.0f, 0);
    p.sound.SetPitch(4.0f);
    p.sound.SetInitialVolume(0.5f);
    p.sound.SetPan(0.25f);
    p.sound.SetFxSend(1, 0.5f);
    // There is one remote, so index 1 is already out of range, and there are three buses, so bus 3
    // is too. Both calls are reported, in this order.
    p.sound.SetRemoteOutVolume(1, 0.5f);
    p.sound.SetFxSend(3, 0.5f);
    const std::vector<std::string> reports = panics.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("remoteIndex is out of bounds(1)\n0 <= remoteIndex < 1 not satisfied."),
        std::string::npos);
    EXPECT_NE(reports[1].find("bus is out of bounds(3)\n0 <= bus < 3 not satisfied."), std::string::npos);
    EXPECT_FLOAT_EQ(p.sound.GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(p.sound.GetPitch(), 4.0f);
    p.sound.Update();
    const mw::snd::BasicPlayer& out = p.sound.player;
    // Volumes multiply: the player's 0.5, the initial 0.5 and the sound's limited 1.0 give 0.25.
    // Sends add: 0.5 from the sound and 0.25 from the player give 0.75.
    EXPECT_FLOAT_EQ(out.volume, 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(out.pitch, 4.0f);
    EXPECT_FLOAT_EQ(out.pan, 0.25f);
    EXPECT_FLOAT_EQ(out.mainSend, -0.25f);
    EXPECT_FLOAT_EQ(out.fxSend[1], 0.75f);
    EXPECT_FLOAT_EQ(out.lpfFreq, -0.5f);
}

TEST(BasicSound, AmbientAndActorParametersJoinEachFrameAndTheArgumentCopyIsGivenBackAtTheEnd)
{
    FakeAmbientParamUpdate params;
    FakeAmbientArgUpdate args;
    FakeAmbientArgAllocater allocater;
    FakeSoundActor actor;
    FakeExternalSoundPlayer external;
    // More voice outputs than a sound can have: 6 are asked for and 4 are granted, which makes
    // index 3 below the last one in use.
    params.required = 6;
    params.param.volume = 0.5f;
    params.param.pan = 0.25f;
    params.param.fxSend = 0.5f;
    params.param.priority = 100;
    params.param.voiceOutParam[3].pitch = 2.0f;
    // Volume, pitch and pan, in that order. The volume multiplies with the ambient one, 0.5 * 0.5
    // = 0.25, and the pan adds to it, 0.25 + 0.125 = 0.375.
    actor.param = {0.5f, 1.5f, 0.125f};
    Playing p;
    uint32_t arg = 41;
    // The argument is copied into a block from the allocater, with its size given here. The one
    // update below raises that copy from 41 to 42.
    p.sound.SetAmbientInfo({&params, &args, &allocater, &arg, sizeof arg});
    EXPECT_EQ(p.sound.GetVoiceOutCount(), 4);
    p.sound.AttachSoundActor(&actor);
    p.sound.AttachExternalSoundPlayer(&external);
    p.sound.Update();
    uint32_t copy;
    memcpy(&copy, allocater.block, sizeof copy);
    EXPECT_EQ(copy, 42u); // the copy was updated, not the caller's argument
    EXPECT_EQ(arg, 41u);
    EXPECT_EQ(params.seenArg, allocater.block);
    EXPECT_EQ(params.seenVoiceOutCount, 4);
    const mw::snd::BasicPlayer& out = p.sound.player;
    EXPECT_FLOAT_EQ(out.volume, 0.25f);
    EXPECT_FLOAT_EQ(out.pan, 0.375f);
    EXPECT_FLOAT_EQ(out.pitch, 1.5f);
    EXPECT_FLOAT_EQ(out.fxSend[0], 0.5f);
    EXPECT_FLOAT_EQ(out.voiceOutParam[3].pitch, 2.0f);
    EXPECT_EQ(p.sound.CalcCurrentPlayerPriority(), 127);
    // Ending the sound hands the block back to its allocater and takes the sound off the external
    // player's list.
    p.sound.Shutdown();
    EXPECT_EQ(allocater.freed, std::vector<void*>{allocater.block});
    EXPECT_EQ(external.removed, std::vector<mw::snd::BasicSound*>{&p.sound});

    PanicCapture panics;
    FakeSound other;
    // With no block for the argument the ambient settings are not taken: the sound keeps a single
    // voice output although 6 are asked for, and the failure is reported once.
    allocater.gives = false;
    other.SetAmbientInfo({&params, nullptr, &allocater, &arg, sizeof arg});
    EXPECT_EQ(other.GetVoiceOutCount(), 1);
    ASSERT_EQ(panics.Reports().size(), 1u);
    EXPECT_NE(panics.Reports()[0].find("Failed to alloc AmbientArg."), std::string::npos);
}

TEST(SoundDebug, WarningTypesSelectTheirMasks)
{
    using mw::snd::Debug;
    EXPECT_TRUE(Debug::GetWarningFlag(mw::snd::kDebugWarningAll));
    Debug::SetWarningFlag(mw::snd::kDebugWarningNotEnoughWaveSound, false);
    EXPECT_FALSE(Debug::GetWarningFlag(mw::snd::kDebugWarningNotEnoughWaveSound));
    // The combined type reads as set only while all of its types are; one switched off is enough
    // to clear it, and the others stay on.
    EXPECT_FALSE(Debug::GetWarningFlag(mw::snd::kDebugWarningAll));
    EXPECT_TRUE(Debug::GetWarningFlag(mw::snd::kDebugWarningNotEnoughStrmChannel));
    EXPECT_FALSE(Debug::GetWarningFlag(mw::snd::DebugWarningFlag(9)));
    // The flags are static and outlast this test, so they are all switched on again.
    Debug::SetWarningFlag(mw::snd::kDebugWarningAll, true);
    EXPECT_TRUE(Debug::GetWarningFlag(mw::snd::kDebugWarningNotEnoughWaveSound));
    EXPECT_STREQ(Debug::GetSoundTypeString(mw::snd::kDebugSoundTypeStrm), "strm");
    EXPECT_EQ(Debug::GetWarningTypeOfSound(mw::snd::kDebugSoundTypeWave), mw::snd::kDebugWarningNotEnoughWaveSound);
    PanicCapture panics;
    // An unknown type fails an assertion and still yields an empty string, not a null pointer, so
    // the caller can print the result.
    EXPECT_STREQ(Debug::GetSoundTypeString(mw::snd::DebugSoundType(3)), "");
    EXPECT_NE(panics.Reports().at(0).find("MW:Failed assertion false"), std::string::npos);
}

TEST(SoundHandle, HandlesEmptyWhenTheirSoundEndsAndEmptyHandlesIgnoreEverything)
{
    SoundHandle empty;
    empty.Stop(0);
    empty.SetVolume(0.5f, 0);
    EXPECT_FALSE(empty.IsAttachedSound());
    EXPECT_EQ(empty.GetId(), mw::snd::kSoundIdNone);

    Playing p;
    p.sound.SetId(7);
    SoundHandle general, temp, other;
    general.AttachSound(&p.sound);
    // The temporary slot is separate from the general one, so this does not push the first handle
    // out.
    temp.AttachSoundAsTemp(&p.sound);
    EXPECT_EQ(general.GetId(), 7u);
    // A sound has one general handle at a time. The newcomer empties the earlier one, which then
    // no longer controls the sound.
    other.AttachSound(&p.sound); // takes the general slot over
    EXPECT_FALSE(general.IsAttachedSound());
    mw::snd::TypedSoundHandle<FakeSound> typed(&other);
    EXPECT_TRUE(typed.IsAttachedSound());
    EXPECT_FALSE(temp.IsAttachedSound()); // a typed handle empties the temporary one
    p.sound.Stop(0); // ends at the next update
    EXPECT_TRUE(other.IsAttachedSound());
    // The end of the sound empties the handles attached to it, general and typed, and clears its
    // id.
    p.sound.Update();
    EXPECT_FALSE(other.IsAttachedSound());
    EXPECT_FALSE(typed.IsAttachedSound());
    EXPECT_EQ(p.sound.GetId(), mw::snd::kSoundIdNone);
}

// A second sound type: a typed handle of it refuses a FakeSound.
class OtherSound : public FakeSound {
public:
    static const mw::ut::RuntimeTypeInfo typeInfo;
    const mw::ut::RuntimeTypeInfo* GetRuntimeTypeInfo() const override { return &typeInfo; }
    mw::snd::TypedSoundHandle<OtherSound>* tempSpecialHandle = nullptr;
};
// The link to the parent's type is what lets a check climb from this class to FakeSound.
const mw::ut::RuntimeTypeInfo OtherSound::typeInfo = {&FakeSound::typeInfo};

TEST(SoundHandle, TypedHandlesAcceptTheirTypeAndItsSubclassesOnly)
{
    // Declared before the handles, so the handles are destroyed first, while the sounds they refer
    // to still exist.
    FakeSound plain;
    OtherSound derived;
    SoundHandle holdsPlain, holdsDerived;
    holdsPlain.AttachSound(&plain);
    holdsDerived.AttachSound(&derived);
    // The check starts at the sound's own type and climbs. From FakeSound it never meets
    // OtherSound, so the handle stays empty; from OtherSound it meets both, and the next two
    // attach.
    EXPECT_FALSE(mw::snd::TypedSoundHandle<OtherSound>(&holdsPlain).IsAttachedSound());
    EXPECT_TRUE(mw::snd::TypedSoundHandle<OtherSound>(&holdsDerived).IsAttachedSound());
    EXPECT_TRUE(mw::snd::TypedSoundHandle<FakeSound>(&holdsDerived).IsAttachedSound());
}

} // namespace
