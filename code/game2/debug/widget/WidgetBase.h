#pragma once
// The developer tools' widget kit: immediate-mode windows and fields drawn over the game picture in 2D and
// driven by the game pad through a pad-steered arrow cursor. Widgets form trees: a window owns its child
// widgets, a WidgetRoot owns the top-level windows (bottom first, top-most last) and the cursor. Each tick
// the owner calls WidgetRoot::Update, then WidgetRoot::Draw. Main thread only.
//
// One PointerInput record, written by the cursor at the end of a tick and read by every widget in the
// next, carries the pointer: its position now and a tick earlier, and the select button's press, hold,
// release and double click. Hover tests use the earlier position; a rectangle's right and bottom edges
// lie outside it. The first widget that takes a press marks it taken, so that widgets drawn beneath it do
// not take it too.
//
// Positions are in 2D screen units (480 high, as wide as the current video mode); a widget's x and y are
// relative to its parent's origin. Colours are RGBA, red in the top byte.
#include <cstdint>

struct PointerInput {
    float x = 0.0f, y = 0.0f;         // now
    float prevX = 0.0f, prevY = 0.0f; // a tick earlier: what hover tests read
    bool pressed = false;             // select pressed this tick
    bool held = false;
    bool released = false; // held last tick and not now
    bool doubleClick = false;
    bool clickTaken = false;   // a widget took this press
    bool cursorFrozen = false; // a number field being edited holds the cursor still
};

// The one record all widgets share.
PointerInput& WidgetPointer();

// Widget flag bits.
constexpr uint16_t kWidgetActive = 1;   // updated and drawn
constexpr uint16_t kWidgetHover = 2;    // the pointer is over it
constexpr uint16_t kWidgetFocus = 4;    // took a press this tick; on a window: the focused one
constexpr uint16_t kWidgetDragged = 8;  // pressed and still held
constexpr uint16_t kWidgetFixed = 16;   // never dragged

// Type codes: the high half is 1 for GUI widgets, 2 for the cursor.
constexpr uint32_t kWidgetTypeGui = 0x10000;
constexpr uint32_t kWidgetTypeCursor = 0x20000;

// A rectangle of floats with two readings: centred (x +- w, y +- h) and corner (x .. x + w, y .. y + h).
// Point tests include the bounds.
struct RectHandle {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

    bool ContainsCentred(float px, float py) const;
    bool ContainsCorner(float px, float py) const;
    void DrawCentred() const; // outline in cyan
    void DrawCorner() const;  // outline in 0x2949BAFF
    void FillCentred(uint32_t colour) const;
    void FillCorner(uint32_t colour) const;
};

class WidgetRoot;

class WidgetNode {
public:
    explicit WidgetNode(uint32_t type) : typeCode(type) {}
    virtual ~WidgetNode() = default;
    WidgetNode(const WidgetNode&) = delete;
    WidgetNode& operator=(const WidgetNode&) = delete;

    virtual void Update() = 0;
    virtual void Draw() = 0;

    bool IsGui() const { return (typeCode >> 16) == 1; }

    WidgetNode* prev = nullptr;
    WidgetNode* next = nullptr;
    WidgetNode* parent = nullptr;
    WidgetNode* firstChild = nullptr;
    WidgetNode* lastChild = nullptr;
    uint32_t typeCode;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    WidgetRoot* root = nullptr;
};

class Widget : public WidgetNode {
public:
    static constexpr int32_t kCaptionSize = 32;

    explicit Widget(uint32_t type = kWidgetTypeGui, const char* captionText = "");

    // Origin, hover, press capture and dragging, then the children.
    void Update() override;
    // Fills the rectangle, then draws the children.
    void Draw() override;

    // Appends a child at the end of this widget's list; it takes this widget's root.
    void AddChild(Widget* child);
    // A bounded copy: at most 31 characters are kept.
    void SetCaption(const char* text);
    void Open() { flags = uint16_t(flags | kWidgetActive); }
    void Close() { flags = uint16_t(flags & ~kWidgetActive); }
    bool IsOpen() const { return (flags & kWidgetActive) != 0; }
    bool IsHovered() const { return (flags & kWidgetHover) != 0; }
    // The owner's reading of a button: the select button released with the pointer over it.
    bool Released() const;

    float Left() const { return originX + x; }
    float Top() const { return originY + y; }

    char caption[kCaptionSize] = {};
    int32_t width = 100;
    int32_t height = 200;
    uint32_t fillColor = 0x44444488;
    float originX = 0.0f, originY = 0.0f, originZ = 0.0f;
    uint16_t flags = kWidgetActive;

protected:
    // Step 1 of every update: the focus bit cleared and the origin taken from the parent.
    void UpdateOrigin();
    // Whether (px, py) lies inside [left, left + width) x [top, top + height).
    bool Covers(float px, float py) const;
    // Hover from the pointer's earlier position; sets or clears the hover bit.
    bool UpdateHover();
    // Takes an untaken press over the widget, drops the drag once select is let go, and moves a dragged
    // widget that is not fixed with the pointer.
    void UpdateCapture(bool mayCapture, bool mayMove);
    void UpdateChildren();
    void DrawChildren();
    // Clears the hover bit of every widget below this one: children that are not updated (in a closed or
    // folded window) must not act on a release from a stale hover.
    void ClearChildHover();
};

// The pad-steered arrow: every tick unless disabled it moves the pointer with the main stick (3 units a
// tick, 6 while button 22 is held) unless a field froze it, reads the select button (19) into pressed,
// held, released and double click (a second press within doubleClickFrames ticks), and keeps the pointer
// on the screen.
class CursorWidget : public WidgetNode {
public:
    CursorWidget();
    void Update() override;
    void Draw() override;

    uint16_t doubleClickFrames = 20;
    uint16_t doubleClickCountdown = 0;
    uint8_t disabled = 0;
};

// The top-level windows and the cursor.
class WidgetRoot {
public:
    // Appends a window at the top and gives it (and its children) this root.
    void Add(Widget* window);
    // Unlinks a window from the list (its neighbours relinked).
    void Remove(WidgetNode* window);
    // Visits the windows from the top-most down; a window that took the press is raised to the top, takes
    // the focus and ends the visit. Then the cursor.
    void Update();
    // The windows bottom first, then the cursor on top.
    void Draw();

    WidgetNode* first = nullptr; // bottom
    WidgetNode* last = nullptr;  // top-most
    CursorWidget* cursor = nullptr;
};

// Drawing helpers of the kit, in 2D screen units as given (no aspect scaling: callers scale x where the
// widget's drawing asks for it).
void WidgetFillTriangle(uint32_t colour, float x0, float y0, float x1, float y1, float x2, float y2);
// Four corners in order with a colour each, shaded between them.
void WidgetShadeQuad(const float (&corners)[4][2], const uint32_t (&colours)[4]);
// Text through the debug text printer in a colour; the printer's colour returns to white after.
void WidgetPrint(float x, float y, uint32_t colour, const char* text);
float WidgetScreenWidth();
