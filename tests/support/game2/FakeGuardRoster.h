#pragma once
// The stealth stage's guard list and blind flag as a test sets them; installed while it lives.
#include <vector>

#include "game2/enemy/simple/GuardRoster.h"

class FakeGuardRoster final : public GuardRoster {
public:
    FakeGuardRoster() { SetGuardRoster(this); }
    ~FakeGuardRoster() { SetGuardRoster(nullptr); }
    FakeGuardRoster(const FakeGuardRoster&) = delete;
    FakeGuardRoster& operator=(const FakeGuardRoster&) = delete;

    bool GuardsBlind() override { return blind; }
    int32_t GuardCount() override { return int32_t(guards.size()); }
    PatrolGuard* Guard(int32_t i) override { return i >= 0 && i < GuardCount() ? guards[size_t(i)] : nullptr; }

    bool blind = false;
    std::vector<PatrolGuard*> guards;
};
