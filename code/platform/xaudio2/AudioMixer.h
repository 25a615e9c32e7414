#pragma once
// The engine-wide mixer: its source voices, the mastering bus and the output device.
//
// Calls from the engine's threads (the API side) are serialised by one lock. Mixing passes run on the
// output device's thread and never wait for that lock: while passes can run (an output is open and the
// engine is started), every change travels to the pass through a command ring, in call order, and is
// applied at the start of the next pass. While no pass can run (no output, or the engine is stopped),
// changes are applied at once by the calling thread. The hand-over between the two modes waits for a
// running pass to end. Without an output the owner runs the passes itself (RenderOffline).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/xaudio2/AudioOutput.h"
#include "platform/xaudio2/MixerSource.h"

enum class MixerOp : uint8_t {
    AddSource,
    RemoveSource,
    Start,
    Stop,
    Submit,
    Flush,
    SetRatio,
    SetFilter,
    SetVolume,
    SetMatrix,
    SetMasterVolume,
};

struct MixerCommand {
    MixerOp op;
    MixerSource* source;
    union {
        MixerBufferEntry buffer;
        float value;
        struct {
            float frequency;
            float oneOverQ;
        } filter;
        float matrix[MixerSource::kMaxOutputs * 2];
    };
};

class AudioMixer {
public:
    // output may be null: the owner then mixes with RenderOffline.
    explicit AudioMixer(std::unique_ptr<AudioOutput> output);
    // Closes the output and frees every source still present.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static constexpr uint32_t kDefaultSampleRate = 48000;
    static constexpr uint32_t kDefaultChannels = 2;
    // Capacity of the command ring; a full ring makes the caller wait for the next pass.
    static constexpr uint32_t kCommandRingSize = 1024;

    // One mastering bus per mixer, and only while no source voice exists.
    HRESULT OpenMaster(uint32_t channels, uint32_t sampleRate);
    void CloseMaster();
    uint32_t MasterChannels() const { return masterChannels; }
    uint32_t MasterSampleRate() const { return masterRate; }

    // Links a new source (built for the master's rate and channels); XAUDIO2_E_INVALID_CALL without a master.
    HRESULT AddSource(MixerSource* source);
    // Unlinks the source. When this returns, no pass reads the source's buffers any more; the object is
    // freed here or, once the pass has let it go, by a later call.
    void DestroySource(MixerSource* source);
    // XAUDIO2_E_INVALID_CALL when XAUDIO2_MAX_QUEUED_BUFFERS are already unfinished.
    HRESULT Submit(MixerSource* source, const MixerBufferEntry& buffer);
    void Post(const MixerCommand& command);

    void StartEngine();
    void StopEngine();

    // One pass of frames output frames into interleaved stereo, on the caller's thread. Only for a mixer
    // without an output.
    void RenderOffline(float* stereo, uint32_t frames);

private:
    static void DevicePass(void* context, float* stereo, uint32_t frames);
    void PostLocked(const MixerCommand& command);
    void Apply(const MixerCommand& command);
    void DrainCommands();
    void WaitForPassEnd();
    void SweepRetired();
    void Mix(float* stereo, uint32_t frames);

    std::unique_ptr<AudioOutput> output;
    std::mutex apiLock;

    // API side, under apiLock.
    bool masterOpen = false;
    bool outputOpen = false;
    bool deferred = false; // changes go through the ring
    uint32_t liveSources = 0;
    std::vector<MixerSource*> retiring;
    uint32_t masterChannels = 0;
    uint32_t masterRate = 0;

    // Shared between the two sides.
    std::atomic<bool> running{true};
    std::atomic<uint32_t> passCount{0}; // odd while a device pass runs
    MixerCommand ring[kCommandRingSize];
    std::atomic<uint32_t> ringHead{0};
    std::atomic<uint32_t> ringTail{0};

    // Pass side.
    MixerSource* sources = nullptr;
    float masterVolume = 1.0f;
    float bus[MixerSource::kBlockFrames * MixerSource::kMaxOutputs];
};
