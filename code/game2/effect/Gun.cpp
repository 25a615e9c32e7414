/*
 * Flies a bullet by adding a fixed velocity to its position and testing the path covered. Spawn
 * makes the trail first, so that Start can give it its first point. Three things end the flight: a
 * stage hit or the time limit, both found in Step, and a sphere hit, found when other code calls
 * HitSphere. Each one makes an explosion, lets the trail go and sets killRequest, which the next
 * Update that is not frozen acts on.
 */
#include "game2/effect/Gun.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/EffectWorldHold.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/GunTrack.h"
#include "game2/model/VectorGeometry.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"

namespace {

// The allocated flag is left out on purpose of this mask, since it is set only when a trail exists
// and a bullet without one must still fly.
constexpr uint8_t kGunStepping = EffectFlags::kActive;

bool StageCollisionExists()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr && stage->StageCollision() != nullptr;
}

} // namespace

Gun::Gun() : Task(kClassIndex) {}

Gun* Gun::Spawn(const Vec3& at, float headingYaw, int32_t value0, int32_t value1, float value2, float value3)
{
    Gun* gun = new Gun();
    gun->trail = GunTrack::Spawn(kTrailPoints, kTrailWidth);
    // The trail has its own life count and can end before the bullet does, so later uses check
    // this handle before touching the raw pointer.
    gun->trailHandle = TaskHandle(gun->trail);
    if (gun->trail != nullptr)
        gun->flags |= EffectFlags::kAllocated;
    gun->Start(headingYaw, at, value0, value1, value2, value3);
    return gun;
}

void Gun::Start(float headingYaw, const Vec3& at, int32_t value0, int32_t value1, float value2, float value3)
{
    time = 0.0f;
    step = kStep;
    yaw = headingYaw;
    start = position = previous = at;
    storedInts[0] = value0;
    storedInts[1] = value1;
    storedFloats[0] = value2;
    storedFloats[1] = value3;
    if (trailHandle.IsValid()) {
        // The member already defaults to kSpeed, so a bullet without a trail is no slower.
        speed = kSpeed;
        trail->SetHead(yaw, position);
    }
    Mtx34 turn, pitch, both;
    Mtx34MakeAxisRotation(&turn, 'y', yaw);
    Mtx34MakeAxisRotation(&pitch, 'x', kPitch);
    Mtx34Concat(&turn, &pitch, &both);
    const Vec3 ahead = {0.0f, 0.0f, 1.0f};
    Vec3 direction;
    Mtx34MultVec(&both, &ahead, &direction);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    velocity = {direction.x / length * speed, direction.y / length * speed, direction.z / length * speed};
}

bool Gun::HitSphere(float radius, const Vec3& centre, Vec3* hit)
{
    if (killRequest != 0)
        return false;
    // The segment reaches back one full velocity, 10 units, while a step at normal time covers 5.
    const Vec4 from = {position.x - velocity.x, position.y - velocity.y, position.z - velocity.z, 0.0f};
    const Vec4 to = {position.x, position.y, position.z, 0.0f};
    Vec4 entry{};
    if (!RaySphereIntersect(from, to, radius, Vec4{centre.x, centre.y, centre.z, 0.0f}, &entry))
        return false;
    const Vec3 point = {entry.x, entry.y, entry.z};
    LetTrailGo(&point);
    Blast(point, largeBlast == 1 ? kLargeBlastSize : kBlastSize);
    if (hit != nullptr)
        *hit = point;
    killRequest = 1;
    return true;
}

bool Gun::Reverse()
{
    if (reversed != 0)
        return false;
    // The yaw stays as it was; the trail uses it only for its sideways axis, which lies along the
    // same line after a half turn.
    velocity = {-velocity.x, -velocity.y, -velocity.z};
    reversed = 1;
    return true;
}

void Gun::Update()
{
    // The player's freeze holds the bullet even while effects are exempt.
    if (EffectWorldFrozen())
        return;
    if (EffectKillIfRequested(*this))
        return;
    if ((flags & kGunStepping) == kGunStepping)
        Step();
}

void Gun::Step()
{
    if ((flags & EffectFlags::kStopping) != 0)
        return;
    // At a time rate of 0.5 the step is 0.25 and the bullet moves 2.5 units. At normal time the
    // limit of 300 is reached after 600 updates.
    step = kStep * EffectTimeRate();
    time += step;
    ++updates;
    previous = position;
    position = {position.x + velocity.x * step, position.y + velocity.y * step, position.z + velocity.z * step};
    // This counts updates, not game time, so trail points are 10 units apart at normal speed and
    // closer together in slow motion.
    if (updates % 2 == 0 && trailHandle.IsValid())
        trail->SetHead(yaw, position);

    if (StageCollisionExists()) {
        // The part of the path flown in this step; a bullet held by a zero time scale tests nothing.
        GcHitRecord record{};
        if (step > 0.0f && TestLineAgainstStageWithoutBodies(previous, position, false, true, &record, 0.0f)) {
            LetTrailGo(&record.point);
            Blast(record.point, largeBlast == 1 ? kLargeBlastSize : kBlastSize);
            if (hitSound >= 0)
                if (GameSoundSlots* sound = GetGameSoundSlots())
                    sound->Play3D(hitSound, 0, record.point.x, record.point.y, record.point.z);
            killRequest = 1;
        }
    }
    // The killRequest test prevents a second explosion when the stage was hit in this same step.
    if (time >= kLifeTime && killRequest == 0) {
        killRequest = 1;
        Blast(position, kBlastSize);
        LetTrailGo(nullptr);
    }
}

void Gun::LetTrailGo(const Vec3* cutAt)
{
    if (trailHandle.IsValid()) {
        if (cutAt != nullptr)
            trail->ShortenTo(*cutAt, start);
        trail->FadeOut();
    }
    // Forgetting the trail here is what lets it fade out alone; with a handle still valid, OnKill
    // would kill it.
    trail = nullptr;
    trailHandle = TaskHandle();
}

void Gun::Blast(const Vec3& at, float size)
{
    Explosion::Spawn(at, 0, size, Explosion::kDefaultColour, 12, 15, 1.0f, 0);
}

void Gun::OnKill()
{
    // The handle is still valid here only if the bullet was ended without going through
    // LetTrailGo.
    if (trailHandle.IsValid())
        trail->Kill();
    trail = nullptr;
    trailHandle = TaskHandle();
}
