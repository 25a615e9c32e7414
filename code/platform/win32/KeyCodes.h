#pragma once
// The codes a key press carries in raw input and key messages: the virtual key, the set-1 scan code and
// the E0 prefix, from SDL's physical scan codes. Keys that Windows reports twice over (Ctrl, Alt, Enter,
// the keypad and the arrow block) are told apart by the E0 prefix, as there: keypad Enter is VK_RETURN
// with E0, right Ctrl VK_CONTROL with E0, the arrow block's keys carry E0 and the keypad's do not.
#include <SDL2/SDL_scancode.h>

#include "platform/win32/WinUser.h"

struct KeyCodes {
    WORD virtualKey; // 0: no key of this layer
    WORD makeCode;   // set-1 scan code
    bool extended;   // sent with the E0 prefix
};

// numLock: the keypad's digit and point keys give VK_NUMPAD0..9 and VK_DECIMAL with Num Lock on, the
// navigation keys (VK_INSERT, VK_END, VK_DOWN... VK_CLEAR for 5, VK_DELETE for the point) without E0 when off.
KeyCodes KeyCodesOf(SDL_Scancode scancode, bool numLock = true);

// MapVirtualKeyA, over the same table, is declared with the other user calls in WinUser.h.
