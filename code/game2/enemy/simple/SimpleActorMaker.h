#pragma once
// Construction of the actor classes that run without an AI state object, as the actor factory orders
// them: the prop actor, the patrol guard, the gunman, the pet cat, the wild creature, the special common
// objects (gun turret, falling, explosive, sonic-wave, swaying, spinning, glowing, heavy objects, traffic
// signal and sky marker) and the collision blocker. Other orders answer null.
#include "game2/system/actors/ActorClassMaker.h"

ManagedActor* MakeSimpleActor(const ActorOrder& order);
