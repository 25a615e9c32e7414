#pragma once
// The XAudio2 2.9 calls the engine makes, declared here over our own mixer (AudioMixer) on SDL2 audio.
// Only the subset the engine uses exists; names, argument orders, structure fields, flags and result
// codes are the ones the engine code expects.
//
// Model: one engine mixes its source voices into one mastering voice, which plays on the default output
// device. Every call takes effect at the start of the next mixing pass, in call order; GetState reports
// what the mixer has done so far (buffers it has not finished and samples it has played). Voices are not
// COM objects: they live from their creation call to DestroyVoice.
#include "platform/d3d11/Unknown.h"
#include "platform/win32/WinTypes.h"

using UINT32 = uint32_t;
using UINT64 = uint64_t;
using LPCWSTR = const WCHAR*;

// Source formats: 16-bit signed integer PCM and 32-bit IEEE float, one or two interleaved channels.
constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr WORD WAVE_FORMAT_IEEE_FLOAT = 3;

struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize; // extra format bytes; must be 0 for the two formats above
};

using XAUDIO2_PROCESSOR = UINT32;
constexpr XAUDIO2_PROCESSOR XAUDIO2_DEFAULT_PROCESSOR = 0x00000001;

// Operation set 0: apply at the next mixing pass. Deferred operation sets are not supported.
constexpr UINT32 XAUDIO2_COMMIT_NOW = 0;

// Source voice creation flag: the voice runs its low-pass filter (SetFilterParameters is refused without it).
constexpr UINT32 XAUDIO2_VOICE_USEFILTER = 0x0008;

constexpr UINT32 XAUDIO2_DEFAULT_CHANNELS = 0;   // mastering voice: the output device's channel count (2)
constexpr UINT32 XAUDIO2_DEFAULT_SAMPLERATE = 0; // mastering voice: 48,000 Hz
constexpr UINT32 XAUDIO2_MAX_AUDIO_CHANNELS = 8; // mastering voice input channels
constexpr UINT32 XAUDIO2_MAX_SOURCE_CHANNELS = 2;
constexpr UINT32 XAUDIO2_MIN_SAMPLE_RATE = 1000;
constexpr UINT32 XAUDIO2_MAX_SAMPLE_RATE = 200000;
constexpr UINT32 XAUDIO2_MAX_QUEUED_BUFFERS = 64;
constexpr UINT32 XAUDIO2_MAX_BUFFER_BYTES = 0x80000000;
constexpr float XAUDIO2_DEFAULT_FREQ_RATIO = 2.0f;
constexpr float XAUDIO2_MIN_FREQ_RATIO = 1.0f / 1024.0f;
constexpr float XAUDIO2_MAX_FREQ_RATIO = 1024.0f;
constexpr float XAUDIO2_MAX_VOLUME_LEVEL = 16777216.0f;
// The low-pass filter's frequency parameter is 2 sin(pi cutoff / output rate); its largest value, 1.0,
// leaves the signal unfiltered.
constexpr float XAUDIO2_MAX_FILTER_FREQUENCY = 1.0f;
constexpr float XAUDIO2_MAX_FILTER_ONEOVERQ = 1.5f;

constexpr HRESULT XAUDIO2_E_INVALID_CALL = int32_t(0x88960001);
constexpr HRESULT XAUDIO2_E_DEVICE_INVALIDATED = int32_t(0x88960004);

enum AUDIO_STREAM_CATEGORY : int32_t {
    AudioCategory_GameEffects = 6,
};

enum XAUDIO2_FILTER_TYPE : int32_t {
    LowPassFilter = 0,
};

struct XAUDIO2_FILTER_PARAMETERS {
    XAUDIO2_FILTER_TYPE Type;
    float Frequency;
    float OneOverQ;
};

// A buffer of whole sample frames. The mixer reads pAudioData in place until the buffer is finished, so
// the memory must stay unchanged until GetState no longer counts it. Play and loop regions are not
// supported: PlayBegin, PlayLength, LoopBegin, LoopLength and LoopCount must be 0.
struct XAUDIO2_BUFFER {
    UINT32 Flags;
    UINT32 AudioBytes;
    const BYTE* pAudioData;
    UINT32 PlayBegin;
    UINT32 PlayLength;
    UINT32 LoopBegin;
    UINT32 LoopLength;
    UINT32 LoopCount;
    void* pContext;
};

struct XAUDIO2_VOICE_STATE {
    void* pCurrentBufferContext; // context of the oldest unfinished buffer, null when none is queued
    UINT32 BuffersQueued;        // submitted buffers not yet finished, the playing one included
    UINT64 SamplesPlayed;        // source frames played since the voice was created
};

struct XAUDIO2_VOICE_DETAILS {
    UINT32 CreationFlags;
    UINT32 ActiveFlags;
    UINT32 InputChannels;
    UINT32 InputSampleRate;
};

// Effects are not hosted: only an absent chain or one of no effects is accepted.
struct XAUDIO2_EFFECT_DESCRIPTOR;
struct XAUDIO2_EFFECT_CHAIN {
    UINT32 EffectCount;
    XAUDIO2_EFFECT_DESCRIPTOR* pEffectDescriptors;
};

// Every source voice sends to the mastering voice; explicit send lists and voice callbacks are refused.
struct XAUDIO2_VOICE_SENDS;
struct IXAudio2VoiceCallback;

struct IXAudio2Voice {
    virtual void GetVoiceDetails(XAUDIO2_VOICE_DETAILS* pVoiceDetails) = 0;
    virtual HRESULT SetEffectChain(const XAUDIO2_EFFECT_CHAIN* pEffectChain) = 0;
    virtual HRESULT SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS* pParameters,
                                        UINT32 OperationSet = XAUDIO2_COMMIT_NOW) = 0;
    virtual HRESULT SetVolume(float Volume, UINT32 OperationSet = XAUDIO2_COMMIT_NOW) = 0;
    // pLevelMatrix holds DestinationChannels rows of SourceChannels levels (entry d * SourceChannels + s).
    // The destination is the mastering voice (null names it too); the counts must be the two voices' own.
    virtual HRESULT SetOutputMatrix(IXAudio2Voice* pDestinationVoice, UINT32 SourceChannels,
                                    UINT32 DestinationChannels, const float* pLevelMatrix,
                                    UINT32 OperationSet = XAUDIO2_COMMIT_NOW) = 0;
    // The matrix as last set (or the default), in the layout of SetOutputMatrix.
    virtual void GetOutputMatrix(IXAudio2Voice* pDestinationVoice, UINT32 SourceChannels,
                                 UINT32 DestinationChannels, float* pLevelMatrix) = 0;
    virtual void DestroyVoice() = 0;

protected:
    ~IXAudio2Voice() = default;
};

struct IXAudio2SourceVoice : IXAudio2Voice {
    virtual HRESULT Start(UINT32 Flags = 0, UINT32 OperationSet = XAUDIO2_COMMIT_NOW) = 0;
    // Stops at the current position; the queue stays as it is.
    virtual HRESULT Stop(UINT32 Flags = 0, UINT32 OperationSet = XAUDIO2_COMMIT_NOW) = 0;
    virtual HRESULT SubmitSourceBuffer(const XAUDIO2_BUFFER* pBuffer) = 0;
    // Drops every queued buffer; a started voice keeps the one it is playing.
    virtual HRESULT FlushSourceBuffers() = 0;
    virtual void GetState(XAUDIO2_VOICE_STATE* pVoiceState, UINT32 Flags = 0) = 0;
    // Clamped to [XAUDIO2_MIN_FREQ_RATIO, the voice's maximum ratio].
    virtual HRESULT SetFrequencyRatio(float Ratio, UINT32 OperationSet = XAUDIO2_COMMIT_NOW) = 0;

protected:
    ~IXAudio2SourceVoice() = default;
};

struct IXAudio2MasteringVoice : IXAudio2Voice {
protected:
    ~IXAudio2MasteringVoice() = default;
};

struct IXAudio2 : IUnknown {
    // The mastering voice must exist first. The source runs at MaxFrequencyRatio at most.
    virtual HRESULT CreateSourceVoice(IXAudio2SourceVoice** ppSourceVoice, const WAVEFORMATEX* pSourceFormat,
                                      UINT32 Flags = 0, float MaxFrequencyRatio = XAUDIO2_DEFAULT_FREQ_RATIO,
                                      IXAudio2VoiceCallback* pCallback = nullptr,
                                      const XAUDIO2_VOICE_SENDS* pSendList = nullptr,
                                      const XAUDIO2_EFFECT_CHAIN* pEffectChain = nullptr) = 0;
    // Opens the default output device (stereo); the InputChannels are folded down onto it. One per engine.
    virtual HRESULT CreateMasteringVoice(IXAudio2MasteringVoice** ppMasteringVoice,
                                         UINT32 InputChannels = XAUDIO2_DEFAULT_CHANNELS,
                                         UINT32 InputSampleRate = XAUDIO2_DEFAULT_SAMPLERATE, UINT32 Flags = 0,
                                         LPCWSTR szDeviceId = nullptr,
                                         const XAUDIO2_EFFECT_CHAIN* pEffectChain = nullptr,
                                         AUDIO_STREAM_CATEGORY StreamCategory = AudioCategory_GameEffects) = 0;
    // The engine runs from its creation; stopping it stops all mixing (the device plays silence) and keeps
    // every voice's state.
    virtual HRESULT StartEngine() = 0;
    virtual void StopEngine() = 0;

protected:
    ~IXAudio2() = default;
};

// Our own identifier for the engine interface; QueryInterface answers it and IID_IUnknown.
inline constexpr IID IID_IXAudio2 = {0x6B7A2C10, 0x58D1, 0x4E0F, {0x9A, 0x31, 0x7C, 0x02, 0xD4, 0x5E, 0x18, 0xB3}};

// A new engine with one reference. Flags must be 0. Nothing is opened until the mastering voice.
HRESULT XAudio2Create(IXAudio2** ppXAudio2, UINT32 Flags = 0,
                      XAUDIO2_PROCESSOR XAudio2Processor = XAUDIO2_DEFAULT_PROCESSOR);
