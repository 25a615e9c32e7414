/*
 * Plays a WebM movie: reads frames from the demuxer, decodes them with libvpx into one reused
 * picture and keeps time by the sound output or, without it, by a counter. Open, start and stop
 * requests are posted to a command loop and run there as RunOpen, RunStart and RunStop, while
 * FrameAt, GetTime and HasEnded work in the caller's thread. `section` guards the demuxer, codec
 * and picture, `clockLock` the counter clock; atomics carry the state and request numbers. A start
 * takes effect only after a successful open.
 */
#include "engine/movie/AxMovieDecoder.h"

#include <vpx/vp8dx.h>

#include <string>

#include "engine/app/LoopCallable.h"
#include "platform/win32/DebugOutput.h"

namespace {

const ThreadDescriptor kDecoderThread = {kThreadPriorityNormal, 0x40000, "ZQ MovieDecoder", kNoPreferredProcessor,
                                         0, 0};
constexpr uint32_t kLoopRingBytes = 8192;

std::atomic<uint32_t> g_pictureIds{0};

// One request carried to the decoder's loop.
class DecoderCall final : public LoopCallableBase {
public:
    enum Kind : uint32_t { kOpen, kStart, kStop };

    DecoderCall(AxMovieDecoder* decoder, Kind kind, File* stream, uint32_t request)
        : decoder(decoder), kind(kind), stream(stream), request(request)
    {
    }
    uint32_t Size() const override { return sizeof(*this); }
    uint32_t Invoke() override
    {
        switch (kind) {
        case kOpen:
            decoder->RunOpen(stream.Get(), request);
            break;
        case kStart:
            decoder->RunStart(request);
            break;
        case kStop:
            decoder->RunStop(request);
            break;
        }
        return sizeof(*this);
    }

private:
    // A plain pointer: the decoder has to outlive its queued calls, so its destructor stops the
    // thread first.
    AxMovieDecoder* decoder;
    Kind kind;
    // Holds the file between the post and the call; null for start and stop.
    RefPtr<File> stream;
    uint32_t request;
};

} // namespace

AxMovieDecoder::AxMovieDecoder(MovieSoundOutput& output, MovieCounter& counter, MoviePlaneFactory& planes)
    : output(output), counter(counter), planeFactory(planes),
      loop(new CommandLoop(kLoopRingBytes, true, CommandLoop::kWaitWithoutLimit))
{
}

AxMovieDecoder::~AxMovieDecoder()
{
    StopThread();
    CloseAudio();
    Close();
}

bool AxMovieDecoder::StartThread()
{
    if (loopThread)
        return true;
    RefPtr<LoopThread> started(new LoopThread(loop.Get()));
    if (!started->Start(&kDecoderThread))
        return false;
    // Stored only after a successful start, so that a failed one can be tried again.
    loopThread = started;
    return true;
}

void AxMovieDecoder::StopThread()
{
    if (!loopThread)
        return;
    // This stop belongs to no new request, so it carries the number executed last.
    loop->PostCallable<DecoderCall>(this, DecoderCall::kStop, nullptr, lastExecuted.load());
    loop->Synchronise();
    loopThread->Stop();
    loopThread.Reset();
}

void AxMovieDecoder::DoOpen(File* stream, uint32_t request)
{
    loop->PostCallable<DecoderCall>(this, DecoderCall::kOpen, stream, request);
}

void AxMovieDecoder::DoStart(uint32_t, bool, uint32_t request)
{
    loop->PostCallable<DecoderCall>(this, DecoderCall::kStart, nullptr, request);
}

void AxMovieDecoder::DoStop(uint32_t request)
{
    loop->PostCallable<DecoderCall>(this, DecoderCall::kStop, nullptr, request);
}

void AxMovieDecoder::RunOpen(File* stream, uint32_t request)
{
    openRequests.fetch_add(1);
    state.store(kOpening);
    Close();
    if (Open(stream)) {
        pauseCount.store(1);
        state.store(kOpened);
    } else {
        Close();
        state.store(kIdle);
    }
    // Stored last, once the state has settled. HasEnded answers false until this number matches
    // the request counter; otherwise the idle state from before the opening would pass for a
    // finished movie.
    lastExecuted.store(request);
}

void AxMovieDecoder::RunStart(uint32_t request)
{
    // After a refused opening the state is idle: the start changes nothing, yet its number counts
    // as executed.
    if (state.load() == kOpened) {
        pauseCount.store(0);
        OpenAudio();
        CriticalSectionLock hold(&clockLock);
        // Read after OpenAudio, so that the time spent opening the output does not count as movie
        // time.
        lastReading = counter.Now();
        movieTime = 0.0;
        running.store(1);
        state.store(kPlaying);
    }
    lastExecuted.store(request);
}

void AxMovieDecoder::RunStop(uint32_t request)
{
    CloseAudio();
    Close();
    running.store(0);
    state.store(kIdle);
    lastExecuted.store(request);
}

void AxMovieDecoder::OpenAudio()
{
    output.Close();
    if (!sound.HasSound())
        return;
    if (!output.Open(sound.Channels(), sound.SampleRate(), &sound, volume)) {
        // Nothing would drain the decoded sound: the movie plays silent on the counter clock.
        sound.RequestStop();
        CriticalSectionLock hold(&section);
        sound.DropSound();
    }
}

void AxMovieDecoder::SetVolume(float value)
{
    // A volume of 1 becomes a gain of 0.5.
    output.SetGains(value * 0.5f);
}

bool AxMovieDecoder::Open(File* stream)
{
    CriticalSectionLock hold(&section);
    if (!demuxer.Open(stream, &sound)) {
        const std::string line = "Movie: cannot play the movie: " + demuxer.RefusalReason() + "\n";
        OutputDebugStringA(line.c_str());
        return false;
    }
    vp8 = demuxer.VideoIsVp8();
    // Allows TakePicture its message again, at most once per movie.
    depthReported = false;
    if (demuxer.AudioTrack() != 0 && demuxer.AudioIsVorbis())
        sound.ReadHeaders(demuxer.AudioPrivate());
    // The sound thread must run before the first read, which forwards the sound packets it passes. The
    // read stops where the sound fills the rings: the updates go on from there once the sound plays.
    sound.StartAudioThread();
    ReadAhead();
    return true;
}

void AxMovieDecoder::Close()
{
    // Requested before taking the lock, so that it does not wait for an update that is still
    // decoding.
    sound.RequestStop();
    CriticalSectionLock hold(&section);
    // The sound thread stops before the demuxer closes and the decoded sound is cleared, so that
    // neither is taken away under it.
    sound.StopAudioThread();
    demuxer.Close();
    CloseCodec();
    // Drops only the decoder's reference; a frame handed out by FrameAt lives on with its holder.
    picture.Reset();
    pictureWidth.store(0);
    pictureHeight.store(0);
    sound.Decoded().Clear();
    framePending = false;
    ended = false;
}

void AxMovieDecoder::CloseCodec()
{
    // Close also runs when no frame was ever decoded, and the codec then was never initialised.
    if (codecReady) {
        vpx_codec_destroy(&codec);
        codecReady = false;
    }
}

double AxMovieDecoder::GetTime()
{
    const double played = output.PlayedSeconds();
    // A negative value means there is no sound position to follow, and the counter takes over.
    if (played >= 0.0)
        return played;
    CriticalSectionLock hold(&clockLock);
    const int64_t now = counter.Now();
    if (state.load() == kPlaying && pauseCount.load() == 0) {
        const int64_t frequency = counter.Frequency();
        if (frequency > 0) {
            const double step = double(now - lastReading) / double(frequency);
            // Steps backwards or of kLongestStep and more are left out, so the movie resumes after
            // a stall instead of jumping. At a frequency of 10000000, a difference of 400000 adds
            // 0.04 s.
            if (step >= 0.0 && step < kLongestStep)
                movieTime += step;
        }
    }
    // Moves on during a pause too, so that the paused time is not added afterwards.
    lastReading = now;
    return movieTime;
}

RefPtr<MovieFrame> AxMovieDecoder::FrameAt(double clock)
{
    RefPtr<MoviePicture> shown = Update(clock);
    // The player has the last picture: the decoder's part of the movie is over.
    if (shown && shown->last) {
        running.store(0);
        state.store(kIdle);
    }
    return RefPtr<MovieFrame>(shown.Get());
}

bool AxMovieDecoder::HasEnded()
{
    if (lastExecuted.load() != requestCounter.load())
        return false;
    if (state.load() == kIdle)
        return true;
    CriticalSectionLock hold(&section);
    // FrameAt makes the state idle when it hands out the last picture. A movie that ends without
    // any picture never gets there and is recognised here.
    return ended && !picture;
}

RefPtr<MoviePicture> AxMovieDecoder::Update(double t)
{
    CriticalSectionLock hold(&section);
    if (state.load() != kPlaying || !demuxer.IsOpen() || ended)
        return picture;
    // Decodes every due frame in order, because later frames build on earlier ones; the picture
    // keeps the newest. With frames at 0, 40, 80 and 120 ms and t = 0.1, three are decoded, if the
    // limit allows, and the fourth stays pending. When the limit cuts in, later updates catch up.
    for (uint32_t decodedNow = 0; decodedNow < kPicturesPerUpdate && ReadAhead();) {
        if (t < double(demuxer.FrameTimeNs()) / 1e9)
            break;
        DecodePending();
        // Cleared even when decoding gave no picture, so that a refused frame is not tried again.
        framePending = false;
        ++decodedNow;
    }
    // The last picture is known as soon as the read after it finds the end.
    if (!ended && !framePending)
        ReadAhead();
    return picture;
}

bool AxMovieDecoder::ReadAhead()
{
    // A frame that is not yet due must be used before another is read.
    if (framePending)
        return true;
    if (ended)
        return false;
    switch (demuxer.ReadFrame()) {
    case WebmDemuxer::kFramePending:
        framePending = true;
        return true;
    case WebmDemuxer::kNotYet:
        // Not the end: a later call tries again.
        return false;
    default:
        // A read error ends the movie like its end: nothing more can come from the file.
        MarkEnd();
        return false;
    }
}

void AxMovieDecoder::MarkEnd()
{
    ended = true;
    // ReadAhead reads only when no frame is pending, so every frame has been through the codec by
    // now and this picture is the final one.
    if (picture)
        picture->last = true;
}

void AxMovieDecoder::DecodePending()
{
    // The codec is created at the first frame. If that fails, the frame is dropped and the next
    // one tries again.
    if (!codecReady) {
        vpx_codec_dec_cfg_t config = {1, 0, 0};
        if (vpx_codec_dec_init(&codec, vp8 ? vpx_codec_vp8_dx() : vpx_codec_vp9_dx(), &config, 0) != VPX_CODEC_OK)
            return;
        codecReady = true;
    }
    // A frame the codec refuses gives no picture; the next one is tried as usual.
    if (vpx_codec_decode(&codec, demuxer.FrameData(), demuxer.FrameSize(), nullptr, 0) != VPX_CODEC_OK)
        return;
    // One packet can give no image or several; the last one taken stays in the picture.
    vpx_codec_iter_t iterator = nullptr;
    while (const vpx_image_t* image = vpx_codec_get_frame(&codec, &iterator))
        TakePicture(*image);
}

void AxMovieDecoder::TakePicture(const vpx_image_t& image)
{
    // Planes of more than a byte a texel do not fit the single-byte textures.
    if ((image.fmt & VPX_IMG_FMT_HIGHBITDEPTH) != 0) {
        if (!depthReported) {
            depthReported = true;
            const std::string line = "Movie: pictures of " + std::to_string(image.bit_depth) +
                                     " bits a sample cannot be shown (8 only): the movie plays without them\n";
            OutputDebugStringA(line.c_str());
        }
        return;
    }
    if (image.d_w == 0 || image.d_h == 0)
        return;
    // One object serves until Close, its planes rewritten by each image. Ids start at 1.
    if (!picture)
        picture = new MoviePicture(g_pictureIds.fetch_add(1) + 1, planeFactory.Create());
    MoviePicture& shown = *picture;
    // The sizes follow every picture, so that a size change never copies past a plane.
    shown.lumaWidth = int32_t(image.d_w);
    shown.lumaHeight = int32_t(image.d_h);
    // With 4:2:0 both shifts are 1: 1920 by 1080 luma goes with 960 by 540 chroma.
    shown.chromaWidth = int32_t(image.d_w >> image.x_chroma_shift);
    shown.chromaHeight = int32_t(image.d_h >> image.y_chroma_shift);
    MoviePlanes& planes = shown.Planes();
    planes.Resize(0, shown.lumaWidth, shown.lumaHeight);
    planes.Resize(1, shown.chromaWidth, shown.chromaHeight);
    planes.Resize(2, shown.chromaWidth, shown.chromaHeight);
    // The stride goes along because the codec's rows can be longer than the visible width.
    for (uint32_t plane = 0; plane < MoviePlanes::kPlaneCount; ++plane)
        planes.Write(plane, image.planes[plane], image.stride[plane]);
    pictureWidth.store(shown.lumaWidth);
    pictureHeight.store(shown.lumaHeight);
}
