/*
 * Owns the XAudio2 engine and its mastering voice for the span between Init and Shutdown. Init
 * stores the two pointers only once both objects exist, so the other methods can test just the one
 * they use, and NewVoice picks the voice type by whether the engine is there.
 */
#include "engine/audio/XAudio2Device.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/XAudio2Voice.h"
#include "platform/win32/Thread.h"

// COM is not used on this platform: there is no apartment to leave at shut-down.

XAudio2Device::XAudio2Device(bool manualUpdate, XAudio2CreateFunction create)
    : AudioDevice(manualUpdate, 0), create(create)
{
}

bool XAudio2Device::Init()
{
    // A repeated Init succeeds and keeps the running engine.
    if (engine)
        return true;
    IXAudio2* created = nullptr;
    if (create(&created, 0, XAUDIO2_DEFAULT_PROCESSOR) < 0 || created == nullptr)
        return false;
    IXAudio2MasteringVoice* voice = nullptr;
    HRESULT hr = created->CreateMasteringVoice(&voice, kMasterChannels, XAUDIO2_DEFAULT_SAMPLERATE, 0, nullptr,
                                               nullptr, AudioCategory_GameEffects);
    if (hr < 0 || voice == nullptr) {
        created->Release();
        return false;
    }
    engine = created;
    master = voice;
    XAUDIO2_VOICE_DETAILS details;
    master->GetVoiceDetails(&details);
    outputChannels = details.InputChannels;
    return true;
}

void XAudio2Device::Yield()
{
    Sleep(5);
}

void XAudio2Device::StopEngine()
{
    if (engine)
        engine->StopEngine();
}

void XAudio2Device::StartEngine()
{
    if (engine)
        engine->StartEngine();
}

void XAudio2Device::Shutdown()
{
    // The voice goes first because it belongs to the engine and must not be used after the
    // engine's release.
    if (master) {
        master->DestroyVoice();
        master = nullptr;
    }
    if (engine) {
        engine->Release();
        engine = nullptr;
    }
}

// The bus is ignored: every call sets the volume of the whole output.
void XAudio2Device::SetVolume(uint32_t, float volume)
{
    if (master)
        master->SetVolume(volume, XAUDIO2_COMMIT_NOW);
}

AudioVoice* XAudio2Device::NewVoice()
{
    if (!engine)
        return new NullAudioVoice();
    return new XAudio2Voice();
}
