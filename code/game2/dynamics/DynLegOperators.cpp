/*
 * Four operators that push the points of a dynamic body out of planes tied to the model's bones.
 * In general Update reads bone frames and sets the planes, then Constrain measures a point's
 * signed distance along a normal and moves it back when it is on the wrong side, so Constrain
 * relies on the planes of the last Update. The leg gates differ: their planes stay put, Constrain
 * notes which nodes were touched, and PostUpdate uses those notes to decide which gates hold next.
 * Constrain returns true and writes out just when it moved the point.
 */
#include "game2/dynamics/DynLegOperators.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "game2/dynamics/DynRotateOutOfPlane.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/AxisFrame.h"
#include "game2/model/Model.h"

using namespace dynop;

namespace {

constexpr float kFullTurn = 6.2831855f;
constexpr float kLegLimit = 1.4835298f; // 85 degrees

void CopyName(char (&out)[16], const char* name)
{
    // At most 15 characters are written and the last byte is left alone, so out must already hold
    // a zero there. A null name leaves out as it was.
    if (name != nullptr)
        strncpy(out, name, sizeof(out) - 1);
}

Matrix44 WorldFrame(ModelBase& model, ModelNode* node)
{
    Matrix44 m;
    model.GetNodeMatrix44(m, node, true);
    return m;
}

bool ApplyMove(Vec4& out, const Vec4& p, bool moved)
{
    // Leaves out untouched when nothing moved, so the caller can rely on the return value alone.
    if (moved)
        out = p;
    return moved;
}

} // namespace

// --- kind 12 ---

DynLegGates::DynLegGates(DynOperatorBody& body, int32_t columns, const DynOutsideOperator* link)
    : rowLength(body.Columns() > 0 ? body.Columns() : 0), gateColumns(columns > 0 ? columns : 0),
      rows(body.Rows() > 0 ? body.Rows() : 0), linked(link)
{
    // Columns past the row's end have no nodes to gate; the count comes from data, so it is held there.
    if (gateColumns > rowLength)
        gateColumns = rowLength;
    touched.Resize(rows * rowLength);
    sides.Resize(rows * gateColumns);
    open.Resize(rows * gateColumns);
    for (int32_t i = 0; i < touched.Count(); ++i)
        touched[i] = 0;
    // Gates start on the front side with their plane in force; an open value of 1 is what switches
    // the plane off.
    for (int32_t i = 0; i < sides.Count(); ++i) {
        sides[i] = 1;
        open[i] = 0;
    }
    planeFront = {kVec4Origin, kVec4UnitZ, 0.0f};
    planeBack = {kVec4Origin, {0.0f, 0.0f, -1.0f, 0.0f}, 0.0f};
}

void DynLegGates::Update(ModelBase&, DynOperatorBody&)
{
    // Marks last for one round: cleared here, set in Constrain and read in PostUpdate.
    for (int32_t i = 0; i < touched.Count(); ++i)
        touched[i] = 0;
}

bool DynLegGates::Constrain(Vec4& out, uint8_t&, const Vec4&, const Vec4& point, int32_t node, bool moved)
{
    if (node < 0 || node >= touched.Count() || rowLength == 0)
        return false;
    // Recorded before the column test, because PostUpdate also looks at touched nodes beyond the
    // gated columns.
    if (moved)
        touched[node] = 1;
    const int32_t column = node % rowLength;
    const int32_t row = node / rowLength;
    if (column >= gateColumns)
        return false;
    // Gates are stored without the ungated columns. With rowLength 5 and gateColumns 2, node 11 is
    // row 2, column 1, and its slot is 5.
    const int32_t slot = row * gateColumns + column;
    if (open[slot] != 0)
        return false;
    const dynop::Plane& plane = sides[slot] == 1 ? planeFront : planeBack;
    const float d = DistanceAlong(point, plane.point, plane.normal);
    if (!(d < 0.0f))
        return false;
    // Here d is negative, so the point moves forward along the normal onto the plane: d = -0.2
    // moves it by 0.2.
    out = MoveAgainst(point, plane.normal, d);
    return true;
}

void DynLegGates::PostUpdate(ModelBase& model, DynOperatorBody& body)
{
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t j = 0; j < gateColumns && j < rowLength; ++j) {
            const int32_t slot = r * gateColumns + j;
            const DynColliderDesc* collider = nullptr;
            // Takes the first touched node from this column to the end of the row, and the
            // collider the linked operator chose for it. Without a link, a touched node or a
            // collider, the gate closes and keeps its side.
            for (int32_t c = j; c < rowLength && linked != nullptr; ++c)
                if (touched[r * rowLength + c] != 0) {
                    collider = linked->Choice(r * rowLength + c);
                    break;
                }
            ModelNode* node = collider != nullptr ? body.Node(r * rowLength + j) : nullptr;
            if (node == nullptr) {
                open[slot] = 0;
                continue;
            }
            const Vec4 position = WorldFrame(model, node).Row(3);
            // The gate's own node is compared with the collider's centre along Z. If it lies on
            // the other side from the one stored, the gate opens to let it through, and the side
            // flips once it has passed the plane. With the back plane at 0, a centre at -0.3 and
            // side 0, a node at -0.1 opens the gate; at 0.1 the side becomes 1 and the gate
            // closes.
            if (position.z - collider->centre.z >= 0.0f) {
                if (sides[slot] == 0 && position.z - planeBack.point.z >= 0.0f)
                    sides[slot] = 1;
                open[slot] = sides[slot] != 1 ? 1 : 0;
            } else {
                if (sides[slot] == 1 && -(position.z - planeFront.point.z) >= 0.0f)
                    sides[slot] = 0;
                open[slot] = sides[slot] != 0 ? 1 : 0;
            }
        }
}

// --- kind 14 ---

DynLegPlanes::DynLegPlanes(ModelBase& model, DynOperatorBody& body, bool flagSet, int32_t side, int32_t legCount,
                           float kneeNodes, float distance)
    : flag(flagSet ? 1 : 0), sideCode(side), legs(legCount == 1 ? 1 : 2), bonePlanes(legCount == 1 ? 2 : 3),
      usedPlanes(bonePlanes + (flagSet ? 1 : 0)), known(side >= 0 && side <= 5)
{
    body.SetSolverMode(side == 4 || side == 5 ? 3 : 2);
    if (!known)
        return;
    waist = FindBone(model, "waist", kKind);
    const int32_t count = body.NodeCount() > 0 ? body.NodeCount() : 0;
    sets.Resize(count);
    // Nodes marked 1 use the knee planes, the rest the thigh planes. With kneeNodes 3 the bound is
    // 2.9, so nodes 0 to 2 are marked; the 0.1 keeps a value slightly above 3 from adding node 3.
    for (int32_t i = 0; i < count; ++i)
        sets[i] = float(i) < kneeNodes - 0.1f ? 1 : 0;
    // The order matters: the first leg supplies two planes in Update, the second leg one.
    const bool leftFirst = side == 0 || side == 2 || side == 4;
    const char* order[2] = {leftFirst ? "KneeL" : "KneeR", leftFirst ? "KneeR" : "KneeL"};
    for (int32_t m = 0; m < legs; ++m) {
        knees[m] = FindBone(model, order[m], kKind);
        thighs[m] = knees[m] != nullptr ? model.GetParentNode(knees[m]) : nullptr;
    }
    // For these sides the extra plane acts on points from both sides, and as its distance is 0
    // they are pulled onto the plane itself.
    if (flag != 0 && (side == 4 || side == 5))
        always[bonePlanes] = 1;
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t k = 0; k < 4; ++k)
            planes[s][k].distance = k < bonePlanes ? distance : 0.0f;
}

void DynLegPlanes::SetLimits(float value)
{
    for (int32_t k = 0; k < bonePlanes; ++k)
        planes[0][k].distance = planes[1][k].distance = value;
}

void DynLegPlanes::SetSecondLimits(float value)
{
    // Touches the knee set alone. SetLimits writes both sets, so it has to come first if the two
    // are to differ.
    for (int32_t k = 0; k < bonePlanes; ++k)
        planes[1][k].distance = value;
}

void DynLegPlanes::Update(ModelBase& model, DynOperatorBody& body)
{
    if (!known || waist == nullptr)
        return;
    const Matrix44 w = WorldFrame(model, waist);
    const Vec4 x = w.Row(0);
    const Vec4 y = w.Row(1);
    const Vec4 minusZ = Negated(dynops::Direction(w.Row(2)));
    Vec4 a, b;
    // The first plane's normal is the negative of b, and Constrain pushes back what lies too far
    // along it, so b points to the side where nodes are kept. For side 0, b is -Y and the normal
    // +Y.
    switch (sideCode) {
    case 0:
    case 1: a = x; b = Negated(y); break;
    case 2:
    case 3: a = Negated(x); b = y; break;
    case 4: a = Negated(y); b = Negated(x); break;
    default: a = y; b = x; break;
    }
    ModelNode* last = body.NodeCount() > 0 ? body.ParentNode(body.NodeCount() - 1) : nullptr;
    const Vec4 rootPoint = last != nullptr ? NodePosition(model, last) : kVec4Origin;
    Vec4 firstThighZ = kVec4UnitZ;
    // Set 1 belongs to the lowest node numbers, so if node 0 does not use it no node does, and the
    // knee planes can be skipped.
    const int32_t setCount = SetOf(0) == 1 ? 2 : 1;
    for (int32_t s = 0; s < setCount; ++s) {
        ModelNode* const* bones = s == 0 ? thighs : knees;
        for (int32_t m = 0; m < legs; ++m) {
            if (bones[m] == nullptr)
                continue;
            const Matrix44 g = WorldFrame(model, bones[m]);
            const Vec4 down = Negated(dynops::Direction(g.Row(2)));
            if (s == 0 && m == 0)
                firstThighZ = down;
            const Vec4 turned =
                Negated(DynRotateOutOfPlane(b, a, minusZ, down, 0.4f, 0.8f, kLegLimit, -kLegLimit));
            const Vec4 position = dynops::Point(g.Row(3));
            // The first leg gives a plane square to b and one that follows the bone, both through
            // the bone's position; the second leg adds just a following plane.
            if (m == 0) {
                planes[s][0].point = position;
                planes[s][0].normal = Negated(b);
                planes[s][1].point = position;
                planes[s][1].normal = turned;
            } else {
                planes[s][2].point = position;
                planes[s][2].normal = turned;
            }
        }
    }
    // Comes after the loop because it needs the first thigh's direction. It is written to both
    // sets, since Constrain reads one set per node.
    if (flag != 0) {
        Vec4 n = DynRotateOutOfPlane(a, b, minusZ, firstThighZ, 0.4f, 0.8f, boundAngle, -boundAngle);
        if (sideCode == 1 || sideCode == 2)
            n = Negated(n);
        planes[0][bonePlanes].point = rootPoint;
        planes[0][bonePlanes].normal = n;
        planes[1][bonePlanes].point = rootPoint;
        planes[1][bonePlanes].normal = n;
    }
}

bool DynLegPlanes::Constrain(Vec4& out, uint8_t& outFlag, const Vec4&, const Vec4& point, int32_t node, bool)
{
    if (!known || waist == nullptr || !InNodeRange(node))
        return false;
    const dynop::Plane* set = planes[SetOf(node) == 1 ? 1 : 0];
    Vec4 p = point;
    bool moved = false;
    // Planes apply in turn, each to the point as the one before left it. With a distance of 0.1
    // and d = 0.25 the point moves back by 0.15. The extra plane moves points without raising
    // outFlag.
    for (int32_t k = 0; k < usedPlanes; ++k) {
        const float d = DistanceAlong(p, set[k].point, set[k].normal);
        if (always[k] != 0 || d > set[k].distance) {
            p = MoveAgainst(p, set[k].normal, d - set[k].distance);
            moved = true;
            if (k != bonePlanes)
                outFlag = 1;
        }
    }
    return ApplyMove(out, p, moved);
}

// --- kind 17 ---

DynPlanePair::DynPlanePair(int32_t threshold_, int32_t sideMask, bool flip_, float d1, float d2, const char* boneA,
                           DynOperatorBody& body)
    : distance1(d1), distance2(d2), threshold(threshold_), alternativeDistance(d2), flip(flip_ ? 1 : 0)
{
    CopyName(boneNames[0], boneA);
    const int32_t count = body.NodeCount() > 0 ? body.NodeCount() : 0;
    records.Resize(count);
    for (int32_t i = 0; i < count; ++i) {
        NodeRecord& r = records[i];
        r.side1 = (sideMask & 1) != 0 ? 1 : 0;
        r.side2 = (sideMask & 2) != 0 ? 1 : 0;
        // Limits this wide switch the range off until SetRange narrows it.
        r.upper = kFloatMax;
        r.lower = -kFloatMax;
        r.point = kVec4Origin;
        r.normal = kVec4UnitY;
    }
}

void DynPlanePair::SetRange(float value, bool toward)
{
    for (int32_t i = 0; i < records.Count(); ++i) {
        NodeRecord& r = records[i];
        // Records still using their own plane are skipped, so SetGravity, which clears side1, must
        // run before SetRange if all nodes are to get the range.
        if (r.side1 != 0)
            continue;
        // One end gets the value and the other is left practically open. Without flip, toward and
        // a value of 0.2 hold a node to at most 0.2 along its normal; with toward false it may go
        // no lower than -0.2.
        if (flip != 0 ? toward : !toward) {
            r.upper = 10000.0f;
            r.lower = -value;
        } else {
            r.upper = value;
            r.lower = -10000.0f;
        }
    }
}

void DynPlanePair::SetGravity(int32_t mode, float strength, float angle)
{
    for (int32_t i = 0; i < records.Count(); ++i)
        records[i].side1 = 0;
    boneAxisCodes[0] = uint32_t(mode);
    boneTurns[0] = {0.0f, angle, 0.0f, 0.0f};
    distance2 = strength;
}

void DynPlanePair::SetExtraGravity(int32_t mode, float strength, float angle)
{
    // Fills the second bone slot, used for nodes from threshold on; unlike SetGravity it leaves
    // side1 alone.
    boneAxisCodes[1] = uint32_t(mode);
    boneTurns[1] = {0.0f, angle, 0.0f, 0.0f};
    alternativeDistance = strength;
}

void DynPlanePair::Update(ModelBase& model, DynOperatorBody& body)
{
    // Bones are looked up once, on the first Update; a name changed while looked is set has no
    // effect.
    if (!looked) {
        for (int k = 0; k < 2; ++k)
            bones[k] = boneNames[k][0] != 0 ? FindBone(model, boneNames[k], kKind) : nullptr;
        looked = true;
    }
    for (int32_t i = 0; i < records.Count() && i < body.NodeCount(); ++i) {
        ModelNode* node = body.Node(i);
        if (node == nullptr)
            continue;
        const Matrix44 frame = RemappedNodeWorld(model, node, body.AxisCode(i));
        records[i].point = frame.Row(3);
        records[i].normal = Negated(frame.Row(1));
    }
    for (int k = 0; k < 2; ++k) {
        boneReady[k] = bones[k] != nullptr;
        if (!boneReady[k])
            continue;
        Matrix44 frame = RemappedNodeWorld(model, bones[k], boneAxisCodes[k]);
        const Vec4& turn = boneTurns[k];
        if (turn.x != 0.0f || turn.y != 0.0f || turn.z != 0.0f) {
            Matrix44 turned;
            Matrix44::RotateXYZ(turned, turn, frame);
            // Puts the bone's position back after the turn, so the plane tilts about the bone.
            turned.SetRow(3, frame.Row(3));
            frame = turned;
        }
        bonePlanes[k].point = frame.Row(3);
        bonePlanes[k].normal = flip != 0 ? Negated(frame.Row(1)) : frame.Row(1);
    }
}

bool DynPlanePair::Constrain(Vec4& out, uint8_t&, const Vec4&, const Vec4& point, int32_t node, bool)
{
    const NodeRecord* r = Record(node);
    if (r == nullptr)
        return false;
    Vec4 p = point;
    bool moved = false;
    const float along = DistanceAlong(p, r->point, r->normal);
    // Holds the distance between lower and upper: with upper 0.2 and along 0.5, held is 0.2 and
    // the point moves back by 0.3.
    const float held = along > r->upper ? r->upper : (along < r->lower ? r->lower : along);
    if (held != along) {
        p = MoveAgainst(p, r->normal, along - held);
        moved = true;
    }
    // Holds p at least distance in front of the plane, blended when the blend is -0.01 or more.
    auto keepOut = [&](const Vec4& q, const Vec4& n, float distance, float blend) {
        const float d = DistanceAlong(p, q, n);
        if (!(d < distance))
            return;
        // A blend below -0.01 means the full correction. With d = 0.1, distance 0.3 and blend 0.5
        // the point moves 0.1 forward and ends at 0.2, still short of the distance.
        const float share = blend >= -0.01f ? blend : 1.0f;
        p = MoveAgainst(p, n, (d - distance) * share);
        moved = true;
    };
    if (r->side1 != 0)
        keepOut(r->point, r->normal, distance1, blend1);
    if (r->side2 != 0) {
        // Nodes from threshold on use the second bone, but fall back to the first, with distance2,
        // while the second is missing.
        const bool beyond = node >= threshold && boneReady[1];
        const int k = beyond ? 1 : 0;
        if (boneReady[k])
            keepOut(bonePlanes[k].point, bonePlanes[k].normal, beyond ? alternativeDistance : distance2, blend2);
    }
    return ApplyMove(out, p, moved);
}

// --- kind 18 ---

DynBodySides::DynBodySides(const char* sideName, const char* legName, int32_t a, int32_t count, float upperDistance,
                           float lowerDistance, float kneeDistance, ModelBase& model)
    : side(sideName != nullptr && strcmp(sideName, "back") == 0 ? 0 : 1), legCode(0), thresholdA(a),
      thresholdB(int32_t(std::clamp<int64_t>(int64_t(a) + count, INT32_MIN, INT32_MAX))), spineNodeB(FindBone(model, "spineB", kKind)), spineNodeA(FindBone(model, "spineA", kKind))
{
    // The position in this list is the row of kThighs below. A null or unknown name keeps code 0,
    // the same as "left1".
    static const char* const kLegNames[6] = {"left1", "left2", "right1", "right2", "both1", "both2"};
    for (int32_t k = 0; k < 6 && legName != nullptr; ++k)
        if (strcmp(legName, kLegNames[k]) == 0)
            legCode = k;
    // Odd codes add the knees, which are used for "back" alone; on the other side "right2" (3)
    // becomes 2 and keeps just hipR.
    if (side != 0 && (legCode & 1) != 0)
        legCode -= 1;
    static const char* const kThighs[6][4] = {{"hipL"},
                                              {"hipL", "kneeL"},
                                              {"hipR"},
                                              {"hipR", "kneeR"},
                                              {"hipL", "hipR"},
                                              {"hipL", "hipR", "kneeL", "kneeR"}};
    // Shorter rows are filled with null, which ends the loop. A bone the model lacks still counts
    // in thighCount, so Update and Constrain test for null nodes.
    for (int32_t k = 0; k < 4 && kThighs[legCode][k] != nullptr; ++k) {
        thighNodes[k] = FindBone(model, kThighs[legCode][k], kKind);
        thighPlanes[k].distance = strncmp(kThighs[legCode][k], "knee", 4) == 0 ? kneeDistance : lowerDistance;
        thighCount = k + 1;
    }
    spineA.distance = upperDistance;
    spineB.distance = lowerDistance;
}

void DynBodySides::Update(ModelBase& model, DynOperatorBody&)
{
    // Without both spine bones ready stays false, and Constrain leaves points alone.
    if (spineNodeB == nullptr || spineNodeA == nullptr)
        return;
    const Matrix44 s = WorldFrame(model, spineNodeB);
    const Vec4 x = dynops::Direction(s.Row(0));
    const Vec4 z = dynops::Direction(s.Row(2));
    const Vec4 v = side != 0 ? dynops::Direction(s.Row(1)) : Negated(dynops::Direction(s.Row(1)));
    Matrix44 turned = s;
    if (turnAngle != 0.0f)
        Matrix44::RotateXYZ(turned, {0.0f, turnAngle, 0.0f, 0.0f}, s);
    // spineA is placed at spineNodeB and spineB at spineNodeA. The extra turnAngle tilts the
    // normal of spineA alone; v, x and z come from the unturned frame.
    spineA.point = dynops::Point(s.Row(3));
    spineA.normal = side != 0 ? dynops::Direction(turned.Row(1)) : Negated(dynops::Direction(turned.Row(1)));
    const Matrix44 lower = WorldFrame(model, spineNodeA);
    spineB.point = dynops::Point(lower.Row(3));
    spineB.normal = DynRotateOutOfPlane(v, x, z, dynops::Direction(lower.Row(2)), 0.0f, 0.5f, largestTurn, -kFullTurn);
    if (thresholdA > 0)
        for (int32_t k = 0; k < thighCount; ++k) {
            if (thighNodes[k] == nullptr)
                continue;
            const Matrix44 g = WorldFrame(model, thighNodes[k]);
            thighPlanes[k].point = dynops::Point(g.Row(3));
            thighPlanes[k].normal =
                DynRotateOutOfPlane(v, x, z, Negated(dynops::Direction(g.Row(2))), 0.0f, 0.5f, largestTurn, -kFullTurn);
        }
    ready = true;
}

bool DynBodySides::Constrain(Vec4& out, uint8_t& outFlag, const Vec4&, const Vec4& point, int32_t node, bool)
{
    if (!ready)
        return false;
    Vec4 p = point;
    bool moved = false;
    // With thresholdA 4 and a count of 3, nodes 0 to 3 meet the thigh planes one after another,
    // nodes 4 to 6 meet spineB, and nodes from 7 on meet spineA.
    if (node < thresholdA) {
        for (int32_t k = 0; k < thighCount; ++k)
            if (thighNodes[k] != nullptr && thighPlanes[k].ClampFront(p))
                moved = true;
    } else {
        moved = (node < thresholdB ? spineB : spineA).ClampFront(p);
    }
    if (moved)
        outFlag = 1;
    return ApplyMove(out, p, moved);
}
