/*
 * Drives a fake boss through the rules for counters, mood, guarding, evasion, ranges and blade
 * trails. The tests set its fields and the game level by hand, call a method such as Think or
 * ChangeState, and read back the counters and machine.currentIndex. Random results are pinned down
 * by trying many seeds or by replaying a seed to learn the draws in advance; the generator is
 * shared, so the number and order of draws are checked too. The loading tests hang a stage list
 * built in memory on the stage, where the boss looks for its trail texture.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "BossStatesFixture.h"
#include "game2/effect/SlhTrack.h"
#include "support/ByteImage.h"
#include "support/Gct0Writer.h"
#include "support/ravav/RslWriter.h"

namespace {

// Tests that switch states call FillBank first, so that a switch has a state to land in; an empty
// entry leaves the current index unchanged.
class BossBaseTest : public BossStatesFixture {
protected:
    // Every role of the boss's bank a recording state.
    void FillBank()
    {
        for (int32_t index = 0; index <= kEnemyRoleFinish; ++index) {
            fakes.push_back(std::make_unique<FakeBossState>(trace, "role" + std::to_string(index)));
            lsBoss.machine.SetState(index, fakes.back().get());
        }
    }
    // The C runtime draws made since the state was reseeded with seed.
    static int CrtDrawsSince(uint32_t seed, int32_t next)
    {
        // Replays the sequence from seed and returns how many draws came before next: 0 when it is
        // the first value, -1 when it is not among the first 100. The generator is left reseeded
        // and moved on, so a caller that needs a known sequence has to seed again.
        CrtSrand(seed);
        for (int n = 0; n < 100; ++n)
            if (CrtRand() == next)
                return n;
        return -1;
    }

    std::vector<std::unique_ptr<FakeBossState>> fakes;
};

TEST_F(BossBaseTest, TheCountersAreDrawnByDifficultyAndAnotherDifficultyKeepsThem)
{
    struct Seen {
        std::set<int32_t> attack, hits, guards;
    };
    const struct {
        int32_t difficulty;
        std::set<int32_t> attack, hits;
    } cases[] = {{0, {2, 3, 4, 5}, {2, 3, 4}}, {1, {1, 2, 3}, {1, 2, 3}}, {2, {0, 1}, {0, 1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        ProgressOptions::SetGameLevel(c.difficulty);
        Seen seen;
        // Comparing whole sets checks both sides: over 300 seeds no value falls outside the range
        // and each one in it turns up.
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            CrtSrand(seed);
            FakeLsBoss fresh;
            seen.attack.insert(fresh.attackCounter);
            seen.hits.insert(fresh.hitsUntilGuard);
            seen.guards.insert(fresh.guardsLeft);
        }
        EXPECT_EQ(seen.attack, c.attack);
        EXPECT_EQ(seen.hits, c.hits);
        EXPECT_EQ(seen.guards, (std::set<int32_t>{3, 4, 5}));
    }
    // Level 3 is none of the three difficulties above, so both methods must leave the marker 77
    // and the random sequence alone.
    ProgressOptions::SetGameLevel(3);
    lsBoss.attackCounter = lsBoss.hitsUntilGuard = lsBoss.guardsLeft = 77;
    CrtSrand(5);
    lsBoss.RollAttackCounter();
    lsBoss.ResetGuardCounters();
    EXPECT_EQ(lsBoss.attackCounter, 77);
    EXPECT_EQ(lsBoss.hitsUntilGuard, 77);
    EXPECT_EQ(lsBoss.guardsLeft, 77);
    const int32_t next = CrtRand();
    EXPECT_EQ(CrtDrawsSince(5, next), 0) << "no draw is taken";

    // Construction: the attack counter draws first, then the guard roll.
    ProgressOptions::SetGameLevel(0);
    CrtSrand(9);
    // The three declarators run from left to right, so the names follow the draw order. At level 0
    // the attack counter is first % 4 + 2, from 2 to 5.
    const int32_t first = CrtRand(), second = CrtRand(), third = CrtRand();
    CrtSrand(9);
    FakeLsBoss ordered;
    EXPECT_EQ(ordered.attackCounter, first % 4 + 2);
    EXPECT_EQ(ordered.hitsUntilGuard, second % 3 + 2);
    EXPECT_EQ(ordered.guardsLeft, third % 3 + 3);
    EXPECT_EQ(ordered.aggressionMode, 1);
    EXPECT_EQ(ordered.forcedAvoidKind, -1);
    EXPECT_EQ(ordered.bossRecords[4][39], 0xFF);
}

TEST_F(BossBaseTest, MoodTicksComeInTheFirstFrameThenEvery26To51FramesAndAttacksFreezeTheCounter)
{
    FillBank();
    ProgressOptions::SetGameLevel(1);
    lsBoss.ChangeState(kEnemyRoleIdle);
    // High enough not to run out: ticks at least 26 frames apart come at most 16 times in 400
    // frames.
    lsBoss.attackCounter = 1000;
    std::vector<int> ticks;
    std::vector<int32_t> counters;
    for (int frame = 1; frame <= 400; ++frame) {
        const int32_t mood = lsBoss.aggressionMode;
        ASSERT_TRUE(lsBoss.Think());
        counters.push_back(lsBoss.attackCounter);
        if (lsBoss.moodCountdown < 0)
            ticks.push_back(frame);
        else
            EXPECT_EQ(lsBoss.aggressionMode, mood) << "the mood changes only on a tick, frame " << frame;
    }
    ASSERT_GE(ticks.size(), 8u);
    EXPECT_EQ(ticks.front(), 1) << "moodCountdown starts at 0";
    EXPECT_EQ(counters[0], 1000);
    EXPECT_EQ(counters[1], 999) << "the counter falls in the frame after the tick";
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 26);
        EXPECT_LE(ticks[i] - ticks[i - 1], 51);
    }
    // Each tick takes one off the counter a frame later, so a tick in frame 400 has not been
    // counted yet: 8 ticks with the last in frame 400 leave 993.
    EXPECT_EQ(counters.back(), 1000 - int32_t(ticks.size()) + (ticks.back() == 400 ? 1 : 0));
    EXPECT_FLOAT_EQ(lsBoss.forward.z, std::cos(lsBoss.rotation.y));

    // In an attack motion the counter is redrawn every frame and never runs down.
    GiveMotions(lsBoss);
    lsBoss.attackMotions = {20};
    lsBoss.PlayMotion(20, true, 0, true, 0.2f);
    for (int frame = 0; frame < 200; ++frame) {
        lsBoss.Think();
        EXPECT_GE(lsBoss.attackCounter, 1);
        EXPECT_LE(lsBoss.attackCounter, 3);
    }
}

TEST_F(BossBaseTest, ASwitchSettlesForTenFramesAndOnlyDamageToDamageCounts)
{
    FillBank();
    // With no state here the machine does not move to guard, but ChangeState still does its own
    // bookkeeping: the damage streak is cleared and the settle timer restarted.
    lsBoss.machine.SetState(kEnemyRoleGuard, nullptr);
    lsBoss.ChangeState(kEnemyRoleDamage);
    EXPECT_EQ(lsBoss.consecutiveDamage, 0);
    lsBoss.ChangeState(kEnemyRoleDamage);
    lsBoss.ChangeState(kEnemyRoleDamage);
    EXPECT_EQ(lsBoss.consecutiveDamage, 2);
    lsBoss.ChangeState(kEnemyRoleGuard);
    EXPECT_EQ(lsBoss.consecutiveDamage, 0) << "an empty entry still counts as a switch";
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleDamage);
    EXPECT_EQ(lsBoss.settleTimer, BossBase::kSettleTime);

    hero.mainState = 13;
    lsBoss.ChangeState(kEnemyRoleAvoid);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleAvoid) << "no restriction by the player's state";
    int frames = 0;
    // The timer has to fall below 0 before the boss is settled: from 10 that takes 11 calls to
    // Think.
    while (!lsBoss.IsSettled() && frames < 100) {
        lsBoss.Think();
        ++frames;
    }
    EXPECT_EQ(frames, 11);
}

TEST_F(BossBaseTest, TheGuardCountersGuardTheHitsBetweenThemAndEveryHitCounts)
{
    FillBank();
    lsBoss.machine.SetState(kEnemyRoleGuard, nullptr); // a guarded hit changes nothing else
    lsBoss.machine.SetState(kEnemyRoleDamage, nullptr);
    lsBoss.ChangeState(kEnemyRoleIdle);
    lsBoss.hitsUntilGuard = 3;
    lsBoss.guardsLeft = 4;
    std::string pattern;
    // With 3 and 4 in the counters three hits land, the next three are guarded and the seventh
    // lands again, by which time both counters hold new values.
    for (int hit = 0; hit < 7; ++hit) {
        const float before = lsBoss.totalDamage;
        const bool taken = HitBy(lsBoss, 2.0f, 0x01);
        pattern += taken ? 'T' : 'G';
        EXPECT_EQ(lsBoss.totalDamage, before + (taken ? 2.0f : 0.0f));
    }
    EXPECT_EQ(pattern, "TTTGGGT");
    EXPECT_GE(lsBoss.hitsUntilGuard, 1) << "both counters are drawn again at difficulty 1";
    EXPECT_GE(lsBoss.guardsLeft, 3);

    const struct {
        const char* why;
        int32_t hitsUntilGuard, guardsLeft;
        bool busy;
        int32_t index;
        float yaw; // of the blow: pi comes from the front, 0 from behind
        bool guarded;
    } cases[] = {
        {"no guards left", 0, 0, false, kEnemyRoleIdle, 3.14159265f, false},
        {"the guard state guards whatever the counters say", 5, 5, false, kEnemyRoleGuard, 3.14159265f, true},
        {"never in a busy motion", 0, 3, true, kEnemyRoleIdle, 3.14159265f, false},
        {"never from behind", 0, 3, false, kEnemyRoleIdle, 0.0f, false},
    };
    // Each case sets the counters, the busy flag, the state and the facing anew, since the hits
    // above left them changed. HitDirectionClass turns the yaw of the blow into the class that
    // BlocksHit takes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        lsBoss.hitsUntilGuard = c.hitsUntilGuard;
        lsBoss.guardsLeft = c.guardsLeft;
        lsBoss.busy = c.busy;
        lsBoss.machine.currentIndex = c.index;
        lsBoss.rotation.y = 0.0f;
        const int direction = lsBoss.HitDirectionClass(c.yaw);
        EXPECT_EQ(lsBoss.BlocksHit(direction, 0x01), c.guarded);
    }
    lsBoss.busy = false;
    lsBoss.machine.currentIndex = kEnemyRoleIdle;
    lsBoss.hitsUntilGuard = lsBoss.guardsLeft = 0;
    HitBy(lsBoss, 1.0f, 0x01);
    EXPECT_GE(lsBoss.guardsLeft, 3) << "a hit with no guards left redraws both";

    // A hit the enemy base refuses still counts.
    lsBoss.hitsUntilGuard = 5;
    const float before = lsBoss.totalDamage;
    // The avoid state is what makes the base refuse: no damage is added, yet hitsUntilGuard goes
    // from 5 to 4.
    lsBoss.machine.currentIndex = kEnemyRoleAvoid;
    EXPECT_FALSE(HitBy(lsBoss, 1.0f, 0x01));
    EXPECT_EQ(lsBoss.hitsUntilGuard, 4);
    EXPECT_EQ(lsBoss.totalDamage, before);
}

TEST_F(BossBaseTest, TheBossRangesHoldOneFloatStepAbove30And60)
{
    const float expected[8] = {10, 25, 0, 35, 40, 0, 70, 80};
    for (int32_t n = 0; n < 8; ++n)
        if (n != 2 && n != 5) {
            EXPECT_EQ(lsBoss.GetBossRange(n), expected[n]) << n;
        }
    // Compared as bits, since the value differs from 30 only in the last one: 30.0f is 0x41F00000.
    // A distance of exactly 30 is therefore below range 2, and one of exactly 60 below range 5.
    EXPECT_EQ(std::bit_cast<uint32_t>(lsBoss.GetBossRange(2)), 0x41F00001u);
    EXPECT_EQ(std::bit_cast<uint32_t>(lsBoss.GetBossRange(5)), 0x42700001u);
    EXPECT_LT(30.0f, lsBoss.GetBossRange(2));
    EXPECT_LT(60.0f, lsBoss.GetBossRange(5));
    EXPECT_EQ(lsBoss.GetBossRange(8), 0.0f);
    EXPECT_EQ(lsBoss.GetBossRange(-1), 0.0f);
}

TEST_F(BossBaseTest, EvasionsFollowTheStreakTheMoodAndTheForcedKind)
{
    // The result is shifted by mapOffset: logical motion 9 comes back as 109, while -1 for no
    // motion is passed on unshifted.
    lsBoss.mapOffset = 100;
    // Logical 7 is side A, 8 is side B and 9 the back step. Without a forced kind the mood
    // decides, except at a streak of exactly 3. A side distance of 10 is not enough room: A with
    // 10 against 5 loses to the back step, but B with 20 against 10 wins because it is the larger.
    const struct {
        const char* why;
        int32_t streak, mood, forced;
        float back, sideA, sideB;
        int32_t logical; // -1 for none
    } cases[] = {
        {"third in a row: the back step whatever the room", 3, 1, -1, 5, 50, 50, 9},
        {"fourth in a row: the ordinary rule", 4, 1, -1, 5, 50, 60, 8},
        {"aggressive: side A with room", 0, 1, -1, 50, 50, 40, 7},
        {"aggressive: side B wins on more room, even without room", 0, 1, -1, 50, 10, 20, 8},
        {"aggressive without side room: the base's back step", 0, 1, -1, 50, 10, 5, 9},
        {"defensive: the base's back step", 0, 0, -1, 50, 80, 90, 9},
        {"defensive, wall behind: the roomier side", 0, 0, -1, 5, 80, 90, 8},
        {"side first, regardless of the mood", 0, 0, 0, 50, 50, 40, 7},
        {"side first without a side: the back step", 0, 0, 0, 50, 10, 5, 9},
        {"back first", 0, 1, 1, 50, 50, 60, 9},
        {"back first, wall behind: side A", 0, 1, 1, 5, 20, 10, 7},
        {"unknown kind", 0, 1, 2, 50, 50, 50, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        lsBoss.avoidStreak = c.streak;
        lsBoss.aggressionMode = c.mood;
        lsBoss.forcedAvoidKind = c.forced;
        lsBoss.probeDistance[kProbeBack] = c.back;
        lsBoss.probeDistance[kProbeSideA] = c.sideA;
        lsBoss.probeDistance[kProbeSideB] = c.sideB;
        EXPECT_EQ(BossBase::SelectBossAvoidMotion(&lsBoss), c.logical == -1 ? -1 : c.logical + 100);
    }
}

TEST_F(BossBaseTest, AfterAnAttackTheMoodChoosesAFollowUpOrAnEvasionAndAlwaysDraws)
{
    FillBank();
    GiveMotions(lsBoss);
    // While motion 20 plays nothing is decided, even at distance 100 in mood 0, where an evasion
    // is otherwise certain; EndMotion opens the choice.
    lsBoss.PlayMotion(20, false, 0, true, 0.2f);
    lsBoss.aggressionMode = 0;
    lsBoss.distToPlayer = 100.0f;
    EXPECT_FALSE(lsBoss.ChooseEvadeAfterAttack()) << "the attack still plays";
    EndMotion(lsBoss);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        lsBoss.machine.currentIndex = kEnemyRoleIdle;
        CrtSrand(seed);
        // Replays the seed to learn the coin and the draw after it. The method later runs under
        // the same seed, so finding next afterwards shows that it took exactly one draw.
        const bool coin = CrtRand() % 2 == 0;
        const int32_t next = CrtRand();
        for (const float distance : {100.0f, 20.0f}) {
            lsBoss.distToPlayer = distance;
            for (const int32_t mood : {0, 1}) {
                lsBoss.aggressionMode = mood;
                lsBoss.machine.currentIndex = kEnemyRoleIdle;
                lsBoss.followUpTries = 0;
                CrtSrand(seed);
                const bool switched = lsBoss.ChooseEvadeAfterAttack();
                EXPECT_EQ(CrtRand(), next) << "one draw, near or far";
                if (mood == 0) {
                    // In mood 0 a distance above 40 evades without regard to the coin, which
                    // counts only when near, as at 20. In mood 1 the boss does not switch; an even
                    // draw below 35 counts one follow-up try.
                    const bool evades = distance > 40.0f || coin;
                    EXPECT_EQ(switched, evades);
                    EXPECT_EQ(lsBoss.machine.currentIndex, evades ? kEnemyRoleAvoid : kEnemyRoleIdle);
                } else {
                    EXPECT_FALSE(switched);
                    EXPECT_EQ(lsBoss.followUpTries, coin && distance < 35.0f ? 1 : 0);
                }
            }
        }
    }
    lsBoss.aggressionMode = 1;
    // Mood 1 sends the boss to avoid and mood 0 to guard; keepsAttack holds it in its present
    // state.
    BossBase::AttackStateCheck(&lsBoss);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleAvoid);
    lsBoss.aggressionMode = 0;
    BossBase::AttackStateCheck(&lsBoss);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleGuard);
    lsBoss.keepsAttack = true;
    lsBoss.machine.currentIndex = 11;
    BossBase::AttackStateCheck(&lsBoss);
    EXPECT_EQ(lsBoss.machine.currentIndex, 11);
    EXPECT_TRUE(lsBoss.IsInterruptible()) << "the boss's first own state may be interrupted";
    lsBoss.ForceAvoid(0);
    EXPECT_EQ(lsBoss.forcedAvoidKind, 0);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleAvoid);
}

// Adds a stage list built in memory. StageList has to run before LoadResources, which looks up the
// trail texture in stage.stageList.
class BossBaseLoad : public BossBaseTest {
protected:
    // The stage list with the boss texture table (or without it, or with an empty item).
    void StageList(bool table, bool image)
    {
        RslWriter list, textures;
        textures.stringTable = false;
        Gct0Writer texture;
        textures.Item("BOSS.GCT", image ? Bytes(texture.Build()) : Bytes{});
        if (table) {
            RslWriter effects;
            effects.stringTable = false;
            effects.Table("EFFECT_LSBOSS_TEXTURE", textures);
            list.Table("EFFECT", effects);
        }
        list.Item("OTHER", Bytes(16, 0));
        // The table is opened over these bytes, so they have to live as long as stage.stageList is
        // in use.
        listBytes = std::make_unique<AlignedImage>(list.Build(true));
        stage.stageList = RslTable::Open(listBytes->data(), listBytes->size);
    }
    // The body runs before listBytes is destroyed, so the stage is not left with a table over
    // freed bytes.
    ~BossBaseLoad() override { stage.stageList = nullptr; }

    std::unique_ptr<AlignedImage> listBytes;
};

TEST_F(BossBaseLoad, LoadingMakesTheTrailsWithTheStagesBossTextureAndUnloadingEndsThem)
{
    const struct {
        const char* why;
        bool table, image, textured;
    } cases[] = {{"the texture table", true, true, true},
                 {"no table", false, true, false},
                 {"an item without an image", true, false, false}};
    // Trails are made in all three cases; without a table or an image they carry a null texture
    // and loading still succeeds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageList(c.table, c.image);
        FakeLsBoss loaded;
        ASSERT_TRUE(loaded.LoadResources());
        EXPECT_EQ(loaded.bossLoads, 1);
        EXPECT_EQ(loaded.lockOnRange, 1000.0f);
        EXPECT_EQ(loaded.lockOnHeightAbove, 1000.0f);
        EXPECT_EQ(loaded.lockOnHeightBelow, -1000.0f);
        EXPECT_EQ(loaded.bossTexture != nullptr, c.textured);
        for (SlhTrack* trail : loaded.bossBladeTrails) {
            ASSERT_NE(trail, nullptr);
            EXPECT_NE(trail->flags & SlhTrack::kRolling, 0);
            EXPECT_EQ(trail->trailTexture, loaded.bossTexture);
            EXPECT_EQ(trail->capacity, uint32_t(BossBase::kTrailHistory));
        }
        // Taken before Unload clears the array entry; the handle can still tell afterwards whether
        // the task exists.
        const TaskHandle first(loaded.bossBladeTrails[0]);
        loaded.finished = 1;
        loaded.Unload();
        EXPECT_EQ(loaded.bossTexture, nullptr);
        EXPECT_EQ(loaded.bossBladeTrails[0], nullptr);
        EXPECT_EQ(loaded.bossBladeTrails[1], nullptr);
        TaskManager::Flush();
        EXPECT_FALSE(first.IsValid()) << "the trail task was killed";
    }
}

TEST_F(BossBaseLoad, TheTrailRunsBeyondTheTipAlongTheBladeAndStaysAtTheTipWhenTheNodesCoincide)
{
    StageList(false, false);
    ASSERT_TRUE(lsBoss.LoadResources());
    GiveMotions(lsBoss);
    SlhTrack* trail = lsBoss.bossBladeTrails[1];
    int32_t index = 1;
    // The nodes' world positions: their world matrices' translations.
    ModelNode* tipNode = lsBoss.model->FindNodeByName("TIP");
    ModelNode* baseNode = lsBoss.model->FindNodeByName("BASE");
    ASSERT_NE(tipNode, nullptr);
    ASSERT_NE(baseNode, nullptr);
    const Mtx34& tipWorld = lsBoss.model->GetNodeMatrix(tipNode, true);
    const Mtx34& baseWorld = lsBoss.model->GetNodeMatrix(baseNode, true);
    const Vec3 tip{tipWorld.m[0][3], tipWorld.m[1][3], tipWorld.m[2][3]};
    const Vec3 base{baseWorld.m[0][3], baseWorld.m[1][3], baseWorld.m[2][3]};
    // The nodes are 10 apart in height, so the trail's outer end lies 16 past the tip and 26 from
    // the base.
    ASSERT_FLOAT_EQ(std::fabs(tip.y - base.y), 10.0f);
    lsBoss.UpdateBladeTrail("TIP", "BASE", index, 16.0f);
    ASSERT_EQ(trail->count, 1u);
    // 16 beyond the tip, on the line from the base through it.
    EXPECT_FLOAT_EQ(trail->tipHistory[0].y, tip.y + (tip.y > base.y ? 16.0f : -16.0f));
    EXPECT_FLOAT_EQ(trail->tipHistory[0].x, tip.x);
    EXPECT_FLOAT_EQ(trail->baseHistory[0].y, base.y);
    // A and BASE share one place, so there is no direction to extend along and the 16 is left out.
    lsBoss.UpdateBladeTrail("A", "BASE", index, 16.0f);
    ASSERT_EQ(trail->count, 2u);
    EXPECT_EQ(trail->tipHistory[1].x, 0.0f) << "coinciding nodes give the tip node itself";
    EXPECT_EQ(trail->tipHistory[1].y, 0.0f);
    EXPECT_EQ(trail->tipHistory[1].z, 0.0f);
    lsBoss.UpdateBladeTrail("NONE", "BASE", index, 16.0f);
    EXPECT_EQ(trail->count, 2u) << "a missing node adds nothing";
    // One past the two trails; the call only has to return without using it as an index.
    int32_t outside = 2;
    lsBoss.UpdateBladeTrail("TIP", "BASE", outside, 16.0f);

    lsBoss.UpdateBladeTrail("TIP", "BASE", index, 8.0f);
    lsBoss.FadeBladeTrail(index);
    EXPECT_EQ(trail->State(), SlhTrack::kStateFading);
    // Kept to compare: a second call must not start the fade again with a new step.
    const int32_t fade = trail->fadeStep;
    lsBoss.FadeBladeTrail(index);
    EXPECT_EQ(trail->fadeStep, fade) << "a fading trail is left to fade";
    lsBoss.finished = 1;
    lsBoss.motions = nullptr; // the fixture's table, not the actor's to free
    lsBoss.motionCount = 0;
    lsBoss.Unload();
}

} // namespace
