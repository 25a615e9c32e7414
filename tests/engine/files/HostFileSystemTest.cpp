/*
 * Checks path handling, unique names, folder creation, copying and moving, and directory listing
 * in HostFileSystem, together with the wildcard matcher of FileEnumerator. The pure string rules
 * run from tables of inputs and expected results. The rules that touch the disk run inside a
 * TempFolder, which supplies the same place both as a backslash path for the engine and as a host
 * path for std::filesystem. One test replaces the folder-making call with a recorder, so the order
 * of the walk can be seen without a disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/HostFileSystem.h"
#include "support/TempFolder.h"
#include "support/engine/StringText.h"

namespace {

// A host driver that records folder creation instead of making folders.
class RecordingDriver : public HostFileSystem {
public:
    // Holds the paths in the order of the calls, which is what the walk test compares.
    std::vector<std::string> created;
    // Overrides the single-folder step that CreateDirectories calls for each level. Returning true
    // lets the walk go on to the next level, since a failed level would end it early.
    bool CreateDirectory(const String& path) override
    {
        created.push_back(path.CStr());
        return true;
    }
};

TEST(HostFileSystem, JoinPathNormalisesSeparatorsAndKeepsAbsolutePaths)
{
    HostFileSystem host;
    // An absolute path wins over the base and comes back untouched, so "/data/x.bin" keeps its
    // forward slashes. A relative one is joined and has its separators turned to backslashes. A
    // base that already ends in a separator gets no second one, an empty base adds none, and an
    // empty path still leaves the separator after the base.
    struct Case {
        const char* base;
        const char* path;
        const char* joined;
    } cases[] = {
        {"C:/game", "data/x.bin", "C:\\game\\data\\x.bin"},
        {"C:/game", "/data/x.bin", "/data/x.bin"},
        {"C:/game", "D:\\x.bin", "D:\\x.bin"},
        {"C:/game", "\\x.bin", "\\x.bin"},
        {"C:\\game\\", "a/b\\c", "C:\\game\\a\\b\\c"},
        {"", "a/b", "a\\b"},
        {"base", "", "base\\"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(host.JoinPath(String(c.base), String(c.path), false).CStr(), c.joined) << c.base << " + " << c.path;

    // The joined path must fit maxPath (260) bytes with its terminator; a longer one is refused, not cut.
    std::string base(250, 'b');
    // 250 bytes of base, one separator and 8 bytes of path make 259, which with the terminator
    // fills the 260 exactly.
    EXPECT_EQ(host.JoinPath(S(base), S(std::string(8, 'p')), false).Length(), 259u);
    // One byte more needs 261 with the terminator, and the result is an empty string.
    EXPECT_TRUE(host.JoinPath(S(base), S(std::string(9, 'p')), false).IsEmpty());

    // The relative form: ".." for each component of the base below the common part.
    EXPECT_STREQ(host.JoinPath(String("C:\\game\\data"), String("c:/game/save/x.bin"), true).CStr(),
                 "..\\save\\x.bin");
    // Paths on different drives have no common part, so no relative form exists and the full path
    // is returned.
    EXPECT_STREQ(host.JoinPath(String("C:\\game"), String("D:\\x.bin"), true).CStr(), "D:\\x.bin");
}

TEST(HostFileSystem, SplitsPathsLikeTheRuntime)
{
    HostFileSystem host;
    // The extension starts after the last dot of the file part, so "archive.tar.gz" splits into
    // "archive.tar" and "gz", and it is given without the dot. The dot in "dir.d\name" belongs to
    // the folder and yields no extension. The directory keeps its trailing separator, and a bare
    // drive counts as directory with no file name.
    struct Case {
        const char* path;
        const char* file;
        const char* base;
        const char* directory;
        const char* extension;
    } cases[] = {
        {"C:\\game\\data\\x.bin", "x.bin", "x", "C:\\game\\data\\", "bin"},
        {"dir/sub/archive.tar.gz", "archive.tar.gz", "archive.tar", "dir/sub/", "gz"},
        {"noext", "noext", "noext", "", ""},
        {"dir.d\\name", "name", "name", "dir.d\\", ""},
        {"D:", "", "", "D:", ""},
    };
    for (const Case& c : cases) {
        String path(c.path);
        EXPECT_STREQ(host.GetFileName(path).CStr(), c.file) << c.path;
        EXPECT_STREQ(host.GetBaseName(path).CStr(), c.base) << c.path;
        EXPECT_STREQ(host.GetDirectory(path).CStr(), c.directory) << c.path;
        EXPECT_STREQ(host.GetExtension(path).CStr(), c.extension) << c.path;
    }
    // A name longer than the runtime's 256-byte part is refused.
    String longName(("dir\\" + std::string(300, 'n') + ".txt").c_str());
    // The name is 304 bytes with its extension. The whole split fails, so GetDirectory is empty
    // too, although "dir\" by itself would fit.
    EXPECT_TRUE(host.GetFileName(longName).IsEmpty());
    EXPECT_TRUE(host.GetDirectory(longName).IsEmpty());

    EXPECT_TRUE(host.IsAbsolute(String("\\x")));
    EXPECT_TRUE(host.IsAbsolute(String("/x")));
    // A drive letter is enough to count as absolute, even with no separator after the colon.
    EXPECT_TRUE(host.IsAbsolute(String("C:x")));
    EXPECT_FALSE(host.IsAbsolute(String("x\\y")));
    EXPECT_FALSE(host.IsAbsolute(String("")));

    // The base folder is the program's folder, in Windows form.
    String base = host.GetBaseFolder();
    ASSERT_GT(base.Length(), 1u);
    EXPECT_TRUE(base.EndsWith("\\"));
    // 9 has the bit of value 2 clear, so the check of that bit below can pass only if GetInfo has
    // written the kind.
    uint32_t kind = 9;
    // The time and size outputs are optional: a caller that wants just the kind passes null for
    // both.
    EXPECT_TRUE(host.GetInfo(base, kind, nullptr, nullptr));
    EXPECT_EQ(kind & 2, 2u);
    EXPECT_TRUE(host.GetVolumeName().IsEmpty());
}

TEST(HostFileSystem, SanitizeNameReplacesAllButSafeCharacters)
{
    HostFileSystem host;
    // Letters, digits, dot and underscore stay, and a space stays only when allowed. Replacement
    // works on bytes, not characters: the last letter of "caf\xC3\xA9" is two bytes in UTF-8 and
    // so becomes two underscores. The result tells whether anything was replaced, hence false for
    // the empty name.
    struct Case {
        const char* in;
        bool allowSpace;
        const char* out;
        bool replaced;
    } cases[] = {
        {"a b?c", false, "a_b_c", true},
        {"a b?c", true, "a b_c", true},
        {"Save_01.dat", false, "Save_01.dat", false},
        {"..\\x/y:z", false, ".._x_y_z", true},
        {"caf\xC3\xA9", false, "caf__", true},
        {"", false, "", false},
    };
    for (const Case& c : cases) {
        // SanitizeName changes the text in place, so each literal is first copied to a writable
        // array. The longest row, "Save_01.dat", needs 12 bytes with its terminator.
        char buffer[32];
        strcpy(buffer, c.in);
        EXPECT_EQ(host.SanitizeName(buffer, c.allowSpace, '_'), c.replaced) << c.in;
        EXPECT_STREQ(buffer, c.out) << c.in;
    }
}

TEST(HostFileSystem, UniqueNamesCountUpFromOne)
{
    TempFolder dir;
    HostFileSystem host;
    String folder(dir.WinPath().c_str());
    // The plain name is tried first; a number is added only once that name is taken.
    EXPECT_STREQ(host.MakeUniqueFileName(folder, String("shot"), String("png")).CStr(), dir.WinPath("shot.png").c_str());
    dir.Write("shot.png", "");
    EXPECT_STREQ(host.MakeUniqueFileName(folder, String("shot"), String("png")).CStr(), dir.WinPath("shot1.png").c_str());
    dir.Write("shot1.png", "");
    dir.Write("shot2.png", "");
    // With shot, shot1 and shot2 taken, the first free number is 3.
    EXPECT_STREQ(host.MakeUniqueFileName(folder, String("shot"), String("png")).CStr(), dir.WinPath("shot3.png").c_str());

    // Without an extension the number still goes in; a '%' in the name is only a character, and the
    // name is sanitised.
    dir.Write("log", "");
    EXPECT_STREQ(host.MakeUniqueFileName(folder, String("log"), String("")).CStr(), dir.WinPath("log1").c_str());
    dir.Write("100_s_n.txt", "");
    // Sanitising turns "100%s%n" into "100_s_n", which is taken, so the number follows it. If the
    // percent signs reached a formatting call, they would ask for arguments that are not there.
    EXPECT_STREQ(host.MakeUniqueFileName(folder, String("100%s%n"), String("txt")).CStr(),
                 dir.WinPath("100_s_n1.txt").c_str());

    // A pattern without a number has one candidate: taken means no name, not an endless search.
    EXPECT_TRUE(host.MakeUniqueName(folder, String("shot.png")).IsEmpty());
    // Here "%d" in the caller's pattern marks where the number goes, and counting starts at 1 even
    // though no "pic" file exists.
    EXPECT_STREQ(host.MakeUniqueName(folder, String("pic%d.png")).CStr(), dir.WinPath("pic1.png").c_str());

    String temp = host.MakeTempName();
    uint32_t kind;
    EXPECT_FALSE(temp.IsEmpty());
    // The name is only proposed: no file has been made under it yet.
    EXPECT_FALSE(host.GetInfo(temp, kind, nullptr, nullptr));
    // The first name is still free on disk, so two calls in a row differ by more than a test for
    // existing files.
    EXPECT_NE(std::string(temp.CStr()), std::string(host.MakeTempName().CStr()));
}

TEST(HostFileSystem, CreateDirectoriesWalksFromTheOutermostFolder)
{
    RecordingDriver driver;
    EXPECT_TRUE(driver.CreateDirectories(String("a/b\\c")));
    // Each level is passed as the whole path so far, parents first, because a folder can only be
    // made inside one that exists. The forward slash has become a backslash by then.
    EXPECT_EQ(driver.created, (std::vector<std::string>{"a", "a\\b", "a\\b\\c"}));

    driver.created.clear();
    // The leading separator does not count as a folder of its own, and neither does the empty part
    // between the doubled separators or after the last one. The doubled pair stays in the path
    // that is passed on, as "\top\\x".
    EXPECT_TRUE(driver.CreateDirectories(String("\\top//x\\")));
    EXPECT_EQ(driver.created, (std::vector<std::string>{"\\top", "\\top\\\\x"}));

    // A path that does not fit the 255-byte walk is refused before any folder is made.
    driver.created.clear();
    // The path is 262 bytes long. Its first level, "a", would fit, yet it must not be made either,
    // or a refused call would leave half a tree behind.
    EXPECT_FALSE(driver.CreateDirectories(S("a\\" + std::string(260, 'b'))));
    EXPECT_TRUE(driver.created.empty());

    TempFolder dir;
    HostFileSystem host;
    EXPECT_TRUE(host.CreateDirectories(S(dir.WinPath("x\\y\\z"))));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("x/y/z")));
    // A folder that is already there counts as success; without that, the walk would stop at its
    // first existing parent.
    EXPECT_TRUE(host.CreateDirectory(S(dir.WinPath("x"))));
    dir.Write("file", "");
    // A file under the same name is a failure, both as the last level and, in the next check, as a
    // parent.
    EXPECT_FALSE(host.CreateDirectory(S(dir.WinPath("file"))));
    EXPECT_FALSE(host.CreateDirectories(S(dir.WinPath("file\\below"))));
}

TEST(HostFileSystem, CopyReplacesMoveDoesNotAndInfoTellsKinds)
{
    TempFolder dir;
    HostFileSystem host;
    dir.Write("a.txt", "aaa");
    dir.Write("b.txt", "bb");
    EXPECT_TRUE(host.Copy(S(dir.WinPath("a.txt")), S(dir.WinPath("b.txt"))));
    EXPECT_EQ(dir.Read("b.txt"), "aaa");
    // Move refuses a target that exists and leaves the source where it was, which is why the next
    // move can still find b.txt.
    EXPECT_FALSE(host.Move(S(dir.WinPath("b.txt")), S(dir.WinPath("a.txt"))));
    EXPECT_TRUE(host.Move(S(dir.WinPath("b.txt")), S(dir.WinPath("c.txt"))));
    EXPECT_FALSE(dir.Exists("b.txt"));
    EXPECT_TRUE(host.Delete(S(dir.WinPath("c.txt"))));
    EXPECT_FALSE(host.Delete(S(dir.WinPath("c.txt"))));
    // A path longer than the 259 units these calls take is refused rather than cut.
    EXPECT_FALSE(host.Copy(S(dir.WinPath("a.txt")), S(dir.WinPath(std::string(270, 'n')))));

    std::filesystem::create_directory(dir.Path("sub"));
    dir.Write("ro.txt", "r");
    std::filesystem::permissions(dir.Path("ro.txt"), std::filesystem::perms::owner_read);
    // In the kind, 1 marks a file that cannot be written and 2 a folder; an ordinary file has 0. A
    // folder reports size 0.
    struct Case {
        const char* name;
        bool exists;
        uint32_t kind;
        uint64_t size;
    } cases[] = {
        {"a.txt", true, 0, 3}, {"ro.txt", true, 1, 1}, {"sub", true, 2, 0}, {"gone", false, 0, 0},
    };
    for (const Case& c : cases) {
        // The outputs start at values no row expects, so one that GetInfo leaves unset fails its
        // check.
        uint32_t kind = 99;
        uint64_t size = 99;
        uint64_t time = 0;
        EXPECT_EQ(host.GetInfo(S(dir.WinPath(c.name)), kind, &time, &size), c.exists) << c.name;
        if (c.exists) {
            EXPECT_EQ(kind, c.kind) << c.name;
            EXPECT_EQ(size, c.size) << c.name;
            EXPECT_NE(time, 0u);
        }
    }
}

TEST(DirectoryEnumerator, ListsEntriesWithoutDotsAndMatchesPatterns)
{
    TempFolder dir;
    dir.Write("x.txt", "12345");
    dir.Write("y.dat", "");
    std::filesystem::create_directory(dir.Path("sub"));
    HostFileSystem host;
    // One trailing separator is dropped from the folder.
    RefPtr<FileEnumerator> list = host.CreateEnumerator(S(dir.WinPath() + "\\"));
    ASSERT_TRUE(list);
    // Before the first Next there is no current entry: the path is empty and the size is -1, which
    // keeps it apart from an empty file's 0.
    EXPECT_TRUE(list->GetPath().IsEmpty());
    EXPECT_EQ(list->GetSize(), -1);

    std::vector<std::string> names;
    while (list->Next()) {
        std::string name = list->GetName().CStr();
        names.push_back(name);
        EXPECT_STREQ(list->GetPath().CStr(), dir.WinPath(name).c_str());
        EXPECT_EQ(list->IsDirectory(), name == "sub");
        EXPECT_EQ(list->GetSize(), name == "x.txt" ? 5 : 0);
    }
    // The file system promises no order for its entries, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"sub", "x.txt", "y.dat"}));
    EXPECT_FALSE(list->Next());

    // Matching covers the whole listing and does not depend on the current entry: the walk above
    // has already reached its end.
    EXPECT_EQ(list->CountMatches("*.TXT"), 1);
    EXPECT_EQ(list->CountMatches("?.txt"), 1);
    // A '?' does not stand for a dot, so "x?txt" misses x.txt, while '*' runs across dots.
    EXPECT_EQ(list->CountMatches("x?txt"), 0);
    EXPECT_EQ(list->CountMatches("*"), 3);
    StringArray found;
    // "*.*" needs a real dot in the name, so the folder "sub" is left out.
    EXPECT_EQ(list->CollectMatches("*.*", found, true), 2);
    // With false the two paths already in the array stay, and the result is the size of the array,
    // 2 + 1 = 3, not the number of new matches.
    EXPECT_EQ(list->CollectMatches("s*", found, false), 3);
    EXPECT_STREQ(found[2].CStr(), dir.WinPath("sub").c_str());

    EXPECT_FALSE(host.CreateEnumerator(S(dir.WinPath("x.txt"))));
    EXPECT_FALSE(host.CreateEnumerator(S(dir.WinPath("missing"))));
    // Empty folder: the listing has no entries at all.
    std::filesystem::create_directory(dir.Path("empty"));
    // An empty folder gives an enumerator that ends at once, whereas a missing folder gives null.
    RefPtr<FileEnumerator> none = host.CreateEnumerator(S(dir.WinPath("empty")));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Next());
}

TEST(FileEnumerator, PatternsMatchWholeNamesWithoutCase)
{
    // '*' takes a run of characters that may be empty and '?' takes exactly one. For "a*b" against
    // "abab" the star must be able to grow: stopping at the first 'b' leaves "ab" over, so it
    // takes "ba" and the last 'b' ends the match. "*.txt" fails on "a.txt.bak" because the pattern
    // has to use up the whole name.
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.TXT", "x.txt", true},   {"?.txt", "x.txt", true},     {"x?txt", "x.txt", false},
        {"*", "", true},            {"", "a", false},             {"a*b*c", "aXbYbZc", true},
        {"a*b", "abab", true},      {"a*b", "abba", false},       {"*.txt", "a.txt.bak", false},
        {"save??.dat", "SAVE01.DAT", true}, {"save??.dat", "save1.dat", false}, {"**", "abc", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileEnumerator::MatchPattern(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

} // namespace
