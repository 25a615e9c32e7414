/*
 * Checks the debug helpers that climb a node's parents and draw node axes, using a fake model and
 * a fake line drawer that records each call. The fixture builds five nodes with distinct matrices,
 * so a recorded arrow or axis set can be traced to its node by value. The tests then compare the
 * records, in call order, with the parent chain.
 */
#include <gtest/gtest.h>

#include "support/game2/FakeDebugLines.h"
#include "support/game2/FakeModelNodes.h"
#include "support/game2/MatrixExpect.h"
#include "game2/model/ModelNodeDebug.h"

namespace {

// root <- spine <- neck <- head, and a second root.
class ModelNodeDebug : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* names[] = {"root", "spine", "neck", "head", "prop"};
        const int32_t parents[] = {-1, 0, 1, 2, -1};
        for (int32_t i = 0; i < 5; ++i) {
            Matrix44 world = kMatrix44Identity;
            world.SetRow(3, {float(i), 0.0f, 0.0f, 1.0f});
            // Without this the nodes would differ in position only, and a direction taken from the
            // wrong node would still pass.
            world.m[0][1] = float(i) * 0.5f;
            model.nodes.push_back({names[i], parents[i], world});
        }
    }

    FakeModelNodes model;
    FakeDebugLines lines;
};

TEST_F(ModelNodeDebug, AncestorsStopAtTheRoot)
{
    struct Case {
        const char* name;
        int32_t levels;
        int32_t expected; // node index, -1 for none
    };
    // Climbing past the top gives the root, not null: nine levels above head is still node 0, and
    // prop, a root itself, stays at 4. Only an unknown name gives null.
    const Case cases[] = {
        {"head", 0, 3}, {"head", 1, 2}, {"head", 3, 0}, {"head", 9, 0}, {"prop", 2, 4}, {"tail", 1, -1},
    };
    for (const Case& c : cases) {
        ModelNode* node = GetAncestorNode(model, c.name, c.levels);
        EXPECT_EQ(node, c.expected < 0 ? nullptr : FakeModelNodes::NodePointer(c.expected)) << c.name << c.levels;
    }
}

TEST_F(ModelNodeDebug, EveryNodeIsNamedAndDrawnAsThreeArrows)
{
    VisitNodeNames(model);
    EXPECT_EQ(model.nameQueries, 5);

    DrawNodeAxes(model, lines, 0.25f);
    ASSERT_EQ(lines.arrows.size(), 15u);
    const Vec4 colours[3] = {kDebugRed, kDebugGreen, kDebugBlue};
    // Arrows come node by node, three each: arrow 7 belongs to node 7 / 3 = 2 and to axis 7 % 3 =
    // 1, the green one.
    for (size_t i = 0; i < 15; ++i) {
        const FakeDebugLines::Arrow& arrow = lines.arrows[i];
        const Matrix44& world = model.nodes[i / 3].world;
        EXPECT_TRUE(Vec4Near(arrow.position, world.Row(3), 0.0f)) << i;
        EXPECT_TRUE(Vec4Near(arrow.direction, world.Row(int(i % 3)), 0.0f)) << i;
        EXPECT_TRUE(Vec4Near(arrow.colour, colours[i % 3], 0.0f)) << i;
        EXPECT_EQ(arrow.length, 0.25f);
    }
    EXPECT_TRUE(lines.axes.empty());
}

TEST_F(ModelNodeDebug, ChainAxesClimbUpToTheGivenLevels)
{
    DrawNodeChainAxes(model, lines, "head", 2);
    // The start node counts as well, so two levels give three entries: head, neck, spine.
    ASSERT_EQ(lines.axes.size(), 3u);
    EXPECT_EQ(lines.axes[0].m, model.nodes[3].world);
    EXPECT_EQ(lines.axes[2].m, model.nodes[1].world);

    // The fake keeps adding to its list, so it is emptied before each new count.
    lines.axes.clear();
    DrawNodeChainAxes(model, lines, "neck", 10);
    EXPECT_EQ(lines.axes.size(), 3u); // neck, spine, root

    lines.axes.clear();
    DrawNodeChainAxes(model, lines, "missing", 3);
    EXPECT_TRUE(lines.axes.empty());
    EXPECT_TRUE(lines.arrows.empty());
}

} // namespace
