#pragma once
// The conversion of SDL events into the window messages and raw-input records a window procedure
// expects. The pump of the event thread (PeekMessageA) runs it for every pending event; a fuller input
// layer adds its own event kinds here.
//
//   window close                -> WM_CLOSE
//   focus gained / lost         -> WM_ACTIVATE (WA_ACTIVE / WA_INACTIVE)
//   size changed, minimised,
//   maximised, restored         -> WM_SIZE (client size in lParam; 0 x 0 when minimised), WM_EXITSIZEMOVE
//   moved                       -> WM_MOVE, WM_EXITSIZEMOVE
//   exposed                     -> WM_PAINT
//   key down / up               -> WM_INPUT (keyboard record, codes as KeyCodes.h), then WM_KEYDOWN /
//                                  WM_KEYUP, or WM_SYS* while Alt is held; Alt pressed and released alone
//                                  -> WM_SYSCOMMAND SC_KEYMENU
//   text                        -> WM_CHAR, one per UTF-16 unit
//   mouse motion, buttons, wheel-> WM_INPUT (mouse record); motion also WM_SETCURSOR. Motion is relative,
//                                  absolute for touch screens; the motion a SetCursorPos causes gives no
//                                  record. A wheel gives one record of +-WHEEL_DELTA per notch. Buttons
//                                  X1 and X2 are buttons 4 and 5.
//   joystick added / removed    -> WM_DEVICECHANGE (DBT_DEVICEARRIVAL / DBT_DEVICEREMOVECOMPLETE)
//
// After the events, while a HID pad class is registered (RegisterRawInputDevices), the pads' input
// reports become WM_INPUT HID records for the window that has the focus, and a pad lost while being read
// gives WM_DEVICECHANGE (DBT_DEVICEREMOVECOMPLETE).
#include <SDL2/SDL_events.h>

#include "platform/win32/KeyCodes.h"
#include "platform/win32/RawInput.h"

// Posts the messages of one event to the thread of the window it concerns (the focus window for events
// of no window). Events of windows this layer did not make are dropped.
void PostSdlEventMessages(const SDL_Event& event);

// The device handles of the system keyboard and mouse in raw-input headers.
HANDLE SystemKeyboardHandle();
HANDLE SystemMouseHandle();
