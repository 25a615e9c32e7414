/*
 * Parses a HID report descriptor into top-level collections with their link collections, input
 * reports, buttons and values. Run splits the bytes into items and hands each to Main, Global or
 * Local. Global and local items only collect state; a main item turns that state into a collection
 * or a field and then clears the local part. Bit positions are counted per report while fields
 * arrive, and report lengths are filled in at the end, when no report can grow any more. The first
 * error stops the parse and is returned.
 */
#include "platform/hid/ReportDescriptor.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace hid {
namespace {

// The values are bits 2 and 3 of an item's prefix byte; the tags below are its upper four bits.
enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };

enum MainTag : uint8_t { kInput = 0x8, kOutput = 0x9, kCollection = 0xA, kFeature = 0xB, kEndCollection = 0xC };

enum GlobalTag : uint8_t {
    kUsagePage = 0,
    kLogicalMinimum = 1,
    kLogicalMaximum = 2,
    kPhysicalMinimum = 3,
    kPhysicalMaximum = 4,
    kUnitExponent = 5,
    kUnit = 6,
    kReportSize = 7,
    kReportId = 8,
    kReportCount = 9,
    kPush = 10,
    kPop = 11,
};

enum LocalTag : uint8_t { kUsage = 0, kUsageMinimum = 1, kUsageMaximum = 2, kDelimiter = 10 };

constexpr uint8_t kLongItemPrefix = 0xFE;
// The limit for the data bits of one report; the report-ID byte is not counted in it.
constexpr uint32_t kMaxReportBits = kMaxReportBytes * 8;

// Main item data bits.
constexpr uint32_t kConstant = 0x01;
// Set, each field has a usage of its own; clear, the main item is an array whose fields hold
// indices into the usage list.
constexpr uint32_t kVariable = 0x02;
constexpr uint32_t kRelative = 0x04;
constexpr uint32_t kNullState = 0x40;

// An item's data as it stands; whether it is signed depends on the item.
struct ItemData {
    uint32_t bits = 0;
    uint8_t size = 0;

    // Extends the sign from the width the item was written in: the byte 0xFF gives -1 here but 255
    // in bits. An item without data gives 0.
    int64_t Signed() const
    {
        switch (size) {
        case 1: return static_cast<int8_t>(bits);
        case 2: return static_cast<int16_t>(bits);
        case 4: return static_cast<int32_t>(bits);
        default: return 0;
        }
    }
};

// Push and Pop save and restore this as a whole, the report ID included.
struct Globals {
    uint16_t usagePage = 0;
    ItemData logicalMin, logicalMax, physicalMin, physicalMax;
    uint32_t unitExponent = 0, unit = 0;
    uint32_t reportSize = 0, reportCount = 0;
    uint8_t reportId = 0;
};

// A usage or usage range as the local items gave it; a usage of 1 or 2 bytes takes its page from the
// Usage Page in force at the main item.
struct LocalUsage {
    uint32_t min, max;
    bool minHasPage, maxHasPage;
    bool isRange;
};

struct ResolvedUsage {
    uint16_t page, min, max;
    bool isRange;

    // Both ends count, so usages 1 to 8 span 8. The sum is made in 32 bits because 0 to 65535
    // spans 65536. ResolveUsages has made sure that min is not above max.
    uint32_t Span() const { return uint32_t(max) - min + 1; }
};

// Lives for one main item: Main replaces it with a fresh one each time.
struct Locals {
    std::vector<LocalUsage> usages;
    bool hasMin = false, hasMax = false;
    ItemData min, max;
    bool inDelimiter = false;
    uint32_t usagesInDelimiter = 0;
};

// Resolves a minimum and maximum (in either order) of one usage range.
LocalUsage MakeRange(const ItemData& min, const ItemData& max)
{
    // Four bytes of data carry the usage page in the upper half: 0x00090001 is usage 1 of page 9.
    return {min.bits, max.bits, min.size == 4, max.size == 4, true};
}

class Parser {
public:
    explicit Parser(ParsedDescriptor& out) : out_(out) {}

    DescriptorError Run(const uint8_t* data, size_t size)
    {
        // Starts from an empty result. After an error it may hold collections built up to that
        // point, but their report lists are not filled in.
        out_ = ParsedDescriptor{};
        if (size > kMaxDescriptorBytes)
            return DescriptorError::TooLarge;
        size_t pos = 0;
        while (pos < size) {
            const uint8_t prefix = data[pos];
            if (prefix == kLongItemPrefix)
                return DescriptorError::LongItem;
            // The size code 3 stands for four bytes. The prefix 0x75, for example, has size 1,
            // type 1 (global) and tag 7, which is Report Size.
            const uint8_t dataSize = (prefix & 3) == 3 ? 4 : (prefix & 3);
            // pos is less than size here, so the subtraction cannot wrap.
            if (size - pos - 1 < dataSize)
                return DescriptorError::Truncated;
            ItemData item;
            item.size = dataSize;
            // Item data is little-endian: FF 03 becomes 0x03FF, which is 1023.
            for (uint8_t i = 0; i < dataSize; ++i)
                item.bits |= uint32_t(data[pos + 1 + i]) << (8 * i);
            pos += 1 + dataSize;

            const uint8_t tag = prefix >> 4;
            DescriptorError error = DescriptorError::None;
            switch ((prefix >> 2) & 3) {
            case kMain: error = Main(tag, item); break;
            case kGlobal: error = Global(tag, item); break;
            case kLocal: error = Local(tag, item); break;
            default: break; // reserved item type: no meaning to take from it
            }
            if (error != DescriptorError::None)
                return error;
        }
        if (!linkStack_.empty())
            return DescriptorError::UnclosedCollection;
        if (out_.collections.empty())
            return DescriptorError::Empty;
        // Must wait for the last item, because a later field can still lengthen a report seen
        // earlier.
        Finish();
        return DescriptorError::None;
    }

private:
    DescriptorError Global(uint8_t tag, const ItemData& item)
    {
        switch (tag) {
        case kUsagePage: globals_.usagePage = uint16_t(item.bits); break;
        case kLogicalMinimum: globals_.logicalMin = item; break;
        case kLogicalMaximum: globals_.logicalMax = item; break;
        case kPhysicalMinimum: globals_.physicalMin = item; break;
        case kPhysicalMaximum: globals_.physicalMax = item; break;
        case kUnitExponent: globals_.unitExponent = item.bits; break;
        case kUnit: globals_.unit = item.bits; break;
        case kReportSize:
            if (item.bits > kMaxFieldBits)
                return DescriptorError::FieldTooLarge;
            globals_.reportSize = item.bits;
            break;
        case kReportId:
            // ID 0 is kept to mean that no ID was given, so it cannot be declared. An ID is also
            // refused once a field without one has been seen; Field refuses the opposite order, so
            // a descriptor uses IDs for all its fields or for none.
            if (item.size == 0 || item.bits == 0 || item.bits > 255 || dataWithoutId_)
                return DescriptorError::BadReportId;
            globals_.reportId = uint8_t(item.bits);
            out_.usesReportIds = true;
            break;
        case kReportCount:
            if (item.bits > kMaxReportBits)
                return DescriptorError::ReportTooLong;
            globals_.reportCount = item.bits;
            break;
        case kPush:
            if (globalStack_.size() >= kMaxGlobalStack)
                return DescriptorError::GlobalStackOverflow;
            globalStack_.push_back(globals_);
            break;
        case kPop:
            if (globalStack_.empty())
                return DescriptorError::GlobalStackUnderflow;
            // Replaces all global values, so anything set since the matching Push is lost.
            globals_ = globalStack_.back();
            globalStack_.pop_back();
            break;
        default: return DescriptorError::ReservedItem;
        }
        return DescriptorError::None;
    }

    DescriptorError Local(uint8_t tag, const ItemData& item)
    {
        switch (tag) {
        case kUsage:
            // Inside a delimiter set the first usage stands; the others are aliases of it.
            if (locals_.inDelimiter && locals_.usagesInDelimiter++ > 0)
                break;
            return AddUsage({item.bits, item.bits, item.size == 4, item.size == 4, false});
        case kUsageMinimum:
            // Minimum and maximum may come in either order, but a second minimum before its
            // maximum is an error, as is the reverse.
            if (locals_.hasMin)
                return DescriptorError::BadUsageRange;
            locals_.hasMin = true;
            locals_.min = item;
            return CompleteRange();
        case kUsageMaximum:
            if (locals_.hasMax)
                return DescriptorError::BadUsageRange;
            locals_.hasMax = true;
            locals_.max = item;
            return CompleteRange();
        case kDelimiter:
            // Only an open (1) outside a set and a close (0) inside one are accepted, so sets
            // cannot nest.
            if (item.bits == 1 && !locals_.inDelimiter) {
                locals_.inDelimiter = true;
                locals_.usagesInDelimiter = 0;
            } else if (item.bits == 0 && locals_.inDelimiter) {
                locals_.inDelimiter = false;
            } else {
                return DescriptorError::BadDelimiter;
            }
            break;
        default: break; // designators and strings are not modelled
        }
        return DescriptorError::None;
    }

    // Called after either half; the first call finds the other half missing and does nothing, the
    // second adds the range and makes room for a new pair.
    DescriptorError CompleteRange()
    {
        if (!locals_.hasMin || !locals_.hasMax)
            return DescriptorError::None;
        locals_.hasMin = locals_.hasMax = false;
        return AddUsage(MakeRange(locals_.min, locals_.max));
    }

    DescriptorError AddUsage(const LocalUsage& usage)
    {
        // Counts entries and not usages: a range of any width is one entry. The count starts again
        // after each main item.
        if (locals_.usages.size() >= kMaxUsageEntries)
            return DescriptorError::TooManyUsages;
        locals_.usages.push_back(usage);
        return DescriptorError::None;
    }

    DescriptorError Main(uint8_t tag, const ItemData& item)
    {
        DescriptorError error = DescriptorError::None;
        // A half-given range or an open delimiter set must not reach a main item, whatever its
        // tag. Main items with an unknown tag are passed over without error, but they still use up
        // the local items.
        if (locals_.hasMin || locals_.hasMax)
            error = DescriptorError::BadUsageRange;
        else if (locals_.inDelimiter)
            error = DescriptorError::BadDelimiter;
        else if (tag == kInput || tag == kOutput || tag == kFeature)
            error = Field(tag, item.bits);
        else if (tag == kCollection)
            error = OpenCollection(uint8_t(item.bits));
        else if (tag == kEndCollection)
            error = CloseCollection();
        locals_ = Locals{};
        return error;
    }

    // Done at the main item and not when the usage is read, since a Usage Page that comes after a
    // short usage still applies to it. With page 9 in force, a one-byte usage 1 becomes page 9,
    // usage 1.
    DescriptorError ResolveUsages(std::vector<ResolvedUsage>& resolved) const
    {
        resolved.clear();
        for (const LocalUsage& u : locals_.usages) {
            const uint16_t minPage = u.minHasPage ? uint16_t(u.min >> 16) : globals_.usagePage;
            const uint16_t maxPage = u.maxHasPage ? uint16_t(u.max >> 16) : globals_.usagePage;
            const uint16_t min = uint16_t(u.min), max = uint16_t(u.max);
            // A range must stay on one page and must not run backwards; equal ends are fine and
            // give a single usage.
            if (minPage != maxPage || min > max)
                return DescriptorError::BadUsageRange;
            resolved.push_back({minPage, min, max, u.isRange});
        }
        return DescriptorError::None;
    }

    DescriptorError OpenCollection(uint8_t type)
    {
        if (linkStack_.size() >= kMaxNesting)
            return DescriptorError::NestingTooDeep;
        std::vector<ResolvedUsage> usages;
        if (DescriptorError error = ResolveUsages(usages); error != DescriptorError::None)
            return error;
        // Only the first usage names a collection. Without one the usage is 0 and the page is the
        // one in force.
        const uint16_t page = usages.empty() ? globals_.usagePage : usages[0].page;
        const uint16_t usage = usages.empty() ? 0 : usages[0].min;
        if (linkStack_.empty()) {
            if (out_.collections.size() >= kMaxCollections)
                return DescriptorError::TooManyCollections;
            TopLevelCollection& top = out_.collections.emplace_back();
            top.usagePage = page;
            top.usage = usage;
            // Link 0 is the top-level collection itself and has 0 as its parent, so a walk towards
            // the root has to stop at index 0.
            top.links.push_back({page, usage, 0, type});
            // Kept in step with out_.collections, one set for each entry; Finish relies on the
            // equal indices.
            inputReports_.emplace_back();
            buttonUsages_ = 0;
            linkStack_.push_back(0);
            return DescriptorError::None;
        }
        TopLevelCollection& top = out_.collections.back();
        if (top.links.size() >= kMaxLinkCollections)
            return DescriptorError::TooManyCollections;
        // The parent is the innermost open collection. Two collections opened one after the other
        // directly under the top level become links 1 and 2, both with parent 0.
        top.links.push_back({page, usage, linkStack_.back(), type});
        linkStack_.push_back(uint16_t(top.links.size() - 1));
        return DescriptorError::None;
    }

    DescriptorError CloseCollection()
    {
        if (linkStack_.empty())
            return DescriptorError::UnbalancedCollection;
        // Only the nesting ends here; the link's entry stays, since fields refer to it by index.
        linkStack_.pop_back();
        return DescriptorError::None;
    }

    DescriptorError Field(uint8_t tag, uint32_t flags)
    {
        if (linkStack_.empty())
            return DescriptorError::MainItemOutsideCollection;
        const uint8_t id = globals_.reportId;
        // Also catches a Pop that brings back ID 0 after IDs have come into use.
        if (id == 0) {
            if (out_.usesReportIds)
                return DescriptorError::BadReportId;
            dataWithoutId_ = true;
        }
        const int kind = tag == kInput ? 0 : tag == kOutput ? 1 : 2;
        // Multiplied in 64 bits and tested before it is added, so the running total of a report
        // never exceeds kMaxReportBits.
        const uint64_t bits = uint64_t(globals_.reportSize) * globals_.reportCount;
        if (reportBits_[kind][id] + bits > kMaxReportBits)
            return DescriptorError::ReportTooLong;
        // The report-ID byte is counted even when the descriptor uses no IDs. The first field of a
        // report is therefore at bit 8, and the one after 16 one-bit buttons at bit 24.
        const uint32_t offset = 8 + reportBits_[kind][id]; // after the report-ID byte
        reportBits_[kind][id] += uint32_t(bits);
        // Output and feature fields are measured for the length check but make no capabilities.
        if (kind != 0)
            return DescriptorError::None;

        // Done before the padding test, so a report made of constant fields alone is still listed.
        inputReports_.back().set(id);
        // Padding ends here, after its bits have already moved the offset of the fields that
        // follow.
        if ((flags & kConstant) || bits == 0)
            return DescriptorError::None;
        std::vector<ResolvedUsage> usages;
        if (DescriptorError error = ResolveUsages(usages); error != DescriptorError::None)
            return error;
        if (usages.empty())
            return DescriptorError::None; // data without a meaning: nothing can ask for it
        if (!(flags & kVariable))
            return ArrayField(usages, offset, flags);
        if (globals_.reportSize == 1)
            return ButtonFields(usages, offset, flags);
        return ValueFields(usages, offset, flags);
    }

    // Fills in what single buttons and arrays have in common; the caller adds the usages, the bit
    // position and the field counts.
    ButtonField MakeButton(const ResolvedUsage& u, uint32_t flags) const
    {
        ButtonField b{};
        b.usagePage = u.page;
        b.reportId = globals_.reportId;
        b.isAbsolute = !(flags & kRelative);
        // Keeps the low nine bits of the main item's data, the flags up to Buffered Bytes.
        b.bitField = uint16_t(flags & 0x1FF);
        b.linkCollection = linkStack_.back();
        b.logicalMin = LogicalMin();
        b.logicalMax = LogicalMax();
        return b;
    }

    DescriptorError AddButton(const ButtonField& b)
    {
        TopLevelCollection& top = out_.collections.back();
        // Counts every usage of a range, so a few wide ranges can reach kMaxButtonUsages long
        // before kMaxCaps is met.
        buttonUsages_ += uint32_t(b.usageMax) - b.usageMin + 1;
        if (top.buttons.size() >= kMaxCaps)
            return DescriptorError::TooManyCaps;
        if (buttonUsages_ > kMaxButtonUsages)
            return DescriptorError::TooManyUsages;
        top.buttons.push_back(b);
        return DescriptorError::None;
    }

    // 1-bit fields take the usages one by one; fields past the last usage have none and are not read.
    DescriptorError ButtonFields(const std::vector<ResolvedUsage>& usages, uint32_t offset, uint32_t flags)
    {
        uint32_t field = 0;
        for (const ResolvedUsage& u : usages) {
            if (field >= globals_.reportCount)
                break;
            // A range is cut to the fields that are left: usages 1 to 16 over 10 fields give one
            // capability for 1 to 10, and the remaining usages are dropped.
            const uint32_t run = std::min(u.Span(), globals_.reportCount - field);
            ButtonField b = MakeButton(u, flags);
            b.usageMin = u.min;
            b.usageMax = uint16_t(u.min + run - 1);
            b.isRange = u.isRange;
            b.bitOffset = offset + field;
            b.bitSize = 1;
            b.fieldCount = uint16_t(run);
            if (DescriptorError error = AddButton(b); error != DescriptorError::None)
                return error;
            field += run;
        }
        return DescriptorError::None;
    }

    // Every field of an array holds the index of one pressed usage of the whole list.
    DescriptorError ArrayField(const std::vector<ResolvedUsage>& usages, uint32_t offset, uint32_t flags)
    {
        // Fields too wide to be read are left out without an error. Their bits are already
        // counted, so later offsets stay right.
        if (globals_.reportSize > kMaxValueBits)
            return DescriptorError::None;
        // Position of an entry's first usage in the whole list. After a range of 8 usages the next
        // entry starts at 8, although all entries describe the same fields and share one
        // bitOffset.
        uint32_t index = 0;
        for (const ResolvedUsage& u : usages) {
            ButtonField b = MakeButton(u, flags);
            b.usageMin = u.min;
            b.usageMax = u.max;
            b.isRange = u.isRange;
            b.isArray = true;
            b.bitOffset = offset;
            b.bitSize = uint16_t(globals_.reportSize);
            b.fieldCount = uint16_t(globals_.reportCount);
            b.arrayIndexFirst = index;
            if (DescriptorError error = AddButton(b); error != DescriptorError::None)
                return error;
            index += u.Span();
        }
        return DescriptorError::None;
    }

    // One capability per usage; the last usage also takes the fields that have no usage of their own.
    DescriptorError ValueFields(const std::vector<ResolvedUsage>& usages, uint32_t offset, uint32_t flags)
    {
        if (globals_.reportSize > kMaxValueBits)
            return DescriptorError::None;
        TopLevelCollection& top = out_.collections.back();
        uint32_t field = 0;
        for (size_t i = 0; i < usages.size() && field < globals_.reportCount; ++i) {
            const ResolvedUsage& u = usages[i];
            // usage is wider than the 16-bit u.max, so the loop also ends when the range goes up
            // to 65535.
            for (uint32_t usage = u.min; usage <= u.max && field < globals_.reportCount; ++usage, ++field) {
                if (top.values.size() >= kMaxCaps)
                    return DescriptorError::TooManyCaps;
                // With four fields and the usages 0x30 and 0x31, the first capability gets one
                // field and the second gets 4 - 1 = 3.
                const bool lastUsage = usage == u.max && i + 1 == usages.size();
                ValueField v{};
                v.usagePage = u.page;
                v.usage = uint16_t(usage);
                v.reportId = globals_.reportId;
                v.isAbsolute = !(flags & kRelative);
                v.hasNull = (flags & kNullState) != 0;
                v.bitField = uint16_t(flags & 0x1FF);
                v.linkCollection = linkStack_.back();
                // With 8-bit fields from offset 24, the third field (field is 2) starts at bit 40.
                v.bitOffset = offset + field * globals_.reportSize;
                v.bitSize = uint16_t(globals_.reportSize);
                v.reportCount = uint16_t(lastUsage ? globals_.reportCount - field : 1);
                v.logicalMin = LogicalMin();
                v.logicalMax = LogicalMax();
                // The maximum is read as signed only when the minimum is negative, the same rule
                // LogicalMax follows.
                const int64_t physicalMin = globals_.physicalMin.Signed();
                v.physicalMin = int32_t(physicalMin);
                v.physicalMax = int32_t(physicalMin < 0 ? globals_.physicalMax.Signed() : globals_.physicalMax.bits);
                v.unitExponent = globals_.unitExponent;
                v.unit = globals_.unit;
                top.values.push_back(v);
            }
        }
        return DescriptorError::None;
    }

    int32_t LogicalMin() const { return int32_t(globals_.logicalMin.Signed()); }

    // A maximum written in too few bytes to stay positive (255 as 0xFF) is unsigned unless the minimum is
    // negative.
    int32_t LogicalMax() const
    {
        // With minimum 0 the byte 0xFF gives 255; with minimum -127 the same byte would be -1.
        return int32_t(LogicalMin() < 0 ? globals_.logicalMax.Signed() : int64_t(globals_.logicalMax.bits));
    }

    void Finish()
    {
        for (size_t c = 0; c < out_.collections.size(); ++c) {
            for (uint32_t id = 0; id < 256; ++id) {
                // Rounds the bits up to whole bytes and adds the ID byte: 20 bits give 1 + 27 / 8
                // = 4 bytes. IDs are visited upwards, so each report list is sorted by ID.
                if (inputReports_[c].test(id))
                    out_.collections[c].reports.push_back({uint8_t(id), uint16_t(1 + (reportBits_[0][id] + 7) / 8)});
            }
        }
    }

    ParsedDescriptor& out_;
    Globals globals_;
    std::vector<Globals> globalStack_;
    Locals locals_;
    std::vector<uint16_t> linkStack_; // the open collections, as link indices of the current top level
    std::vector<std::bitset<256>> inputReports_; // per top-level collection, the input report IDs it uses
    // Covers the whole descriptor and is not reset for a new top-level collection: collections
    // that share a report ID share one report, and their fields follow each other in it.
    std::array<std::array<uint32_t, 256>, 3> reportBits_{}; // per input/output/feature and report ID
    uint32_t buttonUsages_ = 0; // of the current top-level collection
    // Set by the first field without an ID, whether input, output or feature.
    bool dataWithoutId_ = false;
};

} // namespace

// Returns string literals, so the caller need not free or copy them. "unknown" is left for a value
// outside the enumeration.
const char* DescriptorErrorName(DescriptorError error)
{
    switch (error) {
    case DescriptorError::None: return "none";
    case DescriptorError::Empty: return "no top-level collection";
    case DescriptorError::TooLarge: return "descriptor too large";
    case DescriptorError::Truncated: return "truncated item";
    case DescriptorError::LongItem: return "long item";
    case DescriptorError::ReservedItem: return "reserved item";
    case DescriptorError::NestingTooDeep: return "collections nested too deep";
    case DescriptorError::UnbalancedCollection: return "End Collection without a collection";
    case DescriptorError::UnclosedCollection: return "collection not closed";
    case DescriptorError::GlobalStackOverflow: return "too many Push items";
    case DescriptorError::GlobalStackUnderflow: return "Pop without Push";
    case DescriptorError::BadReportId: return "bad report ID";
    case DescriptorError::FieldTooLarge: return "report size too large";
    case DescriptorError::ReportTooLong: return "report too long";
    case DescriptorError::TooManyUsages: return "too many usages";
    case DescriptorError::BadUsageRange: return "bad usage range";
    case DescriptorError::BadDelimiter: return "bad delimiter";
    case DescriptorError::TooManyCollections: return "too many collections";
    case DescriptorError::TooManyCaps: return "too many capabilities";
    case DescriptorError::MainItemOutsideCollection: return "main item outside a collection";
    }
    return "unknown";
}

DescriptorError ParseReportDescriptor(const uint8_t* data, size_t size, ParsedDescriptor& out)
{
    // Leaves out untouched. Null with size 0 goes on to the parser, which finds no collection and
    // answers Empty.
    if (data == nullptr && size != 0)
        return DescriptorError::Truncated;
    // A new parser for each call, because Run resets the result but not the parser's own state.
    Parser parser(out);
    return parser.Run(data, size);
}

} // namespace hid
