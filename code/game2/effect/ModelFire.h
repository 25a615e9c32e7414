#pragma once
// A character on fire: every tick flame sparks are scattered along the bones of a model (or inside a small
// sphere around a single node) and handed to a SimpleObj3 that moves and draws them, at a density that
// flickers with three slow waves. A fire may play a 3D sound that follows the burning spot. An owner ends a
// fire with its kill request, after which it lives on until its last spark has faded, or kills it at once.
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/SimpleObj3.h"
#include "game2/system/task/Task.h"

class Model;
struct ModelNode;

// The fire's parameters in the form callers keep them: 21 integers.
constexpr int32_t kModelFireParamValues = 21;

// The converted block: density, spread radius, then the sparks' block.
struct ModelFireBlock {
    float density;
    float radius;
    SimpleObj3Params sparks;
};

class ModelFire final : public Task {
public:
    static constexpr int32_t kClassIndex = 60;
    static constexpr int32_t kAtlasCells = 4;
    static constexpr int32_t kSoundCategory = 0;
    // The values the player and the enemies pass.
    static const int32_t kCallersParams[kModelFireParamValues];

    static ModelFireBlock Convert(const int32_t* params);
    // From the integer form; null for no parameters or when the fire cannot be made.
    static ModelFire* Spawn(const int32_t* params, Model* model, ModelNode* node, int32_t soundId);
    // Burns on node (null: along the whole model's bones); a sound id above 0 starts its sound at the burning
    // spot. Null when the spark pool cannot be had.
    static ModelFire* Create(const ModelFireBlock& block, Model* model, ModelNode* node, int32_t soundId);

    void SetLevel(float factor) { levelFactor = factor; }

    void Update() override;
    void OnKill() override;

    Model* model = nullptr;
    ModelNode* node = nullptr;
    float carry = 0.0f;
    int32_t phases[3] = {};
    int32_t phaseSpeeds[3] = {};
    float density = 0.0f;
    float lowest = 0.0f;
    float highest = 0.0f;
    float fireLevel = 0.0f;
    float levelFactor = 1.0f;
    int32_t soundId = -1;
    uint32_t soundHandle = 0;
    ModelFireBlock block = {};
    SimpleObj3* sparks = nullptr;

private:
    ModelFire();
    Vec3 BurningSpot() const;
    void BurnPoint();
    void BurnBones();
    // A point of the cube of side 2r around the origin, x, y, then z.
    Vec3 Jitter() const;
};
