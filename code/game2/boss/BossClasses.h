#pragma once
// The twenty boss classes the actor factory builds, one for each actor type from 18 to 37. Game thread
// only.
#include <cstdint>

class Actor;

// A new object of the boss class of kind; null for a kind outside 18 to 37.
Actor* NewBossOfKind(int32_t kind);
// Makes the game's boss maker build these classes.
void InstallBossClasses();
