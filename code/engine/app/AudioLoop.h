#pragma once
// The loop that drives an engine audio device: the device starts on the loop's thread, is updated after
// every pass with the seconds since the previous one, and stops on the loop's thread before the loop ends.
// The platform creates it only when it has an audio device.
#include "engine/app/CommandLoop.h"
#include "engine/app/EngineTimer.h"
#include "engine/core/RefCounted.h"

// What the audio loop needs of a device; each operation runs on the loop's thread.
class AudioLoopDevice : public RefCounted {
public:
    virtual void StartOutput() = 0;
    virtual void UpdateOutput(float elapsedSeconds) = 0;
    virtual void StopOutput() = 0;
};

class AudioLoop : public CommandLoop {
public:
    static constexpr uint32_t kRingBytes = 1 << 20;

    explicit AudioLoop(AudioLoopDevice* device);

    void Start(bool wait) override;
    void Update() override;
    void Stop(uint32_t count) override;

    AudioLoopDevice* Device() const { return device.Get(); }
    // The start call as the loop's thread takes it: starts the device and the pass clock.
    void StartOnLoopThread();

private:
    RefPtr<AudioLoopDevice> device;
    Stopwatch lastPass;
};
