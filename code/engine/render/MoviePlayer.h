#pragma once
// What the movie commands need of the movie player and its decoder. The player keeps the decoder, the
// frame on screen, a state word and a user value; the decoder runs its own loop and counts requests. The
// movie subsystem implements the decoder; tests give a recording one.
#include <atomic>
#include <cstdint>

#include "engine/core/RefCounted.h"

class File;

// A decoded picture. The planes it carries are the decoder's business; the commands read only whether it
// is the movie's last.
class MovieFrame : public RefCounted {
public:
    bool last = false;
};

class MovieDecoder : public RefCounted {
public:
    // Each request operation reaches the decoder's loop directly when that loop runs inline, otherwise as a
    // callable posted to it, tagged with the request number.
    virtual void DoOpen(File* stream, uint32_t request) = 0;
    virtual void DoStart(uint32_t parameter, bool flag, uint32_t request) = 0;
    virtual void DoStop(uint32_t request) = 0;
    // Posts a synchronise record to the decoder's loop and waits for its event.
    virtual void WaitIdle() = 0;
    // The playback clock, in seconds.
    virtual double CurrentClock() = 0;
    // The frame due at that time when it is not the one handed out last; null otherwise.
    virtual RefPtr<MovieFrame> FrameAt(double clock) = 0;
    // Takes back a frame that left the screen, for reuse.
    virtual void RecycleFrame(MovieFrame* frame) = 0;
    // The movie can show nothing more although no last frame came: every request has been carried out
    // and the decoder is idle (its open failed, or it was stopped), or the movie ended before any picture.
    virtual bool HasEnded() = 0;

    std::atomic<uint32_t> requestCounter{0};
    std::atomic<uint32_t> requestState{0};
    std::atomic<uint8_t> running{0};
};

class MoviePlayer : public RefCounted {
public:
    enum State : int32_t { kStopped = 0, kOpen = 2, kStarted = 3 };

    explicit MoviePlayer(MovieDecoder* decoder) : decoder(decoder) {}

    // False without a frame.
    bool CurrentFrameIsLast() const { return currentFrame && currentFrame->last; }

    RefPtr<MovieDecoder> decoder;
    RefPtr<MovieFrame> currentFrame;
    int32_t state = kStopped;
    uint32_t userValue = 0;
};
