#pragma once
// A pool of long thin streaks of light that burst from a point in random directions and fade within 20
// updates: the sparks a blade throws. The owner makes one pool, asks it for single sparks at the blade and
// kills it when it goes. Sparks keep their own lists in one buffer made at creation, so emitting and
// retiring them only relinks nodes, and all of them draw as one quad primitive of two crossed strips each.
// They move one velocity per update whatever the game time scale. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

struct LineSparkParticle {
    Vec3 position;
    // Two quads of four corners each, offsets from the position.
    Vec3 corners[8];
    Vec3 velocity;
    // 255 at the start; also the spark's alpha.
    float life;
    float decay;
    LineSparkParticle* next;
    LineSparkParticle* previous;
};

class LineSpark final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 137;
    static constexpr float kLife = 255.0f;
    static constexpr float kDecay = 12.75f;

    // A pool of count sparks, all free (none for a count below 1).
    static LineSpark* Create(int32_t count);
    // The pool's buffer and texture; what Create runs.
    void Init(int32_t count);
    // One spark from at (nothing when none is free): spreads are the degrees it may turn about X, Y and Z
    // (half each side), baseYaw the degrees added about Y.
    void Emit(const Vec3& at, const Vec3& spreads, float baseYaw);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    LineSparkParticle* particles = nullptr;
    LineSparkParticle* freeList = nullptr;
    // Newest first.
    LineSparkParticle* activeList = nullptr;
    GcTexture texture;
    int32_t activeCount = 0;
    int32_t capacity = 0;

private:
    LineSpark() : CharEffectTask(kClassIndex) {}
};
