/*
 * Exercises the Win32 file calls on real files in a temporary folder: opening rules, handle
 * checks, path translation with lookup that ignores case, folder searches and mapped views. Tests
 * take Windows-style paths from the folder helper, widen them, and compare results together with
 * the GetLastError code. Where a call should change a file, the content is read back through the
 * helper.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/FileApi.h"
#include "platform/win32/FileMapping.h"
#include "platform/win32/FindFile.h"
#include "platform/win32/HostPath.h"
#include "platform/win32/SystemInfo.h"
#include "support/TempFolder.h"

namespace {

// Widens byte by byte without decoding, so it fits ASCII paths only: a two-byte UTF-8 character
// would come out as two units.
std::u16string Wide(const std::string& path)
{
    std::u16string out;
    // Going through uint8_t keeps bytes from 0x80 up from being sign-extended to 0xFFxx where char
    // is signed.
    for (char c : path)
        out += char16_t(uint8_t(c));
    return out;
}

TEST(Win32Files, CreationRulesAndTheirErrors)
{
    TempFolder dir;
    dir.Write("there", "content");
    // Files made by earlier cases stay in the folder, so a case that creates one needs a name not
    // used before; only "there" is reset.
    struct Case {
        const char* name;
        DWORD access;
        DWORD disposition;
        bool opens;
        DWORD error;
        const char* contentAfter; // null: missing afterwards
    } cases[] = {
        {"there", GENERIC_READ, CREATE_NEW, false, ERROR_FILE_EXISTS, "content"},
        {"new1", GENERIC_WRITE, CREATE_NEW, true, ERROR_SUCCESS, ""},
        {"there", GENERIC_WRITE, OPEN_ALWAYS, true, ERROR_SUCCESS, "content"},
        {"new2", GENERIC_WRITE, OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
        {"missing", GENERIC_READ, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
        {"nofolder/x", GENERIC_READ, OPEN_EXISTING, false, ERROR_PATH_NOT_FOUND, nullptr},
        {"there", GENERIC_READ, TRUNCATE_EXISTING, false, ERROR_INVALID_PARAMETER, "content"},
        {"there", 0, OPEN_EXISTING, false, ERROR_ACCESS_DENIED, "content"},
        {"there", GENERIC_READ | GENERIC_WRITE, TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
    };
    for (const Case& c : cases) {
        std::u16string path = Wide(dir.WinPath(c.name));
        // Matches no expected code, so a successful open has to set ERROR_SUCCESS itself for the
        // check below to pass.
        SetLastError(12345);
        HANDLE h = CreateFileW(path.c_str(), c.access, FILE_SHARE_READ, nullptr, c.disposition, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.name << " " << c.disposition;
        EXPECT_EQ(GetLastError(), c.error) << c.name << " " << c.disposition;
        if (h != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(h));
        }
        if (c.contentAfter == nullptr)
            EXPECT_FALSE(dir.Exists(c.name)) << c.name;
        else
            EXPECT_EQ(dir.Read(c.name), c.contentAfter) << c.name;
        // Put the file back for the next case.
        dir.Write("there", "content");
    }
}

TEST(Win32Files, HandlesAreCheckedAndClosedOnce)
{
    TempFolder dir;
    dir.Write("f", "abc");
    std::u16string path = Wide(dir.WinPath("f"));
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    char buffer[8];
    DWORD got = 0;
    EXPECT_FALSE(WriteFile(h, "x", 1, &got, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(ReadFile(h, buffer, 8, &got, nullptr));
    EXPECT_EQ(got, 3u);
    // The first read asked for 8 bytes and got the 3 there are, which left the position at the end
    // of the file.
    EXPECT_TRUE(ReadFile(h, buffer, 8, &got, nullptr));
    EXPECT_EQ(got, 0u) << "a read at the end succeeds with nothing";
    LARGE_INTEGER distance;
    distance.QuadPart = -1;
    EXPECT_FALSE(SetFilePointerEx(h, distance, nullptr, FILE_BEGIN));
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReadFile(h, buffer, 1, &got, nullptr));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));

    // A folder is not a file, and a search handle is not a file handle.
    EXPECT_EQ(CreateFileW(Wide(dir.WinPath()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(Wide(dir.WinPath("*")).c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReadFile(search, buffer, 1, &got, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(FindClose(search));
}

TEST(Win32Files, PathsAreTranslatedAndMissesRetryWithoutCase)
{
    // The drive letter is dropped and backslashes become slashes; a bare drive gives the root, and
    // a relative path stays relative.
    EXPECT_EQ(TranslateWindowsPath(u"C:\\game\\data\\x.bin"), "/game/data/x.bin");
    EXPECT_EQ(TranslateWindowsPath(u"d:"), "/");
    EXPECT_EQ(TranslateWindowsPath(u"rel\\x"), "rel/x");
    // A lone high surrogate has no valid UTF-8 form, so this shows that both directions keep it,
    // beside a proper pair.
    EXPECT_EQ(WideFromHostUtf8(HostUtf8FromWide(u"\U0001F600\xD800x")), std::u16string(u"\U0001F600\xD800x"));

    TempFolder dir;
    dir.Write("Saves/Slot1/Game.SAV", "1");
    // A name that merely begins with slot1 must not be taken for the folder.
    dir.Write("Saves/slot1x", "");
    EXPECT_EQ(ResolveHostPath(dir.Path("saves/SLOT1/game.sav")), dir.Path("Saves/Slot1/Game.SAV"));
    // The missing part is kept as given below the folders that were found.
    EXPECT_EQ(ResolveHostPath(dir.Path("SAVES/slot1/New/x.sav")), dir.Path("Saves/Slot1/New/x.sav"));
    // Of two names equal without case, the exact one wins, then the smallest in byte order.
    dir.Write("Saves/slot1/other", "");
    EXPECT_EQ(ResolveHostPath(dir.Path("Saves/slot1")), dir.Path("Saves/slot1"));
    // SLOT1 matches neither folder exactly. 'S' (0x53) comes before 's' (0x73) in byte order, so
    // Slot1 is chosen. Both folders exist side by side only on a file system that tells case
    // apart.
    EXPECT_EQ(ResolveHostPath(dir.Path("Saves/SLOT1")), dir.Path("Saves/Slot1"));

    DWORD attributes = GetFileAttributesW(Wide(dir.WinPath("SAVES\\SLOT1\\GAME.SAV")).c_str());
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesW(Wide(dir.WinPath("saves")).c_str()), FILE_ATTRIBUTE_DIRECTORY);

    char16_t module[4];
    // The path is cut to three units and a terminator, and the return value is the buffer size,
    // not the length of the text.
    EXPECT_EQ(GetModuleFileNameW(nullptr, module, 4), 4u);
    EXPECT_EQ(module[0], u'\\');
    EXPECT_EQ(module[3], 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    char16_t small[2];
    // With too little room the call returns the size needed including the terminator; with enough
    // room it returns the length without it, hence needed - 1 below.
    DWORD needed = GetCurrentDirectoryW(2, small);
    std::vector<char16_t> full(needed);
    EXPECT_EQ(GetCurrentDirectoryW(needed, full.data()), needed - 1);
    EXPECT_EQ(full[0], u'\\');
}

TEST(Win32Files, SearchesListDotsAndSortWithoutCase)
{
    TempFolder dir;
    dir.Write("b.txt", "");
    dir.Write("A.txt", "");
    dir.Write("c.dat", "");
    std::filesystem::create_directory(dir.Path("Sub"));
    auto list = [&](const std::string& pattern) {
        std::vector<std::string> names;
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW(Wide(dir.WinPath(pattern)).c_str(), &data);
        // Leaves before any other search call can replace the error code, which the callers check
        // after an empty list.
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do
            names.push_back(HostUtf8FromWide(data.cFileName));
        while (FindNextFileW(search, &data));
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        FindClose(search);
        return names;
    };
    // Byte order would put Sub before b.txt; ignoring case puts it last. The pattern also matches
    // Sub, which has no dot in its name.
    EXPECT_EQ(list("*.*"), (std::vector<std::string>{".", "..", "A.txt", "b.txt", "c.dat", "Sub"}));
    EXPECT_EQ(list("*.TXT"), (std::vector<std::string>{"A.txt", "b.txt"}));
    EXPECT_EQ(list("?.dat"), (std::vector<std::string>{"c.dat"}));
    EXPECT_TRUE(list("*.none").empty());
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A missing folder is told apart from an existing folder without a match, which gave
    // ERROR_FILE_NOT_FOUND above.
    EXPECT_TRUE(list("missing\\*.*").empty());
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Win32Files, ViewsStartOnTheGranularityAndGrowWritableFiles)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    EXPECT_EQ(info.dwAllocationGranularity % info.dwPageSize, 0u);
    EXPECT_GE(info.dwNumberOfProcessors, 1u);

    TempFolder dir;
    std::u16string path = Wide(dir.WinPath("m.bin"));
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr) << "empty file";
    EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
    // Ten bytes past one granule, so that a view can start at the second granule and cover exactly
    // those ten.
    DWORD size = info.dwAllocationGranularity + 10;
    // A size beyond the end of the file grows the file at once, before any view exists, as the
    // length check below shows.
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, size, nullptr);
    ASSERT_NE(mapping, nullptr);
    LARGE_INTEGER length;
    EXPECT_TRUE(GetFileSizeEx(file, &length));
    EXPECT_EQ(length.QuadPart, size);
    // View offsets must be multiples of the allocation granularity, so this expects a granularity
    // that does not divide 4096.
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 4096, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MAPPED_ALIGNMENT);
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, size + 1), nullptr);
    // A length of 0 maps from the offset to the end of the mapping, here the last ten bytes.
    auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, info.dwAllocationGranularity, 0));
    ASSERT_NE(view, nullptr);
    memcpy(view, "0123456789", 10);
    // The address may lie inside the view, whereas unmapping below is given the view's start.
    EXPECT_TRUE(FlushViewOfFile(view + 3, 0));
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_FALSE(UnmapViewOfFile(view));
    EXPECT_TRUE(CloseHandle(mapping));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(dir.Read("m.bin").substr(info.dwAllocationGranularity), "0123456789");
}

} // namespace
