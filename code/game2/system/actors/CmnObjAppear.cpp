// Common objects made to appear at once, outside the distance rules of the spawn pass.
#include "game2/system/actors/ActorManager.h"

namespace {

constexpr int32_t kAppearAtOnce = 1;

} // namespace

ManagedActor* ActorManager::SpawnCmnObj(int32_t objectId, const char* name)
{
    return name != nullptr ? SpawnCmnObjByIndex(FindCmnObjIndex(objectId, name)) : nullptr;
}

bool ActorManager::RequestCmnObjAppear(int32_t entry)
{
    // The range is tested before the table is read, so a negative index from a failed lookup is
    // refused here.
    if (entry < 0 || entry >= cmnObjCapacity || cmnObjs[entry].objectId == -1)
        return false;
    // This overwrites the entry's earlier spawn mode, which is not put back afterwards.
    cmnObjs[entry].spawnMode = kAppearAtOnce;
    cmnObjs[entry].spawnFlag = 1;
    return true;
}

ManagedActor* ActorManager::SpawnCmnObjByIndex(int32_t entry)
{
    if (!RequestCmnObjAppear(entry))
        return nullptr;
    // An entry that is already spawned returns its present actor, without another update pass.
    if (ManagedActor* actor = GetCmnObjActor(entry))
        return actor;
    // The request only marks the entry, so the pass is run now to give the caller its actor; the
    // result can still be null.
    UpdateCmnObjs();
    return GetCmnObjActor(entry);
}

ManagedActor* ActorManager::CreateCmnObjNow(int32_t kind, const Vec3& position, const Vec3& rotation)
{
    const int32_t entry =
        AddCmnObjNamedShort(0, kind, 1, position, rotation, 0, 0, -1.0f, -1.0f, -1, "NULL", 0);
    return SpawnCmnObjByIndex(entry);
}

bool ActorManager::IsCommonObjectActor(const ManagedActor* actor) const
{
    return actor != nullptr && FindCmnObjIndexOfActor(actor) != -1;
}
