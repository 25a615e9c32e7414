#pragma once
// What each of the twin bosses keeps for the pair rules, and the rules themselves. The beam twin (actor
// type 20) links the pair at its set-up and owns the arena; the close-range twin (type 21) reads the arena
// through its link. Either may be missing (a stage that spawns one of them alone): every rule treats a
// missing partner as one that is neither down nor able to join, so a twin without its partner fights
// alone. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/boss/common/TwinArena.h"

class DestRevive;
class EnemyBase;
class EyeBlur;
struct ModelNode;

struct TwinSide {
    static constexpr int32_t kDeathState = 8;
    static constexpr int32_t kDownMotion = 42;
    // Time before this twin may revive its partner again (1/6000 s), and the one it gets when it starts.
    static constexpr int32_t kRestoreCooldown = 140000;

    // The zone of the twin's position (TwinArena::kNoZone for none) and its class; a position outside every
    // zone keeps the last class.
    int32_t ownZone = TwinArena::kNoZone;
    int32_t ownZoneClass = 0;
    int32_t restoreCooldown = 0;
    // The node the joint attack's feed beam leaves from; null until the twin's set-up finds it.
    ModelNode* beamNode = nullptr;
    // The glow of being revived, made by the partner, and the twin's glowing eye.
    TaskSlot<DestRevive> reviveGlow;
    TaskSlot<EyeBlur> eyeGlow;

    void SetOwnZone(int32_t zone)
    {
        ownZone = zone;
        if (zone != TwinArena::kNoZone)
            ownZoneClass = TwinArena::ZoneClass(zone);
    }
};

// The twin lies in its death state on its collapse motion, waiting to be revived (false for null).
bool IsTwinDown(const EnemyBase* twin);
// Both in zone class 1, both in zone 4 or 5, or both in zone 3.
bool TwinsInSameZone(const TwinSide& a, const TwinSide& b);
// One of the two is down, at least one of them may revive (its cooldown is 0) and they share a zone; false
// when either is missing.
bool TwinsCanRevive(const EnemyBase* a, const TwinSide& aSide, const EnemyBase* b, const TwinSide& bSide);
// Where a twin's joint-attack beam leaves from: the world position of its beam node, or its sight point when
// the node is not known.
Vec3 TwinBeamOrigin(EnemyBase& twin, const TwinSide& side);
// Fades the eye glow in (the twin revived) or out (the twin down) over 60 frames.
void FadeTwinEye(TwinSide& side, bool in);
