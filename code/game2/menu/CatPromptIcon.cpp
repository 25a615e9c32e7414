/*
 * Picks which cell of the prompt images to show and where it lies in its image. TakeCell is the
 * only function here that changes state, moving frameIndex on. The others just map a kind or cell
 * to numbers.
 */
#include "game2/menu/CatPromptIcon.h"

namespace {

struct PromptSequence {
    int32_t cells[8];
    int32_t length;
    int32_t period; // frames
};

// Kinds 0..5: 0 turns one way, 1 the other, 2 and 3 push along an axis, 4 and 5 hold a button.
constexpr PromptSequence kPromptSequences[6] = {
    {{7, 6, 5, 4, 3, 2, 1, 0}, 8, 4}, {{0, 1, 2, 3, 4, 5, 6, 7}, 8, 4}, {{10, 11}, 2, 16},
    {{8, 9}, 2, 16},                  {{10}, 1, 2},                     {{11}, 1, 2},
};
constexpr int32_t kBlinkKind = 6;
constexpr int32_t kBlinkPeriod = 8;

} // namespace

// With period 4 the index moves when the timer reads 0, 4, 8 and so on. The current cell is read
// first, so the step shows at the next draw.
int32_t CatPromptIcon::TakeCell()
{
    if (kind == kBlinkKind) {
        // Timer 0 to 7 gives cell 0, 8 to 15 cell 1, 16 cell 0 again. A negative timer would give
        // -1, hence the sign flip.
        int32_t phase = timer / kBlinkPeriod % 2;
        return phase < 0 ? -phase : phase;
    }
    if (kind < 0 || kind >= kBlinkKind)
        return -1;
    const PromptSequence& sequence = kPromptSequences[kind];
    if (frameIndex < 0 || frameIndex >= sequence.length)
        frameIndex = 0;
    int32_t cell = sequence.cells[frameIndex];
    if (timer % sequence.period == 0)
        frameIndex = (frameIndex + 1) % sequence.length;
    return cell;
}

int32_t CatPromptIcon::TextureIndex() const
{
    if (kind == kBlinkKind)
        return 3;
    return kind >= 0 && kind < kBlinkKind ? 0 : -1;
}

int32_t CatPromptIcon::CellSize() const
{
    if (kind == kBlinkKind)
        return kLargeCell;
    return kind >= 0 && kind < kBlinkKind ? kSmallCell : 0;
}

// A 512 wide image with 64 pixel cells has 8 columns, so cell 10 lies at x 128, y 64.
void CatPromptIcon::CellOrigin(int32_t cell, int32_t textureWidth, int32_t cellSize, int32_t* x, int32_t* y)
{
    int32_t columns = cellSize > 0 ? textureWidth / cellSize : 0;
    if (columns <= 0 || cell < 0) {
        *x = *y = 0;
        return;
    }
    *x = cell % columns * cellSize;
    *y = cell / columns * cellSize;
}
