#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/StringsDb.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/Stream.h"
#include "support/engine/MemoryArchive.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The file: a count (which may claim more entries than follow), then key and value texts.
std::vector<uint8_t> DbFile(uint32_t count, const Pairs& pairs)
{
    MemoryStream out(64);
    Stream::WriteVarUInt(out, count);
    for (const auto& [key, value] : pairs) {
        Stream::WriteText(out, String(key.c_str()));
        Stream::WriteText(out, String(value.c_str()));
    }
    return std::vector<uint8_t>(out.buffer, out.buffer + out.length);
}

class StringsDbTest : public ::testing::Test {
protected:
    void SetUp() override { archive = MemoryArchive::MountNew(); }
    void TearDown() override
    {
        StringsDb::Clear();
        FileSystem::Shutdown();
    }

    void LoadFile(std::vector<uint8_t> bytes)
    {
        archive->Add("Strings/strings.db", std::move(bytes));
        StringsDb::Load();
    }

    RefPtr<MemoryArchive> archive;
};


TEST_F(StringsDbTest, TranslatesLoadedTextsAndKeepsTheLastValueOfAKey)
{
    LoadFile(DbFile(4, {{"Start", "Anfang"}, {"Quit", "Ende"}, {"start", "los"}, {"Start", "Beginn"}}));
    EXPECT_EQ(StringsDb::Count(), 3u);
    EXPECT_STREQ(StringsDb::Translate("Start", 5), "Beginn");
    EXPECT_STREQ(StringsDb::Translate("start", 5), "los");
    EXPECT_STREQ(StringsDb::Translate("Quit", 4), "Ende");
    const char* missing = "Options";
    EXPECT_EQ(StringsDb::Translate(missing, 7), missing);
}

TEST_F(StringsDbTest, ShortFileKeepsTheCompleteEntries)
{
    std::vector<uint8_t> bytes = DbFile(3, {{"One", "1"}, {"Two", "2"}});
    LoadFile(bytes);
    EXPECT_EQ(StringsDb::Count(), 2u);
    EXPECT_STREQ(StringsDb::Translate("Two", 3), "2");

    // A key whose value is cut off is not added.
    bytes = DbFile(3, {{"One", "1"}, {"Two", "2"}, {"Three", "3"}});
    bytes.pop_back();
    LoadFile(bytes);
    EXPECT_EQ(StringsDb::Count(), 2u);
    EXPECT_EQ(StringsDb::Find(String("Three")), nullptr);
}

TEST_F(StringsDbTest, MissingFileLeavesTheTableEmpty)
{
    LoadFile(DbFile(1, {{"One", "1"}}));
    archive->Add("Strings/strings.db", std::vector<uint8_t>{0x80}); // a count cut short
    StringsDb::Load();
    EXPECT_EQ(StringsDb::Count(), 0u);
    FileSystem::Shutdown();
    StringsDb::Load();
    EXPECT_EQ(StringsDb::Count(), 0u);
}

TEST_F(StringsDbTest, TextsWithoutALetterInTheirLengthAreNotLookedUp)
{
    LoadFile(DbFile(2, {{"12, 3!", "numbers"}, {"12a", "letter"}}));
    const char* digits = "12, 3!";
    EXPECT_EQ(StringsDb::Translate(digits, 6), digits);
    const char* late = "12a";
    EXPECT_EQ(StringsDb::Translate(late, 2), late);
    // The lookup is of the whole text, whatever the length says.
    EXPECT_STREQ(StringsDb::Translate(late, 3), "letter");
    EXPECT_EQ(StringsDb::Translate(nullptr, 0), nullptr);
}

TEST_F(StringsDbTest, AddReplacesTheValuesOfAnExistingKey)
{
    StringArray first;
    first.Append(String("a"));
    StringsDb::Entry* entry = StringsDb::Add(String("Key"), first);
    StringArray second;
    second.Append(String("b"));
    EXPECT_EQ(StringsDb::Add(String("Key"), second), entry);
    EXPECT_EQ(StringsDb::Count(), 1u);
    EXPECT_STREQ(StringsDb::Translate("Key", 3), "b");
}

} // namespace
