#pragma once
// A spinning projectile model ("JBJE0015.GM2" with its looping motion "JBJE0015m.GA2", both of the effect
// table) that flies straight from a boss's launch node at 1.5 an update along the boss's yaw for 40 frames of
// its clock, then fades out over 18 updates and ends. Its owner tests it against the player along the
// segment between the model's nodes "start" and "end". Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

class Model;
class Motion;

class Screw final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 138;
    static constexpr float kSpeed = 1.5f;
    // 40 frames of the clock, in its hundredths.
    static constexpr uint32_t kFlightTime = 4000;
    static constexpr int32_t kFadeStep = 15;
    static constexpr int32_t kFlightSound = 2229;

    static Screw* Create(const Vec3& position, float yaw);

    // Starts the fade unless it runs already.
    void StartFade();
    // While alive and not fading: whether the segment from node "start" to node "end" touches the sphere.
    bool HitTestSphere(const Vec3& centre, float radius);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Model* model = nullptr;
    Motion* motion = nullptr;
    Vec3 launchPosition{};
    Vec3 velocity{};
    float yaw = 0.0f;
    uint8_t fading = 0;
    int32_t alpha = 255;
    uint32_t sound = 0;

private:
    Screw() : CharEffectTask(kClassIndex) {}
    // The world translation of the model's node of that name; false without one.
    bool NodePoint(const char* name, Vec3* out) const;
};
