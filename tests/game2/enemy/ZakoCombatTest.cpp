// The grunt's fighting decisions: patience, combat ranges, the counter draws, the guard, evade and attack
// starters, the hit test of its attack on the player, the blade lock and its voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>

#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/ZakoCombatTables.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/GameUtility.h"
#include "support/game2/LoadedMotion.h"
#include "ZakoCombatFixture.h"

namespace {

using ZakoCombat = ZakoCombatFixture;

// While a weapon attack that no guard meets is before its phase 1 the grunt glows every frame and sounds the
// warning once per attack; a guardable attack, a later phase or another motion does neither.
TEST_F(ZakoCombat, AnUnguardableAttackGlowsEveryFrameAndWarnsOncePerAttack)
{
    // A row is one grunt watched for three frames; flags, phase and the motion playing are the
    // inputs, and glows and warnings are the totals over those frames.
    struct Case {
        uint32_t flags;
        int32_t phase;
        bool attacking;
        int glows;
        int warnings;
    };
    // The rows after the first two each change one input. Phases 0 and -1 both come before phase 1
    // and glow; 0x02 differs from 0x82 by the missing 0x80 bit, and without it neither glow nor
    // warning comes.
    const Case cases[] = {
        {0x82, 0, true, 3, 1},  {0x82, -1, true, 3, 1}, {0x82, 1, true, 0, 0},
        {0x02, 0, true, 0, 0},  {0x82, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        Face(grunt);
        grunt.attackMotion = 114;
        // The attack counts as running while motionId equals attackMotion. With 108 playing
        // against an attack motion of 114, the same flags and phase have no effect.
        grunt.motionId = c.attacking ? 114 : 108;
        grunt.attackFlags = c.flags;
        grunt.phase = c.phase;
        // The trace and the sound slots belong to the fixture and outlive each grunt, so both are
        // emptied before the frames whose calls are counted.
        trace.calls.clear();
        sounds.calls.clear();
        for (int frame = 0; frame < 3; ++frame)
            grunt.Think();
        int glows = 0;
        for (const std::string& call : trace.calls)
            glows += call == "noguard.emit" ? 1 : 0;
        EXPECT_EQ(glows, c.glows) << c.flags << " " << c.phase;
        const std::vector<int32_t> played = Played();
        EXPECT_EQ(int(std::count(played.begin(), played.end(), 470)), c.warnings) << c.flags << " " << c.phase;
    }
    // Out of the attack the once-flag clears: the next attack warns again.
    FakeZako grunt;
    Face(grunt);
    grunt.attackMotion = 114;
    grunt.attackFlags = 0x82;
    grunt.phase = 0;
    sounds.calls.clear();
    // One frame per motion: the first 114 warns, 108 clears the flag and the second 114 warns
    // again, which makes two. A flag that stayed set would leave the count at one.
    for (const int32_t motion : {114, 108, 114}) {
        grunt.motionId = motion;
        grunt.Think();
    }
    const std::vector<int32_t> played = Played();
    EXPECT_EQ(int(std::count(played.begin(), played.end(), 470)), 2);
}

// During its first 180 frames the grunt cries once while the player is knocked down (57 to 64 but 59 and 63),
// again after the player has got up; older grunts keep quiet.
TEST_F(ZakoCombat, AYoungGruntCriesOnceAtEachOfThePlayersKnockDowns)
{
    InstallZakoVoices();
    FakeZako grunt;
    Face(grunt);
    // Plays a stretch of player motions, one frame each, and returns how many sounds came out of
    // it. The grunt is shared between calls, so what it remembers of the last knock-down carries
    // over from one stretch to the next.
    auto cries = [&](std::initializer_list<int32_t> motions) {
        sounds.calls.clear();
        for (const int32_t motion : motions) {
            body.motionId = motion;
            // The gate is opened again before each frame because a voice that plays sets it back
            // to 0. That way a missing second cry comes from the grunt's own once-per-knock-down
            // rule and not from a closed gate.
            Attackers.voiceGate = 30;
            grunt.Think();
        }
        return int(Played().size());
    };
    EXPECT_EQ(cries({57, 58, 60}), 1) << "once for the stretch";
    // Besides staying silent, this stretch takes the player out of the knock-down motions, which
    // is what lets the 64 in the next call raise a new cry.
    EXPECT_EQ(cries({59, 63, 1}), 0) << "59 and 63 are no knock-downs";
    EXPECT_EQ(cries({64}), 1) << "again after the player left them";
    grunt.frameCount = 200;
    // The stretch starts with motion 1 so that the grunt is ready to cry again when 57 comes. The
    // silence then follows from its age of 200 frames and not from an earlier cry.
    EXPECT_EQ(cries({1, 57}), 0) << "past its first 180 frames";
    SetZakoVoices(nullptr);
}

// The blade clash and the attackers' release ask for a grunt by the actor they hold: one that only carries a
// grunt's kind (a stand-in a script or a test makes) is passed by, where a grunt of the same kind cries. The
// stand-in is smaller than a grunt, so a grunt's field read through it lies past its end.
TEST_F(ZakoCombat, TheClashVoiceAndTheAttackersReleaseTakeOnlyAGruntsClassWhateverTheKind)
{
    InstallZakoVoices();
    InstallEnemyServices();
    FakeZako grunt;
    const auto standIn = std::make_unique<RecordingActor>("ZAK", int32_t(grunt.kind));
    ASSERT_TRUE(Actor::IsGruntKind(standIn->kind));
    EXPECT_EQ(AsZako(&grunt), &grunt);
    EXPECT_EQ(AsZako(standIn.get()), nullptr);
    EXPECT_EQ(AsZako(&body), nullptr) << "the player's kind is no grunt's";

    sounds.calls.clear();
    GetEnemyServices().ClashVoice(standIn.get(), 3, true);
    EXPECT_TRUE(Played().empty());
    GetEnemyServices().ClashVoice(&grunt, 3, true);
    EXPECT_EQ(Played(), std::vector<int32_t>{1164});

    Attackers.lastHitGrunt = &grunt;
    GetEnemyServices().ForgetAttacker(standIn.get());
    EXPECT_EQ(Attackers.lastHitGrunt, &grunt) << "a stand-in is no attacker to forget";
    GetEnemyServices().ForgetAttacker(&grunt);
    EXPECT_EQ(Attackers.lastHitGrunt, nullptr);
    SetEnemyServices(nullptr);
    SetZakoVoices(nullptr);
}

// Patience is a base by kind times a rank factor and a difficulty factor, with the fraction
// dropped. In these rows rank 0 gives 0.7, rank 1 gives 0.5 and rank 4 gives 0.2, while
// difficulties 0, 1 and 2 give 1, 0.8 and 0.5. A knife at rank 1 and difficulty 1 gets 14 x 0.5 x
// 0.8 = 5.6, so 5.
TEST_F(ZakoCombat, PatienceFollowsKindRankAndDifficulty)
{
    struct Case {
        int16_t kind;
        int32_t rank, difficulty, patience;
    };
    const Case cases[] = {
        {kZakoPipe, 0, 0, 12},      // 18 x 0.7
        {kZakoPipe, 0, 2, 6},       // half of difficulty 0's
        {kZakoBat, 4, 1, 3},        // 20 x 0.2 x 0.8
        {kZakoKnife, 1, 1, 5},      // 14 x 0.5 x 0.8
        {kZakoSubMachineGun, 4, 2, 2}, // 8 x 0.2 x 0.5 truncates to 0: below 1 becomes 2
        {kZakoBeamKatana, 0, 0, 2}, // kinds 7 on have no patience base
        {kZakoFiveMachineGun, 2, 1, 2},
        {kZakoHandGun, 5, 1, 8},    // no rank factor above rank 4
    };
    for (const Case& c : cases) {
        // The level has to be set before ResetPatience, whose result depends on it. It is a global
        // setting, which the fixture's constructor puts back to 1 for the next test.
        ProgressOptions::SetGameLevel(c.difficulty);
        FakeZako grunt(c.kind);
        grunt.groupId = c.rank;
        // Armed beforehand so that the 0 checked below can come from ResetPatience, which disarms
        // the counter as well as filling patience and patienceMax.
        grunt.counterArmed = 1;
        EXPECT_EQ(grunt.ResetPatience(), c.patience) << "kind " << c.kind << " rank " << c.rank;
        EXPECT_EQ(grunt.patience, c.patience);
        EXPECT_EQ(grunt.patienceMax, c.patience);
        EXPECT_EQ(grunt.counterArmed, 0);
    }
}

// A combat range starts from the grunt's own table entry, times 0.9 in these rows, and is then
// scaled by the player's state, the grunt's temperament and the view angle. The bold player row
// gives 25 x 0.9 x 0.7 = 15.75.
TEST_F(ZakoCombat, CombatRangesScaleByHowThePlayerStands)
{
    struct Case {
        const char* what;
        int16_t kind;
        int32_t temperament, mainState;
        float viewAngle;
        bool busy, hitWindow;
        int32_t range;
        float distance, rear, expected;
    };
    // The view factor shrinks as the grunt gets further from the player's facing: for the pipe
    // 0.875 at a quarter turn and 0.75 at a half turn, for the kakuto 0.85 and 0.7. A busy player
    // adds a factor of its own: 0.7 when a slash is coming, 1.5 when facing the grunt, and 0.7 or
    // 0.6 when turned away. At distance 100, ranges 6 and 7 start from 105 and 109 in place of
    // their own 70 and 90.
    const Case cases[] = {
        {"plain", kZakoPipe, 1, 0, 0.0f, false, false, 0, 30, 0, 19 * 0.9f},
        {"bold player", kZakoPipe, 1, 13, 0.0f, false, false, 1, 30, 0, 25 * 0.9f * 0.7f},
        {"cautious", kZakoPipe, 0, 0, 0.0f, false, false, 2, 30, 0, 28 * 0.9f * 1.7f},
        {"seen from the side", kZakoPipe, 1, 0, kPi / 2, false, false, 3, 30, 0, 32 * 0.9f * 0.875f},
        {"kakuto from the side", kZakoKakuto, 1, 0, kPi / 2, false, false, 3, 30, 0, 27 * 0.9f * 0.85f},
        {"slash coming", kZakoPipe, 1, 0, 0.0f, true, true, 0, 30, 0, 19 * 0.9f * 0.7f},
        {"busy facing", kZakoPipe, 1, 0, 0.0f, true, false, 0, 30, 0, 19 * 0.9f * 1.5f},
        {"busy turned away", kZakoPipe, 1, 0, kPi, true, false, 0, 30, 0, 19 * 0.9f * 0.75f * 0.7f},
        {"kakuto busy turned away", kZakoKakuto, 1, 0, kPi, true, false, 0, 30, 0, 17 * 0.9f * 0.7f * 0.6f},
        {"range 4 with room behind", kZakoPipe, 1, 0, 0.0f, false, false, 4, 30, 10, (40 + 2) * 0.9f},
        {"range 5 with room behind", kZakoPipe, 1, 0, 0.0f, false, false, 5, 30, 10, (45 + 4) * 0.9f},
        {"range 6 its own", kZakoPipe, 1, 0, 0.0f, false, false, 6, 30, 10, 70 * 0.9f},
        {"range 6 past the player", kZakoPipe, 1, 0, 0.0f, false, false, 6, 100, 10, 105 * 0.9f},
        {"range 7 cautious past the player", kZakoPipe, 0, 0, 0.0f, false, false, 7, 100, 10, 109 * 0.9f * 1.7f},
        {"no range 8", kZakoPipe, 1, 0, 0.0f, false, false, 8, 30, 0, 0.0f},
    };
    for (const Case& c : cases) {
        FakeZako grunt(c.kind);
        // The table is written by hand so that the expected products rest on numbers visible here.
        // Only the kakuto has shorter ranges than the other kind used.
        for (int32_t i = 0; i < 8; ++i)
            grunt.ranges[i] = (c.kind == kZakoKakuto ? std::array<float, 8>{17, 18, 22, 27, 32, 35, 50, 70}
                                                     : std::array<float, 8>{19, 25, 28, 32, 40, 45, 70, 90})[size_t(i)];
        grunt.temperament = c.temperament;
        grunt.viewAngle = c.viewAngle;
        grunt.playerDistance = c.distance;
        grunt.rearClearance = c.rear;
        // The hero is shared by all rows, so each row sets all three of its inputs, and nothing is
        // left over from the row before.
        hero.mainState = c.mainState;
        hero.busy = c.busy;
        hero.hitWindow = c.hitWindow;
        EXPECT_NEAR(grunt.GetCombatRange(c.range), c.expected, 1e-3f) << c.what;
    }
}

TEST_F(ZakoCombat, CounterDrawsStayInTheirKindsRanges)
{
    // Pointers to members name the counter to read and the roll that fills it, so one loop serves
    // all the counters. RollGuardCycle appears with two counters because it draws both blockCount
    // and guardCycle.
    struct Case {
        int16_t kind;
        int32_t rank;
        int32_t Zako::*counter;
        void (Zako::*roll)();
        int32_t low, high, step;
    };
    // Where low equals high the counter is fixed and not drawn: a pipe's heavyHitResist stays 0,
    // and so does the blockCount of a beam katana at rank 4.
    const Case cases[] = {
        {kZakoPipe, 0, &Zako::reactCount, &Zako::RollReactions, 6, 10, 2},
        {kZakoWarPick, 0, &Zako::reactCount, &Zako::RollReactions, 16, 40, 2},
        {kZakoKnife, 0, &Zako::reactCycle, &Zako::RollReactions, 0, 6, 2},
        {kZakoPipe, 0, &Zako::answerCount, &Zako::RollAnswerCount, 10, 16, 2},
        {kZakoFiveNata, 0, &Zako::guardDurability, &Zako::RollDurability, 360, 450, 30},
        {kZakoBeamKatana, 0, &Zako::heavyHitResist, &Zako::RollHeavyResist, 2, 4, 2},
        {kZakoPipe, 0, &Zako::heavyHitResist, &Zako::RollHeavyResist, 0, 0, 2},
        {kZakoPipe, 0, &Zako::blockCount, &Zako::RollGuardCycle, 24, 50, 2},
        {kZakoPipe, 4, &Zako::guardCycle, &Zako::RollGuardCycle, 4, 6, 2},
        {kZakoBeamKatana, 4, &Zako::blockCount, &Zako::RollGuardCycle, 0, 0, 2},
        {kZakoNihonto, 2, &Zako::guardCycle, &Zako::RollGuardCycle, 2, 12, 2},
        {kZakoWarPick, 3, &Zako::guardHold, &Zako::RollGuardHold, 120, 180, 2},
        {kZakoSubMachineGun, 0, &Zako::guardHold, &Zako::RollGuardHold, 60, 120, 2},
    };
    for (const Case& c : cases) {
        FakeZako grunt(c.kind);
        grunt.groupId = c.rank;
        std::set<int32_t> seen;
        // Both ends of the range have to turn up, which takes many draws. The widest row, 120 to
        // 180 in steps of 2, has 31 values; if they are equally likely, 400 draws miss a given end
        // about twice in a million runs.
        for (int i = 0; i < 400; ++i) {
            (grunt.*c.roll)();
            const int32_t value = grunt.*c.counter;
            ASSERT_GE(value, c.low) << "kind " << c.kind;
            ASSERT_LE(value, c.high) << "kind " << c.kind;
            // The remainder is taken from the value itself and not from its distance to low, which
            // works because each low is a multiple of its step.
            ASSERT_EQ(value % c.step, 0) << "kind " << c.kind;
            seen.insert(value);
        }
        EXPECT_TRUE(seen.count(c.low) == 1 && seen.count(c.high) == 1) << "both ends drawn, kind " << c.kind;
    }
}

TEST_F(ZakoCombat, NeverGuardingKindsDrawMinusTwoAndRefuseTheGuard)
{
    // A count of -2 marks a kind that never guards, and is set apart from the 0 that an ordinary
    // count may reach.
    for (int16_t kind : {kZakoHandGun, kZakoKakuto}) {
        FakeZako grunt(kind);
        grunt.RollGuardCycle();
        grunt.RollGuardHold();
        EXPECT_EQ(grunt.blockCount, -2);
        EXPECT_EQ(grunt.guardCycle, -2);
        EXPECT_EQ(grunt.guardHold, -2);
    }
    // Refusing the guard is a wider rule than drawing -2. The submachine gunner is refused here,
    // yet its RollGuardHold still draws 60 to 120 in the test above. A refusal leaves both the
    // state and the motion untouched.
    for (int16_t kind : {kZakoHandGun, kZakoSubMachineGun, kZakoKakuto, kZakoFiveHandGun, kZakoFiveMachineGun}) {
        FakeZako grunt(kind);
        EXPECT_TRUE(grunt.IsGuardlessKind());
        EXPECT_FALSE(grunt.StartGuard(40)) << "kind " << kind;
        EXPECT_NE(grunt.stateIndex, kZakoStateGuard);
        EXPECT_TRUE(grunt.plays.empty());
    }
}

TEST_F(ZakoCombat, AGuardHoldsItsActionAndItsState)
{
    FakeZako grunt;
    // A hold of 0 or more would be expected to be taken as given; here 40 goes straight into
    // guardHold, and the guard starts with its count of blocks at 0. Asking again while the guard
    // state runs returns false.
    ASSERT_TRUE(grunt.StartGuard(40));
    EXPECT_EQ(grunt.stateIndex, kZakoStateGuard);
    EXPECT_EQ(grunt.guardHold, 40);
    EXPECT_EQ(grunt.blockCount, 0);
    EXPECT_EQ(grunt.guardStarted, 1);
    ASSERT_EQ(grunt.plays.size(), 1u);
    EXPECT_EQ(grunt.plays[0].motion, 7);
    EXPECT_TRUE(grunt.plays[0].loop);
    EXPECT_FLOAT_EQ(grunt.plays[0].blend, 0.2f);
    EXPECT_FALSE(grunt.StartGuard(40)) << "already guarding";

    FakeZako drawn;
    ASSERT_TRUE(drawn.StartGuard(-1));
    EXPECT_GE(drawn.guardHold, 60) << "a hold of -1 draws the rank's 30 to 50, doubled";
    EXPECT_LE(drawn.guardHold, 100);
}

TEST_F(ZakoCombat, QuickReactionsDrawTheirOwnRanges)
{
    FakeZako grunt;
    std::set<int32_t> reacts, blocks;
    for (int i = 0; i < 200; ++i) {
        grunt.RollQuickReactions();
        reacts.insert(grunt.reactCount);
        blocks.insert(grunt.blockCount);
    }
    // Comparing whole sets demands that each listed value is drawn and that no other is. The quick
    // roll gives blockCount 4 to 10, well below the 24 to 50 that RollGuardCycle gives a pipe at
    // rank 0.
    EXPECT_EQ(reacts, (std::set<int32_t>{6, 8, 10}));
    EXPECT_EQ(blocks, (std::set<int32_t>{4, 6, 8, 10}));
}

TEST_F(ZakoCombat, TryAttackPicksItsStateOrRefuses)
{
    struct Case {
        const char* what;
        int32_t mode;
        bool attackable, grab;
        float viewAngle;
        bool result;
        int32_t state;
    };
    // A state of -1 is what a new grunt holds, so it stands for no state change. Mode 2 falls back
    // to the same closing state as mode 0 when there is no step-in motion, while mode 1 has no
    // such fallback. During a grab the view angle decides, with the limit somewhere between 1.0
    // and 1.1 radians.
    const Case cases[] = {
        {"close in first", 0, true, false, 0.0f, true, kZakoStateCloseBeforeAttack},
        {"no combo motions", 1, true, false, 0.0f, false, -1},
        {"no step-in motion closes in", 2, true, false, 0.0f, true, kZakoStateCloseBeforeAttack},
        {"mode out of range", 3, true, false, 0.0f, false, -1},
        {"mode below -1", -2, true, false, 0.0f, false, -1},
        {"player may not be attacked", 0, false, false, 0.0f, false, -1},
        {"grab holds and the player is aside", 0, true, true, 1.1f, false, -1},
        {"grab holds and the player is ahead", 0, true, true, 1.0f, true, kZakoStateCloseBeforeAttack},
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        hero.attackable = c.attackable;
        // The coordinator is global, so the flag is written in each row, also to 0, or a grab row
        // would change the outcome of the rows after it.
        Attackers.grabFlag = c.grab ? 1 : 0;
        grunt.viewAngle = c.viewAngle;
        EXPECT_EQ(grunt.TryAttack(c.mode), c.result) << c.what;
        EXPECT_EQ(grunt.stateIndex, c.state) << c.what;
    }
}

TEST_F(ZakoCombat, AnEvadeStepsAsideOrBackAndNeedsItsMotion)
{
    FakeZako back;
    Face(back);
    // Way 1 is the back step, motion 2. Way 2 draws among motions 0 to 2, which is why the next
    // block checks a limit and not one motion.
    ASSERT_TRUE(back.StartEvade(1));
    EXPECT_EQ(back.stateIndex, kZakoStateEvacuate);
    ASSERT_EQ(back.plays.size(), 1u);
    EXPECT_EQ(back.plays[0].motion, 2);
    EXPECT_FLOAT_EQ(back.plays[0].blend, 0.2f);

    FakeZako aside;
    Face(aside);
    ASSERT_TRUE(aside.StartEvade(2));
    ASSERT_EQ(aside.plays.size(), 1u);
    EXPECT_LE(aside.plays[0].motion, 2) << "a random way takes a side step or the back step";

    FakeZako other;
    EXPECT_FALSE(other.StartEvade(3));
    // With a count of 0 no action resolves to a motion any more. StartEvade has to find that out
    // before it changes state, as the -1 below shows. The fixture's destructor puts the real list
    // back.
    Zako::commonMotions[0].count = 0;
    EXPECT_FALSE(other.StartEvade(1)) << "without its motion the step fails";
    EXPECT_EQ(other.stateIndex, -1);
}

TEST_F(ZakoCombat, TheAttackHitTestNeedsPhaseTwoReachAngleAndTheAcceptedHit)
{
    struct Case {
        const char* what;
        int32_t phase;
        float distance;
        bool behind; // the player stands behind the grunt's back
        bool hittable, takesHits;
        bool landed;
    };
    // The first row lands and each later row spoils one condition. The swing strikes in phase 2
    // but not in 1 or 3, and its reach ends somewhere between 20 and 25.5 units.
    const Case cases[] = {
        {"strikes", 2, 20.0f, false, true, true, true},
        {"wind-up", 1, 20.0f, false, true, true, false},
        {"recovery", 3, 20.0f, false, true, true, false},
        {"out of reach", 2, 25.5f, false, true, true, false},
        {"behind the swing", 2, 20.0f, true, true, true, false},
        {"player refuses the hit", 2, 20.0f, false, false, true, false},
        {"player turns the hit aside", 2, 20.0f, false, true, false, false},
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        Face(grunt, c.distance);
        // Face puts the grunt at distance on +Z looking toward the origin. Moving the player to
        // twice that, 40 for a grunt at 20, keeps the gap at 20 but puts the player at the grunt's
        // back, so the angle alone makes the swing miss.
        if (c.behind)
            hero.body.position = {0.0f, 0.0f, 2.0f * c.distance};
        grunt.attackMotion = grunt.motionId = 114;
        grunt.phase = c.phase;
        // A value no refill can give, since ResetPatience turns results below 1 into 2. Reading at
        // least 2 afterwards proves that the hit turned aside caused a refill.
        grunt.patience = -7;
        hero.hittable = c.hittable;
        hero.takesHits = c.takesHits;
        hero.hits.clear();
        sounds.calls.clear();
        trace.calls.clear();
        EXPECT_EQ(grunt.HitTestAttack(), c.landed) << c.what;
        EXPECT_EQ(grunt.lastAttackResult, c.landed ? 1 : 0) << c.what;
        if (c.landed) {
            // The count is asserted, not merely expected, because the checks below read the first
            // entry and need it to exist.
            ASSERT_EQ(hero.hits.size(), 1u);
            EXPECT_FLOAT_EQ(hero.hits[0].damage, 1.0f);
            EXPECT_EQ(hero.hits[0].attackId, 114);
            EXPECT_FLOAT_EQ(hero.hits[0].knock, 5.0f);
            EXPECT_EQ(hero.hits[0].flags, 1u);
            EXPECT_EQ(hero.hits[0].attacker, &grunt);
            EXPECT_EQ(Played(), std::vector<int32_t>{934}) << "the pipe's attack cry";
            EXPECT_NE(trace.Text().find("blow-damage"), std::string::npos) << "the impact ahead of the player";
        } else if (!c.takesHits) {
            EXPECT_GE(grunt.patience, 2) << "a hit turned aside refills the patience";
        } else {
            EXPECT_EQ(hero.hits.size(), 0u) << c.what;
        }
    }
}

TEST_F(ZakoCombat, WhileAGruntHoldsThePlayerTheHitGoesToTheCoordinatorTwoAndAHalfTimes)
{
    FakeZako grunt;
    Face(grunt);
    grunt.attackMotion = grunt.motionId = 114;
    grunt.phase = 2;
    // With the grab flag set, HitTestAttack still reports a landed hit, but the player receives
    // none directly. The damage of 1.0 seen in the test above becomes 1.0 x 2.5 and waits in the
    // coordinator until TakeGrabHit fetches it.
    Attackers.grabFlag = 1;
    EXPECT_TRUE(grunt.HitTestAttack());
    EXPECT_TRUE(hero.hits.empty());
    float damage = 0.0f;
    int32_t kind = 0;
    ASSERT_TRUE(Attackers.TakeGrabHit(&damage, &kind));
    EXPECT_FLOAT_EQ(damage, 2.5f);
}

TEST_F(ZakoCombat, ABladeLockOpensLateInLowLifeAndLastsByTheGauge)
{
    FakeZako grunt(kZakoKnife);
    Face(grunt);
    grunt.motionGroup = 1;
    grunt.attackMotion = grunt.motionId = 130;
    grunt.phase = 1;
    // Life is 10 at most here, so 3.0 is a share of exactly 0.3 and still allowed. Each refusal
    // below first restores the field changed before it, so that one condition at a time is broken.
    grunt.life = 3.0f;
    EXPECT_TRUE(grunt.CanStartBladeLock());
    grunt.viewAngle = 1.1f;
    EXPECT_FALSE(grunt.CanStartBladeLock()) << "beside the player's facing";
    grunt.viewAngle = 0.0f;
    grunt.life = 3.5f;
    EXPECT_FALSE(grunt.CanStartBladeLock()) << "life above 0.3";
    grunt.life = 3.0f;
    grunt.phase = 2;
    EXPECT_FALSE(grunt.CanStartBladeLock()) << "past the wind-up";

    struct Case {
        int16_t kind;
        float gauge, life;
        int32_t length, strength;
    };
    // The length is 30000 times the gauge, kept between 9000 and 30000: a gauge of 0.1 would give
    // 3000 and is raised to 9000. The nihonto and the war pick get 9000 even at a full gauge.
    // Strength depends on the kind and falls with life, but not below 1.
    const Case cases[] = {
        {kZakoPipe, 1.0f, 10.0f, 30000, 3},
        {kZakoPipe, 0.5f, 10.0f, 15000, 3},
        {kZakoPipe, 0.1f, 10.0f, 9000, 3},  // limited to 9000
        {kZakoPipe, 2.0f, 10.0f, 30000, 3}, // limited to 30000
        {kZakoNihonto, 1.0f, 5.0f, 9000, 10},
        {kZakoWarPick, 1.0f, 10.0f, 9000, 25},
        {kZakoKnife, 1.0f, 3.0f, 30000, 1}, // strength 0.3 is at least 1
        {kZakoHandGun, 1.0f, 10.0f, 30000, 2},
    };
    for (const Case& c : cases) {
        FakeZako locked(c.kind);
        Face(locked);
        locked.life = c.life;
        hero.gauge = c.gauge;
        // The hero keeps its record of locks from row to row, so it is emptied to let the first
        // entry belong to this grunt.
        hero.bladeLocks.clear();
        locked.StartBladeLock();
        ASSERT_EQ(hero.bladeLocks.size(), 1u);
        EXPECT_EQ(hero.bladeLocks[0].length, c.length) << "kind " << c.kind << " gauge " << c.gauge;
        EXPECT_EQ(hero.bladeLocks[0].strength, c.strength) << "kind " << c.kind;
        EXPECT_EQ(locked.stateIndex, kZakoStateNoProc);
        EXPECT_EQ(locked.locomotion->mode, kLocoGuard);
        ASSERT_FALSE(locked.plays.empty());
        EXPECT_EQ(locked.plays.back().motion, 3);
    }
}

TEST_F(ZakoCombat, VoicesPassTheGateUnlessForced)
{
    InstallZakoVoices();
    FakeZako grunt;
    // The gate opens at 30, so 29 is the last closed value. A voice that plays sets it back to 0,
    // which is why the forced voice below meets a closed gate.
    Attackers.voiceGate = 29;
    grunt.PlayVoice(0, false);
    EXPECT_TRUE(Played().empty()) << "the gate is not open yet";
    Attackers.voiceGate = 30;
    grunt.PlayVoice(0, false);
    EXPECT_EQ(Played(), std::vector<int32_t>{1179});
    EXPECT_EQ(Attackers.voiceGate, 0);
    grunt.PlayVoice(3, true);
    EXPECT_EQ(Played(), (std::vector<int32_t>{1179, 1164})) << "forced through the closed gate";
    // Forcing skips the gate but not the lookup: a motion group without a voice in the set stays
    // silent, and the list keeps its two entries.
    grunt.motionGroup = 4;
    grunt.PlayVoice(0, true);
    EXPECT_EQ(Played().size(), 2u) << "the first set has no voice for group 4";
    SetZakoVoices(nullptr);

    // The lookup needs no installed voices, as it runs after they were taken out. It gives -1
    // where there is no voice.
    EXPECT_EQ(ZakoVoiceId(0, 1, 4), 1146);
    EXPECT_EQ(ZakoVoiceId(6, 0, 1), 1076);
    EXPECT_EQ(ZakoVoiceId(8, 0, 0), -1);
}

TEST_F(ZakoCombat, AttackAndGuardCriesByKind)
{
    struct Case {
        int16_t kind;
        int32_t variant;
        std::vector<int32_t> attack;
        std::vector<int32_t> guard;
    };
    // An empty list means the grunt stays silent. Whether an attack cries depends on kind and
    // variant, as the hand gun is silent for 0 and cries for 1; the guard cry takes no variant.
    const Case cases[] = {
        {kZakoPipe, 0, {934}, {935}},
        {kZakoHandGun, 0, {}, {947}},
        {kZakoHandGun, 1, {946}, {947}},
        {kZakoKnife, 1, {}, {933}},
        {kZakoFiveNata, 0, {932}, {941}},
        {kZakoWarPick, 1, {}, {939}},
        {kZakoBeamKatana, 1, {942}, {943}},
    };
    for (const Case& c : cases) {
        FakeZako grunt(c.kind);
        sounds.calls.clear();
        grunt.PlayAttackVoice(c.variant);
        EXPECT_EQ(Played(), c.attack) << "kind " << c.kind;
        // Emptied again between the two cries, or the attack's id would be counted with the
        // guard's.
        sounds.calls.clear();
        grunt.PlayGuardVoice();
        EXPECT_EQ(Played(), c.guard) << "kind " << c.kind;
    }
}

TEST_F(ZakoCombat, TauntsAndGetUpMotionsByTheCurrentMotion)
{
    FakeZako grunt;
    // EndTaunt picks the closing motion from the one now playing: 25 leads to 21 and 27 to 18. It
    // also clears tauntMotion.
    grunt.motionId = 25;
    grunt.tauntMotion = 1;
    grunt.EndTaunt();
    ASSERT_EQ(grunt.plays.size(), 1u);
    EXPECT_EQ(grunt.plays[0].motion, 21);
    EXPECT_EQ(grunt.tauntMotion, 0);
    grunt.motionId = 27;
    grunt.EndTaunt();
    EXPECT_EQ(grunt.plays.back().motion, 18);
    grunt.motionId = 12;
    grunt.EndTaunt();
    EXPECT_EQ(grunt.plays.size(), 2u) << "outside 24 to 31 nothing plays";

    // The choice is random, so the loop checks that each draw belongs to the allowed set; it does
    // not ask that all five turn up.
    for (int i = 0; i < 50; ++i) {
        const int32_t taunt = grunt.ChooseTauntMotion();
        EXPECT_TRUE(taunt == 34 || taunt == 35 || taunt == 38 || taunt == 39 || taunt == 23) << taunt;
    }
    // Event 110 asks for the way up from a lying motion: 36 and 38 lead to 42, 37 and 39 to 43.
    // Motion 20 is no lying motion and gives -1, as event 111 does for each of these.
    const std::pair<int32_t, int32_t> getUps[] = {{36, 42}, {38, 42}, {37, 43}, {39, 43}, {20, -1}};
    for (const auto& [lying, getUp] : getUps) {
        grunt.motionId = lying;
        EXPECT_EQ(grunt.GetEventMotion(110), getUp) << lying;
        EXPECT_EQ(grunt.GetEventMotion(111), -1);
    }
}

TEST_F(ZakoCombat, TheExtraOffsetIsTheEndOffsetOfTheMotionOfActionFour)
{
    FakeZako grunt;
    Ga2Writer writer;
    writer.length = 6000;
    // The file stores the offset in sixteenths of a unit: 32 / 16 = 2, 8 / 16 = 0.5 and -48 / 16 =
    // -3.
    writer.endOffset[0] = 32;
    writer.endOffset[1] = 8;
    writer.endOffset[2] = -48;
    LoadedMotion step(writer);
    // The loaded motion goes into slot 4 of the fixture's list, to which the common list points.
    // It has to stay alive while GetExtraOffset reads through that slot.
    listed[4] = step.motion;
    // Filled with 9 so that an axis left unwritten would show up in the checks.
    Vec3 offset{9.0f, 9.0f, 9.0f};
    grunt.GetExtraOffset(&offset);
    EXPECT_FLOAT_EQ(offset.x, 2.0f) << "sixteenths";
    EXPECT_FLOAT_EQ(offset.y, 0.5f);
    EXPECT_FLOAT_EQ(offset.z, -3.0f);
    // A count of 4 leaves actions 0 to 3, so action 4 no longer resolves although its slot is
    // still filled. The offset must then be zeroed, not left at the values of the call before.
    Zako::commonMotions[0].count = 4;
    grunt.GetExtraOffset(&offset);
    EXPECT_EQ(offset.x, 0.0f) << "without the motion";
}

} // namespace
