#pragma once
// The coloured cell patterns drawn on the ground under event-area circles: 22 bitmaps of 12 x 12 cells by
// pattern number (numbers 11 and 12 have none), and for pattern 8 one of 9 bitmaps of 16 x 16 cells chosen
// by the main mission. A cell is 0xRRGGBBAA; alpha 0 is an empty cell. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct EventPatternBitmap {
    const uint32_t* cells = nullptr; // size x size, row by row; null: no bitmap
    int32_t size = 0;
};

// The bitmap of a pattern number for the main mission index m (pattern 8: bitmap min(max(m, 1), 15) - 1,
// and the last one for any m above 8).
EventPatternBitmap GroundPatternBitmap(int32_t number, int32_t mission);
// Each non-empty cell as a small box of edge `cell`, the grid centred on centre and turned about y by
// angle, its colour's alpha scaled by alpha (0 to 1).
void DrawPatternCells(const EventPatternBitmap& bitmap, const Vec3& centre, float cell, float angle, float alpha);
// Resets the depth buffer so that what follows draws over the scene.
void ClearDepthForTitleShadow();
