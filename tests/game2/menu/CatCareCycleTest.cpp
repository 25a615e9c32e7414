// The cat care's action cycle: fade, load, play, result, banner, unload, and the goal scene or the menu.
#include <algorithm>
#include <string>
#include <vector>

#include "WmMenuFixture.h"
#include "game2/menu/CatCare.h"
#include "game2/menu/CatCareRules.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "support/game2/FakeCatActivity.h"

namespace {

// Takes a CatCare through whole actions, with a fake activity in place of the real one that writes
// its creation, loads, unload and deletion to a log. CatCare gets its activities from a plain
// function, which cannot carry the fixture along, so that function reaches the log through these
// globals; SetUp fills them and TearDown clears them. PlayAction brings an exercise to the point
// where it plays, and FinishWithResult takes it from there through the result and the banner. The
// tests then compare the log, the sounds and the stored record.
std::vector<std::string>* g_catCareLog = nullptr;
// Borrowed pointer to the newest activity; CatCare deletes the object, so it may be used only
// while that action lives.
FakeCatActivity* g_catCareLastActivity = nullptr;

// Gives CatCare a new activity to own. Kind and food index go into the log, so an exercise of kind
// 2 appears as "make 2 0".
CatActivity* MakeLoggedCatActivity(CatCare&, int32_t kind, int32_t foodIndex)
{
    g_catCareLastActivity = new FakeCatActivity(g_catCareLog, kind, foodIndex);
    return g_catCareLastActivity;
}

class CatCareCycle : public MainTaskFixtureOver<WmMenuFixture> {
protected:
    void SetUp() override
    {
        MainTaskFixtureOver::SetUp();
        g_catCareLog = &log;
        SetCatActivityMaker(&MakeLoggedCatActivity);
        // The event bits are global and outlast a test, so a goal reached in an earlier one has to
        // be cleared.
        EventBits::Clear(CatCareRules::kGoalReachedBit);
        record.weight = 5200;
        record.mood = 30;
        // The record has to be attached before LoadCatValues, which takes weight 5200 and mood 30
        // from it as the working values.
        care.SetRecord(&record);
        care.LoadCatValues();
        care.state = CatCare::kIdle;
    }
    void TearDown() override
    {
        SetCatActivityMaker(nullptr);
        g_catCareLog = nullptr;
        g_catCareLastActivity = nullptr;
        MainTaskFixtureOver::TearDown();
    }
    // Updates until the condition holds (at most limit updates); the updates it took, -1 past limit.
    template <typename Condition>
    int32_t UpdateUntil(Condition done, bool confirm = false, int32_t limit = 400)
    {
        // Counts from 1 and tests after the update, so the result is the number of updates made; a
        // condition that already holds still costs one.
        for (int32_t i = 1; i <= limit; ++i) {
            care.Update(1, confirm);
            if (done())
                return i;
        }
        return -1;
    }
    // Starts the action and runs it until it plays.
    void PlayAction(int32_t kind)
    {
        care.StartActivity(kind);
        // The helper returns -1 when the limit is reached, so a value above 0 means that the
        // action really got to play.
        ASSERT_GT(UpdateUntil([&] { return care.playStep == 3; }), 0);
    }
    // The result of an exercise through its banner, confirmed, to the end of the action.
    void FinishWithResult(int32_t count, int32_t loss)
    {
        care.StartResult(count, loss);
        care.Update(1, false);
        ASSERT_EQ(care.result->step, 1) << "waits for its sound";
        // The result stays at step 1 while its sound lives, so the test ends the sound by hand.
        WmMenuFixture::sound.EndSound(care.result->sound);
        ASSERT_GT(UpdateUntil([&] { return care.banner.state == 4; }), 0);
        // Only now is confirm passed, once the banner has reached the state in which it is
        // waiting.
        ASSERT_GT(UpdateUntil([&] { return care.result == nullptr; }, true), 0);
    }

    std::vector<std::string> log;
    CatSaveRecord record{};
    // Declared last and so destroyed first: an activity still running then writes its unload and
    // delete to the log, which must still exist.
    CatCare care;
};

TEST_F(CatCareCycle, AnExerciseFadesInPlaysCostsTheCatAndReopensTheMenu)
{
    care.StartActivity(2);
    EXPECT_TRUE(record.IsDone(2));
    EXPECT_EQ(care.selectedKind, 2);
    EXPECT_TRUE(care.IsPlaying());
    // Eight updates reach only 240; the ninth passes 255 and completes the fade.
    EXPECT_EQ(UpdateUntil([&] { return care.fade.state == 2; }), 9) << "30 a frame to 255";
    // Drops the sounds made so far, so that the next check sees only those of the loading.
    TakeSounds();
    EXPECT_EQ(UpdateUntil([&] { return care.playStep == 3; }), 3) << "one to see the dark, two loads";
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{CatCare::kSoundActionReady});
    care.Update(1, false);
    EXPECT_EQ(g_catCareLastActivity->updates, 1);

    TakeSounds();
    FinishWithResult(12, 300);
    std::vector<int32_t> sounds = TakeSounds();
    for (int32_t id : {CatCare::kSoundResult, CatCare::kSoundResultShown1, CatCare::kSoundResultShown2,
                       CatCareRules::kSoundBigLoss})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), id), sounds.end()) << id;
    // 5200 - 300 = 4900, and the mood falls by 10 from 30.
    EXPECT_EQ(care.catWeight, 4900);
    EXPECT_EQ(care.catMood, 20);
    EXPECT_EQ(record.weight, 4900) << "the end of the action stores the cat";
    EXPECT_EQ(care.selectedKind, -1);
    EXPECT_EQ(care.playStep, 4);

    // 4900 is below the goal weight, so without this bit the goal scene would start here instead
    // of the menu.
    EventBits::Set(CatCareRules::kGoalReachedBit);
    ASSERT_GT(UpdateUntil([&] { return care.state != CatCare::kPlaying; }), 0);
    EXPECT_EQ(care.state, CatCare::kReopenMenu) << "the goal was reached before: no second scene";
    EXPECT_EQ(log, (std::vector<std::string>{"make 2 0", "load", "load", "unload", "delete"}));
    EXPECT_EQ(care.activity, nullptr);
    EXPECT_EQ(care.fade.state, 3);
    EXPECT_GT(UpdateUntil([&] { return care.fade.state == 0; }), 14) << "held 14 updates before clearing";
}

TEST_F(CatCareCycle, TheGoalSceneStartsOnceWhenTheWeightFirstReaches4999)
{
    struct Case {
        int32_t weight;
        int32_t loss;
        bool goal;
    };
    // The two losses lie on either side of the limit: 5200 - 201 = 4999 reaches the goal, 5200 -
    // 200 = 5000 does not.
    for (const Case& c : {Case{5200, 201, true}, Case{5200, 200, false}}) {
        SCOPED_TRACE(c.loss);
        // The first case sets the bit, and a bit left set would suppress the scene whatever the
        // second case weighs.
        EventBits::Clear(CatCareRules::kGoalReachedBit);
        care.state = CatCare::kIdle;
        care.catWeight = c.weight;
        PlayAction(0);
        FinishWithResult(3, c.loss);
        // Removes the sounds of the result, so the goal's sound is looked for only in what
        // follows.
        TakeSounds();
        ASSERT_GT(UpdateUntil([&] { return care.state != CatCare::kPlaying; }), 0);
        EXPECT_EQ(care.state, c.goal ? CatCare::kGoalScene : CatCare::kReopenMenu);
        EXPECT_EQ(EventBits::Check(CatCareRules::kGoalReachedBit), c.goal);
        std::vector<int32_t> sounds = TakeSounds();
        EXPECT_EQ(std::find(sounds.begin(), sounds.end(), CatCare::kSoundGoal) != sounds.end(), c.goal);
    }
}

TEST_F(CatCareCycle, FeedingAndCancellingEndWithoutAResult)
{
    care.StartFeeding(2);
    EXPECT_TRUE(record.IsDone(CatSaveRecord::kFeedAction));
    EXPECT_EQ(care.selectedKind, -1) << "feeding is no exercise";
    ASSERT_GT(UpdateUntil([&] { return care.playStep == 3; }), 0);
    // Changes the working value alone; the record shows 50 only after EndActivity has stored it.
    care.catMood = 50;
    care.EndActivity();
    EXPECT_EQ(record.mood, 50);
    ASSERT_GT(UpdateUntil([&] { return care.state != CatCare::kPlaying; }), 0);
    EXPECT_EQ(care.state, CatCare::kReopenMenu);
    // Feeding is made as kind 4, with the chosen food 2 as its index.
    EXPECT_EQ(log.front(), "make 4 2");

    care.state = CatCare::kIdle;
    // Neither call may leave idle: kind 4 is refused here although it is the kind that feeding
    // uses.
    care.StartActivity(4);
    care.StartActivity(-1);
    EXPECT_EQ(care.state, CatCare::kIdle) << "feeding has its own start; no such exercise";
}

TEST_F(CatCareCycle, TheCatMusicWaitsForItsGroupReplacesTheStageMusicAndGivesItBack)
{
    FakeGameSoundSlots& slots = WmMenuFixture::sound;
    PlayStageBgm(12);
    // Keeps the loader busy so that the request for the group has to wait while the stage music is
    // already being stopped.
    slots.loadBusy = true;
    care.LoadSoundGroup();
    care.StartMusic();
    care.Update(1, false);
    care.Update(1, false);
    EXPECT_EQ(care.soundGroupState, 0) << "asks only while the loader is idle";
    EXPECT_EQ(care.musicState, 2);
    EXPECT_EQ(care.savedMusicId, 12);
    EXPECT_FALSE(slots.IsValid(StageMusic().handle)) << "the stage music stops";
    slots.loadBusy = false;
    TakeSounds();
    care.Update(1, false);
    EXPECT_EQ(care.soundGroupState, 1);
    EXPECT_EQ(care.musicState, 2) << "no music before the group is loaded";
    care.Update(1, false);
    EXPECT_TRUE(care.IsSoundGroupReady());
    EXPECT_EQ(care.musicState, 3);
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{CatCare::kCatMusic});
    EXPECT_TRUE(slots.IsValid(care.catMusic));
    care.StartMusic();
    EXPECT_EQ(care.musicState, 3) << "playing music is not started again";

    slots.calls.clear();
    // Both are asked for together, but the release takes two updates: the first ends the cat
    // music, and only the second, with nothing playing from the group, lets it go.
    care.StopMusic();
    care.ReleaseSoundGroup();
    care.Update(1, false);
    EXPECT_EQ(care.soundGroupState, 3) << "the group stays while the cat music lives";
    EXPECT_FALSE(slots.IsValid(care.catMusic));
    care.Update(1, false);
    EXPECT_EQ(care.soundGroupState, -1);
    EXPECT_EQ(care.musicState, 0);
    EXPECT_NE(std::find(slots.calls.begin(), slots.calls.end(), "release 66"), slots.calls.end());
    EXPECT_EQ(StageMusic().number, 12);
    EXPECT_TRUE(slots.IsValid(StageMusic().handle)) << "the stage music is back";
    care.StopMusic();
    EXPECT_EQ(care.musicState, 0) << "nothing to stop";
    // The stage music is global, so it is stopped here and does not play on into the next test.
    StopStageBgm(0);
}

TEST_F(CatCareCycle, ARoomTornDownOrANewActionLeavesTheRunningActionBeforeDeletingIt)
{
    {
        CatCare torn;
        torn.SetRecord(&record);
        torn.state = CatCare::kIdle;
        torn.StartActivity(1);
        // UpdateUntil drives only the fixture's care, so this one gets its own loop, bounded in
        // case it never plays.
        for (int32_t i = 0; i < 100 && torn.playStep != 3; ++i)
            torn.Update(1, false);
        ASSERT_EQ(torn.playStep, 3);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"make 1 0", "load", "load", "unload", "delete"}));

    log.clear();
    PlayAction(2);
    // Starts a second action while the first still plays. No update runs in between, so the old
    // one must be unloaded and deleted within this call, before the new one is made.
    care.StartActivity(3);
    EXPECT_EQ(log, (std::vector<std::string>{"make 2 0", "load", "load", "unload", "delete", "make 3 0"}));
}

} // namespace
