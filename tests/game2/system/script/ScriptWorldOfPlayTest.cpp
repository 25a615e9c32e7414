// The script runtime's game over the published actor manager, its Player and actor list, and the stage
// manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptWorldOfPlay.h"
#include "game2/system/task/TaskManager.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/PlayerLoaded.h"

namespace {

// Plays the script world against a real manager and player, with fakes that log their calls in
// trace. A test starts with no manager published and calls WithPlayer when it needs one, so both
// the absent and the present case can be checked.
class ScriptWorldOfPlayTest : public testing::Test {
protected:
    // What the player's construction told the actor world is not the script world's.
    void SetUp() override { trace.calls.clear(); }
    void TearDown() override
    {
        // The manager belongs to this fixture and is destroyed after TearDown, so the global
        // pointer must be cleared first or it would dangle into the next test.
        ActorManager::Install(nullptr);
        SetScriptWorldLink(nullptr);
        // Loops over a copy of the list, so deleting an actor cannot disturb the iteration even if
        // the list changes.
        for (FakeActor* actor : std::vector<FakeActor*>(ports.list))
            delete actor;
    }
    // A published manager that plays with the test's player, in control.
    void WithPlayer()
    {
        // Each call makes a new manager, so fields changed on the old one do not carry over. The
        // player is reused, and only its controlOn and loaded state are set again here.
        actors = std::make_unique<ActorManager>();
        actors->player = &player;
        actors->setUpState = 2;
        player.controlOn = 1;
        MarkPlayerLoaded(player);
        ActorManager::Install(actors.get());
    }

    ScopedGxState gx;
    // Declared before the fakes because ports is built with a reference to it; members are
    // constructed in this order and destroyed in reverse.
    CallTrace trace;
    FakeActorWorld ports{trace};
    Player player;
    std::unique_ptr<ActorManager> actors;
    PlayScriptWorld world;
};


TEST_F(ScriptWorldOfPlayTest, WithoutAPlayerScriptsStandAndNothingIsPausedOrFound)
{
    EXPECT_FALSE(world.ScriptsMayRun());
    EXPECT_FALSE(world.EventClockRuns());
    // With no manager to ask, time runs at normal speed.
    EXPECT_EQ(world.GameTimeScale(), 1.0f);
    Vec3 at{};
    EXPECT_FALSE(world.PlayerPosition(&at));
    EXPECT_FALSE(world.SetPlayerDownAttackDisabled(true));
    EXPECT_FALSE(world.StartReturnStageFade()) << "no stage manager, no fade";
    // These calls return nothing, so the check is that they neither crash nor reach the
    // unpublished player.
    world.SetPlayerWorldStop(true);
    world.SetBattlePause(true);
    EXPECT_EQ(player.worldHold, 0);

    // The second missing link: a manager in its playing state that has no player still keeps
    // scripts from running.
    actors = std::make_unique<ActorManager>();
    actors->setUpState = 2;
    ActorManager::Install(actors.get());
    EXPECT_FALSE(world.ScriptsMayRun()) << "a playing manager without its player";
}

TEST_F(ScriptWorldOfPlayTest, ScriptsRunAndTheEventClockTicksOnlyWhileTheirGatesAreOpen)
{
    WithPlayer();
    EXPECT_TRUE(world.ScriptsMayRun());
    EXPECT_TRUE(world.EventClockRuns());

    // Each row starts with the gates open, changes some fields and gives the expected answers for
    // scripts and clock separately, since the two depend on different state.
    struct Gate {
        const char* what;
        void (*close)(ActorManager&, Player&);
        bool scriptsRun;
        bool clockRuns;
    };
    // Scripts depend on the manager's setUpState and the player's mainState; the clock depends on
    // the holds and on control. A non-zero enemyActionFlag stands in for missing control, but it
    // overrides neither an event hold nor the manager's counter, so the rows that combine them
    // keep the clock stopped.
    const Gate gates[] = {
        {"the manager not yet playing", [](ActorManager& m, Player&) { m.setUpState = 1; }, false, true},
        {"the player held (mode 6)", [](ActorManager&, Player& p) { p.mainState = 6; }, false, true},
        {"an event hold", [](ActorManager&, Player& p) { p.eventHold = 1; }, true, false},
        {"the world stopped", [](ActorManager&, Player& p) { p.worldHold = 1; }, true, false},
        {"no control", [](ActorManager&, Player& p) { p.controlOn = 0; }, true, false},
        {"no control but the enemies' timing flag",
         [](ActorManager& m, Player& p) {
             p.controlOn = 0;
             m.enemyActionFlag = 1.0f;
         },
         true, true},
        {"the timing flag under an event hold",
         [](ActorManager& m, Player& p) {
             m.enemyActionFlag = 1.0f;
             p.eventHold = 1;
         },
         true, false},
        {"the manager's hold counter above 0", [](ActorManager& m, Player&) { m.eventTimeHold = 1; }, true, false},
        {"the timing flag under the manager's hold",
         [](ActorManager& m, Player& p) {
             p.controlOn = 0;
             m.enemyActionFlag = 1.0f;
             m.eventTimeHold = 3;
         },
         true, false},
    };
    for (const Gate& gate : gates) {
        // The new manager clears the flags a previous row set on the old one, and controlOn goes
        // back to 1.
        WithPlayer();
        // The player outlives the rows, so the remaining fields are reset by hand or one closed
        // gate would leak into the next row.
        player.mainState = 0;
        player.eventHold = 0;
        player.worldHold = 0;
        gate.close(*actors, player);
        EXPECT_EQ(world.ScriptsMayRun(), gate.scriptsRun) << gate.what;
        EXPECT_EQ(world.EventClockRuns(), gate.clockRuns) << gate.what;
    }
}

TEST_F(ScriptWorldOfPlayTest, ThePausesSetAndClearTheirOwnBitsOnly)
{
    WithPlayer();
    // Bits are set beforehand so that a pause which overwrote the whole word would be noticed. The
    // script pause adds 0x8000: 0x21 becomes 0x8021 and then returns to 0x21.
    player.flags = 0x21;
    // The manager starts with 4; the battle pause adds bit 0, giving 5, and removes only that bit
    // again.
    actors->flags = 1u << 2;

    world.SetPlayerScriptPause(true);
    EXPECT_EQ(player.flags, 0x8021u);
    world.SetPlayerScriptPause(false);
    EXPECT_EQ(player.flags, 0x21u);

    world.SetBattlePause(true);
    EXPECT_EQ(actors->flags, 0x5u);
    world.SetBattlePause(false);
    EXPECT_EQ(actors->flags, 0x4u);

    EXPECT_FALSE(player.IsWorldFrozen());
    world.SetPlayerWorldStop(true);
    EXPECT_TRUE(player.IsWorldFrozen()) << "the world-stop byte holds the world";
    world.SetPlayerWorldStop(false);
    EXPECT_FALSE(player.IsWorldFrozen());

    // Returns true now that a player can be reached; without one the same call gave false.
    EXPECT_TRUE(world.SetPlayerDownAttackDisabled(true));
    EXPECT_EQ(player.downAttackDisabled, 1);
}

TEST_F(ScriptWorldOfPlayTest, TheDisplayShowsItsElementAndFlashesItsAtmIcon)
{
    world.ShowHudElement(0);
    world.SetHudFlashAtmIcon(true);
    EXPECT_TRUE(trace.calls.empty()) << "no manager, no display";
    WithPlayer();
    FakeStatusDisplay hud{trace};
    actors->hud = &hud;
    // Drops anything logged while the player and display were attached, so that only the three
    // calls below are compared.
    trace.calls.clear();
    world.ShowHudElement(0);
    world.SetHudFlashAtmIcon(true);
    world.SetHudFlashAtmIcon(false);
    // Showing element 0 reaches the display as that element with the value 1, and the order of the
    // calls counts.
    const std::vector<std::string> expected = {"hud-element 0 1", "atm-flash 1", "atm-flash 0"};
    EXPECT_EQ(trace.calls, expected);
}

TEST_F(ScriptWorldOfPlayTest, TheActorListIsSearchedByTypeAndThePlayerIsFound)
{
    WithPlayer();
    EXPECT_FALSE(world.HasActorOfType(1000));
    // Type 7 joins first, so finding 1000 requires the search to go past the first actor.
    ports.Join(7);
    ports.Join(1000);
    EXPECT_TRUE(world.HasActorOfType(1000));
    EXPECT_TRUE(world.HasActorOfType(7));
    EXPECT_FALSE(world.HasActorOfType(8));

    player.position = {3, 4, 5};
    Vec3 at{};
    // The call both reports success and fills in the vector, which was zeroed beforehand, so y = 4
    // can only come from the player.
    ASSERT_TRUE(world.PlayerPosition(&at));
    EXPECT_EQ(at.y, 4.0f);
}

TEST_F(ScriptWorldOfPlayTest, ASubMissionsStageChangeResetsThePlayerAndClearsTheFlowsSubMission)
{
    // Must return quietly while no manager and no main task exist.
    world.FinishSubMissionStageChange(); // nothing to reach
    WithPlayer();
    // Moves the angle away from 55 so that the reset becomes visible.
    actors->SetViewAngle(70.0f);
    TaskManager::Init();
    auto* main = static_cast<YbGameTask*>(CreateYbGameTask());
    // Starts with sub-mission 9 active, so the later -1 and 0 can only come from the call under
    // test.
    main->currentSideMission = 9;
    main->sideMissionActive = 1;

    world.FinishSubMissionStageChange();
    EXPECT_EQ(actors->viewAngle, 55.0f) << "the player's reset for the stage change ran";
    EXPECT_EQ(main->currentSideMission, -1);
    EXPECT_EQ(main->sideMissionActive, 0);
    EXPECT_FALSE(world.IsFieldPlayPhase()) << "no sub-mission plays";

    // The pointer is static and outlives this test, so it is cleared before the task it refers to
    // is killed.
    MainTask::current = nullptr;
    main->Kill();
    TaskManager::Flush();
}

TEST_F(ScriptWorldOfPlayTest, EndingABatteryChargeCommitsTheGaugeIntoThePlayersBlade)
{
    WithPlayer();
    FakeStatusDisplay hud(trace);
    actors->hud = &hud;
    // The charge starts at 100 and the gauge at 700. A result of 700 shows that the gauge replaces
    // the stored charge and is not added to it, which would give 800.
    player.SetBatteryCharge(100, -1);
    hud.chargeGauge = 700.0f;
    world.EndPlayerBatteryCharge();
    EXPECT_EQ(player.GetBatteryCharge(-1), 700);
    // The guide must be closed exactly once, not merely at least once.
    EXPECT_EQ(trace.Count("guide-close-of 6"), 1);
    actors->hud = nullptr;
}

} // namespace
