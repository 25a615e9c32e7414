// How an action of the battle stance ends and what the next swing starts from: the return to the stance,
// the swing and combo resets, the first combo step, the special slash, the charge hold and its slash, the
// counter charge's end and the counter step that pulls an enemy to the blade. Times are in 1/6000 s.
#include <cmath>
#include <initializer_list>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/model/GameUtility.h"
#include "game2/player/ComboTables.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerCombatParts.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerParts.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/system/actors/ActorManager.h"

namespace {

constexpr int32_t kNoFinisher = 7;
constexpr float kTargetSearch = 80.0f;
constexpr int32_t kFinisherEndSound = 534;
constexpr int32_t kCloseCameraReturn = 6000;
constexpr int32_t kCounterCameraReturn = 1800;
constexpr int32_t kChargeTime = 6000;
constexpr int32_t kCounterPullTime = 3000;
constexpr float kCounterPullFront = 13.0f;
// Stored as a positive length. PullEnemyForCounter negates it, because the end point is measured
// along the player's facing and this enemy ends up at its back.
constexpr float kCounterPullBehind = 7.5f;
constexpr int32_t kRearCounterMotion = 117;
constexpr uint32_t kKeepCurve = 4;
constexpr uint32_t kCounterHeldBits = (1u << 10) | (1u << 20);

bool IsDeadOrGone(const Actor& actor)
{
    return actor.lifeState == 2 || actor.lifeState == 3 || actor.lifeState == 4;
}

} // namespace

// Reads the step chainStep already stands on, so chainStep must be set before the call. The gauge
// is tested on each call, so a gauge that crosses the limit during a combo switches tables at the
// next lookup.
int32_t Player::GetNextComboMotion() const
{
    return gauge >= ComboTables::kLongTableGauge ? GetComboMotion(comboRow, chainStep) : GetShortComboMotion(comboRow, chainStep);
}

// Looks one step ahead without moving chainStep: at step 2 it reads step 3, and an end marker
// there makes step 2 the last. The table must be picked by the same gauge test as in
// GetNextComboMotion, or the two would disagree on the combo's length.
bool Player::IsLastComboStep() const
{
    // The row the current attack height chose.
    const int32_t next = chainStep + 1;
    const int32_t motion =
        gauge >= ComboTables::kLongTableGauge ? GetComboMotion(comboRow, next) : GetShortComboMotion(comboRow, next);
    return motion == ComboTables::kEndMarker;
}

bool Player::IsFinalComboStepReady() const
{
    return IsLastComboStep() && !IsFinisherTimerRunning() && !IsSpecialAttackMotion();
}

void Player::RefreshAttackTarget()
{
    Actor* target = lockTarget != nullptr && lockTarget != &lockOnPoint ? lockTarget : nullptr;
    if (target == nullptr)
        target = FindNearestEnemy(kTargetSearch);
    // Stored even when null, which drops the previous target. A dead target is stored too, but the
    // player does not turn to it.
    attackTarget = target;
    if (target != nullptr && !IsDeadOrGone(*target) && target->life > 0.0f)
        rotation.y = WrapAngle(std::atan2(target->position.x - position.x, target->position.z - position.z));
}

void Player::StartCombo()
{
    // The step and row must be set before the lookup below, which reads both. The row is the
    // attack height itself.
    chainStep = 0;
    comboRow = attackLow;
    const int32_t motion = GetNextComboMotion();
    PlayMotion(motion, false, 0, true, 1.0f);
    RefreshAttackTarget();
}

void Player::ResetSwing()
{
    hitSpeedFactor = 1.0f;
    quickDrawHit = counterSlash = attackLanded = quickDraw = slashDrained = 0;
    finisherTarget = nullptr;
    // A new swing may hit every actor once again.
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (actor != this)
            actor->knockback.lastHitId = -1;
    grabSlowDone = 0;
    chargeCompleted = 0;
    motionTailStep = 0;
    counterTarget = nullptr;
}

// Drops queued inputs and chosen finishers along with the step; -1 stands for no motion. During
// the quick combo mode counterCharge is left alone, so a completed charge outlasts the reset.
void Player::ResetCombo()
{
    chainStep = 0;
    softBlendNext = 0;
    slashQueued = dodgeQueued = meleeQueued = specialSlashQueued = 0;
    finisherMotion = queuedEnderMotion = -1;
    finisherType = kNoFinisher;
    if (quickComboMode == 0) {
        counterCharge = 0;
        if (PlayerFrame::Character() == 1)
            GetPlayerCombatParts().ResetCharacterCombo(*this);
    }
}

void Player::EndAction(bool quickBlend, bool playStance)
{
    // Leaves before anything is touched: in an air motion character 1 keeps its combo, holds,
    // targets and prompts as they were.
    if (PlayerFrame::Character() == 1 && IsAirMotion())
        return;
    PlayerCombatParts& combat = GetPlayerCombatParts();
    const float blend = quickBlend ? 0.1f : 1.0f;
    // The stick and mainState choose among four outcomes. State 0 stays apart from the others: it
    // goes to state 2 or motion 0 with a fixed 0.1 blend, while the rest use the caller's blend.
    // Without playStance only the cleanup below runs.
    if (playStance) {
        const bool moved = IsStickMoved();
        if (moved && mainState != 0) {
            mainState = 3;
            PlayMotion(GetSetMotionNumber(130), true, 0, true, blend);
        } else if (moved) {
            ReleaseLockOn();
            mainState = 2;
            PlayMotion(3, true, 0, true, 0.1f);
        } else if (mainState != 0) {
            // When motion 127 of the set is already current it is started again with the full 1.0
            // blend, whatever quickBlend asked for.
            if (motionId != GetSetMotionNumber(127))
                PlayStanceIdle(IsLockOnInput(), blend);
            else
                PlayMotion(GetSetMotionNumber(127), true, 0, true, 1.0f);
        } else {
            PlayMotion(0, true, 0, true, 0.1f);
        }
    }

    StopSoundNow(grappleSound);
    if (lockTarget != nullptr && lockTarget != &lockOnPoint) {
        lockTarget->ShowBattleIcon(false);
        if (IsDeadOrGone(*lockTarget))
            ReleaseLockOn();
    }
    if (grabbedActor != nullptr)
        grabbedActor->ShowBattleIcon(false);
    // The lock target and the grabbed actor have had their icons hidden above in any case. The
    // other actors keep theirs while a mission event runs or holds.
    if (missionEventRunning == 0 && eventHold == 0)
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
            if (actor != this && actor != lockTarget && actor != grabbedActor)
                actor->ShowBattleIcon(false);

    ReleaseThrowHold();
    ResetCombo();
    ReleasePinnedActors();
    // Has to come before the flag is cleared below, or the end sound would never play.
    if (finisherSoundFlag != 0)
        GetPlayerParts().PlaySound(*this, kFinisherEndSound);

    finisherSoundFlag = grappleActive = 0;
    grappleStep = -1;
    hitSpeedFactor = 1.0f;
    quickDrawHit = counterSlash = holdingEnemy = comboResetPending = attackLanded = 0;
    finisherStickAngle = 0.0f;
    killTotal = 0;
    finisherAnswered = 0;
    finisherTarget = finisherFollowTarget = counterTarget = attackTarget = nullptr;
    quickDraw = grabSlowDone = counterOpening = 0;
    if (quickComboMode == 0)
        cameraZoom.SetTarget(0.0f, kCloseCameraReturn);
    combat.ClearPrompts(*this);
    if (finishEffect != nullptr)
        finishEffect->Kill();
    // Cleared after the kill so that the next call does not kill the same effect again.
    finishEffect = nullptr;
}

void Player::StartSpecialSlash()
{
    static constexpr int32_t kSlashes[4] = {243, 364, 487, 628};
    static constexpr int32_t kSounds[4] = {877, 874, 875, 876};
    const int32_t set = GetMotionSet();
    if (set >= 0 && set <= 3) {
        PlayMotion(kSlashes[set], false, 0, true, 0.1f);
        // Tested before the drain below, so the sound depends on the charge the slash started
        // with. The drain also runs for sets outside 0 to 3, which play no motion here.
        if (GetBatteryCharge(-1) > 0)
            GetPlayerParts().PlaySound(*this, kSounds[set]);
    }
    DrainBattery(1);
}

void Player::PlayChargedBladeSound()
{
    static constexpr int32_t kSounds[4] = {873, 870, 871, 872};
    const int32_t set = GetMotionSet();
    if (GetBatteryCharge(-1) != 0 && set >= 0 && set <= 3)
        GetPlayerParts().PlaySound(*this, kSounds[set]);
}

// Arms the timer that UpdateChargeHold counts down; at a step of 100 the 6000 units last 60
// updates, after which counterCharge becomes 6000. Character 1 is armed without a battery test or
// effects. The others need at least one charge and no block, and a refusal leaves chargeTimer
// unchanged.
void Player::StartChargeHold()
{
    const int32_t character = PlayerFrame::Character();
    if (character == 1) {
        chargeTimer = kChargeTime;
        return;
    }
    if (GetBatteryCharge(-1) < 1 || chargeBlock != 0)
        return;
    chargeTimer = kChargeTime;
    GetPlayerCombatParts().SetChargeEffects(*this, ChargeLook::On);
}

int32_t Player::GetCounterStepMotion() const
{
    static constexpr int32_t kMotions[6] = {221, 342, 465, 588, 732, 887};
    const int32_t set = GetMotionSet();
    return set >= 0 && set <= 5 ? kMotions[set] : 221;
}

int32_t Player::GetHighChargeSlashMotion() const
{
    static constexpr int32_t kMotions[6] = {223, 344, 467, 590, 734, 889};
    const int32_t set = GetMotionSet();
    // A set outside 0 to 5 gives 0 here, whereas GetCounterStepMotion falls back to set 0's
    // motion.
    return set >= 0 && set <= 5 ? kMotions[set] : 0;
}

// A counter slash is decided first, then the motion now playing, and last the motion set. It must
// therefore be asked before the slash motion replaces the hold in motionId.
int32_t Player::GetChargeSlashMotion() const
{
    const int32_t set = GetMotionSet();
    if (counterSlash != 0) {
        if (set == 4)
            return 774;
        // Set 5 has no counter slash of its own here and goes on to the motion ranges below.
        if (set != 5)
            return GetSetMotionNumber(224);
    }
    const int32_t m = motionId;
    auto in = [m](int32_t low, int32_t high) { return m >= low && m <= high; };
    // The high and low charge walks and holds of each set choose its high or low charge slash.
    static constexpr struct {
        // The distance from set 0's motion numbers to this set's. With base 121, motion 266 lies
        // in 265 to 268 and gives the high slash 344, while 270 lies in 269 to 272 and gives the
        // low slash 345.
        int32_t base;
        int32_t high;
        int32_t low;
    } kSets[4] = {{0, 223, 224}, {121, 344, 345}, {244, 467, 468}, {367, 590, 591}};
    for (const auto& entry : kSets) {
        if (in(144 + entry.base, 147 + entry.base) || in(162 + entry.base, 163 + entry.base))
            return entry.high;
        if (in(148 + entry.base, 151 + entry.base) || in(164 + entry.base, 165 + entry.base))
            return entry.low;
    }
    if (in(655, 662))
        return 773;
    // 6000 is the value UpdateChargeHold writes when the hold completes, so a hold let go earlier
    // gets 734.
    if (in(673, 676))
        return counterCharge == 6000 ? 774 : 734;
    if (in(810, 817) || in(828, 831))
        return 889;
    static constexpr int32_t kLowSlashes[6] = {224, 345, 468, 591, 734, 889};
    // Reached when the current motion is none of the charge motions above; the set's low slash is
    // then the default.
    return set >= 0 && set <= 5 ? kLowSlashes[set] : 224;
}

void Player::EndCounterCharge()
{
    if (ActorManager* manager = ActorManager::Instance()) {
        bool moving = false;
        bool offBase = false;
        for (int32_t i = 0; i < 3; ++i) {
            moving = moving || manager->cameraOffset[i].IsMoving() || manager->cameraTweenB[i].IsMoving();
            offBase = offBase || manager->cameraOffset[i].value != 0.0f || manager->cameraTweenB[i].value != 0.0f;
        }
        // The offset is sent back only when all six tweens are at rest and at least one is away
        // from zero. A camera move still under way is left to finish, and one already at zero
        // starts no new tween.
        if (!moving && offBase)
            manager->SetCameraOffset(0.0f, 0.0f, 0.0f, kCounterCameraReturn);
    }
    PlayerCombatParts& combat = GetPlayerCombatParts();
    combat.FreeCounterChargeEffect(*this);
    StopSoundNow(chargeSounds[0]);
    cameraZoom.SetTarget(0.0f, kCounterCameraReturn);
}

void Player::PullEnemyForCounter(Actor& enemy)
{
    const float toEnemy = std::atan2(enemy.position.x - position.x, enemy.position.z - position.z);
    const float offset = WrapAngle(toEnemy - rotation.y);
    int32_t motion;
    float distance;
    if (std::fabs(offset) <= kPi / 2.0f) {
        rotation.y = WrapAngle(toEnemy);
        motion = GetCounterStepMotion();
        distance = kCounterPullFront;
    } else {
        // The enemy comes round behind the player for the rear counter.
        SetYaw(WrapAngle(toEnemy + kPi));
        motion = kRearCounterMotion;
        distance = -kCounterPullBehind;
    }
    // Uses the yaw set above, so the turn has to come first. The height is the enemy's own, which
    // keeps the pull level.
    const Vec3 end = {position.x + std::sin(rotation.y) * distance, enemy.position.y,
                      position.z + std::cos(rotation.y) * distance};
    // The tween takes a displacement, not an end point: with the player at z 0 facing +z and the
    // enemy at z 20, the end is 13 and the move is -7.
    enemy.StartMoveTween({end.x - enemy.position.x, 0.0f, end.z - enemy.position.z}, kCounterPullTime, kKeepCurve);
    enemy.flags = (enemy.flags & ~kActorSolid) | kCounterHeldBits;
    // The first enemy pulled stays the counter target. Later ones are pulled as well but do not
    // replace it until ResetSwing or EndAction clears it.
    if (counterTarget == nullptr)
        counterTarget = &enemy;
    PlayMotion(motion, false, 0, true, 0.1f);
}
