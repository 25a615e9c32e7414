#pragma once
// What the NPC, enemy and common-object commands share: the published actor manager and the actors its
// common-object table names, by entry number or by object number and stage name. Entry numbers and names
// come from scripts: a number outside the table, a free entry or an unknown name names no actor. Main
// thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class ActorManager;
class ScriptCallContext;

// The published actor manager; null without one.
ActorManager* ScriptActors();
// The actor spawned from the entry; null without a manager, for a number outside the table or while the
// entry has no actor.
Actor* ScriptEntryActor(int32_t entry);
// The entry's actor, made to appear at once when it has none (one spawn pass); null when none results.
Actor* ScriptSpawnEntry(int32_t entry);
// The spawned actor of that object number and stage name; null when none is spawned.
Actor* ScriptFindCmnObj(int32_t objectId, const char* stageName);
// The same, made to appear at once when needed; null when no entry has them or no actor results.
Actor* ScriptSpawnCmnObj(int32_t objectId, const char* stageName);
// (x, y, z) from arguments first to first + 2.
Vec3 ScriptArgVec3(const ScriptCallContext& call, uint32_t first);

// The buffer a common object's stage name is read into: at most 15 characters.
constexpr uint32_t kScriptStageNameBytes = 16;
