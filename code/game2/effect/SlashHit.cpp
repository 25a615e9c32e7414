/*
 * Builds one textured quad from two direction vectors and draws it with an alpha that falls as the
 * task ages. Spawn stores its arguments, Update does nothing but advance age, and Draw works out
 * size, orientation, tint and fade anew from the fields before handing a matrix and a colour to
 * DrawQuad. Position, level and colour can therefore be set after Spawn and take effect at the
 * next draw.
 */
#include "game2/effect/SlashHit.h"

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "engine/core/MathWrappers.h"
#include "game2/actor/Actor.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

SlashHit::SlashHit() : Task(kClassIndex) {}

SlashHit* SlashHit::Spawn(const Vec3& first, const Vec3& second, float sizeScale, const Actor* owner)
{
    SlashHit* hit = new SlashHit();
    hit->first = first;
    hit->second = second;
    hit->sizeScale = sizeScale;
    hit->owner = owner;
    return hit;
}

void SlashHit::DrawQuad(const Mtx34& matrix, uint32_t colour)
{
    // The corners have y = 0, so the matrix's second column does not affect the quad: its sides
    // follow the first and third columns.
    static constexpr Vec3 kSquare[4] = {{-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}};
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    GcSetTextureDraw(0, EffectClassTexture(kClassIndex, 0), EffectPrimBatch::kQuads, 4, true, false, nullptr,
                     false);
    for (int c = 0; c < 4; ++c) {
        Vec3 corner;
        Mtx34MultVec(&matrix, &kSquare[c], &corner);
        GxWrite3f32(corner.x, corner.y, corner.z);
        GxWriteColor(colour);
        GxWrite2f32(kUv[c][0], kUv[c][1]);
    }
    GxEnd();
}

float SlashHit::BaseSize() const
{
    float size = 20.0f;
    if (owner != nullptr && owner->kind == 11)
        size = 25.0f;
    else if (owner != nullptr && owner->kind == 19)
        size = 28.0f;
    // The level multiplies whichever base was chosen: kind 11 at level 2 gives 25 x 1.85 = 46.25.
    // Other levels leave the base as it is.
    if (level == 1)
        size *= 1.2f;
    else if (level == 2)
        size *= 1.85f;
    return size;
}

void SlashHit::Update()
{
    if (EffectCanUpdate())
        age += GameFrame.frames;
}

void SlashHit::Draw()
{
    if (age >= kShownFrames || colour == 0)
        return;
    const float fade = (1.0f - float(age) / float(kShownFrames)) * 255.0f;
    const float side = BaseSize() * sizeScale;

    // The square of that side spanned by X = normalise(second x first) and D = -first.
    const Vec3 across = geom::Cross(second, first);
    const float length = SqrtF(geom::LengthSq(across));
    // Parallel vectors have a zero cross product; it is then kept unscaled to avoid dividing by
    // zero, and the quad collapses to no area.
    const Vec3 x = length > 0.0f ? geom::Scale(across, 1.0f / length) : across;
    const Vec3 d = geom::Scale(first, -1.0f);
    const Vec3 up = geom::Cross(d, x);
    Mtx34 m;
    const Vec3 columns[3] = {geom::Scale(x, side), geom::Scale(up, side), geom::Scale(d, side)};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m.m[r][c] = geom::At(columns[c], r);
    }
    m.m[0][3] = position.x;
    m.m[1][3] = position.y;
    m.m[2][3] = position.z;

    // The brightest channel becomes 255 with the hue kept.
    const uint32_t red = colour >> 24, green = colour >> 16 & 0xFF, blue = colour >> 8 & 0xFF;
    const uint32_t brightest = red > green ? (red > blue ? red : blue) : (green > blue ? green : blue);
    uint32_t rgb = 0xFFFFFF00u;
    if (brightest != 0) {
        // For 0x80400000 k is 255 / 128, so red 128 becomes 255 and green 64 becomes 127. The
        // colour's own alpha byte is dropped; fade supplies it.
        const float k = 255.0f / float(brightest);
        rgb = uint32_t(float(red) * k) << 24 | uint32_t(float(green) * k) << 16 | uint32_t(float(blue) * k) << 8;
    }
    const uint32_t alpha = fade <= 0.0f ? 0u : fade >= 255.0f ? 255u : uint32_t(fade);

    GcEnableFog(false);
    GcSetBlendPreset(0);
    DrawQuad(m, rgb | alpha);
    GcSetBlendPreset(3);
    EffectDrawEnd();
}
