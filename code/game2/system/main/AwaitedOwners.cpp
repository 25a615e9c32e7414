#include "game2/system/main/AwaitedOwners.h"

namespace {

// By the work that builds each owner; a letter alone names a piece of work not yet filed: [A] the main
// task's records, [G] enemies, [H] body dynamics, [I] effects, [K] the in-game interface and front
// screens, [M] side missions.
constexpr AwaitedOwner kAwaited[] = {
    {"PlayerThinkParts", "[F19]"},
    {"PlayerCombatParts", "[F19]"},
    {"PlayerHitParts", "[F19]"},
    {"PlayerHitWorld", "[F19]"},
    {"PlayerParts", "[F19]"},
    {"CameraPlayerParts", "[F19]"},
    {"GamePorts.scene", "[A20]"},
    {"MainPorts.savePoint", "[A20]"},
    {"StageSaveRoom", "[A20]"},
    {"ActorPorts.music", "[A20]"},
    {"SegmentTriangleHitTest", "[A20]"},
    {"StageObjectFilter", "[A20]"},
    {"StageWorld", "[A] the main task's event table"},
    {"EnemyServices", "[G]"},
    {"BodyDynamics", "[H]"},
    {"EffectMaker", "[I]"},
    {"ActorPorts.effects", "[I]"},
    {"GamePorts.effects", "[I]"},
    {"GamePorts.paramReaders", "[I] film-noise filter"},
    {"InterfaceServices", "[K]"},
    {"ActorPorts.buttonGuide", "[K]"},
    {"ActorPorts.stageTasks", "[K] player-status display"},
    {"MainPorts.hud", "[K]"},
    {"MainPorts.screens", "[K] loading screens"},
    {"MainPorts.frontScreens", "[K]"},
    {"MainPorts.subtitles", "[K] message windows"},
    {"MessageSetList", "[K] message windows"},
    {"StageHud", "[K]"},
    {"MainPorts.sideTimer", "[M]"},
};

} // namespace

std::span<const AwaitedOwner> AwaitedOwners()
{
    return kAwaited;
}
