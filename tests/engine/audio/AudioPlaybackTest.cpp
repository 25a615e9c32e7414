// Clips, their streams and playbacks on the sound manager, with the loop run inline (or held back where a
// test looks at what a caller sees before the loop has run) over a device whose voices return buffers when
// the test plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoderTable.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/FileByteSource.h"
#include "engine/files/MemoryStream.h"
#include "engine/audio/EngineAudioDecoders.h"
#include "support/SoundFileWriter.h"
#include "support/engine/FakeAudioDevice.h"

namespace {

// The offsets written out below assume 8192 here: a 10000-byte stream fills one buffer and leaves
// 10000 - 8192 = 1808 bytes for the next.
constexpr uint32_t kBuffer = AudioVoicePlayer::kBufferBytes;

// A pull stream of length bytes whose byte i is uint8_t(i + 1). The streams of one script share its read
// position, which every rewind puts back to 0: the tests read one stream at a time.
struct PullScript {
    uint32_t length = 0;
    uint32_t position = 0;
    uint32_t served = 0;
    int opens = 0;
    int rewinds = 0;
};

bool Pull(void* request, void* user, uint32_t reason)
{
    auto* script = static_cast<PullScript*>(user);
    if (reason == AudioCallbackStream::kOpen)
        ++script->opens;
    if (reason == AudioCallbackStream::kRewind) {
        ++script->rewinds;
        script->position = 0;
    }
    if (reason != AudioCallbackStream::kRead)
        return true;
    auto* pull = static_cast<AudioPullRequest*>(request);
    const uint32_t at = script->position;
    // At or past the end n is 0, which also keeps length - at from wrapping below zero. With
    // length 10000, position 8192 and a capacity of 8192, n is min(8192, 1808) = 1808.
    const uint32_t n = at < script->length ? std::min(pull->capacity, script->length - at) : 0;
    for (uint32_t i = 0; i < n; ++i)
        static_cast<uint8_t*>(pull->buffer)[i] = uint8_t(at + i + 1);
    script->position += n;
    script->served += n;
    // A short or zero filled tells the reader that the stream is over; the return value stays
    // true.
    pull->filled = n;
    return true;
}

class AudioPlaybackTest : public testing::Test {
protected:
    void SetUp() override { manager.StartDevice(device.Get()); }
    void TearDown() override { manager.Shutdown(); }

    // The clip's streams call Pull with the address of script, so a clip must not outlive the
    // fixture. The length is in bytes: two 16-bit channels make a 4-byte frame, so 10000 bytes are
    // 2500 frames.
    RefPtr<AudioClip> PulledClip(uint32_t length)
    {
        script.length = length;
        RefPtr<AudioClip> clip(new AudioClip);
        EXPECT_TRUE(clip->CreateFromCallback({kAudioSampleInt16, 2, 32000, 0, 0, 0}, &Pull, &script));
        return clip;
    }
    static FakeAudioVoice& VoiceOf(AudioPlayback* playback)
    {
        // Neither step is checked: the playback must have a player, which is null again once a
        // play has stopped, and the voice must come from a FakeAudioDevice.
        return *static_cast<FakeAudioVoice*>(playback->Player()->Voice());
    }

    RefPtr<FakeAudioDevice> device{new FakeAudioDevice};
    AudioSystem manager{nullptr};
    PullScript script;
};

TEST_F(AudioPlaybackTest, ALoopCountOfTwoPlaysTheStreamThreeTimesWrappingInsideABuffer)
{
    RefPtr<AudioClip> clip = PulledClip(10000);
    // The count is of repeats after the first pass, so 2 gives 3 x 10000 = 30000 bytes: three full
    // buffers (24576) and a last one of 5424.
    clip->SetLoop(2, 0);
    RefPtr<AudioPlaybackHandle> handle(new AudioPlaybackHandle(clip.Get()));
    AudioPlayback* playback = handle->Playback();
    playback->Play();
    ASSERT_NE(playback->Player(), nullptr);
    EXPECT_EQ(playback->GetState(), AudioPlayback::kPlay);
    EXPECT_EQ(manager.PlayingCount(), 1u);
    FakeAudioVoice& voice = VoiceOf(playback);
    manager.Update(0.005f);
    ASSERT_EQ(voice.queued.size(), 3u);
    // The second buffer ends the first pass at 1808 bytes and goes on from the stream's start.
    const AxBufferSpan& second = *voice.queued[1];
    EXPECT_EQ(second.length, kBuffer);
    // Index 1807 of the second buffer is stream byte 8192 + 1807 = 9999, whose value is 10000 mod
    // 256 = 16. The next byte is 1 again, with no padding between the passes.
    EXPECT_EQ(second.data[1807], uint8_t(10000));
    EXPECT_EQ(second.data[1808], 1);

    // Buffers come back one at a time: the first is refilled with the rest (flagged last), the other two
    // are not, and the playback stops when the last one comes back.
    int passes = 0;
    // The limit of 10 turns a stop that never comes into a failed count instead of a hang. Pass 1
    // queues the 5424-byte rest, passes 2 and 3 return the other full buffers, and pass 4 returns
    // the last one.
    while (playback->LoopState() != kAudioVoiceStopped && passes < 10) {
        voice.Play(1);
        manager.Update(0.005f);
        ++passes;
    }
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(script.served, 30000u) << "three passes over 10000 bytes";
    EXPECT_EQ(script.rewinds, 3) << "the start and two loops";
    EXPECT_EQ(playback->GetState(), uint32_t(kAudioVoiceStopped));
    EXPECT_EQ(manager.PlayingCount(), 0u);
}

TEST_F(AudioPlaybackTest, AFiveByteStreamQueuesThreeEightByteLastBuffersAndStopsWhenTheFirstComesBack)
{
    RefPtr<AudioClip> clip = PulledClip(5);
    RefPtr<AudioPlaybackHandle> handle(new AudioPlaybackHandle(clip.Get()));
    handle->Playback()->Play();
    FakeAudioVoice& voice = VoiceOf(handle->Playback());
    voice.Update();
    ASSERT_EQ(voice.queued.size(), 3u);
    // A stereo 16-bit frame is 4 bytes, so zeros fill the 5 bytes up to two whole frames.
    const std::vector<uint8_t> first(voice.queued[0]->data, voice.queued[0]->data + 8);
    EXPECT_EQ(first, (std::vector<uint8_t>{1, 2, 3, 4, 5, 0, 0, 0}));
    // The stream ended in the first buffer, yet the other two are queued as well, silent and
    // flagged last, so the first to come back ends the play.
    for (const AxBufferSpan* record : voice.queued) {
        EXPECT_EQ(record->length, 8u);
        EXPECT_EQ(record->flags, AudioVoicePlayer::kLastBuffer);
    }
    EXPECT_EQ(std::vector<uint8_t>(voice.queued[2]->data, voice.queued[2]->data + 8), std::vector<uint8_t>(8, 0));

    voice.Play(1);
    manager.Update(0.005f);
    EXPECT_EQ(handle->Playback()->Player(), nullptr);
    EXPECT_EQ(handle->Playback()->GetState(), uint32_t(kAudioVoiceStopped));
    EXPECT_EQ(manager.PlayingCount(), 0u);
    EXPECT_EQ(AudioVoicePlayer::LiveCount(), 0);
}

TEST_F(AudioPlaybackTest, TwoPlaysOfOneClipUseTwoStreamsThatGoBackToTheClip)
{
    RefPtr<AudioClip> clip = PulledClip(20000);
    EXPECT_EQ(clip->IdleStreamCount(), 1u) << "the prototype";
    RefPtr<AudioPlaybackHandle> a(new AudioPlaybackHandle(clip.Get()));
    RefPtr<AudioPlaybackHandle> b(new AudioPlaybackHandle(clip.Get()));
    a->Playback()->Play();
    b->Playback()->Play();
    EXPECT_EQ(clip->IdleStreamCount(), 0u);
    EXPECT_EQ(script.opens, 2) << "the second play cloned the prototype";
    EXPECT_EQ(manager.PlayingCount(), 2u);
    EXPECT_EQ(manager.FirstPlaying(), a->Playback());
    a->Playback()->Stop();
    b.Reset(); // letting the handle go stops its play
    EXPECT_EQ(manager.PlayingCount(), 0u);
    // The cloned stream is kept too rather than dropped, so a later pair of plays finds two idle
    // streams.
    EXPECT_EQ(clip->IdleStreamCount(), 2u);

    // A play that cannot get a voice (no buffers) stays stopped, and its stream goes back too.
    device->refuseBuffersAfter = 1;
    a->Playback()->Play();
    EXPECT_EQ(a->Playback()->Player(), nullptr);
    EXPECT_EQ(a->Playback()->GetState(), uint32_t(kAudioVoiceStopped));
    // A count of 3 would mean that the failed play had opened a stream instead of taking an idle
    // one, and 1 that it had lost the one it took.
    EXPECT_EQ(clip->IdleStreamCount(), 2u);
}

TEST_F(AudioPlaybackTest, CallersSeeRequestsBeforeTheLoopCarriesThemOut)
{
    // The fixture's manager runs its commands inline, so this test needs a second one over a loop
    // that carries out nothing until the test updates it.
    RefPtr<CommandLoop> loop(new CommandLoop(1 << 16, false, 0));
    AudioSystem held(loop.Get());
    held.StartDevice(device.Get());
    RefPtr<AudioClip> clip = PulledClip(100);
    RefPtr<AudioPlaybackHandle> handle(new AudioPlaybackHandle(clip.Get()));
    AudioPlayback* playback = handle->Playback();

    // Without a player a pause changes only the request and its serial.
    playback->Pause();
    // GetState answers with the requested state while the command serial is ahead of the executed
    // one; once they match, it gives the loop's state.
    EXPECT_EQ(playback->GetState(), AudioPlayback::kPause);
    EXPECT_EQ(playback->CommandSerial(), 1u);
    playback->SetVolume(0.25f, 0.0f);
    playback->SetVolume(0.75f, 2.0f); // a fade: not a new request
    EXPECT_EQ(playback->Volume(), 0.25f);
    playback->SetDirection({0, 0, 1e-7f});
    EXPECT_EQ(playback->Direction().z, 0.0f) << "too short to have a direction";
    playback->SetDirection({3, 0, 4});
    EXPECT_FLOAT_EQ(playback->Direction().z, 0.8f);

    loop->AttachToCurrentThread();
    loop->Update();
    EXPECT_EQ(playback->ExecutedSerial(), 1u);
    EXPECT_EQ(playback->GetState(), uint32_t(kAudioVoiceStopped)) << "the loop's state once it caught up";
    EXPECT_EQ(playback->Volume(), 0.25f) << "the fade has not run yet";
    // Half of the two-second fade.
    playback->Update(1.0f);
    // The fade is linear from the volume it started at: 0.25 + (0.75 - 0.25) x 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(playback->Volume(), 0.5f);
    // The manager goes down first, then the handle lets its playback go, and the last loop update
    // carries out whatever those two left posted. The raw playback pointer must not be used after
    // the reset.
    held.Shutdown();
    handle.Reset();
    loop->Update();
}

TEST_F(AudioPlaybackTest, AFileWithMarkersLoopsForeverFromTheFirstAndAFileNoDecoderTakesLeavesTheClipEmpty)
{
    ClearAudioDecoderTable();
    RegisterEngineAudioDecoders();
    EngineAudioDecoderMaker maker(kAudioSampleInt16);
    // The maker is a local installed by its address, so the end of the test puts null in its place
    // before it goes out of scope.
    InstallAudioDecoderMaker(&maker);
    // The rate is an 80-bit extended float: exponent 0x400D - 0x3FFF = 14 and top mantissa bits
    // 0xAC44 = 44100, so 44100 x 2^(14 - 15) = 22050.
    std::vector<uint8_t> aiff =
        soundfile::AiffFile(1, 6000, soundfile::AiffRate(0x400D, 0xAC44), {{1, 1000}, {2, 5000}}, 0,
                            std::vector<int16_t>(6000, 3));
    RefPtr<File> file(new MemoryStream(aiff.data(), uint32_t(aiff.size()), uint32_t(aiff.size()), false));

    RefPtr<AudioClip> clip(new AudioClip);
    ASSERT_TRUE(clip->LoadFromFile(file.Get()));
    const AudioClipInfo info = clip->GetInfo();
    EXPECT_EQ(info.loopCount, AudioClip::kLoopForever);
    EXPECT_EQ(info.loopStart, 1000u);
    EXPECT_EQ(info.format.sampleRate, 22050u);
    EXPECT_EQ(info.mode, kAudioMode3D);
    // Its plays loop endlessly.
    RefPtr<AudioPlaybackHandle> handle(new AudioPlaybackHandle(clip.Get()));
    handle->Playback()->Play();
    ASSERT_NE(handle->Playback()->Player(), nullptr);
    EXPECT_EQ(handle->Playback()->Player()->LoopsLeft(), AudioClip::kLoopForever);

    RefPtr<File> noise(new MemoryStream(String("not a sound file at all, nothing takes it")));
    RefPtr<AudioClip> empty(new AudioClip);
    EXPECT_FALSE(empty->LoadFromFile(noise.Get()));
    EXPECT_EQ(empty->IdleStreamCount(), 0u);
    handle.Reset();
    InstallAudioDecoderMaker(nullptr);
    ClearAudioDecoderTable();
}

TEST(FileByteSource, SeeksStayInsideTheFileAndReadsMoveTheirOwnPosition)
{
    RefPtr<File> file(new MemoryStream(String("0123456789")));
    RefPtr<AudioByteSource> source(new FileByteSource(file.Get()));
    struct Case {
        int32_t offset;
        AudioByteSource::Origin origin;
        bool taken;
        uint32_t position;
    };
    // The cases run in this order on one source, so each starts where the one before left it: 4,
    // then 4 + 2 = 6. An offset from the end counts backwards: 3 gives 10 - 3 = 7, and -1 would
    // give 11. The end itself is a valid place, a refused seek keeps the position, and the unknown
    // origin 7 goes to 0.
    const Case cases[] = {
        {4, AudioByteSource::kFromStart, true, 4},   {2, AudioByteSource::kFromCurrent, true, 6},
        {3, AudioByteSource::kFromEnd, true, 7},     {10, AudioByteSource::kFromStart, true, 10},
        {11, AudioByteSource::kFromStart, false, 10}, {5, AudioByteSource::kFromCurrent, false, 10},
        {-1, AudioByteSource::kFromEnd, false, 10},  {5, AudioByteSource::Origin(7), true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(source->Seek(c.offset, c.origin), c.taken) << c.offset << " from " << c.origin;
        EXPECT_EQ(source->Tell(), c.position) << c.offset << " from " << c.origin;
    }
    char text[4] = {};
    ASSERT_TRUE(source->Seek(8, AudioByteSource::kFromStart));
    // This moves the file's position, not the source's; a read that went by the file's would give
    // "0123".
    file->Seek(0, SeekStart);
    EXPECT_EQ(source->Read(text, 4), 2u) << "from its own position, to the end";
    EXPECT_EQ(std::string(text, 2), "89");
    AudioByteSource* copy = nullptr;
    ASSERT_TRUE(source->Clone(&copy));
    RefPtr<AudioByteSource> held(copy);
    EXPECT_EQ(copy->Tell(), 0u);
    EXPECT_EQ(copy->Read(text, 3), 3u);
    EXPECT_EQ(std::string(text, 3), "012");
    EXPECT_EQ(source->Tell(), 10u);
}

} // namespace
