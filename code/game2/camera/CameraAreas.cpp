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
    axes[0] = kVec4UnitX;
    axes[1] = kVec4UnitY;
    axes[2] = kVec4UnitZ;
    kind = kCameraAreaPitch;
    yaw = 0.0f;
    pitch = 0.0f;
    distance = -1.0f;
}

void CameraArea::Build(ModelNode* areaNode)
{
    Clear();
    node = areaNode;
    const Mtx34& m = areaNode->world;
    // The camera's coordinates are the world's negated: the centre and the axes change sign, the extents
    // do not.
    centre = {-m.m[0][3], -m.m[1][3], -m.m[2][3], 1.0f};
    float* half[3] = {&halfExtents.x, &halfExtents.y, &halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        const Vec4 axis = {-m.m[0][i], -m.m[1][i], -m.m[2][i], 0.0f};
        const float length = Vec3Length(axis);
        *half[i] = 0.5f * length;
        axes[i] = length > 0.0f ? Vec4{axis.x / length, axis.y / length, axis.z / length, 0.0f} : kVec4Zero;
    }
    radius2 = halfExtents.x * halfExtents.x + halfExtents.y * halfExtents.y + halfExtents.z * halfExtents.z;

    const float kindValue = Param(areaNode, kCameraAreaKindParam);
    kind = kCameraAreaPitch;
    if (kindValue != FLT_MAX)
        kind = kindValue < 1.5f ? kCameraAreaYaw : kindValue >= 2.5f ? kCameraAreaYawPitch : kCameraAreaPitch;
    const float yawValue = Param(areaNode, kCameraAreaYawParam);
    const float pitchValue = Param(areaNode, kCameraAreaPitchParam);
    const float distanceValue = Param(areaNode, kCameraAreaDistanceParam);
    // A missing value adds nothing: the box's facing, a level pitch, no distance.
    yaw = Vec3GetYaw(axes[2]) + (yawValue == FLT_MAX ? 0.0f : yawValue * kDegrees);
    pitch = pitchValue == FLT_MAX ? 0.0f : -pitchValue * kDegrees;
    distance = distanceValue == FLT_MAX ? -1.0f : distanceValue;
}

bool CameraArea::Contains(float* distance2, const Vec4& position, bool grow) const
{
    const float g = grow ? CameraAreaSet::kGrow : 0.0f;
    const Vec4 half = {halfExtents.x + g, halfExtents.y + g, halfExtents.z + g, 0.0f};
    const float r2 = grow ? half.x * half.x + half.y * half.y + half.z * half.z : radius2;
    const Vec4 d = {position.x - centre.x, position.y - centre.y, position.z - centre.z, 0.0f};
    const float d2 = Vec3LengthSq(d);
    if (distance2 != nullptr)
        *distance2 = d2;
    if (d2 > r2)
        return false;
    return std::fabs(Vec3Dot(d, axes[0])) <= half.x && std::fabs(Vec3Dot(d, axes[1])) <= half.y &&
           std::fabs(Vec3Dot(d, axes[2])) <= half.z;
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
                    break;
                }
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
    if (current >= 0 && entries[current].Contains(nullptr, position, true))
        return;
    const int32_t old = current;
    current = -1;
    float best = FLT_MAX;
    int32_t seen = 0;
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
