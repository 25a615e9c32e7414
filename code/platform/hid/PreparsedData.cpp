/*
 * Packs a parsed top-level collection into one flat byte block and reads such a block back.
 * BuildPreparsedData writes the header and then the report, button and value records;
 * PreparsedView finds a record again from the counts in that header, so writer and reader must
 * agree on the order and the record sizes. Open has to succeed before any record is asked for.
 * ReadReportBits is independent of the block: it takes a field out of an actual report, at the
 * kind of bit offset the records carry.
 */
#include "platform/hid/PreparsedData.h"

#include <cstring>

namespace hid {
namespace {

// Eight characters without a terminating 0, so it is copied and compared by size and never as a
// string.
constexpr char kMagic[8] = {'K', 'V', 'Z', 'H', 'I', 'D', 'P', '1'};

// Copies the object's bytes as they lie in memory, so T must be trivially copyable and hold no
// pointers that matter after the copy.
template <typename T>
void Append(std::vector<uint8_t>& out, const T& record)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// memcpy in place of a cast lets at have any alignment.
template <typename T>
T ReadRecord(const uint8_t* at)
{
    T record;
    std::memcpy(&record, at, sizeof(T));
    return record;
}

// Used both to write totalSize and to check it, so a changed record size makes Open refuse blocks
// built with the old one.
uint32_t BlockSize(const PreparsedHeader& h)
{
    return uint32_t(sizeof(PreparsedHeader) + h.reportCount * sizeof(PreparsedReport) +
                    h.buttonCount * sizeof(PreparsedButton) + h.valueCount * sizeof(PreparsedValue));
}

PreparsedButton MakeButton(const TopLevelCollection& top, const ButtonField& b)
{
    PreparsedButton r{};
    HIDP_BUTTON_CAPS& c = r.caps;
    c.UsagePage = b.usagePage;
    c.ReportID = b.reportId;
    c.BitField = b.bitField;
    c.LinkCollection = b.linkCollection;
    // linkCollection is an index into top.links, where 0 is the top-level collection itself.
    c.LinkUsage = top.links[b.linkCollection].usage;
    c.LinkUsagePage = top.links[b.linkCollection].usagePage;
    c.IsRange = b.isRange;
    c.IsAbsolute = b.isAbsolute;
    c.ReportCount = b.fieldCount;
    // Both views of the union agree for a single usage: UsageMax (Reserved1) repeats it.
    c.Range.UsageMin = b.usageMin;
    c.Range.UsageMax = b.usageMax;
    r.bitOffset = b.bitOffset;
    r.bitSize = b.bitSize;
    r.fieldCount = b.fieldCount;
    r.logicalMin = b.logicalMin;
    r.logicalMax = b.logicalMax;
    r.arrayIndexFirst = b.arrayIndexFirst;
    r.isArray = b.isArray;
    return r;
}

PreparsedValue MakeValue(const TopLevelCollection& top, const ValueField& v)
{
    PreparsedValue r{};
    HIDP_VALUE_CAPS& c = r.caps;
    c.UsagePage = v.usagePage;
    c.ReportID = v.reportId;
    c.BitField = v.bitField;
    c.LinkCollection = v.linkCollection;
    c.LinkUsage = top.links[v.linkCollection].usage;
    c.LinkUsagePage = top.links[v.linkCollection].usagePage;
    c.IsAbsolute = v.isAbsolute;
    c.HasNull = v.hasNull;
    c.BitSize = v.bitSize;
    c.ReportCount = v.reportCount;
    c.UnitsExp = v.unitExponent;
    c.Units = v.unit;
    c.LogicalMin = v.logicalMin;
    c.LogicalMax = v.logicalMax;
    c.PhysicalMin = v.physicalMin;
    c.PhysicalMax = v.physicalMax;
    c.Range.UsageMin = v.usage;
    c.Range.UsageMax = v.usage;
    r.bitOffset = v.bitOffset;
    return r;
}

} // namespace

std::vector<uint8_t> BuildPreparsedData(const TopLevelCollection& top)
{
    // Zeroed first, so the caps members not set below, such as those for output and feature
    // reports, read as 0.
    PreparsedHeader h{};
    std::memcpy(h.magic, kMagic, sizeof(kMagic));
    h.reportCount = uint16_t(top.reports.size());
    h.buttonCount = uint16_t(top.buttons.size());
    h.valueCount = uint16_t(top.values.size());
    // Needs the three counts above to be in place already.
    h.totalSize = BlockSize(h);
    h.caps.Usage = top.usage;
    h.caps.UsagePage = top.usagePage;
    h.caps.NumberLinkCollectionNodes = uint16_t(top.links.size());
    h.caps.NumberInputButtonCaps = h.buttonCount;
    h.caps.NumberInputValueCaps = h.valueCount;
    // The length in the caps is that of the longest input report: with reports of 5 and 9 bytes it
    // is 9, and without reports it stays 0.
    for (const InputReport& report : top.reports) {
        if (report.byteLength > h.caps.InputReportByteLength)
            h.caps.InputReportByteLength = report.byteLength;
    }

    std::vector<uint8_t> out;
    out.reserve(h.totalSize);
    Append(out, h);
    for (const InputReport& report : top.reports)
        Append(out, PreparsedReport{report.id, 0, report.byteLength});
    for (const ButtonField& b : top.buttons)
        Append(out, MakeButton(top, b));
    for (const ValueField& v : top.values)
        Append(out, MakeValue(top, v));
    return out;
}

bool PreparsedView::Open(const void* data)
{
    // Cleared before any check, so a view that is opened again and fails does not keep pointing at
    // its earlier block.
    base_ = nullptr;
    if (data == nullptr)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    header_ = ReadRecord<PreparsedHeader>(bytes);
    if (std::memcmp(header_.magic, kMagic, sizeof(kMagic)) != 0 || header_.totalSize != BlockSize(header_) ||
        header_.buttonCount > kMaxCaps || header_.valueCount > kMaxCaps || header_.reportCount > 256)
        return false;
    base_ = bytes;
    return true;
}

// The index is not checked here or in the two methods below; it must be less than the matching
// count in Header().
PreparsedReport PreparsedView::Report(uint32_t index) const
{
    return ReadRecord<PreparsedReport>(base_ + sizeof(PreparsedHeader) + index * sizeof(PreparsedReport));
}

PreparsedButton PreparsedView::Button(uint32_t index) const
{
    const size_t at = sizeof(PreparsedHeader) + header_.reportCount * sizeof(PreparsedReport);
    return ReadRecord<PreparsedButton>(base_ + at + index * sizeof(PreparsedButton));
}

PreparsedValue PreparsedView::Value(uint32_t index) const
{
    const size_t at = sizeof(PreparsedHeader) + header_.reportCount * sizeof(PreparsedReport) +
                      header_.buttonCount * sizeof(PreparsedButton);
    return ReadRecord<PreparsedValue>(base_ + at + index * sizeof(PreparsedValue));
}

// Searches in block order and uses report as its working copy: after a false result it may hold
// the last record looked at, not the caller's old value.
bool PreparsedView::FindReport(uint8_t id, PreparsedReport& report) const
{
    for (uint32_t i = 0; i < header_.reportCount; ++i) {
        report = Report(i);
        if (report.id == id)
            return true;
    }
    return false;
}

bool ReadReportBits(const uint8_t* report, uint32_t reportLength, uint32_t bitOffset, uint32_t bitSize,
                    uint32_t& value)
{
    // The sum is made in 64 bits so that a large bitOffset cannot wrap around and pass the check.
    if (bitSize == 0 || bitSize > 32 || uint64_t(bitOffset) + bitSize > uint64_t(reportLength) * 8)
        return false;
    // Worked example: 10 bits at offset 12 touch bytes 1 to 2 (21 / 8). The two bytes are joined
    // with byte 1 lowest, shifted right by 4 and masked with 0x3FF.
    const uint32_t first = bitOffset / 8;
    const uint32_t last = (bitOffset + bitSize - 1) / 8;
    // 32 bits starting at bit 7 of a byte spread over five bytes, more than a 32-bit accumulator
    // holds.
    uint64_t bits = 0;
    for (uint32_t i = first; i <= last; ++i)
        bits |= uint64_t(report[i]) << (8 * (i - first));
    bits >>= bitOffset % 8;
    value = uint32_t(bits & ((uint64_t(1) << bitSize) - 1));
    return true;
}

} // namespace hid
