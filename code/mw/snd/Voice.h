#pragma once
// One sounding note or stream channel: up to two wave channels times up to four voice outs, each pair
// played by one engine voice through an AxVoice handle. The owner (a channel or the stream player) sets
// parameters, which only mark what changed; the sound frame turns the marked parts into the engine
// voices' volume ramps, resampling ratios, mix volumes and filters (VoiceManager::UpdateVoices).
//
// Every operation runs under the engine's recursive lock. Voices live in the VoiceManager's pool; Alloc,
// Free and SetPriority are its allocation steps.
#include <cstdint>

#include "mw/snd/AxVoice.h"
#include "mw/snd/DisposeCallbackManager.h"
#include "mw/snd/WaveData.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

struct VoiceOutParam {
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float span = 0.0f;
    float fxSend = 0.0f; // added to aux A's send
    float lpf = 0.0f;    // added to the voice's low-pass value
};
static_assert(sizeof(VoiceOutParam) == 24);

class Voice : public DisposeCallback {
public:
    static constexpr int32_t kChannelMax = 2;
    static constexpr int32_t kVoiceOutMax = 4;
    static constexpr int32_t kRemoteMax = 1;
    static constexpr int32_t kBusCount = 3;
    // Voice priority 1: the owner released the note; 255: never taken by others.
    static constexpr int32_t kPriorityRelease = 1;
    static constexpr int32_t kPriorityNoDrop = 255;
    // Engine priorities: releasing voices sit below normal ones, so a new voice takes theirs first; a
    // retry one above normal takes a normal voice; never-taken voices sit at the top.
    static constexpr uint32_t kAxPriorityRelease = 15;
    static constexpr uint32_t kAxPriorityNormal = 16;
    static constexpr uint32_t kAxPriorityRetry = 17;
    static constexpr uint32_t kAxPriorityNoDrop = 31;

    enum Status : uint32_t { kFinished = 0, kCanceled = 1, kDropVoice = 2, kDropDsp = 3 };
    enum DirtyBit : uint8_t {
        kUpdateStart = 0x01,
        kUpdatePause = 0x02,
        kUpdateSrc = 0x04,
        kUpdateVe = 0x08,
        kUpdateMix = 0x10,
        kUpdateLpf = 0x20,
        kUpdateRemoteFilter = 0x80,
    };
    using Callback = void (*)(Voice* voice, uint32_t status, void* data);

    Voice() = default;
    // Gives back every engine voice it still holds.
    ~Voice() override;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void InvalidateData(const void*, const void*) override {}
    // A voice whose channel data lies in [start, end] stops and tells its owner (kCanceled).
    void InvalidateWaveData(const void* start, const void* end) override;

    // Allocation (the VoiceManager's steps): channelCount 1..2 and voiceOutCount 1..4 are reported and
    // clamped; false when the engine voices cannot all be had (none kept).
    bool Alloc(int32_t channelCount, int32_t voiceOutCount, int32_t priority, Callback callback, void* data);
    // Gives back the engine voices and returns the voice to the manager's free list.
    void Free();
    void SetPriority(int32_t priority);
    int32_t GetPriority() const { return priority; }
    bool IsActive() const { return activeFlag; }
    int32_t GetChannelCount() const { return channelCount; }
    int32_t GetVoiceOutCount() const { return voiceOutCount; }
    // Engine voices it holds.
    int32_t GetAxVoiceCount() const { return channelCount * voiceOutCount; }

    // Prepares the engine voices from the wave, to play from startOffset (samples).
    void Setup(const WaveData& wave, uint32_t startOffset);
    void Start();
    void Stop();
    void Pause(bool flag);
    bool IsPlaying() const { return startFlag; }
    bool IsRun() const { return startedFlag; }
    bool IsPause() const { return pauseFlag; }

    void SetVolume(float volume);
    void SetEnvelopeVolume(float target, float start);
    void SetPitch(float pitch);
    void SetPan(float pan);
    void SetSurroundPan(float span);
    void SetPanMode(int32_t mode);
    void SetPanCurve(int32_t curve);
    void SetLpfFreq(float lpf);
    void SetRemoteFilter(int32_t filter);
    // Bit 0 main output, bit 1 remote output.
    void SetOutputLine(int32_t lines);
    void SetMainOutVolume(float volume);
    // An offset from full level: 0 full, -1 silent.
    void SetMainSend(float send);
    void SetFxSend(int32_t bus, float send);
    void SetRemoteOutVolume(int32_t remote, float volume);
    void SetRemoteSend(int32_t remote, float send);
    void SetRemoteFxSend(int32_t remote, float send);
    void SetVoiceOutParam(int32_t index, const VoiceOutParam& param);
    void SetFixedPitch(bool fixed) { fixedPitch = fixed; }

    float GetVolume() const { return volume; }
    float GetPitch() const { return pitch; }
    float GetPan() const { return pan; }
    float GetMainSend() const { return mainSend; }
    // This frame's envelope ramp: from the start to the target level.
    float GetEnvelopeStartVolume() const { return veInitVolume; }
    float GetEnvelopeTargetVolume() const { return veTargetVolume; }
    float GetSurroundPan() const { return span; }
    float GetLpfFreq() const { return lpfFreq; }
    float GetFxSend(int32_t bus) const { return bus >= 0 && bus < kBusCount ? fxSend[bus] : 0.0f; }
    float GetRemoteOutVolume(int32_t remote) const;
    uint8_t GetDirtyFlags() const { return dirtyFlags; }
    const VoiceOutParam& GetVoiceOutParam(int32_t index) const;

    AxVoice* GetAxVoice(int32_t channel, int32_t voiceOut) const;
    // The first engine voice's format; 1 (reported) when there is none.
    uint32_t GetFormat() const;
    // Samples played by channel 0's first engine voice; its end + 1 once it has passed it.
    uint32_t GetPlayPosition() const;

    // Loop control of one channel, for the stream player.
    void SetVoiceType(uint16_t type);
    void SetLoopOn();
    void SetLoopStart(int32_t channel, const void* base, uint32_t sample);
    void SetLoopEnd(int32_t channel, const void* base, uint32_t sample);
    void EndAtSample(int32_t channel, const void* base, uint32_t sample);
    void SetAdpcmLoop(int32_t channel, const AdpcmLoopParam* param);
    void SetWaveAddress(int32_t channel, const void* address);
    bool IsPlayingBetween(int32_t channel, const void* start, const void* end) const;

    // The engine voices' per-frame steps (VoiceManager::UpdateVoices).
    // Finished waves: kFinished to the owner, the voice no longer playing.
    void CheckFinished();
    // The marked parameters of a voice with a start request.
    void Calc();
    // Start, pause and resume, then this frame's volume ramps.
    void UpdateRunState();
    // After the frame's mix.
    void FinishRamps();
    void MarkDirty(uint8_t bits) { dirtyFlags |= bits; }

    // The mix volumes of one engine voice (channel, voice out) in the AxVoice order, and the remote mix's
    // first slot, from the current parameters and output mode.
    void CalcMixVolumes(int32_t channel, int32_t voiceOut, uint16_t mix[AxVoice::kMixChannelCount],
        uint16_t* remote) const;

    // The manager's list link.
    ut::LinkListNode managerLink;

private:
    friend class VoiceManager;
    // The engine voices' callback from the AX-voice manager: 1 the engine dropped one, 0 the pool shut down.
    static void AxVoiceCallback(AxVoice* axVoice, uint32_t status, void* data);
    void InitParam();
    // Every engine voice it holds, channel by channel.
    template <typename Visit>
    void ForEachAxVoice(Visit visit) const
    {
        for (int32_t c = 0; c < channelCount; ++c)
            for (int32_t o = 0; o < voiceOutCount; ++o)
                if (axVoice[c][o] != nullptr)
                    visit(*axVoice[c][o]);
    }
    void StopAllAxVoice();
    void CalcSrc(bool initial);
    void CalcVe();
    bool CalcMix();
    void CalcLpf();
    void CalcRemoteFilter();

    AxVoice* axVoice[kChannelMax][kVoiceOutMax] = {};
    VoiceOutParam voiceOutParam[kVoiceOutMax];
    int32_t channelCount = 0;
    int32_t voiceOutCount = 0;
    Callback callback = nullptr;
    void* callbackData = nullptr;
    bool activeFlag = false;
    bool startFlag = false;
    bool startedFlag = false;
    bool pauseFlag = false;
    bool pausingFlag = false;
    bool fixedPitch = false;
    uint8_t dirtyFlags = 0;
    uint8_t remoteFilter = 0;
    int32_t priority = 0;
    float pan = 0.0f;
    float span = 0.0f;
    float lpfFreq = 1.0f;
    int32_t outputLineFlag = 1;
    float mainOutVolume = 1.0f;
    float mainSend = 1.0f;
    float fxSend[kBusCount] = {};
    float remoteOutVolume = 1.0f;
    float remoteSend = 1.0f;
    float remoteFxSend = 0.0f;
    float pitch = 1.0f;
    float volume = 1.0f;
    float veInitVolume = 0.0f;
    float veTargetVolume = 1.0f;
    int32_t panMode = 0;
    int32_t panCurve = 0;
};

} // namespace mw::snd
