#pragma once
// The bike's sounds as tests see them: every sound started gets the next handle (from 1) and stays live
// until stopped; starts and stops are written to the trace ("play <id>", "stop <handle> <fade>"). Installs
// itself while it lives.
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
        return next++;
    }
    bool IsSoundLive(int32_t handle) override { return live.count(handle) != 0; }
    void StopSound(int32_t handle, int32_t fade) override
    {
        if (live.erase(handle) != 0)
            trace.Add("stop " + std::to_string(handle) + " " + std::to_string(fade));
    }

    CallTrace& trace;
    std::set<int32_t> live;
    int32_t next = 1;
};
