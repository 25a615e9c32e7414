// The running stage's frame: the update and draw gates, the dim amount and the glow flash's timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/stage/StageManager.h"
#include "game2/stage/StageObject.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/game2/FakeStageCamera.h"
#include "support/game2/FakeStageGimmick.h"
#include "support/game2/FakeStageServicesOfPlay.h"
#include "support/game2/SceneTexts.h"

namespace {

class StageManagerFrameTest : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        manager = &StageManager::GetInstance();
    }
    void TearDown() override
    {
        TeardownStageObjects();
        manager->Teardown();
        GcRenderFixture::TearDown();
    }

    // Steps the flash until it ends; the number of steps, -1 past limit.
    int StepsUntilIdle(int limit = 10000)
    {
        for (int n = 1; n <= limit; ++n) {
            manager->StepColourFlash();
            if (manager->colourFlash.time < 0.0f)
                return n;
        }
        return -1;
    }

    CallTrace trace;
    FakeStageHud hud{trace};
    FakeStageCamera camera;
    StageManager* manager = nullptr;
};

TEST_F(StageManagerFrameTest, ColoursBlendBytewiseTruncatedAndClamped)
{
    struct Case {
        uint32_t from, to;
        float t;
        uint32_t expected;
    } cases[] = {{0x00000000, 0xFFFFFFFF, 0.5f, 0x7F7F7F7F},
                 {0xFF000080, 0x00FF0080, 0.25f, 0xBF3F0080},
                 {0x10203040, 0x10203040, 0.9f, 0x10203040},
                 {0x00FF0000, 0xFF000000, 1.5f, 0xFF000000},
                 {0x00FF0000, 0xFF000000, -0.5f, 0x00FF0000}};
    for (const Case& c : cases)
        EXPECT_EQ(LerpColor(c.from, c.to, c.t), c.expected) << std::hex << c.from << " " << c.to << " " << c.t;
}

TEST_F(StageManagerFrameTest, AGlowFlashFadesInHoldsAndFadesOutAtHalfTheFrameTime)
{
    StageColourFlash& flash = manager->colourFlash;
    manager->StepColourFlash();
    EXPECT_EQ(flash.alpha, 0) << "idle without the persistent tint";

    // Fade-in 0.5 s at time scale 1 (no actor manager): 60 frames up to the target's full alpha.
    ASSERT_TRUE(manager->StartScreenColorFlash(0xFF000000, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(flash.startColour, 0xFF000000u);
    int frames = 0;
    while (flash.time < flash.fadeIn && frames < 1000) {
        manager->StepColourFlash();
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1) << "the sum of 60 half frames rounds either way";
    EXPECT_EQ(flash.alpha, 255);
    EXPECT_EQ(flash.currentColour, 0xFF000000u);
    // The hold (30 frames), then the fade-out (60), after which the flash is idle at alpha 0.
    EXPECT_NEAR(StepsUntilIdle(), 30 + 60, 1);
    EXPECT_EQ(flash.alpha, 0);

    // A second flash during the first blends on from where the first stands.
    manager->StartScreenColorFlash(0xFF000000, 0.5f, 0.0f, 0.5f);
    for (int i = 0; i < 30; ++i)
        manager->StepColourFlash();
    const int32_t alphaMidway = flash.alpha;
    EXPECT_GT(alphaMidway, 100);
    EXPECT_LT(alphaMidway, 140);
    manager->StartScreenColorFlash(0x0000FF00, 0.5f, 0.0f, 0.5f);
    EXPECT_EQ(flash.startAlpha, alphaMidway);
    EXPECT_EQ(flash.startColour, 0xFF000000u);

    // With the persistent tint the flash blends colours at full alpha and returns to the base colour.
    ReadBloom(*manager, "#THRESHOLD_BLOOM_ENABLE 1 #THRESHOLD_COLOR 10 20 30 #EOF");
    EXPECT_EQ(flash.baseColour & 0xFFFFFF00u, 0x0A141E00u);
    flash.time = -1.0f;
    manager->StartScreenColorFlash(0xFFFFFFFF, 0.5f, 0.0f, 0.5f);
    EXPECT_EQ(flash.startColour, flash.baseColour);
    EXPECT_NEAR(StepsUntilIdle(), 120, 1);
    EXPECT_EQ(flash.alpha, 255);
    manager->StepColourFlash();
    EXPECT_EQ(flash.currentColour, flash.baseColour);
}

TEST_F(StageManagerFrameTest, TheGlowFlashRunsOnTheTicksTimeStepScaledByTheGameTime)
{
    // The fade-in of 0.5 s: 60 frames at full speed; slow motion and a longer tick stretch or shorten it.
    struct Case {
        const char* what;
        float secondsPerFrame;
        bool slowMotion;
        int frames;
    } cases[] = {{"slow motion at a tenth", 1.0f / 60.0f, true, 600}, {"a tick of 1/30 s", 1.0f / 30.0f, false, 30}};
    const float normalStep = GameFrame.secondsPerFrame;
    for (const Case& c : cases) {
        ActorManager actors;
        ActorManager::Install(&actors);
        if (c.slowMotion) {
            actors.SetSlowMotion(100000, 1);
            ASSERT_FLOAT_EQ(actors.GetGameTimeScale(), 0.1f);
        }
        GameFrame.secondsPerFrame = c.secondsPerFrame;
        manager->colourFlash.time = -1.0f;
        manager->StartScreenColorFlash(0xFF000000, 0.5f, 0.25f, 0.5f);
        int frames = 0;
        while (manager->colourFlash.time < manager->colourFlash.fadeIn && frames < 10000) {
            manager->StepColourFlash();
            ++frames;
        }
        GameFrame.secondsPerFrame = normalStep;
        ActorManager::Install(nullptr);
        EXPECT_NEAR(frames, c.frames, 2) << c.what;
    }
}

TEST_F(StageManagerFrameTest, TheDimAmountFollowsTheResultWordInStepsOfFour)
{
    // The word's display marks itself shown while it waits to blink, and no longer once it has ended.
    StageResultDisplay& word = manager->result;
    word.kind = StageResultDisplay::kSuccess;
    word.state = StageResultDisplay::kWaiting;
    word.startDelay = 3000;
    StageManager::DrawResultWord(manager);
    ASSERT_EQ(word.shown, 1);
    for (int i = 0; i < 30; ++i)
        manager->UpdateStage();
    EXPECT_EQ(manager->slowMotionDim, 100);
    word.state = StageResultDisplay::kEnding;
    StageManager::DrawResultWord(manager);
    ASSERT_EQ(word.shown, 0);
    manager->UpdateStage();
    EXPECT_EQ(manager->slowMotionDim, 96);
    for (int i = 0; i < 30; ++i)
        manager->UpdateStage();
    EXPECT_EQ(manager->slowMotionDim, 0);
    EXPECT_EQ(hud.skyMapUpdates, 61);
}

TEST_F(StageManagerFrameTest, ACoveringDisplayOrAClearedDrawFlagKeepsTheStageStill)
{
    std::vector<std::string> log;
    new FakeStageGimmick("g", log);
    hud.covers = true;
    manager->UpdateStage();
    manager->DrawStage();
    EXPECT_TRUE(log.empty());
    hud.covers = false;

    manager->flags &= ~StageManager::kFlagStageDrawn;
    manager->DrawStage();
    EXPECT_TRUE(log.empty()) << "not even the gimmicks draw";
    manager->flags |= StageManager::kFlagStageDrawn;

    // With the world passes suppressed the gimmicks still draw, and the sky map's model after them.
    manager->flags |= StageManager::kFlagPassesSuppressed;
    manager->DrawStage();
    EXPECT_EQ(log, (std::vector<std::string>{"g.Draw", "g.DrawLate"}));
    EXPECT_EQ(trace.Count("sky-map-model"), 1);
    manager->UpdateStage();
    EXPECT_EQ(log.back(), "g.Update");
    TeardownStageObjects(); // before the log goes
}

} // namespace
