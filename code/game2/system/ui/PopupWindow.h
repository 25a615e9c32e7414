#pragma once
// A pop-up window's opening and closing, and the three-piece balloon drawn with it. Opening takes 12
// frames and closing 6, both scaled by the game time scale; a change of direction part-way runs on from
// the window's current size. Each change is taken at the next update.
#include <cstdint>

#include "game2/system/ui/TextLabel.h"

struct GameTexture;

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

// A balloon of a left, middle and right piece around a label; inactive without an owner.
class PopupBalloon {
public:
    struct Piece {
        GameTexture* texture = nullptr;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // fractions of the texture
        uint32_t colour = 0xFFFFFFFFu;
    };

    // When active and visible: lays the balloon out first when asked to, then draws the pieces left,
    // middle, right and the label over them.
    void Draw();

    const void* owner = nullptr;
    TextLabel label;
    uint8_t visible = 0;
    uint8_t relayout = 0;
    Piece pieces[3];
};
