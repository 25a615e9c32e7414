#pragma once
// The kit's window and field widgets: a movable window with a title bar, a close box and folding; push,
// check and list buttons; number fields, read-only and digit-editable. Buttons are fixed in their window:
// a press on one is taken by the window around it, and the owner reads a button's action as the select
// button released over it (Widget::Released). Main thread only.
#include <cstdint>
#include <memory>

#include "game2/debug/widget/WidgetBase.h"

// windowFlags bits of a MenuWindow.
constexpr uint16_t kWindowOnTitle = 1;
constexpr uint16_t kWindowOnCloseBox = 2;
constexpr uint16_t kWindowFolded = 4;
constexpr uint16_t kWindowNoCloseBox = 8;

class MenuWindow : public Widget {
public:
    static constexpr float kTitleHeight = 20.0f;

    explicit MenuWindow(uint32_t type = 0x11000, const char* captionText = "MenuWindow");

    // Hover of the title bar (the pointer at most 20 below the top) and of the close box; a release over
    // the close box closes the window; a double click on the title folds or unfolds it. A press is taken
    // over the window unless it is on the close box or on the body of a folded window, and the window is
    // dragged only by its title. A folded window leaves its children alone.
    void Update() override;
    void Draw() override;

    bool IsFolded() const { return (windowFlags & kWindowFolded) != 0; }

    uint16_t windowFlags = 0;

protected:
    // The window's own part of an update (without the children); false when it is closed.
    bool UpdateWindow();
};

class Button : public Widget {
public:
    explicit Button(uint32_t type = 0x10001, const char* captionText = "Button");
    void Draw() override;

    uint32_t textColor = 0xFFFFFFFF;
    uint32_t highlightColor = 0x66666688;
    int32_t textX = 12;

protected:
    // The base fill, the hover highlight and the caption.
    void DrawButton();
};

class CheckButton : public Button {
public:
    explicit CheckButton(const char* captionText = "Button");
    // A release over the button toggles the tick.
    void Update() override;
    void Draw() override;

    bool ticked = false;
};

// A button that steps through a list of item texts, one per release over it.
class SelButton : public Button {
public:
    static constexpr int32_t kItemSize = 32;

    explicit SelButton(const char* captionText = "SelButton");
    ~SelButton() override;

    // Room for count texts (each empty); false, with no items kept, when the memory cannot be had.
    bool AllocItems(int32_t count);
    // Copies a text (at most 31 characters) into item index; nothing without items or outside them.
    void SetItem(int32_t index, const char* text);
    void Update() override;
    void Draw() override;

    char (*items)[kItemSize] = nullptr;
    uint16_t itemCount = 0;
    uint16_t current = 0;
};

// The 32-bit value field shared by the number widgets, read and written as integer, float or unsigned.
class WidgetValue {
public:
    virtual ~WidgetValue() = default;
    virtual void SetInt(int32_t v) = 0;
    virtual void SetFloat(float v) = 0;
    virtual void SetUInt(uint32_t v) = 0;
    virtual int32_t GetInt() const = 0;
    virtual float GetFloat() const = 0;
    virtual uint32_t GetUInt() const = 0;
};

// Formats of the number widgets.
constexpr int32_t kNumHex = 0;      // shown in hexadecimal; not editable
constexpr int32_t kNumSigned = 1;   // signed integer
constexpr int32_t kNumUnsigned = 2; // unsigned integer
constexpr int32_t kNumFloat = 3;

// A read-only number after the caption.
class NumButton : public Button, public WidgetValue {
public:
    explicit NumButton(uint32_t type = 0x10003, const char* captionText = "NumButton");
    void Draw() override;

    void SetInt(int32_t v) override { value = uint32_t(v); }
    void SetFloat(float v) override;
    void SetUInt(uint32_t v) override { value = v; }
    int32_t GetInt() const override { return int32_t(value); }
    float GetFloat() const override;
    uint32_t GetUInt() const override { return value; }

    // The text shown after the caption (": " and the value in the field's format).
    void FormatValue(char* out, int32_t size) const;

    uint32_t value = 0xFFFFFFFF;
    int32_t format = kNumHex;
    bool negate = false;
};

// A number field whose digits are edited while the select button is held over it: the main stick's
// right and left move the digit cursor (not left of firstDigit, not right of digit 7), up and down raise
// and lower the digit under it with wrap. An edit is kept only within max, compared as the format reads
// it: signed, unsigned (so the default max, all bits set, means no limit) or float (the default max is not
// a number, so no limit).
class EditNumButton : public NumButton {
public:
    explicit EditNumButton(const char* captionText = "NumButton");
    void Update() override;
    void Draw() override;

    uint32_t max = 0xFFFFFFFF;
    int32_t digitCursor = 7;
    int32_t firstDigit = 0;

    void SetMaxFloat(float v);

private:
    bool EditHeld() const;
    // Steps the digit under the cursor of text by delta (+1 or -1), then parses the text back.
    void StepDigit(char* text, int32_t delta);
};
