// Settings that owners change on whole models or subtrees, the links between models, and pose copies.
// Each whole-model setter has its own reach over root subtrees, attached models and child models.
#include <cctype>
#include <cstring>

#include "console/gx/GxTexObject.h"
#include "engine/core/ServiceCensus.h"
#include "game2/model/LightEntry.h"
#include "game2/model/Model.h"
#include "game2/model/ModelBuild.h"
#include "game2/model/ModelHooks.h"

namespace {

// Copied into a model by SetSoundEventHandler, so a later change does not reach models that
// already took the old one.
ModelSoundEventHandler g_characterSoundHandler = nullptr;
const CensusEntry g_settingsCensus("CharacterSoundEventHandler", [] { return g_characterSoundHandler != nullptr; });

// Every node of a subtree (the node, its children and their siblings), each once.
template <typename Visit>
void ForSubtree(ModelNode* node, Visit&& visit)
{
    // Parents come before their children. The starting node's own siblings are not visited, so
    // callers that want them loop over them.
    visit(node);
    for (ModelNode* child = node->firstChild; child != nullptr; child = child->nextSibling)
        ForSubtree(child, visit);
}

// Every node of every root subtree.
template <typename Visit>
void ForNodes(Model& model, Visit&& visit)
{
    for (ModelNode* root = model.firstRoot; root != nullptr; root = root->nextSibling)
        ForSubtree(root, visit);
}

// Calls apply on the model, on the models attached to its nodes (recursively) and on its child models.
template <typename Apply>
void ForLinkedModels(Model& model, Apply&& apply)
{
    // Nothing records which models were visited: the links must form no cycle, and a model that is
    // both attached and a child gets apply twice. The setters built on this store fixed values, so
    // a second pass changes nothing.
    apply(model);
    ForNodes(model, [&](ModelNode* node) {
        if (node->attachedModel != nullptr)
            ForLinkedModels(*node->attachedModel, apply);
    });
    for (int32_t i = 0; i < model.childCount; ++i)
        ForLinkedModels(*model.children[i], apply);
}

// The model and its child models (recursively), not the attached ones.
template <typename Apply>
void ForChildModels(Model& model, Apply&& apply)
{
    apply(model);
    for (int32_t i = 0; i < model.childCount; ++i)
        ForChildModels(*model.children[i], apply);
}

// Release callback installed by AddReleaseCallback; the argument is the address of the Model
// pointer to null.
void ClearReference(void* argument)
{
    *static_cast<Model**>(argument) = nullptr;
}

const MaterialLayer* FirstLayer(const ModelMaterial* material)
{
    return material != nullptr && material->layerCount != 0 ? &material->layers[0] : nullptr;
}

} // namespace

void SetCharacterSoundEventHandler(ModelSoundEventHandler handler)
{
    g_characterSoundHandler = handler;
}

// --- transform inputs ---

void Model::SetPosition(float x, float y, float z)
{
    position = {x, y, z, 1.0f};
    // The transform setters only mark the root matrix as out of date; they do not recompute it or
    // any node matrix.
    rootValid = 0;
}

void Model::AddPosition(const Vec4& v)
{
    position.x += v.x;
    position.y += v.y;
    position.z += v.z;
    rootValid = 0;
}

void Model::SetRotation(float x, float y, float z)
{
    rotation = {x, y, z, 0.0f};
    rootValid = 0;
}

void Model::SetScale(float x, float y, float z)
{
    scale = {x, y, z, 1.0f};
    rootValid = 0;
}

void Model::SetBaseMatrix(const Mtx34& m)
{
    baseMatrix = m;
    rootValid = 0;
}

namespace {

// Walks both trees in step and pairs nodes by position. Sharing a record proves that two nodes
// stand for the same part of the model data; at the first mismatch the rest of that sibling list
// keeps its pose, though pairs before it are already copied.
void CopyNodePoses(ModelNode* mine, ModelNode* theirs)
{
    for (; mine != nullptr && theirs != nullptr; mine = mine->nextSibling, theirs = theirs->nextSibling) {
        if (mine->record != theirs->record)
            return;
        mine->world = theirs->world;
        memcpy(mine->translation, theirs->translation, sizeof(mine->translation));
        memcpy(mine->rotation, theirs->rotation, sizeof(mine->rotation));
        memcpy(mine->scale, theirs->scale, sizeof(mine->scale));
        // Copied along with world, so that the flag describes the matrix it now stands beside.
        mine->matrixCurrent = theirs->matrixCurrent;
        CopyNodePoses(mine->firstChild, theirs->firstChild);
    }
}

} // namespace

void Model::CopyPoseFrom(Model& other)
{
    rootMatrix = other.rootMatrix;
    // The fields below are written directly because SetPosition, SetRotation and SetScale would
    // clear this flag again, and the copied matrix would count as stale.
    rootValid = 1;
    position = other.position;
    rotation = other.rotation;
    scale = other.scale;
    CopyNodePoses(firstRoot, other.firstRoot);
    // Comes after the node copy, so that the skin matrices are updated with the new world matrices
    // in place.
    if (hasBoundNodes != 0)
        UpdateSkinMatrices();
    // Child models are paired by index; extra ones on either side are left alone.
    for (int32_t i = 0; i < childCount && i < other.childCount; ++i)
        children[i]->CopyPoseFrom(*other.children[i]);
}

// --- node settings ---

void ModelNode::SetEnabled(ModelNode* node, bool enabled, bool withChildren, bool withSiblings)
{
    WalkModelTree(node, withChildren, withSiblings, [&](ModelNode* n) { n->enabled = enabled ? 1 : 0; });
}

// True when no node reached both has meshes and passes TestVisible. Nodes without meshes never
// decide the result themselves, but their children still can.
bool ModelNode::IsTreeOutsideView(ModelNode* node, bool withChildren, bool withSiblings)
{
    if (node->meshCount != 0 && !TestVisible(node))
        return false;
    if (withChildren && node->firstChild != nullptr && !IsTreeOutsideView(node->firstChild, true, true))
        return false;
    // The sibling list is walked only from its first node, and each sibling is tested with
    // withSiblings off, so that no sibling starts the walk again.
    if (withSiblings && node->prevSibling == nullptr)
        for (ModelNode* sibling = node->nextSibling; sibling != nullptr; sibling = sibling->nextSibling)
            if (!IsTreeOutsideView(sibling, withChildren, false))
                return false;
    return true;
}

void ModelNode::SetUpdateWhenHidden(ModelNode* node)
{
    ForSubtree(node, [](ModelNode* n) { n->updateWhenHidden = 1; });
}

void ModelNode::SetAlpha(ModelNode* node, bool enable, uint8_t alpha, uint8_t blendMode)
{
    ForSubtree(node, [&](ModelNode* n) {
        n->alphaEnable = enable ? 1 : 0;
        n->alpha = alpha;
        n->blendMode = blendMode;
        // The attached model goes through Model::SetAlpha, which turns blending off at 255,
        // whereas this node keeps enable as it was given.
        if (n->attachedModel != nullptr)
            n->attachedModel->SetAlpha(enable, alpha, blendMode);
    });
}

void ModelNode::SetColor(ModelNode* node, uint32_t rgba, bool withSiblings)
{
    // The highest byte goes first: 0x11223344 gives colour 0x11, 0x22, 0x33, 0x44.
    ForSubtree(node, [&](ModelNode* n) {
        for (int i = 0; i < 4; ++i)
            n->colour[i] = uint8_t(rgba >> (24 - 8 * i));
    });
    // Siblings are coloured only when the call starts at the first of them; a call on a later
    // sibling colours just its own subtree.
    if (withSiblings && node->prevSibling == nullptr)
        for (ModelNode* sibling = node->nextSibling; sibling != nullptr; sibling = sibling->nextSibling)
            SetColor(sibling, rgba, false);
}

// Sets both ends of the link but undoes no earlier one: call DetachModel first when the node
// already carries a model, or that model keeps its attachedTo.
void ModelNode::AttachModel(ModelNode* node, Model* model)
{
    model->attachedTo = node;
    node->attachedModel = model;
}

// Unlinks both ends and hands the model back without destroying it; null when nothing was
// attached.
Model* ModelNode::DetachModel(ModelNode* node)
{
    Model* model = node->attachedModel;
    if (model != nullptr)
        model->attachedTo = nullptr;
    node->attachedModel = nullptr;
    return model;
}

// Links nodes, and the bones their binding entries name, to the nodes of the same name in target.
// The links are plain pointers into target's tree, so they must be cleared with ClearDrawState
// before those nodes go away.
void ModelNode::BindToModel(ModelNode* node, Model* target)
{
    for (; node != nullptr; node = node->nextSibling) {
        node->boundNode = ModelNode::FindByKey(target->firstRoot, node->Key(), true);
        for (uint32_t b = 0; b < node->bindingCount; ++b)
            for (uint32_t g = 0; g < node->bindings[b].groupCount; ++g) {
                ModelBindingGroup& group = node->bindings[b].groups[g];
                for (uint32_t e = 0; e < group.entryCount; ++e) {
                    uint64_t key;
                    // The 8 name bytes become the integer key that FindByKey compares; memcpy does
                    // this without assuming the name is aligned for a 64-bit read.
                    memcpy(&key, group.entries[e].record->bone->name, 8);
                    group.entries[e].boundBone = ModelNode::FindByKey(target->firstRoot, key, true);
                }
            }
        BindToModel(node->firstChild, target);
        if (node->prevSibling != nullptr)
            break;
    }
}

// Nulls the pointers that BindToModel sets. A null node is accepted, which ends the recursion at
// leaves and covers a model without roots.
void ModelNode::ClearDrawState(ModelNode* node)
{
    for (; node != nullptr; node = node->nextSibling) {
        node->boundNode = nullptr;
        for (uint32_t b = 0; b < node->bindingCount; ++b)
            for (uint32_t g = 0; g < node->bindings[b].groupCount; ++g) {
                ModelBindingGroup& group = node->bindings[b].groups[g];
                for (uint32_t e = 0; e < group.entryCount; ++e)
                    group.entries[e].boundBone = nullptr;
            }
        ClearDrawState(node->firstChild);
        if (node->prevSibling != nullptr)
            break;
    }
}

// --- model settings ---

void Model::SetVisible(bool visible)
{
    // Only the flags of the root nodes change here, not those of the nodes below them. Attached
    // models are not reached.
    for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
        root->visible = visible ? 1 : 0;
    for (int32_t i = 0; i < childCount; ++i)
        children[i]->SetVisible(visible);
}

bool Model::IsVisible() const
{
    // The first root can speak for the model because SetVisible gives every root the same flag. A
    // model without roots counts as not visible.
    return firstRoot != nullptr && firstRoot->visible != 0;
}

void Model::SetEnabled(bool enabled, bool withChildren, bool withSiblings)
{
    for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::SetEnabled(root, enabled, withChildren, withSiblings);
    for (int32_t i = 0; i < childCount; ++i)
        children[i]->SetEnabled(enabled, withChildren, withSiblings);
}

void Model::SetUpdateWhenHidden()
{
    // Unlike the setters around it, this stays within the model's own nodes: child and attached
    // models keep their flag.
    for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::SetUpdateWhenHidden(root);
}

void Model::SetAlpha(bool enable, int32_t alphaValue, int32_t mode)
{
    // At 255 or above the model is opaque, so blending is switched off whatever the caller asked
    // for.
    if (alphaValue >= 255)
        enable = false;
    alphaEnable = enable ? 1 : 0;
    // Clamped before narrowing, because a plain cast would wrap: 300 becomes 255 rather than 44,
    // and -5 becomes 0 rather than 251.
    alpha = uint8_t(alphaValue < 0 ? 0 : alphaValue > 255 ? 255 : alphaValue);
    blendMode = uint8_t(mode);
    for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::SetAlpha(root, alphaEnable != 0, alpha, blendMode);
    // Children get the unclamped value and clamp it themselves; enable already carries the
    // decision made above.
    for (int32_t i = 0; i < childCount; ++i)
        children[i]->SetAlpha(enable, alphaValue, mode);
}

void Model::SetColor(uint32_t rgba)
{
    // Asking for siblings from the first root covers the other roots too. Child and attached
    // models keep their colours.
    if (firstRoot != nullptr)
        ModelNode::SetColor(firstRoot, rgba, true);
}

void Model::SetBrightness(uint16_t factor)
{
    ForLinkedModels(*this, [&](Model& model) { ForNodes(model, [&](ModelNode* n) { n->brightness = factor; }); });
}

void Model::SetUnlit(bool unlit)
{
    ForLinkedModels(*this, [&](Model& model) { ForNodes(model, [&](ModelNode* n) { n->unlit = unlit ? 1 : 0; }); });
}

void Model::SetVariantVisible(bool visible)
{
    ForLinkedModels(*this, [&](Model& model) {
        ForNodes(model, [&](ModelNode* n) {
            // Only nodes whose names start with "V_" are switched, together with what lies below
            // them; the flags of other nodes stay as they were.
            if (n->record->name[0] == 'V' && n->record->name[1] == '_') {
                n->visible = visible ? 1 : 0;
                if (n->firstChild != nullptr)
                    ModelNode::SetVisible(n->firstChild, visible, true, true);
            }
        });
    });
}

void Model::SetShadowMeshFlag(bool flag)
{
    ForLinkedModels(*this, [&](Model& model) { model.shadowMesh = flag ? 1 : 0; });
}

void Model::SetFlippedCulling()
{
    // Attached models keep their own setting, since ForChildModels does not follow node
    // attachments. The flag is only ever set here, with no argument to clear it.
    ForChildModels(*this, [](Model& model) { model.mirrorWinding = 1; });
}

void Model::SetShadowPlane(float height, bool mark)
{
    ForLinkedModels(*this, [&](Model& model) {
        model.shadowPlaneHeight = height;
        model.shadowPlaneMark = mark ? 1 : 0;
    });
}

float Model::GetShadowPlane(bool* mark) const
{
    // The mark is optional: pass null when only the height is wanted. Both values come from this
    // model alone, not from its children.
    if (mark != nullptr)
        *mark = shadowPlaneMark != 0;
    return shadowPlaneHeight;
}

void Model::SetShadowStrength(float strength)
{
    ForChildModels(*this, [&](Model& model) { model.shadowStrength = strength; });
}

void Model::SetShadowPlaneNormal(bool mark, const float normal[3])
{
    ForLinkedModels(*this, [&](Model& model) {
        model.shadowNormalMark = mark ? 1 : 0;
        // Copied whatever mark says, so normal must point to three floats even when mark is false.
        memcpy(model.shadowNormal, normal, sizeof(model.shadowNormal));
    });
}

void Model::DisableDepthWrite()
{
    // The flag is written to the record, which is model data that several models can share, so the
    // change also shows in other models using the same records.
    for (uint32_t i = 0; i < nodesBuilt; ++i)
        nodes[i].record->flags |= ModelNodeFlag::kNoDepthWrite;
}

void Model::SetDestinationAlpha(bool flag, uint8_t value)
{
    destinationAlpha = flag ? 1 : 0;
    destinationAlphaValue = value;
}

// Sets the override on the first match in material and layer order, then stops. The replacement is
// kept as a pointer and must outlive its use here; passing null removes an earlier override. The
// texture's own entry is left untouched.
bool Model::ReplaceTexture(const char* name, GcTexture* replacement)
{
    // The name is compared over the 8 characters a record holds; longer names are cut at 31 characters.
    char upper[32] = {};
    for (int i = 0; i < 31 && name != nullptr && name[i] != '\0'; ++i)
        upper[i] = char(toupper(uint8_t(name[i])));
    for (uint32_t m = 0; m < materialCount; ++m)
        for (uint32_t l = 0; l < materials[m].layerCount; ++l) {
            ModelTexture* texture = materials[m].layers[l].texture;
            if (texture != nullptr && strncmp(texture->record->name, upper, 8) == 0) {
                texture->overrideEntry = replacement;
                return true;
            }
        }
    return false;
}

ModelMaterial* Model::FindMaterial(const char* name)
{
    // Zero-filled because memcmp below compares all 8 bytes: a shorter name matches only a record
    // padded with zeros. Characters past the eighth are ignored.
    char upper[8] = {};
    for (int i = 0; i < 8 && name != nullptr && name[i] != '\0'; ++i)
        upper[i] = char(toupper(uint8_t(name[i])));
    for (uint32_t m = 0; m < materialCount; ++m)
        if (memcmp(materials[m].record->name, upper, 8) == 0)
            return &materials[m];
    return nullptr;
}

GxTexObject* Model::GetMaterialTexture(const char* name)
{
    const MaterialLayer* layer = FirstLayer(FindMaterial(name));
    // Reads the texture's own entry, so a replacement set by ReplaceTexture does not show up here.
    return layer != nullptr && layer->texture != nullptr ? layer->texture->entry.textureObject : nullptr;
}

GxTexObject* Model::GetMaterialTexture2(const char* name)
{
    const ModelMaterial* material = FindMaterial(name);
    // The layer count is checked before layers[1] is read, since a material may have a single
    // layer.
    if (material == nullptr || material->layerCount < 2 || material->layers[1].texture == nullptr)
        return nullptr;
    return material->layers[1].texture->entry.textureObject;
}

bool Model::SetBikeTextureParams(GcTexture* lightMap, float blend)
{
    for (uint32_t t = 0; t < textureCount; ++t)
        if (strncmp(textures[t].record->name, "BIKE001", 8) == 0) {
            textures[t].lightMapEntry = lightMap;
            textures[t].lightMapBlend = blend;
            return true;
        }
    return false;
}

float Model::GetImageFloat() const
{
    return image != nullptr ? image->imageFloat : 0.0f;
}

bool Model::IsNumberedObject()
{
    if (firstRoot != nullptr && IsNumberedObjectName(firstRoot->record->name))
        numberedObject = 1;
    return true;
}

void Model::AddChildModel(Model* child)
{
    // A null child, or one beyond kModelMaxChildren, is ignored without any sign to the caller.
    if (child == nullptr || childCount == kModelMaxChildren)
        return;
    child->isChild = 1;
    child->owner = this;
    children[childCount++] = child;
    // Binding looks names up in this model's tree, so its nodes must be built before a child is
    // added.
    for (ModelNode* root = child->firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::BindToModel(root, this);
}

// Null removes every child. Children are unlinked, not destroyed, so whoever owns them still has
// to release them.
void Model::RemoveChildModel(Model* child)
{
    auto release = [](Model& model) {
        model.isChild = 0;
        model.owner = nullptr;
        ModelNode::ClearDrawState(model.firstRoot);
    };
    if (child == nullptr) {
        for (int32_t i = 0; i < childCount; ++i) {
            release(*children[i]);
            children[i] = nullptr;
        }
        childCount = 0;
        return;
    }
    for (int32_t i = 0; i < childCount; ++i)
        if (children[i] == child) {
            release(*child);
            // Closing the gap keeps the order, on which the index pairing in CopyPoseFrom depends:
            // removing A from A, B, C leaves B, C and a null slot.
            for (int32_t j = i + 1; j < childCount; ++j)
                children[j - 1] = children[j];
            children[--childCount] = nullptr;
            return;
        }
}

// Takes the first free slot and returns its index, to be passed to ClearReleaseCallback, or -1
// when the table is full. The slot keeps the address of the caller's pointer, so clear it before
// that pointer goes out of scope.
int32_t Model::AddReleaseCallback(Model** reference)
{
    for (int32_t i = 0; i < kModelMaxReleaseCallbacks; ++i)
        if (releaseCallbacks[i].function == nullptr) {
            releaseCallbacks[i] = {ClearReference, reference};
            return i;
        }
    return -1;
}

void Model::ClearReleaseCallback(int32_t index)
{
    // The range check lets a caller pass on the -1 of a failed AddReleaseCallback without harm.
    if (index >= 0 && index < kModelMaxReleaseCallbacks)
        releaseCallbacks[index] = {nullptr, nullptr};
}

void Model::SetSoundEventHandler(void* argument)
{
    // Takes the handler installed at this moment, so SetCharacterSoundEventHandler has to run
    // first; otherwise the model gets null.
    soundEventHandler = g_characterSoundHandler;
    soundEventArgument = argument;
}
