#pragma once
// A raw-input manager with the system pads over fake hardware: HID devices from report descriptors and
// XInput controllers, and the window's focus chosen by the test. HID reports go into the manager's ring
// as the window procedure would post them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/input/HidPad.h"
#include "engine/input/InputWindowState.h"
#include "engine/input/RawInputManager.h"
#include "support/FakeHidDevices.h"
#include "support/FakeXInputPads.h"
#include "support/HidDescriptorWriter.h"

namespace padtest {

// 12 buttons, an eight-position hat (0-7, null state), then X, Y, Z and Rz from 0 to 255, in a Generic
// Desktop collection of the usage given (5, game pad). No report IDs: a report is {0, buttons 1-8,
// buttons 9-12, hat, X, Y, Z, Rz}.
inline std::vector<uint8_t> GenericPad(uint32_t usage = 5)
{
    HidDescriptorWriter w;
    w.UsagePage(1).Usage(usage).Collection(1);
    w.UsagePage(9).UsageMinimum(1).UsageMaximum(12).LogicalMinimum(0).LogicalMaximum(1);
    w.ReportSize(1).ReportCount(12).Input(0x02).Padding(4);
    w.UsagePage(1).Usage(0x39).LogicalMinimum(0).LogicalMaximum(7).ReportSize(4).ReportCount(1).Input(0x42);
    w.Padding(4);
    w.Usage(0x30).Usage(0x31).Usage(0x32).Usage(0x35).LogicalMinimum(0).LogicalMaximum(255);
    w.ReportSize(8).ReportCount(4).Input(0x02);
    w.EndCollection();
    return w.Bytes();
}

// Values of unusual kinds, declared out of usage order: a four-position hat (0-3), Rx signed 12-bit
// (-2048..2047, physical -1000..1000), X signed 8-bit (-127..127), Y with the empty range 0..0, and
// 8 buttons first. A report is {0, buttons, hat, Rx low byte, Rx high nibble, X, Y}.
inline std::vector<uint8_t> OddValuesPad()
{
    HidDescriptorWriter w;
    w.UsagePage(1).Usage(4).Collection(1);
    w.UsagePage(9).UsageMinimum(1).UsageMaximum(8).LogicalMinimum(0).LogicalMaximum(1);
    w.ReportSize(1).ReportCount(8).Input(0x02);
    w.UsagePage(1).Usage(0x39).LogicalMinimum(0).LogicalMaximum(3).ReportSize(8).ReportCount(1).Input(0x02);
    w.Usage(0x33).LogicalMinimum(-2048).LogicalMaximum(2047).PhysicalMinimum(-1000).PhysicalMaximum(1000);
    w.ReportSize(12).ReportCount(1).Input(0x02).Padding(4);
    w.PhysicalMinimum(0).PhysicalMaximum(0);
    w.Usage(0x30).LogicalMinimum(-127).LogicalMaximum(127).ReportSize(8).ReportCount(1).Input(0x02);
    w.Usage(0x31).LogicalMinimum(0).LogicalMaximum(0).ReportSize(8).ReportCount(1).Input(0x02);
    w.EndCollection();
    return w.Bytes();
}

// Shaped like the 8-button retro pad: 12 buttons, a hat it never uses, and its direction pad as X and Y
// from 0 to 255. A report is {0, buttons 1-8, buttons 9-12, hat, X, Y}.
inline std::vector<uint8_t> Fc30Like()
{
    HidDescriptorWriter w;
    w.UsagePage(1).Usage(5).Collection(1);
    w.UsagePage(9).UsageMinimum(1).UsageMaximum(12).LogicalMinimum(0).LogicalMaximum(1);
    w.ReportSize(1).ReportCount(12).Input(0x02).Padding(4);
    w.UsagePage(1).Usage(0x39).LogicalMinimum(0).LogicalMaximum(7).ReportSize(4).ReportCount(1).Input(0x42);
    w.Padding(4);
    w.Usage(0x30).Usage(0x31).LogicalMinimum(0).LogicalMaximum(255).ReportSize(8).ReportCount(2).Input(0x02);
    w.EndCollection();
    return w.Bytes();
}

// Shaped like the four-face-button pad's report 1: X, Y, Z, Rz, then the hat (0-7, null state) in the
// low nibble and buttons 1-14 after it, 6 bits of padding, then Rx and Ry (the trigger pressures).
// A report is {1, X, Y, Z, Rz, hat | buttons 1-4 << 4, buttons 5-12, buttons 13-14, Rx, Ry}.
inline std::vector<uint8_t> DualShock4Like()
{
    HidDescriptorWriter w;
    w.UsagePage(1).Usage(5).Collection(1).ReportId(1);
    w.Usage(0x30).Usage(0x31).Usage(0x32).Usage(0x35).LogicalMinimum(0).LogicalMaximum(255);
    w.ReportSize(8).ReportCount(4).Input(0x02);
    w.Usage(0x39).LogicalMinimum(0).LogicalMaximum(7).ReportSize(4).ReportCount(1).Input(0x42);
    w.UsagePage(9).UsageMinimum(1).UsageMaximum(14).LogicalMinimum(0).LogicalMaximum(1);
    w.ReportSize(1).ReportCount(14).Input(0x02).Padding(6);
    w.UsagePage(1).Usage(0x33).Usage(0x34).LogicalMinimum(0).LogicalMaximum(255);
    w.ReportSize(8).ReportCount(2).Input(0x02);
    w.EndCollection();
    return w.Bytes();
}

class PadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        active = true;
        previousQuery = SetWindowActiveQuery([] { return active; });
        previousHooks = RawInputManager::SetPadHooks(nullptr);
    }
    void TearDown() override
    {
        manager.Reset();
        RawInputManager::SetPadHooks(previousHooks);
        SetWindowActiveQuery(previousQuery);
    }

    void Build() { manager = ComPtr<RawInputManager>(new RawInputManager(nullptr)); }
    void Update() { manager->Update(1.0f / 60.0f); }

    HidPad* HidPadAt(uint32_t index) const
    {
        const ComPtrArray<InputDevice>& pads = manager->HidPads();
        return index < pads.count ? dynamic_cast<HidPad*>(pads[index]) : nullptr;
    }

    // Posts one RIM_TYPEHID record carrying the report for the device and drains the ring.
    void SendReport(HANDLE device, const std::vector<uint8_t>& report)
    {
        const uint32_t n = kRawHidReportOffset + uint32_t(report.size());
        std::vector<uint8_t> payload(12 + n);
        const int64_t stamp = 1;
        memcpy(payload.data(), &stamp, 8);
        memcpy(payload.data() + 8, &n, 4);
        RAWINPUTHEADER header{RIM_TYPEHID, n, device, 0};
        memcpy(payload.data() + 12, &header, sizeof(header));
        const DWORD sizeAndCount[2] = {DWORD(report.size()), 1};
        memcpy(payload.data() + 12 + sizeof(header), sizeAndCount, sizeof(sizeAndCount));
        memcpy(payload.data() + 12 + kRawHidReportOffset, report.data(), report.size());
        ASSERT_TRUE(manager->Ring().Post(kInputRecordRawInput, payload.data(), uint32_t(payload.size())));
        Update();
    }

    static std::vector<uint8_t> Bytes(const FixedArray<uint8_t>& bytes)
    {
        return std::vector<uint8_t>(bytes.items, bytes.items + bytes.count);
    }

    static inline bool active = true;
    FakeHidDevices hid;
    FakeXInputPads xinput;
    ComPtr<RawInputManager> manager;
    WindowActiveQuery previousQuery = nullptr;
    const RawInputPadHooks* previousHooks = nullptr;
};

} // namespace padtest
