#pragma once
// A burst of 30 small blue sparks thrown in random directions from a point, with a grey glow that swells
// around the point; all of it fades out within 30 frames, and the task kills itself once its sparks have
// faded. A stage manager with no stage running kills it at once. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"

class PointSpark final : public Task {
public:
    static constexpr int32_t kClassIndex = 11;
    static constexpr int32_t kSparks = 30;

    // At centre: a the spark speed (its whole part sets the spread), b the size factor, c the travel factor.
    static PointSpark* Spawn(const Vec3& centre, float a, float b, float c);
    // The registry's create function: at the origin with (2.0, 1.0, 1.0).
    static Task* CreateDefault();

    // Sets up both batches and links the quads (once).
    void Init();
    // Throws the sparks and lights the glow; nothing before Init.
    void Start(const Vec3& centre, float a, float b, float c);
    // The time advance alone.
    void AdvanceFrame();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    EffectPrimBatch sparkBatch;
    EffectQuad sparks[kSparks];
    EffectPrimBatch glowBatch;
    EffectQuad glow;
    EffectColor sparkColour = {60, 60, 255, 255};
    Vec3 centre = {0, 0, 0};
    Vec3 directions[kSparks] = {};
    float speeds[kSparks] = {};
    float time = 0.0f;
    int32_t frame = -1;
    float rate = 1.0f;
    float sizeFactor = 1.0f;
    float travelFactor = 1.0f;

private:
    PointSpark();
    void Step();
};
