#include <gtest/gtest.h>

#include "engine/app/ByteRingPipe.h"
#include "engine/movie/AxMovieDecoder.h"
#include "engine/movie/MoviePacketRing.h"
#include "engine/render/MovieCommands.h"
#include "support/Eventually.h"
#include "support/WebmWriter.h"
#include "support/engine/FakeMovieCounter.h"
#include "support/engine/FakeMoviePlanes.h"
#include "support/engine/FakeMovieSoundOutput.h"

#include "MovieTestFiles.h"

namespace {

// Flat pictures 20, 40, 60...: each picture tells which frame it was.
std::vector<uint8_t> Lumas(size_t count)
{
    std::vector<uint8_t> lumas;
    for (size_t i = 0; i < count; ++i)
        lumas.push_back(uint8_t(20 + 20 * i));
    return lumas;
}

// The frame a luma value came from (the codec may be a step or two off).
int FrameOf(uint8_t luma) { return (int(luma) - 20 + 10) / 20; }

// Pictures with loud stereo noise of the given length, whose packets (well over what the packet and decoded
// rings hold together) all come ahead of the first picture at pictureStart.
std::vector<uint8_t> LoudMovie(size_t pictures, double soundSeconds, double pictureStart)
{
    MovieLayout layout;
    layout.channels = 2;
    layout.rate = 44100;
    layout.soundFrames = uint32_t(44100 * soundSeconds);
    layout.sound.noise = true;
    layout.sound.quality = 1.0f;
    layout.pictureStart = pictureStart;
    return WriteMovie(16, 16, Lumas(pictures), 30.0, layout);
}

constexpr size_t kRingsHold = ByteRingPipe::kBufferBytes + DecodedSoundRing::kCapacity;

// Pads the packet that ends the packet ring's first lap so that the lap stops tail bytes before the ring's
// end (a record takes a 32-byte header and the packet, in steps of 16). Vorbis decoding reads a packet up
// to its last field and never looks at bytes after it. False when the sound does not fill a lap.
bool EndFirstLapAt(VorbisPackets& sound, uint32_t tail)
{
    const uint32_t lap = ByteRingPipe::kBufferBytes - tail;
    uint32_t used = 0;
    for (size_t i = 1; i < sound.audio.size(); ++i) {
        used += (MoviePacketRing::kHeaderBytes + uint32_t(sound.audio[i - 1].size()) + 15u) & ~15u;
        const uint32_t next = (MoviePacketRing::kHeaderBytes + uint32_t(sound.audio[i].size()) + 15u) & ~15u;
        if (used <= lap && used + next > lap) {
            sound.audio[i - 1].resize(sound.audio[i - 1].size() + (lap - used));
            return true;
        }
    }
    return false;
}


class AxMovieDecoderTest : public testing::Test {
protected:
    void TearDown() override
    {
        if (decoder)
            decoder->StopThread();
    }

    // Pulls a block of sound as the audio engine's thread would and moves the played clock on by it; the
    // stereo frames of the block that are not silent.
    uint32_t PlayBlock()
    {
        std::vector<uint8_t> block(4096 * 4);
        output.Pull(block);
        output.played += 4096.0 / 44100.0;
        uint32_t sounding = 0;
        for (size_t frame = 0; frame < 4096; ++frame) {
            uint32_t bits = 0;
            memcpy(&bits, &block[frame * 4], 4);
            sounding += bits != 0 ? 1 : 0;
        }
        return sounding;
    }

    // Opens and starts on the test's thread, as the decoder's loop would.
    void Play(const std::vector<uint8_t>& movie)
    {
        file = MovieStream(movie);
        decoder->RunOpen(file.Get(), 1);
        decoder->RunStart(2);
    }

    // One update at the current clock; the frame shown, -1 for none.
    int Show()
    {
        RefPtr<MovieFrame> frame = decoder->FrameAt(decoder->CurrentClock());
        if (!frame)
            return -1;
        return FrameOf(planes.made.back()->planes[0].texels.at(0));
    }
    uint32_t Decoded() const { return planes.made.empty() ? 0 : planes.made.back()->planes[0].writes; }

    FakeMovieSoundOutput output;
    FakeMovieCounter counter;
    FakeMoviePlaneFactory planes;
    RefPtr<AxMovieDecoder> decoder{new AxMovieDecoder(output, counter, planes)};
    RefPtr<File> file;
};

TEST_F(AxMovieDecoderTest, ThirtyFramesASecondShownAtSixtyUpdatesShowEachPictureTwice)
{
    Play(WriteTestMovie(32, 32, Lumas(8), 30.0));
    ASSERT_EQ(decoder->State(), AxMovieDecoder::kPlaying);
    std::vector<int> shown = {Show()};
    for (int update = 1; update < 16; ++update) {
        counter.AdvanceSeconds(0.01675);
        shown.push_back(Show());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}));
    EXPECT_EQ(Decoded(), 8u);
}

TEST_F(AxMovieDecoderTest, SlowUpdatesDecodeEveryDueFrameAndShowTheNewest)
{
    // With sound the clock follows the played samples, whatever the gap between updates.
    Play(WriteTestMovie(32, 32, Lumas(12), 30.0, 1, 22050, 22050));
    ASSERT_EQ(output.opens, 1u);
    EXPECT_EQ(output.channels, 1u);
    EXPECT_EQ(output.sampleRate, 22050u);
    EXPECT_EQ(Show(), 0);
    uint32_t before = Decoded();
    for (int update = 1; update <= 3; ++update) {
        output.played = 0.1 * update;
        const int frame = Show();
        EXPECT_EQ(frame, 3 * update) << "the newest due picture at " << output.played << " s";
        EXPECT_EQ(Decoded() - before, 3u);
        before = Decoded();
    }
}

TEST_F(AxMovieDecoderTest, WithoutVorbisSoundTheCounterClocksTheMovieAndAStallDoesNotAdvanceIt)
{
    // The sound of the second movie is Opus: its packets reach no decoder and no stream voice opens.
    const std::vector<uint8_t> pictures = WriteTestMovie(16, 16, Lumas(4), 30.0);
    std::vector<WebmTrack> tracks(2);
    tracks[0].codecId = "V_VP9";
    tracks[1].number = 2;
    tracks[1].type = 2;
    tracks[1].codecId = "A_OPUS";
    tracks[1].channels = 2;
    tracks[1].rate = 48000;
    const std::vector<std::vector<uint8_t>> frames = EncodeVp9Frames(16, 16, Lumas(4));
    std::vector<WebmBlock> blocks;
    for (size_t i = 0; i < frames.size(); ++i) {
        blocks.push_back({2, int64_t(33 * i), true, std::vector<uint8_t>(40, 0xFC)});
        blocks.push_back({1, int64_t(33 * i), i == 0, frames[i]});
    }
    const std::vector<uint8_t> opus = WriteWebm(tracks, blocks);
    for (const std::vector<uint8_t>* movie : {&pictures, &opus}) {
        Play(*movie);
        EXPECT_EQ(output.opens, 0u);
        EXPECT_FALSE(decoder->Sound().HasSound());
        const double start = decoder->GetTime();
        counter.AdvanceSeconds(0.05);
        EXPECT_NEAR(decoder->GetTime(), start + 0.05, 1e-9);
        counter.AdvanceSeconds(0.1);
        EXPECT_NEAR(decoder->GetTime(), start + 0.05, 1e-9) << "a gap of 0.1 s is a stall";
        counter.AdvanceSeconds(2.0);
        EXPECT_NEAR(decoder->GetTime(), start + 0.05, 1e-9);
        counter.AdvanceSeconds(0.02);
        EXPECT_NEAR(decoder->GetTime(), start + 0.07, 1e-9);
        EXPECT_EQ(Show(), 2) << "the clock drives the pictures";
    }
}

TEST_F(AxMovieDecoderTest, ChromaPlanesAreHalfTheLumaRoundedDown)
{
    Play(WriteTestMovie(17, 9, Lumas(1), 30.0));
    ASSERT_EQ(Show(), 0);
    const FakeMoviePlanes& made = *planes.made.at(0);
    EXPECT_EQ(made.planes[0].width, 17);
    EXPECT_EQ(made.planes[0].height, 9);
    for (int plane = 1; plane <= 2; ++plane) {
        EXPECT_EQ(made.planes[plane].width, 8);
        EXPECT_EQ(made.planes[plane].height, 4);
        EXPECT_NEAR(made.planes[plane].texels[0], 128, 3);
    }
    EXPECT_EQ(decoder->PictureWidth(), 17);
}

TEST_F(AxMovieDecoderTest, ARefusedStreamVoiceLeavesASilentMovieThatPlaysToItsEnd)
{
    output.refuse = true;
    // Far more sound than the packet ring holds: nothing may wait for a reader that is not there.
    Play(WriteTestMovie(16, 16, Lumas(6), 30.0, 2, 44100, 44100 * 4));
    EXPECT_EQ(output.opens, 1u);
    EXPECT_FALSE(decoder->Sound().HasSound());
    // What the thread decoded before the refusal stays; nothing decodes any more.
    const uint32_t decodedBefore = decoder->Sound().Decoded().Count();
    int last = -1;
    for (int update = 0; update < 40 && !decoder->AtEnd(); ++update) {
        counter.AdvanceSeconds(0.05);
        last = Show();
    }
    EXPECT_TRUE(decoder->AtEnd());
    EXPECT_EQ(last, 5);
    EXPECT_EQ(decoder->Sound().Decoded().Count(), decodedBefore);
}

TEST_F(AxMovieDecoderTest, AFileThatBreaksOffEndsTheMovieAtItsLastGoodPicture)
{
    std::vector<uint8_t> movie = WriteTestMovie(16, 16, Lumas(6), 30.0);
    movie.resize(movie.size() * 3 / 4);
    Play(movie);
    RefPtr<MovieFrame> frame = decoder->FrameAt(1000.0);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->last);
    EXPECT_TRUE(decoder->AtEnd());
    EXPECT_LT(Decoded(), 6u);
    EXPECT_EQ(decoder->State(), AxMovieDecoder::kIdle) << "the last picture handed out ends the decoder's part";
}

// The requests as the render thread runs them, against the decoder's own thread.
class MovieRequestsTest : public AxMovieDecoderTest {
protected:
    void SetUp() override { ASSERT_TRUE(decoder->StartThread()); }

    RefPtr<MoviePlayer> player{new MoviePlayer(decoder.Get())};

    void OpenAndStart(const std::vector<uint8_t>& movie)
    {
        file = MovieStream(movie);
        MovieOpenCommand(player.Get(), file.Get(), 1).Execute();
        MovieStartCommand(player.Get(), 0, false, 2).Execute();
    }
    // Updates in steps of the clock until the player stops; the updates it took (limit: 200).
    int UpdateUntilStopped()
    {
        for (int update = 1; update <= 200; ++update) {
            counter.AdvanceSeconds(0.05);
            MovieFrameCommand(player.Get()).Execute();
            if (player->state == MoviePlayer::kStopped)
                return update;
        }
        return -1;
    }
};

TEST_F(MovieRequestsTest, AMoviePlaysToItsLastPictureAndThePlayerStops)
{
    OpenAndStart(WriteTestMovie(16, 16, Lumas(5), 30.0));
    EXPECT_EQ(player->state, MoviePlayer::kStarted);
    decoder->WaitIdle();
    EXPECT_GT(UpdateUntilStopped(), 0);
    EXPECT_TRUE(player->CurrentFrameIsLast());
    EXPECT_EQ(decoder->State(), AxMovieDecoder::kIdle);
}

TEST_F(MovieRequestsTest, AMovieThatCannotShowAPictureEndsInsteadOfPlayingForEver)
{
    std::vector<WebmTrack> vp9(1);
    vp9[0].codecId = "V_VP9";
    std::vector<WebmTrack> avc = vp9;
    avc[0].codecId = "V_MPEG4/ISO/AVC";
    std::vector<WebmBlock> garbage;
    for (int i = 0; i < 5; ++i)
        garbage.push_back({1, 40 * i, true, std::vector<uint8_t>(50, uint8_t(0x11 * i))});
    const struct {
        const char* name;
        std::vector<uint8_t> movie;
        bool refused;
    } cases[] = {{"not a VP movie: the open fails", WriteWebm(avc, garbage), true},
                 {"no frame decodes", WriteWebm(vp9, garbage), false},
                 {"no frame at all", WriteWebm(vp9, {}), false}};
    for (const auto& c : cases) {
        OpenAndStart(c.movie);
        decoder->WaitIdle();
        EXPECT_GT(UpdateUntilStopped(), 0) << c.name;
        EXPECT_FALSE(player->currentFrame) << c.name;
        if (c.refused) {
            EXPECT_EQ(file->Tell(), 0u) << "the refused file is seeked back to its start";
        }
    }
}

TEST_F(MovieRequestsTest, AStopWhileTheOpenIsQueuedLeavesBothSidesStoppedWithTheFileClosed)
{
    file = MovieStream(WriteTestMovie(16, 16, Lumas(3), 30.0));
    decoder->Loop().PauseUpdates();
    MovieOpenCommand(player.Get(), file.Get(), 1).Execute();
    MovieStopCommand(player.Get(), false, 2).Execute();
    EXPECT_EQ(decoder->LastExecuted(), 0u) << "both requests still queued";
    decoder->Loop().ResumeUpdates();
    decoder->WaitIdle();
    EXPECT_EQ(player->state, MoviePlayer::kStopped);
    EXPECT_EQ(decoder->State(), AxMovieDecoder::kIdle);
    EXPECT_EQ(decoder->LastExecuted(), 2u);
    EXPECT_FALSE(decoder->HoldsFile());
    EXPECT_EQ(file->RefCount(), 1) << "the decoder and its loop gave the file up";
}

TEST_F(MovieRequestsTest, TheVolumeSetsHalfGainsOnTheStreamVoice)
{
    decoder->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(output.gain, 0.4f);
}

TEST_F(AxMovieDecoderTest, VpEightAndVpNineMoviesBothShowTheirPictures)
{
    for (const bool vp8 : {false, true}) {
        MovieLayout layout;
        layout.vp8 = vp8;
        Play(WriteMovie(32, 32, Lumas(4), 30.0, layout));
        std::vector<int> shown = {Show()};
        for (int update = 1; update < 4; ++update) {
            counter.AdvanceSeconds(1.0 / 30.0 + 0.001);
            shown.push_back(Show());
        }
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3})) << (vp8 ? "VP8" : "VP9");
    }
}

TEST_F(AxMovieDecoderTest, HighDepthPicturesAreNotShownAndTheMovieStillEnds)
{
    MovieLayout layout;
    layout.bitDepth = 10;
    const std::vector<uint8_t> movie = WriteMovie(16, 16, Lumas(3), 30.0, layout);
    {
        RefPtr<File> check = MovieStream(movie);
        WebmDemuxer demuxer;
        ASSERT_TRUE(demuxer.Open(check.Get(), nullptr));
        int frames = 0;
        while (demuxer.ReadFrame() == WebmDemuxer::kFramePending)
            ++frames;
        ASSERT_EQ(frames, 3) << "the encoder made a 10-bit stream";
    }
    Play(movie);
    EXPECT_FALSE(decoder->FrameAt(1.0));
    EXPECT_TRUE(decoder->AtEnd());
    EXPECT_TRUE(planes.made.empty());
}

TEST_F(AxMovieDecoderTest, AnUpdateAfterTheLastPictureNeverWaitsForTheSoundToPlay)
{
    // A tenth of a second of pictures under six seconds of sound: most of the sound comes after them.
    const std::vector<uint8_t> movie = LoudMovie(3, 6.0, 0.0);
    ASSERT_GT(movie.size(), kRingsHold);
    Play(movie);
    ASSERT_EQ(output.opens, 1u);
    // Nothing plays the sound yet: the update reads what the rings take and returns.
    output.played = 1.0;
    EXPECT_EQ(Show(), 2);
    EXPECT_FALSE(decoder->AtEnd()) << "the file's end is still ahead";
    // The end comes once the sound has been played far enough for the reads to reach it.
    int updates = 0;
    ASSERT_TRUE(Eventually([&] {
        PlayBlock();
        Show();
        ++updates;
        return decoder->AtEnd();
    }));
    EXPECT_GT(updates, 1);
    RefPtr<MovieFrame> frame = decoder->FrameAt(decoder->CurrentClock());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->last);
    EXPECT_EQ(FrameOf(planes.made.back()->planes[0].texels.at(0)), 2);
}

TEST_F(AxMovieDecoderTest, ALongSoundAfterShortPicturesPlaysToItsEndWhenAPacketMeetsTheShortestTail)
{
    // A tenth of a second of pictures under ten seconds of loud noise, whose first lap of the packet ring
    // leaves 16 bytes before its end: too few for a packet's header.
    MovieLayout layout;
    layout.channels = 2;
    layout.rate = 44100;
    layout.soundFrames = 44100 * 10;
    layout.sound.noise = true;
    layout.sound.quality = 1.0f;
    VorbisPackets sound = EncodeVorbisPackets(2, 44100, layout.soundFrames, layout.sound);
    ASSERT_TRUE(EndFirstLapAt(sound, 16));
    layout.packets = &sound;
    const std::vector<uint8_t> movie = WriteMovie(16, 16, Lumas(3), 30.0, layout);
    ASSERT_GT(movie.size(), 2 * ByteRingPipe::kBufferBytes);
    Play(movie);
    ASSERT_EQ(output.opens, 1u);
    // Every frame of the track is heard (noise is never silent), and the pictures end on the last one.
    uint32_t sounding = 0;
    ASSERT_TRUE(Eventually([&] {
        sounding += PlayBlock();
        Show();
        return decoder->AtEnd() && sounding >= layout.soundFrames;
    })) << sounding << " of " << layout.soundFrames << " frames heard";
    RefPtr<MovieFrame> frame = decoder->FrameAt(decoder->CurrentClock());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->last);
    EXPECT_EQ(FrameOf(planes.made.back()->planes[0].texels.at(0)), 2);
}

TEST_F(AxMovieDecoderTest, SoundThatStartsAfterThePicturesIsPlacedAtItsTimeStamp)
{
    // The tone's first block is at 0.2 s, under the sixth of ten pictures.
    MovieLayout layout;
    layout.channels = 1;
    layout.rate = 22050;
    layout.soundFrames = 22050 / 4;
    layout.soundStart = 0.2;
    Play(WriteMovie(16, 16, Lumas(10), 30.0, layout));
    ASSERT_EQ(output.opens, 1u);
    // The reads up to the last picture pass the sound's first blocks.
    output.played = 0.3;
    EXPECT_EQ(Show(), 9);
    ASSERT_TRUE(Eventually([&] { return decoder->Sound().Decoded().Count() >= 4410u * 2u + 2048u; }));
    std::vector<uint8_t> played(4410 * 2 + 2048);
    ASSERT_EQ(output.Pull(played), int32_t(played.size()));
    size_t silent = 0;
    while (silent + 1 < played.size() && played[silent] == 0 && played[silent + 1] == 0)
        silent += 2;
    EXPECT_GE(silent, 4410u * 2u) << "0.2 s of silence first";
    EXPECT_LT(silent, played.size()) << "then the tone";
}

TEST_F(MovieRequestsTest, SoundFarAheadOfTheFirstPictureHoldsNeitherTheOpenNorAStop)
{
    const std::vector<uint8_t> movie = LoudMovie(3, 6.0, 6.0);
    ASSERT_GT(movie.size(), kRingsHold);
    // A stop right behind the open and the start gets through: nothing on the loop waits for the sound.
    OpenAndStart(movie);
    MovieStopCommand(player.Get(), false, 3).Execute();
    decoder->WaitIdle();
    EXPECT_EQ(decoder->State(), AxMovieDecoder::kIdle);
    EXPECT_FALSE(decoder->HoldsFile());

    // Played, the sound comes first and the first picture shows at its time stamp.
    MovieOpenCommand(player.Get(), file.Get(), 4).Execute();
    MovieStartCommand(player.Get(), 0, false, 5).Execute();
    decoder->WaitIdle();
    ASSERT_EQ(decoder->State(), AxMovieDecoder::kPlaying);
    ASSERT_EQ(output.opens, 2u);
    ASSERT_TRUE(Eventually([&] {
        PlayBlock();
        MovieFrameCommand(player.Get()).Execute();
        return bool(player->currentFrame);
    }));
    EXPECT_GE(output.played, 6.0);
    // A stop in the middle of the movie ends it at once.
    MovieStopCommand(player.Get(), false, 6).Execute();
    decoder->WaitIdle();
    EXPECT_EQ(decoder->State(), AxMovieDecoder::kIdle);
    EXPECT_EQ(player->state, MoviePlayer::kStopped);
    EXPECT_FALSE(decoder->HoldsFile());
}

} // namespace
