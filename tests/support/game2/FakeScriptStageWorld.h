#pragma once
// The stage commands' player and sub-mission as the test sets them: a player (or none) with its stage
// bytes, readiness values and shadow depth, and a sub-mission that ends when the test says so. Stores and
// ends are recorded as lines of text.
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

    bool hasPlayer = false;
    StageReadyPlayer player;
    uint8_t tornDown = 0;
    int32_t shadowDepth = -1;
    bool subMissionEnds = false;
    std::vector<std::string> calls;
};
