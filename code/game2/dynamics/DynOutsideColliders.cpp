/*
 * Works in two stages: Update stores the model and chooses a collider for each node, then
 * Constrain moves one point at a time using those choices. The chain and the sheet share one path,
 * in which a sphere round the whole body thins the global list and each node's own sphere picks
 * among what is left; the flap skips both and gives all nodes the same choice. Both stages read
 * centres through MovedCentre, so changing lookahead between them would make choice and push
 * disagree.
 */
#include "game2/dynamics/DynOutsideColliders.h"

#include <cmath>

#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/AxisFrame.h"
#include "game2/model/Model.h"

using namespace dynop;

namespace {

// Widens the search spheres only, so a collider is chosen slightly before it touches; the push
// uses the collider's own radius.
constexpr float kSphereMargin = 0.1f;
constexpr float kTinySq = 0.000001f;

DynOutsideOperator::Sphere Between(const Vec4& a, const Vec4& b, float radius)
{
    return {{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f}, radius, {}};
}

DynOutsideOperator::Sphere AroundSegment(const Vec4& a, const Vec4& b)
{
    return Between(a, b, Vec3Dist(a, b) * 0.5f + kSphereMargin);
}

bool Overlaps(const Vec4& centre, float radius, const Vec4& otherCentre, float otherRadius)
{
    const float reach = radius + otherRadius;
    return reach * reach >= Vec3DistSq(centre, otherCentre);
}

} // namespace

DynOutsideOperator::DynOutsideOperator(DynOperatorBody& b, float ahead) : lookahead(ahead), body(b)
{
    const int32_t nodes = b.NodeCount() > 0 ? b.NodeCount() : 0;
    choices.Resize(nodes);
    for (int32_t i = 0; i < choices.Count(); ++i)
        choices[i] = nullptr;
    spheres.Resize(nodes);
    candidates.Resize(ColliderList::kCapacity);
}

Vec4 DynOutsideOperator::MovedCentre(const DynColliderDesc& collider) const
{
    const Vec4& c = collider.centre;
    const Vec4& a = collider.axis;
    return {c.x + a.x * lookahead, c.y + a.y * lookahead, c.z + a.z * lookahead, 1.0f};
}

void DynOutsideOperator::ChooseBySpheres(const Sphere& bounds)
{
    candidateCount = DynOutsideColliders::Gather(*this, bounds.centre, bounds.radius, candidates);
    // Cleared before the early return, so a collider that has moved away does not linger from the
    // last update.
    for (int32_t i = 0; i < choices.Count(); ++i)
        choices[i] = nullptr;
    if (candidateCount == 0)
        return;
    for (int32_t i = 0; i < choices.Count(); ++i)
        choices[i] = DynOutsideColliders::Pick(*this, spheres[i].centre, spheres[i].radius, candidates.Items(),
                                               candidateCount);
}

int32_t DynOutsideColliders::Gather(const DynOutsideOperator& op, const Vec4& centre, float radius,
                                    DynAlignedArray<const DynColliderDesc*>& out)
{
    int32_t n = 0;
    for (int32_t i = 0; i < ColliderList::Count() && n < out.Count(); ++i) {
        const DynColliderDesc* collider = ColliderList::Get(i);
        if (collider->kind > 0 && Overlaps(op.MovedCentre(*collider), collider->radius, centre, radius))
            out[n++] = collider;
    }
    return n;
}

const DynColliderDesc* DynOutsideColliders::Pick(const DynOutsideOperator& op, const Vec4& centre, float radius,
                                                 const DynColliderDesc* const* candidates, int32_t count)
{
    const DynColliderDesc* best = nullptr;
    float bestDistanceSq = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const DynColliderDesc* c = candidates[i];
        // Kind acts as the priority and is tested first because a lower one can never win. For
        // overlapping candidates of kind 1 at distance 2, kind 3 at 5 and kind 3 at 4, best moves
        // from the first to the second to the third; a full tie keeps the earlier one.
        if (best != nullptr && c->kind < best->kind)
            continue;
        const Vec4 moved = op.MovedCentre(*c);
        if (!Overlaps(moved, c->radius, centre, radius))
            continue;
        const float distanceSq = Vec3DistSq(moved, centre);
        if (best == nullptr || c->kind > best->kind || distanceSq < bestDistanceSq) {
            best = c;
            bestDistanceSq = distanceSq;
        }
    }
    return best;
}

void DynOutsideSphere::Update(ModelBase& m, DynOperatorBody& b)
{
    model = &m;
    const int32_t count = spheres.Count();
    if (count == 0)
        return;
    ModelNode* lastNode = b.Node(count - 1);
    const Vec4 end = lastNode != nullptr ? NodePosition(m, lastNode) : b.Point(count - 1);
    const Sphere bounds = AroundSegment(b.Point(0), end);
    for (int32_t i = 0; i < count; ++i)
        spheres[i] = AroundSegment(b.Point(i), i + 1 < count ? b.Point(i + 1) : end);
    ChooseBySpheres(bounds);
}

bool DynOutsideSphere::Constrain(Vec4& out, uint8_t& outFlag, const Vec4&, const Vec4& point, int32_t node, bool)
{
    const DynColliderDesc* collider = Choice(node);
    ModelNode* anchorNode = collider != nullptr ? body.Node(node) : nullptr;
    if (anchorNode == nullptr || model == nullptr)
        return false;
    const Vec4 c = MovedCentre(*collider);
    const float r = collider->radius;
    const float r2 = r * r;
    const Vec4 a = NodePosition(*model, anchorNode);
    const Vec4 toPoint = dynops::Sub(point, a);
    const float pointDistance = Vec3Length(toPoint);
    if (!(pointDistance * pointDistance > kTinySq))
        return false;
    const Vec4 d = dynops::Scale(toPoint, 1.0f / pointDistance);
    const float length = body.SegmentLength(node);
    const Vec4 toCentre = dynops::Sub(c, a);
    // j is how far along the line from anchor to point the collider's centre lies, so the
    // difference below is the squared distance from the centre to that line.
    const float j = Dot3(toCentre, d);
    if (!(Vec3LengthSq(toCentre) - j * j < r2))
        return false;
    // b is the spot on the line that gets pushed. If the segment passes the centre, it is the foot
    // of the centre on the line; if the point stops short, it is the point, which must itself be
    // inside; if the centre lies behind the anchor, the anchor must be inside. No spot is taken
    // nearer the anchor than 0.3 of length, where a small push would swing the segment widely.
    const Vec4 near = dynops::AddScaled(a, d, 0.3f * length);
    Vec4 b;
    if (j >= 0.0f && pointDistance > j) {
        b = j >= 0.3f * length ? dynops::AddScaled(a, d, j) : near;
    } else if (j >= 0.0f) {
        if (!(Vec3DistSq(point, c) < r2))
            return false;
        b = j >= 0.3f * length ? point : near;
    } else {
        if (!(Vec3DistSq(a, c) < r2))
            return false;
        b = near;
    }
    const float fromCentre = Vec3Dist(b, c);
    if (!(fromCentre > 0.0f))
        return false;
    // The segment is re-aimed from a through the pushed spot at its full length. With a at the
    // origin, point (0, 10, 0), length 10 and a sphere of radius 2 at (1, 5, 0), b is (0, 5, 0),
    // pushed is (-1, 5, 0) and out is about (-1.96, 9.81, 0).
    const Vec4 pushed = dynops::Point(dynops::AddScaled(c, dynops::Sub(b, c), r / fromCentre));
    const float reachDistance = Vec3Dist(pushed, a);
    if (!(reachDistance > 0.0f))
        return false;
    out = Lerp4(a, pushed, length / reachDistance);
    outFlag = 1;
    return true;
}

void DynOutsideSheetSphere::Update(ModelBase& m, DynOperatorBody& b)
{
    model = &m;
    const int32_t rows = b.Rows();
    const int32_t columns = b.Columns();
    if (spheres.Count() == 0 || rows <= 0 || columns <= 0)
        return;
    // A row's end: its last point taken at its node's model position.
    auto rowEnd = [&](int32_t r) {
        const int32_t i = r * columns + columns - 1;
        ModelNode* node = b.Node(i);
        return node != nullptr ? NodePosition(m, node) : b.Point(i);
    };
    const Vec4 corners[4] = {b.Point(0), rowEnd(0), b.Point((rows - 1) * columns), rowEnd(rows - 1)};
    Vec4 mean = kVec4Zero;
    for (const Vec4& corner : corners)
        mean = dynops::AddScaled(mean, corner, 0.25f);
    mean.w = 1.0f;
    float far = 0.0f;
    for (const Vec4& corner : corners)
        far = std::max(far, Vec3Dist(mean, corner));
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t i = r * columns + c;
            const Vec4 next = c + 1 < columns ? b.Point(i + 1) : rowEnd(r);
            spheres[i] = Between(b.Point(i), next, b.SegmentLength(i) + kSphereMargin);
        }
    ChooseBySpheres({mean, far + kSphereMargin, {}});
}

bool DynOutsideSheetSphere::Constrain(Vec4& out, uint8_t& outFlag, const Vec4&, const Vec4& point, int32_t node,
                                      bool)
{
    const DynColliderDesc* collider = Choice(node);
    ModelNode* patchNode = collider != nullptr ? body.Node(node) : nullptr;
    if (patchNode == nullptr || model == nullptr)
        return false;
    const Vec4 c = MovedCentre(*collider);
    const float r2 = collider->radius * collider->radius;
    Vec4 n = body.PatchNormal(node);
    const Matrix44 frame = RemappedNodeWorld(*model, patchNode, body.AxisCode(node));
    const float side = body.RowSpacing() * 0.25f;
    const float back = body.SegmentLength(node) * 0.5f;
    const Vec4 across = dynops::Scale(frame.Row(0), side);
    const Vec4 down = dynops::Scale(frame.Row(1), -back);
    // The patch is sampled a quarter of the row spacing to either side of the point, and again
    // half a segment back along the frame's second axis, so a sphere can count before it reaches
    // the point.
    const Vec4 corners[4] = {dynops::Add(point, across), dynops::Add(point, dynops::Scale(across, -1.0f)),
                             dynops::Add(dynops::Add(point, across), down),
                             dynops::Add(dynops::Add(point, dynops::Scale(across, -1.0f)), down)};
    // Turns the normal to the point's side of the collider's centre, so the lift does not drag the
    // point through the sphere.
    if (DistanceAlong(point, c, n) < 0.0f)
        n = Negated(n);
    bool inside = false;
    float h2 = 0.0f;
    for (const Vec4& corner : corners) {
        const float q = Vec3DistSq(corner, c);
        if (!(q < r2))
            continue;
        const float up = DistanceAlong(corner, c, n);
        const float acrossSq = q - up * up;
        // Over this corner the sphere's surface stands sqrt(r2 - acrossSq) above the centre along
        // n. With radius 5 and a corner 3 across and 1 up, q is 10, acrossSq is 9 and the height
        // is 4, so a point at height 1 rises by 3. The greatest height among the corners inside
        // wins.
        h2 = inside ? std::max(h2, r2 - acrossSq) : r2 - acrossSq;
        inside = true;
    }
    if (!inside)
        return false;
    const float h = std::sqrt(std::max(h2, 0.0f));
    Vec4 moved = dynops::AddScaled(point, n, h - DistanceAlong(point, c, n));
    moved.w = point.w;
    if (reach >= 0.0f) {
        const float before = Dot3(point, axis) - axis.w;
        const float after = Dot3(moved, axis) - axis.w;
        // A lift that crosses the stop plane, from either side, is cut at the crossing: from 2 to
        // -1 it keeps 2 / 3 of the way. The 0.001 test keeps the divisor away from zero.
        if ((before < 0.0f) != (after < 0.0f) && std::fabs(before - after) > 0.001f)
            moved = Lerp4(point, moved, before / (before - after));
    }
    out = moved;
    outFlag = 1;
    return true;
}

void DynOutsidePlane::Update(ModelBase& m, DynOperatorBody& b)
{
    model = &m;
    // The frame is taken once, on the first update that finds the parent, and then kept; until
    // then the choices stay null.
    if (!placed) {
        ModelNode* first = b.NodeCount() > 0 ? b.Node(0) : nullptr;
        ModelNode* parent = first != nullptr ? m.GetParentNode(first) : nullptr;
        if (parent == nullptr)
            return;
        const Matrix44 frame = RemappedNodeWorld(m, first, b.AxisCode(0));
        origin = NodePosition(m, parent);
        axisU = frame.Row(2);
        axisN = frame.Row(1);
        axisF = frame.Row(0);
        radius = Vec3Dist(origin, frame.Row(3));
        placed = true;
    }
    // Only the list's first collider counts here, and only while it is listed and on.
    const DynColliderDesc* first = ColliderList::Get(0);
    const DynColliderDesc* chosen = nullptr;
    if (first != nullptr && first->kind > 0) {
        const Vec4 c = dynops::Sub(MovedCentre(*first), origin);
        // The distance is measured from the line through the root along axisN, so the collider's
        // height along that axis plays no part.
        const float along = Dot3(c, axisN);
        const float offLineSq = Vec3LengthSq(c) - along * along;
        const float reachSum = radius + first->radius;
        if (offLineSq < reachSum * reachSum)
            chosen = first;
    }
    for (int32_t i = 0; i < choices.Count(); ++i)
        choices[i] = chosen;
}

bool DynOutsidePlane::Constrain(Vec4& out, uint8_t&, const Vec4& reference, const Vec4& point, int32_t node, bool)
{
    // The point is first flattened onto the swing plane, and out is set at once so that the early
    // return further down still delivers it.
    Vec4 p = MoveAgainst(point, axisN, DistanceAlong(point, origin, axisN));
    out = p;
    if (const DynColliderDesc* collider = Choice(node); collider != nullptr) {
        const Vec4 c = MovedCentre(*collider);
        const float r = collider->radius;
        const Vec4 toCentre = dynops::Sub(c, origin);
        Vec4 v = dynops::Sub(p, origin);
        if (Dot3(toCentre, v) >= 0.0f) {
            Vec4 g = dynops::AddScaled(toCentre, axisN, -Dot3(toCentre, axisN));
            const float gq = Vec3LengthSq(g);
            const float vq = Vec3LengthSq(v);
            if (gq >= kTinySq && vq >= kTinySq) {
                const float gLength = std::sqrt(gq);
                g = dynops::Scale(g, 1.0f / gLength);
                v = dynops::Scale(v, 1.0f / std::sqrt(vq));
                // q is the sine of half the angle the sphere fills as seen from the root; r + 0.1
                // keeps it below 1 when the root is inside. Radius 3 at distance 6 gives 0.5, so a
                // point 20 degrees off the centre line is turned to 30 on its own side.
                const float q = r / std::max(r + 0.1f, gLength);
                const float cosine = Dot3(g, v);
                if (q * q > 1.0f - cosine * cosine) {
                    float angle = std::asin(std::min(q, 1.0f));
                    if (Dot3(Vec3Cross(axisN, g), v) < 0.0f)
                        angle = -angle;
                    // g has unit length, so the point lands one unit from the root and its former
                    // distance is dropped.
                    p = dynops::Point(dynops::Add(origin, dynops::TransformVector(dynops::AxisAngle(axisN, angle), g)));
                    out = p;
                }
            }
        }
    }
    const Vec4 a = dynops::Sub(reference, origin);
    const Vec4 toPoint = dynops::Sub(p, origin);
    const float pq = Vec3LengthSq(toPoint);
    if (pq < kTinySq)
        return true;
    const Vec4 d = dynops::Scale(toPoint, 1.0f / std::sqrt(pq));
    const float aU = Dot3(a, axisU);
    const float dU = Dot3(d, axisU);
    constexpr float kSin60 = 0.8660254f; // sqrt(0.75)
    // With both directions behind the root, a point on the reference's side and within 30 degrees
    // of the U line is left alone. Otherwise, as for a d of 0.5 along U and -0.866 along F with aU
    // positive, out becomes 0.866 along U and -0.5 along F. An aU of 0 takes the negative side.
    if (Dot3(a, axisF) < 0.0f && Dot3(d, axisF) < 0.0f && (aU * dU < 0.0f || std::fabs(dU) < kSin60)) {
        const float side = aU > 0.0f ? kSin60 : -kSin60;
        const Vec4 f = axisF;
        const Vec4 u = axisU;
        out = {origin.x - 0.5f * f.x + side * u.x, origin.y - 0.5f * f.y + side * u.y,
               origin.z - 0.5f * f.z + side * u.z, origin.w - 0.5f * f.w + side * u.w};
    }
    return true;
}
