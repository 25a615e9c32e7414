/*
 * Plays a note through a voice: Allocate pairs a pooled channel with a voice, Start gives that
 * voice the wave, and Update combines note, owner and LFO values into the voice's settings each
 * frame. Owner parameters such as volume and pan are merely stored by their setters and reach the
 * voice at the next Update. A playing channel ends through Stop, which Update itself calls once a
 * release is silent, or through VoiceCallback. Both tell the owner first and then free the
 * channel, so the pointer must not be used afterwards.
 */
#include "mw/snd/Channel.h"

#include <cmath>
#include <cstdint>

#include "mw/db/DbCheck.h"
#include "mw/snd/ChannelManager.h"
#include "mw/snd/Util.h"
#include "mw/snd/Voice.h"
#include "mw/snd/VoiceManager.h"

namespace mw::snd {

namespace {

// Time step of sweep, LFO and envelope: an automatic 100 ms sweep takes 20 updates. The silence
// fade counts frames instead.
constexpr int32_t kFrameMilliseconds = 5;
constexpr float kEnvelopeStartDecibels = -90.4f;

// The pitch table's index of a semitone offset (1/256 semitone), truncated; offsets from data that no
// 32-bit index holds are pinned at its ends, and a NaN is no offset.
int32_t PitchIndex(float semitones)
{
    const float index = semitones * 256.0f;
    // A NaN differs from itself. This test and the two limits must precede the cast, which is
    // undefined for values an int32_t cannot hold. In range, 1.5 semitones give 384 and -0.3 gives
    // -76.
    if (!(index == index))
        return 0;
    if (index >= 2147483520.0f)
        return INT32_MAX;
    if (index <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(index);
}

} // namespace

static_assert(sizeof(Channel) <= 216, "the sound system's work area holds 97 channels of 216 bytes");

Channel* Channel::Allocate(
    int32_t channelCount, int32_t voiceOutCount, int32_t priority, Callback callback, void* userData)
{
    MW_MINMAX_ASSERT(priority, 0, kPriorityMax);
    ChannelManager& manager = ChannelManager::GetInstance();
    Channel* channel = manager.Alloc();
    if (channel == nullptr) {
        db::ReportWarning(__FILE__, __LINE__, "Channel Allocation failed!");
        return nullptr;
    }
    channel->allocFlag = true;
    Voice* voice =
        VoiceManager::GetInstance().AllocVoice(channelCount, voiceOutCount, priority, &VoiceCallback, channel);
    // The owner's callback is not set yet, so a failed allocation is told by the null result
    // alone.
    if (voice == nullptr) {
        channel->allocFlag = false;
        manager.Free(channel);
        return nullptr;
    }
    channel->voice = voice;
    channel->callback = callback;
    channel->callbackData = userData;
    return channel;
}

// Sweep pitch and length survive, so SetSweep may come before Start. The active flag is set last,
// and without a voice it stays unset, which makes Update skip the channel.
void Channel::Start(const WaveData& wave, int32_t noteLength, uint32_t startOffset)
{
    length = noteLength;
    lfo.Reset();
    sweepCounter = 0;
    envelope.Reset(kEnvelopeStartDecibels);
    if (!MW_NOT_NULL(voice))
        return;
    voice->Setup(wave, startOffset);
    voice->Start();
    activeFlag = true;
}

void Channel::Stop()
{
    if (voice == nullptr)
        return;
    voice->Stop();
    voice->Free();
    // Cleared before the callback runs, so a Stop made from inside it returns at once.
    voice = nullptr;
    pauseFlag = false;
    activeFlag = false;
    if (callback != nullptr)
        callback(this, kStop, callbackData);
    // Freed after the callback, which still receives this pointer; the pool may hand the memory
    // out again.
    if (allocFlag) {
        allocFlag = false;
        ChannelManager::GetInstance().Free(this);
    }
}

void Channel::NoteOff()
{
    if (!ignoreNoteOff)
        Release();
}

void Channel::Release()
{
    if (envelope.GetStatus() != EnvGenerator::kRelease) {
        if (voice != nullptr && !releasePriorityFix)
            voice->SetPriority(Voice::kPriorityRelease);
        envelope.SetStatus(EnvGenerator::kRelease);
    }
    // A paused channel does not step its envelope, so the release would never reach silence.
    pauseFlag = false;
}

void Channel::SetSweep(float pitch, int32_t sweepTime, bool autoUpdate)
{
    sweepPitch = pitch;
    sweepLength = sweepTime;
    autoSweep = autoUpdate;
    sweepCounter = 0;
}

void Channel::AdvanceSweep(int32_t milliseconds)
{
    // Summed in 64 bits so that a large step cannot overflow. With length 12 and steps of 5 the
    // counter goes 5, 10, 12.
    const int64_t counter = int64_t(sweepCounter) + milliseconds;
    sweepCounter = counter < sweepLength ? int32_t(counter) : sweepLength;
}

float Channel::SweepOffset() const
{
    // Tested first so that a channel without a sweep, whose length is 0, raises no report.
    if (sweepPitch == 0.0f)
        return 0.0f;
    if (!MW_ASSERT_TEXT_AT(MW_HERE, sweepLength != 0, "mSweepLength != 0") || sweepCounter >= sweepLength)
        return 0.0f;
    // Pitch 4, length 100 and counter 25 leave 75 x 4 / 100 = 3 semitones.
    return float(sweepLength - sweepCounter) * sweepPitch / float(sweepLength);
}

void Channel::SetSilence(uint8_t target, uint16_t fadeFrames)
{
    // Must be read first, because the level is computed from the fields overwritten below.
    silenceStart = GetSilenceLevel();
    silenceTarget = target;
    silenceLength = fadeFrames;
    silenceCounter = 0;
}

uint8_t Channel::GetSilenceLevel() const
{
    if (silenceCounter >= silenceLength)
        return silenceTarget;
    // Signed, as a fade down has a negative span: from 255 to 0 over 10 frames, counter 3 gives
    // 255 - 76 = 179. A length of 0 has already returned above.
    const int32_t span = int32_t(silenceTarget) - int32_t(silenceStart);
    return uint8_t(silenceStart + span * silenceCounter / silenceLength);
}

void Channel::SetFxSend(int32_t bus, float value)
{
    if (MW_MINMAXLT_ASSERT(bus, 0, 3))
        fxSend[bus] = value;
}

float Channel::EnvelopeRatio(float lfoValue) const
{
    float ratio = Util::CalcVolumeRatio(envelope.GetValue());
    if (lfoTarget == kLfoVolume)
        ratio *= Util::CalcVolumeRatio(6.0f * lfoValue);
    return ratio;
}

void Channel::Update()
{
    if (!activeFlag)
        return;
    // Taken before the LFO and envelope step, so that the voice gets the envelope level at both
    // the start and the end of the frame.
    const float lfo0 = lfo.GetValue();

    // Stepped before the level is read, so a one-frame fade reaches its target in this update. It
    // also runs on while the channel is paused.
    if (silenceCounter < silenceLength)
        ++silenceCounter;
    const float volume = float(GetSilenceLevel()) / 255.0f * (initVolume * userVolume);

    const float envelope0 = EnvelopeRatio(lfo0);
    if (IsRelease()) {
        // Without an owner to tell, a note nobody can hear is over as well.
        const bool silent = callback != nullptr ? envelope0 == 0.0f : envelope0 * volume == 0.0f;
        if (silent) {
            Stop();
            // Stop has given this channel back to the pool, so nothing here may touch it any more.
            return;
        }
    }

    // Offsets in semitones add up, while the tune and user ratios multiply the result. Key 72 over
    // original key 60 with tune 0.5 gives 12.5, table index 3200.
    float semitones = float(key) - float(originalKey) + SweepOffset() + tune;
    if (lfoTarget == kLfoPitch)
        semitones += lfo0;
    const float pitch = Util::CalcPitchRatio(PitchIndex(semitones)) * tuneRatio * userPitch;

    float pan = initPan + userPan;
    if (lfoTarget == kLfoPan)
        pan += lfo0;
    const float surroundPan = initSurroundPan + userSurroundPan;

    // Pause holds these three still, but the owner's parameters go on to the voice all the same.
    if (!pauseFlag) {
        if (autoSweep)
            AdvanceSweep(kFrameMilliseconds);
        lfo.Update(kFrameMilliseconds);
        envelope.Update(kFrameMilliseconds);
    }
    const float envelope1 = EnvelopeRatio(lfo.GetValue());

    if (voice == nullptr)
        return;
    voice->SetPanMode(panMode);
    voice->SetPanCurve(panCurve);
    voice->SetVolume(volume);
    voice->SetEnvelopeVolume(envelope1, envelope0);
    voice->SetPitch(pitch);
    voice->SetPan(pan);
    voice->SetSurroundPan(surroundPan);
    voice->SetLpfFreq(lpfFreq + 1.0f);
    voice->SetRemoteFilter(remoteFilter);
    voice->SetOutputLine(outputLine);
    voice->SetMainOutVolume(mainOutVolume);
    voice->SetMainSend(mainSend);
    for (int32_t bus = 0; bus < 3; ++bus)
        voice->SetFxSend(bus, fxSend[bus]);
    voice->SetRemoteOutVolume(0, remoteOutVolume);
    voice->SetRemoteSend(0, remoteSend);
    voice->SetRemoteFxSend(0, remoteSend);
}

void Channel::VoiceCallback(Voice* voice, uint32_t status, void* data)
{
    auto* channel = static_cast<Channel*>(data);
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, channel, "arg"))
        return;
    uint32_t channelStatus = kDrop;
    // A finished or canceled voice still belongs to the channel and is freed here; any other
    // status keeps kDrop, where another Free would be one too many.
    switch (status) {
    case Voice::kFinished:
        voice->Free();
        channelStatus = kFinish;
        break;
    case Voice::kCanceled:
        voice->Free();
        channelStatus = kCancel;
        break;
    default: // the voice manager or the engine took it and freed it already
        break;
    }
    if (channel->callback != nullptr)
        channel->callback(channel, channelStatus, channel->callbackData);
    channel->voice = nullptr;
    channel->pauseFlag = false;
    channel->activeFlag = false;
    channel->allocFlag = false;
    // Last, since the callback and the lines above still use the channel.
    ChannelManager::GetInstance().Free(channel);
}

} // namespace mw::snd
