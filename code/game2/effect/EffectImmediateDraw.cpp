/*
 * Sends shapes to the graphics layer within the call and keeps no state of its own between calls.
 * The 3D quads all end in one routine, which opens a four-vertex primitive, writes each corner and
 * closes it. Rings and fans take their points from a shared circle helper, and a sheet frame is
 * reduced to a column and row before it is drawn as a cell.
 */
#include "game2/effect/EffectImmediateDraw.h"

#include "console/gx/GxPrimitive.h"
#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectPrimBatch.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

void BeginImmediateQuad(GcTexture* texture)
{
    // The count of 4 must match the vertices the caller writes before GxEnd.
    GcSetTextureDraw(0, texture, EffectPrimBatch::kQuads, 4, true, false, nullptr, false);
}

// centre + radius x Ry(angle) x (0, 0, 1).
Vec3 OnCircle(const Vec3& centre, float angle, float radius)
{
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Y', angle);
    // Angle 0 therefore lies straight along +z from the centre, and the height of every point
    // stays that of the centre.
    const Vec3 ahead = {0.0f, 0.0f, radius};
    Vec3 offset;
    Mtx34MultVec(&turn, &ahead, &offset);
    return {centre.x + offset.x, centre.y + offset.y, centre.z + offset.z};
}

} // namespace

void EffectDrawQuadUv(const Vec3 corners[4], const float uvs[8], uint32_t colour, GcTexture* texture)
{
    // An effect whose image the data lacks holds a handle bound to nothing: it draws nothing rather than a
    // plain box of its colour.
    if (texture != nullptr && texture->image == nullptr)
        return;
    BeginImmediateQuad(texture);
    for (int c = 0; c < 4; ++c) {
        GxWrite3f32(corners[c].x, corners[c].y, corners[c].z);
        GxWriteColor(colour);
        // Coordinates follow position and colour only when a texture was set. A pair too many or
        // too few would shift the data of the corners after it.
        if (texture != nullptr)
            GxWrite2f32(uvs[2 * c], uvs[2 * c + 1]);
    }
    GxEnd();
}

void EffectDrawQuad(const Vec3 corners[4], uint32_t colour, GcTexture* texture)
{
    static constexpr float kUvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    EffectDrawQuadUv(corners, kUvs, colour, texture);
}

void EffectDrawStreakQuad(const Vec3& position, GcTexture* texture, float angleX, float angleY, float angleZ,
                          float scaleA, float scaleB, uint32_t colour)
{
    Mtx34 rx, ry, rz, m;
    Mtx34MakeAxisRotation(&rx, 'X', angleX);
    Mtx34MakeAxisRotation(&ry, 'Y', angleY);
    Mtx34MakeAxisRotation(&rz, 'Z', angleZ);
    Mtx34Concat(&ry, &rx, &m);
    Mtx34Concat(&m, &rz, &m);
    // The quad's origin is the middle of its z = 0 edge, so the position marks one end of the
    // streak and not its centre. With scaleA 2, scaleB 10 and no rotation it covers x -1 to 1 and
    // z 0 to 10 from the position.
    static constexpr Vec3 kUnit[4] = {{-0.5f, 0, 1}, {0.5f, 0, 1}, {0.5f, 0, 0}, {-0.5f, 0, 0}};
    Vec3 corners[4];
    for (int c = 0; c < 4; ++c) {
        const Vec3 scaled = {kUnit[c].x * scaleA, 0.0f, kUnit[c].z * scaleB};
        Mtx34MultVec(&m, &scaled, &corners[c]);
        corners[c] = {corners[c].x + position.x, corners[c].y + position.y, corners[c].z + position.z};
    }
    EffectDrawQuad(corners, colour, texture);
}

void EffectDrawCircleLines(const Vec3& centre, int32_t segments, float radius, uint32_t colour)
{
    if (segments <= 0)
        return;
    GcSetDrawState(0, 3, 0, 0, 1);
    GxSetPrimitiveSize(24, 0);
    constexpr float kTurn = 6.2831853f;
    const Vec3 first = OnCircle(centre, 0.0f, radius);
    Vec3 from = first;
    for (int32_t i = 1; i <= segments; ++i) {
        // The last point is the first again, so the ring closes exactly.
        const Vec3 to = i == segments ? first : OnCircle(centre, float(i) * kTurn / float(segments), radius);
        GcDrawLine3D(colour, from.x, from.y, from.z, to.x, to.y, to.z);
        from = to;
    }
}

void EffectDrawCircleLinesAt(float x, float y, float z, int32_t segments, float radius, uint32_t colour)
{
    EffectDrawCircleLines({x, y, z}, segments, radius, colour);
}

bool EffectIsOnScreen(float x, float y)
{
    return x >= 0.0f && x <= 854.0f && y >= 0.0f && y <= 480.0f;
}

void EffectDrawArcFan(const Vec3& centre, uint32_t colour, float baseAngle, float arcAngle, float radius)
{
    const Vec3 apex = {centre.x, centre.y + 2.0f, centre.z};
    // The arc is centred on the base angle: base 0 and arc 1.2 start at -0.6, step by 0.1 and end
    // at 0.6.
    const float start = baseAngle - arcAngle * 0.5f;
    const float stepAngle = arcAngle / 12.0f;
    Vec3 from = OnCircle(centre, start, radius);
    for (int i = 1; i <= 12; ++i) {
        const Vec3 to = OnCircle(centre, start + stepAngle * float(i), radius);
        GcDrawTriangle3D(colour, apex.x, apex.y, apex.z, from.x, from.y, from.z, to.x, to.y, to.z);
        from = to;
    }
}

void EffectDrawSpriteCell(GcTexture* texture, uint32_t colour, float x, float y, float cellWidth, float cellHeight,
                          int32_t column, int32_t row, float scale)
{
    // The size divides the coordinates below, so a texture with a zero side has to stop here.
    if (texture == nullptr || texture->width == 0 || texture->height == 0)
        return;
    const float w = float(texture->width), h = float(texture->height);
    // Scale stretches only the screen rectangle, never the part of the sheet that is sampled. A 32
    // wide cell in column 1 of a 128 wide texture runs from s 0.25 to 0.5.
    const float s0 = float(column) * cellWidth / w, t0 = float(row) * cellHeight / h;
    GcDrawSprite2DUV(texture, colour, x, y, x + cellWidth * scale, y + cellHeight * scale, s0, t0,
                     s0 + cellWidth / w, t0 + cellHeight / h);
}

void EffectDrawSpriteFrame(GcTexture* texture, int32_t frame, float x, float y, float cellWidth, float cellHeight,
                           uint32_t colour)
{
    // The negated comparison refuses a NaN width as well as zero and negative ones, before it is
    // used as a divisor.
    if (texture == nullptr || !(cellWidth > 0.0f) || frame < 0)
        return;
    // Truncation ignores a partial cell at the right edge: a 100 wide texture with 32 wide cells
    // has 3 columns, so frame 5 is column 2, row 1.
    const int32_t columns = int32_t(float(texture->width) / cellWidth);
    if (columns <= 0)
        return;
    EffectDrawSpriteCell(texture, colour, x, y, cellWidth, cellHeight, frame % columns, frame / columns, 1.0f);
}

void EffectDrawScreenSquare(int32_t x, int32_t y, int32_t halfSize)
{
    // In 64 bits: the corners of any square the integers can name.
    const int64_t left = int64_t(x) - halfSize, right = int64_t(x) + halfSize;
    const int64_t top = int64_t(y) - halfSize, bottom = int64_t(y) + halfSize;
    // A square that crosses an edge is dropped whole, not clipped: at (10, 10) a half size of 10
    // is drawn and 11 is not.
    if (left < 0 || right > 854 || top < 0 || bottom > 480)
        return;
    GcDrawRectFrame2D(0xffffffffu, float(left), float(top), float(right), float(bottom));
}
