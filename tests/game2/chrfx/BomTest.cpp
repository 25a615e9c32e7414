// The thrown bomb: its arc (apex after 11 updates, back below the throw height after 22, 1.875% of the
// horizontal offset an update), its explosion on the stage backed off along its travel, the owner's test
// with a radius 3 larger, and a finite throw at its own start point.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/Bom.h"

namespace {

using Boms = ProjectileFixture;

TEST_F(Boms, ItRisesForElevenUpdatesFallsBelowItsThrowHeightAfterTwentyTwoAndCoversItsReachEvenly)
{
    // The horizontal offset is 160, so each update moves it 160 x 0.01875 = 3 along z; the
    // target's height of -500 does not change that step.
    Bom* bomb = Active(Bom::Create({0, 10, 0}, {0, -500, 160}));
    EXPECT_EQ(SoundCalls("play 2167").size(), 1u);
    std::vector<float> heights;
    for (int i = 1; i <= 53; ++i) {
        bomb->Update();
        heights.push_back(bomb->position.y);
        EXPECT_NEAR(bomb->position.z, 3.0f * float(i), 1e-3f) << i;
    }
    // heights[i] is the height after update i + 1, so index 10 is the 11th update and index 21 the
    // 22nd.
    EXPECT_GT(heights[10], heights[9]) << "still rising at the 11th update";
    EXPECT_LT(heights[11], heights[10]) << "falling from the 12th";
    EXPECT_GE(heights[20], 10.0f - 1e-4f);
    EXPECT_LT(heights[21], 10.0f) << "below the throw height after 22";
    EXPECT_NEAR(bomb->position.z, 159.0f, 1e-3f) << "the target's distance is reached after about 53 updates";
    EXPECT_EQ(bomb->killRequest, 0) << "a bomb that meets nothing falls on";
    bomb->Kill();
}

TEST_F(Boms, TheStageStopsItFiveUnitsShortAlongItsTravelAndItEndsAtTheNextUpdate)
{
    UseEffectImages({});
    ScriptedStage stage(*images, {ScriptedStage::Sphere("WALL", {0, 20, 40}, 5.0f)});
    Bom* bomb = Active(Bom::Create({0, 10, 0}, {0, 10, 160}));
    int updates = 0;
    while (bomb->exploded == 0 && updates < 40) {
        bomb->Update();
        ++updates;
    }
    ASSERT_EQ(bomb->exploded, 1);
    EXPECT_EQ(bomb->killRequest, 1);
    // The near surface is at z 35 at the sphere's own height. Five units back along a sloping path
    // take less than five off z, so the bound asks for only four.
    EXPECT_LT(bomb->position.z, 35.0f - 4.0f) << "backed off from the sphere's surface";
    EXPECT_EQ(SoundCalls("play 2168").size(), 1u);
    bomb->Update();
    EXPECT_EQ(bomb->state, kTaskDying);
}

TEST_F(Boms, TheOwnersSphereTestUsesARadiusThreeLarger)
{
    const struct {
        float gap;
        bool hits;
    } cases[] = {{7.9f, true}, {8.1f, false}};
    // The reach is 5 + 3 = 8, so 7.9 meets the bomb and 8.1 misses it. Each round makes a new
    // bomb, since a hit explodes the one it tests.
    for (const auto& c : cases) {
        Bom* bomb = Active(Bom::Create({0, 0, 0}, {0, 0, 100}));
        EXPECT_EQ(bomb->HitTestSphere(5.0f, {c.gap, 0, 0}), c.hits) << c.gap;
        EXPECT_EQ(bomb->exploded, c.hits ? 1 : 0) << c.gap;
        bomb->Kill();
        TaskManager::Flush();
    }
}

TEST_F(Boms, AThrowAtItsOwnStartGoesStraightUpAndComesDownFinite)
{
    // The horizontal offset has length zero here, so a step or heading found by dividing by it
    // would not be finite.
    Bom* bomb = Active(Bom::Create({4, 0, 4}, {4, 0, 4}));
    UpdateTimes(bomb, 30);
    EXPECT_FLOAT_EQ(bomb->position.x, 4.0f);
    EXPECT_FLOAT_EQ(bomb->position.z, 4.0f);
    EXPECT_TRUE(std::isfinite(bomb->position.y));
    EXPECT_FLOAT_EQ(bomb->yaw, 0.0f);
    bomb->Kill();
}

} // namespace
