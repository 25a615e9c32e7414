// The player's draw and what surrounds it: the tiger's resources and feet, the fade near the camera, the spawn effects, the placement on the ground, the stage-change teardown, the talk input and the
// camera drive's view of the player.
#include <gtest/gtest.h>

#include "game2/actor/ActorModelFixture.h"
#include "game2/effect/GeneralEffectsInstall.h"
#include "game2/effect/Smoke.h"
#include "game2/model/ModelDrawState.h"
#include "game2/player/Player.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeActorModelServices.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/PlayerLoaded.h"
#include "support/ravav/RslWriter.h"

namespace {

// The fake maker writes into the same trace as the base fixture, so a test can compare the order
// of effect calls, camera calls and draw state in one text. Each test sets player fields directly,
// calls one player or manager method, then reads either the trace or the fields; most clear the
// trace first so that set-up calls are not counted.
class PlayerDrawing : public ActorModelFixture {
protected:
    // The pad state is static and one test presses a button in it, so it is initialised on both
    // sides of a test to keep that press from reaching the next.
    PlayerDrawing() : effects(trace) { GcPad::Init(); }
    ~PlayerDrawing() override { GcPad::Init(); }

    // A resource list whose "TIGER" table holds count motions and, ninth, a model with the four toes.
    void ListWithTiger(int count)
    {
        // Entry order matters here: entries 0 to 7 are motions and the model can only be the
        // ninth. A count of 8 therefore gives motions alone, and 9 gives the full table.
        RslWriter tiger;
        tiger.stringTable = false;
        for (int i = 0; i < count && i < 8; ++i) {
            Ga2Writer motion;
            Ga2Writer::Track root;
            root.name = "body";
            motion.roots = {root};
            tiger.Item("TGR_M" + std::to_string(i) + ".ga2", motion.Build(false));
        }
        if (count > 8) {
            Gm2Writer model;
            model.roots = {Gm2Node("body", {Gm2Node("toeL"), Gm2Node("toeR"), Gm2Node("bToeL"), Gm2Node("bToeR")})};
            tiger.Item("TIGER", model.Build(false));
        }
        RslWriter list;
        list.Table("TIGER", tiger);
        // The table is opened over these bytes by pointer, so they are kept in the fixture instead
        // of a local. A second call replaces them and opens the table again.
        listBytes = list.Build(false);
        player.resourceTable = RslTable::Open(listBytes.data(), uint32_t(listBytes.size()));
    }

    FakeEffectMaker effects;
    Player player;
    Bytes listBytes;
};

TEST_F(PlayerDrawing, TheTigerComesFromANineEntryTableWithItsFourFeetAndGoesAgain)
{
    // The short table comes first, while the player has no tiger yet, so the null pointers show
    // that nothing was taken from it.
    ListWithTiger(8);
    player.LoadTiger();
    EXPECT_EQ(player.tigerModel, nullptr) << "eight entries hold no model";
    EXPECT_EQ(player.tigerFeet, nullptr);

    ListWithTiger(9);
    player.LoadTiger();
    ASSERT_NE(player.tigerModel, nullptr);
    for (Motion* motion : player.tigerMotions)
        EXPECT_NE(motion, nullptr);
    ASSERT_NE(player.tigerFeet, nullptr);
    // Mixed-case node names are found: the model keeps its node names upper-cased as look-ups compare them.
    const char* const feet[] = {"TOEL", "TOER", "BTOEL", "BTOER"};
    for (int i = 0; i < Player::kTigerFeet; ++i) {
        // Equality alone would also pass if both look-ups gave null, which is why the next check
        // asks for a node as well.
        EXPECT_EQ(player.tigerFeet[i].node, player.tigerModel->FindNodeByName(feet[i])) << feet[i];
        EXPECT_NE(player.tigerFeet[i].node, nullptr) << feet[i];
        EXPECT_FLOAT_EQ(player.tigerFeet[i].width, 1.6f);
        EXPECT_FLOAT_EQ(player.tigerFeet[i].front, 5.5f);
        EXPECT_FLOAT_EQ(player.tigerFeet[i].back, -1.2f);
        EXPECT_FLOAT_EQ(player.tigerFeet[i].highHeight, 8.5f);
    }

    // A value other than -1 is set first; otherwise the reset by the release could not be seen.
    player.tigerMotion = 3;
    player.ReleaseTigerModel();
    EXPECT_EQ(player.tigerModel, nullptr);
    EXPECT_EQ(player.tigerMotions[0], nullptr);
    EXPECT_EQ(player.tigerFeet, nullptr);
    EXPECT_EQ(player.tigerMotion, -1);
}

TEST_F(PlayerDrawing, WhileTheTigerIsOutItsFourFeetCastTheShadowsAndItIsTheModel)
{
    ListWithTiger(9);
    player.LoadTiger();
    player.model = BuildModel();
    player.SetFootShadows(true);
    // The ground normal points straight up. The shadow records below hold the plane with its sign
    // turned, so y is expected as -1.
    player.groundContact.plane[1] = 1.0f;

    trace.calls.clear();
    player.DrawFootShadows();
    EXPECT_EQ(trace.Count("drop-shadow"), 2) << "the ankles while the tiger is in";
    EXPECT_EQ(player.GetModel(), player.model);

    // Both fields are needed for the tiger to count as out: the mode flag and time left on the
    // timer. The end of this test clears only the timer and gets the body back.
    player.tigerMode = 1;
    player.bonusModeTimer = 1000;
    trace.calls.clear();
    effects.shadows.clear();
    player.DrawFootShadows();
    // The whole text is compared, so the state must be set once before the four shadows and put
    // back to 0 once after them, with no other traced call between.
    EXPECT_EQ(trace.Text(), "shadow-state 1677 drop-shadow drop-shadow drop-shadow drop-shadow shadow-state 0");
    ASSERT_EQ(effects.shadows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The feet are walked backwards: shadow 0 belongs to foot 3 and shadow 3 to foot 0.
        EXPECT_EQ(effects.shadows[size_t(i)].record.node, player.tigerFeet[3 - i].node) << "from the last foot";
        EXPECT_EQ(effects.shadows[size_t(i)].model, player.tigerModel);
        EXPECT_EQ(effects.shadows[size_t(i)].record.plane.y, -1.0f);
    }
    EXPECT_EQ(player.GetModel(), player.tigerModel);
    EXPECT_EQ(player.SecondModelInUse(), player.tigerModel);
    trace.calls.clear();
    player.Draw();
    EXPECT_EQ(trace.Count("drop-shadow"), 4) << "the draw casts the shadows first";

    player.bonusModeTimer = 0;
    EXPECT_EQ(player.GetModel(), player.model) << "the tiger is out only while the mode runs";
}

TEST_F(PlayerDrawing, TheTigerInThePlayersPlaceStandsWhereThePlayerStandsWithItsOwnSwingBones)
{
    FakeActorModelServices services(trace);
    player.model = BuildModel();
    Model* tiger = BuildModel();
    player.tigerModel = tiger;
    player.position = {4.0f, 1.0f, -2.0f};
    player.rotation.y = 0.5f;
    trace.calls.clear();
    // The tiger model is already present here but tigerActive is still 0, so having the model is
    // not enough to get its bones set up.
    player.UpdateCollisionAndTransform();
    EXPECT_EQ(trace.Count("bone-setup TGR10 1"), 0) << "not while the tiger is behind the player";

    player.tigerActive = 1;
    // Two updates with one set-up expected: repeating it each frame would give a count of 2.
    player.UpdateCollisionAndTransform();
    player.UpdateCollisionAndTransform();
    EXPECT_EQ(trace.Count("bone-setup TGR10 1"), 1) << "set up on its first placement only";
    EXPECT_FLOAT_EQ(tiger->position.x, player.position.x);
    EXPECT_FLOAT_EQ(tiger->position.z, player.position.z);
    // This model came from the fixture and not from LoadTiger, so the player lets go of it before
    // it is destroyed.
    player.tigerModel = nullptr;
}

TEST_F(PlayerDrawing, TheDrawShowsTheBladeEffectsByTheirSwitchOnlyWithTheBladeInHand)
{
    player.model = BuildModel();
    MarkPlayerLoaded(player);
    // The trail is made before the trace is cleared, so only calls from the draws are counted.
    player.bladeTracks[0] = effects.CreateSwordTrail(20);
    player.flags |= kActorWeaponsVisible | kActorBladeEffectsVisible;
    trace.calls.clear();
    player.Draw();
    EXPECT_EQ(trace.Count("on 1"), 0) << "no blade model";

    player.equipSlots[0].model = BuildModel();
    player.Draw();
    // The trace still covers the first draw, so a count of 1 means that this draw alone switched
    // the trail on.
    EXPECT_EQ(trace.Count("on 1"), 1);
    player.flags &= ~kActorBladeEffectsVisible;
    player.Draw();
    EXPECT_EQ(trace.Count("on 0"), 1) << "the switch off hides them";
    player.flags &= ~kActorWeaponsVisible;
    // Cleared here because the earlier draws left one "on 1" and one "on 0", and the claim is that
    // this draw adds neither.
    trace.calls.clear();
    player.Draw();
    EXPECT_EQ(trace.Count("on 0") + trace.Count("on 1"), 0) << "the weapon put away leaves them as they are";
    player.bladeTracks[0] = nullptr;
    player.equipSlots[0].model = nullptr;
}

TEST_F(PlayerDrawing, TheBodyFadesWhenThePlayerCameraComesWithinReach)
{
    player.model = BuildModel();
    player.position = {0.0f, 0.0f, 0.0f};
    world.cameraMode = 1;
    world.cameraPosition = {0.0f, 0.0f, 4.0f};
    // At 60 frames a second 0.3 s is 18 frames, so nineteen updates carry the fade past its end.
    // The eye is 4 units away.
    for (int frame = 0; frame < 19; ++frame)
        player.UpdateCameraFade();
    EXPECT_FLOAT_EQ(player.alphaTween.value, 0.0f) << "gone within 0.3 s";
    EXPECT_FLOAT_EQ(player.model->alphaScale, 0.0f);

    world.cameraPosition = {0.0f, 0.0f, 6.0f};
    for (int frame = 0; frame < 19; ++frame)
        player.UpdateCameraFade();
    // Six units is out of reach in camera mode 1, so the fade runs back. The model's scale is the
    // tween value over 255: 0 gives 0 and 255 gives 1.
    EXPECT_FLOAT_EQ(player.alphaTween.value, 255.0f);
    EXPECT_FLOAT_EQ(player.model->alphaScale, 1.0f);

    // Knocked down, the player stays seen however close the eye.
    world.cameraPosition = {0.0f, 0.0f, 1.0f};
    // One update is enough, since the target is what the distance test decides. At 1 unit it would
    // be 0 without the knockdown exception.
    player.motionId = 57;
    ASSERT_TRUE(player.IsKnockdownMotion());
    player.UpdateCameraFade();
    EXPECT_FLOAT_EQ(player.alphaTween.target, 255.0f);
    player.motionId = 0;

    // In a camera motion only beside a boss that brings the camera close, and then from farther away.
    stage.stageId = 13;
    world.cameraMode = 2;
    // Seven units would not fade the body in mode 1, as 6 already did not, so a fade here can only
    // come from the longer reach used beside a boss.
    world.cameraPosition = {0.0f, 0.0f, 7.0f};
    RecordingActor* boss = Join("BOSS", 20);
    boss->nearCamera = false;
    player.UpdateCameraFade();
    EXPECT_FLOAT_EQ(player.alphaTween.value, 255.0f) << "set at once outside the conditions";
    boss->nearCamera = true;
    for (int frame = 0; frame < 19; ++frame)
        player.UpdateCameraFade();
    EXPECT_FLOAT_EQ(player.alphaTween.value, 0.0f) << "within 8.5 of the eye";
    stage.stageId = 14;
    // A single update takes the value from 0 to 255. Outside the conditions it is set directly and
    // does not run through the tween.
    player.UpdateCameraFade();
    EXPECT_FLOAT_EQ(player.alphaTween.value, 255.0f) << "not a stage of such bosses";
}

TEST_F(PlayerDrawing, SpawningMakesTheMissingEffectsOnceAndTheStageChangeTearsThePerStageStateDown)
{
    player.model = BuildModel();
    trace.calls.clear();
    player.OnSpawn();
    EXPECT_EQ(player.footShadows.count, 2);
    // The order of creation is part of the check. The two smoke set-ups and the two smoke tasks
    // each appear twice because the player keeps a pair of both.
    EXPECT_EQ(trace.Text(), "after-image bolts sword-trail 20 metal-spark slash-smoke-setup slash-smoke-setup "
                            "concentration-lines lines 0 smoke-task 6 3 smoke-task 6 3");
    ASSERT_NE(player.afterImage, nullptr);
    trace.calls.clear();
    // Spawning again must be harmless: what the player already holds is kept, and only empty
    // places are asked for.
    player.OnSpawn();
    EXPECT_EQ(trace.Text(), "metal-spark smoke-task 6 3 smoke-task 6 3")
        << "only the task-kept effects the fake does not make are asked again";

    // Every field the teardown should change is first given another value, so the checks below
    // cannot pass on defaults. One actor serves as both the grabbed one and the throw target, and
    // both pointers must be cleared.
    manager->viewAngle = 70.0f;
    player.tigerMode = 1;
    player.tigerActive = 1;
    player.bonusModeTimer = 5000;
    RecordingActor* held = Join("ZAKO", 5);
    player.grabbedActor = player.throwTarget = held;
    player.controlBytes[5] = 1;
    player.bladeHumSound = 5;
    trace.calls.clear();
    player.ResetForStageChange();
    EXPECT_EQ(player.bladeHumSound, -1) << "the hum fades out and is forgotten";
    EXPECT_EQ(trace.Count("after-image-stop"), 1);
    EXPECT_EQ(trace.Count("camera-sphere-remove"), 1);
    EXPECT_FLOAT_EQ(manager->viewAngle, 55.0f);
    EXPECT_EQ(player.bonusModeTimer, 0);
    EXPECT_EQ(player.tigerMode, 0);
    EXPECT_EQ(player.tigerActive, 0);
    EXPECT_EQ(player.grabbedActor, nullptr);
    EXPECT_EQ(player.throwTarget, nullptr);
    EXPECT_EQ(player.controlBytes[5], 0) << "the stage no longer runs";
    EXPECT_EQ(player.controlBytes[6], 1);

    trace.calls.clear();
    // The start follows the teardown, as between two stages: controlBytes[5] goes from 1 to 0 and
    // back to 1, and the sphere removed above is added once.
    player.OnStageStart();
    EXPECT_EQ(trace.Count("camera-sphere-add"), 1) << "the next stage's start puts the camera's sphere back";
    EXPECT_EQ(player.controlBytes[5], 1);
}

TEST_F(PlayerDrawing, SpawnSmokesThatEndedOnTheirOwnAreMadeAgainAndLeftAloneByTheStageChange)
{
    // The program's maker: a kept smoke with nothing emitted into it ends within two updates, and the
    // player's own code never emits into its two.
    TaskManager::Init();
    // This maker is a local that replaces the fixture's fake, so the fake has to be set again
    // before the test ends.
    GameEffectMaker made;
    SetEffectMaker(&made);
    player.model = BuildModel();
    player.OnSpawn();
    ASSERT_NE(player.afterImage, nullptr);
    ASSERT_NE(player.sparkBolts, nullptr);
    ASSERT_NE(player.metalSpark, nullptr);
    // The handles are copied because the second spawn overwrites the player's own, and the old
    // serials are needed for comparison.
    const TaskHandle first[2] = {player.smokes[0], player.smokes[1]};
    for (const TaskHandle& smoke : first) {
        ASSERT_TRUE(smoke.IsValid());
        EXPECT_EQ(smoke.task->classIndex, Smoke::kClassIndex);
    }
    for (int update = 0; update < 3; ++update)
        TaskManager::UpdatePass();
    for (const TaskHandle& smoke : first)
        EXPECT_FALSE(smoke.IsValid()) << "ended and freed";

    player.OnSpawn();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(player.smokes[i].IsValid()) << "an ended smoke counts as absent: " << i;
        // A new task may be given the address of the freed one, so the serial and not the pointer
        // tells that it is another smoke.
        EXPECT_NE(player.smokes[i].serial, first[i].serial) << i;
    }
    // The second pair ends too, but the player still holds its handles, so the teardown below
    // meets handles whose tasks are gone.
    for (int update = 0; update < 3; ++update)
        TaskManager::UpdatePass();
    // Kills nothing that is gone (the sanitizer build reads any freed smoke touched here).
    player.ResetForStageChange();
    // Invalid would not be enough here, as ended smokes already are; the teardown must also clear
    // the task pointers.
    for (const TaskHandle& smoke : player.smokes)
        EXPECT_EQ(smoke.task, nullptr);

    // The effects from the local maker are ended and the player's pointers to them cleared before
    // the fake returns, so the player's destruction does not meet them.
    player.afterImage->Kill();
    player.sparkBolts->Kill();
    player.metalSpark->Kill();
    player.afterImage = nullptr;
    player.sparkBolts = nullptr;
    player.metalSpark = nullptr;
    SetEffectMaker(&effects);
    TaskManager::Flush();
}

TEST_F(PlayerDrawing, APlacementOnTheGroundTakesTheGroundShadeAndAFreshOneSnapsTheCamera)
{
    player.model = BuildModel();
    trace.calls.clear();
    player.damperOutput = 0.5f;
    player.SetPositionOnGround({1.0f, 2.0f, 3.0f}, 1);
    EXPECT_EQ(player.position.y, 2.0f);
    // The 0.5 left in the damper shows in neither height: the position is exactly 2 and the
    // capsule centre lies 8 below it, at -6.
    EXPECT_FLOAT_EQ(player.bodyCapsule.capsule.centre.y, 2.0f - 8.0f);
    EXPECT_EQ(trace.Count("camera-snap"), 1) << "a fresh placement snaps the player camera";
    // The same point with 0 as second argument must not snap; the trace was not cleared, so the
    // count stays at 1.
    player.SetPositionOnGround({1.0f, 2.0f, 3.0f}, 0);
    EXPECT_EQ(trace.Count("camera-snap"), 1);
}

TEST_F(PlayerDrawing, TheTalkButtonOutOfControlWaitsForTheStagesTalkPartners)
{
    GcPad::State().buttons[27].trigger = 1;
    player.controlOn = 1;
    EXPECT_TRUE(player.IsTalkInput()) << "in control the button alone";
    player.controlOn = 0;
    EXPECT_FALSE(player.IsTalkInput()) << "no partners";
    stage.stageId = 20;
    RecordingActor* holder = Join("HOLD", 36);
    RecordingActor* asker = Join("ASK", 35);
    asker->wantsTalk = true;
    // Out of control three things must hold together: the talk stage, an actor that asks, and none
    // that holds back. The steps below break one at a time.
    EXPECT_TRUE(player.IsTalkInput());
    holder->holdsTalk = true;
    EXPECT_FALSE(player.IsTalkInput()) << "held back";
    holder->holdsTalk = false;
    asker->wantsTalk = false;
    EXPECT_FALSE(player.IsTalkInput()) << "nobody asks";
    // The asker wants to talk again, so the stage number is the only reason left for the refusal.
    asker->wantsTalk = true;
    stage.stageId = 21;
    EXPECT_FALSE(player.IsTalkInput()) << "only on the talk stage";
}

TEST_F(PlayerDrawing, TheCameraDriveStopsAtThePlayersCameraGateAndHoldsItsCameraMotions)
{
    // The drive reads the player through the manager, so the real one stands in for the fixture's
    // fake and is swapped back at the end, before it is destroyed.
    ManagedPlayer* fake = manager->player;
    manager->player = &player;
    world.cameraMode = 2;
    trace.calls.clear();
    player.controlBytes[3] = 1;
    manager->UpdatePlayerCamera();
    EXPECT_EQ(world.cameraMode, 2) << "the gate holds the drive";

    player.controlBytes[3] = 0;
    // The gate is open again, so only the motion can now hold mode 2. The number goes through
    // MotionNumber because motionId holds the converted value.
    player.motionId = player.MotionNumber(152);
    manager->UpdatePlayerCamera();
    EXPECT_EQ(world.cameraMode, 2) << "the player's bound motion holds the camera motion";

    player.motionId = 0;
    manager->UpdatePlayerCamera();
    EXPECT_EQ(world.cameraMode, 1) << "the camera motion ends behind the player";
    manager->player = fake;
}

} // namespace
