#pragma once
// A long-lived smoke emitter with a fixed number of puff slots, kept by its owner for its own lifetime:
// each Emit starts at most one puff in the first free slot. A puff is a camera-facing, slowly spinning quad
// that drifts along a slightly scattered direction, grows, fades in over 10 frames, lives 60 updates and
// then fades out; its slot is free again at alpha 0. Motion, spin, growth and life count updates; only the
// fades follow the frame step. Drawn as one batch with the task's own texture. Main thread only.
#include <cstdint>
#include <memory>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class KeepSmoke final : public Task, public SmokeSource {
public:
    static constexpr int32_t kClassIndex = 28;

    static constexpr uint8_t kAllocated = 0x08;
    static constexpr uint8_t kActive = 0x10;
    static constexpr uint8_t kDrawable = 0x20;
    static constexpr uint8_t kStopping = 0x40;
    // The draw leaves fog as it finds it.
    static constexpr uint8_t kKeepFog = 0x80;

    // count slots, all free (none for a count below 1).
    static KeepSmoke* Create(int32_t count);
    // The registry's create function: 30 slots.
    static Task* CreateDefault();

    // One puff at position in the first free slot: colour bytes R, G, B (brightened together by up to 60)
    // and the alpha it fades in to; spread in degrees about x, y and z. False, changing nothing, before the
    // slots exist, while inactive or stopping; true otherwise, also when every slot is busy.
    bool Emit(const Vec3& position, const Vec3& direction, const Vec3& spread, const uint8_t colour[4], float speed,
              float size) override;
    void Kill() override { Task::Kill(); }
    // Some enabled puff that still lives lies closer to point than the last emission's size plus radius.
    bool IsNearPuff(const Vec3& point, float radius) const;

    void Update() override;
    void Draw() override;
    void OnKill() override;

    bool IsBusy(int32_t i) const { return (puffs[i].flags & EffectPrim::kEnabled) != 0; }

    uint8_t flags = 0x32;
    EffectPrimBatch batch;
    std::unique_ptr<EffectQuad[]> puffs;
    GcTexture texture;
    std::unique_ptr<Vec3[]> directions;
    std::unique_ptr<int32_t[]> lives;
    std::unique_ptr<float[]> speeds;
    int32_t count = 0;
    float size = 0.0f;
    int32_t fadeOutFrames = 0;
    float timeFactor = 1.0f;

private:
    KeepSmoke();
};
