/*
 * Gathers the topics' command rows into one ordered table, turns each row into a host-function
 * definition and brings the script system to its starting state. InitScriptSystem drives this:
 * allocator hooks first, then shared variables and flags, then registration, then instance ids. A
 * row that fails to register is left out of the count and does not stop the rows after it.
 */
#include "game2/system/script/ScriptCommandTable.h"

#include "game2/system/script/ScriptFlags.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptMemory.h"
#include "game2/system/script/ScriptVarStore.h"

std::span<const ScriptCommandRows> ScriptCommandTable()
{
    // Static because the returned span only points at this array, which must outlive the call.
    static const ScriptCommandRows topics[] = {
        ScriptEventCommands(),
        ScriptEventAreaCommands(),
        ScriptMiscCommands(),
        ScriptPlayerPlaceCommands(),
        ScriptPlayerStateCommands(),
        ScriptPlayerItemCommands(),
        ScriptBikeCommands(),
        ScriptNpcCommands(),
        ScriptEnemyCommands(),
        ScriptCmnObjCommands(),
        ScriptModelCommands(),
        ScriptCameraCommands(),
        ScriptStageCommands(),
        ScriptStageLookCommands(),
        ScriptCutsceneCommands(),
        ScriptMiniDemoCommands(),
        ScriptPlayerCommands(),
        ScriptSaveCommands(),
        ScriptRematchCommands(),
        ScriptJobMissionCommands(),
        ScriptSoundCommands(),
        ScriptHudCommands(),
        ScriptSpriteSetCommands(),
        ScriptMessageCommands(),
        ScriptShopCommands(),
        ScriptSubMissionCommands(),
        ScriptProgressCommands(),
    };
    return topics;
}

bool RegisterScriptCommand(const ScriptCommandInfo& info)
{
    ScriptCallContext signature;
    signature.Init(info.name, info.returnType, info.argCount);
    // Stops at the smaller count: a row with 9 arguments on a signature that held 8 would set
    // types 0 to 7.
    for (uint32_t i = 0; i < info.argCount && i < signature.ArgCount(); ++i)
        signature.SetArgType(i, info.argTypes[i]);
    return ScriptFunctionDef::Create(info.handler, signature) != nullptr;
}

uint32_t RegisterScriptCommands()
{
    uint32_t registered = 0;
    for (const ScriptCommandRows& topic : ScriptCommandTable()) {
        for (const ScriptCommandInfo& info : topic)
            registered += RegisterScriptCommand(info) ? 1 : 0;
    }
    return registered;
}

void InitScriptSystem()
{
    // The hooks go in before the steps below, so that no block is allocated under one pair and
    // freed under another.
    SetScriptMemAllocHook(ScriptGameAlloc);
    SetScriptMemFreeHook(ScriptGameFree);
    SetScriptTextAllocHook(ScriptGameAlloc);
    SetScriptTextFreeHook(ScriptGameFree);
    // Sizes, locks the shared store and sets int32 variable 0 to 0.
    InitScriptGlobalVars();
    ScriptGlobalFlags().Release();
    // The registry lives for the process: a second start-up (the init run again) finds it filled.
    static bool registered = false;
    // Guards registration alone; the hooks, variables, flags and ids are set again on each run.
    if (!registered) {
        RegisterScriptCommands();
        registered = true;
    }
    ScriptInstance::ResetIds();
}
