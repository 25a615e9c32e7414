#pragma once
// The engine's audio output device: it hands out voices (AudioVoice) and runs the platform's output.
// Devices are counted objects; voices are deleted by their owner (Stop, Release, then delete).
// A device and its voices carry no lock.
#include <cstdint>

#include "engine/audio/AudioFormat.h"
#include "engine/core/RefCounted.h"

class AudioListener;
class AudioVoice;

class AudioDevice : public RefCounted {
public:
    // Opens the platform output. False leaves a device whose operations do nothing and whose voices
    // play silently at their real pace.
    virtual bool Init() = 0;
    // Paces the caller's loop: one output period.
    virtual void Yield() = 0;
    // Pause and resume all output.
    virtual void StopEngine() = 0;
    virtual void StartEngine() = 0;
    // Closes the platform output; the device may then only be destroyed.
    virtual void Shutdown() = 0;
    // The master volume; the bus index has no effect.
    virtual void SetVolume(uint32_t bus, float volume) = 0;
    // A new voice object of the device's kind, not initialised (CreateVoice does that).
    virtual AudioVoice* NewVoice() = 0;
    // Heap memory for the owners' sample buffers.
    virtual void* AllocBuffer(uint32_t bytes);
    virtual void FreeBuffer(void* buffer);

    // A ready voice: the kind must be supported (kind 0 only with the manual-update flag), the voice gets
    // the listener, the format's priority, the device's output channel count and unit speaker gains and is
    // marked dirty, then initialised. Null on refusal; a voice whose Init fails is deleted.
    AudioVoice* CreateVoice(const AudioFormat& format, AudioListener* listener);

    bool ManualUpdate() const { return manualUpdate; }
    uint32_t OutputChannels() const { return outputChannels; }
    // Changes when the output configuration changes; no device here ever changes it.
    uint32_t ConfigurationSerial() const { return configurationSerial; }

    static constexpr uint32_t kKindCount = 7;

protected:
    AudioDevice(bool manualUpdate, uint32_t outputChannels) : manualUpdate(manualUpdate), outputChannels(outputChannels)
    {
    }
    ~AudioDevice() override = default;

    bool manualUpdate;
    uint32_t outputChannels;
    uint32_t configurationSerial = 0;
    // Entry k is 1 when kind k can be played; only kind 0 exists.
    uint8_t supportedKinds[kKindCount] = {1, 0, 0, 0, 0, 0, 0};
};
