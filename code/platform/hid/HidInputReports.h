#pragma once
// The input reports of the listed game pads (usage page 1, usage 4 or 5: the classes the input code
// registers for), handed on as raw input carries them: report-ID byte first (0 when the device numbers no
// reports) and at least as long as the collection's longest input report, zero-padded. The window layer
// wraps each in a raw-input record of type RIM_TYPEHID for the pad's handle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/hid/HidDeviceRegistry.h"

using HidReportSink = void (*)(void* context, HANDLE device, const uint8_t* report, uint32_t length);

struct HidPollResult {
    uint32_t reports; // handed to the sink
    // Pads whose device failed while being read (unplugged): the caller reports a device change, and the
    // device is not opened again before the next enumeration.
    uint32_t devicesLost;
};

// Reads, without waiting, what the pads of the system registry have sent since the last poll.
HidPollResult PollHidInputReports(HidReportSink sink, void* context);

namespace hid {

class HidReportPoller {
public:
    // A device is read at most this often per poll, so that a flooding device cannot hold the caller.
    static constexpr uint32_t kMaxReportsPerDevice = 64;

    explicit HidReportPoller(HidDeviceRegistry& registry) : registry_(registry) {}
    HidPollResult Poll(HidReportSink sink, void* context);

private:
    struct Route {
        uint8_t reportId;
        HANDLE handle;
        uint16_t length; // the collection's longest input report
    };
    // One device file, shared by the pad collections listed under its path.
    struct Device {
        std::string path;
        bool usesReportIds = false;
        std::vector<Route> routes;
        std::unique_ptr<HidOpenDevice> open;
        bool openTried = false;
    };

    void Rebuild();
    uint32_t Drain(Device& device, HidReportSink sink, void* context, bool& lost);

    HidDeviceRegistry& registry_;
    uint32_t sourceEpoch_ = 0; // of the source that opened devices_
    bool built_ = false;
    uint32_t generation_ = 0;
    std::vector<Device> devices_;
};

} // namespace hid
