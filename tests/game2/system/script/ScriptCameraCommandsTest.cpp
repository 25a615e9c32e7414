// The camera commands as a script's call reaches them: the player camera's re-initialisation, the mode
// switches, camera motions and their placement, the view queries and the projection, event cameras and the
// cameras of event-area circles, the moving-vehicle camera, and the requests passed on to the mini-demo,
// the heads-up display and the enemies.
#include <cmath>
#include <memory>

#include "ScriptCommandCall.h"
#include "ScriptModelFixture.h"
#include "ScriptRuntimeFixture.h"
#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/script/ScriptCameraWorld.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/CameraMotionWriter.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/FakeEventWorld.h"
#include "support/game2/FakeGameCameraScene.h"
#include "support/game2/FakeScriptCameraWorld.h"
#include "support/game2/RecordingActor.h"

namespace {

// Pushes arguments on a script VM, runs camera commands by name and checks the game camera, the
// actor manager, the event cameras and the fakes that record requests. SetUp makes one script the
// caller and installs an actor manager with a player, since many commands look up one or both. The
// camera, the stored projection, the event tables and the script globals are shared by the whole
// process, so TearDown has to return them to a neutral state. Camera steps are not counted by the
// camera itself: Updates() reads them from the collision layers recorded by the fake scene.
class ScriptCameraCommands : public ScriptRuntimeTest, public ScriptModelParts {
protected:
    void SetUp() override
    {
        ScriptRuntimeTest::SetUp();
        GameCamera::Instance().Init();
        // StoreProjection writes to this global array, so its contents are kept here and put back
        // in TearDown.
        for (int i = 0; i < 4; ++i)
            stored[i] = ScriptStoredProjection[i];
        // A known perspective to start from; the aspect checks rely on its 4:3.
        GcSetPerspective(55.0f, 4.0f / 3.0f, 1.0f, 1000.0f);
        own = ScriptInstance::FindById(ScriptInstance::Create());
        // The caller's id. Commands that take a script number read 0 as this script, and fail or
        // do nothing when there is no caller.
        CurrentScriptId = own->Id();
        manager = std::make_unique<ActorManager>();
        ActorManager::Install(manager.get());
        manager->player = &player;
        manager->setUpState = 2;
    }
    void TearDown() override
    {
        // The vehicle camera's glide ends with its ride.
        Call("SetEFL_BusCamera", "II", -1);
        // These tables outlive the fixture, so circles and cameras left by one test would still be
        // there for the next.
        DeleteAllEventAreaCircles();
        DeleteAllEventCameras();
        // The motions belong to the fixture, so the slots are emptied before the script instance
        // could release them.
        for (Motion*& motion : own->motions)
            motion = nullptr;
        NoDorvinMode = false;
        // A test may have written global 2, but the table can be shorter in tests that never
        // needed it.
        if (ScriptGlobalVars.int32s.count > 2)
            ScriptGlobalVars.int32s.elements[2] = 0;
        // Uninstalled before it is destroyed, so that the installed pointer never refers to a dead
        // manager.
        ActorManager::Install(nullptr);
        manager.reset();
        for (int i = 0; i < 4; ++i)
            ScriptStoredProjection[i] = stored[i];
        GameCamera::Instance().Init();
        ScriptRuntimeTest::TearDown();
    }

    // Pushes the arguments (ints, floats or texts, in order), runs the command and pops its int result.
    template <typename... Args>
    int32_t Call(const char* name, const char* letters, Args... args)
    {
        (Push(args), ...);
        ScriptFunctionDef* def = ScriptCommandCall::Find(name, letters);
        EXPECT_NE(def, nullptr) << name;
        // A fatal gtest assertion cannot be used in a function that returns a value, so a missing
        // command is reported above and left by hand.
        if (def == nullptr)
            return -999;
        EXPECT_TRUE(vm.CallHost(def)) << name;
        return vm.PopInt();
    }
    // For queries without arguments: a float result has to be popped as a float, where Call() pops
    // an int.
    float CallFloat(const char* name)
    {
        EXPECT_TRUE(vm.CallHost(ScriptCommandCall::Find(name, "F"))) << name;
        return vm.PopFloat();
    }
    // The overload picks the type pushed, so a literal has to match its letter: 1.0f for F, 1 for
    // I. A plain 1 for an F would push an int.
    void Push(int32_t v) { vm.PushInt(v); }
    void Push(float v) { vm.PushFloat(v); }
    void Push(const char* v) { vm.PushText(ScriptString(v)); }
    // The camera steps since the last look: each update switches the collision layers to the camera's once.
    int Updates()
    {
        int count = 0;
        for (const std::string& layer : scene.layers)
            count += layer == "camera/-" ? 1 : 0;
        // Clearing the record makes each count start at the last look. It also drops the other
        // layers recorded so far.
        scene.layers.clear();
        return count;
    }

    ScopedGxState gx;
    // Must stay declared ahead of `ports`, which is constructed from it; members are initialised
    // in the order of their declaration.
    CallTrace trace;
    FakeActorWorld ports{trace};
    FakeGameCameraScene scene;
    FakeScriptCameraWorld others;
    FakeEventWorld events;
    Player player;
    std::unique_ptr<ActorManager> manager;
    ScriptInstance* own = nullptr;
    ScriptVM vm;
    float stored[4] = {};
};


TEST_F(ScriptCameraCommands, ThePlayerCameraStartsBehindThePlayerWhateverInitCamerasArgument)
{
    player.rotation.y = 1.0f;
    struct Case {
        const char* name;
        const char* letters;
        int32_t argument;
    };
    // An argument of -1 marks the command that takes none; the branch below then calls it without
    // one.
    for (const Case& c : {Case{"PCCameraInit", "I", -1}, Case{"InitCamera", "II", 0}, Case{"InitCamera", "II", 1}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.argument));
        // Both angles are cleared for each case, so each command has to write them itself.
        manager->cameraYaw = 0.0f;
        manager->cameraPitch = 0.0f;
        trace.calls.clear();
        if (c.argument < 0)
            Call(c.name, c.letters);
        else
            Call(c.name, c.letters, c.argument);
        // Behind the player is the player's yaw plus pi, wrapped by one full turn: 1 + 3.1416 -
        // 6.2832 = -2.1416.
        EXPECT_NEAR(manager->cameraYaw, 1.0f + kPi - 2.0f * kPi, 1e-5f);
        EXPECT_EQ(manager->cameraPitch, 0.5f);
        EXPECT_EQ(trace.Count("camera-mode 1 0"), 1) << "not forced";
    }

    // A fixed camera keeps its mode unless the second form forces the change.
    ports.cameraMode = kCameraFixed;
    trace.calls.clear();
    Call("InitCamera", "II", 1);
    Call("InitCamera2", "III", 1, 0);
    EXPECT_EQ(trace.Count("camera-mode 1 0"), 0);
    // The last argument forces the change. The recorded line is the same as for an unforced one,
    // so the force shows only in the change being made at all from a fixed camera.
    Call("InitCamera2", "III", 0, 1);
    EXPECT_EQ(trace.Count("camera-mode 1 0"), 1);

    manager->player = nullptr;
    // Cleared so that a run without a player would show as the 0.5 written above.
    manager->cameraPitch = 0.0f;
    Call("PCCameraInit", "I");
    EXPECT_EQ(manager->cameraPitch, 0.0f) << "no player, nothing";
}

TEST_F(ScriptCameraCommands, ACameraMotionPlaysUnderTheModeLockButLeavesTheModeAndEndsInTheEasedView)
{
    GameCamera& camera = GameCamera::Instance();
    Ga2Writer w;
    w.length = 6000;
    w.roots = {CameraTake("TAKE", {0, 10, 0}, {0, 0, 50}, 6000)};
    // `loaded` owns the motion for the length of the test; the script's slot only borrows the
    // pointer.
    loaded.push_back(std::make_unique<LoadedMotion>(w));
    own->motions[2] = loaded.back()->motion;

    // -1 and 32 lie outside the slots and 3 is an empty one. Each must leave the camera without a
    // motion.
    for (int32_t slot : {-1, 32, 3}) {
        Call("SetCameraMotion", "IIIT", 0, slot, "TAKE");
        EXPECT_EQ(camera.motion, nullptr) << slot;
    }
    Call("SetCameraMotion", "IIIT", 99, 2, "TAKE");
    EXPECT_EQ(camera.motion, nullptr) << "no such script";

    Call("SetCameraNoChangeMode", "II", 1);
    // Script number 0 means the caller, whose slot 2 was filled above. The motion starts despite
    // the lock, which holds back only the mode.
    Call("SetCameraMotion", "IIIT", 0, 2, "TAKE");
    EXPECT_NE(camera.motion, nullptr);
    EXPECT_EQ(camera.mode, kCameraPlayer) << "the lock keeps the mode";
    EXPECT_TRUE(scene.gate) << "the player's camera is held";
    EXPECT_EQ(Call("IsCameraMotion", "I"), 1);

    Call("SetCameraNoChangeMode", "II", 0);
    // The same script named by its id, and the take in small letters: the name is matched without
    // regard to case. With the lock off, the mode now follows.
    Call("SetCameraMotion", "IIIT", own->Id(), 2, "take");
    EXPECT_EQ(camera.mode, kCameraMotion);
    Call("SetCameraPosition", "IIFFF", 0, 5.0f, 6.0f, 7.0f);
    // The rotation comes after the position on purpose: it must rewrite only the 3x3 part and
    // leave the fourth column alone. With y at pi / 2, row 0 column 2 is sin(pi / 2) = 1.
    Call("SetCameraRotation", "IIFFF", 0, 0.3f, kPi / 2.0f, 0.3f);
    EXPECT_EQ(camera.motionPlacement.m[1][3], 6.0f);
    EXPECT_NEAR(camera.motionPlacement.m[0][2], 1.0f, 1e-5f) << "a quarter turn about y";
    EXPECT_EQ(camera.motionPlacement.m[2][3], 7.0f) << "the turn keeps the translation";
    Call("SetCameraPosition", "IIFFF", 99, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(camera.motionPlacement.m[1][3], 6.0f) << "no such script";

    Call("EndCameraMotion", "I");
    EXPECT_EQ(camera.mode, kCameraEased);
    EXPECT_EQ(camera.motion, nullptr);
    EXPECT_FALSE(scene.gate);
    EXPECT_EQ(Call("IsCameraMotion", "I"), 0);
}

TEST_F(ScriptCameraCommands, TheViewAnglesAndTheProjectionReadAndWrite)
{
    GameCamera& camera = GameCamera::Instance();
    camera.eye = {0, 5, 0};
    camera.target = {10, 5, 0};
    // This angle is measured from straight up, so a level look gives pi / 2 and a look 45 degrees
    // below level gives 3 * pi / 4.
    EXPECT_NEAR(CallFloat("GetCameraOirRotation"), kPi / 2.0f, 1e-5f) << "level";
    // The heading is measured from +z towards +x, so a look along +x is a quarter turn.
    EXPECT_NEAR(CallFloat("GetCameraYAxisRotation"), kPi / 2.0f, 1e-5f) << "along +x";
    camera.target = {0, -5, 10};
    EXPECT_NEAR(CallFloat("GetCameraOirRotation"), kPi * 3.0f / 4.0f, 1e-5f) << "looking down at 45 degrees";

    Call("SetFov", "IF", 40.0f);
    EXPECT_EQ(CallFloat("GetFov"), 40.0f);
    EXPECT_EQ(GcRender.aspect, 4.0f / 3.0f) << "the aspect stays";
    Call("StoreProjection", "I");
    // 70 differs from the stored 40, so the last read can give 40 only if the restore worked.
    Call("SetFov", "IF", 70.0f);
    Call("ReStoreProjection", "I");
    EXPECT_EQ(CallFloat("GetFov"), 40.0f);

    struct Aspect {
        int32_t mode;
        float expected;
    };
    // Mode -1 means 4:3 and mode 1 means 16:9, both ignoring the 2.5 passed along. The other modes
    // tried, 0 and 7, take the passed value.
    for (const Aspect& a : {Aspect{-1, 1.3333334f}, Aspect{1, 1.7777778f}, Aspect{0, 2.5f}, Aspect{7, 2.5f}}) {
        Call("SetAspectRate", "IFI", 2.5f, a.mode);
        EXPECT_EQ(manager->aspect, a.expected) << a.mode;
    }
    EXPECT_EQ(GcRender.aspect, 4.0f / 3.0f) << "the perspective itself waits for the next camera step";
}

TEST_F(ScriptCameraCommands, TheSwitchesSetTheCameraAndTheActorManager)
{
    GameCamera& camera = GameCamera::Instance();
    Call("SetCameraChangeMode", "II", kCameraFixed);
    EXPECT_EQ(camera.mode, kCameraFixed);
    Call("SetCameraNoChangeMode", "II", 1);
    // With the lock on, the request is dropped and the fixed mode from the first call stays.
    Call("SetCameraChangeMode", "II", kCameraEased);
    EXPECT_EQ(camera.mode, kCameraFixed) << "locked";
    Call("SetCameraVisible", "II", 0);
    EXPECT_EQ(camera.enabled, 0);
    Call("SetCameraCollision", "II", 1);
    EXPECT_EQ(camera.motionCollision, 1);

    manager->cameraFlag2 = 1;
    Call("ResetMotionCamera", "I");
    EXPECT_EQ(manager->cameraFlag2, 0);
    // The argument is reduced to a flag: 3 is stored as 1.
    Call("SetCameraAutoReturnDisEnable", "II", 3);
    EXPECT_EQ(manager->frozen, 1);
    // Sets the angle in two places, the actor manager's yaw and the camera's battle angle.
    // Move2CameraSetAngle below writes only the second.
    Call("SetBattleCameraAngle", "IF", 0.7f);
    EXPECT_EQ(manager->cameraYaw, 0.7f);
    EXPECT_EQ(camera.battleViewAngle, 0.7f);
    Call("Move2CameraSetAngle", "IF", 0.2f);
    EXPECT_EQ(camera.battleViewAngle, 0.2f);
    EXPECT_EQ(manager->cameraYaw, 0.7f) << "only the camera's angle";
    Call("SetNoAspectChange", "II", 1);
    EXPECT_EQ(manager->aspect, 4.0f / 3.0f);

    // The snap steps the camera once and applies it to the view.
    camera.fixedEye = {1, 2, 3};
    camera.fixedTarget = {1, 2, 30};
    // Drops the steps recorded so far, so that the next count holds the snap's alone.
    Updates();
    // The camera was switched off earlier in this test and is switched on again for the snap.
    Call("SetCameraVisible", "II", 1);
    Call("Move2CameraLinearSkip", "I");
    EXPECT_EQ(Updates(), 1);
    Vec3 eye{};
    // Read back from the render state, not from the camera, so the 3 proves that the view was
    // applied as well as stepped.
    GcGetCamera(&eye, nullptr, nullptr);
    EXPECT_EQ(eye.z, 3.0f);
}

TEST_F(ScriptCameraCommands, EventCamerasAreMadeEndedAndDeletedByHandle)
{
    // The arguments are kind, radius, trigger point, target and eye. The points run from 1 to 9,
    // so any swapped pair would show in the checks below.
    const int32_t plain = Call("SetEventCamera", "IIFFFFFFFFFF", 1, 10.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f,
                               7.0f, 8.0f, 9.0f);
    // The same camera with a return mode at the end. Its -1 must give the same result as the form
    // without that argument.
    const int32_t third = Call("SetEventCamera3", "IIFFFFFFFFFFI", 1, 10.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f,
                               7.0f, 8.0f, 9.0f, -1);
    EventCamera* a = FindEventCamera(plain);
    EventCamera* b = FindEventCamera(third);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (EventCamera* camera : {a, b}) {
        EXPECT_EQ(camera->kind, 1);
        EXPECT_EQ(camera->radius, 10.0f);
        EXPECT_EQ(camera->triggerPoint.z, 3.0f);
        EXPECT_EQ(camera->target.x, 4.0f);
        EXPECT_EQ(camera->eye.z, 9.0f);
        EXPECT_EQ(camera->returnMode, kCameraPlayer) << "-1 takes the mode current at creation";
        EXPECT_EQ(camera->owner, own->Id());
    }
    const int32_t returning = Call("SetEventCamera3", "IIFFFFFFFFFFI", 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                   0.0f, 0.0f, 0.0f, kCameraFixed);
    EXPECT_EQ(FindEventCamera(returning)->returnMode, kCameraFixed);
    // The short form takes only target and eye; the kind is fixed to the circle and the radius to
    // 0.
    EventCamera* second = FindEventCamera(Call("SetEventCamera2", "IFFFFFF", 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind, kEventCameraCircle);
    EXPECT_EQ(second->radius, 0.0f);
    EXPECT_EQ(second->target.x, 1.0f);
    EXPECT_EQ(second->eye.x, 4.0f);

    // Only an active camera can be ended this way. Once active it moves to the ending state, not
    // straight to off.
    EXPECT_EQ(Call("ExitEventCamera2", "II", plain), 0) << "still waiting";
    a->state = kEventCameraActive;
    EXPECT_EQ(Call("ExitEventCamera2", "II", plain), 1);
    EXPECT_EQ(a->state, kEventCameraEnding);
    EXPECT_EQ(Call("ExitEventCamera2", "II", 0), 0);

    // Deleting a camera also lets go of the hold. It is set again below to show that handle 0 does
    // not reach that step.
    events.cameraHold = true;
    Call("DeleteEventCamera", "II", third);
    EXPECT_EQ(b->state, kEventCameraOff);
    EXPECT_FALSE(events.cameraHold);
    events.cameraHold = true;
    Call("DeleteEventCamera", "II", 0);
    EXPECT_TRUE(events.cameraHold) << "handle 0 names nothing";

    // A camera is owned by the script that makes it, so without a caller none is made and the
    // handle is 0.
    CurrentScriptId = 0;
    EXPECT_EQ(Call("SetEventCamera2", "IFFFFFF", 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f), 0) << "no calling script";
}

TEST_F(ScriptCameraCommands, ModelNodeCamerasFollowTheActorOfTheEntryTheScriptsName)
{
    ASSERT_GT(ScriptGlobalVars.int32s.count, 2u);
    // Global 2 holds the number of a common-object entry. Entry 4 has no actor yet, so the first
    // call finds no model to follow.
    ScriptGlobalVars.int32s.elements[2] = 4;
    EXPECT_EQ(Call("SetEventGmfCameraEyeMove", "IIFTIFFF", 0, 50.0f, "HEAD", 60, 0.1f, 0.2f, 30.0f), 0)
        << "no actor in the entry";

    RecordingActor actor("NPC", 1000);
    actor.model = BuildModel();
    manager->actorSlots[3] = &actor;
    // Completes the chain the command walks: global 2 names entry 4, the entry names actor slot 3,
    // and the actor there lends its model.
    manager->cmnObjs[4].actorSlot = 3;
    EventGmfCamera* eye = FindEventGmfCamera(
        Call("SetEventGmfCameraEyeMove", "IIFTIFFF", 0, 50.0f, "HEAD", 60, 0.1f, 0.2f, 30.0f));
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->model, actor.model);
    EXPECT_EQ(eye->mode, 0);
    EXPECT_STREQ(eye->nodeName, "HEAD");
    EXPECT_EQ(eye->radius, 50.0f);
    EXPECT_EQ(eye->countdown, 60);
    EXPECT_EQ(eye->countdownOwner, nullptr) << "0 lets the countdown run";
    EXPECT_EQ(eye->yawOffset, 0.1f);
    EXPECT_EQ(eye->pitch, 0.2f);
    EXPECT_EQ(eye->distance, 30.0f);

    // In this form the last three floats are a fixed eye point, (1, 2, 3), where the eye form
    // reads yaw offset, pitch and distance. The nonzero first argument gives the countdown an
    // owner.
    EventGmfCamera* target =
        FindEventGmfCamera(Call("SetEventGmfCameraTgtMove", "IIFTIFFF", 9, 0.0f, "ROOT", 5, 1.0f, 2.0f, 3.0f));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->mode, 1);
    EXPECT_NE(target->countdownOwner, nullptr);
    EXPECT_EQ(target->eyePoint.y, 2.0f);
    EXPECT_EQ(target->pitch, 0.0f);

    // Unlike ExitEventCamera2, this switches the camera off at once and does not need it to be
    // active first.
    EXPECT_EQ(Call("ExitEventGmfCamera", "II", EventCameraHandle(target)), 1);
    EXPECT_EQ(target->state, kEventCameraOff);
    EXPECT_EQ(target->endFlag, 1);
    EXPECT_EQ(Call("ExitEventGmfCamera", "II", 0), 0);

    ScriptGlobalVars.int32s.elements[2] = 1000;
    EXPECT_EQ(Call("SetEventGmfCameraEyeMove", "IIFTIFFF", 0, 50.0f, "HEAD", 60, 0.1f, 0.2f, 30.0f), 0)
        << "an entry past the table";
    // The actor is a local and the cameras follow its model, so both the cameras and the slot are
    // cleared before it goes out of scope.
    DeleteAllEventCameras();
    manager->actorSlots[3] = nullptr;
}

TEST_F(ScriptCameraCommands, ACirclesCameraIsGivenHeldWokenWithoutAndStopped)
{
    EventCircleParams params;
    params.radius = 5.0f;
    const int32_t handle = CreateEventAreaCircle(params, false);
    EventAreaCircle* circle = FindEventAreaCircle(handle);
    ASSERT_NE(circle, nullptr);
    // The eye comes first and the target second, the reverse of SetEventCamera.
    Call("StageSetEventAreaCircleCamPos", "IIFFFFFF", handle, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
    EXPECT_EQ(circle->cameraMode, 2);
    EXPECT_EQ(circle->cameraEye.y, 2.0f);
    EXPECT_EQ(circle->cameraTarget.z, 6.0f);
    EXPECT_EQ(circle->cameraHold, 0);
    Call("StageSetEventAreaCircleCamPosHold", "IIFFFFFF", handle, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
    EXPECT_EQ(circle->cameraHold, 1);

    Call("StageSetEventAreaCircleWakeUpNoCamera", "II", handle);
    EXPECT_EQ(circle->wakeState, kCircleWakeRequested);
    EXPECT_EQ(circle->cameraEnabled, 0);
    EXPECT_EQ(circle->sleepMessage, -1);

    // The camera is made by hand and set active, since the stop is meant to bring a running camera
    // to its ending state.
    circle->triggerCamera = CreateEventCamera(0, 0, {}, {}, {}, 0, 0, 0, false, -1, false);
    circle->triggerCamera->state = kEventCameraActive;
    Call("StopEventAreaCircleCamera", "II", handle);
    EXPECT_EQ(circle->triggerCamera->state, kEventCameraEnding);
    EXPECT_EQ(circle->camerasStopped, 1);
    // Handle 0 names no circle. Each call must still run through the VM and give back a result.
    for (const char* name : {"StageSetEventAreaCircleWakeUpNoCamera", "StopEventAreaCircleCamera"})
        Call(name, "II", 0);
}

TEST_F(ScriptCameraCommands, TheVehicleCameraGlidesAfterThePlayerWithItsOwnFieldOfView)
{
    GameCamera& camera = GameCamera::Instance();
    // Checked before any ride has begun, so the untouched mode, field of view and gate are those
    // of the start.
    Call("SetEFL_BusCamera", "II", 1);
    EXPECT_EQ(camera.mode, kCameraPlayer) << "mode 1 changes nothing";
    EXPECT_EQ(camera.fixedFovSet, 0);
    EXPECT_FALSE(others.vehicleCamera);
    EXPECT_FALSE(scene.gate);

    player.position = {0, 0, 0};
    Call("SetEFL_BusCamera", "II", 0);
    EXPECT_EQ(camera.mode, kCameraFixed);
    EXPECT_EQ(camera.previousMode, kCameraEased);
    EXPECT_TRUE(others.vehicleCamera);
    EXPECT_TRUE(scene.gate);
    EXPECT_EQ(camera.fixedEye.y, 29.0f);
    EXPECT_EQ(camera.fixedEye.z, 143.0f);
    EXPECT_EQ(camera.fixedTarget.z, 21.203f);
    EXPECT_EQ(camera.fixedFov, 0.44262773f);
    EXPECT_EQ(camera.fixedFovSet, 1);

    // Past the right edge the eye stops at 10 and the look point leads; both glide a tenth of the way.
    player.position.x = 20.0f;
    Call("SetEFL_BusCamera", "II", 0);
    // The eye's goal is 10, and a tenth of the way from 0 is 1.0. The look point's 1.6 means a
    // goal of 16.
    EXPECT_NEAR(camera.fixedEye.x, 1.0f, 1e-5f);
    EXPECT_NEAR(camera.fixedTarget.x, 1.6f, 1e-5f);

    Call("SetEFL_BusCamera", "II", -1);
    EXPECT_FALSE(others.vehicleCamera);
    EXPECT_FALSE(scene.gate);
    EXPECT_EQ(camera.mode, kCameraPlayer);

    // Locked on to an enemy, the camera comes closer; a new ride starts at its goals.
    RecordingActor enemy("ENEMY", 3);
    player.lockTarget = &enemy;
    // The last ride was ended with -1, so this call starts a new one and jumps to its goals
    // without gliding. The eye stops at -15 on this side, against 10 on the other.
    player.position.x = -25.0f;
    Call("SetEFL_BusCamera", "II", 0);
    EXPECT_EQ(camera.fixedEye.x, -15.0f);
    EXPECT_NEAR(camera.fixedTarget.x, -21.0f, 1e-5f);
    EXPECT_EQ(camera.fixedEye.y, 25.593f);
    EXPECT_EQ(camera.fixedEye.z, 60.0f);
    // The enemy is a local, so the player must let go of it before the test ends.
    player.lockTarget = nullptr;

    // Mode 50 takes the saved view when there is one.
    others.hasSavedView = true;
    others.savedEye = {7, 7, 7};
    others.savedTarget = {8, 8, 8};
    Call("SetEFL_BusCamera", "II", 50);
    EXPECT_EQ(camera.fixedEye.x, 7.0f);
    EXPECT_EQ(camera.fixedTarget.x, 8.0f);
}

TEST_F(ScriptCameraCommands, TheOrwenCameraPlacesThePlayerAndSettlesTheCameraOverTwoHundredAndTwoSteps)
{
    GameCamera& camera = GameCamera::Instance();
    camera.mode = kCameraFixed;
    // Drops earlier steps, so that the count below belongs to the command alone.
    Updates();
    Call("InitOrwenCam", "IFFF", 3.0f, 0.0f, -4.0f);
    // Two rounds, each one step followed by a hundred: 202 in all.
    EXPECT_EQ(Updates(), 1 + 100 + 1 + 100);
    EXPECT_EQ(camera.mode, kCameraPlayer);
    EXPECT_EQ(player.position.x, 3.0f);
    EXPECT_EQ(player.position.z, -4.0f);

    // This flag is global; TearDown clears it. The steps still run in full, and only the mode is
    // left as it was.
    NoDorvinMode = true;
    camera.mode = kCameraFixed;
    Call("InitOrwenCam", "IFFF", 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(Updates(), 202);
    EXPECT_EQ(camera.mode, kCameraFixed) << "the flag keeps the camera's mode";

    manager->player = nullptr;
    Call("InitOrwenCam", "IFFF", 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(Updates(), 0) << "no player, nothing";
}

TEST_F(ScriptCameraCommands, MiniDemoDisplayAndEnemyRequestsPassOnWithTheirNumbersChecked)
{
    // Points -1 and 4 lie just outside the range and 3 is its last valid number. The refused ones
    // must leave no line in the list compared at the end.
    for (int32_t point : {-1, 4})
        Call("StartCountDownCamera", "IIFFFFFF", point, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
    others.countDown = true;
    Call("StartCountDownCamera", "IIFFFFFF", 3, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
    Call("SetCameraStay", "I");
    // Asks for the same thing as SetCameraStay, so the list holds that line twice.
    Call("SetMiniDemoAfterCameraStay", "I");
    // Passed on as a flag, so 2 arrives as 1, while the 9 of the next command is passed on
    // unchanged.
    Call("SetMiniDemoCameraValid", "II", 2);
    Call("SetMiniDemoEndPauseFadeNoCamera", "II", 9);
    Call("RequestDeathOutOfCameraAllFightingZako", "I");
    RecordingActor car("CAR", 1000);
    car.cmnObjIndex = 8;
    manager->actorSlots[1] = &car;
    manager->cmnObjs[8].actorSlot = 1;
    // Only entry 8 has an actor. Entry 7 is empty and the other two lie outside the table, so a
    // single request may get through.
    for (int32_t entry : {8, 7, -1, 1000})
        Call("RequestDeleteZakoCarOutOfCamera", "II", entry);
    manager->actorSlots[1] = nullptr;
    // The whole list is compared, so the order counts and any extra request fails. The count-down
    // line records the point with the first and last coordinate.
    EXPECT_EQ(others.calls, (std::vector<std::string>{"count-down 3 1 6", "mini-demo stay", "mini-demo stay",
                                                      "mini-demo valid 1", "mini-demo end 9", "grunts die out of view",
                                                      "delete out of view 8"}));
}

} // namespace
