// The mesh draw's position matrices and display lists, the shape-only draw, and the skin matrices they load.
#include <cmath>

#include "console/gx/GxDisplayList.h"
#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawEntry.h"
#include "game2/model/ModelDrawState.h"
#include "game2/model/ModelMeshDraw.h"
#include "game2/model/ModelPrimitives.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// LoadRigid loads light view x model into this texture matrix while a receiver pass is on.
constexpr uint32_t kReceiverTexMatrix = 24;

// A bound node stands in for the node's own matrix. Callers also use the address of the result's
// world matrix as the key in ModelDraw.lastMatrix, so it has to be a reference into the node and
// not a copy.
const ModelNode& MatrixSource(const ModelNode& node)
{
    return node.boundNode != nullptr ? *node.boundNode : node;
}

// The node's positions change every frame (shapes, vertex animation): its lists must not be kept converted.
bool CpuVertices(const ModelNode& node)
{
    return node.morph != nullptr || node.vertexAnim != nullptr;
}

// Puts view x model in position matrix id. It leaves ModelDraw.lastMatrix alone, so a caller that
// overwrites matrix 0 has to update or clear that record itself.
void LoadView(const Mtx34& model, uint32_t id)
{
    Mtx34 m;
    Mtx34Concat(&GcRender.view, &model, &m);
    GxLoadPosMatrix(m, id);
}

// The skin's bones from the mesh's first one to the end of its binding, each view x (projection x) skin
// matrix, as position matrices 0, 3, 6 ...
void LoadSkin(const ModelMesh& mesh, const Mtx34* projection)
{
    const ModelBinding& binding = *mesh.skin->binding;
    uint32_t id = 0;
    // mesh.skin points into binding.groups, so the loop begins partway through the array. With 5
    // groups and the skin at group 2, groups 2, 3 and 4 go to ids 0, 3 and 6; the step is 3
    // because a position matrix takes three rows.
    for (const ModelBindingGroup* bone = mesh.skin; bone < binding.groups + binding.groupCount; ++bone, id += 3) {
        if (projection == nullptr) {
            LoadView(bone->skinMatrix, id);
            continue;
        }
        Mtx34 flattened;
        // The skin matrix acts first and the flattening second, so the projection works on
        // vertices that are already posed.
        Mtx34Concat(projection, &bone->skinMatrix, &flattened);
        LoadView(flattened, id);
    }
}

// Skinned lists with a payload beyond an empty head only.
void CallSkinnedLists(const ModelMesh& mesh, bool cpuVertices)
{
    ForEachModelBlock(mesh, [&](const uint8_t* payload, uint32_t size) {
        if ((size & kModelBlockSizeMask) > 32)
            GxCallDisplayList(payload, size & kModelBlockSizeMask, cpuVertices);
    });
}

// Every block; the size's flag bit is no part of the list (it would send the emulation past the block).
void CallRigidLists(const ModelMesh& mesh, bool cpuVertices)
{
    ForEachModelBlock(mesh, [&](const uint8_t* payload, uint32_t size) {
        GxCallDisplayList(payload, size & kModelBlockSizeMask, cpuVertices);
    });
}

// world x (rotation about the node's own Z axis that turns its X axis toward the camera), translation kept.
Mtx34 TurnedToCamera(const Mtx34& world)
{
    const Vec3 x = {world.m[0][0], world.m[1][0], world.m[2][0]};
    const Vec3 y = {world.m[0][1], world.m[1][1], world.m[2][1]};
    const Vec3 z = {world.m[0][2], world.m[1][2], world.m[2][2]};
    const Vec3& eye = GcRender.cameraEye;
    Vec3 v = {eye.x - world.m[0][3], eye.y - world.m[1][3], eye.z - world.m[2][3]};
    const float zz = z.x * z.x + z.y * z.y + z.z * z.z;
    // Takes out the part of the camera direction that lies along Z, leaving what a turn about Z
    // can follow. With z = (0, 0, 2) and v = (3, 0, 4), along is 8 / 4 = 2 and v becomes (3, 0,
    // 0). A Z axis scaled to zero would divide by zero, so it skips the step.
    if (zz != 0.0f) {
        const float along = (v.x * z.x + v.y * z.y + v.z * z.z) / zz;
        v = {v.x - along * z.x, v.y - along * z.y, v.z - along * z.z};
    }
    const float length2 = v.x * v.x + v.y * v.y + v.z * v.z;
    // The camera lies almost on the Z axis, so no direction is left to normalise; a fixed one
    // avoids dividing by a length near zero.
    if (length2 <= 9.999999e-7f) {
        v = {1.0f, 0.0f, 0.0f};
    } else {
        const float inverse = 1.0f / std::sqrt(length2);
        v = {v.x * inverse, v.y * inverse, v.z * inverse};
    }
    const float dot = v.x * x.x + v.y * x.y + v.z * x.z;
    // Rounding or a scaled X axis can push the dot product outside -1 to 1, where acos gives NaN.
    float angle = dot <= -1.0f ? kPi : dot >= 1.0f ? 0.0f : std::acos(dot);
    // acos yields 0 to pi and cannot tell the two sides apart; the side of the Y axis on which the
    // camera lies gives the sign.
    if (v.x * y.x + v.y * y.y + v.z * y.z < 0.0f)
        angle = -angle;
    Mtx34 rotation = world;
    // The turn must not move the node, so the translation is taken out before the product and put
    // back after it.
    rotation.m[0][3] = rotation.m[1][3] = rotation.m[2][3] = 0.0f;
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Z', angle);
    Mtx34 out;
    Mtx34Concat(&turn, &rotation, &out);
    out.m[0][3] = world.m[0][3];
    out.m[1][3] = world.m[1][3];
    out.m[2][3] = world.m[2][3];
    return out;
}

Mtx34 Times(const Mtx34& a, const Mtx34& b)
{
    Mtx34 out;
    Mtx34Concat(&a, &b, &out);
    return out;
}

// Position matrix 0 of a rigid mesh whose node changed, remembered by the matrix it came from.
void LoadRigid(const MeshDraw& d)
{
    const ModelNode& source = MatrixSource(*d.node);
    const ModelDrawEntry* entry = d.entry;
    bool turned, billboard, heading;
    if (entry != nullptr) {
        turned = (entry->turn & 1) != 0;
        billboard = (entry->flags & ModelDrawEntryFlag::kBillboard) != 0;
        heading = (entry->flags & ModelDrawEntryFlag::kCameraHeading) != 0;
    } else {
        turned = (d.drawOptions & ModelDrawOption::kFaceCamera) != 0;
        billboard = (d.nodeFlags & ModelNodeFlag::kBillboard) != 0;
        heading = (d.drawOptions & ModelDrawOption::kCameraHeading) != 0;
    }
    const bool plainEntry = entry != nullptr && !turned && !billboard && !heading;
    // The address identifies the matrix, not its contents. A plain entry is known by its own copy,
    // the other draws by the source node's world matrix.
    const Mtx34* remembered = plainEntry ? &entry->matrix : &source.world;
    // A deferred draw turns toward the camera and follows its heading anew every time.
    const bool mayKeep = entry == nullptr || billboard || plainEntry;
    Mtx34 model;
    // When several kinds are set, facing the camera wins over the billboard, and the billboard
    // over the heading.
    if (turned)
        model = TurnedToCamera(source.world);
    else if (billboard)
        model = Times(source.world, GcRender.billboard);
    else if (heading)
        model = Times(source.world, GcRender.facing);
    else
        model = *remembered;
    if (!mayKeep || remembered != ModelDraw.lastMatrix) {
        LoadView(model, 0);
        ModelDraw.lastMatrix = remembered;
    }
    // Loaded even when position matrix 0 was kept, since lastMatrix says nothing about what the
    // texture matrix holds.
    if (ModelDraw.receiverPass != 0)
        GxLoadTexMatrix(Times(ModelDraw.lightView, model), kReceiverTexMatrix);
}

// Rebuilds each group's skin matrix as the weighted sum of bone world x bone second, times the
// node's second. It reads the bones' world matrices, so those must be up to date first. Weights
// 0.75 and 0.25 on products with x translations 0 and 4 give a sum with x translation 1.
void UpdateNodeSkins(ModelNode& node)
{
    for (uint32_t b = 0; b < node.bindingCount; ++b) {
        ModelBinding& binding = node.bindings[b];
        for (uint32_t g = 0; g < binding.groupCount; ++g) {
            ModelBindingGroup& group = binding.groups[g];
            Mtx34 sum = {};
            for (uint32_t e = 0; e < group.entryCount; ++e) {
                const ModelBoneBinding& entry = group.entries[e];
                const ModelNode* bone = entry.boundBone != nullptr ? entry.boundBone : entry.bone;
                // A bone that was not found adds nothing, and its weight is not shared out among
                // the others.
                if (bone == nullptr)
                    continue;
                const Mtx34 weighted = Times(bone->world, bone->second);
                const float w = entry.record->weight;
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 4; ++c)
                        sum.m[r][c] += w * weighted.m[r][c];
            }
            group.skinMatrix = Times(sum, node.second);
        }
    }
}

} // namespace

void DrawMatricesAndLists(const MeshDraw& d)
{
    const ModelMesh& mesh = *d.mesh;
    const bool cpuVertices = CpuVertices(*d.node);
    if (mesh.skin == nullptr) {
        if (d.nodeChanged)
            LoadRigid(d);
        CallRigidLists(mesh, cpuVertices);
        return;
    }
    // The projection is built before any matrix is loaded, so a failure draws nothing and leaves
    // matrix 0 and its record as they were.
    if (d.shadowMesh) {
        Mtx34 projection;
        if (!d.node->model->BuildShadowMeshProjection(projection))
            return;
        LoadSkin(mesh, &projection);
    } else {
        LoadSkin(mesh, nullptr);
    }
    CallSkinnedLists(mesh, cpuVertices);
    // LoadSkin has overwritten position matrix 0; without this a later rigid mesh could match the
    // old address and draw with a bone's matrix.
    ModelDraw.lastMatrix = nullptr;
}

// Draws the shape with a vertex preset counted from presetBase: 3 above it for skinned meshes, 5
// above it for rigid ones. No material is set here.
void ModelMesh::DrawGeometry(ModelMesh* mesh, int32_t presetBase)
{
    if (mesh->skin != nullptr) {
        GcSetVertexPreset(presetBase + 3);
        LoadSkin(*mesh, nullptr);
        CallSkinnedLists(*mesh, false);
        ModelDraw.lastMatrix = nullptr;
        return;
    }
    GxMarkTexMatrixState();
    const ModelNode& source = MatrixSource(*mesh->node);
    // A billboard is loaded without asking lastMatrix, and the record is then cleared because
    // matrix 0 no longer holds the plain world matrix.
    if ((mesh->node->record->flags & ModelNodeFlag::kBillboard) != 0) {
        LoadView(Times(source.world, GcRender.billboard), 0);
        ModelDraw.lastMatrix = nullptr;
    } else if (&source.world != ModelDraw.lastMatrix) {
        LoadView(source.world, 0);
        ModelDraw.lastMatrix = nullptr;
    }
    GcSetVertexPreset(presetBase + 5);
    CallRigidLists(*mesh, false);
}

// Follows the model's list of bound nodes instead of its tree, so nodes without bindings cost
// nothing.
void Model::UpdateSkinMatrices()
{
    for (ModelNode* node = firstBoundNode; node != nullptr; node = node->nextBound)
        UpdateNodeSkins(*node);
}

// The same update for one node and its descendants, leaving its siblings out.
void ModelNode::UpdateSkinMatrices(ModelNode* node)
{
    WalkModelTree(node, true, false, [](ModelNode* n) { UpdateNodeSkins(*n); });
}
