/*
 * Turns the player's tension and bonus mode timer into two sprite animations. Step picks the level
 * animation from the tension and places both animations, while UpdateShown picks and advances the
 * icon animation from the time left. Each remembers the start index it last played, so an
 * animation is restarted on a change and not on every tick. The start indices in the header point
 * into the frame tables here, so the two must change together. FollowMoneyCounter shifts the
 * vertical offset that the next Step reads.
 */
#include "game2/ui/hud/TensionMeter.h"

#include <algorithm>

#include "game2/system/util/GameScalar.h"
#include "game2/ui/hud/HudPlayerView.h"
#include "game2/ui/hud/MoneyCounter.h"

namespace {

constexpr float kWidth = 136, kHeight = 64;

// Finds the cell's place in the sheet from its running number. Index 9 lies past row start 8, so
// it is row 2, column 1, at 136, 128. The index must be 0..16, because the closing 17 in the row
// table is what stops the search. Cells up to 10, the first three rows, also carry an offset of
// -20.
constexpr SpriteCell MeterCell(int32_t index, float scaleX)
{
    // Rows of 4, 4, 3, 3 and 3 cells.
    constexpr int32_t kRowStart[6] = {0, 4, 8, 11, 14, 17};
    int32_t row = 0;
    while (index >= kRowStart[row + 1])
        ++row;
    const int32_t column = index - kRowStart[row];
    return {0, kWidth * float(column), kHeight * float(row), kWidth, kHeight, scaleX, 1, index <= 10 ? -20.0f : 0.0f, 0};
}

constexpr SpriteCell IconCell(float u, float v, float size, float height, float scaleX)
{
    return {1, u, v, size, height, scaleX, 1, 0, 0};
}

// Closes each run of frames. It takes up an index of its own: the first run fills 0..5 and ends at
// 6, so the next starts at 7. Adding or removing a frame shifts every later start index.
constexpr SpriteFrame kEnd = {-1, 0, 0, 0};

} // namespace

const SpriteCell TensionMeter::kCellsA[20] = {
    MeterCell(0, 1.03f),  MeterCell(1, 1.03f),  MeterCell(2, 1.03f),  MeterCell(3, 1.03f),  MeterCell(4, 1.03f),
    MeterCell(5, 1.03f),  MeterCell(6, 1.03f),  MeterCell(7, 1.03f),  MeterCell(8, 1.03f),  MeterCell(9, 1.03f),
    MeterCell(10, 1.03f), MeterCell(11, 1.03f), MeterCell(12, 1.03f), MeterCell(13, 1.03f), MeterCell(14, 1.03f),
    MeterCell(15, 1.03f), MeterCell(16, 1.03f), IconCell(0, 64, 32, 32, 1.03f), IconCell(0, 32, 32, 32, 1.03f),
    IconCell(0, 0, 32, 32, 1.03f),
};

// After the 17 meter cells come five icon sizes of three cells each, smallest first, which the
// bonus frames address as cells 17..31.
const SpriteCell TensionMeter::kCellsB[32] = {
    MeterCell(0, 1),  MeterCell(1, 1),  MeterCell(2, 1),  MeterCell(3, 1),  MeterCell(4, 1),  MeterCell(5, 1),
    MeterCell(6, 1),  MeterCell(7, 1),  MeterCell(8, 1),  MeterCell(9, 1),  MeterCell(10, 1), MeterCell(11, 1),
    MeterCell(12, 1), MeterCell(13, 1), MeterCell(14, 1), MeterCell(15, 1), MeterCell(16, 1),
    IconCell(0, 64, 32, 32, 1), IconCell(0, 32, 32, 32, 1), IconCell(0, 0, 32, 32, 1),
    IconCell(32, 96, 48, 48, 1), IconCell(32, 48, 48, 48, 1), IconCell(32, 0, 48, 48, 1),
    IconCell(80, 144, 72, 72, 1), IconCell(80, 72, 72, 72, 1), IconCell(80, 0, 72, 72, 1),
    IconCell(152, 128, 96, 64, 1), IconCell(152, 64, 96, 64, 1), IconCell(152, 0, 96, 64, 1),
    IconCell(248, 160, 128, 80, 1), IconCell(248, 80, 128, 80, 1), IconCell(248, 0, 128, 80, 1),
};

// The five level steps, from index 0, 7, 12, 17 and 22.
#define TENSION_LEVEL_FRAMES                                                                                          \
    {0, 30, 0, 0}, {1, 12, 0, 0}, {2, 12, 0, 0}, {3, 12, 0, 0}, {2, 12, 0, 0}, {1, 12, 0, 0}, kEnd,                   \
        {4, 18, 0, 0}, {5, 12, 0, 0}, {6, 12, 0, 0}, {7, 12, 0, 0}, kEnd,                                             \
        {8, 18, 0, 0}, {9, 12, 0, 0}, {10, 12, 0, 0}, {9, 12, 0, 0}, kEnd,                                            \
        {11, 12, 0, 0}, {12, 6, 0, 0}, {13, 12, 0, 0}, {12, 6, 0, 0}, kEnd,                                           \
        {14, 6, 0, 0}, {15, 6, 0, 0}, {16, 6, 0, 0}, kEnd

const SpriteFrame TensionMeter::kFramesA[26] = {TENSION_LEVEL_FRAMES};

// The level steps, then the five icon steps of the bonus mode from index 26, 30, 34, 38 and 42.
const SpriteFrame TensionMeter::kFramesB[46] = {
    TENSION_LEVEL_FRAMES,
    {17, 6, -22, 8}, {18, 6, -24, 6}, {19, 6, -20, 12}, kEnd,
    {20, 6, -32, 0}, {21, 6, -38, -6}, {22, 6, -42, -8}, kEnd,
    {23, 6, -64, -18}, {24, 6, -64, -14}, {25, 6, -62, -18}, kEnd,
    {26, 6, -84, 10}, {27, 6, -86, 6}, {28, 6, -88, 10}, kEnd,
    {29, 6, -114, 0}, {30, 6, -114, 0}, {31, 6, -118, -6}, kEnd,
};

#undef TENSION_LEVEL_FRAMES

// The icon sequence needs the second pair of tables, since only kFramesB reaches index 26 and
// beyond.
TensionMeter::TensionMeter()
    : sequences{SpriteCellSequence(nullptr, kCellsA, kFramesA), SpriteCellSequence(nullptr, kCellsA, kFramesA),
                SpriteCellSequence(nullptr, kCellsB, kFramesB)}
{
}

void TensionMeter::SetTextures(GameTexture** tensionTextures)
{
    if (textures != nullptr)
        return;
    // The array pointer itself is kept, so the array must outlive the meter. A null argument
    // leaves the meter open to a later call.
    textures = tensionTextures;
    for (SpriteCellSequence& sequence : sequences)
        sequence.textures = tensionTextures;
}

void TensionMeter::Step()
{
    HudPlayerView* player = CurrentHudPlayer();
    const float tension = player != nullptr ? player->Tension() : 0.0f;
    // Tension 0.6 gives 2.4 and so level 2; level 4 needs a full 1.0. The cap comes before the
    // conversion so that a huge tension cannot overflow the integer.
    const int32_t level = std::clamp(TruncToInt32(std::min(tension * 4.0f, 4.0f)), 0, 4);
    if (kLevelStarts[level] != levelSequence) {
        levelSequence = kLevelStarts[level];
        sequences[0].Play(levelSequence);
    }
    const bool timerRuns = player != nullptr && player->SpecialModeTimer() != 0;
    // Fires only in the tick the timer starts, as timerShown still holds the previous tick's
    // answer. levelSequence is left alone, so the next change of level is still noticed.
    if (timerRuns && timerShown == 0)
        sequences[0].Play(kLevelStarts[4]);
    timerShown = timerRuns ? 1 : 0;

    const uint32_t colour = WithAlpha(0xFFFFFFFFu, HudAlphaByte(slide.alpha));
    sequences[0].x = slide.slide + 540.0f;
    // The level animation stops rising at 347 while the icon has no such limit: an offset of -40
    // puts them at 347 and 335.
    sequences[0].y = std::max(offsetY + 375.0f, 347.0f);
    sequences[0].colour = colour;
    sequences[2].x = slide.slide + 540.0f;
    sequences[2].y = offsetY + 375.0f;
    sequences[2].colour = colour;
    sequences[0].Update();
    Update();
}

void TensionMeter::UpdateShown()
{
    slide.Shown();
    const HudPlayerView* player = CurrentHudPlayer();
    const int32_t timer = player != nullptr ? player->SpecialModeTimer() : 0;
    if (timer == 0) {
        // Forgetting the last step makes the next bonus mode play its icon even if it begins on
        // the same step.
        timerSequence = -1;
        return;
    }
    // Half the longest time, 60000, gives 2.5 and so step 2. A full timer gives 5 and is clamped
    // to 4, the largest icon; below 24000 the smallest is used.
    const int32_t step = std::clamp(int32_t(float(timer) / float(kBonusModeTicks) * 5.0f), 0, 4);
    if (kIconStarts[step] != timerSequence) {
        timerSequence = kIconStarts[step];
        sequences[2].Play(timerSequence);
    }
    sequences[2].Update();
}

void TensionMeter::DrawShown()
{
    const HudPlayerView* player = CurrentHudPlayer();
    if (player != nullptr && player->SpecialModeTimer() != 0)
        sequences[2].Draw();
}

void TensionMeter::DrawLevel() const
{
    sequences[0].Draw();
}

void TensionMeter::FollowMoneyCounter(const MoneyCounter& money, UiWidget& bike)
{
    // This is added on every call, not set, so the offsets grow with the number of calls: a slide
    // of 100 moves both widgets by 20 each time.
    const float step = 0.2f * money.slide.slide;
    switch (money.phase.state) {
    case kIdle:
    case kClosed:
        offsetX = 0;
        offsetY = 0;
        break;
    case kOpening:
        offsetY -= step;
        bike.offsetY -= step;
        break;
    case kShown:
        // One last upward step in the first moment of the shown phase; after that the offsets
        // hold.
        if (money.phase.time == 0) {
            offsetY -= step;
            bike.offsetY -= step;
        }
        break;
    case kClosing:
        for (UiWidget* widget : {static_cast<UiWidget*>(this), &bike}) {
            widget->offsetY += step;
            // Each widget stops at rest on its own: from -12 a step of 20 gives 8, which is cut
            // back to 0.
            if (widget->offsetY >= 0) {
                widget->offsetY = 0;
                widget->offsetX = 0;
            }
        }
        break;
    default:
        break;
    }
}
