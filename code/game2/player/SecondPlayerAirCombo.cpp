// The second playable character's aerial combo: launchers (776, 779) send it up, two chains of air attacks
// (753 -> 755 -> 757, 765 -> ... -> 770) keep it there, the slam (759), the air finisher (760) and the grab
// dive (762, 763) bring it down, and each motion has its landing. Main state 9 runs it, a frame at a time.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/player/AttackData.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/SecondPlayer.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

namespace {

// Runs the air combo as a per-frame dispatch on motionId. StepAirCombo latches the slash and melee
// inputs in airFlags, then lets the motion decide: landings go to ContinueAirMotion, launchers and
// falls to ChainAirCombo or Launch, and the rest to StepLanding or StepInAir by
// knockback.airborne. Attacks run through StepAirAttack, whose first hit rewrites the vertical
// speed and gravity in knockback, and ChainAirCombo turns latched inputs into the next motion. The
// flags therefore have to be cleared whenever a chain ends or the player lands, or old inputs
// would steer the next motion.
constexpr float kLaunchSpeed = 4.5f;
constexpr float kAirGravity = 0.48f;
constexpr float kAirBlend = 0.1f;
constexpr int32_t kFallMotion = 782;
constexpr int32_t kFallEndMotion = 783;
// Shared by the search for an air target, the slam's dash and the grab dive, so a change here
// moves all three.
constexpr float kTargetRange = 50.0f;
// Chains and landings wait for this much motion time (1/6000 s).
constexpr float kChainTime = 1000.0f;
constexpr float kLandingDrop = 50.0f;
// The grab dive moves the player this far along its yaw per frame of motion 763.
constexpr float kDiveStep = 0.89675f;
// The finisher type while no finishing blow is offered.
constexpr int32_t kNoFinisherType = 7;

// The vertical speed and gravity an air attack's first hit gives the player.
struct Lift {
    int32_t motion;
    float speed;
    float gravity;
};
// A row replaces the current speed and gravity instead of adding to them, so a hit also stops a
// fall. Rows with speed 0, such as 757, cancel a rise as well.
constexpr Lift kLifts[] = {{753, 1.3f, 0.28f}, {755, 1.7f, 0.28f}, {757, 0.0f, 0.28f}, {760, 4.0f, 0.28f},
                           {765, 1.8f, 0.48f}, {766, 1.8f, 0.48f}, {767, 2.3f, 0.48f}, {768, 2.5f, 0.48f},
                           {769, 3.8f, 0.38f}, {770, 0.0f, 0.27f}};
constexpr Lift kOtherLift = {-1, 0.1f, 0.27f};

// The landing motion of an air motion that meets the ground; -1 for none (the combo simply ends).
int32_t LandingMotion(int32_t m, float fallSpeed)
{
    switch (m) {
    case 753:
        return 754;
    case 755:
        return 756;
    case 757:
        return 758;
    case 759:
    case 777:
        return 778;
    case 760:
        return 761;
    case 763:
        return 764;
    case 770:
        return 771;
    case 765:
    case 766:
    case 767:
    case 768:
    case 769:
    case 784:
        return 772;
    case kFallEndMotion:
        // The end of a fall lands by its speed: 6 gives the hard landing 778, 3 gives 781, and 0.5
        // gives -1, which makes StepLanding end the combo without a landing motion.
        if (fallSpeed > 5.0f)
            return 778;
        return fallSpeed < 1.0f ? -1 : 781;
    default:
        return 781;
    }
}

bool IsLiving(const Actor& actor)
{
    return actor.lifeState == 0 || actor.lifeState == 1;
}

// The highest stage point on the segment from `from` down by drop, the characters' bodies left out; false
// when the segment meets nothing.
bool GroundBelow(const Vec3& from, float drop, float* height)
{
    if (g_GcCollWorld == nullptr)
        return false;
    GcCollSegment segment;
    segment.SetEnds(from, {from.x, from.y - drop, from.z});
    GcHitResult result;
    if (!g_GcCollWorld->TestSegment(segment, kStageLineSkippedGroups | kCharacterBodyGroup, &result))
        return false;
    bool found = false;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const float y = result.GetRecord(i)->point.y;
        // The segment may cross several surfaces, and the highest wins: points at 3 and 12 give
        // 12. The height is written only when a point is found, so callers must test the result
        // first.
        if (!found || y > *height)
            *height = y;
        found = true;
    }
    return found;
}

} // namespace

void SecondPlayer::ClearAirFlags()
{
    for (int32_t i = 0; i < int32_t(sizeof airFlags); ++i)
        if (i != kThrown)
            airFlags[i] = 0;
}

void SecondPlayer::Launch(int32_t motion)
{
    knockback.jumpSpeed = kLaunchSpeed;
    knockback.airborne = 1;
    knockback.gravity = kAirGravity;
    PlayMotion(motion, false, 0, true, kAirBlend);
}

void SecondPlayer::BeginFall()
{
    StartAirJump();
}

void SecondPlayer::StartAirJump()
{
    const int32_t m = motionId;
    if (InRange(m, 69, 74) || m == 776 || m == 779 || IsThrowMotion())
        return;
    // The charge is tested before it is zeroed, since only a running charge has its guide closed
    // here. Likewise previousMainState has to take the old state before 9 overwrites it.
    if (chargeTimer > 0 && ActorPortSet.buttonGuide != nullptr)
        ActorPortSet.buttonGuide->CloseButtonGuide();
    chargeTimer = 0;
    StopWeaponEffects();
    previousMainState = mainState;
    mainState = 9;
    PlayMotion(kFallMotion, false, 0, true, kAirBlend);
    knockback.jumpSpeed = 1.0f;
    knockback.airborne = 1;
    knockback.gravity = kAirGravity;
}

Actor* SecondPlayer::FindAirTarget()
{
    Actor* nearest = nullptr;
    float best = kTargetRange;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor == this || actor == &lockOnPoint || actor->kind == kKindCommonObject || !IsLiving(*actor) ||
            (actor->flags & kActorInactive) != 0)
            continue;
        const float d = Geometry::Distance(position, actor->position);
        // The best distance starts at the range limit and the test is strict, so an actor at
        // exactly 50 is left out and the first of two equally near actors is kept.
        if (d >= best || !DirectionWithinCone(position, actor->position, kPi, rotation.y))
            continue;
        best = d;
        nearest = actor;
    }
    return nearest;
}

void SecondPlayer::FaceAirTarget()
{
    Actor* target = nullptr;
    // A locked actor comes first, then the last target, and only then a search. The lock-on point
    // is no actor to fight, so a lock on it falls through to the other two.
    if (lockTarget != nullptr && lockTarget != &lockOnPoint)
        target = lockTarget;
    else if (lastTarget != nullptr)
        target = lastTarget;
    else
        target = FindAirTarget();
    if (target != nullptr)
        FacePoint(target->position);
}

void SecondPlayer::StepAirAttack()
{
    FaceAirTarget();
    // The hit step stands first in the condition so that it runs on every frame. With the operands
    // swapped, an attack would stop testing for hits once its lift was done.
    if (UpdateAttackHits() && airFlags[kLiftDone] == 0) {
        airFlags[kLiftDone] = 1;
        LiftOnFirstHit();
    }
}

void SecondPlayer::LiftOnFirstHit()
{
    if (motionId == 763)
        return;
    Lift lift = kOtherLift;
    for (const Lift& row : kLifts)
        if (row.motion == motionId)
            lift = row;
    knockback.jumpSpeed = lift.speed;
    knockback.gravity = lift.gravity;
}

bool SecondPlayer::ContinueAirMotion(float frameLimit)
{
    // The limit is in hundreds of motion time: 10 means 1000 units, a sixth of a second. Inputs
    // latched before the limit count as soon as it has passed. The 1999.8 given for some landings
    // is 199980 units, over half a minute, so in practice only the motion's end releases those.
    const bool released = ModelMotionFrame() > frameLimit * 100.0f &&
                          (IsStickMoved() || airFlags[kSlashSeen] != 0 || airFlags[kMeleeSeen] != 0);
    if (IsMotionPlaying() && !released)
        return true;
    ClearAirFlags();
    return false;
}

void SecondPlayer::ChainAirCombo(int32_t inputFlag, int32_t nextMotion)
{
    const int32_t m = motionId;
    const float time = ModelMotionFrame();
    if (!IsFinishAttackMotion() && time >= kChainTime) {
        const bool comboStep = OneOf(m, {753, 755, 757}) || InRange(m, 765, 770);
        // The combo's attacks wait for their active start; the launches and the fall chain at once.
        const bool slashReady = airFlags[inputFlag] != 0 && nextMotion >= 0 &&
                                (!comboStep || time > 200.0f * GetAttackData(m).activeStart);
        // A latched slash rules the slam out even while the slash itself still has to wait, so
        // pressing both inputs continues the chain.
        const bool slamReady = airFlags[kMeleeSeen] != 0 && airFlags[kSlashSeen] == 0 &&
                               (OneOf(m, {753, 755}) || InRange(m, 765, 769));
        const bool diveReady = airFlags[kMeleeSeen] != 0 && ((m == 777 && time >= 2400.0f && time <= 2800.0f) ||
                                                             (m == 780 && time >= 3000.0f && time <= 3400.0f));
        if (slashReady) {
            airFlags[kSlashSeen] = airFlags[kMeleeSeen] = 0;
            PlayMotion(nextMotion, false, 0, true, kAirBlend);
            DrainBattery(1);
            // Without this reset the new motion's first hit would give no lift, because the flag
            // would still stand from the motion before.
            airFlags[kLiftDone] = 0;
        } else if (slamReady) {
            knockback.jumpSpeed = 0.926f;
            knockback.gravity = 0.1f;
            PlayMotion(759, false, 6, true, kAirBlend);
            DashToNearestEnemy();
        } else if (diveReady) {
            StartGrabDive();
        }
    }
    if (!IsAirAttackMotion())
        UpdateCombatActions();
}

void SecondPlayer::StartGrabDive()
{
    // The player hangs still through 762. StepInAir supplies the falling gravity only when that
    // motion ends and 763 begins.
    knockback.jumpSpeed = 0.0f;
    knockback.gravity = 0.0f;
    PlayMotion(762, false, 0, true, kAirBlend);
    DrainBattery(1);
    if (lockTarget != nullptr) {
        FacePoint(lockTarget->position);
        ReleaseLockOn();
    } else if (Actor* nearest = FindNearestEnemy(kTargetRange)) {
        if (IsLiving(*nearest))
            FacePoint(nearest->position);
    }
}

void SecondPlayer::DashToNearestEnemy()
{
    Actor* nearest = nullptr;
    float best = kTargetRange;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if ((!IsGruntKind(actor->kind) && !IsBossKind(actor->kind)) || actor == lastTarget ||
            !actor->CanBeHit(753, 0, false))
            continue;
        const float dy = actor->position.y - position.y;
        const float d = Geometry::Distance(position, actor->position);
        // Height is judged apart from distance: an enemy 25 below qualifies, one 6 above does not,
        // even when it is the nearest.
        if (d >= best || dy < -30.0f || dy > 5.0f)
            continue;
        best = d;
        nearest = actor;
    }
    if (nearest == nullptr)
        return;
    // The move takes as long as the slam: the character's motions are motion set 4's.
    WarpToActor(nearest, TruncToInt32(GetMotionFrameCount(759) * 100.0f));
    // With no lock held, FaceAirTarget now turns the slam toward this enemy. It also keeps the
    // next dash from choosing the same one again.
    lastTarget = nearest;
}

void SecondPlayer::CheckLanding()
{
    if (!IsAirMotion())
        return;
    float ground = 0.0f;
    if (!GroundBelow(position, kLandingDrop, &ground))
        return;
    // The player is set on the ground by hand, so the airborne mark, speed and gravity are all
    // cleared below; any left over would keep acting on a standing player.
    position.y = ground;
    PlayMotion(GetSetMotionNumber(127), true, 0, true, kAirBlend);
    ResetCombo();
    ClearAirFlags();
    mainState = 4;
    knockback.airborne = 0;
    knockback.jumpSpeed = 0.0f;
    knockback.gravity = 0.0f;
}

bool SecondPlayer::StepAirCombo()
{
    if (IsSlashInput())
        airFlags[kSlashSeen] = 1;
    if (IsMeleeInput())
        airFlags[kMeleeSeen] = 1;
    const int32_t m = motionId;
    // Landing motions have to be caught before the airborne test further down. 754, for one, still
    // counts as an air motion, so StepLanding would replace it with 781 instead of letting it
    // play.
    if (OneOf(m, {754, 756, 771, 772, 778}))
        return ContinueAirMotion(10.0f);
    // Landings that only end with their motion.
    if (OneOf(m, {758, 761, 764, 781}))
        return ContinueAirMotion(1999.8f);
    if (InRange(m, 773, 775))
        return false;
    if (m == 776 || m == 779) {
        if (IsMotionPlaying())
            ChainAirCombo(kSlashSeen, m == 776 ? 753 : 765);
        else
            Launch(m == 776 ? 777 : 780);
        return true;
    }
    if (m == kFallMotion) {
        if (knockback.airborne == 0)
            return false;
        // A melee input right after stepping off a ledge turns the fall into the launch.
        if (airFlags[kMeleeSeen] != 0 && ModelMotionFrame() <= 1500.0f + float(PlayerFrame::Step())) {
            mainState = 9;
            Launch(780);
        } else if (IsMotionPlaying()) {
            ChainAirCombo(kSlashSeen, 753);
        } else {
            PlayMotion(kFallEndMotion, false, 0, true, kAirBlend);
            flags &= ~kActorNoGroundSnap;
        }
        return true;
    }
    if (knockback.airborne == 0)
        return StepLanding();
    return StepInAir();
}

bool SecondPlayer::StepLanding()
{
    if (!IsAirMotion())
        return false;
    // The landing is chosen from the motion that met the ground, before anything is reset: 766
    // leads to 772. Clearing the flags then keeps inputs made in the air from cutting the landing
    // short.
    const int32_t landing = LandingMotion(motionId, -knockback.landingSpeed);
    ResetCombo();
    ClearAirFlags();
    if (landing < 0)
        return false;
    PlayMotion(landing, false, 0, true, 1.0f);
    return true;
}

bool SecondPlayer::StepInAir()
{
    const int32_t m = motionId;
    switch (m) {
    case 753:
    case 755:
    case 765:
    case 766:
    case 767:
    case 768:
    case 769:
        StepAirAttack();
        // 753 leads to 755 and 755 to 757, while the other chain counts up by one, from 765 to
        // 770.
        ChainAirCombo(kSlashSeen, m == 753 ? 755 : m == 755 ? 757 : m + 1);
        break;
    case 757:
    case 770:
        StepAirAttack();
        // The last step of a chain ends it: the player falls until it lands.
        if (!IsMotionPlaying()) {
            // Inputs made during the last attack are dropped here, so it takes a fresh slash to
            // start 753 out of the fall.
            ClearAirFlags();
            PlayMotion(kFallEndMotion, false, 0, true, kAirBlend);
        }
        break;
    case 759:
        StepAirAttack();
        break;
    case 760:
        StepAirAttack();
        if (hitStopCounter > 0) {
            // The finisher's hit holds the world still: the prompt may carry the blow on.
            if (InControl() && finisherType != kNoFinisherType)
                RunFinisherPrompt();
        } else if (oneShotMarks[kFinishContactMark] == 0) {
            PlayMotion(777, false, 0, true, 0.2f);
            knockback.jumpSpeed = 0.0f;
            knockback.gravity = kAirGravity;
            // While this is set, motion 777 skips ChainAirCombo altogether, which shuts out the
            // slash, the grab dive and the combat controller until the flags are cleared.
            airFlags[kHighJump] = 1;
        }
        break;
    case 762:
        if (!IsMotionPlaying()) {
            knockback.gravity = 1.09f;
            PlayMotion(763, false, 0, true, kAirBlend);
        }
        break;
    case 763: {
        UpdateAttackHits();
        // A step of 100 moves the player 0.89675 and a step of 200 twice that, so the dive covers
        // the same ground at any frame rate. Yaw 0 points along +z.
        const float step = float(PlayerFrame::Step()) / 100.0f * kDiveStep;
        position.x += std::sin(rotation.y) * step;
        position.z += std::cos(rotation.y) * step;
        break;
    }
    case 777:
    case 780:
        if (airFlags[kHighJump] == 0)
            ChainAirCombo(kSlashSeen, m == 777 ? 753 : 765);
        break;
    case kFallEndMotion:
        ChainAirCombo(kSlashSeen, 753);
        break;
    default:
        break;
    }
    return true;
}
