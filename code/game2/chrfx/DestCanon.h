#pragma once
// The flying boss's charge shot: an energy ball of three stacked ring sprites ("canon-circle01..03.BIN")
// that sits on an anchor its owner moves while it charges, shows itself after 50 frames, crackles with
// electric bolts ("canon-line.BIN") every second frame from then on, and once launched flies on the
// velocity its owner aims each update. It explodes where it meets the stage, when its owner ends it, or
// after 1200 frames; made without a stage it launches itself along +Z after 200 frames. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"

class GcCollModel;
class GcCollObject;
class MetalElect;

class DestCanon final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 76;
    static constexpr int32_t kLaunchSound = 1745;
    static constexpr int32_t kFlightSound = 1746;
    static constexpr int32_t kExplodeSound = 1757;
    static constexpr uint32_t kHitMask = 0x7FFFFFF5u;
    static constexpr uint32_t kShowAt = 5000;       // counter: 50 frames
    static constexpr uint32_t kSelfLaunchAt = 20000; // 200 frames, only without a stage
    static constexpr uint32_t kLifeEnd = 120000;     // 1200 frames
    static constexpr float kAimShare = 0.025f;
    enum State : int32_t { kCharging = 0, kFlying = 1 };

    static DestCanon* Create(const Vec3& position);

    // Charging at position; false when one of the rings' batches was set up already (the rest undone).
    bool SetUp(const Vec3& at);
    void SetAnchor(const Vec3& point) { anchor = point; }
    // Only while charging: flies along yaw (radians) from now on, with its launch and flight sounds.
    bool Launch(float launchYaw);
    // Only while flying: the velocity a 40th of the way to point, at least the difficulty's minimum speed;
    // false for a point on the shot (within 1e-4 on every axis).
    bool Aim(const Vec3& point);
    // The explosion, its sound and the end of the bolts; the shot is killed at its next update. False once
    // it has been asked to end.
    bool Explode();
    // Explodes when point lies closer than the shot's size plus radius (true).
    bool HitTestSphere(const Vec3& point, float radius);
    // Whether the object the last stage test met belongs to model's tree.
    bool HitsCollisionModel(const GcCollModel* model) const;
    // The smallest speed Aim gives, by the game's difficulty (0.05 while no progress record exists).
    static float MinimumSpeed();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Vec3 anchor = {0, 0, 0};
    int32_t state = kCharging;
    float size = 1.0f;
    float angle = 0.0f;
    Vec3 position = {0, 0, 0};
    Vec3 previous = {0, 0, 0};
    Vec3 velocity = {0, 0, 0};
    EffectQuadLayer<1> rings[3];
    MetalElect* bolts = nullptr;
    TaskHandle boltsHandle;
    GcTexture boltTexture;
    uint32_t loopSound = 0;
    GcCollObject* target = nullptr;
    GcCollSphere sphere;
    // Set once the rings have been lit.
    uint8_t ringsLit = 0;

private:
    DestCanon() : CharEffectTask(kClassIndex) {}
    void LightRings();
    void AddBolt();
    void TestStage();
    void EndBolts();
};
