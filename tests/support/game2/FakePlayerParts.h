#pragma once
// The player's later parts as tests set them: every sound written to a trace ("sound <n>"). Installs itself
// while it lives.
#include <string>

#include "game2/player/PlayerParts.h"
#include "support/CallTrace.h"

class FakePlayerParts final : public PlayerParts {
public:
    explicit FakePlayerParts(CallTrace& calls) : trace(calls) { SetPlayerParts(this); }
    ~FakePlayerParts() { SetPlayerParts(nullptr); }
    FakePlayerParts(const FakePlayerParts&) = delete;
    FakePlayerParts& operator=(const FakePlayerParts&) = delete;

    void PlaySound(Player&, int32_t sound) override { trace.Add("sound " + std::to_string(sound)); }

    CallTrace& trace;
};
