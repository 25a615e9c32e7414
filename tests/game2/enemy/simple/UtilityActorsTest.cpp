// The stage utility actors: the blocker's push and give, the sky vector the marker feeds, and the
// traffic signal's binding to and leaving of the signal registry.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/camera/SignalLightRegistry.h"
#include "game2/enemy/simple/CollisionBlocker.h"
#include "game2/enemy/simple/SkyMarker.h"
#include "game2/enemy/simple/TrafficSignal.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/StageSkyVector.h"
#include "support/ravav/ScopedGcCollWorld.h"
#include "SimpleActorFixture.h"

namespace {

class UtilityActorsTest : public SimpleActorFixture {
protected:
    // The signal registry and the sky vector are global and outlast a test, so they are emptied
    // here, before the fixture's members and base are destroyed.
    ~UtilityActorsTest() override
    {
        SignalLights().Clear();
        StageSkyVector = {};
    }
    ScopedGcCollWorld collisionWorld;
};

TEST_F(UtilityActorsTest, ABlockerPushesThePlayerOutByTheOverlapAndGivesWayBySevenTenths)
{
    struct Case {
        const char* what;
        bool fixed;
        float playerZ;
        float blockerZ;
    };
    // Radius 10 and 3.6, 5 apart: an overlap of 8.6.
    const Case cases[] = {{"free player", false, 5.0f + 8.6f, -6.02f}, {"fixed player", true, 5.0f, -6.02f}};
    // The overlap is 10 + 3.6 - 5 = 8.6. A free player moves the whole of it, to 13.6, and the
    // blocker still backs off 0.7 x 8.6 = 6.02. A fixed player stays at 5 while the blocker's
    // share remains the same.
    for (const Case& c : cases) {
        CollisionBlocker blocker;
        blocker.SetCapsule({0.0f, 0.0f, 0.0f}, 10.0f, {0.0f, 1.0f, 0.0f}, 20.0f);
        EXPECT_NE(blocker.capsule->cell, nullptr) << "in the collision world";
        EXPECT_EQ(blocker.capsule->groupMask, 8u);
        // The body radius follows the capsule's, and the overlap is reckoned from it.
        EXPECT_FLOAT_EQ(blocker.bodyRadius, 10.0f);
        // Put back for each case, since the one before may have pushed the player away.
        PutPlayer({0.0f, 0.0f, 5.0f});
        player.body.bodyRadius = 3.6f;
        if (c.fixed)
            player.body.flags |= kActorImmovable;
        else
            player.body.flags &= ~kActorImmovable;
        // The answer is false even though both bodies were moved.
        EXPECT_FALSE(blocker.TouchPlayer(&blocker));
        EXPECT_NEAR(player.body.position.z, c.playerZ, 1e-4f) << c.what;
        EXPECT_NEAR(player.body.position.x, 0.0f, 1e-4f) << c.what;
        EXPECT_NEAR(blocker.position.z, c.blockerZ, 1e-4f) << c.what;
        EXPECT_FALSE(blocker.ReceiveDamage(5.0f, 0, 0, 0, 0.0f, 0, {0, 0, 1}, false, nullptr));
    }
    // The last case left the flag set.
    player.body.flags &= ~kActorImmovable;
    // Apart, nothing moves.
    CollisionBlocker blocker;
    blocker.SetCapsule({0.0f, 0.0f, 0.0f}, 10.0f, {0.0f, 1.0f, 0.0f}, 20.0f);
    // The radii add up to 13.6, so at 14 a gap of 0.4 is left.
    PutPlayer({0.0f, 0.0f, 14.0f});
    blocker.Move();
    EXPECT_FLOAT_EQ(player.body.position.z, 14.0f);
    EXPECT_FLOAT_EQ(blocker.position.z, 0.0f);
}

TEST_F(UtilityActorsTest, TheSkyMarkerFeedsSixteenTimesItsFirstRowAndSevenTimesItsSecond)
{
    SkyMarker marker;
    marker.kind = 1000;
    marker.model = MakeModel({Gm2Node("ROOT")});
    marker.model->SetPosition(2.0f, 3.0f, 4.0f);
    // The turn and the offset keep the rows from being those of an identity matrix, so a mixed-up
    // row or column shows.
    marker.model->SetRotation(0.0f, 0.5f, 0.0f);
    // The matrices have to be brought up to date before GetMatrix44 and Think read them.
    marker.model->UpdateMatrices(nullptr, true);
    Matrix44 m;
    marker.model->GetMatrix44(m);
    marker.Think();
    const float expected[4] = {16 * m.m[0][0] + 7 * m.m[1][0], 16 * m.m[0][1] + 7 * m.m[1][1],
                               16 * m.m[0][2] + 7 * m.m[1][2], 16 * m.m[0][3] + 7 * m.m[1][3]};
    EXPECT_FLOAT_EQ(StageSkyVector.x, expected[0]);
    EXPECT_FLOAT_EQ(StageSkyVector.y, expected[1]);
    EXPECT_FLOAT_EQ(StageSkyVector.z, expected[2]);
    EXPECT_FLOAT_EQ(StageSkyVector.w, expected[3]);
    // The vector starts at zero; this rules out a match between two zero results.
    EXPECT_NE(StageSkyVector.x, 0.0f);
    Release(marker);
}

TEST_F(UtilityActorsTest, ATrafficSignalBindsToItsHeadAndAnUnloadLeavesTheHeadWithoutItsPostAndLamps)
{
    Model* stage = MakeModel({Gm2Node("SIG_A"), Gm2Node("SIG_B")});
    // One registered model with two heads makes one entry, so the count is 1 while headCount is 2.
    SignalLights().Register(stage, 2);
    ASSERT_EQ(SignalLights().Count(), 1);
    TrafficSignal post;
    post.kind = 1000;
    // The post's own model, which its unload releases.
    Gm2Writer writer;
    writer.roots = {Gm2Node("POST", {Gm2Node("b"), Gm2Node("r"), Gm2Node("y")})};
    Gm2Image image(writer.Build(false));
    post.model = Model::CreateFromImage(image.data(), image.size(), 3, true, false, nullptr, 0);
    ASSERT_NE(post.model, nullptr);
    // This call does the binding: the post takes the head whose node it is given, here the second,
    // and the first stays free.
    post.SetModelDrawFlag(&stage->nodes[1]);
    const SignalLightModel& entry = SignalLights().Entry(0);
    ASSERT_EQ(entry.headCount, 2);
    EXPECT_EQ(entry.heads[0].owner, nullptr);
    EXPECT_EQ(entry.heads[1].owner, static_cast<SignalLight*>(&post));
    // Lamps are found by node name in the post's own model, not in the stage's: slot 1 is b and
    // slot 3 is r.
    EXPECT_EQ(entry.heads[1].lamps[1], post.model->FindNodeByName("b"));
    EXPECT_EQ(entry.heads[1].lamps[3], post.model->FindNodeByName("r"));

    // Set by hand, so that the unload can finish within one call.
    post.loadState = 0;
    post.finished = 1;
    EXPECT_TRUE(post.Unload());
    EXPECT_EQ(entry.heads[1].owner, nullptr);
    // The lamps point into the post's model, which the same unload releases, so a pointer left in
    // the registry would dangle.
    for (ModelNode* lamp : entry.heads[1].lamps)
        EXPECT_EQ(lamp, nullptr);
    EXPECT_EQ(post.model, nullptr) << "its model went with the unload";
}

} // namespace
