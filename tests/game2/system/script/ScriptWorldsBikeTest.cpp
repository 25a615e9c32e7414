// The script worlds over the player's bike: the event objects read its place, yaw and handlebar and settle
// it, "GetOffSetPos" takes the rider off and parks it, and a stored place keeps the town's bike and puts
// the player back once.
#include <gtest/gtest.h>

#include "game2/actor/ActorModelFixture.h"
#include "game2/player/BikeRiderFixture.h"
#include "game2/system/script/EventWorldOfPlay.h"
#include "game2/system/script/ScriptStageWorldOfPlay.h"
#include "game2/system/script/ScriptWorldOfPlay.h"

namespace {

class ScriptWorldsOnTheBike : public BikeRiderOn<ActorModelFixture> {
protected:
    PlayEventWorld events;
    PlayScriptWorld scripts;
    PlayScriptStageWorld stageScripts;
};

TEST_F(ScriptWorldsOnTheBike, TheEventObjectsReadThePlayersBikeAndItsHandlebar)
{
    bike->Place({3.0f, 0.0f, 4.0f}, 0.5f);
    Vec3 at{};
    ASSERT_TRUE(events.BikePosition(&at));
    EXPECT_EQ(at.x, 3.0f);
    EXPECT_EQ(at.z, 4.0f);
    EXPECT_EQ(events.BikeYaw(), 0.5f);

    // The handlebar is the model's "HANDLE_D" node, wherever the model stands.
    bike->model->SetPosition(3.0f, 0.0f, 4.0f);
    bike->model->SetRotation(0.0f, 0.0f, 0.0f);
    bike->model->UpdateMatrices(nullptr, true);
    ModelNode* handleNode = bike->model->FindNodeByName("HANDLE_D");
    ASSERT_NE(handleNode, nullptr);
    const Mtx34& handle = bike->model->GetNodeMatrix(handleNode, true);
    ASSERT_TRUE(events.BikeHandleNode(&at));
    EXPECT_EQ(at.x, handle.m[0][3]);
    EXPECT_EQ(at.y, handle.m[1][3]);
    EXPECT_EQ(at.z, handle.m[2][3]);
    EXPECT_GT(at.y, 0.0f) << "the handlebar stands above the model's origin, not below it";
    EXPECT_NE(at.y, 0.0f) << "a node off the model's origin";

    Model* model = bike->model;
    bike->model = nullptr;
    EXPECT_FALSE(events.BikeHandleNode(&at)) << "no model, no node";
    bike->model = model;

    // Settling stops the drift and the boost where the bike stands and keeps the engine running.
    bike->lateral = 2.0f;
    bike->yawRate = 0.1f;
    bike->driftActive = 1;
    bike->boosting = 1;
    const int32_t engine = bike->sounds[0];
    events.SettleBike();
    EXPECT_EQ(bike->lateral, 0.0f);
    EXPECT_EQ(bike->yawRate, 0.0f);
    EXPECT_EQ(bike->driftActive, 0);
    EXPECT_EQ(bike->boosting, 0);
    EXPECT_EQ(bike->sounds[0], engine);
    EXPECT_EQ(bike->position.x, 3.0f);
}

TEST_F(ScriptWorldsOnTheBike, GettingOffAtAPointPlacesTheRiderAndParksTheBikeWhereTheScriptSays)
{
    ASSERT_TRUE(player.IsStateFiveOrRiding());
    scripts.DismountBikeAt({10.0f, 0.0f, 20.0f}, 1.0f, {14.0f, 0.0f, 20.0f}, -0.5f);
    EXPECT_FALSE(player.IsStateFiveOrRiding()) << "on foot";
    EXPECT_EQ(player.position.x, 10.0f);
    EXPECT_EQ(player.position.z, 20.0f);
    EXPECT_EQ(player.rotation.y, 1.0f);
    EXPECT_EQ(bike->position.x, 14.0f);
    EXPECT_EQ(bike->rotation.y, -0.5f);
    EXPECT_EQ(bike->parked, 1);

    // Without a bike the command moves nobody.
    Bike* kept = player.bike;
    player.bike = nullptr;
    scripts.DismountBikeAt({0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_EQ(player.position.x, 10.0f);
    player.bike = kept;
}

TEST_F(ScriptWorldsOnTheBike, AStoredPlaceKeepsTheTownsBikeAndPutsThePlayerBackOnce)
{
    struct Case {
        int32_t stage;
        bool bikeToo;
        bool townKeepsTheBike;
    } const cases[] = {
        {72, true, true},
        {72, false, false},
        {41, true, false}, // a ride stage places its own bike
    };
    for (const Case& c : cases) {
        stage.stageId = c.stage;
        player.homeTownPosition = {0.0f, 0.0f, 0.0f};
        player.homeTownYaw = 0.0f;
        bike->Place({-6.0f, 0.0f, 9.0f}, 2.0f);
        player.position = {1.0f, 0.0f, 2.0f};
        player.rotation = {0.0f, 0.25f, 0.0f};
        stageScripts.StorePlayerPlace(c.bikeToo);
        EXPECT_EQ(player.homeTownPosition.x, c.townKeepsTheBike ? -6.0f : 0.0f) << c.stage << " " << c.bikeToo;
        EXPECT_EQ(player.homeTownYaw, c.townKeepsTheBike ? 2.0f : 0.0f) << c.stage << " " << c.bikeToo;
    }

    player.position = {50.0f, 0.0f, 50.0f};
    player.rotation = {0.0f, -1.0f, 0.0f};
    ASSERT_TRUE(player.RestoreStoredPlace());
    EXPECT_EQ(player.position.x, 1.0f);
    EXPECT_EQ(player.position.z, 2.0f);
    EXPECT_EQ(player.rotation.y, 0.25f);
    player.position.x = 50.0f;
    EXPECT_FALSE(player.RestoreStoredPlace()) << "the mark is spent";
    EXPECT_EQ(player.position.x, 50.0f);
}

} // namespace
