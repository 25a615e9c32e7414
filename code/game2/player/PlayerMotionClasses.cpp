// The player's motion numbers: the set a motion belongs to, set motions translated between the motion sets,
// and the classes the combat code asks about. Pure functions of a motion number and the player's state.
#include <initializer_list>

#include "game2/actor/CharacterUtil.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"

namespace {

// The first motion of each motion set; a set motion s of set n is found at s - 127 + kSetBase[n].
constexpr int32_t kSetBase[6] = {127, 248, 371, 494, 638, 793};

int32_t CharacterIndex()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->playerCharacter : 0;
}

} // namespace

// Characters 1 and 2 have a fixed set whatever blade is equipped. For the others the blade's item
// code is the set, and a code outside 1 to 3 falls back to set 0.
int32_t Player::GetMotionSet() const
{
    const int32_t character = CharacterIndex();
    if (character == 1)
        return 4;
    if (character == 2)
        return 5;
    const int32_t blade = equipSlots[0].itemCode;
    return blade >= 1 && blade <= 3 ? blade : 0;
}

// Takes a number as written for set 0 and shifts it to the current set. Each offset is that set's
// kSetBase entry less 127, so the two must change together: 166 with blade 2 becomes 410, as 371 -
// 127 is 244.
int32_t Player::GetSetMotionNumber(int32_t setMotion) const
{
    const int32_t character = CharacterIndex();
    if (character == 1)
        return setMotion + 511;
    if (character == 2)
        return setMotion + 666;
    switch (GetMotionSet()) {
    case 1:
        return setMotion + 121;
    case 2:
        return setMotion + 244;
    case 3:
        return setMotion + 367;
    default:
        return setMotion;
    }
}

// A set outside 0 to 5 gets the base of set 0.
int32_t Player::SetMotionBase(int32_t set)
{
    return set >= 0 && set < 6 ? kSetBase[set] : kSetBase[0];
}

// Null until the set's state is 4, and for numbers outside the current set's table. With blade 2,
// motion 470 is entry 99, while motion 300 would be negative and is refused.
Motion** Player::GetSetMotionSlot(int32_t index)
{
    if (setMotionState != 4 || setMotions == nullptr)
        return nullptr;
    const int32_t entry = index - kSetBase[GetMotionSet()];
    if (entry < 0 || entry >= kSetMotionCapacity)
        return nullptr;
    return &setMotions[entry];
}

// Null can mean either that there is no slot or that the slot is empty.
Motion* Player::GetSetMotion(int32_t motion)
{
    Motion** slot = GetSetMotionSlot(motion);
    return slot != nullptr ? *slot : nullptr;
}

// --- motion classes ---

bool Player::IsSlashAttackMotion(int32_t motion) const
{
    // Here and in the tests below that take a motion, -1 stands for the current one.
    const int32_t m = motion == -1 ? motionId : motion;
    return InRange(m, 229, 238) || InRange(m, 350, 359) || InRange(m, 473, 482) || InRange(m, 597, 615) ||
        InRange(m, 740, 748) ||
           OneOf(m, {753, 755, 757, 763}) || InRange(m, 765, 770) || InRange(m, 900, 907);
}

bool Player::IsGuarding()
{
    return IsGuardMotion(false);
}

// With blade 1 the guard runs from 287 to 341, and excludeStance leaves out 287 to 289.
bool Player::IsGuardMotion(bool excludeStance) const
{
    const int32_t low = GetSetMotionNumber(166);
    if (!InRange(motionId, low, GetSetMotionNumber(220)))
        return false;
    return !excludeStance || !InRange(motionId, low, GetSetMotionNumber(168));
}

// The grab follow-ups lie inside the attack ranges below (226 within 221 to 242), so they must be
// ruled out first. The ranges cover the common motions and sets 0 to 3; sets 4 and 5 count as busy
// only through the tests above them. PlayMotion relies on this to count swings.
bool Player::IsBusyMotion()
{
    const int32_t m = motionId;
    if ((hugWalk != 0 && hugStep == 2) || IsThrowMotion())
        return true;
    if (IsSpecialSlashMotion(m))
        return true;
    if (IsGrabFollowMotion(m))
        return false;
    return InRange(m, 77, 119) || InRange(m, 162, 165) || InRange(m, 283, 286) || InRange(m, 406, 409) ||
        InRange(m, 529, 532) ||
           InRange(m, 221, 242) || InRange(m, 342, 363) || InRange(m, 465, 486) || InRange(m, 588, 627);
}

// Stricter than not being busy: grab follow-ups, which IsBusyMotion lets through, block here, as
// do staggers, recovery and the charge holds.
bool Player::CanAct()
{
    const int32_t m = motionId;
    if (IsBusyMotion() || IsStaggerMotion(m) || IsGrabFollowMotion(m) || IsRecoveryMotion())
        return false;
    if (InRange(m, GetSetMotionNumber(144), GetSetMotionNumber(151)))
        return false;
    return !OneOf(m, {24, 25, 244, 245, 246, 365, 366, 488, 489, 631, 632, 634, 635});
}

bool Player::IsRecoveryMotion()
{
    return InRange(motionId, 17, 19) || InRange(motionId, 45, 68) || OneOf(motionId, {75, 76, 790, 791});
}

bool Player::IsSpecialMotion()
{
    return InRange(motionId, 8, 12) || OneOf(motionId, {142, 143, 263, 264, 386, 387, 509, 510, 653, 654, 808, 809});
}

// Motions 163 and 165 of the set count in either case; withHigh adds 162 and 164.
bool Player::IsChargeHoldMotion(bool withHigh) const
{
    if (InRange(motionId, GetSetMotionNumber(144), GetSetMotionNumber(151)) ||
        OneOf(motionId, {GetSetMotionNumber(163), GetSetMotionNumber(165)}))
        return true;
    return withHigh && OneOf(motionId, {GetSetMotionNumber(162), GetSetMotionNumber(164)});
}

bool Player::IsHighChargeHoldMotion() const
{
    return IsChargeHoldMotion(false) &&
           (InRange(motionId, GetSetMotionNumber(144), GetSetMotionNumber(147)) || motionId == GetSetMotionNumber(163));
}

bool Player::IsDodgeMotion() const
{
    return InRange(motionId, 28, 31);
}

bool Player::IsHitReactionMotion(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return InRange(m, 53, 56) || m == 65 || m == 66;
}

bool Player::IsKnockdownMotion(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return OneOf(m, {57, 58, 60, 61, 62, 64});
}

bool Player::IsDownedMotion(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return OneOf(m, {59, 63, 67, 68, 119, 791});
}

// Besides the common 116 and 117, the list is set motion 221 written out for the six sets (221 +
// 121 = 342, 221 + 666 = 887), so it matches whatever set is equipped.
bool Player::IsGuardCounterMotion(bool withShove, int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return OneOf(m, {116, 117, 221, 342, 465, 588, 732, 887}) || (withShove && m == 118);
}

bool Player::IsChargeSlashMotion(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return OneOf(m, {223, 224, 344, 345, 467, 468, 590, 591, 596, 734, 735, 770, 773, 774, 775, 889, 890});
}

bool Player::IsSpecialSlashMotion(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return OneOf(m, {243, 364, 487, 628, 629, 630});
}

bool Player::IsComboEnderMotion(int32_t motion) const
{
    return InRange(motion == -1 ? motionId : motion, 85, 92);
}

bool Player::IsGrabFollowMotion(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return m == GetSetMotionNumber(226) || m == GetSetMotionNumber(228);
}

bool Player::IsStaggerMotion(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return m == GetSetMotionNumber(155) || m == GetSetMotionNumber(156) || m == 784;
}

bool Player::IsSet3LinkMotion(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return OneOf(m, {590, 599, 602, 603, 606, 608, 610, 612, 613, 614});
}

bool Player::IsRearAttackMotion(int32_t motion) const
{
    return (motion == -1 ? motionId : motion) == 111;
}

bool Player::IsTurnMotion(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return OneOf(m, {1, 2, 26, 27});
}

bool Player::IsAtRest() const
{
    return motionId == 0 || motionId == GetSetMotionNumber(127) || IsTurnMotion() ||
        (IsRidingBike() && BikeState() == 2);
}

// From a gauge of 0.7 up, any motion counts as strong; below that, the listed ones do not.
bool Player::IsStrongComboStep() const
{
    return gauge >= 0.7f || !OneOf(motionId, {232, 237, 353, 358, 476, 481, 601, 610, 611});
}

// Directions 1 to 3 give 29 to 31 and anything else 28, which stays within the range IsDodgeMotion
// tests.
int32_t Player::GetDodgeMotion(int32_t direction) const
{
    return direction >= 1 && direction <= 3 ? 28 + direction : 28;
}

// --- state predicates ---

bool Player::IsSpecialAttackMotion() const
{
    // hugWalk counts whatever the motion is, so this can be true where IsSpecialAttackNumber says
    // no for the same motion.
    return IsSpecialAttackNumber(motionId) || hugWalk != 0;
}

// Unlike the tests above, -1 does not mean the current motion here; it is simply no match.
bool Player::IsSpecialAttackNumber(int32_t motion) const
{
    return InRange(motion, 77, 92) || OneOf(motion, {118, 119, 759}) || motion == GetSetMotionNumber(225) ||
           motion == GetSetMotionNumber(227);
}

// The mainState 8 case is shared with IsThrowMotion, so both are true in it. UpdateLockOn asks
// about the throw first, and outside slow motion that releases the lock.
bool Player::IsGrabMotion() const
{
    return motionId == GetSetMotionNumber(225) || motionId == GetSetMotionNumber(227) ||
           (mainState == 8 && tigerMotion == 6);
}

// Motion 126 is shared by many events, so the number alone proves nothing: it is a throw only with
// a boss grabbed, just as IsBoundMotion needs a partner for it.
bool Player::IsThrowMotion() const
{
    return (motionId == 126 && grabbedActor != nullptr && IsBossKind(grabbedActor->kind)) ||
           motionId == GetSetMotionNumber(157) || InRange(motionId, 93, 110) || (mainState == 8 && tigerMotion == 6);
}

bool Player::IsBoundMotion() const
{
    return InRange(motionId, GetSetMotionNumber(152), GetSetMotionNumber(154)) ||
           (motionId == 126 && boundPartner != nullptr);
}

// Written as plain numbers because the later sets do not follow the usual offset: 239 would become
// 606 in set 3, but its range starts at 623.
bool Player::IsFinishAttackMotion() const
{
    const int32_t m = motionId;
    return m == 116 || InRange(m, 239, 242) || InRange(m, 360, 363) || InRange(m, 483, 486) || InRange(m, 623, 627) ||
           InRange(m, 749, 752) || m == 760 || InRange(m, 908, 911);
}

bool Player::IsChargeMotion(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    return InRange(m, GetSetMotionNumber(158), GetSetMotionNumber(161));
}

bool Player::IsEvadeMotion() const
{
    return motionId == 32 || motionId == 33;
}

bool Player::IsClashWinMotion() const
{
    return OneOf(motionId, {222, 343, 466, 589, 733, 888});
}

bool Player::IsMotionSetCurrent() const
{
    return igniteSequenceActive == 1 || sheatheSequenceActive == 1 || motionId == 0 ||
           motionId == GetSetMotionNumber(127);
}

// One cause is enough. A hit freeze counts only while hitFreezeBlock is clear.
bool Player::IsWorldFrozen() const
{
    return worldHold == 1 || eventHold == 1 || mainState == 6 || igniteSequenceActive == 1 ||
           sheatheSequenceActive == 1 || controlBytes[2] == 1 || (hitFreeze != 0 && hitFreezeBlock == 0) ||
           effectExempt == 1;
}

bool Player::IsRidingBike() const
{
    return bike != nullptr && bike->IsRiding();
}

float Player::GetBikeBoostGauge() const
{
    return bike != nullptr ? bike->boostGauge : 0.0f;
}

// Without a bike the answer is -1, which cannot be taken for the state 2 that IsAtRest looks for.
int32_t Player::BikeState() const
{
    return bike != nullptr ? bike->state : -1;
}

bool Player::IsLockedOnEnemy() const
{
    return lockTarget != nullptr && lockTarget != &lockOnPoint;
}

// Takes off 100 for each frame step, counting a step of zero or less as one. The last tick can
// overshoot, from 50 to -50, and the next call sets 0; PlayMotion treats zero and below alike as
// ended.
void Player::TickBonusTimer()
{
    if (bonusModeTimer > 0)
        bonusModeTimer -= 100 * (GameFrameStep > 0 ? GameFrameStep : 1);
    else
        bonusModeTimer = 0;
}
