/*
 * Flies a missile that turns its heading to a target, gathers speed and explodes on contact. Each
 * Update steers, moves, feeds the flame trail and then tests the path just covered against the
 * stage, while the owner calls HitTestSphere for its own sphere. Both kinds of hit go through
 * Explode and then set killRequest, which a later Update acts on. OnKill releases the model and
 * ends the trail.
 */
#include "game2/chrfx/MoeMissile.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/actor/ActorParts.h"
#include "game2/camera/CameraShake.h"
#include "game2/chrfx/MissileEffects.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Explosion.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ManagedActor.h"

namespace {

constexpr uint32_t kFlameColour = 0xFF003CFFu;
constexpr float kPitchShare = 0.05f;
constexpr float kMarkValue = 0.32f;
// Ripples take x and z from the ground probe but this fixed height, whatever height the probe
// found.
constexpr float kRippleHeight = -15.7f;
// Colour 0xE3E6D714, then the emitter's values in its order.
const ActorDustParameters kDebris = {0xE3E6D714u, {0.5f, 0.5f, 10.0f, 0.01f, 0.02f}, 7, 30, 20, {0.0f, 1.0f, 0.0f},
                                       {1.7453293f, 1.7453293f, 1.7453293f}};


} // namespace

MoeMissile* MoeMissile::Create(const Vec3& at, ManagedActor* homeOn, float heading)
{
    MoeMissile* missile = new MoeMissile();
    missile->model = CreateProjectileModelByName(ProjectileResourceTable("EFFECT_MISSILE"), "OBJ1222.GM2", 0);
    missile->trail = GetMissileFlames().CreateFlame({0.0f, 0.0f, 0.0f}, kFlameColour, 0.5f, 3.0f, 60);
    // The trail is a task of its own and may end before the missile, so later uses of the raw
    // pointer are guarded by this handle.
    missile->trailHandle = TaskHandle(missile->trail);
    // The flame is created at the origin; it stays off until the first Update moves it to the
    // missile, or particles would appear at the origin.
    if (missile->trail != nullptr)
        GetMissileFlames().SetFlameEmitting(missile->trail, false);
    missile->position = missile->previous = missile->flamePosition = at;
    missile->target = homeOn;
    missile->yaw = heading;
    return missile;
}

void MoeMissile::Steer(const Vec3& point)
{
    Mtx34 turn, tilt;
    Mtx34MakeAxisRotation(&turn, 'y', yaw);
    Mtx34MakeAxisRotation(&tilt, 'x', pitch);
    // The tilt applies first and the turn second. The direction comes from the angles as they
    // stood on entry, so the corrections below bend the flight path from the next call on, though
    // the model shows them at once.
    Mtx34Concat(&turn, &tilt, &rotation);
    const Vec3 ahead = {0.0f, 0.0f, 1.0f};
    Mtx34MultVec(&rotation, &ahead, &direction);
    // A point on the missile gives no course: the heading stays.
    const Vec3 t = ProjectileUnitOr({point.x - position.x, point.y - position.y, point.z - position.z}, 0.0f);
    // This also serves a missile without a target: Update then passes its own position, and the
    // angles stay as they are.
    const bool onPoint = point.x == position.x && point.y == position.y && point.z == position.z;
    if (!onPoint) {
        const float a = Vec3AngleBetween(Vec4{direction.x, 0.0f, direction.z, 0.0f}, Vec4{t.x, 0.0f, t.z, 0.0f});
        // The sign of the flat cross product picks the side. Heading along +Z with the target
        // toward +X gives 1 * 1 - 0 = 1, so yaw grows by the quarter turn between them.
        if (direction.z * t.x - t.z * direction.x < 0.0f)
            yaw -= a;
        else
            yaw += a;
        const float b = Vec3AngleBetween(Vec4{0.0f, direction.y, direction.z, 0.0f}, Vec4{0.0f, t.y, t.z, 0.0f});
        if (t.z * direction.y - direction.z * t.y < 0.0f)
            pitch += b * kPitchShare;
        else
            pitch -= b * kPitchShare;
    }
    PlaceProjectileModel(model, position, {pitch, yaw, roll});
}

void MoeMissile::Update()
{
    if (!EffectCanUpdate())
        return;
    if (EffectKillIfRequested(*this))
        return;
    previous = position;
    Steer(target != nullptr ? target->Position() : position);
    // Speed rises before it is used, so the first step already covers 0.1.
    speed = speed + kAcceleration < kTopSpeed ? speed + kAcceleration : kTopSpeed;
    velocity = {direction.x * speed, direction.y * speed, direction.z * speed};
    position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
    flamePosition = position;
    flameDirection = {-velocity.x, -velocity.y, -velocity.z};
    if (trailHandle.IsValid()) {
        GetMissileFlames().SetFlameEmitting(trail, true);
        GetMissileFlames().EmitFlame(trail, flamePosition, flameDirection);
    }
    if (velocity.x == 0.0f && velocity.y == 0.0f && velocity.z == 0.0f)
        return;
    GcHitRecord hit{};
    // Testing the whole segment from the previous position matters because a step can be 8 long
    // and could otherwise pass through a thin wall.
    if (ProjectileStageHit(previous, position, kProjectileStageMask, &hit)) {
        Explode(hit.point);
        if (CameraShakeLink* shake = GetCameraShakeLink())
            shake->StartShake(5, 0.3f);
        // The task does not end here: the kill check at the top of Update handles the request.
        // Until then HitTestSphere returns false, so the missile cannot explode a second time
        // through it.
        killRequest = 1;
    }
}

void MoeMissile::Explode(const Vec3& point)
{
    Explosion::Spawn(point, 0, 36.0f, kProjectileBlastColour, 12, 15, 1.0f, 1);
    Vec3 ground{};
    // The starting value -1 matches neither ground kind. Other materials leave no mark or ripple,
    // but debris and sound follow regardless of the ground.
    int32_t material = -1;
    if (GetMissileGround().ProbeGround(point, &ground, &material)) {
        if (material == kMarkGround)
            GetMissileGround().SpawnGroundMarks(kMarkValue, ground, 1);
        else if (material == kWaterGround)
            GetMissileFlames().SpawnRipple({ground.x, kRippleHeight, ground.z});
    }
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->smoke != nullptr)
        GetEffectMaker().EmitAtNodes(manager->smoke, &point, 1, &kDebris);
    PlayProjectileSound(kExplosionSound, point);
}

bool MoeMissile::HitTestSphere(float radius, const Vec3& centre, Vec3* hitPoint)
{
    if (killRequest != 0)
        return false;
    // Position minus velocity is where the last step began. Before the first Update velocity is
    // zero, so the segment is a single point.
    const Vec3 from = {position.x - velocity.x, position.y - velocity.y, position.z - velocity.z};
    Vec3 point;
    if (!ProjectileHitsSphere(from, position, centre, radius, &point))
        return false;
    if (hitPoint != nullptr)
        *hitPoint = point;
    // Unlike a stage hit in Update, a hit found here starts no camera shake.
    Explode(point);
    killRequest = 1;
    return true;
}

void MoeMissile::Draw()
{
    if (model != nullptr)
        model->Draw(false, false, nullptr);
}

void MoeMissile::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    // The trail may already be gone, so the handle is asked before the pointer is touched.
    if (trailHandle.IsValid())
        trail->Kill();
    trail = nullptr;
    trailHandle = TaskHandle();
}
