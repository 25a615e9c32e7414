#pragma once
// The tile job's ten built-in puzzles: six shapes each on a 4 x 4 grid, 25 blocks in all, which together
// cover the 5 x 5 floor exactly. A shape is four rows of four characters from the top, "#" a block and "."
// an empty cell.
#include <cstdint>

namespace TilePuzzles {

constexpr int32_t kPuzzles = 10;
constexpr int32_t kTiles = 6;
constexpr int32_t kSide = 4;

// Shape cell (row i, column j) of tile k of the puzzle: 1 for a block, 0 else; 0 outside the tables.
int32_t Cell(int32_t puzzle, int32_t tile, int32_t i, int32_t j);

} // namespace TilePuzzles
