// View culling of nodes, of their projected shadows and of boxes around a model. A node's bounding volume
// is made by its first view test, from its record's local box: a sphere with a distance limit for a small
// node, a box otherwise; it keeps the world matrix it was computed for, so a node that did not move is
// tested without recomputing it.
#include <cmath>
#include <cstring>

#include "console/mtx/Mtx34.h"
#include "game2/model/Model.h"
#include "game2/model/ShadowProjection.h"
#include "game2/model/ViewFrustum.h"
#include "libsrc2/ravav/render/GcRenderState.h"

struct NodeBoundsSphere {
    Vec3 centre;
    float radius;
    float limitSquared; // culled beyond this squared distance from the eye; 0 for no limit
    Mtx34 matrix;
};

struct NodeBoundsBox {
    OrientedBounds box;
    Mtx34 matrix;
};

namespace {

// A node whose local box has a half diagonal under this is bounded by a sphere.
constexpr float kSmallNodeSquared = 100.0f;

// The matrix a node's bounds follow: a skinned node's first bone, else the node's own world matrix.
const Mtx34& BoundsMatrix(const ModelNode& node)
{
    if (node.meshCount != 0) {
        const ModelBindingGroup* skin = node.meshes[0].skin;
        if (skin != nullptr && skin->entryCount != 0 && skin->entries[0].bone != nullptr)
            return skin->entries[0].bone->world;
    }
    return node.world;
}

bool SameMatrix(const Mtx34& a, const Mtx34& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (a.m[r][c] != b.m[r][c])
                return false;
    return true;
}

Vec3 Column(const Mtx34& m, int c, float scale)
{
    return {m.m[0][c] * scale, m.m[1][c] * scale, m.m[2][c] * scale};
}

OrientedBounds BoxUnder(const Mtx34& m, const float centre[3], const float half[3])
{
    OrientedBounds box;
    const Vec3 local = {centre[0], centre[1], centre[2]};
    Mtx34MultVec(&m, &local, &box.centre);
    for (int a = 0; a < 3; ++a)
        box.axes[a] = Column(m, a, half[a]);
    return box;
}

bool Unbounded(const ModelNode& node)
{
    return node.bindingCount != 0 || node.model->isChild != 0;
}

} // namespace

bool ModelNode::TestVisible(ModelNode* node)
{
    if (Unbounded(*node))
        return false;
    const Mtx34& m = BoundsMatrix(*node);
    const float* centre = node->record->boxCentre;
    const float* half = node->record->boxHalfExtents;
    if (node->boundsSphere == nullptr && node->boundsBox == nullptr) {
        const float squared = half[0] * half[0] + half[1] * half[1] + half[2] * half[2];
        if (squared < kSmallNodeSquared) {
            const float r = std::sqrt(squared);
            const float limit = r / 10.0f * 700.0f + 300.0f;
            // A stored matrix of NaNs equals no matrix, so the first test computes the centre.
            NodeBoundsSphere* sphere = new NodeBoundsSphere{{}, r, limit * limit, {}};
            memset(&sphere->matrix, 0xFF, sizeof(Mtx34));
            node->boundsSphere = sphere;
        } else {
            NodeBoundsBox* box = new NodeBoundsBox{};
            memset(&box->matrix, 0xFF, sizeof(Mtx34));
            node->boundsBox = box;
        }
    }
    if (NodeBoundsSphere* sphere = static_cast<NodeBoundsSphere*>(node->boundsSphere)) {
        if (!SameMatrix(m, sphere->matrix)) {
            const Vec3 local = {centre[0], centre[1], centre[2]};
            Mtx34MultVec(&m, &local, &sphere->centre);
            sphere->matrix = m;
        }
        if (sphere->limitSquared > 0.0f) {
            const Vec3& eye = GcRender.cameraEye;
            const float dx = sphere->centre.x - eye.x, dy = sphere->centre.y - eye.y, dz = sphere->centre.z - eye.z;
            if (dx * dx + dy * dy + dz * dz > sphere->limitSquared)
                return true;
        }
        return ViewFrustum::SphereOutside(ViewFrustum::Current(), sphere->centre, sphere->radius);
    }
    NodeBoundsBox* box = static_cast<NodeBoundsBox*>(node->boundsBox);
    if (!SameMatrix(m, box->matrix)) {
        box->box = BoxUnder(m, centre, half);
        box->matrix = m;
    }
    return ViewFrustum::BoxOutside(ViewFrustum::Current(), box->box);
}

bool ModelNode::IsShadowOutsideView(ModelNode* node)
{
    if (Unbounded(*node))
        return false;
    const Model& model = *node->model;
    Mtx34 projection;
    bool built;
    if (model.shadowMesh != 0) {
        built = model.BuildShadowMeshProjection(projection);
    } else {
        const Mtx34& w = node->world;
        built = ShadowProjection::Build(projection, nullptr, w.m[1][3], w.m[0][3], w.m[2][3], 1.0f, nullptr);
    }
    // A shadow that cannot be projected is not drawn, so there is nothing in view.
    if (!built)
        return true;
    Mtx34 flattened;
    Mtx34Concat(&projection, &BoundsMatrix(*node), &flattened);
    return ViewFrustum::BoxOutside(ViewFrustum::Current(),
                                   BoxUnder(flattened, node->record->boxCentre, node->record->boxHalfExtents));
}

void ModelNode::FreeBounds(ModelNode* node)
{
    delete static_cast<NodeBoundsSphere*>(node->boundsSphere);
    delete static_cast<NodeBoundsBox*>(node->boundsBox);
    node->boundsSphere = nullptr;
    node->boundsBox = nullptr;
}

bool Model::IsOutsideView(const Vec4& halfExtents, float forwardOffset) const
{
    OrientedBounds box;
    const float half[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    Vec3 axis[3];
    for (int a = 0; a < 3; ++a) {
        const Vec3 column = Column(rootMatrix, a, 1.0f);
        const float length = std::sqrt(column.x * column.x + column.y * column.y + column.z * column.z);
        const float scale = length > 0.0f ? 1.0f / length : 0.0f;
        axis[a] = {column.x * scale, column.y * scale, column.z * scale};
        box.axes[a] = {axis[a].x * half[a], axis[a].y * half[a], axis[a].z * half[a]};
    }
    box.centre = {rootMatrix.m[0][3], rootMatrix.m[1][3], rootMatrix.m[2][3]};
    if (forwardOffset != 0.0f) {
        box.centre.x += axis[2].x * forwardOffset;
        box.centre.y += axis[2].y * forwardOffset;
        box.centre.z += axis[2].z * forwardOffset;
    }
    return ViewFrustum::BoxOutside(ViewFrustum::Current(), box);
}

bool Model::IsSphereOutsideView() const
{
    return ViewFrustum::SphereOutside(ViewFrustum::Current(), {position.x, position.y, position.z}, shadowRadius);
}

bool Model::IsTreeOutsideView()
{
    return firstRoot == nullptr || ModelNode::IsTreeOutsideView(firstRoot, true, true);
}

bool Model::BuildShadowMeshProjection(Mtx34& out) const
{
    const Vec3 normal = {shadowNormal[0], shadowNormal[1], shadowNormal[2]};
    const float height = shadowPlaneMark != 0 ? shadowPlaneHeight : position.y;
    return ShadowProjection::Build(out, shadowNormalMark != 0 ? &normal : nullptr, height, position.x, position.z,
                                   shadowStrength, nullptr);
}
