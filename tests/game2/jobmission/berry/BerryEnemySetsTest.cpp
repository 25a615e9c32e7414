// The shooting mini-game's spawn schedule text: records, fields counted across lines, and hostile lines
// and fields that must neither write past the records nor overflow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game2/jobmission/berry/BerryEnemySets.h"

namespace {

std::vector<BerryEnemySet> ParseSchedule(const std::string& text)
{
    return ParseBerryEnemySets(text.data(), uint32_t(text.size()));
}

void ExpectRecord(const BerryEnemySet& record, int wait, int kind, float x, float z, int parameter)
{
    EXPECT_EQ(record.wait, wait);
    EXPECT_EQ(record.kind, kind);
    EXPECT_EQ(record.x, x);
    EXPECT_EQ(record.z, z);
    EXPECT_EQ(record.parameter, parameter);
}

} // namespace

TEST(BerryEnemySets, ReadsOneRecordPerLineEndedByCrLf)
{
    const auto records = ParseSchedule("10,0,-20,-80,0\r\n0,0,20,-80,0\r\n");
    ASSERT_EQ(records.size(), 2u);
    ExpectRecord(records[0], 10, 0, -20.0f, -80.0f, 0);
    ExpectRecord(records[1], 0, 0, 20.0f, -80.0f, 0);
}

TEST(BerryEnemySets, FieldsReadBlanksSignsAndStopAtOtherCharacters)
{
    struct Case {
        const char* field;
        int32_t value;
    };
    const Case cases[] = {
        {"", 0},         {"  42", 42},   {"\t-7", -7},    {"+9", 9},       {"abc", 0},
        {"12ab3", 12},   {"- 4", 0},     {"2147483647", 2147483647},       {"99999999999", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBerryField(c.field, uint32_t(strlen(c.field))), c.value) << '"' << c.field << '"';
}

TEST(BerryEnemySets, TextAfterTheLastLineEndIsNoRecordAndShortLinesShiftTheFields)
{
    // Four fields on the first line: the next line's first field becomes the second record's parameter,
    // since the field count runs on across the line end.
    const auto records = ParseSchedule("1,2,3,4\r\n5,6,7,8,9\r\n10,11");
    ASSERT_EQ(records.size(), 2u);
    ExpectRecord(records[0], 1, 2, 3.0f, 4.0f, 0);
    ExpectRecord(records[1], 6, 7, 8.0f, 9.0f, 5);
}

TEST(BerryEnemySets, BareLineFeedsMakeRecordsOfTheirOwnInsteadOfRunningPastTheArray)
{
    // One CR LF pair but three line feeds: three records, the LF-only lines' fields kept.
    const auto records = ParseSchedule("1,2,3,4,5\n6,7,8,9,10\n11,12,13,14,15\r\n");
    ASSERT_EQ(records.size(), 3u);
    // Without a CR the last field of a line runs on into the next line's first: "5" and "6" make 56.
    ExpectRecord(records[0], 1, 2, 3.0f, 4.0f, 0);
    ExpectRecord(records[1], 7, 8, 9.0f, 0.0f, 56);
    ExpectRecord(records[2], 13, 14, 15.0f, 1011.0f, 12);
}

TEST(BerryEnemySets, LongFieldsKeepTheirFirst31CharactersAndNarrowFieldsTheirLow16Bits)
{
    // 31 characters: a leading blank, then thirty digits: "1" followed by 29 zeros saturates.
    const std::string longDigits = " 1" + std::string(29, '0') + "777";
    const auto records = ParseSchedule("70000," + longDigits + ",-32769,3,4\r\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].wait, int16_t(70000 - 65536));
    EXPECT_EQ(records[0].kind, -1); // 2147483647 keeps 0xFFFF
    EXPECT_EQ(records[0].x, -32769.0f);
    EXPECT_EQ(records[0].parameter, 4);
}

TEST(BerryEnemySets, EmptyOrNullTextGivesNoRecords)
{
    EXPECT_TRUE(ParseBerryEnemySets(nullptr, 100).empty());
    EXPECT_TRUE(ParseSchedule("").empty());
    EXPECT_TRUE(ParseSchedule("1,2,3,4,5").empty());
}
