/*
 * Turns the pointer position and the frame's mouse buttons into hover and click state for menu
 * rectangles, and measures pointer travel. Both go through the one registered context, and without
 * it a position query fails. UpdatePress runs the hit test before the press test because the
 * latter reads hovered.
 */
#include "engine/input/PointerButton.h"

#include "engine/core/ServiceCensus.h"
#include "engine/input/FrameInput.h"
#include "engine/input/GameInputSource.h"
#include "engine/input/ReaderValues.h"

namespace {

PointerContext* pointerContext = nullptr;
const CensusEntry g_census("PointerContext", [] { return pointerContext != nullptr; });

enum Corner { kLeftBottom = 0, kRightBottom = 1, kRightTop = 2, kLeftTop = 3 };

bool CursorPosition(int32_t* x, int32_t* y, bool scaled)
{
    return pointerContext != nullptr && pointerContext->GetCursorPosition(x, y, scaled);
}

} // namespace

void SetPointerContext(PointerContext* context) { pointerContext = context; }

PointerContext* CurrentPointerContext() { return pointerContext; }

void PointerButton::ComputeCorners()
{
    // Centre 100 with width 25 gives 87.5 and 112.5, stored as 87 and 112.
    int32_t left = int32_t(float(centreX) - float(width) * 0.5f);
    int32_t right = int32_t(float(centreX) + float(width) * 0.5f);
    int32_t top = int32_t(float(centreY) - float(height) * 0.5f);
    int32_t bottom = int32_t(float(centreY) + float(height) * 0.5f);
    corners[kLeftBottom] = {left, bottom};
    corners[kRightBottom] = {right, bottom};
    corners[kRightTop] = {right, top};
    corners[kLeftTop] = {left, top};
}

bool PointerButton::Contains(int32_t x, int32_t y) const
{
    return corners[kLeftTop].x <= x && x <= corners[kRightBottom].x && corners[kLeftTop].y <= y &&
           y <= corners[kRightBottom].y;
}

void PointerButton::HitTest()
{
    // A disabled button keeps its last hovered value; CheckPress tests enabled itself, so that
    // value cannot cause a click.
    if (!enabled)
        return;
    int32_t x = 0;
    int32_t y = 0;
    hovered = CursorPosition(&x, &y, true) && Contains(x, y);
    if (hovered && hoverHandler != nullptr)
        hoverHandler->Run(*this);
}

void PointerButton::CheckPress()
{
    if (!enabled || !hovered || pointerContext == nullptr || !pointerContext->IsPointerEnabled())
        return;
    GameInputSource* source = CurrentGameInputSource();
    if (source == nullptr || !source->IsAppActive() || source->Input() == nullptr)
        return;
    const ButtonsReader& mouse = source->Input()->mouseButtons;
    uint32_t button = buttonMode == kRightButtonMode ? kMouseLayoutRight : kMouseLayoutLeft;
    // Down now but up in the previous frame: holding the button clicks once.
    if (IsButtonDown(mouse, button) && !WasButtonDown(mouse, button))
        clicked = 1;
}

void PointerButton::UpdatePress()
{
    clicked = 0;
    if (!enabled)
        return;
    HitTest();
    CheckPress();
}

void PointerButton::FireIfClicked()
{
    // The flag is not cleared here, so a second call before the next UpdatePress runs the handler
    // again.
    if (clicked && clickHandler != nullptr)
        clickHandler->Run(*this);
}

void PointerTracker::Update()
{
    GameInputSource* source = CurrentGameInputSource();
    int32_t newX = x;
    int32_t newY = y;
    // The stored position survives inactivity, so the first update afterwards reports the whole
    // distance from it.
    if (source == nullptr || !source->IsAppActive() || !CursorPosition(&newX, &newY, false)) {
        movedSquared = 0.0f;
        return;
    }
    // Widened to 64 bits so that the subtraction cannot overflow. Moving by 3 and 4 gives 25, with
    // no square root taken.
    float dx = float(int64_t(newX) - x);
    float dy = float(int64_t(newY) - y);
    movedSquared = dx * dx + dy * dy;
    x = newX;
    y = newY;
}
