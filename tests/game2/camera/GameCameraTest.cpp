// The game camera: its mode changes and the hand-over to the player camera, the fixed, eased and player
// modes, the view it hands to the render layer and the listener, and its collision sphere.
#include "GameCameraFixture.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

// Drives the shared GameCamera instance directly: a test writes a mode and its goals into the
// fields, calls SetMode or Update, and checks the camera, the fake scene, the fake player camera
// and the render layer's GcRender state. In Update the active mode yields an eye and a target,
// which then go on to GcRender, the listener and the far bloom. The instance outlives each test,
// so the fixture calls Init before and after, and the table of mode changes calls it again for
// each case.
TEST_F(GameCameraTest, ModeChangesAreRefusedWhenLockedRefusedOrAlreadyCurrent)
{
    struct Case {
        const char* what;
        uint8_t locked, refusePlayer;
        int32_t from, to;
        bool force, changes;
    };
    // Force gets past the lock but not past the same-mode check or the player-mode refusal.
    // Locked, 3 to 1 with force changes the mode; with player mode refused, the same forced change
    // does not.
    const Case cases[] = {
        {"same mode", 0, 0, 1, 1, false, false},
        {"same mode, forced", 0, 0, 1, 1, true, false},
        {"locked", 1, 0, 1, 3, false, false},
        {"locked but forced", 1, 0, 3, 1, true, true},
        {"player mode refused", 0, 1, 3, 1, true, false},
        {"other mode while player mode refused", 0, 1, 1, 4, false, true},
        {"plain change", 0, 0, 4, 0, false, true},
    };
    for (const Case& c : cases) {
        camera.Init();
        camera.mode = c.from;
        // 7 is none of the modes in the from column, so finding it afterwards proves that a
        // refused call left previousMode alone.
        camera.previousMode = 7;
        camera.modeLocked = c.locked;
        camera.refusePlayerMode = c.refusePlayer;
        EXPECT_EQ(camera.SetMode(c.to, c.force), c.changes) << c.what;
        EXPECT_EQ(camera.mode, c.changes ? c.to : c.from) << c.what;
        EXPECT_EQ(camera.previousMode, c.changes ? c.from : 7) << c.what;
    }
}

TEST_F(GameCameraTest, EnteringAModeSetsItUp)
{
    camera.eye = {1, 2, 3};
    camera.target = {4, 5, 6};
    ASSERT_TRUE(camera.SetMode(kCameraFixed, false));
    ExpectVec3(camera.fixedEye, 1, 2, 3);
    ExpectVec3(camera.fixedTarget, 4, 5, 6);

    // Both flags are raised first, so the zeros below can only come from entering rail mode.
    camera.railFollowSet = camera.railLookSet = 1;
    ASSERT_TRUE(camera.SetMode(kCameraRail, false));
    EXPECT_EQ(camera.railFollowSet, 0);
    EXPECT_EQ(camera.railLookSet, 0);

    // The yaw is stored on entering the motion. It is set to 0 before the way back, so the 1.25
    // handed to the player camera must be the stored value and not the current one.
    player.yaw = 1.25f;
    ASSERT_TRUE(camera.SetMode(kCameraMotion, false));
    EXPECT_EQ(camera.savedPlayerYaw, 1.25f);

    // Back from a camera motion the player camera snaps behind the saved yaw...
    player.yaw = 0;
    ASSERT_TRUE(camera.SetMode(kCameraPlayer, false));
    EXPECT_EQ(player.request, kPlayerCameraSnapBehindYaw);
    EXPECT_EQ(player.givenYaw, 1.25f);
    EXPECT_TRUE(player.givenYawSet);
    // ...unless a snap is already asked for; from any other mode it simply snaps.
    camera.mode = kCameraMotion;
    player.request = kPlayerCameraSnapHeld;
    ASSERT_TRUE(camera.SetMode(kCameraPlayer, false));
    EXPECT_EQ(player.request, kPlayerCameraSnapHeld);
    // Writing mode directly skips the entry work of SetMode, so only the change back to player
    // mode is exercised.
    camera.mode = kCameraFixed;
    ASSERT_TRUE(camera.SetMode(kCameraPlayer, false));
    EXPECT_EQ(player.request, kPlayerCameraSnap);
    EXPECT_FALSE(player.givenYawSet);
    // A player camera that is not running is left alone.
    player.request = kPlayerCameraNoReset;
    player.running = false;
    camera.mode = kCameraFixed;
    ASSERT_TRUE(camera.SetMode(kCameraPlayer, false));
    EXPECT_EQ(player.request, kPlayerCameraNoReset);
}

TEST_F(GameCameraTest, EasedYawTurnsTheShortWayThroughAFullTurn)
{
    camera.mode = kCameraEased;
    // From 6.2 down to 0.1 is a turn of 6.1, but up across 2 pi it is only about 0.18, so the
    // first update has to raise the yaw.
    camera.easedYaw = 6.2f;
    camera.easedYawGoal = 0.1f;
    camera.eye = {0, 0, 0};
    camera.easedEyeGoal = {10, 0, 0};
    camera.Update();
    EXPECT_GT(camera.easedYaw, 6.2f) << "rises toward 2 pi instead of falling through pi";
    EXPECT_FLOAT_EQ(camera.eye.x, 2.0f) << "the eye glides a fifth of the way";
    float last = camera.easedYaw;
    bool wrapped = false;
    for (int i = 0; i < 40; ++i) {
        camera.Update();
        // Crossing 2 pi brings the yaw back to the low end of its range, which shows as a value
        // below the last one.
        wrapped = wrapped || camera.easedYaw < last;
        EXPECT_TRUE(camera.easedYaw >= 0 && camera.easedYaw <= 2 * kPi);
        last = camera.easedYaw;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_NEAR(camera.easedYaw, 0.1f, 1e-3f);
    // The view looks along the eased yaw (level pitch: (sin, 0, cos)).
    EXPECT_NEAR(camera.target.x - camera.eye.x, std::sin(0.1f), 2e-3f);
    EXPECT_NEAR(camera.target.z - camera.eye.z, std::cos(0.1f), 2e-3f);
    EXPECT_NEAR(camera.GetYaw(), 0.1f, 2e-3f);
    EXPECT_NEAR(camera.GetPitch(), kPi / 2, 1e-3f) << "level";
}

TEST_F(GameCameraTest, FixedModeAppliesItsViewAndFieldOfViewToTheRenderLayerAndListener)
{
    camera.mode = kCameraFixed;
    camera.SetFixedEye({0, 10, -20});
    camera.SetFixedTarget({0, 0, 0});
    // The setter takes radians and the render layer holds degrees, so pi / 3 arrives as 60.
    camera.SetFixedFov(kPi / 3);
    camera.Update();
    ExpectVec3(GcRender.cameraEye, 0, 10, -20);
    ExpectVec3(GcRender.cameraTarget, 0, 0, 0);
    ExpectVec3(GcRender.cameraUp, 0, 1, 0);
    EXPECT_NEAR(GcRender.fieldOfView, 60, 1e-3f);
    ASSERT_EQ(scene.listenerViews.size(), 1u);
    ExpectVec3(scene.listenerViews[0].eye, 0, 10, -20);
    ASSERT_EQ(scene.farBloom.size(), 1u);
    // The far bloom follows the eye in x and z only; the eye's height of 10 is replaced by 0.
    ExpectVec3(scene.farBloom[0], 0, 0, -20);
    EXPECT_EQ(scene.layers, (std::vector<std::string>{"camera/-", "-/character"}))
        << "camera collision only during the step";
    // Pitch is counted from straight up, so level is pi / 2 and looking down is larger. A drop of
    // 10 over a distance of 20 adds atan(0.5), about 0.46.
    EXPECT_NEAR(camera.GetPitch(), kPi / 2 + std::atan(0.5f), 1e-4f) << "looking down";

    // Eye and target together: the last view stays.
    camera.SetFixedTarget({0, 10, -20});
    camera.Update();
    ExpectVec3(GcRender.cameraTarget, 0, 0, 0);
    // Still the one entry from the first update: without a direction to look along, the listener
    // gets no new view either.
    EXPECT_EQ(scene.listenerViews.size(), 1u);
}

TEST_F(GameCameraTest, ADisabledCameraTouchesNothing)
{
    camera.mode = kCameraFixed;
    camera.SetFixedEye({5, 5, 5});
    camera.SetFixedFov(1.0f);
    camera.enabled = 0;
    camera.Update();
    // An eye at the origin and a field of view of 55 are what SetUp gave the render layer, so a
    // match means neither new value got through.
    ExpectVec3(GcRender.cameraEye, 0, 0, 0);
    EXPECT_EQ(GcRender.fieldOfView, 55);
    EXPECT_TRUE(scene.layers.empty());
}

TEST_F(GameCameraTest, PlayerModeRunsThePlayerCameraAndCopiesItsViewNegated)
{
    Model* model = reinterpret_cast<Model*>(&player); // only compared, never used
    scene.player = true;
    scene.activeModel = model;
    camera.playerFieldOfView = 45;
    // The player camera works in negated coordinates, so x, y and z change sign on the way out:
    // the eye -1, -2, -3 reaches the render layer as 1, 2, 3, and the up vector's y of -1 as 1.
    player.view.eye = {-1, -2, -3, 1};
    player.view.target = {-4, -5, -6, 1};
    player.view.up = {0, -1, 0, 0};
    player.request = kPlayerCameraSnap;
    // Set to another mode so that kCameraPlayer afterwards is a change Update made because of the
    // pending snap.
    camera.previousMode = kCameraFixed;
    camera.Update();
    ASSERT_EQ(player.steps.size(), 1u);
    // The camera keeps this field of view in degrees and converts it for the player camera's step,
    // 45 becoming about 0.785. The render layer gets the 45 unchanged.
    EXPECT_NEAR(player.steps[0].fieldOfView, 45 * kPi / 180, 1e-6f);
    EXPECT_FLOAT_EQ(player.steps[0].seconds, 1.0f / 60);
    EXPECT_EQ(player.steps[0].rate, 1);
    EXPECT_EQ(player.targetModels, (std::vector<Model*>{model}));
    EXPECT_EQ(camera.previousMode, kCameraPlayer) << "a pending snap counts as coming from player mode";
    ExpectVec3(GcRender.cameraEye, 1, 2, 3);
    ExpectVec3(GcRender.cameraTarget, 4, 5, 6);
    ExpectVec3(GcRender.cameraUp, 0, 1, 0);
    EXPECT_EQ(GcRender.fieldOfView, 45);

    // On stage 41 a dying (invulnerable) player keeps the camera on the model it had; no player: none.
    scene.stageId = 41;
    scene.invulnerable = true;
    camera.Update();
    // No second entry means the target was not handed over at all in this update, so the player
    // camera keeps the one it had. The missing player below wins over the invulnerable flag, which
    // is still set.
    EXPECT_EQ(player.targetModels.size(), 1u);
    scene.player = false;
    camera.Update();
    EXPECT_EQ(player.targetModels.back(), nullptr);
}

TEST_F(GameCameraTest, Stage52WithRailDataForcesRailModeUnlessInAMotionOrLocked)
{
    std::vector<uint8_t> image = {0x00, 0x44, 0x43, 0x52, 1, 0, 0, 0};
    image.resize(28, 0);
    ASSERT_TRUE(camera.SetRailData(image.data(), uint32_t(image.size())));
    scene.stageId = 52;
    // Raised so that the zero below shows the forced switch doing the same entry work as a change
    // through SetMode.
    camera.railFollowSet = 1;
    camera.Update();
    EXPECT_EQ(camera.mode, kCameraRail);
    EXPECT_EQ(camera.previousMode, kCameraPlayer);
    EXPECT_EQ(camera.railFollowSet, 0);
    // The two exceptions are tried apart: the motion pass runs unlocked, and only the fixed pass
    // sets the lock.
    for (int32_t held : {kCameraMotion, kCameraFixed}) {
        camera.mode = held;
        camera.modeLocked = held == kCameraFixed;
        camera.Update();
        EXPECT_EQ(camera.mode, held);
    }
}

TEST_F(GameCameraTest, TheCollisionSphereIsPlacedOnceAndTakenOut)
{
    // The sphere is entered into a cell of the collision world, so the world has to be started
    // first.
    StartGcCollWorld();
    camera.AddCollisionSphere();
    ASSERT_EQ(camera.collisionSphereAdded, 1);
    GcCollSphere* sphere = camera.collisionSphere;
    EXPECT_NE(sphere->cell, nullptr);
    EXPECT_EQ(sphere->sphere.radius, 10);
    EXPECT_EQ(sphere->groupMask, 1u);
    EXPECT_EQ(sphere->ignoreMask, 0x80000002u);
    // A second add must keep the sphere already placed; another one would leave the first in the
    // world with nothing pointing to it.
    camera.AddCollisionSphere();
    EXPECT_EQ(camera.collisionSphere, sphere);
    camera.RemoveCollisionSphere();
    EXPECT_EQ(camera.collisionSphere, nullptr);
    EXPECT_EQ(camera.collisionSphereAdded, 0);
    // Removing with no sphere held has to be accepted, since the pointer is already null here.
    camera.RemoveCollisionSphere();
}

} // namespace
