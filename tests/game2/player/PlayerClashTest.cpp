// The blade clash: the presses a clash takes by the difficulty, the balance and the three layers it drives,
// the feedback at each threshold, and the strike or stagger that ends it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game2/camera/PlayerCamera.h"
#include "game2/player/PlayerThinkFixture.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemy.h"

namespace {

class PlayerClash : public PlayerThinkFixture {
protected:
    PlayerClash() : services(trace)
    {
        player.equipSlots[0].itemCode = 0; // motion set 0
        player.SetBatteryCharge(500, -1);
    }
    ~PlayerClash() override { PlayerCamera::Instance().EndSideView(); }

    FakeEnemy* Enemy(int32_t kind)
    {
        actors.push_back(std::make_unique<FakeEnemy>("ENM", kind, trace));
        FakeEnemy* enemy = static_cast<FakeEnemy*>(actors.back().get());
        enemy->model = BuildModel();
        enemy->motions = table.data();
        enemy->motionCount = int16_t(table.size());
        enemy->position = {0.0f, 0.0f, 12.0f};
        return enemy;
    }
    // The balance as the layers read it, already followed.
    void Balance(float v)
    {
        player.clashBalance = v;
        player.clashFollower.Set(v);
        player.clashDecayTimer = player.clashDecayPeriod = 100000;
    }

    FakeEnemyServices services;
};

TEST_F(PlayerClash, TheEnemySetsThePressesAndTheDifficultyMovesThem)
{
    // Without a progress record the game plays at difficulty 0: one press fewer, but never none.
    struct Case {
        int32_t kind;
        int32_t duration;
        int32_t presses;
        int32_t needed;
        int32_t period;
    };
    for (const Case& c : {Case{3, 12000, 1, 1, 12000}, Case{3, 12000, 2, 1, 12000}, Case{3, 12000, 4, 3, 4000},
                          Case{20, 12000, 4, 3, 2000}}) {
        player.boundPartner = Enemy(c.kind);
        player.clashBalance = 0.5f;
        player.clashPushDone = 1;
        player.SetClashDifficulty(c.duration, c.presses);
        EXPECT_EQ(player.clashPresses, c.needed) << c.presses;
        EXPECT_EQ(player.clashDecayPeriod, c.period) << c.kind << " " << c.presses;
        EXPECT_EQ(player.clashDecayTimer, c.period);
        EXPECT_EQ(player.clashBalance, 0.0f);
        EXPECT_EQ(player.clashPushDone, 0);
    }
    player.boundPartner = nullptr;
}

TEST_F(PlayerClash, TheBalanceDrivesTheThreeLayers)
{
    FakeEnemy* grunt = Enemy(3);
    player.boundPartner = grunt;
    struct Case {
        float v;
        float win;
        float even;
        float lose;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 1.0f, 0.0f}, Case{0.25f, 0.25f, 0.75f, 0.0f}, Case{-0.5f, 0.0f, 0.5f, 0.5f},
                          Case{1.0f, 1.0f, 0.0f, 0.0f}, Case{-1.0f, 0.0f, 0.0f, 1.0f}}) {
        Balance(c.v);
        player.clashSteps[0] = player.clashSteps[1] = 1;
        player.UpdateClash(9999, 0);
        EXPECT_FLOAT_EQ(player.model->GetLayerWeight(0), c.win) << c.v;
        EXPECT_FLOAT_EQ(player.model->GetLayerWeight(1), c.even) << c.v;
        EXPECT_FLOAT_EQ(player.model->GetLayerWeight(2), c.lose) << c.v;
        if (c.v == 0.0f) {
            EXPECT_EQ(player.clashSteps[0] + player.clashSteps[1], 0) << "an even balance starts the steps over";
        }
    }
    // A forced loss fills the losing layer whatever the balance.
    Balance(0.5f);
    player.clashForceLoss = 1;
    player.UpdateClash(9999, 0);
    EXPECT_FLOAT_EQ(player.model->GetLayerWeight(2), 1.0f);
    EXPECT_FLOAT_EQ(player.model->GetLayerWeight(0), 0.0f);
    player.clashForceLoss = 0;

    // Presses push the balance toward the player; the decay pulls it back by the motion set's step.
    Balance(0.0f);
    pad.mashCount = 2;
    player.clashPadCount = 0;
    player.UpdateClash(9999, 0);
    EXPECT_FLOAT_EQ(player.clashBalance, 0.4f);
    player.clashDecayTimer = 50;
    player.UpdateClash(9999, 0);
    EXPECT_FLOAT_EQ(player.clashBalance, 0.0f) << "set 0 decays by 0.4; the same press count adds nothing";
    EXPECT_EQ(player.clashDecayTimer, player.clashDecayPeriod);
    pad.mashCount = 0;
    player.boundPartner = nullptr;
}

TEST_F(PlayerClash, EachThresholdGivesItsFeedbackOnceAndInOrder)
{
    FakeEnemy* grunt = Enemy(3);
    player.boundPartner = grunt;
    Balance(0.65f); // past 0.4 and 0.6 at once
    trace.calls.clear();
    player.UpdateClash(9999, 0);
    EXPECT_EQ(trace.Count("sound 690"), 1);
    EXPECT_EQ(trace.Count("sound 691"), 1);
    EXPECT_EQ(trace.Count("clash-voice 12 0"), 1);
    EXPECT_EQ(trace.Count("clash-voice 13 0"), 1);
    player.UpdateClash(9999, 0);
    EXPECT_EQ(trace.Count("sound 690"), 1) << "once per threshold";

    // Losing, a boss answers with its own reactions.
    FakeEnemy* boss = Enemy(20);
    player.boundPartner = boss;
    player.clashSteps[0] = player.clashSteps[1] = player.clashSteps[2] = 0;
    Balance(-0.45f);
    trace.calls.clear();
    player.UpdateClash(9999, 0);
    EXPECT_EQ(trace.Count("sound 687"), 1);
    EXPECT_EQ(trace.Count("voice 3"), 1);
    EXPECT_EQ(trace.Count("sound 688"), 0);
    player.boundPartner = nullptr;
}

TEST_F(PlayerClash, AFullLayerEndsTheClashWithAStrikeOrAStagger)
{
    FakeEnemy* grunt = Enemy(3);
    grunt->flags &= ~kActorSolid;
    player.boundPartner = grunt;
    player.PlayMotion(Set(152), true, 0, true, 1.0f);
    Balance(0.3f);
    player.UpdateClashResult();
    EXPECT_EQ(player.boundPartner, grunt) << "nothing full yet";

    player.clashForceLoss = 1;
    trace.calls.clear();
    player.UpdateClashResult();
    EXPECT_EQ(player.boundPartner, nullptr);
    EXPECT_EQ(player.motionId, Set(155)) << "the loser staggers";
    EXPECT_EQ(trace.Count("sound 863"), 1);
    EXPECT_EQ(trace.Count("sound 541"), 1);
    EXPECT_EQ(player.clashLost, 1);
    EXPECT_EQ(player.attackTarget, grunt);
    EXPECT_NE(grunt->flags & kActorSolid, 0u);
    EXPECT_EQ(player.clashForceLoss, 0);

    // An even balance fills the even layer, yet a forced loss still ends the clash.
    player.boundPartner = grunt;
    player.PlayMotion(Set(152), true, 0, true, 1.0f);
    Balance(0.0f);
    player.clashForceLoss = 1;
    player.UpdateClashResult();
    EXPECT_EQ(player.boundPartner, nullptr);
    EXPECT_EQ(player.motionId, Set(155));

    grunt->flags &= ~kActorSolid;
    player.boundPartner = grunt;
    player.PlayMotion(Set(152), true, 0, true, 1.0f);
    player.SetBatteryCharge(500, -1);
    Balance(1.0f);
    trace.calls.clear();
    player.UpdateClashResult();
    EXPECT_EQ(player.boundPartner, nullptr);
    EXPECT_EQ(player.motionId, Set(222)) << "the winner strikes";
    EXPECT_LT(player.GetBatteryCharge(-1), 500) << "the strike costs its battery";
    EXPECT_EQ(trace.Count("sound 540"), 1);
    EXPECT_NE(grunt->flags & kActorSolid, 0u);
}

TEST_F(PlayerClash, TheStateMachineRunsABoundClashToItsEndAndThePadRumblesWhilePressesCount)
{
    GcPad::SetRumbleEnabled(true);
    GcPad::SetRumbleAllowed(true);
    FakeEnemy* grunt = Enemy(3);
    player.bladeDrawn = 1;
    player.SetMainState(4, true);
    player.StartClash(grunt);
    player.SetClashDifficulty(60000, 2);
    ASSERT_TRUE(player.IsBoundMotion());
    EXPECT_EQ(GcPad::State().rumbling, 1) << "the start's first clash step counts presses";
    EXPECT_EQ(GcPad::State().rumbleTime, 2);
    // Presses push the balance up to the player's side; the state machine's combat step plays the clash on
    // until the winning layer fills.
    for (int32_t frame = 0; frame < 200 && player.boundPartner != nullptr; ++frame) {
        pad.mashCount = frame + 1;
        Think();
    }
    EXPECT_EQ(player.boundPartner, nullptr) << "the clash ended";
    EXPECT_EQ(player.motionId, Set(222)) << "in the winner's strike";
    EXPECT_EQ(trace.Count("sound 540"), 1);

    // A clash that cannot be won ends in the stagger through the same step, and presses do not count.
    player.PlayMotion(Set(127), true, 0, true, 1.0f);
    player.StartClash(grunt);
    player.clashForceLoss = 1;
    player.clashNoPress = 1;
    GcPad::StopRumble(0);
    Think();
    EXPECT_EQ(player.boundPartner, nullptr);
    EXPECT_EQ(player.motionId, Set(155)) << "the loser staggers";
    EXPECT_EQ(GcPad::State().rumbling, 0) << "no press counted, no rumble";
    player.clashNoPress = 0;
    pad.mashCount = 0;
    GcPad::SetRumbleEnabled(false);
}

TEST_F(PlayerClash, TheGlowShinesBetweenTheLockedBladesFollowsThemAndClosesWithTheClash)
{
    FakeEffectMaker effects(trace);
    FakeEnemy* grunt = Enemy(3);
    // The player's blade meets at 10 up and 4 ahead; the grunt's hit node stands 20 up, where it is.
    player.equipSlots[0].model = BuildModel({NodeAt("HITPOS", 0, 10, 4)});
    grunt->model = BuildModel({NodeAt("HITPOS", 0, 20, 8)});
    player.bladeDrawn = 1;
    player.SetMainState(4, true);
    player.StartClash(grunt);
    player.SetClashDifficulty(60000, 2);
    EXPECT_EQ(trace.Count("clash-glow"), 1);
    EXPECT_FLOAT_EQ(effects.effect.position.y, 15.0f) << "halfway between the two hit points";
    EXPECT_FLOAT_EQ(effects.effect.position.z, 6.0f);

    // The opponent's blade moves; the glow moves with it every tick and closes once when the clash is won.
    grunt->model = BuildModel({NodeAt("HITPOS", 0, 30, 8)});
    Think();
    EXPECT_FLOAT_EQ(effects.effect.position.y, 20.0f);
    for (int32_t frame = 0; frame < 200 && player.boundPartner != nullptr; ++frame) {
        pad.mashCount = frame + 1;
        Think();
    }
    ASSERT_EQ(player.boundPartner, nullptr);
    EXPECT_EQ(trace.Count("glow-close"), 1);
    EXPECT_EQ(player.clashGlow, nullptr);
    EXPECT_EQ(trace.Count("clash-glow"), 1) << "one glow a clash";

    // A clash broken off without a result lets its glow go with the next post-move update; an opponent
    // without a hit node has the glow at the player's own hit point.
    grunt->model = BuildModel();
    player.PlayMotion(Set(127), true, 0, true, 1.0f);
    player.StartClash(grunt);
    EXPECT_FLOAT_EQ(effects.effect.position.y, 10.0f);
    player.boundPartner = nullptr;
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("glow-close"), 2);
    pad.mashCount = 0;
    player.equipSlots[0].model = nullptr;
}

TEST_F(PlayerClash, TheGlowThrowsMoreSparksAsThePlayerWinsAndFewerAsItLoses)
{
    FakeEffectMaker effects(trace);
    FakeEnemy* grunt = Enemy(3);
    player.StartClash(grunt);
    player.SetClashDifficulty(60000, 2);
    struct Case {
        float v;
        float rate; // 10 x win + 1 - lose
    };
    for (const Case& c : {Case{0.0f, 1.0f}, Case{0.5f, 6.0f}, Case{-0.5f, 0.5f}, Case{-0.99f, 0.01f}}) {
        Balance(c.v);
        player.UpdateClash(9999, 0);
        EXPECT_NEAR(effects.effect.sparkRate, c.rate, 1e-5f) << c.v;
    }
    player.boundPartner = nullptr;
}

TEST_F(PlayerClash, StartingAClashBindsTheEnemy)
{
    FakeEnemy* grunt = Enemy(3);
    grunt->flags |= kActorSolid;
    parts.startLoopSound = 4;
    player.StartClash(grunt);
    EXPECT_EQ(player.boundPartner, grunt);
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(player.motionId, Set(152)) << "the three clash layers";
    EXPECT_EQ(grunt->flags & kActorSolid, 0u);
    EXPECT_EQ(player.clashLoopSound, 4);
    EXPECT_EQ(PlayerCamera::Instance().sideViewActive, 1);
    EXPECT_FLOAT_EQ(player.model->GetLayerWeight(1), 1.0f) << "the clash starts even";
    player.boundPartner = nullptr;
}

TEST_F(PlayerClash, AnOpponentThatSuppliesItsClashMotionsIsHeldWhereTheyMove)
{
    // Its even layer moves 20 ahead; the player's own clash motions do not move at all.
    std::vector<Motion*> own = {Load(6000), Load(6000, 0, 20 * 16), Load(6000)};
    FakeEnemy* boss = Enemy(20);
    boss->motions = own.data();
    boss->motionCount = int16_t(own.size());
    player.SetClashMotions(1, 0);
    player.StartClash(boss);
    EXPECT_EQ(player.motionId, 126);
    EXPECT_NEAR(boss->position.z, 20.0f, 1e-3f);
    Balance(0.0f);
    player.UpdateClashResult();
    EXPECT_NEAR(boss->position.z, 20.0f, 1e-3f) << "each frame of the clash";
    player.boundPartner = nullptr;
    boss->motions = table.data();
    boss->motionCount = int16_t(table.size());
}

TEST_F(PlayerClash, AGruntIsDrawnOntoTheBladeAtItsOwnHeight)
{
    // A grunt that keeps its own place through the clash, so only the start moves it.
    FakeEnemy* grunt = Enemy(3);
    grunt->placedByClash = false;
    grunt->position = {0.0f, 1.0f, 12.0f};
    player.StartClash(grunt);
    EXPECT_EQ(grunt->position.z, 12.0f) << "no blade, no pull";
    player.boundPartner = nullptr;

    player.equipSlots[0].model = BuildModel({NodeAt("HITPOS", 2.0f, 8.0f, 6.0f)});
    player.StartClash(grunt);
    EXPECT_NEAR(grunt->position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(grunt->position.z, 6.0f, 1e-4f);
    EXPECT_EQ(grunt->position.y, 1.0f);
    player.boundPartner = nullptr;
}

} // namespace
