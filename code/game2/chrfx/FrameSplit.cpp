/*
 * Freezes one copy of the screen and draws it as a four-point strip whose left edge moves with
 * each update. Create makes the target, the first Draw fills it, and OnKill releases it.
 */
#include "game2/chrfx/FrameSplit.h"

#include <algorithm>

#include "console/gx/GxPrimitive.h"
#include "game2/effect/EffectPrimBatch.h"
#include "libsrc2/ravav/render/GcDraw.h"

FrameSplit* FrameSplit::Create()
{
    FrameSplit* split = new FrameSplit();
    GcTexture::CreateTarget(&split->capture, kCaptureWidth, kCaptureHeight, kCaptureFormat);
    return split;
}

void FrameSplit::Update()
{
    if (HandleKillRequest())
        return;
    // With the default rate and limit both edges stand at 250 after ten updates.
    bottomEdge = std::min(bottomEdge + bottomRate, bottomLimit);
    topEdge = std::min(topEdge + topRate, topLimit);
}

void FrameSplit::Draw()
{
    if (captured == 0) {
        captured = 1;
        // Without a texture object (the target could not be made) nothing is copied.
        GcTexture::CopyFromScreen(&capture, 0, 0, false, capture.width, capture.height, kCopyFilter);
        return;
    }
    const float width = float(kCaptureWidth), height = float(kCaptureHeight);
    GcSetTextureDraw(1, &capture, EffectPrimBatch::kTriangleStrip, 4, false, false, nullptr, false);
    // The left corners take x / width as their texture coordinate, 250 / 640 = 0.39 for example,
    // so the frozen picture is cropped in place and not squeezed.
    const float points[4][4] = {{topEdge, 0, topEdge / width, 0},
                                {width, 0, 1, 0},
                                {bottomEdge, height, bottomEdge / width, 1},
                                {width, height, 1, 1}};
    for (const auto& p : points) {
        GxWrite2f32(p[0], p[1]);
        GxWriteColor(0xFFFFFFFFu);
        GxWrite2f32(p[2], p[3]);
    }
    GxEnd();
}

void FrameSplit::OnKill()
{
    GcTexture::Release(&capture);
}
