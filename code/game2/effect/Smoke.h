#pragma once
// The general puff of smoke: a burst of camera-facing smoke quads shot out from a point along a direction
// scattered by random angles; each slows down, grows, turns, fades in quickly, holds and fades out. An
// owner may keep the task and emit further bursts into its free particles. The task ends one update after
// particle 0 goes free. Colours are words with red in bits 0-7, then green, blue, and alpha in bits 24-31.
// Main thread only.
#include <cstdint>
#include <memory>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"

class Smoke final : public Task {
public:
    static constexpr int32_t kClassIndex = 18;

    // count particles, all emitted at once. spread: degrees of scatter about x, y and z; hold: steps before
    // the fade-out, doubled; decay: the speed's factor over two steps (0: none); fade: frames of the fade-out,
    // doubled. A count below 0 makes none.
    static Smoke* Spawn(const Vec3& position, const Vec3& direction, const Vec3& spread, uint32_t colour,
                        float speedBase, float sizeBase, int32_t hold, int32_t count, float decay, int32_t fade);
    // count particles, none emitted yet: a smoke its owner keeps and emits bursts into.
    static Smoke* Create(int32_t count);
    // The registry's create function: 30 white puffs rising from the origin without scatter.
    static Task* CreateDefault();

    // The particles and their batch, once: false when the batch is already set up.
    bool AllocParticles(int32_t n);
    // A burst into every free particle: false, emitting nothing, before the particles exist, while inactive
    // or while stopping.
    bool Emit(const Vec3& position, const Vec3& direction, const Vec3& spread, uint32_t colour, float speedBase,
              float sizeBase, int32_t hold, float decay, int32_t fade);
    // Some live particle still holding lies closer to point than the size base plus radius.
    bool HitTestSphere(const Vec3& point, float radius) const;
    // The step factor renewed as the step renews it; false while the step would not run.
    bool RefreshStepFactor();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // Whether particle i is live (its quad's enabled bit).
    bool IsLive(int32_t i) const { return (particles[i].flags & EffectPrim::kEnabled) != 0; }

    uint8_t flags = 0x32;
    EffectPrimBatch batch;
    std::unique_ptr<EffectQuad[]> particles;
    std::unique_ptr<Vec3[]> directions;
    std::unique_ptr<float[]> delays;
    std::unique_ptr<float[]> speeds;
    int32_t particleCount = 0;
    float sizeBase = 0.0f;
    float decay = 1.0f;
    int32_t fadeFrames = 0;
    float stepFactor = 0.5f;

private:
    Smoke();
    void Step();
    bool Emits() const;
};
