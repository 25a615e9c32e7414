#pragma once
// What a model asks of the bone effect manager built beside it, which moves bones after the node update.
// The model reaches them through one installed table; with none installed each call does nothing (or
// answers "nothing"), so a model builds, updates and releases on its own.
#include <cstdint>

class Model;
class BoneEffectManager;
struct ModelNode;

class ModelHooks {
public:
    // The model's bone effect manager, made when the model gets its type; null when none.
    virtual BoneEffectManager* CreateBoneEffects(Model& model) = 0;
    virtual void UpdateBoneEffects(BoneEffectManager& manager, Model& model) = 0;
    virtual void DrawBoneEffects(BoneEffectManager& manager, Model& model) = 0;
    virtual void RequestBoneReset(BoneEffectManager& manager) = 0;
    // Switches the manager's chains of a group, or all of them for group -1, on or off.
    virtual void SetBoneChainsEnabled(BoneEffectManager& manager, int32_t group, bool on) = 0;
    // The piece nodes of the manager's break-apart controller into out (when not null); their number, 0
    // without such a controller.
    virtual int32_t BonePieces(BoneEffectManager& manager, ModelNode** out) = 0;
    virtual void DestroyBoneEffects(BoneEffectManager* manager) = 0;

protected:
    ~ModelHooks() = default;
};

// The installed table, or null.
ModelHooks* GetModelHooks();
void SetModelHooks(ModelHooks* hooks);
