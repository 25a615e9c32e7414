// The rooftop motorbike battle: the knock-back and push rules, the clash of the player's bike with the
// boss's (knock-backs, the boss's clash counts and reactions, its braking and its spin), the fixed camera
// behind the player, and the falls of either rider off the roof.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/actor/ActorStageFixture.h"
#include "game2/boss/BikeJPYBoss.h"
#include "game2/player/BikeRiderFixture.h"
#include "game2/stage/BikePushBattleGimmick.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace bike_push_battle_test {
namespace {

TEST(BikePushBattleRules, KnockBackSpeedsAndPushesFollowTheirRules)
{
    struct SpeedCase {
        float strength;
        float speed;
    };
    // b frames reach 0.32 (1 + ... + b); the speed is 0.32 b less the overshoot over b.
    for (const SpeedCase& c : {SpeedCase{57.6f, 19 * 0.32f - (60.8f - 57.6f) / 19.0f}, SpeedCase{0.1f, 0.1f},
                               SpeedCase{0.32f, 0.64f - (0.96f - 0.32f) / 2.0f},
                               SpeedCase{1.0f, 0.96f - (1.92f - 1.0f) / 3.0f}, SpeedCase{0.0f, 0.0f},
                               SpeedCase{-5.0f, 0.0f}})
        EXPECT_NEAR(BikePushBattleGimmick::KnockBackSpeed(c.strength), c.speed, 1e-4f) << c.strength;
    EXPECT_EQ(BikePushBattleGimmick::KnockBackSpeed(std::nanf("")), 0.0f);
    EXPECT_GT(BikePushBattleGimmick::KnockBackSpeed(1e30f), 0.0f) << "a huge strength still ends";

    struct PushCase {
        float movement;
        int32_t level;
        bool braking;
        float push;
    };
    for (const PushCase& c : {PushCase{0.0f, 2, false, 57.6f}, PushCase{0.0f, 0, false, 82.8f},
                              PushCase{1.0f, 1, false, 84.0f}, PushCase{0.0f, 3, false, 0.0f},
                              PushCase{0.0f, -1, false, 0.0f}, PushCase{0.0f, 2, true, (57.6f + 20.0f) * 1.8f}})
        EXPECT_NEAR(BikePushBattleGimmick::EnemyPush(c.movement, c.level, c.braking), c.push, 1e-4f)
            << c.movement << " " << c.level << " " << c.braking;
    EXPECT_FLOAT_EQ(BikePushBattleGimmick::PlayerPush(0.0f, false, false), 36.0f);
    EXPECT_FLOAT_EQ(BikePushBattleGimmick::PlayerPush(2.0f, true, false), 96.0f);
    EXPECT_FLOAT_EQ(BikePushBattleGimmick::PlayerPush(2.0f, true, true), 134.0f);
    EXPECT_FLOAT_EQ(BikePushBattleGimmick::PlayerPush(0.0f, false, true), 74.0f);
}

// The player riding its bike at the origin facing +z on a roof (x, z within 50), the boss 30 ahead of it
// facing back, loaded and held in its ride; difficulty 2.
class BikePushBattle : public BikeRiderOn<ActorStageFixture> {
protected:
    BikePushBattle()
    {
        SetGameSoundSlots(&slots);
        TaskManager::Init();
        main = static_cast<YbGameTask*>(CreateYbGameTask());
        main->progress = &record;
        ProgressOptions::SetGameLevel(2);
        BuildStage({{Floor(0.0f)}}, {}, 32);
        bike->state = 3;
        bike->parked = 0;
        bike->Place({0.0f, 0.0f, 0.0f}, 0.0f);
        player.position = {0.0f, 0.0f, 0.0f};
        player.rotation = {0.0f, 0.0f, 0.0f};
        player.bodyRadius = 15.0f;
        player.life = player.maxLife = 50.0f;
        boss.kind = BikePushBattleGimmick::kEnemyKind;
        boss.LoadResources();
        boss.position = {0.0f, 0.0f, 30.0f};
        boss.facing = {0.0f, 0.0f, -1.0f};
        battle.state = BikePushBattleGimmick::kRunning;
        battle.subState = BikePushBattleGimmick::kFighting;
        battle.enemy = &boss;
    }
    ~BikePushBattle() override
    {
        boss.finished = 1;
        boss.Unload();
        main->progress = nullptr;
        MainTask::current = nullptr;
        main->Kill();
        TaskManager::Flush();
        SetGameSoundSlots(nullptr);
    }

    // Between frames: the knock-backs spent, the bike moved by dz along z from where the battle last put it,
    // and the boss gap ahead of it.
    void NextClash(float dz, float gap)
    {
        battle.enemyKnock = battle.playerKnock = {};
        bike->position = {battle.playerAt.x, battle.playerAt.y, battle.playerAt.z + dz};
        player.position = bike->position;
        boss.position = {bike->position.x, bike->position.y, bike->position.z + gap};
    }

    FakeGameSoundSlots slots;
    BikeJPYBoss boss;
    BikePushBattleGimmick battle;
    // The difficulty lives in the main task's progress record.
    GameProgressRecord record{};
    YbGameTask* main = nullptr;
};

TEST_F(BikePushBattle, AClashAtRestStopsBothAndKnocksThemApartTheBossIntoItsRecoil)
{
    boss.speed = 3.0f;
    boss.velocity = {0.0f, 0.0f, -3.0f};
    bike->throttle = 0.5f;
    const int32_t clashesBeforeStun = boss.m_PiyoDuration;
    battle.Update();

    EXPECT_EQ(boss.speed, 0.0f);
    EXPECT_EQ(boss.velocity.z, 0.0f);
    EXPECT_EQ(bike->throttle, 0.0f);
    EXPECT_EQ(slots.CountOf(BikePushBattleGimmick::kClashSound), 1);
    // Difficulty 2, the bike not moving: (0 x 6 + 36) x 1.6 = 57.6 pushes the boss along +z.
    const float bossSpeed = BikePushBattleGimmick::KnockBackSpeed(57.6f);
    EXPECT_NEAR(battle.enemyKnock.speed, bossSpeed - 0.32f, 1e-5f) << "one frame of drag already";
    EXPECT_NEAR(boss.position.z, 30.0f + bossSpeed - 0.32f, 1e-4f);
    // The boss rode at 3: 3 x 6 + 36 pushes the player back along -z.
    EXPECT_NEAR(battle.playerKnock.speed, BikePushBattleGimmick::KnockBackSpeed(54.0f) - 0.32f, 1e-5f);
    EXPECT_LT(bike->position.z, 0.0f);
    EXPECT_EQ(boss.m_PiyoDuration, clashesBeforeStun) << "the bike was not faster";
    EXPECT_EQ(boss.machine.currentIndex, BikePushBattleGimmick::kRecoilState);

    // The knock-backs slide on with the drag and hold the bikes' own speed at 0.
    const float bossAt = boss.position.z;
    boss.speed = 2.0f;
    battle.Update();
    EXPECT_NEAR(boss.position.z, bossAt + bossSpeed - 0.64f, 1e-4f);
    EXPECT_EQ(boss.speed, 0.0f);
    EXPECT_EQ(slots.CountOf(BikePushBattleGimmick::kClashSound), 1) << "apart now";
}

TEST_F(BikePushBattle, AFasterBikeUsesUpTheBossesClashesAndTheLastStunsIt)
{
    battle.Update();
    boss.m_PiyoDuration = 1;
    // The bike moved 4 since the last frame, the boss stands: the player was faster.
    NextClash(4.0f, 30.0f);
    battle.Update();
    EXPECT_EQ(boss.m_PiyoDuration, 0);
    EXPECT_EQ(boss.machine.currentIndex, BikePushBattleGimmick::kRecoilState);
    // (4 x 6 + 36) x 1.6 = 96.
    EXPECT_NEAR(battle.enemyKnock.speed, BikePushBattleGimmick::KnockBackSpeed(96.0f) - 0.32f, 1e-5f);

    NextClash(4.0f, 30.0f);
    battle.Update();
    EXPECT_EQ(boss.machine.currentIndex, BikePushBattleGimmick::kStunState) << "its clashes ran out";
    EXPECT_EQ(boss.m_PiyoDuration, 6) << "counted afresh for difficulty 2";

    // A slower bike takes none of its clashes.
    boss.ChangeState(BikePushBattleGimmick::kRecoilState);
    NextClash(0.0f, 30.0f);
    boss.velocity = {0.0f, 0.0f, -2.0f};
    battle.Update();
    EXPECT_EQ(boss.m_PiyoDuration, 6);
}

TEST_F(BikePushBattle, ABrakingBossTakesTheHarderPushAndASpinningOneNoneButPushesHarder)
{
    boss.brakeFlag = 1;
    const int32_t stateBefore = boss.machine.currentIndex;
    const int32_t clashesBeforeStun = boss.m_PiyoDuration;
    battle.Update();
    EXPECT_NEAR(battle.enemyKnock.speed, BikePushBattleGimmick::KnockBackSpeed((57.6f + 20.0f) * 1.8f) - 0.32f,
                1e-5f);
    EXPECT_EQ(boss.machine.currentIndex, stateBefore) << "braking: no reaction";
    EXPECT_EQ(boss.m_PiyoDuration, clashesBeforeStun);

    boss.brakeFlag = 0;
    boss.ChangeState(BikePushBattleGimmick::kSpinState);
    boss.rushGlowFrames = 5;
    NextClash(0.0f, 32.0f);
    battle.Update();
    EXPECT_EQ(battle.enemyKnock.speed, 0.0f) << "the spin takes no knock-back";
    EXPECT_EQ(boss.machine.currentIndex, BikePushBattleGimmick::kSpinState);
    // Standing boss, glowing and spinning: 36 x 2 + 38.
    EXPECT_NEAR(battle.playerKnock.speed, BikePushBattleGimmick::KnockBackSpeed(110.0f) - 0.32f, 1e-5f);
}

TEST_F(BikePushBattle, TheCameraStandsBehindAndAboveThePlayerAndLooksAhead)
{
    player.position = {10.0f, 0.0f, -20.0f};
    bike->position = player.position;
    // Facing +x.
    player.rotation.y = 1.5707964f;
    battle.Update();
    Vec3 eye{}, target{};
    GameCamera::Instance().GetFixedEye(&eye);
    GameCamera::Instance().GetFixedTarget(&target);
    EXPECT_NEAR(eye.x, 10.0f - 300.0f, 1e-3f);
    EXPECT_NEAR(eye.y, 300.0f, 1e-3f);
    EXPECT_NEAR(eye.z, -20.0f, 1e-3f);
    EXPECT_NEAR(target.x, 110.0f, 1e-3f);
    EXPECT_NEAR(target.y, 20.0f, 1e-3f);
    EXPECT_NEAR(target.z, -20.0f, 1e-3f);
}

TEST_F(BikePushBattle, TheBossesFallLeavesTheBattleRunningAndThePlayersFallKnocksItOut)
{
    // The boss over the edge: neither side of it has ground.
    boss.position = {0.0f, 0.0f, 200.0f};
    battle.Update();
    EXPECT_EQ(battle.enemyFallen, 1);
    EXPECT_EQ(battle.playerFallen, 0);
    EXPECT_EQ(battle.subState, BikePushBattleGimmick::kFighting) << "the boss's fall changes no sub-state";
    // One probe (15 to its side) over the edge, the other on the roof: it still stands.
    BikePushBattleGimmick oneSide;
    oneSide.state = BikePushBattleGimmick::kRunning;
    oneSide.subState = BikePushBattleGimmick::kFighting;
    oneSide.enemy = &boss;
    boss.facing = {0.0f, 0.0f, 1.0f};
    boss.position = {45.0f, 0.0f, 0.0f};
    oneSide.Update();
    EXPECT_EQ(oneSide.enemyFallen, 0);

    // The player's bike over the edge.
    player.sideBattleMode = 1;
    player.position = {120.0f, 0.0f, 0.0f};
    bike->position = player.position;
    battle.Update();
    EXPECT_EQ(battle.playerFallen, 1);
    EXPECT_EQ(battle.subState, BikePushBattleGimmick::kPlayerFell);
    EXPECT_EQ(bike->state, 17) << "the bike drops";
    EXPECT_EQ(player.sideBattleMode, 0) << "the fall holds the player";
    // Turned away from the roof's middle: along (121.3, -151.3, -5), yaw atan2(121.3, -5).
    EXPECT_NEAR(player.rotation.y, std::atan2(121.3f, -5.0f), 1e-4f);

    // While the fall's motions play nothing more happens; then the player is knocked out.
    player.PlayMotion(0, true, 0, true, 1.0f);
    battle.Update();
    EXPECT_EQ(battle.ended, 0);
    EndBoth();
    battle.Update();
    EXPECT_EQ(battle.ended, 1);
    EXPECT_EQ(player.mainState, 7);
    EXPECT_EQ(player.struggleCount, 25);
    EXPECT_EQ(player.struggleTimer, 600);
}

} // namespace
} // namespace bike_push_battle_test
