#pragma once
// The game's sound layer for the sound tables: it records every call as a line of text and keeps its sounds:
// labels map to ids by a table, each prepared sound gets the next handle, sounds stay live until the test
// ends them or they are stopped, and each id has a user parameter the test sets.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game2/sound/GameSoundPlayer.h"

class FakeGameSoundPlayer final : public GameSoundPlayer {
public:
    int32_t FindLabelId(const char* label) override
    {
        const auto it = labels.find(label);
        return it != labels.end() ? it->second : -1;
    }
    uint32_t PrepareSound(bool positioned, int32_t soundId, float x, float y, float z, int32_t category) override
    {
        const uint32_t handle = nextHandle++;
        live.insert(handle);
        char line[128];
        if (positioned)
            snprintf(line, sizeof line, "prepare %d at %g,%g,%g category %d", soundId, x, y, z, category);
        else
            snprintf(line, sizeof line, "prepare %d category %d", soundId, category);
        calls.push_back(line);
        return handle;
    }
    void SetVolume(uint32_t handle, int32_t fade, float volume) override
    {
        calls.push_back("volume " + std::to_string(handle) + " " + Number(volume) + " fade " + std::to_string(fade));
    }
    void SetPitch(uint32_t handle, float pitch) override
    {
        calls.push_back("pitch " + std::to_string(handle) + " " + Number(pitch));
    }
    void SetPosition(uint32_t handle, float x, float y, float z) override
    {
        calls.push_back("position " + std::to_string(handle) + " " + Number(x) + "," + Number(y) + "," + Number(z));
    }
    void SetSeqVariable(uint32_t handle, int32_t variable, int16_t value) override
    {
        calls.push_back("variable " + std::to_string(handle) + " " + std::to_string(variable) + "=" +
                        std::to_string(value));
    }
    void StartPrepared(uint32_t handle) override { calls.push_back("start " + std::to_string(handle)); }
    bool IsValid(uint32_t handle) override { return live.count(handle) != 0; }
    void Stop(uint32_t handle, int32_t fade) override
    {
        live.erase(handle);
        calls.push_back("stop " + std::to_string(handle) + " fade " + std::to_string(fade));
    }
    uint32_t SoundUserParam(int32_t soundId) override
    {
        const auto it = userParams.find(soundId);
        return it != userParams.end() ? it->second : 0;
    }

    static std::string Number(float value)
    {
        char text[32];
        snprintf(text, sizeof text, "%g", value);
        return text;
    }

    std::map<std::string, int32_t> labels;
    std::map<int32_t, uint32_t> userParams;
    std::set<uint32_t> live;
    std::vector<std::string> calls;
    uint32_t nextHandle = 1;
};
