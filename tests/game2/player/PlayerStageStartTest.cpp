// The player's start on a stage: a battle stage ("INFO" holding "BATTLE") starts it in the drawn stance
// with its targets and combo forgotten, the town puts the blade away, and the stage's gauge rule applies.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"

namespace {

// Gives the stage a resource list built in memory, so each test decides what the start finds in
// "INFO" and which stage number it sees. The bytes live in a member because the table is opened on
// their address; a local buffer would be gone before OnStageStart reads the list.
class PlayerStageStart : public PlayerThinkFixture {
protected:
    // The stage's list, with an "INFO" table holding entry when one is given.
    void StageList(int32_t id, const char* entry)
    {
        RslWriter info;
        info.stringTable = false;
        // Without an entry the "INFO" table is still present, only empty, which makes the stage an
        // ordinary one.
        if (entry != nullptr)
            info.Item(entry, Bytes(4, 0));
        RslWriter list;
        list.Table("INFO", info);
        listBytes = list.Build(true);
        stage.rslList = RslTable::Open(listBytes.data(), uint32_t(listBytes.size()));
        stage.stageId = id;
    }

    Bytes listBytes;
};

TEST_F(PlayerStageStart, ABattleStageStartsWithTheBladeDrawnInTheStanceTheCameraBehindAndNothingHeldOver)
{
    StageList(20, "BATTLE");
    // The player's own lock-on point serves as the target held over from before, so no other actor
    // has to join.
    player.lockTarget = &player.lockOnPoint;
    player.boundPartner = &player.lockOnPoint;
    player.chainStep = 3;
    player.gauge = 0.5f;
    // Starts at 0 so that the 0.5 of the reset camera shows; the bike stage below uses the same
    // start value to show that nothing moved it.
    manager->cameraPitch = 0.0f;
    player.OnStageStart();
    EXPECT_FLOAT_EQ(manager->cameraPitch, 0.5f) << "the player camera put behind the player";
    EXPECT_EQ(player.bladeDrawn, 1);
    EXPECT_EQ(player.bladeLit, 1);
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(player.savedMainState, 4);
    EXPECT_EQ(player.motionId, Set(127)) << "the drawn stance's idle";
    EXPECT_EQ(player.lockTarget, nullptr);
    EXPECT_EQ(player.boundPartner, nullptr);
    EXPECT_EQ(player.chainStep, 0) << "the combo starts over";
    EXPECT_EQ(player.gauge, 0.5f) << "stage 20 keeps the gauge";
    EXPECT_EQ(player.controlBytes[5], 1) << "the stage runs";
}

TEST_F(PlayerStageStart, TheTownPutsTheBladeAwayAndTheStagesSetTheGauge)
{
    StageList(41, nullptr);
    manager->cameraPitch = 0.0f;
    player.OnStageStart();
    EXPECT_FLOAT_EQ(manager->cameraPitch, 0.0f) << "the bike stage keeps its camera";

    StageList(72, nullptr);
    // The blade starts drawn and lit in state 4, so the town has something to undo.
    player.bladeDrawn = player.bladeLit = 1;
    player.mainState = player.previousMainState = 4;
    player.OnStageStart();
    EXPECT_EQ(player.bladeDrawn, 0);
    EXPECT_EQ(player.mainState, 0);
    EXPECT_EQ(player.motionId, 0);

    struct Case {
        int32_t stage;
        float before, after;
    };
    // Stages 14 and 68 empty the gauge, 53 fills it and 30 leaves it alone. Each start value
    // differs from 0 and 1, so a forced value cannot be mistaken for a kept one.
    for (const Case& c : {Case{14, 0.8f, 0.0f}, Case{53, 0.2f, 1.0f}, Case{68, 0.8f, 0.0f}, Case{30, 0.4f, 0.4f}}) {
        StageList(c.stage, nullptr);
        player.gauge = c.before;
        player.OnStageStart();
        EXPECT_FLOAT_EQ(player.gauge, c.after) << c.stage;
    }
}

TEST_F(PlayerStageStart, TheFoldingBladeRestsOpenWhenDrawnAndClosedWhenPutAway)
{
    // Item 1 is motion set 1's folding blade; the stage start poses it at its pose motion's end.
    player.equipSlots[0].itemCode = 1;
    player.equipSlots[0].model = BuildModel({NodeAt("LASERT", 0, 10, 0)});
    struct Case {
        const char* info;
        uint8_t keepStance;
        int32_t pose;
    };
    // An ordinary start ends in the closed pose 369 and a battle start in the open pose 368. With
    // keepStance set no pose is applied, and the index stays at -1.
    for (const Case& c : {Case{nullptr, 0, 369}, Case{"BATTLE", 0, 368}, Case{nullptr, 1, -1}}) {
        StageList(20, c.info);
        // Put back for each case, because the battle case draws the blade and would otherwise pass
        // that on to the next one.
        player.bladeDrawn = player.bladeLit = 0;
        player.mainState = 0;
        player.keepStance = c.keepStance;
        player.weaponMotionIndex = -1;
        player.OnStageStart();
        EXPECT_EQ(player.weaponMotionIndex, c.pose) << (c.info != nullptr ? c.info : "-") << ' ' << int(c.keepStance);
    }
    player.keepStance = 0;
    player.equipSlots[0].itemCode = 2;
    player.weaponMotionIndex = -1;
    StageList(20, nullptr);
    player.OnStageStart();
    EXPECT_EQ(player.weaponMotionIndex, -1) << "another blade has no pose";
    player.equipSlots[0].model = nullptr; // the fixture's
}

TEST_F(PlayerStageStart, StageTwentyThreePlaysMissionTwelvesEventsKeepingTheMissionItReplacesAndThePlayerShowsFully)
{
    GameProgressRecord record;
    auto* main = static_cast<YbGameTask*>(CreateYbGameTask());
    main->progress = &record;
    MainTask::current = main;
    // Makes 5 the main mission, the one that stage 23 replaces with 12 and that mission12Events
    // must then remember.
    main->LoadMissionEvent(5, true);

    player.alphaTween.Set(0.0f);
    // The fade has just begun at 0, so a value of 255 right after the start means it was finished
    // at once and not left to run.
    player.alphaTween.SetTarget(255.0f, 1800); // a camera fade the stage before left running
    StageList(23, nullptr);
    player.OnStageStart();
    EXPECT_EQ(GetMainMissionIndex(), 12);
    EXPECT_EQ(main->mission12Events, 5) << "the rank-up returns to the mission it replaced";
    EXPECT_EQ(player.alphaTween.value, 255.0f);
    EXPECT_FALSE(player.alphaTween.IsMoving());

    player.OnStageStart();
    EXPECT_EQ(main->mission12Events, 5) << "mission 12 already plays: nothing is replaced again";

    StageList(20, nullptr);
    // Mission 3 takes over from 12 first, so a start on stage 20 that switched missions would
    // show.
    main->LoadMissionEvent(3, true);
    player.OnStageStart();
    EXPECT_EQ(GetMainMissionIndex(), 3) << "another stage keeps its mission";

    // The main mission's event list is the process's: the suites after this one start without a mission.
    MainTask::mainMissionEventList[0] = 0;
    // The record is a local of this test, so the task lets go of it, and the global pointer lets
    // go of the task, before the task is killed and flushed.
    main->progress = nullptr;
    MainTask::current = nullptr;
    main->Kill();
    TaskManager::Flush();
}

} // namespace
