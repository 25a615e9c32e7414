#pragma once
// The sample's second stage: the arena of the poison boss, which the first stage's exit area leads to.
#include <string>

#include "support/ravav/RslWriter.h"

namespace sample_boss_stage {

// The boss's resource list, the stage's NPC resources number sample_game::kBossNpc: its body and its motions.
Bytes BossResources();

// The arena's stage list, LZ-packed as stages are stored: the given model table (its ground, walls, lights,
// collision and draw parameters), the given NPC definitions (which hold the boss's resources), the images of
// the boss's effects, the arena's script and the given map.
std::string BossStage(const RslWriter& model, const RslWriter& npcDefinitions, const RslWriter& map);

} // namespace sample_boss_stage
