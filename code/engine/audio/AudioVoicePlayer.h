#pragma once
// The audio loop's player of one play of a clip: a stream of the clip decoded into three rotating
// 8192-byte buffers on a device voice. A buffer that the stream cannot fill is flagged last; the loop
// wraps to the clip's loop start at most once per buffer while loops are left. With an effect the samples
// pass through it, followed by as much silence as its tail lasts. Used on the audio loop only.
#include <atomic>
#include <cstdint>

#include "engine/audio/AudioStream.h"
#include "engine/audio/AxBufferSpan.h"
#include "engine/core/RefCounted.h"

class AudioClip;
class AudioDevice;
class AudioEffect;
class AudioListener;
class AudioVoice;

// What a play starts with.
struct AudioPlayParams {
    uint32_t kind = 0;
    int32_t priority = INT32_MAX;
    int32_t loopCount = 0; // -1: endless
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float position[3] = {};
    float velocity[3] = {};
    float direction[3] = {};
    AudioEffect* effect = nullptr;
};

class AudioVoicePlayer final : public RefCounted {
public:
    static constexpr uint32_t kBufferBytes = 8192;
    static constexpr uint32_t kBufferCount = 3;
    // The last buffer of a stream.
    static constexpr uint8_t kLastBuffer = 1;

    explicit AudioVoicePlayer(AudioClip* clip);

    // A stream of the clip, a voice of the device and its three buffers; false when any is missing.
    bool Prepare(AudioDevice* device, AudioListener* listener, uint32_t kind, int32_t priority);
    // From frame 0 with the play's settings, the three buffers filled and queued, the voice started; false
    // when the stream cannot seek or the voice does not start.
    bool Start(const AudioPlayParams& params);
    // Refills the record and queues it on the voice; false when a seek at the loop point fails.
    bool FillBuffer(AxBufferSpan& record);
    void SetEffect(AudioEffect* effect);

    AudioVoice* Voice() const { return voice; }
    AxBufferSpan& Record(uint32_t index) { return records[index]; }
    int32_t LoopsLeft() const { return loopsLeft; }
    void SetLoopsLeft(int32_t count) { loopsLeft = count; }
    uint32_t TailBytesLeft() const { return tailBytes; }
    uint64_t BytesQueued() const { return bytesQueued; }
    void AddQueued(uint32_t bytes) { bytesQueued += bytes; }
    uint64_t SamplesPlayed() const { return samplesPlayed; }
    void SetSamplesPlayed(uint64_t samples) { samplesPlayed = samples; }

    static int32_t LiveCount() { return livePlayers.load(); }

private:
    // The stream back to the clip's idle streams, the voice stopped, released and deleted, the buffers back
    // to the device.
    ~AudioVoicePlayer() override;

    AudioVoice* voice = nullptr;
    AxBufferSpan records[kBufferCount] = {};
    int32_t loopsLeft = 0;
    uint64_t bytesQueued = 0;
    uint64_t samplesPlayed = 0;
    RefPtr<AudioClip> clip;
    RefPtr<AudioStream> stream;
    RefPtr<AudioEffect> effect;
    uint32_t tailBytes = 0;
    RefPtr<AudioDevice> device;

    static std::atomic<int32_t> livePlayers;
};
