// The cat care's own scenes: the load that makes the cat once, the introduction before the first menu, and
// the goal scene that rewards the player once.
#include <algorithm>
#include <string>
#include <vector>

#include "WmMenuFixture.h"
#include "game2/menu/CatCare.h"
#include "game2/menu/CatCareRules.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "support/game2/FakeCatCareWorld.h"

namespace {

// Runs CatCare against a fake world that logs each request as text, and checks its states together
// with that log. The fixture gives the world a record and the care a host, then each test sets a
// starting state and moves it on with Step. Tests steer the scenes through the world's
// messageActive and catMotionPlaying flags, which the care waits on. Called and Count look at the
// log, while Take also empties it. The host here only counts how often the menu is opened, which
// shows an early or repeated opening.
class CountingCatMenuHost final : public CatMenuHost {
public:
    void OpenCatMenu() override { ++opened; }
    int32_t opened = 0;
};

class CatCareScenes : public MainTaskFixtureOver<WmMenuFixture> {
protected:
    void SetUp() override
    {
        MainTaskFixtureOver::SetUp();
        // Event bits are reached through static calls and not through the fixture, so the goal bit
        // is cleared before each test.
        EventBits::Clear(CatCareRules::kGoalReachedBit);
        record.weight = 5200;
        record.mood = 30;
        scenes.record = &record;
        care.SetHost(&host);
    }
    void Step(int32_t updates = 1)
    {
        for (int32_t i = 0; i < updates; ++i)
            care.Update(1, false);
    }
    // The log is searched but not emptied, so a call found here may have been made any time since
    // the last Take.
    bool Called(const std::string& call) const
    {
        return std::find(scenes.calls.begin(), scenes.calls.end(), call) != scenes.calls.end();
    }

    FakeCatCareWorld scenes;
    CountingCatMenuHost host;
    CatSaveRecord record{};
    // The care is declared last and so destroyed first, while the record and host it was given
    // pointers to still exist.
    CatCare care;
};

TEST_F(CatCareScenes, TheLoadMakesTheCatOnceFromThePlayersRecordInThreeUpdates)
{
    struct Case {
        int32_t weight;
        bool slim;
    };
    // The rows sit on both sides of the slim limit, 4999 and 5000, and one lies above the greatest
    // weight a cat may load with.
    for (const Case& c : {Case{4999, true}, Case{5000, false}, Case{250000, false}}) {
        SCOPED_TRACE(c.weight);
        // Each row needs a load from the very beginning, so it uses its own care instead of the
        // fixture's.
        CatCare fresh;
        record.weight = c.weight;
        // Emptying the log keeps the previous row's spawn out of this row's count.
        scenes.Take();
        fresh.Update(1, false);
        fresh.Update(1, false);
        EXPECT_EQ(fresh.state, CatCare::kLoading);
        fresh.Update(1, false);
        EXPECT_EQ(fresh.state, CatCare::kIdle);
        EXPECT_EQ(fresh.saveRecord, &record) << "the record comes from the world";
        EXPECT_EQ(fresh.catWeight, std::min(c.weight, CatSaveRecord::kMaxWeight));
        const std::vector<std::string> calls = scenes.Take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "spawn"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "slim"), c.slim ? 1 : 0);
        EXPECT_EQ(calls.back(), "pose") << "the cat sits at home once its body is chosen";

        // After the goal scene the care resets: the cat it has is kept.
        fresh.state = CatCare::kReset;
        fresh.Update(1, false);
        fresh.Update(1, false);
        EXPECT_EQ(fresh.state, CatCare::kIdle);
        const std::vector<std::string> again = scenes.Take();
        EXPECT_EQ(std::count(again.begin(), again.end(), "spawn"), 0);
    }
}

TEST_F(CatCareScenes, TheIntroductionPlaysItsMessageAndOnlyThenOpensTheMenu)
{
    // The introduction is started from idle, so the loading state at the end must come from the
    // introduction itself.
    care.state = CatCare::kIdle;
    care.StartIntro();
    EXPECT_TRUE(care.HoldsCamera());
    Step();
    EXPECT_EQ(scenes.Take(), (std::vector<std::string>{"control 0 1", "visible 0", "view 21 2 27 1"}));
    // The message is marked open before the update that requests it, so the care already finds it
    // open when it next asks.
    scenes.messageActive = true;
    Step();
    EXPECT_TRUE(Called("message CAT_01"));
    Step(5);
    EXPECT_EQ(care.state, CatCare::kIntro) << "the message is still open";
    EXPECT_EQ(host.opened, 0);
    // The first framing was removed by Take above; the six left are the message's update and the
    // five after it.
    EXPECT_EQ(scenes.Count("view 21 2 27 1"), 6u) << "the camera is framed every update";
    scenes.messageActive = false;
    Step(2);
    EXPECT_EQ(host.opened, 1);
    EXPECT_TRUE(Called("control 1 1"));
    EXPECT_TRUE(Called("visible 1"));
    EXPECT_EQ(care.state, CatCare::kLoading) << "the load goes on after the introduction";
    EXPECT_FALSE(care.HoldsCamera());
}

TEST_F(CatCareScenes, TheGoalSceneRewardsThePlayerOnceAndGivesTheRoomBack)
{
    care.SetRecord(&record);
    // The load is skipped, so the record and the cat it would provide are set by hand.
    care.catActor = scenes.SpawnCat({}, {});
    care.state = CatCare::kGoalScene;
    care.endingStep = 0;
    care.StartMusic();
    // Set by hand so that the release to -1 at the end is visible.
    care.soundGroupState = 2;
    scenes.messageActive = true;
    for (int32_t i = 0; i < 4; ++i) {
        // The camera is checked before each step, so the value belongs to the step about to run:
        // held through step 2, free afterwards.
        EXPECT_EQ(care.HoldsCamera(), care.endingStep <= 2) << care.endingStep;
        Step();
    }
    EXPECT_EQ(care.endingStep, 2) << "the success message holds the scene";
    EXPECT_TRUE(Called("place 20 20"));
    EXPECT_TRUE(Called("slim"));
    EXPECT_TRUE(Called("message DBNK_SUCCESS"));
    scenes.messageActive = false;
    // The motion has to be playing before the message's end is noticed; otherwise step 3 would
    // find nothing to wait for.
    scenes.catMotionPlaying = true;
    Step();
    EXPECT_TRUE(Called("scene 25"));
    EXPECT_FALSE(care.HoldsCamera()) << "the cat's own camera motion frames the rest";
    Step(3);
    EXPECT_EQ(care.endingStep, 3) << "waits for the cat's motion";
    scenes.catMotionPlaying = false;
    // Sounds made so far are thrown away, so the two looked for at the end must come from the
    // messages onward.
    TakeSounds();
    // Each later message waits for the one before.
    for (const char* label : {"message CAT_02", "message CAT_03", "message CAT_04_CLASSIC"}) {
        scenes.messageActive = false;
        Step();
        EXPECT_TRUE(Called(label)) << label;
        scenes.messageActive = true;
        // Two updates with the message open give the scene a chance to move on too early; the next
        // label or the count below would show it.
        Step(2);
    }
    EXPECT_EQ(scenes.Count("achievement " + std::string(CatCare::kAchievement)), 0u);
    scenes.messageActive = false;
    // More updates than the ending needs, so a repeated reward or unlock would raise the counts
    // above 1.
    Step(6);
    EXPECT_EQ(scenes.Count("achievement DER_IZAROV_IDEZAVUD"), 1u) << "unlocked once";
    EXPECT_EQ(scenes.Count("reward"), 1u);
    EXPECT_TRUE(Called("control 1 0"));
    EXPECT_EQ(care.state, CatCare::kIdle) << "reset, and the load already done";
    EXPECT_EQ(care.musicState, 0) << "the cat music stopped";
    EXPECT_EQ(care.soundGroupState, -1) << "its group released";
    const std::vector<int32_t> sounds = TakeSounds();
    for (int32_t id : {CatCare::kSoundGoalSceneLine, CatCare::kSoundGoalSceneEnd})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), id), sounds.end()) << id;
}

TEST_F(CatCareScenes, TheRoomsDestructionStoresTheCatUnclamped)
{
    care.SetRecord(&record);
    // Both values differ from the record's 5200 and 30, so finding them there proves that Release
    // wrote them.
    care.catWeight = 4321;
    care.catMood = 7;
    care.Release();
    EXPECT_EQ(record.weight, 4321);
    EXPECT_EQ(record.mood, 7);
}

} // namespace
