/*
 * Drives a SaveState over a real folder on the host, from preload through changes in memory to the
 * write-out. A test puts compressed files into the folder, calls Load to read them into cache
 * entries, changes entries through the streams Open returns, then calls FlushCacheThread and looks
 * at the host files. The order matters: a file written to the host after Load is not seen by the
 * cache, which the tests use to detect whether a write-out touched it. Host files are compared
 * after uncompressing, so the exact compressed bytes do not matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/app/SaveState.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "support/TempFolder.h"
#include "support/Zlib.h"

namespace {

// Reads the whole buffer whatever the stream position is. A null stream gives "(none)", so a
// missing file shows up as a failed comparison instead of a crash.
std::string Content(MemoryStream* stream)
{
    if (stream == nullptr)
        return "(none)";
    return std::string(reinterpret_cast<const char*>(stream->buffer), stream->length);
}

// Writes at the stream's current position, without seeking or truncating. The assertion on null
// leaves only this helper; the calling test goes on.
void Put(MemoryStream* stream, const std::string& bytes)
{
    ASSERT_NE(stream, nullptr);
    stream->Write(bytes.data(), uint32_t(bytes.size()));
}

// A save folder on the host with its save state; files are written before the save state preloads.
class SaveCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.Ok());
        ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())));
        // Made here so that tests which write no file before Load still have a folder to preload.
        std::filesystem::create_directories(temp.Path("saves"));
    }
    void TearDown() override
    {
        // The save state has to go before the file system does. Fixture members are destroyed only
        // after TearDown, which would be too late.
        state.Reset();
        FileSystem::Shutdown();
    }
    // The returned reference belongs to the fixture and ends with the next Load or with TearDown.
    SaveState& Load()
    {
        state = ComPtr<SaveState>(new SaveState(1, String(temp.WinPath("saves").c_str())));
        state->Preload();
        return *state.Get();
    }

    TempFolder temp;
    ComPtr<SaveState> state;
};

TEST_F(SaveCacheTest, PreloadKeysFilesByRelativePathAndSkipsSettingsFiles)
{
    temp.Write("saves/savedata.bin", ZlibCompress("slot data"));
    // Valid zlib data, so it can only be left out because of its name; damaged.bin below is left
    // out because of its content.
    temp.Write("saves/settings.VDF", ZlibCompress("not a save"));
    temp.Write("saves/sub/name", ZlibCompress("nested"));
    temp.Write("saves/sub/deeper/x.dat", ZlibCompress(""));
    temp.Write("saves/damaged.bin", "not zlib at all");
    SaveState& cache = Load();

    std::set<std::string> keys;
    for (const SaveCacheEntry& entry : cache.Entries()) {
        keys.insert(entry.key.CStr());
        EXPECT_EQ(entry.state, SaveCacheUnchanged);
    }
    EXPECT_EQ(keys, (std::set<std::string>{"savedata.bin", "sub/name", "sub/deeper/x.dat"}));

    // Lookups ignore case, accept either slash and drop a leading one.
    EXPECT_EQ(Content(cache.Open(String("SAVEDATA.BIN"), false)), "slot data");
    EXPECT_EQ(Content(cache.Open(String("\\Sub\\NAME"), false)), "nested");
    EXPECT_EQ(Content(cache.Open(String(temp.WinPath("saves/sub/name").c_str()), false)), "nested")
        << "a host path inside the folder";
    EXPECT_FALSE(cache.Exists(String("settings.vdf")));
    EXPECT_FALSE(cache.Exists(String("damaged.bin")));

    StringArray names;
    // Lists direct files only: sub/deeper/x.dat and the folder deeper are both left out.
    cache.ListDirectory(String("SUB/"), names);
    ASSERT_EQ(names.Count(), 1u);
    EXPECT_STREQ(names[0].CStr(), "name");
    EXPECT_TRUE(cache.DirectoryExists(String("sub\\deeper")));
    EXPECT_FALSE(cache.DirectoryExists(String("deeper")));
}

TEST_F(SaveCacheTest, KeysFromPaths)
{
    SaveState& cache = Load();
    std::string root = temp.WinPath("saves");
    struct Case {
        std::string path;
        const char* key;
    } cases[] = {
        {"savedata.bin", "savedata.bin"},
        {"\\savedata.bin", "savedata.bin"},
        {"/a\\b/c", "a/b/c"},
        {"dir\\", "dir"},
        {root + "\\x\\y", "x/y"},
        {root, ""},
    };
    // For root + "\x\y" the folder prefix goes first, then the leading slash, and the backslash
    // turns into "/", giving "x/y". The folder itself has the empty key.
    for (const Case& c : cases)
        EXPECT_STREQ(cache.MakeKey(String(c.path.c_str())).CStr(), c.key) << c.path;
}

TEST_F(SaveCacheTest, WriteOutWritesOnlyWhatChangedAsAZlibStream)
{
    temp.Write("saves/savedata.bin", ZlibCompress("same"));
    SaveState& cache = Load();
    // A host file that the cache would overwrite if it wrote: its bytes tell whether a write happened.
    temp.Write("saves/savedata.bin", "marker");

    // The write lands at the start of the old content. Appending would give "samesame", which
    // counts as a change and would replace the marker.
    Put(cache.Open(String("savedata.bin"), true), "same");
    cache.FlushCacheThread();
    EXPECT_EQ(temp.Read("saves/savedata.bin"), "marker") << "same bytes: nothing written";

    MemoryStream* file = cache.Open(String("SaveData.bin"), true);
    Put(file, "new!");
    Put(cache.Open(String("fresh/one"), true), "created");
    cache.FlushCacheThread();
    EXPECT_EQ(ZlibUncompress(temp.Read("saves/savedata.bin")), "new!");
    EXPECT_EQ(ZlibUncompress(temp.Read("saves/fresh/one")), "created") << "missing folder made";

    temp.Write("saves/savedata.bin", "marker");
    cache.FlushCacheThread();
    EXPECT_EQ(temp.Read("saves/savedata.bin"), "marker") << "a second write-out without changes writes nothing";

    // Writes into a file still open after a write-out are written by the next one.
    Put(file, "more");
    cache.FlushCacheThread();
    // The write-out neither closes nor rewinds the stream: "more" goes in at position 4, behind
    // "new!".
    EXPECT_EQ(ZlibUncompress(temp.Read("saves/savedata.bin")), "new!more");
}

TEST_F(SaveCacheTest, DeleteRemovesTheHostFileAndTheEntryAtTheWriteOut)
{
    temp.Write("saves/a.bin", ZlibCompress("a"));
    temp.Write("saves/b.bin", ZlibCompress("b"));
    SaveState& cache = Load();
    cache.Delete(String("A.BIN"));
    EXPECT_TRUE(temp.Exists("saves/a.bin")) << "nothing happens before the write-out";
    cache.FlushCacheThread();
    EXPECT_FALSE(temp.Exists("saves/a.bin"));
    EXPECT_FALSE(cache.Exists(String("a.bin")));
    // Guards the index below, and shows that the removed entry leaves no gap in the list.
    ASSERT_EQ(cache.Entries().Count(), 1u);
    EXPECT_STREQ(cache.Entries()[0].key.CStr(), "b.bin");
}

TEST_F(SaveCacheTest, MoveCarriesTheContentAndLeavesNoSource)
{
    temp.Write("saves/from.bin", ZlibCompress("payload"));
    SaveState& cache = Load();
    // The target holds 20 bytes and the payload 7, so a move that overwrote without cutting would
    // leave 13 old bytes behind.
    Put(cache.Open(String("dir/to.bin"), true), "a longer old content");
    EXPECT_TRUE(cache.Move(String("from.bin"), String("dir\\to.bin")));
    EXPECT_FALSE(cache.Move(String("never.bin"), String("x.bin")));
    EXPECT_FALSE(cache.Exists(String("x.bin")));
    cache.FlushCacheThread();
    EXPECT_FALSE(temp.Exists("saves/from.bin"));
    EXPECT_EQ(ZlibUncompress(temp.Read("saves/dir/to.bin")), "payload");
}

// A failed host write must not count as saved: the file stays changed and the next write-out retries.
TEST_F(SaveCacheTest, FailedHostWriteIsRetriedAtTheNextWriteOut)
{
    temp.Write("saves/slot.bin", ZlibCompress("old"));
    SaveState& cache = Load();
    Put(cache.Open(String("slot.bin"), true), "new");
    // A folder where the file should be makes the host refuse the write.
    std::filesystem::remove(temp.Path("saves/slot.bin"));
    std::filesystem::create_directories(temp.Path("saves/slot.bin/blocker"));
    EXPECT_FALSE(cache.FlushCacheThread()) << "the write-out says it failed";
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path("saves/slot.bin")));

    std::filesystem::remove_all(temp.Path("saves/slot.bin"));
    // Nothing is written to the cache in between, so this success depends on the entry having
    // stayed changed after the failure.
    EXPECT_TRUE(cache.FlushCacheThread());
    EXPECT_EQ(ZlibUncompress(temp.Read("saves/slot.bin")), "new");
    EXPECT_TRUE(cache.FlushCacheThread()) << "nothing left to write";
}

// Emptying a file and opening it again for writing starts from the emptied content, not the old tail.
TEST_F(SaveCacheTest, ReopeningForWritingKeepsAnUnsavedTruncation)
{
    temp.Write("saves/slot.bin", ZlibCompress("0123456789"));
    SaveState& cache = Load();
    MemoryStream* file = cache.Open(String("slot.bin"), true);
    file->Seek(0, SeekStart);
    file->Truncate();
    MemoryStream* again = cache.Open(String("slot.bin"), true);
    EXPECT_EQ(again, file) << "a file info from the earlier open stays valid";
    // The position is 0 and the content empty. Had the reopen brought back the saved bytes, the
    // result would be "ab23456789".
    Put(again, "ab");
    EXPECT_EQ(Content(file), "ab");
    cache.FlushCacheThread();
    EXPECT_EQ(ZlibUncompress(temp.Read("saves/slot.bin")), "ab");
}

} // namespace
