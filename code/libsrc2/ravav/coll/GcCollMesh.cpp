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

// One test's walk of the plane tree: who is tested, where its hits go, and whether any counted. Without a
// caller's result the walk keeps its nearest distance in a result of its own and writes no records.
class Walk {
public:
    Walk(GcCollMesh* mesh, GcHitResult* result) : mesh_(mesh), keep_(result != nullptr), r_(result ? result : &own_) {}

    bool Hit() const { return hit_; }

    // Segment from p0 to p1, of length 2h.
    void Segment(const GclfTreeNode* node)
    {
        while (node != nullptr) {
            const Plane& plane = node->plane;
            const float e0 = Dot(plane.normal, p0_), e1 = Dot(plane.normal, p1_);
            if (e0 > plane.d + kPlaneSlack) {
                if (e1 > plane.d + kPlaneSlack) {
                    node = node->front;
                    continue;
                }
                // Only a segment starting in front of a plane and ending on or behind it meets its triangles.
                for (const GclfTriangle* t = node->first; t != nullptr; t = t->next)
                    Crossing(*node, *t, true);
                Segment(node->front);
            } else if (e1 > plane.d - kPlaneSlack) {
                Segment(node->front);
            }
            node = node->back;
        }
    }

    // Ray from p0 along u.
    void Ray(const GclfTreeNode* node)
    {
        while (node != nullptr) {
            const Plane& plane = node->plane;
            const float e0 = Dot(plane.normal, p0_), c = Dot(plane.normal, u_);
            if (e0 > plane.d) {
                if (c > kParallel) {
                    node = node->front;
                    continue;
                }
                for (const GclfTriangle* t = node->first; t != nullptr; t = t->next)
                    Crossing(*node, *t, false);
                Ray(node->front);
            } else if (c > -kParallel) {
                Ray(node->front);
            }
            node = node->back;
        }
    }

    // The whole line through s along u: every tree node, no plane pruning.
    void Line(const GclfTreeNode* node)
    {
        for (; node != nullptr; node = node->back) {
            if (Dot(u_, node->plane.normal) >= 0.0f)
                for (const GclfTriangle* t = node->first; t != nullptr; t = t->next)
                    LineTriangle(*node, *t);
            Line(node->front);
        }
    }

    void Sphere(const GclfTreeNode* node)
    {
        while (node != nullptr) {
            const Plane& plane = node->plane;
            const float s = Dot(plane.normal, centre_);
            if (s < plane.d - radius_) {
                node = node->back;
                continue;
            }
            if (s > plane.d + radius_) {
                node = node->front;
                continue;
            }
            for (const GclfTriangle* t = node->first; t != nullptr; t = t->next) {
                if (!GroupOn(*t))
                    continue;
                Vec3 nearest;
                ClosestPointOnTriangle(t->vertices, nearest, centre_);
                if (LengthSq(Sub(nearest, centre_)) <= radius_ * radius_)
                    PairHit(*node, *t, s - plane.d - radius_);
            }
            Sphere(node->front);
            node = node->back;
        }
    }

    // The sphere swept along its velocity: the capsule of the sweep; depths measured from the unswept centre.
    void SweptSphere(const GclfTreeNode* node)
    {
        while (node != nullptr) {
            const Plane& plane = node->plane;
            const int side = ClassifyCapsuleByPlane(plane, capsule_);
            if (side != 0) {
                node = side < 0 ? node->back : node->front;
                continue;
            }
            // A sweep leaving the plane's front face cannot enter its triangles.
            if (Dot(capsule_.direction, plane.normal) < 0.0f) {
                for (const GclfTriangle* t = node->first; t != nullptr; t = t->next)
                    if (GroupOn(*t) && DistSqTriangleSegment(t->vertices, capsule_, nullptr) < radius_ * radius_)
                        PairHit(*node, *t, Dot(plane.normal, centre_) - plane.d - radius_);
            }
            SweptSphere(node->front);
            node = node->back;
        }
    }

    void Capsule(const GclfTreeNode* node)
    {
        while (node != nullptr) {
            const Plane& plane = node->plane;
            const int side = ClassifyCapsuleByPlane(plane, capsule_);
            if (side != 0) {
                node = side < 0 ? node->back : node->front;
                continue;
            }
            for (const GclfTriangle* t = node->first; t != nullptr; t = t->next)
                if (GroupOn(*t) && DistSqTriangleSegment(t->vertices, capsule_, nullptr) < radius_ * radius_)
                    PairHit(*node, *t, DistPlaneSegment(plane, capsule_) - radius_);
            Capsule(node->front);
            node = node->back;
        }
    }

    // The capsule swept along its velocity; depths measured from the unswept capsule.
    void Lozenge(const GclfTreeNode* node)
    {
        while (node != nullptr) {
            const Plane& plane = node->plane;
            float low = INFINITY, high = -INFINITY;
            for (float a : {-1.0f, 1.0f})
                for (float b : {-1.0f, 1.0f}) {
                    const Vec3 corner = AddScaled(AddScaled(lozenge_.centre, lozenge_.axisA, a * lozenge_.halfLengthA),
                                                  lozenge_.axisB, b * lozenge_.halfLengthB);
                    const float e = Dot(plane.normal, corner);
                    low = std::min(low, e);
                    high = std::max(high, e);
                }
            if (low > plane.d + radius_) {
                node = node->front;
                continue;
            }
            if (high < plane.d - radius_) {
                node = node->back;
                continue;
            }
            for (const GclfTriangle* t = node->first; t != nullptr; t = t->next)
                if (GroupOn(*t) && DistSqLozengeTriangle(lozenge_, t->vertices) <= radius_ * radius_)
                    PairHit(*node, *t, DistPlaneSegment(plane, capsule_) - radius_);
            Lozenge(node->front);
            node = node->back;
        }
    }

    // Triangle hits are found but never recorded.
    void Triangle(const GclfTreeNode* node)
    {
        while (node != nullptr) {
            const Plane& plane = node->plane;
            bool below = true, above = true;
            for (const Vec3& v : triangle_.v) {
                const float e = Dot(plane.normal, v);
                below = below && e < plane.d;
                above = above && e > plane.d;
            }
            if (below || above) {
                node = below ? node->back : node->front;
                continue;
            }
            for (const GclfTriangle* t = node->first; t != nullptr; t = t->next)
                if (GroupOn(*t) && OverlapTriangleTriangle(triangle_, t->vertices))
                    hit_ = true;
            Triangle(node->front);
            node = node->back;
        }
    }

    void SetSegment(const GcCollSegment& s)
    {
        s_ = s.centre;
        u_ = s.direction;
        h_ = s.halfLength;
        p0_ = SegmentEnd(s, -1.0f);
        p1_ = SegmentEnd(s, 1.0f);
    }
    void SetRay(const GcCollSegment& s)
    {
        s_ = s.centre;
        u_ = s.direction;
        p0_ = s.centre;
    }
    void SetSphere(const Vec3& centre, float radius)
    {
        centre_ = centre;
        radius_ = radius;
    }
    void SetCapsule(const ::Capsule& capsule)
    {
        capsule_ = capsule;
        radius_ = capsule.radius;
    }
    void SetLozenge(const ::Lozenge& lozenge) { lozenge_ = lozenge; }
    void SetTriangle(const ::Triangle& triangle) { triangle_ = triangle; }

private:
    // The segment or ray test of one triangle, with the tree node's unit normal scaled by the triangle's
    // stored twice-area standing in for the edges' cross product.
    void Crossing(const GclfTreeNode& node, const GclfTriangle& t, bool segment)
    {
        if (!GroupOn(t))
            return;
        const Vec3& a = t.vertices.v[0];
        const Vec3 d = segment ? Sub(p0_, p1_) : Scale(u_, -1.0f);
        const Vec3 n = Scale(node.plane.normal, t.scale);
        const float w = Dot(d, n);
        if (w <= kThinWedge)
            return;
        const Vec3 ap = Sub(p0_, a);
        const float o = Dot(ap, n);
        if (o < 0.0f || (segment && o > w))
            return;
        const Vec3 v = Cross(ap, d);
        const float x = Dot(Sub(t.vertices.v[2], a), v);
        if (x < -kEdgeSlack || x > w + kEdgeSlack)
            return;
        const float y = -Dot(Sub(t.vertices.v[1], a), v);
        if (y < -kEdgeSlack || x + y > w + kEdgeSlack)
            return;
        if (segment) {
            const float distance = o / w * (2.0f * h_);
            RayHit(node, t, distance, AddScaled(s_, u_, distance - h_));
        } else {
            const float distance = o / w;
            RayHit(node, t, distance, AddScaled(s_, u_, distance));
        }
    }

    void LineTriangle(const GclfTreeNode& node, const GclfTriangle& t)
    {
        if (!GroupOn(t))
            return;
        const ::Triangle& tri = t.vertices;
        const Vec3 centroid = Scale(Add(Add(tri.v[0], tri.v[1]), tri.v[2]), 1.0f / 3.0f);
        const Vec3 towards = Sub(centroid, s_);
        const float length = SqrtF(LengthSq(towards));
        GcCollSegment line{s_, u_, 0.0f};
        // Keeps a line through an edge or vertex from slipping between neighbouring triangles.
        if (length >= kParallel)
            line.centre = AddScaled(s_, towards, std::min(kLineNudge, length * 0.5f) / length);
        float distance;
        if (RayHitTriangle(line, tri, &distance))
            RayHit(node, t, distance, AddScaled(s_, u_, distance));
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

    Vec3 s_{}, u_{}, p0_{}, p1_{};
    float h_ = 0.0f;
    Vec3 centre_{};
    float radius_ = 0.0f;
    ::Capsule capsule_{};
    ::Lozenge lozenge_{};
    ::Triangle triangle_{};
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

bool GcCollMesh::HitSegment(const GcCollSegment& segment, GcHitResult* result)
{
    const GclfTreeNode* root = Root();
    if (root == nullptr || !TestSegmentBox(segment, box))
        return false;
    Walk walk(this, result);
    walk.SetSegment(SegmentToLocal(node->inverse, segment));
    walk.Segment(root);
    if (!walk.Hit())
        return false;
    ToWorld(result);
    return true;
}

bool GcCollMesh::HitLine(const GcCollSegment& segment, GcHitResult* result)
{
    const GclfTreeNode* root = Root();
    float t[2];
    if (root == nullptr || ClipLineBox(segment, box, t) < 1)
        return false;
    Walk walk(this, result);
    walk.SetRay(SegmentToLocal(node->inverse, segment));
    walk.Line(root);
    if (!walk.Hit())
        return false;
    ToWorld(result);
    return true;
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
    walk.SetRay(SegmentToLocal(node->inverse, segment));
    walk.Ray(root);
    if (!walk.Hit())
        return false;
    ToWorld(result);
    return true;
}

bool GcCollMesh::HitBySphere(GcCollSphere* tester, GcHitResult* result)
{
    const GclfTreeNode* root = Root();
    if (root == nullptr || tester == nullptr)
        return false;
    const ::Sphere& sphere = tester->sphere;
    const float r2 = sphere.radius * sphere.radius;
    const bool swept = tester->Swept();
    if (!((swept ? DistSqSegmentBox(tester->SweptCapsule(), box) : DistSqPointBox(box, sphere.centre)) <= r2))
        return false;
    Walk walk(this, result);
    walk.SetSphere(Point(node->inverse, sphere.centre), sphere.radius);
    if (swept) {
        walk.SetCapsule(CapsuleToLocal(node->inverse, tester->SweptCapsule()));
        walk.SweptSphere(root);
    } else {
        walk.Sphere(root);
    }
    if (!walk.Hit())
        return false;
    ToWorld(result);
    return true;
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
    walk.SetCapsule(CapsuleToLocal(node->inverse, capsule));
    if (swept) {
        const ::Lozenge& world = tester->SweptLozenge();
        ::Lozenge local = world;
        local.centre = Point(node->inverse, world.centre);
        local.axisA = Direction(node->inverse, world.axisA);
        local.axisB = Direction(node->inverse, world.axisB);
        walk.SetLozenge(local);
        walk.Lozenge(root);
    } else {
        walk.Capsule(root);
    }
    if (!walk.Hit())
        return false;
    ToWorld(result);
    return true;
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
    walk.SetTriangle(local);
    walk.Triangle(root);
    if (!walk.Hit())
        return false;
    ToWorld(result);
    return true;
}
