#pragma once
// The four built-in rooms of the pest job, one per level, as grids of 11 rows by 30 columns of cell codes.
// Cell (row r, column c) covers room pixels x 8 + 16c to 24 + 16c, y 40 + 16r to 56 + 16r. Levels 1 and 2
// are 15 columns wide and their other columns are never read.
//
// Codes: 0 the hero's start; 2 to 7 a floor item of kind code - 1; 8 to 12 a pest of species code - 8;
// 15 bare floor; 20 to 111 furniture drawn from the level's map sheet, of which only codes above 20 block.
#include <cstdint>

namespace PestLayouts {

constexpr int32_t kLevels = 4;
constexpr int32_t kRows = 11;
constexpr int32_t kColumns = 30;

using Grid = int32_t[kRows][kColumns];

// The layout of level 0 to 3 (held to that range).
const Grid& Layout(int32_t level);

} // namespace PestLayouts
