// The sniping shot: the owner's sphere, the stage and the time limit end it; a sphere met before the stage
// leaves the ending to the owner, and only a stage hit with no sphere on the way leaves the impact sound;
// its trail follows every second step; the time scale stretches its life; it turns back once.
#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/SniperBullet.h"
#include "game2/effect/GunTrack.h"

namespace {

class SniperBullets : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        UseEffectImages({"hf_shot01.BIN", "hf_shot02.BIN"});
    }
    // A bullet from the origin along +Z at 100 a frame (50 a step).
    static SniperBullet* Shot(float speed = 100.0f)
    {
        return Active(SniperBullet::Create({0, 0, 0}, {0, 0, 1000}, 45, 0, 10.0f, 2, 1.0f, speed));
    }
};

TEST_F(SniperBullets, TheOwnersSphereTheStageAndTheirOrderDecideHowTheBulletEnds)
{
    const struct {
        const char* name;
        float sphereZ; // 0: no owner sphere
        float stageZ;  // 0: no stage sphere
        bool endsInStep;
        bool impactSound;
    } cases[] = {
        {"the owner's sphere before the stage", 30.0f, 45.0f, false, false},
        {"the stage alone", 0.0f, 40.0f, true, true},
        {"the stage before the owner's sphere", 46.0f, 30.0f, true, false},
        {"nothing on the way", 0.0f, 0.0f, false, false},
    };
    for (const auto& c : cases) {
        std::vector<GclfWriter::Node> spheres;
        if (c.stageZ != 0.0f)
            spheres.push_back(ScriptedStage::Sphere("WALL", {0, 0, c.stageZ}, 2.0f));
        ScriptedStage stage(*images, spheres);
        sounds.calls.clear();
        SniperBullet* bullet = Shot();
        const Vec3 centre = {0, 0, c.sphereZ};
        if (c.sphereZ != 0.0f) {
            bullet->sphereCentre = &centre;
            bullet->sphereRadius = 2.0f;
        }
        bullet->Update();
        EXPECT_EQ(bullet->killRequest, c.endsInStep ? 1 : 0) << c.name;
        EXPECT_EQ(SoundCalls("play 2062").size(), c.impactSound ? 1u : 0u) << c.name;
        if (c.sphereZ != 0.0f && !c.endsInStep) {
            Vec3 hit{};
            EXPECT_TRUE(bullet->HitSphere(centre, 2.0f, &hit, false)) << c.name;
            // Tested from the position back toward the previous one: the far side is met first.
            EXPECT_FLOAT_EQ(hit.z, c.sphereZ + 2.0f) << c.name;
            EXPECT_EQ(bullet->killRequest, 1) << c.name;
            EXPECT_FALSE(bullet->HitSphere(centre, 2.0f, &hit, false)) << "a done bullet tests nothing: " << c.name;
        }
        bullet->Kill();
        TaskManager::Flush();
    }
}

TEST_F(SniperBullets, TheTrailHeadFollowsEverySecondStep)
{
    SniperBullet* bullet = Shot();
    GunTrack* trail = bullet->trail;
    ASSERT_NE(trail, nullptr);
    std::vector<int> points;
    for (int i = 0; i < 6; ++i) {
        bullet->Update();
        points.push_back(trail->pointCount);
    }
    EXPECT_EQ(points, (std::vector<int>{1, 2, 2, 3, 3, 4}));
    bullet->Kill();
}

TEST_F(SniperBullets, ItsTimeLimitIsThreeHundredFramesOfItsOwnTimeSoSlowMotionStretchesIt)
{
    const struct {
        float scale;
        int updates;
    } cases[] = {{1.0f, 600}, {0.5f, 1200}};
    FakeActor& shooter = UsePlayer({0, 0, -1000});
    for (const auto& c : cases) {
        DaRidiziVude::gameTimeScale = c.scale;
        SniperBullet* bullet = Shot(1.0f);
        UpdateTimes(bullet, c.updates - 1);
        EXPECT_EQ(bullet->killRequest, 0) << c.scale;
        bullet->Update();
        EXPECT_EQ(bullet->killRequest, 1) << c.scale;
        EXPECT_FLOAT_EQ(bullet->elapsed, 300.0f) << c.scale;
        EXPECT_NEAR(bullet->position.z, 300.0f, 1e-2f) << c.scale;
        bullet->Update();
        EXPECT_EQ(bullet->state, kTaskDying) << "killed at the next update: " << c.scale;
        TaskManager::Flush();
    }
    // While the player steps without the game time scale the bullet keeps whole half steps.
    shooter.specialMode = 1;
    DaRidiziVude::gameTimeScale = 0.5f;
    SniperBullet* bullet = Shot(1.0f);
    bullet->Update();
    EXPECT_FLOAT_EQ(bullet->elapsed, 0.5f);
    bullet->Kill();
}

TEST_F(SniperBullets, ItTurnsBackOnceAndWithoutAnOwnerSphereTestsNoSphere)
{
    SniperBullet* bullet = Shot();
    bullet->Update();
    ASSERT_TRUE(bullet->Deflect({0, 0, 50}));
    EXPECT_EQ(bullet->deflected, 1);
    EXPECT_LT(bullet->velocity.z, -90.0f);
    EXPECT_NE(bullet->velocity.x, 0.0f);
    EXPECT_NE(bullet->velocity.y, 0.0f);
    const Vec3 turned = bullet->velocity;
    EXPECT_FALSE(bullet->Deflect({0, 0, 0}));
    EXPECT_FLOAT_EQ(bullet->velocity.z, turned.z);
    bullet->Update();
    EXPECT_LT(bullet->position.z, 50.0f);
    EXPECT_EQ(bullet->killRequest, 0);
    bullet->Kill();
}

} // namespace
