#pragma once
// Sound slots kept by the test: each played sound gets the next handle and a slot with volume 1 and pitch
// 1; every call that changes something is recorded as a line of text.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game2/sound/GameSoundSlots.h"

class FakeGameSoundSlots final : public GameSoundSlots {
public:
    struct Slot {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool paused = false;
    };

    uint32_t Play(int32_t sound, int32_t category) override
    {
        if (full)
            return 0;
        const uint32_t handle = nextHandle++;
        slots[handle] = Slot();
        calls.push_back("play " + std::to_string(sound) + " category " + std::to_string(category));
        return handle;
    }
    bool IsValid(uint32_t handle) override { return slots.count(handle) != 0; }
    void Stop(uint32_t handle, int32_t fade) override
    {
        if (slots.erase(handle) != 0)
            calls.push_back("stop " + std::to_string(handle) + " fade " + std::to_string(fade));
    }
    void SetVolume(uint32_t handle, int32_t fade, float volume) override
    {
        if (auto it = slots.find(handle); it != slots.end()) {
            it->second.volume = volume;
            calls.push_back("volume " + Number(volume) + " fade " + std::to_string(fade));
        }
    }
    float SlotVolume(uint32_t handle) override
    {
        auto it = slots.find(handle);
        return it != slots.end() ? it->second.volume : -1.0f;
    }
    void SetPitch(uint32_t handle, float pitch) override
    {
        if (auto it = slots.find(handle); it != slots.end()) {
            it->second.pitch = pitch;
            calls.push_back("pitch " + Number(pitch));
        }
    }
    float SlotPitch(uint32_t handle) override
    {
        auto it = slots.find(handle);
        return it != slots.end() ? it->second.pitch : 0.0f;
    }
    void Pause(uint32_t handle, bool pause, int32_t fadeFrames) override
    {
        if (auto it = slots.find(handle); it != slots.end()) {
            it->second.paused = pause;
            calls.push_back(std::string(pause ? "pause" : "resume") + " fade " + std::to_string(fadeFrames));
        }
    }
    void SetFxSend(int32_t bus, float level) override
    {
        calls.push_back("send " + std::to_string(bus) + " " + Number(level));
    }

    static std::string Number(float v)
    {
        char text[32];
        snprintf(text, sizeof text, "%g", v);
        return text;
    }

    std::map<uint32_t, Slot> slots;
    uint32_t nextHandle = 0x80000101u;
    bool full = false;
    std::vector<std::string> calls;
};
