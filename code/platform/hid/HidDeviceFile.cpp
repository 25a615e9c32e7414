/*
 * Keeps a list of open HID devices and hands out the address of each entry as its handle. Open
 * adds an entry, close removes it, and the string call looks the handle up; all three touch the
 * list only under one mutex.
 */
#include "platform/hid/HidDeviceFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/hid/HidDeviceRegistry.h"
#include "platform/hid/HidText.h"

namespace {

struct HidDeviceFile {
    std::unique_ptr<hid::HidOpenDevice> device;
};

// The open files: a handle is honoured only while it is in this list.
std::mutex gFilesMutex;
// Separate allocations keep each handle's address fixed when the vector grows or shrinks.
std::vector<std::unique_ptr<HidDeviceFile>> gFiles;

} // namespace

HANDLE OpenHidDeviceFile(const char16_t* deviceName)
{
    if (deviceName == nullptr)
        return nullptr;
    std::unique_ptr<hid::HidOpenDevice> device =
        hid::SystemHidRegistry().Source().Open(hid::Utf16ToUtf8(deviceName));
    if (device == nullptr)
        return nullptr;
    std::lock_guard lock(gFilesMutex);
    gFiles.push_back(std::make_unique<HidDeviceFile>(HidDeviceFile{std::move(device)}));
    return gFiles.back().get();
}

void CloseHidDeviceFile(HANDLE file)
{
    std::lock_guard lock(gFilesMutex);
    // The handle is only compared as an address, never dereferenced, so a null or foreign value
    // matches nothing. Erasing the entry destroys its device.
    std::erase_if(gFiles, [file](const std::unique_ptr<HidDeviceFile>& f) { return f.get() == file; });
}

bool HidD_GetProductString(HANDLE hidDeviceObject, void* buffer, uint32_t bufferLength)
{
    if (buffer == nullptr || bufferLength < sizeof(char16_t))
        return false;
    std::u16string text;
    {
        // Held through the ProductString call too, so a concurrent close cannot destroy the device
        // in use.
        std::lock_guard lock(gFilesMutex);
        const auto found = std::find_if(gFiles.begin(), gFiles.end(), [hidDeviceObject](const auto& f) {
            return f.get() == hidDeviceObject;
        });
        if (found == gFiles.end() || !(*found)->device->ProductString(text))
            return false;
    }
    // One unit is kept for the terminator: 7 bytes make 3 whole units, so 2 remain for text.
    size_t room = bufferLength / sizeof(char16_t) - 1;
    size_t length = std::min(text.size(), room);
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
        --length; // never half a surrogate pair
    std::memcpy(buffer, text.data(), length * sizeof(char16_t));
    std::memset(static_cast<char*>(buffer) + length * sizeof(char16_t), 0, sizeof(char16_t));
    return true;
}
