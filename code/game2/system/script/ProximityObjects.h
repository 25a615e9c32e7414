#pragma once
// Objects that act when the player comes near (their kinds belong to the game flow): one priority-sorted
// list, advanced once per tick of the in-game phase with the player's position. An object that reports
// itself done is deleted in that walk; deleting an object unlinks it.
#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/data/GcNode.h"

class ProximityObject : public GcNode {
public:
    // True when the object is done and is to be deleted.
    virtual bool Update(const Vec3& player) = 0;
};

GcNode& ProximityObjectList();

// Nothing without a player; otherwise each object of the list once, in order, with a copy of the
// player's position.
void UpdateProximityObjects();
