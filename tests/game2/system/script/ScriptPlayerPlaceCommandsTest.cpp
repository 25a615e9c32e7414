// The player commands that place and turn the player as a script's call reaches them: the camera snap of
// the scene placements, the strict distance test, the placement facing a point with its event camera, and
// the walk into and out of a scene.
#include <cmath>

#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/stage/StageManager.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Gives each test a live calling script, a published player and known values in the globals that
// the placement commands touch. The stage manager, the camera and the event camera list outlive a
// test, so TearDown has to undo what SetUp and the commands leave in them.
class ScriptPlacingThePlayer : public ScriptRuntimeOver<PlayerThinkFixture> {
protected:
    void SetUp() override
    {
        ScriptRuntimeOver<PlayerThinkFixture>::SetUp();
        caller = ScriptInstance::FindById(ScriptInstance::Create());
        // A command takes its calling script from this global: the facing test finds this id as
        // the owner of the event camera, and gets no camera once it is 0.
        CurrentScriptId = caller->Id();
        NoDorvinMode = false;
        // Asked before the GetInstance() below, which makes a manager when there is none; asked
        // after it, the answer would always be false and TearDown would leave the manager behind.
        madeStageManager = StageManager::Instance() == nullptr;
        savedBegun = StageManager::GetInstance().stageBegun;
        StageManager::GetInstance().stageBegun = 0;
    }
    void TearDown() override
    {
        // Cameras made by a command stay in a shared list. Left there, they would be what a later
        // test finds at the head of it.
        DeleteAllEventCameras();
        NoDorvinMode = false;
        GameCamera::Instance().modeLocked = 0;
        // Written back before the possible Teardown(), so that a manager from before the test
        // keeps the value it had.
        StageManager::GetInstance().stageBegun = savedBegun;
        // A manager this fixture made goes with it, so a later test makes its own through its own services.
        if (madeStageManager)
            StageManager::GetInstance().Teardown();
        ScriptRuntimeOver<PlayerThinkFixture>::TearDown();
    }
    // Only the manager's pointer is cleared. The fixture's player object lives on, but commands no
    // longer find it.
    void Unpublish() { manager->player = nullptr; }

    ScriptInstance* caller = nullptr;
    // stageBegun as it stood before SetUp zeroed it; zero is needed so that a change to 1 can be
    // put down to a command.
    uint8_t savedBegun = 0;
    bool madeStageManager = false;
    ScriptCommandCall call;
};

TEST_F(ScriptPlacingThePlayer, ScenePlacementsMarkThePlayerAndSnapTheCameraTheBareOneDoesNot)
{
    // In the signature the first letter is the result and the others are the arguments: an int
    // back, then position x, y, z and rotation x, y, z.
    call.Int("SetPcPosRotOnly", "IFFFFFF", {10.0f, 2.0f, -4.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(player.position.x, 10.0f);
    EXPECT_EQ(player.position.z, -4.0f);
    EXPECT_EQ(player.rotation.y, 1.0f);
    EXPECT_EQ(player.placedByScript, 0);
    EXPECT_EQ(StageManager::GetInstance().stageBegun, 0);

    // Zeroed so that a non-zero x afterwards can only come from the call, which places the player
    // at x 30.
    GameCamera::Instance().target = {0.0f, 0.0f, 0.0f};
    call.Int("SetPcPosRot", "IFFFFFF", {30.0f, 0.0f, 40.0f, 0.0f, -0.5f, 0.0f});
    EXPECT_EQ(player.position.x, 30.0f);
    EXPECT_EQ(player.rotation.y, -0.5f);
    EXPECT_EQ(player.placedByScript, 1);
    EXPECT_EQ(StageManager::GetInstance().stageBegun, 1) << "the stage counts as begun";
    EXPECT_NE(GameCamera::Instance().target.x, 0.0f) << "the camera took the new place at once";

    // The reads: each axis, and nothing for another axis.
    struct Read {
        int32_t axis;
        float position;
        float rotation;
    };
    // Axis 0 is x, 1 is y and 2 is z. For the height the expected value is the player's own, not
    // the 0 that was passed, so the row checks the read and not where the placement put the player
    // vertically.
    for (const Read& r : {Read{0, 30.0f, 0.0f}, Read{2, 40.0f, 0.0f}, Read{1, player.position.y, -0.5f}}) {
        SCOPED_TRACE(r.axis);
        EXPECT_EQ(call.Float("GetPcPos", "FI", {r.axis}), r.position);
        EXPECT_EQ(call.Float("GetPcRot", "FI", {r.axis}), r.rotation);
    }
    EXPECT_EQ(call.Float("GetPcPos", "FI", {3}), 0.0f);
    EXPECT_EQ(call.Float("GetPcRot", "FI", {-1}), 0.0f);
    EXPECT_EQ(call.Float("GetPcRotY", "F"), -0.5f);
}

TEST_F(ScriptPlacingThePlayer, TheDistanceTestIsStrict)
{
    call.Int("SetPcPosRotOnly", "IFFFFFF", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    player.position = {0.0f, 0.0f, 0.0f};
    struct Case {
        float x, z, r;
        int32_t inside;
    };
    // From the origin, (3, 4) is exactly 5 away: radius 5 leaves it outside and 5.001 takes it in.
    // (30, 40) is 50 away. In the last row distance and radius are both 0, and 0 < 0 is false, so
    // a zero radius does not even hold the player's own spot.
    for (const Case& c : {Case{3.0f, 4.0f, 5.0f, 0}, Case{3.0f, 4.0f, 5.001f, 1}, Case{30.0f, 40.0f, 5.0f, 0},
                          Case{0.0f, 0.0f, 0.0f, 0}}) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(call.Int("IsPcDistance", "IFFFF", {c.x, 0.0f, c.z, c.r}), c.inside);
    }
}

TEST_F(ScriptPlacingThePlayer, FacingAPointPlacesThePlayerOutAlongTheYawAndLeavesTheCircleCamera)
{
    const float yaw = 0.5f, d = 6.0f;
    const Vec3 centre{100.0f, 3.0f, -20.0f};
    // Kept so that the generator can be rewound: once to replay the draws by hand, once to repeat
    // the placement from the same start.
    const uint32_t seed = GameRandSeed;
    call.Int("SetPosRotforPC", "IFFFFF", {centre.x, centre.y, centre.z, yaw, d});
    // The offset is d along (sin yaw, cos yaw): x is 100 + 6 * 0.479 = 102.88 and z is -20 + 6 *
    // 0.878 = -14.73. Adding half a turn to the yaw makes the player look back along that line.
    EXPECT_NEAR(player.position.x, centre.x + d * std::sin(yaw), 1e-4f);
    EXPECT_NEAR(player.position.z, centre.z + d * std::cos(yaw), 1e-4f);
    EXPECT_NEAR(player.rotation.y, WrapAngle(yaw + kPi), 1e-6f) << "facing back at the point";

    // Two draws of the game's generator, as a circle's own placement takes them.
    GameRandSeed = seed;
    // The drawn values are dropped; only the seed they leave behind is wanted, for the comparison
    // after the second placement.
    RandBelow(31);
    RandBelow(61);
    const uint32_t afterTwoDraws = GameRandSeed;
    // An assertion that stops the test, because the checks below read through this pointer.
    ASSERT_NE(EventCameraList().Next(), nullptr);
    const auto* camera = static_cast<const EventCamera*>(EventCameraList().Next());
    EXPECT_EQ(camera->kind, kEventCameraZone);
    EXPECT_EQ(camera->radius, 15.0f);
    EXPECT_EQ(camera->owner, caller->Id());
    // The circle of radius 20 whatever d is: its trigger 16 out, the look-at 8 out and 12 up.
    EXPECT_NEAR(camera->triggerPoint.x, centre.x + 16.0f * std::sin(yaw), 1e-4f);
    EXPECT_NEAR(camera->triggerPoint.z, centre.z + 16.0f * std::cos(yaw), 1e-4f);
    EXPECT_NEAR(camera->target.x, centre.x + 8.0f * std::sin(yaw), 1e-4f);
    EXPECT_NEAR(camera->target.y, centre.y + 12.0f, 1e-4f);
    EXPECT_NEAR(camera->target.z, centre.z + 8.0f * std::cos(yaw), 1e-4f);
    // The eye 15 from the look-at, to the side of the yaw within the drawn 15 degrees, up or down within 30.
    const Vec3 v{camera->eye.x - camera->target.x, camera->eye.y - camera->target.y, camera->eye.z - camera->target.z};
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 15.0f, 1e-3f);
    // atan2 takes x first because a yaw here means x = sin and z = cos. The middle of the allowed
    // range is a quarter turn below the yaw: 0.5 - 1.571 = -1.071.
    const float side = std::atan2(v.x, v.z) - (yaw - kPi / 2);
    EXPECT_LE(std::fabs(WrapAngle(side)), 15.0f * kPi / 180.0f + 1e-4f);
    // Height over length gives the sine of the elevation, which holds only because the length was
    // just checked to be 15.
    EXPECT_LE(std::fabs(std::asin(v.y / 15.0f)), 30.0f * kPi / 180.0f + 1e-4f);
    GameRandSeed = seed;
    // A distance of 0 puts the player on the point itself, and the two draws are still taken.
    call.Int("SetPosRotforPC", "IFFFFF", {centre.x, centre.y, centre.z, yaw, 0.0f});
    EXPECT_EQ(GameRandSeed, afterTwoDraws) << "each placement draws twice";

    // The two placements above left cameras in the list; it must be empty for a null head to show
    // that the next call made none.
    DeleteAllEventCameras();
    CurrentScriptId = 0;
    call.Int("SetPosRotforPC", "IFFFFF", {centre.x, centre.y, centre.z, yaw, d});
    EXPECT_EQ(EventCameraList().Next(), nullptr) << "no camera without a calling script";
}

TEST_F(ScriptPlacingThePlayer, AWalkStartsRestartedAndItsStopIsPolledToTheIdle)
{
    // The walk motion is already playing, well past its start, so frame 0 after the command proves
    // a restart and not merely that motion 3 is on.
    player.PlayMotion(3, true, 0, true, 1.0f);
    MotionAt(3000.0f);
    EXPECT_EQ(call.Int("SetPcPosRotToWalkStart", "IFFFF", {5.0f, 0.0f, 5.0f, 1.5f}), 1);
    EXPECT_EQ(player.motionId, 3);
    EXPECT_EQ(player.model->GetMotionFrame(0), 0.0f) << "restarted although it was playing";
    EXPECT_EQ(player.rotation.y, 1.5f);
    EXPECT_EQ(player.placedByScript, 1);

    // The frame reached decides which stop is chosen: 1000 gives motion 5 and, further down, 4000
    // gives motion 6. The first call starts the stop, later calls poll it, and 1 comes back only
    // once the stop motion has ended and the player is idle in motion 0.
    MotionAt(1000.0f);
    EXPECT_EQ(call.Int("SetPcPosRotToWalkStop", "I"), 0);
    EXPECT_EQ(player.motionId, 5) << "early in the walk: the short stop";
    EXPECT_EQ(call.Int("SetPcPosRotToWalkStop", "I"), 0) << "still stopping";
    EndMotion();
    EXPECT_EQ(call.Int("SetPcPosRotToWalkStop", "I"), 1);
    EXPECT_EQ(player.motionId, 0);

    player.PlayMotion(3, true, 0, true, 1.0f);
    MotionAt(4000.0f);
    call.Int("SetPcPosRotToWalkStop", "I");
    EXPECT_EQ(player.motionId, 6) << "later in the walk: the long stop";

    EXPECT_EQ(call.Int("SetPcPosRotToPlayMotionOpenDoor", "IFFFF", {0.0f, 0.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(player.motionId, 121);
    // The sense is the reverse of the walk stop's poll: 1 while the door motion plays, 0 when it
    // has ended.
    EXPECT_EQ(call.Int("IsSetPcPosRotToPlayMotionOpenDoor", "I"), 1);
    EndMotion();
    EXPECT_EQ(call.Int("IsSetPcPosRotToPlayMotionOpenDoor", "I"), 0);

    // Without a player the stop poll answers 0, the same as while still stopping, so a script that
    // waits for 1 keeps waiting.
    Unpublish();
    EXPECT_EQ(call.Int("SetPcPosRotToWalkStart", "IFFFF", {0.0f, 0.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(call.Int("SetPcPosRotToWalkStop", "I"), 0);
    EXPECT_EQ(call.Float("GetPcRotY", "F"), 0.0f);
}

TEST_F(ScriptPlacingThePlayer, ARequestedPlacementIsKeptAndHandsTheCameraToThePlayerUnlessBarred)
{
    GameCamera& camera = GameCamera::Instance();
    camera.mode = kCameraFixed;
    // The request stores the position and rotation and also moves the player at once, but unlike
    // SetPcPosRot it leaves placedByScript at 0.
    call.Int("RequestPcPosRot", "IFFFFFF", {7.0f, 0.0f, 8.0f, 0.0f, 2.0f, 0.0f});
    EXPECT_EQ(player.placementRequested, 1);
    EXPECT_EQ(player.requestedPosition.x, 7.0f);
    EXPECT_EQ(player.requestedRotation.y, 2.0f);
    EXPECT_EQ(player.position.z, 8.0f);
    EXPECT_EQ(player.placedByScript, 0);
    EXPECT_EQ(camera.mode, kCameraPlayer);

    // The first request changed the mode, so it is set to fixed again; otherwise the second check
    // could not tell a kept camera from one handed over.
    camera.mode = kCameraFixed;
    call.Int("SetNoDorvinMode", "II", {1});
    call.Int("RequestPcPosRot", "IFFFFFF", {7.0f, 0.0f, 8.0f, 0.0f, 2.0f, 0.0f});
    EXPECT_EQ(camera.mode, kCameraFixed) << "the no-Dorvin mode keeps the camera";
}

} // namespace
