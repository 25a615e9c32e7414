#pragma once
// The flight of an enemy projectile: a straight line from a start point toward a target at a fixed speed,
// a shot trail fed with its head, a stop at the first piece of stage collision or when its time runs out,
// and a spark where it ends. It does no damage itself: the shooter's BulletHitList tests it against the
// player (TestHitSphere) and marks the hit, and the flight ends on its next step.
//
// The projectile tasks (EnemyBullets.h) embed it after their task base. Time counts in half-frame steps
// of the game's time scale; the flight ends at age 10 (20 frames at scale 1). Game thread only.
#include <cfloat>
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class BulletMotion {
public:
    // Flags: bit 3 the trail exists, bit 4 flying, bit 6 held; Step runs while bits 3 and 4 are set and 6
    // is clear.
    static constexpr uint8_t kInitialFlags = 0x32;
    static constexpr uint8_t kTrailFlag = 0x08;
    static constexpr uint8_t kFlyingFlag = 0x10;
    static constexpr uint8_t kHeldFlag = 0x40;
    static constexpr float kDefaultSpeed = 333.3333f;
    static constexpr float kLifetime = 10.0f;
    // Sound of a flight that ends on the stage when impactSound is 0.
    static constexpr int32_t kImpactSound = 1032;

    // Kills the trail while it is still held, and lets it go.
    virtual void ReleaseTrail();
    // One frame: held while the player holds the world; else Step while bits 3 and 4 are set.
    virtual void Update();
    // While debugWire is set: a red cube at the head and a green line from the start.
    virtual void DrawDebug();

    // Flags 0x32, age and steps 0, default speed, not finished, no direction; makes the trail (30 points,
    // 0.05) and sets bit 3. False, the flight never moving, when the trail cannot be made.
    bool Init();
    // From start toward target at speed: yaw, start, position and previous from start, the trail coloured
    // and headed at start. False, nothing moved, when the trail is gone.
    bool Launch(const Vec3& start, const Vec3& target, float speed);
    // One step of the flight (see the source for its order).
    void Step();
    // The last step's segment against a sphere: a contact nearer the start than the end point found so far
    // becomes the end point, as a player hit. False when finished or already marked as a player hit.
    bool TestHitSphere(const Vec3& centre, float radius);
    // The same against a triangle (corners a, b, c; its front faces the incoming shot).
    bool TestHitTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // The spark at a point, against the flight; then, with the impact-explosion flag, an explosion.
    void SpawnEndEffect(const Vec3& at);

    static bool debugWire;

    uint8_t flags = 0;
    float age = 0.0f;
    float step = 0.0f;
    int32_t steps = 0;
    float yaw = 0.0f;
    float speed = kDefaultSpeed;
    uint8_t impactExplosion = 0;
    uint8_t finished = 0;
    Vec3 start{};
    Vec3 position{};
    Vec3 velocity{};
    Vec3 previous{};
    Vec3 direction{};
    Task* trail = nullptr;
    TaskHandle trailHandle;
    int32_t impactSound = 0;
    uint8_t hit = 0;
    int32_t hitKind = -1; // 0 the stage, 1 the player
    Vec3 hitPoint{};
    float hitDistance = FLT_MAX; // squared, from start

protected:
    BulletMotion() = default;
    // The task system frees the tasks that embed a flight without running destructors.
    ~BulletMotion() = default;

private:
    // A contact at point becomes the end point when it lies nearer the start than the one found so far.
    bool TakeEndPoint(const Vec3& point, int32_t kind);
    void DropTrail();
};
