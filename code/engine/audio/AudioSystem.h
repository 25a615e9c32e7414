#pragma once
// The engine's own sound manager and the pump that runs it on the audio loop. The manager owns its audio
// device, the listener and the list of playing sounds; only the loop's thread touches them. Public
// operations follow one posting rule: they run at once when the loop runs inline (or there is no loop),
// else they are copied into a command in the loop's ring and run there in the order they were posted.
// Caller-side values they store first (requested bus volumes and their serials) read back at once.
//
// The platform runs the pump only when it supplies an audio loop, which no platform here does: the
// program never starts the manager (the console audio engine drives the device layer itself).
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/app/AudioLoop.h"
#include "engine/app/CommandLoop.h"
#include "engine/app/LoopCallable.h"
#include "engine/audio/AudioPositioning.h"
#include "engine/core/RefCounted.h"

class AudioDevice;
class AudioPlayback;
class AudioPlaybackHandle;

// What the playback state callback is shown.
struct AudioPlaybackStateRecord {
    AudioPlaybackHandle* owner; // null once its handle is gone
    uint32_t state;
    uint32_t previous;
};

// A command copied into the loop's ring: invoking it runs the work it captured.
template <typename Work>
class AudioCommand final : public LoopCallableBase {
public:
    explicit AudioCommand(Work work) : work(std::move(work)) {}
    uint32_t Size() const override { return sizeof(AudioCommand); }
    uint32_t Invoke() override
    {
        work();
        return sizeof(AudioCommand);
    }

private:
    Work work;
};

class AudioSystem {
public:
    static constexpr uint32_t kBusCount = 7;
    using StateCallback = void (*)(void* target, const AudioPlaybackStateRecord* record, uint32_t user,
                                   uint32_t reserved);
    using DeviceChangeCallback = void (*)(void* target, const uint32_t* configurationSerial, uint32_t user,
                                          uint32_t reserved);

    // Published as the one manager until destroyed; commands go to loop (null: they run at once).
    explicit AudioSystem(CommandLoop* loop);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Instance();

    // Loop side, once: Init the device; one that fails is shut down with the manager (Shutdown) and a
    // silent device (two channels) takes its place, so sounds play at their real pace.
    void StartDevice(AudioDevice* device);

    // Every playing sound's voice takes the new listener at once.
    void SetListener(const AudioVector3& position, const AudioVector3& velocity, const AudioVector3& front,
                     const AudioVector3& up);
    // The device hears of a bus volume only when it changes; the request counts as applied either way.
    void SetBusVolume(uint32_t index, float volume);
    // The requested volume until the loop has applied it, then the bus's volume.
    float GetBusVolume(uint32_t index) const;
    void PauseOutput();
    void ResumeOutput();
    // The process-wide callback for playback state changes.
    void SetStateCallback(void* target, StateCallback callback);
    void SetDeviceChangeCallback(void* target, DeviceChangeCallback callback, uint32_t user);

    // Loop side: each playing sound's update (with 0 seconds while output is paused), the device-change
    // callback when the device's configuration changed, then the device's Yield, which paces the loop.
    void Update(float seconds);
    // Stops every playing sound, shuts the device down and lets it go, clears the state callback.
    void Shutdown();

    // Loop side: the playing list holds a reference to each of its playbacks, in play order.
    void Append(AudioPlayback* playback);
    void Remove(AudioPlayback* playback);
    uint32_t PlayingCount() const { return playingCount; }
    AudioPlayback* FirstPlaying() const { return first; }

    CommandLoop* Loop() const { return loop; }
    AudioDevice* Device() const { return device.Get(); }
    PositionalAudioListener* Listener() const { return listener.Get(); }
    bool OutputPaused() const { return outputPaused; }
    float AppliedBusVolume(uint32_t index) const { return index < kBusCount ? busVolumes[index] : 0.0f; }

    // Loop side: tells the state callback, when one is installed.
    static void NotifyState(const AudioPlaybackStateRecord* record);

    // The posting rule for the manager's operations and its sounds': at once without a manager, without a
    // loop or on an inline loop; else posted to the manager's loop.
    template <typename Work>
    static void Post(Work work);

private:
    struct BusRequest {
        float requested = 0.0f;
        uint32_t requestSerial = 0;
        uint32_t appliedSerial = 0;
    };

    void ApplyBusVolume(uint32_t index, float volume, uint32_t serial);

    AudioPlayback* first = nullptr;
    AudioPlayback* last = nullptr;
    uint32_t playingCount = 0;
    RefPtr<AudioDevice> device;
    RefPtr<PositionalAudioListener> listener;
    bool outputPaused = false;
    float busVolumes[kBusCount] = {1.0f, 0, 0, 0, 0, 0, 0};
    BusRequest busRequests[kBusCount];
    void* deviceChangeTarget = nullptr;
    DeviceChangeCallback deviceChange = nullptr;
    uint32_t deviceChangeUser = 0;
    uint32_t lastSerial = 0;
    uint32_t previousSerial = 0;
    CommandLoop* loop;
};

template <typename Work>
void AudioSystem::Post(Work work)
{
    AudioSystem* manager = Instance();
    CommandLoop* target = manager != nullptr ? manager->Loop() : nullptr;
    if (target == nullptr) {
        work();
        return;
    }
    target->PostCallable<AudioCommand<Work>>(std::move(work));
}

// The audio loop's pump of the sound manager: it makes the manager and its device on the loop's thread
// when the loop starts, updates it every pass and takes it down when the loop stops.
class AudioSystemPump final : public AudioLoopDevice {
public:
    using DeviceMaker = AudioDevice* (*)(bool manualUpdate);

    // The device comes from maker (the engine's CreateAudioDevice in the program).
    AudioSystemPump(CommandLoop* loop, DeviceMaker maker);

    // Starts COM for the thread, makes and publishes the manager, starts its device, places the listener
    // at the origin facing -z.
    void StartOutput() override;
    // Without a manager the pass sleeps 5 ms; a device updated by hand is left alone.
    void UpdateOutput(float elapsedSeconds) override;
    void StopOutput() override;

    AudioSystem* Manager() const { return manager.get(); }

private:
    ~AudioSystemPump() override;

    CommandLoop* loop;
    DeviceMaker maker;
    std::unique_ptr<AudioSystem> manager;
};
