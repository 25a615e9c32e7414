#pragma once
// An audio device that counts the stops and starts of its engine, with the silent device's voices, and
// the emulated audio engine published over one: its output voice (2 channels, 32000 Hz) and a stream
// voice, both playing, as the engine's start-up and an open movie stream leave them.
#include <memory>

#include "console/ax/AxSystem.h"
#include "engine/audio/NullAudioDevice.h"

class FakeAudioDevice final : public AudioDevice {
public:
    FakeAudioDevice() : AudioDevice(false, 2) {}

    bool Init() override { return true; }
    void Yield() override {}
    void StopEngine() override { ++engineStops; }
    void StartEngine() override { ++engineStarts; }
    void Shutdown() override {}
    void SetVolume(uint32_t, float) override {}
    AudioVoice* NewVoice() override { return new NullAudioVoice; }

    int engineStops = 0;
    int engineStarts = 0;
};

class PublishedAudioEngine {
public:
    PublishedAudioEngine() : engine(new AxSystem), device(new FakeAudioDevice)
    {
        engine->device = device;
        engine->outputVoice = MakePlayingVoice();
        engine->streamVoice = MakePlayingVoice();
        AxSystem::SetInstance(engine.get());
    }
    ~PublishedAudioEngine()
    {
        AxSystem::SetInstance(nullptr);
        delete engine->outputVoice;
        delete engine->streamVoice;
    }
    PublishedAudioEngine(const PublishedAudioEngine&) = delete;
    PublishedAudioEngine& operator=(const PublishedAudioEngine&) = delete;

    // The device stopped and both voices paused, or the device started and both voices playing; false in
    // any mixed state.
    bool Paused() const { return device->engineStops == device->engineStarts + 1 && VoicesIn(kAudioVoicePaused); }
    bool Playing() const { return device->engineStops == device->engineStarts && VoicesIn(kAudioVoicePlaying); }

    std::unique_ptr<AxSystem> engine;
    RefPtr<FakeAudioDevice> device;

private:
    AudioVoice* MakePlayingVoice()
    {
        AudioFormat format = {};
        format.sampleType = kAudioSampleInt16;
        format.channels = 2;
        format.sampleRate = 32000;
        AudioVoice* voice = device->CreateVoice(format, nullptr);
        voice->Start();
        return voice;
    }

    bool VoicesIn(uint32_t state) const
    {
        return engine->outputVoice->State() == state && engine->streamVoice->State() == state;
    }
};
