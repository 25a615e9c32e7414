// The grunt's fight states as the program's roster fills its table: the global state's reactions and
// decisions, the states that move it about the player and the fighting states, run frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "game2/enemy/AiState.h"
#include "game2/enemy/NavGraphs.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/enemy/ZakoStates.h"
#include "game2/model/GameUtility.h"
#include "game2/system/script/ScriptCallContext.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptFunctionDef.h"
#include "game2/system/script/ScriptVM.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/ByteImage.h"
#include "support/ravav/RslWriter.h"
#include "ZakoCombatFixture.h"

namespace {

// Runs single grunts through the fight states the roster installs and checks where each frame
// leaves them. Grunt makes one in a chosen state with fixed ranges and no decision due, the test
// changes the few fields its case is about, and Frame runs the timers down and updates the state
// machine. The player, the manager's action flag, the attack coordinator and the time scale are
// shared by all grunts of a test, so the cases set them again or put them back. States without
// words of their own are shared between grunts too.
class ZakoStates : public ZakoCombatFixture {
protected:
    ZakoStates()
    {
        BuildSinTable();
        // The roster has to be installed before any grunt calls SetupStates, which fills his table
        // from it.
        InstallZakoStateRoster();
        // At 0 the grunts are held back, and the down attack, for one, is not started.
        manager->enemyActionFlag = 1.0f;
    }

    // The grunt switched to state in this frame, or is still there: the stance's first frame may already
    // have decided on (it enters with its decision timer spent).
    static bool WentTo(const Zako& grunt, int32_t state)
    {
        return grunt.stateIndex == state || grunt.previousIndex == state;
    }

    // A pipe grunt with the program's states, facing the player at distance (in front of it), no wall found
    // around it, temperament 2 and no decision due; it starts in state.
    std::unique_ptr<FakeZako> Grunt(int32_t state, float distance, int16_t kind = kZakoPipe)
    {
        auto grunt = std::make_unique<FakeZako>(kind);
        Face(*grunt, distance);
        // The player is at the origin and the grunt on the +Z side, so -Z looks straight at him
        // and a positive z in moveDirection leads away from him.
        grunt->facing = {0.0f, 0.0f, -1.0f};
        static constexpr float kRanges[8] = {10, 20, 30, 40, 50, 60, 70, 80};
        std::memcpy(grunt->ranges, kRanges, sizeof kRanges);
        grunt->walkSpeed = 0.5f;
        grunt->temperament = 2;
        grunt->patience = 5;
        grunt->playerVisible = 1;
        grunt->SetupStates();
        // Frame takes 100 off each time, so this lasts for a thousand frames.
        grunt->decisionTimer = 100000;
        // Comes last because entering a state already reads the grunt's fields. A test that needs
        // other values on entry sets them afterwards and changes the state once more.
        grunt->ChangeState(state);
        return grunt;
    }

    // One frame of the grunt's machine with its timers run down as its update does (a spent decision timer
    // is refilled, here to a time no test reaches).
    static void Frame(Zako& grunt)
    {
        // The refill is tested before the countdown, so a spent timer stays negative for exactly
        // one Update. Starting from 50, the first frame runs with -50 and may decide, and the next
        // begins again from 100000.
        if (grunt.decisionTimer < 0)
            grunt.decisionTimer = 100000;
        grunt.stateChangeTimer -= 100;
        grunt.decisionTimer -= 100;
        grunt.fsm->Update();
    }
};

TEST_F(ZakoStates, TheRosterFillsTheFightsEntriesWithMembersForTheStatesThatKeepWords)
{
    // Two grunts are needed to see sharing: the same pointer in both tables is a singleton,
    // different pointers are objects of their own. A state that keeps words must not be shared, or
    // one grunt's counters would overwrite the other's.
    FakeZako a, b;
    a.SetupStates();
    b.SetupStates();
    ASSERT_NE(a.fsm->globalState, nullptr);
    EXPECT_STREQ(a.fsm->globalState->GetName(), "State_Global");
    struct Entry {
        int32_t index;
        const char* name;
        bool member;
    };
    const Entry entries[] = {
        {2, "State_Close", false},          {3, "State_Observ", false},
        {4, "State_SideMove", false},       {5, "State_CloseBeforeAttack", true},
        {6, "State_AwayAfterAttack", true}, {7, "State_StepInAttack", true},
        {8, "State_ComboAttack", true},     {9, "State_RunAway", false},
        {10, "State_Defence", true},        {11, "State_RandomMove", true},
        {12, "State_Evacuate", true},       {16, "State_Guard", false},
        {19, "State_GetPcBehind", false},   {20, "State_GoToFightLine", false},
        {21, "State_OutField", false},      {22, "State_Caution", false},
        {24, "State_Pressure", true},       {25, "State_PathFindToPc", false},
        {26, "State_WayPointMove", true},   {27, "State_LeadWayPointMove", true},
        {28, "State_FixTurret", true},      {29, "State_WayPointMoveAfterPop", true},
        {30, "ZkState_DownAttack", true},
    };
    for (const Entry& e : entries) {
        ASSERT_NE(a.StateAt(e.index), nullptr) << e.index;
        EXPECT_STREQ(a.StateAt(e.index)->GetName(), e.name);
        EXPECT_EQ(a.ownsState[e.index] != 0, e.member) << e.name;
        EXPECT_EQ(a.StateAt(e.index) == b.StateAt(e.index), !e.member) << e.name << ": shared only as a singleton";
    }
    // The damage, death, entrance and scripted entries wait for their own part.
    for (const int32_t index : {0, 13, 14, 15, 17, 18, 23, 31, 35, 36, 47, 49, 50})
        EXPECT_EQ(a.StateAt(index), nullptr) << index;
}

TEST_F(ZakoStates, TheDecisionGateHoldsInASlowMotionBlendWhileReactionsStillRun)
{
    struct Case {
        const char* what;
        float timeScale;
        bool blending;
        bool stuck;
        int32_t expected;
    };
    // Only slow motion and a running blend together close the gate. The first two cases each drop
    // one of the two, and the last keeps both but marks the grunt as stuck, which is a reaction
    // and not a decision.
    const Case cases[] = {
        {"normal speed decides", 1.0f, true, false, kZakoStateSideMove},
        {"slow motion without a blend decides", 0.5f, false, false, kZakoStateSideMove},
        {"slow motion mid-blend keeps the state", 0.5f, true, false, kZakoStateClose},
        {"a reaction ignores the gate", 0.5f, true, true, kZakoStateDefence},
    };
    for (const Case& c : cases) {
        // Closing in without an approach point, already inside the near range: the state wants to circle.
        auto grunt = Grunt(kZakoStateClose, 15.0f);
        grunt->stuck = c.stuck ? 1 : 0;
        grunt->blending = c.blending;
        DaRidiziVude::gameTimeScale = c.timeScale;
        Frame(*grunt);
        // A kept state is compared strictly, because WentTo would also pass after the grunt had
        // left Close and it had become the previous state.
        const bool kept = c.expected == kZakoStateClose;
        EXPECT_TRUE(kept ? grunt->stateIndex == c.expected : WentTo(*grunt, c.expected)) << c.what;
        // The time scale is global, so it is put back after each case. The checks above do not
        // return early, so this line is reached even when one fails.
        DaRidiziVude::gameTimeScale = 1.0f;
    }
    // A decision right after a change in the same frame waits for the next frame.
    auto grunt = Grunt(kZakoStateDefence, 15.0f);
    grunt->stateChangeTimer = 100;
    grunt->ChangeState(kZakoStateClose);
    // Updates the machine without Frame, which would first take 100 off stateChangeTimer and so
    // let the decision through. The Frame below does just that, and the grunt starts to circle.
    grunt->fsm->Update();
    EXPECT_EQ(grunt->stateIndex, kZakoStateClose);
    Frame(*grunt);
    EXPECT_EQ(grunt->stateIndex, kZakoStateSideMove);
}

TEST_F(ZakoStates, ARunIntoTheStageForThirtyOneFramesStopsTheGruntUntilItRunsFree)
{
    // At 200 the player is far outside the ranges, so the closing state has no reason of its own
    // to end during the 31 frames.
    auto grunt = Grunt(kZakoStateClose, 200.0f);
    grunt->motionId = grunt->GetKindMotion(5);
    // The flag is set once and stays on, so each frame counts as a touch: 30 of them change
    // nothing and the next one marks the grunt as stuck.
    grunt->flags |= kActorWallTouched;
    for (int32_t frame = 1; frame <= 30; ++frame) {
        Frame(*grunt);
        ASSERT_EQ(grunt->stateIndex, kZakoStateClose) << frame;
    }
    Frame(*grunt);
    EXPECT_EQ(grunt->stuck, 1);
    EXPECT_TRUE(WentTo(*grunt, kZakoStateDefence));
    // Stuck, it is pulled out of any running state at once.
    grunt->ChangeState(kZakoStateClose);
    Frame(*grunt);
    EXPECT_TRUE(WentTo(*grunt, kZakoStateDefence));
    // Running free clears the mark.
    grunt->flags &= ~kActorWallTouched;
    // One frame without a touch is enough to clear both the mark and the count, so a later run
    // into a wall has to last its full length again.
    Frame(*grunt);
    EXPECT_EQ(grunt->stuck, 0);
    EXPECT_EQ(grunt->stuckFrames, 0);
}

TEST_F(ZakoStates, TheScareModeFrightensNearFightingGruntsOnceAndReturnsThemToTheStance)
{
    struct Case {
        const char* what;
        int32_t state;
        float distance;
        int32_t latch;
        bool scared;
    };
    // The limit lies below 100: 99 frightens and 100 does not. A latch of -1 leaves the grunt open
    // to the fright, which sets it to 0, while 1 keeps him out of it.
    const Case cases[] = {
        {"near, in the stance", kZakoStateDefence, 50.0f, -1, true},
        {"near, circling", kZakoStateSideMove, 99.0f, -1, true},
        {"too far", kZakoStateDefence, 100.0f, -1, false},
        {"guarding is no movement state", kZakoStateGuard, 50.0f, -1, false},
        {"already frightened by a finisher", kZakoStateDefence, 50.0f, 1, false},
    };
    hero.scareMode = true;
    for (const Case& c : cases) {
        auto grunt = Grunt(c.state, c.distance);
        grunt->scareLatch = c.latch;
        Frame(*grunt);
        if (c.scared) {
            // Any of the states 31 to 34 will do. Only the index is compared, because this roster
            // leaves entry 31 without a state object.
            EXPECT_GE(grunt->stateIndex, 31) << c.what;
            EXPECT_LE(grunt->stateIndex, 34) << c.what;
            EXPECT_EQ(grunt->scareLatch, 0) << c.what;
        } else {
            EXPECT_FALSE(grunt->stateIndex >= 31 && grunt->stateIndex <= 34) << c.what;
        }
    }
    auto grunt = Grunt(kZakoStateDefence, 50.0f);
    Frame(*grunt);
    // Makes sure the fright really began. Without this check, a grunt that had never left the
    // stance would pass the last one.
    ASSERT_EQ(grunt->scareLatch, 0);
    hero.scareMode = false;
    Frame(*grunt);
    EXPECT_EQ(grunt->stateIndex, kZakoStateDefence) << "the mode's end sends it back";
}

TEST_F(ZakoStates, KnockedDownPlayerDrawsTheClubAndGunKindsIntoTheDownAttack)
{
    struct Case {
        const char* what;
        int16_t kind;
        int32_t state;
        float operate;
        bool attacks;
    };
    const Case cases[] = {
        {"pipe in the stance", kZakoPipe, kZakoStateDefence, 1.0f, true},
        {"handgun closing in", kZakoHandGun, kZakoStateClose, 1.0f, true},
        {"kakuto pressing in", kZakoKakuto, kZakoStatePressure, 1.0f, true},
        {"knife kind never", kZakoKnife, kZakoStateDefence, 1.0f, false},
        {"not while the grunts are held back", kZakoPipe, kZakoStateDefence, 0.0f, false},
        {"not from wandering", kZakoPipe, kZakoStateRandomMove, 1.0f, false},
    };
    hero.knockedDown = true;
    hero.attackable = false; // keeps the states themselves from attacking
    for (const Case& c : cases) {
        auto grunt = Grunt(c.state, 40.0f, c.kind);
        // Set only after the grunt has entered his state, so that entering cannot start an
        // ordinary attack. It is switched off again at the end of the pass, before the next grunt
        // is made.
        hero.attackable = true;
        manager->enemyActionFlag = c.operate;
        Frame(*grunt);
        EXPECT_EQ(grunt->stateIndex == kZakoStateDownAttack, c.attacks) << c.what;
        hero.attackable = false;
    }
    // Running in, it strikes within 15 with the kind's down-attack motion; it gives up as soon as the
    // player is up again, even before reaching it.
    hero.attackable = true;
    manager->enemyActionFlag = 1.0f;
    auto grunt = Grunt(kZakoStateDefence, 40.0f);
    // A motion number that the last check can recognise as the one given to this grunt.
    grunt->specialMotion = 117;
    Frame(*grunt);
    ASSERT_EQ(grunt->stateIndex, kZakoStateDownAttack);
    // Frame does not move the grunt, so the run is replaced by setting the distance just inside
    // the 15 at which he strikes.
    grunt->playerDistance = 14.0f;
    Frame(*grunt);
    ASSERT_FALSE(grunt->plays.empty());
    EXPECT_EQ(grunt->plays.back().motion, 117);
    // This grunt stays 40 away, so his return to the stance can only come from the player getting
    // up and not from a finished blow.
    auto runner = Grunt(kZakoStateDefence, 40.0f);
    Frame(*runner);
    ASSERT_EQ(runner->stateIndex, kZakoStateDownAttack);
    hero.knockedDown = false;
    Frame(*runner);
    EXPECT_EQ(runner->stateIndex, kZakoStateDefence);
}

TEST_F(ZakoStates, ScriptsSwitchTheGruntsBetweenFightingAndHoldingBack)
{
    // The host functions have to be registered before Lookup can find them.
    InitScriptSystem();
    for (const char* name : {"SetZakoNpcOperate", "NpcAttackFlag"}) {
        // The 7 shows that any nonzero argument is stored as exactly 1.0, and the zeros before 7
        // and 1 make each switch to on a real change. Both names write the same flag.
        for (const int32_t on : {0, 7, 0, 1}) {
            // A fresh machine for each call keeps an argument left on the stack from reaching the
            // next one.
            ScriptVM vm;
            ScriptCallContext signature;
            signature.InitFromSignature(name, "II");
            vm.PushInt(on);
            ScriptFunctionDef* def = ScriptFunctionDef::Lookup(signature);
            ASSERT_NE(def, nullptr) << name;
            ASSERT_TRUE(vm.CallHost(def)) << name;
            EXPECT_EQ(manager->enemyActionFlag, on != 0 ? 1.0f : 0.0f) << name << " " << on;
        }
    }
}

TEST_F(ZakoStates, AGruntThatLostSightOfThePlayerPlansAPathEverySixtyFrames)
{
    // The stage has a graph entry; one whose image did not load plans straight to the player, which keeps
    // the bodies in the collision world out of the plan.
    RslWriter table;
    table.Item("G0", Bytes{0, 0, 0, 9});
    AlignedImage list(table.Build(true));
    LoadNavGraphs(RslTable::Open(list.data(), list.size), "TEST");
    ASSERT_EQ(NavGraphCount, 1);

    auto grunt = Grunt(kZakoStateDefence, 40.0f);
    grunt->playerVisible = 0;
    // The timer loses one a frame: 60 frames use it up, and the 61st plans the path and sets it
    // back to 60.
    grunt->pathRefreshTimer = 60;
    for (int32_t frame = 1; frame <= 60; ++frame) {
        Frame(*grunt);
        ASSERT_EQ(grunt->stateIndex, kZakoStateDefence) << frame;
    }
    grunt->stuck = 1; // held in the stance by the stage; the new path frees it
    Frame(*grunt);
    EXPECT_EQ(grunt->stateIndex, kZakoStatePathFindToPc);
    EXPECT_EQ(grunt->stuck, 0);
    EXPECT_EQ(grunt->pathRefreshTimer, 60);
    // The straight plan holds a single point.
    EXPECT_EQ(grunt->wayPoints.count, 1);

    // In sight, or on a stage without a graph, it never plans.
    auto seeing = Grunt(kZakoStateDefence, 40.0f);
    // The timer is already spent and the graph is loaded, so only the sight of the player can hold
    // the plan back. The grunt after him is the reverse: he sees nothing, but there is no graph.
    seeing->pathRefreshTimer = 0;
    Frame(*seeing);
    Frame(*seeing);
    EXPECT_EQ(seeing->stateIndex, kZakoStateDefence);
    // Takes the graph away for the last grunt and also keeps it from staying loaded for later
    // tests.
    FreeNavGraphs();
    auto blind = Grunt(kZakoStateDefence, 40.0f);
    blind->playerVisible = 0;
    blind->pathRefreshTimer = 0;
    Frame(*blind);
    Frame(*blind);
    EXPECT_EQ(blind->stateIndex, kZakoStateDefence);
}

TEST_F(ZakoStates, ClosingInTakesAnApproachPointOnlyInACrowdAndCirclesOnReachingIt)
{
    struct Case {
        const char* what;
        int32_t grunts;
        float pointDistance;
        float playerDistance;
        int32_t slot;
        int32_t state;
        int32_t previous;
    };
    const Case cases[] = {
        {"two grunts close straight in", 2, 10.0f, 100.0f, -1, kZakoStateClose, kZakoStateDefence},
        {"three take the nearest point", 3, 30.0f, 100.0f, 0, kZakoStateClose, kZakoStateDefence},
        {"at the point it circles", 3, 10.0f, 100.0f, 0, kZakoStateSideMove, kZakoStateClose},
        {"at the point and near the player it takes its stance", 3, 10.0f, 5.0f, 0, kZakoStateDefence,
         kZakoStateSideMove},
    };
    for (const Case& c : cases) {
        // The coordinator is shared, so a point reserved in one case would otherwise still be held
        // in the next.
        Attackers.Reset();
        Attackers.gruntCount = c.grunts;
        for (int32_t i = 0; i < AttackCoordinator::kPoints; ++i)
            Attackers.points[i] = {500.0f, 0.0f, 500.0f + float(i), 0, 0.0f};
        auto grunt = Grunt(kZakoStateDefence, c.playerDistance);
        // The grunt stands at z playerDistance, so this puts the point pointDistance in front of
        // him: with 100 and 30 it lies at z 70. The other points stay near (500, 500), which makes
        // this one the nearest.
        Attackers.points[0] = {0.0f, 0.0f, c.playerDistance - c.pointDistance, 0, 0.0f};
        // Entering Close is what picks and reserves a point, so it has to wait until the points
        // are in place. The grunt is made in the stance for this reason.
        grunt->ChangeState(kZakoStateClose);
        EXPECT_EQ(grunt->approachSlot, c.slot) << c.what;
        Frame(*grunt);
        EXPECT_EQ(grunt->stateIndex, c.state) << c.what;
        // Tells how many changes the one frame made. At the point but far from the player he goes
        // from Close to SideMove. With the player 5 away he passes through SideMove and ends in
        // Defence.
        EXPECT_EQ(grunt->previousIndex, c.previous) << c.what;
        // The point is held from entering until leaving.
        EXPECT_EQ(Attackers.points[0].reserved, c.slot == 0 && c.state == kZakoStateClose ? 1 : 0) << c.what;
    }
}

TEST_F(ZakoStates, EachCirclingGruntKeepsItsOwnSide)
{
    auto first = Grunt(kZakoStateSideMove, 40.0f);
    EXPECT_EQ(first->circleSide, 1);
    // Gives the first grunt the other side by hand, since entering the state sets 1. SideMove is
    // one object shared by all grunts, so the side has to be kept in the grunt, or the second
    // one's entry would turn the first.
    first->circleSide = 0;
    auto second = Grunt(kZakoStateSideMove, 40.0f);
    EXPECT_EQ(second->circleSide, 1);
    EXPECT_EQ(first->circleSide, 0) << "another grunt starting to circle does not turn this one";
    // The two sides step opposite ways across the player's line.
    first->moveSpeed = second->moveSpeed = 0.0f;
    Frame(*first);
    Frame(*second);
    // For directions of length 1 the product of the x parts lies between -1 and 0 when the sides
    // are opposite. The bound of -1.1 leaves room for rounding.
    EXPECT_GT(first->moveDirection.x * second->moveDirection.x, -1.1f);
    EXPECT_LT(first->moveDirection.x * second->moveDirection.x, 0.0f);
}

TEST_F(ZakoStates, WanderingSlowsOverTheLastFortyFramesIntoAPause)
{
    auto grunt = Grunt(kZakoStateRandomMove, 40.0f);
    grunt->randomMoveCounter = 43;
    std::vector<float> factors;
    // The pause refills the counter with at least 60, which ends the loop. The limit of 50 stops
    // it if the pause never comes.
    while (grunt->randomMoveCounter <= 43 && factors.size() < 50) {
        Frame(*grunt);
        factors.push_back(grunt->moveSpeed / grunt->walkSpeed);
    }
    ASSERT_EQ(factors.size(), 41u) << "the pause starts when the factor drops below 0.15";
    // The factor is counter / 40 * 1.1 + 0.07, held to at most 1, and the counter drops before it
    // is used. 42 gives 1.225 and so 1, 34 still gives 1.005, and 33 is the first to slow, with
    // 0.9775.
    EXPECT_FLOAT_EQ(factors[0], 1.0f) << "full speed is clamped to 1";
    EXPECT_FLOAT_EQ(factors[1], 1.0f);
    EXPECT_NEAR(factors[10], 32.0f / 40.0f * 1.1f + 0.07f, 1e-5f);
    // A counter of 3 gives 0.1525, still above 0.15, and 2 gives 0.125, which starts the pause.
    // The grunt still moves in this frame and stands from the next one on.
    EXPECT_NEAR(factors[40], 2.0f / 40.0f * 1.1f + 0.07f, 1e-5f);
    auto* state = static_cast<ZakoRandomMoveState*>(grunt->StateAt(kZakoStateRandomMove));
    EXPECT_EQ(state->moveType, 4);
    EXPECT_GE(grunt->randomMoveCounter, 60);
    EXPECT_LE(grunt->randomMoveCounter, 120);
    EXPECT_EQ(grunt->randomMoveCounter % 2, 0);
    EXPECT_EQ(grunt->randomMoveStart, grunt->randomMoveCounter);
    Frame(*grunt);
    EXPECT_EQ(grunt->moveSpeed, 0.0f) << "pausing, it stands turned to the player";
}

TEST_F(ZakoStates, PressingInWaitsByKindAndCrowdAndHoldsItsSpotForTheCountdown)
{
    struct Case {
        int16_t kind;
        int32_t grunts;
        int32_t wait;
    };
    const Case cases[] = {
        {kZakoPipe, 1, 14},         {kZakoPipe, 3, 19},          {kZakoHandGun, 1, 18},
        {kZakoSubMachineGun, 2, 28}, {kZakoKnife, 1, 2},         {kZakoKnife, 0, 1},
        {kZakoKakuto, 1, 6},        {kZakoWarPick, 6, 120},      {kZakoFiveMachineGun, 1, 60},
    };
    hero.attackable = false; // the entry's chance of an attack is refused
    for (const Case& c : cases) {
        // The wait is worked out on entering the state from the number of grunts at that moment,
        // so the count is set before the grunt is made.
        Attackers.gruntCount = c.grunts;
        auto grunt = Grunt(kZakoStatePressure, 40.0f, c.kind);
        EXPECT_EQ(grunt->pressureWait, c.wait) << "kind " << c.kind << " with " << c.grunts;
    }
    Attackers.gruntCount = 1;
    // 5 is inside the nearest range of 10, so the approach is over in the first frame and the hold
    // begins.
    auto grunt = Grunt(kZakoStatePressure, 5.0f);
    auto* state = static_cast<ZakoPressureState*>(grunt->StateAt(kZakoStatePressure));
    grunt->viewAngle = 1.0f;
    Frame(*grunt);
    ASSERT_EQ(state->step, 1) << "already inside range 0";
    // Replaces the countdown the state chose for itself, so that the test need not wait for it.
    state->countdown = 0;
    Frame(*grunt);
    // A countdown of 0 holds one frame: then the grunt steps back (way 1) or leaves its spot.
    EXPECT_TRUE(grunt->stateIndex == kZakoStateEvacuate || state->step == 2);
}

TEST_F(ZakoStates, ACautiousGruntBackedAgainstAWallGuardsOrCirclesAndOneInTheOpenKeepsItsState)
{
    struct Case {
        const char* what;
        int16_t kind;
        float rear; // < 0: as made, before any probe
        int32_t expected;
    };
    // Room behind counts as a wall below 20: 19 does and 20 does not. What follows depends on the
    // kind, as the pipe grunt guards and the handgun grunt circles. A grunt who has not probed yet
    // is treated as having open ground.
    const Case cases[] = {
        {"pipe, as made", kZakoPipe, -1.0f, kZakoStateDefence},
        {"pipe, open ground behind", kZakoPipe, 1000.0f, kZakoStateDefence},
        {"pipe, wall behind", kZakoPipe, 19.0f, kZakoStateGuard},
        {"handgun, as made", kZakoHandGun, -1.0f, kZakoStateDefence},
        {"handgun, wall behind", kZakoHandGun, 19.0f, kZakoStateSideMove},
        {"handgun, just room enough", kZakoHandGun, 20.0f, kZakoStateDefence},
    };
    for (const Case& c : cases) {
        // Far from the player, so that the stance itself has nothing to decide.
        auto grunt = Grunt(kZakoStateDefence, 60.0f, c.kind);
        grunt->temperament = 0;
        grunt->decisionDice = 255;
        if (c.rear >= 0.0f)
            grunt->rearClearance = c.rear;
        Frame(*grunt);
        // WentTo would also accept a grunt who had just left the stance, so the cases that expect
        // him to stay compare the current state.
        EXPECT_TRUE(c.expected == kZakoStateDefence ? grunt->stateIndex == c.expected : WentTo(*grunt, c.expected))
            << c.what << ": in " << grunt->stateIndex;
    }
}

TEST_F(ZakoStates, TheStanceChoosesItsMovementAndSpeedByDistanceFocusAndRoomBehind)
{
    struct Case {
        const char* what;
        float distance;
        float rear;
        bool focused;
        float walk;
        int32_t mode;
    };
    const Case cases[] = {
        {"near with room backs off", 5.0f, 50.0f, false, 0.5f, 3},
        {"near with a wall behind holds", 5.0f, 5.0f, false, 0.5f, 4},
        {"far approaches", 60.0f, 50.0f, false, 0.5f, 2},
        {"far and focused approaches faster", 60.0f, 50.0f, true, 0.5f, 2},
        {"between holds", 24.0f, 50.0f, false, 0.5f, 4},
        {"a crawl stands", 60.0f, 50.0f, false, 0.02f, 2},
    };
    for (const Case& c : cases) {
        auto grunt = Grunt(kZakoStateDefence, c.distance);
        grunt->decisionDice = 255;
        grunt->viewAngle = 1.0f;
        grunt->rearClearance = c.rear;
        grunt->walkSpeed = c.walk;
        hero.lockOn = c.focused ? grunt.get() : nullptr;
        // Frame takes 100 off, so the timer is at -50 when the stance runs and a decision is due
        // at once.
        grunt->decisionTimer = 50; // the first frame may decide
        Frame(*grunt);
        // Holding, the stance may also turn to circling.
        auto* state = static_cast<ZakoDefenceState*>(grunt->StateAt(kZakoStateDefence));
        // The stance is an object of the grunt's own, so its mode can still be read when the same
        // frame has turned him to circling.
        EXPECT_EQ(state->mode, c.mode) << c.what;
        const float r2 = grunt->GetCombatRange(2), r5 = grunt->GetCombatRange(5);
        // With a walk speed of 0.5 the stance moves between 0.2 and 0.9, or between 0.3 and 1.25
        // for the grunt the player has locked on to.
        const float fast = c.walk * (c.focused ? 2.5f : 1.8f), slow = c.walk * (c.focused ? 0.6f : 0.4f);
        float speed = 0.0f;
        // Backing off is fastest close to the player and slows to the low speed at range 2.
        // Approaching runs the other way, from the low speed at range 2 to the full speed at range
        // 5 and beyond.
        if (c.mode == 3)
            speed = fast + (slow - fast) * std::fmin(c.distance / r2, 1.0f);
        else if (c.mode == 2)
            speed = slow + (fast - slow) * std::fmin((c.distance - r2) / (r5 - r2), 1.0f);
        if (c.mode != 4) {
            // Speeds under 0.06 become 0. The crawling grunt reaches at most 0.02 * 1.8 = 0.036
            // and so stands still at any distance.
            EXPECT_NEAR(grunt->moveSpeed, speed < 0.06f ? 0.0f : speed, 1e-5f) << c.what;
        }
        if (c.mode == 3) {
            EXPECT_GT(grunt->moveDirection.z, 0.0f) << c.what << ": away from the player";
        }
    }
    // Each grunt dies with its pass of the loop, so the lock-on must not keep pointing at one.
    hero.lockOn = nullptr;
}

TEST_F(ZakoStates, BehindThePlayerAGruntRunsInToElevenAndStepsIn)
{
    struct Case {
        const char* what;
        float viewAngle;
        float distance;
        int32_t state;
    };
    // The angles are in radians: 2.0 is past a right angle and so behind the player, 0.5 is in
    // front. Behind him the limit is 11, so 15 keeps running and 10 steps in. In front, 15 is
    // already near enough.
    const Case cases[] = {
        {"behind at 15 still runs in", 2.0f, 15.0f, kZakoStateCloseBeforeAttack},
        {"behind at 10 steps in", 2.0f, 10.0f, kZakoStateStepInAttack},
        {"in front at 15 attacks", 0.5f, 15.0f, -1},
    };
    for (const Case& c : cases) {
        auto grunt = Grunt(kZakoStateCloseBeforeAttack, c.distance);
        grunt->stepInMotion = 119;
        grunt->viewAngle = c.viewAngle;
        Frame(*grunt);
        if (c.state >= 0) {
            EXPECT_EQ(grunt->stateIndex, c.state) << c.what;
        } else {
            // The choice of the attack is left open, so any attack state passes.
            EXPECT_TRUE(Zako::IsAttackState(grunt->stateIndex) && grunt->stateChangeTimer == 4) << c.what;
        }
        if (c.state == kZakoStateCloseBeforeAttack) {
            EXPECT_GT(grunt->moveSpeed, 0.1f) << c.what;
        }
        if (c.state == kZakoStateStepInAttack) {
            ASSERT_FALSE(grunt->plays.empty());
            EXPECT_EQ(grunt->plays.back().motion, 119) << c.what;
        }
    }
}

TEST_F(ZakoStates, AComboLinksItsNextBlowWhereTheMotionMarksItAndThenBacksOff)
{
    auto grunt = Grunt(kZakoStateDefence, 15.0f);
    grunt->groupId = 10; // every continue roll succeeds
    grunt->temperament = 1;
    grunt->viewAngle = 1.0f;
    const int32_t combo[4] = {114, 115, 116, -1};
    std::memcpy(grunt->comboMotions, combo, sizeof combo);
    grunt->comboLength = 3;
    // The combo is entered only now, after its motions and length have been written. The first
    // Frame then plays motion 114 and moves the index on to 1.
    grunt->ChangeState(kZakoStateComboAttack);
    Frame(*grunt);
    ASSERT_EQ(grunt->plays.size(), 1u);
    EXPECT_EQ(grunt->plays.back().motion, 114);
    EXPECT_FLOAT_EQ(grunt->plays.back().blend, 0.5f);
    // Phase 3 does not allow the link, so two frames leave the index at 1. Phase 4 moves it to 2,
    // and the frame after that plays motion 115.
    grunt->phase = 3;
    Frame(*grunt);
    Frame(*grunt);
    EXPECT_EQ(grunt->comboIndex, 1) << "waits for the link";
    grunt->phase = 4;
    Frame(*grunt);
    EXPECT_EQ(grunt->comboIndex, 2) << "links before the motion ends";
    Frame(*grunt);
    EXPECT_EQ(grunt->plays.back().motion, 115);
    // Put below zero so that the refill shows at the end. It does not stop the combo, whose index
    // still goes on to 3.
    grunt->patience = -1;
    grunt->phase = 4;
    Frame(*grunt);
    Frame(*grunt);
    EXPECT_EQ(grunt->comboIndex, 3);
    grunt->phase = 1;
    Frame(*grunt); // the last blow
    Frame(*grunt);
    EXPECT_EQ(grunt->stateIndex, kZakoStateComboAttack) << "no link past the last: it plays out";
    // With no blow left to link, only the end of the motion lets the grunt out of the combo.
    grunt->motionOver = true;
    Frame(*grunt);
    EXPECT_EQ(grunt->stateIndex, kZakoStateAwayAfterAttack);
    EXPECT_GE(grunt->patience, 2) << "leaving the combo refills patience";
}

TEST_F(ZakoStates, AGuardWhoseHoldRunsOutDropsEvenUnderAttack)
{
    // The player stays busy for the whole test, so the guard can only end by its own count and not
    // because he lets up.
    hero.busy = true;
    auto grunt = Grunt(kZakoStateDefence, 25.0f);
    grunt->viewAngle = 1.0f;
    // StartGuard can refuse, and without a guard the frames below would prove nothing.
    ASSERT_TRUE(grunt->StartGuard(3));
    grunt->motionId = 7;
    // A hold of 3 covers three full frames. The fourth drops the guard and leaves guardHold at -1,
    // which means that no hold is set.
    for (int32_t frame = 1; frame <= 3; ++frame) {
        Frame(*grunt);
        ASSERT_EQ(grunt->stateIndex, kZakoStateGuard) << frame;
    }
    Frame(*grunt);
    EXPECT_EQ(grunt->stateIndex, kZakoStateDefence);
    EXPECT_EQ(grunt->guardHold, -1);
}

TEST_F(ZakoStates, OnlyAnEvasionStraightAfterAnEvasionCountsInTheChain)
{
    auto grunt = Grunt(kZakoStateDefence, 25.0f);
    // The count is kept in the grunt's own state object, so the pointer stays good across state
    // changes, and the count is set again on each entry.
    auto* state = static_cast<ZakoEvacuateState*>(grunt->StateAt(kZakoStateEvacuate));
    ASSERT_TRUE(grunt->StartEvade(1));
    EXPECT_EQ(state->chain, 0);
    ASSERT_TRUE(grunt->StartEvade(1));
    ASSERT_TRUE(grunt->StartEvade(0));
    // The three evasions in a row count 0, 1, 2. The stance in between breaks the chain, so the
    // next one begins at 0 again.
    EXPECT_EQ(state->chain, 2);
    grunt->ChangeState(kZakoStateDefence);
    ASSERT_TRUE(grunt->StartEvade(1));
    EXPECT_EQ(state->chain, 0);
    grunt->motionOver = true;
    Frame(*grunt);
    EXPECT_EQ(grunt->stateIndex, kZakoStateDefence) << "the step ends in the stance";
}

}  // namespace
