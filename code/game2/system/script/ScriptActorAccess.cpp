/*
 * Finds or spawns common-object actors for script commands. Each call asks for the manager again
 * and narrows its answer with dynamic_cast, so a managed object that is not an Actor comes back as
 * null, just like a missing one. Callers therefore test one pointer.
 */
#include "game2/system/script/ScriptActorAccess.h"

#include "game2/actor/Actor.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptCallContext.h"

ActorManager* ScriptActors()
{
    return ActorManager::Instance();
}

Actor* ScriptEntryActor(int32_t entry)
{
    const ActorManager* manager = ScriptActors();
    return manager != nullptr ? dynamic_cast<Actor*>(manager->GetCmnObjActor(entry)) : nullptr;
}

Actor* ScriptSpawnEntry(int32_t entry)
{
    ActorManager* manager = ScriptActors();
    return manager != nullptr ? dynamic_cast<Actor*>(manager->SpawnCmnObjByIndex(entry)) : nullptr;
}

Actor* ScriptFindCmnObj(int32_t objectId, const char* stageName)
{
    const ActorManager* manager = ScriptActors();
    return manager != nullptr ? dynamic_cast<Actor*>(manager->FindCmnObj(objectId, stageName)) : nullptr;
}

Actor* ScriptSpawnCmnObj(int32_t objectId, const char* stageName)
{
    ActorManager* manager = ScriptActors();
    return manager != nullptr ? dynamic_cast<Actor*>(manager->SpawnCmnObj(objectId, stageName)) : nullptr;
}

// A missing argument reads as 0.0, so the vector is always fully set.
Vec3 ScriptArgVec3(const ScriptCallContext& call, uint32_t first)
{
    return {call.ArgFloat(first), call.ArgFloat(first + 1), call.ArgFloat(first + 2)};
}
