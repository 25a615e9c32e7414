// The player's support port as the start-up and the game step use it: the player's collider goes into the
// global collider list, and the start-up's load gives the player camera its tables and control.
#include <gtest/gtest.h>

#include "game2/camera/PlayerCamera.h"
#include "game2/model/ColliderList.h"
#include "game2/player/PlayerSupport.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/PlayerSupportPort.h"

namespace {

TEST(PlayerSupport, CollidersGoToTheGlobalListWhileItHasRoom)
{
    InstallPlayerSupport();
    PlayerSupportPort* support = GamePortSet.player;
    ASSERT_NE(support, nullptr);
    ColliderList::Create();
    PlayerColliderDesc collider = {1, {1.0f, 2.0f, 3.0f}, 3.6f, {0.0f, 1.0f, 0.0f}, 1.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(support->AddCollider(collider));
    EXPECT_FALSE(support->AddCollider(collider)) << "the list holds five";
    ASSERT_EQ(ColliderList::Count(), 5);
    const DynColliderDesc* listed = ColliderList::Get(0);
    EXPECT_EQ(listed->kind, 1);
    EXPECT_EQ(listed->radius, 3.6f);
    EXPECT_EQ(listed->centre.y, 2.0f);
    EXPECT_EQ(listed->centre.w, 1.0f);
    EXPECT_EQ(listed->axis.y, 1.0f);
    support->ClearColliders();
    EXPECT_EQ(ColliderList::Count(), 0);

    support->SetReferenceDirection({0.0f, 0.0f, -1.0f});
    EXPECT_EQ(DynamicsReferenceDirection.z, -1.0f);
    ColliderList::Free();
    GamePortSet.player = nullptr;
}

TEST(PlayerSupport, TheLoadHandsThePlayerCameraItsControl)
{
    InstallPlayerSupport();
    PlayerCamera& camera = PlayerCamera::Instance();
    camera.controlMode = -1;
    GamePortSet.player->LoadPlayerCamera();
    EXPECT_EQ(camera.controlMode, 0);
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraSnap) << "a body that has run snaps on its next update";
    camera.Release();
    camera.resetRequest = kPlayerCameraNoReset;
    GamePortSet.player = nullptr;
}

} // namespace
