#pragma once
// The bike's outside parts as tests see them: every sound started gets the next handle (from 1) and stays
// live until stopped at volume 1.0; starts, stops, volume changes, the gauge's showing and the screen
// fade are written to the trace ("play <id>", "stop <handle> <fade>", "volume <handle> <fade> <volume>",
// "gauge shown", "gauge concealed", "fade out <time>"); pitches, positions and the gauge's value are
// kept. Installs itself while it lives.
#include <map>
#include <set>
#include <string>

#include "game2/player/BikeParts.h"
#include "support/CallTrace.h"

class FakeBikeParts final : public BikeParts {
public:
    explicit FakeBikeParts(CallTrace& calls) : trace(calls) { SetBikeParts(this); }
    ~FakeBikeParts() { SetBikeParts(nullptr); }

    int32_t PlaySound(int32_t sound, const Vec3&) override
    {
        trace.Add("play " + std::to_string(sound));
        live.insert(next);
        volumes[next] = 1.0f;
        return next++;
    }
    bool IsSoundLive(int32_t handle) override { return live.count(handle) != 0; }
    void StopSound(int32_t handle, int32_t fade) override
    {
        if (live.erase(handle) != 0)
            trace.Add("stop " + std::to_string(handle) + " " + std::to_string(fade));
    }

    float GetVolume(int32_t handle) override { return IsSoundLive(handle) ? volumes[handle] : 0.0f; }
    void SetVolume(int32_t handle, int32_t fade, float volume) override
    {
        trace.Add("volume " + std::to_string(handle) + " " + std::to_string(fade) + " " + std::to_string(volume));
        if (IsSoundLive(handle))
            volumes[handle] = volume;
    }

    void SetPitch(int32_t handle, float pitch) override { pitches[handle] = pitch; }
    void SetSoundPosition(int32_t handle, const Vec3& at) override { positions[handle] = at; }
    void ShowGauge(bool shown) override { trace.Add(shown ? "gauge shown" : "gauge concealed"); }
    void SetGauge(float value, bool blink) override
    {
        gauge = value;
        gaugeBlinks = blink;
    }
    void FadeOutScreen(Player&, int32_t time) override { trace.Add("fade out " + std::to_string(time)); }

    CallTrace& trace;
    std::map<int32_t, float> volumes; // 1.0 from the start
    std::map<int32_t, float> pitches;
    std::map<int32_t, Vec3> positions;
    float gauge = -1.0f;
    bool gaugeBlinks = false;
    std::set<int32_t> live;
    int32_t next = 1;
};
