/*
 * Turns held pad buttons into steps on a bounded grid, one Update per frame. Update packs the
 * buttons into a bit mask, compares it with the previous mask to find the bits that act now, and
 * hands them to Move, which shifts and bounds the position. The accept callback then judges the
 * landing cell. Once a result is set, later frames only track the buttons until the owner clears
 * it.
 */
#include "game2/debug/tools/PadCursor.h"

#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kCursorUp = 1;
constexpr int32_t kCursorDown = 2;
constexpr int32_t kCursorLeft = 4;
constexpr int32_t kCursorRight = 8;
constexpr int32_t kCursorDirections = 15;
constexpr int32_t kCursorDecide = 16;
constexpr int32_t kCursorCancel = 32;
// A held combination repeats on its 15th frame, then every 5th (the counter restarts at 10).
constexpr int32_t kCursorFirstRepeat = 15;
constexpr int32_t kCursorRepeatRestart = 10;

// Wrapping goes to the opposite edge, not to the remainder: with max 9, both 10 and 14 give 0, and
// -3 gives 9.
int32_t CursorWrapped(int32_t value, int32_t max, bool wrap)
{
    if (wrap) {
        if (value < 0)
            return max;
        if (value > max)
            return 0;
        return value;
    }
    return value < 0 ? 0 : value > max ? max : value;
}

// Position arithmetic with an owner's step never overflows: the sum is taken wide and saturated.
int32_t CursorOffset(int32_t value, int64_t delta)
{
    const int64_t sum = int64_t(value) + delta;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
}

} // namespace

PadCursor::PadCursor()
{
    Init();
}

void PadCursor::Init()
{
    changed = 0;
    wrap = 1;
    x = y = 0;
    prevX = prevY = 0;
    maxX = maxY = 0;
    repeatCounter = 0;
    // With every bit set, no button counts as newly pressed on the first Update, so one still held
    // from before does not act at once.
    prevButtons = -1;
    result = kResultNone;
    accept = nullptr;
    userData = nullptr;
}

void PadCursor::SetPos(int32_t newX, int32_t newY)
{
    prevX = x;
    prevY = y;
    x = newX;
    y = newY;
    // Set even when the position is the same. The next Update that is not frozen recomputes it, so
    // the owner must take it before then.
    changed = 1;
    repeatCounter = 0;
}

void PadCursor::SetCallback(AcceptCallback function, void* data)
{
    accept = function;
    userData = data;
}

void PadCursor::GetPos(int32_t* outX, int32_t* outY) const
{
    if (outX != nullptr)
        *outX = x;
    if (outY != nullptr)
        *outY = y;
}

void PadCursor::GetPrevPos(int32_t* outX, int32_t* outY) const
{
    if (outX != nullptr)
        *outX = prevX;
    if (outY != nullptr)
        *outY = prevY;
}

bool PadCursor::TakeChanged()
{
    const bool was = changed != 0;
    changed = 0;
    return was;
}

void PadCursor::Update()
{
    const bool dpad = source != 0;
    int32_t bits = 0;
    if (GcPad::IsHeld(dpad ? kGcPadUp : kGcPadAnyUp))
        bits |= kCursorUp;
    if (GcPad::IsHeld(dpad ? kGcPadDown : kGcPadAnyDown))
        bits |= kCursorDown;
    if (GcPad::IsHeld(dpad ? kGcPadLeft : kGcPadAnyLeft))
        bits |= kCursorLeft;
    if (GcPad::IsHeld(dpad ? kGcPadRight : kGcPadAnyRight))
        bits |= kCursorRight;
    if (GcPad::IsHeld(kGcPadConfirm))
        bits |= kCursorDecide;
    if (GcPad::IsHeld(kGcPadCancel))
        bits |= kCursorCancel;

    int32_t active = bits & ~prevButtons;
    if (bits != 0 && bits == prevButtons) {
        if (++repeatCounter >= kCursorFirstRepeat) {
            // Decide and cancel are masked out, so holding them never repeats them.
            active = bits & kCursorDirections;
            repeatCounter = kCursorRepeatRestart;
        }
    } else {
        repeatCounter = 0;
    }
    prevButtons = bits;
    // The mask and counter are already up to date here, so a button held throughout the freeze is
    // not taken for a new press when the result is cleared.
    if (result != kResultNone)
        return;

    prevX = x;
    prevY = y;
    Move(active);
    if (accept != nullptr && (x != prevX || y != prevY)) {
        // Refused cells are skipped in the direction of travel. A walk can visit no more cells than the grid
        // has, so one that has not been accepted by then refuses the move.
        const int64_t cells = (int64_t(maxX < 0 ? 0 : maxX) + 1) * (int64_t(maxY < 0 ? 0 : maxY) + 1);
        int64_t tries = 0;
        // Clamped at a refused edge, Move no longer gets anywhere: with maxX 3 and maxY 0 there
        // are 4 cells, so the fourth refusal restores the old position.
        while (!accept(userData, x, y)) {
            if (++tries >= cells) {
                x = prevX;
                y = prevY;
                break;
            }
            Move(active);
            // The walk has come round to its start, which counts as no move and is not offered to
            // the callback again.
            if (x == prevX && y == prevY)
                break;
        }
    }
    changed = (x != prevX || y != prevY) ? 1 : 0;
    if ((active & kCursorDecide) != 0)
        result = kResultDecide;
    if ((active & kCursorCancel) != 0)
        result = kResultCancel;
}

void PadCursor::Move(int32_t active)
{
    const bool left = (active & kCursorLeft) != 0;
    const bool right = (active & kCursorRight) != 0;
    const bool up = (active & kCursorUp) != 0;
    const bool down = (active & kCursorDown) != 0;
    if (maxX == 0) {
        if (left)
            y = CursorOffset(y, -int64_t(step));
        if (right)
            y = CursorOffset(y, step);
    } else {
        if (left)
            x = CursorOffset(x, -1);
        if (right)
            x = CursorOffset(x, 1);
    }
    if (maxY == 0) {
        if (up)
            x = CursorOffset(x, -int64_t(step));
        if (down)
            x = CursorOffset(x, step);
    } else {
        if (up)
            y = CursorOffset(y, -1);
        if (down)
            y = CursorOffset(y, 1);
    }
    x = CursorWrapped(x, maxX, wrap != 0);
    y = CursorWrapped(y, maxY, wrap != 0);
}
