#include <gtest/gtest.h>

#include "support/FakeAudioDevice.h"

namespace {

TEST(AxSystemOutput, PausesAreCountedAndOutputResumesWithTheLastResume)
{
    PublishedAudioEngine audio;
    AxSystem& engine = *audio.engine;
    enum Step { Pause, Resume };
    struct Case {
        Step step;
        bool paused;
        int engineStops;
        int engineStarts;
    };
    // A resume without a pause does nothing, also after the count came back to 0.
    const Case steps[] = {{Resume, false, 0, 0}, {Pause, true, 1, 0},  {Pause, true, 1, 0},  {Resume, true, 1, 0},
                          {Resume, false, 1, 1}, {Resume, false, 1, 1}, {Pause, true, 2, 1}, {Resume, false, 2, 2}};
    int index = 0;
    for (const Case& c : steps) {
        SCOPED_TRACE(index++);
        if (c.step == Pause)
            engine.PauseOutput();
        else
            engine.ResumeOutput();
        EXPECT_EQ(engine.IsOutputPaused(), c.paused);
        EXPECT_EQ(c.paused ? audio.Paused() : audio.Playing(), true);
        EXPECT_EQ(audio.device->engineStops, c.engineStops);
        EXPECT_EQ(audio.device->engineStarts, c.engineStarts);
    }
}

TEST(AxSystemOutput, PauseAndResumeWithoutDeviceOrVoicesOnlyCount)
{
    AxSystem* engine = new AxSystem;
    engine->PauseOutput();
    EXPECT_TRUE(engine->IsOutputPaused());
    engine->ResumeOutput();
    EXPECT_FALSE(engine->IsOutputPaused());
    EXPECT_EQ(engine->lockOwner, 0) << "the recursive lock is free again";
    delete engine;
}

} // namespace
