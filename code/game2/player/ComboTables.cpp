/*
 * Holds two fixed tables of motion numbers and answers bounds-checked lookups in them. The cell
 * and length readers share one range check, so a bad row or index gives a defined answer instead
 * of a read outside the arrays. Choosing between the long and the short table is left to the
 * caller.
 */
#include "game2/player/ComboTables.h"

namespace {

using ComboTables::kCells;
using ComboTables::kRows;
// Each row needs this marker: cells left out of a row are filled with 0, and without the marker
// RowLength would count them and return 15.
constexpr int32_t E = ComboTables::kEndMarker;

// clang-format off
constexpr int32_t kLong[kRows][kCells] = {
    {77, 78, 79, 80, E},
    {81, 82, 83, 84, E},
    {229, 230, 231, 232, 233, E},
    {234, 235, 236, 237, 238, E},
    {350, 351, 352, 353, 354, E},
    {355, 356, 357, 358, 359, E},
    {473, 474, 475, 476, 477, E},
    {478, 479, 480, 481, 482, E},
    {597, 598, 599, 600, 601, 602, 603, 604, E},
    {605, 606, 607, 608, 609, 610, 611, 612, 613, 614, 615, E},
    {229, 230, 231, 232, E},
    {350, 351, 352, 353, E},
    {473, 474, 475, 476, E},
    {597, 598, 599, 600, 601, 602, 603, 604, E},
    {740, 741, 742, 743, 744, 745, E},
    {746, 747, 748, E},
    {900, 901, 902, 903, 904, E},
    {905, 906, 907, E},
};

// Rows 2 to 9 are cut short here, for example row 9 has 7 motions against 11 in kLong; the other
// rows match kLong, so a change to one of those belongs in both tables.
constexpr int32_t kShort[kRows][kCells] = {
    {77, 78, 79, 80, E},
    {81, 82, 83, 84, E},
    {229, 230, 231, 232, E},
    {234, 235, 236, 237, E},
    {350, 351, 352, 353, E},
    {355, 356, 357, 358, E},
    {473, 474, 475, 476, E},
    {478, 479, 480, 481, E},
    {597, 598, 599, 600, 601, E},
    {605, 606, 607, 608, 609, 610, 611, E},
    {229, 230, 231, 232, E},
    {350, 351, 352, 353, E},
    {473, 474, 475, 476, E},
    {597, 598, 599, 600, 601, 602, 603, 604, E},
    {740, 741, 742, 743, 744, 745, E},
    {746, 747, 748, E},
    {900, 901, 902, 903, 904, E},
    {905, 906, 907, E},
};
// clang-format on

bool Inside(int32_t row, int32_t index)
{
    return row >= 0 && row < kRows && index >= 0 && index < kCells;
}

} // namespace

namespace ComboTables {

int32_t LongCell(int32_t row, int32_t index)
{
    // Cells behind the marker read as 0, not as the marker: row 0 gives 999 at index 4, 0 at index
    // 5 and 999 again at index 15. A caller has to stop at the first marker.
    return Inside(row, index) ? kLong[row][index] : kEndMarker;
}

int32_t ShortCell(int32_t row, int32_t index)
{
    return Inside(row, index) ? kShort[row][index] : kEndMarker;
}

int32_t RowLength(const int32_t (&cells)[kCells])
{
    int32_t length = 0;
    // The bound is tested first, so a row without a marker ends the loop at 15 and cells[15] is
    // not read.
    while (length < kCells && cells[length] != kEndMarker)
        ++length;
    return length;
}

int32_t LongRowLength(int32_t row)
{
    // Index 0 is within any row, so this tests the row alone.
    return Inside(row, 0) ? RowLength(kLong[row]) : 0;
}

int32_t ShortRowLength(int32_t row)
{
    return Inside(row, 0) ? RowLength(kShort[row]) : 0;
}

} // namespace ComboTables
