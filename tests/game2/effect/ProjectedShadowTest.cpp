// The vehicle's projected shadow: the weights and shapes the light's angle to the model's x axis gives,
// with the bike's numbers, the shadow light from the main light, and the two quads as drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/ProjectedShadow.h"

namespace {

class ProjectedShadowTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        bike.lift = 0.3f;
        bike.baseWidth = 7.0f;
        bike.topWidth = 25.0f;
        bike.sideWidth = 3.0f;
        bike.front = 27.0f;
        bike.back = -22.0f;
        bike.shift = 12.5f;
        bike.alphaScale = 1.4f;
        Mtx34SetIdentity(&upright);
    }
    void TearDown() override
    {
        ProjectedShadow::UpdateLight({0, -1, 0});
        EffectDrawFixture::TearDown();
    }

    ProjectedShadowParams bike;
    Mtx34 upright;
};

TEST_F(ProjectedShadowTest, TheLightsAngleToTheModelsXAxisSetsWeightSideWidthsShiftAndAlphas)
{
    const float diagonal = std::sqrt(0.5f);
    const struct {
        Vec3 mainLight; // the shadow light is its reverse, flattened
        float weight;
        int32_t side;
        uint8_t topAlpha, sideAlpha;
        float topHalf, sideHalf; // half-widths of the two edges along x
        float shift;             // along z, of the shifted edge
    } cases[] = {
        {{0, -1, -1}, 0.0f, 0, 210, 0, 7.0f, 7.0f, 0.0f},                // square to x
        {{-1, 0, 0}, 1.0f, 0, 0, 210, 25.0f, 3.0f, 0.0f},                // along +x
        {{1, 0, 0}, 1.0f, 1, 0, 210, 25.0f, 3.0f, 0.0f},                 // along -x
        {{-diagonal, 0, -diagonal}, 0.5f, 0, 147, 147, 16.0f, 5.0f, -12.5f}, // halfway, on the negative turn
        {{-diagonal, 0, diagonal}, 0.5f, 0, 147, 147, 16.0f, 5.0f, 12.5f},
    };
    for (const auto& c : cases) {
        ProjectedShadow::UpdateLight(c.mainLight);
        const ProjectedShadowShape s = ProjectedShadow::Shape(bike, upright, {0, 0, 0});
        EXPECT_NEAR(s.weight, c.weight, 1e-5f) << c.mainLight.x << " " << c.mainLight.z;
        EXPECT_EQ(s.side, c.side);
        EXPECT_EQ(s.topAlpha, c.topAlpha);
        EXPECT_EQ(s.sideAlpha, c.sideAlpha);
        // Corners: the shifted top edge on one side of x, the plain side edge on the other; ends at z 27 and
        // -22, lifted 0.3.
        EXPECT_NEAR(s.corners[0].x, -(c.side == 0 ? c.topHalf : c.sideHalf), 1e-4f);
        EXPECT_NEAR(s.corners[2].x, c.side == 0 ? c.sideHalf : c.topHalf, 1e-4f);
        const float topShift = c.side == 0 ? c.shift : 0.0f;
        EXPECT_NEAR(s.corners[0].z, 27.0f + topShift, 1e-4f);
        EXPECT_NEAR(s.corners[1].z, -22.0f + topShift, 1e-4f);
        EXPECT_NEAR(s.corners[3].z, 27.0f + (c.side == 1 ? c.shift : 0.0f), 1e-4f);
        EXPECT_FLOAT_EQ(s.corners[0].y, 0.3f);
    }
}

TEST_F(ProjectedShadowTest, TheShadowLightIsTheFlatReverseOfTheMainLightAndDefaultsWhenItIsVertical)
{
    const struct {
        Vec3 mainLight, light;
    } cases[] = {
        {{0, -1, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}, {{3, -5, 4}, {-0.6f, 0, -0.8f}}, {{1, 0, 0}, {-1, 0, 0}}};
    for (const auto& c : cases) {
        ProjectedShadow::UpdateLight(c.mainLight);
        const Vec3 l = ProjectedShadow::Light();
        EXPECT_NEAR(l.x, c.light.x, 1e-6f);
        EXPECT_EQ(l.y, 0.0f);
        EXPECT_NEAR(l.z, c.light.z, 1e-6f);
    }
}

TEST_F(ProjectedShadowTest, AnXAxisWithAVerticalPartIsFlattenedAndOneWithoutIsUsedAsItIs)
{
    ProjectedShadow::UpdateLight({-1, 0, 0});
    Mtx34 tilted;
    Mtx34MakeAxisRotation(&tilted, 'Z', 0.5f);
    EXPECT_NEAR(ProjectedShadow::Shape(bike, tilted, {0, 0, 0}).weight, 1.0f, 1e-5f) << "flattened to unit length";
    // An unscaled x axis of length 2 without a vertical part gives d = 2: full weight on the first side.
    Mtx34 stretched;
    Mtx34MakeScale(&stretched, 2.0f, 1.0f, 1.0f);
    const ProjectedShadowShape s = ProjectedShadow::Shape(bike, stretched, {0, 0, 0});
    EXPECT_EQ(s.side, 0);
    EXPECT_FLOAT_EQ(s.weight, 1.0f);
    EXPECT_NEAR(s.corners[0].x, -50.0f, 1e-4f) << "the half-width along the unnormalised axis";
}

TEST_F(ProjectedShadowTest, TwoBlackQuadsAreDrawnTopFirstWithTheirAlphasAndCoordinates)
{
    const struct {
        Vec3 mainLight;
        uint32_t topColour, sideColour;
        float sideFirstT; // the side quad's first texture coordinate, which flips with the side
    } cases[] = {{{0, -1, -1}, 0x000000d2u, 0x00000000u, 0.0f}, {{1, 0, 0}, 0x00000000u, 0x000000d2u, 1.0f}};
    for (const auto& c : cases) {
        ProjectedShadow::UpdateLight(c.mainLight);
        Begun().clear();
        ProjectedShadow::Draw(bike, upright, {5, 0, 0});
        ASSERT_EQ(Begun().size(), 2u);
        const ProjectedShadowShape shape = ProjectedShadow::Shape(bike, upright, {5, 0, 0});
        for (uint32_t k = 0; k < 4; ++k) {
            const GcVertex top = VertexOf(Begun()[0], k, true);
            const GcVertex side = VertexOf(Begun()[1], k, true);
            EXPECT_FLOAT_EQ(top.x, shape.corners[k].x);
            EXPECT_FLOAT_EQ(side.z, shape.corners[k].z) << "the same corners";
            EXPECT_EQ(top.colour, c.topColour);
            EXPECT_EQ(side.colour, c.sideColour);
        }
        EXPECT_FLOAT_EQ(VertexOf(Begun()[0], 0, true).t, 1.0f);
        EXPECT_FLOAT_EQ(VertexOf(Begun()[1], 0, true).t, c.sideFirstT);
    }
}

} // namespace
