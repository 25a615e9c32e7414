// The program's hook table and the application's archive mounts over the real file system.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/Bootstrap.h"
#include "engine/app/PlatformAppParts.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "support/TempFolder.h"
#include "support/VfsWriter.h"

namespace {

bool Init() { return true; }
bool Tick() { return true; }
bool Begin() { return true; }
void Clear() {}

TEST(Bootstrap, ProgramHooksCarryTheGamesEntryPointsAndNames)
{
    const GameHookTable hooks = ProgramGameHooks(Init, Tick, Begin, Clear);
    EXPECT_EQ(hooks.init, &Init);
    EXPECT_EQ(hooks.tick, &Tick);
    EXPECT_EQ(hooks.frameBegin, &Begin);
    EXPECT_EQ(hooks.frameClear, &Clear);
    EXPECT_EQ(hooks.shutdown, nullptr) << "nothing calls it";
    EXPECT_STREQ(hooks.appName, "KVZ2");
    EXPECT_STREQ(hooks.settingsFileName, "kvz2.ini");
    EXPECT_STREQ(hooks.movieExtension, ".webm");
}

TEST(PlatformAppParts, WorldArchiveMountedSecondWinsOverData)
{
    TempFolder dir;
    VfsWriter data;
    data.AddFile("probe.txt", "data");
    data.AddFile("only-data.txt", "d");
    dir.Write("data.vfs", data.Build());
    VfsWriter world;
    world.AddFile("probe.txt", "world");
    dir.Write("world.vfs", world.Build());
    const std::string saved = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.Path());
    ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem)));
    FileSystem::MountCurrentDirectory();

    RefPtr<PlatformWin32> platform(new PlatformWin32(0));
    PlatformAppParts parts(*platform);
    EXPECT_TRUE(parts.MountArchive("data.vfs", 0));
    EXPECT_TRUE(parts.MountArchive("world.vfs", 0x10));
    EXPECT_FALSE(parts.MountArchive("missing.vfs", 0));
    auto read = [&](const char* path) {
        RefPtr<File> file = parts.OpenForReading(String(path));
        std::string text(16, '\0');
        text.resize(file ? file->Read(text.data(), 16) : 0);
        return text;
    };
    EXPECT_EQ(read("probe.txt"), "world");
    EXPECT_EQ(read("only-data.txt"), "d");
    FileSystem::Shutdown();
    std::filesystem::current_path(saved);
}

} // namespace
