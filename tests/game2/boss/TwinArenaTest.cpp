// The twin bosses' arena: its boxes read from an arena model, the zone and box lookups, the random landing
// point's draws, the flight tables, the take-off and firing places, the joint attack's point orders, and
// the pair rules over two twins.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "game2/boss/DSRBoss.h"
#include "game2/boss/common/TwinArena.h"
#include "game2/boss/common/TwinPair.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/util/GameRandom.h"
#include "support/game2/AreaInfoWriter.h"

namespace twin_arena_test {
namespace {

// The seed after one draw, and that draw's 16 bits.
uint32_t NextSeed(uint32_t seed)
{
    // Unsigned arithmetic wraps at 32 bits, so the test can step the seed just as the game's
    // generator does. Callers take the upper 16 bits of the new seed as the draw: seed 0 becomes
    // 2531011, whose upper half is 38.
    return seed * 1566083941u + 2531011u;
}

// The tests set the game-wide seed to make each draw predictable, so the fixture puts the old seed
// back when it goes. It also owns the arena models and the images they are made from.
class TwinArenaTest : public testing::Test {
protected:
    TwinArenaTest() : saved(GameRandSeed) {}
    ~TwinArenaTest() override
    {
        // Models go here, in the destructor's body, because the image vector is destroyed only
        // after it: no model outlives the bytes it was created from.
        for (Model* model : models)
            Model::Release(model);
        TaskManager::Flush();
        GameRandSeed = saved;
    }

    // An arena model: zone i a cube of side 40 centred at (50 i, 0, 0), flight box j of size 21.5 x 10 x 6.5
    // centred at (50 j, 0, 200); the nodes of zone 7 and flight box 5 are left out.
    Model* ArenaModel()
    {
        std::vector<AreaInfoBox> zones, flights;
        for (int i = 0; i < 8; ++i)
            zones.push_back({{50.0f * float(i), 0.0f, 0.0f}, {40.0f, 40.0f, 40.0f}, i != 7});
        for (int j = 0; j < 6; ++j)
            flights.push_back({{50.0f * float(j), 0.0f, 200.0f}, {21.5f, 10.0f, 6.5f}, j != 5});
        // Each image sits behind its own pointer, so its data stays at the same address when the
        // vector grows for a later arena.
        images.push_back(std::make_unique<Gm2Image>(AreaInfoImage(zones, flights)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 1, true, false, nullptr, 0);
        if (model != nullptr)
            models.push_back(model);
        return model;
    }

    uint32_t saved;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
};

TEST_F(TwinArenaTest, ReadsItsBoxesFromTheArenaModelAndFindsZonesAndBoxesByTheirInclusiveBounds)
{
    TwinArena arena;
    ASSERT_EQ(arena.ZoneOf({0, 0, 0}), TwinArena::kNoZone) << "unread boxes hold no point, not even their centre";
    Model* model = ArenaModel();
    ASSERT_NE(model, nullptr);
    arena.ReadBoxes(model);
    EXPECT_EQ(arena.zoneBoxes[2].centre.x, 100.0f);
    EXPECT_EQ(arena.zoneBoxes[2].centre.y, 1.0f) << "raised by 1";
    EXPECT_EQ(arena.zoneBoxes[2].half.z, 20.0f) << "half the scale";
    EXPECT_EQ(arena.flightBoxes[4].half.x, 10.75f);
    EXPECT_FALSE(arena.zoneBoxes[7].set) << "no node, left as it was";
    EXPECT_FALSE(arena.flightBoxes[5].set);

    // Zone 0 spans -20 to 20 in x and z and, raised by 1, -19 to 21 in y. The rows probe a bound
    // and then a point just past it. Neighbouring zones leave a gap of 10 between them. A zone of
    // 8 is the answer outside every zone, as at x 350, where zone 7 has no node. The corner
    // (210.75, 6, 196.75) is box 4's centre plus or minus its half sizes 10.75, 5 and 3.25.
    const struct {
        Vec3 point;
        int32_t zone, box;
    } cases[] = {
        {{0, 1, 0}, 0, -1},         {{20, 21, -20}, 0, -1},     {{20.01f, 1, 0}, TwinArena::kNoZone, -1},
        {{-20, -19, 20}, 0, -1},    {{-20, -19.01f, 20}, 8, -1}, {{50, 1, 0}, 1, -1},
        {{300, 1, 0}, 6, -1},       {{350, 1, 0}, 8, -1},        {{200, 1, 203.25f}, 8, 4},
        {{210.75f, 6, 196.75f}, 8, 4}, {{250, 1, 200}, 8, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arena.ZoneOf(c.point), c.zone) << c.point.x << " " << c.point.y << " " << c.point.z;
        EXPECT_EQ(arena.FlightBoxOf(c.point), c.box) << c.point.x << " " << c.point.y << " " << c.point.z;
    }

    // A second read without a model changes nothing.
    arena.ReadBoxes(nullptr);
    EXPECT_EQ(arena.ZoneOf({50, 1, 0}), 1);
}

TEST_F(TwinArenaTest, DrawsAWholeNumberLandingPointXBeforeZFromTheTruncatedHalfSizes)
{
    TwinArena arena;
    arena.ReadBoxes(ArenaModel());
    // Box 4: centre (200, 1, 200), half sizes 10.75 and 3.25: x from -10 to 10, z from -3 to 3.
    for (const uint32_t seed : {0u, 1u, 0x8000u, 0x12345678u, 0xFFFFFFFFu, 0x7FFF0000u}) {
        GameRandSeed = seed;
        const Vec3 point = arena.RandomPointIn(4);
        // The order matters: the first step of the seed decides x and the second z, so swapping
        // the two draws would give other points from the same seed.
        const uint32_t first = NextSeed(seed), second = NextSeed(first);
        // A half size of 10.75 is cut to 10, which leaves 21 whole offsets. The 16-bit draw times
        // 21, shifted down by 16, runs from 0 to 20 and can't reach 21, since the largest draw is
        // 65535. Seed 0 draws 38, and 38 * 21 = 798 shifts down to 0, so x is 200 - 10 = 190.
        const int32_t x = -10 + int32_t(((first >> 16) * 21u) >> 16);
        const int32_t z = -3 + int32_t(((second >> 16) * 7u) >> 16);
        EXPECT_EQ(point.x, 200.0f + float(x)) << seed;
        EXPECT_EQ(point.z, 200.0f + float(z)) << seed;
        EXPECT_EQ(point.y, 1.0f) << "the centre's height";
        EXPECT_EQ(GameRandSeed, second) << "two draws";
    }
    // Every value of the range comes up, and nothing outside it.
    std::set<int> xs;
    for (int i = 0; i < 2000; ++i)
        xs.insert(int(arena.RandomPointIn(4).x - 200.0f));
    // Twenty-one different whole numbers with -10 as the lowest and 10 as the highest leave no gap
    // in the range.
    EXPECT_EQ(xs.size(), 21u);
    EXPECT_EQ(*xs.begin(), -10);
    EXPECT_EQ(*xs.rbegin(), 10);
    // An unread box gives its centre, still after two draws.
    GameRandSeed = 5;
    const Vec3 none = arena.RandomPointIn(5);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(GameRandSeed, NextSeed(NextSeed(5)));
}

TEST_F(TwinArenaTest, ARoamingFlightHeadsForTheBoxOfItsTableCellInTheOrderOfTheDraw)
{
    // By take-off box 0 to 5 and "other", and player zone 0, 1, 2, 3 and the rest: the boxes in draw order.
    const std::vector<int32_t> table[7][5] = {
        {{3}, {4, 5}, {3, 4, 5}, {4, 5}, {3}},
        {{3}, {4}, {3, 4}, {4}, {3}},
        {{3}, {5}, {3, 5}, {5}, {3}},
        {{1, 2}, {4, 5}, {0, 4, 5}, {4, 5, 0, 1, 2}, {3}},
        {{3}, {4}, {3}, {0, 1}, {3}},
        {{3}, {5}, {3}, {0, 2}, {3}},
        {{3}, {3}, {3}, {3}, {3}},
    };
    // Row 6 passes 6, a number past the last flight box, to reach the "other" row of the table.
    const int32_t fromBoxes[7] = {0, 1, 2, 3, 4, 5, 6};
    const int32_t restZones[] = {4, 5, 6, 7, 8, -1};
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            const std::vector<int32_t>& boxes = table[row][column];
            // The first four columns stand for one player zone each. The last is tried with all
            // six remaining values, including 8 and -1, so being outside every zone must choose
            // like zones 4 to 7.
            const std::vector<int32_t> zones =
                column < 4 ? std::vector<int32_t>{column} : std::vector<int32_t>(std::begin(restZones), std::end(restZones));
            for (const int32_t zone : zones) {
                for (const uint32_t seed : {0u, 0x40000000u, 0x99990000u, 0xF0000000u, 0x2A2A2A2Au}) {
                    GameRandSeed = seed;
                    const int32_t box = TwinArena::RoamBox(fromBoxes[row], zone);
                    // A cell with one box must leave the seed alone: an extra draw would pick the
                    // same box but shift every random choice made after it.
                    if (boxes.size() == 1) {
                        EXPECT_EQ(box, boxes[0]) << row << " " << zone;
                        EXPECT_EQ(GameRandSeed, seed) << "a single choice takes no draw";
                        continue;
                    }
                    // The draw is scaled to the list's length, so the order inside a cell is part
                    // of the rule. With three boxes, draws up to 21845 take the first, up to 43690
                    // the second, and the rest the third.
                    const uint32_t drawn = ((NextSeed(seed) >> 16) * uint32_t(boxes.size())) >> 16;
                    EXPECT_EQ(box, boxes[drawn]) << row << " " << zone << " " << seed;
                }
            }
        }
    }
}

TEST_F(TwinArenaTest, AZoneFlightTakesOffFromAndLandsInTheBoxesThatServeTheZone)
{
    // The player's x is varied only for zone 2: from box 0 an x of 5 leads to box 1 and an x of 0
    // to box 2, while from boxes 4 and 5 even -5 leads to box 1. Zones 4 and 5 lead to the box of
    // their own number only from boxes 1 and 0 here; the other starts go to box 3.
    const struct {
        int32_t from, zone;
        float playerX;
        int32_t box;
    } cases[] = {
        {3, 0, 0, 0},  {3, 1, 0, 0},  {4, 2, -5, 1}, {5, 2, -5, 1}, {0, 2, 5, 1}, {0, 2, 0, 2},
        {3, 3, 0, 3},  {2, 4, 0, 3},  {5, 4, 0, 3},  {1, 4, 0, 4},  {1, 5, 0, 3}, {4, 5, 0, 3},
        {0, 5, 0, 5},  {0, 6, 0, 3},  {0, 8, 0, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TwinArena::ZoneBox(c.from, c.zone, c.playerX), c.box) << c.from << " " << c.zone;

    TwinArena arena;
    arena.ReadBoxes(ArenaModel());
    // In zone 1 a negative z picks box 0 first; otherwise a positive x picks box 1 and an x of 0
    // box 2. Zone 2 looks at x alone. Zones 6 and 8 have no take-off place.
    const struct {
        int32_t zone;
        Vec3 at;
        int32_t box; // -1: none
    } takeOffs[] = {{0, {5, 0, 5}, 0},   {1, {5, 0, -1}, 0},  {1, {5, 0, 0}, 1}, {1, {0, 0, 0}, 2},
                    {2, {1, 0, 0}, 1},   {2, {0, 0, 9}, 2},   {3, {}, 3},        {4, {}, 4},
                    {5, {}, 5},          {6, {}, -1},         {8, {}, -1}};
    for (const auto& c : takeOffs) {
        // No centre compared below has an x of -1, so a call that returns true without writing the
        // point would be noticed.
        Vec3 out{-1, -1, -1};
        ASSERT_EQ(arena.TakeOffPoint(c.zone, c.at, &out), c.box >= 0) << c.zone;
        if (c.box >= 0) {
            EXPECT_EQ(out.x, arena.flightBoxes[c.box].centre.x) << c.zone << " " << c.at.x << " " << c.at.z;
        }
    }

    const Vec3 player = {7, 3, -9};
    // The expected centres are copied out of the arena, so its boxes must have been read before
    // this table is built. In zones 1 and 2 the twin fires from the opposite box of the pair it
    // takes off from: x 0 takes off from box 2 but fires from box 1. Zone 4 takes the player's x
    // and z at the twin's own height, (7, 2, -9), and zone 8 gives the origin.
    const struct {
        int32_t zone;
        Vec3 at;
        Vec3 expected;
    } firing[] = {
        {0, {5, 2, 0}, arena.flightBoxes[0].centre},  {2, {5, 2, 1}, arena.flightBoxes[2].centre},
        {1, {0, 2, 1}, arena.flightBoxes[1].centre},  {4, {5, 2, 1}, {7, 2, -9}},
        {8, {5, 2, 1}, {0, 0, 0}},
    };
    for (const auto& c : firing) {
        const Vec3 at = arena.AttackPosition(c.zone, c.at, player);
        EXPECT_EQ(at.x, c.expected.x) << c.zone;
        EXPECT_EQ(at.y, c.expected.y) << c.zone;
        EXPECT_EQ(at.z, c.expected.z) << c.zone;
    }
}

TEST_F(TwinArenaTest, TheJointAttackPointsAndTheirOrderByThePlayersZone)
{
    // The points are there without any arena model being read.
    const TwinArena arena;
    EXPECT_EQ(arena.busterPoints[0].z, -120.0f);
    EXPECT_EQ(arena.busterPoints[4].y, 75.0f);
    EXPECT_EQ(arena.busterPoints[5].y, 60.0f);
    const struct {
        int32_t zone;
        std::vector<int32_t> order;
    } cases[] = {{0, {0, 1, 2, 3, 4, 5}}, {1, {1, 0, 2, 3, 5, 4}}, {2, {2, 1, 0, 5, 4, 3}}, {3, {4, 3, 5, 0, 2, 1}},
                 {4, {5, 4, 3, 2, 1, 0}}, {5, {5, 4, 3, 2, 1, 0}}, {6, {4, 1, 5, 2, 3, 0}}, {7, {4, 1, 5, 2, 3, 0}},
                 {8, {4, 1, 5, 2, 3, 0}}};
    // Every order names each of the six points once. Zones 4 and 5 share one order, and so do 6, 7
    // and 8.
    for (const auto& c : cases) {
        const auto order = TwinArena::BusterOrder(c.zone);
        EXPECT_EQ(std::vector<int32_t>(order.begin(), order.end()), c.order) << c.zone;
    }
}

TEST_F(TwinArenaTest, ThePairRulesReadBothTwinsZonesStatesAndCooldowns)
{
    const struct {
        int32_t zoneA, zoneB;
        bool same;
    } zones[] = {{0, 2, true}, {1, 1, true}, {3, 3, true}, {4, 5, true}, {5, 5, true}, {3, 4, false},
                 {2, 3, false}, {6, 6, false}, {7, 6, false}, {0, 8, false}};
    for (const auto& c : zones) {
        // New sides for each row, because a side keeps its last class when it is given a zone
        // without one; a reused side would carry the class of the row before. Zones 6 and 7 have
        // no class, so not even two twins in zone 6 match.
        TwinSide a, b;
        a.SetOwnZone(c.zoneA);
        b.SetOwnZone(c.zoneB);
        EXPECT_EQ(TwinsInSameZone(a, b), c.same) << c.zoneA << " " << c.zoneB;
    }
    // Leaving every zone keeps the last class: a twin that stepped out of zone 1 still counts as in class 1.
    TwinSide out, in;
    out.SetOwnZone(1);
    out.SetOwnZone(TwinArena::kNoZone);
    in.SetOwnZone(2);
    EXPECT_EQ(out.ownZoneClass, 1);
    EXPECT_TRUE(TwinsInSameZone(out, in));

    TaskManager::Init();
    DSRBoss a, b;
    TwinSide sideA, sideB;
    sideA.SetOwnZone(3);
    sideB.SetOwnZone(3);
    // Down takes both the state and the motion: state 8 with motion 42 counts, while the same
    // state with motion 61 does not.
    a.machine.currentIndex = 8;
    a.motionId = 42;
    b.machine.currentIndex = 1;
    EXPECT_TRUE(IsTwinDown(&a));
    EXPECT_FALSE(IsTwinDown(&b));
    EXPECT_FALSE(IsTwinDown(nullptr));
    a.motionId = 61;
    EXPECT_FALSE(IsTwinDown(&a)) << "the final death is not down";
    a.motionId = 42;

    // From here each check breaks one condition and then mends it, so a false result points at
    // that condition: a shared zone class, a twin that is down, and at least one cooldown at 0.
    EXPECT_TRUE(TwinsCanRevive(&a, sideA, &b, sideB));
    sideB.restoreCooldown = 100;
    EXPECT_TRUE(TwinsCanRevive(&a, sideA, &b, sideB)) << "one cooldown at 0 is enough";
    sideA.restoreCooldown = 100;
    EXPECT_FALSE(TwinsCanRevive(&a, sideA, &b, sideB));
    sideA.restoreCooldown = sideB.restoreCooldown = 0;
    sideB.SetOwnZone(4);
    EXPECT_FALSE(TwinsCanRevive(&a, sideA, &b, sideB)) << "apart";
    sideB.SetOwnZone(3);
    a.machine.currentIndex = 1;
    EXPECT_FALSE(TwinsCanRevive(&a, sideA, &b, sideB)) << "neither down";
    EXPECT_FALSE(TwinsCanRevive(&a, sideA, nullptr, sideB)) << "no partner";
    TaskManager::Flush();
}

} // namespace
} // namespace twin_arena_test
