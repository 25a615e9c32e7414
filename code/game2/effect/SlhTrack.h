#pragma once
// The ribbon that follows a blade through a swing. Its owner feeds it, once per tick, the world positions of
// the blade's tip and base; the trail keeps the last n pairs, joins them with 16 inner points per segment on
// a smooth curve, and draws the lot as one triangle strip, tip edge on one side, base edge on the other. It
// can scroll its texture, fade in along its length, erase itself from the old end, fade out as a whole,
// recolour itself gradually, or draw the last screen copy as a heat-haze distortion. Everything is allocated
// once at set-up; the owner kills the task. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"

class EffectTrailVertex;
class GcTexture;

class SlhTrack final : public Task, public SwordTrailEffect {
public:
    static constexpr int32_t kClassIndex = 10;
    static constexpr int32_t kInner = 16;
    // Vertex pairs a segment adds past the first.
    static constexpr int32_t kPairsPerSegment = kInner + 1;

    // Bits 0-2 the state.
    static constexpr uint16_t kStateMask = 0x0007;
    static constexpr uint16_t kStateEmpty = 2;
    static constexpr uint16_t kStatePoints = 3;
    static constexpr uint16_t kStateFading = 4;
    static constexpr uint16_t kReady = 0x0008;
    static constexpr uint16_t kUpdateOn = 0x0010;
    static constexpr uint16_t kDrawOn = 0x0020;
    static constexpr uint16_t kFrozen = 0x0040;
    // When full, the oldest point is dropped for the new one.
    static constexpr uint16_t kRolling = 0x0080;
    static constexpr uint16_t kRewriteUv = 0x0100;
    static constexpr uint16_t kGradient = 0x0200;
    static constexpr uint16_t kScroll = 0x0400;
    static constexpr uint16_t kTailErase = 0x0800;
    static constexpr uint16_t kBaseClear = 0x1000;
    static constexpr uint16_t kRecolouring = 0x2000;
    static constexpr uint16_t kDistortion = 0x4000;
    static constexpr uint16_t kInitialFlags = 0x132;

    // A trail of n points, set up (not ready when set-up failed; then every operation refuses).
    static SlhTrack* Create(int32_t n);
    // A constructed trail made ready for n points (1 to 1928, so that the strip fits one primitive); false
    // when memory runs out, for another n, or when it was set up already.
    bool Setup(int32_t n);

    // Empties the trail (state 2); every vertex back to the colour's alpha.
    void Reset();
    // A gradual recolour from the new end; false while one runs, while fading or with fewer than 3 points.
    bool SetColor(uint8_t r, uint8_t g, uint8_t b);
    // Every vertex recoloured at once; false when not ready, fading or given the current colour.
    bool SetColorAlpha(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // 0 normal, 1 distortion (the screen copy as texture 1, the trail's own texture second).
    void SetMode(int32_t mode);
    void SetTrailTexture(GcTexture* texture);

    uint16_t State() const { return uint16_t(flags & kStateMask); }
    // Vertices of the strip for n points: 34n - 32.
    static int32_t VertexCountFor(int32_t n) { return 34 * n - 32; }

    // The trail as the characters steer it.
    void Kill() override { Task::Kill(); }
    void Start() override { Reset(); }
    // The whole trail fades out over frames updates (below 1 counts as 1); false unless ready in state 3
    // with at least three points.
    bool FadeOut(int32_t frames) override;
    // One pair of world points; false when not ready, or full without the rolling flag.
    bool AddPoints(const Vec3& tip, const Vec3& base) override;
    void SetColourAlpha(uint32_t colour, uint8_t alpha) override;
    void SetColour(uint8_t red, uint8_t green, uint8_t blue) override { SetColor(red, green, blue); }
    // The draw switch.
    void SetOn(bool on) override;
    // The trail's texture (null: untextured), as SetTrailTexture.
    void SetTexture(GcTexture* texture) override;
    void SetFlags(uint16_t set, uint16_t clear) override;

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint16_t flags = kInitialFlags;
    EffectPrimBatch batch;
    EffectTrailVertex* vertices = nullptr;
    uint8_t colour[4] = {255, 255, 255, 255};
    Vec3* tipHistory = nullptr;
    Vec3* baseHistory = nullptr;
    float coefMid[kInner][4] = {};
    float coefStart[kInner][4] = {};
    float coefEnd[kInner][4] = {};
    uint32_t count = 0;
    uint32_t capacity = 0;
    float scroll = 0.0f;
    int32_t tailMode = 1;
    int32_t fadeRemaining = 0;
    int32_t fadeStep = 0;
    uint32_t blend = 3;
    uint32_t vertexCount = 0;
    int32_t drawCount = 1;
    GcTexture* trailTexture = nullptr;
    uint8_t target[3] = {};

private:
    SlhTrack();
    // The pairs in use for count points: 17 count - 16.
    uint32_t PairsInUse() const { return count >= 1 ? 17 * count - 16 : 0; }
    // The first vertex of segment j.
    static uint32_t SegmentStart(uint32_t j) { return j == 0 ? 0 : 34 * j + 2; }
    static uint32_t SegmentVertices(uint32_t j) { return j == 0 ? 36 : 34; }
    void ShiftTailAlphas();
    void WriteGeometry();
    void WriteUvs();
    void StepRecolour();
    void StepAlpha();
    void WriteDistortionUvs();
};
