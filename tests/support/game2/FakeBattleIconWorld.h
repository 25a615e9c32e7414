#pragma once
// The game around the battle icons as a test sets it: plain fields answer the queries; a point projects to
// the screen position the test gives (or fails). Installs itself while it lives.
#include <cstdint>

#include "game2/ui/hud/BattleIconWorld.h"

class FakeBattleIconWorld final : public BattleIconWorld {
public:
    FakeBattleIconWorld() { SetBattleIconWorld(this); }
    ~FakeBattleIconWorld() { SetBattleIconWorld(nullptr); }
    FakeBattleIconWorld(const FakeBattleIconWorld&) = delete;
    FakeBattleIconWorld& operator=(const FakeBattleIconWorld&) = delete;

    int32_t FrameDelta() override { return frames; }
    bool PlayerExists() override { return playerExists; }
    bool PlayerBattleMode() override { return battleMode; }
    bool LightsRun() override { return lightsRun; }
    bool PromptsHidden() override { return promptsHidden; }
    bool PromptHeld() override { return promptHeld; }
    bool PromptCycleFrozen() override { return cycleFrozen; }
    Vec3 ViewPosition() override { return view; }
    bool Project(const Vec3& point, float* x, float* y) override
    {
        projected = point;
        *x = screenX;
        *y = screenY;
        return projects;
    }
    bool MiniDemoHidesGauges() override { return demoHides; }

    int32_t frames = 1;
    bool playerExists = true;
    bool battleMode = false;
    bool lightsRun = true;
    bool promptsHidden = false;
    bool promptHeld = false;
    bool cycleFrozen = false;
    Vec3 view = {};
    bool projects = true;
    float screenX = 320.0f, screenY = 240.0f;
    Vec3 projected = {};
    bool demoHides = false;
};
