#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game2/enemy/NavGraph.h"
#include "game2/enemy/NavGraphs.h"
#include "game2/enemy/NavPath.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ByteImage.h"
#include "support/engine/OsLogCapture.h"
#include "support/game2/NavGraphImageWriter.h"
#include "support/game2/StageCollisionModel.h"
#include "support/ravav/RslWriter.h"

namespace {

bool Same(const Vec3& a, const Vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

float Distance(const Vec3& a, const Vec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The enemy stands at kFrom and wants kTo; the wall at x = 30 over z -20..20 stands between them. Node
// positions away from the wall's line see past its ends.
constexpr Vec3 kFrom = {-10, 1, 0};
constexpr Vec3 kTo = {70, 1, 0};
constexpr Vec3 kNearFrom = {0, 1, 0};
constexpr Vec3 kNearTo = {60, 1, 0};
constexpr Vec3 kAround = {31, 1, 45};

class NavPathPlan : public ::testing::Test {
protected:
    void TearDown() override { FreeNavGraphs(); }

    // The stage's graphs from a "PATHFIND" table of these images, as the stage's load builds them.
    void LoadStageGraphs(const std::vector<Bytes>& images)
    {
        RslWriter table;
        for (size_t i = 0; i < images.size(); ++i)
            table.Item("G" + std::to_string(i), images[i]);
        list = std::make_unique<AlignedImage>(table.Build(true));
        RslTable* opened = RslTable::Open(list->data(), list->size);
        ASSERT_NE(opened, nullptr);
        LoadNavGraphs(opened, "TEST");
    }
    NavGraph& Graph() { return NavGraphArray[0]; }

    // A chain 0 -> 1 -> ... -> n-1 from beside kFrom to beside kTo, its inner nodes out past the wall.
    static Bytes Chain(int32_t n)
    {
        NavGraphImageWriter w;
        for (int32_t i = 0; i < n; ++i) {
            const Vec3 at = i == 0 ? kNearFrom : i == n - 1 ? kNearTo : Vec3{60.0f * float(i) / float(n - 1), 1, 40};
            w.Node(at, i + 1 < n ? std::vector<int32_t>{i + 1} : std::vector<int32_t>{});
        }
        return w.Build();
    }

    StageWall wall{30, -20, 20};
    std::unique_ptr<AlignedImage> list;
    NavPath path;
};

TEST_F(NavPathPlan, TheTargetAloneWhenItIsInSightOrNoGraphCanBeUsed)
{
    NavGraphImageWriter w;
    w.Node(kNearFrom, {1});
    w.Node(kNearTo);
    struct Case {
        const char* what;
        std::vector<Bytes> graphs;
        int32_t graphIndex;
        Vec3 to;
    };
    const std::vector<Case> cases = {
        {"a target in sight, with a graph", {w.Build()}, 0, {-10, 1, 30}},
        {"no graph, through the wall", {}, 0, kTo},
        {"an index past the graphs, through the wall", {w.Build()}, 1, kTo},
        {"a negative index", {w.Build()}, -1, kTo},
        {"a graph that did not load, through the wall", {Bytes{0, 0, 0, 9}}, 0, kTo},
    };
    for (const Case& c : cases) {
        FreeNavGraphs();
        LoadStageGraphs(c.graphs);
        path.graphIndex = c.graphIndex;
        int32_t last = -5;
        const Vec3* answer = path.FindPath(kFrom, c.to, &last);
        EXPECT_EQ(answer, &path.target) << c.what;
        EXPECT_EQ(last, 0) << c.what;
        EXPECT_EQ(path.lastIndex, 0) << c.what;
        EXPECT_TRUE(Same(path.points[0], c.to)) << c.what;
        EXPECT_TRUE(Same(path.target, c.to)) << c.what;
        if (NavGraphCount > 0) {
            EXPECT_EQ(Graph().startNode, -1) << c.what << ": no node was looked for";
        }
    }
}

// Entries the stage cannot use are reported with the stage and the entry and left not loaded: one that is
// not an image, and one whose distance table would take the stage's graphs past their budget; a later
// entry that fits in what is left still loads.
TEST_F(NavPathPlan, RefusedGraphsAreReportedAndTheStagesGraphsKeepWithinTheirTableBudget)
{
    const auto Grid = [](int32_t n) {
        NavGraphImageWriter w;
        for (int32_t i = 0; i < n; ++i)
            w.Node({float(i % 64), 1.0f, float(i / 64)}, {});
        return w.Build();
    };
    OsLogCapture log;
    LoadStageGraphs({Chain(4), Bytes{0, 0, 0, 9, 1, 2}, Grid(kNavMaxNodes), Grid(3000)});
    ASSERT_EQ(NavGraphCount, 4);
    EXPECT_EQ(NavGraphArray[0].IsLoaded(), 1);
    EXPECT_EQ(NavGraphArray[1].IsLoaded(), 0);
    EXPECT_EQ(NavGraphArray[2].IsLoaded(), 0) << "a full-size table on top of the first graph is past the budget";
    EXPECT_EQ(NavGraphArray[3].IsLoaded(), 1);
    EXPECT_EQ(log.Count("stage 'TEST' entry 1 is not a navigation image"), 1u);
    EXPECT_EQ(log.Count("stage 'TEST' entry 2 (4096 nodes) would take the stage's graphs past"), 1u);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(NavPathPlan, BothPointsOnOneNodeGiveTheNodeThenTheTarget)
{
    NavGraphImageWriter w;
    w.Node(kAround);
    LoadStageGraphs({w.Build()});
    int32_t last = -1;
    const Vec3* answer = path.FindPath(kFrom, kTo, &last);
    ASSERT_EQ(answer, PathScratch);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(path.lastIndex, 1);
    EXPECT_TRUE(Same(answer[0], kAround));
    EXPECT_TRUE(Same(answer[1], kTo));
    EXPECT_TRUE(Same(path.points[0], kAround));
    EXPECT_TRUE(Same(path.points[1], kTo));

    // Smoothed, the three points become ten: from the enemy's position to short of the target.
    Graph().smooth = 1;
    answer = path.FindPath(kFrom, kTo, &last);
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(Graph().simplifiedPath.size(), 3u);
    ASSERT_EQ(Graph().smoothedPath.size(), 10u);
    EXPECT_TRUE(Same(Graph().smoothedPath.front(), kFrom));
    const Vec3 end = Graph().smoothedPath.back();
    EXPECT_GT(Distance(end, kTo), 0.5f);
    EXPECT_LT(Distance(end, kTo), Distance(kAround, kTo) / 4) << "near the target, on the last segment";
    EXPECT_EQ(last, 8) << "the enemy's position dropped";
    EXPECT_TRUE(Same(path.points[8], end));
}

TEST_F(NavPathPlan, OneWayLinksLeadForwardButNotBack)
{
    NavGraphImageWriter w;
    const int32_t a = w.Node(kNearFrom);
    const int32_t b = w.Node(kAround);
    const int32_t c = w.Node(kNearTo);
    w.Link(a, b);
    w.Link(b, c);
    LoadStageGraphs({w.Build()});

    int32_t last = -1;
    const Vec3* forward = path.FindPath(kFrom, kTo, &last);
    ASSERT_NE(forward, nullptr);
    // Found over A, B and C; the points that straight segments make unneeded are gone.
    EXPECT_EQ(Graph().rawPath.size(), 5u);
    EXPECT_EQ(Graph().nodes[c].parent, b);
    EXPECT_EQ(Graph().nodes[a].parent, a);
    ASSERT_EQ(last, 1);
    EXPECT_TRUE(Same(forward[0], kAround));
    EXPECT_TRUE(Same(forward[1], kTo));

    // Back: no link leads from C; nothing the path held changes.
    path.points[0] = {1, 2, 3};
    path.lastIndex = 7;
    last = 7;
    EXPECT_EQ(path.FindPath(kTo, kFrom, &last), nullptr);
    EXPECT_EQ(path.lastIndex, 7);
    EXPECT_EQ(last, 7);
    EXPECT_TRUE(Same(path.points[0], {1, 2, 3}));
    EXPECT_EQ(Graph().searching, 0);
    EXPECT_EQ(Graph().pathFound, 0);

    // Neither point near a node that sees it: no plan.
    EXPECT_EQ(path.FindPath({-200, 1, 0}, kTo, &last), nullptr);
    // A disabled start node is never opened.
    Graph().SetNodeRole(a, kNavRoleDisable);
    EXPECT_EQ(path.FindPath(kFrom, kTo, &last), nullptr);
}

TEST_F(NavPathPlan, AThrottleAboveZeroRefusesEveryPlanUntilItIsLowered)
{
    LoadStageGraphs({Chain(3)});
    Graph().searchThrottle = 1;
    int32_t last = -1;
    EXPECT_EQ(path.FindPath(kFrom, kTo, &last), nullptr);
    EXPECT_EQ(path.FindPath(kFrom, kFrom, &last), nullptr) << "even for a target in sight";
    EXPECT_FALSE(Graph().TryLockSearch());
    EXPECT_FALSE(Graph().Search());
    DecrementNavGraphThrottles();
    EXPECT_EQ(Graph().searchThrottle, 0);
    EXPECT_NE(path.FindPath(kFrom, kTo, &last), nullptr);
    EXPECT_EQ(Graph().searchThrottle, -1) << "each plan past the refusal sets it back";
    EXPECT_TRUE(Graph().TryLockSearch());
}

TEST_F(NavPathPlan, APlanLongerThanThePathsPointsIsRefusedWithoutWritingPastThem)
{
    struct Case {
        int32_t nodes;
        bool planned;
    };
    // Unsimplified, a chain of n nodes plans n + 1 points after the enemy's position.
    for (const Case c : {Case{99, true}, Case{100, false}}) {
        FreeNavGraphs();
        LoadStageGraphs({Chain(c.nodes)});
        Graph().simplify = 0;
        path.lastIndex = 3;
        int32_t last = 3;
        const Vec3* answer = path.FindPath(kFrom, kTo, &last);
        ASSERT_EQ(answer != nullptr, c.planned) << c.nodes;
        EXPECT_EQ(Graph().pathFound, 1) << "the search itself found the route";
        EXPECT_EQ(path.lastIndex, c.planned ? kNavPathPoints - 1 : 3) << c.nodes;
        if (c.planned) {
            EXPECT_TRUE(Same(path.points[kNavPathPoints - 1], kTo));
        }
    }

    // Past the shared scratch: the graph hands out nothing.
    FreeNavGraphs();
    LoadStageGraphs({Chain(kPathScratchPoints + 10)});
    NavGraph& graph = Graph();
    graph.simplify = 0;
    graph.SetNodeRole(0, kNavRoleStart);
    graph.SetNodeRole(graph.nodeCount - 1, kNavRoleGoal);
    ASSERT_TRUE(graph.Search());
    Vec3* points = nullptr;
    int32_t last = -1;
    EXPECT_FALSE(graph.GetPath(&points, &last));
    EXPECT_EQ(points, nullptr);
}

TEST(NavGraphSearch, AmongEquallyGoodOpenNodesTheOneOpenedLastIsExpandedFirst)
{
    // From S two nodes of equal cost lead to G; G's parent tells which was expanded first.
    for (const bool xFirst : {true, false}) {
        NavGraphImageWriter w;
        const int32_t s = w.Node({0, 0, 0});
        const int32_t x = w.Node({10, 0, 10});
        const int32_t y = w.Node({10, 0, -10});
        const int32_t g = w.Node({20, 0, 0});
        w.Link(s, xFirst ? x : y);
        w.Link(s, xFirst ? y : x);
        w.Link(x, g);
        w.Link(y, g);
        NavGraph graph;
        const Bytes image = w.Build();
        ASSERT_TRUE(graph.Load(image.data(), uint32_t(image.size())));
        graph.simplify = 0;
        graph.SetNodeRole(s, kNavRoleStart);
        graph.SetNodeRole(g, kNavRoleGoal);
        ASSERT_TRUE(graph.Search());
        EXPECT_EQ(graph.nodes[g].parent, xFirst ? y : x);
        EXPECT_EQ(graph.rawPath.size(), 5u);
        EXPECT_EQ(graph.searching, 0);
    }
}

TEST(NavGraphSearch, WithTheHeightLimitAPointBetweenHeightStepsStaysExceptInThePassesFirstStep)
{
    // A clear path of five points whose last two stand 12 units higher.
    const std::list<Vec3> raw = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 12, 0}, {40, 12, 0}};
    struct Case {
        uint8_t heightLimit;
        std::vector<float> xs;
    };
    for (const Case& c : {Case{1, {0, 20, 40}}, Case{0, {0, 40}}}) {
        NavGraph graph;
        graph.heightLimit = c.heightLimit;
        graph.rawPath = raw;
        graph.SimplifyPath();
        std::vector<float> xs;
        for (const Vec3& p : graph.simplifiedPath)
            xs.push_back(p.x);
        EXPECT_EQ(xs, c.xs) << int(c.heightLimit);
        EXPECT_EQ(graph.rawPath.size(), 5u) << "the found path stays";
    }
}

TEST(NavGraphSearch, SmoothingNeedsThreePointsAndGivesFivePerSegment)
{
    NavGraph graph;
    graph.simplifiedPath = {{0, 0, 0}, {10, 0, 0}};
    graph.SmoothPath();
    EXPECT_TRUE(graph.smoothedPath.empty());
    graph.simplifiedPath = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}};
    graph.SmoothPath();
    ASSERT_EQ(graph.smoothedPath.size(), 20u);
    // On a straight line the samples stay on it and keep their order.
    float x = -1;
    for (const Vec3& p : graph.smoothedPath) {
        EXPECT_GT(p.x, x);
        EXPECT_EQ(p.y, 0.0f);
        x = p.x;
    }
    EXPECT_EQ(graph.smoothedPath.front().x, 0.0f);
    EXPECT_LT(x, 40.0f);
}

} // namespace
