/*
 * Answers the raw-input device calls from the system HID registry, which keeps the handles, the
 * device records and the preparsed data. The list call refreshes the registry and gives out
 * handles; the info calls look a handle up there and copy out a name, the ids or a preparsed
 * block. The A and W forms share one routine and differ only in the encoding of the name. Two
 * setters pass a query or a replacement source on to the same registry.
 */
#include "platform/hid/RawInputDevices.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/hid/HidDeviceRegistry.h"
#include "platform/hid/HidText.h"

namespace {

constexpr uint32_t kFailed = ~0u;

// The common size protocol: a null data pointer asks for the size, a short buffer fails with it.
uint32_t CopyOut(const void* source, uint32_t needed, uint32_t unitSize, void* data, uint32_t* size)
{
    if (data == nullptr) {
        *size = needed;
        return 0;
    }
    if (*size < needed) {
        *size = needed;
        return kFailed;
    }
    // needed and *size count units, not bytes. "/dev/hidraw3" needs 13 units with its terminating
    // 0, which is 13 bytes in UTF-8 and 26 in UTF-16. On success *size is left as the caller set
    // it.
    std::memcpy(data, source, size_t(needed) * unitSize);
    return needed;
}

template <typename Char>
uint32_t CopyName(const std::basic_string<Char>& name, void* data, uint32_t* size)
{
    return CopyOut(name.c_str(), uint32_t(name.size() + 1), sizeof(Char), data, size);
}

uint32_t GetInfo(HANDLE device, uint32_t command, void* data, uint32_t* size, bool utf16)
{
    if (size == nullptr)
        return kFailed;
    hid::HidDeviceRegistry& registry = hid::SystemHidRegistry();
    hid::HidDeviceRecord record;
    // The handle is checked before the command, so an unknown handle fails even when only a size
    // is asked for.
    if (!registry.Find(device, record))
        return kFailed;
    switch (command) {
    case RIDI_DEVICENAME:
        if (utf16)
            return CopyName(hid::Utf8ToUtf16(record.path), data, size);
        return CopyName(record.path, data, size);
    case RIDI_DEVICEINFO: {
        // cbSize is looked at only when there is a structure to fill; a size request with null
        // data has none.
        if (data != nullptr && static_cast<const RID_DEVICE_INFO*>(data)->cbSize != sizeof(RID_DEVICE_INFO))
            return kFailed;
        RID_DEVICE_INFO info{};
        info.cbSize = sizeof(info);
        info.dwType = RIM_TYPEHID;
        info.hid = {record.vendorId, record.productId, record.versionNumber, record.usagePage, record.usage};
        return CopyOut(&info, sizeof(info), 1, data, size);
    }
    case RIDI_PREPARSEDDATA: {
        std::vector<uint8_t> preparsed;
        // Runs for a size request too, so a device whose block cannot be made fails there already.
        if (!registry.PreparsedData(device, preparsed))
            return kFailed;
        return CopyOut(preparsed.data(), uint32_t(preparsed.size()), 1, data, size);
    }
    default: return kFailed;
    }
}

} // namespace

uint32_t GetRawInputDeviceList(RAWINPUTDEVICELIST* list, uint32_t* count, uint32_t entrySize)
{
    if (count == nullptr || entrySize != sizeof(RAWINPUTDEVICELIST))
        return kFailed;
    // The sizing call and the copying call each refresh, so the number can grow between them. A
    // caller must be ready for the copying call to fail with a new count and try again.
    const std::vector<hid::ListedDevice> devices = hid::SystemHidRegistry().Refresh();
    const auto needed = uint32_t(devices.size());
    if (list == nullptr) {
        *count = needed;
        return 0;
    }
    if (*count < needed) {
        *count = needed;
        return kFailed;
    }
    for (uint32_t i = 0; i < needed; ++i)
        list[i] = {devices[i].handle, RIM_TYPEHID};
    return needed;
}

uint32_t GetRawInputDeviceInfoA(HANDLE device, uint32_t command, void* data, uint32_t* size)
{
    return GetInfo(device, command, data, size, false);
}

uint32_t GetRawInputDeviceInfoW(HANDLE device, uint32_t command, void* data, uint32_t* size)
{
    return GetInfo(device, command, data, size, true);
}

void SetXInputServedQuery(XInputServedQuery query, void* context)
{
    hid::SystemHidRegistry().SetXInputServedQuery(query, context);
}

hid::HidDeviceSource* SetHidDeviceSource(hid::HidDeviceSource* source)
{
    hid::HidDeviceRegistry& registry = hid::SystemHidRegistry();
    // Taken before SetSource, after which the registry would name the new source.
    hid::HidDeviceSource* previous = &registry.Source();
    registry.SetSource(source != nullptr ? *source : hid::SystemHidDeviceSource());
    return previous;
}
