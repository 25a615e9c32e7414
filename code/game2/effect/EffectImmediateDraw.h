#pragma once
// The routines effects call to draw at once rather than through a batch: single quads in 3D, rings and fans
// of lines and triangles, sprite cells of a sheet on the 2D screen. Colours are 0xRRGGBBAA. Each opens and
// closes its own emulation primitives. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class GcTexture;

// One 3D quad, corners in order, with four texture coordinates (u, v pairs); colour 0xRRGGBBAA.
// Untextured for a null texture: no coordinates written. Depth test on, no depth writes.
void EffectDrawQuadUv(const Vec3 corners[4], const float uvs[8], uint32_t colour, GcTexture* texture);
// The same with the coordinates (0, 0), (1, 0), (1, 1), (0, 1).
void EffectDrawQuad(const Vec3 corners[4], uint32_t colour, GcTexture* texture);
// A streak: the unit quad (-0.5, 0, 1), (0.5, 0, 1), (0.5, 0, 0), (-0.5, 0, 0), x scaled by scaleA and z by
// scaleB, turned by Rz, then Rx, then Ry (radians) and moved to the position.
void EffectDrawStreakQuad(const Vec3& position, GcTexture* texture, float angleX, float angleY, float angleZ,
                          float scaleA, float scaleB, uint32_t colour);
// n 3D lines 4 pixels wide around centre in the horizontal plane, the last ending where the first begins;
// nothing for n of 0 or less.
void EffectDrawCircleLines(const Vec3& centre, int32_t segments, float radius, uint32_t colour);
void EffectDrawCircleLinesAt(float x, float y, float z, int32_t segments, float radius, uint32_t colour);
// On the 854 x 480 screen, edges included.
bool EffectIsOnScreen(float x, float y);
// 12 flat triangles from the point 2 units above centre to 13 points of an arc about the vertical, from
// base - arc / 2 to base + arc / 2 (radians).
void EffectDrawArcFan(const Vec3& centre, uint32_t colour, float baseAngle, float arcAngle, float radius);
// Cell (column, row) of a texture of equal cells, on the 2D screen at (x, y) at its size times scale.
void EffectDrawSpriteCell(GcTexture* texture, uint32_t colour, float x, float y, float cellWidth, float cellHeight,
                          int32_t column, int32_t row, float scale);
// Frame n of a sheet whose cells are counted row by row (texture width / cell width to a row), at its size;
// nothing for a sheet without a whole cell in a row.
void EffectDrawSpriteFrame(GcTexture* texture, int32_t frame, float x, float y, float cellWidth, float cellHeight,
                           uint32_t colour);
// The white outline of the square x - h to x + h, y - h to y + h, when it lies wholly on the screen.
void EffectDrawScreenSquare(int32_t x, int32_t y, int32_t halfSize);
