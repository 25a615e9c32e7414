/*
 * Polls the listed pads and hands each waiting report to a sink together with the handle of the
 * collection it belongs to. A poll first compares the registry's source epoch and generation with
 * those it last saw, and rebuilds its device and route tables when they differ. It then opens
 * devices on first need and drains each in turn. The poller has no lock of its own and calls the
 * sink while walking its devices, so polls must not overlap and the sink must not start one.
 */
#include "platform/hid/HidInputReports.h"

#include <algorithm>

#include "platform/hid/PreparsedData.h"

namespace hid {
namespace {

bool IsPad(const HidDeviceRecord& record)
{
    return record.usagePage == kGenericDesktop && (record.usage == kJoystick || record.usage == kGamePad);
}

} // namespace

void HidReportPoller::Rebuild()
{
    std::vector<Device> rebuilt;
    for (const ListedDevice& listed : registry_.Listed()) {
        std::vector<uint8_t> preparsed;
        PreparsedView view;
        if (!IsPad(listed.record) || !registry_.PreparsedData(listed.handle, preparsed) ||
            !view.Open(preparsed.data()))
            continue;
        auto device = std::find_if(rebuilt.begin(), rebuilt.end(),
                                   [&](const Device& d) { return d.path == listed.record.path; });
        if (device == rebuilt.end()) {
            rebuilt.emplace_back().path = listed.record.path;
            // Adding an element can move the vector's storage, so the iterator is taken afresh.
            device = rebuilt.end() - 1;
            // A device that stays listed keeps its open file.
            for (Device& old : devices_) {
                if (old.path == device->path && old.open != nullptr)
                    device->open = std::move(old.open);
            }
        }
        for (uint32_t i = 0; i < view.Header().reportCount; ++i) {
            const PreparsedReport report = view.Report(i);
            device->usesReportIds = device->usesReportIds || report.id != 0;
            device->routes.push_back({report.id, listed.handle, view.Header().caps.InputReportByteLength});
        }
    }
    // Open files that were not carried over are closed here, with the list that owned them.
    devices_ = std::move(rebuilt);
}

uint32_t HidReportPoller::Drain(Device& device, HidReportSink sink, void* context, bool& lost)
{
    uint8_t read[kMaxReportBytes + 1];
    std::vector<uint8_t> report;
    uint32_t delivered = 0;
    for (uint32_t n = 0; n < kMaxReportsPerDevice; ++n) {
        const int length = device.open->ReadReport(read, sizeof(read));
        if (length < 0) {
            device.open.reset();
            lost = true;
            return delivered;
        }
        if (length == 0)
            return delivered;
        // The length is known to be above 0 here, so the first byte is valid.
        const uint8_t id = device.usesReportIds ? read[0] : 0;
        const auto route = std::find_if(device.routes.begin(), device.routes.end(),
                                        [id](const Route& r) { return r.reportId == id; });
        if (route == device.routes.end())
            continue; // a report of a collection that is not a pad
        // An unnumbered report gets a leading 0: 8 bytes from the device become 9, and a route
        // length of 12 then pads them to 12.
        report.assign(device.usesReportIds ? 0 : 1, 0);
        report.insert(report.end(), read, read + std::min<size_t>(size_t(length), sizeof(read)));
        if (report.size() < route->length)
            report.resize(route->length, 0);
        // The buffer is reused for the next report, so the sink must copy what it wants to keep.
        sink(context, route->handle, report.data(), uint32_t(report.size()));
        ++delivered;
    }
    return delivered;
}

HidPollResult HidReportPoller::Poll(HidReportSink sink, void* context)
{
    // Read before the rebuild: if an enumeration changes the list in between, the stored number is
    // already old and the next poll rebuilds again.
    const uint32_t generation = registry_.Generation();
    const uint32_t sourceEpoch = registry_.SourceEpoch();
    if (sourceEpoch != sourceEpoch_) {
        devices_.clear(); // files of another source
        sourceEpoch_ = sourceEpoch;
        built_ = false;
    }
    if (!built_ || generation != generation_) {
        Rebuild();
        built_ = true;
        generation_ = generation;
    }
    HidPollResult result{0, 0};
    for (Device& device : devices_) {
        if (device.open == nullptr && !device.openTried) {
            // Set before the attempt, so that a failed open is not repeated on every poll; a
            // rebuild creates a new entry and allows another try.
            device.openTried = true;
            device.open = registry_.Source().Open(device.path);
        }
        if (device.open == nullptr)
            continue;
        bool lost = false;
        result.reports += Drain(device, sink, context, lost);
        result.devicesLost += lost;
    }
    return result;
}

} // namespace hid

HidPollResult PollHidInputReports(HidReportSink sink, void* context)
{
    static hid::HidReportPoller poller(hid::SystemHidRegistry());
    return poller.Poll(sink, context);
}
