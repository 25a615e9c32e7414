#pragma once
// Writes HID report descriptors item by item, each short item in the fewest bytes that hold its value
// (signed for the logical and physical bounds).
#include <cstdint>
#include <vector>

class HidDescriptorWriter {
public:
    HidDescriptorWriter& UsagePage(uint32_t page) { return Unsigned(0x04, page); }
    HidDescriptorWriter& LogicalMinimum(int32_t value) { return Signed(0x14, value); }
    HidDescriptorWriter& LogicalMaximum(int32_t value) { return Signed(0x24, value); }
    HidDescriptorWriter& PhysicalMinimum(int32_t value) { return Signed(0x34, value); }
    HidDescriptorWriter& PhysicalMaximum(int32_t value) { return Signed(0x44, value); }
    HidDescriptorWriter& ReportSize(uint32_t bits) { return Unsigned(0x74, bits); }
    HidDescriptorWriter& ReportId(uint32_t id) { return Unsigned(0x84, id); }
    HidDescriptorWriter& ReportCount(uint32_t count) { return Unsigned(0x94, count); }
    HidDescriptorWriter& Usage(uint32_t usage) { return Unsigned(0x08, usage); }
    HidDescriptorWriter& UsageMinimum(uint32_t usage) { return Unsigned(0x18, usage); }
    HidDescriptorWriter& UsageMaximum(uint32_t usage) { return Unsigned(0x28, usage); }
    // Main items; flags 0x02 data-variable-absolute, 0x03 constant (padding), 0x42 with a null state.
    HidDescriptorWriter& Input(uint32_t flags) { return Unsigned(0x80, flags); }
    HidDescriptorWriter& Collection(uint32_t type) { return Unsigned(0xA0, type); }
    HidDescriptorWriter& EndCollection()
    {
        bytes_.push_back(0xC0);
        return *this;
    }

    // Padding of some bits in the current report.
    HidDescriptorWriter& Padding(uint32_t bits) { return ReportSize(bits).ReportCount(1).Input(0x03); }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    HidDescriptorWriter& Item(uint8_t prefix, uint32_t value, uint32_t size)
    {
        bytes_.push_back(uint8_t(prefix | (size == 4 ? 3 : size)));
        for (uint32_t i = 0; i < size; ++i)
            bytes_.push_back(uint8_t(value >> (8 * i)));
        return *this;
    }
    HidDescriptorWriter& Unsigned(uint8_t prefix, uint32_t value)
    {
        return Item(prefix, value, value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : 4);
    }
    HidDescriptorWriter& Signed(uint8_t prefix, int32_t value)
    {
        uint32_t size = value >= -128 && value <= 127 ? 1 : value >= -32768 && value <= 32767 ? 2 : 4;
        return Item(prefix, uint32_t(value), size);
    }

    std::vector<uint8_t> bytes_;
};
