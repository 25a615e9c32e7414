// The fire boss: its life and tuning by difficulty, how it chooses its attacks by wall and distance, its
// states' chains (the combo's extension, the slash into the bottles, the charge's crash and recovery, the
// breath and its glow, the bottle throws by difficulty), the counter after the player's bind, and the
// answers it gives the enemy base.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "SpuFightFixture.h"
#include "game2/boss/BossClasses.h"
#include "game2/chrfx/CeilingDust.h"
#include "game2/enemy/EnemyBaseServices.h"
#include "game2/model/GameUtility.h"
#include "game2/system/actors/ActorClassMaker.h"
#include "support/game2/StageCollisionModel.h"

namespace {

using namespace spu_fixture;

TEST_F(SpuFight, StartsWithFullLifeIdleAndTheTuningOfEachDifficulty)
{
    struct Case {
        int32_t difficulty;
        int32_t lockTime;
        float damageLimit, damageDecay, specialLimit, specialDecay;
    };
    // Difficulties 2 and 3 share one tuning. As the difficulty rises the blade lock gets shorter,
    // 24000, 18000, then 12000, while the damage gauge gets a higher limit and a faster decay.
    for (const Case& c : {Case{0, 24000, 30.0f, 0.08f, 17.0f, 0.08f}, Case{1, 18000, 40.0f, 0.1f, 17.0f, 0.1f},
                          Case{2, 12000, 45.0f, 0.15f, 12.0f, 0.17f}, Case{3, 12000, 45.0f, 0.15f, 12.0f, 0.17f}}) {
        // The difficulty is set before the boss is made, since the tuning is read from a boss that
        // has taken no step yet.
        SetDifficulty(c.difficulty);
        SPUBoss& boss = Boss();
        EXPECT_EQ(boss.bladeLockTime, c.lockTime) << c.difficulty;
        EXPECT_EQ(boss.bladeLockStrength, 7);
        EXPECT_FLOAT_EQ(boss.damageGaugeLimit, c.damageLimit) << c.difficulty;
        EXPECT_FLOAT_EQ(boss.damageGaugeDecay, c.damageDecay) << c.difficulty;
        EXPECT_FLOAT_EQ(boss.guardGaugeLimit, c.specialLimit) << c.difficulty;
        EXPECT_FLOAT_EQ(boss.guardGaugeDecay, c.specialDecay) << c.difficulty;
        EXPECT_EQ(boss.finisherHitsForKnockdown, 3);
        EXPECT_EQ(boss.attackChance, 90);
        EXPECT_EQ(boss.guardChance, 10);
        EXPECT_EQ(boss.maxLife, 380.0f);
        EXPECT_EQ(boss.life, 380.0f);
        EXPECT_EQ(boss.idealDistance, 100.0f);
        EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
        EXPECT_EQ(boss.pinMotion, -1);
        EXPECT_EQ(boss.breathSound, SPUBoss::kNoSound);
        for (int32_t empty : {6, 10}) {
            boss.ChangeState(empty);
            EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << "its bank leaves index " << empty << " empty";
        }
        EXPECT_STREQ(boss.machine.states[5]->GetName(), "CmDamage");
        // The damage state reports the common name but is the boss's own object, so the address is
        // checked as well as the name.
        EXPECT_EQ(boss.machine.states[5], &boss.spuDamageState);
    }

    InstallBossClasses();
    ActorOrder order;
    order.actorClass = ActorClass::kEnemyOfKind;
    order.kind = SPUBoss::kKind;
    order.lifeScale = 1.0f;
    Actor* made = MakeBoss(order);
    // The class maker is global, so it is removed as soon as the boss is made and cannot reach
    // into other tests.
    SetBossClassMaker(nullptr);
    // The cast gives null for a null pointer as well as for another class, so this one check
    // covers both before the members are used.
    ASSERT_NE(dynamic_cast<SPUBoss*>(made), nullptr);
    EXPECT_EQ(made->life, 380.0f);
    made->finished = 1;
    // Unload gives back what the boss holds, and must come before the delete.
    made->Unload();
    delete made;
}

TEST_F(SpuFight, ChoosesItsAttacksByTheWallBetweenAndTheDistance)
{
    // A wall at x = 25 stands between the boss at the origin and a player at x = 50.
    StageWall wall(25.0f, -10.0f, 10.0f);
    struct Case {
        const char* what;
        bool behindWall;
        float distance;
        bool recordsBusy;
        std::map<int32_t, double> shares;
    };
    // The distance is set apart from the position, so the first row shows that a wall outweighs a
    // distance of 10. The limits are strict: 19.9 is below 20, but 20 itself belongs to the next
    // band, and likewise 40 and 65. With no free record the bottles' third goes to the combo,
    // making it two thirds.
    const Case cases[] = {
        {"wall between", true, 10.0f, false, {{kSlash, 1.0 / 3}, {kSweep, 1.0 / 3}, {kEnemyRolePursuit, 1.0 / 3}}},
        {"below 20", false, 19.9f, false, {{kCombo, 1.0 / 3}, {kSlash, 1.0 / 3}, {kSweep, 1.0 / 3}}},
        {"below 40", false, 20.0f, false, {{kCombo, 1.0 / 3}, {kBottles, 1.0 / 3}, {kCharge, 1.0 / 3}}},
        {"below 40, every bottle record busy", false, 39.9f, true, {{kCombo, 2.0 / 3}, {kCharge, 1.0 / 3}}},
        {"below 65", false, 40.0f, false, {{kSlash, 0.25}, {kBreath, 0.5}, {kCharge, 0.25}}},
        {"farther", false, 65.0f, false, {{kCharge, 0.25}, {kBreath, 0.25}, {kEnemyRolePursuit, 0.5}}},
    };
    SPUBoss& boss = StillBoss();
    // With 2400 draws the spread of a share is about 0.01 (for one half, the root of 0.25 / 2400),
    // so the tolerance of 0.03 is some three times that.
    constexpr int kChoices = 2400;
    for (const Case& c : cases) {
        // One raised mark is enough to make a record count as taken, without a bottle or a pool.
        for (SPUBoss::BottleRecord& record : boss.bottles)
            record.hitPlayer = c.recordsBusy ? 1 : 0;
        std::map<int32_t, int> counts;
        for (int i = 0; i < kChoices; ++i) {
            // No frame runs in this loop, so what the boss would sense is written in by hand
            // before each choice.
            boss.playerPosition = c.behindWall ? Vec3{50.0f, 0.0f, 0.0f} : Vec3{-50.0f, 0.0f, 0.0f};
            boss.distToPlayer = c.distance;
            // Both are set to the opposite of what the choice must leave: steering on for the new
            // attack, and no hit remembered from the last one.
            boss.steeringEnabled = 0;
            boss.meleeHit = 1;
            boss.StartAttack();
            ++counts[boss.machine.currentIndex];
            EXPECT_EQ(boss.wallBetween, c.behindWall ? 1 : 0);
            EXPECT_EQ(boss.steeringEnabled, 1);
            EXPECT_EQ(boss.meleeHit, 0);
            // Written directly, not through ChangeState, so the next choice starts from a neutral
            // state without running a state's entry or exit.
            boss.machine.currentIndex = kEnemyRoleHold;
        }
        // This loop catches a state that should not have been chosen. The next one checks the
        // shares, and a state that was never drawn counts as zero there.
        for (const auto& [state, count] : counts)
            EXPECT_TRUE(c.shares.count(state) != 0) << c.what << ": state " << state;
        for (const auto& [state, share] : c.shares)
            EXPECT_NEAR(double(counts[state]) / kChoices, share, 0.03) << c.what << ": state " << state;
    }
    for (SPUBoss::BottleRecord& record : boss.bottles)
        record.hitPlayer = 0;
}

TEST_F(SpuFight, LowLifeIsMarkedAtAChoiceOnceLifeFallsToFortyPercentAndStays)
{
    SPUBoss& boss = StillBoss();
    boss.playerPosition = {0.0f, 0.0f, 80.0f};
    boss.distToPlayer = 80.0f;
    // The limit is 0.4 x 380 = 152 and includes 152 itself, while 152.4 is still above it. The
    // mark is set inside StartAttack, so life has to be in place before each call.
    boss.life = 152.4f;
    boss.StartAttack();
    EXPECT_EQ(boss.lowLife, 0) << "40.1 percent";
    boss.life = 152.0f;
    boss.StartAttack();
    EXPECT_EQ(boss.lowLife, 1) << "40 percent";
    boss.life = 380.0f;
    boss.StartAttack();
    EXPECT_EQ(boss.lowLife, 1) << "never cleared";
}

TEST_F(SpuFight, TheComboTakesItsSecondStepOnlyAtLowLife)
{
    // Channel 0 goes from phase 1 to phase 4 at frame 10. That change is the combo link, and the
    // 12 steps below carry the motion just past it.
    DescribeMotion(43, {.frames = 40, .channels = {{0, {{1, 10}, {4, 30}}}}});
    DescribeMotion(44, {.frames = 40});
    for (const bool low : {false, true}) {
        SPUBoss& boss = Boss();
        boss.lowLife = low ? 1 : 0;
        boss.ChangeState(kCombo);
        ASSERT_EQ(boss.motionId, 43);
        Frame(boss, 12);
        if (low) {
            EXPECT_EQ(boss.motionId, 44) << "at the combo link";
            EXPECT_GE(boss.model->GetMotionFrame(0), 2800.0f) << "from its frame 14";
            // The room of 300 allows for up to three steps played since the switch.
            EXPECT_LT(boss.model->GetMotionFrame(0), 3100.0f);
        } else {
            EXPECT_EQ(boss.motionId, 43);
        }
        // Steps the fight until the boss leaves the given state, with a limit so that a state that
        // never ends cannot hang the run.
        FramesWhileIn(boss, kCombo, 100);
        // The previous state shows that the combo went straight to idle, with no other attack in
        // between.
        EXPECT_EQ(boss.machine.previousIndex, kCombo);
        EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
    }
}

TEST_F(SpuFight, ASlashThatHitGoesOnToTheBottles)
{
    DescribeMotion(45, {.frames = 30});
    for (const bool hit : {false, true}) {
        SPUBoss& boss = Boss();
        boss.ChangeState(kSlash);
        ASSERT_EQ(boss.motionId, 45);
        Frame(boss, 5);
        // The hit is reported in the middle of the slash, but the choice between bottles and idle
        // shows only when the slash state is left.
        if (hit)
            boss.OnAttackHitPlayer();
        FramesWhileIn(boss, kSlash, 100);
        EXPECT_EQ(boss.machine.currentIndex, hit ? kBottles : kEnemyRoleIdle) << hit;
    }
}

TEST_F(SpuFight, ABottleAttackThrowsUpToItsDifficultysLimitWhileARecordIsFree)
{
    DescribeMotion(54, {.frames = 130});
    // Bottles cannot break on a player that may not be hit, so those thrown stay alive to be
    // counted at the end.
    hero.hittable = false;
    struct Case {
        int32_t difficulty;
        int32_t busyRecords;
        int32_t thrown;
    };
    // The limits are 2, 3 and 5 for difficulties 0, 1 and 2. In the last row three taken records
    // leave three free, which cuts the limit of 5 down to 3.
    for (const Case& c : {Case{0, 0, 2}, Case{1, 0, 3}, Case{2, 0, 5}, Case{2, 3, 3}}) {
        SetDifficulty(c.difficulty);
        SPUBoss& boss = Boss();
        // The mark alone would not last, as the boss frees a landed record whose pool does not
        // burn. So the records also get lit pools, far behind the boss. They are filled from the
        // end, which leaves the first ones free for the throws.
        for (int32_t i = 0; i < c.busyRecords; ++i)
            boss.bottles[SPUBoss::kBottleRecords - 1 - i].landed = 1;
        // Busy records keep a pool that burns.
        for (int32_t i = 0; i < c.busyRecords; ++i)
            boss.bottles[SPUBoss::kBottleRecords - 1 - i].pool =
                boss.spreadFire.Live()->Spawn({0.0f, 0.0f, -200.0f}, 100000);
        boss.ChangeState(kBottles);
        const int32_t frames = FramesWhileIn(boss, kBottles, 1500);
        EXPECT_EQ(LiveBottles(boss), c.thrown) << c.difficulty << " " << c.busyRecords;
        EXPECT_EQ(boss.bottlesThrown, c.thrown);
        EXPECT_GT(frames, 130 + (c.thrown - 1) * 112) << "each further throw replays the motion from frame 112";
        EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
    }
    // The bottles fly from the left wrist toward the player's sight point as the boss sensed it.
    SetDifficulty(0);
    SPUBoss& boss = Boss();
    PutPlayer({0.0f, 0.0f, 60.0f});
    boss.ChangeState(kBottles);
    // Enough steps for the first throw and too few for a second, so the bottle is the one in
    // record 0.
    Frame(boss, 82);
    ASSERT_EQ(LiveBottles(boss), 1);
    const FlameBottle* bottle = boss.bottles[0].bottle.task;
    EXPECT_NEAR(bottle->start.x, 2.0f, 1e-4f);
    EXPECT_NEAR(bottle->start.y, 12.0f, 1e-4f);
    EXPECT_NEAR(bottle->target.z, 60.0f, 1e-4f);
    // The aim is the sight point, 10 above the player's feet, and not the lower target point at 6
    // that the hit tests use.
    EXPECT_NEAR(bottle->target.y, 10.0f, 1e-4f);
}

TEST_F(SpuFight, AChargeThatMeetsAWallCrashesTurnsAwayAndAtLowLifeSweepsAtACloseRecoveringPlayer)
{
    DescribeMotion(48, {.frames = 80});
    DescribeMotion(49, {.frames = 200});
    // A wall 20 ahead of the boss, which faces +X.
    StageWall wall(20.0f, -30.0f, 30.0f);
    SPUBoss& boss = Boss();
    boss.SetYaw(kHalfPi);
    // The player stands behind the boss, so it is the wall ahead and not the player that the
    // charge meets.
    PutPlayer({-60.0f, 0.0f, 0.0f});
    boss.ChangeState(kCharge);
    // The run-up is skipped by starting the swing directly. The first step, on 4000, is too early
    // for the crash, and the next three pass 4200, where it may begin.
    boss.PlayMotion(48, false, 0, true, 1.0f);
    boss.model->SetMotionFrame(0, 4000.0f, false);
    Frame(boss);
    EXPECT_EQ(boss.motionId, 48) << "not before frame 42";
    const uint32_t before = TaskManager::NextSerial();
    Frame(boss, 3);
    ASSERT_EQ(boss.motionId, 49);
    EXPECT_GE(boss.model->GetMotionFrame(0), 4000.0f) << "from its frame 20";
    // The wall faces the boss (yaw -pi/2): the boss turns to -pi/2 + 5pi/4 and stands 18 from the hit point.
    EXPECT_NEAR(boss.rotation.y, 3.0f * kPi / 4.0f, 1e-4f);
    // The boss ends 2 from the origin along its new facing, which is about 1.414 in x and -1.414
    // in z.
    EXPECT_NEAR(boss.position.x, 2.0f * std::sin(3.0f * kPi / 4.0f), 1e-3f);
    EXPECT_NEAR(boss.position.z, 2.0f * std::cos(3.0f * kPi / 4.0f), 1e-3f);
    // The boss cannot be pushed while it is stuck in the crash. The flag has to be dropped again
    // when the crash is left early for the sweep.
    EXPECT_NE(boss.flags & kActorImmovable, 0u);
    EXPECT_GT(TaskManager::NextSerial(), before) << "the ceiling dust";

    // Not low on life: the crash plays out.
    FramesWhileIn(boss, kCharge, 300);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);

    // Low on life with the player close: from frame 170 it turns into the sweep.
    boss.lowLife = 1;
    boss.ChangeState(kCharge);
    boss.PlayMotion(49, false, 0, true, 1.0f);
    // Starting motion 49 by hand skips the crash's own entry, so the flag is set here. Otherwise
    // its clearing at the end would prove nothing.
    boss.SetImmovable(true);
    PutPlayer({boss.position.x + 10.0f, 0.0f, boss.position.z});
    boss.model->SetMotionFrame(0, 16800.0f, false);
    // The boss keeps its own copy of the motion's time, so both that and the model are moved. The
    // first step works on 16800 and stays in the charge, and the following three reach 17000,
    // where the sweep may start.
    boss.motionFrame = 16800;
    Frame(boss);
    EXPECT_EQ(boss.machine.currentIndex, kCharge);
    Frame(boss, 3);
    EXPECT_EQ(boss.machine.currentIndex, kSweep);
    EXPECT_EQ(boss.motionId, 50);
    EXPECT_EQ(boss.flags & kActorImmovable, 0u);
}

TEST_F(SpuFight, TheChargeRunsUntilNearOrOutOfTimeThenSwingsOrGivesUp)
{
    DescribeMotion(46, {.frames = 10});
    SPUBoss& boss = Boss();
    PutPlayer({0.0f, 0.0f, 200.0f});
    boss.ChangeState(kCharge);
    // Motion 46 lasts 10 frames, so after 14 steps the boss is in its run, motion 47. The run
    // loops because its length depends on the distance and the charge timer, not on the motion.
    Frame(boss, 14);
    ASSERT_EQ(boss.motionId, 47);
    EXPECT_GT(boss.chargeTimer, 23000);
    EXPECT_NE(boss.model->slots[0].loop, 0);
    PutPlayer({0.0f, 0.0f, 24.0f});
    Frame(boss, 2);
    EXPECT_EQ(boss.motionId, 48) << "within 25";
    // The swing keeps the direction it started with: the boss no longer turns after the player.
    EXPECT_EQ(boss.steeringEnabled, 0);

    // Out of time: one draw in four gives up, the others swing.
    int gaveUp = 0;
    // For a chance of one in four, 400 runs spread by about 0.022, which the tolerance of 0.05
    // leaves room for.
    constexpr int kRuns = 400;
    PutPlayer({0.0f, 0.0f, 200.0f});
    for (int i = 0; i < kRuns; ++i) {
        boss.ChangeState(kCharge);
        boss.PlayMotion(47, true, 0, true, 1.0f);
        boss.chargeTimer = 0;
        // The distance of 200 rules out the swing that being within 25 would cause, so the timer
        // alone decides.
        boss.distToPlayer = 200.0f;
        // The state is run directly, not through a frame, so neither the sensed distance nor the
        // timer changes between the setting and the decision.
        boss.spuAtkBState.Execute(&boss);
        gaveUp += boss.machine.currentIndex == kEnemyRoleIdle ? 1 : 0;
        if (boss.machine.currentIndex != kEnemyRoleIdle) {
            EXPECT_EQ(boss.motionId, 48);
        }
    }
    EXPECT_NEAR(double(gaveUp) / kRuns, 0.25, 0.05);
}

TEST_F(SpuFight, TheBreathLightsTheGlowFlamesAndSoundAndDamageCutsItShort)
{
    for (int32_t motion : {51, 52, 53})
        DescribeMotion(motion, {.frames = 20});
    SPUBoss& boss = Boss();
    boss.ChangeState(kBreath);
    ASSERT_EQ(boss.motionId, 51);
    // Waiting on the motion and not on a count of frames keeps the test independent of the exact
    // step at which the breath starts.
    while (boss.motionId == 51)
        Frame(boss);
    EXPECT_EQ(boss.motionId, 52);
    EXPECT_EQ(boss.fireGlow.target, 16.0f);
    EXPECT_EQ(boss.fireGlow.duration, 15000u);
    Frame(boss, 5);
    EXPECT_GT(boss.fireGlow.value, 0.0f);
    int alive = 0;
    for (int32_t i = 0; i < FlameRadi::kFlames; ++i)
        alive += boss.flames.Live()->IsAlive(i) ? 1 : 0;
    EXPECT_GE(alive, 5) << "one flame a frame";
    // Five steps have passed, so a sound started again in each of them would show here.
    EXPECT_EQ(SoundsStartingWith("play 1538"), 1) << "the breath's loop starts once";
    // The number is kept because the boss forgets it when the breath ends, and the check of the
    // stop needs it.
    const uint32_t loop = boss.breathSound;
    EXPECT_NE(loop, SPUBoss::kNoSound);
    while (boss.motionId == 52)
        Frame(boss);
    EXPECT_EQ(boss.motionId, 53);
    EXPECT_EQ(boss.fireGlow.target, 0.0f);
    EXPECT_EQ(boss.fireGlow.duration, 1800u);
    EXPECT_EQ(SoundsStartingWith("play 1539"), 1);
    EXPECT_EQ(boss.breathSound, SPUBoss::kNoSound);
    // The loop is stopped by the very number it was started with, without a fade, as the closing
    // sound takes over.
    EXPECT_EQ(SoundsStartingWith("stop " + std::to_string(loop) + " fade 0"), 1);
    FramesWhileIn(boss, kBreath, 100);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);

    // Damage during the breath fades the glow over 4200; outside it the glow is left alone.
    for (const int32_t motion : {52, 45}) {
        // The boss is in the hold state in both passes, so the motion alone decides whether damage
        // fades the glow: 52 is the breath and 45 is not.
        boss.ChangeState(kEnemyRoleHold);
        boss.PlayMotion(motion, false, 0, true, 1.0f);
        // A fade toward 16 is under way in both passes. In motion 45 its target and duration must
        // come through the damage unchanged.
        boss.GlowTo(16.0f, 15000);
        boss.ChangeState(kEnemyRoleDamage);
        EXPECT_EQ(boss.fireGlow.duration, motion == 52 ? 4200u : 15000u) << motion;
        EXPECT_EQ(boss.fireGlow.target, motion == 52 ? 0.0f : 16.0f) << motion;
    }
}

TEST_F(SpuFight, TheCounterAfterTheBindLandsOnceItsSceneHasEnded)
{
    scene.nodes = {{"POS000", {0.0f, 0.0f, 45.0f}}};
    SPUBoss& boss = StillBoss();
    // The call starts the boss's motion and the scene together, but the blow is held back until
    // the scene is over.
    boss.HookB();
    EXPECT_EQ(boss.motionId, 14);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->soundBase, 365);
    Frame(boss, 3);
    EXPECT_TRUE(hero.hits.empty()) << "the scene still runs";
    // Putting the scene into its end state by hand saves playing it through. The boss looks at
    // this on its next step and then strikes.
    demo->state = 10;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 20.0f);
    EXPECT_EQ(hero.hits[0].reaction, 14);
    EXPECT_EQ(hero.hits[0].flags, 136u);
    EXPECT_EQ(hero.hits[0].attacker, &boss);
    EXPECT_EQ(hero.knockFlats, 1);
    Frame(boss, 3);
    // The ended scene stays in view of the boss, so the blow must be given once and not on each
    // further step.
    EXPECT_EQ(hero.hits.size(), 1u);
}

TEST_F(SpuFight, AnswersVoicesFlinchWindowsItsAttackTableAndMotionTests)
{
    DescribeMotion(70, {.frames = 60, .channels = {{0, {{3, 60}}}}});
    DescribeMotion(71, {.frames = 60, .channels = {{0, {{2, 60}}}}});
    SPUBoss& boss = StillBoss();
    // Kinds without a voice answer -1, as shown by 0 and 10 on either side of the known ones.
    for (const auto& [kind, sound] : std::map<int32_t, int32_t>{{1, 1548}, {3, 1550}, {4, 1545}, {6, 1547},
                                                                {7, 1569}, {8, 1574}, {9, 1573}, {0, -1}, {10, -1}})
        EXPECT_EQ(boss.GetVoiceSoundId(kind), sound) << kind;

    struct Flinch {
        int32_t state;
        int32_t motion; // 70 phase 3, 71 phase 2
        bool stunned;
        int32_t window;
    };
    // State 12 gives a window only in phase 3 and only while the boss is not stunned, so it
    // appears three times with one condition changed at a time.
    for (const Flinch& c : {Flinch{1, 71, false, 6000}, Flinch{7, 70, false, 2000}, Flinch{12, 70, false, 4000},
                            Flinch{12, 71, false, 0}, Flinch{12, 70, true, 0}}) {
        boss.PlayMotion(c.motion, false, 0, true, 1.0f);
        // The model is advanced alone, so that the motion's phase can be read without the boss's
        // states running and changing the index set below.
        boss.model->UpdateMotion(-1.0f, nullptr);
        if (c.stunned)
            boss.CreateTargetMarker();
        boss.machine.currentIndex = c.state;
        EXPECT_EQ(boss.GetFlinchWindow(), c.window) << c.state << " " << c.motion << " " << c.stunned;
        // The marker is what makes the boss count as stunned, so it is removed before the next
        // case.
        boss.DestroyTargetMarker();
    }
    boss.machine.currentIndex = kEnemyRoleHold;

    struct Row {
        int32_t motion, row;
        float reach, damage, power, flags;
    };
    // Column 1 is the same half angle of about pi / 2 in these rows, and column 5 is zero. The
    // others differ by attack.
    for (const Row& r : {Row{43, 0, 30.0f, 3.0f, 8.0f, 2.0f}, Row{44, 1, 40.0f, 4.0f, 30.0f, 260.0f},
                         Row{48, 3, 50.0f, 8.0f, 80.0f, 132.0f}, Row{54, 6, 20.0f, 1.5f, 5.0f, 1.0f}}) {
        EXPECT_EQ(boss.GetAttackIndex(r.motion), r.row);
        EXPECT_EQ(boss.GetTableValue(r.row, 0), r.reach);
        EXPECT_FLOAT_EQ(boss.GetTableValue(r.row, 1), 1.5708f);
        EXPECT_EQ(boss.GetTableValue(r.row, 2), r.damage);
        EXPECT_EQ(boss.GetTableValue(r.row, 3), r.power);
        EXPECT_EQ(boss.GetTableValue(r.row, 4), r.flags);
        EXPECT_EQ(boss.GetTableValue(r.row, 5), 0.0f);
    }
    // These motions of the attack range carry no blow of their own, so they have no row.
    for (int32_t motion : {46, 47, 49, 51, 53, 55})
        EXPECT_EQ(boss.GetAttackIndex(motion), -1) << motion;
    // Row 6 is the highest that the motions above lead to, and asking for row 7 gives zero.
    EXPECT_EQ(boss.GetTableValue(7, 0), 0.0f);

    // Motion -> busy, knocked back, the sound of a landed melee hit.
    struct Case {
        int32_t motion;
        bool busy, knockedBack, sound;
    };
    // The busy range runs from 43 to 54 with both ends included, and 42 and 55 are just outside.
    // Motion 49, the crash into the wall, is busy too but is the one here that hits do not push
    // back.
    for (const Case& c : {Case{42, false, true, false}, Case{43, true, true, true}, Case{46, true, true, false},
                          Case{49, true, false, false}, Case{50, true, true, true}, Case{54, true, true, false},
                          Case{55, false, true, false}}) {
        boss.motionId = c.motion;
        boss.meleeHit = 0;
        EXPECT_EQ(boss.IsBusyMotion(), c.busy) << c.motion;
        EXPECT_EQ(boss.IsKnockedBackByHits(), c.knockedBack) << c.motion;
        sounds.calls.clear();
        boss.OnAttackHitPlayer();
        EXPECT_EQ(SoundsStartingWith("play 1543"), c.sound ? 1 : 0) << c.motion;
        // The hit is remembered whatever the motion, even where no sound is played.
        EXPECT_EQ(boss.meleeHit, 1) << c.motion;
    }
    EXPECT_EQ(boss.GetDeathSoundId(), 381);
    EXPECT_EQ(boss.GetStunMotion(), 59);
    EXPECT_FALSE(boss.QueryI());
    // The answer has a side effect: by accepting, the boss goes straight into its breath.
    EXPECT_TRUE(boss.RequestReaction2());
    EXPECT_EQ(boss.machine.currentIndex, kBreath);
}

} // namespace
