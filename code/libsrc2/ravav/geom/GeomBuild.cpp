/*
 * Derives segments and orthonormal frames from points and directions, and threads two linked lists
 * through a block the caller owns. Nothing is kept between calls. The frame builders do not test
 * their inputs, while the pool layout checks its count before the first write.
 */
#include "libsrc2/ravav/geom/GeomBuild.h"

#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

void GcCollSegment::SetEnds(const Vec3& a, const Vec3& b)
{
    centre = Scale(Add(a, b), 0.5f);
    const Vec3 span = Sub(b, a);
    const float length = SqrtF(LengthSq(span));
    direction = length > 1e-4f ? Scale(span, 1.0f / length) : Vec3{0.0f, 1.0f, 0.0f};
    halfLength = length * 0.5f;
}

void MakeBasisFromDirection(Basis33& out, const Vec3& direction, const Vec3* up)
{
    const Vec3 forward = Normalise(direction);
    Vec3 u{0.0f, 1.0f, 0.0f};
    if (up)
        u = *up;
    else if (Abs(forward.y) >= 0.999f && Abs(forward.x) <= 1e-7f && Abs(forward.z) <= 1e-7f)
        u = {1.0f, 0.0f, 0.0f};
    const Vec3 side = Normalise(Cross(forward, u));
    out.row[0] = side;
    // The factors are unit and perpendicular, so no normalising is needed. Forward (0, 0, 1) with
    // up (0, 1, 0) gives side (-1, 0, 0) and this row (0, 1, 0).
    out.row[1] = Cross(side, forward);
    out.row[2] = forward;
}

void MakeComplementBasis(Vec3& u, Vec3& v, const Vec3& w)
{
    // Leaving out the smaller of x and y keeps the root clear of zero: for a unit w the kept sum
    // is at least one half. For w = (0, 1, 0), u is (0, 0, -1) and v is (-1, 0, 0).
    if (Abs(w.x) >= Abs(w.y)) {
        const float k = 1.0f / SqrtF(w.x * w.x + w.z * w.z);
        u = {-w.z * k, 0.0f, w.x * k};
    } else {
        const float k = 1.0f / SqrtF(w.y * w.y + w.z * w.z);
        u = {0.0f, w.z * k, -w.y * k};
    }
    v = Cross(w, u);
}

bool InitLinkedPool(void* block, uint32_t count, uint32_t stride, PoolLink** activeHead, PoolLink** freeHead)
{
    if (count < 5)
        return false;
    auto element = [block, stride](uint32_t k) {
        return reinterpret_cast<PoolLink*>(static_cast<char*>(block) + size_t(k) * stride);
    };
    if (activeHead)
        *activeHead = element(0);
    if (freeHead)
        *freeHead = element(2);

    element(0)->prev = nullptr;
    element(0)->next = element(1);
    element(1)->prev = element(0);
    element(1)->next = nullptr;

    // free list: 2, then 4 .. count - 1, then 3
    PoolLink* previous = element(2);
    previous->prev = nullptr;
    for (uint32_t k = 4; k < count; ++k) {
        previous->next = element(k);
        element(k)->prev = previous;
        previous = element(k);
    }
    // With count 5 the loop runs once, giving 2, 4, 3.
    previous->next = element(3);
    element(3)->prev = previous;
    element(3)->next = nullptr;
    return true;
}
