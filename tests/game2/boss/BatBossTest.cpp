// The bat boss: its attack choice by life phase and range (and the double chop after a stun), the vanishing
// move's spot, its screws, its guard count, when it can be hit, the grab and window-throw scenes, and the
// answers it gives the enemy base.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "game2/boss/BatBoss.h"
#include "game2/chrfx/PizzaBat.h"
#include "game2/chrfx/Screw.h"
#include "game2/demo/MiniDemo.h"
#include "support/game2/BossHarness.h"

namespace {

// These numbers index the boss's states in its machine. They are written out here and not taken
// from the boss class, so a change in the order of its states has to be repeated in this list.
constexpr int32_t kBatTestCombo = 11, kBatTestCorkscrew = 12, kBatTestChop = 13, kBatTestSwarm = 14,
                  kBatTestGrab = 15, kBatTestMoment = 16, kBatTestMove = 17, kBatTestCorkMom = 18;

// Supplies a boss that does nothing by itself. The tests write its phase, distance and previous
// state by hand and then call the one method they are about.
class BatFight : public BossHarness {
protected:
    // The boss with its navel, wrists and mouth, held in the inert state so the test drives it.
    BatBoss& Boss()
    {
        BatBoss& boss = Load<BatBoss>();
        Model::Release(boss.model);
        boss.model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}},
                                {"Navel", {0.0f, 10.0f, 0.0f}},
                                {"WRISTR", {5.0f, 12.0f, 3.0f}},
                                {"WRISTL", {-5.0f, 12.0f, 3.0f}},
                                {"SPIT", {0.0f, 20.0f, 2.0f}}});
        // The parts are looked up again because the model was just replaced; node pointers found
        // at loading belong to the released one.
        boss.SetUpParts();
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }
    // Counts the slots whose screw still flies. A slot freed by Kill or by the end of its task
    // counts as 0.
    static int32_t LiveScrews(BatBoss& boss)
    {
        int32_t n = 0;
        for (TaskSlot<Screw>& slot : boss.screws)
            n += slot.Live() != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(BatFight, StartsWithItsLifeTuningAndParts)
{
    // Chosen before loading, since the values below are read from the boss straight after it.
    SetDifficulty(2);
    BatBoss& boss = Boss();
    EXPECT_EQ(boss.maxLife, 250.0f);
    EXPECT_EQ(boss.life, 250.0f);
    EXPECT_EQ(boss.idealDistance, 20.0f);
    EXPECT_EQ(boss.bladeLockTime, 24000);
    EXPECT_EQ(boss.bladeLockStrength, 8);
    EXPECT_FLOAT_EQ(boss.damageGaugeLimit, 50.0f);
    EXPECT_FLOAT_EQ(boss.guardGaugeLimit, 35.0f);
    EXPECT_EQ(boss.finisherHitsForKnockdown, 5);
    EXPECT_EQ(boss.attackChance, 50);
    EXPECT_EQ(boss.guardChance, 40);
    // The swarm's task is read through the slot below, so the test stops here if it does not run.
    ASSERT_NE(boss.bats.Live(), nullptr);
    EXPECT_EQ(boss.bats.task->ownerNode, boss.model->FindNodeByName("SPIT"));
    EXPECT_EQ(boss.bats.task->target, &boss.playerPosition);
    // Compared with a fresh lookup in the current model, which shows that the node pointer follows
    // the replaced model.
    EXPECT_EQ(boss.screwNode, boss.model->FindNodeByName("WRISTR"));
    EXPECT_EQ(boss.GetDeathSoundId(), 392);
    EXPECT_EQ(boss.GetStunMotion(), 65);
    // Kinds 5 and 6 share one sound, and kind 10 has none and answers -1.
    for (const auto& [kind, sound] : std::map<int32_t, int32_t>{{1, 2235}, {4, 2232}, {5, 2233}, {6, 2233}, {9, 2264},
                                                                {10, -1}})
        EXPECT_EQ(boss.GetVoiceSoundId(kind), sound) << kind;
    // The attack table by motion; motions without a row give -1 and rows past the table 0.
    EXPECT_EQ(boss.GetAttackIndex(46), 3);
    // Motion 46 leads to row 3, whose fourth value is 100. A caller has to watch for -1 before
    // using an index, while a row past the end quietly reads as 0.
    EXPECT_EQ(boss.GetTableValue(3, 3), 100.0f);
    EXPECT_EQ(boss.GetAttackIndex(47), -1);
    EXPECT_EQ(boss.GetTableValue(11, 0), 0.0f);
}

TEST_F(BatFight, ChoosesItsAttackByLifePhaseAndRange)
{
    struct Case {
        int32_t phase;
        float distance;
        std::map<int32_t, double> shares;
    };
    const double third = 1.0 / 3;
    // The three distances stand for near, middle and far. Shares of one row add up to 1, and a
    // state that is absent from a row must never be chosen there.
    const Case cases[] = {
        {0, 20.0f, {{kBatTestCombo, third}, {kBatTestGrab, third}, {kBatTestCorkscrew, third}}},
        {0, 45.0f, {{kBatTestCorkscrew, 1.0}}},
        {0, 80.0f, {{kBatTestSwarm, 1.0}}},
        {1, 20.0f, {{kBatTestMoment, third}, {kBatTestCorkscrew, third}, {kBatTestGrab, third}}},
        {1, 45.0f, {{kBatTestCorkscrew, 0.5}, {kBatTestMoment, 0.5}}},
        {1, 80.0f, {{kBatTestSwarm, 0.5}, {kBatTestMoment, 0.5}}},
        {2, 20.0f, {{kBatTestGrab, third}, {kBatTestMoment, third}, {kBatTestCorkMom, third}}},
        {2, 45.0f, {{kBatTestMoment, third}, {kBatTestSwarm, third}, {kBatTestCorkMom, third}}},
        {2, 80.0f, {{kBatTestSwarm, 0.5}, {kBatTestCorkMom, 0.5}}},
    };
    BatBoss& boss = Boss();
    // With 1200 draws a share of one half strays by about 0.014 as a rule, so the tolerance of
    // 0.05 is more than three times that. Fewer draws would call for a wider tolerance.
    constexpr int kChoices = 1200;
    for (const Case& c : cases) {
        std::map<int32_t, int> counts;
        for (int i = 0; i < kChoices; ++i) {
            boss.ChangeState(kEnemyRoleHold);
            // Written after the change of state, which sets it too. Idle as the previous state
            // keeps the double chop out, since that belongs to the choice after a stun.
            boss.machine.previousIndex = kEnemyRoleIdle;
            boss.lifePhase = c.phase;
            boss.distToPlayer = c.distance;
            boss.StartAttack();
            ++counts[boss.machine.currentIndex];
        }
        // Two passes are needed: this one catches states that the row does not list, and the next
        // one catches wrong shares. There, counts[state] adds a 0 for a listed state that never
        // came up, so it fails as well.
        for (const auto& [state, count] : counts)
            EXPECT_TRUE(c.shares.count(state) != 0) << c.phase << " at " << c.distance << ": state " << state;
        for (const auto& [state, share] : c.shares)
            EXPECT_NEAR(double(counts[state]) / kChoices, share, 0.05) << c.phase << " at " << c.distance;
    }

    // At middle range in the first phase the choice is fixed, yet one draw is made.
    boss.ChangeState(kEnemyRoleHold);
    boss.machine.previousIndex = kEnemyRoleIdle;
    boss.lifePhase = 0;
    boss.distToPlayer = 45.0f;
    const uint32_t seed = GameRandSeed;
    boss.StartAttack();
    // One step of the generator, computed in 32 bits where overflow wraps around. The seed would
    // not match after no draw or after two, so a later random choice depends on this draw being
    // kept.
    EXPECT_EQ(GameRandSeed, seed * 1566083941u + 2531011u);
}

TEST_F(BatFight, AfterAStunOneChoiceInSevenIsTheDoubleChopInEveryPhase)
{
    BatBoss& boss = Boss();
    // One in seven of 2100 is 300 chops, and the tolerance of 0.03 allows 63 more or fewer.
    constexpr int kChoices = 2100;
    for (int32_t phase = 0; phase <= 2; ++phase) {
        int chops = 0;
        for (int i = 0; i < kChoices; ++i) {
            boss.ChangeState(kEnemyRoleHold);
            // The damage state as the previous one is what marks the stun. It is written anew for
            // every draw, because each attack changes the machine's history.
            boss.machine.previousIndex = kEnemyRoleDamage;
            boss.lifePhase = phase;
            // At this distance no phase lists the chop in the ordinary choice, so every chop
            // counted comes from the stun.
            boss.distToPlayer = 80.0f;
            boss.StartAttack();
            chops += boss.machine.currentIndex == kBatTestChop ? 1 : 0;
        }
        EXPECT_NEAR(double(chops) / kChoices, 1.0 / 7, 0.03) << phase;
    }
}

TEST_F(BatFight, LifePhasesRiseAtSeventyAndThirtyPercentAndNeverFall)
{
    // Of 250 the limits are 175 and 75. A life of 70 in phase 0 goes straight to phase 2, and full
    // life in phase 2 stays there, so the phase never goes back.
    const struct {
        int32_t phase;
        float life;
        int32_t expected;
    } cases[] = {{0, 176.0f, 0}, {0, 174.0f, 1}, {0, 70.0f, 2}, {1, 76.0f, 1}, {1, 74.0f, 2},
                 {2, 250.0f, 2}, {1, 250.0f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(BatBoss::NextLifePhase(c.phase, c.life, 250.0f), c.expected) << c.phase << " " << c.life;
}

TEST_F(BatFight, TheVanishingMoveLandsInsideItsBandOrFallsBackTowardTheOrigin)
{
    BatBoss& boss = Boss();
    // Away from the origin on both axes, so mixing up player and world coordinates would show in
    // the distances below.
    const Vec3 player{30.0f, 0.0f, -20.0f};
    boss.playerPosition = player;
    // The spot is drawn at random, so one call would say little; all 200 have to stay inside both
    // the band and the arena.
    for (int i = 0; i < 200; ++i) {
        boss.Vanish(8.0f, 40.0f);
        const float dx = boss.position.x - player.x, dz = boss.position.z - player.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        // Strict on both sides: a spot exactly 8 or 40 away is not accepted.
        EXPECT_GT(d, 8.0f);
        EXPECT_LT(d, 40.0f);
        EXPECT_GE(boss.position.x, -100.0f);
        EXPECT_LE(boss.position.x, 100.0f);
        EXPECT_GE(boss.position.z, -90.0f);
        EXPECT_LE(boss.position.z, 90.0f);
        EXPECT_EQ(std::round(boss.position.x), boss.position.x) << "the spots are whole units";
        // The direction is updated with the move and is not normalised: its length is the distance
        // to the player, here between 8 and 40.
        EXPECT_NEAR(boss.dirToPlayer.x, -dx, 1e-4f);
        EXPECT_NEAR(boss.dirToPlayer.z, -dz, 1e-4f);
    }

    // No spot of the arena lies 1000 away: 300 tries, then 10 to 20 from the player toward the origin.
    for (const auto& [at, toward] : {std::pair{Vec3{30.0f, 0.0f, -40.0f}, Vec3{-0.6f, 0.0f, 0.8f}},
                                     std::pair{Vec3{0.0f, 0.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f}}}) {
        // From (30, 0, -40) the origin is 50 away, which gives the direction (-0.6, 0, 0.8). A
        // player on the origin itself has no such direction, and the boss then goes along positive
        // x.
        boss.playerPosition = at;
        boss.Vanish(1000.0f, 2000.0f);
        const Vec3 off = {boss.position.x - at.x, boss.position.y - at.y, boss.position.z - at.z};
        const float d = std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
        EXPECT_GE(d, 10.0f);
        EXPECT_LE(d, 20.0f);
        // Dividing by the distance leaves the pure direction, since the distance itself may be
        // anything from 10 to 20.
        EXPECT_NEAR(off.x / d, toward.x, 1e-4f);
        EXPECT_NEAR(off.z / d, toward.z, 1e-4f);
    }
}

TEST_F(BatFight, CutScenesAreMovedSoThePlayerStandsInsideTheSquareOfHalfSizeSixty)
{
    // Each axis is cut off on its own. At x 75 the offset is -15, which brings the player to the
    // edge at 60; at -80 and -61 the offsets are 20 and 1. Exactly 60 needs no move, and the
    // height of 5 in the first row is left alone.
    const struct {
        Vec3 player;
        Vec3 offset;
    } cases[] = {{{0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},   {{60.0f, 0.0f, -60.0f}, {0.0f, 0.0f, 0.0f}},
                 {{75.0f, 0.0f, 10.0f}, {-15.0f, 0.0f, 0.0f}}, {{-80.0f, 0.0f, -61.0f}, {20.0f, 0.0f, 1.0f}},
                 {{5.0f, 0.0f, 100.0f}, {0.0f, 0.0f, -40.0f}}};
    for (const auto& c : cases) {
        const Vec3 got = BatBoss::ClampedSceneOffset(c.player);
        EXPECT_EQ(got.x, c.offset.x);
        EXPECT_EQ(got.y, 0.0f);
        EXPECT_EQ(got.z, c.offset.z);
    }
}

TEST_F(BatFight, AScrewIsThrownOncePerRunOfEachThrowingMotionIntoAFreeSlot)
{
    // Short runs, so every screw still flies when the test counts it.
    for (int32_t motion : {57, 58, 59})
        DescribeMotion(motion, {.frames = 6, .channels = {{0, {{1, 2}, {2, 3}, {3, 1}}}}});
    // Loaded after the motions are described, so the boss plays the short versions.
    BatBoss& boss = Boss();
    hero.hittable = false;
    for (int32_t motion : {57, 58, 59}) {
        boss.PlayOwn(motion);
        Frame(boss, 6);
        // Motions 57, 58 and 59 less 56 give 1, 2 and 3, the number of screws in the air after
        // each, provided none of the earlier ones has ended.
        EXPECT_EQ(LiveScrews(boss), motion - 56) << "one screw in the hit window of motion " << motion;
    }
    EXPECT_EQ(boss.screws[2].task->yaw, boss.rotation.y);
    // A free slot, but the same motion again at once throws nothing; another motion does.
    boss.screws[0].Kill();
    // Motion 59 threw last, so playing it again throws nothing although slot 0 is free, and the
    // count stays at 2.
    boss.PlayOwn(59);
    Frame(boss, 6);
    EXPECT_EQ(LiveScrews(boss), 2);
    // Motion 57 differs from the last one that threw, so it fills the free slot.
    boss.PlayOwn(57);
    Frame(boss, 6);
    EXPECT_EQ(LiveScrews(boss), 3);
    // All three slots busy: no screw is made.
    const uint32_t next = TaskManager::NextSerial();
    boss.PlayOwn(58);
    Frame(boss, 6);
    EXPECT_EQ(LiveScrews(boss), 3);
    // Motion 58 was played but found no slot, so the mark stays with 57.
    EXPECT_EQ(boss.lastScrewMotion, 57) << "only a thrown screw marks its motion";
    EXPECT_EQ(TaskManager::NextSerial(), next) << "no screw task was made";
}

TEST_F(BatFight, TheFourthGuardInARowVanishesInstead)
{
    BatBoss& boss = Boss();
    for (int i = 1; i <= 3; ++i) {
        // Guard is entered again without leaving it first, and each entry counts. The first three
        // stay in guard with a fresh timer.
        boss.ChangeState(kEnemyRoleGuard);
        EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleGuard) << i;
        EXPECT_EQ(boss.stateTimer, 12000);
    }
    // Three entries give two contacts, because the first one is not a repeat.
    EXPECT_EQ(hero.contacts.size(), 2u) << "re-entered guards answer the player's blow as guarded";
    boss.ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(boss.machine.currentIndex, kBatTestMove);
    // Vanishing starts the count again, so the next guard is once more the first of a run.
    EXPECT_EQ(boss.guardEntries, 0);
    // Its evasion always turns into the vanishing move too: the near range is beyond its distance.
    boss.ChangeState(kEnemyRoleAvoid);
    EXPECT_EQ(boss.machine.currentIndex, kBatTestMove);
}

TEST_F(BatFight, WhileVanishedItCannotBeHitNorEvades)
{
    BatBoss& boss = Boss();
    // Every question below uses a new attack number, so no answer can depend on an earlier blow
    // with the same one.
    int32_t attack = 100;
    Frame(boss);
    EXPECT_EQ(boss.solid, 1);
    EXPECT_NE(boss.flags & kActorLockable, 0u);
    EXPECT_TRUE(boss.CanBeHit(++attack, 0, false));

    // Visibility reaches the solid mark and the lock flag only through a frame, which is why one
    // is run before they are read.
    boss.model->SetVisible(false);
    Frame(boss);
    EXPECT_EQ(boss.solid, 0);
    EXPECT_EQ(boss.flags & kActorLockable, 0u);
    EXPECT_FALSE(boss.CanBeHit(++attack, 0, false));
    EXPECT_FALSE(boss.ShouldAvoid(0));
    boss.model->SetVisible(true);

    // The model is visible again, so the refusal comes from the navel node being shrunk to half
    // its height.
    boss.navelNode->scale[1] = 0.5f;
    Frame(boss);
    EXPECT_FALSE(boss.CanBeHit(++attack, 0, false));
    boss.navelNode->scale[1] = 1.0f;
    Frame(boss);
    EXPECT_TRUE(boss.CanBeHit(++attack, 0, false));

    // No frame is run here: the motion alone is enough to refuse the hit.
    boss.PlayOwn(60);
    EXPECT_FALSE(boss.CanBeHit(++attack, 0, false)) << "its vanishing motion";
}

TEST_F(BatFight, TheVanishingMoveKeepsTheBossHiddenForTwentyFrames)
{
    // Both motions are cut to 10 frames, so the whole move fits well inside the 60 frames allowed
    // below.
    DescribeMotion(60, {.frames = 10});
    DescribeMotion(61, {.frames = 10});
    BatBoss& boss = Boss();
    boss.ChangeState(kBatTestMove);
    int hidden = 0;
    for (int i = 0; i < 60 && boss.machine.currentIndex == kBatTestMove; ++i) {
        Frame(boss);
        // A hidden frame is one in which the boss is not solid. The count has to be exactly 20, so
        // one frame more or less fails.
        hidden += boss.solid == 0 ? 1 : 0;
    }
    EXPECT_EQ(hidden, 20);
    EXPECT_TRUE(boss.model->IsVisible());
}

TEST_F(BatFight, TheSwarmsSoundStopsWhenTheAttackIsCutShort)
{
    DescribeMotion(49, {.frames = 5});
    BatBoss& boss = Boss();
    boss.ChangeState(kBatTestSwarm);
    // Eight frames outlast the 5 of motion 49, so the boss is already in motion 50 with its sound
    // running.
    Frame(boss, 8);
    ASSERT_EQ(boss.motionId, 50);
    ASSERT_NE(boss.batAtkState.sound, 0u);
    // The handle is copied because the state sets its own to 0 on leaving, and the copy is needed
    // to ask whether that very sound has stopped.
    const uint32_t sound = boss.batAtkState.sound;
    EXPECT_TRUE(sounds.IsValid(sound));
    boss.ChangeState(kEnemyRoleDamage);
    EXPECT_FALSE(sounds.IsValid(sound));
    EXPECT_EQ(boss.batAtkState.sound, 0u);
}

TEST_F(BatFight, TheGrabStartsItsSceneAndHurtsThePlayerWhenTheSceneEnds)
{
    DescribeMotion(52, {.frames = 30, .channels = {{0, {{1, 5}, {2, 20}}}}});
    BatBoss& boss = Boss();
    PutPlayer({0.0f, 0.0f, 20.0f});
    boss.PlayOwn(52);
    // Six frames are enough for the grab to catch the player and start the scene, well before the
    // 30 frames of the motion are over.
    Frame(boss, 6);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->soundBase, BatBoss::kGrabScene);
    EXPECT_EQ(demo->offsetSet, 1);
    EXPECT_EQ(boss.miniDemoId, 1);
    EXPECT_EQ(Plays(2269), 1);
    // The blow is held back while the scene runs and must not fall at the moment of the grab.
    EXPECT_TRUE(hero.hits.empty());
    // State 10 is written by hand to mark the scene as over; the next frame then hurts the player
    // and puts him on the ground.
    demo->state = 10;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 5.0f);
    EXPECT_EQ(hero.hits[0].flags, 140u);
    EXPECT_EQ(hero.knockFlats, 1);
    // It keeps its distance next (which may pass straight on within the frame).
    EXPECT_TRUE(boss.machine.currentIndex == kEnemyRoleMeasureDistance ||
                boss.machine.previousIndex == kEnemyRoleMeasureDistance);
}

TEST_F(BatFight, APlayerKnockedIntoAWindowIsThrownOutAndDiesAtTheSceneEnd)
{
    // Motions 53 and 55 count and 54 does not. The push must be strong enough, as -0.8 passes and
    // -0.6 fails, and the group name must hold an X. A null name is accepted as input and means no
    // throw.
    const struct {
        int32_t motion;
        float push;
        const char* group;
        bool throws;
    } cases[] = {{53, -0.8f, "WALL_X", true},  {55, -0.9f, "XXXXXXXX", true}, {53, -0.6f, "WALL_X", false},
                 {54, -0.8f, "WALL_X", false}, {53, -0.8f, "WALL_Y", false},  {53, -0.8f, nullptr, false}};
    for (const auto& c : cases)
        EXPECT_EQ(BatBoss::IsWindowThrow(c.motion, c.push, c.group), c.throws) << c.motion << " " << c.push;
    // The group name is scanned no further than its eight bytes.
    const char unterminated[10] = {'W', 'A', 'L', 'L', 'W', 'A', 'L', 'L', 'X', 0};
    // The X stands at index 8, just behind the eighth byte, so only a scan that goes too far would
    // find it.
    EXPECT_FALSE(BatBoss::IsWindowThrow(53, -0.8f, unterminated));

    BatBoss& boss = Boss();
    // Static, because the contact keeps the bare pointer and the boss reads it in later frames.
    // The X is the eighth character, the last one the scan looks at.
    static const char kWindowGroup[] = "WINDOW_X";
    // Motion, direction and wall together make up the window throw and are all set before the
    // frame in which the boss looks at them.
    hero.body.motionId = 55;
    hero.body.knockback.kbDirection = {-1.0f, 0.0f, 0.0f};
    hero.body.wallContact.material = kWindowGroup;
    Frame(boss);
    EXPECT_EQ(boss.throwStarted, 1);
    EXPECT_TRUE(hero.windowThrow);
    EXPECT_TRUE(hero.controlReleased);
    EXPECT_EQ(boss.miniDemoId, 3);
    ASSERT_NE(MiniDemo::Current(), nullptr);
    EXPECT_EQ(MiniDemo::Current()->holdAtEnd, 1);
    Frame(boss, 3);
    EXPECT_TRUE(hero.hits.empty()) << "nothing hurts the player during its throw";
    // The scene holds at its end, so it is marked as over by hand before the boss can deal the
    // last blow.
    MiniDemo::Current()->state = 10;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    // The damage equals the player's full life, so he dies whatever he had left.
    EXPECT_EQ(hero.hits[0].damage, hero.body.maxLife);
    EXPECT_FALSE(hero.windowThrow);
    // Motion, push and wall still read as they were set above, so the conditions for a throw hold
    // in these frames too, and yet no second one begins.
    Frame(boss, 3);
    EXPECT_EQ(hero.hits.size(), 1u) << "the throw begins once";
}

TEST_F(BatFight, FlinchWindowsFollowThePhaseTheStateAndTheMotion)
{
    DescribeMotion(70, {.frames = 60, .channels = {{0, {{3, 60}}}}});
    BatBoss& boss = Boss();
    boss.PlayOwn(70);
    // In phase 2 the combo leaves no window except for a finishing blow, which opens 6000. In
    // phase 0 the same attack gives 12000, and the vanishing move gives 0 there.
    const struct {
        int32_t phase;
        int32_t state;
        bool finishing;
        int32_t window;
    } cases[] = {{2, kBatTestCombo, false, 0},  {2, kBatTestCombo, true, 6000}, {0, kEnemyRoleIdle, false, 6000},
                 {1, kEnemyRoleGuard, false, 2000}, {0, kBatTestMove, false, 0},     {0, kBatTestCombo, false, 12000}};
    for (const auto& c : cases) {
        boss.lifePhase = c.phase;
        // Written directly, because entering the guard or an attack would run its entry code and
        // could replace motion 70.
        boss.machine.currentIndex = c.state;
        hero.finishing = c.finishing;
        EXPECT_EQ(boss.GetFlinchWindow(), c.window) << c.phase << " " << c.state;
    }
    boss.machine.currentIndex = kBatTestMoment;
    // Phase 0 and a plain blow are left over from the last row, where the combo gave 12000, so the
    // 0 here is due to this state and motion.
    boss.PlayOwn(55);
    EXPECT_EQ(boss.GetFlinchWindow(), 0);
    boss.machine.currentIndex = kEnemyRoleHold;
}

} // namespace
