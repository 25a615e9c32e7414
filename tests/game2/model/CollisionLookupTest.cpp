/*
 * Checks two lookups: finding a node by name in a loaded collision model, and asking an installed
 * hit test whether a segment meets a triangle. The first test writes a model image, loads it and
 * searches the node tree. The second relies on a hit test held in global state, so it installs a
 * fake that records its calls and removes it again before reading the record.
 */
#include <gtest/gtest.h>

#include "game2/model/CollisionLookup.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "support/game2/FakeSegmentTriangleHitTest.h"
#include "support/ravav/GclfWriter.h"
#include "support/game2/MatrixExpect.h"

namespace {

GclfWriter::Node SphereNode(const char* name, std::vector<GclfWriter::Node> children = {})
{
    GclfWriter::Node node;
    node.name = name;
    node.type = kGclfSphere;
    node.radius = 1.0f;
    node.children = std::move(children);
    return node;
}

TEST(CollisionLookup, FindNodeSearchesEachRootsSubtreeBeforeTheNextRoot)
{
    // ARM -> (ELBOW -> HAND, FINGERTIP), then a second root named HAND.
    GclfWriter writer;
    writer.nodes = {SphereNode("ARM", {SphereNode("ELBOW", {SphereNode("HAND")}), SphereNode("FINGERTI")}), SphereNode("HAND")};
    const AlignedImage image(writer.Build());
    GcCollModel model;
    ASSERT_TRUE(model.Load(image.data(), image.size));

    // The parent tells the two nodes apart: the second root named HAND has none, and a search that
    // took all roots before their children would return that one.
    GcCollNode* hand = NodeTree::FindNode(&model, "hand");
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->parent, nullptr) << "the deep HAND under the first root, not the second root";
    EXPECT_EQ(hand->parent->Name(), GcPackName8("ELBOW"));

    // Longer names match on their first 8 characters, upper-cased.
    GcCollNode* tip = NodeTree::FindNode(&model, "FingertipOfTheLeftHand");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Name(), GcPackName8("FINGERTI"));

    EXPECT_EQ(NodeTree::FindNode(&model, "ARM"), model.firstNode);
    EXPECT_EQ(NodeTree::FindNode(&model, "LEG"), nullptr);
    EXPECT_EQ(NodeTree::FindNode(&model, nullptr), nullptr);
    EXPECT_EQ(NodeTree::FindNode(nullptr, "ARM"), nullptr);
}

TEST(CollisionLookup, TriangleHitsGoThroughTheStageTestWithTheirFaceRule)
{
    const Vec4 triangle[3] = {{0, 0, 0, 1}, {0, 0, 4, 1}, {4, 0, 0, 1}};
    const Vec4 start = {1, 5, 1, 1};
    const Vec4 end = {1, -5, 1, 1};
    Vec4 point = kVec4Zero;
    Vec4 normal = kVec4Zero;

    // Nothing installed: nothing is hit.
    EXPECT_FALSE(SegmentHitsTriangle(start, end, triangle, point, normal));

    FakeSegmentTriangleHitTest stage;
    stage.answer = true;
    stage.point = {1, 0, 1, 1};
    stage.normal = {0, 16, 0, 0};
    InstallSegmentTriangleHitTest(&stage);
    EXPECT_TRUE(SegmentHitsTriangle(start, end, triangle, point, normal));
    EXPECT_TRUE(Vec4Near(point, stage.point, 0.0f));
    EXPECT_TRUE(Vec4Near(normal, stage.normal, 0.0f));
    stage.answer = false;
    // The ends are swapped here so that the recorded call can show they are passed on in the order
    // given.
    EXPECT_FALSE(SegmentHitsTriangleFront(end, start, triangle, point, normal));
    // The fake is a local, so its pointer must not stay installed after the test returns.
    InstallSegmentTriangleHitTest(nullptr);

    // Two calls, not three: the query made before the install never reached the fake.
    ASSERT_EQ(stage.calls.size(), 2u);
    EXPECT_FALSE(stage.calls[0].rejectBackFaces);
    EXPECT_TRUE(stage.calls[1].rejectBackFaces);
    EXPECT_TRUE(Vec4Near(stage.calls[1].start, end, 0.0f));
    EXPECT_TRUE(Vec4Near(stage.calls[1].end, start, 0.0f));
    EXPECT_TRUE(Vec4Near(stage.calls[1].triangle[2], triangle[2], 0.0f));
}

} // namespace
