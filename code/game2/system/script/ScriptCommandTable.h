#pragma once
// The host-command table: one constant record per command the game offers scripts, grouped by topic, and
// the script start-up that registers them. Each topic's commands live in a row array beside their
// handlers; ScriptCommandTable assembles the topics in table order, which matters only where a name is
// declared twice (the later record is the one a lookup finds).
#include <cstdint>
#include <span>

#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptFunctionDef.h"

struct ScriptCommandInfo {
    uint8_t returnType;
    uint8_t argCount;
    const char* name;
    const uint8_t* argTypes; // argCount codes; not read when argCount is 0
    ScriptHostHandler handler;
};

using ScriptCommandRows = std::span<const ScriptCommandInfo>;

// Short names of the argument types, and the argument lists many commands share, for the topics' rows.
namespace script_args {
inline constexpr uint8_t I = kScriptInt32, L = kScriptInt64, F = kScriptFloat, S = kScriptString;
inline constexpr uint8_t kOneInt[] = {I};
inline constexpr uint8_t kTwoInts[] = {I, I};
inline constexpr uint8_t kThreeInts[] = {I, I, I};
inline constexpr uint8_t kFourInts[] = {I, I, I, I};
inline constexpr uint8_t kOneFloat[] = {F};
inline constexpr uint8_t kThreeFloats[] = {F, F, F};
inline constexpr uint8_t kSixFloats[] = {F, F, F, F, F, F};
inline constexpr uint8_t kOneText[] = {S};
inline constexpr uint8_t kTextInt[] = {S, I};
} // namespace script_args

// Each topic's rows, defined with its handlers.
ScriptCommandRows ScriptEventCommands();
ScriptCommandRows ScriptEventAreaCommands();
ScriptCommandRows ScriptMiscCommands();
ScriptCommandRows ScriptNpcCommands();
ScriptCommandRows ScriptEnemyCommands();
ScriptCommandRows ScriptCmnObjCommands();
ScriptCommandRows ScriptPlayerCommands();
ScriptCommandRows ScriptPlayerPlaceCommands();
ScriptCommandRows ScriptPlayerStateCommands();
ScriptCommandRows ScriptPlayerItemCommands();
ScriptCommandRows ScriptBikeCommands();
ScriptCommandRows ScriptModelCommands();
ScriptCommandRows ScriptCameraCommands();
ScriptCommandRows ScriptStageCommands();
ScriptCommandRows ScriptStageLookCommands();
ScriptCommandRows ScriptCutsceneCommands();
ScriptCommandRows ScriptMiniDemoCommands();
ScriptCommandRows ScriptSaveCommands();
ScriptCommandRows ScriptRematchCommands();
ScriptCommandRows ScriptJobMissionCommands();
ScriptCommandRows ScriptSoundCommands();
ScriptCommandRows ScriptHudCommands();
ScriptCommandRows ScriptSpriteSetCommands();
ScriptCommandRows ScriptMessageCommands();
ScriptCommandRows ScriptShopCommands();
ScriptCommandRows ScriptSubMissionCommands();
ScriptCommandRows ScriptProgressCommands();

// The texture a script's sprite set holds; null for a handle that names no live set or a set not yet bound.
class GcTexture;
const GcTexture* ScriptSpriteSetImage(int32_t handle);

// The table's topics in table order.
std::span<const ScriptCommandRows> ScriptCommandTable();

// Registers one record as a host-function definition; false when the definition cannot be allocated
// (the command is then skipped).
bool RegisterScriptCommand(const ScriptCommandInfo& info);
// Every record of the table, in table order; the number registered.
uint32_t RegisterScriptCommands();

// Script start-up, once before any script loads: the machine's memory and text hooks go to the game's
// allocator, the shared variables are sized and locked, the process-wide flag bits emptied, the commands
// registered and the next instance id set to 1.
void InitScriptSystem();
