#pragma once
// One model instance of a cut-scene model or costume object, as those objects drive it: motion binding
// and playback on motion slot 0, matrices, culling, drawing, scale and its shadow texture. The game's
// Model stands behind it (GameDemoModelInstance); tests give a recording one. Main thread only.
#include <cstdint>

class Model;
class Motion;
struct MotionDataNode;

constexpr int32_t kModelLoaded = 2;

class DemoModelInstance {
public:
    virtual ~DemoModelInstance() = default;

    // The model behind it, for the services that take one; null in tests.
    virtual Model* GetModel() = 0;
    // 2 once built; 0 while queued for the background loader.
    virtual int32_t LoadState() = 0;
    virtual void SetModelType(const char* name) = 0;
    virtual void SetCulling(bool on) = 0;
    // Binds motion from node at motion slot 0 with blend 0.2: now, or queued while the model loads.
    virtual void BindMotion(Motion* motion, MotionDataNode* node, bool bindNow) = 0;
    virtual void StopMotion() = 0;
    virtual bool IsMotionPlaying() = 0;
    // Hundredths of a frame.
    virtual void SetMotionFrame(float frame) = 0;
    virtual void SetMotionTime(float time) = 0;
    virtual float GetMotionFrame() = 0;
    virtual float GetMotionLength() = 0;
    virtual void SetMotionSpeed(float speed) = 0;
    virtual void UpdateMotion() = 0;
    virtual void UpdateMatrices() = 0;
    // Whether a node has the packed 8-character key; whether the first root node has it.
    virtual bool HasNode(uint64_t key) = 0;
    virtual bool RootHasKey(uint64_t key) = 0;
    // A node's draw flag (whether the node is shown); false without the node.
    virtual bool FindNodeShown(const char* name, bool* shown) = 0;
    // Any of the instance's own four tint colours set.
    virtual bool HasOwnTint() = 0;
    virtual void Draw() = 0;
    virtual void SetScale(float x, float y, float z) = 0;
    virtual bool HasShadowTexture() = 0;
    // The projected shadow the named node casts onto the stage model (a, b as floats; c, d as given).
    virtual void SetUpTextureShadow(Model* stage, const char* node, float a, float b, int32_t c, int32_t d) = 0;
    virtual void SetShadowPlane(float height) = 0;
    // Attaches child to the named node (detaching the node's previous model); null detaches.
    virtual void AttachToNode(const char* node, DemoModelInstance* child) = 0;
    // Makes follower a dependent piece of this one: it follows this instance's pose and draw.
    virtual void AddFollower(DemoModelInstance* follower) = 0;
    // Replaces the named texture by the loaded texture image.
    virtual void ReplaceTexture(const char* name, void* image, uint32_t size) = 0;
    // The named node's draw flag; nothing without the node.
    virtual void SetNodeShown(const char* node, bool shown) = 0;
    virtual void RequestBoneReset() = 0;
    virtual void SetBoneEffects(int32_t kind, bool on) = 0;
    virtual void Release() = 0;
};
