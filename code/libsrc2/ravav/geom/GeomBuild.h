#pragma once
// Constructions on the geometry records: an orientation from a direction, a frame around an axis, and the
// layout of pooled list elements. GcCollSegment::SetEnds is declared with its record.
#include <cstdint>

#include "libsrc2/ravav/geom/GeomTypes.h"

// Rows: side = normalise(forward x up), up' = side x forward, forward = the normalised direction. Without an
// up vector, (1, 0, 0) serves for a direction within 1e-7 of straight up or down, else (0, 1, 0). The
// direction must be non-zero and not parallel to the up vector in use.
void MakeBasisFromDirection(Basis33& out, const Vec3& direction, const Vec3* up);

// For a unit w: unit u and v = w x u with u, v, w mutually perpendicular.
void MakeComplementBasis(Vec3& u, Vec3& v, const Vec3& w);

// The two links every pooled element starts with; the rest of the element (its stride) is the user's.
struct PoolLink {
    PoolLink* prev;
    PoolLink* next;
};

// Lays out count elements of stride bytes as two doubly linked lists with sentinels: active 0 -> 1 (empty)
// and free 2 -> 4 -> 5 -> ... -> count - 1 -> 3. The sentinels need at least five elements: with fewer the
// block is left untouched and the result is false. activeHead and freeHead may be null.
bool InitLinkedPool(void* block, uint32_t count, uint32_t stride, PoolLink** activeHead, PoolLink** freeHead);
