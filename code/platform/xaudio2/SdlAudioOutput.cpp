#include <SDL.h>
#include <dlfcn.h>
#include <xmmintrin.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/win32/DebugOutput.h"
#include "platform/xaudio2/AudioOutput.h"
#include "platform/xaudio2/XAudio2.h"

namespace {

// The sound library under SDL's ALSA driver prints its own errors on the error output, several lines for a
// machine without a sound card before SDL moves on or gives up. Its error handler, process-wide, is pointed
// at the log instead. The handler's form, as that library calls it:
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

__attribute__((format(printf, 5, 6))) void AlsaErrorToLog(const char* file, int line, const char* function,
                                                           int error, const char* format, ...)
{
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(message, sizeof message, format != nullptr ? format : "", arguments);
    va_end(arguments);
    std::string text = std::string("audio: ALSA lib ") + (file != nullptr ? file : "?") + ":" + std::to_string(line) +
                       ":(" + (function != nullptr ? function : "?") + ") " + message;
    if (error != 0)
        text += std::string(": ") + strerror(error < 0 ? -error : error);
    WriteDebugOutputLog((text + "\n").c_str());
}

// Loads the library, where the machine has it, before SDL does: SDL's own load then gets the same copy, whose
// handler stays set, as the library stays loaded for the process's life.
void QuietAlsa()
{
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return;
        auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (setHandler != nullptr)
            setHandler(&AlsaErrorToLog);
    });
}

// Why no device opened, for the log; the engine above says what it does without one.
void LogNoDevice(const char* step)
{
    WriteDebugOutputLog((std::string("audio: ") + step + " failed: " + SDL_GetError() + "\n").c_str());
}

class SdlAudioOutput final : public AudioOutput {
public:
    ~SdlAudioOutput() override { Close(); }

    HRESULT Open(uint32_t sampleRate, PassFunction passFunction, void* passContext) override
    {
        if (device != 0)
            return XAUDIO2_E_INVALID_CALL;
        QuietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogNoDevice("starting SDL's audio");
            return XAUDIO2_E_DEVICE_INVALIDATED;
        }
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
            LogNoDevice("opening the default sound device");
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
