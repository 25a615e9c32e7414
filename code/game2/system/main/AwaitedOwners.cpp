#include "game2/system/main/AwaitedOwners.h"

namespace {

// By the work that builds each owner; a letter alone names work not yet filed, by the area of the game it belongs to:
// [A] the main task's records, [C] the game flow and actor manager, [D] models and the save menu,
// [G] enemies, [H] body dynamics, [I] effects, [K] the in-game interface and front screens, [M] side missions.
constexpr AwaitedOwner kAwaited[] = {
    {"SharedScrollArrow", "[K] global interface textures"},
};

} // namespace

std::span<const AwaitedOwner> AwaitedOwners()
{
    return kAwaited;
}
