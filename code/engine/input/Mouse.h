#pragma once
// The one mouse device for every mouse, fed by the raw-input mouse records the manager drains. It is
// nameless until its first record, which names it "MOUSE" / "RAW-MOUSE". Buttons ("MOUSE_BUTTONS"):
// LEFT, MIDDLE, RIGHT, THUMB1, THUMB2. Pointer ("MOUSE_AXES"), per axis {first, second}:
//   X_AXIS, Y_AXIS: the motion received since the manager's last update, the cursor in client pixels;
//   WHEEL: the delta of the last wheel record, the sum of every delta since the last reset.
// The manager zeroes the firsts at each update. Motion adds up over the records of one update, so a
// high-rate mouse that sends several records per frame loses none of its travel.
//
// Present exactly while the application window is active; losing the focus releases the buttons and
// zeroes the pointer.
#include "engine/input/ButtonsInterface.h"
#include "engine/input/InputDevice.h"
#include "engine/input/OSKDialogInterface.h"
#include "engine/input/PointerInterface.h"
#include "platform/win32/RawInput.h"

// Axes of the mouse pointer.
enum MouseAxis : uint32_t { kMouseAxisX = 0, kMouseAxisY = 1, kMouseAxisWheel = 2 };

class MousePointerInterface : public PointerInterface {
public:
    explicit MousePointerInterface(InputDevice* owner) : PointerInterface(owner) {}

    // The last absolute position of a device that reports absolute positions.
    int32_t lastAbsX = 0;
    int32_t lastAbsY = 0;
};

class Mouse : public InputDevice {
public:
    static constexpr uint32_t kButtonCount = 5;
    static constexpr uint32_t kAxisCount = 3;

    explicit Mouse(HWND window);

    void Update(float dt) override;
    // One raw mouse record from device.
    void ProcessInput(const RAWMOUSE& mouse, HANDLE device);
    // Zeroes the firsts of the three axes: what the next records bring is the next update's.
    void ClearRelative();

    HWND handle;
    ButtonsInterface* buttons;
    MousePointerInterface* pointer;
    OSKDialogInterface* textEntry;
    bool pathKnown = false;
};
