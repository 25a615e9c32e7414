#pragma once
// What the start-up and the game step ask of the player's support systems: the body dynamics' collider
// list (the player's body pushes cloth and hair aside) and the player camera's resources. Those subsystems
// stand behind it once they exist; without one installed those steps do nothing.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct PlayerColliderDesc {
    int32_t kind; // 1: capsule along the axis
    Vec3 centre;
    float radius;
    Vec3 axis;
    float weight;
};

class PlayerSupportPort {
public:
    virtual void ClearColliders() = 0;
    // False, with nothing added, when the list is full.
    virtual bool AddCollider(const PlayerColliderDesc& collider) = 0;
    virtual void SetReferenceDirection(const Vec3& direction) = 0;
    // The player camera's resources, then its pending reset.
    virtual void LoadPlayerCamera() = 0;

protected:
    ~PlayerSupportPort() = default;
};
