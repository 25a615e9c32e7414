#pragma once
// The device without output: its voices produce no sound but give their buffers back at the pace at
// which they would have played, timed with the engine's counter (EngineTimer). It stands in wherever the
// platform output cannot start.
#include <cstdint>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(bool manualUpdate = false) : AudioDevice(manualUpdate, 2) {}

    bool Init() override { return true; }
    // One output period, as a real device's: a loop paced by it must not spin.
    void Yield() override;
    void StopEngine() override {}
    void StartEngine() override {}
    void Shutdown() override {}
    void SetVolume(uint32_t, float) override {}
    AudioVoice* NewVoice() override;
};

class NullAudioVoice final : public AudioVoice {
public:
    bool Update() override;
    bool Start() override;
    bool Stop() override;
    bool Pause() override;
    int32_t SetOutputMatrix(const float*, uint32_t) override { return 0; }
    int32_t SetFrequencyRatio(float) override { return 0; }
    int32_t SetFilter(float) override { return 0; }
    // Refuses what a real device refuses, so callers see the same voices with or without output.
    bool Init(AudioDevice* device, const AudioFormat& format) override;
    void Release() override {}

private:
    void AddElapsed();

    int64_t lastCounter = 0;
    double playedSeconds = 0.0;
    double bytesPerSecond = 0.0;
    uint32_t bytesPerFrame = 0;
    AudioBufferQueue submitted;
};
