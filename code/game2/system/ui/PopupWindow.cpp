/*
 * Runs a window's opening and closing as a small state machine. Open and Close only record the
 * wanted change; Update takes it over, or else advances the clock, and then derives progress from
 * it. The frame that takes a change adds no time.
 */
#include "game2/system/ui/PopupWindow.h"

#include "game2/system/DaRidiziVude.h"

namespace {

// The share of a run still to go; none for a run without length.
float Remaining(float elapsed, float duration)
{
    return duration != 0 ? 1.0f - elapsed / duration : 0.0f;
}

} // namespace

void PopupWindow::Pend(int32_t state_, float elapsed_, float duration_)
{
    nextState = state_;
    nextElapsed = elapsed_;
    nextDuration = duration_;
    changePending = 1;
}

void PopupWindow::Open()
{
    visible = 1;
    // Closing part-way grows back from the current size.
    const float start = state == kClosing ? Remaining(elapsed, duration) * kOpenFrames : 0.0f;
    // Reopening after 3 of the 6 closing frames leaves half the size, so opening starts at 0.5 *
    // 12 = 6 and progress goes on from 6 / 12.
    Pend(kOpening, start, kOpenFrames);
}

void PopupWindow::Close()
{
    if (state == kOpening)
        Pend(kClosing, Remaining(elapsed, duration) * kCloseFrames, kCloseFrames);
    else if (state == kOpen)
        Pend(kClosing, 0, kCloseFrames);
}

void PopupWindow::Update()
{
    if (changePending != 0) {
        state = nextState;
        elapsed = nextElapsed;
        duration = nextDuration;
        changePending = 0;
    } else {
        elapsed += DaRidiziVude::gameTimeScale;
        if (elapsed > duration)
            elapsed = duration;
    }
    if (state == kOpening) {
        progress = duration != 0 ? elapsed / duration : 1.0f;
        if (progress >= 1.0f)
            Pend(kOpen, 0, 0);
    } else if (state == kClosing) {
        progress = Remaining(elapsed, duration);
        if (progress <= 0) {
            Pend(kClosed, 0, 0);
            visible = 0;
        }
    }
    // On the frame that progress reaches its end the state is still opening or closing, so the
    // final size gets its relayout too.
    if (state != kClosed && state != kOpen)
        relayout = 1;
}
