#pragma once
// The output device under the mixer: it asks for stereo frames from its own thread.
#include <cstdint>
#include <memory>

#include "platform/win32/WinTypes.h"

class AudioOutput {
public:
    // Fills frames interleaved left/right float frames; runs on the device's thread.
    using PassFunction = void (*)(void* context, float* stereo, uint32_t frames);

    virtual ~AudioOutput() = default;

    // Opens the default device for stereo at sampleRate and starts calling pass. S_OK or a failure code.
    virtual HRESULT Open(uint32_t sampleRate, PassFunction pass, void* context) = 0;
    // No call of pass is running or starts once this returns. Does nothing when not open.
    virtual void Close() = 0;
};

// The SDL2 audio device (driver chosen by SDL, e.g. SDL_AUDIODRIVER=dummy).
AudioOutput* CreateSdlAudioOutput();

struct IXAudio2;
// A new engine with one reference whose mixing passes the given output runs; it opens the output with its
// mastering voice. XAudio2Create's engine is this on the SDL device.
HRESULT CreateAudioEngine(std::unique_ptr<AudioOutput> output, IXAudio2** engine);
