// The motorbike boss: its speed steps, brakes and ride, the wall stop, the spin about its pivot and its
// patience, the rush, the recoil and the stun counts and times, the cliff tests against the stage's "GAKE"
// and "NO_fall" nodes (which every test leaves as it found them), and the bike that plays its motions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game2/boss/BikeJPYBoss.h"
#include "game2/model/CollisionLookup.h"
#include "game2/stage/Stage.h"
#include "game2/stage/StageEventFlags.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "support/game2/BossHarness.h"
#include "support/game2/CharEffectHarness.h"
#include "support/ravav/ScopedGcCollWorld.h"

namespace {

class BikeFight : public BossHarness {
protected:
    // One frame a tick, whatever the tests before left.
    BikeFight() : savedFrame(GameFrame) { GameFrame = {1, 0, 1.0f, 1.0f / 60.0f}; }
    ~BikeFight() override
    {
        GameFrame = savedFrame;
        StageEventFlags::Clear();
        if (arenaLoaded)
            arena.Detach();
        stage.collision = nullptr;
    }

    // The boss at the origin facing +Z, held in the hold state unless a test lets it run.
    BikeJPYBoss& Boss()
    {
        BikeJPYBoss& boss = Load<BikeJPYBoss>();
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }

    // The stage's wall collision (its group): spheres named "GAKE" and "NO_fall" in a collision world of the
    // test's own; "GAKE" switched out and "NO_fall" in, as the stage keeps them.
    void Arena(const Vec3& cliff, float cliffRadius, const Vec3& guard, float guardRadius)
    {
        GclfWriter writer;
        writer.nodes = {ScriptedStage::Sphere("GAKE", cliff, cliffRadius),
                        // Collision files keep their names upper-cased.
                        ScriptedStage::Sphere("NO_FALL", guard, guardRadius)};
        arenaFile = std::make_unique<AlignedImage>(writer.Build());
        ASSERT_TRUE(arena.Load(arenaFile->data(), arenaFile->size));
        arena.Attach(&world.World());
        arena.SetGroupMask(kStageWallGroupMask);
        arenaLoaded = true;
        stage.collision = &arena;
        NodeTree::SetEnabled(*Node("GAKE"), false);
        NodeTree::SetEnabled(*Node("NO_fall"), true);
    }
    GcCollNode* Node(const char* name) { return arena.FindNode(name); }
    // One frame of a state with the boss's model stepped, so its motions run out.
    static void Step(BikeJPYBoss& boss, BossState& state)
    {
        state.Execute(&boss);
        boss.model->UpdateMotion(-1.0f, nullptr);
    }
    // Both nodes as the stage keeps them: the cliff edges out, the fall guards in (node and object).
    void ExpectNodesAsKept()
    {
        EXPECT_FALSE(Node("GAKE")->Enabled());
        EXPECT_FALSE(Node("GAKE")->object->Enabled());
        EXPECT_TRUE(Node("NO_fall")->Enabled());
        EXPECT_TRUE(Node("NO_fall")->object->Enabled());
    }

    GameFrameTime savedFrame;
    ScopedGcCollWorld world;
    std::unique_ptr<AlignedImage> arenaFile;
    GcCollModel arena;
    bool arenaLoaded = false;
};

TEST_F(BikeFight, SpeedClimbsInStepsToItsLimitTheRideMovesHalfTheLimitedVelocityAndBrakesSlowIt)
{
    BikeJPYBoss& boss = Boss();
    EXPECT_EQ(boss.life, 120.0f);
    EXPECT_EQ(boss.bodyRadius, 20.0f) << "the clash adds this radius";
    for (int i = 0; i < 10; ++i)
        boss.Accelerate(6.0f);
    EXPECT_NEAR(boss.speed, 0.5f, 1e-5f);
    for (int i = 0; i < 200; ++i)
        boss.Accelerate(6.0f);
    EXPECT_EQ(boss.speed, 6.0f) << "the ride's limit";
    boss.Accelerate(7.0f);
    EXPECT_NEAR(boss.speed, 6.05f, 1e-5f);
    boss.Brake(false);
    EXPECT_NEAR(boss.speed, 6.05f * 0.9539392f, 1e-4f);
    EXPECT_EQ(boss.brakeFlag, 1);
    boss.Brake(true);
    EXPECT_EQ(boss.speed, 0.0f);
    boss.speed = -1.0f;
    boss.Accelerate(6.0f);
    EXPECT_EQ(boss.speed, 0.0f) << "never below 0";

    // Each think moves it by half its velocity, the velocity limited to maxSpeed.
    const struct {
        float speed, maxSpeed, moved;
    } cases[] = {{4.0f, 7.0f, 2.0f}, {10.0f, 7.0f, 3.5f}, {6.5f, 6.0f, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        BikeJPYBoss& rider = Boss();
        rider.speed = c.speed;
        rider.maxSpeed = c.maxSpeed;
        for (float& free : rider.probeDistance)
            free = 300.0f;
        const float before = rider.position.z;
        Frame(rider);
        EXPECT_NEAR(rider.position.z - before, c.moved, 1e-4f);
        EXPECT_EQ(rider.brakeFlag, 0) << "cleared at each think";
    }
}

TEST_F(BikeFight, NearAWallTheBikeStopsDeadExceptInTheRecoil)
{
    const struct {
        float front, sideA, sideB;
        int32_t state;
        bool stops;
    } cases[] = {
        {119.0f, 300.0f, 300.0f, BikeJPYBoss::kHangOn, true},  {121.0f, 300.0f, 300.0f, BikeJPYBoss::kHangOn, false},
        {300.0f, 39.0f, 300.0f, BikeJPYBoss::kTossin, true},   {300.0f, 300.0f, 39.0f, BikeJPYBoss::kRotate, true},
        {300.0f, 41.0f, 41.0f, BikeJPYBoss::kHangOn, false},   {10.0f, 10.0f, 10.0f, BikeJPYBoss::kDamage, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.front);
        SCOPED_TRACE(c.state);
        BikeJPYBoss& boss = Boss();
        boss.machine.currentIndex = c.state;
        boss.probeDistance[kProbeFront] = c.front;
        boss.probeDistance[kProbeBack] = 300.0f;
        boss.probeDistance[kProbeSideA] = c.sideA;
        boss.probeDistance[kProbeSideB] = c.sideB;
        boss.speed = 5.0f;
        boss.velocity = {0.0f, 0.0f, 5.0f};
        boss.bikeJPYGlobalState.Execute(&boss);
        EXPECT_EQ(boss.speed == 0.0f, c.stops);
        EXPECT_EQ(boss.velocity.z == 0.0f, c.stops);
    }
}

TEST_F(BikeFight, TheStageTurnFlagSendsItIntoTheSpinWhichHoldsItsPhaseWhileTheFlagStays)
{
    Arena({0.0f, -500.0f, 0.0f}, 1.0f, {0.0f, -600.0f, 0.0f}, 1.0f);
    BikeJPYBoss& boss = Boss();
    boss.machine.ChangeState(BikeJPYBoss::kHangOn);
    StageEventFlags::bikeTurn = 1;
    boss.bikeJPYGlobalState.Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, BikeJPYBoss::kRotate);
    boss.PlayOwn(49, true);
    boss.angleToPlayer = 0.0f;
    boss.bikeJPYRotateState.Execute(&boss);
    EXPECT_EQ(boss.bikeJPYRotateState.phase, 0) << "the flag holds the spin's decisions";
    StageEventFlags::bikeTurn = 0;
    boss.bikeJPYRotateState.Execute(&boss);
    EXPECT_EQ(boss.bikeJPYRotateState.phase, 1);
}

TEST_F(BikeFight, TheSpinTurnsAboutAFixedPivotAndPullsAwayAfterSixHundredFramesWithoutAFreeWay)
{
    // A cliff ring all around: every line of 100 from the boss leaves it.
    Arena({0.0f, 0.0f, 0.0f}, 50.0f, {0.0f, -500.0f, 0.0f}, 1.0f);
    BikeJPYBoss& boss = Boss();
    boss.machine.ChangeState(BikeJPYBoss::kRotate);
    EXPECT_NE(boss.bikeJPYRotateState.sounds[0], BikeJPYBoss::kNoSound) << "the spin's loops";
    EXPECT_NE(boss.bikeJPYRotateState.sounds[1], BikeJPYBoss::kNoSound);
    boss.PlayOwn(49, true);
    boss.SetPosition({5.0f, 0.0f, -3.0f}, 1, 0.0f);
    boss.SetYaw(0.3f);
    const auto pivot = [&boss] {
        const Vec3 ahead{std::sin(boss.rotation.y), 0.0f, std::cos(boss.rotation.y)};
        return Vec3{boss.position.x + 8.0f * ahead.x, 0.0f, boss.position.z + 8.0f * ahead.z};
    };
    const Vec3 fixed = pivot();
    boss.angleToPlayer = 1.0f;
    for (int i = 0; i < 5; ++i)
        boss.bikeJPYRotateState.Execute(&boss);
    EXPECT_NEAR(boss.rotation.y, 0.8f, 1e-4f) << "0.1 a frame";
    EXPECT_NEAR(pivot().x, fixed.x, 1e-3f);
    EXPECT_NEAR(pivot().z, fixed.z, 1e-3f);
    EXPECT_EQ(boss.bikeJPYRotateState.phase, 0) << "still turning toward the player";

    boss.angleToPlayer = 0.05f;
    boss.bikeJPYRotateState.Execute(&boss);
    EXPECT_EQ(boss.bikeJPYRotateState.phase, 1);
    boss.bikeJPYRotateState.Execute(&boss);
    EXPECT_EQ(boss.bikeJPYRotateState.phase, 2) << "no free way";
    ExpectNodesAsKept();
    for (int i = 0; i < 600; ++i)
        boss.bikeJPYRotateState.Execute(&boss);
    EXPECT_EQ(boss.motionId, 49) << "600 frames are not yet too many";
    boss.bikeJPYRotateState.Execute(&boss);
    EXPECT_EQ(boss.motionId, 50) << "it gives up and pulls away";
    ExpectNodesAsKept();

    // The pull-away ends: without a free way it rides on rather than rushing, its loops stopped.
    for (int i = 0; i < 100 && boss.machine.currentIndex == BikeJPYBoss::kRotate; ++i)
        Step(boss, boss.bikeJPYRotateState);
    EXPECT_EQ(boss.machine.currentIndex, BikeJPYBoss::kHangOn);
    EXPECT_EQ(boss.bikeJPYRotateState.sounds[0], BikeJPYBoss::kNoSound);
    EXPECT_EQ(boss.bikeJPYRotateState.sounds[1], BikeJPYBoss::kNoSound);
}

TEST_F(BikeFight, CliffTestsSwitchTheNodesInForTheirLinesOnlyAndLeaveThemAsFound)
{
    // A cliff edge 60 ahead; the fall guard beyond the player, 70 ahead.
    Arena({0.0f, 0.0f, 60.0f}, 20.0f, {0.0f, 0.0f, 200.0f}, 20.0f);
    BikeJPYBoss& boss = Boss();
    EXPECT_FALSE(boss.CanRideForward(100.0f));
    ExpectNodesAsKept();
    EXPECT_TRUE(boss.CanRideForward(30.0f)) << "short of the edge";
    boss.SetYaw(3.14159265f);
    EXPECT_TRUE(boss.CanRideForward(100.0f)) << "turned away";
    ExpectNodesAsKept();
    // Its segment test reads the stage's walls, there with the edge switched in.
    arena.SetGroupMask(2);
    Vec3 hit{};
    EXPECT_FALSE(boss.EnemyBase::RayCast({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 100.0f}, &hit));
    EXPECT_TRUE(boss.RayCast({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 100.0f}, &hit));
    ExpectNodesAsKept();
    arena.SetGroupMask(4);

    // From the player on away from the boss: the edge counts, the fall guard does not.
    PutPlayer({0.0f, 0.0f, 30.0f});
    EXPECT_TRUE(boss.IsCliffTowardPlayer(60.0f));
    PutPlayer({0.0f, 0.0f, 150.0f});
    EXPECT_FALSE(boss.IsCliffTowardPlayer(60.0f)) << "the fall guard is left out";
    ExpectNodesAsKept();
    // A player standing on the boss: the line runs along its facing.
    PutPlayer({0.0f, 0.0f, 0.0f});
    boss.Think();
    EXPECT_FALSE(boss.IsCliffTowardPlayer(100.0f)) << "facing away from the edge";
    boss.SetYaw(0.0f);
    boss.Think();
    EXPECT_TRUE(boss.IsCliffTowardPlayer(100.0f));
    ExpectNodesAsKept();
}

TEST_F(BikeFight, TheRecoilCountsDownItsClashesAndAnswersTheLastWithASpin)
{
    DescribeMotion(57, {.frames = 30, .channels = {}});
    BikeJPYBoss& boss = Boss();
    boss.m_DmgCounterAtkCnt = 2;
    boss.machine.ChangeState(BikeJPYBoss::kDamage);
    EXPECT_EQ(boss.m_DmgCounterAtkCnt, 1);
    EXPECT_EQ(boss.motionId, 57);
    for (int i = 0; i < 25; ++i)
        Step(boss, boss.bikeJPYDamageState);
    EXPECT_EQ(boss.machine.currentIndex, BikeJPYBoss::kDamage) << "counts left: the recoil plays out";
    EXPECT_GT(boss.speed, 0.0f) << "it rides on meanwhile";
    for (int i = 0; i < 10 && boss.machine.currentIndex == BikeJPYBoss::kDamage; ++i)
        Step(boss, boss.bikeJPYDamageState);
    EXPECT_TRUE(boss.machine.currentIndex == BikeJPYBoss::kHangOn || boss.machine.currentIndex == BikeJPYBoss::kIdle);

    SetDifficulty(2);
    boss.machine.ChangeState(BikeJPYBoss::kDamage);
    EXPECT_EQ(boss.m_DmgCounterAtkCnt, 0);
    for (int i = 0; i < 16; ++i)
        boss.bikeJPYDamageState.Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, BikeJPYBoss::kDamage) << "not before frame 17";
    boss.bikeJPYDamageState.Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, BikeJPYBoss::kRotate);
    EXPECT_GE(boss.m_DmgCounterAtkCnt, 1);
    EXPECT_LE(boss.m_DmgCounterAtkCnt, 3);
}

TEST_F(BikeFight, ClashCountsAndStunTimesGoByDifficultyAndEachStunLastsLonger)
{
    const struct {
        int32_t level;
        int32_t lowest, highest, stunCount;
        int32_t firstStun, secondStun;
    } cases[] = {{0, 5, 8, 3, 120000, 144000}, {1, 4, 5, 5, 54000, 66000}, {2, 1, 3, 6, 48000, 60000},
                 {3, 1, 3, 6, 48000, 60000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetDifficulty(c.level);
        int32_t lowest = 100, highest = -1;
        for (int i = 0; i < 200; ++i) {
            const int32_t n = BikeJPYBoss::DrawCounterCount(c.level);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
        BikeJPYBoss& boss = Boss();
        EXPECT_EQ(boss.m_PiyoDuration, c.stunCount);
        EXPECT_GE(boss.m_DmgCounterAtkCnt, c.lowest);
        EXPECT_LE(boss.m_DmgCounterAtkCnt, c.highest);
        boss.m_PiyoDuration = -1;
        boss.ResetStunCount();
        EXPECT_EQ(boss.m_PiyoDuration, c.stunCount);

        boss.machine.ChangeState(BikeJPYBoss::kPiyori);
        EXPECT_EQ(boss.stunTimer, c.firstStun);
        EXPECT_TRUE(boss.HasDizzyStars());
        EXPECT_EQ(boss.motionId, 43);
        boss.stunTimer = 0;
        boss.bikeJPYPiyoriState.Execute(&boss);
        EXPECT_EQ(boss.machine.currentIndex, BikeJPYBoss::kRotate) << "the stun ends in the spin";
        EXPECT_FALSE(boss.HasDizzyStars());
        boss.machine.ChangeState(BikeJPYBoss::kPiyori);
        EXPECT_EQ(boss.stunTimer, c.secondStun);
        EXPECT_EQ(boss.m_PiyoriTime, 2);
        boss.machine.ChangeState(kEnemyRoleHold);
    }
}

TEST_F(BikeFight, ItTakesEveryHitAndItsBikePlaysItsMotions)
{
    BikeJPYBoss& boss = Boss();
    // The enemy base refuses a second repeated hit while its hit timer runs; the bike takes it anyway.
    EXPECT_TRUE(boss.CanBeHit(70, 1, false));
    EXPECT_GT(boss.hitCooldown, 0) << "the base's rule ran";
    EXPECT_FALSE(boss.EnemyBase::CanBeHit(70, 1, false));
    EXPECT_TRUE(boss.CanBeHit(70, 1, false));
    EXPECT_EQ(boss.GetTableValue(0, 0), 35.0f);
    EXPECT_EQ(boss.GetTableValue(0, 4), 258.0f);
    EXPECT_EQ(boss.GetTableValue(1, 0), 0.0f);

    boss.bikeModel = MakeModel({{"tire_B", {0.0f, 2.0f, -10.0f}}, {"smokeA", {3.0f, 5.0f, -12.0f}}});
    boss.PlayOwn(46, true);
    EXPECT_TRUE(boss.bikeModel->IsMotionPlaying(0));
    EXPECT_EQ(boss.bikeModel->GetMotionEndFrame(0), boss.model->GetMotionEndFrame(0));
    boss.bikeModel->SetMotionFrame(0, 500.0f, false);
    boss.PlayMotion(46, true, 0, false, 0.2f);
    EXPECT_EQ(boss.bikeModel->GetMotionFrame(0), 500.0f) << "the current motion is not restarted";
    Model::Release(boss.bikeModel);
    boss.bikeModel = nullptr;
}

} // namespace
