/*
 * Answers capability and usage queries from a preparsed block and, for the usage calls, one input
 * report. Each entry point opens the block through a PreparsedView, which supplies the field
 * layouts, and the report calls also check type, report ID and length before any field is read.
 * Button calls walk all button capabilities; value calls look up one capability, read its bits
 * and, for the scaled form, map them onto the physical range. Nothing is kept between calls, and
 * failures come back as status codes.
 */
#include "platform/hid/HidParse.h"


#include "platform/hid/PreparsedData.h"

namespace {

using hid::PreparsedButton;
using hid::PreparsedReport;
using hid::PreparsedValue;
using hid::PreparsedView;

// The checks every report call starts with: a block we made, an input report, a report ID of this
// collection and enough bytes for that report's fields.
NTSTATUS OpenReport(HIDP_REPORT_TYPE type, PHIDP_PREPARSED_DATA data, const char* report, uint32_t length,
                    PreparsedView& view)
{
    if (!view.Open(data))
        return HIDP_STATUS_INVALID_PREPARSED_DATA;
    if (type != HidP_Input)
        return HIDP_STATUS_INVALID_REPORT_TYPE;
    // This has to precede the lookup of the report ID, which reads byte 0.
    if (report == nullptr || length == 0)
        return HIDP_STATUS_INVALID_REPORT_LENGTH;
    PreparsedReport layout;
    if (!view.FindReport(uint8_t(report[0]), layout))
        return HIDP_STATUS_INCOMPATIBLE_REPORT_ID;
    if (length < layout.byteLength)
        return HIDP_STATUS_INVALID_REPORT_LENGTH;
    return HIDP_STATUS_SUCCESS;
}

bool InLink(uint16_t wanted, uint16_t link)
{
    // Since 0 accepts every collection, fields directly in the top level, whose link is also 0,
    // cannot be selected on their own.
    return wanted == 0 || wanted == link;
}

// Shared by the button and value queries: countField picks the header's count and get the matching
// record accessor. The caller's length changes only once the block and the report type have been
// accepted.
template <typename Caps, typename Record>
NTSTATUS CopyCaps(HIDP_REPORT_TYPE type, Caps* caps, uint16_t* length, PHIDP_PREPARSED_DATA data,
                  uint16_t hid::PreparsedHeader::*countField, Record (PreparsedView::*get)(uint32_t) const)
{
    if (length == nullptr)
        return HIDP_STATUS_BUFFER_TOO_SMALL;
    PreparsedView view;
    if (!view.Open(data))
        return HIDP_STATUS_INVALID_PREPARSED_DATA;
    if (type != HidP_Input)
        return HIDP_STATUS_INVALID_REPORT_TYPE;
    const uint16_t total = view.Header().*countField;
    // A null array counts as no room, so the call gives length 0, with success only if there are
    // no capabilities. With 5 capabilities and room for 3, three are copied, length becomes 3 and
    // the status is HIDP_STATUS_BUFFER_TOO_SMALL.
    const uint16_t room = caps == nullptr ? 0 : *length;
    const uint16_t copied = total < room ? total : room;
    for (uint16_t i = 0; i < copied; ++i)
        caps[i] = (view.*get)(i).caps;
    *length = copied;
    return copied == total ? HIDP_STATUS_SUCCESS : HIDP_STATUS_BUFFER_TOO_SMALL;
}

// Finds the value capability of the usage in this report. A usage that exists only in other reports of the
// collection gives HIDP_STATUS_INCOMPATIBLE_REPORT_ID.
NTSTATUS FindValue(const PreparsedView& view, uint8_t reportId, USAGE page, uint16_t link, USAGE usage,
                   PreparsedValue& found)
{
    bool elsewhere = false;
    for (uint32_t i = 0; i < view.Header().valueCount; ++i) {
        const PreparsedValue value = view.Value(i);
        const HIDP_VALUE_CAPS& c = value.caps;
        if (c.UsagePage != page || c.NotRange.Usage != usage || !InLink(link, c.LinkCollection))
            continue;
        // The search goes on after a match in another report, because a later capability may hold
        // the same usage in this one. Within the right report the first match wins.
        if (c.ReportID != reportId) {
            elsewhere = true;
            continue;
        }
        found = value;
        return HIDP_STATUS_SUCCESS;
    }
    return elsewhere ? HIDP_STATUS_INCOMPATIBLE_REPORT_ID : HIDP_STATUS_USAGE_NOT_FOUND;
}

// Common part of both value calls. It returns the raw bits and also the capability, whose ranges
// the scaled call needs; both are meaningful only on success.
NTSTATUS ReadValue(HIDP_REPORT_TYPE type, USAGE page, uint16_t link, USAGE usage, PHIDP_PREPARSED_DATA data,
                   const char* report, uint32_t length, PreparsedValue& found, uint32_t& raw)
{
    PreparsedView view;
    if (NTSTATUS status = OpenReport(type, data, report, length, view); status != HIDP_STATUS_SUCCESS)
        return status;
    if (NTSTATUS status = FindValue(view, uint8_t(report[0]), page, link, usage, found);
        status != HIDP_STATUS_SUCCESS)
        return status;
    if (!hid::ReadReportBits(reinterpret_cast<const uint8_t*>(report), length, found.bitOffset, found.caps.BitSize,
                             raw))
        return HIDP_STATUS_INVALID_REPORT_LENGTH;
    return HIDP_STATUS_SUCCESS;
}

int64_t SignExtend(uint32_t raw, uint32_t bits)
{
    // Wide fields use the whole word, which also keeps the shift below within 32 bits.
    if (bits >= 32)
        return int32_t(raw);
    // bits must be at least 1, and raw must have nothing set above the field. For 8 bits, 0xFF
    // becomes 0x7F after the XOR, and 127 - 128 gives -1; 0x7F becomes 0xFF, and 255 - 128 gives
    // 127.
    const uint32_t sign = uint32_t(1) << (bits - 1);
    return int64_t(raw ^ sign) - int64_t(sign);
}

// physicalMin + offset * (physicalMax - physicalMin) / span, with offset in 0..span and span above 0; the
// product may need 64 bits unsigned, so it falls back to 80-bit floating point when it would overflow.
int32_t Scale(int64_t offset, int64_t span, int64_t physicalMin, int64_t physicalMax)
{
    const int64_t physicalSpan = physicalMax - physicalMin;
    int64_t product = 0;
    int64_t step = 0;
    // Offset 128 in a span of 255 onto 0..100 gives 12800 / 255 = 50, the fraction dropped. Two
    // full 32-bit spans multiply to nearly 2^64, beyond int64_t, and take the floating-point
    // branch.
    if (!__builtin_mul_overflow(offset, physicalSpan, &product))
        step = product / span;
    else
        step = int64_t((long double)offset * (long double)physicalSpan / (long double)span);
    return int32_t(physicalMin + step);
}

} // namespace

NTSTATUS HidP_GetCaps(PHIDP_PREPARSED_DATA preparsedData, HIDP_CAPS* capabilities)
{
    PreparsedView view;
    if (!view.Open(preparsedData))
        return HIDP_STATUS_INVALID_PREPARSED_DATA;
    // A null output is accepted, and the call then only validates the block.
    if (capabilities != nullptr)
        *capabilities = view.Header().caps;
    return HIDP_STATUS_SUCCESS;
}

NTSTATUS HidP_GetButtonCaps(HIDP_REPORT_TYPE reportType, HIDP_BUTTON_CAPS* buttonCaps, uint16_t* length,
                            PHIDP_PREPARSED_DATA preparsedData)
{
    return CopyCaps(reportType, buttonCaps, length, preparsedData, &hid::PreparsedHeader::buttonCount,
                    &PreparsedView::Button);
}

NTSTATUS HidP_GetValueCaps(HIDP_REPORT_TYPE reportType, HIDP_VALUE_CAPS* valueCaps, uint16_t* length,
                           PHIDP_PREPARSED_DATA preparsedData)
{
    return CopyCaps(reportType, valueCaps, length, preparsedData, &hid::PreparsedHeader::valueCount,
                    &PreparsedView::Value);
}

NTSTATUS HidP_GetUsagesEx(HIDP_REPORT_TYPE reportType, uint16_t linkCollection, USAGE_AND_PAGE* buttonList,
                          uint32_t* usageLength, PHIDP_PREPARSED_DATA preparsedData, const char* report,
                          uint32_t reportLength)
{
    if (usageLength == nullptr)
        return HIDP_STATUS_BUFFER_TOO_SMALL;
    PreparsedView view;
    if (NTSTATUS status = OpenReport(reportType, preparsedData, report, reportLength, view);
        status != HIDP_STATUS_SUCCESS)
        return status;
    const auto* bytes = reinterpret_cast<const uint8_t*>(report);
    const uint8_t reportId = bytes[0];
    // Without a list the room is 0, so a caller can learn the number of pressed usages first and
    // come back with a large enough list.
    const uint32_t room = buttonList == nullptr ? 0 : *usageLength;
    uint32_t count = 0;
    // Counting goes on past the room, so that the final length is the full total. Duplicates are
    // not removed: two array fields with the same index give the usage twice.
    auto emit = [&](USAGE page, uint32_t usage) {
        if (count < room)
            buttonList[count] = {USAGE(usage), page};
        ++count;
    };

    for (uint32_t i = 0; i < view.Header().buttonCount; ++i) {
        const PreparsedButton b = view.Button(i);
        if (b.caps.ReportID != reportId || !InLink(linkCollection, b.caps.LinkCollection))
            continue;
        // Computed in 32 bits because a range of 0..0xFFFF holds 65536 usages.
        const uint32_t span = uint32_t(b.caps.Range.UsageMax) - b.caps.Range.UsageMin + 1;
        for (uint32_t field = 0; field < b.fieldCount; ++field) {
            uint32_t raw = 0;
            // On this early return the list may already hold some usages, but usageLength still
            // has its input value.
            if (!hid::ReadReportBits(bytes, reportLength, b.bitOffset + field * b.bitSize, b.bitSize, raw))
                return HIDP_STATUS_INVALID_REPORT_LENGTH;
            // A variable item has one field per usage, and the field's position names it: with
            // UsageMin 1, a non-zero field 3 is usage 4. An array field instead holds an index
            // that names the usage.
            if (!b.isArray) {
                if (raw != 0)
                    emit(b.caps.UsagePage, b.caps.Range.UsageMin + field);
                continue;
            }
            // An index outside the logical range is the array's "nothing pressed".
            const int64_t v = b.logicalMin < 0 ? SignExtend(raw, b.bitSize) : int64_t(raw);
            if (v < b.logicalMin || v > b.logicalMax)
                continue;
            // arrayIndexFirst is where this capability's usages begin in the array's index space.
            // With logicalMin 1 and arrayIndexFirst 8, value 11 gives index 2, so UsageMin + 2 is
            // emitted; value 3 gives -6 and is ignored here.
            const int64_t index = v - b.logicalMin - int64_t(b.arrayIndexFirst);
            if (index >= 0 && index < int64_t(span))
                emit(b.caps.UsagePage, b.caps.Range.UsageMin + uint32_t(index));
        }
    }
    *usageLength = count;
    return count <= room ? HIDP_STATUS_SUCCESS : HIDP_STATUS_BUFFER_TOO_SMALL;
}

NTSTATUS HidP_GetUsageValue(HIDP_REPORT_TYPE reportType, USAGE usagePage, uint16_t linkCollection, USAGE usage,
                            uint32_t* usageValue, PHIDP_PREPARSED_DATA preparsedData, const char* report,
                            uint32_t reportLength)
{
    PreparsedValue found;
    uint32_t raw = 0;
    NTSTATUS status = ReadValue(reportType, usagePage, linkCollection, usage, preparsedData, report, reportLength,
                                found, raw);
    // The output is optional and stays untouched on failure.
    if (status == HIDP_STATUS_SUCCESS && usageValue != nullptr)
        *usageValue = raw;
    return status;
}

NTSTATUS HidP_GetScaledUsageValue(HIDP_REPORT_TYPE reportType, USAGE usagePage, uint16_t linkCollection,
                                  USAGE usage, int32_t* usageValue, PHIDP_PREPARSED_DATA preparsedData,
                                  const char* report, uint32_t reportLength)
{
    PreparsedValue found;
    uint32_t raw = 0;
    NTSTATUS status = ReadValue(reportType, usagePage, linkCollection, usage, preparsedData, report, reportLength,
                                found, raw);
    if (status != HIDP_STATUS_SUCCESS)
        return status;
    const HIDP_VALUE_CAPS& c = found.caps;
    // Also keeps the divisor in Scale above 0.
    if (c.LogicalMin >= c.LogicalMax)
        return HIDP_STATUS_BAD_LOG_PHY_VALUES;
    int64_t physicalMin = c.PhysicalMin, physicalMax = c.PhysicalMax;
    // Two zeros mean that no physical range was declared. A logical range of 0..255 then maps onto
    // itself and the value comes back unchanged.
    if (physicalMin == 0 && physicalMax == 0) {
        physicalMin = c.LogicalMin;
        physicalMax = c.LogicalMax;
    } else if (physicalMin >= physicalMax) {
        return HIDP_STATUS_BAD_LOG_PHY_VALUES;
    }
    // The sign of LogicalMin decides how the bits are read: an 8-bit 0x81 is -127 when LogicalMin
    // is -127, but 129 when it is 0.
    const int64_t v = c.LogicalMin < 0 ? SignExtend(raw, c.BitSize) : int64_t(raw);
    // For a logical range of 0..7, a raw 8 gives HIDP_STATUS_NULL if the field has a null state
    // and an error otherwise. Scale relies on this check for its offset.
    if (v < c.LogicalMin || v > c.LogicalMax)
        return c.HasNull ? HIDP_STATUS_NULL : HIDP_STATUS_VALUE_OUT_OF_RANGE;
    // The subtraction is widened because a full 32-bit logical range does not fit in int32_t.
    if (usageValue != nullptr)
        *usageValue = Scale(v - c.LogicalMin, int64_t(c.LogicalMax) - c.LogicalMin, physicalMin, physicalMax);
    return HIDP_STATUS_SUCCESS;
}
