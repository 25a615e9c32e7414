// The rocket-fist robot: its tuning and answers, the windows in which it refuses hits, its attack choice by
// distance (and none without its fist), the fist's flight (homing, strike, grab, a single smash, the miss
// and the flight away, the release of the held player), fetching a lost fist, the rocket punch's launch and
// catch, the missiles' volleys and hits, the cannon beam's start and stop, and what dies with the boss.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>

#include "game2/boss/MOEBoss.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/chrfx/MoeMissile.h"
#include "game2/demo/MiniDemo.h"
#include "game2/enemy/BossBankStates.h"
#include "game2/model/GameUtility.h"
#include "game2/model/ModelNode.h"
#include "support/game2/BossHarness.h"
#include "support/game2/FakeMissileEffects.h"

namespace {

// State machine indices, as the tests use them with ChangeState. The motions seen in them are 46
// and 47 for the one-two, 49 to 51 for the hammer, 56 to 58 for the beam, and 59 and 61 for the
// rocket punch.
constexpr int32_t kMoeTestOneTwo = 14, kMoeTestSlap = 15, kMoeTestHammer = 16, kMoeTestLariat = 17,
                  kMoeTestMissiles = 18, kMoeTestBeam = 19, kMoeTestPunch = 20;

class MoeFight : public BossHarness {
protected:
    // The boss with its muzzles (four a side, 10 up), its beam nodes and its hands, held in the inert state.
    MOEBoss& Boss()
    {
        MOEBoss& boss = Load<MOEBoss>();
        // The loaded model is released before its pointer is overwritten, since nothing else here
        // would let go of it. The new one supplies the nodes that the missiles, beams and hands
        // are looked up by.
        Model::Release(boss.model);
        boss.model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}},
                                {"MISS_LA", {-5.0f, 10.0f, 1.0f}},
                                {"MISS_LB", {-5.0f, 10.0f, 2.0f}},
                                {"MISS_LC", {-5.0f, 10.0f, 3.0f}},
                                {"MISS_LD", {-5.0f, 10.0f, 4.0f}},
                                {"MISS_RA", {5.0f, 10.0f, 1.0f}},
                                {"MISS_RB", {5.0f, 10.0f, 2.0f}},
                                {"MISS_RC", {5.0f, 10.0f, 3.0f}},
                                {"MISS_RD", {5.0f, 10.0f, 4.0f}},
                                {"BEAM_L", {-5.0f, 12.0f, 0.0f}},
                                {"BEAM_R", {5.0f, 12.0f, 0.0f}},
                                {"hand_L", {-5.0f, 8.0f, 0.0f}},
                                {"hand_R", {5.0f, 8.0f, 0.0f}}});
        // The fist numbers its motions from 0, taken from the boss's own bank at 66: fist motion
        // 2, the strike, is boss motion 68 and fist motion 3, the grab, is 69. That is why tests
        // describe 68 and 69 to time the fist.
        for (int32_t i = 0; i < MoeRocketFist::kMotions; ++i)
            boss.fist.motions[i] = boss.GetMotion(66 + i);
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }
    // The fist with a model of its own, so its motions play.
    void GiveFistAModel(MOEBoss& boss) { boss.fist.model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}}}); }
    // Asks the slot for a live task, so a slot whose missile has gone does not count.
    static int32_t LiveMissiles(MOEBoss& boss)
    {
        int32_t n = 0;
        for (TaskSlot<MoeMissile>& slot : boss.missiles)
            n += slot.Live() != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(MoeFight, StartsWithItsLifeDistancesTuningAndAnswers)
{
    // The values do not simply rise with difficulty: at 3 the blade lock strength falls back to 5
    // while the damage gauge has the highest limit, 40, and does not decay.
    const struct {
        int32_t difficulty;
        uint8_t strength;
        float damageLimit, damageDecay, guardLimit;
    } tunings[] = {{0, 4, 25.0f, 0.02f, 10.0f}, {1, 5, 27.0f, 0.02f, 10.0f}, {2, 6, 30.0f, 0.025f, 12.0f},
                   {3, 5, 40.0f, 0.0f, 10.0f}};
    for (const auto& t : tunings) {
        // The difficulty is set before the boss is made, so each pass checks the tuning of a boss
        // created under it. It goes back to 1 for the checks after the loop.
        SetDifficulty(t.difficulty);
        MOEBoss& boss = Boss();
        EXPECT_EQ(boss.bladeLockStrength, t.strength) << t.difficulty;
        EXPECT_FLOAT_EQ(boss.damageGaugeLimit, t.damageLimit) << t.difficulty;
        EXPECT_FLOAT_EQ(boss.damageGaugeDecay, t.damageDecay) << t.difficulty;
        EXPECT_FLOAT_EQ(boss.guardGaugeLimit, t.guardLimit) << t.difficulty;
    }
    SetDifficulty(1);
    MOEBoss& boss = Boss();
    EXPECT_EQ(boss.maxLife, 160.0f);
    EXPECT_EQ(boss.idealDistance, 65.0f);
    EXPECT_GT(boss.closeRange, 15.0f);
    // The range is the very next float above 15, so a distance of exactly 15 is still less than
    // closeRange. The comparison is exact on purpose; writing 15 here would fail.
    EXPECT_EQ(boss.closeRange, std::nextafter(15.0f, 20.0f));
    EXPECT_EQ(boss.pursuitDistance, std::nextafter(120.0f, 200.0f));
    EXPECT_EQ(boss.farDistance, 200.0f);
    EXPECT_EQ(boss.distanceTolerance, 5.0f);
    EXPECT_EQ(boss.attackChance, 30);
    EXPECT_EQ(boss.guardChance, 50);
    EXPECT_EQ(boss.lockOnRange, 100000.0f);
    BossState* global = boss.machine.states[boss.machine.globalIndex];
    EXPECT_STREQ(global->GetName(), "MOEGlobalState");
    EXPECT_EQ(boss.GetDeathSoundId(), 387);
    for (const auto& [kind, sound] : std::map<int32_t, int32_t>{{1, 2000}, {3, 1998}, {6, 2003}, {7, -1}})
        EXPECT_EQ(boss.GetVoiceSoundId(kind), sound) << kind;
    // Rows by motion, with the beam's power the float just below 23.
    const struct {
        // Several motions share a row: 49 to 51 use row 3, 52 to 54 row 4, 56 to 58 row 6 and 59
        // to 62 row 7. The list tests the ends of these runs, with 45 and 63 just outside giving
        // -1.
        int32_t motion, row;
    } rows[] = {{45, -1}, {46, 0}, {47, 1}, {48, 2}, {49, 3}, {51, 3}, {52, 4}, {54, 4},
                {55, 5},  {56, 6}, {58, 6}, {59, 7}, {62, 7}, {63, -1}};
    for (const auto& r : rows)
        EXPECT_EQ(boss.GetAttackIndex(r.motion), r.row) << r.motion;
    EXPECT_EQ(boss.GetTableValue(3, 2), 6.0f);
    // This value comes back as the knock of the beam's hit in the beam contact test, where motion
    // 57 leads to row 6.
    EXPECT_EQ(boss.GetTableValue(6, 3), std::nextafter(23.0f, 0.0f));
    EXPECT_EQ(boss.GetTableValue(7, 0), 28.0f);
    EXPECT_EQ(boss.GetTableValue(8, 0), 0.0f);
    EXPECT_EQ(boss.GetBossRange(0), std::nextafter(120.0f, 200.0f));
    EXPECT_EQ(boss.GetBossRange(7), 450.0f);
    EXPECT_EQ(boss.GetBossRange(8), 0.0f);
    // Flinch windows, repeated hits, busy motions.
    const struct {
        // The entries sit at the edges of the spans. The flinch window is 0 in the early attack
        // motions 46 and 50, open again at 51, and closed at 53 and 55; repeated hits are allowed
        // at 53 and 57; busy runs from 46 to 64.
        int32_t motion, window;
        bool repeats, busy;
    } motions[] = {{45, 12000, false, false}, {46, 0, false, true},    {50, 0, false, true},
                   {51, 12000, false, true},  {53, 0, true, true},     {55, 0, false, true},
                   {57, 12000, true, true},   {64, 12000, false, true}, {65, 12000, false, false}};
    for (const auto& m : motions) {
        boss.motionId = m.motion;
        EXPECT_EQ(boss.GetFlinchWindow(), m.window) << m.motion;
        EXPECT_EQ(boss.QueryK(), m.repeats) << m.motion;
        EXPECT_EQ(boss.IsBusyMotion(), m.busy) << m.motion;
    }
    EXPECT_STREQ(MOEBoss::GetArmNodeName(0, 0), "ElbowL");
    EXPECT_STREQ(MOEBoss::GetArmNodeName(1, 1), "WristR");
    // The counters are drawn at random, so their bounds are checked over 200 draws: 1 to 3 hits
    // before a guard, and 0 to 3 guards.
    for (int i = 0; i < 200; ++i) {
        boss.ResetGuardCounters();
        EXPECT_GE(boss.hitsUntilGuard, 1);
        EXPECT_LE(boss.hitsUntilGuard, 3);
        EXPECT_GE(boss.guardsLeft, 0);
        EXPECT_LE(boss.guardsLeft, 3);
    }
}

TEST_F(MoeFight, RefusesAttacksBelow1328InTheDashTheLandingAndTheVolley)
{
    DescribeMotion(51, {.frames = 60, .channels = {}});
    // Motion 55 must be longer than 300 frames here, because the cases place its clock at 30000,
    // which is frame 300.
    DescribeMotion(55, {.frames = 320, .channels = {}});
    // The limits differ in kind. Motion 50 refuses from its start, motion 51 still refuses at
    // clock 3500 but not at 3600, and motion 55 refuses strictly between 5600 and 30000, so both
    // of those values let the hit through.
    const struct {
        int32_t motion, clock;
        bool refused;
    } cases[] = {{50, 0, true},     {51, 3500, true},  {51, 3600, false}, {55, 5600, false},
                 {55, 5601, true},  {55, 29999, true}, {55, 30000, false}, {49, 0, false}};
    MOEBoss& boss = Boss();
    int32_t attack = 100;
    for (const auto& c : cases) {
        boss.PlayOwn(c.motion);
        boss.model->SetMotionFrame(0, float(c.clock), false);
        // Each case gets an attack number of its own, from 101 to 108, so none asks about an
        // attack the boss has met before. These stay below 1328, while the second check adds 1328
        // and must pass even in the refusing windows.
        ++attack;
        EXPECT_EQ(boss.CanBeHit(attack, 0, false), !c.refused) << c.motion << " at " << c.clock;
        EXPECT_TRUE(boss.CanBeHit(1328 + attack, 0, false)) << "attack numbers from 1328 are never refused";
    }
}

TEST_F(MoeFight, ChoosesItsAttackByDistanceAndNoneWithoutItsFist)
{
    MOEBoss& boss = Boss();
    const double sixth = 1.0 / 6;
    // Both rows are made of sixths. Below 75 four attacks have one each and the beam two; above 75
    // the hammer, missiles and punch have one each and the beam the other three, which is the 0.5.
    const struct {
        float distance;
        std::map<int32_t, double> shares;
    } cases[] = {
        {74.9f, {{kMoeTestOneTwo, sixth}, {kMoeTestSlap, sixth}, {kMoeTestHammer, sixth}, {kMoeTestLariat, sixth},
                 {kMoeTestBeam, 2 * sixth}}},
        {75.1f, {{kMoeTestHammer, sixth}, {kMoeTestMissiles, sixth}, {kMoeTestPunch, sixth}, {kMoeTestBeam, 0.5}}},
    };
    constexpr int kChoices = 1800;
    for (const auto& c : cases) {
        std::map<int32_t, int> counts;
        for (int i = 0; i < kChoices; ++i) {
            boss.machine.ChangeState(kEnemyRoleHold);
            boss.distToPlayer = c.distance;
            // Reset before each try, because leaving the rocket punch before its catch marks the
            // fist as missing, and without the fist TryStartAttack refuses.
            boss.fistMissing = 0;
            EXPECT_TRUE(boss.TryStartAttack());
            ++counts[boss.machine.currentIndex];
            boss.machine.ChangeState(kEnemyRoleHold);
        }
        for (const auto& [state, share] : c.shares)
            EXPECT_NEAR(double(counts[state]) / kChoices, share, 0.04) << c.distance << ": " << state;
        // A listed state that was not drawn has been added with a count of 0 by the loop above, so
        // a larger size means a state outside the table was chosen.
        EXPECT_EQ(counts.size(), c.shares.size()) << c.distance;
    }

    // Exactly 75: the beam, without a draw.
    CrtSrand(77);
    // The number that follows seed 77 is noted and the seed set again. If choosing at exactly 75
    // used up a random number, the next CrtRand would no longer match.
    const int32_t next = CrtRand();
    CrtSrand(77);
    boss.distToPlayer = 75.0f;
    ASSERT_TRUE(boss.TryStartAttack());
    EXPECT_EQ(boss.machine.currentIndex, kMoeTestBeam);
    EXPECT_EQ(CrtRand(), next);
    boss.machine.ChangeState(kEnemyRoleHold);

    // Without its fist: no attack, no guard, and its idle is motion 16.
    boss.fistMissing = 1;
    boss.distToPlayer = 20.0f;
    EXPECT_FALSE(boss.TryStartAttack());
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleHold);
    // These counters would let the boss block. The same call succeeds further down once
    // fistMissing is 0 again, so the refusal comes from the missing fist and not from the
    // counters.
    boss.hitsUntilGuard = 0;
    boss.guardsLeft = 3;
    boss.motionId = 1;
    EXPECT_FALSE(boss.BlocksHit(0, 0));
    EXPECT_EQ(boss.MapMotion(0), 16);
    EXPECT_EQ(boss.MapMotion(2), 2);
    boss.fistMissing = 0;
    EXPECT_TRUE(boss.BlocksHit(0, 0));
    EXPECT_EQ(boss.MapMotion(0), 0);
    EXPECT_EQ(boss.MapMotion(77), 77) << "no upper limit";
}

TEST_F(MoeFight, TheFistHomesStrikesGrabsAndSmashesTheHeldPlayerOnce)
{
    // The grab motion (fist motion 3) runs 120 frames: the smash falls at its clock 8000.
    DescribeMotion(69, {.frames = 120, .channels = {}});
    DescribeMotion(68, {.frames = 5, .channels = {}});
    MOEBoss& boss = Boss();
    GiveFistAModel(boss);
    MoeRocketFist& fist = boss.fist;
    // Away from the origin, where other suites leave bodies.
    const Vec3 start = {500.0f, 0.0f, 500.0f};
    PutPlayer({500.0f, 0.0f, 700.0f});
    fist.position = start;
    // The fist starts turned away by 0.3 radians although the player stands straight along +z, so
    // ending near yaw 0 shows that it steered.
    fist.yaw = 0.3f;
    fist.state = 1;
    fist.Update();
    EXPECT_EQ(fist.state, 2);
    float lastSpeed = fist.speed;
    int frames = 0;
    while (fist.state == 2 && frames < 400) {
        // Measured before the update, because the fist decides by the distance it had before this
        // frame's move. 1600 is 40 squared, which avoids a square root.
        const float before = fist.PlayerDistance2();
        fist.Update();
        ++frames;
        EXPECT_LE(fist.speed, 5.0f);
        EXPECT_GE(fist.speed, lastSpeed);
        lastSpeed = fist.speed;
        EXPECT_EQ(fist.state == 3, before < 1600.0f) << "the strike starts within 40 of the player";
    }
    ASSERT_EQ(fist.state, 3);
    // The run is long enough to reach the top speed: even from a standstill, 50 frames at 0.1 more
    // each cover 0.1 + 0.2 + ... + 5.0 = 127.5, and there are 160 units between the start and the
    // strike distance.
    EXPECT_EQ(fist.speed, 5.0f) << "the speed rose by 0.1 a frame to 5";
    EXPECT_EQ(fist.motionIndex, 2);
    // Wrapped first, because a yaw just under a full turn also points at the player but would not
    // compare as close to 0.
    EXPECT_NEAR(WrapAngle(fist.yaw), 0.0f, 0.05f) << "turned toward the player";

    // The strike ends: the player in reach and in front is grabbed.
    for (int i = 0; i < 10 && fist.state == 3; ++i)
        fist.Update();
    ASSERT_EQ(fist.state, 4);
    EXPECT_FALSE(hero.inputEnabled);
    ASSERT_EQ(hero.namedMotions.size(), 1u);
    EXPECT_EQ(hero.namedMotions[0].name, "WYLA50000.GA2");
    EXPECT_EQ(hero.namedMotions[0].motion, boss.GetMotion(65));
    EXPECT_NEAR(hero.body.rotation.y, WrapAngle(fist.yaw + kPi), 1e-4f) << "facing the fist";
    // The held player's motion (none here) has stopped at once: it is knocked flat and given its control back.
    fist.Update();
    EXPECT_EQ(hero.knockFlats, 1);
    EXPECT_TRUE(hero.inputEnabled);

    // The hit list is compared around each update to find the moment of the blow. The -1 marks
    // that none has landed yet, so a second one would fail at once.
    int smashFrame = -1;
    for (int i = 0; i < 200 && fist.state == 4; ++i) {
        const size_t before = hero.hits.size();
        fist.Update();
        if (hero.hits.size() != before) {
            EXPECT_EQ(smashFrame, -1) << "a single smash";
            smashFrame = fist.MotionTime();
        }
    }
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 8.0f);
    EXPECT_EQ(hero.hits[0].attacker, &boss);
    EXPECT_EQ(hero.hits[0].flags, 0x88u);
    // The clock moves on in steps and may not stop at 8000 exactly, so two frames of slack are
    // allowed after it.
    EXPECT_GE(smashFrame, 8000);
    EXPECT_LT(smashFrame, 8200);
    EXPECT_EQ(fist.state, 7);
}

TEST_F(MoeFight, AFistThatMissesClimbsAwayUntilThreeHundredFromThePlayer)
{
    // With yaw 0 the fist faces +z from z 500, and each case spoils one condition of the grab. For
    // the second, atan(17.3 / 10) is 60 degrees at a distance of only 20; the third is straight
    // ahead but 46 away.
    const struct {
        const char* what;
        Vec3 player;
        bool hittable;
        int32_t playerMotion;
    } cases[] = {
        {"behind the fist", {500.0f, 0.0f, 470.0f}, true, 0},
        {"60 degrees off", {517.3f, 0.0f, 510.0f}, true, 0},
        {"out of reach", {500.0f, 0.0f, 546.0f}, true, 0},
        {"may not be hit", {500.0f, 0.0f, 520.0f}, false, 0},
        {"in its event motion", {500.0f, 0.0f, 520.0f}, true, 896},
    };
    for (const auto& c : cases) {
        MOEBoss& boss = Boss();
        MoeRocketFist& fist = boss.fist;
        PutPlayer(c.player);
        hero.hittable = c.hittable;
        hero.body.motionId = c.playerMotion;
        fist.position = {500.0f, 0.0f, 500.0f};
        fist.yaw = 0.0f;
        fist.pitch = 0.0f;
        fist.state = 3;
        // The fist has no model of its own here, so the strike has no motion to wait for and is
        // judged in this one update.
        fist.Update();
        EXPECT_EQ(fist.state, 5) << c.what;
        EXPECT_EQ(fist.motionIndex, 4) << c.what;
        EXPECT_EQ(fist.releasePending, 0) << c.what;
        // The miss gets one update of its own before the flight away, which begins in state 6.
        fist.Update();
        ASSERT_EQ(fist.state, 6) << c.what;
        int frames = 0;
        while (fist.state == 6 && frames < 2000) {
            fist.Update();
            ++frames;
        }
        EXPECT_EQ(fist.state, 7) << c.what;
        // 90000 is 300 squared.
        EXPECT_GT(fist.PlayerDistance2(), 90000.0f) << c.what;
        EXPECT_FLOAT_EQ(fist.pitch, -1.5708f) << c.what << ": climbing 2 degrees a frame to straight up";
        EXPECT_EQ(fist.speed, 4.0f) << c.what;
        // At 2 degrees a frame the turn to straight up takes 45 frames. At a steady speed of 4 its
        // radius is 4 / 0.0349, about 115, so the fist drifts 115 sideways and then rises; with
        // the player 30 behind, over 260 of height is needed to be 300 away.
        EXPECT_GT(fist.position.y, 250.0f) << c.what;
        EXPECT_TRUE(hero.hits.empty()) << c.what;
        // The player outlives each case's boss, so its flags are put back.
        hero.hittable = true;
        hero.body.motionId = 0;
    }
}

TEST_F(MoeFight, TheRocketPunchLaunchesTheFistAndALostFistIsFetchedAfter360TicksFarAway)
{
    DescribeMotion(59, {.frames = 60, .channels = {}});
    DescribeMotion(61, {.frames = 30, .channels = {}});
    MOEBoss& boss = Boss();
    PutPlayer({0.0f, 0.0f, 600.0f});
    boss.ChangeState(kMoeTestPunch);
    ASSERT_EQ(boss.motionId, 59);
    // The loop also ends if motion 59 runs out, so a launch that fails cannot hang the test; the
    // check of fist.state after it tells the two endings apart.
    while (boss.fist.state == 0 && boss.motionId == 59)
        Frame(boss);
    EXPECT_GE(boss.MotionClock(), 5600);
    EXPECT_LT(boss.MotionClock(), 5800);
    EXPECT_NE(boss.fist.state, 0) << "launched at the launch motion's clock 5600";
    EXPECT_EQ(boss.fist.visible, 1);
    EXPECT_FALSE(boss.model->FindNodeByName("hand_L")->visible);

    // Called off before the catch: the fist is lost.
    boss.ChangeState(kEnemyRoleHold);
    EXPECT_EQ(boss.fistMissing, 1);

    // The global step fetches it after more than 360 ticks, more than 80 from the player.
    struct Case {
        float distance;
        int32_t ticks;
        bool fetch;
    };
    // Both limits are strict: 81 away with 361 ticks fetches, while exactly 80 or exactly 360 does
    // not. The fetching case comes first, so the later ones leave the boss in hold, as the
    // assertion after the loop requires.
    for (const Case& c : {Case{81.0f, 361, true}, Case{80.0f, 361, false}, Case{81.0f, 360, false}}) {
        boss.machine.ChangeState(kEnemyRoleHold);
        boss.distToPlayer = c.distance;
        boss.fistMissingTicks = c.ticks;
        // The global step is called by itself, without a frame, so it works on the distance and
        // tick count set just above and not on the player's real place, 600 away.
        boss.moeGlobalState.Execute(&boss);
        EXPECT_EQ(boss.machine.currentIndex == kMoeTestPunch, c.fetch) << c.distance << " " << c.ticks;
    }
    // Fetching starts with the catch and calls the fist back wherever it is.
    ASSERT_EQ(boss.machine.currentIndex, kEnemyRoleHold);
    boss.fist.position = {300.0f, 50.0f, 300.0f};
    // State 2 is the homing flight, so the fist is still hunting when it is called back. With the
    // fist missing, entering the punch skips launch motion 59 and goes straight to catch motion
    // 61.
    boss.fist.state = 2;
    boss.ChangeState(kMoeTestPunch);
    EXPECT_EQ(boss.motionId, 61);
    EXPECT_EQ(boss.fist.motionIndex, 1);
    EXPECT_EQ(boss.fist.position.x, boss.position.x);
    FramesWhileIn(boss, kMoeTestPunch, 100);
    EXPECT_EQ(boss.fistMissing, 0) << "caught at the catch motion's clock 2600";
    EXPECT_EQ(boss.fist.visible, 0);
    EXPECT_EQ(boss.fist.state, 0) << "parked, no longer hunting";
    EXPECT_TRUE(boss.model->FindNodeByName("hand_R")->visible);
    EXPECT_NE(boss.machine.currentIndex, kMoeTestPunch);
}

TEST_F(MoeFight, VolleysFireFromEachMuzzleIntoFreeSlotsAndAMissileHitsOnce)
{
    MOEBoss& boss = Boss();
    hero.inputEnabled = false;
    boss.FireMissiles(0);
    EXPECT_EQ(LiveMissiles(boss), 0) << "nothing while the player is held";
    hero.inputEnabled = true;
    // Side 0 is the left and side 1 the right, four muzzles each, hence 8 missiles.
    boss.FireMissiles(0);
    boss.FireMissiles(1);
    EXPECT_EQ(LiveMissiles(boss), 8);
    ASSERT_NE(boss.missiles[0].Live(), nullptr);
    EXPECT_EQ(boss.missiles[0].task->position.x, -5.0f) << "from the first left muzzle";
    EXPECT_EQ(boss.missiles[0].task->target, &hero.body);
    // Six more volleys would bring the total to 8 + 24 = 32, two more than there are slots, so the
    // last one is cut short.
    for (int i = 0; i < 6; ++i)
        boss.FireMissiles(i % 2);
    EXPECT_EQ(LiveMissiles(boss), MOEBoss::kMissileSlots) << "30 slots at most";

    // A missile whose last step crosses the player's sphere hits it once.
    MOEBoss& other = Boss();
    PutPlayer({600.0f, 0.0f, 600.0f});
    MoeMissile* missile = MoeMissile::Create({600.0f, 5.0f, 585.0f}, nullptr, 0.0f);
    // Position, velocity and yaw are overwritten after creation so that the step is known exactly:
    // 15 along +z, with the missile 5 short of the player. The hit's direction is then plain +z.
    missile->position = {600.0f, 5.0f, 595.0f};
    missile->velocity = {0.0f, 0.0f, 15.0f};
    missile->yaw = 0.0f;
    other.missiles[4].Hold(missile);
    other.AfterStateUpdate();
    ASSERT_EQ(hero.hits.size(), 1u);
    const FakeEnemyPlayer::Hit& hit = hero.hits[0];
    EXPECT_EQ(hit.damage, 3.0f);
    EXPECT_EQ(hit.knock, 10.0f);
    EXPECT_EQ(hit.flags, 132u);
    EXPECT_NEAR(hit.direction.z, 1.0f, 1e-5f);
    EXPECT_EQ(hit.attacker, &other);
    EXPECT_EQ(Plays(1915), 1);
    other.AfterStateUpdate();
    EXPECT_EQ(hero.hits.size(), 1u) << "a missile that has hit never hits again";
}

TEST_F(MoeFight, TheBeamStartsAfter46TicksAndStopsOnceThePlayerIsBehindOrAfter220)
{
    DescribeMotion(56, {.frames = 5, .channels = {}});
    // The beam starts and stops on the first tick past its limit, so 46 gives 47 and 220 gives
    // 221. A player who steps behind ends it sooner, in that same tick.
    const struct {
        const char* what;
        int32_t behindAt; // the tick the player steps behind the boss (-1 never)
        int32_t stopsAt;
    } cases[] = {{"player in front", -1, 221}, {"player behind at 100", 100, 100}};
    for (const auto& c : cases) {
        MOEBoss& boss = Boss();
        PutPlayer({0.0f, 0.0f, 60.0f});
        boss.ChangeState(kMoeTestBeam);
        while (boss.motionId == 56)
            Frame(boss);
        ASSERT_EQ(boss.motionId, 57) << c.what;
        int32_t startedAt = -1, stoppedAt = -1;
        for (int32_t tick = 1; tick <= 300 && stoppedAt == -1; ++tick) {
            // The player moves before the frame is run, so the boss notices in the tick that is
            // being counted.
            if (tick == c.behindAt)
                PutPlayer({0.0f, 0.0f, -60.0f});
            Frame(boss);
            if (startedAt == -1 && boss.moeAtkState_CannonBeamState.beamsOn != 0)
                startedAt = tick;
            if (boss.motionId == 58)
                stoppedAt = tick;
        }
        EXPECT_EQ(startedAt, 47) << c.what;
        EXPECT_EQ(stoppedAt, c.stopsAt) << c.what;
        EXPECT_EQ(boss.beamSound, 0u) << c.what << ": the loop stopped";
        EXPECT_EQ(Plays(1940), 1) << c.what;
        // Plays counts over the whole test, so the record is emptied to let the next case expect 1
        // again.
        sounds.calls.clear();
    }
}

TEST_F(MoeFight, DestroyingTheBossKillsItsMissilesAndBeams)
{
    // Made with new and not through the harness, because this test deletes the boss itself.
    auto* boss = new MOEBoss();
    boss->missiles[3].Hold(MoeMissile::Create({0.0f, 0.0f, 0.0f}, nullptr, 0.0f));
    MoeMissile* missile = boss->missiles[3].task;
    // The handle is taken while the missile still exists; after the delete and the flush the raw
    // pointer could no longer be used to ask whether it is gone.
    const TaskHandle handle(missile);
    delete boss;
    TaskManager::Flush();
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(MoeFight, ABeamTouchingThePlayerHurtsWithTheBeamsValues)
{
    MOEBoss& boss = Boss();
    // Away from the origin, where other suites leave bodies.
    boss.position = {800.0f, 0.0f, 800.0f};
    PutPlayer({800.0f, 0.0f, 830.0f});
    // Both bodies were moved by hand, so what the boss knows of the player is refreshed before it
    // attacks.
    boss.SensePlayer();
    // The playing motion decides the hit's values: 57 becomes the attack number and selects row 6
    // of the table.
    boss.PlayOwn(57, true);
    boss.beams[0].Hold(GenBeam::CreateAt({}, {800.0f, 0.0f, 800.0f}, 1.0f, {0.0f, 0.0f, 1.0f}, 1.0f));
    ASSERT_NE(boss.beams[0].Live(), nullptr);
    boss.beams[0].task->stageTest = 0;
    // Only the tasks are run here, not the boss, which gives the beam time to extend over the 30
    // units to the player before contact is tested.
    for (int i = 0; i < 60; ++i)
        TaskManager::UpdatePass();
    // The boss is turned after the beam was laid along +z. A hit direction with x = sin(0.25),
    // about 0.25, therefore comes from the boss's yaw and not from the beam, whose x is 0.
    boss.rotation.y = 0.25f;
    boss.UpdateAttack();
    ASSERT_EQ(hero.hits.size(), 1u);
    const FakeEnemyPlayer::Hit& hit = hero.hits[0];
    EXPECT_EQ(hit.damage, 0.32f);
    EXPECT_EQ(hit.attackId, 57);
    EXPECT_EQ(hit.knock, std::nextafter(23.0f, 0.0f));
    EXPECT_EQ(hit.flags, 1u) << "the player standing";
    EXPECT_NEAR(hit.direction.x, std::sin(0.25f), 1e-5f);
    EXPECT_EQ(Plays(1916), 1);

    // A hit the player turns aside feeds the boss's guard gauge instead.
    hero.takesHits = false;
    hero.body.lifeState = 1;
    // The first hit leaves a cooldown behind, so it is cleared to let the second contact count
    // straight away.
    boss.hitCooldown = 0;
    const float gauge = boss.guardGauge;
    boss.UpdateAttack();
    ASSERT_EQ(hero.hits.size(), 2u);
    EXPECT_EQ(hero.hits[1].flags, 4u) << "the player down";
    EXPECT_FLOAT_EQ(boss.guardGauge, gauge + 0.02f);
    // The count is still 1: a hit that is turned aside does not play the sound of one that lands.
    EXPECT_EQ(Plays(1916), 1);
    hero.body.lifeState = 0;
}

TEST_F(MoeFight, TheOneTwoGrabsAtItsClock3800AndTheSceneEndReleasesThePlayer)
{
    DescribeMotion(46, {.frames = 5, .channels = {}});
    DescribeMotion(47, {.frames = 60, .channels = {}});
    MOEBoss& boss = Boss();
    boss.aggressionMode = 0;
    PutPlayer({0.0f, 0.0f, 10.0f});
    // The grab depends on what the player is doing: with this motion it holds, while the last part
    // of the test sets motion 0 and gets the miss.
    hero.body.motionId = 170 + hero.motionSetOffset;
    boss.ChangeState(kMoeTestOneTwo);
    int32_t grabClock = -1;
    for (int i = 0; i < 100 && boss.machine.currentIndex == kMoeTestOneTwo; ++i) {
        // Read before the frame, so the last value is the clock at which the one-two gave way to
        // the catch.
        if (boss.motionId == 47)
            grabClock = boss.MotionClock();
        Frame(boss);
    }
    ASSERT_EQ(boss.machine.currentIndex, MOEBoss::kCatch);
    EXPECT_EQ(grabClock, 3800);
    EXPECT_EQ(boss.motionId, 14) << "the grab holds";
    // catchDemo is 0 while the grab's scene is attached and -1 when there is none, so the same
    // field tells a held grab, an ended one and a miss apart.
    EXPECT_EQ(boss.catchDemo, 0);
    EXPECT_NE(boss.flags & kActorNoGroundSnap, 0u);
    EXPECT_NE(hero.body.flags & kActorNoGroundSnap, 0u);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    Frame(boss, 3);
    EXPECT_EQ(hero.knockFlats, 0) << "the scene still runs";
    demo->state = 10;
    Frame(boss);
    EXPECT_EQ(hero.knockFlats, 1);
    EXPECT_EQ(boss.catchDemo, -1);
    EXPECT_EQ(boss.flags & kActorNoGroundSnap, 0u);
    EXPECT_EQ(hero.body.flags & kActorNoGroundSnap, 0u);
    EXPECT_NE(boss.flags & kActorSolid, 0u) << "collision on again once the grab is left";
    EXPECT_NE(boss.machine.currentIndex, MOEBoss::kCatch);

    // Out of the player's attack range the grab misses.
    MOEBoss& other = Boss();
    hero.body.motionId = 0;
    other.distToPlayer = 10.0f;
    // The catch is entered directly, at a distance of 10, so its own check has to turn the grab
    // down; the boss then plays motion 63 and starts no scene.
    other.ChangeState(MOEBoss::kCatch);
    EXPECT_EQ(other.motionId, 63);
    EXPECT_EQ(other.catchDemo, -1);
}

TEST_F(MoeFight, TheHammerDashEndsAfter150TicksOr40NearThePlayer)
{
    DescribeMotion(49, {.frames = 2, .channels = {}});
    // The dash ends on the first tick past its limit: 151 for the far player, and 41 for one near
    // enough to use the shorter limit of 40.
    const struct {
        const char* what;
        float distance;
        int32_t ticks;
    } cases[] = {{"far", 500.0f, 151}, {"near", 50.0f, 41}};
    for (const auto& c : cases) {
        MOEBoss& boss = Boss();
        // Distances are measured from the boss's sight point, which stays put on the bench.
        PutPlayer({0.0f, 0.0f, c.distance});
        boss.ChangeState(kMoeTestHammer);
        while (boss.motionId == 49)
            Frame(boss);
        ASSERT_EQ(boss.motionId, 50) << c.what;
        EXPECT_NE(boss.boosterSound, 0u);
        EXPECT_FALSE(boss.CanBeHit(5, 0, false)) << "not during the dash";
        int32_t ticks = 0;
        // The cap of 300 is well past both limits, so a dash that does not end fails on its tick
        // count and does not hang.
        while (boss.motionId == 50 && ticks < 300) {
            Frame(boss);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.what;
        EXPECT_EQ(boss.motionId, 51) << c.what;
        EXPECT_EQ(Plays(1919), 1) << c.what;
        sounds.calls.clear();
    }
}

TEST_F(MoeFight, TheSpacingChoiceFollowsDistanceAndMood)
{
    MOEBoss& boss = Boss();
    MOEMeasureDistState& spacing = *MOEMeasureDistState::Instance();
    // The mood changes the answer at similar distances: at 251 an aggressive boss goes to state 2,
    // while a calm one at 260 goes to state 4 and needs a greater distance, such as 500, for state
    // 2. At 210 the calm boss makes no change.
    const struct {
        bool aggressive;
        float distance;
        int32_t next; // -1: stays
    } cases[] = {{true, 150.0f, 6},  {true, 249.0f, 6},  {true, 251.0f, 2},    {false, 210.0f, -1},
                 {false, 240.0f, 6}, {false, 500.0f, 2}, {false, 140.0f, 6},   {true, 460.0f, 2},
                 {false, 230.0f, 6}, {false, 260.0f, 4}, {false, 449.0f, 4}};
    for (const auto& c : cases) {
        boss.machine.ChangeState(kEnemyRoleHold);
        boss.attackCounter = 3;
        boss.aggressionMode = c.aggressive ? 1 : 0;
        boss.distToPlayer = c.distance;
        // The spacing state is asked directly while the machine stands in hold, so a decision to
        // stay shows as hold left in place.
        spacing.CheckTransition(&boss);
        // A state whose Enter decides at once leaves the chosen one as the previous state.
        if (c.next == -1) {
            EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleHold) << c.aggressive << " at " << c.distance;
        } else {
            EXPECT_TRUE(boss.machine.currentIndex == c.next || boss.machine.previousIndex == c.next)
                << c.aggressive << " at " << c.distance << ": " << boss.machine.previousIndex << " then "
                << boss.machine.currentIndex;
        }
    }

}

TEST_F(MoeFight, GroundImpactsFallOnceWhenTheClockPassesTheirMarkHoweverFarAFrameGoes)
{
    FakeMissileGround ground;
    DescribeMotion(56, {.frames = 60, .channels = {}});
    DescribeMotion(45, {.frames = 60, .channels = {}});
    MOEBoss& boss = Boss();
    boss.PlayOwn(56);
    // The counts are running totals. Motion 56's mark lies after 2750, and the later jump to 2850
    // already sets it off, so the step to 2950 gives one reaction and the steps beyond it add
    // none.
    const struct {
        float clock;
        size_t reactions;
    } steps[] = {{2600.0f, 0}, {2750.0f, 0}, {2950.0f, 1}, {3100.0f, 1}, {5000.0f, 1}};
    for (const auto& step : steps) {
        boss.model->SetMotionFrame(0, step.clock, false);
        // Think is called without running a frame, so the clock it sees is exactly the one just
        // set.
        boss.Think();
        EXPECT_EQ(ground.reactions.size(), step.reactions) << "motion 56 at " << step.clock;
    }
    // The same mark in another motion, and motion 56 run again, count afresh.
    boss.PlayOwn(45);
    // The clock jumps from the start of the motion straight past 3600 in one step; an impact
    // tested by equality with the mark would be missed.
    boss.model->SetMotionFrame(0, 3700.0f, false);
    boss.Think();
    EXPECT_EQ(ground.reactions.size(), 2u) << "motion 45 passes 3600";
    // Starting motion 56 again must forget that its mark was already passed, or the total would
    // stay at 2.
    boss.PlayOwn(56);
    boss.model->SetMotionFrame(0, 2850.0f, false);
    boss.Think();
    EXPECT_EQ(ground.reactions.size(), 3u);
    // Each impact asks the stage's ground for its reaction at the boss, and leaves no mark of its own.
    for (const Vec3& at : ground.reactions) {
        EXPECT_EQ(at.x, boss.position.x);
        EXPECT_EQ(at.y, boss.position.y);
        EXPECT_EQ(at.z, boss.position.z);
    }
    EXPECT_TRUE(ground.marks.empty());
}

} // namespace
