#pragma once
// An entry of the actor manager's common-object table: what to spawn, where, and the values handed to the
// spawned actor. Free while objectId is -1; spawned while actorSlot is not -1.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

// Kinds 3 to 15 are grunts, 18 to 37 bosses and large enemies.
inline bool IsGruntKind(int32_t kind)
{
    return kind >= 3 && kind <= 15;
}
inline bool IsGruntOrBossKind(int32_t kind)
{
    return IsGruntKind(kind) || (kind >= 18 && kind <= 37);
}

struct CmnObjEntry {
    int32_t objectId;  // -1 free
    int32_t actorSlot; // -1 not spawned
    int32_t kind;
    int32_t spawnsLeft; // 0 disables the entry
    int32_t respawnDelay; // 1/6000 s
    Vec3 position;
    Vec3 rotation;
    // 0 by distance with the outer-ring rule; 1 at once; 2 under script control; 3 by distance only.
    int32_t spawnMode;
    uint8_t spawnFlag;
    int32_t spawnStyle; // 2 starts invisible; 7 three smoke bursts
    float spawnRange;
    float actorRange;
    int32_t eventBit;
    int32_t extra;
    char npcName[32];
    uint8_t flag400;
    float initialLife;
    int32_t groupMain;
    int32_t groupA;
    int32_t groupB;
    char nodeName[5]; // the stage name: up to 4 characters ("NULL" for objects placed by scripts)
    void* stageNode;
    float initialBrightness; // 0 to 1, negative none
    uint8_t firstCheck;
    int32_t motionParam;

    // Every field to its reset value; flag400 is kept (every registration sets it).
    void Reset();
};
