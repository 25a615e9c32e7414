#pragma once
// Independent reference for the distance routines, in double precision. A convex shape is listed as the
// relative interiors of its faces (vertices, edges, facets, the solid), each an affine patch
// origin + sum u_i dir_i with bounds on u. The squared distance of two shapes is the least over face pairs
// of the unconstrained least-squares minimum that lands inside both patches: the true minimum lies in the
// relative interior of some face pair, where it is that pair's free minimum. Every candidate is a real pair
// of points, so the answer never undercuts the truth. A dense sampling of the shapes checks the oracle in
// turn.
#include <cstdint>
#include <random>
#include <vector>

#include "libsrc2/ravav/geom/GeomTypes.h"

namespace oracle {

struct DVec {
    double x, y, z;
};

struct Face {
    DVec origin;
    DVec dir[3];
    int dims = 0;
    double low[3] = {0, 0, 0};
    double high[3] = {0, 0, 0};
    bool simplex = false; // 2 dims with u0, u1 >= 0 and u0 + u1 <= 1
};

using Shape = std::vector<Face>;

Shape PointShape(const Vec3& p);
Shape SegmentShape(const GcCollSegment& s);
Shape LineShape(const GcCollSegment& line);
Shape TriangleShape(const Triangle& t);
Shape ParallelogramShape(const Lozenge& l);
Shape BoxShape(const OrientedBox& box);
Shape AlignedBoxShape(const AlignedBox& box);
Shape PlaneShape(const Plane& plane);

double DistSq(const Shape& a, const Shape& b);

// The least squared distance over samples spread over each face (lines sampled over +-50), an upper bound.
double SampledDistSq(const Shape& a, const Shape& b, int perDim);

// Seeded inputs in a few units around the origin, with a share of exactly parallel and degenerate cases.
class Inputs {
public:
    explicit Inputs(uint32_t seed) : rng_(seed) {}

    float Uniform(float low, float high);
    bool Chance(int percent);
    Vec3 Point(float extent = 3.0f);
    Vec3 Direction();
    GcCollSegment Segment();
    Triangle RandomTriangle();
    OrientedBox Box();
    AlignedBox Aligned();
    Lozenge RandomLozenge();

private:
    std::mt19937 rng_;
};

} // namespace oracle
