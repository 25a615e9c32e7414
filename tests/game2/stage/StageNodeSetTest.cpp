// The area description text: which low-detail node each high-detail area covers.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "game2/stage/StageNodeSet.h"

namespace {

// Stand-in nodes of a stage model with the nodes "WALL", "ROOF" and "GATE".
ModelNode* Node(const char* name)
{
    // The values 16, 32 and 48 stand for addresses that are only compared: no ModelNode lies
    // behind them, so nothing may dereference the result. They have to differ from each other,
    // from null, and from the marks 0xF0 and 1 used in ReadText. The lookup builds a std::string,
    // so name must be null-terminated.
    static const std::map<std::string, uintptr_t> nodes = {{"WALL", 16}, {"ROOF", 32}, {"GATE", 48}};
    const auto found = nodes.find(name);
    return found != nodes.end() ? reinterpret_cast<ModelNode*>(found->second) : nullptr;
}

// An entry of covered ends as one of three things: a node, null where the text cleared the area,
// or kLeftAlone where the reader wrote nothing.
struct Read {
    bool read;
    ModelNode* covered[kStageAreaMax];
};

Read ReadText(const std::string& text)
{
    Read result{};
    // Filling the table with a value no lookup returns keeps "set to null" apart from "never
    // written"; a table that started as null could not show the difference.
    ModelNode* const untouched = reinterpret_cast<ModelNode*>(uintptr_t(0xF0));
    for (ModelNode*& node : result.covered)
        node = untouched;
    result.read = ReadStageNodeSet(text.data(), int32_t(text.size()), Node, result.covered);
    for (ModelNode*& node : result.covered)
        if (node == untouched)
            node = reinterpret_cast<ModelNode*>(uintptr_t(1)); // marks an area the text left alone
    return result;
}

// Has to equal the number that ReadText puts in place of 0xF0, since the tests compare against it.
ModelNode* const kLeftAlone = reinterpret_cast<ModelNode*>(uintptr_t(1));

} // namespace

TEST(StageNodeSet, EachAreaKeepsTheNodeNamedLastInItsLastItem)
{
    // Each item replaces what its area held: WALL then ROOF ends at ROOF, while WALL followed by
    // NONE, or by x outside the list, ends at null. A block without items writes nothing, so the
    // mark survives.
    const struct {
        const char* what;
        const char* text;
        int32_t area;
        ModelNode* covered;
    } cases[] = {
        {"a list of two names keeps the second", "#AREA 3 #LOADHIDE WALL ROOF #LOADHIDEEND #AREAEND #EOF", 3,
         Node("ROOF")},
        {"an absent name leaves none", "#AREA 3 #LOADHIDE WALL NONE #LOADHIDEEND #AREAEND #EOF", 3, nullptr},
        {"an item after the list clears it", "#AREA 3 #LOADHIDE WALL #LOADHIDEEND x #AREAEND #EOF", 3, nullptr},
        {"a later list sets it again", "#AREA 3 #LOADHIDE WALL #LOADHIDEEND x #LOADHIDE GATE #LOADHIDEEND #AREAEND #EOF",
         3, Node("GATE")},
        {"an empty block clears nothing", "#AREA 3 #AREAEND #EOF", 3, kLeftAlone},
        {"tokens outside a block are skipped", "WALL #LOADHIDE ROOF #AREA 5 #LOADHIDE GATE #LOADHIDEEND #AREAEND #EOF",
         5, Node("GATE")},
        {"the highest area number", "#AREA 43 #LOADHIDE WALL #LOADHIDEEND #AREAEND #EOF", 43, Node("WALL")},
        {"a list left open closes at the end of the text", "#AREA 7 #LOADHIDE WALL ROOF #EOF", 7, Node("ROOF")},
        {"nothing after the end marker is read", "#AREA 7 #LOADHIDE WALL #EOF GATE #LOADHIDEEND #AREAEND", 7,
         Node("WALL")},
    };
    for (const auto& c : cases) {
        const Read r = ReadText(c.text);
        EXPECT_TRUE(r.read) << c.what;
        EXPECT_EQ(r.covered[c.area], c.covered) << c.what;
    }
}

TEST(StageNodeSet, BlocksOfNumbersOutsideTheAreaTableAreIgnored)
{
    // The row with 43 above is the last number accepted, so 44 is the first one past it. In the
    // fourth text #LOADHIDE stands where the number should be. Such blocks are skipped without
    // failing the read.
    for (const char* text : {"#AREA 44 #LOADHIDE WALL #LOADHIDEEND #AREAEND #EOF",
                             "#AREA -1 #LOADHIDE WALL #LOADHIDEEND #AREAEND #EOF",
                             "#AREA 100000 #LOADHIDE WALL #LOADHIDEEND #AREAEND #EOF",
                             "#AREA #LOADHIDE WALL #LOADHIDEEND #AREAEND #EOF"}) {
        const Read r = ReadText(text);
        EXPECT_TRUE(r.read) << text;
        // Checking the whole table also catches a bad number that was wrapped or clamped into some
        // other area.
        for (int32_t i = 0; i < kStageAreaMax; ++i)
            EXPECT_EQ(r.covered[i], kLeftAlone) << text << " area " << i;
    }
    // The block after an ignored one is read as usual.
    const Read r = ReadText("#AREA 99 #LOADHIDE WALL #LOADHIDEEND #AREAEND #AREA 2 #LOADHIDE GATE #LOADHIDEEND "
                            "#AREAEND #EOF");
    EXPECT_EQ(r.covered[2], Node("GATE"));
}

TEST(StageNodeSet, ATextWithoutTheEndMarkerIsNotRead)
{
    // The block itself is complete and only #EOF is absent. Area 3 must keep its mark, so
    // returning false after a partial write would fail here.
    const Read r = ReadText("#AREA 3 #LOADHIDE WALL #LOADHIDEEND #AREAEND");
    EXPECT_FALSE(r.read);
    EXPECT_EQ(r.covered[3], kLeftAlone);
}
