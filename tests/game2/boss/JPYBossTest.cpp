// The beam-blade boss on foot: its tuning and tables, its attack choice, the thrust's repeats, the stomp on a
// guarding player, when the beam may start, the beam dragon's hits on the player, the grab's placement and
// release, and the bind counter that waits for its scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game2/boss/JPYBoss.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/BeamDragon.h"
#include "game2/demo/MiniDemo.h"
#include "support/game2/BossHarness.h"

namespace {

// Loads a JPYBoss through the harness against a fake player and checks what the boss does to both.
// The fixture parks the boss in the hold state, then a test writes the inputs of a decision by
// hand, such as distance, life or wall probes. It then calls a state object directly or steps
// frames. Results are read from the boss's state, motion and flags, and from the hits, drains and
// sound calls the fakes record. Those records outlast a single table row, so tests that count them
// clear them or compare before and after.
class JpyFight : public BossHarness {
protected:
    // The boss with its blade (base and tip nodes 20 apart), held in the hold state unless a test lets it
    // run. The scene stands away from the origin so nothing other suites left there stands in its way.
    JPYBoss& Boss()
    {
        JPYBoss& boss = Load<JPYBoss>(MakeModel({{"WPN_B", {0.0f, 10.0f, 0.0f}}, {"WPN_T", {0.0f, 30.0f, 0.0f}}}));
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }

    // The hits the beam dragon dealt in frames frames of the boss's after-state work.
    int BeamHitsOver(JPYBoss& boss, int frames)
    {
        // Counting by difference leaves earlier hits in the list, so a caller can still read
        // hero.hits.back() afterwards.
        const size_t before = hero.hits.size();
        for (int i = 0; i < frames; ++i)
            boss.AfterStateUpdate();
        return int(hero.hits.size() - before);
    }
};

TEST_F(JpyFight, LoadsItsLifeRangesAndTuningByDifficulty)
{
    const struct {
        int32_t level;
        int32_t strength;
        // The two special columns are compared with the guard gauge's limit and decay further
        // down.
        float damageLimit, damageDecay, specialLimit, specialDecay;
    } cases[] = {{0, 4, 25.0f, 0.02f, 10.0f, 0.01f},
                 {1, 5, 27.0f, 0.02f, 10.0f, 0.01f},
                 {2, 6, 30.0f, 0.025f, 12.0f, 0.01f},
                 {3, 5, 40.0f, 0.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The level is set before Boss() loads, because the strength and gauge numbers are
        // expected to follow the level in force at that moment.
        SetDifficulty(c.level);
        JPYBoss& boss = Boss();
        // Life, distances and the two chances are the same at the four levels; only the blade lock
        // strength and the gauges have table columns.
        EXPECT_EQ(boss.life, 250.0f);
        EXPECT_EQ(boss.idealDistance, 65.0f);
        EXPECT_EQ(boss.closeRange, 35.0f);
        EXPECT_EQ(boss.pursuitDistance, 80.0f);
        EXPECT_EQ(boss.bladeLockStrength, c.strength);
        EXPECT_FLOAT_EQ(boss.damageGaugeLimit, c.damageLimit);
        EXPECT_FLOAT_EQ(boss.damageGaugeDecay, c.damageDecay);
        EXPECT_FLOAT_EQ(boss.guardGaugeLimit, c.specialLimit);
        EXPECT_FLOAT_EQ(boss.guardGaugeDecay, c.specialDecay);
        EXPECT_EQ(boss.attackChance, 30);
        EXPECT_EQ(boss.guardChance, 50);
    }
    JPYBoss& boss = Boss();
    const float ranges[8] = {40.0f, 55.0f, 60.0f, 85.0f, 100.0f, 220.0f, 250.0f, 300.0f};
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(boss.GetBossRange(n), ranges[n]) << n;
    // The range table has eight entries, and the first index past its end answers 0 rather than
    // reading on.
    EXPECT_EQ(boss.GetBossRange(8), 0.0f);
    const std::string hum = "start " + std::to_string(boss.humSound);
    EXPECT_NE(boss.humSound, 0u);
    EXPECT_NE(std::find(sounds.calls.begin(), sounds.calls.end(), hum), sounds.calls.end())
        << "the blade hums from the load";
    // The attack rows by motion; row 7 has no motion and the grab-hit motion none.
    EXPECT_EQ(boss.GetAttackIndex(43), 0);
    // Motions 43 and 49 give rows 0 and 6, and 55 gives row 8 because row 7 sits between them
    // without a motion.
    EXPECT_EQ(boss.GetAttackIndex(49), 6);
    EXPECT_EQ(boss.GetAttackIndex(55), 8);
    EXPECT_EQ(boss.GetAttackIndex(54), -1);
    EXPECT_EQ(boss.GetTableValue(8, 0), 28.0f);
    // Past the last row a table value is 0, while a voice index past its end gives -1, so callers
    // meet two different "nothing" values.
    EXPECT_EQ(boss.GetTableValue(9, 0), 0.0f);
    EXPECT_EQ(boss.GetVoiceSoundId(7), 1880);
    EXPECT_EQ(boss.GetVoiceSoundId(8), -1);
    // The states 10 to 12 are empty: a switch to them changes nothing.
    for (int32_t empty : {10, 11, 12}) {
        boss.ChangeState(empty);
        EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleHold) << empty;
    }
}

TEST_F(JpyFight, RushesAtAFarPlayerAndThrustsOrCombosAtANearOne)
{
    JPYBoss& boss = Boss();
    // 60.5 here and exactly 60 in the loop bracket the border: the rush needs more than 60, and 60
    // itself still counts as near.
    boss.distToPlayer = 60.5f;
    boss.StartAttack();
    EXPECT_EQ(boss.machine.currentIndex, JPYBoss::kRush);
    int thrusts = 0, combos = 0;
    for (int i = 0; i < 60; ++i) {
        // Going back to hold before each draw keeps a StartAttack that switched nothing from being
        // counted as the previous pass's attack.
        boss.ChangeState(kEnemyRoleHold);
        boss.distToPlayer = 60.0f;
        boss.StartAttack();
        thrusts += boss.machine.currentIndex == JPYBoss::kThrust ? 1 : 0;
        combos += boss.machine.currentIndex == JPYBoss::kCombo ? 1 : 0;
    }
    // The sum proves that no third attack, and no failed switch, came out of the 60 draws.
    EXPECT_EQ(thrusts + combos, 60);
    // One draw in three thrusts: well apart from a half.
    EXPECT_GT(thrusts, 8);
    // At one in three, 60 draws give 20 thrusts on average with a standard deviation of about 3.7;
    // the two bounds accept 9 to 29.
    EXPECT_LT(thrusts, 30);
}

TEST_F(JpyFight, TheThrustRepeatsAtMostThreeTimesAndNotForAFarPlayer)
{
    // The thrust's start reaches its hit window at frame 5; each thrust lasts 6 frames.
    DescribeMotion(46, {.frames = 20, .channels = {{0, {{1, 5}, {2, 10}, {3, 5}}}}});
    // A channel lists pairs of value and length whose lengths add up to the motion's frames: 5 +
    // 10 + 5 = 20 for motion 46, and 6 here.
    DescribeMotion(47, {.frames = 6, .channels = {{0, {{3, 6}}}}});
    DescribeMotion(48, {.frames = 6, .channels = {{0, {{3, 6}}}}});
    const struct {
        float distance;
        int32_t repeats;
    } cases[] = {{30.0f, 3}, {49.0f, 3}, {51.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        PutPlayer({0.0f, 0.0f, c.distance});
        JPYBoss& boss = Boss();
        boss.ChangeState(JPYBoss::kThrust);
        bool ended48 = false;
        // The cap of 200 frames turns a thrust that never ends into a failed check below instead
        // of an endless loop.
        for (int i = 0; i < 200 && boss.machine.currentIndex == JPYBoss::kThrust; ++i) {
            // Sampled before the frame runs, so after the loop it tells which motion was playing
            // when the last thrust frame began.
            ended48 = boss.motionId == 48;
            Frame(boss);
        }
        EXPECT_NE(boss.machine.currentIndex, JPYBoss::kThrust);
        EXPECT_TRUE(ended48) << "the thrust's end motion closes it";
        // The counter holds repeats, not thrusts: the far player's single thrust leaves 0. It is
        // read after the state has been left, so leaving must not clear it.
        EXPECT_EQ(boss.jpyAtkState_TadanState.thrusts, c.repeats);
        EXPECT_GT(boss.attackCooldown, 0) << "the attack leaves its cool-down";
        EXPECT_EQ(Plays(JPYBoss::kThrustSound), 1) << "one start sound per thrust attack";
        sounds.calls.clear();
    }
}

TEST_F(JpyFight, StompsAGuardingPlayerNearItsIdleAndStopsWhenTheGuardDrops)
{
    const struct {
        // Motions 57 and 64 count as guarding and 59 does not, at the same distance of 70.
        // Distances 79 and 81 bracket the reach.
        int32_t playerMotion;
        float distance;
        bool stomps;
    } cases[] = {{57, 70.0f, true}, {64, 79.0f, true}, {59, 70.0f, false}, {57, 81.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerMotion);
        SCOPED_TRACE(c.distance);
        PutPlayer({0.0f, 0.0f, c.distance});
        hero.body.motionId = c.playerMotion;
        JPYBoss& boss = Boss();
        boss.machine.ChangeState(kEnemyRoleMeasureDistance);
        // The global state is called directly with no frame run first, so the distance it reads is
        // written by hand.
        boss.distToPlayer = c.distance;
        boss.jpyGlobalState.Execute(&boss);
        EXPECT_EQ(boss.machine.currentIndex == JPYBoss::kStomp, c.stomps);
        if (!c.stomps)
            continue;
        EXPECT_EQ(boss.motionId, 6) << "it runs at the player";
        hero.body.motionId = 0;
        Frame(boss);
        EXPECT_NE(boss.machine.currentIndex, JPYBoss::kStomp) << "the guard dropped: the stomp ends at once";
    }
    // Outside the common states the guard is left alone.
    PutPlayer({0.0f, 0.0f, 40.0f});
    hero.body.motionId = 57;
    JPYBoss& busy = Boss();
    busy.machine.ChangeState(JPYBoss::kRush);
    // Motion 57 at distance 40 would meet both stomp conditions; only the running rush differs
    // from the rows above.
    busy.distToPlayer = 40.0f;
    busy.jpyGlobalState.Execute(&busy);
    EXPECT_EQ(busy.machine.currentIndex, JPYBoss::kRush);
}

TEST_F(JpyFight, TheBeamStartsOnlyBelowSeventyPercentAfterEnoughDamageAndWithoutALiveDragon)
{
    const struct {
        // Full life is 250, so seventy percent is 175. Life of exactly 175 does not start the
        // beam, and neither does damage of exactly 30: both borders are strict.
        float life;
        float damage;
        bool liveDragon;
        bool starts;
    } cases[] = {
        {170.0f, 31.0f, false, true},  {175.0f, 31.0f, false, false}, {170.0f, 30.0f, false, false},
        {100.0f, 200.0f, true, false}, {10.0f, 31.0f, false, true},
    };
    PutPlayer({0.0f, 0.0f, 200.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life);
        SCOPED_TRACE(c.damage);
        JPYBoss& boss = Boss();
        Vec3 start{0.0f, 20.0f, 0.0f};
        if (c.liveDragon)
            boss.beamDragon.Hold(BeamDragon::Create(&start, &boss));
        boss.machine.ChangeState(kEnemyRoleMeasureDistance);
        boss.life = c.life;
        boss.totalDamage = c.damage;
        boss.jpyGlobalState.Execute(&boss);
        EXPECT_EQ(boss.machine.currentIndex == JPYBoss::kBeam, c.starts);
        // A refused start must keep the sum, or damage gathered before the life border is reached
        // would be lost.
        EXPECT_EQ(boss.totalDamage, c.starts ? 0.0f : c.damage) << "a start resets the damage sum";
        if (c.starts) {
            EXPECT_EQ(boss.motionId, 50) << "the charge";
            EXPECT_NE(boss.chargeEffect.Live(), nullptr);
            // Neither accumulator flinches it while the beam motions play.
            boss.damageGauge = boss.damageGaugeLimit + 1.0f;
            boss.guardGauge = boss.guardGaugeLimit + 1.0f;
            EXPECT_FALSE(boss.IsDamageGaugeFull());
            EXPECT_FALSE(boss.IsGuardGaugeFull());
            // Only the motion changes here while the state stays the beam, which shows that the
            // gauges are held back by the motion playing and not by the state.
            boss.motionId = 44;
            EXPECT_TRUE(boss.IsDamageGaugeFull());
            EXPECT_TRUE(boss.IsGuardGaugeFull());
        }
        // The dragon was created with a pointer to this boss, so it is ended and the tasks flushed
        // before the next row loads another.
        boss.beamDragon.Kill();
        TaskManager::Flush();
    }
}

TEST_F(JpyFight, TheDragonsBodyHurtsThePlayerAtMostOnceInThirteenFramesOrDrainsAGuardedBlade)
{
    // Against a capacity of 1000 the drains in the table are 12.5, 17.5 and 25 percent.
    hero.batteryCapacity = 1000;
    const struct {
        int32_t level;
        float damage;
        int32_t drain;
    } cases[] = {{0, 0.9f, 125}, {1, 4.5f, 175}, {2, 9.0f, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetDifficulty(c.level);
        PutPlayer({0.0f, 0.0f, 100.0f});
        JPYBoss& boss = Boss();
        Vec3 start{0.0f, 20.0f, 0.0f};
        boss.beamDragon.Hold(BeamDragon::Create(&start, &boss));
        BeamDragon* dragon = boss.beamDragon.Live();
        ASSERT_NE(dragon, nullptr);
        // One joint 12.5 from the player's sight point, one far away.
        dragon->body.Reserve(4);
        EffectParticle far;
        far.position = {500.0f, 0.0f, 0.0f};
        dragon->body.PushBack(far);
        EffectParticle near;
        near.position = {0.0f, 10.0f, 112.5f};
        // Pushed second, so a hit shows that the search goes past the distant first joint. The
        // index matters later, when At(1) moves this joint out of reach.
        dragon->body.PushBack(near);

        hero.hits.clear();
        hero.drains.clear();
        hero.takesHits = true;
        // The four calls run 12, 1, 12 and 1 frames, so the hits fall on frames 13 and 26.
        EXPECT_EQ(BeamHitsOver(boss, 12), 0) << "the count must pass 12 first";
        EXPECT_EQ(BeamHitsOver(boss, 1), 1);
        EXPECT_EQ(BeamHitsOver(boss, 12), 0);
        EXPECT_EQ(BeamHitsOver(boss, 1), 1) << "the 13th frame after a test";
        const FakeEnemyPlayer::Hit& hit = hero.hits.back();
        EXPECT_FLOAT_EQ(hit.damage, c.damage);
        EXPECT_EQ(hit.attackId, 51);
        EXPECT_EQ(hit.knock, 100.0f);
        EXPECT_EQ(hit.flags, 4u);
        EXPECT_EQ(hit.attacker, nullptr);
        EXPECT_NEAR(hit.direction.z, -1.0f, 1e-5f) << "from the joint toward the player";
        EXPECT_TRUE(hero.drains.empty());

        hero.takesHits = false;
        // A refused hit is still recorded in hero.hits, so the count is 1 here as well; the drain
        // comes in addition to it.
        EXPECT_EQ(BeamHitsOver(boss, 13), 1);
        ASSERT_EQ(hero.drains.size(), 1u) << "a guarded beam drains the blade instead";
        // The tolerance of 1 allows for the drain being rounded to a whole number.
        EXPECT_NEAR(hero.drains.front(), c.drain, 1);

        // Beyond 13 of the sight point nothing is hit.
        dragon->body.At(1).position = {0.0f, 10.0f, 113.1f};
        // At one test in 13 frames, 30 frames hold at least two tests, so a zero cannot come from
        // the waiting count alone.
        EXPECT_EQ(BeamHitsOver(boss, 30), 0);
        boss.beamDragon.Kill();
        TaskManager::Flush();
    }
}

TEST_F(JpyFight, TheGrabPlacesThePlayerByItsMotionsOffsetAndGivesControlBackWhenItsMotionStops)
{
    PutPlayer({0.0f, 0.0f, 16.0f});
    JPYBoss& boss = Boss();
    // With the four probes far from a wall the grab does not shift the boss, and the player's
    // expected place depends on the motion's offset and the yaw alone.
    boss.probeDistance[kProbeFront] = boss.probeDistance[kProbeBack] = 300.0f;
    boss.probeDistance[kProbeSideA] = boss.probeDistance[kProbeSideB] = 300.0f;
    boss.distToPlayer = 16.0f;
    boss.SetYaw(0.5f);
    boss.jpyAtkState_CatchState.Enter(&boss);
    EXPECT_EQ(boss.motionId, 54);
    EXPECT_EQ(boss.grabActive, 1);
    EXPECT_FALSE(hero.inputEnabled);
    ASSERT_EQ(hero.namedMotions.size(), 1u);
    EXPECT_EQ(hero.namedMotions.front().motion, boss.GetMotion(56));
    EXPECT_EQ(hero.namedMotions.front().name, std::string("KELA45010.GA2")) << "the player's motion takes the name";
    const Vec3 offset = boss.GetMotion(54)->GetEndOffset();
    const float s = std::sin(0.5f), c = std::cos(0.5f);
    // The offset is turned by the boss's yaw: at 0.5 an offset of (0, 0, 10) would land at about x
    // 4.79, z 8.78. Nothing is added for the boss's own position because it stands at the origin.
    EXPECT_NEAR(hero.body.position.x, offset.x * c + offset.z * s, 1e-4f);
    EXPECT_NEAR(hero.body.position.z, -offset.x * s + offset.z * c, 1e-4f);
    // Half a turn from the boss's yaw is about 3.64, which is past pi, so the stored angle is
    // wrapped to about -2.64.
    EXPECT_NEAR(hero.body.rotation.y, 0.5f + 3.14159265f - 2.0f * 3.14159265f, 1e-4f) << "facing the boss";
    EXPECT_EQ(boss.flags & kActorSolid, 0u) << "no push while it holds the player";

    // The player's motion stops: control back, knocked flat.
    boss.machine.ChangeState(JPYBoss::kCatch);
    boss.jpyGlobalState.Execute(&boss);
    EXPECT_EQ(boss.grabActive, 0);
    EXPECT_TRUE(hero.inputEnabled);
    EXPECT_EQ(hero.knockFlats, 1);

    // A player beyond 17 is missed.
    PutPlayer({0.0f, 0.0f, 18.0f});
    JPYBoss& missing = Boss();
    missing.distToPlayer = 18.0f;
    missing.jpyAtkState_CatchState.Enter(&missing);
    // Motion 53 marks the miss and 54 the successful grab; 16 and 18 bracket the reach of 17.
    EXPECT_EQ(missing.motionId, 53);
    EXPECT_EQ(missing.grabActive, 0);
}

TEST_F(JpyFight, TheGrabStepsAwayFromCloseWallsAndOutOfTheArenasTrap)
{
    const struct {
        // Names the one probe that reads a close wall. With -1 no wall is close, and the start
        // position alone must send the boss to the refuge.
        int32_t probe;
        Vec3 from;
        Vec3 to;
    } cases[] = {
        {kProbeFront, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -100.0f}},
        {kProbeSideB, {0.0f, 0.0f, 0.0f}, {-100.0f, 0.0f, 0.0f}},
        {-1, {-230.0f, 150.0f, -300.0f}, JPYBoss::kGrabRefuge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        JPYBoss& boss = Boss();
        boss.SetPosition(c.from, 1, 0.0f);
        for (float& d : boss.probeDistance)
            d = 300.0f;
        if (c.probe >= 0)
            boss.probeDistance[c.probe] = 40.0f;
        // At yaw 0 the boss's front is +z, so a wall in front moves it toward -z and one at side B
        // toward -x, as the table gives in world axes.
        boss.SetYaw(0.0f);
        PutPlayer({c.from.x, c.from.y, c.from.z + 10.0f});
        boss.distToPlayer = 10.0f;
        boss.jpyAtkState_CatchState.Enter(&boss);
        EXPECT_NEAR(boss.position.x, c.to.x, 1e-3f);
        EXPECT_NEAR(boss.position.z, c.to.z, 1e-3f);
    }
}

TEST_F(JpyFight, TheBindCounterWaitsForItsSceneAndLandsInTheFirstFrameAfter)
{
    scene.nodes = {{"POS000", {0.0f, 0.0f, 45.0f}}};
    JPYBoss& boss = Boss();
    // Set to 1 beforehand so that both the switch to 0 during the scene and the return to 1
    // afterwards can be seen.
    GameCamera::Instance().motionCollision = 1;
    boss.HookB();
    EXPECT_EQ(boss.motionId, 14);
    EXPECT_EQ(GameCamera::Instance().motionCollision, 0) << "the scene's camera passes through walls";
    EXPECT_NE(boss.flags & kActorNoGroundSnap, 0u);
    EXPECT_NE(hero.body.flags & kActorNoGroundSnap, 0u);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->soundBase, JPYBoss::kCounterScene);
    Frame(boss, 5);
    EXPECT_TRUE(hero.hits.empty()) << "the scene still runs";
    // Writing the state by hand ends the scene without playing it through; the counter is expected
    // to react within the next single frame.
    demo->state = 10;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits.front().damage, 5.0f);
    EXPECT_EQ(hero.hits.front().flags, 136u);
    EXPECT_EQ(hero.hits.front().attacker, &boss);
    EXPECT_EQ(hero.knockFlats, 1);
    EXPECT_EQ(boss.flags & kActorNoGroundSnap, 0u);
    EXPECT_EQ(hero.body.flags & kActorNoGroundSnap, 0u) << "the player walks on the stage again";
    EXPECT_EQ(GameCamera::Instance().motionCollision, 1) << "and the camera avoids walls again";
    EXPECT_NE(boss.machine.currentIndex, kEnemyRoleHold) << "back to its idle";
    Frame(boss, 3);
    // Three more frames must add no hit, so the blow is dealt once and not repeated while the
    // ended scene is still around.
    EXPECT_EQ(hero.hits.size(), 1u);
}

} // namespace
