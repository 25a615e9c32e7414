/*
 * Reads files from an archive held in memory through a file stream and checks the byte counts,
 * positions, buffer contents and exact panic texts. The files hold 1, 2, 3 and so on, so a byte's
 * value tells the offset it came from. Asynchronous requests finish when a test runs the loop's
 * Update, and their callbacks write what they were given into a Completion record. Misuse is
 * captured as text instead of ending the run, so a test can check the report and the result that
 * the call still gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/dvd/Dvd.h"
#include "engine/files/ResourceLoader.h"
#include "mw/ut/DvdFileStream.h"
#include "support/engine/MemoryArchive.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::ut::DvdFileStream;
using mw::ut::FileStream;
using mw::ut::IOStream;

// Offset i holds i + 1, so offset 64 reads as 65. In files of at most 200 bytes the value neither
// wraps nor becomes 0 or 0xEE, which keeps data, zero fill and untouched buffer bytes apart.
std::vector<uint8_t> Counting(uint32_t n)
{
    std::vector<uint8_t> bytes(n);
    for (uint32_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i + 1);
    return bytes;
}

// The call count is kept beside the result so that a test can tell a callback that has not run
// from one that ran with 0, and can notice a second run.
struct Completion {
    int32_t result = 0;
    IOStream* stream = nullptr;
    void* arg = nullptr;
    int calls = 0;
};

// The request's arg must be the address of a Completion that is still alive when the loop runs,
// because the record is written through it.
void Completed(int32_t result, IOStream* stream, void* arg)
{
    auto* done = static_cast<Completion*>(arg);
    done->result = result;
    done->stream = stream;
    done->arg = arg;
    ++done->calls;
}

// A cancel callback has a different signature, so this adapts it to the same record; the
// FileStream pointer converts to its IOStream base on the way.
bool Cancelled(int32_t result, FileStream* stream, void* arg)
{
    Completed(result, stream, arg);
    return true;
}

// Files in an in-memory archive and a resource loop whose posted records the test runs itself.
class DvdFileStreamTest : public testing::Test {
protected:
    void SetUp() override
    {
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        // Neither size is a multiple of 32: 40 rounds up to 64 and 200 to 224. Reads that reach
        // the end therefore show what happens to the bytes added by the rounding.
        archive->Add("snd/short.bin", Counting(40));
        archive->Add("snd/long.bin", Counting(200));
        loop = new ResourceLoader();
    }
    void TearDown() override
    {
        // The test's reference to the loop is dropped before the file system shuts down; the
        // archive reference goes later, with the fixture's members.
        loop.Reset();
        FileSystem::Shutdown();
    }

    // Compares whole texts, final newline included, but ignores their order and any other reports,
    // for calls that give several at once.
    bool Reported(const std::string& report)
    {
        for (const std::string& seen : capture.Reports())
            if (seen == report)
                return true;
        return false;
    }

    // Being the first member, it is constructed before the archive and loop references and
    // destroyed after them.
    PanicCapture capture;
    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
    // Aligned to 32 because the stream reports any other buffer address. At 256 bytes it is longer
    // than the largest rounded read, 224, so an overrun would show in the tail.
    alignas(32) uint8_t buffer[256];
};

TEST_F(DvdFileStreamTest, ReadsUpToTheEndAndZeroFillsTheRestOfTheSpan)
{
    DvdFileStream stream("snd/short.bin");
    ASSERT_TRUE(stream.IsAvailable());
    EXPECT_EQ(stream.GetSize(), 40u);
    memset(buffer, 0xEE, sizeof buffer);
    // Peek leaves the position at 0, so the Read that follows must deliver the same 40 bytes.
    EXPECT_EQ(stream.Peek(buffer, 64), 40);
    EXPECT_EQ(stream.Tell(), 0u);
    EXPECT_EQ(stream.Read(buffer, 64), 40);
    EXPECT_EQ(stream.Tell(), 40u);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(buffer[i], uint8_t(i + 1)) << i;
    for (int i = 40; i < 64; ++i)
        ASSERT_EQ(buffer[i], 0) << i;
    // The request ended at byte 63, so the marker has to survive right behind the zero fill.
    EXPECT_EQ(buffer[64], 0xEE);
    EXPECT_EQ(stream.Read(buffer, 32), 0) << "nothing is left";
    EXPECT_EQ(stream.Tell(), 40u);
    EXPECT_TRUE(capture.Reports().empty());
}

TEST_F(DvdFileStreamTest, ALengthIsCutToTheRoundedRestButNeverPastTheCallersLength)
{
    struct Case {
        const char* path;
        uint32_t position, length;
        int32_t count;
        uint32_t written; // bytes of the buffer the read may touch
    };
    // The bytes touched are the smaller of the caller's length and the rest of the file rounded up
    // to 32. At 192 of 200 there are 8 bytes left, which round to 32, so a request for 64 touches
    // 32. At 4 of 40 the 36 left round to 64, but the caller gave 61 and nothing beyond that may
    // be written.
    const Case cases[] = {
        {"snd/long.bin", 0, 256, 200, 224},
        {"snd/long.bin", 192, 64, 8, 32},
        {"snd/short.bin", 4, 61, 36, 61}, // the rounded rest would be 64
        {"snd/short.bin", 8, 32, 32, 32},
    };
    for (const Case& c : cases) {
        DvdFileStream stream(c.path);
        // The second argument picks the origin: 0 counts from the start, 1 from the current
        // position and 2 from the end.
        stream.Seek(int32_t(c.position), 0);
        memset(buffer, 0xEE, sizeof buffer);
        EXPECT_EQ(stream.Read(buffer, c.length), c.count) << c.path << " " << c.position;
        // The bytes from the returned count up to the touched length are fill and must be 0; from
        // there on the marker must be intact.
        for (uint32_t i = uint32_t(c.count); i < c.written; ++i)
            ASSERT_EQ(buffer[i], 0) << c.path << " " << c.position << " byte " << i;
        for (uint32_t i = c.written; i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], 0xEE) << c.path << " " << c.position << " byte " << i;
        EXPECT_EQ(stream.Tell(), c.position + uint32_t(c.count));
    }
}

TEST_F(DvdFileStreamTest, MisalignedReadsAreReportedAndReadAllTheSame)
{
    DvdFileStream stream("snd/long.bin");
    // One byte past a 32-byte boundary, while the length of 32 and the position of 0 stay aligned,
    // so exactly one report is expected.
    uint8_t* odd = buffer + 1;
    EXPECT_EQ(stream.Read(odd, 32), 32);
    EXPECT_EQ(odd[0], 1);
    char text[128];
    // The report contains the buffer's address, which is known only at run time, so the expected
    // text is built here.
    snprintf(text, sizeof text,
        "code/mw/ut/ut_dvdfilestream:330 Panic:MW:Alignment Error(0x%x)\nbuf must be aligned to 32 bytes boundary.\n",
        unsigned(uintptr_t(odd)));
    EXPECT_EQ(capture.Reports(), std::vector<std::string>{text});
    // Emptied so that the lookups below cannot match a report from the first half.
    capture.Clear();

    // The misaligned offset is reported, yet the position still moves to 2.
    stream.Seek(2, 0);
    EXPECT_TRUE(Reported("code/mw/ut/ut_dvdfilestream:451 Panic:MW:Alignment Error(0x2)\noffset must be aligned to "
                         "4 bytes boundary.\n"));
    EXPECT_EQ(stream.Tell(), 2u);
    Completion done;
    // Length 33 (0x21) and position 2 are both misaligned. The read still delivers all 33 bytes,
    // beginning with the value 3 from offset 2.
    EXPECT_TRUE(stream.ReadAsync(buffer, 33, Completed, &done));
    loop->Update();
    EXPECT_EQ(done.result, 33);
    EXPECT_EQ(buffer[0], 3);
    // The asynchronous read checks once for itself and once for the peek that does the work.
    for (const char* report :
        {"code/mw/ut/ut_dvdfilestream:362 Panic:MW:Alignment Error(0x21)\nlength must be aligned to 32 bytes boundary.\n",
            "code/mw/ut/ut_dvdfilestream:363 Panic:MW:Alignment Error(0x2)\nmFilePosition.Tell() must be aligned to 4 "
            "bytes boundary.\n",
            "code/mw/ut/ut_dvdfilestream:422 Panic:MW:Alignment Error(0x21)\nlength must be aligned to 32 bytes boundary.\n",
            "code/mw/ut/ut_dvdfilestream:423 Panic:MW:Alignment Error(0x2)\nmFilePosition.Tell() must be aligned to 4 "
            "bytes boundary.\n"})
        EXPECT_TRUE(Reported(report)) << report;
}

TEST_F(DvdFileStreamTest, AnAsynchronousReadMovesThePositionAsItStarts)
{
    DvdFileStream stream("snd/long.bin");
    Completion done;
    ASSERT_TRUE(stream.ReadAsync(buffer, 64, Completed, &done));
    // The position is already 64 although no callback has run, so a caller can't take Tell as
    // proof that the data has arrived; IsBusy and the callback tell that.
    EXPECT_EQ(stream.Tell(), 64u);
    EXPECT_TRUE(stream.IsBusy());
    EXPECT_EQ(done.calls, 0);
    loop->Update();
    EXPECT_FALSE(stream.IsBusy());
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.result, 64);
    EXPECT_EQ(done.stream, &stream);
    EXPECT_EQ(stream.GetAsyncResult(), 64);
    EXPECT_EQ(buffer[63], 64);

    // The record is used again, so its count goes to 2. The peek starts at 64, where the earlier
    // read left the position, and therefore delivers 65 first without moving on.
    ASSERT_TRUE(stream.PeekAsync(buffer, 32, Completed, &done));
    EXPECT_EQ(stream.Tell(), 64u);
    loop->Update();
    EXPECT_EQ(done.calls, 2);
    EXPECT_EQ(buffer[0], 65);
    EXPECT_TRUE(capture.Reports().empty());
}

TEST_F(DvdFileStreamTest, SeeksStopAtTheSizeEitherWay)
{
    DvdFileStream stream("snd/long.bin");
    stream.Seek(0, 2);
    EXPECT_EQ(stream.Tell(), 200u);
    stream.Seek(0, 0);
    // 0 + 400 is beyond 200, so the position stops at the size.
    stream.Seek(400, 1);
    EXPECT_EQ(stream.Tell(), 200u);
    stream.Seek(8, 0);
    stream.Seek(-4, 1);
    EXPECT_EQ(stream.Tell(), 4u);
    // 4 - 16 wraps to 0xFFFFFFF4, so stepping back past the start lands on the end of the file and
    // not on 0.
    stream.Seek(-16, 1); // the unsigned sum passes the size
    EXPECT_EQ(stream.Tell(), 200u);
    stream.Seek(-8, 2);
    EXPECT_EQ(stream.Tell(), 192u);

    // Appending grows the size along with a position that passes it.
    mw::ut::FilePosition position;
    // The position starts at 0: adding 4 stays within the size of 10, and adding 8 more reaches 12
    // and takes the size with it.
    position.mFileSize = 10;
    EXPECT_EQ(position.Append(4), 4u);
    EXPECT_EQ(position.mFileSize, 10u);
    EXPECT_EQ(position.Append(8), 12u);
    EXPECT_EQ(position.mFileSize, 12u);
}

TEST_F(DvdFileStreamTest, ASpanIsAFileOfItsOwnInsideItsFile)
{
    struct Case {
        uint32_t begin;
        uint32_t length;
        bool taken;
        uint32_t size;
    };
    // In the last case 64 + 0xFFFFFFF0 wraps to 48 in 32 bits. A check that only compared that sum
    // with 200 would accept the span, so the case keeps the range check free of overflow.
    const Case cases[] = {
        {64, 40, true, 40},   // inside
        {160, 40, true, 40},  // ends at the file's end
        {96, 0, true, 104},   // length 0: the rest of the file
        {200, 0, true, 0},    // empty, at the end
        {161, 40, false, 0},  // one byte past the end
        {201, 0, false, 0},   // begins past the end
        {64, 0xFFFFFFF0u, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin);
        DvdFileStream stream("snd/long.bin");
        // A position other than 0 tells the outcomes apart: a span that is taken rewinds to 0, a
        // refused one leaves both the position and the size alone.
        stream.Seek(8, 0);
        EXPECT_EQ(stream.SetSpan(c.begin, c.length), c.taken);
        EXPECT_EQ(stream.GetSize(), c.taken ? c.size : 200u);
        EXPECT_EQ(stream.Tell(), c.taken ? 0u : 8u);
    }

    // Reads, seeks and asynchronous reads count from the span's first byte and end at its last.
    DvdFileStream stream("snd/long.bin");
    ASSERT_TRUE(stream.SetSpan(64, 40));
    memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(stream.Read(buffer, 64), 40) << "not the file's bytes after the span";
    EXPECT_EQ(buffer[0], 65);
    EXPECT_EQ(buffer[39], 104);
    // The span's 40 bytes have the values 65 to 104. Byte 40 of the buffer keeps its marker: it
    // gets neither the file's next value, 105, nor a zero.
    EXPECT_EQ(buffer[40], 0xEE);
    EXPECT_EQ(stream.Tell(), 40u);
    stream.Seek(-8, 2);
    EXPECT_EQ(stream.Tell(), 32u);
    Completion done;
    // Position 32 in the span is offset 96 in the file, so the first value is 97 and only 8 of the
    // 32 bytes asked for are left.
    ASSERT_TRUE(stream.ReadAsync(buffer, 32, Completed, &done));
    loop->Update();
    EXPECT_EQ(done.result, 8);
    EXPECT_EQ(buffer[0], 97);
    EXPECT_TRUE(capture.Reports().empty());

    // Opening again gives the whole file back.
    ASSERT_TRUE(stream.Open("snd/long.bin"));
    EXPECT_EQ(stream.GetSize(), 200u);
    EXPECT_EQ(stream.Read(buffer, 32), 32);
    EXPECT_EQ(buffer[0], 1);
    DvdFileStream closed;
    // On an open file a begin and length of 0 select all of it, so the refusal here comes from the
    // missing file and not from the range.
    EXPECT_FALSE(closed.SetSpan(0, 0)) << "no file";
}

TEST_F(DvdFileStreamTest, ACancelCompletesOnTheResourceLoop)
{
    DvdFileStream stream("snd/short.bin");
    Completion posted;
    // Called away from the loop's thread, the cancel is accepted at once but stays pending until
    // Update runs the callback, which receives -3.
    ASSERT_TRUE(stream.CancelAsync(Cancelled, &posted));
    EXPECT_TRUE(stream.IsCancelPending());
    EXPECT_EQ(posted.calls, 0);
    loop->Update();
    EXPECT_EQ(posted.calls, 1);
    EXPECT_EQ(posted.result, -3);
    EXPECT_FALSE(stream.IsCancelPending());

    // On the loop's own thread it completes before CancelAsync returns.
    loop->AttachToCurrentThread();
    Completion inline_;
    ASSERT_TRUE(stream.CancelAsync(Cancelled, &inline_));
    EXPECT_EQ(inline_.calls, 1);
    EXPECT_EQ(inline_.result, -3);
    EXPECT_FALSE(stream.IsCancelPending());

    // With a file open and nothing in flight, the blocking form returns without a report.
    stream.Cancel();
    EXPECT_TRUE(capture.Reports().empty());
}

TEST_F(DvdFileStreamTest, AStreamThatIsNotOpenReportsAndTouchesNoFile)
{
    DvdFileStream stream;
    memset(buffer, 0xEE, 64);
    EXPECT_EQ(stream.Read(buffer, 32), 0);
    EXPECT_EQ(stream.Peek(buffer, 32), 0);
    Completion done;
    EXPECT_FALSE(stream.ReadAsync(buffer, 32, Completed, &done));
    // A refused request must not leave the stream busy, or a caller waiting for it would wait
    // forever.
    EXPECT_FALSE(stream.IsBusy());
    EXPECT_EQ(buffer[0], 0xEE);
    stream.Cancel();
    for (const char* report : {"code/mw/ut/ut_dvdfilestream:333 Panic:DvdFileStream is not opened\n",
             "code/mw/ut/ut_dvdfilestream:398 Panic:DvdFileStream is not opened\n",
             "code/mw/ut/ut_dvdfilestream:364 Panic:DvdFileStream is not opened\n",
             "code/mw/ut/ut_dvdfilestream:471 Panic:MW:Failed assertion mAvailable\n"})
        EXPECT_TRUE(Reported(report)) << report;

    EXPECT_FALSE(stream.Open("snd/none.bin"));
    // The cast selects the overload that takes a path; the int32_t below selects the one that
    // takes an entry number.
    EXPECT_FALSE(stream.Open(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(Reported("code/mw/ut/ut_dvdfilestream:213 Panic:MW:Pointer must not be NULL (path)\n"));
    EXPECT_FALSE(stream.Open(int32_t(123456)));
    EXPECT_FALSE(stream.IsAvailable());
}

TEST_F(DvdFileStreamTest, OpensByEntryNumberOrSharedRecordAndReleasesWhatItOwns)
{
    const int32_t entry = DVDConvertPathToEntrynum("snd/long.bin");
    ASSERT_GE(entry, 0);
    DvdFileStream byNumber(entry);
    ASSERT_TRUE(byNumber.IsAvailable());
    EXPECT_EQ(byNumber.GetSize(), 200u);

    DvdFileInfo info = {};
    ASSERT_TRUE(DVDOpen("snd/short.bin", &info));
    // A plain pointer that adds no reference, so the counts below belong to the info record and
    // the streams alone.
    File* file = info.file;
    EXPECT_EQ(file->RefCount(), 1);
    {
        // Opening from a record adds a reference to the file, giving 2. The flag decides when it
        // is given back: with false Close only makes the stream unavailable and the destructor
        // releases, with true Close releases at once. The record's own reference stays either way.
        DvdFileStream shared(&info, false);
        EXPECT_EQ(shared.GetSize(), 40u);
        EXPECT_EQ(file->RefCount(), 2);
        shared.Close();
        EXPECT_FALSE(shared.IsAvailable());
        EXPECT_EQ(file->RefCount(), 2) << "a stream that may not close keeps the file until it goes";
    }
    EXPECT_EQ(file->RefCount(), 1);
    {
        DvdFileStream closing(&info, true);
        EXPECT_EQ(file->RefCount(), 2);
        closing.Close();
        EXPECT_EQ(file->RefCount(), 1);
    }
    // Re-opening a stream that opened its own file releases that file first.
    byNumber.Open(&info, false);
    EXPECT_EQ(byNumber.GetSize(), 40u);
    EXPECT_EQ(file->RefCount(), 2);
    // Drops the record's reference; the one held by byNumber goes when that stream is destroyed.
    DvdFileRelease(&info);
    EXPECT_TRUE(capture.Reports().empty());
}

TEST_F(DvdFileStreamTest, StreamClassesAnswerTheirTypeRecords)
{
    DvdFileStream stream;
    IOStream* base = &stream;
    EXPECT_EQ(mw::ut::RuntimeTypeCast<DvdFileStream>(base), &stream);
    EXPECT_EQ(mw::ut::RuntimeTypeCast<FileStream>(base), &stream);
    // The derived record comes first and the base second. The next line asks the other way round,
    // since a FileStream need not be a DvdFileStream.
    EXPECT_TRUE(mw::ut::RuntimeTypeIsDerived(&DvdFileStream::typeInfo, &IOStream::typeInfo));
    EXPECT_FALSE(mw::ut::RuntimeTypeIsDerived(&FileStream::typeInfo, &DvdFileStream::typeInfo));
    EXPECT_EQ(mw::ut::RuntimeTypeCast<FileStream>(static_cast<IOStream*>(nullptr)), nullptr);

    // A stream without a capability reports the call and answers nothing.
    EXPECT_EQ(base->Write(buffer, 32), 0);
    EXPECT_FALSE(base->WriteAsync(buffer, 32, Completed, nullptr));
    EXPECT_EQ(capture.Reports(), (std::vector<std::string>{"code/mw/ut/ut_iostream:81 Panic:Stream don't support WRITE function\n\n",
                                     "code/mw/ut/ut_iostream:101 Panic:Stream don't support WRITE function\n\n"}));
}

} // namespace
