#pragma once
// The effects the character code makes on bodies: blood from a wounded model node, fire along a burning
// model, and the breath sphere of the shock-wave bonus. Each answers null when the effect cannot be made;
// callers then go on without it. GetBodyEffectMaker answers the installed maker, or one that makes nothing
// while the effects code has installed none. Main thread only.
#include "console/mtx/MtxTypes.h"

class BreathEffect;
class Model;
class Task;
struct ModelNode;

class BodyEffectMaker {
public:
    // Blood from a node named "BLD" and two or three digits of model, its drops vanishing where they land
    // at floorHeight, their speed scaled by speedScale; null for any other node.
    virtual Task* SpawnBloodAtNode(Model* model, ModelNode* node, float floorHeight, float speedScale) = 0;
    // Fire along model's bones from a parameter block of the fire's own layout; null parameters: the
    // player's fire (the standard block, with its burning sound). It burns until its kill request is set
    // and its last spark has faded.
    virtual Task* SpawnModelFire(Model* model, const void* parameters) = 0;
    // The breath at a point; it grows until its owner lets it disperse.
    virtual BreathEffect* CreateBreath(const Vec3& at, const Vec3& direction) = 0;

protected:
    ~BodyEffectMaker() = default;
};

BodyEffectMaker& GetBodyEffectMaker();
// Null puts back the maker that makes nothing.
void SetBodyEffectMaker(BodyEffectMaker* maker);
