/*
 * Builds archives with VfsWriter and checks how VfsArchive mounts, lists and extracts them, alone
 * and behind FileSystem. The refusal test damages one well-formed archive in a single respect at a
 * time and expects Init to reject it before any entry can be opened. The listing tests walk
 * enumerators, and the mounting tests use a scratch folder on the host as the first mount, with
 * archives stacked on top of it. Names stored in an archive serve listings and extraction, while
 * lookups by path work without them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/VfsArchive.h"
#include "support/TempFolder.h"
#include "support/VfsWriter.h"
#include "VfsTestSupport.h"
#include "support/engine/StringText.h"

namespace {

// root: Top.txt; Global: Global.bin, Other.bin; Global/Deeper: Inner.txt; Empty.
VfsWriter SampleWriter()
{
    // The four files are added with different storage flags, so mounting is tried with each kind.
    // That makes four folder records, the root included, and four file records; tests ask the
    // writer for an index by path instead of assuming the order.
    VfsWriter writer;
    writer.AddFile("Top.txt", "top");
    writer.AddFile("Global/Global.bin", "the global entry", kVfsDeflate);
    writer.AddFile("Global/Other.bin", "other", kVfsZstd);
    writer.AddFile("Global/Deeper/Inner.txt", "inner", kVfsMasked);
    writer.AddFolder("Empty");
    return writer;
}

TEST(VfsArchiveIndex, RefusesCountsIndicesAndRangesThatTheFileDoesNotBack)
{
    VfsWriter writer = SampleWriter();
    const std::string good = writer.Build();
    // If the sample itself did not mount, each refusal below would pass for the wrong reason.
    ASSERT_TRUE(LoadVfs(good)) << "the unspoilt archive mounts";
    const uint32_t global = uint32_t(writer.FolderIndex("/Global"));
    const uint32_t deeper = uint32_t(writer.FolderIndex("/Global/Deeper"));
    const uint32_t top = uint32_t(writer.FileIndex("/Top.txt"));
    // The header field gives the place of the name tables; this is that place, not the place of
    // the field.
    const size_t names = size_t(VfsWriter::GetU32(good, writer.nameTableOffsetAt));
    // Give the byte position of a field in a record. In a 20-byte folder record the name index is
    // at 4, the parent at 8, the first sub-folder at 12 and the first file at 16. In a 40-byte
    // file record the data offset is at 0, the stored size at 8, the name index at 28 and the
    // folder at 36.
    auto folder = [&](uint32_t i, size_t field) { return writer.FolderRecordAt(i) + field; };
    auto file = [&](uint32_t i, size_t field) { return writer.FileRecordAt(i) + field; };

    // Each case changes one thing in a good archive, and its label is printed on failure. The two
    // wrapping counts are chosen for 32-bit arithmetic: 0xCCCCCCCD x 20 comes out as 4 and
    // 0x66666667 x 40 as 24, so a size check done in 32 bits would let them through.
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
    } cases[] = {
        {"bad magic", [](std::string& b) { b[3] = '4'; }},
        {"alignment not a power of two", [](std::string& b) { VfsWriter::PutU32(b, 4, 24); }},
        // A memory-held archive would grow to the data base if the reader sought there.
        {"data base past the end", [](std::string& b) { VfsWriter::PutU32(b, 4, 0x100000); }},
        {"cut inside the folder records", [&](std::string& b) { b.resize(writer.FolderRecordAt(2) + 7); }},
        {"cut inside the file records", [&](std::string& b) { b.resize(writer.FileRecordAt(1) + 30); }},
        {"cut inside the name-table offset", [&](std::string& b) { b.resize(writer.nameTableOffsetAt + 5); }},
        // n x 20 and m x 40 wrap to small numbers in 32 bits.
        {"folder count wrapping the record size",
         [&](std::string& b) { VfsWriter::PutU32(b, writer.folderCountAt, 0xCCCCCCCD); }},
        {"file count wrapping the record size",
         [&](std::string& b) { VfsWriter::PutU32(b, writer.fileCountAt, 0x66666667); }},
        {"folder count beyond the file", [&](std::string& b) { VfsWriter::PutU32(b, writer.folderCountAt, 1000000); }},
        {"file count beyond the file", [&](std::string& b) { VfsWriter::PutU32(b, writer.fileCountAt, 30000); }},
        {"root with a parent", [&](std::string& b) { VfsWriter::PutU32(b, folder(0, 8), 0); }},
        {"a second root", [&](std::string& b) { VfsWriter::PutU32(b, folder(global, 8), uint32_t(-1)); }},
        {"parent out of range", [&](std::string& b) { VfsWriter::PutU32(b, folder(global, 8), 99); }},
        {"parents in a loop", [&](std::string& b) {
             // Both parents are valid indices, so a range check alone accepts them. Only following
             // the chain shows that it never reaches the root.
             VfsWriter::PutU32(b, folder(global, 8), deeper);
             VfsWriter::PutU32(b, folder(deeper, 8), global);
         }},
        {"a folder its own parent", [&](std::string& b) { VfsWriter::PutU32(b, folder(deeper, 8), deeper); }},
        {"first sub-folder out of range", [&](std::string& b) { VfsWriter::PutU32(b, folder(0, 12), 50); }},
        {"first file out of range", [&](std::string& b) { VfsWriter::PutU32(b, folder(global, 16), 50); }},
        {"first file negative", [&](std::string& b) { VfsWriter::PutU32(b, folder(global, 16), uint32_t(-5)); }},
        {"file's folder out of range", [&](std::string& b) { VfsWriter::PutU32(b, file(top, 36), 7); }},
        {"file's folder negative", [&](std::string& b) { VfsWriter::PutU32(b, file(top, 36), uint32_t(-1)); }},
        {"file name index out of range", [&](std::string& b) { VfsWriter::PutU32(b, file(top, 28), 4); }},
        {"folder name index out of range", [&](std::string& b) { VfsWriter::PutU32(b, folder(global, 4), 5); }},
        {"name tables past the end",
         [&](std::string& b) { VfsWriter::PutU64(b, writer.nameTableOffsetAt, b.size() + 1); }},
        {"name count beyond the tables", [&](std::string& b) { VfsWriter::PutU32(b, names, 0x40000001); }},
        {"name length beyond the tables", [&](std::string& b) { VfsWriter::PutU32(b, names + 4, 0xFFFFFFF0u); }},
        {"folder-name table cut", [](std::string& b) { b.resize(b.size() - 2); }},
        {"entry data past the end", [&](std::string& b) { VfsWriter::PutU64(b, file(top, 0), 1ull << 40); }},
        {"stored size past the end", [&](std::string& b) { VfsWriter::PutU64(b, file(top, 8), b.size()); }},
        {"offset and size wrapping 64 bits", [&](std::string& b) {
             // The offset is 2^64 - 9, and adding 64 wraps to 55, which lies inside the file.
             // Comparing the plain sum with the length would accept it.
             VfsWriter::PutU64(b, file(top, 0), ~0ull - 8);
             VfsWriter::PutU64(b, file(top, 8), 64);
         }},
    };
    for (const Case& c : cases) {
        // Every case starts from the good bytes again, so damage does not add up.
        std::string bytes = good;
        c.spoil(bytes);
        // Over a file and over memory, since a memory stream grows when sought past its end.
        RefPtr<MemoryStream> memory(new MemoryStream(S(bytes)));
        // Both entries see the same bytes. The memory stream is also held outside the loop, so its
        // length can be checked after the archive has let go of it.
        for (RefPtr<File> stream : {RefPtr<File>(new TextStream(bytes)), RefPtr<File>(memory.Get())}) {
            RefPtr<VfsArchive> archive(new VfsArchive);
            EXPECT_FALSE(archive->Init(stream, 0)) << c.what;
            EXPECT_FALSE(archive->stream) << c.what << ": the stream is dropped";
            EXPECT_FALSE(archive->Open(S("Top.txt"), 1)) << c.what;
        }
        EXPECT_EQ(memory->GetLength(), bytes.size()) << c.what << ": nothing was written to the stream";
    }
}

TEST(VfsArchiveIndex, EmptyTablesMountAndFindNothing)
{
    // An alignment of 0 is accepted here, unlike the 24 above that is refused.
    std::string bytes = "VFS3";
    bytes.append(4 + 4 + 4 + 8, '\0'); // alignment 0, no folders, no files, no name tables
    RefPtr<VfsArchive> archive = LoadVfs(bytes);
    ASSERT_TRUE(archive);
    uint32_t kind;
    // Without folder records there is no root either, so even the empty path finds nothing.
    EXPECT_FALSE(archive->GetInfo(S(""), kind));
    EXPECT_FALSE(archive->Open(S("x"), 1));
    EXPECT_FALSE(archive->CreateEnumerator(S("")));
}

// A copy of one enumerator entry, kept because the enumerator shows only its current one. For a
// file the size is the stored size, for a folder it is 0.
struct Listed {
    std::string name, path;
    bool folder;
    int32_t size;
};

// Uses up the enumerator: it walks from the current position to the end, so listing the same one
// again needs a Reset first.
std::vector<Listed> List(FileEnumerator& list)
{
    std::vector<Listed> out;
    while (list.Next())
        out.push_back({list.GetName().CStr(), list.GetPath().CStr(), list.IsDirectory(), list.GetSize()});
    return out;
}

TEST(VfsArchiveIndex, ListingsGiveFilesThenFolders)
{
    VfsWriter writer = SampleWriter();
    RefPtr<VfsArchive> archive = LoadVfs(writer.Build());
    ASSERT_TRUE(archive);
    // Listings report the size as stored in the archive, so the expected value comes from the file
    // record and not from the length of "top".
    uint32_t storedTop = uint32_t(archive->files[uint32_t(writer.FileIndex("/Top.txt"))].storedSize);

    RefPtr<FileEnumerator> root = archive->CreateEnumerator(S(""));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetSize(), -1) << "before the first entry";
    std::vector<Listed> entries = List(*root);
    // Top.txt, Global and Empty. Deeper is missing because a listing covers one level.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Top.txt");
    EXPECT_EQ(entries[0].path, "/Top.txt");
    EXPECT_FALSE(entries[0].folder);
    EXPECT_EQ(entries[0].size, int32_t(storedTop));
    EXPECT_EQ(entries[1].name, "Global");
    EXPECT_EQ(entries[1].path, "/Global");
    EXPECT_TRUE(entries[1].folder);
    EXPECT_EQ(entries[1].size, 0);
    EXPECT_EQ(entries[2].path, "/Empty");
    EXPECT_EQ(root->GetSize(), -1) << "after the last entry";
    EXPECT_FALSE(root->Next());
    root->Reset();
    ASSERT_TRUE(root->Next());
    EXPECT_EQ(std::string(root->GetName().CStr()), "Top.txt");

    // The lookup takes any case, either slash and a trailing one, yet the paths that come back use
    // the archive's own spelling.
    RefPtr<FileEnumerator> deeper = archive->CreateEnumerator(S("/GLOBAL\\deeper/"));
    ASSERT_TRUE(deeper);
    entries = List(*deeper);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, "/Global/Deeper/Inner.txt");

    ASSERT_TRUE(archive->CreateEnumerator(S("Empty")));
    // An empty folder gives an enumerator without entries, while a missing folder gives none at
    // all, so callers can tell the two apart.
    EXPECT_TRUE(List(*archive->CreateEnumerator(S("Empty"))).empty());
    EXPECT_FALSE(archive->CreateEnumerator(S("Global/Global.bin"))) << "a file is no folder";
    EXPECT_FALSE(archive->CreateEnumerator(S("Nothing")));
    EXPECT_FALSE(archive->CreateEnumerator(S("./Global"))) << "listings keep '.' as a name";
    // The root's path is the empty string, which is why the paths of its children begin with a
    // single "/".
    EXPECT_EQ(std::string(archive->FolderPath(0).CStr()), "");
    EXPECT_EQ(std::string(archive->FolderPath(writer.FolderIndex("/Global/Deeper")).CStr()), "/Global/Deeper");
}

TEST(VfsArchiveIndex, WithoutNameTablesListingsHaveNoNames)
{
    VfsWriter writer = SampleWriter();
    writer.nameTables = false;
    RefPtr<VfsArchive> archive = LoadVfs(writer.Build());
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->nameTableOffset, 0u);
    EXPECT_EQ(Read(archive->Open(S("Global/Deeper/Inner.txt"), 1)), "inner") << "lookups need no names";
    std::vector<Listed> entries = List(*archive->CreateEnumerator(S("Global")));
    // Global.bin, Other.bin and Deeper are still counted; only their names are empty.
    ASSERT_EQ(entries.size(), 3u);
    for (const Listed& e : entries)
        EXPECT_EQ(e.name, "");
}

// A file system over a scratch folder, with the archive makers of this library.
class VfsMounting : public ::testing::Test {
protected:
    TempFolder dir;

    // The file system has to exist before anything is mounted, and the archive maker has to be set
    // before the first MountArchive. The scratch folder becomes the first mount, and the tests
    // then name the archives in it relative to that folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.Ok());
        ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem)));
        FileSystem::vfsArchiveMaker = VfsArchive::Make;
        FileSystem::MountFolder(true, S(dir.WinPath()));
    }
    void TearDown() override { FileSystem::Shutdown(); }
};

TEST_F(VfsMounting, TheNewestArchiveWinsUntilItIsUnmounted)
{
    VfsWriter data;
    data.AddFile("Shared/Both.txt", "from data");
    data.AddFile("Shared/DataOnly.txt", "only in data", kVfsZstd);
    dir.Write("data.vfs", data.Build());
    VfsWriter world;
    world.AddFile("Shared/Both.txt", "from world", kVfsDeflate);
    dir.Write("world.vfs", world.Build());
    // Cut after 40 bytes: the start is that of a good archive, but the tables behind it are
    // incomplete.
    dir.Write("corrupt.vfs", world.Build().substr(0, 40));

    ASSERT_TRUE(FileSystem::MountArchive(S("data.vfs"), 0));
    ASSERT_TRUE(FileSystem::MountArchive(S("world.vfs"), 0x10));
    EXPECT_FALSE(FileSystem::MountArchive(S("corrupt.vfs"), 0));
    // The three are the scratch folder, data.vfs and world.vfs.
    EXPECT_EQ(FileSystem::Instance()->mounts.Count(), 3u) << "the refused archive is not mounted";

    EXPECT_EQ(Read(FileSystem::Open(S("shared\\both.txt"), 1)), "from world");
    // world.vfs has the folder but not this file, so the search goes on to the older archive.
    EXPECT_EQ(Read(FileSystem::Open(S("Shared/DataOnly.txt"), 0x11)), "only in data");
    uint32_t kind = 0;
    EXPECT_TRUE(FileSystem::Exists(S("Shared"), kind));
    EXPECT_EQ(kind, 3u);
    RefPtr<FileEnumerator> list = FileSystem::CreateEnumerator(S("Shared"));
    ASSERT_TRUE(list);
    // Folder listings are not merged: world.vfs lists only Both.txt, although data.vfs also holds
    // DataOnly.txt.
    EXPECT_EQ(List(*list).size(), 1u) << "the newest mount that knows the folder lists it";

    // Takes away world.vfs, the last one that did mount, and uncovers the older Both.txt.
    FileSystem::UnmountLast();
    EXPECT_EQ(Read(FileSystem::Open(S("Shared/Both.txt"), 1)), "from data");
}

TEST_F(VfsMounting, ExtractAllKeepsArchiveNamesInsideTheFolder)
{
    VfsWriter writer;
    writer.AddFile("Global/Global.bin", "global", kVfsDeflate);
    writer.AddFile("Top.txt", "top", kVfsZstd);
    // From here on the names are ones that must not be turned into host paths: parent steps, a
    // leading slash, a drive prefix and a bare dot. The folder called ".." is harmless in itself
    // but would carry escape.txt out of the target.
    writer.AddFolderNamed("", "..");
    writer.AddFileNamed("/..", "escape.txt", "escaped through a folder");
    writer.AddFileNamed("", "../escape2.txt", "escaped through a name");
    writer.AddFileNamed("", "/absolute.txt", "absolute");
    writer.AddFileNamed("", "C:drive.txt", "drive");
    // Read with backslashes as separators, a and the first ".." cancel out, the second leaves
    // Global and the third leaves inner, so the file would land in out.
    writer.AddFileNamed("Global", "a\\..\\..\\..\\escape3.txt", "climbing");
    writer.AddFileNamed("Global", ".", "dot");
    RefPtr<VfsArchive> archive = LoadVfs(writer.Build());
    ASSERT_TRUE(archive);

    // The target lies two levels down, so that a name climbing one level out of it still ends up
    // below the scratch folder, where the count further down finds it.
    std::filesystem::create_directories(dir.Path("out/inner"));
    // The result counts the files written, 2 of the 8 in the archive. A refused name is skipped
    // and does not stop the rest.
    EXPECT_EQ(archive->ExtractAll(S(dir.WinPath("out/inner"))), 2u);
    EXPECT_EQ(dir.Read("out/inner/Global/Global.bin"), "global");
    EXPECT_EQ(dir.Read("out/inner/Top.txt"), "top");
    size_t files = 0;
    // Walks the whole scratch folder, not just the target. The archive was loaded from memory, so
    // no file of its own adds to the count.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "nothing else was written anywhere below the scratch folder";
    // This path lies outside the scratch folder, where the walk above cannot see it.
    EXPECT_FALSE(std::filesystem::exists("/absolute.txt"));
}

} // namespace
