#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "console/ax/AxSystem.h"
#include "engine/movie/MoviePacketRing.h"
#include "engine/movie/MovieSound.h"
#include "support/Eventually.h"
#include "support/OggVorbisWriter.h"
#include "support/WebmWriter.h"

TEST(MovieSound, SamplesBecomeSixteenBitsTruncatedAfterAddingAHalfAndClamped)
{
    const struct {
        float in;
        int16_t out;
    } cases[] = {{1.0f, 32767}, {-1.0f, -32766}, {1.5f, 32767}, {-1.5f, -32768}, {0.0f, 0}, {0.5f, 16384},
                 {-0.5f, -16383}};
    for (const auto& c : cases)
        EXPECT_EQ(VorbisSampleToPcm(c.in), c.out) << c.in;
}

TEST(MovieSound, PullFillsWithSoundThenSilenceAndOnlyForThePlayReason)
{
    MovieSound sound;
    std::vector<uint8_t> buffer(64, 0x5A);
    AxStreamRequest request = {buffer.data(), uint32_t(buffer.size()), -7};
    sound.PullAudio(request, 1);
    EXPECT_EQ(request.filled, -7);
    EXPECT_EQ(buffer, std::vector<uint8_t>(64, 0x5A)) << "reason 1 leaves the buffer untouched";

    const std::vector<uint8_t> data(24, 0x11);
    sound.Decoded().WritePcm(data.data(), uint32_t(data.size()));
    sound.PullAudio(request, kAxStreamPullReason);
    EXPECT_EQ(request.filled, 64) << "an underrun is filled with silence, so the clock keeps running";
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 24), data);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 24, buffer.end()), std::vector<uint8_t>(40, 0));

    sound.Decoded().WritePcm(data.data(), 10);
    sound.Decoded().SetEnd();
    sound.PullAudio(request, kAxStreamPullReason);
    EXPECT_EQ(request.filled, 10) << "after the end only what is left";
}

TEST(MovieSound, DecodedRingWrapsAndDropsWhatDoesNotFit)
{
    DecodedSoundRing ring;
    std::vector<uint8_t> first(DecodedSoundRing::kCapacity - 100, 1);
    ring.WritePcm(first.data(), uint32_t(first.size()));
    std::vector<uint8_t> out(DecodedSoundRing::kCapacity - 200);
    AxStreamRequest request = {out.data(), uint32_t(out.size()), 0};
    ring.Pull(request);
    // 100 left before the end of the storage; the next 300 bytes wrap around it.
    std::vector<uint8_t> second(300);
    for (size_t i = 0; i < second.size(); ++i)
        second[i] = uint8_t(i);
    ring.WritePcm(second.data(), uint32_t(second.size()));
    EXPECT_EQ(ring.Count(), 400u);
    std::vector<uint8_t> whole(DecodedSoundRing::kCapacity, 0);
    ring.WritePcm(whole.data(), uint32_t(whole.size()));
    EXPECT_EQ(ring.Free(), 0u) << "a write is cut to the free space";
    std::vector<uint8_t> back(400);
    request = {back.data(), uint32_t(back.size()), 0};
    ring.Pull(request);
    EXPECT_EQ(std::vector<uint8_t>(back.begin() + 100, back.end()), second);
}

TEST(MovieSound, PacketRingCoversTheTailWithAFillerAndGoesOnAtTheStart)
{
    MoviePacketRing ring;
    std::vector<uint8_t> bytes(100000);
    auto write = [&](uint8_t fill, int64_t number) {
        std::fill(bytes.begin(), bytes.end(), fill);
        return ring.TryWrite({bytes.data(), uint32_t(bytes.size()), 0, 0, -1, number, 0});
    };
    auto read = [&](uint8_t fill, int64_t number) {
        const MoviePacketRecord* record = nullptr;
        ASSERT_TRUE(ring.Peek(&record));
        EXPECT_EQ(record->packetNumber, number);
        EXPECT_EQ(record->granulePosition, -1);
        ASSERT_EQ(record->size, 100000u);
        EXPECT_EQ(record->data[0], fill);
        EXPECT_EQ(record->data[99999], fill);
        ring.Release(record);
    };
    EXPECT_TRUE(write(1, 0));
    EXPECT_TRUE(write(2, 1));
    EXPECT_FALSE(write(7, 5)) << "a full ring refuses at once instead of waiting for the reader";
    read(1, 0);
    read(2, 1);
    // 62080 bytes are left before the end: too few for the next record.
    EXPECT_TRUE(write(3, 2));
    read(3, 2);
    EXPECT_TRUE(ring.IsEmpty());

    // A packet larger than half the ring could wait for ever: it is dropped.
    std::vector<uint8_t> huge(ByteRingPipe::kBufferBytes / 2 + 1);
    EXPECT_TRUE(ring.TryWrite({huge.data(), uint32_t(huge.size()), 0, 0, -1, 9, 0}));
    EXPECT_TRUE(ring.IsEmpty());
}

namespace {

VorbisPackets Tone(uint32_t frames) { return EncodeVorbisPackets(2, 22050, frames); }

void Feed(MovieSound& sound, const VorbisPackets& tone, int64_t startNs = 0)
{
    for (size_t i = 0; i < tone.audio.size(); ++i)
        EXPECT_TRUE(sound.WritePacket({tone.audio[i].data(), uint32_t(tone.audio[i].size()), 0, 0, -1, int64_t(i),
                                       startNs}));
}

} // namespace

TEST(MovieSound, AllThreeHeadersStartTheThreadWhichDecodesIntoTheRing)
{
    const VorbisPackets tone = Tone(22050);
    MovieSound sound;
    EXPECT_EQ(sound.ReadHeaders(XiphLace(tone.headers)), 3u);
    EXPECT_EQ(sound.Channels(), 2u);
    EXPECT_EQ(sound.SampleRate(), 22050u);
    sound.StartAudioThread();
    ASSERT_TRUE(sound.HasSound());
    Feed(sound, tone);
    // A second of stereo is more than the ring holds: the thread fills it and waits for room.
    ASSERT_TRUE(Eventually([&] { return sound.WaitingForRoom(); }));
    EXPECT_GT(sound.Decoded().Count(), DecodedSoundRing::kCapacity - 4096u * 4u);
    std::vector<uint8_t> buffer(8192);
    AxStreamRequest request = {buffer.data(), uint32_t(buffer.size()), 0};
    sound.PullAudio(request, kAxStreamPullReason);
    int32_t loudest = 0;
    for (size_t i = 0; i + 1 < buffer.size(); i += 2) {
        int16_t sample;
        memcpy(&sample, &buffer[i], 2);
        loudest = std::max(loudest, std::abs(int32_t(sample)));
    }
    // The tone is a quarter of full scale.
    EXPECT_GT(loudest, 5000);
    EXPECT_LT(loudest, 12000);

    // Stopping while the thread waits for room ends it (the join returns) and silences the movie.
    sound.StopAudioThread();
    EXPECT_FALSE(sound.HasSound());
    EXPECT_EQ(sound.AcceptedHeaders(), 0u);
}

TEST(MovieSound, FewerThanThreeHeadersLeaveTheMovieSilentAndDropItsPackets)
{
    const VorbisPackets tone = Tone(4096);
    const struct {
        const char* name;
        std::vector<std::vector<uint8_t>> headers;
        uint32_t accepted;
    } cases[] = {{"identification only", {tone.headers[0]}, 1},
                 {"no codebooks", {tone.headers[0], tone.headers[1]}, 2},
                 {"garbage", {std::vector<uint8_t>{1, 'v', 'o', 'r', 'b', 'i', 's', 0}}, 0}};
    for (const auto& c : cases) {
        MovieSound sound;
        EXPECT_EQ(sound.ReadHeaders(XiphLace(c.headers)), c.accepted) << c.name;
        sound.StartAudioThread();
        EXPECT_FALSE(sound.HasSound()) << c.name;
        // Many times the packet ring's size: a writer with no reader must not wait.
        std::vector<uint8_t> packet(100000, 0x42);
        for (int round = 0; round < 30; ++round)
            EXPECT_TRUE(sound.WritePacket({packet.data(), uint32_t(packet.size()), 0, 0, -1, round, 0}));
        EXPECT_EQ(sound.Decoded().Count(), 0u);
    }
}

TEST(MovieSound, TheFirstPacketsTimeStampPlacesTheSoundAfterThatMuchSilence)
{
    // Mono at 22050: a quarter second of silence (5512 frames) and the tone fit the decoded ring together.
    const VorbisPackets tone = EncodeVorbisPackets(1, 22050, 2048);
    const struct {
        int64_t startNs;
        uint32_t silentFrames;
    } cases[] = {{0, 0}, {250000000, 5512}, {-5, 0}};
    for (const auto& c : cases) {
        MovieSound sound;
        ASSERT_EQ(sound.ReadHeaders(XiphLace(tone.headers)), 3u);
        sound.StartAudioThread();
        Feed(sound, tone, c.startNs);
        // The last packet carries no end flag: the ring holds everything once the silence and 2048 frames
        // of tone (less the encoder's first half block) are in.
        const uint32_t expected = (c.silentFrames + 1024) * 2;
        ASSERT_TRUE(Eventually([&] { return sound.Decoded().Count() >= expected; })) << c.startNs;
        std::vector<uint8_t> buffer(sound.Decoded().Count());
        AxStreamRequest request = {buffer.data(), uint32_t(buffer.size()), 0};
        sound.PullAudio(request, kAxStreamPullReason);
        uint32_t silent = 0;
        for (; silent * 2 + 1 < buffer.size(); ++silent) {
            int16_t sample;
            memcpy(&sample, &buffer[silent * 2], 2);
            if (sample != 0)
                break;
        }
        // The tone rises from 0: its own first samples may round to silence.
        EXPECT_GE(silent, c.silentFrames) << c.startNs;
        EXPECT_LE(silent, c.silentFrames + 8) << c.startNs;
        sound.StopAudioThread();
    }
}
