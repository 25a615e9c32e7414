// The funnel boss's states. The first phase cycles: to a corner, open the funnels, one beam attack, close
// them, dash to the opposite corner, open again; the second: to a corner, then dashes and bomb throws in
// turn. The stun interrupts either and returns to the corner move.
#include <cmath>

#include "game2/boss/FannelBoss.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Runs the boss as small state objects that keep most of their data on the boss itself: the goal
// corner, the timers, the phase and the motion now playing. Enter starts a motion or a timer,
// Execute steers and watches for the end, and CheckTransition names the next state. The corner
// move and the dashes pick the paired corner before they change state, so the next state begins
// with that choice made. The stun switches phaseTwo on, and the corner move reads it to choose the
// cycle that follows.
FannelBoss* Fannel(EnemyBase* owner)
{
    return static_cast<FannelBoss*>(owner);
}

constexpr int32_t kFannelOpenSound = 2161;
// Both the distance walked per call and the arrival radius. With a radius smaller than the step
// the boss could stride past the corner: from 11 units out, one straight step leaves 5, which
// counts as arrived.
constexpr float kFannelCornerStep = 6.0f;
constexpr int32_t kFannelRotBeamTime = 48000;
constexpr int32_t kFannelSettBeamTime = 28000;

} // namespace

// --- to a corner ---

void FannelBoss::PointMove::Enter(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->PlayOwn(0, true, 0.2f);
    boss->cornerIndex = GameRandom::Below(boss->phaseTwo != 0 ? 2 : 4);
    boss->goal = kCorners[boss->cornerIndex];
    boss->flags |= kActorNoGroundSnap;
}

void FannelBoss::PointMove::Execute(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    const float dx = boss->goal.x - boss->position.x, dy = boss->goal.y - boss->position.y,
                dz = boss->goal.z - boss->position.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float near = d / 30.0f < 0.0f ? 0.0f : d / 30.0f > 1.0f ? 1.0f : d / 30.0f;
    // near runs from 0 at the corner to 1 at 30 units or more, so the argument is 0.25 far out and
    // 1.125 at 15 units. The turn comes first because the step below follows the yaw, not the line
    // to the goal.
    boss->TurnToTarget(2.0f - 1.75f * near);
    const float yaw = boss->rotation.y;
    const Vec3& at = boss->position;
    boss->SetPosition({at.x + kFannelCornerStep * std::sin(yaw), at.y, at.z + kFannelCornerStep * std::cos(yaw)}, 1,
                      8.0f);
    CheckTransition(owner);
}

void FannelBoss::PointMove::Exit(EnemyBase* owner)
{
    owner->flags &= ~kActorNoGroundSnap;
}

void FannelBoss::PointMove::CheckTransition(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    const float dx = boss->goal.x - boss->position.x, dy = boss->goal.y - boss->position.y,
                dz = boss->goal.z - boss->position.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) >= kFannelCornerStep)
        return;
    boss->GoToPairedCorner();
    boss->ChangeState(boss->phaseTwo != 0 ? kBigAtk : kFannelOpen);
}

// --- the funnels ---

void FannelBoss::FannelOpen::Enter(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    // Side() selects a run of three funnel motions: 43, 44 and 45 to open, idle and close on side
    // 0, and 46, 47 and 48 on the other. The three funnel states must agree on these numbers.
    boss->PlayFunnelMotion(boss->Side() == 0 ? 43 : 46, 1.0f);
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(kFannelOpenSound, 0);
}

void FannelBoss::FannelOpen::Execute(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->TurnToTarget(-1.0f);
    // The id test keeps the end of some other motion from passing as the end of the opening.
    if ((boss->motionId == 43 || boss->motionId == 46) && boss->MotionEnded())
        CheckTransition(owner);
}

void FannelBoss::FannelOpen::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kFannelIdle);
}

void FannelBoss::FannelIdle::Enter(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->PlayFunnelMotion(boss->Side() == 0 ? 44 : 47, 0.2f);
}

void FannelBoss::FannelIdle::Execute(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->TurnToTarget(-1.0f);
    if (boss->stateTimer <= 0)
        CheckTransition(owner);
}

void FannelBoss::FannelIdle::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(GameRandom::Below(2) == 0 ? kRotBeam : kSettBeam);
}

void FannelBoss::FannelClose::Enter(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->PlayFunnelMotion(boss->Side() == 0 ? 45 : 48, 0.2f);
}

void FannelBoss::FannelClose::Execute(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->TurnToTarget(-1.0f);
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void FannelBoss::FannelClose::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kSmallAtk);
}

// --- the dashes ---

void FannelBoss::SmallAtk::Enter(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->TurnToTarget(1.0f);
    boss->PlayOwn(49, false, 1.0f);
}

void FannelBoss::SmallAtk::Execute(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->DashDust(1.0f);
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void FannelBoss::SmallAtk::CheckTransition(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->TurnAbout();
    boss->GoToPairedCorner();
    boss->ChangeState(kFannelOpen);
}

void FannelBoss::BigAtk::Enter(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->TurnToTarget(1.0f);
    boss->PlayOwn(50, false, 1.0f);
}

void FannelBoss::BigAtk::Execute(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->DashDust(1.5f);
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void FannelBoss::BigAtk::CheckTransition(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->TurnAbout();
    boss->GoToPairedCorner();
    boss->ChangeState(kBom);
}

// --- the beam attacks (the beams themselves are the beam step's) ---

void FannelBoss::RotBeam::Enter(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    // This attack is timed by downTimer and SettBeam by stateTimer; each CheckTransition must test
    // the timer that its own Enter set.
    boss->downTimer = kFannelRotBeamTime;
    boss->StartRotatingBeams();
}

void FannelBoss::RotBeam::CheckTransition(EnemyBase* owner)
{
    if (owner->downTimer <= 0)
        owner->ChangeState(kFannelClose);
}

void FannelBoss::SettBeam::Enter(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    boss->stateTimer = kFannelSettBeamTime;
    boss->StartConvergingBeams();
}

void FannelBoss::SettBeam::CheckTransition(EnemyBase* owner)
{
    if (owner->stateTimer <= 0)
        owner->ChangeState(kFannelClose);
}

// --- the bombs ---

void FannelBoss::Bom::Enter(EnemyBase* owner)
{
    Fannel(owner)->PlayOwn(51, false, 1.0f);
    // Cleared on entry so that each visit to the state gets its throw; a value left at 1 would
    // suppress it.
    fired = 0;
}

void FannelBoss::Bom::Execute(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    if (boss->IsAttackPhaseBelow(1))
        GetZakoEffects().EmitNoGuard(*boss);
    // Attack phase 2 can last several frames, and fired lets only the first of them throw.
    if (fired == 0 && boss->IsAttackPhase(2)) {
        fired = 1;
        boss->ThrowBombs();
    }
    CheckTransition(owner);
}

void FannelBoss::Bom::CheckTransition(EnemyBase* owner)
{
    if (Fannel(owner)->MotionEnded())
        owner->ChangeState(kBigAtk);
}

// --- the stun ---

void FannelBoss::Damage::Enter(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    if (boss->machine.previousIndex == kEnemyRoleDamage) {
        // A stun entered while stunned only changes the motion; its timer runs on.
        if (GetEnemyPlayer().IsFinishAttackMotion()) {
            boss->TurnToYaw(boss->yawToAttacker + kPi, 1.0f);
            boss->PlayOwn(56, false, 0.2f);
        } else {
            boss->PlayOwn((boss->lastHitFlags & 1u) != 0 ? 54 : 55, false, 0.2f);
        }
        return;
    }
    // Tested only when a stun begins afresh, so reaching 30% of life in the middle of one changes
    // nothing until the next. With maxLife 1000 the switch comes at 300 or less. It precedes the
    // motion choice, which reads phaseTwo.
    if (boss->phaseTwo == 0 && boss->life <= boss->maxLife * 0.3f) {
        boss->phaseTwo = 1;
        // Its parts as the second phase has them: the pack stands apart beside the partner.
        boss->SetUpParts();
    }
    if (boss->selfHit != 0) {
        boss->PlayOwn(52, false, 1.0f);
        if (boss->phaseTwo == 0 && boss->funnelModel != nullptr)
            if (Motion* close = boss->GetMotion(boss->Side() == 0 ? 61 : 64)) {
                boss->funnelModel->PlayMotion(0.2f, close, 0, true);
                boss->funnelModel->SetMotionLoop(false, 0);
                boss->funnelModel->SetMotionFrame(0, 0.0f, false);
            }
    } else {
        boss->PlayOwn(53, false, 0.2f);
    }
    boss->stateTimer = kStunTime;
    if (!boss->IsStunned())
        boss->CreateTargetMarker();
}

void FannelBoss::Damage::Execute(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    // Both values are taken before anything new is played, so a motion started by one branch below
    // is not mistaken for an ended one by the next.
    const int32_t motion = boss->motionId;
    const bool ended = boss->MotionEnded();
    if (boss->stateTimer > 0 && ended && motion != 57 && motion != 58 && motion != 52)
        boss->PlayOwn(57, true, 0.2f);
    // With maxLife 1000 in the first phase, life 500 at the end of motion 52 gives a full
    // kStunTime from that moment, while life 350 keeps the timer that began with the fall. If that
    // has already run out, the step below goes straight to motion 58.
    if (motion == 52 && ended) {
        // The stun counts from the end of the fall, unless the first phase is at its life floor.
        if (boss->phaseTwo != 0 || boss->life > boss->maxLife * 0.4f) {
            boss->PlayOwn(57, true, 0.2f);
            boss->stateTimer = kStunTime;
        } else if (boss->stateTimer > 0) {
            boss->PlayOwn(57, true, 0.2f);
        }
    }
    // Reads the live motionId, so 58 is started once and not restarted on later calls.
    if (boss->motionId != 58 && boss->stateTimer <= 0) {
        boss->PlayOwn(58, false, 0.2f);
        if (boss->IsStunned())
            boss->DestroyTargetMarker();
    }
    CheckTransition(owner);
}

void FannelBoss::Damage::CheckTransition(EnemyBase* owner)
{
    FannelBoss* boss = Fannel(owner);
    // Once the timer is out Execute has already put on motion 58, so getting past this test means
    // that 58 has ended too.
    if (!boss->MotionEnded() || boss->stateTimer > 0)
        return;
    if (boss->IsStunned())
        boss->DestroyTargetMarker();
    boss->ChangeState(kPointMove);
}
