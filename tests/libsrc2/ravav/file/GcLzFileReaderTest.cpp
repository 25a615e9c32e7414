#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/ResourceLoader.h"
#include "libsrc2/ravav/file/GcLzFileReader.h"
#include "support/Eventually.h"
#include "support/LzWriter.h"
#include "support/engine/MemoryArchive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// n literals that are never the escape byte 0xF0, so the image grows by exactly n.
Bytes PlainLiterals(size_t n)
{
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t((i * 131 + 7) % 240);
    return bytes;
}

// The voluntary switches so far of the process's thread of that name (a thread makes one each time it sleeps or
// waits), or -1 when no thread has that name.
long VoluntarySwitchesOf(const char* name)
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (!std::getline(comm, line) || line != name)
            continue;
        std::ifstream status(task.path() / "status");
        const std::string field = "voluntary_ctxt_switches:";
        for (std::string entry; std::getline(status, entry);)
            if (entry.compare(0, field.size(), field) == 0)
                return std::stol(entry.substr(field.size()));
    }
    return -1;
}

// A reader over files in memory, with a resource loop whose reads the test runs itself.
class GcLzFileReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        loop = new ResourceLoader();
        block.resize(2 * GcLzFileReader::kBufferSize);
        ASSERT_TRUE(reader.Create(block.data()));
        EXPECT_TRUE(reader.IsRunning());
    }
    void TearDown() override
    {
        EXPECT_TRUE(reader.Stop());
        loop.Reset();
        FileSystem::Shutdown();
    }
    // Runs the loop's reads until the request is over.
    bool Pump()
    {
        return Eventually([&] {
            if (reader.IsIdle())
                return true;
            loop->Update();
            return false;
        });
    }
    // The decoded file, or nothing (with ok false) when the request ended with an error.
    Bytes Load(const char* path, bool& ok)
    {
        void* output = reinterpret_cast<void*>(1);
        ok = false;
        if (!reader.Start(path, &output, 7) || !Pump())
            return {};
        ok = output != nullptr;
        if (!ok) {
            EXPECT_EQ(reader.GetOutputSize(), 0u);
            return {};
        }
        Bytes out(static_cast<uint8_t*>(output), static_cast<uint8_t*>(output) + reader.GetOutputSize());
        free(output);
        return out;
    }
    std::vector<uint32_t> ReadSizes()
    {
        std::vector<uint32_t> sizes;
        for (auto& call : archive->Reads())
            sizes.push_back(call.count);
        return sizes;
    }

    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
    Bytes block;
    GcLzFileReader reader;
};

TEST_F(GcLzFileReaderTest, FilesUpToOneBufferDecodeInOnePassAndLargerOnesStream)
{
    LzWriter exact(0xF0);
    exact.Literals(PlainLiterals(GcLzFileReader::kBufferSize - 9));
    ASSERT_EQ(exact.Image().size(), GcLzFileReader::kBufferSize);
    archive->Add("data/exact.lz", exact.Image());

    // One byte more, and a six-byte token across the buffer boundary; 31 bytes of padding end the file.
    LzWriter over(0xF0);
    over.Literals(PlainLiterals(GcLzFileReader::kBufferSize - 9 - 3)).Copy(8000, 70000, 2, true);
    Bytes tail = PlainLiterals(33);
    over.Literals(Bytes(tail.begin(), tail.begin() + 1));
    Bytes overImage = over.Image();
    ASSERT_EQ(overImage.size(), GcLzFileReader::kBufferSize + 4u);
    archive->Add("data/over.lz", overImage);

    bool ok = false;
    EXPECT_EQ(Load("data/exact.lz", ok), exact.Expected());
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadSizes(), std::vector<uint32_t>{GcLzFileReader::kBufferSize});
    EXPECT_STREQ(reader.ShortName(), "exact.");
    EXPECT_EQ(reader.UserFlag(), 7);

    Bytes streamed = Load("data/over.lz", ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(streamed == over.Expected());
    EXPECT_EQ(ReadSizes(), (std::vector<uint32_t>{GcLzFileReader::kBufferSize, GcLzFileReader::kBufferSize, 32}));
}

TEST_F(GcLzFileReaderTest, AStreamedFileOfSeveralBuffersMatchesTheOneShotDecode)
{
    Bytes data;
    Bytes chunk = PlainLiterals(50000);
    while (data.size() < 6 * 1024 * 1024)
        data.insert(data.end(), chunk.begin(), chunk.begin() + 40000 + data.size() % 9000);
    for (size_t i = 0; i < data.size(); i += 977)
        data[i] = 0xF0;
    // Mostly literals so that the image spans several buffers.
    LzWriter writer(0xF0);
    writer.Literals(Bytes(data.begin(), data.begin() + 4500000));
    writer.Copy(8195, 4000000, 2).Copy(35, 1, 0);
    Bytes image = writer.Image();
    ASSERT_GT(image.size(), 2u * GcLzFileReader::kBufferSize);
    archive->Add("big/field.lz", image);

    bool ok = false;
    Bytes out = Load("big\\field.lz", ok);
    ASSERT_TRUE(ok);
    Bytes oneShot(writer.Expected().size());
    EXPECT_EQ(GcLzDecode(image.data(), oneShot.data()), oneShot.size());
    EXPECT_TRUE(out == oneShot);
    EXPECT_TRUE(out == writer.Expected());
}

TEST_F(GcLzFileReaderTest, ASecondStartWhileBusyIsRefused)
{
    LzWriter writer(0xF0);
    writer.Literals(PlainLiterals(5000)).Copy(300, 4000);
    archive->Add("a.lz", writer.Image());
    archive->Add("b.lz", LzWriter(0xF0).Literal(1).Image());
    void* first = nullptr;
    void* second = reinterpret_cast<void*>(2);
    ASSERT_TRUE(reader.Start("a.lz", &first, 0));
    EXPECT_FALSE(reader.IsIdle());
    EXPECT_FALSE(reader.Start("b.lz", &second, 0));
    EXPECT_FALSE(reader.Stop()) << "busy";
    EXPECT_FALSE(reader.Start("missing.lz", &second, 0));
    ASSERT_TRUE(Pump());
    EXPECT_EQ(second, reinterpret_cast<void*>(2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reader.GetOutputSize(), writer.Expected().size());
    EXPECT_EQ(Bytes(static_cast<uint8_t*>(first), static_cast<uint8_t*>(first) + 5300), writer.Expected());
    free(first);
}

TEST_F(GcLzFileReaderTest, AReadWhoseCompletionComesLongAfterItsBusyFlagClearedStillDecodes)
{
    // The resource loop clears a read's busy flag before it runs the read's completion, and a busy host can hold
    // it between the two for any time. Played here: the read's flag clears as the read starts, and the loop goes
    // on only once the reader has slept or yielded twice its retry limit of times.
    LzWriter writer(0xF0);
    writer.Literals(PlainLiterals(3000)).Copy(200, 2000);
    archive->Add("late.lz", writer.Image());
    long waited = -1;
    archive->OnRead([&] {
        GcFile* read = GcFile::First();
        while (read != nullptr && std::strcmp(read->Path(), "late.lz") != 0)
            read = read->Next();
        const long before = VoluntarySwitchesOf(GcLzFileReader::kThreadName);
        if (read == nullptr || before < 0)
            return;
        read->Info().busy.store(0, std::memory_order_release);
        const long enough = before + 2 * long(GcLzFileReader::kRetryLimit);
        while ((waited = VoluntarySwitchesOf(GcLzFileReader::kThreadName)) >= 0 && waited < enough)
            std::this_thread::yield();
        waited -= before;
    });
    bool ok = false;
    const Bytes out = Load("late.lz", ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(out == writer.Expected());
    EXPECT_GE(waited, 2 * long(GcLzFileReader::kRetryLimit)) << "the loop was held at the read";
}

TEST_F(GcLzFileReaderTest, HostileFilesEndTheRequestWithAnError)
{
    LzWriter plenty(0xF0);
    plenty.Literals(PlainLiterals(100));
    LzWriter badDistance(0xF0);
    badDistance.Literals(PlainLiterals(GcLzFileReader::kBufferSize)).RawTokens({0xF0, 0x0A, 0xFF, 0xFF, 0xFF});
    struct Case {
        const char* path;
        Bytes image;
    } cases[] = {
        {"empty.lz", {}},
        {"header.lz", {1, 0, 0}},
        {"ones.lz", plenty.Image(0xFFFFFFFFll)},
        {"short.lz", plenty.Image(100, 5000)},
        {"small.lz", plenty.Image(50)},
        {"distance.lz", badDistance.Image(GcLzFileReader::kBufferSize + 100)},
        {"unreadable.lz", plenty.Image()},
    };
    for (const Case& c : cases)
        archive->Add(c.path, c.image);
    archive->FailReads("unreadable.lz");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        bool ok = true;
        Load(c.path, ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(reader.LastSucceeded());
        EXPECT_TRUE(reader.IsIdle());
    }
    archive->Add("fine.lz", plenty.Image());
    bool ok = false;
    EXPECT_EQ(Load("fine.lz", ok), plenty.Expected()) << "the reader serves the next request";
    EXPECT_TRUE(ok);
}

} // namespace
