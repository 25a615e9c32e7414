/*
 * Turns an actor order into a newly allocated object through two switches tried in turn. The
 * common objects come first and take their settings from ApplyCommonObjectOrder; the other actors
 * come second and get just the order's flag bits. A class found in neither switch gives null.
 */
#include "game2/enemy/simple/SimpleActorMaker.h"

#include "game2/actor/CommonObjectMaker.h"
#include "game2/enemy/simple/CollisionBlocker.h"
#include "game2/enemy/simple/ExplosiveObject.h"
#include "game2/enemy/simple/FallingObject.h"
#include "game2/enemy/simple/GlowingObject.h"
#include "game2/enemy/simple/GunTurret.h"
#include "game2/enemy/simple/Gunman.h"
#include "game2/enemy/simple/HeavyObject.h"
#include "game2/enemy/simple/PatrolGuard.h"
#include "game2/enemy/simple/PetCat.h"
#include "game2/enemy/simple/PropActor.h"
#include "game2/enemy/simple/SkyMarker.h"
#include "game2/enemy/simple/SonicWaveObject.h"
#include "game2/enemy/simple/SpinningTarget.h"
#include "game2/enemy/simple/SwayingObject.h"
#include "game2/enemy/simple/TrafficSignal.h"
#include "game2/enemy/simple/WildCreature.h"

namespace {

// The common-object classes of this folder, by the order's class; null for others.
CommonCharacter* NewSimpleCommonObject(ActorClass actorClass)
{
    switch (actorClass) {
    case ActorClass::kGunTurret:
        return new GunTurret();
    case ActorClass::kCmnObject29:
        return new FallingObject();
    case ActorClass::kCmnObject33:
        return new ExplosiveObject();
    case ActorClass::kCmnObject36:
        return new SonicWaveObject();
    case ActorClass::kCmnObject37:
        return new SwayingObject();
    case ActorClass::kCmnObject104:
        return new SpinningTarget();
    case ActorClass::kCmnObject140:
        return new SkyMarker();
    case ActorClass::kCmnObject155:
        return new GlowingObject();
    case ActorClass::kCmnObject170:
        return new TrafficSignal();
    case ActorClass::kCmnObject189:
        return new HeavyObject();
    case ActorClass::kMarkerObject:
        return new CollisionBlocker();
    // Null here is not yet a failure: MakeSimpleActor goes on to its own switch, so a class listed
    // in both would be built as the common object.
    default:
        return nullptr;
    }
}

} // namespace

ManagedActor* MakeSimpleActor(const ActorOrder& order)
{
    // A common object returns from inside this block and so never reaches the flag step at the
    // end; its order is applied by the call here.
    if (CommonCharacter* object = NewSimpleCommonObject(order.actorClass)) {
        ApplyCommonObjectOrder(*object, order);
        return object;
    }
    Actor* actor = nullptr;
    switch (order.actorClass) {
    case ActorClass::kPropActor:
        actor = new PropActor();
        break;
    case ActorClass::kGunman:
        actor = new Gunman();
        break;
    case ActorClass::kPatrolGuard:
        actor = new PatrolGuard();
        break;
    case ActorClass::kPetCat:
        actor = new PetCat();
        break;
    case ActorClass::kWildCreature:
        actor = new WildCreature();
        break;
    // Must return here, since actor is still null and the flag step below dereferences it.
    default:
        return nullptr;
    }
    // The flags set by construction are kept, and clearing comes last, so a bit in both masks ends
    // up off: flags 1 with set 6 and clear 3 give 4.
    actor->flags = (actor->flags | order.flagBitsSet) & ~order.flagBitsClear;
    return actor;
}
