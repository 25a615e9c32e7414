/*
 * Checks how HostFile opens, reads, writes, seeks, truncates and replaces files on disk, and how
 * HostFileSystem finds a file from a Windows-style path. Each test works in its own TempFolder,
 * does its work through the engine's file object and then compares the result with what the folder
 * really holds. Where a file is replaced, the moment of Close matters, since the new content takes
 * the old one's place only then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/files/HostFile.h"
#include "engine/files/HostFileSystem.h"
#include "support/TempFolder.h"

namespace {

// Reads the whole file whatever its position was, and leaves the position after the last byte
// read. The text is cut to the count Read returns, so a short read shows up as missing text
// instead of zero bytes.
std::string ReadByLength(File& file)
{
    std::string out(size_t(file.GetLength()), '\0');
    file.Seek(0, SeekStart);
    out.resize(file.Read(out.data(), uint32_t(out.size())));
    return out;
}

// Counts the direct entries of a folder without going into subfolders. The replace test uses it to
// notice a work file left beside the real one.
size_t EntriesIn(const std::string& folder)
{
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it)
        ++n;
    return n;
}

TEST(HostFile, OpenFlagsChooseAccessAndTheCreationRule)
{
    TempFolder dir;
    ASSERT_TRUE(dir.Ok());
    // By these rows, 0x1 gives reading, 0x2 writing, 0x4 lets a missing file be made and 0x8
    // empties an existing one. Without 0x1 or 0x2 nothing opens, and 0xC leaves "old" intact
    // because the open fails before anything is emptied. 0xA empties an existing file but does not
    // make a missing one.
    struct Case {
        uint32_t flags;
        bool existing;
        bool opens;
        bool writable;
        const char* contentAfter; // null: the file does not exist afterwards
    } cases[] = {
        {0x1, true, true, false, "old"},
        {0x3, true, true, false, "old"}, // read wins over write
        {0x0, true, false, false, "old"},
        {0x4, true, false, false, "old"},
        {0xC, true, false, false, "old"},
        {0x1, false, false, false, nullptr},
        {0x2, false, false, false, nullptr},
        {0xA, false, false, false, nullptr},
        {0x2, true, true, true, "old"},
        {0x6, false, true, true, ""},
        {0x6, true, true, true, "old"},
        {0xA, true, true, true, ""},
        {0xE, false, true, true, ""},
    };
    // Each row gets a file of its own, f0, f1 and so on, so no row sees what an earlier one left.
    int i = 0;
    for (const Case& c : cases) {
        std::string name = "f" + std::to_string(i++);
        if (c.existing)
            dir.Write(name, "old");
        HostFile file;
        EXPECT_EQ(file.Open(String(dir.WinPath(name).c_str()), c.flags), c.opens) << name;
        EXPECT_EQ(file.IsOpen(), c.opens) << name;
        if (c.opens) {
            EXPECT_EQ(file.openFlags, c.flags);
            EXPECT_STREQ(file.name.CStr(), dir.WinPath(name).c_str());
            EXPECT_EQ(file.Write("", 0), 0u);
            // A byte written at the end and cut off again shows write access without changing the file.
            file.Seek(0, SeekEnd);
            uint32_t put = file.Write("x", 1);
            EXPECT_EQ(put, c.writable ? 1u : 0u) << name;
            if (put == 1) {
                // Truncate cuts at the current position. For "old" the extra byte goes to offset
                // 3, the seek steps back from 4 to 3, and the cut restores the three bytes.
                file.Seek(-1, SeekCurrent);
                EXPECT_TRUE(file.Truncate());
            }
        }
        // Rows whose open failed come through here as well, so Close has to accept a file that was
        // never opened.
        file.Close();
        EXPECT_FALSE(file.IsOpen());
        if (c.contentAfter == nullptr)
            EXPECT_FALSE(dir.Exists(name)) << name;
        else
            EXPECT_EQ(dir.Read(name), c.contentAfter) << name;
    }
}

TEST(HostFile, SeeksReportsLengthAndEndAndClones)
{
    TempFolder dir;
    dir.Write("data.bin", "0123456789");
    HostFile file;
    ASSERT_TRUE(file.Open(String(dir.WinPath("data.bin").c_str()), 0x1));
    EXPECT_EQ(file.Seek(4, SeekStart), 4u);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.Tell(), 4u) << "GetLength puts the pointer back";
    EXPECT_EQ(file.Seek(-2, SeekEnd), 8u);
    EXPECT_EQ(file.Seek(1, SeekCurrent), 9u);
    EXPECT_FALSE(file.IsEof());
    char c;
    EXPECT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, '9');
    // The end is reported as soon as the position equals the length; no failed read is needed
    // first.
    EXPECT_TRUE(file.IsEof());
    EXPECT_EQ(file.Read(&c, 1), 0u);
    // 10 - 20 lies before the start, so the call fails and, as the next check shows, the position
    // stays at 10.
    EXPECT_EQ(file.Seek(-20, SeekCurrent), kFileError64) << "before the start";
    EXPECT_EQ(file.Tell(), 10u);
    // An origin that is not one of the three gives 0, not the error value, so a caller cannot tell
    // it from a seek to the start.
    EXPECT_EQ(file.Seek(0, 7), 0u) << "unknown origin";
    EXPECT_GT(file.GetWriteTime(), 116444736000000000ull) << "after 1970 in 100 ns units since 1601";

    RefPtr<File> clone = file.Clone();
    ASSERT_TRUE(clone);
    // The clone has a position of its own that starts at 0, although the original stands at 10.
    EXPECT_EQ(clone->Tell(), 0u);
    EXPECT_EQ(ReadByLength(*clone), "0123456789");

    file.Close();
    // A closed file answers 0 for position, length and reads, without the error values.
    EXPECT_EQ(file.Tell(), 0u);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.Read(&c, 1), 0u);
    EXPECT_FALSE(file.Flush());
    EXPECT_FALSE(file.Truncate());
}

TEST(HostFile, OverlappedAccessUsesItsOwnPosition)
{
    TempFolder dir;
    HostFile file;
    // The flags are those of write and create, 0x6, with 0x10000 added. Windows keeps no file
    // pointer for an overlapped handle, so the position has to be carried by the object and passed
    // with each transfer.
    ASSERT_TRUE(file.Open(String(dir.WinPath("o.bin").c_str()), 0x10006));
    EXPECT_EQ(file.Write("abcdef", 6), 6u);
    EXPECT_EQ(file.Tell(), 6u);
    EXPECT_EQ(file.Seek(2, SeekStart), 2u);
    EXPECT_EQ(file.Write("XY", 2), 2u);
    EXPECT_EQ(file.Seek(-1, SeekEnd), 5u);
    char c;
    // Reading works although 0x1 is not among the flags.
    EXPECT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'f');
    EXPECT_TRUE(file.IsEof());
    file.Seek(3, SeekStart);
    // The two writes have left "abXYef"; cutting at position 3 keeps "abX".
    EXPECT_TRUE(file.Truncate());
    file.Close();
    EXPECT_EQ(dir.Read("o.bin"), "abX");
}

TEST(HostFile, ReplacingAFileKeepsTheOldContentUntilClose)
{
    TempFolder dir;
    dir.Write("save.dat", "old content");
    {
        HostFile file;
        ASSERT_TRUE(file.Open(String(dir.WinPath("save.dat").c_str()), 0xE));
        EXPECT_EQ(file.Write("new", 3), 3u);
        EXPECT_EQ(file.GetLength(), 3u);
        // Until Close the new bytes are kept away from the real name, so a program that stops
        // halfway through a save still has the old file.
        EXPECT_EQ(dir.Read("save.dat"), "old content");
        file.Close();
        EXPECT_EQ(dir.Read("save.dat"), "new");
    }
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "nothing is left beside the file";

    // The destructor closes too; a file that was missing exists from the open on.
    {
        HostFile file;
        ASSERT_TRUE(file.Open(String(dir.WinPath("fresh.dat").c_str()), 0xE));
        // There is no old content to protect here, so the name appears at once.
        EXPECT_TRUE(dir.Exists("fresh.dat"));
        file.Write("abc", 3);
    }
    EXPECT_EQ(dir.Read("fresh.dat"), "abc");
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);

    // A missing folder or a folder in the way fails the open and leaves nothing behind.
    HostFile file;
    EXPECT_FALSE(file.Open(String(dir.WinPath("none/x.dat").c_str()), 0xE));
    std::filesystem::create_directory(dir.Path("folder"));
    EXPECT_FALSE(file.Open(String(dir.WinPath("folder").c_str()), 0xE));
    EXPECT_FALSE(file.Open(String(dir.WinPath("folder").c_str()), 0x1));
    // The three entries are save.dat, fresh.dat and the folder itself; the failed opens have added
    // none.
    EXPECT_EQ(EntriesIn(dir.Path()), 3u);
}

TEST(HostFile, PathsUseBackslashesDriveLettersAndAnyLetterCase)
{
    TempFolder dir;
    dir.Write("Data/Save.BIN", "saved");
    HostFileSystem host;
    // The rows reach one file by its exact name, in another letter case, with a drive letter in
    // front of a full path, and with forward slashes.
    struct Case {
        std::string path;
    } cases[] = {
        {dir.WinPath("Data\\Save.BIN")},
        {dir.WinPath("data\\save.bin")},
        {"C:" + dir.WinPath("DATA\\SAVE.bin")},
        {dir.Path("data/SAVE.BIN")},
    };
    for (const Case& c : cases) {
        RefPtr<File> file = host.Open(String(c.path.c_str()), 0x1);
        ASSERT_TRUE(file) << c.path;
        EXPECT_EQ(ReadByLength(*file), "saved") << c.path;
    }
    // A new file is made under its own name inside the folder that was found.
    RefPtr<File> made = host.Open(String(dir.WinPath("DATA\\New.txt").c_str()), 0x6);
    ASSERT_TRUE(made);
    made->Write("n", 1);
    // This drops the only reference, which closes the file before its content is read back.
    made.Reset();
    EXPECT_EQ(dir.Read("Data/New.txt"), "n");
    EXPECT_FALSE(host.Open(String(dir.WinPath("data\\missing.bin").c_str()), 0x1));
}

} // namespace
