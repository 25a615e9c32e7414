// The twin-blade boss's own states: its four combos, the bubbles and the look-around.
#include "game2/boss/MGNBoss.h"

#include "game2/boss/common/BossGeometry.h"
#include "game2/chrfx/SoapBubble.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/system/util/GameRandom.h"

namespace {

// The states walk these lists with ComboStep and pass the length as a literal (4, 3, 5 and 3), so
// adding or dropping a motion here means changing that number in the matching Execute as well.
constexpr int32_t kMgnChainA[] = {43, 44, 45, 46};
constexpr int32_t kMgnChainB[] = {48, 49, 50};
constexpr int32_t kMgnChainC[] = {51, 52, 53, 54, 55};
constexpr int32_t kMgnChainD[] = {56, 57, 58};
constexpr int32_t kMgnLeadIn = 61;
constexpr int32_t kMgnLeadInFrame = 10;
// On the motion clock, which runs at 100 per frame: 11600 is frame 116, so a lead-in begun at
// frame 10 hands over 106 frames later.
constexpr int32_t kMgnLeadInEnd = 11600;
constexpr int32_t kMgnBubbleMotion = 59;
constexpr int32_t kMgnLookMotion = 15;
// Bubble frames: f from 84 to 140 and a multiple of 8. The lasers are off from f 8 to 163.
constexpr int32_t kMgnBubbleFirst = 84;
constexpr int32_t kMgnBubbleLast = 140;
constexpr int32_t kMgnBubbleEvery = 8;
constexpr int32_t kMgnLasersOffFirst = 8;
constexpr int32_t kMgnLasersOffLast = 163;
constexpr float kMgnBubbleSpread = 0.1f;

MGNBoss* Mgn(EnemyBase* owner)
{
    // The cast is unchecked. It holds because these states are embedded in MGNBoss, so they must
    // only be put in the bank of such a boss.
    return static_cast<MGNBoss*>(owner);
}

} // namespace

void MGNBoss::BlowBubbles()
{
    const int32_t f = MotionClock() / 100;
    Vec3 origin{};
    // Passes on any call whose clock lies within a matching frame: clock 8850 gives f 88 and
    // blows, 8900 gives 89 and does not. A frame the clock jumps over blows nothing. The node
    // lookup also fills origin, so it has to come before the loop.
    if (f >= kMgnBubbleFirst && f <= kMgnBubbleLast && f % kMgnBubbleEvery == 0 &&
        NodeWorldPosition(weaponModel1, "LASER2B", &origin) && GetEnemyPlayer().IsAttackable()) {
        int32_t made = 0;
        for (BubbleRecord& record : bubbles) {
            // Caps one call at four new bubbles. Records still in use are passed over, so a nearly
            // full pool yields fewer, and a full one none.
            if (made == kBubblesPerFrame)
                break;
            if (record.bubble.InUse())
                continue;
            const float a = float(GameRandom::Below(9));
            const float b = float(GameRandom::Below(3));
            const float c = float(GameRandom::Below(9));
            // The offsets go onto dirToPlayer without normalizing, so the length varies with the
            // draws. A draw of 3 leaves x as it is, a draw of 1 adds 0.2.
            const Vec3 direction = {dirToPlayer.x + (3.0f - a) * kMgnBubbleSpread,
                                    dirToPlayer.y + (1.0f - b) * kMgnBubbleSpread,
                                    dirToPlayer.z + (3.0f - c) * kMgnBubbleSpread};
            record.active = 1;
            record.bubble.Hold(SoapBubble::Create(origin, direction));
            ++made;
        }
    }
    // lasersOff makes this a latch: SetLasersOn runs once at each change, not on each tick. From f
    // 164 the second branch restores the lasers, but only if this volley had switched them off.
    if (f >= kMgnLasersOffFirst && f <= kMgnLasersOffLast && lasersOff == 0) {
        SetLasersOn(false);
        lasersOff = 1;
    } else if (f > kMgnLasersOffLast && lasersOff != 0) {
        SetLasersOn(true);
        lasersOff = 0;
    }
}

// --- "MGNAtkCmbA": 43 -> 44 -> 45 -> 46, facing ---

void MGNBoss::MGNAtkCmbA::Enter(EnemyBase* owner)
{
    Mgn(owner)->EnterAttack(kMgnChainA[0]);
}

void MGNBoss::MGNAtkCmbA::Execute(EnemyBase* owner)
{
    if (Mgn(owner)->ComboStep(kMgnChainA, 4, true))
        CheckTransition(owner);
}

void MGNBoss::MGNAtkCmbA::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "MGNAtkCmbB": the lead-in 61 from its frame 10, then 48 -> 49 -> 50, facing ---

void MGNBoss::MGNAtkCmbB::Enter(EnemyBase* owner)
{
    Mgn(owner)->EnterAttack(kMgnLeadIn, 0.1f, kMgnLeadInFrame);
}

void MGNBoss::MGNAtkCmbB::Execute(EnemyBase* owner)
{
    MGNBoss* boss = Mgn(owner);
    // The lead-in stays out of kMgnChainB because it hands over at a fixed clock mark, not in the
    // combo window that ComboStep waits for.
    if (boss->motionId == kMgnLeadIn) {
        // A lead-in shorter than its hand-over frame goes on to the chain when it ends.
        if (boss->MotionClock() >= kMgnLeadInEnd || boss->MotionEnded())
            boss->PlayMotion(kMgnChainB[0], false, 0, true, 0.2f);
        // Also returns on the tick that starts motion 48, so ComboStep first looks at the chain on
        // a later update.
        return;
    }
    if (boss->ComboStep(kMgnChainB, 3, true))
        CheckTransition(owner);
}

void MGNBoss::MGNAtkCmbB::CheckTransition(EnemyBase* owner)
{
    MGNBoss* boss = Mgn(owner);
    boss->ChangeState(boss->BubbleFollowUp());
}

// --- "MGNAtkCmbC": 51 -> 52 -> 53 -> 54 -> 55, not facing ---

void MGNBoss::MGNAtkCmbC::Enter(EnemyBase* owner)
{
    Mgn(owner)->EnterAttack(kMgnChainC[0]);
}

void MGNBoss::MGNAtkCmbC::Execute(EnemyBase* owner)
{
    // Not facing means the boss keeps its heading through all five blows, so the player can end up
    // behind it. LookRule in CheckTransition deals with that.
    if (Mgn(owner)->ComboStep(kMgnChainC, 5, false))
        CheckTransition(owner);
}

void MGNBoss::MGNAtkCmbC::CheckTransition(EnemyBase* owner)
{
    MGNBoss* boss = Mgn(owner);
    boss->ChangeState(boss->LookRule());
}

// --- "MGNAtkCmbD": 56 -> 57 -> 58, facing ---

void MGNBoss::MGNAtkCmbD::Enter(EnemyBase* owner)
{
    Mgn(owner)->EnterAttack(kMgnChainD[0]);
}

void MGNBoss::MGNAtkCmbD::Execute(EnemyBase* owner)
{
    if (Mgn(owner)->ComboStep(kMgnChainD, 3, true))
        CheckTransition(owner);
}

void MGNBoss::MGNAtkCmbD::CheckTransition(EnemyBase* owner)
{
    MGNBoss* boss = Mgn(owner);
    boss->ChangeState(boss->RepeatRule());
}

// --- "MGNAtkA": the bubbles ---

void MGNBoss::MGNAtkA::Enter(EnemyBase* owner)
{
    Mgn(owner)->EnterAttack(kMgnBubbleMotion);
}

void MGNBoss::MGNAtkA::Execute(EnemyBase* owner)
{
    MGNBoss* boss = Mgn(owner);
    // Tested before BlowBubbles, because the clock of any other motion would be misread as bubble
    // frames.
    if (boss->motionId != kMgnBubbleMotion || boss->MotionEnded()) {
        CheckTransition(owner);
        return;
    }
    boss->BlowBubbles();
}

void MGNBoss::MGNAtkA::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "MGNLOSTPC": the look-around ---

void MGNBoss::MGNLOSTPC::Enter(EnemyBase* owner)
{
    Mgn(owner)->PlayMotion(kMgnLookMotion, false, 0, false, 0.02f);
}

void MGNBoss::MGNLOSTPC::Execute(EnemyBase* owner)
{
    MGNBoss* boss = Mgn(owner);
    // A motion other than 15 ends the state too, so it cannot wait for a look-around that
    // something else has replaced.
    if (boss->motionId != kMgnLookMotion || boss->MotionEnded())
        CheckTransition(owner);
}

void MGNBoss::MGNLOSTPC::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}
