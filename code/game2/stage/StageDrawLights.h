#pragma once
// The stage's light table: a snapshot of the lighting system's 5 x 4 light records, tint slots and
// colour entries taken when the stage is set up (or a script asks), pushed back into the lighting system
// before the stage draws. Tint slots can be disabled one by one by other code; when none is left on, the
// stage draws with its toon colour, else with the snapshot's first tint colour.
#include <cstdint>

#include "game2/model/LightEntry.h"
#include "game2/model/Lighting.h"

class Model;

struct StageLightSlot {
    uint8_t enabled = 0;
    uint32_t rgba = 0;
};

struct StageLightTable {
    LightEntry lights[Lighting::kEntries] = {}; // the record part (enabled to owner) only
    StageLightSlot tint[4];
    uint8_t tintDisabled[4] = {};
    StageLightSlot colour[4];
    uint32_t defaultTint = 0;
};

StageLightTable& StageLights();

namespace StageDrawLight {
// Snapshots the lighting after loading the stage model's own light set into it; a directional light
// (group 0) without a direction gets (1, 0, 0).
void Refresh(Model* stageModel);
// Sets the lighting's lights, colour entries and tint slots from the table.
void Apply();
// One entry of group 0..4, light 0..3; nothing outside the table.
void Get(int32_t group, int32_t index, LightEntry* record);
void Set(int32_t group, int32_t index, const LightEntry& record);
} // namespace StageDrawLight
