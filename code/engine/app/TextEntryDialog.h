#pragma once
// The text entry of the keyboard and the mouse as the application window shows it: a modeless dialog
// "Enter text" owned by the window, with the request's prompt over an edit box and the buttons OK and
// Cancel. While it is open it is the window's active dialog, so the window's pump hands it its messages.
// OK tells the closed listeners 0 and the text (at most kMaxUnits units); Cancel, Escape and the close box
// tell them 1. A dialog that cannot be made (no font, no video) answers the request as cancelled with its
// initial text, so that no caller waits for it. Main thread only.
#include "engine/input/OSKDialogInterface.h"

// The application window's dialog, for SetTextEntryDialog.
const TextEntryDialog* AppTextEntryDialog();

namespace textentry {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kPromptId = 99;
constexpr int kTextId = 100;
constexpr int kWidthUnits = 298;
constexpr int kHeightUnits = 88;
constexpr int kMaxUnits = 8192;

} // namespace textentry
