// The shot trail and the simple bullet: how the chain takes its heads, how long an unfed trail lives, how
// a hit cuts it, and how far and how long a bullet flies.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/Gun.h"
#include "game2/effect/GunTrack.h"

namespace {

class GunTrackTest : public EffectDrawFixture {
protected:
    // The explosions on the pending list around near, killed; the last one's place goes to at.
    static int TakeExplosions(Task* near, Vec3* at)
    {
        // The given task can stand anywhere in its list, so the walk first goes back to the start
        // to reach the tasks on both sides of it.
        Task* first = near;
        while (first->listPrev != nullptr)
            first = first->listPrev;
        int found = 0;
        for (Task* t = first; t != nullptr;) {
            // The next link is read before the kill, because a pending task is freed at once and
            // its links go with it.
            Task* next = t->listNext;
            if (t->classIndex == Explosion::kClassIndex) {
                *at = static_cast<Explosion*>(t)->flashQuad.position;
                ++found;
                t->Kill();
            }
            t = next;
        }
        return found;
    }
};

TEST_F(GunTrackTest, TheChainKeepsItsLastNHeadsAndTheFirstHeadFlashesTheGlows)
{
    // Ten points make nine segments, one between each pair of neighbours.
    GunTrack* trail = GunTrack::Spawn(10, 0.02f);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->TrailState(), GunTrack::kEmpty);
    EXPECT_EQ(trail->segments, 9);
    EXPECT_EQ(trail->flatGlow.flags & EffectPrim::kVisible, 0u) << "hidden until the first head";
    for (int i = 0; i < 9; ++i) {
        // Each segment shows a strip a quarter of the texture high, starting at one of four
        // offsets. The test accepts any of the four and checks only that the strip's other edge
        // lies 0.25 further on.
        const float offset = trail->stripOffsets[i];
        EXPECT_TRUE(offset == 0.0f || offset == 0.25f || offset == 0.5f || offset == 0.75f) << offset;
        EXPECT_FLOAT_EQ(trail->flatRibbons[i].uv[1].v, offset + 0.25f);
    }
    EXPECT_FLOAT_EQ(trail->flatRibbons[0].colors[0].a, 1.0f) << "the oldest end is transparent";
    EXPECT_FLOAT_EQ(trail->flatRibbons[0].colors[2].a, 255.0f);

    // Eleven heads at z 0 to 10 go into room for ten. The point at 0 falls out and the rest move
    // down one place, so points[0] is at 1 and points[9] at 10.
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(trail->SetHead(0.0f, {0, 0, float(i)}));
    EXPECT_EQ(trail->pointCount, 10);
    EXPECT_FLOAT_EQ(trail->points[0].z, 1.0f) << "the eleventh head dropped the oldest";
    EXPECT_FLOAT_EQ(trail->points[9].z, 10.0f);
    EXPECT_EQ(trail->TrailState(), GunTrack::kRunning);
    EXPECT_NE(trail->flatGlow.flags & EffectPrim::kVisible, 0u);
    EXPECT_TRUE(trail->flatGlow.flags & EffectPrim::kFading) << "a 20-frame flash";

    trail->Update();
    // Yaw 0 lays the flat ribbons across x; segment i runs from point i to point i + 1.
    EXPECT_FLOAT_EQ(trail->flatRibbons[3].position.z, 4.0f);
    // Ribbon corners are relative to the ribbon's position. Segment 3 starts at z = 4 and ends at
    // 5, so its far corner is at z = 1, and 0.02 is the width given to Spawn.
    EXPECT_NEAR(trail->flatRibbons[3].corners[0].x, 0.02f, 1e-6f);
    EXPECT_NEAR(trail->flatRibbons[3].corners[3].z, 1.0f, 1e-6f);
    EXPECT_NEAR(trail->uprightRibbons[3].corners[0].y, 0.02f, 1e-6f) << "the camera's up";
    EXPECT_FLOAT_EQ(trail->flatGlow.corners[2].z, 10.0f) << "the glow spans the chain";
    trail->Draw();
    ASSERT_EQ(Begun().size(), 2u) << "ribbons, then glows";
    // Nine segments, each with a flat and an upright ribbon of four vertices, make 72; the two
    // glows make 8.
    EXPECT_EQ(Begun()[0].count, 9u * 2 * 4);
    EXPECT_EQ(Begun()[1].count, 2u * 4);
    trail->Kill();
}

TEST_F(GunTrackTest, AnUnfedTrailEndsAfter501UpdatesAndAFadedOneOnceItsTailIsClear)
{
    GunTrack* unfed = GunTrack::Spawn(10, 0.02f);
    const TaskHandle unfedHandle(unfed);
    unfed->SetHead(0.0f, {0, 0, 0});
    unfed->SetHead(0.0f, {0, 0, 5});
    // Nothing feeds the trail in this loop, so its idle time runs on. It has to survive update 500
    // with no kill request and be gone after the next.
    for (int i = 0; i < 500; ++i)
        unfed->Update();
    EXPECT_EQ(unfed->killRequest, 0);
    EXPECT_EQ(unfed->state, kTaskPending) << "still alive after 500 updates";
    unfed->Update();
    EXPECT_FALSE(unfedHandle.IsValid()) << "killed on the 501st";

    GunTrack* faded = GunTrack::Spawn(10, 0.5f);
    const TaskHandle fadedHandle(faded);
    faded->SetHead(0.0f, {0, 0, 0});
    faded->SetHead(0.0f, {0, 0, 5});
    ASSERT_TRUE(faded->FadeOut());
    EXPECT_FALSE(faded->FadeOut()) << "only a running trail fades";
    EXPECT_FALSE(faded->SetHead(0.0f, {0, 0, 9})) << "no heads once fading";
    EXPECT_EQ(faded->pointCount, 2);
    int updates = 0;
    // The handle ends the loop, since the trail frees itself and must not be read afterwards; the
    // limit stops a trail that never ends.
    while (fadedHandle.IsValid() && updates < 400) {
        faded->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 122) << "120 frames of fade, the update that finds the tail clear, then the kill";
    EXPECT_FALSE(fadedHandle.IsValid());
}

TEST_F(GunTrackTest, CuttingAtAHitMovesOnlyThePointsBeyondIt)
{
    GunTrack* trail = GunTrack::Spawn(10, 0.02f);
    // The points have x = 1 and the hit has x = 0, so x tells a point moved to the hit from one
    // left in place.
    const float zs[] = {0, 4, 8, 12, 16};
    for (float z : zs)
        trail->SetHead(0.0f, {1, 0, z});
    // Distances count from the second argument, the start of the shot. The hit is 10 away, so the
    // points at 12 and 16 collapse onto it while those at 0, 4 and 8 stay. None is removed, and
    // the chain keeps its five points.
    ASSERT_TRUE(trail->ShortenTo({0, 0, 10}, {0, 0, 0}));
    const float expected[] = {0, 4, 8, 10, 10};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(trail->points[i].z, expected[i]) << i;
        EXPECT_FLOAT_EQ(trail->points[i].x, i < 3 ? 1.0f : 0.0f) << i;
    }
    trail->Kill();

    EXPECT_EQ(GunTrack::Spawn(0, 0.02f), nullptr) << "a trail needs a point";
}

TEST_F(GunTrackTest, ABulletFlies5UnitsAnUpdateAndExplodesAfter600UpdatesWithoutAHit)
{
    Gun* gun = Gun::Spawn({0, 0, 0}, 0.0f, 0, 0, 0.0f, 0.0f);
    const TaskHandle handle(gun);
    ASSERT_TRUE(gun->TrailAlive());
    GunTrack* trail = gun->trail;
    const TaskHandle trailHandle(trail);
    EXPECT_EQ(trail->capacity, 30);
    EXPECT_EQ(trail->pointCount, 1) << "the first head at the start";

    gun->Update();
    const Vec3 p = gun->GetPosition();
    // A step has length 5 whatever the direction, and the slight pitch makes y negative.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 5.0f, 1e-5f);
    EXPECT_NEAR(p.y, -5.0f * std::sin(0.01f), 1e-5f) << "pitched 0.01 radians";
    EXPECT_EQ(trail->pointCount, 1) << "heads go on even updates";
    gun->Update();
    EXPECT_EQ(trail->pointCount, 2);

    // Two updates have run and this loop adds 597, which makes 599. Time advances by 0.5 an
    // update, so the next one reaches 300.
    for (int i = 2; i < 599; ++i)
        gun->Update();
    EXPECT_EQ(gun->killRequest, 0);
    gun->Update();
    EXPECT_EQ(gun->killRequest, 1) << "time 300 on the 600th update";
    // The bullet sets its trail fading and drops its hold on it before it ends. The trail then
    // lives on by itself, which is why the test kills it separately.
    EXPECT_EQ(trail->TrailState(), GunTrack::kFading);
    EXPECT_FALSE(gun->TrailAlive()) << "let go";
    Vec3 at{};
    // The bullet serves as the way into the task list, so this search must come before the update
    // that frees it.
    EXPECT_EQ(TakeExplosions(gun, &at), 1);
    EXPECT_NEAR(at.z, gun->GetPosition().z, 1e-3f);
    gun->Update();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(trailHandle.IsValid()) << "the trail fades on alone";
    trail->Kill();
}

TEST_F(GunTrackTest, ASphereHitCutsTheTrailThereExplodesOnceAndAReverseTurnsTheBulletOnce)
{
    Gun* gun = Gun::Spawn({0, 0, 0}, 0.0f, 0, 0, 0.0f, 0.0f);
    GunTrack* trail = gun->trail;
    // Four updates carry the bullet to about z = 20, and its last step covers 15 to 20. Heads were
    // added at the start and on updates 2 and 4.
    for (int i = 0; i < 4; ++i)
        gun->Update();
    Vec3 hit{};
    EXPECT_FALSE(gun->HitSphere(1.0f, {0, 0, 50}, &hit)) << "out of the last step's reach";
    gun->largeBlast = 1;
    // The sphere spans z 16 to 20 close to the path, so the last step enters it at about 16. The
    // newest head, at 20, lies beyond that and is pulled back to the hit.
    ASSERT_TRUE(gun->HitSphere(2.0f, {0, -0.2f, 18}, &hit));
    EXPECT_NEAR(hit.z, 16.0f, 0.1f);
    EXPECT_EQ(gun->killRequest, 1);
    EXPECT_EQ(trail->TrailState(), GunTrack::kFading);
    for (int i = 0; i < trail->pointCount; ++i)
        EXPECT_LE(trail->points[i].z, hit.z + 1e-4f);
    Vec3 at{};
    EXPECT_EQ(TakeExplosions(gun, &at), 1);
    // The same sphere that was just hit is refused now, because the kill request is already set; a
    // second blast cannot follow.
    EXPECT_FALSE(gun->HitSphere(2.0f, {0, -0.2f, 18}, &hit)) << "once asked to end";
    trail->Kill();
    gun->Kill();

    Gun* back = Gun::Spawn({0, 0, 0}, 0.0f, 0, 0, 0.0f, 0.0f);
    const float vz = back->velocity.z;
    EXPECT_TRUE(back->Reverse());
    // The refused second call must leave the velocity alone. Had it turned the bullet again, z
    // would be back at its first value and the next check would fail.
    EXPECT_FALSE(back->Reverse());
    EXPECT_FLOAT_EQ(back->velocity.z, -vz);
    // Killing a bullet is not relied on to end its trail, so the trail goes first, while the
    // bullet still holds the pointer to it.
    back->trail->Kill();
    back->Kill();
}

} // namespace
