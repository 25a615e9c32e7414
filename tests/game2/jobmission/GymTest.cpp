// The gym: the stat levels over their event-bit chains, the training offers of the shop data, the music
// fader, and the training runner from the job's start to the verdict.
#include <algorithm>
#include <cstring>

#include "JobFixture.h"
#include "engine/app/StoreClient.h"
#include "game2/jobmission/Gym.h"
#include "game2/jobmission/GymTraining.h"
#include "game2/jobmission/GymWorld.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/MenuSelector.h"
#include "game2/jobmission/MuscleJob.h"
#include "game2/jobmission/StaminaJob.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/system/flow/Missions.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "game2/jobmission/GymTrainer.h"
#include "support/game2/FakeGymMessages.h"
#include "support/game2/FakeGymTalkPoint.h"
#include "support/game2/FakeGymWorld.h"
#include "support/FakeStoreStats.h"
#include "support/TempFolder.h"
#include "support/game2/ShopDataWriter.h"

namespace {

using Record = GameProgressRecord;
using MainFixture = MainTaskFixtureOver<testing::Test>;

// Fixture for the gym tests: it puts a fake world and fake messages behind the gym's hooks,
// registers the two training jobs and supplies texture lists for them to load. The helpers below
// set the stat levels, read back the fader's writes from the port trace, and drive a runner until
// its job can be judged. Both fakes are members, so they live as long as one test and must be
// unhooked before they go.
class GymTest : public JobFixtureOver<MainFixture> {
protected:
    void SetUp() override
    {
        // The base goes first, since the steps below build on what it prepares; TearDown runs in
        // the opposite order and calls its base last.
        JobFixtureOver::SetUp();
        SetGymWorld(&world);
        SetGymMessages(&messages);
        // Job 8 is the stamina training and job 9 the muscle training. The tests start the runner
        // with these numbers and cast its game to the matching class, so the casts hold only while
        // this mapping does.
        SetJobMaker(8, &StaminaJob::Make);
        SetJobMaker(9, &MuscleJob::Make);
        // Both jobs get the same list: seven pictures, PIC0 to PIC6, and the font, each an
        // otherwise empty image. The job tasks load through the resource loop, so a list without
        // an expected item could keep a job from reaching play.
        RslWriter textures;
        for (int i = 0; i < 7; ++i)
            textures.Item("PIC" + std::to_string(i) + ".BIN", Gct0Writer().Build());
        textures.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
        const Bytes list = RslWriter().Table("TEXTURE", textures).Build(true);
        AddList("SubMission/SMT01/SMT01.rsl", list);
        AddList("SubMission/SMT02/SMT02.rsl", list);
    }
    void TearDown() override
    {
        // The hooks hold the addresses of this fixture's members, so they are reset to null before
        // the members are destroyed, and the next test starts without a stale pointer.
        SetGymWorld(nullptr);
        SetGymMessages(nullptr);
        SetJobMaker(8, nullptr);
        SetJobMaker(9, nullptr);
        // Tasks that a test left behind are flushed while the base fixture is still standing, as
        // its own teardown comes next.
        TaskManager::Flush();
        JobFixtureOver::TearDown();
    }

    // Bits 894 to 907 cover both chains of seven: muscle runs from 900 down to 894, stamina from
    // 907 down to 901.
    static void ClearChains()
    {
        for (int32_t bit = 894; bit <= 907; ++bit)
            EventBits::Clear(bit);
    }
    // Sets the first bits of each chain in chain order, so that the counted level equals the
    // argument. Arguments run from 0 to 7; a larger one would read past the chain. Clearing first
    // lets a test lower a level as well as raise it.
    static void SetLevels(int32_t stamina, int32_t muscle)
    {
        ClearChains();
        for (int32_t i = 0; i < stamina; ++i)
            EventBits::Set(Gym::kStaminaChain[i]);
        for (int32_t i = 0; i < muscle; ++i)
            EventBits::Set(Gym::kMuscleChain[i]);
    }
    // The levels written to the sound layer's two fade levels, in order.
    std::vector<int32_t> Levels(const char* option) const
    {
        // The prefix ends in a space, so what follows it in a matching call is the number alone
        // and an option with a longer name does not match.
        std::vector<int32_t> out;
        const std::string prefix = std::string("option-volume ") + option + " ";
        for (const std::string& call : ports.trace.calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(std::stoi(call.substr(prefix.size())));
        return out;
    }
    // Steps the runner and its job task (with the resource loop between) until the job plays, at most
    // limit frames; false past it.
    bool UntilJobPlays(GymTraining& runner, int limit = 400)
    {
        for (int i = 0; i < limit; ++i) {
            // Resources advance first, then the runner, which creates the job task at some point,
            // and then that task. The runner does not step the task itself here, so without the
            // call below the job would never reach play.
            loop->Update();
            runner.Update();
            if (runner.jobTask != nullptr) {
                runner.jobTask->Update();
                // Sounds are ended on each frame with a job, so that nothing waits for a sound
                // that the test does not really play.
                EndAllSounds();
            }
            // Both sides must be ready: the game in its play phase, so that a test may force a
            // result, and the runner at the state where it looks for one. Stopping on the first
            // alone could hand over a runner that is not yet checking.
            if (runner.jobGame != nullptr && runner.jobGame->subPhase == JobGame::kPlay &&
                runner.GetState() == GymTraining::kCheckOutcome)
                return true;
        }
        return false;
    }

    FakeGymWorld world;
    FakeGymMessages messages;
};

TEST_F(GymTest, LevelsCountTheLeadingBitsOfEachChainUpToTheFirstGap)
{
    struct Case {
        std::vector<int32_t> bits;
        int32_t muscle, stamina;
    };
    // A gap ends the count, whatever is set beyond it. With 900, 899, 897 and 896 set, the count
    // takes 900 and 899, misses 898 and gives 2. Six bits without the leading 900 give 0. The
    // stamina rows do the same from 907: 907, 906 and 905 give 3, and the lone 901 adds nothing.
    for (const Case& c : {Case{{}, 0, 0}, Case{{900}, 1, 0}, Case{{900, 899, 897, 896}, 2, 0},
                          Case{{899, 898, 897, 896, 895, 894}, 0, 0}, Case{{900, 899, 898, 897, 896, 895, 894}, 7, 0},
                          Case{{907, 906, 905, 901}, 0, 3}, Case{{906, 905, 904, 903, 902, 901}, 0, 0}}) {
        ClearChains();
        for (int32_t bit : c.bits)
            EventBits::Set(bit);
        EXPECT_EQ(Gym::GetMuscleLevel(), c.muscle) << c.bits.size() << " bits";
        EXPECT_EQ(Gym::GetStaminaLevel(), c.stamina) << c.bits.size() << " bits";
    }
    // Stamina 2 means 907 and 906 are set, so raising it sets 905. Muscle 6 means 900 to 895 are
    // set, so raising it sets 894, the last of its chain. Muscle is then full but stamina is at 3,
    // so not all is trained.
    SetLevels(2, 6);
    Gym::RaiseLevel(Gym::kStamina);
    Gym::RaiseLevel(Gym::kMuscle);
    EXPECT_TRUE(EventBits::Check(905));
    EXPECT_TRUE(EventBits::Check(894));
    EXPECT_EQ(Gym::GetStaminaLevel(), 3);
    EXPECT_FALSE(Gym::AllTrained());
    SetLevels(7, 7);
    EXPECT_TRUE(Gym::AllTrained());

    // The pointer is taken away just for the two checks and put back, because the fixture's
    // teardown still follows. The checks are EXPECTs, which do not return on failure, so the
    // restore is reached either way.
    YbGameTask* const main = MainTask::current;
    MainTask::current = nullptr;
    EXPECT_EQ(Gym::GetMuscleLevel(), 0) << "no MAIN task";
    EXPECT_EQ(Gym::GetStaminaLevel(), 0);
    MainTask::current = main;
}

TEST_F(GymTest, OffersAreReadFromTheLanguageItemAndMustFitTheirTable)
{
    // The callback gives record i the mission bound i - 1, so record 0 holds -1 and record 3 holds
    // 2. That shows the bound is read as a signed value and from the right record.
    const Bytes items = ShopDataWriter::ItemData(ShopDataWriter::GymRecords([](int i) { return i - 1; }));
    // Languages 0 to 7 have their own codes, in this order. A number outside that range, here 9
    // and -1, reads the US item.
    for (const auto& [language, code] : {std::pair<int32_t, const char*>{0, "JP"}, {1, "US"}, {2, "GR"}, {3, "FR"},
                                         {4, "SP"}, {5, "IT"}, {6, "CS"}, {7, "CT"}, {9, "US"}, {-1, "US"}}) {
        SCOPED_TRACE(code);
        // The item of every other code is too short to read.
        RslWriter shop;
        // Since the other items hold just 64 bytes, picking a wrong language makes the read fail
        // instead of returning equal data that would hide the mistake.
        for (const char* other : {"JP", "US", "GR", "FR", "SP", "IT", "CS", "CT"})
            shop.Item(other, RslWriter().Item("ITEM_DATA", std::strcmp(other, code) == 0 ? items : Bytes(64)).Build(true));
        AlignedImage image(shop.Build(true));
        RslTable* table = RslTable::Open(image.data(), image.size);
        ASSERT_NE(table, nullptr);
        GymOffer offers[Gym::kOfferCount];
        ASSERT_TRUE(Gym::ReadOffers(table, language, offers));
        EXPECT_STREQ(offers[3].text, "TRAINING 3");
        EXPECT_EQ(offers[3].itemCode, 24179u);
        EXPECT_EQ(offers[3].price, 2000);
        EXPECT_EQ(offers[3].missionBound, 2);
        EXPECT_EQ(offers[0].missionBound, -1);
    }

    struct Refused {
        const char* what;
        Bytes shop;
    };
    // The smallest item that can be read: fourteen records of 32 bytes after the offset where the
    // gym records begin. One byte less must be refused.
    const size_t full = ShopDataWriter::kGymRecords + 14 * 32;
    for (const Refused& r :
         {Refused{"a table one byte short", ShopDataWriter::ShopData({"US"}, Bytes(full - 1))},
          Refused{"no language item", ShopDataWriter::ShopData({"JP"}, Bytes(full))},
          Refused{"no item table", RslWriter().Item("US", RslWriter().Item("OTHER", Bytes(full)).Build(true)).Build(true)},
          Refused{"a language item that is no table", RslWriter().Item("US", Bytes(full)).Build(true)}}) {
        SCOPED_TRACE(r.what);
        AlignedImage image(r.shop);
        GymOffer offers[Gym::kOfferCount] = {};
        // A marker in the first record: a read that filled some offers before noticing the fault
        // would overwrite the 77.
        offers[0].price = 77;
        EXPECT_FALSE(Gym::ReadOffers(RslTable::Open(image.data(), image.size), 1, offers));
        EXPECT_EQ(offers[0].price, 77) << "nothing filled";
    }
    // The output is null as well, so the missing table has to be noticed before anything is
    // written.
    EXPECT_FALSE(Gym::ReadOffers(nullptr, 1, nullptr));
}

TEST_F(GymTest, ATrainingIsOfferedUpToItsMissionOrWithTheAllItemsFlagAndOnlyForTheCurrentLevel)
{
    struct Case {
        const char* what;
        int32_t bound, mission, stamina, muscle;
        bool allItems, read, cannot;
    };
    // A bound below the mission index closes the offer: 4 against mission 5 is refused, 5 against
    // 5 is allowed. With no mission the index is -1, and a bound of -1 is not below it. A stat
    // already at 7 needs no offer, so at 7 and 6 the muscle offer decides. At 7 and 7 the answer
    // is no even though nothing was read, while at 0 and 0 unreadable offers count as out of
    // reach.
    for (const Case& c : {
             Case{"bound equals the mission", 5, 5, 0, 0, false, true, false},
             Case{"bound below the mission", 4, 5, 0, 0, false, true, true},
             Case{"all items listed", 4, 5, 0, 0, true, true, false},
             Case{"no mission loaded", -1, -1, 0, 0, false, true, false},
             Case{"levels past the offered records", 5, 5, 7, 6, false, true, false},
             Case{"nothing offered for the stamina at 7 and the muscle at 6", -1, 5, 7, 6, false, true, true},
             Case{"both at 7 need no offers", -1, 5, 7, 7, false, false, false},
             Case{"offers that cannot be read", 5, 5, 0, 0, false, false, true},
         }) {
        SCOPED_TRACE(c.what);
        SetLevels(c.stamina, c.muscle);
        // An empty list name stands for no loaded mission, and the index then reads as -1. The
        // assertion below makes sure that the setup took effect before the verdict is judged.
        if (c.mission >= 0)
            MainMissionEventListName(c.mission, MainTask::mainMissionEventList);
        else
            MainTask::mainMissionEventList[0] = 0;
        ASSERT_EQ(GetMainMissionIndex(), c.mission);
        // This progress byte acts as the all-items flag: when it is 1, a bound below the mission
        // no longer closes the offer.
        Progress().bytes[Record::kMissionZeroMark] = c.allItems ? 1 : 0;
        GymOffer offers[Gym::kOfferCount] = {};
        // Every record gets the same bound, so the result depends on the rule and not on which
        // record the levels select.
        for (GymOffer& offer : offers)
            offer.missionBound = c.bound;
        EXPECT_EQ(Gym::CannotAffordTraining(offers, c.read), c.cannot);
    }
    // Without a stage there are no offers to read.
    SetLevels(0, 0);
    EXPECT_TRUE(Gym::CannotAffordTraining());
}

TEST_F(GymTest, TheFaderSilencesOver30FramesAndComesBackOver18)
{
    // Different volumes for music and effects show that each fades from its own option value:
    // halfway, 100 gives 50 and 80 gives 40.
    MainTask::optionVolume2 = 100; // music
    MainTask::optionVolume1 = 80;  // effects
    MenuSelector fader;
    fader.Init();
    fader.FadeOut(0.5f, MenuSelector::kSilence);
    ports.trace.calls.clear();
    // Half a second is 30 steps, at 60 to the second. The first step leaves 29/30 of 100, which is
    // 96.67 and is cut to 96; the fifteenth leaves exactly half; the thirtieth reaches 0.
    for (int i = 0; i < 30; ++i)
        fader.Step();
    const std::vector<int32_t> music = Levels("music-duck"), effects = Levels("effects-duck");
    ASSERT_EQ(music.size(), 30u);
    EXPECT_EQ(music.front(), 96);
    EXPECT_EQ(music[14], 50);
    EXPECT_EQ(effects[14], 40);
    EXPECT_EQ(music.back(), 0);
    EXPECT_EQ(effects.back(), 0);
    // Sorted when read backwards means that the level never rises during the fade out.
    EXPECT_TRUE(std::is_sorted(music.rbegin(), music.rend()));
    EXPECT_FALSE(fader.Idle()) << "idle from the next frame";
    fader.Step();
    EXPECT_TRUE(fader.Idle());

    fader.FadeIn(0.3f);
    fader.FadeIn(0.3f); // a second call does not restart it
    ports.trace.calls.clear();
    // 0.3 seconds make 18 level writes, and the nineteenth step turns the fader idle without
    // writing. Had the second FadeIn restarted the fade, or the idle step written again, the count
    // would not be 18.
    for (int i = 0; i < 19; ++i)
        fader.Step();
    EXPECT_EQ(Levels("music-duck").size(), 18u);
    EXPECT_EQ(Levels("music-duck").back(), 100);
    EXPECT_EQ(Levels("effects-duck").back(), 80);
    EXPECT_TRUE(fader.Idle());

    // Ducking keeps a quarter of the music and silences the effects at the end; an unchanged level is not
    // written again.
    fader.FadeOut(0.5f, MenuSelector::kDuck);
    ports.trace.calls.clear();
    // Thirty steps of fading and one more to become idle; FadeIn below needs that to have happened
    // before it can begin from a finished fade.
    for (int i = 0; i < 31; ++i)
        fader.Step();
    const std::vector<int32_t> ducked = Levels("music-duck");
    EXPECT_EQ(ducked.back(), 25);
    EXPECT_EQ(Levels("effects-duck").back(), 0);
    EXPECT_EQ(std::count(ducked.begin(), ducked.end(), 25), 1);
    EXPECT_TRUE(fader.Idle());
    fader.FadeIn(0.0f);
    fader.Step();
    EXPECT_EQ(Levels("music-duck").back(), 100) << "no duration: at once";
    fader.Step();
    EXPECT_TRUE(fader.Idle());
    // The fade in is still under way when FadeOut is called, so the call is ignored and the state
    // stays as it was.
    fader.FadeIn(1.0f);
    fader.FadeOut(0.5f, MenuSelector::kSilence);
    EXPECT_EQ(fader.State(), MenuSelector::kFadingIn) << "fading out only from idle";
}

TEST_F(GymTest, TheRunnerStartsTheJobReadsItsVerdictAndRaisesTheStatOnASuccess)
{
    struct Case {
        const char* what;
        int32_t job;
        int32_t verdict; // 1 success, 2 failure, 3 left through the pause menu
        int32_t staminaAfter, muscleAfter;
        std::vector<std::string> keys;
    };
    // The start is stamina 2 and muscle 1. A success raises just the stat of the job that ran, to
    // 3 or to 2, and shows one message. A failure or a quit leaves both levels and shows none.
    for (const Case& c : {Case{"stamina success", 8, 1, 3, 1, {"STAMINA_IMPROVED"}},
                          Case{"muscle success", 9, 1, 2, 2, {"MUSCLE_IMPROVED"}},
                          Case{"stamina failure", 8, 2, 2, 1, {}},
                          Case{"muscle left through its pause menu", 9, 3, 2, 1, {}}}) {
        SCOPED_TRACE(c.what);
        SetLevels(2, 1);
        // The three recordings are cleared for each case, because the checks below count calls and
        // keys from this run alone.
        world.calls.clear();
        messages.keys.clear();
        sound.calls.clear();
        GymTraining runner;
        ASSERT_TRUE(runner.Start(c.job));
        EXPECT_EQ(runner.level, c.job == 8 ? 2 : 1);
        ASSERT_TRUE(UntilJobPlays(runner));
        // The runner is waiting for the outcome here, so a second Start must be refused and must
        // not disturb the running job.
        EXPECT_FALSE(runner.Start(c.job)) << "only while idle or finished";
        EXPECT_EQ(runner.jobGame->level, runner.level);
        EXPECT_EQ(world.calls.front(), "control off");
        auto* training = static_cast<TrainingJob*>(runner.jobGame);
        // Leaving through the pause menu is imitated by ending the game's phase without any
        // training result, which the runner reads as 3. The other branches put the job at the end
        // of its play and let its own UpdateGame reach the verdict.
        if (c.verdict == 3) {
            runner.jobGame->phase = JobGame::kPhaseFinished;
        } else if (c.job == 8) {
            auto* stamina = static_cast<StaminaJob*>(training);
            stamina->playState = c.verdict == 1 ? StaminaJob::kFinished : StaminaJob::kFallen;
            // The timer is set to the point where UpdateGame settles the result: 240 for a
            // finished run and 180 for a fall.
            stamina->stateTimer = c.verdict == 1 ? 240 : 180;
            stamina->UpdateGame();
        } else {
            auto* muscle = static_cast<MuscleJob*>(training);
            muscle->playState = MuscleJob::kFinished;
            // Ten hits and no misses make a success; no hits and ten misses make a failure.
            muscle->hits = c.verdict == 1 ? 10 : 0;
            muscle->misses = c.verdict == 1 ? 0 : 10;
            muscle->UpdateGame();
        }
        // One update does all of this: it reads the verdict, ends the job task, raises the level
        // and shows the message. The task pointer is null afterwards, so the job must not be
        // touched through it.
        runner.Update();
        EXPECT_EQ(runner.outcome, c.verdict);
        EXPECT_EQ(runner.jobTask, nullptr) << "the job ends with the verdict";
        EXPECT_EQ(Gym::GetStaminaLevel(), c.staminaAfter);
        EXPECT_EQ(Gym::GetMuscleLevel(), c.muscleAfter);
        EXPECT_EQ(messages.keys, c.keys);
        EXPECT_EQ(Played(GymTraining::kSoundImproved), c.verdict == 1 ? 1 : 0);
        EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "hud-muscle"),
                  c.verdict == 1 && c.job == 9 ? 1 : 0);
        EXPECT_EQ(plane->Level(), 1.0f) << "the screen is black, then fades in";
        runner.Update();
        // A success has one more stage than the other outcomes: the runner stays unfinished while
        // the message runs and needs two updates after it closes. Failure and quit are finished
        // after the single update above.
        if (c.verdict == 1) {
            EXPECT_EQ(runner.GetState(), GymTraining::kWaitMessage);
            runner.Update();
            EXPECT_FALSE(runner.IsFinished()) << "while the message shows";
            messages.running = false;
            runner.Update();
            runner.Update();
        }
        EXPECT_TRUE(runner.IsFinished());
        EXPECT_TRUE(runner.Start(c.job)) << "a finished runner starts again";
    }
}

TEST_F(GymTest, TheSuccessThatTrainsBothStatsFullyUnlocksTheStoresAchievement)
{
    static constexpr StoreProduct kProduct = {0x00ABCDEF, nullptr, 0, nullptr, 0};
    TempFolder folder;
    FakeStoreStats store;
    ASSERT_TRUE(StoreAPI_Init(&kProduct, folder.WinPath().c_str()));
    // The fake answers with the product's own id, and its one achievement starts locked, so the
    // unlocked state checked at the end can only come from the training.
    store.answerGameId = kProduct.appId;
    store.achievements.push_back({GymTraining::kAchievement, false});
    StoreContext context = StoreAPI_Context();
    context.userStats = &store;
    ASSERT_NE(StoreClient::Create(context, "KVZ2"), nullptr);
    // Callbacks run once before the training, so that what the store has to answer after Create is
    // delivered before an unlock is attempted.
    StoreClient::RunCallbacks();
    // Stamina is one short of 7 and muscle is full, so this single stamina success completes both
    // chains.
    SetLevels(6, 7);
    GymTraining runner;
    ASSERT_TRUE(runner.Start(8));
    ASSERT_TRUE(UntilJobPlays(runner));
    auto* stamina = static_cast<StaminaJob*>(runner.jobGame);
    stamina->playState = StaminaJob::kFinished;
    stamina->stateTimer = 240;
    stamina->UpdateGame();
    runner.Update();
    EXPECT_TRUE(Gym::AllTrained());
    EXPECT_TRUE(StoreClient::IsAchievementUnlocked(GymTraining::kAchievement));
    // The client is shut down while the fake store, a local of this test, still exists.
    StoreClient::Shutdown();
}

TEST_F(GymTest, ASuccessAtTheTopLevelSetsNoFurtherBit)
{
    SetLevels(7, 3);
    GymTraining runner;
    ASSERT_TRUE(runner.Start(8));
    EXPECT_EQ(runner.level, 7);
    ASSERT_TRUE(UntilJobPlays(runner));
    // Level 7 is one past the last table index, so the runner keeps 7 while the job plays with 6.
    EXPECT_EQ(runner.jobGame->level, 6) << "the job holds the level to its tables";
    auto* stamina = static_cast<StaminaJob*>(runner.jobGame);
    stamina->playState = StaminaJob::kFinished;
    stamina->stateTimer = 240;
    stamina->UpdateGame();
    runner.Update();
    EXPECT_EQ(runner.outcome, GymTraining::kSuccess);
    // The chain has no eighth bit to set, so the level stays at 7, and the muscle chain is not
    // touched either. The run still counts as a success.
    EXPECT_EQ(Gym::GetStaminaLevel(), 7);
    EXPECT_EQ(Gym::GetMuscleLevel(), 3);
    EXPECT_EQ(world.stamina, 15.0f);
}

} // namespace

namespace {

TEST_F(GymTest, TheTrainerGreetsByVisitAndStatsThenTalksByTheSceneKind)
{
    FakeGymTalkPoint talk;
    GymTrainer trainer(talk);
    struct Case {
        const char* what;
        bool allClear, noOffer, met;
        const char* key;
    };
    // The order of the tests matters: all clear wins over no offer, and both win over the first
    // visit. The second row has no met bit and no offer, yet it greets with ENTER_ALLCLEAR.
    for (const Case& c : {Case{"first visit", false, false, false, "ENTER_FIRST"},
                          Case{"all clear before no offer", true, true, false, "ENTER_ALLCLEAR"},
                          Case{"no offer", false, true, true, "ENTER_OVERWORK"}}) {
        SCOPED_TRACE(c.what);
        EventBits::Clear(GymTrainer::kMetBit);
        if (c.met)
            EventBits::Set(GymTrainer::kMetBit);
        trainer.allClear = c.allClear, trainer.noOffer = c.noOffer;
        trainer.TalkEnter();
        EXPECT_STREQ(trainer.TalkKey(), c.key);
        // Meeting him is recorded with the first greeting alone. After the all-clear greeting of
        // an unmet visitor the bit stays clear.
        EXPECT_EQ(EventBits::Check(GymTrainer::kMetBit), c.met || std::strcmp(c.key, "ENTER_FIRST") == 0);
    }
    // Later visits greet one of two ways by the standard generator's parity.
    trainer.allClear = trainer.noOffer = 0;
    // The last case left the met bit set, and with both flags off the key falls to the random
    // pair. TalkKey draws again on each call, so forty calls are enough in practice to see both
    // greetings.
    bool seen[2] = {};
    for (int i = 0; i < 40; ++i) {
        const std::string key = trainer.TalkKey();
        ASSERT_TRUE(key == "ENTER" || key == "ENTER_01") << key;
        seen[key == "ENTER" ? 0 : 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);

    struct Scene {
        void (*play)(GymTrainer&);
        int32_t kind, pair, after;
        const char* key;
    };
    // Each scene sets a kind, the pair played with the talk and the pair played after it. Choice 2
    // is stamina and 3 is muscle, matching the menu rather than the job numbers. Results 2 and 3
    // share the failure scene, so quitting is answered like failing. The final scene has kind 0
    // and no key.
    for (const Scene& s : {Scene{[](GymTrainer& t) { t.TalkExit(); }, 2, 7, 8, "EXIT"},
                           Scene{[](GymTrainer& t) { t.TalkChoice(2); }, 3, 7, 8, "STAMINA_Select_Classic"},
                           Scene{[](GymTrainer& t) { t.TalkChoice(3); }, 4, 7, 8, "MUSCLE_Select_Classic"},
                           Scene{[](GymTrainer& t) { t.TalkResult(1); }, 5, 3, 8, "MISSION_SUCCESS"},
                           Scene{[](GymTrainer& t) { t.TalkResult(2); }, 6, 4, 8, "MISSION_FAILURE"},
                           Scene{[](GymTrainer& t) { t.TalkResult(3); }, 6, 4, 8, "MISSION_FAILURE"},
                           Scene{[](GymTrainer& t) { t.TalkFinal(); }, 0, 5, 6, nullptr}}) {
        talk.calls.clear();
        s.play(trainer);
        EXPECT_EQ(trainer.talkKind, s.kind);
        EXPECT_EQ(trainer.talkPair, s.pair);
        EXPECT_EQ(trainer.afterPair, s.after);
        EXPECT_EQ(talk.calls, std::vector<std::string>{"activate " + std::to_string(s.kind)});
        const char* key = trainer.TalkKey();
        // A null key is turned into a word on both sides, as a string cannot be built from null.
        EXPECT_EQ(key == nullptr ? std::string("none") : key, s.key == nullptr ? std::string("none") : s.key);
    }
}

TEST_F(GymTest, TheTrainersStepsPlayHisPairsOnceAndRetryATalkThatDidNotStart)
{
    FakeGymTalkPoint talk;
    GymTrainer trainer(talk);
    trainer.TalkChoice(2);
    talk.calls.clear();
    // Each state is stepped twice but its hold and pair appear once: state 0 plays pair 0, and
    // state 1 plays pair 7, the one chosen by TalkChoice.
    for (const int32_t state : {0, 0, 1, 1}) {
        talk.state = state;
        trainer.Step();
    }
    EXPECT_EQ(talk.calls, (std::vector<std::string>{"hold", "pair 0", "hold", "pair 7"}));
    talk.calls.clear();
    talk.state = 2;
    talk.windowOpen = true; // another window still open: no talk yet
    trainer.Step();
    EXPECT_TRUE(talk.calls.empty());
    // State 4 follows the talk, but none was started because of the open window. The step
    // therefore sends the point back to state 2, where the talk is tried again.
    talk.state = 4;
    talk.windowOpen = false;
    trainer.Step();
    EXPECT_EQ(talk.calls, std::vector<std::string>{"state 2 60"}) << "tried again";
    talk.calls.clear();
    // The first step starts the talk, the second finds it running and adds nothing, and the third
    // sees it ended and moves on to state 4.
    talk.state = 2;
    trainer.Step();
    trainer.Step();
    talk.talkEnded = true;
    trainer.Step();
    EXPECT_EQ(talk.calls, (std::vector<std::string>{"talk STAMINA_Select_Classic", "state 4 60"}));
    talk.calls.clear();
    // This time the talk did take place, so state 4 leads on to 5. There the after pair, 8, is
    // played once although the state is stepped twice.
    talk.state = 4;
    trainer.Step();
    talk.state = 5;
    trainer.Step();
    trainer.Step();
    EXPECT_EQ(talk.calls, (std::vector<std::string>{"state 5 60", "pair 8"}));
}

TEST_F(GymTest, TheFlowConditionsWaitUntilTheirTalkMenuOrTrainingIsDone)
{
    FakeGymTalkPoint talk;
    GymTrainer trainer(talk);
    // A condition returns -1 to keep waiting and another number to pick a way on. The enter talk
    // waits for state 8, then gives 2 for the menu path, or 0 when there is no offer or the last
    // argument is true.
    talk.state = 7;
    EXPECT_EQ(GymConditions::AfterEnterTalk(talk, trainer, false), -1);
    talk.state = 8;
    EXPECT_EQ(GymConditions::AfterEnterTalk(talk, trainer, false), 2);
    trainer.noOffer = 1;
    EXPECT_EQ(GymConditions::AfterEnterTalk(talk, trainer, false), 0);
    trainer.noOffer = 0;
    EXPECT_EQ(GymConditions::AfterEnterTalk(talk, trainer, true), 0);

    talk.state = 7;
    EXPECT_EQ(GymConditions::AfterTimedTalk(talk), -1);
    EXPECT_EQ(GymConditions::AfterFinalTalk(talk), -1);
    // The timer releases the timed talk with 0 and the final talk with 1, the latter also ending
    // the talk. The exit talk ignores the timer and waits for state 9.
    talk.timerDone = true;
    EXPECT_EQ(GymConditions::AfterTimedTalk(talk), 0);
    EXPECT_EQ(GymConditions::AfterExitTalk(talk), -1);
    talk.calls.clear();
    EXPECT_EQ(GymConditions::AfterFinalTalk(talk), 1);
    EXPECT_EQ(talk.calls, std::vector<std::string>{"end-talk"});
    talk.state = 9;
    EXPECT_EQ(GymConditions::AfterExitTalk(talk), 1);

    // The menu stops running at its third update. The condition updates it before asking, so two
    // calls wait and the third returns 3; a missing menu just waits.
    struct Menu final : GymMenu {
        void Update() override { ++updates; }
        bool IsRunning() override { return updates < 3; }
        int updates = 0;
    } menu;
    EXPECT_EQ(GymConditions::WhileMenuRuns(nullptr), -1);
    EXPECT_EQ(GymConditions::WhileMenuRuns(&menu), -1);
    EXPECT_EQ(GymConditions::WhileMenuRuns(&menu), -1);
    EXPECT_EQ(GymConditions::WhileMenuRuns(&menu), 3);

    // The training: the fader must be idle and the job running (or the runner finished).
    SetLevels(0, 0);
    MenuSelector fader;
    fader.Init();
    GymTraining runner;
    fader.FadeOut(0.0f, MenuSelector::kSilence);
    ASSERT_TRUE(runner.Start(8));
    int frames = 0;
    // The loop steps the fader, the resources and the job task but not the runner, because the
    // condition does that itself. The frame limit keeps a job that never starts from hanging the
    // test.
    while (GymConditions::WhileTrainingRuns(runner, fader) == -1 && frames++ < 400) {
        fader.Step();
        loop->Update();
        if (runner.jobTask != nullptr)
            runner.jobTask->Update();
    }
    EXPECT_EQ(runner.GetState(), GymTraining::kCheckOutcome);
    EXPECT_TRUE(fader.Idle());
    EXPECT_EQ(GymConditions::UntilTrainingFinished(runner), -1);
    runner.jobGame->phase = JobGame::kPhaseFinished;
    frames = 0;
    // The body is empty because the condition advances the runner on each call. Ending the phase
    // without a training result makes the outcome a quit, which shows no message and so finishes
    // within a few calls.
    while (GymConditions::UntilTrainingFinished(runner) == -1 && frames++ < 10) {
    }
    EXPECT_TRUE(runner.IsFinished());
    EXPECT_EQ(runner.outcome, GymTraining::kQuit);
}

} // namespace
