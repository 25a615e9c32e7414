// The stone attack: it launches 61 frames after its loop motion starts, glowing its owner and gathering
// streaks first; a stage hit spends it without ending it, and a spent stone answers no sphere; a step into
// the target point skips the rest of that update; it ends once its counter passes 600; without its model
// it stays inert.
#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/AstStoneAtk.h"
#include "game2/model/Model.h"
#include "support/game2/FakeCameraShake.h"

namespace {

class StoneAttacks : public ProjectileFixture {
protected:
    std::unique_ptr<ProjectileStage> Stage(std::vector<GclfWriter::Node> spheres = {})
    {
        return std::make_unique<ProjectileStage>(
            std::vector<ProjectileStage::Table>{
                {"EFFECT_STONE_ATTACK_MODEL", {{"stone.GM2", ProjectileStage::ModelImage()}}}},
            spheres);
    }
    FakeCameraShake shakes;
};

TEST_F(StoneAttacks, ItLaunchesSixtyOneFramesAfterItsLoopMotionStartsAfterTheGlowAndTheStreaks)
{
    auto stage = Stage();
    const Vec3 target = {0, 0, 200};
    AstStoneAtk* stone = Active(AstStoneAtk::Create({0, 0, 0}, &target, 0, nullptr));
    ASSERT_NE(stone->model, nullptr);
    EXPECT_EQ(SoundCalls("play 2076").size(), 1u);
    // The creation's own update found no "in" motion playing: the loop motion started and the count with it.
    EXPECT_EQ(stone->motionIndex, 1);
    EXPECT_EQ(stone->frameCounter, 0);
    int glowAt = 0, launchAt = 0;
    for (int i = 1; i <= 70 && launchAt == 0; ++i) {
        stone->Update();
        if (glowAt == 0 && stone->glowing == 1)
            glowAt = i;
        if (stone->phase == AstStoneAtk::kFlying)
            launchAt = i;
    }
    EXPECT_EQ(glowAt, 31);
    EXPECT_EQ(launchAt, 61);
    EXPECT_EQ(SoundCalls("play 2077").size(), 1u);
    EXPECT_EQ(SoundCalls("play 2884").size(), 1u);
    EXPECT_EQ(SoundCalls("play 2078").size(), 1u);
    EXPECT_EQ(shakes.starts.size(), 62u) << "a shake every rising update, the creation's included";
    EXPECT_EQ(SoundCalls("play 2885").size(), 1u) << "one rising sound";
    EXPECT_EQ(SoundCalls("stop").size(), 1u) << "stopped at the launch";
    stone->Update();
    EXPECT_FLOAT_EQ(stone->position.z, 5.0f);
    stone->Kill();
}

TEST_F(StoneAttacks, AStageHitSpendsTheStoneWhichFliesOnAnswersNoSphereAndEndsAfterSixHundredFrames)
{
    auto stage = Stage({ScriptedStage::Sphere("ROCK", {0, 0, 30}, 3.0f)});
    const Vec3 target = {0, 0, 1000};
    AstStoneAtk* stone = Active(AstStoneAtk::Create({0, 0, 0}, &target, 0, nullptr));
    UpdateTimes(stone, 61);
    ASSERT_EQ(stone->phase, AstStoneAtk::kFlying);
    Vec3 hit{};
    EXPECT_FALSE(stone->HitTestSphere({0, 0, 200}, 2.0f, &hit));
    UpdateTimes(stone, 6);
    EXPECT_EQ(stone->killRequest, 1) << "spent";
    EXPECT_EQ(SoundCalls("play 2892").size(), 1u);
    EXPECT_FALSE(stone->HitTestSphere(stone->position, 2.0f, &hit)) << "a spent stone answers no sphere";
    const float z = stone->position.z;
    stone->Update();
    EXPECT_FLOAT_EQ(stone->position.z, z + 5.0f) << "it flies on";
    EXPECT_EQ(SoundCalls("play 2892").size(), 1u) << "and hits the stage no more";
    while (stone->frameCounter < 600)
        stone->Update();
    EXPECT_NE(stone->state, kTaskDying);
    stone->Update();
    EXPECT_EQ(stone->state, kTaskDying);
}

TEST_F(StoneAttacks, AStepIntoTheTargetPointSkipsTheRestOfThatUpdateAndTheStoneFliesOnPastIt)
{
    auto stage = Stage();
    const Vec3 target = {0, 0, 11};
    AstStoneAtk* stone = Active(AstStoneAtk::Create({0, 0, 0}, &target, 0, nullptr));
    UpdateTimes(stone, 61);
    stone->Update(); // z 5
    EXPECT_FLOAT_EQ(stone->model->position.z, 5.0f);
    stone->Update(); // z 10: within the square root of 10 of the target
    EXPECT_FLOAT_EQ(stone->position.z, 10.0f);
    EXPECT_FLOAT_EQ(stone->model->position.z, 5.0f) << "the model stays where it was";
    stone->Update();
    EXPECT_FLOAT_EQ(stone->position.z, 15.0f);
    EXPECT_FLOAT_EQ(stone->model->position.z, 15.0f);
    stone->Kill();
}

TEST_F(StoneAttacks, WithoutItsModelTheStoneOnlyCountsFrames)
{
    const Vec3 target = {0, 0, 100};
    AstStoneAtk* stone = Active(AstStoneAtk::Create({0, 0, 0}, &target, 3, nullptr));
    EXPECT_EQ(stone->model, nullptr);
    UpdateTimes(stone, 700);
    EXPECT_EQ(stone->frameCounter, 701);
    EXPECT_EQ(stone->phase, AstStoneAtk::kRising);
    EXPECT_TRUE(shakes.starts.empty());
    EXPECT_NE(stone->state, kTaskDying) << "inert until its owner kills it";
    stone->Kill();
}

} // namespace
