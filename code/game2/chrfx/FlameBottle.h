#pragma once
// A burning bottle thrown on a lob: the bottle model ("obj1018.GM2" of the effect table) flies from a start
// point toward a target point, covering the horizontal distance in 32 updates while it rises and falls
// under gravity, tumbling, with a flame trail and an animated fire sprite ("bottle-fire01.BIN") on its
// "FIRE" node. It breaks with a sound and an explosion when it meets the stage or when its owner breaks it;
// once broken it is killed at its next update. It plays a whoosh once when it passes within 30 units of the
// camera. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"

class Model;

class FlameBottle final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 82;
    static constexpr int32_t kBreakSound = 1535;
    static constexpr int32_t kPassSound = 1534;
    static constexpr uint32_t kHitMask = 0x7FFFFFF5u;
    static constexpr float kGravity = 0.125f;
    static constexpr float kSpin = 0.325f;
    static constexpr float kFlightUpdates = 32.0f;

    static FlameBottle* Create(const Vec3& start, const Vec3& target);

    // The model, the trail, the flight and the fire sprite; false (the sphere not set up) when the sprite's
    // batch was set up already.
    bool SetUp(const Vec3& from, const Vec3& to);
    // Breaks the bottle: the sound, an explosion on the ground under it and its kill asked for. False,
    // doing nothing, when it broke already.
    bool Break();
    // On a loaded stage, the sphere swept over the last step against the stage; a hit breaks the bottle
    // (true).
    bool CheckStageHit();
    // Breaks the bottle when point lies closer than radius + 3 to it (true).
    bool HitTestSphere(const Vec3& point, float radius);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Task* trail = nullptr;
    TaskHandle trailHandle;
    Model* model = nullptr;
    int32_t broken = 0;
    Vec3 velocity = {0, 0, 0};
    Vec3 start = {0, 0, 0};
    Vec3 target = {0, 0, 0};
    Vec3 position = {0, 0, 0};
    Vec3 previous = {0, 0, 0};
    float yaw = 0.0f;
    float sphereRadius = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    EffectQuadLayer<1> fire;
    uint8_t nearCamera = 0;
    uint16_t updateCount = 0;
    GcCollSphere sphere;
    // The model's turn about its own X axis (radians).
    float tumble = 0.0f;
    // Where the fire sprite and the trail sit: the model's "FIRE" node, or the bottle without one.
    Vec3 firePoint = {0, 0, 0};

private:
    FlameBottle() : CharEffectTask(kClassIndex) {}
    void PlaceModel();
};
