#pragma once
// The sprite layer of the screen-tearing effects: camera-facing quads with two sets of texture coordinates,
// drawn with the effect's own image and, as second texture, the effects' copy of the frame drawn so far;
// the second coordinates say where on the screen each corner samples that copy. Depth test and write off.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "libsrc2/ravav/render/GcTexture.h"

// The virtual screen the copy's coordinates are taken over.
inline constexpr float kFrameCopyWidth = 854.0f;
inline constexpr float kFrameCopyHeight = 480.0f;

template <int32_t N>
struct FrameCopyLayer {
    static constexpr int32_t kCount = N;

    FrameCopyLayer() { batch.type = EffectPrimBatch::kQuads; }

    // Binds the texture to the global archive's image of that path, sets the batch up with the frame copy
    // as second texture and links every quad, active and camera-facing; false when set up already.
    bool SetUp(const char* archivePath);
    void Update() { batch.Update(); }
    void Draw() { batch.Draw(); }
    void FadeOut(uint16_t frames)
    {
        for (EffectQuad2Uv& quad : quads)
            quad.FadeTo(frames, 0);
    }
    void ReleaseTexture() { GcTexture::Release(&texture); }

    EffectQuad2Uv quads[N];
    EffectPrimBatch batch;
    GcTexture texture;
};

// Binds the archive image and sets the batch up for quads with the frame copy; false when set up already.
bool SetUpFrameCopyBatch(const char* archivePath, EffectPrimBatch& batch, GcTexture& texture);

// Where the corner of a camera-facing quad at position lies in the world, the quad turned about its own Z
// axis by zDegrees, as its draw places it.
Vec3 FacingCornerPosition(const Vec3& position, const Vec3& corner, float zDegrees);
// A world point's place on the frame copy: its screen position over the virtual screen's size; the view
// depth to depth when given.
EffectUv FrameCopyCoordinate(const Vec3& point, float* depth = nullptr);

template <int32_t N>
bool FrameCopyLayer<N>::SetUp(const char* archivePath)
{
    if (!SetUpFrameCopyBatch(archivePath, batch, texture))
        return false;
    for (EffectQuad2Uv& quad : quads) {
        quad.flags |= EffectPrim::kEnabled | EffectPrim::kBillboard;
        batch.Add(&quad);
    }
    return true;
}
