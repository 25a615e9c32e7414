/*
 * Creates, builds, poses and releases model instances, each living with all its arrays in one
 * 16-byte-aligned block. Create sizes and zero-fills the block, then runs Build on the spot or
 * queues it with the loader. Build carves the arrays, fills textures and materials before the
 * nodes, computes the first matrices and last of all links the model into the global live list.
 * UpdateMatrices then refreshes the pose and whatever depends on it, and Release undoes the links
 * in turn before giving the block back. The state field and the live list are shared between
 * threads, so both are published under ListLock.
 */
#include "game2/model/Model.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "console/mtx/Mtx34.h"
#include "console/os/OsThread.h"
#include "engine/app/DeferredCallQueue.h"
#include "engine/core/CriticalSection.h"
#include "engine/core/ServiceCensus.h"
#include "game2/model/LightEntry.h"
#include "game2/model/ModelBuild.h"
#include "game2/model/Distortion.h"
#include "game2/model/ModelHooks.h"
#include "game2/model/ModelLayout.h"
#include "game2/system/loader/BgLoader.h"
#include "game2/system/util/Deleters.h"
#include "game2/system/util/GameMatrix.h"

namespace {

ModelHooks* g_hooks = nullptr;
const CensusEntry g_census("ModelHooks", [] { return g_hooks != nullptr; });

// The order in which light nodes take their entries and have them refreshed.
constexpr ModelLightKind kLightTableOrder[] = {ModelLightKind::Chr, ModelLightKind::Amb, ModelLightKind::Dir,
                                               ModelLightKind::Spc, ModelLightKind::Pnt, ModelLightKind::Spt};
// Ends of a doubly linked list through prevLive and nextLive, touched only under ListLock. It
// holds built models only: a queued model or one with a bad image is not in it.
Model* g_firstLive = nullptr;
Model* g_lastLive = nullptr;

// The loader's lock guards the build queue and the list of live models; without a loader (tools, tests
// that build at once) the list has a lock of its own.
CriticalSection& ListLock()
{
    if (BgLoader* loader = BgLoader::Instance())
        return loader->ModelLock();
    static CriticalSection own;
    return own;
}

// The destructor must already have run, since from here on the block is raw memory from
// aligned_alloc. Without a deferred queue it is freed at once.
void FreeBlock(Model* model)
{
    DeferredCallQueue* queue = DeferredCallQueue::Instance();
    if (queue != nullptr)
        queue->Schedule(model, kModelReleaseFrames, DeferredCallQueue::Bind(FreeDeleter));
    else
        free(model);
}

} // namespace

// Returns null until SetModelHooks has installed something.
ModelHooks* GetModelHooks()
{
    return g_hooks;
}

void SetModelHooks(ModelHooks* hooks)
{
    g_hooks = hooks;
}

Model* Model::Create(ModelData* image, uint32_t imageSize, ModelNodeRecord* firstNode, int32_t slotCount,
                     bool buildNow, bool drawableNodes, void* ignored, int32_t userValue)
{
    if (image == nullptr || slotCount < 0 || slotCount > kModelMaxSlots)
        return nullptr;
    // The counters that size the block are the conversion's: an image that does not convert gets a bare
    // model, which its build then marks as a bad image.
    const bool usable = ModelData::Convert(image, imageSize);
    const uint64_t bytes = usable ? ModelBlockBytes(*image, slotCount, drawableNodes) : ModelAlign16(sizeof(Model));
    // The size is held in 64 bits up to this check; a block that passes also fits the 32-bit
    // blockBytes field.
    if (bytes > 0x7FFFFFFF)
        return nullptr;
    void* block = aligned_alloc(16, size_t(bytes));
    if (block == nullptr)
        return nullptr;
    // The placement new below constructs only the Model at the start of the block, so this fill is
    // what the space behind it starts from.
    memset(block, 0, size_t(bytes));
    Model* model = new (block) Model();
    model->image = image;
    model->imageSize = imageSize;
    model->firstNodeRecord = firstNode;
    model->slotCount = slotCount;
    model->drawableOption = drawableNodes ? 1 : 0;
    model->userValue = userValue;
    model->ignored = ignored;
    // Kept so that Build can work out the size again and refuse to carve a block whose size no
    // longer matches the image's counters.
    model->blockBytes = uint32_t(bytes);
    model->singleSet = 1;
    // The two paths report a bad image differently: an immediate build returns null, while a
    // queued one has already returned the model, which then ends in state kModelBadImage and still
    // has to be released.
    if (buildNow) {
        if (!model->Build()) {
            model->~Model();
            free(block);
            return nullptr;
        }
        return model;
    }
    BgLoader* loader = BgLoader::Instance();
    // Set before queueing, because the loader's thread may start Build as soon as it has the
    // model, and Build reads this flag to decide where the distortion tasks are set up.
    model->buildQueued = 1;
    // A model the queue refused was never shared or linked, so its block is freed directly instead
    // of through the delayed queue.
    if (loader == nullptr || !loader->QueueModelBuild(model)) {
        model->~Model();
        free(block);
        return nullptr;
    }
    return model;
}

Model* Model::CreateFromImage(ModelData* image, uint32_t imageSize, int32_t slotCount, bool buildNow,
                              bool drawableNodes, void* /*ignored*/, int32_t userValue)
{
    // Converted here because firstRoot is read from the header below. Create and Build call
    // Convert again, so it has to accept an image that is already converted.
    if (image == nullptr || !ModelData::Convert(image, imageSize))
        return nullptr;
    return Create(image, imageSize, image->firstRoot, slotCount, buildNow, drawableNodes, nullptr, userValue);
}

bool Model::Build()
{
    // The order matters: magic, version and counters are read only once Convert has succeeded. The
    // last test compares the allocated size with the one the present counters ask for.
    const bool usable = ModelData::Convert(image, imageSize) && memcmp(image->magic, "GMF3", 4) == 0 &&
                        image->version == kModelImageVersion &&
                        blockBytes == ModelBlockBytes(*image, slotCount, drawableOption != 0);
    if (!usable) {
        // Release polls the state under this lock. The model stays out of the live list, and
        // Release skips the unlinking for it.
        CriticalSectionLock hold(&ListLock());
        state = kModelBadImage;
        return false;
    }
    Mtx34SetIdentity(&rootMatrix);
    // LayOut comes first because the later steps write into the arrays it carves, and textures
    // precede materials because each layer finds its texture by comparing records.
    LayOut(reinterpret_cast<uint8_t*>(this));
    BuildTextures();
    BuildMaterials();

    // Nodes: each root with its subtree, the roots chained as siblings.
    ModelNode* previous = nullptr;
    for (ModelNodeRecord* record = firstNodeRecord; record != nullptr; record = record->next) {
        ModelNode* node = BuildModelNode(*this, record, nullptr, previous);
        // The walk ends at the first root that cannot be built; the build goes on with the roots
        // made so far.
        if (node == nullptr)
            break;
        if (previous == nullptr)
            firstRoot = node;
        previous = node;
    }
    for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::LayoutMeshes(root);

    // A queued model's position, rotation and scale are overwritten here, so values set before its
    // build has finished are lost.
    position = {0.0f, 0.0f, 0.0f, 1.0f};
    rotation = {0.0f, 0.0f, 0.0f, 0.0f};
    scale = {1.0f, 1.0f, 1.0f, 1.0f};
    for (MotionSlot& slot : slots) {
        slot.active[0] = slot.active[1] = 0;
        slot.layerWeight = 0.0f;
    }
    layeredMotion = normaliseWeights = 0;
    motionSound = 1;
    // The inputs above have no rotation and unit scale, so the root matrix takes the
    // translation-only branch. This gives the nodes their matrices before the shadow radius and
    // the lights are worked out.
    UpdateMatrices(nullptr, true);

    // Tasks join lists that only the main thread touches: a build on the loader's thread hides the
    // distortion nodes and leaves their tasks to the model's first draw.
    if (buildQueued != 0) {
        for (uint32_t i = 0; i < nodesBuilt; ++i)
            if (Distortion::ModeOf(nodes[i]) != 0) {
                nodes[i].visible = 0;
                distortionPending = 1;
            }
    } else {
        ModelNode::SetupDistortion(firstRoot);
    }
    shadowRadius = 0.0f;
    for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::ComputeShadowRadius(root);
    AssignLights();
    SetupDestructionLevels();
    numberedObject = firstRoot != nullptr && IsNumberedObjectName(firstRoot->record->name) ? 1 : 0;

    // Publishing the built state is the last touch: a Release waiting on another thread frees the block
    // as soon as it sees it.
    {
        CriticalSectionLock hold(&ListLock());
        // State and list links change under one hold of the lock, so a thread that reads
        // kModelBuilt under it can count on the model being linked.
        state = kModelBuilt;
        prevLive = g_lastLive;
        nextLive = nullptr;
        (g_lastLive != nullptr ? g_lastLive->nextLive : g_firstLive) = this;
        g_lastLive = this;
    }
    return true;
}

// The order, element types and counts here must agree with what ModelBlockBytes adds up; a new
// array has to be added in both.
void Model::LayOut(uint8_t* block)
{
    ModelBlockCarver carve(block, blockBytes);
    carve.Take(1, sizeof(Model));
    textureCount = image->textureCount;
    materialCount = image->materialCount;
    textures = carve.Take<ModelTexture>(textureCount);
    materials = carve.Take<ModelMaterial>(materialCount);
    layers = carve.Take<MaterialLayer>(image->layerCount);
    // One block per node and slot, multiplied in 64 bits: 2 slots and 100 nodes take 200, and a
    // model with no slots takes none.
    slotBlocks = carve.Take<NodeSlotBlock>(uint64_t(slotCount) * image->nodeCount);
    nodes = carve.Take<ModelNode>(image->nodeCount);
    drawableNodes = drawableOption != 0 ? carve.Take<ModelNode*>(image->meshNodeCount) : nullptr;
    meshes = carve.Take<ModelMesh>(image->meshCount);
    lights = carve.Take<LightEntry>(image->lightNodeCount);
    bindings = carve.Take<ModelBinding>(image->bindingRecordCount);
    bindingGroups = carve.Take<ModelBindingGroup>(image->bindingGroupCount);
    boneBindings = carve.Take<ModelBoneBinding>(image->bindingEntryCount);
    // Whatever is left of the block becomes the morph work space, so this has to stay after the
    // last Take.
    morphCursor = carve.Cursor();
    morphEnd = carve.End();
}

void Model::BuildTextures()
{
    ModelTextureRecord* record = image->firstTexture;
    // Both the count and the list bound the walk; if the list is shorter, the remaining entries
    // keep a null record.
    for (uint32_t i = 0; i < textureCount && record != nullptr; ++i, record = record->next) {
        ModelTexture& texture = textures[i];
        texture.record = record;
        // The wrap modes of the last layer that uses the texture: clamp-both wins, then mirror, then the
        // clamp bit (repeat when clear). Console codes: 0 clamp, 1 repeat, 2 mirror.
        uint32_t wrapS = 1, wrapT = 1;
        // Each matching layer overwrites both modes, so the last one in list order decides. A
        // texture that no layer uses keeps repeat on both axes.
        for (ModelMaterialRecord* material = image->firstMaterial; material != nullptr; material = material->next)
            for (ModelLayerRecord* layer = material->firstLayer; layer != nullptr; layer = layer->next) {
                if (layer->texture != record)
                    continue;
                const uint32_t flags = layer->flags;
                if ((flags & ModelLayerFlag::kClampBoth) != 0) {
                    wrapS = wrapT = 0;
                    continue;
                }
                // Each axis is decided separately, mirror before clamp: kMirrorS with kClampS
                // gives 2 for S, while kClampT alone gives 0 for T.
                wrapS = (flags & ModelLayerFlag::kMirrorS) != 0 ? 2 : (flags & ModelLayerFlag::kClampS) != 0 ? 0 : 1;
                wrapT = (flags & ModelLayerFlag::kMirrorT) != 0 ? 2 : (flags & ModelLayerFlag::kClampT) != 0 ? 0 : 1;
            }
        const uint8_t flags = record->flags[0];
        // The filter is 0 only when bit 2 is set and bit 0 is clear: flags 4 give 0, while 0, 1
        // and 5 give 1.
        const uint32_t filter = (flags & 1) != 0 ? 1 : ((flags & 4) != 0 ? 0 : 1);
        ModelTexture::Init(reinterpret_cast<GcTextureImage*>(record->image), texture.entry, wrapS, wrapT, filter);
    }
}

void Model::BuildMaterials()
{
    ModelMaterialRecord* record = image->firstMaterial;
    for (uint32_t i = 0; i < materialCount && record != nullptr; ++i, record = record->next) {
        ModelMaterial& material = materials[i];
        material.record = record;
        material.model = this;
        // All materials share one layer array and each takes a contiguous run: if the first has 2
        // layers, it owns entries 0 and 1 and the next starts at 2. The image's layerCount must
        // therefore cover the layers of all materials together.
        material.layers = layers + layersUsed;
        for (ModelLayerRecord* layerRecord = record->firstLayer; layerRecord != nullptr;
             layerRecord = layerRecord->next) {
            MaterialLayer& layer = layers[layersUsed++];
            layer.record = layerRecord;
            layer.material = &material;
            // The null test matters because a texture entry left without a record would otherwise
            // match a layer that has no texture. A layer without a match keeps a null texture.
            for (uint32_t t = 0; t < textureCount; ++t)
                if (textures[t].record == layerRecord->texture && layerRecord->texture != nullptr)
                    layer.texture = &textures[t];
            layer.uScale = layer.vScale = 1.0f;
            ++material.layerCount;
        }
        material.coloursAnimated = 0;
        for (float& colour : material.colours)
            colour = 255.0f;
    }
}

// Light entries go to the light nodes table by table, four places each, empty places skipped.
void Model::AssignLights()
{
    if (image->lightNodeCount == 0)
        return;
    // the lighting's kind of each table: directional 0, point 1, spot 2, specular 3, ambient 5
    static constexpr int8_t kKinds[kModelLightTables] = {0, 5, 0, 1, 2, 3};
    for (ModelLightKind table : kLightTableOrder)
        for (ModelNode* node : lightTables[int(table)]) {
            // Once the carved entries are used up, further nodes are passed over and get no light,
            // which UpdateMatrices allows for by testing node->light.
            if (node == nullptr || lightsUsed == image->lightNodeCount)
                continue;
            LightEntry& entry = lights[lightsUsed++];
            node->lightKind = kKinds[int(table)];
            node->light = &entry;
            LightEntry::FromNode(entry, *node);
            // Character lights share kind 0 with the directional table, so this mark is what tells
            // their entries apart.
            if (table == ModelLightKind::Chr)
                entry.characterLight = 1;
        }
}

// Works from the outside in: root matrix, node poses, bone effects, then skins, lights and child
// models, which use the node matrices finished before them.
void Model::UpdateMatrices(ModelNode* parent, bool force)
{
    bool rootChanged = false;
    // The root matrix is cached until a transform input clears rootValid. A given parent forces
    // the work even so, since that node may have moved; a child model's root matrix is left alone
    // here.
    if (isChild == 0 && (rootValid == 0 || parent != nullptr)) {
        if (rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && scale.x == 1.0f && scale.y == 1.0f &&
            scale.z == 1.0f) {
            Mtx34MakeTranslation(&rootMatrix, position.x, position.y, position.z);
            translationOnly = 1;
        } else {
            Matrix34::FromEulerXYZ(rootMatrix, rotation, scale, position);
            translationOnly = 0;
        }
        if (useBaseMatrix != 0)
            Mtx34Concat(&baseMatrix, &rootMatrix, &rootMatrix);
        // The attachment wins over the parent passed in. Its world matrix is applied outside the
        // base matrix, which in turn is outside the model's own transform.
        ModelNode* over = attachedTo != nullptr ? attachedTo : parent;
        if (over != nullptr) {
            Mtx34Concat(&over->world, &rootMatrix, &rootMatrix);
            translationOnly = 0;
        }
        rootValid = 1;
        rootChanged = true;
    }
    if (rootChanged)
        boneUpdate = 1;
    uint8_t attachedSeen = 0;
    for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling) {
        // A new root matrix makes every root node stale. Without one, a single root whose matrix
        // is already marked stale is enough to request the bone effect step.
        if (rootChanged) {
            root->matrixCurrent = 0;
            boneUpdate = 1;
        } else if (root->matrixCurrent == 0) {
            boneUpdate = 1;
        }
        ModelNode::UpdatePose(root, &attachedSeen, translationOnly, rootMatrix, boneEffects, force);
    }
    // Bone effects work on the finished pose, so attached models are updated after them in order
    // to follow the resulting nodes.
    if (boneEffects != nullptr && boneUpdate != 0) {
        UpdateBoneEffects();
        if (attachedSeen != 0)
            for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
                UpdateAttachedModels(root);
    }
    boneUpdate = 0;
    // Skinning reads the bone nodes' world matrices, so it has to come after the poses and the
    // bone effects.
    if (hasBoundNodes != 0)
        UpdateSkinMatrices();
    for (ModelLightKind table : kLightTableOrder)
        for (ModelNode* node : lightTables[int(table)])
            if (node != nullptr && node->light != nullptr)
                LightEntry::UpdateFromNode(*node->light, *node);
    for (int32_t i = 0; i < childCount; ++i)
        children[i]->UpdateMatrices(nullptr, force);
    // Makes each kind of vertex cache due for one more update; which kinds have been built is
    // remembered separately.
    updatedCacheKinds = 0;
}

// Compares addresses without dereferencing the argument, so a pointer to a released model may be
// passed. True means only that a built model is at that address now, which may be a newer one, and
// the answer can be outdated once the lock is dropped.
bool Model::IsLive(const Model* model)
{
    CriticalSectionLock hold(&ListLock());
    for (const Model* live = g_firstLive; live != nullptr; live = live->nextLive)
        if (live == model)
            return true;
    return false;
}

bool Model::Release(Model* model)
{
    if (model == nullptr)
        return true;
    // Wait for a queued build; drop the binds that still wait for the loader, which would otherwise run into
    // the released block, and wait for one that runs.
    BgLoader* loader = BgLoader::Instance();
    // The lock is dropped before each yield because the build being waited for needs it to publish
    // its state. Binds are cancelled only after the build has ended, in the same hold of the lock
    // that saw it.
    for (;;) {
        {
            CriticalSectionLock hold(&ListLock());
            if (model->state != kModelQueued && (loader == nullptr || loader->CancelMotionBinds(model)))
                break;
        }
        OsYieldThread();
    }
    model->bindState = 0;
    // The callbacks run while the model's links and nodes are still intact.
    for (Model::ReleaseCallback& callback : model->releaseCallbacks)
        if (callback.function != nullptr)
            callback.function(callback.argument);
    if (model->attachedTo != nullptr) {
        model->attachedTo->attachedModel = nullptr;
        model->attachedTo = nullptr;
    }
    DetachModelLinks(*model);
    for (int32_t slot = 0; slot < model->slotCount; ++slot)
        model->StopMotion(slot, -1);
    // Material animations bind without a slot too.
    for (uint32_t m = 0; m < model->materialCount; ++m)
        model->materials[m].UnbindAnimation();
    // The loop reads nextSibling after Destroy, so Destroy must leave that link in place; the
    // node's memory itself belongs to the block and is still allocated.
    for (ModelNode* root = model->firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::Destroy(root);
    // The texture objects belong to the emulation's texture cache, which drops them with their image memory.
    for (uint32_t i = 0; i < model->textureCount; ++i)
        model->textures[i].entry.textureObject = nullptr;
    GcTexture::Release(&model->projectedShadow.texture);
    {
        CriticalSectionLock hold(&ListLock());
        // A model with a bad image was never linked. For the only model in the list both
        // neighbours are null, so both ends of the list become null.
        if (model->state == kModelBuilt) {
            (model->prevLive != nullptr ? model->prevLive->nextLive : g_firstLive) = model->nextLive;
            (model->nextLive != nullptr ? model->nextLive->prevLive : g_lastLive) = model->prevLive;
            model->prevLive = model->nextLive = nullptr;
        }
    }
    // Destruction happens now and only the memory outlives it, so the delayed step has nothing but
    // bytes to free.
    model->~Model();
    FreeBlock(model);
    return true;
}

// Also runs from Create's failure paths, on a model that may have no bone effect manager; the call
// then does nothing.
Model::~Model()
{
    DestroyBoneEffectManager();
}
