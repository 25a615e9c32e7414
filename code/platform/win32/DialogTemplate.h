#pragma once
// The in-memory dialog template read into plain records. Not for callers outside code/platform/win32.
#include <string>
#include <vector>

#include "platform/win32/Dialog.h"

namespace win32window {

struct DialogItemLayout {
    DLGITEMTEMPLATE item;
    WORD classOrdinal; // kDialogClassButton, kDialogClassEdit or kDialogClassStatic
    std::u16string title;
};

struct DialogLayout {
    DLGTEMPLATE dialog;
    std::u16string title;
    WORD pointSize = 8; // without DS_SETFONT: the desktop's 8 point dialog font
    std::u16string faceName;
    std::vector<DialogItemLayout> items;
};

// False for what a dialog here cannot have: a menu, a window class of its own, a control class by name or
// another than the three above, or a text past kMaxTemplateText units without its terminating zero.
bool ReadDialogTemplate(const DLGTEMPLATE* dialogTemplate, DialogLayout& out);

constexpr size_t kMaxTemplateText = 8192;

} // namespace win32window
