#pragma once
// Opening a HID device by its raw-input name, and the HID library's product-string call on it.
#include <cstdint>

#include "platform/hid/RawInputDevices.h"

// Stands in for CreateFileW on a HID device name with read and write access (the kernel file layer does not
// know device names). Null when the device cannot be opened.
HANDLE OpenHidDeviceFile(const char16_t* deviceName);
// Closes a handle of OpenHidDeviceFile; other values are ignored.
void CloseHidDeviceFile(HANDLE file);

// Copies the device's product string into buffer (bufferLength bytes) as UTF-16 with a terminating 0, cut
// before the first character that does not fit. False when the handle is not an open HID device file, the
// buffer has no room even for the terminator, or the device gives no product string.
bool HidD_GetProductString(HANDLE hidDeviceObject, void* buffer, uint32_t bufferLength);
