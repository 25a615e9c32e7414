// Model::Draw and the node walk: culling, near fading, the choice between drawing a mesh now and filing it
// in the deferred lists, shadow meshes, child and attached models, screen mode and the mirrored pass.
#include <cmath>

#include "console/gx/GxPixelState.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelDrawState.h"
#include "game2/model/VertexAnim.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr uint8_t kBlendAlpha = 3;
constexpr uint32_t kCullBack = 2;

// The tests go from the outside in, because a mesh can lack a material, a material can have no
// layers and a layer can have no texture. DrawMeshes follows all three pointers once this has
// passed.
bool FirstLayerTextured(const ModelMesh& mesh)
{
    return mesh.material != nullptr && mesh.material->layerCount != 0 && mesh.material->layers[0].texture != nullptr;
}

// Nodes closer to the eye than their fade distance fade linearly to nothing at the eye.
void FadeNearCamera(ModelNode& node)
{
    const float fade = ModelBigEndianFloat(node.record->fadeDistance);
    // A fade distance of zero means no fading, and the node keeps whatever alpha it has.
    if (fade == 0.0f)
        return;
    const Vec3& eye = GcRender.cameraEye;
    const float dx = node.world.m[0][3] - eye.x, dy = node.world.m[1][3] - eye.y, dz = node.world.m[2][3] - eye.z;
    const float distance2 = dx * dx + dy * dy + dz * dz;
    int32_t alpha = 255;
    // Comparing squares spares the square root for nodes out of range. With a fade distance of 100
    // and the eye 25 away, 10000 > 625 holds and alpha becomes 25 / 100 * 255 = 63.75, cut to 63.
    if (fade * fade > distance2) {
        alpha = TruncToInt32(std::sqrt(distance2) / fade * 255.0f);
        ClampInPlace(alpha, 0, 255);
    }
    // Also called with 255, so that a node leaving the fade range does not keep its last faded
    // value. DrawMeshes takes an enabled alpha of 255 as opaque.
    ModelNode::SetAlpha(&node, true, uint8_t(alpha), kBlendAlpha);
}

// Each textured mesh of the node: now, or into the deferred lists by its node's and material's marks.
void DrawMeshes(ModelNode& node)
{
    const uint32_t flags = node.record->flags;
    const uint8_t options = node.record->drawOptions[0];
    for (uint32_t m = 0; m < node.meshCount; ++m) {
        ModelMesh& mesh = node.meshes[m];
        if (!FirstLayerTextured(mesh))
            continue;
        // The first matching test below decides. A deferred, translucent or faded mesh is
        // therefore filed by that mark even when its node also asks for the second list.
        const ModelMaterial& material = *mesh.material;
        // Looked at only for single-layer meshes without the cut-out option: a blend mask or a
        // texture with alpha defers those, while several layers or a cut-out draw at once whatever
        // the texture holds.
        const MaterialLayer& first = material.layers[0];
        if ((flags & ModelNodeFlag::kDeferred) != 0 || (mesh.record->translucent & 1) != 0 ||
            (node.alphaEnable != 0 && node.alpha != 255))
            ModelDrawList::Add(&mesh, false, node.sortKey, false);
        else if ((options & ModelDrawOption::kSecondList) != 0 || node.blendMode == 0)
            ModelDrawList::Add(&mesh, false, node.sortKey, true);
        else if (material.layerCount > 1 || (options & ModelDrawOption::kCutOut) != 0)
            ModelMesh::Draw(&mesh, nullptr);
        else if ((first.record->flags & ModelLayerFlag::kBlendMask) != 0 || first.texture->entry.hasAlpha != 0)
            ModelDrawList::Add(&mesh, false, node.sortKey, false);
        else
            ModelMesh::Draw(&mesh, nullptr);
    }
}

} // namespace

// Returns whether the node or anything under it passed its view test; testOnly takes the same walk
// without drawing. A filter limits the mesh part to one node, but the other nodes are still walked
// to reach it.
bool ModelNode::Draw(ModelNode* node, bool screenMode, bool testOnly, ModelNode* filter)
{
    // An invisible node, or one bound to an invisible node, ends the walk here, so its children
    // and attached model are skipped too.
    if (node->visible == 0 || (node->boundNode != nullptr && node->boundNode->visible == 0))
        return false;
    Model& model = *node->model;
    bool result = false;
    if (node->meshCount != 0 && (filter == nullptr || filter == node)) {
        const bool receiver = ModelDraw.receiverPass != 0;
        bool culled = false;
        bool shadowHidden = false;
        // The receiver pass uses only the shadow branch below: shadowHidden stays false, so the
        // node's meshes are drawn at once with no view test and no list.
        if (receiver) {
            culled = true;
        } else {
            // The shadow gets a view test of its own, as it can be in view when the node is not.
            // Nodes without a shadow mesh count as hidden and skip that test.
            shadowHidden = model.shadowMesh != 0 || (node->record->flags & ModelNodeFlag::kShadowMesh) != 0
                               ? ModelNode::IsShadowOutsideView(node)
                               : true;
            // The hidden mark culls the node's own meshes without a test, yet its shadow meshes
            // can still be filed and its children are still walked.
            if (model.hiddenMark != 0)
                culled = true;
            else if (model.neverCull == 0)
                culled = ModelNode::TestVisible(node);
        }
        node->culled = culled ? 1 : 0;
        if (!culled) {
            result = true;
            if (!testOnly) {
                // Fading has to come before DrawMeshes, which chooses between drawing and filing
                // by the node's alpha.
                FadeNearCamera(*node);
                if (node->vertexAnim != nullptr)
                    node->vertexAnim->Apply();
                DrawMeshes(*node);
            }
        }
        if (!shadowHidden) {
            result = true;
            if (!testOnly)
                for (uint32_t m = 0; m < node->meshCount; ++m) {
                    ModelMesh& mesh = node->meshes[m];
                    if (receiver)
                        ModelMesh::Draw(&mesh, nullptr);
                    else if (FirstLayerTextured(mesh))
                        ModelDrawList::Add(&mesh, model.shadowMesh != 0, node->sortKey, false);
                }
        }
    }
    // With a table of drawable nodes Model::Draw visits each entry itself, and descending here
    // would draw children twice. The recursive call stands left of the || so that it runs even
    // when result is already true.
    if (model.drawableNodes == nullptr)
        for (ModelNode* child = node->firstChild; child != nullptr; child = child->nextSibling)
            result = ModelNode::Draw(child, screenMode, testOnly, filter) || result;
    if (node->attachedModel != nullptr)
        result = node->attachedModel->Draw(screenMode, testOnly, filter) || result;
    return result;
}

// Sets up lighting, destination alpha and camera, draws the nodes and then the child models, and
// undoes the setup. Children and attached models skip lighting and destination alpha, which the
// draw of the model they hang on takes care of. The early returns all come before the setup, so
// they leave nothing to undo.
bool Model::Draw(bool screenMode, bool testOnly, ModelNode* filter)
{
    if (materials == nullptr || state != kModelBuilt)
        return false;
    if (distortionPending != 0) {
        distortionPending = 0;
        ModelNode::SetupDistortion(firstRoot);
    }
    if (owner != nullptr && owner->firstRoot != nullptr && owner->firstRoot->visible == 0)
        return false;
    // A negative scale leaves the model's alpha alone. Otherwise 0.5 gives 127 and anything from 1
    // up gives 255; SetAlpha is called only when the value changes.
    if (alphaScale >= 0.0f) {
        if (alphaScale == 0.0f)
            return false;
        const int32_t scaled = alphaScale >= 1.0f ? 255 : TruncToInt32(alphaScale * 255.0f);
        if (scaled != alpha)
            SetAlpha(true, scaled, kBlendAlpha);
    }
    // Tested after the scaling, because a tiny scale such as 0.003 truncates to alpha 0 and must
    // end the draw as well.
    if (alphaEnable != 0 && alpha == 0)
        return false;
    // SettleLights compares this pointer with each light's owner to drop lights that belong to
    // another model.
    ModelDraw.drawing = this;
    const bool linked = isChild != 0 || attachedTo != nullptr;
    const bool receiver = ModelDraw.receiverPass != 0;
    Vec3 eye, target, up;
    if (!receiver && !testOnly) {
        if (!linked) {
            if (ModelDraw.shadowTextureRender == 0) {
                Lighting::ApplyLightSet();
                Lighting::LoadPointLight();
                Lighting::ApplyPointLightOnly();
            }
            if (destinationAlpha != 0) {
                GxSetAlphaWriteEnable(true);
                GxSetDstAlpha(true, destinationAlphaValue);
            }
        }
        ModelDraw.ClearMeshMemory();
        // The nodes' light masks are kept between draws and computed again only when the key of
        // the light set differs from the one they were made for.
        if (Lighting::GetState().key != lightSetKey) {
            lightSetKey = Lighting::GetState().key;
            for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
                ModelNode::ComputeLightMasks(root);
        }
        if (screenMode) {
            // Meshes already filed belong to the camera in use, so they are flushed before the
            // projection changes. The model's own meshes are flushed below, before the old camera
            // comes back.
            if (alphaEnable != 0)
                ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);
            GcGetCamera(&eye, &target, &up);
            SetModelScreenProjection();
        }
    }

    bool result = false;
    if (drawableNodes != nullptr) {
        for (uint32_t i = 0; i < drawableCount; ++i)
            result = ModelNode::Draw(drawableNodes[i], screenMode, testOnly, filter) || result;
    } else {
        for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
            result = ModelNode::Draw(root, screenMode, testOnly, filter) || result;
    }
    for (int32_t i = 0; i < childCount; ++i) {
        if (shadowMesh != 0 && !testOnly)
            children[i]->SetShadowMeshFlag(true);
        result = children[i]->Draw(screenMode, testOnly, filter) || result;
    }
    // Must test the same conditions as the setup above, since eye, target and up are filled in
    // only there.
    if (screenMode && !testOnly && !receiver) {
        if (alphaEnable != 0)
            ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, true, false);
        GcSetCamera(&eye, &target, &up);
    }
    if (!linked && !receiver && !testOnly) {
        if (destinationAlpha != 0) {
            GxSetAlphaWriteEnable(false);
            GxSetDstAlpha(false, 255);
        }
        if (ModelDraw.shadowTextureRender == 0)
            Lighting::Disable();
    }
    // Draws the model a second time with its y scale negated. The mark is cleared meanwhile, or
    // the nested Draw would enter this block again without end. The matrices are rebuilt twice:
    // once for the flipped scale and once for the restored one.
    if (mirrorDraw != 0) {
        mirrorDraw = 0;
        // While the lock is set ModelMesh::Draw does not choose a cull mode per node, so the mode
        // set here holds for the whole mirrored pass.
        GcModelCullLock = 1;
        GxSetCullMode(kCullBack);
        const Vec4 kept = scale;
        scale.y = -scale.y;
        rootValid = 0;
        UpdateMatrices(nullptr, false);
        Draw(false, false, nullptr);
        scale = kept;
        rootValid = 0;
        UpdateMatrices(nullptr, false);
        GcModelCullLock = 0;
        GxSetCullMode(kCullBack);
        mirrorDraw = 1;
    }
    DrawBoneEffects();
    return result;
}
