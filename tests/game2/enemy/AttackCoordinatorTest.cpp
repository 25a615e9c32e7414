// The attack coordinator: the list of fighting grunts, the approach points, the tokens, the roles, the
// grab relay, the wall-probe schedule and its task; and the enemies' direct hits on the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game2/enemy/BulletHitList.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyBullets.h"
#include "game2/enemy/QELsTask.h"
#include "support/game2/FakeAiState.h"
#include "support/game2/FakeZako.h"
#include "support/game2/FakeZakoServices.h"
#include "support/game2/StageCollisionModel.h"
#include "EnemyAttackFixture.h"

namespace {

// Adds Fighter to put grunts in the scene. No test registers them by hand: a constructed FakeZako
// is found by the next Attackers.Scan.
class AttackCoordinatorTest : public EnemyAttackFixture {
protected:
    // A grunt that fights: in state 2 ("State_Close"), alive.
    FakeZako& Fighter(int32_t patience = 0, int32_t state = 2)
    {
        // Each grunt has its own heap block, so the returned reference stays valid when the vector
        // grows.
        grunts.push_back(std::make_unique<FakeZako>());
        FakeZako& grunt = *grunts.back();
        grunt.stateIndex = state;
        grunt.patience = patience;
        grunt.lifeState = 0;
        return grunt;
    }

    std::vector<std::unique_ptr<FakeZako>> grunts;
};

TEST_F(AttackCoordinatorTest, TheScanListsFightingGruntsOnceAndKeepsThemWhileTheStageRuns)
{
    FakeZako& a = Fighter();
    FakeZako& entering = Fighter(0, 40);
    FakeZako& dying = Fighter();
    dying.lifeState = 2;
    FakeZako& gone = Fighter();
    gone.lifeState = 5;
    Attackers.Scan();
    EXPECT_EQ(Attackers.gruntCount, 1);
    EXPECT_TRUE(Attackers.Contains(&a));
    EXPECT_FALSE(Attackers.Contains(&entering)) << "an appearance state is not fighting";
    Attackers.Scan();
    EXPECT_EQ(Attackers.gruntCount, 1) << "listed once";

    FakeZako& b = Fighter();
    // State 0 is not a fighting state: a stays only because it was listed before. Once the list is
    // rebuilt it drops out and b alone gives 1.
    a.stateIndex = 0;
    Attackers.Scan();
    EXPECT_EQ(Attackers.gruntCount, 2) << "a listed grunt stays while the stage runs";
    stage.stateValue = 16;
    Attackers.Scan();
    EXPECT_EQ(Attackers.gruntCount, 1) << "otherwise the list is built afresh";
    EXPECT_TRUE(Attackers.Contains(&b));
    stage.stateValue = 17;

    Attackers.lastHitGrunt = &b;
    // gruntCount still says 1 for an empty list after this; until the next scan Contains is the
    // one to ask.
    Attackers.RemoveGrunt(&b);
    EXPECT_EQ(Attackers.gruntCount, 1) << "counted at the next scan";
    EXPECT_FALSE(Attackers.Contains(&b));
    EXPECT_EQ(Attackers.lastHitGrunt, nullptr) << "a later grunt at its address is not taken for it";
    Attackers.Scan();
    EXPECT_EQ(Attackers.gruntCount, 1) << "b is still fighting, so it is listed again";
}

TEST_F(AttackCoordinatorTest, CountsByStateAndBehindThePlayer)
{
    // The angles 2.0 and 3.0 count as behind the player and 1.0 does not, whatever the grunt's
    // state.
    Fighter(0, 24).viewAngle = 2.0f;
    Fighter(0, 24).viewAngle = 1.0f;
    Fighter(0, 3).viewAngle = 3.0f;
    Attackers.Scan();
    EXPECT_EQ(Attackers.CountInState(24), 2);
    EXPECT_EQ(Attackers.stateCounts[3], 1);
    EXPECT_EQ(Attackers.CountInState(60), 0);
    EXPECT_EQ(Attackers.CountBehindPlayer(), 2);
}

TEST_F(AttackCoordinatorTest, ApproachPointsGoNearestFirstAndNoneIsLeftWhenAllAreTakenFarOrBlocked)
{
    PutPlayer({0, 0, 0});
    // The points form a ring round the player, point 0 toward +z, 2 toward +x and 6 toward -x.
    // Scan turns the distances into positions, so it must run before the first reservation.
    for (ApproachPoint& point : Attackers.points)
        point.distance = 50.0f;
    Attackers.Scan();
    EXPECT_NEAR(Attackers.points[2].x, 50.0f, 1e-4f);
    EXPECT_NEAR(Attackers.points[2].z, 0.0f, 1e-4f);
    const Vec3 ahead{0, 0, 100};
    EXPECT_EQ(Attackers.ReserveApproachPoint(ahead, 40.0f), 0);
    // Points 1 and 7 are equally far from the asker, so either may be given first and both orders
    // are accepted.
    const int32_t second = Attackers.ReserveApproachPoint(ahead, 40.0f);
    const int32_t third = Attackers.ReserveApproachPoint(ahead, 40.0f);
    EXPECT_EQ(std::min(second, third), 1) << "the two points beside it next";
    EXPECT_EQ(std::max(second, third), 7);
    Attackers.Scan();
    EXPECT_NEAR(Attackers.points[0].z, 40.0f, 1e-4f) << "the reserving grunt's distance from the next scan";
    EXPECT_EQ(Attackers.ReserveApproachPoint({0, 0, 5000}, 40.0f), -1) << "too far";
    {
        // The wall at x -75 stands between the asker at x -100 and point 6 near x -50. A refused
        // request must leave the point free.
        StageWall wall(-75.0f, -100.0f, 100.0f);
        EXPECT_EQ(Attackers.ReserveApproachPoint({-100, 0, 0}, 40.0f), -1) << "the way to point 6 is blocked";
        EXPECT_EQ(Attackers.points[6].reserved, 0);
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(Attackers.ReserveApproachPoint(ahead, 40.0f), -1);
    EXPECT_EQ(Attackers.ReserveApproachPoint(ahead, 40.0f), -1) << "all eight taken";
}

TEST_F(AttackCoordinatorTest, ATokenTakenForSStepsIsFreeAgainAfterSPlusOneScans)
{
    struct Case {
        int32_t token, least, most;
    };
    for (const Case c : {Case{0, 1, 7}, Case{1, 10, 50}}) {
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(Attackers.TryTakeToken(c.token));
            EXPECT_FALSE(Attackers.TryTakeToken(c.token)) << "only the first asker gets it";
            const AttackToken& token = c.token == 0 ? Attackers.closeToken : Attackers.flankToken;
            // Copied first, because token is a reference and the scans count its steps down. With
            // 3 steps they leave 2, 1, 0 and -1, so the fourth frees it.
            const int32_t steps = token.steps;
            EXPECT_GE(steps, c.least);
            EXPECT_LE(steps, c.most);
            int scans = 0;
            while (token.held != 0) {
                Attackers.Scan();
                ++scans;
            }
            EXPECT_EQ(scans, steps + 1);
            EXPECT_EQ(token.steps, -1);
        }
    }
}

TEST_F(AttackCoordinatorTest, RolesGoToTheThreeMostImpatientAndTheWaitingOnesLeaveForTheOutfield)
{
    CallTrace states;
    FakeAiState observe(states, "observe"), outField(states, "outfield"), guard(states, "guard");
    FakeZakoStateRoster roster;
    // State 2 is not recorded, so a grunt leaving it for 21 shows only outfield.enter in the
    // trace.
    roster.states = {{3, &observe}, {16, &guard}, {21, &outField}};
    FakeZako& slow = Fighter(5);
    FakeZako& tieFirst = Fighter(1);
    FakeZako& never = Fighter(10000);
    FakeZako& waiting = Fighter(7, 3);
    FakeZako& guarding = Fighter(8, 16);
    FakeZako& tieSecond = Fighter(1);
    FakeZako& busy = Fighter(9, 3);
    for (auto& grunt : grunts) {
        const int32_t state = grunt->stateIndex;
        grunt->SetupStates();
        grunt->ChangeState(state);
        // Set after ChangeState so that the setup's own switch does not count as recent;
        // AssignRoles does not move a grunt whose timer still runs, as busy shows.
        grunt->stateChangeTimer = -1;
    }
    busy.stateChangeTimer = 4;
    Attackers.Scan();
    // A role the assignment does not give here, so finding it unchanged shows that the grunt was
    // passed over.
    never.attackRole = 7;
    states.calls.clear();
    // Lower patience ranks first: 1, 1 and 5 get role 0, while 7, 8 and 9 come after the third
    // place and get role 2.
    Attackers.AssignRoles(nullptr);
    EXPECT_EQ(tieFirst.attackRole, 0);
    EXPECT_EQ(tieSecond.attackRole, 0);
    EXPECT_EQ(slow.attackRole, 0);
    EXPECT_EQ(waiting.attackRole, 2);
    EXPECT_EQ(guarding.attackRole, 2);
    EXPECT_EQ(busy.attackRole, 2);
    EXPECT_EQ(never.attackRole, 7) << "patience 10000 is never ranked";
    EXPECT_EQ(waiting.stateIndex, 21);
    EXPECT_EQ(waiting.previousIndex, 3);
    EXPECT_EQ(guarding.stateIndex, 16) << "a guard keeps its state";
    EXPECT_EQ(busy.stateIndex, 3) << "its state changed this frame";
    EXPECT_EQ(states.Text(), "observe.exit outfield.enter");

    // Given first, a grunt leads the order; one already outfield enters it again.
    waiting.stateChangeTimer = -1;
    states.calls.clear();
    // waiting and the two grunts with patience 1 now fill the three places, so the one with 5
    // drops to role 2.
    Attackers.AssignRoles(&waiting);
    EXPECT_EQ(waiting.attackRole, 0);
    EXPECT_EQ(slow.attackRole, 2);
    EXPECT_EQ(slow.stateIndex, 21) << "a grunt closing in that now waits leaves too";
    EXPECT_EQ(states.Text(), "outfield.enter");
    slow.stateChangeTimer = -1;
    states.calls.clear();
    Attackers.AssignRoles(&waiting);
    EXPECT_EQ(states.Text(), "outfield.exit outfield.enter");
    EXPECT_EQ(slow.previousIndex, 21);

    player.mainState = 13;
    Attackers.AssignRoles(nullptr);
    for (auto& grunt : grunts) {
        if (grunt.get() != &never) {
            EXPECT_EQ(grunt->attackRole, 0) << "a bold player takes on every ranked grunt";
        }
    }
}

TEST_F(AttackCoordinatorTest, TheStepAssignsRolesEveryThreeHundredStepsAndRaisesTheVoiceGate)
{
    FakeZako& grunt = Fighter(1);
    // Two frames per step tell the clocks apart: voiceGate grows by frames, 299 * 2 = 598, while
    // the roles wait for stepCount, one per call.
    GameFrame.frames = 2;
    for (int i = 0; i < 299; ++i)
        Attackers.Step();
    EXPECT_EQ(grunt.attackRole, -1);
    EXPECT_EQ(Attackers.voiceGate, 598);
    Attackers.Step();
    EXPECT_EQ(grunt.attackRole, 0);
    EXPECT_EQ(Attackers.stepCount, 300);
}

TEST_F(AttackCoordinatorTest, AGrabHitWaitsOutItsCooldownAndOnlyTheGrapplerMayHold)
{
    Attackers.PostGrabHit(2.5f, 3);
    // Dropped, because the first hit has not been taken yet: the values read below are 2.5 and 3.
    Attackers.PostGrabHit(9.0f, 4);
    float damage = 0.0f;
    int32_t kind = 0;
    ASSERT_TRUE(Attackers.TakeGrabHit(&damage, &kind));
    EXPECT_EQ(damage, 2.5f);
    EXPECT_EQ(kind, 3);
    EXPECT_FALSE(Attackers.TakeGrabHit(&damage, &kind));
    // The cooldown runs down in Step; a hit posted before it ends is lost, not kept for later.
    for (int frame = 0; frame < 3; ++frame)
        Attackers.Step();
    Attackers.PostGrabHit(7.0f, 0);
    EXPECT_EQ(Attackers.grabHit.pending, 0) << "three frames are not enough";
    Attackers.Step();
    Attackers.PostGrabHit(7.0f, 0);
    EXPECT_EQ(Attackers.grabHit.pending, 1);
    EXPECT_EQ(Attackers.grabHit.damage, 7.0f);

    // The grunt's kind decides. A refusal leaves the grab flag at 0, and SetGrab(0) also clears
    // the grabber pointer.
    FakeZako pipe(kZakoPipe), grappler(kZakoKakuto);
    EXPECT_FALSE(Attackers.SetGrabber(&pipe));
    EXPECT_EQ(Attackers.grabFlag, 0);
    EXPECT_TRUE(Attackers.SetGrabber(&grappler));
    EXPECT_EQ(Attackers.grabFlag, 1);
    EXPECT_EQ(Attackers.grabber, &grappler);
    Attackers.SetGrab(0);
    EXPECT_EQ(Attackers.grabber, nullptr);
}

TEST_F(AttackCoordinatorTest, TheWallProbeStepsOneGruntAFrameAndMovesOnWhenItsProbeIsDone)
{
    FakeZako& first = Fighter();
    FakeZako& dead = Fighter();
    dead.lifeState = 3;
    FakeZako& third = Fighter();
    std::vector<int32_t> firstSteps, thirdSteps;
    // third steps from 1 to 5 in five frames. In the sixth it returns to 0 and the cursor passes
    // dead and starts first, so neither the end of a probe nor a dead grunt costs a frame.
    for (int frame = 0; frame < 7; ++frame) {
        Attackers.Step();
        firstSteps.push_back(first.wallProbeStep);
        thirdSteps.push_back(third.wallProbeStep);
    }
    // The newest actor leads the actor list.
    EXPECT_EQ(thirdSteps, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 0}));
    EXPECT_EQ(firstSteps, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 2}));
    EXPECT_EQ(dead.wallProbeStep, 0);
    EXPECT_EQ(Zako::wallProbeCursor, &first);

    // A cursor on an actor the list no longer holds starts over from its head.
    Zako::wallProbeCursor = &player.body;
    // Only the list link is cut; the object lives on, so the cursor holds a real address that a
    // walk of the list does not meet.
    player.body.GcNode::Unlink();
    Attackers.Step();
    EXPECT_EQ(Zako::wallProbeCursor, &third);
    EXPECT_EQ(third.wallProbeStep, 1);
    // A grunt that goes away takes the cursor with it.
    grunts.pop_back();
    EXPECT_EQ(Zako::wallProbeCursor, nullptr);
}

TEST_F(AttackCoordinatorTest, TheTaskStepsOnlyWhileThePlayerIsReadyAndFiresThrownObjectsIntoItsList)
{
    QELsTask* task = QELsTask::Create();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(QELsTask::Create(), task);
    task->Update();
    EXPECT_EQ(Attackers.stepCount, 0) << "the manager is not running yet";
    // Update steps the coordinator only when stepState is set and the player is ready; with the
    // player not ready, stepCount stays at 0.
    manager->stepState = 1;
    player.ready = false;
    task->Update();
    EXPECT_EQ(Attackers.stepCount, 0);
    player.ready = true;
    task->Update();
    EXPECT_EQ(Attackers.stepCount, 1);

    PutPlayer({0, 0, 100});
    // The player at z 100 stands in the way of shots flying from z 0 toward z 1000. Kinds 0 and 1
    // take the next free entries.
    task->FireThrownObject({0, 10, 0}, {0, 10, 1000}, 0);
    task->FireThrownObject({0, 10, 0}, {0, 10, 1000}, 1);
    task->FireThrownObject({0, 10, 0}, {0, 10, 1000}, 2);
    EXPECT_EQ(effectTrace.Count("trail 30 0.05"), 2) << "kind 2 throws nothing";
    BulletHitList& list = *task->thrownObjects;
    EXPECT_NE(list.entries[0].task, nullptr);
    EXPECT_NE(list.entries[1].task, nullptr);
    EXPECT_EQ(list.entries[2].task, nullptr);
    EXPECT_EQ(list.damage, 1.0f);
    EXPECT_EQ(list.batteryDrain, 0.05f);
    EXPECT_EQ(list.hitTestFlag, 0);
    // The cast relies on the list holding GeneralBullet tasks. After this step and the task's
    // update one hit has landed, without an attacker.
    static_cast<GeneralBullet*>(list.entries[0].task)->Step();
    task->Update();
    ASSERT_EQ(player.hits.size(), 1u);
    EXPECT_EQ(player.hits[0].attacker, nullptr);

    // Without a trail the shot is given up, so entry 2 stays free for a later one.
    effects.makesTrails = false;
    task->FireThrownObject({0, 10, 0}, {0, 10, 1000}, 0);
    EXPECT_EQ(list.entries[2].task, nullptr) << "a shot that cannot fly holds no entry";

    task->Kill();
    EXPECT_EQ(QELsTask::Instance(), nullptr);
}

TEST_F(AttackCoordinatorTest, AnEnemysDirectHitCannotBeGuardedAndADrainTakesAShareOfTheBattery)
{
    FakeZako grappler(kZakoKakuto);
    // A blow of 0 damage is still delivered. The result is the body that was hit, or null when no
    // player is present.
    EXPECT_EQ(PlayerHitByEnemy(0.0f, &grappler), &player.body);
    ASSERT_EQ(player.hits.size(), 1u);
    const FakeEnemyPlayer::Hit& hit = player.hits[0];
    EXPECT_EQ(hit.damage, 0.0f);
    EXPECT_EQ(hit.flags, 0x88u);
    EXPECT_EQ(hit.reaction, 0);
    EXPECT_EQ(hit.knock, 0.0f);
    EXPECT_EQ(hit.attacker, &grappler);
    EXPECT_EQ(hit.enemyHitFlag, 1) << "set during the hit";
    EXPECT_EQ(player.enemyHitFlag, 0) << "and cleared after";

    // The drain is a share of the capacity in whole units: 0.1 of 25 is 2.5 and gives 2.
    player.batteryCapacity = 25;
    DrainPlayerBattery(0.1f);
    player.batteryCapacity = 1000;
    DrainPlayerBattery(0.05f);
    EXPECT_EQ(player.drains, (std::vector<int32_t>{2, 50}));

    player.present = false;
    EXPECT_EQ(PlayerHitByEnemy(1.0f, nullptr), nullptr);
}

TEST_F(AttackCoordinatorTest, ThePlayersMotionTestsAndWhetherAGruntMayAttack)
{
    struct Case {
        int32_t motion;
        bool damage, event, mayAttack;
    };
    // A damage motion does not by itself keep grunts off: 53 allows an attack, 57 and 64 forbid
    // it, and the event motion 126 allows it.
    const Case cases[] = {{53, true, false, true},  {57, true, false, false}, {59, true, false, true},
                          {64, true, false, false}, {68, true, false, true},  {119, true, false, true},
                          {126, false, true, true}, {791, true, false, true}, {10, false, false, true}};
    for (const Case& c : cases) {
        player.body.motionId = c.motion;
        EXPECT_EQ(IsPlayerInDamageMotion(), c.damage) << c.motion;
        EXPECT_EQ(IsPlayerInEventMotion(), c.event) << c.motion;
        EXPECT_EQ(CanGruntAttackPlayer(), c.mayAttack) << c.motion;
    }
    // Motion 10 allows an attack, and each condition is put back before the next is tried, so
    // every refusal has one cause.
    player.body.motionId = 10;
    player.throwing = true;
    EXPECT_FALSE(CanGruntAttackPlayer());
    player.throwing = false;
    player.hittable = false;
    EXPECT_FALSE(CanGruntAttackPlayer());
    player.hittable = true;
    Fighter(0, 54);
    Attackers.Scan();
    EXPECT_FALSE(CanGruntAttackPlayer()) << "a grunt holds the player";
    EXPECT_EQ(GetPlayerMotionFrame(), -1) << "not busy";
}

TEST_F(AttackCoordinatorTest, IdleGruntsPerformAndFightingGruntsAreToldToDieOutOfView)
{
    FakeZako& idle = Fighter(0, 0);
    FakeZako& fighting = Fighter(0, 3);
    FakeZako& entering = Fighter(0, 40);
    entering.lifeState = 1;
    SendIdleGruntsToPerformIll();
    EXPECT_EQ(idle.stateIndex, 35);
    EXPECT_EQ(fighting.stateIndex, 35) << "life state 0 is all it takes";
    EXPECT_EQ(entering.stateIndex, 40);
    // Both are in state 35 now and are put back by hand: only the one in state 3 with life state 0
    // is marked.
    fighting.stateIndex = 3;
    idle.stateIndex = 0;
    RequestFightingGruntsDeathOutOfCamera();
    EXPECT_EQ(fighting.offScreenDeath, 1);
    EXPECT_EQ(idle.offScreenDeath, 0);
    EXPECT_EQ(entering.offScreenDeath, 0);
}

TEST_F(AttackCoordinatorTest, EverySixtyFramesAGruntPlansAPathToThePlayerAndFollowsIt)
{
    FakeZako& grunt = Fighter(0, 3);
    grunt.position = {0, 0, 0};
    grunt.playerPosition = {0, 0, 200};
    int frames = 0;
    // 60 calls take the timer from 60 to 0 and return false; the next makes it -1, plans the path
    // and sets it to 60 again. The limit of 100 keeps a failing test from looping forever.
    while (!grunt.RefreshPathToPlayer() && frames < 100)
        ++frames;
    EXPECT_EQ(frames, 60) << "the 61st frame takes the timer below 0";
    EXPECT_EQ(grunt.stateIndex, 25);
    EXPECT_EQ(grunt.pathRefreshTimer, 60);
    EXPECT_GT(grunt.wayPoints.count, 0);
}

} // namespace
