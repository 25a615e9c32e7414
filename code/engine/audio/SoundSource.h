#pragma once
// A sound of the engine's audio output as callers on other threads set its volume. The output owns the
// sound and its voice and changes their volume state only on the audio loop; a caller elsewhere reaches
// that loop through a command record in the loop's ring, so requests apply in the order they were made.
//
// The caller's thread writes only the request count and the last requested volume, without a lock.
#include <cstdint>

#include "engine/app/CommandLoop.h"

class SoundSource {
public:
    // The record a call from another thread commits: {operations, source, volume, fade time, request count}.
    static constexpr uint32_t kVolumeRecordBytes = 20;

    // Requests go to audioLoop, the loop that owns the sound (may be null: requests then apply at once).
    explicit SoundSource(CommandLoop* audioLoop) : audioLoop(audioLoop) {}
    virtual ~SoundSource() = default;

    // Sets the volume on the audio loop, at once when called there. A fade time of exactly 0 counts a new
    // request and remembers the volume first; any other fade time (an unordered one too) leaves both alone.
    // The request count travels with the volume as it is after that step.
    void SetVolume(float volume, float fadeTime);

    // Audio loop: stores the volume as the target and the fade time; with a fade time of 0 the volume is
    // current at once (and reaches the voice); records requestCount as the applied request count.
    virtual void ApplyVolume(float volume, float fadeTime, uint32_t requestCount) = 0;

    float LastRequestedVolume() const { return lastRequestedVolume; }
    uint32_t VolumeRequestCount() const { return volumeRequestCount; }

protected:
    // Counts a new volume request of volume, as SetVolume with fade time 0 does; the new count.
    uint32_t CountVolumeRequest(float volume)
    {
        lastRequestedVolume = volume;
        return ++volumeRequestCount;
    }

private:
    CommandLoop* audioLoop;
    float lastRequestedVolume = 0.0f;
    uint32_t volumeRequestCount = 0;
};
