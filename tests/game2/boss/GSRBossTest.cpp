// The scythe-and-rifle boss: its opening on the perch, the weapon switch by distance, the return to the
// perch by damage, its fade, the target statistics, the sniper's settle, flash and shot, the end of the
// sniping by distance, the drop attack's landing, its shots (kinds, bat-back, hits on the player and on
// itself) and the volley's shots on a motion clock that steps past their marks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "game2/boss/GSRBoss.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/LaserSight.h"
#include "game2/chrfx/SniperBullet.h"
#include "game2/demo/MiniDemo.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/game2/BossHarness.h"
#include "support/game2/StageCollisionModel.h"

namespace {

// A target the sniper follows: its head moves from start by velocity each frame, with an alternating side
// step of jitter on x on top (0 for a steady path).
struct GsrTargetPath {
    Vec3 start;
    Vec3 velocity;
    float jitter = 0.0f;

    Vec3 At(int32_t frame) const
    {
        const float side = jitter == 0.0f ? 0.0f : (frame % 2 == 0 ? jitter : -jitter);
        return {start.x + velocity.x * float(frame) + side, start.y + velocity.y * float(frame),
                start.z + velocity.z * float(frame)};
    }
};

class GsrFight : public BossHarness {
protected:
    // The collision world stands as it does in the running game, whatever ran before in the process: the
    // boss's and the player's bodies are in it.
    GsrFight()
    {
        StartGcCollWorld();
        GSRBoss::Shared::Reset();
    }
    ~GsrFight() override { GSRBoss::Shared::Reset(); }

    // The boss loaded, its perch registered and found by its first frame unless told otherwise.
    GSRBoss& Boss(bool withPerch = true)
    {
        if (withPerch) {
            manager->AddStageCmnObj(GSRBoss::kPerchObject, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0, "A1", nullptr,
                                    -1, 0);
            EXPECT_NE(manager->SpawnCmnObj(GSRBoss::kPerchObject, "A1"), nullptr);
        }
        return Load<GSRBoss>();
    }

    // The boss on the ground in state, its opening done: the perch found, the mode given.
    GSRBoss& Grounded(int32_t state, int32_t mode = GSRBoss::kScythes)
    {
        GSRBoss& boss = Boss();
        Frame(boss);
        boss.position = {0.0f, 0.0f, 0.0f};
        boss.ChangeState(state);
        boss.weaponMode = mode;
        return boss;
    }

    // The player's head (the sniper's target point comes 1 above it).
    void Head(const Vec3& at) { hero.body.headPosition = at; }

    static int32_t Live(const GSRBoss& boss)
    {
        int32_t n = 0;
        for (const GSRBoss::ShotRecord& shot : boss.shots)
            n += shot.slot.task != nullptr && shot.slot.handle.IsValid() ? 1 : 0;
        return n;
    }
};

TEST_F(GsrFight, OpensOnThePerchOfItsStageInTheSnipingStateUntilThePerchIsFound)
{
    struct Case {
        int32_t stage;
        Vec3 perch;
        Vec3 approach;
    };
    for (const Case c : {Case{45, {129.2f, 156.8f, 11.8f}, {-216.8f, 0.0f, -270.7f}},
                         Case{12, {-942.6f, 125.0f, -193.3f}, {-417.0f, 0.0f, 412.9f}}}) {
        SCOPED_TRACE(c.stage);
        stage.stageId = c.stage;
        PutPlayer({129.2f, 0.0f, 500.0f}); // far from either perch
        GSRBoss& boss = Boss(false);
        EXPECT_EQ(boss.maxLife, 200.0f);
        EXPECT_EQ(boss.machine.globalIndex, GSRBoss::kGlobal);
        EXPECT_EQ(boss.runAwayPoints.count, 25);
        EXPECT_EQ(boss.alphaHold, 1) << "opaque and held until its first fade";
        for (int frame = 0; frame < 3; ++frame) {
            boss.position = {1.0f, 2.0f, 3.0f};
            Frame(boss);
            EXPECT_EQ(boss.machine.currentIndex, GSRBoss::kSniping);
            EXPECT_EQ(boss.position.x, c.perch.x);
            EXPECT_EQ(boss.position.z, c.perch.z);
            EXPECT_EQ(boss.setUpDone, 0) << "no perch: the set-up runs again every frame";
        }
        EXPECT_EQ(boss.weaponMode, GSRBoss::kSniper);
        EXPECT_EQ(boss.alpha, 255.0f);
        EXPECT_EQ(GSRBoss::ApproachPoint().x, c.approach.x);
        EXPECT_EQ(GSRBoss::ApproachPoint().z, c.approach.z);

        // Once "A1" exists the set-up ends and the boss is left where its states put it.
        manager->AddStageCmnObj(GSRBoss::kPerchObject, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0, "A1", nullptr, -1,
                                0);
        ASSERT_NE(manager->SpawnCmnObj(GSRBoss::kPerchObject, "A1"), nullptr);
        Frame(boss);
        EXPECT_EQ(boss.setUpDone, 1);
        EXPECT_NE(boss.perch, nullptr);
        boss.position = {1.0f, 2.0f, 3.0f};
        Frame(boss);
        EXPECT_EQ(boss.position.x, 1.0f);
        EXPECT_EQ(boss.perchLost, 0);
        manager->ResetCmnObjEntry(manager->FindCmnObjIndex(GSRBoss::kPerchObject, "A1"));
        Frame(boss);
        EXPECT_EQ(boss.perchLost, 1) << "the perch has gone";
    }
}

TEST_F(GsrFight, SwitchesWeaponsByDistanceOnTheGround)
{
    struct Case {
        int32_t mode;
        float distance;
        int32_t state;
        int32_t modeAfter;
    };
    for (const Case c : {Case{GSRBoss::kScythes, 90.0f, GSRBoss::kSwitchWeapon, GSRBoss::kGuns},
                         Case{GSRBoss::kGuns, 40.0f, GSRBoss::kSwitchWeapon, GSRBoss::kScythes},
                         Case{GSRBoss::kScythes, 65.0f, kEnemyRoleMeasureDistance, GSRBoss::kScythes},
                         Case{GSRBoss::kGuns, 90.0f, kEnemyRoleMeasureDistance, GSRBoss::kGuns}}) {
        SCOPED_TRACE(c.distance);
        GSRBoss& boss = Grounded(kEnemyRoleMeasureDistance, c.mode);
        boss.distToPlayer = c.distance;
        boss.gsrGlobalState.CheckTransition(&boss);
        EXPECT_EQ(boss.machine.currentIndex, c.state);
        EXPECT_EQ(boss.weaponMode, c.modeAfter);
    }
    // The switch plays the change and shows the weapons of the new mode when it ends.
    GSRBoss& boss = Grounded(kEnemyRoleMeasureDistance, GSRBoss::kScythes);
    boss.distToPlayer = 90.0f;
    boss.gsrGlobalState.CheckTransition(&boss);
    EXPECT_EQ(boss.motionId, 55);
    EXPECT_EQ(boss.MapMotion(0), 54) << "the gun stance";
    EXPECT_EQ(boss.MapMotion(6), 57) << "the gun run";
    EXPECT_EQ(boss.MapMotion(3), -1);
    EXPECT_EQ(boss.GetFlinchWindow(), 0) << "no flinch while switching";
}

TEST_F(GsrFight, ReturnsToThePerchOnceTheDamageSinceTheDropPassesItsGrowingThreshold)
{
    struct Case {
        int32_t fadeMoves;
        float damage;
        int32_t pending;
        uint8_t perchLost;
        int32_t state;
    };
    for (const Case c : {Case{0, 120.0f, 1, 0, kEnemyRoleMeasureDistance}, Case{0, 120.1f, 1, 0, GSRBoss::kGoSnipePlace},
                         Case{1, 120.4f, 1, 0, kEnemyRoleMeasureDistance}, Case{1, 120.6f, 1, 0, GSRBoss::kGoSnipePlace},
                         Case{0, 130.0f, 0, 0, kEnemyRoleMeasureDistance},
                         Case{0, 130.0f, 1, 1, kEnemyRoleMeasureDistance}}) {
        SCOPED_TRACE(c.damage);
        GSRBoss& boss = Grounded(kEnemyRoleMeasureDistance);
        boss.distToPlayer = 60.0f;
        boss.fadeMoveCount = c.fadeMoves;
        boss.withdrawalPending = c.pending;
        boss.perchLost = c.perchLost;
        boss.totalDamage = c.damage;
        boss.gsrGlobalState.CheckTransition(&boss);
        EXPECT_EQ(boss.machine.currentIndex, c.state);
        const bool over = c.damage > 120.0f + 0.5f * float(c.fadeMoves);
        EXPECT_EQ(boss.totalDamage, over ? 0.0f : c.damage) << "the sum starts again once it is over";
    }
}

TEST_F(GsrFight, FadesByFixedStepsPerFrameWhateverTheTimeScale)
{
    GSRBoss& boss = Grounded(kEnemyRoleHold);
    DaRidiziVude::gameTimeScale = 0.25f;
    boss.Think();
    EXPECT_EQ(boss.alpha, 255.0f) << "held until the first fade";
    boss.FadeOutFrom128();
    for (int i = 0; i < 3; ++i)
        boss.Think();
    EXPECT_EQ(boss.alpha, 125.0f);
    for (int i = 0; i < 200; ++i)
        boss.Think();
    EXPECT_EQ(boss.alpha, 0.0f) << "not below 0";
    boss.FadeIn();
    for (int i = 0; i < 4; ++i)
        boss.Think();
    EXPECT_EQ(boss.alpha, 6.0f);
    boss.aimTime = 100;
    boss.Think();
    EXPECT_EQ(boss.aimTime, 100) << "the fade leaves the aiming time to the sniping states";
}

TEST_F(GsrFight, TheJitterAverageIsTheMeanOfTheLastSixtySamples)
{
    GSRBoss& boss = Grounded(kEnemyRoleHold);
    // A steady velocity changes nothing from sample to sample.
    boss.targetVelocity = boss.previousVelocity = {3.0f, 0.0f, 1.0f};
    for (int i = 0; i < 60; ++i)
        boss.UpdateTargetStatistics();
    EXPECT_EQ(boss.jitterAverage, 0.0f);
    // Twenty samples of 2 (half of a change of length 4) among sixty: 40 / 60.
    boss.targetVelocity = {4.0f, 0.0f, 0.0f};
    boss.previousVelocity = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 20; ++i)
        boss.UpdateTargetStatistics();
    EXPECT_FLOAT_EQ(boss.jitterAverage, 40.0f / 60.0f);
    // Sixty more steady samples push every one of them out.
    boss.previousVelocity = boss.targetVelocity;
    for (int i = 0; i < 59; ++i)
        boss.UpdateTargetStatistics();
    EXPECT_GT(boss.jitterAverage, 0.0f);
    boss.UpdateTargetStatistics();
    EXPECT_EQ(boss.jitterAverage, 0.0f);
}

TEST_F(GsrFight, TheAimSettlesAfterMoreThan240CountsFirstAndMoreThan16Later)
{
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later);
        GSRBoss::Shared::Reset();
        GSRBoss& boss = Grounded(GSRBoss::kSniping);
        boss.snipedBefore = later ? 1 : 0;
        boss.gsrSnipingState.subStep = 0;
        const Vec3 target{0.0f, 20.0f, 400.0f};
        boss.targetPoint = boss.previousTargetPoint = target;
        int32_t steps = 0;
        while (boss.gsrSnipingState.subStep == 0 && steps < 400) {
            // Near the target but never on it, so both settle tests of the frame count.
            boss.aimPoint = {target.x + 0.3f, target.y, target.z};
            boss.SnipingStep();
            ++steps;
        }
        // Two counts a frame: 121 frames to pass 240, 9 to pass 16.
        EXPECT_EQ(steps, later ? 9 : 121);
        EXPECT_EQ(boss.gsrSnipingState.subStep, 1);
        EXPECT_EQ(boss.aimLocked, 1);
    }
    // A miss starts the count again; a locked aim answers settled until the shot.
    GSRBoss& boss = Grounded(GSRBoss::kSniping);
    boss.predictedPoint = {0.0f, 0.0f, 0.0f};
    boss.aimPoint = {1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 10; ++i)
        boss.IsAimSettled();
    EXPECT_EQ(GSRBoss::Shared::Get().settleCounter, 10);
    boss.aimPoint = {1.3f, 0.0f, 0.0f};
    EXPECT_FALSE(boss.IsAimSettled());
    EXPECT_EQ(GSRBoss::Shared::Get().settleCounter, 0);
    boss.aimLocked = 1;
    EXPECT_TRUE(boss.IsAimSettled());
}

TEST_F(GsrFight, AStillTargetIsReachedAndAJitteringOneSlowsTheAim)
{
    // The same aim from 200 beyond the target after 30 frames, for a still target and a jittering one.
    float left[2] = {};
    for (int n = 0; n < 2; ++n) {
        GSRBoss::Shared::Reset();
        GSRBoss& boss = Grounded(kEnemyRoleHold);
        const GsrTargetPath path{{0.0f, 20.0f, 400.0f}, {0.0f, 0.0f, 0.0f}, n == 0 ? 0.0f : 3.0f};
        boss.targetPoint = path.At(0);
        boss.aimPoint = {boss.targetPoint.x, boss.targetPoint.y, boss.targetPoint.z + 200.0f};
        for (int32_t frame = 1; frame <= 30; ++frame) {
            boss.previousTargetPoint = boss.targetPoint;
            boss.targetPoint = path.At(frame);
            boss.UpdateAim();
            boss.UpdateTargetStatistics();
        }
        const Vec3 e{boss.predictedPoint.x - boss.aimPoint.x, boss.predictedPoint.y - boss.aimPoint.y,
                     boss.predictedPoint.z - boss.aimPoint.z};
        left[n] = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
        if (n == 1) {
            EXPECT_GT(boss.jitterAverage, 1.0f);
        }
    }
    EXPECT_LT(left[0], 1.25f) << "the still target is reached";
    EXPECT_GT(left[1], 10.0f * left[0] + 1.0f) << "the jittering one is still far";
}

TEST_F(GsrFight, TheFlashFadesFrom255ByFivePerFrameBeforeTheRifleFires)
{
    GSRBoss& boss = Grounded(GSRBoss::kSniping);
    LaserSight* laser = boss.Laser();
    ASSERT_NE(laser, nullptr);
    PutPlayer({0.0f, 0.0f, boss.position.z + 400.0f});
    boss.gsrSnipingState.subStep = 1;
    Frame(boss);
    EXPECT_EQ(boss.gsrSnipingState.subStep, 2);
    EXPECT_EQ(laser->on, 0);
    EXPECT_EQ(laser->intensity, 250) << "255, less the task's own step of the frame";
    const int32_t shotsBefore = Plays(2052);
    int32_t frames = 1;
    while (boss.gsrSnipingState.subStep != 5 && frames < 100) {
        Frame(boss);
        ++frames;
    }
    EXPECT_EQ(frames, 53) << "51 frames of fading, the wait sees it dark, the shot";
    EXPECT_EQ(Plays(2052), shotsBefore + 1);
    EXPECT_EQ(boss.motionId, 51);
    EXPECT_EQ(boss.aimLocked, 0);
}

TEST_F(GsrFight, SnipingEndsWithin270HorizontallyWhateverTheHeight)
{
    struct Case {
        Vec3 player;
        bool floats;
    };
    for (const Case c : {Case{{0.0f, 500.0f, 269.0f}, true}, Case{{0.0f, 0.0f, 271.0f}, false},
                         Case{{-200.0f, -300.0f, 150.0f}, true}, Case{{200.0f, 0.0f, 190.0f}, false}}) {
        SCOPED_TRACE(c.player.z);
        GSRBoss& boss = Grounded(GSRBoss::kSniping);
        const Vec3 perch = boss.position;
        PutPlayer({perch.x + c.player.x, perch.y + c.player.y, perch.z + c.player.z});
        boss.SnipingStep();
        EXPECT_EQ(boss.machine.currentIndex, c.floats ? GSRBoss::kFloat : GSRBoss::kSniping);
    }
    GSRBoss& boss = Grounded(GSRBoss::kSniping);
    PutPlayer({boss.position.x, 0.0f, boss.position.z + 1000.0f});
    boss.perchLost = 1;
    boss.SnipingStep();
    EXPECT_EQ(boss.machine.currentIndex, GSRBoss::kFloat) << "a lost perch ends it at any distance";
    EXPECT_EQ(boss.snipedBefore, 1);
}

TEST_F(GsrFight, TheDropLandsTwentyInFrontOfThePlayerTurningAnEighthForEachBlockedLine)
{
    GSRBoss& boss = Grounded(kEnemyRoleHold);
    PutPlayer({0.0f, 0.0f, 0.0f}, kPi / 2.0f);
    {
        // A wall across the player's facing: the second try, an eighth of a turn on, is clear.
        StageWall wall(10.0f, -5.0f, 5.0f);
        boss.ChangeState(GSRBoss::kDropAttack);
        EXPECT_NEAR(boss.position.x, 20.0f * std::sin(3.0f * kPi / 4.0f), 1e-3f);
        EXPECT_NEAR(boss.position.z, 20.0f * std::cos(3.0f * kPi / 4.0f), 1e-3f);
        EXPECT_EQ(boss.motionId, 48);
        EXPECT_EQ(boss.perchWanted, 1);
    }
    {
        // Walled in on every side: the eighth spot is taken.
        StageWall east(10.0f, -15.0f, 15.0f), west(-10.0f, -15.0f, 15.0f);
        TwoSidedSurface north({{{-15, -20, 10}, {15, -20, 10}, {-15, 20, 10}}, {{15, -20, 10}, {15, 20, 10}, {-15, 20, 10}}});
        TwoSidedSurface south(
            {{{-15, -20, -10}, {15, -20, -10}, {-15, 20, -10}}, {{15, -20, -10}, {15, 20, -10}, {-15, 20, -10}}});
        boss.ChangeState(GSRBoss::kDropAttack);
        const float last = kPi / 2.0f + 7.0f * kPi / 4.0f;
        EXPECT_NEAR(boss.position.x, 20.0f * std::sin(last), 1e-3f);
        EXPECT_NEAR(boss.position.z, 20.0f * std::cos(last), 1e-3f);
    }
    // When the drop ends the boss fades toward the approach point with a withdrawal marked.
    EXPECT_LT(FramesWhileIn(boss, GSRBoss::kDropAttack, 200), 200);
    EXPECT_EQ(boss.machine.currentIndex, GSRBoss::kFadeMove);
    EXPECT_EQ(boss.withdrawalPending, 1);
    EXPECT_EQ(boss.fadeMoveCount, 1);
    EXPECT_EQ(boss.perchWanted, 0);
    EXPECT_EQ(boss.moveTarget.x, GSRBoss::ApproachPoint().x);
    EXPECT_FALSE(boss.CanBeHit(0, 0, false)) << "not while fading away";
}

TEST_F(GsrFight, ShotKindsCarryTheirSpeedDamageDrainPowerAndFlags)
{
    struct Case {
        int32_t kind;
        GSRBoss::ShotKindRow row;
    };
    for (const Case c : {Case{0, {150.0f, 7.0f, 0.25f, 70.0f, 4}}, Case{1, {300.0f, 15.0f, 1.0f, 120.00001f, 4}},
                         Case{2, {300.0f, 30.0f, 1.0f, 0.0f, 132}}, Case{3, {20.0f, 1.0f, 0.3f, 30.000002f, 132}}}) {
        const GSRBoss::ShotKindRow& row = GSRBoss::ShotKindOf(c.kind);
        EXPECT_EQ(row.speed, c.row.speed) << c.kind;
        EXPECT_EQ(row.damage, c.row.damage) << c.kind;
        EXPECT_EQ(row.drain, c.row.drain) << c.kind;
        EXPECT_EQ(row.power, c.row.power) << c.kind;
        EXPECT_EQ(row.flags, c.row.flags) << c.kind;
    }
    for (const auto& [difficulty, drain] : std::map<int32_t, float>{{0, 0.5f}, {1, 0.5f}, {2, 1.0f}})
        EXPECT_EQ(GSRBoss::DrainFor(GSRBoss::kRifleShot, difficulty), drain) << difficulty;
    EXPECT_EQ(GSRBoss::DrainFor(GSRBoss::kGunShot, 0), 0.25f) << "only the rifle's drain is halved";
}

TEST_F(GsrFight, AShotHitsThePlayerOnceOrIsBattedBackAndThenHurtsTheBoss)
{
    struct Case {
        int32_t kind;
        bool busy;
        int32_t attackClass;
        bool takes;
        int32_t difficulty;
        // What became of it: "hit", "refused" (drained) or "batted".
        std::string outcome;
        int32_t drained;
    };
    for (const Case& c : {Case{GSRBoss::kGunShot, false, 2, true, 1, "hit", 0},
                         Case{GSRBoss::kGunShot, false, 2, false, 1, "refused", 250},
                         Case{GSRBoss::kRifleShot, false, 2, false, 1, "refused", 500},
                         Case{GSRBoss::kRifleShot, false, 2, false, 2, "refused", 1000},
                         // A high slash without a key track (key -1, below 4) bats a gun shot back...
                         Case{GSRBoss::kGunShot, true, 0, true, 1, "batted", 0},
                         // ...but never the rifle's, and a low slash needs a key of 1 to 3.
                         Case{GSRBoss::kRifleShot, true, 0, true, 1, "hit", 0},
                         Case{GSRBoss::kGunShot, true, 1, true, 1, "hit", 0}}) {
        SCOPED_TRACE(c.outcome + " " + std::to_string(c.kind));
        SetDifficulty(c.difficulty);
        hero.hits.clear();
        hero.drains.clear();
        hero.batteryCapacity = 1000;
        hero.busy = c.busy;
        hero.attackClass = c.attackClass;
        hero.takesHits = c.takes;
        GSRBoss& boss = Grounded(kEnemyRoleHold);
        boss.muzzles[0] = {0.0f, 10.0f, 0.0f};
        boss.targetPoint = {0.0f, 11.0f, 50.0f};
        boss.FireShot(0, c.kind);
        ASSERT_EQ(Live(boss), 1);
        const int32_t hitSounds = Plays(2059);
        for (int i = 0; i < 30 && hero.hits.empty() && boss.shots[1].slot.task == nullptr; ++i) {
            TaskManager::UpdatePass();
            boss.UpdateShots();
        }
        if (c.outcome == "batted") {
            EXPECT_TRUE(hero.hits.empty());
            EXPECT_EQ(boss.shots[1].kind, GSRBoss::kReflectedShot);
            EXPECT_EQ(boss.shots[1].reflected, 1);
            EXPECT_EQ(Plays(2059), hitSounds + 1);
            // A batted-back shot (its spread kept small by starting it near) hurts the boss, never the player.
            boss.shots[1].slot.task->Kill();
            TaskManager::Flush();
            boss.hitsUntilGuard = 5;
            boss.ReflectShot({0.0f, 15.0f, 15.0f});
            const float life = boss.life;
            for (int i = 0; i < 30 && boss.life == life; ++i) {
                TaskManager::UpdatePass();
                boss.UpdateShots();
            }
            EXPECT_EQ(boss.life, life - 1.0f);
            EXPECT_TRUE(hero.hits.empty());
            EXPECT_EQ(boss.lastHitFlags, 132u);
        } else {
            ASSERT_EQ(hero.hits.size(), 1u);
            const FakeEnemyPlayer::Hit& hit = hero.hits[0];
            EXPECT_EQ(hit.damage, GSRBoss::ShotKindOf(c.kind).damage);
            EXPECT_EQ(hit.attackId, 47);
            EXPECT_EQ(hit.knock, GSRBoss::ShotKindOf(c.kind).power);
            EXPECT_EQ(hit.flags, GSRBoss::ShotKindOf(c.kind).flags);
            EXPECT_TRUE(hit.byBullet);
            EXPECT_EQ(hero.drains, c.drained != 0 ? std::vector<int32_t>{c.drained} : std::vector<int32_t>{});
            EXPECT_EQ(Plays(2059), hitSounds + (c.takes ? 1 : 0));
            // A shot hurts once.
            for (int i = 0; i < 5; ++i) {
                TaskManager::UpdatePass();
                boss.UpdateShots();
            }
            EXPECT_EQ(hero.hits.size(), 1u);
        }
        hero.busy = false;
        hero.takesHits = true;
    }
}

TEST_F(GsrFight, NoShotStartsAtAPlayerOutOfReachOrWithEveryRecordTaken)
{
    GSRBoss& boss = Grounded(kEnemyRoleHold);
    boss.targetPoint = {0.0f, 11.0f, 500.0f};
    hero.operable = false;
    boss.FireShot(0, GSRBoss::kRifleShot);
    hero.operable = true;
    hero.hitsIgnored = true;
    boss.FireShot(0, GSRBoss::kRifleShot);
    hero.hitsIgnored = false;
    EXPECT_EQ(Live(boss), 0);
    EXPECT_EQ(Plays(2052), 2) << "the shot's sound plays all the same";
    for (int i = 0; i < GSRBoss::kShotSlots + 2; ++i)
        boss.FireShot(i % 2, GSRBoss::kRifleShot);
    EXPECT_EQ(Live(boss), GSRBoss::kShotSlots);
    // A shot whose task has ended frees its record at the next step.
    boss.shots[3].slot.task->Kill();
    TaskManager::Flush();
    boss.UpdateShots();
    EXPECT_EQ(boss.shots[3].slot.task, nullptr);
    EXPECT_EQ(boss.shots[3].inUse, 0);
}

TEST_F(GsrFight, TheVolleyFiresEachShotOnceAsTheClockPassesItsMarkHoweverFarAFrameSteps)
{
    struct Case {
        std::vector<int32_t> clocks;
        std::vector<int32_t> shotsAfter;
    };
    for (const Case& c : {Case{{300, 400, 1000, 1800, 1900}, {0, 1, 1, 2, 2}},
                          Case{{350, 450, 1750, 1850}, {0, 1, 1, 2}},
                          // One step past both marks: one shot this frame, the other the next.
                          Case{{100, 2500, 2600, 2700}, {0, 1, 2, 2}}}) {
        GSRBoss& boss = Grounded(GSRBoss::kMidRangeShoot, GSRBoss::kGuns);
        GSRBoss::GSRMidRangeShootAtkState& volley = boss.gsrMidRangeShootAtkState;
        volley.frames = 21;
        boss.gsrMidRangeShootAtkState.Execute(&boss);
        ASSERT_EQ(boss.motionId, 47);
        const int32_t before = Plays(2052);
        for (size_t i = 0; i < c.clocks.size(); ++i) {
            boss.motionFrame = c.clocks[i];
            volley.Execute(&boss);
            EXPECT_EQ(Plays(2052) - before, c.shotsAfter[i]) << "clock " << c.clocks[i];
        }
        EXPECT_EQ(boss.attackCooldown, 0) << "still in the volley";
    }
}

// What the player's clash, grab and throw reach through the boss's operations: the clash reactions through its
// voice table, and its stun as the grab: grabbable while dizzy, held in its stun motion with the stars gone.
TEST_F(GsrFight, ThePlayerReachesItsVoiceTableAndItsStunThroughTheBossOperations)
{
    GSRBoss& boss = Grounded(kEnemyRoleIdle);
    EnemyOperations& enemy = boss;
    const int32_t before = Plays(2025);
    enemy.PlayReactionVoice(4);
    EXPECT_EQ(Plays(2025), before + 1) << "reaction 4 is its voice 2025";
    const size_t calls = sounds.calls.size();
    enemy.PlayReactionVoice(6);
    EXPECT_EQ(sounds.calls.size(), calls) << "no voice for reaction 6";

    BossOperations& held = boss;
    EXPECT_EQ(held.GetGrabReaction(), boss.GetStunMotion());
    EXPECT_FALSE(held.IsGrabbable()) << "not dizzy";
    ASSERT_TRUE(boss.StartDizzyStars());
    EXPECT_TRUE(held.IsGrabbable());
    held.EnterHeldState();
    EXPECT_EQ(boss.motionId, boss.GetStunMotion());
    EXPECT_FALSE(boss.HasDizzyStars());
    EXPECT_FALSE(held.IsGrabbable());
}

TEST_F(GsrFight, TheBindCounterLandsOnceTheSceneHasEndedAndKnocksDownOnlyALivingPlayer)
{
    for (const float life : {50.0f, 0.0f}) {
        hero.body.life = life;
        hero.knockFlats = 0;
        hero.hits.clear();
        GSRBoss& boss = Grounded(kEnemyRoleHold);
        GameCamera::Instance().motionCollision = 1;
        boss.HookB();
        EXPECT_EQ(boss.motionId, 14);
        EXPECT_EQ(GameCamera::Instance().motionCollision, 0) << "the scene's camera passes through walls";
        EXPECT_NE(boss.flags & kActorNoGroundSnap, 0u);
        boss.distToPlayer = 40.0f;
        ASSERT_NE(MiniDemo::Current(), nullptr);
        boss.gsrGlobalState.CheckTransition(&boss);
        EXPECT_TRUE(hero.hits.empty()) << "the blow waits while the scene runs";
        MiniDemo::Current()->state = 10;
        boss.gsrGlobalState.CheckTransition(&boss);
        ASSERT_EQ(hero.hits.size(), 1u) << "the first frame after the scene's end";
        EXPECT_EQ(hero.hits[0].damage, 5.0f);
        EXPECT_EQ(hero.hits[0].flags, 0x88u);
        EXPECT_EQ(hero.knockFlats, life > 0.0f ? 1 : 0);
        EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleMeasureDistance) << "idle, which passes on";
        EXPECT_EQ(boss.flags & kActorNoGroundSnap, 0u);
        EXPECT_EQ(GameCamera::Instance().motionCollision, 1) << "and avoids them again after the blow";
        boss.gsrGlobalState.CheckTransition(&boss);
        EXPECT_EQ(hero.hits.size(), 1u) << "once";
        MiniDemo::Discard();
    }
}

} // namespace

