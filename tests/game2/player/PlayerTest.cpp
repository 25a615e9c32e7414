// The player's data: a new player's defaults, the persistent record, money, motion numbers and classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "support/game2/FakePlayerParts.h"

namespace {

// Gives the tests an actor manager to build players against. The tests write a Player's fields
// directly and ask its methods for the result, without stepping frames. Some answers also depend
// on the manager, since playerCharacter takes part in choosing the motion set.
class PlayerTest : public ActorManagerFixture {
protected:
    // Runs before each test body, so players are built as character 0 even after a test that left
    // playerCharacter at 1 or 2.
    PlayerTest() { manager().playerCharacter = 0; }
    ActorManager& manager() { return *ActorManager::Instance(); }
};

TEST_F(PlayerTest, ANewPlayerHasItsDefaults)
{
    Player player;
    EXPECT_EQ(player.kind, Actor::kKindPlayer);
    EXPECT_FLOAT_EQ(player.life, 50.0f);
    EXPECT_FLOAT_EQ(player.maxLife, 50.0f);
    EXPECT_EQ(player.money, 0);
    EXPECT_EQ(player.mainState, 0);
    EXPECT_EQ(player.equipSlots[0].itemCode, 1);
    EXPECT_EQ(player.equipSlots[6].itemCode, 7332) << "the body's letter lives in slot 6";
    EXPECT_EQ(player.equipSlots[7].itemCode, 6208);
    EXPECT_EQ(player.equipSlots[8].itemCode, 1) << "the left hand takes the blade's code";
    EXPECT_EQ(player.GetMotionSet(), 1);
    const int32_t bodies[] = {1055909, 2104486, 3153063, 4201640, 5250217, 6298794, 7347371, 8395948, 9444525};
    for (int32_t code : bodies)
        EXPECT_NE(std::find(std::begin(player.locker), std::end(player.locker), code), std::end(player.locker))
            << code;
    // -1 marks an empty locker entry: 200 entries less the nine bodies leaves 191.
    EXPECT_EQ(std::count(std::begin(player.locker), std::end(player.locker), -1), 200 - 9)
        << "the nine bodies; equipped items leave the locker";
    EXPECT_EQ(player.learnedThrows[0], 1);
    EXPECT_EQ(player.learnedThrows[10], 0);
    EXPECT_EQ(player.learnedThrows[16], 1);
    EXPECT_EQ(player.persistent.catRecord.weight, 11000) << "a new game's cat is overweight";
    EXPECT_EQ(player.persistent.catRecord.mood, 30);
    EXPECT_FALSE(player.persistent.catRecord.IsDone(0));
    EXPECT_EQ(player.persistent.catRewardFlag, 0);
    EXPECT_EQ(std::count(std::begin(player.persistent.magazineRead), std::end(player.persistent.magazineRead), 0),
              Player::kMagazineCount);
    EXPECT_EQ(player.flags & kActorLockable, 0u);
}

// Compares a record with one that has gone through a second player. Both stores pass true, so the
// parts a reset starts over match by themselves, and the fields set here show what is really
// carried across.
TEST_F(PlayerTest, StoreWithResetAndRestoreGivesTheSameRecord)
{
    Player player;
    player.money = 1234;
    player.batteries[2].charge = 77;
    player.locker[150] = 42;
    player.learnedThrows[3] = 1;
    // Both records start from {}, so a member that StorePersistent leaves alone still compares
    // equal in the memcmp.
    PlayerRecord stored{};
    player.StorePersistent(true, &stored);

    Player other;
    other.RestorePersistent(stored);
    PlayerRecord again{};
    other.StorePersistent(true, &again);
    EXPECT_EQ(std::memcmp(&stored, &again, sizeof stored), 0);
    EXPECT_EQ(other.money, 1234);
    EXPECT_EQ(other.batteries[2].charge, 77);
    EXPECT_EQ(other.equipSlots[0].state, 5) << "a restored item reloads";
    EXPECT_EQ(other.persistentRestored, 1);
}

// A character switch or a stage change builds a new player that takes the old one's state over: the cat,
// its reward and the magazines read travel in that state and are kept by the snapshot a save stores.
TEST_F(PlayerTest, TheCatItsRewardAndTheMagazinesReadSurviveATakeOverIntoANewPlayer)
{
    Player player;
    player.persistent.catRecord.doneFlags[1] = 1;
    player.persistent.catRecord.doneFlags[4] = 1;
    player.persistent.catRecord.weight = 4200;
    player.persistent.catRecord.mood = 12;
    player.persistent.catRewardFlag = 1;
    player.persistent.magazineRead[0] = 1;
    player.persistent.magazineRead[9] = 1;
    // SaveState gets no size, so what it writes must fit in one PlayerRecord.
    uint8_t snapshot[sizeof(PlayerRecord)] = {};
    player.SaveState(snapshot);

    Player other;
    // The new player starts with the default cat, so the 4200 seen after TakeOverState can only
    // come from the snapshot.
    ASSERT_EQ(other.persistent.catRecord.weight, 11000);
    other.TakeOverState(snapshot);
    const PlayerRecord& taken = other.persistent;
    EXPECT_TRUE(taken.catRecord.IsDone(1));
    EXPECT_TRUE(taken.catRecord.IsDone(4));
    EXPECT_FALSE(taken.catRecord.IsDone(0));
    EXPECT_EQ(taken.catRecord.weight, 4200);
    EXPECT_EQ(taken.catRecord.mood, 12);
    EXPECT_EQ(taken.catRewardFlag, 1);
    EXPECT_EQ(taken.magazineRead[0], 1);
    EXPECT_EQ(taken.magazineRead[5], 0);
    EXPECT_EQ(taken.magazineRead[9], 1);

    // Stored again (a stage change or a save) the record keeps them; only a reset starts the cat over.
    PlayerRecord stored{};
    other.StorePersistent(false, &stored);
    EXPECT_EQ(stored.catRecord.weight, 4200);
    EXPECT_EQ(stored.catRewardFlag, 1);
    // Stores into the record that already holds 4200 and the reward, so a reset has to overwrite
    // old values, not just skip writing them.
    other.StorePersistent(true, &stored);
    EXPECT_EQ(stored.catRecord.weight, 11000);
    EXPECT_EQ(stored.catRewardFlag, 0);
    EXPECT_EQ(stored.magazineRead[9], 0);
}

// The record passed in is read as well as written. Without a reset the larger score stays: 900
// against 500 keeps 900, then 900 against 1000 stores 1000.
TEST_F(PlayerTest, HighScoreOfAStoredRecordNeverGoesDown)
{
    Player player;
    PlayerRecord record{};
    record.highScore = 900;
    player.highScore = 500;
    player.StorePersistent(false, &record);
    EXPECT_EQ(record.highScore, 900u);
    player.highScore = 1000;
    player.StorePersistent(false, &record);
    EXPECT_EQ(record.highScore, 1000u);
    player.highScore = 10;
    player.StorePersistent(true, &record);
    EXPECT_EQ(record.highScore, 10u) << "a reset stores the current value";
}

// Money is held between 0 and 99999999. The sum 99999999 + INT32_MAX is 2247483646, more than an
// int32_t can hold, so the bound must hold there too and not wrap to a negative amount.
TEST_F(PlayerTest, MoneyStaysWithinItsBounds)
{
    Player player;
    const struct {
        int32_t start, add, expect;
    } cases[] = {{0, 500, 500}, {100, -500, 0}, {99999990, 100, 99999999}, {99999999, INT32_MAX, 99999999},
                 {0, INT32_MIN, 0}};
    for (const auto& c : cases) {
        player.money = c.start;
        player.AddMoney(c.add);
        EXPECT_EQ(player.money, c.expect) << c.start << " + " << c.add;
    }
}

// Callers name a set motion by its number for character 0 with blade 0, and the player shifts it
// to the current set. From 223, blade 1 gives 344 (121 higher) and blade 2 gives 467 (244 higher).
// An unknown blade code such as 9 falls back to the unshifted number.
TEST_F(PlayerTest, SetMotionsTranslateByCharacterThenBladeType)
{
    Player player;
    const struct {
        int32_t character, blade, expect;
    } cases[] = {{0, 0, 223}, {0, 1, 344}, {0, 2, 467}, {0, 3, 590}, {1, 3, 734}, {2, 1, 889}, {0, 9, 223}};
    for (const auto& c : cases) {
        manager().playerCharacter = c.character;
        player.equipSlots[0].itemCode = c.blade;
        EXPECT_EQ(player.GetSetMotionNumber(223), c.expect) << c.character << " " << c.blade;
    }
    // The blade code is still 9 from the last case, so sets 4 and 5 follow from the character
    // alone.
    manager().playerCharacter = 1;
    EXPECT_EQ(player.GetMotionSet(), 4);
    manager().playerCharacter = 2;
    EXPECT_EQ(player.GetMotionSet(), 5);
}

TEST_F(PlayerTest, SetMotionsAreNullWhileTheSetLoads)
{
    Player player;
    Motion* table[Player::kSetMotionCapacity] = {};
    // An address used only as a recognisable value; the test compares it and never reads a Motion
    // through it.
    Motion* marker = reinterpret_cast<Motion*>(&player);
    // The table begins at motion 127, so motion 223 sits at index 96.
    table[223 - 127] = marker;
    player.setMotions = table;
    EXPECT_EQ(player.GetSetMotion(223), nullptr);
    player.setMotionState = 4;
    // Blade code 0 keeps 223 as it is; a new player's code 1 would turn it into 344.
    player.equipSlots[0].itemCode = 0;
    EXPECT_EQ(player.GetSetMotion(223), marker);
    EXPECT_EQ(player.GetSetMotion(100), nullptr) << "below the set";
    // The table is a local declared after the player and so is gone before the player's destructor
    // runs; the pointer must not outlive it.
    player.setMotions = nullptr;
}

TEST_F(PlayerTest, MotionClasses)
{
    Player player;
    // With blade code 0 the set motions used below, 226 and 243, keep their unshifted numbers.
    player.equipSlots[0].itemCode = 0;
    EXPECT_FALSE(player.IsKnockdownMotion(59));
    EXPECT_FALSE(player.IsHitReactionMotion(59));
    EXPECT_TRUE(player.IsDownedMotion(59));
    EXPECT_TRUE(player.IsDownedMotion(63));
    EXPECT_TRUE(player.IsKnockdownMotion(64));
    // The number alone does not decide here: 118 counts as a guard counter only when the first
    // argument is true.
    EXPECT_FALSE(player.IsGuardCounterMotion(false, 118));
    EXPECT_TRUE(player.IsGuardCounterMotion(true, 118));
    player.motionId = 12;
    EXPECT_TRUE(player.IsSpecialMotion());
    player.motionId = 13;
    EXPECT_FALSE(player.IsSpecialMotion());
    player.motionId = 243;
    EXPECT_TRUE(player.IsBusyMotion());
    EXPECT_FALSE(player.CanAct());
    player.motionId = 226;
    EXPECT_FALSE(player.IsBusyMotion()) << "a grab follow-up is not busy";
    EXPECT_EQ(player.GetDodgeMotion(2), 30);
    EXPECT_EQ(player.GetDodgeMotion(7), 28);
}

TEST_F(PlayerTest, StatePredicates)
{
    Player player;
    Player boss;
    // The kind of the grabbed actor decides whether motion 126 is a throw: 20 counts, 5 does not.
    boss.kind = 20;
    Player grunt;
    grunt.kind = 5;
    player.motionId = 126;
    player.grabbedActor = &grunt;
    EXPECT_FALSE(player.IsThrowMotion());
    player.grabbedActor = &boss;
    EXPECT_TRUE(player.IsThrowMotion());
    // The grabbed actors are declared after the player and destroyed first, so the pointer is
    // cleared once it has been used.
    player.grabbedActor = nullptr;

    // A running hitFreeze stops the world only while hitFreezeBlock is 0.
    player.hitFreeze = 5;
    player.hitFreezeBlock = 1;
    EXPECT_FALSE(player.IsWorldFrozen());
    player.hitFreezeBlock = 0;
    EXPECT_TRUE(player.IsWorldFrozen());

    EXPECT_FALSE(player.IsRidingBike()) << "no bike";
    player.bike = new Bike(0.0f, 0.0f, 0.0f, 0.0f);
    // Having a bike is not enough: in these states the player does not count as riding.
    for (int32_t state : {9, 10, 11, 12, 17, 18, 0}) {
        player.bike->state = state;
        EXPECT_FALSE(player.IsRidingBike()) << state;
    }
    for (int32_t state : {1, 8, 13, 16, 19}) {
        player.bike->state = state;
        EXPECT_TRUE(player.IsRidingBike()) << state;
    }
    // Either condition is sufficient: main state 5 with the bike in state 0, or another main state
    // with the bike ridden.
    player.mainState = 5;
    player.bike->state = 0;
    EXPECT_TRUE(player.IsStateFiveOrRiding());
    player.mainState = 4;
    EXPECT_FALSE(player.IsStateFiveOrRiding());
    player.bike->state = 1;
    EXPECT_TRUE(player.IsStateFiveOrRiding());
    delete player.bike;
    player.bike = nullptr;

    // The player's own lock-on point can be the target too, so a non-null lockTarget does not by
    // itself mean an enemy.
    player.lockTarget = &player.lockOnPoint;
    EXPECT_FALSE(player.IsLockedOnEnemy());
    player.lockTarget = &grunt;
    EXPECT_TRUE(player.IsLockedOnEnemy());
    player.lockTarget = nullptr;
}

// Steps the point through the actor calls by hand. Think clears the solid and wall flags whatever
// set them, and only UpdateCollisionAndTransform brings the capsule and prevPosition to the
// current position.
TEST_F(PlayerTest, TheLockOnPointIsAnInertPointThatKeepsItsCapsuleAndPreviousPositionWhereItStands)
{
    LockOnPoint point;
    EXPECT_EQ(point.position.z, 100.0f);
    EXPECT_EQ(point.loadState, Actor::kLoaded);
    EXPECT_NE(point.flags & kActorVisible, 0u);
    point.flags |= kActorSolid | kActorWallTouched;
    EXPECT_TRUE(point.Think());
    EXPECT_EQ(point.flags & (kActorSolid | kActorWallTouched), 0u) << "never solid nor touching walls";

    point.position = {3.0f, 4.0f, 5.0f};
    point.prevPosition = {0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(point.PreUpdate());
    EXPECT_EQ(point.prevPosition.x, 0.0f) << "the frame start leaves it alone";
    EXPECT_TRUE(point.UpdateCollisionAndTransform());
    EXPECT_EQ(point.prevPosition.z, 5.0f);
    EXPECT_EQ(point.bodyCapsule.capsule.centre.y, 4.0f);

    EXPECT_TRUE(point.UpdateTimers());
    EXPECT_TRUE(point.UpdateLate());
    EXPECT_TRUE(point.Draw());
    EXPECT_TRUE(point.Unload());
    // The point has no action, no motion class and takes no hits, unlike the update calls above,
    // which report true.
    EXPECT_FALSE(point.UpdateAction());
    EXPECT_EQ(point.GetMotionClass(0), -1);
    EXPECT_FALSE(point.CanBeHit(0, 0, false));
}

} // namespace

namespace {

// Two steps of 0.6 would make 1.2 but stop at 1.0 and play the sound once. Adding 0.5 to a full
// gauge stays silent, and -3.0 stops at 0.
TEST_F(PlayerTest, GaugeStaysWithinItsBoundsAndSoundsWhenItFills)
{
    CallTrace trace;
    // The fake writes sound calls into the trace, which is declared first because the fake refers
    // to it.
    FakePlayerParts parts(trace);
    Player player;
    player.AddGauge(0.6f);
    player.AddGauge(0.6f);
    EXPECT_FLOAT_EQ(player.gauge, 1.0f);
    player.AddGauge(0.5f);
    EXPECT_EQ(trace.Count("sound 472"), 1) << "only when crossing from below";
    player.AddGauge(-3.0f);
    EXPECT_FLOAT_EQ(player.gauge, 0.0f);
}

} // namespace
