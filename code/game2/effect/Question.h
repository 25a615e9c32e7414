#pragma once
// The question mark over a puzzled grunt: it pops up, bounces ever lower on its base and stays; stopped, it
// fades out over 20 frames and the task ends itself. Its bounce steps once per whole frame of scaled effect
// time. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectWholeFrame.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class Question final : public Task {
public:
    static constexpr int32_t kClassIndex = 34;
    static constexpr uint8_t kModeMask = 0x07;
    static constexpr uint8_t kShown = 3;
    static constexpr uint8_t kFading = 4;
    static constexpr uint8_t kSetUp = 0x08;
    static constexpr uint8_t kActive = 0x10;
    static constexpr uint8_t kDrawn = 0x20;
    static constexpr uint8_t kHeld = 0x40;
    static constexpr int32_t kFadeFrames = 20;

    // Set up and started at base, fading in over 20 frames; not yet active or drawn.
    static Question* Spawn(const Vec3& base);
    // The registry's create function: a mark at the origin.
    static Task* CreateDefault();

    // Fades the mark out over frames; the task ends itself once transparent.
    void Stop(int32_t frames = kFadeFrames);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    EffectPrimBatch batch;
    EffectQuad quad;
    GcTexture texture;
    Vec3 base = {0, 0, 0};
    float amplitude = 1.0f;
    float offset = 0.0f;
    float velocity = 1.0f;
    EffectWholeFrame clock;

private:
    Question();
    void Step();
};
