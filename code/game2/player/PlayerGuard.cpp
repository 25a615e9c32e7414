// The player's guard and the questions asked around a hit: whether a guard is possible and how good it
// is, which recoil a guarded blow causes, the frames of the hit state's guard and heavy reactions, and
// whether an attack may hit the player at all.
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/model/GameUtility.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/GameScalar.h"

namespace {

constexpr float kEarlyRecoveryGauge = 0.7f;
constexpr float kEarlyRecoveryTime = 1800.0f;
constexpr float kEvadeFaceRange = 25.0f;
// The recoil rows start seven motion numbers apart: row 0 at 176, row 5 at 211. Each row opens
// with its plain recoil, followed by five picked by the attacker's stance.
constexpr int32_t kGuardRowBase = 176;
constexpr int32_t kGuardRows = 6;

// Turns the player at once to the target. Yaw 0 looks along +z, so x goes first into atan2; height
// plays no part.
void Face(Player& player, const Actor& target)
{
    player.SetYaw(WrapAngle(std::atan2(target.position.x - player.position.x, target.position.z - player.position.z)));
}

} // namespace

bool Player::IsHitFrom(const Vec3& h, int32_t quadrant, float width) const
{
    return DirectionWithinQuadrantCone(position, quadrant, width, rotation.y, std::atan2(h.x, h.z));
}

// Ignoring the battery also drops the busy-motion test, so such a caller can get true in the
// middle of a busy motion. The life state, stance and knockdown tests hold either way.
bool Player::CanGuard(bool ignoreBattery)
{
    if (!InControl())
        return false;
    if (!ignoreBattery && GetBatteryCharge(-1) == 0)
        return false;
    if (lifeState != 0 || sprint != 0 || altStance != 0 || IsKnockdownMotion() || IsDownedMotion())
        return false;
    if (!ignoreBattery && IsBusyMotion())
        return false;
    const int32_t m = motionId;
    return !IsChargeHoldMotion(true) && m != GetSetMotionNumber(158) && m != GetSetMotionNumber(160) &&
           m != GetSetMotionNumber(155) && m != GetSetMotionNumber(156) && !IsGrabFollowMotion(m);
}

bool Player::IsGuardHeld(bool ignoreBattery)
{
    return IsLockHeldInput() && CanGuard(ignoreBattery) && !IsBonusModeActive();
}

// A press time of 0 means no press and never counts as perfect. The limit itself is already too
// late, and it depends on the difficulty.
bool Player::IsPerfectGuard() const
{
    return guardPressTime != 0 && guardPressTime < DifficultyHoldLimit(ProgressOptions::GameLevel());
}

bool Player::IsAutoGuard()
{
    return ProgressOptions::GameLevel() == 0 && !IsBusyMotion() && !IsStickMoved();
}

// Example: guard type 2 against stance 4 gives row 2, column 3, so 176 + 14 + 1 + 3 = 194. Against
// stance 2 it moves on to row 3, column 2, which is 200.
int32_t Player::GetGuardMotion(int32_t guardType, Actor* attacker)
{
    if (guardType < 0 || guardType >= kGuardRows)
        return GetSetMotionNumber(kGuardRowBase);
    int32_t stance = -1;
    if (attacker != nullptr && (IsGruntKind(attacker->kind) || IsBossKind(attacker->kind))) {
        Model* model = attacker->GetModel();
        stance = model != nullptr ? model->GetFrameInfoChannel(1) : -1;
    }
    // Without a readable stance the guard type still picks its own row's plain recoil, such as 190
    // for type 2.
    if (stance < 0)
        return GetSetMotionNumber(kGuardRowBase + 7 * guardType);
    // Row t lists the recoils against the five stances other than t; the attacker's own stance (or one
    // outside the table) falls through to the next row, and past the last row to the plain recoil.
    for (int32_t row = guardType; row < kGuardRows; ++row) {
        if (stance == row || stance >= kGuardRows)
            continue;
        // A row has no entry for its own stance, so the stances above it move down one column.
        const int32_t column = stance < row ? stance : stance - 1;
        return GetSetMotionNumber(kGuardRowBase + 7 * row + 1 + column);
    }
    return GetSetMotionNumber(kGuardRowBase);
}

// Times here are 100 a frame: damage 2 gives 30 frames, or 3000, and from damage 5 on the cap
// holds it at 6000.
void Player::SetHitReactionTimer(float damage)
{
    const float frames = std::fmin(60.0f, 10.0f * damage + 10.0f);
    hitReactionTimer = frames > 0.0f ? int32_t(frames * 100.0f) : 0;
    guardCountdown = hitReactionTimer;
}

// Both ends are excluded, so a motion still at time 0 isn't in the reaction yet, and a zero timer
// never gives one.
bool Player::IsInHitReaction(int32_t time) const
{
    return perfectGuardFlag == 0 && time > 0 && time < hitReactionTimer;
}

// Only fills the drawn model's single pending hit, so a later request overwrites an earlier one.
void Player::RequestFlinch(Actor* attacker, int32_t variant)
{
    Model* drawn = GetModel();
    if (drawn == nullptr || drawn->boneEffects == nullptr)
        return;
    PendingHit& hit = drawn->boneEffects->GetPendingHit();
    hit.active = 1;
    hit.flagA = uint8_t(variant);
    hit.flagB = 0;
    hit.attacker = attacker;
}

// True means the reaction was dealt with here; false leaves the motion to the caller, as for a
// guard recoil whose reaction time is over.
bool Player::UpdateReactionMotions()
{
    const int32_t m = motionId;
    if (IsGuardMotion(false)) {
        if (!IsInHitReaction(TruncToInt32(ModelMotionFrame())))
            return false;
        if (IsLockedOnEnemy())
            Face(*this, *lockTarget);
        return true;
    }
    if (IsMotionPlaying()) {
        if (m == 32 || m == 33) {
            if (IsLockedOnEnemy()) {
                const Vec3 d = Between(position, lockTarget->position);
                if (d.x * d.x + d.y * d.y + d.z * d.z < kEvadeFaceRange * kEvadeFaceRange)
                    Face(*this, *lockTarget);
            }
            return true;
        }
        if (m == 53 || m == 55) {
            // The wall comes first: a bounce replaces the motion, so the early recovery must not
            // be tried after it.
            if (BounceOffWall(66, 65))
                return true;
            if (ModelMotionFrame() >= kEarlyRecoveryTime && InControl() && gauge >= kEarlyRecoveryGauge)
                PlayMotion(m == 53 ? 67 : 68, false, 0, true, 1.0f);
            return true;
        }
        // The rising attack off the ground strikes as any swing does; the hit state still owns its end.
        if (m == 119)
            UpdateAttackHits();
        return false;
    }
    // Reached only once the motion has ended. A knockdown runs on in steps, 53 to 54 to 57 or 55
    // to 56 to 61, and the wall bounces 66 and 65 join at the last step.
    switch (m) {
    case 53:
    case 55:
        PlayMotion(m + 1, false, 0, true, 0.1f);
        if (lockTarget != nullptr && IsBossKind(lockTarget->kind)) {
            bossKnock = 1;
            ReleaseLockOn();
        }
        return true;
    case 54:
    case 66:
    case 56:
    case 65:
        PlayMotion(m == 54 || m == 66 ? 57 : 61, true, 0, true, 0.1f);
        struggleCount = 25;
        struggleTimer = 600;
        return true;
    default:
        return false;
    }
}

// The first test that applies decides, so the order matters: a dodge is judged by its frame alone,
// before quickDraw or the slot-reel bonuses are looked at.
bool Player::CanBeHit(int32_t attackerMotion, int32_t sameHitCheck, bool downedHit)
{
    PlayerHitWorld& world = GetPlayerHitWorld();
    const int32_t m = motionId;
    if (world.IsHitBlocked() || m == 111 || IsBoundMotion() || world.IsBoundEffectOn() || InRange(m, 69, 74) ||
        mainState == 13 || mainState == 12 || perfectGuardFlag != 0 || counterSlash != 0 ||
        finisherSoundFlag != 0 || InRange(lifeState, 2, 4) || controlBytes[1] != 0)
        return false;
    // Mode 0 refuses a repeat of the last hit's id unless it is a downed hit, mode 1 refuses while
    // the hit state's timer runs, and other values skip both tests.
    if (sameHitCheck == 0) {
        if (attackerMotion == knockback.lastHitId && !downedHit)
            return false;
    } else if (sameHitCheck == 1 && hitStateTimer > 0) {
        return false;
    }
    if (IsDodgeMotion()) {
        const int32_t difficulty = ProgressOptions::GameLevel();
        const float frame = ModelMotionFrame();
        if (difficulty == 1)
            return frame > 4000.0f;
        if (difficulty == 2)
            return frame > 3000.0f;
        // The easiest level keeps the whole dodge safe.
        return model != nullptr && frame > model->GetMotionEndFrame(0);
    }
    // Above level 0 this overrides the protected motions below, throws and finishing blows
    // included; on level 0 they still protect.
    if (quickDraw != 0 && ProgressOptions::GameLevel() > 0)
        return true;
    if (IsThrowMotion() || IsFinishAttackMotion() || IsClashWinMotion() || IsBonusModeActive() ||
        IsGuardCounterMotion(true) || IsChargeSlashMotion() || m == 32 || m == 33)
        return false;
    // Returning here puts a hit reaction or a bike ride ahead of the slot-reel bonuses, which then
    // give no protection.
    if (IsHitReactionMotion() || IsRidingBike())
        return true;
    if (m == 57 || m == 58 || m == 61 || m == 62)
        return downedHit;
    // 67 and 68 are the early recoveries started by UpdateReactionMotions.
    if (m == 59 || m == 63 || m == 67 || m == 68 || m == 791)
        return false;
    if (world.IsSlotReelBonusActive(0) || world.IsSlotReelBonusActive(1) || world.IsSlotReelBonusActive(3))
        return false;
    return !world.IsSlotReelBonusActive(4);
}
