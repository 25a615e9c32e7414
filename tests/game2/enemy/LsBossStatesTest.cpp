/*
 * Drives the shared boss states through a fake boss and checks which state, motion, timer and
 * counters each step leaves behind. ChangeState runs a state's entry, which may itself switch on
 * to another state, so one call can pass through several; Execute and CheckTransition are then
 * called by hand in place of the game's frames. The states are single shared instances, and what
 * belongs to one fight lives in the boss. Random choices are pinned by seeding the generators, and
 * many steps write currentIndex directly to pick a starting state without running its entry.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BossStatesFixture.h"

namespace {

class LsBossStates : public BossStatesFixture {
protected:
    LsBossStates()
    {
        GiveMotions(lsBoss);
        Bank(lsBoss);
        // Both counters start above zero, so neither a mood tick nor a due attack interferes. A
        // test that wants one sets the counter to -1.
        lsBoss.moodCountdown = 10;
        lsBoss.attackCounter = 5;
    }

    // The shared boss states at their roles, the shared death beyond them.
    static void Bank(BossBase& who)
    {
        // Every boss gets the same instances, so a state must keep nothing about a single boss in
        // itself. The roles are filled together because the states switch to one another by index;
        // idle, for one, moves straight on to measuring.
        who.machine.SetState(kEnemyRoleIdle, LsBossIdleState::Instance());
        who.machine.SetState(kEnemyRolePursuit, LsBossPursuitState::Instance());
        who.machine.SetState(kEnemyRoleMeasureDistance, LsBossMeasureDistState::Instance());
        who.machine.SetState(kEnemyRoleSideMove, LsBossSideMoveState::Instance());
        who.machine.SetState(kEnemyRoleDamage, LsBossDamageState::Instance());
        who.machine.SetState(kEnemyRoleAvoid, LsBossAvoidState::Instance());
        who.machine.SetState(kEnemyRoleGuard, LsBossGuardState::Instance());
    }
    const char* NameAt(int32_t index) { return lsBoss.machine.states[index]->GetName(); }
};

TEST_F(LsBossStates, AnIdleSwitchEndsInMeasuringWithinTheSameCall)
{
    lsBoss.ChangeState(kEnemyRoleIdle);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleMeasureDistance);
    EXPECT_STREQ(NameAt(lsBoss.machine.previousIndex), "LsBossIdleState");
    // The timer already holds the value set by the entry of measuring, which shows that the second
    // state was really entered and not just written into the index.
    EXPECT_EQ(lsBoss.stateTimer, LsBossMeasureDistState::kWalkTime);
    const char* const names[] = {"LsBossPursuitState", "LsBossMeasureDistState", "LsBossSideMoveState",
                                 "LsBossDamageState",  "LsBossAvoidState",       "LsBossGuardState"};
    // Relies on the roles from pursuit to guard being consecutive and in the order of the names
    // above.
    for (int32_t index = kEnemyRolePursuit; index <= kEnemyRoleGuard; ++index)
        EXPECT_STREQ(NameAt(index), names[index - kEnemyRolePursuit]);
}

TEST_F(LsBossStates, MeasuringWalksByTheDistanceEveryFrameAndKeepsItsSpeedWhileStanding)
{
    // With an offset of 1, each motion id is the logical number plus 1, so a missing offset would
    // show in the checks below.
    lsBoss.mapOffset = 1;
    lsBoss.ChangeState(kEnemyRoleMeasureDistance);
    // Close in, the speed is 2 - 0.06 * distance: 1.4 at 10 and 0.56 at 24. Far out it is 0.2 +
    // 0.01 * distance: 0.65 at 45 and 1.2 at 100. The order of the rows counts, because a standing
    // row expects the speed of the row before it: 27 keeps 0.56, while 28 after 100 keeps 1.2.
    const struct {
        float distance;
        int32_t logical;
        float speed;
    } cases[] = {
        {0.0f, 5, 2.0f},  {10.0f, 5, 1.4f}, {24.0f, 5, 0.56f},
        {27.0f, 0, 0.56f}, // between ranges 1 and 2: standing keeps the last speed
        {30.0f, 0, 0.56f}, // exactly 30 lies below range 2
        {45.0f, 2, 0.65f}, {100.0f, 2, 1.2f},
        {28.0f, 0, 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        lsBoss.distToPlayer = c.distance;
        LsBossMeasureDistState::Instance()->Execute(&lsBoss);
        EXPECT_EQ(lsBoss.motionId, c.logical + 1);
        EXPECT_TRUE(Looped(lsBoss));
        EXPECT_NEAR(lsBoss.motionSpeed, c.speed, 1e-5f);
        EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleMeasureDistance) << "no decision before a mood tick";
    }
    lsBoss.ChangeState(kEnemyRolePursuit);
    EXPECT_EQ(lsBoss.motionSpeed, 1.0f) << "leaving restores the speed";
}

TEST_F(LsBossStates, MeasuringDecidesByMoodAndDistanceOnlyOnAMoodTickUnlessAnAttackIsDue)
{
    lsBoss.ChangeState(kEnemyRoleMeasureDistance);
    // Here the settle time is over and an attack is due, but the fake refuses to start one. The
    // try is counted and the boss stays in measuring.
    lsBoss.settleTimer = -1;
    lsBoss.attackCounter = -1;
    lsBoss.startsAttack = false;
    LsBossMeasureDistState::Instance()->CheckTransition(&lsBoss);
    EXPECT_EQ(lsBoss.attackTries, 1) << "a due attack is tried before the tick";
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleMeasureDistance);

    // The attack must no longer be due, or it would be tried before the choice by mood is reached.
    // The countdown of -1 brings on the mood tick.
    lsBoss.attackCounter = 3;
    lsBoss.moodCountdown = -1;
    // Every state entered below settles in: side steps with room and not facing the player, evasions with
    // room all about.
    lsBoss.facingOffset = 1.0f;
    for (float& clearance : lsBoss.probeDistance)
        clearance = 100.0f;
    // The draws each distance takes (0 none), and the index by the draw.
    const struct {
        int32_t mood;
        float distance;
        int32_t modulo;
        int32_t onZero, otherwise; // -1: an attack tried and refused, the state stays
    } cases[] = {
        {1, 10.0f, 2, kEnemyRoleAvoid, -1},
        {1, 25.0f, 0, kEnemyRoleSideMove, kEnemyRoleSideMove},
        {1, 60.0f, 0, kEnemyRoleSideMove, kEnemyRoleSideMove}, // 60 lies below range 5
        {1, 61.0f, 0, kEnemyRolePursuit, kEnemyRolePursuit},
        {0, 5.0f, 3, kEnemyRoleGuard, kEnemyRoleAvoid},
        {0, 10.0f, 0, kEnemyRoleAvoid, kEnemyRoleAvoid},
        {0, 50.0f, 3, kEnemyRoleGuard, kEnemyRoleSideMove},
    };
    for (const auto& c : cases) {
        std::set<int32_t> seen;
        for (uint32_t seed = 7919; seed <= 12 * 7919; seed += 7919) {
            SCOPED_TRACE(std::to_string(c.distance) + " " + std::to_string(seed));
            // Each round starts again from measuring, since the round before may have left the
            // boss in another state.
            lsBoss.machine.currentIndex = kEnemyRoleMeasureDistance;
            lsBoss.aggressionMode = c.mood;
            lsBoss.distToPlayer = c.distance;
            lsBoss.attackTries = 0;
            // The generator is seeded twice with the same number: once to foresee the draw, once
            // so that CheckTransition draws the same value. This holds only while that draw is the
            // first one it takes. For mood 0 at distance 50, a draw of 0 means a guard, and 1 or 2
            // a side step.
            CrtSrand(seed);
            const int32_t draw = c.modulo != 0 ? CrtRand() % c.modulo : 0;
            CrtSrand(seed);
            LsBossMeasureDistState::Instance()->CheckTransition(&lsBoss);
            const int32_t expected = draw == 0 ? c.onZero : c.otherwise;
            if (expected == -1) {
                EXPECT_EQ(lsBoss.attackTries, 1);
                EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleMeasureDistance);
            } else {
                EXPECT_EQ(lsBoss.machine.currentIndex, expected);
            }
            seen.insert(draw);
        }
        // Guards the test itself: if the seeds never gave one of the remainders, a branch would go
        // unchecked without any failure.
        if (c.modulo != 0) {
            EXPECT_EQ(int(seen.size()), c.modulo) << "every draw came up";
        }
    }
}

TEST_F(LsBossStates, SideStepsPressADueAttackAndWithTheDefaultTuningNeverPursueByDeviation)
{
    lsBoss.mapOffset = 1;
    // The side steps need room on the sides and a boss that is not facing the player; otherwise
    // the entry leaves the state at once, as the last part of this test shows.
    lsBoss.probeDistance[kProbeSideA] = lsBoss.probeDistance[kProbeSideB] = 100.0f;
    lsBoss.facingOffset = 1.0f;
    lsBoss.attackCooldown = 100;
    lsBoss.distToPlayer = 300.0f;
    lsBoss.voices[8] = 700;
    lsBoss.ChangeState(kEnemyRoleSideMove);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleSideMove);
    EXPECT_EQ(lsBoss.stateTimer, 36000);
    EXPECT_EQ(sounds.calls.back().rfind("play 700 at", 0), 0u);
    lsBoss.settleTimer = -1;
    LsBossSideMoveState::Instance()->Execute(&lsBoss);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleSideMove) << "the timer runs";
    // With the timer run out the state goes to idle, which switches on to measuring within the
    // same call. That is why idle is looked for in previousIndex.
    lsBoss.stateTimer = 0;
    LsBossSideMoveState::Instance()->CheckTransition(&lsBoss);
    EXPECT_EQ(lsBoss.machine.previousIndex, kEnemyRoleIdle) << "pursuitDistance is not above idealDistance";
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleMeasureDistance);

    lsBoss.machine.currentIndex = kEnemyRoleSideMove;
    // A due attack is settled by distance: at 300 the boss has to close in first and pursues, at
    // 20 it attacks from where it stands.
    lsBoss.attackCounter = -1;
    LsBossSideMoveState::Instance()->CheckTransition(&lsBoss);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRolePursuit) << "a due attack beyond range 1 pursues";
    lsBoss.machine.currentIndex = kEnemyRoleSideMove;
    lsBoss.distToPlayer = 20.0f;
    LsBossSideMoveState::Instance()->CheckTransition(&lsBoss);
    EXPECT_EQ(lsBoss.attackStarts, 1);

    // Facing the player on entry: the attack, and a back step when none starts.
    lsBoss.attackCounter = 3;
    // An offset of 0.5 counts as facing the player, where 1.0 above did not. The entry then tries
    // an attack, and since the fake refuses it, asks for evasion kind 1, the back step.
    lsBoss.facingOffset = 0.5f;
    lsBoss.startsAttack = false;
    lsBoss.machine.currentIndex = kEnemyRoleIdle;
    lsBoss.ChangeState(kEnemyRoleSideMove);
    EXPECT_EQ(lsBoss.forcedAvoidKind, 1);
    EXPECT_EQ(lsBoss.machine.previousIndex, kEnemyRoleSideMove);
}

TEST_F(LsBossStates, GuardsInARowAreLimitedByTheDifficulty)
{
    lsBoss.lastHitFlags = 0x01;
    // The entry of the guard may itself turn into an evasion, so the answer is whether the boss is
    // still guarding after the switch. Called again without resetting the index, it enters the
    // guard from the guard, which is what counts as in a row.
    const auto guardAgain = [&] {
        lsBoss.ChangeState(kEnemyRoleGuard);
        return lsBoss.machine.currentIndex == kEnemyRoleGuard;
    };
    ProgressOptions::SetGameLevel(0);
    lsBoss.machine.currentIndex = kEnemyRoleMeasureDistance;
    EXPECT_TRUE(guardAgain());
    EXPECT_TRUE(guardAgain());
    EXPECT_TRUE(guardAgain());
    lsBoss.counterGuard = 1;
    EXPECT_FALSE(guardAgain()) << "the fourth guard in a row evades";
    // The refused fourth entry is counted as well, and it uses up counterGuard although no guard
    // came of it.
    EXPECT_EQ(lsBoss.consecutiveGuards, 4);
    EXPECT_EQ(lsBoss.counterGuard, 0);

    ProgressOptions::SetGameLevel(2);
    std::set<bool> firstEntries;
    // One seed shows only one outcome, so twenty first entries are tried and the set must end up
    // holding both.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        CrtSrand(seed);
        lsBoss.machine.currentIndex = kEnemyRoleMeasureDistance;
        firstEntries.insert(guardAgain());
    }
    EXPECT_EQ(firstEntries, (std::set<bool>{false, true})) << "on difficulty 2 even a first entry may evade";
}

TEST_F(LsBossStates, TheGuardIsReportedUnlessItAnswersAHitReactionAndEachBossCountsItsOwnFrames)
{
    ProgressOptions::SetGameLevel(0);
    lsBoss.lastHitFlags = 0x01;
    lsBoss.machine.currentIndex = kEnemyRoleMeasureDistance;
    lsBoss.ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(lsBoss.motionId, LsBossGuardState::kGuardStance);
    // The length of the stance is drawn at random, so only its limits are checked: 6000 to 9000,
    // both included.
    EXPECT_GE(lsBoss.stateTimer, 30 * 200);
    EXPECT_LE(lsBoss.stateTimer, 45 * 200);
    EXPECT_TRUE(hero.contacts.empty());

    // Entering the guard while already guarding stands for a blow taken on it: the motion is
    // chosen to suit the hit, the timer is 0 and the player gets a contact. The first entry, from
    // measuring, only took up the stance.
    lsBoss.ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(hero.contacts.size(), 1u) << "a guarded hit is reported";
    EXPECT_EQ(lsBoss.motionId, lsBoss.SelectGuardMotion());
    EXPECT_EQ(lsBoss.stateTimer, 0);

    lsBoss.machine.currentIndex = kEnemyRoleDamage;
    // Clearing the count keeps the limit on guards in a row from turning this entry into an
    // evasion.
    lsBoss.consecutiveGuards = 0;
    lsBoss.counterGuard = 1;
    lsBoss.ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(hero.contacts.size(), 1u) << "a guard chosen after a hit reaction is not";
    EXPECT_EQ(lsBoss.counterGuard, 0);

    // Two bosses guarding at once each count their own frames.
    FakeLsBoss other;
    GiveMotions(other);
    Bank(other);
    // Five frames for one boss and one for the other: a count kept in the shared state would mix
    // the two.
    for (int frame = 0; frame < 5; ++frame)
        LsBossGuardState::Instance()->Execute(&lsBoss);
    other.machine.currentIndex = kEnemyRoleMeasureDistance;
    other.ChangeState(kEnemyRoleGuard);
    LsBossGuardState::Instance()->Execute(&other);
    EXPECT_EQ(lsBoss.guardFrames, 5);
    EXPECT_EQ(other.guardFrames, 1);
    // This boss is local to the test, so the test itself lets go of what GiveMotions gave it. The
    // model pointer is cleared after the release so that it cannot be released a second time.
    other.motions = nullptr;
    Model::Release(other.model);
    other.model = nullptr;
}

TEST_F(LsBossStates, AggressiveEvasionsAlternateAndTheThirdInARowEndsInIdle)
{
    // The offset of 1 shifts the motions here too: 8 and 10 are the logical motions 7 and 9.
    lsBoss.mapOffset = 1;
    lsBoss.aggressionMode = 1;
    lsBoss.startsAttack = false;
    lsBoss.evadePower = 2.0f;
    // Room behind and on both sides leaves each evasion open, so the order seen below comes from
    // the alternation and not from a blocked way.
    lsBoss.probeDistance[kProbeBack] = lsBoss.probeDistance[kProbeSideA] = lsBoss.probeDistance[kProbeSideB] = 100.0f;
    lsBoss.distToPlayer = 20.0f;
    lsBoss.machine.currentIndex = kEnemyRoleMeasureDistance;
    lsBoss.ChangeState(kEnemyRoleAvoid);
    EXPECT_EQ(lsBoss.motionId, 8) << "a side step first";
    EXPECT_EQ(lsBoss.avoidStreak, 1);
    LsBossAvoidState::Instance()->Execute(&lsBoss);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleAvoid) << "the motion plays";

    // Execute moves on only once the motion has ended, so each link of the chain needs this call
    // first. The kinds run side, back, side while avoidStreak counts 1, 2, 3; the next end finds 3
    // and goes to idle instead of a fourth evasion.
    EndMotion(lsBoss);
    LsBossAvoidState::Instance()->Execute(&lsBoss);
    EXPECT_EQ(lsBoss.forcedAvoidKind, 1);
    EXPECT_EQ(lsBoss.motionId, 10) << "then the back step";
    EXPECT_EQ(lsBoss.avoidStreak, 2);
    // The back step travels by way of the knockback fields, so code that clears or reuses them
    // during an evasion would stop the boss on the spot.
    EXPECT_GT(lsBoss.knockback.kbSpeed, 0.0f);
    EXPECT_LT(lsBoss.knockback.kbDirection.z, 0.0f) << "carried backwards";

    EndMotion(lsBoss);
    LsBossAvoidState::Instance()->Execute(&lsBoss);
    EXPECT_EQ(lsBoss.forcedAvoidKind, 0);
    EXPECT_EQ(lsBoss.motionId, 8) << "then a side step again";
    EXPECT_EQ(lsBoss.avoidStreak, 3);

    EndMotion(lsBoss);
    LsBossAvoidState::Instance()->Execute(&lsBoss);
    EXPECT_EQ(lsBoss.machine.previousIndex, kEnemyRoleIdle);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleMeasureDistance) << "the third ends in idle";
}

TEST_F(LsBossStates, TheReactionCountersLongCombosAndADefensiveBossAnswersWithAnUnreportedGuard)
{
    lsBoss.aggressionMode = 1;
    lsBoss.machine.currentIndex = kEnemyRoleDamage;
    lsBoss.PlayMotion(23, false, 0, true, 0.2f);
    lsBoss.motionFrame = 3000;
    // A combo of 2 is enough for a counter to be tried, and one of 1 is not: counterTries stays at
    // 1 after the second call.
    hero.comboCount = 2;
    LsBossDamageState::Instance()->CheckTransition(&lsBoss);
    EXPECT_EQ(lsBoss.counterTries, 1);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleDamage) << "the reaction still plays";
    hero.comboCount = 1;
    LsBossDamageState::Instance()->CheckTransition(&lsBoss);
    EXPECT_EQ(lsBoss.counterTries, 1);

    ProgressOptions::SetGameLevel(0);
    lsBoss.aggressionMode = 0;
    lsBoss.lastHitFlags = 0x01;
    // The two seeds reach the two answers of a defensive boss: 0 leads to an evasion, 2 to a
    // guard.
    for (const uint32_t seed : {0u, 2u}) {
        SCOPED_TRACE(seed);
        lsBoss.machine.currentIndex = kEnemyRoleDamage;
        lsBoss.consecutiveGuards = 0;
        EndMotion(lsBoss);
        // This choice draws from the game's own generator, so its seed is set directly; CrtSrand,
        // used in the tests above, would not steer it.
        GameRandSeed = seed;
        hero.contacts.clear();
        LsBossDamageState::Instance()->Execute(&lsBoss);
        if (seed == 0) {
            EXPECT_EQ(lsBoss.machine.previousIndex, kEnemyRoleDamage);
            EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleAvoid);
        } else {
            EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleGuard);
            // The guard was entered from the damage state, so the player gets no contact even
            // though the motion is the one for a guarded hit.
            EXPECT_TRUE(hero.contacts.empty());
            EXPECT_EQ(lsBoss.motionId, lsBoss.SelectGuardMotion());
        }
        // Puts the reaction back on, so that the next round again has a damage motion for
        // EndMotion to end.
        lsBoss.PlayMotion(23, false, 0, true, 0.2f);
    }
}

} // namespace
