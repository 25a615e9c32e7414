// Wave files and wave archives: the wave description read from each stored form, the channel records and
// DSP-ADPCM state of multi-channel waves, and archives refused whole (wrong version, sample data by
// address, anything reaching outside the file), which then answer no wave files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mw/snd/WaveArchive.h"
#include "mw/snd/WaveFile.h"
#include "support/mw/PanicCapture.h"
#include "support/WaveFileWriter.h"

namespace {

using mw::snd::WaveArchiveReader;
using mw::snd::WaveData;
using mw::snd::WaveFileReader;

// Looks for the text inside any report, so a case names only the part that tells its report from
// the others.
bool Reported(PanicCapture& panics, const std::string& text)
{
    for (const std::string& report : panics.Reports())
        if (report.find(text) != std::string::npos)
            return true;
    return false;
}

// The wave of the first entry of an archive holding only it.
struct ArchivedWave {
    // Holds the file image and the reader together. ReadWaveInfo hands out sample addresses that
    // point into the image, so this object has to outlive the use of the wave.
    explicit ArchivedWave(const WaveFileDesc& desc) : image(WriteWaveArchive({WriteWaveFile(desc)})) {}
    bool Read(WaveData* wave)
    {
        archive.emplace_back(image.data(), uint32_t(image.size()));
        const void* file = archive.back().GetWaveFile(0);
        return file != nullptr && WaveFileReader(file).ReadWaveInfo(wave);
    }
    std::vector<uint8_t> image;
    // A vector so that the reader is built only when Read runs, and then stays alive with the
    // image it reads.
    std::vector<WaveArchiveReader> archive;
};

TEST(WaveFileReader, ReadsFormatRateAndLoopPointsOfEachStoredForm)
{
    struct Case {
        const char* name;
        uint8_t storedFormat;
        uint32_t rate;
        // The stored end names the last sample played, while the end read is one past it. In ADPCM
        // each 16-nibble frame starts with a 2-nibble header: 0x1F is nibble 15 of frame 1, which
        // is sample 14 + 13 = 27, so the end read is 28.
        uint32_t loopStart, loopEnd; // stored engine addresses
        // The numbering differs from the stored one: stored 0, 1 and 2 become 2, 1 and 3.
        uint32_t format, sampleLoopStart, sampleLoopEnd;
        const char* report;
    };
    const Case cases[] = {
        {"DSP-ADPCM: nibble 2 is sample 0, nibble 0x1F ends the second frame", 2, 32000, 2, 0x1F, 3, 0, 28, nullptr},
        {"PCM16 at 48000 Hz counts samples", 1, 48000, 10, 99, 1, 10, 100, nullptr},
        {"PCM8 at 96000 Hz needs the rate's high byte", 0, 96000, 0, 63, 2, 0, 64, nullptr},
        {"an unknown format is taken as DSP-ADPCM", 7, 32000, 2, 0x1F, 3, 0, 28, "Unknown wave data format 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanicCapture panics;
        WaveFileDesc desc;
        desc.format = c.storedFormat;
        desc.sampleRate = c.rate;
        desc.loopStart = c.loopStart;
        desc.loopEnd = c.loopEnd;
        ArchivedWave archived(desc);
        WaveData wave;
        ASSERT_TRUE(archived.Read(&wave));
        EXPECT_EQ(wave.format, c.format);
        EXPECT_TRUE(wave.loop);
        EXPECT_EQ(wave.sampleRate, c.rate);
        EXPECT_EQ(wave.loopStart, c.sampleLoopStart);
        EXPECT_EQ(wave.loopEnd, c.sampleLoopEnd);
        if (c.report != nullptr)
            EXPECT_TRUE(Reported(panics, c.report));
        else
            EXPECT_TRUE(panics.Reports().empty());
    }
    // 96000 Hz as stored: high byte 1, low part 30464.
    WaveFileDesc fast;
    // The rate does not fit in 16 bits; without the high byte it would read as 30464 Hz.
    fast.sampleRate = 96000;
    const std::vector<uint8_t> file = WriteWaveFile(fast);
    EXPECT_EQ(file[43], 1);
    EXPECT_EQ(file[44] << 8 | file[45], 30464);
}

TEST(WaveArchiveReader, MultiChannelWavesFillTwoChannelRecordsWithTheirSamplesAndAdpcmState)
{
    WaveFileDesc stereo;
    stereo.format = 2;
    stereo.channelCount = 2;
    stereo.loopStart = 2;
    stereo.loopEnd = 0x3F;
    WaveFileDesc quad = stereo;
    quad.channelCount = 4;
    std::vector<uint8_t> image = WriteWaveArchive({WriteWaveFile(stereo), WriteWaveFile(quad)});
    WaveArchiveReader archive(image.data(), uint32_t(image.size()));
    ASSERT_TRUE(archive.IsAvailable());

    for (int32_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const void* file = archive.GetWaveFile(index);
        ASSERT_NE(file, nullptr);
        WaveData wave;
        // Cleared first so that a reader filling only channel 0 would be caught by the null check
        // below.
        wave.channelParam[1].dataAddr = nullptr;
        ASSERT_TRUE(WaveFileReader(file).ReadWaveInfo(&wave));
        // The count stays at 4 for the second wave although only kChannelMax channel records exist
        // to be filled, so code that walks the records must stop at kChannelMax and not at this
        // count.
        EXPECT_EQ(wave.channelCount, index == 0 ? 2u : 4u);
        for (uint32_t c = 0; c < WaveData::kChannelMax; ++c) {
            const auto* samples = static_cast<const uint8_t*>(wave.channelParam[c].dataAddr);
            ASSERT_NE(samples, nullptr);
            // Inside the image, each channel's own bytes.
            EXPECT_GE(samples, image.data());
            EXPECT_LT(samples, image.data() + image.size());
            // The fixture gives each channel its own values, so mixed-up channels would show:
            // channel 1's samples start at 0x50, its coefficients at 0x100 and its predictor scale
            // is 0x11.
            EXPECT_EQ(samples[0], 0x40 + 16 * c);
            EXPECT_EQ(samples[5], 0x45 + 16 * c);
            const auto& adpcm = wave.channelParam[c].adpcmParam;
            EXPECT_EQ(adpcm.coefficients[0], 0x100 * c);
            EXPECT_EQ(adpcm.coefficients[15], 0x100 * c + 15);
            EXPECT_EQ(adpcm.gain, 7);
            EXPECT_EQ(adpcm.predictorScale, 0x10 * c + 1);
            EXPECT_EQ(adpcm.history2, 0x10 * c + 3);
            EXPECT_EQ(wave.channelParam[c].adpcmLoopParam.predictorScale, 0x10 * c + 4);
            EXPECT_EQ(wave.channelParam[c].adpcmLoopParam.history2, 0x10 * c + 6);
        }
    }
    EXPECT_EQ(archive.GetWaveFile(2), nullptr); // index equal to the count
    EXPECT_EQ(archive.GetWaveFile(-1), nullptr);

    // A second reader over the converted image reads the same.
    WaveArchiveReader again(image.data(), uint32_t(image.size()));
    // Equal addresses mean that both readers resolve the entry to the same place in the image.
    EXPECT_EQ(again.GetWaveFile(1), archive.GetWaveFile(1));
}

TEST(WaveArchiveReader, RefusedArchivesAreLeftUntouchedAndAnswerNoWaveFiles)
{
    WaveFileDesc pcm;
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
        const char* report;
    };
    // Takes the image by value, so the good archive stays as it is for the other cases. The value
    // is written high byte first: 0x10000 becomes 00 01 00 00.
    auto patched = [](std::vector<uint8_t> image, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            image[at + i] = uint8_t(value >> (24 - 8 * i));
        return image;
    };
    const std::vector<uint8_t> good = WriteWaveArchive({WriteWaveFile(pcm)});
    // Places in the fixture: the table's first entry (its reference, then the file's size) at 44; the wave
    // file at the DATA block's first 32-byte boundary, its wave info 40 bytes in.
    const size_t entry = 44;
    const size_t file = 96;
    const size_t info = file + 40;
    // The patches below write at fixed offsets. If the fixture's layout moves, this stops the test
    // before they damage the wrong bytes and a case is refused for another reason than its own.
    ASSERT_EQ(good[file], 'R');
    std::vector<uint8_t> entryByAddress = good;
    entryByAddress[entry] = 0; // refType 0 with the offset still as its value
    WaveFileDesc byAddress = pcm;
    byAddress.locationType = 1;
    WaveFileDesc provider = pcm;
    provider.locationType = 2;
    WaveFileDesc shortData = pcm;
    shortData.loopEnd = 100; // the samples hold 16 of the 101 it names
    shortData.sampleBytes = 32;
    // Each image breaks one thing. 0x0101 is 257, and the accepted range is 256 to 256, so only
    // 0x0100 passes. The size patch goes 8 bytes into the table entry, past its reference, and the
    // channel table patch 16 bytes into the wave info.
    const Case cases[] = {
        {"version 0x0101", WriteWaveArchive({WriteWaveFile(pcm)}, 0x0101),
            "fileHeader->version is out of bounds(257)\n256 <= fileHeader->version <= 256 not satisfied."},
        {"not an archive", WriteWaveFile(pcm), "invalid file signature. wave archive is not available."},
        {"samples by address", WriteWaveArchive({WriteWaveFile(byAddress)}), "location type 1"},
        {"samples from a provider", WriteWaveArchive({WriteWaveFile(provider)}), "location type 2"},
        {"samples past the file", WriteWaveArchive({WriteWaveFile(shortData)}), "wave archive is not available."},
        {"entry by address", entryByAddress, "is not accepted"},
        {"entry longer than the DATA block", patched(good, entry + 8, 0x10000u), "wave archive is not available."},
        {"channel table past the file", patched(good, info + 16, 0x7FFFFFF0u), "wave archive is not available."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanicCapture panics;
        std::vector<uint8_t> image = c.image;
        // A reader may convert the image in place, so a refusal has to be decided before the first
        // byte is changed. Comparing with this copy shows that no half-converted image is left
        // behind.
        const std::vector<uint8_t> before = image;
        WaveArchiveReader archive(image.data(), uint32_t(image.size()));
        EXPECT_FALSE(archive.IsAvailable());
        EXPECT_EQ(archive.GetWaveFile(0), nullptr);
        EXPECT_EQ(image, before);
        EXPECT_TRUE(Reported(panics, c.report));
    }
}

TEST(WaveFileReader, AWaveInfoInMemoryWithSamplesByAddressIsRefused)
{
    PanicCapture panics;
    mw::snd::WaveInfo info = {};
    info.format = 1;
    // The rest of the description is usable, so the refusal comes from the location type alone.
    info.channelCount = 1;
    info.dataLocationType = 1;
    info.dataLocation = 0x1000;
    WaveData wave;
    EXPECT_FALSE(WaveFileReader(&info).ReadWaveInfo(&wave));
    EXPECT_TRUE(Reported(panics, "wave data location type 1 in a file is not accepted"));
    // The 0x1000 must not reach the caller as if it were a sample address.
    EXPECT_EQ(wave.channelParam[0].dataAddr, nullptr);
}

} // namespace
