/*
 * Provokes the check macros and compares the reports gathered by PanicCapture with their wording.
 * A report is the place, the word Panic and the message with a newline added; a failed check
 * evaluates to false and lets the code go on. Reports are compared by index, so checks and
 * comparisons must stay in the same order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mw/db/DbCheck.h"
#include "support/mw/PanicCapture.h"

namespace {

std::string Where(int line)
{
    return std::string(__FILE__) + ":" + std::to_string(line) + " Panic:";
}

TEST(DbReport, APanicIsOneReportOfPlaceMessageAndNewLineAndReturns)
{
    PanicCapture capture;
    mw::db::ReportPanic("snd/Voice", 77, "MW:Failed assertion %s", "volume >= 0.0f");
    EXPECT_EQ(capture.Reports(), std::vector<std::string>{"snd/Voice:77 Panic:MW:Failed assertion volume >= 0.0f\n"});
}

TEST(DbCheck, FailedChecksReportTheirFixedMessagesAndHeldOnesNothing)
{
    PanicCapture capture;
    const int* p = nullptr;
    int value = 7;
    const uintptr_t odd = 0x1003;
    float level = 1.5f;
    // Each check evaluates to whether it held, so the operation can go on either way.
    EXPECT_FALSE(MW_ASSERT(value == 8)); const int assertLine = __LINE__;
    EXPECT_FALSE(MW_NOT_NULL(p)); const int nullLine = __LINE__;
    EXPECT_FALSE(MW_ALIGNED_AT(MW_HERE, odd, 4, "stream")); const int alignLine = __LINE__;
    // A stack address on the host lies outside the addresses this check accepts, so even a real
    // variable fails.
    EXPECT_FALSE(MW_VALID_POINTER(&value)); const int pointerLine = __LINE__;
    EXPECT_FALSE(MW_MIN_ASSERT(value, 8));
    // The upper bound is exclusive here: 7 fails against 7 and passes against 8 further down.
    // MW_MINMAX_ASSERT includes both ends.
    EXPECT_FALSE(MW_MINMAXLT_ASSERT(value, 0, 7));
    EXPECT_FALSE(MW_MINMAX_ASSERT(value, 8, 9));
    EXPECT_FALSE(MW_FMINMAX_ASSERT(level, 0.0f, 1.0f));
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_FALSE(MW_CHECK_MESSAGE_AT((mw::db::SourcePlace{"ut/ut_iostream", 40}), value == 0, "Stream don't support READ function\n"));

    const std::vector<std::string> reports = capture.Reports();
    ASSERT_EQ(reports.size(), 9u);
    EXPECT_EQ(reports[0], Where(assertLine) + "MW:Failed assertion value == 8\n");
    EXPECT_EQ(reports[1], Where(nullLine) + "MW:Pointer must not be NULL (p)\n");
    EXPECT_EQ(reports[2], Where(alignLine) + "MW:Alignment Error(0x1003)\nstream must be aligned to 4 bytes boundary.\n");
    char pointerText[32];
    // How %p prints is up to the C library, so the expected text is made the same way.
    snprintf(pointerText, sizeof pointerText, "%p", static_cast<void*>(&value));
    EXPECT_EQ(reports[3], Where(pointerLine) + "MW:Pointer Error\n&value(=" + pointerText + ") is not valid pointer.\n");
    EXPECT_NE(reports[4].find("value is out of bounds(7)\n8 <= value not satisfied.\n"), std::string::npos);
    EXPECT_NE(reports[5].find("value is out of bounds(7)\n0 <= value < 7 not satisfied.\n"), std::string::npos);
    EXPECT_NE(reports[6].find("value is out of bounds(7)\n8 <= value <= 9 not satisfied.\n"), std::string::npos);
    EXPECT_NE(reports[7].find("level is out of bounds(1.500000)\n0.000000 <= level <= 1.000000 not satisfied.\n"),
        std::string::npos);
    // The message brings its own newline and the report adds another.
    EXPECT_EQ(reports[8], "ut/ut_iostream:40 Panic:Stream don't support READ function\n\n");

    capture.Clear();
    const int* q = &value;
    EXPECT_TRUE(MW_ASSERT(value == 7));
    EXPECT_TRUE(MW_NOT_NULL(q));
    EXPECT_TRUE(MW_ALIGNED_AT(MW_HERE, 0x1000u, 32, "buf"));
    // These made-up addresses are judged by value alone; nothing here may read through them.
    EXPECT_TRUE(MW_VALID_POINTER(reinterpret_cast<const int*>(0x80001000u)));
    EXPECT_TRUE(MW_VALID_POINTER(reinterpret_cast<const int*>(0xC0001000u)));
    EXPECT_TRUE(MW_MINMAXLT_ASSERT(value, 0, 8));
    EXPECT_TRUE(capture.Reports().empty());
}

} // namespace
