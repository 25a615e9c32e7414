#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/AudioLoop.h"
#include "engine/app/LoopThread.h"

namespace {

class FakeLoopDevice : public AudioLoopDevice {
public:
    void StartOutput() override
    {
        Note("start");
        started = true;
    }
    // The loop updates the device on every pass, also the ones before its start call is taken.
    void UpdateOutput(float seconds) override
    {
        if (seconds < 0.0f)
            negative = true;
        if (started && ++updatesAfterStart == 1)
            Note("update");
    }
    void StopOutput() override { Note("stop"); }

    void Note(const char* what)
    {
        std::lock_guard<std::mutex> hold(lock);
        events.push_back(what);
        threads.push_back(GetCurrentThreadId());
    }

    std::mutex lock;
    std::vector<std::string> events;
    std::vector<uint32_t> threads;
    std::atomic<bool> started{false};
    std::atomic<uint32_t> updatesAfterStart{0};
    std::atomic<bool> negative{false};
};

TEST(AudioLoop, DeviceStartsUpdatesAndStopsOnTheLoopThread)
{
    EngineTimer::Init();
    RefPtr<FakeLoopDevice> device(new FakeLoopDevice());
    RefPtr<AudioLoop> loop(new AudioLoop(device.Get()));
    RefPtr<LoopThread> thread(new LoopThread(loop.Get()));
    ThreadDescriptor descriptor = {kThreadPriorityTimeCritical, 0x20000, "ZQ AudioLoop", 2, 4, 0};
    ASSERT_TRUE(thread->Start(&descriptor));

    EXPECT_TRUE(device->started.load()) << "Start returns once the device has started";
    while (device->updatesAfterStart.load() < 10)
        std::this_thread::yield();
    EXPECT_TRUE(thread->Stop());

    std::lock_guard<std::mutex> hold(device->lock);
    ASSERT_EQ(device->events.size(), 3u);
    EXPECT_EQ(device->events[0], "start");
    EXPECT_EQ(device->events[1], "update");
    EXPECT_EQ(device->events[2], "stop");
    for (uint32_t id : device->threads)
        EXPECT_EQ(id, thread->Thread().ThreadId());
    EXPECT_FALSE(device->negative.load());
}

} // namespace
