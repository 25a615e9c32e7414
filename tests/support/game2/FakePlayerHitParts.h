#pragma once
// The combat code the hit step calls, as tests set it: every action written to a trace by its operation
// name (with its actor's label or whole-number argument). Installs
// itself while it lives.
#include <string>

#include "game2/player/PlayerHitParts.h"
#include "support/CallTrace.h"

class FakePlayerHitParts final : public PlayerHitParts {
public:
    explicit FakePlayerHitParts(CallTrace& calls) : trace(calls) { SetPlayerHitParts(this); }
    ~FakePlayerHitParts() { SetPlayerHitParts(nullptr); }
    FakePlayerHitParts(const FakePlayerHitParts&) = delete;
    FakePlayerHitParts& operator=(const FakePlayerHitParts&) = delete;

    void PlayHitEffect(Player&, Actor&, float raise) override
    {
        trace.Add("PlayHitEffect " + std::to_string(int(raise)));
    }
    void SpawnBlowEffect(Player&, const Vec3&) override { trace.Add("SpawnBlowEffect"); }

    CallTrace& trace;
};
