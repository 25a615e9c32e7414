// What the script task runs each tick besides the instances: the gate, the effect-send ramps and the
// message-set line timers.
#include "ScriptRuntimeFixture.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/script/MessageSetTimers.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeMessageSetList.h"

namespace {

class ScriptTaskServices : public ScriptRuntimeTest {
protected:
    void SetUp() override
    {
        ScriptRuntimeTest::SetUp();
        SetGameSoundSlots(&sound);
        SetMessageSetList(&messages);
        ScriptFxSend = {};
        TaskManager::Init();
    }
    void TearDown() override
    {
        SetGameSoundSlots(nullptr);
        SetMessageSetList(nullptr);
        ScriptRuntimeTest::TearDown();
    }
    FakeGameSoundSlots sound;
    FakeMessageSetList messages;
};

} // namespace

TEST_F(ScriptTaskServices, TheTaskUpdatesOnlyWhileThePlayerIsReadyAndOwnsTheMainInstance)
{
    ScriptTask* task = ScriptTask::Create();
    EXPECT_EQ(ScriptTask::Create(), task);
    ScriptInstance* main = ScriptInstance::FindById(MainScriptId);
    ASSERT_NE(main, nullptr);
    main->eventTimeLimit = 1000;
    world.scriptsRun = false;
    task->Update();
    EXPECT_EQ(main->eventTime, 0);
    world.scriptsRun = true;
    task->Update();
    EXPECT_EQ(main->eventTime, 100);

    TaskHandle(task).Kill();
    EXPECT_EQ(ScriptInstance::FindById(MainScriptId), nullptr);
    EXPECT_EQ(ScriptTask::Instance(), nullptr);
    TaskManager::Flush();
}

TEST_F(ScriptTaskServices, SendsRampByATenthPerTickWithoutPassingTheTarget)
{
    ScriptFxSend.target[0] = 0.25f;
    ScriptFxSend.target[1] = -0.15f;
    for (int tick = 0; tick < 4; ++tick)
        ScriptTask::UpdateInstances();
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"send 0 0.1", "send 1 -0.1", "send 0 0.2", "send 1 -0.15",
                                                     "send 0 0.25"}));
    EXPECT_EQ(ScriptFxSend.current[0], 0.25f);
}

TEST_F(ScriptTaskServices, MessageLinesCloseAfterTheirTimes)
{
    // timer, hold, display, line state -> line state after one tick, timer after it
    const struct {
        int32_t timer;
        int32_t hold;
        int32_t display;
        int32_t state;
        int32_t after;
    } cases[] = {
        {12000, 0, 0, kMessageLineShowing, kMessageLineShowing}, // not yet past 2 s
        {12001, 0, 0, kMessageLineShowing, kMessageLineClosing},
        {12001, 0, 0, kMessageLineWaiting, kMessageLineClosing}, // no hold: waiting goes on at once
        {2999, 6000, 3000, kMessageLineWaiting, kMessageLineWaiting},
        {8939, 6000, 3000, kMessageLineShowing, kMessageLineShowing}, // closes at 6000 + 3000 - 60
        {8940, 6000, 3000, kMessageLineWaiting, kMessageLineClosing},
        {0, 10, 20, kMessageLineShowing, kMessageLineClosing}, // max(0, h + d - 60)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        MessageLineTiming line{c.state, c.hold, c.display, 5};
        messages.sets = {MessageSetTiming{kMessageSetPlaying, c.timer, 0, &line}};
        UpdateMessageSetTimers(2);
        EXPECT_EQ(line.state, c.after);
        EXPECT_EQ(messages.sets[0].timer, c.timer + 200);
    }

    TaskManager::Init(); // drops the draws the table queued
    MessageLineTiming closing{kMessageLineClosing, 0, 0, 1};
    messages.sets = {MessageSetTiming{kMessageSetPlaying, 0, 0, &closing}, MessageSetTiming{kMessageSetPlaying, 0, 0, nullptr},
                     MessageSetTiming{kMessageSetEnded, 700, 3, nullptr}};
    messages.cutScene = true;
    messages.cutSceneSpeed = 0.5f;
    UpdateMessageSetTimers(1);
    EXPECT_EQ(closing.state, kMessageLineClosing) << "closing waits for its counter";
    EXPECT_EQ(messages.sets[0].timer, 50) << "a cut-scene times the lines at its speed";
    EXPECT_EQ(messages.sets[1].playState, kMessageSetEnded) << "a set without a line ends";
    EXPECT_EQ(messages.sets[2].playState, kMessageSetIdle);
    EXPECT_EQ(messages.sets[2].timer, 0);
    EXPECT_EQ(messages.sets[2].counter, 0);
    EXPECT_EQ(messages.playingCleared, 1);
    closing.closingCounter = 0;
    UpdateMessageSetTimers(1);
    EXPECT_EQ(closing.state, 3);

    FakeMessageSetList::Draws() = 0;
    TaskManager::DrawPass();
    EXPECT_EQ(FakeMessageSetList::Draws(), 3) << "one draw queued per playing set and tick";
}
