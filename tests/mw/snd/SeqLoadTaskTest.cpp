/*
 * Runs SeqLoadTask directly on the test's thread, without a task manager, and records what its
 * callback is told. Setup hands over the stream, the buffer and the callback; Run then reads the
 * file into the buffer, opens it as a sequence file and reports once. Streams with scripted
 * results supply the failures, and a hook called during the read supplies the stop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mw/snd/ArchiveMemoryStream.h"
#include "mw/snd/SeqLoadTask.h"
#include "support/mw/PanicCapture.h"
#include "support/RseqWriter.h"
#include "support/mw/ScriptedFileStream.h"

namespace {

using mw::snd::SeqLoadTask;

// Counts the calls as well as keeping the last values, so that a missing callback and a repeated
// one both show.
struct Result {
    int calls = 0;
    bool success = false;
    const void* base = nullptr;
    uint32_t size = 0;
};

void NoteLoad(bool success, const void* base, uint32_t size, void* arg)
{
    // The last argument of Setup comes back here, which gives each load its own Result.
    auto* result = static_cast<Result*>(arg);
    ++result->calls;
    result->success = success;
    result->base = base;
    result->size = size;
}

TEST(SeqLoadTask, AFullReadOpensTheSequenceAndEveryOtherEndIsAFailure)
{
    RseqWriter writer;
    writer.commands = {0x80, 0x01, 0xFF};
    RseqWriter::Layout layout;
    const std::vector<uint8_t> file = writer.Build(&layout);
    mw::snd::ArchiveMemoryStream source(file.data(), uint32_t(file.size()));
    std::vector<uint8_t> buffer(file.size());
    SeqLoadTask task;
    Result result;
    task.Setup(&source, buffer.data(), uint32_t(buffer.size()), NoteLoad, &result);
    task.Run();
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.success);
    // The base is the sequence data inside the caller's buffer, behind the file's headers; index 2
    // is the third command byte.
    EXPECT_EQ(result.base, buffer.data() + layout.base);
    EXPECT_EQ(static_cast<const uint8_t*>(result.base)[2], 0xFF);

    struct Case {
        int32_t read;
        bool warned;
    };
    // A read of 10 bytes is a failure too, being less than the file. Of these four only the result
    // 0 is reported as well.
    for (const Case& c : {Case{-3, false}, Case{0, true}, Case{-1, false}, Case{10, false}}) {
        StreamScript script;
        script.size = uint32_t(file.size());
        script.results = {c.read};
        ScriptedFileStream scripted(&script);
        PanicCapture capture;
        Result failed;
        task.Setup(&scripted, buffer.data(), uint32_t(buffer.size()), NoteLoad, &failed);
        task.Run();
        EXPECT_EQ(failed.calls, 1) << c.read;
        EXPECT_FALSE(failed.success) << c.read;
        EXPECT_EQ(capture.Saw("failed to load sequence data"), c.warned) << c.read;
    }

    // Bytes that are no sequence file.
    std::vector<uint8_t> junk(64, 0x11);
    mw::snd::ArchiveMemoryStream junkSource(junk.data(), uint32_t(junk.size()));
    Result refused;
    PanicCapture capture;
    // All 64 bytes arrive, so it is the check of the file's contents that fails the load.
    task.Setup(&junkSource, buffer.data(), uint32_t(junk.size()), NoteLoad, &refused);
    task.Run();
    EXPECT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.success);
}

void StopWhileReading(void* arg)
{
    // Runs inside the stream's read, so the request reaches a task that is halfway through Run.
    static_cast<SeqLoadTask*>(arg)->RequestStop();
}

TEST(SeqLoadTask, ATaskTakenOutOfTheQueueFailsAndAStopWhileRunningTellsNobody)
{
    SeqLoadTask task;
    Result result;
    StreamScript script;
    script.size = 64;
    ScriptedFileStream scripted(&script);
    std::vector<uint8_t> buffer(64);
    task.Setup(&scripted, buffer.data(), 64, NoteLoad, &result);
    // The task is dropped without having run; its owner must still hear of it, or would wait for
    // ever.
    task.OnDequeued();
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.success);

    Result stopped;
    script.onRead = StopWhileReading;
    script.arg = &task;
    task.Setup(&scripted, buffer.data(), 64, NoteLoad, &stopped);
    task.Run();
    EXPECT_EQ(stopped.calls, 0);
    // The cancel follows the read, which shows that the stop is passed on to the stream in use.
    EXPECT_EQ(script.log, (std::vector<std::string>{"read 64", "cancel"}));
}

} // namespace
