#pragma once
// Screen rectangles that menus treat as mouse-clickable buttons, and a tracker of the pointer's movement.
// Main thread only.
//
// A menu calls ComputeCorners after moving or resizing a button, UpdatePress once per tick, then
// FireIfClicked or reads clicked. A click is a new press of the selected mouse button while the pointer
// is over the button: a button held while the pointer enters gives none.
#include <cstdint>

// What the buttons read besides the frame's mouse buttons: the pointer position (the cursor query) and the
// game's pointer-enabled flag for this tick. The application registers its context (AppPointerContext.h)
// once its frame input exists.
class PointerContext {
public:
    virtual ~PointerContext() = default;
    // The pointer in client pixels, or with scaled in the 854 x 480 virtual screen, truncated; false, out
    // untouched, while the application is not active.
    virtual bool GetCursorPosition(int32_t* x, int32_t* y, bool scaled) = 0;
    virtual bool IsPointerEnabled() = 0;
};

// Null unregisters; without a context there is no pointer and nothing is clicked.
void SetPointerContext(PointerContext* context);
PointerContext* CurrentPointerContext();

class PointerButton;

// Run on a click or while hovered.
class PointerButtonHandler {
public:
    virtual ~PointerButtonHandler() = default;
    virtual void Run(PointerButton& button) = 0;
};

struct PointerCorner {
    int32_t x;
    int32_t y;
};

class PointerButton {
public:
    static constexpr int32_t kRightButtonMode = 1;

    // Corners from centre and size, halves computed in floating point and truncated toward zero.
    void ComputeCorners();
    // When enabled: hovered from the scaled pointer, edges included, and the hover handler while hovered.
    // No pointer position (application inactive, no context) is not hovered.
    void HitTest();
    // The inclusive rectangle test for a given point in the virtual screen.
    bool Contains(int32_t x, int32_t y) const;
    // Clears clicked; when enabled, the hit test and then the press test.
    void UpdatePress();
    // Clicked when enabled, hovered, the pointer is enabled this tick, the application is active, and the
    // selected mouse button (right for buttonMode 1, else left) went down in this frame.
    void CheckPress();
    // The click handler, when clicked and there is one.
    void FireIfClicked();

    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t width = 0;
    int32_t height = 0;
    // (left, bottom), (right, bottom), (right, top), (left, top); y grows downward.
    PointerCorner corners[4] = {};
    int32_t buttonMode = 0;
    PointerButtonHandler* clickHandler = nullptr;
    PointerButtonHandler* hoverHandler = nullptr;
    uint8_t enabled = 0;
    uint8_t hovered = 0;
    uint8_t clicked = 0;
};

class PointerTracker {
public:
    // While the application is active: the pointer in client pixels and the squared distance moved since
    // the last call. Inactive: the stored position is kept and no movement is reported.
    void Update();

    int32_t x = 0;
    int32_t y = 0;
    float movedSquared = 0.0f;
};
