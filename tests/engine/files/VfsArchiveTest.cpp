#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "engine/files/Stream.h"
#include "engine/files/VfsArchive.h"
#include "engine/files/VfsPathHash.h"
#include "engine/files/VfsZstdStream.h"
#include "support/VfsWriter.h"
#include "VfsTestSupport.h"
#include "support/engine/StringText.h"

namespace {

// The top two bits of a hash are its tag: 01 for djb2, 10 for sdbm and 11 for the sum. The sum is
// the easiest to follow by hand: "/Global" folds to "/global", whose bytes add up to 47 + 625 =
// 672 = 0x2A0, giving 0xC00002A0. For "/x\xE9" it is 47 + 120 - 23 = 144 = 0x90; taking the last
// byte as unsigned would give 0x190.
TEST(VfsPathHash, GivesTheThreeTaggedHashesOfTheFoldedPath)
{
    struct Case {
        const char* path;
        uint32_t djb2, sdbm, sum;
    } cases[] = {
        {"/global/global.bin", 0x5827B18C, 0x93D51379, 0xC00006A7},
        {"/GLOBAL/Global.BIN", 0x5827B18C, 0x93D51379, 0xC00006A7},
        {"/Global", 0x5DD4FFE5, 0x828C88F2, 0xC00002A0},
        // Bytes above 0x7F count as negative values and are not folded.
        {"/x\xE9", 0x4B878A35, 0x979CF620, 0xC0000090},
    };
    for (const Case& c : cases) {
        VfsPathHash hash = VfsPathHash::Of(c.path, uint32_t(strlen(c.path)));
        EXPECT_EQ(hash.Djb2(), c.djb2) << c.path;
        EXPECT_EQ(hash.Sdbm(), c.sdbm) << c.path;
        EXPECT_EQ(hash.Sum(), c.sum) << c.path;
        EXPECT_TRUE(hash.Matches(c.djb2) && hash.Matches(c.sdbm) && hash.Matches(c.sum));
        // Flipping both tag bits turns the djb2 tag 01 into 10, the sdbm tag, while the low 30
        // bits still hold the djb2 value. Matches must therefore compare it with the sdbm hash and
        // refuse it.
        EXPECT_FALSE(hash.Matches(c.djb2 ^ 0xC0000000u)) << "the tag is part of the value";
    }
}

// Index end 984 rounded up to a multiple of 16 is 62 * 16 = 992, and to a multiple of 2048 is
// 2048. Alignment 0 means no rounding and no base at all, so it must not reach a division or a
// mask as an ordinary alignment.
TEST(VfsArchive, DataBaseIsThePositionAfterTheIndexRoundedToTheAlignment)
{
    struct Case {
        uint32_t alignment;
        bool swapped;
        uint64_t expectedBase;
    } cases[] = {
        {2048, false, 2048}, // the index ends at 984
        {0, false, 0},       // offsets count from the archive's start
        {16, false, 992},
        {2048, true, 2048},  // a stream with byteSwap reads the alignment and name-table offset swapped
    };
    for (const Case& c : cases) {
        VfsWriter writer;
        writer.alignment = c.alignment;
        writer.swapHeader = c.swapped;
        writer.AddFolder("Second");
        // The number and length of these names fix the size of the index. Changing them moves its
        // end away from 984 and with it the expected base for alignment 16.
        for (int i = 0; i < 23; ++i)
            writer.AddFile("file" + std::to_string(i) + ".bin", "content " + std::to_string(i));
        std::string bytes = writer.Build();
        // Pins the index end that the table's numbers are worked out from, so a change in the
        // writer's layout stops the test here instead of showing up as a puzzling wrong base.
        ASSERT_EQ(writer.nameTableOffsetAt + 8, 984u);
        RefPtr<VfsArchive> archive = LoadVfs(bytes, 0, c.swapped);
        ASSERT_TRUE(archive) << c.alignment;
        EXPECT_EQ(archive->dataBase, c.expectedBase) << c.alignment;
        // A right base alone does not prove that it is used. Reading an entry from the middle and
        // the last one shows that the stored offsets are added to it correctly, also when it is 0.
        EXPECT_EQ(Read(archive->Open(S("file7.bin"), 1)), "content 7") << c.alignment;
        EXPECT_EQ(Read(archive->Open(S("file22.bin"), 1)), "content 22") << c.alignment;
        // The name table covers files alone: the folder "Second" adds nothing to the 23.
        EXPECT_EQ(archive->fileNames.Count(), 23u);
    }
}

// Builds a small tree with a nested folder, a file at the top and a folder without files.
// GoogleTest makes a new fixture object for each test, so a test gets an archive of its own and
// cannot disturb the next one.
class VfsLookup : public ::testing::Test {
protected:
    RefPtr<VfsArchive> archive;

    void SetUp() override
    {
        VfsWriter writer;
        writer.AddFile("Global/Global.bin", "the global entry");
        writer.AddFile("Global/Other.bin", "other");
        writer.AddFile("Global/Deeper/Inner.txt", "inner");
        writer.AddFile("Top.txt", "top");
        writer.AddFolder("Empty");
        archive = LoadVfs(writer.Build());
        // A fatal failure in SetUp keeps the test body from running, so the tests may use archive
        // without checking it again.
        ASSERT_TRUE(archive);
    }
};

// Case, a leading slash, backslashes and "." components make no difference. An empty component
// does: "Global//Global.bin" is not folded into "Global/Global.bin" and finds nothing. Folder
// paths do not open either, with or without the closing slash.
TEST_F(VfsLookup, PathFormsThatNormaliseAlikeOpenTheSameEntry)
{
    struct Case {
        const char* path;
        const char* content;
    } cases[] = {
        {"Global/Global.bin", "the global entry"},
        {"/GLOBAL/global.bin", "the global entry"},
        {"./Global/./Global.bin", "the global entry"},
        {"Global\\Global.bin", "the global entry"},
        {"\\global\\DEEPER\\inner.TXT", "inner"},
        {"top.txt", "top"},
        // ".." has no meaning of its own: it is a component like any other, and no folder has that name.
        {"Global/../Global/Global.bin", "<none>"},
        {"Global/Missing.bin", "<none>"},
        {"Missing/Global.bin", "<none>"},
        {"Global/", "<none>"},
        {"Global", "<none>"},
        {"", "<none>"},
        {"Global//Global.bin", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(archive->Open(String(c.path), 1)), c.content) << c.path;
}

// The accepted values have bit 0 set and bit 1 clear, and the extra bits 0x10, 0x20 and 0x20000 do
// not change the outcome. The refused ones either lack bit 0 (0x0, 0x2, 0xE) or have bit 1 beside
// it (0x3).
TEST_F(VfsLookup, OnlyPlainReadsOpen)
{
    for (uint32_t flags : {0x1u, 0x11u, 0x21u, 0x20001u})
        EXPECT_TRUE(archive->Open(S("Top.txt"), flags)) << flags;
    for (uint32_t flags : {0x0u, 0x2u, 0x3u, 0xEu})
        EXPECT_FALSE(archive->Open(S("Top.txt"), flags)) << flags;
}

// Kind 3 is a folder and kind 1 a file. The empty path names the root, which counts as a folder,
// and a folder is found even when it holds no files. The closing slash is optional for folders.
TEST_F(VfsLookup, GetInfoTellsFoldersFromFiles)
{
    struct Case {
        const char* path;
        bool found;
        uint32_t kind;
    } cases[] = {
        {"Global/", true, 3},   {"Global", true, 3},       {"/global/deeper", true, 3},
        {"", true, 3},          {"Empty\\", true, 3},      {"Global/Global.bin", true, 1},
        {"top.TXT", true, 1},   {"Global/./Other.bin", true, 1}, {"Global/Nothing", false, 0},
        {"Nothing/", false, 0},
    };
    for (const Case& c : cases) {
        uint32_t kind = 0;
        EXPECT_EQ(archive->GetInfo(String(c.path), kind), c.found) << c.path;
        // A failed lookup promises nothing about kind, so the value is compared for found paths
        // alone.
        if (c.found) {
            EXPECT_EQ(kind, c.kind) << c.path;
        }
    }
}

// The 300-character component comes once as the file name and once as a folder name, since the two
// parts of a path can take different ways through the lookup. Both must end as "not found" and not
// match through a shortened name.
TEST_F(VfsLookup, OverlongPathsNameNothing)
{
    std::string longName(300, 'a');
    EXPECT_FALSE(archive->Open(S("Global/" + longName), 1));
    uint32_t kind;
    EXPECT_FALSE(archive->GetInfo(S(longName + "/x"), kind));
}

// An index may store any of the three hashes, and the tag in the stored value tells which one to
// compare with. The lookup must therefore go by Matches and not by one fixed hash, for files and
// for folders alike.
TEST(VfsArchive, EachHashTagIsAccepted)
{
    for (VfsWriter::Tag tag : {VfsWriter::Djb2Tag, VfsWriter::SdbmTag, VfsWriter::SumTag}) {
        VfsWriter writer;
        writer.tag = tag;
        writer.AddFile("Global/Global.bin", "tagged");
        std::string bytes = writer.Build();
        // The name hash of a file record lies 24 bytes into it. Shifting right by 30 leaves just
        // the tag, for example 0x5827B18C >> 30 = 1. Without this check a writer that ignored the
        // tag would let the test pass three times on the same hash.
        uint32_t stored = VfsWriter::GetU32(bytes, writer.FileRecordAt(0) + 24);
        ASSERT_EQ(stored >> 30, uint32_t(tag)) << "the writer used the tag asked for";
        RefPtr<VfsArchive> archive = LoadVfs(bytes);
        ASSERT_TRUE(archive);
        EXPECT_EQ(Read(archive->Open(S("GLOBAL/global.bin"), 1)), "tagged") << tag;
        uint32_t kind = 0;
        EXPECT_TRUE(archive->GetInfo(S("global"), kind) && kind == 3) << tag;
    }
}

// Flags 0 to 3 stand for stored, masked, deflate and zstd. Compressible and incompressible content
// are both used because they differ in how many stored bytes a decoder takes in for the same
// output, and empty content checks that a compressed entry of length 0 ends at once.
TEST(VfsArchive, EveryStorageKindGivesItsContent)
{
    std::string text = TextBytes(700000);     // compresses: deflate input buffer refills mid-entry
    std::string noise = NoiseBytes(400000, 7); // stays large: zstd streams even for a whole read
    VfsWriter writer;
    struct Kind {
        const char* path;
        uint32_t flags;
        const std::string* content;
        bool lengthIsContent; // compressed kinds report the content length; stored ones the stored size
    } kinds[] = {
        {"stored.bin", 0, &noise, true},   {"masked.bin", 1, &text, true},
        {"deflate.bin", 2, &text, true},   {"deflate-noise.bin", 2, &noise, true},
        {"zstd.bin", 3, &text, true},      {"zstd-noise.bin", 3, &noise, true},
        {"empty-zstd.bin", 3, nullptr, true}, {"empty-deflate.bin", 2, nullptr, true},
    };
    std::string empty;
    for (Kind& k : kinds) {
        // The null pointer marks an entry with empty content. It is replaced in the table itself,
        // hence the non-const reference, so the checks below can dereference content without a
        // special case.
        if (k.content == nullptr)
            k.content = &empty;
        writer.AddFile(k.path, *k.content, k.flags);
    }
    const std::string bytes = writer.Build();
    for (VfsLoader load : kVfsLoaders) {
        SCOPED_TRACE(load == LoadVfsInMemory ? "held in memory" : "through a stream");
        RefPtr<VfsArchive> archive = load(bytes);
        ASSERT_TRUE(archive);
        for (const Kind& k : kinds) {
            // The step of 1u << 20 is 1048576 bytes, more than the largest content of 700000, so
            // the first read asks for everything. The step of 1000 forces many reads that must
            // carry decoder state from one to the next.
            for (uint32_t step : {1000u, 65536u, 1u << 20}) {
                RefPtr<File> file = archive->Open(String(k.path), 1);
                ASSERT_TRUE(file) << k.path;
                EXPECT_EQ(file->GetLength(), k.content->size()) << k.path;
                std::string got = ReadToEnd(*file, step);
                EXPECT_TRUE(got == *k.content) << k.path << " in steps of " << step << ": " << got.size() << " bytes";
                // ReadToEnd stops on a read of 0 bytes, so the position is at the end by now, also
                // for the empty entries.
                EXPECT_TRUE(file->IsEof()) << k.path;
            }
        }
    }
    RefPtr<VfsArchive> archive = LoadVfs(bytes);
    // The stored kinds read the raw bytes: the masked entry really is stored masked.
    const VfsFileRecord& masked = archive->files[1];
    std::string raw(16, '\0');
    // ReadAt on the archive goes around the entry stream that takes the mask off, so it shows the
    // bytes as they are stored. Masking is a byte-wise XOR and keeps the size, which is why
    // storedSize equals the length of the text.
    ASSERT_EQ(archive->ReadAt(1, raw.data(), 0, 16), 16u);
    EXPECT_EQ(masked.storedSize, text.size());
    EXPECT_EQ(uint8_t(raw[0]), uint8_t(text[0] ^ kVfsMaskByte));
}

// Refusal belongs to Open alone: an archive with kinds 4 to 7 still loads, and GetInfo still finds
// these entries. One unsupported entry thus does not cost the rest of the archive.
TEST(VfsArchive, RefusedKindsDoNotOpen)
{
    VfsWriter writer;
    for (uint32_t kind = 4; kind < 8; ++kind)
        writer.AddFile("kind" + std::to_string(kind), "data", kind);
    RefPtr<VfsArchive> archive = LoadVfs(writer.Build());
    ASSERT_TRUE(archive);
    for (uint32_t kind = 4; kind < 8; ++kind) {
        String path = S("kind" + std::to_string(kind));
        EXPECT_FALSE(archive->Open(path, 1)) << kind;
        uint32_t info;
        EXPECT_TRUE(archive->GetInfo(path, info)) << "the entry is still listed";
    }
}

// Covers both record flags alone and together. Load-to-memory makes Open hand out a filled
// MemoryStream; the shared flag makes repeated opens hand out one cached stream; "plain.bin" has
// neither and serves for comparison.
TEST(VfsArchive, RecordFlagsLoadIntoMemoryAndShareOneStream)
{
    std::string text = TextBytes(50000);
    VfsWriter writer;
    writer.AddFile("memory-zstd.bin", text, kVfsZstd | kVfsLoadToMemory);
    writer.AddFile("memory-stored.bin", text, kVfsStored | kVfsLoadToMemory);
    writer.AddFile("shared.bin", text, kVfsDeflate | kVfsSharedStream);
    writer.AddFile("shared-memory.bin", text, kVfsMasked | kVfsSharedStream | kVfsLoadToMemory);
    writer.AddFile("plain.bin", text, kVfsStored);
    RefPtr<VfsArchive> archive = LoadVfs(writer.Build());
    ASSERT_TRUE(archive);

    for (const char* path : {"memory-zstd.bin", "memory-stored.bin"}) {
        RefPtr<File> file = archive->Open(String(path), 1);
        auto* memory = dynamic_cast<MemoryStream*>(file.Get());
        ASSERT_NE(memory, nullptr) << path;
        EXPECT_EQ(memory->GetLength(), text.size()) << path;
        // Filling the buffer must not leave the position behind the last byte, or the caller's
        // first read would give nothing.
        EXPECT_EQ(memory->Tell(), 0u) << path;
        EXPECT_TRUE(ReadToEnd(*memory) == text) << path;
    }

    for (const char* path : {"shared.bin", "shared-memory.bin"}) {
        RefPtr<File> first = archive->Open(String(path), 1);
        ASSERT_TRUE(first) << path;
        // Moves the stream to position 100, so that the Tell of 0 after the second open can only
        // come from a rewind. As both references name the same object, the first holder's position
        // changes too.
        std::string head(100, '\0');
        ASSERT_EQ(first->Read(head.data(), 100), 100u);
        RefPtr<File> second = archive->Open(String(path), 1);
        EXPECT_EQ(first.Get(), second.Get()) << path;
        EXPECT_EQ(second->Tell(), 0u) << path << ": the second open rewinds the shared stream";
        EXPECT_TRUE(ReadToEnd(*second) == text) << path;
    }
    // Two shared entries were opened twice each and take one cache slot each. The entries loaded
    // into memory without the shared flag are not cached.
    EXPECT_EQ(archive->cacheCount, 2u);
    // Both temporary references live until the comparison is done, so the two streams exist at the
    // same time and their addresses cannot agree through reuse of freed memory.
    EXPECT_NE(archive->Open(S("plain.bin"), 1).Get(), archive->Open(S("plain.bin"), 1).Get());

    // A plain entry stream keeps its archive; the cached shared one does not (that would be a cycle), so
    // the archive goes with its last outside reference and closes the shared stream it leaves behind.
    RefPtr<File> plain = archive->Open(S("plain.bin"), 1);
    RefPtr<File> shared = archive->Open(S("shared.bin"), 1);
    // One reference is the local variable and one belongs to the plain stream. A count of 3 would
    // mean that the shared stream holds its archive as well, and the archive could then never be
    // freed through its own cache.
    EXPECT_EQ(archive->RefCount(), 2);
    plain.Reset();
    archive.Reset();
    EXPECT_FALSE(shared->IsOpen());
    char byte;
    EXPECT_EQ(shared->Read(&byte, 1), 0u);
}

// A zstd stream decodes either in one call, straight into the caller's buffer, or piece by piece
// through its input buffer. Which way it takes depends on the read size, the stored size and
// whether the archive lies in memory, and the table pairs these so that both ways are followed by
// a rewind.
TEST(VfsArchive, ZstdEntryReadsTheSameAfterSeekingToTheStart)
{
    std::string small = TextBytes(60000);      // stored bytes fit the input buffer: one-call path
    std::string large = NoiseBytes(300000, 3); // stored bytes do not: streaming path
    VfsWriter writer;
    writer.AddFile("small.zst", small, kVfsZstd);
    writer.AddFile("large.zst", large, kVfsZstd);
    const std::string bytes = writer.Build();

    struct Case {
        VfsLoader load;
        const char* path;
        const std::string* content;
        uint32_t step;
        bool wholeRead; // the one-call path: nothing passes through the streaming buffer
    } cases[] = {
        {LoadVfsFromStream, "small.zst", &small, 1u << 20, true},
        {LoadVfsFromStream, "small.zst", &small, 4096, false},
        {LoadVfsFromStream, "large.zst", &large, 1u << 20, false},
        {LoadVfsFromStream, "large.zst", &large, 777, false},
        // Held in memory, a whole read of any size decodes in one call from the stored bytes in place.
        {LoadVfsInMemory, "large.zst", &large, 1u << 20, true},
        {LoadVfsInMemory, "large.zst", &large, 777, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load == LoadVfsInMemory ? "held in memory" : "through a stream");
        RefPtr<VfsArchive> archive = c.load(bytes);
        ASSERT_TRUE(archive);
        RefPtr<File> file = archive->Open(String(c.path), 1);
        ASSERT_TRUE(file);
        // The cast gives access to inputFill, which tells the two ways apart; the content alone
        // would look the same.
        auto* zstd = dynamic_cast<VfsZstdStream*>(file.Get());
        ASSERT_NE(zstd, nullptr);
        // The second pass starts from the rewind at the end of the first. It must take the same
        // path and give the same bytes, so nothing of the finished frame may be left in the
        // stream.
        for (int pass = 0; pass < 2; ++pass) {
            std::string got = ReadToEnd(*file, c.step);
            EXPECT_EQ(zstd->inputFill == 0, c.wholeRead) << c.path << " step " << c.step;
            EXPECT_TRUE(got == *c.content) << c.path << " step " << c.step << " pass " << pass;
            EXPECT_EQ(file->Seek(0, SeekStart), 0u);
        }
    }
}

// A compressed stream cannot jump, so a seek backwards restarts the decoder and a seek forwards
// decodes and drops what lies between. The steps build on each other: every one reads up to 1000
// bytes after its seek, and a relative seek counts from there. After 500 the position is 1500, and
// 1500 + 150000 = 151500.
TEST(VfsArchive, CompressedSeeksDecodeToTheTarget)
{
    std::string text = TextBytes(200000);
    VfsWriter writer;
    writer.AddFile("deflate.bin", text, kVfsDeflate);
    writer.AddFile("zstd.bin", text, kVfsZstd);
    const std::string bytes = writer.Build();
    for (VfsLoader load : kVfsLoaders)
    for (const char* path : {"deflate.bin", "zstd.bin"}) {
        SCOPED_TRACE(load == LoadVfsInMemory ? "held in memory" : "through a stream");
        RefPtr<VfsArchive> archive = load(bytes);
        ASSERT_TRUE(archive);
        RefPtr<File> file = archive->Open(String(path), 1);
        ASSERT_TRUE(file);
        std::string chunk(1000, '\0');
        // Two reads bring the position to 2000, so the first step, to 500, really goes backwards.
        ASSERT_EQ(file->Read(chunk.data(), 1000), 1000u);
        ASSERT_EQ(file->Read(chunk.data(), 1000), 1000u);
        ASSERT_EQ(file->Tell(), 2000u);
        struct Step {
            int64_t offset;
            uint32_t origin;
            uint64_t expected;
        } steps[] = {
            {500, SeekStart, 500},          // backwards: decoding restarts from the first stored byte
            {150000, SeekCurrent, 151500},  // forwards from 1500: decoded and dropped
            {-100, SeekEnd, 199900},
            {10, SeekStart, 10},
            {-5000, SeekCurrent, 0},        // before the start: held at 0
            {1 << 30, SeekStart, 200000},   // past the end: held at the length
        };
        for (const Step& s : steps) {
            EXPECT_EQ(file->Seek(s.offset, s.origin), s.expected) << path << " " << s.offset;
            uint32_t n = file->Read(chunk.data(), 1000);
            // Close to the end the read comes up short: at 199900 there are 200000 - 199900 = 100
            // bytes left. At 200000 it gives 0, and substr accepts a start equal to the size and
            // returns an empty string.
            uint64_t left = text.size() - s.expected;
            ASSERT_EQ(n, left < 1000 ? uint32_t(left) : 1000u) << path << " " << s.offset;
            EXPECT_TRUE(chunk.substr(0, n) == text.substr(size_t(s.expected), n)) << path << " " << s.offset;
        }
    }
}

// The two decoders answer damage differently, and callers see that difference: a deflate read
// returns kFileError32, while a zstd stream gives fewer bytes than its length and then 0. A zstd
// reader has to compare the count with GetLength to notice the loss.
TEST(VfsArchive, CorruptCompressedEntriesFailOrEndEarly)
{
    std::string text = TextBytes(100000);
    VfsWriter writer;
    writer.AddFile("deflate.bin", text, kVfsDeflate);
    writer.AddFile("zstd.bin", text, kVfsZstd);
    std::string bytes = writer.Build();
    // Spoil the middle of both stored streams.
    for (const char* path : {"/deflate.bin", "/zstd.bin"}) {
        // FileIndex takes the path with its leading slash. In the record, the data offset comes
        // first and counts from dataBase, and the stored size follows 8 bytes in.
        size_t record = writer.FileRecordAt(uint32_t(writer.FileIndex(path)));
        uint64_t start = writer.dataBase + VfsWriter::GetU32(bytes, record);
        uint32_t stored = VfsWriter::GetU32(bytes, record + 8);
        // XOR with a non-zero value changes every one of the 64 bytes. The range starts at a
        // third, which leaves the head of the stream whole, and it stays inside the entry as long
        // as at least 96 bytes are stored.
        for (uint32_t i = stored / 3; i < stored / 3 + 64; ++i)
            bytes[size_t(start + i)] = char(bytes[size_t(start + i)] ^ 0x5A);
    }
    for (VfsLoader load : kVfsLoaders) {
        SCOPED_TRACE(load == LoadVfsInMemory ? "held in memory" : "through a stream");
        RefPtr<VfsArchive> archive = load(bytes);
        ASSERT_TRUE(archive);
        for (uint32_t step : {4096u, 1u << 20}) {
            EXPECT_NE(ReadToEnd(*archive->Open(S("deflate.bin"), 1), step).find("<error>"), std::string::npos);
            std::string zstd = ReadToEnd(*archive->Open(S("zstd.bin"), 1), step);
            EXPECT_LT(zstd.size(), text.size());
            EXPECT_EQ(zstd.find("<error>"), std::string::npos) << "a zstd read ends early rather than failing";
        }
    }
}

TEST(VfsArchive, CutCompressedEntriesEndWithoutReadingPastTheirStoredBytes)
{
    // Records that claim fewer stored bytes than the streams hold. Held in memory the stored bytes lie in
    // place with the rest of the archive right after them: a reader that offered the decoder more than
    // the record's stored bytes would decode the whole content.
    std::string text = TextBytes(300000);
    std::string noise = NoiseBytes(300000, 5);
    VfsWriter writer;
    writer.AddFile("text.zst", text, kVfsZstd);
    writer.AddFile("noise.zst", noise, kVfsZstd);
    writer.AddFile("text.z", text, kVfsDeflate);
    writer.AddFile("noise.z", noise, kVfsDeflate);
    std::string bytes = writer.Build();
    for (const char* path : {"/text.zst", "/noise.zst", "/text.z", "/noise.z"}) {
        size_t record = writer.FileRecordAt(uint32_t(writer.FileIndex(path)));
        // Only the size in the record shrinks, the data stays where it is. Multiplying before
        // dividing keeps the integer arithmetic exact enough: 300000 * 2 / 3 = 200000.
        VfsWriter::PutU32(bytes, record + 8, VfsWriter::GetU32(bytes, record + 8) * 2 / 3);
    }
    struct Case {
        const char* path;
        const std::string* content;
        bool fails; // deflate reports the cut stream; zstd ends early with the bytes it could decode
    } cases[] = {
        {"text.zst", &text, false}, {"noise.zst", &noise, false},
        {"text.z", &text, true},    {"noise.z", &noise, true},
    };
    for (VfsLoader load : kVfsLoaders) {
        SCOPED_TRACE(load == LoadVfsInMemory ? "held in memory" : "through a stream");
        RefPtr<VfsArchive> archive = load(bytes);
        ASSERT_TRUE(archive);
        for (const Case& c : cases) {
            for (uint32_t step : {4096u, 65536u, 1u << 20}) {
                std::string got = ReadToEnd(*archive->Open(S(c.path), 1), step);
                // Without the marker find returns npos, the largest size_t, so the min below picks
                // the string's own size and resize changes nothing. With the marker, it cuts the
                // text back to the bytes decoded before the failure.
                const size_t error = got.find("<error>");
                EXPECT_EQ(error != std::string::npos, c.fails) << c.path << " in steps of " << step;
                got.resize(std::min(got.size(), error));
                // Shorter than the content shows that the decoder was not fed beyond the claimed
                // size, and the prefix check shows that what did come out is right up to the cut.
                EXPECT_LT(got.size(), c.content->size()) << c.path << " in steps of " << step;
                EXPECT_TRUE(got == c.content->substr(0, got.size())) << c.path << " in steps of " << step;
            }
        }
    }
}

// A round closes one stream after 5000 of 300000 bytes, runs another into corrupt data, and then
// expects two new streams to be correct. Rounds alternate between the loaders, so later ones also
// start after both ways of reading have left decoders behind.
TEST(VfsArchive, ZstdStreamsReadTheirOwnBytesAfterEarlierStreamsStoppedMidwayOrOnCorruptData)
{
    // Closed streams leave their decoders to the next ones: a decoder left midway through a frame or in
    // an error must start the next entry afresh.
    std::string first = NoiseBytes(300000, 3);
    std::string second = TextBytes(300000);
    VfsWriter writer;
    writer.AddFile("first.zst", first, kVfsZstd);
    writer.AddFile("second.zst", second, kVfsZstd);
    writer.AddFile("corrupt.zst", TextBytes(200000), kVfsZstd);
    std::string bytes = writer.Build();
    size_t record = writer.FileRecordAt(uint32_t(writer.FileIndex("/corrupt.zst")));
    uint64_t start = writer.dataBase + VfsWriter::GetU32(bytes, record);
    uint32_t stored = VfsWriter::GetU32(bytes, record + 8);
    for (uint32_t i = stored / 2; i < stored / 2 + 64; ++i)
        bytes[size_t(start + i)] = char(bytes[size_t(start + i)] ^ 0x5A);

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        RefPtr<VfsArchive> archive = kVfsLoaders[round % 2](bytes);
        ASSERT_TRUE(archive);
        {
            // The inner block closes this stream while its frame is unfinished, before the next
            // entry opens.
            RefPtr<File> partial = archive->Open(S("first.zst"), 1);
            std::string head(5000, '\0');
            ASSERT_EQ(partial->Read(head.data(), 5000), 5000u);
            EXPECT_TRUE(head == first.substr(0, 5000));
        }
        // A corrupt entry ends early, so its size stays below 200000. The temporary stream is gone
        // after this statement, with its decoder last used on bad data.
        EXPECT_LT(Read(archive->Open(S("corrupt.zst"), 1)).size(), 200000u);
        // Two open at once, read in turns.
        RefPtr<File> a = archive->Open(S("second.zst"), 1);
        // Both streams are open together and so cannot work on the same decoder; reading them in
        // turns would mix up their state if they did.
        RefPtr<File> b = archive->Open(S("first.zst"), 1);
        std::string fromA, fromB, chunk(7000, '\0');
        // The count variable serves both streams: the second read overwrites it, and the loop
        // condition sets it anew before testing. The loop ends with the first stream, so the rest
        // of the other one is fetched afterwards.
        for (uint32_t n; (n = a->Read(chunk.data(), 7000)) != 0;) {
            fromA.append(chunk, 0, n);
            if ((n = b->Read(chunk.data(), 7000)) != 0)
                fromB.append(chunk, 0, n);
        }
        fromB += Read(b);
        EXPECT_TRUE(fromA == second);
        EXPECT_TRUE(fromB == first);
    }
}

// Seeks are held between 0 and the length: from 10, -100 ends at 0, and 100 from the start ends at
// 10. Writing gives the error value, as entries are read-only.
TEST(VfsArchive, EntryStreamsSeekCloneAndClose)
{
    VfsWriter writer;
    writer.AddFile("stored.bin", "0123456789");
    writer.AddFile("masked.bin", "abcdefghij", kVfsMasked);
    RefPtr<VfsArchive> archive = LoadVfs(writer.Build());
    ASSERT_TRUE(archive);
    for (const char* path : {"stored.bin", "masked.bin"}) {
        RefPtr<File> file = archive->Open(String(path), 1);
        ASSERT_TRUE(file);
        std::string content = ReadToEnd(*file);
        EXPECT_EQ(file->Seek(-3, SeekEnd), 7u);
        EXPECT_EQ(ReadToEnd(*file), content.substr(7));
        EXPECT_EQ(file->Seek(-100, SeekCurrent), 0u);
        EXPECT_EQ(file->Seek(100, SeekStart), 10u);
        EXPECT_EQ(file->Write("x", 1), kFileError32);
        // The source stands at position 10 here, yet the clone begins at 0: a clone is a new
        // stream over the same entry and does not take over the position.
        RefPtr<File> clone = file->Clone();
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->Tell(), 0u);
        EXPECT_EQ(ReadToEnd(*clone), content);
        // After Close the object may still be asked: it reports length 0 and gives no clone.
        file->Close();
        EXPECT_FALSE(file->IsOpen());
        EXPECT_EQ(file->GetLength(), 0u);
        EXPECT_FALSE(file->Clone());
        EXPECT_EQ(ReadToEnd(*clone), "") << "the clone is independent";
    }
}

// The four streams read through one archive at the same time, so the position of its underlying
// stream and the read-ahead window are shared between threads. Flags i % 4 give one entry of each
// storage kind, and the different seeds and lengths would reveal bytes delivered to the wrong
// reader.
TEST(VfsArchive, EntriesReadFromSeveralThreadsAtOnce)
{
    std::vector<std::string> contents;
    VfsWriter writer;
    for (uint32_t i = 0; i < 4; ++i) {
        contents.push_back(NoiseBytes(150000 + i * 1000, i + 10));
        writer.AddFile("f" + std::to_string(i), contents.back(), i % 4);
    }
    std::string bytes = writer.Build();
    for (int32_t blockSize : {0, 4096}) {
        RefPtr<VfsArchive> archive = LoadVfs(bytes, blockSize);
        ASSERT_TRUE(archive);
        // Sized before the threads start, so each writes to its own element and the vector never
        // moves. The lambda copies i because the loop changes it while threads run, and results
        // are compared after the joins.
        std::vector<std::string> got(4);
        std::vector<std::thread> readers;
        for (uint32_t i = 0; i < 4; ++i)
            readers.emplace_back([&, i] { got[i] = Read(archive->Open(S("f" + std::to_string(i)), 1)); });
        for (std::thread& t : readers)
            t.join();
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_TRUE(got[i] == contents[i]) << "entry " << i << ", read-ahead block " << blockSize;
    }
}

// The three entries are cut from one noise string, so bytes taken from the wrong place in the
// window do not match. The window is 1000 bytes, smaller than every entry, and the masked one in
// the middle checks that unmasking and buffering do not disturb each other.
TEST(VfsArchive, ReadAheadServesReadsInAnyOrder)
{
    std::string noise = NoiseBytes(60000, 5);
    VfsWriter writer;
    writer.alignment = 0;
    writer.AddFile("a.bin", noise.substr(0, 20000));
    writer.AddFile("b.bin", noise.substr(20000, 30000), kVfsMasked);
    writer.AddFile("c.bin", noise.substr(50000));
    RefPtr<VfsArchive> archive = LoadVfs(writer.Build(), 1000);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->blockSize, 1000u);
    struct Entry {
        const char* path;
        size_t start, size;
    } entries[] = {{"c.bin", 50000, 10000}, {"b.bin", 20000, 30000}, {"a.bin", 0, 20000}};
    // Backwards through the archive, then jumps that leave and re-enter the window.
    for (const Entry& e : entries)
        EXPECT_TRUE(Read(archive->Open(String(e.path), 1)) == noise.substr(e.start, e.size)) << e.path;
    RefPtr<File> file = archive->Open(S("a.bin"), 1);
    std::string chunk(700, '\0');
    // 3700 directly follows the read of 3000 to 3699; the other jumps go far ahead or back.
    for (uint64_t at : {15000ull, 100ull, 19500ull, 3000ull, 3700ull}) {
        file->Seek(int64_t(at), SeekStart);
        uint32_t n = file->Read(chunk.data(), 700);
        // At 19500 only 20000 - 19500 = 500 bytes remain. The read must stop at the entry's end
        // even though the archive holds more data after it.
        uint32_t expected = at + 700 <= 20000 ? 700 : uint32_t(20000 - at);
        ASSERT_EQ(n, expected) << at;
        EXPECT_TRUE(chunk.substr(0, n) == noise.substr(size_t(at), n)) << at;
    }
}

} // namespace
