#pragma once
// The stage commands' player and sub-mission as the test sets them: a player (or none) with its stage
// bytes, readiness values and shadow depth, a sub-mission that ends when the test says so, and sword
// scenes that answer as the test says. Stores, ends and sword calls are recorded as lines of text.
#include <string>
#include <vector>

#include "game2/stage/StageReady.h"
#include "game2/system/script/ScriptStageWorld.h"

class FakeScriptStageWorld final : public ScriptStageWorld {
public:
    bool PlayerReadiness(StageReadyPlayer* out) override
    {
        if (hasPlayer)
            *out = player;
        return hasPlayer;
    }
    uint8_t PlayerStageSetUpByte() override { return hasPlayer ? player.stageSetUpDone : 0; }
    uint8_t PlayerStageTornDownByte() override { return hasPlayer ? tornDown : 0; }
    void StorePlayerPlace(bool bikeToo) override { calls.push_back(bikeToo ? "store player+bike" : "store player"); }
    bool SetPlayerShadowDepth(int32_t depth) override
    {
        if (!hasPlayer)
            return false;
        shadowDepth = depth;
        return true;
    }
    bool EndSubMissionScript() override
    {
        calls.push_back("end sub-mission");
        return subMissionEnds;
    }

    bool CallSwordDraw() override
    {
        calls.push_back("sword draw");
        return swordAnswers;
    }
    uint8_t SwordDrawCalled() override { return drawCalled; }
    bool SwordDrawWaiting() override { return drawWaiting; }
    bool ResumeSwordDraw() override
    {
        calls.push_back("resume");
        return swordAnswers;
    }
    bool SheatheSword() override
    {
        calls.push_back("sheathe");
        return swordAnswers;
    }
    uint8_t SwordSheatheCalled() override { return sheatheCalled; }
    void CancelSwordScenes() override { calls.push_back("cancel"); }

    bool hasPlayer = false;
    bool swordAnswers = false;
    uint8_t drawCalled = 0;
    uint8_t sheatheCalled = 0;
    bool drawWaiting = false;
    StageReadyPlayer player;
    uint8_t tornDown = 0;
    int32_t shadowDepth = -1;
    bool subMissionEnds = false;
    std::vector<std::string> calls;
};
