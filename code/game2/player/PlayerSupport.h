#pragma once
// The player's support systems as the start-up and the game step reach them (PlayerSupportPort): the
// global collider list that the body dynamics test against, the dynamics' reference direction, and the
// player camera's resources. Main thread only.
#include "console/mtx/MtxTypes.h"

// The direction the body dynamics take as the player's, set by the game step each tick; (0, 1, 0) at start.
extern Vec3 DynamicsReferenceDirection;

// Installs the support systems as the game's player port.
void InstallPlayerSupport();
