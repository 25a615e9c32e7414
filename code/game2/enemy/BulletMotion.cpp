/*
 * Flies one enemy shot along a straight line, checks it against the stage, and ends its trail with
 * a spark. Init makes the trail and sets the bit that lets Update step the shot; Launch then fixes
 * the start, direction and velocity. Step first settles an end point found on the step before, and
 * otherwise moves the head and tests the new segment against the stage. The sphere and triangle
 * tests read that same segment, previous to position, so they belong after a step. Stage and
 * player contacts compete through TakeEndPoint, where the one nearer the start wins.
 */
#include "game2/enemy/BulletMotion.h"

#include "game2/enemy/EnemyEffectMakers.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/render/GcDraw.h"

namespace {

constexpr int32_t kTrailPoints = 30;
constexpr float kTrailWidth = 0.05f;
constexpr float kHalfFrame = 0.5f;
constexpr uint32_t kSparkColour = 0xff0078ffu;
constexpr uint32_t kExplosionColour = 0xff4664e6u;

float Distance2(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return dx * dx + dy * dy + dz * dz;
}

// The stage manager has a stage whose collision is present.
bool StageLoaded()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr && stage->StageCollision() != nullptr;
}

} // namespace

bool BulletMotion::debugWire = false;

void BulletMotion::ReleaseTrail()
{
    if (trailHandle.IsValid())
        trail->Kill();
    DropTrail();
}

void BulletMotion::Update()
{
    if (GetEnemyPlayer().IsWorldFrozen())
        return;
    // Init starts flags at 0x32, which has bit 4 but not bit 3, so the shot stays still until a
    // trail turns them into 0x3a.
    if ((flags & (kTrailFlag | kFlyingFlag)) == (kTrailFlag | kFlyingFlag))
        Step();
}

void BulletMotion::DrawDebug()
{
    if (!debugWire)
        return;
    GcDrawBox3D(0xff0000ffu, position.x, position.y, position.z, 1.0f);
    GcDrawLine3D(0x00ff00ffu, start.x, start.y, start.z, position.x, position.y, position.z);
}

bool BulletMotion::Init()
{
    flags = kInitialFlags;
    age = 0.0f;
    steps = 0;
    speed = kDefaultSpeed;
    finished = 0;
    impactExplosion = 0;
    direction = {};
    trail = GetGunTrackMaker().Spawn(kTrailPoints, kTrailWidth);
    trailHandle = TaskHandle(trail);
    impactSound = 0;
    if (trail == nullptr)
        return false;
    flags |= kTrailFlag;
    return true;
}

bool BulletMotion::Launch(const Vec3& from, const Vec3& target, float flightSpeed)
{
    age = 0.0f;
    step = kHalfFrame;
    const Vec3 line{target.x - from.x, target.y - from.y, target.z - from.z};
    yaw = Vec3GetYaw(Vec4{line.x, line.y, line.z, 0.0f});
    start = position = previous = from;
    if (!trailHandle.IsValid())
        return false;
    speed = flightSpeed;
    GunTrackMaker& trails = GetGunTrackMaker();
    trails.SetColor(trail, 255, 190, 200, 100);
    trails.SetHead(trail, from, yaw);
    Vec3 unit = line;
    Geometry::Normalize(unit);
    direction = unit;
    velocity = {unit.x * speed, unit.y * speed, unit.z * speed};
    return true;
}

void BulletMotion::Step()
{
    if ((flags & kHeldFlag) != 0)
        return;
    GunTrackMaker& trails = GetGunTrackMaker();
    // At scale 1 each step adds 0.5, so age reaches 10 after 20 steps and this branch runs on the
    // 21st.
    if (age >= kLifetime) {
        finished = 1;
        SpawnEndEffect(position);
        if (trailHandle.IsValid())
            trails.FadeOut(trail);
        DropTrail();
    }
    if (hit != 0) {
        SpawnEndEffect(hitPoint);
        if (trailHandle.IsValid()) {
            // The head has flown past the contact, so the trail is cut back to it before fading.
            // DropTrail must come last because it clears the pointer these calls use.
            trails.ShortenTo(trail, hitPoint, start);
            trails.FadeOut(trail);
        }
        DropTrail();
        finished = 1;
        // A shot that stops on the player is heard through the player's hit instead.
        if (hitKind != 1) {
            if (GameSoundSlots* sound = GetGameSoundSlots())
                sound->Play3D(impactSound != 0 ? impactSound : kImpactSound, 0, position.x, position.y, position.z);
        }
        return;
    }
    if ((flags & (kTrailFlag | kFlyingFlag)) == (kTrailFlag | kFlyingFlag)) {
        // At scale 1 and the default speed a frame covers 0.5 * 333.3333, about 167 units. While
        // the special state counter is above 0 the game's time scale is left out.
        step = kHalfFrame;
        if (GetEnemyPlayer().SpecialStateCounter() <= 0)
            step *= DaRidiziVude::gameTimeScale;
        ++steps;
        age += step;
    }
    previous = position;
    position = {position.x + velocity.x * step, position.y + velocity.y * step, position.z + velocity.z * step};
    if (trailHandle.IsValid() && steps % 2 == 0)
        trails.SetHead(trail, position, yaw);
    if (StageLoaded()) {
        // The whole stretch since the last position is tested, since a shot this fast could
        // otherwise jump over a thin wall. The hit is only marked here and takes effect on the
        // next step, which leaves the shooter's tests time to find a nearer contact.
        GcHitRecord record{};
        if (TestLineAgainstStageWithoutBodies(previous, position, true, true, &record, 0.0f))
            TakeEndPoint(record.point, 0);
    }
}

bool BulletMotion::TestHitSphere(const Vec3& centre, float radius)
{
    if (finished != 0 || (hit != 0 && hitKind == 1))
        return false;
    Vec3 contact{};
    if (!Geometry::SegmentSphere({previous, position}, Sphere{centre, radius}, &contact))
        return false;
    return TakeEndPoint(contact, 1);
}

bool BulletMotion::TestHitTriangle(const Vec3& a, const Vec3& b, const Vec3& c)
{
    // Unlike a sphere contact, a triangle contact marks no hit. A step of zero length is refused
    // because it has no line to test.
    if (finished != 0 || Distance2(previous, position) == 0.0f)
        return false;
    Geometry::TriangleWithNormal triangle{{a, b, c}, {}};
    Geometry::TriangleNormal(triangle);
    Vec3 contact{};
    if (!Geometry::SegmentTriangle({previous, position}, triangle, &contact))
        return false;
    // The shot flies on; only its trail ends at the target.
    if (trailHandle.IsValid()) {
        GunTrackMaker& trails = GetGunTrackMaker();
        trails.ShortenTo(trail, contact, start);
        trails.FadeOut(trail);
    }
    DropTrail();
    SpawnEndEffect(contact);
    return true;
}

void BulletMotion::SpawnEndEffect(const Vec3& at)
{
    const Vec3 back{-direction.x, -direction.y, -direction.z};
    GetHitSparkMaker().Spawn(at, back, 1.0f, kSparkColour, 15, 16);
    if (impactExplosion == 1)
        GetExplosionMaker().Spawn(at, 1, 60.0f, kExplosionColour, 12, 15, 1.0f, 1);
}

bool BulletMotion::TakeEndPoint(const Vec3& point, int32_t kind)
{
    // With a wall at 100 from the start hitDistance is 10000: a contact at 80 gives 6400 and
    // replaces it, one at 120 gives 14400 and is refused, so a wall shields what is behind it.
    const float distance = Distance2(start, point);
    if (!(distance < hitDistance))
        return false;
    hitPoint = point;
    hit = 1;
    hitKind = kind;
    hitDistance = distance;
    return true;
}

void BulletMotion::DropTrail()
{
    trail = nullptr;
    trailHandle = TaskHandle();
}
