// The high-detail areas as the stage set-up measures them, their covered nodes, masked nodes and the
// point queries.
#include <gtest/gtest.h>

#include "game2/model/ModelNode.h"
#include "game2/stage/Stage.h"
#include "support/game2/StageAreaFixture.h"

TEST(StageAreas, AStageWithoutAreasHasNoAreaMemoryAndCountsAsLoaded)
{
    // No area is added or set up here, so what follows is how the stage answers when its area
    // table is empty.
    StageAreaFixture f;
    EXPECT_EQ(f.stage.areaCount, 0);
    EXPECT_EQ(CountSlotBlocks(f.stage), 0);
    // With no areas the loaded count is 4 and not 0, and the wait reports done at once. Code that
    // compares this count must not take it for a number of existing areas.
    EXPECT_EQ(f.stage.CountLoadedAreas(), 4);
    EXPECT_TRUE(f.stage.WaitAreasLoaded());
    f.Frames(3);
    EXPECT_EQ(f.store.modelReads.size(), 0u);
}

TEST(StageAreas, MeasuresEachAreaNodeIntoItsRectangleAndTheBounds)
{
    StageAreaFixture f;
    // The numbers are three corner points of x, y, z. Their x runs from 10.5 to 110.75 and their z
    // from -40 to 30.5, and each limit may come from a different point.
    f.AddShape("AREA005", {10.5f, 0, -20.25f, 110.75f, 3, 30.5f, 50, 9, -40});
    f.AddArea(0, -300, -200, 0, 100);
    f.Setup();
    EXPECT_EQ(CountSlotBlocks(f.stage), 0) << "blocks come with the first reads";
    EXPECT_EQ(f.stage.areaCount, 2);
    // The table is indexed by area number, not by order of finding: the node AREA005 fills entry 5
    // although the stage has two areas.
    const StageArea& a = f.stage.areas[5];
    EXPECT_TRUE(a.defined);
    EXPECT_FALSE(a.requested);
    EXPECT_TRUE(a.outOfView);
    EXPECT_EQ(a.loadState, 0);
    EXPECT_EQ(a.slot, -1);
    EXPECT_FLOAT_EQ(a.corner.x, 10.5f);
    EXPECT_FLOAT_EQ(a.corner.z, -40.0f);
    EXPECT_FLOAT_EQ(a.size.x, 100.25f);
    EXPECT_FLOAT_EQ(a.size.z, 70.5f);
    EXPECT_FLOAT_EQ(a.centre.x, 60.625f);
    EXPECT_FLOAT_EQ(a.centre.z, -4.75f);
    // The integer limits drop the fraction towards zero. So 110.75 becomes 110 and 30.5 becomes
    // 30, and below zero the centre -4.75 becomes -4, where rounding down would give -5.
    EXPECT_EQ(a.minX, 10);
    EXPECT_EQ(a.maxX, 110);
    EXPECT_EQ(a.minZ, -40);
    EXPECT_EQ(a.maxZ, 30);
    EXPECT_EQ(a.centreX, 60);
    EXPECT_EQ(a.centreZ, -4);
    // The stage bounds join both rectangles: the low x and the high z come from area 0, the low z
    // and the high x from area 5. They keep the fractions that the integer limits lose.
    EXPECT_FLOAT_EQ(f.stage.boundsMin.x, -300.0f);
    EXPECT_FLOAT_EQ(f.stage.boundsMin.z, -40.0f);
    EXPECT_FLOAT_EQ(f.stage.boundsMax.x, 110.75f);
    EXPECT_FLOAT_EQ(f.stage.boundsMax.z, 100.0f);
    EXPECT_EQ(f.stage.boundsMin.y, 0.0f);
}

TEST(StageAreas, OneStageWidensSixAreasAndItsBoundsIncludeThem)
{
    // Every area 0..1000 square; the widened ones reach past it.
    const struct {
        int32_t area;
        int32_t minX, maxX, minZ, maxZ;
    } widened[] = {
        {11, -300, 1000, 0, 1000}, {13, 0, 1000, -200, 1000}, {14, 0, 1000, -200, 1000},
        {21, 0, 1500, 0, 1100},    {22, 0, 1400, 0, 1000},    {38, -1000, 1300, -100, 1100},
        {12, 0, 1000, 0, 1000},
    };
    // Stage 73 is the one that widens. Stage 72 runs the same areas as a control, and there every
    // rectangle must stay 0..1000. Area 12 is in the list as the area that stays unchanged even in
    // stage 73.
    for (const int32_t stageIndex : {73, 72}) {
        StageAreaFixture f;
        for (const auto& w : widened)
            f.AddArea(w.area, 0, 1000, 0, 1000);
        f.Setup(stageIndex);
        for (const auto& w : widened) {
            const StageArea& a = f.stage.areas[w.area];
            const bool wide = stageIndex == 73;
            EXPECT_EQ(a.minX, wide ? w.minX : 0) << stageIndex << " area " << w.area;
            EXPECT_EQ(a.maxX, wide ? w.maxX : 1000) << stageIndex << " area " << w.area;
            EXPECT_EQ(a.minZ, wide ? w.minZ : 0) << stageIndex << " area " << w.area;
            EXPECT_EQ(a.maxZ, wide ? w.maxZ : 1000) << stageIndex << " area " << w.area;
        }
        // The bounds must be taken from the widened limits. In stage 73 the low x of -1000 comes
        // from area 38, the low z of -200 from areas 13 and 14, and the high x of 1500 from area
        // 21.
        EXPECT_FLOAT_EQ(f.stage.boundsMin.x, stageIndex == 73 ? -1000.0f : 0.0f);
        EXPECT_FLOAT_EQ(f.stage.boundsMin.z, stageIndex == 73 ? -200.0f : 0.0f);
        EXPECT_FLOAT_EQ(f.stage.boundsMax.x, stageIndex == 73 ? 1500.0f : 1000.0f);
        EXPECT_FLOAT_EQ(f.stage.boundsMax.z, stageIndex == 73 ? 1100.0f : 1000.0f);
    }
}

TEST(StageAreas, NodesWhoseNumberIsNoFreeAreaNumberAreLeftOut)
{
    StageAreaFixture f;
    f.AddArea(3, 0, 100, 0, 100);
    f.AddShape("AREA003", {500, 0, 500, 600, 0, 600}); // taken already
    // Numbers run from 0 to 43, so 44 is the first one too high. The names after it try a negative
    // number, a name shorter than the prefix and a number too large for 32 bits.
    f.AddShape("AREA044", {0, 0, 0, 1, 0, 1});
    f.AddShape("AREA-01", {0, 0, 0, 1, 0, 1});
    f.AddShape("ARE", {0, 0, 0, 1, 0, 1});
    f.AddShape("AREA99999999999", {0, 0, 0, 1, 0, 1});
    f.AddShape("AREA 43", {0, 0, 0, 1, 0, 1}); // atoi skips the blank
    f.Setup();
    EXPECT_EQ(f.stage.areaCount, 2);
    EXPECT_TRUE(f.stage.areas[3].defined);
    // The first node to claim a number keeps it: the limit is still 100 and not the 600 of the
    // second AREA003.
    EXPECT_EQ(f.stage.areas[3].maxX, 100);
    EXPECT_TRUE(f.stage.areas[43].defined);
    // Counting over the whole table shows that no refused name marked some other entry, which
    // areaCount alone would not tell.
    int32_t defined = 0;
    for (const StageArea& a : f.stage.areas)
        defined += a.defined;
    EXPECT_EQ(defined, 2);
}

TEST(StageAreas, CoveredNodesComeFromTheAreaDescription)
{
    StageAreaFixture f;
    f.AddRow(4);
    f.Setup();
    // The address is made up and gets compared, not followed. The finder below knows one name, so
    // ROOF yields null and the area must still end up with WALL.
    ModelNode* const wall = reinterpret_cast<ModelNode*>(uintptr_t(64));
    const auto find = [wall](const char* name) { return std::string(name) == "WALL" ? wall : nullptr; };
    const std::string text = "#AREA 2 #LOADHIDE ROOF WALL #LOADHIDEEND #AREAEND #EOF";
    EXPECT_TRUE(f.stage.ReadNodeSet(text.data(), int32_t(text.size()), find));
    EXPECT_EQ(f.stage.areas[2].coveredNode, wall);
    EXPECT_EQ(f.stage.areas[1].coveredNode, nullptr);

    const std::string open = "#AREA 2 #LOADHIDE WALL #LOADHIDEEND #AREAEND";
    // Without the closing "#EOF" the read fails, and it also clears the node found by the read
    // before. A failed read therefore leaves the area with no covered node, not with the old one.
    EXPECT_FALSE(f.stage.ReadNodeSet(open.data(), int32_t(open.size()), find));
    EXPECT_EQ(f.stage.areas[2].coveredNode, nullptr);
}

TEST(StageAreas, MaskedNodesAreHiddenWhileTheAreaIsLoaded)
{
    StageAreaFixture f;
    f.AddRow(2);
    f.Setup();
    // The last argument is the visibility, so false hides the node. The name is given in lower
    // case but hidden as DOOR01, since names are turned to upper case.
    f.stage.SetAreaMaskedNode(1, "door01", false); // before loading: only listed
    f.Look(150, 50, 150, 500);
    f.Frames(12);
    ASSERT_EQ(f.stage.areas[1].loadState, kAreaShown);
    Model* model = f.stage.areas[1].model;
    EXPECT_TRUE(f.store.hidden[model]["DOOR01"]);

    f.stage.SetAreaMaskedNode(1, "Lamp", false);
    EXPECT_TRUE(f.store.hidden[model]["LAMP"]);
    // Showing a node again also takes its name off the list. DOOR01 was listed first, so the count
    // falls from 2 to 1 and LAMP moves up to index 0.
    f.stage.SetAreaMaskedNode(1, "DOOR01", true);
    EXPECT_FALSE(f.store.hidden[model]["DOOR01"]);
    ASSERT_EQ(f.stage.areas[1].maskedCount, 1);
    EXPECT_EQ(std::string(f.stage.areas[1].maskedNames[0], 4), "LAMP");

    // The list holds 32 names. Of N0 to N39 the first 32 stay, N31 is the last, and the eight
    // after it are dropped without disturbing the others.
    for (int32_t i = 0; i < 40; ++i)
        f.stage.SetAreaMaskedNode(0, ("N" + std::to_string(i)).c_str(), false);
    EXPECT_EQ(f.stage.areas[0].maskedCount, 32);
    EXPECT_EQ(std::string(f.stage.areas[0].maskedNames[31]), "N31");

    // Area numbers outside the table or of no area change nothing.
    for (const int32_t number : {-1, 2, 43, 44, 1000})
        f.stage.SetAreaMaskedNode(number, "X", false);
    EXPECT_EQ(f.stage.areas[1].maskedCount, 1);
    EXPECT_EQ(f.stage.areas[2].maskedCount, 0);
}

TEST(StageAreas, PointQueriesFindOnlyLoadedAreasStrictlyInside)
{
    StageAreaFixture f;
    f.AddRow(3);
    f.Setup();
    f.Look(50, 50, 50, 500);
    // The areas are already measured here, but none is loaded yet, so the same kind of query that
    // succeeds after the frames finds nothing.
    EXPECT_EQ(f.stage.FindAreaAt(50, 50), -1);
    f.Frames(20);
    EXPECT_TRUE(f.stage.AreAllRequestedAreasLoaded());
    EXPECT_EQ(f.stage.FindAreaAt(150, 50), 1);
    EXPECT_EQ(f.stage.FindAreaAt(100, 50), -1); // on the edge between areas 0 and 1
    EXPECT_EQ(f.stage.FindAreaAt(250, 100), -1);
    EXPECT_EQ(f.stage.FindAreaCollisionAt(150, 50), f.stage.areas[1].collision);
    EXPECT_NE(f.stage.areas[1].collision, nullptr);
    // Every requested area was loaded a moment ago. The rebuild request alone, with no frame run
    // after it, must turn the answer to false.
    f.stage.RequestRebuild();
    EXPECT_FALSE(f.stage.AreAllRequestedAreasLoaded());
}

TEST(StageAreas, ACoveredNodeHidesOnlyWhileItsAreaIsLoadedRequestedAndInView)
{
    StageAreaFixture f;
    f.AddRow(1);
    f.Setup();
    ModelNode covered{};
    ModelNode child{};
    // Both links are set by hand, because hiding the covered node has to reach the nodes below it
    // too.
    covered.firstChild = &child;
    child.parent = &covered;
    f.stage.areas[0].coveredNode = &covered;
    StageArea& a = f.stage.areas[0];
    const struct {
        uint8_t loaded, requested, outOfView;
        bool visible;
    } cases[] = {
        {0, 0, 0, true}, {1, 0, 0, true}, {0, 1, 0, true}, {1, 1, 0, false}, {1, 1, 1, true},
    };
    // One node goes through all cases in order, so the last one also shows that a node hidden by
    // the case before it becomes visible again once its area is out of view.
    for (const auto& c : cases) {
        a.loaded = c.loaded;
        a.requested = c.requested;
        a.outOfView = c.outOfView;
        f.stage.UpdateCoveredNodes();
        EXPECT_EQ(covered.visible, c.visible ? 1 : 0) << int(c.loaded) << int(c.requested) << int(c.outOfView);
        EXPECT_EQ(child.visible, covered.visible);
    }
    // The nodes are locals declared after the fixture and so are destroyed before it. The area
    // must let go of them first, and its loaded mark, set by hand, is taken back as well.
    a.loaded = 0;
    a.coveredNode = nullptr;
}
