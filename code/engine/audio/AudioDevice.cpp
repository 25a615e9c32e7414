/*
 * Supplies the default sample-buffer memory and turns a device's raw voice into a configured,
 * initialised one that the caller owns.
 */
#include "engine/audio/AudioDevice.h"

#include <cstdlib>

#include "engine/audio/AudioVoice.h"

void* AudioDevice::AllocBuffer(uint32_t bytes)
{
    return std::malloc(bytes);
}

void AudioDevice::FreeBuffer(void* buffer)
{
    std::free(buffer);
}

AudioVoice* AudioDevice::CreateVoice(const AudioFormat& format, AudioListener* listener)
{
    // Without manual update, the range test must come before the lookup, since kind 7 would index
    // past the seven table entries.
    bool supported = manualUpdate ? format.kind == 0 : format.kind < kKindCount && supportedKinds[format.kind] != 0;
    if (!supported)
        return nullptr;
    AudioVoice* voice = NewVoice();
    if (!voice)
        return nullptr;
    // These fields are filled before Init, so that Init can already read them.
    voice->listener = listener;
    voice->priority = format.priority;
    voice->dirty = true;
    voice->outputChannelCount = outputChannels;
    for (float& gain : voice->speakerGains)
        gain = 1.0f;
    if (!voice->Init(this, format)) {
        delete voice;
        return nullptr;
    }
    return voice;
}
