/*
 * Flies a rocket one step per update, steering it by yaw alone, and turns a hit into a blast. Each
 * update hands the position to the flight sound, counts the step, moves the rocket and tests the
 * stretch just flown against the stage. Sphere hits are not looked for here: a caller has to run
 * that test, which ends in the same explosion. An explosion only sets killRequest; a later update
 * acts on it, and OnKill gives back the model and the sound.
 */
#include "game2/chrfx/GYNMissile.h"

#include <cmath>

#include "game2/model/GameUtility.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/camera/CameraShake.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/Smoke.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kAcceleration = 0.1f;
// 0.6 degrees in radians: what one step adds to the turn rate for a target straight behind. A
// target at 90 degrees adds half of that, 0.3 degrees.
constexpr float kTurnPerHalfTurn = 0.010471975f;
constexpr uint32_t kTrailColour = 0xA05A5A5Au;
constexpr uint32_t kRocketCloudColour = 0x1EC8E6E3u;
// Red 150, green 170, blue 210, alpha 0.
constexpr uint32_t kRocketFlashColour = 0x96AAD200u;

// Brings an angle into the range from -pi up to, but not including, pi; pi itself becomes -pi.
float WrapMissileAngle(float angle)
{
    while (angle >= kPi)
        angle -= kTwoPi;
    while (angle < -kPi)
        angle += kTwoPi;
    return angle;
}

} // namespace

GYNMissile::GYNMissile() : Task(kClassIndex) {}

GYNMissile* GYNMissile::Create(const Vec3& at, ManagedActor* homeOn, float heading)
{
    GYNMissile* rocket = new GYNMissile();
    rocket->model = CreateProjectileModelByName(ProjectileResourceTable("EFFECT_RAJIKASE_ROCKET"), "obj1205.GM2", 0);
    // The sound starts at the origin; the first update that runs moves it to the rocket.
    if (GameSoundSlots* sound = GetGameSoundSlots())
        rocket->flightSound = sound->Play3D(kFlightSound, 0, 0.0f, 0.0f, 0.0f);
    rocket->position = rocket->previous = at;
    rocket->yaw = heading;
    rocket->target = homeOn;
    const Vec3 goal = homeOn != nullptr ? homeOn->Position() : at;
    const Vec3 aim = {goal.x - at.x, goal.y - at.y, goal.z - at.z};
    rocket->initialAim = ProjectileUnitOr(aim, heading);
    return rocket;
}

Vec3 GYNMissile::TargetPosition() const
{
    return target != nullptr ? target->Position() : position;
}

void GYNMissile::Update()
{
    if (EffectKillIfRequested(*this))
        return;
    if (!EffectCanUpdate())
        return;
    GameSoundSlots* sound = GetGameSoundSlots();
    // Placed before the step, so the sound stays one step behind the rocket.
    if (sound != nullptr && flightSound != 0)
        sound->SetPosition(flightSound, position.x, position.y, position.z);
    ++stepCount;
    Step();
    // Testing the whole stretch from previous to position keeps a fast rocket from passing through
    // a thin wall between two steps.
    if (ProjectileStageHit(previous, position, kProjectileStageMask, nullptr))
        Explode();
}

void GYNMissile::Step()
{
    previous = position;
    speed += kAcceleration;
    direction = ProjectileForward(yaw);
    // Speed grows by the same amount each call, while the distance is scaled by the frame time:
    // with framesAsFloat at 1, the tenth step has speed 1.0 and covers half a unit.
    const float move = speed * GameFrame.framesAsFloat * 0.5f;
    position = {position.x + direction.x * move, position.y + direction.y * move, position.z + direction.z * move};

    if (target == nullptr) {
        homing = 0;
    } else {
        const Vec3 goal = TargetPosition();
        const Vec3 toTarget = {goal.x - position.x, goal.y - position.y, goal.z - position.z};
        // Update counts before it calls Step, so steps 1 to 90 can steer. Step does not count by
        // itself, so calls made outside Update do not use up this limit.
        if (stepCount > kHomingSteps ||
            toTarget.x * toTarget.x + toTarget.y * toTarget.y + toTarget.z * toTarget.z < kHomingStopSquared)
            homing = 0;
        // A negative dot product means the target lies behind the plane through the rocket at
        // right angles to the launch aim.
        if (initialAim.x * toTarget.x + initialAim.y * toTarget.y + initialAim.z * toTarget.z < 0.0f) {
            homing = 0;
        } else if (homing == 1) {
            const float angle = Vec3AngleBetween(Vec4{direction.x, direction.y, direction.z, 0.0f},
                                                 Vec4{toTarget.x, toTarget.y, toTarget.z, 0.0f});
            const float increment = angle / kPi * kTurnPerHalfTurn;
            // The sign picks the side: facing +z with the target toward +x gives a positive value,
            // so the yaw grows. turnRate adds up over the steps, so once the rocket has swung past
            // its target the rate must first be worn down before the yaw turns back.
            if (direction.z * toTarget.x - toTarget.z * direction.x < 0.0f)
                turnRate -= increment;
            else
                turnRate += increment;
            yaw += turnRate;
        }
    }

    Smoke::Spawn(position, {-direction.x, -direction.y, -direction.z}, {0.0f, 0.0f, 0.0f}, kTrailColour, 5.0f, 8.0f,
                 10, 2, 1.0f, 16);
    PlaceProjectileModel(model, position, {0.0f, yaw, 0.0f});
}

void GYNMissile::ExplosionAt(const Vec3& point)
{
    Explosion::Spawn(point, 0, 60.0f, kProjectileBlastColour, 12, 15, 1.0f, 0);
    if (DaRidiziVude::stageManager != nullptr)
        if (StageManager* stage = StageManager::Instance())
            stage->StartScreenColorFlash(kRocketFlashColour, 0.2f, 0.05f, 0.3f);
    Smoke::Spawn(point, {0.0f, 0.0f, 1.0f}, {0.0f, 360.0f, 0.0f}, kRocketCloudColour, 3.0f, 3.0f, 4, 100, 1.0f, 8);
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play3D(kExplosionSound, 0, point.x, point.y, point.z);
}

void GYNMissile::Explode()
{
    ExplosionAt(position);
    if (CameraShakeLink* shake = GetCameraShakeLink())
        shake->StartShake(5, 1.0f);
    // From here on HitTestSphere answers false, so it cannot set off a second blast while the
    // rocket waits to end.
    killRequest = 1;
}

bool GYNMissile::HitTestSphere(float radius, const Vec3& centre, Vec3* hitPoint)
{
    if (killRequest != 0)
        return false;
    // Before the first step direction is still zero, and the segment shrinks to a point.
    const Vec3 tail = {position.x - direction.x, position.y - direction.y, position.z - direction.z};
    Vec3 point;
    if (!ProjectileHitsSphere(tail, position, centre, radius, &point))
        return false;
    if (hitPoint != nullptr)
        *hitPoint = point;
    Explode();
    return true;
}

bool GYNMissile::TurnTowards(float dx, float dz, float divisor)
{
    if (dx == 0.0f && dz == 0.0f)
        return false;
    // acos gives 0 to pi, so the sign of dx has to pick the side: (1, 0) gives pi/2 and (-1, 0)
    // gives -pi/2.
    float heading = std::acos(dz / std::sqrt(dx * dx + dz * dz));
    if (!(dx > 0.0f))
        heading = -heading;
    // Wrapping the difference takes the short way round: from yaw 3.0 to heading -3.0 it is 0.283
    // instead of -6.0, and a divisor of 4 moves the yaw to about 3.07.
    yaw = WrapMissileAngle(yaw + WrapMissileAngle(WrapMissileAngle(heading) - WrapMissileAngle(yaw)) / divisor);
    return true;
}

void GYNMissile::Draw()
{
    if (model != nullptr)
        model->Draw(false, false, nullptr);
}

void GYNMissile::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    StopProjectileSound(flightSound);
}
