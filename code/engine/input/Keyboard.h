#pragma once
// The one keyboard device for every keyboard ("KEYBOARD", identifier "0000-0000:RAW-KEYBOARD"), fed by
// the raw-input keyboard records the manager drains. Its keys interface ("KEYS") has 103 keys, indexed
// as the key-name table "KEY_A" ... "KEY_PAUSE"; its character interface ("CHARS") queues typed
// characters; its text entry is the application window's dialog.
//
// The device is present exactly while the application window is active. Losing the focus releases every
// key and empties the character queue, and gives the desktop's accessibility hot keys back; gaining it
// switches them off again, so that holding Shift in play does not open the sticky-keys prompt.
#include "engine/core/String.h"
#include "engine/input/ButtonsInterface.h"
#include "engine/input/CharInterface.h"
#include "engine/input/InputDevice.h"
#include "engine/input/OSKDialogInterface.h"
#include "platform/win32/RawInput.h"

class Keyboard : public InputDevice {
public:
    static constexpr uint32_t kKeyCount = 103;
    static constexpr uint8_t kNoKey = 0xFF;

    explicit Keyboard(HWND window);

    void Update(float dt) override;
    // One raw key event: the code it stands for (left/right and keypad/arrow-block split by scan code and
    // the E0 flag) sets or clears its key. Codes without a key, and Enter while the left Alt is held, change
    // nothing.
    void ProcessKey(const RAWKEYBOARD& key);
    // Reads the device path once, from the first keyboard record's device handle.
    void ReadPathOnce(HANDLE device);

    // The key index of a virtual-key code, kNoKey for codes without a key.
    static uint8_t KeyIndexOf(uint32_t virtualKey);
    static const char* KeyName(uint32_t index);

    HWND handle;
    ButtonsInterface* keys;
    CharInterface* chars;
    OSKDialogInterface* textEntry;
    bool pathKnown = false;
};

// Switches the hot keys of sticky, toggle and filter keys on or off, leaving a feature that is itself
// switched on alone.
void SetAccessibilityShortcuts(bool on);

// Reads the device name of a raw-input handle into path (at most 1,024 bytes); a failed query leaves path
// as it was.
void ReadRawInputDevicePath(HANDLE device, String& path);
