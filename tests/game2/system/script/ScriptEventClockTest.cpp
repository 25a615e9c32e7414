// An instance's event clock and count display.
#include <string>

#include "ScriptRuntimeFixture.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/GlobalArchiveFixture.h"

using ScriptEventClock = ScriptRuntimeTest;

TEST_F(ScriptEventClock, TheClockRunsWhileTheWorldLetsItAndStopsAtTheLimit)
{
    ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::Create());
    instance->AdvanceEventTime();
    EXPECT_EQ(instance->eventTime, 0) << "a limit of 0 holds the time at 0";

    // Time is counted in 6000 units per second, so 90 seconds are 540000. A tick of one frame at
    // scale 1 adds 100, which puts the limit at 5400 ticks.
    instance->eventTimeLimit = (1 * 60 + 30) * 6000; // 0 h 1 min 30 s
    for (int tick = 0; tick < 5399; ++tick)
        instance->AdvanceEventTime();
    EXPECT_EQ(instance->eventTime, 539900);
    instance->AdvanceEventTime();
    // The call before this one reaches the limit exactly, and this one must not carry the time
    // past it.
    instance->AdvanceEventTime();
    EXPECT_EQ(instance->eventTime, 540000);

    // At the limit nothing more would be added, so the time goes back to 0 before the rates are
    // measured.
    instance->eventTime = 0;
    const struct {
        bool clockRuns;
        bool paused;
        float scale;
        int32_t frames;
        int64_t added;
    } cases[] = {{true, false, 1.0f, 2, 200}, {true, false, 0.5f, 3, 150}, {true, false, 0.333f, 1, 33},
                 {false, false, 1.0f, 1, 0},  {true, true, 1.0f, 1, 0}};
    for (const auto& c : cases) {
        world.clockRuns = c.clockRuns;
        CountTimePaused = c.paused;
        world.timeScale = c.scale;
        GameSystem.framesPerTick = c.frames;
        const int64_t before = instance->eventTime;
        instance->AdvanceEventTime();
        EXPECT_EQ(instance->eventTime - before, c.added) << c.scale << " x " << c.frames;
    }
    // The pause flag is a global that outlives the test, and the last row leaves it set.
    CountTimePaused = false;
}

TEST_F(ScriptEventClock, TheCountTextShowsMinutesSecondsAndHundredths)
{
    const struct {
        int64_t remaining;
        bool held;
        const char* text;
    } cases[] = {
        {1234500, false, "03:25:74"}, {0, false, "00:00:00"}, {0, true, "00:00:01"}, {100, true, "00:00:01"},
        {3600000, false, "10:00:00"}, {21600000, false, "00:00:00"}, {5900, false, "00:00:97"}, {-600, false, "00:00:-9"},
    };
    for (const auto& c : cases) {
        char text[16];
        FormatCountTime(c.remaining, c.held, text);
        EXPECT_STREQ(text, c.text) << c.remaining;
    }
}

TEST_F(ScriptEventClock, TheCountDisplayPostsTheIconAndTheTimeAboutTheScreenCentre)
{
    TaskManager::Init();
    GlobalArchiveFixture archive;
    ASSERT_TRUE(archive.Load(GlobalArchiveFixture::InterfaceArchive({"font_r01_x.BIN", "font_s01.BIN", "font_s02.BIN"})));
    auto* sys = new GSysMes();
    sys->Init();
    DaRidiziVude::sysMes = sys;

    ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::Create());
    // No time has passed yet, so the whole limit remains and the text matches the "03:25:74" of
    // the format test.
    instance->eventTimeLimit = 1234500;
    instance->DrawCountDisplay();
    EXPECT_EQ(sys->Items(), nullptr) << "the display is off";
    instance->countDisplayState = 1;
    instance->UpdateCountDisplay();
    EXPECT_EQ(instance->countDisplayState, 2);
    instance->UpdateCountDisplay();
    // Two updates have run, but the world was told just once.
    EXPECT_EQ(world.calls, std::vector<std::string>{"show 0"});

    const int32_t savedAspect = GcRender.aspectIndex;
    for (int32_t aspect : {0, 1}) {
        SCOPED_TRACE(aspect);
        GcRender.aspectIndex = aspect;
        // Half the screen width is taken off each x below, so both aspects can expect the same
        // offsets, -62 and -32.
        const float half = aspect == 0 ? 320.0f : 427.0f;
        sys->Draw(); // shows the items of the last frame
        sys->Draw(); // and frees them
        instance->DrawCountDisplay();
        std::vector<std::string> items;
        for (const GSysMes::Item* item = sys->Items(); item != nullptr; item = item->next) {
            items.push_back(std::string(item->text) + " " + std::to_string(int(item->x - half)) + "," +
                            std::to_string(int(item->y)));
            EXPECT_EQ(item->colour, 0xC4121EFFu);
        }
        EXPECT_EQ(items, (std::vector<std::string>{"~406 -62,58", "03:25:74 -32,58"}));
    }
    GcRender.aspectIndex = savedAspect;
    // The global pointer is cleared before the task is killed and flushed, so it never refers to a
    // deleted object.
    DaRidiziVude::sysMes = nullptr;
    TaskHandle(sys).Kill();
    TaskManager::Flush();
}
