// The sword-and-gun boss: its life and tuning, how it chooses its attacks by mode, range and line of fire,
// its states' chains, the shots of its gun motions and what they do to the player, the counter after a
// won bind, the tutorial's stun, and the answers it gives the enemy base (voices, flinch windows, attack
// table, blade trails).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "game2/boss/BossClasses.h"
#include "game2/boss/SKEBoss.h"
#include "game2/effect/Gun.h"
#include "game2/enemy/EnemyBaseServices.h"
#include "game2/system/actors/ActorClassMaker.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/Gct0Writer.h"
#include "support/game2/BossHarness.h"
#include "support/ravav/RslWriter.h"

namespace {

// These are positions in the boss's state machine, compared below with machine.currentIndex. Index
// 1, which also appears among the attack choices, is written as a plain number there.
constexpr int32_t kSkeCombo = 11, kSkeSwing = 12, kSkeSlash = 13, kSkeTriple = 14, kSkeSalvoD = 15,
                  kSkeSalvoE = 16, kSkeSalvoF = 17, kSkeSalvoG = 18;

// The tests share two ways to get a boss. Boss() leaves it in its normal idle start, for tests
// that follow its own state chains. StillBoss() parks it, for tests that play motions or call
// methods directly. The model nodes given here are the source of the heights and distances that
// the checks expect.
class SkeFight : public BossHarness {
protected:
    // The lesson flag is static and outlives the fixture, so it is cleared here. Left set, it
    // would make a normal-mode boss in a later test reel at damaging hits.
    ~SkeFight() override { TutorialWindowFlags::stunLesson = 0; }

    // The boss with its blade (tip 20 and base 5 above its origin) and its gun (muzzle 15 up, 5 ahead).
    SKEBoss& Boss()
    {
        return Load<SKEBoss>(MakeModel({{"WPN_T", {0.0f, 20.0f, 0.0f}}, {"WPN_B", {0.0f, 5.0f, 0.0f}}}),
                             MakeModel({{"MZL", {0.0f, 15.0f, 5.0f}}}));
    }
    // The boss held in the inert state, so the test drives its motions itself.
    SKEBoss& StillBoss()
    {
        SKEBoss& boss = Boss();
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }
    // Event bit 1023 selects the enhanced mode. The boss reads it when it decides something, not
    // once at load: tests flip it on a boss that already exists and its answers change at once.
    void Enhance() { SetEventBit(1023, true); }
    // A slot counts only while its task lives, so the number falls when shots end. Tests detect
    // firing by comparing the count from one frame to the next.
    static int32_t LiveShots(SKEBoss& boss)
    {
        int32_t n = 0;
        for (TaskSlot<Gun>& slot : boss.shots)
            n += slot.Live() != nullptr ? 1 : 0;
        return n;
    }
    // A contact 5 ahead of the navel blocks every line of fire.
    void BlockLineOfFire() { rays.contacts = {{0.0f, 10.0f, 5.0f}}; }
};

TEST_F(SkeFight, StartsWithFullLifeItsTuningAndIdle)
{
    SKEBoss& boss = Boss();
    EXPECT_EQ(boss.maxLife, 160.0f);
    EXPECT_EQ(boss.life, 160.0f);
    EXPECT_EQ(boss.bladeLockTime, 24000);
    EXPECT_EQ(boss.bladeLockStrength, 2);
    EXPECT_EQ(boss.attackChance, 80);
    EXPECT_EQ(boss.guardChance, 10);
    EXPECT_EQ(boss.finisherHitsForKnockdown, 2);
    EXPECT_FLOAT_EQ(boss.damageGaugeLimit, 25.0f);
    EXPECT_FLOAT_EQ(boss.damageGaugeDecay, 0.025f);
    EXPECT_FLOAT_EQ(boss.guardGaugeLimit, 10.0f);
    EXPECT_FLOAT_EQ(boss.guardGaugeDecay, 0.1f);
    EXPECT_EQ(boss.idealDistance, 100.0f);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
    // Asking for an index with no state behind it must leave the machine in a valid state, here
    // idle.
    boss.ChangeState(6);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << "its bank leaves index 6 empty";

    // The program's maker applies the factory's scale for the cleared story: 112 of 160.
    InstallBossClasses();
    // The scale applies to life alone: 160 x 0.7 = 112, while maxLife stays 160. Anything that
    // works from the ratio of the two therefore sees this boss start at 70 percent.
    ActorOrder order;
    order.actorClass = ActorClass::kEnemyOfKind;
    order.kind = SKEBoss::kKind;
    order.lifeScale = 0.7f;
    Actor* made = MakeBoss(order);
    // The maker is a global hook. It is taken out before the ASSERT below, which returns from the
    // test on failure and would otherwise leave the hook installed for later tests.
    SetBossClassMaker(nullptr);
    ASSERT_NE(dynamic_cast<SKEBoss*>(made), nullptr);
    EXPECT_FLOAT_EQ(made->life, 112.0f);
    EXPECT_EQ(made->maxLife, 160.0f);
    // This actor came from the maker and not from the harness's Load, so the test itself finishes,
    // unloads and deletes it, in that order.
    made->finished = 1;
    made->Unload();
    delete made;
}

TEST_F(SkeFight, ChoosesItsAttacksByModeRangeAndLineOfFire)
{
    struct Case {
        const char* what;
        bool enhanced;
        bool deathMatch;
        int32_t difficulty;
        bool near;
        bool blocked;
        std::map<int32_t, double> shares;
    };
    // The shares of each row add up to 1. A blocked line of fire takes out kSkeTriple in normal
    // mode and the three far salvos in enhanced mode, but leaves kSkeSlash and the near choices.
    // The rematch row has the enhanced bit off and still gets the enhanced near choices, so a
    // death match counts as enhanced here.
    const Case cases[] = {
        {"normal, near", false, false, 1, true, false, {{1, 0.75}, {kSkeCombo, 0.125}, {kSkeSwing, 0.125}}},
        {"normal, far, clear", false, false, 1, false, false, {{1, 13.0 / 16}, {kSkeSlash, 0.125}, {kSkeTriple, 1.0 / 16}}},
        {"normal, far, blocked", false, false, 1, false, true, {{1, 5.0 / 6}, {kSkeSlash, 1.0 / 6}}},
        {"enhanced, near", true, false, 1, true, false, {{kSkeCombo, 0.5}, {kSkeSwing, 0.5}}},
        {"enhanced, near, hardest", true, false, 2, true, false,
         {{kSkeCombo, 1.0 / 3}, {kSkeSwing, 1.0 / 3}, {kSkeSalvoG, 1.0 / 3}}},
        {"rematch, near, blocked", false, true, 0, true, true, {{kSkeCombo, 0.5}, {kSkeSwing, 0.5}}},
        {"enhanced, far, clear", true, false, 1, false, false,
         {{kSkeSalvoD, 0.2}, {kSkeSalvoE, 0.2}, {kSkeSalvoF, 0.2}, {1, 0.2}, {kEnemyRolePursuit, 0.2}}},
        {"enhanced, far, blocked", true, false, 1, false, true, {{1, 0.5}, {kEnemyRolePursuit, 0.5}}},
    };
    SKEBoss& boss = Boss();
    // With 2400 draws, the 0.03 tolerance allows 72 counts either way. For a share of one half the
    // standard error is about 0.01, so the band is roughly three of them wide. The smallest share,
    // 1/16, is 150 draws, so a state that is never chosen still fails.
    constexpr int kChoices = 2400;
    for (const Case& c : cases) {
        SetEventBit(1023, c.enhanced);
        SetDeathMatch(c.deathMatch);
        SetDifficulty(c.difficulty);
        rays.contacts.clear();
        if (c.blocked)
            BlockLineOfFire();
        std::map<int32_t, int> counts;
        for (int i = 0; i < kChoices; ++i) {
            // No frame runs in this loop, so the direction and distance that a frame would supply
            // are written by hand: 20 counts as near and 80 as far. playerDefended is set to 1 so
            // that its clearing by StartAttack shows on every pass.
            boss.dirToPlayer = {0.0f, 0.0f, 1.0f};
            boss.distToPlayer = c.near ? 20.0f : 80.0f;
            boss.playerDefended = 1;
            boss.StartAttack();
            ++counts[boss.machine.currentIndex];
            EXPECT_EQ(boss.playerDefended, 0);
        }
        // Two checks are needed. This one catches a state that should not be chosen at all; the
        // next one catches wrong proportions, and there counts[state] yields 0 for an expected
        // state that never came up.
        for (const auto& [state, count] : counts)
            EXPECT_TRUE(c.shares.count(state) != 0) << c.what << ": state " << state;
        for (const auto& [state, share] : c.shares)
            EXPECT_NEAR(double(counts[state]) / kChoices, share, 0.03) << c.what << ": state " << state;
    }
}

TEST_F(SkeFight, AimsItsLineOfFireFromItsNavelAtThePlayersSightPoint)
{
    SKEBoss& boss = StillBoss();
    // A 3-4-5 triangle: 30 across and 40 ahead is 50 away, which gives the direction (0.6, 0.8)
    // expected below.
    PutPlayer({30.0f, 0.0f, 40.0f});
    Frame(boss);
    EXPECT_TRUE(boss.IsLineOfFireClear());
    ASSERT_FALSE(rays.casts.empty());
    const FakeRayContacts::CastCall& cast = rays.casts.back();
    EXPECT_EQ(cast.origin.y, 10.0f);
    EXPECT_NEAR(cast.direction.x, 0.6f, 1e-5f);
    EXPECT_NEAR(cast.direction.z, 0.8f, 1e-5f);
    rays.contacts = {{27.0f, 10.0f, 36.0f}}; // 45 along the line: short of the player 50 away
    EXPECT_FALSE(boss.IsLineOfFireClear());
    // This contact is 55 along the line (33 and 44 make 55), behind the player at 50. Only a
    // contact nearer than the player blocks the shot, so a wall behind the player must not stop
    // the boss from firing.
    rays.contacts = {{33.0f, 10.0f, 44.0f}};
    EXPECT_TRUE(boss.IsLineOfFireClear());
}

TEST_F(SkeFight, GunMotionsFireOneShotAtEachThresholdOfTheirClock)
{
    for (int32_t motion : {47, 51, 52, 53, 54})
        DescribeMotion(motion, {.frames = 90});
    SKEBoss& boss = StillBoss();
    // An unhittable player is still fired at, but the shots are not tested against it. They stay
    // alive, which keeps the live count usable as a record of firing.
    hero.hittable = false;
    const std::map<int32_t, std::vector<int32_t>> expected = {
        {47, {1600, 2400, 3600, 4400, 5200, 6000}}, {50, {2600, 3400, 4400}}, {51, {4400, 6400, 8400}},
        {52, {4400, 6400, 8400}},  {53, {4400, 6400, 8400}}, {54, {4400, 6400, 8400}}};
    for (const auto& [motion, thresholds] : expected) {
        // Both resets matter. Old shots would blur the live count, and flags left in the schedule
        // would mark thresholds of the next motion as already fired.
        for (TaskSlot<Gun>& slot : boss.shots)
            slot.Kill();
        boss.schedule.Clear();
        boss.PlayMotion(motion, false, 0, true, 1.0f);
        std::vector<int32_t> firedAt;
        int32_t before = 0;
        for (int i = 0; i < 95; ++i) {
            // Each frame moves the motion clock on by 100, so a threshold of 1600 falls on frame
            // 16. The 95 passes cover the 90-frame motions to their end.
            Frame(boss);
            const int32_t now = LiveShots(boss);
            if (now > before)
                firedAt.push_back(boss.motionFrame);
            EXPECT_LE(now - before, 1) << "at most one shot a frame";
            before = now;
        }
        EXPECT_EQ(firedAt, thresholds) << "motion " << motion;
    }
    // Other motions fire nothing.
    for (TaskSlot<Gun>& slot : boss.shots)
        slot.Kill();
    boss.schedule.Clear();
    boss.PlayMotion(48, false, 0, true, 1.0f);
    Frame(boss, 60);
    EXPECT_EQ(LiveShots(boss), 0);
}

TEST_F(SkeFight, TwoThresholdsPassedInOneFrameFireOnConsecutiveFrames)
{
    SKEBoss& boss = StillBoss();
    hero.hittable = false;
    boss.PlayMotion(47, false, 0, true, 1.0f);
    // The clock jumps to 2500, past both 1600 and 2400. One frame fires at most one shot, so the
    // second threshold is not lost but waits for the next frame. By the third frame the clock is
    // still well short of 3600.
    boss.model->SetMotionFrame(0, 2500.0f, false);
    Frame(boss);
    EXPECT_EQ(LiveShots(boss), 1);
    Frame(boss);
    EXPECT_EQ(LiveShots(boss), 2);
    Frame(boss);
    EXPECT_EQ(LiveShots(boss), 2) << "the next threshold is 3600";
}

TEST_F(SkeFight, FiresNothingAtAnUntouchablePlayerOrWithEverySlotBusy)
{
    SKEBoss& boss = StillBoss();
    // Two flags act at different points: attackable decides whether a shot is made at all, while
    // hittable decides whether an existing shot is tested against the player.
    hero.attackable = false;
    // Making a task uses up a serial number, so an unchanged next serial proves that none was
    // made. This is stricter than counting live slots, which would miss a task that was created
    // and dropped.
    uint32_t next = TaskManager::NextSerial();
    boss.FireShot();
    EXPECT_EQ(TaskManager::NextSerial(), next) << "no task made for an untouchable player";
    hero.attackable = true;

    for (int i = 0; i < SKEBoss::kShotSlots; ++i)
        boss.FireShot();
    EXPECT_EQ(LiveShots(boss), SKEBoss::kShotSlots);
    next = TaskManager::NextSerial();
    boss.FireShot();
    EXPECT_EQ(TaskManager::NextSerial(), next) << "all 24 slots busy";

    // A slot whose shot has gone takes the next one.
    Gun* gone = boss.shots[7].task;
    // The kill has to be flushed before the slot reads as free. Slot 7 is then the only opening
    // among 24, so the new shot must land there. The pointer gone must not be used after the
    // flush.
    gone->Kill();
    TaskManager::Flush();
    boss.FireShot();
    EXPECT_EQ(LiveShots(boss), SKEBoss::kShotSlots);
    ASSERT_NE(boss.shots[7].Live(), nullptr);
    EXPECT_EQ(boss.shots[7].task->hitSound, 1202);
}

TEST_F(SkeFight, AShotThatReachesThePlayerHitsOnceWithTheBulletReaction)
{
    SKEBoss& boss = StillBoss();
    // The motion is played first because the hit reports the boss's current motion as its
    // attackId, 50 below.
    boss.PlayMotion(50, false, 0, true, 1.0f);
    // The player's target sphere (radius 10 about 15 above it) covers the muzzle.
    PutPlayer({0.0f, 0.0f, 8.0f});
    // With the player at z 8 the sphere's centre is about 3 from the muzzle, well inside its
    // radius of 10, so the shot overlaps at once. The first update must leave the shot unspent, or
    // there would be nothing to land once hittable turns true.
    hero.hittable = false;
    boss.FireShot();
    boss.UpdateShots();
    EXPECT_TRUE(hero.hits.empty()) << "a player that may not be hit now is not tested";
    hero.hittable = true;
    boss.UpdateShots();
    ASSERT_EQ(hero.hits.size(), 1u);
    const FakeEnemyPlayer::Hit& hit = hero.hits.front();
    EXPECT_EQ(hit.damage, 1.0f);
    EXPECT_EQ(hit.reaction, 45);
    EXPECT_EQ(hit.guard, 217 + hero.motionSetOffset) << "the player's set motion for the bullet reaction";
    EXPECT_EQ(hit.attackId, 50) << "the boss's motion";
    EXPECT_EQ(hit.knock, 5.0f);
    EXPECT_EQ(hit.flags, 1u);
    EXPECT_NEAR(hit.direction.z, 1.0f, 1e-5f) << "along the shot's yaw";
    EXPECT_EQ(hit.attacker, &boss);
    EXPECT_TRUE(hit.byBullet);
    bool sounded = false;
    // rfind with position 0 tests for a prefix, so the check holds wherever the sound was placed.
    for (const std::string& call : sounds.calls)
        sounded = sounded || call.rfind("play 1208 at", 0) == 0;
    EXPECT_TRUE(sounded);

    for (int i = 0; i < 5; ++i) {
        boss.UpdateShots();
        Frame(boss);
    }
    EXPECT_EQ(hero.hits.size(), 1u) << "a shot that has hit never hits again";
}

TEST_F(SkeFight, TheCounterAfterAWonBindLandsOnTheFirstFrameAfterItsScene)
{
    scene.nodes = {{"POS000", {0.0f, 0.0f, 45.0f}}};
    SKEBoss& boss = StillBoss();
    // HookB starts the scene and motion 14 but deals no damage yet. The hit is held back until the
    // scene is over.
    boss.HookB();
    EXPECT_EQ(boss.motionId, 14);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->soundBase, 359);
    EXPECT_EQ(demo->startPositionIndex, 0);
    Frame(boss, 5);
    EXPECT_TRUE(hero.hits.empty()) << "the scene still runs";
    // The test ends the scene by hand by setting its state. The very next frame must deliver the
    // hit, and the three frames at the end show that it is delivered once.
    demo->state = 10;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    const FakeEnemyPlayer::Hit& hit = hero.hits.front();
    EXPECT_EQ(hit.damage, 12.0f);
    EXPECT_EQ(hit.reaction, 14);
    EXPECT_EQ(hit.guard, 0);
    EXPECT_EQ(hit.attackId, 0);
    EXPECT_EQ(hit.knock, 0.0f);
    EXPECT_EQ(hit.flags, 136u);
    EXPECT_EQ(hit.attacker, &boss);
    EXPECT_EQ(hero.knockFlats, 1);
    Frame(boss, 3);
    EXPECT_EQ(hero.hits.size(), 1u);
}

TEST_F(SkeFight, ReelsAtDamagingHitsOnlyInTheTutorialsStunLessonOfTheNormalMode)
{
    struct Case {
        bool enhanced;
        bool lesson;
        float damage;
        bool reels;
    };
    // One case reels and each of the others changes a single condition: no lesson, enhanced mode,
    // or zero damage. Any one of them is enough to prevent the stun.
    for (const Case& c : {Case{false, true, 2.0f, true}, Case{false, false, 2.0f, false},
                          Case{true, true, 2.0f, false}, Case{false, true, 0.0f, false}}) {
        // A fresh boss for each case keeps the stun of the first from carrying over into the rest.
        SKEBoss& boss = StillBoss();
        SetEventBit(1023, c.enhanced);
        TutorialWindowFlags::stunLesson = c.lesson ? 1 : 0;
        // Each hit gets an id of its own, so none can be mistaken for a repeat of an earlier
        // attack.
        static int32_t attack = 7000;
        // From behind and guard-breaking, so no guard turns it aside.
        const bool taken = boss.ReceiveDamage(c.damage, 0, 0, ++attack, 0.0f, 0x100, Vec3{0.0f, 0.0f, 1.0f}, false,
                                              &hero.body);
        // Even the zero-damage hit must be accepted. Otherwise a missing stun could come from a
        // refused hit and would say nothing about the lesson rule.
        ASSERT_TRUE(taken);
        EXPECT_EQ(boss.IsStunned(), c.reels) << c.enhanced << c.lesson << c.damage;
        if (c.reels) {
            EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);
            EXPECT_EQ(boss.motionId, 41);
        }
    }
}

TEST_F(SkeFight, AnswersVoicesAndFlinchWindowsByModeDifficultyStateAndPhase)
{
    // Each pair on a channel is a value and the number of frames it holds, so motion 70 stays in
    // phase 3 and motion 71 in phase 2 for all their 60 frames.
    DescribeMotion(70, {.frames = 60, .channels = {{0, {{3, 60}}}}});
    DescribeMotion(71, {.frames = 60, .channels = {{0, {{2, 60}}}}});
    SKEBoss& boss = StillBoss();
    for (const auto& [kind, sound] : std::map<int32_t, int32_t>{{1, 1191}, {4, 1188}, {7, 1229}, {8, 1230}, {9, 1228},
                                                                {0, -1}, {10, -1}})
        EXPECT_EQ(boss.GetVoiceSoundId(kind), sound) << kind;
    Enhance();
    // Kind 8 gives 1230 in normal mode and 1231 in enhanced mode. Kinds 0 and 10, on either side
    // of the ones with a voice, give -1.
    EXPECT_EQ(boss.GetVoiceSoundId(8), 1231);
    SetEventBit(1023, false);

    struct Case {
        bool deathMatch;
        int32_t difficulty;
        int32_t state;
        int32_t motion; // 70 phase 3, 71 phase 2, 72 no phase track
        int32_t window;
    };
    // State 1 gets 6000 in every row that has it. In state 12 the phase decides: at difficulty 1
    // it is 12000 in phase 3 against 4000 in phase 2, and in a death match 6000 against 0. The
    // last row checks that a difficulty of 5, beyond the others used here, still gets an answer.
    const Case cases[] = {
        {true, 1, 1, 71, 6000},  {true, 0, 7, 70, 2000},  {true, 1, 12, 70, 6000}, {true, 1, 12, 71, 0},
        {false, 2, 12, 72, 0},   {false, 2, 1, 71, 6000}, {false, 0, 12, 70, 18000}, {false, 0, 1, 71, 6000},
        {false, 1, 12, 71, 4000}, {false, 1, 12, 70, 12000}, {false, 1, 7, 72, 4000}, {false, 5, 12, 71, 12000},
    };
    for (const Case& c : cases) {
        SetDeathMatch(c.deathMatch);
        SetDifficulty(c.difficulty);
        boss.PlayMotion(c.motion, false, 0, true, 1.0f);
        boss.model->UpdateMotion(-1.0f, nullptr);
        // The index is written directly, so no state is entered and the motion just played stays
        // in place for the query.
        boss.machine.currentIndex = c.state;
        EXPECT_EQ(boss.GetFlinchWindow(), c.window)
            << c.deathMatch << " " << c.difficulty << " " << c.state << " " << c.motion;
    }
    // Puts back the state the boss really entered, as the loop leaves an index whose state was
    // never started.
    boss.machine.currentIndex = kEnemyRoleHold;
}

TEST_F(SkeFight, AnswersItsAttackTableAndMotionTests)
{
    SKEBoss& boss = StillBoss();
    EXPECT_EQ(boss.GetAttackIndex(43), 0);
    EXPECT_EQ(boss.GetAttackIndex(53), 11);
    EXPECT_EQ(boss.GetAttackIndex(54), 10);
    EXPECT_EQ(boss.GetAttackIndex(38), 12);
    // A motion without a row gives -1, and a row or column past the table's end reads as 0, as the
    // checks of row 13 and column 5 show.
    EXPECT_EQ(boss.GetAttackIndex(55), -1);
    EXPECT_EQ(boss.GetTableValue(3, 4), 260.0f);
    EXPECT_EQ(boss.GetTableValue(6, 4), 132.0f);
    EXPECT_FLOAT_EQ(boss.GetTableValue(12, 1), 6.2832f);
    EXPECT_EQ(boss.GetTableValue(13, 0), 0.0f);
    EXPECT_EQ(boss.GetTableValue(0, 5), 0.0f);

    // Motion -> busy, combo opening, blade cut, the sound of a landed melee hit.
    struct Case {
        int32_t motion;
        bool busy, opening, cut;
        const char* sound;
    };
    // Motions 43 to 52 count as busy and their neighbours 42 and 53 do not, although 53 does have
    // a row in the attack table. The gun motions 47 and 52 are busy but make no melee sound.
    for (const Case& c : {Case{42, false, false, false, nullptr}, Case{43, true, true, true, "play 1196"},
                          Case{46, true, false, true, "play 1196"}, Case{47, true, false, false, nullptr},
                          Case{48, true, false, false, "play 1183"}, Case{49, true, false, true, "play 1196"},
                          Case{52, true, false, false, nullptr}, Case{53, false, false, false, nullptr}}) {
        // These answers depend on the motion id alone, so it is enough to write the field without
        // playing anything.
        boss.motionId = c.motion;
        EXPECT_EQ(boss.IsBusyMotion(), c.busy) << c.motion;
        EXPECT_EQ(boss.QueryI(), c.opening) << c.motion;
        EXPECT_EQ(boss.CutsClothing(), c.cut) << c.motion;
        sounds.calls.clear();
        boss.OnAttackHitPlayer();
        if (c.sound == nullptr)
            EXPECT_TRUE(sounds.calls.empty()) << c.motion;
        else
            EXPECT_TRUE(!sounds.calls.empty() && sounds.calls.back().rfind(c.sound, 0) == 0) << c.motion;
    }
}

TEST_F(SkeFight, TheComboChainsItsStepsOnTheirPhaseMarks)
{
    // Phase 1 lasts 10 frames and phase 4 the remaining 20. The combo moves to its next step on
    // phase 4, before the motion has ended.
    for (int32_t motion : {43, 44})
        DescribeMotion(motion, {.frames = 30, .channels = {{0, {{1, 10}, {4, 20}}}}});
    struct Case {
        const char* what;
        bool enhanced;
        bool blocked;
        int32_t draw;
        int32_t third;
    };
    // The third step is 47 only when all three conditions hold: enhanced mode, a draw of 1 and a
    // clear line of fire. Each other row breaks one of them and gets 45.
    const Case cases[] = {
        {"normal", false, false, 1, 45},
        {"enhanced, draw 1, clear", true, false, 1, 47},
        {"enhanced, draw 0", true, false, 0, 45},
        {"enhanced, draw 1, blocked", true, true, 1, 45},
    };
    for (const Case& c : cases) {
        SKEBoss& boss = Boss();
        SetEventBit(1023, c.enhanced);
        rays.contacts.clear();
        if (c.blocked)
            BlockLineOfFire();
        boss.ChangeState(kSkeCombo);
        ASSERT_EQ(boss.motionId, 43);
        // The cap of 40 frames turns a chain that never advances into a failed check rather than
        // an endless loop.
        for (int i = 0; i < 40 && boss.motionId == 43; ++i)
            Frame(boss);
        ASSERT_EQ(boss.motionId, 44) << c.what;
        // Stops on the frame where phase 4 first shows, with the step change still to come. The
        // seed set below is therefore in place for the draw that picks the third step.
        while (boss.motionId == 44 && !boss.IsAttackPhase(4))
            Frame(boss);
        // The seed whose next game draw in 0..1 is the case's.
        uint32_t seed = 1;
        for (;; ++seed) {
            GameRandSeed = seed;
            if (GameRandom::Below(2) == c.draw)
                break;
        }
        // Testing the seed consumed its draw, so the seed is set again for the boss to get the
        // same one.
        GameRandSeed = seed;
        // Marks flag 0 as fired on purpose. If the change to the salvo did not clear the schedule,
        // its first shot would be skipped, and the check below would see the stale flag.
        boss.schedule.Next(9999, std::vector<int32_t>{0});
        Frame(boss);
        EXPECT_EQ(boss.motionId, c.third) << c.what;
        if (c.third == 47) {
            EXPECT_FALSE(boss.schedule.Fired(0)) << "the salvo's flags start clear";
        }
        FramesWhileIn(boss, kSkeCombo, 200);
        EXPECT_NE(boss.machine.currentIndex, kSkeCombo) << c.what << ": the chain ends";
        EXPECT_EQ(boss.machine.previousIndex, kSkeCombo);
    }
}

TEST_F(SkeFight, ASalvoReplayedFiresEachOfItsShotsAgainAndNearThePlayerTurnsToTheCombo)
{
    DescribeMotion(51, {.frames = 90});
    SKEBoss& boss = Boss();
    // Unhittable again, so that the shots of the first pass survive to be counted together with
    // those of the second.
    hero.hittable = false;
    PutPlayer({0.0f, 0.0f, 80.0f});
    // A runtime sequence whose first draw says "again" (0 or 1 of 4).
    uint32_t seed = 1;
    // The repeat is drawn from the C runtime's generator, not from GameRandSeed, so it needs its
    // own seed search, followed by the same reseeding.
    for (;; ++seed) {
        CrtSrand(seed);
        if (CrtRand() % 4 <= 1)
            break;
    }
    CrtSrand(seed);
    boss.ChangeState(kSkeSalvoD);
    // The 90-frame motion ends in frame 91; the state re-enters itself and replays it from its start.
    Frame(boss, 95);
    EXPECT_EQ(boss.machine.currentIndex, kSkeSalvoD);
    EXPECT_EQ(boss.motionId, 51);
    EXPECT_LT(boss.motionFrame, 1000);
    EXPECT_EQ(LiveShots(boss), 3);
    // Its flags were cleared on entry: the replay fires its three shots again.
    Frame(boss, 83);
    EXPECT_EQ(boss.machine.currentIndex, kSkeSalvoD);
    EXPECT_EQ(LiveShots(boss), 6);

    // The same kind of state ends differently at close range: with the player 20 away it hands
    // over to the combo.
    PutPlayer({0.0f, 0.0f, 20.0f});
    boss.ChangeState(kSkeSalvoE);
    FramesWhileIn(boss, kSkeSalvoE, 200);
    EXPECT_EQ(boss.machine.previousIndex, kSkeSalvoE);
    EXPECT_EQ(boss.machine.currentIndex, kSkeCombo);
}

TEST_F(SkeFight, TheSwingFollowsUpWhenThePlayerDefended)
{
    // A swing of 300 frames makes the two outcomes easy to tell apart: played out is 290 or more,
    // cut short is just over 20.
    DescribeMotion(48, {.frames = 300});
    SKEBoss& boss = Boss();
    PutPlayer({0.0f, 0.0f, 25.0f});
    // The player's guard-hit motion makes the swing remember it.
    boss.ChangeState(kSkeSwing);
    hero.body.motionId = 0;
    Frame(boss);
    EXPECT_EQ(boss.playerDefended, 0);
    hero.body.motionId = 784;
    Frame(boss);
    EXPECT_EQ(boss.playerDefended, 1);
    // The player's motion goes back to 0, but the defence already noted stays noted. The next
    // check thus shows that, below the hardest difficulty, a defended swing is still not cut
    // short.
    hero.body.motionId = 0;

    // Below the hardest difficulty it swings to the end.
    SetDifficulty(1);
    EXPECT_GE(FramesWhileIn(boss, kSkeSwing, 400), 290) << "the swing played out";
    // At the hardest, the early follow-up cuts it short after 20 frames.
    SetDifficulty(2);
    boss.ChangeState(kSkeSwing);
    // 1155 is a second player motion that counts as a defence, besides 784.
    hero.body.motionId = 1155;
    const int32_t frames = FramesWhileIn(boss, kSkeSwing, 400);
    EXPECT_GT(frames, 20);
    EXPECT_LT(frames, 290);
    EXPECT_EQ(boss.machine.currentIndex, kSkeSlash);

    // Its end: five in six go on to the slash when the player defended, none when not.
    int slashes = 0;
    // Calls the state's end decision directly rather than playing 600 swings. The flag is set on
    // each pass so that every decision starts from a defended swing. The tolerance accepts 476 to
    // 524 slashes around the expected 500.
    for (int i = 0; i < 600; ++i) {
        boss.playerDefended = 1;
        boss.skeAtkAState.CheckTransition(&boss);
        slashes += boss.machine.currentIndex == kSkeSlash ? 1 : 0;
    }
    EXPECT_NEAR(slashes / 600.0, 5.0 / 6.0, 0.04);
    boss.playerDefended = 0;
    boss.skeAtkAState.CheckTransition(&boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
}

TEST_F(SkeFight, BladeTrailsFollowTheMotionsTrailChannel)
{
    // Channel 2 drives the trail: value 1 for 5 frames, then value 2 for 15. The first frame falls
    // in the drawing part; the seventh, reached by the six further frames below, falls in the
    // fading part.
    DescribeMotion(70, {.frames = 20, .channels = {{2, {{1, 5}, {2, 15}}}}});
    SKEBoss& boss = StillBoss();
    boss.bladeTracks[0] = effects.CreateSwordTrail(8);
    boss.PlayMotion(70, false, 0, true, 1.0f);
    Frame(boss);
    EXPECT_NEAR(effects.effect.tip.y, 20.0f, 1e-4f) << "the blade's tip node";
    EXPECT_EQ(effects.effect.colour, 0xFF646400u);
    EXPECT_EQ(trace.Count("trail-fade 30") + trace.Count("trail-fade 6"), 0) << "drawn, not faded";
    Frame(boss, 6);
    EXPECT_GE(trace.Count("trail-fade 30"), 1);
    EXPECT_EQ(trace.Count("trail-fade 6"), 0);
    // Motion 72 has no trail channel, and the trail then fades with 6 instead of the 30 used for
    // value 2.
    boss.PlayMotion(72, false, 0, true, 1.0f);
    Frame(boss);
    EXPECT_EQ(trace.Count("trail-fade 6"), 1);
}

TEST_F(SkeFight, SpawnTexturesItsTrailsAndUnloadGivesBackShotsAndTexture)
{
    RslWriter list;
    RslWriter effectTable;
    effectTable.stringTable = false;
    // The wanted texture is placed second, so taking the first entry of the table would not be
    // enough to find it by name.
    effectTable.Item("OTHER.BIN", Gct0Writer().Build());
    effectTable.Item("SKE__bk_kiseki01.BIN", Gct0Writer().Build());
    list.Table("EFFECT", effectTable);
    AlignedImage image(list.Build(true));
    SKEBoss& boss = StillBoss();
    boss.resourceTable = RslTable::Open(image.data(), image.size);
    ASSERT_NE(boss.resourceTable, nullptr);
    // The trail has to exist before OnSpawn, which gives it its texture and sets its rolling
    // history flag.
    boss.bladeTracks[0] = effects.CreateSwordTrail(8);
    boss.OnSpawn();
    EXPECT_EQ(boss.trailTextureLoaded, 1);
    EXPECT_EQ(trace.Count("trail-texture 1"), 1);
    EXPECT_NE(effects.effect.trailFlags & SwordTrailEffect::kRollingHistory, 0);

    boss.FireShot();
    boss.FireShot();
    Gun* first = boss.shots[0].task;
    ASSERT_NE(first, nullptr);
    // The handle is taken while the shot is alive. After the flush the raw pointer may no longer
    // be used, but the handle can still be asked whether its task exists.
    const TaskHandle handle(first);
    boss.Unload();
    // The table lies inside image, which is local to this test. The boss's pointer is cleared
    // after Unload has finished, so it does not outlast the memory it points into.
    boss.resourceTable = nullptr;
    TaskManager::Flush();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(LiveShots(boss), 0);
    EXPECT_EQ(boss.trailTextureLoaded, 0);
}

TEST_F(SkeFight, LiesDownTurnedAboutForTwoSeconds)
{
    SKEBoss& boss = StillBoss();
    boss.SetYaw(2.5f);
    boss.StartLyingDown();
    // Half a turn from 2.5 gives 5.64, which is more than pi, so one full turn is taken off and
    // the yaw becomes about -0.64. Yaw is kept within plus or minus pi.
    EXPECT_NEAR(boss.rotation.y, 2.5f + 3.1415927f - 2.0f * 3.1415927f, 1e-5f);
    EXPECT_EQ(boss.motionId, 37);
    // The motion must loop because the timer, not the motion's end, decides how long the boss lies
    // there. At 100 units a frame, 12000 is 120 frames, or two seconds at 60 frames a second.
    EXPECT_NE(boss.model->slots[0].loop, 0);
    EXPECT_EQ(boss.downTimer, 12000);
    EXPECT_STREQ(boss.GetFinishDemoName(), "0102");
    EXPECT_EQ(boss.GetDeathSoundId(), 377);
    EXPECT_EQ(boss.GetStunMotion(), 55);
}

} // namespace
