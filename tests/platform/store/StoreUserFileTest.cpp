#include <gtest/gtest.h>

#include <filesystem>

#include "platform/store/StoreUserFile.h"
#include "support/TempFolder.h"

namespace {

StoreUserValues SampleValues()
{
    StoreUserValues values;
    values.language = "japanese";
    values.stats["ST_MASS_KILL"] = {false, -75, 0};
    values.stats["ST_DISTANCE"] = {true, 0, 0.1f};
    values.achieved["ACH_MASS_KILL"] = 1709802300;
    return values;
}

TEST(StoreUserFile, ValuesSurviveTheTextExactly)
{
    StoreUserValues read;
    ASSERT_TRUE(ParseStoreUserValues(FormatStoreUserValues(SampleValues()), read));
    EXPECT_EQ(read.language, "japanese");
    EXPECT_EQ(read.stats["ST_MASS_KILL"].intValue, -75);
    EXPECT_FALSE(read.stats["ST_MASS_KILL"].isFloat);
    EXPECT_TRUE(read.stats["ST_DISTANCE"].isFloat);
    EXPECT_EQ(read.stats["ST_DISTANCE"].floatValue, 0.1f);
    EXPECT_EQ(read.achieved["ACH_MASS_KILL"], 1709802300);
}

TEST(StoreUserFile, BrokenTextIsRefusedWhole)
{
    const std::string header = "store-user-data 1\n";
    struct Case {
        const char* why;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"other header", "store-user-data 2\n"},
        {"cut last line", header + "int ST_A 5"},
        {"unknown kind", header + "long ST_A 5\n"},
        {"int too large", header + "int ST_A 2147483648\n"},
        {"int with junk", header + "int ST_A 5x\n"},
        {"float not finite", header + "float ST_A nan\n"},
        {"missing value", header + "int ST_A\n"},
        {"extra field", header + "int ST_A 5 6\n"},
        {"double space", header + "int  ST_A 5\n"},
        {"negative unlock time", header + "achieved ACH_A -1\n"},
        {"name too long", header + "int " + std::string(128, 'A') + " 5\n"},
        {"control byte in name", header + "int ST\x01 5\n"},
        {"empty language", header + "language \n"},
    };
    for (const Case& c : cases) {
        StoreUserValues values = SampleValues();
        EXPECT_FALSE(ParseStoreUserValues(c.text, values)) << c.why;
        EXPECT_EQ(values.language, "japanese") << c.why << ": values must be left as they were";
        EXPECT_EQ(values.stats.size(), 2u) << c.why;
    }
}

TEST(StoreUserFile, WriteReplacesTheFileWithoutLeavingATemporaryOne)
{
    TempFolder folder;
    const std::string path = folder.Path("store.vdf");
    folder.Write("store.vdf", "old contents that are not a store file");
    ASSERT_TRUE(WriteStoreUserFile(path, SampleValues()));
    StoreUserValues read;
    ASSERT_EQ(ReadStoreUserFile(path, read), StoreFileResult::Ok);
    EXPECT_EQ(read.achieved.size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);

    // When the new file cannot be made the old one stays as it was.
    std::filesystem::create_directory(folder.Path("~store.vdf"));
    EXPECT_FALSE(WriteStoreUserFile(path, StoreUserValues()));
    ASSERT_EQ(ReadStoreUserFile(path, read), StoreFileResult::Ok);
    EXPECT_EQ(read.language, "japanese");
}

TEST(StoreUserFile, ReadTellsMissingFromBroken)
{
    TempFolder folder;
    StoreUserValues values;
    EXPECT_EQ(ReadStoreUserFile(folder.Path("none.vdf"), values), StoreFileResult::Missing);
    folder.Write("bad.vdf", "store-user-data 1\nint ST_A five\n");
    EXPECT_EQ(ReadStoreUserFile(folder.Path("bad.vdf"), values), StoreFileResult::Malformed);
    folder.Write("huge.vdf", std::string((1 << 20) + 1, '\n'));
    EXPECT_EQ(ReadStoreUserFile(folder.Path("huge.vdf"), values), StoreFileResult::Unreadable);
    EXPECT_EQ(ReadStoreUserFile(folder.Path(), values), StoreFileResult::Unreadable) << "a folder";
}

} // namespace
