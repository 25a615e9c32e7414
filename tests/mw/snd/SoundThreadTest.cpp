// The sound frame inside the engine's frame callback chain, its listeners, and the dispose callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mw/snd/DisposeCallbackManager.h"
#include "mw/snd/SoundThread.h"
#include "mw/snd/Util.h"
#include "support/mw/OutputStageHarness.h"
#include "support/mw/PanicCapture.h"

namespace {

using namespace mw::snd;

// Aligned to 8 bytes so that soundStack + 1 is certain to be misaligned in the set-up checks
// below.
alignas(8) uint8_t soundStack[8];

// Writes into a log owned by the test, which must outlive the listener. Sharing one log lets a
// test compare the order of calls across different objects.
class LoggingFrameListener : public SoundFrameListener {
public:
    explicit LoggingFrameListener(std::vector<std::string>* log) : log(log) {}
    void BeginFrame() override { log->push_back("begin frame"); }
    void EndFrame() override { log->push_back("end frame"); }

private:
    std::vector<std::string>* log;
};

class LoggingPlayer : public PlayerFrameListener {
public:
    LoggingPlayer(std::vector<std::string>* log, const char* name, bool leaves = false)
        : log(log), name(name), leaves(leaves)
    {
    }
    void UpdateFrame() override
    {
        log->push_back(std::string(name) + " update");
        // The player removes itself from inside its own callback, so the walk over the players has
        // to survive losing the current one.
        if (leaves)
            SoundThread::GetInstance().RemovePlayerListener(this);
    }
    void AfterVoiceUpdate() override { log->push_back(std::string(name) + " after voices"); }

private:
    std::vector<std::string>* log;
    const char* name;
    bool leaves;
};

TEST(SoundFrame, TheStepsRunInOrderAndAPlayerThatLeavesIsNotCalledAfterTheVoices)
{
    OutputStageHarness harness;
    SoundThread& sound = SoundThread::GetInstance();
    ASSERT_TRUE(sound.Create(4, soundStack, 0));
    // The listeners write into the harness's own log, which puts their calls and the output
    // stage's steps in one sequence.
    LoggingFrameListener frame(&harness.log);
    LoggingPlayer leaving(&harness.log, "leaving", true);
    LoggingPlayer staying(&harness.log, "staying");
    sound.AddFrameListener(&frame);
    sound.AddPlayerListener(&leaving);
    sound.AddPlayerListener(&staying);
    AxManager::GetInstance().SetMasterVolume(0.0f, 5); // a fade: the output stage's step shows in the log
    // Drops whatever the set-up and the volume change logged, leaving just the frame's own steps.
    harness.log.clear();

    const uint32_t seed = Util::GetRandomSeed();
    // Works out one step of the random state ahead of the frame; the unsigned arithmetic wraps
    // modulo 2^32. The channels must see the seed and the voices this next value, which shows that
    // exactly one step lies between them.
    const uint32_t next = seed * 1664525u + 1013904223u;
    AxManager::FrameCallback(); // what the engine calls before each frame it renders
    EXPECT_EQ(harness.log, (std::vector<std::string>{
        "begin frame",
        "release dropped",
        "dirty 8", // the master volume's fade
        "leaving update",
        "staying update",
        "update channels " + std::to_string(seed),
        "update voices " + std::to_string(next), // the shared random state steps between them
        "end frame",
        "staying after voices",
        "finish ramps",
    }));
    // The leaving player is already off the list. The other two are locals and must be removed
    // before they go out of scope, because the sound thread's instance lives on.
    sound.RemovePlayerListener(&staying);
    sound.RemoveFrameListener(&frame);
}

TEST(SoundFrame, CreatedTwiceTheFrameRunsOnceAndAfterShutdownNotAtAllWhileTheChainGoesOn)
{
    PanicCapture capture;
    OutputStageHarness harness;
    SoundThread& sound = SoundThread::GetInstance();
    std::vector<std::string> log;
    LoggingFrameListener frame(&log);
    // Added before the thread is created, yet called in the frame: listeners do not depend on that
    // order.
    sound.AddFrameListener(&frame);
    ASSERT_TRUE(sound.Create(4, soundStack, 0));
    ASSERT_TRUE(sound.Create(4, soundStack, 0));
    EXPECT_TRUE(capture.Reports().empty());
    AxManager::FrameCallback();
    // One begin and one end, although Create succeeded twice; a frame hooked in twice would log
    // two pairs.
    EXPECT_EQ(log, (std::vector<std::string>{"begin frame", "end frame"}));

    sound.Shutdown();
    EXPECT_FALSE(sound.IsCreated());
    log.clear();
    harness.log.clear();
    AxManager::FrameCallback();
    EXPECT_TRUE(log.empty());
    // After the shut-down the frame callback can still be called, but neither the listener nor the
    // output stage logs a step.
    EXPECT_TRUE(harness.log.empty());
    sound.RemoveFrameListener(&frame);

    // Its set-up checks: the output stage first, then a stack that exists and is word-aligned.
    AxManager::GetInstance().Shutdown();
    // Breaks both conditions at once: the output stage is down and the stack is one byte off. Two
    // reports are expected from this single call, so the checks go on after the first one.
    sound.Create(4, soundStack + 1, 0);
    sound.Shutdown();
    const std::vector<std::string> reports = capture.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("Panic:not initialized mw::AxManager.\n"), std::string::npos);
    EXPECT_NE(reports[1].find("stack must be aligned to 4 bytes boundary."), std::string::npos);
}

// Logs each call with the member's name and the length of the range. A member that leaves
// unregisters itself during its first data call.
class RecordingDispose : public DisposeCallback {
public:
    RecordingDispose(std::vector<std::string>* log, const char* name, bool leaves = false)
        : log(log), name(name), leaves(leaves)
    {
    }
    void InvalidateData(const void* start, const void* end) override
    {
        // The end lies one past the last byte, so end minus start is the block's size, here 64.
        log->push_back(std::string(name) + " data " +
            std::to_string(static_cast<const uint8_t*>(end) - static_cast<const uint8_t*>(start)));
        if (leaves)
            DisposeCallbackManager::GetInstance().UnregisterDisposeCallback(this);
    }
    void InvalidateWaveData(const void* start, const void* end) override
    {
        log->push_back(std::string(name) + " wave " +
            std::to_string(static_cast<const uint8_t*>(end) - static_cast<const uint8_t*>(start)));
    }

private:
    std::vector<std::string>* log;
    const char* name;
    bool leaves;
};

TEST(DisposeCallbackManager, MembersAreToldInOrderWithTheBlocksBoundsAndMayLeaveOnTheWay)
{
    std::vector<std::string> log;
    RecordingDispose player(&log, "player", true);
    RecordingDispose voice(&log, "voice");
    DisposeCallbackManager& manager = DisposeCallbackManager::GetInstance();
    manager.RegisterDisposeCallback(&player);
    manager.RegisterDisposeCallback(&voice);
    uint8_t block[64];
    // The player leaves during this call, and the voice after it must still be told. The wave call
    // that follows then reaches the voice alone.
    manager.Dispose(block, 64);
    manager.DisposeWave(block, 64);
    EXPECT_EQ(log, (std::vector<std::string>{"player data 64", "voice data 64", "voice wave 64"}));
    // The player has already unregistered itself; the voice is a local and has to leave the shared
    // manager before it is destroyed.
    manager.UnregisterDisposeCallback(&voice);
}

} // namespace
