#pragma once
// What the player and bike commands share: the actor manager's player, the calling script, the stage's
// event script whose motion slots hold the stage's event motions, and a slot lookup that tolerates any
// number a script passes. Main thread only.
#include <cstdint>

class Motion;
class Player;
class ScriptInstance;

// The published actor manager's player; null without a manager or a player.
Player* ScriptPlayer();
// The instance whose id is CurrentScriptId; null when it is gone.
ScriptInstance* ScriptCaller();
// The instance of id, 0 naming the caller; null when none lives.
ScriptInstance* ScriptInstanceOrCaller(int32_t id);
// The stage's event script, and only while the caller also exists; null otherwise.
ScriptInstance* ScriptStageEventInstance();
// Motion slot n of instance; null for a null instance, an empty slot or n outside the slots.
Motion* ScriptSlotMotion(const ScriptInstance* instance, int32_t n);
