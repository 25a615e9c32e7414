// The actor's script callback: a named function of the stage's event script or of the game's main script,
// which scripts give an actor to hear of its end.
#include "game2/actor/Actor.h"
#include "game2/stage/StageManager.h"
#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptInstance.h"

ScriptThread* Actor::CallScriptCallback(int32_t a, bool withoutA, int32_t c, bool stageScript)
{
    if (scriptCallback == nullptr)
        return nullptr;
    int32_t owner = MainScriptId;
    if (stageScript) {
        const StageManager* stage = StageManager::Instance();
        owner = stage != nullptr ? stage->eventScriptId : 0;
    }
    ScriptInstance* script = owner != 0 ? ScriptInstance::FindById(owner) : nullptr;
    if (script == nullptr)
        return nullptr;
    return script->CallFunction(scriptCallback, kScriptInt32, 3, kScriptInt32, -1, kScriptInt32, c, kScriptInt32,
                                withoutA ? -1 : a);
}
