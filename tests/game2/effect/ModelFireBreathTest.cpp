// The model-based effects: the fire's parameter conversion, its sparks around a single node and along a
// model's bones, the kill request that waits for the sparks; the breath's fades, growth and touch test.
#include <gtest/gtest.h>

#include <vector>

#include "game2/effect/Breath.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/BloodSplash.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/GoreEffectsInstall.h"
#include "game2/effect/ModelFire.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/effect/SimpleObj2.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/geom/SinTable.h"

namespace {

// Effects are spawned on small node models and stepped by hand, fire and sparks separately,
// because a fire hands its sparks to a second task. Keep records a handle for what a test spawns,
// and TearDown kills those handles before the base fixture goes down; the models are members and
// so outlive the tasks that point at them. Some tests end their effect themselves, which is why
// handles are kept and not raw pointers.
class ModelFireBreathTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        BuildSinTable();
    }
    void TearDown() override
    {
        for (TaskHandle& h : made)
            h.Kill();
        EffectDrawFixture::TearDown();
    }
    // Returns its argument unchanged with its own type, so it can wrap a Spawn call. Null passes
    // through unrecorded and is left for the test to check.
    template <typename T>
    T* Keep(T* task)
    {
        if (task != nullptr)
            made.push_back(TaskHandle(task));
        return task;
    }

    std::vector<TaskHandle> made;
    NamedNodeModels models;
};

TEST_F(ModelFireBreathTest, TheCallersParametersConvertToTheFireAndSparkBlocks)
{
    // The caller's parameters are integers, so fractions such as a density of 0.4 or a gravity of
    // 0.038 arise in the conversion.
    const ModelFireBlock b = ModelFire::Convert(ModelFire::kCallersParams);
    EXPECT_FLOAT_EQ(b.density, 0.4f);
    EXPECT_FLOAT_EQ(b.radius, 1.0f);
    EXPECT_EQ(b.sparks.count, 800);
    EXPECT_FLOAT_EQ(b.sparks.gravity, 0.038f);
    EXPECT_FLOAT_EQ(b.sparks.drag, 0.95f);
    EXPECT_EQ(b.sparks.holdMax, 5);
    EXPECT_EQ(b.sparks.fadeOutMin, 25);
    EXPECT_FLOAT_EQ(b.sparks.speedMax, 0.3f);
    EXPECT_FLOAT_EQ(b.sparks.riseMin, 0.15f);
    EXPECT_FLOAT_EQ(b.sparks.sizeMax, 2.7f);
    EXPECT_EQ(b.sparks.colour, 0xDC3217FFu);
    EXPECT_EQ(b.sparks.jitter, 15);
    EXPECT_EQ(b.sparks.texture, EffectClassTexture(ModelFire::kClassIndex, 0));
    EXPECT_EQ(b.sparks.columns, 4);
    EXPECT_EQ(b.sparks.rows, 4);
}

TEST_F(ModelFireBreathTest, ASingleNodeFireGainsBetweenHalfAndAllOfItsDensityOverTheCubeAndKeepsTheSphere)
{
    Model* model = models.Make({{"HAND", {0, 20, 0}}});
    ModelNode* hand = model->FindNode("HAND", 0);
    // A node confines the fire to a sphere near it; the null node used further down spreads it
    // along the bones. The final -1 means no sound.
    ModelFire* fire = Keep(ModelFire::Spawn(ModelFire::kCallersParams, model, hand, -1));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->soundHandle, 0u) << "no sound without a sound id";
    float candidates = 0.0f;
    for (int i = 0; i < 200; ++i) {
        fire->Update();
        // Each tick adds density x (2r)^2 with the density between 0.2 and 0.4.
        EXPECT_GE(fire->density, 0.2f - 1e-6f);
        EXPECT_LE(fire->density, 0.4f + 1e-6f);
        // With radius 1, (2r)^2 is 4, so a tick adds between 0.8 and 1.6 candidates.
        candidates += fire->density * 4.0f;
        // Only whole candidates are spent and the fraction is carried over. Without the carry, a
        // tick worth 0.8 would count for nothing.
        EXPECT_LT(fire->carry, 1.0f);
    }
    // At most 320 candidates arise in 200 ticks, well below the room for 800 sparks, so the limit
    // cannot distort the ratio.
    const int32_t sparks = fire->sparks->GetCount();
    // About 52 % of the cube's points lie in the sphere.
    EXPECT_GT(float(sparks), candidates * 0.35f);
    EXPECT_LT(float(sparks), candidates * 0.7f);
    // The sphere's centre lies 2 below the node, at y = 18, and its radius is 1, so live sparks
    // stay between 17 and 19.
    fire->sparks->EachLive([](SimpleObj3Particle* p) {
        EXPECT_LE(p->position.y, 20.0f - 2.0f + 1.0f);
        EXPECT_GE(p->position.y, 20.0f - 2.0f - 1.0f);
    });
}

TEST_F(ModelFireBreathTest, ABoneFireTakesTheModelsHeightSpanAsItsLevelAndALowerFactorThickensIt)
{
    Model* model = models.Make({{"HIP", {0, 2, 0}}, {"HEAD", {0, 12, 0}}});
    // The level is the height span times the factor: 12 x 0.5 = 6. Halving the factor also adds
    // 0.075 to both ends of the density range.
    const struct {
        float factor;
        float level;
        float extra;
    } cases[] = {{1.0f, 12.0f, 0.0f}, {0.5f, 6.0f, 0.075f}};
    for (const auto& c : cases) {
        ModelFire* fire = Keep(ModelFire::Spawn(ModelFire::kCallersParams, model, nullptr, -1));
        // The factor has to be set before Update, which works out the span, the level and the
        // density.
        fire->SetLevel(c.factor);
        fire->Update();
        // The nodes hang under a root at the origin: the span runs from 0 to the head.
        EXPECT_NEAR(fire->fireLevel, c.level * (fire->highest - fire->lowest) / 12.0f, 1e-4f);
        EXPECT_NEAR(fire->highest - fire->lowest, 12.0f, 1e-4f);
        EXPECT_GE(fire->density, 0.2f + c.extra - 1e-6f);
        EXPECT_LE(fire->density, 0.4f + c.extra + 1e-6f);
    }
}

TEST_F(ModelFireBreathTest, AFireAskedToEndLivesUntilItsLastSparkHasFaded)
{
    Model* model = models.Make({{"HAND", {0, 0, 0}}});
    ModelFire* fire = Keep(ModelFire::Spawn(ModelFire::kCallersParams, model, model->FindNode("HAND", 0), -1));
    const TaskHandle fireHandle(fire);
    const TaskHandle sparksHandle(fire->sparks);
    // One spark is placed by hand so that the fire has something to wait for.
    ASSERT_TRUE(fire->sparks->Emit({0, 0, 0}));
    fire->killRequest = 1;
    // The request is seen here, but a live spark holds the fire back.
    fire->Update();
    EXPECT_TRUE(fireHandle.IsValid());
    // Only the sparks are stepped, so the fire adds no new ones and can end at its next update.
    while (fire->sparks->GetCount() > 0)
        fire->sparks->Update();
    fire->Update();
    EXPECT_FALSE(fireHandle.IsValid());
    EXPECT_FALSE(sparksHandle.IsValid()) << "its sparks end with it";

    // All parameters at zero convert to a spark count of zero, for which Spawn gives null.
    int32_t none[kModelFireParamValues] = {};
    EXPECT_EQ(ModelFire::Spawn(none, model, nullptr, -1), nullptr) << "no room for a spark";
    EXPECT_EQ(ModelFire::Spawn(nullptr, model, nullptr, -1), nullptr);
}

TEST_F(ModelFireBreathTest, ABreathFadesInSwellsEveryTickAndFadesOutAfterItsStop)
{
    Breath* breath = Keep(Breath::Spawn(1, 2, 3));
    ASSERT_NE(breath, nullptr);
    const TaskHandle handle(breath);
    int ticks = 0;
    while (breath->state == Breath::kFadingIn && ticks < 20) {
        breath->Update();
        ++ticks;
    }
    // Six updates complete the fade-in, and growth runs during them too, which is why the scale
    // check below counts 6 + 10 = 16 ticks.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(breath->alpha, 255.0f);
    for (int i = 0; i < 10; ++i)
        breath->Update();
    EXPECT_NEAR(breath->scale, 1.0f + 16 * 0.2f, 1e-4f) << "a never-stopped breath keeps growing";
    // Without this call the breath stays at full alpha and keeps growing; Disperse starts the
    // fade-out.
    breath->Disperse();
    int fading = 0;
    while (breath->killRequest == 0 && fading < 40) {
        breath->Update();
        ++fading;
    }
    EXPECT_EQ(fading, 26);
    EXPECT_EQ(breath->state, Breath::kDone);
    // The end of the fade only raises the kill request; the task goes away on the following
    // update.
    breath->Update();
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(ModelFireBreathTest, ABreathTouchesWhatLiesWithinItsSwollenRadius)
{
    Breath* breath = Keep(Breath::Spawn(0, 0, 0));
    // Scale 2 gives a radius of 32, so each unit of scale is worth 16.
    breath->scale = 2.0f;
    // Touching means closer than both radii together. The second case lies at exactly 32 + 1 = 33
    // and does not touch; the third does, since 34 is less than 34.5.
    const struct {
        Vec3 point;
        float radius;
        bool touching;
    } cases[] = {{{30, 0, 0}, 1.0f, true}, {{33, 0, 0}, 1.0f, false}, {{0, 34, 0}, 2.5f, true}, {{0, 0, -40}, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(breath->IsTouching(c.point, c.radius), c.touching) << c.point.x << " " << c.point.y;
    EXPECT_FLOAT_EQ(breath->Radius(), 32.0f);
    EXPECT_FLOAT_EQ(breath->Centre().x, 0.0f);
}

TEST_F(ModelFireBreathTest, TheBodyEffectsMakeVanishingBloodThePlayersFireAndABreath)
{
    GameBodyEffects maker;
    // The node name BLD07 leads to row 7 of the splash table, whose top speed is then multiplied
    // by the last argument, 2.
    Model* wounded = models.MakeMesh("BLD07", {0, 0, 0, 1, 0, 0, 0, 1, 0});
    Task* blood = maker.SpawnBloodAtNode(wounded, wounded->FindNode("BLD07", 0), -5.0f, 2.0f);
    ASSERT_NE(blood, nullptr);
    made.push_back(TaskHandle(blood));
    // The maker returns a plain Task, so the class index is checked before the cast that relies on
    // it.
    ASSERT_EQ(blood->classIndex, BloodSplash::kClassIndex);
    const BloodSplash* splash = static_cast<BloodSplash*>(blood);
    EXPECT_EQ(splash->drops->vanish, 1);
    EXPECT_FLOAT_EQ(splash->drops->floorHeight, -5.0f);
    EXPECT_FLOAT_EQ(splash->speedMax, BloodSplashTable[7].speedMax * 2.0f);
    Model* body = models.Make({{"HIP", {0, 2, 0}}});
    // HIP names no splash row, so no blood is made and the result is null.
    EXPECT_EQ(maker.SpawnBloodAtNode(body, body->FindNode("HIP", 0), 0.0f, 1.0f), nullptr);

    Task* fire = maker.SpawnModelFire(body, nullptr);
    ASSERT_NE(fire, nullptr);
    made.push_back(TaskHandle(fire));
    EXPECT_EQ(static_cast<ModelFire*>(fire)->soundId, GameBodyEffects::kPlayerFireSound);
    EXPECT_FLOAT_EQ(static_cast<ModelFire*>(fire)->block.density, 0.4f);
    BreathEffect* breath = maker.CreateBreath({1, 2, 3}, {0, 0, 1});
    ASSERT_NE(breath, nullptr);
    // The maker returns the BreathEffect interface, so it is cast to Breath to get the task that a
    // handle needs.
    made.push_back(TaskHandle(static_cast<Breath*>(breath)));
    EXPECT_FLOAT_EQ(breath->Centre().y, 2.0f);
}

} // namespace
