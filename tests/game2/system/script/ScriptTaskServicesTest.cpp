// What the script task runs each tick besides the instances: the gate, the effect-send ramps and the
// message sets.
#include "ScriptRuntimeFixture.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "game2/ui/messages/MessageSet.h"
#include "support/game2/MessageResourceWriter.h"

namespace {

class ScriptTaskServices : public ScriptRuntimeTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the fake sound slots and the
        // cleared sends sit inside its lifetime. ScriptFxSend is a global, and without the reset a
        // ramp left by one test would go on in the next.
        ScriptRuntimeTest::SetUp();
        SetGameSoundSlots(&sound);
        ScriptFxSend = {};
        TaskManager::Init();
    }
    void TearDown() override
    {
        // The global slot pointer refers to a member of this fixture, so it is cleared before that
        // member is destroyed.
        SetGameSoundSlots(nullptr);
        ScriptRuntimeTest::TearDown();
    }
    FakeGameSoundSlots sound;
};


TEST_F(ScriptTaskServices, TheTaskUpdatesOnlyWhileThePlayerIsReadyAndOwnsTheMainInstance)
{
    ScriptTask* task = ScriptTask::Create();
    EXPECT_EQ(ScriptTask::Create(), task);
    ScriptInstance* main = ScriptInstance::FindById(MainScriptId);
    ASSERT_NE(main, nullptr);
    main->eventTimeLimit = 1000;
    // With the gate closed an update must leave the event clock at 0; once open, a single update
    // adds 100.
    world.scriptsRun = false;
    task->Update();
    EXPECT_EQ(main->eventTime, 0);
    world.scriptsRun = true;
    task->Update();
    EXPECT_EQ(main->eventTime, 100);

    // The main instance goes with the kill itself: both lookups are already null before Flush
    // runs.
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
    // Send 0 goes 0.1, 0.2, 0.25 and send 1 goes -0.1, -0.15. Send 1 is silent from the third tick
    // and both from the fourth, because a send that has reached its target makes no further call.
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"send 0 0.1", "send 1 -0.1", "send 0 0.2", "send 1 -0.15",
                                                     "send 0 0.25"}));
    EXPECT_EQ(ScriptFxSend.current[0], 0.25f);
}

TEST_F(ScriptTaskServices, EachUpdateStepsTheMessageSetsAndQueuesTheirDraw)
{
    MessageImages images;
    MessageText text;
    text.groups = {{"G", {{0, 0, {u"A"}, {}}}}};
    const Bytes block = text.Gdlg();
    const int32_t set = MessageSet::Create(images.Keep(block), uint32_t(block.size()));
    ASSERT_TRUE(MessageSet::StartGroup(set, "G"));
    GameFrame.frames = 1;
    ScriptTask::UpdateInstances();
    ScriptTask::UpdateInstances();
    // Two updates at one frame each advance the clock by 100 apiece.
    EXPECT_EQ(MessageSet::FindRecord(set)->clock, 200u);
    EXPECT_EQ(MessageSet::FindRecord(set)->FirstCue()->state, kMessageCueShown);
    TaskManager::DrawPass();
    EXPECT_EQ(MessageSet::FindRecord(set)->FirstCue()->fade, 60) << "the draw callback ran";
    MessageSet::DestroyAll();
}

} // namespace
