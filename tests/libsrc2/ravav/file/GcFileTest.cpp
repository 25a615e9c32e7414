/*
 * Checks chunked, plain and immediate reads of game files, then the lookup of resource entries by
 * name and the state of the disc drive. In the fixture tests a posted read waits as a record in
 * the resource loop until the test calls loop->Update(), so a test can look at a file before,
 * during and after delivery. Chunked reads also need GcFile::UpdateAll(), which hands one chunk at
 * a time to that loop. The in-memory archive supplies the bytes, logs each read and can be told to
 * fail a path. The resource and disc tests use no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/files/ResourceLoader.h"
#include "libsrc2/ravav/file/GcDisc.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/file/GcResource.h"
#include "engine/files/VfsTestSupport.h"
#include "engine/files/VfsFormat.h"
#include "support/VfsWriter.h"
#include "support/engine/MemoryArchive.h"
#include "support/engine/OsLogCapture.h"
#include "support/WaitWatch.h"

namespace {

// Bytes run from 1 to 251 and then repeat, so a zero in a buffer can't have come from the file.
// The period also doesn't line up with 32-byte blocks, which exposes data placed at a wrong
// offset.
std::vector<uint8_t> Counting(uint32_t n)
{
    std::vector<uint8_t> bytes(n);
    for (uint32_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i % 251 + 1);
    return bytes;
}

// Filled by Print, which is passed as a plain function and so can't carry a capture. It outlives
// each test, so clear it before use.
std::vector<std::string> printed;
void Print(int32_t column, int32_t row, const char* text)
{
    printed.push_back(std::to_string(column) + "," + std::to_string(row) + ":" + text);
}

// Files in memory and a resource loop whose records the test runs itself.
class GcFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The archive is mounted before the loop exists and the loop is dropped before the file
        // system shuts down, so the loop never outlasts the files it reads from.
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        archive->Add("data/hundred.bin", Counting(100));
        archive->Add("data/kilo.bin", Counting(1000));
        archive->Add("data/empty.bin", std::vector<uint8_t>());
        loop = new ResourceLoader();
    }
    void TearDown() override
    {
        loop.Reset();
        FileSystem::Shutdown();
    }
    // Every read the files made, as (offset, count).
    std::vector<std::pair<uint64_t, uint32_t>> Reads()
    {
        std::vector<std::pair<uint64_t, uint32_t>> out;
        for (auto& call : archive->Reads())
            out.emplace_back(call.offset, call.count);
        return out;
    }

    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
};

TEST_F(GcFileTest, AWholeReadIsRoundedTo32BytesAndZeroFilled)
{
    GcFile file;
    EXPECT_EQ(file.GetAlignedLength(), 0u);
    ASSERT_TRUE(file.Open("data/hundred.bin"));
    EXPECT_FALSE(file.Open("data/kilo.bin")) << "an open file keeps its first file";
    EXPECT_STREQ(file.Path(), "data/hundred.bin");
    EXPECT_EQ(file.GetAlignedLength(), 128u);

    // The 0xEE fill makes the zero check below meaningful: bytes 100 to 127 can only be 0 if the
    // read wrote them.
    std::vector<uint8_t> buffer(128, 0xEE);
    ASSERT_EQ(file.ReadAsync(buffer.data(), 0, -1, -1), buffer.data());
    EXPECT_EQ(file.State(), kGcFileReading);
    loop->Update();
    EXPECT_EQ(file.State(), kGcFileOpen);
    // Result counts the bytes that came from the file, while Total is the rounded size: 100
    // against 128.
    EXPECT_EQ(file.Result(), 100);
    EXPECT_EQ(file.Total(), 128u);
    EXPECT_EQ(buffer[99], Counting(100)[99]);
    for (int i = 100; i < 128; ++i)
        ASSERT_EQ(buffer[i], 0) << i;

    std::vector<uint8_t> sync(128, 0xEE);
    EXPECT_EQ(file.ReadSync(sync.data(), 40), sync.data());
    EXPECT_EQ(sync[0], 1);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Close());
}

TEST_F(GcFileTest, ReadsOutsideTheRoundedFileOrInTheWrongStateAreRefused)
{
    std::vector<uint8_t> buffer(2048);
    GcFile closed;
    EXPECT_EQ(closed.ReadAsync(buffer.data(), 0, -1, -1), nullptr);
    EXPECT_EQ(closed.ReadSync(buffer.data(), -1), nullptr);
    EXPECT_FALSE(closed.Cancel());

    GcFile empty;
    // An empty file opens, but its rounded length is 0, so even a whole read has nothing to cover
    // and is refused.
    ASSERT_TRUE(empty.Open("data/empty.bin"));
    EXPECT_EQ(empty.ReadAsync(buffer.data(), 0, -1, -1), nullptr);
    EXPECT_EQ(empty.ReadSync(buffer.data(), -1), nullptr);

    GcFile file;
    ASSERT_TRUE(file.Open("data/hundred.bin"));
    // The size is rounded up to 32 before it is added to the offset, and the sum may not pass 128.
    // So 96 + 1 becomes 96 + 32 = 128 and is taken, while 0 + 129 becomes 160 and is refused.
    struct Case {
        int32_t offset, size;
        bool accepted;
    } cases[] = {
        {64, 100, false}, // 64 + 128 > 128
        {64, 64, true},   {0, 129, false}, {0, 128, true}, {-32, 32, false}, {96, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.size));
        EXPECT_EQ(file.ReadAsync(buffer.data(), c.offset, c.size, -1) != nullptr, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(file.ReadAsync(buffer.data(), 0, 32, -1), nullptr) << "busy";
            // Delivers the accepted read. Without it the file would stay busy and refuse the
            // following cases for the wrong reason.
            loop->Update();
        }
    }
    EXPECT_EQ(file.ReadSync(buffer.data(), 160), nullptr);
}

TEST_F(GcFileTest, AChunkedReadIssuesOneChunkPerUpdate)
{
    GcFile file;
    ASSERT_TRUE(file.Open("data/kilo.bin"));
    std::vector<uint8_t> buffer(1024, 0xEE);
    ASSERT_EQ(file.ReadAsync(buffer.data(), 0, 1000, 300), buffer.data());
    EXPECT_TRUE(file.IsChunked());
    // 1000 rounds up to 1024, and 1024 in steps of 300 gives 300 + 300 + 300 + 124. The last chunk
    // therefore runs past the 1000 real bytes into the zero fill.
    EXPECT_EQ(file.ChunkCount(), 4u);
    EXPECT_TRUE(Reads().empty()) << "nothing is read before the first update";

    std::vector<std::pair<uint64_t, uint32_t>> expected = {{0, 300}, {300, 300}, {600, 300}, {900, 124}};
    for (size_t chunk = 0; chunk < expected.size(); ++chunk) {
        GcFile::UpdateAll();
        EXPECT_EQ(file.State(), kGcFileReading);
        GcFile::UpdateAll(); // a chunk still in flight holds the next one back
        loop->Update();
        ASSERT_EQ(Reads().size(), chunk + 1);
        EXPECT_EQ(Reads()[chunk], expected[chunk]);
    }
    EXPECT_TRUE(file.IsChunked());
    // Delivery of the last chunk doesn't end a chunked read; one more UpdateAll has to notice that
    // no chunk is left. A caller that only runs the loop would see IsChunked stay true.
    GcFile::UpdateAll();
    EXPECT_FALSE(file.IsChunked());
    EXPECT_EQ(file.State(), kGcFileOpen);
    EXPECT_EQ(buffer, [&] {
        std::vector<uint8_t> whole = Counting(1000);
        whole.resize(1024, 0);
        return whole;
    }());

    // A chunk size that is not below the rounded size, or not positive, gives one read.
    for (int32_t chunk : {1024, 2000, 0, -1}) {
        ASSERT_NE(file.ReadAsync(buffer.data(), 0, 1000, chunk), nullptr);
        EXPECT_FALSE(file.IsChunked()) << chunk;
        loop->Update();
    }
}

// A data archive cut short under a packed file: its record claims fewer stored bytes than the packed stream
// needs, so the read runs off the end of what is there and fails outright.
TEST_F(GcFileTest, AReadPastTheEndOfACutArchiveEndsOpenWithTheFailureAndNothingRead)
{
    const std::string text = TextBytes(5000);
    VfsWriter writer;
    writer.AddFile("cut/packed.bin", text, kVfsDeflate);
    std::string bytes = writer.Build();
    const size_t record = writer.FileRecordAt(uint32_t(writer.FileIndex("/cut/packed.bin")));
    // The record is changed in the built image before it is loaded, so the archive is mounted with
    // the halved count already in place.
    VfsWriter::PutU32(bytes, record + 8, VfsWriter::GetU32(bytes, record + 8) / 2);
    RefPtr<VfsArchive> cut = LoadVfsInMemory(bytes);
    ASSERT_TRUE(cut);
    FileSystem::MountVfsArchive(RefPtr<MountedArchive>(cut.Get()));

    struct Case {
        const char* what;
        int32_t chunk;
    } cases[] = {{"one read", -1}, {"in chunks", 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GcFile file;
        ASSERT_TRUE(file.Open("cut/packed.bin"));
        std::vector<uint8_t> buffer(file.GetAlignedLength(), 0xEE);
        ASSERT_EQ(file.ReadAsync(buffer.data(), 0, -1, c.chunk), buffer.data());
        // Each pass gives the next chunk its update and its delivery; the failed one ends the read.
        for (int pass = 0; pass < 8 && (file.State() == kGcFileReading || file.IsChunked()); ++pass) {
            GcFile::UpdateAll();
            loop->Update();
        }
        EXPECT_EQ(file.State(), kGcFileOpen) << "the read has ended: a waiter for it goes on";
        EXPECT_FALSE(file.IsChunked());
        EXPECT_EQ(file.Result(), kDvdResultFailed) << "and one that checks the result sees the failure";
        EXPECT_TRUE(file.ReadsDelivered());
        // Only the single read covers the whole buffer. A chunked read stops at the chunk that
        // fails, so the bytes after it are not checked.
        if (c.chunk < 0) {
            EXPECT_EQ(size_t(std::count(buffer.begin(), buffer.end(), 0)), buffer.size())
                << "a failed read leaves zeros, not stale bytes";
        }
        // The file is idle again: the next read is taken, and closing needs no cancellation.
        EXPECT_NE(file.ReadAsync(buffer.data(), 0, 32, -1), nullptr);
        loop->Update();
        EXPECT_EQ(file.State(), kGcFileOpen);
        EXPECT_TRUE(file.Close());
    }
}

// A loader that goes the way of a missing file opens and reads the same file again on each tick: the log
// names each failing path once, whichever read (posted, in chunks, at once) failed.
TEST_F(GcFileTest, AFailedReadIsSeenByItsWaiterAndEachFailingPathIsNamedOnce)
{
    archive->Add("bad/first.bin", Counting(1000));
    archive->Add("bad/second.bin", Counting(100));
    archive->FailReads("bad/first.bin");
    archive->FailReads("bad/second.bin");
    // Must be in place before the first failing read, since the counts below cover what is logged
    // from here on.
    OsLogCapture log;
    const auto named = [&log](const std::string& path) {
        return log.Count("GcFile: \"" + path + "\" is in the data archives but could not be read");
    };
    std::vector<uint8_t> buffer(1024, 0xEE);
    for (int32_t chunk : {-1, 300, -1}) {
        SCOPED_TRACE(chunk);
        // Each round uses a new object, yet the count stays at 1, so the record of paths already
        // named can't belong to a single GcFile.
        GcFile file;
        ASSERT_TRUE(file.Open("bad/first.bin"));
        EXPECT_FALSE(file.ReadFailed()) << "nothing read yet";
        ASSERT_NE(file.ReadAsync(buffer.data(), 0, -1, chunk), nullptr);
        for (int pass = 0; pass < 8 && (file.State() == kGcFileReading || file.IsChunked()); ++pass) {
            GcFile::UpdateAll();
            loop->Update();
        }
        EXPECT_TRUE(file.ReadFailed());
        // Checks just the first 300 bytes, the part that both the single read and the first
        // 300-byte chunk cover.
        EXPECT_EQ(size_t(std::count(buffer.begin(), buffer.begin() + 300, 0)), 300u) << "zeros, not the file";
        EXPECT_EQ(named("bad/first.bin"), 1u);
        // Reopened, the file has no failure behind it until a read of its own fails.
        ASSERT_TRUE(file.Close());
        EXPECT_FALSE(file.ReadFailed());
        ASSERT_TRUE(file.Open("bad/first.bin"));
        EXPECT_FALSE(file.ReadFailed());
        EXPECT_EQ(file.Result(), 0);
    }
    GcFile second;
    ASSERT_TRUE(second.Open("bad/second.bin"));
    // A read at once reports failure through its null return. A posted read has already returned
    // the buffer by then, so its caller must ask ReadFailed or Result.
    EXPECT_EQ(second.ReadSync(buffer.data(), -1), nullptr);
    EXPECT_EQ(named("bad/second.bin"), 1u) << "a read at once is named as well";
    EXPECT_EQ(log.lines.size(), 2u) << testing::PrintToString(log.lines);

    // A read that works is no failure, and says nothing.
    GcFile good;
    ASSERT_TRUE(good.Open("data/kilo.bin"));
    ASSERT_NE(good.ReadAsync(buffer.data(), 0, -1, -1), nullptr);
    loop->Update();
    EXPECT_EQ(good.State(), kGcFileOpen);
    EXPECT_FALSE(good.ReadFailed());
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(GcFileTest, ClosingOrDestroyingWhileReadingWaitsForEveryDelivery)
{
    std::vector<uint8_t> buffer(128);
    auto* file = new GcFile();
    ASSERT_TRUE(file->Open("data/hundred.bin"));
    ASSERT_NE(file->ReadAsync(buffer.data(), 0, -1, -1), nullptr);
    WaitWatch watch;
    // Close blocks until the loop delivers the read, and this thread is the one that runs the
    // loop. Called here directly, it would wait forever.
    WatchedThread closer(watch, [&] { EXPECT_TRUE(file->Close()); });
    EXPECT_TRUE(watch.UntilWaiting(closer)) << "Close returned while the read was still in flight";
    loop->Update();
    closer.Join();
    delete file;
    EXPECT_EQ(loop->ReadOffset(), loop->WriteOffset()) << "nothing is left to reach the destroyed file";

    // A cancellation posted by Cancel is waited for by the destructor.
    file = new GcFile();
    ASSERT_TRUE(file->Open("data/hundred.bin"));
    ASSERT_NE(file->ReadAsync(buffer.data(), 0, -1, -1), nullptr);
    EXPECT_TRUE(file->Cancel());
    // One Update runs both the read and the cancellation queued behind it, so the read's own
    // result is replaced by -3.
    loop->Update();
    EXPECT_EQ(file->State(), kGcFileOpen);
    EXPECT_EQ(file->Result(), -3) << "the cancellation follows the read";
    delete file;

    // Closing an idle file posts nothing.
    GcFile idle;
    ASSERT_TRUE(idle.Open("data/hundred.bin"));
    uint32_t before = loop->WriteOffset();
    EXPECT_TRUE(idle.Close());
    EXPECT_EQ(loop->WriteOffset(), before);
}

TEST_F(GcFileTest, PathsAreKeptToSixtyThreeCharactersAndInFlightReadsAreListed)
{
    // 5 + 65 = 70 characters, of which 63 are kept. The shortened path stays readable even though
    // the open failed.
    std::string longPath = "data/" + std::string(65, 'p');
    GcFile missing;
    EXPECT_FALSE(missing.Open(longPath.c_str()));
    EXPECT_EQ(std::string(missing.Path()), longPath.substr(0, 63));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_TRUE(GcFile::Exists("DATA/KILO.BIN"));
    EXPECT_FALSE(GcFile::Exists(longPath.c_str()));

    GcFile big;
    ASSERT_TRUE(big.Open("data/kilo.bin"));
    GcFile idle;
    ASSERT_TRUE(idle.Open("data/hundred.bin"));
    std::vector<uint8_t> buffer(1024);
    ASSERT_NE(big.ReadAsync(buffer.data(), 0, -1, -1), nullptr);
    EXPECT_EQ(GcFile::First(), &idle) << "newest first";

    printed.clear();
    GcFile::SetDebugPrinter(Print);
    GcFile::DrawBusyList(2, 5);
    // The printer is shared by all GcFile objects and would otherwise stay set after this test.
    GcFile::SetDebugPrinter(nullptr);
    EXPECT_EQ(printed, std::vector<std::string>{"2,5:data/kilo.bin  1   KB"});
    // The read must be delivered before the locals go: buffer is destroyed before big, and big's
    // destructor would wait for a loop that nobody runs.
    loop->Update();
}

TEST(GcResource, FindsTheFirstEntryWithExactlyThatName)
{
    GcResourceEntry alpha{"alpha"}, beta{"beta"}, betaAgain{"beta"}, unnamed{nullptr}, upper{"ALPHA"};
    // The search has to step over an entry without a name and an empty slot. Both still count
    // towards the index, which puts the first beta at 3. Unlike file paths, names match by exact
    // case.
    GcResourceEntry* entries[] = {&unnamed, &alpha, nullptr, &beta, &betaAgain, &upper};
    GcResourceEntryTable table{6, entries};
    GcResource loaded{GcResource::kLoaded, &table};
    // Has a usable table but not the loaded flag, so a lookup must fail on the flag alone.
    GcResource pending{0, &table};
    GcResource bare{GcResource::kLoaded, nullptr};
    struct Case {
        const GcResource* resource;
        const char* name;
        int32_t index;
    } cases[] = {
        {&loaded, "alpha", 1}, {&loaded, "beta", 3},    {&loaded, "ALPHA", 5}, {&loaded, "Beta", -1},
        {&loaded, nullptr, -1}, {&pending, "alpha", -1}, {&bare, "alpha", -1},  {&loaded, "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GcResource::FindIndexByName(c.resource, c.name), c.index) << (c.name ? c.name : "(null)");
}

TEST(GcDisc, TheOneImageIsAlwaysTheReadyDisc)
{
    GcFileSystemInit();
    ASSERT_NE(GcDiscIdRecords(), nullptr);
    EXPECT_EQ(GcDiscIdRecords()[0].discNumber, 0);
    EXPECT_EQ(GcDiscIdRecords()[1].version, 2);
    EXPECT_EQ(GcCurrentDiscId().discNumber, 1);
    EXPECT_EQ(GcDiscCount(), 2);
    EXPECT_EQ(GcDiscLast(), 1);
    EXPECT_TRUE(GcDiscIsReady());
    EXPECT_TRUE(GcRequestDisc(1));
    EXPECT_FALSE(GcRequestDisc(2));
    EXPECT_FALSE(GcRequestDisc(0)) << "a change is stored, never completed";
    EXPECT_FALSE(GcDiscIsReady());
    // The request for disc 0 left the disc not ready, which would let the checks below pass for
    // any status, so the state is set up again first.
    GcFileSystemInit();
    // Keep -1 last: the check after the loop reads the status that remains after its tick.
    for (int32_t status : {4, 11, -1}) {
        GcSetDriveStatus(status);
        EXPECT_FALSE(GcDiscIsReady()) << status;
        GcDiscTick();
    }
    EXPECT_EQ(GcDriveStatus(), -1) << "the tick leaves -1 alone";
    GcSetDriveStatus(5);
    GcDiscTick();
    EXPECT_TRUE(GcDiscIsReady());
    // The second call has nothing left to shut down and must still return normally.
    GcFileSystemExit();
    GcFileSystemExit();
}

} // namespace
