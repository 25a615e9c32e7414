#pragma once
// Construction of the common-object classes the actor factory selects: the plain common object and the
// street object of the vehicle stages, with the factory's settings applied to their fields. Classes this
// code does not build answer null.
#include "game2/system/actors/ActorClassMaker.h"

ManagedActor* MakeCommonObject(const ActorOrder& order);
