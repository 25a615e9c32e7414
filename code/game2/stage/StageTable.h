#pragma once
// The stage table: one row per stage the game knows, in the order that gives every stage its index. The
// index, not the name, selects every stage-specific setting; a name outside the table has index -1 and
// takes the defaults.
#include <cstdint>

struct StageTableRow {
    const char* name;
    int32_t soundGroupA; // the game's sound group ids; -1 none
    int32_t soundGroupB;
    int32_t debugMenu; // listed by the debug stage menu (0 or 1)
};
static_assert(sizeof(StageTableRow) == 16, "the table keeps its 16-byte rows");

constexpr int32_t kStageTableRows = 91;

// kStageTableRows rows followed by a row with a null name.
const StageTableRow* StageTable();
// The first row whose name equals name exactly; -1 for none or a null name.
int32_t FindStageIndex(const char* name);
// The row of a stage index, or null outside 0..kStageTableRows-1.
const StageTableRow* StageTableRowOf(int32_t index);
