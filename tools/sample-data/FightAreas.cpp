#include "FightAreas.h"

#include <cstdint>

#include "support/game2/SampleGameNames.h"

namespace sample_fight {

void AddFightAreas(ScriptAssembler& program, ScriptCode& setUp)
{
    constexpr uint16_t I = 2, F = 4, S = 5;
    const uint16_t area = program.ImportCount();
    program.AddImport("StageSetEventAreaCircle", I, {F, F, F, F, I, I, S});
    const uint16_t armGrunts = program.ImportCount();
    program.AddImport("NpcAttackFlag", I, {I});
    const uint16_t setLife = program.ImportCount();
    program.AddImport("SetPcHp", I, {F});
    const uint16_t checkPoint = program.ImportCount();
    program.AddImport("SetCheckPoint", I, {I});
    const uint16_t arm = program.AddString("ArmGrunts");
    const uint16_t wound = program.AddString("WoundPlayer");
    // The stage's start is where a retry after the game-over screen brings the player back: the progress
    // record as it stands is copied to the backup the retry restores (without a notice on screen).
    setUp.Int32(0).CallImport(checkPoint).EndStatement();
    // Areas of kind 1 run their function as soon as the player stands in them; each once.
    constexpr int32_t kOnEntry = 1, kOnce = 1;
    setUp.Float(sample_game::kFightArea.x).Float(0.0f).Float(sample_game::kFightArea.z)
        .Float(sample_game::kFightAreaRadius).Int32(kOnEntry).Int32(kOnce).String(arm).CallImport(area)
        .EndStatement();
    setUp.Float(sample_game::kWoundArea.x).Float(0.0f).Float(sample_game::kWoundArea.z)
        .Float(sample_game::kWoundAreaRadius).Int32(kOnEntry).Int32(kOnce).String(wound).CallImport(area)
        .EndStatement();
    program.AddFunction("ArmGrunts", I, {I}).code.Int32(1).CallImport(armGrunts).EndStatement().Return();
    program.AddFunction("WoundPlayer", I, {I}).code.Float(sample_game::kWoundedLife).CallImport(setLife)
        .EndStatement().Return();
}

} // namespace sample_fight
