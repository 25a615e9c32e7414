/*
 * Checks path lookups in an archive image held in memory, from plain searches to damaged input.
 * DxWriter builds the images, Opened attaches a DxArchive to its own copy of the bytes, and the
 * tests compare what FindFile, FindFileRecord and GetFileSize report. The archive keeps a current
 * directory that ChangeDirectory moves and lookups only start from. Later tests patch single
 * fields through the writer's layout, so they depend on the order of entries in SampleArchive and
 * on fixed record sizes: 44 bytes for a file record and 16 for a directory record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "game2/system/data/DxArchive.h"
#include "support/DxWriter.h"

namespace {

// Names in the archive's code page: 0x82 leads a two-byte character, here with a lower-case trail byte.
const std::string kWideName = "\x82\x61x.bin";

// The order of the root's children is fixed by other tests, which address records by index:
// footShadow.BIN is 1, load 2, abc 3, abcd 4 and the wide name 7, after the root's own record 0.
// The directory "twin" stands before the file "twin", so a search by name meets the directory
// first and has to go on.
DxWriter SampleArchive()
{
    DxWriter w;
    w.root.children = {
        DxWriter::File("footShadow.BIN", BytesOf("shadow")),
        DxWriter::Dir("load", {DxWriter::File("2x_l_icin01.BIN", BytesOf("icon")),
                                  DxWriter::Dir("sub", {DxWriter::File("deep.bin", BytesOf("deep"))})}),
        DxWriter::File("abc", BytesOf("three")),
        DxWriter::File("abcd", BytesOf("four")),
        DxWriter::Dir("twin", {}),
        DxWriter::File("twin", BytesOf("the file named like a directory")),
        DxWriter::File(kWideName, BytesOf("wide")),
    };
    return w;
}

// The archive works on the caller's memory and makes no copy, so the bytes live beside it and are
// declared first. Copying this struct would leave the new archive pointing at the old bytes.
struct Opened {
    Bytes bytes;
    DxArchive archive;
    bool ok;
    // Attach is given the member's memory and not the parameter's, which is already moved from at
    // this point.
    explicit Opened(Bytes b) : bytes(std::move(b)) { ok = archive.Attach(bytes.data(), uint32_t(bytes.size())) == 0; }

    // The file's bytes, or "<none>".
    std::string Find(const std::string& name) const
    {
        // The odd starting values show whether a failed search leaves the offset alone.
        uint32_t offset = 0xDEAD, size = 0xBEEF;
        if (archive.FindFile(name.c_str(), &offset, &size) != 0) {
            EXPECT_EQ(offset, 0xDEADu);
            return "<none>";
        }
        // The sum is formed in 64 bits; in 32 bits a huge offset plus a size could wrap around and
        // pass.
        EXPECT_LE(uint64_t(offset) + size, bytes.size());
        return std::string(reinterpret_cast<const char*>(bytes.data()) + offset, size);
    }
};

TEST(DxArchive, FindsFilesByPathWithoutRegardToCase)
{
    Opened dx(SampleArchive().Build());
    ASSERT_TRUE(dx.ok);
    struct Case {
        std::string name, found;
    };
    // A path is walked component by component until one matches something that is not a directory.
    // That is why "footShadow.BIN\ignored\rest" still finds the file, and why "load\sub" runs out
    // of components with nothing to return.
    const Case cases[] = {
        {"footShadow.BIN", "shadow"},
        {"FOOTSHADOW.bin", "shadow"},
        {"fOoTsHaDoW.BiN", "shadow"},
        {"load\\2x_l_icin01.BIN", "icon"},          // into the directory named load
        {"LOAD\\2X_L_ICIN01.bin", "icon"},
        {"\\load\\2x_l_icin01.BIN", "icon"},        // a leading backslash is the root
        {"load\\sub\\deep.bin", "deep"},
        {"abc", "three"},
        {"abcd", "four"},
        {"abcde", "<none>"},
        {"2x_l_icin01.BIN", "<none>"},              // not in the root
        {"load", "<none>"},                         // a directory is never a file
        {"load\\sub", "<none>"},                    // every component a directory
        {"load\\", "<none>"},
        {"twin", "the file named like a directory"}, // the directory entry is skipped
        {"footShadow.BIN\\ignored\\rest", "shadow"}, // the first non-directory is the file
        {"nodir\\footShadow.BIN", "<none>"},
        {kWideName, "wide"},
        {"\x82\x61X.BIN", "wide"},                  // the single-byte letter folds
        {"\x82\x41x.bin", "<none>"},                // the trail byte is kept as it is
        {"", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dx.Find(c.name), c.found) << c.name;
    uint32_t offset, size;
    // A null name is reported as not found, and the results are not read afterwards.
    EXPECT_EQ(dx.archive.FindFile(nullptr, &offset, &size), -1);
}

TEST(DxArchive, ChangeDirectoryWalksFromTheCurrentDirectoryAndLookupsLeaveItAlone)
{
    Opened dx(SampleArchive().Build());
    ASSERT_TRUE(dx.ok);
    DxArchive& archive = dx.archive;
    // Directories are told apart by the address of their record, so equal pointers mean the same
    // directory.
    const uint8_t* root = archive.GetCurrentDirectory();
    ASSERT_NE(root, nullptr);

    EXPECT_EQ(archive.ChangeDirectory(".."), -1) << "the root has no parent";
    // A single dot succeeds at the root too and changes nothing.
    EXPECT_EQ(archive.ChangeDirectory("."), 0);
    EXPECT_EQ(archive.GetCurrentDirectory(), root);

    ASSERT_EQ(archive.ChangeDirectory("LOAD"), 0);
    const uint8_t* load = archive.GetCurrentDirectory();
    EXPECT_NE(load, root);
    // Lookups start where the archive stands and leave it there, found or not.
    EXPECT_EQ(dx.Find("2x_l_icin01.BIN"), "icon");
    EXPECT_EQ(dx.Find("sub\\deep.bin"), "deep");
    EXPECT_EQ(dx.Find("footShadow.BIN"), "<none>");
    // The leading backslash starts this one lookup at the root, although the archive stands in
    // load.
    EXPECT_EQ(dx.Find("\\footShadow.BIN"), "shadow");
    EXPECT_EQ(dx.Find("sub"), "<none>");
    EXPECT_EQ(dx.Find("sub\\"), "<none>");
    // Seven lookups, some found and some not, have passed without moving the current directory.
    EXPECT_EQ(archive.GetCurrentDirectory(), load);

    struct Case {
        const char* path;
        int32_t result;
        const char* standsIn; // what the walk leaves current: "root", "load" or "sub"
    };
    // The rows are one continuous walk: each starts where the row before it ended, beginning in
    // load. Moving or removing a row changes what the later ones mean. After the failed
    // "sub\nothing" the archive is in load again and not in sub, so a walk that fails halfway is
    // undone completely.
    const Case cases[] = {
        {"sub", 0, "sub"},
        {"..", 0, "load"},          // from sub
        {"..", 0, "root"},
        {"load\\sub\\", 0, "sub"},  // a final backslash is accepted
        {"\\", 0, "root"},
        {"\\load", 0, "load"},
        {"sub\\nothing", -1, "load"}, // a failed walk restores where it began
        {"2x_l_icin01.BIN", -1, "load"}, // a file is no directory
        {"\\load\\sub", 0, "sub"},
        {".", 0, "sub"},
        {"..\\..", -1, "sub"},      // ".." is special only as the whole path
        {"\\\\load", 0, "load"},   // each empty component before a backslash is the root
    };
    const uint8_t* sub = nullptr;
    for (const Case& c : cases) {
        EXPECT_EQ(archive.ChangeDirectory(c.path), c.result) << c.path;
        const uint8_t* now = archive.GetCurrentDirectory();
        // The address of sub is not known beforehand, so the first visit records it and later
        // visits must come back to the same one.
        if (std::string(c.standsIn) == "sub" && sub == nullptr)
            sub = now;
        const uint8_t* expected = std::string(c.standsIn) == "root" ? root
            : std::string(c.standsIn) == "load"                   ? load
                                                                  : sub;
        EXPECT_EQ(now, expected) << c.path;
    }
    ASSERT_NE(sub, nullptr);
    // This gives the recorded address its meaning, since the first row compares it only with
    // itself.
    EXPECT_NE(sub, load);
}

TEST(DxArchive, RecordAndSizeLookupsFollowTheFileSearch)
{
    Opened dx(SampleArchive().Build());
    ASSERT_TRUE(dx.ok);
    for (const char* path : {"footShadow.BIN", "load\\sub\\deep.bin", "twin", "abcd"}) {
        uint32_t offset = 0, size = 0;
        ASSERT_EQ(dx.archive.FindFile(path, &offset, &size), 0) << path;
        const uint8_t* record = dx.archive.FindFileRecord(path);
        ASSERT_NE(record, nullptr) << path;
        uint32_t stored[2];
        // In a file's record the data offset is at byte 32 and the size at byte 36. They are
        // copied out with memcpy so that the record's address needs no alignment.
        memcpy(stored, record + 32, 8);
        // The stored offset counts from the start of the data area, while FindFile reports it from
        // the start of the image.
        EXPECT_EQ(stored[0] + 24, offset) << path; // the data start of the writer's archives is 24
        EXPECT_EQ(stored[1], size) << path;
        EXPECT_EQ(dx.archive.GetFileSize(path), int32_t(size)) << path;
        uint32_t sizeOnly = 0;
        // Either result can be left out by passing null, so a caller may ask for the size alone.
        EXPECT_EQ(dx.archive.FindFile(path, nullptr, &sizeOnly), 0);
        EXPECT_EQ(sizeOnly, size);
    }
    // A directory, an absent name and a path with an empty last component all fail alike: a null
    // record, a size of -1 and a result of -1.
    for (const char* path : {"load", "missing", "load\\"}) {
        EXPECT_EQ(dx.archive.FindFileRecord(path), nullptr) << path;
        EXPECT_EQ(dx.archive.GetFileSize(path), -1) << path;
        EXPECT_EQ(dx.archive.FindFile(path, nullptr, nullptr), -1) << path;
    }
}

TEST(DxArchive, AttachesOneImageAtATime)
{
    const Bytes a = SampleArchive().Build();
    DxWriter other;
    other.root.children = {DxWriter::File("only.bin", BytesOf("other"))};
    const Bytes b = other.Build();
    Opened dx(a);
    ASSERT_TRUE(dx.ok);
    Bytes second = b;
    // An attached archive refuses another image, so Detach must come before a new Attach.
    EXPECT_EQ(dx.archive.Attach(second.data(), uint32_t(second.size())), -1);
    EXPECT_EQ(dx.Find("footShadow.BIN"), "shadow") << "the first image stays";
    // The archive is left in a subdirectory on purpose, to show below that this position does not
    // survive into the next image.
    ASSERT_EQ(dx.archive.ChangeDirectory("load"), 0);

    EXPECT_EQ(dx.archive.Detach(), 0);
    EXPECT_FALSE(dx.archive.IsAttached());
    EXPECT_EQ(dx.archive.GetCurrentDirectory(), nullptr);
    EXPECT_EQ(dx.archive.FindFileRecord("footShadow.BIN"), nullptr);
    EXPECT_EQ(dx.archive.ChangeDirectory("\\"), -1);
    // Detaching twice is no error, so cleanup code need not ask IsAttached first.
    EXPECT_EQ(dx.archive.Detach(), 0);

    ASSERT_EQ(dx.archive.Attach(second.data(), uint32_t(second.size())), 0);
    // The image pointer is the caller's own, so the buffer must stay in place until Detach.
    EXPECT_EQ(dx.archive.GetImage(), second.data());
    EXPECT_EQ(dx.archive.GetFileSize("only.bin"), 5) << "a new image starts at its root";
}

TEST(DxArchive, LongComponentsNeverOverrunTheKey)
{
    // 1023 bytes and the terminating zero fill the 1024-byte key exactly; a byte more cannot be a key.
    const std::string longest(1023, 'n');
    DxWriter w;
    // One name fits the key exactly and the other, in its own directory, is one byte longer.
    // Keeping them apart shows which of the two a lookup reaches.
    w.root.children = {DxWriter::File(longest, BytesOf("long")),
        DxWriter::Dir("d", {DxWriter::File(longest + "x", BytesOf("longer"))})};
    Opened dx(w.Build());
    ASSERT_TRUE(dx.ok);
    EXPECT_EQ(dx.Find(std::string(1023, 'N')), "long");
    // The 1023-character key must not match the longer stored name by its beginning.
    EXPECT_EQ(dx.Find("d\\" + longest), "<none>");
    EXPECT_EQ(dx.Find("d\\" + longest + "x"), "<none>");
    // If an overlong component were cut to 1023 letters it would match "long" in the root, so
    // finding nothing proves that it is refused and not shortened.
    EXPECT_EQ(dx.Find(std::string(5000, 'n')), "<none>");
    // The overlong component ends the lookup; skipping it would have found footShadow.BIN.
    EXPECT_EQ(dx.Find(std::string(5000, 'n') + "\\footShadow.BIN"), "<none>");
    EXPECT_EQ(dx.archive.ChangeDirectory((std::string(3000, 'd') + "\\").c_str()), -1);
}

TEST(DxArchive, NameRecordsMatchTheArchivesOwn)
{
    DxWriter::Layout layout;
    const Bytes bytes = SampleArchive().Build(&layout);
    // The writer's name entries, laid out independently, are what MakeNameRecord writes.
    struct Case {
        std::string name;
        size_t recordIndex; // in the root's run of records, after the root's own one
        uint32_t size;
    };
    // A record takes 4 bytes plus two copies of the name in whole words. "abc" needs one word, 4 +
    // 2 * 4 = 12. "abcd" needs two because of its zero byte, 4 + 2 * 8 = 20. "footShadow.BIN" has
    // 14 characters and needs four, 4 + 2 * 16 = 36.
    const Case cases[] = {{"abc", 3, 12}, {"abcd", 4, 20}, {"footShadow.BIN", 1, 36}, {kWideName, 7, 20}};
    for (const Case& c : cases) {
        const size_t recordAt = layout.tableStart + layout.fileTable + 44 * c.recordIndex;
        // A file record starts with the offset of its name entry, counted from the start of the
        // tables.
        const size_t nameAt = layout.tableStart + GetU32(bytes, recordAt, false);
        uint8_t record[64];
        ASSERT_EQ(DxArchive::MakeNameRecord(c.name.c_str(), record, sizeof(record)), c.size) << c.name;
        EXPECT_EQ(memcmp(record, bytes.data() + nameAt, c.size), 0) << c.name;
        // The second copy keeps the original case, while the first is the folded form that lookups
        // compare.
        EXPECT_EQ(std::string(DxArchive::GetCasedName(record)), c.name);
        // One byte too few gives 0, so a caller can tell a refused name from the 4 bytes of an
        // empty one.
        EXPECT_EQ(DxArchive::MakeNameRecord(c.name.c_str(), record, c.size - 1), 0u) << "too small a record";
    }
    // The array starts with values other than zero, so the zero checked below must have been
    // written.
    uint8_t empty[4] = {1, 2, 3, 4};
    EXPECT_EQ(DxArchive::MakeNameRecord("", empty, 4), 4u);
    EXPECT_EQ(GetU32(Bytes(empty, empty + 4), 0, false), 0u);
}

TEST(DxArchive, NamesCompareAndSplitByTheCodePage)
{
    struct Compare {
        const char* a;
        const char* b;
        bool equal;
    };
    // Folding has to step over two-byte characters. In "\x82\x61" the second byte has the value of
    // the letter 'a' but belongs to the character, so changing it to 0x41 makes a different name.
    const Compare compares[] = {
        {"footShadow.BIN", "FOOTSHADOW.bin", true},
        {"abc", "abd", false},
        {"abc", "abcd", false},
        {"\x82\x61x", "\x82\x61X", true},   // the letter after the character folds
        {"\x82\x61", "\x82\x41", false},    // the trail byte does not
        {"", "", true},
    };
    for (const Compare& c : compares)
        EXPECT_EQ(DxArchive::CompareNames(c.a, c.b) == 0, c.equal) << c.a << " / " << c.b;
    // The order ignores case as well: a plain byte comparison would put lower-case "abc" after
    // "ABD".
    EXPECT_LT(DxArchive::CompareNames("abc", "ABD"), 0);
    EXPECT_GT(DxArchive::CompareNames("abd", "ABC"), 0);

    struct Split {
        const char* path;
        const char* name;
        const char* directory;
    };
    // The path is cut at its last separator, which goes to neither part, and a colon separates
    // just as a backslash does. Without a separator the directory is empty; with one at the end,
    // the name is.
    const Split splits[] = {
        {"Interface\\font_s01.BIN", "font_s01.BIN", "Interface"},
        {"a/b\\c.bin", "c.bin", "a/b"},
        {"d:file", "file", "d"},
        {"plain", "plain", ""},
        {"dir\\", "", "dir"},
        {"\x95\\.bin", "\x95\\.bin", ""},       // 0x5C as a trail byte is no separator
        {"dir\\\x95\\", "\x95\\", "dir"},
    };
    for (const Split& c : splits) {
        // The question marks show that an empty result was really written and not just left over.
        std::string name = "?", directory = "?";
        DxArchive::SplitPath(c.path, &name, &directory);
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(directory, c.directory) << c.path;
    }
    std::string only;
    DxArchive::SplitPath("x\\y", &only, nullptr);
    EXPECT_EQ(only, "y");
}

TEST(DxArchive, KeysTakeWholeWordsWithAtLeastOneZeroByte)
{
    uint16_t parity;
    // The word count is the length divided by four, plus one, so there is always room for a
    // terminating zero: 3 / 4 + 1 = 1 word and 4 / 4 + 1 = 2 words.
    EXPECT_EQ(DxWriter::SearchForm("abc", &parity).size(), 4u);  // n = 1
    // The parity is a sum over the folded name, here 65 + 66 + 67 = 198.
    EXPECT_EQ(parity, 'A' + 'B' + 'C');
    EXPECT_EQ(DxWriter::SearchForm("abcd", &parity).size(), 8u); // n = 2

    // The lookup's key for "abcd" has two words: an entry that says one word no longer matches, even
    // with the right parity and first word.
    DxWriter::Layout layout;
    Bytes bytes = SampleArchive().Build(&layout);
    // Opened receives a copy, so the patches made to the local bytes below do not disturb this
    // archive.
    Opened good(bytes);
    ASSERT_EQ(good.Find("abcd"), "four");
    const size_t abcdRecord = layout.tableStart + layout.fileTable + 44 * 4; // root record, then entries
    const uint32_t nameAt = GetU32(bytes, abcdRecord, false);
    // This confirms that the offset leads to the name entry, whose folded name follows the 4 bytes
    // of word count and parity, before anything is overwritten.
    ASSERT_EQ(memcmp(bytes.data() + layout.tableStart + nameAt + 4, "ABCD", 4), 0);
    PutU16(bytes, layout.tableStart + nameAt, 1, false);
    Opened shortened(bytes);
    EXPECT_EQ(shortened.Find("abcd"), "<none>");
    // A wrong parity alone also fails the match.
    bytes = SampleArchive().Build(&layout);
    // The rebuilt archive has the same layout, so the earlier name offset still holds. The true
    // parity of "ABCD" is 266, and the 1 written here differs from it.
    PutU16(bytes, layout.tableStart + nameAt + 2, 1, false);
    Opened parity1(bytes);
    EXPECT_EQ(parity1.Find("abcd"), "<none>");
    // The damage stays within one entry, and its neighbour is still found.
    EXPECT_EQ(parity1.Find("abc"), "three");
}

TEST(DxArchive, RefusesUnknownVersionsAndBrokenHeaders)
{
    for (uint16_t version : {0, 1, 2, 3}) {
        DxWriter w = SampleArchive();
        w.version = version;
        EXPECT_TRUE(Opened(w.Build()).ok) << version;
    }
    DxWriter w = SampleArchive();
    w.version = 4;
    Opened v4(w.Build());
    EXPECT_FALSE(v4.ok);
    // After a refused Attach, lookups simply find nothing.
    EXPECT_EQ(v4.Find("footShadow.BIN"), "<none>");

    const Bytes good = SampleArchive().Build();
    struct Patch {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // The large values are chosen so that adding to them can wrap around in 32 bits, which a check
    // must not mistake for a small offset.
    const Patch patches[] = {{"magic", 0, 0x5859}, {"tables past the end", 4, uint32_t(good.size())},
        {"table start past the end", 12, 0xFFFFFFF0}, {"file table after the directory table", 16, 0x7FFFFFFF}};
    for (const Patch& p : patches) {
        Bytes bad = good;
        // The magic is only two bytes wide; writing four would change the field behind it too and
        // blur the cause of the refusal.
        if (p.at == 0)
            PutU16(bad, 0, uint16_t(p.value), false);
        else
            PutU32(bad, p.at, p.value, false);
        EXPECT_FALSE(Opened(bad).ok) << p.what;
    }
    // The image is cut one byte before offset 24, where the writer's data begins.
    EXPECT_FALSE(Opened(Bytes(good.begin(), good.begin() + 23)).ok);
}

TEST(DxArchive, DamagedRecordsAreNotFollowedOutOfTheImage)
{
    DxWriter::Layout layout;
    const Bytes good = SampleArchive().Build(&layout);
    const size_t dirs = layout.tableStart + layout.dirTable;
    const size_t files = layout.tableStart + layout.fileTable;
    // Each 44-byte step passes one record: the root's own comes first, then footShadow.BIN, then
    // load.
    const size_t footRecord = files + 44; // the root's first entry
    const size_t loadRecord = files + 88;
    struct Patch {
        const char* what;
        size_t at;
        uint32_t value;
        const char* name;
    };
    // These patches leave the header intact, so Attach accepts the image and the lookup itself
    // must notice the bad value. The last row starts a 16-byte directory record 8 bytes before the
    // end of the table, so the start is inside but half of the record is not.
    const Patch patches[] = {
        {"root entry count", dirs + 8, 0x10000000, "footShadow.BIN"},
        {"root first record", dirs + 12, 0xFFFFFF00, "footShadow.BIN"},
        {"name entry offset", footRecord, 0x7FFFFFF0, "footShadow.BIN"},
        {"file data offset", footRecord + 32, 0xFFFFFFF0, "footShadow.BIN"},
        {"file size", footRecord + 36, uint32_t(good.size()), "footShadow.BIN"},
        {"directory record offset", loadRecord + 32, 0x7FFFFFF0, "load\\2x_l_icin01.BIN"},
        {"directory record at the table's end", loadRecord + 32, uint32_t(layout.dirRecords.size() * 16 - 8),
            "load\\2x_l_icin01.BIN"},
    };
    for (const Patch& p : patches) {
        Bytes bad = good;
        PutU32(bad, p.at, p.value, false);
        Opened dx(bad);
        ASSERT_TRUE(dx.ok) << p.what;
        EXPECT_EQ(dx.Find(p.name), "<none>") << p.what;
    }
    // A directory that names itself does not trap the walk.
    Bytes loop = good;
    PutU32(loop, loadRecord + 32, 0, false); // "load" points at the root's record
    Opened dx(loop);
    // Each "load" leads back to the root, where "load" is found again. The walk ends because the
    // path has a limited number of components.
    EXPECT_EQ(dx.Find("load\\load\\load\\footShadow.BIN"), "shadow");
}

TEST(DxArchive, SurvivesTruncationAndMutation)
{
    const Bytes good = SampleArchive().Build();
    const std::string names[] = {"footShadow.BIN", "load\\2x_l_icin01.BIN", "load\\sub\\deep.bin", "abcd", kWideName};
    // The fixed seed makes each run damage the same bytes, so a failing round can be repeated.
    std::mt19937 random(17);
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        const Bytes bytes = DamagedImage(good, round, random);
        // Each image gets a block of exactly its own size, so reading past it is visible to a
        // memory checker.
        std::unique_ptr<uint8_t[]> image(new uint8_t[bytes.size()]);
        memcpy(image.get(), bytes.data(), bytes.size());
        DxArchive archive;
        // Refusing a damaged image is a correct outcome, and there is nothing further to look up
        // in it.
        if (archive.Attach(image.get(), uint32_t(bytes.size())) != 0)
            continue;
        for (const std::string& name : names) {
            uint32_t offset, size;
            if (archive.FindFile(name.c_str(), &offset, &size) == 0) {
                ++found;
                ASSERT_LE(uint64_t(offset) + size, bytes.size()) << "round " << round;
            }
        }
    }
    // Without this lower bound the test could pass with nearly every image refused and no result
    // ever checked.
    EXPECT_GT(found, 1000);
}

} // namespace
