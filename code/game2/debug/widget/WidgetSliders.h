#pragma once
// The kit's sliders: a bar with a knob whose value follows the pointer while the select button is held
// inside the bar, and otherwise places the knob. Values are not clamped to the minimum. Main thread only.
#include <cstdint>

#include "game2/debug/widget/WidgetBase.h"
#include "game2/debug/widget/WidgetButtons.h"

// A slider as wide as the screen less 60: value 0 .. max over the bar.
class SlideBar : public Widget {
public:
    SlideBar();
    void Update() override;
    void Draw() override;

    RectHandle knob;
    RectHandle bar;
    int32_t min = 0;
    int32_t max = 59;
    int32_t value = 0;
    bool dragging = false;

protected:
    void DrawSlider();
};

// A captioned slider whose bar starts barOffsetX to the right of the widget; its value field holds the
// slider value (formats 0 to 2) or a tenth of it, in whole numbers, as a float (format 3).
class SlideMin : public Widget, public WidgetValue {
public:
    SlideMin();
    void Update() override;
    void Draw() override;

    void SetInt(int32_t v) override { valueBits = uint32_t(v); }
    void SetFloat(float v) override;
    void SetUInt(uint32_t v) override { valueBits = v; }
    int32_t GetInt() const override { return int32_t(valueBits); }
    float GetFloat() const override;
    uint32_t GetUInt() const override { return valueBits; }

    RectHandle knob;
    RectHandle bar;
    int32_t min = 0;
    int32_t max = 59;
    int32_t value = 0; // the slider's own value
    bool dragging = false;
    float barOffsetX = 40.0f;
    float barOffsetY = 0.0f;
    uint32_t textColor = 0xFFFFFFFF;
    uint32_t highlightColor = 0x66666688;
    int32_t textX = 12;
    uint32_t valueBits = 0;
    int32_t format = kNumSigned;
};
