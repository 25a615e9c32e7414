#pragma once
// The paper-gun boss's arena doors for tests: records what the boss asks of them ("open 5", "shut 5").
// Installs itself while it lives.
#include <string>
#include <vector>

#include "game2/stage/StageDoors.h"

class FakeStageDoors final : public StageDoors {
public:
    FakeStageDoors() { SetCurrentStageDoors(this); }
    ~FakeStageDoors() { SetCurrentStageDoors(nullptr); }
    FakeStageDoors(const FakeStageDoors&) = delete;
    FakeStageDoors& operator=(const FakeStageDoors&) = delete;

    void SetOpen(int32_t open, int32_t door) override
    {
        calls.push_back((open != 0 ? "open " : "shut ") + std::to_string(door));
    }

    std::vector<std::string> calls;
};
