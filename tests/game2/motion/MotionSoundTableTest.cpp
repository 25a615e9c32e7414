// The motion sound-effect name table as the data pack's text item gives it: which lines it takes, which it
// refuses whole, and which entry a resource name finds.
#include <gtest/gtest.h>

#include <string>

#include "game2/motion/MotionSoundTable.h"

namespace {

// One text mixes the line forms that are taken: CRLF and LF endings, comments with and without
// blanks before them, an empty line, a line of blanks, a tab as separator and a last line with no
// line end.
TEST(MotionSoundTable, ReadsPrefixesAndGroupsInOrderSkippingCommentsAndBlankLines)
{
    MotionSoundTable table;
    std::string error;
    ASSERT_TRUE(table.Parse("# the characters, by name\r\nKEL 2\n\n  \t\n  # a note: of three words or more\nZAKOA\t-1\r\n"
                            "NPC00 65535",
                            &error))
        << error;
    ASSERT_EQ(table.Entries().size(), 3u);
    EXPECT_STREQ(table.Entries()[0].prefix, "KEL");
    EXPECT_EQ(table.Entries()[0].soundGroup, 2);
    EXPECT_STREQ(table.Entries()[1].prefix, "ZAKOA");
    // -1 and 65535 are the ends of the accepted group range; the next test has -2 and 65536
    // refused.
    EXPECT_EQ(table.Entries()[1].soundGroup, -1);
    EXPECT_STREQ(table.Entries()[2].prefix, "NPC00");
    EXPECT_EQ(table.Entries()[2].soundGroup, 65535);
}

TEST(MotionSoundTable, RefusesADamagedTableWholeAndSaysWhichLine)
{
    // One character past kMaxPrefix, so that the line fails on the length alone.
    const std::string longPrefix(MotionSoundTable::kMaxPrefix + 1, 'A');
    struct Case {
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"KEL 2\nZAKO\n", "line 2"},
        {"KEL 2 3\n", "line 1"},
        {"KEL two\n", "line 1"},
        {"KEL 2x\n", "line 1"},
        {"KEL -2\n", "line 1"},
        {"KEL 65536\n", "line 1"},
        {"KEL 99999999999\n", "line 1"},
        {"KEL 2\n\n" + longPrefix + " 1\n", "line 3"},
        {std::string("K\x01L 2\n", 6), "line 1"},
        {std::string("KEL 2\nK\xC3\xA9L 3\n"), "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MotionSoundTable table;
        ASSERT_TRUE(table.Parse("OLD 1\n", nullptr));
        std::string error;
        EXPECT_FALSE(table.Parse(c.text, &error));
        EXPECT_TRUE(table.Entries().empty()) << "a refused table keeps nothing, not even the old entries";
        // A search from position 0 backwards can match only at the start, so the message has to
        // begin with the line number.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
        // A name that matches nothing falls back to the first entry, so null here shows that not
        // even a fallback was left.
        EXPECT_EQ(table.Lookup("KEL01"), nullptr);
    }
    std::string many;
    // The <= gives kMaxEntries + 1 lines, each good by itself, so the last one is the line the
    // error has to name.
    for (size_t i = 0; i <= MotionSoundTable::kMaxEntries; ++i)
        many += "P" + std::to_string(i) + " 1\n";
    MotionSoundTable table;
    std::string error;
    EXPECT_FALSE(table.Parse(many, &error));
    EXPECT_EQ(error.rfind("line " + std::to_string(MotionSoundTable::kMaxEntries + 1), 0), 0u) << error;
}

// The match goes by table order and not by length: KEL01.RSL gets group 2 from KEL although KEL01
// stands further down. A name that matches nothing, an empty one and a null one all get the first
// entry, and a table without entries gives null.
TEST(MotionSoundTable, ANameFindsTheFirstEntryWhosePrefixBeginsItOrElseTheFirstEntry)
{
    MotionSoundTable table;
    ASSERT_TRUE(table.Parse("FIRST 1\nKEL 2\nKEL01 3\nZAKO 4\n", nullptr));
    struct Case {
        const char* name;
        int32_t group;
    };
    const Case cases[] = {
        {"KEL01.RSL", 2}, // the shorter prefix comes first and wins
        {"ZAKO", 4},      // a name equal to its prefix
        {"ZAK", 1},       // shorter than the prefix
        {"kel01.RSL", 1}, // letter case counts
        {"", 1},
        {nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        const MotionSoundEntry* entry = table.Lookup(c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->soundGroup, c.group);
    }
    MotionSoundTable empty;
    EXPECT_EQ(empty.Lookup("KEL01"), nullptr);
}

} // namespace
