#pragma once
// What a model asks of the services built beside it: lighting fills and refreshes the light records of
// light nodes, the distortion effect gives nodes their effect task, the bone effect manager moves bones
// after the node update, the mesh drawing keeps skin matrices, and vertex caches, bounds and vertex animation are freed with their node. The model reaches
// them through one installed table; with none installed each call does nothing (or answers "nothing"), so a
// model builds, updates and releases on its own.
#include <cstdint>

class Model;
class Task;
struct ModelMaterial;
class BoneEffectManager;
struct LightEntry;
struct ModelNode;

class ModelHooks {
public:
    // Fills the node's light record at build time; refreshes it after each matrix update.
    virtual void FillLightEntry(LightEntry& entry, ModelNode& node) = 0;
    virtual void UpdateLightEntry(LightEntry& entry, ModelNode& node) = 0;
    // The distortion effect task of a node whose draw options ask for one; null when none can be made.
    virtual Task* CreateDistortion(ModelNode& node) = 0;
    virtual void KillDistortion(Task* task) = 0;
    // The model's bone effect manager, made when the model gets its type; null when none.
    virtual BoneEffectManager* CreateBoneEffects(Model& model) = 0;
    virtual void UpdateBoneEffects(BoneEffectManager& manager, Model& model) = 0;
    virtual void DestroyBoneEffects(BoneEffectManager* manager) = 0;
    // Recomputes the skin matrices of the model's bound nodes.
    virtual void UpdateSkinMatrices(Model& model) = 0;
    // Whether the node lies outside the view (culled); without the view test nothing is culled.
    virtual bool TestVisible(ModelNode& node) = 0;
    // Frees what the drawing gave the node: vertex caches of its meshes, bounds, vertex animation.
    virtual void ReleaseNodeResources(ModelNode& node) = 0;
    // Clears the updated-kinds masks of the model's vertex caches (after each matrix update) and, with
    // builtToo, their built-kinds masks (a new destruction level shows).
    virtual void ResetVertexCaches(Model& model, bool builtToo) = 0;

protected:
    ~ModelHooks() = default;
};

// The installed table, or null.
ModelHooks* GetModelHooks();
void SetModelHooks(ModelHooks* hooks);
