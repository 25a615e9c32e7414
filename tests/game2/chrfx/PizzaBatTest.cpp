// The bat swarm: its bats bend toward the target for as long as the target lay from the spawn point and
// then fly straight, 40 at most fly at once, the owner's sphere breaks one bat (the lowest) per test, the
// stage breaks a bat that flies into it, and no sphere is left in the collision world once the swarm ends.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/PizzaBat.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Launches bats from a node at a known place, steps the swarm by hand and reads its per-bat arrays
// by index. A launch takes the lowest free index, so a test knows which bat it is watching. Bats
// end in three ways, by the owner's test, by the stage or with the swarm, and the tests tell these
// apart by their sounds and by whether the collision sphere has left the world. A stage built by a
// test is declared before the swarm and outlives its kill.
class PizzaBats : public ProjectileFixture {
protected:
    // A stage whose effect table holds the bat model; spheres its collision.
    static std::unique_ptr<ProjectileStage> BatStage(std::vector<GclfWriter::Node> spheres = {})
    {
        // With no spheres given, the stage sets no collision on its manager, so bats find their
        // model but have nothing to fly into.
        return std::make_unique<ProjectileStage>(
            std::vector<ProjectileStage::Table>{{"EFFECT", {{"JBJE0017.GM2", ProjectileStage::ModelImage()}}}},
            spheres);
    }
};

TEST_F(PizzaBats, ABatSteersForAsManyUpdatesAsTheTargetLayAwayAtFourAndAHalfAUpdateThenFliesStraight)
{
    // The number of steering updates is the distance divided by 4.5: 45 gives 10 and 90 gives 20.
    // The weight follows at 0.07 each, 10 giving 0.7, while 20 would give 1.4 and is held at 1.
    const struct {
        float reach;
        int steering;
        float turn;
    } cases[] = {{45.0f, 10, 0.7f}, {90.0f, 20, 1.0f}, {0.0f, 0, 0.0f}};
    for (const auto& c : cases) {
        ModelNode node = OwnerNodeAt({0, 0, 0});
        const Vec3 target = {c.reach, 0, 0};
        PizzaBat* swarm = Active(PizzaBat::Create(&node, &target));
        ASSERT_TRUE(swarm->Fire());
        Vec3 lastVelocity = swarm->batVelocity[0];
        int changed = 0;
        for (int update = 1; update <= 30; ++update) {
            swarm->Update();
            const Vec3 v = swarm->batVelocity[0];
            // The last update that altered the velocity is kept, so after 30 updates it equals the
            // length of the steering phase, provided every later update left the velocity exactly
            // as it was.
            if (v.x != lastVelocity.x || v.y != lastVelocity.y || v.z != lastVelocity.z)
                changed = update;
            lastVelocity = v;
        }
        EXPECT_EQ(changed, c.steering) << c.reach;
        EXPECT_NEAR(swarm->batTurn[0], c.turn, 1e-5f) << "the weight grows 0.07 an update up to 1; " << c.reach;
        // The distance flown counts all 30 updates, steered or straight, and so comes to 135 in
        // every row.
        EXPECT_FLOAT_EQ(swarm->batFlown[0], 30 * 4.5f);
        swarm->Kill();
        TaskManager::Flush();
    }
}

TEST_F(PizzaBats, FortyBatsFlyAtMostAndAFurtherLaunchChangesNothing)
{
    auto stage = BatStage();
    ModelNode node = OwnerNodeAt({0, 10, 0});
    const Vec3 target = {0, 10, 100};
    PizzaBat* swarm = Active(PizzaBat::Create(&node, &target));
    for (int i = 0; i < PizzaBat::kBats; ++i)
        ASSERT_NE(swarm->batModel[i], nullptr) << "one model per bat";
    for (int i = 0; i < PizzaBat::kBats; ++i)
        ASSERT_TRUE(swarm->Fire()) << i;
    // The seed is taken after the fortieth launch; a refused launch that still drew a number would
    // shift every later random result.
    const uint32_t seed = GameRandSeed;
    const size_t sounds = SoundCalls("play 2245").size();
    EXPECT_EQ(sounds, 40u);
    EXPECT_FALSE(swarm->Fire());
    EXPECT_EQ(GameRandSeed, seed) << "no draw for a launch that does not happen";
    EXPECT_EQ(SoundCalls("play 2245").size(), sounds);
    for (int i = 0; i < PizzaBat::kBats; ++i)
        EXPECT_NE(swarm->batSphere[i].cell, nullptr) << "a flying bat's sphere is in the world; " << i;
    swarm->Kill();
    for (int i = 0; i < PizzaBat::kBats; ++i)
        EXPECT_EQ(swarm->batSphere[i].cell, nullptr) << "the ended swarm leaves no sphere behind; " << i;
    EXPECT_EQ(SoundCalls("stop").size(), 40u) << "every flight sound stopped";
}

TEST_F(PizzaBats, TheOwnersSphereBreaksOnlyTheLowestBatWithinItsRadiusPlusTwo)
{
    auto stage = BatStage();
    ModelNode node = OwnerNodeAt({0, 0, 0});
    const Vec3 target = {0, 0, 100};
    PizzaBat* swarm = Active(PizzaBat::Create(&node, &target));
    // No update runs after these launches, so all three bats still sit at the spawn point and are
    // equally near the sphere. Only their index can decide which one breaks.
    for (int i = 0; i < 3; ++i)
        swarm->Fire();
    // The limit for a radius of 1 is 3, so 3.1 misses here and 2.9 hits below.
    EXPECT_FALSE(swarm->HitTestSphere({3.1f, 0, 0}, 1.0f)) << "beyond radius + 2";
    for (int expected = 0; expected < 3; ++expected) {
        // The serial advances by one for each task made, so comparing it before and after counts
        // the bursts without looking for them.
        const uint32_t serial = TaskManager::NextSerial();
        ASSERT_TRUE(swarm->HitTestSphere({2.9f, 0, 0}, 1.0f)) << expected;
        EXPECT_EQ(TaskManager::NextSerial(), serial + 1) << "one burst for the broken bat";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(swarm->batActive[i], i <= expected ? 0 : 1) << "after break " << expected << ", bat " << i;
        EXPECT_EQ(swarm->batSphere[expected].cell, nullptr);
        EXPECT_EQ(swarm->batSound[expected], 0u);
    }
    EXPECT_FALSE(swarm->HitTestSphere({0, 0, 0}, 100.0f)) << "no bat flies";
    EXPECT_EQ(SoundCalls("play 2243").size(), 3u);
    EXPECT_EQ(SoundCalls("play 2244").size(), 3u);
    EXPECT_TRUE(swarm->Fire()) << "a broken bat is free for the next launch";
    EXPECT_EQ(swarm->batActive[0], 1);
    swarm->Kill();
}

TEST_F(PizzaBats, ABatThatFliesIntoTheStageBreaksThereWhileBatsNotLaunchedNeverCollide)
{
    // A great round hill around the target, whatever way the bat sets out.
    const Vec3 hill = {0, 0, 300};
    auto stage = BatStage({ScriptedStage::Sphere("HILL", hill, 250.0f)});
    ModelNode node = OwnerNodeAt({0, 0, 0});
    const Vec3 target = {0, 0, 200};
    PizzaBat* swarm = Active(PizzaBat::Create(&node, &target));
    ASSERT_TRUE(swarm->Fire());
    int brokeAt = 0;
    for (int update = 1; update <= 120 && brokeAt == 0; ++update) {
        swarm->Update();
        if (swarm->batActive[0] == 0)
            brokeAt = update;
    }
    ASSERT_GT(brokeAt, 1) << "the hill stops the bat";
    // One step is 4.5, so a bat stopped in the update that crosses the surface is still at least
    // 245.5 from the centre.
    EXPECT_GT(Distance(swarm->batPosition[0], hill), 245.0f) << "at the hill's surface, not deep inside";
    EXPECT_EQ(SoundCalls("play 2244").size(), 1u);
    EXPECT_EQ(SoundCalls("play 2243").size(), 0u) << "only the owner's test plays the struck sound";
    EXPECT_EQ(swarm->batSound[0], 0u);
    EXPECT_EQ(swarm->batSphere[0].cell, nullptr);
    for (int i = 1; i < PizzaBat::kBats; ++i)
        EXPECT_EQ(swarm->batActive[i], 0);
    // The broken bat's index 0 is free again, so this launch reuses it. The burst sound must then
    // stay at the one count left by the hill.
    swarm->Fire();
    swarm->DeactivateAll();
    EXPECT_EQ(swarm->batActive[0], 0);
    EXPECT_EQ(swarm->batSphere[0].cell, nullptr);
    EXPECT_EQ(SoundCalls("play 2244").size(), 1u) << "deactivation bursts nothing";
    swarm->Kill();
}

} // namespace
