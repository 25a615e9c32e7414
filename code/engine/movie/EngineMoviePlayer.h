#pragma once
// The engine's movie player as the frame presenter drives it: its requests (open, start, stop, update,
// state query, draw) are written as render commands and run on the render thread against the player
// record, whose decoder (AxMovieDecoder) opens and starts movies on "ZQ MovieDecoder". The application
// makes one at start-up and keeps it, with its decoder thread, for the whole run.
//
// Request counters and states (PresenterMoviePlayer) are written by the requesting thread; the state
// query copies the render thread's state and last executed request back for it.
#include <cstdint>
#include <memory>

#include "engine/app/FramePresenterSeams.h"
#include "engine/core/QuadRing.h"
#include "engine/movie/AxMovieDecoder.h"
#include "engine/render/MoviePlayer.h"

class EngineMoviePlayer final : public PresenterMoviePlayer {
public:
    static constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

    // Draws through quadRenderer (none: requests run but nothing is drawn).
    EngineMoviePlayer(std::unique_ptr<MovieSoundOutput> output, std::unique_ptr<MoviePlaneFactory> planes,
                      MovieCounter& counter, QuadRenderer* quadRenderer);
    ~EngineMoviePlayer() override;

    // The decoder's thread; StopThread closes the movie first.
    bool StartThread() { return decoder->StartThread(); }
    void StopThread() { decoder->StopThread(); }

    void PostOpen(File* file) override;
    void PostPlay(float volume) override;
    void PostStop(bool wait) override;
    void PostUpdate() override;
    void PostStateQuery() override;
    void PostDraw(const PresenterRect& source, const PresenterRect& destination) override;
    PresenterRect VideoRect() override;
    void DrawVideoTexture(const PresenterRect& destination) override;
    // Any thread: the stream voice follows at once.
    void SetVolume(float volume) override { decoder->SetVolume(volume); }

    // Render thread: the current picture's source rectangle (picture pixels) into destination, with its
    // three planes in pixel-shader slots 0 to 2; nothing without a picture.
    void Draw(const PresenterRect& source, const PresenterRect& destination, uint32_t colour);
    // Render thread: the state and last request the requesting thread sees after a flush.
    void ReportState();

    AxMovieDecoder& Decoder() { return *decoder; }
    MoviePlayer& Record() { return *player; }

private:
    std::unique_ptr<MovieSoundOutput> output;
    std::unique_ptr<MoviePlaneFactory> planes;
    RefPtr<AxMovieDecoder> decoder;
    RefPtr<MoviePlayer> player;
    RefPtr<QuadRing> quads;
};
