/*
 * Runs two horizontal sliders, in which either the pointer sets the value or the value places the
 * knob. Each Update first runs the base widget, then moves the bar to the widget's position, and
 * only then tests the pointer against it. Draw uses the bar and knob as the last Update left them,
 * so Update has to come first.
 */
#include "game2/debug/widget/WidgetSliders.h"

#include <cstdio>
#include <cstring>

#include "libsrc2/ravav/render/GcDraw.h"

namespace {

constexpr uint32_t kKnobFrame = 0x000000FF;
constexpr uint32_t kKnobFill = 0x888888FF;
constexpr float kKnobHalfWidth = 18.0f;
constexpr float kKnobHalfHeight = 10.0f;

// The knob's w and h are half sizes. The inner fill is one unit smaller on each side, which leaves
// the first fill visible as a border.
void DrawKnob(const RectHandle& knob)
{
    knob.FillCentred(kKnobFrame);
    GcFillRect2D(kKnobFill, knob.x - knob.w + 1.0f, knob.y - knob.h + 1.0f, knob.x + knob.w - 1.0f,
                 knob.y + knob.h - 1.0f);
}

// Knob x over a bar for value v of span units, in whole numbers; the bar's left at 0 or without a span.
float KnobX(const RectHandle& bar, int32_t v, int32_t span)
{
    // Also keeps a zero span out of the division below.
    if (v == 0 || span == 0)
        return bar.x;
    // The product is taken in 64 bits so that a large value cannot overflow. Value 30 of 59 on a
    // bar 600 wide gives 18000 / 59 = 305. A value above the span lands beyond the bar's right
    // end.
    return bar.x + float(int64_t(v) * int64_t(bar.w) / span);
}

} // namespace

SlideBar::SlideBar() : Widget(0x10020, "SlideBar")
{
    width = int32_t(WidgetScreenWidth()) - 60;
    height = 10;
    fillColor = 0x888888FF;
    flags = uint16_t(flags | kWidgetActive | kWidgetFixed);
    knob.w = kKnobHalfWidth;
    knob.h = kKnobHalfHeight;
    // Copied once here; code that changes width later must change bar.w too, or the drawn bar and
    // the pointer range will differ.
    bar.w = float(width);
    bar.h = 10.0f;
}

void SlideBar::Update()
{
    if (!IsOpen())
        return;
    Widget::Update();
    const PointerInput& pointer = WidgetPointer();
    bar.x = Left();
    bar.y = Top();
    knob.y = float(int32_t(Top() + float(height / 2)));
    // Holding inside the bar is enough, wherever the press began, and leaving the bar ends the
    // drag.
    if (pointer.held && bar.ContainsCorner(pointer.x, pointer.y)) {
        dragging = true;
        knob.x = pointer.x;
        // The added half rounds to the nearest step: the middle of the bar gives 29.5 + 0.5 = 30
        // with the default max.
        value = bar.w > 0.0f ? int32_t((pointer.x - bar.x) / bar.w * float(max) + 0.5f) : 0;
    } else {
        dragging = false;
        knob.x = KnobX(bar, value, max);
    }
}

void SlideBar::DrawSlider()
{
    GcFillRect2D(fillColor, Left(), Top(), Left() + float(width), Top() + float(height));
    bar.DrawCorner();
    DrawKnob(knob);
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    // Centres a two-digit value on the knob, at 12 units per character.
    WidgetPrint(knob.x - 12.0f, knob.y - 6.0f, 0xFFFFFFFF, text);
}

void SlideBar::Draw()
{
    if (IsOpen())
        DrawSlider();
}

SlideMin::SlideMin() : Widget(0x10021, "SlideMin")
{
    width = 600;
    height = 10;
    fillColor = 0x888888FF;
    flags = uint16_t(flags | kWidgetActive | kWidgetFixed);
    knob.w = kKnobHalfWidth;
    knob.h = kKnobHalfHeight;
    bar.w = 600.0f;
    bar.h = 10.0f;
}

void SlideMin::SetFloat(float v)
{
    // Stores the float's bit pattern; an assignment would convert it to an integer instead.
    std::memcpy(&valueBits, &v, 4);
}

float SlideMin::GetFloat() const
{
    float v;
    std::memcpy(&v, &valueBits, 4);
    return v;
}

void SlideMin::Update()
{
    if (!IsOpen())
        return;
    Widget::Update();
    const PointerInput& pointer = WidgetPointer();
    bar.x = Left() + barOffsetX;
    bar.y = Top() + barOffsetY;
    knob.y = float(int32_t(bar.y + bar.h / 2.0f));
    const int32_t span = max - min;
    if (pointer.held && bar.ContainsCorner(pointer.x, pointer.y)) {
        dragging = true;
        knob.x = pointer.x;
        value = bar.w > 0.0f ? int32_t(float(span) * (pointer.x - bar.x) / bar.w + 0.5f) : 0;
    } else {
        dragging = false;
        knob.x = KnobX(bar, value, span);
    }
    // Runs on each open update, dragged or not, so a number stored through SetInt, SetUInt or
    // SetFloat is replaced. To move the slider, set value. In the float format 57 is stored as
    // 5.0.
    if (format == kNumFloat)
        SetFloat(float(value / 10));
    else
        valueBits = uint32_t(value);
}

void SlideMin::Draw()
{
    if (!IsOpen())
        return;
    GcDrawLine2D(0x888888FF, bar.x, bar.y + bar.h / 2.0f, bar.x + bar.w, bar.y + bar.h / 2.0f);
    DrawKnob(knob);
    // With the default height of 10 this is -1, so the text starts one unit above the widget.
    const float textY = Top() + float((height - 12) / 2);
    WidgetPrint(Left() + float(textX), textY, textColor, caption);
    char text[64];
    switch (format) {
    case kNumHex:
        std::snprintf(text, sizeof text, ": 0x%08x", valueBits);
        break;
    case kNumFloat:
        std::snprintf(text, sizeof text, ": %08f", double(GetFloat()));
        break;
    default:
        std::snprintf(text, sizeof text, ": %d", GetInt());
        break;
    }
    WidgetPrint(Left() + float(textX) + 12.0f * float(std::strlen(caption)), textY, textColor, text);
}
