#include "libsrc2/ravav/coll/GcCollMesh.h"

#include <algorithm>

#include "console/mtx/Mtx34.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"
#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/Intersect.h"
#include "libsrc2/ravav/geom/Overlap.h"
#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

namespace {

constexpr float kPlaneSlack = 1e-4f;
constexpr float kParallel = 1e-4f;
constexpr float kThinWedge = 1e-5f;
constexpr float kEdgeSlack = 0.001f;
// How far a line's origin is moved towards a triangle's centroid before the triangle test.
constexpr float kLineNudge = 0.005f;

bool GroupOn(const GclfTriangle& triangle)
{
    return (triangle.group->flags & kGclfEnabled) != 0;
}

Vec3 Point(const Mtx34& m, const Vec3& p)
{
    Vec3 out;
    Mtx34MultVec(&m, &p, &out);
    return out;
}

Vec3 Direction(const Mtx34& m, const Vec3& v)
{
    Vec3 out;
    Mtx34MultVecSR(&m, &v, &out);
    return out;
}

GcCollSegment SegmentToLocal(const Mtx34& inverse, const GcCollSegment& s)
{
    return {Point(inverse, s.centre), Direction(inverse, s.direction), s.halfLength};
}

Capsule CapsuleToLocal(const Mtx34& inverse, const Capsule& c)
{
    Capsule local;
    static_cast<GcCollSegment&>(local) = SegmentToLocal(inverse, c);
    local.radius = c.radius;
    return local;
}

// The plane through the moved foot point n d, with the turned normal.
Plane PlaneToWorld(const Mtx34& m, const Plane& plane)
{
    const Vec3 normal = Direction(m, plane.normal);
    return {normal, Dot(normal, Point(m, Scale(plane.normal, plane.d)))};
}

// Where a walk goes at a tree node, decided from the node's plane.
enum class Reach {
    kBack,           // the back subtree only
    kFront,          // the front subtree only
    kChildren,       // both subtrees, not the node's triangles
    kAll,            // the node's triangles, then the front subtree, then the back one
};

// The walk of the plane tree that every test makes: reach(plane) picks the way at each node, test(node,
// triangle) runs on each triangle of an enabled group that is reached.
template <typename ReachFn, typename TestFn>
void Descend(const GclfTreeNode* node, const ReachFn& reach, const TestFn& test)
{
    while (node != nullptr) {
        const Reach way = reach(node->plane);
        if (way == Reach::kBack || way == Reach::kFront) {
            node = way == Reach::kBack ? node->back : node->front;
            continue;
        }
        if (way == Reach::kAll)
            for (const GclfTriangle* t = node->first; t != nullptr; t = t->next)
                if (GroupOn(*t))
                    test(*node, *t);
        Descend(node->front, reach, test);
        node = node->back;
    }
}

// Both sides of a plane crossed by a rounded shape whose core reaches from low to high along its normal.
Reach Straddle(const Plane& plane, float low, float high, float radius)
{
    if (low > plane.d + radius)
        return Reach::kFront;
    if (high < plane.d - radius)
        return Reach::kBack;
    return Reach::kAll;
}

Reach Straddle(const Plane& plane, const Capsule& capsule)
{
    const int side = ClassifyCapsuleByPlane(plane, capsule);
    return side < 0 ? Reach::kBack : side > 0 ? Reach::kFront : Reach::kAll;
}

// One test's walk of the plane tree: who is tested, where its hits go, and whether any counted. Without a
// caller's result the walk keeps its nearest distance in a result of its own and writes no records.
class Walk {
public:
    Walk(GcCollMesh* mesh, GcHitResult* result) : mesh_(mesh), keep_(result != nullptr), r_(result ? result : &own_) {}

    bool Hit() const { return hit_; }

    // The segment from s - u h to s + u h. Only a segment starting in front of a plane and ending on or
    // behind it meets the plane's triangles.
    void Segment(const GclfTreeNode* root, const GcCollSegment& s)
    {
        SetLine(s);
        const Vec3 p0 = SegmentEnd(s, -1.0f), p1 = SegmentEnd(s, 1.0f);
        Descend(
            root,
            [&](const Plane& plane) {
                const float e0 = Dot(plane.normal, p0), e1 = Dot(plane.normal, p1);
                if (e0 > plane.d + kPlaneSlack)
                    return e1 > plane.d + kPlaneSlack ? Reach::kFront : Reach::kAll;
                return e1 > plane.d - kPlaneSlack ? Reach::kChildren : Reach::kBack;
            },
            [&](const GclfTreeNode& node, const GclfTriangle& t) {
                float ratio;
                if (Crossing(node, t, p0, Sub(p0, p1), true, &ratio)) {
                    const float distance = ratio * (2.0f * s.halfLength);
                    RayHit(node, t, distance, AddScaled(s_, u_, distance - s.halfLength));
                }
            });
    }

    // The ray from s along u.
    void Ray(const GclfTreeNode* root, const GcCollSegment& s)
    {
        SetLine(s);
        const Vec3 back = Scale(u_, -1.0f);
        Descend(
            root,
            [&](const Plane& plane) {
                const float e0 = Dot(plane.normal, s_), c = Dot(plane.normal, u_);
                if (e0 > plane.d)
                    return c > kParallel ? Reach::kFront : Reach::kAll;
                return c > -kParallel ? Reach::kChildren : Reach::kBack;
            },
            [&](const GclfTreeNode& node, const GclfTriangle& t) {
                float distance;
                if (Crossing(node, t, s_, back, false, &distance))
                    RayHit(node, t, distance, AddScaled(s_, u_, distance));
            });
    }

    // The whole line through s along u: every tree node, but only the triangles of planes whose normal
    // does not face against u, each from an origin moved a little towards the triangle (which keeps a line
    // through an edge or vertex from slipping between neighbouring triangles).
    void Line(const GclfTreeNode* root, const GcCollSegment& s)
    {
        SetLine(s);
        Descend(
            root,
            [&](const Plane& plane) { return Dot(u_, plane.normal) >= 0.0f ? Reach::kAll : Reach::kChildren; },
            [&](const GclfTreeNode& node, const GclfTriangle& t) {
                const ::Triangle& tri = t.vertices;
                const Vec3 centroid = Scale(Add(Add(tri.v[0], tri.v[1]), tri.v[2]), 1.0f / 3.0f);
                const Vec3 towards = Sub(centroid, s_);
                const float length = SqrtF(LengthSq(towards));
                GcCollSegment line{s_, u_, 0.0f};
                if (length >= kParallel)
                    line.centre = AddScaled(s_, towards, std::min(kLineNudge, length * 0.5f) / length);
                float distance;
                if (RayHitTriangle(line, tri, &distance))
                    RayHit(node, t, distance, AddScaled(s_, u_, distance));
            });
    }

    void Sphere(const GclfTreeNode* root, const Vec3& centre, float radius)
    {
        Descend(
            root,
            [&](const Plane& plane) {
                const float e = Dot(plane.normal, centre);
                return Straddle(plane, e, e, radius);
            },
            [&](const GclfTreeNode& node, const GclfTriangle& t) {
                Vec3 nearest;
                ClosestPointOnTriangle(t.vertices, nearest, centre);
                if (LengthSq(Sub(nearest, centre)) <= radius * radius)
                    PairHit(node, t, Dot(node.plane.normal, centre) - node.plane.d - radius);
            });
    }

    // The sphere swept along its velocity, as the capsule of the sweep; depths from the unswept centre. A
    // sweep moving along a plane's normal is leaving its front face and cannot enter its triangles.
    void SweptSphere(const GclfTreeNode* root, const Vec3& centre, const ::Capsule& sweep)
    {
        const float r = sweep.radius;
        Descend(
            root,
            [&](const Plane& plane) {
                const Reach way = Straddle(plane, sweep);
                return way == Reach::kAll && Dot(sweep.direction, plane.normal) >= 0.0f ? Reach::kChildren : way;
            },
            [&](const GclfTreeNode& node, const GclfTriangle& t) {
                if (DistSqTriangleSegment(t.vertices, sweep, nullptr) < r * r)
                    PairHit(node, t, Dot(node.plane.normal, centre) - node.plane.d - r);
            });
    }

    void Capsule(const GclfTreeNode* root, const ::Capsule& capsule)
    {
        const float r = capsule.radius;
        Descend(
            root, [&](const Plane& plane) { return Straddle(plane, capsule); },
            [&](const GclfTreeNode& node, const GclfTriangle& t) {
                if (DistSqTriangleSegment(t.vertices, capsule, nullptr) < r * r)
                    PairHit(node, t, DistPlaneSegment(node.plane, capsule) - r);
            });
    }

    // The capsule swept along its velocity; depths from the unswept capsule.
    void Lozenge(const GclfTreeNode* root, const ::Capsule& capsule, const ::Lozenge& sweep)
    {
        const float r = sweep.radius;
        Descend(
            root,
            [&](const Plane& plane) {
                float low = INFINITY, high = -INFINITY;
                for (float a : {-1.0f, 1.0f})
                    for (float b : {-1.0f, 1.0f}) {
                        const Vec3 corner = AddScaled(AddScaled(sweep.centre, sweep.axisA, a * sweep.halfLengthA),
                                                      sweep.axisB, b * sweep.halfLengthB);
                        const float e = Dot(plane.normal, corner);
                        low = std::min(low, e);
                        high = std::max(high, e);
                    }
                return Straddle(plane, low, high, r);
            },
            [&](const GclfTreeNode& node, const GclfTriangle& t) {
                if (DistSqLozengeTriangle(sweep, t.vertices) <= r * r)
                    PairHit(node, t, DistPlaneSegment(node.plane, capsule) - r);
            });
    }

    // Triangle hits are found but never recorded.
    void Triangle(const GclfTreeNode* root, const ::Triangle& triangle)
    {
        Descend(
            root,
            [&](const Plane& plane) {
                float low = INFINITY, high = -INFINITY;
                for (const Vec3& v : triangle.v) {
                    const float e = Dot(plane.normal, v);
                    low = std::min(low, e);
                    high = std::max(high, e);
                }
                return high < plane.d ? Reach::kBack : low > plane.d ? Reach::kFront : Reach::kAll;
            },
            [&](const GclfTreeNode&, const GclfTriangle& t) {
                if (OverlapTriangleTriangle(triangle, t.vertices))
                    hit_ = true;
            });
    }

private:
    void SetLine(const GcCollSegment& s)
    {
        s_ = s.centre;
        u_ = s.direction;
    }

    // The segment (from p0 along -d, which reaches its end) or ray (d = -u) test of one triangle, with the
    // tree node's unit normal scaled by the triangle's stored twice-area standing in for the edges' cross
    // product. ratio: how far along d the crossing lies, as a share of |d| for a segment.
    static bool Crossing(const GclfTreeNode& node, const GclfTriangle& t, const Vec3& p0, const Vec3& d, bool segment,
                         float* ratio)
    {
        const Vec3& a = t.vertices.v[0];
        const Vec3 n = Scale(node.plane.normal, t.scale);
        const float w = Dot(d, n);
        if (w <= kThinWedge)
            return false;
        const Vec3 ap = Sub(p0, a);
        const float o = Dot(ap, n);
        if (o < 0.0f || (segment && o > w))
            return false;
        const Vec3 v = Cross(ap, d);
        const float x = Dot(Sub(t.vertices.v[2], a), v);
        if (x < -kEdgeSlack || x > w + kEdgeSlack)
            return false;
        const float y = -Dot(Sub(t.vertices.v[1], a), v);
        if (y < -kEdgeSlack || x + y > w + kEdgeSlack)
            return false;
        *ratio = o / w;
        return true;
    }

    void RayHit(const GclfTreeNode& node, const GclfTriangle& t, float distance, const Vec3& point)
    {
        if (!(distance < r_->nearest))
            return;
        hit_ = true;
        r_->nearest = distance;
        r_->point = point;
        r_->plane = node.plane;
        if (GcHitRecord* record = keep_ ? r_->AddRecord(mesh_) : nullptr) {
            record->plane = node.plane;
            record->triangle = t.vertices;
            record->point = point;
            record->distance = distance;
            record->group = t.group;
        }
    }

    // Every pair hit moves nearest and plane, so after the walk they describe the last hit found.
    void PairHit(const GclfTreeNode& node, const GclfTriangle& t, float depth)
    {
        hit_ = true;
        if (!keep_)
            return;
        if (GcHitRecord* record = r_->AddRecord(mesh_)) {
            record->plane = node.plane;
            record->triangle = t.vertices;
            record->distance = depth;
            record->group = t.group;
        }
        r_->nearest = depth;
        r_->plane = node.plane;
    }

    GcCollMesh* mesh_;
    bool keep_;
    GcHitResult own_;
    GcHitResult* r_;
    bool hit_ = false;
    Vec3 s_{}, u_{};
};

} // namespace

const GclfTreeNode* GcCollMesh::Root() const
{
    if (node == nullptr || !node->Enabled() || node->fileNode == nullptr || node->fileNode->type != kGclfMesh)
        return nullptr;
    return static_cast<const GclfMeshData*>(node->fileNode->shape)->root;
}

void GcCollMesh::ToWorld(GcHitResult* result) const
{
    if (result == nullptr)
        return;
    const Mtx34& m = node->world;
    result->point = Point(m, result->point);
    result->plane = PlaneToWorld(m, result->plane);
    for (int32_t i = 0; i < result->Count(); ++i) {
        GcHitRecord* record = result->GetRecord(i);
        if (record->object != this)
            continue;
        record->plane = PlaneToWorld(m, record->plane);
        for (Vec3& v : record->triangle.v)
            v = Point(m, v);
        record->point = Point(m, record->point);
    }
}

bool GcCollMesh::Answer(bool hit, GcHitResult* result) const
{
    if (hit)
        ToWorld(result);
    return hit;
}

bool GcCollMesh::HitSegment(const GcCollSegment& segment, GcHitResult* result)
{
    const GclfTreeNode* root = Root();
    if (root == nullptr || !TestSegmentBox(segment, box))
        return false;
    Walk walk(this, result);
    walk.Segment(root, SegmentToLocal(node->inverse, segment));
    return Answer(walk.Hit(), result);
}

bool GcCollMesh::HitLine(const GcCollSegment& segment, GcHitResult* result)
{
    const GclfTreeNode* root = Root();
    float t[2];
    if (root == nullptr || ClipLineBox(segment, box, t) < 1)
        return false;
    Walk walk(this, result);
    walk.Line(root, SegmentToLocal(node->inverse, segment));
    return Answer(walk.Hit(), result);
}

bool GcCollMesh::HitRay(const GcCollSegment& segment, GcHitResult* result)
{
    const GclfTreeNode* root = Root();
    if (root == nullptr)
        return false;
    float t[2];
    const int count = ClipLineBox(segment, box, t);
    if (count < 1 || !(t[0] >= 0.0f || (count > 1 && t[1] >= 0.0f)))
        return false;
    Walk walk(this, result);
    walk.Ray(root, SegmentToLocal(node->inverse, segment));
    return Answer(walk.Hit(), result);
}

bool GcCollMesh::HitBySphere(GcCollSphere* tester, GcHitResult* result)
{
    const GclfTreeNode* root = Root();
    if (root == nullptr || tester == nullptr)
        return false;
    const ::Sphere& sphere = tester->sphere;
    const bool swept = tester->Swept();
    const float d2 = swept ? DistSqSegmentBox(tester->SweptCapsule(), box) : DistSqPointBox(box, sphere.centre);
    if (!(d2 <= sphere.radius * sphere.radius))
        return false;
    Walk walk(this, result);
    const Vec3 centre = Point(node->inverse, sphere.centre);
    if (swept)
        walk.SweptSphere(root, centre, CapsuleToLocal(node->inverse, tester->SweptCapsule()));
    else
        walk.Sphere(root, centre, sphere.radius);
    return Answer(walk.Hit(), result);
}

bool GcCollMesh::HitByCapsule(GcCollCapsule* tester, GcHitResult* result)
{
    const GclfTreeNode* root = Root();
    if (root == nullptr || tester == nullptr)
        return false;
    const ::Capsule& capsule = tester->capsule;
    const float r = capsule.radius;
    const bool swept = tester->Swept();
    if (!(swept ? SeparationLozengeBox(tester->SweptLozenge(), box) <= r : DistSqSegmentBox(capsule, box) <= r * r))
        return false;
    Walk walk(this, result);
    const ::Capsule local = CapsuleToLocal(node->inverse, capsule);
    if (swept) {
        const ::Lozenge& sweep = tester->SweptLozenge();
        ::Lozenge localSweep = sweep;
        localSweep.centre = Point(node->inverse, sweep.centre);
        localSweep.axisA = Direction(node->inverse, sweep.axisA);
        localSweep.axisB = Direction(node->inverse, sweep.axisB);
        walk.Lozenge(root, local, localSweep);
    } else {
        walk.Capsule(root, local);
    }
    return Answer(walk.Hit(), result);
}

bool GcCollMesh::HitByTriangle(GcCollTriangle* tester, GcHitResult* result)
{
    const GclfTreeNode* root = Root();
    if (root == nullptr || tester == nullptr)
        return false;
    const ::Triangle& world = tester->Tester();
    if (!OverlapTriangleBox(world, box))
        return false;
    ::Triangle local;
    for (int i = 0; i < 3; ++i)
        local.v[i] = Point(node->inverse, world.v[i]);
    Walk walk(this, result);
    walk.Triangle(root, local);
    return Answer(walk.Hit(), result);
}
