#pragma once
// The actor manager and stage manager as the global services see them, recording the calls; each installs
// itself in DaRidiziVude while it lives.
#include <vector>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"

class FakeActorManager final : public ActorManagerLink {
public:
    FakeActorManager() { DaRidiziVude::actorManager = this; }
    ~FakeActorManager() { DaRidiziVude::actorManager = nullptr; }
    void StopPlayerBladeHum(uint8_t mute) override { humStops.push_back(mute); }
    std::vector<uint8_t> humStops;
};

class FakeStageManager final : public StageManagerLink {
public:
    FakeStageManager() { DaRidiziVude::stageManager = this; }
    ~FakeStageManager() { DaRidiziVude::stageManager = nullptr; }
    void DrawScreenEffects() override { ++screenEffectPasses; }
    int screenEffectPasses = 0;
};
