#pragma once
// The movie decoder: opens, starts and stops movies on its own command loop, the thread "ZQ MovieDecoder",
// and decodes the pictures that are due on the render thread when the player updates. Its clock follows
// the samples the stream voice has played, or the counter for a movie without sound.
//
// The render thread calls DoOpen, DoStart, DoStop (each posted to the loop with its request number),
// CurrentClock, FrameAt and HasEnded; one critical section keeps FrameAt apart from the loop's Open and
// Close. Nothing done under it waits for another thread (the demuxer's reads never wait for the sound
// thread), so a stop queued on the loop always gets through, and an update does bounded work: it never
// waits for the sound to play.
#include <atomic>
#include <cstdint>
#include <memory>

#include <vpx/vpx_decoder.h>

#include "engine/app/CommandLoop.h"
#include "engine/app/LoopThread.h"
#include "engine/core/CriticalSection.h"
#include "engine/movie/MovieCounter.h"
#include "engine/movie/MoviePicture.h"
#include "engine/movie/MoviePlanes.h"
#include "engine/movie/MovieSound.h"
#include "engine/movie/MovieSoundOutput.h"
#include "engine/movie/WebmDemuxer.h"
#include "engine/render/MoviePlayer.h"

class AxMovieDecoder final : public MovieDecoder {
public:
    enum State : int32_t { kIdle = 0, kOpening = 1, kOpened = 2, kPlaying = 3 };
    // A gap in the counter clock at least this long (a stall) does not advance the movie.
    static constexpr double kLongestStep = 0.1;
    // The most pictures one update decodes; a host that falls further behind catches up over the next ones.
    static constexpr uint32_t kPicturesPerUpdate = 16;

    AxMovieDecoder(MovieSoundOutput& output, MovieCounter& counter, MoviePlaneFactory& planes);
    ~AxMovieDecoder() override;

    // Starts "ZQ MovieDecoder" on the loop and returns once it runs; false when it cannot be made.
    bool StartThread();
    // Closes the movie on the loop, then stops and joins the thread.
    void StopThread();
    CommandLoop& Loop() { return *loop; }

    // MovieDecoder.
    void DoOpen(File* stream, uint32_t request) override;
    void DoStart(uint32_t parameter, bool flag, uint32_t request) override;
    void DoStop(uint32_t request) override;
    void WaitIdle() override { loop->Synchronise(); }
    double CurrentClock() override { return GetTime(); }
    RefPtr<MovieFrame> FrameAt(double clock) override;
    void RecycleFrame(MovieFrame*) override {}
    bool HasEnded() override;

    // The loop's side of the requests.
    void RunOpen(File* stream, uint32_t request);
    void RunStart(uint32_t request);
    void RunStop(uint32_t request);

    bool Open(File* stream);
    void Close();
    // Decodes the frames due by time t (seconds), at most kPicturesPerUpdate; the picture, or none before
    // the first.
    RefPtr<MoviePicture> Update(double t);
    double GetTime();
    // The stream voice's gains are half the volume; the stored volume stays.
    void SetVolume(float value);
    void PauseSound() { output.Pause(); }
    void ResumeSound() { output.Resume(); }

    int32_t State() const { return state.load(); }
    uint32_t LastExecuted() const { return lastExecuted.load(); }
    uint32_t PauseCount() const { return pauseCount.load(); }
    bool AtEnd() const { return ended; }
    bool HoldsFile() const { return demuxer.IsOpen(); }
    MovieSound& Sound() { return sound; }
    // The luma size of the current picture, for the main thread (0 before one).
    int32_t PictureWidth() const { return pictureWidth.load(); }
    int32_t PictureHeight() const { return pictureHeight.load(); }

private:
    void OpenAudio();
    void CloseAudio() { output.Close(); }
    void DecodePending();
    // Reads the next frame unless one is pending; false when none is ready yet or the movie has ended.
    bool ReadAhead();
    void MarkEnd();
    void TakePicture(const struct vpx_image& image);
    void CloseCodec();

    MovieSoundOutput& output;
    MovieCounter& counter;
    MoviePlaneFactory& planeFactory;
    RefPtr<CommandLoop> loop;
    RefPtr<LoopThread> loopThread;
    CriticalSection section;
    // The counter clock: read on the render thread, reset by the start on the decoder's thread.
    CriticalSection clockLock;

    std::atomic<int32_t> state{kIdle};
    std::atomic<uint32_t> lastExecuted{0};
    std::atomic<uint32_t> openRequests{0};
    std::atomic<uint32_t> pauseCount{0};
    float volume = 1.0f;
    int64_t lastReading = 0;
    double movieTime = 0.0;

    WebmDemuxer demuxer;
    vpx_codec_ctx_t codec{};
    bool codecReady = false;
    bool vp8 = false;
    bool depthReported = false;
    bool framePending = false;
    bool ended = false;
    RefPtr<MoviePicture> picture;
    std::atomic<int32_t> pictureWidth{0};
    std::atomic<int32_t> pictureHeight{0};
    MovieSound sound;
};
