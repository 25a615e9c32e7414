/*
 * Checks entry numbers, opening, reading, cancelling and releasing of disc files against an
 * archive held in memory. Asynchronous reads and cancellations are posted to a ResourceLoader and
 * complete when the test calls Update, which lets a test look at the state in between. Completions
 * reach Record, which appends them to deliveries in the order they arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/dvd/Dvd.h"
#include "console/dvd/DvdEntryTable.h"
#include "engine/files/ResourceLoader.h"
#include "support/engine/MemoryArchive.h"
#include "support/WaitWatch.h"

namespace {

struct Delivery {
    int32_t result;
    DvdFileInfo* info;
};
std::vector<Delivery> deliveries;

void Record(int32_t result, DvdFileInfo* info)
{
    deliveries.push_back({result, info});
}

// The byte at offset i is i + 1, so a value read back tells where it came from: offset 160 holds
// 161.
std::vector<uint8_t> Counting(uint32_t n)
{
    std::vector<uint8_t> bytes(n);
    for (uint32_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i + 1);
    return bytes;
}

// The archive in memory and a resource loop whose records the test runs itself.
class DvdTest : public testing::Test {
protected:
    void SetUp() override
    {
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        archive->Add("Global/Global.bin", Counting(200));
        archive->Add("stage/st01.dat", Counting(64));
        loop = new ResourceLoader();
        deliveries.clear();
    }
    void TearDown() override
    {
        // Comes first because releasing waits for a posted read, so a test must have run its reads
        // by now. It also runs for tests that opened nothing, with info still zeroed.
        DvdFileRelease(&info);
        loop.Reset();
        FileSystem::Shutdown();
    }

    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
    DvdFileInfo info = {};
};

TEST_F(DvdTest, EntryNumbersAreHandedOutInOrderAndOnlyForExistingFiles)
{
    // A table of its own, so its numbers start at 0 whatever other tests have converted.
    DvdEntryTable table;
    EXPECT_EQ(table.Convert("Global/Global.bin"), 0);
    EXPECT_EQ(table.Convert("no/such.file"), -1);
    EXPECT_EQ(table.Convert("no/such.file"), -1);
    EXPECT_EQ(table.Convert("stage/st01.dat"), 1) << "a missing path spends no number";
    EXPECT_EQ(table.Convert("GLOBAL/global.BIN"), 0);
    EXPECT_EQ(table.Convert("global/global.bin"), 0);
    // Three spellings of one path share an entry, and the missing path has none.
    EXPECT_EQ(table.PathCount(), 2u);

    archive->Add("no/such.file", "now here");
    EXPECT_EQ(table.Convert("no/such.file"), 2) << "a file added later is found later";

    String path;
    ASSERT_TRUE(table.PathOf(0, path));
    EXPECT_STREQ(path.CStr(), "Global/Global.bin");
    EXPECT_FALSE(table.PathOf(7, path));
}

TEST_F(DvdTest, AnEntryNumberOpensThePathAsFirstSpelt)
{
    int32_t first = DVDConvertPathToEntrynum("Global/Global.bin");
    // Only the sign is checked, because this function takes no table and the number may depend on
    // earlier conversions.
    ASSERT_GE(first, 0);
    EXPECT_EQ(DVDConvertPathToEntrynum("global/global.bin"), first);
    ASSERT_TRUE(DvdFastOpen(first, &info));
    // The lower-case lookup in between did not replace the stored spelling.
    EXPECT_EQ(archive->Opened().back(), "Global/Global.bin");
    EXPECT_FALSE(DvdFastOpen(first + 1000, &info));
    EXPECT_FALSE(DVDOpen("no/such.file", &info));
    EXPECT_NE(info.file, nullptr) << "a failed open leaves the record as it was";
}

TEST_F(DvdTest, ReadsPastTheEndAreZeroFilledAndReportTheRealCount)
{
    ASSERT_TRUE(DVDOpen("Global/Global.bin", &info));
    std::vector<uint8_t> buffer(100, 0xEE);
    // The file has 200 bytes, so 40 are left from offset 160 and the other 60 of the request
    // become zero. The 0xEE fill makes those zeros visible.
    EXPECT_EQ(DvdReadAsync(&info, buffer.data(), 100, 160, Record), 1);
    EXPECT_EQ(info.busy.load(), 1u);
    EXPECT_TRUE(deliveries.empty());
    loop->Update();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].result, 40);
    EXPECT_EQ(deliveries[0].info, &info);
    EXPECT_EQ(info.busy.load(), 0u);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(buffer[i], uint8_t(161 + i));
    for (int i = 40; i < 100; ++i)
        ASSERT_EQ(buffer[i], 0) << i;

    std::vector<uint8_t> sync(8, 0xEE);
    // The synchronous read returns its data without a call to Update.
    EXPECT_EQ(DvdRead(&info, sync.data(), 8, 4), 8);
    EXPECT_EQ(sync[0], 5);
}

TEST_F(DvdTest, ACancellationArrivesAfterTheReadPostedBeforeIt)
{
    ASSERT_TRUE(DVDOpen("stage/st01.dat", &info));
    uint8_t buffer[32];
    DvdReadAsync(&info, buffer, 32, 0, Record);
    EXPECT_EQ(DvdPostCancel(&info, Record), 1);
    // Without a callback the cancellation is accepted but delivers nothing, so three posts give
    // two deliveries.
    EXPECT_EQ(DvdPostCancel(&info, nullptr), 1);
    loop->Update();
    ASSERT_EQ(deliveries.size(), 2u);
    // The cancellation does not undo the earlier read, which still reports its full count.
    EXPECT_EQ(deliveries[0].result, 32);
    EXPECT_EQ(deliveries[1].result, kDvdResultCancelled);
}

TEST_F(DvdTest, ReleaseWaitsForThePostedRead)
{
    ASSERT_TRUE(DVDOpen("stage/st01.dat", &info));
    uint8_t buffer[64];
    DvdReadAsync(&info, buffer, 64, 0, Record);
    WaitWatch watch;
    // Releasing blocks, so it needs a thread of its own; the Update on this thread is what lets it
    // go on.
    WatchedThread closer(watch, [&] { DvdFileRelease(&info); });
    EXPECT_TRUE(watch.UntilWaiting(closer)) << "released while the read was still posted";
    EXPECT_NE(info.file, nullptr);
    loop->Update();
    closer.Join();
    EXPECT_EQ(info.file, nullptr);
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(DvdTest, AnInlineLoopCompletesTheReadBeforeItReturns)
{
    loop->SetInline(true);
    ASSERT_TRUE(DVDOpen("stage/st01.dat", &info));
    uint8_t buffer[16] = {};
    uint32_t before = loop->WriteOffset();
    DvdReadAsync(&info, buffer, 16, 8, Record);
    DvdPostCancel(&info, Record);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].result, 16);
    EXPECT_EQ(buffer[0], 9);
    // An unchanged write offset shows that neither call left a record in the loop. No Update was
    // needed for the two deliveries.
    EXPECT_EQ(loop->WriteOffset(), before);
}

} // namespace
