/*
 * Checks how a sound archive opens streams on its own image and on disc files, and how a loader
 * turns those streams into memory blocks. The fixture mounts an in-memory disc and gives the
 * sample archive a root that matches the names on it, so opening by id or by path ends at known
 * bytes. Streams are built inside a buffer the test supplies, which is why a test ends one stream
 * before it reuses the room. Where piece sizes, failures or cancels matter, a scripted stream
 * takes the place of the archive's own and logs the calls it gets, and the test compares that log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "mw/snd/SoundArchiveLoader.h"
#include "mw/ut/DvdFileStream.h"
#include "support/mw/FakeSoundAllocator.h"
#include "support/engine/MemoryArchive.h"
#include "support/mw/PanicCapture.h"
#include "support/RsarWriter.h"
#include "support/mw/ScriptedFileStream.h"
#include "support/mw/SoundArchiveFixture.h"

namespace {

using mw::snd::MemorySoundArchive;
using mw::snd::SoundArchive;
using mw::snd::SoundArchiveLoader;
using mw::ut::FileStream;

// Copies the bytes out so that a mismatch prints both sequences. The address must be readable for
// n bytes, so a pointer that may be null is checked first.
std::vector<uint8_t> BytesAt(const void* at, size_t n)
{
    const auto* p = static_cast<const uint8_t*>(at);
    return std::vector<uint8_t>(p, p + n);
}

// The sample archive whose archive streams follow a script claiming size bytes, and a loader over it.
struct ScriptedSample {
    // Setup gets a bare pointer into image, and the archive gets a pointer to script, so the
    // image, script and archive have to live together. A copied object would still point at the
    // script of the first one.
    explicit ScriptedSample(uint32_t size) : image(SampleArchive().Build())
    {
        archive.Setup(image.data(), uint32_t(image.size()));
        script.size = size;
        archive.script = &script;
    }

    std::vector<uint8_t> image;
    ScriptedStreamArchive archive;
    StreamScript script;
    // Declared after archive because its initializer refers to it; members are built in
    // declaration order.
    SoundArchiveLoader loader{archive};
};

// The sample archive set up in memory with the root "Sound/", and its external files on the disc.
class SoundArchiveStreams : public testing::Test {
protected:
    void SetUp() override
    {
        disc = MemoryArchive::MountNew();
        ASSERT_TRUE(disc);
        ASSERT_TRUE(loaded.Setup());
        // The disc names carry the same "Sound/" that is set as the root below; with a different
        // prefix the archive's relative names would not be found.
        for (const auto& [name, bytes] : loaded.layout.externalFiles)
            disc->Add("Sound/" + name, bytes);
        disc->Add("Sound/strm/town.brstm", CountingBytes(500, 0x33));
        loaded.archive.SetExternalFileRoot("Sound/");
    }
    void TearDown() override { FileSystem::Shutdown(); }

    // Reads everything a stream gives, in 32-byte pieces (the disc stream's granule), then closes it.
    static std::vector<uint8_t> Drain(FileStream* stream, uint32_t length)
    {
        // Rounds length up to whole pieces and adds one spare, because a short read leaves the
        // next full piece starting off the 32-byte grid. For 40 bytes that is 64 + 32 = 96, and
        // even a piece starting at 39 ends at 71.
        std::vector<uint8_t> bytes((length + 31) / 32 * 32 + 32);
        uint32_t done = 0;
        while (done < length) {
            const int32_t n = stream->Read(bytes.data() + done, 32);
            // Zero is the end of the stream and a negative count a failure; either one stops the
            // loop, which would otherwise not advance.
            if (n <= 0)
                break;
            done += uint32_t(n);
        }
        stream->Close();
        // The stream sits in the caller's buffer and was not allocated, so its destructor is
        // called directly instead of using delete.
        stream->~FileStream();
        // Cuts off what the last piece brought beyond length, but keeps a shorter result short. A
        // caller can therefore ask for more than a stream holds and see from the size where it
        // ended.
        bytes.resize(done < length ? done : length);
        return bytes;
    }

    LoadedSoundArchive loaded{SampleArchive()};
    RefPtr<MemoryArchive> disc;
    // Room for one open stream at a time: opening the next one overwrites the last, so that one
    // must be closed and destroyed before.
    alignas(32) uint8_t buffer[512];
};

TEST_F(SoundArchiveStreams, FilesInsideTheArchiveComeFromTheImageAndTheOthersFromTheDisc)
{
    const MemorySoundArchive& a = loaded.archive;
    const uint8_t* image = loaded.image.data();
    // File 1 starts 128 bytes into the main image of group 0 and is 40 bytes long, which gives the
    // 168 bytes the group load below compares.
    EXPECT_EQ(a.GetFileAddress(1), image + loaded.layout.groupImages[0] + 128);
    EXPECT_EQ(BytesAt(a.GetFileAddress(1), 40), CountingBytes(40, 7));
    EXPECT_EQ(BytesAt(a.GetWaveDataFileAddress(1), 64), CountingBytes(64, 0x80));
    EXPECT_EQ(a.GetFileAddress(2), nullptr) << "its group lies in an external file";
    EXPECT_EQ(a.GetFileAddress(3), nullptr) << "no position in a group";
    EXPECT_EQ(a.GetFileAddress(9), nullptr);

    FileStream* stream = a.OpenFileStream(1, buffer, sizeof buffer);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 40u);
    EXPECT_EQ(Drain(stream, 40), CountingBytes(40, 7));
    stream = a.OpenFileWaveDataStream(1, buffer, sizeof buffer);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(Drain(stream, 64), CountingBytes(64, 0x80));

    // Through the root onto the disc: a file of an external group, and a file with its own name.
    stream = a.OpenFileStream(2, buffer, sizeof buffer);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->IsAvailable());
    EXPECT_EQ(Drain(stream, 48), CountingBytes(48, 0x40));
    stream = a.OpenFileStream(3, buffer, sizeof buffer);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 500u);
    EXPECT_EQ(Drain(stream, 500), CountingBytes(500, 0x33));
    // The list is exact, so it also shows that the two streams of file 1 above did not touch the
    // disc.
    EXPECT_EQ(disc->Opened(), (std::vector<std::string>{"Sound/stage.bin", "Sound/strm/town.brstm"}));

    EXPECT_EQ(a.OpenFileStream(9, buffer, sizeof buffer), nullptr);
    EXPECT_EQ(a.OpenGroupStream(5, buffer), nullptr);
}

TEST_F(SoundArchiveStreams, ExternalPathsGoThroughTheRootUnlessTheyStartWithASlash)
{
    struct Case {
        std::string root;
        std::string path;
        const char* warning;
    };
    // 244 + 6 characters make a root of 250, so the path lengths 6 and 5 fall on either side of
    // the limit. The last case is 301 characters long and still reaches the open, since a leading
    // slash skips the joining and its length check.
    const std::string root250 = std::string(244, 'r') + "Sound/";
    const Case cases[] = {
        {"Sound/", "missing.brstm", "OpenExtStream: Cannot open file \"Sound/missing.brstm\""},
        {"Sound/", "/abs/missing.brstm", "OpenExtStream: Cannot open file \"/abs/missing.brstm\""},
        {root250, std::string(6, 'p'), "Too long file path \""}, // 256 characters together
        {root250, std::string(5, 'p'), "OpenExtStream: Cannot open file \""}, // 255
        {root250, "/" + std::string(300, 'p'), "OpenExtStream: Cannot open file \"/ppp"},
    };
    for (const Case& c : cases) {
        loaded.archive.SetExternalFileRoot(c.root.c_str());
        // Made anew for each case, so a warning from an earlier path cannot satisfy a later one.
        PanicCapture capture;
        EXPECT_EQ(loaded.archive.OpenExternalStream(buffer, sizeof buffer, c.path.c_str(), 0, 0), nullptr) << c.path;
        EXPECT_TRUE(capture.Saw(c.warning)) << c.path;
        EXPECT_TRUE(capture.Saw("Warning:")) << c.path;
    }
    // The loop leaves the 250-character root behind, and the path below resolves only under the
    // short one.
    loaded.archive.SetExternalFileRoot("Sound/");
    FileStream* stream = loaded.archive.OpenExternalStream(buffer, sizeof buffer, "strm/town.brstm", 0, 500);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(Drain(stream, 500), CountingBytes(500, 0x33));
}

TEST_F(SoundArchiveStreams, StreamsNeedTheirRoomAndSeekFromEachOrigin)
{
    const MemorySoundArchive& a = loaded.archive;
    const uint32_t begin = uint32_t(loaded.layout.groupImages[0]);
    EXPECT_EQ(a.GetRequiredStreamBufferSize(), 32u);
    EXPECT_EQ(a.OpenStream(buffer, 31, begin, 100), nullptr);
    // A disc stream needs more room than one over the image: 116 bytes against 32. Both limits are
    // tried at one byte less and at the exact size.
    EXPECT_EQ(a.OpenExtStream(buffer, 115, "Sound/stage.bin", 0, 0), nullptr);
    FileStream* disc = a.OpenExtStream(buffer, 116, "Sound/stage.bin", 0, 0);
    ASSERT_NE(disc, nullptr);
    EXPECT_NE(mw::ut::RuntimeTypeCast<mw::ut::DvdFileStream>(disc), nullptr);
    disc->Close();
    disc->~FileStream();

    FileStream* stream = a.OpenStream(buffer, 32, begin, 100);
    ASSERT_NE(stream, nullptr);
    // The runtime type tells the two kinds of stream apart: one over the image is a FileStream but
    // not a DvdFileStream.
    EXPECT_EQ(mw::ut::RuntimeTypeCast<mw::ut::DvdFileStream>(stream), nullptr);
    EXPECT_NE(mw::ut::RuntimeTypeCast<FileStream>(stream), nullptr);
    EXPECT_TRUE(stream->CanSeek() && stream->CanRead() && stream->CanCancel());
    EXPECT_FALSE(stream->CanAsync() || stream->CanWrite());
    // The stream is 100 bytes long, so 10 back from the end is 90. That leaves 10 bytes for the
    // read of 20 below, and the read after it gets 0.
    stream->Seek(10, 2);
    EXPECT_EQ(stream->Tell(), 90u) << "origin 2 counts back from the end";
    uint8_t bytes[32] = {};
    EXPECT_EQ(stream->Read(bytes, 20), 10);
    EXPECT_EQ(bytes[0], 90);
    EXPECT_EQ(stream->Read(bytes, 20), 0);
    stream->Seek(4, 0);
    // Origin 1 counts from the current position: 4 + 3 = 7. The unknown origin 3 below is reported
    // and leaves the position at 7.
    stream->Seek(3, 1);
    EXPECT_EQ(stream->Tell(), 7u);
    PanicCapture capture;
    stream->Seek(1, 3);
    EXPECT_TRUE(capture.Saw("Unsupported Seek origin"));
    EXPECT_EQ(stream->Tell(), 7u);
    stream->Close();
    EXPECT_EQ(stream->GetSize(), 0u);
    stream->~FileStream();

    // Starts 10 bytes before the end of the image, so 11 bytes pass it by one and are refused,
    // while 10 end exactly on it and are accepted.
    EXPECT_EQ(a.OpenStream(buffer, 32, uint32_t(loaded.image.size()) - 10, 11), nullptr);
    EXPECT_TRUE(capture.Saw("lies outside the sound archive"));
    EXPECT_NE(a.OpenStream(buffer, 32, uint32_t(loaded.image.size()) - 10, 10), nullptr);
}

TEST_F(SoundArchiveStreams, TheLoaderCopiesAGroupInPiecesEachLandingAfterTheLast)
{
    SoundArchiveLoader loader(loaded.archive);
    FakeSoundAllocator allocator;
    // Starts as a non-null address that is not wave data, so the checks below pass only if the
    // loader stores its own result there.
    void* wave = &allocator;
    const void* main = loader.LoadGroup(0, &allocator, &wave, 64);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(BytesAt(main, 168), BytesAt(loaded.image.data() + loaded.layout.groupImages[0], 168));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(BytesAt(wave, 64), CountingBytes(64, 0x80));
    // 168 bytes become 192, the next multiple of 32; 64 is one already.
    EXPECT_EQ(allocator.requests, (std::vector<uint32_t>{192, 64})) << "main image first, sizes rounded to 32";

    // An external group file: read from the disc in block-sized pieces.
    disc->Add("Sound/big.bin", CountingBytes(150, 1));
    RsarWriter w;
    w.groups = {{"BIG", "big.bin", {{0, CountingBytes(150, 1), {}}}}, {"ALL", "", {}}};
    w.files = {{}};
    LoadedSoundArchive big(w);
    ASSERT_TRUE(big.Setup());
    big.archive.SetExternalFileRoot("Sound/");
    SoundArchiveLoader bigLoader(big.archive);
    main = bigLoader.LoadGroup(0, &allocator, &wave, 64);
    ASSERT_NE(main, nullptr);
    // The variable still held the wave address of the previous load, so null here means the loader
    // clears it when a group has none.
    EXPECT_EQ(wave, nullptr) << "no wave data";
    EXPECT_EQ(BytesAt(main, 150), CountingBytes(150, 1));
    std::vector<uint32_t> counts;
    for (const MemoryArchive::ReadCall& read : disc->Reads())
        counts.push_back(read.count);
    // 150 bytes in blocks of 64 leave 22 for the last read, which is not rounded up. The first
    // group came from the image, so it adds no disc reads to this list.
    EXPECT_EQ(counts, (std::vector<uint32_t>{64, 64, 22}));

    // Pieces of the archive stream as the loader asks for them, for block sizes 0 and 64.
    RsarWriter inside;
    inside.groups = {{"G", "", {{0, CountingBytes(150), {}}}}, {"ALL", "", {}}};
    inside.files = {{}};
    std::vector<uint8_t> insideImage = inside.Build();
    ScriptedStreamArchive archive;
    ASSERT_TRUE(archive.Setup(insideImage.data(), uint32_t(insideImage.size())));
    StreamScript script;
    script.size = 150;
    // The second read brings 30 of the 64 bytes asked for. That makes 94 in all, so the loader
    // must ask for the remaining 56 and not for another full block. With no scripted result left,
    // that read is met in full.
    script.results = {64, 30};
    archive.script = &script;
    SoundArchiveLoader scriptedLoader(archive);
    EXPECT_NE(scriptedLoader.LoadGroup(0, &allocator, nullptr, 64), nullptr);
    EXPECT_EQ(script.log, (std::vector<std::string>{"read 64", "read 64", "read 56", "close"}))
        << "a short piece is followed by the rest";
    script.log.clear();
    script.results.clear();
    // Block size 0 means no splitting: the whole 150 bytes go in one read.
    EXPECT_NE(scriptedLoader.LoadGroup(0, &allocator, nullptr, 0), nullptr);
    EXPECT_EQ(script.log, (std::vector<std::string>{"read 150", "close"}));
}

TEST_F(SoundArchiveStreams, AnExternalGroupFileGivesEachImageFromItsOwnOffsetAndNothingPastItsLength)
{
    // stage.bin: the group's main image (one 48-byte file, padded to 64), then its wave data (32 bytes).
    const std::vector<uint8_t>& file = loaded.layout.externalFiles.at("stage.bin");
    ASSERT_EQ(file.size(), 96u);
    SoundArchiveLoader loader(loaded.archive);
    FakeSoundAllocator allocator;
    void* wave = nullptr;
    const void* main = loader.LoadGroup(1, &allocator, &wave, 0);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(BytesAt(main, 48), CountingBytes(48, 0x40));
    EXPECT_EQ(BytesAt(wave, 32), CountingBytes(32, 0xC0)) << "the wave data from its offset, not the file's start";
    SoundArchive::GroupInfo group;
    ASSERT_TRUE(loaded.archive.ReadGroupInfo(1, &group));
    EXPECT_EQ(allocator.requests, (std::vector<uint32_t>{(group.size + 31) / 32 * 32, 32u})) << "each image its own length";

    FileStream* stream = loaded.archive.OpenFileWaveDataStream(2, buffer, sizeof buffer);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 32u);
    EXPECT_EQ(Drain(stream, 96), CountingBytes(32, 0xC0));
    stream = loaded.archive.OpenFileStream(2, buffer, sizeof buffer);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 48u);
    // Padding and the wave data follow these 48 bytes in the same file, so a stream that ran on
    // past its item would return more than 48 of the 96 asked for.
    EXPECT_EQ(Drain(stream, 96), CountingBytes(48, 0x40)) << "reads end at the item's last byte";

    // A group file shorter than its record: the images it cannot hold are refused.
    PanicCapture capture;
    // With 80 bytes the main image, which ends by 64, still fits, but the wave data would need 64
    // + 32 = 96.
    disc->Add("Sound/stage.bin", std::vector<uint8_t>(file.begin(), file.begin() + 80));
    EXPECT_EQ(loaded.archive.OpenGroupWaveDataStream(1, buffer), nullptr);
    EXPECT_TRUE(capture.Saw("OpenExtStream: 0x40 + 0x20 bytes lie outside \"Sound/stage.bin\""));
    // The load fails as a whole although the main image could be read: a group without its wave
    // data is not handed out.
    EXPECT_EQ(loader.LoadGroup(1, &allocator, &wave, 0), nullptr);
    stream = loaded.archive.OpenGroupStream(1, buffer);
    ASSERT_NE(stream, nullptr) << "the main image still fits";
    EXPECT_EQ(Drain(stream, 96), BytesAt(file.data(), group.size));
}

TEST_F(SoundArchiveStreams, AGroupLoadThatCannotFinishGivesNull)
{
    PanicCapture capture;
    SoundArchiveLoader loader(loaded.archive);
    EXPECT_EQ(loader.LoadGroup(0, nullptr, nullptr, 0), nullptr);
    EXPECT_TRUE(capture.Saw("MW:Pointer must not be NULL (allocater)"));
    FakeSoundAllocator none(0);
    EXPECT_EQ(loader.LoadGroup(0, &none, nullptr, 0), nullptr);
    FakeSoundAllocator mainOnly;
    // Request 0 is granted and request 1 refused. The wave data is asked for even though the
    // caller passes no place for its address, hence the two requests counted below.
    mainOnly.refuseFrom = 1;
    EXPECT_EQ(loader.LoadGroup(0, &mainOnly, nullptr, 0), nullptr) << "no room for the wave data";
    EXPECT_EQ(mainOnly.requests.size(), 2u);
    EXPECT_EQ(loader.LoadGroup(7, &mainOnly, nullptr, 0), nullptr) << "no such group";

    // A stream that stops bringing bytes (a file shorter than its record) or fails ends the load.
    ScriptedSample sample(168);
    StreamScript& script = sample.script;
    FakeSoundAllocator allocator;
    for (const std::vector<int32_t>& results : {std::vector<int32_t>{32, 0}, std::vector<int32_t>{32, -1}}) {
        script.results = results;
        script.log.clear();
        EXPECT_EQ(sample.loader.LoadGroup(0, &allocator, nullptr, 32), nullptr) << results[1];
        // The load gives up at the first read that brings nothing, without a retry, and still
        // closes the stream.
        EXPECT_EQ(script.log, (std::vector<std::string>{"read 32", "read 32", "close"})) << results[1];
    }
}

TEST_F(SoundArchiveStreams, FilesLoadIntoNewMemoryOrIntoTheCallersBuffer)
{
    PanicCapture capture;
    SoundArchiveLoader loader(loaded.archive);
    FakeSoundAllocator allocator;
    const void* file = loader.LoadFile(1, &allocator);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(BytesAt(file, 40), CountingBytes(40, 7));
    file = loader.LoadFile(3, &allocator);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(BytesAt(file, 500), CountingBytes(500, 0x33));
    // 40 and 500 bytes, each rounded up to a multiple of 32.
    EXPECT_EQ(allocator.requests, (std::vector<uint32_t>{64, 512}));
    EXPECT_EQ(loader.LoadFile(9, &allocator), nullptr);
    EXPECT_EQ(loader.LoadFile(1, nullptr), nullptr);
    EXPECT_TRUE(capture.Saw("MW:Pointer must not be NULL (allocater)"));

    alignas(32) uint8_t into[512] = {};
    EXPECT_EQ(loader.ReadFile(1, into, 40), 40);
    EXPECT_EQ(BytesAt(into, 40), CountingBytes(40, 7));
    EXPECT_EQ(loader.ReadFile(9, into, 40), -1);

    const void* wave = loader.LoadWaveDataFile(1, &allocator);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(BytesAt(wave, 64), CountingBytes(64, 0x80));
    EXPECT_EQ(loader.LoadWaveDataFile(0, &allocator), nullptr) << "no wave data";
    EXPECT_EQ(loader.ReadWaveDataFile(1, into, 16), 16) << "no more than asked";
    EXPECT_EQ(BytesAt(into, 16), CountingBytes(16, 0x80));
    // A file that cannot be opened gives -1 here, unlike the failed reads below, which give 0.
    EXPECT_EQ(loader.ReadWaveDataFile(9, into, 16), -1);

    // A wave data read that fails, or brings nothing, answers 0.
    ScriptedSample sample(64);
    for (int32_t result : {-1, 0}) {
        sample.script.results = {result};
        EXPECT_EQ(sample.loader.ReadWaveDataFile(1, into, 64), 0) << result;
    }
    // ReadFile differs from ReadWaveDataFile: its failed read answers -1 and not 0, so callers
    // cannot test both results in the same way.
    sample.script.results = {-1};
    EXPECT_EQ(sample.loader.ReadFile(1, into, 40), -1);
}

// Runs from inside the scripted read, so the cancel arrives while the loader has a stream open, as
// it would from another thread.
void CancelFromAnotherCaller(void* arg)
{
    static_cast<SoundArchiveLoader*>(arg)->Cancel();
}

TEST_F(SoundArchiveStreams, CancelReachesTheStreamBeingReadOnly)
{
    ScriptedSample sample(64);
    StreamScript& script = sample.script;
    SoundArchiveLoader& loader = sample.loader;
    loader.Cancel();
    EXPECT_TRUE(script.log.empty()) << "nothing is being read";

    script.onRead = CancelFromAnotherCaller;
    script.arg = &loader;
    // The stream is asked for 64 bytes though the caller wants 40, so the destination has room for
    // 64; the answer is still 40.
    alignas(32) uint8_t into[64];
    EXPECT_EQ(loader.ReadFile(1, into, 40), 40);
    // Whether the stream reports that it can work asynchronously decides which cancel the loader
    // calls. Either way the cancel falls between the read and the close, and the bytes already
    // brought still count.
    script.canAsync = true;
    EXPECT_EQ(loader.ReadFile(1, into, 40), 40);
    EXPECT_EQ(script.log,
        (std::vector<std::string>{"read 64", "cancel", "close", "read 64", "cancel async", "close"}));
}

} // namespace
