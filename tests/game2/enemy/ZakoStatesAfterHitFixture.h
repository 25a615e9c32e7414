#pragma once
// The grunt fixture with the program's damage, death, entrance, scare and scripted states installed (and
// its fight states beside them), the operate flag on and a common motion list of group 0 whose entries make
// every action below the test kind's common count (108) resolve to itself. Grunts follow what they are told
// to play, as a model would.
#include <cstring>
#include <memory>

#include "game2/enemy/AiState.h"
#include "game2/enemy/ZakoServices.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "ZakoCombatFixture.h"

class ZakoStatesAfterHit : public ZakoCombatFixture {
protected:
    static constexpr int32_t kCommonCount = 108;

    ZakoStatesAfterHit()
    {
        BuildSinTable();
        InstallZakoStateRoster();
        InstallZakoDamageAndEntranceStates();
        manager->enemyActionFlag = 1.0f;
        for (int32_t i = 0; i < kCommonCount; ++i)
            wide[i] = reinterpret_cast<Motion*>(&wide);
        Zako::commonMotions[0].count = kCommonCount;
        Zako::commonMotions[0].motions = wide;
        Zako::commonMotions[0].names = wideNames;
    }
    ~ZakoStatesAfterHit() override { SetZakoDamageAndEntranceStates(nullptr); }

    // A pipe grunt with the program's table at distance in front of the player, who looks away from it
    // (so it is not focused); aggressive temperament, patience 5, notice distance 50, no decision due. It
    // starts in state with motion current.
    std::unique_ptr<FakeZako> Grunt(int32_t state, int32_t motion, float distance = 20.0f)
    {
        auto grunt = std::make_unique<FakeZako>();
        Face(*grunt, distance);
        static constexpr float kRanges[8] = {10, 20, 30, 40, 50, 60, 70, 80};
        std::memcpy(grunt->ranges, kRanges, sizeof kRanges);
        grunt->walkSpeed = 0.5f;
        grunt->patience = 5;
        grunt->temperament = 1;
        grunt->viewAngle = 3.14159265f;
        grunt->noticeDistance = 50.0f;
        grunt->followPlays = true;
        grunt->SetupStates();
        grunt->decisionTimer = 100000;
        grunt->motionId = motion;
        grunt->ChangeState(state);
        return grunt;
    }

public:
    // One frame of the grunt's current state (the global state's reactions are not part of these tests).
    static void Step(Zako& grunt)
    {
        grunt.stateChangeTimer -= 100;
        grunt.fsm->currentState->Execute(&grunt);
    }

    // The motions the grunt was told to play, in order.
    static std::vector<int32_t> Played(const FakeZako& grunt)
    {
        std::vector<int32_t> motions;
        for (const FakeZako::Play& play : grunt.plays)
            motions.push_back(play.motion);
        return motions;
    }

private:
    Motion* wide[kCommonCount] = {};
    char wideNames[kCommonCount][20] = {};
};
