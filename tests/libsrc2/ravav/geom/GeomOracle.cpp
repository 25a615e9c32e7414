/*
 * Turns the geometry records into lists of double precision faces, measures distances between such
 * lists and draws random records to feed the tests. For each pair of faces DistSq builds a small
 * linear system from their directions, Solve finds the parameters of the nearest points, Inside
 * accepts or rejects them and PointAt turns them back into positions. SampledDistSq takes the same
 * lists but solves nothing, so it can expose an error in that chain. The random records share one
 * generator, so adding or reordering draws changes the values that follow for a given seed.
 */
#include "GeomOracle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "libsrc2/ravav/geom/GeomBuild.h"

namespace oracle {
namespace {

DVec D(const Vec3& v)
{
    return {v.x, v.y, v.z};
}

DVec Add(const DVec& a, const DVec& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

DVec Sub(const DVec& a, const DVec& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

DVec Scale(const DVec& v, double s)
{
    return {v.x * s, v.y * s, v.z * s};
}

double Dot(const DVec& a, const DVec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Face PointFace(const DVec& p)
{
    Face f;
    f.origin = p;
    return f;
}

// Also the starting point for two-dimensional faces: callers raise dims and fill in the second
// direction and its bounds.
Face EdgeFace(const DVec& origin, const DVec& dir, double low, double high)
{
    Face f;
    f.origin = origin;
    f.dims = 1;
    f.dir[0] = dir;
    f.low[0] = low;
    f.high[0] = high;
    return f;
}

// Solves the n x n system in place by elimination with partial pivoting; false when it is singular.
bool Solve(double m[6][6], double b[6], int n, double z[6])
{
    // The matrix holds dot products of directions, so its largest entry lies on the diagonal and
    // gives the size against which pivots are judged. The test below uses <= so that a matrix of
    // zeros, from directions of no length, is refused as well.
    double scale = 0;
    for (int i = 0; i < n; ++i)
        scale = std::max(scale, std::fabs(m[i][i]));
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int row = col + 1; row < n; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col]))
                pivot = row;
        if (std::fabs(m[pivot][col]) <= 1e-12 * scale)
            return false;
        // Swapping the array rows exchanges whole rows of the matrix, and the right side has to
        // move with them.
        std::swap(m[pivot], m[col]);
        std::swap(b[pivot], b[col]);
        for (int row = col + 1; row < n; ++row) {
            const double k = m[row][col] / m[col][col];
            for (int c = col; c < n; ++c)
                m[row][c] -= k * m[col][c];
            b[row] -= k * b[col];
        }
    }
    // Back substitution: the last unknown stands alone in its row, and each row above uses the
    // values already found below it.
    for (int row = n - 1; row >= 0; --row) {
        double sum = b[row];
        for (int c = row + 1; c < n; ++c)
            sum -= m[row][c] * z[c];
        z[row] = sum / m[row][row];
    }
    return true;
}

// Whether the parameters lie in the face's patch (with a little slack), pulling them onto it.
bool Inside(const Face& f, double* u)
{
    for (int i = 0; i < f.dims; ++i) {
        // For an unbounded direction the slack is infinite too, so the comparisons hold for finite
        // parameters and the clamp leaves them as they are.
        const double slack = 1e-9 * (1 + std::max(std::fabs(f.low[i]), std::fabs(f.high[i])));
        // Written as a negated range test so that a NaN parameter is rejected.
        if (!(u[i] >= f.low[i] - slack && u[i] <= f.high[i] + slack))
            return false;
        u[i] = std::clamp(u[i], f.low[i], f.high[i]);
    }
    if (f.simplex) {
        if (u[0] + u[1] > 1 + 1e-9)
            return false;
        // After the clamp u[0] is at most 1, so moving only u[1] onto the diagonal cannot make it
        // negative.
        if (u[0] + u[1] > 1)
            u[1] = 1 - u[0];
    }
    return true;
}

DVec PointAt(const Face& f, const double* u)
{
    DVec p = f.origin;
    for (int i = 0; i < f.dims; ++i)
        p = Add(p, Scale(f.dir[i], u[i]));
    return p;
}

void SamplePoints(const Face& f, int perDim, std::vector<DVec>& out)
{
    auto value = [&](int i, int k) {
        // Infinite bounds need a finite stretch to be divided into steps. perDim has to be
        // positive for a face with directions, since the step divides by it.
        const double low = std::isinf(f.low[i]) ? -50.0 : f.low[i];
        const double high = std::isinf(f.high[i]) ? 50.0 : f.high[i];
        return low + (high - low) * k / perDim;
    };
    // A missing dimension gets the single index 0, so a vertex yields one point, an edge perDim +
    // 1 and a facet the square of that. Both bounds are included.
    const int n0 = f.dims > 0 ? perDim : 0, n1 = f.dims > 1 ? perDim : 0, n2 = f.dims > 2 ? perDim : 0;
    for (int i = 0; i <= n0; ++i)
        for (int j = 0; j <= n1; ++j)
            for (int k = 0; k <= n2; ++k) {
                double u[3] = {f.dims > 0 ? value(0, i) : 0, f.dims > 1 ? value(1, j) : 0, f.dims > 2 ? value(2, k) : 0};
                // Only the half of the grid that belongs to the triangle is kept: with perDim 4
                // that is 15 of 25 points.
                if (f.simplex && u[0] + u[1] > 1)
                    continue;
                out.push_back(PointAt(f, u));
            }
}

} // namespace

Shape PointShape(const Vec3& p)
{
    return {PointFace(D(p))};
}

Shape SegmentShape(const GcCollSegment& s)
{
    const DVec c = D(s.centre), d = D(s.direction);
    const double h = s.halfLength;
    return {PointFace(Sub(c, Scale(d, h))), PointFace(Add(c, Scale(d, h))), EdgeFace(c, d, -h, h)};
}

// The half length is ignored, and there are no vertices because a line has no ends.
Shape LineShape(const GcCollSegment& line)
{
    const double inf = std::numeric_limits<double>::infinity();
    return {EdgeFace(D(line.centre), D(line.direction), -inf, inf)};
}

Shape TriangleShape(const Triangle& t)
{
    Shape shape;
    for (int i = 0; i < 3; ++i) {
        shape.push_back(PointFace(D(t.v[i])));
        // The edge direction keeps its full length, so the parameter runs from 0 to 1 between the
        // two corners.
        shape.push_back(EdgeFace(D(t.v[i]), Sub(D(t.v[(i + 1) % 3]), D(t.v[i])), 0, 1));
    }
    Face inside = EdgeFace(D(t.v[0]), Sub(D(t.v[1]), D(t.v[0])), 0, 1);
    inside.dims = 2;
    inside.dir[1] = Sub(D(t.v[2]), D(t.v[0]));
    inside.high[1] = 1;
    inside.simplex = true;
    shape.push_back(inside);
    return shape;
}

// Covers the flat patch only; the radius plays no part. When the two axes are parallel the inside
// face gives a singular system, but the edges still cover the resulting segment: with half lengths
// 2 and 1 the two edges along a reach from -3 to 1 and from -1 to 3.
Shape ParallelogramShape(const Lozenge& l)
{
    const DVec c = D(l.centre), a = D(l.axisA), b = D(l.axisB);
    const double ha = l.halfLengthA, hb = l.halfLengthB;
    Shape shape;
    for (const double sa : {-1.0, 1.0}) {
        for (const double sb : {-1.0, 1.0})
            shape.push_back(PointFace(Add(c, Add(Scale(a, sa * ha), Scale(b, sb * hb)))));
        shape.push_back(EdgeFace(Add(c, Scale(a, sa * ha)), b, -hb, hb));
        // Here sa picks the side along b, so one pass of the outer loop adds one edge of each
        // direction.
        shape.push_back(EdgeFace(Add(c, Scale(b, sa * hb)), a, -ha, ha));
    }
    Face inside = EdgeFace(c, a, -ha, ha);
    inside.dims = 2;
    inside.dir[1] = b;
    inside.low[1] = -hb;
    inside.high[1] = hb;
    shape.push_back(inside);
    return shape;
}

namespace {

// Every face of the box: each axis at -e, at +e, or free.
Shape Cuboid(const DVec& centre, const DVec axes[3], const double e[3])
{
    Shape shape;
    // The three base-3 digits of code hold the choice for each axis. Code 5 has digits 2, 1, 0:
    // the first axis is free, the second at +e and the third at -e, which is an edge. Code 26
    // leaves all three free and is the solid. In all there are 8 vertices, 12 edges, 6 facets and
    // 1 solid.
    for (int code = 0; code < 27; ++code) {
        Face f;
        f.origin = centre;
        int rest = code;
        for (int k = 0; k < 3; ++k, rest /= 3) {
            const int choice = rest % 3;
            if (choice == 2) {
                // Free axes are packed into the first dims slots whatever their own index, so dims
                // may rise only after all three values are stored.
                f.dir[f.dims] = axes[k];
                f.low[f.dims] = -e[k];
                f.high[f.dims] = e[k];
                ++f.dims;
            } else {
                f.origin = Add(f.origin, Scale(axes[k], choice == 0 ? -e[k] : e[k]));
            }
        }
        shape.push_back(f);
    }
    return shape;
}

} // namespace

Shape BoxShape(const OrientedBox& box)
{
    const DVec axes[3] = {D(box.Axis(0)), D(box.Axis(1)), D(box.Axis(2))};
    const double e[3] = {box.halfExtents[0], box.halfExtents[1], box.halfExtents[2]};
    return Cuboid(D(box.centre), axes, e);
}

Shape AlignedBoxShape(const AlignedBox& box)
{
    const DVec axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double e[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    return Cuboid(D(box.centre), axes, e);
}

Shape PlaneShape(const Plane& plane)
{
    const double inf = std::numeric_limits<double>::infinity();
    Vec3 u, v;
    MakeComplementBasis(u, v, plane.normal);
    // With a unit normal this origin is the point of the plane nearest zero, so the plane is the
    // set of points p with normal . p = d.
    Face f = EdgeFace(Scale(D(plane.normal), plane.d), D(u), -inf, inf);
    f.dims = 2;
    f.dir[1] = D(v);
    f.low[1] = -inf;
    f.high[1] = inf;
    return {f};
}

double DistSq(const Shape& a, const Shape& b)
{
    double best = std::numeric_limits<double>::infinity();
    for (const Face& f : a)
        for (const Face& g : b) {
            // x(u) - y(v) = r0 + J z, with J = [f's directions, -g's directions]
            const int n = f.dims + g.dims;
            DVec columns[6];
            for (int i = 0; i < f.dims; ++i)
                columns[i] = f.dir[i];
            for (int j = 0; j < g.dims; ++j)
                columns[f.dims + j] = Scale(g.dir[j], -1);
            // Setting the gradient of |r0 + J z|^2 to zero gives (J^T J) z = -J^T r0. For the
            // point (1, 2, 0) against an edge along x through the origin, r0 is (1, 2, 0), the
            // only column is (-1, 0, 0), the system reads 1 * z = 1, and the nearest point (1, 0,
            // 0) leaves a squared distance of 4.
            const DVec r0 = Sub(f.origin, g.origin);
            double m[6][6], rhs[6], z[6] = {0, 0, 0, 0, 0, 0};
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j)
                    m[i][j] = Dot(columns[i], columns[j]);
                rhs[i] = -Dot(columns[i], r0);
            }
            // Two vertices have no unknowns and go straight on. Parallel directions make the
            // system singular; for two parallel segments an end of one against the other still
            // supplies the minimum. More than three directions are dependent in space, so
            // overlapping solids show up through smaller pairs, such as a vertex in a solid.
            if (n > 0 && !Solve(m, rhs, n, z))
                continue;
            // The first f.dims parameters belong to f and the rest to g. Inside also clamps them
            // in place, so the points computed next lie on the patches.
            if (!Inside(f, z) || !Inside(g, z + f.dims))
                continue;
            const DVec diff = Sub(PointAt(f, z), PointAt(g, z + f.dims));
            best = std::min(best, Dot(diff, diff));
        }
    // Stays infinite when no pair produced a candidate, as with an empty shape.
    return best;
}

double SampledDistSq(const Shape& a, const Shape& b, int perDim)
{
    std::vector<DVec> pa, pb;
    for (const Face& f : a)
        SamplePoints(f, perDim, pa);
    for (const Face& g : b)
        SamplePoints(g, perDim, pb);
    double best = std::numeric_limits<double>::infinity();
    // The cost is the product of the sample counts: at perDim 4 a box gives 343 points, so two
    // boxes take 117,649 comparisons.
    for (const DVec& p : pa)
        for (const DVec& q : pb) {
            const DVec diff = Sub(p, q);
            best = std::min(best, Dot(diff, diff));
        }
    return best;
}

float Inputs::Uniform(float low, float high)
{
    // The generator yields 32 bits, so dividing by 2^32 gives a fraction from 0 up to but not
    // including 1; rounding to float can still return high itself. The standard fixes the output
    // of mt19937 but not that of its distributions, so this arithmetic keeps a seed's values
    // independent of the library.
    return float(low + (high - low) * (double(rng_()) / 4294967296.0));
}

bool Inputs::Chance(int percent)
{
    return rng_() % 100 < uint32_t(percent);
}

Vec3 Inputs::Point(float extent)
{
    // Braces evaluate their elements from left to right, which fixes the order of the three draws;
    // function arguments would not.
    return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)};
}

Vec3 Inputs::Direction()
{
    // One draw in five is an exact coordinate axis, so exactly parallel and perpendicular pairs
    // turn up often.
    if (Chance(20)) {
        Vec3 axis{0, 0, 0};
        const float sign = Chance(50) ? 1.0f : -1.0f;
        switch (rng_() % 3) {
        case 0: axis.x = sign; break;
        case 1: axis.y = sign; break;
        default: axis.z = sign; break;
        }
        return axis;
    }
    for (;;) {
        const Vec3 p = Point(1.0f);
        const double length = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
        // Dropping points outside the unit ball keeps the directions evenly spread, where the
        // cube's corners would be favoured. Very short vectors are redrawn as well.
        if (length > 0.1 && length <= 1.0)
            return {float(p.x / length), float(p.y / length), float(p.z / length)};
    }
}

GcCollSegment Inputs::Segment()
{
    GcCollSegment s{Point(), Direction(), 0.0f};
    if (!Chance(10))
        s.halfLength = Uniform(0.1f, 2.0f);
    return s;
}

Triangle Inputs::RandomTriangle()
{
    for (;;) {
        const Triangle t{{Point(), Point(), Point()}};
        const DVec e0 = Sub(D(t.v[1]), D(t.v[0])), e1 = Sub(D(t.v[2]), D(t.v[0]));
        const DVec n = {e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z, e0.x * e1.y - e0.y * e1.x};
        // The squared cross product is four times the squared area, so triangles of area 0.05 or
        // less are redrawn.
        if (Dot(n, n) > 0.01)
            return t;
    }
}

OrientedBox Inputs::Box()
{
    OrientedBox box{};
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (!Chance(25)) {
        axes[2] = Direction();
        MakeComplementBasis(axes[0], axes[1], axes[2]);
    }
    for (int k = 0; k < 3; ++k) {
        box.axes[k][0] = axes[k].x;
        box.axes[k][1] = axes[k].y;
        box.axes[k][2] = axes[k].z;
        box.halfExtents[k] = Uniform(0.1f, 2.0f);
    }
    box.centre = Point(2.0f);
    return box;
}

AlignedBox Inputs::Aligned()
{
    return {Point(2.0f), {Uniform(0.1f, 2.0f), Uniform(0.1f, 2.0f), Uniform(0.1f, 2.0f)}};
}

Lozenge Inputs::RandomLozenge()
{
    Lozenge l{};
    l.centre = Point(2.0f);
    l.axisA = Direction();
    // The second chance applies to what the first leaves over: 15% of the lozenges have parallel
    // axes, about 25% perpendicular ones, and the rest an independent second axis.
    if (Chance(15)) {
        l.axisB = l.axisA;
    } else if (Chance(30)) {
        Vec3 u;
        MakeComplementBasis(u, l.axisB, l.axisA);
    } else {
        l.axisB = Direction();
    }
    // A zero half length flattens the patch to a segment, or to a point when both are zero.
    l.halfLengthA = Chance(10) ? 0.0f : Uniform(0.1f, 2.0f);
    l.halfLengthB = Chance(10) ? 0.0f : Uniform(0.1f, 2.0f);
    l.radius = Uniform(0.0f, 1.0f);
    return l;
}

} // namespace oracle
