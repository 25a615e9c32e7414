// The handlers of the player's walking states (blade put away), the exits of the special moves, the
// blade-check show, the alternate stance, the grab start, the side step around the locked target and the
// watched guide motion. Each handler answers true when it consumed the frame.
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerParts.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/world/StageSegment.h"
#include "libsrc2/ravav/coll/GcHitResult.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kIdleTime = 60000;
constexpr float kBikeFieldOfView = 70.0f;
constexpr int32_t kBikeMountSound = 400;
constexpr int32_t kAltStanceLoopSound = 1639;
constexpr int32_t kAltStanceEndSound = 1640;
constexpr int32_t kSideStepSound = 539;
constexpr int32_t kAltStanceOnNotice = 5;
constexpr int32_t kAltStanceOffNotice = 6;
constexpr float kGrabRange = 20.0f;
constexpr float kGrabHeight = 2.0f;
constexpr float kGrabPlaceDistance = 25.0f;
constexpr float kGrabStepBack = 10.0f;
// Room tests run this far above the feet, clear of the floor.
constexpr float kRoomTestHeight = 3.0f;
constexpr float kSideStepRange = 25.0f;
constexpr float kSideStepGauge = 0.0075f;
constexpr int32_t kBossGuardCounter = 200;
constexpr float kShockPitch = 1.25f;
constexpr uint32_t kShockRampTime = 6000;

// Asks for the motion number too, so a different motion that has stopped does not pass for the end
// of this one.
bool Ended(Player& player, int32_t motion)
{
    return player.motionId == motion && !player.IsMotionPlaying();
}

// In hundredths of a frame, so 1400 is frame 14. Without a model it stays at 0, and steps waiting
// for a time do not go on.
float MotionTime(const Player& player)
{
    return player.model != nullptr ? player.model->GetMotionFrame(0) : 0.0f;
}

bool IsStopMotion(int32_t motion)
{
    return motion == 5 || motion == 6 || motion == 9 || motion == 12;
}

} // namespace

// The side step is allowed while the hold timer is below this limit: at level 1 a timer of 2699
// passes and 2700 does not. For an unlisted level the 0 turns away every timer that is not
// negative.
int32_t Player::DifficultyHoldLimit(int32_t difficulty)
{
    switch (difficulty) {
    case 0:
        return 3000;
    case 1:
        return 2700;
    case 2:
        return 2400;
    default:
        return 0;
    }
}

bool Player::UpdateFreeWalk()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    // Motions 13, 14 and 15 lead into one another and then into the idle motion 0, one link per
    // call.
    if (Ended(*this, 13))
        PlayMotion(14, false, 0, true, 0.1f);
    else if (Ended(*this, 14))
        PlayMotion(15, false, 0, true, 0.1f);
    else if (Ended(*this, 15))
        PlayMotion(0, true, 0, true, 0.1f);

    const int32_t stage = PlayerFrame::Stage();
    // Tested ahead of the busy check below, so a busy motion does not by itself block getting on
    // the bike.
    if ((stage == 41 || stage == 46 || stage == 72) && InControl() && IsBikeMountRequested()) {
        GetPlayerParts().PlaySound(*this, kBikeMountSound);
        ReleaseLockOn();
        mainState = 5;
        if (ActorManager* manager = ActorManager::Instance())
            manager->SetViewAngle(kBikeFieldOfView);
        return true;
    }
    // A busy motion consumes the frame here, so neither the lock nor the stick can cut it short.
    if (IsBusyMotion())
        return true;
    if (state1Lock == 0 && secondLock == 0 && IsSheathedLockInput() && !parts.IsHoldForbiddenByMainTask(*this)) {
        ReleaseLockOn();
        mainState = 1;
        PlayMotion(0, true, 0, false, 0.1f);
        return true;
    }
    if (IsStickMoved()) {
        ReleaseLockOn();
        mainState = 2;
        PlayMotion(3, true, 0, false, 0.1f);
        return true;
    }
    const bool slash = GcPad::State().buttons[21].trigger != 0 || GcPad::State().buttons[22].trigger != 0;
    // A stop motion normally skips this block and is followed to its end below; a press of button
    // 21 or 22 brings it in here as well.
    if ((slash || motionId == 0 || !IsStopMotion(motionId)) && !IsTurnMotion()) {
        if (controlOn != 0) {
            // The countdown moves only while the player has control. When it runs out it is wound
            // up again and one of two idle motions is drawn: an even number gives 1, an odd one 2.
            idleTimer -= PlayerFrame::Step();
            if (idleTimer <= 0) {
                idleTimer = kIdleTime;
                PlayMotion(CrtRand() % 2 + 1, false, 0, true, 0.1f);
            }
        }
        return false;
    }
    if (IsStopMotion(motionId) && !IsMotionPlaying())
        PlayMotion(0, true, 0, true, 0.1f);
    return false;
}

bool Player::UpdateWalkState()
{
    if (motionId == 7 || motionId == 10) {
        // The state is held until the turn has finished, because the facing is changed only then.
        if (IsMotionPlaying())
            return false;
        // The turn motions end facing the other way.
        SetRotation(rotation.x, WrapAngle(rotation.y + kPi), rotation.z);
        if (!IsStickMoved()) {
            // Both arguments are worked out before the call changes motionId, so they still see
            // the old turn: 7 goes to the idle motion 0, 10 to the stop motion 9.
            PlayMotion(motionId == 7 ? 0 : 9, motionId == 7, 0, true, 1.0f);
            ReleaseLockOn();
            mainState = 0;
            return true;
        }
        return UpdateLocomotion(false);
    }
    if (IsStickMoved())
        return UpdateLocomotion(false);
    // Stopping: a walk ends in 5, a run in 9, the fast run in 12. A long run is not told apart here, so the
    // run's other stop (6) is never chosen.
    if (motionId == 3)
        PlayMotion(5, false, 0, true, 0.1f);
    else if (motionId == 8)
        PlayMotion(9, false, 0, true, 0.1f);
    else if (motionId == 11)
        PlayMotion(12, false, 0, true, 0.1f);
    // The state goes back to 0 while the stop motion is still running; UpdateFreeWalk sees it
    // through and then starts motion 0.
    ReleaseLockOn();
    mainState = 0;
    return true;
}

// Picks the state to return to from the blade and the stick: put away gives 0 at rest or 2 moving,
// drawn gives 4 at rest or 3 moving. The alternate stance changes only the motion of the drawn
// blade at rest.
bool Player::UpdateRecoverState()
{
    const bool moved = IsStickMoved();
    if (bladeDrawn == 0) {
        PlayMotion(moved ? 3 : 0, true, 0, false, 0.1f);
        mainState = moved ? 2 : 0;
        ReleaseLockOn();
        return true;
    }
    if (moved) {
        PlayMotion(GetSetMotionNumber(142), true, 0, false, 0.1f);
        mainState = 3;
        return true;
    }
    if (altStance != 0)
        PlayMotion(21, true, 0, false, 0.1f);
    else
        PlayMotionRange(GetSetMotionNumber(127), 3, true, false);
    mainState = 4;
    return true;
}

// Runs step by step on the time of two motions, 123 and then 125, and answers true only once the
// second has ended. If any other motion has taken over, the show starts again from 123.
bool Player::UpdateBladeCheck()
{
    if (motionId != 123 && motionId != 125) {
        PlayMotion(123, false, 0, true, 0.1f);
        bladeCheckStep = 0;
        return false;
    }
    const float time = MotionTime(*this);
    switch (bladeCheckStep) {
    case 0:
        // Tested with "at least", since a frame step may jump past the exact time.
        if (time >= 1400.0f) {
            DrawBladeSilent();
            useWeaponEffect = 1;
            bladeCheckStep = 1;
        }
        break;
    case 1:
        if (time >= 5600.0f)
            bladeCheckStep = 2;
        break;
    case 2:
        if (Ended(*this, 123)) {
            PlayMotion(125, false, 0, true, 0.1f);
            bladeCheckStep = 3;
        }
        break;
    case 3:
        // The motion number is checked along with the time, so a late time of motion 123 cannot
        // put the blade away early.
        if (motionId == 125 && time >= 7000.0f) {
            SheatheBladeSilent();
            useWeaponEffect = 0;
            bladeCheckStep = 4;
        }
        break;
    default:
        if (Ended(*this, 125)) {
            PlayMotion(0, true, 0, true, 0.1f);
            ReleaseLockOn();
            mainState = 0;
            return true;
        }
        break;
    }
    return false;
}

void Player::SetAltStance(bool on)
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    // Asking for the stance already held changes no state and brings no sound or notice; switching
    // it on again merely replays its motion.
    if ((altStance != 0) == on) {
        if (on)
            PlayMotion(21, true, 0, true, 0.2f);
        return;
    }
    altStance = on ? 1 : 0;
    StopDizzyStars();
    if (on) {
        if (bladeDrawn == 0)
            ReleaseLockOn();
        // This is the state at rest; a moved stick replaces it with 3 just below, with the blade
        // drawn or not.
        mainState = bladeDrawn != 0 ? 4 : 0;
        if (IsStickMoved()) {
            PlayMotion(bladeDrawn != 0 ? 22 : 23, true, 0, false, 0.1f);
            mainState = 3;
        } else {
            PlayMotion(21, true, 0, false, 0.1f);
        }
        // -1 means no loop is held. Starting another over a held one would lose the handle needed
        // to stop the first.
        if (altStanceLoopSound == -1)
            altStanceLoopSound = parts.StartLoopSound(*this, kAltStanceLoopSound);
        if (StatusDisplayLink* hud = PlayerFrame::Hud())
            hud->PushNotice(kAltStanceOnNotice);
        return;
    }
    if (bladeDrawn == 0) {
        ReleaseLockOn();
        mainState = 0;
        PlayMotion(0, true, 0, false, 0.1f);
    } else if (mainState != 13) {
        // Main state 13 is not interrupted: it keeps both its number and its motion when the
        // stance ends.
        mainState = 4;
        PlayStanceIdle(false, 0.1f);
    }
    StopSoundNow(altStanceLoopSound);
    GetPlayerParts().PlaySound(*this, kAltStanceEndSound);
    // Both remembered states are brought into line, so going back to either does not return to a
    // state from before the change.
    previousMainState = savedMainState = mainState;
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->PushNotice(kAltStanceOffNotice);
}

bool Player::TryGrabEnemy()
{
    Actor* enemy = FaceNearestEnemy(kGrabRange);
    if (enemy == nullptr || !IsGruntKind(enemy->kind) || !enemy->HasBattleIcon())
        return false;
    if (std::fabs(enemy->position.y - position.y) > kGrabHeight)
        return false;
    // With a lock on, only the locked enemy can be grabbed, even if another one is nearer.
    if (lockTarget != nullptr && lockTarget != enemy)
        return false;
    if (!TryGrab(enemy))
        return false;
    grabbedActor = enemy;
    // Yaw 0 looks along +z: an enemy straight along +x gives a quarter turn, and the forward
    // vector below becomes (1, 0, 0).
    rotation.y = WrapAngle(std::atan2(enemy->position.x - position.x, enemy->position.z - position.z));
    // Needs the new facing, and may move the player, so it has to come after the turn and before
    // the enemy's place is worked out from the position.
    MakeRoomForHeld();
    PlayMotion(93, false, 0, true, 1.0f);
    const Vec3 forward = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    enemy->ReceiveDamage(0.0f, 95, 39, 93, 0.0f, 192, forward, false, this);
    enemy->PlayMotion(95, false, 0, true, 0.1f);
    const Vec3 at = {position.x + forward.x * kGrabPlaceDistance, enemy->position.y,
                     position.z + forward.z * kGrabPlaceDistance};
    enemy->SetPosition(at, 1, 0.0f);
    enemy->SetRotation(enemy->rotation.x, WrapAngle(rotation.y + kPi), enemy->rotation.z);
    // No longer solid, the held enemy is passed over by the push-out in TouchPlayer, which would
    // otherwise drive the two apart.
    enemy->flags = (enemy->flags | kActorHeld) & ~kActorSolid;
    SetImmovable(true);
    // Has to be read before the next line clears the flag, or the enemy's earlier setting would be
    // lost.
    grabbedWasImmovable = (enemy->flags & kActorImmovable) != 0 ? 1 : 0;
    enemy->SetImmovable(false);
    attackTarget = enemy;
    // The grab ends the instant-finish mode's blur.
    if (ActorManager* manager = ActorManager::Instance())
        manager->instantFinishTimer = 0;
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->SetButtonGuideShown(false);
    return true;
}

void Player::MakeRoomForHeld()
{
    // The held enemy stands 25 ahead: with a wall in the way the player steps 10 back when it can.
    const Vec3 forward = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    auto wallWithin = [this, &forward](float distance) {
        const Vec3 from = {position.x, position.y + kRoomTestHeight, position.z};
        // A negative distance runs the test backwards from the player.
        const Vec3 to = {from.x + forward.x * distance, from.y, from.z + forward.z * distance};
        GcHitResult result{};
        return StageSegmentTest(result, from, to);
    };
    // Facing +z at z 100 with a wall at 120, the player moves to 90, provided no wall stands
    // between 100 and 90; otherwise it stays.
    if (wallWithin(kGrabPlaceDistance) && !wallWithin(-kGrabStepBack)) {
        position.x -= forward.x * kGrabStepBack;
        position.z -= forward.z * kGrabStepBack;
    }
}

bool Player::TrySideStep()
{
    if (lockTarget == nullptr || grabbedActor != nullptr || controlOn == 0)
        return false;
    const float dx = lockTarget->position.x - position.x;
    const float dy = lockTarget->position.y - position.y;
    const float dz = lockTarget->position.z - position.z;
    // Compares squares, so no root is needed: from 625 upwards the target is too far.
    if (dx * dx + dy * dy + dz * dz >= kSideStepRange * kSideStepRange)
        return false;
    const int32_t limit = DifficultyHoldLimit(ProgressOptions::GameLevel());
    // Button 21 is tested first and wins when both are pressed in the same frame. Each button has
    // its own hold timer.
    if (InControl() && GcPad::State().buttons[21].trigger != 0 && holdTimerA < limit) {
        SideStep(2);
        return true;
    }
    if (InControl() && GcPad::State().buttons[22].trigger != 0 && holdTimerB < limit) {
        SideStep(3);
        return true;
    }
    // Reached only with a target in range and no step taken.
    lastTarget = lockTarget;
    return false;
}

void Player::SideStep(int32_t kind)
{
    // The two kinds mirror each other: 2 circles with +1.25 and motion 32, any other value with
    // -1.25 and motion 33.
    circleFactor = kind == 2 ? 1.25f : -1.25f;
    faceTarget = lockTarget;
    PlayMotion(kind == 2 ? 32 : 33, false, 0, true, 0.1f);
    if (lockTarget != nullptr) {
        // A locked target that is neither grunt nor boss gets no reaction.
        if (IsGruntKind(lockTarget->kind))
            lockTarget->HookD();
        else if (IsBossKind(lockTarget->kind))
            GetPlayerThinkParts().SetBossGuardCounter(*lockTarget, kBossGuardCounter);
    }
    AddGauge(kSideStepGauge);
    sideStepDone = 1;
    GetPlayerParts().PlaySound(*this, kSideStepSound);
    hitStopCounter = 0;
}

// Holds one watch at a time, and only for the motion now playing. A refused call answers 0 and
// leaves the running watch alone; an accepted one answers the motion's frame count.
float Player::WatchGuideMotion(int32_t motion, int32_t guide)
{
    if (guideMotion != -1 || motion != motionId)
        return 0.0f;
    guideMotion = motion;
    guideShown = guide;
    return GetMotionFrameCount(motion);
}

// Answers whether the watch is still on. It lasts as long as the watched motion is the current
// one; after that the guide is hidden and the watch given up.
bool Player::UpdateGuideMotion()
{
    if (guideMotion != -1 && guideMotion == motionId)
        return true;
    // With no guide of its own on record, the button guide is left as other code set it.
    if (guideShown != -1)
        if (StatusDisplayLink* hud = PlayerFrame::Hud())
            hud->SetButtonGuideShown(false);
    // Back to -1, without which WatchGuideMotion would refuse every later watch.
    guideMotion = guideShown = -1;
    return false;
}

void Player::CloseKeyGuide()
{
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->CloseKeyGuide();
}

void Player::SetEventHold(bool on)
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    eventHold = on ? 1 : 0;
    // Control is the opposite of the hold, so releasing the hold gives control back even if it was
    // off before.
    controlOn = on ? 0 : 1;
    parts.OnEventHold(*this, on);
    ActorManager* manager = ActorManager::Instance();
    StatusDisplayLink* hud = PlayerFrame::Hud();
    if (on) {
        if (hud != nullptr)
            hud->SetAllElementsShown(0, 12);
        return;
    }
    if (manager != nullptr)
        manager->InitPlayerCamera(0, 1, 0);
    if (hud != nullptr)
        hud->ShowPlayerStatus();
}

void Player::StartShockWalkRamp()
{
    // A ramp already heading for this pitch is not started again, so repeated calls do not stretch
    // it out.
    if (shockWalk == 0 || pitchTween.target == kShockPitch)
        return;
    pitchedSound = LiveStageMusic();
    pitchTween.SetTarget(kShockPitch, kShockRampTime);
}

int32_t Player::CountStatusBits() const
{
    const StatusDisplayLink* hud = PlayerFrame::Hud();
    if (hud == nullptr)
        return 0;
    const int32_t word = hud->State();
    // Adds up bits 0, 1 and 3 and passes over bit 2: a state of 14 counts 2, and the result lies
    // between 0 and 3.
    return (word & 1) + (word >> 1 & 1) + (word >> 3 & 1);
}

bool Player::IsStickAwayFromTarget() const
{
    if (lockTarget == nullptr)
        return false;
    const float toTarget = std::atan2(lockTarget->position.x - position.x, lockTarget->position.z - position.z);
    const GameCamera& camera = GameCamera::Instance();
    // The difference is wrapped before its size is taken, so yaws of 170 and -170 degrees count as
    // 20 apart and not 340. The stick points away from 135 degrees on.
    const float apart = std::fabs(WrapAngle(StickYawAgainst(Between(camera.eye, camera.target)) - toTarget));
    return apart >= kPi * 0.75f;
}
