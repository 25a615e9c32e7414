/*
 * Presents a group of engine voices, one for each pair of channel and output, as a single voice.
 * Alloc gathers them, Setup gives them a wave, and Start and Pause leave requests that
 * UpdateRunState carries out. Parameter setters store a value and mark a bit in dirtyFlags; Calc
 * later turns the marked values into engine settings. Losing one engine voice to the engine gives
 * up the whole group, and the owner hears of it through its callback. State shared with the sound
 * frame is changed under AxLock.
 */
#include "mw/snd/Voice.h"

#include <algorithm>

#include "console/ax/AxSampleMemory.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/AxVoiceManager.h"
#include "mw/snd/Util.h"
#include "mw/snd/VoiceManager.h"

namespace mw::snd {

// The pools are sized for the engine's 96 voices from these records.
static_assert(sizeof(Voice) <= 248);

// Gives back the engine voices still held, without calling the owner or returning the voice to the
// voice manager; that is the work of Free.
Voice::~Voice()
{
    for (auto& row : axVoice)
        for (AxVoice*& voice : row)
            if (voice != nullptr) {
                AxVoiceManager::GetInstance().Release(voice);
                voice = nullptr;
            }
}

bool Voice::Alloc(int32_t channels, int32_t voiceOuts, int32_t voicePriority, Callback cb, void* data)
{
    // The reports name the fields as the owner knows them.
    {
        const int32_t channelCount = channels;
        const int32_t voiceOutCount = voiceOuts;
        MW_MINMAX_ASSERT(channelCount, 1, kChannelMax);
        MW_MINMAX_ASSERT(voiceOutCount, 1, kVoiceOutMax);
    }
    // The counts are clamped even after a report, because they size the loops over fixed arrays.
    const int32_t channelTotal = std::clamp(channels, 1, kChannelMax);
    const int32_t voiceOutTotal = std::clamp(voiceOuts, 1, kVoiceOutMax);
    MW_ASSERT_TEXT_AT(MW_HERE, !activeFlag, "! mActiveFlag");
    AxLock lock;
    const uint32_t axPriority = voicePriority == kPriorityNoDrop ? kAxPriorityNoDrop : kAxPriorityNormal;
    const uint32_t retryPriority = voicePriority == kPriorityNoDrop ? kAxPriorityNoDrop : kAxPriorityRetry;
    AxVoiceManager& pool = AxVoiceManager::GetInstance();
    // Two channels on two outputs need four engine voices. They are collected in a local array and
    // moved into axVoice after the last one is obtained, so a failed request leaves the voice's
    // own fields as they were.
    const int32_t needed = channelTotal * voiceOutTotal;
    AxVoice* acquired[kChannelMax * kVoiceOutMax] = {};
    auto giveBack = [&](int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            pool.Release(acquired[i]);
    };
    for (int32_t i = 0; i < needed; ++i) {
        acquired[i] = pool.Acquire(axPriority, &Voice::AxVoiceCallback, this);
        if (acquired[i] != nullptr)
            continue;
        // A retry one engine priority up takes some normal voice's engine voice; it is made only when the
        // voices this request could drop hold enough of them.
        if (VoiceManager::GetInstance().CountAxVoicesUpTo(voicePriority) < needed - i) {
            // Entry i is null here, so just the i voices before it are returned. If the third of
            // four fails, i is 2: two go back, and the test above asked for at least two that
            // could be dropped.
            giveBack(i);
            return false;
        }
        acquired[i] = pool.Acquire(retryPriority, &Voice::AxVoiceCallback, this);
        if (!MW_NOT_NULL_TEXT_AT(MW_HERE, acquired[i], "axVoice")) {
            giveBack(i);
            return false;
        }
    }
    channelCount = channelTotal;
    voiceOutCount = voiceOutTotal;
    for (int32_t c = 0; c < channelCount; ++c)
        for (int32_t o = 0; o < voiceOutCount; ++o) {
            // The flat array runs output by output within a channel: with two outputs, channel 1
            // output 0 is entry 2.
            axVoice[c][o] = acquired[c * voiceOutCount + o];
            // Brings voices obtained by the retry back down to the priority of the others, so the
            // raised one lasts no longer than the request.
            axVoice[c][o]->SetPriority(axPriority);
        }
    callback = cb;
    callbackData = data;
    InitParam();
    activeFlag = true;
    return true;
}

// Puts the parameters at neutral values so that nothing from an earlier use of this voice carries
// over. No update bits are left set; Setup marks the ones a new wave needs.
void Voice::InitParam()
{
    for (VoiceOutParam& out : voiceOutParam)
        out = VoiceOutParam{};
    // A pending start or pause of the previous owner must not act on the new one.
    startFlag = startedFlag = pauseFlag = pausingFlag = false;
    fixedPitch = false;
    dirtyFlags = 0;
    remoteFilter = 0;
    pan = span = 0.0f;
    lpfFreq = 1.0f;
    outputLineFlag = 1;
    mainOutVolume = 1.0f;
    mainSend = 1.0f;
    std::fill(std::begin(fxSend), std::end(fxSend), 0.0f);
    remoteOutVolume = remoteSend = 1.0f;
    remoteFxSend = 0.0f;
    pitch = volume = 1.0f;
    veInitVolume = 0.0f;
    veTargetVolume = 1.0f;
    panMode = panCurve = 0;
}

void Voice::Free()
{
    AxLock lock;
    // Makes a second Free harmless: the voice is returned to the voice manager once per
    // allocation. The owner's callback is not called.
    if (!activeFlag)
        return;
    for (auto& row : axVoice)
        for (AxVoice*& voice : row)
            if (voice != nullptr) {
                AxVoiceManager::GetInstance().Release(voice);
                voice = nullptr;
            }
    // With no channels left, the loops that go by channelCount do nothing from here on.
    channelCount = 0;
    VoiceManager::GetInstance().ReturnVoice(this);
    activeFlag = false;
}

void Voice::SetPriority(int32_t value)
{
    AxLock lock;
    // Stored before Reposition, which is handed just the voice and so has to find the new priority
    // in it.
    priority = value;
    VoiceManager::GetInstance().Reposition(this);
    // Just the release priority is passed on to the engine voices; for other values they keep the
    // engine priority Alloc gave them.
    if (priority == kPriorityRelease)
        ForEachAxVoice([&](AxVoice& voice) { voice.SetPriority(kAxPriorityRelease); });
}

void Voice::Setup(const WaveData& wave, uint32_t startOffset)
{
    AxLock lock;
    for (int32_t c = 0; c < channelCount; ++c) {
        const WaveChannelParam& channel = wave.channelParam[c];
        // A channel without data is reported and skipped, while the remaining channels are still
        // set up.
        if (!MW_NOT_NULL_TEXT_AT(MW_HERE, channel.dataAddr, "waveParam.channelParam[channelIndex].dataAddr"))
            continue;
        // A copy, because the predictor is changed below for the start position and the wave is
        // const.
        AdpcmParam adpcm = channel.adpcmParam;
        if (wave.format == kSampleFormatDspAdpcm) {
            // The decoder starts with the header of the frame that holds the start sample.
            const auto* frames = static_cast<const uint8_t*>(channel.dataAddr);
            // A frame is 8 bytes for 14 samples and its first byte is the header. Start sample 30
            // lies in frame 2, so the header is byte 16; the division has to come before the
            // multiplication.
            adpcm.predictorScale = frames[startOffset / 14 * 8];
            MW_ASSERT_TEXT_AT(MW_HERE,
                (uint32_t(reinterpret_cast<uintptr_t>(channel.dataAddr)) & 0x80000000u) ==
                    g_AXMemMostSignificantBit,
                "((uintptr_t)baseAddress & 0x80000000) == g_AXMemMostSignificantBit");
        }
        for (int32_t o = 0; o < voiceOutCount; ++o) {
            AxVoice* voice = axVoice[c][o];
            if (voice == nullptr)
                continue;
            voice->Setup(channel.dataAddr, wave.format, wave.sampleRate);
            voice->SetAddr(wave.loop, channel.dataAddr, startOffset, wave.loopStart, wave.loopEnd);
            // Every format sets the decoder group: it also clears the engine voice's ended state, which a
            // previous wave that ended on it may have left.
            voice->SetAdpcm(&adpcm);
            if (wave.format == kSampleFormatDspAdpcm)
                voice->SetAdpcmLoop(&channel.adpcmLoopParam);
            voice->SetSrcType(pitch);
            voice->SetVoiceType(0);
        }
    }
    for (int32_t o = 0; o < voiceOutCount; ++o)
        voiceOutParam[o] = VoiceOutParam{};
    // The pitch bit is not needed here, because UpdateRunState computes the rate itself when it
    // carries out the start.
    dirtyFlags |= kUpdateVe | kUpdateMix | kUpdateLpf;
    startFlag = startedFlag = pauseFlag = pausingFlag = false;
}

// Leaves a request: the engine voices begin to run in the next UpdateRunState. startFlag also
// opens Calc, so parameters set before the start are worked out by then if Calc runs first.
void Voice::Start()
{
    AxLock lock;
    dirtyFlags |= kUpdateStart;
    startFlag = true;
    pauseFlag = false;
}

void Voice::StopAllAxVoice()
{
    ForEachAxVoice([&](AxVoice& voice) { voice.Stop(); });
}

void Voice::Stop()
{
    AxLock lock;
    // Unlike a start, a stop reaches the engine voices at once. A start not yet carried out is
    // dropped by clearing startFlag, which UpdateRunState tests together with the update bit.
    if (startedFlag) {
        StopAllAxVoice();
        startedFlag = false;
    }
    startFlag = pauseFlag = pausingFlag = false;
}

void Voice::Pause(bool flag)
{
    AxLock lock;
    if (flag == pauseFlag)
        return;
    // The change takes effect in UpdateRunState. If it is switched back before then, the state
    // found there counts.
    pauseFlag = flag;
    dirtyFlags |= kUpdatePause;
}

namespace {

// Stores the value and marks the bits only when it changes.
template <typename T>
void Store(T& field, T value, uint8_t& dirty, uint8_t bits)
{
    AxLock lock;
    if (field == value)
        return;
    field = value;
    dirty |= bits;
}

bool CheckRemote(int32_t remoteIndex)
{
    return MW_MINMAXLT_ASSERT(remoteIndex, 0, Voice::kRemoteMax);
}

} // namespace

void Voice::SetVolume(float v)
{
    // Clamped before the comparison, so 1.5 set over a stored 1.0 is no change and costs no
    // update.
    Store(volume, Clamp01(v), dirtyFlags, kUpdateVe);
}

void Voice::SetEnvelopeVolume(float target, float start)
{
    // One lock covers both values, so an update cannot pair a new target with an old start.
    AxLock lock;
    const float t = Clamp01(target);
    const float s = Clamp01(start);
    if (t == veTargetVolume && s == veInitVolume)
        return;
    veTargetVolume = t;
    veInitVolume = s;
    dirtyFlags |= kUpdateVe;
}

void Voice::SetPitch(float p)
{
    Store(pitch, p, dirtyFlags, kUpdateSrc);
}

void Voice::SetPan(float p)
{
    Store(pan, p, dirtyFlags, kUpdateMix);
}

void Voice::SetSurroundPan(float s)
{
    Store(span, s, dirtyFlags, kUpdateMix);
}

void Voice::SetPanMode(int32_t mode)
{
    Store(panMode, mode, dirtyFlags, kUpdateMix);
}

void Voice::SetPanCurve(int32_t curve)
{
    Store(panCurve, curve, dirtyFlags, kUpdateMix);
}

void Voice::SetLpfFreq(float lpf)
{
    Store(lpfFreq, Clamp01(lpf), dirtyFlags, kUpdateLpf);
}

void Voice::SetRemoteFilter(int32_t filter)
{
    // Clamped before the value is narrowed to 8 bits: 300 becomes 127, where a bare cast would
    // make it 44.
    Store(remoteFilter, uint8_t(std::clamp(filter, 0, 127)), dirtyFlags, kUpdateRemoteFilter);
}

void Voice::SetOutputLine(int32_t lines)
{
    Store(outputLineFlag, lines, dirtyFlags, kUpdateMix);
}

void Voice::SetMainOutVolume(float v)
{
    Store(mainOutVolume, Clamp01(v), dirtyFlags, kUpdateMix);
}

void Voice::SetMainSend(float send)
{
    // The main send is given as an offset from full: 0 stores 1.0, -0.25 stores 0.75, and -1 or
    // less stores 0.0.
    Store(mainSend, Clamp01(send + 1.0f), dirtyFlags, kUpdateMix);
}

void Voice::SetFxSend(int32_t bus, float send)
{
    if (!MW_MINMAXLT_ASSERT(bus, 0, kBusCount))
        return;
    // Effect sends are stored without that offset, so 0 means nothing is sent to the bus.
    Store(fxSend[bus], Clamp01(send), dirtyFlags, kUpdateMix);
}

void Voice::SetRemoteOutVolume(int32_t remoteIndex, float v)
{
    // The index is checked but does not select a slot: one stored value serves every valid index.
    if (CheckRemote(remoteIndex))
        Store(remoteOutVolume, Clamp01(v), dirtyFlags, kUpdateMix);
}

void Voice::SetRemoteSend(int32_t remoteIndex, float send)
{
    if (CheckRemote(remoteIndex))
        Store(remoteSend, Clamp01(send + 1.0f), dirtyFlags, kUpdateMix);
}

void Voice::SetRemoteFxSend(int32_t remoteIndex, float send)
{
    if (CheckRemote(remoteIndex))
        Store(remoteFxSend, Clamp01(send), dirtyFlags, kUpdateMix);
}

float Voice::GetRemoteOutVolume(int32_t remoteIndex) const
{
    return CheckRemote(remoteIndex) ? remoteOutVolume : 0.0f;
}

void Voice::SetVoiceOutParam(int32_t voiceOutIndex, const VoiceOutParam& param)
{
    if (!MW_MINMAX_ASSERT(voiceOutIndex, 0, kVoiceOutMax - 1))
        return;
    AxLock lock;
    voiceOutParam[voiceOutIndex] = param;
    // An output's parameters feed pitch, volume, mix and filter alike, so all four are marked
    // without comparing the old values.
    dirtyFlags |= kUpdateSrc | kUpdateVe | kUpdateMix | kUpdateLpf;
}

const VoiceOutParam& Voice::GetVoiceOutParam(int32_t voiceOutIndex) const
{
    // A reference has to be returned, so a bad index is reported and answered with output 0.
    if (!MW_MINMAX_ASSERT(voiceOutIndex, 0, kVoiceOutMax - 1))
        voiceOutIndex = 0;
    return voiceOutParam[voiceOutIndex];
}

AxVoice* Voice::GetAxVoice(int32_t channelIndex, int32_t voiceOut) const
{
    if (!MW_ASSERT_TEXT_AT(MW_HERE, channelIndex < kChannelMax, "channelIndex < CHANNEL_MAX") || channelIndex < 0 ||
        voiceOut < 0 || voiceOut >= kVoiceOutMax)
        return nullptr;
    return axVoice[channelIndex][voiceOut];
}

uint32_t Voice::GetFormat() const
{
    AxLock lock;
    if (!MW_ASSERT_TEXT_AT(MW_HERE, activeFlag && axVoice[0][0] != nullptr, "IsActive()"))
        return kSampleFormatPcm16;
    return axVoice[0][0]->GetFormat();
}

uint32_t Voice::GetPlayPosition() const
{
    AxLock lock;
    // Channel 0 on output 0 speaks for the whole voice; without an engine voice there the position
    // reads 0.
    return axVoice[0][0] != nullptr ? axVoice[0][0]->GetCurrentPlayingSample() : 0;
}

void Voice::SetVoiceType(uint16_t type)
{
    AxLock lock;
    ForEachAxVoice([&](AxVoice& voice) { voice.SetVoiceType(type); });
}

void Voice::SetLoopOn()
{
    AxLock lock;
    ForEachAxVoice([&](AxVoice& voice) { voice.EnableLoop(); });
}

namespace {

// The engine voices of one channel of a voice; a channel outside 0..1 has none.
template <typename Visit>
void ForChannel(AxVoice* const (&row)[Voice::kChannelMax][Voice::kVoiceOutMax], int32_t channel, Visit visit)
{
    if (!MW_ASSERT_TEXT_AT(MW_HERE, channel >= 0 && channel < Voice::kChannelMax, "channelIndex < CHANNEL_MAX"))
        return;
    // Every output of a channel gets the same change, which keeps the copies of that channel in
    // step.
    for (AxVoice* voice : row[channel])
        if (voice != nullptr)
            visit(*voice);
}

} // namespace

void Voice::SetLoopStart(int32_t channel, const void* base, uint32_t sample)
{
    AxLock lock;
    ForChannel(axVoice, channel, [&](AxVoice& voice) { voice.SetLoopStart(base, sample); });
}

void Voice::SetLoopEnd(int32_t channel, const void* base, uint32_t sample)
{
    AxLock lock;
    ForChannel(axVoice, channel, [&](AxVoice& voice) { voice.SetLoopEnd(base, sample); });
}

void Voice::EndAtSample(int32_t channel, const void* base, uint32_t sample)
{
    AxLock lock;
    // The request is dropped when the manager has no zero buffer.
    if (AxManager::GetInstance().GetZeroBufferAddress() == nullptr)
        return;
    ForChannel(axVoice, channel, [&](AxVoice& voice) { voice.StopAtPoint(base, sample); });
}

void Voice::SetAdpcmLoop(int32_t channel, const AdpcmLoopParam* param)
{
    if (!MW_NOT_NULL(param))
        return;
    AxLock lock;
    ForChannel(axVoice, channel, [&](AxVoice& voice) { voice.SetAdpcmLoop(param); });
}

void Voice::SetWaveAddress(int32_t channel, const void* address)
{
    AxLock lock;
    ForChannel(axVoice, channel, [&](AxVoice& voice) { voice.SetWaveAddress(address); });
}

bool Voice::IsPlayingBetween(int32_t channel, const void* start, const void* end) const
{
    AxLock lock;
    bool playing = false;
    ForChannel(axVoice, channel, [&](AxVoice& voice) {
        // One output playing inside the range is enough; once one is found, the others are not
        // asked.
        playing = playing || voice.IsCurrentAddressCovered(start, end);
    });
    return playing;
}

void Voice::InvalidateWaveData(const void* start, const void* end)
{
    AxLock lock;
    for (int32_t c = 0; c < channelCount; ++c) {
        // Looking at output 0 is enough, because Setup and SetWaveAddress give all outputs of a
        // channel the same data.
        AxVoice* voice = axVoice[c][0];
        if (voice == nullptr || voice->GetVoice() == nullptr || voice->GetWaveAddress() == nullptr ||
            !voice->IsDataAddress(start, end))
            continue;
        // A match in one channel stops the whole voice, as its channels belong to one sound.
        if (startedFlag) {
            StopAllAxVoice();
            startedFlag = false;
        }
        startFlag = pauseFlag = pausingFlag = false;
        // Called after the flags are cleared, so the owner finds a stopped voice and may free it.
        if (callback != nullptr)
            callback(this, kCanceled, callbackData);
        // Leaves at once, so the owner is told a single time even when both channels use the
        // range, and the voice is not read again after the callback.
        return;
    }
}

// Runs when the engine takes back one of the voices. The others are stopped and released too,
// since the remaining channels or outputs would be an incomplete sound.
void Voice::AxVoiceCallback(AxVoice* reporting, uint32_t status, void* data)
{
    auto* voice = static_cast<Voice*>(data);
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, voice, "voice"))
        return;
    AxLock lock;
    for (auto& row : voice->axVoice)
        for (AxVoice*& other : row) {
            if (other != nullptr && other != reporting) {
                other->Stop();
                AxVoiceManager::GetInstance().Release(other);
            }
            // The reporting handle is released by the manager after this call.
            other = nullptr;
        }
    voice->startFlag = false;
    voice->pauseFlag = false;
    voice->channelCount = 0;
    // Copied first, because Free hands the voice back to the voice manager, after which its fields
    // may belong to another user.
    const Callback owner = voice->callback;
    void* const ownerData = voice->callbackData;
    // A dropped voice is already free when the owner hears kDropDsp. For another status the voice
    // stays allocated, and the owner gets kCanceled.
    if (status == AxVoiceManager::kDropped) {
        voice->Free();
        if (owner != nullptr)
            owner(voice, kDropDsp, ownerData);
    } else if (owner != nullptr) {
        owner(voice, kCanceled, ownerData);
    }
}

void Voice::CheckFinished()
{
    // The first engine voice stands for all of them when the end is judged. A voice that has not
    // been started, or has lost its engine voices, does not report an end.
    if (!startedFlag || axVoice[0][0] == nullptr || !axVoice[0][0]->IsPlayFinished())
        return;
    if (callback != nullptr)
        callback(this, kFinished, callbackData);
    startFlag = false;
    startedFlag = false;
}

void Voice::Calc()
{
    // Update bits marked while the voice is not started stay set, so those settings are applied
    // once it is.
    if (!startFlag)
        return;
    if (dirtyFlags & kUpdateSrc) {
        CalcSrc(false);
        dirtyFlags &= uint8_t(~kUpdateSrc);
    }
    if (dirtyFlags & kUpdateVe) {
        CalcVe();
        dirtyFlags &= uint8_t(~kUpdateVe);
    }
    // A mix still ramping towards its last change is recomputed next frame.
    if ((dirtyFlags & kUpdateMix) && !CalcMix())
        dirtyFlags &= uint8_t(~kUpdateMix);
    if (dirtyFlags & kUpdateLpf) {
        CalcLpf();
        dirtyFlags &= uint8_t(~kUpdateLpf);
    }
    if (dirtyFlags & kUpdateRemoteFilter) {
        CalcRemoteFilter();
        dirtyFlags &= uint8_t(~kUpdateRemoteFilter);
    }
}

void Voice::UpdateRunState()
{
    bool run = false;
    bool stop = false;
    // Both the update bit and startFlag are needed, so a start cancelled by Stop has no effect;
    // startedFlag keeps a playing voice from being started again.
    if ((dirtyFlags & kUpdateStart) && startFlag && !startedFlag) {
        CalcSrc(true);
        // The pitch bit goes with the start bit, because CalcSrc has just set the rate from the
        // current pitch.
        dirtyFlags &= uint8_t(~(kUpdateStart | kUpdateSrc));
        startedFlag = true;
        run = true;
    }
    if (startedFlag) {
        if ((dirtyFlags & kUpdatePause) && startFlag) {
            pausingFlag = pauseFlag;
            (pauseFlag ? stop : run) = true;
            dirtyFlags &= uint8_t(~kUpdatePause);
        }
        ForEachAxVoice([&](AxVoice& voice) { voice.Sync(); });
    }
    // What to do is decided above and applied in one pass, after every engine voice is synced, so
    // that all channels and outputs change state in the same update.
    ForEachAxVoice([&](AxVoice& voice) {
        if (run && !voice.IsRunning())
            voice.Run();
        else if (stop && voice.IsRunning())
            voice.Stop();
    });
}

void Voice::FinishRamps()
{
    ForEachAxVoice([&](AxVoice& voice) { voice.FinishRamps(); });
}

void Voice::CalcSrc(bool initial)
{
    for (int32_t o = 0; o < voiceOutCount; ++o) {
        // A fixed pitch leaves out the output's own factor: with pitch 2.0 and an output at 0.5
        // the ratio is normally 1.0, but 2.0 when fixed.
        const float p = fixedPitch ? pitch : pitch * voiceOutParam[o].pitch;
        for (int32_t c = 0; c < channelCount; ++c)
            if (axVoice[c][o] != nullptr)
                axVoice[c][o]->SetSrc(p, initial);
    }
}

void Voice::CalcVe()
{
    const float v = volume * AxManager::GetInstance().GetMasterVolume();
    for (int32_t o = 0; o < voiceOutCount; ++o) {
        const float out = voiceOutParam[o].volume * v;
        // Start and target are scaled alike, so the envelope keeps its shape. With volume 0.5,
        // master 0.8 and output 1.0 the factor is 0.4, and an envelope from 1.0 to 0.5 runs from
        // 0.4 to 0.2.
        for (int32_t c = 0; c < channelCount; ++c)
            if (axVoice[c][o] != nullptr)
                axVoice[c][o]->SetVolume(veTargetVolume * out, veInitVolume * out);
    }
}

void Voice::CalcLpf()
{
    for (int32_t o = 0; o < voiceOutCount; ++o) {
        // The two settings are added and then clamped: 1.0 with an output's -0.5 gives 0.5, a
        // cutoff of 1000 Hz. A sum above 1.0 stays at the open end.
        const uint16_t cutoff = Util::CalcLpfFreq(Clamp01(voiceOutParam[o].lpf + lpfFreq));
        for (int32_t c = 0; c < channelCount; ++c)
            if (axVoice[c][o] != nullptr)
                axVoice[c][o]->SetLpf(cutoff);
    }
}

void Voice::CalcRemoteFilter()
{
    ForEachAxVoice([&](AxVoice& voice) { voice.SetBiquad(remoteFilter); });
}

} // namespace mw::snd
