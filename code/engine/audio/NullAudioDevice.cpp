/*
 * Simulates playback by the clock: a playing voice adds up elapsed seconds and gives back a buffer
 * once they cover its duration. Update drives this, moving pending buffers to the submitted queue
 * and finished ones to the returned queue. Start, Pause and Stop decide which stretches of time
 * count.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/app/EngineTimer.h"
#include "platform/win32/PerformanceCounter.h"
#include "platform/win32/Thread.h"

void NullAudioDevice::Yield()
{
    Sleep(5);
}

AudioVoice* NullAudioDevice::NewVoice()
{
    return new NullAudioVoice();
}

void NullAudioVoice::AddElapsed()
{
    int64_t now = EngineTimer::ReadCounter();
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    playedSeconds += double(now - lastCounter) / double(frequency.QuadPart);
    lastCounter = now;
}

bool NullAudioVoice::Init(AudioDevice*, const AudioFormat& format)
{
    if (!IsPlayableAudioFormat(format))
        return false;
    // Float samples take four bytes each, so their buffers last half as long per byte.
    bytesPerFrame = format.channels * AudioSampleBytes(format.sampleType);
    // Stereo float at 48000 Hz makes 8 bytes per frame and 384000 bytes per second, so a
    // 38400-byte buffer lasts 0.1 seconds.
    bytesPerSecond = double(format.sampleRate) * double(bytesPerFrame);
    return true;
}

bool NullAudioVoice::Update()
{
    if (dirty) {
        ApplyParameters();
        dirty = false;
    }
    if (state != kAudioVoicePlaying)
        return true;
    while (AxBufferSpan* record = pending.PopFront())
        submitted.PushBack(record);
    AddElapsed();
    if (submitted.IsEmpty()) {
        // Nothing is playing: a starved voice builds up no time to spend on later buffers.
        playedSeconds = 0.0;
        return true;
    }
    AxBufferSpan* oldest = submitted.Front();
    double duration = double(oldest->length) / bytesPerSecond;
    // One Update returns at most one buffer, and the surplus time carries over: after 0.25 seconds
    // a 0.1-second buffer goes back and 0.15 stays for the next call.
    if (playedSeconds >= duration) {
        returned.PushBack(submitted.PopFront());
        playedSeconds -= duration;
        samplesPlayed += oldest->length / bytesPerFrame;
    }
    return true;
}

bool NullAudioVoice::Start()
{
    if (state == kAudioVoicePlaying)
        return true;
    if (state == kAudioVoiceStopped)
        playedSeconds = 0.0;
    // Taking a fresh counter value keeps the time spent paused or stopped out of the next
    // AddElapsed. After a pause the seconds already played are kept.
    lastCounter = EngineTimer::ReadCounter();
    state = kAudioVoicePlaying;
    return true;
}

bool NullAudioVoice::Stop()
{
    state = kAudioVoiceStopped;
    return true;
}

bool NullAudioVoice::Pause()
{
    // The time since the last Update is added now, because Start will move lastCounter past it.
    if (state == kAudioVoicePlaying)
        AddElapsed();
    state = kAudioVoicePaused;
    return true;
}
