#pragma once
// The sniping shot: it flies straight from a muzzle toward a target point in half-frame steps that follow
// the game time scale, drags a shot trail whose head follows every second step, and ends at the first of
// its owner's target sphere, the stage or its time limit (300 frames of its own time). A stage hit damages
// the breakable object it struck and, when the owner's sphere was not met on the way, leaves debris and an
// impact sound. A bullet whose trail could not be made never steps and waits for its owner to kill it.
// The owner sets the sphere (radius and a centre it keeps alive) right after creation and asks HitSphere
// each frame. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class GunTrack;

class SniperBullet final : public Task {
public:
    static constexpr int32_t kClassIndex = 95;
    static constexpr uint8_t kInitialFlags = 0x32;
    static constexpr uint8_t kTrailMade = 0x08;
    static constexpr uint8_t kFlying = 0x10;
    static constexpr uint8_t kHeld = 0x40;
    static constexpr float kDefaultSpeed = 333.3333f;
    static constexpr float kHalfStep = 0.5f;
    static constexpr float kLifeTime = 300.0f;
    static constexpr int32_t kImpactSound = 2062;
    static constexpr int32_t kDebrisObject = 118;
    static constexpr int32_t kBattleItem = 8366;

    // From start toward target at speed (the default speed while no trail exists), the owner's values kept.
    static SniperBullet* Create(const Vec3& start, const Vec3& target, int32_t ownerA, int32_t ownerB,
                                float ownerC, int32_t ownerD, float damage, float speed);

    // Unless done: the last step's segment, from the position back to the previous one, against the sphere.
    // On a hit the point goes to hitPoint (when given) and, unless quiet, the bullet ends there (trail cut
    // and faded, spark, impact sound). Whether it hit.
    bool HitSphere(const Vec3& centre, float radius, Vec3* hitPoint, bool quiet);
    Vec3 GetPosition() const { return position; }
    // Turns the bullet back from point once (reversed, then 10 degrees off about Y and X); false when it
    // was already turned.
    bool Deflect(const Vec3& point);

    void Update() override;
    void OnKill() override;

    uint8_t flags = kInitialFlags;
    float elapsed = 0.0f;
    float step = kHalfStep;
    int32_t stepCount = 0;
    int32_t ownerA = 0;
    int32_t ownerB = 0;
    float damage = 0.0f;
    float yaw = 0.0f;
    float speed = kDefaultSpeed;
    float ownerC = 0.0f;
    uint8_t deflected = 0;
    Vec3 start{};
    Vec3 position{};
    Vec3 velocity{};
    Vec3 previous{};
    int32_t ownerD = 0;
    GunTrack* trail = nullptr;
    TaskHandle trailHandle;
    Vec3 segmentStart{};
    Vec3 segmentEnd{};
    float sphereRadius = 0.0f;
    // Kept alive by the owner; without one the bullet tests no sphere.
    const Vec3* sphereCentre = nullptr;
    // The collision object of the last stage hit.
    const void* struckModel = nullptr;

private:
    SniperBullet();
    void Step();
    // Ends the bullet at point: the trail cut there (when cut) and faded, the spark, done.
    void EndAt(const Vec3& point, bool cut);
    void LetTrailGo(const Vec3* cutAt);
    void DamageBreakables(const void* hitObject);
};
