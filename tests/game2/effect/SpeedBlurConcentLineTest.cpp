// The speed blur (its alpha from the strength, the skipped first draw, the passes and the enlarged copy)
// and the concentration lines (their random draws, five new lines an update, the wedge's shape and fade,
// and the slot freed by the twentieth update after its line).
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/ConcentLine.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/FilmFilter.h"
#include "game2/effect/SpeedBlur.h"
#include "game2/system/util/GameRandom.h"

namespace {

class SpeedBlurTest : public EffectDrawFixture {
protected:
    void TearDown() override
    {
        blur->Kill();
        EffectDrawFixture::TearDown();
    }

    SpeedBlur* blur = SpeedBlur::Create();
};

TEST_F(SpeedBlurTest, TheAlphaFollowsTheStrengthUpTo200)
{
    struct Case {
        float strength;
        uint32_t alpha;
    };
    for (const Case c : {Case{1.0f, 126}, Case{0.5f, 63}, Case{200.0f / 126.0f, 200}, Case{1.6f, 200}, Case{3.0f, 200},
                         Case{0.0f, 0}}) {
        blur->strength = c.strength;
        EXPECT_EQ(blur->Alpha(), c.alpha) << c.strength;
    }
}

TEST_F(SpeedBlurTest, AStartedBlurSkipsItsFirstDrawThenLaysTheEnlargedCopyOverOncePerPass)
{
    EXPECT_EQ(blur->flags, SpeedBlur::kInitialFlags);
    EXPECT_FALSE(blur->IsOn());
    Begun().clear();
    blur->Draw();
    EXPECT_TRUE(Begun().empty()) << "off";

    ASSERT_TRUE(blur->Start(1.0f, 10.0f, 2));
    blur->Draw();
    EXPECT_TRUE(Begun().empty()) << "the first draw after the start";
    EXPECT_EQ(blur->skipFrame, 0);
    blur->Draw();
    ASSERT_EQ(Begun().size(), 2u);
    const GcVertex first = VertexOf(Begun()[0], 0, true), third = VertexOf(Begun()[0], 2, true);
    EXPECT_EQ(first.x, -10.0f);
    EXPECT_EQ(first.y, -10.0f);
    EXPECT_EQ(third.x, 650.0f);
    EXPECT_EQ(third.y, 490.0f);
    EXPECT_EQ(first.colour, 0xFFFFFF7Eu);
    EXPECT_EQ(third.s, 1.0f);

    blur->offset = 0.0f;
    blur->passes = 1;
    Begun().clear();
    blur->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(VertexOf(Begun()[0], 2, true).x, 640.0f);
    blur->passes = 0;
    Begun().clear();
    blur->Draw();
    EXPECT_TRUE(Begun().empty());

    ASSERT_TRUE(blur->Stop());
    blur->passes = 1;
    blur->Draw();
    EXPECT_TRUE(Begun().empty());
    blur->flags &= uint8_t(~SpeedBlur::kReady);
    EXPECT_FALSE(blur->Start(1.0f, 1.0f, 1)) << "not ready";
    EXPECT_FALSE(blur->Stop());
}

class ConcentLineTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        savedSeed = GameRandSeed;
        lines = ConcentLine::Create();
        lines->flags |= ConcentLine::kOn;
    }
    void TearDown() override
    {
        lines->Kill();
        GameRandSeed = savedSeed;
        EffectDrawFixture::TearDown();
    }

    // The seed after n draws from seed.
    static uint32_t SeedAfter(uint32_t seed, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            seed = seed * 1566083941u + 2531011u;
        return seed;
    }

    uint32_t savedSeed = 0;
    ConcentLine* lines = nullptr;
};

TEST_F(ConcentLineTest, EachUpdateStartsFiveThinWedgesFromTheEdgeTowardTheCentre)
{
    GameRandSeed = 1234;
    // Two draws for each examined slot: five free slots give five lines and ten draws.
    lines->Update();
    EXPECT_EQ(GameRandSeed, SeedAfter(1234, 10));
    EXPECT_EQ(lines->BusySlots(), 5);
    for (int32_t slot = 0; slot < 5; ++slot) {
        const EffectVertex* v = &lines->vertices[3 * slot];
        const auto distance = [](const EffectVertex& p) {
            return std::hypot(p.position.x - 320.0f, p.position.y - 240.0f);
        };
        EXPECT_NEAR(distance(v[0]), 120.0f, 0.01f);
        EXPECT_NEAR(distance(v[1]), 480.0f, 0.01f);
        EXPECT_NEAR(distance(v[2]), 480.0f, 0.01f);
        const float spread = std::acos(((v[1].position.x - 320) * (v[2].position.x - 320) +
                                        (v[1].position.y - 240) * (v[2].position.y - 240)) / (480.0f * 480.0f));
        EXPECT_GE(spread, 0.5f * 0.017453292f - 0.001f);
        EXPECT_LE(spread, 2.5f * 0.017453292f + 0.001f);
        EXPECT_EQ(v[0].color.a, 0.0f);
        EXPECT_EQ(v[1].color.a, 57.0f) << "60, less one frame of its 20-frame fade";
        EXPECT_EQ(v[0].flags & EffectPrim::k3D, 0u);
    }
    // The next update examines the five busy slots too before it finds five free ones.
    const uint32_t before = GameRandSeed;
    lines->Update();
    EXPECT_EQ(GameRandSeed, SeedAfter(before, 20));
    EXPECT_EQ(lines->BusySlots(), 10);

    // Drawn as 2D triangles: three vertices a busy slot.
    Begun().clear();
    lines->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 30u);
    EXPECT_EQ(Begun()[0].format, 0u);
}

TEST_F(ConcentLineTest, ASlotIsFreedByTheTwentiethUpdateAfterItsLineAndFullSlotsStillDrawTwiceEach)
{
    lines->Update();
    const EffectVertex& outer = lines->vertices[1];
    int32_t updates = 0;
    while (lines->IsBusy(0) && updates < 50) {
        lines->Update();
        ++updates;
        if (updates == 19) {
            EXPECT_EQ(outer.color.a, 0.0f) << "the outer alpha reaches 0 on the 19th";
        }
    }
    EXPECT_EQ(updates, 20);

    // With every slot busy nothing starts, but all 100 slots are examined.
    for (int32_t i = 0; i < ConcentLine::kVertices; ++i) {
        lines->vertices[i].flags |= EffectPrim::kEnabled | EffectPrim::kFrozen;
        lines->vertices[i].color.a = 60.0f;
    }
    const uint32_t before = GameRandSeed;
    lines->Update();
    EXPECT_EQ(GameRandSeed, SeedAfter(before, 200));
    EXPECT_EQ(lines->BusySlots(), ConcentLine::kSlots);

    // Switched off, or frozen, the lines stand still.
    lines->flags &= uint8_t(~ConcentLine::kOn);
    const uint32_t off = GameRandSeed;
    lines->Update();
    Begun().clear();
    lines->Draw();
    EXPECT_EQ(GameRandSeed, off);
    EXPECT_TRUE(Begun().empty());
    lines->flags |= ConcentLine::kOn | ConcentLine::kFrozen;
    lines->Update();
    EXPECT_EQ(GameRandSeed, off);
}

} // namespace
