/*
 * Runs the sound manager: its device, bus volumes, listener and the linked list of playing sounds.
 * Caller requests are posted, and the loop applies them. The pump creates the manager and starts
 * its device, calls Update as time passes, and shuts the manager down before destroying it. Each
 * listed playback is held by one counted reference from Append to Remove.
 */
#include "engine/audio/AudioSystem.h"

#include <chrono>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/NullAudioDevice.h"
#include "platform/win32/MediaFoundation.h"
#include "platform/win32/SystemStartup.h"

namespace {

AudioSystem* instance = nullptr;

// Process-wide, beside the manager.
struct StateCallbackSlot {
    void* target = nullptr;
    AudioSystem::StateCallback function = nullptr;
    uint32_t user = 0;
} stateCallback;

} // namespace

AudioSystem::AudioSystem(CommandLoop* loop) : listener(new PositionalAudioListener), loop(loop)
{
    instance = this;
}

AudioSystem::~AudioSystem()
{
    // An older manager must not clear the registration of a newer one.
    if (instance == this)
        instance = nullptr;
}

AudioSystem* AudioSystem::Instance()
{
    return instance;
}

void AudioSystem::StartDevice(AudioDevice* chosen)
{
    device = chosen;
    if (device && device->Init())
        return;
    // Reached with no device or one that failed Init; the failed one is released here and the null
    // device takes its place.
    Shutdown();
    device = new NullAudioDevice(false);
    device->Init();
}

void AudioSystem::SetListener(const AudioVector3& position, const AudioVector3& velocity, const AudioVector3& front,
                              const AudioVector3& up)
{
    Post([this, position, velocity, front, up] {
        listener->Place(position, velocity, front, up);
        // Moving the listener changes what the playing sounds' voices are given, so their
        // parameters are applied again right away.
        for (AudioPlayback* p = first; p != nullptr; p = p->NextPlaying())
            p->ApplyVoiceParameters();
    });
}

void AudioSystem::SetBusVolume(uint32_t index, float volume)
{
    if (index >= kBusCount)
        return;
    BusRequest& request = busRequests[index];
    const uint32_t serial = ++request.requestSerial;
    request.requested = volume;
    Post([this, index, volume, serial] { ApplyBusVolume(index, volume, serial); });
}

void AudioSystem::ApplyBusVolume(uint32_t index, float volume, uint32_t serial)
{
    // The device hears only of real changes, but the serial below is recorded either way;
    // otherwise GetBusVolume would treat the request as pending.
    if (volume != busVolumes[index]) {
        busVolumes[index] = volume;
        if (device)
            device->SetVolume(index, volume);
    }
    busRequests[index].appliedSerial = serial;
}

float AudioSystem::GetBusVolume(uint32_t index) const
{
    if (index >= kBusCount)
        return 0.0f;
    const BusRequest& request = busRequests[index];
    // Serials count up from the caller; a request is pending while the applied one is behind.
    return int32_t(request.requestSerial - request.appliedSerial) > 0 ? request.requested : busVolumes[index];
}

void AudioSystem::PauseOutput()
{
    Post([this] {
        // The flag makes repeated pauses stop the engine once, so a single resume starts it again.
        if (!outputPaused && device) {
            device->StopEngine();
            outputPaused = true;
        }
    });
}

void AudioSystem::ResumeOutput()
{
    Post([this] {
        if (outputPaused && device) {
            device->StartEngine();
            outputPaused = false;
        }
    });
}

void AudioSystem::SetStateCallback(void* target, StateCallback callback)
{
    Post([target, callback] { stateCallback = {target, callback, 0}; });
}

void AudioSystem::SetDeviceChangeCallback(void* target, DeviceChangeCallback callback, uint32_t user)
{
    Post([this, target, callback, user] {
        deviceChangeTarget = target;
        deviceChange = callback;
        deviceChangeUser = user;
    });
}

void AudioSystem::NotifyState(const AudioPlaybackStateRecord* record)
{
    if (stateCallback.function != nullptr)
        stateCallback.function(stateCallback.target, record, stateCallback.user, 0);
}

void AudioSystem::Update(float seconds)
{
    // Fades stand still while output is paused, though sounds are still updated.
    if (outputPaused)
        seconds = 0.0f;
    // A sound may leave the list (and lose the list's reference) during its own update.
    for (AudioPlayback* p = first; p != nullptr;) {
        RefPtr<AudioPlayback> hold(p);
        // Read before the update, because leaving the list clears the playback's links.
        AudioPlayback* next = p->NextPlaying();
        p->Update(seconds);
        p = next;
    }
    if (!device)
        return;
    if (device->ConfigurationSerial() != lastSerial) {
        previousSerial = lastSerial;
        // Stored before the call, so the callback reads the new serial and the next update does
        // not report it again.
        lastSerial = device->ConfigurationSerial();
        if (deviceChange != nullptr)
            deviceChange(deviceChangeTarget, &lastSerial, deviceChangeUser, 0);
    }
    device->Yield();
}

void AudioSystem::Shutdown()
{
    while (first != nullptr) {
        // StopNow drops the list's reference, so this one keeps the playback alive until it
        // returns.
        RefPtr<AudioPlayback> hold(first);
        first->StopNow();
    }
    if (device) {
        // The sounds are stopped first, while the device their players were prepared with still
        // exists.
        device->Shutdown();
        device.Reset();
        MFShutdown();
    }
    // Cleared after the stops above, so the callback still hears of them.
    Post([] { stateCallback = {}; });
}

void AudioSystem::Append(AudioPlayback* playback)
{
    // The list's own reference, given back in Remove. The playback must not be listed already.
    playback->AddRef();
    playback->LinkAfter(last);
    if (last != nullptr)
        last->LinkNext(playback);
    else
        first = playback;
    last = playback;
    ++playingCount;
}

void AudioSystem::Remove(AudioPlayback* playback)
{
    // Keeps a second removal from releasing the reference twice.
    if (!playback->IsPlayingListed())
        return;
    AudioPlayback* previous = playback->PreviousPlaying();
    AudioPlayback* next = playback->NextPlaying();
    // Removing B from A, B, C makes C follow A; at either end, first or last moves instead.
    if (previous != nullptr)
        previous->LinkNext(next);
    else
        first = next;
    if (next != nullptr)
        next->LinkAfter(previous);
    else
        last = previous;
    playback->Unlink();
    --playingCount;
    // Last, since this may destroy the playback.
    playback->Release();
}

AudioSystemPump::AudioSystemPump(CommandLoop* loop, DeviceMaker maker) : loop(loop), maker(maker) {}

AudioSystemPump::~AudioSystemPump() = default;

void AudioSystemPump::StartOutput()
{
    // COM is set up per thread, so this runs on the thread that starts the device, before it is
    // made.
    CoInitialize(nullptr);
    manager = std::make_unique<AudioSystem>(loop);
    // Without a maker the device is null, and StartDevice falls back to the null device.
    manager->StartDevice(maker != nullptr ? maker(false) : nullptr);
    manager->SetListener({0, 0, 0}, {0, 0, 0}, {0, 0, -1}, {0, 1, 0});
}

void AudioSystemPump::UpdateOutput(float elapsedSeconds)
{
    if (!manager) {
        // Keeps a loop with no manager from spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return;
    }
    // A device with manual update is not driven from here.
    if (manager->Device() != nullptr && !manager->Device()->ManualUpdate())
        manager->Update(elapsedSeconds);
}

void AudioSystemPump::StopOutput()
{
    if (!manager)
        return;
    // Must precede the reset: StopNow finds the manager through Instance() to take each sound off
    // the list.
    manager->Shutdown();
    manager.reset();
}
