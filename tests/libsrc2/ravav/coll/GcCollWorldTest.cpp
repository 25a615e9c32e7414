/*
 * Exercises a collision world whose objects hang in an octree, checking where an object settles,
 * which objects a query visits and what a hit reports. Inserting or relocating an object gives it
 * a cell and creates the chain of cells down to it, while removing it prunes the chain again, so
 * cell counts show whether the tree stays minimal. Queries walk down from the root or a given
 * cell, while CheckHits starts at the tester's own cell and also climbs through its ancestors. A
 * pre-test callback logs the visits in a shared list, which must be cleared before each query
 * under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CollTestObjects.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

using namespace colltest;

// The objects a pre-test callback was asked about (pair tests: other; queries: self), in call order; it
// answers -1 so that the shape test still runs.
std::vector<GcCollObject*> g_asked;

// Runs before the shape test, so the log holds objects that were considered and then missed as
// well as those that were hit. That makes it a record of which cells were visited.
int32_t LogPreTest(GcCollObject* self, GcCollObject* other, GcHitResult*)
{
    g_asked.push_back(other != nullptr ? other : self);
    return -1;
}

// Counts the cell and all its descendants by recursion, with a null child adding nothing. One
// small object alone in the tree gives 5: the root and one cell at each of depths 1 to 4.
int CountCells(const GcCollCell* cell)
{
    if (cell == nullptr)
        return 0;
    int n = 1;
    for (const GcCollCell* child : cell->children)
        n += CountCells(child);
    return n;
}

// Each test gets a fresh world whose root is a cube from -10000 to 10000 on each axis. Objects
// declared in a test body are destroyed before the fixture, so the world still exists when their
// destructors leave it.
class GcCollWorldTest : public ::testing::Test {
protected:
    GcCollWorldTest() { world.tree.CreateRoot({0, 0, 0}, {10000, 10000, 10000}); }

    GcCollCell* Root() { return world.tree.root; }

    GcCollWorld world;
};

TEST_F(GcCollWorldTest, TreeRefusesASecondRootAndObjectsOfTheWrongWorld)
{
    // The limit of 5 goes with cells at depths 0 to 4: even a box of half extent 1 settles no
    // deeper than depth 4.
    EXPECT_EQ(world.tree.maxDepth, 5);
    EXPECT_FALSE(world.tree.CreateRoot({0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(Root()->halfExtents.x, 10000);

    GcCollWorld rootless;
    EXPECT_EQ(rootless.tree.maxDepth, -1);
    GcCollSphere s;
    SetSphere(s, {0, 0, 0}, 1);
    EXPECT_FALSE(rootless.tree.Insert(&s));
    GcHitResult r;
    // Stale values are planted so that the checks below show the query resets the result even when
    // there is no root to search.
    r.nearest = 1;
    r.count = 3;
    EXPECT_FALSE(rootless.TestSegment({{0, 0, -5}, {0, 0, 1}, 10}, 0, &r));
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.nearest, FLT_MAX);
    EXPECT_FALSE(rootless.TestLine({{0, 0, -5}, {0, 0, 1}, 10}, 0, nullptr));
    EXPECT_FALSE(rootless.CastRay({{0, 0, -5}, {0, 0, 1}, 10}, 0, nullptr));

    EXPECT_FALSE(world.Remove(&s)); // in no cell
    EXPECT_FALSE(world.tree.Insert(nullptr)) << "no object given";
    EXPECT_TRUE(world.tree.Insert(&s));
    // The sphere already sits in a cell, so a second insert is refused rather than linking it
    // twice.
    EXPECT_FALSE(world.tree.Insert(&s));

    GcCollWorld second;
    second.tree.CreateRoot({0, 0, 0}, {10000, 10000, 10000});
    // A world only removes objects held by its own tree; the refusal leaves the sphere's cell as
    // it was.
    EXPECT_FALSE(second.Remove(&s));
    EXPECT_NE(s.cell, nullptr);
    EXPECT_TRUE(world.Remove(&s));
    EXPECT_EQ(s.cell, nullptr);
    EXPECT_FALSE(world.TestSegmentInCell({{0, 0, -5}, {0, 0, 1}, 10}, 0, nullptr, nullptr));
}

TEST_F(GcCollWorldTest, ObjectsSettleInTheDeepestCellThatWhollyContainsThem)
{
    struct Case {
        const char* name;
        Vec3 centre;
        Vec3 halfExtents;
        int32_t depth;
        // Within a digit the upper half counts 1 in x, 2 in y and 4 in z. The box at (9000, -9000,
        // 9000) is high in x and z and low in y at every level, so each digit is 1 + 4 = 5.
        int32_t pathCode; // octal: one digit per level below the leading 1
        float cellHalf;
    } cases[] = {
        {"small, +x +y +z", {1000, 1000, 1000}, {1, 1, 1}, 4, 017000, 625},
        {"small, -x -y -z", {-1000, -1000, -1000}, {1, 1, 1}, 4, 010777, 625},
        {"small, +x -y +z", {9000, -9000, 9000}, {1, 1, 1}, 4, 015555, 625},
        {"exactly filling a child", {5000, 5000, 5000}, {5000, 5000, 5000}, 1, 017, 5000},
        {"exactly filling a depth-4 cell", {625, 625, 625}, {625, 625, 625}, 4, 017000, 625},
        {"across the middle", {0, 0, 0}, {1, 1, 1}, 0, 1, 10000},
        {"wider than the root", {0, 5000, 5000}, {10001, 1, 1}, 0, 1, 10000},
        {"partly outside the root", {9999, 5000, 5000}, {2, 1, 1}, 0, 1, 10000},
        {"wholly outside the root", {20000, 0, 0}, {1, 1, 1}, 0, 1, 10000},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that its destructor empties the tree before the next case;
        // otherwise the cell counts and the list head checked below would include earlier boxes.
        GcCollBox b;
        SetBox(b, c.centre, c.halfExtents);
        ASSERT_TRUE(world.tree.Insert(&b)) << c.name;
        ASSERT_NE(b.cell, nullptr);
        EXPECT_EQ(b.cell->depth, c.depth) << c.name;
        EXPECT_EQ(b.cell->pathCode, c.pathCode) << c.name;
        EXPECT_EQ(b.cell->halfExtents.y, c.cellHalf) << c.name;
        EXPECT_EQ(b.cell->objects, &b);
        EXPECT_EQ(b.cell->tree, &world.tree);
        // Cells exist only along the path to the object, so a box at depth 4 accounts for 5 cells
        // and one held by the root for 1.
        EXPECT_EQ(CountCells(Root()), c.depth + 1) << c.name;
    }
    EXPECT_EQ(CountCells(Root()), 1); // each box pruned its chain on leaving
}

TEST_F(GcCollWorldTest, ObjectsHeldByTheRootAreReachedByEveryQueryAndCheckHits)
{
    GcCollBox wide;
    GcCollSphere outside, nearWide, nearOutside;
    SetBox(wide, {0, 0, 0}, {10001, 1, 1});
    SetSphere(outside, {10000, 5000, 5000}, 10);
    SetSphere(nearWide, {5000, 1.5f, 1.5f}, 1);
    SetSphere(nearOutside, {9995, 5000, 5000}, 1);
    for (GcCollObject* o : {static_cast<GcCollObject*>(&wide), static_cast<GcCollObject*>(&outside),
                            static_cast<GcCollObject*>(&nearWide), static_cast<GcCollObject*>(&nearOutside)})
        world.tree.Insert(o);
    // Reaching x = 10001 and x = 10010, these two fit in no child and stay in the root's own list.
    // That list therefore has to be tested without first rejecting probes that miss the root cube.
    ASSERT_EQ(wide.cell, Root());
    ASSERT_EQ(outside.cell, Root());
    ASSERT_NE(nearOutside.cell, Root());
    ASSERT_NE(nearWide.cell, Root());

    // probes that stay outside the root cube
    const GcCollSegment pastEdge{{10005, 5000, 4000}, {0, 0, 1}, 2000};
    // At x = -10000.5 the probe runs between the cube's face at -10000 and the box's end at
    // -10001, so it hits the box while lying wholly outside the cube.
    const GcCollSegment pastEnd{{-10000.5f, 0, -100}, {0, 0, 1}, 200};
    GcHitResult r;
    EXPECT_TRUE(world.TestSegment(pastEdge, 0, &r));
    EXPECT_EQ(r.other, &outside);
    EXPECT_TRUE(world.TestLine(pastEdge, 0, &r));
    EXPECT_EQ(r.other, &outside);
    EXPECT_TRUE(world.CastRay(pastEdge, 0, &r));
    EXPECT_EQ(r.other, &outside);
    EXPECT_TRUE(world.TestSegment(pastEnd, 0, &r));
    EXPECT_EQ(r.other, &wide);

    EXPECT_TRUE(nearOutside.CheckHits(&r));
    EXPECT_EQ(r.other, &outside);
    // The sphere's centre is 0.5 beyond the box's edge in both y and z, about 0.71 away and so
    // within its radius of 1. The hit is found by climbing from its own cell to the root.
    EXPECT_TRUE(nearWide.CheckHits(&r));
    EXPECT_EQ(r.other, &wide);
}

TEST_F(GcCollWorldTest, RelocateClimbsToTheCommonAncestorAndPrunesTheOldChain)
{
    GcCollSphere s;
    SetSphere(s, {1000, 1000, 1000}, 1);
    world.tree.Insert(&s);
    ASSERT_EQ(s.cell->pathCode, 017000);
    GcCollCell* depth3 = s.cell->parent;

    // within the same depth-3 cell: only the last level changes
    SetSphere(s, {2000, 2000, 2000}, 1);
    EXPECT_TRUE(s.Relocate());
    // At 2000 the sphere is still in the low half at depths 2 and 3 (centres 5000 and 2500), but
    // above the centre 1250 of its depth-3 cell, so only the last digit turns from 0 to 7.
    EXPECT_EQ(s.cell->pathCode, 017007);
    EXPECT_EQ(s.cell->parent, depth3);
    EXPECT_EQ(depth3->children[0], nullptr);
    EXPECT_EQ(CountCells(Root()), 5);

    // into the opposite octant: a new chain down to depth 4, the old one gone, the root kept
    SetSphere(s, {-1000, -1000, -1000}, 1);
    EXPECT_TRUE(s.Relocate());
    EXPECT_EQ(s.cell->pathCode, 010777);
    // Pruning runs all the way up the old branch, since nothing else kept any of its cells in use.
    EXPECT_EQ(Root()->children[7], nullptr);
    EXPECT_NE(Root()->children[0], nullptr);
    EXPECT_EQ(CountCells(Root()), 5);

    // out of the root cube and back
    SetSphere(s, {0, 20000, 0}, 1);
    EXPECT_TRUE(s.Relocate());
    EXPECT_EQ(s.cell, Root());
    EXPECT_EQ(CountCells(Root()), 1);
    SetSphere(s, {-1000, -1000, -1000}, 1);
    EXPECT_TRUE(s.Relocate());
    EXPECT_EQ(s.cell->depth, 4);

    GcCollSphere loose;
    EXPECT_FALSE(loose.Relocate());
}

TEST_F(GcCollWorldTest, RemovingTheLastObjectsPrunesEmptyCellsButNeverTheRoot)
{
    GcCollSphere a, b, c;
    SetSphere(a, {1000, 1000, 1000}, 1);
    SetSphere(b, {1001, 1001, 1001}, 1);
    SetSphere(c, {2000, 2000, 2000}, 1); // a sibling at depth 4
    world.tree.Insert(&a);
    world.tree.Insert(&b);
    world.tree.Insert(&c);
    ASSERT_EQ(a.cell, b.cell);
    EXPECT_EQ(b.cell->objects, &b); // newest first
    EXPECT_EQ(b.next, &a);
    EXPECT_EQ(a.prev, &b);
    // The two branches share the root and depths 1 to 3, then split into two cells at depth 4: 4 +
    // 2 = 6.
    EXPECT_EQ(CountCells(Root()), 6);

    // This pointer stays usable only while a remains in the cell; removing a prunes the cell.
    GcCollCell* shared = a.cell;
    EXPECT_TRUE(world.Remove(&b));
    EXPECT_EQ(shared->objects, &a);
    EXPECT_EQ(a.prev, nullptr);
    EXPECT_EQ(CountCells(Root()), 6);
    EXPECT_TRUE(world.Remove(&a));
    EXPECT_EQ(CountCells(Root()), 5); // the sibling keeps the shared ancestors
    {
        GcCollSphere scoped;
        SetSphere(scoped, {-9000, 9000, -9000}, 1);
        world.tree.Insert(&scoped);
        // The opposite corner shares only the root with the existing branch, so four new cells
        // join the 5.
        EXPECT_EQ(CountCells(Root()), 9);
    }
    EXPECT_EQ(CountCells(Root()), 5); // the destructor left the world
    EXPECT_TRUE(world.Remove(&c));
    EXPECT_EQ(CountCells(Root()), 1);
    // The root is kept even when it is empty and has no children, so the tree can take objects
    // again without another CreateRoot.
    EXPECT_FALSE(GcCollCell::Prune(Root()));
    EXPECT_EQ(world.tree.root, Root());
}

TEST_F(GcCollWorldTest, SegmentQuerySkipsCellsTheSegmentCannotTouch)
{
    GcCollSphere nearby, far;
    SetSphere(nearby, {100, 100, 100}, 10);
    SetSphere(far, {9000, 9000, 9000}, 10);
    world.tree.Insert(&nearby);
    world.tree.Insert(&far);
    nearby.preTest = LogPreTest;
    far.preTest = LogPreTest;
    const float k = 1.0f / std::sqrt(3.0f);
    // The third number reaches both ways from the centre: 50 along the diagonal is about 28.9 per
    // axis, so the segment covers roughly 71 to 129 on each axis and never comes near the far
    // sphere's cells.
    const GcCollSegment diagonal{{100, 100, 100}, {k, k, k}, 50}; // its line runs through both

    g_asked.clear();
    GcHitResult r;
    EXPECT_TRUE(world.TestSegment(diagonal, 0, &r));
    EXPECT_EQ(g_asked, std::vector<GcCollObject*>{&nearby});
    EXPECT_EQ(r.count, 1);

    g_asked.clear();
    EXPECT_TRUE(world.TestLine(diagonal, 0, &r));
    // Line and ray ignore the length, so both spheres are asked and the nearer one has to win.
    EXPECT_EQ(g_asked.size(), 2u);
    EXPECT_EQ(r.other, &nearby);
    g_asked.clear();
    EXPECT_TRUE(world.CastRay(diagonal, 0, &r));
    EXPECT_EQ(g_asked.size(), 2u);

    // from the far end only the far sphere is asked; queries from a cell go no higher
    g_asked.clear();
    const GcCollSegment farEnd{{9000, 9000, 9000}, {k, k, k}, 50};
    EXPECT_TRUE(world.TestSegment(farEnd, 0, &r));
    EXPECT_EQ(g_asked, std::vector<GcCollObject*>{&far});
    r.Init();
    // The line would also hit the nearby sphere, but the search starts at the far sphere's cell
    // and sees only what is there or below.
    EXPECT_TRUE(world.TestLineInCell(diagonal, 0, far.cell, &r));
    EXPECT_EQ(r.other, &far);
    EXPECT_FALSE(world.TestSegmentInCell(diagonal, 0, far.cell, &r));
}

TEST_F(GcCollWorldTest, QueriesKeepTheNearestHitWhateverTheVisitingOrder)
{
    // Probed from +z downwards, first (octant 4) is the nearest, but octant 0 is visited before it: second,
    // then masked (one cell, newest first), then first.
    GcCollSphere first, second, masked;
    SetSphere(first, {-3000, -3000, 100}, 10);
    SetSphere(second, {-3000, -3000, -100}, 10);
    SetSphere(masked, {-3000, -3000, -50}, 10);
    // The query's mask excludes objects that share a bit with it. Passing bit 6 drops this sphere,
    // and passing 0 below drops none.
    masked.groupMask = 1u << 6;
    for (GcCollObject* o : {static_cast<GcCollObject*>(&first), static_cast<GcCollObject*>(&masked),
                            static_cast<GcCollObject*>(&second)})
        world.tree.Insert(o);
    ASSERT_EQ(second.cell, masked.cell);
    const GcCollSegment down{{-3000, -3000, 500}, {0, 0, -1}, 1000};
    GcHitResult r;
    for (auto query : {&GcCollWorld::TestSegment, &GcCollWorld::TestLine, &GcCollWorld::CastRay}) {
        EXPECT_TRUE((world.*query)(down, 1u << 6, &r));
        ASSERT_EQ(r.count, 2);
        EXPECT_EQ(r.GetRecord(0)->object, &second);
        EXPECT_EQ(r.GetRecord(1)->object, &first);
        // The probe starts at z = 500 and the first sphere's top is at 110, so the distance is
        // 390. The second sphere's top at -90 gives 590, which is recorded earlier but must not
        // remain the nearest.
        EXPECT_FLOAT_EQ(r.nearest, 390);
        EXPECT_FLOAT_EQ(r.point.z, 110);
        EXPECT_EQ(r.PickNearest(), r.GetRecord(1));
    }
    EXPECT_TRUE(world.TestSegment(down, 0, &r));
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.GetRecord(1)->object, &masked);
    EXPECT_FALSE(world.TestSegment(down, 0xFFFFFFFFu, nullptr));
}

// Tester O at depth 3 with five neighbours in its own cell, one object below it, one in each ancestor's
// own list, and two in cells beside its own.
TEST_F(GcCollWorldTest, CheckHitsTestsItsSubtreeAndAncestorsButNeverSiblings)
{
    GcCollSphere o, neighbours[5], below, inDepth2, inDepth1, inRoot, sibling, otherOctant;
    // Centred on its depth-3 cell, the sphere straddles all the dividing planes there and cannot
    // sink to depth 4.
    SetSphere(o, {8750, 8750, 8750}, 10);
    world.tree.Insert(&o);
    for (int k = 0; k < 5; ++k) {
        SetSphere(neighbours[k], {8750.0f + 20.0f * float(k + 1), 8750, 8750}, 10);
        world.tree.Insert(&neighbours[k]);
    }
    SetSphere(below, {8125, 8125, 8125}, 10);
    SetSphere(inDepth2, {7500, 7500, 7500}, 10);
    SetSphere(inDepth1, {5000, 5000, 5000}, 10);
    SetSphere(inRoot, {0, 0, 0}, 10);
    SetSphere(sibling, {6250, 6250, 6250}, 10);
    SetSphere(otherOctant, {-5000, -5000, -5000}, 10);
    for (GcCollObject* x : {&below, &inDepth2, &inDepth1, &inRoot, &sibling, &otherOctant})
        world.tree.Insert(x);
    ASSERT_EQ(o.cell->pathCode, 01777);
    ASSERT_EQ(neighbours[4].cell, o.cell);
    ASSERT_EQ(below.cell->parent, o.cell);
    ASSERT_EQ(inDepth2.cell, o.cell->parent);
    ASSERT_EQ(inDepth1.cell, o.cell->parent->parent);
    ASSERT_EQ(inRoot.cell, Root());
    ASSERT_EQ(sibling.cell->parent, o.cell->parent);

    // Only the tester carries the callback, so the log lists what it was tested against; its own
    // absence from the list shows that it skips itself.
    o.preTest = LogPreTest;
    g_asked.clear();
    GcHitResult r;
    EXPECT_TRUE(o.CheckHits(&r)); // the first neighbour touches
    // The order is the tester's own cell newest first, then the cells below it, then the ancestors
    // from the parent up to the root. The two objects in cells beside that path must not appear.
    const std::vector<GcCollObject*> expected = {&neighbours[4], &neighbours[3], &neighbours[2], &neighbours[1],
                                                 &neighbours[0], &below, &inDepth2, &inDepth1, &inRoot};
    EXPECT_EQ(g_asked, expected);
    EXPECT_EQ(r.count, 1);
    // The centres are 20 apart and the radii add up to 20, so bare touching counts as a hit; the
    // next neighbour is 40 away.
    EXPECT_EQ(r.other, &neighbours[0]);
    EXPECT_EQ(r.tolerance, 10);
}

CallbackLog g_hits;
// Starts as true so that a later false proves that the callback ran and found the sweep already
// ended.
bool g_sweptDuringHit = true;

void LogHit(GcCollObject* self, GcCollObject* other, GcHitResult* result)
{
    g_hits.Note(self, other, result);
    g_sweptDuringHit = self->Swept();
}

// A sphere that jumps through a thin wall in one step: its start and end both miss the wall, the path
// between them does not.
TEST_F(GcCollWorldTest, SweptSphereHitsTheWallItJumpsThrough)
{
    GcCollBox wall;
    SetBox(wall, {0, 2000, 2000}, {0.1f, 5, 5});
    world.tree.Insert(&wall);
    GcCollSphere ball;
    SetSphere(ball, {-10, 2000, 2000}, 0.5f);
    world.tree.Insert(&ball);
    ball.onHit = LogHit;
    ASSERT_EQ(ball.cell->depth, 4);

    g_hits = {};
    // The climb to the root does reach the wall, but the ball's surface ends at -9.5 and the wall
    // begins at -0.1.
    EXPECT_FALSE(ball.CheckHits(nullptr));
    EXPECT_EQ(g_hits.calls, 0);

    ball.velocity = {20, 0, 0};
    // Builds the sweep from the velocity and moves the ball to a cell that holds the whole path.
    // Without this step the new velocity would not yet count in the test.
    ball.UpdatePlacement();
    EXPECT_TRUE(ball.Swept());
    EXPECT_EQ(ball.cell, Root()); // the path straddles x = 0
    GcHitResult r;
    EXPECT_TRUE(ball.CheckHits(&r));
    // CheckHits uses up the sweep: it is over before onHit runs and stays off afterwards, though
    // the ball keeps the cell chosen for its path.
    EXPECT_FALSE(ball.Swept());
    EXPECT_EQ(ball.cell, Root());
    EXPECT_EQ(r.other, &wall);
    EXPECT_EQ(r.tolerance, 0.5f);
    EXPECT_EQ(g_hits.calls, 1);
    EXPECT_EQ(g_hits.self, &ball);
    EXPECT_EQ(g_hits.other, &wall);
    EXPECT_EQ(g_hits.result, &r);
    EXPECT_FALSE(g_sweptDuringHit);

    // landed beyond the wall, standing still
    SetSphere(ball, {10, 2000, 2000}, 0.5f);
    ball.velocity = {0, 0, 0};
    EXPECT_FALSE(ball.CheckHits(&r));
    // Without a sweep the ball needs room only for itself, so it is back in a cell at the lowest
    // level. The call count stays at 1 because a miss does not run onHit.
    EXPECT_EQ(ball.cell->depth, 4);
    EXPECT_EQ(g_hits.calls, 1);

    GcCollSphere loose;
    EXPECT_FALSE(loose.CheckHits(&r));
}

TEST(GcCollWorld, StartMakesTheGameWorldOnce)
{
    GcCollWorld* world = StartGcCollWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world, g_GcCollWorld);
    ASSERT_NE(world->tree.root, nullptr);
    EXPECT_EQ(world->tree.maxDepth, 5);
    EXPECT_EQ(world->tree.root->centre.x, 0);
    EXPECT_EQ(world->tree.root->halfExtents.z, 10000);
    // A repeated start returns the existing world instead of replacing it, so pointers to it and
    // objects held in it stay valid.
    EXPECT_EQ(StartGcCollWorld(), world);
}

} // namespace
