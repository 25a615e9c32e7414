// Fuzz target of the HID report-descriptor parser: any bytes as a device's descriptor. An accepted
// descriptor must place every field inside a report of its collection, and the parser calls on its
// preparsed data must read any report made of the input's bytes, whole or cut short, without leaving it.
#include <cstdint>
#include <vector>

#include "platform/hid/HidParse.h"
#include "platform/hid/PreparsedData.h"
#include "platform/hid/ReportDescriptor.h"

namespace {

using namespace hid;

uint32_t ReportBytes(const TopLevelCollection& collection, uint8_t id)
{
    for (const InputReport& report : collection.reports)
        if (report.id == id)
            return report.byteLength;
    return 0;
}

void CheckFieldsInside(const TopLevelCollection& collection)
{
    for (const ButtonField& field : collection.buttons)
        if (uint64_t(field.bitOffset) + uint64_t(field.bitSize) * field.fieldCount >
            uint64_t(ReportBytes(collection, field.reportId)) * 8)
            __builtin_trap();
    for (const ValueField& field : collection.values)
        if (uint64_t(field.bitOffset) + uint64_t(field.bitSize) * field.reportCount >
            uint64_t(ReportBytes(collection, field.reportId)) * 8)
            __builtin_trap();
}

// Reads one report through every call; the report's bytes beyond its ID come from the input.
void ReadReport(PHIDP_PREPARSED_DATA preparsed, const std::vector<HIDP_VALUE_CAPS>& values, uint8_t id,
                uint32_t length, const uint8_t* data, size_t size)
{
    std::vector<char> report(length != 0 ? length : 1);
    report[0] = char(id);
    for (uint32_t i = 1; i < length; ++i)
        report[i] = char(data[i % size]);
    USAGE_AND_PAGE usages[64];
    uint32_t usageLength = 64;
    HidP_GetUsagesEx(HidP_Input, 0, usages, &usageLength, preparsed, report.data(), length);
    for (const HIDP_VALUE_CAPS& cap : values) {
        uint32_t raw;
        int32_t scaled;
        HidP_GetUsageValue(HidP_Input, cap.UsagePage, 0, cap.NotRange.Usage, &raw, preparsed, report.data(),
                           length);
        HidP_GetScaledUsageValue(HidP_Input, cap.UsagePage, cap.LinkCollection, cap.NotRange.Usage, &scaled,
                                 preparsed, report.data(), length);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParsedDescriptor parsed;
    if (ParseReportDescriptor(data, size, parsed) != DescriptorError::None)
        return 0;
    for (const TopLevelCollection& collection : parsed.collections) {
        CheckFieldsInside(collection);
        std::vector<uint8_t> block = BuildPreparsedData(collection);
        auto preparsed = reinterpret_cast<PHIDP_PREPARSED_DATA>(block.data());
        HIDP_CAPS caps;
        if (HidP_GetCaps(preparsed, &caps) != HIDP_STATUS_SUCCESS)
            __builtin_trap();
        std::vector<HIDP_BUTTON_CAPS> buttons(caps.NumberInputButtonCaps);
        uint16_t buttonCount = caps.NumberInputButtonCaps;
        HidP_GetButtonCaps(HidP_Input, buttons.data(), &buttonCount, preparsed);
        std::vector<HIDP_VALUE_CAPS> values(caps.NumberInputValueCaps);
        uint16_t valueCount = caps.NumberInputValueCaps;
        HidP_GetValueCaps(HidP_Input, values.data(), &valueCount, preparsed);
        if (buttonCount > buttons.size() || valueCount > values.size())
            __builtin_trap();
        values.resize(valueCount);
        for (const InputReport& report : collection.reports) {
            ReadReport(preparsed, values, report.id, report.byteLength, data, size);
            ReadReport(preparsed, values, report.id, report.byteLength / 2, data, size);
        }
    }
    return 0;
}
