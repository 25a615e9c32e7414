#pragma once
// The two-mode boss's arena gadgets for tests: records what the boss asks of them ("hold 1 2",
// "enable 0", "arm", "conveyor") and answers the toy's position and the grab block the test sets. Installs
// itself while it lives.
#include <string>
#include <vector>

#include "game2/stage/ArenaGadgets.h"

class FakeArenaGadgets final : public ArenaGadgets {
public:
    FakeArenaGadgets() { SetCurrentArenaGadgets(this); }
    ~FakeArenaGadgets() { SetCurrentArenaGadgets(nullptr); }
    FakeArenaGadgets(const FakeArenaGadgets&) = delete;
    FakeArenaGadgets& operator=(const FakeArenaGadgets&) = delete;

    void SetHold(int32_t hold, int32_t gadget) override
    {
        calls.push_back("hold " + std::to_string(hold) + " " + std::to_string(gadget));
    }
    void Enable(int32_t gadget) override { calls.push_back("enable " + std::to_string(gadget)); }
    void ArmGuns() override { calls.push_back("arm"); }
    void StartConveyor() override { calls.push_back("conveyor"); }
    bool ToyPosition(Vec3* out) override
    {
        if (!hasToy)
            return false;
        *out = toy;
        return true;
    }
    int32_t GrabBlock() override { return grabBlock; }

    std::vector<std::string> calls;
    bool hasToy = true;
    Vec3 toy{};
    int32_t grabBlock = 0;
};
