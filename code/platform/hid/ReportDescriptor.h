#pragma once
// Our parser of HID report descriptors. It turns the descriptor's items into the input capabilities of each
// top-level collection, with the bit position of every field inside its report.
//
// The descriptor comes from the device: nothing in it is trusted. Item sizes are checked against the
// buffer, and report sizes, counts, usage lists, nesting and the number of capabilities are bounded; a
// descriptor outside those bounds is refused as a whole with the reason, never partly parsed.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hid {

// Bounds on what a descriptor may declare. A report of the kernel's hidraw interface holds at most
// 4,096 bytes and a descriptor at most 4,096 bytes; the rest are far above any real device.
constexpr size_t kMaxDescriptorBytes = 4096;
constexpr uint32_t kMaxReportBytes = 4096; // report-ID byte excluded
constexpr uint32_t kMaxFieldBits = 256;
constexpr uint32_t kMaxValueBits = 32; // wider data fields are skipped: no capability can read them
constexpr uint32_t kMaxNesting = 32;
constexpr uint32_t kMaxGlobalStack = 8;
constexpr uint32_t kMaxUsageEntries = 256; // usages and usage ranges of one main item
constexpr uint32_t kMaxCollections = 64; // top-level collections of a device
constexpr uint32_t kMaxLinkCollections = 256; // collections inside one top-level collection, itself included
constexpr uint32_t kMaxCaps = 1024; // button capabilities, and value capabilities, of one top-level collection
constexpr uint32_t kMaxButtonUsages = 1u << 17; // summed over the button capabilities of one collection

enum class DescriptorError : uint8_t {
    None,
    Empty, // no top-level collection
    TooLarge,
    Truncated, // an item's data runs past the end
    LongItem, // none is defined, so one means a descriptor we cannot read
    ReservedItem,
    NestingTooDeep,
    UnbalancedCollection, // End Collection without a collection
    UnclosedCollection,
    GlobalStackOverflow,
    GlobalStackUnderflow,
    BadReportId, // 0, above 255, or report IDs on some reports only
    FieldTooLarge, // Report Size above kMaxFieldBits
    ReportTooLong,
    TooManyUsages,
    BadUsageRange, // a minimum without maximum, minimum above maximum, or across usage pages
    BadDelimiter,
    TooManyCollections,
    TooManyCaps,
    MainItemOutsideCollection,
};

const char* DescriptorErrorName(DescriptorError error);

struct LinkCollection {
    uint16_t usagePage, usage;
    uint16_t parent; // index into the owner's links; the top-level collection is its own parent (0)
    uint8_t type; // the Collection item's data: 0 physical, 1 application, 2 logical...
};

// One button capability: a run of 1-bit fields whose usages follow one another (variable), or an array
// of index fields selecting among usageMin..usageMax.
struct ButtonField {
    uint16_t usagePage, usageMin, usageMax;
    uint8_t reportId;
    bool isRange, isAbsolute, isArray;
    uint16_t bitField;
    uint16_t linkCollection;
    uint32_t bitOffset; // from the start of the report buffer, report-ID byte included
    uint16_t bitSize; // 1 for variable buttons; the index width for arrays
    uint16_t fieldCount;
    int32_t logicalMin, logicalMax; // arrays: the range of index values
    uint32_t arrayIndexFirst; // arrays: the index (value - logicalMin) that selects usageMin
};

// One value capability: the fields of one usage (reportCount > 1 only for the last usage of a main item
// with more fields than usages).
struct ValueField {
    uint16_t usagePage, usage;
    uint8_t reportId;
    bool isAbsolute, hasNull;
    uint16_t bitField;
    uint16_t linkCollection;
    uint32_t bitOffset;
    uint16_t bitSize; // 2..kMaxValueBits
    uint16_t reportCount;
    int32_t logicalMin, logicalMax, physicalMin, physicalMax;
    uint32_t unitExponent, unit;
};

struct InputReport {
    uint8_t id; // 0 when the device numbers no reports
    uint16_t byteLength; // report-ID byte included
};

struct TopLevelCollection {
    uint16_t usagePage = 0, usage = 0;
    std::vector<LinkCollection> links; // [0] is the collection itself
    std::vector<ButtonField> buttons;
    std::vector<ValueField> values;
    std::vector<InputReport> reports; // the input reports holding its fields, by ascending ID
};

struct ParsedDescriptor {
    bool usesReportIds = false;
    std::vector<TopLevelCollection> collections; // in descriptor order
};

// Fills out and gives None, or gives the reason the descriptor was refused (out then holds nothing of use).
DescriptorError ParseReportDescriptor(const uint8_t* data, size_t size, ParsedDescriptor& out);

} // namespace hid
