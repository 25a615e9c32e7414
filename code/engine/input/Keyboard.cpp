/*
 * Turns raw key events into one down byte per key of the key table and follows the window's focus.
 * ProcessKey maps an event's virtual key to a table index, after telling left from right and
 * keypad from main keys, and stores down or up in the keys interface. Update watches the focus:
 * gaining it marks the keyboard present and turns the accessibility shortcuts off, losing it turns
 * them on and clears the held keys. The code-to-index table is shared by all keyboards and filled
 * by the constructor, which must run before any lookup.
 */
#include "engine/input/Keyboard.h"

#include "engine/input/InputWindowState.h"
#include "platform/win32/Accessibility.h"

// The window layer's key translation (its key-code header also carries SDL's scan codes, which the
// engine does not see).
UINT MapVirtualKeyA(UINT code, UINT mapType);

namespace {

// MapVirtualKeyA: scan code to virtual key, left and right told apart.
constexpr UINT kScanToVirtualKeyEx = 3;

struct KeyEntry {
    const char* name;
    uint8_t virtualKey;
};

// Index order is the key-name table of the bindings.
constexpr KeyEntry kKeys[Keyboard::kKeyCount] = {
    {"KEY_A", 0x41}, {"KEY_B", 0x42}, {"KEY_C", 0x43}, {"KEY_D", 0x44}, {"KEY_E", 0x45}, {"KEY_F", 0x46},
    {"KEY_G", 0x47}, {"KEY_H", 0x48}, {"KEY_I", 0x49}, {"KEY_J", 0x4A}, {"KEY_K", 0x4B}, {"KEY_L", 0x4C},
    {"KEY_M", 0x4D}, {"KEY_N", 0x4E}, {"KEY_O", 0x4F}, {"KEY_P", 0x50}, {"KEY_Q", 0x51}, {"KEY_R", 0x52},
    {"KEY_S", 0x53}, {"KEY_T", 0x54}, {"KEY_U", 0x55}, {"KEY_V", 0x56}, {"KEY_W", 0x57}, {"KEY_X", 0x58},
    {"KEY_Y", 0x59}, {"KEY_Z", 0x5A}, {"KEY_0", 0x30}, {"KEY_1", 0x31}, {"KEY_2", 0x32}, {"KEY_3", 0x33},
    {"KEY_4", 0x34}, {"KEY_5", 0x35}, {"KEY_6", 0x36}, {"KEY_7", 0x37}, {"KEY_8", 0x38}, {"KEY_9", 0x39},
    {"KEY_SPACE", 0x20}, {"KEY_TILDE", 0xC0}, {"KEY_MINUS", 0xBD}, {"KEY_PLUS", 0xBB},
    {"KEY_LEFTBRACKET", 0xDB}, {"KEY_RIGHTBRACKET", 0xDD}, {"KEY_FORWARDSLASH", 0xBF},
    {"KEY_SEMICOLON", 0xBA}, {"KEY_QUOTE", 0xDE}, {"KEY_PERIOD", 0xBE}, {"KEY_COMMA", 0xBC},
    {"KEY_BACKSLASH", 0xDC}, {"KEY_ESCAPE", 0x1B}, {"KEY_BACKSPACE", 0x08}, {"KEY_TAB", 0x09},
    {"KEY_CAPSLOCK", 0x14}, {"KEY_ENTER", 0x0D}, {"KEY_INSERT", 0x2D}, {"KEY_DELETE", 0x2E},
    {"KEY_HOME", 0x24}, {"KEY_END", 0x23}, {"KEY_PAGEUP", 0x21}, {"KEY_PAGEDOWN", 0x22}, {"KEY_UP", 0x26},
    {"KEY_DOWN", 0x28}, {"KEY_LEFT", 0x25}, {"KEY_RIGHT", 0x27}, {"KEY_MULTIPLY", 0x6A}, {"KEY_ADD", 0x6B},
    {"KEY_SUBTRACT", 0x6D}, {"KEY_DIVIDE", 0x6F}, {"KEY_NUM0", 0x60}, {"KEY_NUM1", 0x61},
    {"KEY_NUM2", 0x62}, {"KEY_NUM3", 0x63}, {"KEY_NUM4", 0x64}, {"KEY_NUM5", 0x65}, {"KEY_NUM6", 0x66},
    {"KEY_NUM7", 0x67}, {"KEY_NUM8", 0x68}, {"KEY_NUM9", 0x69}, {"KEY_NUMDOT", 0x6E},
    // The keypad's Enter has no code of its own; 0x6C stands for it.
    {"KEY_NUMENTER", 0x6C}, {"KEY_NUMLOCK", 0x90}, {"KEY_F1", 0x70}, {"KEY_F2", 0x71}, {"KEY_F3", 0x72},
    {"KEY_F4", 0x73}, {"KEY_F5", 0x74}, {"KEY_F6", 0x75}, {"KEY_F7", 0x76}, {"KEY_F8", 0x77},
    {"KEY_F9", 0x78}, {"KEY_F10", 0x79}, {"KEY_F11", 0x7A}, {"KEY_F12", 0x7B}, {"KEY_LSHIFT", 0xA0},
    {"KEY_LCONTROL", 0xA2}, {"KEY_LALT", 0xA4}, {"KEY_RSHIFT", 0xA1}, {"KEY_RCONTROL", 0xA3},
    {"KEY_RALT", 0xA5}, {"KEY_LWIN", 0x5B}, {"KEY_RWIN", 0x5C}, {"KEY_APPS", 0x5D}, {"KEY_SCROLL", 0x91},
    {"KEY_PAUSE", 0x13},
};

// Positions in kKeys, repeated by hand: they must follow when an entry is inserted or moved ahead
// of them.
constexpr uint32_t kKeyEnter = 52;
constexpr uint32_t kKeyLeftAlt = 94;

// Process-wide: every keyboard refills it as it is built.
uint8_t keyIndexByCode[256];

void FillKeyTable()
{
    // Codes without an entry must read as kNoKey; a leftover zero would mean index 0, KEY_A.
    for (uint8_t& index : keyIndexByCode)
        index = Keyboard::kNoKey;
    for (uint32_t i = 0; i < Keyboard::kKeyCount; ++i)
        keyIndexByCode[kKeys[i].virtualKey] = uint8_t(i);
}

// Codes shared by two keys, told apart by the E0 prefix: {without E0, with E0}.
struct SplitCode {
    uint8_t code;
    uint8_t plain;
    uint8_t extended;
};

// A keypad key with Num Lock off reports the navigation key's code without E0: 0x24 plain becomes
// 0x67, KEY_NUM7, and with E0 stays 0x24, KEY_HOME. Code 0x0C with E0 stays 0x0C, which has no
// entry in kKeys, so the event is ignored.
constexpr SplitCode kSplitCodes[] = {
    {0x0C, 0x65, 0x0C}, {0x0D, 0x0D, 0x6C}, {0x11, 0xA2, 0xA3}, {0x12, 0xA4, 0xA5}, {0x21, 0x69, 0x21},
    {0x22, 0x63, 0x22}, {0x23, 0x61, 0x23}, {0x24, 0x67, 0x24}, {0x25, 0x64, 0x25}, {0x26, 0x68, 0x26},
    {0x27, 0x66, 0x27}, {0x28, 0x62, 0x28}, {0x2D, 0x60, 0x2D}, {0x2E, 0x6E, 0x2E},
};

// One template serves the three structures because each has cbSize and dwFlags, and Windows gives
// their on, hot-key and confirm flags the same bit values, so the SKF_ names fit them all.
template <typename T>
void SetHotKeys(UINT getAction, UINT setAction, bool on)
{
    T settings{};
    settings.cbSize = sizeof(T);
    if (!SystemParametersInfoA(getAction, sizeof(T), &settings, 0))
        return;
    // A feature the user has switched on keeps its shortcut, which may be needed to switch it off.
    if (settings.dwFlags & SKF_STICKYKEYSON)
        return;
    if (on)
        settings.dwFlags |= SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY;
    else
        settings.dwFlags &= ~(SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY);
    // The final 0 leaves the user profile alone, so the change lasts only for the session.
    SystemParametersInfoA(setAction, sizeof(T), &settings, 0);
}

} // namespace

void SetAccessibilityShortcuts(bool on)
{
    SetHotKeys<STICKYKEYS>(SPI_GETSTICKYKEYS, SPI_SETSTICKYKEYS, on);
    SetHotKeys<TOGGLEKEYS>(SPI_GETTOGGLEKEYS, SPI_SETTOGGLEKEYS, on);
    SetHotKeys<FILTERKEYS>(SPI_GETFILTERKEYS, SPI_SETFILTERKEYS, on);
}

void ReadRawInputDevicePath(HANDLE device, String& path)
{
    char name[1024];
    uint32_t size = sizeof(name);
    uint32_t copied = GetRawInputDeviceInfoA(device, RIDI_DEVICENAME, name, &size);
    // On failure, which includes a name too long for the buffer, path keeps its old value.
    if (copied == uint32_t(-1) || copied == 0)
        return;
    name[sizeof(name) - 1] = 0;
    path = String(name);
}

Keyboard::Keyboard(HWND window) : handle(window)
{
    FillKeyTable();
    name = String("KEYBOARD");
    identifier = String("0000-0000:RAW-KEYBOARD");
    kind = DeviceKind::Keyboard;

    keys = new ButtonsInterface(this);
    keys->name = String("KEYS");
    keys->descriptors.Resize(kKeyCount);
    for (uint32_t i = 0; i < kKeyCount; ++i)
        keys->descriptors[i].name = String(kKeys[i].name);
    // ProcessKey indexes this array unchecked, so it needs an element for each key index.
    ResizeFilled(keys->buttons, kKeyCount, uint8_t(0));
    AddInterface(keys);

    chars = new CharInterface(this);
    chars->name = String("CHARS");
    AddInterface(chars);

    textEntry = new OSKDialogInterface(this, window);
    AddInterface(textEntry);
}

uint8_t Keyboard::KeyIndexOf(uint32_t virtualKey)
{
    return virtualKey < 256 ? keyIndexByCode[virtualKey] : kNoKey;
}

const char* Keyboard::KeyName(uint32_t index)
{
    return index < kKeyCount ? kKeys[index].name : nullptr;
}

void Keyboard::ReadPathOnce(HANDLE device)
{
    if (pathKnown)
        return;
    ReadRawInputDevicePath(device, path);
    // Set after a failed read as well, so the system is asked once and path may stay empty.
    pathKnown = true;
}

void Keyboard::ProcessKey(const RAWKEYBOARD& key)
{
    uint32_t code = key.VKey;
    if (code == 0xFF)
        return;
    // Both shifts arrive as VK_SHIFT and E0 does not tell them apart; the scan code gives 0xA0 for
    // left or 0xA1 for right.
    if (code == VK_SHIFT)
        code = MapVirtualKeyA(key.MakeCode, kScanToVirtualKeyEx);
    bool extended = (key.Flags & RI_KEY_E0) != 0;
    for (const SplitCode& split : kSplitCodes) {
        if (split.code == code) {
            code = extended ? split.extended : split.plain;
            break;
        }
    }
    uint8_t index = KeyIndexOf(code);
    if (index == kNoKey)
        return;
    // Alt+Enter belongs to the window (full-screen toggle), not to the game.
    if (index == kKeyEnter && keys->buttons[kKeyLeftAlt] != 0)
        return;
    keys->buttons[index] = (key.Flags & RI_KEY_BREAK) != 0 ? 0 : 1;
}

void Keyboard::Update(float)
{
    bool active = IsInputWindowActive();
    if (active && !present) {
        SetAccessibilityShortcuts(false);
        present = true;
    } else if (!active && present) {
        SetAccessibilityShortcuts(true);
        // A key released while another window has the focus may send no event here and would
        // otherwise stay down.
        keys->Reset();
        chars->Reset();
        present = false;
    }
}
