#pragma once
// A framed text plate: a text label in a three-piece frame (left cap, a middle stretched as the plate
// opens, right cap) that grows open with its pop-up window phase and keeps itself inside a bounding
// rectangle. The owner sets the textures (texture 0 holds the frame pieces), the variant, the position,
// the bounds and the label's text, font and scale, opens and closes the window, and calls Update and Draw
// once per frame. Main thread only.
#include <cstdint>

#include "game2/system/ui/PopupWindow.h"
#include "game2/ui/widgets/SpriteCell.h"
#include "game2/ui/widgets/TextLabel.h"

struct GameTexture;

class TextPlate {
public:
    static constexpr int32_t kLeftCap = 0;
    static constexpr int32_t kMiddle = 1;
    static constexpr int32_t kRightCap = 2;
    // The label lies this far right of and below the plate's position.
    static constexpr float kLabelX = 12;
    static constexpr float kLabelY = 4;
    // Bounds too small for the plate would move it back and forth for ever: the layout stops after this
    // many passes, where the last pass placed it.
    static constexpr int32_t kMaxLayoutPasses = 4;

    void Open() { window.Open(); }
    void Close() { window.Close(); }
    // The window's phase; it asks for a new layout while the plate opens or closes.
    void Update() { window.Update(); }
    // Nothing without textures or while the window is not visible; otherwise lays the plate out when
    // asked to, then draws the three pieces and the label over them.
    void Draw();
    // Places the three pieces (the middle as wide as the open share of the text's width plus 4), moves the
    // plate so that the fully open plate lies inside the bounds (again after each move, up to the pass
    // limit), then puts the label on the plate, its alpha the square of the open share. Leaves no layout
    // asked for.
    void Layout();

    GameTexture** textures = nullptr;
    int32_t variant = 0; // 0 frame row 0, any other row 1
    PopupWindow window;  // its progress is the open share, its relayout the layout asked for
    float x = 0;
    float y = 0;
    float bounds[4] = {0, 0, 0, 0}; // left, top, right, bottom
    TextLabel label;
    uint32_t colour = 0xFFFFFFFFu; // of the frame pieces
    SpriteQuad quads[3];
};
