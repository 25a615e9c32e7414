// The plasma spheres: launches take the first free sphere (-1 when full) and rise with their hum; a sphere
// flies 120 clock frames, hovers with no sweep and half its speed as radius, and pops at 600; the stage and
// the owner's hit pop it with their sounds; removing an inactive sphere does nothing and the end of the task
// pops each live one; aiming sends it at a point; the draw lays five additive passes and, with no sphere,
// draws nothing and leaves fog on.
#include <cmath>

#include <gtest/gtest.h>

#include "BossFireFixture.h"
#include "game2/chrfx/Plasma.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/Pop.h"

namespace {

// Follows plasma spheres from launch through hovering or aiming to their pop, counting one update
// as one clock frame. Spheres are addressed by the index that Launch or CreateSphere returns, and
// that index is reused once its sphere has popped. A pop shows in several places at once: the
// active flag, a pending Pop task, a stopped hum and a collision sphere taken out of the world.
// The tests read these right after the call that causes them, since a flush would empty the
// pending list.
class PlasmaSpheres : public ProjectileFixture {
protected:
    // A loaded stage whose collision is the given spheres.
    static std::unique_ptr<ProjectileStage> PlasmaStage(const std::vector<GclfWriter::Node>& spheres)
    {
        return std::make_unique<ProjectileStage>(std::vector<ProjectileStage::Table>{{"EFFECT", {}}}, spheres);
    }
    static float PlasmaLength(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
};

TEST_F(PlasmaSpheres, LaunchesTakeTheFirstFreeSphereRisingWithTheirHumAndAFullPlasmaRefuses)
{
    Plasma* plasma = Active(Plasma::Create(3));
    ASSERT_EQ(plasma->count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plasma->Launch({1, 2, 3}, 2.0f), i);
        const PlasmaSphere& sphere = *plasma->Sphere(i);
        EXPECT_EQ(sphere.state, PlasmaSphere::kLaunched);
        EXPECT_EQ(sphere.brightness, 30);
        EXPECT_GT(sphere.direction.y, 0.0f) << "always upward";
        EXPECT_NEAR(PlasmaLength(sphere.direction), 1.0f, 1e-5f);
        EXPECT_NE(sphere.loopSound, 0u);
    }
    EXPECT_EQ(SoundCalls("play 764 at").size(), 3u);
    const uint32_t seed = GameRandSeed;
    EXPECT_EQ(plasma->Launch({1, 2, 3}, 2.0f), -1);
    EXPECT_EQ(GameRandSeed, seed) << "nothing launched";
    // Freeing the middle sphere shows that the search starts from the lowest index: 0 and 2 are
    // still taken, so the next one must be 1.
    plasma->Remove(1);
    EXPECT_EQ(plasma->CreateSphere({0, 0, 0}, 8.0f, 0.6f), 1) << "the character's launch takes the freed one";
    EXPECT_FLOAT_EQ(plasma->Sphere(1)->speed, 0.6f);
    // The valid indices are 0 to 2; one past the end gives null.
    EXPECT_EQ(plasma->Sphere(3), nullptr);
    plasma->Kill();
}

TEST_F(PlasmaSpheres, ASphereFliesAHundredTwentyFramesHoversAndPopsAtSixHundred)
{
    // The stage has collision, but its only sphere is thousands of units away, so time alone can
    // end this flight.
    auto stage = PlasmaStage({ScriptedStage::Sphere("FAR", {5000, 5000, 5000}, 1.0f)});
    Plasma* plasma = Active(Plasma::Create(9));
    ASSERT_EQ(plasma->Launch({0, 0, 0}, 2.0f), 0);
    const PlasmaSphere& sphere = *plasma->Sphere(0);
    const GcCollSphere& collision = plasma->spheres[0].collision;
    EXPECT_NE(collision.cell, nullptr) << "its collision sphere joins the world";
    const Vec3 direction = sphere.direction;
    for (int n = 1; n <= 120; ++n)
        plasma->Update();
    EXPECT_EQ(sphere.state, PlasmaSphere::kHovering);
    // 120 updates at speed 2 cover 240 units along the launch direction.
    EXPECT_NEAR(sphere.position.x, 240.0f * direction.x, 1e-2f);
    EXPECT_NEAR(sphere.position.y, 240.0f * direction.y, 1e-2f);
    EXPECT_NEAR(sphere.position.z, 240.0f * direction.z, 1e-2f);
    EXPECT_EQ(sphere.brightness, 255);
    // The position is copied because sphere is a reference and would show the value after the
    // update.
    const Vec3 hover = sphere.position;
    plasma->Update();
    EXPECT_FLOAT_EQ(sphere.position.y, hover.y) << "it stands";
    EXPECT_FLOAT_EQ(PlasmaLength(collision.velocity), 0.0f) << "a hovering sphere sweeps nothing";
    // The speed of 2 is kept while hovering even though the sphere stands still, and half of it
    // gives the radius of 1.
    EXPECT_FLOAT_EQ(collision.sphere.radius, 1.0f) << "half its speed";
    // 121 updates have run so far. This loop brings the total to 599, with the sphere still live,
    // and the single update after it is the 600th.
    for (int n = 122; n < 600; ++n)
        plasma->Update();
    EXPECT_EQ(sphere.active, 1);
    EXPECT_TRUE(PendingTasksOfClass(Pop::kClassIndex).empty());
    plasma->Update();
    EXPECT_EQ(sphere.active, 0) << "popped at 600";
    EXPECT_EQ(PendingTasksOfClass(Pop::kClassIndex).size(), 1u);
    EXPECT_EQ(collision.cell, nullptr) << "its collision sphere left the world";
    EXPECT_EQ(SoundCalls("stop").size(), 1u) << "its hum stopped";
    plasma->Kill();
}

TEST_F(PlasmaSpheres, TheStageAndTheOwnersHitPopASphereWithTheirSounds)
{
    // The underside of the wall is at y = 25. Aimed straight up at 3 an update, the sphere's
    // centre is at 24 after eight updates and 27 after nine, well within the limit of 40.
    auto stage = PlasmaStage({ScriptedStage::Sphere("WALL", {0, 30, 0}, 5.0f)});
    Plasma* plasma = Active(Plasma::Create(2));
    ASSERT_EQ(plasma->Launch({0, 0, 0}, 3.0f), 0);
    // Launch picks its own upward direction, so the sphere is aimed to make it meet the wall for
    // certain.
    ASSERT_TRUE(plasma->Aim(3.0f, 0, {0, 100, 0}));
    EXPECT_EQ(plasma->Sphere(0)->state, PlasmaSphere::kAimed);
    EXPECT_NEAR(plasma->Sphere(0)->direction.y, 1.0f, 1e-6f);
    int updates = 0;
    while (plasma->IsActive(0) && updates < 40) {
        plasma->Update();
        ++updates;
    }
    EXPECT_FALSE(plasma->IsActive(0)) << "it met the wall";
    EXPECT_LT(plasma->Sphere(0)->position.y, 30.0f);
    EXPECT_EQ(SoundCalls("play 768").size(), 1u);

    // Speed 0 keeps the sphere exactly at x = 100, so the gap in each row is the true distance
    // between centres.
    ASSERT_EQ(plasma->Launch({100, 0, 0}, 0.0f), 0);
    const struct {
        float gap;
        bool hits;
    } cases[] = {{14.99f, true}, {15.01f, false}};
    // A test radius of 5 reaches 15, which means 10 is added to it: 14.99 hits and 15.01 misses.
    for (const auto& c : cases) {
        // A hit pops the sphere, so the row after it needs a new one; the launch takes index 0
        // again.
        if (!plasma->IsActive(0)) {
            ASSERT_EQ(plasma->Launch({100, 0, 0}, 0.0f), 0);
        }
        EXPECT_EQ(plasma->HitTestSphere(0, {100.0f + c.gap, 0, 0}, 5.0f), c.hits) << c.gap;
        EXPECT_EQ(plasma->IsActive(0), !c.hits);
    }
    EXPECT_EQ(SoundCalls("play 767").size(), 1u);
    EXPECT_FALSE(plasma->Aim(1.0f, 1, {0, 0, 0})) << "an inactive sphere takes no aim";
    plasma->Kill();
}

TEST_F(PlasmaSpheres, RemovingAnInactiveSphereDoesNothingAndTheEndPopsEachLiveOne)
{
    Plasma* plasma = Active(Plasma::Create(4));
    plasma->Launch({0, 0, 0}, 1.0f);
    plasma->Launch({0, 0, 0}, 1.0f);
    // Empties the pending list, so that any Pop found in it later comes from the calls below.
    TaskManager::Flush();
    // Indices 2 and 3 exist but were never launched; -1 and 4 lie outside the four spheres. All
    // must be ignored alike.
    for (int index : {2, 3, -1, 4})
        plasma->Remove(index);
    EXPECT_TRUE(PendingTasksOfClass(Pop::kClassIndex).empty());
    EXPECT_TRUE(SoundCalls("stop").empty());
    // The handle is taken before the kill, while plasma still holds its bolts, and lets their
    // state be read afterwards.
    const TaskHandle bolts(plasma->bolts);
    ASSERT_TRUE(bolts.IsValid());
    plasma->Kill();
    EXPECT_EQ(PendingTasksOfClass(Pop::kClassIndex).size(), 2u);
    EXPECT_EQ(SoundCalls("stop").size(), 2u);
    EXPECT_EQ(bolts.task->state, kTaskDying) << "its bolts go with it";
}

TEST_F(PlasmaSpheres, TheDrawLaysFivePassesAndWithNoSphereDrawsNothingWithFogLeftOn)
{
    Plasma* plasma = Active(Plasma::Create(9));
    // Fog is switched off first, so finding it on afterwards proves that Draw set it even though
    // it drew nothing.
    GcEnableFog(false);
    Begun().clear();
    plasma->Draw();
    EXPECT_TRUE(Begun().empty());
    EXPECT_EQ(GcRender.fogOn, 1);

    plasma->Launch({0, 0, 0}, 0.0f);
    plasma->Launch({0, 0, 0}, 0.0f);
    // Spikes start on even frame marks.
    while (plasma->Sphere(0)->flashes[0].active == 0)
        plasma->Update();
    int spikes = 0;
    // Spikes come and go at random, so the active ones are counted here and the size of the last
    // pass is worked out from that count.
    for (int i = 0; i < 2; ++i)
        for (const PlasmaFlash& flash : plasma->Sphere(i)->flashes)
            spikes += flash.active;
    Begun().clear();
    plasma->Draw();
    ASSERT_EQ(Begun().size(), 5u);
    // With two spheres, the first three passes use four vertices for each sphere and the fourth
    // uses eight. The last uses four for each active spike, so 3 spikes would give 12.
    const uint16_t counts[5] = {8, 8, 8, 16, uint16_t(4 * spikes)};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(Begun()[p].count, counts[p]) << p;
    const GcVertex corner = VertexOf(Begun()[0], 0, false);
    EXPECT_EQ(corner.colour & 0xFFu, uint32_t(plasma->Sphere(0)->brightness)) << "alpha is the brightness";
    // The first pass's quad is 10 s wide, s from 0.8 to 1.2.
    const GcVertex opposite = VertexOf(Begun()[0], 2, false);
    // Vertices 0 and 2 are opposite corners, so their distance in x is the full width of the quad.
    const float width = std::fabs(opposite.x - corner.x);
    EXPECT_GE(width, 8.0f - 1e-3f);
    EXPECT_LE(width, 12.0f + 1e-3f);
    EXPECT_EQ(GcRender.fogOn, 1);
    plasma->Kill();
}

} // namespace
