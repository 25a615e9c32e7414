/*
 * Creates the actor through the manager, then sets its special byte, sends the hit and stores the
 * plane, in that order. Two casts decide how far this goes.
 */
#include "game2/actor/CommonObjectSpawn.h"

#include "game2/actor/CommonCharacter.h"
#include "game2/actor/StreetObject.h"
#include "game2/system/actors/ActorManager.h"

ManagedActor* SpawnCmnObjWithPlane(int32_t type, const Vec3& position, float damage, const Vec3& rotation,
                                   const Vec3& direction, float spin, uint8_t byteValue, const Vec3* planePoint,
                                   const Vec3* planeNormal)
{
    ActorManager* manager = ActorManager::Instance();
    ManagedActor* actor = manager != nullptr ? manager->CreateCmnObjNow(type, position, rotation) : nullptr;
    if (actor == nullptr)
        return nullptr;
    actor->SetSpecialByte(byteValue);
    // An actor that is not a common object is still returned, with only its special byte set.
    auto* object = dynamic_cast<CommonCharacter*>(actor);
    if (object == nullptr)
        return actor;
    object->ReceiveHit(damage, -1, -1, -1, 0.0f, 0, direction, false, nullptr, spin);
    // One pointer without the other leaves the plane unset.
    if (planePoint != nullptr && planeNormal != nullptr) {
        if (auto* street = dynamic_cast<StreetObject*>(object))
            street->SetPlane(*planePoint, *planeNormal);
    }
    return actor;
}
