/*
 * Turns a file or a callback into a stream and hands it to AddStream, so both loading paths share
 * the loop set-up and the idle list. TakeStream and ReturnStream then pass streams between the
 * clip and its plays, cloning the prototype only while no idle stream is left. The setters here
 * store values without touching streams already handed out.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioVoice.h"
#include "engine/audio/AudioDecoderStream.h"
#include "engine/audio/FileByteSource.h"

std::atomic<int32_t> AudioClip::liveClips{0};

AudioClip::AudioClip() : mode(kAudioMode3D)
{
    idleStreams.Reserve(4);
    ++liveClips;
}

AudioClip::~AudioClip()
{
    --liveClips;
}

bool AudioClip::LoadFromFile(File* file)
{
    RefPtr<AudioByteSource> source(new FileByteSource(file));
    RefPtr<AudioDecoderStream> stream(new AudioDecoderStream);
    if (!stream->Open(source.Get(), nullptr))
        return false;
    AddStream(stream.Get());
    return true;
}

bool AudioClip::CreateFromCallback(const AudioStreamFormat& format, AudioCallbackStream::Callback callback, void* user)
{
    // Only type, channels and rate are taken over; with both markers zero, the 0 < 0 test in
    // AddStream fails and the clip keeps its loop settings.
    const AudioStreamFormat pulled = {format.sampleType, format.channels, format.sampleRate, 0, 0, 0};
    RefPtr<AudioCallbackStream> stream(new AudioCallbackStream(callback, user, pulled));
    if (!stream->Open())
        return false;
    AddStream(stream.Get());
    return true;
}

void AudioClip::AddStream(AudioStream* stream)
{
    const AudioStreamFormat format = stream->GetFormat();
    // Equal markers leave the loop settings alone, while 1000 and 5000 set endless looping from
    // frame 1000.
    if (format.firstMarker < format.secondMarker) {
        loopCount = kLoopForever;
        loopStart = format.firstMarker;
    }
    prototype = stream;
    idleStreams.Append(RefPtr<AudioStream>(stream));
}

RefPtr<AudioStream> AudioClip::TakeStream()
{
    if (!idleStreams.IsEmpty()) {
        // Taking from the end reuses the most recently returned stream, and the local reference
        // keeps it alive across PopBack.
        RefPtr<AudioStream> stream = idleStreams[idleStreams.Count() - 1];
        idleStreams.PopBack();
        return stream;
    }
    RefPtr<AudioStream> copy;
    if (prototype)
        prototype->Clone(&copy);
    return copy;
}

void AudioClip::ReturnStream(AudioStream* stream)
{
    if (stream != nullptr)
        idleStreams.Append(RefPtr<AudioStream>(stream));
}

AudioClipInfo AudioClip::GetInfo()
{
    return {loopCount, loopStart, mode, volume, pitch, prototype ? prototype->GetFormat() : AudioStreamFormat{}};
}

void AudioClip::SetCone(float inner, float outer, float outerGain, float outerFilter)
{
    innerCone = inner;
    outerCone = outer;
    outerConeGain = outerGain;
    outerConeFilter = outerFilter;
}

void AudioClip::SetDistances(float minimum, float maximum)
{
    minDistance = minimum;
    maxDistance = maximum;
}

void AudioClip::SetLoop(int32_t count, uint32_t startFrame)
{
    loopCount = count;
    loopStart = startFrame;
}
