#pragma once
// An audio device whose voices play only when the test says so, and that counts the stops and starts of
// its engine; and the emulated audio engine published over one, without its thread (the test runs the
// passes), with a stream voice open, as the engine's start-up and an open movie leave it.
#include <memory>
#include <vector>

#include "console/ax/AxSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"

// Update hands the pending buffers over, in order, to a queue that only Play empties. Refuses what a real
// device refuses.
class FakeAudioVoice final : public AudioVoice {
public:
    bool Update() override
    {
        while (AxBufferSpan* record = pending.PopFront())
            queued.push_back(record);
        return true;
    }
    bool Start() override { return Set(kAudioVoicePlaying); }
    bool Stop() override { return Set(kAudioVoiceStopped); }
    bool Pause() override { return Set(kAudioVoicePaused); }
    int32_t SetOutputMatrix(const float* values, uint32_t) override
    {
        gains.assign(values, values + 2);
        return 0;
    }
    int32_t SetFrequencyRatio(float) override { return 0; }
    int32_t SetFilter(float) override { return 0; }
    bool Init(AudioDevice*, const AudioFormat& format) override
    {
        channels = format.channels;
        sampleRate = format.sampleRate;
        return IsPlayableAudioFormat(format);
    }
    void Release() override { released = true; }

    // The first n queued buffers have played: they come back through the next Update's returns.
    void Play(uint32_t n)
    {
        for (uint32_t i = 0; i < n && !queued.empty(); ++i) {
            samplesPlayed += queued.front()->length / (2 * channels);
            returned.PushBack(queued.front());
            queued.erase(queued.begin());
        }
    }

    std::vector<AxBufferSpan*> queued;
    std::vector<float> gains;
    uint32_t channels = 0;
    uint32_t sampleRate = 0;
    int stateChanges = 0;
    bool released = false;

private:
    bool Set(uint32_t newState)
    {
        state = newState;
        ++stateChanges;
        return true;
    }
};

class FakeAudioDevice final : public AudioDevice {
public:
    FakeAudioDevice() : AudioDevice(false, 2) {}

    bool Init() override { return initSucceeds; }
    void Yield() override { ++yields; }
    void StopEngine() override { ++engineStops; }
    void StartEngine() override { ++engineStarts; }
    void Shutdown() override { ++shutdowns; }
    void SetVolume(uint32_t bus, float volume) override { volumes.push_back({bus, volume}); }
    // The output changed its configuration.
    void ChangeConfiguration() { ++configurationSerial; }
    AudioVoice* NewVoice() override { return new FakeAudioVoice; }
    // Buffers run out after refuseBuffersAfter more.
    void* AllocBuffer(uint32_t bytes) override
    {
        if (refuseBuffersAfter == 0)
            return nullptr;
        --refuseBuffersAfter;
        return AudioDevice::AllocBuffer(bytes);
    }

    struct Volume {
        uint32_t bus;
        float volume;
        bool operator==(const Volume&) const = default;
    };

    int engineStops = 0;
    int engineStarts = 0;
    int yields = 0;
    int shutdowns = 0;
    bool initSucceeds = true;
    std::vector<Volume> volumes;
    uint32_t refuseBuffersAfter = ~0u;
};

class PublishedAudioEngine {
public:
    PublishedAudioEngine() : engine(new AxSystem), device(new FakeAudioDevice)
    {
        engine->Init(device, false);
        engine->OpenStreamVoice(2, 32000, 0, nullptr, 1.0f);
        AxSystem::SetInstance(engine.get());
    }
    ~PublishedAudioEngine() { AxSystem::SetInstance(nullptr); }
    PublishedAudioEngine(const PublishedAudioEngine&) = delete;
    PublishedAudioEngine& operator=(const PublishedAudioEngine&) = delete;

    FakeAudioVoice& Output() const { return *static_cast<FakeAudioVoice*>(engine->outputVoice); }
    FakeAudioVoice& Stream() const { return *static_cast<FakeAudioVoice*>(engine->streamVoice); }

    // The device stopped and both voices paused, or the device started and both voices playing; false in
    // any mixed state.
    bool Paused() const { return device->engineStops == device->engineStarts + 1 && VoicesIn(kAudioVoicePaused); }
    bool Playing() const { return device->engineStops == device->engineStarts && VoicesIn(kAudioVoicePlaying); }

    std::unique_ptr<AxSystem> engine;
    RefPtr<FakeAudioDevice> device;

private:
    bool VoicesIn(uint32_t state) const
    {
        return engine->outputVoice->State() == state && engine->streamVoice->State() == state;
    }
};
