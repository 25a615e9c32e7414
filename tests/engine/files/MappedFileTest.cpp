/*
 * Checks MappedFile, which opens a file and gives out one view of a byte range at a time through
 * Map. A read-only file limits the view to its existing bytes, while a writable one grows to hold
 * the range that was asked for. Both tests compare the mapped bytes or the flushed file with known
 * content.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/MappedFile.h"
#include "support/TempFolder.h"
#include "support/engine/StringText.h"

namespace {

TEST(MappedFile, ReadOnlyViewsAreCutToTheEnd)
{
    TempFolder dir;
    std::string data;
    for (int i = 0; i < 100; ++i)
        data += char('A' + i % 26);
    dir.Write("r.bin", data);
    RefPtr<MappedFile> file(new MappedFile);
    EXPECT_FALSE(file->Open(S(dir.WinPath("missing.bin")), 0x1));
    EXPECT_FALSE(file->Open(S(dir.WinPath("r.bin")), 0x0));
    ASSERT_TRUE(file->Open(S(dir.WinPath("r.bin")), 0x1));
    EXPECT_EQ(file->fileSize, 100u);
    EXPECT_FALSE(file->writable);

    // A size of 0 means up to the end, so offset 10 of 100 gives 90 bytes. A size that runs past
    // the end is cut, so 50 + 1000 gives 50. An offset at the end or beyond has nothing to show
    // and gives null.
    struct Case {
        uint64_t offset;
        uint64_t size;
        uint32_t mapped; // 0: no view
    } cases[] = {{0, 0, 100}, {10, 0, 90}, {50, 1000, 50}, {99, 1, 1}, {20, 30, 30}, {100, 0, 0}, {500, 1, 0}};
    for (const Case& c : cases) {
        uint8_t* view = file->Map(c.offset, c.size);
        EXPECT_EQ(view != nullptr, c.mapped != 0) << c.offset << "+" << c.size;
        if (view != nullptr) {
            EXPECT_EQ(file->viewSize, c.mapped);
            EXPECT_EQ(file->viewOffset, c.offset);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(view), c.mapped), data.substr(size_t(c.offset), c.mapped));
        }
    }
    file->Close();
    EXPECT_EQ(file->Map(0, 0), nullptr);
}

TEST(MappedFile, WritableViewsGrowTheFileAndReachItOnFlush)
{
    TempFolder dir;
    RefPtr<MappedFile> file(new MappedFile);
    ASSERT_TRUE(file->Open(S(dir.WinPath("w.bin")), 0x6));
    EXPECT_TRUE(file->writable);
    EXPECT_EQ(file->Map(0, 0), nullptr) << "an empty file has no range to the end";
    EXPECT_EQ(file->Map(1, 10), nullptr) << "past the end of the file";

    // A view away from the granularity: the pointer is the requested byte.
    uint64_t offset = file->granularity + 5;
    // This grows the empty file to one byte, which still leaves the offset beyond the end for the
    // next call.
    file->Map(0, 1);
    EXPECT_EQ(file->Map(offset, 0), nullptr);
    // Grows the file to exactly the offset, so the view after it may start at the end and add five
    // bytes.
    ASSERT_NE(file->Map(0, offset), nullptr);
    uint8_t* view = file->Map(offset, 5);
    ASSERT_NE(view, nullptr);
    memcpy(view, "hello", 5);
    EXPECT_TRUE(file->Flush());
    EXPECT_EQ(file->fileSize, offset + 5);
    std::string content = dir.Read("w.bin");
    ASSERT_EQ(content.size(), offset + 5);
    EXPECT_EQ(content.substr(size_t(offset)), "hello");

    // Reopening with create and truncate starts empty again.
    ASSERT_TRUE(file->Open(S(dir.WinPath("w.bin")), 0xE));
    EXPECT_EQ(file->fileSize, 0u);
    file->Close();
    EXPECT_EQ(file->file, INVALID_HANDLE_VALUE);
}

} // namespace
