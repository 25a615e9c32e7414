/*
 * Drives a small animal through a state machine that Think steps once per call. Spawn places it
 * and copies its kind's traits, SetState begins a state's motion, sound and timer, and Think
 * refreshes the player's bearing, counts the timer down, lets ReactToPlayer override the state and
 * runs whichever state results. Movement follows velocity, which is derived from yaw and walkSpeed
 * and goes stale until RebuildVelocity runs. ProbeAhead turns that velocity into freeAhead, the
 * clear distance used to choose between walking, turning and escaping. After an escape the object
 * remains but is inactive until the next Spawn.
 */
#include "game2/enemy/simple/WildCreature.h"

#include <cmath>
#include <cstring>

#include "game2/actor/ActorParts.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/SurfaceAttr.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/coll/GclfData.h"

namespace {

constexpr float kCreatureBlend = 0.1f;
// The creature's rays see the stage's ground and walls (group 2), never the actors' body capsules.
constexpr uint32_t kCreatureRaySkip = 0xFFFFFFFDu;
constexpr float kSpawnRayHeight = 100.0f;
constexpr float kProbeRaise = 10.0f;
constexpr float kStartleMargin = 2.0f;
constexpr float kFaceTurnRate = 0.2f;
constexpr float kCatchCone = 120.0f;
constexpr float kBiteCone = 45.0f;
constexpr float kAppearedStartleDistance = 10.0f;
// Taken off actionTimer once per Think whatever the frame count, so a timer of 2000 runs out after
// 20 calls.
constexpr int32_t kTimerStep = 100;
constexpr float kBoxedInSteps = 20.0f;
constexpr float kBoxedInTurn = 30.0f;
constexpr float kStuckSteps = 3.0f;
// Creature motions.
constexpr int32_t kStandMotion = 0;
constexpr int32_t kWalkMotion = 1;
constexpr int32_t kStartleMotion = 2;
constexpr int32_t kRiseMotion = 3;
constexpr int32_t kEscapeMotion = 4;

// Idle time: (draw below span) x 200 + base, by kind.
struct CreatureIdleTime {
    uint32_t span;
    int32_t base;
};
// With RandBelow(21) giving 0 to 20, kind 0 idles for 16000 to 20000, which is 160 to 200 Think
// calls.
constexpr CreatureIdleTime kCreatureIdle[WildCreature::kKinds] = {
    {21, 16000}, {21, 12000}, {21, 12000}, {11, 8000}, {31, 6000}};

bool CoinFlip()
{
    return RandBelow(2) != 0;
}

float CreatureYawOf(const Vec3& direction)
{
    return Vec2ToYaw(Vec4{direction.x, 0.0f, direction.z, 0.0f});
}

// The attribute kind of the stage surface a hit record lies on; -1 without a usable material name.
int32_t SurfaceKindOf(const GcHitRecord* hit)
{
    if (hit == nullptr || hit->group == nullptr)
        return -1;
    // The group name is copied as 8 raw bytes, so the ninth, zero byte ends the string even when
    // all 8 are used.
    char name[9] = {};
    std::memcpy(name, hit->group->name, 8);
    SurfaceAttr surface;
    if (!SurfaceAttr::ParseMaterialName(surface, name))
        return -1;
    return surface.kind;
}

} // namespace

const WildCreature::KindTraits WildCreature::kTraits[kKinds] = {
    {0.16f, 2.0f, 0.05f, 10.0f, 90.0f, 120.0f, 0x1e1e1effu, 1.0f, 120000.0f},
    {0.8f, 10.0f, 0.1f, 10.0f, 90.0f, 120.0f, 0x0000ffffu, 1.0f, 120000.0f},
    {0.4f, 5.0f, 0.075f, 35.0f, 160.0f, 160.0f, 0xff0000ffu, 1.0f, 90000.0f},
    {0.08f, 1.0f, 0.05f, 30.0f, 160.0f, 270.0f, 0x00ff00ffu, 1.7f, 30000.0f},
    {1.6f, 20.0f, 0.15f, 60.0f, 270.0f, 120.0f, 0xffffffffu, 1.0f, 60000.0f},
};

WildCreature::~WildCreature()
{
    if (GameSoundSlots* sound = GetGameSoundSlots(); sound != nullptr && walkSound != kNoSound && walkSound != 0)
        sound->Stop(walkSound, 0);
}

bool WildCreature::LoadResources()
{
    const bool loaded = Actor::LoadResources();
    active = 0;
    creatureKind = 0;
    actionTimer = 0;
    state = kIdle;
    velocity = {};
    walkSpeed = motionSpeed = turnRate = turnTotal = freeAhead = 0.0f;
    reactDistance = reactCone = noticeCone = targetYaw = 0.0f;
    turning = 0;
    biteTime = 0.0f;
    spawnMin = 50.0f;
    spawnMax = 200.0f;
    leaveDistance = 210.0f;
    startleDistance = 7.0f;
    playerPosition = {};
    toPlayer = {0.0f, 1.0f, 0.0f};
    playerYaw = distanceToPlayer = 0.0f;
    walkSound = kNoSound;
    startled = 0;
    return loaded;
}

void WildCreature::PlaySoundHere(int32_t sound, bool asWalk)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (slots == nullptr)
        return;
    const uint32_t handle = slots->Play3D(sound, 0, position.x, position.y, position.z);
    if (asWalk)
        walkSound = handle;
}

void WildCreature::Spawn(int32_t nextKind)
{
    if (nextKind < 0 || nextKind >= kKinds)
        return;
    Actor* player = GetEnemyPlayer().Body();
    const Vec3 origin = player != nullptr ? player->position : playerPosition;
    // Clamped before the conversion, because turning a negative float into uint32_t is undefined;
    // a maximum not above the minimum collapses the range to the minimum.
    const uint32_t low = spawnMin > 0.0f ? uint32_t(spawnMin) : 0u;
    const uint32_t high = spawnMax > spawnMin ? uint32_t(spawnMax) : low;
    for (int32_t attempt = 0; attempt < kSpawnTries; ++attempt) {
        float offset[3];
        for (float& axis : offset) {
            // Sign and size are drawn separately per axis, so with the loaded limits of 50 and 200
            // no axis lands closer than 50 to the player.
            const float sign = CoinFlip() ? -1.0f : 1.0f;
            axis = sign * float(RandRange(low, high));
        }
        const Vec3 spot = {origin.x + offset[0], origin.y + offset[1], origin.z + offset[2]};
        if (g_GcCollWorld == nullptr)
            continue;
        GcCollSegment ray;
        ray.centre = {spot.x, spot.y + kSpawnRayHeight, spot.z};
        ray.direction = {0.0f, -1.0f, 0.0f};
        ray.halfLength = 0.0f;
        GcHitResult result;
        result.Init();
        if (!g_GcCollWorld->CastRayInCell(ray, kCreatureRaySkip, g_GcCollWorld->tree.root, &result) || result.count <= 0)
            continue;
        const GcHitRecord* ground = result.PickNearest();
        // Only the nearest hit is judged, so a spot whose right ground lies under another surface
        // is refused and costs one of the tries.
        if (SurfaceKindOf(ground) != kSpawnGroundAttribute)
            continue;
        SetPosition({spot.x, ground->point.y, spot.z}, 1, 8.0f);
        active = 1;
        creatureKind = nextKind;
        // The traits go in before SetState, which builds the velocity from walkSpeed when the
        // creature appears. The copy also undoes the sign that an earlier kTurn left in turnRate.
        const KindTraits& traits = kTraits[nextKind];
        walkSpeed = traits.walkSpeed;
        motionSpeed = traits.motionSpeed;
        turnRate = traits.turnRate;
        reactDistance = traits.reactDistance;
        reactCone = traits.reactCone;
        noticeCone = traits.noticeCone;
        bodyRadius = traits.bodyRadius;
        biteTime = traits.biteTime;
        if (model != nullptr)
            model->SetColor(traits.tint);
        if (nextKind == 4)
            if (GameSoundSlots* slots = GetGameSoundSlots())
                slots->Play(kFastKindSound, 0);
        startleDistance = kAppearedStartleDistance;
        SetState(kAppearing);
        return;
    }
}

bool WildCreature::IsCatchable()
{
    if (active == 0 || state == kAppearing || state == kEscaping)
        return false;
    return DirectionWithinCone(playerPosition, position, kCatchCone * kRadiansPerDegree, playerYaw);
}

bool WildCreature::CheckBite()
{
    if (state != kStartled || startled == 0 || MotionPosition() < kBiteFrame)
        return false;
    // Cleared before the aim is tested, so a startle that reaches the bite frame with the player
    // out of reach is used up as a miss.
    startled = 0;
    return DirectionWithinCone(position, playerPosition, kBiteCone * kRadiansPerDegree, rotation.y) &&
           distanceToPlayer < startleDistance;
}

float WildCreature::MotionPosition()
{
    return model != nullptr ? model->GetMotionFrame(0) : 0.0f;
}

bool WildCreature::MotionEnded()
{
    // A missing model counts as ended, so states that wait for their motion cannot hang.
    return model == nullptr || !model->IsMotionPlaying(0);
}

// Yaw 0 faces +z: a walkSpeed of 0.8 gives (0, 0, 0.8) there and about (0.8, 0, 0) at a quarter
// turn. Call it after changing yaw or walkSpeed, since neither updates velocity by itself.
void WildCreature::RebuildVelocity()
{
    velocity = {std::sin(rotation.y) * walkSpeed, 0.0f, std::cos(rotation.y) * walkSpeed};
}

void WildCreature::EndTurning()
{
    if (turning != 0) {
        turning = 0;
        RebuildVelocity();
    }
}

void WildCreature::StartWalk()
{
    SetMotionSpeed(motionSpeed);
    PlayMotion(kWalkMotion, true, 0, false, kCreatureBlend);
    actionTimer = int32_t(RandBelow(31) + 10) * 200;
    PlaySoundHere(kWalkSound, true);
    state = kWalk;
}

void WildCreature::SetState(int32_t next)
{
    // Walking is the one state that carries on a turn toward the player; entering another ends it
    // first.
    if (next != kWalk)
        EndTurning();
    SetMotionSpeed(1.0f);
    switch (next) {
    case kIdle: {
        const CreatureIdleTime& idle = kCreatureIdle[creatureKind >= 0 && creatureKind < kKinds ? creatureKind : 0];
        PlayMotion(kStandMotion, true, 0, false, kCreatureBlend);
        actionTimer = int32_t(RandBelow(idle.span)) * 200 + idle.base;
        break;
    }
    case kWalk:
        StartWalk();
        return;
    case kTurn:
        SetMotionSpeed(motionSpeed);
        turnTotal = 0.0f;
        // fabs removes the sign of the last turn, so the coin alone picks the side.
        turnRate = CoinFlip() ? -std::fabs(turnRate) : std::fabs(turnRate);
        PlayMotion(kWalkMotion, true, 0, false, kCreatureBlend);
        actionTimer = int32_t(RandBelow(11) + 5) * 200;
        PlaySoundHere(kWalkSound, true);
        break;
    case kStartled:
        if (state == kStartled)
            return;
        startled = 1;
        PlayMotion(kStartleMotion, false, 0, false, kCreatureBlend);
        break;
    case kAppearing:
        if (state == kAppearing)
            return;
        SetYaw(float(RandBelow(361)) * kRadiansPerDegree);
        RebuildVelocity();
        PlayMotion(kRiseMotion, false, 0, false, kCreatureBlend);
        PlaySoundHere(kAppearSound, false);
        break;
    case kEscaping:
        // Think asks for the escape again on each call while the player stays too far away, and
        // this return keeps the motion and sound from starting over.
        if (state == kEscaping)
            return;
        PlayMotion(kEscapeMotion, false, 0, false, kCreatureBlend);
        PlaySoundHere(kEscapeSound, false);
        break;
    case kHeld:
    case kFrozen:
        PlayMotion(kStandMotion, true, 0, false, kCreatureBlend);
        break;
    default:
        return;
    }
    state = next;
}

void WildCreature::Escape()
{
    SetState(kEscaping);
}

bool WildCreature::Draw()
{
    return active != 0 ? Actor::Draw() : true;
}

bool WildCreature::Think()
{
    if (state == kFrozen)
        return false;
    if (Actor* player = GetEnemyPlayer().Body()) {
        playerPosition = player->position;
        playerYaw = player->rotation.y;
    }
    const Vec3 d = {playerPosition.x - position.x, playerPosition.y - position.y, playerPosition.z - position.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    toPlayer = length > 0.0f ? Vec3{d.x / length, d.y / length, d.z / length} : Vec3{0.0f, 1.0f, 0.0f};
    if (GameSoundSlots* sound = GetGameSoundSlots(); sound != nullptr && walkSound != kNoSound) {
        if (sound->IsValid(walkSound))
            sound->SetPosition(walkSound, position.x, position.y, position.z);
        else
            walkSound = kNoSound;
    }
    // Player data and the walking sound are kept up to date even while inactive, so Spawn has a
    // recent playerPosition to fall back on when there is no player body.
    if (active == 0)
        return true;

    if (actionTimer > 0)
        actionTimer = actionTimer > kTimerStep ? actionTimer - kTimerStep : 0;
    distanceToPlayer = length;
    // Runs before ReactToPlayer, which leaves an escaping creature alone, so being too far away
    // wins over a reaction in the same call.
    if (state != kHeld && distanceToPlayer > leaveDistance)
        Escape();
    ReactToPlayer();

    const float frames = float(GameFrame.frames);
    switch (state) {
    case kIdle:
        if (actionTimer == 0)
            SetState(CoinFlip() ? kWalk : kTurn);
        break;
    case kWalk:
        if (turning != 0) {
            TurnTowardScaled(toPlayer, kFaceTurnRate);
            RebuildVelocity();
            // turnRate may be negative after a kTurn, hence fabs. The eased turn closes a share of
            // the gap per step and would only creep up on the target, so it ends once less than
            // one turn step is left.
            if (std::fabs(WrapAngle(targetYaw - rotation.y)) < std::fabs(turnRate))
                turning = 0;
        }
        SetPosition({position.x + velocity.x * frames, position.y + velocity.y * frames,
                     position.z + velocity.z * frames},
                    1, 8.0f);
        ProbeAhead();
        // Fewer than three steps of clear ground force a turn: kind 1 at 0.8 per frame, with
        // frames at 1, turns when less than 2.4 is free.
        if (freeAhead < walkSpeed * kStuckSteps * frames) {
            SetState(kTurn);
        } else if (actionTimer == 0) {
            SetState(CoinFlip() ? kIdle : kTurn);
        }
        break;
    case kTurn:
        turnTotal += turnRate * frames;
        SetYaw(WrapAngle(rotation.y + turnRate));
        ProbeAhead();
        if (actionTimer == 0 && freeAhead > walkSpeed * kStuckSteps * frames) {
            RebuildVelocity();
            SetState(CoinFlip() ? kIdle : kWalk);
        } else if (std::fabs(turnTotal) > kTwoPi) {
            // A full circle without a way out.
            Escape();
        }
        break;
    case kStartled:
        // The creature tracks the player only up to the bite frame; from then on its facing stays
        // put, and CheckBite measures against that.
        if (MotionPosition() < kBiteFrame)
            TurnTowardScaled(toPlayer, kFaceTurnRate);
        if (MotionEnded()) {
            RebuildVelocity();
            SetState(kIdle);
        }
        break;
    case kAppearing:
    case kEscaping: {
        EmitDust();
        if (MotionEnded()) {
            // Read before SetState overwrites it. Only an escape ends in deactivation, and leaving
            // the state at idle lets the next Spawn pass the guard in SetState against entering
            // kAppearing twice.
            const bool escaped = state == kEscaping;
            SetState(kIdle);
            if (escaped)
                active = 0;
        }
        break;
    }
    default:
        break;
    }
    return true;
}

bool WildCreature::AnotherIsStartled()
{
    if (owner == nullptr)
        return false;
    const int32_t count = owner->CreatureCount();
    for (int32_t i = 0; i < count; ++i) {
        WildCreature* other = owner->Creature(i);
        if (other != nullptr && other->state == kStartled)
            return true;
    }
    return false;
}

void WildCreature::ReactToPlayer()
{
    if (state >= kStartled && state <= kHeld)
        return;
    const float yaw = rotation.y;
    // The margin makes a startle begin well inside the bite range: with startleDistance at 10
    // after Spawn, the player must come closer than 8, while CheckBite still accepts just under
    // 10.
    if (!AnotherIsStartled() && distanceToPlayer < startleDistance - kStartleMargin &&
        DirectionWithinCone(position, playerPosition, noticeCone * kRadiansPerDegree, yaw)) {
        SetState(kStartled);
        return;
    }
    if (creatureKind < 2 || creatureKind > 4)
        return;
    if (distanceToPlayer > reactDistance || !DirectionWithinCone(position, playerPosition, reactCone * kRadiansPerDegree, yaw))
        return;
    if (creatureKind == 4) {
        // Kind 4 faces straight away from the player. The velocity has to follow at once because
        // ProbeAhead looks along it, not along the yaw.
        SetYaw(WrapAngle(CreatureYawOf(toPlayer) + kPi));
        RebuildVelocity();
        ProbeAhead();
        // At 1.6 per frame, twenty steps need more than 32 units free; with less, the creature
        // gives up running and escapes on the spot.
        if (freeAhead <= walkSpeed * kBoxedInSteps) {
            SetYaw(WrapAngle(rotation.y + kBoxedInTurn * kRadiansPerDegree));
            Escape();
            return;
        }
    } else {
        targetYaw = CreatureYawOf(toPlayer);
        turning = 1;
    }
    StartWalk();
}

void WildCreature::ProbeAhead()
{
    // spawnMax stands for a clear path and remains when there is no world, no velocity or no hit,
    // so callers do not read an old distance.
    freeAhead = spawnMax;
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    if (g_GcCollWorld == nullptr || !(speed > 0.0f))
        return;
    GcCollSegment ray;
    ray.centre = {position.x, position.y + kProbeRaise, position.z};
    ray.direction = {velocity.x / speed, velocity.y / speed, velocity.z / speed};
    ray.halfLength = 0.0f;
    GcHitResult result;
    result.Init();
    if (!g_GcCollWorld->CastRayInCell(ray, kCreatureRaySkip, g_GcCollWorld->tree.root, &result))
        return;
    const int32_t hits = result.Count();
    for (int32_t i = 0; i < hits; ++i) {
        const GcHitRecord* hit = result.GetRecord(i);
        if (hit == nullptr)
            continue;
        // Measured from the probe's start, level with the obstacle, not from the feet below it.
        const float dx = hit->point.x - ray.centre.x;
        const float dy = hit->point.y - ray.centre.y;
        const float dz = hit->point.z - ray.centre.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance < freeAhead)
            freeAhead = distance;
    }
}

void WildCreature::TurnTowardScaled(const Vec3& direction, float rate)
{
    if (direction.x == 0.0f && direction.z == 0.0f)
        return;
    const ActorManager* manager = ActorManager::Instance();
    const float scale = manager != nullptr ? manager->GetGameTimeScale() : 1.0f;
    // Wrapping makes the turn take the shorter way round. With a scale of 1 and a rate of 0.2, a
    // gap of 90 degrees turns by 18 and leaves 72.
    const float difference = WrapAngle(CreatureYawOf(direction) - rotation.y);
    SetYaw(WrapAngle(rotation.y + difference * scale * rate));
}

void WildCreature::EmitDust()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || manager->smoke == nullptr)
        return;
    const float s = creatureKind == 3 ? 3.0f : 1.0f;
    // One draw darkens three bytes alike. It is at most 80, so the smallest base, 90, stays at 10
    // or more and the unsigned subtraction cannot wrap.
    const uint32_t r = RandBelow(81);
    const ActorDustParameters dust = {
        (205u - r) << 24 | (180u - r) << 16 | (90u - r) << 8 | 250u,
        {s * 0.25f, s * -0.01f, s * 5.0f, s * 0.06f, s * 0.01f},
        1,
        8,
        8,
        {0.0f, 1.0f, 0.0f},
        {2.7925267f, 2.7925267f, 2.7925267f}};
    GetEffectMaker().EmitAtNodes(manager->smoke, &position, 1, &dust);
}
