#pragma once
// The pipe-laying job's built-in boards: three layouts for each of the four stages (variant 2 holds the
// same cells as variant 0), each 10 rows of 15 cells. A cell holds a signed 16-bit code (0 the player's
// start; 100 to 135 a piece whose kind is the code less 100: 0..5 movable, 10..15 marked, 30..35 the
// source and the goal; the kind's units are its shape) and a role (0 ordinary, 1 source, 2 goal). A stage
// of n columns reads only the first n cells of each row. Every layout has the source (code 130) in row 0,
// column 0, the player's start in row 0, column 1, one goal in the stage's last column and as many marked
// as movable pieces.
#include <cstdint>

struct PipeCell {
    constexpr PipeCell(int16_t cellCode, uint8_t cellRole = 0) : code(cellCode), role(cellRole) {}
    int16_t code;
    uint8_t role;
    uint8_t reserved = 0;
};

namespace PipeLayouts {

constexpr int32_t kStages = 4;
constexpr int32_t kVariants = 3;
constexpr int32_t kRows = 10;
constexpr int32_t kColumns = 15;
enum Role : uint8_t { kOrdinary = 0, kSource = 1, kGoal = 2 };

// The cell of layout stage x 3 + variant; an empty cell outside the table.
PipeCell Cell(int32_t stage, int32_t variant, int32_t row, int32_t column);
// The columns a stage reads: 6, 9, 12 or 15.
int32_t Columns(int32_t stage);
// The piece kind of a code (the code less 100), or -1 when the code names no piece; codes are read as the
// unsigned 16-bit code less 100 below 36, so a stray large code is an empty cell.
int32_t PieceKind(int16_t code);

} // namespace PipeLayouts
