/*
 * Draws a short burst of squares that widen as their remaining time runs down. Create loads the
 * textures, stores the placement and runs the first step at once, so the scale is already set when
 * the task is first drawn. Update repeats that step until the time drops below zero, and Draw
 * builds the squares from the stored matrix, offset and scale.
 */
#include "game2/chrfx/Stab.h"

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

Stab* Stab::Create(const Vec3& first, const Vec3& at, const Mtx34& matrix)
{
    Stab* stab = new Stab();
    stab->remaining = kFrames;
    stab->LoadTextures();
    // The placement has to be stored before the first step, because Advance copies position into
    // the offset that Draw adds.
    stab->SetPlacement(first, at, matrix);
    // The first step, as an update would run it; a frame delta that ends the burst at once ends it here,
    // and the caller gets no task.
    if (EffectCanUpdate() && stab->Advance()) {
        stab->Kill();
        return nullptr;
    }
    return stab;
}

void Stab::LoadTextures()
{
    for (int32_t i = 0; i < 2; ++i) {
        const EffectImage image = EffectImageAt(i);
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image.data), &textures[i], 0, 1, 0, false,
                                 image.size);
    }
}

void Stab::SetPlacement(const Vec3& first, const Vec3& at, const Mtx34& matrix)
{
    firstPoint = first;
    position = at;
    placement = matrix;
}

void Stab::Update()
{
    if (EffectCanUpdate() && Advance())
        Kill();
}

// Returns true when the burst is over and leaves the kill to the caller, which lets Create return
// null in that case.
bool Stab::Advance()
{
    remaining -= GameFrame.frames;
    offset = position;
    // The scale is 1.5 minus an eighth of the remaining frames: 8 left gives 0.5, 4 gives 1.0 and
    // 0 gives 1.5. Zero still counts as alive, so the full 1.5 can be drawn.
    scaleX = scaleZ = 1.0f - float(remaining) * 0.125f + 0.5f;
    return remaining < 0;
}

void Stab::Draw()
{
    GcSetBlendPreset(0);
    GcSetZMode(0x301);
    // The vertex count announced here must match the four corners written for each square below.
    GcSetTextureDraw(0, &textures[0], EffectPrimBatch::kQuads, kSquares * 4, true, false, nullptr, false);
    static constexpr float kSquareCorners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    static constexpr float kSquareUvs[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int32_t k = 0; k < kSquares; ++k) {
        Mtx34 turn, placed;
        // Each square lies in its local xz plane and is turned about z, so the squares cross along
        // that shared axis. The placement matrix is applied after this turn.
        Mtx34MakeAxisRotation(&turn, 'Z', float(k) * kSquareStepDegrees * kRadiansPerDegree);
        Mtx34Concat(&placement, &turn, &placed);
        for (int c = 0; c < 4; ++c) {
            const Vec3 corner = {kSquareCorners[c][0] * kSquareHalf * scaleX, 0.0f,
                                 kSquareCorners[c][1] * kSquareHalf * scaleZ};
            Vec3 p;
            Mtx34MultVec(&placed, &corner, &p);
            // The offset is added after the matrix, so it moves the burst in world axes and is not
            // turned by the placement.
            GxWrite3f32(p.x + offset.x, p.y + offset.y, p.z + offset.z);
            GxWriteColor(colour);
            GxWrite2f32(kSquareUvs[c][0], kSquareUvs[c][1]);
        }
    }
    GxEnd();
}

void Stab::OnKill()
{
    // Both textures were loaded, so both are released, although Draw binds only the first.
    GcTexture::Release(&textures[0]);
    GcTexture::Release(&textures[1]);
}
