/*
 * Loads navigation graphs from big-endian images built in memory, then checks the node queries and
 * the roles that mark a search's ends. An image holds a node count, all positions of 12 bytes
 * each, then one terminated link list per node. Loading turns these into nodes, links and a table
 * of straight distances between all pairs. A refused image must leave the graph as it was, loaded
 * or not. Queries and role changes follow a successful load and work on node indices, with -1 for
 * none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game2/enemy/NavGraph.h"
#include "support/BeImageWriter.h"
#include "support/game2/NavGraphImageWriter.h"
#include "support/game2/StageCollisionModel.h"

namespace {

// Loads the image from a block of exactly its size, so a read past it shows under the sanitizers.
bool LoadExact(NavGraph& graph, const Bytes& image)
{
    // The copy has no bytes of the writer's buffer behind it. An empty image is passed as null, so
    // it takes the null path of Load.
    const std::vector<uint8_t> block(image);
    return graph.Load(block.empty() ? nullptr : block.data(), uint32_t(block.size()));
}

TEST(NavGraphLoad, ABigEndianImageGivesNodesLinksAndDistances)
{
    // Node 0 links to 1 twice, node 1 has an empty list and node 2 links back to 0, which covers
    // repeats, an empty list between two filled ones, and links to a lower index.
    NavGraphImageWriter w;
    w.Node({0, 0, 0}, {1, 2, 1});
    w.Node({3, 4, 0}, {});
    w.Node({0, 0, -2.5f}, {0});
    const Bytes image = w.Build();
    // The first word is the count, in big-endian order.
    ASSERT_EQ(image[3], 3);

    NavGraph graph;
    EXPECT_EQ(graph.IsLoaded(), 0);
    ASSERT_TRUE(LoadExact(graph, image));
    EXPECT_EQ(graph.IsLoaded(), 1);
    ASSERT_EQ(graph.nodeCount, 3);
    EXPECT_EQ(graph.nodes[1].position.x, 3.0f);
    EXPECT_EQ(graph.nodes[1].position.y, 4.0f);
    EXPECT_EQ(graph.nodes[2].position.z, -2.5f);
    EXPECT_EQ(graph.nodes[2].id, 2);
    // No search has reached the node yet, so it has no parent.
    EXPECT_EQ(graph.nodes[2].parent, -1);
    EXPECT_STREQ(graph.nodes.tag, "SVGRN");

    // Each list in image order, a repeated target a link of its own.
    std::vector<int32_t> from0;
    for (const NavLink& link : graph.links[0]) {
        EXPECT_EQ(link.from, 0);
        // The weight is 1 whatever the length of the link: nodes 0 and 1 lie 5 units apart.
        EXPECT_EQ(link.weight, 1.0);
        from0.push_back(link.to);
    }
    EXPECT_EQ(from0, (std::vector<int32_t>{1, 2, 1}));
    EXPECT_TRUE(graph.links[1].empty());
    ASSERT_EQ(graph.links[2].size(), 1u);
    EXPECT_EQ(graph.links[2].front().to, 0);

    // Offsets of 3 and 4 give 5. The table is symmetric although node 1 has no link back to node
    // 0.
    EXPECT_EQ(graph.distances[0][1], 5.0f);
    EXPECT_EQ(graph.distances[1][0], 5.0f);
    EXPECT_EQ(graph.distances[2][2], 0.0f);
    EXPECT_EQ(graph.distances[0][2], 2.5f) << "unlinked pairs have their distance too";
    EXPECT_EQ(graph.totalCost.count, 3);
    EXPECT_STREQ(graph.costFromStart.tag, "SvASTR");

    // The image is read, never changed: it loads again.
    const Bytes before = image;
    // Loads straight from the image, not through LoadExact, whose copy would hide a write to it.
    // The second load replaces the three nodes rather than adding to them.
    ASSERT_TRUE(graph.Load(image.data(), uint32_t(image.size())));
    EXPECT_EQ(image, before);
    EXPECT_EQ(graph.nodeCount, 3);
}

TEST(NavGraphLoad, AnImageWithoutNodesLoadsAndHasNoNearestNode)
{
    NavGraph graph;
    // Four zero bytes are a count of 0, a complete image with no positions and no lists.
    ASSERT_TRUE(LoadExact(graph, Bytes(4, 0)));
    EXPECT_EQ(graph.IsLoaded(), 1);
    EXPECT_EQ(graph.nodeCount, 0);
    EXPECT_EQ(graph.GetNearestNode({0, 0, 0}), -1);
    EXPECT_EQ(graph.GetNealestVisibleNode({0, 0, 0}), -1);
    EXPECT_FALSE(graph.Load(nullptr, 0)) << "a null image";
    EXPECT_EQ(graph.IsLoaded(), 1) << "changes nothing";
}

TEST(NavGraphLoad, AnImageThatIsNotWellFormedIsRefusedWholeWithoutReadingPastIt)
{
    NavGraphImageWriter good;
    good.Node({0, 0, 0}, {1});
    good.Node({10, 0, 0}, {0, 2});
    good.Node({20, 0, 0});
    // Changes only the count that is written; the positions and lists stay those of three nodes,
    // so the two disagree.
    const auto withCount = [&](int32_t count) {
        NavGraphImageWriter w = good;
        w.count = count;
        return w.Build();
    };
    const auto patchedLink = [&](uint32_t value) {
        Bytes image = good.Build();
        // The first link of node 0 stands right after the three positions.
        BeImageWriter patch;
        patch.Bytes() = image;
        // 4 bytes of count and 3 positions of 12 bytes put the first link at byte 40.
        patch.Put32(4 + 12 * 3, value);
        return patch.Bytes();
    };
    const auto cut = [&](size_t bytes) {
        Bytes image = good.Build();
        image.resize(image.size() - bytes);
        return image;
    };
    struct Case {
        const char* what;
        Bytes image;
    };
    // Valid links are 0 to 2, so 3 is the first one past the nodes. A count of 4 needs 4 + 4 * 12
    // = 52 of the 64 bytes, which leaves three words for four lists that each need a terminator.
    // The last case keeps 30 bytes: the count, two positions and 2 bytes of the third.
    const std::vector<Case> cases = {
        {"no count", Bytes{0, 0}},
        {"a negative count", withCount(-1)},
        {"the most negative count", withCount(INT32_MIN)},
        {"a count past the cap", withCount(kNavMaxNodes + 1)},
        {"a huge count", withCount(20000)},
        {"more nodes than positions", withCount(4)},
        {"a link past the nodes", patchedLink(3)},
        {"a negative link", patchedLink(uint32_t(-2))},
        {"the last terminator missing", cut(4)},
        {"the link section missing", cut(4 * 5)},
        {"a position cut short", cut(good.Build().size() - 30)},
    };
    // Each image is tried on an empty graph and on a loaded one, since a load that stored its
    // values before checking all of the image could pass the first and still spoil the second.
    for (const Case& c : cases) {
        NavGraph fresh;
        EXPECT_FALSE(LoadExact(fresh, c.image)) << c.what;
        EXPECT_EQ(fresh.IsLoaded(), 0) << c.what;
        EXPECT_EQ(fresh.nodeCount, 0) << c.what;

        // A loaded graph keeps what it had.
        NavGraph loaded;
        ASSERT_TRUE(LoadExact(loaded, good.Build()));
        EXPECT_FALSE(LoadExact(loaded, c.image)) << c.what;
        EXPECT_EQ(loaded.IsLoaded(), 1) << c.what;
        EXPECT_EQ(loaded.nodeCount, 3) << c.what;
        EXPECT_EQ(loaded.distances[0][2], 20.0f) << c.what;
    }

    // Bytes after the last terminator are not the graph's.
    Bytes padded = good.Build();
    padded.resize(padded.size() + 28, 0xAB);
    NavGraph graph;
    EXPECT_TRUE(LoadExact(graph, padded));
    // Node 2 has the last list, the one that would grow if the padding were read as links.
    EXPECT_EQ(graph.links[2].size(), 0u);
}

TEST(NavGraphQueries, TheNearestVisibleNodeLiesWithin100UnitsAndSeesThePoint)
{
    struct Case {
        const char* what;
        std::vector<Vec3> nodes;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"exactly 100 units away is still a candidate", {{100, 0, 0}}, 0},
        {"slightly farther is not, even alone", {{100.01f, 0, 0}}, -1},
        {"equally near: the lower index", {{0, 0, 50}, {50, 0, 0}, {0, 0, -50}}, 0},
        {"the nearer one wins", {{0, 0, 60}, {0, 0, 40}}, 1},
        {"a nearer node behind the wall does not see the point", {{-20, 0, 0}, {0, 0, 30}}, 1},
    };
    // The wall stands at x = -10 over z -5 to 5. The line from (-20, 0, 0) to the origin crosses
    // it at z = 0, while the one from (0, 0, 30) never reaches that x. It stays up to the end of
    // the test, so the plain query below finds node 1 through it.
    StageWall wall(-10, -5, 5);
    for (const Case& c : cases) {
        NavGraphImageWriter w;
        for (const Vec3& p : c.nodes)
            w.Node(p);
        NavGraph graph;
        ASSERT_TRUE(LoadExact(graph, w.Build()));
        EXPECT_EQ(graph.GetNealestVisibleNode({0, 0, 0}), c.expected) << c.what;
    }

    // The plain nearest node has neither range nor sight.
    NavGraphImageWriter w;
    w.Node({500, 0, 0});
    w.Node({-20, 0, 0});
    NavGraph graph;
    ASSERT_TRUE(LoadExact(graph, w.Build()));
    EXPECT_EQ(graph.GetNearestNode({0, 0, 0}), 1);
    // A disabled node is still found.
    graph.DisableNode(1);
    EXPECT_EQ(graph.GetNearestNode({0, 0, 0}), 1);
}

TEST(NavGraphQueries, NodeRolesMarkTheSearchEndsAndTakeNodesOut)
{
    NavGraphImageWriter w;
    for (int i = 0; i < 3; ++i)
        w.Node({float(i), 0, 0});
    NavGraph graph;
    ASSERT_TRUE(LoadExact(graph, w.Build()));

    // Three nodes make 0 to 2 the valid indices; a refused role leaves both marks at -1.
    EXPECT_FALSE(graph.SetNodeRole(-1, kNavRoleStart));
    EXPECT_FALSE(graph.SetNodeRole(3, kNavRoleGoal));
    EXPECT_EQ(graph.startNode, -1);
    EXPECT_EQ(graph.goalNode, -1);

    EXPECT_TRUE(graph.SetNodeRole(1, kNavRoleStart));
    EXPECT_EQ(graph.startNode, 1);
    // The start becomes its own parent, unlike the -1 of a freshly loaded node.
    EXPECT_EQ(graph.nodes[1].parent, 1);
    EXPECT_TRUE(graph.SetNodeRole(2, kNavRoleGoal));
    EXPECT_EQ(graph.goalNode, 2);
    EXPECT_TRUE(graph.CanSearch());

    // Disabling overwrites the node's id with -1, and enabling puts its own index back. Enabling
    // also clears whichever mark the node held, so a goal has to be set again afterwards.
    EXPECT_TRUE(graph.SetNodeRole(2, kNavRoleDisable));
    EXPECT_EQ(graph.nodes[2].id, -1);
    EXPECT_EQ(graph.goalNode, 2) << "disabling keeps the mark";
    EXPECT_TRUE(graph.SetNodeRole(2, kNavRoleEnable));
    EXPECT_EQ(graph.nodes[2].id, 2);
    EXPECT_EQ(graph.goalNode, -1) << "enabling drops it";
    EXPECT_TRUE(graph.SetNodeRole(1, kNavRoleEnable));
    EXPECT_EQ(graph.startNode, -1);
    EXPECT_TRUE(graph.SetNodeRole(0, 9)) << "another role is accepted";
    EXPECT_EQ(graph.nodes[0].id, 0);

    // The forms without the range test write no node outside the graph.
    graph.SetStartNode(7);
    graph.DisableNode(-4);
    // The mark takes the index as given, even past the nodes. CanSearch then answers false: 7 is
    // no node, and the goal was dropped above.
    EXPECT_EQ(graph.startNode, 7);
    EXPECT_FALSE(graph.CanSearch());
}

} // namespace
