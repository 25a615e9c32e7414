#pragma once
// The player's pin effect as tests set it: each release written to a trace as "ReleasePinEffect". Installs
// itself while it lives.
#include "game2/player/PlayerPinEffect.h"
#include "support/CallTrace.h"

class FakePlayerPinEffect final : public PlayerPinEffect {
public:
    explicit FakePlayerPinEffect(CallTrace& calls) : trace(calls) { SetPlayerPinEffect(this); }
    ~FakePlayerPinEffect() { SetPlayerPinEffect(nullptr); }
    FakePlayerPinEffect(const FakePlayerPinEffect&) = delete;
    FakePlayerPinEffect& operator=(const FakePlayerPinEffect&) = delete;

    void Release(Player&) override { trace.Add("ReleasePinEffect"); }

    CallTrace& trace;
};
