#pragma once
// The television's view of the game, kept by the test: a screen fade that reaches its end at once (or
// when the test says), a movie that plays for a set number of updates, a shooting game that runs until
// the test ends it, and the stage's and room's visibility. Each call that moves something is recorded as a
// line: "fade-black", "black", "black-fade-in", "clear", "movie NAME", "movie-stop", "volume V",
// "game", "stage 0|1", "room 0|1", "hum-muted". Installs itself while it lives.
#include <string>
#include <vector>

#include "game2/menu/MotelScreenWorld.h"

class FakeMotelScreenWorld final : public MotelScreenWorld {
public:
    FakeMotelScreenWorld() { SetMotelScreenWorld(this); }
    ~FakeMotelScreenWorld() { SetMotelScreenWorld(nullptr); }
    FakeMotelScreenWorld(const FakeMotelScreenWorld&) = delete;
    FakeMotelScreenWorld& operator=(const FakeMotelScreenWorld&) = delete;

    void FadeToBlack(float) override
    {
        black = true;
        calls.push_back("fade-black");
    }
    void SetBlack(float fadeInRate) override
    {
        black = fadeInRate <= 0.0f;
        calls.push_back(fadeInRate > 0.0f ? "black-fade-in" : "black");
    }
    void SetClear() override
    {
        black = false;
        calls.push_back("clear");
    }
    bool ScreenBlack() override { return black; }
    bool FadeDone() override { return fadeDone; }
    bool OpenMovie(const char* name) override
    {
        calls.push_back(std::string("movie ") + name);
        if (!movieOpens)
            return false;
        movieLeft = movieFrames;
        return true;
    }
    bool UpdateMovie() override
    {
        if (movieLeft <= 0)
            return false;
        --movieLeft;
        return true;
    }
    bool MoviePlaying() override { return movieLeft > 0; }
    void StopMovie() override
    {
        movieLeft = 0;
        calls.push_back("movie-stop");
    }
    void SetMovieVolume(float volume) override { calls.push_back("volume " + std::to_string(volume)); }
    bool MovieInterrupted() override { return interrupted; }
    int32_t MusicOptionVolume() override { return musicVolume; }
    bool StartShootingGame() override
    {
        calls.push_back("game");
        gameRunning = gameStarts;
        return gameStarts;
    }
    bool ShootingGameRunning() override { return gameRunning; }
    void SetStageVisible(bool visible) override { calls.push_back(std::string("stage ") + (visible ? "1" : "0")); }
    void SetRoomActorsVisible(bool visible) override { calls.push_back(std::string("room ") + (visible ? "1" : "0")); }
    void MuteBladeHum() override { calls.push_back("hum-muted"); }

    // The recorded lines since the last call, that start with prefix.
    std::vector<std::string> Take(const std::string& prefix = "")
    {
        std::vector<std::string> taken;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                taken.push_back(call);
        calls.clear();
        return taken;
    }

    bool black = false;
    bool fadeDone = true;
    bool movieOpens = true;
    int32_t movieFrames = 10;
    int32_t movieLeft = 0;
    bool interrupted = false;
    int32_t musicVolume = 127;
    bool gameStarts = true;
    bool gameRunning = false;
    std::vector<std::string> calls;
};
