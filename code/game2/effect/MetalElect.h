#pragma once
// Electric arcs: up to 60 bolts at once, each a jagged main strand from a start point to an end point and a
// branch that splits off it halfway, both drawn as textured additive ribbons that fade out within a few
// frames. Characters and effects keep one task for their whole life and feed it bolts. All geometry of the
// 60 bolts lives in the task; a bolt's geometry is built once when it is added. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"

class GcTexture;

class MetalElect final : public Task, public BoltEffect {
public:
    static constexpr int32_t kClassIndex = 26;
    static constexpr int32_t kBolts = 60;
    static constexpr int32_t kMaxPoints = 19;
    static constexpr int32_t kMinPoints = 4;

    // Bits 0-2 the state (2 no bolt yet, 3 bolts added).
    static constexpr uint16_t kStateMask = 0x07;
    static constexpr uint16_t kReady = 0x08;
    static constexpr uint16_t kUpdateOn = 0x10;
    static constexpr uint16_t kDrawOn = 0x20;
    static constexpr uint16_t kFrozen = 0x40;
    // Steps follow the game time scale (else one step per tick).
    static constexpr uint16_t kScaledTime = 0x100;

    // A ribbon quad: four corners, their alphas 0..255 and the alphas' rates per frame.
    struct RibbonQuad {
        Vec3 corners[4];
        int32_t alphas[4];
        int32_t rates[4];
    };

    // A ready task with no bolt, drawing with the class texture.
    static MetalElect* Create();

    // One bolt from start to end in colour (red, green, blue: every bolt of the task takes the last colour
    // given), of ribbon half-width width, fading over about fadeFrames steps (below 1 counts as 1), with
    // density points per unit of length (4 to 19 points). False when the task is not ready or all 60 slots
    // are busy (then nothing is added).
    bool AddBolt(const Vec3& start, const Vec3& end, const uint8_t colour[3], float width, int32_t fadeFrames,
                 float density) override;
    void Kill() override { Task::Kill(); }
    void SetTexture(GcTexture* newTexture) { texture = newTexture; }
    // Live bolts move with the point, kept by the caller while set; null is refused with false.
    bool SetFollowTarget(const Vec3* point);

    void Update() override;
    void Draw() override;

    uint16_t flags = 0x132 | kReady;
    Vec3 mainStrand[kBolts][kMaxPoints + 1] = {};
    Vec3 branchStrand[kBolts][kMaxPoints + 1] = {};
    float width[kBolts] = {};
    const Vec3* followTarget = nullptr;
    float total = 0.0f;
    int32_t lastWhole = -1;
    float step = 1.0f;
    int32_t pointCount[kBolts] = {}; // 0: the slot is free
    int32_t quadCount[kBolts] = {};
    uint32_t blend = 0;
    GcTexture* texture = nullptr;
    RibbonQuad mainQuads[kBolts][kMaxPoints] = {};
    RibbonQuad branchQuads[kBolts][kMaxPoints] = {};
    uint8_t colour[3] = {};

private:
    MetalElect();
    // The next point of a strand: p + the bolt's step x s, moved sideways and up by small random amounts.
    Vec3 JitterPoint(const Vec3& p, float s, const Vec3& boltStep, const Vec3& unit, float length) const;
    // Moves every point and quad of bolt i by d.
    void MoveBolt(int32_t i, const Vec3& d);
};
