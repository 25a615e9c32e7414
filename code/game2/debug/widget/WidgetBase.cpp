/*
 * Implements the shared base of the widget kit: rectangle helpers, the widget tree, the pad-driven
 * pointer and the window stack. WidgetRoot::Update clears the per-tick pointer marks, updates
 * windows from the top down, and runs the cursor last, so widgets act on the input the cursor
 * stored a tick before. Inside a widget the order is origin, hover, capture, then children,
 * because each step uses the result of the one before. Drawing goes the other way, bottom window
 * first and parent before child, so later shapes cover earlier ones.
 */
#include "game2/debug/widget/WidgetBase.h"

#include <cstring>

#include "console/gx/GxPrimitive.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcTevPreset.h"

namespace {

constexpr uint32_t kWidgetQuads = 0x80;
constexpr uint32_t kWidgetTriangles = 0x90;
constexpr uint32_t kWidgetFormat2D = 0;
constexpr int32_t kWidgetMode2D = 1;
constexpr uint32_t kCentredOutline = 0x00FFFFFF;
constexpr uint32_t kCornerOutline = 0x2949BAFF;
constexpr uint32_t kWhiteText = 0xFFFFFFFF;
constexpr float kScreenHeight = 480.0f;
// The 2D drawing of the kit's own shapes: x scaled by the 4:3 share of the frame.
constexpr float kArrowScaleX = 0.75f;
constexpr int32_t kSelectButton = kGcPadA;
constexpr int32_t kFastButton = kGcPadY;
constexpr float kSlowStep = 3.0f;
constexpr float kFastStep = 6.0f;

PointerInput g_widgetPointer;

// Opens a batch in 2D mode; projection and preset are set only when they differ from the current
// ones. The caller must write exactly count vertices before GxEnd.
void BeginWidgetShapes(uint32_t primitive, uint16_t count)
{
    if (GcRender.projectionMode != kWidgetMode2D)
        GcSetProjectionMode(kWidgetMode2D);
    if (GcRender.tevPreset != 0) {
        GcRender.tevPreset = 0;
        GcApplyTevPreset();
    }
    GcSetVertexPreset(0);
    GxBeginPrimitive(primitive, kWidgetFormat2D, count);
}

void WidgetVertex(float x, float y, uint32_t colour)
{
    GxWrite2f32(x, y);
    GxWriteColor(colour);
}

} // namespace

PointerInput& WidgetPointer()
{
    return g_widgetPointer;
}

// Here w and h are half extents: x 10 with w 4 spans 6 to 14. The corner reading of the same
// numbers spans 10 to 14.
bool RectHandle::ContainsCentred(float px, float py) const
{
    return px >= x - w && px <= x + w && py >= y - h && py <= y + h;
}

bool RectHandle::ContainsCorner(float px, float py) const
{
    return px >= x && px <= x + w && py >= y && py <= y + h;
}

void RectHandle::DrawCentred() const
{
    GcDrawRectFrame2D(kCentredOutline, x - w, y - h, x + w, y + h);
}

void RectHandle::DrawCorner() const
{
    GcDrawRectFrame2D(kCornerOutline, x, y, x + w, y + h);
}

void RectHandle::FillCentred(uint32_t colour) const
{
    GcFillRect2D(colour, x - w, y - h, x + w, y + h);
}

void RectHandle::FillCorner(uint32_t colour) const
{
    GcFillRect2D(colour, x, y, x + w, y + h);
}

Widget::Widget(uint32_t type, const char* captionText) : WidgetNode(type)
{
    SetCaption(captionText);
}

void Widget::SetCaption(const char* text)
{
    // Clearing the whole buffer and copying one byte less than its size keeps the caption
    // terminated however long the text is.
    std::memset(caption, 0, sizeof caption);
    if (text != nullptr)
        std::strncpy(caption, text, sizeof caption - 1);
}

// The child must not be linked in another list, since its old neighbours are not relinked. The
// root passed on is null until the window has joined one; WidgetRoot::Add then sets it on the
// window's direct children.
void Widget::AddChild(Widget* child)
{
    child->parent = this;
    child->prev = lastChild;
    child->next = nullptr;
    if (lastChild != nullptr)
        lastChild->next = child;
    else
        firstChild = child;
    lastChild = child;
    child->root = root;
}

// Relies on the hover bit of this tick, so callers run Widget::Update first. It does not look at
// clickTaken: a parent captures the press before its children are updated, and the children still
// act on the release.
bool Widget::Released() const
{
    return IsOpen() && IsHovered() && WidgetPointer().released;
}

void Widget::UpdateOrigin()
{
    // The focus bit lasts from one update to the next, which lets Draw see it in between.
    flags = uint16_t(flags & ~kWidgetFocus);
    // The parent has already been updated, so its origin is current: a window at x 100 with origin
    // 0 puts a child with x 10 at 110. A top-level window has no parent and keeps its own origin.
    if (const auto* owner = static_cast<const Widget*>(parent)) {
        originX = owner->originX + owner->x;
        originY = owner->originY + owner->y;
        originZ = owner->originZ + owner->z;
    }
}

bool Widget::Covers(float px, float py) const
{
    const float left = Left(), top = Top();
    // The half-open test keeps adjoining widgets from both claiming a shared edge: left 100 with
    // width 50 includes 100 but not 150.
    return px >= left && px < left + float(width) && py >= top && py < top + float(height);
}

bool Widget::UpdateHover()
{
    const PointerInput& pointer = WidgetPointer();
    const bool over = Covers(pointer.prevX, pointer.prevY);
    flags = uint16_t(over ? flags | kWidgetHover : flags & ~kWidgetHover);
    return over;
}

void Widget::UpdateCapture(bool mayCapture, bool mayMove)
{
    PointerInput& pointer = WidgetPointer();
    if (pointer.pressed && mayCapture && !pointer.clickTaken) {
        pointer.clickTaken = true;
        flags = uint16_t(flags | kWidgetFocus | kWidgetDragged);
    }
    // The drag outlives the hover: once the bit is set, only letting go of select clears it, even
    // if the pointer leaves the widget.
    if (!pointer.held)
        flags = uint16_t(flags & ~kWidgetDragged);
    if ((flags & kWidgetDragged) != 0 && (flags & kWidgetFixed) == 0 && mayMove) {
        // Hover was tested at the earlier position, so moving by the pointer's step keeps the same
        // spot of the widget under it.
        x += pointer.x - pointer.prevX;
        y += pointer.y - pointer.prevY;
    }
}

void Widget::UpdateChildren()
{
    for (WidgetNode* child = firstChild; child != nullptr; child = child->next)
        child->Update();
}

void Widget::ClearChildHover()
{
    for (WidgetNode* child = firstChild; child != nullptr; child = child->next) {
        // Only GUI nodes are Widgets, so the cast below is valid for them alone.
        if (!child->IsGui())
            continue;
        auto* widget = static_cast<Widget*>(child);
        widget->flags = uint16_t(widget->flags & ~kWidgetHover);
        widget->ClearChildHover();
    }
}

void Widget::DrawChildren()
{
    for (WidgetNode* child = firstChild; child != nullptr; child = child->next)
        child->Draw();
}

void Widget::Update()
{
    if (!IsOpen())
        return;
    UpdateOrigin();
    const bool over = UpdateHover();
    UpdateCapture(over, true);
    UpdateChildren();
}

void Widget::Draw()
{
    if (!IsOpen())
        return;
    GcFillRect2D(fillColor, Left(), Top(), Left() + float(width), Top() + float(height));
    DrawChildren();
}

CursorWidget::CursorWidget() : WidgetNode(kWidgetTypeCursor) {}

void CursorWidget::Update()
{
    PointerInput& pointer = WidgetPointer();
    if (disabled != 0) {
        // Clearing the buttons keeps widgets from seeing a press or hold that would never end
        // while the cursor is disabled.
        pointer.pressed = pointer.held = pointer.released = pointer.doubleClick = false;
        pointer.cursorFrozen = false;
        return;
    }
    // Saved before the stick moves the pointer, so the difference between the two positions is
    // exactly this tick's step after clamping.
    pointer.prevX = pointer.x;
    pointer.prevY = pointer.y;
    if (!pointer.cursorFrozen) {
        const float step = GcPad::IsHeld(kFastButton) ? kFastStep : kSlowStep;
        if (GcPad::IsHeld(kGcPadLeftStickLeft))
            pointer.x -= step;
        if (GcPad::IsHeld(kGcPadLeftStickRight))
            pointer.x += step;
        if (GcPad::IsHeld(kGcPadLeftStickDown))
            pointer.y += step;
        if (GcPad::IsHeld(kGcPadLeftStickUp))
            pointer.y -= step;
    }
    pointer.pressed = false;
    pointer.doubleClick = false;
    if (GcPad::IsTriggered(kSelectButton, false)) {
        pointer.pressed = true;
        // With 20 frames, a second press 20 ticks after the first still finds the countdown at 1
        // and counts as double; at 21 ticks it has reached 0. A double click resets the countdown,
        // so a third press starts a new pair.
        if (doubleClickCountdown > 0) {
            pointer.doubleClick = true;
            doubleClickCountdown = 0;
        } else {
            doubleClickCountdown = doubleClickFrames;
        }
    } else if (doubleClickCountdown > 0) {
        --doubleClickCountdown;
    }
    const bool held = GcPad::IsHeld(kSelectButton);
    // Must come before held is overwritten, because it compares the last tick's state with the new
    // one.
    pointer.released = pointer.held && !held;
    pointer.held = held;
    const float right = WidgetScreenWidth();
    pointer.x = pointer.x < 0.0f ? 0.0f : pointer.x > right ? right : pointer.x;
    pointer.y = pointer.y < 0.0f ? 0.0f : pointer.y > kScreenHeight ? kScreenHeight : pointer.y;
}

void CursorWidget::Draw()
{
    const PointerInput& pointer = WidgetPointer();
    const float cx = pointer.x * kArrowScaleX, cy = pointer.y;
    // The first black triangle, 5 units lower, acts as a shadow; the second leaves a thin border
    // around the white one.
    WidgetFillTriangle(0x000000FF, cx, cy + 5.0f, cx + 20.0f, cy + 15.0f, cx + 10.0f, cy + 25.0f);
    WidgetFillTriangle(0x000000FF, cx, cy, cx + 20.0f, cy + 10.0f, cx + 10.0f, cy + 20.0f);
    WidgetFillTriangle(0xFFFFFFFF, cx + 1.0f, cy + 1.0f, cx + 19.0f, cy + 9.0f, cx + 9.0f, cy + 19.0f);
}

void WidgetRoot::Add(Widget* window)
{
    // Without a parent, UpdateOrigin leaves the window's origin alone. The window must not be in a
    // list already.
    window->parent = nullptr;
    window->prev = last;
    window->next = nullptr;
    if (last != nullptr)
        last->next = window;
    else
        first = window;
    last = window;
    window->root = this;
    for (WidgetNode* child = window->firstChild; child != nullptr; child = child->next)
        child->root = this;
}

// Each end of the list moves only if the window really is that end, so a window that is not linked
// changes nothing. Its root pointer stays.
void WidgetRoot::Remove(WidgetNode* window)
{
    if (window->prev != nullptr)
        window->prev->next = window->next;
    else if (first == window)
        first = window->next;
    if (window->next != nullptr)
        window->next->prev = window->prev;
    else if (last == window)
        last = window->prev;
    window->prev = window->next = nullptr;
}

void WidgetRoot::Update()
{
    PointerInput& pointer = WidgetPointer();
    // Both marks hold for one tick only; widgets set them again during the visit below.
    pointer.clickTaken = false;
    pointer.cursorFrozen = false;
    WidgetNode* focus = nullptr;
    for (WidgetNode* window = last; window != nullptr; window = window->prev) {
        window->Update();
        if (!window->IsGui())
            continue;
        auto* gui = static_cast<Widget*>(window);
        if (focus == nullptr && gui->IsOpen())
            focus = gui;
        if ((gui->flags & kWidgetDragged) != 0) {
            // Raising relinks the window behind the old last one. With A, B, C from the bottom,
            // dragging B gives A, C, B.
            Remove(gui);
            gui->prev = last;
            if (last != nullptr)
                last->next = gui;
            else
                first = gui;
            last = gui;
            focus = gui;
            // The raised window's prev now leads to windows already visited, so going on would
            // update them twice. Windows that were beneath it are skipped for this tick.
            break;
        }
    }
    // Done after the visit, because each widget's own update clears its focus bit.
    if (focus != nullptr)
        static_cast<Widget*>(focus)->flags |= kWidgetFocus;
    if (cursor != nullptr)
        cursor->Update();
}

void WidgetRoot::Draw()
{
    for (WidgetNode* window = first; window != nullptr; window = window->next)
        window->Draw();
    if (cursor != nullptr && cursor->disabled == 0)
        cursor->Draw();
}

void WidgetFillTriangle(uint32_t colour, float x0, float y0, float x1, float y1, float x2, float y2)
{
    BeginWidgetShapes(kWidgetTriangles, 3);
    WidgetVertex(x0, y0, colour);
    WidgetVertex(x1, y1, colour);
    WidgetVertex(x2, y2, colour);
    GxEnd();
}

void WidgetShadeQuad(const float (&corners)[4][2], const uint32_t (&colours)[4])
{
    BeginWidgetShapes(kWidgetQuads, 4);
    for (int i = 0; i < 4; ++i)
        WidgetVertex(corners[i][0], corners[i][1], colours[i]);
    GxEnd();
}

void WidgetPrint(float x, float y, uint32_t colour, const char* text)
{
    GcDebugSetStyle1Colour(colour);
    // Positions are cut to whole units. Passing the text as an argument prints any percent sign in
    // it as it is.
    GcDebugPrint(int32_t(x), int32_t(y), "%s", text);
    GcDebugSetStyle1Colour(kWhiteText);
}

float WidgetScreenWidth()
{
    return float(GcCurrentAspect().screenWidth2D);
}
