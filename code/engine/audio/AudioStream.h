#pragma once
// Sample streams of the engine's sound manager: what a clip hands each play. A stream reads its samples
// in the sample type of its format and seeks by sample frame; file streams decode through the decoder
// table's first decoder that takes the file, pull streams ask a callback.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

// The last six fields of AudioFormat. The markers are sample frames, non-zero only for AIFF files with
// markers.
struct AudioStreamFormat {
    uint32_t sampleType; // kAudioSampleInt16 or kAudioSampleFloat32
    uint32_t channels;
    uint32_t sampleRate;
    uint32_t durationMs;
    uint32_t firstMarker;
    uint32_t secondMarker;
};

class AudioStream : public RefCounted {
public:
    // A new stream over the same samples at their start; false when none can be made.
    virtual bool Clone(RefPtr<AudioStream>* out) = 0;
    // Bytes delivered; fewer than asked only at the end of the samples.
    virtual uint32_t Read(void* buffer, uint32_t bytes) = 0;
    virtual bool Seek(uint32_t frame) = 0;
    virtual AudioStreamFormat GetFormat() = 0;
    virtual String GetName() = 0;
};

// A stream whose samples a callback delivers: callback(request, user, reason) with reason kOpen / kClose /
// kRewind (request = the stream's two-word state) or kRead (request = an AudioPullRequest whose filled
// count the callback sets). Its name is "PCM".
struct AudioPullRequest {
    void* buffer;
    uint32_t capacity; // bytes
    uint32_t filled;   // 0 before the call
};

class AudioCallbackStream final : public AudioStream {
public:
    enum Reason : uint32_t { kOpen = 0, kClose = 1, kRead = 2, kRewind = 3 };
    using Callback = bool (*)(void* request, void* user, uint32_t reason);

    AudioCallbackStream(Callback callback, void* user, const AudioStreamFormat& format);
    // The open call's answer.
    bool Open();

    bool Clone(RefPtr<AudioStream>* out) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    // The frame is not used: the callback rewinds to the start.
    bool Seek(uint32_t frame) override;
    AudioStreamFormat GetFormat() override { return format; }
    String GetName() override { return "PCM"; }

private:
    ~AudioCallbackStream() override;

    Callback callback;
    void* user;
    uint32_t state[2] = {};
    AudioStreamFormat format;
    bool opened = false;
};
