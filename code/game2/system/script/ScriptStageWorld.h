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

    // The player's sword-drawing and sword-sheathing scenes; each false or 0, and nothing done, without a
    // player. CallSwordDraw marks the player's event status and, unless the drawing is called already, puts
    // the player into the drawn-sword stance waiting for the script's resume.
    virtual bool CallSwordDraw() = 0;
    virtual uint8_t SwordDrawCalled() = 0;
    // The drawing waits for the resume.
    virtual bool SwordDrawWaiting() = 0;
    // While it waits: the resume byte set, the sword-effect byte and the script pause cleared; true.
    virtual bool ResumeSwordDraw() = 0;
    virtual bool SheatheSword() = 0;
    virtual uint8_t SwordSheatheCalled() = 0;
    // Both scenes called off: the battle stance with the sword drawn, otherwise free without lock-on; the
    // weapon rack refreshed.
    virtual void CancelSwordScenes() = 0;

protected:
    ~ScriptStageWorld() = default;
};

ScriptStageWorld* GetScriptStageWorld();
void SetScriptStageWorld(ScriptStageWorld* world);
