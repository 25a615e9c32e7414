/*
 * Plays a clip by passing a fixed set of records between its stream and a device voice. Prepare
 * must succeed before Start, which hands the settings to the voice, fills the records and starts
 * it; FillBuffer can then take a record again once the voice has returned it. The voice keeps
 * pointers to the records and plays their bytes in place, which dictates the order of the
 * teardown.
 */
#include "engine/audio/AudioVoicePlayer.h"

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEffect.h"
#include "engine/audio/AudioVoice.h"

std::atomic<int32_t> AudioVoicePlayer::livePlayers{0};

namespace {

// No voice is ever given an empty buffer.
constexpr uint32_t kMinimumBuffer = 8;

AudioVector3 Vector(const float (&v)[3])
{
    return {v[0], v[1], v[2]};
}

} // namespace

AudioVoicePlayer::AudioVoicePlayer(AudioClip* clip) : clip(clip)
{
    ++livePlayers;
}

AudioVoicePlayer::~AudioVoicePlayer()
{
    if (stream)
        clip->ReturnStream(stream.Get());
    // The voice goes before the buffers because it may still be playing their bytes. The null
    // checks here and below let a player whose Prepare failed halfway be destroyed as well.
    if (voice != nullptr) {
        voice->Stop();
        voice->Release();
        delete voice;
    }
    for (AxBufferSpan& record : records)
        if (record.data != nullptr)
            device->FreeBuffer(record.data);
    --livePlayers;
}

bool AudioVoicePlayer::Prepare(AudioDevice* owner, AudioListener* listener, uint32_t kind, int32_t priority)
{
    device = owner;
    stream = clip->TakeStream();
    if (!stream || !device)
        return false;
    const AudioStreamFormat f = stream->GetFormat();
    const AudioFormat format = {kind, priority, f.sampleType, f.channels, f.sampleRate,
                                f.durationMs, f.firstMarker, f.secondMarker};
    voice = device->CreateVoice(format, listener);
    if (voice == nullptr)
        return false;
    for (AxBufferSpan& record : records) {
        record = {static_cast<uint8_t*>(device->AllocBuffer(kBufferBytes)), kBufferBytes, 0};
        if (record.data == nullptr)
            return false;
    }
    return true;
}

bool AudioVoicePlayer::Start(const AudioPlayParams& params)
{
    // A stream that came from the clip's idle ones may stand at any frame, so it is rewound first.
    if (!stream->Seek(0))
        return false;
    loopsLeft = params.loopCount;
    voice->SetVolume(clip->Volume() * params.volume);
    voice->SetPitch(clip->Pitch() * params.pitch);
    voice->SetMode(clip->Mode());
    if (clip->Mode() == kAudioMode3D) {
        voice->SetDistances(clip->MinDistance(), clip->MaxDistance());
        voice->SetCone(clip->InnerCone(), clip->OuterCone(), clip->OuterConeGain(), clip->OuterConeFilter());
        voice->SetPosition(Vector(params.position));
        voice->SetVelocity(Vector(params.velocity));
        voice->SetDirection(Vector(params.direction));
    } else if (clip->Mode() == kAudioModePan) {
        // The two pans add without a clamp here: a clip at -0.25 played with 0.5 sits at 0.25.
        voice->SetPosition({clip->Pan() + params.pan, 0.0f, 0.0f});
    }
    // This comes before the first fill, since FillBuffer picks its read destination and its tail
    // from the effect.
    SetEffect(params.effect);
    voice->ApplyParameters();
    for (AxBufferSpan& record : records)
        if (!FillBuffer(record))
            return false;
    return voice->Start();
}

bool AudioVoicePlayer::FillBuffer(AxBufferSpan& record)
{
    alignas(4) uint8_t scratch[kBufferBytes];
    uint8_t* destination = effect ? scratch : record.data;
    uint32_t n = stream->Read(destination, kBufferBytes);
    // The counter falls only on a wrap, so a loop count of 2 gives three passes; -1 is never
    // decremented.
    if (n < kBufferBytes && (loopsLeft > 0 || loopsLeft == -1)) {
        if (loopsLeft != -1)
            --loopsLeft;
        if (!stream->Seek(clip->LoopStart()))
            return false;
        n += stream->Read(destination + n, kBufferBytes - n);
    }
    if (effect) {
        // The tail can span several buffers. With 10000 tail bytes and 5000 read, 3192 bytes of
        // silence fill this buffer, so it is not flagged last; the next one reads 0, takes the
        // remaining 6808 and is.
        const uint32_t silence = tailBytes < kBufferBytes - n ? tailBytes : kBufferBytes - n;
        std::memset(destination + n, 0, silence);
        n += silence;
        tailBytes -= silence;
        if (n > 0)
            effect->Process(reinterpret_cast<const float*>(scratch), reinterpret_cast<float*>(record.data), n,
                            stream->GetFormat());
    }
    record.flags = n < kBufferBytes ? kLastBuffer : 0;
    if (n < kMinimumBuffer) {
        std::memset(record.data + n, 0, kMinimumBuffer - n);
        n = kMinimumBuffer;
    }
    record.length = n;
    voice->QueueBuffer(&record);
    return true;
}

void AudioVoicePlayer::SetEffect(AudioEffect* chosen)
{
    effect = chosen;
    tailBytes = 0;
    if (effect) {
        const AudioStreamFormat f = stream->GetFormat();
        // Float samples of silence; a tail beyond what 32 bits can count is cut there.
        const double bytes = double(f.sampleRate) * double(effect->GetTailSeconds()) * double(f.channels) * 4.0;
        // Converting an out-of-range double to uint32_t is undefined, hence the limits; a negative
        // or NaN product gives 0. Half a second of 48000 Hz stereo is 192000 bytes.
        tailBytes = bytes >= 4294967295.0 ? UINT32_MAX : bytes > 0.0 ? uint32_t(bytes) : 0;
    }
    voice->SetEffect(effect.Get());
}
