/*
 * Builds a common object from an actor order and writes the order's settings over the class
 * defaults. Settings particular to street objects go in first, while the concrete type is known;
 * the shared ones are then applied to both kinds by the same function. The result is a raw pointer
 * from new.
 */
#include "game2/actor/CommonObjectMaker.h"

#include "game2/actor/CommonCharacter.h"
#include "game2/actor/StreetObject.h"

void ApplyCommonObjectOrder(CommonCharacter& actor, const ActorOrder& order)
{
    // The scale changes only the current life: an order of 200 with scale 0.5 leaves life 100 and
    // maxLife 200.
    if (order.life > 0.0f)
        actor.life = actor.maxLife = order.life;
    actor.life *= order.lifeScale;
    if (order.radius >= 0.0f)
        actor.bodyRadius = order.radius;
    // Clearing comes last, so a bit named in both masks ends up off.
    actor.flags = (actor.flags | order.flagBitsSet) & ~order.flagBitsClear;
    actor.flags2 |= order.flags2BitsSet;
    // Its motion runs every frame, not only after a change.
    if (order.flagByteA != 0)
        actor.needsLateUpdate = 1;
    if (order.modelFade != 0)
        actor.fadeActive = 1;
    // A negative size keeps the object's own value, while 0 is a real setting.
    if (order.sizeA >= 0.0f)
        actor.lockOnHeightAbove = order.sizeA;
    if (order.sizeB >= 0.0f)
        actor.lockOnHeightBelow = order.sizeB;
}

namespace {

StreetObject* MakeStreetObject(const ActorOrder& order)
{
    auto* street = new StreetObject();
    street->canDespawn = order.stageByte;
    // Equal limits make the knock power 1 whatever the vehicle's speed.
    if (order.hasScales != 0) {
        street->minKnockPower = street->maxKnockPower = 1.0f;
        street->unusedValue = 0.0f;
    }
    if (order.thresholdFlagBytes != 0) {
        street->speedThreshold = order.threshold;
        street->isTall = street->breaksOnVehiclePlane = 1;
    }
    return street;
}

} // namespace

ManagedActor* MakeCommonObject(const ActorOrder& order)
{
    CommonCharacter* actor = nullptr;
    if (order.actorClass == ActorClass::kCommonCharacter)
        actor = new CommonCharacter();
    else if (order.actorClass == ActorClass::kCmnObjectStaged)
        actor = MakeStreetObject(order);
    if (actor != nullptr)
        ApplyCommonObjectOrder(*actor, order);
    return actor;
}
