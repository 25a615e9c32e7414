// The stage table: indexes by exact name, sound groups and the debug-menu flag per row.
#include <gtest/gtest.h>

#include "game2/stage/StageTable.h"

// Indexes run in table order and cannot be worked out from the name: STG0206 sits at 89, far
// behind STG0300 at 17. Case, a trailing space or a missing last digit each turn a hit into -1.
TEST(StageTable, NamesGiveTheirRowByExactMatchAndEverythingElseMinusOne)
{
    const struct {
        const char* name;
        int32_t index;
    } cases[] = {{"STG0000", 0}, {"STG0300", 17}, {"STG7000", 72}, {"STG7500", 90}, {"STG0206", 89},
                 {"stg0300", -1}, {"STG0300 ", -1}, {"STG030", -1}, {"", -1}, {nullptr, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(FindStageIndex(c.name), c.index) << (c.name != nullptr ? c.name : "null");
    // Reads index kStageTableRows directly, so the array must hold one row more than that constant
    // counts.
    EXPECT_EQ(StageTable()[kStageTableRows].name, nullptr) << "the table ends in a row without a name";
}

TEST(StageTable, RowsCarryTheirSoundGroupsAndDebugMenuFlag)
{
    const struct {
        int32_t index;
        int32_t a, b, debugMenu;
    } cases[] = {{0, 10, 9, 0},   {1, -1, -1, 0},  {12, 11, -1, 0}, {13, 11, -1, 1}, {61, 53, 54, 1},
                 {72, 53, -1, 1}, {88, 9, 13, 0},  {89, 14, -1, 0}, {90, 10, -1, 1}};
    // Rows 12 and 13 share sound group 11 and differ in debugMenu alone.
    for (const auto& c : cases) {
        const StageTableRow* row = StageTableRowOf(c.index);
        ASSERT_NE(row, nullptr) << c.index;
        EXPECT_EQ(row->soundGroupA, c.a) << c.index;
        EXPECT_EQ(row->soundGroupB, c.b) << c.index;
        EXPECT_EQ(row->debugMenu, c.debugMenu) << c.index;
    }
    EXPECT_EQ(StageTableRowOf(-1), nullptr);
    // The nameless end row exists in the array, yet the lookup refuses its index.
    EXPECT_EQ(StageTableRowOf(kStageTableRows), nullptr);
}
