#pragma once
// The player's later parts as tests set them: loading left and equipment readiness from fields, every call
// written to a trace ("load-step", "release-set-motions", "collide", "sound <n>"). Installs itself while it
// lives.
#include <string>

#include "game2/player/PlayerParts.h"
#include "support/CallTrace.h"

class FakePlayerParts final : public PlayerParts {
public:
    explicit FakePlayerParts(CallTrace& calls) : trace(calls) { SetPlayerParts(this); }
    ~FakePlayerParts() { SetPlayerParts(nullptr); }
    FakePlayerParts(const FakePlayerParts&) = delete;
    FakePlayerParts& operator=(const FakePlayerParts&) = delete;

    bool StepResourceLoading(Player&) override
    {
        trace.Add("load-step");
        return loadSteps-- > 0;
    }
    bool IsEquipmentReady(Player&) override { return equipmentReady; }
    void ReleaseSetMotions(Player&) override { trace.Add("release-set-motions"); }
    void BeforeCollision(Player&) override { trace.Add("collide"); }
    void PlaySound(Player&, int32_t sound) override { trace.Add("sound " + std::to_string(sound)); }

    CallTrace& trace;
    int32_t loadSteps = 0;
    bool equipmentReady = true;
};
