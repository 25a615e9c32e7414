// The remote speaker's state machine: set-up and shut-down queue their commands, command completions move
// the state (or queue the next command) and tell the user once, and data is taken only when ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mw/snd/RemoteSpeaker.h"
#include "support/engine/ManualEngineClock.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::RemoteSpeaker;
using mw::snd::RemoteSpeakerManager;

// Index and result of every completion told to the user. Record has no argument for a context, so
// the list is shared by the tests and must be cleared before it is compared.
std::vector<std::pair<int32_t, int32_t>> told;

void Record(int32_t index, int32_t result)
{
    told.emplace_back(index, result);
}

// Speaker 0 switched on and its "on" command issued.
RemoteSpeaker& SpeakerOnIssued()
{
    // The speaker belongs to a singleton and keeps its state from case to case, perhaps invalid or
    // with a command still queued. A complete shut-down (queued, issued, completed) brings it back
    // to off before the new set-up.
    RemoteSpeaker& speaker = RemoteSpeakerManager::GetInstance().GetRemoteSpeaker(0);
    speaker.Shutdown(nullptr);
    speaker.UpdateCommand();
    speaker.SpeakerOffCallback(0, 0);
    told.clear();
    speaker.Setup(&Record);
    // Setup just queues the "on" command; this call issues it, and the speaker is busy until a
    // completion arrives.
    speaker.UpdateCommand();
    return speaker;
}

TEST(RemoteSpeaker, CommandCompletionsFollowTheirResultTable)
{
    using S = RemoteSpeaker;
    struct Case {
        const char* name;
        int32_t command; // 1 on, 2 play, 3 off
        int32_t result;
        S::State state;
        S::Command queued;
        bool userTold;
        const char* report;
    };
    // Result 0 moves on to the next state, -2 keeps the state and queues the same command again,
    // and anything else makes the speaker invalid. The user hears of final outcomes only: a
    // successful "on" stays silent because "play" is still to come, and so does a retry.
    const Case cases[] = {
        {"on succeeds and goes on to play", 1, 0, S::kStateSpeakerOn, S::kCommandSpeakerPlay, false, nullptr},
        {"play succeeds: ready", 2, 0, S::kStateReady, S::kCommandNone, true, nullptr},
        {"off succeeds", 3, 0, S::kStateSpeakerOff, S::kCommandNone, true, nullptr},
        {"on without a remote", 1, -1, S::kStateInvalid, S::kCommandNone, true, nullptr},
        {"play busy: again", 2, -2, S::kStateExecSpeakerPlay, S::kCommandSpeakerPlay, false, nullptr},
        {"off busy: again", 3, -2, S::kStateExecSpeakerOff, S::kCommandSpeakerOff, false, nullptr},
        {"on fails", 1, -3, S::kStateInvalid, S::kCommandNone, true, "failed WPAD_SPEAKER_ON"},
        {"play fails", 2, -3, S::kStateInvalid, S::kCommandNone, true, "failed WPAD_SPEAKER_PLAY"},
        {"off fails", 3, -3, S::kStateInvalid, S::kCommandNone, true, "failed WPAD_SPEAKER_OFF"},
        {"an unknown result", 2, 5, S::kStateInvalid, S::kCommandNone, true, "unknown WPADCallback result code."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteSpeaker& speaker = SpeakerOnIssued();
        if (c.command >= 2) {
            // Completing "on" queues "play", which needs another UpdateCommand to be issued.
            speaker.SpeakerOnCallback(0, 0);
            speaker.UpdateCommand(); // play issued
        }
        // "Off" is tried from the ready state, so "play" completes first. That tells the user of
        // the set-up, and the entry is cleared so that the list holds just the shut-down's result.
        if (c.command == 3) {
            speaker.SpeakerPlayCallback(0, 0);
            told.clear();
            speaker.Shutdown(&Record);
            speaker.UpdateCommand();
        }
        ASSERT_TRUE(speaker.IsBusy());
        // Opened after the preparation, so that the reports counted below come from the one
        // completion under test.
        PanicCapture panics;
        if (c.command == 1)
            RemoteSpeaker::SpeakerOnCallback(0, c.result);
        else if (c.command == 2)
            RemoteSpeaker::SpeakerPlayCallback(0, c.result);
        else
            RemoteSpeaker::SpeakerOffCallback(0, c.result);
        EXPECT_EQ(speaker.GetState(), c.state);
        EXPECT_EQ(speaker.GetQueuedCommand(), c.queued);
        // This holds for the retries too: the repeated command is queued and not yet issued.
        EXPECT_FALSE(speaker.IsBusy());
        using Told = std::vector<std::pair<int32_t, int32_t>>;
        // The user gets the raw result code, for example {0, -3} for a failed command, with the
        // speaker's index.
        const Told expected = c.userTold ? Told{{0, c.result}} : Told{};
        EXPECT_EQ(told, expected);
        if (c.report != nullptr) {
            ASSERT_EQ(panics.Reports().size(), 1u);
            EXPECT_NE(panics.Reports()[0].find(c.report), std::string::npos);
        }
        // The flag is up once the speaker is on and stays up until the first data is taken.
        if (c.result == 0 && c.command == 1) {
            EXPECT_TRUE(speaker.IsFirstData());
        }
    }
}

TEST(RemoteSpeaker, DataIsTakenOnlyWhenReadyAndPlaysWhileItIsNotSilent)
{
    ManualEngineClock clock;
    RemoteSpeaker& speaker = SpeakerOnIssued();
    // One word other than 0 is enough to make the block count as sound.
    const uint32_t sound[RemoteSpeaker::kDataWords] = {0, 0, 7};
    const uint32_t silence[RemoteSpeaker::kDataWords] = {};
    {
        // "On" has been issued but not completed, so the data is refused with a single report and
        // playing does not begin.
        PanicCapture panics;
        speaker.Update(sound);
        EXPECT_FALSE(speaker.IsPlaying());
        ASSERT_EQ(panics.Reports().size(), 1u);
        EXPECT_NE(panics.Reports()[0].find("MW:Failed assertion IsAvailable()"), std::string::npos);
    }
    speaker.SpeakerOnCallback(0, 0);
    speaker.UpdateCommand();
    speaker.SpeakerPlayCallback(0, 0);
    ASSERT_TRUE(speaker.IsAvailable());
    EXPECT_TRUE(speaker.IsEnabledOutput());
    speaker.Update(sound);
    EXPECT_TRUE(speaker.IsPlaying());
    EXPECT_FALSE(speaker.IsFirstData());
    ManualEngineClock::AdvanceMilliseconds(250);
    // Play time runs from the first block of sound and grows with the clock, without further calls
    // of Update.
    EXPECT_NEAR(speaker.GetContinuousPlayTime(), 250u, 1u);
    speaker.Update(silence);
    EXPECT_FALSE(speaker.IsPlaying());
    // Output disabled: sound counts as silence.
    EXPECT_TRUE(speaker.EnableOutput(false));
    speaker.Update(sound);
    EXPECT_FALSE(speaker.IsPlaying());
    speaker.Shutdown(nullptr);
    // Shutdown takes effect on the output at once, although its "off" command has not been issued
    // yet: output reads as disabled and cannot be enabled again.
    EXPECT_FALSE(speaker.EnableOutput(true));
    EXPECT_FALSE(speaker.IsEnabledOutput());
}

TEST(RemoteSpeakerManager, OnlySpeakerZeroExistsAndTheSetUpFlagToggles)
{
    PanicCapture panics;
    RemoteSpeakerManager& manager = RemoteSpeakerManager::GetInstance();
    // An index out of range is reported and answered with speaker 0, so the caller still gets a
    // usable reference.
    EXPECT_EQ(&manager.GetRemoteSpeaker(1), &manager.GetRemoteSpeaker(0));
    ASSERT_EQ(panics.Reports().size(), 1u);
    EXPECT_NE(panics.Reports()[0].find("channelIndex is out of bounds(1)\n0 <= channelIndex < 1 not satisfied."),
        std::string::npos);
    manager.Setup();
    EXPECT_TRUE(manager.IsInitialized());
    manager.Shutdown();
    EXPECT_FALSE(manager.IsInitialized());
    // Any address other than that of the manager's own alarm will do here; the procedure compares
    // the pointers.
    int alarm = 0;
    RemoteSpeakerManager::RemoteSpeakerAlarmProc(&alarm, nullptr);
    EXPECT_NE(panics.Reports().back().find("&manager.mRemoteSpeakerAlarm == alarm"), std::string::npos);
}

} // namespace
