// The demo table: names, sound tracks, chapter ends, lens-flare stages and file names.
#include <gtest/gtest.h>

#include <string>

#include "game2/system/ybdemo/DemoTable.h"

namespace {

TEST(DemoTable, LooksNamesUpExactlyWithTheirSoundTracks)
{
    const struct {
        const char* name;
        int32_t soundId;
    } cases[] = {
        {"0000", 171}, {"0104", 176}, {"0200", 177}, {"0296", 272}, {"0297", 273}, {"0312", 197},
        {"0402", 200}, {"0500", 209}, {"0705", 224}, {"0802", 229}, {"1002", 237}, {"1004", 239},
        {"1100", 241}, {"1507", 267}, {"1508", 265}, {"1505", 265}, {"1701", 271}, {"9997", 2878},
        {"9999", 2878},
    };
    for (const auto& c : cases) {
        const int32_t index = DemoTable::Find(c.name);
        // Stops the test here on a miss, because the lines below would otherwise pass -1 to
        // Record.
        ASSERT_GE(index, 0) << c.name;
        EXPECT_EQ(DemoTable::Record(index).soundId, c.soundId) << c.name;
        EXPECT_STREQ(DemoTable::Record(index).name, c.name);
        EXPECT_EQ(DemoTable::Record(index).musicMode, 0);
        EXPECT_EQ(DemoTable::Record(index).endTime, 30000);
    }
    EXPECT_EQ(DemoTable::Find("0000"), 0);
    EXPECT_EQ(DemoTable::Find("9999"), DemoTable::kRecordCount - 1);
    // The match is on the whole string, not on its value: "500" and "01000" would equal 0500 and
    // 1000 as numbers, yet both miss.
    for (const char* unknown : {"500", "0105", "1003", "", "01000"})
        EXPECT_EQ(DemoTable::Find(unknown), -1) << unknown;
    EXPECT_EQ(DemoTable::Find(nullptr), -1);
}

TEST(DemoTable, ReadsNumbersAndKnowsTheSixteenChapterEnds)
{
    EXPECT_EQ(DemoTable::NumberOf("0502"), 502);
    // Reading stops at the first character that is no digit, so "12ab" gives 12. With no leading
    // digit the result is 0, the same number as scene 0000.
    EXPECT_EQ(DemoTable::NumberOf("12ab"), 12);
    EXPECT_EQ(DemoTable::NumberOf("x1"), 0);
    EXPECT_EQ(DemoTable::NumberOf("99999999999999"), INT32_MAX) << "saturates instead of overflowing";

    int32_t chapterEnds = 0;
    for (int32_t i = 0; i < DemoTable::kRecordCount; ++i)
        chapterEnds += DemoTable::IsChapterEnd(DemoTable::NumberOf(DemoTable::Record(i).name)) ? 1 : 0;
    EXPECT_EQ(chapterEnds, 16);
    // Scenes 1505 and 1508 share sound track 265, so the track cannot tell a chapter end; only the
    // scene number does.
    EXPECT_TRUE(DemoTable::IsChapterEnd(1505));
    EXPECT_FALSE(DemoTable::IsChapterEnd(1508));
}

TEST(DemoTable, LensFlareStageFollowsTheStageModelName)
{
    // The last three rows have no stage of their own and fall back to 72, among them STG15, which
    // is only the beginning of a listed name.
    const struct {
        const char* model;
        int32_t stage;
    } cases[] = {{"STG0302", 19}, {"STG0303", 20}, {"STG0402", 25}, {"STG1000", 40}, {"STG1403", 51},
                 {"STG1513", 57}, {"STG7000", 72}, {"STG0101", 72}, {"STG15", 72}};
    for (const auto& c : cases)
        EXPECT_EQ(DemoTable::LensFlareStage(c.model), c.stage) << c.model;
}

TEST(DemoTable, BuildsListAndPartPathsInBothForms)
{
    char buffer[32];
    const int32_t index = DemoTable::Find("0500");
    ASSERT_TRUE(DemoTable::BuildListPath(index, buffer, sizeof buffer, true));
    EXPECT_STREQ(buffer, "DEMO/P0500.BIN");
    ASSERT_TRUE(DemoTable::BuildListPath(index, buffer, sizeof buffer, false));
    EXPECT_STREQ(buffer, "DEMO/0500.RSL");
    // The part number follows the scene name without padding: 0500 with part 11 gives 050011, and
    // with part 1 gives 05001.
    ASSERT_TRUE(DemoTable::BuildPartPath(index, buffer, sizeof buffer, 11, true));
    EXPECT_STREQ(buffer, "DEMO/A050011.BIN");
    ASSERT_TRUE(DemoTable::BuildPartPath(index, buffer, sizeof buffer, 1, false));
    EXPECT_STREQ(buffer, "DEMO/05001.GA2");

    EXPECT_FALSE(DemoTable::BuildListPath(-1, buffer, sizeof buffer, true));
    EXPECT_FALSE(DemoTable::BuildListPath(DemoTable::kRecordCount, buffer, sizeof buffer, true));
    // DEMO/A05000.BIN needs 15 characters and a terminator, so 8 bytes must be refused.
    char shortBuffer[8];
    EXPECT_FALSE(DemoTable::BuildPartPath(index, shortBuffer, sizeof shortBuffer, 0, true));
}

} // namespace
