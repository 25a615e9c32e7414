/*
 * Distorts the picture behind a growing square of quads by shifting the texture coordinates at
 * which the frame copy is read. Set-up fixes a random direction for each corner once; every
 * running update then enlarges the grid, finds where the corners fall on the screen and nudges
 * those coordinates. The clock starts the fade, and the layer's alpha afterwards tells when the
 * ring is over.
 */
#include "game2/chrfx/HitRing.h"

#include <cmath>

#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/model/SineTable.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcProjection.h"

HitRing* HitRing::Create(const Vec3& at)
{
    HitRing* ring = new HitRing();
    if (!ring->SetUp(at)) {
        ring->Kill();
        return nullptr;
    }
    return ring;
}

void HitRing::PlaceGrid(float side)
{
    const float c = side / float(kSide);
    for (int32_t k = 0; k < kQuads; ++k) {
        const int32_t j = k / kSide, l = k % kSide;
        const float x0 = float(l - 4) * c, y0 = float(3 - j) * c;
        EffectQuad2Uv& quad = layer.quads[k];
        quad.SetCorner(0, x0, y0, 0.0f);
        quad.SetCorner(1, x0, y0 + c, 0.0f);
        quad.SetCorner(2, x0 + c, y0 + c, 0.0f);
        quad.SetCorner(3, x0 + c, y0, 0.0f);
    }
}

bool HitRing::SetUp(const Vec3& at)
{
    if (!layer.SetUp("Effect\\SwordLaser.BIN"))
        return false;
    size = 1.0f;
    PlaceGrid(size);
    const float cell = 1.0f / float(kSide);
    for (int32_t k = 0; k < kQuads; ++k) {
        const int32_t j = k / kSide, l = k % kSide;
        EffectQuad2Uv& quad = layer.quads[k];
        quad.SetPosition(at);
        quad.color = {255, 255, 255, 255};
        const float u0 = float(l) * cell, u1 = float(l + 1) * cell;
        const float v0 = float(j) * cell, v1 = float(j + 1) * cell;
        // Corners 0 and 3 are the lower ones and take the larger v, because v grows downward with
        // the row.
        quad.SetUv(0, u0, v1);
        quad.SetUv(1, u0, v0);
        quad.SetUv(2, u1, v0);
        quad.SetUv(3, u1, v1);
        for (int32_t c = 0; c < 4; ++c) {
            const Vec3& corner = quad.corners[c];
            // Quads that meet at a point get the same index there, so their corners move together
            // and no gap opens. This relies on the grid having side 1: |x| + |y| is then a
            // multiple of 0.125, and (0.25, 0.125) gives 37.5, cut to 37. The indices that occur
            // are 0, 12, 25 and 37.
            phaseIndices[k * 4 + c] = int32_t(std::fabs(corner.x) * 100.0f + std::fabs(corner.y) * 100.0f) % kPhases;
        }
    }
    for (float& phase : phaseAngles)
        phase = float(GameRandom::Below(361)) * kRadiansPerDegree;
    screenWidth = kFrameCopyWidth;
    screenHeight = kFrameCopyHeight;
    clock.flags |= EffectClock::kRunning;
    return true;
}

void HitRing::Update()
{
    if (!BeginStandardUpdate())
        return;
    const uint32_t before = clock.counter;
    clock.Advance();
    if (DaRidiziVude::stageManager != nullptr && layer.quads[0].GetAlpha() == 0.0f) {
        killRequest = 1;
        return;
    }
    size += kGrowth;
    // Only the corners change here; the phase indices stay as set up, so each corner keeps its
    // direction while the ring grows.
    PlaceGrid(size);
    const SineTable& sine = GeometrySineTable();
    for (int32_t k = 0; k < kQuads; ++k) {
        EffectQuad2Uv& quad = layer.quads[k];
        for (uint8_t c = 0; c < 4; ++c) {
            float depth = 0.0f;
            const EffectUv at =
                FrameCopyCoordinate(FacingCornerPosition(quad.position, quad.corners[c], quad.rotation.z), &depth);
            // Full strength at depth 0 and half at 125, where the nudge is 0.005. Beyond 250 the
            // factor is negative and the nudge points the opposite way.
            const float f = 1.0f - std::fabs(depth) / kFallOffDepth;
            const float t = phaseAngles[phaseIndices[k * 4 + c]];
            quad.SetUv2(c, at.u + kNudge * f * sine.Sin(t), at.v + kNudge * f * sine.Cos(t));
        }
    }
    // Crossing rather than meeting the mark: a clock that steps past 180 frames still starts the fade.
    if (before < kFadeAt && clock.counter >= kFadeAt)
        layer.FadeOut(kFadeFrames);
    layer.Update();
}

void HitRing::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcEnableFog(false);
    layer.Draw();
    EffectDrawEnd();
}

void HitRing::OnKill()
{
    layer.ReleaseTexture();
}
