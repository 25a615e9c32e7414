#pragma once
// The raw-input device calls the input code makes to find HID devices and read their names, ids and
// preparsed data, over the HID device source (hidapi by default).
//
// What is listed: every top-level collection of every HID device except keyboards and mice (usage page 1,
// usages 2, 6 and 7: those reach the program through the window's events) and except the devices the
// XInput layer serves (see SetXInputServedQuery). The device name is the device path ("/dev/hidraw3").
//
// Handles: a collection keeps its handle from one enumeration to the next while it stays listed; one that
// disappears and comes back gets a new handle. Handles are odd numbers, never addresses, so they cannot
// meet the handles other layers give their own raw-input devices as long as those are object addresses.
#include <cstdint>

#include "platform/hid/HidDeviceSource.h"

using HANDLE = void*;

constexpr uint32_t RIM_TYPEMOUSE = 0;
constexpr uint32_t RIM_TYPEKEYBOARD = 1;
constexpr uint32_t RIM_TYPEHID = 2;

constexpr uint32_t RIDI_PREPARSEDDATA = 0x20000005u;
constexpr uint32_t RIDI_DEVICENAME = 0x20000007u;
constexpr uint32_t RIDI_DEVICEINFO = 0x2000000Bu;

struct RAWINPUTDEVICELIST {
    HANDLE hDevice;
    uint32_t dwType;
};

struct RID_DEVICE_INFO_HID {
    uint32_t dwVendorId;
    uint32_t dwProductId;
    uint32_t dwVersionNumber; // the device's release number
    uint16_t usUsagePage;
    uint16_t usUsage;
};

// The caller sets cbSize to sizeof(RID_DEVICE_INFO) before asking for it.
struct RID_DEVICE_INFO {
    uint32_t cbSize;
    uint32_t dwType;
    union {
        RID_DEVICE_INFO_HID hid;
        uint32_t reserved[6]; // the size of the keyboard part, the largest of the system's
    };
};

static_assert(sizeof(RID_DEVICE_INFO) == 32);

// Enumerates again. With list null, *count receives the number of devices and the result is 0. Otherwise
// the devices are copied and counted in the result; when *count is too small for them, *count receives
// the number needed and the result is (uint32_t)-1, as for a wrong entrySize or a null count.
uint32_t GetRawInputDeviceList(RAWINPUTDEVICELIST* list, uint32_t* count, uint32_t entrySize);

// command is RIDI_DEVICENAME (size in characters, terminating 0 included), RIDI_DEVICEINFO or
// RIDI_PREPARSEDDATA (sizes in bytes). With data null, *size receives the size needed and the result is 0.
// Otherwise the result is the size copied, or (uint32_t)-1 when *size is too small (it then receives the
// size needed), the handle is unknown or gone, the command is unknown, or the preparsed data cannot be
// made from the device's report descriptor. The A form gives the name in UTF-8, the W form in UTF-16.
uint32_t GetRawInputDeviceInfoA(HANDLE device, uint32_t command, void* data, uint32_t* size);
uint32_t GetRawInputDeviceInfoW(HANDLE device, uint32_t command, void* data, uint32_t* size);

// Pads are served either by the XInput layer or as HID devices, never both: a device whose vendor and
// product ids the XInput layer claims is left out of the list, every top-level collection of it. The XInput
// layer answers the query for the pads it currently serves; without a query no device is left out.
using XInputServedQuery = bool (*)(void* context, uint16_t vendorId, uint16_t productId);
void SetXInputServedQuery(XInputServedQuery query, void* context);

// Puts a device source in place of the system one (null restores it) and forgets every handle. Gives the
// source that was in place.
hid::HidDeviceSource* SetHidDeviceSource(hid::HidDeviceSource* source);
