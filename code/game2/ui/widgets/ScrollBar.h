#pragma once
// The interface's vertical scroll bar: an arrow image at the top, the same arrow turned over at the
// bottom, and between them a track with a thumb in the interface's red. Without an arrow image the track
// and thumb take the bar's whole height, so a list still shows where it stands. Main thread only.
struct GameTexture;

struct ScrollBar {
    GameTexture* arrow = nullptr; // null: the bar has no arrows
    float x = 0;
    float y = 0;
    float height = 0;
    float position = 0; // 0 top .. 1 bottom
    float alpha = 0;    // 0 .. 1
    float thumbLength = 0;
};

void DrawScrollBar(const ScrollBar& bar);

// The arrow image every list's scroll bar shares; null until the display's global list binds one (an
// item of the name "SharedScrollArrow"), and the bars then draw without arrows.
GameTexture* SharedScrollArrow();
void SetSharedScrollArrow(GameTexture* arrow);
// The arrow's height in pixels (0 without one), which the thumb lengths leave room for.
float SharedScrollArrowHeight();
