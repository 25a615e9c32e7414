/*
 * Folds raw mouse records into button bytes and per-axis value pairs that stay readable between
 * records. The constructor builds the three interfaces, ProcessInput merges each record into them,
 * and Update follows the window's focus. ClearRelative has to run between two updates' batches of
 * records, or X and Y motion would keep adding up across them.
 */
#include "engine/input/Mouse.h"

#include "engine/input/InputWindowState.h"
#include "engine/input/Keyboard.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr const char* kButtonNames[Mouse::kButtonCount] = {"LEFT", "MIDDLE", "RIGHT", "THUMB1", "THUMB2"};
constexpr const char* kAxisNames[Mouse::kAxisCount] = {"X_AXIS", "Y_AXIS", "WHEEL"};

// Down and up flags of each button, by button index.
struct ButtonFlags {
    WORD down;
    WORD up;
};
constexpr ButtonFlags kButtonFlags[Mouse::kButtonCount] = {
    {RI_MOUSE_LEFT_BUTTON_DOWN, RI_MOUSE_LEFT_BUTTON_UP},
    {RI_MOUSE_MIDDLE_BUTTON_DOWN, RI_MOUSE_MIDDLE_BUTTON_UP},
    {RI_MOUSE_RIGHT_BUTTON_DOWN, RI_MOUSE_RIGHT_BUTTON_UP},
    {RI_MOUSE_BUTTON_4_DOWN, RI_MOUSE_BUTTON_4_UP},
    {RI_MOUSE_BUTTON_5_DOWN, RI_MOUSE_BUTTON_5_UP},
};

constexpr WORD kMouseMoveAbsolute = 0x0001;

} // namespace

Mouse::Mouse(HWND window) : handle(window)
{
    kind = DeviceKind::Mouse;

    buttons = new ButtonsInterface(this);
    buttons->name = String("MOUSE_BUTTONS");
    buttons->descriptors.Resize(kButtonCount);
    for (uint32_t i = 0; i < kButtonCount; ++i)
        buttons->descriptors[i].name = String(kButtonNames[i]);
    ResizeFilled(buttons->buttons, kButtonCount, uint8_t(0));
    AddInterface(buttons);

    pointer = new MousePointerInterface(this);
    pointer->name = String("MOUSE_AXES");
    pointer->descriptors.Resize(kAxisCount);
    for (uint32_t i = 0; i < kAxisCount; ++i)
        pointer->descriptors[i] = String(kAxisNames[i]);
    ResizeFilled(pointer->values, kAxisCount, ValuePair{});
    AddInterface(pointer);

    textEntry = new OSKDialogInterface(this, window);
    AddInterface(textEntry);
}

void Mouse::ClearRelative()
{
    // The seconds stay, because the cursor position and the wheel total must outlive the update.
    for (ValuePair& value : pointer->values)
        value.first = 0.0f;
}

void Mouse::ProcessInput(const RAWMOUSE& mouse, HANDLE device)
{
    // Only the first record gets here: the flag is set even if the path query fails, so there is
    // no retry, and records from another mouse do not change the path.
    if (!pathKnown) {
        name = String("MOUSE");
        identifier = String("RAW-MOUSE");
        ReadRawInputDevicePath(device, path);
        pathKnown = true;
    }

    // A button with neither flag in this record keeps its state, since records report changes
    // only. If both flags are set, down wins.
    for (uint32_t i = 0; i < kButtonCount; ++i) {
        if (mouse.usButtonFlags & (kButtonFlags[i].down | kButtonFlags[i].up))
            buttons->buttons[i] = (mouse.usButtonFlags & kButtonFlags[i].down) != 0 ? 1 : 0;
    }

    ValuePair* values = pointer->values.items;
    if (mouse.usButtonFlags & RI_MOUSE_WHEEL) {
        // The wheel data is a signed value in an unsigned word: 0xFF88 must become -120, not
        // 65416. Two records of 120 in one update leave first at 120 and add 240 to second.
        float delta = float(int16_t(mouse.usButtonData));
        values[kMouseAxisWheel].first = delta;
        values[kMouseAxisWheel].second += delta;
    }

    POINT cursor{};
    // The cursor is queried now rather than taken from the record; if either call fails, the last
    // position stands.
    if (GetCursorPos(&cursor) && ScreenToClient(handle, &cursor)) {
        values[kMouseAxisX].second = float(cursor.x);
        values[kMouseAxisY].second = float(cursor.y);
    }

    int32_t dx = mouse.lLastX;
    int32_t dy = mouse.lLastY;
    // An absolute record carries a position, so the motion is its distance from the previous one:
    // 1000 then 1010 gives 10.
    if (mouse.usFlags & kMouseMoveAbsolute) {
        dx = mouse.lLastX - pointer->lastAbsX;
        dy = mouse.lLastY - pointer->lastAbsY;
        pointer->lastAbsX = mouse.lLastX;
        pointer->lastAbsY = mouse.lLastY;
    }
    values[kMouseAxisX].first += float(dx);
    values[kMouseAxisY].first += float(dy);
}

void Mouse::Update(float)
{
    bool active = IsInputWindowActive();
    if (active && !present) {
        present = true;
    } else if (!active && present) {
        buttons->Reset();
        pointer->Reset();
        present = false;
    }
}
