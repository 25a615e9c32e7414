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

struct Opened {
    Bytes bytes;
    DxArchive archive;
    bool ok;
    explicit Opened(Bytes b) : bytes(std::move(b)) { ok = archive.Open(bytes.data(), uint32_t(bytes.size())); }

    // The file's bytes, or "<none>".
    std::string Find(const std::string& name) const
    {
        uint32_t offset = 0xDEAD, size = 0xBEEF;
        if (archive.FindFile(name.c_str(), &offset, &size) != 0) {
            EXPECT_EQ(offset, 0xDEADu);
            return "<none>";
        }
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
    EXPECT_EQ(dx.archive.FindFile(nullptr, &offset, &size), -1);
}

TEST(DxArchive, KeysTakeWholeWordsWithAtLeastOneZeroByte)
{
    uint16_t parity;
    EXPECT_EQ(DxWriter::SearchForm("abc", &parity).size(), 4u);  // n = 1
    EXPECT_EQ(parity, 'A' + 'B' + 'C');
    EXPECT_EQ(DxWriter::SearchForm("abcd", &parity).size(), 8u); // n = 2

    // The lookup's key for "abcd" has two words: an entry that says one word no longer matches, even
    // with the right parity and first word.
    DxWriter::Layout layout;
    Bytes bytes = SampleArchive().Build(&layout);
    Opened good(bytes);
    ASSERT_EQ(good.Find("abcd"), "four");
    const size_t abcdRecord = layout.tableStart + layout.fileTable + 44 * 4; // root record, then entries
    const uint32_t nameAt = GetU32(bytes, abcdRecord, false);
    ASSERT_EQ(memcmp(bytes.data() + layout.tableStart + nameAt + 4, "ABCD", 4), 0);
    PutU16(bytes, layout.tableStart + nameAt, 1, false);
    Opened shortened(bytes);
    EXPECT_EQ(shortened.Find("abcd"), "<none>");
    // A wrong parity alone also fails the match.
    bytes = SampleArchive().Build(&layout);
    PutU16(bytes, layout.tableStart + nameAt + 2, 1, false);
    Opened parity1(bytes);
    EXPECT_EQ(parity1.Find("abcd"), "<none>");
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
    EXPECT_EQ(v4.Find("footShadow.BIN"), "<none>");

    const Bytes good = SampleArchive().Build();
    struct Patch {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Patch patches[] = {{"magic", 0, 0x5859}, {"tables past the end", 4, uint32_t(good.size())},
        {"table start past the end", 12, 0xFFFFFFF0}, {"file table after the directory table", 16, 0x7FFFFFFF}};
    for (const Patch& p : patches) {
        Bytes bad = good;
        if (p.at == 0)
            PutU16(bad, 0, uint16_t(p.value), false);
        else
            PutU32(bad, p.at, p.value, false);
        EXPECT_FALSE(Opened(bad).ok) << p.what;
    }
    EXPECT_FALSE(Opened(Bytes(good.begin(), good.begin() + 23)).ok);
}

TEST(DxArchive, DamagedRecordsAreNotFollowedOutOfTheImage)
{
    DxWriter::Layout layout;
    const Bytes good = SampleArchive().Build(&layout);
    const size_t dirs = layout.tableStart + layout.dirTable;
    const size_t files = layout.tableStart + layout.fileTable;
    const size_t footRecord = files + 44; // the root's first entry
    const size_t loadRecord = files + 88;
    struct Patch {
        const char* what;
        size_t at;
        uint32_t value;
        const char* name;
    };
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
    EXPECT_EQ(dx.Find("load\\load\\load\\footShadow.BIN"), "shadow");
}

TEST(DxArchive, SurvivesTruncationAndMutation)
{
    const Bytes good = SampleArchive().Build();
    const std::string names[] = {"footShadow.BIN", "load\\2x_l_icin01.BIN", "load\\sub\\deep.bin", "abcd", kWideName};
    std::mt19937 random(17);
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        const Bytes bytes = DamagedImage(good, round, random);
        std::unique_ptr<uint8_t[]> image(new uint8_t[bytes.size()]);
        memcpy(image.get(), bytes.data(), bytes.size());
        DxArchive archive;
        if (!archive.Open(image.get(), uint32_t(bytes.size())))
            continue;
        for (const std::string& name : names) {
            uint32_t offset, size;
            if (archive.FindFile(name.c_str(), &offset, &size) == 0) {
                ++found;
                ASSERT_LE(uint64_t(offset) + size, bytes.size()) << "round " << round;
            }
        }
    }
    EXPECT_GT(found, 1000);
}

} // namespace
