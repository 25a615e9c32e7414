#pragma once
// The thrown bomb: a model ("obj0404.GM2" of the effect table) thrown from a start point toward a target
// point on a ballistic arc (upward speed 2, gravity 0.18 an update, 1.875% of the horizontal offset an
// update), tumbling as it flies. It explodes where its path meets the stage (backed off 5 units) or when
// its owner's sphere test finds it within the sphere's radius plus 3; a bomb that meets neither falls on.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

class Model;

class Bom final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 136;
    static constexpr int32_t kThrowSound = 2167;
    static constexpr int32_t kExplosionSound = 2168;
    static constexpr float kRiseSpeed = 2.0f;
    static constexpr float kGravity = 0.18f;
    static constexpr float kReach = 0.01875f;
    static constexpr float kSpin = 0.325f;
    static constexpr float kBackOff = 5.0f;

    static Bom* Create(const Vec3& start, const Vec3& target);

    // Whether centre lies closer to the bomb than radius + 3; then the bomb explodes.
    bool HitTestSphere(float radius, const Vec3& centre);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Model* model = nullptr;
    int32_t exploded = 0;
    Vec3 velocity{};
    Vec3 start{};
    Vec3 targetPoint{};
    Vec3 position{};
    float yaw = 0.0f;
    Vec3 previous{};
    // The tumble: the model's rotation about X.
    float tumble = 0.0f;

private:
    Bom() : CharEffectTask(kClassIndex) {}
    void Explode();
    void TestStage();
};
