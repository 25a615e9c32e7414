// How a hit becomes the grunt's reaction, and how it dies: the multipliers, the guard and its wear, the
// stun, knock-down money, the hits it accepts, the finishing hit, the cut body and the loot.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/ZakoServices.h"
#include "ZakoCombatFixture.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ByteImage.h"
#include "support/game2/RecordingTask.h"
#include "support/ravav/RslWriter.h"

namespace {

// Feeds hits to a fake grunt and checks the life, motion, state, contact kind, sounds and traced
// calls that come of them. Most tests set a neutral grunt with Ready, bend one or two fields, then
// strike through Hit, which goes to ReceiveDamage; others call a later stage directly, such as
// StunCheck, CutBody or DropLoot. The death runs in order: a finishing hit picks a motion and
// marks the grunt, later steps halt it and start the dying, and the late update makes it dead.
// Hero, stage, traces and Attackers are shared state, so loops set or clear what they read before
// each case. Tables hold one rule a row, named in the failure text.
const Vec3 kAhead{0.0f, 0.0f, -1.0f};

// Each test sets its own exceptions after Ready, because Ready overwrites the group, the guard
// counters and the player's life.
class ZakoDamage : public ZakoCombatFixture {
protected:
    // A pipe grunt facing the player with a guard that does not break and an answer that does not come.
    void Ready(FakeZako& grunt)
    {
        Face(grunt);
        grunt.groupId = 0;
        // Far above any wear in these tests (the largest row takes 82), so the guard cannot give
        // way and turn an ordinary hit into a stun.
        grunt.guardDurability = 1000;
        grunt.answerCount = 100;
        // Five blocks left means that a single hit does not use up the counters. Tests that want
        // the guard ready set them to 1 or 0 afterwards.
        grunt.blockCount = 5;
        grunt.guardCycle = 5;
        hero.body.maxLife = hero.body.life = 10.0f;
    }
    // A hit of damage with the reaction motion 20.
    bool Hit(FakeZako& grunt, float damage, int32_t hitType, uint32_t flags, int32_t hitKind = 200)
    {
        // The result is false for a hit the guard stopped and true for one that got through to a
        // reaction. True does not mean life was lost: a grab, an answered hit and the throw stun
        // return true with life still at 10.
        return grunt.ReceiveDamage(damage, 20, hitType, hitKind, 3.0f, flags, kAhead, false, &hero.body);
    }
    // Gives -1 when the player was told of no contact. The kinds seen in these tests are 0 for a
    // guarded hit, 1 for the death, 2 for a knock-down and 4 for a hit answered by the guard.
    int32_t LastContact() const { return hero.contacts.empty() ? -1 : hero.contacts.back().kind; }
    int CountIn(const std::string& what) const
    {
        int n = 0;
        // rfind with position 0 can match at the start of the string alone, so this is a prefix
        // test: "battle-item" counts every item, "battle-item 9392" just that one.
        for (const std::string& call : trace.calls)
            n += call.rfind(what, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(ZakoDamage, AGuardedHitReturnsFalseAndTakesNoLife)
{
    FakeZako grunt;
    Ready(grunt);
    // Motion and hold are both set by hand, so the grunt is already guarding when the hit lands.
    // The reaction motion 20 that Hit passes is then not played; the guard picks its own, 8.
    grunt.motionId = 7; // guarding
    grunt.guardHold = 10;
    EXPECT_FALSE(Hit(grunt, 2.0f, 0, 0x01));
    EXPECT_FLOAT_EQ(grunt.life, 10.0f);
    EXPECT_EQ(grunt.stateIndex, kZakoStateGuard);
    EXPECT_TRUE(grunt.IsGuarding());
    EXPECT_EQ(grunt.weaponHit.guarded, 1);
    EXPECT_EQ(LastContact(), 0);
    ASSERT_FALSE(grunt.plays.empty());
    EXPECT_EQ(grunt.plays.back().motion, 8) << "hit type 0 of the light class";
    EXPECT_EQ(Played(), std::vector<int32_t>{935});
}

TEST_F(ZakoDamage, AGuardableHitAnsweredByTheGuardTakesNoLife)
{
    FakeZako grunt;
    Ready(grunt);
    grunt.blockCount = 1; // the hit uses the last block: the guard is ready
    grunt.guardCycle = 1;
    // Starts below zero so that the refill to 10 shows as a change made by the answer.
    grunt.patience = -4;
    // Flag 0x100 is what marks the hit as guardable, on top of the plain 0x01. With the counters
    // at 1 this hit runs them out, and the guard answers with motion 13 instead of taking damage.
    EXPECT_TRUE(Hit(grunt, 2.0f, 0, 0x101));
    EXPECT_FLOAT_EQ(grunt.life, 10.0f);
    EXPECT_EQ(grunt.stateIndex, kZakoStateDamage);
    EXPECT_EQ(LastContact(), 4);
    EXPECT_EQ(grunt.plays.back().motion, 13);
    EXPECT_EQ(grunt.patience, 10) << "patience refilled";
    EXPECT_GE(grunt.reactCount, 6) << "quick reactions drawn";
}

TEST_F(ZakoDamage, AGrabTakesNoLifeAndThroughDamageFollows)
{
    FakeZako grunt;
    Ready(grunt);
    // Set first so that the check below proves the grab clears it; a grabbed grunt must stop being
    // solid.
    grunt.flags |= kActorSolid;
    hero.grabbing = true;
    // Class 1 with flag 0x01 would cost the guard 6 in the wear test, so an unchanged 1000 shows
    // that the grab leaves before the wear is taken.
    hero.attackClass = 1;
    EXPECT_TRUE(Hit(grunt, 2.0f, 0, 0x01));
    EXPECT_FLOAT_EQ(grunt.life, 10.0f);
    EXPECT_EQ(grunt.stateIndex, kZakoStateThroughDamage);
    EXPECT_EQ(grunt.flags & kActorSolid, 0u);
    EXPECT_EQ(grunt.locomotion->mode, kLocoDamaged);
    EXPECT_EQ(grunt.plays.back().motion, 20);
    EXPECT_EQ(grunt.guardDurability, 1000) << "a grab does not wear the guard";
}

TEST_F(ZakoDamage, DamageMultipliesInTheWindUpTheRecoveryAndFromBehind)
{
    struct Case {
        const char* what;
        bool weaponMotion;
        int32_t phase;
        bool behind;
        float factor;
    };
    // The factors multiply together: a wind-up hit from behind is 1.7 x 1.8 = 3.06, leaving 10 -
    // 3.06 = 6.94 life. Phase -1, an attack without phases, counts as wind-up, while phase 2, the
    // strike itself, gives no bonus.
    const Case cases[] = {
        {"standing", false, 0, false, 1.0f},
        {"wind-up", true, 1, false, 1.7f},
        {"attack without phases", true, -1, false, 1.7f},
        {"striking", true, 2, false, 1.0f},
        {"recovery", true, 3, false, 1.3f},
        {"late recovery", true, 4, false, 1.3f},
        {"from behind", false, 0, true, 1.8f},
        {"wind-up from behind", true, 1, true, 3.06f},
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        Ready(grunt);
        if (c.weaponMotion)
            grunt.attackMotion = grunt.motionId = 114;
        grunt.phase = c.phase;
        // Half a turn puts the grunt's back to the player, which is how the tests make a hit from
        // behind.
        if (c.behind)
            grunt.facingAngle = kPi;
        EXPECT_TRUE(Hit(grunt, 1.0f, 2, 0));
        EXPECT_NEAR(grunt.life, 10.0f - c.factor, 1e-4f) << c.what;
        // The two marks exclude each other: phases below 2 set the first, 3 and up the second, and
        // a strike in phase 2 sets neither.
        EXPECT_EQ(grunt.hitDuringAttack, c.weaponMotion && c.phase < 2 ? 1 : 0) << c.what;
        EXPECT_EQ(grunt.hitDuringRecovery, c.weaponMotion && c.phase >= 3 ? 1 : 0) << c.what;
        EXPECT_EQ(grunt.stateIndex, kZakoStateDamage) << c.what;
    }
}

TEST_F(ZakoDamage, PlainAttacksWearTheGuardByTheFormula)
{
    struct Case {
        const char* what;
        int32_t attackClass;
        uint32_t flags;
        bool ready, behind, windUp;
        float life;
        int32_t loss;
    };
    // Base wear is 3 for a high slash and 6 for a low one, then x 4 from behind, x 3 into the
    // wind-up, x 6 when guardable with the guard ready. Lost life raises it: both life rows fit 1
    // + 2 x (missing share) squared, so half life gives 1 + 2 x 0.25 = 1.5 and a fifth gives 1 + 2
    // x 0.64 = 2.28. The result is cut to a whole number: 4.5 becomes 4 and 82.08 becomes 82. A
    // knock-down, flag 0x10, takes nothing.
    const Case cases[] = {
        {"high slash", 0, 0x01, false, false, false, 10.0f, 3},
        {"low slash", 1, 0x01, false, false, false, 10.0f, 6},
        {"half life", 0, 0x01, false, false, false, 5.0f, 4},  // 3 x 1.5
        {"from behind", 0, 0x01, false, true, false, 10.0f, 12},
        {"into the wind-up", 0, 0x01, false, false, true, 10.0f, 9},
        {"guardable", 0, 0x101, true, false, false, 10.0f, 18},
        {"low, guardable, at a fifth", 1, 0x101, true, false, false, 2.0f, 82}, // 36 x 2.28
        {"knock-down", 0, 0x11, false, false, false, 10.0f, 0},
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        Ready(grunt);
        grunt.life = c.life;
        hero.attackClass = c.attackClass;
        if (c.ready)
            grunt.blockCount = grunt.guardCycle = 0;
        if (c.behind)
            grunt.facingAngle = kPi;
        if (c.windUp) {
            grunt.attackMotion = grunt.motionId = 114;
            grunt.phase = 1;
        }
        // The life a row sets is the life before this hit, and that is what the wear is reckoned
        // from. The damage is kept small so that even the row with 2 life survives it.
        Hit(grunt, 0.5f, 2, c.flags);
        EXPECT_EQ(1000 - grunt.guardDurability, c.loss) << c.what;
    }
}

TEST_F(ZakoDamage, OtherAttacksSpendTheBlockCounters)
{
    FakeZako grunt;
    Ready(grunt);
    grunt.blockCount = 0;
    grunt.guardCycle = 0;
    // Flags of 0 make this neither a plain slash nor a knock-down, so it goes the way that draws
    // new block counters and takes a fixed 5 from the guard.
    Hit(grunt, 0.5f, 2, 0);
    EXPECT_GE(grunt.blockCount, 24) << "both ran out and were drawn again";
    EXPECT_EQ(grunt.guardDurability, 995) << "the plain wear is not taken, the other hit's 5 is";
}

TEST_F(ZakoDamage, KnockDownsShakeLooseMoneyUntilTheDropsRunOut)
{
    FakeZako grunt;
    Ready(grunt);
    grunt.groupId = 2;
    // The count is tested before it is lowered and zero still pays, so a count of 1 gives two
    // drops: 1 pays and becomes 0, 0 pays and becomes -1, and -1 pays nothing and stays there.
    grunt.moneyDropsLeft = 1;
    grunt.downSide = 0;
    hero.money = 0;
    for (int hit = 0; hit < 3; ++hit) {
        const int32_t before = hero.money;
        // Emptied before each hit because the whole trace text is compared with a single
        // money-drop call.
        trace.calls.clear();
        EXPECT_TRUE(Hit(grunt, 1.0f, 2, 0x10));
        EXPECT_EQ(grunt.stateIndex, kZakoStateDamage);
        EXPECT_EQ(grunt.plays.back().motion, 36);
        EXPECT_EQ(LastContact(), 2);
        const int32_t amount = hero.money - before;
        if (hit < 2) {
            // (0 to 1) + (0 to 2) x rank 2 + 50 on difficulty 1 + 1
            EXPECT_GE(amount, 51) << hit;
            EXPECT_LE(amount, 56) << hit;
            EXPECT_EQ(trace.Text(), "money-drop " + std::to_string(amount) + " 150");
        } else {
            EXPECT_EQ(amount, 0) << "the drops left went negative";
            EXPECT_EQ(CountIn("money-drop"), 0);
        }
    }
    EXPECT_EQ(grunt.moneyDropsLeft, -1);
    EXPECT_FLOAT_EQ(grunt.life, 7.0f);

    FakeZako rich;
    Ready(rich);
    // The down side picks the knock-down motion: 0 above gave 36, -1 gives 255.
    rich.downSide = -1;
    // The smallest drop at rank 0 is 0 + 0 + 50 + 1 = 51, well over the 10 that still fit, so this
    // hit must run into the limit.
    hero.money = hero.moneyMax - 10;
    Hit(rich, 1.0f, 2, 0x10);
    EXPECT_EQ(hero.money, hero.moneyMax) << "money never grows past the maximum";
    EXPECT_EQ(rich.plays.back().motion, 255);
}

TEST_F(ZakoDamage, ThePlayersThrowMotionStunsForTheDifficultysTime)
{
    const std::pair<int32_t, int32_t> times[] = {{0, 90000}, {1, 72000}, {2, 30000}};
    for (const auto& [difficulty, time] : times) {
        ProgressOptions::SetGameLevel(difficulty);
        FakeZako grunt;
        Ready(grunt);
        // The stun hangs on the motion the player is in, not on the hit: an otherwise plain slash
        // of 2 damage takes no life here.
        hero.body.motionId = 110;
        EXPECT_TRUE(Hit(grunt, 2.0f, 2, 0x01));
        EXPECT_EQ(grunt.stunTimer, time);
        EXPECT_FLOAT_EQ(grunt.life, 10.0f);
        EXPECT_EQ(grunt.stateIndex, kZakoStateDamage);
        EXPECT_EQ(grunt.locomotion->mode, kLocoDamaged);
    }
}

TEST_F(ZakoDamage, TheGuardBreaksIntoAStun)
{
    struct Case {
        const char* what;
        int32_t hitKind;
        int32_t durability;
        float gauge;
        int32_t special;
        bool behind;
        bool stunned;
        int32_t motion;
    };
    // A spin, kind 87 or 89, stuns when the gauge is charged, whatever the guard has left, or when
    // it wears the guard out: 5 left is too little to stand it, 20 is enough. Other hits need a
    // guard already below zero, and then the side chooses the motion, 25 from the front and 24
    // from behind. The player's special mode holds the stun back.
    const Case cases[] = {
        {"charged spin", 87, 1000, 0.7f, 0, false, true, 34},
        {"spin wears through", 89, 5, 0.0f, 0, false, true, 34},
        {"spin short of it", 87, 20, 0.0f, 0, false, false, -1},
        {"broken guard", 200, -1, 0.0f, 0, false, true, 25},
        {"broken guard from behind", 200, -1, 0.0f, 0, true, true, 24},
        {"special mode", 200, -1, 0.0f, 1, false, false, -1},
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        Ready(grunt);
        grunt.guardDurability = c.durability;
        // StunCheck is called without a hit before it, so the kind it reads from the grunt has to
        // be put there by hand.
        grunt.lastHitKind = c.hitKind;
        grunt.facingAngle = c.behind ? kPi : 0.0f;
        hero.gauge = c.gauge;
        hero.specialState = c.special;
        trace.calls.clear();
        EXPECT_EQ(grunt.StunCheck(), c.stunned) << c.what;
        if (!c.stunned) {
            EXPECT_TRUE(grunt.plays.empty()) << c.what;
            // Without a stun the guard is not drawn again and no marker appears, so the checks
            // below do not apply.
            continue;
        }
        EXPECT_EQ(grunt.plays.back().motion, c.motion) << c.what;
        EXPECT_EQ(grunt.stateIndex, kZakoStateDamage);
        EXPECT_GE(grunt.guardDurability, 120) << "drawn again from the pipe's 4 to 6, x 30";
        EXPECT_LE(grunt.guardDurability, 180);
        if (c.motion == 34) {
            // The same time that the throw motion gives on difficulty 1.
            EXPECT_EQ(grunt.stunTimer, 72000);
            EXPECT_EQ(CountIn("dizzy-star"), 1) << "the stun marker";
        } else {
            EXPECT_EQ(grunt.glowSoundPlayed, 1);
        }
    }
}

TEST_F(ZakoDamage, WhichHitsTheGruntAccepts)
{
    struct Case {
        const char* what;
        int32_t lifeState, state, motion;
        int32_t hitKind, repeat;
        bool down, finishing, plain;
        bool accepted;
    };
    // Life state, state and motion are judged together. State 44 refuses the hit in motion 70 and
    // takes it in motion 20, and lying motion 38 refuses the plain slash but takes another class.
    // The player's finishing lets a hit through on a stunned grunt that would otherwise be
    // refused.
    const Case cases[] = {
        {"standing", 0, 10, 20, 5, 0, false, false, false, true},
        {"dying", 2, 10, 20, 5, 0, false, false, false, false},
        {"dead", 3, 10, 20, 5, 0, false, false, false, false},
        {"through damage", 0, 14, 20, 5, 0, false, false, false, false},
        {"the same attack again", 0, 10, 20, 200, 0, false, false, false, false},
        {"the same attack may repeat", 0, 10, 20, 200, 1, false, false, false, true},
        {"lying, hit when down", 0, 10, 37, 200, 0, true, false, false, true},
        {"cut down", 0, 10, 44, 5, 0, false, false, false, false},
        {"in a death motion", 0, 10, 48, 5, 0, false, false, false, false},
        {"stunned", 0, 10, 24, 5, 0, false, false, false, false},
        {"stunned, finishing", 0, 10, 24, 5, 0, false, true, false, true},
        {"stepping, finishing", 0, 10, 1, 5, 0, false, true, false, true},
        {"getting up", 0, 10, 40, 5, 0, false, false, false, false},
        {"lying, plain slash", 0, 10, 38, 5, 0, false, false, true, false},
        {"lying, other attack", 0, 10, 38, 5, 0, false, false, false, true},
        {"waiting in a car", 0, 43, 20, 5, 0, false, false, false, false},
        {"jumping off, still on the ledge", 0, 44, 70, 5, 0, false, false, false, false},
        {"jumping off, in the air", 0, 44, 20, 5, 0, false, false, false, true},
        {"leaning on a wall", 0, 38, 20, 5, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        grunt.lifeState = c.lifeState;
        grunt.stateIndex = c.state;
        grunt.motionId = c.motion;
        // Makes kind 200 "the same attack" and 5 a new one. The same kind is refused unless it may
        // repeat, or is a down hit on a grunt lying in motion 37.
        grunt.lastHitKind = 200;
        hero.finishing = c.finishing;
        hero.attackClass = c.plain ? 0 : 2;
        EXPECT_EQ(grunt.CanBeHit(c.hitKind, c.repeat, c.down), c.accepted) << c.what;
        // An accepted down hit also leaves a mark in the grunt's flags, so CanBeHit is not a pure
        // question: asking it can change the grunt.
        if (c.down) {
            EXPECT_NE(grunt.flags & 0x100000u, 0u) << c.what;
        }
    }
    // The close grab and the lock-on ask with kind -1 and no repeat: a grunt never hit takes it, and so does
    // one whose last hit was of another kind.
    FakeZako fresh;
    fresh.stateIndex = 10;
    fresh.motionId = 20;
    EXPECT_TRUE(fresh.CanBeHit(-1, 0, true)) << "never hit";
    fresh.lastHitKind = 5;
    EXPECT_TRUE(fresh.CanBeHit(-1, 0, true)) << "hit by another kind";
    // The down argument does not lift the same-kind rule for a grunt in motion 20. It also follows
    // that a new grunt must start with a last kind other than -1, or the first check above would
    // fail.
    fresh.lastHitKind = -1;
    EXPECT_FALSE(fresh.CanBeHit(-1, 0, true)) << "hit by kind -1 just now";
}

TEST_F(ZakoDamage, AKillingBlowThatIsNoFinisherLeavesTheGruntAtNoLifeInItsDamage)
{
    FakeZako grunt;
    Ready(grunt);
    // 25 damage against 10 life stops at 0 instead of going to -15. Running out of life does not
    // start the death by itself; the life state stays 0 until a finishing hit marks the grunt.
    EXPECT_TRUE(Hit(grunt, 25.0f, 2, 0x01));
    EXPECT_FLOAT_EQ(grunt.life, 0.0f);
    EXPECT_EQ(grunt.stateIndex, kZakoStateDamage);
    EXPECT_EQ(grunt.finisherPending, 0);
    EXPECT_EQ(grunt.lifeState, 0);
}

TEST_F(ZakoDamage, AFinishingHitHaltsTheGruntAndItsNextStepStartsTheDeath)
{
    FakeZako grunt;
    Ready(grunt);
    grunt.groupId = 1;
    Attackers.lastHitGrunt = nullptr;
    hero.money = 0;
    // Flag 0x20 makes the hit a finisher and type 11, the cut from the side, chooses death motion
    // 47. The hit itself just marks the grunt; nothing dies yet.
    EXPECT_TRUE(Hit(grunt, 1.0f, 11, 0x21));
    EXPECT_EQ(grunt.finisherPending, 1);
    EXPECT_EQ(grunt.deathMotion, 47);
    EXPECT_EQ(Attackers.lastHitGrunt, &grunt);
    grunt.Think(); // the first only runs the question timer
    grunt.Think();
    EXPECT_EQ(grunt.machineHalted, 1);
    // Cleared so that the first sound found below belongs to the death and not to the hit.
    sounds.calls.clear();
    // The halted machine no longer thinks, so it is this timer step that turns the pending
    // finisher into the dying state, pays the money and counts the kill.
    grunt.UpdateTimers();
    EXPECT_EQ(grunt.stateIndex, kZakoStateDying);
    EXPECT_EQ(grunt.lifeState, 2);
    EXPECT_EQ(grunt.cutType, 2);
    EXPECT_EQ(Attackers.lastHitGrunt, nullptr) << "the coordinator forgets it";
    EXPECT_EQ(hero.killChain, 1);
    EXPECT_EQ(hero.killChainBest, 1);
    EXPECT_EQ(LastContact(), 1);
    EXPECT_EQ(Played().front(), 477);
    // Rank 1: 1 x (10 to 20) + 10 to 20.
    EXPECT_GE(hero.money, 20);
    EXPECT_LE(hero.money, 40);
    // Without a body to cut the death is finished at once; the late update makes it dead.
    EXPECT_TRUE(grunt.IsDeathFinished());
    grunt.LateThink();
    EXPECT_EQ(grunt.lifeState, 3);
}

TEST_F(ZakoDamage, TheFinishersDeathMotion)
{
    struct Case {
        const char* what;
        uint32_t flags;
        int32_t hitType, group, downSide, hitKind;
        bool stance;
        int32_t playerMotion;
        std::set<int32_t> motions;
    };
    // The kill kind 735 and the finishing stance both win over the hit type: type 11 gives 47 by
    // itself, but 49 with that kind, 44 in the stance and 46 in the stance with player motion
    // 1223. Without flag 0x20 the motion is drawn from 44 to 48.
    const Case cases[] = {
        {"vertical", 0x20, 10, 0, -1, 5, false, 0, {44, 45}},
        {"from the side", 0x20, 11, 0, -1, 5, false, 0, {47}},
        {"diagonal", 0x20, 12, 0, -1, 5, false, 0, {48}},
        {"quartered", 0x20, 13, 0, -1, 5, false, 0, {50}},
        {"quartered in group 4", 0x20, 13, 4, -1, 5, false, 0, {45}},
        {"on the ground", 0x20, 20, 0, 1, 5, false, 0, {37}},
        {"on the ground, knocked down", 0x30, 20, 0, 1, 5, false, 0, {20}},
        {"no finishing flag", 0x00, 0, 0, -1, 5, false, 0, {44, 45, 46, 47, 48}},
        {"finishing stance", 0x20, 11, 0, -1, 5, true, 0, {44}},
        {"finishing sweep", 0x20, 11, 0, -1, 5, true, 1223, {46}},
        {"special kill kind", 0x20, 11, 0, -1, 735, false, 0, {49}},
    };
    for (const Case& c : cases) {
        std::set<int32_t> seen;
        // Some rows draw at random, so the hit is repeated and the motions collected. Comparing
        // whole sets fails both on a motion that should not come and on one that never came. If
        // five motions are equally likely, forty rounds miss one of them less than once in a
        // thousand runs.
        for (int round = 0; round < 40; ++round) {
            FakeZako grunt;
            // The group in this table is the motion group, not the groupId that sets the rank for
            // money.
            grunt.motionGroup = c.group;
            grunt.downSide = c.downSide;
            grunt.lastHitKind = c.hitKind;
            // This is also the motion that the row "on the ground, knocked down" expects back.
            grunt.lastReaction = 20;
            hero.finishingStance = c.stance;
            hero.body.motionId = c.playerMotion;
            grunt.FinishingReaction(c.hitType, c.flags, &hero.body);
            EXPECT_EQ(grunt.finisherPending, 1);
            seen.insert(grunt.deathMotion);
        }
        EXPECT_EQ(seen, c.motions) << c.what;
    }
}

TEST_F(ZakoDamage, CutTypesComeFromTheDeathMotionAndMakeTheirPieces)
{
    struct Case {
        int32_t motion, cutType;
        const char* pieces;
    };
    // In the expected text the second number is the count of pieces, and the 500 and 0 handed to
    // CutBody return behind the @, taking turns from piece to piece. Cut type 0 leaves the body
    // whole, so it has one piece and no second name.
    const Case cases[] = {
        {36, 0, "cut-body 60 1 BODY/-@500"},
        {45, 1, "cut-body 130 2 BODY/BLD01@500 -/BLD00@0"},
        {47, 2, "cut-body 214 2 BODYR/BLD08@500 BODYL/BLD07@0"},
        {49, 3, "cut-body 200 2 BODYR/BLD10@500 BODYL/BLD09@0"},
        {50, 4, "cut-body 200 4 bodyA/BLD11@500 bodyB/BLD12@0 bodyC/BLD13@500 bodyD/BLD14@0"},
    };
    InstallZakoVoices();
    for (const Case& c : cases) {
        FakeZako grunt;
        Ready(grunt);
        EXPECT_EQ(grunt.CutTypeOfMotion(c.motion), c.cutType);
        grunt.cutType = c.cutType;
        grunt.deathMotion = c.motion;
        trace.calls.clear();
        sounds.calls.clear();
        Attackers.voiceGate = 30;
        grunt.CutBody(grunt.GetDeathMotionTime(c.motion), 500, 0);
        EXPECT_EQ(trace.Text(), c.pieces);
        EXPECT_FLOAT_EQ(grunt.life, 0.0f);
        EXPECT_EQ(grunt.lifeState, 2);
        EXPECT_EQ(Played(), std::vector<int32_t>{1179}) << "the death cry through the gate";
        // Different times are passed, so a second cut would add a new trace line; the count
        // staying at 1 shows the call was turned away.
        grunt.CutBody(1000, 0, 0);
        EXPECT_EQ(trace.calls.size(), 1u) << "a grunt is cut once";
    }
    // The voices are installed for all grunts, not for one, so they are taken out again before the
    // test ends.
    SetZakoVoices(nullptr);
    FakeZako grunt;
    EXPECT_EQ(grunt.CutTypeOfMotion(22), 1) << "any other motion cuts at the waist";
}

// The weapon falls (sound 476, the weapons hidden) once the cut-body effect has played out, not when the body
// is cut, and only once.
TEST_F(ZakoDamage, TheWeaponFallsWhenTheCutBodyEffectHasEnded)
{
    FakeZako grunt;
    Ready(grunt);
    grunt.deathMotion = 45;
    // Marks the body as already cut, since EndDeath is called here without StartDeath or CutBody
    // before it.
    grunt.cut = 1;
    grunt.SetWeaponVisible(true);
    TaskLog log;
    auto* effect = new RecordingTask(0, "cut", &log);
    grunt.cutBodyTask = TaskHandle(effect);
    sounds.calls.clear();
    grunt.EndDeath();
    EXPECT_TRUE(Played().empty()) << "the pieces still fly";
    EXPECT_NE(grunt.flags & kActorWeaponsVisible, 0u);
    // The grunt holds the effect through its handle. Kill and then Flush end the task, and the
    // next EndDeath finds it gone and lets the weapon fall.
    effect->Kill();
    TaskManager::Flush();
    grunt.EndDeath();
    EXPECT_EQ(Played(), std::vector<int32_t>{476});
    EXPECT_EQ(grunt.flags & kActorWeaponsVisible, 0u);
    grunt.EndDeath();
    EXPECT_EQ(Played(), std::vector<int32_t>{476}) << "once";
}

// The grunt's death pieces as its resource list holds them: three cut bodies whose "neck" node stands 12 above
// their origin, under a root node, and the flying head.
class ZakoDeathPlaces : public ZakoDamage {
protected:
    // Builds the resource list in memory: a MODEL table with the three bodies and a DEAD_NECK
    // table with the head. The neck is a child of the root, so its place comes out right only if
    // the node's offset is added to where the body stands.
    ZakoDeathPlaces()
    {
        RslWriter bodies;
        bodies.stringTable = false;
        for (const char* name : {"CUT0.GM2", "CUT1.GM2", "CUT2.GM2"}) {
            Gm2Writer body;
            Gm2Writer::Node root = Gm2Node("BODY");
            Gm2Writer::Node neck = Gm2Node("neck");
            neck.translation[1] = 12.0f;
            root.children = {neck};
            body.roots = {root};
            bodies.Item(name, body.Build(true));
        }
        RslWriter heads;
        heads.stringTable = false;
        Gm2Writer head;
        head.roots = {Gm2Node("breakAA")};
        heads.Item("HEAD.GM2", head.Build(true));
        RslWriter list;
        list.Table("MODEL", bodies);
        list.Table("DEAD_NECK", heads);
        resources = std::make_unique<AlignedImage>(list.Build(true));
        // The table is opened on the image's own bytes, so the image is kept as a member and must
        // live as long as the table is used.
        table = RslTable::Open(resources->data(), resources->size);
    }
    // Frees the pieces the death made.
    static void Clear(FakeZako& grunt)
    {
        // The head is null after a death that does not throw it, so Release is also called with
        // null here. The pointers are then emptied so that the grunt does not keep hold of freed
        // models.
        Model::Release(grunt.headModel);
        Model::Release(grunt.subModel);
        grunt.headModel = grunt.subModel = nullptr;
    }

    std::unique_ptr<AlignedImage> resources;
    RslTable* table = nullptr;
};

// The light flashes halfway between the grunt and the blade's hit node, and the head flies from the cut body's
// neck: both where the world has them, wherever the grunt dies.
TEST_F(ZakoDeathPlaces, TheDeathsLightAndHeadStartWhereTheNodesStandInTheWorld)
{
    ASSERT_NE(table, nullptr);
    struct Case {
        Vec3 at;
        int32_t motion; // 45 cuts the head off, 47 the body in two
        bool bladeNode;
        Vec3 light;
    };
    // Halfway in the first row: (20 + 24) / 2 = 22, (0 + 9) / 2 = 4.5, (-30 - 26) / 2 = -28.
    // Without a hit node the other end is the player at the origin raised to 15, giving 10, 7.5
    // and -15. The grunt stands away from the origin in every row, so a place left in the body's
    // own space would show.
    const Case cases[] = {
        {{20.0f, 0.0f, -30.0f}, 45, true, {22.0f, 4.5f, -28.0f}},
        {{-60.0f, 4.0f, 10.0f}, 47, true, {-18.0f, 6.5f, -8.0f}},
        {{20.0f, 0.0f, -30.0f}, 47, false, {10.0f, 7.5f, -15.0f}}, // no hit node: the player raised by 15
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        Ready(grunt);
        grunt.resourceTable = table;
        grunt.position = c.at;
        grunt.deathMotion = c.motion;
        hero.body.position = {0.0f, 0.0f, 0.0f};
        hero.hasBladeHitPosition = c.bladeNode;
        hero.bladeHitPosition = {24.0f, 9.0f, -26.0f};
        // Puts the lighting back to its start, so the light read below was placed by this death
        // and not by the row before.
        Lighting::Init();
        grunt.StartDeath();
        ASSERT_NE(grunt.subModel, nullptr) << c.motion;
        const Vec3 light = Lighting::GetState().point.position;
        EXPECT_NEAR(light.x, c.light.x, 1e-4f) << c.at.x << " " << c.motion << " " << c.bladeNode;
        EXPECT_NEAR(light.y, c.light.y, 1e-4f) << c.at.x << " " << c.motion << " " << c.bladeNode;
        EXPECT_NEAR(light.z, c.light.z, 1e-4f) << c.at.x << " " << c.motion << " " << c.bladeNode;
        if (c.motion == 45) {
            ASSERT_NE(grunt.headModel, nullptr);
            EXPECT_NEAR(grunt.headModel->position.x, c.at.x, 1e-4f);
            // The neck stands 12 above the body's origin, so a grunt at height 0 throws its head
            // from height 12.
            EXPECT_NEAR(grunt.headModel->position.y, c.at.y + 12.0f, 1e-4f);
            EXPECT_NEAR(grunt.headModel->position.z, c.at.z, 1e-4f);
        } else {
            EXPECT_EQ(grunt.headModel, nullptr) << "only the head cut throws the head";
        }
        Clear(grunt);
    }
    hero.hasBladeHitPosition = false;
}

TEST_F(ZakoDamage, LootDropsByItsChancesAndMoneyByRank)
{
    struct Case {
        const char* what;
        int16_t kind;
        int32_t playerMotion;
        float playerLife;
        int32_t item, chance;
    };
    // The gunman's chance doubles from 25 to 50 when the player is down to 4 of 10 life. For the
    // swordsman and the pipe it is the player's motion 101, the finishing cut, that opens the
    // item; an item of -1 stands for none.
    const Case cases[] = {
        {"gunman's item", kZakoSubMachineGun, 0, 10.0f, 9392, 25},
        {"gunman's item, player hurt", kZakoSubMachineGun, 0, 4.0f, 9392, 50},
        {"swordsman after the finishing cut", kZakoNihonto, 101, 10.0f, 8366, 50},
        {"pipe after the finishing cut", kZakoPipe, 101, 10.0f, 8366, 10},
        {"pipe otherwise", kZakoPipe, 0, 10.0f, -1, 0},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            FakeZako grunt(c.kind);
            grunt.groupId = 2;
            hero.body.motionId = c.playerMotion;
            hero.body.maxLife = 10.0f;
            hero.body.life = c.playerLife;
            hero.money = 0;
            // Seeding once to foretell the numbers and again before the call makes DropLoot draw
            // the same ones. The grunt is made before the seed, so nothing its making draws can
            // shift them. DropLoot must keep this order: item roll, money per rank, extra money. A
            // new draw between them breaks the test.
            CrtSrand(seed);
            // The roll runs from 0 to 100 and must be below the chance, so 25 means 25 cases out
            // of 101. It is drawn even when the grunt has no item to give, or the money after it
            // would not match.
            const int32_t r = CrtRand() % 101;
            const int32_t perRank = 10 + CrtRand() % 11;
            const int32_t extra = CrtRand() % 11;
            CrtSrand(seed);
            trace.calls.clear();
            grunt.DropLoot();
            const bool dropped = c.item >= 0 && r < c.chance;
            EXPECT_EQ(CountIn("battle-item " + std::to_string(c.item)), dropped ? 1 : 0) << c.what << " r " << r;
            EXPECT_EQ(CountIn("battle-item"), dropped ? 1 : 0) << c.what;
            // Rank 2 gives from 2 x 10 + 10 + 0 = 30 up to 2 x 20 + 10 + 10 = 60.
            EXPECT_EQ(hero.money, 2 * perRank + 10 + extra) << c.what;
        }
    }
    // The gunman is used because he has an item to drop, so the empty trace shows that the stage
    // holds back the item as well as the money.
    stage.stageId = 29;
    FakeZako grunt(kZakoSubMachineGun);
    trace.calls.clear();
    hero.money = 0;
    grunt.DropLoot();
    EXPECT_EQ(hero.money, 0) << "no loot on that stage";
    EXPECT_TRUE(trace.calls.empty());
    stage.stageId = 0;
}

} // namespace
