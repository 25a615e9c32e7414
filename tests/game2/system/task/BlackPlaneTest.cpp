// The full-screen fade, the bloom draw slot and their registry records.
#include <gtest/gtest.h>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/CallTrace.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeGameSoundControl.h"
#include "support/game2/FakeGameLinks.h"

namespace {

class ScreenPlanes : public testing::Test {
protected:
    void SetUp() override
    {
        TaskManager::Init();
        plane = new BlackPlane();
    }
    void TearDown() override
    {
        DaRidiziVude::gameTimeScale = 1.0f;
        TaskHandle(plane).Kill();
        TaskManager::Flush();
    }
    // Updates until the fade is done; -1 when it is not done after limit updates.
    int UpdatesUntilDone(int limit = 1000)
    {
        for (int n = 1; n <= limit; ++n) {
            plane->Update();
            if (plane->IsDone())
                return n;
        }
        return -1;
    }

    FakeGameDraw2D draw;
    BlackPlane* plane = nullptr;
};

TEST_F(ScreenPlanes, FadesRunTheirDurationAtTheGameTimeScale)
{
    // A fade covers the screen after duration / 100 / time scale updates; the done flag follows once the
    // level has passed the end, which float steps that land just short of 1 take one update more to do.
    struct Case {
        float timeScale;
        int32_t duration;
        int covered;
        int done;
    };
    const Case cases[] = {{1.0f, 6000, 60, 61}, {0.5f, 6000, 120, 121}, {1.0f, 3000, 30, 30}, {2.0f, 1200, 6, 7}};
    for (const Case& c : cases) {
        DaRidiziVude::gameTimeScale = c.timeScale;
        plane->Start(0, 0);
        EXPECT_FALSE(plane->Start(1, c.duration)) << "a fade that starts is not done";
        for (int n = 0; n < c.covered - 1; ++n)
            plane->Update();
        EXPECT_NEAR(plane->Level(), 1.0f - 1.0f / float(c.covered), 1e-5f) << "one step short";
        plane->Update();
        EXPECT_NEAR(plane->Level(), 1.0f, 1e-6f) << c.duration << " at " << c.timeScale;
        EXPECT_EQ(c.covered + (plane->IsDone() ? 0 : UpdatesUntilDone()), c.done);
        EXPECT_EQ(plane->Level(), 1.0f);

        EXPECT_FALSE(plane->Start(0, c.duration));
        const int back = UpdatesUntilDone();
        EXPECT_TRUE(back == c.covered || back == c.covered + 1) << "back to clear in " << back;
        EXPECT_EQ(plane->Level(), 0.0f);
    }
}

TEST_F(ScreenPlanes, ANewFadeRunsOnFromTheCurrentLevel)
{
    plane->Start(1, 6000);
    for (int n = 0; n < 30; ++n)
        plane->Update();
    const float halfway = plane->Level();
    EXPECT_NEAR(halfway, 0.5f, 1e-5f);
    plane->Start(0, 1200); // 12 frames for the whole range
    plane->Update();
    EXPECT_NEAR(plane->Level(), halfway - 1 / 12.0f, 1e-5f);
    EXPECT_EQ(UpdatesUntilDone(), 6) << "0.5 left at 1/12 a step, the last landing just short of 0";
}

TEST_F(ScreenPlanes, TheDrawFillsTheScreenInTheColourWithTheLevelAsAlpha)
{
    plane->Draw();
    EXPECT_TRUE(draw.fills.empty()) << "done and clear at the start: nothing drawn";

    // Jumps: toward opaque covers the next draw; toward clear clears at once.
    EXPECT_TRUE(plane->Start(1, 0));
    plane->SetColour(0x20406080u);
    plane->Draw();
    ASSERT_EQ(draw.fills.size(), 1u);
    EXPECT_EQ(draw.fills[0].colour, 0x204060FFu);
    EXPECT_EQ(std::make_tuple(draw.fills[0].x0, draw.fills[0].y0, draw.fills[0].x1, draw.fills[0].y1),
              std::make_tuple(0.0f, 0.0f, 854.0f, 480.0f));
    // 2D projection and alpha blending, so that the level is the plane's opacity.
    EXPECT_EQ(draw.drawStates, (std::vector<std::array<int32_t, 5>>{{1, 3, 0, 0, 0}}));
    EXPECT_TRUE(plane->Start(0, 0));
    draw.ClearRecords();
    plane->Draw();
    EXPECT_TRUE(draw.fills.empty());

    // White, part-way: the alpha follows the level; a fade toward clear draws until it ends.
    plane->SetColour(0xFFFFFFFFu);
    plane->Start(1, 1000);
    plane->Update();
    plane->Update();
    plane->Start(0, 1000);
    plane->Update();
    plane->Draw();
    ASSERT_EQ(draw.fills.size(), 1u);
    EXPECT_EQ(draw.fills[0].colour, 0xFFFFFF00u | uint32_t(plane->Level() * 255.0f));
    EXPECT_EQ(draw.fills[0].colour & 0xFF, 25u);
}

TEST_F(ScreenPlanes, AFadeTowardOpaqueStopsThePlayersBladeHum)
{
    plane->Start(1, 100); // without an actor manager there is no player to quieten
    FakeActorManager actors;
    plane->Start(0, 100);
    EXPECT_TRUE(actors.humStops.empty());
    plane->Start(1, 100);
    plane->Start(1, 0);
    EXPECT_EQ(actors.humStops, (std::vector<uint8_t>{0, 0}));
}

TEST_F(ScreenPlanes, TheKillRequestEndsThePlaneAtItsNextUpdate)
{
    TaskManager::Flush();
    plane->killRequest = 1;
    plane->Update();
    EXPECT_EQ(plane->state, kTaskDying);
}

TEST_F(ScreenPlanes, BloomRunsTheStagesScreenEffectsOnlyWhileThereIsAStage)
{
    Bloom* bloom = static_cast<Bloom*>(TaskRegistry[kTaskClassBloom].create());
    bloom->Draw();
    {
        FakeStageManager stage;
        bloom->Draw();
        bloom->Draw();
        EXPECT_EQ(stage.screenEffectPasses, 2);
    }
    bloom->Draw();
    TaskHandle(bloom).Kill();
}

TEST(ScreenPlaneRegistry, RecordsMakeTheirTasksWithTheirPriorities)
{
    TaskManager::Init();
    FakeGameDraw2D draw;
    struct Case {
        int32_t index;
        const char* name;
        int32_t drawPriority;
        int32_t updateGroup;
    };
    for (const Case& c : {Case{kTaskClassBlackPlane, "BlackPlane", 222, 130}, Case{kTaskClassBloom, "Bloom", 191, 128},
                          Case{kTaskClassGSysMes, "GSysMes", 212, 128}}) {
        const TaskClassInfo& record = TaskRegistry[c.index];
        EXPECT_STREQ(record.name, c.name);
        ASSERT_NE(record.create, nullptr) << c.name;
        Task* task = record.create();
        EXPECT_EQ(task->classIndex, c.index);
        EXPECT_EQ(task->drawPriority, c.drawPriority);
        EXPECT_EQ(task->drawPriority2, -1);
        EXPECT_EQ(task->updateGroup, c.updateGroup);
        TaskHandle(task).Kill();
    }
    TaskManager::Flush();
}

// The game's sound fades with the cover: every update that finds the cover changed by a whole 1/255 sets the
// master fade to 1 - cover, whether the plane faded there or jumped; a finished or slower fade says nothing
// until the cover has moved that far.
TEST_F(ScreenPlanes, TheGamesSoundFadesWithTheCoverInWholeStepsOfItsOpacity)
{
    CallTrace trace;
    FakeGameSoundControl sound(trace);
    GamePortSet.sound = &sound;
    plane->Start(1, 500);
    for (int i = 0; i < 10; ++i)
        plane->Update();
    EXPECT_EQ(trace.Text(), "master-fade 0.8 master-fade 0.6 master-fade 0.4 master-fade 0.2 master-fade 0")
        << "five updates cover the screen, and the five after them change nothing";

    trace.calls.clear();
    plane->Start(0, 0);
    plane->Update();
    EXPECT_EQ(trace.Text(), "master-fade 1") << "a jump to clear is passed on by the next update";

    trace.calls.clear();
    plane->Start(1, 600000); // 1/6000 a frame: a 1/255 step takes 23.5 updates
    for (int i = 0; i < 23; ++i)
        plane->Update();
    EXPECT_TRUE(trace.calls.empty()) << trace.Text();
    plane->Update();
    EXPECT_EQ(trace.calls.size(), 1u) << trace.Text();
    GamePortSet.sound = nullptr;
}

TEST(ScreenPlaneRegistry, TheBlackPlaneLoadsNothingAndReportsDoneOnItsSecondPoll)
{
    // The class-loader walk of other tests may have run these already: start from not loaded.
    if (BlackPlane::LoadPoll() || BlackPlane::LoadPoll()) {
        ASSERT_TRUE(BlackPlane::ReleaseRequest());
        while (!BlackPlane::ReleasePoll()) {
        }
    }
    EXPECT_FALSE(BlackPlane::LoadPoll()) << "no request yet";
    EXPECT_TRUE(BlackPlane::ReleasePoll()) << "not loaded";
    EXPECT_FALSE(BlackPlane::ReleaseRequest());
    EXPECT_TRUE(BlackPlane::LoadRequest());
    EXPECT_FALSE(BlackPlane::LoadRequest()) << "a request is under way";
    EXPECT_FALSE(BlackPlane::LoadPoll());
    EXPECT_TRUE(BlackPlane::LoadPoll());
    EXPECT_TRUE(BlackPlane::LoadPoll());
    EXPECT_FALSE(BlackPlane::LoadRequest()) << "already loaded";

    EXPECT_TRUE(BlackPlane::ReleaseRequest());
    EXPECT_FALSE(BlackPlane::ReleasePoll());
    EXPECT_TRUE(BlackPlane::ReleasePoll());
    EXPECT_TRUE(BlackPlane::ReleasePoll());
}

} // namespace
