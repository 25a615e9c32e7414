/*
 * Moves a bullet in steps and tests the segment of each step, not just its end point. Update
 * checks for a requested kill before it lets Step move the bullet and test the stage. The owner's
 * HitSphere tests the same segment later, using the position and previous point Step left behind.
 * Hits and the time limit end in EndAt, which lets the trail go, makes a spark and sets
 * killRequest; that flag keeps a finished bullet from hitting or ending again.
 */
#include "game2/chrfx/SniperBullet.h"

#include "console/mtx/Mtx34.h"
#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/GunTrack.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kTrailPoints = 30;
constexpr float kTrailWidth = 0.5f;
constexpr float kTurnBack = 0.17453292f;
constexpr uint32_t kSparkColour = 0xFF4664E6u;
constexpr float kSparkSize = 45.0f;
constexpr float kBreakKnock = 5.0f;
constexpr uint32_t kBreakKind = 6;

void Spark(const Vec3& at)
{
    Explosion::Spawn(at, 0, kSparkSize, kSparkColour, 12, 15, 1.0f, 0);
}

void PlayImpact(const Vec3& at)
{
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play3D(SniperBullet::kImpactSound, 0, at.x, at.y, at.z);
}

} // namespace

SniperBullet::SniperBullet() : Task(kClassIndex) {}

SniperBullet* SniperBullet::Create(const Vec3& from, const Vec3& target, int32_t a, int32_t b, float c, int32_t d,
                                   float hitDamage, float flightSpeed)
{
    SniperBullet* bullet = new SniperBullet();
    bullet->trail = GunTrack::Spawn(kTrailPoints, kTrailWidth);
    if (bullet->trail == nullptr)
        return bullet;
    bullet->trailHandle = TaskHandle(bullet->trail);
    // The initial flags 0x32 already contain kFlying, so adding this bit completes the pair that
    // Update and Step require.
    bullet->flags |= kTrailMade;
    bullet->sphereRadius = 0.0f;
    bullet->sphereCentre = nullptr;
    bullet->ownerA = a;
    bullet->ownerB = b;
    bullet->ownerC = c;
    bullet->ownerD = d;
    bullet->damage = hitDamage;
    const Vec3 aim = {target.x - from.x, target.y - from.y, target.z - from.z};
    bullet->yaw = Vec3GetYaw(Vec4{aim.x, aim.y, aim.z, 0.0f});
    // The start point stays fixed for the whole flight: Step measures from it which hit came
    // first, and the trail is cut relative to it. With previous equal to position, the segment has
    // no length until the first step.
    bullet->start = bullet->position = bullet->previous = from;
    if (bullet->trailHandle.IsValid()) {
        bullet->speed = flightSpeed;
        bullet->trail->SetHead(bullet->yaw, from);
    }
    const Vec3 unit = ProjectileUnitOr(aim, bullet->yaw);
    bullet->velocity = {unit.x * bullet->speed, unit.y * bullet->speed, unit.z * bullet->speed};
    return bullet;
}

bool SniperBullet::HitSphere(const Vec3& centre, float radius, Vec3* hitPoint, bool quiet)
{
    if (killRequest != 0)
        return false;
    Vec3 point;
    // At the default speed a half step covers about 167 units, so testing the end point alone
    // could jump over a small sphere.
    if (!ProjectileHitsSphere(position, previous, centre, radius, &point))
        return false;
    if (hitPoint != nullptr)
        *hitPoint = point;
    // A quiet call only reports the hit and leaves the bullet flying; a loud one sets killRequest,
    // so the next call returns false.
    if (!quiet) {
        EndAt(point, true);
        PlayImpact(position);
    }
    return true;
}

bool SniperBullet::Deflect(const Vec3& point)
{
    if (deflected != 0)
        return false;
    position = point;
    velocity = {-velocity.x, -velocity.y, -velocity.z};
    // Half a turn less 10 degrees, so a yaw of 0 becomes 170 degrees, following the reversal and
    // the turn about Y. The tilt about X changes only the velocity.
    yaw += kPi - kTurnBack;
    deflected = 1;
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'y', -kTurnBack);
    Vec3 turned;
    Mtx34MultVec(&turn, &velocity, &turned);
    Mtx34MakeAxisRotation(&turn, 'x', -kTurnBack);
    // The second rotation reads from turned and writes back to velocity, so neither multiplication
    // overwrites its own input. Speed is kept, as reversal and rotation do not change length.
    Mtx34MultVec(&turn, &turned, &velocity);
    return true;
}

void SniperBullet::Update()
{
    if (!EffectCanUpdate())
        return;
    if (EffectKillIfRequested(*this))
        return;
    if ((flags & (kTrailMade | kFlying)) == (kTrailMade | kFlying))
        Step();
}

void SniperBullet::Step()
{
    // A held bullet neither moves nor ages, so its time limit waits as well.
    if ((flags & (kTrailMade | kFlying)) != (kTrailMade | kFlying) || (flags & kHeld) != 0)
        return;
    // At a time rate of 1 each step adds 0.5, so the limit of 300 is reached after 600 steps. A
    // slower rate shortens the distance of a step and the ageing alike.
    step = kHalfStep * EffectTimeRate();
    elapsed += step;
    ++stepCount;
    previous = position;
    position = {position.x + velocity.x * step, position.y + velocity.y * step, position.z + velocity.z * step};
    if (trailHandle.IsValid() && stepCount % 2 == 0)
        trail->SetHead(yaw, position);

    bool sphereHit = false;
    Vec3 spherePoint{};
    if (killRequest == 0 && sphereCentre != nullptr)
        sphereHit = ProjectileHitsSphere(position, previous, *sphereCentre, sphereRadius, &spherePoint);

    GcHitRecord hit{};
    segmentStart = previous;
    segmentEnd = position;
    if (ProjectileStageHit(previous, position, kProjectileStageMask, &hit)) {
        if (hit.object != nullptr) {
            struckModel = hit.object;
            DamageBreakables(hit.object);
        }
        // Squared distances from the start are enough to tell which was met first. Leaving without
        // EndAt keeps killRequest clear, so the owner's HitSphere can still register the hit on
        // this segment.
        if (sphereHit && Geometry::DistanceSquared(hit.point, start) > Geometry::DistanceSquared(spherePoint, start))
            return; // the owner's sphere test ends the bullet at the sphere
        // When the sphere was also crossed but the stage was nearer, the bullet ends at the stage
        // with its spark alone.
        if (!sphereHit) {
            SpawnImpactDebris(position);
            PlayImpact(position);
        }
        EndAt(hit.point, true);
    }
    // The second test keeps a stage hit in this same step from ending the bullet twice, with a
    // second spark.
    if (elapsed >= kLifeTime && killRequest == 0)
        EndAt(position, false);
}

void SniperBullet::DamageBreakables(const void* hitObject)
{
    const Vec3 direction = ProjectileForward(yaw);
    // The walk goes on after a match, so each actor that owns the struck object takes the damage.
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!IsBreakableOf(actor, static_cast<const GcCollObject*>(hitObject)))
            continue;
        actor->ReceiveDamage(damage, 0, 0, -1, kBreakKnock, kBreakKind, direction, false, nullptr);
        // Seven chances in 21 that the object drops a battle item.
        const int32_t roll = CrtRand() % 21;
        if (roll <= 5 || roll == 10)
            actor->dropItemId = kBattleItem;
    }
}

void SniperBullet::EndAt(const Vec3& point, bool cut)
{
    // The trail is cut only at a real hit; on timeout it fades at its full length.
    LetTrailGo(cut ? &point : nullptr);
    Spark(point);
    killRequest = 1;
}

void SniperBullet::LetTrailGo(const Vec3* cutAt)
{
    // The trail is a task of its own and may be gone already, so the handle is checked before the
    // pointer is used.
    if (trailHandle.IsValid()) {
        if (cutAt != nullptr)
            trail->ShortenTo(*cutAt, start);
        trail->FadeOut();
    }
    // Forgetting the trail hands it over to its own fade. If the handle were kept, OnKill would
    // kill it before the fade could finish.
    trail = nullptr;
    trailHandle = TaskHandle();
}

void SniperBullet::OnKill()
{
    // Still valid only when the bullet is killed without passing through EndAt; the trail then
    // goes at once, without a fade.
    if (trailHandle.IsValid())
        trail->Kill();
    trail = nullptr;
    trailHandle = TaskHandle();
}
