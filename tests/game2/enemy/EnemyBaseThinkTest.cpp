/*
 * Runs the boss's frame as a whole: Think senses the player, executes the global and the current
 * state and counts the timers down, unless something holds the AI. The tests set timers, roles or
 * a mini-demo, call Think once per frame and count what the fakes recorded, so the number of calls
 * between two expectations matters. Construction, the switching of states, the body dynamics and
 * the unload are checked through the same boss.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EnemyBaseFixture.h"
#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoElement.h"
#include "game2/enemy/WallFeelers.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeActorModelServices.h"
#include "support/game2/FakeMiniDemoScene.h"

namespace {

class EnemyBaseFrame : public EnemyBaseFixture {
protected:
    // How many times sound was played.
    int PlaysOf(int32_t sound) const
    {
        // The closing space ends the number, so that sound 90 does not count the calls for sound
        // 900; rfind from position 0 accepts the prefix only at the start of a call.
        const std::string prefix = "play " + std::to_string(sound) + " ";
        int count = 0;
        for (const std::string& call : sounds.calls)
            count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(EnemyBaseFrame, ConstructionSetsTheTuningAndLeavesTheMachineEmpty)
{
    EXPECT_EQ(boss.lockOnRange, 300.0f);
    EXPECT_EQ(boss.probeRange, 300.0f);
    EXPECT_EQ(boss.idealDistance, 100.0f);
    EXPECT_EQ(boss.closeRange, 30.0f);
    EXPECT_EQ(boss.stunDuration, 18000);
    EXPECT_EQ(boss.bladeLockTime, 24000);
    EXPECT_EQ(boss.finisherHitsForKnockdown, 3);
    EXPECT_EQ(boss.enemyFlags, kEnemyProbesOn);
    EXPECT_EQ(boss.miniDemoId, -1);
    EXPECT_EQ(boss.machine.currentIndex, -1);
    EXPECT_EQ(boss.machine.owner, &boss);
    // 42 is the last index that maps here; the next one gives -1.
    EXPECT_EQ(boss.MapMotion(42), 42);
    EXPECT_EQ(boss.MapMotion(43), -1);
    EXPECT_FALSE(boss.PlayMotion(0, true, 0, false, 0.2f)) << "a motion the model lacks never plays";
    EXPECT_TRUE(boss.Think()) << "an empty machine thinks without running a state";
}

TEST_F(EnemyBaseFrame, WithThePlayerInState13EverySwitchGoesToTheIdleRoleOrNowhere)
{
    Register(kEnemyRoleIdle, "idle");
    Register(kEnemyRoleDamage, "damage");
    hero.mainState = 13;
    boss.ChangeState(kEnemyRoleDamage);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
    boss.ChangeState(kEnemyRoleIdle);
    EXPECT_EQ(trace.Text(), "idle.enter idle.exit idle.enter") << "switching to the current state runs it again";

    // The request for damage is still diverted to idle, finds no state there and is dropped,
    // instead of falling back to the role that was asked for.
    boss.machine.SetState(kEnemyRoleIdle, nullptr);
    boss.ChangeState(kEnemyRoleDamage);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << "an empty idle entry changes nothing";

    // states[0] is the idle state, because it was the first to be registered.
    boss.machine.SetState(kEnemyRoleIdle, states[0].get());
    hero.mainState = 0;
    boss.ChangeState(kEnemyRoleDamage);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage);
    EXPECT_EQ(boss.machine.previousIndex, kEnemyRoleIdle);
}

TEST_F(EnemyBaseFrame, ThinkSensesThePlayerRunsTheGlobalThenTheCurrentStateAndCountsTheTimersDown)
{
    Register(11, "global");
    Register(kEnemyRoleIdle, "idle");
    boss.machine.SetGlobalState(11);
    boss.ChangeState(kEnemyRoleIdle);
    trace.calls.clear();
    boss.navelPosition = {0.0f, 10.0f, 0.0f};
    // One frame takes 100 off a timer, so 250 becomes 150, while 50 stops at 0 instead of going to
    // -50.
    boss.stateTimer = 250;
    boss.attackCooldown = 50;
    boss.stunTimer = 100;
    // The second argument is the drain per frame: the damage gauge goes from 5 to 3, and the guard
    // gauge, with only 1 in it, stops at 0.
    boss.SetDamageGauge(10.0f, 2.0f);
    boss.damageGauge = 5.0f;
    boss.SetGuardGauge(10.0f, 2.0f);
    boss.guardGauge = 1.0f;
    boss.goal = {3.0f, 0.0f, 4.0f};
    EXPECT_TRUE(boss.Think());
    EXPECT_EQ(trace.Text(), "global.execute idle.execute");
    EXPECT_EQ(boss.distToPlayer, 50.0f);
    EXPECT_EQ(boss.yawToPlayer, 0.0f);
    EXPECT_EQ(boss.stateTimer, 150);
    EXPECT_EQ(boss.attackCooldown, 0) << "never below 0";
    EXPECT_EQ(boss.stunTimer, 0);
    EXPECT_EQ(boss.damageGauge, 3.0f);
    EXPECT_EQ(boss.guardGauge, 0.0f);
    // The 3-4-5 triangle on the ground; the reference point's height of 10 does not enter into it.
    EXPECT_EQ(boss.goalDistance, 5.0f);

    // At half speed a frame counts 50 and drains 1, so 150 becomes 100 and 3 becomes 2.
    DaRidiziVude::gameTimeScale = 0.5f;
    boss.Think();
    EXPECT_EQ(boss.stateTimer, 100) << "half a frame at half speed";
    EXPECT_EQ(boss.damageGauge, 2.0f);
}

TEST_F(EnemyBaseFrame, WhileItCannotThinkNoStateRunsAndNoTimerFallsButTheModelsMotionAdvances)
{
    FakeMiniDemoScene scene;
    // Every row pairs a hold with its release, so the holds are tried one at a time and the next
    // row starts with none.
    const struct {
        const char* why;
        std::function<void()> hold, release;
    } cases[] = {
        {"enemy hold", [&] { manager->flags |= 1u; }, [&] { manager->flags &= ~1u; }},
        {"player hold byte", [&] { hero.holdByte = 1; }, [&] { hero.holdByte = 0; }},
        {"enemy time factor 0", [&] { manager->enemyTimeFactor = 0.0f; }, [&] { manager->enemyTimeFactor = 1.0f; }},
        {"world frozen", [&] { hero.frozen = true; }, [&] { hero.frozen = false; }},
        {"mini-demo running", [&] { MiniDemo::Begin(MiniDemoArgs{})->state = 2; }, [&] { MiniDemo::Discard(); }},
    };
    Register(kEnemyRoleIdle, "idle");
    boss.ChangeState(kEnemyRoleIdle);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        trace.calls.clear();
        boss.stateTimer = 300;
        // Starts a new motion at frame 0 in each row, so any frame above 0 after the step was
        // gained while the AI was held.
        PlayPhase(-1);
        c.hold();
        EXPECT_FALSE(boss.Think());
        EXPECT_EQ(trace.Count("idle.execute"), 0);
        EXPECT_EQ(boss.stateTimer, 300);
        EXPECT_TRUE(boss.UpdateTimers());
        EXPECT_GT(boss.model->GetMotionFrame(0), 0.0f) << "the step still moves the motion on";
        c.release();
        EXPECT_TRUE(boss.Think());
        EXPECT_EQ(trace.Count("idle.execute"), 1);
        // 300 - 100: only the Think after the release counted.
        EXPECT_EQ(boss.stateTimer, 200);
    }
}

TEST_F(EnemyBaseFrame, TheProgressRecordsHoldBitStopsTheAiBeforeAnythingElse)
{
    TaskManager::Init();
    auto* main = static_cast<YbGameTask*>(CreateYbGameTask());
    GameProgressRecord record{};
    main->progress = &record;
    Register(kEnemyRoleIdle, "idle");
    boss.ChangeState(kEnemyRoleIdle);
    // A pending id without a running demo is ended by the first Think that gets that far, so a
    // count of 0 below shows that the hold bit is tested before it.
    boss.miniDemoId = 2; // over at once: no mini-demo is current
    record.bytes[153] = 0x04;
    EXPECT_FALSE(boss.Think());
    EXPECT_EQ(boss.miniDemoEnds, 0);
    EXPECT_EQ(trace.Count("idle.execute"), 0);
    // 0xFB is every bit except 0x04, so none of the others holds the AI.
    record.bytes[153] = 0xFB;
    EXPECT_TRUE(boss.Think()) << "only bit 2 holds it";
    EXPECT_EQ(boss.miniDemoEnds, 1);
    EXPECT_EQ(trace.Count("idle.execute"), 1);
    // The record lives on this test's stack, so the task lets go of it before it is killed and
    // flushed.
    main->progress = nullptr;
    MainTask::current = nullptr;
    main->Kill();
    TaskManager::Flush();
}

TEST_F(EnemyBaseFrame, TheBodyDynamicsAimAtThePlayerWhileInterruptibleAndTakeItsHits)
{
    FakeActorModelServices services{trace};
    PlayPhase(-1);
    BoneEffectManager manager;
    boss.model->boneEffects = &manager;
    hero.body.headPosition = {1.0f, 20.0f, 3.0f};
    Register(kEnemyRoleIdle, "idle");
    Register(kEnemyRoleDamage, "damage");
    boss.ChangeState(kEnemyRoleIdle);
    trace.calls.clear();
    boss.UpdateBoneEffectTarget();
    // The aim is the player's head lowered by 2: height 20 becomes 18.
    EXPECT_EQ(trace.Text(), "bone-switch 1 1 bone-aim 1 18 3");
    boss.ChangeState(kEnemyRoleDamage);
    trace.calls.clear();
    boss.UpdateBoneEffectTarget();
    // The aim goes on following the player even while the dynamics are switched off.
    EXPECT_EQ(trace.Text(), "bone-switch 0 0 bone-aim 1 18 3") << "switched off outside roles 1 to 4, 6 and 7";

    boss.busy = true;
    boss.PostHitToBoneEffects(&hero.body, 1);
    const PendingHit& hit = manager.GetPendingHit();
    EXPECT_EQ(hit.active, 1);
    EXPECT_EQ(hit.flagA, 1) << "guarded";
    EXPECT_EQ(hit.flagB, 1) << "busy";
    EXPECT_EQ(hit.flagC, 1);
    EXPECT_EQ(hit.attacker, &hero.body);
    boss.PostHitToBoneEffects(nullptr, 0);
    EXPECT_EQ(manager.GetPendingHit().attacker, &hero.body) << "a waiting hit is not overwritten";
    // The manager is a local of this test, while the fixture releases the model later, so the
    // model must not keep pointing at it.
    boss.model->boneEffects = nullptr;
}

TEST_F(EnemyBaseFrame, AMiniDemoItStartedEndsOnceInTheFirstFrameItIsOver)
{
    FakeMiniDemoScene scene;
    Register(kEnemyRoleIdle, "idle");
    boss.StartMiniDemo(4, -1, 0, 0);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->motionIndex, 4);
    EXPECT_EQ(demo->bossWait, 1) << "marked as a boss's";
    EXPECT_EQ(boss.miniDemoId, 4);
    demo->state = 2;
    // An element that has not finished keeps the demo from being over, although the demo is
    // already in state 2.
    auto* element = new MiniDemoElement(MiniDemo::ElementList(), kMiniDemoModel, scene);
    boss.Think();
    boss.Think();
    EXPECT_EQ(boss.miniDemoEnds, 0);
    element->finished = 1;
    boss.Think();
    EXPECT_EQ(boss.miniDemoEnds, 1) << "every element has ended";
    EXPECT_EQ(boss.miniDemoId, -1);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle) << "the base goes back to idle";
    // The id is -1 by now, so neither the demo that is still current nor its removal can report a
    // second end.
    boss.Think();
    MiniDemo::Discard();
    boss.Think();
    EXPECT_EQ(boss.miniDemoEnds, 1) << "once";
}

TEST_F(EnemyBaseFrame, TheUnguardableWarningSoundsOncePerAttackAndThePlayersMotionsOnePerStretch)
{
    boss.attackMotion = 50;
    boss.motionId = 50;
    // Bit 0x80 is what makes the attack unguardable; 0x04 alone, tried further down, draws no
    // warning.
    boss.attackParams[4] = float(0x80 | 0x04);
    boss.busy = true;
    PlayPhase(0);
    for (int i = 0; i < 3; ++i)
        boss.Think();
    EXPECT_EQ(trace.Count("noguard.emit"), 3) << "the streaks every frame of the wind-up";
    EXPECT_EQ(PlaysOf(EnemyBase::kWarningSound), 1);
    PlayPhase(2);
    boss.Think();
    EXPECT_EQ(trace.Count("noguard.emit"), 3) << "not once the blow is under way";
    // One frame without being busy ends the attack and arms the warning sound again.
    boss.busy = false;
    boss.Think();
    boss.busy = true;
    PlayPhase(0);
    boss.Think();
    EXPECT_EQ(PlaysOf(EnemyBase::kWarningSound), 2) << "the next attack warns again";
    boss.attackParams[4] = 0x04;
    // The same idle frame comes first here too, so the silence that follows is due to the missing
    // bit and not to a warning already given.
    boss.busy = false;
    boss.Think();
    boss.busy = true;
    boss.Think();
    EXPECT_EQ(PlaysOf(EnemyBase::kWarningSound), 2) << "a guardable attack gives no warning";

    boss.voices[7] = 900;
    // 57, 60 and 64 are one stretch and one sound; 10 leaves the range, 64 enters it again for the
    // second sound, and 65 is already outside.
    for (int32_t motion : {57, 60, 64, 10, 64, 65}) {
        hero.body.motionId = motion;
        boss.Think();
    }
    EXPECT_EQ(PlaysOf(900), 2) << "once on entering 57 to 64, again after leaving them";
    EXPECT_TRUE(sounds.IsValid(boss.stateSound));
    sounds.EndSound(boss.stateSound);
    boss.Think();
    EXPECT_EQ(boss.stateSound, 0u) << "an ended sound is let go";
}

TEST_F(EnemyBaseFrame, ThinkEndsTheStunWhenItsTimeRunsOut)
{
    // At 100 per frame 250 falls to 150, then 50, then 0, so the stun lasts through two calls and
    // ends in the third.
    boss.stunDuration = 250;
    ASSERT_TRUE(boss.CreateTargetMarker());
    EXPECT_FALSE(boss.CreateTargetMarker()) << "one stun at a time";
    EXPECT_EQ(boss.stunTimer, 250);
    EXPECT_TRUE(boss.IsStunned());
    boss.Think();
    boss.Think();
    EXPECT_TRUE(boss.IsStunned());
    boss.Think();
    EXPECT_FALSE(boss.IsStunned());
    EXPECT_EQ(trace.Count("stars-stop"), 1);
}

TEST_F(EnemyBaseFrame, UnloadReleasesTheBankOnceEvenWhenTheActorAsksToBeUnloadedAgain)
{
    boss.feelers = new WallFeelers(&boss);
    Register(kEnemyRoleIdle, "idle");
    Register(12, "own");
    boss.ChangeState(kEnemyRoleIdle);
    trace.calls.clear();
    EXPECT_FALSE(boss.Unload()) << "an actor not yet finished keeps its resources";
    EXPECT_NE(boss.feelers, nullptr);
    boss.finished = 1;
    EXPECT_TRUE(boss.Unload());
    // The current state is left before any state is released, and the release covers the whole
    // bank, including the entry that was never entered.
    EXPECT_EQ(trace.Text(), "idle.exit idle.release own.release");
    EXPECT_EQ(boss.feelers, nullptr);
}

} // namespace
