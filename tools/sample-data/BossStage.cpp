#include "BossStage.h"

#include <algorithm>
#include <iterator>

#include "SampleImages.h"
#include "SampleParts.h"
#include "support/Ga2Writer.h"
#include "support/LzWriter.h"
#include "support/ScriptAssembler.h"
#include "support/game2/LoadedMotion.h"
#include "support/game2/SampleGameNames.h"

namespace sample_boss_stage {

namespace {

// The boss plays its motions by number; the poison boss's go up to its bind (58). Each is the same still
// stand: the boss moves by its own steps, not by its motions'.
constexpr int32_t kBossMotions = 60;
constexpr uint32_t kStandLength = 6000;

// The images the boss's nail marks and its poison cloud draw with.
constexpr uint8_t kPoisonColour[3] = {120, 200, 60};

// The arena's script: its set-up gives the player the pad and puts it at the arena's start, starts the
// stage's music, makes the boss at once where the names say, places the battle's area around the player's
// start (standing in it draws the sword, as on the first stage), sets the grunts on the player and asks for the
// screen's fade-in once the arena is loaded.
Bytes ArenaScript()
{
    constexpr uint16_t I = 2, F = 4, S = 5;
    constexpr uint16_t kSetPcOperate = 0, kSetPcPosRot = 1, kSetNpcInitDat = 2, kBgmPlay = 3, kFadeIn = 4,
                       kEventArea = 5, kWaitVsync = 6, kCallDraw = 7, kDrawPaused = 8, kResumeDraw = 9;
    ScriptAssembler program;
    program.AddImport("SetPcOperate", I, {I});
    program.AddImport("SetPcPosRot", I, {F, F, F, F, F, F});
    program.AddImport("SetNpcInitDat", I, {I, I, I, F, F, F, F, I});
    program.AddImport("BgmPlay", I, {I});
    program.AddImport("FadeIn", I, {I});
    program.AddImport("StageSetEventAreaCircle", I, {F, F, F, F, I, I, S});
    program.AddImport("WaitVsync", I, {I});
    program.AddImport("CallDemoBattou", I, {});
    program.AddImport("TestPauseCallDemoBattou", I, {});
    program.AddImport("ResumeCallDemoBattou", I, {});
    const uint16_t armGrunts = program.ImportCount();
    program.AddImport("NpcAttackFlag", I, {I});
    const uint16_t battle = program.AddString("BattleStart");
    constexpr int32_t kAppearAtOnce = 1, kOnEntry = 1, kOnce = 1;
    ScriptCode& setUp = program.AddFunction("StageSetUp", I, {I, I, I}).code;
    setUp.Int32(1).CallImport(kSetPcOperate).EndStatement();
    setUp.Float(sample_game::kBossArenaStart.x).Float(0.0f).Float(sample_game::kBossArenaStart.z).Float(0.0f)
        .Float(0.0f).Float(0.0f).CallImport(kSetPcPosRot).EndStatement();
    setUp.Int32(sample_game::kMusicStream).CallImport(kBgmPlay).EndStatement();
    setUp.Int32(sample_game::kBossNpc).Int32(sample_game::kBossKind).Int32(1).Float(sample_game::kBoss.x)
        .Float(0.0f).Float(sample_game::kBoss.z).Float(sample_game::kBoss.yaw).Int32(kAppearAtOnce)
        .CallImport(kSetNpcInitDat).EndStatement();
    setUp.Float(sample_game::kBossArenaStart.x).Float(0.0f).Float(sample_game::kBossArenaStart.z)
        .Float(sample_game::kBattleAreaRadius).Int32(kOnEntry).Int32(kOnce).String(battle).CallImport(kEventArea)
        .EndStatement();
    // The arena has no grunts of its own; those made in it (the fight benchmark's) fight at once.
    setUp.Int32(1).CallImport(armGrunts).EndStatement();
    WriteFadeInOnceLoaded(program, setUp, kWaitVsync, kFadeIn);
    setUp.Return();
    WriteSwordDraw(program.AddFunction("BattleStart", I, {I}).code,
                   {kWaitVsync, kCallDraw, kDrawPaused, kResumeDraw});
    return program.Build();
}

} // namespace

Bytes BossResources()
{
    Ga2Writer stand;
    stand.length = kStandLength;
    std::fill(std::begin(stand.move), std::end(stand.move), int16_t(0));
    stand.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 0, kStandLength, 0})}}},
                              kStandLength)};
    const Bytes standBytes = stand.Build(false);
    RslWriter motions = Nested();
    for (int32_t i = 0; i < kBossMotions; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "POP%04d.GA2", int(i));
        motions.Item(name, standBytes);
    }
    Gm2Writer model;
    model.textures = {SolidTexture("POP", sample_game::kBossColour)};
    model.materials.resize(1);
    model.materials[0].name = "POP";
    model.materials[0].layers[0].texture = 0;
    Gm2Writer::Node body;
    body.name = "A";
    MakeBox(body, sample_game::kBossHalfWidth, sample_game::kBossHeight);
    model.roots = {body};
    RslWriter resources;
    resources.Table("MODEL", Nested().Item("POP.GM2", model.Build(true))).Table("MOTION", motions);
    return resources.Build(true);
}

std::string BossStage(const RslWriter& model, const RslWriter& npcDefinitions, const RslWriter& map)
{
    RslWriter list;
    list.Table("MODEL", model).Table("NPCRSL", npcDefinitions);
    list.Table("EFFECT", Nested()
                             .Item("poison-nailmark.BIN", SolidImage(kPoisonColour))
                             .Item("poisonfog-smoke.BIN", SolidImage(kPoisonColour)));
    list.Table("EVENT", Nested().Item("EVENT.SCR", ArenaScript()));
    list.Table("MAP", map);
    return Text(LzWriter::Compress(list.Build(true), 0xFE));
}

} // namespace sample_boss_stage
