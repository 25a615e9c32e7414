// The flying six-blade boss: its start in the air with its blades lit, the air choice, the damage that
// brings it down and sends it up again, the lifts, the blade shot's launches and cool-downs, the launch
// refused through a wall or with every record in use, the hits of its flying beams, the dive, the tail
// blade's window, its answers to the enemy base and the scene of a won bind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game2/boss/RKTBoss.h"
#include "game2/chrfx/RktThroughBeam.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/SwordLaser.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/game2/BossHarness.h"
#include "support/game2/StageCollisionModel.h"

namespace {

// Apart from the harness, a test gets its boss from Boss() and then calls single state functions,
// Think or UpdateAttack directly. Nothing moves the motion clock between such calls, so a test
// advances it itself with UpdateMotion or places it with SetMotionFrame before the next call that
// depends on it.
class RktFight : public BossHarness {
protected:
    // The collision world stands as in the running game, whatever ran before in the process.
    RktFight() { StartGcCollWorld(); }

    // The boss loaded with a body model whose six blades stand in a row along z, the even ones at x = 20
    // and the odd ones at x = -20 (bases at height 10, tips 4 further out), and the shadow's node.
    RKTBoss& Boss()
    {
        // The loaded model is released before the pointer is overwritten, as boss.model would
        // otherwise lose its only mention here. SetUpParts has to come after the new model is in
        // place, because it looks up the blade and shadow nodes in that model, and the idle state
        // is entered last, so that its motion plays on it.
        RKTBoss& boss = Load<RKTBoss>();
        Model::Release(boss.model);
        std::vector<std::string> names;
        for (int b = 1; b <= RKTBoss::kBlades; ++b) {
            names.push_back("LASER" + std::to_string(b) + "B");
            names.push_back("LASER" + std::to_string(b) + "T");
        }
        // The names vector is complete before the first c_str() is taken from it. A later
        // push_back could move the strings, and short strings carry their characters with them, so
        // the pointers kept in nodes would dangle. For the same reason names has to live until
        // MakeModel has returned.
        std::vector<NodeAt> nodes{{"arm_lmi", {0.0f, 5.0f, 0.0f}}};
        for (int b = 0; b < RKTBoss::kBlades; ++b) {
            // Blade 3, for example, is odd: its base is at (-20, 10, 15) and its tip at (-24, 10,
            // 15), named by names[6] and names[7], which are LASER4B and LASER4T. The node names
            // count from 1 while the blade index counts from 0.
            const float x = b % 2 == 0 ? 20.0f : -20.0f;
            const float z = 5.0f * float(b);
            nodes.push_back({names[size_t(2 * b)].c_str(), {x, 10.0f, z}});
            nodes.push_back({names[size_t(2 * b + 1)].c_str(), {x + (x > 0.0f ? 4.0f : -4.0f), 10.0f, z}});
        }
        boss.model = MakeModel(nodes);
        boss.SetUpParts();
        // The air idle's motion, on the model it now has.
        boss.rktIdleState.Enter(&boss);
        // No attack draw unless a test asks for one.
        boss.attackChance = -1;
        return boss;
    }

    // The current motion has run its whole length.
    static void Finish(RKTBoss& boss)
    {
        // This puts the clock at the end of whatever motion is current, so it must follow the call
        // that started that motion. The state does not change here; it sees the end in its next
        // Execute. The fatal assertions need a void function and leave only this helper, not the
        // test that called it.
        const Motion* motion = boss.GetMotion(boss.motionId);
        ASSERT_NE(motion, nullptr);
        boss.model->SetMotionFrame(0, float(motion->Data()->length), false);
        ASSERT_FALSE(boss.model->IsMotionPlaying(0));
    }
    static bool Lit(RKTBoss& boss, int b)
    {
        // A blade counts as lit only if its own flag, a living laser and the laser's flag all
        // agree. Live() gives null once the laser's task has ended, and the null check stands
        // before the laser is read.
        SwordLaser* laser = boss.blades[b].laser.Live();
        return boss.blades[b].on != 0 && laser != nullptr && laser->on != 0;
    }
    static std::string LitBlades(RKTBoss& boss)
    {
        // Character b belongs to blade b, so "000111" means that blades 0 to 2 are dark and 3 to 5
        // lit. The last character is the tail blade.
        std::string lit;
        for (int b = 0; b < RKTBoss::kBlades; ++b)
            lit += Lit(boss, b) ? '1' : '0';
        return lit;
    }
    // Runs the state's frames until the machine leaves it (at most limit).
    int RunState(RKTBoss& boss, BossState& state, int limit)
    {
        // The index is taken before the first frame, so the state passed in has to be the one the
        // machine is in. The frame that makes the change is counted too: 120 frames of stepping
        // and the one that leaves give 121. A state that never leaves returns the limit, so the
        // limit must differ from the expected count.
        const int32_t index = boss.machine.currentIndex;
        int n = 0;
        while (boss.machine.currentIndex == index && n < limit) {
            state.Execute(&boss);
            if (boss.model != nullptr)
                boss.model->UpdateMotion(-1.0f, nullptr);
            ++n;
        }
        return n;
    }
};

// The tuning rows use Load directly and not Boss(), because Boss() sets attackChance to -1 and the
// loaded value of 10 is one of the things compared. The second half needs the body model for its
// nodes and therefore goes through Boss().
TEST_F(RktFight, StartsLiftedInItsAirIdleWithEveryBladeLitAndTunedByDifficulty)
{
    struct Case {
        int32_t level;
        uint8_t strength;
        float damage, damageDecay, special, specialDecay;
    };
    // Level 7 does not continue the row of levels 0 to 2. It has level 1's lock strength and level
    // 2's damage limit, but its damage gauge falls the slowest of the four and its special gauge
    // the fastest. The special columns are compared with the boss's guardGauge fields.
    const Case cases[] = {{0, 4, 25.0f, 0.02f, 10.0f, 0.01f},
                          {1, 5, 27.0f, 0.02f, 10.0f, 0.01f},
                          {2, 6, 30.0f, 0.025f, 12.0f, 0.01f},
                          {7, 5, 30.0f, 0.01f, 10.0f, 0.025f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetDifficulty(c.level);
        // The harness keeps its sound list from one load to the next. Without the clear, the
        // second row would also count the first row's hum and the expected single play would fail.
        sounds.calls.clear();
        RKTBoss& boss = Load<RKTBoss>();
        EXPECT_EQ(boss.lifted, 1);
        EXPECT_EQ(boss.machine.currentIndex, RKTBoss::kIdle);
        EXPECT_EQ(boss.machine.globalIndex, RKTBoss::kGlobal);
        EXPECT_EQ(Plays(RKTBoss::kHumSound), 1) << "the blades' hum";
        EXPECT_EQ(boss.bladeLockStrength, c.strength);
        EXPECT_EQ(boss.bladeLockTime, 24000);
        EXPECT_FLOAT_EQ(boss.damageGaugeLimit, c.damage);
        EXPECT_FLOAT_EQ(boss.damageGaugeDecay, c.damageDecay);
        EXPECT_FLOAT_EQ(boss.guardGaugeLimit, c.special);
        EXPECT_FLOAT_EQ(boss.guardGaugeDecay, c.specialDecay);
        EXPECT_EQ(boss.attackChance, 10);
        EXPECT_EQ(boss.guardChance, 0);
        for (int b = 0; b < RKTBoss::kBlades; ++b) {
            SwordLaser* laser = boss.blades[b].laser.Live();
            ASSERT_NE(laser, nullptr) << "blade " << b;
            EXPECT_EQ(laser->colour, RKTBoss::kBladeColour);
            EXPECT_NE(boss.blades[b].trail.Live(), nullptr);
            EXPECT_TRUE(Lit(boss, b));
        }
    }
    // The loop leaves the difficulty at 7, so it is set back before the boss with the body model
    // is loaded.
    SetDifficulty(1);
    RKTBoss& boss = Boss();
    PutPlayer({0.0f, 2.0f, 50.0f});
    EXPECT_NE(boss.shadow.node, nullptr) << "not found before the model is given";
    for (int b = 0; b < RKTBoss::kBlades; ++b)
        EXPECT_NE(boss.blades[b].tipNode, nullptr) << b;
    boss.Think();
    EXPECT_EQ(boss.motionId, 47) << "the air idle";
    EXPECT_FLOAT_EQ(boss.pcAimPoint.y, hero.body.position.y + 4.0f) << "the beams aim above the player's feet";
    EXPECT_FLOAT_EQ(boss.bodyCapsule.capsule.radius, 13.0f) << "a bigger body in the air";
    boss.Unload();
    for (int b = 0; b < RKTBoss::kBlades; ++b)
        EXPECT_EQ(boss.blades[b].laser.Live(), nullptr) << "the unload kills blade " << b;
}

// The choice has a fixed order. More than twelve points of LiftDamage bring the boss down with or
// without a roll, unless finalLift is set. Otherwise a passed roll with no attack cool-down left
// decides by distance: a dive below 50, a blade shot from 50 on, provided beamCooldown has run
// out.
TEST_F(RktFight, TheAirChoiceDivesUpCloseShootsBladesFartherAndComesDownPastTwelvePoints)
{
    struct Case {
        const char* name;
        bool roll;
        float distance, cooldown, liftDamage;
        uint8_t finalLift;
        int32_t expected;
    };
    // The pairs stand on both sides of each limit: 49.9 and 50.0 for the distance, 12.0 and 12.5
    // for the lift damage. The cooling shot ends in the idle state, so a far boss that may not
    // shoot does not dive instead. Forty points with finalLift set still leave it in the air.
    const Case cases[] = {
        {"no roll", false, 30.0f, 0.0f, 0.0f, 0, RKTBoss::kIdle},
        {"close", true, 49.9f, 0.0f, 0.0f, 0, RKTBoss::kKyuKoka},
        {"far", true, 50.0f, 0.0f, 0.0f, 0, RKTBoss::kThroughBeam},
        {"far, shot cooling", true, 120.0f, 0.01f, 0.0f, 0, RKTBoss::kIdle},
        {"twelve is not enough", false, 120.0f, 0.0f, 12.0f, 0, RKTBoss::kIdle},
        {"down wins over the dive", true, 30.0f, 0.0f, 12.5f, 0, RKTBoss::kLiftDown},
        {"down wins over the shot", true, 120.0f, 0.0f, 12.5f, 0, RKTBoss::kLiftDown},
        {"up for good", false, 120.0f, 0.0f, 40.0f, 1, RKTBoss::kIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RKTBoss& boss = Boss();
        // A chance of 100 passes every draw of 0..100, -1 none.
        boss.attackChance = c.roll ? 100 : -1;
        boss.attackCooldown = 0;
        boss.distToPlayer = c.distance;
        boss.beamCooldown = c.cooldown;
        boss.LiftDamage = c.liftDamage;
        boss.finalLift = c.finalLift;
        boss.rktIdleState.Execute(&boss);
        EXPECT_EQ(boss.machine.currentIndex, c.expected);
    }
    // At distance 30 with a sure roll, the "close" row dived. Here only the attack cool-down
    // differs, so it alone keeps the boss idle.
    RKTBoss& boss = Boss();
    boss.attackChance = 100;
    boss.attackCooldown = 100;
    boss.distToPlayer = 30.0f;
    boss.rktIdleState.Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, RKTBoss::kIdle) << "no attack while the attack cool-down runs";
}

TEST_F(RktFight, HitsInTheAirAreSummedForTheLiftAndOnTheGroundDamageOrLowLifeSendItUp)
{
    // The two hits give 5 + 4 = 9 points, still under the twelve that would bring the boss down.
    // The sum is therefore still there when the landing has to clear it.
    RKTBoss& boss = Boss();
    boss.ReceiveDamage(5.0f, 0, 0, 0, 0.0f, 0, {0.0f, 0.0f, 1.0f}, false, &hero.body);
    boss.ReceiveDamage(4.0f, 0, 0, 0, 0.0f, 0, {0.0f, 0.0f, 1.0f}, false, &hero.body);
    EXPECT_FLOAT_EQ(boss.LiftDamage, 9.0f);
    EXPECT_FLOAT_EQ(boss.damageGauge, 0.0f) << "no damage accumulation in the air";
    EXPECT_FALSE(boss.BlocksHit(0, 0)) << "no guard in the air";

    // Brought down: the landing clears the sum and the boss fights on the ground.
    boss.ChangeState(RKTBoss::kLiftDown);
    // Motion 49 is the way down. The boss counts as grounded only when the state finds this motion
    // finished, which is why Finish comes before Execute. The ground state that follows is left
    // open; the test asks only that the descent has been left.
    EXPECT_EQ(boss.motionId, 49);
    Finish(boss);
    boss.rktState_LiftDownState.Execute(&boss);
    EXPECT_EQ(boss.lifted, 0);
    EXPECT_FLOAT_EQ(boss.LiftDamage, 0.0f);
    EXPECT_NE(boss.machine.currentIndex, RKTBoss::kLiftDown);
    boss.ReceiveDamage(3.0f, 0, 0, 0, 0.0f, 0, {0.0f, 0.0f, 1.0f}, false, &hero.body);
    EXPECT_FLOAT_EQ(boss.LiftDamage, 0.0f) << "ground hits are not summed for the lift";

    struct Case {
        const char* name;
        int32_t state;
        float total, life;
        bool up;
        uint8_t finalLift;
    };
    // Either reason is enough by itself: damage above 60, or life as low as 44.9. Only low life
    // sets finalLift, which later keeps the boss from coming down again. The last row meets both
    // conditions but is in the middle of an attack, and the global state leaves it alone there.
    const Case cases[] = {
        {"sixty is not enough", kEnemyRoleIdle, 60.0f, 100.0f, false, 0},
        {"past sixty", kEnemyRolePursuit, 60.5f, 100.0f, true, 0},
        {"low life", kEnemyRoleSideMove, 0.0f, 44.9f, true, 1},
        {"in an attack", RKTBoss::kCombo3Dan, 80.0f, 30.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RKTBoss& ground = Boss();
        ground.lifted = 0;
        // The index is written straight into the machine, so no entry or exit code runs that could
        // start a motion or change the values set around it.
        ground.machine.currentIndex = c.state;
        ground.totalDamage = c.total;
        ground.life = c.life;
        ground.rktGlobalState.Execute(&ground);
        EXPECT_EQ(ground.machine.currentIndex == RKTBoss::kPositioning, c.up);
        EXPECT_EQ(ground.finalLift, c.finalLift);
        // The rise uses the sum up, so the same damage cannot send the boss up a second time. Only
        // the "past sixty" row shows the clearing, since the low-life row starts from 0.
        if (c.up) {
            EXPECT_FLOAT_EQ(ground.totalDamage, 0.0f);
        }
    }
}

TEST_F(RktFight, ItPositionsThenLiftsUpAndLandsOnlyOnItsLiftMotionsEnds)
{
    RKTBoss& boss = Boss();
    boss.lifted = 0;
    boss.distToPlayer = 60.0f;
    boss.ChangeState(RKTBoss::kPositioning);
    // Near the player the boss steps for 120 frames, then rises.
    EXPECT_EQ(RunState(boss, boss.rktState_PositioningToLiftUpState, 300), 121);
    EXPECT_EQ(boss.machine.currentIndex, RKTBoss::kLiftUp);
    // Leaving the rise early still counts as having risen.
    boss.ChangeState(RKTBoss::kPositioning);
    EXPECT_EQ(boss.lifted, 1);
    // Leaving the rise has just set lifted, so it is put back by hand before the second run from
    // the ground. At distance 150.5 the stepping is skipped, and the one frame counted is the one
    // that leaves.
    boss.lifted = 0;
    boss.distToPlayer = 150.5f;
    EXPECT_EQ(RunState(boss, boss.rktState_PositioningToLiftUpState, 300), 1) << "far enough at once";

    ASSERT_EQ(boss.machine.currentIndex, RKTBoss::kLiftUp);
    EXPECT_EQ(boss.motionId, 48);
    EXPECT_EQ(boss.lifted, 0) << "still on the ground while it rises";
    // The blades are put out and both sums given values first; otherwise the lighting and clearing
    // done on entry could not be told from what was there before. A change to the state the
    // machine is already in runs its entry again.
    boss.AllBladesOff();
    boss.LiftDamage = 7.0f;
    boss.damageGauge = 9.0f;
    boss.ChangeState(RKTBoss::kLiftUp);
    EXPECT_EQ(LitBlades(boss), "111111");
    EXPECT_FLOAT_EQ(boss.LiftDamage, 0.0f);
    EXPECT_FLOAT_EQ(boss.damageGauge, 0.0f);
    Finish(boss);
    boss.rktState_LiftUpState.Execute(&boss);
    EXPECT_EQ(boss.lifted, 1);
    EXPECT_EQ(boss.machine.currentIndex, RKTBoss::kIdle);
}

TEST_F(RktFight, TheBladeShotLaunchesThreeBladesThenTwoAndCoolsDown)
{
    // The motion is given 200 frames so that the 130 driven below stay inside it. If it ended
    // earlier, the state would leave and relight the blades before the second launch was sampled.
    DescribeMotion(67, {200, {}});
    RKTBoss& boss = Boss();
    boss.ChangeState(RKTBoss::kThroughBeam);
    ASSERT_EQ(boss.motionId, 67);
    std::vector<std::string> lit;
    std::vector<int> beams;
    for (int frame = 1; frame <= 130; ++frame) {
        boss.rktState_ThroughBeamState.Execute(&boss);
        boss.model->UpdateMotion(-1.0f, nullptr);
        // The samples are the frame before each launch and the launch frame itself. At 62 blades 0
        // to 2 go out and three beams live; at 126 blades 3 and 4 follow, which makes five beams.
        // The tail blade is not shot and stays lit throughout.
        if (frame == 61 || frame == 62 || frame == 125 || frame == 126) {
            lit.push_back(LitBlades(boss));
            beams.push_back(boss.LiveBeams());
        }
    }
    EXPECT_EQ(lit, (std::vector<std::string>{"111111", "000111", "000111", "000001"}));
    EXPECT_EQ(beams, (std::vector<int>{0, 3, 3, 5}));
    Finish(boss);
    boss.rktState_ThroughBeamState.Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, RKTBoss::kIdle);
    EXPECT_EQ(LitBlades(boss), "111111") << "relit on leaving";
    EXPECT_EQ(boss.attackCooldown, 2400);
    EXPECT_FLOAT_EQ(boss.beamCooldown, 1.6f);

    // The cool-down falls by a sixtieth a frame: no blade shot for 96 frames, though the attack cool-down
    // has run out after 24.
    PutPlayer({0.0f, 0.0f, 120.0f});
    // Boss() has turned the attack draw off. A chance of 100 makes it pass each time, and at
    // distance 120 the choice can only be the blade shot, so the cool-downs alone decide when the
    // idle state ends.
    boss.attackChance = 100;
    const int frames = FramesWhileIn(boss, RKTBoss::kIdle, 200);
    EXPECT_EQ(boss.machine.currentIndex, RKTBoss::kThroughBeam);
    // A cool-down of 1.6 at a sixtieth a frame lasts 96 frames, and the choice falls on the next.
    // One frame more is allowed because repeated float subtraction may leave a tiny rest above
    // zero, which still blocks the shot.
    EXPECT_GE(frames, 97);
    EXPECT_LE(frames, 98);
    for (RKTBoss::BeamRecord& record : boss.throughBeams)
        record.slot.Release();
}

// LaunchBlade returns false only in the case of the wall. With a protected player or no free
// record it returns true and launches nothing, so a caller cannot read true as "a beam was made".
// The test therefore also looks at the blade's light and the count of live beams.
TEST_F(RktFight, ALaunchIsRefusedThroughAWallAndDoesNothingWithoutARecordOrForAProtectedPlayer)
{
    RKTBoss& boss = Boss();
    Vec3 tip{}, base{};
    ASSERT_TRUE(boss.BladeEnds(0, &tip, &base));
    {
        // A wall between the boss's sight point and blade 0's base; blade 1 stands on the other side.
        StageWall wall(base.x * 0.5f, -50.0f, 50.0f);
        EXPECT_FALSE(boss.LaunchBlade(0, false));
        EXPECT_TRUE(Lit(boss, 0)) << "a refused blade stays lit";
        EXPECT_EQ(boss.LiveBeams(), 0);
        EXPECT_TRUE(boss.LaunchBlade(1, false));
        EXPECT_FALSE(Lit(boss, 1)) << "a launched blade goes out";
        EXPECT_EQ(boss.LiveBeams(), 1);
    }
    hero.protectedFlag = true;
    EXPECT_TRUE(boss.LaunchBlade(2, false));
    EXPECT_TRUE(Lit(boss, 2));
    EXPECT_EQ(boss.LiveBeams(), 1);
    hero.protectedFlag = false;

    for (RKTBoss::BeamRecord& record : boss.throughBeams)
        if (record.used == 0) {
            // A record is taken when it is marked used and its slot holds a living beam, so both
            // are set. The mark alone would not do, as the end of this test shows: a marked record
            // whose beam has gone is given out again.
            record.used = 1;
            record.slot.Hold(RktThroughBeam::Create(base, &boss.pcAimPoint));
        }
    ASSERT_EQ(boss.LiveBeams(), RKTBoss::kBeamRecords);
    EXPECT_TRUE(boss.LaunchBlade(4, false));
    EXPECT_TRUE(Lit(boss, 4)) << "no record: the blade stays lit";
    // A record whose beam has ended is free again.
    boss.throughBeams[7].slot.task->Kill();
    // The killed task is flushed before the launch looks at the slot, so the record's beam is gone
    // by then. The count afterwards is again kBeamRecords, which shows that the new beam went into
    // a freed record.
    TaskManager::Flush();
    EXPECT_TRUE(boss.LaunchBlade(4, false));
    EXPECT_FALSE(Lit(boss, 4));
    EXPECT_EQ(boss.LiveBeams(), RKTBoss::kBeamRecords);
    for (RKTBoss::BeamRecord& record : boss.throughBeams)
        record.slot.Release();
}

TEST_F(RktFight, AFlyingBeamHurtsThePlayerOnceAndAPlantedOneNever)
{
    RKTBoss& boss = Boss();
    PutPlayer({0.0f, 0.0f, 60.0f});
    ASSERT_TRUE(boss.LaunchBlade(0, false));
    ASSERT_TRUE(boss.LaunchBlade(1, true));
    // The records are filled from the front, so record 0 holds blade 0's beam and record 1 blade
    // 1's. The second argument of LaunchBlade makes the difference between them: true plants the
    // beam, which puts it in kFinishing from the start.
    auto* flying = static_cast<RktThroughBeam*>(boss.throughBeams[0].slot.task);
    auto* planted = static_cast<RktThroughBeam*>(boss.throughBeams[1].slot.task);
    ASSERT_NE(flying, nullptr);
    ASSERT_NE(planted, nullptr);
    EXPECT_EQ(planted->phase, RktThroughBeam::kFinishing);
    // Both beams' last steps pass through the player.
    for (RktThroughBeam* beam : {flying, planted}) {
        // A beam hits along the line from its previous tip to its present one. The step from z =
        // 50 to z = 70 crosses the player at z = 60. Both beams get the same step, so only their
        // phase can explain why one hits and the other does not.
        beam->previousTip = {0.0f, 5.0f, 50.0f};
        beam->tip = {0.0f, 5.0f, 70.0f};
    }
    flying->phase = RktThroughBeam::kFlying;
    boss.motionId = 47;
    boss.UpdateAttack();
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_FLOAT_EQ(hero.hits[0].damage, 2.5f);
    EXPECT_EQ(hero.hits[0].reaction, 45);
    EXPECT_EQ(hero.hits[0].guard, 217 + hero.motionSetOffset);
    EXPECT_FLOAT_EQ(hero.hits[0].knock, 3.0f);
    EXPECT_EQ(hero.hits[0].flags, 0x84u);
    EXPECT_EQ(hero.hits[0].attacker, &boss);
    EXPECT_TRUE(hero.hits[0].byBullet);
    EXPECT_EQ(Plays(RKTBoss::kBeamHitSound), 1);
    boss.UpdateAttack();
    EXPECT_EQ(hero.hits.size(), 1u) << "a beam hurts once";

    // A beam the player cannot be hit by is not tested at all.
    ASSERT_TRUE(boss.LaunchBlade(2, false));
    auto* late = static_cast<RktThroughBeam*>(boss.throughBeams[2].slot.task);
    late->phase = RktThroughBeam::kFlying;
    late->previousTip = {0.0f, 5.0f, 50.0f};
    late->tip = {0.0f, 5.0f, 70.0f};
    // The refused test must not use the beam up. Once the player can be hit again, the same beam
    // still lands, which makes the second hit; the first beam has already spent its own and the
    // planted one has none.
    hero.hittable = false;
    EXPECT_FALSE(boss.UpdateAttack());
    EXPECT_EQ(hero.hits.size(), 1u);
    hero.hittable = true;
    boss.UpdateAttack();
    EXPECT_EQ(hero.hits.size(), 2u);
    for (RKTBoss::BeamRecord& record : boss.throughBeams)
        record.slot.Release();
}

TEST_F(RktFight, TheDivePlantsFiveBladesAt82FramesShakesOnceAndItsLandingLoopLastsOneFrame)
{
    // The three keys last 40, 10 and 50 frames, together the motion's 100. The middle one, with
    // value 2, is the hit window from frame 40 on, and the state shakes there and remembers it in
    // shaken.
    DescribeMotion(64, {100, {{0, {{0, 40}, {2, 10}, {3, 50}}}}});
    RKTBoss& boss = Boss();
    boss.ChangeState(RKTBoss::kKyuKoka);
    ASSERT_EQ(boss.motionId, 64);
    std::vector<std::string> lit;
    for (int frame = 1; frame <= 82; ++frame) {
        boss.rktState_KyuKokaState.Execute(&boss);
        boss.model->UpdateMotion(-1.0f, nullptr);
        if (frame >= 81)
            lit.push_back(LitBlades(boss));
    }
    EXPECT_EQ(lit, (std::vector<std::string>{"111111", "000000"})) << "the tail blade goes out with the rest";
    // Six blades go dark but only five beams exist: the tail blade is put out without being
    // planted.
    EXPECT_EQ(boss.LiveBeams(), 5);
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(static_cast<RktThroughBeam*>(boss.throughBeams[b].slot.task)->phase, RktThroughBeam::kFinishing)
            << "planted";
    EXPECT_EQ(boss.rktState_KyuKokaState.shaken, 1) << "the hit window came at frame 40";
    // The dive runs through motions 64, 65 and 66. The first and last are waited out, so each
    // needs a Finish before its Execute. Motion 65 is left by the next Execute although its end
    // was not reached.
    Finish(boss);
    boss.rktState_KyuKokaState.Execute(&boss);
    EXPECT_EQ(boss.motionId, 65);
    boss.rktState_KyuKokaState.Execute(&boss);
    EXPECT_EQ(boss.motionId, 66) << "the landing loop lasts one frame";
    Finish(boss);
    boss.rktState_KyuKokaState.Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, RKTBoss::kIdle);
    EXPECT_EQ(LitBlades(boss), "111111");
    for (RKTBoss::BeamRecord& record : boss.throughBeams)
        record.slot.Release();
}

TEST_F(RktFight, TheTailBladeLightsAloneInTheTailCutsWindow)
{
    DescribeMotion(63, {120, {}});
    DescribeMotion(8, {100, {}});
    RKTBoss& boss = Boss();
    boss.PlayOwn(63);
    struct Case {
        int32_t clock;
        const char* lit;
    };
    // The window runs from clock 200 up to, but not including, 10000. Inside it the tail blade is
    // lit and the other five are dark; outside it is the other way round, so the tail blade is
    // never lit together with the others in this motion.
    const Case cases[] = {{100, "111110"}, {200, "000001"}, {9999, "000001"}, {10000, "111110"}};
    for (const Case& c : cases) {
        boss.model->SetMotionFrame(0, float(c.clock), false);
        boss.Think();
        ASSERT_EQ(boss.motionId, 63);
        EXPECT_EQ(LitBlades(boss), c.lit) << c.clock;
        if (c.lit[5] == '1') {
            EXPECT_FLOAT_EQ(boss.blades[5].laser.Live()->fade, 1.0f);
        }
    }
    // The move motions light all blades only late in the step.
    boss.PlayOwn(8);
    boss.model->SetMotionFrame(0, 6199.0f, false);
    boss.Think();
    EXPECT_EQ(LitBlades(boss), "000000");
}

TEST_F(RktFight, ItsAnswersFollowItsModeAndMotion)
{
    RKTBoss& boss = Boss();
    struct MapCase {
        uint8_t lifted;
        int32_t logical, motion;
    };
    // In the air the idle and damage motions are exchanged for the boss's own, such as 0 for 47,
    // while on the ground these numbers stay as they are. Number 42 is the same in both modes, and
    // 6 gives -1 in both, which means that there is no such motion.
    const MapCase maps[] = {{1, 0, 47}, {1, 23, 46}, {1, 41, 46}, {1, 24, 44}, {1, 29, 45}, {1, 42, 42},
                            {1, 6, -1}, {0, 0, 0},   {0, 6, -1},  {0, 23, 23}, {0, 42, 42}};
    for (const MapCase& c : maps) {
        boss.lifted = c.lifted;
        EXPECT_EQ(boss.MapMotion(c.logical), c.motion) << int(c.lifted) << " " << c.logical;
    }
    struct LifeCase {
        int32_t motion;
        float clock;
        bool finishing, takes;
    };
    // In the air the boss loses life only to a finishing player. The dive opens it for a while:
    // late in motion 64, still closed at 7000 but open at 7100, and early in motion 66, until
    // 7000.
    const LifeCase lives[] = {{47, 0, false, false}, {47, 0, true, true},       {48, 0, false, false},
                              {67, 0, false, false}, {64, 7000, false, false}, {64, 7100, false, true},
                              {66, 6900, false, true}, {66, 7000, false, false}, {50, 0, false, true}};
    for (const LifeCase& c : lives) {
        boss.motionId = c.motion;
        boss.motionFrame = int32_t(c.clock);
        hero.finishing = c.finishing;
        EXPECT_EQ(boss.TakesLifeDamage(), c.takes) << c.motion << " at " << c.clock;
    }
    hero.finishing = false;
    const int32_t flinchless[] = {48, 49, 52, 55, 58, 60, 63, 66};
    for (int32_t m : flinchless) {
        boss.motionId = m;
        EXPECT_EQ(boss.GetFlinchWindow(), 0) << m;
    }
    boss.motionId = 59;
    EXPECT_EQ(boss.GetFlinchWindow(), 2000);
    // Bit b stands for blade b. 0x20 is bit 5, the tail blade alone, as fits its cut in motion 63;
    // 0x19 is 1 + 8 + 16, so blades 0, 3 and 4 strike in motion 54.
    EXPECT_EQ(RKTBoss::HitPhaseBlades(63), 0x20u);
    EXPECT_EQ(RKTBoss::HitPhaseBlades(54), 0x19u);
    EXPECT_EQ(boss.GetAttackIndex(67), 15);
    EXPECT_FLOAT_EQ(boss.GetTableValue(15, 0), 30.000002f);
    EXPECT_FLOAT_EQ(boss.GetTableValue(16, 0), 0.0f);
}

TEST_F(RktFight, AWonBindEndsItsSceneWithABlowOnALivingPlayer)
{
    // The blow of 5 is sent in both passes, but only a living player is also knocked flat. The
    // dead one is the case that a check on the wrong side of the damage would get wrong.
    for (const float life : {50.0f, 0.0f}) {
        hero.body.life = life;
        hero.knockFlats = 0;
        hero.hits.clear();
        RKTBoss& boss = Boss();
        boss.lifted = 0;
        boss.HookB();
        EXPECT_EQ(boss.motionId, 14);
        EXPECT_NE(boss.flags & kActorNoGroundSnap, 0u);
        ASSERT_NE(MiniDemo::Current(), nullptr);
        boss.rktGlobalState.Execute(&boss);
        EXPECT_TRUE(hero.hits.empty()) << "the blow waits while the scene runs";
        // State 10 stands for a scene that is over but still present. The blow comes on the first
        // global frame that sees it, and the ground snap returns with it. The scene is still there
        // on the next frame, so the boss itself has to remember that the blow was given.
        MiniDemo::Current()->state = 10;
        boss.rktGlobalState.Execute(&boss);
        ASSERT_EQ(hero.hits.size(), 1u);
        EXPECT_FLOAT_EQ(hero.hits[0].damage, 5.0f);
        EXPECT_EQ(hero.knockFlats, life > 0.0f ? 1 : 0);
        EXPECT_EQ(boss.flags & kActorNoGroundSnap, 0u);
        EXPECT_EQ(hero.body.flags & kActorNoGroundSnap, 0u);
        boss.rktGlobalState.Execute(&boss);
        EXPECT_EQ(hero.hits.size(), 1u) << "once";
        // The running scene is dropped at the end of each pass, so that the next HookB starts its
        // own and does not meet one that is already at state 10.
        MiniDemo::Discard();
    }
}

} // namespace
