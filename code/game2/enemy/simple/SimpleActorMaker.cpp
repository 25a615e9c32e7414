#include "game2/enemy/simple/SimpleActorMaker.h"

#include "game2/actor/CommonObjectMaker.h"
#include "game2/enemy/simple/GunTurret.h"
#include "game2/enemy/simple/Gunman.h"
#include "game2/enemy/simple/PatrolGuard.h"
#include "game2/enemy/simple/PropActor.h"

ManagedActor* MakeSimpleActor(const ActorOrder& order)
{
    if (order.actorClass == ActorClass::kGunTurret) {
        auto* turret = new GunTurret();
        ApplyCommonObjectOrder(*turret, order);
        return turret;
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
    default:
        return nullptr;
    }
    actor->flags = (actor->flags | order.flagBitsSet) & ~order.flagBitsClear;
    return actor;
}
