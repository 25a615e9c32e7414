#pragma once
// Construction of the actor classes that run without an AI state object, as the actor factory orders
// them: the prop actor, the patrol guard, the gunman and the gun turret. Other orders answer null.
#include "game2/system/actors/ActorClassMaker.h"

ManagedActor* MakeSimpleActor(const ActorOrder& order);
