#pragma once
// The player and the sub-mission as the stage, cut-scene and stage-look commands reach them. The game
// installs its backend (ScriptStageWorldOfPlay); without one every command that needs it does nothing and
// answers 0, and the readiness test runs as if there were no player. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct StageReadyPlayer;

class ScriptStageWorld {
public:
    // False without a player; otherwise the player's side of the readiness test.
    virtual bool PlayerReadiness(StageReadyPlayer* out) = 0;
    // The player's stage-set-up-done and stage-torn-down bytes; 0 without a player.
    virtual uint8_t PlayerStageSetUpByte() = 0;
    virtual uint8_t PlayerStageTornDownByte() = 0;
    // The player's position and yaw record stored with its stored flag set, so the next stage puts the
    // player back there; with bikeToo and a bike, the bike's as well. Nothing without a player.
    virtual void StorePlayerPlace(bool bikeToo) = 0;
    // The player's shadow depth byte; false without a player.
    virtual bool SetPlayerShadowDepth(int32_t depth) = 0;
    // The running sub-mission ends: its instance is asked to unload and the player gets its weapon charge
    // and life back; false when no sub-mission runs.
    virtual bool EndSubMissionScript() = 0;

protected:
    ~ScriptStageWorld() = default;
};

ScriptStageWorld* GetScriptStageWorld();
void SetScriptStageWorld(ScriptStageWorld* world);
