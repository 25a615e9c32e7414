#include <SDL.h>
#include <xmmintrin.h>

#include "platform/xaudio2/AudioOutput.h"
#include "platform/xaudio2/XAudio2.h"

namespace {

class SdlAudioOutput final : public AudioOutput {
public:
    ~SdlAudioOutput() override { Close(); }

    HRESULT Open(uint32_t sampleRate, PassFunction passFunction, void* passContext) override
    {
        if (device != 0)
            return XAUDIO2_E_INVALID_CALL;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return XAUDIO2_E_DEVICE_INVALIDATED;
        pass = passFunction;
        context = passContext;
        SDL_AudioSpec wanted = {};
        wanted.freq = int(sampleRate);
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        // 5 ms at 48 kHz: the engine's own passes are 5 ms apart.
        wanted.samples = 256;
        wanted.callback = &SdlAudioOutput::Callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained;
        // SDL converts when the device's own format differs, so the mixer always sees what it asked for.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return XAUDIO2_E_DEVICE_INVALIDATED;
        }
        SDL_PauseAudioDevice(device, 0);
        return S_OK;
    }

    void Close() override
    {
        if (device == 0)
            return;
        // Waits for the device thread to end, so no pass runs afterwards.
        SDL_CloseAudioDevice(device);
        device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    static void SDLCALL Callback(void* userdata, Uint8* stream, int bytes)
    {
        // Flush denormals to zero on this thread: decaying filter states would otherwise slow it down.
        _mm_setcsr(_mm_getcsr() | 0x8040);
        auto* self = static_cast<SdlAudioOutput*>(userdata);
        self->pass(self->context, reinterpret_cast<float*>(stream), uint32_t(bytes) / (2 * sizeof(float)));
    }

    SDL_AudioDeviceID device = 0;
    PassFunction pass = nullptr;
    void* context = nullptr;
};

} // namespace

AudioOutput* CreateSdlAudioOutput()
{
    return new SdlAudioOutput();
}
