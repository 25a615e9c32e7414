/*
 * Runs the shared death and finish states of a boss against recording fakes of the display, the
 * cut-scene starter and the main task's ports. Both states are single instances put into the state
 * tables of two bosses, so ChangeState runs a state's entry and the tests then call Execute by
 * hand in place of the game's frame step. Time is not waited for: the motion frame is moved to or
 * near its end, because the death state acts on how much of the dying motion is left. Results are
 * read from the manager's and the main task's fields, the call traces and a script global.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BossStatesFixture.h"
#include "game2/stage/StageManager.h"
#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptRuntimeFixture.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/FakeDemoStarter.h"
#include "support/game2/FakeMainPorts.h"

namespace {

// The script runtime is layered over the boss fixture, so a death script can run beside real boss
// states. Both bosses get motions and the same state instances, which lets a test show that what a
// state remembers belongs to the enemy and not to the state.
class CmEndStates : public ScriptRuntimeOver<BossStatesFixture> {
protected:
    CmEndStates()
    {
        for (EnemyBase* who : std::initializer_list<EnemyBase*>{&boss, &lsBoss}) {
            GiveMotions(*who);
            who->machine.SetState(kEnemyRoleIdle, &idle);
            who->machine.SetState(kEnemyRoleDeath, CmDeath::Instance());
            who->machine.SetState(kEnemyRoleFinish, CmFinish::Instance());
        }
        manager->hud = &hud;
        StageManager::GetInstance();
        previousDemos = GetDemoStarter();
        SetDemoStarter(&demos);
    }
    ~CmEndStates() override
    {
        // The display is a member of this class and goes before the base fixture does, so the
        // manager must let go of it here or it would keep a dangling pointer.
        manager->hud = nullptr;
        SetDemoStarter(previousDemos);
        StageManager::GetInstance().Teardown();
    }

    int Count(const CallTrace& calls, const std::string& call) const
    {
        return int(std::count(calls.calls.begin(), calls.calls.end(), call));
    }
    // Looks in the sound trace for an exact call made at least once, while Count gives the exact
    // number and works on whichever trace it is given.
    bool Played(const std::string& call) const
    {
        return std::find(sounds.calls.begin(), sounds.calls.end(), call) != sounds.calls.end();
    }

    FakeBossState idle{trace, "idle"};
    FakeStatusDisplay hud{trace};
    FakeMainPorts ports;
    FakeDemoStarter demos;
    DemoStarter* previousDemos = nullptr;
};

TEST_F(CmEndStates, DeathClosesTheDisplayTakesControlAndStartsTheDeathSceneOfTheDyingMotion)
{
    // Set before the state change, because the entry into death is what plays it, together with
    // sound 481.
    lsBoss.deathSound = 390;
    lsBoss.ChangeState(kEnemyRoleDeath);
    EXPECT_TRUE(Played("play 481 category 0"));
    EXPECT_TRUE(Played("play 390 category 0"));
    EXPECT_EQ(Count(trace, "hud-close 0 12"), 1);
    EXPECT_TRUE(hero.controlReleased);
    EXPECT_EQ(lsBoss.motionId, 42);
    EXPECT_FALSE(Looped(lsBoss));
    const int32_t frames = int32_t(lsBoss.GetMotionFrameCount(42));
    ASSERT_GT(frames, 0);
    // The slow motion scales with the dying motion: a count of 60 frames would give 60 x 10 + 400
    // = 1000. The count is read from the model, so the check holds if the fixture's motion
    // changes.
    EXPECT_EQ(manager->slowMotionLength, frames * 10 + 400);
    EXPECT_EQ(manager->slowMotionLeft, frames * 10 + 400);
    EXPECT_EQ(manager->slowMotionKind, 1);
    EXPECT_EQ(manager->deathSceneFlag, 1);
    EXPECT_EQ(main->bossDeathScene, 1);
    lsBoss.ChangeState(kEnemyRoleIdle);
    EXPECT_EQ(main->bossDeathScene, 0) << "leaving the death ends the main task's scene";

    // Without a dying motion the plain reaction plays and no death scene starts.
    manager->deathSceneFlag = 0;
    // Cleared by hand, so that the zeros expected below prove the second death wrote nothing here.
    manager->slowMotionLength = manager->slowMotionLeft = 0;
    // Takes motion 42 away from this boss, which makes the entry fall back to motion 31 and skip
    // the scene and the slow motion.
    lsBoss.unmapped = {42};
    lsBoss.ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(lsBoss.motionId, 31);
    EXPECT_EQ(manager->deathSceneFlag, 0);
    EXPECT_EQ(manager->slowMotionLength, 0);
    EXPECT_EQ(main->bossDeathScene, 0);
}

TEST_F(CmEndStates, AWonRematchFightEndsOnceTheDyingMotionIsOverExceptOnTheStagesThatEndItThemselves)
{
    main->deathMatchMode = 1;
    ports.frontScreens.exists[int(FrontScreen::Rematch)] = true;
    // Stage 10 stands for the ordinary case, where the state itself sends the rematch end. On the
    // other four that call is held back, but the result is still marked as reported and the end
    // still requested.
    for (const int32_t stage : {10, 41, 55, 56, 60}) {
        SCOPED_TRACE(stage);
        ports.stage.stageNumber = stage;
        ports.trace.calls.clear();
        // Both fields stay set once the fight has ended, so they are reset for each stage;
        // otherwise the later passes would succeed on the values of the first.
        main->rematchResultReported = 0;
        main->deathMatchEndRequest = 0;
        // From the second pass on the boss is already dead, and changing to death again still runs
        // the entry, as the one timer stop per pass shows.
        lsBoss.ChangeState(kEnemyRoleDeath);
        EXPECT_EQ(Count(ports.trace, "rematch-timer-stop"), 1);
        CmDeath::Instance()->Execute(&lsBoss);
        EXPECT_EQ(main->deathMatchEndRequest, 0) << "the dying motion still plays";
        EndMotion(lsBoss);
        CmDeath::Instance()->Execute(&lsBoss);
        // A repeated Execute with the motion still at its end must not send the rematch end a
        // second time.
        CmDeath::Instance()->Execute(&lsBoss);
        EXPECT_EQ(Count(ports.trace, "rematch-end"), stage == 10 ? 1 : 0);
        EXPECT_EQ(main->rematchResultReported, 1);
        EXPECT_EQ(main->deathMatchEndRequest, 1);
        EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleDeath) << "the enemy stays dead";
    }
    main->deathMatchMode = 0;
    main->rematchResultReported = main->deathMatchEndRequest = 0;
    ports.trace.calls.clear();
    // The boss is still dead with its motion finished, so the cleared mode is what keeps the state
    // quiet.
    CmDeath::Instance()->Execute(&lsBoss);
    EXPECT_TRUE(ports.trace.calls.empty()) << "outside a rematch nothing ends";
    EXPECT_EQ(main->deathMatchEndRequest, 0);
}

TEST_F(CmEndStates, EachEnemyCallsItsDeathScriptOnceAbout400BeforeItsDyingMotionEnds)
{
    ScriptAssembler a;
    // BossDie(int, int, int): ++global 30.
    a.AddFunction("BossDie", kScriptInt32, {kScriptInt32, kScriptInt32, kScriptInt32})
        .code.Var(kScriptInt32, 1, 30)
        .Op(kPreIncrement)
        .EndStatement()
        .Return();
    ScriptGlobalVars.Set<int32_t>(30, 0);
    ScriptInstance* script = Loaded(a);
    StageManager::GetInstance().eventScriptId = script->Id();
    // Puts the motion the given distance before its end, executes the death state and then steps
    // the script, since the called function has to run before the global can change. The distances
    // are in motion units: 6000 units make 60 frames, so 400 is the last four frames.
    const auto run = [&](EnemyBase& who, float fromEnd) {
        who.model->SetMotionFrame(0, who.model->GetMotionEndFrame(0) - fromEnd, false);
        CmDeath::Instance()->Execute(&who);
        script->Step();
        script->Step();
        return Global(30);
    };
    boss.scriptCallback = lsBoss.scriptCallback = "BossDie";
    boss.ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(run(boss, 500.0f), 0) << "not yet within 400 of the end";
    EXPECT_EQ(run(boss, 300.0f), 1);
    // Both bosses die through the same state instance. A mark kept in that instance would be reset
    // by this entry, and the next run of the first boss would then count 2 instead of 1.
    lsBoss.ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(run(boss, 200.0f), 1) << "another enemy's death leaves this one's call made";
    EXPECT_EQ(run(lsBoss, 300.0f), 2) << "and makes its own";
    EXPECT_EQ(run(lsBoss, 100.0f), 2);

    boss.scriptCallback = nullptr;
    boss.ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(run(boss, 100.0f), 2) << "an enemy without a death script calls none";
    boss.scriptCallback = "BossDie";
    // The callback name is valid again, so the absent stage script is the one thing that prevents
    // the call. The global stays at 2 in both of these cases.
    StageManager::GetInstance().eventScriptId = 0;
    boss.ChangeState(kEnemyRoleDeath);
    EXPECT_EQ(run(boss, 100.0f), 2) << "nor without the stage's script";
}

TEST_F(CmEndStates, TheFinishPlaysTheBossesCutSceneSetsTheNextStageAndDiesWhenThePartEnds)
{
    lsBoss.finishDemo = "500";
    lsBoss.ChangeState(kEnemyRoleFinish);
    ASSERT_EQ(demos.starts.size(), 1u);
    EXPECT_EQ(demos.starts[0], "500 0,0,0,-1,-1,0,255,1");
    const StageManager& stage = StageManager::GetInstance();
    EXPECT_STREQ(stage.pendingName, "0100");
    EXPECT_EQ(stage.startPoint, 1);
    EXPECT_EQ(stage.nextStagePending, 1);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleFinish);

    const struct {
        const char* why;
        bool demo, part;
        int32_t state;
        bool dies;
    } cases[] = {
        {"the part plays", true, true, 9, false},
        {"the part has ended", true, true, 13, true},
        {"no current part", true, false, 9, true},
        {"no cut-scene task", false, false, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The index is written directly because the case before may have left the boss in death,
        // and going through ChangeState would run the entry and start another cut-scene.
        lsBoss.machine.currentIndex = kEnemyRoleFinish;
        // Lives for one pass, so a cut-scene of one case cannot be found by the next.
        std::unique_ptr<FakeDemo> demo = c.demo ? std::make_unique<FakeDemo>(0) : nullptr;
        if (demo != nullptr) {
            demo->hasPart = c.part;
            demo->partState = c.state;
        }
        CmFinish::Instance()->Execute(&lsBoss);
        EXPECT_EQ(lsBoss.machine.currentIndex, c.dies ? kEnemyRoleDeath : kEnemyRoleFinish);
    }

    lsBoss.finishDemo = nullptr;
    demos.starts.clear();
    lsBoss.machine.currentIndex = kEnemyRoleIdle;
    // The entry itself moves on to death when there is no cut-scene, so the boss is already dead
    // when this call returns, without any Execute.
    lsBoss.ChangeState(kEnemyRoleFinish);
    EXPECT_EQ(lsBoss.machine.currentIndex, kEnemyRoleDeath) << "no finishing cut-scene: straight to death";
    EXPECT_TRUE(demos.starts.empty());
}

} // namespace
