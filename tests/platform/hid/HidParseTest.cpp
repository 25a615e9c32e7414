#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DescriptorFixtures.h"
#include "platform/hid/HidParse.h"

namespace {

using namespace hidtest;

constexpr USAGE kGenericDesktop = 1, kButtonPage = 9;
constexpr USAGE kX = 0x30, kY = 0x31, kZ = 0x32, kRx = 0x33, kRz = 0x35, kHat = 0x39;

// A kGamePad report: buttons as a 12-bit mask (bit 0 = button 1), the hat's 4 bits, then the four axes.
std::vector<char> GamePadReport(uint16_t buttons, uint8_t hat, uint8_t x, uint8_t y, uint8_t z, uint8_t rz)
{
    return {0, char(buttons & 0xFF), char(buttons >> 8), char(hat & 0x0F), char(x), char(y), char(z), char(rz)};
}

std::vector<USAGE_AND_PAGE> Pressed(std::vector<uint8_t>& block, const std::vector<char>& report,
                                    NTSTATUS expected = HIDP_STATUS_SUCCESS)
{
    std::vector<USAGE_AND_PAGE> list(32);
    uint32_t length = uint32_t(list.size());
    EXPECT_EQ(HidP_GetUsagesEx(HidP_Input, 0, list.data(), &length, AsPreparsed(block), report.data(),
                               uint32_t(report.size())),
              expected);
    list.resize(expected == HIDP_STATUS_SUCCESS ? length : 0);
    return list;
}

std::vector<USAGE> Usages(const std::vector<USAGE_AND_PAGE>& list, USAGE page)
{
    std::vector<USAGE> out;
    for (const USAGE_AND_PAGE& u : list) {
        EXPECT_EQ(u.UsagePage, page);
        out.push_back(u.Usage);
    }
    return out;
}

NTSTATUS Value(std::vector<uint8_t>& block, const std::vector<char>& report, USAGE page, USAGE usage,
               uint32_t& value, uint16_t link = 0)
{
    return HidP_GetUsageValue(HidP_Input, page, link, usage, &value, AsPreparsed(block), report.data(),
                              uint32_t(report.size()));
}

NTSTATUS Scaled(std::vector<uint8_t>& block, const std::vector<char>& report, USAGE page, USAGE usage,
                int32_t& value)
{
    return HidP_GetScaledUsageValue(HidP_Input, page, 0, usage, &value, AsPreparsed(block), report.data(),
                                    uint32_t(report.size()));
}

TEST(HidParse, ReportGivesThePressedButtons)
{
    std::vector<uint8_t> block = Preparsed(kGamePad);
    struct Case {
        uint16_t mask;
        std::vector<USAGE> usages;
    };
    const Case cases[] = {
        {0x000, {}},
        {0x001, {1}},
        {0x811, {1, 5, 12}},
        {0xFFF, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        // The padding bits above button 12 are set too: they are not buttons.
        const std::vector<char> report = GamePadReport(c.mask | 0xF000, 8, 0, 0, 0, 0);
        EXPECT_EQ(Usages(Pressed(block, report), kButtonPage), c.usages) << std::hex << c.mask;
    }
}

TEST(HidParse, ShortUsageListGetsTheFirstUsagesAndTheCount)
{
    std::vector<uint8_t> block = Preparsed(kGamePad);
    const std::vector<char> report = GamePadReport(0x811, 8, 0, 0, 0, 0);
    USAGE_AND_PAGE list[2] = {};
    uint32_t length = 2;
    EXPECT_EQ(HidP_GetUsagesEx(HidP_Input, 0, list, &length, AsPreparsed(block), report.data(), 8),
              HIDP_STATUS_BUFFER_TOO_SMALL);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(list[0].Usage, 1);
    EXPECT_EQ(list[1].Usage, 5);
}

TEST(HidParse, ReportGivesTheValuesAndTheHatNullStateFallsOutsideItsRange)
{
    std::vector<uint8_t> block = Preparsed(kGamePad);
    struct Case {
        uint8_t hat, x, y, z, rz;
    };
    for (const Case& c : {Case{0, 0, 128, 255, 7}, Case{7, 255, 0, 1, 254}, Case{8, 128, 128, 128, 128}}) {
        const std::vector<char> report = GamePadReport(0, c.hat, c.x, c.y, c.z, c.rz);
        uint32_t v = 0xDEAD;
        ASSERT_EQ(Value(block, report, kGenericDesktop, kHat, v), HIDP_STATUS_SUCCESS);
        EXPECT_EQ(v, c.hat);
        const std::pair<USAGE, uint8_t> axes[] = {{kX, c.x}, {kY, c.y}, {kZ, c.z}, {kRz, c.rz}};
        for (const auto& [usage, expected] : axes) {
            ASSERT_EQ(Value(block, report, kGenericDesktop, usage, v), HIDP_STATUS_SUCCESS);
            EXPECT_EQ(v, expected) << "usage " << usage;
        }
    }

    // The hat's null state (8) reads as it stands but lies outside 0..7; scaled, it is the null state. In range,
    // the scaled hat is its angle on the 0..315 physical range.
    int32_t angle = 0;
    EXPECT_EQ(Scaled(block, GamePadReport(0, 8, 0, 0, 0, 0), kGenericDesktop, kHat, angle), HIDP_STATUS_NULL);
    ASSERT_EQ(Scaled(block, GamePadReport(0, 2, 0, 0, 0, 0), kGenericDesktop, kHat, angle), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(angle, 90);
    ASSERT_EQ(Scaled(block, GamePadReport(0, 7, 0, 0, 0, 0), kGenericDesktop, kHat, angle), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(angle, 315);
}

TEST(HidParse, SignedRangesReadSignedWhenScaled)
{
    std::vector<uint8_t> block = Preparsed(kSignedAndArray);
    // X, Y, Rx over 12 bits (the top 4 in the low half of byte 4), then the two array slots.
    auto report = [](uint8_t x, uint8_t y, uint16_t rx, uint8_t slots) {
        return std::vector<char>{0, char(x), char(y), char(rx & 0xFF), char((rx >> 8) & 0x0F), char(slots)};
    };
    struct Case {
        uint8_t x;
        int32_t xScaled;
        uint16_t rx;
        int32_t rxScaled;
    };
    const Case cases[] = {
        {0x81, -127, 0x800, -1000}, // the minima
        {0x7F, 127, 0x7FF, 1000}, // the maxima
        {0x00, 0, 0x000, 0}, // the middle of -2048..2047 maps to 0 of -1000..1000
        {0xFF, -1, 0xFFF, -1}, // -1 maps to -1000 + 2047 * 2000 / 4095
    };
    for (const Case& c : cases) {
        const std::vector<char> r = report(c.x, 0x7F, c.rx, 0);
        uint32_t raw = 0;
        ASSERT_EQ(Value(block, r, kGenericDesktop, kX, raw), HIDP_STATUS_SUCCESS);
        EXPECT_EQ(raw, c.x) << "unscaled values are the bits as they stand";
        int32_t scaled = 0;
        ASSERT_EQ(Scaled(block, r, kGenericDesktop, kX, scaled), HIDP_STATUS_SUCCESS);
        EXPECT_EQ(scaled, c.xScaled);
        ASSERT_EQ(Scaled(block, r, kGenericDesktop, kY, scaled), HIDP_STATUS_SUCCESS);
        EXPECT_EQ(scaled, 127);
        ASSERT_EQ(Value(block, r, kGenericDesktop, kRx, raw), HIDP_STATUS_SUCCESS);
        EXPECT_EQ(raw, c.rx);
        ASSERT_EQ(Scaled(block, r, kGenericDesktop, kRx, scaled), HIDP_STATUS_SUCCESS);
        EXPECT_EQ(scaled, c.rxScaled) << std::hex << c.rx;
    }

    // -128 lies below the logical minimum and the field has no null state.
    int32_t scaled = 0;
    EXPECT_EQ(Scaled(block, report(0x80, 0, 0, 0), kGenericDesktop, kX, scaled), HIDP_STATUS_VALUE_OUT_OF_RANGE);
}

TEST(HidParse, ArraySlotsNameThePressedButtons)
{
    std::vector<uint8_t> block = Preparsed(kSignedAndArray);
    struct Case {
        uint8_t slots; // low half first slot, high half second
        std::vector<USAGE> usages;
    };
    const Case cases[] = {
        {0x00, {}}, {0x53, {3, 5}}, {0x08, {8}}, {0x90, {}}, // 9 is outside 1..8: nothing
    };
    for (const Case& c : cases) {
        const std::vector<char> report = {0, 0, 0, 0, 0, char(c.slots)};
        EXPECT_EQ(Usages(Pressed(block, report), kButtonPage), c.usages) << std::hex << int(c.slots);
    }
}

TEST(HidParse, ReportIdPrefixSelectsTheReport)
{
    std::vector<uint8_t> block = Preparsed(kNumberedReports);
    // Report 1: buttons 2 and 9, hat 6. Report 2: X 200, Y 17.
    const std::vector<char> buttons = {1, 0x02, 0x01, 0x06};
    const std::vector<char> axes = {2, char(200), 17};
    EXPECT_EQ(Usages(Pressed(block, buttons), kButtonPage), (std::vector<USAGE>{2, 9}));
    EXPECT_TRUE(Pressed(block, axes).empty()) << "a report of the collection without buttons has none pressed";

    uint32_t v = 0;
    ASSERT_EQ(Value(block, buttons, kGenericDesktop, kHat, v), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(v, 6u);
    ASSERT_EQ(Value(block, axes, kGenericDesktop, kX, v), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(v, 200u);
    ASSERT_EQ(Value(block, axes, kGenericDesktop, kY, v, 1), HIDP_STATUS_SUCCESS) << "in link collection 1";
    EXPECT_EQ(v, 17u);

    struct Case {
        const char* name;
        std::vector<char> report;
        USAGE usage;
        uint16_t link;
        NTSTATUS expected;
    };
    const Case cases[] = {
        {"X asked of the buttons report", buttons, kX, 0, HIDP_STATUS_INCOMPATIBLE_REPORT_ID},
        {"the hat asked of the axes report", axes, kHat, 0, HIDP_STATUS_INCOMPATIBLE_REPORT_ID},
        {"X in another link collection", axes, kX, 2, HIDP_STATUS_USAGE_NOT_FOUND},
        {"a usage the device lacks", axes, kZ, 0, HIDP_STATUS_USAGE_NOT_FOUND},
        {"the feature report's ID", {3, 0, 0, 0}, kX, 0, HIDP_STATUS_INCOMPATIBLE_REPORT_ID},
        {"no report ID", {0, char(200), 17, 0}, kX, 0, HIDP_STATUS_INCOMPATIBLE_REPORT_ID},
        {"a report ID the device lacks", {9, char(200), 17}, kX, 0, HIDP_STATUS_INCOMPATIBLE_REPORT_ID},
        {"report 2 cut short", {2, char(200)}, kX, 0, HIDP_STATUS_INVALID_REPORT_LENGTH},
        {"empty report", {}, kX, 0, HIDP_STATUS_INVALID_REPORT_LENGTH},
        {"report 2 padded to the longest report", {2, char(200), 17, 0}, kX, 0, HIDP_STATUS_SUCCESS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HidP_GetUsageValue(HidP_Input, kGenericDesktop, c.link, c.usage, &v, AsPreparsed(block),
                                     c.report.empty() ? nullptr : c.report.data(), uint32_t(c.report.size())),
                  c.expected)
            << c.name;
    }
    Pressed(block, {9, 0, 0, 0}, HIDP_STATUS_INCOMPATIBLE_REPORT_ID);
    Pressed(block, {1, 0x02}, HIDP_STATUS_INVALID_REPORT_LENGTH);
}

TEST(HidParse, CallsRefuseForeignDataAndOtherReportTypes)
{
    std::vector<uint8_t> block = Preparsed(kGamePad);
    std::vector<uint8_t> foreign(block.size(), 0);
    std::vector<uint8_t> resized = block;
    resized[8] ^= 1; // the recorded total size no longer matches the counts
    const std::vector<char> report = GamePadReport(1, 0, 0, 0, 0, 0);
    for (std::vector<uint8_t>* bad : {&foreign, &resized}) {
        HIDP_CAPS caps{};
        EXPECT_EQ(HidP_GetCaps(AsPreparsed(*bad), &caps), HIDP_STATUS_INVALID_PREPARSED_DATA);
        uint16_t length = 4;
        HIDP_BUTTON_CAPS buttons[4];
        EXPECT_EQ(HidP_GetButtonCaps(HidP_Input, buttons, &length, AsPreparsed(*bad)),
                  HIDP_STATUS_INVALID_PREPARSED_DATA);
        Pressed(*bad, report, HIDP_STATUS_INVALID_PREPARSED_DATA);
    }
    EXPECT_EQ(HidP_GetCaps(nullptr, nullptr), HIDP_STATUS_INVALID_PREPARSED_DATA);

    const auto output = static_cast<HIDP_REPORT_TYPE>(1);
    uint32_t length = 4;
    USAGE_AND_PAGE list[4];
    EXPECT_EQ(HidP_GetUsagesEx(output, 0, list, &length, AsPreparsed(block), report.data(), 8),
              HIDP_STATUS_INVALID_REPORT_TYPE);
    uint16_t capsLength = 4;
    HIDP_VALUE_CAPS values[4];
    EXPECT_EQ(HidP_GetValueCaps(output, values, &capsLength, AsPreparsed(block)), HIDP_STATUS_INVALID_REPORT_TYPE);

    // Room for fewer capabilities than there are: the first ones, and the count copied.
    capsLength = 2;
    EXPECT_EQ(HidP_GetValueCaps(HidP_Input, values, &capsLength, AsPreparsed(block)), HIDP_STATUS_BUFFER_TOO_SMALL);
    EXPECT_EQ(capsLength, 2);
    EXPECT_EQ(values[1].NotRange.Usage, kX);
}

TEST(HidParse, PreparsedDataNeedsNoAlignment)
{
    std::vector<uint8_t> block = Preparsed(kGamePad);
    std::vector<uint8_t> shifted(block.size() + 1);
    std::memcpy(shifted.data() + 1, block.data(), block.size());
    const auto data = reinterpret_cast<PHIDP_PREPARSED_DATA>(shifted.data() + 1);
    const std::vector<char> report = GamePadReport(0x004, 3, 9, 0, 0, 0);
    USAGE_AND_PAGE list[4];
    uint32_t length = 4;
    ASSERT_EQ(HidP_GetUsagesEx(HidP_Input, 0, list, &length, data, report.data(), 8), HIDP_STATUS_SUCCESS);
    ASSERT_EQ(length, 1u);
    EXPECT_EQ(list[0].Usage, 3);
    uint32_t x = 0;
    ASSERT_EQ(HidP_GetUsageValue(HidP_Input, kGenericDesktop, 0, kX, &x, data, report.data(), 8), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(x, 9u);
}

} // namespace
