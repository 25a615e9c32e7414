// The paper bullet: 600 updates of life at normal speed and more in slow motion, successive bullets a
// quarter step apart by the count of bullets made, a scrap and an end where it meets the stage, the
// owner's sphere test, one turn back only, and its model held in the creator's orientation.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "console/mtx/Mtx34.h"
#include "game2/chrfx/CEWPaperBull.h"
#include "game2/model/Model.h"

namespace {

class PaperBullets : public ProjectileFixture {
protected:
    static CEWPaperBull* Shot(const Vec3& target = {0, 0, 100}, float speed = 1.0f)
    {
        Mtx34 turn;
        Mtx34MakeAxisRotation(&turn, 'y', 0.0f);
        return Active(CEWPaperBull::Create({0, 0, 0}, target, turn, 45, 7, 10.0f, 0.0f, speed));
    }
};

TEST_F(PaperBullets, SuccessiveBulletsStartAQuarterStepApartByTheCountOfBulletsMade)
{
    CEWPaperBull::createdCount = 0;
    const float expected[] = {0.25f, 0.5f, 0.75f, 0.0f, 0.25f};
    for (float offset : expected) {
        CEWPaperBull* bullet = Shot({0, 0, 100}, 4.0f);
        EXPECT_FLOAT_EQ(bullet->position.z, 4.0f * offset) << CEWPaperBull::createdCount;
        EXPECT_FLOAT_EQ(bullet->launchPoint.z, 0.0f);
        bullet->Kill();
    }
}

TEST_F(PaperBullets, ItLivesSixHundredUpdatesAtNormalSpeedAndTwiceThatAtHalfSpeed)
{
    UsePlayer({0, 0, -100});
    for (const float scale : {1.0f, 0.5f}) {
        DaRidiziVude::gameTimeScale = scale;
        CEWPaperBull* bullet = Shot();
        const int life = scale == 1.0f ? 600 : 1200;
        UpdateTimes(bullet, life - 1);
        EXPECT_EQ(bullet->killRequest, 0) << scale;
        bullet->Update();
        EXPECT_EQ(bullet->killRequest, 1) << scale;
        bullet->Update();
        EXPECT_EQ(bullet->state, kTaskDying) << scale;
        TaskManager::Flush();
    }
}

TEST_F(PaperBullets, TheStageEndsItAndTheOwnersSphereTestPlaysItsHitSound)
{
    UseEffectImages({});
    {
        ScriptedStage stage(*images, {ScriptedStage::Sphere("WALL", {0, 0, 20}, 2.0f)});
        CEWPaperBull* bullet = Shot({0, 0, 100}, 10.0f);
        int updates = 0;
        while (bullet->killRequest == 0 && updates < 10) {
            bullet->Update();
            ++updates;
        }
        EXPECT_EQ(bullet->killRequest, 1);
        EXPECT_LT(updates, 5) << "ended by the stage, not by age";
        bullet->Kill();
        TaskManager::Flush();
    }
    CEWPaperBull* bullet = Shot({0, 0, 100}, 10.0f);
    UpdateTimes(bullet, 2);
    Vec3 hit{};
    EXPECT_FALSE(bullet->HitTestSphere(1.0f, {5, 0, bullet->position.z}, &hit));
    EXPECT_TRUE(bullet->HitTestSphere(1.0f, {0, 0, bullet->position.z - 1.0f}, &hit));
    EXPECT_EQ(SoundCalls("play 1721").size(), 1u);
    EXPECT_FALSE(bullet->HitTestSphere(1.0f, {0, 0, bullet->position.z - 1.0f}, &hit)) << "once asked to end";
    bullet->Kill();
}

TEST_F(PaperBullets, ReflectTurnsTheBulletOnlyOnceAndAZeroAimStaysFinite)
{
    CEWPaperBull* bullet = Shot({0, 0, 100}, 10.0f);
    const float yaw = bullet->yaw;
    bullet->Reflect({0, 0, 3});
    EXPECT_EQ(bullet->deflected, 1);
    EXPECT_LT(bullet->velocity.z, -9.0f);
    EXPECT_NEAR(bullet->yaw, yaw + 3.1415927f - 0.17453292f, 1e-5f);
    const Vec3 once = bullet->velocity;
    bullet->Reflect({0, 0, 9});
    EXPECT_FLOAT_EQ(bullet->velocity.x, once.x);
    EXPECT_FLOAT_EQ(bullet->position.z, 3.0f);
    bullet->Kill();

    CEWPaperBull* still = Shot({0, 0, 0}, 10.0f);
    UpdateTimes(still, 2);
    EXPECT_TRUE(std::isfinite(still->position.x) && std::isfinite(still->position.z));
    still->Kill();
}

TEST_F(PaperBullets, ItsModelFromThePaperTableHangsInTheCreatorsOrientationTurnedAQuarterAboutZ)
{
    ProjectileStage stage({{"EFFECT_PAPERBULLET", {{"paper.GM2", ProjectileStage::ModelImage()}}}}, {});
    CEWPaperBull* bullet = Shot({0, 0, 100}, 10.0f);
    ASSERT_NE(bullet->model, nullptr);
    // The matrix is set before the step: it holds the position the update began with.
    const Vec3 before = bullet->position;
    bullet->Update();
    // +X of the model comes out along +Y: a quarter turn about Z, then the creator's identity.
    EXPECT_NEAR(bullet->modelMatrix.m[1][0], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(bullet->modelMatrix.m[2][3], before.z);
    EXPECT_GT(bullet->position.z, before.z);
    EXPECT_EQ(bullet->model->useBaseMatrix, 1);
    bullet->Kill();
}

} // namespace
