#pragma once
// Where the HID layer learns which devices exist and talks to them. The system source is hidapi over
// hidraw (HidapiSource.cpp); tests put a fake in its place with SetHidDeviceSource (RawInputDevices.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hid {

// One top-level collection of one device, as enumeration reports it. A device with several top-level
// collections gives several records with the same path, in descriptor order.
struct HidDeviceRecord {
    std::string path;
    uint16_t vendorId = 0, productId = 0, versionNumber = 0;
    uint16_t usagePage = 0, usage = 0;
};

class HidOpenDevice {
public:
    virtual ~HidOpenDevice() = default;
    // False when the device gives no product string.
    virtual bool ProductString(std::u16string& text) = 0;
    // Reads one waiting input report as the device sent it (a report-ID byte first only when the device
    // numbers its reports) without blocking: its length, 0 when none waits, -1 when the device failed.
    virtual int ReadReport(uint8_t* buffer, size_t capacity) = 0;
};

class HidDeviceSource {
public:
    virtual ~HidDeviceSource() = default;
    virtual std::vector<HidDeviceRecord> Enumerate() = 0;
    // The device's whole report descriptor; false when it cannot be read.
    virtual bool ReadReportDescriptor(const std::string& path, std::vector<uint8_t>& descriptor) = 0;
    // Null when the device cannot be opened for reading and writing.
    virtual std::unique_ptr<HidOpenDevice> Open(const std::string& path) = 0;
};

HidDeviceSource& SystemHidDeviceSource();

} // namespace hid
