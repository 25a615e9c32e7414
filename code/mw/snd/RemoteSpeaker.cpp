/*
 * Runs the speaker's command state machine. Setup and Shutdown record a command through Switch,
 * UpdateCommand turns it into an executing state, and the matching completion enters Complete,
 * which picks the next state and either queues a further command or tells the user callback. Once
 * the state is ready, Update watches the data blocks for changes between sound and silence. The
 * flags are shared by all these steps, so each takes AxLock before touching them.
 */
#include "mw/snd/RemoteSpeaker.h"

#include <cstring>

#include "console/os/OsTime.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"

namespace mw::snd {

namespace {

constexpr int64_t kTicksPerMillisecond = kOsTicksPerSecond / 1000;

// Speaker 0, after reporting any other index.
RemoteSpeaker& SpeakerOf(int32_t index)
{
    return RemoteSpeakerManager::GetInstance().GetRemoteSpeaker(index);
}

} // namespace

RemoteSpeakerManager& RemoteSpeakerManager::GetInstance()
{
    static RemoteSpeakerManager* instance = new RemoteSpeakerManager;
    return *instance;
}

RemoteSpeaker& RemoteSpeakerManager::GetRemoteSpeaker(int32_t channelIndex)
{
    MW_MINMAXLT_ASSERT(channelIndex, 0, 1);
    return speaker;
}

void RemoteSpeakerManager::RemoteSpeakerAlarmProc(const void* alarm, void*)
{
    RemoteSpeakerManager& manager = GetInstance();
    MW_ASSERT(&manager.mRemoteSpeakerAlarm == alarm);
}

void RemoteSpeaker::NotifyCallback(int32_t index, int32_t result)
{
    // validCallback is false from Switch until UpdateCommand issues a command, so the late
    // completion of an older command cannot use up a newly given callback. The pointer is cleared
    // before the call, which lets the callback itself register a new one through Setup or Shutdown
    // without it being erased afterwards.
    if (validCallback && callback != nullptr) {
        Callback told = callback;
        callback = nullptr;
        told(index, result);
    }
}

void RemoteSpeaker::Switch(Callback next, bool enable, Command nextCommand, bool setUp)
{
    AxLock lock;
    playFlag = false;
    playTimerFlag = false;
    silenceFlag = false;
    enableFlag = enable;
    if (callback != nullptr)
        callback(0, kResultSuccess);
    validCallback = false;
    // Replaces a command not yet issued: Setup followed by Shutdown before the next UpdateCommand
    // leaves only the switch-off.
    command = nextCommand;
    callback = next;
    setupFlag = setUp;
}

bool RemoteSpeaker::Setup(Callback next)
{
    Switch(next, true, kCommandSpeakerOn, true);
    return true;
}

void RemoteSpeaker::Shutdown(Callback next)
{
    Switch(next, false, kCommandSpeakerOff, false);
}

bool RemoteSpeaker::EnableOutput(bool flag)
{
    AxLock lock;
    if (!setupFlag)
        return false;
    enableFlag = flag;
    return true;
}

uint32_t RemoteSpeaker::GetContinuousPlayTime() const
{
    AxLock lock;
    if (state != kStateReady || !playTimerFlag)
        return 0;
    return uint32_t((OsGetTicks() - playStartTime) / kTicksPerMillisecond);
}

void RemoteSpeaker::UpdateCommand()
{
    AxLock lock;
    if (commandBusy)
        return;
    // The user's command goes before a queued follow-up, and both slots are emptied. If Shutdown
    // arrives while switching on is in progress, its completion still queues the play command, but
    // this picks the switch-off and drops the play.
    const int32_t next = command != kCommandNone ? command : queuedCommand;
    command = queuedCommand = kCommandNone;
    switch (next) {
    case kCommandNone: return;
    case kCommandSpeakerOn: state = kStateExecSpeakerOn; break;
    case kCommandSpeakerPlay: state = kStateExecSpeakerPlay; break;
    case kCommandSpeakerOff: state = kStateExecSpeakerOff; break;
    default: db::ReportPanic(__FILE__, __LINE__, "invalid command."); return;
    }
    validCallback = true;
    commandBusy = true;
}

void RemoteSpeaker::Update(const uint32_t data[kDataWords])
{
    AxLock lock;
    if (!MW_ASSERT(IsAvailable()))
        return;
    bool sound = false;
    // With output disabled the data is not looked at and counts as silence, so a playing speaker
    // leaves the playing state at its next block.
    if (enableFlag)
        for (uint32_t i = 0; i < kDataWords; ++i)
            sound = sound || data[i] != 0;
    if (sound && !playFlag) {
        firstEncodeFlag = false;
        // Only Switch clears playTimerFlag, so sound that resumes after silent blocks keeps the
        // earlier start time.
        if (!playTimerFlag) {
            playStartTime = OsGetTicks();
            playTimerFlag = true;
        }
        silenceFlag = false;
        playFlag = true;
    } else if (!sound && playFlag) {
        silenceFlag = true;
        playFlag = false;
    }
}

void RemoteSpeaker::Complete(int32_t index, int32_t result, Command which)
{
    // Indexed by Command; the first entry is null because no completion passes kCommandNone.
    static const char* const kFailures[] = {
        nullptr, "failed WPAD_SPEAKER_ON", "failed WPAD_SPEAKER_PLAY", "failed WPAD_SPEAKER_OFF"};
    AxLock lock;
    bool goesOn = false;
    switch (result) {
    case kResultSuccess:
        switch (which) {
        case kCommandSpeakerOn:
            firstEncodeFlag = true;
            memset(encodeState, 0, sizeof encodeState);
            state = kStateSpeakerOn;
            // Switching on takes two commands. The user callback stays pending here and is told
            // only when the play command completes, so success reported to it after Setup means
            // the state is ready.
            queuedCommand = kCommandSpeakerPlay;
            goesOn = true;
            break;
        case kCommandSpeakerPlay: state = kStateReady; break;
        default: state = kStateSpeakerOff; break;
        }
        break;
    case kResultNoController: state = kStateInvalid; break;
    case kResultBusy:
        // The same command is tried again at the next UpdateCommand unless the user has given
        // another; the state stays at its executing value and the callback is not told.
        queuedCommand = which;
        goesOn = true;
        break;
    case kResultTransfer:
        db::ReportWarning(__FILE__, __LINE__, "%s", kFailures[which]);
        state = kStateInvalid;
        break;
    default:
        db::ReportPanic(__FILE__, __LINE__, "unknown WPADCallback result code.");
        state = kStateInvalid;
        break;
    }
    if (!goesOn)
        NotifyCallback(index, result);
    // Released on every path, since UpdateCommand issues nothing while this is set.
    commandBusy = false;
}

void RemoteSpeaker::SpeakerOnCallback(int32_t index, int32_t result)
{
    SpeakerOf(index).Complete(index, result, kCommandSpeakerOn);
}

void RemoteSpeaker::SpeakerPlayCallback(int32_t index, int32_t result)
{
    SpeakerOf(index).Complete(index, result, kCommandSpeakerPlay);
}

void RemoteSpeaker::SpeakerOffCallback(int32_t index, int32_t result)
{
    SpeakerOf(index).Complete(index, result, kCommandSpeakerOff);
}

} // namespace mw::snd
