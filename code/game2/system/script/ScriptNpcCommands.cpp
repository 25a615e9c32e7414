// The non-player-character commands: the NPC resource list a running stage loads on a script's request,
// and the switch that lets the grunts fight or holds them back.
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptCommandTable.h"

namespace {

using namespace script_args;

// Taken only while the stage is loaded and running; 0 and nothing changed otherwise.
bool NpcRslRead(ScriptCallContext& call)
{
    char name[StageManager::kNameChars] = {};
    call.CopyArgText(0, name, sizeof name);
    StageManager* manager = StageManager::Instance();
    call.SetResultInt32(manager != nullptr && manager->RequestNpcList(name) ? 1 : 0);
    return true;
}

// 1 while the stage's lists are loaded (the NPC list's own load has finished).
bool IsNpcRslRead(ScriptCallContext& call)
{
    const StageManager* manager = StageManager::Instance();
    call.SetResultInt32(manager != nullptr && manager->loadStep == kLoadDone ? 1 : 0);
    return true;
}

// The actor manager's attack factor: 1 lets the grunts fight (down attacks and piling on), 0 holds them.
// Nothing without a manager.
bool SetGruntsOperate(ScriptCallContext& call)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->enemyActionFlag = call.ArgInt32(0) != 0 ? 1.0f : 0.0f;
    return true;
}

constexpr ScriptCommandInfo kNpcRows[] = {
    {I, 1, "NpcRslRead", kOneText, NpcRslRead},
    {I, 0, "IsNpcRslRead", nullptr, IsNpcRslRead},
    {I, 1, "NpcAttackFlag", kOneInt, SetGruntsOperate},
    {I, 1, "SetZakoNpcOperate", kOneInt, SetGruntsOperate},
};

} // namespace

ScriptCommandRows ScriptNpcCommands()
{
    return kNpcRows;
}
