#pragma once
// The signal path of one source voice: its buffer queue, resampler, low-pass filter, volume and output
// matrix, mixed into the mastering bus one pass at a time.
//
// Ownership: the Apply* and Mix calls belong to whichever thread runs the mixing passes (the output
// device's thread, or the caller's thread while no pass can run); AudioMixer hands that ownership over.
// The counters below are the only fields other threads read, and they are atomic.
#include <atomic>
#include <cstdint>

#include "platform/xaudio2/XAudio2.h"

// One queued buffer, counted in whole frames.
struct MixerBufferEntry {
    const BYTE* data;
    uint32_t frames;
    void* context;
};

struct MixerSourceFormat {
    uint32_t channels;   // 1 or 2
    uint32_t sampleRate; // Hz
    bool isFloat;        // 32-bit float, else 16-bit signed integer
};

class MixerSource {
public:
    // Frames mixed per inner block; passes of any length are cut into blocks of this size.
    static constexpr uint32_t kBlockFrames = 256;

    // The matrix a new voice starts with: a mono voice feeds the first two outputs, a stereo voice's
    // channels one output each (both the only output of a mono bus). kMaxOutputs rows of channels levels.
    static void DefaultMatrix(uint32_t channels, uint32_t outputChannels, float* levels);

    MixerSource(const MixerSourceFormat& format, uint32_t outputRate, uint32_t outputChannels, float maxRatio,
                bool useFilter);
    virtual ~MixerSource() = default;
    MixerSource(const MixerSource&) = delete;
    MixerSource& operator=(const MixerSource&) = delete;

    const MixerSourceFormat& Format() const { return format; }
    uint32_t BytesPerFrame() const { return bytesPerFrame; }
    float MaxRatio() const { return maxRatio; }
    bool UsesFilter() const { return useFilter; }

    // Pass side.
    void ApplyStart() { started = true; }
    void ApplyStop() { started = false; }
    void ApplySubmit(const MixerBufferEntry& buffer);
    // A started voice keeps the buffer it plays; a stopped one drops every buffer and forgets the frames
    // it had read ahead, so a later start begins with the buffers submitted after the flush.
    void ApplyFlush();
    void ApplyRatio(float ratio);
    void ApplyFilter(float frequency, float oneOverQ);
    void ApplyVolume(float value) { volume = value; }
    // levels: kMaxOutputs rows of format.channels levels.
    void ApplyMatrix(const float* levels);
    // Adds frames output frames of this voice into bus (interleaved busChannels floats per frame, at most
    // kBlockFrames frames). A stopped voice adds nothing and does not advance.
    void Mix(float* bus, uint32_t busChannels, uint32_t frames);
    // Makes the pass's results visible to GetState.
    void Publish();

    // Any thread.
    uint32_t BuffersQueued() const { return submitted.load() - finished.load(); }
    uint64_t SamplesPlayed() const { return samplesPlayed.load(); }
    void* CurrentContext() const { return currentContext.load(); }

    static constexpr uint32_t kMaxOutputs = XAUDIO2_MAX_AUDIO_CHANNELS;

    // Counted by the submitting thread (under the mixer's API lock) before the buffer reaches the pass.
    std::atomic<uint32_t> submitted{0};
    // Set by the pass when it has unlinked the voice; the object may then be freed.
    std::atomic<bool> retired{false};

    // The mixer's list of live voices, owned by the pass side.
    MixerSource* next = nullptr;
    MixerSource* previous = nullptr;

private:
    // Reads the next source frame into window slot 3; zeros when the queue is empty.
    void PullFrame();
    void FinishHeadBuffer();
    // One output frame per entry at the current step (the second entry of a mono voice is unused).
    void Resample(float (*out)[2], uint32_t frames);
    void Filter(float (*samples)[2], uint32_t frames);
    void ResetReadAhead();

    const MixerSourceFormat format;
    const uint32_t bytesPerFrame;
    const uint32_t outputRate;
    const float maxRatio;
    const bool useFilter;

    std::atomic<uint32_t> finished{0};
    std::atomic<uint64_t> samplesPlayed{0};
    std::atomic<void*> currentContext{nullptr};

    // Pass-side state.
    bool started = false;
    MixerBufferEntry queue[XAUDIO2_MAX_QUEUED_BUFFERS] = {};
    uint32_t queueHead = 0;
    uint32_t queueCount = 0;
    uint32_t readFrame = 0; // next frame of the head buffer

    // Four consecutive source frames p-1, p, p+1, p+2 around the play position p + frac; bit i of
    // realFrames tells that slot i holds a frame from a buffer rather than starvation silence.
    float window[4][2] = {};
    uint32_t realFrames = 0;
    uint32_t frac = 0;  // 0.32 fixed point
    uint64_t step = 0;  // 32.32 fixed point source frames per output frame
    uint64_t played = 0;

    // State-variable low-pass per channel; bypassed at the largest frequency.
    float filterFrequency = XAUDIO2_MAX_FILTER_FREQUENCY;
    float filterOneOverQ = 1.0f;
    float filterLow[2] = {};
    float filterBand[2] = {};

    float volume = 1.0f;
    float matrix[kMaxOutputs][2] = {};
};
