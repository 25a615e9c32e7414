// The timed side mission: what its load registers, its end on missing data, spawning by roll (the special
// creature only from its own entry), stings and the poison time they keep, grab, flick and miss, the cure
// spots, the end states with their event bit, the tally handed to the board, and the motion-name bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "game2/jobmission/ScorpInter.h"
#include "game2/jobmission/SideMissionGame.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/util/GameRandom.h"
#include "support/game2/FakeSideMissionWorld.h"

namespace {

// A seed whose next roll (the generator's upper 16 bits scaled to 0..100) falls within lo..hi.
uint32_t SeedRolling(int32_t lo, int32_t hi)
{
    // The loop has no other end than a match, so lo..hi must overlap 0..100.
    for (uint32_t seed = 1;; ++seed) {
        // Repeats one step of the game's generator in wrapping 32-bit arithmetic; if that
        // generator changes, this has to change with it, or the seeds found no longer give the
        // wanted roll. Seed 1 gives 1568614952, whose upper half is 23935, and 23935 x 101 >> 16
        // is a roll of 36. The largest upper half, 65535, gives 100.
        const uint32_t next = seed * 1566083941u + 2531011u;
        const int32_t roll = int32_t(((next >> 16) * 101u) >> 16);
        if (roll >= lo && roll <= hi)
            return seed;
    }
}

class SideMissionGameTest : public testing::Test {
protected:
    SideMissionGameTest()
    {
        TaskManager::Init();
        // A fixed seed makes the rolls of each test repeat from run to run; tests that need a
        // certain roll set their own seed later.
        GameRandSeed = 7;
        for (auto& creature : creatureActors)
            creature = std::make_unique<WildCreature>();
        for (auto& spot : spotActors)
            spot = std::make_unique<WildCreature>();
    }
    ~SideMissionGameTest() override
    {
        // The mission goes first, while the creatures, spots and world it works with still exist;
        // the flush follows once it is gone.
        mission.reset();
        TaskManager::Flush();
    }

    // Loads and puts the actors into the entries the mission registered, then runs.
    void LoadAndRun()
    {
        // A failed assertion leaves only this helper, not the test that called it, so the test
        // runs on with no actors in place.
        ASSERT_TRUE(mission->Load());
        for (int32_t i = 0; i < SideMissionGame::kCreatures; ++i)
            world.actors[i] = creatureActors[i].get();
        // Spots follow the creatures in the table: creatures take entries 0 to 20, spots 21 to 27,
        // the same order in which the load registers them.
        for (int32_t i = 0; i < SideMissionGame::kSpots; ++i)
            world.actors[SideMissionGame::kCreatures + i] = spotActors[i].get();
        mission->ChangeState(SideMissionPlay::kRunning);
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            mission->Update();
    }
    // Creature i out of the ground, idle, at distance ahead of the player (who stands at the origin facing
    // +z) and turned by bearing from the player's facing.
    WildCreature& Place(int32_t i, float distance, float bearing = 0.0f)
    {
        WildCreature& c = *creatureActors[i];
        c.active = 1;
        c.state = WildCreature::kIdle;
        c.creatureKind = 0;
        // The creature's place and its view of the player are written separately, so they must
        // agree: for distance 6 and bearing 0 it stands at (0, 0, 6), with a distance of 6 and a
        // unit direction of (0, 0, -1) back to the player.
        c.position = {distance * std::sin(bearing), 0.0f, distance * std::cos(bearing)};
        c.playerPosition = {};
        c.playerYaw = 0.0f;
        c.distanceToPlayer = distance;
        c.toPlayer = {-std::sin(bearing), 0.0f, -std::cos(bearing)};
        return c;
    }
    // Creature i in its strike state with a strike pending that reaches the player, poison time given.
    WildCreature& Striker(int32_t i, float poison)
    {
        // At 40 it stands beyond the 30 at which a reach already misses, so the strike comes from
        // its entry in strikers and not from closeness.
        WildCreature& c = Place(i, 40.0f);
        c.state = WildCreature::kStartled;
        c.startled = 1;
        // The poison time falls by 100 a frame, so 30000 lasts 300 frames.
        c.biteTime = poison;
        world.strikers.insert(&c);
        return c;
    }

    FakeSideMissionWorld world;
    std::unique_ptr<SideMissionGame> mission = std::make_unique<SideMissionGame>();
    std::array<std::unique_ptr<WildCreature>, SideMissionGame::kCreatures> creatureActors;
    std::array<std::unique_ptr<WildCreature>, SideMissionGame::kSpots> spotActors;
};

TEST(SideMissionRolls, MapToTheKindsByTheirShares)
{
    // Both edges of each share are checked. Of the 101 rolls, 45 give kind 0, 35 kind 1, 15 kind 2
    // and 6 kind 4. Kind 3 is absent here because it belongs to the special creature, which is
    // chosen before this mapping matters.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},  {44, 0}, {45, 1}, {79, 1},
                                                 {80, 2}, {94, 2}, {95, 4}, {100, 4}};
    for (const auto& [roll, kind] : cases)
        EXPECT_EQ(SideMissionGame::KindOfRoll(roll), kind) << "roll " << roll;
}

TEST(SideMissionMotionNames, AreBoundedCopiesLessTheirExtension)
{
    // 31 characters and the terminator just fill the 32-byte buffer. The name has no dot and still
    // loses its last four characters, so the extension is cut by length, not searched for.
    const std::string longest(31, 'M');
    const std::pair<std::string, std::string> valid[] = {
        {"PLY_STUNG.ga2", "PLY_STUNG"}, {".ga2", ""}, {longest, std::string(27, 'M')}};
    for (const auto& [item, name] : valid) {
        char out[32];
        ASSERT_TRUE(SideMissionMotionName(item.c_str(), out)) << item;
        EXPECT_EQ(std::string(out), name);
    }
    const std::string tooLong(32, 'M');
    // Refused are names shorter than the four-character extension, one that would not fit with its
    // terminator, and null. The cast gives null the same type as the other items, which the braced
    // list needs to deduce its element type.
    for (const char* item : {"ga2", "", tooLong.c_str(), static_cast<const char*>(nullptr)}) {
        // The buffer starts with old text so that the check below proves a refusal empties it
        // instead of leaving it as it was.
        char out[32] = "stale";
        EXPECT_FALSE(SideMissionMotionName(item, out)) << (item != nullptr ? item : "null");
        EXPECT_STREQ(out, "");
    }
}

TEST_F(SideMissionGameTest, LoadRegistersTheCreaturesAndSpotsOnceAndMakesTheBoard)
{
    ASSERT_TRUE(mission->Load());
    ASSERT_EQ(world.added.size(), 28u);
    for (int32_t i = 0; i < SideMissionGame::kCreatures; ++i) {
        const FakeSideMissionWorld::Added& a = world.added[size_t(i)];
        // Entry 20 is the special creature's and has its own variant; the other twenty share one.
        EXPECT_EQ(a.variant, i == 20 ? 2 : 3) << i;
        EXPECT_EQ(a.objectClass, 45);
        EXPECT_FLOAT_EQ(a.at.z, 10.0f + 10.0f * float(i));
    }
    for (int32_t i = 0; i < SideMissionGame::kSpots; ++i) {
        // The spots come right after the 21 creatures, so spot i is registration 21 + i; 21 + 7
        // makes the 28 counted above.
        const FakeSideMissionWorld::Added& a = world.added[size_t(21 + i)];
        EXPECT_EQ(a.variant, 300);
        EXPECT_EQ(a.objectClass, 1000);
        EXPECT_FLOAT_EQ(a.at.x, SideMissionGame::kSpotPositions[i].x);
        EXPECT_GE(a.rotation.y, 0.0f);
        // The turn is checked only by its range; the upper bound lies slightly above two pi to
        // leave room for float rounding.
        EXPECT_LE(a.rotation.y, 6.2832f);
        EXPECT_EQ(mission->spotAvailable[i], 1);
    }
    EXPECT_NE(dynamic_cast<ScorpInter*>(mission->board.task), nullptr);
    EXPECT_EQ(world.elementsShown, 1);

    // Held at the start, the countdown task asks again every frame: only the hand and the display return.
    ASSERT_TRUE(mission->Load());
    // After the first load and two repeats there is still one asset load and 28 registrations, but
    // two reattachments and three displays.
    ASSERT_TRUE(mission->Load());
    EXPECT_EQ(world.loads, 1);
    EXPECT_EQ(world.added.size(), 28u);
    EXPECT_EQ(world.reattached, 2);
    EXPECT_EQ(world.elementsShown, 3);
}

TEST_F(SideMissionGameTest, MissingDataFinishesTheMissionAtOnceAndLeavesTheStageMusicAlone)
{
    world.assetsPresent = false;
    EXPECT_FALSE(mission->Load());
    EXPECT_EQ(mission->State(), SideMissionPlay::kFinished);
    EXPECT_TRUE(world.added.empty());
    EXPECT_FALSE(mission->board.IsValid());
    EXPECT_TRUE(world.results.empty()) << "no banner";
    mission->Release();
    // The stage music is stopped when the mission starts running. This one never ran, so its
    // release has nothing to restart.
    EXPECT_EQ(world.stageMusicRestarts, 0);
    EXPECT_EQ(world.stageMusicStops, 0);
}

TEST_F(SideMissionGameTest, AFullTableKeepsTheMissionFreeOfCreatures)
{
    world.tableFull = true;
    ASSERT_TRUE(mission->Load());
    mission->ChangeState(SideMissionPlay::kRunning);
    // 600 frames cover ten spawn turns, so the lack of creatures is not a matter of waiting too
    // briefly.
    Frames(600);
    EXPECT_EQ(mission->actorsResolved, 0);
    EXPECT_TRUE(world.spawned.empty());
    // The mission can still reach its ordinary end by time, with the same result as one that had
    // creatures.
    mission->ChangeState(SideMissionPlay::kTimeUp);
    EXPECT_EQ(world.results, std::vector<int32_t>({6}));
}

TEST_F(SideMissionGameTest, SpawnsOncePerSecondWhileTheStageIsReadyAndTheSpecialOnlyFromItsEntry)
{
    LoadAndRun();
    world.stageReady = false;
    Frames(60);
    EXPECT_TRUE(world.spawned.empty()) << "a stage that is not ready gets none";
    world.stageReady = true;

    // A low roll with the special one out: an ordinary kind 0 at the first free entry.
    Place(20, 100.0f);
    Place(0, 100.0f);
    GameRandSeed = SeedRolling(0, 9);
    // The next spawn takes a full 60 frames from here, so the second spent on an unready stage is
    // not saved up for later.
    Frames(59);
    EXPECT_TRUE(world.spawned.empty());
    Frames(1);
    ASSERT_EQ(world.spawned.size(), 1u);
    // Entries 0 and 20 are out, which makes entry 1 the first free one.
    EXPECT_EQ(world.spawned[0].first, creatureActors[1].get());
    EXPECT_EQ(world.spawned[0].second, 0);

    // The special one free: the low roll makes it, as kind 3.
    creatureActors[20]->active = 0;
    // The seed is set again because the previous spawn used up the low roll. The same range now
    // leads to kind 3, so it is the free special entry that makes the difference.
    GameRandSeed = SeedRolling(0, 9);
    Frames(60);
    ASSERT_EQ(world.spawned.size(), 2u);
    EXPECT_EQ(world.spawned[1].first, creatureActors[20].get());
    EXPECT_EQ(world.spawned[1].second, 3);

    // Every ordinary one out and a high roll: none.
    for (int32_t i = 0; i < 20; ++i)
        Place(i, 100.0f);
    // This range stands for kind 4, an ordinary creature; with entries 0 to 19 all out it finds no
    // place, and the count stays at two.
    GameRandSeed = SeedRolling(95, 100);
    Frames(60);
    EXPECT_EQ(world.spawned.size(), 2u);
}

TEST_F(SideMissionGameTest, StingsKeepTheShorterPoisonTimeAndACureClearsIt)
{
    LoadAndRun();
    WildCreature& slow = Striker(3, 120000.0f);
    Frames(1);
    EXPECT_EQ(mission->poisoned, 1);
    // The sting and the first loss of 100 fall in the same update, so 120000 is already 119900
    // here.
    EXPECT_EQ(mission->poisonTimer, 120000 - 100) << "stung, then the first poisoned frame";
    EXPECT_TRUE(world.IsLive(2733));
    EXPECT_TRUE(world.IsLive(666));
    EXPECT_EQ(mission->action, SideMissionGame::kStung);
    EXPECT_EQ(world.playerMotions.back(), std::make_pair(0, false));
    EXPECT_EQ(slow.startled, 0) << "a strike resolves once";

    // A longer poison keeps the time left; a shorter one replaces it.
    Striker(4, 200000.0f);
    Frames(1);
    // 200000 is more than the 119900 left, so the old time runs on to 119800. The 30000 that
    // follows is less, replaces it and loses its first 100 at once.
    EXPECT_EQ(mission->poisonTimer, 120000 - 200);
    Striker(5, 30000.0f);
    Frames(1);
    EXPECT_EQ(mission->poisonTimer, 30000 - 100);
    EXPECT_EQ(std::count(world.sounds.begin(), world.sounds.end(), 2733), 1) << "the poison sounds start once";

    // The stung motion ends: control back, the poisoned walk.
    world.motionEnded = true;
    Frames(1);
    EXPECT_EQ(mission->action, SideMissionGame::kIdle);
    EXPECT_TRUE(world.altStance);
    EXPECT_TRUE(world.control);

    // At spot 2 without the button the poison runs on; with it, the spot cures once.
    world.playerAt = SideMissionGame::kSpotPositions[2];
    // Standing 5 beside the spot is near enough for the prompt, but the prompt alone cures
    // nothing: the poison loses another 100.
    world.playerAt.x += 5.0f;
    const int32_t before = mission->poisonTimer;
    Frames(1);
    EXPECT_EQ(mission->poisonTimer, before - 100);
    EXPECT_TRUE(world.guide.count(SideMissionGame::kGrabPrompt));
    world.actionPressed = true;
    // One press clears the poison, its time, both of its sounds and the poisoned walk, and uses up
    // the spot.
    Frames(1);
    world.actionPressed = false;
    EXPECT_EQ(mission->poisoned, 0);
    EXPECT_EQ(mission->poisonTimer, 0);
    EXPECT_EQ(mission->spotAvailable[2], 0);
    EXPECT_FALSE(world.altStance);
    EXPECT_FALSE(world.IsLive(2733));
    EXPECT_FALSE(world.IsLive(666));
    EXPECT_TRUE(world.Played(2707));
    EXPECT_EQ(world.playerMotions.back(), std::make_pair(5, false));

    // Stung again: the used spot cures no more, the spot markers leave it out.
    world.motionEnded = true;
    Frames(1);
    // The player still stands at spot 2, so the press that follows is made where the first cure
    // worked.
    Striker(6, 60000.0f);
    Frames(1);
    world.actionPressed = true;
    Frames(1);
    EXPECT_EQ(mission->poisoned, 1);
    world.markers.clear();
    mission->Draw();
    // One of the seven spots is used, which leaves six markers. The list was emptied first so that
    // it holds a single draw.
    EXPECT_EQ(world.markers.size(), 6u);
}

TEST_F(SideMissionGameTest, PoisonRunningOutEndsTheMissionAndClearsTheClearedBit)
{
    LoadAndRun();
    // The bit is set beforehand, so finding it gone proves that this ending clears it.
    world.bits.insert(873);
    Striker(3, 30000.0f);
    // 30000 at 100 a frame is 300 frames: after 299 there are 100 left and the mission still runs;
    // the next one brings 0 and the end.
    Frames(299);
    EXPECT_EQ(mission->State(), SideMissionPlay::kRunning);
    EXPECT_EQ(mission->poisonTimer, 100);
    Frames(1);
    // Running out of poison time enters kWon, which shows result 0 and clears the bit; time up
    // shows result 6 and clears it only without a catch.
    EXPECT_EQ(mission->State(), SideMissionPlay::kWon);
    EXPECT_EQ(mission->poisonTimer, 0);
    EXPECT_EQ(world.results, std::vector<int32_t>({0}));
    EXPECT_EQ(world.bits.count(873), 0u);
    EXPECT_TRUE(world.Played(2725));
    EXPECT_TRUE(world.Played(671));
    EXPECT_FALSE(world.control);
    EXPECT_FALSE(world.IsLive(115)) << "the mission music stops";
}

TEST_F(SideMissionGameTest, TimeUpSetsTheClearedBitOnlyWithACatch)
{
    for (const int32_t catches : {0, 1}) {
        FakeSideMissionWorld fresh;
        // Each case has its own world and game, so the counts of music stops and restarts start
        // afresh. The game is declared after the world and is therefore destroyed before it.
        SideMissionGame game(&fresh);
        fresh.bits.insert(873);
        ASSERT_TRUE(game.Load());
        game.ChangeState(SideMissionPlay::kRunning);
        EXPECT_EQ(fresh.stageMusicStops, 1);
        EXPECT_TRUE(fresh.IsLive(115));
        game.catches[4] = catches;
        game.ChangeState(SideMissionPlay::kTimeUp);
        // The number of catches serves as the expected count of the bit, which works because the
        // cases are just 0 and 1.
        EXPECT_EQ(fresh.bits.count(873), size_t(catches)) << catches << " catches";
        EXPECT_EQ(fresh.results, std::vector<int32_t>({6}));
        EXPECT_TRUE(fresh.Played(2724));
        EXPECT_TRUE(fresh.Played(670));
        game.Release();
        EXPECT_EQ(fresh.stageMusicRestarts, 1);
    }
}

TEST_F(SideMissionGameTest, AFlickInReachCatchesAndCountsTheKind)
{
    LoadAndRun();
    WildCreature& c = Place(7, 6.0f, 0.3f);
    c.creatureKind = 2;
    // A frame without the button only picks the candidate and shows the prompt; the press in the
    // next one turns it into the held creature.
    Frames(1);
    EXPECT_EQ(mission->candidate, &c);
    EXPECT_TRUE(world.guide.count(SideMissionGame::kGrabPrompt)) << "the grab prompt";
    world.actionPressed = true;
    Frames(1);
    world.actionPressed = false;
    EXPECT_EQ(mission->held, &c);
    EXPECT_EQ(mission->action, SideMissionGame::kReaching);
    // The player started facing 0 and ends at the creature's bearing of 0.3.
    EXPECT_NEAR(world.playerYaw, 0.3f, 1e-4f) << "turned toward the creature";
    EXPECT_FALSE(world.control);
    EXPECT_TRUE(world.lookAt);
    EXPECT_TRUE(world.Played(2729));
    EXPECT_EQ(world.playerMotions.back(), std::make_pair(1, true));

    // The reach ends; without a flick the flick prompt waits as long as the creature stays in reach.
    world.motionEnded = true;
    // The end of the reach motion alone decides nothing: over five frames the action stays the
    // same while the creature remains near.
    Frames(5);
    EXPECT_EQ(mission->action, SideMissionGame::kReaching);
    EXPECT_TRUE(world.guide.count(SideMissionGame::kFlickPrompt));

    world.flick = true;
    Frames(1);
    world.flick = false;
    EXPECT_EQ(mission->action, SideMissionGame::kCatching);
    EXPECT_EQ(c.state, WildCreature::kHeld);
    EXPECT_EQ(world.hanging, &c);
    // The catch is counted on the frame of the flick, before its motion has played, so an
    // interruption later on cannot take it back.
    EXPECT_EQ(mission->catches[2], 1);
    EXPECT_FALSE(world.guide.count(SideMissionGame::kFlickPrompt));

    // At frame 20 of the catch motion the creature goes; once the motion ends the player is free.
    world.motionFrame = 2000.0f;
    Frames(1);
    EXPECT_EQ(c.active, 0);
    EXPECT_EQ(mission->held, nullptr);
    EXPECT_EQ(mission->action, SideMissionGame::kCatching);
    world.motionEnded = true;
    Frames(1);
    EXPECT_EQ(mission->action, SideMissionGame::kIdle);
    EXPECT_TRUE(world.control);
}

TEST_F(SideMissionGameTest, AReachThatLosesItsCreatureOrAFlickOutOfReachMisses)
{
    // (how the creature leaves reach, whether a flick is made)
    const std::pair<float, bool> cases[] = {{30.0f, false}, {30.0f, true}, {-1.0f, true}};
    for (const auto& [distance, flick] : cases) {
        FakeSideMissionWorld fresh;
        SideMissionGame game(&fresh);
        ASSERT_TRUE(game.Load());
        for (int32_t i = 0; i < 28; ++i)
            fresh.actors[i] = i < 21 ? creatureActors[i].get() : spotActors[i - 21].get();
        game.ChangeState(SideMissionPlay::kRunning);
        // The creatures belong to the fixture and are shared by the cases, while world and game
        // are new each time; clearing them all leaves creature 9 as the only one to grab.
        for (auto& other : creatureActors)
            other->active = 0;
        WildCreature& c = Place(9, 6.0f);
        fresh.actionPressed = true;
        game.Update();
        fresh.actionPressed = false;
        // The press on the very first update is enough: finding the candidate and taking hold
        // happen in one frame.
        ASSERT_EQ(game.held, &c);
        if (distance > 0.0f) {
            c.distanceToPlayer = distance;
        } else {
            c.state = WildCreature::kEscaping;
        }
        fresh.motionEnded = true;
        fresh.flick = flick;
        game.Update();
        EXPECT_EQ(game.action, SideMissionGame::kMissed) << distance << " " << flick;
        EXPECT_EQ(game.held, nullptr);
        EXPECT_EQ(fresh.playerMotions.back().first, 3);
        // The second value tells whether the motion was asked for by name, so motion 3 comes by
        // name when the creature slips away and not after a flick.
        EXPECT_EQ(fresh.playerMotions.back().second, !flick) << "played by name without a flick";
        EXPECT_EQ(game.catches[0], 0);
        EXPECT_NE(c.state, WildCreature::kHeld);
        game.Release();
        c.state = WildCreature::kIdle;
    }
}

TEST_F(SideMissionGameTest, AStingWhileHoldingDropsTheHeldCreature)
{
    LoadAndRun();
    WildCreature& c = Place(7, 6.0f);
    world.actionPressed = true;
    Frames(1);
    world.actionPressed = false;
    world.motionEnded = true;
    world.flick = true;
    // The reach has ended and the flick is made in the same frame, so one update takes the
    // creature from held to hanging.
    Frames(1);
    world.flick = false;
    ASSERT_EQ(world.hanging, &c);
    Striker(2, 90000.0f);
    Frames(1);
    // The sting breaks off the catch before its frame 20, so it has to remove the creature itself;
    // otherwise it would stay hanging from a player who no longer holds it.
    EXPECT_EQ(c.active, 0) << "the held creature disappears";
    EXPECT_EQ(world.hanging, nullptr);
    EXPECT_EQ(mission->held, nullptr);
    EXPECT_EQ(mission->action, SideMissionGame::kStung);
    EXPECT_EQ(mission->catches[0], 1) << "the catch still counts";
    EXPECT_EQ(mission->poisonTimer, 90000 - 100);
}

TEST_F(SideMissionGameTest, TheEndHandsTheCountsToTheBoardAndReleaseGivesEverythingBack)
{
    LoadAndRun();
    // Being stung first starts the poison sounds, so that their silence after the end means
    // something.
    Striker(1, 120000.0f);
    Frames(1);
    mission->catches[0] = 2;
    mission->catches[4] = 1;
    mission->ChangeState(SideMissionPlay::kTimeUp);
    // Entering this state is what passes the catches on: the board starts its fade-in with the
    // counts set above.
    mission->ChangeState(SideMissionPlay::kFinishing);
    auto* board = static_cast<ScorpInter*>(mission->board.task);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->boardState, ScorpInter::kFadingIn);
    EXPECT_EQ(board->counts[0], 2);
    EXPECT_EQ(board->counts[4], 1);
    EXPECT_FALSE(world.IsLive(2733)) << "the poison sounds stop";
    EXPECT_TRUE(world.Played(2711));
    // All 21 creatures are stopped, including those that never came out of the ground.
    for (auto& c : creatureActors)
        EXPECT_EQ(c->state, WildCreature::kFrozen);

    ASSERT_TRUE(mission->Release());
    EXPECT_FALSE(mission->board.IsValid());
    EXPECT_EQ(world.assetReleases, 1);
    EXPECT_EQ(world.resultEnds, 1);
    EXPECT_EQ(world.noticeClears, 1);
    EXPECT_EQ(world.stageMusicRestarts, 1);
    EXPECT_TRUE(world.control);
    EXPECT_FALSE(world.lookAt);
    // Destroying the mission after an explicit release must not give the assets back a second
    // time. The fixture's own reset then finds an empty pointer and does nothing.
    mission.reset();
    EXPECT_EQ(world.assetReleases, 1) << "released once";
}

} // namespace
