#pragma once
// The HID devices the raw-input calls know: the listing rule, handle assignment across enumerations and
// the preparsed data of each listed collection, made once from the device's report descriptor.
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/hid/HidDeviceSource.h"
#include "platform/hid/RawInputDevices.h"

namespace hid {

// The listing rule of RawInputDevices.h, on one enumeration record.
bool IsListedHidDevice(const HidDeviceRecord& record, XInputServedQuery query, void* context);

struct ListedDevice {
    HANDLE handle;
    HidDeviceRecord record;
};

class HidDeviceRegistry {
public:
    explicit HidDeviceRegistry(HidDeviceSource& source) : source_(&source) {}

    // Forgets every handle.
    void SetSource(HidDeviceSource& source);
    HidDeviceSource& Source() const;
    // Changes whenever a source is put in place, so that holders of its open devices can drop them.
    uint32_t SourceEpoch() const;
    void SetXInputServedQuery(XInputServedQuery query, void* context);

    // Enumerates again and gives the listed devices in enumeration order.
    std::vector<ListedDevice> Refresh();
    std::vector<ListedDevice> Listed() const;
    bool Find(HANDLE handle, HidDeviceRecord& record) const;
    // False when the handle is unknown or its descriptor cannot be read or parsed; the outcome is kept
    // until the next enumeration.
    bool PreparsedData(HANDLE handle, std::vector<uint8_t>& data);
    // Changes whenever an enumeration adds or drops a handle.
    uint32_t Generation() const;

private:
    struct Entry {
        HANDLE handle;
        HidDeviceRecord record;
        uint32_t ordinal; // among the listed collections of its path with the same usage page and usage
        bool preparsedTried = false;
        bool preparsedMade = false;
        std::vector<uint8_t> preparsed;
    };

    bool MakePreparsed(Entry& entry) const;

    mutable std::mutex mutex_;
    HidDeviceSource* source_;
    XInputServedQuery query_ = nullptr;
    void* queryContext_ = nullptr;
    std::vector<Entry> entries_;
    uint32_t nextSerial_ = 1;
    uint32_t generation_ = 0;
    uint32_t sourceEpoch_ = 0;
};

// The registry behind the raw-input calls, the device files and the report poller.
HidDeviceRegistry& SystemHidRegistry();

} // namespace hid
