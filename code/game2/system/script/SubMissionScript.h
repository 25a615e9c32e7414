#pragma once
// The sub-mission's script instance as the commands and the game flow drive it: one sub-mission (a list
// "EVENT/SM00.RSL" to "EVENT/SM55.RSL") is loaded at a time into its own instance (SubMissionScriptId),
// started through its "SubMissionStart" function, and ended by unloading that instance, which gives the
// player back the life it had when the sub-mission started. Main thread only.
#include <cstdint>

constexpr int32_t kSubMissionCount = 56;

// "EVENT/SM%02d.RSL" of n into name (size bytes, at least 16); false, writing nothing, for n outside 0..55.
bool SubMissionListName(int32_t n, char* name, uint32_t size);

// Loads list into a new instance and keeps its name as the current sub-mission's; false while a
// sub-mission instance still lives or when no instance can be made. Clears the cancel request.
bool LoadSubMissionByName(const char* list);
// A sub-mission instance exists and has loaded.
bool IsSubMissionLoaded();
// Calls "SubMissionStart" (value) in the sub-mission, clears its run flag and the player's active number
// and play-time byte, marks the MAIN task's sub-mission (and its number, found by list name) as running
// and keeps the player's life; false without a sub-mission instance.
bool StartSubMissionScript(int32_t value);
// Gives the player back its state from before the sub-mission (its blade refreshed on the rack, the kept
// life capped at its maximum) and asks the sub-mission instance to unload; false without one.
bool EndSubMissionScript();
// Deletes the sub-mission instance (when one lives), then resets every actor; once that reset succeeds the
// sub-mission state is cleared (no instance id, the player's sub-mission byte and the MAIN task's
// sub-mission number and flag) and the answer is true. False, with the state kept, while the actors cannot
// be reset (no actor manager, or the actor list still unloading).
bool DeleteSubMissionScript();
// As DeleteSubMissionScript, after releasing the sound group the stage loaded for the event, unless the
// main task's event script still runs on it or the sound loader is busy.
bool DeleteSubMissionScriptAndSound();
// Leaves the sub-mission for the stage change the stage manager holds: true once that stage's fade started,
// the player was reset for the change and the sub-mission state cleared; false, changing nothing, while no
// change is pending or the fade is refused.
bool AbortSubMissionToStage();
// False when the request is already set.
bool RequestSubMissionCancel();
bool SubMissionCancelRequested();
// The player's life when the current sub-mission started; 0 once it was given back.
float SubMissionStoredLife();
