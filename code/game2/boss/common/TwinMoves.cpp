/*
 * Carries out the moves the twin bosses share, the longer ones advanced by step functions that
 * branch on the motion now playing. TwinFlight goes from an optional walk through take-off, climb,
 * crossing and descent to landing. EnterTwinDeath leaves a twin down or, when its partner is gone
 * or already dying, ends the fight, and RunTwinDeath then finishes the scene. TwinRestoreWalk
 * brings the living twin to the down one and puts that one in the revive state; RiseRevived gives
 * it life again.
 */
#include "game2/boss/common/TwinMoves.h"

#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/TwinArena.h"
#include "game2/boss/common/TwinPair.h"
#include "game2/chrfx/DestRevive.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"

namespace {

constexpr float kTwinMotionBlend = 0.2f;
constexpr float kTwinReviveLife = 50.0f;
constexpr float kTwinReviveReach = 15.0f;
constexpr int32_t kTwinRestoreWalkLimit = 12000;
constexpr int32_t kTwinRestoreStalls = 3;
constexpr float kTwinStallDistance = 15.0f;
constexpr int32_t kTwinDownMotion = 42;
constexpr int32_t kTwinFinalMotion = 61;
// The heads-up display's element index that excepts none.
constexpr int32_t kTwinNoElementExcepted = 12;
// The death script runs this many frame units before the final motion ends.
constexpr int32_t kTwinScriptLead = 400;
constexpr int32_t kTwinDeathSceneExtra = 400;
constexpr int32_t kTwinDeathSceneMode = 1;
constexpr float kTwinBeamRadius = 6.0f;
constexpr float kTwinBeamObjectRadius = 5.0f;
constexpr int32_t kTwinBeamHitSound = 1756;
constexpr float kTwinBeamDrain = 0.02f;
constexpr uint32_t kTwinThrowFlags = 140;
constexpr float kTwinThrowDamage = 5.0f;

void PlayTwin(EnemyBase& boss, int32_t motion, bool loop = false, int32_t frame = 0)
{
    boss.PlayMotion(motion, loop, frame, true, kTwinMotionBlend);
}

bool TwinMotionEnded(const EnemyBase& boss)
{
    // A missing model counts as an ended motion, so the steps that wait on it still move on.
    return boss.model == nullptr || !boss.model->IsMotionPlaying(0);
}

void MoveTwin(EnemyBase& boss, const Vec3& offset)
{
    boss.SetPosition({boss.position.x + offset.x, boss.position.y + offset.y, boss.position.z + offset.z}, 1, 8.0f);
}

void PlayTwinSound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}

float TwinGap(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool IsLastTwin(const EnemyBase* partner)
{
    // A partner already in the death state counts as gone, so the first twin to fall goes down and
    // the second ends the fight.
    return partner == nullptr || partner->machine.currentIndex == kEnemyRoleDeath;
}

} // namespace

// --- the flight ---

void TwinFlight::TakeOff(int32_t box)
{
    // Set before choose runs, so that a choice reading flightBox gets the box just entered.
    flightBox = box;
    PlayTwin(boss, 62);
    flightTarget = choose(boss);
}

void TwinFlight::TakeOffHere()
{
    // Outside the boxes there is no take-off box to choose by: box 0 stands in, and the flight
    // heads for the centre box without calling choose.
    flightBox = 0;
    PlayTwin(boss, 62);
    flightTarget = arena.flightBoxes[TwinArena::kCentreBox].centre;
}

void TwinFlight::Enter()
{
    side.SetOwnZone(arena.ZoneOf(boss.position));
    const int32_t box = arena.FlightBoxOf(boss.position);
    Vec3 takeOff;
    // Already inside a box it takes off at once; in zones 0 to 5 it first walks toward a box
    // centre; anywhere else it takes off on the spot.
    if (box >= 0) {
        TakeOff(box);
    } else if (arena.TakeOffPoint(side.ownZone, boss.position, &takeOff)) {
        PlayTwin(boss, 6, true);
        boss.goal = takeOff;
        boss.TurnAlongPath(boss.defaultTurnRate);
    } else {
        TakeOffHere();
    }
}

bool TwinFlight::Step()
{
    // Distance for this frame, scaled by frame time so that climb and descent keep their speed at
    // any frame rate.
    const float step = kSpeed * GameFrame.framesAsFloat;
    switch (boss.motionId) {
    case 6: {
        boss.TurnAlongPath(boss.defaultTurnRate);
        const int32_t box = arena.FlightBoxOf(boss.position);
        if (box >= 0)
            TakeOff(box);
        Vec3 takeOff;
        if (!arena.TakeOffPoint(arena.ZoneOf(boss.position), boss.position, &takeOff))
            TakeOffHere();
        break;
    }
    case 62:
        if (!TwinMotionEnded(boss))
            break;
        PlayTwin(boss, 63, true);
        boss.flags |= kActorNoGroundSnap;
        MoveTwin(boss, {0.0f, step, 0.0f});
        boss.TurnTowardPoint(kTurnRate, flightTarget);
        break;
    case 63:
        MoveTwin(boss, {0.0f, step, 0.0f});
        boss.TurnTowardPoint(kTurnRate, flightTarget);
        if (boss.position.y > kCruiseHeight)
            PlayTwin(boss, 64);
        break;
    case 64: {
        boss.TurnTowardPoint(kTurnRate, flightTarget);
        if (!TwinMotionEnded(boss))
            break;
        PlayTwin(boss, 65, true);
        const float dx = flightTarget.x - boss.position.x, dz = flightTarget.z - boss.position.z;
        // With the target straight below, the length would be near 0 and the division meaningless;
        // the crossing is skipped and the twin stays solid.
        if (std::fabs(dx) < 0.0001f && std::fabs(dz) < 0.0001f) {
            PlayTwin(boss, 66);
            break;
        }
        const float length = std::sqrt(dx * dx + dz * dz);
        // Fixed here for the whole crossing: dx 30, dz 40 and step 5 give length 50 and velocity
        // (3, 0, 4).
        velocity = {dx / length * step, 0.0f, dz / length * step};
        // Not solid while crossing; motion 65 sets the flag again on arrival.
        boss.flags &= ~kActorSolid;
        break;
    }
    case 65: {
        MoveTwin(boss, velocity);
        const float dx = flightTarget.x - boss.position.x, dz = flightTarget.z - boss.position.z;
        if (std::sqrt(dx * dx + dz * dz) < step) {
            PlayTwin(boss, 66);
            boss.flags |= kActorSolid;
        }
        break;
    }
    case 66:
        if (TwinMotionEnded(boss))
            PlayTwin(boss, 67, true);
        break;
    case 67:
        // The descent runs at half speed and ends once it has passed below the target height; the
        // twin is then put 1.0 above that height before ground snap comes back.
        MoveTwin(boss, {0.0f, -step * 0.5f, 0.0f});
        if (flightTarget.y > boss.position.y) {
            boss.SetPosition({boss.position.x, flightTarget.y + 1.0f, boss.position.z}, 1, 8.0f);
            boss.flags &= ~kActorNoGroundSnap;
            PlayTwin(boss, kLandMotion);
        }
        break;
    // The one place that can return true, telling the caller the flight is over.
    case kLandMotion: return TwinMotionEnded(boss);
    default: break;
    }
    return false;
}

// --- the walk to the down twin and its revive ---

void TwinRestoreWalk::Start(EnemyBase& boss, TwinSide& side)
{
    PlayTwin(boss, kWalkMotion, true);
    side.restoreCooldown = TwinSide::kRestoreCooldown;
    walkTimer = 0;
    stallCount = 0;
    lastPosition = boss.position;
    lastClock = -1;
}

TwinRestoreWalk::Outcome TwinRestoreWalk::Step(EnemyBase& boss, EnemyBase* partner, TwinSide* partnerSide)
{
    if (partner == nullptr || partnerSide == nullptr)
        return kGiveUp;
    if (boss.motionId == kReviveMotion) {
        const int32_t clock = boss.motionFrame;
        // Comparing the last clock with this one fires the revive once, on the frame that reaches
        // or jumps past kReviveAt, even if no frame lands exactly on it.
        if (lastClock < kReviveAt && clock >= kReviveAt) {
            partner->ChangeState(kReviveState);
            if (partnerSide->reviveGlow.Live() == nullptr)
                partnerSide->reviveGlow.Hold(DestRevive::Create(partner->model));
            FadeTwinEye(*partnerSide, true);
        }
        lastClock = clock;
        return TwinMotionEnded(boss) ? kReviveOver : kReviving;
    }
    const Vec3 other = *partner->GetNavelPositionRef();
    if (TwinGap(*boss.GetNavelPositionRef(), other) < kTwinReviveReach) {
        PlayTwin(boss, kReviveMotion);
        lastClock = -1;
        return kReviving;
    }
    // Each call adds 100, so 12000 is first exceeded on call 121. From then on a call that finds
    // the twin within 15 of the last noted position adds a stall, and the third stall gives up;
    // the stalls need not be consecutive.
    walkTimer += 100;
    if (walkTimer > kTwinRestoreWalkLimit) {
        if (TwinGap(boss.position, lastPosition) < kTwinStallDistance && ++stallCount >= kTwinRestoreStalls)
            return kGiveUp;
        lastPosition = boss.position;
    }
    boss.goal = other;
    boss.TurnAlongPath(boss.defaultTurnRate);
    return kWalking;
}

void RiseRevived(EnemyBase& boss, int32_t& reviveCount)
{
    PlayTwin(boss, 60, false, 64);
    // Life is 50 over the count: 50 for 1, 25 for 2, 12.5 for 4. A count of 0 divides to infinity,
    // which the next line holds to maxLife.
    const float revived = kTwinReviveLife / float(reviveCount);
    boss.life = revived > boss.maxLife ? boss.maxLife : revived < 0.0f ? 0.0f : revived;
    ++reviveCount;
    boss.flags |= kActorLockable;
}

// --- the death ---

void EnterTwinDeath(EnemyBase& boss, const EnemyBase* partner, uint8_t& scriptCalled)
{
    if (boss.IsStunned())
        boss.DestroyTargetMarker();
    boss.TurnTowardPlayer(1.0f);
    if (IsLastTwin(partner)) {
        PlayTwinSound(CmDeath::kDeathSound);
        if (boss.GetDeathSoundId() >= 0)
            PlayTwinSound(boss.GetDeathSoundId());
        PlayTwin(boss, kTwinFinalMotion);
        boss.PlayMotionCamera(kTwinFinalMotion, 1, false, 0, false);
        if (ActorManager* actors = ActorManager::Instance()) {
            const int32_t frames = int32_t(boss.GetMotionFrameCount(kTwinFinalMotion));
            actors->SetFinisherTimers(frames * 10 + kTwinDeathSceneExtra, kTwinDeathSceneMode);
            actors->deathSceneFlag = 1;
            if (actors->hud != nullptr)
                actors->hud->SetAllElementsShown(0, kTwinNoElementExcepted);
        }
        GetEnemyPlayer().ReleaseControl();
        if (YbGameTask* main = MainTask::current; main != nullptr && main->deathMatchMode != 0)
            StopRematchTimer();
    } else {
        PlayTwin(boss, kTwinDownMotion);
        boss.flags &= ~kActorLockable;
    }
    // Cleared for each death, so RunTwinDeath can call the script once for it.
    scriptCalled = 0;
}

void RunTwinDeath(EnemyBase& boss, const EnemyBase* partner, uint8_t& scriptCalled)
{
    // With both twins in the death state IsLastTwin holds for either, so the motion test keeps the
    // one lying in motion 42 from ending the fight as well.
    if (!IsLastTwin(partner) || boss.motionId != kTwinFinalMotion)
        return;
    YbGameTask* main = MainTask::current;
    if (main != nullptr && main->deathMatchMode != 0 && TwinMotionEnded(boss) && main->rematchResultReported == 0) {
        SetRematchResult(true);
        main->deathMatchEndRequest = 1;
    }
    // With an end frame of 1000 the script is called from frame 601 on; a motion shorter than 400
    // calls it at once.
    Model* model = boss.model;
    if (model != nullptr && scriptCalled == 0 &&
        TruncToInt32(model->GetMotionFrame(0)) + kTwinScriptLead > TruncToInt32(model->GetMotionEndFrame(0)) &&
        boss.scriptCallback != nullptr) {
        // Set before the call, so a callback that leads back here does not start the script again.
        scriptCalled = 1;
        boss.CallScriptCallback(-1, true, 0, true);
    }
}

// --- the bind ---

void ThrowAfterTwinBind(EnemyBase& boss)
{
    EnemyPlayer& hero = GetEnemyPlayer();
    if (Actor* player = hero.Body()) {
        Vec3 away = {player->position.x - boss.position.x, 0.0f, player->position.z - boss.position.z};
        // Twin and player on one spot give no direction to throw in, so +X is used.
        if (std::fabs(away.x) < 0.0001f && std::fabs(player->position.y - boss.position.y) < 0.0001f &&
            std::fabs(away.z) < 0.0001f)
            away = {1.0f, 0.0f, away.z};
        const float yaw = Vec2ToYaw({away.x, away.y, away.z, 0.0f});
        if (player->life > 0.0f)
            hero.KnockFlat();
        player->ReceiveDamage(kTwinThrowDamage, 0, 0, 0, 0.0f, kTwinThrowFlags, YawDirection(yaw), false, &boss);
    }
    boss.ChangeState(kEnemyRoleIdle);
}

// --- the eye beam ---

CommonCharacter* TwinSolidObject(Actor* actor)
{
    // Null tells the beam test to use a sphere around the object's position instead of a collision
    // model.
    if (actor->kind != Actor::kKindCommonObject)
        return nullptr;
    auto* common = dynamic_cast<CommonCharacter*>(actor);
    return common != nullptr && common->hasCollision != 0 ? common : nullptr;
}

// Walks the actor list and damages the targets the beam touches; the partner and objects let it go
// on, while a hit on the player finishes the beam and returns true. The partner is followed only
// through a list entry that matches both its pointer and partnerKind, so a null partner matches
// nothing.
bool TwinEyeBeamHits(EnemyBase& boss, GenBeam& beam, EnemyBase* partner, int32_t partnerKind, bool canHit,
                     const TwinBeamDamage& damage)
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        bool counted = false;
        float dealt = 0.0f;
        if (actor == player) {
            // The test runs (and clips the beam) also while the player cannot be hit.
            counted = beam.HitTestSphere(*actor->GetNavelPositionRef(), kTwinBeamRadius, 1) && canHit;
            dealt = hero.IsSpecialGuardMotion() ? damage.guardedPlayer : damage.player;
        } else if (actor == partner && actor->kind == partnerKind) {
            counted = beam.HitTestSphere(*actor->GetNavelPositionRef(), kTwinBeamRadius, 1);
            dealt = damage.partner;
        } else if (actor->kind == Actor::kKindCommonObject) {
            if (CommonCharacter* solid = TwinSolidObject(actor))
                counted = beam.HitsCollisionModel(&solid->collisionModel);
            else
                counted = beam.HitTestSphere(actor->position, kTwinBeamObjectRadius, 1);
            dealt = damage.object;
        } else {
            continue;
        }
        // A hit that ReceiveDamage refuses has no further effect here: no sound, no battery drain,
        // and the beam goes on.
        if (!counted ||
            !actor->ReceiveDamage(dealt, 0, 0, boss.motionId, 3.0f, 1, YawDirection(boss.rotation.y), false, &boss))
            continue;
        boss.downTimer = 0;
        if (actor == player) {
            PlayTwinSound(kTwinBeamHitSound);
            hero.DrainBatteryFraction(kTwinBeamDrain);
            beam.Finish();
            return true;
        }
    }
    return false;
}
