/*
 * Plays blows in both directions between a FakeBoss and the fake player, and reads the outcome
 * from the boss's fields, the current role of its state machine and the calls the fakes recorded.
 * Incoming blows go through HitByPlayer into ReceiveDamage, or stop at the question CanBeHit;
 * outgoing ones start from a motion with a chosen attack phase and go through UpdateAttack. Life,
 * gauges, last attack and role carry over from one hit to the next within a test, so the order of
 * the hits is part of the expectation. The table-driven tests therefore put the fields back before
 * each row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EnemyBaseFixture.h"
#include "support/game2/StageCollisionModel.h"

namespace {

// An attacker with this yaw looks along -Z, straight at the front of a boss that faces +Z, which
// is why HitByPlayer has it as its default.
constexpr float kHalfTurn = 3.14159265f;

// Gives every role these tests switch to a recording state, because a switch to a role with an
// empty entry changes nothing. Entering idle already writes "idle.enter" to the trace, so a test
// that compares the whole trace has to clear it first.
class EnemyBaseCombat : public EnemyBaseFixture {
protected:
    EnemyBaseCombat()
    {
        Register(kEnemyRoleIdle, "idle");
        Register(kEnemyRoleDamage, "damage");
        Register(kEnemyRoleAvoid, "avoid");
        Register(kEnemyRoleGuard, "guard");
        Register(kEnemyRoleDeath, "death");
        Register(kEnemyRoleBladeLock, "lock");
        Register(kEnemyRoleFinish, "finish");
        boss.ChangeState(kEnemyRoleIdle);
    }
};

TEST_F(EnemyBaseCombat, TheSameAttackIsRefusedAndAMultiHitSourceLandsOncePer1000)
{
    // The id 7 is passed explicitly to repeat an attack. Without it HitByPlayer takes a new id
    // from its counter, so ordinary hits never count as the same attack.
    EXPECT_TRUE(HitByPlayer(1.0f, 0, kHalfTurn, 7));
    EXPECT_FALSE(HitByPlayer(1.0f, 0, kHalfTurn, 7)) << "the attack that hit last";
    // 90 - 1 = 89: the refused second hit took nothing.
    EXPECT_EQ(boss.life, 89.0f);
    EXPECT_TRUE(boss.CanBeHit(8, 0, false));

    // Asking has an effect here: the accepted question itself starts the cooldown of 1000, so the
    // same question right after it is refused.
    EXPECT_TRUE(boss.CanBeHit(7, 1, false)) << "a multi-hit source is not held to the last attack";
    EXPECT_EQ(boss.hitCooldown, 1000);
    EXPECT_FALSE(boss.CanBeHit(7, 1, false));
    // Each call takes 100 off at time scale 1, so nine calls leave 1000 - 900 = 100 and the source
    // is still held; the tenth reaches 0.
    for (int i = 0; i < 9; ++i)
        boss.UpdateEnemyTimers();
    EXPECT_FALSE(boss.CanBeHit(7, 1, false));
    boss.UpdateEnemyTimers();
    EXPECT_TRUE(boss.CanBeHit(7, 1, false)) << "ten frames later";

    // Id 9 has not hit before and is no multi-hit source, so the role alone causes the refusal.
    for (int32_t role : {kEnemyRoleAvoid, kEnemyRoleDeath, kEnemyRoleFinish}) {
        boss.machine.ChangeState(role);
        EXPECT_FALSE(boss.CanBeHit(9, 0, false)) << role;
    }
    boss.machine.ChangeState(kEnemyRoleIdle);

    // Lying on the ground: the slash combo reaches it only in the player's stance 1, the second
    // character's special never.
    boss.motionId = 36;
    hero.slashing = true;
    EXPECT_FALSE(boss.CanBeHit(9, 0, false));
    hero.stanceFlag = 1;
    EXPECT_TRUE(boss.CanBeHit(9, 0, false));
    hero.slashing = false;
    // The stance stays 1 from the slash above, which shows that the stance opens the lying enemy
    // to the slash but not to this special.
    hero.secondSpecial = true;
    EXPECT_FALSE(boss.CanBeHit(9, 0, false));
    // The special is still on; leaving the lying motion is enough for the hit to be accepted.
    boss.motionId = 0;
    EXPECT_TRUE(boss.CanBeHit(9, 0, false));
}

TEST_F(EnemyBaseCombat, TheGuardTurnsAsideHitsFromTheFrontAndSidesButNeverFromBehindOrWithBit8)
{
    // The direction class comes from where the attacker looks relative to the boss: yaw pi is the
    // front (0), pi/2 gives side 3, -pi/2 gives side 1 and yaw 0, the same way the boss faces, is
    // behind (2). The last row repeats the frontal hit with bit 8 added (0x101), and it passes the
    // guard.
    const struct {
        float attackerYaw;
        uint32_t flags;
        int32_t directionClass;
        bool taken;
    } cases[] = {
        {kHalfTurn, 0x01, 0, false},         {kHalfTurn / 2.0f, 0x01, 3, false}, {-kHalfTurn / 2.0f, 0x01, 1, false},
        {0.0f, 0x01, 2, true},               {kHalfTurn, 0x101, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attackerYaw);
        // Life starts at 90 in each row, so a hit that is taken always ends at 85, whatever the
        // rows before it did.
        boss.life = 90.0f;
        boss.machine.ChangeState(kEnemyRoleGuard);
        // Cleared after the guard was entered, so that the trace holds only the exit and the
        // second enter caused by the blocked hit.
        trace.calls.clear();
        EXPECT_EQ(HitByPlayer(5.0f, c.flags, c.attackerYaw), c.taken);
        EXPECT_EQ(boss.lastHitDirection, c.directionClass);
        EXPECT_EQ(boss.lastHitFlags, c.flags) << "a guarded hit still records its flags";
        // Sine and cosine are compared instead of the angle, because the same heading may differ
        // by a full turn: for yaw pi the expected value is 2 pi, which is the heading 0.
        EXPECT_NEAR(std::cos(boss.yawToAttacker), std::cos(c.attackerYaw + kHalfTurn), 1e-5f) << "facing the attacker";
        EXPECT_NEAR(std::sin(boss.yawToAttacker), std::sin(c.attackerYaw + kHalfTurn), 1e-5f);
        EXPECT_EQ(boss.life, c.taken ? 85.0f : 90.0f);
        if (!c.taken) {
            EXPECT_EQ(trace.Text(), "guard.exit guard.enter") << "the guard reacts again";
        }
    }
    boss.machine.ChangeState(kEnemyRoleIdle);
    EXPECT_TRUE(HitByPlayer(5.0f, 0x01)) << "outside the guard nothing is guarded";
}

TEST_F(EnemyBaseCombat, AFreshHitOpensAFlinchWindowAndALateHitWhileReelingEvadesButStillLands)
{
    // The limit of 1000 keeps these small hits from filling the gauge, which would bring in the
    // full-gauge reaction; the second argument, the drain per frame, is 0.
    boss.SetDamageGauge(1000.0f, 0.0f);
    EXPECT_TRUE(HitByPlayer(1.0f, 0x01));
    EXPECT_EQ(boss.flinchWindow, 12000);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);

    // The window of the first hit is closed by hand, so the 6000 below can only come from the
    // second hit, taken while the motion is in phase 3.
    boss.flinchWindow = 0;
    PlayPhase(3);
    boss.machine.ChangeState(kEnemyRoleIdle);
    EXPECT_TRUE(HitByPlayer(1.0f, 0x01));
    EXPECT_EQ(boss.flinchWindow, 6000) << "hit in its recovery";

    boss.flinchWindow = 0;
    boss.motionId = 26; // a light hit's reaction
    EXPECT_TRUE(HitByPlayer(1.0f, 0x01));
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleAvoid);
    EXPECT_EQ(boss.flinchWindow, 0) << "no new window";
    // 90 - 3 = 87: the hit that sent the boss into the avoid role cost life like the two before
    // it.
    EXPECT_EQ(boss.life, 87.0f);

    boss.machine.ChangeState(kEnemyRoleIdle);
    // Motion 26 is still set, so the boss would count as reeling; the stun marker takes precedence
    // and the role stays idle.
    ASSERT_TRUE(boss.CreateTargetMarker());
    EXPECT_TRUE(HitByPlayer(1.0f, 0x01));
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << "a stunned enemy does not evade";
}

TEST_F(EnemyBaseCombat, EachLifeStageForcesOneReactionAtTwoThirdsAndOneThird)
{
    boss.SetDamageGauge(1000.0f, 0.0f);
    hero.finishing = false;
    std::vector<int32_t> stages;
    std::vector<bool> beaten;
    for (float damage : {10.0f, 10.0f, 10.0f, 10.0f, 0.0f, 10.0f, 10.0f, 10.0f, 10.0f}) {
        // The bit stays up once set, so it is cleared before each hit to record whether that very
        // hit forced the reaction.
        boss.flags2 &= ~kActor2Beaten;
        HitByPlayer(damage, 0x01);
        stages.push_back(boss.lifeStage);
        beaten.push_back((boss.flags2 & kActor2Beaten) != 0);
    }
    // Life 80, 70, 60, 50 (below 59.994), 50, 40, 30, 20 (below 29.997), 10.
    EXPECT_EQ(stages, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(beaten, (std::vector<bool>{false, false, false, true, false, false, false, true, false}));
}

TEST_F(EnemyBaseCombat, AtLifeZeroOnlyTheFinishingAttackOfALivePlayerKills)
{
    boss.SetDamageGauge(1000.0f, 0.0f);
    // Life 10 less 20 damage would be -10; it is held at 0, and reaching 0 alone sends the boss to
    // its damage role.
    boss.life = 10.0f;
    EXPECT_TRUE(HitByPlayer(20.0f, 0x01));
    EXPECT_EQ(boss.life, 0.0f) << "never below 0";
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage) << "alive at 0 in its reaction";
    EXPECT_NE(boss.flags2 & kActor2Beaten, 0u);
    EXPECT_EQ(boss.kills, 0);

    hero.finishing = true;
    hero.body.life = 0.0f;
    EXPECT_TRUE(HitByPlayer(5.0f, 0x01));
    EXPECT_NE(boss.machine.currentIndex, kEnemyRoleDeath) << "a dead player finishes nothing";
    // Calls ReceiveDamage directly because HitByPlayer always names the player as attacker. A kill
    // needs life 0, a finishing player who is alive, and that player as the source of the hit;
    // this call lacks the last and the one before it lacked a living player.
    EXPECT_TRUE(boss.ReceiveDamage(5.0f, 0, 0, 77, 0.0f, 0x01, Vec3{0, 0, -1}, false, nullptr));
    EXPECT_NE(boss.machine.currentIndex, kEnemyRoleDeath) << "nor does a hit without the player";
    hero.body.life = 100.0f;
    EXPECT_TRUE(HitByPlayer(5.0f, 0x01));
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDeath);
    EXPECT_EQ(boss.kills, 1);
    // The death role refuses hits, so the kill cannot be counted twice.
    EXPECT_FALSE(HitByPlayer(5.0f, 0x01)) << "no hits while dying";
}

TEST_F(EnemyBaseCombat, UntilTheGaugeLimitsAreSetAnyFedHitCountsAsFull)
{
    // With the limits not yet set, a hit of 5 already reaches them: the boss reacts and the gauge
    // is emptied instead of holding 5.
    EXPECT_TRUE(HitByPlayer(5.0f, 0x01));
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);
    EXPECT_EQ(boss.damageGauge, 0.0f) << "a full gauge empties both";
    // Limits of 100 with no drain let the gauges keep exact sums over the following hits.
    boss.SetDamageGauge(100.0f, 0.0f);
    boss.SetGuardGauge(100.0f, 0.0f);
    EXPECT_TRUE(HitByPlayer(5.0f, 0x01));
    EXPECT_EQ(boss.damageGauge, 5.0f);
    hero.specialKill = true;
    EXPECT_TRUE(HitByPlayer(5.0f, 0x01));
    EXPECT_EQ(boss.guardGauge, 5.0f) << "special attacks fill the guard gauge";
    EXPECT_EQ(boss.damageGauge, 5.0f);
    hero.specialKill = false;
    hero.throwing = true;
    EXPECT_TRUE(HitByPlayer(5.0f, 0x01));
    EXPECT_EQ(boss.damageGauge, 5.0f) << "throws fill nothing";
    hero.throwing = false;
    // 4 damage times 0.5 is 2, so the gauge goes from 5 to 7, and the knock-back carries the
    // scaled 2 as well.
    boss.damageFactor = 0.5f;
    EXPECT_TRUE(HitByPlayer(4.0f, 0x01));
    EXPECT_EQ(boss.damageGauge, 7.0f) << "the scaled damage";
    EXPECT_EQ(boss.knockback.damage, 2.0f);
    // The count covers the whole test, including the first hit before the limits were set and the
    // throw that filled no gauge.
    EXPECT_EQ(hero.contacts.size(), 5u) << "every hit of the player is reported to it";
    EXPECT_EQ(hero.contacts.back().kind, 1);
}

TEST_F(EnemyBaseCombat, TheDamageMotionFollowsTheFirstRuleThatApplies)
{
    // Makes mapped motions recognisable: motion 31 comes back as 131. The two wall motions, 35 and
    // 34, are expected without the 100.
    boss.mapOffset = 100;
    boss.SetDamageGauge(1000.0f, 0.0f);
    boss.SetGuardGauge(1000.0f, 0.0f);
    // The rows run from the strongest rule to the weakest, and some satisfy a weaker rule too, to
    // prove the order. The stunned row also carries the light flag 0x01, which alone would give
    // 126, but 141 wins. Flags 0x84 hold the heavy bit 0x04 along with 0x80, and the knock-down
    // 133 is chosen. For the finisher, two earlier hits plus this one make the three that
    // finisherHitsForKnockdown asks for.
    const struct {
        const char* rule;
        std::function<void()> set;
        int32_t expected;
    } cases[] = {
        {"finishing, first hit", [&] { hero.finishing = true; }, 131},
        {"finishing, third hit", [&] { hero.finishing = true; boss.finisherHits = 2; }, 133},
        {"finishing, third hit from behind", [&] { hero.finishing = true; boss.finisherHits = 2; boss.lastHitDirection = 2; }, 132},
        {"finishing against a wall", [&] { hero.finishing = true; boss.finisherHits = 2; boss.probeDistance[kProbeBack] = 5.0f; }, 35},
        {"finishing against a wall from behind", [&] { hero.finishing = true; boss.finisherHits = 2; boss.probeDistance[kProbeBack] = 5.0f; boss.lastHitDirection = 2; }, 34},
        {"stunned in 41", [&] { boss.CreateTargetMarker(); boss.motionId = 41; boss.lastHitFlags = 0x01; }, 141},
        {"full gauge", [&] { boss.damageGauge = 2000.0f; }, 140},
        {"full gauge, low life", [&] { boss.guardGauge = 2000.0f; boss.life = 27.0f; }, 141},
        {"special after guarding", [&] { hero.specialKill = true; boss.machine.ChangeState(kEnemyRoleGuard); boss.machine.ChangeState(kEnemyRoleDamage); }, 122},
        {"guard broken", [&] { boss.machine.ChangeState(kEnemyRoleGuard); boss.lastHitFlags = 0x101; }, 122},
        {"knocked down", [&] { boss.lastHitFlags = 0x84; }, 133},
        {"heavy from side 3", [&] { boss.lastHitFlags = 0x02; boss.lastHitDirection = 3; }, 129},
        {"heavy from behind", [&] { boss.lastHitFlags = 0x04; boss.lastHitDirection = 2; }, 127},
        {"light from side 1", [&] { boss.lastHitFlags = 0x01; boss.lastHitDirection = 1; }, 124},
        {"light from the front", [&] { boss.lastHitFlags = 0x01; }, 126},
        {"plain", [&] {}, 131},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Everything a row may have changed is put back first, so a stun, a near wall or a full
        // gauge from one row cannot decide the next. Idle is entered before the row's own change,
        // because the special-after-guarding row needs guard as the role directly before damage.
        hero.finishing = hero.specialKill = false;
        boss.DestroyTargetMarker();
        boss.machine.ChangeState(kEnemyRoleIdle);
        boss.finisherHits = 0;
        boss.lastHitFlags = 0;
        boss.lastHitDirection = 0;
        boss.damageGauge = boss.guardGauge = 0.0f;
        boss.life = 90.0f;
        boss.motionId = 0;
        boss.probeDistance[kProbeBack] = 300.0f;
        c.set();
        EXPECT_EQ(boss.SelectDamageMotion(), c.expected);
    }
    // Selecting a motion is not a pure question: it counts the finisher's hits, and the third one,
    // 2 + 1, sets the counter back to 0.
    hero.finishing = true;
    boss.finisherHits = 2;
    boss.SelectDamageMotion();
    EXPECT_EQ(boss.finisherHits, 0) << "the knock-down starts the count again";
}

TEST_F(EnemyBaseCombat, TheGuardMotionFollowsTheHitsWeightAndThePlayersStance)
{
    boss.mapOffset = 100;
    // Stance 1 picks a motion three higher: a light hit goes from 117 to 120, and the heavy ones
    // give 118 in stance 0 and 121 in stance 1. With no weight bit in the flags the result is 122.
    const struct {
        uint32_t flags;
        uint8_t stance;
        int32_t expected;
    } cases[] = {{0x02, 0, 118}, {0x04, 1, 121}, {0x01, 0, 117}, {0x01, 1, 120}, {0x00, 0, 122}};
    for (const auto& c : cases) {
        boss.lastHitFlags = c.flags;
        hero.stanceFlag = c.stance;
        EXPECT_EQ(boss.SelectGuardMotion(), c.expected) << c.flags << " " << int(c.stance);
    }
}

TEST_F(EnemyBaseCombat, TheStunMotionSwitchesToTheReactionAndEndsTheStun)
{
    ASSERT_TRUE(boss.CreateTargetMarker());
    EXPECT_EQ(boss.stunTimer, boss.stunDuration);
    // Comparing with the mask itself demands both bits; a test for non-zero would pass with one of
    // them.
    EXPECT_EQ(effects.effect.displayFlags & 0x30u, 0x30u);
    // Switches to the damage role and ends the stun in the same call, so the marker is already
    // gone when DestroyTargetMarker is asked below.
    boss.StartStunMotion();
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);
    EXPECT_FALSE(boss.IsStunned());
    EXPECT_EQ(boss.stunTimer, 0);
    EXPECT_FALSE(boss.DestroyTargetMarker()) << "no stun left to end";
    EXPECT_TRUE(boss.StartLyingDown());
    EXPECT_EQ(boss.downTimer, 12000);
}

TEST_F(EnemyBaseCombat, AvoidingWantsAReelingOrEvadingEnemyCloseToAPlayerEarlyInABusyMotion)
{
    // The situation in which ShouldAvoid says yes. Each refusing row departs from it, so when one
    // fails, its name points to the condition at fault.
    const auto ready = [&] {
        boss.machine.ChangeState(kEnemyRoleIdle);
        boss.DestroyTargetMarker();
        boss.motionId = 26;
        boss.flinchWindow = 0;
        boss.avoidCooldown = 0;
        boss.distToPlayer = 20.0f;
        hero.busy = true;
        hero.motionFrame = 300.0f;
        hero.finishing = hero.equipmentReady = false;
    };
    // The bounds are strict where a row sits on them: at distance 20 the boss avoids, at exactly
    // 30 it no longer does. The lying row is in the avoid role, which would do by itself, and is
    // refused for its motion 36.
    const struct {
        const char* why;
        std::function<void()> change;
        int32_t facing;
        bool avoids;
    } cases[] = {
        {"reeling", [] {}, 0, true},
        {"evading", [&] { boss.motionId = 0; boss.machine.ChangeState(kEnemyRoleAvoid); }, 0, true},
        {"player behind", [] {}, 2, false},
        {"flinch window open", [&] { boss.flinchWindow = 100; }, 0, false},
        {"stunned", [&] { boss.CreateTargetMarker(); }, 0, false},
        {"guarding", [&] { boss.machine.ChangeState(kEnemyRoleGuard); }, 0, false},
        {"lying", [&] { boss.motionId = 36; boss.machine.ChangeState(kEnemyRoleAvoid); }, 0, false},
        {"finishing attack", [&] { hero.finishing = true; }, 0, false},
        {"player far", [&] { boss.distToPlayer = 30.0f; }, 0, false},
        {"player idle", [&] { hero.busy = false; }, 0, false},
        {"player's motion under way", [&] { hero.motionFrame = 600.0f; }, 0, false},
        {"cooling down", [&] { boss.avoidCooldown = 100; }, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ready();
        c.change();
        // A refusal must leave the cooldown alone: the cooling-down row starts with 100 and has to
        // end with 100, while an accepted question sets 600.
        const int32_t before = boss.avoidCooldown;
        EXPECT_EQ(boss.ShouldAvoid(c.facing), c.avoids);
        EXPECT_EQ(boss.avoidCooldown, c.avoids ? 600 : before);
    }
    ready();
    EXPECT_TRUE(boss.ShouldAvoid(0));
    EXPECT_FALSE(boss.ShouldAvoid(0)) << "once per cooldown";
}

// Puts the boss in the middle of a swing that would land as it stands, so each test only has to
// change what should stop it.
class EnemyBaseAttack : public EnemyBaseCombat {
protected:
    // The boss at the origin facing +X swings motion 50: reach 40, a quarter-turn arc, damage 7,
    // knock-back 3, flags 0x21; the player 30 ahead.
    EnemyBaseAttack()
    {
        boss.rotation.y = kHalfTurn / 2.0f;
        boss.attackMotion = 50;
        boss.motionId = 50;
        // The parameters are floats, the flags included: 0x21 is stored as 33.0 and must reach the
        // player as the bits 0x21 again.
        const float params[5] = {40.0f, kHalfTurn / 2.0f, 7.0f, 3.0f, float(0x21)};
        std::copy(params, params + 5, boss.attackParams);
        PutPlayer({30.0f, 0.0f, 0.0f});
        // Phase 2 is the hitting phase; 12 and 1 go on the motion's reaction and hit-type channels
        // and come out as the reaction and guard values of the hit.
        PlayPhase(2, 12, 1);
    }
};

TEST_F(EnemyBaseAttack, AnAttackHitsOnlyInItsHittingPhaseWithinReachAndArcAndWithoutAWall)
{
    ASSERT_TRUE(boss.UpdateAttack());
    ASSERT_EQ(hero.hits.size(), 1u);
    const FakeEnemyPlayer::Hit& hit = hero.hits[0];
    EXPECT_EQ(hit.damage, 7.0f);
    EXPECT_EQ(hit.reaction, 12);
    EXPECT_EQ(hit.guard, 1);
    EXPECT_EQ(hit.attackId, 50);
    EXPECT_EQ(hit.knock, 3.0f);
    EXPECT_EQ(hit.flags, 0x21u);
    EXPECT_NEAR(hit.direction.x, 1.0f, 1e-6f);
    EXPECT_EQ(hit.attacker, &boss);
    EXPECT_EQ(boss.attackHits, 1);
    EXPECT_NE(boss.enemyFlags & kEnemyAttackHit, 0u);

    // Each row breaks one condition. The point (20, 21) is 29 away and so within the reach of 40,
    // but it lies about 46.4 degrees off the facing, just past the 45 degrees that a quarter-turn
    // arc allows to either side.
    const struct {
        const char* why;
        std::function<void()> change;
    } misses[] = {
        {"blade-lock phase", [&] { PlayPhase(1); }},
        {"out of reach", [&] { PutPlayer({41.0f, 0.0f, 0.0f}); }},
        {"outside the arc", [&] { PutPlayer({20.0f, 0.0f, 21.0f}); }},
        {"the player cannot be hit", [&] { hero.hittable = false; }},
        {"no attack", [&] { boss.motionId = 51; }},
    };
    for (const auto& m : misses) {
        SCOPED_TRACE(m.why);
        hero.hits.clear();
        hero.hittable = true;
        boss.motionId = 50;
        PutPlayer({30.0f, 0.0f, 0.0f});
        PlayPhase(2, 12, 1);
        m.change();
        EXPECT_FALSE(boss.UpdateAttack());
        EXPECT_TRUE(hero.hits.empty());
        // The swing that landed above raised this flag, so the first row also shows that a missing
        // update takes it down again.
        EXPECT_EQ(boss.enemyFlags & kEnemyAttackHit, 0u);
    }

    hero.hits.clear();
    PlayPhase(2, 12, 1);
    PutPlayer({30.0f, 0.0f, 0.0f});
    // The wall stands at x 15, halfway to the player at x 30, who is otherwise in the position
    // that was hit above.
    StageWall wall(15.0f, -20.0f, 20.0f);
    EXPECT_FALSE(boss.UpdateAttack()) << "a wall between them";
    EXPECT_TRUE(hero.hits.empty());
}

TEST_F(EnemyBaseAttack, AHitThatLandsCutsThePlayersClothingAsTheBossSays)
{
    boss.cutsClothing = true;
    boss.cutsClothingTinted = true;
    ASSERT_TRUE(boss.UpdateAttack());
    // One landed hit makes two cuts, the tinted one first and the plain one after it.
    ASSERT_EQ(hero.bladeCuts.size(), 2u);
    EXPECT_TRUE(hero.bladeCuts[0].tinted);
    EXPECT_EQ(hero.bladeCuts[0].colour, 0u) << "no blade effect, no beam";
    EXPECT_FALSE(hero.bladeCuts[1].tinted);
    // Reach, arc and phase still fit; the player's own answer decides both the result of
    // UpdateAttack and whether clothing is cut.
    hero.takesHits = false;
    EXPECT_FALSE(boss.UpdateAttack()) << "a hit the player did not take";
    EXPECT_EQ(hero.bladeCuts.size(), 2u);
}

TEST_F(EnemyBaseAttack, TheBladeLockOpensInPhase1FacingThePlayer)
{
    boss.busy = true;
    EXPECT_FALSE(boss.CanStartBladeLock()) << "phase 2";
    // The opening comes in the phase before the blow, so the phase 2 set by the fixture has to be
    // replaced first.
    PlayPhase(1);
    EXPECT_TRUE(boss.CanStartBladeLock());
    PutPlayer({20.0f, 0.0f, 21.0f});
    EXPECT_FALSE(boss.CanStartBladeLock()) << "outside half the arc";
    boss.SetBladeLock(30000, 5);
    // The player still stands outside the arc, where CanStartBladeLock has just said no, yet the
    // lock starts: StartBladeLock does not ask that question itself, so its caller must.
    boss.StartBladeLock();
    ASSERT_EQ(hero.bladeLocks.size(), 1u);
    EXPECT_EQ(hero.bladeLocks[0].length, 30000);
    EXPECT_EQ(hero.bladeLocks[0].strength, 5);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleBladeLock);
    boss.LoseBladeLock();
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);
}

} // namespace
