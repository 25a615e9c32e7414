#pragma once
// An expanding 8 x 8 grid of camera-facing quads around a hit point that shows the frame copy with every
// corner nudged in a fixed random direction (50 random phases, shared by corners at equal |x| + |y|),
// growing by half a unit each update; once its clock has passed 180 frames it fades over 60 frames, and on
// a stage it asks for its kill at alpha 0. The fade starts on the update whose clock passes 180 frames, so
// slow motion, which steps the clock in fractions, still ends the ring. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/FrameCopyLayer.h"

class HitRing final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 92;
    static constexpr int32_t kSide = 8;
    static constexpr int32_t kQuads = kSide * kSide;
    static constexpr int32_t kPhases = 50;
    static constexpr uint32_t kFadeAt = 18000; // effect time, 1/100 frame
    static constexpr uint16_t kFadeFrames = 60;
    static constexpr float kGrowth = 0.5f;
    static constexpr float kNudge = 0.01f;
    static constexpr float kFallOffDepth = 250.0f;

    // The ring at centre; null (the task killed) when the set-up fails.
    static HitRing* Create(const Vec3& centre);

    bool SetUp(const Vec3& centre);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    FrameCopyLayer<kQuads> layer;
    float size = 1.0f;
    float screenWidth = kFrameCopyWidth;
    float screenHeight = kFrameCopyHeight;
    // One per quad corner, quad by quad.
    int32_t phaseIndices[kQuads * 4] = {};
    float phaseAngles[kPhases] = {};

private:
    HitRing() : CharEffectTask(kClassIndex) {}
    // The quads' corners for a grid of side `side` centred on their position.
    void PlaceGrid(float side);
};
