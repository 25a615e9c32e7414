/*
 * Keeps one static state that Update animates and Draw turns into a single quad with two textures.
 * The flag pair written by SetVisible tells Update whether to shrink or grow the scale; with
 * neither flag set the scale stays put and only the angle advances. The quad itself never rotates:
 * the spin comes from turning the second texture's coordinates. Init has to bind the images before
 * Draw can show anything.
 */
#include "game2/effect/LoadingIcon.h"

#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/system/flow/ScreenTransition.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

LoadingIconState& LoadingIcon::State()
{
    static LoadingIconState state;
    return state;
}

void LoadingIcon::Init()
{
    LoadingIconState& s = State();
    TransitionLoadingMark().shown = 0;
    s.dimmed = 0;
    BindEffectArchiveImage("load\\2x_l_icin02.BIN", &s.icon);
    BindEffectArchiveImage("load\\2x_l_icin01.BIN", &s.ring);
    s.speed = kIdleSpeed;
    s.loaded = 1;
}

void LoadingIcon::SetVisible(bool shown)
{
    LoadingMarkFlags& mark = TransitionLoadingMark();
    mark.shown = shown ? 1 : 0;
    mark.complement = shown ? 0 : 1;
}

void LoadingIcon::Update()
{
    LoadingIconState& s = State();
    const LoadingMarkFlags& mark = TransitionLoadingMark();
    // Steps of 0.01 gather rounding error: within half a step of either end counts as the end, so the icon
    // takes exactly 50 ticks to grow in or shrink away.
    if (mark.complement != 0) {
        s.scale -= kGrowth;
        if (!(s.scale > kGrowth * 0.5f)) {
            s.scale = 0.0f;
            s.angle = 0.0f;
            s.speed = kIdleSpeed;
        }
    } else if (mark.shown != 0) {
        const float grown = s.scale + kGrowth;
        s.scale = grown >= kFullScale - kGrowth * 0.5f ? kFullScale : grown;
        // From idle to the greatest speed takes 130 ticks, (1.0 - 0.025) / 0.0075; the way back
        // takes 1950.
        if (s.loadInProgress != 0)
            s.speed = std::fmin(s.speed + kSpeedUp, kMostSpeed);
        else if (s.speed > kIdleSpeed)
            s.speed = std::fmax(s.speed - kSlowDown, kIdleSpeed);
    }
    s.angle += s.speed;
    // One subtraction is enough because the steps above stop at a speed of 1.0, well below a turn.
    if (s.angle >= kTurn)
        s.angle -= kTurn;
}

// At angle 0, c is 0.5 and s is 0, so corners 0 to 3 give (0,0), (1,0), (1,1) and (0,1). In
// between, the values leave the 0 to 1 range: at 45 degrees corner 0 is about (0.5, -0.21).
void LoadingIcon::RingCoordinate(float angle, int32_t corner, float* u, float* v)
{
    const float c = std::cos(angle) * 0.5f, s = std::sin(angle) * 0.5f;
    switch (corner & 3) {
    case 0: *u = 0.5f - c + s; *v = 0.5f - s - c; break;
    case 1: *u = 0.5f + c + s; *v = 0.5f + s - c; break;
    case 2: *u = 0.5f + c - s; *v = 0.5f + s + c; break;
    default: *u = 0.5f - s - c; *v = 0.5f + c - s; break;
    }
}

void LoadingIcon::Draw()
{
    LoadingIconState& s = State();
    if (s.icon.textureObject == nullptr || s.scale == 0.0f)
        return;
    GcSetDrawState(1, 3, 1, 0, 1);
    GcSetProjectionMode(1);
    // Two textures: combiner preset 3, position, colour and both coordinate sets, no depth test or write.
    GcSetTextureDraw(1, &s.icon, 6, 4, false, false, &s.ring, false);
    // Both are half extents, so the full scale of 0.5 draws the image at its own height and 0.8 of
    // its width.
    const float w = float(s.icon.width) * kWidthFactor * s.scale;
    const float h = float(s.icon.height) * s.scale;
    const float corners[4][2] = {{kCentreX - w, kCentreY - h},
                                 {kCentreX + w, kCentreY - h},
                                 {kCentreX + w, kCentreY + h},
                                 {kCentreX - w, kCentreY + h}};
    const float base[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const uint32_t colour = s.dimmed != 0 ? uint32_t(kDimmedGrey) << 24 | uint32_t(kDimmedGrey) << 16 |
                                                uint32_t(kDimmedGrey) << 8 | 0xFFu
                                          : 0xFFFFFFFFu;
    for (int32_t c = 0; c < 4; ++c) {
        float u = 0, v = 0;
        RingCoordinate(s.angle, c, &u, &v);
        // The writes must match the layout and the count of 4 given to GcSetTextureDraw.
        GxWrite2f32(corners[c][0], corners[c][1]);
        GxWriteColor(colour);
        GxWrite2f32(base[c][0], base[c][1]);
        GxWrite2f32(u, v);
    }
    GxEnd();
}

void LoadingIcon::Forget()
{
    State() = LoadingIconState();
}
