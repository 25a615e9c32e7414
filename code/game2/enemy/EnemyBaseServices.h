#pragma once
// What the state-machine enemy base uses of work that stands beside it: the boss classes the actor factory
// builds on it (kinds 18 to 37) and the beam effect some bosses carry on a model. Each is installed by its
// owner; until then the factory makes no boss and no beam shows. Game thread only.
#include <cstdint>

class Actor;
class Model;
class Task;
struct ActorOrder;

class BossClassMaker {
public:
    // The boss class of the order's kind, constructed with the order's settings; null for a kind it has no
    // class for. All but one are built on the enemy base.
    virtual Actor* Make(const ActorOrder& order) = 0;

protected:
    ~BossClassMaker() = default;
};

// The beam effect task bound to a model's beam node.
class ModelBeamMaker {
public:
    // The beam on model in colour (0xRRGGBBAA), having found its beam node; null when none can be made.
    virtual Task* Create(Model* model, uint32_t colour) = 0;
    virtual void SetColour(Task* beam, uint32_t colour) = 0;
    virtual uint32_t Colour(Task* beam) = 0;
    virtual void SetVisible(Task* beam, bool visible) = 0;

protected:
    ~ModelBeamMaker() = default;
};

BossClassMaker& GetBossClassMaker();
ModelBeamMaker& GetModelBeamMaker();
// Null puts back the ones that make nothing.
void SetBossClassMaker(BossClassMaker* maker);
void SetModelBeamMaker(ModelBeamMaker* maker);

// The boss the installed maker builds for a boss order (its class the enemy of its kind, kinds 18 to 37);
// null for any other order.
Actor* MakeBoss(const ActorOrder& order);
