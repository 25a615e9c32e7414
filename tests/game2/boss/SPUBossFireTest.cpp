// The fire boss's per-frame work: the slam and its pin, the pin's sequence and its early releases, the
// breath's flame hits, the bottles' hits and landings with their pools, the pools' burns, the burn timer,
// the glow's light, the pillars its blade breaks, the damage multiplier by motion, and what its unload
// gives back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SpuFightFixture.h"
#include "game2/model/GameUtility.h"
#include "support/game2/StageCollisionModel.h"

namespace {

using namespace spu_fixture;

// The slam's impact point lies 20 ahead of the boss at the origin facing +Z.
constexpr float kSpuImpactZ = 20.0f;

// A motion's time runs at 100 a frame, so 6600 is frame 66. The pin lasts 800 for each unit
// between the player and the impact point: 10 away gives 8000 and 29.5 away gives 23600. The reach
// is strict, so a player exactly 30 away is missed.
TEST_F(SpuFight, ASlamPinsOnlyAHittablePlayerWithinThirtyOfItsImpactForATimeThatGrowsWithDistance)
{
    DescribeMotion(43, {.frames = 90});
    DescribeMotion(45, {.frames = 120});
    DescribeMotion(50, {.frames = 100});
    struct Case {
        const char* what;
        int32_t motion;
        float frame; // of the strike
        float away;  // player from the impact point, along +Z
        bool hittable;
        int32_t lifeState;
        // Zero is a valid pin time, given to a player standing on the impact point, so a miss
        // needs a value of its own.
        int32_t pinTime; // -1: not pinned
    };
    const Case cases[] = {
        {"motion 43, 10 away", 43, 6600.0f, 10.0f, true, 0, 8000},
        {"motion 45, on the point", 45, 10800.0f, 0.0f, true, 0, 0},
        {"motion 50, 29.5 away", 50, 8200.0f, 29.5f, true, 0, 23600},
        {"30 away", 43, 6600.0f, 30.0f, true, 0, -1},
        {"not hittable", 43, 6600.0f, 5.0f, false, 0, -1},
        {"not in life state 0", 43, 6600.0f, 5.0f, true, 2, -1},
    };
    for (const Case& c : cases) {
        SPUBoss& boss = StillBoss();
        PutPlayer({0.0f, 0.0f, kSpuImpactZ + c.away});
        hero.hittable = c.hittable;
        hero.body.lifeState = c.lifeState;
        // The fixture's hero outlives a case, so its recorded hits, its motions and the control
        // that an earlier pin took away are reset before the next slam.
        hero.hits.clear();
        hero.eventMotions.clear();
        hero.inputEnabled = true;
        // Starting 200 short puts the strike on the third step. For motion 43 the steps work on
        // 6400, 6500 and 6600, so two of them leave the slam undone and the next one does it.
        PlayAt(boss, c.motion, c.frame - 200.0f);
        // Making a task uses up a serial, so an unchanged number means that no dust has been made
        // yet.
        const uint32_t before = TaskManager::NextSerial();
        Frame(boss, 2);
        EXPECT_EQ(boss.slamDone, 0) << c.what << ": not before its frame";
        EXPECT_EQ(TaskManager::NextSerial(), before) << c.what;
        Frame(boss);
        EXPECT_EQ(boss.slamDone, 1) << c.what;
        EXPECT_GT(TaskManager::NextSerial(), before) << c.what << ": the ceiling dust falls whoever was hit";
        // A miss still counts as a done slam and still drops dust. What it must not do is start a
        // pin, send a hit or take the player's control.
        if (c.pinTime < 0) {
            EXPECT_EQ(boss.pinMotion, -1) << c.what;
            EXPECT_TRUE(hero.hits.empty()) << c.what;
            EXPECT_TRUE(hero.inputEnabled) << c.what;
            continue;
        }
        // The pin's time does not run while the player is still in the blow, so the full value is
        // there after the step that set it. The tolerance of 10 is well below the 100 that a
        // counted frame would take off.
        EXPECT_NEAR(boss.pinTimer, c.pinTime, 10) << c.what;
        ASSERT_EQ(hero.hits.size(), 1u) << c.what;
        // The slam itself costs no life: the hit carries zero damage and serves to put the player
        // into the pin.
        EXPECT_EQ(hero.hits[0].damage, 0.0f);
        EXPECT_EQ(hero.hits[0].attackId, c.motion + 500);
        EXPECT_EQ(hero.hits[0].flags, 136u);
        ASSERT_FALSE(hero.eventMotions.empty());
        // The motion comes from the boss's own set and is played on the player, which loses its
        // control in the same step. Whatever ends the pin has to give that control back.
        EXPECT_EQ(hero.eventMotions[0].motion, boss.GetMotion(60));
        EXPECT_EQ(hero.eventMotions[0].blend, 0.5f);
        EXPECT_FALSE(hero.inputEnabled);
        // Once per motion.
        Frame(boss, 5);
        EXPECT_EQ(hero.hits.size(), 1u) << c.what;
    }
}

TEST_F(SpuFight, APinRunsFromTheBlowThroughTheHoldToTheRiseAndReleasesTheControl)
{
    SPUBoss& boss = StillBoss();
    // The pin is set by hand at its first step, without a slam, so the sequence can be followed
    // from known values: 60 is the blow, 61 the hold, 62 the rise and -1 no pin.
    boss.pinMotion = 60;
    boss.pinTimer = 500;
    hero.inputEnabled = false;
    // The player's body has no motion playing: its blow has stopped at once.
    Frame(boss);
    EXPECT_EQ(boss.pinMotion, 61);
    ASSERT_EQ(hero.eventMotions.size(), 1u);
    EXPECT_EQ(hero.eventMotions[0].motion, boss.GetMotion(61));
    EXPECT_TRUE(hero.eventMotions[0].loop);
    EXPECT_EQ(hero.eventMotions[0].blend, 1.0f);
    // The step from 60 to 61 left the 500 untouched. Four steps of 100 then leave 100, and the
    // fifth brings the timer to zero and starts the rise.
    Frame(boss, 4);
    EXPECT_EQ(boss.pinMotion, 61);
    EXPECT_EQ(boss.pinTimer, 100);
    Frame(boss);
    EXPECT_EQ(boss.pinMotion, 62);
    EXPECT_EQ(hero.eventMotions.back().motion, boss.GetMotion(62));
    EXPECT_EQ(hero.eventMotions.back().blend, 0.5f);
    // Control stays off through the rise and comes back only when the pin is over, one step later
    // here because the player's body has nothing left to play.
    EXPECT_FALSE(hero.inputEnabled);
    Frame(boss);
    EXPECT_EQ(boss.pinMotion, -1);
    EXPECT_TRUE(hero.inputEnabled);

    // A recovering player, or one in its motions 69 to 74, shakes the pin off at any step.
    struct Case {
        int32_t pin;
        int32_t playerMotion;
        bool recovering;
        bool released;
    };
    for (const Case& c : {Case{60, 0, true, true}, Case{61, 0, true, true}, Case{62, 0, true, true},
                          Case{60, 69, false, true}, Case{61, 74, false, true}, Case{61, 68, false, false},
                          Case{61, 75, false, false}, Case{61, 0, false, false}}) {
        boss.pinMotion = c.pin;
        // With 6000 on the timer a single step cannot end the hold by itself, so a pin at 61 that
        // is gone afterwards was shaken off. Motions 68 and 75 lie just outside the releasing
        // range and leave it at 61.
        boss.pinTimer = 6000;
        hero.inputEnabled = false;
        hero.body.motionId = c.playerMotion;
        hero.recovering = c.recovering;
        Frame(boss);
        EXPECT_EQ(boss.pinMotion == -1, c.released) << c.pin << " " << c.playerMotion << " " << c.recovering;
        EXPECT_EQ(hero.inputEnabled, c.released) << c.pin << " " << c.playerMotion << " " << c.recovering;
    }
    hero.recovering = false;
    hero.body.motionId = 0;
    // The last case leaves the hold in place with the player's control off, so it is ended here by
    // hand.
    boss.ReleasePin();
}

TEST_F(SpuFight, TheBreathHitsThroughItsFlamesOnlyAPlayerThatMayBeHitAndBurnsOneThatTakesTheHit)
{
    DescribeMotion(52, {.frames = 600});
    SPUBoss& boss = StillBoss();
    // The player's target point (6 above it) sits where the flames leave the weapon.
    PutPlayer({0.0f, 10.0f, 9.0f});
    // A hold with far more time than the steps below can use up, so that an end of the pin can
    // only come from the fire.
    boss.pinMotion = 61;
    boss.pinTimer = 60000;
    // While the player may not be hit, the flames gather on it without effect: no hit, no burn and
    // no release. Twelve steps fill the place with flames, so the next step can hit at once.
    hero.hittable = false;
    boss.PlayMotion(52, false, 0, true, 1.0f);
    Frame(boss, 12);
    EXPECT_TRUE(hero.hits.empty());
    EXPECT_EQ(boss.pinMotion, 61) << "nothing released";

    // The flames are on the player: the first frame it may be hit, it is.
    struct Case {
        bool takes;
        bool burns;
    };
    // The hit is sent in both cases, but the burn depends on whether the player accepts it. A
    // refused hit still releases the pin.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        hero.hittable = true;
        hero.takesHits = c.takes;
        hero.hits.clear();
        hero.burnStarts.clear();
        // Cleared between the cases so that the value read below can only come from this step's
        // hit.
        boss.burnTimer = 0;
        Frame(boss);
        ASSERT_EQ(hero.hits.size(), 1u) << c.takes;
        EXPECT_EQ(hero.hits[0].damage, 4.0f);
        EXPECT_EQ(hero.hits[0].attackId, 552);
        EXPECT_EQ(hero.hits[0].flags, 130u);
        EXPECT_EQ(hero.hits[0].knock, 0.0f);
        EXPECT_EQ(boss.pinMotion, -1) << "the fire releases the pin";
        EXPECT_EQ(!hero.burnStarts.empty(), c.burns);
        if (c.burns) {
            EXPECT_EQ(hero.burnStarts[0], 1.0f);
            // The burn timer runs later in the same step that sets it, so 48000 already reads
            // 47900 here. The bottle and pool burns show the same with 3000 and 2900.
            EXPECT_EQ(boss.burnTimer, 48000 - 100) << "set, then its first frame";
        }
    }
    hero.takesHits = true;
}

TEST_F(SpuFight, ABottleOnThePlayerLeavesAShortPoolAtItsFeetAndALandedOneALongPool)
{
    SPUBoss& boss = StillBoss();
    hero.takesHits = true;
    // A bottle 3 from the player's target point breaks on it.
    PutPlayer({0.0f, 0.0f, 30.0f});
    boss.bottles[0].bottle.Hold(FlameBottle::Create({0.0f, 6.0f, 27.0f}, {0.0f, 0.0f, 60.0f}));
    // Another lands on the stage far away.
    boss.bottles[1].bottle.Hold(FlameBottle::Create({40.0f, 0.0f, -40.0f}, {40.0f, 0.0f, -60.0f}));
    // Breaking the bottle by hand stands in for its flight to the ground, so both kinds of ending
    // are handled in one step.
    boss.bottles[1].bottle.task->Break();
    sounds.calls.clear();
    Frame(boss);
    // The bottle's hit comes first (the pool it leaves may burn the player in the same frame).
    ASSERT_FALSE(hero.hits.empty());
    EXPECT_EQ(hero.hits[0].damage, 1.5f);
    EXPECT_EQ(hero.hits[0].attackId, 554);
    EXPECT_EQ(hero.hits[0].flags, 130u);
    EXPECT_EQ(boss.burnTimer, 3000 - 100);
    EXPECT_EQ(hero.burnStarts[0], 1.0f);
    SpreadFire* pools = boss.spreadFire.Live();
    ASSERT_NE(pools, nullptr);
    // These are references to the boss's live records, so the checks after the later steps see
    // their changed values.
    const SPUBoss::BottleRecord& hit = boss.bottles[0];
    const SPUBoss::BottleRecord& landed = boss.bottles[1];
    EXPECT_EQ(hit.hitPlayer, 1);
    ASSERT_TRUE(pools->IsBurning(hit.pool));
    // The pool is placed by the player, not by the bottle, which broke at z = 27.
    EXPECT_EQ(pools->patches[hit.pool].position.z, 30.0f) << "at the player's feet";
    EXPECT_EQ(landed.landed, 1);
    ASSERT_TRUE(pools->IsBurning(landed.pool));
    EXPECT_EQ(pools->patches[landed.pool].position.x, 40.0f);
    EXPECT_EQ(SoundsStartingWith("play 955"), 2);
    // Both burn their time (the first has already lost a frame to the pass that lit it).
    EXPECT_GT(pools->patches[hit.pool].timeLeft, 118.0f);
    // A pool under the player starts at 120 and one from a landing at 420. The windows of 2 allow
    // for the time already lost in this step.
    EXPECT_LE(pools->patches[hit.pool].timeLeft, 120.0f);
    EXPECT_GT(pools->patches[landed.pool].timeLeft, 418.0f);
    EXPECT_LE(pools->patches[landed.pool].timeLeft, 420.0f);

    // The broken bottles are gone the next frame; the records free themselves once their pools are out.
    Frame(boss);
    EXPECT_EQ(LiveBottles(boss), 0);
    EXPECT_EQ(hit.hitPlayer, 0);
    // Putting the pools out by hand saves waiting for them. The boss learns of it on its next
    // step, when it finds that the index in the record no longer burns, and only then is the
    // record free for another bottle.
    pools->patches[hit.pool].burning = 0;
    pools->patches[landed.pool].burning = 0;
    Frame(boss);
    EXPECT_TRUE(hit.Free());
    EXPECT_TRUE(landed.Free());
}

TEST_F(SpuFight, APoolIndexTheSpreadFireDoesNotBurnCountsAsEnded)
{
    SPUBoss& boss = StillBoss();
    // Far from the one pool that burns, so no hit or burn mixes with the record's handling.
    PutPlayer({0.0f, 0.0f, 300.0f});
    SpreadFire* pools = boss.spreadFire.Live();
    ASSERT_NE(pools, nullptr);
    const int32_t burning = pools->Spawn({0.0f, 0.0f, -300.0f}, 10000);
    // The cases rely on this being the first pool: index 0 burns, while index 7 is in range but
    // unlit and must count as ended too.
    ASSERT_EQ(burning, 0);
    struct Case {
        int32_t pool;
        bool ended;
    };
    // 100 lies one past the last of the 100 pools; -1 is a landing that got no pool (all 100 burning).
    for (const Case& c : {Case{burning, false}, Case{100, true}, Case{101, true}, Case{-5, true}, Case{7, true},
                          Case{-1, true}}) {
        SPUBoss::BottleRecord& record = boss.bottles[2];
        // The record is filled by hand as if a bottle had landed. An ended pool has to clear both
        // fields, since a record left with landed set would stay taken and lower the number of
        // bottles the boss can throw.
        record.landed = 1;
        record.pool = c.pool;
        Frame(boss);
        EXPECT_EQ(record.pool, c.ended ? -1 : c.pool) << c.pool;
        EXPECT_EQ(record.landed, c.ended ? 0 : 1) << c.pool;
    }
    boss.bottles[2] = SPUBoss::BottleRecord{};
}

TEST_F(SpuFight, APoolBurnsThePlayerFromThePoolOutward)
{
    SPUBoss& boss = StillBoss();
    PutPlayer({4.0f, 0.0f, 50.0f});
    SpreadFire* pools = boss.spreadFire.Live();
    ASSERT_NE(pools, nullptr);
    const int32_t pool = pools->Spawn({0.0f, 0.0f, 50.0f}, 1000);
    // A fixed half size of 3 gives a reach of 6 along x, with the margin of 3 added: the player at
    // 4 is inside and at 7 outside.
    pools->patches[pool].quad.SetSquare(3.0f);
    boss.pinMotion = 61;
    boss.pinTimer = 60000;
    hero.hittable = false;
    Frame(boss);
    EXPECT_TRUE(hero.hits.empty());
    EXPECT_EQ(boss.pinMotion, 61);
    // The player has not moved, so the change from no effect to a hit comes from this flag alone.
    hero.hittable = true;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    const FakeEnemyPlayer::Hit& hit = hero.hits[0];
    EXPECT_EQ(hit.damage, 1.5f);
    EXPECT_EQ(hit.attackId, 555);
    EXPECT_EQ(hit.knock, 6.0f);
    EXPECT_EQ(hit.flags, 129u);
    // The offset from pool to player is (4, 0, 0), which normalises to (1, 0, 0). The knock of 6
    // therefore pushes the player out of the fire.
    EXPECT_NEAR(hit.direction.x, 1.0f, 1e-5f) << "from the pool toward the player";
    EXPECT_NEAR(hit.direction.z, 0.0f, 1e-5f);
    EXPECT_EQ(boss.pinMotion, -1);
    EXPECT_EQ(boss.burnTimer, 3000 - 100);
    PutPlayer({7.0f, 0.0f, 50.0f}); // beyond half size 3 plus 3
    hero.hits.clear();
    Frame(boss);
    EXPECT_TRUE(hero.hits.empty());
}

TEST_F(SpuFight, TheBurnRunsOutFourTimesFasterWhileThePlayerRolls)
{
    SPUBoss& boss = StillBoss();
    struct Case {
        int32_t playerMotion;
        int32_t frames;
    };
    // A step normally takes 100 off the burn, so 3000 lasts 30 steps. In motions 28 to 31 it takes
    // 400: seven steps leave 200 and the eighth ends it, with the timer stopping at zero instead
    // of going below. Motions 27 and 32 are the neighbours at the normal rate.
    for (const Case& c : {Case{0, 30}, Case{27, 30}, Case{28, 8}, Case{31, 8}, Case{32, 30}}) {
        hero.body.motionId = c.playerMotion;
        boss.burnTimer = 3000;
        // The count carries on over the cases, so the end is checked as a rise of exactly one.
        const int ends = hero.burnEnds;
        int frames = 0;
        // The bound of 100 keeps a burn that never ends from hanging the run.
        while (boss.burnTimer > 0 && frames < 100) {
            Frame(boss);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.playerMotion;
        EXPECT_EQ(boss.burnTimer, 0);
        EXPECT_EQ(hero.burnEnds, ends + 1) << c.playerMotion;
    }
    hero.body.motionId = 0;
}

TEST_F(SpuFight, TheDamageMultiplierFollowsTheMotionAndTheDifficulty)
{
    DescribeMotion(45, {.frames = 200});
    DescribeMotion(50, {.frames = 200});
    SPUBoss& boss = StillBoss();
    struct Case {
        int32_t difficulty;
        int32_t motion;
        float frame;
        float before;
        float expected;
    };
    // No rule yields 9, so a 9 in the last column means the factor was left alone. Motions 45 and
    // 50 do that until their strike at 10800 and 8200, then give 2. Motions without a value of
    // their own take one from the difficulty: 1, 0.7 and 0.3 for 0, 1 and 2, while 3 changes
    // nothing.
    const Case cases[] = {
        {1, 23, 0, 9.0f, 1.0f},      {1, 31, 0, 9.0f, 1.0f},       {1, 32, 0, 9.0f, 1.5f},
        {1, 41, 0, 9.0f, 1.5f},      {1, 45, 10700, 9.0f, 9.0f},  {1, 45, 10800, 9.0f, 2.0f},
        {1, 49, 0, 9.0f, 5.0f},      {1, 50, 8100, 9.0f, 9.0f},   {1, 50, 8200, 9.0f, 2.0f},
        {1, 52, 0, 9.0f, 3.0f},      {0, 60, 0, 9.0f, 1.0f},      {1, 60, 0, 9.0f, 0.7f},
        {2, 42, 0, 9.0f, 0.3f},      {3, 60, 0, 9.0f, 9.0f},
    };
    for (const Case& c : cases) {
        SetDifficulty(c.difficulty);
        // The motion's number and time are written straight into the boss and the one method is
        // called, so no step of the motion can move them.
        boss.motionId = c.motion;
        boss.motionFrame = int32_t(c.frame);
        boss.damageFactor = c.before;
        boss.UpdateDamageFactor();
        EXPECT_FLOAT_EQ(boss.damageFactor, c.expected) << c.difficulty << " " << c.motion << " " << c.frame;
    }
    // In the running game: the slash's multiplier keeps last frame's value until its frame 108.
    SetDifficulty(2);
    boss.PlayMotion(45, false, 0, true, 1.0f);
    boss.damageFactor = 0.3f;
    // Steps on 10500, 10600 and 10700 keep the 0.3, and the fourth, on 10800, sets 2.
    boss.model->SetMotionFrame(0, 10500.0f, false);
    Frame(boss, 3);
    EXPECT_FLOAT_EQ(boss.damageFactor, 0.3f);
    Frame(boss);
    EXPECT_FLOAT_EQ(boss.damageFactor, 2.0f);
}

TEST_F(SpuFight, TheGlowLightsTheFlameNodeInTheFiresColours)
{
    SPUBoss& boss = StillBoss();
    Frame(boss);
    EXPECT_EQ(manager->flashLength, 0) << "no light while the glow is out";
    // Set gives the glow its value at once, without a fade, so the colour can be worked out
    // exactly.
    boss.fireGlow.Set(16.0f);
    Frame(boss);
    EXPECT_EQ(manager->flashColour, 0x2A1F1310u) << "16 x 2.625, 16 x 1.9375, 16 x 1.1875, 16";
    EXPECT_EQ(manager->flashLength, 200);
    EXPECT_EQ(manager->flashRange, 100.0f);
    boss.fireGlow.Set(10.0f);
    Frame(boss);
    // The parts are cut down to whole numbers, not rounded: 11.875 becomes 11, which is 0B.
    EXPECT_EQ(manager->flashColour, 0x1A130B0Au) << "10 x 2.625 = 26.25, 19.375, 11.875, 10";
}

TEST_F(SpuFight, TheBladeBreaksTheNearestPillarOnlyWhenItCutsThePillarsCollision)
{
    // The blade cuts during phase 2 of channel 0. Motion 70 holds that phase for its whole length,
    // while motion 71 stays in phase 1 and breaks nothing.
    DescribeMotion(70, {.frames = 60, .channels = {{0, {{2, 60}}}}});
    DescribeMotion(71, {.frames = 60, .channels = {{0, {{1, 60}}}}});
    // The pillar's collision: a box about the blade (hand 10 up, tip 30 up), and a wall to the player.
    const auto pillarFile = [](const char* name) {
        GclfWriter w;
        w.groups = {{"PIL", true}};
        GclfWriter::Node box;
        box.name = name;
        box.type = kGclfBox;
        box.group = 0;
        box.translation = {0.0f, 12.0f, 0.0f};
        // Centred 12 up with a half height of 5, the box spans 7 to 17, so the blade from 10 to 30
        // passes through its top.
        box.halfExtents = {3.0f, 5.0f, 3.0f};
        w.nodes = {box};
        return std::make_unique<AlignedImage>(w.Build());
    };
    StageWall wall(5.0f, 0.0f, 40.0f);
    struct Case {
        const char* node;
        int32_t motion;
        bool wallBetween;
        bool breaks;
    };
    for (const Case& c : {Case{"PCUBE1", 70, true, true}, Case{"PCUBE2", 70, true, false},
                          Case{"PCUBE1", 71, true, false}, Case{"PCUBE1", 70, false, false}}) {
        std::unique_ptr<AlignedImage> file = pillarFile(c.node);
        GcCollModel collision;
        ASSERT_TRUE(collision.Load(file->data(), file->size));
        collision.Attach(StartGcCollWorld());
        collision.SetGroupMask(2);
        // Two of the pillars are 30 from the boss and the third is 80 away. The search replaces
        // its choice only for a smaller distance, so the order in the boss's array decides between
        // the two.
        Pillar far({0.0f, 0.0f, -80.0f}), nearer({30.0f, 0.0f, 0.0f}), same({0.0f, 0.0f, 30.0f});
        SPUBoss& boss = StillBoss();
        boss.pillars[0] = &far;
        boss.pillars[1] = &nearer;
        boss.pillars[2] = &same;
        // The line from the boss to (10, 30) crosses x = 5 at z = 15, inside the wall. The line to
        // (-10, 30) never reaches it, and without the wall between them the boss leaves the pillar
        // standing.
        PutPlayer(c.wallBetween ? Vec3{10.0f, 0.0f, 30.0f} : Vec3{-10.0f, 0.0f, 30.0f});
        boss.PlayMotion(c.motion, false, 0, true, 1.0f);
        Frame(boss, 2);
        EXPECT_TRUE(far.hits.empty()) << c.node;
        EXPECT_TRUE(same.hits.empty()) << c.node << ": an equal distance does not replace the earlier pillar";
        EXPECT_EQ(!nearer.hits.empty(), c.breaks) << c.node << " " << c.motion << " " << c.wallBetween;
        if (!nearer.hits.empty()) {
            EXPECT_EQ(nearer.hits[0].damage, 500.0f);
            EXPECT_EQ(nearer.hits[0].flags, 0u);
            EXPECT_NEAR(nearer.hits[0].direction.x, 1.0f, 1e-5f) << "toward the pillar";
            EXPECT_EQ(nearer.hits[0].attacker, &boss);
        }
        // A pillar whose life has run out is forgotten by the boss's step.
        nearer.life = 0.0f;
        boss.UpdateTimers();
        EXPECT_EQ(boss.pillars[1], nullptr);
        EXPECT_EQ(boss.pillars[0], &far);
        // The pillars are locals of this loop and the boss holds plain pointers to them, so these
        // are cleared before the pillars go out of scope.
        boss.pillars[0] = boss.pillars[2] = nullptr;
        // Taken out of the world so that the next case's box is the only one the blade can meet.
        collision.Detach();
    }
}

TEST_F(SpuFight, SpawnMakesItsFireOnlyWithTheFlameNodeAndUnloadGivesEverythingBack)
{
    SPUBoss& boss = StillBoss();
    ASSERT_NE(boss.flames.Live(), nullptr);
    ASSERT_NE(boss.spreadFire.Live(), nullptr);
    // Handles of the test's own, so that after the unload it can still ask whether the tasks live,
    // whatever the boss does with its members.
    const TaskHandle stream(boss.flames.task), pools(boss.spreadFire.task);
    boss.OnSpawn();
    EXPECT_EQ(boss.flames.task, stream.task) << "made only when missing";
    boss.bottles[3].bottle.Hold(FlameBottle::Create({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 50.0f}));
    const TaskHandle bottle(boss.bottles[3].bottle.task);
    // A burn still running at the unload has to be ended on the player as well, since the boss
    // whose timer would end it is going away.
    boss.burnTimer = 2000;
    boss.Unload();
    TaskManager::Flush();
    EXPECT_FALSE(stream.IsValid());
    EXPECT_FALSE(pools.IsValid());
    EXPECT_FALSE(bottle.IsValid());
    EXPECT_EQ(hero.burnEnds, 1);
    EXPECT_EQ(boss.burnTimer, 0);

    // Without a flame node there is no emitter; the pools are made all the same.
    SPUBoss& bare = Load<SPUBoss>(MakeModel({{"LASERT", {0.0f, 30.0f, 0.0f}}}));
    // This model has a single node, and it is not the one the flames need.
    bare.OnSpawn();
    EXPECT_EQ(bare.flames.Live(), nullptr);
    EXPECT_NE(bare.spreadFire.Live(), nullptr);
}

} // namespace
