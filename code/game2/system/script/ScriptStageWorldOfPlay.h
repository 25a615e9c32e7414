#pragma once
// The stage commands' player and sub-mission over the actor manager's Player and the script instances.
// A bike's stored place is the town's remembered bike place: the ride stages place their bike themselves.
#include "game2/system/script/ScriptStageWorld.h"

class PlayScriptStageWorld final : public ScriptStageWorld {
public:
    bool PlayerReadiness(StageReadyPlayer* out) override;
    uint8_t PlayerStageSetUpByte() override;
    uint8_t PlayerStageTornDownByte() override;
    void StorePlayerPlace(bool bikeToo) override;
    bool SetPlayerShadowDepth(int32_t depth) override;
    // The weapon records and the stored life belong to the sub-mission commands, which are not built:
    // only the instance is asked to unload.
    bool EndSubMissionScript() override;
    // The drawing waits in its sequence step 2 until the resume byte is set.
    bool CallSwordDraw() override;
    uint8_t SwordDrawCalled() override;
    bool SwordDrawWaiting() override;
    bool ResumeSwordDraw() override;
    bool SheatheSword() override;
    uint8_t SwordSheatheCalled() override;
    void CancelSwordScenes() override;
};

// The global byte of the sword's drawing effect, which the resume of a sword-drawing scene clears.
uint8_t& SwordEffectByte();

// Installs the game's stage-command world (the program's set-up).
void InstallScriptStageWorldOfPlay();
