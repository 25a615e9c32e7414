// Camera motions and cuts: the warp of the cut-scene clock, the take chosen by a clear view of the player,
// the placement, lens and roll read from the take, walls between target and eye, random cuts and their end.
#include <memory>

#include "GameCameraFixture.h"
#include "game2/model/GameUtility.h"
#include "game2/motion/AnimInstance.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/CameraMotionWriter.h"

namespace {

constexpr uint32_t kLength = 6000; // 60 frames

class CameraMotion : public GameCameraTest {
protected:
    void TearDown() override
    {
        for (GcCollSphere& wall : walls)
            if (g_GcCollWorld != nullptr && wall.cell != nullptr)
                g_GcCollWorld->Remove(&wall);
        GameFrame.frames = 1;
        GameCameraTest::TearDown();
    }

    Motion* Load(std::vector<Ga2Writer::Track> takes)
    {
        Ga2Writer w;
        w.length = kLength;
        w.roots = std::move(takes);
        motions.push_back(std::make_unique<LoadedMotion>(w));
        return motions.back()->motion;
    }
    // A sphere of the collision world (group 1, seen by the camera's queries).
    void Wall(const Vec3& centre, float radius)
    {
        StartGcCollWorld();
        GcCollSphere& wall = walls[wallCount++];
        wall.sphere = {centre, radius};
        ASSERT_TRUE(g_GcCollWorld->tree.Insert(&wall));
    }

    std::vector<std::unique_ptr<LoadedMotion>> motions;
    GcCollSphere walls[4];
    int wallCount = 0;
};

TEST_F(CameraMotion, AWarpJumpsAheadThenHoldsUntilTheClockCatchesUp)
{
    // The eye rises one unit per frame.
    Motion* m = Load({KeyedTrack("CAMERA1",
                                 {HeldChannel(256, 0, kLength, 1), HeldChannel(257, 0, kLength),
                                  HeldChannel(258, 0, kLength), HeldChannel(259, 0, kLength),
                                  HeldChannel(260, 0, kLength), HeldChannel(261, 100, kLength)},
                                 kLength)});
    ASSERT_TRUE(camera.PlayMotion(m, "CAMERA1", true, 0, true));
    camera.SwitchMode(kCameraMotion);
    scene.warp = 3;
    const float expected[] = {4, 4, 4, 4, 5, 6};
    const int32_t warps[] = {-3, -2, -1, 0, 0, 0};
    for (int step = 0; step < 6; ++step) {
        camera.Update();
        EXPECT_NEAR(camera.eye.x, expected[step], 1e-3f) << step;
        EXPECT_EQ(scene.warp, warps[step]) << step;
    }
    EXPECT_EQ(scene.miniDemoWarps, (std::vector<int32_t>{4, -3, -2, -1, 0, 0}));

    // A paused motion keeps its time; the rate scales the step.
    camera.motionPaused = 1;
    camera.Update();
    EXPECT_NEAR(camera.eye.x, 6, 1e-3f);
    camera.motionPaused = 0;
    camera.motionRate = 2;
    camera.Update();
    EXPECT_NEAR(camera.eye.x, 8, 1e-3f);
    EXPECT_NEAR(camera.GetMotionProgress(), 800.0f / kLength, 1e-5f);
}

TEST_F(CameraMotion, ATakeWithAClearViewOfThePlayerIsChosenElseTheFarthestObstruction)
{
    // Takes look at the player (at the origin) from +z, +x and -x; walls stand in each line of sight.
    Motion* m = Load({CameraTake("CAMERA1", {0, 0, 50}, {0, 0, 0}, kLength),
                      CameraTake("CAMERA2", {50, 0, 0}, {0, 0, 0}, kLength),
                      CameraTake("CAMERA3", {-50, 0, 0}, {0, 0, 0}, kLength)});
    scene.stageCollision = true;
    Wall({0, 0, 8}, 2);   // hit 10 from the player
    Wall({40, 0, 0}, 2);  // hit 42 away: the farthest
    Wall({-20, 0, 0}, 2); // hit 22 away
    ASSERT_TRUE(camera.PlayMotion(m, nullptr, true, 0, true));
    EXPECT_EQ(camera.motionTrack, nullptr) << "chosen on the first step";
    camera.SwitchMode(kCameraMotion);
    camera.Update();
    EXPECT_EQ(camera.motionTrack, camera.motion->FindTrack("CAMERA2"));
    ExpectVec3(camera.eye, 50, 0, 0);

    // With one line of sight clear, that take is taken whatever the random draw.
    g_GcCollWorld->Remove(&walls[2]);
    ASSERT_TRUE(camera.PlayMotion(m, nullptr, true, 0, true));
    EXPECT_EQ(camera.SetupFromStageNodes(), camera.motion->FindTrack("CAMERA3"));
    // Without stage collision every take is clear.
    scene.stageCollision = false;
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(camera.SetupFromStageNodes(), nullptr);
}

TEST_F(CameraMotion, TheTakeIsPlacedInTheStageWithItsLensAndRoll)
{
    Motion* m = Load({CameraTake("CAMERA1", {0, 0, -10}, {0, 0, 0}, kLength, {{268, kPi / 4}, {265, kPi / 2}})});
    ASSERT_TRUE(camera.PlayMotion(m, "camera1", true, 0, true));
    camera.SwitchMode(kCameraMotion);
    camera.SetMotionPlacementYaw(kPi / 2);
    camera.SetMotionPlacementPosition({100, 5, 0});
    camera.Update();
    ExpectVec3(camera.eye, 90, 5, 0); // (0, 0, -10) turned a quarter toward +x: (-10, 0, 0)
    ExpectVec3(camera.target, 100, 5, 0);
    EXPECT_NEAR(camera.fieldOfView, 45, 1e-3f);
    EXPECT_NEAR(GcRender.fieldOfView, 45, 1e-3f);
    // Rolled a quarter turn about the view: up becomes the view's side axis.
    EXPECT_NEAR(std::fabs(camera.up.z), 1, 1e-3f);
    EXPECT_NEAR(camera.up.y, 0, 1e-3f);

    camera.SetKeepFieldOfView(true);
    GcSetPerspective(55, 4.0f / 3, 1, 10000);
    camera.Update();
    EXPECT_EQ(camera.fieldOfView, 55) << "the lens channel is ignored";

    // A take without a roll channel leaves up at (0, 1, 0); a motion without CAMERA takes uses the first
    // track that carries the eye.
    Motion* plain = Load({CameraTake("VIEW", {0, 0, -10}, {0, 0, 0}, kLength)});
    ASSERT_TRUE(camera.PlayMotion(plain, nullptr, true, 0, true));
    camera.Update();
    EXPECT_EQ(camera.motionRollValid, 0);
    ExpectVec3(camera.up, 0, 1, 0);
    ExpectVec3(camera.eye, 0, 0, -10);
}

TEST_F(CameraMotion, CollisionKeepsTheEyeTenUnitsInFrontOfTheFirstWall)
{
    Motion* m = Load({CameraTake("CAMERA1", {0, 0, -100}, {0, 0, 0}, kLength)});
    Wall({0, 0, -50}, 5); // the ray from the target meets it at z = -45
    ASSERT_TRUE(camera.PlayMotion(m, "CAMERA1", true, 0, true));
    camera.SwitchMode(kCameraMotion);
    camera.Update();
    ExpectVec3(camera.eye, 0, 0, -100); // collision off
    camera.motionCollision = 1;
    camera.Update();
    ExpectVec3(camera.eye, 0, 0, -35, 1e-3f);
    // A wall beyond the eye (farther than the distance + 10) is ignored.
    Vec3 eye = {0, 0, -30};
    camera.PushEyeOutOfWalls(eye, {0, 0, 0});
    ExpectVec3(eye, 0, 0, -30);
}

TEST_F(CameraMotion, RandomCutsPlayALoopingTakeUntilStopped)
{
    Motion* m = Load({CameraTake("CAMERA1", {0, 0, -10}, {0, 0, 0}, kLength),
                      CameraTake("CAMERA2", {0, 0, -20}, {0, 0, 0}, kLength)});
    camera.PlayRandomCameraCut(m, 0, true, {0, 0, 0}, 0, false);
    EXPECT_EQ(camera.motion, nullptr) << "no takes: nothing plays (and nothing divides by zero)";
    scene.gate = true;
    camera.PlayRandomCameraCut(m, 2, true, {0, 0, 0}, 0, false);
    EXPECT_EQ(camera.motion, nullptr) << "held by the player's camera-motion gate";
    scene.gate = false;

    CrtSrand(1);
    const int32_t n = CrtRand() % 2 + 1;
    CrtSrand(1);
    camera.PlayRandomCameraCut(m, 2, true, {1, 2, 3}, 0, true);
    ASSERT_NE(camera.motion, nullptr);
    EXPECT_EQ(camera.motionTrack, camera.motion->FindTrack(n == 1 ? "CAMERA1" : "CAMERA2"));
    EXPECT_EQ(camera.mode, kCameraMotion);
    EXPECT_EQ(camera.previousMode, kCameraPlayer);
    EXPECT_EQ(camera.motionCollision, 1);
    EXPECT_TRUE(scene.cutFlag);
    for (int i = 0; i < 100; ++i)
        camera.Update();
    EXPECT_TRUE(camera.IsCameraCutPlaying()) << "a looping cut plays past its length";
    ExpectVec3(camera.eye, 1, 2, 3 - 10.0f * float(n));

    camera.StopCameraCut();
    EXPECT_FALSE(camera.IsCameraCutPlaying());
    EXPECT_EQ(camera.motion, nullptr);
    EXPECT_EQ(camera.mode, kCameraMotion) << "stopping leaves the mode to the caller";
    EXPECT_EQ(scene.lookAtClears, 1);
    camera.Update(); // without a motion the view holds
    ExpectVec3(camera.eye, 1, 2, 3 - 10.0f * float(n));

    // A cut that does not loop ends with its motion; the script's end eases the camera out and opens the gate.
    camera.PlayCameraCut(m, "CAMERA2", {0, 0, 0}, 0, false, 7);
    EXPECT_EQ(scene.cutValue, 7);
    for (int i = 0; i < 61; ++i)
        camera.Update();
    EXPECT_FALSE(camera.IsCameraCutPlaying());
    scene.gate = true;
    camera.EndCameraMotion();
    EXPECT_EQ(camera.mode, kCameraEased);
    EXPECT_EQ(camera.motion, nullptr);
    EXPECT_FALSE(scene.gate);
}

} // namespace
