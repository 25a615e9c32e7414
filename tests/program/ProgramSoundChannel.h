#pragma once
// What the program's sound runs share: the count of sound frames the middleware has begun, which the game's
// tick can wait for (the sound thread tells each frame it begins: a handshake, whatever the pace of the
// frames), and a looping channel of the pool started from the game's tick as owners start theirs, under the
// global lock. A run looks at its channel only some sound frames after starting it, once the sound thread
// has synced it. Each run is a process of its own; these are its single channel and count.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "mw/snd/Channel.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundThread.h"
#include "mw/snd/Voice.h"

namespace programsound {

inline std::atomic<int> framesBegun{0};
inline std::mutex framesLock;
inline std::condition_variable framesChanged;
inline mw::snd::Channel* channel = nullptr;
inline int channelStartFrame = 0;

class FrameCounter : public mw::snd::SoundFrameListener {
public:
    void BeginFrame() override
    {
        {
            std::lock_guard<std::mutex> hold(framesLock);
            ++framesBegun;
        }
        framesChanged.notify_all();
    }
};

// Waits until at least frames sound frames have begun. A sound thread that stalls holds the run until its
// time limit, which fails the test.
inline void WaitForSoundFrames(int frames)
{
    std::unique_lock<std::mutex> hold(framesLock);
    framesChanged.wait(hold, [frames] { return framesBegun.load() >= frames; });
}

// From the init hook, once the game's init has set up the sound thread.
inline void CountSoundFrames()
{
    static FrameCounter counter;
    mw::snd::SoundThread::GetInstance().AddFrameListener(&counter);
}

// Starts the wave looping on a newly allocated channel at the given initial volume; the channel stays null
// when the pool has none.
inline void StartLoopingChannel(mw::snd::WaveData wave, float initVolume)
{
    mw::snd::SoundGlobalLock::Scope hold;
    channel = mw::snd::Channel::Allocate(1, 1, 64, nullptr, nullptr);
    if (channel == nullptr)
        return;
    wave.loop = true;
    // Only the channel's frame step hands this to the voice.
    channel->SetInitVolume(initVolume);
    channel->Start(wave, 0, 0);
    channelStartFrame = framesBegun.load();
}

// At least `frames` sound frames have begun since the channel started.
inline bool ChannelSyncedFor(int frames)
{
    return channel != nullptr && framesBegun.load() >= channelStartFrame + frames;
}

// The channel's voice runs on the output stage, and the check on it holds, under the global lock.
template <class Check>
bool ChannelVoiceRuns(Check check)
{
    mw::snd::SoundGlobalLock::Scope hold;
    const mw::snd::Voice* voice = channel != nullptr ? channel->GetVoice() : nullptr;
    return voice != nullptr && voice->IsRun() && voice->GetAxVoice(0, 0)->IsRunning() && check(*voice);
}

} // namespace programsound
