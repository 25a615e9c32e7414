// The heat haze over a weapon's "HEAT" mesh: shared corners, the alpha over the angle to the camera, the
// haze following its model, and what a weapon without the mesh leaves behind.
#include <gtest/gtest.h>

#include "console/mtx/Mtx34.h"
#include "game2/effect/BeamDistortion.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/FilmFilter.h"
#include "game2/effect/NamedNodeModels.h"

namespace {

using BeamDistortionTest = EffectDrawFixture;

// AlphaAt takes whole degrees from 0 to 180 and gives an integer. The cases fit two straight lines
// that meet at 0 for 90 degrees: halfway, 229 / 2 = 114.5 gives 114 and 63 / 2 = 31.5 gives 31, so
// fractions are cut off. Just outside the range, at -1 and 181, the alpha is 0.
TEST_F(BeamDistortionTest, TheAlphaFollowsTheAngleBetweenTheNormalAndTheWayToTheCamera)
{
    const struct {
        float degrees;
        int alpha;
    } cases[] = {{0.0f, 229}, {45.0f, 114}, {90.0f, 0}, {135.0f, 31}, {180.0f, 63}, {-1.0f, 0}, {181.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(BeamDistortion::AlphaAt(c.degrees), c.alpha) << c.degrees;
}

TEST_F(BeamDistortionTest, ASquareOfTwoTrianglesKeepsFourCornersAndTheHazeMovesWithItsModel)
{
    NamedNodeModels models;
    // Four points make two triangles that share an edge, hence 4 vertices but 6 indices below.
    Model* weapon = models.MakeMesh("HEAT", {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
    ASSERT_NE(weapon, nullptr);
    // The request count is shared by everything that uses the film filter, so the test compares
    // with the value found here, not with 0.
    const int32_t requests = FilmFilter::State().copyRequests;
    BeamDistortion* haze = BeamDistortion::Create(weapon);
    ASSERT_NE(haze, nullptr);
    EXPECT_EQ(FilmFilter::State().copyRequests, requests + 1) << "the screen is copied while it lives";
    EXPECT_EQ(haze->vertices.size(), 4u);
    EXPECT_EQ(haze->triangles.size(), 6u);

    haze->Draw();
    EXPECT_TRUE(Begun().empty()) << "off until switched on";
    haze->SetOn(true);
    haze->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 6u);
    const float x = ReadVertex(Begun()[0], 0, 1).position.x;

    // Column 3 of row 0 is the x translation. The haze is not told of the move, so it must read
    // the model's matrix at each draw.
    weapon->rootMatrix.m[0][3] += 10.0f;
    Begun().clear();
    haze->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_NEAR(ReadVertex(Begun()[0], 0, 1).position.x, x + 10.0f, 1e-4f);

    haze->Kill();
    EXPECT_EQ(FilmFilter::State().copyRequests, requests);
}

TEST_F(BeamDistortionTest, AWeaponWithoutTheMeshGetsNoHazeAndKeepsNoCopyRequest)
{
    NamedNodeModels models;
    // The model is valid and has a node, but none named "HEAT", so the refusal comes from the
    // missing mesh and not from an empty model.
    Model* weapon = models.Make({{"LASERT", {0, 0, 0}}});
    ASSERT_NE(weapon, nullptr);
    const int32_t requests = FilmFilter::State().copyRequests;
    EXPECT_EQ(BeamDistortion::Create(weapon), nullptr);
    EXPECT_EQ(BeamDistortion::Create(nullptr), nullptr);
    EXPECT_EQ(FilmFilter::State().copyRequests, requests) << "the failed haze gives its request back";
}

} // namespace
