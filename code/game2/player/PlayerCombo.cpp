// The player's slash combos: the attack class of a motion, the combo row for the motion set and the
// tables' cells, and the small motion predicates the attack code shares.
#include <initializer_list>

#include "game2/actor/CharacterUtil.h"
#include "game2/player/ComboTables.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"

namespace {

// The combo chain code compares GetAttackHeight results with the bare numbers 0 and 1, so these
// values cannot be renumbered here alone.
constexpr int32_t kHigh = 0;
constexpr int32_t kLow = 1;
constexpr int32_t kNoSlash = 2;
constexpr int32_t kFullCounterCharge = 6000;
constexpr int32_t kQuickComboRows[4] = {10, 11, 12, 13};
// Each entry is the high row of a pair and the low row is the next number: set 2 uses rows 6 and
// 7.
constexpr int32_t kSetRows[5] = {2, 4, 6, 8, 14};

} // namespace

// A motion of -1 asks about the one now playing. Motions outside both groups of ranges return
// kNoSlash, which also differs from either height when two motions are compared.
int32_t Player::GetAttackHeight(int32_t motion) const
{
    const int32_t m = motion == -1 ? motionId : motion;
    if (InRange(m, 229, 233) || InRange(m, 350, 354) || InRange(m, 473, 477) || InRange(m, 597, 604) ||
        InRange(m, 740, 745) ||
        OneOf(m, {753, 755, 757, 763}) || InRange(m, 765, 770) || InRange(m, 900, 904))
        return kHigh;
    if (InRange(m, 234, 238) || InRange(m, 355, 359) || InRange(m, 478, 482) || InRange(m, 605, 615) ||
        InRange(m, 746, 748) ||
        InRange(m, 905, 907))
        return kLow;
    return kNoSlash;
}

int32_t Player::GetComboMotion(int32_t row, int32_t index) const
{
    return ComboTables::LongCell(row, index);
}

int32_t Player::GetShortComboMotion(int32_t row, int32_t index) const
{
    return ComboTables::ShortCell(row, index);
}

// The gauge is read on each call, so crossing kLongTableGauge in the middle of a combo changes
// which table's length applies to the same comboRow.
int32_t Player::GetComboLength() const
{
    return gauge >= ComboTables::kLongTableGauge ? ComboTables::LongRowLength(comboRow)
                                                 : ComboTables::ShortRowLength(comboRow);
}

// Sets comboRow from the motion set and stance; a low attack in set 3 gives 8 + 1 = 9. With a set
// outside 0 to 4, a high stance and softBlendNext set, the row stays as it was.
void Player::SelectComboRow()
{
    const int32_t set = GetMotionSet();
    const bool low = attackLow != 0;
    if ((quickComboMode != 0 && bonusModeTimer > 0) || InRange(motionId, 616, 621)) {
        // The other characters keep their row through the quick combo.
        if (set >= 0 && set <= 3)
            comboRow = kQuickComboRows[set];
        return;
    }
    if (set >= 0 && set <= 4)
        comboRow = kSetRows[set] + (low ? 1 : 0);
    else if (low)
        comboRow = 17;
    else if (softBlendNext == 0)
        comboRow = 16;
}

bool Player::IsSecondCharacterSpecial() const
{
    return GetMotionSet() == 4 && InRange(motionId, 749, 772);
}

bool Player::IsGuardRangeA() const
{
    // The limits go through GetSetMotionNumber, so the range is looked up for the set in use;
    // motionId must not be compared with 196 or 216 directly.
    return (IsGuardMotion(false) && InRange(motionId, GetSetMotionNumber(196), GetSetMotionNumber(216))) ||
           motionId == GetSetMotionNumber(218);
}

bool Player::IsGuardRangeB() const
{
    return (IsGuardMotion(false) && InRange(motionId, GetSetMotionNumber(166), GetSetMotionNumber(195))) ||
           motionId == GetSetMotionNumber(217);
}

bool Player::IsGuardPairMotion() const
{
    return motionId == GetSetMotionNumber(175) || motionId == GetSetMotionNumber(176);
}

bool Player::IsFinishStyleMotion() const
{
    return (IsFinishAttackMotion() && finisherAnswered != 0) ||
           (IsChargeSlashMotion() && counterCharge == kFullCounterCharge);
}

// Returns 1 outside grabs, during throws and while slow motion is left. Otherwise the gauge and
// set factors multiply: a gauge at the long-table threshold in set 1 gives 1.2 x 1.4 = 1.68.
float Player::GetGrabSpeedFactor() const
{
    const ActorManager* manager = ActorManager::Instance();
    const bool slowMotion = manager != nullptr && manager->slowMotionLeft > 0;
    if (slowMotion || IsThrowMotion() || !IsGrabMotion())
        return 1.0f;
    float factor = gauge >= ComboTables::kLongTableGauge ? 1.2f : 1.0f;
    const int32_t set = GetMotionSet();
    if (set == 1)
        factor *= 1.4f;
    else if (set == 2)
        factor *= 1.2f;
    return factor;
}
