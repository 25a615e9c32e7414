#pragma once
// Positions the bosses take from their models and give the player: a node's world position, and where a
// grabbed player stands. Yaw 0 faces +Z; a yaw turns +Z toward +X. Game thread only.
#include "console/mtx/MtxTypes.h"

class Model;

// The unit direction of yaw in the ground plane.
Vec3 YawDirection(float yaw);

// The world position of model's node name; false (out untouched) without the model or the node.
bool NodeWorldPosition(Model* model, const char* name, Vec3* out);

struct GrabPlace {
    Vec3 position;
    // The yaw that faces the boss from position.
    float yaw;
};

// The boss's position plus the grab motion's end offset turned by the boss's yaw.
GrabPlace PlaceGrabbedPlayer(const Vec3& bossPosition, float bossYaw, const Vec3& endOffset);
