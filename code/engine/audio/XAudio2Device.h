#pragma once
// The audio device over XAudio2: one engine and one mastering voice of eight input channels, folded onto
// the output device. Its voices are XAudio2Voice objects, one source voice each.
//
// Without an engine and a mastering voice (a failed Init, or after Shutdown) the device's operations do
// nothing and its new voices are NullAudioVoice objects, which play silently at their real pace: callers
// that go on after a failed Init therefore keep working without sound.
#include "engine/audio/AudioDevice.h"
#include "platform/xaudio2/XAudio2.h"

using XAudio2CreateFunction = HRESULT (*)(IXAudio2** engine, UINT32 flags, XAUDIO2_PROCESSOR processor);

class XAudio2Device final : public AudioDevice {
public:
    // create makes the engine (XAudio2Create unless a test gives another).
    explicit XAudio2Device(bool manualUpdate, XAudio2CreateFunction create = XAudio2Create);

    // Creates the engine and the mastering voice (8 input channels, default rate, game-effects category)
    // and takes the mastering voice's input channel count as the output channel count. On failure
    // nothing is held.
    bool Init() override;
    // Sleeps 5 ms.
    void Yield() override;
    void StopEngine() override;
    void StartEngine() override;
    // Destroys the mastering voice and releases the engine, each when present.
    void Shutdown() override;
    void SetVolume(uint32_t bus, float volume) override;
    AudioVoice* NewVoice() override;

    IXAudio2* Engine() const { return engine; }
    IXAudio2MasteringVoice* Master() const { return master; }

    static constexpr UINT32 kMasterChannels = 8;

private:
    ~XAudio2Device() override = default;

    XAudio2CreateFunction create;
    IXAudio2* engine = nullptr;
    IXAudio2MasteringVoice* master = nullptr;
};
