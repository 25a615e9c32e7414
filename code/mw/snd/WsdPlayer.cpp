/*
 * Plays one wave sound on one channel, driven by the sound frame. Prepare stores the request and
 * Start joins the frame list; the data is fetched and the channel allocated only in the next
 * unpaused Update, and later updates push the player's parameters to that channel. The channel
 * reports its end through ChannelCallback, which merely clears the pointer, so the following
 * unpaused Update finds it gone and finishes the player. FinishPlayer undoes only what is still in
 * place, so it may be called repeatedly.
 */
#include "mw/snd/WsdPlayer.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/Channel.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/Voice.h"

namespace mw::snd {

namespace {

// Stored pan 0..127 (64 centre) as -1..1; 0 and 1 both give the left end's neighbour pair.
float PanOf(uint8_t pan)
{
    // 0 gives -1, 1 and 2 both give -62/63, 64 gives 0 and 127 gives 1.
    return float(pan <= 1 ? int32_t(pan) - 63 : int32_t(pan) - 64) / 63.0f;
}

} // namespace

WsdPlayer::~WsdPlayer()
{
    // Neither the frame list nor the dispose list may keep a pointer to a destroyed player, and
    // the channel must not call back into one.
    FinishPlayer();
}

bool WsdPlayer::Prepare(const void* data, int32_t soundIndex, StartOffsetType offsetType, int32_t offset,
    int32_t outCount, const WsdCallback* provider, uintptr_t providerData)
{
    SoundGlobalLock::Scope hold;
    // This must come before the reset: clearing the channel pointer first would leave the old
    // channel playing with a callback to this player.
    if (activeFlag)
        FinishPlayer();
    InitParam();
    startedFlag = pauseFlag = channelStarted = releasePriorityFix = false;
    panRange = 1.0f;
    priority = 64;
    lfoParam = LfoParam{};
    waveSoundInfo = WaveSoundInfo{};
    channel = nullptr;
    voiceOutCount = outCount;
    callback = provider;
    callbackData = providerData;
    waveSoundData = data;
    index = soundIndex;
    startOffsetType = offsetType;
    startOffset = offset;
    DisposeCallbackManager::GetInstance().RegisterDisposeCallback(this);
    activeFlag = true;
    return true;
}

bool WsdPlayer::Start()
{
    SoundGlobalLock::Scope hold;
    if (!startedFlag) {
        SoundThread::GetInstance().AddPlayerListener(this);
        startedFlag = true;
    }
    return true;
}

void WsdPlayer::Pause(bool flag)
{
    SoundGlobalLock::Scope hold;
    // The flag is kept even without a channel, since Update then holds back the allocation until
    // the pause ends.
    pauseFlag = flag;
    if (channel != nullptr && channel->IsActive() && channel->IsPause() != flag) {
        channel->Pause(flag);
        if (Voice* voice = channel->GetVoice())
            voice->Pause(flag);
    }
}

// Takes effect only if called after Prepare, which restores 64, and before the channel is
// allocated, since only StartChannel reads the value.
void WsdPlayer::SetChannelPriority(int32_t value)
{
    MW_MINMAX_ASSERT(value, 0, 127);
    priority = uint8_t(value);
}

int32_t WsdPlayer::GetPlaySamplePosition() const
{
    if (channel == nullptr || channel->GetVoice() == nullptr)
        return -1;
    return int32_t(channel->GetVoice()->GetPlayPosition());
}

// Asks the provider afresh for note 0, so it already works between Prepare and the first frame;
// info is left untouched on failure.
bool WsdPlayer::ReadWaveSoundDataInfo(WaveDataInfo* info) const
{
    if (callback == nullptr)
        return false;
    WaveSoundInfo soundInfo;
    WaveSoundNoteInfo noteInfo;
    WaveData wave;
    if (!callback->GetWaveSoundData(&soundInfo, &noteInfo, &wave, waveSoundData, index, 0, callbackData))
        return false;
    *info = {wave.loop, wave.sampleRate, wave.loopStart, wave.loopEnd};
    return true;
}

void WsdPlayer::InvalidateData(const void* start, const void* end)
{
    SoundGlobalLock::Scope hold;
    if (activeFlag && waveSoundData >= start && waveSoundData <= end)
        FinishPlayer();
}

void WsdPlayer::Update()
{
    SoundGlobalLock::Scope hold;
    if (!MW_ASSERT_TEXT_AT(MW_HERE, activeFlag, "mActiveFlag") || !startedFlag)
        return;
    if (pauseFlag) {
        // A paused channel still receives parameter changes, but nothing starts or finishes here.
        if (channel != nullptr)
            UpdateChannel();
        return;
    }
    // channelStarted tells a channel that has ended from one not yet allocated; the pointer is
    // null in both cases.
    if (channelStarted) {
        if (channel != nullptr)
            UpdateChannel();
        else
            FinishPlayer();
        return;
    }
    StartChannel();
}

void WsdPlayer::StartChannel()
{
    WaveSoundNoteInfo noteInfo;
    WaveData wave;
    if (callback == nullptr ||
        !callback->GetWaveSoundData(&waveSoundInfo, &noteInfo, &wave, waveSoundData, index, 0, callbackData)) {
        FinishPlayer();
        return;
    }
    int64_t offset = startOffset;
    // 500 ms at 32000 Hz is sample 16000; the product is 64-bit because 60000 ms at 48000 Hz
    // already exceeds int32_t.
    if (startOffsetType == kStartOffsetMillisecond)
        offset = int64_t(wave.sampleRate) * startOffset / 1000;
    if (offset < 0 || offset > int64_t(wave.loopEnd)) {
        FinishPlayer();
        return;
    }
    const int32_t channels = wave.channelCount < 2 ? int32_t(wave.channelCount) : 2;
    Channel* allocated =
        Channel::Allocate(channels, voiceOutCount, priority + kChannelPriorityOffset, &ChannelCallback, this);
    if (allocated == nullptr) {
        FinishPlayer();
        return;
    }
    allocated->SetAttack(noteInfo.attack);
    allocated->SetHold(noteInfo.hold);
    allocated->SetDecay(noteInfo.decay);
    allocated->SetSustain(noteInfo.sustain);
    allocated->SetRelease(noteInfo.release);
    allocated->SetReleasePriorityFix(releasePriorityFix);
    allocated->Start(wave, -1, uint32_t(offset));
    channel = allocated;
    channelStarted = true;
    UpdateChannel();
}

void WsdPlayer::UpdateChannel()
{
    Channel& c = *channel;
    c.SetUserVolume(volume);
    c.SetUserPitch(waveSoundInfo.pitch * pitch);
    c.SetUserPan(PanOf(waveSoundInfo.pan) * panRange + pan);
    const uint8_t s = waveSoundInfo.surroundPan;
    c.SetUserSurroundPan(float(s <= 1 ? s + 1 : s) / 63.0f + float(s) / 64.0f + surroundPan);
    c.SetLpfFreq(lpfFreq);
    // A stored 127 adds nothing to the player's own send, while 0 lowers it by 1.
    c.SetMainSend(float(waveSoundInfo.mainSend) / 127.0f - 1.0f + mainSend);
    for (int32_t bus = 0; bus < kBusCount; ++bus)
        c.SetFxSend(bus, fxSend[bus] + float(waveSoundInfo.fxSend[bus]) / 127.0f);
    c.SetPanMode(panMode);
    c.SetPanCurve(panCurve);
    c.SetRemoteFilter(remoteFilter);
    c.SetOutputLine(outputLineFlag);
    c.SetMainOutVolume(mainOutVolume);
    c.SetRemoteOutVolume(remoteOutVolume[0]);
    c.SetRemoteSend(remoteSend[0]);
    c.SetRemoteFxSend(remoteFxSend[0]);
    if (Voice* voice = c.GetVoice()) {
        const int32_t outs = voiceOutCount < kVoiceOutCount ? voiceOutCount : kVoiceOutCount;
        for (int32_t i = 0; i < outs; ++i)
            voice->SetVoiceOutParam(i, voiceOutParam[i]);
    }
    c.SetLfoParam(lfoParam);
}

void WsdPlayer::FinishPlayer()
{
    SoundGlobalLock::Scope hold;
    if (startedFlag) {
        SoundThread::GetInstance().RemovePlayerListener(this);
        startedFlag = false;
    }
    if (activeFlag) {
        DisposeCallbackManager::GetInstance().UnregisterDisposeCallback(this);
        activeFlag = false;
    }
    if (channel != nullptr) {
        Channel* playing = channel;
        if (playing->IsActive()) {
            // This is the last push: the player forgets the channel below, so the release plays
            // with these values.
            UpdateChannel();
            playing->Release();
        }
        // The channel may outlive the player while it releases, so it must not call back.
        playing->ClearCallback();
        channel = nullptr;
    }
}

void WsdPlayer::ChannelCallback(Channel* dropChannel, uint32_t status, void* data)
{
    auto* player = static_cast<WsdPlayer*>(data);
    if (!MW_NOT_NULL(dropChannel) || !MW_NOT_NULL(player))
        return;
    MW_ASSERT(dropChannel == player->channel);
    if (status == Channel::kFinish)
        dropChannel->ClearCallback();
    player->channel = nullptr;
}

} // namespace mw::snd
