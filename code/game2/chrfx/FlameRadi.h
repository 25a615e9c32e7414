#pragma once
// The flame-thrower stream: a pool of 128 flame sprites ("flame-line01.BIN" of the effect table, a random
// cell of its 4 x 4 sheet each) that the owner shoots one at a time from a model node along the node's +Z.
// A flame flies on, slowing, growing and turning (even flames one way, odd ones the other), fades in over 4
// frames and, from its 40th update, fades to dark over 60 frames and dies. Each flame carries a collision
// sphere of its own size; on a loaded stage a flame that meets the stage dies at once. The stream owns a
// spreading fire of its own for the patches its owner lights. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/SpreadFire.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"

struct ModelNode;

class FlameRadi final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 81;
    static constexpr int32_t kFlames = 128;
    static constexpr uint32_t kHitMask = 0x7FFFFFF5u;
    static constexpr float kStartHalfSize = 2.0f;
    static constexpr float kGrowth = 0.225f;
    static constexpr float kSpeed = 1.25f;
    static constexpr uint32_t kFadeOutAfter = 40;

    // Flames from node (kept alive by the owner).
    static FlameRadi* Create(ModelNode* node);

    // Binds the texture, links the flames (none alive) and makes the spreading fire; false when the batch
    // was set up already.
    bool SetUp(ModelNode* node);
    // Shoots the lowest free flame from the node; false when all 128 fly (or there is no node).
    bool Emit();
    // Whether a flame at full strength lies closer to point than its half size plus radius.
    bool HitTestSphere(const Vec3& point, float radius) const;

    bool IsAlive(int32_t i) const { return (flames.quads[i].flags & EffectPrim::kEnabled) != 0; }
    float HalfSize(int32_t i) const { return flames.quads[i].corners[2].x; }
    // The spreading fire the stream made; null once it is gone.
    SpreadFire* Spread() { return spreadFire.Get(); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    ModelNode* ownerNode = nullptr;
    uint32_t frameCounters[kFlames] = {};
    Vec3 velocities[kFlames] = {};
    Vec3 previous[kFlames] = {};
    EffectQuadLayer<kFlames> flames;
    EffectHold<SpreadFire> spreadFire;
    GcCollSphere spheres[kFlames];

private:
    FlameRadi() : CharEffectTask(kClassIndex) {}
    void Die(int32_t i);
};
