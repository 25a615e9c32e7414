// Event-area circles through their commands: triggers with and without the button, repeatable and one-shot
// circles, the placement and its camera, the ground pattern's range, sleep notices, refusals, sounds,
// sub-mission circles and hostile handles.
#include <bit>
#include <cmath>
#include <memory>

#include "ScriptCommandCall.h"
#include "EventObjectsFixture.h"
#include "game2/model/GameUtility.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollCell.h"
#include "support/CallTrace.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/StageCollisionModel.h"

namespace {

class EventAreaCircles : public EventObjectsTest {
protected:
    void SetUp() override
    {
        EventObjectsTest::SetUp();
        // The owner: OnCircle() counts its calls in global 30.
        ScriptAssembler a;
        a.AddFunction("OnCircle", I, {I}).code.Var(I, 1, 30).Op(kPreIncrement).EndStatement().Return();
        owner = Loaded(a);
        owner->SetLoadState(kScriptLoaded);
        // Circles are created on behalf of the current script, so this makes the owner their
        // owner; without a live caller the creating command returns 0.
        CurrentScriptId = owner->Id();
        ScriptGlobalVars.Set<int32_t>(30, 0);
        actors = std::make_unique<ActorManager>();
        actors->hud = &hud;
        ActorManager::Install(actors.get());
    }
    void TearDown() override
    {
        // Uninstalled first, since the manager is a member and is destroyed after this function
        // has returned.
        ActorManager::Install(nullptr);
        EventObjectsTest::TearDown();
    }

    // "StageSetEventAreaCircleMakerType" at the origin; the handle.
    int32_t Make(int32_t kind, int32_t oneShot, float radius = 10.0f, int32_t marker = -1,
                 const char* function = "OnCircle")
    {
        // Pushed in the signature's order: after the leading return type come x, y, z and radius,
        // then kind, one-shot flag, function name and marker.
        for (float v : {0.0f, 0.0f, 0.0f, radius})
            vm.PushFloat(v);
        vm.PushInt(kind);
        vm.PushInt(oneShot);
        vm.PushText(ScriptString(function));
        vm.PushInt(marker);
        EXPECT_TRUE(vm.CallHost(ScriptCommandCall::Find("StageSetEventAreaCircleMakerType", "IFFFFIITI")));
        // The handle, or 0 when the circle was refused.
        return vm.PopInt();
    }
    int32_t CallOnCircle(const char* name, int32_t handle)
    {
        vm.PushInt(handle);
        ScriptFunctionDef* def = ScriptCommandCall::Find(name, "II");
        EXPECT_NE(def, nullptr) << name;
        // A command that fails leaves no result to pop, so -1 stands for failure and anything else
        // is the command's own answer.
        return vm.CallHost(def) ? vm.PopInt() : -1;
    }
    // One play tick: the trigger lists, then the scripts (which run the called functions).
    void Play(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i) {
            Tick();
            ScriptTask::UpdateInstances();
        }
    }
    int32_t Calls() { return Global(30); }
    // The flag stays set over any number of ticks until Press(false), so a test has to release the
    // button itself.
    void Press(bool on) { GcPad::State().buttons[19].trigger = on ? 1 : 0; }

    ScriptInstance* owner = nullptr;
    ScriptVM vm;
    CallTrace trace;
    FakeStatusDisplay hud{trace};
    std::unique_ptr<ActorManager> actors;
};


TEST_F(EventAreaCircles, ARepeatableCircleTriggersAgainOnlyAfterThePlayerHasLeftIt)
{
    const int32_t handle = Make(1, 0);
    ASSERT_NE(handle, 0);
    PlayerAt(0, 0);
    Play(3);
    EXPECT_EQ(Calls(), 0) << "a repeatable circle starts disarmed";
    // Stepping outside is what arms the circle; the next entry then triggers it once.
    PlayerAt(30, 0);
    Play();
    PlayerAt(0, 0);
    Play(4);
    EXPECT_EQ(Calls(), 1);
    Play(6);
    EXPECT_EQ(Calls(), 1) << "staying inside does not retrigger";
    PlayerAt(30, 0);
    Play(2);
    PlayerAt(0, 0);
    Play(4);
    EXPECT_EQ(Calls(), 2);
    EXPECT_EQ(FindEventAreaCircle(handle)->triggerCount, 2);
    EXPECT_TRUE(events.sounds.empty()) << "invisible circles make no sound";
}

TEST_F(EventAreaCircles, AOneShotCircleIsDeletedRightAfterItsCallAndItsHandleGoesDead)
{
    // Same kind as in the previous test, but one-shot: it starts armed, so a player who already
    // stands inside sets it off without leaving first.
    const int32_t handle = Make(1, 1);
    PlayerAt(0, 0);
    Play();
    // After the first tick the circle still exists, because it must outlast the trigger until its
    // function has been called.
    EXPECT_NE(FindEventAreaCircle(handle), nullptr);
    Play(4);
    EXPECT_EQ(Calls(), 1);
    EXPECT_EQ(FindEventAreaCircle(handle), nullptr);
    // Commands on the dead handle do nothing; the one that checks fails, which the script sees as -1.
    EXPECT_EQ(CallOnCircle("StageSetEventAreaCircleSleep", handle), 0);
    EXPECT_EQ(CallOnCircle("DeleteEventAreaCircle", handle), 0);
    EXPECT_EQ(CallOnCircle("IsStageSetEventAreaCircleWakeUpEnd", handle), 0);
    EXPECT_EQ(CallOnCircle("StageSetEventAreaCircleReload", handle), -1);
    // Zero, negative and unused handles are all answered quietly.
    for (int32_t bogus : {0, -1, 12345, INT32_MIN})
        EXPECT_EQ(CallOnCircle("StageSetEventAreaCircleWakeUp", bogus), 0);
}

TEST_F(EventAreaCircles, OrdinaryCirclesWaitForTheActionButtonWhileKindSevenNeedsNone)
{
    const int32_t ordinary = Make(0, 1, 10.0f);
    PlayerAt(0, 0);
    Play(30);
    EXPECT_EQ(Calls(), 0) << "no button";
    EXPECT_TRUE(events.inEventArea);
    // Thirty ticks inside give one prompt and one sound, so both belong to entering and not to
    // staying.
    EXPECT_EQ(events.Count("prompt -1"), 1) << "the default prompt once";
    EXPECT_EQ(events.sounds, std::vector<int32_t>{403});
    // With the button already down, state 2 still blocks the trigger, while state 4 lets the same
    // press through on the next tick.
    events.bikeState = 2;
    Press(true);
    Play();
    EXPECT_EQ(Calls(), 0) << "a bike not parked blocks the trigger";
    events.bikeState = 4;
    Play();
    Press(false);
    EXPECT_EQ(events.sounds.back(), 400) << "the trigger sound";
    EXPECT_EQ(trace.Count("guide-shown 1"), 1);
    Play(30);
    EXPECT_EQ(Calls(), 1);
    EXPECT_EQ(FindEventAreaCircle(ordinary), nullptr) << "one-shot";

    // The counter is shared by all circles of the owner, so it goes back to 0 before the second
    // half.
    ScriptGlobalVars.Set<int32_t>(30, 0);
    // One-shot as well, yet unlike kind 1 it does not fire for a player who is inside from the
    // start: it has to be left and entered again.
    const int32_t seven = Make(7, 1, 10.0f);
    Play(25);
    EXPECT_EQ(Calls(), 0) << "kind 7 starts disarmed";
    PlayerAt(40, 0);
    Play();
    PlayerAt(0, 0);
    Play(3);
    EXPECT_EQ(Calls(), 1) << "inside, no button";
    EXPECT_EQ(FindEventAreaCircle(seven), nullptr);
}

TEST_F(EventAreaCircles, TheButtonAnswersAnywhereInTheAreaUnlessTheStageHidesTheCentre)
{
    // A stage wall across x = 3; the player's body capsule stands around the player, as in play.
    StageWall wall(3.0f, -20.0f, 20.0f);
    // An upright capsule in the character body group. Its radius of 5 is less than the 6 units
    // between the player and the circle's centre, so the line to the centre has to pass out
    // through it.
    GcCollCapsule body;
    body.capsule.direction = {0, 1, 0};
    body.capsule.halfLength = 9.0f;
    body.capsule.radius = 5.0f;
    body.groupMask = kCharacterBodyGroup;
    ASSERT_TRUE(StartGcCollWorld()->tree.Insert(&body));
    Make(0, 1, 10.0f);
    // At 6 the centre lies outside the body, which the line leaves on its way.
    const struct {
        // From x = 6 the line to the centre at 0 crosses the wall at 3; from -6 nothing of the
        // stage is in between. The circle is one-shot but survives the first stand, as it never
        // fired there, so the second stand uses the same circle.
        float x;
        int32_t calls;
        const char* why;
    } stands[] = {{6.0f, 0, "behind the stage's wall"}, {-6.0f, 1, "in the open, the own body around"}};
    for (const auto& stand : stands) {
        PlayerAt(stand.x, 0);
        body.capsule.centre = {stand.x, 4.0f, 0.0f};
        // Changing the centre does not move the capsule within the collision tree; it has to be
        // reinserted to be found at its new place.
        GcCollCell::Reinsert(body.cell, &body);
        Play(30);
        Press(true);
        Play();
        Press(false);
        Play(30);
        EXPECT_EQ(Calls(), stand.calls) << stand.why;
    }
    // The capsule is a local, so it must leave the tree before it goes out of scope.
    GcCollCell::Remove(body.cell, &body);
}

TEST_F(EventAreaCircles, TheGroundPatternLivesWithinThirtyFiveRadiiAndGoesBeyondThirtySix)
{
    const int32_t handle = Make(0, 1, 2.0f, 3);
    EventAreaCircle* circle = FindEventAreaCircle(handle);
    // The player stays far away on purpose: the range is measured from the camera's eye.
    PlayerAt(500, 0);
    GameCamera& camera = GameCamera::Instance();
    const struct {
        float distance;
        bool exists;
    } steps[] = {{80, false}, {69.9f, true}, {71, true}, {72.1f, false}, {71, false}, {60, true}};
    for (const auto& step : steps) {
        camera.eye = {step.distance, 0, 0};
        Play();
        EXPECT_EQ(circle->pattern != nullptr, step.exists) << step.distance;
    }
    EXPECT_EQ(circle->pattern->number, 3);
}

TEST_F(EventAreaCircles, ASleepingCircleShowsItsNoticeOncePerVisit)
{
    const int32_t handle = Make(0, 1);
    vm.PushInt(handle);
    // The number of the notice to show; the same command also puts the circle to sleep.
    vm.PushInt(77);
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("StageSetEventAreaCircleSleepMessage", "III")));
    // Two visits: 0, 1 and 2 are all inside and count as one, then 30 leaves and 0 enters again.
    // Hence two notices from seven ticks.
    for (float x : {30.0f, 0.0f, 1.0f, 2.0f, 30.0f, 0.0f, 0.0f})
        PlayerAt(x, 0), Play();
    EXPECT_EQ(trace.Count("notice 77"), 2);
    Press(true);
    Play();
    EXPECT_EQ(Calls(), 0) << "a sleeping circle does not trigger";
    EXPECT_EQ(CallOnCircle("IsStageSetEventAreaCircleWakeUp", handle), 0);
    EXPECT_EQ(CallOnCircle("StageSetEventAreaCircleWakeUp", handle), 0);
    // Awake at once, although the end of the waking is reported only after its camera has run.
    EXPECT_EQ(CallOnCircle("IsStageSetEventAreaCircleWakeUp", handle), 1);
    Press(false);
    // Bounded at 200 ticks, so a waking that never ends fails the next check instead of hanging
    // the test.
    for (int i = 0; i < 200 && CallOnCircle("IsStageSetEventAreaCircleWakeUpEnd", handle) == 0; ++i)
        Play();
    EXPECT_EQ(CallOnCircle("IsStageSetEventAreaCircleWakeUpEnd", handle), 1);
    // The freeze is switched on once and off once, so the waking leaves nothing frozen behind.
    EXPECT_EQ(events.Count("freeze 1"), 1);
    EXPECT_EQ(events.Count("freeze 0"), 1);
    EXPECT_EQ(trace.Count("icon-flash"), 1);
    EXPECT_EQ(std::count(events.sounds.begin(), events.sounds.end(), 401), 1) << "the wake camera's sound";
    EXPECT_EQ(std::count(events.sounds.begin(), events.sounds.end(), 404), 1);
}

TEST_F(EventAreaCircles, TheSavePointCircleAndDirectedCirclesAreRefusedOnTheLockedSaveStage)
{
    // The MAIN task's kill destroys what the installed ports made (the actor manager among them); this
    // task made none of the fixture's, so it runs with no ports whatever an earlier test installed.
    const MainPorts ports = MainPortSet;
    MainPortSet = {};
    YbGameTask* task = static_cast<YbGameTask*>(CreateYbGameTask());
    // Both conditions are needed for a refusal, stage index 54 and the lock; further down each is
    // tried without the other.
    stage->stageIndex = 54;
    task->savePointLock = 1;
    // The refusal goes by the function's name: 1510 is turned away while 1511, otherwise
    // identical, is accepted.
    EXPECT_EQ(Make(0, 1, 10.0f, -1, "SavePoint1510"), 0);
    EXPECT_NE(Make(0, 1, 10.0f, -1, "SavePoint1511"), 0);
    // The directed command takes a fifth float, the yaw, and has no marker argument.
    auto directed = [&] {
        for (float v : {0.0f, 0.0f, 0.0f, 10.0f, 0.0f})
            vm.PushFloat(v);
        vm.PushInt(0);
        vm.PushInt(1);
        vm.PushText(ScriptString("OnCircle"));
        EXPECT_TRUE(vm.CallHost(ScriptCommandCall::Find("StageSetEventAreaCircleDir", "IFFFFFIIT")));
        return vm.PopInt();
    };
    // Directed circles are refused under the lock even with an ordinary function name.
    EXPECT_EQ(directed(), 0);
    task->savePointLock = 0;
    EXPECT_NE(Make(0, 1, 10.0f, -1, "SavePoint1510"), 0);
    EXPECT_NE(directed(), 0);
    stage->stageIndex = 53;
    task->savePointLock = 1;
    EXPECT_NE(Make(0, 1, 10.0f, -1, "SavePoint1510"), 0);
    task->Kill();
    // The kill is completed while the ports are still empty; the saved ones are put back only
    // afterwards, so the task cannot destroy what they made.
    TaskManager::Flush();
    MainPortSet = ports;

    // No instance has this id, so the circle would have no owner.
    CurrentScriptId = 999;
    EXPECT_EQ(Make(0, 1), 0) << "no calling instance";
}

TEST_F(EventAreaCircles, ADirectedCirclePlacesThePlayerAlongItsYawAndDrawsTheCameraSideTwice)
{
    const float yaw = 0.5f, radius = 10.0f;
    for (float v : {100.0f, 0.0f, 50.0f, radius, yaw})
        vm.PushFloat(v);
    vm.PushInt(1);
    vm.PushInt(1);
    vm.PushText(ScriptString("OnCircle"));
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("StageSetEventAreaCircleDir", "IFFFFFIIT")));
    const int32_t handle = vm.PopInt();
    ASSERT_NE(handle, 0);
    EventAreaCircle* circle = FindEventAreaCircle(handle);
    PlayerAt(100, 50);
    // The generator is seeded with a known value and replayed locally, which makes the camera's
    // random angles predictable.
    GameRandSeed = 12345;
    uint32_t seed = 12345;
    auto draw = [&seed](uint32_t n) {
        seed = seed * 1566083941u + 2531011u;
        // Scales the upper 16 bits of the seed to 0 to n - 1, so draw(31) - 15 lies between -15
        // and 15 and draw(61) - 30 between -30 and 30, both in degrees.
        return int32_t((n * (seed >> 16)) >> 16);
    };
    // The heading must be drawn before the elevation, as the circle draws them in that order;
    // swapping these two statements would give other angles.
    const float h = WrapAngle(yaw - kPi / 2 + float(draw(31) - 15) * kPi / 180.0f);
    const float e = float(draw(61) - 30) * kPi / 180.0f;
    // Called directly instead of through a tick, so nothing else can draw from the generator in
    // between.
    ASSERT_TRUE(circle->Trigger());
    EXPECT_EQ(GameRandSeed, seed) << "two draws";
    // The player is put 8 units from the centre of a circle of radius 10, with sine for x and
    // cosine for z, so a yaw of 0 points along z.
    EXPECT_NEAR(circle->playerPosition.x, 100 + 8 * std::sin(yaw), 1e-4f);
    EXPECT_NEAR(circle->playerPosition.z, 50 + 8 * std::cos(yaw), 1e-4f);
    // 0.5 plus pi is about 3.64, beyond pi, so a full turn is taken off and about -2.64 remains.
    EXPECT_NEAR(circle->playerYaw, yaw + kPi - 2 * kPi, 1e-5f) << "facing back, wrapped";
    EXPECT_NEAR(circle->cameraTarget.y, 12.0f, 1e-5f);
    // The eye lies on a sphere of radius 15 around the target: the elevation raises it and the
    // cosine shortens its horizontal reach.
    EXPECT_NEAR(circle->cameraEye.x, circle->cameraTarget.x + 15 * std::cos(e) * std::sin(h), 1e-3f);
    EXPECT_NEAR(circle->cameraEye.y, 12 + 15 * std::sin(e), 1e-3f);
    EXPECT_EQ(events.Count("place " + FakeEventWorld::Number(circle->playerPosition.x) + ",0," +
                           FakeEventWorld::Number(circle->playerPosition.z) + " " +
                           FakeEventWorld::Number(circle->playerYaw)),
              1);
    ASSERT_NE(circle->triggerCamera, nullptr);
    EXPECT_EQ(circle->triggerCamera->kind, kEventCameraCircle);
    EXPECT_EQ(events.Count("control 0"), 1) << "a placed trigger takes the player's control";

    // The camera made by the circle forgets it when the circle goes first.
    EventCamera* camera = circle->triggerCamera;
    // The camera outlives the circle here, so its pointer back must be null and not left pointing
    // at freed memory.
    delete circle;
    EXPECT_EQ(camera->circle, nullptr);
}

TEST_F(EventAreaCircles, DoorAndWalkPlacementsWaitBeforeTheCallWithTheStatusDisplayOff)
{
    const int32_t door = Make(1, 1);
    vm.PushInt(door);
    for (float v : {5.0f, 0.0f, 5.0f, 1.0f})
        vm.PushFloat(v);
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("StageSetEventAreaCirclePcPosOpenDoor", "IIFFFF")));
    EventAreaCircle* circle = FindEventAreaCircle(door);
    EXPECT_EQ(circle->doorMotion, 121);
    EXPECT_EQ(circle->placementMode, 2);
    // Holds the fake's motion in the playing state for as long as the test wants the circle to
    // wait.
    events.motionPlaying = true;
    PlayerAt(0, 0);
    // The circle is one-shot and starts armed, so these ticks are enough to trigger it, place the
    // player and start the door motion.
    Play(2);
    EXPECT_TRUE(events.statusOff);
    EXPECT_EQ(events.Count("motion 121 once 0 0.1"), 1);
    Play(20);
    EXPECT_EQ(Calls(), 0) << "the door motion still plays";
    // The end of the motion, not a count of ticks, releases the call.
    events.motionPlaying = false;
    Play(3);
    EXPECT_EQ(Calls(), 1);
    EXPECT_FALSE(events.statusOff) << "restored before the call";

    const int32_t walk = Make(1, 1);
    vm.PushInt(walk);
    for (float v : {5.0f, 0.0f, 5.0f, 1.0f})
        vm.PushFloat(v);
    // The last argument, 3 here, comes out as six wait frames.
    vm.PushInt(3);
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("StageSetEventAreaCirclePcPosMove", "IIFFFFI")));
    EXPECT_EQ(FindEventAreaCircle(walk)->waitFrames, 6);
    Play(3);
    EXPECT_EQ(events.Count("scripted-move"), 1);
    Play(8);
    // The counter was not reset, so this is the door's call plus the walk's.
    EXPECT_EQ(Calls(), 2);
}

TEST_F(EventAreaCircles, LeavingAPromptPlaysTheStagesLeaveSoundAndSignboardsUseTheirLayout)
{
    vm.PushFloat(0), vm.PushFloat(0), vm.PushFloat(0), vm.PushFloat(10);
    vm.PushInt(0);
    vm.PushInt(0);
    vm.PushText(ScriptString("OnCircle"));
    vm.PushInt(-1);
    // The layout index follows the marker; the circle stores it as given, and it is translated to
    // a guide layout when the prompt is shown.
    vm.PushInt(3);
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("StageSetEventAreaCircleMakerTypeSignboard", "IFFFFIITII")));
    const int32_t sign = vm.PopInt();
    EXPECT_EQ(FindEventAreaCircle(sign)->promptLayout, 3);
    PlayerAt(30, 0);
    Play(25);
    PlayerAt(0, 0);
    Play();
    EXPECT_EQ(events.Count("prompt 11"), 1) << "layout index 3 is guide layout 11";
    PlayerAt(30, 0);
    Play();
    // Entering gave 403 and leaving 402.
    EXPECT_EQ(events.sounds, (std::vector<int32_t>{403, 402}));
    // On stage 62 entering sounds the same, but leaving plays 405 instead of 402.
    stage->stageIndex = 62;
    PlayerAt(0, 0);
    Play();
    PlayerAt(30, 0);
    Play();
    EXPECT_EQ(events.sounds, (std::vector<int32_t>{403, 402, 403, 405}));

    // A layout index outside the eight is no layout.
    vm.PushFloat(0), vm.PushFloat(0), vm.PushFloat(0), vm.PushFloat(10);
    vm.PushInt(0), vm.PushInt(0);
    vm.PushText(ScriptString("OnCircle"));
    // Valid indices are 0 to 7, so 8 is the first one outside; the circle is still created, just
    // with -1 as its layout.
    vm.PushInt(-1), vm.PushInt(8);
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("StageSetEventAreaCircleMakerTypeSignboard", "IFFFFIITII")));
    EXPECT_EQ(FindEventAreaCircle(vm.PopInt())->promptLayout, -1);
}

TEST_F(EventAreaCircles, ASubMissionCircleGoesOnceTheSubMissionScriptIsLoadedAndOwnersTakeTheirCircles)
{
    // This marker ties the circle's life to the sub-mission script; the plain one beside it shows
    // that others are not affected.
    const int32_t sub = Make(0, 1, 10.0f, EventAreaCircle::kMarkerSubMission);
    const int32_t plain = Make(0, 1);
    PlayerAt(100, 0);
    Play();
    EXPECT_NE(FindEventAreaCircle(sub), nullptr);
    ScriptAssembler empty;
    empty.AddFunction("Nothing").code.Return();
    ScriptInstance* subMission = Loaded(empty);
    subMission->SetLoadState(kScriptLoaded);
    // Naming a loaded instance as the sub-mission is what removes the circle on the next tick.
    SubMissionScriptId = subMission->Id();
    Play();
    EXPECT_EQ(FindEventAreaCircle(sub), nullptr);
    SubMissionScriptId = 0;

    std::strcpy(FindEventAreaCircle(plain)->stageName, "STG0999");
    // The command merely requests the deletion, which is carried out by the circle's own update;
    // that update is skipped while its stage name differs from the current one.
    EXPECT_EQ(CallOnCircle("DeleteEventAreaCircle", plain), 0);
    Play();
    EXPECT_NE(FindEventAreaCircle(plain), nullptr) << "a circle of another stage waits, even to be deleted";
    // The owner's deletion does not wait for the stage: the circle goes immediately.
    ScriptInstance::Delete(owner);
    EXPECT_EQ(FindEventAreaCircle(plain), nullptr) << "gone with its owner";
}

TEST_F(EventAreaCircles, EveryEventCommandTakesHostileArgumentsWithoutHarm)
{
    // Live objects a stray handle must not reach, owned by an instance whose id no value below names.
    int32_t keeper = ScriptInstance::Create();
    // The ids 0 and 1 occur among the extreme values, so instances are created until one with a
    // higher id can serve as the caller.
    while (keeper < 3)
        keeper = ScriptInstance::Create();
    CurrentScriptId = keeper;
    const int32_t circle = Make(0, 0);
    CreateEventCamera(kEventCameraZone, 5.0f, {}, {}, {}, 0, 0, 0, true, -1, false);
    // A fixed seed makes every run push the same values, so a failure can be repeated from the
    // command name and round in its trace.
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    // Nine values, matching the remainder taken where they are picked; one added here needs that
    // number raised too.
    const int32_t extremes[] = {0, -1, 1, INT32_MIN, INT32_MAX, 1023, 1024, 54, 121};
    for (ScriptCommandRows rows : {ScriptEventCommands(), ScriptEventAreaCommands()})
        for (const ScriptCommandInfo& info : rows)
            for (int round = 0; round < 40; ++round) {
                SCOPED_TRACE(std::string(info.name) + " round " + std::to_string(round));
                // Any number of values of any type, as a broken or hostile program would push them.
                ScriptVM machine;
                // Between 0 and 11 values, regardless of what the command expects, so the stack
                // may run short, hold the wrong types or have some left over.
                const uint32_t count = next() % 12;
                for (uint32_t i = 0; i < count; ++i) {
                    switch (next() % 4) {
                    case 0: machine.PushInt(extremes[next() % 9]); break;
                    case 1: machine.PushInt(int32_t(next())); break;
                    // Any bit pattern can turn up, including infinities and values that are not a
                    // number.
                    case 2: machine.PushFloat(std::bit_cast<float>(next())); break;
                    default: machine.PushText(ScriptString(std::string(next() % 300, 'A' + char(next() % 26)).c_str()));
                    }
                }
                ScriptCallContext signature;
                signature.Init(info.name, info.returnType, info.argCount);
                for (uint32_t i = 0; i < info.argCount; ++i)
                    signature.SetArgType(i, info.argTypes[i]);
                // Found by the full signature built from the table row, so this also proves that
                // every listed command is registered.
                ScriptFunctionDef* def = ScriptFunctionDef::Lookup(signature);
                ASSERT_NE(def, nullptr);
                // The result is ignored: a command may refuse such arguments, as long as it
                // returns.
                machine.CallHost(def);
                // "DeleteEvent" may have taken the caller: the next call comes from a live instance.
                CurrentScriptId = keeper;
            }
    EXPECT_NE(FindEventAreaCircle(circle), nullptr) << "the live circle was never named";
    // Some further ticks, so that whatever the commands created or changed is also updated once.
    Play(3);
}

} // namespace
