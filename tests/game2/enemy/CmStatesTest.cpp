/*
 * Checks how the shared boss states choose what to do next and when they let go. The constructor
 * fills the table with recording states, and a test swaps in the real state it studies, so a
 * decision shows up as a changed state index and nothing further runs. Calm sets distances and
 * chances under which no die is cast; a case then alters the few values it is about. Because the
 * decisions draw from the global game generator, the tests seed it and count the draws as well as
 * the outcome. Motions are moved to their end by hand between calls of Execute.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BossStatesFixture.h"

namespace {

class CmStates : public BossStatesFixture {
protected:
    // Covers the roles from idle, index 1, to guard, index 7. Any role a decision may pick must be
    // filled, and a recorder there does not decide again on entry as a real state might.
    CmStates()
    {
        for (int32_t index = kEnemyRoleIdle; index <= kEnemyRoleGuard; ++index)
            Register(index, "role" + std::to_string(index));
    }

    // The boss far off with the default tuning, its attack cooling down: no die is cast.
    void Calm()
    {
        // An index of -1 is no state at all, so whatever index is read afterwards was set by the
        // code under test. Tests that need a current state write it after this call.
        boss.machine.currentIndex = -1;
        boss.distToPlayer = 500.0f;
        boss.idealDistance = 100.0f;
        // The pursuit distance 60 lies below the ideal distance 100, which rules out pursuit
        // however far off the player is.
        boss.pursuitDistance = 60.0f;
        boss.distanceTolerance = 5.0f;
        boss.closeRange = 30.0f;
        // A running cooldown keeps the attack die from being cast, and the distance of 500 against
        // a close range of 30 does the same for the guard die.
        boss.attackCooldown = 100;
        boss.attackChance = 70;
        boss.guardChance = 30;
        boss.attackStarts = 0;
    }
};

TEST_F(CmStates, TheStandardDecisionDrawsOnlyWhatItNeedsAndNeverPursuesWithTheDefaultTuning)
{
    // -1 stands for an attack started.
    const struct {
        // The pursuit cases compare the deviation from the ideal distance with the pursuit
        // distance. With an ideal of 100 and a pursuit of 150, a player at 300 deviates by 200 and
        // is pursued (2), while one at 240 deviates by 140 and is measured (3). At 105 or 95 the
        // deviation is within the tolerance of 5, so a coin picks between 1 and 4. The guard die
        // needs a distance of at most 30: it is cast at 30 and not at 31.
        const char* why;
        std::function<void()> set;
        uint32_t flags;
        uint32_t seed;
        int32_t index;
        // How many numbers the decision may take from the generator. The generator is shared, so a
        // draw too many would shift the random results that come after it.
        int draws;
    } cases[] = {
        {"default tuning, far off: pursuit is not above the ideal distance", [] {}, kDecideFull, 0, 3, 0},
        {"pursuit above the ideal, deviation above it", [&] { boss.pursuitDistance = 150.0f; boss.distToPlayer = 300.0f; },
         kDecideFull, 0, 2, 0},
        {"pursuit above the ideal, deviation below it", [&] { boss.pursuitDistance = 150.0f; boss.distToPlayer = 240.0f; },
         kDecideFull, 0, 3, 0},
        {"near the ideal, the coin shows 0", [&] { boss.distToPlayer = 105.0f; }, kDecideFull, 0, 1, 1},
        {"near the ideal, the coin shows 1", [&] { boss.distToPlayer = 95.0f; }, kDecideFull, 2, 4, 1},
        {"the attack die wins", [&] { boss.attackCooldown = 0; boss.attackChance = 100; }, kDecideFull, 0, -1, 1},
        {"the attack die loses, the guard die wins",
         [&] { boss.attackCooldown = 0; boss.attackChance = -1; boss.distToPlayer = 30.0f; boss.guardChance = 101; },
         kDecideFull, 0, 7, 2},
        {"no guard die beyond closeRange", [&] { boss.distToPlayer = 31.0f; boss.guardChance = 101; }, kDecideFull, 0, 3, 0},
        {"no guard die when the state forbids it", [&] { boss.distToPlayer = 20.0f; boss.guardChance = 101; },
         kDecideNoGuard, 0, 3, 0},
        {"no pursuit when the state forbids it", [&] { boss.pursuitDistance = 150.0f; boss.distToPlayer = 300.0f; },
         kDecideNoPursuit, 0, 3, 0},
        {"idle without a coin near the ideal", [&] { boss.distToPlayer = 95.0f; }, kDecideIdleNearIdeal, 2, 1, 0},
        {"evade when close instead of measuring, the guard die cast and lost",
         [&] { boss.distToPlayer = 20.0f; boss.guardChance = 0; }, kDecideAvoidWhenClose, 0, 6, 1},
        {"idle when not close instead of measuring", [] {}, kDecideAvoidWhenClose, 0, 1, 0},
        {"idle after the pursuit step", [&] { boss.distToPlayer = 100.0f; }, kDecideIdleAfterPursuit, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Calm();
        // Applied after Calm, which would otherwise overwrite the case's values.
        c.set();
        // The seed fixes the coin: 0 makes it show 0 and 2 makes it show 1. DrawsSince later
        // replays the generator from this same seed until it meets the current one.
        GameRandSeed = c.seed;
        CmStandardDecision(&boss, c.flags);
        if (c.index == -1) {
            // A started attack is counted by the boss and not seen as a state index, so the index
            // is left unchecked in that case.
            EXPECT_EQ(boss.attackStarts, 1);
        } else {
            EXPECT_EQ(boss.attackStarts, 0);
            EXPECT_EQ(boss.machine.currentIndex, c.index);
        }
        EXPECT_EQ(DrawsSince(c.seed), c.draws);
    }
}

TEST_F(CmStates, SideStepsGoTowardThePlayersSideWithRoomOnBothSidesElseTowardTheRoomierSide)
{
    // The result is a motion number with the boss's offset added, so logical 3 comes back as 103.
    boss.mapOffset = 100;
    // With a yaw of 0, side A lies at about 1.57 and side B at about -1.57. A player at 1.5 is
    // nearer to A and gives 3, one at -1.5 gives 4.
    boss.rotation.y = 0.0f;
    const struct {
        float sideA, sideB, playerYaw;
        int32_t logical;
    } cases[] = {
        {50, 50, 1.5f, 3},  {50, 50, -1.5f, 4}, {50, 50, 0.0f, 4}, // side A lies at yaw + 90 degrees; a tie is side B
        {10, 50, 1.5f, 4},  {50, 10, -1.5f, 3}, {10, 10, -1.5f, 3}, // not both clear: the roomier, side A on a tie
        {30, 31, 1.5f, 4},                                          // exactly closeRange is no room
    };
    // Room means more than the close range of 30 on both sides; otherwise the player's side no
    // longer matters. With 30 and 31 the player is on side A, yet B is taken because A has no
    // room. Ties go opposite ways: B when both sides are clear, A when they are equally cramped.
    for (const auto& c : cases) {
        boss.probeDistance[kProbeSideA] = c.sideA;
        boss.probeDistance[kProbeSideB] = c.sideB;
        boss.playerYaw = c.playerYaw;
        EXPECT_EQ(CmChooseSideStep(&boss), c.logical + 100) << c.sideA << " " << c.sideB << " " << c.playerYaw;
    }
}

TEST_F(CmStates, IdlingHoldsUntilItsTimerRunsOutButAttacksAPlayerWithinReach)
{
    GiveMotions(boss);
    // Shifts the motion numbers by one, so the expected motion 1 is the logical motion 0.
    boss.mapOffset = 1;
    boss.voices[8] = 555;
    boss.machine.SetState(kEnemyRoleIdle, CmIdle::Instance());
    Calm();
    boss.distToPlayer = 200.0f;
    boss.ChangeState(kEnemyRoleIdle);
    EXPECT_EQ(boss.motionId, 1);
    EXPECT_TRUE(Looped(boss));
    EXPECT_EQ(boss.stateTimer, 12000);
    ASSERT_FALSE(sounds.calls.empty());
    EXPECT_EQ(sounds.calls.back().rfind("play 555 at", 0), 0u) << "the voice of a far player";

    CmIdle::Instance()->Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << "the timer still runs";
    boss.distToPlayer = 20.0f;
    CmIdle::Instance()->Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << "the attack cools down";
    // The timer has not run out, so this attack comes from the idle state's own check for a near
    // player and does not wait for the end of idling.
    boss.attackCooldown = 0;
    CmIdle::Instance()->Execute(&boss);
    EXPECT_EQ(boss.attackStarts, 1);

    Calm();
    boss.stateTimer = 0;
    // Written directly, because entering idle again would set the timer back to 12000 and the
    // state would hold instead of deciding.
    boss.machine.currentIndex = kEnemyRoleIdle;
    CmIdle::Instance()->Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleMeasureDistance) << "then the standard decision";
}

TEST_F(CmStates, MeasuringWithTheWallCloseBehindDecidesInsideItsEnterWithoutPlaying)
{
    GiveMotions(boss);
    boss.machine.SetState(kEnemyRoleMeasureDistance, CmMeasureDist::Instance());
    boss.mapOffset = 1;
    for (const bool wall : {true, false}) {
        SCOPED_TRACE(wall);
        Calm();
        // A marker that no state here is expected to play: if it is still there after the change,
        // no motion was started.
        boss.motionId = 50;
        boss.distToPlayer = 60.0f;
        // A wall at 20 is nearer than the close range of 30 and leaves no room to back away; 200
        // leaves plenty.
        boss.probeDistance[kProbeBack] = wall ? 20.0f : 200.0f;
        GameRandSeed = 0; // the coin shows 0: idle
        // With the wall behind, the entry changes state a second time before this call returns.
        // Code that follows a ChangeState can therefore not assume that the requested state is the
        // current one.
        boss.ChangeState(kEnemyRoleMeasureDistance);
        if (wall) {
            EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
            EXPECT_EQ(boss.motionId, 50);
        } else {
            EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleMeasureDistance);
            EXPECT_EQ(boss.motionId, 6) << "backing away from a player nearer than the ideal distance";
            EXPECT_EQ(boss.stateTimer, 36000);
        }
    }
}

TEST_F(CmStates, EverySixthGuardEntryOfOneEnemyEvadesWhateverOtherEnemiesDo)
{
    for (EnemyBase* who : std::initializer_list<EnemyBase*>{&boss, &lsBoss}) {
        GiveMotions(*who);
        // The recorders are kept in the order of registration from role 1, so idle is element 0
        // and role 6, evasion, is element 5.
        who->machine.SetState(kEnemyRoleIdle, states[0].get());
        who->machine.SetState(kEnemyRoleAvoid, states[5].get());
        // Both bosses use this one instance, so the count has to live in the enemy's guardEntries.
        // A counter in the state would mix their entries and make the first boss evade too early.
        who->machine.SetState(kEnemyRoleGuard, CmGuard::Instance());
    }
    const auto guardFromIdle = [](EnemyBase& who) {
        // Each entry must come from another state, since entering the guard from the guard is
        // taken as a guarded hit, as the next test shows.
        who.machine.currentIndex = kEnemyRoleIdle;
        who.ChangeState(kEnemyRoleGuard);
        return who.machine.currentIndex;
    };
    for (int entry = 1; entry <= 5; ++entry)
        EXPECT_EQ(guardFromIdle(boss), kEnemyRoleGuard) << entry;
    EXPECT_EQ(guardFromIdle(lsBoss), kEnemyRoleGuard) << "another enemy's count starts at its own first entry";
    // Five entries have held the guard; the sixth sets the count to 0 and leaves for evasion
    // within the entry. The entry after that counts as the first again.
    EXPECT_EQ(guardFromIdle(boss), kEnemyRoleAvoid) << "the sixth entry evades";
    EXPECT_EQ(boss.guardEntries, 0);
    EXPECT_EQ(guardFromIdle(boss), kEnemyRoleGuard) << "and the count starts again";
    EXPECT_EQ(lsBoss.guardEntries, 1);
}

TEST_F(CmStates, AGuardedHitReEntersTheGuardReportsItAndPlaysTheReaction)
{
    GiveMotions(boss);
    boss.machine.SetState(kEnemyRoleGuard, CmGuard::Instance());
    Calm();
    boss.machine.currentIndex = kEnemyRoleIdle;
    // Coming from idle this is a plain entry: the looped stance 16 with a timer of 12000, and no
    // contact reported to the player.
    boss.ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(boss.motionId, 16);
    EXPECT_TRUE(Looped(boss));
    EXPECT_EQ(boss.stateTimer, 12000);
    EXPECT_TRUE(hero.contacts.empty());

    boss.lastHitFlags = 0x01;
    // The same call made while already guarding means a hit was blocked, so the contact is
    // reported and a reaction that does not loop replaces the stance.
    boss.ChangeState(kEnemyRoleGuard);
    ASSERT_EQ(hero.contacts.size(), 1u);
    EXPECT_EQ(hero.contacts[0].kind, 0);
    EXPECT_EQ(hero.contacts[0].enemy, &boss);
    EXPECT_EQ(boss.motionId, boss.SelectGuardMotion());
    EXPECT_FALSE(Looped(boss));

    // The reaction has to reach its end first; the state then goes back to the stance and stays in
    // the guard.
    EndMotion(boss);
    CmGuard::Instance()->Execute(&boss);
    EXPECT_EQ(boss.motionId, 16) << "the light guard reaction returns to the stance";
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleGuard);
    boss.stateTimer = 0;
    // Close enough for the guard die and with a chance of 101 to make sure it would win, so ending
    // up in measuring proves that the die was not cast.
    boss.distToPlayer = 20.0f;
    boss.guardChance = 101;
    CmGuard::Instance()->Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleMeasureDistance) << "no guard die once the guard is over";
}

TEST_F(CmStates, TheHitReactionPlaysOnThroughTheDownMotionsAndEndsOnceItsTimersRunOut)
{
    GiveMotions(boss);
    boss.machine.SetState(kEnemyRoleDamage, CmDamage::Instance());
    // Motions 32 and 35 lead to lying motion 37, and 33 and 34 to 36, with the down timer set to
    // 12000 in both cases. A lying motion then holds while that timer runs (36 with 100 left stays
    // 36) and gives way to its own follow-up at 0: 36 to 38 and 37 to 39. An unfinished 32 stays
    // as it is.
    const struct {
        int32_t motion;
        bool ended;
        int32_t downTimer;
        int32_t next;
        int32_t nextDownTimer;
    } cases[] = {
        {32, false, 0, 32, 0},     {32, true, 0, 37, 12000}, {35, true, 0, 37, 12000}, {33, true, 0, 36, 12000},
        {34, true, 0, 36, 12000},  {36, true, 100, 36, 100}, {36, true, 0, 38, 0},     {37, true, 0, 39, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.motion);
        Calm();
        boss.machine.currentIndex = kEnemyRoleDamage;
        boss.PlayMotion(c.motion, false, 0, true, 0.2f);
        if (c.ended)
            EndMotion(boss);
        // Set after the motion is started and just before Execute, so that the state sees exactly
        // the case's value.
        boss.downTimer = c.downTimer;
        CmDamage::Instance()->Execute(&boss);
        EXPECT_EQ(boss.motionId, c.next);
        EXPECT_EQ(boss.downTimer, c.nextDownTimer);
        EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage) << "a new motion plays on";
    }

    Calm();
    boss.machine.currentIndex = kEnemyRoleDamage;
    // Some knockback is left over on purpose, to show that the end of the reaction stops it before
    // the next state begins.
    boss.knockback.kbSpeed = 3.0f;
    boss.PlayMotion(38, false, 0, true, 0.2f);
    EndMotion(boss);
    CmDamage::Instance()->Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleMeasureDistance) << "over: the standard decision";
    EXPECT_EQ(boss.knockback.kbSpeed, 0.0f);

    Calm();
    // The stun motion is a number held by each boss and not a fixed one, so the state has to
    // compare with this field. Once finished, 45 is treated like 33 and 34 and leads to 36.
    boss.stunMotion = 45;
    boss.machine.currentIndex = kEnemyRoleDamage;
    boss.PlayMotion(45, false, 0, true, 0.2f);
    EndMotion(boss);
    CmDamage::Instance()->Execute(&boss);
    EXPECT_EQ(boss.motionId, 36) << "the stun motion ends lying down";
    EXPECT_EQ(boss.downTimer, 12000);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);
}

TEST_F(CmStates, TheBladeLockStrikesAtOnceAtCloseRangeWhateverTheCooldown)
{
    GiveMotions(boss);
    boss.machine.SetState(9, CmTuba::Instance());
    Calm();
    // The entry plays the voice in slot 0 together with motion 11, so the slot must be filled
    // before the state change.
    boss.voices[0] = 600;
    boss.ChangeState(9);
    EXPECT_EQ(boss.motionId, 11);
    EXPECT_EQ(sounds.calls.back().rfind("play 600 at", 0), 0u);

    boss.PlayMotion(14, false, 0, true, 0.2f);
    // Within the close range of 30, yet the strike must still wait for motion 14 to end. Both
    // conditions are met only after EndMotion below.
    boss.distToPlayer = 20.0f;
    CmTuba::Instance()->Execute(&boss);
    EXPECT_EQ(boss.attackStarts, 0) << "the lock's end motion still plays";
    EndMotion(boss);
    CmTuba::Instance()->Execute(&boss);
    EXPECT_EQ(boss.attackStarts, 1);
    // The cooldown of 100 set by Calm is still running when the attack starts, so this state
    // passes over the check that holds the idle state back.
    EXPECT_EQ(boss.attackCooldown, 100);
}

TEST_F(CmStates, ABackStepIsFollowedByItsRecoveryAndTheEvasionDecidesOnceTheMotionEnds)
{
    GiveMotions(boss);
    boss.machine.SetState(kEnemyRoleAvoid, CmAvoid::Instance());
    Calm();
    // Ample room behind, for which the evasion picks the back step, motion 9.
    boss.probeDistance[kProbeBack] = 200.0f;
    boss.ChangeState(kEnemyRoleAvoid);
    EXPECT_EQ(boss.motionId, 9);
    CmAvoid::Instance()->Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleAvoid);
    EndMotion(boss);
    CmAvoid::Instance()->Execute(&boss);
    EXPECT_EQ(boss.motionId, 10);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleAvoid);
    // The recovery is a new motion with its own end, so the state needs a second finished motion
    // before it decides. With Calm's distance of 500 that decision is to measure.
    EndMotion(boss);
    CmAvoid::Instance()->Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleMeasureDistance);
}

} // namespace
