/*
 * Converts colours between RGBA and hue, saturation and brightness, and runs a picker window built
 * on those conversions. A drag in Update moves a cursor, writes the matching part of the colour
 * and calls Recolour to rebuild color from the parts. SetColor goes the other way: it splits a
 * given colour into the parts and places the cursors to match. Draw changes none of this state; it
 * shades the three areas from hue and color and marks the cursors over them.
 */
#include "game2/debug/widget/WidgetColor.h"

#include <cmath>

#include "libsrc2/ravav/render/GcDraw.h"

namespace {

// Applied to the x coordinates passed to WidgetShadeQuad but not to those passed to GcDrawLine2D.
// A new shaded area needs it too, or it will not line up with its cursor lines.
constexpr float kShadeScaleX = 0.75f;
constexpr float kSquarePerUnit = 0.5555556f; // 100 steps over 180 units
constexpr float kAlphaPerUnit = 1.4166666f;  // 255 steps over 180 units
constexpr uint32_t kCursorColour = 0x000000FF;
constexpr float kCircleRadius = 5.0f;
constexpr int32_t kCircleSegments = 36;

float ClampTo(float v, float low, float high)
{
    return v < low ? low : v > high ? high : v;
}

// Truncates rather than rounds, and the clamp keeps a value outside 0..1 from spilling into the
// neighbouring channels when the bytes are packed.
uint32_t Channel(float unit)
{
    const int32_t v = int32_t(unit * 255.0f);
    return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

float Percent(int32_t v)
{
    const float unit = float(v) / 100.0f;
    return unit < 0.0f ? 0.0f : unit > 1.0f ? 1.0f : unit;
}

} // namespace

// Splits the colour wheel into six sectors of 60 degrees; in each, one channel is at v, one at p
// and the third moves between them. For example hue 90 at 100% and 100% gives h = 1.5, sector 1, f
// = 0.5 and q = 0.5, so the result is 0x7FFF00FF.
uint32_t HsvToRgb(int32_t hue, int32_t saturation, int32_t brightness)
{
    const float s = Percent(saturation), v = Percent(brightness);
    float r = v, g = v, b = v;
    if (s != 0.0f) {
        // The C++ remainder keeps the sign, so a negative hue needs the added turn: -30 becomes
        // 330. A hue of 360 becomes 0, which the top of the hue bar relies on.
        const int32_t degrees = (hue % 360 + 360) % 360;
        const float h = float(degrees) / 60.0f;
        const int32_t sector = int32_t(std::floor(h));
        const float f = h - float(sector);
        const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        // Sector 5: degrees is at most 359, so h stays below 6.
        default: r = v, g = p, b = q; break;
        }
    }
    return Channel(r) << 24 | Channel(g) << 16 | Channel(b) << 8 | 0xFF;
}

// Percentages and degrees are truncated, so a round trip can lose a step: a grey of 0x80 reads as
// brightness 50, which converts back to 0x7F.
void RgbToHsv(uint32_t rgba, int32_t* hue, int32_t* saturation, int32_t* brightness)
{
    const float r = float(rgba >> 24 & 0xFF) / 255.0f;
    const float g = float(rgba >> 16 & 0xFF) / 255.0f;
    const float b = float(rgba >> 8 & 0xFF) / 255.0f;
    const float high = std::fmax(r, std::fmax(g, b)), low = std::fmin(r, std::fmin(g, b));
    *brightness = int32_t(high * 100.0f);
    *saturation = high == 0.0f ? 0 : int32_t((high - low) / high * 100.0f);
    // Tests the truncated percentage, so a near grey such as 0xFFFEFE also gets hue 0. It also
    // guarantees that span is not zero in the divisions below.
    if (*saturation == 0) {
        *hue = 0;
        return;
    }
    const float span = high - low;
    float h;
    // Exact comparison works because high is a copy of one of the three channels.
    if (r == high)
        h = 60.0f * ((g - b) / span);
    else if (g == high)
        h = 60.0f * ((b - r) / span + 2.0f);
    else
        h = 60.0f * ((r - g) / span + 4.0f);
    // Negative when red is highest and blue exceeds green: 0xFF0080 gives about -30.1, which
    // becomes 329.
    if (h < 0.0f)
        h += 360.0f;
    *hue = int32_t(h) % 360;
}

ColorPicker::ColorPicker() : MenuWindow(0x11001, "ColorPicker")
{
    width = 260;
    height = 220;
    squareCursor.w = squareCursor.h = kCircleRadius;
    hueCursor.x = kHueX;
    hueCursor.w = kBarWidth;
    alphaCursor.x = kAlphaX;
    alphaCursor.w = kBarWidth;
    // Derives the parts and cursor positions from the default white, which puts the square cursor
    // at the bottom right corner, (190, 210).
    SetColor(color);
}

// HsvToRgb returns an opaque colour, so its low byte is replaced by the picker's own alpha.
void ColorPicker::Recolour()
{
    color = (HsvToRgb(hue, saturation, brightness) & 0xFFFFFF00u) | alpha;
}

void ColorPicker::SetColor(uint32_t rgba)
{
    int32_t h, s, v;
    RgbToHsv(rgba, &h, &s, &v);
    hue = int16_t(h);
    saturation = uint8_t(s);
    brightness = uint8_t(v);
    alpha = uint8_t(rgba & 0xFF);
    // Keeps the given colour exactly instead of rebuilding it from the truncated parts; it stays
    // so until a drag calls Recolour.
    color = rgba;
    // Brightness grows to the right and saturation upwards. These formulas are the inverse of
    // those in Update, so change both together.
    squareCursor.x = kSquareX + float(v) * kSquareSize / 100.0f;
    squareCursor.y = kSquareY + kSquareSize - float(s) * kSquareSize / 100.0f;
    // Hue 0 sits at the bottom of the bar; hue 120 gives 30 + 240 * 180 / 360 = 150.
    hueCursor.y = kSquareY + float(360 - h) * kSquareSize / 360.0f;
    alphaCursor.y = kSquareY + float(255 - alpha) * kSquareSize / 255.0f;
}

void ColorPicker::Update()
{
    if (!UpdateWindow())
        return;
    const PointerInput& pointer = WidgetPointer();
    const float left = Left(), top = Top() + kSquareY;
    const float squareLeft = left + kSquareX, hueLeft = left + kHueX, alphaLeft = left + kAlphaX;
    const float bottom = top + kSquareSize;
    // Only a press that this window took starts a drag, so a window above keeps its own presses.
    if (pointer.pressed && (flags & kWidgetFocus) != 0 && !IsFolded()) {
        const bool inRows = pointer.y >= top && pointer.y <= bottom;
        // A flag once set stays set until release, so the pointer may leave the area and still
        // steer it. The areas do not overlap, so one press starts at most one drag.
        draggingSquare = draggingSquare || (inRows && pointer.x >= squareLeft && pointer.x <= squareLeft + kSquareSize);
        draggingHue = draggingHue || (inRows && pointer.x >= hueLeft && pointer.x <= hueLeft + kBarWidth);
        draggingAlpha = draggingAlpha || (inRows && pointer.x >= alphaLeft && pointer.x <= alphaLeft + kBarWidth);
    }
    if (!pointer.held)
        draggingSquare = draggingHue = draggingAlpha = false;
    // Clamping to the area keeps the values below in range, so the narrowing casts cannot wrap.
    const float y = ClampTo(pointer.y, top, bottom);
    if (draggingSquare) {
        const float x = ClampTo(pointer.x, squareLeft, squareLeft + kSquareSize);
        squareCursor.x = x - left;
        squareCursor.y = y - Top();
        brightness = uint8_t(int32_t((x - squareLeft) * kSquarePerUnit));
        saturation = uint8_t(int32_t(100.0f - (y - top) * kSquarePerUnit));
        Recolour();
    }
    if (draggingHue) {
        hueCursor.y = y - Top();
        // Two degrees per unit, from 360 at the top to 0 at the bottom; the remainder turns the
        // top into 0 as well, so both ends are red.
        hue = int16_t(int32_t(360.0f - (y - top) * 2.0f) % 360);
        Recolour();
    }
    if (draggingAlpha) {
        alphaCursor.y = y - Top();
        alpha = uint8_t(int32_t(255.0f - (y - top) * kAlphaPerUnit));
        Recolour();
    }
    UpdateChildren();
}

void ColorPicker::Draw()
{
    MenuWindow::Draw();
    if (!IsOpen() || IsFolded())
        return;
    const float left = Left(), top = Top() + kSquareY;
    const float half = kSquareSize / 2.0f;
    static constexpr int32_t kSaturations[3] = {100, 50, 0};
    static constexpr int32_t kBrightnesses[3] = {0, 50, 100};
    // Shades the square as four quads with exact colours at the corners, clockwise from the top
    // left. The two tables must run the same way as the mapping in Update: saturation falls
    // downwards, brightness rises to the right.
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t column = 0; column < 2; ++column) {
            const float x0 = (left + kSquareX + half * float(column)) * kShadeScaleX;
            const float x1 = (left + kSquareX + half * float(column + 1)) * kShadeScaleX;
            const float y0 = top + half * float(row), y1 = y0 + half;
            WidgetShadeQuad({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}},
                            {HsvToRgb(hue, kSaturations[row], kBrightnesses[column]),
                             HsvToRgb(hue, kSaturations[row], kBrightnesses[column + 1]),
                             HsvToRgb(hue, kSaturations[row + 1], kBrightnesses[column + 1]),
                             HsvToRgb(hue, kSaturations[row + 1], kBrightnesses[column])});
        }
    const float sixth = kSquareSize / 6.0f;
    const float h0 = (left + kHueX) * kShadeScaleX, h1 = (left + kHueX + kBarWidth) * kShadeScaleX;
    // Between hues 60 degrees apart at full saturation only one channel changes, and linearly, so
    // six quads are enough for the whole wheel.
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t h = 360 - 60 * i;
        const float y0 = top + sixth * float(i), y1 = y0 + sixth;
        const uint32_t upper = HsvToRgb(h, 100, 100), lower = HsvToRgb(h - 60, 100, 100);
        WidgetShadeQuad({{h0, y0}, {h1, y0}, {h1, y1}, {h0, y1}}, {upper, upper, lower, lower});
    }
    const float a0 = (left + kAlphaX) * kShadeScaleX, a1 = (left + kAlphaX + kBarWidth) * kShadeScaleX;
    const uint32_t opaque = (color & 0xFFFFFF00u) | 0xFF, clear = color & 0xFFFFFF00u;
    WidgetShadeQuad({{a0, top}, {a1, top}, {a1, top + kSquareSize}, {a0, top + kSquareSize}},
                    {opaque, opaque, clear, clear});
    const float cx = left + squareCursor.x, cy = Top() + squareCursor.y;
    constexpr float kStep = 6.2831853f / float(kCircleSegments);
    // Ten degrees per segment; the last one ends at the full turn and closes the circle.
    for (int32_t i = 0; i < kCircleSegments; ++i) {
        const float a = kStep * float(i), b = kStep * float(i + 1);
        GcDrawLine2D(kCursorColour, cx + kCircleRadius * std::cos(a), cy + kCircleRadius * std::sin(a),
                     cx + kCircleRadius * std::cos(b), cy + kCircleRadius * std::sin(b));
    }
    GcDrawLine2D(kCursorColour, left + kHueX, Top() + hueCursor.y, left + kHueX + kBarWidth, Top() + hueCursor.y);
    GcDrawLine2D(kCursorColour, left + kAlphaX, Top() + alphaCursor.y, left + kAlphaX + kBarWidth,
                 Top() + alphaCursor.y);
}
