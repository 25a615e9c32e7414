// The homing missile: it moves 0.1 in its first update and reaches its top speed of 8 after about 80 steps,
// starts its flame on its first step, heads straight at its target, explodes on the stage with the
// ground's reaction beneath, answers its owner's sphere test once, and keeps its heading with its target
// on its own position.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/MoeMissile.h"
#include "support/game2/FakeCameraShake.h"
#include "support/game2/FakeMissileEffects.h"

namespace {

// Drives the missile one update at a time with no frame loop, so every expectation is tied to an
// exact step count. The two fakes record the flames, ripples and ground marks a missile asks for
// and stand ready before a test body creates one. Each test creates a missile, makes it active,
// steps it and reads its fields directly. Because it was made active first, those fields can still
// be read after the missile has ended, up to the next flush.
class MoeMissiles : public ProjectileFixture {
protected:
    FakeMissileFlames flames;
    FakeMissileGround ground;
};

TEST_F(MoeMissiles, ItMovesATenthFirstIsCappedAtEightAfterAboutEightyStepsAndStartsItsFlameAtTheFirstStep)
{
    MoeMissile* missile = Active(MoeMissile::Create({0, 0, 0}, nullptr, 0.0f));
    auto* flame = static_cast<FakeMissileFlames::Flame*>(missile->trail);
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->emitting);
    EXPECT_EQ(flames.colours, std::vector<uint32_t>{0xFF003CFFu});
    missile->Update();
    EXPECT_NEAR(missile->position.z, 0.1f, 1e-6f);
    EXPECT_TRUE(flame->emitting);
    EXPECT_EQ(flame->emitted, 1);
    EXPECT_NEAR(flame->lastDirection.z, -0.1f, 1e-6f);
    EXPECT_NEAR(flame->lastPosition.z, 0.1f, 1e-6f) << "the flame is moved onto the missile";
    // One update has already run, so this brings the total to 80, and the speed is the sum of 80
    // additions of 0.1.
    UpdateTimes(missile, 79);
    // Eighty tenths added in single precision land just short of 8; the next step meets the cap exactly.
    EXPECT_NEAR(missile->speed, 8.0f, 1e-4f);
    EXPECT_LT(missile->speed, 8.0f);
    missile->Update();
    EXPECT_EQ(missile->speed, 8.0f);
    missile->Update();
    EXPECT_EQ(missile->speed, 8.0f);
    missile->Kill();
    EXPECT_EQ(flame->state, kTaskDying) << "the flame goes with the missile";
}

TEST_F(MoeMissiles, ItTurnsItsYawStraightAtItsTargetAndBendsItsPitchAFraction)
{
    FakeActor& target = UsePlayer({100, 0, 0});
    MoeMissile* missile = Active(MoeMissile::Create({0, 0, 0}, &target, 0.0f));
    missile->Update();
    EXPECT_NEAR(missile->yaw, 1.5707964f, 1e-5f) << "a quarter turn to +X at once";
    EXPECT_FLOAT_EQ(missile->pitch, 0.0f);
    missile->Update();
    EXPECT_GT(missile->position.x, 0.0f);
    // Straight overhead the wanted pitch is nearly a quarter turn, 1.57, and a twentieth of that
    // is about 0.079, hence the bound of 0.1. The 0.001 in z keeps a small horizontal offset for
    // the yaw.
    target.position = {missile->position.x, 100, missile->position.z + 0.001f};
    missile->Update();
    EXPECT_NE(missile->pitch, 0.0f);
    EXPECT_LT(std::fabs(missile->pitch), 0.1f) << "only a twentieth of the way";
    EXPECT_TRUE(std::isfinite(missile->yaw));
    // A target on the missile's own position leaves the heading alone.
    target.position = missile->position;
    const float before = missile->yaw;
    const float pitchBefore = missile->pitch;
    // Steer is called on its own because an Update would also move the missile off the point it is
    // being steered at.
    missile->Steer(missile->position);
    EXPECT_FLOAT_EQ(missile->yaw, before);
    EXPECT_FLOAT_EQ(missile->pitch, pitchBefore);
    missile->Kill();
}

TEST_F(MoeMissiles, TheStageMakesItExplodeWithTheGroundsReactionAndEndAtTheNextUpdate)
{
    FakeCameraShake shakes;
    UseEffectImages({});
    // Each row pairs a ground material with the reaction it must give: 0 leaves one mark, 1 one
    // ripple, 2 and -1 neither. Sound and shake are expected in every row.
    const struct {
        const char* name;
        int32_t material;
        size_t marks;
        size_t ripples;
    } cases[] = {{"marked ground", 0, 1, 0}, {"water", 1, 0, 1}, {"other ground", 2, 0, 0}, {"no ground", -1, 0, 0}};
    for (const auto& c : cases) {
        // The wall's near side lies at z = 3. The steps grow by 0.1, so the missile's centre is at
        // 2.8 after seven updates and 3.6 after eight; the limit of 20 only ends the loop if no
        // hit comes.
        ScriptedStage stage(*images, {ScriptedStage::Sphere("WALL", {0, 0, 4}, 1.0f)});
        ground.material = c.material;
        ground.height = -3.0f;
        ground.marks.clear();
        flames.ripples.clear();
        sounds.calls.clear();
        shakes.starts.clear();
        MoeMissile* missile = Active(MoeMissile::Create({0, 0, 0}, nullptr, 0.0f));
        int updates = 0;
        while (missile->killRequest == 0 && updates < 20) {
            missile->Update();
            ++updates;
        }
        EXPECT_EQ(missile->killRequest, 1) << c.name;
        EXPECT_EQ(SoundCalls("play 1928").size(), 1u) << c.name;
        ASSERT_EQ(shakes.starts.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(shakes.starts[0].second, 0.3f) << c.name;
        ASSERT_EQ(ground.marks.size(), c.marks) << c.name;
        if (c.marks == 1) {
            EXPECT_FLOAT_EQ(ground.marks[0].value, 0.32f) << c.name;
            EXPECT_FLOAT_EQ(ground.marks[0].point.y, -3.0f) << c.name;
        }
        ASSERT_EQ(flames.ripples.size(), c.ripples) << c.name;
        if (c.ripples == 1) {
            EXPECT_FLOAT_EQ(flames.ripples[0].y, -15.7f) << c.name;
        }
        // The explosion merely sets killRequest; this further update turns it into the dying
        // state, which must be read before the flush releases the task.
        missile->Update();
        EXPECT_EQ(missile->state, kTaskDying) << c.name;
        TaskManager::Flush();
    }
}

TEST_F(MoeMissiles, TheOwnersSphereTestAnswersOnceAndWithoutCollisionTheStageNeverStopsIt)
{
    MoeMissile* missile = Active(MoeMissile::Create({0, 0, 0}, nullptr, 0.0f));
    // By now the missile is near z = 484 (324 over the first 80 updates, then 20 of 8), so the
    // spheres below take their z from it.
    UpdateTimes(missile, 100);
    EXPECT_EQ(missile->killRequest, 0);
    Vec3 hit{};
    // A miss must not use up the single answer: the sphere 5 to the side fails, and the centred
    // one after it still hits.
    EXPECT_FALSE(missile->HitTestSphere(1.0f, {5, 0, missile->position.z}, &hit));
    EXPECT_TRUE(missile->HitTestSphere(1.0f, {0, 0, missile->position.z}, &hit));
    EXPECT_EQ(SoundCalls("play 1928").size(), 1u);
    EXPECT_FALSE(missile->HitTestSphere(1.0f, {0, 0, missile->position.z}, &hit));
    EXPECT_EQ(SoundCalls("play 1928").size(), 1u);
    missile->Kill();
}

} // namespace
