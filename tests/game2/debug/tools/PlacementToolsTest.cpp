// The developer placement tools: the common-object placer over the stage's "CMNMODEL" table, the path
// tester and the height tweak, each driven a frame at a time by the pad layer's flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "console/os/OsReport.h"
#include "game2/debug/tools/CmnObjPlacer.h"
#include "game2/debug/tools/NavPathTester.h"
#include "game2/model/ViewFrustum.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/ByteImage.h"
#include "support/ravav/RslWriter.h"

namespace {

// The log observer is a plain function without a data pointer, so the lines it receives have to go
// into a global.
std::vector<std::string> g_placerLog;

// A stage list whose "CMNMODEL" table, one level down, holds the models of the given names.
void OpenModelTable(FakeStageManager& stage, std::unique_ptr<AlignedImage>& bytes,
                    std::initializer_list<const char*> names)
{
    RslWriter models, area, list;
    // The nested tables carry no string table of their own; the outer list keeps its default.
    models.stringTable = area.stringTable = false;
    for (const char* name : names)
        models.Item(name, Bytes(16, 0));
    area.Table("CMNMODEL", models);
    list.Table("AREA", area);
    // The caller keeps the bytes, because the table opened on the next line is given their address
    // and has to find them there for as long as it is used.
    bytes = std::make_unique<AlignedImage>(list.Build(true));
    stage.stageList = RslTable::Open(bytes->data(), bytes->size);
}

// One frame with exactly these buttons held, and those of pressed pressed this frame as well.
void ToolPad(std::initializer_list<int32_t> held, std::initializer_list<int32_t> pressed = {})
{
    // Clearing the triggers as well makes each call a new frame, so pressing the same button in
    // two calls counts as two presses.
    GcPad::ClearButtons();
    for (int32_t button : held)
        GcPad::State().buttons[button].hold = 1;
    // A button pressed this frame is also held, so both records are set.
    for (int32_t button : pressed) {
        GcPad::State().buttons[button].hold = 1;
        GcPad::State().buttons[button].trigger = 1;
    }
}

// The text of a row of the debug grid from column on, as far as it holds printable ASCII codes.
std::string GridText(int32_t row, int32_t column)
{
    std::string text;
    for (uint32_t c = uint32_t(column); c < kGcDebugColumns; ++c) {
        const uint16_t code = GcDebugGrid[row][c];
        // A space is 0x20 and so ends the text, as does an empty cell. Reading from an empty cell
        // therefore gives an empty string, which the tests use to show that nothing was written
        // there.
        if (code < 0x21 || code > 0x7e)
            break;
        text += char(code);
    }
    return text;
}

// Drawing tools: the render layer recording what is drawn, and a stage manager.
class PlacementToolsView : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        GcPad::ClearButtons();
        GcDebugTextClear();
    }
    void TearDown() override
    {
        GcPad::ClearButtons();
        GcDebugTextClear();
        GcDrawFixture::TearDown();
    }

    FakeStageManager stage;
    // Owns the bytes that the stage's list was opened on.
    std::unique_ptr<AlignedImage> stageBytes;
};

// The tools over an actor manager, with a player standing at height 100 and the log captured. The
// pad, the debug grid, the view frustum and the log observer are global, so the constructor sets
// them up and the destructor puts them back.
class PlacementTools : public ActorManagerFixture {
protected:
    PlacementTools()
    {
        ViewFrustum::Reset(); // everything in view
        player = BuildPlayer();
        player->position = {0.0f, 100.0f, 0.0f};
        GcPad::ClearButtons();
        GcDebugTextClear();
        g_placerLog.clear();
        OsSetLogObserver([](const char* message) { g_placerLog.push_back(message); });
    }
    ~PlacementTools() override
    {
        // Taken out again so that messages from later tests do not end up in the log kept here.
        OsSetLogObserver(nullptr);
        GcPad::ClearButtons();
        GcDebugTextClear();
        ViewFrustum::Reset();
    }

    void StageWithModels(std::initializer_list<const char*> names) { OpenModelTable(stage, stageBytes, names); }

    static void Pad(std::initializer_list<int32_t> held, std::initializer_list<int32_t> pressed = {})
    {
        ToolPad(held, pressed);
    }

    FakeActor* player;
    std::unique_ptr<AlignedImage> stageBytes;
};

TEST(CmnObjPlacerName, TheFourthToSeventhCharactersGiveTheType)
{
    // Up to four digits are read after the first three characters. "OBJ99999" gives 9999 because
    // the fifth digit is dropped, and "OBJ12" ends early and gives 12. With no digit in the fourth
    // place, a name too short to have one, or a null name, the result is -1.
    const struct {
        const char* name;
        int32_t type;
    } cases[] = {
        {"OBJ0123x", 123}, {"OBJ0042.GM2", 42}, {"OBJ12", 12}, {"OBJ99999", 9999},
        {"OBJx123", -1},   {"OBJ", -1},         {"AB", -1},    {nullptr, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CmnObjPlacer::TypeOfName(c.name), c.type) << (c.name != nullptr ? c.name : "null");
}

TEST_F(PlacementToolsView, ThePlacerListsTheTableMarksTheSelectionAndDrawsItsCursor)
{
    CmnObjPlacer placer;
    placer.cursor = {5.0f, -2.0f, 30.0f};
    placer.Display();
    // The first Display runs before any list is open and must cope with that.
    EXPECT_EQ(placer.entryCount, 0);
    EXPECT_EQ(GridText(5, 4), "") << "no table, no list";
    EXPECT_TRUE(Begun().empty()) << "and no cube";

    OpenModelTable(stage, stageBytes, {"OBJ0123x", "OBJ0200a", "OBJ0031b"});
    // Picks the middle of the three names. They are listed from row 5 down with their text at
    // column 5, so the mark is looked for in row 6, column 4.
    placer.selected = 1;
    placer.Display();
    ASSERT_FALSE(Begun().empty());
    // Collects the bounds of all drawn vertices, so the test does not depend on how the cube is
    // split up or in which order it is drawn.
    float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
    for (const GcBegun& begun : Begun())
        for (uint32_t i = 0; i < begun.count; ++i) {
            const GcVertex v = VertexOf(begun, i, false);
            EXPECT_EQ(v.colour, CmnObjPlacer::kCubeColour);
            const float p[3] = {v.x, v.y, v.z};
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], p[axis]);
                high[axis] = std::max(high[axis], p[axis]);
            }
        }
    // The centre lies 10 above the cursor, -2 + 10 = 8, so the cube reaches from -2 to 18 in y and
    // stands on the cursor's own height.
    const float centre[3] = {5.0f, 8.0f, 30.0f};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(low[axis], centre[axis] - 10.0f) << axis << ": edge 20 about the raised cursor";
        EXPECT_FLOAT_EQ(high[axis], centre[axis] + 10.0f) << axis;
    }
    EXPECT_EQ(placer.entryCount, 3);
    EXPECT_EQ(GridText(5, 5), "OBJ0123x");
    EXPECT_EQ(GridText(7, 5), "OBJ0031b");
    EXPECT_EQ(GridText(6, 4), "*OBJ0200a") << "the mark before the selected name";
    EXPECT_EQ(GridText(5, 4), "") << "and only there";

    // The selection stays within the list.
    ToolPad({}, {kGcPadY});
    // Two presses from entry 1 reach 2, the last of three, and stay there. The four presses of the
    // other button then go 1, 0 and no further.
    placer.Input();
    ToolPad({}, {kGcPadY});
    placer.Input();
    EXPECT_EQ(placer.selected, 2);
    for (int i = 0; i < 4; ++i) {
        ToolPad({}, {kGcPadX});
        placer.Input();
    }
    EXPECT_EQ(placer.selected, 0);
}

TEST_F(PlacementTools, TheCursorMovesAFrameAtATimeFasterWhileTheSpeedButtonIsHeld)
{
    CmnObjPlacer placer;
    Pad({kGcPadRight, kGcPadUp});
    placer.Input();
    // The normal step is 2.5 a frame on each axis: right adds to x and up adds to z.
    EXPECT_FLOAT_EQ(placer.cursor.x, 2.5f);
    EXPECT_FLOAT_EQ(placer.cursor.z, 2.5f);
    // The right shoulder raises the step to 10, so x becomes 2.5 - 10 = -7.5 and y becomes 10.
    Pad({kGcPadLeft, kGcPadRightStickUp, kGcPadRightShoulder});
    placer.Input();
    EXPECT_FLOAT_EQ(placer.cursor.x, -7.5f);
    EXPECT_FLOAT_EQ(placer.cursor.y, 10.0f);
    // With the shoulder released the step is 2.5 again: y goes from 10 to 7.5 and z from 2.5 back
    // to 0.
    Pad({kGcPadDown, kGcPadRightStickDown});
    placer.Input();
    EXPECT_FLOAT_EQ(placer.cursor.y, 7.5f);
    EXPECT_FLOAT_EQ(placer.cursor.z, 0.0f);
}

TEST_F(PlacementTools, PlacingSpawnsTheObjectAtTheCameraTargetAndAtTheCursorAndLogsItsScriptLine)
{
    StageWithModels({"OBJ0123x"});
    // Camera target and cursor differ on all three axes, so each log line can be matched to its
    // own position.
    const Vec3 eye = {0, 120, 50}, target = {4, 100, -6}, up = {0, 1, 0};
    GcSetCamera(&eye, &target, &up);
    CmnObjPlacer placer;
    placer.cursor = {-20.0f, 95.0f, 8.0f};
    const int32_t before = manager->registeredCount;
    // A single press places two objects, which is why the count has to rise by 2.
    Pad({}, {kGcPadA});
    placer.Input();
    ASSERT_EQ(manager->registeredCount, before + 2);
    std::vector<Vec3> placed;
    // Searches all entries by object id, so the test does not depend on which ones the manager
    // picked.
    for (const CmnObjEntry& entry : manager->cmnObjs)
        if (entry.objectId == 123) {
            placed.push_back(entry.position);
            EXPECT_NE(entry.actorSlot, -1) << "spawned at once";
            EXPECT_STREQ(entry.nodeName, "NULL");
        }
    ASSERT_EQ(placed.size(), 2u);
    ASSERT_EQ(g_placerLog.size(), 2u);
    // The camera target is placed first and the cursor second. The type 123 comes from the model's
    // name, and the fourth number after it is the angle-like value that Place takes as its second
    // argument, 0 here.
    EXPECT_EQ(g_placerLog[0],
              "SetCmnObjInitDat( 123, 4.000000, 100.000000, -6.000000, 0.000000,  ePopTypeAlways, 1 );\n ");
    EXPECT_EQ(g_placerLog[1],
              "SetCmnObjInitDat( 123, -20.000000, 95.000000, 8.000000, 0.000000,  ePopTypeAlways, 1 );\n ");
    // The placer keeps just the latest line, the one for the cursor.
    EXPECT_STREQ(placer.scriptLine, g_placerLog[1].c_str());
}

TEST_F(PlacementTools, ANameWithoutATypeOrAnObjectThatDoesNotSpawnWritesNoLine)
{
    StageWithModels({"OBJxxxx", "OBJ0123x"});
    CmnObjPlacer placer;
    const int32_t before = manager->registeredCount;
    // The selection starts at entry 0, "OBJxxxx", which has no digits and so the type -1. Place
    // gives up before it registers anything.
    EXPECT_FALSE(placer.Place({0, 100, 0}, 0.0f));
    EXPECT_EQ(manager->registeredCount, before) << "no entry that would read as free";

    placer.selected = 1;
    stage.stateValue = 16; // the stage list not ready: nothing spawns
    // Registering and spawning are separate steps: the entry is added, but as no actor appears
    // Place returns false and writes neither the log nor scriptLine.
    EXPECT_FALSE(placer.Place({0, 100, 0}, 1.5f));
    EXPECT_EQ(manager->registeredCount, before + 1) << "registered all the same";
    EXPECT_TRUE(g_placerLog.empty());
    EXPECT_EQ(placer.scriptLine[0], '\0');
    stage.stateValue = 17;
    EXPECT_TRUE(placer.Place({3, 100, 0}, 1.5f));
    // The 1.5 passed to Place appears as the fourth number of the line.
    EXPECT_NE(std::strstr(placer.scriptLine, "3.000000, 100.000000, 0.000000, 1.500000,"), nullptr)
        << placer.scriptLine;
}

TEST_F(PlacementTools, ThePathTesterTakesItsEndsFromThePlayerAndPlansOnItsButton)
{
    NavPathTester tester;
    // Pressing X stores the player's position as the start, here (0, 100, 0).
    Pad({}, {kGcPadX});
    tester.Update();
    player->position = {40.0f, 100.0f, -30.0f};
    // X is held but not pressed while Y is pressed, so only the end takes the player's new
    // position. The start keeps its x of 0.
    Pad({kGcPadX}, {kGcPadY});
    tester.Update();
    EXPECT_FLOAT_EQ(tester.start.y, 100.0f);
    EXPECT_FLOAT_EQ(tester.start.x, 0.0f) << "a held button stores nothing again";
    EXPECT_FLOAT_EQ(tester.end.x, 40.0f);
    EXPECT_EQ(tester.plan, nullptr) << "no plan before its button";

    Pad({}, {kGcPadA});
    tester.Update();
    // Without the stage's graphs the planner answers the straight way: the end alone.
    ASSERT_NE(tester.plan, nullptr);
    // A last index of 0 means a plan with a single point, here the stored end (40, 100, -30).
    EXPECT_EQ(tester.planLastIndex, 0);
    EXPECT_FLOAT_EQ(tester.plan[0].z, -30.0f);
    EXPECT_FLOAT_EQ(tester.path.points[0].x, 40.0f);
}

TEST_F(PlacementToolsView, ThePathTesterDrawsAMagentaRingOf36LinesAroundItsCentre)
{
    NavPathTester tester;
    tester.ringCentre = {10.0f, 2.0f, -4.0f};
    tester.ringRadius = 6.0f;
    tester.Draw();
    // Counts vertices, not lines: each segment brings two, hence the comparison with twice
    // kRingSegments.
    int lines = 0;
    for (const GcBegun& begun : Begun())
        for (uint32_t i = 0; i < begun.count; ++i) {
            const GcVertex v = VertexOf(begun, i, false);
            EXPECT_EQ(v.colour, NavPathTester::kRingColour);
            // The distance is taken in the x and z plane; the centre's z is -4, so subtracting it
            // adds 4.
            EXPECT_NEAR(std::hypot(v.x - 10.0f, v.z + 4.0f), 6.0f, 1e-3f);
            EXPECT_FLOAT_EQ(v.y, 2.0f);
            ++lines;
        }
    EXPECT_EQ(lines, 2 * NavPathTester::kRingSegments);
}

TEST_F(PlacementTools, TheHeightTweakMovesHalfAUnitAFrameAndRecordsThePlayerJustAbove)
{
    HeightTweak tweak;
    // Three frames at 0.5 raise the height to 1.5, and one frame of the trigger takes it back to
    // 1.0.
    for (int frame = 0; frame < 3; ++frame) {
        Pad({kGcPadLeftShoulder});
        tweak.Update();
    }
    Pad({kGcPadLeftTrigger});
    tweak.Update();
    // With both held the two half units cancel out and the height stays at 1.0.
    Pad({kGcPadLeftTrigger, kGcPadLeftShoulder});
    tweak.Update();
    EXPECT_FLOAT_EQ(tweak.height, 1.0f);
    EXPECT_FLOAT_EQ(tweak.record.height, 1.0f);
    // The recorded point lies 0.1 above the player's height of 100.
    EXPECT_FLOAT_EQ(tweak.record.point.y, 100.1f);
}

} // namespace
