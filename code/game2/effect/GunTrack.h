#pragma once
// The glowing streak behind a shot: a chain of up to N points that its owner feeds with the shot's head,
// drawn additively as two crossed ribbons per segment (one lying across the shot's yaw, one standing along
// the camera's up vector) and two long glow quads over the whole chain. The trail runs empty (2), running (3,
// once a head is set) and fading (4, widening as it fades); it asks to be killed once its oldest corner has
// faded out, at its 1000th frame of scaled time, or after 500 updates whatever its owner does. Main thread
// only.
#include <cstdint>
#include <memory>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"

class GunTrack final : public Task {
public:
    static constexpr int32_t kClassIndex = 17;
    // Class images: the ribbons' and the glows'.
    static constexpr int32_t kRibbonImage = 0;
    static constexpr int32_t kGlowImage = 1;
    // The trail state in the low three bits of the flags byte.
    static constexpr uint8_t kStateMask = 0x07;
    static constexpr uint8_t kEmpty = 2;
    static constexpr uint8_t kRunning = 3;
    static constexpr uint8_t kFading = 4;
    static constexpr int32_t kLifeUpdates = 500;
    static constexpr int32_t kLastFrame = 1000;

    // A trail of up to points points (at least one) and half-width width; null, with the made task asked to
    // end, when its set-up fails.
    static GunTrack* Spawn(int32_t points, float width);
    // The registry's create function: 10 points, width 0.02.
    static Task* CreateDefault();
    // The task of that pointer as a trail, or null for a task of another class.
    static GunTrack* From(Task* task);

    // Sets the fields, both batches and the primitives; false when points is below 1 or an array cannot be
    // made.
    bool Init(float width, int32_t points);
    // Appends a head, dropping the oldest point once the chain is full; the first head flashes both glows.
    // Refused (false) before Init and while fading.
    bool SetHead(float yaw, const Vec3& point);
    // Every stored point farther from reference than point is moved onto point. True.
    bool ShortenTo(const Vec3& point, const Vec3& reference);
    // Every corner of every ribbon and both glows; each channel the low byte of its value.
    void SetColor(int32_t r, int32_t g, int32_t b, int32_t a);
    // Only while running: fading, the ribbons over 120 frames and the glows over 10. Whether it started.
    bool FadeOut();
    // Empty again for reuse: no points, every ribbon hidden with its fade stopped, the glows hidden with
    // their alphas back to 255.
    void Reset();
    uint8_t TrailState() const { return flags & kStateMask; }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    EffectPrimBatch ribbonBatch;
    EffectPrimBatch glowBatch;
    std::unique_ptr<EffectGradientQuad[]> flatRibbons;
    std::unique_ptr<EffectGradientQuad[]> uprightRibbons;
    EffectGradientQuad flatGlow;
    EffectGradientQuad uprightGlow;
    std::unique_ptr<Vec3[]> points;
    int32_t pointCount = 0;
    int32_t capacity = 0;
    int32_t segments = 0;
    int32_t life = 0;
    float yaw = 0.0f;
    float width = 0.0f;
    float scroll = 0.0f;
    std::unique_ptr<float[]> stripOffsets;
    float stripHeight = 0.25f;
    float time = 0.0f;
    int32_t frame = 0;
    float step = 0.0f;

private:
    GunTrack();
    void Step();
    void SetState(uint8_t state) { flags = uint8_t((flags & ~kStateMask) | state); }
};
