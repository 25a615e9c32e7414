#pragma once
// One stone of a boss's stone attack: its model (by position in the stage's "EFFECT_STONE_ATTACK_MODEL"
// table) rises on its "in" motion while the camera shakes, hovers on its "loop" motion while streaks
// gather into it and its owner glows, is launched 61 frames after the loop motion starts, and flies
// straight at 5 units a frame past its target point, shedding dust on odd frames. Where its path meets the
// stage it explodes and is spent (a kill request here only stops further hits): it flies on until its
// counter passes 600 frames or its owner kills it. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class Actor;
class Model;
class Motion;
class NoGuard;

class AstStoneAtk final : public Task {
public:
    static constexpr int32_t kClassIndex = 145;
    enum Phase : int32_t { kRising = 0, kFlying = 1 };
    static constexpr float kSpeed = 5.0f;
    static constexpr int32_t kGatherFrames = 30;
    static constexpr int32_t kLaunchAfter = 60;
    static constexpr int32_t kFrameLimit = 600;
    static constexpr int32_t kCreateSound = 2076;
    static constexpr int32_t kRiseSound = 2885;
    static constexpr int32_t kGlowSound = 2077;
    static constexpr int32_t kLaunchSounds[2] = {2884, 2078};
    static constexpr int32_t kImpactSounds[2] = {2892, 2079};

    // At position, aimed at target (kept alive by the caller), its model and motions at modelIndex, owner
    // the boss that glows (may be null). Runs one update at once.
    static AstStoneAtk* Create(const Vec3& position, const Vec3* target, int32_t modelIndex, Actor* owner);

    // Only while not spent and flying: the last move against the sphere; on a hit the impact there, spent,
    // the point to hitPoint (when given), true.
    bool HitTestSphere(const Vec3& centre, float radius, Vec3* hitPoint);
    // The explosion and its two sounds at point.
    static void Impact(const Vec3& point);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t modelIndex = 0;
    Model* model = nullptr;
    Motion* motions[2] = {nullptr, nullptr};
    Vec3 velocity{};
    Vec3 previous{};
    int32_t frameCounter = 0;
    Vec3 position{};
    const Vec3* target = nullptr;
    Vec3 direction{};
    int32_t phase = kRising;
    int32_t motionIndex = -1;
    uint32_t riseSound = 0;
    Actor* owner = nullptr;
    uint8_t glowing = 0;
    NoGuard* gather = nullptr;
    TaskHandle gatherHandle;

private:
    AstStoneAtk() : Task(kClassIndex) {}
    void PlayMotion(int32_t index, bool loop);
    void Rise();
    void Launch();
    void EmitDust();
    void TestStage();
};
