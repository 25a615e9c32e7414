// Enemy bullets and thrown knives: their flight, their end on the stage, on the player or at the end of
// their time, and the light of a shot.
#include <gtest/gtest.h>

#include "game2/enemy/EnemyBullets.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/StageCollisionModel.h"
#include "EnemyAttackFixture.h"

namespace {

using EnemyBullets = EnemyAttackFixture;

// One update pass: every live task updates once; a killed one is freed at the pass's end.
void Tick()
{
    TaskManager::UpdatePass();
}

TEST_F(EnemyBullets, BulletsAndKnivesFlyStraightForTwentyFramesThenEndWhereTheyAre)
{
    struct Case {
        const char* name;
        bool knife;
        float perFrame;
    };
    // A full-speed update moves the bullet 166.66665 units and the knife 5, so twenty updates
    // carry them about 3333.33 and 100 units.
    const Case cases[] = {{"bullet", false, 166.66665f}, {"knife", true, 5.0f}};
    for (const Case& c : cases) {
        effectTrace.calls.clear();
        const Vec3 from{0, 0, 0}, toward{0, 0, 1000};
        EnemyBullet* shot = c.knife ? static_cast<EnemyBullet*>(EffectKnife::Create(from, toward))
                                    : static_cast<EnemyBullet*>(GeneralBullet::Create(from, toward));
        ASSERT_NE(shot, nullptr) << c.name;
        // Taken while the task is live. Once a pass frees the task, shot dangles and only the
        // handle may still be asked.
        const TaskHandle handle(shot);
        EXPECT_EQ(effectTrace.Text(), "trail 30 0.05 trail-colour 255 190 200 100 trail-head 0 0 0") << c.name;
        Tick();
        EXPECT_NEAR(shot->position.z, c.perFrame, 1e-3f) << c.name;
        for (int frame = 2; frame <= 20; ++frame)
            Tick();
        // Each full update adds 0.5 to the age, so twenty give 10. A shot at exactly 10 is not yet
        // finished; the next update ends it.
        EXPECT_EQ(shot->age, 10.0f) << c.name;
        EXPECT_NEAR(shot->position.z, 20 * c.perFrame, 0.01f) << c.name;
        EXPECT_EQ(shot->finished, 0) << c.name;
        EXPECT_EQ(effects.heads.size(), 11u) << "the start, then every second step";
        // Both cases share this list, so without the clearing the knife's count would start from
        // the bullet's 11 heads.
        effects.heads.clear();
        effectTrace.calls.clear();
        Tick();
        EXPECT_EQ(shot->finished, 1) << c.name;
        // rfind from position 0 can match only at the start of the text, so a result of 0 means
        // that the first call begins with this prefix. The z is left out because it differs
        // between the two shots.
        EXPECT_EQ(effectTrace.calls.front().rfind("spark 0 0 ", 0), 0u) << effectTrace.Text();
        EXPECT_EQ(effectTrace.Count("trail-fade"), 1) << c.name;
        EXPECT_TRUE(handle.IsValid()) << "it kills itself on its next update";
        Tick();
        EXPECT_FALSE(handle.IsValid()) << c.name;
        EXPECT_EQ(Sounds(), "") << "the end of its time makes no sound";
    }
}

TEST_F(EnemyBullets, AShotWaitsWhileTheWorldIsHeldAndSlowMotionSlowsItUnlessThePlayersSpecialStateRuns)
{
    GeneralBullet* shot = GeneralBullet::Create({0, 0, 0}, {0, 0, 1000});
    ASSERT_NE(shot, nullptr);
    player.frozen = true;
    Tick();
    Tick();
    EXPECT_EQ(shot->position.z, 0.0f);
    EXPECT_EQ(shot->age, 0.0f) << "a held frame does not count";
    player.frozen = false;
    Tick();
    EXPECT_NEAR(shot->position.z, 166.66665f, 1e-3f);

    // Half the time scale halves both the step and the ageing: z goes from 166.67 to 250, and the
    // age from 0.5 to 0.75.
    DaRidiziVude::gameTimeScale = 0.5f;
    Tick();
    EXPECT_NEAR(shot->position.z, 250.0f, 1e-3f);
    EXPECT_EQ(shot->age, 0.75f);
    player.specialState = 1;
    Tick();
    EXPECT_NEAR(shot->position.z, 416.66666f, 1e-2f);
}

TEST_F(EnemyBullets, AShotIntoAWallEndsThereOnItsNextUpdateWithTheImpactSound)
{
    LoadStageCollision();
    // The wall stands at x = 100, inside the first step from 0 to 166.67, so one update is enough
    // to find it.
    StageWall wall(100.0f, -50.0f, 50.0f);
    GeneralBullet* shot = GeneralBullet::Create({0, 0, 0}, {1000, 0, 0});
    ASSERT_NE(shot, nullptr);
    const TaskHandle handle(shot);
    Tick();
    EXPECT_EQ(shot->hit, 1);
    EXPECT_EQ(shot->hitKind, 0);
    EXPECT_NEAR(shot->hitPoint.x, 100.0f, 1e-3f);
    // hitDistance holds the square of the distance, here 100 * 100, so whatever is compared with
    // it must be squared too.
    EXPECT_NEAR(shot->hitDistance, 10000.0f, 0.5f);
    EXPECT_EQ(Sounds(), "");
    effectTrace.calls.clear();
    // The first update only records the hit; this one plays it out. Spark and trail end use the
    // hit point at x = 100, while the sound is placed at the shot's own position, 166.667.
    Tick();
    EXPECT_EQ(effectTrace.Text(), "spark 100 0 0 1 ff0078ff 15 16 trail-shorten 100 0 0 trail-fade");
    EXPECT_EQ(effects.sparkDirection.x, -1.0f) << "the spark flies back against the shot";
    EXPECT_EQ(Sounds(), "play 1032 at 166.667,0,0 category 0");
    EXPECT_NEAR(shot->position.x, 166.66665f, 1e-3f) << "it moved no further";
    Tick();
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(EnemyBullets, AShotStoppedByThePlayerEndsSilentlyAndTheNearestEndPointDecides)
{
    // Down +Z from z = -50: the first step reaches z = 116.67.
    GeneralBullet* shot = GeneralBullet::Create({0, 10, -50}, {0, 10, 1000});
    ASSERT_NE(shot, nullptr);
    Tick();
    EXPECT_TRUE(shot->TestHitSphere({0, 10, 60}, 10.0f));
    EXPECT_EQ(shot->hitKind, 1);
    EXPECT_NEAR(shot->hitPoint.z, 50.0f, 1e-3f);
    // This sphere's front, z = -10, is nearer to the start than the recorded 50, so distance alone
    // would let it win. The hitKind of 1 is what shuts it out.
    EXPECT_FALSE(shot->TestHitSphere({0, 10, 0}, 10.0f)) << "a player hit is not tested again";
    EXPECT_NEAR(shot->hitPoint.z, 50.0f, 1e-3f);
    effectTrace.calls.clear();
    Tick();
    EXPECT_EQ(shot->finished, 1);
    EXPECT_EQ(effectTrace.Text(), "spark 0 10 50 1 ff0078ff 15 16 trail-shorten 0 10 50 trail-fade");
    EXPECT_EQ(Sounds(), "") << "a shot that stops on the player makes no impact sound";

    // Against a stage point found first: a nearer contact replaces it, a farther one does not.
    GeneralBullet* second = GeneralBullet::Create({0, 10, -50}, {0, 10, 1000});
    ASSERT_NE(second, nullptr);
    second->Step();
    second->hit = 1;
    second->hitKind = 0;
    second->hitPoint = {0, 10, 30};
    // From z = -50 to 30 is 80, stored as 6400. The sphere at 60 is touched at z = 50, 100 away
    // (10000), and loses; the one at 10 is touched at z = 0, 50 away (2500), and wins.
    second->hitDistance = 80.0f * 80.0f;
    EXPECT_FALSE(second->TestHitSphere({0, 10, 60}, 10.0f)) << "beyond the stage point";
    EXPECT_EQ(second->hitKind, 0);
    EXPECT_TRUE(second->TestHitSphere({0, 10, 10}, 10.0f)) << "short of the stage point";
    EXPECT_EQ(second->hitKind, 1);
    EXPECT_NEAR(second->hitPoint.z, 0.0f, 1e-3f);
}

TEST_F(EnemyBullets, AShotWhoseTrailCannotBeMadeIsNeverFired)
{
    // Both Create functions answer null when no trail can be made, so a caller must check the
    // result before using it.
    effects.makesTrails = false;
    const uint32_t serial = TaskManager::NextSerial();
    EXPECT_EQ(GeneralBullet::Create({0, 0, 0}, {0, 0, 100}), nullptr);
    EXPECT_EQ(EffectKnife::Create({0, 0, 0}, {0, 0, 100}), nullptr);
    EXPECT_EQ(manager->flashLength, 0) << "no flash for a shot that never flew";
    EXPECT_NE(TaskManager::NextSerial(), serial) << "the tasks were made, then killed";
}

TEST_F(EnemyBullets, AGunShotFlashesTheLightAtItsStartAndAKnifeDoesNot)
{
    // The knife has to go first: a bullet's flash would leave flashLength at 1200, and the check
    // for 0 would no longer tell anything about the knife.
    ASSERT_NE(EffectKnife::Create({0, 0, 0}, {0, 0, 100}), nullptr);
    EXPECT_EQ(manager->flashLength, 0);
    ASSERT_NE(GeneralBullet::Create({5, 6, 7}, {0, 0, 100}), nullptr);
    EXPECT_EQ(manager->flashLength, 1200);
    EXPECT_EQ(manager->flashColour, 0x78783cffu);
    EXPECT_EQ(manager->flashRange, 20.0f);
    EXPECT_EQ(manager->flashPriority, 3);
}

TEST_F(EnemyBullets, AnExplosiveShotAddsAnExplosionToItsSparkAndATargetHitLetsTheShotFlyOn)
{
    GeneralBullet* shot = GeneralBullet::Create({0, 0, 0}, {0, 0, 1000});
    ASSERT_NE(shot, nullptr);
    shot->impactExplosion = 1;
    // This update covers z = 0 to 166.67, and the triangle tests below run against that stretch:
    // 100 lies on it, 500 does not.
    Tick();
    effectTrace.calls.clear();
    // An upright target across the path at z = 100.
    EXPECT_TRUE(shot->TestHitTriangle({-25, -30, 100}, {25, -30, 100}, {0, 30, 100}));
    // A target hit acts within the test call instead of on the next update, and ends the trail
    // before the spark, the reverse of a stage or player hit.
    EXPECT_EQ(effectTrace.Text(), "trail-shorten 0 0 100 trail-fade spark 0 0 100 1 ff0078ff 15 16 "
                                  "explosion 0 0 100 1 60 ff4664e6 12 15 1 1");
    EXPECT_EQ(shot->hit, 0);
    EXPECT_EQ(shot->finished, 0);
    EXPECT_EQ(shot->trail, nullptr);
    EXPECT_FALSE(shot->TestHitTriangle({-25, -30, 500}, {25, -30, 500}, {0, 30, 500})) << "beyond this step";
}

} // namespace
