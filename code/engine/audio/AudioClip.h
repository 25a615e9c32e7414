#pragma once
// A loaded sound of the engine's sound manager, from a file or a pull callback. The clip keeps the stream
// it was made with as its prototype and hands every play a stream of its own: the last idle one, else a
// clone of the prototype; a finished play gives its stream back. It also holds the play settings every
// playback starts from.
#include <atomic>
#include <cstdint>

#include "engine/audio/AudioStream.h"
#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"

class File;

struct AudioClipInfo {
    int32_t loopCount;
    uint32_t loopStart;
    uint32_t mode;
    float volume;
    float pitch;
    AudioStreamFormat format;
};

class AudioClip final : public RefCounted {
public:
    static constexpr int32_t kLoopForever = -1;

    AudioClip();

    // The file through the decoder table; false (the clip stays empty) when no decoder takes it.
    bool LoadFromFile(File* file);
    // A pull stream of the format's sample type, channels and rate; false when the open call refuses.
    bool CreateFromCallback(const AudioStreamFormat& format, AudioCallbackStream::Callback callback, void* user);
    // The prototype, also the first idle stream. A stream whose first marker lies before its second makes
    // the clip loop forever from the first.
    void AddStream(AudioStream* stream);

    // The last idle stream (taken off the list), else a clone of the prototype; null when there is none.
    RefPtr<AudioStream> TakeStream();
    void ReturnStream(AudioStream* stream);
    uint32_t IdleStreamCount() const { return idleStreams.Count(); }

    AudioClipInfo GetInfo();
    void SetPitch(float value) { pitch = value; }
    void SetVolume(float value) { volume = value; }
    void SetPan(float value) { pan = value; }
    void SetCone(float inner, float outer, float outerGain, float outerFilter);
    void SetDistances(float minimum, float maximum);
    void SetLoop(int32_t count, uint32_t startFrame);
    // kAudioModeDirect, kAudioModePan or kAudioMode3D (the default).
    void SetMode(uint32_t value) { mode = value; }

    int32_t LoopCount() const { return loopCount; }
    uint32_t LoopStart() const { return loopStart; }
    uint32_t Mode() const { return mode; }
    float Volume() const { return volume; }
    float Pitch() const { return pitch; }
    float Pan() const { return pan; }
    float MinDistance() const { return minDistance; }
    float MaxDistance() const { return maxDistance; }
    float InnerCone() const { return innerCone; }
    float OuterCone() const { return outerCone; }
    float OuterConeGain() const { return outerConeGain; }
    float OuterConeFilter() const { return outerConeFilter; }

    static int32_t LiveCount() { return liveClips.load(); }

private:
    ~AudioClip() override;

    RefPtr<AudioStream> prototype;
    Array<RefPtr<AudioStream>> idleStreams;
    uint32_t mode;
    int32_t loopCount = 0;
    uint32_t loopStart = 0;
    float minDistance = 1.0f;
    float maxDistance = 3.4028235e38f;
    float innerCone = 0.0f;
    float outerCone = 360.0f;
    float outerConeGain = 1.0f;
    float outerConeFilter = 1.0f;
    float pan = 0.0f;
    float volume = 1.0f;
    float pitch = 1.0f;

    static std::atomic<int32_t> liveClips;
};
