// The flame-thrower stream: a pool of 128 flames with the lowest free one reused, a flame's fade-in over 4
// frames and its fade-out from its 40th update, its flight, growth and turn, the stage putting it out at
// once, the owner's test against flames at full strength only, and the spreading fire it owns.
#include <cmath>

#include <gtest/gtest.h>

#include "BossFireFixture.h"
#include "game2/chrfx/FlameRadi.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

class FlameRadis : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        // The images have to be in place before a test creates a stream, which makes its spreading
        // fire as well as its flames.
        UseEffectImages({"flame-line01.BIN", "spread-fire02.BIN"});
    }
};

TEST_F(FlameRadis, TheHundredTwentyNinthEmitIsRefusedAndAFadedFlameFreesTheLowestIndex)
{
    // The stream is given the node's address, so the node is declared first and outlives its use.
    ModelNode node = OwnerNodeAt({0, 0, 0});
    FlameRadi* stream = Active(FlameRadi::Create(&node));
    ASSERT_TRUE(stream->Emit());
    std::vector<float> alphas;
    // Flame 0 gets a head start of ten updates, so that it burns out while the other 127 still
    // fly. Entry n of the list holds its alpha after update n + 1.
    for (int i = 1; i <= 10; ++i) {
        stream->Update();
        alphas.push_back(stream->flames.quads[0].GetAlpha());
    }
    for (int i = 1; i < 128; ++i)
        ASSERT_TRUE(stream->Emit()) << i;
    EXPECT_FALSE(stream->Emit()) << "all 128 fly";
    int diedAt = 0;
    for (int i = 11; i <= 120 && diedAt == 0; ++i) {
        stream->Update();
        alphas.push_back(stream->flames.quads[0].GetAlpha());
        if (!stream->IsAlive(0))
            diedAt = i;
    }
    // Fade-in over 4 frames: 1 + 63.5 a frame.
    EXPECT_FLOAT_EQ(alphas[0], 64.5f);
    EXPECT_FLOAT_EQ(alphas[2], 191.5f);
    EXPECT_FLOAT_EQ(alphas[3], 255.0f) << "full after 4 updates";
    for (int i = 4; i < 39; ++i)
        EXPECT_FLOAT_EQ(alphas[size_t(i)], 255.0f) << "update " << i + 1;
    // Index 39 is the 40th update.
    EXPECT_LT(alphas[39], 255.0f) << "the fade-out starts on the 40th update";
    // Updates 40 to 99 are the 60 fading frames. Alpha reaches 0 on the 99th, but the flame is
    // freed only by the next update, so its index stays taken until then.
    EXPECT_EQ(diedAt, 100) << "60 frames of fade-out, then the update that sees alpha 0";
    EXPECT_TRUE(stream->IsAlive(1));
    ASSERT_TRUE(stream->Emit());
    EXPECT_TRUE(stream->IsAlive(0)) << "the lowest free flame is shot again";
    // The new flame took the one free index, so the pool is full again and the next shot is
    // refused.
    EXPECT_FALSE(stream->Emit());
    stream->Kill();
}

TEST_F(FlameRadis, FlamesFlyAlongTheNodeSlowingGrowingAndTurningEvenOneWayOddTheOther)
{
    // The node turned a quarter about Y: its +Z points along world +X.
    ModelNode node = OwnerNodeAt({5, 10, 0}, 1.5707964f);
    FlameRadi* stream = Active(FlameRadi::Create(&node));
    ASSERT_TRUE(stream->Emit());
    ASSERT_TRUE(stream->Emit());
    // Each update keeps the square root of 0.96 of the speed, so two updates together lose 4
    // percent.
    const float keep = std::sqrt(0.96f);
    float travelled = 0.0f;
    float speed = 1.25f;
    for (int i = 1; i <= 3; ++i) {
        stream->Update();
        // The speed drops before the move, and the order shows in the result: the steps are about
        // 1.2247, 1.2 and 1.1758, 3.6005 in all. Moving first would make the first step 1.25.
        speed *= keep;
        travelled += speed;
    }
    for (int f = 0; f < 2; ++f) {
        const EffectQuad& quad = stream->flames.quads[f];
        EXPECT_NEAR(quad.position.x, 5.0f + travelled, 1e-4f) << f;
        EXPECT_NEAR(quad.position.y, 10.0f, 1e-4f) << f;
        EXPECT_NEAR(quad.position.z, 0.0f, 1e-4f) << f;
        // Each update adds 0.225 to the half size, so three take it from 2 to 2.675.
        EXPECT_NEAR(stream->HalfSize(f), 2.0f + 3 * 0.225f, 1e-5f) << f;
        EXPECT_EQ(stream->frameCounters[f], 3u);
    }
    // The turn is 0.5 an update, with its sign taken from the flame's index: flame 0 turns up to
    // 1.5, flame 1 down to -1.5.
    EXPECT_FLOAT_EQ(stream->flames.quads[0].rotation.z, 1.5f);
    EXPECT_FLOAT_EQ(stream->flames.quads[1].rotation.z, -1.5f);
    EXPECT_NE(stream->flames.quads[0].flags & EffectPrim::kBillboard, 0u) << "flames face the camera";
    stream->Kill();
}

TEST_F(FlameRadis, AFlameShotIntoAWallDiesOnItsFirstUpdateAndOneInTheOpenFliesOn)
{
    const struct {
        float wallZ;
        bool survives;
    } cases[] = {{3.0f, false}, {60.0f, true}};
    // A wall of radius 2 at z 3 begins at z 1, inside the reach of a flame that starts with half
    // size 2. The one at 60 begins at 58, far beyond the first step of about 1.22.
    for (const auto& c : cases) {
        ScriptedStage stage(*images, {ScriptedStage::Sphere("WALL", {0, 0, c.wallZ}, 2.0f)});
        ModelNode node = OwnerNodeAt({0, 0, 0});
        FlameRadi* stream = Active(FlameRadi::Create(&node));
        ASSERT_TRUE(stream->Emit());
        EXPECT_NE(stream->spheres[0].cell, nullptr) << "the flame's sphere is in the world";
        stream->Update();
        EXPECT_EQ(stream->IsAlive(0), c.survives) << c.wallZ;
        EXPECT_EQ(stream->spheres[0].cell != nullptr, c.survives) << "a dead flame's sphere leaves the world";
        if (c.survives) {
            EXPECT_FLOAT_EQ(stream->spheres[0].sphere.radius, stream->HalfSize(0)) << "the sphere is the flame's size";
        }
        stream->Kill();
        // Killing the stream takes the sphere of a flame still flying out of the world at once,
        // without waiting for the flush.
        EXPECT_EQ(stream->spheres[0].cell, nullptr);
        TaskManager::Flush();
    }
}

TEST_F(FlameRadis, TheOwnersTestMeetsOnlyFlamesAtFullStrengthStrictlyInsideTheirReach)
{
    ModelNode node = OwnerNodeAt({0, 0, 0});
    FlameRadi* stream = Active(FlameRadi::Create(&node));
    ASSERT_TRUE(stream->Emit());
    stream->Update();
    const Vec3 at = stream->flames.quads[0].position;
    // The test sphere sits right on the flame's centre, so distance cannot be the reason for the
    // miss.
    EXPECT_FALSE(stream->HitTestSphere(at, 3.0f)) << "still fading in";
    // Three more updates make four, the length of the fade-in, so the flame now has its full alpha
    // of 255.
    for (int i = 0; i < 3; ++i)
        stream->Update();
    // The half size has grown by then to 2 + 4 x 0.225 = 2.9, which gives a reach of 5.9. It is
    // read from the stream because it changes with each update.
    const float reach = stream->HalfSize(0) + 3.0f;
    const struct {
        float gap;
        bool hits;
    } cases[] = {{reach - 0.01f, true}, {reach + 0.01f, false}};
    // The flame flies along Z, so the x saved earlier still holds, while y and z are read afresh.
    // The gap is then purely sideways.
    for (const auto& c : cases)
        EXPECT_EQ(stream->HitTestSphere({at.x + c.gap, stream->flames.quads[0].position.y,
                                         stream->flames.quads[0].position.z}, 3.0f),
                  c.hits)
            << c.gap;
    stream->Kill();
}

TEST_F(FlameRadis, TheStreamOwnsItsSpreadingFireAndEndsItWhenKilled)
{
    ModelNode node = OwnerNodeAt({0, 0, 0});
    FlameRadi* stream = Active(FlameRadi::Create(&node));
    SpreadFire* fire = stream->Spread();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->classIndex, 72) << "the spreading fire's registry entry";
    // The handle keeps the fire within reach after the stream that owns it has been killed.
    const TaskHandle fireHandle(fire);
    // Create has already set the stream up, so this call must leave everything as it was, the fire
    // included.
    EXPECT_FALSE(stream->SetUp(&node)) << "a second set-up is refused";
    EXPECT_EQ(stream->Spread(), fire) << "and makes no second fire";
    stream->Kill();
    // There is no update or flush after Kill, so it must be the stream's own ending that kills the
    // fire.
    EXPECT_EQ(fireHandle.task->state, kTaskDying);
}

} // namespace
