// The MAIN task's script port over the real script task and instances: the tasks it makes and kills, the
// mission script, instance states, function starts, the shared integers and the event test.
#include "ScriptRuntimeFixture.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/flow/PlayTasksPort.h"
#include "game2/system/script/ScriptMainPort.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakePlayTasks.h"

namespace {


// Puts a fake behind the play-tasks hook, so the port's create and kill requests land in trace as
// text while the script task and its instances are the real ones.
class ScriptMainPortTest : public ScriptRuntimeTest {
protected:
    void SetUp() override
    {
        ScriptRuntimeTest::SetUp();
        TaskManager::Init();
        SetPlayTasks(&playTasks);
    }
    void TearDown() override
    {
        // The port's tasks are killed while the fake play tasks are still installed, because the
        // kill goes through them too; the hook is cleared after that and the base fixture is taken
        // down last.
        port.KillTasks();
        TaskManager::Flush();
        SetPlayTasks(nullptr);
        ScriptRuntimeTest::TearDown();
    }

    ScriptMainPort port;
    CallTrace trace;
    // Writes into trace, so trace has to be declared above it: members are built in order and
    // destroyed in reverse.
    FakePlayTasks playTasks{trace};
};


TEST_F(ScriptMainPortTest, TheTasksComeWithTheMissionScriptAndGoWithIt)
{
    EXPECT_EQ(port.MissionScriptId(), 0) << "no script task yet";
    port.CreateTasks();
    ASSERT_NE(ScriptTask::Instance(), nullptr);
    // Kept in a local because the port answers 0 once the tasks are gone, and the old id is still
    // needed then to show that its instance went with them.
    const int32_t mission = port.MissionScriptId();
    EXPECT_NE(mission, 0);
    EXPECT_EQ(mission, MainScriptId);
    EXPECT_EQ(port.InstanceState(mission), kScriptEmpty) << "the mission instance waits for its list";
    port.SetSubtitles(true);
    EXPECT_TRUE(port.Subtitles()) << "the switch is the cut-scene task's";

    port.KillTasks();
    EXPECT_EQ(ScriptTask::Instance(), nullptr);
    EXPECT_EQ(port.MissionScriptId(), 0);
    EXPECT_EQ(port.InstanceState(mission), -1) << "the mission instance went with its task";
    // One create and one kill up to here; the KillTasks in TearDown comes after this check.
    EXPECT_EQ(trace.Text(), "play-tasks-create play-tasks-kill");

    SetPlayTasks(nullptr);
    EXPECT_FALSE(port.Subtitles()) << "no cut-scene task, no subtitles";
    port.SetSubtitles(true);
}

TEST_F(ScriptMainPortTest, EndingTheMissionScriptAsksOnlyTheMissionInstanceToEnd)
{
    port.EndMissionScript(); // nothing to end before the task exists
    port.CreateTasks();
    // A second instance as a control: the end request must mark the mission's instance and leave
    // this one in kScriptEmpty.
    const int32_t other = ScriptInstance::Create();
    port.EndMissionScript();
    EXPECT_EQ(port.InstanceState(port.MissionScriptId()), kScriptEndRequested);
    EXPECT_EQ(port.InstanceState(other), kScriptEmpty);
}

TEST_F(ScriptMainPortTest, AStartedFunctionRunsWithItsArgumentInThatInstanceOnly)
{
    ScriptAssembler a;
    // Offer(int): global 6 = the argument.
    a.AddFunction("Offer", I, {I}).code.Var(I, 1, 6).Var(I, 3, 0).Op(kAssign).EndStatement().Return();
    ScriptInstance* instance = Loaded(a);
    const int32_t empty = ScriptInstance::Create();

    EXPECT_EQ(port.StartFunction(empty, "Offer", 1), 0) << "an instance without a program starts nothing";
    EXPECT_EQ(port.StartFunction(instance->Id() + 100, "Offer", 1), 0) << "no such instance";
    const int32_t handle = port.StartFunction(instance->Id(), "Offer", -7);
    EXPECT_NE(handle, 0);
    // The handle is the thread's address cut to 32 bits, so on a 64-bit build it identifies the
    // thread but cannot be turned back into a pointer.
    EXPECT_EQ(handle, int32_t(reinterpret_cast<intptr_t>(instance->Thread(0))));
    EXPECT_EQ(port.InstanceState(instance->Id()), kScriptCalled);
    // The start only leaves the instance in kScriptCalled; the assignment to global 6 is looked
    // for after two steps.
    instance->Step();
    instance->Step();
    EXPECT_EQ(port.GlobalInt(6), -7);
}

TEST_F(ScriptMainPortTest, GlobalIntegersReadZeroOutsideTheTable)
{
    ASSERT_TRUE(ScriptGlobalVars.Set<int32_t>(5, 42));
    // Valid indices run from 0 to count - 1, so count is the first one past the end; -1 and
    // INT32_MAX try the lower bound and the far end.
    const int32_t count = int32_t(ScriptGlobalVars.Array<int32_t>().count);
    EXPECT_EQ(port.GlobalInt(5), 42);
    EXPECT_EQ(port.GlobalInt(count), 0);
    EXPECT_EQ(port.GlobalInt(-1), 0);
    EXPECT_EQ(port.GlobalInt(INT32_MAX), 0);
}

TEST_F(ScriptMainPortTest, AWalkInEventCameraMakesTheEventActive)
{
    EXPECT_FALSE(port.EventActive()) << "no transition, no camera";
    // Nothing hands the camera to the port: constructing it is enough for EventActive to find it,
    // and deleting it has to withdraw it again.
    auto* camera = new EventCamera(0, kEventCameraWalkIn, nullptr, 0.0f, {}, {}, {}, 0, 0, 0, false, -1, false);
    EXPECT_FALSE(port.EventActive()) << "a waiting walk-in is no event yet";
    camera->state = kEventCameraActive;
    EXPECT_TRUE(port.EventActive());
    camera->keepCamera = 1;
    delete camera;
    EXPECT_FALSE(port.EventActive());
}

} // namespace
