#pragma once
// The objects behind the XAudio2 interfaces: the engine, its mastering voice and its source voices, all
// thin checks in front of AudioMixer. Arguments are validated on the caller's thread; accepted changes go
// to the mixer in call order.
#include <atomic>
#include <memory>

#include "platform/xaudio2/AudioMixer.h"
#include "platform/xaudio2/XAudio2.h"

class MixerEngine;

class MixerSourceVoice final : public IXAudio2SourceVoice, public MixerSource {
public:
    MixerSourceVoice(AudioMixer* mixer, IXAudio2Voice* master, const MixerSourceFormat& format, UINT32 flags,
                     float maxRatio);

    void GetVoiceDetails(XAUDIO2_VOICE_DETAILS* pVoiceDetails) override;
    HRESULT SetEffectChain(const XAUDIO2_EFFECT_CHAIN* pEffectChain) override;
    HRESULT SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS* pParameters, UINT32 OperationSet) override;
    HRESULT SetVolume(float Volume, UINT32 OperationSet) override;
    HRESULT SetOutputMatrix(IXAudio2Voice* pDestinationVoice, UINT32 SourceChannels, UINT32 DestinationChannels,
                            const float* pLevelMatrix, UINT32 OperationSet) override;
    void GetOutputMatrix(IXAudio2Voice* pDestinationVoice, UINT32 SourceChannels, UINT32 DestinationChannels,
                         float* pLevelMatrix) override;
    void DestroyVoice() override;

    HRESULT Start(UINT32 Flags, UINT32 OperationSet) override;
    HRESULT Stop(UINT32 Flags, UINT32 OperationSet) override;
    HRESULT SubmitSourceBuffer(const XAUDIO2_BUFFER* pBuffer) override;
    HRESULT FlushSourceBuffers() override;
    void GetState(XAUDIO2_VOICE_STATE* pVoiceState, UINT32 Flags) override;
    HRESULT SetFrequencyRatio(float Ratio, UINT32 OperationSet) override;

private:
    bool IsMaster(IXAudio2Voice* voice) const { return voice == nullptr || voice == master; }
    HRESULT PostValue(MixerOp op, float value);

    AudioMixer* const mixer;
    IXAudio2Voice* const master;
    const UINT32 flags;
    // The matrix as last accepted, for GetOutputMatrix (the pass has its own copy).
    float levels[MixerSource::kMaxOutputs * 2];
};

class MixerMasteringVoice final : public IXAudio2MasteringVoice {
public:
    MixerMasteringVoice(MixerEngine* engine, AudioMixer* mixer) : engine(engine), mixer(mixer) {}
    ~MixerMasteringVoice() = default;

    void GetVoiceDetails(XAUDIO2_VOICE_DETAILS* pVoiceDetails) override;
    HRESULT SetEffectChain(const XAUDIO2_EFFECT_CHAIN* pEffectChain) override;
    HRESULT SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS* pParameters, UINT32 OperationSet) override;
    HRESULT SetVolume(float Volume, UINT32 OperationSet) override;
    HRESULT SetOutputMatrix(IXAudio2Voice* pDestinationVoice, UINT32 SourceChannels, UINT32 DestinationChannels,
                            const float* pLevelMatrix, UINT32 OperationSet) override;
    void GetOutputMatrix(IXAudio2Voice* pDestinationVoice, UINT32 SourceChannels, UINT32 DestinationChannels,
                         float* pLevelMatrix) override;
    void DestroyVoice() override;

private:
    MixerEngine* const engine;
    AudioMixer* const mixer;
};

class MixerEngine final : public IXAudio2 {
public:
    // output null: an engine whose passes the owner runs (RenderOffline).
    explicit MixerEngine(std::unique_ptr<AudioOutput> output) : mixer(std::move(output)) {}

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT CreateSourceVoice(IXAudio2SourceVoice** ppSourceVoice, const WAVEFORMATEX* pSourceFormat, UINT32 Flags,
                              float MaxFrequencyRatio, IXAudio2VoiceCallback* pCallback,
                              const XAUDIO2_VOICE_SENDS* pSendList, const XAUDIO2_EFFECT_CHAIN* pEffectChain) override;
    HRESULT CreateMasteringVoice(IXAudio2MasteringVoice** ppMasteringVoice, UINT32 InputChannels,
                                 UINT32 InputSampleRate, UINT32 Flags, LPCWSTR szDeviceId,
                                 const XAUDIO2_EFFECT_CHAIN* pEffectChain,
                                 AUDIO_STREAM_CATEGORY StreamCategory) override;
    HRESULT StartEngine() override;
    void StopEngine() override;

    AudioMixer& Mixer() { return mixer; }
    // Called by the mastering voice's DestroyVoice.
    void DestroyMaster();

private:
    ~MixerEngine();

    std::atomic<ULONG> references{1};
    AudioMixer mixer;
    // Created and destroyed under the caller's own ordering: one mastering voice at a time.
    MixerMasteringVoice* master = nullptr;
};
