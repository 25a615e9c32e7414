// The blade struck through a wall of the stage: sparks where it crossed, once per motion, only with charge.
#include <gtest/gtest.h>

#include "game2/actor/ActorStageFixture.h"
#include "game2/player/PlayerThinkFixture.h"

namespace {

class PlayerSparks : public PlayerFixtureOn<ActorStageFixture> {
protected:
    // The blade tip this frame, then the frame's sparks.
    void TipAt(float x, float y, float z)
    {
        player.bladeTip[0] = {x, y, z};
        player.UpdateBladeSparks();
    }
};

TEST_F(PlayerSparks, ABladeCrossingAWallStrikesOneSparkAMotion)
{
    BuildStage({{WallFacingDown(10.0f)}, {Floor(0.0f)}});
    player.SetBatteryCharge(300, -1);
    // The collision world holds the stage negated: its wall at x = 10, 0 to 20 high, stands at x = -10
    // from y = 0 down in the game's frame.
    TipAt(-5.0f, -5.0f, 0.0f);
    EXPECT_EQ(trace.Count("StrikeBladeSpark"), 0);
    TipAt(-15.0f, -5.0f, 0.0f);
    ASSERT_EQ(trace.Count("StrikeBladeSpark"), 1) << "through the wall";
    EXPECT_NEAR(parts.sparkPoint.x, -10.0f, 1e-3f);
    EXPECT_NEAR(parts.sparkPoint.y, -5.0f, 1e-3f);
    TipAt(-5.0f, -5.0f, 0.0f);
    EXPECT_EQ(trace.Count("StrikeBladeSpark"), 1) << "one a motion";
    player.PlayMotion(3, true, 0, true, 1.0f);
    TipAt(-15.0f, -5.0f, 0.0f);
    EXPECT_EQ(trace.Count("StrikeBladeSpark"), 2) << "the next motion strikes again";

    // Into the floor, or without charge: nothing.
    player.PlayMotion(0, true, 0, true, 1.0f);
    TipAt(5.0f, 5.0f, 5.0f);
    TipAt(5.0f, -5.0f, 5.0f);
    EXPECT_EQ(trace.Count("StrikeBladeSpark"), 2);
    player.SetBatteryCharge(0, -1);
    TipAt(-15.0f, -5.0f, 0.0f);
    EXPECT_EQ(trace.Count("StrikeBladeSpark"), 2);
}

} // namespace
