// The loading icon: its growth to full size in 50 ticks and shrinking with the reset, the spin speeding up
// under a load and easing back to idle, the quad about x = 327 with its turning ring coordinates, and the
// dimmed grey.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/LoadingIcon.h"
#include "game2/system/flow/ScreenTransition.h"

namespace {

class LoadingIconTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        savedMark = TransitionLoadingMark();
        LoadingIcon::Forget();
        LoadingIcon::Init();
    }
    void TearDown() override
    {
        LoadingIcon::Forget();
        TransitionLoadingMark() = savedMark;
        EffectDrawFixture::TearDown();
    }
    static LoadingIconState& Icon() { return LoadingIcon::State(); }

    LoadingMarkFlags savedMark;
};

TEST_F(LoadingIconTest, ShownItReachesFullSizeAfterFiftyTicksAndRemovedItShrinksAwayAndResets)
{
    EXPECT_EQ(Icon().loaded, 1);
    EXPECT_EQ(Icon().speed, LoadingIcon::kIdleSpeed);
    TransitionLoadingMark() = {0, 0};
    LoadingIcon::Update();
    EXPECT_EQ(Icon().scale, 0.0f) << "neither flag: the size stays";
    EXPECT_EQ(Icon().angle, LoadingIcon::kIdleSpeed) << "while it keeps turning";

    LoadingIcon::SetVisible(true);
    int32_t ticks = 0;
    while (Icon().scale < LoadingIcon::kFullScale && ticks < 100) {
        LoadingIcon::Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 50);
    LoadingIcon::Update();
    EXPECT_EQ(Icon().scale, LoadingIcon::kFullScale);

    // Under a load it spins up by 0.0075 a tick to at most 1, then eases back by 0.0005 to the idle speed.
    Icon().loadInProgress = 1;
    for (int i = 0; i < 200; ++i)
        LoadingIcon::Update();
    EXPECT_EQ(Icon().speed, LoadingIcon::kMostSpeed);
    Icon().loadInProgress = 0;
    LoadingIcon::Update();
    EXPECT_FLOAT_EQ(Icon().speed, 0.9995f);
    for (int i = 0; i < 3000; ++i)
        LoadingIcon::Update();
    EXPECT_EQ(Icon().speed, LoadingIcon::kIdleSpeed);
    EXPECT_LT(Icon().angle, LoadingIcon::kTurn);
    EXPECT_GE(Icon().angle, 0.0f);

    LoadingIcon::SetVisible(false);
    Icon().speed = 0.5f;
    ticks = 0;
    while (Icon().scale > 0.0f && ticks < 100) {
        LoadingIcon::Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 50);
    EXPECT_EQ(Icon().angle, LoadingIcon::kIdleSpeed) << "reset to 0, then this tick's turn";
    EXPECT_EQ(Icon().speed, LoadingIcon::kIdleSpeed);
}

TEST_F(LoadingIconTest, ItDrawsOneTwoTextureQuadCentredAtX327AndGreyWhenDimmed)
{
    std::vector<uint8_t> image = [] {
        Gct0Writer writer;
        writer.width = 40;
        writer.height = 20;
        return writer.Build();
    }();
    Icon().icon = Bind(image);
    Icon().ring = Icon().icon;
    Begun().clear();
    LoadingIcon::Draw();
    EXPECT_TRUE(Begun().empty()) << "scale 0 is invisible";

    Icon().scale = 0.5f;
    Icon().angle = 0.0f;
    for (const bool dimmed : {false, true}) {
        LoadingIcon::SetDimmed(dimmed);
        Begun().clear();
        LoadingIcon::Draw();
        ASSERT_EQ(Begun().size(), 1u);
        const GcBegun& quad = Begun()[0];
        ASSERT_EQ(quad.count, 4u);
        EXPECT_EQ(quad.format, 0u);
        const EffectVertexRead first = EffectDrawFixture::ReadVertex(quad, 0, 2);
        const EffectVertexRead third = EffectDrawFixture::ReadVertex(quad, 2, 2);
        EXPECT_EQ(first.position.x, 327.0f - 16.0f);
        EXPECT_EQ(first.position.y, 240.0f - 10.0f);
        EXPECT_EQ(third.position.x, 327.0f + 16.0f);
        EXPECT_EQ(first.colour[0], dimmed ? 156 : 255);
        EXPECT_EQ(first.colour[3], 255);
        EXPECT_EQ(third.uv[0][0], 1.0f);
        EXPECT_EQ(third.uv[1][0], 1.0f) << "unturned ring coordinates match the icon's";
    }
    // A quarter turn carries the ring's first corner to where the second was.
    float u = 0, v = 0;
    LoadingIcon::RingCoordinate(1.5707964f, 0, &u, &v);
    EXPECT_NEAR(u, 1.0f, 1e-6f);
    EXPECT_NEAR(v, 0.0f, 1e-6f);
}

} // namespace
