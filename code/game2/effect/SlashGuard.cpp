/*
 * Draws a short-lived guard mark whose size and alpha both derive from one update counter. Update
 * computes them and kills the task once the counter passes its limit; Draw lays the refracting
 * disc first and the emblem over it. Nothing is drawn while the counter is 0, since size and alpha
 * have not been computed for it yet.
 */
#include "game2/effect/SlashGuard.h"

#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectImmediateDraw.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/FilmFilter.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kTurn = 6.2831853f;
constexpr float kScreenWidth = 854.0f;
constexpr float kScreenHeight = 480.0f;

// A small random shift of a sampled screen coordinate.
float Jitter()
{
    // The result lies between -0.005 and 0.005 of the screen, at most about 4.3 units of the 854
    // width and 2.4 of the 480 height.
    return float(CrtRand() % 201 - 100) * 0.00005f;
}

void WriteFanPoint(const Vec3& p, uint32_t colour, float du, float dv)
{
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    // The texture coordinate is the point's own place on the screen, so an unshifted point shows
    // the part of the screen copy that lies right behind it.
    GcWorldToScreen(p, &x, &y, &depth);
    GxWrite3f32(p.x, p.y, p.z);
    GxWriteColor(colour);
    GxWrite2f32(x / kScreenWidth + du, y / kScreenHeight + dv);
}

} // namespace

SlashGuard::SlashGuard() : Task(kClassIndex) {}

SlashGuard* SlashGuard::Spawn(const Vec3& at, float facing, float factor)
{
    SlashGuard* guard = new SlashGuard();
    guard->position = at;
    guard->angle = facing;
    guard->sizeFactor = factor;
    guard->counter = 0;
    return guard;
}

void SlashGuard::Update()
{
    if (!EffectCanUpdate())
        return;
    ++counter;
    if (counter > kLifeTicks) {
        Kill();
        return;
    }
    // n runs from 1/24 to 1. At factor 1 the size goes from 19.125 to 22 while alpha falls from
    // 191 to 0; at update 12 they are 20.5 and 100.
    const float n = float(counter) / float(kLifeTicks);
    size = (3.0f * n + 19.0f) * sizeFactor;
    alpha = int32_t((1.0f - n) * 200.0f);
}

void SlashGuard::Draw()
{
    if (counter == 0)
        return;
    GcEnableFog(false);
    GcSetBlendPreset(0);
    DrawDisc();
    DrawQuad(position, size, angle, uint8_t(alpha));
    EffectDrawEnd();
}

void SlashGuard::DrawDisc()
{
    GcSetBlendPreset(3);
    const uint32_t colour = 0xFFFFFF00u | uint32_t(uint8_t(float(alpha) * 0.3f));
    GcSetZMode(0x301);
    // The count covers the centre and the 33 rim points of the loop below, whose bound is
    // inclusive; the two must change together.
    GcSetTextureDraw(0, &FilmFilter::State().screenCopy, EffectPrimBatch::kTriangleFan, kDiscPoints + 2, true, false,
                     nullptr, false);
    WriteFanPoint(position, colour, 0.0f, 0.0f);
    Mtx34 facing;
    Mtx34MakeAxisRotation(&facing, 'Y', angle);
    // A radius of 0.73 of the size just encloses the emblem, whose corners lie about 0.707 of the
    // size from the centre.
    const Vec3 rim = {0.0f, size * kDiscScale, 0.0f};
    for (int32_t i = 0; i <= kDiscPoints; ++i) {
        // The last point is the first again, so the disc closes exactly.
        const int32_t k = i == kDiscPoints ? 0 : i;
        Mtx34 roll, turn;
        Mtx34MakeAxisRotation(&roll, 'Z', float(k) * kTurn / float(kDiscPoints));
        // The roll places the point around the upright disc before the turn about the vertical;
        // the other order would tilt the disc out of its plane.
        Mtx34Concat(&facing, &roll, &turn);
        Vec3 p;
        Mtx34MultVec(&turn, &rim, &p);
        // Separate statements fix the order of the two random draws, which function arguments
        // would leave open.
        const float du = Jitter();
        const float dv = Jitter();
        WriteFanPoint({p.x + position.x, p.y + position.y, p.z + position.z}, colour, du, dv);
    }
    GxEnd();
}

void SlashGuard::DrawQuad(const Vec3& at, float size, float facing, uint8_t alpha)
{
    const float h = size * 0.5f;
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Y', facing);
    const Vec3 square[4] = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    Vec3 corners[4];
    for (int c = 0; c < 4; ++c) {
        Mtx34MultVec(&turn, &square[c], &corners[c]);
        corners[c] = {corners[c].x + at.x, corners[c].y + at.y, corners[c].z + at.z};
    }
    // One pair per corner, in the order of square: the lower left corner takes 0, 1, so the
    // image's v runs downwards.
    static constexpr float kUvs[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    EffectDrawQuadUv(corners, kUvs, 0xFFFFFF00u | alpha, EffectClassTexture(kClassIndex, 0));
}
