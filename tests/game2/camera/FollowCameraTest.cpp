// The player camera's body frame by frame: the followed point and its dead zones, the framing's delayed
// side changes, the manual, recentre, orbit, lock-on and aim modes and the held camera.
#include "PlayerCameraFixture.h"

#include <cmath>
#include <memory>
#include <vector>

#include "game2/model/GameUtility.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "support/game2/RecordingActor.h"
#include "support/ravav/ScopedGcCollWorld.h"

namespace {

using FollowCameraTest = PlayerCameraFixture;

// The followed point's offset from the goal along the framing's right axis.
float RightOffset(FollowCamera& body)
{
    const Vec4 d = {body.target.aimPoint.x - body.followPoint.point.x, body.target.aimPoint.y - body.followPoint.point.y,
                    body.target.aimPoint.z - body.followPoint.point.z, 0.0f};
    return Vec3Dot(d, body.framing.axes[0]);
}

TEST_F(FollowCameraTest, TheFollowedPointCreepsInsideItsDeadZoneAndIsPulledToTheZonesEdgeFromOutside)
{
    Settle();
    const Vec4 right = Body().framing.axes[0];
    // The right zone at 30 units: 30 tan(fov / 2) x aspect 4/3 x 0.2 = 3.31.
    model.Place(right.x * 2.0f, right.y * 2.0f, right.z * 2.0f);
    Step();
    const float inside = RightOffset(Body());
    EXPECT_GT(inside, 2.0f * (1.0f - 2.7f * 1.2f / 60.0f)) << "inside the zone the point follows at the base gain";
    EXPECT_LT(inside, 2.0f);

    Settle();
    model.Place(right.x * 15.0f, right.y * 15.0f, right.z * 15.0f);
    float last = 13.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const float offset = RightOffset(Body());
        EXPECT_LE(offset, last) << "the point closes in every frame";
        EXPECT_GE(offset, 0.0f) << "and never passes the goal";
        last = offset;
    }
    EXPECT_LT(last, 3.4f) << "back inside the zone's edge within a second";
}

TEST_F(FollowCameraTest, TheFramingChangesSidesOnlyAfterThePlayerFacedTheOtherWayLongEnough)
{
    struct Case {
        bool bike;
        float delay;
    };
    for (const Case c : {Case{false, 0.5f}, Case{true, 0.4f}}) {
        player.mainState = c.bike ? 5 : 0;
        model.yaw = 0.0f;
        Body().profile.common.offsetX = 3.0f;
        camera.RequestSnap();
        Settle();
        ASSERT_EQ(Body().framing.offsetTarget.x, 3.0f);
        model.yaw = kHalfPi; // facing across the view
        int frames = 0;
        while (Body().framing.offsetTarget.x > 0.0f && frames < 120) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(float(frames) / 60.0f, c.delay, 1.5f / 60.0f) << "bike " << c.bike;
        EXPECT_EQ(Body().framing.offsetTarget.x, -3.0f);
    }
}

TEST_F(FollowCameraTest, TheRightStickTurnsTheCameraWithinItsPitchLimits)
{
    Settle();
    struct Case {
        float stickY;
        float limit;
    };
    for (const Case c : {Case{127.0f, -0.47996554f}, Case{-127.0f, 0.26529005f}}) {
        SetStick(127.0f, c.stickY);
        const float yaw = camera.View().yaw;
        for (int frame = 0; frame < 180; ++frame) {
            Step();
            if (frame == 20) {
                EXPECT_GT(std::fabs(WrapAngle(camera.View().yaw - yaw)), 0.3f) << "the stick turns the yaw too";
            }
            ASSERT_EQ(Body().mode, kFollowManual);
            ASSERT_GE(camera.View().pitch, -0.47996554f - 1e-6f);
            ASSERT_LE(camera.View().pitch, 0.26529005f + 1e-6f);
        }
        EXPECT_NEAR(camera.View().pitch, c.limit, 1e-5f);
    }
    SetStick(0.0f, 0.0f);
}

TEST_F(FollowCameraTest, TheManualModeHoldsWhileThePlayerStandsAndEndsASecondAfterItMoves)
{
    Settle();
    SetStick(127.0f, 0.0f);
    Step(30);
    SetStick(0.0f, 0.0f);
    ASSERT_TRUE(player.IsAtRest());
    Step(300);
    EXPECT_EQ(Body().mode, kFollowManual) << "released while standing: the camera stays where it was put";
    player.motionId = 40;
    ASSERT_FALSE(player.IsAtRest());
    int frames = 0;
    while (Body().mode == kFollowManual && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 72) << "1.2 s of hold";
    EXPECT_LE(frames, 74);
    EXPECT_EQ(Body().mode, kFollowFollow);
}

TEST_F(FollowCameraTest, ARecentreHoldsUntilTheCameraIsWithinThreeDegreesOfThePlayersFacing)
{
    Settle();
    model.yaw = 1.5f;
    Step();
    HoldButton(kGcPadRightStickClick, true);
    Step();
    HoldButton(kGcPadRightStickClick, false);
    ASSERT_EQ(Body().mode, kFollowRecenter);
    int frames = 0;
    while (Body().mode == kFollowRecenter && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 10) << "held after the input was released";
    const RecenterModeState& s = Body().recenterState;
    for (const Vec4& stage : {s.angles.first.value, s.angles.second.value}) {
        const float dy = WrapAngle(stage.x - s.goal.x), dp = stage.y - s.goal.y;
        EXPECT_LE(dy * dy + dp * dp, 0.0027415568f);
    }
    EXPECT_NEAR(camera.View().yaw, 1.5f, 0.06f);
}

TEST_F(FollowCameraTest, TheOrbitTurnsAtFiveDegreesASecondNextToTheNearerSide)
{
    Settle();
    camera.RequestSnapBehind(0.69813174f - 0.05f); // within 5 degrees of the +40 degree side
    Step(4);
    Body().orbitRequest = 1;
    Step(30); // past the quarter-second ease in
    ASSERT_EQ(Body().mode, kFollowOrbit);
    const float before = camera.View().yaw;
    Step(60);
    EXPECT_NEAR(camera.View().yaw - before, 0.08726647f, 0.002f);
}

TEST_F(FollowCameraTest, AimingFadesThePlayersModelOutBetweenATenthAndThreeTenthsOfASecond)
{
    Gm2Writer writer;
    writer.roots = {Gm2Node("ROOT")};
    Gm2Image image(writer.Build(false));
    Model* body = Model::CreateFromImage(image.data(), image.size(), 1, true, false, nullptr, 0);
    ASSERT_NE(body, nullptr);
    player.model = body;
    Settle();
    player.mainState = 1;
    struct Check {
        int frame;
        float alpha;
    };
    int frame = 0;
    for (const Check c : {Check{6, 1.0f}, Check{12, 0.5f}, Check{18, 0.0f}, Check{30, 0.0f}}) {
        for (; frame < c.frame; ++frame)
            Step();
        EXPECT_EQ(Body().mode, kFollowAim);
        EXPECT_NEAR(body->alphaScale, c.alpha, 1e-4f) << c.frame;
    }
    EXPECT_NEAR(camera.View().distance, 1.0f, 1e-4f) << "the aim view sits just behind its point";
    player.model = nullptr;
    Model::Release(body);
}

TEST_F(FollowCameraTest, HoldingTheCameraFreezesItsDistanceButTheViewIsStillHandedOut)
{
    Settle();
    Body().profile.common.distance = 50.0f;
    parts.held = true;
    Step(30);
    EXPECT_NEAR(camera.View().distance, 30.0f, 1e-3f);
    EXPECT_EQ(Body().mode, kFollowFollow);
    parts.held = false;
    Step(30);
    EXPECT_GT(camera.View().distance, 35.0f);
}

// Actors with real models standing at given places of the camera's coordinates (the world's negated).
class ActorsAround {
public:
    ~ActorsAround()
    {
        actors.clear();
        for (Model* model : models)
            Model::Release(model);
    }
    RecordingActor* At(int32_t kind, float x, float y, float z)
    {
        Gm2Writer writer;
        writer.roots = {Gm2Node("ROOT")};
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 1, true, false, nullptr, 0);
        EXPECT_NE(model, nullptr);
        model->SetPosition(-x, -y, -z);
        model->UpdateMatrices(nullptr, true);
        models.push_back(model);
        actors.push_back(std::make_unique<RecordingActor>("around", kind));
        actors.back()->model = model;
        return actors.back().get();
    }

private:
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
    std::vector<std::unique_ptr<RecordingActor>> actors;
};

TEST_F(FollowCameraTest, LockedOnTheDistanceMovesTowardItsBaseAsEnemiesCrowdThePlayer)
{
    ScopedGcCollWorld world;
    CameraLockOnModeRecord& lockOn = Body().profile.lockOn;
    lockOn = {};
    lockOn.pitchMax = 1.0f;
    lockOn.pitchMin = -1.0f;
    lockOn.distanceSpread = 40.0f;
    lockOn.distanceBase = 10.0f;
    constexpr int32_t kGrunt = 3;
    struct Case {
        std::vector<float> crowdAt; // grunts this far beside the player
        float crowd;
        float distance;
    };
    // Within 10 units a grunt adds 0.5, fading to nothing at 50; the enemy locked onto lies 40 ahead, so
    // the lock-on factor is 1 less the crowd.
    for (const Case& c : {Case{{}, 0.0f, 40.0f}, Case{{5.0f}, 0.5f, 25.0f}, Case{{30.0f}, 0.25f, 32.5f},
                          Case{{5.0f, 8.0f, 9.0f}, 1.0f, 10.0f}, Case{{60.0f}, 0.0f, 40.0f}}) {
        ActorsAround around;
        player.lockTarget = around.At(kGrunt, 0.0f, 0.0f, 40.0f);
        for (float x : c.crowdAt)
            around.At(kGrunt, x, 0.0f, 0.0f);
        around.At(kGrunt + 100, 2.0f, 0.0f, 0.0f); // not an enemy kind: never crowds
        HoldButton(33, true);
        Step(300);
        EXPECT_EQ(Body().mode, kFollowLockOn) << c.crowd;
        EXPECT_NEAR(Body().lockOnState.crowd, c.crowd, 1e-4f);
        EXPECT_NEAR(camera.View().distance, c.distance, 0.2f) << c.crowd;
        HoldButton(33, false);
        player.lockTarget = nullptr;
        Step();
    }
}

TEST_F(FollowCameraTest, LockedOnTheSideOffsetGrowsWithTheTargetsDepthUpToThirtyUnits)
{
    ScopedGcCollWorld world;
    CameraLockOnModeRecord& lockOn = Body().profile.lockOn;
    lockOn = {};
    lockOn.offsetX = 3.0f;
    lockOn.pitchMax = 1.0f;
    lockOn.pitchMin = -1.0f;
    lockOn.distanceSpread = lockOn.distanceBase = 30.0f;
    struct Case {
        float ahead;
        float offsetX;
    };
    for (const Case c : {Case{15.0f, 0.001f + (3.0f - 0.001f) * 0.5f}, Case{45.0f, 3.0f}}) {
        ActorsAround around;
        player.lockTarget = around.At(3, 0.0f, 0.0f, c.ahead);
        HoldButton(33, true);
        Step(120);
        ASSERT_EQ(Body().mode, kFollowLockOn);
        EXPECT_NEAR(Body().lockOnState.depth, c.ahead, 0.5f);
        EXPECT_NEAR(std::fabs(Body().framing.offsetTarget.x), c.offsetX, 0.05f) << c.ahead;
        HoldButton(33, false);
        player.lockTarget = nullptr;
        Step();
    }
}

} // namespace
