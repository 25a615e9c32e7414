#pragma once
// The slash combos: for each combo row the motions of its steps, in a long form (used once the gauge is
// high enough) and a short form. Rows hold kCells motion numbers, ended by kEndMarker with 0 after it.
#include <cstdint>

namespace ComboTables {

constexpr int32_t kRows = 18;
constexpr int32_t kCells = 15;
constexpr int32_t kEndMarker = 999;
// The gauge from which the long table applies.
constexpr float kLongTableGauge = 0.7f;

// Cell index of row (0 to kRows - 1) of the long or short table; kEndMarker outside the table.
int32_t LongCell(int32_t row, int32_t index);
int32_t ShortCell(int32_t row, int32_t index);
// The cells before the end marker; a row that never reaches it counts all kCells.
int32_t RowLength(const int32_t (&cells)[kCells]);
// The length of a row of one of the tables; 0 outside the table.
int32_t LongRowLength(int32_t row);
int32_t ShortRowLength(int32_t row);

} // namespace ComboTables
