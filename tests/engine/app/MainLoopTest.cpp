// The main loop without a window: display-mode sizes, listener walks and the step of each pass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppTestDoubles.h"
#include "engine/app/EngineTimer.h"
#include "engine/app/MainLoop.h"
#include "support/engine/ManualEngineClock.h"

namespace {

TEST(MainLoopDisplayMode, WindowedSizeIsTwoThirdsOfTheModeOrOfItsSixteenByNinePart)
{
    const struct {
        uint32_t width, height;
        int32_t windowedWidth, windowedHeight;
    } cases[] = {
        {1920, 1080, 1280, 720},  // exactly 16:9
        {1600, 1200, 1066, 800},  // 4:3, truncated width
        {2560, 1080, 1706, 960},  // wider: height from 2560 * 9 / 16 = 1440
        {3440, 1440, 2293, 1290}, // 3440 * 9 / 16 = 1935
        {1024, 768, 682, 512},
    };
    RefPtr<PlatformWin32> platform(new PlatformWin32(0));
    RefPtr<MainLoop> loop(new MainLoop(platform.Get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        loop->SetDisplayMode(c.width, c.height);
        EXPECT_EQ(loop->WindowedSize().width, c.windowedWidth);
        EXPECT_EQ(loop->WindowedSize().height, c.windowedHeight);
        EXPECT_EQ(loop->FullScreenSize().width, int32_t(c.width));
        EXPECT_EQ(loop->FullScreenSize().height, int32_t(c.height));
        EXPECT_EQ(loop->BorderlessSize().width, int32_t(c.width));
    }
}

struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    ListenerList<bool>::Node node;
    ListenerList<bool>::Node* unlinkOnCall = nullptr;

    Listener(std::string name, std::vector<std::string>* calls) : name(std::move(name)), calls(calls)
    {
        node.context = this;
        node.function = [](void* context, bool state) {
            auto* self = static_cast<Listener*>(context);
            self->calls->push_back(self->name + (state ? "+" : "-"));
            if (self->unlinkOnCall != nullptr)
                self->unlinkOnCall->Unlink();
        };
    }
};

TEST(MainLoopListeners, ListenerMayUnlinkItselfOrTheNextDuringTheWalk)
{
    const struct {
        const char* name;
        int unlinker;    // listener that unlinks, -1 none
        int unlinked;    // listener it unlinks
        std::vector<std::string> first, second;
    } cases[] = {
        {"none", -1, 0, {"c+", "b+", "a+"}, {"c+", "b+", "a+"}},
        {"self", 1, 1, {"c+", "b+", "a+"}, {"c+", "a+"}},
        {"next", 2, 1, {"c+", "a+"}, {"c+", "a+"}},
        {"last by first", 2, 0, {"c+", "b+"}, {"c+", "b+"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        ListenerList<bool> list;
        Listener a("a", &calls), b("b", &calls), cl("c", &calls);
        Listener* all[] = {&a, &b, &cl};
        for (Listener* listener : all)
            list.Add(&listener->node);
        if (c.unlinker >= 0)
            all[c.unlinker]->unlinkOnCall = &all[c.unlinked]->node;
        list.Notify(true);
        EXPECT_EQ(calls, c.first);
        calls.clear();
        list.Notify(true);
        EXPECT_EQ(calls, c.second);
    }
}

class MainLoopPasses : public ::testing::Test {
protected:
    void SetUp() override
    {
        loop = new MainLoop(platform.Get());
        loop->SetApp(app.Get());
        loop->AttachToCurrentThread();
    }

    ManualEngineClock clock;
    RefPtr<PlatformWin32> platform{new PlatformWin32(0)};
    RefPtr<RecordingApp> app{new RecordingApp};
    RefPtr<MainLoop> loop;
};

TEST_F(MainLoopPasses, NoTickBeforeTheClockStartsThenMeasuredStepsAndZeroStepOnRequest)
{
    loop->Update();
    EXPECT_TRUE(app->steps.empty()) << "the clock has not started";

    loop->InitApp();
    EXPECT_EQ(app->inits, 1);
    EXPECT_TRUE(loop->Flags() & kMainLoopClockStarted);
    clock.AdvanceMilliseconds(20);
    loop->Update();
    ASSERT_EQ(app->steps.size(), 1u);
    EXPECT_FLOAT_EQ(app->steps[0], 0.02f);

    loop->SetFlags(kMainLoopZeroStep);
    clock.AdvanceMilliseconds(5);
    loop->Update();
    ASSERT_EQ(app->steps.size(), 2u);
    EXPECT_EQ(app->steps[1], 0.0f);
    EXPECT_FALSE(loop->Flags() & kMainLoopZeroStep) << "only the next step counts as zero";
    EXPECT_FLOAT_EQ(app->totals[1], app->steps[0]);
    EXPECT_EQ(app->postTicks, 2);

    // The zeroed step's time is not carried into the next one.
    clock.AdvanceMilliseconds(10);
    loop->Update();
    ASSERT_EQ(app->steps.size(), 3u);
    EXPECT_FLOAT_EQ(app->steps[2], 0.01f);
}

TEST_F(MainLoopPasses, TickAnsweringFalseSetsQuitAndStopsFurtherTicks)
{
    loop->InitApp();
    app->tickResult = false;
    loop->Update();
    EXPECT_TRUE(loop->Flags() & kMainLoopQuit);
    loop->Update();
    loop->Update();
    EXPECT_EQ(app->steps.size(), 1u);
}

TEST_F(MainLoopPasses, ShutdownRunsQueuedDelayedCallsNewestFirst)
{
    static std::vector<int> ran;
    ran.clear();
    int first = 1, second = 2;
    auto note = [](void* target) { ran.push_back(*static_cast<int*>(target)); };
    loop->DeferredCalls().Schedule(&first, 5, DeferredCallQueue::Bind(note));
    loop->DeferredCalls().Schedule(&second, 5, DeferredCallQueue::Bind(note));
    EXPECT_EQ(DeferredCallQueue::Instance(), &loop->DeferredCalls());
    loop->Shutdown();
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
    EXPECT_EQ(loop->DeferredCalls().Count(), 0u);
}

} // namespace
