#pragma once
// The cat of the motel room (actor kind 43). The motel menus and the cat's play activities drive it: the
// class keeps the cat's two progress values (weight and fitness), switches between its normal and slim
// bodies (the resource list's "MODEL" items 0 and 1), lets the player hold it by its front paws (its
// position, turn and knock-back kept aside and given back on release), reports the frame in which a
// running knock-back weakened, and turns its head toward a point an activity gives. It never attacks.
// Game thread only.
#include <cstdint>

#include "game2/enemy/simple/SimpleActor.h"

struct ModelNode;

class PetCat final : public SimpleActor {
public:
    static constexpr int32_t kBodies = 2;
    static constexpr int32_t kStartWeight = 11000;
    static constexpr int32_t kStartFitness = 50;

    // The actor's loader; fixed in place and never snapped to the ground; the start values; the slim body
    // made from "MODEL" item 1, posed on motion 0. True.
    bool LoadResources() override;
    // LoadResources after the actor's loader: the start values and the slim body from the resource list.
    void SetUpFromList();
    // Back to the normal body; the slim body stopped and released; then the actor's unload.
    bool Unload() override;
    bool Think() override;
    bool DrawOverlay() override { return true; }
    bool IsModelShown() override { return true; }

    // The body in use (0 normal, 1 slim) and the actor's model name from its "MODEL" item, without the
    // extension (empty outside the table).
    void SelectBody(int32_t index);
    void SetHeld(bool on);
    // The world position of the model's node "Neck"; the actor's own without it.
    Vec3 GetNeckPosition();
    // The activities' factors: how far the weight is below the start, and the fitness over its start.
    float WeightFactor() const { return float(kStartWeight - weight) / 6000.0f; }
    float FitnessFactor() const { return float(fitness) / 50.0f; }

    uint8_t lookAtOn = 0;
    const Vec3* lookAtTarget = nullptr;
    ModelNode* holderNode = nullptr;
    int32_t held = 0;
    int32_t weight = kStartWeight;
    int32_t fitness = kStartFitness;
    float lastPush = 0.0f;
    uint8_t hurt = 0;
    Vec3 savedPosition = {};
    Vec3 savedRotation = {};
    float savedPush = 0.0f;
    Model* bodies[kBodies] = {};
    int32_t currentBody = 0;

private:
    void AttachToHolder();
    Vec3 NodeWorld(Model* owner, ModelNode* node) const;
};
