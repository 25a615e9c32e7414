/*
 * Translates between SDL scancodes, Windows virtual keys and keyboard scan codes, using one
 * constant table searched from the top. SDL input goes through KeyCodesOf, which also applies the
 * Num Lock state; MapVirtualKeyA answers conversions in both directions from the same rows. The
 * table knows only the generic Shift, Ctrl and Alt codes, and the left and right variants are
 * worked out in MapVirtualKeyA. There is no mutable state.
 */
#include "platform/win32/KeyCodes.h"

namespace {

struct KeyEntry {
    SDL_Scancode scancode;
    KeyCodes codes;
};

// Each row holds the virtual key, the make code and the extended flag. Searches take the first
// match, so the order of rows that share a code matters: left Shift comes before right Shift for
// 0x10, Return before keypad Enter for 0x0D, and Num Lock before Pause, which share make code 0x45
// without the flag. Moving such a row changes what MapVirtualKeyA returns.
const KeyEntry kKeys[] = {
    {SDL_SCANCODE_ESCAPE, {0x1B, 0x01, false}},   {SDL_SCANCODE_1, {'1', 0x02, false}},
    {SDL_SCANCODE_2, {'2', 0x03, false}},         {SDL_SCANCODE_3, {'3', 0x04, false}},
    {SDL_SCANCODE_4, {'4', 0x05, false}},         {SDL_SCANCODE_5, {'5', 0x06, false}},
    {SDL_SCANCODE_6, {'6', 0x07, false}},         {SDL_SCANCODE_7, {'7', 0x08, false}},
    {SDL_SCANCODE_8, {'8', 0x09, false}},         {SDL_SCANCODE_9, {'9', 0x0A, false}},
    {SDL_SCANCODE_0, {'0', 0x0B, false}},         {SDL_SCANCODE_MINUS, {0xBD, 0x0C, false}},
    {SDL_SCANCODE_EQUALS, {0xBB, 0x0D, false}},   {SDL_SCANCODE_BACKSPACE, {0x08, 0x0E, false}},
    {SDL_SCANCODE_TAB, {0x09, 0x0F, false}},      {SDL_SCANCODE_Q, {'Q', 0x10, false}},
    {SDL_SCANCODE_W, {'W', 0x11, false}},         {SDL_SCANCODE_E, {'E', 0x12, false}},
    {SDL_SCANCODE_R, {'R', 0x13, false}},         {SDL_SCANCODE_T, {'T', 0x14, false}},
    {SDL_SCANCODE_Y, {'Y', 0x15, false}},         {SDL_SCANCODE_U, {'U', 0x16, false}},
    {SDL_SCANCODE_I, {'I', 0x17, false}},         {SDL_SCANCODE_O, {'O', 0x18, false}},
    {SDL_SCANCODE_P, {'P', 0x19, false}},         {SDL_SCANCODE_LEFTBRACKET, {0xDB, 0x1A, false}},
    {SDL_SCANCODE_RIGHTBRACKET, {0xDD, 0x1B, false}}, {SDL_SCANCODE_RETURN, {0x0D, 0x1C, false}},
    {SDL_SCANCODE_LCTRL, {0x11, 0x1D, false}},    {SDL_SCANCODE_A, {'A', 0x1E, false}},
    {SDL_SCANCODE_S, {'S', 0x1F, false}},         {SDL_SCANCODE_D, {'D', 0x20, false}},
    {SDL_SCANCODE_F, {'F', 0x21, false}},         {SDL_SCANCODE_G, {'G', 0x22, false}},
    {SDL_SCANCODE_H, {'H', 0x23, false}},         {SDL_SCANCODE_J, {'J', 0x24, false}},
    {SDL_SCANCODE_K, {'K', 0x25, false}},         {SDL_SCANCODE_L, {'L', 0x26, false}},
    {SDL_SCANCODE_SEMICOLON, {0xBA, 0x27, false}}, {SDL_SCANCODE_APOSTROPHE, {0xDE, 0x28, false}},
    {SDL_SCANCODE_GRAVE, {0xC0, 0x29, false}},    {SDL_SCANCODE_LSHIFT, {0x10, 0x2A, false}},
    {SDL_SCANCODE_BACKSLASH, {0xDC, 0x2B, false}}, {SDL_SCANCODE_Z, {'Z', 0x2C, false}},
    {SDL_SCANCODE_X, {'X', 0x2D, false}},         {SDL_SCANCODE_C, {'C', 0x2E, false}},
    {SDL_SCANCODE_V, {'V', 0x2F, false}},         {SDL_SCANCODE_B, {'B', 0x30, false}},
    {SDL_SCANCODE_N, {'N', 0x31, false}},         {SDL_SCANCODE_M, {'M', 0x32, false}},
    {SDL_SCANCODE_COMMA, {0xBC, 0x33, false}},    {SDL_SCANCODE_PERIOD, {0xBE, 0x34, false}},
    {SDL_SCANCODE_SLASH, {0xBF, 0x35, false}},    {SDL_SCANCODE_RSHIFT, {0x10, 0x36, false}},
    {SDL_SCANCODE_KP_MULTIPLY, {0x6A, 0x37, false}}, {SDL_SCANCODE_LALT, {0x12, 0x38, false}},
    {SDL_SCANCODE_SPACE, {0x20, 0x39, false}},    {SDL_SCANCODE_CAPSLOCK, {0x14, 0x3A, false}},
    {SDL_SCANCODE_F1, {0x70, 0x3B, false}},       {SDL_SCANCODE_F2, {0x71, 0x3C, false}},
    {SDL_SCANCODE_F3, {0x72, 0x3D, false}},       {SDL_SCANCODE_F4, {0x73, 0x3E, false}},
    {SDL_SCANCODE_F5, {0x74, 0x3F, false}},       {SDL_SCANCODE_F6, {0x75, 0x40, false}},
    {SDL_SCANCODE_F7, {0x76, 0x41, false}},       {SDL_SCANCODE_F8, {0x77, 0x42, false}},
    {SDL_SCANCODE_F9, {0x78, 0x43, false}},       {SDL_SCANCODE_F10, {0x79, 0x44, false}},
    {SDL_SCANCODE_NUMLOCKCLEAR, {0x90, 0x45, false}}, {SDL_SCANCODE_SCROLLLOCK, {0x91, 0x46, false}},
    {SDL_SCANCODE_KP_7, {0x67, 0x47, false}},     {SDL_SCANCODE_KP_8, {0x68, 0x48, false}},
    {SDL_SCANCODE_KP_9, {0x69, 0x49, false}},     {SDL_SCANCODE_KP_MINUS, {0x6D, 0x4A, false}},
    {SDL_SCANCODE_KP_4, {0x64, 0x4B, false}},     {SDL_SCANCODE_KP_5, {0x65, 0x4C, false}},
    {SDL_SCANCODE_KP_6, {0x66, 0x4D, false}},     {SDL_SCANCODE_KP_PLUS, {0x6B, 0x4E, false}},
    {SDL_SCANCODE_KP_1, {0x61, 0x4F, false}},     {SDL_SCANCODE_KP_2, {0x62, 0x50, false}},
    {SDL_SCANCODE_KP_3, {0x63, 0x51, false}},     {SDL_SCANCODE_KP_0, {0x60, 0x52, false}},
    {SDL_SCANCODE_KP_PERIOD, {0x6E, 0x53, false}}, {SDL_SCANCODE_F11, {0x7A, 0x57, false}},
    {SDL_SCANCODE_F12, {0x7B, 0x58, false}},      {SDL_SCANCODE_KP_ENTER, {0x0D, 0x1C, true}},
    {SDL_SCANCODE_RCTRL, {0x11, 0x1D, true}},     {SDL_SCANCODE_KP_DIVIDE, {0x6F, 0x35, true}},
    {SDL_SCANCODE_RALT, {0x12, 0x38, true}},      {SDL_SCANCODE_HOME, {0x24, 0x47, true}},
    {SDL_SCANCODE_UP, {0x26, 0x48, true}},        {SDL_SCANCODE_PAGEUP, {0x21, 0x49, true}},
    {SDL_SCANCODE_LEFT, {0x25, 0x4B, true}},      {SDL_SCANCODE_RIGHT, {0x27, 0x4D, true}},
    {SDL_SCANCODE_END, {0x23, 0x4F, true}},       {SDL_SCANCODE_DOWN, {0x28, 0x50, true}},
    {SDL_SCANCODE_PAGEDOWN, {0x22, 0x51, true}},  {SDL_SCANCODE_INSERT, {0x2D, 0x52, true}},
    {SDL_SCANCODE_DELETE, {0x2E, 0x53, true}},    {SDL_SCANCODE_LGUI, {0x5B, 0x5B, true}},
    {SDL_SCANCODE_RGUI, {0x5C, 0x5C, true}},      {SDL_SCANCODE_APPLICATION, {0x5D, 0x5D, true}},
    {SDL_SCANCODE_PAUSE, {0x13, 0x45, false}},    {SDL_SCANCODE_PRINTSCREEN, {0x2C, 0x37, true}},
};

// The keypad's keys with Num Lock off, by their Num Lock on code.
struct NavigationKey {
    WORD numpad;
    WORD navigation;
};
// The right-hand codes are those of the separate navigation keys: 0x67, keypad 7, becomes 0x24,
// the code of the Home row. The exception is 0x0C for keypad 5, which no row of kKeys uses, so
// converting it to a scan code gives 0.
const NavigationKey kKeypadNavigation[] = {
    {0x60, 0x2D}, {0x61, 0x23}, {0x62, 0x28}, {0x63, 0x22}, {0x64, 0x25}, {0x65, 0x0C},
    {0x66, 0x27}, {0x67, 0x24}, {0x68, 0x26}, {0x69, 0x21}, {0x6E, 0x2E},
};

// These are the codes kKeys stores for both sides of the keyboard, so KeyCodesOf reports 0x10 for
// either Shift key.
constexpr WORD kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12;
// The sided codes occur in no row of kKeys; they have to be reduced to the generic ones before a
// search.
constexpr WORD kVkLShift = 0xA0, kVkRShift = 0xA1, kVkLControl = 0xA2, kVkRControl = 0xA3, kVkLMenu = 0xA4,
               kVkRMenu = 0xA5;
// Must equal the make code in the right Shift row of kKeys, as it is how the two Shift keys are
// told apart.
constexpr WORD kRightShiftScan = 0x36;

// Codes outside the keypad table pass through unchanged, so it can be applied to any key.
WORD NavigationOf(WORD virtualKey)
{
    for (const NavigationKey& key : kKeypadNavigation)
        if (key.numpad == virtualKey)
            return key.navigation;
    return virtualKey;
}

} // namespace

// Looks the key up and adjusts a copy of its row. Keypad 7 with Num Lock off gives virtual key
// 0x24 with make code 0x47 and no extended flag; the Home key gives the same two codes with the
// flag set, so the flag is what separates them. A scancode without a row yields zeros, which no
// row contains as a virtual key or make code.
KeyCodes KeyCodesOf(SDL_Scancode scancode, bool numLock)
{
    for (const KeyEntry& entry : kKeys) {
        if (entry.scancode != scancode)
            continue;
        KeyCodes codes = entry.codes;
        if (!numLock && !codes.extended)
            codes.virtualKey = NavigationOf(codes.virtualKey);
        return codes;
    }
    return KeyCodes{0, 0, false};
}

UINT MapVirtualKeyA(UINT code, UINT mapType)
{
    switch (mapType) {
    case MAPVK_VK_TO_VSC: {
        // Reduces a sided code to the one kKeys stores: right Ctrl 0xA3 becomes 0x11 and finds the
        // left Ctrl row. Its make code 0x1D is the right answer for both sides, as they differ
        // only in the extended flag, which is not part of this result.
        WORD generic = code == kVkLShift || code == kVkRShift ? kVkShift
                       : code == kVkLControl || code == kVkRControl ? kVkControl
                       : code == kVkLMenu || code == kVkRMenu ? kVkMenu
                                                                : WORD(code);
        // Right Shift has a make code of its own, but a search for 0x10 would stop at the left
        // Shift row and return 0x2A.
        if (code == kVkRShift)
            return kRightShiftScan;
        for (const KeyEntry& entry : kKeys)
            if (entry.codes.virtualKey == generic)
                return entry.codes.makeCode;
        return 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX: {
        // A high byte of 0xE0 marks an extended key: 0xE01D is right Ctrl and 0x1D left Ctrl. Any
        // other non-zero high byte, as in 0xE11D, is answered with 0.
        bool extended = (code >> 8) == 0xE0;
        if ((code >> 8) != 0 && !extended)
            return 0;
        WORD scan = WORD(code & 0xFF);
        for (const KeyEntry& entry : kKeys) {
            // Make code and flag must both agree, since many make codes serve two keys: 0x35 alone
            // is the slash key, 0xE035 the keypad's divide key.
            if (entry.codes.makeCode != scan || entry.codes.extended != extended)
                continue;
            // A scan code says nothing about Num Lock, so keypad keys are always reported by their
            // navigation code: 0x47 gives 0x24, not 0x67.
            WORD key = extended ? entry.codes.virtualKey : NavigationOf(entry.codes.virtualKey);
            if (mapType == MAPVK_VSC_TO_VK)
                return key;
            // Neither Shift row is extended, so the make code decides the side: 0x36 gives 0xA1
            // and 0x2A gives 0xA0. For Ctrl and Alt below, both sides share a make code and the
            // extended flag decides instead.
            if (key == kVkShift)
                return scan == kRightShiftScan ? kVkRShift : kVkLShift;
            if (key == kVkControl)
                return extended ? kVkRControl : kVkLControl;
            if (key == kVkMenu)
                return extended ? kVkRMenu : kVkLMenu;
            return key;
        }
        return 0;
    }
    default:
        return 0;
    }
}
