#pragma once
// The game around the loading screens as a test sets it: plain fields answer the queries, and what the
// screens ask of it is recorded in order as short texts ("sound 544", "stop-all", "music-stop", "music 12",
// "music-pause 1 300", "play-time-reset", "hum-stop"). Installs itself while it lives.
#include <cstdint>
#include <string>
#include <vector>

#include "game2/ui/screens/LoadingWorld.h"

class FakeLoadingWorld final : public LoadingWorld {
public:
    FakeLoadingWorld() { SetLoadingWorld(this); }
    ~FakeLoadingWorld() { SetLoadingWorld(nullptr); }
    FakeLoadingWorld(const FakeLoadingWorld&) = delete;
    FakeLoadingWorld& operator=(const FakeLoadingWorld&) = delete;

    bool MainTaskExists() override { return mainTask; }
    bool TransitionsEnabled() override { return transitionsEnabled; }
    bool SpecialStickers() override { return specialStickers; }
    int32_t MainMissionIndex() override { return missionIndex; }
    void ResetPlayTime() override { calls.push_back("play-time-reset"); }
    bool CutsceneRunning() override { return cutscene; }
    bool PlayerSpecialMode() override { return specialMode; }
    void StopBladeHum() override { calls.push_back("hum-stop"); }
    bool HudBusy() override { return hudBusy; }
    void PlaySound(int32_t sound) override { calls.push_back("sound " + std::to_string(sound)); }
    void StopAllSounds() override { calls.push_back("stop-all"); }
    void PauseStageMusic(bool pause, int32_t fade) override
    {
        calls.push_back("music-pause " + std::to_string(int(pause)) + " " + std::to_string(fade));
    }
    void StopStageMusic() override { calls.push_back("music-stop"); }
    void PlayStageMusic(int32_t music) override { calls.push_back("music " + std::to_string(music)); }

    int32_t CountOf(const std::string& call) const
    {
        int32_t n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    bool mainTask = true;
    bool transitionsEnabled = true;
    bool specialStickers = false;
    int32_t missionIndex = 3;
    bool cutscene = false;
    bool specialMode = false;
    bool hudBusy = false;
    std::vector<std::string> calls;
};
