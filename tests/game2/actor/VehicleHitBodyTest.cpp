// The player's vehicle as the moving box street objects are tested against: its reach, its speed against
// its cap, and the vertical plane of its sweep, on foot and on the bike.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/DeferredCallQueue.h"
#include "game2/actor/VehicleHitBody.h"
#include "game2/actor/VehicleProbe.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "support/game2/FakeHitBodyBike.h"
#include "support/game2/RecordingActor.h"

namespace {

// The fixture gives the player's body and the fake bike one shared model, so Build can run on foot
// or on the bike from the same data. The tests place the player, call Build, then read the box,
// speed and plane directly or through ToProbe.
class VehicleHitBodyTest : public ActorManagerFixture {
protected:
    VehicleHitBodyTest()
    {
        GameFrame.secondsPerFrame = 1.0f / 60.0f;
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        writer.roots = {Gm2Node("ROOT", {Gm2Node("obj1131")})};
        image = std::make_unique<Gm2Image>(writer.Build(false));
        model = Model::CreateFromImage(image->data(), image->size(), 0, true, false, nullptr, 0);
        model->UpdateMatrices(nullptr, true);
        body.model = model;
        bike.model = model;
    }
    ~VehicleHitBodyTest() override
    {
        // The destructor body runs before the members are destroyed, so the model is released
        // while its image and the deferred queue still exist. The fixture keeps its own pointer,
        // so tests may clear body.model or bike.model freely.
        if (model != nullptr)
            Model::Release(model);
    }
    // The step from before to now is the movement Build measures; on foot the model comes from the
    // body attached here.
    FakeActor* Player(const Vec3& now, const Vec3& before)
    {
        FakeActor* player = BuildPlayer();
        player->position = now;
        player->prevPosition = before;
        player->actor = &body;
        return player;
    }

    DeferredCallQueue deferred;
    std::unique_ptr<Gm2Image> image;
    Model* model = nullptr;
    RecordingActor body{"PLAYERBODY", 1};
    FakeHitBodyBike bike;
    VehicleHitBody hit;
};

TEST_F(VehicleHitBodyTest, NothingIsBuiltWhilePausedOrWithoutAPlayerOrItsBike)
{
    // Must come before Player is called, while there is still no player to find.
    EXPECT_FALSE(hit.Build(10, nullptr)) << "no player";
    Player({0, 0, 0}, {0, 0, 0});
    GameFrame.framesAsFloat = 0.0f;
    EXPECT_FALSE(VehicleHitBody().Build(10, nullptr)) << "game step 0";
    GameFrame.framesAsFloat = 1.0f;
    EXPECT_FALSE(VehicleHitBody().Build(VehicleHitBody::kBikeStage, nullptr)) << "the bike stage without a bike";
    body.model = nullptr;
    EXPECT_FALSE(VehicleHitBody().Build(10, nullptr)) << "no model";
    body.model = model;
    // With everything restored Build succeeds, which shows that each refusal above came from the
    // one thing taken away.
    EXPECT_TRUE(VehicleHitBody().Build(10, nullptr));
    ActorManager::Install(nullptr);
    EXPECT_FALSE(VehicleHitBody().Build(10, nullptr)) << "no actor manager";
    // The installed manager is global, so the fixture's own is put back before teardown.
    ActorManager::Install(manager.get());
}

TEST_F(VehicleHitBodyTest, APlayerStandingStillHasTheBoxButNoSpeedAndNoPlane)
{
    Player({0, 0, 5}, {0, 0, 5});
    ASSERT_TRUE(hit.Build(10, nullptr));
    EXPECT_EQ(hit.model, model);
    EXPECT_EQ(hit.speed, 0.0f);
    EXPECT_EQ(hit.speedRatio, 0.0f);
    EXPECT_EQ(hit.maximumSpeed, 9.0f);
    EXPECT_FLOAT_EQ(hit.centre.y, -9.0f) << "the offset turned by the model's frame, which is the negated one";
    // The half extents are 3.2, 10 and 3.2, so the half diagonal is about 10.98; times 1.2 plus
    // 0.1 gives a radius of about 13.27.
    EXPECT_FLOAT_EQ(hit.radius, std::sqrt(3.2f * 3.2f + 100.0f + 3.2f * 3.2f) * 1.2f + 0.1f);
    EXPECT_FLOAT_EQ(hit.box.m[0][0], 3.2f) << "the axes carry the half extents";
    EXPECT_FLOAT_EQ(hit.box.m[1][1], -10.0f);
    // With no step there is no direction to build a side from, so the start value stays and the
    // extent remains 0.
    EXPECT_EQ(hit.side.y, 1.0f) << "no ground movement: the plane keeps its start";
    EXPECT_EQ(hit.sideExtent, 0.0f);
}

TEST_F(VehicleHitBodyTest, AMovingPlayerSweepsAlongItsStepWithSpeedCappedAtNine)
{
    // A step of 0.2 gives 4.32, and 4.32 / 9 = 0.48. At the same scale a step of 1 would give
    // 21.6, which is held at 9, ratio 1.
    const struct {
        float dx;
        float speed, ratio;
    } cases[] = {{0.2f, 4.32f, 0.48f}, {1.0f, 9.0f, 1.0f}};
    for (const auto& c : cases) {
        Renew();
        Player({c.dx, 0, 5}, {0, 0, 5});
        VehicleHitBody moving;
        ASSERT_TRUE(moving.Build(10, nullptr));
        EXPECT_NEAR(moving.speed, c.speed, 1e-4f) << c.dx;
        EXPECT_NEAR(moving.speedRatio, c.ratio, 1e-5f) << c.dx;
        EXPECT_FLOAT_EQ(moving.groundDirection.x, -1.0f) << "measured in the negated frame";
        EXPECT_FLOAT_EQ(moving.groundLength, c.dx);
        EXPECT_FLOAT_EQ(moving.side.z, -1.0f);
        // In the negated frame the player is at z = -5, and -1 * -5 = 5, so an offset of -5 brings
        // the sum to zero on the plane.
        EXPECT_FLOAT_EQ(moving.sideOffset, -5.0f);
        EXPECT_FLOAT_EQ(moving.sideExtent, 3.2f);
        EXPECT_FLOAT_EQ(moving.forwardExtent, 3.2f);

        VehicleProbe probe;
        moving.ToProbe(&probe);
        EXPECT_FLOAT_EQ(probe.negatedPosition.x, -c.dx);
        EXPECT_FLOAT_EQ(probe.negatedPosition.z, -5.0f);
        EXPECT_FLOAT_EQ(probe.planeNormal.z, -1.0f);
        // The probe's plane is in world space, where the player is at z = 5: normal . position =
        // -1 * 5 = -5.
        EXPECT_FLOAT_EQ(probe.planeNormal.z * 5.0f, probe.planeDistance) << "the plane passes through the player";
        EXPECT_FLOAT_EQ(probe.moveLength, c.dx);
        EXPECT_FLOAT_EQ(probe.halfWidth, 3.2f);
        // On foot the probe carries no bike, which is how a street object tells the two apart.
        EXPECT_EQ(probe.bike, nullptr);
        EXPECT_EQ(probe.speedRatio, moving.speedRatio);
    }
}

TEST_F(VehicleHitBodyTest, TheBikeFollowsItsNodeAndAPinnedBikeRunsAtFullRatio)
{
    Player({0, 0, 0}, {0, 0, 0});
    // 61 pins the bike while 60 in the cases below does not.
    bike.counter = 61;
    ASSERT_TRUE(hit.Build(VehicleHitBody::kBikeStage, &bike));
    EXPECT_EQ(hit.motorbike, &bike);
    EXPECT_EQ(hit.maximumSpeed, 1e-5f);
    // Speed and cap are both 1e-5, so the ratio is 1 though nothing moves, and the division never
    // meets a zero cap.
    EXPECT_EQ(hit.speed, 1e-5f) << "pinned and still";
    EXPECT_EQ(hit.speedRatio, 1.0f);
    EXPECT_FLOAT_EQ(hit.centre.y, -7.0f) << "the node's frame with Y and Z flipped";
    EXPECT_FLOAT_EQ(hit.box.m[2][2], -24.0f);

    // With the same motion a plain bike reaches 100 / 127.5, about 0.78, and an upgraded one the
    // full ratio.
    const struct {
        int32_t counter;
        bool upgraded;
        float ratio;
    } cases[] = {{60, false, 100.0f / 127.5f}, {0, true, 1.0f}};
    for (const auto& c : cases) {
        bike.counter = c.counter;
        bike.upgraded = c.upgraded;
        bike.motion[0] = 1.0f;
        bike.stored = {3, 0, 4};
        VehicleHitBody riding;
        ASSERT_TRUE(riding.Build(VehicleHitBody::kBikeStage, &bike));
        EXPECT_NEAR(riding.speedRatio, c.ratio, 1e-4f) << c.counter << c.upgraded;
        EXPECT_FLOAT_EQ(riding.pointB.x, -3.0f) << "where the bike was, negated";
        VehicleProbe probe;
        riding.ToProbe(&probe);
        EXPECT_EQ(probe.bike, &bike.probeBike);
    }

    bike.model = nullptr;
    // The player's body still has its model, so the bike stage does not fall back to it.
    EXPECT_FALSE(VehicleHitBody().Build(VehicleHitBody::kBikeStage, &bike)) << "a bike without its model";
}

} // namespace
