/*
 * Builds small models in memory and checks how groups of nodes, gathered by the start of their
 * name, are shown and hidden by distance from the camera. A group is built from a near distance, a
 * model, a name and a far distance, and each update then takes a camera record whose negated
 * values give the point to measure from. Nodes between the two distances keep the visibility they
 * had, so the order of the updates matters to the results. The last test covers the separate table
 * from pickup types to event bits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../model/Gm2Fixture.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/world/StageNodeGroups.h"

namespace {

class StageNodeGroups : public testing::Test {
protected:
    // The image goes into the fixture's list, which keeps its bytes until the test is over; the
    // model returned is the caller's to release.
    Model* Build(std::vector<Gm2Writer::Node> roots)
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        writer.roots = std::move(roots);
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        return Model::CreateFromImage(images.back()->data(), images.back()->size(), 0, true, false, nullptr, 0);
    }
    static Gm2Writer::Node At(const char* name, float x, float z)
    {
        Gm2Writer::Node node = Gm2Node(name);
        node.translation[0] = x;
        node.translation[2] = z;
        return node;
    }

    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
};

TEST_F(StageNodeGroups, NodesShowNearAndHideFarWithABandBetweenThatKeepsTheirState)
{
    // Two lamps at 35 from the camera's point and one other node; a second root's lamp is found too.
    Model* model = Build({Gm2Node("ROOT", {At("LAMP_A", 35, 0), At("POST", 0, 0)}), At("LAMP_B", 0, 35)});
    ASSERT_NE(model, nullptr);
    model->UpdateMatrices(nullptr, true);
    NodeGroup group;
    group.Build(30, model, "LAMP", 40);
    ASSERT_EQ(group.Count(), 2);
    ModelNode* a = group.Node(0);
    ModelNode* b = group.Node(1);
    // Opposite states on two lamps at the same distance: 35 lies between 30 and 40, so an update
    // that forced either state would change one of them.
    a->visible = 1;
    b->visible = 0;
    group.Update(0, 0); // camera record (0, 0): the point (0, 0)
    EXPECT_EQ(a->visible, 1) << "shown at 35 stays shown";
    EXPECT_EQ(b->visible, 0) << "hidden at 35 stays hidden";
    // Lamp A is 5 away and is shown; lamp B is sqrt(35^2 + 30^2), about 46, and is hidden.
    group.Update(-35, -5); // the point (35, 5): lamp A close, lamp B far
    EXPECT_EQ(a->visible, 1);
    EXPECT_EQ(b->visible, 0);
    // Lamp B comes within 30 and is shown, while lamp A at about 36.4 is between the distances and
    // keeps its state.
    group.Update(0, -10); // the point (0, 10): lamp B at 25, lamp A at sqrt(35^2 + 10^2) < 40
    EXPECT_EQ(b->visible, 1);
    EXPECT_EQ(a->visible, 1);
    // From the point (0, 60) lamp A is about 69.5 away, past the far distance of 40.
    group.Update(0, -60);
    EXPECT_EQ(a->visible, 0) << "hidden at the far distance or beyond";

    NodeGroup none;
    none.Build(30, model, "TREE", 40);
    EXPECT_EQ(none.Count(), 0);
    none.Update(0, 0); // nothing to do, nothing touched

    EXPECT_EQ(SetModelNodeVisible("POST", model, false), model->FindNodeByName("POST"));
    EXPECT_EQ(model->FindNodeByName("POST")->visible, 0);
    EXPECT_EQ(SetModelNodeVisible("NOPE", model, false), nullptr);
    // Released last, because a and b point to nodes of this model.
    Model::Release(model);
}

TEST_F(StageNodeGroups, AGroupHoldsAtMostAHundredNodes)
{
    std::vector<Gm2Writer::Node> children;
    // 20 more than a group holds; the surplus is left out and the build goes on.
    for (int i = 0; i < 120; ++i)
        children.push_back(Gm2Node("GRASS"));
    Model* model = Build({Gm2Node("ROOT", children)});
    ASSERT_NE(model, nullptr);
    NodeGroup group;
    group.Build(1, model, "GRASS", 2);
    EXPECT_EQ(group.Count(), NodeGroup::kMaxNodes);
    Model::Release(model);
}

TEST_F(StageNodeGroups, PickupsMapToTheirEventBitsAndUnknownTypesCountAsTaken)
{
    const struct {
        int32_t type;
        int32_t bit;
    } cases[] = {{201, 968}, {208, 966}, {219, 946}, {226, 939}, {227, 956}, {234, 960}, {209, -1}, {229, -1}};
    // A bit of -1 marks a type that is no pickup; 209 and 229 show that the range of types has
    // gaps.
    for (const auto& c : cases) {
        EXPECT_EQ(PickupEventBit(c.type), c.bit) << c.type;
        EXPECT_EQ(IsPickupType(c.type), c.bit >= 0) << c.type;
    }
    // 209 has no event bit to read, so the answer comes from the type alone.
    EXPECT_TRUE(IsPickupTaken(209));
    // Without a progress record every event bit reads clear.
    EXPECT_FALSE(IsPickupTaken(210));
}

} // namespace
