// The player's movement by the stick: speeds and the motions of each stance, the facing relative to the
// camera, strafing, dodges, the stance layers and the turn toward the stick.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/player/PlayerThinkFixture.h"

namespace {

// Sets the stick, the camera and the player's state fields by hand, then makes one movement call
// and checks the yaw, position, motion number or layer weights it leaves. Yaw 0 faces +z and
// positive yaw turns toward +x, which the expected angles rely on. State carries over between the
// cases of a test, so each loop sets again the fields its result depends on. Tests that lock a
// target clear lockTarget before they end, so the player keeps no pointer to the actor.
class PlayerMovement : public PlayerThinkFixture {
protected:
    // Joins a new actor at ground height on each call but does not lock it; the caller sets
    // lockTarget.
    RecordingActor* Target(float x, float z)
    {
        RecordingActor* target = Join("ZAK", 3);
        target->position = {x, 0.0f, z};
        return target;
    }
};

TEST_F(PlayerMovement, SpeedFollowsTheModeAndABonusModeOverridesIt)
{
    struct Case {
        int32_t state;
        uint8_t sprint;
        uint8_t carry;
        int32_t bonus;
        float speed;
    };
    // With no mode set the code adds no speed of its own, yet UpdateLocomotion still returns true.
    // A bonus mode gives 1.33332 even with sprint on, which alone would give 3.2.
    const Case cases[] = {
        {0, 0, 0, 0, 0.0f},     {0, 1, 0, 0, 3.2f},     {0, 0, 1, 0, 0.4f},
        {0, 0, 0, 1, 1.33332f}, {3, 0, 0, 1, 1.33332f}, {0, 1, 0, 1, 1.33332f},
    };
    Stick(0.0f, 127.0f);
    for (const Case& c : cases) {
        player.mainState = c.state;
        player.sprint = c.sprint;
        player.hugWalk = c.carry;
        player.bonusModeTimer = c.bonus;
        // Each call moves the player by one frame, so without this the distances would add up from
        // case to case.
        player.position = {0.0f, 0.0f, 0.0f};
        EXPECT_TRUE(player.UpdateLocomotion(false));
        // In these checks heightOffset holds the frame's forward speed, whatever its name
        // suggests.
        EXPECT_FLOAT_EQ(player.heightOffset, c.speed) << c.state << " " << int(c.sprint) << " " << c.bonus;
        EXPECT_NEAR(player.position.z, c.speed, 1e-4f);
        EXPECT_NEAR(player.position.x, 0.0f, 1e-4f);
    }
}

TEST_F(PlayerMovement, TheStickSteersRelativeToTheCameraOrTheLockTarget)
{
    struct Case {
        Vec3 eye; // the camera looks at the origin from here
        float stickX;
        float stickY;
        float yaw;
    };
    const float halfPi = 1.5707964f;
    // The second case is negative because a camera looking along +z has -x on its right. In the
    // last, down means toward the camera, which stands on the +z side, so the yaw is 0 again.
    const Case cases[] = {
        {{0, 10, -50}, 0.0f, 127.0f, 0.0f},     // up: away from the camera
        {{0, 10, -50}, 127.0f, 0.0f, -halfPi},  // right of the screen
        {{-50, 10, 0}, 0.0f, 127.0f, halfPi},   // the camera looking along +x
        {{0, 10, 50}, 0.0f, -127.0f, 0.0f},     // down, the camera looking along -z
    };
    for (const Case& c : cases) {
        GameCamera::Instance().eye = c.eye;
        GameCamera::Instance().target = {0.0f, 10.0f, 0.0f};
        Stick(c.stickX, c.stickY);
        EXPECT_NEAR(player.GetStickYaw(), c.yaw, 1e-5f) << c.eye.x << " " << c.eye.z;
    }
    // Locked on, the stick is read toward the target whatever the camera does.
    GameCamera::Instance().eye = {0.0f, 10.0f, -50.0f};
    // The target lies along +x while the camera looks along +z: a yaw read from the camera would
    // be 0, one read from the target is half pi.
    player.lockTarget = Target(40.0f, 0.0f);
    Stick(0.0f, 127.0f);
    EXPECT_NEAR(player.GetStickYaw(), halfPi, 1e-5f);
    player.mainState = 3;
    player.bladeDrawn = 1;
    player.UpdateLocomotion(false);
    EXPECT_NEAR(player.rotation.y, halfPi, 1e-5f) << "faces the target";
    player.lockTarget = nullptr;
}

TEST_F(PlayerMovement, AStanceChangeKeepsThePlaceInTheWalkCycle)
{
    player.mainState = 3;
    player.bladeDrawn = 1;
    // The stance walk 130 must be playing first, as its frame is what the change to 142 carries
    // over; a fresh start would put 142 at frame 0.
    player.PlayMotion(Set(130), true, 0, true, 1.0f);
    MotionAt(3000.0f); // half of its 60 frames
    Stick(0.0f, 127.0f);
    player.UpdateLocomotion(false);
    EXPECT_EQ(player.motionId, Set(142));
    EXPECT_FLOAT_EQ(player.model->GetMotionFrame(0), 3000.0f);
    EXPECT_FLOAT_EQ(player.heightOffset, 0.0f) << "the drawn stance moves by its motion";

    // Off the analogue path (a walk-flag stage walk) the stance walk is 130, free walk 3.
    player.stanceWalkFlag = 1;
    // Starts from a motion other than the expected one, so that finding 130 afterwards proves a
    // switch.
    player.PlayMotion(Set(139), true, 0, true, 1.0f);
    player.UpdateLocomotion(false);
    EXPECT_EQ(player.motionId, Set(130));
    player.mainState = 0;
    player.UpdateLocomotion(false);
    EXPECT_EQ(player.motionId, 3);
    player.stanceForceWalk = 1;
    // Motion 3 is already current, so another is played first to make the forced walk's choice
    // visible.
    player.PlayMotion(8, true, 0, true, 1.0f);
    player.UpdateLocomotion(false);
    EXPECT_EQ(player.motionId, 3);
    EXPECT_FLOAT_EQ(player.heightOffset, 0.0f);

    Stick(0.0f, 0.0f);
    EXPECT_FALSE(player.UpdateLocomotion(false)) << "no stick, no move";
}

TEST_F(PlayerMovement, StrafeMotionsByAxisAndHeldCharge)
{
    struct Case {
        int32_t holding; // the motion playing: 0 none, else the held charge's set motion
        float x;
        float z;
        int32_t expected;
    };
    // The sign of the one non-zero axis picks the motion within a group of four, and the motion
    // playing picks the group. Holding 163 with x at -1 gives 146; holding 165 with the same stick
    // gives 150.
    const Case cases[] = {
        {0, 1, 0, 136},   {0, -1, 0, 139},  {0, 0, 1, 130},   {0, 0, -1, 133},
        {163, 1, 0, 147}, {163, -1, 0, 146}, {163, 0, 1, 144}, {163, 0, -1, 145},
        {165, 1, 0, 151}, {165, -1, 0, 150}, {165, 0, 1, 148}, {165, 0, -1, 149},
    };
    for (const Case& c : cases) {
        // Without a charge, common motion 0 is played, which ends the charge left by the case
        // before.
        player.PlayMotion(c.holding != 0 ? Set(c.holding) : 0, true, 0, true, 1.0f);
        player.PlayStrafeMotion(c.x, c.z);
        EXPECT_EQ(player.motionId, Set(c.expected)) << c.holding << " " << c.x << " " << c.z;
    }
}

TEST_F(PlayerMovement, ADodgeNeedsALockTargetAndRoom)
{
    Press(15); // the dodge input 0
    EXPECT_FALSE(player.StartDodge(4)) << "no lock target";
    RecordingActor* target = Target(0.0f, 100.0f);
    player.lockTarget = target;
    player.chainStep = 2;
    // The argument 4 asks for the direction from the input; lower values such as 3 name it.
    // Direction 0 plays motion 28 and direction 3 plays 31.
    EXPECT_TRUE(player.StartDodge(4));
    EXPECT_EQ(player.motionId, 28);
    EXPECT_EQ(player.chainStep, 0);

    EXPECT_TRUE(player.StartDodge(3)) << "a direction given needs no input";
    EXPECT_EQ(player.motionId, 31);

    // Closeness refuses a dodge only with this flag up: at 20 the dodge fails, closeDodge lifts
    // the refusal, and at 30 it passes without closeDodge.
    target->queryB = true;
    target->position = {0.0f, 0.0f, 20.0f};
    EXPECT_FALSE(player.StartDodge(4)) << "an attacking target this close";
    player.closeDodge = 1;
    EXPECT_TRUE(player.StartDodge(4));
    target->position = {0.0f, 0.0f, 30.0f};
    player.closeDodge = 0;
    EXPECT_TRUE(player.StartDodge(4)) << "25 away is room enough";

    player.PlayMotion(Set(163), true, 0, true, 1.0f);
    EXPECT_FALSE(player.StartDodge(4)) << "not while holding a charge";
    // Ends the charge, so that the next refusal can only come from controlOn.
    player.PlayMotion(0, true, 0, true, 1.0f);
    player.controlOn = 0;
    EXPECT_FALSE(player.StartDodge(4));
    player.controlOn = 1;
    ReleaseAll();
    EXPECT_FALSE(player.StartDodge(4)) << "no input to take the direction from";

    // A dodge out of a battery charge closes the charge gauge.
    Press(13);
    player.chargeTimer = 1;
    EXPECT_TRUE(player.StartDodge(4));
    EXPECT_EQ(player.motionId, 31);
    EXPECT_EQ(player.chargeTimer, 0);
    // The count covers the whole test, so it also shows that the earlier dodges, made with no
    // charge running, left the gauge alone.
    EXPECT_EQ(trace.Count("ShowChargeGauge 0"), 1);
    player.lockTarget = nullptr;
}

TEST_F(PlayerMovement, TheStanceLayersFollowTheFollowerAndAComboRowChangeEndsTheChain)
{
    player.mainState = 3;
    // Lays the three stance layers that the weights below are set on.
    player.PlayStanceIdle(false, 1.0f);
    struct Case {
        float value;
        float weights[3];
    };
    // Slot 0 takes the positive part of the follower's value, slot 2 the negative part and slot 1
    // the rest, so the weights sum to 1: -0.25 gives 0, 0.75 and 0.25.
    for (const Case& c : {Case{0.5f, {0.5f, 0.5f, 0.0f}}, Case{-0.25f, {0.0f, 0.75f, 0.25f}}, Case{0.0f, {0, 1, 0}}}) {
        player.stanceFollower.Set(c.value);
        player.UpdateStanceLayers(false);
        for (int32_t slot = 0; slot < 3; ++slot)
            EXPECT_FLOAT_EQ(player.model->GetLayerWeight(slot), c.weights[slot]) << c.value << " " << slot;
    }
    // Row 3 after row 2 is a change, which drops the chain step, raises the reset mark and sets
    // the idle timer to 60000.
    player.comboRow = 3;
    player.lastComboRow = 2;
    player.chainStep = 2;
    player.idleTimer = 5;
    player.UpdateStanceLayers(false);
    EXPECT_EQ(player.chainStep, 0);
    EXPECT_EQ(player.comboResetPending, 1);
    EXPECT_EQ(player.idleTimer, 60000);
    player.comboResetPending = 0;
    // Row 11 differs from both rows used before, so the chain survives because of the row's number
    // and not for want of a change.
    player.comboRow = 11;
    player.chainStep = 2;
    player.UpdateStanceLayers(false);
    EXPECT_EQ(player.chainStep, 2) << "rows 10 to 13 keep the chain";
}

TEST_F(PlayerMovement, ATurnEndsWhenItArrivesOrTheTargetIsClose)
{
    const float pi = 3.1415927f;
    struct Case {
        float yaw;
        float turnYaw;
        float targetZ; // 0: no target
        bool resets;
    };
    // In the wrapped case the plain difference is about 6.18, but the shorter way round is 0.1,
    // inside the 0.15 band. The last two cases are a full 1.0 apart, so only the target's distance
    // decides them.
    const Case cases[] = {
        {0.5f, 0.6f, 0.0f, true},               // within 0.15
        {pi - 0.05f, -pi + 0.05f, 0.0f, true},  // the band wraps past pi
        {0.5f, 1.5f, 10.0f, true},              // a target closer than 15
        {0.5f, 1.5f, 20.0f, false},             // turning on
    };
    for (const Case& c : cases) {
        player.lockTarget = c.targetZ != 0.0f ? Target(0.0f, c.targetZ) : nullptr;
        player.rotation.y = c.yaw;
        player.turnYaw = c.turnYaw;
        // A rate that is neither the reset value 0.3 nor the free rate 0.005, so reading 0.3
        // afterwards means the turn was ended.
        player.steeringRate = 0.1f;
        Stick(0.0f, 0.0f);
        player.UpdateTurnReset();
        EXPECT_EQ(player.steeringRate == 0.3f, c.resets) << c.yaw << " " << c.turnYaw;
    }
    // At the free rate only a stick moved by more than 25 ends the turn.
    player.lockTarget = nullptr;
    player.steeringRate = 0.005f;
    // The stick is compared with the x noted for the turn: 30 is only 20 away and the turn goes
    // on, 40 is 30 away and ends it. The last case left yaw and turnYaw 1.0 apart, so arrival
    // plays no part.
    player.turnStickX = 10.0f;
    Stick(30.0f, 0.0f);
    player.UpdateTurnReset();
    EXPECT_FLOAT_EQ(player.steeringRate, 0.005f);
    Stick(40.0f, 0.0f);
    player.UpdateTurnReset();
    EXPECT_FLOAT_EQ(player.steeringRate, 0.3f);
}

} // namespace
