// The program log's repeat limit: each report text is shown three times, the third saying it is the last;
// other texts keep their own counts.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/ProgramLog.h"

namespace {

TEST(ReportRepeats, ATextIsShownThreeTimesTheLastSayingSoAndOtherTextsCountApart)
{
    ReportRepeats repeats;
    EXPECT_EQ(repeats.Line("a"), "a");
    EXPECT_EQ(repeats.Line("b"), "b");
    EXPECT_EQ(repeats.Line("a"), "a");
    EXPECT_EQ(repeats.Line("a"), "a (shown 3 times; not shown again)");
    EXPECT_EQ(repeats.Line("a"), "");
    EXPECT_EQ(repeats.Line("a"), "");
    EXPECT_EQ(repeats.Line("b"), "b") << "its own count";
}

TEST(ReportRepeats, PastTheTrackedTextsANewTextIsShownEveryTime)
{
    ReportRepeats repeats;
    for (size_t i = 0; i < ReportRepeats::kTrackedTexts; ++i)
        repeats.Line(std::to_string(i));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(repeats.Line("late"), "late");
    repeats.Line("0");
    EXPECT_EQ(repeats.Line("0"), "0 (shown 3 times; not shown again)") << "tracked texts keep counting";
}

} // namespace
