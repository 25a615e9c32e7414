// The twin-blade boss: its tuning and answers, its attack choice by range and life (and the put-off choice's
// follow-up), the combo chains and what follows them (the look rule, the bubble follow-up, combo D's single
// repeat), the bubbles' frames and records, bubble contact, the lasers during the bubbles, the bind
// counter, the blades and their trails, and the hum.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "game2/boss/MGNBoss.h"
#include "game2/chrfx/SoapBubble.h"
#include "game2/demo/MiniDemo.h"
#include "support/game2/BossHarness.h"

namespace {

// These are indices into the boss's state machine, compared below with machine.currentIndex and
// machine.previousIndex. The tests tie them to motions: combo A plays 43 to 46, B plays 61 and
// then 48 to 50, C plays 51 to 55, D starts with 56, and the bubbles use 59.
constexpr int32_t kMgnTestA = 11, kMgnTestB = 12, kMgnTestC = 13, kMgnTestD = 14, kMgnTestBubbles = 15,
                  kMgnTestLook = 16;

class MgnFight : public BossHarness {
protected:
    // The boss with its weapon: blade 0 from 5 to 20 above the origin, blade 1 (the bubbles' origin at its
    // base) beside it.
    MGNBoss& Boss()
    {
        // The blades are built from these node names, LASERT with LASERB for one and LASER2T with
        // LASER2B for the other, so the spelling matters. The tip height of 20 comes back in the
        // trail test as the effect's tip.
        Model* weapon = MakeModel({{"LASERT", {0.0f, 20.0f, 0.0f}},
                                   {"LASERB", {0.0f, 5.0f, 0.0f}},
                                   {"LASER2T", {4.0f, 20.0f, 0.0f}},
                                   {"LASER2B", {4.0f, 5.0f, 0.0f}}});
        MGNBoss& boss = Load<MGNBoss>(weapon);
        boss.AttachWeapon(weapon, 3, nullptr);
        return boss;
    }
    // Parks the boss in the inert hold state, so a frame still runs its upkeep (bubbles, lasers,
    // hum) while the test decides which state or motion comes next.
    MGNBoss& StillBoss()
    {
        MGNBoss& boss = Boss();
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }
    // Counts through Live() and not through the record's active flag, so a bubble that has died
    // drops out even before the boss's next frame empties its record.
    static int32_t LiveBubbles(MGNBoss& boss)
    {
        int32_t n = 0;
        for (MGNBoss::BubbleRecord& record : boss.bubbles)
            n += record.bubble.Live() != nullptr ? 1 : 0;
        return n;
    }
    // Combo motions with a wind-up of 10 frames, then their combo window.
    void DescribeCombo(std::initializer_list<int32_t> motions)
    {
        // Channel entries are pairs of value and length in frames. Channel 0 holds 1 for the first
        // 10 frames and 4 for the next 20, which together fill the 30-frame motion; the value 4 is
        // the window in which the chain may go on.
        for (int32_t motion : motions)
            DescribeMotion(motion, {.frames = 30, .channels = {{0, {{1, 10}, {4, 20}}}}});
    }
};

TEST_F(MgnFight, StartsWithItsLifeTuningAndAnswers)
{
    MGNBoss& boss = Boss();
    EXPECT_EQ(boss.maxLife, 200.0f);
    EXPECT_EQ(boss.life, 200.0f);
    EXPECT_EQ(boss.idealDistance, 100.0f);
    EXPECT_EQ(boss.closeRange, 30.0f);
    EXPECT_EQ(boss.pursuitDistance, 60.0f);
    EXPECT_EQ(boss.bladeLockStrength, 5);
    EXPECT_FLOAT_EQ(boss.damageGaugeLimit, 50.0f);
    EXPECT_FLOAT_EQ(boss.guardGaugeDecay, 0.05f);
    EXPECT_EQ(boss.attackChance, 70);
    EXPECT_EQ(boss.guardChance, 20);
    EXPECT_STREQ(boss.machine.GetCurrentStateName(), "CmIdle");
    EXPECT_EQ(boss.GetDeathSoundId(), 380);
    EXPECT_EQ(boss.GetStunMotion(), 60);
    for (const auto& [kind, sound] : std::map<int32_t, int32_t>{{1, 1518}, {4, 1522}, {7, 1516}, {9, 1526}, {10, -1}})
        EXPECT_EQ(boss.GetVoiceSoundId(kind), sound) << kind;
    // The attack table: motion 43 + n is row n; rows past 16 give 0.
    EXPECT_EQ(boss.GetAttackIndex(43), 0);
    // Motion 59 gives row 59 - 43 = 16, the last one. Motion 60 has no row and gives -1, while
    // asking for row 17 directly yields 0.
    EXPECT_EQ(boss.GetAttackIndex(59), 16);
    EXPECT_EQ(boss.GetAttackIndex(60), -1);
    EXPECT_EQ(boss.GetTableValue(3, 4), 260.0f);
    EXPECT_EQ(boss.GetTableValue(12, 2), 5.0f);
    EXPECT_EQ(boss.GetTableValue(16, 0), 5.0f);
    EXPECT_EQ(boss.GetTableValue(17, 0), 0.0f);
    // Busy 43 to 59; the motion test 43 to 57 without the finishing blows.
    const struct {
        // Motions 46, 50 and 55 close combos A, B and C, so they count as busy but fail the query,
        // as do 58 and 59. Motions 42 and 60 are the neighbours just outside the busy range.
        int32_t motion;
        bool busy, query;
    } motions[] = {{42, false, false}, {43, true, true}, {46, true, false}, {50, true, false},
                   {55, true, false},  {57, true, true}, {58, true, false}, {59, true, false}, {60, false, false}};
    for (const auto& m : motions) {
        boss.motionId = m.motion;
        EXPECT_EQ(boss.IsBusyMotion(), m.busy) << m.motion;
        EXPECT_EQ(boss.QueryI(), m.query) << m.motion;
    }
    // Flinch windows: idle 6000, guard 2000, else 6000 once the attack phase is past 2, 0 before.
    DescribeMotion(70, {.frames = 20, .channels = {{0, {{2, 10}, {3, 10}}}}});
    // Motion 70 keeps the attack phase at 2 for ten frames and at 3 for the next ten. One frame
    // lands inside phase 2 and ten more inside phase 3, which is what separates the two combo A
    // checks below.
    MGNBoss& other = StillBoss();
    other.PlayMotion(70, false, 0, true, 1.0f);
    Frame(other);
    // Writes currentIndex directly and puts it back afterwards. ChangeState would run the state's
    // entry, which for combo A starts motion 43 and would replace the motion 70 whose phase is
    // being read.
    const auto windowIn = [&other](int32_t state) {
        const int32_t held = other.machine.currentIndex;
        other.machine.currentIndex = state;
        const int32_t window = other.GetFlinchWindow();
        other.machine.currentIndex = held;
        return window;
    };
    EXPECT_EQ(windowIn(kEnemyRoleIdle), 6000);
    EXPECT_EQ(windowIn(kEnemyRoleGuard), 2000);
    EXPECT_EQ(windowIn(kMgnTestA), 0) << "attack phase 2";
    Frame(other, 10);
    EXPECT_EQ(windowIn(kMgnTestA), 6000) << "attack phase 3";
}

TEST_F(MgnFight, ChoosesByRangeAndLifeAndPutsOffHalfItsCloseChoicesAboveFortyPercent)
{
    struct Case {
        const char* what;
        float distance;
        float life;
        std::map<int32_t, double> shares; // by the state entered; 0: the choice was put off
    };
    // At close range half the choices are put off and the other half is split three ways, hence a
    // sixth for each combo. Below 40% of the 200 life, that is below 80, none is put off and the
    // three shares double to a third; exactly 80 still belongs to the upper case.
    const double sixth = 1.0 / 6, third = 1.0 / 3;
    const Case cases[] = {
        {"close, full life", 20.0f, 200.0f, {{kMgnTestA, sixth}, {kMgnTestB, sixth}, {kMgnTestD, sixth}, {0, 0.5}}},
        {"close, exactly 40%", 20.0f, 80.0f, {{kMgnTestA, sixth}, {kMgnTestB, sixth}, {kMgnTestD, sixth}, {0, 0.5}}},
        {"close, below 40%", 20.0f, 79.0f, {{kMgnTestA, third}, {kMgnTestB, third}, {kMgnTestD, third}}},
        {"middle", 45.0f, 200.0f, {{kMgnTestA, third}, {kEnemyRoleIdle, third}, {kMgnTestD, third}}},
        {"far", 90.0f, 200.0f, {{kEnemyRolePursuit, 1.0}}},
    };
    MGNBoss& boss = StillBoss();
    // For a share of one half, 1800 draws give a standard deviation of about 0.012 (the root of
    // 0.25 / 1800), so the tolerance of 0.04 leaves more than three deviations. Far fewer draws
    // would make the test fail by chance.
    constexpr int kChoices = 1800;
    for (const Case& c : cases) {
        std::map<int32_t, int> counts;
        int viaComboD = 0;
        for (int i = 0; i < kChoices; ++i) {
            // The boss goes back to hold before each draw, because a put-off choice shows itself
            // by leaving the state unchanged. afterAvoid must be cleared as well, since a leftover
            // 1 would send StartAttack down the follow-up path tested further below.
            boss.ChangeState(kEnemyRoleHold);
            boss.afterAvoid = 0;
            boss.distToPlayer = c.distance;
            boss.life = c.life;
            boss.StartAttack();
            const int32_t state = boss.machine.currentIndex;
            ++counts[state == kEnemyRoleHold ? 0 : state];
            EXPECT_EQ(boss.afterAvoid, state == kEnemyRoleHold ? 1 : 0) << c.what;
            // At distance 90 the boss ends in pursuit either way. The previous state tells a draw
            // of combo D, which is entered and gives way to pursuit at once, from a direct choice
            // of pursuit.
            viaComboD += state == kEnemyRolePursuit && boss.machine.previousIndex == kMgnTestD ? 1 : 0;
        }
        // This pass catches states that are not in the table; the next one checks the shares,
        // where a listed state that never came up reads as 0 and fails.
        for (const auto& [state, count] : counts)
            EXPECT_TRUE(c.shares.count(state) != 0) << c.what << ": state " << state;
        for (const auto& [state, share] : c.shares)
            EXPECT_NEAR(double(counts[state]) / kChoices, share, 0.04) << c.what << ": state " << state;
        if (c.distance == 90.0f) {
            EXPECT_NEAR(double(viaComboD) / kChoices, 0.2, 0.04) << "combo D entered and left at once";
        }
    }

    // After a put-off choice: combo B closer than 50 (its repeats reset), else a distance check; the next
    // choice is a fresh one.
    for (const auto& [distance, expected] : {std::pair<float, int32_t>{49.0f, kMgnTestB}, std::pair<float, int32_t>{50.0f, kEnemyRoleMeasureDistance}}) {
        // The follow-up depends on the distance alone, so one try for each side of 50 is enough:
        // 49 gives combo B and exactly 50 the distance check. Both flags start at 1 so that
        // clearing them, or leaving comboDRepeats alone, can be seen.
        boss.ChangeState(kEnemyRoleHold);
        boss.afterAvoid = 1;
        boss.comboDRepeats = 1;
        boss.hitLanded = 1;
        boss.distToPlayer = distance;
        // Room behind it, so the distance check walks rather than deciding at once.
        boss.probeDistance[kProbeBack] = 300.0f;
        boss.StartAttack();
        EXPECT_EQ(boss.machine.currentIndex, expected) << distance;
        EXPECT_EQ(boss.afterAvoid, 0);
        EXPECT_EQ(boss.hitLanded, 0) << "every choice clears the landed blow";
        EXPECT_EQ(boss.comboDRepeats, expected == kMgnTestB ? 0 : 1);
    }
}

TEST_F(MgnFight, ComboDFollowsItselfAtMostOnce)
{
    MGNBoss& boss = StillBoss();
    std::map<int32_t, int> afterFirst, afterRepeat;
    // Each round plays the rule from a fresh count. With comboDRepeats at 0 it answers combo D two
    // times in three and otherwise idle; answering D raises the count to 1, and the second call
    // then picks combo C or idle and sets it back to 0.
    for (int i = 0; i < 3000; ++i) {
        boss.comboDRepeats = 0;
        const int32_t first = boss.RepeatRule();
        ++afterFirst[first];
        if (first != kMgnTestD) {
            EXPECT_EQ(first, kEnemyRoleIdle);
            continue;
        }
        EXPECT_EQ(boss.comboDRepeats, 1);
        const int32_t second = boss.RepeatRule();
        ++afterRepeat[second];
        EXPECT_EQ(boss.comboDRepeats, 0);
    }
    EXPECT_NEAR(afterFirst[kMgnTestD] / 3000.0, 2.0 / 3, 0.04);
    EXPECT_EQ(afterRepeat.count(kMgnTestD), 0u) << "a repeated combo D never follows itself";
    // The second shares are taken from the repeats, not from all 3000 rounds: about 2000 rounds
    // reach the second call, of which some 1600 go to combo C and 400 to idle.
    const int repeats = afterFirst[kMgnTestD];
    EXPECT_NEAR(double(afterRepeat[kMgnTestC]) / repeats, 0.8, 0.04);
    EXPECT_NEAR(double(afterRepeat[kEnemyRoleIdle]) / repeats, 0.2, 0.04);
}

TEST_F(MgnFight, CombosChainInTheirWindowsAndEndByTheLookOrTheBubbleRule)
{
    DescribeCombo({43, 44, 45, 46, 48, 49, 50, 51, 52, 53, 54, 55});
    DescribeMotion(61, {.frames = 130, .channels = {}});
    // The player stands in front while the chain plays and moves to `player` once its last motion starts
    // (after the last turn toward it).
    struct Case {
        const char* what;
        int32_t state;
        std::vector<int32_t> chain;
        Vec3 player;
        bool landed;
        int32_t playerMotion;
        int32_t next;
    };
    // The angles come from the player's offset: atan(16.8 / 20) is about 40 degrees and atan(23.8
    // / 20) about 50, so combo C's limit for looking round lies between them. Combo A ignores the
    // player's place, and B goes to the bubbles only when its blow landed on a player in motion
    // 55.
    const Case cases[] = {
        {"A, player behind", kMgnTestA, {43, 44, 45, 46}, {0, 0, -20}, false, 0, kEnemyRoleIdle},
        {"C, 40 degrees off", kMgnTestC, {51, 52, 53, 54, 55}, {16.8f, 0, 20}, false, 0, kEnemyRoleIdle},
        {"C, 50 degrees off", kMgnTestC, {51, 52, 53, 54, 55}, {23.8f, 0, 20}, false, 0, kMgnTestLook},
        {"B, landed on a guard", kMgnTestB, {61, 48, 49, 50}, {0, 0, -20}, true, 55, kMgnTestBubbles},
        {"B, landed, not guarding", kMgnTestB, {61, 48, 49, 50}, {0, 0, -20}, true, 59, kMgnTestLook},
        {"B, not landed", kMgnTestB, {61, 48, 49, 50}, {0, 0, 40}, false, 55, kEnemyRoleIdle},
    };
    for (const Case& c : cases) {
        MGNBoss& boss = StillBoss();
        PutPlayer({0.0f, 0.0f, 20.0f});
        hero.body.motionId = c.playerMotion;
        boss.ChangeState(c.state);
        std::vector<int32_t> played;
        int32_t leadInClock = -1;
        // The cap of 600 frames turns a chain that gets stuck into failed expectations below
        // instead of a test that hangs.
        for (int i = 0; i < 600 && boss.machine.currentIndex == c.state; ++i) {
            if (played.empty() || played.back() != boss.motionId)
                played.push_back(boss.motionId);
            // Read before the frame is run, so the value left over is the clock from which combo B
            // handed over to motion 48. Clocks count hundredths of a frame, so 11600 is frame 116.
            if (boss.motionId == 61)
                leadInClock = int32_t(boss.model->GetMotionFrame(0));
            if (boss.motionId == c.chain.back()) {
                PutPlayer(c.player);
                // The combo's last blow lands.
                if (c.landed)
                    boss.OnAttackHitPlayer();
            }
            Frame(boss);
        }
        EXPECT_EQ(played, c.chain) << c.what;
        EXPECT_EQ(boss.machine.previousIndex, c.state) << c.what;
        EXPECT_EQ(boss.machine.currentIndex, c.next) << c.what;
        if (c.state == kMgnTestB) {
            EXPECT_EQ(leadInClock, 11600) << "the lead-in starts at its frame 10 and hands over at frame 116";
        }
        // The scene is reached through static calls and not through the boss, so it is dropped
        // here before the next case makes a new boss.
        MiniDemo::Discard();
    }

    // A motion that ends before reaching its combo window ends the combo rather than holding the boss.
    DescribeMotion(56, {.frames = 20, .channels = {{0, {{1, 20}}}}});
    // Channel 0 stays at 1 for the whole of motion 56, so the combo window never opens.
    // comboDRepeats is set to 1 because the repeat rule then cannot answer combo D again, which
    // would leave the boss in the state the test expects it to leave.
    MGNBoss& boss = StillBoss();
    boss.comboDRepeats = 1;
    boss.ChangeState(kMgnTestD);
    ASSERT_EQ(boss.motionId, 56);
    FramesWhileIn(boss, kMgnTestD, 100);
    EXPECT_NE(boss.machine.currentIndex, kMgnTestD);
    EXPECT_EQ(boss.machine.previousIndex, kMgnTestD);
}

TEST_F(MgnFight, BubblesAreBlownOnlyInTheirFramesFourAtATimeIntoFreeRecords)
{
    DescribeMotion(59, {.frames = 170, .channels = {}});
    MGNBoss& boss = StillBoss();
    // The player far off, so no bubble reaches it.
    PutPlayer({0.0f, 0.0f, 900.0f});
    boss.ChangeState(kMgnTestBubbles);
    std::vector<int32_t> bubbleFrames;
    int32_t lasersOffAt = -1, lasersOnAt = -1;
    int32_t before = 0;
    while (boss.machine.currentIndex == kMgnTestBubbles) {
        // The flag is saved before the frame so that a change can be pinned to the frame in which
        // it happened.
        const uint8_t wasOff = boss.lasersOff;
        Frame(boss);
        const int32_t f = boss.motionFrame / 100;
        const int32_t now = LiveBubbles(boss);
        if (now != before) {
            EXPECT_EQ(now - before, 4) << "frame " << f;
            bubbleFrames.push_back(f);
        }
        before = now;
        if (wasOff == 0 && boss.lasersOff != 0)
            lasersOffAt = f;
        if (wasOff != 0 && boss.lasersOff == 0 && lasersOnAt == -1)
            lasersOnAt = f;
        if (f > 200)
            break;
    }
    // Seven bursts, 8 frames apart, from 88 to 136 make 28 bubbles. A bubble lost in between would
    // also show up, as a change in the count other than 4.
    EXPECT_EQ(bubbleFrames, (std::vector<int32_t>{88, 96, 104, 112, 120, 128, 136}));
    EXPECT_EQ(lasersOffAt, 8);
    EXPECT_EQ(lasersOnAt, 164);
    for (const MGNBoss::BubbleRecord& record : boss.bubbles)
        EXPECT_EQ(record.active, record.bubble.task != nullptr ? 1 : 0);

    struct Case {
        const char* what;
        int32_t busy;
        bool attackable;
        bool node;
        int32_t made;
    };
    // A burst wants four bubbles but takes what is free: with two records left it makes two, with
    // none left it makes none. The last two cases leave the records empty, so the player's state
    // or the absent weapon alone must stop the burst.
    const Case cases[] = {
        {"two records free", MGNBoss::kBubbleRecords - 2, true, true, 2},
        {"all busy", MGNBoss::kBubbleRecords, true, true, 0},
        {"untouchable player", 0, false, true, 0},
        {"no bubble node", 0, true, false, 0},
    };
    for (const Case& c : cases) {
        MGNBoss& fresh = StillBoss();
        Model* weapon = fresh.weaponModel1;
        if (!c.node)
            fresh.weaponModel1 = nullptr;
        for (int32_t i = 0; i < c.busy; ++i)
            fresh.bubbles[i].bubble.Hold(SoapBubble::Create({0.0f, 0.0f, -900.0f}, {0.0f, 0.0f, 0.0f}));
        hero.attackable = c.attackable;
        fresh.PlayMotion(59, false, 0, true, 1.0f);
        // Clock 8800 is frame 88, the first blowing frame. BlowBubbles is called directly, without
        // running a frame, so the clock stays exactly there.
        fresh.model->SetMotionFrame(0, 8800.0f, false);
        fresh.BlowBubbles();
        fresh.weaponModel1 = weapon;
        EXPECT_EQ(LiveBubbles(fresh), c.busy + c.made) << c.what;
        hero.attackable = true;
    }
}

TEST_F(MgnFight, ABubblePopsOnThePlayerOnceAndHurtsWithAttackerMotion559)
{
    MGNBoss& boss = StillBoss();
    PutPlayer({730.0f, 0.0f, 740.0f});
    boss.rotation.y = 0.5f;
    // Away from the origin, where other suites leave bodies. The contact point is the player's x and z at
    // the height of its sight point (10 up).
    SoapBubble* far = SoapBubble::Create({730.0f, 30.0f, 740.0f}, {0.0f, 0.0f, 0.0f});
    boss.bubbles[3].bubble.Hold(far);
    hero.hittable = false;
    Frame(boss);
    EXPECT_TRUE(hero.hits.empty());
    hero.hittable = true;
    Frame(boss);
    EXPECT_TRUE(hero.hits.empty()) << "20 above the sight point is out of reach";

    // This bubble hangs at the sight point's height, 3 to the side, and is within reach. The
    // refusals that follow must leave it whole, since the same bubble has to land the hit once the
    // player can be touched again.
    SoapBubble* near = SoapBubble::Create({733.0f, 10.0f, 740.0f}, {0.0f, 0.0f, 0.0f});
    boss.bubbles[7].bubble.Hold(near);
    hero.recovering = true;
    Frame(boss);
    EXPECT_TRUE(hero.hits.empty()) << "not while the player recovers";
    hero.recovering = false;
    hero.attackable = false;
    Frame(boss);
    EXPECT_TRUE(hero.hits.empty()) << "not while the player is untouchable";
    hero.attackable = true;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    const FakeEnemyPlayer::Hit& hit = hero.hits.front();
    EXPECT_EQ(hit.damage, 8.0f);
    EXPECT_EQ(hit.reaction, 45);
    EXPECT_EQ(hit.guard, 217 + hero.motionSetOffset);
    EXPECT_EQ(hit.attackId, 559);
    EXPECT_EQ(hit.knock, 5.0f);
    EXPECT_EQ(hit.flags, 132u);
    // The direction comes from the boss's yaw of 0.5 (x about 0.48), not from the bubble's place:
    // the bubble is at x 733 and the player at 730, so a push away from the bubble would have a
    // negative x.
    EXPECT_NEAR(hit.direction.x, std::sin(0.5f), 1e-5f) << "along the boss's yaw";
    EXPECT_EQ(hit.attacker, &boss);
    EXPECT_EQ(Plays(1467), 1);
    EXPECT_NE(near->burst, 0);
    EXPECT_NE(near->playerHit, 0);
    Frame(boss, 3);
    EXPECT_EQ(hero.hits.size(), 1u) << "a popped bubble never hits again";

    // A record whose bubble has gone is emptied.
    far->Kill();
    // The flush comes before the boss's frame, so the frame meets a record whose bubble is already
    // gone.
    TaskManager::Flush();
    Frame(boss);
    EXPECT_FALSE(boss.bubbles[3].bubble.InUse());
    EXPECT_EQ(boss.bubbles[3].active, 0);
}

TEST_F(MgnFight, TheLasersComeBackWhenTheBubblesAreLeftEarly)
{
    DescribeMotion(59, {.frames = 170, .channels = {}});
    MGNBoss& boss = StillBoss();
    PutPlayer({0.0f, 0.0f, 900.0f});
    boss.ChangeState(kMgnTestBubbles);
    // Twenty frames pass the point where the lasers go off (frame 8) but stay far short of frame
    // 164, where the motion itself would bring them back.
    Frame(boss, 20);
    ASSERT_EQ(boss.lasersOff, 1);
    trace.calls.clear();
    boss.ChangeState(kEnemyRoleHold);
    boss.PlayMotion(0, true, 0, true, 0.2f);
    Frame(boss);
    EXPECT_EQ(boss.lasersOff, 0);
    EXPECT_EQ(trace.Count("on 1"), 2) << "both lasers on again";
}

TEST_F(MgnFight, TheCounterAfterAWonBindLandsOnceItsSceneHasEnded)
{
    scene.nodes = {{"POS000", {0.0f, 0.0f, 45.0f}}};
    MGNBoss& boss = StillBoss();
    boss.HookB();
    EXPECT_EQ(boss.motionId, 14);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->soundBase, 362);
    Frame(boss, 3);
    EXPECT_TRUE(hero.hits.empty());
    // Setting the scene's state to 10 stands for its end. The blow waits for this, and lands on
    // the next frame.
    demo->state = 10;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits.front().damage, 10.0f);
    EXPECT_EQ(hero.hits.front().reaction, 14);
    EXPECT_EQ(hero.hits.front().flags, 136u);
    EXPECT_EQ(hero.knockFlats, 1);
    Frame(boss, 2);
    EXPECT_EQ(hero.hits.size(), 1u);
}

TEST_F(MgnFight, BladesTrailsIdleLookAndHumFollowTheMotion)
{
    // Cleared before the boss is made, because attaching the weapon is what creates the lasers and
    // trails counted below.
    trace.calls.clear();
    MGNBoss& boss = StillBoss();
    EXPECT_EQ(trace.Count("sword-laser"), 2);
    EXPECT_EQ(trace.Count("sword-trail 10"), 2);
    EXPECT_EQ(trace.Count("laser-attach LASERT LASERB"), 1);
    EXPECT_EQ(trace.Count("laser-attach LASER2T LASER2B"), 1);
    ASSERT_NE(boss.bladeTrails[1], nullptr);
    EXPECT_EQ(boss.model->FindNodeByName("WPN_R"), nullptr) << "no hand node in the test model: nothing attached";
    EXPECT_FALSE(boss.AttachWeapon(nullptr, 3, nullptr));

    // The blades hum in motions 0 to 6, the hum following the boss; any other motion stops it.
    boss.PlayMotion(1, true, 0, true, 0.2f);
    Frame(boss);
    EXPECT_NE(boss.humSound, 0u);
    EXPECT_TRUE(effects.effect.pulse) << "the idle look in motions 0 and 1";
    boss.position = {5.0f, 0.0f, 5.0f};
    Frame(boss);
    EXPECT_TRUE(sounds.IsValid(boss.humSound));
    EXPECT_EQ(sounds.slots[boss.humSound].position.x, 5.0f);
    // The handle is kept because the boss sets its own copy to 0 on stopping. Checking the old
    // handle proves that the sound itself ended and was not just forgotten.
    const uint32_t hum = boss.humSound;
    boss.PlayMotion(45, false, 0, true, 0.2f);
    Frame(boss);
    EXPECT_EQ(boss.humSound, 0u);
    EXPECT_FALSE(sounds.IsValid(hum));
    EXPECT_FALSE(effects.effect.pulse);

    // Trails: points while channel 2 is 1, a 30-frame fade at 2, a 6-frame fade without the channel.
    DescribeMotion(71, {.frames = 20, .channels = {{2, {{1, 5}, {2, 5}}}}});
    MGNBoss& other = StillBoss();
    other.PlayMotion(71, false, 0, true, 0.2f);
    trace.calls.clear();
    Frame(other);
    EXPECT_EQ(trace.Count("trail-fade 30") + trace.Count("trail-fade 6"), 0);
    EXPECT_EQ(effects.effect.tip.y, 20.0f) << "the blade's tip";
    // Six more frames bring motion 71 to its seventh frame, inside the stretch where channel 2 is
    // 2.
    Frame(other, 6);
    EXPECT_GT(trace.Count("trail-fade 30"), 0);
    // Motion 72 is not described and so has no channel 2. The trace is cleared after the change,
    // leaving one short fade for each of the two blades.
    other.PlayMotion(72, false, 0, true, 0.2f);
    trace.calls.clear();
    Frame(other);
    EXPECT_EQ(trace.Count("trail-fade 6"), 2);
}

} // namespace
