#pragma once
// The run-time records of a model instance, carved in a fixed order from the model's one block (Model.h):
// textures, materials with their layers, nodes, meshes, light records, the run-time entries of the skin
// bindings, and the morph work space. Each points at the converted image record it was built from.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/model/ModelData.h"
#include "game2/model/MotionSlot.h"
#include "game2/model/VertexCache.h"
#include "libsrc2/ravav/render/GcTexture.h"

class Model;
class Motion;
class Task;
struct MotionBindScratch;
struct MotionDataNode;
class BoneEffectManager;
struct AnimChannelSet;
struct LightEntry;
struct ModelDrawEntry;
struct ModelMesh;
class VertexAnim;
struct ModelNode;

struct ModelTexture {
    const ModelTextureRecord* record;
    GcTexture entry;
    GcTexture* overrideEntry; // replaces entry while set (Model::ReplaceTexture)
    GcTexture* lightMapEntry; // read on the texture of a material's first layer
    float lightMapBlend;

    // Builds the texture object of the "GCT0" image into entry; with no image, or one of another kind, the
    // entry is cleared. Wrap modes are the console's (0 clamp, 1 repeat, 2 mirror); filter 1 is linear.
    static void Init(GcTextureImage* image, GcTexture& entry, uint32_t wrapS, uint32_t wrapT, uint32_t filter);
};

struct ModelMaterial;

struct MaterialLayer {
    const ModelLayerRecord* record;
    ModelMaterial* material;
    ModelTexture* texture; // none when the layer has no texture
    float uScale, vScale;
    float uOffset, vOffset;
    float angle; // radians
    float angleSpeed;
    uint8_t animated;
    AnimChannelSet* channelSet;

    // The texture-coordinate matrix of the UV state: scale and offset, then the rotation, which advances by
    // its speed on every call (so once per material set-up, not per frame) and wraps past pi.
    void BuildTextureMatrix(Mtx34& out);
    // True when the UV state is not the identity.
    bool HasTextureMatrix() const;
};

struct MaterialAnimData;

struct ModelMaterial {
    const ModelMaterialRecord* record;
    Model* model;
    MaterialLayer* layers; // in list order
    uint32_t layerCount;
    uint8_t coloursAnimated;
    float colours[7]; // colour 1 red, green, blue, colour 2 red, green, blue, alpha
    uint32_t useCount;
    AnimChannelSet* channelSet; // bound colour channels; null while unbound

    // Binds the colour channels of a material animation of the same name and the texture-coordinate
    // channels of its layer animations to this material's layers, in order; false without a record, for
    // another name, or when memory runs out.
    bool BindAnimation(const MaterialAnimData* animation);
    // Frees the bound sets of the material and its layers and marks them unbound.
    void UnbindAnimation();
    // Applies work to the bound set of the material, then to each bound layer's set.
    template <typename Work>
    void EachAnimationSet(Work&& work)
    {
        if (channelSet != nullptr)
            work(*channelSet);
        for (uint32_t i = 0; i < layerCount; ++i)
            if (layers[i].channelSet != nullptr)
                work(*layers[i].channelSet);
    }
};

// The run-time entries of a node's skin bindings: one per binding record, per group (one bone of the skin)
// and per entry (one weighted bone node).
struct ModelBindingGroup;
struct ModelBoneBinding {
    const ModelBindingEntryRecord* record;
    ModelNode* bone;      // this model's node that the record names
    ModelNode* boundBone; // another model's node, while bound to its skeleton
};
struct ModelBindingGroup {
    struct ModelBinding* binding;
    const ModelBindingGroupRecord* record;
    ModelBoneBinding* entries;
    uint32_t entryCount;
    Mtx34 skinMatrix;
};
struct ModelBinding {
    ModelNode* node;
    const ModelBindingRecord* record;
    ModelBindingGroup* groups;
    uint32_t groupCount;
};

struct ModelMesh {
    uint8_t keepState; // the next mesh keeps this one's draw state
    const ModelMeshRecord* record;
    ModelNode* node;
    // The first bone of the skin (the bones are this group and the groups after it in its binding); none
    // for a rigid mesh.
    ModelBindingGroup* skin;
    ModelMaterial* material;
    VertexCacheSlot cacheSlots[2];

    // Draws the mesh now through the render layer's cached setters, skipping the material state while the
    // material and node are those of the mesh drawn last. With an entry (a deferred draw) the mesh is the
    // entry's and the node's alpha, colour and matrix are the ones the entry kept; an entry marked dropped
    // draws nothing.
    static void Draw(ModelMesh* mesh, const ModelDrawEntry* entry);
    // Only the mesh's shape under the current state: its matrices, vertex preset presetBase + 3 (skinned)
    // or + 5 (rigid), and its display lists.
    static void DrawGeometry(ModelMesh* mesh, int32_t presetBase);

    // --- vertex caches (VertexCache.h); only a kind's low four bits count ---
    // Builds the cache of kind from the node's decoded positions (positionCount of them) and colour table
    // (colourCount entries, or none), or adds a use to the one that exists. With both places taken by
    // other kinds nothing is built and the answer is still true; false when memory runs out.
    bool BuildVertexCache(const Vec3* positions, uint32_t positionCount, const uint32_t* colourTable,
                          uint32_t colourCount, bool nodeHasColours, uint32_t kind);
    // Copies the current matrices into the cache of exactly this kind and, when it is transformed,
    // recomputes its output.
    void UpdateVertexCache(uint32_t kind);
    // Drops a use of the kind's cache, freeing it with the last; with force frees both caches whatever
    // their uses.
    void ReleaseVertexCache(uint32_t kind, bool force);
    // Draws the kind's cache in white (textured by the first layer's own texture); nothing without one.
    void DrawVertexCache(uint32_t kind);
    VertexCache* FindVertexCache(uint32_t kind) const;
    // The first layer's texture entry (its override while set); null without a texture.
    GcTexture* GetTextureEntry() const;

    // --- primitive queries over the mesh's primitive blocks ---
    // Display-list bytes per vertex as the scan assumes them: one texture-coordinate set.
    uint32_t GetVertexSize() const;
    bool HasVertexColors() const;
    bool IsSkinned() const { return skin != nullptr; }
    uint32_t GetPrimitiveBlockCount() const { return record->blockCount; }
    // The block's head into *head and its payload size (without the flag bit); 0 and null past the last.
    uint32_t GetPrimitiveBlock(uint32_t block, const uint8_t** head) const;
    // Scans the block's primitives up to primitive number limit (-1: all): their number, with the last
    // head's vertex count, the last primitive command (0x80, 0x90, 0x98 or 0xA0) and whether it was a single
    // triangle; -1 for an empty block or one past the last.
    int32_t ScanPrimitiveBlock(uint32_t block, int32_t limit, uint32_t* vertexCount, uint32_t* command,
                               bool* singleTriangle) const;
    int32_t CountPrimitives() const;
    // Primitive p counted over all blocks; false for p outside 0 to CountPrimitives() - 1.
    bool GetPrimitive(int32_t p, uint32_t* vertexCount, uint32_t* command, bool* singleTriangle) const;
};

// A node's shapes: the morph targets mixed into one of two output buffers, taken in turn.
struct ModelMorphTarget {
    const ModelMorphTargetRecord* record;
    uint32_t mark;
    float weights[4]; // per motion slot
};
struct ModelMorphState {
    uint32_t toggle; // selects the buffer filled last
    uint8_t* output[2];
    const uint8_t* basePositions;
    const ModelMorphSetRecord* set;
    ModelMorphTarget targets[kModelMaxMorphTargets];
};

// Draw bits of a node.
namespace ModelNodeDrawBit {
constexpr uint8_t kColours = 1u << 0;
constexpr uint8_t kNoFog = 1u << 1;
constexpr uint8_t kCull = 1u << 2;
} // namespace ModelNodeDrawBit

struct ModelNode {
    Model* model;
    ModelNodeRecord* record;
    ModelNode* parent;
    ModelNode* firstChild;
    ModelNode* prevSibling;
    ModelNode* nextSibling;
    Model* attachedModel;
    ModelNode* boundNode; // another model's node whose matrix this one follows
    ModelNode* nextBound; // the model's list of nodes with skin bindings

    uint32_t meshCount;
    ModelMesh* meshes;
    ModelBinding* bindings;
    uint32_t bindingCount;
    NodeSlotBlock* slots; // one per motion slot; none in a model without slots

    float translation[3];
    float rotation[3];
    float scale[3];
    // A copy of the world matrix.
    void GetMatrix(Mtx34& out) const { out = world; }

    Mtx34 world;
    Mtx34 second; // a bound node's world matrix at build time; for any other node its inverse
    Mtx34 override;
    Mtx34 local;
    uint8_t matrixCurrent;
    uint8_t translationDepth; // 0 full matrix, 1 translation only, 2 or more not composed with the parent
    uint8_t activeSlotCount;

    uint8_t visible;
    uint8_t enabled;
    uint8_t flag3;
    uint8_t culled; // the last draw found the node outside the view (other game code reads it)
    uint8_t large; // x or z half extent above 100
    uint8_t updateWhenHidden;
    uint8_t ambientBits; // record flag bits 12, 27, 28, 29 as bits 0 to 3
    uint8_t drawBits;
    uint8_t lightMask[2];
    int8_t lightKind; // light nodes only
    LightEntry* light;
    int32_t value; // -1
    int32_t polygonCount; // -1 until counted

    int32_t sortKey;
    uint16_t brightness; // 256 = 1.0
    uint8_t alpha;
    uint8_t blendMode;
    uint8_t alphaEnable;
    uint8_t unlit;
    uint8_t colour[4]; // tint, RGBA

    ModelMorphState* morph;
    Task* distortion;
    VertexAnim* vertexAnim;
    void* boundsSphere;
    void* boundsBox;

    // Depth first over the node's subtree and, for a first child walking siblings, its siblings' subtrees:
    // the first node whose 8 name bytes equal key.
    static ModelNode* FindByKey(ModelNode* node, uint64_t key, bool walkSiblings);
    // Visible flag of the node; with children its first child with children and siblings; with siblings
    // (only on a first sibling) each next sibling without siblings.
    static void SetVisible(ModelNode* node, bool visible, bool withChildren, bool withSiblings);
    // Detaches, kills and frees what the node and its subtree hold.
    static void Destroy(ModelNode* node);
    // Grows the model's shadow radius over the node's subtree by its boxes' corners.
    static void ComputeShadowRadius(ModelNode* node);
    // Gives each node of the subtree (the node, its first child and that child's siblings, recursively)
    // whose name begins with "VTXANM" its vertex animation, once.
    static void SetupVertexAnimation(ModelNode* node);
    // Gives each node of the subtree (the node, its children, then its next siblings) whose draw options
    // ask for a distortion and that has none yet its distortion task (Distortion.h), and hides the node.
    // Main thread only: tasks join the task system's lists.
    static void SetupDistortion(ModelNode* node);
    // Lays out and links the meshes of the node's subtree.
    static void LayoutMeshes(ModelNode* node);
    // Builds the node's matrices from its rest pose and its parent, then its shapes, children and attached
    // model; sets *attachedSeen when a node with an attached model is met.
    static void UpdatePose(ModelNode* node, uint8_t* attachedSeen, uint32_t parentDepth, const Mtx34& parentWorld,
                           BoneEffectManager* boneEffects, bool force);
    // Mixes the shapes into the next output buffer.
    static void BlendMorph(ModelNode* node);
    // Binds the node to the motion's track (names must agree) for slot and sub-slot, then its children to
    // the track's children by name; false when the track is missing or named otherwise.
    static bool BindMotionTrack(ModelNode* node, Motion* motion, MotionDataNode* track, int32_t slot,
                                int32_t subSlot, MotionBindScratch& scratch);
    // Restores the rest transform into the active pose records of slot (both sub-slots for -1) and
    // deactivates them, over the node's subtree.
    static void ClearMotionPose(ModelNode* node, int32_t slot, int32_t subSlot);
    // The two light masks of the node's subtree from its exclusion flags and the assigned table lights
    // (Lighting.h); both 0 under the image's lighting-off flag. Nodes without meshes keep theirs.
    static void ComputeLightMasks(ModelNode* node);
    // The skin matrices of the bound nodes of the node's subtree (see Model::UpdateSkinMatrices).
    static void UpdateSkinMatrices(ModelNode* node);

    // The node's part of Model::Draw: its meshes, its children (unless the model draws from its drawable
    // table) and its attached model; nothing of it while it, or the node it is bound to, is invisible.
    static bool Draw(ModelNode* node, bool screenMode, bool testOnly, ModelNode* filter);

    // Tree settings and queries; the walk: the node; with children its first child with both flags; with
    // siblings, only from a first sibling, each next sibling with siblings cleared.
    static void SetEnabled(ModelNode* node, bool enabled, bool withChildren, bool withSiblings);
    static bool IsTreeOutsideView(ModelNode* node, bool withChildren, bool withSiblings);
    // True when the node's bounds lie outside the tick's view frustum (or, for a small node, beyond its
    // distance limit from the eye): the node is culled. Bound nodes and the nodes of child models are never
    // culled. The first test makes the node's bounds; FreeBounds frees them.
    static bool TestVisible(ModelNode* node);
    // True when the node's box, flattened onto its model's shadow plane, lies outside the view, or when no
    // shadow projection can be made.
    static bool IsShadowOutsideView(ModelNode* node);
    static void FreeBounds(ModelNode* node);
    static void SetUpdateWhenHidden(ModelNode* node);
    static void SetAlpha(ModelNode* node, bool enable, uint8_t alpha, uint8_t blendMode);
    static void SetColor(ModelNode* node, uint32_t rgba, bool withSiblings);
    static void AttachModel(ModelNode* node, Model* model);
    static Model* DetachModel(ModelNode* node);
    // Binds a child model's subtree to the nodes of target by name; ClearDrawState undoes it.
    static void BindToModel(ModelNode* node, Model* target);
    static void ClearDrawState(ModelNode* node);
    static ModelNode* FindByName(ModelNode* node, const char* name);
    static ModelNode* FindByPrefix(ModelNode* node, const char* text, uint32_t length, bool withSiblings);
    static int32_t CountNodes(ModelNode* node, bool withSiblings);
    static int32_t CountMeshes(ModelNode* node, bool withChildren, bool withSiblings);
    static int32_t CountPolygons(ModelNode* node, bool withSiblings);
    static int32_t CountSingleTriangles(ModelNode* node, bool withSiblings);
    static int32_t CountPrimitives(ModelNode* node, bool withSiblings);
    float GetPositionScale() const;
    void GetName(char out[8]) const;

    // --- vertex caches; the walk is WalkModelTree's ---
    // Builds (or adds a use to) the kind's cache of every mesh in the walk. False when a node's own mesh
    // build fails; the walk then stops there. A failure below the node is not reported.
    static bool BuildVertexCache(ModelNode* node, uint32_t kind, bool withChildren, bool withSiblings);
    static void UpdateVertexCache(ModelNode* node, uint32_t kind, bool withChildren, bool withSiblings);
    static void ReleaseVertexCache(ModelNode* node, uint32_t kind, bool withChildren, bool withSiblings,
                                   bool force);
    // A new list of the kind's caches in the walk (visibleOnly: of nodes whose visible flag is 1); their
    // number. 0 and no list when the list cannot be allocated.
    static int32_t ListVertexCaches(ModelNode* node, uint32_t kind, VertexCacheList& out, bool withChildren,
                                    bool withSiblings, bool visibleOnly);
    static void ForEachVertexCache(ModelNode* node, uint32_t kind, void (*callback)(VertexCache*, void*),
                                   void* context, bool withChildren, bool withSiblings, bool visibleOnly);
    // The node's caches of kind, then its subtree, then (withSiblings) the next siblings' subtrees.
    static void DrawVertexCaches(ModelNode* node, uint32_t kind, bool withSiblings);
    // The half-line from `from` through `toward` against the triangles of the node's own kind-1 caches;
    // a hit nearer than the record's (or into an empty record) is stored.
    static void RayTestVertexCaches(ModelNode* node, VertexCacheHit& hit, const Vec3& from, const Vec3& toward);
    // The same over the node and its next siblings, each followed by its children's subtrees.
    static void RayTestVertexCacheTree(ModelNode* node, VertexCacheHit& hit, const Vec3& from, const Vec3& toward);
    void GetNameKey(char out[12]) const;

    uint64_t Key() const;
};

// The walk of the tree setters and queries: work on the node; with children, on its first child with both
// flags; with siblings, and only from a first sibling, on each next sibling with siblings cleared. From a
// first child with both flags it reaches the child, its siblings and all their descendants once each.
template <typename Work>
void WalkModelTree(ModelNode* node, bool withChildren, bool withSiblings, Work&& work)
{
    work(node);
    if (withChildren && node->firstChild != nullptr)
        WalkModelTree(node->firstChild, true, true, work);
    if (withSiblings && node->prevSibling == nullptr)
        for (ModelNode* sibling = node->nextSibling; sibling != nullptr; sibling = sibling->nextSibling)
            WalkModelTree(sibling, withChildren, false, work);
}

// The packed name: up to eight characters, upper-cased a-z, first in the lowest byte; 0 for an empty name.
uint64_t PackNodeName(const char* name);
