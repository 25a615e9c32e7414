#pragma once
// Hand-written HID report descriptors, item by item, and helpers to read them into preparsed data.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/hid/HidParse.h"
#include "platform/hid/PreparsedData.h"
#include "platform/hid/ReportDescriptor.h"

namespace hidtest {

// A game pad without report IDs: 12 buttons, 4 bits of padding, an 8-position hat (0-7) with a null
// state, 4 bits of padding, then X, Y, Z and Rz from 0 to 255. A report is 8 bytes with the ID byte 0:
// two bytes of buttons, the hat in the low half of byte 3, the axes in bytes 4 to 7.
inline const std::vector<uint8_t> kGamePad = {
    0x05, 0x01,       // Usage Page (Generic Desktop)
    0x09, 0x05,       // Usage (Game Pad)
    0xA1, 0x01,       // Collection (Application)
    0x15, 0x00,       //   Logical Minimum (0)
    0x25, 0x01,       //   Logical Maximum (1)
    0x75, 0x01,       //   Report Size (1)
    0x95, 0x0C,       //   Report Count (12)
    0x05, 0x09,       //   Usage Page (Button)
    0x19, 0x01,       //   Usage Minimum (1)
    0x29, 0x0C,       //   Usage Maximum (12)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0x95, 0x04,       //   Report Count (4)
    0x81, 0x03,       //   Input (Constant, Variable)
    0x05, 0x01,       //   Usage Page (Generic Desktop)
    0x25, 0x07,       //   Logical Maximum (7)
    0x35, 0x00,       //   Physical Minimum (0)
    0x46, 0x3B, 0x01, //   Physical Maximum (315)
    0x65, 0x14,       //   Unit (degrees)
    0x75, 0x04,       //   Report Size (4)
    0x95, 0x01,       //   Report Count (1)
    0x09, 0x39,       //   Usage (Hat Switch)
    0x81, 0x42,       //   Input (Data, Variable, Absolute, Null State)
    0x65, 0x00,       //   Unit (none)
    0x81, 0x03,       //   Input (Constant, Variable)
    0x26, 0xFF, 0x00, //   Logical Maximum (255)
    0x46, 0xFF, 0x00, //   Physical Maximum (255)
    0x09, 0x30,       //   Usage (X)
    0x09, 0x31,       //   Usage (Y)
    0x09, 0x32,       //   Usage (Z)
    0x09, 0x35,       //   Usage (Rz)
    0x75, 0x08,       //   Report Size (8)
    0x95, 0x04,       //   Report Count (4)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0xC0,             // End Collection
};

// The same kind of controls over two numbered reports, with a feature report beside them. Report 1
// (4 bytes): 12 buttons, 4 bits of padding, the hat, 4 bits of padding. Report 2 (3 bytes): X and Y from
// 0 to 255, the maximum written in one byte (0xFF), inside a nested physical collection (Pointer).
inline const std::vector<uint8_t> kNumberedReports = {
    0x05, 0x01,       // Usage Page (Generic Desktop)
    0x09, 0x04,       // Usage (Joystick)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x01,       //   Report ID (1)
    0x05, 0x09,       //   Usage Page (Button)
    0x19, 0x01,       //   Usage Minimum (1)
    0x29, 0x0C,       //   Usage Maximum (12)
    0x15, 0x00,       //   Logical Minimum (0)
    0x25, 0x01,       //   Logical Maximum (1)
    0x75, 0x01,       //   Report Size (1)
    0x95, 0x0C,       //   Report Count (12)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0x95, 0x04,       //   Report Count (4)
    0x81, 0x03,       //   Input (Constant, Variable)
    0x05, 0x01,       //   Usage Page (Generic Desktop)
    0x09, 0x39,       //   Usage (Hat Switch)
    0x25, 0x07,       //   Logical Maximum (7)
    0x75, 0x04,       //   Report Size (4)
    0x95, 0x01,       //   Report Count (1)
    0x81, 0x42,       //   Input (Data, Variable, Absolute, Null State)
    0x81, 0x03,       //   Input (Constant, Variable)
    0x85, 0x02,       //   Report ID (2)
    0x09, 0x01,       //   Usage (Pointer)
    0xA1, 0x00,       //   Collection (Physical)
    0x09, 0x30,       //     Usage (X)
    0x09, 0x31,       //     Usage (Y)
    0x25, 0xFF,       //     Logical Maximum (255, one byte)
    0x75, 0x08,       //     Report Size (8)
    0x95, 0x02,       //     Report Count (2)
    0x81, 0x02,       //     Input (Data, Variable, Absolute)
    0xC0,             //   End Collection
    0x85, 0x03,       //   Report ID (3)
    0x06, 0x00, 0xFF, //   Usage Page (vendor)
    0x09, 0x01,       //   Usage (1)
    0x95, 0x01,       //   Report Count (1)
    0xB1, 0x02,       //   Feature (Data, Variable, Absolute)
    0xC0,             // End Collection
};

// Signed values and an array of buttons, no report IDs. X and Y from -127 to 127 (8 bits each); Rx from
// -2048 to 2047 over 12 bits, physical range -1000 to 1000; 4 bits of padding; two 4-bit slots, each
// naming one pressed button 1 to 8 (0 for none). A report is 6 bytes with the ID byte.
inline const std::vector<uint8_t> kSignedAndArray = {
    0x05, 0x01,       // Usage Page (Generic Desktop)
    0x09, 0x05,       // Usage (Game Pad)
    0xA1, 0x01,       // Collection (Application)
    0x15, 0x81,       //   Logical Minimum (-127)
    0x25, 0x7F,       //   Logical Maximum (127)
    0x75, 0x08,       //   Report Size (8)
    0x95, 0x02,       //   Report Count (2)
    0x09, 0x30,       //   Usage (X)
    0x09, 0x31,       //   Usage (Y)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0x16, 0x00, 0xF8, //   Logical Minimum (-2048)
    0x26, 0xFF, 0x07, //   Logical Maximum (2047)
    0x36, 0x18, 0xFC, //   Physical Minimum (-1000)
    0x46, 0xE8, 0x03, //   Physical Maximum (1000)
    0x75, 0x0C,       //   Report Size (12)
    0x95, 0x01,       //   Report Count (1)
    0x09, 0x33,       //   Usage (Rx)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0x75, 0x04,       //   Report Size (4)
    0x81, 0x03,       //   Input (Constant, Variable)
    0x05, 0x09,       //   Usage Page (Button)
    0x19, 0x01,       //   Usage Minimum (1)
    0x29, 0x08,       //   Usage Maximum (8)
    0x15, 0x01,       //   Logical Minimum (1)
    0x25, 0x08,       //   Logical Maximum (8)
    0x35, 0x00,       //   Physical Minimum (0)
    0x45, 0x00,       //   Physical Maximum (0)
    0x95, 0x02,       //   Report Count (2)
    0x81, 0x00,       //   Input (Data, Array, Absolute)
    0xC0,             // End Collection
};

// Two top-level collections of one device: a game pad on report 1 (8 buttons) and a vendor collection
// on report 2 (one byte).
inline const std::vector<uint8_t> kPadAndVendor = {
    0x05, 0x01,       // Usage Page (Generic Desktop)
    0x09, 0x05,       // Usage (Game Pad)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x01,       //   Report ID (1)
    0x05, 0x09,       //   Usage Page (Button)
    0x19, 0x01,       //   Usage Minimum (1)
    0x29, 0x08,       //   Usage Maximum (8)
    0x15, 0x00,       //   Logical Minimum (0)
    0x25, 0x01,       //   Logical Maximum (1)
    0x75, 0x01,       //   Report Size (1)
    0x95, 0x08,       //   Report Count (8)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0xC0,             // End Collection
    0x06, 0x00, 0xFF, // Usage Page (vendor)
    0x09, 0x01,       // Usage (1)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x02,       //   Report ID (2)
    0x09, 0x02,       //   Usage (2)
    0x26, 0xFF, 0x00, //   Logical Maximum (255)
    0x75, 0x08,       //   Report Size (8)
    0x95, 0x01,       //   Report Count (1)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0xC0,             // End Collection
};

inline hid::ParsedDescriptor Parse(const std::vector<uint8_t>& descriptor)
{
    hid::ParsedDescriptor parsed;
    const hid::DescriptorError error = hid::ParseReportDescriptor(descriptor.data(), descriptor.size(), parsed);
    EXPECT_EQ(error, hid::DescriptorError::None) << hid::DescriptorErrorName(error);
    return parsed;
}

// The preparsed data of a descriptor's first top-level collection.
inline std::vector<uint8_t> Preparsed(const std::vector<uint8_t>& descriptor)
{
    const hid::ParsedDescriptor parsed = Parse(descriptor);
    if (parsed.collections.empty())
        return {};
    return hid::BuildPreparsedData(parsed.collections[0]);
}

inline PHIDP_PREPARSED_DATA AsPreparsed(std::vector<uint8_t>& block)
{
    return reinterpret_cast<PHIDP_PREPARSED_DATA>(block.data());
}

} // namespace hidtest
