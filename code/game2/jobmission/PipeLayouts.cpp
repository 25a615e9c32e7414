/*
 * Keeps ready-made boards as constant tables and answers lookups about them. A caller can take a
 * stage's width from Columns, fetch positions with Cell and pass each code to PieceKind to learn
 * which piece, if any, stands there, while the cell's role marks the two ends of the pipe. The
 * lookups keep no state, so they may be called in any order. Arguments out of range get fallback
 * answers rather than errors.
 */
#include "game2/jobmission/PipeLayouts.h"

namespace {

// PieceKind gives -1 for this code. Cell returns the same value for a position outside the table,
// so a caller can't tell that from an empty cell on the board.
constexpr PipeCell E{15};
// PieceKind gives -1 here too, so the start is told from an empty cell only by its code being 0.
constexpr PipeCell P{0};
// The ends need a wrapper because the code doesn't reveal the role: stage 0 uses 130 for both
// source and goal. Plain numbers in the table become ordinary cells through PipeCell's
// constructor.
constexpr PipeCell S(int16_t code)
{
    return PipeCell(code, PipeLayouts::kSource);
}
// The units of the code pick the goal's shape: G(131) is kind 31, shape 1, open left and right,
// while G(130) is shape 0, open top and bottom.
constexpr PipeCell G(int16_t code)
{
    return PipeCell(code, PipeLayouts::kGoal);
}

// Variants 0 and 1 of each stage; the cells right of a stage's width are never read.
constexpr PipeCell kPipeBoards[PipeLayouts::kStages * 2][PipeLayouts::kRows][PipeLayouts::kColumns] = {
    // Stage 0, variant 0.
    {
        {S(130), P, E, 105, E, G(130), E, E, E, E, E, E, E, E, E},
        {E, E, 112, 111, 111, E, E, E, E, E, E, E, E, E, E},
        {110, 101, E, E, E, 100, E, E, E, E, E, E, E, E, E},
        {114, 111, E, 102, E, E, E, E, E, E, E, E, E, E, E},
        {E, E, 110, E, 110, E, E, E, E, E, E, E, E, E, E},
        {101, 100, 115, E, 110, E, E, E, E, E, E, E, E, E, E},
        {110, E, 103, 104, E, 100, E, E, E, E, E, E, E, E, E},
        {114, 113, E, E, 102, E, E, E, E, E, E, E, E, E, E},
        {E, E, 100, 101, E, 102, E, E, E, E, E, E, E, E, E},
        {104, 103, E, 111, 115, E, E, E, E, E, E, E, E, E, E},
    },
    // Stage 0, variant 1.
    {
        {S(130), P, E, E, 113, G(130), E, E, E, E, E, E, E, E, E},
        {110, E, 101, E, 110, E, E, E, E, E, E, E, E, E, E},
        {E, E, 110, E, E, 100, E, E, E, E, E, E, E, E, E},
        {110, 100, 110, 101, 110, E, E, E, E, E, E, E, E, E, E},
        {110, 100, 110, E, 114, 115, E, E, E, E, E, E, E, E, E},
        {103, E, 110, E, E, 100, E, E, E, E, E, E, E, E, E},
        {E, E, E, 100, 101, 100, E, E, E, E, E, E, E, E, E},
        {E, 100, E, 100, E, E, E, E, E, E, E, E, E, E, E},
        {110, E, 100, E, E, E, E, E, E, E, E, E, E, E, E},
        {114, 111, 103, 100, E, E, E, E, E, E, E, E, E, E, E},
    },
    // Stage 1, variant 0.
    {
        {S(130), P, E, E, 105, E, E, 105, E, E, E, E, E, E, E},
        {E, 101, E, 111, 111, 113, 100, E, G(131), E, E, E, E, E, E},
        {E, E, 101, 100, 100, 110, E, 102, E, E, E, E, E, E, E},
        {110, 100, E, E, 101, 110, 102, E, 103, E, E, E, E, E, E},
        {110, E, E, 105, E, E, E, E, E, E, E, E, E, E, E},
        {114, 111, 111, E, E, E, E, 110, E, E, E, E, E, E, E},
        {E, E, E, 101, E, 104, E, 110, 101, E, E, E, E, E, E},
        {105, 104, E, 110, 101, 112, 111, 115, E, E, E, E, E, E, E},
        {E, E, E, 110, E, E, 103, E, E, E, E, E, E, E, E},
        {E, E, E, 114, 111, 111, E, E, E, E, E, E, E, E, E},
    },
    // Stage 1, variant 1.
    {
        {S(130), P, E, E, E, E, E, 105, E, E, E, E, E, E, E},
        {E, E, 111, 111, 111, E, 112, 113, G(132), E, E, E, E, E, E},
        {E, 101, 101, E, 100, E, E, 102, E, E, E, E, E, E, E},
        {105, 100, E, E, 101, 110, 110, E, 103, E, E, E, E, E, E},
        {E, E, 112, 105, 111, 115, 114, 111, E, E, E, E, E, E, E},
        {100, E, 110, E, E, E, E, 112, E, E, E, E, E, E, E},
        {112, E, 115, 101, E, 104, 100, 110, 103, E, E, E, E, E, E},
        {114, E, 100, E, 101, E, E, E, E, E, E, E, E, E, E},
        {E, E, E, E, E, 110, 103, E, E, E, E, E, E, E, E},
        {E, E, 101, E, 100, 114, E, E, E, E, E, E, E, E, E},
    },
    // Stage 2, variant 0.
    {
        {S(130), P, E, E, E, E, E, E, E, E, E, E, E, E, E},
        {110, E, 112, 111, 111, 111, E, 101, E, E, E, E, E, E, E},
        {110, E, 104, E, E, E, E, E, E, 100, E, 100, E, E, E},
        {E, 111, 113, E, E, E, 110, 100, E, E, 111, E, E, E, E},
        {E, E, E, E, 110, 102, 110, 100, E, 102, E, G(134), E, E, E},
        {101, 111, 115, E, 110, 105, 110, E, E, 101, E, 100, E, E, E},
        {E, E, E, 104, E, 100, E, E, 110, E, 101, 102, E, E, E},
        {114, 113, E, E, 100, E, 103, 100, 110, E, E, E, E, E, E},
        {104, E, 100, 101, E, 102, E, E, E, E, E, E, E, E, E},
        {E, 103, E, 111, 115, E, 114, 111, 115, 100, E, E, E, E, E},
    },
    // Stage 2, variant 1.
    {
        {S(130), P, E, E, E, 100, 103, E, E, 100, E, 101, E, E, E},
        {114, 111, 103, E, 102, E, E, E, E, E, 100, E, E, E, E},
        {E, 101, E, 100, 110, E, 112, E, E, 113, E, E, E, E, E},
        {112, E, 101, E, 115, E, 110, E, 100, 110, 101, 101, E, E, E},
        {110, E, 102, E, E, 101, 110, E, E, E, E, E, E, E, E},
        {E, E, E, 111, 111, 111, E, E, 101, E, E, E, E, E, E},
        {E, 102, 100, 100, E, 111, 113, E, E, 110, E, G(132), E, E, E},
        {101, E, E, E, 103, E, 110, E, 100, 114, 111, E, E, E, E},
        {E, E, 112, E, E, E, E, E, E, E, E, 100, E, E, E},
        {E, 111, 115, 103, E, 114, 115, E, E, 101, E, E, E, E, E},
    },
    // Stage 3, variant 0.
    {
        {S(130), P, E, E, 104, 111, 111, E, 100, 101, E, 112, 111, E, E},
        {110, E, E, E, E, E, E, E, 110, E, E, E, E, 100, E},
        {E, 100, 100, 111, 115, E, 102, 112, 115, E, 103, 110, 101, 114, 113},
        {114, 111, E, E, E, E, E, E, 104, 102, E, E, 105, E, 115},
        {E, E, E, 102, 112, 111, 111, E, E, E, E, 110, E, 114, 113},
        {E, 101, E, E, E, E, E, E, 105, 102, E, 101, E, 103, 110},
        {100, E, 112, 100, 103, 104, 110, 101, E, 112, 111, E, 105, E, E},
        {E, 100, E, E, E, 112, 115, E, E, 110, E, 1104, E, 112, 100},
        {101, E, 114, E, 100, E, E, E, 101, E, E, 103, 104, 114, E},
        {E, 101, E, E, E, 115, E, 114, E, 100, 101, E, E, 102, G(130)},
    },
    // Stage 3, variant 1.
    {
        {S(130), P, E, E, E, E, E, 105, E, E, E, E, 105, E, E},
        {114, E, 111, 111, 111, E, 112, 113, E, E, E, E, E, 100, E},
        {E, 101, 101, E, 100, E, E, 102, E, 110, 101, E, E, E, 100},
        {105, 100, E, E, 101, 110, 110, E, 103, 114, 111, E, 102, E, E},
        {E, E, 112, 105, 111, 115, 114, 111, E, E, E, 110, E, E, E},
        {100, E, 110, E, E, E, E, 112, E, 101, 100, 115, E, 110, 110},
        {112, E, 115, 101, E, E, 100, 110, E, 110, E, 103, 104, 110, 110},
        {114, E, 100, E, 101, E, E, E, E, 114, 113, E, E, 102, E},
        {E, E, E, 103, E, 110, 103, E, E, E, E, 100, 101, E, 102},
        {E, 105, 101, E, 100, 114, E, E, E, 104, 103, E, 111, 115, G(130)},
    },};

} // namespace

// The table holds two boards per stage, so the index is twice the stage, plus 1 for variant 1:
// stage 2 uses board 4 for variants 0 and 2, and board 5 for variant 1.
PipeCell PipeLayouts::Cell(int32_t stage, int32_t variant, int32_t row, int32_t column)
{
    // The tests must come before the array is indexed. The column is held to the table's 15, not
    // to the stage's width: column 10 of stage 0 passes and returns filler, so a caller has to
    // stop at Columns(stage) itself.
    if (stage < 0 || stage >= kStages || variant < 0 || variant >= kVariants || row < 0 || row >= kRows || column < 0 ||
        column >= kColumns)
        return E;
    // Variant 2 repeats variant 0, so variant 0 comes up two times in three.
    return kPipeBoards[stage * 2 + (variant == 1 ? 1 : 0)][row][column];
}

// A negative stage gets 6 and a stage above 3 gets 15, though Cell has only empty cells for them.
// The widths must agree with the goal's column in the boards, such as column 5 in stage 0.
int32_t PipeLayouts::Columns(int32_t stage)
{
    return stage <= 0 ? 6 : stage == 1 ? 9 : stage == 2 ? 12 : 15;
}

int32_t PipeLayouts::PieceKind(int16_t code)
{
    // Unsigned arithmetic folds both bounds into one test, because a code below 100 wraps to a
    // large number: 15 becomes 65451 and is refused. Code 112 gives 12, a marked piece of shape 2.
    const uint16_t kind = uint16_t(uint16_t(code) - 100u);
    return kind < 36 ? int32_t(kind) : -1;
}
