/*
 * Looks up the objects the player commands act on, afresh at each call, with null standing for
 * whatever is absent. Script lookups go through ScriptInstance::FindById and lean on
 * CurrentScriptId, so their answer depends on the script that id names at that moment.
 */
#include "game2/system/script/ScriptPlayerAccess.h"

#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptInstance.h"

Player* ScriptPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    // The cast also gives null when the manager's player object is not a Player.
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

ScriptInstance* ScriptCaller()
{
    return ScriptInstance::FindById(CurrentScriptId);
}

ScriptInstance* ScriptInstanceOrCaller(int32_t id)
{
    return ScriptInstance::FindById(id != 0 ? id : CurrentScriptId);
}

ScriptInstance* ScriptStageEventInstance()
{
    const StageManager* stage = StageManager::Instance();
    if (ScriptCaller() == nullptr || stage == nullptr)
        return nullptr;
    return ScriptInstance::FindById(stage->eventScriptId);
}

Motion* ScriptSlotMotion(const ScriptInstance* instance, int32_t n)
{
    if (instance == nullptr || n < 0 || n >= int32_t(ScriptInstance::kMotionSlots))
        return nullptr;
    return instance->motions[n];
}
