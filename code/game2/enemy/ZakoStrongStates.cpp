// The martial-arts and sword grunts: their global state, their evasion, counter, guard and attack rules.
#include "game2/enemy/ZakoStrongStates.h"

#include <cmath>

#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoKinds.h"
#include "game2/enemy/ZakoStates.h"
#include "game2/model/GameUtility.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kSideKnock = 17.0f;
// Share of the maximum life that must be exceeded: with a maximum of 100, a life of 30 fails the
// test and 31 passes.
constexpr float kGuardLife = 0.3f;

// Unit vector on the ground plane: yaw 0 looks along +z, a quarter turn of +pi/2 along +x.
Vec3 FacingOf(float yaw)
{
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

} // namespace

// --- "State_StrongGlobal" ---

void ZakoStrongGlobalState::Execute(Zako* grunt)
{
    // Passes the grunt on to the shared plain state. This works for many grunts at once because
    // that state keeps nothing of its own.
    ZakoGlobalState::Instance().Execute(grunt);
}

void ZakoStrongGlobalState::CheckTransition(Zako* grunt)
{
    ZakoGlobalState::Instance().CheckTransition(grunt);
}

// --- the family's evasion ---

bool ZakoStrongBase::StepAside()
{
    // Temperament 1 draws evenly between entries 0 and 1; another temperament takes entry 2
    // without using up a random number.
    const int32_t motion = temperament == 1 ? ResolveMotion(OddDraw() ? 1 : 0) : ResolveMotion(2);
    // A negative motion means there is none to play. Leaving here keeps the grunt's current motion
    // and state, and the caller learns that no step began.
    if (motion < 0)
        return false;
    PlayMotion(motion, false, 0, true, kEnemyMotionBlend);
    ChangeState(kZakoStateEvacuate);
    return true;
}

bool ZakoStrongBase::OddDraw()
{
    return (CrtRand() & 1) != 0;
}

bool ZakoKakuto::StartEvade(int32_t way)
{
    TurnTowards(playerDirection, 2.0f);
    // Way 1 answers what the base did: a caller whose evasion changed nothing goes on to its next option.
    if (way == 1)
        return Zako::StartEvade(1);
    int32_t motion = -1;
    if (temperament == 1) {
        motion = ResolveMotion(OddDraw() ? 1 : 0);
    } else {
        motion = ResolveMotion(2);
        // Half a turn added to the yaw reverses the facing: at yaw 0 the grunt looks along +z and
        // the direction passed is -z. The yaw is read after the turn towards the player, so that
        // turn has to come first.
        StartKnockback(kSideKnock, 1.0f, FacingOf(rotation.y + kPi));
    }
    if (motion < 0)
        return false;
    PlayMotion(motion, false, 0, true, kEnemyMotionBlend);
    ChangeState(kZakoStateEvacuate);
    return true;
}

bool ZakoNihonto::StartEvade(int32_t way)
{
    if (way != 2)
        Zako::StartEvade(way);
    TurnTowards(playerDirection, 2.0f);
    return StepAside();
}

bool ZakoBeamKatana::StartEvade(int32_t way)
{
    if (way != 2)
        Zako::StartEvade(way);
    TurnTowards(playerDirection, 2.0f);
    return StepAside();
}

// --- counters, guard and attacks ---

bool ZakoKakuto::CanCounterAttack()
{
    EnemyPlayer& player = GetEnemyPlayer();
    if (IsPlayerPlainAttack())
        return false;
    // The remainder runs from 0 to 10 and only 8, 9 and 10 pass, so about 3 in 11 tries get as far
    // as the base's own test.
    if (player.IsSpecialKillMotion())
        return CrtRand() % 11 > 7 && Zako::CanCounterAttack();
    // In its own attack the grunt may counter only from phase 4 on; outside an attack the phase is
    // not asked for.
    if (!IsInWeaponAttackMotion() || AttackPhase() > 3)
        return Zako::CanCounterAttack();
    return false;
}

bool ZakoNihonto::ShouldGuard()
{
    // A shortcut to yes against a finishing attack, for a grunt with no blocks counted, a
    // guardCycle that is not negative and enough life. If one condition fails, the base still
    // decides, so this never forbids a guard.
    if (blockCount == 0 && guardCycle >= 0 && life > kGuardLife * maxLife &&
        GetEnemyPlayer().IsFinishAttackMotion())
        return true;
    return Zako::ShouldGuard();
}

bool ZakoNihonto::IsCounterReady()
{
    if (IsInWeaponAttackMotion() && counterArmed != 0)
        return true;
    // Motions 119 and 120 need no arming, but count only while the phase is below 3.
    return (motionId == 119 || motionId == 120) && IsInWeaponAttackMotion() && IsPhaseBelow(3);
}

bool ZakoBeamKatana::IsCounterReady()
{
    if (!IsInWeaponAttackMotion())
        return false;
    // A model without frame information counts as ready.
    const int32_t phase = AttackPhase();
    // Arming makes any phase of the attack count; unarmed, phase 2 still passes and phase 3 does
    // not.
    return counterArmed != 0 || phase <= 2;
}

bool ZakoBeamKatana::TryAttack(int32_t mode)
{
    // Under the player's focus, modes -1 and 2 are redrawn evenly as 2 or 0. Other modes, such as
    // 1, reach the base unchanged.
    if (IsPlayerFocusedOnMe() && (mode == -1 || mode == 2))
        mode = OddDraw() ? 2 : 0;
    return Zako::TryAttack(mode);
}
