#pragma once
// The pulsing glow where two blades lock: a camera-facing additive square that fades in, flickers between
// two alphas, swells and shrinks between half-sizes of about 2 and 3, and throws line sparks from its
// centre a few times a frame. Its owner moves it every tick and closes it when the clash ends; it ends
// itself once faded out. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/CutEffectMaker.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"

class CloseCloset final : public Task, public ClashGlowEffect {
public:
    static constexpr int32_t kClassIndex = 12;
    static constexpr int32_t kSparkPool = 200;
    static constexpr uint8_t kStateMask = 0x07;
    static constexpr uint8_t kShining = 3;
    static constexpr uint8_t kClosing = 4;

    // Shining at position, fading in over 20 frames.
    static CloseCloset* Create(const Vec3& position);

    // False when not ready or the quad is disabled.
    bool SetPosition(const Vec3& point) override;
    // The quad fades to 0 over 20 frames; false when not ready.
    bool CloseGlow();
    bool IsClosing() const { return (flags & kStateMask) == kClosing; }

    void SetSparkRate(float sparksPerFrame) override { sparkRate = sparksPerFrame; }
    void Close() override { CloseGlow(); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    EffectPrimBatch batch;
    EffectQuad quad;
    uint8_t grow = 1;
    float sparkTimer = 0.0f;
    float sparkRate = 1.0f;
    float total = 0.0f;
    int32_t lastWhole = -1;
    float step = 1.0f;
    Task* sparks = nullptr;

private:
    CloseCloset();
    void SetHalfSize(float h);
};
