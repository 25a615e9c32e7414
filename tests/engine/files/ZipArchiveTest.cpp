/*
 * Checks the zip reader on archives that ZipWriter builds in memory, from finding the end record
 * through sorted, case-blind lookup to listing and mounting. LoadZip wraps the bytes in a stream
 * and gives an opened archive or null, which most tests then question through OpenEntry, Exists
 * and CreateEnumerator. Damaged archives are made by changing single bytes of a sound one. The
 * last test goes through FileSystem instead, whose static state has to be set up before the mount
 * and shut down at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/ZipArchive.h"
#include "support/TempFolder.h"
#include "support/engine/TextStream.h"
#include "support/ZipWriter.h"
#include "VfsTestSupport.h"
#include "support/engine/StringText.h"

namespace {

RefPtr<ZipArchive> LoadZip(const std::string& bytes)
{
    RefPtr<ZipArchive> zip(new ZipArchive);
    if (!zip->Open(RefPtr<File>(new TextStream(bytes))))
        return RefPtr<ZipArchive>();
    return zip;
}

// Lookup ignores case and drops a leading "/", "./" or "\", but a backslash further inside stays
// an ordinary character, so "Data\One.txt" finds nothing.
TEST(ZipArchive, OpensStoredAndDeflatedEntriesByNameInAnyCase)
{
    std::string text = TextBytes(300000);
    ZipWriter writer;
    writer.Add("Data/One.txt", "stored content");
    writer.Add("data/Two.bin", text, 8);
    writer.Add("Three.txt", "", 8);
    RefPtr<ZipArchive> zip = LoadZip(writer.Build());
    ASSERT_TRUE(zip);
    ASSERT_EQ(zip->directory->entries.Count(), 3u);
    EXPECT_EQ(std::string(zip->directory->entries[0].name.CStr()), "Data/One.txt") << "sorted without case";
    // This place tells the two orders apart: compared by byte value, "Three.txt" would come before
    // "data/Two.bin", because 'T' is smaller than 'd'.
    EXPECT_EQ(std::string(zip->directory->entries[2].name.CStr()), "Three.txt");

    struct Case {
        const char* path;
        std::string content;
    } cases[] = {
        {"Data/One.txt", "stored content"}, {"DATA/one.TXT", "stored content"}, {"/data/one.txt", "stored content"},
        {"./Data/One.txt", "stored content"}, {"\\Data/One.txt", "stored content"}, {"data/two.bin", text},
        {"three.txt", ""}, {"Data\\One.txt", "<none>"}, {"Data/One", "<none>"}, {"One.txt", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Read(zip->OpenEntry(String(c.path), 1)) == c.content) << c.path;

    RefPtr<File> deflated = zip->OpenEntry(S("data/two.bin"), 1);
    ASSERT_TRUE(deflated);
    EXPECT_EQ(deflated->GetLength(), text.size());
    RefPtr<File> clone = deflated->Clone();
    ASSERT_TRUE(clone);
    EXPECT_TRUE(ReadToEnd(*clone, 1000) == text) << "a clone inflates raw deflate data too";

    RefPtr<File> stored = zip->OpenEntry(S("Data/One.txt"), 1);
    // "stored content" has 14 bytes, so 7 from the end is position 7, where "content" begins.
    // Seeks past either end are held at 14 and 0.
    EXPECT_EQ(stored->Seek(-7, SeekEnd), 7u);
    EXPECT_EQ(Read(stored), "content");
    EXPECT_EQ(stored->Seek(100, SeekStart), 14u);
    EXPECT_TRUE(stored->IsEof());
    EXPECT_EQ(stored->Seek(-100, SeekCurrent), 0u);

    EXPECT_FALSE(zip->OpenEntry(S("Data/One.txt"), 2));
    EXPECT_FALSE(zip->OpenEntry(S("Data/One.txt"), 3));
    uint32_t kind = 0;
    EXPECT_TRUE(zip->Exists(S("DATA/TWO.BIN"), kind));
    EXPECT_EQ(kind, 1u);
    // Folders exist only as the front part of entry names, so asking for one by itself fails.
    EXPECT_FALSE(zip->Exists(S("Data"), kind));
}

// An unsupported method shows up when its entry is opened, not when the archive is, so the entries
// beside it stay usable.
TEST(ZipArchive, MethodsOtherThanStoreAndDeflateDoNotOpen)
{
    ZipWriter writer;
    writer.Add("lzma.bin", "pretend", 12);
    writer.Add("plain.bin", "plain");
    RefPtr<ZipArchive> zip = LoadZip(writer.Build());
    ASSERT_TRUE(zip);
    EXPECT_FALSE(zip->OpenEntry(S("lzma.bin"), 1));
    uint32_t kind;
    EXPECT_TRUE(zip->Exists(S("lzma.bin"), kind)) << "the entry is still in the directory";
    EXPECT_EQ(Read(zip->OpenEntry(S("plain.bin"), 1)), "plain");
}

// A zip is read from its end, and the comment behind the end record may hold bytes that look like
// another one. The reader has to weigh the candidates by whether their directories agree with the
// local headers, and not take the last signature it meets.
TEST(ZipArchive, FalseEndRecordsInTheCommentLose)
{
    ZipWriter writer;
    writer.Add("real.txt", "real content");
    writer.Add("second.txt", "second");
    std::string plain = writer.Build();
    // Counts back from the end: 22 bytes of end record, then two central headers of 46 bytes plus
    // their names, 8 for "real.txt" and 10 for "second.txt".
    uint32_t centralOffset = uint32_t(plain.size()) - 22 - (46 + 8) - (46 + 10);
    // The comment holds: a bare signature; an end record whose directory lies nowhere; and a whole false
    // directory, sound in itself, whose one entry claims every byte up to it from the first local header
    // on. It would span the most bytes, but its sizes disagree with the local header: it scores -1.
    std::string comment = "PK\x05\x06 just the signature ";
    comment += ZipWriter::EndRecord(1, 46, 3, 0);
    // The comment starts right where the plain archive ends, so this is the place of the next byte
    // appended. It must be taken before the false directory is added. The size claimed below
    // leaves out the 30-byte local header and its 8-byte name.
    uint32_t fakeCentralAt = uint32_t(plain.size()) + uint32_t(comment.size());
    std::string fakeCentral = ZipWriter::CentralHeader("real.txt", 0, ZipWriter::Crc("real content"),
                                                       fakeCentralAt - 30 - 8, 12, 0);
    comment += fakeCentral;
    comment += ZipWriter::EndRecord(1, uint32_t(fakeCentral.size()), fakeCentralAt, 0);
    comment += " trailing words";
    writer.comment = comment;
    RefPtr<ZipArchive> zip = LoadZip(writer.Build());
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->directory->entries.Count(), 2u);
    EXPECT_EQ(zip->directory->centralOffset, centralOffset);
    // The comment contains zero bytes from the end records, so the length is passed along; as a
    // plain C string it would stop at the first of them.
    EXPECT_TRUE(std::string(zip->directory->comment.CStr(), zip->directory->comment.Length()) == comment);
    EXPECT_EQ(Read(zip->OpenEntry(S("real.txt"), 1)), "real content");
    EXPECT_EQ(Read(zip->OpenEntry(S("second.txt"), 1)), "second");
}

// A case changes one thing in a good archive and expects Open to refuse it. Some changes are
// paired for that reason: raising both entry counts to 3 keeps them equal, so the refusal must
// come from the missing third header and not from the comparison of the counts.
TEST(ZipArchive, RefusesArchivesWithoutASoundDirectory)
{
    ZipWriter writer;
    writer.Add("a.txt", "alpha");
    writer.Add("b.txt", "beta", 8);
    const std::string good = writer.Build();
    // Proves that the unspoiled bytes load, so each refusal below is due to its own change.
    ASSERT_TRUE(LoadZip(good));
    // Offsets from here follow the end record: disk number at 4, entry counts at 8 and 10,
    // directory size at 12, its offset at 16 and comment length at 20. Setting byte 18 to 0x7F
    // changes the third byte of the little-endian offset and so adds 0x7F0000.
    const size_t end = good.size() - 22;
    const size_t central = good.size() - 22 - 2 * (46 + 5);
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
    } cases[] = {
        {"no end record", [&](std::string& b) { b.resize(end); }},
        {"empty file", [](std::string& b) { b.clear(); }},
        {"end record on another disk", [&](std::string& b) { b[end + 4] = 1; }},
        {"entry counts differ", [&](std::string& b) { b[end + 8] = 1; }},
        {"comment longer than the file", [&](std::string& b) { b[end + 20] = 9; }},
        {"directory past the end", [&](std::string& b) { b[end + 18] = 0x7F; }},
        {"directory size beyond its headers", [&](std::string& b) { b[end + 12] = char(b[end + 12] + 3); }},
        {"central signature wrong", [&](std::string& b) { b[central] = 'Q'; }},
        {"more entries counted than present", [&](std::string& b) { b[end + 8] = b[end + 10] = 3; }},
        {"local header names another file", [](std::string& b) { b[30] = 'z'; }},
        {"local header with another method", [](std::string& b) { b[8] = 8; }},
        {"local header with another size", [](std::string& b) { b[18] = 9; }},
        {"local header missing", [&](std::string& b) { b[central + 42] = char(0xF0); }},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.spoil(bytes);
        RefPtr<ZipArchive> zip(new ZipArchive);
        EXPECT_FALSE(zip->Open(RefPtr<File>(new TextStream(bytes)))) << c.what;
        // A refused archive must not keep hold of the stream it was given.
        EXPECT_FALSE(zip->stream) << c.what;
    }
}

// The entry count in a zip end record has 16 bits and cannot hold 70001, so the reader must arrive
// at the number by walking the directory.
TEST(ZipArchive, ListsMoreThan65535Entries)
{
    constexpr uint32_t kCount = 70000;
    ZipWriter writer;
    for (uint32_t i = 0; i < kCount; ++i)
        writer.Add((i % 2 ? "odd/" : "even/") + std::to_string(i), "");
    writer.Add("Even/Upper.txt", "case matters in listings", 8);
    RefPtr<ZipArchive> zip = LoadZip(writer.Build());
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->directory->entries.Count(), kCount + 1);

    RefPtr<FileEnumerator> all = zip->CreateEnumerator(S(""));
    uint32_t listed = 0;
    while (all->Next())
        ++listed;
    EXPECT_EQ(listed, kCount + 1);

    // Listing prefixes compare with case, unlike lookup: "even/" gives 35000 entries and leaves
    // "Even/Upper.txt" out.
    RefPtr<FileEnumerator> even = zip->CreateEnumerator(S("even/"));
    uint32_t evens = 0;
    while (even->Next()) {
        ++evens;
        EXPECT_TRUE(even->GetPath().StartsWith("even/"));
    }
    EXPECT_EQ(evens, kCount / 2);

    RefPtr<FileEnumerator> upper = zip->CreateEnumerator(S("Even/"));
    // Before the first Next there is no current entry, and the size reads -1. Afterwards it is the
    // unpacked size, 24, although the entry is deflated.
    EXPECT_EQ(upper->GetSize(), -1);
    ASSERT_TRUE(upper->Next());
    EXPECT_EQ(std::string(upper->GetName().CStr()), "Upper.txt");
    EXPECT_EQ(std::string(upper->GetPath().CStr()), "Even/Upper.txt");
    EXPECT_EQ(upper->GetSize(), 24);
    EXPECT_FALSE(upper->IsDirectory());
    EXPECT_FALSE(upper->Next());
    upper->Reset();
    EXPECT_TRUE(upper->Next());
    EXPECT_TRUE(zip->CreateEnumerator(S("nothing/"))) << "a zip listing never fails";

    EXPECT_EQ(Read(zip->OpenEntry(S("ODD/69999"), 1)), "");
    uint32_t kind;
    EXPECT_TRUE(zip->Exists(S("even/69998"), kind));
}

TEST(ZipArchive, MountsThroughTheFileSystem)
{
    TempFolder dir;
    ASSERT_TRUE(dir.Ok());
    ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem)));
    // MountZip gets its archives through this hook, so it is set before the first mount. The
    // folder mount is what lets the bare name "pack.zip" be found.
    FileSystem::zipArchiveMaker = ZipArchive::Make;
    FileSystem::MountFolder(false, S(dir.WinPath()));
    ZipWriter writer;
    writer.Add("Pack/Inside.txt", "packed", 8);
    dir.Write("pack.zip", writer.Build());
    dir.Write("broken.zip", "PK\x03\x04 not really");
    // Neither a damaged nor a missing file mounts, and both failures leave the file system fit for
    // the good mount that follows.
    EXPECT_FALSE(FileSystem::MountZip(S("broken.zip")));
    EXPECT_FALSE(FileSystem::MountZip(S("missing.zip")));
    ASSERT_TRUE(FileSystem::MountZip(S("pack.zip")));
    EXPECT_EQ(Read(FileSystem::Open(S("pack/inside.txt"), 1)), "packed");
    uint32_t kind = 0;
    EXPECT_TRUE(FileSystem::Exists(S("Pack/Inside.txt"), kind));
    EXPECT_EQ(kind, 1u);
    RefPtr<FileEnumerator> list = FileSystem::CreateEnumerator(S("Pack/"));
    ASSERT_TRUE(list && list->Next());
    EXPECT_EQ(std::string(list->GetName().CStr()), "Inside.txt");
    FileSystem::Shutdown();
}

} // namespace
