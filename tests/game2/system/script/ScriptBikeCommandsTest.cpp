// The motorbike commands as a script's call reaches them, on the town's bike: its speed curve, placement on
// and off the bike stages, a mount that happens once, the calls that fail without a bike, the wire-pull
// poll, and the reset between scenes that ends the calling thread's frame.
#include <cmath>
#include <string>

#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/player/BikeRiderFixture.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"

namespace {

// Runs the motorbike commands by name through `call` and checks what they leave on the bike, the
// player, the stage and the sounds. In the letters, the first is the result type and the rest are
// the argument types, so "IFFFFFF" takes six floats and answers an int. The commands find their
// bike through `player.bike`, so a test takes it away by clearing that pointer for the length of
// one call. Tests that swap the bike's model or the stage manager's event script put the old
// values back themselves.
class ScriptBikeOfTheTown : public ScriptRuntimeOver<BikeRiderOn<ActorModelFixture>> {
protected:
    // The bike taken from the player for one call (and given back).
    int32_t WithoutBike(const char* name, const char* letters, std::initializer_list<ScriptArg> args = {})
    {
        // The answer is held in a local because the call must run while the pointer is null, and
        // the bike must be back before the caller's next check.
        Bike* kept = player.bike;
        player.bike = nullptr;
        const int32_t answer = call.Int(name, letters, args);
        player.bike = kept;
        return answer;
    }

    ScriptCommandCall call;
};

TEST_F(ScriptBikeOfTheTown, TheSpeedFollowsASineOfTheThrottle)
{
    struct Case {
        float throttle;
        float speed;
    };
    // The curve is sin(throttle * pi / 2): half throttle gives sin(pi / 4) = 0.7071, well above a
    // straight line's 0.5, while both ends stay at 0 and 1.
    for (const Case& c : {Case{1.0f, 1.0f}, Case{0.5f, 0.7071f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.throttle);
        bike->throttle = c.throttle;
        EXPECT_NEAR(call.Float("GetBikeSpeed", "F"), c.speed, 1e-4f);
    }
    // The last case left the throttle at 0. Full throttle here makes sure that the 0 read below
    // comes from the missing bike.
    bike->throttle = 1.0f;
    Bike* kept = player.bike;
    player.bike = nullptr;
    EXPECT_EQ(call.Float("GetBikeSpeed", "F"), 0.0f);
    player.bike = kept;
}

TEST_F(ScriptBikeOfTheTown, ThePlacementMovesTheBikeOnlyOnABikeStage)
{
    EXPECT_EQ(call.Int("SetBikePosRot", "IFFFFFF", {10.0f, 1.0f, 20.0f, 0.1f, 0.7f, 0.2f}), 1);
    EXPECT_EQ(bike->position.x, 10.0f);
    EXPECT_EQ(bike->position.z, 20.0f);
    EXPECT_EQ(bike->rotation.x, 0.1f);
    EXPECT_EQ(bike->rotation.y, 0.7f);
    // The roll is read from `drawRotation`, while pitch and yaw are read from `rotation`.
    EXPECT_EQ(bike->drawRotation.z, 0.2f);

    // 100.0 keeps the yaw through the move; the rotation step then writes it as given.
    const float yaw = bike->rotation.y;
    EXPECT_TRUE(player.PlaceBike({0.0f, 0.0f, 0.0f}, 100.0f));
    EXPECT_EQ(bike->rotation.y, yaw);
    EXPECT_EQ(call.Int("SetBikePosRot", "IFFFFFF", {-5.0f, 0.0f, 5.0f, 0.0f, 100.0f, 0.0f}), 1);
    EXPECT_EQ(bike->rotation.y, 100.0f);
    EXPECT_EQ(bike->position.x, -5.0f);

    // The refused call answers 0 and must leave both the x of -5 and the yaw of 100 from the call
    // before, so neither the move nor the rotation step may run ahead of the stage test.
    stage.stageId = 20;
    EXPECT_EQ(call.Int("SetBikePosRot", "IFFFFFF", {50.0f, 0.0f, 50.0f, 0.0f, 1.0f, 0.0f}), 0);
    EXPECT_EQ(bike->position.x, -5.0f) << "not a bike stage: nothing moves";
    EXPECT_EQ(bike->rotation.y, 100.0f);
    stage.stageId = 72;
}

TEST_F(ScriptBikeOfTheTown, RidingTwiceMountsOnceAndAnswersOneBothTimes)
{
    // Starts off the bike, so that the 5 on the player and the 2 on the bike can only come from
    // the mount.
    bike->hudShown = 0;
    player.mainState = 0;
    bike->state = 0;
    EXPECT_EQ(call.Int("RideBike", "I"), 1);
    EXPECT_EQ(player.mainState, 5);
    EXPECT_EQ(bike->state, 2);
    // Throttle 0.5 and state 3 are markers: a second mount would set the state back to 2. The call
    // still answers 1, as riding already counts as success.
    bike->throttle = 0.5f;
    bike->state = 3;
    EXPECT_EQ(call.Int("RideBike", "I"), 1);
    EXPECT_EQ(bike->throttle, 0.5f) << "not mounted again";
    EXPECT_EQ(bike->state, 3);
    EXPECT_EQ(WithoutBike("RideBike", "I"), 0);
}

TEST_F(ScriptBikeOfTheTown, TheBikesSwitchesFailWithoutItAndSetItsBytesWithIt)
{
    for (const char* name : {"SetBikeStop", "SetCantRideOnBikeFlag", "SetCantGetOffBikeFlag", "SetBikeBattle"}) {
        SCOPED_TRACE(name);
        // SetBikeStop takes no argument and the other three take one int, so the letters have to
        // differ for the lookup to find the command.
        EXPECT_EQ(std::string(name) == "SetBikeStop" ? WithoutBike(name, "I") : WithoutBike(name, "II", {1}), -1);
    }
    // The answer for a missing bike differs between commands: 0 here, -1 for the four above.
    EXPECT_EQ(WithoutBike("SetBikeAttackMode", "I"), 0);
    EXPECT_EQ(WithoutBike("SetCantCallBikeFlag", "II", {1}), 1) << "the player's own flag";

    EXPECT_EQ(call.Int("SetBikeAttackMode", "I"), 1);
    EXPECT_EQ(bike->attackMode, 1);
    // Any nonzero value should not be stored as it is: the 3 arrives in the byte as 1.
    EXPECT_EQ(call.Int("SetBikeBattle", "II", {3}), 1);
    EXPECT_EQ(bike->battleRide, 1);
    EXPECT_EQ(call.Int("SetBikeBattle", "II", {0}), -1) << "switching it off reads as a failed call";
    EXPECT_EQ(bike->battleRide, 0);
    call.Int("SetCantRideOnBikeFlag", "II", {1});
    call.Int("SetCantGetOffBikeFlag", "II", {1});
    call.Int("SetLostBikeFlag", "II", {1});
    EXPECT_EQ(bike->cannotRideOn, 1);
    EXPECT_EQ(bike->cannotGetOff, 1);
    EXPECT_EQ(player.bikeLost, 1);
    // Set by the call made while the bike was away, which shows that the flag is kept on the
    // player.
    EXPECT_EQ(player.cannotCallBike, 1);
    bike->state = 7;
    // With a bike the stop answers 0, so 0 is success here and -1 the failure.
    EXPECT_EQ(call.Int("SetBikeStop", "I"), 0);
    EXPECT_EQ(bike->state, 2);

    player.bikeCameraView = 1;
    call.Int("SetBikeSight", "I");
    EXPECT_EQ(bike->cameraDistance.target, 30.0f);
    player.bikeCameraView = 3;
    // 12 is a marker that differs from the 30 written for view 1, so a write in view 3 would show.
    bike->cameraDistance.target = 12.0f;
    call.Int("SetBikeSight", "I");
    EXPECT_EQ(bike->cameraDistance.target, 12.0f) << "views 3 and above change nothing";
}

TEST_F(ScriptBikeOfTheTown, TheWirePullAnswersOnceTheTakeOffHasComeFarEnough)
{
    // The take-off as a motion of 60 frames on a model it binds to (the fixture's bike motions are empty).
    Model* bikeModel = bike->model;
    bike->model = BuildModel();
    ASSERT_TRUE(bike->model->PlayMotion(1.0f, Load(6000), 0, true));
    bike->motionIndex = 24;
    const float end = bike->model->GetMotionEndFrame(0);
    ASSERT_GT(end, 0.0f);
    struct Case {
        float progress;
        float asked;
        int32_t pulled;
    };
    // `asked` is the share of the motion that must have played. A share of 2.0 could never be
    // reached, yet 0.95 satisfies it and 0.85 does not, so large requests are capped between those
    // two. A negative request is met at frame 0.
    for (const Case& c : {Case{0.25f, 0.5f, 0}, Case{0.6f, 0.5f, 1}, Case{0.85f, 2.0f, 0}, Case{0.95f, 2.0f, 1},
                          Case{0.0f, -1.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.progress << " " << c.asked);
        // A successful poll lowers the jump power to 0.75, so it is set again for each case;
        // otherwise a later failing case would read the old 0.75.
        bike->jumpPower = 1.0f;
        bike->model->SetMotionFrame(0, c.progress * end, false);
        EXPECT_EQ(call.Int("mGetWiryStart", "IF", {c.asked}), c.pulled);
        EXPECT_EQ(bike->jumpPower, c.pulled != 0 ? 0.75f : 1.0f);
    }
    // Asking for a share of 0 leaves the progress nothing to miss, so the 0 answered here comes
    // from the motion number, which is no longer 24.
    bike->motionIndex = 3;
    EXPECT_EQ(call.Int("mGetWiryStart", "IF", {0.0f}), 0) << "another motion";
    bike->model = bikeModel;
}

TEST_F(ScriptBikeOfTheTown, TheStagesEventMotionsPlayOnTheBikeOnlyForALivingCaller)
{
    ScriptInstance* event = ScriptInstance::FindById(ScriptInstance::Create());
    Motion* motion = Load(6000);
    // The motion sits in the event script's slots, not in the caller's. The command reaches it
    // through the stage manager's `eventScriptId`.
    event->motions[2] = motion;
    // Must be read before the first GetInstance(), which makes the manager when there is none.
    const bool madeStageManager = StageManager::Instance() == nullptr;
    const int32_t savedEvent = StageManager::GetInstance().eventScriptId;
    StageManager::GetInstance().eventScriptId = event->Id();
    bike->motionIndex = 4;
    // Slot 2 is filled and would play, so only the missing caller can stop this call.
    CurrentScriptId = 0;
    call.Int("SetBikeMotionBgResource", "III", {2, 1});
    EXPECT_EQ(bike->motionIndex, 4) << "no calling script";
    CurrentScriptId = ScriptInstance::Create();
    for (int32_t slot : {3, 40, -1})
        call.Int("SetBikeMotionBgResource", "III", {slot, 1});
    EXPECT_EQ(bike->motionIndex, 4) << "empty slots and numbers outside the slots play nothing";
    call.Int("SetBikeMotionBgResource", "III", {2, 1});
    // The stage's motion plays under index 35, and the index it replaced, 4, is saved beside it.
    EXPECT_EQ(bike->motionIndex, 35);
    EXPECT_EQ(bike->savedMotionIndex, 4);
    EXPECT_EQ(bike->model->GetCurrentMotion(), motion);
    // The motion is the fixture's: the instance must not release it.
    event->motions[2] = nullptr;
    StageManager::GetInstance().eventScriptId = savedEvent;
    // A manager this test made goes with it, so a later test makes its own through its own services.
    if (madeStageManager)
        StageManager::GetInstance().Teardown();
}

TEST_F(ScriptBikeOfTheTown, TheSceneResetStopsTheBikeRestoresTheViewAndEndsTheThreadsFrame)
{
    ScriptAssembler a;
    a.AddImport("AllBikeAndPcClear", I, {});
    // Clear(): AllBikeAndPcClear(); ++global[30].
    a.AddFunction("Clear").code.CallImport(0).EndStatement().Var(I, 1, 30).Op(kPreIncrement).EndStatement().Return();
    ScriptInstance* instance = Loaded(a);
    // Global 30 shows how far the thread has come: it stays 0 until the statement after the
    // command runs.
    ScriptGlobalVars.Set<int32_t>(30, 0);
    manager->viewAngle = 40.0f;
    bike->state = 3;
    player.SetMainState(5, false);
    ASSERT_NE(instance->CallFunction("Clear", I, 0), nullptr);
    CurrentScriptId = instance->Id();
    // Two steps bring the command's effects but not the increment, which the third step runs. A
    // further step here would break the check for 0.
    instance->Step();
    instance->Step();
    EXPECT_EQ(Global(30), 0) << "the thread stopped after the command";
    EXPECT_EQ(manager->viewAngle, 55.0f);
    EXPECT_EQ(bike->state, 0);
    EXPECT_EQ(player.mainState, 0);
    EXPECT_EQ(player.motionId, 0);
    instance->Step();
    EXPECT_EQ(Global(30), 1) << "and goes on in the next frame";
}

TEST_F(ScriptBikeOfTheTown, TheBikesMusicStopsOverEighteenFramesAndItsSoundsMuteAndComeBack)
{
    // The handle is also kept in a local, because the stop overwrites the bike's slot with -1 and
    // the trace is checked against the handle.
    const int32_t music = bike->sounds[Bike::kStartSound] = sounds.PlaySound(2881, {});
    const int32_t engine = bike->sounds[Bike::kEngineLoop] = sounds.PlaySound(2736, {});
    sounds.volumes[engine] = 0.8f;
    trace.calls.clear();
    EXPECT_EQ(call.Int("StopBikeBGM", "I"), 0);
    EXPECT_EQ(bike->sounds[Bike::kStartSound], -1);
    EXPECT_EQ(call.Int("StopBikeBGM", "I"), 0) << "no music left: nothing more";
    // Eighteen frames are passed as 1800, 100 units to a frame. Comparing the whole list also
    // proves that the second call sent no stop.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"stop " + std::to_string(music) + " 1800"}));
    EXPECT_EQ(WithoutBike("StopBikeBGM", "I"), -1);

    call.Int("BikeMuteSe", "I");
    EXPECT_EQ(bike->soundsMuted, 1);
    EXPECT_EQ(sounds.volumes[engine], 0.0f);
    call.Int("BikeResumeSe", "I");
    EXPECT_EQ(bike->soundsMuted, 0);
    // The volume returns to 0.8, not to full, so the level from before the muting has to be
    // remembered.
    EXPECT_EQ(sounds.volumes[engine], 0.8f);
    EXPECT_EQ(WithoutBike("BikeMuteSe", "I"), 0) << "without a bike nothing happens, and the call holds";
}

} // namespace
