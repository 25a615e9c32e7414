// The raw-input manager's HID pads and the system pad hooks.
#include "engine/core/WideString.h"
#include "engine/input/DualShock4Pad.h"
#include "engine/input/Fc30Pad.h"
#include "engine/input/HidPad.h"
#include "engine/input/RawInputManager.h"
#include "engine/input/XInputPad.h"
#include "platform/hid/HidDeviceFile.h"

#include <cstring>

namespace {

// The raw-input queries return (UINT)-1 on failure.
constexpr uint32_t kFailed = ~0u;
constexpr uint16_t kGenericDesktopPage = 0x01;
constexpr uint16_t kJoystickUsage = 0x04;
constexpr uint16_t kGamePadUsage = 0x05;
// The product-string buffer, in bytes.
constexpr uint32_t kProductBytes = 256;

// The HID pad of a raw-input handle, searched from the last pad to the first.
HidPad* FindHidPad(const ComPtrArray<InputDevice>& pads, HANDLE device)
{
    // The test comes before the decrement, so the body sees count - 1 down to 0, and an empty list
    // ends at once without using a wrapped index.
    for (uint32_t i = pads.count; i-- > 0;) {
        // AddHidPad accepts any InputDevice, so pads of other types may be in the list; the cast
        // skips them.
        auto* pad = dynamic_cast<HidPad*>(pads[i]);
        if (pad != nullptr && pad->handle == device)
            return pad;
    }
    return nullptr;
}

// XInput pads show up in raw input too, with this mark in their device name; the XInput pads read them.
bool IsXInputDeviceName(const char16_t* text)
{
    for (; text[0] != 0; ++text) {
        // Each && stops at the first mismatch, so the look-ahead does not pass the terminating
        // zero.
        if (text[0] == u'I' && text[1] == u'G' && text[2] == u'_')
            return true;
    }
    return false;
}

String Utf8Of(const char16_t* text)
{
    uint32_t length = 0;
    while (text[length] != 0)
        ++length;
    return String::FromWide(WideString(text, length));
}

ComPtr<InputDevice> CreateSystemXInputPad(uint32_t userIndex)
{
    return ComPtr<InputDevice>(new XInputPad(int32_t(userIndex)));
}

void RescanSystemHidPads(RawInputManager* manager)
{
    manager->EnumerateHidDevices();
}

// A RIM_TYPEHID record: header, then the RAWHID block.
void ProcessSystemHidRecord(RawInputManager* manager, const uint8_t* record, uint32_t size)
{
    if (size < kRawHidReportOffset)
        return;
    RAWINPUTHEADER header;
    // Copied out because a byte pointer promises no alignment for the header's fields. In a 64-bit
    // build the header takes 24 bytes, so a record of 40 leaves 16 for the block: two 4-byte
    // counts and up to 8 report bytes.
    memcpy(&header, record, sizeof(header));
    manager->ProcessHidInput(header.hDevice, reinterpret_cast<const RAWHID*>(record + sizeof(RAWINPUTHEADER)),
                             size - uint32_t(sizeof(RAWINPUTHEADER)));
}

} // namespace

constinit const RawInputPadHooks SystemPadHooks = {
    &CreateSystemXInputPad,
    &RescanSystemHidPads,
    &ProcessSystemHidRecord,
};

void RawInputManager::FillControllerDatabase()
{
    // The key is vendor ID, then product ID, the order AddHidDevice uses for its lookup. A match
    // builds the named pad class in place of the general HidPad.
    controllerDatabase.Insert(0x2DC8, 0x2810, &Fc30Pad::Create);
    controllerDatabase.Insert(0x2DC8, 0xAB11, &Fc30Pad::Create);
    controllerDatabase.Insert(0x054C, 0x05C4, &DualShock4Pad::Create);
    controllerDatabase.Insert(0x054C, 0x09CC, &DualShock4Pad::Create);
    controllerDatabase.Insert(0x04D9, 0xA096, &DualShock4Pad::Create);
}

void RawInputManager::EnumerateHidDevices()
{
    // Pads not found again stay registered; the next update reports them disconnected.
    for (InputDevice* pad : hidPads)
        pad->present = false;

    uint32_t count = 0;
    // With a null list the call returns 0 and stores the number of devices in count.
    if (GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) != 0 || count == 0)
        return;
    FixedArray<RAWINPUTDEVICELIST> list;
    list.Resize(count);
    if (list.count != count)
        return;
    uint32_t listed = GetRawInputDeviceList(list.items, &count, sizeof(RAWINPUTDEVICELIST));
    if (listed == kFailed)
        return;
    // The second call returns how many entries it wrote, which may be fewer than announced if a
    // device left in between.
    for (uint32_t i = 0; i < listed && i < list.count; ++i) {
        if (list[i].dwType == RIM_TYPEHID)
            AddHidDevice(list[i].hDevice);
    }
}

bool RawInputManager::AddHidDevice(HANDLE device)
{
    // A known handle just gets its flag back, so repeated rescans neither register a pad twice nor
    // report it connected from here.
    if (HidPad* known = FindHidPad(hidPads, device)) {
        known->present = true;
        return true;
    }

    RID_DEVICE_INFO info{};
    // The query requires cbSize to be set beforehand.
    info.cbSize = sizeof(info);
    uint32_t size = sizeof(info);
    if (GetRawInputDeviceInfoA(device, RIDI_DEVICEINFO, &info, &size) == kFailed || info.dwType != RIM_TYPEHID)
        return false;
    if (info.hid.usUsagePage != kGenericDesktopPage ||
        (info.hid.usUsage != kJoystickUsage && info.hid.usUsage != kGamePadUsage))
        return false;

    uint32_t length = 0;
    // For a device name the length counts characters, not bytes, so it serves directly as the
    // array size.
    if (GetRawInputDeviceInfoW(device, RIDI_DEVICENAME, nullptr, &length) != 0 || length == 0)
        return false;
    FixedArray<char16_t> deviceName;
    deviceName.Resize(length);
    if (deviceName.count != length ||
        GetRawInputDeviceInfoW(device, RIDI_DEVICENAME, deviceName.items, &length) == kFailed)
        return false;
    // Ends the name whatever the query wrote; the index is valid because length was not 0.
    deviceName[deviceName.count - 1] = 0;
    if (IsXInputDeviceName(deviceName.items))
        return false;

    // This name stays when the device file cannot be opened, the query fails or the string is
    // empty. It reaches just the general HidPad; the factories of named pads do not receive it.
    String productName("Unknown Controller");
    if (HANDLE file = OpenHidDeviceFile(deviceName.items)) {
        char16_t product[kProductBytes / sizeof(char16_t)] = {};
        if (HidD_GetProductString(file, product, kProductBytes)) {
            // 256 bytes hold 128 characters, so index 127 is forced to 0 before the text is
            // measured.
            product[kProductBytes / sizeof(char16_t) - 1] = 0;
            if (product[0] != 0)
                productName = Utf8Of(product);
        }
        CloseHidDeviceFile(file);
    }
    String path = Utf8Of(deviceName.items);
    // Vendor 0x054C with product 0x05C4 gives "054C-05C4".
    String identifier = String::Format("%04X-%04X", info.hid.dwVendorId, info.hid.dwProductId);

    ComPtr<HidPad> pad;
    if (const ControllerDatabase::Node* known = controllerDatabase.Find(info.hid.dwVendorId, info.hid.dwProductId))
        pad = ComPtr<HidPad>(known->factory(device, identifier, path));
    else
        pad = ComPtr<HidPad>(new HidPad(device, productName, identifier, path));
    // Init must succeed before the pad enters the lists, so a pad that fails is neither registered
    // nor reported.
    if (!pad || !pad->Init())
        return false;

    AddHidPad(pad.Get());
    pad->present = true;
    OnDeviceConnected(pad.Get());
    return true;
}

void RawInputManager::ProcessHidInput(HANDLE device, const RAWHID* hid, uint32_t hidBytes)
{
    constexpr uint32_t kReportOffset = 2 * sizeof(DWORD);
    HidPad* pad = FindHidPad(hidPads, device);
    if (pad == nullptr || pad->buttons == nullptr || pad->axes == nullptr || hidBytes < kReportOffset)
        return;
    DWORD reportBytes, reportCount;
    const auto* block = reinterpret_cast<const uint8_t*>(hid);
    memcpy(&reportBytes, block, sizeof(DWORD));
    memcpy(&reportCount, block + sizeof(DWORD), sizeof(DWORD));
    // hidBytes is at least 8 here, so the subtraction cannot wrap; with 40 bytes, a report may
    // have up to 32.
    if (reportCount == 0 || reportBytes == 0 || reportBytes > hidBytes - kReportOffset)
        return;

    ByteBuffer data;
    if (!ReadHidPreparsedData(device, data))
        return;
    // preparsed points into data, which must therefore live until both readers are done.
    auto* preparsed = reinterpret_cast<PHIDP_PREPARSED_DATA>(data.data);
    const uint8_t* report = block + kReportOffset;
    // The buttons go first and act as the gate: a report they refuse leaves the axes as they were.
    if (!pad->buttons->ProcessReport(report, reportBytes, preparsed))
        return;

    pad->axes->ReadRawValues(report, reportBytes, preparsed);
    // Works on the raw values just read, so it has to follow ReadRawValues.
    pad->axes->Normalise();
}
