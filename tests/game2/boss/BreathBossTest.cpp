// The breath boss: its tuning and answers, its attack choice by life, the chop by where the player stands,
// its hand blows, the breath's push, the mouth beam's touch and bind, the bind's clash sound, the reflected
// beam that lays it down, its light-hit count and the counter scene after a won bind.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "game2/boss/BreathBoss.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/demo/MiniDemo.h"
#include "support/game2/BossHarness.h"
#include "support/game2/FakeCameraShake.h"

namespace {

// State numbers as the boss's machine reports them in currentIndex; they have to agree with the
// order of its states.
constexpr int32_t kBreathTestBlow = 11, kBreathTestPunch = 12, kBreathTestChop = 13, kBreathTestBeam = 14;

class BreathFight : public BossHarness {
protected:
    // The boss with its hands 30 ahead of it, its forearms, its mouth 40 up and its nose; held in the inert
    // state unless a test lets it run.
    BreathBoss& Boss()
    {
        // The loaded model is swapped for one with known node places, which the distances in the
        // tests below are worked out from. SetUpParts has to come after the swap, so that the boss
        // works with the new nodes and not with those of the released model.
        BreathBoss& boss = Load<BreathBoss>();
        Model::Release(boss.model);
        boss.model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}},
                                {"MFGRRA", {10.0f, 5.0f, 30.0f}},
                                {"MFGRLA", {-10.0f, 5.0f, 30.0f}},
                                {"WRISTR", {10.0f, 10.0f, 25.0f}},
                                {"ELBOWR", {10.0f, 20.0f, 5.0f}},
                                {"WRISTL", {-10.0f, 10.0f, 25.0f}},
                                {"ELBOWL", {-10.0f, 20.0f, 5.0f}},
                                {"SPIT", {0.0f, 40.0f, 5.0f}},
                                {"NOSEA", {0.0f, 45.0f, 6.0f}}});
        boss.SetUpParts();
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }
};

TEST_F(BreathFight, StartsWithItsLifeTuningAndAnswers)
{
    BreathBoss& boss = Boss();
    EXPECT_EQ(boss.maxLife, 200.0f);
    EXPECT_EQ(boss.life, 200.0f);
    EXPECT_EQ(boss.idealDistance, 20.0f);
    EXPECT_NE(boss.flags2 & kActor2NoCulling, 0u);
    EXPECT_EQ(boss.bladeLockTime, 48000);
    EXPECT_EQ(boss.bladeLockStrength, 15);
    EXPECT_EQ(boss.attackChance, 40);
    EXPECT_EQ(boss.guardChance, 0);
    EXPECT_EQ(Plays(2889), 1) << "its ambient sound";
    EXPECT_NE(boss.breathEmitter.Live(), nullptr);
    EXPECT_EQ(boss.GetDeathSoundId(), 393);
    for (const auto& [kind, sound] : std::map<int32_t, int32_t>{{1, 2289}, {3, 2288}, {6, 2291}, {7, -1}})
        EXPECT_EQ(boss.GetVoiceSoundId(kind), sound) << kind;
    // Motion 47 is one of its hand blows, yet it has no row in the attack table.
    EXPECT_EQ(boss.GetAttackIndex(47), -1);
    EXPECT_EQ(boss.GetTableValue(1, 3), 30.0f);
    EXPECT_EQ(boss.GetTableValue(2, 0), 0.0f);
    // The pairs sit on both edges of a range: 58 and 62 have the long window, their neighbours 57
    // and 63 have none.
    for (const auto& [motion, window] : std::map<int32_t, int32_t>{{57, 0}, {58, 2000000}, {62, 2000000}, {63, 0}}) {
        boss.PlayOwn(motion);
        EXPECT_EQ(boss.GetFlinchWindow(), window) << motion;
    }
    // Hits are refused in its evasion, death and finish roles, whatever the player does.
    for (const auto& [state, refused] : std::map<int32_t, bool>{{6, true}, {8, true}, {10, true}, {1, false}, {5, false}}) {
        // The index is written directly so that no state is entered or left; only the answer for
        // that number is asked. That is also why it is put back by hand after the loop.
        boss.machine.currentIndex = state;
        // Being static, the counter keeps rising through the loop, and each question is about an
        // attack number not used before. No answer can then depend on an earlier one.
        static int32_t attack = 500;
        EXPECT_EQ(boss.CanBeHit(++attack, 0, false), !refused) << state;
    }
    boss.machine.currentIndex = kEnemyRoleHold;
}

// Its blows shake the camera under the names of its own motions, once each as the motion passes the blow's
// frame; the same motions under another boss's names shake nothing.
TEST_F(BreathFight, ItsOwnBlowMotionsShakeTheCameraOnceAtTheirFrame)
{
    struct ShakeCase {
        const char* file;
        int32_t shake;        // -1: none
        float amplitude;
        float firstFrame;     // the first whole frame at which the shake has started
    };
    // The third name has the digits of the first under another prefix, and the fourth has one
    // digit too many. Both must stay still, so a name counts only when the whole of it matches.
    const ShakeCase cases[] = {
        {"JB3A03600.GA2", 1, 12.0f, 36.0f},
        {"JB3A03500.GA2", 11, 1.0f, 52.0f},
        {"WX5A03600.GA2", -1, 0.0f, 0.0f},
        {"JB3A036000.GA2", -1, 0.0f, 0.0f},
    };
    BreathBoss& boss = Boss();
    FakeCameraShake shakes;
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.file);
        shakes.starts.clear();
        boss.PlayOwn(48);
        ASSERT_TRUE(boss.model->SetMotionFrame(0, 0.0f, false));
        // The name is replaced after PlayOwn has started the motion and the frame is back at 0, so
        // every case runs the same motion and differs only in its name.
        boss.model->motionFileName = c.file;
        float startedAt = -1.0f;
        for (int32_t frame = 1; frame < kDefaultFrames; ++frame) {
            boss.model->UpdateMotion(-1.0f, nullptr);
            // Only the first frame with a shake is kept, while the loop runs on; the count of one
            // afterwards shows that it did not start again. The slot counts in hundredths of a
            // frame, hence the division: 3600 is frame 36.
            if (startedAt < 0.0f && !shakes.starts.empty())
                startedAt = boss.model->slots[0].frame / 100.0f;
        }
        if (c.shake < 0) {
            EXPECT_TRUE(shakes.starts.empty());
            continue;
        }
        ASSERT_EQ(shakes.starts.size(), 1u);
        EXPECT_EQ(shakes.starts[0], std::make_pair(c.shake, c.amplitude));
        EXPECT_FLOAT_EQ(startedAt, c.firstFrame);
    }
}

TEST_F(BreathFight, AtFullLifeOnlyPunchesAndChopsAndBelowSixtyPercentAlsoBlowsAndFires)
{
    BreathBoss& boss = Boss();
    // Sixty percent of 200 is 120, so 119 is just under the line. There the blow takes 1/7 and the
    // other 6/7 is split 1 : 2 : 2 between punch, chop and beam, which makes 6/35, 12/35 and
    // 12/35.
    const struct {
        float life;
        std::map<int32_t, double> shares;
    } cases[] = {
        {200.0f, {{kBreathTestPunch, 0.25}, {kBreathTestChop, 0.75}}},
        {119.0f,
         {{kBreathTestBlow, 1.0 / 7}, {kBreathTestPunch, 6.0 / 35}, {kBreathTestChop, 12.0 / 35},
          {kBreathTestBeam, 12.0 / 35}}},
    };
    // The choice is random. Over 2000 draws a share strays by a standard deviation of at most
    // about 0.011, so the tolerance of 0.035 is some three of these. Fewer draws would need a
    // wider one.
    constexpr int kChoices = 2000;
    for (const auto& c : cases) {
        boss.life = c.life;
        std::map<int32_t, int> counts;
        for (int i = 0; i < kChoices; ++i) {
            // Each draw starts from the inert state, so that the attack chosen before has been
            // left.
            boss.ChangeState(kEnemyRoleHold);
            boss.StartAttack();
            ++counts[boss.machine.currentIndex];
        }
        // Two passes are needed: this one catches a state that should not occur at this life, the
        // next one a share that is off, including a state that was never chosen and so counts 0.
        for (const auto& [state, count] : counts)
            EXPECT_TRUE(c.shares.count(state) != 0) << c.life << ": state " << state;
        for (const auto& [state, share] : c.shares)
            EXPECT_NEAR(double(counts[state]) / kChoices, share, 0.035) << c.life << ": state " << state;
    }
    boss.ChangeState(kEnemyRoleHold);
}

TEST_F(BreathFight, ChopsWithTheHandAndSwingForWhereThePlayerStands)
{
    // The sign of x picks the set, 48 to 50 for negative and 51 to 53 from 0 up. Within a set z
    // picks the motion: above 50 the first, from 50 down to -50 the second, below that the third.
    // The cases sit on these edges, such as -50 giving 52 and -50.5 giving 53.
    const struct {
        float x, z;
        int32_t motion;
    } cases[] = {{-5.0f, 51.0f, 48}, {-5.0f, 50.0f, 49}, {-5.0f, -51.0f, 50}, {0.0f, 60.0f, 51},
                 {0.0f, 0.0f, 52},   {30.0f, -50.0f, 52}, {30.0f, -50.5f, 53}};
    for (const auto& c : cases)
        EXPECT_EQ(BreathBoss::Chop::MotionFor(c.x, c.z), c.motion) << c.x << " " << c.z;

    // On the easiest difficulty every chop is followed by the idle wait; otherwise by the next choice.
    DescribeMotion(52, {.frames = 5});
    for (int32_t level : {0, 1}) {
        SetDifficulty(level);
        BreathBoss& boss = Boss();
        PutPlayer({0.0f, 0.0f, 0.0f});
        // The boss's own copy of the place is set too, because entering the state picks the motion
        // at once, before any frame has run. At (0, 0) that is 52, the motion made five frames
        // long above.
        boss.playerPosition = {0.0f, 0.0f, 0.0f};
        boss.ChangeState(kBreathTestChop);
        EXPECT_EQ(boss.motionId, 52);
        // The swing must not land here, since only what follows the chop is of interest.
        hero.hittable = false;
        const int32_t frames = FramesWhileIn(boss, kBreathTestChop, 20);
        EXPECT_LE(frames, 7);
        if (level == 0)
            EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
        else
            EXPECT_TRUE(boss.machine.currentIndex == kBreathTestPunch || boss.machine.currentIndex == kBreathTestChop);
        boss.ChangeState(kEnemyRoleHold);
    }
}

TEST_F(BreathFight, HandBlowsHitNearInTheirHitWindowAndFartherWhenTheGuardBreakingTestSaysNo)
{
    // Gives the three motions a hit window on channel 0 from frame 2 to 60, so that the blows
    // tested below fall inside it.
    for (int32_t motion : {47, 48, 50})
        DescribeMotion(motion, {.frames = 60, .channels = {{0, {{2, 60}}}}});
    // The guard-breaking answer picks the blow: 1 gives the near one with power 120, 0 the far one
    // with power 60 if the plain test allows a hit. Damage goes by motion, 6 for 47 and 7 for 48
    // and 50. The last case is in reach of the right hand but not of the left, so only the hand
    // that swings is measured.
    const struct {
        int32_t motion;
        Vec3 player;
        int8_t guardBreak;
        bool plain;
        bool answer;
        float damage;  // 0: no hit
        float power;
    } cases[] = {
        {47, {10.0f, 5.0f, 70.0f}, 1, true, true, 6.0f, 120.0f},  // right hand, 40 away
        {47, {10.0f, 5.0f, 85.0f}, 1, true, true, 0.0f, 0.0f},    // 55 away: beyond the near blow
        {48, {10.0f, 5.0f, 90.0f}, 0, true, true, 7.0f, 60.0f},   // 60 away, the far blow
        {48, {10.0f, 5.0f, 120.0f}, 0, true, true, 0.0f, 0.0f},   // 90 away
        {48, {10.0f, 5.0f, 70.0f}, 0, false, false, 0.0f, 0.0f},  // the player may not be hit
        {50, {-10.0f, 5.0f, 70.0f}, 1, true, true, 7.0f, 120.0f}, // left hand
        {50, {40.0f, 5.0f, 50.0f}, 1, true, true, 0.0f, 0.0f},    // 54 from the left hand (36 from the right)
    };
    BreathBoss& boss = Boss();
    for (const auto& c : cases) {
        boss.PlayOwn(c.motion);
        // One frame is run with the player out of bounds for both tests, to bring the motion into
        // its window without a hit. The records are then cleared, so that everything counted below
        // comes from the single UpdateAttack call.
        hero.hittable = false;
        hero.guardBreakHittable = 0;
        Frame(boss);
        hero.hits.clear();
        sounds.calls.clear();
        hero.hittable = c.plain;
        hero.guardBreakHittable = c.guardBreak;
        boss.playerPosition = c.player;
        // The answer says whether the player may be hit, not whether the blow reached: at 55 away
        // it is true and yet no hit is recorded.
        EXPECT_EQ(boss.UpdateAttack(), c.answer) << c.motion << " at " << c.player.z;
        if (c.damage == 0.0f) {
            EXPECT_TRUE(hero.hits.empty()) << c.motion << " at " << c.player.z;
            continue;
        }
        ASSERT_EQ(hero.hits.size(), 1u) << c.motion << " at " << c.player.z;
        EXPECT_EQ(hero.hits[0].damage, c.damage);
        EXPECT_EQ(hero.hits[0].knock, c.power);
        EXPECT_EQ(hero.hits[0].flags, 132u);
        EXPECT_EQ(hero.hits[0].attackId, c.motion);
        EXPECT_EQ(Plays(2296), 1);
        EXPECT_EQ(Plays(2302), 1);
    }
}

TEST_F(BreathFight, TheBreathPushesThePlayerAwayAndDrainsItsBladeEveryFrame)
{
    BreathBoss& boss = Boss();
    boss.PlayOwn(45, true);
    for (bool hittable : {true, false}) {
        hero.hits.clear();
        hero.drainFractions.clear();
        hero.hittable = hittable;
        hero.guardBreakHittable = 0;
        // From the boss at the origin this is 50 away, so the push direction is 30/50 and 40/50.
        boss.playerPosition = {30.0f, 0.0f, 40.0f};
        const bool hit = boss.UpdateAttack();
        EXPECT_EQ(hit, hittable);
        // One drain of 0.01 for one call, in both passes: the push and the drain do not depend on
        // the hit being allowed, only the damage does.
        EXPECT_EQ(hero.drainFractions, std::vector<float>{0.01f});
        EXPECT_NEAR(hero.body.knockback.kbDirection.x, 0.6f, 1e-5f);
        EXPECT_NEAR(hero.body.knockback.kbDirection.z, 0.8f, 1e-5f);
        ASSERT_EQ(hero.hits.size(), hittable ? 1u : 0u);
        if (hittable) {
            EXPECT_EQ(hero.hits[0].damage, 4.0f);
            EXPECT_EQ(hero.hits[0].knock, 50.0f);
            EXPECT_EQ(hero.hits[0].flags, 1028u);
            EXPECT_EQ(hero.hits[0].attackId, 45);
        }
    }
}

TEST_F(BreathFight, TheBindLeansToASideByItsWeightsAndSoundsOnlyWhenTheSideChanges)
{
    // The last two numbers are the side before and the side expected. Undecided weights keep the
    // old side, even 0. The side does not simply follow the third weight: with the first at 0, a
    // third weight of 1 gives side 2, but 0.8 beside 0.2 gives side 1.
    const struct {
        float w0, w1, w2;
        int32_t before, after;
    } cases[] = {{0.0f, 0.0f, 1.0f, 1, 2}, {1.0f, 0.0f, 0.0f, 2, 1}, {0.0f, 0.2f, 0.8f, 2, 1},
                 {0.0f, 0.8f, 0.2f, 1, 2}, {0.5f, 0.5f, 0.0f, 1, 1}, {0.5f, 0.5f, 0.0f, 2, 2},
                 {0.3f, 0.7f, 0.0f, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(BreathBoss::ClashSide(c.w0, c.w1, c.w2, c.before), c.after) << c.w0 << " " << c.w1 << " " << c.w2;

    BreathBoss& boss = Boss();
    // The beam has to be there before the bind is entered, because the bind goes on with it and
    // ends it on leaving.
    boss.StartBeam();
    boss.ChangeState(kEnemyRoleBladeLock);
    ASSERT_NE(boss.mouthBeam.Live(), nullptr);
    hero.hasBladeHitPosition = true;
    hero.bladeHitPosition = {3.0f, 12.0f, 40.0f};
    const auto lean = [&](float w0, float w1, float w2) {
        boss.model->SetLayerWeight(0, w0);
        boss.model->SetLayerWeight(1, w1);
        boss.model->SetLayerWeight(2, w2);
    };
    lean(1.0f, 0.0f, 0.0f);
    boss.AfterStateUpdate();
    EXPECT_EQ(Plays(BreathBoss::kClashSound), 1);
    EXPECT_EQ(boss.clashSide, 1);
    EXPECT_EQ(boss.hitPos.z, 40.0f) << "the blade's point";
    // Addresses are compared, not places: the beam aims at the boss's own hitPos, so whatever is
    // written there moves its end.
    EXPECT_EQ(boss.mouthBeam.task->target, &boss.hitPos);
    // The same side, then an undecided weight: no sound.
    for (int i = 0; i < 100; ++i) {
        if (i == 50)
            lean(0.4f, 0.5f, 0.1f);
        boss.AfterStateUpdate();
    }
    EXPECT_EQ(Plays(BreathBoss::kClashSound), 1);
    EXPECT_EQ(boss.clashSide, 1);
    lean(0.0f, 0.0f, 1.0f);
    boss.AfterStateUpdate();
    EXPECT_EQ(Plays(BreathBoss::kClashSound), 2) << "the side changed";
    EXPECT_EQ(boss.clashSide, 2);
    // The weights stay at side 2 throughout. The first 159 calls are silent; on the next the side
    // is forgotten, read afresh as 2 and taken for a change.
    for (int i = 0; i < 159; ++i)
        boss.AfterStateUpdate();
    EXPECT_EQ(Plays(BreathBoss::kClashSound), 2);
    boss.AfterStateUpdate();
    EXPECT_EQ(Plays(BreathBoss::kClashSound), 3) << "forgotten 160 frames after the change, the side sounds again";
    boss.ChangeState(kEnemyRoleHold);
    EXPECT_EQ(boss.mouthBeam.Live(), nullptr) << "the bind's end finishes the beam";
}

TEST_F(BreathFight, AReflectedBeamStunsTheBossAndLaysItDownForThreeHundredSixtyFrames)
{
    DescribeMotion(43, {.frames = 10});
    DescribeMotion(38, {.frames = 10});
    BreathBoss& boss = Boss();
    hero.hittable = false;
    hero.guardBreakHittable = 0;
    boss.StartBeam();
    boss.ChangeState(kEnemyRoleBladeLock);
    // The mouth is at (0, 40, 5), so the beam's end starts 200 straight ahead. At 20 a frame the
    // reflected beam is back after 10 frames, which is the count expected below.
    boss.hitPos = {0.0f, 40.0f, 205.0f};
    boss.HookC();
    EXPECT_EQ(boss.beamReflected, 1);
    EXPECT_EQ(Plays(2281), 1);
    int frames = 0;
    // The limit of 50 only keeps a beam that never arrives from hanging the test.
    while (boss.machine.currentIndex != kEnemyRoleDamage && frames < 50) {
        Frame(boss);
        ++frames;
    }
    EXPECT_EQ(frames, 10) << "20 a frame from 200 away";
    EXPECT_EQ(boss.motionId, 43);
    EXPECT_EQ(boss.beamReflected, 0);
    EXPECT_EQ(boss.mouthBeam.Live(), nullptr);
    EXPECT_EQ(Plays(2280), 1);
    int lying = 0;
    // Frames in motion 36 are counted until 38, the rising, begins. The fall through 43 is in the
    // same loop but does not add to the count.
    for (int i = 0; i < 500 && boss.motionId != 38; ++i) {
        Frame(boss);
        lying += boss.motionId == 36 ? 1 : 0;
    }
    EXPECT_EQ(lying, 360);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);
    // Twelve frames outlast the ten of the rising motion.
    Frame(boss, 12);
    EXPECT_NE(boss.machine.currentIndex, kEnemyRoleDamage) << "up again, it chooses its next attack";
}

TEST_F(BreathFight, TheBeamStateEndsWhenTheBeamTouchesThePlayerWhetherOrNotTheHitIsTaken)
{
    DescribeMotion(54, {.frames = 3});
    // The fake records a hit even when it does not take it, so the same checks hold in both
    // rounds: the touch ends the beam, not the player's answer.
    for (bool taken : {true, false}) {
        BreathBoss& boss = Boss();
        PutPlayer({0.0f, 0.0f, 60.0f});
        hero.takesHits = taken;
        hero.hits.clear();
        boss.ChangeState(kBreathTestBeam);
        int frames = 0;
        // Motion 56 marks the end of the beam state. The lead-in 54 was cut to three frames, so
        // under 20 frames in all leaves no room for the beam to have run its full time.
        while (boss.motionId != 56 && frames < 200) {
            Frame(boss);
            ++frames;
        }
        EXPECT_LT(frames, 20) << "the beam state ended long before its two seconds";
        ASSERT_FALSE(hero.hits.empty());
        EXPECT_EQ(hero.hits[0].damage, 8.0f);
        EXPECT_EQ(hero.hits[0].knock, 60.0f);
        EXPECT_EQ(boss.mouthBeam.Live(), nullptr);
        boss.ChangeState(kEnemyRoleHold);
    }
}

TEST_F(BreathFight, TheBeamCatchesABusyChargedBladeInABind)
{
    DescribeMotion(54, {.frames = 3});
    BreathBoss& boss = Boss();
    PutPlayer({0.0f, 0.0f, 60.0f});
    // The player stands where the beam hit in the test above; the charge and the busy blade are
    // what turn the hit into a bind.
    hero.equipmentCharge = 0.5f;
    hero.busy = true;
    boss.ChangeState(kBreathTestBeam);
    for (int i = 0; i < 20 && hero.bindsWith.empty(); ++i)
        Frame(boss);
    ASSERT_EQ(hero.bindsWith.size(), 1u);
    EXPECT_EQ(hero.bindsWith[0], &boss);
    EXPECT_TRUE(hero.hits.empty()) << "caught on the blade, not hit";
}

TEST_F(BreathFight, MoreThanFiveLightHitsInARowMarkTheBoss)
{
    BreathBoss& boss = Boss();
    // The boss is hurt while motion 62 plays, which leads to a light reaction. The reactions 58 to
    // 60 lead to light ones in turn, so the loop need not start 62 again. The mark is absent at
    // the fifth hit and set at the sixth.
    boss.PlayOwn(62, true);
    for (int i = 1; i <= 6; ++i) {
        boss.ChangeState(kEnemyRoleDamage);
        EXPECT_GE(boss.motionId, 58);
        EXPECT_LE(boss.motionId, 60);
        EXPECT_EQ(boss.damageState.lightHits, i);
        EXPECT_EQ((boss.flags2 & kActor2Beaten) != 0, i > 5) << i;
    }
    // Any other reaction starts the count again.
    boss.PlayOwn(30);
    boss.ChangeState(kEnemyRoleDamage);
    EXPECT_EQ(boss.motionId, 27);
    EXPECT_EQ(boss.damageState.lightHits, 0);
    boss.ChangeState(kEnemyRoleHold);
}

TEST_F(BreathFight, TheCounterAfterAWonBindHurtsThePlayerWhenItsSceneEnds)
{
    BreathBoss& boss = Boss();
    boss.StartBeam();
    // Winning the bind ends the beam at once and starts the counter scene, but the blow waits for
    // that scene.
    boss.HookB();
    EXPECT_EQ(boss.mouthBeam.Live(), nullptr);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->soundBase, BreathBoss::kCounterScene);
    EXPECT_EQ(demo->bossWait, 1);
    // With the scene still unfinished, three frames pass without a hit. State 10 is its end, and
    // the very next frame deals the blow, knocks the player flat and returns the boss to idle.
    Frame(boss, 3);
    EXPECT_TRUE(hero.hits.empty());
    demo->state = 10;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 10.0f);
    EXPECT_EQ(hero.hits[0].flags, 140u);
    EXPECT_EQ(hero.knockFlats, 1);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
}

} // namespace
