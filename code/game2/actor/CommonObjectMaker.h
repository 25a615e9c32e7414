#pragma once
// Construction of the common-object classes the actor factory selects: the plain common object and the
// street object of the vehicle stages, with the factory's settings applied to their fields. Classes this
// code does not build answer null.
#include "game2/system/actors/ActorClassMaker.h"

class CommonCharacter;

ManagedActor* MakeCommonObject(const ActorOrder& order);
// The factory's settings of a common object: life, radius, flag bits, the despawn hold and the lock-on
// heights, each where the order sets it.
void ApplyCommonObjectOrder(CommonCharacter& actor, const ActorOrder& order);
