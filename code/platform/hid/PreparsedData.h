#pragma once
// The preparsed data of one top-level collection: a flat block of bytes that callers may copy and keep
// anywhere (no pointers inside, no alignment needed), read by the HidP_* calls.
//
// Layout: PreparsedHeader, then reportCount PreparsedReport, buttonCount PreparsedButton and valueCount
// PreparsedValue records. The header's magic and total size let the calls refuse a block they did not make.
#include <cstdint>
#include <vector>

#include "platform/hid/HidParse.h"
#include "platform/hid/ReportDescriptor.h"

namespace hid {

// The generic desktop usage page and the usages of it that name a device's kind.
inline constexpr uint16_t kGenericDesktop = 1;
inline constexpr uint16_t kMouse = 2, kJoystick = 4, kGamePad = 5, kKeyboard = 6, kKeypad = 7;

struct PreparsedHeader {
    char magic[8];
    uint32_t totalSize;
    uint16_t reportCount, buttonCount, valueCount, reserved;
    HIDP_CAPS caps;
};

struct PreparsedReport {
    uint8_t id;
    uint8_t reserved;
    uint16_t byteLength; // report-ID byte included
};

struct PreparsedButton {
    HIDP_BUTTON_CAPS caps;
    uint32_t bitOffset; // from the start of the report, report-ID byte included
    uint16_t bitSize, fieldCount;
    int32_t logicalMin, logicalMax;
    uint32_t arrayIndexFirst;
    uint8_t isArray;
    uint8_t reserved[3];
};

struct PreparsedValue {
    HIDP_VALUE_CAPS caps;
    uint32_t bitOffset; // of the first field
};

std::vector<uint8_t> BuildPreparsedData(const TopLevelCollection& collection);

// A checked reading of a block; records are copied out, so the block needs no alignment.
class PreparsedView {
public:
    // False when data is not a block made by BuildPreparsedData.
    bool Open(const void* data);

    const PreparsedHeader& Header() const { return header_; }
    PreparsedReport Report(uint32_t index) const;
    PreparsedButton Button(uint32_t index) const;
    PreparsedValue Value(uint32_t index) const;
    // The input report with this ID, or false when the collection has none.
    bool FindReport(uint8_t id, PreparsedReport& report) const;

private:
    const uint8_t* base_ = nullptr;
    PreparsedHeader header_{};
};

// Reads bitSize (1..32) bits at bitOffset, least significant first; false when they run past the report.
bool ReadReportBits(const uint8_t* report, uint32_t reportLength, uint32_t bitOffset, uint32_t bitSize,
                    uint32_t& value);

} // namespace hid
