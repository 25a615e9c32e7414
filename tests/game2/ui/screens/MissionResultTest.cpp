// The mission result through the heads-up display: its list names, the timing of the picture results
// and of the countdown with its sounds and sparks, the end only once finished, the types without a
// presentation finishing too, and the menu volumes given back when it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptCameraWorldOfPlay.h"
#include "game2/system/task/Task.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/MissionResult.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "support/engine/MemoryArchive.h"
#include "support/engine/OsLogCapture.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeHudWorld.h"
#include "support/game2/FakeResultListFile.h"
#include "support/ravav/RslWriter.h"

namespace {

// Drives a mission result through the display that owns it: Start asks the display for one, the
// tests update it by hand, and its phase tells how far it is (3 to 6 while loading and presenting,
// 7 once it may be ended). The task manager must be initialised before the display is created. On
// the way out the display is killed and flushed while the fake sounds and the fake list maker are
// still installed, so a result that goes with it still finds them.
class MissionResults : public testing::Test {
protected:
    MissionResults()
    {
        TaskManager::Init();
        SetGameSoundSlots(&sounds);
        SetResultListFileMaker(MakeFakeResultListFile);
        // Both lists are static and shared by all tests, so what an earlier test opened or
        // supplied is dropped here.
        FakeResultListFile::Opened().clear();
        FakeResultListFile::Contents().clear();
        GameFrameStep = 1;
        hud = ScreenStatus::Create(&elements);
    }
    ~MissionResults() override
    {
        TaskHandle(hud).Kill();
        TaskManager::Flush();
        SetResultListFileMaker(nullptr);
        SetGameSoundSlots(nullptr);
    }

    // Only the type varies between tests. The answer is false while the display still holds a
    // result.
    bool Start(int32_t type) { return hud->StartMissionResult(0, -1, -1, -1, 0, type, -1, -1); }
    // Asked anew on each use, since the display lets go of the result when it ends.
    MissionResult* Result() const { return hud->HeldMissionResult(); }
    // Updates the result until it reaches phase 6 (the list's three loading phases).
    void LoadList()
    {
        // Stops after three updates even if phase 6 was not reached, so a test that depends on it
        // checks the phase itself.
        for (int32_t i = 0; i < 3 && Result()->phase != 6; ++i)
            Result()->Update();
    }
    // Updates of phase 6 until the phase leaves it; -1 after limit.
    int32_t UpdatesInPresentation(int32_t limit = 1000)
    {
        // The update that leaves the phase is counted too: leaving at once gives 1, not 0.
        for (int32_t n = 1; n <= limit; ++n) {
            Result()->Update();
            if (Result()->phase != 6)
                return n;
        }
        return -1;
    }

    FakeHudWorld world;
    FakeGameSoundSlots sounds;
    HudElements elements;
    ScreenStatus* hud = nullptr;
};

TEST_F(MissionResults, ListNamesFollowTheTypeAndLanguage)
{
    EXPECT_STREQ(MissionResult::ListName(0, 1), "OSKA/RANKINGUP/FAILDEE.RSL");
    EXPECT_STREQ(MissionResult::ListName(8, 3), "OSKA/RANKINGUP/FAILDEF.RSL");
    EXPECT_STREQ(MissionResult::ListName(6, 2), "OSKA/RANKINGUP/RESULTEG.RSL");
    EXPECT_STREQ(MissionResult::ListName(2, 7), "OSKA/RANKINGUP/RESULTET.RSL");
    EXPECT_STREQ(MissionResult::ListName(4, 5), "OSKA/RANKINGUP/SM_STARTEI.rsl");
    EXPECT_STREQ(MissionResult::ListName(5, 4), "OSKA/RANKINGUP/SM_END.RSL");
    EXPECT_EQ(MissionResult::ListName(1, 0), nullptr);
    EXPECT_EQ(MissionResult::ListName(3, 0), nullptr);
}

TEST_F(MissionResults, PictureResultsFinishOnTheHundredFortyFourthUpdate)
{
    // Both types run on the same display, so the second turn also shows that an ended result
    // leaves room for a new one.
    for (int32_t type : {0, 6}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(Start(type));
        EXPECT_FALSE(Start(type)) << "one at a time";
        EXPECT_EQ(Result()->phase, 3);
        EXPECT_FALSE(hud->EndMissionResult()) << "End is refused outside phase 7";
        LoadList();
        ASSERT_EQ(Result()->phase, 6);
        EXPECT_EQ(UpdatesInPresentation(), 144);
        EXPECT_EQ(Result()->phase, 8);
        // Phase 8 lasts a single update before the result waits in phase 7 to be ended.
        Result()->Update();
        EXPECT_EQ(Result()->phase, 7);
        EXPECT_EQ(hud->GetMissionResultPhase(), 7);
        EXPECT_TRUE(hud->EndMissionResult());
        EXPECT_FALSE(hud->IsMissionResultRunning());
        TaskManager::Flush();
    }
    EXPECT_EQ(world.coverStarts.size(), 0u) << "the picture results do not cover the screen";
}

TEST_F(MissionResults, TheEndNeedsALiveResultWaitingToCloseAndARefusalKeepsItForALaterTry)
{
    EXPECT_FALSE(hud->EndMissionResult()) << "no result";
    ASSERT_TRUE(Start(1));
    EXPECT_FALSE(hud->EndMissionResult()) << "not finished yet";
    EXPECT_TRUE(hud->IsMissionResultRunning()) << "still held for a later try";
    // The bound keeps a result that never reaches phase 7 from hanging the test; the assertion
    // below then reports it.
    for (int32_t i = 0; i < 20 && hud->GetMissionResultPhase() != 7; ++i)
        Result()->Update();
    ASSERT_EQ(hud->GetMissionResultPhase(), 7);
    EXPECT_TRUE(hud->EndMissionResult());
    EXPECT_FALSE(hud->IsMissionResultRunning());
    EXPECT_FALSE(hud->EndMissionResult()) << "ended once";
    TaskManager::Flush();

    // A result the task system has freed behind the display's back is not reached through the stale pointer.
    ASSERT_TRUE(Start(1));
    // The task is killed directly and not through the display, which therefore still holds its old
    // pointer when the flush frees the task.
    TaskHandle(Result()).Kill();
    TaskManager::Flush();
    EXPECT_FALSE(hud->EndMissionResult()) << "a stale handle";
    EXPECT_FALSE(hud->IsMissionResultRunning());
}

// Through the game library's file: a list whose read fails gives zeros, never pictures; the result opens the
// list again, as it does while the list is not there, and the log names it once.
TEST_F(MissionResults, AListWhoseReadFailsIsOpenedAgainAndNothingIsBuiltOfItsZeros)
{
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    ASSERT_TRUE(archive);
    RefPtr<ResourceLoader> loop(new ResourceLoader());
    const char* const path = MissionResult::ListName(6, GameSystem.gameLanguage);
    // One item in the OBJECT table, so a good read must end with a pictureCount of exactly 1.
    archive->Add(path, RslWriter().Table("OBJECT", RslWriter().Item("A.GCT", Bytes(64, 0))).Build(true));
    archive->FailReads(path);
    // Takes the fixture's fake list away before Start, so that the result reads through the
    // mounted archive.
    SetResultListFileMaker(nullptr);
    OsLogCapture log;
    ASSERT_TRUE(Start(6));
    std::vector<int32_t> phases;
    // Result and loader take turns: the result asks for its list, and the loader's update moves
    // the request on.
    for (int32_t i = 0; i < 12; ++i) {
        Result()->Update();
        loop->Update();
        phases.push_back(Result()->phase);
    }
    EXPECT_EQ(std::count(phases.begin(), phases.end(), 6), 0) << testing::PrintToString(phases);
    EXPECT_EQ(Result()->pictureCount, 0);
    // Phase 3 is where the list is opened, so seeing it at least three times in twelve updates
    // means the result keeps going back to it.
    EXPECT_GE(std::count(phases.begin(), phases.end(), 3), 3) << "opened again";
    EXPECT_EQ(log.Count(std::string("\"") + path + "\" is in the data archives but could not be read"), 1u)
        << testing::PrintToString(log.lines);

    // From here reads succeed, and the same result must recover by itself without a new Start.
    archive->MendReads(path);
    for (int32_t i = 0; i < 6 && Result()->phase != 6; ++i) {
        Result()->Update();
        loop->Update();
    }
    EXPECT_EQ(Result()->phase, 6);
    EXPECT_EQ(Result()->pictureCount, 1);
    // Taken down from the user to the provider: the result first, then the loader, then the file
    // system.
    TaskHandle(Result()).Kill();
    TaskManager::Flush();
    loop.Reset();
    FileSystem::Shutdown();
}

TEST_F(MissionResults, CountdownRunsFiftyFramesPerNumberWithItsSounds)
{
    // The camera points lie around this position at radius 30 and height 40. Point 0 has z = 50 +
    // 30 = 80, and point 3 has x = 100 + 30 = 130.
    world.position = {100.0f, 0.0f, 50.0f};
    // A mode other than the countdown's own 3, so that its return at the end can be seen.
    world.cameraMode = 1;
    ASSERT_TRUE(Start(4));
    EXPECT_FLOAT_EQ(Result()->cameraPoints[0].y, 40.0f);
    EXPECT_FLOAT_EQ(Result()->cameraPoints[0].z, 80.0f);
    EXPECT_FLOAT_EQ(Result()->cameraPoints[3].x, 130.0f) << "30 sin(90 degrees)";
    LoadList();
    EXPECT_EQ(FakeResultListFile::Opened().back(), "OSKA/RANKINGUP/SM_STARTEE.rsl");

    Result()->Update(); // set-up
    EXPECT_EQ(Result()->state, 3);
    EXPECT_EQ(Result()->count, 3);
    EXPECT_EQ(world.cameraMode, 3) << "the fixed camera";
    EXPECT_EQ(world.sounds, std::vector<int32_t>({2530}));
    std::vector<int32_t> countChanges;
    int16_t count = 3;
    // The set-up update above counts as the first, so the first number ends on update 1 + 50 = 51.
    int32_t update = 1;
    bool releasedAboveTwentyFive = false; // GO re-arms none: its ring is not drawn
    bool allReleasedAtEight = true;
    while (Result()->phase == 6 && update < 400) {
        // Read before the update, so the spark checks below use the value that this update started
        // from.
        const int16_t timer = Result()->timer;
        Result()->Update();
        ++update;
        if (Result()->count != count) {
            count = Result()->count;
            countChanges.push_back(update);
            // On a change the timer read above still belongs to the previous number, so the spark
            // checks are skipped for this update.
            continue;
        }
        int32_t held = 0;
        // Sums the sparks still held in place; 60 means that none has been let go.
        for (const MissionResult::Spark& spark : Result()->sparks)
            held += spark.held;
        // While a number's timer is above 25 no spark may have left, and by 8 none may still be
        // held. Count 0, the GO, is left out of both checks.
        if (timer > 25 && count != 0 && held != 60)
            releasedAboveTwentyFive = true;
        if (timer <= 8 && held != 0 && count != 0)
            allReleasedAtEight = false;
    }
    // Four changes 50 updates apart. The last one, on update 201, also ends phase 6 and with it
    // the loop.
    EXPECT_EQ(countChanges, std::vector<int32_t>({51, 101, 151, 201}));
    EXPECT_EQ(Result()->phase, 7) << "phase 7 on the 201st update";
    EXPECT_EQ(Result()->state, 4);
    EXPECT_EQ(world.sounds, std::vector<int32_t>({2530, 2531, 2532, 2533}));
    EXPECT_FALSE(releasedAboveTwentyFive);
    EXPECT_TRUE(allReleasedAtEight);
    EXPECT_TRUE(world.gaugeLocked) << "GO locks the gauge";
    EXPECT_EQ(world.cameraMode, 1) << "the saved camera mode is back";
    EXPECT_EQ(hud->GetMissionResultState(), 4);
}

TEST_F(MissionResults, ACountdownParameterSetsItsNumbersLength)
{
    ASSERT_TRUE(Start(4));
    LoadList();
    // Must be set before the next update, which is the set-up that reads it. The value 10 becomes
    // a timer of 20, so one unit lasts two updates.
    Result()->parameters[3] = 10;
    Result()->Update();
    EXPECT_EQ(Result()->timer, 20);
    int32_t updates = 0;
    while (Result()->count == 3 && updates < 100) {
        Result()->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 20);
    EXPECT_EQ(Result()->timer, 50) << "the others keep their default";
}

TEST_F(MissionResults, TypesWithoutPresentationFinishSoTheirCallersGoOn)
{
    for (int32_t type : {1, 3, 5}) {
        SCOPED_TRACE(type);
        // Set afresh for each type, so that both a muting and a giving back show up against 128.
        world.menuVolume = 128;
        ASSERT_TRUE(Start(type));
        int32_t updates = 0;
        while (hud->GetMissionResultPhase() != 7 && updates < 20) {
            Result()->Update();
            ++updates;
        }
        EXPECT_EQ(hud->GetMissionResultPhase(), 7);
        EXPECT_EQ(world.menuVolume, type == 3 ? 128 : 0) << "types 1 and 5 mute the menu volumes";
        EXPECT_TRUE(hud->EndMissionResult());
        EXPECT_EQ(world.menuVolume, 128) << "given back when the result goes";
        TaskManager::Flush();
    }
}

TEST_F(MissionResults, SlidingResultsSoundOnceDarkenAndLeaveTheScreenCovered)
{
    // This type mutes the menu volume already at the start, before its list is loaded.
    ASSERT_TRUE(Start(7));
    EXPECT_EQ(world.menuVolume, 0);
    LoadList();
    std::vector<float> slides;
    for (int32_t i = 0; i < 70; ++i) {
        Result()->Update();
        slides.push_back(Result()->slideX);
    }
    // The picture moves 10 per update. At that pace 70 updates would carry it from -200 to 500,
    // past the target of 427, so the slide is over when the loop ends.
    EXPECT_FLOAT_EQ(slides[0], -190.0f);
    EXPECT_FLOAT_EQ(slides[1], -180.0f);
    EXPECT_EQ(world.CountOf(2527), 1);
    EXPECT_EQ(world.CountOf(624), 1);
    EXPECT_FLOAT_EQ(Result()->slideX, 427.0f) << "snapped once within 20 of the target (no picture: width 0)";
    const int32_t darkening = UpdatesInPresentation();
    // A result stuck in the presentation would give -1 here.
    EXPECT_GT(darkening, 0);
    EXPECT_EQ(Result()->darkness, 255);
    Result()->Update();
    EXPECT_EQ(Result()->phase, 7);
    EXPECT_EQ(world.coverStarts, std::vector<std::string>({"1000/255"}));
    EXPECT_TRUE(hud->EndMissionResult());
    EXPECT_EQ(world.covers, 1) << "left fully covering";
    EXPECT_EQ(world.humStops, 1);
    EXPECT_EQ(world.menuVolume, 128);
}

TEST_F(MissionResults, KillingTheDisplayEndsItsResult)
{
    ASSERT_TRUE(Start(2));
    EXPECT_EQ(world.menuVolume, 0);
    // Taken before the kill, because Result() goes through the display and cannot be asked
    // afterwards.
    const TaskHandle result(Result());
    ASSERT_TRUE(result.IsValid());
    hud->Kill();
    EXPECT_FALSE(result.IsValid()) << "killed with the display";
    EXPECT_EQ(world.menuVolume, 128);
    // The fixture's destructor kills whatever hud points to, so it must not keep the display
    // killed here.
    hud = nullptr;
}


TEST_F(MissionResults, TheScriptsCountDownCameraReplacesOnePairOfPointsOfTheHeldResult)
{
    PlayScriptCameraWorld camera;
    const Vec3 eye{1.0f, 2.0f, 3.0f}, target{4.0f, 5.0f, 6.0f};
    // The call goes from the installed actor manager to its hud and on to the held result. Each
    // missing link gives false, so the three refusals come in that order.
    EXPECT_FALSE(camera.SetCountDownCameraPoint(0, eye, target)) << "no actor manager";
    auto manager = std::make_unique<ActorManager>();
    ActorManager::Install(manager.get());
    manager->hud = hud;
    EXPECT_FALSE(camera.SetCountDownCameraPoint(0, eye, target)) << "the display holds no result";

    ASSERT_TRUE(Start(4));
    const Vec3 before = Result()->cameraPoints[1];
    // The points run from 0 to 3; these are the nearest values outside.
    for (int32_t point : {-1, 4})
        EXPECT_FALSE(camera.SetCountDownCameraPoint(point, eye, target)) << point;
    EXPECT_TRUE(camera.SetCountDownCameraPoint(2, eye, target));
    EXPECT_EQ(Result()->cameraPoints[2].z, 3.0f);
    EXPECT_EQ(Result()->cameraTargets[2].x, 4.0f);
    EXPECT_EQ(Result()->cameraPoints[1].x, before.x) << "the other pairs stay";
    // manager is destroyed at the end of the test, so the global must stop pointing to it first.
    ActorManager::Install(nullptr);
}

} // namespace
