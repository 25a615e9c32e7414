/*
 * Builds the tools' windows and buttons on the widget base. Each Update first runs the base step,
 * which settles origin, hover and capture, and then reacts to a release or, in the number editor,
 * to the hold; each Draw paints the plain button and adds its own parts. Number fields keep every
 * kind of value as 32 raw bits, and the format decides how those bits are read, shown and limited.
 * The editor turns the value into text, changes one character and parses it back, so its digit
 * position must mean the same in Update and Draw.
 */
#include "game2/debug/widget/WidgetButtons.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDraw.h"

namespace {

constexpr uint32_t kBlack = 0x000000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kHeldFill = 0x88888888;
constexpr uint32_t kDigitColour = 0xFF8800FF;
constexpr float kCharWidth = 12.0f;
constexpr float kTitleScaleX = 0.75f;
constexpr int32_t kLastDigit = 7;

// Copies the bit pattern without converting the number; a pointer cast would break the aliasing
// rules.
float BitsToFloat(uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

uint32_t FloatToBits(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return bits;
}

float ButtonTextY(const Widget& widget)
{
    // Centres a 12-unit line of text in whole units: a height of 16 leaves 2 above it, and so does
    // 17.
    return widget.Top() + float((widget.height - 12) / 2);
}

} // namespace

MenuWindow::MenuWindow(uint32_t type, const char* captionText) : Widget(type, captionText) {}

// Returns true if the window is still open afterwards. The title and close box bits are worked out
// afresh each time from the pointer's earlier position.
bool MenuWindow::UpdateWindow()
{
    if (!IsOpen())
        return false;
    UpdateOrigin();
    const bool over = UpdateHover();
    PointerInput& pointer = WidgetPointer();
    const float left = Left(), top = Top(), right = left + float(width);
    windowFlags = uint16_t(windowFlags & ~(kWindowOnTitle | kWindowOnCloseBox));
    if (over && pointer.prevY <= top + kTitleHeight)
        windowFlags |= kWindowOnTitle;
    // With left 100 and width 200 the box spans x 284 to 296, both bounds included.
    if ((windowFlags & kWindowNoCloseBox) == 0 && pointer.prevX >= right - 16.0f && pointer.prevX <= right - 4.0f &&
        pointer.prevY >= top + 4.0f && pointer.prevY <= top + 16.0f)
        windowFlags |= kWindowOnCloseBox;
    // Closing returns before capture, so the closing window does nothing more this tick.
    if (pointer.released && (windowFlags & kWindowOnCloseBox) != 0) {
        Close();
        return false;
    }
    const bool onTitle = (windowFlags & kWindowOnTitle) != 0;
    if (pointer.doubleClick && onTitle)
        windowFlags ^= kWindowFolded;
    // A press on the close box must not start a drag. A folded window shows only its title, so
    // presses on its hidden body are left to the windows beneath.
    const bool mayCapture = over && (windowFlags & kWindowOnCloseBox) == 0 && (!IsFolded() || onTitle);
    UpdateCapture(mayCapture, onTitle);
    return true;
}

void MenuWindow::Update()
{
    // The window has already moved when its children run, so they follow a drag in the same tick.
    if (UpdateWindow() && !IsFolded())
        UpdateChildren();
    else
        ClearChildHover();
}

void MenuWindow::Draw()
{
    if (!IsOpen())
        return;
    const float left = Left(), top = Top(), right = left + float(width);
    if (!IsFolded())
        GcFillRect2D(fillColor, left, top, right, top + float(height));
    const bool focused = (flags & kWidgetFocus) != 0;
    const uint32_t from = focused ? 0x4444FFFF : 0x444444FF;
    const uint32_t to = focused ? 0x8888FFFF : 0x888888FF;
    const float l = left * kTitleScaleX, r = right * kTitleScaleX;
    // The quad helper takes x as given, so the scaled edges are passed here. The colours run from
    // left to right: corners 0 and 3 share one, 1 and 2 the other.
    WidgetShadeQuad({{l, top}, {r, top}, {r, top + kTitleHeight}, {l, top + kTitleHeight}}, {from, to, to, from});
    WidgetPrint(left + 12.0f, top + 4.0f, kWhite, caption);
    if ((windowFlags & kWindowNoCloseBox) == 0) {
        // The black square is 14 units wide and the white one 12, which leaves a border of one
        // unit around the cross.
        GcFillRect2D(kBlack, right - 17.0f, top + 3.0f, right - 3.0f, top + 17.0f);
        GcFillRect2D(kWhite, right - 16.0f, top + 4.0f, right - 4.0f, top + 16.0f);
        GcDrawLine2D(kBlack, right - 16.0f, top + 4.0f, right - 4.0f, top + 16.0f);
        GcDrawLine2D(kBlack, right - 4.0f, top + 4.0f, right - 16.0f, top + 16.0f);
    }
    if (!IsFolded())
        DrawChildren();
}

Button::Button(uint32_t type, const char* captionText) : Widget(type, captionText)
{
    // Fixed, so a press the button captures does not drag it about inside its window.
    flags = uint16_t(flags | kWidgetActive | kWidgetFixed);
}

void Button::DrawButton()
{
    const float left = Left(), top = Top(), right = left + float(width), bottom = top + float(height);
    GcFillRect2D(fillColor, left, top, right, bottom);
    // Painted over the normal fill and under the caption, with another colour while select is
    // held.
    if (IsHovered())
        GcFillRect2D(WidgetPointer().held ? kHeldFill : highlightColor, left, top, right, bottom);
    WidgetPrint(left + float(textX), ButtonTextY(*this), textColor, caption);
}

void Button::Draw()
{
    if (IsOpen())
        DrawButton();
}

CheckButton::CheckButton(const char* captionText) : Button(0x10005, captionText)
{
    // Leaves room for the tick box, which ends 15 units from the left edge.
    textX = 18;
}

void CheckButton::Update()
{
    // Must come first, because Released reads the hover bit this call refreshes.
    Widget::Update();
    if (Released())
        ticked = !ticked;
}

void CheckButton::Draw()
{
    if (!IsOpen())
        return;
    DrawButton();
    const float left = Left(), top = Top();
    GcFillRect2D(kBlack, left + 3.0f, top + 2.0f, left + 15.0f, top + 14.0f);
    GcFillRect2D(kWhite, left + 4.0f, top + 3.0f, left + 14.0f, top + 13.0f);
    if (ticked) {
        GcDrawLine2D(kBlack, left + 6.0f, top + 5.0f, left + 8.0f, top + 11.0f);
        GcDrawLine2D(kBlack, left + 8.0f, top + 11.0f, left + 14.0f, top + 3.0f);
    }
}

SelButton::SelButton(const char* captionText) : Button(0x10002, captionText) {}

SelButton::~SelButton()
{
    delete[] items;
}

// The old items are dropped before the count is checked, so a failure leaves an empty list. A
// count of 0 is a valid way to clear it; a negative count, or one too large for the 16-bit
// itemCount, returns false.
bool SelButton::AllocItems(int32_t count)
{
    delete[] items;
    items = nullptr;
    itemCount = 0;
    current = 0;
    if (count <= 0 || count > 0xFFFF)
        return count == 0;
    items = new (std::nothrow) char[count][kItemSize];
    if (items == nullptr)
        return false;
    std::memset(items, 0, size_t(count) * kItemSize);
    itemCount = uint16_t(count);
    return true;
}

void SelButton::SetItem(int32_t index, const char* text)
{
    // A bad index, a null text or a list not yet allocated is ignored.
    if (items == nullptr || index < 0 || index >= itemCount || text == nullptr)
        return;
    std::memset(items[index], 0, kItemSize);
    std::strncpy(items[index], text, kItemSize - 1);
}

void SelButton::Update()
{
    Widget::Update();
    // Three items go 0, 1, 2, 0. The count test keeps the remainder from dividing by zero.
    if (Released() && itemCount > 0)
        current = uint16_t((current + 1) % itemCount);
}

void SelButton::Draw()
{
    if (!IsOpen())
        return;
    DrawButton();
    // A caption of 4 characters puts the colon 60 units from the left edge; the item follows 24
    // units on, past the two characters of the separator.
    const float colonX = Left() + kCharWidth * float(std::strlen(caption)) + 12.0f;
    WidgetPrint(colonX, ButtonTextY(*this), textColor, ": ");
    if (items != nullptr && current < itemCount)
        WidgetPrint(colonX + 24.0f, ButtonTextY(*this), textColor, items[current]);
}

NumButton::NumButton(uint32_t type, const char* captionText) : Button(type, captionText) {}

void NumButton::SetFloat(float v)
{
    // Stores the bits only; the format must be kNumFloat for them to be read as a float.
    value = FloatToBits(v);
}

float NumButton::GetFloat() const
{
    return BitsToFloat(value);
}

// Negation changes the text and never the stored value. Subtracting from 0u avoids signed
// overflow: a stored 5 prints as -5 when signed and as 4294967291 when unsigned.
void NumButton::FormatValue(char* out, int32_t size) const
{
    switch (format) {
    case kNumSigned:
        std::snprintf(out, size_t(size), ": %d", negate ? int32_t(0u - value) : int32_t(value));
        break;
    case kNumUnsigned:
        std::snprintf(out, size_t(size), ": %u", negate ? 0u - value : value);
        break;
    case kNumFloat:
        std::snprintf(out, size_t(size), ": %08f", double(negate ? -GetFloat() : GetFloat()));
        break;
    default:
        std::snprintf(out, size_t(size), ": 0x%08x", negate ? 0u - value : value);
        break;
    }
}

void NumButton::Draw()
{
    if (!IsOpen())
        return;
    DrawButton();
    char text[64];
    FormatValue(text, sizeof text);
    WidgetPrint(Left() + float(textX) + kCharWidth * float(std::strlen(caption)), ButtonTextY(*this), textColor, text);
}

EditNumButton::EditNumButton(const char* captionText) : NumButton(0x10004, captionText) {}

void EditNumButton::SetMaxFloat(float v)
{
    // The limit is kept as raw bits too, so it must be set in the form that matches the field's
    // format.
    max = FloatToBits(v);
}

bool EditNumButton::EditHeld() const
{
    return IsOpen() && IsHovered() && WidgetPointer().held;
}

void EditNumButton::Update()
{
    Widget::Update();
    if (!EditHeld())
        return;
    // Holds the pointer over the field while the stick edits digits. The root clears the mark each
    // tick, so it is set again for as long as the hold lasts.
    WidgetPointer().cursorFrozen = true;
    // Hex fields freeze the cursor but are not edited.
    if (format == kNumHex)
        return;
    char text[64];
    if (format == kNumFloat)
        std::snprintf(text, sizeof text, "%08.3f", double(GetFloat()));
    else
        std::snprintf(text, sizeof text, "%08d", int32_t(value));
    const int32_t length = int32_t(std::strlen(text));
    // A float's decimal point is stepped over in the direction of travel.
    const auto move = [&](int32_t direction) {
        int32_t next = digitCursor + direction;
        if (next < firstDigit || next > kLastDigit)
            return;
        // 1.5 reads "0001.500", so moving right from index 3 skips the point at 4 and lands on 5.
        if (format == kNumFloat && next < length && text[next] == '.') {
            next += direction;
            if (next < firstDigit || next > kLastDigit)
                return;
        }
        digitCursor = next;
    };
    if (GcPad::IsTriggered(kGcPadLeftStickRight, false))
        move(1);
    if (GcPad::IsTriggered(kGcPadLeftStickLeft, false))
        move(-1);
    if (GcPad::IsRepeated(kGcPadLeftStickUp, -1))
        StepDigit(text, 1);
    else if (GcPad::IsRepeated(kGcPadLeftStickDown, -1))
        StepDigit(text, -1);
}

void EditNumButton::StepDigit(char* text, int32_t delta)
{
    const int32_t length = int32_t(std::strlen(text));
    if (digitCursor < 0 || digitCursor >= length)
        return;
    char& c = text[digitCursor];
    const int32_t digit = c >= '0' && c <= '9' ? c - '0' : 0;
    // The digit turns over without a carry: 9 up gives 0 and 0 down gives 9, so "00000019" becomes
    // "00000010". A minus sign counts as 0 and is replaced by the new digit.
    c = char('0' + (digit + 10 + delta) % 10);
    if (format == kNumFloat) {
        const float edited = std::strtof(text, nullptr);
        // A max that is not a number compares false: no limit.
        if (!(edited > BitsToFloat(max)))
            SetFloat(edited);
        return;
    }
    // Parsed wide, so an edit beyond 32 bits is seen and refused, leaving the old value, instead
    // of wrapping.
    const long long edited = std::strtoll(text, nullptr, 10);
    if (format == kNumSigned) {
        if (edited >= INT32_MIN && edited <= INT32_MAX && int32_t(max) >= edited)
            value = uint32_t(int32_t(edited));
        return;
    }
    if (edited < INT32_MIN || edited > int64_t(UINT32_MAX))
        return;
    // Update prints the bits as signed, so 4294967295 appears as "-0000001". Stepping its last
    // digit to 2 parses as -2, which maps back to 4294967294 before the limit is checked.
    const uint32_t unsignedValue = edited < 0 ? uint32_t(int32_t(edited)) : uint32_t(edited);
    if (max >= unsignedValue)
        value = unsignedValue;
}

void EditNumButton::Draw()
{
    if (!IsOpen())
        return;
    DrawButton();
    const float x = Left() + float(textX) + kCharWidth * float(std::strlen(caption));
    char text[64];
    if (!EditHeld()) {
        if (format == kNumFloat)
            std::snprintf(text, sizeof text, ": %08.3f", double(GetFloat()));
        else
            FormatValue(text, sizeof text);
        WidgetPrint(x, ButtonTextY(*this), textColor, text);
        return;
    }
    // During the hold the stored value is shown without negation, in the same layout Update edits.
    if (format == kNumFloat)
        std::snprintf(text, sizeof text, ": %08.3f", double(GetFloat()));
    else if (format == kNumHex)
        std::snprintf(text, sizeof text, ": 0x%08x", value);
    else
        std::snprintf(text, sizeof text, ": %08d", int32_t(value));
    for (int32_t i = 0; text[i] != 0; ++i) {
        const char one[2] = {text[i], 0};
        // Printed one character at a time so that a single digit can have its own colour. The 2
        // skips the leading colon and space: digit 7 is text[9].
        WidgetPrint(x + kCharWidth * float(i), ButtonTextY(*this), i == digitCursor + 2 ? kDigitColour : textColor, one);
    }
}
