#pragma once
// A voice of an audio device: the owner queues buffer records, calls Update regularly (once per pass of
// its thread) and takes back the records that have finished playing. Voices are driven by polling only.
// Parameter setters store their values and mark the voice dirty; Update applies them (ApplyParameters).
//
// A voice carries no lock: one thread at a time uses it. Buffers travel owner -> pending (QueueBuffer)
// -> handed to the platform (Update, Start) -> returned (Update, once played) -> owner
// (TakeReturnedBuffer).
#include <cstdint>

#include "engine/audio/AudioBufferQueue.h"
#include "engine/audio/AudioFormat.h"

class AudioDevice;
class AudioEffect;
class AudioListener;

struct AudioVector3 {
    float x;
    float y;
    float z;
};

// Positioning modes.
constexpr uint32_t kAudioModeDirect = 0; // speaker gains times volume; a stereo voice keeps its sides apart
constexpr uint32_t kAudioModePan = 1;    // the position's x is the pan, -1 left to +1 right
constexpr uint32_t kAudioMode3D = 2;     // positioned in space; a stereo voice acts as one point

// Voice states.
constexpr uint32_t kAudioVoiceStopped = 0;
constexpr uint32_t kAudioVoicePlaying = 1;
constexpr uint32_t kAudioVoicePaused = 2;

// Speaker order of every gain array here: front left, front right, centre, low frequency, side left,
// side right, back left, back right.
constexpr uint32_t kAudioSpeakers = 8;

// The voice's 3D block, as the listener reads it.
struct AudioVoice3D {
    AudioVector3 position;
    AudioVector3 velocity;
    AudioVector3 direction;
    float minDistance;
    float maxDistance;
    float innerConeAngle; // degrees
    float outerConeAngle; // degrees
    float outerConeGain;
    float outerConeFilter;
    uint32_t mode;
};

// Folds eight speaker gains onto n output channels: 2 (the centre, side and back speakers join each side
// at 0.707), 6 (no low frequency; back joins side at 0.707) or 8 (all but low frequency). Any other n
// writes nothing.
void DownmixSpeakerGains(const float* gains, float* out, uint32_t n);

class AudioVoice {
public:
    AudioVoice();
    // Frees the queue nodes; the records themselves belong to the owner.
    virtual ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Applies dirty parameters, hands pending buffers to the platform and collects the finished ones.
    // False when the platform fails.
    virtual bool Update() = 0;
    // The state changes only when the call succeeds.
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    virtual bool Pause() = 0;
    // With an effect: the effect's ApplyToVoice and its result; with none: clears the platform voice's
    // effects (nothing to clear here: 0).
    virtual int32_t SetEffect(AudioEffect* effect);
    // With a listener: its output gains, Doppler ratio and filter value become the output matrix, the
    // frequency ratio (times the pitch) and the filter. Without one nothing is computed. Clears the dirty
    // flag either way.
    virtual void ApplyParameters();
    // gains: eight speaker gains already folded onto outputChannels; results are platform result codes.
    virtual int32_t SetOutputMatrix(const float* gains, uint32_t outputChannels) = 0;
    virtual int32_t SetFrequencyRatio(float ratio) = 0;
    virtual int32_t SetFilter(float value) = 0;
    virtual bool Init(AudioDevice* device, const AudioFormat& format) = 0;
    // Gives up the platform voice; the voice object itself is destroyed by deleting it.
    virtual void Release() = 0;

    void QueueBuffer(AxBufferSpan* record) { pending.PushBack(record); }
    AxBufferSpan* TakeReturnedBuffer() { return returned.PopFront(); }
    // Explicit gains, folded onto the output channel count and set at once; the voice is not marked dirty.
    void SetSpeakerGains(float g0, float g1, float g2, float g3, float g4, float g5, float g6, float g7);

    void SetMode(uint32_t mode);
    void SetVolume(float value);
    // The frequency ratio.
    void SetPitch(float ratio);
    // Copies the first min(output channels, 8) gains.
    void SetGains(const float* gains);
    void SetPan(float pan);
    void SetPosition(const AudioVector3& value);
    void SetVelocity(const AudioVector3& value);
    void SetDirection(const AudioVector3& value);
    void SetDistances(float minimum, float maximum);
    void SetCone(float innerAngle, float outerAngle, float outerGain, float outerFilter);

    uint32_t State() const { return state; }
    uint32_t Mode() const { return params.mode; }
    uint32_t OutputChannelCount() const { return outputChannelCount; }
    int32_t Priority() const { return priority; }
    bool IsDirty() const { return dirty; }
    uint64_t SamplesPlayed() const { return samplesPlayed; }
    uint32_t PendingCount() const { return pending.Count(); }
    uint32_t ReturnedCount() const { return returned.Count(); }

protected:
    AudioBufferQueue pending;
    AudioBufferQueue returned;
    uint32_t outputChannelCount = 0;
    float volume = 1.0f;
    float speakerGains[kAudioSpeakers];
    float frequencyRatio = 1.0f;
    uint32_t state = kAudioVoiceStopped;
    AudioVoice3D params;
    int32_t priority = INT32_MAX;
    AudioListener* listener = nullptr;
    bool dirty = false;
    uint64_t samplesPlayed = 0;

private:
    friend class AudioDevice; // CreateVoice sets the creation fields
};
