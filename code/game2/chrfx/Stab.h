#pragma once
// The burst at the point of a thrust: a fan of 20 textured squares turned about the placement's Z axis in
// 9-degree steps (a half-turn star), placed by a matrix and a point, growing from 0.625 to 1.5 of its size
// over 8 frames and then gone. It counts whole frames with the frame delta and has no effect clock. Its
// two textures are items 0 and 1 of the effect table; only the first is drawn. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class Stab final : public Task {
public:
    static constexpr int32_t kClassIndex = 106;
    static constexpr int32_t kFrames = 8;
    static constexpr int32_t kSquares = 20;
    static constexpr float kSquareStepDegrees = 9.0f;
    static constexpr float kSquareHalf = 9.0f;
    // RGBA (255, 55, 176, 64), red in the top byte.
    static constexpr uint32_t kColour = 0xFF37B040u;

    // Made with 8 frames left, its textures bound, placed, and stepped once; null when that step already
    // ends it (a frame delta above 8).
    static Stab* Create(const Vec3& firstPoint, const Vec3& position, const Mtx34& placement);

    void SetColor() { colour = kColour; }
    // Items 0 and 1 of the effect table, clamped and filtered.
    void LoadTextures();
    void SetPlacement(const Vec3& firstPoint, const Vec3& position, const Mtx34& placement);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Vec3 firstPoint = {0, 0, 0};
    Vec3 position = {0, 0, 0};
    Mtx34 placement{};
    int32_t remaining = kFrames;
    uint32_t colour = 0;
    Vec3 offset = {0, 0, 0};
    float scaleX = 0.0f;
    float scaleZ = 0.0f;
    GcTexture textures[2];

private:
    Stab() : Task(kClassIndex) {}
    // The frames counted down, the offset and scale set; whether the burst is over.
    bool Advance();
};
