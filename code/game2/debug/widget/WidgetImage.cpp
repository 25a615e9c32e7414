/*
 * Shows textures, in a window with corner handles or as a plain widget, and edits a zero-padded
 * number with the d-pad. The window's Update places the handles on the texture's corners and its
 * Draw joins them with lines. The digit editor stands outside the widget tree: its Update has no
 * open or focus test, so it reacts to the pad whenever it is called.
 */
#include "game2/debug/widget/WidgetImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

constexpr float kImageX = 10.0f;
constexpr float kImageY = 30.0f;
constexpr float kHandleHalf = 5.0f;
constexpr uint32_t kImageFrame = 0x000000FF;
constexpr uint32_t kHandleLine = 0x00FFFFFF;
constexpr uint32_t kFocusOutline = 0xFF0000FF;
// Blend presets of the draw state: additive, and normal alpha blending.
constexpr int32_t kBlendAdditive = 0;
constexpr int32_t kBlendAlpha = 3;

} // namespace

UvEditWindow::UvEditWindow() : MenuWindow(0x11002, "UV Edit")
{
    width = 260;
    height = 220;
    for (RectHandle& handle : handles)
        handle.w = handle.h = kHandleHalf;
}

void UvEditWindow::Update()
{
    if (!UpdateWindow())
        return;
    if (IsFolded())
        return;
    // Handles are in screen coordinates and are placed anew on each open, unfolded update, so a
    // position written from outside does not last while a texture is set. Without one they stay
    // where they were.
    if (texture != nullptr) {
        const float left = Left() + kImageX, top = Top() + kImageY;
        const float right = left + float(texture->width), bottom = top + float(texture->height);
        // Clockwise from the top left, because Draw joins each handle to the next in the array.
        const float corners[kHandles][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (int32_t i = 0; i < kHandles; ++i) {
            handles[i].x = corners[i][0];
            handles[i].y = corners[i][1];
        }
    }
    UpdateChildren();
}

void UvEditWindow::Draw()
{
    MenuWindow::Draw();
    if (!IsOpen() || IsFolded() || texture == nullptr)
        return;
    const float left = Left() + kImageX, top = Top() + kImageY;
    const float right = left + float(texture->width), bottom = top + float(texture->height);
    // One unit outside the texture on each side, so the frame does not cover its edge.
    GcDrawRectFrame2D(kImageFrame, left - 1.0f, top - 1.0f, right + 1.0f, bottom + 1.0f);
    GcDrawSprite2D(texture, 0xFFFFFFFF, left, top, -1.0f, -1.0f);
    // handleCount is public, so the loop is also bounded by the array size. The remainder joins
    // handle 3 back to handle 0.
    for (int32_t i = 0; i < handleCount && i < kHandles; ++i) {
        const RectHandle& from = handles[i];
        const RectHandle& to = handles[(i + 1) % kHandles];
        from.DrawCentred();
        GcDrawLine2D(kHandleLine, from.x, from.y, to.x, to.y);
    }
}

ImageWidget::ImageWidget() : Widget(0x10006, "ImageWidget") {}

void ImageWidget::Update()
{
    if (!IsOpen())
        return;
    // The origin comes first, then the hover test, whose result decides the capture.
    UpdateOrigin();
    const bool over = UpdateHover();
    UpdateCapture(over, true);
    // A fixed image never keeps a press: widgets beneath it may take it still.
    if ((flags & kWidgetFixed) != 0 && (flags & kWidgetFocus) != 0) {
        WidgetPointer().clickTaken = false;
        // Only the drag bit is cleared; the focus bit stays, so a fixed image can still show its
        // outline.
        flags = uint16_t(flags & ~kWidgetDragged);
    }
    UpdateChildren();
}

void ImageWidget::Draw()
{
    if (!IsOpen())
        return;
    const float left = Left(), top = Top(), right = left + float(width), bottom = top + float(height);
    if (texture == nullptr) {
        GcFillRect2D(fillColor, left, top, right, bottom);
    } else {
        if (blendMode == 1)
            GcSetBlendPreset(kBlendAdditive);
        GcDrawSprite2DRect(texture, fillColor, left, top, right, bottom);
        // The blend preset is shared draw state, so it is put back for whatever is drawn next, the
        // children included.
        if (blendMode == 1)
            GcSetBlendPreset(kBlendAlpha);
        if ((flags & kWidgetFocus) != 0 && outline)
            GcDrawRectFrame2D(kFocusOutline, left, top, right, bottom);
    }
    DrawChildren();
}

// digitCount is public and may hold anything, so it is limited at each use rather than when set.
int32_t DigitEdit::Digits() const
{
    return digitCount < 1 ? 1 : digitCount > kMaxDigits ? kMaxDigits : digitCount;
}

void DigitEdit::Update()
{
    const int32_t digits = Digits();
    if (GcPad::IsTriggered(kGcPadRight, false) && cursor < digits - 1)
        ++cursor;
    if (GcPad::IsTriggered(kGcPadLeft, false) && cursor > 0)
        --cursor;
    // Needed when the count shrinks or the cursor is set from outside: going from 8 digits to 4
    // moves cursor 7 to 3.
    cursor = cursor < 0 ? 0 : cursor >= digits ? digits - 1 : cursor;
    int32_t delta = 0;
    if (GcPad::IsRepeated(kGcPadUp, -1))
        delta = 1;
    else if (GcPad::IsRepeated(kGcPadDown, -1))
        delta = -1;
    if (delta == 0)
        return;
    char text[32];
    // The digit is edited in the printed text, so cursor 0 is the leftmost character. The width is
    // a minimum: a longer value prints in full.
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    if (cursor >= int32_t(std::strlen(text)))
        return;
    char& c = text[cursor];
    // A minus sign counts as 0, so stepping it replaces the sign with a digit.
    const int32_t digit = c >= '0' && c <= '9' ? c - '0' : 0;
    // Wraps without a carry: 9 up gives 0, and 0 down gives (0 + 10 - 1) % 10 = 9.
    c = char('0' + (digit + 10 + delta) % 10);
    // Ten digits can exceed 32 bits, so the text is parsed wider: raising the first digit of
    // 2000000000 gives 3000000000, and the edit is dropped.
    const long long edited = std::strtoll(text, nullptr, 10);
    if (edited >= INT32_MIN && edited <= INT32_MAX)
        value = int32_t(edited);
}

void DigitEdit::Draw() const
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15s:%0*d", name, Digits(), value);
    WidgetPrint(float(x), float(y), textColor, text);
    const size_t nameLength = strnlen(name, sizeof name - 1);
    // Characters advance by 12, so a three-letter name with cursor 2 puts the mark 12 * (3 + 1 +
    // 2) = 72 to the right, one row above the digit.
    WidgetPrint(float(x) + 12.0f * float(nameLength + 1 + size_t(cursor)), float(y) - 12.0f, textColor, "v");
}
