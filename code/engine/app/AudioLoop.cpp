#include "engine/app/AudioLoop.h"

namespace {

void StartDevice(void* loop)
{
    static_cast<AudioLoop*>(loop)->StartOnLoopThread();
}

void StopDevice(void* device)
{
    static_cast<AudioLoopDevice*>(device)->StopOutput();
}

} // namespace

// Idle wait 0: the loop polls, so the device is updated as often as the thread can pass.
AudioLoop::AudioLoop(AudioLoopDevice* device) : CommandLoop(kRingBytes, true, 0), device(device) {}

void AudioLoop::Start(bool wait)
{
    CommandLoop::Start(wait);
    PostCall(this, StartDevice);
    if (wait)
        Synchronise();
}

// The pass clock is only ever touched on the loop's thread: restarting it from the starting thread raced with
// the passes and could hand the device a negative step.
void AudioLoop::StartOnLoopThread()
{
    device->StartOutput();
    lastPass.Start(false);
}

void AudioLoop::Update()
{
    CommandLoop::Update();
    float seconds = float(lastPass.ElapsedSeconds());
    lastPass.Start(false);
    device->UpdateOutput(seconds);
}

void AudioLoop::Stop(uint32_t count)
{
    PostCall(device.Get(), StopDevice);
    CommandLoop::Stop(count);
}
