// The event commands as a script's call instruction reaches them: event instances, the event clock, the
// event bits, the black-plane and screen-transition fades and their queries, the pauses and the stand-by,
// over a MAIN task with a real black plane.
#include <memory>

#include "ScriptCommandCall.h"
#include "../flow/MainTaskFixture.h"
#include "ScriptRuntimeFixture.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/script/EventCamera.h"
#include "support/game2/FakeActorWorld.h"

namespace {

class ScriptEventCommands : public MainTaskFixtureOver<ScriptRuntimeTest> {
protected:
    void SetUp() override
    {
        MainTaskFixtureOver<ScriptRuntimeTest>::SetUp();
        GameSystem.framesPerTick = 1;
        plane->Start(0, 0);
        main->plainBlackTransitions = 0;
        main->currentTransitionKind = -1;
    }
    void TearDown() override
    {
        if (StageManager* stage = StageManager::Instance())
            stage->Teardown();
        MainTaskFixtureOver<ScriptRuntimeTest>::TearDown();
    }
    // Pushes the ints, runs the command and pops its int result.
    int32_t Call(const char* name, const char* letters, std::initializer_list<int32_t> args = {})
    {
        for (int32_t v : args)
            vm.PushInt(v);
        ScriptFunctionDef* def = ScriptCommandCall::Find(name, letters);
        EXPECT_NE(def, nullptr) << name;
        if (def == nullptr)
            return -999;
        EXPECT_TRUE(vm.CallHost(def)) << name;
        return vm.PopInt();
    }
    int64_t CallLong(const char* name, const char* letters, int32_t arg)
    {
        vm.PushInt(arg);
        EXPECT_TRUE(vm.CallHost(ScriptCommandCall::Find(name, letters))) << name;
        return vm.PopLong();
    }
    // An instance made current, as the script task makes the one it steps.
    ScriptInstance* Current()
    {
        ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::Create());
        CurrentScriptId = instance->Id();
        return instance;
    }

    ScriptVM vm;
};


TEST_F(ScriptEventCommands, TheEventClockTakesHoursMinutesAndSecondsAndAnswersWholeSeconds)
{
    ScriptInstance* own = Current();
    EXPECT_EQ(Call("SetEventLimitTime", "IIIII", {0, 0, 2, 5}), 0);
    EXPECT_EQ(own->eventTimeLimit, 750000);
    EXPECT_EQ(CallLong("GetEventLimitTime", "LL", 0), 750000);
    EXPECT_EQ(Call("IsEventTime", "II", {0}), 1);

    const struct {
        int64_t time;
        int64_t seconds;
        int32_t running;
    } cases[] = {{0, 0, 1}, {359999, 59, 1}, {360000, 60, 1}, {749999, 124, 1}, {750000, 125, 0}};
    for (const auto& c : cases) {
        own->eventTime = c.time;
        EXPECT_EQ(CallLong("GetEventTime", "LI", 0), c.seconds) << c.time;
        EXPECT_EQ(Call("IsEventTime", "II", {own->Id()}), c.running) << c.time;
    }
    EXPECT_EQ(Call("ResetEventTime", "II", {0}), 0);
    EXPECT_EQ(own->eventTime, 0);
    EXPECT_EQ(own->eventTimeLimit, 750000) << "the limit stays";

    // Another instance by id; an id that names none changes nothing and answers 0.
    ScriptInstance* other = ScriptInstance::FindById(ScriptInstance::Create());
    Call("SetEventLimitTime", "IIIII", {other->Id(), 1, 0, 0});
    EXPECT_EQ(other->eventTimeLimit, 3600 * 6000);
    EXPECT_EQ(own->eventTimeLimit, 750000);
    Call("SetEventLimitTime", "IIIII", {999, 1, 1, 1});
    EXPECT_EQ(CallLong("GetEventLimitTime", "LL", 999), 0);
    EXPECT_EQ(CallLong("GetEventTime", "LI", 999), 0);
    EXPECT_EQ(Call("IsEventTime", "II", {999}), 0);

    // Hostile values wrap in the script's 32-bit sum instead of overflowing.
    Call("SetEventLimitTime", "IIIII", {0, INT32_MAX, INT32_MAX, INT32_MAX});
    EXPECT_EQ(own->eventTimeLimit % 6000, 0);
}

TEST_F(ScriptEventCommands, EventInstancesLoadWithTheirParentAndStartInTheCallersOwnInstance)
{
    ScriptInstance* own = Current();
    vm.PushText(ScriptString("EVENT/NOFILE.RSL"));
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("LoadEvent", "IT")));
    const int32_t id = vm.PopInt();
    const ScriptInstance* event = ScriptInstance::FindById(id);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->parentId, own->Id());
    EXPECT_STREQ(event->FileName(), "EVENT/NOFILE.RSL");
    EXPECT_EQ(Call("IsLoadEvent", "II", {id}), 0) << "requested, not loaded";

    // "StartEvent" with id 0 starts the function in the calling script's own instance: Go(v) sets global
    // 20 to v; Main calls StartEvent(0, "Go", 7).
    ScriptAssembler a;
    a.AddFunction("Go", I, {I}).code.Var(I, 1, 20).Var(I, 3, 0).Op(kAssign).EndStatement().Return();
    const uint16_t go = a.AddString("Go");
    a.AddFunction("Main").code.Int32(0).String(go).Int32(7).CallImport(0).EndStatement().Return();
    a.AddImport("StartEvent", I, {I, kScriptString, I});
    ScriptInstance* script = Loaded(a);
    script->SetLoadState(kScriptLoaded);
    ScriptGlobalVars.Set<int32_t>(20, 0);
    ASSERT_NE(script->CallFunction("Main", I, 0), nullptr);
    // Main starts and calls StartEvent; Go starts at the next step and runs at the one after.
    for (int tick = 0; tick < 4; ++tick)
        ScriptTask::UpdateInstances();
    EXPECT_EQ(Global(20), 7);

    // "IsLoadEvent" takes 0 as no instance, even for a loaded caller.
    CurrentScriptId = script->Id();
    EXPECT_EQ(Call("IsLoadEvent", "II", {0}), 0);
    EXPECT_EQ(Call("IsLoadEvent", "II", {script->Id()}), 1);
    // A name the program lacks drops the call.
    vm.PushInt(script->Id());
    vm.PushText(ScriptString("Missing"));
    vm.PushInt(1);
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("StartEvent", "IITI")));
    EXPECT_EQ(vm.PopInt(), 0);

    // "DeleteEvent": 0 names nothing; the id deletes.
    EXPECT_EQ(Call("DeleteEvent", "II", {0}), 0);
    EXPECT_NE(ScriptInstance::FindById(script->Id()), nullptr);
    Call("DeleteEvent", "II", {id});
    EXPECT_EQ(ScriptInstance::FindById(id), nullptr);
}

TEST_F(ScriptEventCommands, AnEventThatDeletesItselfFromItsOwnCallLivesUntilTheWalkEnds)
{
    // Main: DeleteEvent(global 21), then global 22 = 5 in the same step.
    ScriptAssembler a;
    ScriptCode& m = a.AddFunction("Main").code;
    m.Var(I, 1, 21).CallImport(0).EndStatement().Var(I, 1, 22).Int32(5).Op(kAssign).EndStatement().Return();
    a.AddImport("DeleteEvent", I, {I});
    ScriptInstance* script = Loaded(a);
    script->SetLoadState(kScriptLoaded);
    const int32_t id = script->Id();
    ScriptGlobalVars.Set<int32_t>(21, id);
    ScriptGlobalVars.Set<int32_t>(22, 0);
    ASSERT_NE(script->CallFunction("Main", I, 0), nullptr);
    ScriptTask::UpdateInstances();
    ScriptTask::UpdateInstances();
    EXPECT_EQ(Global(22), 5) << "the script ran on after asking for its own deletion";
    EXPECT_EQ(ScriptInstance::FindById(id), nullptr);
}

TEST_F(ScriptEventCommands, EventBitsAreBitsOfBytesAndNumbersOutsideTheSetAreIgnored)
{
    EXPECT_EQ(Call("SetEventBit", "II", {9}), 0);
    EXPECT_EQ(Progress().bytes[GameProgressRecord::kEventBits + 1], 0x02) << "bit 1 of byte 1";
    EXPECT_EQ(Call("CheckEventBit", "II", {9}), 1);
    EXPECT_EQ(Call("CheckEventBit", "II", {8}), 0);
    Call("SetEventBit", "II", {1023});
    EXPECT_EQ(Call("CheckEventBit", "II", {1023}), 1);

    const GameProgressRecord before = Progress();
    for (int32_t n : {-1, 1024, 4096, INT32_MIN, INT32_MAX}) {
        Call("SetEventBit", "II", {n});
        EXPECT_EQ(Call("CheckEventBit", "II", {n}), 0) << n;
    }
    EXPECT_EQ(std::memcmp(before.bytes, Progress().bytes, sizeof before.bytes), 0) << "nothing else written";

    Call("ReSetEventBit", "II", {9});
    EXPECT_EQ(Call("CheckEventBit", "II", {9}), 0);
    EXPECT_EQ(Call("CheckEventBit", "II", {1023}), 1);

    main->Kill();
    TaskManager::Flush();
    EXPECT_EQ(Call("CheckEventBit", "II", {1023}), 0) << "no MAIN task";
    Call("SetEventBit", "II", {3});
}

TEST_F(ScriptEventCommands, BlackFadesStepByTimeOrJumpAndOnlyTheDarkeningStopsTheBladeHum)
{
    actorLink.humStops.clear();
    EXPECT_EQ(Call("BlackFadeOut", "II", {6000}), 0);
    EXPECT_EQ(actorLink.humStops, std::vector<uint8_t>{0});
    EXPECT_EQ(Call("IsBlackFade", "I"), 0);
    EXPECT_EQ(PlaneUpdatesUntilDone(), 61) << "1/60 per frame: 60 steps reach 1.0, the next passes it";
    EXPECT_EQ(plane->Level(), 1.0f);
    EXPECT_EQ(Call("IsBlackFade", "I"), 1);

    actorLink.humStops.clear();
    Call("BlackFadeIn", "II", {1200});
    EXPECT_EQ(Call("IsBlackFade", "I"), 0);
    EXPECT_EQ(PlaneUpdatesUntilDone(), 13);
    EXPECT_EQ(plane->Level(), 0.0f);
    EXPECT_TRUE(actorLink.humStops.empty()) << "clearing leaves the hum alone";

    for (int32_t time : {0, -5, INT32_MIN}) {
        Call("BlackFadeOut", "II", {time});
        EXPECT_EQ(plane->Level(), 1.0f) << "black at once for " << time;
        EXPECT_EQ(Call("IsBlackFade", "I"), 1);
        Call("BlackFadeIn", "II", {time});
        EXPECT_EQ(plane->Level(), 0.0f);
        EXPECT_EQ(Call("IsBlackFade", "I"), 1);
    }
}

TEST_F(ScriptEventCommands, FadeOutsCloseTheHudAndStartTheTransitionForcedOnlyByTheKyouseiVariants)
{
    CallTrace hudTrace;
    FakeStatusDisplay hud(hudTrace);
    auto actors = std::make_unique<ActorManager>();
    actors->hud = &hud;
    ActorManager::Install(actors.get());

    EXPECT_EQ(Call("FadeOut", "II", {9}), 1);
    EXPECT_EQ(hudTrace.Text(), "hud-close 0 12");
    EXPECT_EQ(main->currentTransitionKind, 0) << "the argument is ignored: kind 0";
    // Kind 0 covers with the loading screen, given the command's fixed fade arguments.
    ASSERT_EQ(ports.screens.created.size(), 1u);
    const LoadingScreenArgs& loading = ports.screens.created[0];
    EXPECT_EQ(loading.callerFlag, 0);
    EXPECT_EQ(loading.argA, 0);
    EXPECT_EQ(loading.argB, 0.0f);
    EXPECT_EQ(loading.argC, 0);
    EXPECT_EQ(Call("IsFadeOut", "I"), 1);
    ports.screens.loadingState = 14;
    EXPECT_EQ(Call("IsFadeOut", "I"), 0) << "the query ends the finished phase";
    EXPECT_EQ(main->transitionPhase, 0);

    // The plane kind covers over the fixed 1/6 s and keeps the command's final value.
    main->currentTransitionKind = -1;
    EXPECT_EQ(Call("FadeOutParam", "II", {7}), 1);
    EXPECT_EQ(plane->StoredValue(), 255);
    EXPECT_NEAR(PlaneUpdatesUntilDone(), 10, 1);
    EXPECT_EQ(Call("IsFadeOut", "I"), 0);

    // A running phase refuses a new start but still answers true.
    ASSERT_TRUE(StartScreenFadeOut(ScreenFadeOutArgs{}));
    EXPECT_EQ(Call("FadeOutKyousei", "II", {1}), 1);
    EXPECT_EQ(main->currentTransitionKind, 7) << "nothing started, nothing remembered";
    main->transitionPhase = 0;

    // Unforced starts keep a remembered kind; the two forced variants replace it, alike for every kind.
    for (int32_t kind : {0, 1, 7, 11}) {
        for (const char* command : {"FadeOutKyousei", "FadeOutParamKyousei", "FadeOutParam"}) {
            SCOPED_TRACE(std::string(command) + " " + std::to_string(kind));
            main->transitionPhase = 0;
            main->currentTransitionKind = 2;
            Call(command, "II", {kind});
            EXPECT_EQ(main->transitionPhase, 1);
            EXPECT_EQ(main->currentTransitionKind, std::string(command) == "FadeOutParam" ? 2 : kind);
        }
    }
    main->transitionPhase = 0;
    main->currentTransitionKind = -1;
    EXPECT_EQ(Call("FadeOutParam", "II", {1}), 1);
    EXPECT_EQ(main->currentTransitionKind, 1) << "an unforced start remembers a kind when none is";

    // While a cut-scene start is pending there is no fade-out to wait for.
    main->transitionPhase = 1;
    StageManager::GetInstance().cutsceneStartFlag = 1;
    plane->Start(1, 6000);
    EXPECT_EQ(Call("IsFadeOut", "I"), 0);
    StageManager::GetInstance().cutsceneStartFlag = 0;
    EXPECT_EQ(Call("IsFadeOut", "I"), 1);

    ActorManager::Install(nullptr);
}

TEST_F(ScriptEventCommands, FadeInsRevealAndTheirQueriesWaitForTheRevealOrAWalkInCamera)
{
    // Kind 0 reveals through the loading screen: the quick test waits while it exists, the waiting
    // test only until its ending begins (state 19).
    ports.screens.loadingExists = true;
    ports.screens.loadingState = 14;
    EXPECT_EQ(Call("FadeIn", "II", {5}), 1);
    EXPECT_EQ(main->transitionPhase, 2);
    EXPECT_EQ(main->currentTransitionKind, 0) << "the argument is ignored: kind 0";
    EXPECT_EQ(Call("IsFadeIn", "I"), 1);
    EXPECT_EQ(Call("IsFadeInWait", "I"), 1);
    ports.screens.loadingState = 19;
    EXPECT_EQ(Call("IsFadeInWait", "I"), 0);
    EXPECT_EQ(main->transitionPhase, 0) << "the waiting test ended the phase";
    main->transitionPhase = 2;
    main->currentTransitionKind = 0;
    EXPECT_EQ(Call("IsFadeIn", "I"), 1);
    ports.screens.loadingExists = false;
    EXPECT_EQ(Call("IsFadeIn", "I"), 0);
    EXPECT_EQ(main->transitionPhase, 0) << "the query ends the finished phase";

    // "FadeInParam" reveals with the remembered kind and hands the parameter on as the stage music.
    main->currentTransitionKind = 11;
    ports.trace.calls.clear();
    EXPECT_EQ(Call("FadeInParam", "III", {3, 9}), 1);
    EXPECT_EQ(ports.trace.Count("music 9"), 1) << ports.trace.Text();
    main->transitionPhase = 0;

    auto* walkIn = new EventCamera(0, kEventCameraWalkIn, nullptr, 0.0f, {}, {}, {}, 0, 0, 0, true, -1, false);
    walkIn->state = kEventCameraActive;
    EXPECT_EQ(Call("IsFadeIn", "I"), 1);
    EXPECT_EQ(Call("IsFadeInWait", "I"), 1);
    delete walkIn;
}

TEST_F(ScriptEventCommands, PausesAndTheStandByReachThePlayerAndTheBattleBits)
{
    Call("SetPause", "II", {2});
    Call("SetPause", "II", {0});
    Call("SetBattlePause", "II", {-1});
    Call("SetPcPause", "II", {1});
    world.chargeMotion = false;
    Call("SetEventStandby", "I");
    world.chargeMotion = true;
    Call("SetEventStandby", "I");
    vm.PushInt(3);
    vm.PushFloat(2.5f);
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("ZakoAiEventRunMode", "IIF")));
    EXPECT_EQ(vm.PopInt(), 0);
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"world-stop 1", "world-stop 0", "battle-pause 1", "pc-pause 1",
                                        "end-special-mode", "stop-weapon-effects", "end-special-mode",
                                        "stop-weapon-effects", "end-battery-charge"}));

    // Without the world nothing is reached and every command still succeeds.
    SetScriptWorldLink(nullptr);
    EXPECT_EQ(Call("SetPause", "II", {1}), 0);
    EXPECT_EQ(Call("SetEventStandby", "I"), 0);
}

TEST_F(ScriptEventCommands, LoadEventIsDeclaredTwiceAndBothRecordsAreRegistered)
{
    int rows = 0;
    for (const ScriptCommandRows& topic : ScriptCommandTable())
        for (const ScriptCommandInfo& info : topic)
            rows += std::string(info.name) == "LoadEvent" ? 1 : 0;
    EXPECT_EQ(rows, 2);
    int definitions = 0;
    for (GcNode* node = ScriptFunctionDef::First(); node != nullptr; node = node->Next())
        definitions += std::string(static_cast<ScriptFunctionDef*>(node)->Signature().Name()) == "LoadEvent" ? 1 : 0;
    EXPECT_EQ(definitions, 2);
    EXPECT_NE(ScriptCommandCall::Find("LoadEvent", "IT"), nullptr);
}

} // namespace
