#pragma once
// The base of the 2D interface elements (heads-up elements, menu windows, status windows): a widget is
// idle, opening, shown, shown with a time-out, closing or closed, and runs one update and one draw
// operation per state. Every change goes through the phase's pending slot and shows from the next Update.
// Owners embed widgets by value and call Update from their update and Draw from their draw, once per
// frame. Main thread only.
//
//   idle -Open-> opening -(open duration)-> shown -Close-> closing -(close duration)-> closed -Open-> ...
//   shown -StartTimeout-> shown with time-out -(60 frames)-> Close
#include <cstdint>

#include "game2/ui/widgets/PhaseTimer.h"

class UiWidget {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kOpening = 1;
    static constexpr int32_t kShown = 2;
    static constexpr int32_t kShownTimeout = 3;
    static constexpr int32_t kClosing = 4;
    static constexpr int32_t kClosed = 5;
    static constexpr float kTimeoutFrames = 60;

    UiWidget() = default;
    virtual ~UiWidget() = default;

    // Takes a pending change or advances the phase by the frame delta, ends a finished opening (shown for
    // the shown duration), time-out (Close) or closing (closed), then runs the state's update operation.
    void Update();
    // Unless hidden, the state's draw operation (opening, shown for both shown states, closing).
    void Draw();
    // From idle, closing or closed: the opening from its start. Refused in the other states.
    void Open();
    // From the shown states: the closing from its start. Refused in the other states, opening included.
    virtual void Close();
    // From shown: the time-out state, after which the widget closes itself.
    void StartTimeout();

    bool IsClosed() const { return phase.state == kIdle || phase.state == kClosed; }
    // Shown with a time-out, or shown once its first frame has passed (or at once without a duration).
    bool IsShown() const;
    bool IsClosing() const { return phase.state == kClosing; }

    uint8_t hidden = 0;
    float offsetX = 0; // moved by owners and subclasses
    float offsetY = 0;
    PhaseTimer phase;
    float openDuration = 18;
    float shownDuration = 180;
    float closeDuration = 18;

protected:
    virtual void UpdateOpening() {}
    virtual void DrawOpening() {}
    virtual void UpdateShown() {}
    virtual void DrawShown() {}
    virtual void UpdateClosing() {}
    virtual void DrawClosing() {}
};
