// The shooting mini-game's task over a list read from the disc: the assets it takes from "BJ/BJ.RSL", the
// load onto the title with the save header's ranking, leaving that writes the ranking back and ends the
// task, and lists that are missing, refused or short of a part, each of which ends the task with a report
// instead of a dark screen.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "game2/jobmission/JobFixture.h"
#include "game2/jobmission/berry/ZidirorUdave.h"
#include "game2/save/SaveFile.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/BerryListWriter.h"
#include "support/game2/FakeBerryWorld.h"

namespace {

// Runs the game's task against a fake world and an archive whose list each test can build, damage
// or leave out. Start creates the task through its registry entry, and LoadOrEnd then alternates
// task updates with the loop that serves the disc reads until the task runs or asks to end. Killed
// tasks keep their memory until TaskManager::Flush, so a test reads the task's fields before
// flushing and uses the handle afterwards. The world is a member of the fixture and is registered
// globally, so it has to be unregistered before the fixture goes.
class BerryTask : public JobFixtureOver<MainTaskFixture> {
protected:
    void SetUp() override
    {
        JobFixtureOver<MainTaskFixture>::SetUp();
        SetBerryWorld(&world);
        InstallShootingGame();
    }
    void TearDown() override
    {
        // Flushes first, so that tasks already killed are released while the fake world and the
        // base fixture are still in place.
        TaskManager::Flush();
        SetBerryWorld(nullptr);
        JobFixtureOver<MainTaskFixture>::TearDown();
    }

    // The task made by its registry entry, taken into the active list (a kill then keeps its block until
    // the next flush).
    ZidirorUdave* Start()
    {
        Task* task = TaskRegistry[ZidirorUdave::kClassIndex].create();
        TaskManager::Flush();
        return static_cast<ZidirorUdave*>(task);
    }
    // Updates (with the disc's reads served) until the task runs or ends; false past the limit.
    bool LoadOrEnd(ZidirorUdave* task, const TaskHandle& handle)
    {
        for (int i = 0; i < 100; ++i) {
            // The handle is checked first: if the task is gone, the short circuit keeps its fields
            // from being read.
            if (!handle.IsValid() || task->killRequest != 0 || task->loadState == ZidirorUdave::kRunning)
                return true;
            // The task updates before the loop, so a read it asks for can be served in the same
            // round and seen by it in the next.
            task->Update();
            loop->Update();
        }
        return false;
    }

    FakeBerryWorld world;
};

TEST_F(BerryTask, TheListsAssetsGiveShipsWithTheirMotionsTexturesTextsAndEnemyModels)
{
    AlignedImage image(BerryListWriter().Build());
    RslTable* list = RslTable::Open(image.data(), image.size);
    ASSERT_NE(list, nullptr);
    std::string why;
    std::unique_ptr<BerryAssets> assets = OpenBerryAssets(list, &why);
    ASSERT_NE(assets, nullptr) << why;
    EXPECT_EQ(assets->Textures().size(), 35u);
    for (GcTexture* texture : assets->Textures())
        EXPECT_NE(texture, nullptr);
    EXPECT_NE(assets->Background(), nullptr);
    // The schedule comes back as raw text, with its line ends, not as parsed records.
    EXPECT_EQ(std::string(assets->EnemySetsText()), "10,0,-20,-80,0\r\n0,0,20,-80,0\r\n");
    // Index 4 is the last of the five ships and index 5 below gives null; in the same way enemy 9
    // is the last of ten and enemy 10 gives null.
    std::unique_ptr<BerryModel> ship = assets->Ship(4);
    ASSERT_NE(ship, nullptr);
    EXPECT_GE(ship->FindNode("Shot"), 0);
    // A node that the model lacks is reported as -1, which is why the nodes that exist are tested
    // with >= 0 and not for truth.
    EXPECT_EQ(ship->FindNode("HandL1"), -1);
    ship->PlayMotion(1, false, 1.0f);
    EXPECT_TRUE(ship->MotionPlaying());
    EXPECT_EQ(assets->Ship(5), nullptr);
    std::unique_ptr<BerryModel> boss = assets->Enemy(9, BerryModels::kBossTwoMotions);
    ASSERT_NE(boss, nullptr);
    EXPECT_GE(boss->FindNode("spnB"), 0);
    EXPECT_EQ(assets->Enemy(10, 0), nullptr);
    EXPECT_NE(assets->Backdrop(), nullptr);
    EXPECT_NE(assets->SelectBackdrop(1), nullptr);
}

TEST_F(BerryTask, ItLoadsOntoTheTitleWithTheSaveHeadersRankingAndLeavingWritesTheRankingBack)
{
    archive->Add("BJ/BJ.RSL", BerryListWriter().Build());
    ASSERT_NE(MainTask::current->saveHeader, nullptr);
    RankingTable stored;
    stored.InitDefaults();
    stored.Insert(0, 1, 77777, "OLD");
    // The ranking has to be in the header before the task starts, because loading takes it from
    // there.
    stored.StoreToHeader(MainTask::current->saveHeader);

    ZidirorUdave* task = Start();
    // The handle outlives the task and can tell after the flush that it is gone, when the raw
    // pointer must no longer be used.
    const TaskHandle handle(task);
    // The clear colour is already set when the task is created, before any of the list is loaded.
    EXPECT_EQ(world.clear.y, 119.0f / 255.0f);
    ASSERT_TRUE(LoadOrEnd(task, handle));
    ASSERT_EQ(task->loadState, ZidirorUdave::kRunning);
    EXPECT_NE(std::find(sound.calls.begin(), sound.calls.end(), "load 67"), sound.calls.end()) << "the game's sound group";
    BerryGame& game = *task->game;
    EXPECT_EQ(game.mode, BerryGame::kTitle);
    EXPECT_EQ(game.ships.size(), 5u);
    EXPECT_EQ(game.highScore, 77777);
    EXPECT_EQ(std::string(game.ranking.entries[0].name), "OLD");

    // One update of the title starts its music, which gives the check after leaving something that
    // must stop.
    game.Update();
    EXPECT_TRUE(sound.IsPlayingId(BerryGame::kMusicTitle));
    game.ranking.Insert(0, 2, 88888, "NEW");
    game.ranking.specialUnlocked = 1;
    game.subState = 12;
    // Puts the counter at its limit so that the next task update leaves, without running the
    // frames of the wait.
    game.counter = BerryGame::kLeaveFrames;
    task->Update();
    EXPECT_EQ(task->state, kTaskDying) << "the task ends in the update that leaves";
    EXPECT_FALSE(sound.IsPlayingId(BerryGame::kMusicTitle)) << "the game's music ends with it";
    TaskManager::Flush();
    EXPECT_FALSE(handle.IsValid());
    // A fresh table filled from the header shows that the ranking was really stored and not just
    // changed in the game's copy. The new 88888 stands first and moves 77777 to second place.
    RankingTable back;
    back.LoadFromHeader(MainTask::current->saveHeader);
    EXPECT_EQ(back.entries[0].score, 88888);
    EXPECT_EQ(back.entries[1].score, 77777);
    EXPECT_TRUE(back.SpecialUnlocked());
}

TEST_F(BerryTask, AListThatIsMissingRefusedOrShortOfAPartEndsTheTaskWithAReport)
{
    const struct {
        const char* what;
        std::function<void(BerryListWriter&)> change;
        bool garbage;
        bool absent;
    } cases[] = {
        {"no list", nullptr, false, true},
        {"not a list", nullptr, true, false},
        {"no enemies", [](BerryListWriter& w) { w.without.insert("ENEMY"); }, false, false},
        {"nine enemies", [](BerryListWriter& w) { w.enemies = 9; }, false, false},
        {"four ships", [](BerryListWriter& w) { w.ships = 4; }, false, false},
        {"no schedule", [](BerryListWriter& w) { w.without.insert("ENEMYSETS"); }, false, false},
        {"no stage parameters", [](BerryListWriter& w) { w.without.insert("STAGEPARAM"); }, false, false},
        {"a damaged medium", nullptr, false, false}, // the reads fail from now on
        {"a list that will not open", nullptr, false, false}, // last: the opens fail from now on
    };
    // The cases share one archive and their order matters. The case with no list comes first,
    // because every later case adds one that stays, and the two cases that break the archive come
    // last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BerryListWriter writer;
        // Some cases change nothing and carry an empty function; calling an empty std::function
        // would throw.
        if (c.change)
            c.change(writer);
        if (c.garbage)
            archive->Add("BJ/BJ.RSL", std::string(64, 'x'));
        else if (!c.absent)
            archive->Add("BJ/BJ.RSL", writer.Build());
        if (std::string(c.what) == "a list that will not open")
            archive->FailOpens("BJ/BJ.RSL");
        if (std::string(c.what) == "a damaged medium")
            archive->FailReads("BJ/BJ.RSL");
        // Capturing begins before the task exists, so a report made during its creation is caught
        // as well.
        testing::internal::CaptureStderr();
        ZidirorUdave* task = Start();
        const TaskHandle handle(task);
        ASSERT_TRUE(LoadOrEnd(task, handle));
        // LoadOrEnd returns as soon as a kill is requested; after one more update the task has to
        // be dying.
        task->Update();
        // Ends the capture in every round, because googletest allows only one stderr capture at a
        // time.
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(task->state, kTaskDying);
        EXPECT_EQ(task->failed, 1);
        EXPECT_EQ(task->game, nullptr) << "the game was given back";
        // Only the common start of the report is compared, so the same check serves every cause.
        EXPECT_NE(log.find("shooting game: the resource list \"BJ/BJ.RSL\""), std::string::npos) << log;
        // Frees the task only now, after its state, failed flag and game have been read.
        TaskManager::Flush();
    }
}

} // namespace
