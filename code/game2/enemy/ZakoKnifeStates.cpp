// The knife grunt: its attack choice, the thrown knife, its wall-aware evasion, its counter and damage
// rules, and its throw and ambush states.
#include "game2/enemy/ZakoKnifeStates.h"

#include <cmath>

#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/BulletHitList.h"
#include "game2/enemy/EnemyBullets.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/ZakoKinds.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/stage/StageLineTests.h"
#include "platform/crt/CrtRand.h"

namespace {

// Decides how the knife grunt attacks, evades, counters and reacts to damage, and runs its throw
// and ambush. TryAttack sends the grunt to the throw state, to closing in or to a combo; the throw
// state then calls back into FireWeapon once its motion passes the throw frame. The ambush state
// ends by calling StartEvade, which picks a way out by probing for walls. The states keep just a
// step or a flag of their own and otherwise work on the grunt's flags, motion and playerDirection,
// so what Enter hides or clears is put back in Exit.
constexpr float kKnifeGrabAttackAngle = 0.7853982f;
constexpr int32_t kThrowState = 54;
constexpr int32_t kThrowMotion = 123;
constexpr float kThrowFrame = 68.0f;
constexpr float kCatchFrame = 112.0f;
constexpr float kBackOffKnock = 7.0f;
constexpr float kAmbushStepBack = 40.0f;
constexpr uint32_t kEnteredBit = 0x80000000u;

// The result lies in [-pi, pi), so pi itself comes back as -pi. A yaw of 3.0 turned by a quarter
// gives 4.571 and comes back as -1.712. The angle must be finite for the loops to end.
float KnifeWrapYaw(float yaw)
{
    while (yaw >= kPi)
        yaw -= 2.0f * kPi;
    while (yaw < -kPi)
        yaw += 2.0f * kPi;
    return yaw;
}

// A unit vector on the ground: yaw 0 faces +Z and pi/2 faces +X, so callers can scale it by a
// distance directly.
Vec3 FacingOf(float yaw)
{
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

} // namespace

// --- the knife kinds' operations ---

void ZakoKnifeBase::EndTaunt()
{
    // 108 and 109 are the motions GetDamageMotion picks for hit flag 4. Each has its own
    // follow-up, and a negative ResolveMotion result falls through to the common ending.
    if (motionId == 108 || motionId == 109) {
        const int32_t motion = ResolveMotion(motionId == 108 ? 18 : 21);
        if (motion >= 0) {
            PlayMotion(motion, false, 0, false, kEnemyMotionBlend);
            tauntMotion = 0;
            return;
        }
    }
    Zako::EndTaunt();
}

// Returns true exactly when it has changed the state; a mode other than -1 to 2 does nothing.
bool ZakoKnife::TryAttack(int32_t mode)
{
    if (!ZakoGruntsOperate() || !GetEnemyPlayer().IsAttackable())
        return false;
    // While the grab flag is set, the grunt attacks only with viewAngle at or below pi/4.
    if (Attackers.grabFlag != 0 && viewAngle > kKnifeGrabAttackAngle)
        return false;
    if (mode == -1)
        mode = CrtRand() % 3;
    // Two of the three rolls lead straight to the combo. The third throws if it can and otherwise
    // closes in first.
    switch (mode) {
    case 0:
        // Thrown only at a player who faces the grunt from beyond its close range.
        if (viewAngle < kPi / 2.0f && playerDistance > GetCombatRange(3)) {
            ChangeState(kThrowState);
            return true;
        }
        SetupCombo();
        ChangeState(kZakoStateCloseBeforeAttack);
        return true;
    case 1:
    case 2:
        SetupCombo();
        ChangeState(kZakoStateComboAttack);
        return true;
    default:
        return false;
    }
}

// Both parameters are ignored. The throw state calls this before it hides the weapon.
void ZakoKnife::FireWeapon(int32_t, int32_t)
{
    // A body model without a right-hand node has no point to throw from.
    ModelNode* hand = model != nullptr ? model->FindNodeByName("WPN_R") : nullptr;
    if (hand == nullptr)
        return;
    const Mtx34& m = model->GetNodeMatrix(hand, true);
    const Vec3 start{m.m[0][3], m.m[1][3], m.m[2][3]};
    // Stage geometry between the grunt's previous position and the hand cancels the throw, so an
    // arm that reaches through a wall cannot release a knife on its far side.
    if (TestLineAgainstStageWithoutBodies(prevPosition, start, false, false, nullptr, 0.0f))
        return;
    // The aim is a point one playerDirection away from the hand, so the knife flies parallel to
    // that direction.
    const Vec3 aim{start.x + playerDirection.x, start.y + playerDirection.y, start.z + playerDirection.z};
    EffectKnife* knife = EffectKnife::Create(start, aim);
    if (knife != nullptr && bulletHitList != nullptr)
        bulletHitList->Add(knife, knife, nullptr, 0.3f, 6.0f, 130, 0.05f, 0, 932);
}

// Backs off if there is room behind, else goes to whichever side is open, the +pi/2 side first.
// With all three blocked it returns false and leaves the state alone, though the grunt has already
// turned.
bool ZakoKnife::StartEvade(int32_t)
{
    // The turn must come first, because IsWallAt measures from the current yaw.
    TurnTowards(playerDirection, 2.0f);
    int32_t motion = 2;
    if (IsWallAt(kPi)) {
        if (!IsWallAt(kPi / 2.0f))
            motion = 1;
        else if (!IsWallAt(-kPi / 2.0f))
            motion = 0;
        else
            return false;
    } else {
        StartKnockback(kBackOffKnock, 1.0f, FacingOf(rotation.y + kPi));
    }
    PlayMotion(motion, false, 0, true, kEnemyMotionBlend);
    locomotion->SetMode(kLocoEvade);
    ChangeState(kZakoStateEvacuate);
    return true;
}

bool ZakoKnife::CanCounterAttack()
{
    EnemyPlayer& player = GetEnemyPlayer();
    if (player.IsFinishAttackMotion() || player.IsThrowMotion() || facingAngle > kPi / 2.0f ||
        (flags & kActorHeld) != 0)
        return false;
    if (player.IsSpecialKillMotion()) {
        // Adds 0, 2 or 4 to reactCount before the common rule is asked, whatever that rule then
        // answers.
        reactCount += 2 * (CrtRand() % 3);
        return Zako::CanCounterAttack();
    }
    if (IsInWeaponAttackMotion()) {
        // In a weapon motion the phase alone decides: 1 to 4 refuse the counter, other phases
        // allow it without the common rule.
        const int32_t phase = AttackPhase();
        return !(phase >= 1 && phase <= 4);
    }
    return Zako::CanCounterAttack();
}

int32_t ZakoKnife::GetDamageMotion(int32_t reaction, int32_t hitType, uint32_t hitFlags, Actor* attacker)
{
    if ((hitFlags & 4u) != 0)
        return facingAngle > kPi / 2.0f ? 108 : 109;
    return Zako::GetDamageMotion(reaction, hitType, hitFlags, attacker);
}

bool ZakoKnife::RollComboContinue()
{
    // The result is discarded, but the draw still advances the shared random sequence; removing it
    // would shift later rolls.
    CrtRand();
    return false;
}

// --- "ZkKnifeState_ThroughKnife" ---

void ZakoThrowKnifeState::Enter(Zako* grunt)
{
    grunt->locomotion->SetMode(kLocoAttack);
    grunt->PlayMotion(kThrowMotion, false, 0, false, kEnemyMotionBlend);
    // The state object is reused for each throw, so the flag has to be cleared here.
    thrown = 0;
}

void ZakoThrowKnifeState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (g.motionId != kThrowMotion)
        return;
    g.TurnTowards(g.playerDirection, g.turnFrames);
    const float frame = g.MotionFrame();
    // The frame stays past 68 for the rest of the motion, and the flag keeps that to one knife.
    if (thrown == 0 && frame > kThrowFrame) {
        g.FireWeapon(0, 0);
        g.SetWeaponVisible(false);
        thrown = 1;
    }
    if (frame > kCatchFrame)
        g.SetWeaponVisible(true);
    if (g.IsMotionOver())
        g.ChangeState(kZakoStateDefence);
}

void ZakoThrowKnifeState::Exit(Zako* grunt)
{
    grunt->ResetPatience();
    // Covers a throw cut short between frames 68 and 112, when the hand is still empty.
    grunt->SetWeaponVisible(true);
}

// --- "State_Ruve_Knife_SuddenAttack" ---

void ZakoKnifeAmbushState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    g.flags &= ~kEnteredBit;
    step = 0;
    // Kept before Execute moves the grunt aside, so the player's distance is measured from the
    // original spot.
    spawnPoint = g.position;
    g.locomotion->SetMode(kLocoEntrance);
    g.PlayMotion(g.GetKindMotion(0), true, 0, false, kEnemyMotionBlend);
    g.flags &= ~kZakoLockableBit;
    BaseEnter(g);
}

void ZakoKnifeAmbushState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (!ZakoGruntsOperate())
        return;
    const int32_t side = g.appearanceVariant;
    switch (step) {
    case 0: {
        g.SetVisible(false);
        g.flags &= ~kZakoSolidBit;
        g.flags |= kZakoNoGroundSnapBit;
        // From yaw 0, side 1 turns to -pi/2 and faces -X; stepping back 40 puts the grunt at +40
        // on X, looking across its spawn point.
        if (side == 1 || side == 2) {
            const float yaw = KnifeWrapYaw(g.rotation.y + (side == 1 ? -kPi / 2.0f : kPi / 2.0f));
            g.SetRotation(g.rotation.x, yaw, g.rotation.z);
            const Vec3 back = FacingOf(yaw);
            g.SetPosition({g.position.x - back.x * kAmbushStepBack, g.position.y, g.position.z - back.z * kAmbushStepBack},
                          1, kZakoPlaceDrop);
        }
        step = 1;
        break;
    }
    case 1: {
        Actor* body = GetEnemyPlayer().Body();
        if (body == nullptr)
            break;
        const float dx = body->position.x - spawnPoint.x, dy = body->position.y - spawnPoint.y,
                    dz = body->position.z - spawnPoint.z;
        // The squared distance against the notice distance as it stands, as the placements are tuned.
        if (dx * dx + dy * dy + dz * dz < g.noticeDistance) {
            g.SetVisible(true);
            g.flags |= kEnteredBit;
            g.PlayMotion(side == 1 ? 125 : side == 2 ? 126 : 124, false, 0, true, 1.0f);
            step = 2;
        }
        break;
    }
    case 2:
        // Tracks the player only until the strike reaches phase 2; -1 selects the grunt's own
        // turnFrames.
        if (g.IsBeforeAttackPhase2())
            g.TurnTowardsPlayer(-1.0f);
        g.HitTestAttack();
        // StartEvade changes the state itself. If walls block it, the step stays at 2 and a later
        // Execute asks again.
        if (g.IsMotionOver())
            g.StartEvade(2);
        break;
    default:
        break;
    }
    if (g.IsPhase(2))
        g.flags &= ~kZakoNoGroundSnapBit;
}

void ZakoKnifeAmbushState::Exit(Zako* grunt)
{
    Zako& g = *grunt;
    BaseExit(g);
    // Undoes the concealment whichever step the ambush was left in, so an early exit does not
    // leave the grunt invisible.
    g.flags |= kZakoLockableBit;
    g.SetVisible(true);
    g.flags |= kZakoSolidBit;
}
