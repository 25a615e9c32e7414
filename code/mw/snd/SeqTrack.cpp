/*
 * Runs one track of a sequence. Each tick it ages the sounding channels, steps the volume and pan
 * ramps and calls Parse until a command sets a wait; each frame it mixes the track's and player's
 * settings into the channels. Sounding notes hang on channelList, a singly linked list that NoteOn
 * extends at the head and ChannelCallbackFunc shortens as channels end. InitParam clears the data
 * pointer, so SetSeqData must follow it before commands can run.
 */
#include "mw/snd/SeqTrack.h"

#include <algorithm>

#include "mw/db/DbCheck.h"
#include "mw/snd/SeqTrackPlayer.h"
#include "mw/snd/SoundGlobalLock.h"

namespace mw::snd {

namespace {

// A track whose commands never set a wait would hold the sound frame (and SoundGlobalLock) for ever.
constexpr int32_t kCommandsPerTickMax = 10000;

} // namespace

SeqTrack::SeqTrack()
{
    InitParam();
}

SeqTrack::~SeqTrack()
{
    Close();
}

// Leaves the active flag, player, track number and channel list alone. The values are neutral in
// UpdateChannelParam: volumes of 127 scale by 1, while lpfFreq 64 and mainSend 127 both add 0.
void SeqTrack::InitParam()
{
    extVolume = 1.0f;
    extPitch = 1.0f;
    extPan = 0.0f;
    extSurroundPan = 0.0f;
    panRange = 1.0f;
    extLpfFreq = 0.0f;
    extMainSend = 0.0f;
    for (float& send : extFxSend)
        send = 0.0f;
    base = nullptr;
    baseSize = 0;
    param = {};
    param.cmpFlag = true;
    param.noteWaitFlag = true;
    param.lfoParam.Init();
    param.volume.Init(127);
    param.pan.Init(0);
    param.surroundPan.Init(0);
    param.volume2 = 127;
    param.bendRange = 2;
    param.priority = 64;
    param.portaKey = 60;
    // 255 fails the "below 128" tests in NoteOn, so the instrument's own envelope stays in force
    // until a command sets a smaller value.
    param.attack = param.decay = param.sustain = param.release = kEnvelopeKeep;
    param.envHold = kEnvelopeKeep;
    param.mainSend = 127;
    param.lpfFreq = 64;
    for (int16_t& v : trackVariable)
        v = -1;
}

void SeqTrack::SetPlayerTrackNo(int32_t playerTrackNo)
{
    if (!MW_MINMAX_ASSERT(playerTrackNo, 0, kPlayerTrackMax))
        return;
    this->playerTrackNo = uint8_t(playerTrackNo);
}

// Keeps the pointer without copying the data, so the memory must outlive the track's use of it.
void SeqTrack::SetSeqData(const void* seqBase, uint32_t size, uint32_t offset)
{
    base = static_cast<const uint8_t*>(seqBase);
    baseSize = size;
    Open(offset);
}

// Ramps, variables and the other musical settings carry over from before; only the flow state is
// reset.
void SeqTrack::Open(uint32_t offset)
{
    param.current = offset;
    param.noteFinishWait = false;
    param.callStackDepth = 0;
    param.wait = 0;
    activeFlag = true;
}

// The release must come first: FreeAllChannel empties the list that ReleaseAllChannel walks.
void SeqTrack::ReleaseAndDropAll(int32_t release)
{
    ReleaseAllChannel(release);
    FreeAllChannel();
}

void SeqTrack::Close()
{
    SoundGlobalLock::Scope lock;
    // Done while the track is still active, because UpdateChannelParam, called on the way, does
    // nothing on an inactive track and the channels would miss their last update.
    ReleaseAndDropAll(-1);
    activeFlag = false;
}

int32_t SeqTrack::ParseNextTick(bool doNoteOn)
{
    if (!activeFlag)
        return 0;
    // Lengths and ramps advance before the wait checks, so they keep moving while the track waits.
    // A note started later in this tick loses its first tick of length only on the next one.
    UpdateChannelLength();
    param.volume.Step();
    param.pan.Step();
    param.surroundPan.Step();
    // Holds the commands back until the channel list is empty, which includes notes still in their
    // release.
    if (param.noteFinishWait) {
        if (channelList != nullptr)
            return 1;
        param.noteFinishWait = false;
    }
    // The tick that brings the wait to 0 also runs the next commands: a wait of 3 returns here on
    // two ticks and parses on the third.
    if (param.wait > 0) {
        --param.wait;
        if (param.wait > 0)
            return 1;
    }
    if (base == nullptr)
        return 1;
    // Commands that set no wait all run within the same tick, up to the limit.
    for (int32_t commands = 0; param.wait == 0 && !param.noteFinishWait; ++commands) {
        if (commands == kCommandsPerTickMax) {
            db::ReportPanic(__FILE__, __LINE__, "sequence track %d runs %d commands in one tick: closed",
                int(playerTrackNo), int(kCommandsPerTickMax));
            return -1;
        }
        if (Parse(doNoteOn) == kParseFinish)
            return -1;
    }
    return 1;
}

void SeqTrack::UpdateChannelLength()
{
    if (!activeFlag)
        return;
    // The next channel is read first, so the walk does not depend on this one staying linked after
    // NoteOff.
    for (Channel* channel = channelList; channel != nullptr;) {
        Channel* next = channel->GetNextTrackChannel();
        if (channel->GetLength() > 0)
            channel->SetLength(channel->GetLength() - 1);
        if (!channel->IsAutoSweep())
            channel->AdvanceSweep(1);
        // An endless note has length -1, which is neither counted down nor equal to 0, so it never
        // ends here. With the damper held, a note that has run out stays at 0 and gets its NoteOff
        // on the first tick after the damper is lifted.
        if (channel->GetLength() == 0 && !channel->IsRelease() && !param.damperFlag)
            channel->NoteOff();
        channel = next;
    }
}

// Computes the shared values once, then writes them to each channel. Volumes multiply, while pan,
// filter and sends add up.
void SeqTrack::UpdateChannelParam()
{
    if (!activeFlag || channelList == nullptr || seqPlayer == nullptr)
        return;
    const SeqTrackPlayer::ChannelParams& p = seqPlayer->GetChannelParams();
    const SeqTrackPlayer::SeqParams& seq = seqPlayer->GetSeqParams();
    const auto square = [](float x) { return x * x; };
    // The 0..127 volumes are squared, so 64 gives about 0.25 rather than 0.5. The external and
    // player volumes are already linear factors.
    const float volume = square(param.volume.Value() / 127.0f) * square(param.volume2 / 127.0f) *
        square(seq.volume / 127.0f) * extVolume * p.volume;
    // A pitchBend of 64 with the default bendRange of 2 gives 64 / 128 * 2 = 1.0.
    const float bend = param.pitchBend / 128.0f * float(param.bendRange);
    const float pitch = p.pitch * extPitch;
    // Dividing by 63 takes -64 and 64 just past the ends, hence the clamp. It applies to the
    // track's own pan only; the external and player pans are added after it.
    const float pan =
        std::clamp(param.pan.Value() / 63.0f, -1.0f, 1.0f) * panRange * p.panRange + extPan + p.pan;
    const float surroundPan =
        std::clamp(param.surroundPan.Value() / 63.0f, 0.0f, 2.0f) + extSurroundPan + p.surroundPan;
    const float lpf = (param.lpfFreq - 64) / 64.0f + extLpfFreq + p.lpfFreq;
    // The send is an offset from full: 127 adds 0 and 0 adds -1. The effect sends below have no
    // such shift and start from 0.
    const float mainSend = param.mainSend / 127.0f - 1.0f + extMainSend + p.mainSend;
    for (Channel* channel = channelList; channel != nullptr; channel = channel->GetNextTrackChannel()) {
        channel->SetUserVolume(volume);
        channel->SetTune(bend);
        channel->SetUserPitch(pitch);
        channel->SetUserPan(pan);
        channel->SetUserSurroundPan(surroundPan);
        channel->SetLpfFreq(lpf);
        channel->SetMainSend(mainSend);
        for (int32_t bus = 0; bus < 3; ++bus)
            channel->SetFxSend(bus, param.fxSend[bus] / 127.0f + extFxSend[bus] + p.fxSend[bus]);
        channel->SetRemoteFilter(p.remoteFilter);
        channel->SetOutputLine(p.outputLine);
        channel->SetMainOutVolume(p.mainOutVolume);
        channel->SetRemoteOutVolume(p.remoteOutVolume);
        channel->SetRemoteSend(p.remoteSend);
        channel->SetRemoteFxSend(p.remoteFxSend);
        if (Voice* voice = channel->GetVoice())
            for (int32_t i = 0; i < p.voiceOutCount && i < Voice::kVoiceOutMax; ++i)
                voice->SetVoiceOutParam(i, p.voiceOut[i]);
        channel->SetLfoParam(param.lfoParam);
        channel->SetLfoTarget(Channel::LfoTarget(param.lfoTarget));
    }
}

// Reuses the newest channel for a tied or monophonic note where it can, otherwise asks the player
// for a new one, then applies envelope, sweep and silence to whichever it got.
Channel* SeqTrack::NoteOn(int32_t key, int32_t velocity, int32_t length, bool tieFlag)
{
    MW_MINMAX_ASSERT(key, 0, 127);
    MW_MINMAX_ASSERT(velocity, 0, 127);
    key = std::clamp(key, 0, 127);
    velocity = std::clamp(velocity, 0, 127);
    if (seqPlayer == nullptr)
        return nullptr;
    SoundGlobalLock::Scope lock;
    const SeqTrackPlayer::ChannelParams& p = seqPlayer->GetChannelParams();
    const float ratio = (velocity / 127.0f) * (velocity / 127.0f);
    Channel* channel = nullptr;
    // A tie changes only key and volume at this point and leaves the length alone; the first note
    // of a tie is started with length -1, so it has no end of its own.
    if (tieFlag && channelList != nullptr) {
        channel = channelList;
        channel->SetKey(key);
        channel->SetInitVolume(ratio);
    }
    if (channel == nullptr && param.monophonicFlag && channelList != nullptr) {
        channel = channelList;
        // A note already in release cannot be carried on, so it is stopped and a new channel is
        // started.
        if (channel->IsRelease()) {
            channel->Stop();
            channel = nullptr;
        } else {
            channel->SetKey(key);
            channel->SetLength(length);
            channel->SetInitVolume(ratio);
        }
    }
    if (channel == nullptr) {
        const NoteOnInfo info{param.prgNo, key, velocity, tieFlag ? -1 : length, param.initPan,
            seqPlayer->GetSeqParams().priority + param.priority, p.voiceOutCount, ChannelCallbackFunc, this};
        channel = seqPlayer->NoteOn(param.bankNo, info);
        if (channel == nullptr)
            return nullptr;
        // Runs before AddChannel, so the new channel is not yet in the list and does not release
        // itself.
        if (channel->GetKeyGroupId() > 0)
            for (Channel* other = channelList; other != nullptr; other = other->GetNextTrackChannel())
                if (other->GetKeyGroupId() == channel->GetKeyGroupId())
                    other->Release();
        AddChannel(channel);
    }
    if (param.attack < 128)
        channel->SetAttack(param.attack);
    if (param.decay < 128)
        channel->SetDecay(param.decay);
    if (param.sustain < 128)
        channel->SetSustain(param.sustain);
    if (param.release < 128)
        channel->SetRelease(param.release);
    if (param.envHold >= 0 && param.envHold < 128)
        channel->SetHold(param.envHold);
    // With portamento the sweep starts at the previous key: from 60 to 64 it adds -4. portaKey is
    // updated only after this, so the next note glides from the current one.
    float sweep = param.sweepPitch;
    if (param.portaFlag)
        sweep += float(param.portaKey - key);
    if (param.portaTime == 0) {
        if (length == 0)
            db::ReportWarning(__FILE__, __LINE__, "portatime zero is invalid.");
        channel->SetSweep(sweep, length, false);
    } else {
        // The time grows with the distance and the square of portaTime: a sweep of 12 with
        // portaTime 10 gives 1200, and (1200 >> 5) * 5 = 185.
        const int32_t time = int32_t(std::abs(sweep) * float(param.portaTime) * float(param.portaTime));
        channel->SetSweep(sweep, (time >> 5) * 5, true);
    }
    param.portaKey = uint8_t(key);
    channel->SetSilence(param.silenceFlag ? 0 : Channel::kSilenceLevelMax, 0);
    channel->SetReleasePriorityFix(p.releasePriorityFix);
    channel->SetPanMode(p.panMode);
    channel->SetPanCurve(p.panCurve);
    return channel;
}

// A negative release keeps each channel's rate, and a value above 127 is reported and releases
// nothing.
void SeqTrack::ReleaseAllChannel(int32_t release)
{
    if (release > 127) {
        MW_MINMAX_ASSERT(release, 0, 127);
        return;
    }
    // Channels may be dropped right after this call and then get no more updates from the track,
    // so they take the current values now.
    UpdateChannelParam();
    for (Channel* channel = channelList; channel != nullptr;) {
        Channel* next = channel->GetNextTrackChannel();
        if (channel->IsActive()) {
            if (release >= 0)
                channel->SetRelease(release);
            channel->Release();
        }
        channel = next;
    }
}

// The channels sound on without the track. Clearing the callback keeps them from calling back into
// a track that no longer lists them and may be destroyed.
void SeqTrack::FreeAllChannel()
{
    for (Channel* channel = channelList; channel != nullptr; channel = channel->GetNextTrackChannel())
        channel->ClearCallback();
    channelList = nullptr;
}

void SeqTrack::StopAllChannel()
{
    for (Channel* channel = channelList; channel != nullptr;) {
        Channel* next = channel->GetNextTrackChannel();
        // Cleared before Stop, so that stopping cannot enter ChannelCallbackFunc and change the
        // list during the walk.
        channel->ClearCallback();
        channel->Stop();
        channel = next;
    }
    channelList = nullptr;
}

void SeqTrack::PauseAllChannel(bool flag)
{
    for (Channel* channel = channelList; channel != nullptr; channel = channel->GetNextTrackChannel())
        if (channel->IsPause() != flag)
            channel->Pause(flag);
}

int32_t SeqTrack::GetChannelCount() const
{
    int32_t count = 0;
    for (Channel* channel = channelList; channel != nullptr; channel = channel->GetNextTrackChannel())
        ++count;
    return count;
}

void SeqTrack::AddChannel(Channel* channel)
{
    SoundGlobalLock::Scope lock;
    channel->SetNextTrackChannel(channelList);
    channelList = channel;
}

// Modes 0 and 1 change only the flag and leave sounding channels as they are; an unknown mode
// changes nothing.
void SeqTrack::SetMute(int32_t mode)
{
    switch (mode) {
    case 0:
        param.muteFlag = false;
        break;
    case 1:
        param.muteFlag = true;
        break;
    case 2:
        ReleaseAndDropAll(-1);
        param.muteFlag = true;
        break;
    case 3:
        StopAllChannel();
        param.muteFlag = true;
        break;
    default:
        break;
    }
}

void SeqTrack::SetSilence(bool silenceFlag, int32_t fadeTimes)
{
    if (!MW_MINMAX_ASSERT(fadeTimes, 0, 65535))
        return;
    param.silenceFlag = silenceFlag;
    // The fade is divided by 5 and rounded up, so 1 to 5 give 1 and 6 gives 2; only 0 is
    // immediate. Later notes read the flag in NoteOn and start with no fade.
    for (Channel* channel = channelList; channel != nullptr; channel = channel->GetNextTrackChannel())
        channel->SetSilence(silenceFlag ? 0 : Channel::kSilenceLevelMax, uint16_t((fadeTimes + 4) / 5));
}

void SeqTrack::SetExtPitch(float pitch)
{
    MW_ASSERT_TEXT_AT(MW_HERE, pitch >= 0.0f, "pitch >= 0.0f");
    extPitch = pitch;
}

void SeqTrack::SetExtFxSend(int32_t bus, float send)
{
    if (!MW_MINMAXLT_ASSERT(bus, 0, 3))
        return;
    extFxSend[bus] = send;
}

void SeqTrack::SetTrackVariable(int32_t varNo, int16_t value)
{
    if (!MW_MINMAXLT_ASSERT(varNo, 0, kVariableCount))
        return;
    trackVariable[varNo] = value;
}

int16_t SeqTrack::GetTrackVariable(int32_t varNo) const
{
    if (!MW_MINMAXLT_ASSERT(varNo, 0, kVariableCount))
        return -1;
    return trackVariable[varNo];
}

int16_t* SeqTrack::GetVariablePtr(int32_t varNo)
{
    // The inclusive check lets 16 through without a report, and the line below turns it into null.
    if (!MW_MINMAX_ASSERT(varNo, 0, kVariableCount))
        return nullptr;
    return varNo < kVariableCount ? &trackVariable[varNo] : nullptr;
}

void SeqTrack::ChannelCallbackFunc(Channel* dropChannel, uint32_t status, void* userData)
{
    auto* track = static_cast<SeqTrack*>(userData);
    if (!MW_NOT_NULL(dropChannel) || !MW_NOT_NULL(track))
        return;
    // An ended channel must not report to this track again; with other statuses the callback stays
    // set.
    if (status == Channel::kStop || status == Channel::kFinish)
        dropChannel->ClearCallback();
    // The player is told before the channel is unlinked, so it still finds it in the track's list.
    if (track->seqPlayer != nullptr)
        track->seqPlayer->ChannelDropped(dropChannel);
    Channel* channel = track->channelList;
    if (!MW_NOT_NULL(channel))
        return;
    if (channel == dropChannel) {
        track->channelList = channel->GetNextTrackChannel();
        return;
    }
    // Unlinking needs the predecessor: in C, B, A, dropping B makes C point to A. Getting past the
    // loop means the channel was not in this list.
    for (; channel->GetNextTrackChannel() != nullptr; channel = channel->GetNextTrackChannel()) {
        if (channel->GetNextTrackChannel() == dropChannel) {
            channel->SetNextTrackChannel(dropChannel->GetNextTrackChannel());
            return;
        }
    }
    MW_ASSERT(false);
}

} // namespace mw::snd
