// The stage commands' world over the published actor manager's Player: its stage bytes and readiness,
// the stored place, the shadow depth, the sword scenes and the sub-mission's end.
#include <gtest/gtest.h>

#include <memory>

#include "game2/player/Player.h"
#include "game2/stage/StageReady.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptStageWorldOfPlay.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/FakeActorWorld.h"

namespace {

class ScriptStageWorldOfPlayTest : public testing::Test {
protected:
    // The installed manager, the sub-mission id, the script instances and the sword effect byte
    // live outside the fixture, so they are reset here. TearDown runs before the members are
    // destroyed, so the manager is withdrawn while `actors` still owns it.
    void TearDown() override
    {
        ActorManager::Install(nullptr);
        SubMissionScriptId = 0;
        ScriptInstance::DeleteAll();
        SwordEffectByte() = 0;
    }
    void WithPlayer()
    {
        actors = std::make_unique<ActorManager>();
        actors->player = &player;
        ActorManager::Install(actors.get());
    }

    ScopedGxState gx;
    // Must stay above `ports`, which is initialised from it; members are built in declaration
    // order.
    CallTrace trace;
    FakeActorWorld ports{trace};
    Player player;
    std::unique_ptr<ActorManager> actors;
    PlayScriptStageWorld world;
};

TEST_F(ScriptStageWorldOfPlayTest, WithoutAPlayerNothingIsReadOrChanged)
{
    StageReadyPlayer ready;
    EXPECT_FALSE(world.PlayerReadiness(&ready));
    EXPECT_EQ(world.PlayerStageSetUpByte(), 0);
    EXPECT_EQ(world.PlayerStageTornDownByte(), 0);
    EXPECT_FALSE(world.SetPlayerShadowDepth(3));
    EXPECT_FALSE(world.CallSwordDraw());
    EXPECT_FALSE(world.ResumeSwordDraw());
    EXPECT_FALSE(world.SheatheSword());
    // These two calls have no result checked here; what counts is that they return with no player
    // to work on.
    world.StorePlayerPlace(true);
    world.CancelSwordScenes();
    EXPECT_FALSE(world.EndSubMissionScript()) << "no sub-mission";
}

TEST_F(ScriptStageWorldOfPlayTest, ThePlayersBytesPlaceAndShadowAreItsOwn)
{
    WithPlayer();
    // The two bytes get different values so that a mix-up between the set-up byte (5) and the
    // torn-down byte (6) shows.
    player.controlBytes[5] = 1;
    player.controlBytes[6] = 0;
    player.position = {1, 2, 3};
    player.rotation = {0, 1.5f, 0};
    player.mainState = 5;
    StageReadyPlayer ready;
    ASSERT_TRUE(world.PlayerReadiness(&ready));
    EXPECT_EQ(ready.stageSetUpDone, 1);
    EXPECT_TRUE(ready.areaNotWaited) << "main state 5";
    EXPECT_EQ(ready.position.z, 3.0f);
    EXPECT_EQ(world.PlayerStageSetUpByte(), 1);
    EXPECT_EQ(world.PlayerStageTornDownByte(), 0);
    // Even with false, position and rotation are copied and placeStored becomes 1.
    world.StorePlayerPlace(false);
    EXPECT_EQ(player.placeStored, 1);
    EXPECT_EQ(player.storedPosition.y, 2.0f);
    EXPECT_EQ(player.storedRotation.y, 1.5f);
    EXPECT_TRUE(world.SetPlayerShadowDepth(40));
    EXPECT_EQ(player.shadowDepth, 40);
}

TEST_F(ScriptStageWorldOfPlayTest, TheSwordDrawingSceneIsCalledOnceWaitsForItsResumeAndIsCalledOff)
{
    WithPlayer();
    player.mainState = 0;
    player.igniteSequenceActive = 0;
    EXPECT_TRUE(world.CallSwordDraw());
    EXPECT_EQ(player.controlBytes[4], 1);
    EXPECT_EQ(player.mainState, 4) << "the battle stance";
    EXPECT_EQ(world.SwordDrawCalled(), 1);
    EXPECT_FALSE(world.CallSwordDraw()) << "already called";

    EXPECT_FALSE(world.ResumeSwordDraw()) << "not waiting yet";
    // The resume was refused just above; with step 2 and flag 0x8000 the scene counts as waiting.
    // Resuming sets igniteReleased and clears both the flag and the effect byte.
    player.weaponSequenceStep = 2;
    player.flags |= 0x8000u;
    SwordEffectByte() = 1;
    EXPECT_TRUE(world.SwordDrawWaiting());
    EXPECT_TRUE(world.ResumeSwordDraw());
    EXPECT_EQ(player.igniteReleased, 1);
    EXPECT_EQ(player.flags & 0x8000u, 0u);
    EXPECT_EQ(SwordEffectByte(), 0);

    player.bladeDrawn = 0;
    world.CancelSwordScenes();
    EXPECT_EQ(world.SwordDrawCalled(), 0);
    EXPECT_EQ(player.mainState, 0) << "free with the sword away";
    // The cancel left the state at 0, so it goes back to 4 to make the change by SheatheSword
    // visible.
    player.mainState = 4;
    EXPECT_TRUE(world.SheatheSword());
    EXPECT_EQ(world.SwordSheatheCalled(), 1);
    EXPECT_EQ(player.mainState, 0);
}

TEST_F(ScriptStageWorldOfPlayTest, TheSubMissionsEndAsksItsInstanceToUnload)
{
    const int32_t id = ScriptInstance::Create();
    SubMissionScriptId = id;
    EXPECT_TRUE(world.EndSubMissionScript());
    // The end is a request: the instance can still be found and has just changed its load state.
    EXPECT_EQ(ScriptInstance::FindById(id)->LoadState(), kScriptEndRequested);
    // One instance was created here, so id + 100 matches none; a non-zero id is not enough for the
    // end to succeed.
    SubMissionScriptId = id + 100;
    EXPECT_FALSE(world.EndSubMissionScript()) << "its instance is gone";
}

} // namespace
