/*
 * Backs the game's player port with thin forwards: collider descriptions go to the global collider
 * list, the reference direction to a global, and the camera loads from the global pack.
 */
#include "game2/player/PlayerSupport.h"

#include "game2/camera/PlayerCamera.h"
#include "game2/model/ColliderList.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/PlayerSupportPort.h"

Vec3 DynamicsReferenceDirection = {0.0f, 1.0f, 0.0f};

namespace {

class PlayerSupport final : public PlayerSupportPort {
public:
    void ClearColliders() override { ColliderList::Clear(); }
    bool AddCollider(const PlayerColliderDesc& collider) override
    {
        // A full list refuses the collider before anything is built, and false tells the caller
        // so.
        if (ColliderList::Count() >= ColliderList::Capacity())
            return false;
        DynColliderDesc desc = {};
        desc.kind = collider.kind;
        desc.radius = collider.radius;
        // In homogeneous terms w marks a point with 1 and a direction with 0, so a translation
        // moves the centre but not the axis.
        desc.centre = {collider.centre.x, collider.centre.y, collider.centre.z, 1.0f};
        desc.axis = {collider.axis.x, collider.axis.y, collider.axis.z, 0.0f};
        desc.extra = {collider.weight, 0.0f, 0.0f, 0.0f};
        ColliderList::Add(desc);
        return true;
    }
    void SetReferenceDirection(const Vec3& direction) override { DynamicsReferenceDirection = direction; }
    void LoadPlayerCamera() override { PlayerCamera::Instance().Load(GdPackInstance); }
};

PlayerSupport g_support;

} // namespace

void InstallPlayerSupport()
{
    GamePortSet.player = &g_support;
}
