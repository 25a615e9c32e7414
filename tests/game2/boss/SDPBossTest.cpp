// The giant versus boss: its tuning and answers, the fighter it finds and measures, the guard and its special
// gauge, the special scene that only a full gauge starts from its attack choice, the lane it keeps, the hold
// on its x while the two are far apart, and its idling without a fighter.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game2/boss/VersusFighter.h"
#include "game2/boss/SDPBoss.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/demo/MiniDemo.h"
#include "support/game2/BossHarness.h"
#include "support/game2/HitTakingActor.h"

namespace {

// These repeat the giant's own state numbers for the combo, the guard and the beam, so they have
// to be changed along with the boss's states.
constexpr int32_t kSdpTestCombo = 11, kSdpTestGuard = 12, kSdpTestBeam = 13;

// The fighter as a target that takes every hit.
using SdpFighter = HitTakingActor<VersusFighter>;

// The fighter must exist before the giant loads, because the giant looks for it and links the two.
// The inert state then keeps the giant from choosing anything by itself, so a test calls
// StartAttack, Frame or UpdateAttack at the moment it wants an answer.
class SdpDuel : public BossHarness {
protected:
    // This body runs before the base class's destructor, which is what puts the fighter's end
    // ahead of the boss's. The display is a task held by the fighter's slot and is killed while
    // the fighter still exists. Without a fighter there is nothing to kill, hence the null check.
    ~SdpDuel() override
    {
        // The boss's unload and destruction follow in the harness; the fighter leaves the list first.
        if (fighter != nullptr)
            fighter->vsHud.Kill();
        fighter.reset();
    }

    // The fighter 1000 along +x at z 400 (unless told to leave it out), then the giant at the origin facing
    // it, held in the inert state.
    SDPBoss& Duel(bool withFighter = true)
    {
        if (withFighter) {
            fighter = std::make_unique<SdpFighter>(VersusFighter::kKind);
            fighter->maxLife = fighter->life = 200.0f;
            PutFighter({1000.0f, 0.0f, 400.0f});
            fighter->vsHud.Hold(RoboInter::Create({"KEL", "SDP", "SDP"}));
        }
        SDPBoss& boss = Load<SDPBoss>();
        Model::Release(boss.model);
        boss.model = MakeModel(
            {{"A", {0.0f, 0.0f, 0.0f}}, {"HBT", {0.0f, 900.0f, 50.0f}}, {"WRISTR", {80.0f, 500.0f, 60.0f}}});
        // The nodes are looked up in the model, so the search is repeated now that the loaded
        // model has been replaced.
        boss.FindNodes();
        boss.position = {0.0f, 0.0f, 400.0f};
        boss.navelPosition = {0.0f, 10.0f, 400.0f};
        // A quarter turn about y (half of pi) takes the facing from +z to +x, where the fighter
        // stands.
        boss.rotation.y = 1.5707964f;
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }

    void PutFighter(const Vec3& at)
    {
        // Both points move together. Moving the position alone would leave the fighter's navel at
        // the old place.
        fighter->position = at;
        fighter->navelPosition = {at.x, at.y + 10.0f, at.z};
    }

    // A hit from the fighter, a new attack each time.
    bool Hit(SDPBoss& boss, float damage, uint32_t flags)
    {
        // The counter is static and goes on from test to test, so no two hits in the process share
        // an attack number and none can be taken for a repeat of an earlier one.
        static int32_t attack = 9000;
        // The fighter's hits are a multi-hit attacker's: each comes after the last one's cooldown.
        boss.hitCooldown = 0;
        return boss.ReceiveDamage(damage, 0, 0, ++attack, 0.0f, flags, {-1.0f, 0.0f, 0.0f}, false, fighter.get());
    }

    // The fighter's versus display.
    RoboInter& Hud() { return *fighter->Display(); }

    std::unique_ptr<SdpFighter> fighter;
};

TEST_F(SdpDuel, StartsWithItsTuningFindsTheFighterAndMeasuresItInsteadOfThePlayer)
{
    SDPBoss& boss = Duel();
    EXPECT_EQ(boss.maxLife, 300.0f);
    EXPECT_EQ(boss.life, 300.0f);
    EXPECT_EQ(boss.attackChance, 30);
    EXPECT_EQ(boss.guardChance, 15);
    EXPECT_EQ(boss.bladeLockTime, 48000);
    EXPECT_EQ(boss.GetDeathSoundId(), 379);
    EXPECT_EQ(boss.opponent, fighter.get());
    EXPECT_EQ(fighter->opponent, &boss);
    EXPECT_NE(boss.headNode, nullptr);
    EXPECT_NE(boss.wristNode, nullptr);
    // The two blows and nothing else.
    EXPECT_EQ(boss.GetAttackIndex(46), 0);
    EXPECT_EQ(boss.GetAttackIndex(47), 1);
    EXPECT_EQ(boss.GetAttackIndex(48), -1);
    EXPECT_EQ(boss.GetTableValue(1, 0), 1300.0f);
    EXPECT_EQ(boss.GetTableValue(0, 3), 300.0f);
    EXPECT_EQ(boss.GetTableValue(2, 0), 0.0f);
    EXPECT_TRUE(boss.CanHitActor(fighter.get()));
    EXPECT_FALSE(boss.CanHitActor(hero.Body())) << "the player is no target";

    // The sensing fills the fields named after the player with the fighter's place. Both navels
    // are at height 10 and z = 400, so the distance is exactly the 1000 along x and the direction
    // is +x.
    boss.SensePlayer();
    EXPECT_EQ(boss.playerPosition.x, 1000.0f);
    EXPECT_NEAR(boss.distToPlayer, 1000.0f, 0.01f);
    EXPECT_NEAR(boss.dirToPlayer.x, 1.0f, 1e-5f);
}

TEST_F(SdpDuel, FlinchWindowsAndDamageMotionsFollowTheStateTheHitAndTheDifficulty)
{
    SDPBoss& boss = Duel();
    // The difficulty gives the base window: 18000, 14000 or 12000 for levels 0 to 2, which the
    // guard and beam rows keep. The state-5 row with motion 27 has 6000, a combo blow has none,
    // and a hit with flag 0x8 cuts the window to 2000.
    const struct {
        int32_t level;
        int32_t state;
        int32_t motion;
        uint32_t flags;
        int32_t window;
    } cases[] = {
        {0, 1, 1, 0, 18000}, {1, 12, 44, 0, 14000}, {2, 1, 1, 0, 12000}, {1, 5, 27, 0, 6000},
        {0, 13, 49, 0, 18000}, {2, 13, 53, 0, 12000}, {1, 11, 46, 0, 0},  {1, 1, 1, 0x8, 2000},
    };
    for (const auto& c : cases) {
        SetDifficulty(c.level);
        boss.machine.currentIndex = c.state;
        boss.motionId = c.motion;
        boss.lastHitFlags = c.flags;
        EXPECT_EQ(boss.GetFlinchWindow(), c.window) << c.level << " " << c.state << " " << c.motion;
    }
    boss.machine.currentIndex = kEnemyRoleHold;
    for (const auto& [flags, motion] : std::map<uint32_t, int32_t>{{0x1, 23}, {0x3, 27}, {0x4, 27}}) {
        boss.lastHitFlags = flags;
        EXPECT_EQ(boss.SelectDamageMotion(), motion) << flags;
    }
    // The flags are still those of the loop's last row, 0x4, which gave motion 27. Only the
    // previous state has changed, so having been in the guard outranks the flags.
    boss.machine.previousIndex = kSdpTestGuard;
    EXPECT_EQ(boss.SelectDamageMotion(), 22) << "hit out of its guard";
}

TEST_F(SdpDuel, AGuardedHitFillsTheGaugeWithoutDamageAndALandedHitDrainsItWithinZeroAndOne)
{
    SDPBoss& boss = Duel();
    // Motion 17 is the answer to a guarded hit and still guards, so hits that follow quickly are
    // blocked too. Each one adds 0.15, here from 0.5 to 0.65, and ReceiveDamage returns false.
    for (int32_t guardMotion : {43, 44, 17}) {
        boss.specialGauge = 0.5f;
        boss.PlayOwn(guardMotion);
        EXPECT_FALSE(Hit(boss, 10.0f, 0)) << guardMotion;
        EXPECT_EQ(boss.life, 300.0f);
        EXPECT_FLOAT_EQ(boss.specialGauge, 0.65f);
        EXPECT_EQ(boss.motionId, 17) << "the guarded-hit motion";
    }
    // 0.95 + 0.15 would be 1.1; the gauge stops at 1.
    boss.specialGauge = 0.95f;
    EXPECT_FALSE(Hit(boss, 10.0f, 0));
    EXPECT_EQ(boss.specialGauge, 1.0f);

    // A guard-breaking hit lands in the guard; a hit out of guard lands too.
    boss.PlayOwn(44);
    // Flag 0x80 goes through the guard motion: life falls from 300 to 290, and a landed hit takes
    // 0.03 from the gauge, 0.5 to 0.47.
    boss.specialGauge = 0.5f;
    EXPECT_TRUE(Hit(boss, 10.0f, 0x80));
    EXPECT_EQ(boss.life, 290.0f);
    EXPECT_FLOAT_EQ(boss.specialGauge, 0.47f);
    boss.PlayOwn(1, true);
    // Both values stop at 0 here: the gauge at 0.01 cannot give the full 0.03, and the 500 damage
    // is more than the 290 life left. This one hit also passes half life, and the voice for that
    // still plays once.
    boss.specialGauge = 0.01f;
    EXPECT_TRUE(Hit(boss, 500.0f, 0));
    EXPECT_EQ(boss.specialGauge, 0.0f);
    EXPECT_EQ(boss.life, 0.0f);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDeath) << "a living fighter beats it";
    EXPECT_EQ(Plays(1450), 1) << "the half-life voice once";
}

TEST_F(SdpDuel, TheSpecialStartsOnlyFromTheAttackChoiceAtAFullGaugeWhileTheFighterLives)
{
    SDPBoss& boss = Duel();
    Hud().Show(true);
    const struct {
        float gauge;
        float fighterLife;
        bool starts;
    } cases[] = {{0.99f, 200.0f, false}, {1.0f, 0.0f, false}, {1.0f, 200.0f, true}};
    for (const auto& c : cases) {
        boss.specialGauge = c.gauge;
        fighter->life = c.fighterLife;
        boss.specialPending = 0;
        boss.ChangeState(kEnemyRoleHold);
        boss.StartAttack();
        EXPECT_EQ(boss.specialPending != 0, c.starts) << c.gauge << " " << c.fighterLife;
        if (!c.starts) {
            EXPECT_TRUE(boss.machine.currentIndex == kSdpTestCombo || boss.machine.currentIndex == kSdpTestBeam);
        }
    }
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
    EXPECT_EQ(Hud().startFlag, 1);
    EXPECT_EQ(Hud().introState, RoboInter::kIntroClosing);
    EXPECT_EQ(Hud().timers[RoboInter::kRight].state, RoboInter::kTimerArmed) << "the right side's announcement";
    EXPECT_EQ(fighter->camera.dollyOn, 1);
    EXPECT_EQ(fighter->camera.dollySpeed, 2.5f);
    // The fighter is put in the middle of a jump, so that the landing forced by the scene's start
    // can be seen in both fields.
    fighter->jumpHeight = 120.0f;
    fighter->jumping = 1;

    // Its next frame starts the scene: the gauge back to 0, the fighter on the ground and told whose scene runs.
    Frame(boss);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->soundBase, SDPBoss::kSpecialScene);
    EXPECT_EQ(demo->bossWait, 1);
    EXPECT_EQ(boss.specialPending, 0);
    EXPECT_EQ(boss.specialGauge, 0.0f);
    EXPECT_EQ(Hud().startFlag, 0);
    EXPECT_EQ(fighter->camera.dollyOn, 0);
    EXPECT_EQ(fighter->specialPhase, 2);
    EXPECT_EQ(fighter->jumpHeight, 0.0f);
    EXPECT_EQ(fighter->jumping, 0);
}

TEST_F(SdpDuel, ABlowThatLandsOnTheFighterFillsItsGaugeAndSoundsOnce)
{
    // The first blow at its striking key from the first frame on.
    DescribeMotion(46, MotionShape{.frames = 20, .channels = {{0, {{2, 20}}}}});
    SDPBoss& boss = Duel();
    const struct {
        float fighterX;
        int32_t hits;
        float gauge;
    } cases[] = {{800.0f, 1, 0.55f}, {950.0f, 0, 0.5f}};
    for (const auto& c : cases) {
        PutFighter({c.fighterX, 0.0f, 400.0f});
        fighter->hits = 0;
        // The fighter's memory of the first blow is cleared. Otherwise the second row could miss
        // because the same attack was refused, and would say nothing about the reach.
        fighter->reHitTimer = 0;
        fighter->knockback.lastHitId = 0;
        boss.specialGauge = 0.5f;
        boss.PlayOwn(46);
        // A step of 0 evaluates the motion at its first frame without moving on, which is what
        // brings the attack phase to 2 before UpdateAttack.
        boss.model->UpdateMotion(0.0f, nullptr);
        ASSERT_EQ(boss.GetAttackPhase(), 2);
        // The harness counts all plays since the start, so each row compares the count before and
        // after its own blow.
        const int32_t plays = Plays(1409);
        EXPECT_EQ(boss.UpdateAttack(), c.hits > 0) << c.fighterX;
        EXPECT_EQ(fighter->hits, c.hits) << c.fighterX;
        if (c.hits > 0) {
            EXPECT_EQ(fighter->lastDamage, 8.0f) << "the first blow's damage";
        }
        EXPECT_FLOAT_EQ(boss.specialGauge, c.gauge) << c.fighterX;
        EXPECT_EQ(Plays(1409) - plays, c.hits) << c.fighterX;
    }
}

TEST_F(SdpDuel, ItsSpecialWaitsForAnotherMiniDemoToGoAndThenStarts)
{
    SDPBoss& boss = Duel();
    Hud().Show(true);
    boss.specialGauge = 1.0f;
    boss.StartAttack();
    ASSERT_EQ(boss.specialPending, 1);

    // Another scene still fading out after its end holds the only mini-demo place.
    MiniDemo* other = MiniDemo::Begin(MiniDemoArgs{});
    ASSERT_NE(other, nullptr);
    other->state = 10;
    // The request outlives the frames in which the place is taken. Gauge, pending mark and start
    // flag stay as they are, so the later start still has all it needs, and the fighter is told
    // nothing until the giant's own scene exists.
    Frame(boss, 3);
    EXPECT_EQ(MiniDemo::Current(), other);
    EXPECT_EQ(other->bossWait, 0) << "another's scene is not marked as the giant's";
    EXPECT_EQ(boss.specialPending, 1);
    EXPECT_EQ(boss.specialGauge, 1.0f);
    EXPECT_EQ(Hud().startFlag, 1);
    EXPECT_EQ(fighter->specialPhase, -1) << "the fighter must not wait for a scene that never started";
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);

    MiniDemo::Discard();
    Frame(boss);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->soundBase, SDPBoss::kSpecialScene);
    EXPECT_EQ(demo->bossWait, 1);
    EXPECT_EQ(boss.specialPending, 0);
    EXPECT_EQ(boss.specialGauge, 0.0f);
    EXPECT_EQ(fighter->specialPhase, 2);
}

TEST_F(SdpDuel, WithoutTheFightersDisplayAFullGaugeOpensNoSpecialAndTheFightGoesOn)
{
    SDPBoss& boss = Duel();
    fighter->vsHud.Kill();
    TaskManager::Flush();
    ASSERT_EQ(fighter->Display(), nullptr);
    // The choice among attacks is drawn, so one try would prove little. The eight tries each start
    // again from a full gauge and the inert state.
    for (int32_t i = 0; i < 8; ++i) {
        boss.specialGauge = 1.0f;
        boss.ChangeState(kEnemyRoleHold);
        boss.StartAttack();
        EXPECT_EQ(boss.specialPending, 0) << i;
        EXPECT_TRUE(boss.machine.currentIndex == kSdpTestCombo || boss.machine.currentIndex == kSdpTestBeam) << i;
    }
    EXPECT_EQ(fighter->camera.dollyOn, 0) << "no zoom toward a scene that cannot start";
}

TEST_F(SdpDuel, WhileTheFighterWaitsForItsSpecialTheAttackChoiceOnlyIdles)
{
    SDPBoss& boss = Duel();
    Hud().Show(true);
    // A special asked for by the fighter comes before any attack of the giant. The two gauge
    // values cover both ways out of the choice: the ordinary attacks at 0.5 and its own special at
    // 1.
    fighter->specialRequested = 1;
    // Near enough for a blow, and with a full gauge of its own: neither may start.
    for (float gauge : {0.5f, 1.0f}) {
        for (int32_t i = 0; i < 8; ++i) {
            boss.specialGauge = gauge;
            boss.ChangeState(kEnemyRoleHold);
            boss.StartAttack();
            EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << gauge << " " << i;
            EXPECT_EQ(boss.specialPending, 0) << gauge;
        }
    }
    EXPECT_EQ(Hud().startFlag, 0);
}

TEST_F(SdpDuel, KeepsToItsLaneOutsideScenesAndHoldsItsXWhileTheTwoAreFarApart)
{
    SDPBoss& boss = Duel();
    boss.position = {-300.0f, 0.0f, 650.0f};
    Frame(boss);
    EXPECT_EQ(boss.position.z, 400.0f);
    EXPECT_EQ(boss.position.x, -300.0f);

    // The rows build on each other, each starting where the last one ended. At distance 2400 the
    // push from -300 to -350, away from the fighter, is taken back, while the one to -250, toward
    // it, stands. At 2300 the giant may back off again, from -250 to -400.
    const struct {
        float distance;
        float pushedTo;
        float expected;
    } cases[] = {{2400.0f, -350.0f, -300.0f}, {2400.0f, -250.0f, -250.0f}, {2300.0f, -400.0f, -400.0f}};
    for (const auto& c : cases) {
        // Move compares the new x with lastPos, so lastPos has to hold the place before the push.
        boss.lastPos = boss.position;
        fighter->camera.distance = c.distance;
        boss.position.x = c.pushedTo;
        boss.Move();
        EXPECT_EQ(boss.position.x, c.expected) << c.distance << " " << c.pushedTo;
        EXPECT_EQ(boss.lastPos.x, c.expected);
    }
}

TEST_F(SdpDuel, WithoutAFighterItHasNoOpponentAndOnlyIdles)
{
    SDPBoss& boss = Duel(false);
    EXPECT_EQ(boss.opponent, nullptr);
    boss.specialGauge = 1.0f;
    boss.ChangeState(kEnemyRoleIdle);
    for (int i = 0; i < 200; ++i) {
        // With the timer held at 0 the idle state is due to end on each of the 200 frames, and the
        // gauge is full as well. Only the lack of a fighter keeps it from choosing.
        boss.stateTimer = 0;
        Frame(boss);
        ASSERT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << i;
    }
    EXPECT_EQ(boss.specialPending, 0);
}

} // namespace

namespace {

TEST_F(SdpDuel, OnlyABeamOnTheFighterEndsTheBeamWhileCommonObjectsTakeItsFullDamage)
{
    SDPBoss& boss = Duel();
    HitTakingActor<Actor> crate(Actor::kKindCommonObject);
    boss.PlayOwn(49, true);
    boss.StartEyeBeam();
    GenBeam* beam = boss.eyeBeam.Live();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->loopSoundId, 1360);
    boss.StartEyeBeam();
    EXPECT_EQ(boss.eyeBeam.Live(), beam) << "a beam that exists is not made again";
    // The beam needs some update passes after it is made before it reaches as far as the targets
    // placed below.
    for (int i = 0; i < 60; ++i)
        TaskManager::UpdatePass();

    // The head looks along +z from 900 up: the crate stands in the beam, the fighter's sight point beside it.
    const Vec3 head = beam->start;
    crate.position = {head.x, head.y, head.z + 600.0f};
    // The fighter is tested at the giant's playerReference and not at its own position. Moving
    // this point 2000 aside takes it out of the beam although the fighter itself has not moved.
    boss.playerReference = {head.x + 2000.0f, head.y, head.z + 300.0f};
    boss.downTimer = 3000;
    boss.specialGauge = 0.0f;
    boss.UpdateAttack();
    EXPECT_EQ(crate.hits, 1);
    EXPECT_EQ(crate.lastDamage, 1000.0f);
    EXPECT_EQ(fighter->hits, 0);
    EXPECT_EQ(boss.downTimer, 3000) << "an object does not end the beam";
    EXPECT_EQ(boss.specialGauge, 0.0f);

    crate.position = {head.x + 5000.0f, 0.0f, 5000.0f};
    // Now the point is 300 ahead and 100 above the beam's middle line, which is still within its
    // width. The fighter takes 5 damage where the crate took 1000, the gauge rises from 0 to 0.05,
    // and the timer that keeps the beam going drops to 0.
    boss.playerReference = {head.x, head.y + 100.0f, head.z + 300.0f};
    boss.UpdateAttack();
    EXPECT_EQ(fighter->hits, 1);
    EXPECT_EQ(fighter->lastDamage, 5.0f);
    EXPECT_EQ(boss.downTimer, 0) << "a beam on the fighter ends the beam";
    EXPECT_FLOAT_EQ(boss.specialGauge, 0.05f);
    EXPECT_EQ(Plays(1408), 1);
    boss.FinishEyeBeam();
    EXPECT_EQ(boss.eyeBeam.Live(), nullptr);
}

} // namespace
