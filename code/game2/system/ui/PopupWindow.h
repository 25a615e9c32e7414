#pragma once
// A pop-up window's opening and closing (the phase of the interface's text plates). Opening takes 12
// frames and closing 6, both scaled by the game time scale; a change of direction part-way runs on from
// the window's current size. Each change is taken at the next update.
#include <cstdint>

struct PopupWindow {
    static constexpr int32_t kClosed = 1;
    static constexpr int32_t kOpening = 2;
    static constexpr int32_t kOpen = 3;
    static constexpr int32_t kClosing = 4;
    static constexpr float kOpenFrames = 12;
    static constexpr float kCloseFrames = 6;

    void Open();
    // Nothing unless opening or open.
    void Close();
    // Once per frame.
    void Update();

    int32_t state = kClosed;
    float elapsed = 0;
    float duration = 0;
    uint8_t changePending = 0;
    int32_t nextState = 0;
    float nextElapsed = 0;
    float nextDuration = 0;
    float progress = 0; // how far open, 0 to 1
    uint8_t visible = 0;
    uint8_t relayout = 0;

private:
    void Pend(int32_t state, float elapsed, float duration);
};
