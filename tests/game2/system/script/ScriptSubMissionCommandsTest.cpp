// The sub-mission commands as scripts call them, over a MAIN task, a published actor manager with a
// player and a real heads-up display: one sub-mission loaded at a time and only from the table, the load
// request the flow takes up, the start and the end that gives the player its life back, the hub's offers
// kept inside the table, the revenge count, the result screen, the extinguisher's spray and the
// commands that answer without an owner, the time-attack floor's commands on that floor only; then the progress commands beside them: the all-clear marker,
// the equipment question, the reel bans, the scenario, the level and the play-time reset.
#include <algorithm>
#include <climits>
#include <cstring>

#include "../../chrfx/BossFireFixture.h"
#include "../flow/MainTaskFixture.h"
#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/effect/Smoke.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageObject.h"
#include "game2/stage/TimeAttackAlertGimmick.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/script/SubMissionScript.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/MissionResult.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeResultListFile.h"
#include "support/game2/RecordingActor.h"

namespace {

using Record = GameProgressRecord;

class ScriptSubMissionCommands : public MainTaskFixtureOver<ScriptRuntimeOver<ActorManagerFixture>> {
protected:
    // The base is set up first, because the manager published and given the hero here belongs to
    // it. The two script ids are globals, zeroed at both ends of a test so that no id carries
    // over.
    void SetUp() override
    {
        MainTaskFixtureOver<ScriptRuntimeOver<ActorManagerFixture>>::SetUp();
        ActorManager::Install(manager.get());
        manager->player = &hero;
        SubMissionScriptId = 0;
        MainScriptId = 0;
    }
    // The manager lets go of the display before its task is killed, and of the hero before the
    // base is torn down, so it holds no pointer to something already gone. The flush comes last,
    // after the base has finished.
    void TearDown() override
    {
        if (hud != nullptr) {
            manager->hud = nullptr;
            TaskHandle(hud).Kill();
            SetResultListFileMaker(nullptr);
            SetGameSoundSlots(nullptr);
        }
        manager->player = nullptr;
        SubMissionScriptId = 0;
        MainScriptId = 0;
        MainTaskFixtureOver<ScriptRuntimeOver<ActorManagerFixture>>::TearDown();
        TaskManager::Flush();
    }
    // Installs the sound slots and the result list maker along with the display. TearDown removes
    // them when `hud` is set, so a test that installs sound slots without this call must remove
    // them itself.
    void WithDisplay()
    {
        SetGameSoundSlots(&soundSlots);
        GameFrameStep = 1;
        SetResultListFileMaker(MakeFakeResultListFile);
        hud = ScreenStatus::Create(&elements);
        manager->hud = hud;
    }
    // A loaded sub-mission whose "SubMissionStart" (int) writes its argument to global 20.
    ScriptInstance* LoadedSubMission(const char* list)
    {
        ScriptAssembler a;
        ScriptCode& c = a.AddFunction("SubMissionStart", I, {kScriptInt32}).code;
        c.Var(I, 1, 20).Var(I, 3, 0).Op(kAssign).EndStatement().Return();
        ScriptInstance* instance = Loaded(a);
        // The instance is marked as loaded by hand, so no file has to be read. The list name
        // matters too: StartSubMission takes the mission's number from it, so "EVENT/SM05.RSL"
        // gives 5.
        instance->SetLoadState(kScriptLoaded);
        SubMissionScriptId = instance->Id();
        std::strcpy(MainTask::currentEventList, list);
        return instance;
    }

    Player hero;
    FakeGameSoundSlots soundSlots;
    HudElements elements;
    ScreenStatus* hud = nullptr;
    // In the signature string the first letter stands for the result and the others for the
    // arguments: "III" returns an integer and takes two. F is a float argument and T a text.
    ScriptCommandCall call;
};

TEST_F(ScriptSubMissionCommands, OneSubMissionLoadsAtATimeAndOnlyFromTheTable)
{
    // 56 is the first number past the table, and 55 is accepted at the end of the test. 123 is
    // refused here although LoadSubMissionRequest accepts it.
    for (const int32_t n : {-1, 56, 123, INT_MIN, INT_MAX}) {
        EXPECT_EQ(call.Int("LoadSubMission", "II", {n}), 0) << n;
        EXPECT_EQ(SubMissionScriptId, 0) << n << " made no instance";
    }
    EXPECT_EQ(call.Int("IsLoadSubMission", "I"), 0);
    EXPECT_EQ(call.Int("LoadSubMission", "II", {3}), 1);
    ScriptInstance* loaded = ScriptInstance::FindById(SubMissionScriptId);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->FileName(), "EVENT/SM03.RSL");
    EXPECT_STREQ(MainTask::currentEventList, "EVENT/SM03.RSL");
    EXPECT_EQ(call.Int("IsLoadSubMission", "I"), 0) << "still reading";
    EXPECT_EQ(call.Int("LoadSubMission", "II", {4}), 0) << "one is loaded already";
    // Completes the read by hand; until then the instance exists and blocks another load, but does
    // not count as loaded.
    loaded->SetLoadState(kScriptLoaded);
    EXPECT_EQ(call.Int("IsLoadSubMission", "I"), 1);
    EXPECT_EQ(call.Int("IsSetupSubMission", "I"), 1);

    // Deleting only asks for the end. The instance and its id stay, and that is why loading number
    // 4 is still refused.
    EXPECT_EQ(call.Int("DeleteSubMission", "I"), 1);
    EXPECT_EQ(loaded->LoadState(), kScriptEndRequested);
    EXPECT_EQ(call.Int("LoadSubMission", "II", {4}), 0) << "not before the old one is gone";
    // Both steps are needed: DeleteAll removes the instance, and the id is zeroed so that no
    // sub-mission counts as present.
    ScriptInstance::DeleteAll();
    SubMissionScriptId = 0;
    EXPECT_EQ(call.Int("DeleteSubMission", "I"), 0) << "nothing to end";
    EXPECT_EQ(call.Int("LoadSubMission", "II", {55}), 1);
    EXPECT_STREQ(ScriptInstance::FindById(SubMissionScriptId)->FileName(), "EVENT/SM55.RSL");
}

TEST_F(ScriptSubMissionCommands, ALoadRequestNamesTheListAndHandsItToTheFlowOnlyInPlay)
{
    EXPECT_EQ(call.Int("LoadSubMissionRequest", "II", {7}), 0) << "not in play";
    // From here a valid request is accepted and moves the flow from step 48 to 86, while the
    // refused -1 leaves the step alone.
    Play(48);
    EXPECT_EQ(call.Int("LoadSubMissionRequest", "II", {-1}), 0);
    EXPECT_EQ(main->step, 48);
    EXPECT_EQ(call.Int("LoadSubMissionRequest", "II", {7}), 1);
    EXPECT_STREQ(MainTask::currentEventList, "EVENT/SM07.RSL");
    EXPECT_EQ(main->step, 86);
    // The accepted request left step 86, so play is restored before the next one. The number is
    // padded to two digits but not cut, giving SM07 and SM123.
    main->step = 48;
    EXPECT_EQ(call.Int("LoadSubMissionRequest", "II", {123}), 1);
    EXPECT_STREQ(MainTask::currentEventList, "EVENT/SM123.RSL");
}

TEST_F(ScriptSubMissionCommands, TheStartCallsItsFunctionAndTheEndGivesBackTheLifeItKept)
{
    EXPECT_EQ(call.Int("StartSubMission", "II", {1}), 0) << "nothing loaded";
    EXPECT_EQ(main->sideMissionActive, 0);

    ScriptInstance* sub = LoadedSubMission("EVENT/SM05.RSL");
    // The running mark, the active number and the play-time byte start non-zero so that the reset
    // by the start can be seen.
    sub->running = 1;
    hero.activeNumber = 0x71;
    hero.playTimeByte = 3;
    hero.maxLife = 100.0f;
    hero.life = 40.0f;
    EXPECT_EQ(call.Int("StartSubMission", "II", {9}), 1);
    // The script function runs as the instance is stepped, so its global is read after the steps.
    sub->Step();
    sub->Step();
    EXPECT_EQ(Global(20), 9) << "SubMissionStart got the value";
    EXPECT_EQ(sub->running, 0);
    EXPECT_EQ(hero.activeNumber, 0);
    EXPECT_EQ(hero.playTimeByte, 0);
    EXPECT_EQ(main->sideMissionActive, 1);
    // The 5 comes from the list name SM05, not from the argument 9, which goes to the script
    // function.
    EXPECT_EQ(main->currentSideMission, 5);
    EXPECT_EQ(SubMissionStoredLife(), 40.0f);

    EXPECT_EQ(call.Int("IsRunSubMission", "I"), 0);
    // The command answers 0 even though it worked; its effect shows in IsRunSubMission and the
    // active number.
    EXPECT_EQ(call.Int("RunSubMission", "I"), 0);
    EXPECT_EQ(call.Int("IsRunSubMission", "I"), 1);
    EXPECT_EQ(hero.activeNumber, 1);
    // 6 is binary 110, whose two low bits are 2. They replace the low bits of 0x70 and the upper
    // bits stay, giving 0x72.
    hero.activeNumber = 0x70;
    EXPECT_EQ(call.Int("SetActiveNumSubMission", "II", {6}), 0);
    EXPECT_EQ(hero.activeNumber, 0x72) << "only the two low bits";

    // The life differs from the 40 kept at the start, so giving it back is visible. The second
    // delete finds no kept life and leaves 5 alone.
    hero.life = 10.0f;
    hero.subMissionEnd = 1;
    EXPECT_EQ(call.Int("DeleteSubMission", "I"), 1);
    EXPECT_EQ(hero.life, 40.0f);
    EXPECT_EQ(hero.subMissionEnd, 0);
    EXPECT_EQ(sub->LoadState(), kScriptEndRequested);
    hero.life = 5.0f;
    EXPECT_EQ(call.Int("DeleteSubMission", "I"), 1);
    EXPECT_EQ(hero.life, 5.0f) << "the kept life is given back once";

    // A kept life above a lowered maximum comes back capped.
    sub->SetLoadState(kScriptLoaded);
    hero.life = 80.0f;
    call.Int("StartSubMission", "II", {0});
    // The start kept 80; with the maximum lowered to 60 the delete gives back the smaller of the
    // two.
    hero.maxLife = 60.0f;
    call.Int("DeleteSubMission", "I");
    EXPECT_EQ(hero.life, 60.0f);
}

// Deleting a sub-mission also resets the actors: without an actor manager to reset them the sub-mission is
// still marked as running, so the flow can try again.
TEST_F(ScriptSubMissionCommands, DeletingASubMissionForgetsItOnlyOnceTheActorsAreReset)
{
    // Sets by hand the four marks of a running sub-mission that a completed delete has to clear.
    const auto markRunning = [&](ScriptInstance* sub) {
        hero.subMissionFlag = 1;
        main->sideMissionActive = 1;
        main->currentSideMission = 5;
        MainTask::sideMissionScriptId = sub->Id();
    };
    ScriptInstance* sub = LoadedSubMission("EVENT/SM05.RSL");
    const int32_t id = sub->Id();
    markRunning(sub);
    // The delete fails after removing the instance but before clearing the marks.
    // SubMissionScriptId therefore still holds an id that finds nothing, and a caller must not
    // take a non-zero id as proof of a live instance.
    ActorManager::Install(nullptr);
    EXPECT_FALSE(DeleteSubMissionScript());
    ActorManager::Install(manager.get());
    EXPECT_EQ(ScriptInstance::FindById(id), nullptr) << "the instance goes first";
    EXPECT_EQ(SubMissionScriptId, id);
    EXPECT_EQ(main->sideMissionActive, 1);

    // The first instance is gone, so a fresh one is needed; this also overwrites the stale id.
    sub = LoadedSubMission("EVENT/SM05.RSL");
    const int32_t second = sub->Id();
    markRunning(sub);
    EXPECT_TRUE(DeleteSubMissionScript());
    EXPECT_EQ(ScriptInstance::FindById(second), nullptr);
    EXPECT_EQ(SubMissionScriptId, 0);
    EXPECT_EQ(MainTask::sideMissionScriptId, 0);
    EXPECT_EQ(hero.subMissionFlag, 0);
    EXPECT_EQ(main->sideMissionActive, 0);
    EXPECT_EQ(main->currentSideMission, -1);
    EXPECT_EQ(call.Int("LoadSubMission", "II", {4}), 1) << "the next one may load";

    // The event's sound group goes with it unless the loader is busy.
    SetGameSoundSlots(&soundSlots);
    // The link is saved before GetInstance and written back after it, so creating a manager does
    // not change it for later code. Whether one existed must be asked before GetInstance as well,
    // since afterwards there is one in either case.
    StageManagerLink* keptLink = DaRidiziVude::stageManager;
    const bool madeStageManager = StageManager::Instance() == nullptr;
    StageManager& stage = StageManager::GetInstance();
    DaRidiziVude::stageManager = keptLink;
    // A busy loader does not stop the delete: it returns true, but group 12 stays and no release
    // is made. The first round removes sub-mission 4, so the second has none to delete and still
    // returns true.
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy);
        stage.eventSoundGroup = 12;
        soundSlots.loaded.insert(12);
        soundSlots.loadBusy = busy;
        soundSlots.calls.clear();
        EXPECT_TRUE(DeleteSubMissionScriptAndSound());
        EXPECT_EQ(stage.eventSoundGroup, busy ? 12 : -1);
        EXPECT_EQ(soundSlots.calls, busy ? std::vector<std::string>{} : std::vector<std::string>{"release 12"});
    }
    stage.eventSoundGroup = -1;
    if (madeStageManager)
        stage.Teardown();
    SetGameSoundSlots(nullptr);
}

TEST_F(ScriptSubMissionCommands, LeavingASubMissionForItsStageWaitsForTheStageFade)
{
    LoadedSubMission("EVENT/SM05.RSL");
    hero.subMissionFlag = 1;
    main->sideMissionActive = 1;
    // A refused fade must leave the id, the player's flag and the MAIN task as they are, so that
    // the same call can be made again.
    world.fadeAccepted = false;
    EXPECT_FALSE(AbortSubMissionToStage());
    EXPECT_NE(SubMissionScriptId, 0);
    EXPECT_EQ(hero.subMissionFlag, 1);
    world.fadeAccepted = true;
    // Drops what the refused attempt recorded, so the list below holds just the accepted one: the
    // fade first, then the stage change.
    world.calls.clear();
    EXPECT_TRUE(AbortSubMissionToStage());
    EXPECT_EQ(world.calls, (std::vector<std::string>{"stage fade", "sub-mission stage change"}));
    EXPECT_EQ(SubMissionScriptId, 0);
    EXPECT_EQ(hero.subMissionFlag, 0);
    EXPECT_EQ(main->sideMissionActive, 0);
}

TEST_F(ScriptSubMissionCommands, TheHubsOffersStayInsideTheTable)
{
    // SubMissionAccept and AcceptSubMission work on the same entry: the first accepts the offer,
    // the second withdraws it with 0. Accepting stores 3 in the flag byte, while the test command
    // answers a plain 1.
    EXPECT_EQ(call.Int("SubMissionAccept", "III", {2, 1}), 0);
    EXPECT_EQ(call.Int("TestSubMissionAccept", "II", {2}), 1);
    EXPECT_EQ(Progress().bytes[Record::SideEntry(2) + Record::kSideFlags], 3);
    EXPECT_EQ(call.Int("AcceptSubMission", "III", {2, 0}), 0);
    EXPECT_EQ(call.Int("TestSubMissionAccept", "II", {2}), 0);
    // The time is stored multiplied by 6000: 30 becomes 180000.
    EXPECT_EQ(call.Int("SetSMPopTime", "III", {2, 30}), 0);
    EXPECT_EQ(Progress().Word(Record::SideEntry(2) + Record::kSideCountdown), 180000);
    main->sideMissionAppearState[4] = 7;
    EXPECT_EQ(call.Int("ResetSMRunFlag", "II", {4}), 0);
    EXPECT_EQ(main->sideMissionAppearState[4], 0);

    // Numbers outside 0..55 reach no other field of the record or the MAIN task.
    const GameProgressRecord before = Progress();
    // Slot 56 lies just past the last valid number, so the 7 would be cleared if ResetSMRunFlag
    // let 56 through. The record copy was taken after the valid calls, so it must match byte for
    // byte.
    main->sideMissionAppearState[56] = 7;
    for (const int32_t n : {-1, 56, 57, 1000, INT_MIN}) {
        SCOPED_TRACE(n);
        call.Int("SubMissionAccept", "III", {n, 1});
        call.Int("AcceptSubMission", "III", {n, 1});
        call.Int("SetSMPopTime", "III", {n, 30});
        call.Int("ResetSMRunFlag", "II", {n});
        EXPECT_EQ(call.Int("TestSubMissionAccept", "II", {n}), 0);
    }
    EXPECT_EQ(std::memcmp(before.bytes, Progress().bytes, sizeof before.bytes), 0);
    EXPECT_EQ(main->sideMissionAppearState[56], 7);
}

TEST_F(ScriptSubMissionCommands, ActiveGameNeedsPlayAQuietStageAndNoFade)
{
    struct Case {
        int32_t mode, step, stageState;
        int32_t active, inGame;
    };
    // In mode 6 at step 48, stage states 0, 3 and 24 answer 1 to both commands and state 5 answers
    // 0 to both. Step 49 is still in the game but no longer active; step 47 and mode 2 are
    // neither.
    for (const Case& c : {Case{6, 48, 0, 1, 1}, Case{6, 48, 3, 1, 1}, Case{6, 48, 24, 1, 1}, Case{6, 49, 0, 0, 1},
                          Case{6, 47, 0, 0, 0}, Case{2, 48, 0, 0, 0}, Case{6, 48, 5, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.step << " " << c.stageState);
        main->mode = c.mode;
        main->step = c.step;
        ports.stage.loadState = c.stageState;
        EXPECT_EQ(call.Int("IsActiveGame", "I"), c.active);
        EXPECT_EQ(call.Int("IsInGame", "I"), c.inGame);
    }
}

TEST_F(ScriptSubMissionCommands, TheRevengeCountRunsOnlyInActivePlayAndItsLastKillIsHeld)
{
    ScriptInstance* sub = LoadedSubMission("EVENT/SM30.RSL");
    // The count is 5 from the start, yet the command reports 0 until the flow is in play and a
    // sub-mission is active. A 0 therefore does not prove that nothing was killed.
    manager->zakoKillCounter = 5;
    EXPECT_EQ(call.Int("GetRevengeMissionZakoKillCounter", "I"), 0) << "not in play";
    Play(48);
    EXPECT_EQ(call.Int("GetRevengeMissionZakoKillCounter", "I"), 0) << "no sub-mission runs";
    main->sideMissionActive = 1;
    EXPECT_EQ(call.Int("GetRevengeMissionZakoKillCounter", "I"), 5);
    EXPECT_EQ(call.Int("ResetRevengeMissionZakoKillCounter", "I"), 0);
    EXPECT_EQ(manager->zakoKillCounter, 0);

    EXPECT_EQ(call.Int("IsEndRevengeMissionLastKillPerform", "I"), 1) << "no result yet";
    // Result 1 fills both slow motion timers, marks the player and stores the result in the script
    // instance. The query then answers 0 until that instance's hold countdown has run out.
    EXPECT_EQ(call.Int("SetRevengeMissionResult", "II", {1}), 0);
    EXPECT_EQ(manager->slowMotionLength, 30000);
    EXPECT_EQ(manager->slowMotionLeft, 30000);
    EXPECT_EQ(manager->slowMotionKind, 1);
    EXPECT_EQ(hero.revengeEnd, 1);
    EXPECT_EQ(sub->revengeResult, 1);
    EXPECT_EQ(call.Int("IsEndRevengeMissionLastKillPerform", "I"), 0) << "the last kill is held";
    // Ends the hold at once instead of stepping it down.
    sub->resultHoldCountdown = 0;
    EXPECT_EQ(call.Int("IsEndRevengeMissionLastKillPerform", "I"), 1);

    // The timers are emptied first, otherwise the values left by the win would hide whether result
    // 2 had started them.
    manager->slowMotionLength = manager->slowMotionLeft = 0;
    call.Int("SetRevengeMissionResult", "II", {2});
    EXPECT_EQ(sub->revengeResult, 2);
    EXPECT_EQ(manager->slowMotionLength, 0) << "only a win starts the finishing timers";
}

TEST_F(ScriptSubMissionCommands, TheResultScreenStartsOnceAndItsQueriesFollowItsPhases)
{
    EXPECT_EQ(call.Int("SubMissionResultParam", "IIIIIII", {1, 2, 3, 0, 5, 6}), 0) << "no display";
    EXPECT_EQ(call.Int("IsSubMissionCancel", "I"), 0);
    WithDisplay();
    EXPECT_EQ(call.Int("IsSubMissionCancel", "I"), 0) << "nothing asked for the cancel";
    // The request stays pending: a second one is refused, and asking IsSubMissionCancel does not
    // use it up. Loading a sub-mission clears it.
    EXPECT_TRUE(RequestSubMissionCancel());
    EXPECT_FALSE(RequestSubMissionCancel()) << "asked already";
    EXPECT_EQ(call.Int("IsSubMissionCancel", "I"), 1);
    call.Int("LoadSubMission", "II", {1});
    EXPECT_EQ(call.Int("IsSubMissionCancel", "I"), 0) << "a new sub-mission clears it";

    EXPECT_EQ(call.Int("SetRevengeMissionAllEnmNum", "II", {12}), 0);
    EXPECT_EQ(hud->killTarget, 12);

    // With no result screen, both queries answer 1, the same as for a finished wait, while
    // SubMissionResultEnd has nothing to end and answers 0.
    EXPECT_EQ(call.Int("IsSubMissionResult", "I"), 1);
    EXPECT_EQ(call.Int("SubMissionResultEnd", "I"), 0);
    EXPECT_EQ(call.Int("IsSubMissionResultEnd", "III", {0, 1}), 1) << "no screen";
    EXPECT_EQ(call.Int("SubMissionResultParam", "IIIIIII", {1, 2, 3, 0, 5, 6}), 1);
    MissionResult* result = hud->HeldMissionResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->type, 0);
    EXPECT_EQ(call.Int("SubMissionResultParam", "IIIIIII", {1, 2, 3, 0, 5, 6}), 0) << "one runs";

    bool sawFinished = false;
    // The bound of 2000 updates turns a screen that gets stuck into a failed check instead of an
    // endless loop. Phase numbers do not follow time: 8 comes first and waits for
    // SubMissionResultEnd, and 7 is the final one.
    for (int32_t update = 0; update < 2000 && result->phase != 7; ++update) {
        if (result->phase == 8) {
            sawFinished = true;
            EXPECT_EQ(call.Int("IsSubMissionResult", "I"), 0);
            EXPECT_EQ(call.Int("SubMissionResultEnd", "I"), 1);
        }
        result->Update();
    }
    EXPECT_TRUE(sawFinished);
    ASSERT_EQ(result->phase, 7);
    // The last argument decides about closing: 0 leaves the screen with the display, 1 removes it.
    // Both answer 0 here, and `result` must not be used after the close.
    EXPECT_EQ(call.Int("IsSubMissionResultEnd", "III", {0, 0}), 0);
    EXPECT_NE(hud->HeldMissionResult(), nullptr) << "kept without close";
    EXPECT_EQ(call.Int("IsSubMissionResultEnd", "III", {0, 1}), 0);
    EXPECT_EQ(hud->HeldMissionResult(), nullptr) << "closed";
}

TEST_F(ScriptSubMissionCommands, TheExtinguisherSpraysElevenGrowingPuffs)
{
    EXPECT_EQ(call.Int("SetExtinguisher", "IFFFF", {1.0f, 2.0f, 3.0f, 90.0f}), 0);
    // One command makes eleven separate smoke tasks with ten particles each. They are still
    // pending, so they are looked up by class index, which is also what makes the cast to Smoke
    // below valid.
    const std::vector<Task*> puffs = PendingTasksOfClass(Smoke::kClassIndex);
    ASSERT_EQ(puffs.size(), 11u);
    // Each burst is its own task; the list holds the newest first or last, so sort by speed.
    std::vector<float> speeds;
    for (Task* t : puffs) {
        const auto* smoke = static_cast<Smoke*>(t);
        EXPECT_EQ(smoke->particleCount, 10);
        EXPECT_FLOAT_EQ(smoke->sizeBase, 2.0f);
        EXPECT_FLOAT_EQ(smoke->particles[0].position.x, 1.0f);
        EXPECT_FLOAT_EQ(smoke->particles[0].position.z, 3.0f);
        speeds.push_back(smoke->speeds[0]);
    }
    std::sort(speeds.begin(), speeds.end());
    // The eleven speeds run from 0.3 to 0.8 in steps of 0.05.
    for (size_t i = 0; i < speeds.size(); ++i)
        EXPECT_NEAR(speeds[i], 0.3f + 0.05f * float(i), 1e-5f) << i;
    // The puffs were never handed to a running list, so the test removes them itself.
    KillPendingTasks(puffs);
}

TEST_F(ScriptSubMissionCommands, FlowRequestsGruntMotionsAndTheExtinguishersRelease)
{
    EXPECT_EQ(call.Int("StartShooting", "I"), 1);
    EXPECT_EQ(main->shootingRequest, 1);
    EXPECT_EQ(call.Int("IsSideMissionRun", "I"), 0);
    // StartSideMission answers 0 although it starts one; the created timer and IsSideMissionRun
    // show the success.
    EXPECT_EQ(call.Int("StartSideMission", "II", {3}), 0);
    EXPECT_EQ(ports.trace.Count("timer-create 720000 default"), 1);
    EXPECT_EQ(call.Int("IsSideMissionRun", "I"), 1);

    // The second argument is the actor's kind. The command finds both actors without being given
    // them, changes the flag on kind 4 and leaves kind 20 as it is.
    RecordingActor grunt("grunt", 4);
    RecordingActor boss("boss", 20);
    call.Int("SetZakoNpcMotionProcessDisEnable", "II", {1});
    EXPECT_NE(grunt.flags & kActorNoLateUpdate, 0u);
    EXPECT_EQ(boss.flags & kActorNoLateUpdate, 0u) << "grunts only";
    call.Int("SetZakoNpcMotionProcessDisEnable", "II", {0});
    EXPECT_EQ(grunt.flags & kActorNoLateUpdate, 0u);

    RecordingActor extinguisher("extinguisher", Actor::kKindCommonObject);
    // The release has two halves: the actor is marked for removal and the player's pointer is
    // cleared, so the player does not keep an actor that is about to go.
    hero.extinguisher = &extinguisher;
    EXPECT_EQ(call.Int("ResetFireMan", "I"), 0);
    EXPECT_TRUE(extinguisher.MarkedForRemoval());
    EXPECT_EQ(hero.extinguisher, nullptr);

    // Without a player some commands report -1, but RunSubMission and SetActiveNumSubMission still
    // answer 0, the same as on success. Their result cannot be used to tell whether anything was
    // changed.
    manager->player = nullptr;
    EXPECT_EQ(call.Int("ResetFireMan", "I"), -1) << "fails without the player";
    EXPECT_EQ(call.Int("SetBikeJumpForSubMission", "II", {1}), -1);
    EXPECT_EQ(call.Int("RunSubMission", "I"), 0);
    EXPECT_EQ(call.Int("SetActiveNumSubMission", "II", {1}), 0);
    EXPECT_EQ(call.Int("GetSubMissionID", "II", {4}), -1);
    EXPECT_EQ(call.Int("IsOpenEmploy", "I"), 0);
    EXPECT_EQ(call.Int("SetSprinkler", "II", {1}), 0);
    EXPECT_EQ(call.Int("SubMissionNPCDelete", "II", {1}), 0);
    EXPECT_EQ(call.Int("SetLandBom", "IFFF", {1.0f, 2.0f, 3.0f}), 0);
}

TEST_F(ScriptSubMissionCommands, TheTimeAttackCommandsReachOnlyTheTimeAttackFloorsOwnGimmick)
{
    StageManagerLink* keptLink = DaRidiziVude::stageManager;
    const bool madeStageManager = StageManager::Instance() == nullptr;
    StageManager& stage = StageManager::GetInstance();
    DaRidiziVude::stageManager = keptLink;
    const int32_t keptIndex = stage.stageIndex;
    StageObject* const keptGimmick = CurrentStageGimmick;
    {
        // The gimmicks live in this inner block while CurrentStageGimmick points at them, so the
        // old pointer has to be put back before the block ends.
        TimeAttackAlertGimmick floor;
        StageObject otherRoom;
        floor.state = TimeAttackAlertGimmick::kIdle;
        struct Case {
            int32_t stageIndex;
            StageObject* gimmick;
            bool reached;
        };
        // Another stage with the floor's gimmick left over, the floor's stage with another gimmick or none,
        // then the floor itself.
        for (const Case& c : {Case{31, &floor, false}, Case{30, &otherRoom, false}, Case{30, nullptr, false},
                              Case{30, &floor, true}}) {
            SCOPED_TRACE(c.stageIndex);
            stage.stageIndex = c.stageIndex;
            CurrentStageGimmick = c.gimmick;
            // 5 differs from the frames a started countdown gets, so an untouched floor is
            // recognisable. The row that reaches the floor has to be last: it leaves the state at
            // counting, while the refused rows expect idle.
            floor.countDown = 5;
            EXPECT_EQ(call.Int("SetTimeAttackSTG0602", "II", {1}), 0);
            EXPECT_EQ(floor.state, c.reached ? TimeAttackAlertGimmick::kCounting : TimeAttackAlertGimmick::kIdle);
            EXPECT_EQ(floor.countDown, c.reached ? TimeAttackAlertGimmick::kCountDownFrames : 5);
            // A non-zero argument is stored as 1, so 7 gives an alert of 1.
            EXPECT_EQ(call.Int("SetAlertSTG0602", "II", {7}), 0);
            EXPECT_EQ(floor.alert, c.reached ? 1 : 0);
        }
        // The last row's stage index and gimmick are still in place, so these calls reach the
        // floor. Stopping leads to its own state, not back to idle.
        call.Int("SetAlertSTG0602", "II", {0});
        EXPECT_EQ(floor.alert, 0);
        call.Int("SetTimeAttackSTG0602", "II", {0});
        EXPECT_EQ(floor.state, TimeAttackAlertGimmick::kStopped);
        CurrentStageGimmick = keptGimmick;
    }
    stage.stageIndex = keptIndex;
    // A manager this test made goes with it, so a later test makes its own through its own services.
    if (madeStageManager)
        stage.Teardown();
}

TEST_F(ScriptSubMissionCommands, TheMissionCommandsReloadAndEndTheMainScript)
{
    // No main script exists yet; this call just has to return.
    call.Int("MissionSet", "IT", {"EVENT/M01.RSL"});
    // With a main script present, MissionSet reuses that instance: it gets the new file name and a
    // load request, and its id stays the same. MissionDelete likewise only requests the end.
    ScriptInstance* mission = ScriptInstance::FindById(ScriptInstance::Create());
    MainScriptId = mission->Id();
    EXPECT_EQ(call.Int("MissionSet", "IT", {"EVENT/M02.RSL"}), 0);
    EXPECT_STREQ(mission->FileName(), "EVENT/M02.RSL");
    EXPECT_EQ(mission->LoadState(), kScriptLoadRequested);
    mission->SetLoadState(kScriptLoaded);
    EXPECT_EQ(call.Int("MissionDelete", "I"), 0);
    EXPECT_EQ(mission->LoadState(), kScriptEndRequested);
}

} // namespace

namespace {

using ScriptProgressCommands = ScriptSubMissionCommands;

TEST_F(ScriptProgressCommands, TheAllClearMarkerIsKeptOnceAndNeverOverAnItem)
{
    static constexpr int32_t kMarker = 102767698;
    const auto markers = [this] { return std::count(std::begin(hero.locker), std::end(hero.locker), kMarker); };
    EXPECT_EQ(call.Int("SetEventBitAllGameClear", "I"), 0);
    EXPECT_EQ(call.Int("SetEventBitAllGameClear", "I"), 0);
    EXPECT_EQ(markers(), 1);
    EXPECT_EQ(call.Int("GetEventBitAllGameClear", "I"), 0) << "the question is never answered yes";

    // The fill leaves no free slot and also overwrites the marker stored before. A count of 0 thus
    // shows that the command replaced none of the items.
    std::fill(std::begin(hero.locker), std::end(hero.locker), 7);
    call.Int("SetEventBitAllGameClear", "I");
    EXPECT_EQ(markers(), 0) << "a full locker takes nothing";
}

TEST_F(ScriptProgressCommands, EquipmentIsHeldInTheLockerOrAsTheEquippedBlade)
{
    hero.AddItemToLocker(5);
    hero.equipSlots[0].itemCode = 2;
    struct Case {
        int32_t blade, item, held;
    };
    // Item 5 is found in the locker and 2 on the blade slot; 7 is in neither. The slot's code is
    // compared as it stands, so -1 counts as held once the slot itself holds -1.
    for (const Case& c : {Case{2, 5, 1}, Case{2, 2, 1}, Case{2, 7, 0}, Case{2, -1, 0}, Case{-1, -1, 1}}) {
        hero.equipSlots[0].itemCode = c.blade;
        EXPECT_EQ(call.Int("CheckHaveEquipment", "II", {c.item}), c.held) << c.blade << " " << c.item;
    }
    // The pointer is saved and put back because later code relies on the task. Without it the
    // equipment question answers 0, like an item not held, while the level and the scenario answer
    // -1.
    YbGameTask* kept = MainTask::current;
    MainTask::current = nullptr;
    EXPECT_EQ(call.Int("CheckHaveEquipment", "II", {5}), 0) << "no MAIN task";
    EXPECT_EQ(call.Int("GetGameLevel", "I"), -1);
    EXPECT_EQ(call.Int("GetMainScenarioID", "I"), -1);
    MainTask::current = kept;
}

TEST_F(ScriptProgressCommands, EachReelBanHasItsOwnByteAndFailsWithoutThePlayer)
{
    const char* bans[] = {"SetBanSlotCry", "SetBanSlotBel", "SetBanSlotBar", "SetBanSlot777"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(call.Int(bans[i], "II", {5}), 0);
        // After ban i, bytes 0 to i must be 1 and the rest 0, so the check covers both the byte
        // written and its neighbours. The argument 5 is stored as 1.
        for (int32_t j = 0; j < 4; ++j)
            EXPECT_EQ(hero.slotReelBans[j], j <= i ? 1 : 0) << bans[i] << " byte " << j;
    }
    call.Int("SetBanSlotBel", "II", {0});
    EXPECT_EQ(hero.slotReelBans[1], 0);
    manager->player = nullptr;
    for (const char* ban : bans)
        EXPECT_EQ(call.Int(ban, "II", {1}), -1) << ban;
}

TEST_F(ScriptProgressCommands, TheScenarioItsLevelAndItsPlayTime)
{
    EXPECT_EQ(call.Int("GetMainScenarioID", "I"), -1) << "none chosen";
    EXPECT_EQ(call.Int("SetMainScenarioID", "II", {3}), 0);
    EXPECT_EQ(call.Int("GetMainScenarioID", "I"), 3);
    EXPECT_STREQ(MainTask::mainMissionEventList, "EVENT/M03.RSL");
    // A refused number leaves the earlier choice in place instead of clearing it.
    call.Int("SetMainScenarioID", "II", {16});
    EXPECT_EQ(call.Int("GetMainScenarioID", "I"), 3) << "16 is no scenario";
    EXPECT_EQ(call.Int("GetMainScenarioOfferMoney", "I"), 0);
    EXPECT_EQ(call.Int("TestFaxStartScene", "I"), 0);

    Progress().SetWord(Record::kGameLevel, 2);
    EXPECT_EQ(call.Int("GetGameLevel", "I"), 2);

    // The play time is a 64-bit value, and this one has non-zero bits in both halves, so clearing
    // just 32 bits would not pass. The counters below start non-zero for the same kind of check.
    Progress().Put<int64_t>(Record::kPlayTime, 123456789012);
    GameSystem.playTime[0] = 99;
    manager->npcDeadCounter = 4;
    hero.playTimeByte = 1;
    hero.playTimeWord = 77;
    EXPECT_EQ(call.Int("ClearScenarioPlayTimeForScript", "I"), 0);
    EXPECT_EQ(Progress().Get<int64_t>(Record::kPlayTime), 0);
    EXPECT_EQ(GameSystem.playTime[0], 0);
    EXPECT_EQ(manager->npcDeadCounter, 0);
    EXPECT_EQ(hero.playTimeByte, 0);
    EXPECT_EQ(hero.playTimeWord, 0);

    // The level is read from the progress record, which is still there, but the command also needs
    // the player and otherwise answers -1.
    manager->player = nullptr;
    EXPECT_EQ(call.Int("GetGameLevel", "I"), -1) << "no player";
}

} // namespace
