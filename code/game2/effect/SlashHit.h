#pragma once
// The additive flash where a sword strikes: one textured square shown for 10 frames and fading out, sized
// by the kind of character that was hit. The cut mark and the cut-section effects make one per mark and
// set its position, level and colour afterwards; the owner kills it (it stays, invisible, until then).
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class Actor;

class SlashHit final : public Task {
public:
    static constexpr int32_t kClassIndex = 113;
    static constexpr int32_t kShownFrames = 10;

    // The flash lies along first; with second it fixes the side axis. owner (may be null) picks the base
    // size by its kind and must outlive the task.
    static SlashHit* Spawn(const Vec3& first, const Vec3& second, float sizeScale, const Actor* owner);
    // The unit square (-0.5, 0, 0.5), (0.5, 0, 0.5), (0.5, 0, -0.5), (-0.5, 0, -0.5) through matrix, with the
    // class texture and coordinates (0, 0), (1, 0), (1, 1), (0, 1); colour 0xRRGGBBAA.
    static void DrawQuad(const Mtx34& matrix, uint32_t colour);

    // The flash's side before the size scale: 20, 25 for owners of kind 11, 28 for kind 19; level 1 x 1.2,
    // level 2 x 1.85.
    float BaseSize() const;

    void Update() override;
    void Draw() override;

    Vec3 first = {0, 0, 0};
    Vec3 second = {0, 0, 0};
    const Actor* owner = nullptr;
    Vec3 position = {0, 0, 0};
    int32_t level = 0;
    uint32_t colour = 0; // 0xRRGGBBAA; 0 draws nothing
    int32_t age = 0;     // frames
    float sizeScale = 1.0f;

private:
    SlashHit();
};
