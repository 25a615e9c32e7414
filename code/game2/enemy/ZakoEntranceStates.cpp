// The grunt's idle, release-wait and entrance states.
#include "game2/enemy/ZakoEntranceStates.h"

#include <cmath>

#include "game2/actor/ActorParts.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/Zako.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManager.h"

namespace {

constexpr uint32_t kObjectOpenBit = 0x10;
// In these states only the car entrance touches this bit: cleared on entering, set again when the
// grunt is out.
constexpr uint32_t kEnteredBit = 0x80000000u;
constexpr float kWeaponFrame = 60.0f;
constexpr float kBenchHeight = 2.875f;
// The stage object a grunt hides in opens in its life state 4 with its motion 2.
constexpr int32_t kObjectOpenState = 4;
constexpr int32_t kObjectOpenMotion = 2;
constexpr float kObjectOpenFrame = 30.0f;

// All placements in these states pass through here, so they share one placing mode and one drop
// value.
void Place(Zako& g, const Vec3& at)
{
    g.SetPosition(at, 1, kZakoPlaceDrop);
}

// The stage object is still placed by the actor manager (its pointer is only compared until then).
bool IsPlaced(const Actor* object)
{
    // Without a manager nothing counts as placed: ObjectLetsGo then takes the object as gone, and
    // the break state leaves it untouched.
    const ActorManager* manager = ActorManager::Instance();
    return object != nullptr && manager != nullptr && manager->FindCmnObjIndexOfActor(object) >= 0;
}

float ObjectMotionFrame(Actor& object)
{
    // Motion time is kept in hundredths, so 3000 reads as frame 30. An object without a model
    // stays at 0.
    return object.model != nullptr ? object.model->GetMotionFrame(0) / 100.0f : 0.0f;
}

// The hiding object has opened (or is gone): it stops blocking and its collision goes off.
bool ObjectLetsGo(Zako& g)
{
    // A grunt marked as hidden but without an object is not released here; it waits until its
    // hidden flag is cleared elsewhere.
    if (g.objectActor == nullptr)
        return false;
    // Must come before the first access through the pointer, since an object that has left the
    // stage may no longer exist.
    if (!IsPlaced(g.objectActor))
        return true;
    Actor& object = *g.objectActor;
    if (object.lifeState != kObjectOpenState || object.motionId != kObjectOpenMotion)
        return false;
    // Released once the opening is past frame 30 or has finished, so a motion shorter than that
    // cannot hold the grunt for good. Exactly frame 30 still waits.
    if (object.IsMotionPlaying() && !(ObjectMotionFrame(object) > kObjectOpenFrame))
        return false;
    object.flags &= ~kZakoSolidBit;
    // Only a CommonCharacter has the collision switch; any other actor just loses its solid bit.
    if (auto* common = dynamic_cast<CommonCharacter*>(&object))
        common->SetCollisionEnabled(false);
    return true;
}

} // namespace

// --- the entrance base ---

void ZakoEntranceBase::BaseEnter(Zako& g)
{
    // BaseExit reverses the flag, the immovable setting and the sway. The locomotion mode is not
    // put back, so the next state has to choose its own.
    g.flags |= kZakoNoGroundSnapBit;
    g.locomotion->SetMode(kLocoEntrance);
    g.SetImmovable(true);
    g.bodySway = 0;
}

void ZakoEntranceBase::BaseExit(Zako& g)
{
    // Shown whatever frame the motion had reached, so a grunt driven out of its entrance early
    // still has its weapon in view.
    g.SetWeaponVisible(true);
    g.flags &= ~kZakoNoGroundSnapBit;
    Attackers.AssignRoles(nullptr);
    g.bodySway = 1;
    g.SetImmovable(false);
    // Comes last, when the no-snap flag is already cleared. A state that wants another final
    // position must place the grunt after this call.
    Place(g, g.position);
}

void ZakoEntranceBase::CheckTransition(Zako* grunt)
{
    Zako& g = *grunt;
    g.PlayVoice(1, false);
    // The lead flag wins when both flags are set.
    if (g.leadFlag != 0)
        g.ChangeState(kZakoStateLeadWayPointMove);
    else if (g.popFlag != 0)
        g.ChangeState(kZakoStateWayPointMoveAfterPop);
    else
        g.ChangeState(kZakoStateClose);
}

// --- "State_Idle" ---

ZakoIdleState& ZakoIdleState::Instance()
{
    // One object serves every grunt, so anything that differs between grunts must be kept in the
    // grunt and not in this state.
    static ZakoIdleState state;
    return state;
}

void ZakoIdleState::Enter(Zako* grunt)
{
    BaseEnter(*grunt);
}

void ZakoIdleState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    // Ahead of the operate test, so the grunt is told to stand even while grunts are halted.
    g.Stand();
    if (!ZakoGruntsOperate())
        return;
    if (g.hiddenInObject != 0) {
        if (!ObjectLetsGo(g))
            return;
        // Released: the object is not looked at again (it may be gone).
        g.hiddenInObject = 0;
        g.objectActor = nullptr;
        if (g.IsNoticed())
            CheckTransition(grunt);
        // If the player is not near yet, the next call finds the hidden flag at 0 and goes on to
        // the motion cases below.
        return;
    }
    // A grunt that drops in runs through 53, 54 and 55: it becomes visible when 53 ends, stays in
    // 54 while airborne, and in 55 may react only after frame 19. With any other motion it reacts
    // as soon as it notices the player.
    switch (g.motionId) {
    case 53:
        if (g.IsMotionOver()) {
            g.SetVisible(true);
            g.PlayMotion(54, false, 0, false, kEnemyMotionBlend);
        }
        return;
    case 54:
        if (g.knockback.airborne == 0)
            g.PlayMotion(55, false, 0, false, kEnemyMotionBlend);
        return;
    case 55:
        if (g.MotionFrame() > 19.0f && g.IsNoticed())
            CheckTransition(grunt);
        return;
    default:
        if (g.IsNoticed())
            CheckTransition(grunt);
        return;
    }
}

void ZakoIdleState::Exit(Zako* grunt)
{
    BaseExit(*grunt);
    grunt->flags &= ~kZakoNoGroundSnapBit;
}

// --- "State_ReleaseWaitIdle" ---

void ZakoReleaseWaitIdleState::Enter(Zako* grunt)
{
    BaseEnter(*grunt);
}

void ZakoReleaseWaitIdleState::Execute(Zako* grunt)
{
    grunt->Stand();
    // Neither the player's distance nor the object is looked at here; the cleared flag alone ends
    // the wait.
    if (ZakoGruntsOperate() && grunt->hiddenInObject == 0)
        CheckTransition(grunt);
}

void ZakoReleaseWaitIdleState::Exit(Zako* grunt)
{
    BaseExit(*grunt);
    grunt->flags &= ~kZakoNoGroundSnapBit;
}

// --- the posed entrances 37 to 42 ---

const char* ZakoPoseEntranceState::GetName()
{
    static const char* const kNames[6] = {"State_Ruve_RunAndTurnPc", "State_Ruve_AgainstWall",
                                          "State_Ruve_LookAround",   "State_Ruve_Stand",
                                          "State_Ruve_Bench",        "State_Ruve_Sit"};
    // The table starts at state 37, so 41 reads entry 4, "State_Ruve_Bench".
    return index >= 37 && index <= 42 ? kNames[index - 37] : "State_RuveBaseState";
}

int32_t ZakoPoseEntranceState::WaitingMotion(Zako& g) const
{
    // Execute compares the current motion with this result to know that the grunt still waits, so
    // the answer must stay the same for the whole wait.
    switch (index) {
    case 37:
        return g.GetKindMotion(0);
    case 39:
        return 65;
    case 40:
        return 63;
    case 42:
        return 110;
    default: // 38 and 41
        return 60;
    }
}

int32_t ZakoPoseEntranceState::ReactionMotion(Zako& g) const
{
    const bool right = g.playerBearingSide == 1;
    switch (index) {
    case 37:
        return right ? 59 : 58;
    case 39:
        return g.ResolveMotion(66);
    case 40:
        return g.ResolveMotion(64);
    case 42:
        return right ? 111 : 112;
    default:
        return right ? 61 : 62;
    }
}

bool ZakoPoseEntranceState::IsReaction(Zako& g) const
{
    // Both sides are accepted where there are two reactions, because the player may have crossed
    // to the other side since the motion was chosen.
    const int32_t m = g.motionId;
    switch (index) {
    case 37:
        return m == 58 || m == 59;
    case 39:
        // An action without a motion can resolve to a negative number; the test for m keeps a
        // grunt with no motion from matching it.
        return m >= 0 && m == g.ResolveMotion(66);
    case 40:
        return m >= 0 && m == g.ResolveMotion(64);
    case 42:
        return m == 111 || m == 112;
    default:
        return m == 61 || m == 62;
    }
}

void ZakoPoseEntranceState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    // Only the bench pose is raised, and its solid bit is off for as long as it sits: from a
    // height of 10 it goes to 12.875. Exit gives the bit back after BaseExit has placed the grunt.
    if (index == 41) {
        g.flags &= ~kZakoSolidBit;
        Place(g, {g.position.x, g.position.y + kBenchHeight, g.position.z});
    }
    BaseEnter(g);
    g.PlayMotion(WaitingMotion(g), true, 0, false, kEnemyMotionBlend);
    g.SetWeaponVisible(false);
}

void ZakoPoseEntranceState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (!ZakoGruntsOperate())
        return;
    // The motion itself tells the phase, so no step is stored.
    if (g.motionId == WaitingMotion(g)) {
        if (!g.IsNoticed())
            return;
        g.PlayVoice(1, false);
        // State 37 turns the body a quarter before the reaction starts: from yaw 0, bearing side 1
        // gives minus 90 degrees and the other side plus 90.
        if (index == 37)
            g.SetYaw(WrapAngle(g.rotation.y + (g.playerBearingSide == 1 ? -kHalfPi : kHalfPi)));
        g.PlayMotion(ReactionMotion(g), false, 0, false, kEnemyMotionBlend);
        return;
    }
    // Some other motion is playing; the state neither interrupts it nor leaves.
    if (!IsReaction(g))
        return;
    if (g.MotionFrame() >= kWeaponFrame)
        g.SetWeaponVisible(true);
    if (g.IsMotionOver())
        CheckTransition(grunt);
}

void ZakoPoseEntranceState::Exit(Zako* grunt)
{
    BaseExit(*grunt);
    if (index == 41)
        grunt->flags |= kZakoSolidBit;
}

// --- "State_Ruve_Car" ---

int32_t ZakoCarEntranceState::ExitAction(int32_t door)
{
    switch (door) {
    case 0:
    case 2:
        return 67;
    case 1:
    case 3:
        return 68;
    case 4:
        return 69;
    default:
        return -1;
    }
}

void ZakoCarEntranceState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    // Inside the car the grunt can be neither locked on to nor bumped into. Exit sets both bits
    // again, whichever way the state is left.
    g.flags &= ~(kZakoLockableBit | kZakoSolidBit);
    step = 0;
    BaseEnter(g);
    g.SetWeaponVisible(false);
    g.SetVisible(false);
    g.flags &= ~kEnteredBit;
}

void ZakoCarEntranceState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (!ZakoGruntsOperate())
        return;
    if (step == 0) {
        if (g.carRelease != 1)
            return;
        g.SetVisible(true);
        const int32_t action = ExitAction(g.carDoor);
        // Door 3 gives action 68, which is then resolved for this grunt; door 5 gives -1 and is
        // never resolved.
        const int32_t motion = action >= 0 ? g.ResolveMotion(action) : -1;
        step = 1;
        // A door without an exit motion lets the grunt straight out.
        if (motion < 0 || !g.PlayMotion(motion, false, 0, false, kEnemyMotionBlend)) {
            g.PlayVoice(1, false);
            // Goes to closing in directly and not through CheckTransition, so the lead and pop
            // flags choose no route for a grunt from a car.
            g.ChangeState(kZakoStateClose);
            g.flags |= kEnteredBit;
        }
        return;
    }
    if (g.IsMotionOver()) {
        g.PlayVoice(1, false);
        g.ChangeState(kZakoStateClose);
        g.flags |= kEnteredBit;
    }
}

void ZakoCarEntranceState::Exit(Zako* grunt)
{
    BaseExit(*grunt);
    grunt->flags |= kEnteredBit | kZakoSolidBit | kZakoLockableBit;
}

// --- "State_Ruve_JumpOff" ---

void ZakoJumpOffState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    BaseEnter(g);
    g.PlayMotion(g.GetKindMotion(0), true, 0, false, kEnemyMotionBlend);
    // The speed lives in the state object, so it is cleared here or a second jump would start at
    // the old speed.
    fallSpeed = 0.0f;
}

void ZakoJumpOffState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (!ZakoGruntsOperate())
        return;
    const Vec3& target = g.entranceTarget;
    // The wait is the default case, followed by 70 (take-off), 71 (fall) and 72 (landing).
    switch (g.motionId) {
    case 70:
        if (g.IsMotionOver())
            g.PlayMotion(71, false, 0, false, kEnemyMotionBlend);
        return;
    case 71: {
        g.TurnTowards({target.x - g.position.x, target.y - g.position.y, target.z - g.position.z}, 2.0f);
        Vec3 next = g.position;
        // Each call covers a twentieth of the distance left: 100 away moves 5, then 4.75. The
        // grunt nears the point without quite reaching it, and a fall cut short can end far off,
        // which Exit corrects.
        next.x += (target.x - g.position.x) * 0.05f;
        next.z += (target.z - g.position.z) * 0.05f;
        // Half the speed is applied, so the fall starts at 0.05 a call and levels off at 3 after
        // about 60 calls.
        fallSpeed = fallSpeed + 0.1f > 6.0f ? 6.0f : fallSpeed + 0.1f;
        next.y = g.position.y - fallSpeed * 0.5f;
        // Passing the target height ends the fall: the height is held at the target, and the
        // change to motion 72 keeps the dust to one burst.
        if (next.y < target.y) {
            next.y = target.y;
            g.PlayMotion(72, false, 0, false, kEnemyMotionBlend);
            ActorManager* manager = ActorManager::Instance();
            if (manager != nullptr && manager->smoke != nullptr) {
                // Static, so the address passed on stays valid after this call returns.
                static const ActorDustParameters kLandingDust = {
                    0xE3E6E11Eu, {5.0f, -0.3f, 6.0f, 0.01f, 0.02f}, 10, 4, 3};
                GetEffectMaker().EmitAtNodes(manager->smoke, &g.position, 1, &kLandingDust);
            }
        }
        Place(g, next);
        return;
    }
    case 72: {
        const float frame = g.MotionFrame();
        if (frame >= 60.0f)
            g.SetWeaponVisible(true);
        if (frame >= 30.0f)
            g.TurnTowardsPlayer(-1.0f);
        if (g.IsMotionOver())
            CheckTransition(grunt);
        return;
    }
    default: {
        Actor* player = GetEnemyPlayer().Body();
        if (player == nullptr)
            return;
        // Measured from the landing point and not from the grunt, so one waiting high above still
        // jumps when the player comes near the spot below.
        const float dx = player->position.x - target.x, dy = player->position.y - target.y,
                    dz = player->position.z - target.z;
        // Written as a negation so that a distance that is not a number also keeps the grunt
        // waiting.
        if (!(std::sqrt(dx * dx + dy * dy + dz * dz) < g.noticeDistance))
            return;
        g.SetWeaponVisible(false);
        g.PlayVoice(1, false);
        g.PlayMotion(70, false, 0, false, kEnemyMotionBlend);
        return;
    }
    }
}

void ZakoJumpOffState::Exit(Zako* grunt)
{
    Zako& g = *grunt;
    g.flags &= ~kZakoNoGroundSnapBit;
    BaseExit(g);
    const Vec3& target = g.entranceTarget;
    const float dx = g.position.x - target.x, dz = g.position.z - target.z;
    // Checked after BaseExit, whose own placement would otherwise come last. Offsets of 30 and 40
    // give exactly 2500 and are left alone; a height difference of 3.5 moves the grunt to the
    // target.
    if (dx * dx + dz * dz > 50.0f * 50.0f || std::fabs(g.position.y - target.y) > 3.0f)
        Place(g, target);
}

// --- "State_Ruve_BreakCmnObj" ---

void ZakoBreakObjectsState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    BaseEnter(g);
    g.PlayMotion(63, true, 0, false, kEnemyMotionBlend);
    step = 0;
    done = 0;
}

void ZakoBreakObjectsState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (!ZakoGruntsOperate())
        return;
    if (step == 0) {
        if (g.breakSignal == 0)
            return;
        g.PlayMotion(g.ChooseAttackMotion(), false, 0, false, kEnemyMotionBlend);
        step = 1;
        return;
    }
    // Tests for phase 2 or later, so a phase skipped between two calls does not lose the blow;
    // done limits it to one.
    if (g.AttackPhase() >= 2 && done == 0) {
        const Vec3 forward{std::sin(g.rotation.y), 0.0f, std::cos(g.rotation.y)};
        for (Actor* object : g.breakList) {
            // An object already gone from the stage is not touched.
            if (!IsPlaced(object))
                continue;
            // Cleared before the damage is dealt, so the object receives the blow with this bit
            // already off.
            object->flags &= ~kObjectOpenBit;
            object->ReceiveDamage(10.0f, -1, -1, -1, 0.0f, 0, forward, false, &g);
        }
        done = 1;
    }
    if (g.IsMotionOver())
        CheckTransition(grunt);
}

// --- "State_Ruve_AeroBike" and "State_Ruve_RoomRunner" ---

void ZakoVehicleEntranceState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    step = 0;
    g.flags &= ~kZakoSolidBit;
    g.PlayMotion(73, true, 0, true, kEnemyMotionBlend);
    BaseEnter(g);
    g.SetWeaponVisible(aeroBike);
}

void ZakoVehicleEntranceState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (!ZakoGruntsOperate())
        return;
    if (step == 0) {
        // The vehicle may not be assigned yet; step stays 0 and the next call tries again.
        Actor* ride = g.vehicle;
        if (ride == nullptr)
            return;
        Place(g, ride->position);
        g.SetRotation(ride->rotation.x, ride->rotation.y, ride->rotation.z);
        // The seat, turned by the vehicle's yaw.
        const float ox = aeroBike ? -0.072f : 0.0f, oz = aeroBike ? -3.867f : -2.03f;
        const float s = std::sin(ride->rotation.y), c = std::cos(ride->rotation.y);
        // Reads the position left by the Place call above, so the two must keep this order.
        Place(g, {g.position.x + ox * c + oz * s, g.position.y, g.position.z - ox * s + oz * c});
        if (aeroBike) {
            g.PlayMotion(73, true, 0, true, kEnemyMotionBlend);
            ride->PlayMotion(2, true, 0, false, 0.1f);
        } else {
            g.PlayMotion(75, true, 0, true, kEnemyMotionBlend);
        }
        // The seat is taken once; later calls do not move the grunt along with the vehicle.
        step = 1;
        return;
    }
    const int32_t waiting = aeroBike ? 73 : 75;
    const int32_t reaction = aeroBike ? 74 : 76;
    if (g.motionId == waiting) {
        if (!g.IsNoticed())
            return;
        g.PlayVoice(1, false);
        g.PlayMotion(reaction, false, 0, false, kEnemyMotionBlend);
        // Stops the bike's looping motion as its rider gets off. The pointer is tested again
        // because it is read anew on each call.
        if (aeroBike && g.vehicle != nullptr)
            g.vehicle->SetMotionSpeed(0.0f);
    } else if (g.motionId == reaction && g.IsMotionOver()) {
        CheckTransition(grunt);
    }
}

void ZakoVehicleEntranceState::Exit(Zako* grunt)
{
    grunt->flags |= kZakoSolidBit;
    BaseExit(*grunt);
}
