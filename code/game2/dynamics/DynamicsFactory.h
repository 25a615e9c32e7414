#pragma once
// The body dynamics' factory: makes the dynamics object of a table type for a model's controller set.
// Each object kind registers its maker with the factory when the program starts; a type without a maker
// makes nothing, and its record is skipped. Main thread only.
#include <cstdint>

#include "game2/model/BoneControllerSet.h"

// A new object of the kind in its default state, or null when memory runs out.
using DynObjectMaker = DynObject* (*)();

// The table types the factory knows: the chain bodies and hit sway, then the controller bodies.
inline constexpr int32_t kDynObjectTypes[] = {1, 2, 3, 4, 6, 8, 100, 101};

// Registers maker for type (null removes it); false for a type the factory does not know.
bool SetDynObjectMaker(int32_t type, DynObjectMaker maker);
DynObjectMaker GetDynObjectMaker(int32_t type);

// The factory the program installs as the controller sets' body dynamics.
BodyDynamics& ProgramBodyDynamics();
// Registers the body kinds that exist and installs the factory for every model's controller set.
void InstallDynamics();
