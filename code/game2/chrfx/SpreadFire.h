#pragma once
// Burning patches on the ground: a pool of 100 fire sprites ("spread-fire02.BIN" of the effect table), each
// lit at a point for a number of frames, cycling through the 8 cells of its sheet (4 columns, 2 rows, one
// cell every second update). A patch fades in over 20 frames, burns its time, fades out over 20 frames and
// is free again once its alpha is 0. The owner's sphere test puts the first patch it touches out. The task
// lives until its owner kills it. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

// One patch: its quad with its bookkeeping around it.
struct SpreadFirePatch {
    uint8_t burning = 0;
    Vec3 position = {0, 0, 0};
    float timeLeft = 0.0f; // frames
    uint32_t countdown = 0;
    EffectQuad quad;
    // The sheet offsets of the current cell.
    float u = 0.0f;
    float v = 0.0f;
};

class SpreadFire final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 72;
    static constexpr int32_t kPatches = 100;
    static constexpr uint16_t kFadeFrames = 20;

    static SpreadFire* Create();

    // Binds the texture and links the patches, all out; false when the batch was set up already.
    bool SetUp();
    // Lights the lowest free patch at position for frames; its index, or -1 when all 100 burn.
    int32_t Spawn(const Vec3& position, int32_t frames);
    // False outside 0..99.
    bool IsBurning(int32_t index) const;
    // Whether a burning patch lies closer to point than its half size plus radius; the lowest such patch
    // is put out (fades over 20 frames) when it burns at full strength.
    bool HitTestSphere(const Vec3& point, float radius) { return PutOutNear(point, radius) >= 0; }
    // The same test: the index of the lowest such patch (put out as above), -1 when none is that near.
    int32_t PutOutNear(const Vec3& point, float radius);
    // Half the side of patch i's square.
    float HalfSize(int32_t index) const { return patches[index].quad.corners[2].x; }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    SpreadFirePatch patches[kPatches];
    EffectPrimBatch batch;
    GcTexture texture;

private:
    SpreadFire() : CharEffectTask(kClassIndex) { batch.type = EffectPrimBatch::kQuads; }
};
