#pragma once
// The interface's vertical scroll bar: an arrow image at the top, the same arrow turned over at the
// bottom, and between them a track with a thumb in the interface's red. Main thread only.
struct GameTexture;

struct ScrollBar {
    GameTexture* arrow = nullptr; // nothing is drawn without it
    float x = 0;
    float y = 0;
    float height = 0;
    float position = 0; // 0 top .. 1 bottom
    float alpha = 0;    // 0 .. 1
    float thumbLength = 0;
};

void DrawScrollBar(const ScrollBar& bar);

// The arrow image every list's scroll bar shares; null until the global textures bind one, and then the
// bars draw nothing.
GameTexture* SharedScrollArrow();
void SetSharedScrollArrow(GameTexture* arrow);
// The arrow's height in pixels (0 without one), which the thumb lengths leave room for.
float SharedScrollArrowHeight();
