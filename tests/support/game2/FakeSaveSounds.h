#pragma once
// The save system's sounds, recorded as lines: "play 509 -> 1", "stop 1", "stop all", "update",
// "volumes". Handles count up from 1.
#include <string>
#include <vector>

#include "game2/save/SaveSoundPort.h"

class FakeSaveSounds final : public SaveSoundPort {
public:
    std::vector<std::string> log;

    uint32_t Play(int32_t soundId) override
    {
        ++handles;
        log.push_back("play " + std::to_string(soundId) + " -> " + std::to_string(handles));
        return handles;
    }
    void Stop(uint32_t handle) override { log.push_back("stop " + std::to_string(handle)); }
    void StopAll() override { log.push_back("stop all"); }
    void Update() override { log.push_back("update"); }
    void ApplyVolumeSettings() override { log.push_back("volumes"); }

private:
    uint32_t handles = 0;
};
