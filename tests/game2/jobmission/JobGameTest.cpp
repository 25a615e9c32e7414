// The job base: its resource-list loader, the title, stage card and pause flow, the shared menu cursor,
// retries and levels, and the menus' places by language.
#include <cstdio>
#include <vector>

#include "JobFixture.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// A job that counts the base's calls into it.
class RecordingJob final : public JobGame {
public:
    // The load test sets this to 12 and expects the group to be loaded after group 70 and released
    // after it as well.
    int32_t GetSoundGroup() override { return ownGroup; }
    // Reports done on the first call, so the tests that compare the whole call list can expect a
    // single "prepare".
    bool Prepare() override
    {
        calls.push_back("prepare");
        return true;
    }
    bool ReleaseLevel() override
    {
        calls.push_back("release-level");
        return true;
    }
    // Notes the call before handing it on, and still lets the base take the value. Levels count
    // from 0, so a retry of the first level shows as "level 0".
    bool SetLevel(int32_t value) override
    {
        calls.push_back("level " + std::to_string(value));
        return JobGame::SetLevel(value);
    }
    // Only counts, so a test can tell from the number whether a frame reached the play or was held
    // by the title, card or pause.
    void UpdateGame() override { ++gameUpdates; }
    void Pause() override { calls.push_back("pause"); }
    void Resume() override { calls.push_back("resume"); }

    int32_t ownGroup = -1;
    int gameUpdates = 0;
    std::vector<std::string> calls;
};

class JobGameTest : public JobFixture {
protected:
    // A loaded job at the start of its play.
    void Playing(RecordingJob& job)
    {
        // The list has to be in the archive before the first Load. Jumping to kPlay leaves out the
        // title and the card, and the clear drops whatever loading recorded, so a test sees just
        // its own calls.
        AddList("SubMission/SM90/SM90.rsl", JobList());
        ASSERT_TRUE(LoadJob(job, 90, false));
        job.ChangeSubPhase(JobGame::kPlay);
        job.calls.clear();
    }
};

TEST_F(JobGameTest, LoadsItsListAndSoundGroupsThenBindsTheFontAndKeepsItsBit)
{
    struct Case {
        int32_t number;
        bool training;
        const char* path;
        int32_t jobNumber, jobBit;
    };
    // A normal job's bit is its number less one, so 3 gives 2 and 90 gives 89. A training set gets
    // 0 for both and reads an "SMT" path instead of "SM".
    for (const Case c : {Case{3, false, "SubMission/SM03/SM03.rsl", 3, 2},
                         Case{90, false, "SubMission/SM90/SM90.rsl", 90, 89},
                         Case{2, true, "SubMission/SMT02/SMT02.rsl", 0, 0}}) {
        SCOPED_TRACE(c.path);
        AddList(c.path, JobList());
        sound.calls.clear();
        RecordingJob job;
        job.ownGroup = 12;
        sound.loadBusy = true; // the loader is waited for, never skipped
        // Five rounds are enough for the list to arrive; after that the busy sound loader alone
        // holds the job, in phase 3.
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(job.Load(c.number, c.training));
            loop->Update();
        }
        EXPECT_EQ(job.phase, 3);
        sound.loadBusy = false;
        // This carries on with the same half-loaded job. The exact list below then also shows that
        // the many Load calls asked for each group just once.
        ASSERT_TRUE(LoadJob(job, c.number, c.training));
        EXPECT_EQ(job.phase, JobGame::kPhaseRunning);
        EXPECT_EQ(job.subPhase, JobGame::kTitle);
        EXPECT_TRUE(job.IsLoaded());
        EXPECT_EQ(sound.calls, (std::vector<std::string>{"load 70", "load 12"}));
        ASSERT_NE(job.fontTexture, nullptr);
        EXPECT_EQ(JobFont::Texture(), job.fontTexture);
        EXPECT_EQ(job.jobNumber, c.jobNumber);
        EXPECT_EQ(job.result.jobBit, c.jobBit);
        EXPECT_NE(job.Resources()->FindTable("TEXTURE"), nullptr);

        sound.calls.clear();
        // The pointer is kept from before the release, because it is compared afterwards with what
        // the font and the drawing fake report. It is never read through again.
        GameTexture* font = job.fontTexture;
        job.ReleaseResources();
        EXPECT_EQ(sound.calls, (std::vector<std::string>{"release 70", "release 12"}));
        EXPECT_EQ(sound.releaseCommits, 1);
        EXPECT_EQ(JobFont::Texture(), nullptr) << "the font no longer points at the released texture";
        ASSERT_FALSE(draw.released.empty());
        EXPECT_EQ(draw.released.back(), font);
        EXPECT_EQ(job.Resources(), nullptr);
        // The sound fake lives through all three cases, so the count goes back to 0 for the next
        // case to find its own single commit.
        sound.releaseCommits = 0;
    }
}

TEST_F(JobGameTest, AListThatIsMissingEmptyOrRefusedEndsTheJob)
{
    struct Case {
        const char* what;
        int32_t number;
        bool present;
        Bytes bytes;
    };
    const Bytes list = JobList();
    // Each case has its own job number, so a list added for one is never found by another. The
    // last takes the first 40 bytes of a good list, which starts correctly and then breaks off.
    const Case cases[] = {
        {"missing", 4, false, {}},
        {"empty", 5, true, {}},
        {"not a table", 6, true, Bytes(64, 0x5A)},
        {"a cut table", 7, true, Bytes(list.begin(), list.begin() + 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Number 4 becomes "SubMission/SM04/SM04.rsl"; the two-digit padding has to match the path
        // the job asks for.
        char path[64];
        std::snprintf(path, sizeof path, "SubMission/SM%02d/SM%02d.rsl", int(c.number), int(c.number));
        if (c.present)
            AddList(path, c.bytes);
        RecordingJob job;
        // LoadJob also returns false when its 100 rounds run out, so the phase check that follows
        // is what proves the job ended by itself.
        EXPECT_FALSE(LoadJob(job, c.number, false));
        EXPECT_EQ(job.phase, JobGame::kPhaseFinished);
        EXPECT_EQ(job.loadFailed, 1);
        EXPECT_FALSE(job.IsLoaded());
        EXPECT_EQ(job.Resources(), nullptr);
        EXPECT_FALSE(job.Load(c.number, false)) << "a failed job stays ended";
        EXPECT_TRUE(sound.loaded.empty()) << "no sound group is held for it";
    }
}

TEST_F(JobGameTest, ConfirmSnapsTheTitleThenTheCardLasts181Updates)
{
    RecordingJob job;
    AddList("SubMission/SM90/SM90.rsl", JobList());
    ASSERT_TRUE(LoadJob(job, 90, false));
    Frame(job);
    EXPECT_EQ(job.titleOffset, 223);
    // Input 4 is the A button. The first press only finishes the slide, silently; it takes a
    // second one to leave the title with the confirm sound. Frame clears the pad each time, so
    // these are two separate presses.
    Frame(job, {4});
    EXPECT_EQ(job.titleOffset, 0) << "the texts snap into place";
    EXPECT_EQ(job.subPhase, JobGame::kTitle);
    EXPECT_TRUE(sound.slots.empty());
    Frame(job, {4});
    EXPECT_EQ(job.subPhase, JobGame::kCard);
    EXPECT_EQ(Played(JobGame::kSoundConfirm), 1);
    int updates = 0;
    // The bound of 1000 turns a card that never ends into a failed count instead of a hang.
    while (job.subPhase == JobGame::kCard && updates < 1000) {
        Frame(job);
        ++updates;
    }
    EXPECT_EQ(updates, 181);
    EXPECT_EQ(job.subPhase, JobGame::kPlay);
    // The update that ended the card did not run the play as well: the count is 1 only after this
    // further frame.
    Frame(job);
    EXPECT_EQ(job.gameUpdates, 1);
}

TEST_F(JobGameTest, PauseAndResumeAreCalledOnceWhicheverWayPlayResumes)
{
    RecordingJob job;
    Playing(job);
    // Input 8 is the start button, which both opens and closes the pause menu.
    Frame(job, {8});
    EXPECT_EQ(job.paused, 1);
    Frame(job);
    EXPECT_EQ(job.gameUpdates, 0) << "the play stands while paused";
    Frame(job, {8});
    EXPECT_EQ(job.calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(Played(JobGame::kSoundPauseOpen), 1);
    EXPECT_EQ(Played(JobGame::kSoundPauseClose), 1);

    job.calls.clear();
    Frame(job, {8});
    Frame(job, {4}); // RESUME
    EXPECT_EQ(job.paused, 0);
    EXPECT_EQ(job.calls, (std::vector<std::string>{"pause", "resume"}));
    Frame(job);
    // The count covers the whole test: two of its six frames reached the play, and the first two,
    // the pause press and the paused frame, gave none.
    EXPECT_EQ(job.gameUpdates, 2);
}

TEST_F(JobGameTest, TheMenuCursorIsSharedAndRetireOrEndFinishesTheJob)
{
    RecordingJob job;
    Playing(job);
    Frame(job, {8});
    Frame(job, {1});
    EXPECT_EQ(job.menuCursor, 1);
    Frame(job, {1});
    EXPECT_EQ(job.menuCursor, 1) << "the cursor does not wrap";
    EXPECT_EQ(Played(JobGame::kSoundCursor), 1);
    Frame(job, {8}); // closed on RETIRE with the pause button

    // The cursor was left on 1 by the pause menu, and changing the sub-phase does not put it back
    // to 0.
    job.ChangeSubPhase(JobGame::kGameOver);
    EXPECT_EQ(job.menuCursor, 1) << "the next menu opens on its second line";
    // With no cursor press in this menu, the confirm lands on the second line, which ends the job.
    Frame(job, {4});
    EXPECT_EQ(job.phase, JobGame::kPhaseFinished);
    EXPECT_EQ(Played(JobGame::kSoundEnd), 1);

    RecordingJob retiring;
    Playing(retiring);
    Frame(retiring, {8});
    Frame(retiring, {1});
    Frame(retiring, {4});
    EXPECT_EQ(retiring.phase, JobGame::kPhaseFinished) << "RETIRE";
}

TEST_F(JobGameTest, RetryRestartsTheLevelAndNextStageStartsTheNextOne)
{
    RecordingJob job;
    Playing(job);
    // Two levels, 0 and 1. Finishing the second raises the level to 2, which equals the count and
    // ends the job.
    job.levelCount = 2;
    job.ChangeSubPhase(JobGame::kGameOver);
    Frame(job, {4}); // RETRY
    // The old level is released before the new one is prepared, and the level number is set last.
    // The card then starts over with its full time.
    EXPECT_EQ(job.calls, (std::vector<std::string>{"release-level", "prepare", "level 0"}));
    EXPECT_EQ(job.subPhase, JobGame::kCard);
    EXPECT_EQ(job.cardTimer, JobGame::kCardTime);

    job.calls.clear();
    job.ChangeSubPhase(JobGame::kResult);
    EXPECT_EQ(job.result.state, JobResult::kLines);
    Frame(job, {4});
    Frame(job, {4}); // paid
    // The level goes up while the result is paid, before NEXT STAGE is chosen, so the restart
    // below already receives 1. The result itself adds nothing to the call list.
    EXPECT_EQ(job.level, 1);
    EXPECT_EQ(job.subPhase, JobGame::kStageClear);
    Frame(job, {4}); // NEXT STAGE
    EXPECT_EQ(job.calls, (std::vector<std::string>{"release-level", "prepare", "level 1"}));

    // The last level's result ends the job.
    job.ChangeSubPhase(JobGame::kResult);
    Frame(job, {4});
    Frame(job, {4});
    EXPECT_EQ(job.level, 2);
    EXPECT_EQ(job.phase, JobGame::kPhaseFinished);
}

TEST_F(JobGameTest, MenusStandWhereTheLanguageWantsThem)
{
    RecordingJob job;
    Playing(job);
    struct Case {
        int32_t subPhase;
        int32_t language;
        float choiceX;
    };
    // The places are in job coordinates. The first case has its choices at 108, so the cursor is
    // expected on screen at 108 - 8 + 32 = 132.
    const Case cases[] = {
        {JobGame::kPlay, 1, 108},       {JobGame::kPlay, 2, 100},       {JobGame::kPlay, 5, 92},
        {JobGame::kGameOver, 0, 108},   {JobGame::kGameOver, 2, 60},    {JobGame::kGameOver, 3, 84},
        {JobGame::kGameOver, 4, 52},    {JobGame::kGameOver, 5, 108},   {JobGame::kTimeOver, 3, 92},
        {JobGame::kTimeOver, 5, 100},   {JobGame::kStageClear, 1, 92},  {JobGame::kStageClear, 5, 60},
        {JobGame::kStageClear, 4, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.subPhase << " language " << c.language);
        GameSystem.gameLanguage = c.language;
        job.subPhase = c.subPhase;
        // The menu of kPlay is the pause menu, which needs the flag; the other menus belong to
        // their sub-phase. Fields are set directly so that one job can serve every case.
        job.paused = c.subPhase == JobGame::kPlay ? 1 : 0;
        job.menuCursor = 1;
        draw.ClearRecords();
        job.Draw();
        ASSERT_FALSE(draw.quads.empty());
        ASSERT_FALSE(draw.fills.empty());
        // The black backing is drawn first, under the texts. Less the 32 and 8 by which job
        // coordinates are shifted, it ends at 256 by 224.
        EXPECT_EQ(draw.fills[0].colour, 0x000000FFu);
        EXPECT_FLOAT_EQ(draw.fills[0].x1, 288.0f);
        EXPECT_FLOAT_EQ(draw.fills[0].y1, 232.0f);
        // The cursor is the last glyph: 8 left of the choices, on the second line.
        const FakeGameDraw2D::Quad& cursor = draw.quads.back();
        EXPECT_FLOAT_EQ(cursor.corners[0][0], c.choiceX - 8.0f + 32.0f);
        EXPECT_FLOAT_EQ(cursor.corners[0][1], 132.0f + 8.0f);
    }
}

TEST_F(JobGameTest, TheBareJobShowsTestInItsPlay)
{
    BareJob job;
    AddList("SubMission/SM90/SM90.rsl", JobList());
    ASSERT_TRUE(LoadJob(job, 90, false));
    job.ChangeSubPhase(JobGame::kPlay);
    for (int i = 0; i < 600; ++i)
        Frame(job);
    EXPECT_EQ(job.phase, JobGame::kPhaseRunning) << "its play never ends by itself";
    draw.ClearRecords();
    job.Draw();
    ASSERT_EQ(draw.quads.size(), 4u);
    // The four quads are the letters of the text, starting at 10, 10 in job coordinates: 10 + 32 =
    // 42 across and 10 + 8 = 18 down.
    EXPECT_FLOAT_EQ(draw.quads[0].corners[0][0], 42.0f);
    EXPECT_FLOAT_EQ(draw.quads[0].corners[0][1], 18.0f);
    ASSERT_EQ(draw.batches.size(), 1u);
    EXPECT_EQ(draw.batches[0].texture, job.fontTexture);
}

} // namespace
