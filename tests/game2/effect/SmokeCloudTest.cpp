// The pooled smoke cloud: filling and draining the pool, the puffs' motion, hold and fade, and their look
// under the two blend presets.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/SmokeCloud.h"

namespace {

using SmokeCloudTest = EffectDrawFixture;

// One puff a call, no scatter: colour, speed, acceleration, size, growth, spin, hold and fade as given.
void EmitCloudPuff(SmokeCloud& cloud, const Vec3& direction, uint32_t colour, float speed, float acceleration,
                   float growth, int32_t hold, int32_t fade)
{
    cloud.Emit({0, 0, 0}, direction, {0, 0, 0}, colour, speed, acceleration, 2.0f, growth, 0.0f, 1, hold, fade);
}

TEST_F(SmokeCloudTest, TwentyEmitsOfTenFillAPoolOfAHundredAfterTheTenthAndFadedPuffsComeBack)
{
    SmokeCloud* cloud = SmokeCloud::Create(100);
    SmokeCloud::Puff* const lastOfPool = &cloud->pool[99];
    for (int32_t call = 1; call <= 20; ++call) {
        cloud->Emit({0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 0xffffff80u, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 10, 0, 0);
        EXPECT_EQ(cloud->activeCount, call <= 10 ? call * 10 : 100) << call;
        if (call == 1) {
            EXPECT_EQ(cloud->activeList->next->next->next->next->next->next->next->next->next, lastOfPool)
                << "the last puff of the pool is taken first and the newest heads the active list";
        }
    }
    EXPECT_EQ(cloud->freeList, nullptr);
    // Hold 0 and fade 0: every puff is gone after its first update, and the pool takes emissions again.
    cloud->Update();
    EXPECT_EQ(cloud->activeCount, 0);
    EXPECT_EQ(cloud->activeList, nullptr);
    cloud->Emit({0, 0, 0}, {0, 1, 0}, {0, 0, 0}, 0xffffff80u, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 10, 0, 0);
    EXPECT_EQ(cloud->activeCount, 10);
    cloud->Kill();
}

TEST_F(SmokeCloudTest, APuffHoldsTwiceItsHoldFramesThenFadesOverTwiceItsFadeUpdates)
{
    const struct {
        uint32_t colour;
        int32_t hold, fade;
        int32_t updatesLived;
    } cases[] = {
        {0xffffffc8u, 1, 2, 5}, // alpha 200: held 2 updates (faded once on the second), 50 a step
        {0xffffffc8u, 3, 0, 6}, // no fade: gone at the end of its hold
        {0xffffff00u, 2, 0, 4}, // alpha 0 and no fade still ends
        {0xffffff00u, 2, 5, 4}, // alpha 0 goes at the first fading step
    };
    for (const auto& c : cases) {
        SmokeCloud* cloud = SmokeCloud::Create(4);
        EmitCloudPuff(*cloud, {0, 1, 0}, c.colour, 0.0f, 0.0f, 0.0f, c.hold, c.fade);
        int32_t updates = 0;
        while (cloud->activeCount > 0 && updates < 100) {
            cloud->Update();
            ++updates;
        }
        EXPECT_EQ(updates, c.updatesLived) << c.hold << " " << c.fade;
        cloud->Kill();
    }
}

TEST_F(SmokeCloudTest, APuffFliesAlongItsUnnormalisedDirectionAndANegativeAccelerationStopsIt)
{
    SmokeCloud* cloud = SmokeCloud::Create(2);
    EmitCloudPuff(*cloud, {0, 2, 0}, 0xffffffffu, 1.0f, -1.0f, 0.5f, 10, 10);
    SmokeCloud::Puff* puff = cloud->activeList;
    EXPECT_FLOAT_EQ(puff->acceleration, -0.5f) << "halved on entry";
    cloud->Update();
    EXPECT_FLOAT_EQ(puff->speed, 0.5f);
    EXPECT_FLOAT_EQ(puff->position.y, 1.0f) << "twice the speed: the direction keeps its length";
    cloud->Update();
    cloud->Update();
    EXPECT_FLOAT_EQ(puff->speed, 0.0f) << "clamped, not negative";
    EXPECT_FLOAT_EQ(puff->position.y, 1.0f);
    EXPECT_FLOAT_EQ(puff->size, 2.0f + 3 * 0.25f) << "growth goes on";

    // A paused cloud keeps its puffs as they are.
    cloud->clock.flags |= EffectClock::kPaused;
    const float size = puff->size;
    cloud->Update();
    EXPECT_FLOAT_EQ(puff->size, size);
    cloud->Kill();
}

TEST_F(SmokeCloudTest, SubtractiveBlendDarkensByAlphaWhileAlphaBlendingWritesTheAlpha)
{
    const struct {
        int32_t blend;
        uint32_t drawn;
    } cases[] = {{1, 0x643219ffu}, {3, 0xc864327fu}};
    for (const auto& c : cases) {
        SmokeCloud* cloud = SmokeCloud::Create(1);
        cloud->blendPreset = c.blend;
        EmitCloudPuff(*cloud, {0, 1, 0}, 0xc86432ffu, 0.0f, 0.0f, 0.0f, 1, 1);
        cloud->activeList->alpha = 127.5f;
        Begun().clear();
        cloud->Draw();
        ASSERT_EQ(Begun().size(), 1u);
        ASSERT_EQ(Begun()[0].count, 4u);
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(VertexOf(Begun()[0], i, true).colour, c.drawn) << c.blend;
        EXPECT_EQ(GcRender.blendPreset, 3) << "alpha blending again after the draw";
        // The square of edge 2 faces the camera, turned in the screen plane: corners half a diagonal away.
        const GcVertex v = VertexOf(Begun()[0], 0, true);
        EXPECT_NEAR(v.x * v.x + v.y * v.y, 2.0f, 1e-3f);
        EXPECT_NEAR(v.z, 0.0f, 1e-5f);
        cloud->Kill();
    }
}

TEST_F(SmokeCloudTest, AnEmptyCloudDrawsNothing)
{
    SmokeCloud* cloud = static_cast<SmokeCloud*>(SmokeCloud::CreateDefault());
    EXPECT_EQ(cloud->activeCount, 0);
    cloud->Draw();
    EXPECT_TRUE(Begun().empty());
    cloud->Kill();
}

} // namespace
