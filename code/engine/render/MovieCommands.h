#pragma once
// The render commands that forward the movie player's requests to its decoder, on the render loop, and
// bring the decoder's current frame to the player. Each request counts one on the decoder's counter and
// sets its request state (1 opening or starting, 4 stopping) before it is forwarded with that number.
// The player is not counted by the commands: its owner keeps it until they have run.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/files/File.h"
#include "engine/render/MoviePlayer.h"
#include "engine/render/RenderCommand.h"

// Drops the current frame and opens the stream in the decoder; state 2; the user value becomes the
// player's.
class MovieOpenCommand final : public RenderCommand {
public:
    MovieOpenCommand(MoviePlayer* player, File* stream, uint32_t user) : player(player), stream(stream), user(user) {}
    uint32_t Execute() override;

private:
    MoviePlayer* player;
    RefPtr<File> stream;
    uint32_t user;
};

// Starts decoding with the parameter and flag; state 3; stores the user value.
class MovieStartCommand final : public RenderCommand {
public:
    MovieStartCommand(MoviePlayer* player, uint32_t parameter, bool flag, uint32_t user)
        : player(player), parameter(parameter), flag(flag ? 1 : 0), user(user)
    {
    }
    uint32_t Execute() override;

private:
    MoviePlayer* player;
    uint32_t parameter;
    uint8_t flag;
    uint32_t user;
};

// Drops the current frame and stops the decoder, with wait until its loop is idle; state 0; stores the
// user value.
class MovieStopCommand final : public RenderCommand {
public:
    MovieStopCommand(MoviePlayer* player, bool wait, uint32_t user) : player(player), wait(wait ? 1 : 0), user(user) {}
    uint32_t Execute() override;

private:
    MoviePlayer* player;
    uint8_t wait;
    uint32_t user;
};

// Takes the frame due at the decoder's clock, if any: a last frame clears the decoder's running flag, and
// the new frame replaces the current one, which goes back to the decoder. Without a new frame the current
// one stays. A current frame marked last stops the player (state 0), and so does a decoder that has
// ended without one: a movie whose open failed, or that ended before its first picture, must not leave
// the game waiting for a last frame that never comes.
class MovieFrameCommand final : public RenderCommand {
public:
    explicit MovieFrameCommand(MoviePlayer* player) : player(player) {}
    uint32_t Execute() override;

private:
    MoviePlayer* player;
};

static_assert(sizeof(MovieOpenCommand) == 16 && sizeof(MovieStartCommand) == 20 && sizeof(MovieStopCommand) == 16
                  && sizeof(MovieFrameCommand) == 8,
              "the sizes the commands are posted and walked with");
