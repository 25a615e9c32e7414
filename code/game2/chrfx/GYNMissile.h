#pragma once
// The homing rocket: a model ("obj1205.GM2" of the stage's "EFFECT_RAJIKASE_ROCKET" table) that flies along
// its yaw, speeding up by 0.1 a step without bound, and bends its course toward its target with a turn
// rate that grows every step, until homing ends for good: after 90 steps, within 15 units of the target,
// or once the target is behind its launch line. It trails smoke, carries a looped flight sound and
// explodes on the stage or when its owner's sphere test meets it; it has no time limit. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class ManagedActor;
class Model;

class GYNMissile final : public Task {
public:
    static constexpr int32_t kClassIndex = 109;
    static constexpr int32_t kFlightSound = 1262;
    static constexpr int32_t kExplosionSound = 1242;
    static constexpr int32_t kHomingSteps = 90;
    static constexpr float kHomingStopSquared = 225.00003f;

    // At position heading along yaw, homing on target (kept alive by the owner; null: flies straight).
    static GYNMissile* Create(const Vec3& position, ManagedActor* target, float yaw);

    // Explosion, screen flash, smoke, sound and camera shake at the position; the rocket asks to end.
    void Explode();
    // False once asked to end. Otherwise the one-unit segment behind the position against the sphere: on a
    // hit the point goes to hitPoint (when given), the rocket explodes, true.
    bool HitTestSphere(float radius, const Vec3& centre, Vec3* hitPoint);
    // The explosion's effects at point, without the shake and without ending the rocket.
    void ExplosionAt(const Vec3& point);
    // Moves the yaw 1/divisor of the wrapped difference toward the heading of (dx, dz); false for (0, 0).
    bool TurnTowards(float dx, float dz, float divisor);
    // One flight step (the update's own, callable alone).
    void Step();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    ManagedActor* target = nullptr;
    Model* model = nullptr;
    Vec3 position{};
    Vec3 previous{};
    float yaw = 0.0f;
    Vec3 direction{};
    Vec3 initialAim{};
    float turnRate = 0.0f;
    float speed = 0.0f;
    int32_t stepCount = 0;
    uint32_t flightSound = 0;
    uint8_t homing = 1;

private:
    GYNMissile();
    Vec3 TargetPosition() const;
};
