#pragma once
// Colour conversions and the colour picker window of the widget kit. Main thread only.
#include <cstdint>

#include "game2/debug/widget/WidgetButtons.h"

// Hue in degrees (any value: taken modulo 360), saturation and brightness in percent (clamped to 100) to an
// opaque RGBA colour; grey when the saturation is 0. Channels are truncated, so 50% gives 0x7F.
uint32_t HsvToRgb(int32_t hue, int32_t saturation, int32_t brightness);
// The top three bytes of an RGBA colour to hue 0..359 (0 for greys), saturation and brightness 0..100.
void RgbToHsv(uint32_t rgba, int32_t* hue, int32_t* saturation, int32_t* brightness);

// A window with a saturation-brightness square, a hue bar and an alpha bar: dragging in one of them sets
// that part of the colour, which is kept in color (RGBA).
class ColorPicker : public MenuWindow {
public:
    // Areas inside the window, relative to its top-left corner.
    static constexpr float kSquareX = 10.0f, kSquareY = 30.0f, kSquareSize = 180.0f;
    static constexpr float kHueX = 200.0f, kAlphaX = 230.0f, kBarWidth = 20.0f;

    ColorPicker();
    void Update() override;
    void Draw() override;
    // Takes a colour: hue, saturation, brightness and alpha, and the three cursors placed to show them.
    void SetColor(uint32_t rgba);

    uint32_t color = 0xFFFFFFFF;
    int16_t hue = 0;
    uint8_t saturation = 0;
    uint8_t brightness = 0;
    uint8_t alpha = 255;
    // Cursors relative to the window's top-left corner, so that they move with it.
    RectHandle squareCursor;
    RectHandle hueCursor;
    RectHandle alphaCursor;
    bool draggingSquare = false;
    bool draggingHue = false;
    bool draggingAlpha = false;

private:
    void Recolour();
};
