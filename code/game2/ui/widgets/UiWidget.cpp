/*
 * Runs a widget's life as a state machine over one phase timer. Open, Close and StartTimeout only
 * file requests; Update advances the phase first and then runs the operation of the state it
 * finds, and Draw picks its operation from the same state.
 */
#include "game2/ui/widgets/UiWidget.h"

void UiWidget::Update()
{
    phase.Advance();
    // Read once, after Advance, so the frame that finishes a phase still runs that phase's own
    // update operation.
    const int32_t state = phase.state;
    switch (state) {
    case kOpening:
        if (phase.Finished())
            phase.Request(kShown, 0, shownDuration);
        UpdateOpening();
        break;
    case kShown:
        // There is no Finished test here: the widget stays shown past shownDuration until Close or
        // StartTimeout is called.
        UpdateShown();
        break;
    case kShownTimeout:
        if (phase.Finished())
            Close();
        UpdateShown();
        break;
    case kClosing:
        if (phase.Finished())
            phase.Request(kClosed, 0, 0);
        UpdateClosing();
        break;
    default:
        break;
    }
}

void UiWidget::Draw()
{
    if (hidden != 0)
        return;
    switch (phase.state) {
    case kOpening:
        DrawOpening();
        break;
    case kShown:
    case kShownTimeout:
        DrawShown();
        break;
    case kClosing:
        DrawClosing();
        break;
    default:
        break;
    }
}

void UiWidget::Open()
{
    if (phase.state == kIdle || phase.state == kClosing || phase.state == kClosed)
        phase.Request(kOpening, 0, openDuration);
}

void UiWidget::Close()
{
    // A refused call is not remembered, so a Close made during the opening has to be repeated once
    // the widget is shown.
    if (phase.state == kShown || phase.state == kShownTimeout)
        phase.Request(kClosing, 0, closeDuration);
}

void UiWidget::StartTimeout()
{
    if (phase.state == kShown)
        phase.Request(kShownTimeout, 0, kTimeoutFrames);
}

bool UiWidget::IsShown() const
{
    return phase.state == kShownTimeout || (phase.state == kShown && (phase.time != 0 || phase.duration == 0));
}
