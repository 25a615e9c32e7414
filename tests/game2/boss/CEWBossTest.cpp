// The paper-gun boss: its bursts (one bullet every fourth frame, stopped by what the player does), the paper
// hits that break the guard or the stance, the coin, the attack choice while the player hides, the counter
// out of the damage state, the slap grab, the bind counter and the trip through the doors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game2/boss/CEWBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/motion/Motion.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/CEWCoinBull.h"
#include "game2/chrfx/CEWPaperBull.h"
#include "game2/demo/MiniDemo.h"
#include "game2/enemy/NavGraphs.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/BossHarness.h"
#include "support/game2/FakeStageDoors.h"
#include "support/game2/NavGraphImageWriter.h"
#include "support/game2/StageCollisionModel.h"
#include "support/ravav/RslWriter.h"
#include "support/ravav/ScopedGcCollWorld.h"

namespace {

class CewFight : public BossHarness {
protected:
    // A known battery size for the guarded hits, which are expected to drain 50 for a paper and
    // 300 for the coin.
    CewFight() { hero.batteryCapacity = 1000; }

    // The boss with a gun whose muzzle sits 10 up and 5 ahead, its blade point beside it.
    CEWBoss& Boss()
    {
        CEWBoss& boss = Load<CEWBoss>(MakeModel({{"MZL", {0.0f, 10.0f, 5.0f}}, {"SCR", {2.0f, 10.0f, 5.0f}}}));
        // One think before the test takes over: the tests read playerVisible and muzzlePosition
        // straight after this call, and both must already match the player and walls placed before
        // it.
        boss.Think();
        return boss;
    }
    // The gun full and the burst started (the choice of a boss that sees the player).
    void StartBurst(CEWBoss& boss)
    {
        // The gun is empty after a load, so it has to be filled before the attack is chosen. The
        // assertion below leaves only this helper when it fails; the calling test still goes on.
        boss.PPBulletNum = CEWBoss::kFullGun;
        boss.StartAttack();
        ASSERT_EQ(boss.machine.currentIndex, CEWBoss::kMachineGun);
    }
    // Frames until the boss's current motion has run out, then the frame that reacts to it.
    void FinishMotion(CEWBoss& boss)
    {
        // The bound of 500 keeps a looping or stuck motion from hanging the test. When the motion
        // is already over the loop runs no frame, and only the single reacting frame below is
        // spent.
        for (int i = 0; i < 500 && boss.IsMotionPlaying(); ++i)
            Frame(boss);
        Frame(boss);
    }
    // A paper bullet fired and put on a step that runs through the player.
    CEWPaperBull* PaperThroughPlayer(CEWBoss& boss)
    {
        // Returns null when no live paper is found, and callers assert on that, since a fatal
        // assertion cannot be used in a helper that returns a value.
        boss.FirePaper();
        CEWPaperBull* paper = nullptr;
        // Takes the last slot whose bullet lives and has not been asked to die; a spent one can
        // still sit in its slot. Which live bullet is taken does not matter, because its step is
        // overwritten below.
        for (TaskSlot<CEWPaperBull>& slot : boss.paperBullets)
            if (CEWPaperBull* live = slot.Live(); live != nullptr && live->killRequest == 0)
                paper = live;
        if (paper == nullptr)
            return nullptr;
        const Vec3 at = hero.body.position;
        // The step is 30 long along z and ends on the player's body position, so the bullet meets
        // the player wherever the boss stood or aimed when it fired.
        paper->previous = {at.x, at.y, at.z - 30.0f};
        paper->position = at;
        return paper;
    }

    // As members of the derived fixture these are built after the harness and destroyed before it,
    // while walls declared inside a test go before both.
    ScopedGcCollWorld world;
    FakeStageDoors doors;
};

TEST_F(CewFight, ABurstFiresEveryFourthFrameUntilTheGunIsEmptyThenGoesForTheDoors)
{
    CEWBoss& boss = Boss();
    EXPECT_EQ(boss.life, 200.0f);
    EXPECT_EQ(boss.PPBulletNum, 0) << "the gun starts empty";
    StartBurst(boss);
    // The count is shared by all paper bullets and is not reset here, so the test works with
    // differences from this value.
    const int32_t before = CEWPaperBull::createdCount;
    std::vector<int32_t> shotFrames;
    // Ends by itself when the boss leaves the burst; 600 frames is only the limit for a burst that
    // would not end.
    for (int32_t frame = 0; frame < 600 && boss.machine.currentIndex == CEWBoss::kMachineGun; ++frame) {
        const int32_t made = CEWPaperBull::createdCount;
        Frame(boss);
        if (CEWPaperBull::createdCount != made)
            shotFrames.push_back(frame);
    }
    // 45 frames with a shot and, on the next line, 45 bullets made: together they show that no
    // frame fired two.
    ASSERT_EQ(shotFrames.size(), 45u);
    EXPECT_EQ(CEWPaperBull::createdCount - before, 45);
    for (size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 4) << i;
    // From the first shot to the last there are 44 gaps of 4, or 176 frames; the last shot's own 4
    // frames bring it to 180.
    EXPECT_EQ(shotFrames.back() - shotFrames.front() + 4, 180) << "a full gun empties in 180 frames of firing";
    EXPECT_EQ(boss.PPBulletNum, 0);
    EXPECT_EQ(boss.machine.currentIndex, CEWBoss::kOtherFloor) << "an empty gun sends it through the doors";
}

TEST_F(CewFight, ABurstStopsWhenThePlayerHidesIsDownOrStandsOnAnotherLevel)
{
    const struct {
        const char* what;
        bool wall, down;
        float height;
        bool stops;
    } cases[] = {
        {"behind a wall", true, false, 0.0f, true},
        {"knocked down", false, true, 0.0f, true},
        {"more than 10 above", false, false, 10.5f, true},
        {"10 above", false, false, 10.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left the player raised or knocked down, and the new boss has
        // to see a standing player for StartBurst to end in the gun state.
        PutPlayer({50.0f, 0.0f, 0.0f});
        hero.knockedDown = false;
        CEWBoss& boss = Boss();
        StartBurst(boss);
        // Lets the opening motion run out, so that the 20 frames after it fall into the firing
        // motion checked next.
        FinishMotion(boss);
        Frame(boss, 20);
        ASSERT_EQ(boss.motionId, 47);
        // The wall must not exist earlier, or the burst would not be chosen at all. The pointer
        // owns it for this case alone and takes it out of the world before the next one loads.
        std::unique_ptr<StageWall> wall = c.wall ? std::make_unique<StageWall>(25.0f, -10.0f, 10.0f) : nullptr;
        hero.knockedDown = c.down;
        PutPlayer({50.0f, c.height, 0.0f});
        // The change is answered when the current motion has run out: 47 plays again if the burst
        // goes on, 48 if it stops.
        FinishMotion(boss);
        EXPECT_EQ(boss.motionId, c.stops ? 48 : 47);
        if (!c.stops)
            continue;
        // Counted once the stop motion has begun. The check that it is above 0 matters too, since
        // an empty gun would send the boss to the doors and not to idle.
        const int32_t left = boss.PPBulletNum;
        FinishMotion(boss);
        FinishMotion(boss);
        EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << "it idles with the paper that is left";
        EXPECT_EQ(boss.PPBulletNum, left) << "no paper is fired after the stop";
        EXPECT_GT(left, 0);
    }
}

// Follows two separate counters, PPBulletGrd for guarded papers and PPBulletDmg for taken ones.
// Each hit is made by hand with PaperThroughPlayer and UpdateAttack, so no frames pass between
// hits and the counters' fall with time cannot disturb the sequence.
TEST_F(CewFight, PaperHitsBreakTheGuardAfterSixGuardedAndTheStanceAfterThreeTaken)
{
    CEWBoss& boss = Boss();
    boss.PPBulletNum = CEWBoss::kFullGun;
    // A new bullet starts from the muzzle, its previous position there too: no step from nowhere.
    boss.FirePaper();
    CEWPaperBull* fresh = boss.paperBullets[0].Live();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->previous.x, boss.muzzlePosition.x);
    EXPECT_EQ(fresh->previous.y, boss.muzzlePosition.y);
    EXPECT_EQ(fresh->previous.z, boss.muzzlePosition.z);
    // With previous and current position equal the bullet's step has no length, and this update
    // must hit nothing.
    boss.UpdateAttack();
    EXPECT_TRUE(hero.hits.empty());
    EXPECT_EQ(boss.PPBulletNum, CEWBoss::kFullGun - 1);

    // Guarded: six plain hits, then one that breaks the guard; each guarded one drains the battery.
    hero.takesHits = false;
    std::vector<uint32_t> flags;
    // Hits one to six are plain; the seventh finds the counter at its limit, carries flags 257
    // (256 + 1) and starts the count again, which leaves it at 1.
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(PaperThroughPlayer(boss), nullptr);
        boss.UpdateAttack();
        ASSERT_EQ(hero.hits.size(), size_t(i + 1));
        flags.push_back(hero.hits.back().flags);
    }
    EXPECT_EQ(flags, (std::vector<uint32_t>{1, 1, 1, 1, 1, 1, 257}));
    EXPECT_EQ(hero.hits.back().damage, 1.5f);
    EXPECT_EQ(hero.hits.back().reaction, 45);
    EXPECT_EQ(hero.hits.back().guard, 1217) << "the player's motion of set id 217";
    EXPECT_TRUE(hero.hits.back().byBullet);
    // The breaking hit drains like the six before it: seven entries of 50.
    EXPECT_EQ(hero.drains, std::vector<int32_t>(7, 50));
    EXPECT_EQ(boss.PPBulletGrd, 1) << "reset by the breaking hit, then counted";
    EXPECT_EQ(Plays(1208), 7);

    // Taken: three plain hits, then one that knocks the player down.
    hero.takesHits = true;
    flags.clear();
    // The same pattern with a limit of three: the fourth hit carries 132 (128 + 4) and leaves the
    // counter at 1.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(PaperThroughPlayer(boss), nullptr);
        boss.UpdateAttack();
        flags.push_back(hero.hits.back().flags);
    }
    EXPECT_EQ(flags, (std::vector<uint32_t>{1, 1, 1, 132}));
    EXPECT_EQ(boss.PPBulletDmg, 1);

    // The counters fall by one a second and are cleared when the player goes down.
    boss.PPBulletGrd = 3;
    boss.PPBulletDmg = 2;
    // The next think brings the count to 60, the step at which both counters fall: 3 to 2 and 2 to
    // 1. Both are still above 0 afterwards, so the clearing on a knocked-down player shows.
    boss.tickCount = 59;
    boss.Think();
    EXPECT_EQ(boss.PPBulletGrd, 2);
    EXPECT_EQ(boss.PPBulletDmg, 1);
    hero.knockedDown = true;
    boss.Think();
    EXPECT_EQ(boss.PPBulletGrd, 0);
    EXPECT_EQ(boss.PPBulletDmg, 0);
}

// The coin gets round the wall by way of a graph node. From the boss at the origin, the line to
// (26, 45) passes x = 25 at z of about 43, well past the wall's end at 20; from there to the
// player at x = 50 it stays on the far side.
TEST_F(CewFight, AHiddenPlayerDrawsTheCoinWhichLeavesTheMuzzleHitsHardAndIsCalledOffUnlaunched)
{
    // A wall hides the player; graph 1's one node lies out past its end, where the coin can turn.
    NavGraphImageWriter unused;
    unused.Node({500, 1, 500});
    NavGraphImageWriter around;
    around.Node({26, 10, 45});
    RslWriter table;
    table.Item("G0", unused.Build());
    table.Item("G1", around.Build());
    // Declared before the guard that frees the graphs. Locals are destroyed in reverse order, so
    // the graphs are let go while the bytes they were opened on still exist.
    AlignedImage graphs(table.Build(true));
    LoadNavGraphs(RslTable::Open(graphs.data(), graphs.size), "TEST");
    // The graphs are the process's: they go with the test, however it ends.
    struct GraphsFreed {
        ~GraphsFreed() { FreeNavGraphs(); }
    } freed;
    StageWall wall(25.0f, -20.0f, 20.0f);
    PutPlayer({50.0f, 0.0f, 0.0f});
    DescribeMotion(44, {.frames = 90, .channels = {}});
    CEWBoss& boss = Boss();
    ASSERT_EQ(boss.playerVisible, 0);
    boss.StartAttack();
    ASSERT_EQ(boss.machine.currentIndex, CEWBoss::kCoinGun);
    EXPECT_EQ(boss.coinActive, 1);
    EXPECT_FALSE(boss.CreateCoin()) << "one coin at a time";
    // The player guards: the hit is still recorded with its full values, and the battery drain is
    // recorded besides.
    hero.takesHits = false;
    for (int i = 0; i < 200 && hero.hits.empty(); ++i)
        Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 10.0f);
    EXPECT_EQ(hero.hits[0].knock, 65.0f);
    EXPECT_EQ(hero.hits[0].flags, 132u);
    EXPECT_EQ(hero.drains, std::vector<int32_t>{300});
    // Time for the coin to go and for the 90-frame motion 44 to finish, after which the attack
    // falls back to idle.
    Frame(boss, 100);
    EXPECT_EQ(boss.coinActive, 0) << "the coin's task has gone";
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);

    ASSERT_TRUE(boss.CreateCoin());
    boss.ChangeState(CEWBoss::kCoinGun);
    // Five frames are too few for the coin to leave the muzzle, so leaving the state now has to
    // take the coin with it.
    Frame(boss, 5);
    boss.ChangeState(kEnemyRoleIdle);
    EXPECT_FALSE(boss.coinTask.InUse()) << "a coin that never left is killed with the attack";
}

// With no coin possible, two things send the boss to the doors, an empty gun or a counter already
// made, but only once the floor wait has run below 0. The last row has an empty gun and a wait of
// 0, and still idles.
TEST_F(CewFight, AHiddenPlayerOutOfTheCoinsReachMakesItWaitUnlessItsGunIsEmptyOrItHasCountered)
{
    const struct {
        int32_t paper;
        uint8_t countered;
        int32_t wait;
        int32_t expected;
    } cases[] = {
        {10, 0, -1, kEnemyRoleIdle},
        {0, 0, -1, CEWBoss::kOtherFloor},
        {10, 1, -1, CEWBoss::kOtherFloor},
        {0, 0, 0, kEnemyRoleIdle},
    };
    // The wall hides the player far off and leaves the coin no clear leg; the ways to the doors stay clear.
    StageWall wall(150.0f, 150.0f, 250.0f);
    for (const auto& c : cases) {
        // The cast prints the flag as a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << c.paper << " " << int(c.countered) << " " << c.wait);
        PutPlayer({200.0f, 0.0f, 220.0f});
        CEWBoss& boss = Boss();
        ASSERT_EQ(boss.playerVisible, 0);
        // Set after Boss(), whose load and first think would otherwise change the values the case
        // depends on.
        boss.PPBulletNum = c.paper;
        boss.countered = c.countered;
        boss.m_GoOtherFloorWaitCnt = c.wait;
        boss.StartAttack();
        EXPECT_FALSE(boss.coinTask.InUse());
        EXPECT_EQ(boss.machine.currentIndex, c.expected);
    }
}

// The rows bracket each limit: distance 20 passes and 21 fails, damage 31 passes and 16 fails
// unless the player's hit window is open, and 3 apart in height fails.
TEST_F(CewFight, ItCountersFromTheDamageStateOnlyNearHitHardAndOnItsLevel)
{
    const struct {
        const char* what;
        float distance, damage;
        bool window;
        float height;
        bool counters;
    } cases[] = {
        {"hit hard", 15.0f, 31.0f, false, 0.0f, true},
        {"at 20 exactly", 20.0f, 31.0f, false, 0.0f, true},
        {"hit in the player's hit window", 15.0f, 16.0f, true, 0.0f, true},
        {"not hard enough", 15.0f, 16.0f, false, 0.0f, false},
        {"too far", 21.0f, 31.0f, false, 0.0f, false},
        {"3 apart in height", 15.0f, 31.0f, false, 3.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutPlayer({0.0f, c.height, c.distance});
        hero.hitWindow = c.window;
        CEWBoss& boss = Boss();
        // With a heavy hit marked the counter is the slap without a draw, so these cases need no
        // seed.
        boss.heavyHitTaken = 1;
        boss.ChangeState(kEnemyRoleDamage);
        // Set after the change of state, so that nothing done on entering the state can alter the
        // damage under test.
        boss.totalDamage = c.damage;
        FinishMotion(boss);
        EXPECT_EQ(boss.machine.currentIndex == CEWBoss::kSlap, c.counters);
        EXPECT_EQ(boss.countered, c.counters ? 1 : 0);
        EXPECT_EQ(boss.m_nResetFightAttack, c.counters ? 1 : 0);
        // A counter uses up what led to it; without the clearing, the same damage could set off
        // another one.
        if (c.counters) {
            EXPECT_EQ(boss.totalDamage, 0.0f);
            EXPECT_EQ(boss.heavyHitTaken, 0);
        }
    }

    // Without a heavy hit taken (its reaction motion 31 marks one), a draw chooses between the slap and a bind
    // against the player.
    int32_t slaps = 0, binds = 0;
    PutPlayer({0.0f, 0.0f, 15.0f});
    // Twelve fixed seeds make the run repeatable, and both outcomes have to turn up among them.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        CEWBoss& boss = Boss();
        boss.ChangeState(kEnemyRoleDamage);
        boss.PlayOwn(30);
        boss.totalDamage = 40.0f;
        // Seeded right before the deciding frames, because loading the boss and changing its state
        // may use random numbers too.
        CrtSrand(seed);
        FinishMotion(boss);
        if (boss.machine.currentIndex == CEWBoss::kSlap) {
            ++slaps;
            continue;
        }
        ++binds;
        ASSERT_FALSE(hero.bindsWith.empty());
        EXPECT_EQ(hero.bindsWith.back(), &boss);
        EXPECT_EQ(boss.countered, 1);
        // The yaw from the player to the boss, with x as the first argument and z as the second.
        // From (0, 15) to a boss at the origin it is atan2(0, -15), or pi.
        const float facing =
            std::atan2(boss.position.x - hero.body.position.x, boss.position.z - hero.body.position.z);
        EXPECT_NEAR(hero.body.rotation.y, facing, 1e-4f) << "the player turns to face the boss";
        // The bind has turned the player, so the player is put back for the next seed.
        PutPlayer({0.0f, 0.0f, 15.0f});
    }
    EXPECT_GT(slaps, 0);
    EXPECT_GT(binds, 0);
    // One recorded bind for each bind outcome, so the slaps recorded none.
    EXPECT_EQ(size_t(binds), hero.bindsWith.size());
}

// The grab is decided on entering the state: motion 51 with the player held, or 50 for a miss. The
// second and third rows each break one condition, distance at 17 and direction at 15 to the side.
TEST_F(CewFight, TheSlapGrabsANearPlayerInFrontWithRoomAndEndsInATripThroughTheDoors)
{
    DescribeMotion(51, {.frames = 90, .channels = {}});
    const struct {
        const char* what;
        Vec3 player;
        bool grabs;
    } cases[] = {
        {"near and in front", {0.0f, 0.0f, 15.0f}, true},
        {"17 away", {0.0f, 0.0f, 17.0f}, false},
        {"beside it", {15.0f, 0.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutPlayer(c.player);
        hero.hits.clear();
        hero.inputEnabled = true;
        CEWBoss& boss = Boss();
        boss.ChangeState(CEWBoss::kSlap);
        EXPECT_EQ(boss.motionId, c.grabs ? 51 : 50);
        EXPECT_EQ(boss.heldPlayer, c.grabs ? 1 : 0);
        if (c.grabs) {
            EXPECT_FALSE(hero.inputEnabled);
            // The expected place is worked out from the boss's pose and the end offset of motion
            // 51, not from a fixed number, so it stays right if the described motion changes.
            const GrabPlace place =
                PlaceGrabbedPlayer(boss.position, boss.rotation.y, boss.GetMotion(51)->GetEndOffset());
            EXPECT_NEAR(hero.body.position.z, place.position.z, 1e-4f) << "placed at the grab motion's end offset";
        }
        for (int i = 0; i < 200 && boss.machine.currentIndex == CEWBoss::kSlap; ++i)
            Frame(boss);
        // The caught player is hit exactly once over the whole slap, and a missed one not at all.
        EXPECT_EQ(hero.hits.size(), c.grabs ? 1u : 0u);
        EXPECT_EQ(boss.machine.currentIndex, CEWBoss::kOtherFloor) << "a slap, caught or missed, ends at the doors";
        EXPECT_TRUE(hero.inputEnabled) << "let go once the player's motion has stopped";
        EXPECT_EQ(boss.heldPlayer, 0);
    }
}

TEST_F(CewFight, TheBindCounterLandsItsBlowOnceTheSceneIsOver)
{
    CEWBoss& boss = Boss();
    // Cleared first, so that the 1 checked at the end can only come from the blow landing.
    GameCamera::Instance().motionCollision = 0;
    boss.HookB();
    EXPECT_EQ(boss.motionId, 14);
    ASSERT_TRUE(boss.bindCounter.Pending());
    MiniDemo* scene = MiniDemo::Current();
    Frame(boss);
    // HookB may or may not have started a scene. With one, the blow must wait until its state is
    // set to 10; without one, the frame above has already landed it.
    if (scene != nullptr) {
        EXPECT_TRUE(hero.hits.empty()) << "nothing while the scene runs";
        scene->state = 10;
        Frame(boss);
    }
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 5.0f);
    EXPECT_EQ(hero.knockFlats, 1);
    EXPECT_EQ(GameCamera::Instance().motionCollision, 1);
    EXPECT_FALSE(boss.bindCounter.Pending());
}

// Walks through the phases of the trip by moving the boss to each place by hand: 0 is the way to
// the exit door, 1 the way through it, 2 the wait behind it. The door calls are recorded as text,
// which checks their order as well as their number.
TEST_F(CewFight, ItWalksOutThroughADoorWaitsUnseenAndComesBackThroughADoorOfADrawnFloorToReload)
{
    CEWBoss& boss = Boss();
    // The player is locked on beforehand so that the release on hiding can be seen.
    hero.lockOn = &boss;
    boss.ChangeState(CEWBoss::kOtherFloor);
    auto& trip = boss.cewState_GoOtherFloorState;
    ASSERT_EQ(boss.machine.currentIndex, CEWBoss::kOtherFloor);
    const int32_t exit = trip.exitDoor;
    EXPECT_NE(std::find(std::begin(CEWBoss::kGroundDoors), std::end(CEWBoss::kGroundDoors), exit),
              std::end(CEWBoss::kGroundDoors));
    ASSERT_EQ(boss.doorPathCount, 1) << "a straight way without a navigation graph";
    // It walks by its motion; here the test carries it.
    boss.position = boss.doorPath[0];
    Frame(boss);
    EXPECT_EQ(trip.phase, 1);
    EXPECT_EQ(doors.calls, std::vector<std::string>{"open " + std::to_string(exit)});
    EXPECT_EQ(boss.hidden, 1);
    EXPECT_FALSE(boss.CanBeHit(1, 0, false)) << "behind the doors nothing hits it";
    EXPECT_EQ(hero.lockOn, nullptr);
    EXPECT_EQ(Plays(1695), 1);

    boss.position = CEWBoss::kDoors[exit].behind;
    Frame(boss);
    EXPECT_EQ(trip.phase, 2);
    int32_t waited = 0;
    // Counts whole frames spent in the waiting phase; the limit of 500 stops a wait that would not
    // end.
    while (trip.phase == 2 && waited < 500) {
        Frame(boss);
        ++waited;
    }
    EXPECT_EQ(waited, 181) << "it comes back once more than 180 frames have passed";
    const int32_t entry = trip.entryDoor;
    EXPECT_TRUE(boss.floor == 0 || boss.floor == 1);
    EXPECT_EQ(CEWBoss::FloorDoorCount(boss.floor), boss.floor == 0 ? 4 : 6);
    bool onFloor = false;
    // The entry door is drawn, so the test asks only that it is one of the drawn floor's doors.
    for (int32_t i = 0; i < CEWBoss::FloorDoorCount(boss.floor); ++i)
        onFloor = onFloor || CEWBoss::FloorDoor(boss.floor, i) == entry;
    EXPECT_TRUE(onFloor);
    EXPECT_NEAR(boss.position.x, CEWBoss::kDoors[entry].behind.x, 1e-4f);
    EXPECT_EQ(Plays(1696), 1);

    boss.position = CEWBoss::kDoors[entry].front;
    Frame(boss);
    Frame(boss);
    EXPECT_EQ(doors.calls,
              (std::vector<std::string>{"open " + std::to_string(exit), "shut " + std::to_string(exit),
                                        "open " + std::to_string(entry), "shut " + std::to_string(entry)}));
    EXPECT_EQ(boss.machine.currentIndex, CEWBoss::kReload);
    EXPECT_EQ(boss.PPBulletNum, CEWBoss::kFullGun);
    EXPECT_EQ(boss.hidden, 0);
    EXPECT_EQ(boss.m_GoOtherFloorWaitCnt, CEWBoss::kFloorWait - 1) << "set again, then counted by the same think";
    EXPECT_TRUE(boss.CanBeHit(1, 0, false));
}

// With walls on both sides at x = -40 and 40 and no navigation graph to lead round them, no door
// can be reached. The trip is given up on entry, before any door is opened.
TEST_F(CewFight, ATripWhoseWayTheStageBlocksLeavesItIdle)
{
    StageWall left(-40.0f, -150.0f, 150.0f);
    StageWall right(40.0f, -150.0f, 150.0f);
    CEWBoss& boss = Boss();
    boss.ChangeState(CEWBoss::kOtherFloor);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
    EXPECT_TRUE(doors.calls.empty());
}

} // namespace
