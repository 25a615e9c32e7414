#include "game2/system/main/AwaitedOwners.h"

namespace {

// By the work that builds each owner; a letter alone names work not yet filed, by the piece it belongs to:
// [A] the main task's records, [C] the game flow and actor manager, [D] models and the save menu,
// [G] enemies, [H] body dynamics, [I] effects, [K] the in-game interface and front screens, [M] side missions.
constexpr AwaitedOwner kAwaited[] = {
    {"PlayerPinEffect", "[I] the player's pin effect"},
    {"MainPorts.savePoint", "[C] save-point scene"},
    {"StageSaveRoom", "[D] save room menu"},
    {"ActorPorts.music", "[C] stage music ducking"},
    {"SegmentTriangleHitTest", "[D] stage triangle test"},
    {"StageObjectFilter", "[C] progress object filter"},
    {"StageWorld", "[A] the main task's event table"},
    {"BossClasses", "[G10]"},
    {"GuardRoster", "[E15]"},
    {"ModelBeamMaker", "[I11]"},
    {"LineSparkPools", "[J08]"},
    {"DynamicsKind.6", "[H10]"},
    {"EffectMaker", "[I]"},
    {"ActorPorts.effects", "[I]"},
    {"GamePorts.effects", "[I]"},
    {"InterfaceServices", "[K]"},
    {"SkyMapLink", "[K10]"},
    {"HudPauseMenu", "[K09]"},
    {"SideMissionGame", "[M08]"},
    {"ActorPorts.stageTasks", "[I] screen shutter and smoke cloud"},
    {"MainPorts.screens", "[K] loading screens"},
    {"MainPorts.frontScreens", "[K]"},
    {"StageHud", "[K] sky map"},
    {"JobMaker.2", "[M05]"},
    {"JobMaker.3", "[M07]"},
    {"JobMaker.4", "[M06]"},
    {"JobMaker.5", "[M06]"},
    {"JobMaker.6", "[M05]"},
    {"JobMaker.7", "[M07]"},
};

} // namespace

std::span<const AwaitedOwner> AwaitedOwners()
{
    return kAwaited;
}
