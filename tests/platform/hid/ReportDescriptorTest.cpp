/*
 * Checks the report descriptor parser and the preparsed data built from its result. Some tests
 * inspect the parsed collections directly; others build a block and read it back through the HidP
 * calls. Accepted descriptors must give the right usages, ranges, bit offsets and report lengths,
 * and refused ones must give the expected error. The closing tests cut and alter the fixtures byte
 * by byte to check that damage is either refused or leaves fields inside their reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DescriptorFixtures.h"
#include "platform/hid/HidParse.h"
#include "platform/hid/PreparsedData.h"
#include "platform/hid/ReportDescriptor.h"

namespace {

using hid::DescriptorError;
using namespace hidtest;

// Takes the count from HidP_GetCaps and sizes the array with it. The length argument works both
// ways: it goes in as the room available and comes back as the number written, so it must be
// unchanged after the call.
std::vector<HIDP_BUTTON_CAPS> ButtonCaps(std::vector<uint8_t>& block)
{
    HIDP_CAPS caps{};
    EXPECT_EQ(HidP_GetCaps(AsPreparsed(block), &caps), HIDP_STATUS_SUCCESS);
    std::vector<HIDP_BUTTON_CAPS> buttons(caps.NumberInputButtonCaps);
    uint16_t length = caps.NumberInputButtonCaps;
    EXPECT_EQ(HidP_GetButtonCaps(HidP_Input, buttons.data(), &length, AsPreparsed(block)), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(length, buttons.size());
    return buttons;
}

// Does for values what ButtonCaps does for buttons, in the same order: the capability count first,
// then an array of that size.
std::vector<HIDP_VALUE_CAPS> ValueCaps(std::vector<uint8_t>& block)
{
    HIDP_CAPS caps{};
    EXPECT_EQ(HidP_GetCaps(AsPreparsed(block), &caps), HIDP_STATUS_SUCCESS);
    std::vector<HIDP_VALUE_CAPS> values(caps.NumberInputValueCaps);
    uint16_t length = caps.NumberInputValueCaps;
    EXPECT_EQ(HidP_GetValueCaps(HidP_Input, values.data(), &length, AsPreparsed(block)), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(length, values.size());
    return values;
}

TEST(HidReportDescriptor, GamePadGivesTwelveButtonsOneHatAndFourAxes)
{
    std::vector<uint8_t> block = Preparsed(kGamePad);
    HIDP_CAPS caps{};
    ASSERT_EQ(HidP_GetCaps(AsPreparsed(block), &caps), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(caps.UsagePage, 1);
    EXPECT_EQ(caps.Usage, 5);
    // One byte for the report ID, two for the buttons and their padding, one for the hat and four
    // for the axes.
    EXPECT_EQ(caps.InputReportByteLength, 8);
    // The application collection counts as a node itself, so a descriptor without nested
    // collections gives 1.
    EXPECT_EQ(caps.NumberLinkCollectionNodes, 1);

    // Counted the way the pad code counts them: page-9 usages, hats (page 1, usage 0x39, eight positions)
    // and the other values.
    const std::vector<HIDP_BUTTON_CAPS> buttons = ButtonCaps(block);
    uint32_t page9Usages = 0;
    for (const HIDP_BUTTON_CAPS& b : buttons) {
        if (b.UsagePage == 9)
            page9Usages += b.Range.UsageMax - b.Range.UsageMin + 1;
    }
    EXPECT_EQ(page9Usages, 12u);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons[0].IsRange);
    EXPECT_EQ(buttons[0].Range.UsageMin, 1);
    EXPECT_EQ(buttons[0].Range.UsageMax, 12);
    EXPECT_EQ(buttons[0].ReportCount, 12);
    // A report ID of 0 stands for a device that does not number its reports.
    EXPECT_EQ(buttons[0].ReportID, 0);

    const std::vector<HIDP_VALUE_CAPS> values = ValueCaps(block);
    std::vector<USAGE> hats, axes;
    for (const HIDP_VALUE_CAPS& v : values) {
        const bool hat = v.UsagePage == 1 && v.NotRange.Usage == 0x39 && v.LogicalMax - v.LogicalMin == 7;
        (hat ? hats : axes).push_back(v.NotRange.Usage);
    }
    EXPECT_EQ(hats, std::vector<USAGE>{0x39});
    EXPECT_EQ(axes, (std::vector<USAGE>{0x30, 0x31, 0x32, 0x35}));

    const HIDP_VALUE_CAPS& hat = values[0];
    EXPECT_TRUE(hat.HasNull);
    EXPECT_EQ(hat.BitSize, 4);
    // Eight positions span seven steps, and 315 / 7 is 45 per step.
    EXPECT_EQ(hat.PhysicalMax, 315);
    EXPECT_EQ(hat.Units, 0x14u);
    // Starts at 1 because the hat is value 0. The axes must not show the hat's units or null
    // state, though they follow it in the report.
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_EQ(values[i].LogicalMin, 0);
        EXPECT_EQ(values[i].LogicalMax, 255);
        EXPECT_EQ(values[i].BitSize, 8);
        EXPECT_EQ(values[i].ReportCount, 1);
        EXPECT_FALSE(values[i].HasNull);
        EXPECT_FALSE(values[i].IsRange);
        EXPECT_EQ(values[i].Units, 0u);
    }
}

TEST(HidReportDescriptor, FieldsSitAtTheirBitOffsetsAfterTheReportIdByte)
{
    const hid::ParsedDescriptor parsed = Parse(kGamePad);
    ASSERT_EQ(parsed.collections.size(), 1u);
    const hid::TopLevelCollection& top = parsed.collections[0];
    EXPECT_FALSE(parsed.usesReportIds);
    ASSERT_EQ(top.buttons.size(), 1u);
    // Bits 0 to 7 belong to the report ID byte, which is reserved even though this descriptor has
    // no report IDs.
    EXPECT_EQ(top.buttons[0].bitOffset, 8u);
    std::vector<uint32_t> offsets;
    for (const hid::ValueField& v : top.values)
        offsets.push_back(v.bitOffset);
    // The buttons fill bits 8 to 19, and padding moves the hat to 24. The hat uses four bits, more
    // padding follows, and the axes then start at 32 and step by 8. Padding moves the offsets on
    // but gives no field.
    EXPECT_EQ(offsets, (std::vector<uint32_t>{24, 32, 40, 48, 56}));
    ASSERT_EQ(top.reports.size(), 1u);
    EXPECT_EQ(top.reports[0].id, 0);
    EXPECT_EQ(top.reports[0].byteLength, 8);
}

TEST(HidReportDescriptor, NumberedReportsKeepTheirOwnLengthsAndLinkCollections)
{
    const hid::ParsedDescriptor parsed = Parse(kNumberedReports);
    ASSERT_EQ(parsed.collections.size(), 1u);
    const hid::TopLevelCollection& top = parsed.collections[0];
    EXPECT_TRUE(parsed.usesReportIds);
    ASSERT_EQ(top.reports.size(), 2u); // the feature report is not an input report
    EXPECT_EQ(top.reports[0].id, 1);
    // Lengths include the ID byte, so this report carries three bytes of data and the next one
    // two.
    EXPECT_EQ(top.reports[0].byteLength, 4);
    EXPECT_EQ(top.reports[1].id, 2);
    EXPECT_EQ(top.reports[1].byteLength, 3);

    std::vector<uint8_t> block = hid::BuildPreparsedData(top);
    HIDP_CAPS caps{};
    ASSERT_EQ(HidP_GetCaps(AsPreparsed(block), &caps), HIDP_STATUS_SUCCESS);
    // A collection has a single input length, the longest of its reports: 4 out of 4 and 3.
    EXPECT_EQ(caps.InputReportByteLength, 4);
    // Node 0 is the application collection and node 1 the collection nested in it.
    EXPECT_EQ(caps.NumberLinkCollectionNodes, 2);

    const std::vector<HIDP_VALUE_CAPS> values = ValueCaps(block);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].ReportID, 1); // the hat
    EXPECT_EQ(values[0].LinkCollection, 0);
    // Both axes sit in the nested collection, so they must name node 1 and carry that collection's
    // own page and usage, not those of the application collection.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(values[i].ReportID, 2);
        EXPECT_EQ(values[i].LinkCollection, 1);
        EXPECT_EQ(values[i].LinkUsagePage, 1);
        EXPECT_EQ(values[i].LinkUsage, 1);
        EXPECT_EQ(values[i].LogicalMax, 255) << "a one-byte 0xFF maximum over a minimum of 0 is 255";
    }
    EXPECT_EQ(ButtonCaps(block)[0].ReportID, 1);
}

TEST(HidReportDescriptor, SignedRangesAndArraysAreRecorded)
{
    std::vector<uint8_t> block = Preparsed(kSignedAndArray);
    const std::vector<HIDP_VALUE_CAPS> values = ValueCaps(block);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].LogicalMin, -127);
    EXPECT_EQ(values[0].LogicalMax, 127);
    EXPECT_EQ(values[2].NotRange.Usage, 0x33);
    // The limits are the full signed range of 12 bits. The physical limits below differ from them,
    // so a mix-up of the two pairs would show.
    EXPECT_EQ(values[2].LogicalMin, -2048);
    EXPECT_EQ(values[2].LogicalMax, 2047);
    EXPECT_EQ(values[2].PhysicalMin, -1000);
    EXPECT_EQ(values[2].PhysicalMax, 1000);
    EXPECT_EQ(values[2].BitSize, 12);

    const std::vector<HIDP_BUTTON_CAPS> buttons = ButtonCaps(block);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].UsagePage, 9);
    EXPECT_EQ(buttons[0].Range.UsageMin, 1);
    EXPECT_EQ(buttons[0].Range.UsageMax, 8);
    // Bit 0x02 marks a variable field. When it is clear, a field reports which usage is pressed,
    // so the range of 1 to 8 says nothing about the number of bits in the report.
    EXPECT_EQ(buttons[0].BitField & 0x02, 0) << "an array";
}

TEST(HidReportDescriptor, SingleUsageButtonsCountOneUsageEach)
{
    // Buttons named one by one (3, then 7) give one capability per usage whose range is that usage alone,
    // and a third field without a usage of its own is not read.
    const std::vector<uint8_t> descriptor = {
        0x05, 0x01, 0x09, 0x05, 0xA1, 0x01, // Game Pad application collection
        0x05, 0x09, 0x09, 0x03, 0x09, 0x07, // Button page, usages 3 and 7
        0x25, 0x01, 0x75, 0x01, 0x95, 0x03, // 0..1, 3 fields of 1 bit
        0x81, 0x02,                         // Input (Data, Variable)
        0x95, 0x05, 0x81, 0x03,             // padding
        0xC0,
    };
    std::vector<uint8_t> block = Preparsed(descriptor);
    const std::vector<HIDP_BUTTON_CAPS> buttons = ButtonCaps(block);
    ASSERT_EQ(buttons.size(), 2u);
    // The capabilities must come in the order in which the usages were named.
    for (const auto& [caps, usage] : {std::pair{buttons[0], 3}, std::pair{buttons[1], 7}}) {
        EXPECT_FALSE(caps.IsRange);
        EXPECT_EQ(caps.NotRange.Usage, usage);
        // UsageMax is filled in although IsRange is false, because code that counts buttons as
        // maximum minus minimum plus one does not look at IsRange first. For usage 7 that is 7 - 7
        // + 1 = 1.
        EXPECT_EQ(caps.Range.UsageMax, usage);
        EXPECT_EQ(caps.Range.UsageMax - caps.Range.UsageMin + 1, 1);
    }
}

TEST(HidReportDescriptor, ValueFieldsBeyondTheUsagesShareTheLastUsage)
{
    // One vendor usage over 20 byte fields is one capability of 20 fields, not 20 capabilities.
    const std::vector<uint8_t> descriptor = {
        0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, // vendor application collection
        0x09, 0x20, 0x26, 0xFF, 0x00,             // usage 0x20, 0..255
        0x75, 0x08, 0x95, 0x14, 0x81, 0x02,       // 20 fields of 8 bits
        0xC0,
    };
    std::vector<uint8_t> block = Preparsed(descriptor);
    const std::vector<HIDP_VALUE_CAPS> values = ValueCaps(block);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].NotRange.Usage, 0x20);
    // The count byte 0x14 is 20. The one usage given covers the first field, and the other 19
    // repeat it.
    EXPECT_EQ(values[0].ReportCount, 20);
}

// Joins the prefix, the unit repeated the given number of times, and the suffix. With 0xA4, 100
// times, kOpen and 0xC0, the result is 6 + 100 + 1 = 107 bytes.
std::vector<uint8_t> Repeat(std::vector<uint8_t> unit, size_t times, std::vector<uint8_t> prefix = {},
                            std::vector<uint8_t> suffix = {})
{
    std::vector<uint8_t> out = std::move(prefix);
    for (size_t i = 0; i < times; ++i)
        out.insert(out.end(), unit.begin(), unit.end());
    out.insert(out.end(), suffix.begin(), suffix.end());
    return out;
}

// Opens a Game Pad application collection and leaves it open; the caller has to supply the closing
// 0xC0.
const std::vector<uint8_t> kOpen = {0x05, 0x01, 0x09, 0x05, 0xA1, 0x01};

// Wraps the body in a complete collection, so a refusal comes from the body and not from a missing
// End Collection.
std::vector<uint8_t> InCollection(std::vector<uint8_t> body)
{
    std::vector<uint8_t> out = kOpen;
    out.insert(out.end(), body.begin(), body.end());
    out.push_back(0xC0);
    return out;
}

TEST(HidReportDescriptor, HostileDescriptorsAreRefusedWithTheirReason)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> descriptor;
        // The parser stops at the first error it meets, so a case must not contain an earlier
        // fault of another kind, or it would test the wrong check.
        DescriptorError expected;
    };
    // Multi-byte data is little-endian. The count 0x01, 0x80 is 0x8001, or 32,769 one-bit fields.
    // The two padding items hold 128 x 256 = 32,768 bits each, 65,536 together. The pop case
    // numbers its data inside a push, so the pop brings back the state without an ID and the next
    // input is unnumbered. In the range across pages, the four-byte minimum is page 9, usage 1,
    // and the maximum page 1, usage 4. The oversized case is one byte over the limit.
    const Case cases[] = {
        {"empty", {}, DescriptorError::Empty},
        {"items but no collection", {0x05, 0x01, 0x09, 0x05}, DescriptorError::Empty},
        {"one-byte item cut", {0x05, 0x01, 0x09}, DescriptorError::Truncated},
        {"four-byte item cut", {0x05, 0x01, 0x27, 0xFF, 0xFF}, DescriptorError::Truncated},
        {"long item", {0x05, 0x01, 0xFE, 0x02, 0x10, 0xAA, 0xBB}, DescriptorError::LongItem},
        {"long item inside a collection", InCollection({0xFE, 0x00, 0x20}), DescriptorError::LongItem},
        {"unknown global tag", InCollection({0xC5, 0x00}), DescriptorError::ReservedItem},
        {"absurd report count", InCollection({0x75, 0x08, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02}),
         DescriptorError::ReportTooLong},
        {"count past the report limit", InCollection({0x75, 0x01, 0x96, 0x01, 0x80, 0x81, 0x03}),
         DescriptorError::ReportTooLong},
        {"fields adding up past the limit",
         InCollection(Repeat({0x75, 0x80, 0x96, 0x00, 0x01, 0x81, 0x03}, 2)), DescriptorError::ReportTooLong},
        {"absurd report size", InCollection({0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x95, 0x01, 0x81, 0x02}),
         DescriptorError::FieldTooLarge},
        {"deep nesting", Repeat({0xA1, 0x00}, 1000, kOpen), DescriptorError::NestingTooDeep},
        {"unclosed collection", kOpen, DescriptorError::UnclosedCollection},
        {"End Collection alone", {0xC0}, DescriptorError::UnbalancedCollection},
        {"one End Collection too many", InCollection({0xC0}), DescriptorError::UnbalancedCollection},
        {"input outside a collection", {0x09, 0x30, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02},
         DescriptorError::MainItemOutsideCollection},
        {"pop without push", InCollection({0xB4}), DescriptorError::GlobalStackUnderflow},
        {"endless push", Repeat({0xA4}, 100, kOpen, {0xC0}), DescriptorError::GlobalStackOverflow},
        {"report ID 0", InCollection({0x85, 0x00}), DescriptorError::BadReportId},
        {"report ID without data", InCollection({0x84}), DescriptorError::BadReportId},
        {"report ID after unnumbered data", InCollection({0x75, 0x08, 0x95, 0x01, 0x81, 0x03, 0x85, 0x01}),
         DescriptorError::BadReportId},
        {"unnumbered data after a pop past the report ID",
         InCollection({0xA4, 0x85, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x03, 0xB4, 0x81, 0x03}),
         DescriptorError::BadReportId},
        {"usage minimum alone", InCollection({0x19, 0x01, 0x75, 0x01, 0x95, 0x01, 0x81, 0x02}),
         DescriptorError::BadUsageRange},
        {"two minima", InCollection({0x19, 0x01, 0x19, 0x02}), DescriptorError::BadUsageRange},
        {"minimum above maximum", InCollection({0x19, 0x09, 0x29, 0x01, 0x75, 0x01, 0x95, 0x01, 0x81, 0x02}),
         DescriptorError::BadUsageRange},
        {"range across pages",
         InCollection({0x1B, 0x01, 0x00, 0x09, 0x00, 0x2B, 0x04, 0x00, 0x01, 0x00, 0x75, 0x01, 0x95, 0x01,
                       0x81, 0x02}),
         DescriptorError::BadUsageRange},
        {"too many usages", InCollection(Repeat({0x09, 0x30}, 300)), DescriptorError::TooManyUsages},
        {"delimiter never closed", InCollection({0xA9, 0x01, 0x09, 0x30, 0x81, 0x02}),
         DescriptorError::BadDelimiter},
        {"delimiter closed twice", InCollection({0xA9, 0x01, 0xA9, 0x00, 0xA9, 0x00}),
         DescriptorError::BadDelimiter},
        {"too many top-level collections", Repeat({0xA1, 0x01, 0xC0}, 65), DescriptorError::TooManyCollections},
        {"too many nested collections", InCollection(Repeat({0xA1, 0x00, 0xC0}, 300)),
         DescriptorError::TooManyCollections},
        {"oversized", std::vector<uint8_t>(hid::kMaxDescriptorBytes + 1, 0x00), DescriptorError::TooLarge},
    };
    for (const Case& c : cases) {
        // A fresh result for each case, so nothing left by an earlier descriptor can affect the
        // next.
        hid::ParsedDescriptor parsed;
        const DescriptorError error = hid::ParseReportDescriptor(c.descriptor.data(), c.descriptor.size(), parsed);
        EXPECT_EQ(error, c.expected) << c.name << ": got " << hid::DescriptorErrorName(error);
    }
}

// A short descriptor can ask for a great many capabilities, so the byte limit alone does not bound
// the size of the result. The fields add up to 6 x 200 x 2 = 2,400 bits, or 300 bytes, and the
// error expected is the one for capabilities, not the one for report length.
TEST(HidReportDescriptor, CapabilityCountIsBoundedWithinTheSizeLimit)
{
    // Six items of 200 two-bit values, each value with a usage of its own: 1,200 value capabilities from a
    // descriptor of some 50 bytes.
    std::vector<uint8_t> body = {0x75, 0x02, 0x96, 0xC8, 0x00}; // size 2, count 200
    for (int item = 0; item < 6; ++item) {
        // Usages are local items, which a main item clears, so they are given again for every
        // input. Size and count are global and stay in force from the first two items.
        body.insert(body.end(), {0x19, 0x01, 0x2A, 0xC8, 0x00}); // usages 1..200
        body.insert(body.end(), {0x81, 0x02});
    }
    const std::vector<uint8_t> descriptor = InCollection(body);
    // Rules out the size of the descriptor as the reason for the refusal: it has 5 + 6 x 7 + 7 =
    // 54 bytes.
    ASSERT_LE(descriptor.size(), hid::kMaxDescriptorBytes);
    hid::ParsedDescriptor parsed;
    EXPECT_EQ(hid::ParseReportDescriptor(descriptor.data(), descriptor.size(), parsed),
              DescriptorError::TooManyCaps);
}

TEST(HidReportDescriptor, EveryCutOfAValidDescriptorIsRefused)
{
    for (const std::vector<uint8_t>* fixture : {&kGamePad, &kNumberedReports, &kSignedAndArray, &kPadAndVendor}) {
        // Starts at 0, the empty descriptor, and stops before the full length, which would be
        // accepted.
        for (size_t cut = 0; cut < fixture->size(); ++cut) {
            hid::ParsedDescriptor parsed;
            // The bytes after the cut are still in memory, so the length argument alone tells the
            // parser where to stop.
            const DescriptorError error = hid::ParseReportDescriptor(fixture->data(), cut, parsed);
            // Cut inside a collection: an item cut short or a collection left open. Cut at an item boundary
            // between the two collections of kPadAndVendor (bytes 25 to 30): the first stands alone.
            if (fixture == &kPadAndVendor && (cut == 25 || cut == 28 || cut == 30)) {
                EXPECT_EQ(error, DescriptorError::None);
                continue;
            }
            EXPECT_TRUE(error == DescriptorError::Truncated || error == DescriptorError::UnclosedCollection ||
                        error == DescriptorError::Empty)
                << "cut at " << cut << ": " << hid::DescriptorErrorName(error);
        }
    }
}

// Every accepted descriptor, however mangled, must give capabilities that stay inside their reports: the
// report calls rely on it when they read fields.
TEST(HidReportDescriptor, MangledDescriptorsNeverPlaceFieldsOutsideTheirReports)
{
    // Chosen to change the structure as well as the values: 0xA1 opens a collection, 0xC0 closes
    // one, 0x85 sets a report ID and 0xFE starts a long item. 0x27 and 0x97 take the next four
    // bytes as their data, which shifts the meaning of everything after them.
    const uint8_t replacements[] = {0x00, 0x01, 0x03, 0x7F, 0x80, 0xFE, 0xFF, 0x27, 0x97, 0x85, 0xA1, 0xC0};
    uint32_t accepted = 0;
    for (const std::vector<uint8_t>* fixture : {&kGamePad, &kNumberedReports, &kSignedAndArray, &kPadAndVendor}) {
        for (size_t at = 0; at < fixture->size(); ++at) {
            for (uint8_t replacement : replacements) {
                std::vector<uint8_t> mangled = *fixture;
                mangled[at] = replacement;
                hid::ParsedDescriptor parsed;
                // A refusal is a good outcome here, so only accepted descriptors are examined
                // further.
                if (hid::ParseReportDescriptor(mangled.data(), mangled.size(), parsed) != DescriptorError::None)
                    continue;
                ++accepted;
                for (const hid::TopLevelCollection& top : parsed.collections) {
                    // Gives the length of a report in bits, ID byte included, which is the same
                    // base the field offsets use. An ID without a report gives 0, so a field that
                    // names one fails the comparisons below.
                    auto reportBits = [&](uint8_t id) -> uint64_t {
                        for (const hid::InputReport& r : top.reports) {
                            if (r.id == id)
                                return uint64_t(r.byteLength) * 8;
                        }
                        return 0;
                    };
                    for (const hid::ButtonField& b : top.buttons) {
                        // Widened to 64 bits before the multiplication, so a huge size or count
                        // cannot wrap round to a small number and seem to fit.
                        EXPECT_LE(b.bitOffset + uint64_t(b.bitSize) * b.fieldCount, reportBits(b.reportId));
                        EXPECT_LE(b.usageMin, b.usageMax);
                    }
                    for (const hid::ValueField& v : top.values)
                        EXPECT_LE(v.bitOffset + uint64_t(v.bitSize) * v.reportCount, reportBits(v.reportId));
                    // The limit covers the data alone; the extra byte is the report ID.
                    for (const hid::InputReport& r : top.reports)
                        EXPECT_LE(r.byteLength, hid::kMaxReportBytes + 1);
                }
            }
        }
    }
    EXPECT_GT(accepted, 0u); // the sweep reached the capability checks
}

} // namespace
