/*
 * Loads name table files built in memory and checks what the table then holds and finds. A writer
 * helper produces the bytes, LoadBytes wraps them in a stream and hands them to the table, and the
 * lookups afterwards return an index or the default passed by the caller. The last test damages a
 * good file in one place at a time and expects the load to fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "engine/text/NameTable.h"
#include "support/NameTableWriter.h"

namespace {

bool LoadBytes(NameTable& table, std::vector<uint8_t> bytes, bool swapped = false)
{
    // The stream and the bytes are gone when this returns, so everything read from the table later
    // must be held by the table itself.
    MemoryStream stream(bytes.data(), uint32_t(bytes.size()), uint32_t(bytes.size()), false);
    // The flag must be set before Load and must match the order in which the bytes were written.
    stream.byteSwap = swapped;
    return table.Load(stream);
}

TEST(NameTable, LoadsEveryPartInEitherByteOrder)
{
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "swapped" : "as stored");
        RefPtr<NameTable> table(new NameTable());
        ASSERT_TRUE(LoadBytes(*table, NameTableFile("hdr", {"alpha", "beta", "gamma"}, swapped), swapped));
        EXPECT_STREQ(table->Header().CStr(), "hdr");
        ASSERT_EQ(table->Count(), 3u);
        EXPECT_STREQ(table->Name(2), "gamma");
        EXPECT_EQ(table->RecordAt(2).values[3], 5u);
        EXPECT_EQ(table->FirstExtra(2).values[1], 4u);
        EXPECT_EQ(table->SecondExtra(2).values[0], 6u);
    }
}

TEST(NameTable, FindsNamesWithoutRegardToCaseAndGivesTheDefaultOtherwise)
{
    RefPtr<NameTable> table(new NameTable());
    ASSERT_TRUE(LoadBytes(*table, NameTableFile("", {"alpha", "beta", "gamma"})));
    EXPECT_EQ(table->Find("BETA", -1), 1);
    EXPECT_EQ(table->Find("Alpha", -1), 0);
    EXPECT_EQ(table->Find("gamma", -1), 2);
    // A default of -7 shows that the caller's value comes back and not a fixed -1.
    EXPECT_EQ(table->Find("delta", -7), -7);
    EXPECT_EQ(table->Find("", -7), -7);
    EXPECT_EQ(table->Find("zeta", -7), -7);

    // Five names: the search starts at index 3 and must still reach 4, past the power of two.
    ASSERT_TRUE(LoadBytes(*table, NameTableFile("", {"a", "b", "c", "d", "e"})));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(table->Find(std::string(1, char('A' + i)).c_str(), -1), i);

    // Loading again replaces the old contents: "a" was found a moment ago and now gives the
    // default.
    ASSERT_TRUE(LoadBytes(*table, NameTableFile("", {})));
    EXPECT_EQ(table->Count(), 0u);
    EXPECT_EQ(table->Find("a", 9), 9);
}

// Counts and sizes come from the file: none may make the loader read or index past what is there.
TEST(NameTable, RefusesPartsThatTheFileCannotHold)
{
    const std::vector<uint8_t> good = NameTableFile("hd", {"one", "two"});
    // A 4-byte length and the 2 characters of "hd" put the count at 6. After the 4-byte count and
    // two records of 32 bytes, the block size is at 74.
    const size_t countAt = 4 + 2;
    const size_t blockSizeAt = countAt + 4 + 2 * 32;

    // Returns a copy of the good file with four bytes replaced, lowest byte first, so the cases do
    // not affect one another.
    auto with = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(value >> (8 * i));
        return bytes;
    };
    std::vector<uint8_t> fewerNames = NameTableFile("hd", {"one", "two"});
    // "one" with its terminator takes 4 bytes. The file is cut right after them, at 74 + 4 + 4 =
    // 82, while the record count still says 2.
    fewerNames[blockSizeAt] = 4; // the block holds only "one"
    fewerNames.resize(blockSizeAt + 4 + 4);

    // 0x08000000 records of 32 bytes make 2^32 bytes, which is 0 in 32-bit arithmetic, so a size
    // check done that way would let the count through.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"header longer than the file", with(0, 0xFFFFFFFF)},
        {"record count past the file", with(countAt, 0x08000000)},
        {"name block past the file", with(blockSizeAt, 100)},
        {"file cut inside the records", std::vector<uint8_t>(good.begin(), good.begin() + countAt + 20)},
        {"fewer names than records", fewerNames},
        {"empty file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<NameTable> table(new NameTable());
        EXPECT_FALSE(LoadBytes(*table, c.bytes));
        // A refused load may leave the one name it could read, but a lookup must not reach past
        // it.
        EXPECT_LE(table->NameCount(), 1u);
        EXPECT_EQ(table->Find("two", -1), -1);
    }
}

} // namespace
