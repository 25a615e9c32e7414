#pragma once
// What the platform object and the application window need of the input manager: its per-pass updates
// and the records the window procedure hands it. The input manager implements it and is made for the
// window by the maker the platform is given (PlatformWin32::SetInputMaker); without one the program
// runs without input.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "platform/win32/WinUser.h"

// Record types of the input manager's ring that the window posts.
enum InputRecordType : uint32_t {
    kInputRecordRawInput = 14,     // a raw-input record, read from the WM_INPUT handle, stamped with the counter
    kInputRecordCharacter = 15,    // payload: the WM_CHAR wParam, 4 bytes
    kInputRecordDeviceChange = 16, // no payload
    kInputRecordFocusLost = 17,    // no payload
};

class PlatformInput : public RefCounted {
public:
    virtual void Update(float step) = 0;
    virtual void PostUpdate(float step) = 0;
    // Posts a record of the ring's types 15 to 17.
    virtual void PostRecord(uint32_t type, const void* payload, uint32_t size) = 0;
    // Reads the record behind a WM_INPUT's lParam (GetRawInputData) and posts it as type 14 with the
    // performance counter at the time of reading.
    virtual void PostRawInput(LPARAM rawInput) = 0;
};
