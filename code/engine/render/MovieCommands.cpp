/*
 * Carries out movie requests on the decoder and mirrors them in the player. Open, start and stop
 * need a player with a decoder; each then takes a request number, forwards the request and records
 * the new state. Every command returns its own size even when it did nothing, because commands are
 * walked by size.
 */
#include "engine/render/MovieCommands.h"

namespace {

constexpr uint32_t kRequestRunning = 1;
constexpr uint32_t kRequestStopping = 4;

uint32_t CountRequest(MovieDecoder& decoder, uint32_t state)
{
    // fetch_add returns the old value, so adding 1 makes the first request number 1.
    const uint32_t request = decoder.requestCounter.fetch_add(1) + 1;
    decoder.requestState.store(state);
    return request;
}

} // namespace

uint32_t MovieOpenCommand::Execute()
{
    if (player != nullptr && player->decoder) {
        player->currentFrame.Reset();
        const uint32_t request = CountRequest(*player->decoder, kRequestRunning);
        player->decoder->DoOpen(stream.Get(), request);
        player->state = MoviePlayer::kOpen;
        player->userValue = user;
    }
    return sizeof(*this);
}

uint32_t MovieStartCommand::Execute()
{
    if (player != nullptr && player->decoder) {
        const uint32_t request = CountRequest(*player->decoder, kRequestRunning);
        player->decoder->DoStart(parameter, flag != 0, request);
        player->state = MoviePlayer::kStarted;
        player->userValue = user;
    }
    return sizeof(*this);
}

uint32_t MovieStopCommand::Execute()
{
    if (player != nullptr && player->decoder) {
        player->currentFrame.Reset();
        const uint32_t request = CountRequest(*player->decoder, kRequestStopping);
        player->decoder->DoStop(request);
        if (wait != 0)
            player->decoder->WaitIdle();
        player->state = MoviePlayer::kStopped;
        player->userValue = user;
    }
    return sizeof(*this);
}

uint32_t MovieFrameCommand::Execute()
{
    if (player == nullptr || !player->decoder)
        return sizeof(*this);
    MovieDecoder& decoder = *player->decoder;
    RefPtr<MovieFrame> frame = decoder.FrameAt(decoder.CurrentClock());
    if (frame) {
        if (frame->last)
            decoder.running.store(0);
        // This reference keeps the old frame alive once currentFrame is overwritten, until the
        // decoder has taken it back.
        RefPtr<MovieFrame> previous = player->currentFrame;
        player->currentFrame = frame;
        // A frame handed out again is still on screen and must not be recycled.
        if (previous && previous.Get() != frame.Get())
            decoder.RecycleFrame(previous.Get());
    }
    if (player->CurrentFrameIsLast() || decoder.HasEnded())
        player->state = MoviePlayer::kStopped;
    return sizeof(*this);
}
