#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/files/BlockFileSystem.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/MemoryStream.h"
#include "support/engine/MemoryArchive.h"
#include "support/TempFolder.h"

namespace {

std::vector<uint8_t> Pattern(uint32_t n, uint32_t seed)
{
    std::vector<uint8_t> bytes(n);
    for (uint32_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 31 + seed + i / 4096);
    return bytes;
}

std::vector<uint8_t> ReadBytes(File& file, uint32_t limit = 1 << 20)
{
    std::vector<uint8_t> out(limit);
    out.resize(file.Read(out.data(), limit));
    return out;
}

class BlockImageTest : public ::testing::Test {
protected:
    RefPtr<MemoryStream> image{new MemoryStream(uint32_t(4096))};

    RefPtr<BlockFileSystem> Mount(uint32_t blocks = 64)
    {
        image->Seek(0, SeekStart);
        return BlockFileSystem::Create(RefPtr<File>(image.Get()), blocks);
    }

    static bool Write(BlockFileSystem& fs, const std::string& path, const std::vector<uint8_t>& bytes)
    {
        RefPtr<File> file = fs.Open(String(path.c_str()), 0xE);
        return file && file->Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    }
};


TEST_F(BlockImageTest, FilesWrittenAcrossBlocksReadBackAfterAReload)
{
    const std::vector<uint8_t> big = Pattern(10000, 1);
    {
        RefPtr<BlockFileSystem> fs = Mount();
        ASSERT_TRUE(fs);
        EXPECT_EQ(image->GetLength(), 4096u + 64 * 8) << "root block and table written at formatting";
        ASSERT_TRUE(fs->CreateDirectory(String("Data/Sub")));
        ASSERT_TRUE(Write(*fs, "Data/Sub/big.bin", big));
        ASSERT_TRUE(Write(*fs, "small.txt", {'h', 'i'}));
    } // the table goes back to the image with the driver

    RefPtr<BlockFileSystem> fs = Mount();
    ASSERT_TRUE(fs);
    RefPtr<File> file = fs->Open(String("data/SUB/BIG.bin"), 1);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetLength(), 10000u);
    EXPECT_EQ(ReadBytes(*file), big);
    EXPECT_TRUE(file->IsEof());

    uint32_t kind = 99;
    uint64_t size = 0;
    ASSERT_TRUE(fs->GetInfo(String("Data/Sub/big.bin"), kind, nullptr, &size));
    EXPECT_EQ(kind, uint32_t(FileKindFile));
    EXPECT_EQ(size, 10000u);
    ASSERT_TRUE(fs->GetInfo(String("Data/Sub"), kind, nullptr, &size));
    EXPECT_EQ(kind, uint32_t(FileKindFolder));
    ASSERT_TRUE(fs->GetInfo(String("Data/"), kind, nullptr, &size));
    EXPECT_EQ(kind, uint32_t(FileKindFolder));
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(fs->GetInfo(String("Data/none"), kind, nullptr, &size));
    EXPECT_FALSE(fs->GetInfo(String("None/big.bin"), kind, nullptr, &size));
}

TEST_F(BlockImageTest, SeekClampsAndTruncateFreesTheRestOfTheChain)
{
    RefPtr<BlockFileSystem> fs = Mount();
    const std::vector<uint8_t> bytes = Pattern(9000, 2);
    ASSERT_TRUE(Write(*fs, "f", bytes));
    const uint32_t usedWithThreeBlocks = fs->table->usedBlocks;

    RefPtr<File> file = fs->Open(String("f"), 0x6);
    EXPECT_EQ(file->Seek(5000, SeekStart), 5000u);
    uint8_t two[2];
    ASSERT_EQ(file->Read(two, 2), 2u);
    EXPECT_EQ(two[0], bytes[5000]);
    EXPECT_EQ(file->Tell(), 5002u);
    EXPECT_EQ(file->Seek(-2, SeekCurrent), 5000u);
    EXPECT_EQ(file->Seek(100, SeekEnd), 9000u);
    EXPECT_EQ(file->Seek(-20000, SeekCurrent), 0u);
    EXPECT_EQ(file->Seek(4096, SeekStart), 4096u) << "a block boundary";
    ASSERT_EQ(file->Read(two, 1), 1u);
    EXPECT_EQ(two[0], bytes[4096]);

    file->Seek(5000, SeekStart);
    ASSERT_TRUE(file->Truncate());
    EXPECT_EQ(file->GetLength(), 5000u);
    EXPECT_EQ(fs->table->usedBlocks, usedWithThreeBlocks - 1);
    // Writing on from the cut grows the chain again.
    ASSERT_EQ(file->Write(bytes.data(), 4000), 4000u);
    EXPECT_EQ(file->GetLength(), 9000u);
    EXPECT_EQ(fs->table->usedBlocks, usedWithThreeBlocks);
    file->Seek(5000, SeekStart);
    std::vector<uint8_t> tail = ReadBytes(*file);
    EXPECT_EQ(tail, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4000));

    // Opening with truncation empties the file down to its first block.
    RefPtr<File> again = fs->Open(String("f"), 0xE);
    EXPECT_EQ(again->GetLength(), 0u);
    EXPECT_EQ(fs->table->usedBlocks, usedWithThreeBlocks - 2);
}

TEST_F(BlockImageTest, OpenFlagsDecideWritesAndCreation)
{
    RefPtr<BlockFileSystem> fs = Mount();
    EXPECT_FALSE(fs->Open(String("missing"), 0x2)) << "no create flag";
    ASSERT_TRUE(Write(*fs, "f", {1, 2, 3}));
    for (uint32_t flags : {0x1u, 0x3u}) {
        RefPtr<File> file = fs->Open(String("f"), flags);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Write("x", 1), kFileError32) << flags;
    }
    RefPtr<File> clone = fs->Open(String("f"), 1)->Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(ReadBytes(*clone), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(fs->Open(String("missing/f"), 0xE)) << "folders are not made by opens";
}

TEST_F(BlockImageTest, NamesMatchWholeWithoutCaseUpTo62Characters)
{
    RefPtr<BlockFileSystem> fs = Mount();
    const std::string longest(62, 'n');
    ASSERT_TRUE(Write(*fs, longest, {1}));
    EXPECT_TRUE(fs->Open(String(std::string(62, 'N').c_str()), 1));
    EXPECT_FALSE(fs->Open(String(std::string(63, 'n').c_str()), 0xE));
    EXPECT_FALSE(fs->CreateDirectory(String(std::string(63, 'd').c_str())));

    ASSERT_TRUE(Write(*fs, "abc", {1}));
    EXPECT_FALSE(fs->Open(String("ab"), 1)) << "a stored name is not found by its beginning";
    EXPECT_FALSE(fs->Open(String("abcd"), 1)) << "nor a longer name by the stored one";

    ASSERT_TRUE(fs->CreateDirectory(String("dir")));
    EXPECT_FALSE(fs->Open(String("dir"), 0xE)) << "a folder is not opened as a file";
    EXPECT_FALSE(fs->CreateDirectory(String("abc/x"))) << "a file is not walked into";
    EXPECT_TRUE(fs->CreateDirectory(String("DIR"))) << "an existing folder is fine";
}

TEST_F(BlockImageTest, FullImageRefusesAllocation)
{
    // 8 blocks: root, one table block, six data blocks.
    RefPtr<BlockFileSystem> fs = Mount(8);
    ASSERT_TRUE(fs);
    RefPtr<File> file = fs->Open(String("all"), 0xE);
    ASSERT_TRUE(file);
    const std::vector<uint8_t> bytes = Pattern(7 * 4096, 3);
    EXPECT_EQ(file->Write(bytes.data(), uint32_t(bytes.size())), 6u * 4096);
    EXPECT_EQ(fs->table->usedBlocks, 8u);
    EXPECT_FALSE(fs->Open(String("more"), 0xE));
    EXPECT_FALSE(fs->CreateDirectory(String("folder")));
    file->Seek(0, SeekStart);
    EXPECT_EQ(ReadBytes(*file), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6 * 4096));
}

TEST_F(BlockImageTest, HostileTablesAreRefusedOrWalkedBoundedly)
{
    {
        RefPtr<BlockFileSystem> fs = Mount(16);
        ASSERT_TRUE(Write(*fs, "f", Pattern(3 * 4096, 4)));
    }
    auto entryAt = [&](uint32_t block) {
        BlockEntry entry;
        memcpy(&entry, image->buffer + 4096 + 8 * block, 8);
        return entry;
    };
    auto setEntry = [&](uint32_t block, BlockEntry entry) { memcpy(image->buffer + 4096 + 8 * block, &entry, 8); };
    // The file's chain starts where the root folder's first entry says.
    BlockFolderEntry rootEntry;
    memcpy(&rootEntry, image->buffer, sizeof rootEntry);
    const int32_t head = rootEntry.firstBlock;
    const int32_t second = entryAt(uint32_t(head)).next;

    // A chain that comes back to its start is read no further than the image holds.
    setEntry(uint32_t(second), BlockEntry{head, 4096});
    {
        RefPtr<BlockFileSystem> fs = Mount(16);
        ASSERT_TRUE(fs);
        RefPtr<File> file = fs->Open(String("f"), 1);
        ASSERT_TRUE(file);
        EXPECT_LE(file->GetLength(), 16u * 4096);
        EXPECT_LE(ReadBytes(*file, 1 << 20).size(), 17u * 4096);
        fs->table->image.Reset(); // nothing goes back
    }

    struct Bad {
        uint32_t block;
        BlockEntry entry;
    };
    for (const Bad& bad : {Bad{uint32_t(head), {16, 0}}, Bad{uint32_t(head), {-3, 0}}, Bad{uint32_t(head), {-2, 4097}},
             Bad{0, {-1, 0}}}) {
        const BlockEntry saved = entryAt(bad.block);
        setEntry(bad.block, bad.entry);
        EXPECT_FALSE(Mount(16)) << bad.block << ' ' << bad.entry.next << ' ' << bad.entry.used;
        setEntry(bad.block, saved);
    }
    EXPECT_FALSE(Mount(1u << 20)) << "a table beyond the image";
    EXPECT_FALSE(Mount(2)) << "no room for a data block";
}

TEST(BlockImageMount, MountsThroughTheFileSystemAndCopiesOut)
{
    RefPtr<MemoryStream> image(new MemoryStream(uint32_t(4096)));
    {
        RefPtr<BlockFileSystem> fs = BlockFileSystem::Create(RefPtr<File>(image.Get()), 32);
        RefPtr<File> file = fs->Open(String("docs/readme.txt"), 0xE);
        ASSERT_FALSE(file);
        ASSERT_TRUE(fs->CreateDirectory(String("docs")));
        file = fs->Open(String("docs/readme.txt"), 0xE);
        ASSERT_TRUE(file);
        file->Write("block text", 10);
    }
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    archive->Add("image.bin", std::vector<uint8_t>(image->buffer, image->buffer + image->length));
    TempFolder dir;
    FileSystem::MountFolder(true, String(dir.WinPath().c_str()));
    EXPECT_FALSE(FileSystem::MountBlockImage(String("missing.bin"), 32));
    ASSERT_TRUE(FileSystem::MountBlockImage(String("image.bin"), 32));

    RefPtr<File> read = FileSystem::Open(String("docs/readme.txt"), 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(ReadBytes(*read), (std::vector<uint8_t>{'b', 'l', 'o', 'c', 'k', ' ', 't', 'e', 'x', 't'}));

    RefPtr<FileSystemDriver> driver = FileSystem::Instance()->drivers[0];
    EXPECT_TRUE(driver->Copy(String("docs/readme.txt"), String("copy.txt")));
    EXPECT_EQ(dir.Read("copy.txt"), "block text");
    EXPECT_FALSE(driver->Copy(String("docs/none.txt"), String("copy2.txt")));
    FileSystem::Shutdown();
}

TEST(BlockImagePaths, SplitAtTheLastSlashAndDot)
{
    RefPtr<MemoryStream> image(new MemoryStream(uint32_t(4096)));
    RefPtr<BlockFileSystem> fs = BlockFileSystem::Create(RefPtr<File>(image.Get()), 16);
    const String path("/a.b/c/name.tar.gz");
    EXPECT_TRUE(fs->IsAbsolute(path));
    EXPECT_FALSE(fs->IsAbsolute(String("a/b")));
    EXPECT_STREQ(fs->GetFileName(path).CStr(), "name.tar.gz");
    EXPECT_STREQ(fs->GetBaseName(path).CStr(), "name.tar");
    EXPECT_STREQ(fs->GetDirectory(path).CStr(), "/a.b/c/");
    EXPECT_STREQ(fs->GetExtension(path).CStr(), "gz");
    EXPECT_STREQ(fs->GetExtension(String("a.b/c")).CStr(), "");
    EXPECT_FALSE(fs->Delete(path));
    EXPECT_FALSE(fs->Move(path, path));
    EXPECT_FALSE(fs->CreateEnumerator(String("")));
    EXPECT_EQ(fs->separator, '/');
    EXPECT_EQ(fs->maxPath, 256u);
}

} // namespace
