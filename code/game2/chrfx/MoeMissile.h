#pragma once
// The homing missile: a model ("OBJ1222.GM2" of the stage's "EFFECT_MISSILE" table) with a flame trail
// that turns its heading straight toward its target every step, bends its pitch a little toward it and
// accelerates by 0.1 a step up to 8 (reached after 80 steps). It explodes where its path meets the stage or
// where its owner's sphere test finds it, the explosion reacting to the ground beneath; it has no time
// limit. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class ManagedActor;
class Model;

class MoeMissile final : public Task {
public:
    static constexpr int32_t kClassIndex = 119;
    static constexpr float kAcceleration = 0.1f;
    static constexpr float kTopSpeed = 8.0f;
    static constexpr int32_t kExplosionSound = 1928;
    static constexpr int32_t kMarkGround = 0;
    static constexpr int32_t kWaterGround = 1;

    // At position heading along yaw, homing on target (kept alive by the owner; null: no turning).
    static MoeMissile* Create(const Vec3& position, ManagedActor* target, float yaw);

    // One course correction toward point: the yaw straight at it, the pitch a twentieth of the way.
    void Steer(const Vec3& point);
    // The explosion at point with the ground's reaction; the missile goes on until asked to end.
    void Explode(const Vec3& point);
    // False once asked to end. Otherwise the last step's segment against the sphere: on a hit the explosion
    // there (the point to hitPoint when given), the missile asks to end, true.
    bool HitTestSphere(float radius, const Vec3& centre, Vec3* hitPoint);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    ManagedActor* target = nullptr;
    Vec3 position{};
    Vec3 previous{};
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    Vec3 direction{};
    Vec3 velocity{};
    Task* trail = nullptr;
    TaskHandle trailHandle;
    Mtx34 rotation{};
    float speed = 0.0f;
    Model* model = nullptr;
    // What the flame follows: the missile's position and the reverse of its velocity.
    Vec3 flamePosition{};
    Vec3 flameDirection{};

private:
    MoeMissile() : Task(kClassIndex) {}
};
