#pragma once
// A model instance: one drawable copy of a converted GM2 image. Everything an instance needs lives in one
// zero-filled block whose size the image's conversion worked out, carved in this order: the Model, its
// textures, materials, layers, the per-slot node blocks, nodes, the table of nodes with meshes (when asked
// for), meshes, light records, skin bindings (records, groups, entries) and the morph work space.
//
// A model is built at once on the caller's thread, or queued for the background loader and built there
// (state 0 until then). Release waits for a queued build, drops the model's motion binds that still wait in
// the loader, undoes its links and hands the block to the frame-delayed release queue for 30 frames, since
// the renderer may still read it.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/model/Matrix44.h"
#include "game2/model/ModelData.h"
#include "game2/model/ModelNode.h"
#include "game2/model/MotionSlot.h"
#include "game2/system/util/GameVector.h"
#include "libsrc2/ravav/render/GcTexture.h"

class BoneEffectManager;
class GxTexObject;
struct GcHitRecord;
struct LightEntry;
struct MotionDataNode;

// The material animations of a motion image, as the motion code lists them: each record begins with the
// 8-character name of the material it animates.
struct MaterialAnimationList {
    const void* const* records;
    uint32_t count;
};

// The handler that characters install for their motion sound events (footsteps and the like); set by the
// sound code. Called for each sound a motion's timing starts, before it starts: the sound's handle, its
// label and the argument the character installed with it (the character).
using ModelSoundEventHandler = void (*)(uint32_t sound, const char* label, void* argument);
void SetCharacterSoundEventHandler(ModelSoundEventHandler handler);

// The root base: the sway vector that the bone effect manager writes each frame.
class SceneObject {
public:
    SceneObject() : sway{0.0f, 0.0f, 0.0f, 1.0f} {}
    virtual ~SceneObject() = default;
    Vec4 sway;
};

// The node and matrix queries every model answers, in the order game code calls them by slot.
class ModelBase : public SceneObject {
public:
    virtual const char* GetTypeName() = 0;
    virtual int32_t GetTypeCode() = 0;
    virtual int32_t GetNodeCount() = 0;
    virtual void GetMatrix44(Matrix44& out) = 0;
    virtual void GetNegatedTranslation(Vec4& out) = 0;
    virtual void GetAxisZ(Vec4& out) = 0;
    virtual ModelNode* GetLevelRootNode() = 0;
    virtual const char* GetLevelRootNodeName() = 0;
    virtual ModelNode* FindNodeByName(const char* name) = 0;
    virtual const char* GetNodeName(ModelNode* node) = 0;
    virtual void GetNodePosition(Vec4& out, ModelNode* node) = 0;
    virtual bool GetNodePositionByName(Vec4& out, const char* name) = 0;
    virtual void GetNodeMatrix44(Matrix44& out, ModelNode* node, bool world) = 0;
    virtual bool GetNodeMatrix44ByName(Matrix44& out, const char* name, bool world) = 0;
    virtual ModelNode* GetParentNode(ModelNode* node) = 0;
    virtual const char* GetParentNodeName(ModelNode* node) = 0;
    virtual bool GetParentNodeMatrix44(Matrix44& out, ModelNode* node, bool world) = 0;
    virtual bool GetParentNodeMatrix44ByName(Matrix44& out, const char* name, bool world) = 0;
    virtual ModelNode* GetNthParentNode(ModelNode* node, int32_t n) = 0;
    virtual int32_t CountChildren(ModelNode* node) = 0;
    virtual ModelNode* GetFirstChild(ModelNode* node) = 0;
    virtual ModelNode* GetNextSibling(ModelNode* node) = 0;
    virtual void SetNodeMatrix44(ModelNode* node, const Matrix44& m) = 0;
    virtual void SetNodeMatrix44Relative(ModelNode* node, const Matrix44& m, ModelNode* relativeTo) = 0;
    virtual bool SetNodeMatrix44ByName(const char* name, const Matrix44& m) = 0;
    virtual void GetNodeOffset(Vec4& out, ModelNode* node) = 0;
    virtual void GetNodeExtents(Vec4& out, ModelNode* node) = 0;
    virtual void MultiplyScale(float f) = 0;
    virtual bool GetNodeParam(ModelNode* node, int32_t index, float& out) = 0;
    virtual bool GetParam(int32_t index, float& out) = 0;
    virtual const Mtx34& GetRootMatrix() = 0;
    virtual const Mtx34& GetNodeMatrix(ModelNode* node, bool world) = 0;
    virtual void SetNodeMatrix(ModelNode* node, const Mtx34& m) = 0;
    virtual void SetNodeMatrixRelative(ModelNode* node, const Mtx34& m, ModelNode* relativeTo) = 0;
    virtual bool HasSlotMotion() = 0;
    virtual const char* GetSecondName() = 0;
    virtual float GetSlotFrame(int32_t slot) = 0;
    virtual float GetSlotEndFrame(int32_t slot) = 0;
    virtual float GetSlotSpeed(int32_t slot) = 0;
    virtual float GetFrameInfoFloat() = 0;
};

enum ModelState : int32_t { kModelQueued = 0, kModelBuilt = 2, kModelBadImage = 3 };

// Light kinds of the six light tables, in table order (CHR_, AMB_, DIR_, PNT_, SPT_, SPC_).
constexpr int32_t kModelLightTables = 6;
constexpr int32_t kModelLightsPerTable = 4;
constexpr int32_t kModelMaxSlots = 4;
constexpr int32_t kModelMaxChildren = 8;
constexpr int32_t kModelMaxReleaseCallbacks = 16;
constexpr int32_t kModelReleaseFrames = 30;
constexpr int32_t kModelMaxShadowSharers = 16;
constexpr int32_t kModelShadowTextureSize = 480;

// A model's projected shadow: the model (and its sharers) rendered from the light into a texture of its
// own, which the shadow pass then projects onto the receiver model.
struct ModelProjectedShadow {
    // Set-up done: later set-ups only change the receiver and the root node.
    uint8_t ready = 0;
    // Rendered this frame and not yet projected onto the receiver.
    uint8_t textureReady = 0;
    GcTexture texture;
    // Its world position is the shadow's centre; null: the model's first root node.
    ModelNode* rootNode = nullptr;
    // Null: no projected shadow.
    Model* receiver = nullptr;
    // The frame's receiver list.
    Model* nextReceiver = nullptr;
    Vec3 lightEye{};
    Vec3 lightTarget{};
    // 0 or less: the extent follows the models.
    float fixedHalfHeight = 0.0f;
    float fixedHalfWidth = 0.0f;
    int32_t textureWidth = kModelShadowTextureSize;
    int32_t textureHeight = kModelShadowTextureSize;
    // Orthographic bounds of the last render: top = half-height = -bottom, right = half-width = -left.
    float viewTop = 0.0f;
    float viewBottom = 0.0f;
    float viewLeft = 0.0f;
    float viewRight = 0.0f;
};

class Model final : public ModelBase {
public:
    // One allocation, built now or queued for the background loader; null when the block cannot be had,
    // the build fails, or the queue is full. userValue and ignored are kept for the caller.
    static Model* Create(ModelData* image, uint32_t imageSize, ModelNodeRecord* firstNode, int32_t slotCount,
                         bool buildNow, bool drawableNodes, void* ignored, int32_t userValue);
    // Converts the image, then Create from its first root node.
    static Model* CreateFromImage(ModelData* image, uint32_t imageSize, int32_t slotCount, bool buildNow,
                                  bool drawableNodes, void* ignored, int32_t userValue);
    // Builds the instance; state 2 and true, or state 3 and false for an image that is not a converted
    // version-2 model. Run by Create or by the background loader only.
    bool Build();
    // Undoes the model's links and hands its block to the frame-delayed release queue; true.
    static bool Release(Model* model);
    static bool IsLive(const Model* model);

    ModelNode* FindNode(const char* name, uint64_t key);
    void SetModelType(const char* name);
    // The same with the code given (the actors type their models by their own kind); name is kept, not
    // copied.
    void SetModelType(const char* name, int32_t code);
    static int32_t ModelTypeCode(const char* name);

    void SetupDestructionLevels();
    ModelNode* FindLevelNode(int32_t level);
    bool SetDestructionLevel(int32_t level);
    ModelNode* FindCoreNode();

    // Root matrix from the transform inputs, then every node's matrices (see ModelNode::UpdatePose).
    void UpdateMatrices(ModelNode* parent, bool force);

    // --- transform inputs (each clears the root-valid flag) ---
    void SetPosition(const Vec4& v) { SetPosition(v.x, v.y, v.z); }
    void SetPosition(float x, float y, float z);
    void AddPosition(const Vec4& v);
    void SetRotation(float x, float y, float z);
    void SetScale(float x, float y, float z);
    void SetBaseMatrix(const Mtx34& m);
    // Root, transform inputs and the node matrices of another instance of the same image.
    void CopyPoseFrom(Model& other);
    // Each bone of every skin: the weighted sum of its bone nodes' world x build-time inverse, times the
    // skinned node's build-time world matrix. A bone bound to another model's skeleton follows that node.
    void UpdateSkinMatrices();

    // --- settings over the model's nodes, attached models and child models ---
    void SetVisible(bool visible);
    bool IsVisible() const;
    void SetEnabled(bool enabled, bool withChildren, bool withSiblings);
    void SetUpdateWhenHidden();
    void SetAlpha(bool enable, int32_t alpha, int32_t blendMode);
    void SetColor(uint32_t rgba);
    void SetBrightness(uint16_t factor);
    void SetUnlit(bool unlit);
    void SetVariantVisible(bool visible);
    bool GetShadowMeshFlag() const { return shadowMesh != 0; }
    void SetShadowMeshFlag(bool flag);
    void SetFlippedCulling();
    void SetShadowPlane(float height, bool mark);
    float GetShadowPlane(bool* mark) const;
    void SetShadowStrength(float strength);
    void SetShadowPlaneNormal(bool mark, const float normal[3]);
    void SetNodeDrawFlag(bool hidden) { hiddenMark = hidden ? 1 : 0; }
    void DisableDepthWrite();
    void SetDestinationAlpha(bool flag, uint8_t value);
    // The first layer whose texture's name equals name (upper-cased, at most 31 characters) draws
    // replacement's texture object instead of its own from now on; false when none matches.
    bool ReplaceTexture(const char* name, GcTexture* replacement);
    ModelMaterial* FindMaterial(const char* name);
    GxTexObject* GetMaterialTexture(const char* name);
    GxTexObject* GetMaterialTexture2(const char* name);
    bool SetBikeTextureParams(GcTexture* lightMap, float blend);
    float GetImageFloat() const;
    bool IsNumberedObject();
    void AddChildModel(Model* child);
    // Null removes every child.
    void RemoveChildModel(Model* child);
    // The index of the release callback that clears *reference when the model is released; -1 when all 16
    // places are taken.
    int32_t AddReleaseCallback(Model** reference);
    void ClearReleaseCallback(int32_t index);
    void SetSoundEventHandler(void* argument);
    // What an owner tells the model about its motion sounds: the sound group they belong to and the owner's
    // kind, each marked as given (a model nobody told keeps -1 and no mark).
    void SetSoundGroup(int32_t group)
    {
        soundGroup = group;
        soundGroupSet = 1;
    }
    void SetOwnerKind(int32_t kind)
    {
        ownerKind = kind;
        ownerKindSet = 1;
    }

    // --- the bone effect manager, each call nothing without one ---
    void UpdateBoneEffects();
    void DrawBoneEffects();
    void RequestBoneReset();
    // Group -1 switches every chain.
    void SetBoneChainsEnabled(int32_t group, bool on);
    void EnableChainsOfGroup(int32_t group) { SetBoneChainsEnabled(group, true); }
    void EnableChains() { SetBoneChainsEnabled(-1, true); }
    void DisableChainsOfGroup(int32_t group) { SetBoneChainsEnabled(group, false); }
    void DisableChains() { SetBoneChainsEnabled(-1, false); }
    // The break-apart controller's piece nodes into out (null only counts); their number.
    int32_t FindBonePieces(ModelNode** out);
    int32_t CountBonePieces() { return FindBonePieces(nullptr); }
    void DestroyBoneEffectManager();
    // The stage hit under the model: the segment 3 above to 3 below its position.
    bool StandHeightProbe(GcHitRecord& record);

    // --- drawing ---
    // Draws the model's nodes (meshes at once or into the deferred lists), child and attached models, and
    // once more mirrored in y while the mirror-draw flag is set. Screen mode draws in screen space; test
    // only culls and draws nothing; a node filter draws only that node's meshes. True when any node of the
    // model, its child or attached models passed the culling (or had its shadow in view).
    bool Draw(bool screenMode, bool testOnly, ModelNode* filter);
    void SetMirrorDraw(bool on) { mirrorDraw = on ? 1 : 0; }
    // ModelNode::SetupVertexAnimation on every root node.
    void SetupVertexAnimation();

    // --- vertex caches (VertexCache.h), over the cache root: the current destruction level's node ---
    // True when the model has caches of kind: built on the first call, updated at most once per matrix
    // update after that. A failed build is tried again on the next call.
    bool UseVertexCache(uint32_t kind);
    // Updates the kind's caches unless done since the last matrix update.
    void UpdateVertexCacheOnce(uint32_t kind);
    int32_t ListVertexCaches(uint32_t kind, VertexCacheList& out, bool visibleOnly);
    void ForEachVertexCache(uint32_t kind, void (*callback)(VertexCache*, void*), void* context, bool visibleOnly);
    // Sets the 2D alpha-blended textured draw state, then draws the kind's caches (each switching to 3D).
    void DrawVertexCaches(uint32_t kind);
    // The half-line test against the kind-1 caches (built or updated first); the record's hit mark.
    bool RayTestVertexCache(VertexCacheHit& hit, const Vec3& from, const Vec3& toward);
    // Frees every cache of every root subtree, whatever its uses, and forgets the built kinds.
    void ReleaseVertexCaches();
    ModelNode* GetCacheRoot() const { return levelNode != nullptr ? levelNode : firstRoot; }

    // --- counts and texture queries over all root subtrees ---
    int32_t CountNodes();
    int32_t CountMeshes();
    int32_t CountPolygons();
    int32_t CountPrimitives();
    int32_t CountSingleTriangles();
    // The 8-byte name of texture index (the last for larger indices) and a zero word; all zero without
    // textures.
    void GetTextureName(uint32_t index, char out[12]) const;
    // Null without textures.
    GcTexture* GetTextureEntry(uint32_t index);
    int32_t GetLastTextureIndex() const { return int32_t(textureCount) - 1; }
    // The texel bytes of the textures that have an image and whose entry's first byte is clear.
    uint32_t GetTextureBytes() const;

    // --- the projected shadow ---
    // Always stores the receiver and the root node; the first call also takes the fixed extents and the
    // texture size (negative: 480) and, for a width above 0, makes the render-target texture.
    void SetupProjectedShadow(float fixedHalfWidth, Model* receiver, ModelNode* rootNode, float fixedHalfHeight,
                              int32_t textureWidth, int32_t textureHeight);
    // Moves sharer (with its shadow centred on rootNode) into this model's shadow texture, out of any
    // other owner's list and with its own sharers dropped; false for null or when 16 already share.
    bool AddShadowSharer(Model* sharer, ModelNode* rootNode);
    // Removes one sharer, keeping the others' order, or with null every one.
    void RemoveShadowSharer(Model* sharer);
    ModelNode* GetShadowRootNode() const { return projectedShadow.rootNode != nullptr ? projectedShadow.rootNode : firstRoot; }
    // The world position of the shadow root node; the origin without nodes.
    Vec3 GetShadowCentre() const;
    // Queues the model for this frame's receiver pass when it has a receiver; once per frame at most.
    void QueueShadowReceiver();
    // The receiver pass's step for this model: projects its texture, when ready, onto its receiver.
    void DrawShadowReceiver();

    // --- view culling ---
    // A box with the root matrix's orientation, these half extents along its axes and its centre at the
    // root position moved forwardOffset along the root's Z axis: true when it lies outside the view.
    bool IsOutsideView(const Vec4& halfExtents, float forwardOffset) const;
    // The projection that flattens the model's shadow meshes onto its shadow plane (its own plane height,
    // normal and strength, under its position); false when none can be made.
    bool BuildShadowMeshProjection(Mtx34& out) const;
    // The sphere of the shadow radius around the position.
    bool IsSphereOutsideView() const;
    // Every root node with meshes and every root's subtree outside the view.
    bool IsTreeOutsideView();

    // --- tree queries ---
    ModelNode* FindNodeByPrefix(const char* text);
    bool HasCharacterLights() const;
    bool HasLights() const;
    bool GetCharacterLightColor(int32_t index, uint32_t* out) const;
    bool GetMotionSoundFlag() const { return motionSound != 0; }
    void ClearMotionSoundFlag() { motionSound = 0; }
    void SetSoundOverride(int32_t index, uint16_t sound);
    int32_t GetState() const { return state; }
    ModelBinding* FindBindingEntry(const ModelBindingRecord* record);
    ModelNode* FindNodeByRecord(const ModelNodeRecord* record);
    void PrepareDraw();
    bool IsMotionPlaying(int32_t slot);
    // Binds, for each material of the image in list order, the first animation of the same 8-character name;
    // false at the first binding that fails, or without a first node record.
    bool BindMaterialAnimations(const MaterialAnimationList& animations);

    // --- motion slots: binding, playback and blending ---
    // Binds the motion's material animations, then its node tracks at once into slot; false when a material
    // animation does not bind or the binding fails.
    bool PlayMotion(float blendRate, Motion* motion, int32_t slot, bool resetWeight);
    // Binds the material animations, then the node tracks from first now, or queues the node binding for the
    // background loader (bind state 1); false when the queue is full or the binding fails.
    bool BindMotionOrQueue(Motion* motion, MotionDataNode* first, int32_t slot, float blendRate, bool bindNow,
                           bool resetWeight);
    // Binds the node tracks from first to the model's nodes by name into the slot's other sub-slot, which
    // becomes current and fades in over the previous one at blendRate per step (0.99999 or more: at once).
    bool BindMotion(Motion* motion, MotionDataNode* first, int32_t slot, float blendRate, bool resetWeight);
    // Motion i into slot i, from the last to the first; false at the first failure.
    bool BindMotions(float blendRate, Motion* const* motions, int32_t count, bool resetWeight);
    bool BindMotionsWithMaterials(Motion* const* motions, MotionDataNode* const* firstTracks, int32_t count,
                                  float blendRate, bool resetWeight);
    // One step of every slot (speedOverride negative: each slot's own speed); true when a slot wrapped.
    bool UpdateMotion(float speedOverride, const char* name);
    // Moves the slot to frame and starts it playing; false when neither sub-slot is active.
    bool SetMotionFrame(int32_t slot, float frame, bool keepRootDeltas);
    // Clears both sub-slots (subSlot -1) or one; true.
    bool StopMotion(int32_t slot, int32_t subSlot);
    bool SetMotionLoop(bool loop, int32_t slot);
    // Returns the previous speed (1 without a root node, and nothing changes).
    float SetMotionSpeed(float speed, int32_t slot);
    void SetMotionTime(float time);
    // Freezes slot 0 where it is.
    void ResetMotionState();
    float GetMotionFrame(int32_t slot) const;
    float GetMotionEndFrame(int32_t slot) const;
    float GetMotionProgress() const;
    float GetMotionSpeed(int32_t slot) const;
    float GetLayerWeight(int32_t slot) const;
    void SetLayerWeight(int32_t slot, float weight);
    bool IsMotionBlending() const { return slots[0].blending != 0; }
    Motion* GetCurrentMotion() const { return slots[0].motion[slots[0].currentSubSlot & 1]; }
    void EnableLayeredMotion() { layeredMotion = 1; }
    void EnableWeightNormalisation() { normaliseWeights = 1; }

    // --- motion tracks: root motion, frame and effect information, motion sounds, camera shakes ---
    // Slot 0's displacement over the last step, turned by the model's Y rotation; false (zero) without a motion.
    bool GetRootMotionVelocity(Vec4& out) const;
    // The move-vector displacement of any slot; with a root-motion instance the vector passed in is only turned.
    bool GetSlotRootVelocity(int32_t slot, Vec4& inOut) const;
    bool GetRootMotionRotationDelta(Vec4& out) const;
    // Frame-information channel 0, 1, 2, 6, 7 or 8; -1 without the instance or the channel.
    int32_t GetFrameInfoChannel(int32_t channel) const;
    // Channel 3 or 4 in degrees; -1 as above.
    float GetFrameInfoAngle(int32_t channel) const;
    const int32_t* GetMotionSoundList(int32_t& count) const;
    void SetCameraShakeTable(const MotionShakeEntry* table, int32_t count);

    // --- the slots of ModelBase ---
    ~Model() override;
    const char* GetTypeName() override { return typeName; }
    int32_t GetTypeCode() override { return typeCode; }
    int32_t GetNodeCount() override;
    void GetMatrix44(Matrix44& out) override;
    void GetNegatedTranslation(Vec4& out) override;
    void GetAxisZ(Vec4& out) override;
    ModelNode* GetLevelRootNode() override { return levelRootNode; }
    const char* GetLevelRootNodeName() override { return GetNodeName(GetLevelRootNode()); }
    ModelNode* FindNodeByName(const char* name) override;
    const char* GetNodeName(ModelNode* node) override;
    void GetNodePosition(Vec4& out, ModelNode* node) override;
    bool GetNodePositionByName(Vec4& out, const char* name) override;
    // The named node's world position in the world's own axes (the two queries above answer with it negated, as
    // the camera's coordinates want); false, out untouched, when the model has no such node.
    bool GetNodeWorldPositionByName(Vec3& out, const char* name);
    void GetNodeMatrix44(Matrix44& out, ModelNode* node, bool world) override;
    bool GetNodeMatrix44ByName(Matrix44& out, const char* name, bool world) override;
    ModelNode* GetParentNode(ModelNode* node) override { return node->parent; }
    const char* GetParentNodeName(ModelNode* node) override;
    bool GetParentNodeMatrix44(Matrix44& out, ModelNode* node, bool world) override;
    bool GetParentNodeMatrix44ByName(Matrix44& out, const char* name, bool world) override;
    ModelNode* GetNthParentNode(ModelNode* node, int32_t n) override;
    int32_t CountChildren(ModelNode* node) override;
    ModelNode* GetFirstChild(ModelNode* node) override { return node->firstChild; }
    ModelNode* GetNextSibling(ModelNode* node) override { return node->nextSibling; }
    void SetNodeMatrix44(ModelNode* node, const Matrix44& m) override;
    void SetNodeMatrix44Relative(ModelNode* node, const Matrix44& m, ModelNode* relativeTo) override;
    bool SetNodeMatrix44ByName(const char* name, const Matrix44& m) override;
    void GetNodeOffset(Vec4& out, ModelNode* node) override;
    void GetNodeExtents(Vec4& out, ModelNode* node) override;
    void MultiplyScale(float f) override;
    bool GetNodeParam(ModelNode* node, int32_t index, float& out) override;
    bool GetParam(int32_t index, float& out) override;
    const Mtx34& GetRootMatrix() override { return rootMatrix; }
    const Mtx34& GetNodeMatrix(ModelNode* node, bool world) override;
    void SetNodeMatrix(ModelNode* node, const Mtx34& m) override;
    void SetNodeMatrixRelative(ModelNode* node, const Mtx34& m, ModelNode* relativeTo) override;
    bool HasSlotMotion() override;
    const char* GetSecondName() override { return motionFileName; }
    float GetSlotFrame(int32_t slot) override;
    float GetSlotEndFrame(int32_t slot) override;
    float GetSlotSpeed(int32_t slot) override;
    float GetFrameInfoFloat() override;

    // --- creation ---
    const char* typeName = nullptr;
    int32_t typeCode = -1;
    ModelData* image = nullptr;
    uint32_t imageSize = 0;
    ModelNodeRecord* firstNodeRecord = nullptr;
    int32_t state = kModelQueued;
    int32_t slotCount = 0;
    MotionSlot slots[kModelMaxSlots] = {};
    uint8_t drawableOption = 0;
    int32_t userValue = 0;
    void* ignored = nullptr;
    uint32_t blockBytes = 0;

    // --- transform inputs ---
    Mtx34 rootMatrix{};
    Vec4 position{};
    Vec4 rotation{};
    Vec4 scale{};
    Mtx34 baseMatrix{};
    uint8_t useBaseMatrix = 0;
    uint8_t rootValid = 0;
    uint8_t translationOnly = 0;
    uint8_t isChild = 0;
    uint8_t boneUpdate = 0;

    // --- motion state the build resets ---
    uint8_t singleSet = 0;
    uint8_t layeredMotion = 0;
    uint8_t normaliseWeights = 0;
    uint8_t motionSound = 0;
    uint8_t bindState = 0; // 0 none, 1 waiting in the bind queue, 2 bound

    // --- the carved arrays ---
    ModelNode* firstRoot = nullptr;
    ModelNode* nodes = nullptr;
    uint32_t nodesBuilt = 0;
    ModelTexture* textures = nullptr;
    uint32_t textureCount = 0;
    ModelMaterial* materials = nullptr;
    uint32_t materialCount = 0;
    MaterialLayer* layers = nullptr;
    uint32_t layersUsed = 0;
    NodeSlotBlock* slotBlocks = nullptr;
    uint32_t slotBlocksUsed = 0;
    ModelMesh* meshes = nullptr;
    uint32_t meshesUsed = 0;
    LightEntry* lights = nullptr;
    uint32_t lightsUsed = 0;
    ModelBinding* bindings = nullptr;
    uint32_t bindingsUsed = 0;
    ModelBindingGroup* bindingGroups = nullptr;
    uint32_t bindingGroupsUsed = 0;
    ModelBoneBinding* boneBindings = nullptr;
    uint32_t boneBindingsUsed = 0;
    uint8_t* morphCursor = nullptr;
    uint8_t* morphEnd = nullptr;

    ModelNode** drawableNodes = nullptr;
    uint32_t drawableCount = 0;
    uint8_t hasBoundNodes = 0;
    ModelNode* firstBoundNode = nullptr; // linked through ModelNode::nextBound, in build order
    ModelNode* lastBoundNode = nullptr;

    // --- lights ---
    ModelNode* lightTables[kModelLightTables][kModelLightsPerTable] = {};
    ModelNode* defaultLights[3] = {}; // "LG", "CHR_LG", "AMB_LG"
    uint8_t hasLightNodes = 0;

    // --- links ---
    ModelNode* attachedTo = nullptr;
    Model* owner = nullptr;
    Model* children[kModelMaxChildren] = {};
    int32_t childCount = 0;
    // The model whose sharer list holds this one.
    Model* shadowOwner = nullptr;
    Model* shadowSharers[kModelMaxShadowSharers] = {};
    int32_t shadowSharerCount = 0;
    float shadowRadius = 0.0f;
    ModelProjectedShadow projectedShadow;

    // --- per-model settings ---
    uint8_t alphaEnable = 0;
    uint8_t alpha = 255;
    uint8_t blendMode = 4;
    uint8_t mirrorWinding = 0;
    uint8_t shadowMesh = 0;
    uint8_t shadowPlaneMark = 0;
    uint8_t shadowNormalMark = 0;
    uint8_t hiddenMark = 0;
    float shadowPlaneHeight = 0.0f;
    float shadowStrength = 1.0f;
    float shadowNormal[3] = {};
    uint8_t destinationAlpha = 0;
    uint8_t destinationAlphaValue = 0;
    // Negative: not used; otherwise the model's alpha as a fraction.
    float alphaScale = -1.0f;
    uint8_t neverCull = 0;
    uint8_t mirrorDraw = 0;
    // The light table's key when the node light masks were last computed.
    uint32_t lightSetKey = 0xFFFFFFFFu;
    ModelSoundEventHandler soundEventHandler = nullptr;
    void* soundEventArgument = nullptr;
    uint16_t soundOverrides[8] = {};
    uint8_t soundOverrideMask = 0;
    uint8_t soundOverrideCount = 0;
    int32_t soundGroup = -1;
    int32_t ownerKind = -1;
    uint8_t soundGroupSet = 0;
    uint8_t ownerKindSet = 0;

    struct ReleaseCallback {
        void (*function)(void* argument);
        void* argument;
    };
    ReleaseCallback releaseCallbacks[kModelMaxReleaseCallbacks] = {};

    // --- destruction levels ---
    int32_t levelCount = 1;
    int32_t currentLevel = 0;
    ModelNode* levelNode = nullptr;
    ModelNode* levelRootNode = nullptr;
    // The break-away effect's alpha for the model while it shrinks the pieces away (0 to 1); negative
    // otherwise. Its owner resets it each frame before the effect steps.
    float breakAlpha = -1.0f;

    uint8_t numberedObject = 0;
    float scaleFactor = -1.0f;
    ModelNode* paramNode = nullptr;
    const char* motionFileName = nullptr;
    // The ground type its owner last stood on (0 until told); characters other than the player hand it over
    // every frame.
    int32_t groundType = 0;
    BoneEffectManager* boneEffects = nullptr;
    ModelMotionTracks motionTracks{};
    // Built by the loader's thread; its distortion tasks wait for the first draw, on the main thread.
    uint8_t buildQueued = 0;
    uint8_t distortionPending = 0;
    // Bit k: caches of kind k were built on the model; updated since the last matrix update.
    uint16_t builtCacheKinds = 0;
    uint16_t updatedCacheKinds = 0;

    // --- the global list of live models ---
    Model* prevLive = nullptr;
    Model* nextLive = nullptr;

private:
    Model() = default;
    void LayOut(uint8_t* block);
    void BuildTextures();
    void BuildMaterials();
    void AssignLights();
};

// Bytes of the morph state that each node with a morph set takes from the work space, before its buffers.
uint32_t ModelMorphStateBytes();
// The bytes an instance of an image with these counts needs, besides the Model object, its per-slot node
// blocks and its table of nodes with meshes.
struct ModelImageCounts {
    uint32_t nodes, meshNodes, meshes, lightNodes, layers, bindingRecords, bindingGroups, bindingEntries;
    uint64_t morphBytes;
};
uint64_t ModelInstanceBytes(const ModelData& header, const ModelImageCounts& counts);
// Node trees deeper than this are refused: every walk over them recurses.
constexpr int32_t kModelMaxNodeDepth = 64;
