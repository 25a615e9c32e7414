// The grunt's idle, entrance, scare and scripted states as the program's roster fills its table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game2/enemy/ZakoEntranceStates.h"
#include "game2/model/GameUtility.h"
#include "support/game2/RecordingActor.h"
#include "ZakoStatesAfterHitFixture.h"

namespace {

using ZakoEntranceStates = ZakoStatesAfterHit;

// Each state gets what would otherwise set it going: a player 5 away, an open car, a break signal,
// a vehicle, a finished motion. Only the manager's flag is left to hold the grunt, so a state that
// forgets to ask it shows up here.
TEST_F(ZakoEntranceStates, WaitingGruntsHoldTheirPoseWhileTheOperateFlagIsOffHoweverNearThePlayerComes)
{
    manager->enemyActionFlag = 0.0f;
    RecordingActor bike{"bike", Actor::kKindCommonObject};
    for (int32_t state : {0, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}) {
        auto grunt = Grunt(state, 13, 5.0f);
        grunt->carRelease = 1;
        grunt->carDoor = 0;
        grunt->breakSignal = 1;
        grunt->vehicle = &bike;
        grunt->entranceTarget = grunt->position;
        // Counted after the state was entered, so the waiting motion that entry starts is not
        // taken for a reaction.
        const size_t plays = grunt->plays.size();
        const Vec3 at = grunt->position;
        grunt->motionOver = true;
        for (int i = 0; i < 5; ++i)
            Step(*grunt);
        EXPECT_EQ(grunt->stateIndex, state);
        EXPECT_EQ(grunt->plays.size(), plays) << state;
        EXPECT_EQ(grunt->position.z, at.z) << state;
    }
}

// Walks each posed state through its whole course: wait, notice, reaction, weapon, fight. The
// steps build on each other, since the weapon and the exit belong to the reaction motion that
// noticing starts.
TEST_F(ZakoEntranceStates, APosedGruntReactsWhenNoticedShowsItsWeaponFromFrame60AndEntersTheFight)
{
    struct Case {
        int32_t state;
        int32_t bearingSide;
        int32_t waiting, reaction;
    };
    // The bearing side picks the reaction where a state has two: state 37 answers side 1 with
    // motion 59 and side 0 with 58. States 39 and 40 are tried with one side only.
    const Case cases[] = {
        {37, 1, 108, 59}, {37, 0, 108, 58}, {38, 1, 60, 61}, {38, 0, 60, 62}, {39, 0, 65, 66},
        {40, 0, 63, 64},  {41, 1, 60, 61},  {42, 1, 110, 111}, {42, 0, 110, 112},
    };
    for (const Case& c : cases) {
        auto grunt = Grunt(c.state, 13, 80.0f);
        grunt->playerBearingSide = c.bearingSide;
        ASSERT_EQ(grunt->motionId, c.waiting) << c.state;
        EXPECT_TRUE(grunt->plays.back().loop);
        EXPECT_NE(grunt->flags & 0x400u, 0u) << "held off the ground snap while it waits";
        Step(*grunt);
        EXPECT_EQ(grunt->motionId, c.waiting) << "not noticed at 80";
        // The pose holds at 80 and breaks at 49, so the notice limit lies between the two.
        grunt->playerDistance = 49.0f;
        const float yaw = grunt->rotation.y;
        Step(*grunt);
        EXPECT_EQ(grunt->motionId, c.reaction) << c.state;
        if (c.state == 37) {
            // The sign of the turn is dropped, and WrapAngle keeps a turn across the half circle
            // from reading as a nearly full one.
            EXPECT_NEAR(std::fabs(WrapAngle(grunt->rotation.y - yaw)), 3.14159265f / 2.0f, 1e-4f) << "a quarter turn";
        }
        grunt->frame = 59.0f;
        // Hidden by hand, so that the flag seen at frame 60 can only have been set by that frame's
        // step.
        grunt->SetWeaponVisible(false);
        Step(*grunt);
        EXPECT_EQ(grunt->flags & kActorWeaponsVisible, 0u) << c.state;
        grunt->frame = 60.0f;
        Step(*grunt);
        EXPECT_NE(grunt->flags & kActorWeaponsVisible, 0u) << c.state;
        grunt->motionOver = true;
        Step(*grunt);
        EXPECT_EQ(grunt->stateIndex, kZakoStateClose) << c.state;
        EXPECT_EQ(grunt->flags & 0x400u, 0u) << c.state;
    }
    // A lead or pop flag sends the entering grunt along its route instead.
    auto leader = Grunt(38, 13, 10.0f);
    // The first step notices the player at 10 and starts the reaction; the flag decides only at
    // the motion's end, where the route state replaces closing in.
    leader->leadFlag = 1;
    Step(*leader);
    leader->motionOver = true;
    Step(*leader);
    EXPECT_EQ(leader->stateIndex, kZakoStateLeadWayPointMove);
}

TEST_F(ZakoEntranceStates, AGruntInTheCarStaysUnseenUntilReleasedAndLeavesByItsDoorsMotion)
{
    struct Case {
        int32_t door;
        int32_t motion; // -1: none
    };
    // Doors 0 and 2 share motion 67, doors 1 and 3 share 68, and door 4 has 69. The numbers 5 and
    // -1 lie outside that range and must still let the grunt out.
    const Case cases[] = {{0, 67}, {1, 68}, {2, 67}, {3, 68}, {4, 69}, {5, -1}, {-1, -1}};
    for (const Case& c : cases) {
        auto grunt = Grunt(43, 13, 5.0f);
        EXPECT_EQ(grunt->flags & kActorVisible, 0u);
        EXPECT_EQ(grunt->flags & 0x80000000u, 0u);
        Step(*grunt);
        EXPECT_EQ(grunt->flags & kActorVisible, 0u) << "still inside";
        // The door is set before the step that sees the release, because that same step already
        // picks the exit motion.
        grunt->carDoor = c.door;
        grunt->carRelease = 1;
        Step(*grunt);
        EXPECT_NE(grunt->flags & kActorVisible, 0u) << c.door;
        if (c.motion < 0) {
            // The grunt has moved on to closing in within the same step, so the whole list of
            // motions played is searched, not just the current one.
            for (int32_t played : Played(*grunt))
                EXPECT_TRUE(played < 67 || played > 69) << c.door;
            EXPECT_EQ(grunt->stateIndex, kZakoStateClose) << "out without an exit motion";
        } else {
            EXPECT_EQ(grunt->motionId, c.motion) << c.door;
            EXPECT_EQ(grunt->stateIndex, 43);
            grunt->motionOver = true;
            Step(*grunt);
            EXPECT_EQ(grunt->stateIndex, kZakoStateClose) << c.door;
        }
        // Compared with the full mask because all three bits must be set; a test for nonzero would
        // pass with one.
        EXPECT_EQ(grunt->flags & 0x80000060u, 0x80000060u) << c.door;
    }
}

TEST_F(ZakoEntranceStates, AJumpingGruntFallsToItsTargetAndIsPutOnItWhenItLandsTooFarOff)
{
    auto grunt = Grunt(44, 13, 100.0f);
    grunt->position = {0.0f, 30.0f, 100.0f};
    grunt->entranceTarget = {0.0f, 0.0f, 60.0f};
    // The player at the origin is exactly 60 from the target point, and that does not count as
    // noticed; 61 does. The distance is taken from the target, not from the grunt, which is still
    // 100 away along Z.
    grunt->noticeDistance = 60.0f;
    Step(*grunt);
    EXPECT_EQ(grunt->motionId, 108) << "the player is 60 from the target point";
    grunt->noticeDistance = 61.0f;
    Step(*grunt);
    EXPECT_EQ(grunt->motionId, 70);
    grunt->motionOver = true;
    Step(*grunt);
    EXPECT_EQ(grunt->motionId, 71);
    // With the end flag left on, the falling motion would count as finished as well. The step that
    // started motion 71 has not moved the grunt yet: the first fall step covers 0.05 x 40 = 2,
    // from 100 to 98.
    grunt->motionOver = false;
    Step(*grunt);
    EXPECT_NEAR(grunt->position.z, 98.0f, 1e-4f) << "0.05 of the way";
    EXPECT_NEAR(grunt->position.y, 29.95f, 1e-4f) << "falling at 0.1 x 0.5";
    // The limit also proves that the fall speeds up: at a steady 0.05 a frame, 200 steps would
    // cover only 10 of the 30.
    for (int i = 0; i < 200 && grunt->motionId == 71; ++i)
        Step(*grunt);
    EXPECT_EQ(grunt->motionId, 72);
    EXPECT_EQ(grunt->position.y, 0.0f) << "stopped at the target's height";
    grunt->motionOver = true;
    Step(*grunt);
    EXPECT_EQ(grunt->stateIndex, kZakoStateClose);

    struct Snap {
        Vec3 landed;
        bool snapped;
    };
    // Offsets along the ground of 49 and 51 lie on either side of the limit, as do heights of 2.9
    // and 3.1. The last case is 35 off on both axes, about 49.5 in a straight line, so it is left
    // where it landed.
    const Snap snaps[] = {
        {{0.0f, 0.0f, 109.0f}, false}, {{0.0f, 0.0f, 111.0f}, true}, {{0.0f, 2.9f, 60.0f}, false},
        {{0.0f, 3.1f, 60.0f}, true},   {{35.0f, 0.0f, 95.0f}, false},
    };
    for (const Snap& s : snaps) {
        auto jumper = Grunt(44, 13);
        jumper->entranceTarget = {0.0f, 0.0f, 60.0f};
        jumper->position = s.landed;
        // No step is run: leaving the jump state is itself what puts the grunt on its target,
        // whatever state comes next.
        jumper->ChangeState(kZakoStateClose);
        const bool onTarget = jumper->position.x == 0.0f && jumper->position.y == 0.0f && jumper->position.z == 60.0f;
        EXPECT_EQ(onTarget, s.snapped) << s.landed.x << " " << s.landed.y << " " << s.landed.z;
    }
}

TEST_F(ZakoEntranceStates, AGruntHiddenInAnObjectIsReleasedWhenTheObjectOpensOrIsGone)
{
    // Without an object actor it keeps waiting; an object no longer placed by the manager lets it go at once.
    auto grunt = Grunt(kZakoStateIdle, 108, 10.0f);
    grunt->hiddenInObject = 1;
    Step(*grunt);
    EXPECT_EQ(grunt->stateIndex, kZakoStateIdle);
    RecordingActor crate{"crate", Actor::kKindCommonObject};
    // The crate was never given to the manager, so it counts as gone. One step both clears the
    // hidden flag and notices the player at 10.
    grunt->objectActor = &crate;
    Step(*grunt);
    EXPECT_EQ(grunt->hiddenInObject, 0);
    EXPECT_EQ(grunt->stateIndex, kZakoStateClose) << "noticed as it comes out";

    // The release-wait state goes when the stage clears the flag.
    auto waiting = Grunt(kZakoStateReleaseWaitIdle, 108, 10.0f);
    waiting->hiddenInObject = 1;
    Step(*waiting);
    EXPECT_EQ(waiting->stateIndex, kZakoStateReleaseWaitIdle);
    // Here the state only watches the flag; the test clears it in the stage's place.
    waiting->hiddenInObject = 0;
    Step(*waiting);
    EXPECT_EQ(waiting->stateIndex, kZakoStateClose);
}

TEST_F(ZakoEntranceStates, ABurstingGruntBreaksItsPlacedObjectsOnceAtItsAttacksSecondPhase)
{
    // Records whatever is called on the object, so an empty trace shows that it was not touched.
    CallTrace objects;
    RecordingActor gone{"gone", Actor::kKindCommonObject, &objects};
    auto grunt = Grunt(45, 13, 5.0f);
    // This field names the attack motion that the signal starts, as the check for 115 below shows.
    grunt->stepInMotion = 115;
    grunt->breakList.Reserve(1, "test");
    Actor* item = &gone;
    grunt->breakList.Append(std::move(item));
    Step(*grunt);
    EXPECT_EQ(grunt->motionId, 63) << "waits for its signal";
    grunt->breakSignal = 1;
    Step(*grunt);
    EXPECT_EQ(grunt->motionId, 115);
    grunt->phase = 2;
    // Two steps in the same phase: the first marks the breaking as done, and the second must not
    // undo that or reach the object.
    Step(*grunt);
    Step(*grunt);
    EXPECT_TRUE(objects.calls.empty()) << "an object the stage no longer places is left alone";
    EXPECT_EQ(static_cast<ZakoBreakObjectsState*>(grunt->stateTable[45])->done, 1);
    grunt->motionOver = true;
    Step(*grunt);
    EXPECT_EQ(grunt->stateIndex, kZakoStateClose);
}

TEST_F(ZakoEntranceStates, ARiderSitsOnItsVehicleBehindItsSeatAndGetsOffWhenNoticed)
{
    RecordingActor bike{"bike", Actor::kKindCommonObject};
    bike.position = {10.0f, 0.0f, 10.0f};
    bike.rotation = {0.0f, 3.14159265f / 2.0f, 0.0f}; // facing +X
    auto rider = Grunt(47, 13, 100.0f);
    Step(*rider);
    // Without a vehicle the state stays at its first step, so one that is assigned late is still
    // picked up.
    EXPECT_EQ(static_cast<ZakoVehicleEntranceState*>(rider->stateTable[47])->step, 0) << "no vehicle yet";
    rider->vehicle = &bike;
    Step(*rider);
    // The bike faces +X, so behind it means lower X: 10 - 2.03 = 7.97, with Z unchanged.
    EXPECT_NEAR(rider->position.x, 10.0f - 2.03f, 1e-4f) << "the seat 2.03 behind";
    EXPECT_NEAR(rider->position.z, 10.0f, 1e-4f);
    EXPECT_EQ(rider->motionId, 75);
    rider->playerDistance = 10.0f;
    Step(*rider);
    EXPECT_EQ(rider->motionId, 76);
    rider->motionOver = true;
    Step(*rider);
    EXPECT_EQ(rider->stateIndex, kZakoStateClose);
    EXPECT_NE(rider->flags & 0x40u, 0u);
}

TEST_F(ZakoEntranceStates, AScaredGruntRunsItsChainAndReturnsToItsStanceAfter240FramesOrWhenThePlayerIsFar)
{
    struct Case {
        int32_t state;
        std::vector<int32_t> chain;
    };
    const Case cases[] = {
        {31, {96, 97}}, {32, {98, 99, 100, 101}}, {33, {102, 103}}, {34, {104, 105, 106, 107}}};
    for (const Case& c : cases) {
        auto grunt = Grunt(kZakoStateClose, 13, 50.0f);
        // Set to something other than -1, so the value checked at the end must have been written
        // by the scare state.
        grunt->scareLatch = 0;
        // Cleared before the change of state, so the list holds the chain alone, including the
        // motion that entry starts.
        grunt->plays.clear();
        grunt->ChangeState(c.state);
        // With the motion always over, each step moves on one link. Five steps are more than the
        // longest chain of four needs, so a chain that ran on past its looping last motion would
        // show.
        grunt->motionOver = true;
        for (int i = 0; i < 5; ++i)
            Step(*grunt);
        EXPECT_EQ(Played(*grunt), c.chain) << c.state;
        EXPECT_TRUE(grunt->plays.back().loop) << c.state;
        grunt->motionOver = false;
        // The five steps above count as well: the state lasts through 240 frames and leaves on the
        // 241st step.
        int frames = 5;
        while (grunt->stateIndex == c.state && frames < 1000) {
            Step(*grunt);
            ++frames;
        }
        EXPECT_EQ(frames, 241) << "even with the player close";
        EXPECT_EQ(grunt->stateIndex, kZakoStateDefence);
        EXPECT_EQ(grunt->scareLatch, -1) << "may be scared again";
    }
    // Distance ends the scare in the very first step, with neither the chain nor the 240 frames
    // run through.
    auto far = Grunt(kZakoStateClose, 13, 50.0f);
    far->ChangeState(33);
    far->playerDistance = 201.0f;
    Step(*far);
    EXPECT_EQ(far->stateIndex, kZakoStateDefence);
}

TEST_F(ZakoEntranceStates, AScriptedComboChainsOnlyWhatTheScriptAsksBeforeTheLinkPhaseAndAtMostThreeBlows)
{
    // The test kind's combo motions are its motions 6 to 8; ask early every time: three blows, no fourth.
    auto grunt = Grunt(kZakoStateUnderCtrlMove, 13);
    grunt->withCombo = true;
    grunt->ScriptAttack();
    ASSERT_EQ(grunt->stateIndex, kZakoStateUnderCtrlAttack);
    // Each round starts a blow, asks for the next at phase 3 and then passes the link phase 4. The
    // fourth round asks again after the third blow and must start nothing.
    for (int blow = 0; blow < 4; ++blow) {
        grunt->phase = -1;
        Step(*grunt); // starts a blow, or goes on with the last one
        grunt->attackMotion = grunt->motionId;
        grunt->phase = 3;
        grunt->ScriptAttack(); // in time
        Step(*grunt);
        grunt->phase = 4;
        Step(*grunt);
    }
    grunt->motionOver = true;
    Step(*grunt);
    Step(*grunt);
    std::vector<int32_t> blows;
    // The range reaches one motion past the third blow, so an unwanted fourth, 117, would appear
    // in the list.
    for (int32_t played : Played(*grunt))
        if (played >= 114 && played <= 117)
            blows.push_back(played);
    EXPECT_EQ(blows, (std::vector<int32_t>{114, 115, 116}));
    EXPECT_EQ(grunt->comboIndex, 3);
    EXPECT_EQ(grunt->stateIndex, kZakoStateUnderCtrlMove);

    // A request after the link phase comes too late: the combo ends with its first blow.
    auto late = Grunt(kZakoStateUnderCtrlMove, 13);
    late->withCombo = true;
    late->ScriptAttack();
    Step(*late);
    late->attackMotion = late->motionId;
    late->phase = 4;
    // The phase is already 4 when the request comes, the reverse of the order in the loop above.
    late->ScriptAttack();
    Step(*late);
    late->motionOver = true;
    Step(*late);
    Step(*late);
    EXPECT_EQ(late->comboIndex, 1);
    EXPECT_EQ(late->stateIndex, kZakoStateUnderCtrlMove);
}

// Checks which states the roster installs, which of them the grunt owns, and that setup leaves the
// machine running in idle.
TEST_F(ZakoEntranceStates, TheRosterFillsItsEntriesWithTheirNamedStatesAndLeavesTheFightsToTheOtherPart)
{
    FakeZako grunt;
    grunt.SetupStates();
    struct Case {
        int32_t index;
        const char* name;
        // True where the grunt's ownsState entry must be set, false where the state is not the
        // grunt's own.
        bool member;
    };
    const Case cases[] = {
        {0, "State_Idle", false},          {13, "State_Damage", true},
        {14, "State_ThroughDamage", true}, {15, "State_DownDamage", true},
        {17, "State_Dying", false},        {18, "State_Debug", false},
        {23, "State_NoProc", false},       {31, "State_Scare_Run", true},
        {34, "State_Scare_Stand", true},   {35, "State_PerformIll", true},
        {36, "State_ReleaseWaitIdle", true}, {37, "State_Ruve_RunAndTurnPc", true},
        {42, "State_Ruve_Sit", true},      {43, "State_Ruve_Car", true},
        {44, "State_Ruve_JumpOff", true},  {45, "State_Ruve_BreakCmnObj", true},
        {46, "State_Ruve_AeroBike", true}, {47, "State_Ruve_RoomRunner", true},
        {49, "State_UnderCtrl_Move", false}, {50, "State_UnderCtrl_Attack", true},
        {10, "State_Defence", true},
    };
    for (const Case& c : cases) {
        // Stops the test here on a missing entry, since the next line calls through the pointer.
        ASSERT_NE(grunt.stateTable[c.index], nullptr) << c.index;
        EXPECT_STREQ(grunt.stateTable[c.index]->GetName(), c.name);
        EXPECT_EQ(grunt.ownsState[c.index] != 0, c.member) << c.index;
    }
    for (int32_t empty : {48, 51, 54, 59})
        EXPECT_EQ(grunt.stateTable[empty], nullptr) << empty;
    EXPECT_EQ(grunt.stateIndex, kZakoStateIdle);
    // The index and the machine's current state are stored apart, so both are checked for the same
    // state.
    EXPECT_STREQ(grunt.fsm->currentState->GetName(), "State_Idle");
}

} // namespace
