// The gym's counter and training menu: the menu's rows by the stats' levels and the mission, refusals and
// payment, and whole visits through the gym's room: all trained (no menu), nothing on offer (sent off),
// leaving from the menu, and a training from the choice through the verdict with the music paused and
// given back.
#include <algorithm>
#include <functional>
#include <memory>

#include "WmMenuFixture.h"
#include "game2/jobmission/GymTraining.h"
#include "game2/menu/GymGimmick.h"
#include "game2/menu/GymTrainerTalkPoint.h"
#include "game2/menu/WmMenuManagerGym.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeCounterWorld.h"
#include "support/game2/FakeNpcTalkWorld.h"
#include "support/game2/FakeShopWorld.h"
#include "support/game2/ShopDataWriter.h"

namespace {

// A training that needs no job: it reports the outcome the test gives once the test lets it finish.
class ScriptedGymTraining final : public GymTraining {
public:
    // Until this is set, the training stays at its check and the visit waits with it.
    bool finish = false;
    // To be chosen before finish is set, since the next check reads both.
    int32_t result = kSuccess;
    // Counts the starts, so a test can tell that a training began, or that leaving started none.
    int32_t starts = 0;

protected:
    void StartJob() override
    {
        // The start goes straight to the outcome check, which takes the place of waiting for a
        // job.
        ++starts;
        timer.Request(kCheckOutcome);
    }
    void CheckOutcome() override
    {
        // The outcome is stored before the finished state is requested, so whoever sees that state
        // finds the verdict in place.
        if (finish) {
            outcome = result;
            timer.Request(kFinished);
        }
    }
};

class GymCounterTest : public MainTaskFixtureOver<WmMenuFixture> {
protected:
    void SetUp() override
    {
        MainTaskFixtureOver::SetUp();
        // The trainer's actor has to be in the talk world before a room is made.
        talk.AddActor(GymTrainer::kModel);
        // Bits outlive a test. This range includes 894 to 907, the ones the menu test clears
        // between its rows.
        for (int32_t bit = 888; bit <= 907; ++bit)
            EventBits::Clear(bit);
        world.money = 10000;
        shop.moneyMax = 999999;
    }
    void TearDown() override
    {
        // The room goes first, while the base fixture and the fake worlds it works with are still
        // up. The scripted pointer is invalid from here on.
        room.reset();
        MainTaskFixtureOver::TearDown();
    }
    static void SetLevels(int32_t stamina, int32_t muscle)
    {
        // A level is the number of bits set from the start of its chain, so level 2 sets the first
        // two. Nothing is cleared here: going to a lower level needs the bits cleared beforehand.
        for (int32_t i = 0; i < stamina; ++i)
            EventBits::Set(Gym::kStaminaChain[i]);
        for (int32_t i = 0; i < muscle; ++i)
            EventBits::Set(Gym::kMuscleChain[i]);
    }
    // The 14 trainings: record i costs 100 x (i + 1), code 24176 + i, on offer up to bound(i).
    template <typename Bound>
    void WriteTrainings(Bound bound)
    {
        // Each record takes 32 bytes after the table's offset, and the buffer is sized for exactly
        // 14 of them.
        Bytes items(WmMenuManagerGym::kRecordOffset + 14 * 32, 0);
        for (int32_t i = 0; i < 14; ++i)
            ShopDataWriter::PutRecord(items, WmMenuManagerGym::kRecordOffset + 32 * i,
                                      {"TRAINING " + std::to_string(i), 24176u + uint32_t(i), 100 * (i + 1), bound(i)});
        // The bytes are kept in a member because the table is opened on a pointer to them, and a
        // local buffer would end with this call.
        shopData = ShopDataWriter::MenuShopData(WmItemDataLanguage(world.language), items);
        world.entries["SHOP_DATA"] = RslTable::Open(shopData.data(), uint32_t(shopData.size()));
    }
    void WriteTrainingsOnOffer()
    {
        // A bound of 99 lies far above the missions used here, 0 to 5, so only the levels decide
        // what is listed.
        WriteTrainings([](int32_t) { return 99; });
    }
    std::vector<uint32_t> RowCodes(const WmMenuManagerGym& menu)
    {
        std::vector<uint32_t> codes;
        // Only the counted rows are read.
        for (int32_t i = 0; i < menu.itemRowCount[0]; ++i)
            codes.push_back(menu.itemRows[0][i].code);
        return codes;
    }
    void MakeRoom()
    {
        room = std::make_unique<GymGimmick>();
        auto training = std::make_unique<ScriptedGymTraining>();
        // The plain pointer is taken before the move, because the local owner is empty afterwards.
        // The room owns the training, and the tests steer it through this pointer.
        scripted = training.get();
        // The scripted training must be in place before Init and before any visit, or a visit
        // would run the gym's own.
        room->gym.training = std::move(training);
        room->Init();
    }
    bool RunUntil(const std::function<bool()>& done, int32_t limit)
    {
        // The condition is asked before each update and once more at the end, so one met by the
        // very last update still counts. It can therefore be called again after it has held and
        // must not depend on being asked once.
        for (int32_t i = 0; i < limit && !done(); ++i) {
            // The player reads every line to its end.
            if (talk.liveTalkState > 0)
                talk.liveTalkState = -1;
            room->Update();
        }
        return done();
    }
    // The trainer's scenes as talk kinds, one per activation.
    std::vector<std::string> Labels() { return talk.Take("talk "); }

    FakeNpcTalkWorld talk;
    FakeShopWorld shop;
    FakeCounterWorld counter;
    Bytes shopData;
    // Declared after the fakes, so it would also be destroyed before them.
    std::unique_ptr<GymGimmick> room;
    ScriptedGymTraining* scripted = nullptr;
};

TEST_F(GymCounterTest, TheMenuListsTheTrainingsOfTheCurrentLevelsThatTheMissionStillOffers)
{
    struct Case {
        int32_t stamina, muscle;
        int32_t mission;
        bool complete;
        std::vector<uint32_t> codes;
    };
    // Record i is offered up to mission i.
    const Case cases[] = {
        {0, 0, 0, false, {24176, 24177}},
        {2, 5, 0, false, {24180, 24187}},
        {2, 5, 5, false, {24187}},          // record 4 only up to mission 4
        {2, 5, 5, true, {24180, 24187}},    // the completed game offers it again
        {7, 3, 0, false, {24183}},          // nothing beyond level 7
        {7, 7, 0, false, {}},
    };
    // With the index as its bound, record 4 is listed at mission 4 and gone at mission 5. Stamina
    // level n selects record 2n and muscle level n record 2n + 1: levels 2 and 5 give records 4
    // and 11, codes 24180 and 24187.
    WriteTrainings([](int32_t i) { return i; });
    for (const Case& c : cases) {
        // SetLevels only adds bits, so the row before would otherwise leave its levels behind.
        for (int32_t bit = 894; bit <= 907; ++bit)
            EventBits::Clear(bit);
        SetLevels(c.stamina, c.muscle);
        world.mission = c.mission;
        world.complete = c.complete;
        // No update runs before the rows are read: the constructor builds them, so levels, mission
        // and completion have to be set first.
        WmMenuManagerGym menu;
        EXPECT_EQ(RowCodes(menu), c.codes) << c.stamina << " " << c.muscle << " " << c.mission;
        // The number is the low ten bits of the code: 24176 is 23 x 1024 + 624, so the row holds
        // 624.
        for (int32_t i = 0; i < menu.itemRowCount[0]; ++i)
            EXPECT_EQ(menu.itemRows[0][i].number, int32_t(menu.itemRows[0][i].code & 0x3ff));
    }
}

TEST_F(GymCounterTest, ATrainingBeyondTheMoneyIsRefusedAndPayingKeepsTheMoneyInBounds)
{
    // No levels are set, so row 0 is the stamina training at 100 and row 1 the muscle training at
    // 200.
    WriteTrainingsOnOffer();
    struct Case {
        int32_t money;
        int32_t item;
        bool asks;
        int32_t choice;
    };
    const Case cases[] = {
        {99, 0, false, 0},   // 100 needed
        {100, 0, true, Gym::kChoiceStamina},
        {199, 1, false, 0},
        {250, 1, true, Gym::kChoiceMuscle},
    };
    for (const Case& c : cases) {
        world.money = c.money;
        // A value no payment could leave, so the check below proves that the new amount was
        // written.
        shop.money = -1;
        auto menu = std::make_unique<WmMenuManagerGym>();
        // Browsing alone is not enough: the list must also have finished appearing before the
        // cursor is set. The bound keeps a stuck menu from hanging the test.
        for (int i = 0; i < 120 && (menu->timer.state != WmMenuManagerGym::kBrowsing ||
                                    menu->itemLists[0]->State() != WmItemColumn::kShown); ++i)
            menu->Update();
        ASSERT_EQ(menu->timer.state, WmMenuManagerGym::kBrowsing);
        // Drops the opening sounds, so the count below sees only the answer to the button.
        TakeSounds();
        menu->itemLists[0]->SetCursor(c.item);
        PressOnce({kGcPadConfirm});
        menu->Update();
        Release();
        EXPECT_EQ(menu->confirmWindow.status == WmConfirmWindow::kStatusOpen, c.asks) << c.money;
        const std::vector<int32_t> sounds = TakeSounds();
        // Exactly one of the two sounds answers: 395 when the window opens, 398 when the money
        // falls short.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), c.asks ? 395 : 398), 1) << c.money;
        if (!c.asks) {
            EXPECT_EQ(menu->timer.state, WmMenuManagerGym::kBrowsing) << "it stays selectable";
            continue;
        }
        // The window needs some updates to open and is given its buttons only once it asks.
        for (int i = 0; i < 40 && menu->confirmWindow.timer.state != WmConfirmWindow::kAsking; ++i)
            menu->Update();
        // Left and confirm are separate presses with an update each, so the window sees the
        // selection move before the confirmation.
        for (int32_t button : {kGcPadAnyLeft, kGcPadConfirm}) {
            PressOnce({button});
            menu->Update();
            Release();
        }
        EXPECT_EQ(menu->choice, c.choice);
        // With 250 and row 1 the price is 100 x 2, which leaves 50; with 100 and row 0 exactly 0
        // is left.
        EXPECT_EQ(shop.money, c.money - 100 * (c.item + 1));
        EXPECT_GE(shop.money, 0);
        for (int i = 0; i < 80 && menu->IsRunning(); ++i)
            menu->Update();
        EXPECT_FALSE(menu->IsRunning());
    }
}

TEST_F(GymCounterTest, WithBothStatsTrainedTheTrainerGreetsAndClosesWithoutAMenu)
{
    WriteTrainingsOnOffer();
    SetLevels(7, 7);
    MakeRoom();
    ASSERT_TRUE(room->StartTalk());
    EXPECT_FALSE(room->StartTalk()) << "a visit runs";
    // The menu exists only for part of a visit, so its presence is noted before every update; a
    // look at the end would miss it.
    bool menuSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        menuSeen = menuSeen || room->Menu() != nullptr;
        return !room->VisitRunning();
    }, 800));
    EXPECT_FALSE(menuSeen);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"talk ENTER_ALLCLEAR"}));
    // Battle mode and the player's visibility must both be back once the visit is over.
    EXPECT_TRUE(counter.battleMode);
    EXPECT_TRUE(talk.playerVisible);
}

TEST_F(GymCounterTest, WithNothingOnOfferThePlayerIsSentOff)
{
    // Bounds below any mission the game can be in.
    WriteTrainings([](int32_t) { return -2; });
    MakeRoom();
    ASSERT_TRUE(room->StartTalk());
    bool menuSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        menuSeen = menuSeen || room->Menu() != nullptr;
        return !room->VisitRunning();
    }, 1200));
    EXPECT_FALSE(menuSeen);
    // The refusal still ends with the closing scene, unlike the visit with both stats trained,
    // which has its greeting only.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"talk ENTER_OVERWORK", "talk EXIT"}));
}

TEST_F(GymCounterTest, ATrainingRunsFromTheChoiceToTheVerdictWithTheMusicPausedAndGivenBack)
{
    WriteTrainingsOnOffer();
    SetLevels(1, 0);
    EventBits::Set(GymTrainer::kMetBit);
    // Real music has to be playing in the sound fake, so that there is a handle to pause and later
    // to resume.
    counter.musicHandle = WmMenuFixture::sound.Play(162, 1);
    MakeRoom();
    ASSERT_TRUE(room->StartTalk());
    ASSERT_TRUE(RunUntil([&] { return room->Menu() != nullptr; }, 600));
    // The room owns this menu, so the pointer may not be used once Menu() returns null.
    WmMenuManagerGym* menu = room->Menu();
    ASSERT_TRUE(RunUntil([&] { return menu->timer.state == WmMenuManagerGym::kBrowsing; }, 200));
    // Stamina level 1 selects record 2 and muscle level 0 record 1. The rows follow the record
    // order, so muscle comes first.
    EXPECT_EQ(RowCodes(*menu), (std::vector<uint32_t>{24177, 24178}));

    // The stamina training is chosen and paid for.
    menu->choice = Gym::kChoiceStamina;
    // The menu is ended directly with its choice set, which leaves out the confirm window and the
    // payment tested above.
    menu->timer.Request(WmMenuManagerGym::kFinished, 0.0f, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return room->Menu() == nullptr; }, 10));
    EXPECT_EQ(room->gym.choice, Gym::kChoiceStamina);
    ASSERT_TRUE(RunUntil([&] { return scripted->starts > 0; }, 600));
    // Both values are derived by the gym: the kind from the choice, the level from the single
    // stamina bit.
    EXPECT_EQ(scripted->kind, GymTraining::kStamina);
    EXPECT_EQ(scripted->level, 1);

    // The stage music pauses once the fader is quiet and the screen is faded; the volumes go back.
    counter.fadeDone = false;
    // Sixty updates are far more than the two needed later, so remaining in state 3 shows a real
    // wait for the screen.
    for (int i = 0; i < 60; ++i)
        room->Update();
    EXPECT_EQ(room->gym.timer.state, 3) << "waits for the screen";
    counter.Take();
    // Emptied just before the screen is reported faded, so a pause found below was made after it.
    WmMenuFixture::sound.calls.clear();
    counter.fadeDone = true;
    room->Update();
    room->Update();
    EXPECT_EQ(room->gym.timer.state, 5);
    // What was last written for each volume must equal the saved one, undoing the fade that came
    // before the pause.
    EXPECT_EQ(room->gym.selector.written[0], room->gym.selector.SavedVolume(0)) << "the training plays at full volume";
    EXPECT_EQ(room->gym.selector.written[1], room->gym.selector.SavedVolume(1));
    // A reference, not a copy: the resume call is added to this same list later and is looked for
    // through it.
    const std::vector<std::string>& soundCalls = WmMenuFixture::sound.calls;
    EXPECT_NE(std::find(soundCalls.begin(), soundCalls.end(), "pause fade 0"), soundCalls.end());

    // The result keeps its default of success, which is why the success scene is expected below.
    scripted->finish = true;
    ASSERT_TRUE(RunUntil([&] { return !room->VisitRunning(); }, 1500));
    EXPECT_NE(std::find(soundCalls.begin(), soundCalls.end(), "resume fade 0"), soundCalls.end());
    // A restart is only for music that was lost; this handle lasted through the pause and is
    // resumed instead.
    EXPECT_EQ(counter.Take("music-restart").size(), 0u) << "the kept music still lives";
    const std::vector<std::string> labels = Labels();
    // The opening scene is skipped and only what follows is compared: selection, verdict,
    // farewell.
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 1, labels.end()),
              (std::vector<std::string>{"talk STAMINA_Select_Classic", "talk MISSION_SUCCESS", "talk EXIT"}));
    EXPECT_TRUE(counter.battleMode);
    EXPECT_TRUE(talk.playerVisible);
}

TEST_F(GymCounterTest, LeavingFromTheMenuPlaysTheFarewellAndTheClosingScene)
{
    WriteTrainingsOnOffer();
    EventBits::Set(GymTrainer::kMetBit);
    MakeRoom();
    ASSERT_TRUE(room->StartTalk());
    ASSERT_TRUE(RunUntil([&] { return room->Menu() != nullptr; }, 600));
    WmMenuManagerGym* menu = room->Menu();
    ASSERT_TRUE(RunUntil([&] { return menu->timer.state == WmMenuManagerGym::kBrowsing; }, 200));
    // The decision is handed to the menu directly, without buttons, once it is browsing.
    menu->OnDecide(1, -1);
    EXPECT_EQ(menu->choice, Gym::kChoiceLeave);
    ASSERT_TRUE(RunUntil([&] { return !room->VisitRunning(); }, 1200));
    const std::vector<std::string> labels = Labels();
    // The size is asserted first because the next line reads the second label.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1], "talk EXIT");
    // The room still exists after the visit, so its training can be asked: leaving must not have
    // started it.
    EXPECT_EQ(scripted->starts, 0);
}

} // namespace
