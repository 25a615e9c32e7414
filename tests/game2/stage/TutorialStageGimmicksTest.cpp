// The teaching stages' gimmicks: the snowy stage's snow, its hint after a minute of ready play and its
// double that is built only from a complete set of models; the gym's lesson window, opened unless the
// tutorials are off, the lesson is done or another window shows, and its door that goes as two of its
// scenes begin.
#include <gtest/gtest.h>

#include "game2/demo/MiniDemo.h"
#include "game2/effect/Snow.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/TutorialStageGimmicks.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeMiniDemoScene.h"
#include "support/game2/FakeTutorialMessageMaker.h"
#include "support/game2/RecordingActor.h"
#include "support/ravav/RslWriter.h"

namespace tutorial_stage_gimmicks_test {
namespace {

// Joins the main task and actor manager fixtures and adds a player and a fake message maker, whose
// request list shows which tutorial windows the gimmicks asked for.
class TeachingStage : public MainTaskFixtureOver<ActorManagerFixture> {
protected:
    void SetUp() override
    {
        MainTaskFixtureOver<ActorManagerFixture>::SetUp();
        player = BuildPlayer();
        // The hint time runs only in this state, as the first row of the standstill test shows
        // with 0.
        manager->stepState = 1;
        // The flag is shared by the whole program and outlives a test, so it is cleared both
        // before and after each one.
        TutorialWindowFlags::gymTutorialDone = 0;
    }
    void TearDown() override
    {
        TutorialWindowFlags::gymTutorialDone = 0;
        // Done before the base tear-down, while the manager is still in place.
        manager->DestroyAllActors();
        MainTaskFixtureOver<ActorManagerFixture>::TearDown();
    }
    // Updates the snowy stage's gimmick n times.
    void Play(SnowDualWeaponGimmick& stage, int n)
    {
        for (int i = 0; i < n; ++i)
            stage.Update();
    }

    FakeTutorialMessageMaker windows;
    FakeActor* player = nullptr;
};

TEST_F(TeachingStage, TheHintOpensTheCombatLessonOnceTheReadyPlayHasPassedAMinute)
{
    SnowDualWeaponGimmick stage;
    // Sixty updates give 6000, so each one adds 100 here. The limit has to be passed and not just
    // reached, which is why the next single update opens the window.
    Play(stage, 60);
    EXPECT_EQ(stage.hintTime, 6000);
    EXPECT_TRUE(windows.requests.empty()) << "exactly a minute is not past it";
    Play(stage, 1);
    // Stops the test here if nothing was requested, because the next lines index the first
    // request.
    ASSERT_EQ(windows.requests.size(), 1u);
    EXPECT_EQ(windows.requests[0].mode, SnowDualWeaponGimmick::kHintKind);
    EXPECT_EQ(windows.requests[0].listName, "QeTutorial/QeTuto_SKE.RSL");
    EXPECT_EQ(stage.hintOpened, 1);
    // With no window showing any more, hintOpened is what is left to hold back a second request.
    // The 4000 updates that follow would be time enough for dozens of hints.
    TutorialWindowFlags::windowExists = 0;
    Play(stage, 4000);
    EXPECT_EQ(windows.requests.size(), 1u) << "one hint per stage";
}

TEST_F(TeachingStage, TheHintTimeStandsStillUnlessThePlayIsReady)
{
    struct Case {
        const char* what;
        int32_t step;
        bool equipment;
        bool lessonDone;
    };
    // Each row breaks one condition and keeps the other two, so each is shown to stop the time by
    // itself.
    const Case cases[] = {
        {"the manager is not in play", 0, true, false},
        {"the equipment is not ready", 1, false, false},
        {"the lesson has ended", 1, true, true},
    };
    for (const Case& c : cases) {
        SnowDualWeaponGimmick stage;
        manager->stepState = c.step;
        player->equipmentReady = c.equipment;
        // Set or cleared in every row, because event bits carry over from one row to the next.
        if (c.lessonDone)
            EventBits::Set(SnowDualWeaponGimmick::kLessonDoneBit);
        else
            EventBits::Clear(SnowDualWeaponGimmick::kLessonDoneBit);
        // A hundred updates are more than the 61 that open the hint, so the empty request list at
        // the end also means something.
        Play(stage, 100);
        EXPECT_EQ(stage.hintTime, 0) << c.what;
    }
    // The last row leaves the bit set, and it must not reach the other tests.
    EventBits::Clear(SnowDualWeaponGimmick::kLessonDoneBit);
    EXPECT_TRUE(windows.requests.empty());
}

TEST_F(TeachingStage, TheSnowFallsUntilTheStagesEndAndTheStartHoldsThePlayer)
{
    SnowDualWeaponGimmick stage;
    // Starts at 1 so that the 0 expected afterwards has to come from Init.
    player->interfaceHold = 1;
    stage.Init();
    EXPECT_EQ(player->interfaceHold, 0);
    ASSERT_NE(dynamic_cast<Snow*>(stage.snow.task), nullptr);
    Play(stage, 3);
    EXPECT_TRUE(stage.snow.IsValid());
    // Term leaves the gimmick's own handle invalid, which alone would not show that the task is
    // gone. This copy still refers to the same task and is checked for that.
    const TaskHandle made = stage.snow;
    stage.Term();
    // The handles are checked only after the flush, so the test does not rely on the task going
    // away within Term itself.
    TaskManager::Flush();
    EXPECT_FALSE(made.IsValid());
    EXPECT_FALSE(stage.snow.IsValid());
}

TEST_F(TeachingStage, TheDoubleIsNotBuiltFromABossWithoutItsModels)
{
    // A loaded boss whose list has a body that is no model and no weapons.
    RslWriter models;
    models.stringTable = false;
    // The name says model but the 64 zero bytes do not load as one, and the list has no WEAPON
    // table at all.
    models.Item("BOSS.GM2", Bytes(64, 0));
    RslWriter list;
    list.Table("MODEL", models);
    // Declared before the boss and so destroyed after it: the bytes its resource table was opened
    // on last as long as the boss does.
    AlignedImage image(list.Build(false));
    RecordingActor boss{"boss", SnowDualWeaponGimmick::kDoubleKind, &trace};
    boss.resourceTable = RslTable::Open(image.data(), image.size);
    ASSERT_NE(boss.resourceTable, nullptr);
    SnowDualWeaponGimmick stage;
    Play(stage, 2);
    // The flag marks the attempt and not its success. It is 1 although nothing was built, so
    // success has to be read from attached.
    EXPECT_EQ(stage.loaded, 1) << "tried once";
    EXPECT_EQ(stage.attached, 0);
    EXPECT_EQ(stage.doubleModel, nullptr);
    // Draw and Term must both cope with a double that was never built.
    stage.Draw();
    stage.Term();
}

TEST_F(TeachingStage, TheGymOpensItsLessonUnlessTutorialsAreOffTheLessonIsDoneOrAWindowShows)
{
    struct Case {
        const char* what;
        bool tutorialsOff;
        bool lessonDone;
        bool windowShows;
        bool opens;
    };
    // The first row has nothing in the way, and each other row adds a single obstacle, so a row
    // that fails points at one condition.
    const Case cases[] = {
        {"a first visit", false, false, false, true},
        {"tutorials off", true, false, false, false},
        {"the gym lesson done", false, true, false, false},
        {"another window", false, false, true, false},
    };
    for (const Case& c : cases) {
        // The fake collects requests over the whole test, so the count below holds for one row
        // only after this.
        windows.requests.clear();
        if (c.tutorialsOff)
            EventBits::Set(TutorialGimmick::kTutorialOffBit);
        else
            EventBits::Clear(TutorialGimmick::kTutorialOffBit);
        // Both flags are written in every row and not just when true, since they keep the value of
        // the row before.
        TutorialWindowFlags::gymTutorialDone = c.lessonDone ? 1 : 0;
        TutorialWindowFlags::windowExists = c.windowShows ? 1 : 0;
        TutorialGimmick gym;
        gym.Init();
        ASSERT_EQ(windows.requests.size(), c.opens ? 1u : 0u) << c.what;
        EXPECT_EQ(gym.windowOpened, c.opens ? 1 : 0) << c.what;
        if (c.opens) {
            EXPECT_EQ(windows.requests[0].mode, TutorialGimmick::kLessonKind);
            EXPECT_EQ(windows.requests[0].index, -1);
            EXPECT_EQ(windows.requests[0].listName, "QeTutorial/QeTuto_GYN.RSL");
        }
        gym.Term();
        // A window left marked as showing would block the gym in whatever runs next.
        TutorialWindowFlags::windowExists = 0;
    }
    EventBits::Clear(TutorialGimmick::kTutorialOffBit);
}

TEST_F(TeachingStage, TheGymsDoorGoesInvisibleAsItsTwoDoorScenesBegin)
{
    Gm2Writer writer;
    // The two child names are the ones looked up again below, so they have to match exactly.
    writer.roots.push_back(Gm2Node("GYM", {Gm2Node("EL_D_01"), Gm2Node("EL_D_02")}));
    Gm2Image image(writer.Build(false));
    Model* model = Model::CreateFromImage(image.data(), image.size(), 1, true, false, nullptr, 0);
    ASSERT_NE(model, nullptr);
    stage.model = model;
    FakeMiniDemoScene scene;
    struct Case {
        int32_t demo;
        int32_t state;
        int first;
        int second;
    };
    // Scene 2 hides EL_D_02 and scene 4 hides EL_D_01, each only in state 2. The last row repeats
    // scene 2 in state 1, where both doors stay visible.
    const Case cases[] = {
        {2, 2, 1, 0}, // the scene of the second door, as it begins
        {4, 2, 0, 1},
        {3, 2, 1, 1}, // another scene
        {2, 1, 1, 1}, // not yet playing
    };
    for (const Case& c : cases) {
        ModelNode* first = model->FindNodeByName("EL_D_01");
        ModelNode* second = model->FindNodeByName("EL_D_02");
        // The row before may have hidden one of them, and Draw is not relied on to show it again.
        first->visible = second->visible = 1;
        MiniDemoArgs args;
        args.motionIndex = c.demo;
        // The state is written straight into the new scene, so no updates are needed to bring it
        // there.
        MiniDemo::Begin(args)->state = c.state;
        TutorialGimmick gym;
        gym.Draw();
        EXPECT_EQ(first->visible, c.first) << c.demo << " " << c.state;
        EXPECT_EQ(second->visible, c.second) << c.demo << " " << c.state;
        // Ends the scene in each row, which also leaves none running for the extra Draw after the
        // loop.
        MiniDemo::Discard();
    }
    TutorialGimmick gym;
    gym.Draw(); // no scene: nothing happens
    // The fixture's stage outlives this test body, so it must let go of the model before the model
    // is released.
    stage.model = nullptr;
    Model::Release(model);
}

TEST_F(TeachingStage, TheDoubleMirrorsTheBossHoldingBothWeaponsAndFollowsIt)
{
    Gm2Writer body;
    // The body carries a node for each hand, and the weapons are expected on these two nodes by
    // name.
    body.roots.push_back(Gm2Node("BODY", {Gm2Node("WPN_R"), Gm2Node("WPN_L")}));
    Gm2Writer blade;
    blade.roots.push_back(Gm2Node("BLADE"));
    // Nested tables keep their names in the list's own string table, as the files are made.
    RslWriter models;
    models.stringTable = false;
    models.Item("BOSS.GM2", body.Build(false));
    RslWriter weapons;
    weapons.stringTable = false;
    weapons.Item("RIGHT.GM2", blade.Build(false));
    weapons.Item("LEFT.GM2", blade.Build(false));
    RslWriter list;
    list.Table("MODEL", models);
    list.Table("WEAPON", weapons);
    AlignedImage image(list.Build(false));
    RecordingActor boss{"boss", SnowDualWeaponGimmick::kDoubleKind, &trace};
    boss.resourceTable = RslTable::Open(image.data(), image.size);
    ASSERT_NE(boss.resourceTable, nullptr);
    boss.position = {10.0f, 2.0f, -5.0f};
    boss.rotation = {0.0f, 1.5f, 0.0f};

    SnowDualWeaponGimmick stage;
    Play(stage, 1);
    // The double is complete after a single update, and the pointers read below are usable only if
    // this holds.
    ASSERT_EQ(stage.attached, 1);
    Model* twin = stage.doubleModel;
    EXPECT_EQ(twin->FindNodeByName("WPN_R")->attachedModel, stage.rightWeapon);
    EXPECT_EQ(twin->FindNodeByName("WPN_L")->attachedModel, stage.leftWeapon);
    // Both weapon files hold the same bytes, yet each hand must get a model of its own.
    EXPECT_NE(stage.rightWeapon, stage.leftWeapon);
    EXPECT_FLOAT_EQ(twin->scale.x, 1.0f);
    // The reflection lies in the scale: x stays 1 and y turns to -1, while the position and
    // rotation checked below come over from the boss unchanged.
    EXPECT_FLOAT_EQ(twin->scale.y, -1.0f) << "the reflection";
    EXPECT_FLOAT_EQ(twin->position.x, 10.0f);
    EXPECT_FLOAT_EQ(twin->rotation.y, 1.5f);

    boss.position = {12.0f, 2.0f, -7.0f};
    // The same twin moves with the boss, so the pointer taken earlier still shows the new
    // position.
    Play(stage, 1);
    EXPECT_FLOAT_EQ(twin->position.x, 12.0f);
    EXPECT_FLOAT_EQ(twin->position.z, -7.0f);
    stage.Draw();

    // The twin pointer must not be used after this; the checks go through the gimmick's own
    // fields.
    stage.Term();
    EXPECT_EQ(stage.doubleModel, nullptr);
    EXPECT_EQ(stage.rightWeapon, nullptr);
    EXPECT_EQ(stage.attached, 0);
}

} // namespace
} // namespace tutorial_stage_gimmicks_test
