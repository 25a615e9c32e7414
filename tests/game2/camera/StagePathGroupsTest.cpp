// The stage's path groups: kept with their objects up to the table's size, and cleared with a new spawn
// interval only when the table holds a group.
#include <gtest/gtest.h>

#include "game2/camera/StagePathGroups.h"
#include "game2/model/ModelNode.h"
#include "platform/crt/CrtRand.h"

namespace {

// A group node with children linked in order.
struct NodeGroup {
    // Links the first children objects as a sibling list; at most 6 fit the array. The last one's
    // nextSibling stays null and ends the list. The links point into this very object, so it must
    // not be copied or moved.
    explicit NodeGroup(int children)
    {
        for (int i = 0; i < children; ++i) {
            objects[i].parent = &group;
            if (i > 0)
                objects[i - 1].nextSibling = &objects[i];
        }
        group.firstChild = children > 0 ? &objects[0] : nullptr;
    }
    ModelNode group{};
    ModelNode objects[6]{};
};

class StagePathGroupsTest : public ::testing::Test {
protected:
    // The node groups are locals of the tests and already gone here, so clearing may drop its node
    // pointers but not follow them.
    void TearDown() override { table.Clear(); }
    StagePathGroups table;
};


TEST_F(StagePathGroupsTest, AGroupKeepsItsObjectsInOrderUpToItsCount)
{
    NodeGroup three(3), five(5);
    ASSERT_TRUE(table.Add(&three.group, 3));
    // Four of five children are asked for, so the fifth is left out.
    ASSERT_TRUE(table.Add(&five.group, 4));
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.At(0).node, &three.group);
    ASSERT_EQ(table.At(0).count, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.At(0).objects[i], &three.objects[i]) << i;
    EXPECT_EQ(table.At(1).count, 4) << "only the objects the stage placed";
    EXPECT_EQ(table.At(1).objects[3], &five.objects[3]);

    NodeGroup two(2);
    ASSERT_TRUE(table.Add(&two.group, 6));
    EXPECT_EQ(table.At(2).count, 2) << "a count past the children keeps the children there are";
    // Neither a null node nor a negative count takes an entry, so the count stays at 3.
    EXPECT_FALSE(table.Add(nullptr, 1));
    EXPECT_FALSE(table.Add(&two.group, -1));
    EXPECT_EQ(table.Count(), 3);
}

TEST_F(StagePathGroupsTest, TheTableHoldsThreeHundredGroups)
{
    NodeGroup one(1);
    for (int i = 0; i < StagePathGroups::kCapacity; ++i)
        ASSERT_TRUE(table.Add(&one.group, 1)) << i;
    EXPECT_FALSE(table.Add(&one.group, 1)) << "full";
    EXPECT_EQ(table.Count(), 300);
}

TEST_F(StagePathGroupsTest, AClearEmptiesTheTableAndDrawsTheSpawnIntervalOnlyWhenItHeldAGroup)
{
    CrtSrand(1);
    table.Clear();
    EXPECT_EQ(table.SpawnInterval(), 0.0f) << "an empty table draws nothing";
    // Had the empty clear drawn a number, 41 would be used up and the second value would come
    // here.
    EXPECT_EQ(CrtRand(), 41) << "the runtime's first value from seed 1 is still to come";

    NodeGroup three(3);
    table.Add(&three.group, 3);
    // Seeds again because the check above consumed the first value. The clear now draws 41, giving
    // 7.5 + 5 * 41 / 32768, about 7.506.
    CrtSrand(1);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.At(0).node, nullptr);
    EXPECT_EQ(table.At(0).objects, nullptr);
    EXPECT_FLOAT_EQ(table.SpawnInterval(), 7.5f + 5.0f * (41.0f / 32768.0f));
    ASSERT_TRUE(table.Add(&three.group, 3)) << "the freed entries take groups again";
}

} // namespace
