#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "engine/files/BufferedFile.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/OutputFile.h"
#include "engine/files/Stream.h"
#include "engine/files/ZlibFilterStream.h"
#include "support/TempFolder.h"
#include "support/engine/StringText.h"

namespace {

std::string ReadAll(File& file)
{
    std::string out;
    char chunk[512];
    for (;;) {
        uint32_t n = file.Read(chunk, sizeof chunk);
        if (n == 0 || n == kFileError32)
            return out;
        out.append(chunk, n);
    }
}

// An archive held in memory: names to contents, looked up without case.
class FakeArchive : public MountedArchive {
public:
    std::map<std::string, std::string> entries;

    static std::string Key(const String& path)
    {
        std::string key = path.CStr();
        for (char& c : key)
            c = c == '/' ? '\\' : char(tolower(c));
        return key;
    }
    RefPtr<File> OpenEntry(const String& path, uint32_t flags) override
    {
        auto found = entries.find(Key(path));
        if (found == entries.end())
            return RefPtr<File>();
        return RefPtr<File>(new MemoryStream(String(found->second.c_str())));
    }
    bool Lookup(const String& path, uint32_t& kind) override
    {
        if (!entries.count(Key(path)))
            return false;
        kind = 1;
        return true;
    }
    RefPtr<FileEnumerator> CreateEnumerator(const String&) override { return RefPtr<FileEnumerator>(); }
};

RefPtr<MountedArchive> Archive(std::map<std::string, std::string> entries)
{
    auto* archive = new FakeArchive;
    archive->entries = std::move(entries);
    return RefPtr<MountedArchive>(archive);
}

// Runs each test with a fresh file system over a host driver and a scratch folder as the current
// directory; restores the directory and shuts the file system down afterwards.
class FileSystemFixture : public ::testing::Test {
protected:
    TempFolder dir;
    RefPtr<HostFileSystem> host{new HostFileSystem};
    std::string savedDirectory = std::filesystem::current_path().string();
    // The tests start without an archive reader; the program's own comes back for later tests.
    ArchiveMaker savedArchiveMaker = FileSystem::vfsArchiveMaker;

    void SetUp() override
    {
        FileSystem::vfsArchiveMaker = nullptr;
        ASSERT_TRUE(dir.Ok());
        ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(host.Get())));
    }
    void TearDown() override
    {
        FileSystem::Shutdown();
        FileSystem::vfsArchiveMaker = savedArchiveMaker;
        std::filesystem::current_path(savedDirectory);
    }
    std::string Open(const std::string& path, uint32_t flags = kOpenRead)
    {
        RefPtr<File> file = FileSystem::Open(S(path), flags);
        return file ? ReadAll(*file) : "<none>";
    }
};

TEST_F(FileSystemFixture, SearchesTheNewestMountFirstInTheStartUpOrder)
{
    // Start-up: program folder, base folder, current directory (folder + host direct), then the two
    // archives. The base folder is moved to a scratch folder so that it differs from the program's.
    dir.Write("base/probe.txt", "base");
    dir.Write("cwd/probe.txt", "cwd");
    dir.Write("later/probe.txt", "direct");
    host->baseFolder = S(dir.WinPath("base") + "\\");
    std::filesystem::current_path(dir.Path("cwd"));

    FileSystem::MountProgramFolder();
    FileSystem::MountBaseFolder();
    FileSystem::MountCurrentDirectory();
    FileSystem::MountVfsArchive(Archive({{"probe.txt", "data"}, {"only-data.txt", "d"}}));
    FileSystem::MountVfsArchive(Archive({{"probe.txt", "world"}}));
    // The host-direct entry sees the process's directory at the time of the open, the folder entry the
    // one at mount time.
    std::filesystem::current_path(dir.Path("later"));

    RefPtr<FileSystem> fs = FileSystem::Instance();
    ASSERT_EQ(fs->mounts.Count(), 6u);
    EXPECT_EQ(fs->mounts[3].kind, MountKindHostDirect);
    EXPECT_EQ(fs->mounts[3].index, fs->mounts[2].index);

    EXPECT_EQ(Open("PROBE.TXT"), "world");
    EXPECT_EQ(Open("only-data.txt"), "d");
    FileSystem::UnmountLast();
    EXPECT_EQ(Open("probe.txt"), "data");
    FileSystem::UnmountLast();
    EXPECT_EQ(Open("probe.txt"), "direct");
    std::filesystem::remove(dir.Path("later/probe.txt"));
    EXPECT_EQ(Open("probe.txt"), "cwd");
    std::filesystem::remove(dir.Path("cwd/probe.txt"));
    EXPECT_EQ(Open("probe.txt"), "base");

    // The program folder comes last: its own file is found there, and a file of the same name in the
    // base folder wins over it.
    std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    RefPtr<File> binary = FileSystem::Open(S(program), kOpenRead);
    ASSERT_TRUE(binary);
    char magic[4];
    EXPECT_EQ(binary->Read(magic, 4), 4u);
    EXPECT_EQ(std::string(magic, 4), "\x7f" "ELF");
    binary.Reset();
    dir.Write("base/" + program, "shadow");
    EXPECT_EQ(Open(program), "shadow");
    uint32_t kind = 99;
    EXPECT_TRUE(FileSystem::Exists(S(program), kind));
    EXPECT_EQ(kind, 0u);
    EXPECT_FALSE(FileSystem::Exists(S("nowhere.bin"), kind));
    EXPECT_EQ(Open("nowhere.bin"), "<none>");
}

TEST_F(FileSystemFixture, WritesGoOnlyToWritableMountsOrDirectlyToTheHost)
{
    FileSystem::MountFolder(false, S(dir.WinPath()));
    FileSystem::MountCurrentDirectory();
    EXPECT_FALSE(FileSystem::Open(S("new.txt"), 0xE));
    EXPECT_FALSE(FileSystem::Open(S(dir.WinPath("new.txt")), 0xE)) << "absolute, still no writable mount";
    EXPECT_FALSE(FileSystem::CreateDirectory(S("folder")));
    EXPECT_FALSE(dir.Exists("new.txt"));

    RefPtr<File> direct = FileSystem::Open(S(dir.WinPath("new.txt")), 0x4000E);
    ASSERT_TRUE(direct);
    EXPECT_TRUE(dir.Exists("new.txt"));
    direct->Write("hi", 2);
    direct.Reset();
    EXPECT_EQ(dir.Read("new.txt"), "hi");

    // A writable folder mounted later (the saves) takes writes and folder creation.
    FileSystem::MountFolder(true, S(dir.WinPath("saves")));
    EXPECT_TRUE(FileSystem::CreateDirectory(S("")));
    EXPECT_TRUE(FileSystem::CreateDirectory(S("slot/a")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("saves/slot/a")));
    RefPtr<File> save = FileSystem::Open(S("slot\\game.sav"), 0xE);
    ASSERT_TRUE(save);
    save->Write("data", 4);
    save.Reset();
    EXPECT_EQ(dir.Read("saves/slot/game.sav"), "data");
    uint32_t kind = 99;
    EXPECT_TRUE(FileSystem::Exists(S("SLOT"), kind));
    EXPECT_EQ(kind, 2u);
    String resolved;
    EXPECT_TRUE(FileSystem::ResolvePath(S("slot/game.sav"), kOpenRead, resolved));
    EXPECT_STREQ(resolved.CStr(), dir.WinPath("saves\\slot\\game.sav").c_str());

    RefPtr<FileEnumerator> list = FileSystem::CreateEnumerator(S("slot"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->CountMatches("*.sav"), 1);
    FileSystem::UnmountLast();
    EXPECT_FALSE(FileSystem::Open(S("slot\\game.sav"), kOpenRead));
    EXPECT_FALSE(FileSystem::CreateEnumerator(S("slot")));
}

TEST_F(FileSystemFixture, FlagsWrapTheFileInMemoryFiltersAndBuffers)
{
    FileSystem::MountFolder(true, S(dir.WinPath()));
    dir.Write("plain.bin", "0123456789");

    RefPtr<File> loaded = FileSystem::Open(S("plain.bin"), 0x11);
    auto* memory = dynamic_cast<MemoryStream*>(loaded.Get());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->GetLength(), 10u);
    EXPECT_EQ(memory->Tell(), 0u);
    EXPECT_STREQ(memory->name.CStr(), dir.WinPath("plain.bin").c_str());

    struct Case {
        uint32_t flags;
        int32_t level;
    } levels[] = {{0x4E, 0}, {0x8E, 1}, {0xCE, 0}, {0x800E, 9}, {0x300E, 6}};
    for (const Case& c : levels) {
        RefPtr<File> file = FileSystem::Open(S("packed.z"), c.flags);
        auto* filter = dynamic_cast<ZlibFilterStream*>(file.Get());
        ASSERT_NE(filter, nullptr) << c.flags;
        EXPECT_EQ(filter->level, c.level) << c.flags;
        EXPECT_TRUE(filter->compress && filter->writing);
    }

    // Deflated on the way out, inflated on the way back, through a read buffer.
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + "\n";
    RefPtr<File> out = FileSystem::Open(S("packed.z"), 0x8E);
    EXPECT_EQ(out->Write(text.data(), uint32_t(text.size())), text.size());
    out.Reset();
    EXPECT_LT(dir.Read("packed.z").size(), text.size());
    RefPtr<File> in = FileSystem::Open(S("packed.z"), 0x20031);
    ASSERT_NE(dynamic_cast<BufferedFile*>(in.Get()), nullptr);
    EXPECT_EQ(ReadAll(*in), text);
}

// The archive maker the VFS3 reader will register; here it mounts an archive that holds the stream's
// own text as "inside.txt", so that the open of the archive file itself is what is tested.
RefPtr<MountedArchive> MakeFromStream(const RefPtr<File>& stream)
{
    std::string bytes(size_t(stream->GetLength()), '\0');
    stream->Read(bytes.data(), uint32_t(bytes.size()));
    if (bytes.rfind("ARCH", 0) != 0)
        return RefPtr<MountedArchive>();
    return Archive({{"inside.txt", bytes.substr(4)}});
}

TEST_F(FileSystemFixture, MountedArchivesComeAndGo)
{
    FileSystem::MountFolder(false, S(dir.WinPath()));
    dir.Write("good.vfs", "ARCHpayload");
    dir.Write("bad.vfs", "junk");
    EXPECT_FALSE(FileSystem::MountArchive(S("good.vfs"), 0)) << "no archive reader registered";
    FileSystem::vfsArchiveMaker = MakeFromStream;
    EXPECT_FALSE(FileSystem::MountArchive(S("missing.vfs"), 0));
    EXPECT_FALSE(FileSystem::MountArchive(S("bad.vfs"), 0));
    EXPECT_EQ(FileSystem::Instance()->mounts.Count(), 1u) << "failed mounts leave the list alone";
    EXPECT_TRUE(FileSystem::MountArchive(S("good.vfs"), 0x10));
    EXPECT_EQ(Open("inside.txt"), "payload");
    FileSystem::UnmountLast();
    EXPECT_EQ(Open("inside.txt"), "<none>");
    EXPECT_EQ(FileSystem::Instance()->archives.Count(), 0u);
    EXPECT_FALSE(FileSystem::MountZip(S("good.vfs")));
    EXPECT_FALSE(FileSystem::MountBlockImage(S("good.vfs"), 4));
}

TEST_F(FileSystemFixture, OutputFileWritesTheWholeHeldStream)
{
    FileSystem::MountFolder(true, S(dir.WinPath()));
    dir.Write("out.bin", "previous");
    RefPtr<File> held(new MemoryStream);
    held->Write("committed bytes", 15);
    OutputFile output(held, S("out.bin"), true);
    EXPECT_TRUE(output.Commit());
    EXPECT_EQ(dir.Read("out.bin"), "committed bytes");
    EXPECT_FALSE(held->IsOpen());

    // Nothing writable: the old file stays as it was.
    FileSystem::UnmountLast();
    FileSystem::MountFolder(false, S(dir.WinPath()));
    RefPtr<File> again(new MemoryStream);
    again->Write("x", 1);
    OutputFile refused(again, S("out.bin"), false);
    EXPECT_FALSE(refused.Commit());
    EXPECT_TRUE(again->IsOpen());
    EXPECT_EQ(dir.Read("out.bin"), "committed bytes");
}

TEST(FileSystem, NeedsADriverAndAnswersNothingWithoutAnInstance)
{
    FileSystem::Shutdown();
    EXPECT_FALSE(FileSystem::Create(RefPtr<FileSystemDriver>()));
    EXPECT_FALSE(FileSystem::Instance());
    EXPECT_FALSE(FileSystem::Open(S("x"), kOpenRead));
    uint32_t kind;
    EXPECT_FALSE(FileSystem::Exists(S("x"), kind));
    FileSystem::MountCurrentDirectory();
    FileSystem::UnmountLast();
    EXPECT_FALSE(FileSystem::Instance());
}

} // namespace
