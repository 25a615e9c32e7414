/*
 * Turns marked stage nodes into boxes and finds the one that holds a position. Adding a subtree
 * copies each marked node's matrix and parameters into a free entry, so an area stays put if its
 * node moves later. Search works on those copies and leaves its result as an index in current,
 * which removal resets when that entry is cleared.
 */
#include "game2/camera/CameraAreas.h"

#include <cmath>
#include <cstring>

#include "game2/model/GameUtility.h"
#include "game2/model/ModelData.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VectorAngles.h"

namespace {

constexpr float kDegrees = kPi / 180.0f;

bool IsAreaNode(const ModelNode* node)
{
    return node->record != nullptr && std::strncmp(node->record->name, "CAMAREA", 7) == 0;
}

// Node parameter index as a float, or FLT_MAX when the node does not set it.
float Param(const ModelNode* node, int32_t index)
{
    // The record is read unchecked: Build reaches this only for nodes IsAreaNode accepted, which
    // have one.
    const float value = ModelBigEndianFloat(node->record->params[index]);
    return value == kModelParamUnset ? FLT_MAX : value;
}

} // namespace

void CameraArea::Clear()
{
    node = nullptr;
    centre = kVec4Origin;
    halfExtents = kVec4Zero;
    radius2 = 0.0f;
    toLocal = kMatrix44Identity;
    kind = 0;
    yaw = 0.0f;
    pitch = 0.0f;
    distance = -1.0f;
}

void CameraArea::Build(ModelNode* areaNode)
{
    Clear();
    node = areaNode;
    const Mtx34& m = areaNode->world;
    // The matrix's columns are the node's axes and its translation; the camera's coordinates are the
    // world's negated, so the centre changes sign (the box's axes may keep theirs: only their lines count).
    Vec4 y;
    Vec4 z;
    Vec3NormalizeSafe({m.m[0][1], m.m[1][1], m.m[2][1], 0.0f}, y);
    Vec3NormalizeSafe({m.m[0][2], m.m[1][2], m.m[2][2], 0.0f}, z);
    const Vec4 x = Vec3Cross(y, z);
    centre = {-m.m[0][3], -m.m[1][3], -m.m[2][3], 1.0f};
    Matrix44 frame;
    // The signs do not matter to Contains, whose box is symmetric, but the third row also gives
    // the yaw below, so its minus must stay.
    frame.SetRows({x.x, x.y, x.z, 0.0f}, {-y.x, -y.y, -y.z, 0.0f}, {-z.x, -z.y, -z.z, 0.0f}, centre);

    float* half[3] = {&halfExtents.x, &halfExtents.y, &halfExtents.z};
    for (int i = 0; i < 3; ++i)
        if (const float size = Param(areaNode, kCameraAreaSizeParam + i); size != FLT_MAX)
            *half[i] = size;
    // Sizes are full lengths: 20 by 20 by 20 gives half extents of 10 and a radius2 of 300.
    halfExtents = {halfExtents.x * 0.5f, halfExtents.y * 0.5f, halfExtents.z * 0.5f, 0.0f};
    radius2 = Vec3LengthSq(halfExtents);
    frame.GetInverse(toLocal);

    const float kindValue = Param(areaNode, kCameraAreaKindParam);
    kind = kCameraAreaPitch;
    if (kindValue != FLT_MAX)
        kind = kindValue < 1.5f ? kCameraAreaYaw : kindValue >= 2.5f ? kCameraAreaYawPitch : kCameraAreaPitch;

    // The heading of the box's third row, in the horizontal plane.
    Vec4 heading;
    Vec3NormalizeSafe({frame.m[2][0], 0.0f, frame.m[2][2], 0.0f}, heading);
    // Rounding can push a unit component just past 1, where acos gives NaN, hence the two end
    // cases. The cosine loses the side, which the sign of x restores: heading (-1, 0, 0) gives 90
    // degrees, then -90, and an offset of 30 makes it -60.
    yaw = heading.z >= 1.0f ? 0.0f : heading.z <= -1.0f ? kPi : std::acos(heading.z);
    if (heading.x < 0.0f)
        yaw = -yaw;
    if (const float offset = Param(areaNode, kCameraAreaYawParam); offset != FLT_MAX)
        yaw = offset * kDegrees + yaw;
    const float pitchValue = Param(areaNode, kCameraAreaPitchParam);
    pitch = pitchValue == FLT_MAX ? 0.0f : -(pitchValue * kDegrees);
    const float value = Param(areaNode, kCameraAreaValueParam);
    distance = value == FLT_MAX ? -1.0f : value;
}

bool CameraArea::Contains(float* distance2, const Vec4& position, bool withMargin) const
{
    Vec4 h = halfExtents;
    float r2 = radius2;
    if (withMargin) {
        h = {h.x + kMargin, h.y + kMargin, h.z + kMargin, 0.0f};
        r2 = Vec3LengthSq(h);
    }
    const float d2 = Vec3DistSq(centre, position);
    if (distance2 != nullptr)
        *distance2 = d2;
    // The sphere encloses the box, so this cheap test rejects far points before the transform. The
    // distance is already written by then, even when the answer is false.
    if (r2 < d2)
        return false;
    // The point times toLocal, its own fourth component included.
    float local[3];
    // Position must be in the negated camera coordinates with w 1, or the translation row is not
    // applied in full.
    for (int k = 0; k < 3; ++k)
        local[k] = position.x * toLocal.m[0][k] + position.y * toLocal.m[1][k] + position.z * toLocal.m[2][k] +
                   position.w * toLocal.m[3][k];
    return std::fabs(local[0]) <= h.x && std::fabs(local[1]) <= h.y && std::fabs(local[2]) <= h.z;
}

CameraAreaSet::CameraAreaSet() : count(0), current(-1)
{
    for (CameraArea& area : entries)
        area.Clear();
}

void CameraAreaSet::Walk(ModelNode* node, bool add)
{
    for (; node != nullptr; node = node->nextSibling) {
        if (IsAreaNode(node)) {
            for (int32_t i = 0; i < kCapacity; ++i) {
                CameraArea& area = entries[i];
                if (add && area.node == nullptr) {
                    area.Build(node);
                    // Without this break one node would fill every free entry.
                    break;
                }
                // No break here: a subtree added twice holds two entries per node, and both are
                // cleared. The nodes must still exist, since the walk reads their names and links.
                if (!add && area.node == node) {
                    area.Clear();
                    if (current == i)
                        current = -1;
                }
            }
        }
        Walk(node->firstChild, add);
    }
}

int32_t CameraAreaSet::Recount()
{
    count = 0;
    for (const CameraArea& area : entries)
        if (area.node != nullptr)
            ++count;
    return count;
}

int32_t CameraAreaSet::AddModelAreas(ModelNode* root)
{
    Walk(root, true);
    return Recount();
}

int32_t CameraAreaSet::RemoveModelAreas(ModelNode* root)
{
    Walk(root, false);
    return Recount();
}

void CameraAreaSet::Search(const Vec4& position)
{
    // The margin stops flicker at a border: with a half extent of 10 an area is entered at 10 and
    // left only beyond 15. Until then even a nearer area cannot take over.
    if (current >= 0 && entries[current].Contains(nullptr, position, true))
        return;
    const int32_t old = current;
    current = -1;
    float best = FLT_MAX;
    int32_t seen = 0;
    // Removal leaves gaps, so the loop counts used entries instead of stopping at a free one: with
    // entries 0 and 7 in use it ends after 7. This relies on count being current, which Recount
    // ensures after each walk.
    for (int32_t i = 0; i < kCapacity && seen < count; ++i) {
        const CameraArea& area = entries[i];
        if (area.node == nullptr)
            continue;
        ++seen;
        float d2;
        if (i != old && area.Contains(&d2, position, false) && d2 < best) {
            current = i;
            best = d2;
        }
    }
}
