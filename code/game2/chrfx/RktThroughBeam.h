#pragma once
// The through beam: a small model (the first item of the stage's "EFFECT_THROUGHBEAM" table) flying
// straight at 6 units a frame toward a target point, tilted down 20 degrees, with a sword-laser streak
// between its nodes "LASERT" (tip) and "LASERB" (base). When the tip meets the stage it breaks a
// breakable object and ends, or leaves a smoking impact with debris: on a wall it ends at once, on a floor
// it lingers, no longer moving, until its frame limit (120 frames from its creation). It can be pinned
// between two points or at a matrix, after which it no longer moves, places its model or tests the stage.
// The owner runs HitTestSphere against the player; a kill request only stops further tests here. Game
// thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class Actor;
class Model;
class SwordLaser;
struct ModelNode;

class RktThroughBeam final : public Task {
public:
    static constexpr int32_t kClassIndex = 148;
    enum Phase : int32_t { kAiming = 0, kFlying = 1, kFinishing = 2 };
    static constexpr float kSpeed = 6.0f;
    static constexpr int32_t kFrameLimit = 120;
    static constexpr int32_t kFinishFrames = 90;
    static constexpr int32_t kHitSound = 2144;
    static constexpr int32_t kImpactSound = 2134;
    static constexpr float kWallNormalY = 0.01f;
    static constexpr float kBreakDamage = 10.0f;

    // From position toward target (kept alive by the owner).
    static RktThroughBeam* Create(const Vec3& position, const Vec3* target);

    // Only while not asked to end and flying: the tip's last move against the sphere; on a hit the sound at
    // the hit point (written to hitPoint when given), a kill request and true.
    bool HitTestSphere(const Vec3& centre, float radius, Vec3* hitPoint);
    // Pinned between base and tip (the laser's ends there, off its nodes), finishing; the impact at tip.
    void PinBetween(const Vec3& base, const Vec3& tipPoint);
    // Pinned at matrix: the model drawn at it, finishing.
    void PinToMatrix(const Mtx34& matrix);
    // Smoke and the debris object at point; the debris, or null.
    Actor* Impact(const Vec3& point);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    SwordLaser* laser = nullptr;
    TaskHandle laserHandle;
    Model* model = nullptr;
    Vec3 velocity{};
    Vec3 previous{};
    int32_t frameCounter = 0;
    int32_t finishCounter = 0;
    Vec3 position{};
    const Vec3* target = nullptr;
    Vec3 direction{};
    int32_t phase = kAiming;
    // Moved and stopped, never started here; 0 for none.
    uint32_t sound = 0;
    Vec3 tip{};
    Vec3 previousTip{};
    uint8_t fixed = 0;
    Mtx34 placement{};

private:
    RktThroughBeam() : Task(kClassIndex) {}
    void PlaceModel();
    // False when the beam ended itself (breakable or wall).
    bool TestStage();
    ModelNode* tipNode = nullptr;
};
