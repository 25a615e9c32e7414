// The job mission task: the factory, the fades around the job, the start and end jingles, the job's screen
// only while it runs, the teardown, and the script commands that start and poll it.
#include <memory>
#include <vector>

#include "JobFixture.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobMission.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptRuntimeFixture.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

// Puts the job surroundings on top of the script runtime's fixture, so the same test can drive the
// task by ticks and call the script commands that start and poll it.
class JobMissionTest : public JobFixtureOver<ScriptRuntimeTest> {
protected:
    void SetUp() override
    {
        // The base goes first, since the archive it mounts is needed for AddList below.
        JobFixtureOver::SetUp();
        TaskManager::Init();
        // The makers the program's start-up registers stay for the process; these tests start from none.
        for (int32_t type : kJobTypes) {
            // The table is indexed by type and has ten entries, so each type in kJobTypes has to
            // lie between 0 and 9.
            savedMakers[type] = GetJobMaker(type);
            SetJobMaker(type, nullptr);
        }
        AddList("SubMission/SM90/SM90.rsl", JobList());
        ScriptJobMission = nullptr;
        InstallJobMission();
    }
    void TearDown() override
    {
        // A test that kills its own task has to set this pointer to null, or it would be killed
        // here again after a flush.
        if (task != nullptr)
            task->Kill();
        if (ScriptJobMission != nullptr)
            ScriptJobMission->Kill();
        ScriptJobMission = nullptr;
        // Killed tasks are flushed while the sound fake, the loop and the archive are still in
        // place; the base's TearDown takes those away at the end.
        TaskManager::Flush();
        ActorManager::Install(nullptr);
        // The registry entry, the stage-text source and the makers are shared by the whole
        // process, so they are put back for the tests that follow.
        TaskRegistry[JobMission::kClassIndex].create = nullptr;
        DaRidiziVude::collectGame = nullptr;
        for (int32_t type : kJobTypes)
            SetJobMaker(type, savedMakers[type]);
        JobFixtureOver::TearDown();
    }

    // One tick of the task: the resource loop delivers, the task updates, then draws.
    void Tick(JobMission& mission, std::initializer_list<int32_t> inputs = {})
    {
        // Delivering first lets the task see new data on the same tick. The presses last for one
        // update, and the records are cleared just before drawing, so a check after Tick sees that
        // tick's drawing alone.
        loop->Update();
        Press(inputs);
        mission.Update();
        GcPad::ClearButtons();
        draw.ClearRecords();
        mission.Draw();
    }
    // The overlay's alpha this tick: the colour word of the last full-screen black fill, 0 without one.
    uint32_t Overlay() const
    {
        // Searches from the last fill backwards and takes only one that ends at 854 by 480, so the
        // job's own smaller backing is passed over. A black fill has zero colour bytes, so its
        // word is the alpha: 0x000000FF reads as 255.
        for (auto it = draw.fills.rbegin(); it != draw.fills.rend(); ++it)
            if (it->x1 == 854.0f && it->y1 == 480.0f)
                return it->colour;
        return 0;
    }
    // Ticks until the job is shown (at most limit); the ticks taken, -1 past limit.
    int TicksUntilShown(JobMission& mission, int limit = 200)
    {
        // The tick on which the job starts is included in the count.
        for (int n = 1; n <= limit; ++n) {
            Tick(mission);
            if (mission.started != 0)
                return n;
        }
        return -1;
    }
    int32_t CallScript(const char* name, const char* letters, std::vector<int32_t> ints)
    {
        // The letters give the result first and then the arguments: "III" returns an int and takes
        // two, "I" takes none. The -1 returned when the lookup or the call fails is a value none
        // of the tests expects.
        ScriptCallContext signature;
        signature.InitFromSignature(name, letters);
        ScriptFunctionDef* def = ScriptFunctionDef::Lookup(signature);
        EXPECT_NE(def, nullptr) << name;
        ScriptVM vm;
        for (int32_t v : ints)
            vm.PushInt(v);
        return def != nullptr && vm.CallHost(def) ? vm.PopInt() : -1;
    }

    JobMission* task = nullptr;
    JobMaker savedMakers[10] = {};
};

// The job test menu and its quick test start jobs without a script: the stage texts still come from the
// running job's list, and from none once it is torn down.
TEST_F(JobMissionTest, TheStageTextsOfAJobStartedWithoutAScriptComeFromTheRunningJob)
{
    task = JobMission::Start(90, 0);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(JobMission::Running(), task);
    // The list is available from the job some ticks after the start; the bound of 40 ends the wait
    // if it never comes.
    for (int i = 0; i < 40 && task->job->Resources() == nullptr; ++i)
        Tick(*task);
    ASSERT_NE(task->job->Resources(), nullptr);
    ASSERT_NE(DaRidiziVude::collectGame, nullptr);
    EXPECT_EQ(DaRidiziVude::collectGame->ResourceTable(), task->job->Resources());
    task->Kill();
    TaskManager::Flush();
    // The flush has destroyed the task, so the pointer is dropped to keep TearDown from using it.
    task = nullptr;
    EXPECT_EQ(JobMission::Running(), nullptr);
    EXPECT_EQ(DaRidiziVude::collectGame->ResourceTable(), nullptr);
}

TEST_F(JobMissionTest, OnlyTheKnownTypesBuildAJob)
{
    // SetUp removed the registered makers, so even types that could have one, such as 5 and 9, are
    // refused here.
    for (int32_t type : {0, 1, 5, 9, 10, 89, 91, -1}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(JobMission::Start(type, 0), nullptr);
        EXPECT_EQ(TaskManager::CountLive(JobMission::kClassIndex), 0) << "a type without a job leaves no task behind";
    }
    // A maker can be set for 4 or 9, but not for 90, which has its own bare job, nor for 10, which
    // is out of range.
    EXPECT_FALSE(SetJobMaker(90, [] { return static_cast<JobGame*>(new BareJob()); }));
    EXPECT_FALSE(SetJobMaker(10, [] { return static_cast<JobGame*>(new BareJob()); }));
    ASSERT_TRUE(SetJobMaker(4, [] { return static_cast<JobGame*>(new BareJob()); }));
    task = JobMission::Start(4, 2);
    // Removing the maker straight after the start does no harm to this task, as the job was
    // already built inside Start.
    SetJobMaker(4, nullptr);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->jobType, 4);
    EXPECT_EQ(task->level, 2);
    ASSERT_NE(task->job, nullptr);
    EXPECT_EQ(task->classIndex, JobMission::kClassIndex);
    EXPECT_EQ(task->drawPriority, 217);
    EXPECT_EQ(task->updateGroup, 130);
    EXPECT_EQ(MiniGameScreen::Instance().width, 320);
    ASSERT_EQ(draw.targets.size(), 1u);
    EXPECT_EQ(draw.targets[0].copyFormat, 4u);
    // The trainings load their own lists: type 8 the first, type 9 the second.
    ASSERT_TRUE(SetJobMaker(9, [] { return static_cast<JobGame*>(new BareJob()); }));
    AddList("SubMission/SMT02/SMT02.rsl", JobList());
    JobMission* training = JobMission::Start(9, 0);
    SetJobMaker(9, nullptr);
    ASSERT_NE(training, nullptr);
    // Type 9 is turned into training set 2, so the last file opened has to be the SMT02 list.
    for (int i = 0; i < 40 && !training->job->IsLoaded(); ++i)
        Tick(*training);
    EXPECT_TRUE(training->job->IsLoaded());
    const std::vector<std::string> opened = archive->Opened();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "SubMission/SMT02/SMT02.rsl");
    EXPECT_EQ(training->job->jobNumber, 0) << "a training set is no job number";
    training->Kill();

    JobMission* bare = JobMission::Start(90, 0);
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(dynamic_cast<BareJob*>(bare->job), nullptr);
    // This is the third successful start in the test, and the count of targets is still the one
    // made by the first.
    EXPECT_EQ(draw.targets.size(), 1u) << "the job screen is made once";
    bare->Kill();
}

TEST_F(JobMissionTest, BlackIn32FramesThenTheJobAppearsAtOnceAndTheEndFadesBackIn32)
{
    task = JobMission::Start(90, 1);
    ASSERT_NE(task, nullptr);
    std::vector<uint32_t> overlay;
    for (int i = 0; i < 32; ++i) {
        Tick(*task);
        overlay.push_back(Overlay());
        EXPECT_TRUE(draw.screenCopies.empty()) << "nothing of the job shows while it loads";
    }
    // The overlay climbs by 8 a tick, from 9 on the first to 249 on the thirty-first, and the last
    // step stops at 255.
    EXPECT_EQ(overlay[0], 9u);
    EXPECT_EQ(overlay[30], 249u);
    EXPECT_EQ(overlay[31], 255u);
    const int shown = TicksUntilShown(*task);
    ASSERT_GT(shown, 0);
    // The level passed to Start has reached the job by the time it is shown.
    EXPECT_EQ(task->job->level, 1);
    EXPECT_TRUE(sound.slots.empty()) << "no jingle without an actor manager";
    EXPECT_EQ(Overlay(), 255u) << "still black on the tick it starts";
    Tick(*task);
    EXPECT_EQ(Overlay(), 0u) << "shown without a fade-in";
    EXPECT_EQ(draw.screenCopies.size(), 1u) << "the job screen is presented";
    EXPECT_EQ(task->job->subPhase, JobGame::kTitle);

    // RETIRE from the pause menu: black at once, then 32 frames back to the game.
    task->job->ChangeSubPhase(JobGame::kPlay);
    // Start opens the pause menu, down moves to RETIRE and A confirms it.
    Tick(*task, {8});
    Tick(*task, {1});
    Tick(*task, {4});
    EXPECT_EQ(task->job->phase, JobGame::kPhaseFinished);
    // The tick on which the job finishes already draws full black and no longer presents the job
    // screen.
    EXPECT_EQ(Overlay(), 255u);
    EXPECT_TRUE(draw.screenCopies.empty());
    int back = 0;
    while (task->state != JobMission::kStateEnded && back < 100) {
        Tick(*task);
        ++back;
    }
    EXPECT_EQ(back, 32) << "the fade back takes 32 frames";
    // The mission has let go of its job by the end of the fade, so task->job must not be used
    // after this point.
    EXPECT_EQ(task->job, nullptr);
    EXPECT_EQ(sound.calls.back(), "release 70");
}

TEST_F(JobMissionTest, JinglesPlayAndHoldTheBlackOnlyWithAnActorManager)
{
    // The test owns the manager, so it is uninstalled on the last line, before this local is
    // destroyed; TearDown would be too late for that.
    auto manager = std::make_unique<ActorManager>();
    ActorManager::Install(manager.get());
    task = JobMission::Start(90, 0);
    // The jingle starts once the screen is fully black, which takes the same 32 ticks as without a
    // manager.
    for (int i = 0; i < 32; ++i)
        Tick(*task);
    ASSERT_EQ(Played(JobMission::kSoundStart), 1);
    const uint32_t start = sound.slots.begin()->first;
    // Twenty more ticks are plenty for the list to load, so from then on the jingle alone holds
    // the start back.
    for (int i = 0; i < 20; ++i)
        Tick(*task);
    EXPECT_TRUE(task->job->IsLoaded());
    EXPECT_EQ(task->started, 0) << "the start waits for the jingle";
    EXPECT_EQ(task->job->titleOffset, JobGame::kTitleStart) << "and the job does not run meanwhile";
    sound.EndSound(start);
    Tick(*task);
    EXPECT_EQ(task->started, 1);

    // Setting the phase directly stands for any way a job can finish.
    task->job->phase = JobGame::kPhaseFinished;
    Tick(*task);
    ASSERT_EQ(Played(JobMission::kSoundEnd), 1);
    // Taking the first slot relies on the start jingle's slot having been freed, which leaves the
    // end jingle as the one live sound.
    const uint32_t end = sound.slots.begin()->first;
    for (int i = 0; i < 10; ++i) {
        Tick(*task);
        EXPECT_EQ(Overlay(), 255u) << "black while the end jingle plays";
    }
    sound.EndSound(end);
    int back = 0;
    while (task->state != JobMission::kStateEnded && back < 100) {
        Tick(*task);
        ++back;
    }
    // One tick to notice that the jingle has ended, then the 32 of the fade.
    EXPECT_EQ(back, 33);
    ActorManager::Install(nullptr);
}

TEST_F(JobMissionTest, ScriptsStartOneJobAndPollUntilItHasEnded)
{
    // The command returns 0 whether or not a job was started, so the stored pointer is what tells
    // the two apart.
    EXPECT_EQ(CallScript("SetSubMission", "III", {77, 0}), 0);
    EXPECT_EQ(ScriptJobMission, nullptr) << "a type without a job stores nothing";
    EXPECT_EQ(CallScript("SubMissionProcessing", "I", {}), 0);

    EXPECT_EQ(CallScript("SetSubMission", "III", {90, 3}), 0);
    JobMission* started = ScriptJobMission;
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->level, 3);
    EXPECT_EQ(CallScript("SetSubMission", "III", {90, 0}), 0);
    EXPECT_EQ(ScriptJobMission, started) << "a second start is ignored";
    EXPECT_EQ(CallScript("SubMissionProcessing", "I", {}), 1);

    // The stage texts of a running job come from its list.
    for (int i = 0; i < 40 && started->job->Resources() == nullptr; ++i)
        Tick(*started);
    ASSERT_NE(DaRidiziVude::collectGame, nullptr);
    EXPECT_EQ(DaRidiziVude::collectGame->ResourceTable(), started->job->Resources());

    started->job->phase = JobGame::kPhaseFinished;
    int ticks = 0;
    while (started->state != JobMission::kStateEnded && ticks < 100) {
        // The poll keeps answering 1 through the whole fade, so a waiting script does not go on
        // while the screen is still black.
        EXPECT_EQ(CallScript("SubMissionProcessing", "I", {}), 1) << "during the fade back, tick " << ticks;
        Tick(*started);
        ++ticks;
    }
    // The phase was changed between ticks, so one tick notices it and 32 fade back.
    EXPECT_EQ(ticks, 33);
    // The handle is taken before the poll that kills the task, because after the flush the raw
    // pointer can no longer be used to ask.
    TaskHandle handle(started);
    // This one poll answers 0, kills the ended task and clears the stored pointer, which lets the
    // next SetSubMission start a new job.
    EXPECT_EQ(CallScript("SubMissionProcessing", "I", {}), 0);
    EXPECT_EQ(ScriptJobMission, nullptr);
    TaskManager::Flush();
    EXPECT_FALSE(handle.IsValid()) << "the poll killed the task";
    EXPECT_EQ(DaRidiziVude::collectGame->ResourceTable(), nullptr);

    EXPECT_EQ(CallScript("SetSubMission", "III", {90, 0}), 0);
    ASSERT_NE(ScriptJobMission, nullptr);
    // The new script instance clears the stored pointer, so the test keeps its own for TearDown to
    // kill the task.
    task = ScriptJobMission;
    ScriptInstance::Create();
    EXPECT_EQ(ScriptJobMission, nullptr) << "a new script instance forgets the task";
    // The task's registration has to outlast a new script instance; only the pointer to the
    // running task is forgotten.
    EXPECT_EQ(TaskRegistry[JobMission::kClassIndex].create, &JobMission::Create);
}

} // namespace
