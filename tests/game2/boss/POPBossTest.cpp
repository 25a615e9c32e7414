// The poison boss: its tuning and answers, its attack choice, the catch and how the player breaks free, the
// poison and its cure by the tackle, the wind and the cloud it follows, the length of its cloud, its events
// at motion times however long the frames, the scenes after its bind, and what its unload gives back.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "game2/boss/POPBoss.h"
#include "game2/chrfx/PoisonFog.h"
#include "game2/chrfx/Roar.h"
#include "game2/chrfx/VomitSneke.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "support/game2/BossHarness.h"

namespace pop_boss_test {
namespace {

class PoisonFight : public BossHarness {
protected:
    // The boss at the origin facing +Z with its nail, mouth and eye nodes; the heads-up display installed.
    POPBoss& LoadPoisonBoss()
    {
        POPBoss& boss = Load<POPBoss>();
        // The loaded model is released before its pointer is overwritten, as nothing else here
        // would give it back.
        Model::Release(boss.model);
        boss.model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}},
                                {"NailRB", {6.0f, 12.0f, 4.0f}},
                                {"NailRC", {6.0f, 11.0f, 5.0f}},
                                {"NailRD", {6.0f, 10.0f, 6.0f}},
                                {"NailRE", {6.0f, 9.0f, 7.0f}},
                                {"NailLB", {-6.0f, 12.0f, 4.0f}},
                                {"NailLC", {-6.0f, 11.0f, 5.0f}},
                                {"NailLD", {-6.0f, 10.0f, 6.0f}},
                                {"NailLE", {-6.0f, 9.0f, 7.0f}},
                                {"VOMIT", {0.0f, 16.0f, 3.0f}},
                                {"EYER", {2.0f, 18.0f, 3.0f}},
                                {"EYEL", {-2.0f, 18.0f, 3.0f}}});
        // Has to follow the model swap: the parts are tied to nodes of the current model, and the
        // first test checks that the cloud's emitter is this model's NailRC node.
        boss.SetUpParts();
        boss.ChangeState(kEnemyRoleHold);
        manager->hud = &display;
        return boss;
    }

    // The boss's motion played to its end.
    static void FinishMotion(POPBoss& boss, int32_t motion)
    {
        // Advances the model alone, so the boss's states do not react while the motion runs. The
        // cap of 400 updates keeps a motion that never ends from hanging the test; the loop then
        // simply stops.
        boss.PlayOwn(motion);
        for (int frame = 0; frame < 400 && !boss.MotionEnded(); ++frame)
            boss.model->UpdateMotion(-1.0f, nullptr);
    }

    // Live puffs of the cloud at the given points, of the given age; every other puff dead.
    static void PuffsAt(PoisonFog& fog, std::initializer_list<Vec3> points, uint32_t age = 20)
    {
        // Rewrites the whole pool instead of adding to it, so an empty list means no cloud. Live
        // puffs are packed from index 0 and `liveCount` doubles as the next free index; there must
        // not be more points than puffs in the array. Velocity starts at zero so that any speed
        // seen later came from the wind, and the default age of 20 is past the point where the
        // wind pushes fully.
        for (PoisonFog::Puff& puff : fog.puffs)
            puff.alive = 0;
        fog.liveCount = 0;
        for (const Vec3& point : points) {
            PoisonFog::Puff& puff = fog.puffs[fog.liveCount++];
            puff.alive = 1;
            puff.position = point;
            puff.velocity = {0.0f, 0.0f, 0.0f};
            puff.scale = 2.0f;
            puff.age = age;
        }
    }

    // Writes into the harness's trace, which is where the tests count lines such as "guide-layout
    // 6" and "guide-close-of 6".
    FakeStatusDisplay display{trace};
};

TEST_F(PoisonFight, StartsWithItsTuningAndAnswersByMotionAndState)
{
    const struct {
        int32_t level;
        int32_t presses;
        float damage;
    } levels[] = {{0, 10, 25.0f}, {1, 12, 27.0f}, {2, 15, 30.0f}};
    // A fresh boss is loaded after each change of difficulty, because the values that depend on it
    // are checked straight after loading.
    for (const auto& c : levels) {
        SetDifficulty(c.level);
        POPBoss& boss = Load<POPBoss>();
        EXPECT_EQ(boss.bladeLockTime, 60000) << c.level;
        EXPECT_EQ(boss.bladeLockStrength, c.presses) << c.level;
        EXPECT_EQ(boss.damageGaugeLimit, c.damage) << c.level;
        EXPECT_EQ(boss.damageGaugeDecay, 0.01f) << c.level;
        EXPECT_EQ(boss.guardGaugeLimit, 10.0f) << c.level;
        EXPECT_EQ(boss.guardGaugeDecay, 0.025f) << c.level;
        // The starting direction varies, so only its range is checked. 0 is left out because it
        // stands for calm: the boss begins with a wind already blowing.
        EXPECT_GE(boss.windDirection, 1);
        EXPECT_LE(boss.windDirection, 4);
    }
    // The loop above ends on level 2, so the level is set again before the remaining checks.
    SetDifficulty(1);
    POPBoss& boss = LoadPoisonBoss();
    EXPECT_EQ(boss.maxLife, 100.0f);
    EXPECT_EQ(boss.idealDistance, 100.0f);
    EXPECT_EQ(boss.closeRange, 20.0f);
    EXPECT_EQ(boss.pursuitDistance, 60.0f);
    EXPECT_EQ(boss.distanceTolerance, 40.0f);
    EXPECT_EQ(boss.attackChance, 55);
    EXPECT_EQ(boss.guardChance, 0);
    EXPECT_EQ(boss.windTimer, 30000);
    EXPECT_EQ(boss.GetDeathSoundId(), 382);
    EXPECT_EQ(boss.GetStunMotion(), 55);
    EXPECT_FALSE(boss.QueryB()) << "the player never starts a blade lock with it";
    ASSERT_NE(boss.poisonFog.Live(), nullptr);
    EXPECT_EQ(boss.poisonFog.task->emitter, boss.model->FindNodeByName("NailRC"));
    EXPECT_EQ(boss.fogTexture, &boss.poisonFog.task->smoke);
    for (const TaskSlot<SlhTrack>& trail : boss.nailTrails)
        EXPECT_NE(trail.task, nullptr);

    // Each swipe motion leads to its own row of the attack table: 43 to row 0, 44 to row 1, 45 to
    // row 2. The third swipe hits harder and its flags are 257, that is 1 + 256, so it keeps the
    // bit of the other two and adds one more.
    const struct {
        int32_t motion, row;
        float damage, flags;
    } rows[] = {{43, 0, 2.0f, 1.0f}, {44, 1, 2.0f, 1.0f}, {45, 2, 2.5f, 257.0f}};
    for (const auto& r : rows) {
        EXPECT_EQ(boss.GetAttackIndex(r.motion), r.row);
        EXPECT_EQ(boss.GetTableValue(r.row, 0), 22.0f);
        EXPECT_EQ(boss.GetTableValue(r.row, 2), r.damage);
        EXPECT_EQ(boss.GetTableValue(r.row, 3), 3.0f);
        EXPECT_EQ(boss.GetTableValue(r.row, 4), r.flags);
    }
    // Row 3 is one past the last swipe and reads as 0, while a motion with no row, such as the
    // roar's 46, answers -1. A caller has to tell -1 apart from row 0, which is a real attack.
    EXPECT_EQ(boss.GetTableValue(3, 0), 0.0f);
    EXPECT_EQ(boss.GetAttackIndex(46), -1);
    // The set is not a plain range: 44 and 49 are missing although their neighbours are in it. The
    // loop tries all motions from 0 to 59, so one added to or dropped from the answer by mistake
    // shows up.
    const std::set<int32_t> busy = {43, 45, 46, 47, 48, 50, 51, 52};
    for (int32_t motion = 0; motion < 60; ++motion) {
        boss.motionId = motion;
        EXPECT_EQ(boss.IsBusyMotion(), busy.count(motion) != 0) << motion;
    }
    // The pairs one unit apart pin down strict limits. In state 12 with motion 46, frame 14000
    // still gives 0 and frame 14001 gives 16000; states 14 and 16 turn the same way after 23000
    // and 6000.
    const struct {
        int32_t state, motion, frame, window;
    } windows[] = {{1, 46, 0, 20000},       {5, 0, 0, 4000},         {6, 0, 0, 0},            {9, 0, 0, 2000},
                   {12, 46, 14000, 0},      {12, 46, 14001, 16000},  {13, 49, 0, 12000},      {15, 51, 0, 12000},
                   {14, 50, 23000, 0},      {14, 50, 23001, 20000},  {16, 52, 6000, 0},       {16, 52, 6001, 8000}};
    for (const auto& w : windows) {
        // Written directly instead of through `ChangeState`, so that no state's entry code runs
        // and replaces the motion and frame set below.
        boss.machine.currentIndex = w.state;
        boss.motionId = w.motion;
        boss.motionFrame = w.frame;
        EXPECT_EQ(boss.GetFlinchWindow(), w.window) << w.state << " " << w.motion << " " << w.frame;
    }
    boss.machine.currentIndex = kEnemyRoleHold;
    EXPECT_EQ(boss.GetVoiceSoundId(1), 1619);
    EXPECT_EQ(boss.GetVoiceSoundId(9), 1623);
    EXPECT_EQ(boss.GetVoiceSoundId(0), -1);
}

TEST_F(PoisonFight, ChoosesItsAttackByPoisonCatchLifeAndDistance)
{
    POPBoss& boss = LoadPoisonBoss();
    // `shares` maps each state the boss may choose to the fraction of choices it should get; the
    // fractions of one case add up to 1.
    struct Case {
        const char* why;
        bool poisoned, caught;
        float life, distance;
        std::map<int32_t, double> shares;
    };
    const double third = 1.0 / 3;
    // Poison narrows the choice to the swipes and the tackle at distance 20, and to pursuit at 30.
    // A caught player is met with swipes even at 100. Otherwise life picks the set and distance
    // picks within it: at life 100 the roar is possible at 10 and 40 but not at 80, and at life 50
    // the vomit is possible at both distances tried.
    const Case cases[] = {
        {"poisoned, far", true, false, 100.0f, 30.0f, {{kEnemyRolePursuit, 1.0}}},
        {"poisoned, near", true, false, 100.0f, 20.0f, {{POPBoss::kCombo, 0.2}, {POPBoss::kTackle, 0.8}}},
        {"caught", false, true, 100.0f, 100.0f, {{POPBoss::kCombo, 1.0}}},
        {"healthy, near", false, false, 100.0f, 10.0f,
         {{POPBoss::kCombo, third}, {POPBoss::kRoar, third}, {POPBoss::kFingerPoison, third}}},
        {"healthy, middle", false, false, 100.0f, 40.0f, {{POPBoss::kRoar, 0.5}, {POPBoss::kPoisonEye, 0.5}}},
        {"healthy, far", false, false, 100.0f, 80.0f, {{POPBoss::kFingerPoison, 1.0}}},
        {"half life, near", false, false, 50.0f, 10.0f,
         {{POPBoss::kPoisonEye, third}, {POPBoss::kRoar, third}, {POPBoss::kVomit, third}}},
        {"half life, far", false, false, 50.0f, 40.0f, {{POPBoss::kFingerPoison, 0.5}, {POPBoss::kVomit, 0.5}}},
    };
    constexpr int kChoices = 1200;
    for (const Case& c : cases) {
        std::map<int32_t, int> counts;
        for (int i = 0; i < kChoices; ++i) {
            // Streams left in play would turn a chosen vomit into the idle state, and the count
            // would then go to a state outside the table.
            boss.vomitStreams.Kill();
            boss.ChangeState(kEnemyRoleHold);
            boss.playerPoisoned = c.poisoned ? 1 : 0;
            boss.playerCaught = c.caught ? 1 : 0;
            boss.life = c.life;
            boss.distToPlayer = c.distance;
            boss.StartAttack();
            ++counts[boss.machine.currentIndex];
        }
        // Checks both ways: first that no state outside the table was ever chosen, however rarely,
        // then that each listed state came up about as often as it should. A listed state that was
        // never chosen is read as 0 by `counts[state]` and fails the second check.
        for (const auto& [state, count] : counts)
            EXPECT_TRUE(c.shares.count(state) != 0) << c.why << ": state " << state;
        // With 1200 choices a share of one half has a standard deviation of about 0.014, so the
        // tolerance of 0.05 is roughly three and a half deviations: wide enough for chance, narrow
        // enough to tell a third from a half.
        for (const auto& [state, share] : c.shares)
            EXPECT_NEAR(double(counts[state]) / kChoices, share, 0.05) << c.why;
    }
    boss.playerPoisoned = boss.playerCaught = 0;
}

TEST_F(PoisonFight, TheCatchLetsGoAtEightyPressesOrWhenItsTimeRunsOut)
{
    POPBoss& boss = LoadPoisonBoss();
    PadInput* pad = ActorManager::GamePadInput();
    ASSERT_NE(pad, nullptr);
    // The eye beam's first touch: held in the boss's motion 56 without control, the presses counted anew
    // with the stick's weight 2, the catch loop and the struggle prompt started.
    pad->mashCount = 40;
    // The count of 40 and the weight of 0 both differ from what is expected afterwards, so the
    // checks below show that `StartCatch` writes each of them.
    pad->mashWeight = 0;
    boss.StartCatch(hero.body);
    EXPECT_EQ(boss.playerCaught, 1);
    EXPECT_EQ(boss.catchTimer, 18000);
    EXPECT_EQ(boss.catchPhase, POPBoss::kHeldMotion);
    ASSERT_EQ(hero.eventMotions.size(), 1u);
    EXPECT_EQ(hero.eventMotions[0].motion, boss.GetMotion(POPBoss::kHeldMotion));
    EXPECT_TRUE(hero.eventMotions[0].loop);
    EXPECT_FALSE(hero.inputEnabled);
    EXPECT_EQ(pad->mashCount, 0);
    EXPECT_EQ(pad->mashWeight, 2);
    // The catch reaches the player as a hit of damage 0: it is registered as a hit but costs no
    // life.
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 0.0f);
    EXPECT_EQ(hero.hits[0].flags, 136u);
    EXPECT_EQ(Plays(1585), 1);
    EXPECT_EQ(trace.Count("guide-layout 6"), 1);
    // Either condition is enough. 79 presses hold and 80 release while 4900 remains after the
    // update; in the last case 100 - 100 = 0, so the catch ends on reaching 0, without a single
    // press.
    const struct {
        const char* why;
        int32_t presses, timeLeft;
        bool lets_go;
    } cases[] = {{"79 presses with time left", 79, 5000, false},
                 {"80 presses with time left", 80, 5000, true},
                 {"the time runs out", 0, 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        trace.calls.clear();
        hero.eventMotions.clear();
        // A case that let go has cleared the catch and given control back, so the held condition
        // is built again by hand for each case.
        boss.playerCaught = 1;
        boss.catchPhase = POPBoss::kHeldMotion;
        boss.catchTimer = c.timeLeft;
        pad->mashCount = c.presses;
        hero.inputEnabled = false;
        boss.Think();
        EXPECT_EQ(boss.catchTimer, c.timeLeft - 100);
        // This holds for the releasing cases too: in one `Think` the prompt is run once and then
        // closed.
        EXPECT_EQ(trace.Count("guide-layout 6"), 1) << "the prompt runs while held";
        if (!c.lets_go) {
            EXPECT_EQ(boss.catchPhase, POPBoss::kHeldMotion);
            EXPECT_TRUE(hero.eventMotions.empty());
            continue;
        }
        EXPECT_EQ(boss.catchPhase, POPBoss::kBreakFreeMotion);
        EXPECT_EQ(trace.Count("guide-close-of 6"), 1);
        ASSERT_EQ(hero.eventMotions.size(), 1u);
        EXPECT_EQ(hero.eventMotions[0].motion, boss.GetMotion(POPBoss::kBreakFreeMotion));
        EXPECT_FALSE(hero.inputEnabled) << "still breaking free";
        // The break-free motion over (the player's body plays none): free, its control back.
        const int32_t freed = Plays(1586);
        // Letting go takes two updates: the first only changes the phase to breaking free, and
        // this one finds that motion over and releases the player. The sound is counted between
        // the two, so it must belong to the second.
        boss.Think();
        EXPECT_EQ(boss.playerCaught, 0);
        EXPECT_TRUE(hero.inputEnabled);
        EXPECT_EQ(Plays(1586), freed + 1);
    }
    pad->mashCount = 0;
}

TEST_F(PoisonFight, ThePoisonDrainsAHundredthOfLifeAFrameFor600FramesAndEnds)
{
    POPBoss& boss = LoadPoisonBoss();
    PoisonFog* fog = boss.poisonFog.Live();
    ASSERT_NE(fog, nullptr);
    // The player's sight point inside a puff: poisoned by the cloud's hit.
    PuffsAt(*fog, {{0.0f, 10.0f, 50.0f}});
    // Set to a value other than 0 so that the check below can show that poisoning cuts the boss's
    // down time short.
    boss.downTimer = 5000;
    boss.UpdateAttack();
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 1.0f);
    EXPECT_EQ(hero.hits[0].flags, 129u);
    EXPECT_EQ(boss.playerPoisoned, 1);
    EXPECT_EQ(boss.poisonTimer, 600);
    EXPECT_EQ(boss.downTimer, 0);
    EXPECT_EQ(hero.altStances, std::vector<bool>{true});
    // The puff is still on the player here, so only the poisoned flag holds back a second hit.
    boss.UpdateAttack();
    EXPECT_EQ(hero.hits.size(), 1u) << "no second poisoning while poisoned";
    PuffsAt(*fog, {});

    hero.body.life = 100.0f;
    // 599 updates at 0.01 each take 5.99, leaving 94.01 and one update on the timer. The next call
    // takes the last hundredth and ends the poison in the same step, at 94.00. The tolerance
    // covers the rounding of hundreds of small float subtractions.
    for (int frame = 0; frame < 599; ++frame)
        boss.UpdatePoison();
    EXPECT_EQ(boss.poisonTimer, 1);
    EXPECT_NEAR(hero.body.life, 100.0f - 5.99f, 0.01f);
    boss.UpdatePoison();
    EXPECT_EQ(boss.playerPoisoned, 0);
    EXPECT_EQ(hero.altStances, (std::vector<bool>{true, false}));
    boss.UpdatePoison();
    EXPECT_NEAR(hero.body.life, 94.0f, 0.01f) << "nothing once it has ended";

    // The poison that empties the life deals its last hundredth as a hit.
    hero.hits.clear();
    boss.playerPoisoned = 1;
    boss.poisonTimer = 600;
    // Half of one update's drain: 0.005 - 0.01 would fall below zero, so the life has to stop at
    // exactly 0 and the death is passed on as a hit.
    hero.body.life = 0.005f;
    boss.UpdatePoison();
    EXPECT_EQ(hero.body.life, 0.0f);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 0.01f);
    EXPECT_EQ(hero.hits[0].flags, 136u);
    boss.CurePoison();
}

TEST_F(PoisonFight, ItsTackleCuresThePoisonAndStartsTheBindOnlyAhead)
{
    DescribeMotion(52, {.frames = 60, .channels = {{0, {{2, 60}}}}});
    POPBoss& boss = LoadPoisonBoss();
    PoisonFog* fog = boss.poisonFog.Live();
    ASSERT_NE(fog, nullptr);
    // Both distance and angle count. With the boss facing +Z, 24 ahead binds and 26 does not. The
    // point (15, 15) is only about 21 away but 45 degrees to the side and fails, while (5, 20),
    // almost as far but about 14 degrees off, binds. The last point is near but behind.
    const struct {
        Vec3 player;
        bool binds;
    } cases[] = {{{0.0f, 0.0f, 24.0f}, true}, {{0.0f, 0.0f, 26.0f}, false}, {{15.0f, 0.0f, 15.0f}, false},
                 {{5.0f, 0.0f, 20.0f}, true}, {{0.0f, 0.0f, -10.0f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player.x << " " << c.player.z);
        PutPlayer(c.player);
        // One live puff far from the player: it cannot poison anyone during the update, yet it
        // gives the tackle a cloud to clear.
        PuffsAt(*fog, {{200.0f, 0.0f, 200.0f}});
        hero.bindsWith.clear();
        hero.bindPrepared = false;
        boss.playerPoisoned = 1;
        boss.poisonTimer = 300;
        boss.PlayOwn(52);
        const int32_t tackles = Plays(1636);
        EXPECT_FALSE(boss.UpdateAttack());
        EXPECT_EQ(Plays(1636), tackles + (c.binds ? 1 : 0));
        EXPECT_EQ(hero.bindsWith.size(), c.binds ? 1u : 0u);
        // A miss leaves the poison running; the cure belongs to the bind, not to the tackle
        // motion.
        EXPECT_EQ(boss.playerPoisoned, c.binds ? 0 : 1);
        if (!c.binds)
            continue;
        EXPECT_EQ(hero.bindsWith[0], &boss);
        EXPECT_TRUE(hero.bindMark);
        EXPECT_TRUE(hero.bindPrepared);
        EXPECT_EQ(hero.bindMotion, POPBoss::kBindMotion);
        EXPECT_EQ(fog->liveCount, 0) << "the cloud is cleared";
    }
    boss.CurePoison();
}

TEST_F(PoisonFight, TheWindBlowsItsPhasePausesWhenCalmAndTurnsFromTheCloudsCentre)
{
    POPBoss& boss = LoadPoisonBoss();
    PoisonFog* fog = boss.poisonFog.Live();
    ASSERT_NE(fog, nullptr);
    // While the timer is 0 or above nothing changes, with or without wind.
    boss.windDirection = 0;
    // One update takes this to exactly 0, which is not yet below 0, so the calm goes on.
    boss.windTimer = 100;
    boss.UpdateWind();
    EXPECT_EQ(boss.windTimer, 0);
    EXPECT_EQ(boss.windDirection, 0) << "no wind starts at 0";

    // Once below 0 a new wind turns from the cloud's centre.
    const struct {
        Vec3 centre;
        int32_t direction;
    } centres[] = {{{0.0f, 0.0f, 80.0f}, 4},    {{90.0f, 0.0f, 79.0f}, 2}, {{80.0f, 0.0f, 10.0f}, 1},
                   {{0.0f, 0.0f, -80.0f}, 3},   {{81.0f, 0.0f, 0.0f}, 2},  {{-50.0f, 0.0f, -79.0f}, 1}};
    // A centre at z 80 gets direction 4 but one at z 79 does not, and x 81 gets direction 2 where
    // x 80 falls through to 1. Direction 3, given at z -80, is the one shown further down to push
    // towards +Z, so a cloud that has drifted that way is blown back.
    for (const auto& c : centres) {
        PuffsAt(*fog, {c.centre});
        boss.windDirection = 0;
        // One update brings this below 0, so a wind starts at once. The timer is then set to
        // 120000 outright, with nothing carried over, and the phase restarts from 0.
        boss.windTimer = 0;
        boss.windPhase = 1.0f;
        boss.UpdateWind();
        EXPECT_EQ(boss.windDirection, c.direction) << c.centre.x << " " << c.centre.z;
        EXPECT_EQ(boss.windTimer, 120000);
        EXPECT_EQ(boss.windPhase, 0.0f);
    }
    EXPECT_EQ(Plays(1638), 6) << "each new wind sounds";

    // A blowing wind past its time stops only once its strength is below 0.1, for a pause of 18000.
    boss.windDirection = 1;
    boss.windTimer = 0;
    boss.windPhase = 0.0f;
    boss.UpdateWind();
    EXPECT_EQ(boss.windDirection, 1) << "strength about 0.5";
    // The timer is put back because the update before took it below 0; now only the phase differs
    // from the previous check, so the strength alone decides that the wind stops.
    boss.windTimer = 0;
    boss.windPhase = 4.71f - 0.02f; // sin about -1: strength about 0
    boss.UpdateWind();
    EXPECT_EQ(boss.windDirection, 0);
    EXPECT_EQ(boss.windTimer, 18000);

    // The wind pushes the puffs older than 3 updates, the full push from age 13.
    boss.windDirection = 3;
    boss.windTimer = 50000;
    // Just short of a quarter turn, where the sine peaks, so the wind is near its strongest. The
    // long timer above keeps it from ending or turning during the update.
    boss.windPhase = 1.5707964f - 0.02f;
    PuffsAt(*fog, {{0.0f, 0.0f, 0.0f}}, 3);
    // The copies differ from the first puff in age alone, so any difference in speed comes from
    // the age. They bypass `PuffsAt`, hence the count raised by hand.
    fog->puffs[1] = fog->puffs[0];
    fog->puffs[1].age = 8;
    fog->puffs[2] = fog->puffs[0];
    fog->puffs[2].age = 30;
    fog->liveCount = 3;
    boss.UpdateWind();
    // Read after the update, so it is the strength that the push itself used.
    const float s = boss.WindStrength();
    EXPECT_EQ(fog->puffs[0].velocity.z, 0.0f);
    // The push grows over ten updates of age: (8 - 3) / 10 = 0.5 for this puff, 0 for the one aged
    // 3, and held at 1 for the one aged 30.
    EXPECT_FLOAT_EQ(fog->puffs[1].velocity.z, 0.4f * s * 0.5f);
    EXPECT_FLOAT_EQ(fog->puffs[2].velocity.z, 0.4f * s);
    EXPECT_EQ(fog->puffs[2].velocity.x, 0.0f);
}

TEST_F(PoisonFight, FollowsTheCloudOnlyWithWindAndWithinReachOfTheOrigin)
{
    POPBoss& boss = LoadPoisonBoss();
    PoisonFog* fog = boss.poisonFog.Live();
    ASSERT_NE(fog, nullptr);
    boss.windDirection = 1;
    boss.position = {200.0f, 0.0f, 0.0f};
    PuffsAt(*fog, {{0.0f, 30.0f, 0.0f}});
    ASSERT_TRUE(boss.FollowFog());
    // Direction 1 points along +X, so the target moves from the cloud's centre at x 0 to x 30. The
    // cloud's height of 30 is dropped, as the boss walks on the ground.
    EXPECT_EQ(boss.fogTarget.x, 30.0f) << "walked along the wind while within 40 of the origin";
    EXPECT_EQ(boss.fogTarget.y, 0.0f);
    EXPECT_EQ(boss.goal.x, 30.0f);

    boss.position = {60.0f, 0.0f, 0.0f};
    EXPECT_FALSE(boss.FollowFog()) << "already within 80 of the point";
    boss.position = {200.0f, 0.0f, 0.0f};
    PuffsAt(*fog, {{131.0f, 0.0f, 0.0f}});
    EXPECT_FALSE(boss.FollowFog()) << "a cloud beyond 130 of the origin";
    PuffsAt(*fog, {{129.0f, 0.0f, 0.0f}});
    // From x 200 the boss would be only 71 from this cloud and would stay put; from here it is
    // about 163 away, so the reach from the origin is what is tested.
    boss.position = {0.0f, 0.0f, -100.0f};
    EXPECT_TRUE(boss.FollowFog());
    EXPECT_EQ(boss.fogTarget.x, 129.0f);
    boss.windDirection = 0;
    EXPECT_FALSE(boss.FollowFog()) << "no wind";
    boss.windDirection = 1;
    PuffsAt(*fog, {});
    EXPECT_FALSE(boss.FollowFog()) << "no cloud";
}

TEST_F(PoisonFight, ItsCloudLastsLongerWhileItIsHealthyAndItsVomitStartsOnce)
{
    POPBoss& boss = LoadPoisonBoss();
    // The map runs its lives in rising order: 0.5, 50, 100. Life is set before the state is
    // entered, and the hold ends up in `downTimer` once motion 47 is over.
    for (const auto& [life, hold] : std::map<float, int32_t>{{100.0f, 8000}, {0.5f, 4000}, {50.0f, 6000}}) {
        boss.life = life;
        boss.ChangeState(POPBoss::kFingerPoison);
        FinishMotion(boss, 47);
        // Called directly, so a single step of this state sees the finished motion and moves on to
        // 48 without the rest of the boss's update.
        boss.popFingerPoisonState.Execute(&boss);
        EXPECT_EQ(boss.motionId, 48) << life;
        EXPECT_EQ(boss.downTimer, hold) << life;
    }
    boss.life = 100.0f;

    // Walking, the swipes start with the second.
    boss.PlayMotion(6, true, 0, false, 0.2f);
    boss.ChangeState(POPBoss::kCombo);
    EXPECT_EQ(boss.motionId, 44);
    boss.ChangeState(kEnemyRoleHold);
    EXPECT_EQ(boss.attackCooldown, 6000) << "the swipes leave their cooldown";
    boss.ChangeState(POPBoss::kCombo);
    EXPECT_EQ(boss.motionId, 43);

    boss.vomitStreams.Hold(VomitSneke::Create(nullptr, {0.0f, 0.0f, 50.0f}));
    ASSERT_NE(boss.vomitStreams.Live(), nullptr);
    // The state refuses on entry and passes on to idle, so code that asks for the vomit cannot
    // assume the boss is in it afterwards.
    boss.ChangeState(POPBoss::kVomit);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << "no second set while the first is in play";
    boss.vomitStreams.Kill();
    boss.ChangeState(POPBoss::kVomit);
    EXPECT_EQ(boss.machine.currentIndex, POPBoss::kVomit);
    EXPECT_EQ(boss.motionId, 50);
}

TEST_F(PoisonFight, ItsRoarAndVomitComeOnceAtTheirTimesHoweverLongTheFrames)
{
    // Long enough for the roar's shock wave at 16800 and the vomit's end at 23000 (100 units a frame).
    DescribeMotion(46, {.frames = 200, .channels = {}});
    DescribeMotion(50, {.frames = 260, .channels = {}});
    // At step 3 the motion moves 300 units a frame and goes from 6600 to 6900, never standing on
    // 6800. An event that waited for an exact match would be missed, so it has to fire on crossing
    // its time.
    for (const float frameStep : {1.0f, 3.0f}) {
        SCOPED_TRACE(frameStep);
        GameFrame.framesAsFloat = frameStep;
        POPBoss& boss = LoadPoisonBoss();
        const struct {
            int32_t state, motion, at;
        } events[] = {{POPBoss::kRoar, 46, 16800}, {POPBoss::kVomit, 50, 6800}};
        for (const auto& e : events) {
            boss.ChangeState(e.state);
            ASSERT_EQ(boss.motionId, e.motion);
            int made = 0;
            int32_t madeAt = -1;
            const Task* last = nullptr;
            for (int frame = 0; frame < 400 && boss.motionId == e.motion; ++frame) {
                // Taken before the update, so `madeAt` is the time at the start of the frame in
                // which the effect appeared, which must lie before the event's own time.
                const int32_t before = boss.motionFrame;
                Frame(boss);
                const Task* now = e.motion == 46 ? static_cast<const Task*>(boss.roarWave.task)
                                                 : static_cast<const Task*>(boss.vomitStreams.task);
                // A pointer that is set and differs from the last frame's counts as a new effect,
                // so one that stays alive over many frames is counted once and a second one would
                // make the count 2.
                if (now != nullptr && now != last) {
                    ++made;
                    madeAt = before;
                }
                last = now;
            }
            EXPECT_EQ(made, 1) << e.motion;
            EXPECT_LT(madeAt, e.at) << "made on the frame that crossed its time";
            boss.roarWave.Kill();
            // Streams still alive would keep the vomit state from being entered again.
            boss.vomitStreams.Kill();
            boss.ChangeState(kEnemyRoleHold);
        }
    }
}

TEST_F(PoisonFight, TheThrowAfterItsBindKillsAPlayerBelowAQuarterOfItsLife)
{
    POPBoss& boss = LoadPoisonBoss();
    boss.rotation.y = 0.5f;
    // A quarter is 25 and the limit is strict: 24.9 is fatal, 25.0 is not. The fatal throw deals
    // 100, more than such a player has left.
    const struct {
        float life;
        float damage;
        bool fatal;
    } cases[] = {{20.0f, 100.0f, true}, {24.9f, 100.0f, true}, {25.0f, 25.0f, false}, {80.0f, 25.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life);
        hero.hits.clear();
        hero.body.life = c.life;
        hero.finishMark = false;
        boss.HookB();
        EXPECT_EQ(hero.finishMark, c.fatal) << "below a quarter the scene ends in a finishing blow";
        // Puts the boss in a state other than idle, so the idle state checked below must come from
        // the end of the scene.
        boss.ChangeState(kEnemyRoleHold);
        boss.playerPoisoned = 1;
        boss.miniDemoId = POPBoss::kThrowSceneIndex;
        // The counter keeps growing over the cases, so each compares it with its value just before
        // the scene ends.
        const int pending = hero.motionPendingCleared;
        boss.OnMiniDemoEnd();
        ASSERT_EQ(hero.hits.size(), 1u);
        EXPECT_EQ(hero.hits[0].damage, c.damage);
        EXPECT_EQ(hero.hits[0].flags, 140u);
        EXPECT_EQ(boss.playerPoisoned, 0);
        EXPECT_EQ(hero.motionPendingCleared - pending, c.fatal ? 1 : 0);
        if (!c.fatal) {
            // Turned to face away from the boss.
            EXPECT_NEAR(std::sin(hero.body.rotation.y), std::sin(0.5f + 3.1415927f), 1e-4f);
            // Sine and cosine are compared instead of the angle itself, since 0.5 + pi and 0.5 -
            // pi are the same heading but differ by a full turn.
            EXPECT_NEAR(std::cos(hero.body.rotation.y), std::cos(0.5f + 3.1415927f), 1e-4f);
            EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
        }
        // Clears away any scene and its index, so the next case starts with none running.
        MiniDemo::Discard();
        boss.miniDemoId = -1;
    }

    // The bind lost: the poison cured, and after its scene the boss measures its distance again.
    boss.playerPoisoned = 1;
    boss.poisonTimer = 200;
    boss.HookC();
    EXPECT_EQ(boss.playerPoisoned, 0);
    EXPECT_TRUE(hero.finishMark);
    // This mark and the control below are set opposite to what is expected, so the checks show
    // that the end of the scene changes them.
    hero.bindMark = true;
    hero.inputEnabled = false;
    boss.miniDemoId = POPBoss::kLostSceneIndex;
    boss.probeDistance[kProbeBack] = 300.0f; // no wall behind to decide against
    boss.OnMiniDemoEnd();
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleMeasureDistance);
    EXPECT_TRUE(hero.inputEnabled);
    EXPECT_FALSE(hero.finishMark);
    EXPECT_FALSE(hero.bindMark);
    MiniDemo::Discard();
    boss.miniDemoId = -1;
}

TEST_F(PoisonFight, ItsUnloadGivesThePlayerBackAndEndsItsEffects)
{
    POPBoss& boss = LoadPoisonBoss();
    // Watches the task itself. The slot being empty after the unload would not show that the cloud
    // was killed and not merely let go.
    const TaskHandle fog(boss.poisonFog.Live());
    ASSERT_TRUE(fog.IsValid());
    boss.playerCaught = 1;
    boss.catchPhase = POPBoss::kHeldMotion;
    boss.catchTimer = 10000;
    // Opens the struggle prompt, so that the unload has one to close.
    boss.Think();
    ASSERT_EQ(trace.Count("guide-layout 6"), 1);
    boss.playerPoisoned = 1;
    hero.bindPrepared = true;
    hero.bindMotion = 58;
    const int cleared = hero.eventMotionsCleared;
    // The motion list and the model are the harness's: they are taken away first, as the harness does.
    boss.motions = nullptr;
    boss.motionCount = 0;
    Model::Release(boss.model);
    boss.model = nullptr;
    boss.finished = 1;
    boss.Unload();
    EXPECT_EQ(hero.eventMotionsCleared, cleared + 1);
    EXPECT_FALSE(hero.bindPrepared);
    EXPECT_EQ(hero.bindMotion, -1);
    ASSERT_FALSE(hero.altStances.empty());
    EXPECT_FALSE(hero.altStances.back());
    EXPECT_EQ(trace.Count("guide-close-of 6"), 1);
    EXPECT_EQ(boss.poisonFog.task, nullptr);
    EXPECT_EQ(boss.bubbleCloud.task, nullptr);
    // Lets the task manager carry out the kills asked for by the unload before the handle is
    // checked.
    TaskManager::Flush();
    EXPECT_FALSE(fog.IsValid()) << "the cloud is killed";
}

} // namespace
} // namespace pop_boss_test
