// The player's reading of the attack data: which row applies to a motion in the player's state, and the
// windows the combat code and the enemies time themselves by.
#include <algorithm>

#include "game2/player/AttackData.h"
#include "game2/player/Player.h"

namespace {

constexpr int32_t kSecondCharacterSet = 4;
// 1/6000 s: the guard lock of a stagger outside a busy motion.
constexpr int32_t kIdleGuardLock = 10000;

float RowFrame(float frame)
{
    return frame * AttackTable::kFrameScale;
}

} // namespace

int32_t Player::GetAttackDataIndex(int32_t motion, bool strict) const
{
    if (hugWalk != 0)
        return AttackTable::CarryingRow();
    const int32_t set = GetMotionSet();
    for (int32_t grab : {225, 227})
        if (set <= 3 && motion == GetSetMotionNumber(grab))
            return AttackTable::FindGrabRow(grab, set);
    if (motion == 116 && set == kSecondCharacterSet)
        return AttackTable::SecondCharacter116Row();
    const int32_t row = AttackTable::FindMotionRow(motion);
    if (row >= 0 || !strict)
        return row;
    return AttackTable::FallbackRow();
}

const AttackData& Player::GetAttackData(int32_t motion) const
{
    return AttackTable::Row(GetAttackDataIndex(motion)).data;
}

bool Player::IsAttackHitWindow() const
{
    if (!IsSlashAttackMotion())
        return false;
    const AttackData& row = GetAttackData(motionId);
    const float frame = ModelMotionFrame();
    // Only a chainEnd of exactly 999 means "no chain window"; 998 and 999.9 keep the window open to the end.
    return frame > RowFrame(row.chainEnd) ||
           (row.chainEnd == AttackTable::kNoChainWindow && frame > RowFrame(row.activeEnd));
}

bool Player::HasHitWindowStarted() const
{
    return ModelMotionFrame() >= RowFrame(GetAttackData(motionId).activeStart);
}

bool Player::IsInCancelWindow()
{
    if (IsThrowMotion())
        return true;
    const int32_t m = motionId;
    for (int32_t setMotion : {162, 163, 164, 165, 226, 228})
        if (m == GetSetMotionNumber(setMotion))
            return false;
    if (m == 785 || m == 786 || !IsBusyMotion())
        return false;
    const AttackData& row = GetAttackData(m);
    const float frame = ModelMotionFrame();
    return RowFrame(row.damageStart) <= frame && frame <= RowFrame(row.activeEnd);
}

int32_t Player::GetComboStepStartFrame(int32_t motion) const
{
    if (quickComboMode == 0)
        return 0;
    // A row dealing damage from frame 0 starts at 0, not before the motion.
    return std::max(static_cast<int32_t>(GetAttackData(motion).damageStart - 1.0f), 0);
}

float Player::GetHitWindow()
{
    return IsBusyMotion() ? GetAttackData(motionId).spare : -1.0f;
}

void Player::SetGuardLockTimer()
{
    if (!IsBusyMotion()) {
        guardLockTimer = kIdleGuardLock;
        return;
    }
    // Zero for every row that starts dealing damage at frame 1 or later.
    const float lock = (40.0f - RowFrame(GetAttackData(motionId).damageStart)) * 100.0f;
    guardLockTimer = static_cast<int32_t>(std::max(lock, 0.0f));
}
