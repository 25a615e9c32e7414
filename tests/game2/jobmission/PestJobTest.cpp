// The pest job's rules: the built-in rooms, clearing and paying a level, time running out and dying with
// and without lives left, the last pest, the countdown beeps, the insecticide trap's cycle and where it may
// stand, stuck pests, the items a lost life brings back, and the instruction screen.
#include <algorithm>
#include <array>
#include <numeric>

#include "PestJobFixture.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/PestLayouts.h"

namespace {

using PestJobRules = PestJobFixture;

// The built rooms are counted piece by piece and set against a table, so a change to a layout has
// to be matched here.
TEST_F(PestJobRules, EachLevelBuildsItsRoomWithItsPestsItemsTimeAndWidth)
{
    // Pests are indexed by species from 0, items by kind minus 1. The third room's pests, for
    // example, read as five each of species 0 to 3 and one of species 4, 21 in all.
    struct Expected {
        int32_t width;
        float time;
        std::array<int, 5> pests;
        std::array<int, 6> items;
    };
    // The clock has 6000 units to a second, so 720000 is two minutes and 1080000 three.
    const Expected expected[4] = {
        {240, 720000.0f, {8, 2, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
        {240, 720000.0f, {6, 4, 2, 0, 0}, {1, 0, 1, 1, 0, 0}},
        {480, 1080000.0f, {5, 5, 5, 5, 1}, {2, 1, 2, 1, 4, 0}},
        {480, 1080000.0f, {9, 5, 10, 10, 4}, {4, 1, 2, 1, 4, 0}},
    };
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        Build(level);
        std::array<int, 5> pests{};
        std::array<int, 6> items{};
        for (PestJobPest* pest : Pests())
            ++pests[size_t(pest->species)];
        // Kinds start at 1, so an item of kind 0 would index far outside the array.
        for (PestJobItem* item : Items())
            ++items[size_t(item->kind - 1)];
        EXPECT_EQ(pests, expected[level].pests);
        EXPECT_EQ(items, expected[level].items);
        // The job's own count is held against the pests really found: 10, 12, 21 and 38 for the
        // four levels.
        EXPECT_EQ(job->pestCount, std::accumulate(pests.begin(), pests.end(), 0));
        EXPECT_EQ(job->Room().width, expected[level].width);
        EXPECT_EQ(job->timeLeft, expected[level].time);
        // Every room starts the hero in row 1, column 0.
        EXPECT_EQ(Hero().x, 8.0f);
        EXPECT_EQ(Hero().y, 56.0f);
        EXPECT_EQ(job->levelCount, 4);
        EXPECT_EQ(job->lives, 3);
    }
    // The narrow second room keeps a giant scorpion's code in a column it never reads.
    EXPECT_EQ(PestLayouts::Layout(1)[10][25], 12);
}

TEST_F(PestJobRules, TheFactoryMakesThePestJobForTypeOneAndItLoadsItsOwnSoundGroup)
{
    ASSERT_TRUE(SetJobMaker(1, &PestJob::Make));
    std::unique_ptr<JobGame> made(MakeJob(1));
    // The registry is shared by the whole test program. The maker goes before the next assertion,
    // which would leave the test early on failure and pass it on to later tests.
    SetJobMaker(1, nullptr);
    // The cast gives null for a job of another type and for no job at all, so one check covers
    // both.
    ASSERT_NE(dynamic_cast<PestJob*>(made.get()), nullptr);
    EXPECT_EQ(made->GetSoundGroup(), 71);
}

// Follows a perfect first level from the last catch through the pay screen to the next room's
// card.
TEST_F(PestJobRules, ClearingTheFirstRoomPaysEveryCatchTheTimeAndBothBonuses)
{
    Build(0);
    ToPlay();
    EXPECT_EQ(PlayedIn(85, 1), 1) << "the first level's music";
    EXPECT_EQ(job->pauseDisabled, 0);
    for (PestJobPest* pest : Pests())
        Catch(*pest);
    Step();
    EXPECT_EQ(Hero().Kills(), 10);
    EXPECT_EQ(job->cleared, 1);
    EXPECT_EQ(Hero().state, PestJobHero::kCheering);
    // Read in the frame that clears the room. The result must show the same number many frames
    // later, so the clock may not run on while the hero cheers.
    const int32_t seconds = PestSeconds(job->timeLeft);
    for (int i = 0; i < 600 && job->subPhase == JobGame::kPlay; ++i) {
        // Sounds are ended by hand each frame, so a stage that waits for its music to finish can
        // move on.
        EndAllSounds();
        Step();
    }
    ASSERT_EQ(job->subPhase, JobGame::kResult);
    EXPECT_EQ(job->playState, PestJob::kEnded);
    const JobResult& result = job->result;
    ASSERT_EQ(result.rowCount, 2);
    EXPECT_EQ(result.rows[0].count, 8);
    EXPECT_EQ(result.rows[0].unitPay, 100);
    EXPECT_EQ(result.rows[1].count, 2);
    EXPECT_EQ(result.rows[1].unitPay, 200);
    EXPECT_EQ(result.rows[1].iconV, 16);
    EXPECT_EQ(result.time, seconds);
    EXPECT_EQ(result.timeRate, 50);
    EXPECT_EQ(result.clearPay, 1000);
    EXPECT_EQ(result.perfectPay, 2000);
    // The pay is counted up over many frames, and the total is final only in the waiting state.
    // The limit of 2000 makes a stuck screen fail below instead of hanging the test.
    for (int i = 0; i < 2000 && job->result.state != JobResult::kWaiting; ++i)
        Step();
    // The fixed part is 800 + 400 + 1000 + 2000 = 4200. With 100 seconds left the time would add
    // 5000, for 9200.
    EXPECT_EQ(job->result.total, 8 * 100 + 2 * 200 + seconds * 50 + 1000 + 2000);
    // The press and one further frame are both needed before the job leaves the pay screen.
    Step({}, {4});
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kStageClear);
    EXPECT_EQ(job->level, 1);
    // "NEXT STAGE" builds the second room.
    Step({}, {4});
    EXPECT_EQ(job->subPhase, JobGame::kCard);
    EXPECT_EQ(job->pestCount, 12);
}

// Uses up all three lives by the clock alone, with two catches made beforehand to show what a
// restart keeps.
TEST_F(PestJobRules, TimeUpCostsALifeAndRestartsWithFullTimeUntilTheLastLifeEndsInTimeOver)
{
    Build(0);
    ToPlay();
    std::vector<PestJobPest*> pests;
    for (PestJobPest* pest : Pests())
        if (pest->species == PestJobPest::kPellwick && pests.size() < 2)
            pests.push_back(pest);
    Catch(*pests[0]);
    Catch(*pests[1]);
    Step();
    ASSERT_EQ(Hero().kills[PestJobPest::kPellwick], 2);
    const int16_t kills[2] = {Hero().kills[0], Hero().kills[1]};

    // Runs for lives 3 and 2, which restart the level. The third time-up comes after the loop, as
    // it ends the game.
    for (int32_t life = 3; life > 1; --life) {
        SCOPED_TRACE(life);
        // A frame takes 100 units. The first step leaves 6000, and the second falls below one full
        // second, which already counts as zero.
        job->timeLeft = 6100.0f;
        Step();
        Step();
        EXPECT_EQ(job->timeLeft, 0.0f);
        EXPECT_EQ(job->playStage, PestJob::kEnding);
        EXPECT_EQ(Hero().state, PestJobHero::kDead);
        // Three seconds of the fallen hero, then the level again.
        Steps(179);
        // 179 frames are one short of 180, three seconds at 60 frames each, so the step after this
        // must be the one that restarts.
        EXPECT_EQ(job->playStage, PestJob::kEnding);
        Step();
        EXPECT_EQ(job->playStage, PestJob::kOpening);
        EXPECT_EQ(job->lives, life - 1);
        EXPECT_EQ(job->timeLeft, 720000.0f);
        // Losing a life forfeits the perfect bonus for good, while the catches below carry over.
        EXPECT_EQ(job->perfect, 0);
        EXPECT_EQ(Hero().kills[0], kills[0]);
        EXPECT_EQ(Hero().kills[1], kills[1]);
        EXPECT_TRUE(pests[0]->Gone()) << "caught pests stay caught";
        EXPECT_EQ(Hero().state, PestJobHero::kIdle);
        RunUntilPlaying();
    }
    job->timeLeft = 6100.0f;
    for (int i = 0; i < 400 && job->subPhase == JobGame::kPlay; ++i)
        Step();
    // The unfinished level pays its catches only.
    ASSERT_EQ(job->subPhase, JobGame::kResult);
    EXPECT_EQ(PlayedIn(PestJob::kMusicGameOver, 1), 1);
    EXPECT_EQ(job->result.rowCount, 1);
    EXPECT_EQ(job->result.rows[0].count, 2);
    EXPECT_EQ(job->result.time, 0);
    EXPECT_EQ(job->result.clearPay, 0);
    EXPECT_EQ(job->result.perfectPay, 0);
    for (int i = 0; i < 2000 && job->result.state != JobResult::kWaiting; ++i)
        Step();
    // The same two steps as after a cleared level lead to the time-over screen here, because the
    // level was not finished.
    Step({}, {4});
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kTimeOver);
}

// The loop stops at the first sub-phase after play, so finding game over there also shows that no
// pay screen comes between.
TEST_F(PestJobRules, DyingOnTheLastLifeWithTimeLeftLeadsToGameOverAndRetryStartsTheFirstLevel)
{
    Build(1);
    ToPlay();
    job->lives = 1;
    Hero().hitPoints = 0.0f;
    for (int i = 0; i < 600 && job->subPhase == JobGame::kPlay; ++i)
        Step();
    ASSERT_EQ(job->subPhase, JobGame::kGameOver);
    EXPECT_GT(job->timeLeft, 0.0f);
    EXPECT_EQ(Played(PestJob::kSoundHeroDown), 1);
    EXPECT_EQ(PlayedIn(PestJob::kMusicGameOver, 1), 1);
    // Retry does not repeat the level just lost: from level 1 it goes back to level 0, with its 10
    // pests and three fresh lives.
    Step({}, {4});
    EXPECT_EQ(job->subPhase, JobGame::kCard);
    EXPECT_EQ(job->level, 0);
    EXPECT_EQ(job->pestCount, 10);
    EXPECT_EQ(job->lives, 3);
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kPlay);
    EXPECT_EQ(job->playState, PestJob::kPlaying);
}

// None of the six pests of species 0 is caught, so the four mice must take row 0 instead of
// leaving an empty line above them.
TEST_F(PestJobRules, AResultShowsOneLineForEachCaughtSpeciesOnly)
{
    Build(1);
    ToPlay();
    for (PestJobPest* pest : Pests())
        if (pest->species == PestJobPest::kMouse)
            Catch(*pest);
    job->lives = 1;
    job->timeLeft = 6100.0f;
    for (int i = 0; i < 400 && job->subPhase == JobGame::kPlay; ++i)
        Step();
    ASSERT_EQ(job->subPhase, JobGame::kResult);
    ASSERT_EQ(job->result.rowCount, 1);
    EXPECT_EQ(job->result.rows[0].count, 4);
    EXPECT_EQ(job->result.rows[0].unitPay, 200);
}

// The speed-up starts when one pest remains and has to be undone on a restart, even though that
// pest is still the last one.
TEST_F(PestJobRules, TheLastPestSpeedsUpWithItsMusicAndALostLifeSlowsItAgain)
{
    Build(0);
    ToPlay();
    std::vector<PestJobPest*> pests = Pests();
    PestJobPest* last = pests.back();
    for (PestJobPest* pest : pests)
        if (pest != last)
            Catch(*pest);
    Step();
    EXPECT_EQ(job->lastPestMode, 1);
    EXPECT_FLOAT_EQ(last->speed, PestJobPest::BaseSpeed(last->species) * 1.7f);
    EXPECT_EQ(PlayedIn(PestJob::kMusicLastPest, 1), 1);
    // Played and PlayedIn count how often a sound was started, CountOf what is still sounding, so
    // a stopped track shows up only in the latter.
    EXPECT_EQ(sound.CountOf(85), 0) << "the level music stopped";
    Step();
    EXPECT_EQ(PlayedIn(PestJob::kMusicLastPest, 1), 1) << "once";

    job->timeLeft = 6100.0f;
    // 2 frames use up the clock and 180 show the fallen hero. The remaining 18 must still lie
    // within the opening.
    Steps(200);
    ASSERT_EQ(job->playStage, PestJob::kOpening);
    EXPECT_EQ(job->lastPestMode, 0);
    // Compared exactly, so the speed has to be set back to the base value. Dividing by 1.7 could
    // leave a rounding error.
    EXPECT_EQ(last->speed, PestJobPest::BaseSpeed(last->species));
}

// The beep is tied to the clock, so a trap with sounds of its own must neither swallow a beep nor
// add one.
TEST_F(PestJobRules, TheLastTenSecondsBeepTenTimesWithOrWithoutATrap)
{
    for (bool trap : {false, true}) {
        SCOPED_TRACE(trap);
        Build(0);
        ToPlay();
        // Out of the pests' way, facing down onto free floor.
        Hero().x = 104.0f, Hero().y = 88.0f, Hero().direction = kPestDown;
        job->timeLeft = 6000.0f * 12;
        // The sound log runs on through both rounds, so each round counts only its own beeps.
        const int before = Played(PestJob::kSoundBeep);
        for (int i = 0; i < 60 * 12 && job->playStage == PestJob::kStagePlaying; ++i) {
            Shield();
            // A trap's cycle lasts about 300 frames, so the stock is refilled and a new trap set
            // whenever the last has gone. That keeps one standing through nearly all of the 720
            // frames.
            if (trap && job->traps[0].active == 0) {
                job->insecticide = 1;
                Step({}, {4});
                ASSERT_EQ(job->traps[0].active, 1);
            } else {
                Step();
            }
        }
        EXPECT_EQ(Played(PestJob::kSoundBeep) - before, 10);
    }
}

TEST_F(PestJobRules, ATrapStandsSpraysGrowsHoldsAndShrinksOnItsSchedule)
{
    Build(0);
    ToPlay();
    // The can is set one cell of 16 pixels ahead: 104 + 16 gives the 120 expected below, with y
    // unchanged.
    Hero().x = 104.0f, Hero().y = 88.0f, Hero().direction = kPestRight;
    job->insecticide = 2;
    Step({}, {4});
    const PestTrap& trap = job->traps[0];
    ASSERT_EQ(trap.active, 1);
    EXPECT_EQ(job->insecticide, 1);
    EXPECT_EQ(trap.x, 120);
    EXPECT_EQ(trap.y, 88);
    // Each stage's length in frames: the can stands 2 s, sprays 60 frames, the cloud grows in three, holds 2 s
    // and shrinks in four.
    std::vector<std::pair<int, int>> stages; // size stage, frames
    int sizeAt80 = 0;
    for (int i = 0; i < 1000 && trap.active != 0; ++i) {
        Shield();
        EndAllSounds();
        Step();
        if (trap.active == 0)
            break;
        // Shrinking stages are logged as negative numbers. Stage 4 is passed twice, as 4 while
        // growing and as -4 while shrinking, and a new entry starts whenever the signed stage
        // changes.
        if (stages.empty() || stages.back().first != trap.sizeStage * (trap.retracting != 0 ? -1 : 1))
            stages.push_back({trap.sizeStage * (trap.retracting != 0 ? -1 : 1), 0});
        ++stages.back().second;
        if (trap.width == 80) {
            // The full cloud is 80 wide around a can of 16, so it reaches (80 - 16) / 2 = 32
            // pixels past it on either side.
            ++sizeAt80;
            EXPECT_EQ(trap.x, 120 - 32);
            EXPECT_EQ(trap.height, 80);
        }
    }
    // The 2 s hold counts from the cloud's opening; the last frame at stage 1 ends the trap.
    const std::vector<std::pair<int, int>> expected = {{0, 120}, {1, 60}, {2, 1}, {3, 1}, {4, 1}, {5, 117},
                                                       {-4, 1}, {-3, 1}, {-2, 1}, {-1, 2}};
    // The growing frames belong to the hold: 1 + 1 + 1 + 117 = 120 frames, two seconds.
    EXPECT_EQ(stages, expected);
    EXPECT_EQ(sizeAt80, 117);
    EXPECT_EQ(Played(PestJob::kSoundTrapSet), 1);
    EXPECT_GE(Played(PestJob::kSoundSpray), 1);
    EXPECT_GE(Played(PestJob::kSoundCloud), 1);
}

TEST_F(PestJobRules, ATrapIsRefusedAtTheEdgeOnFurnitureOnTheThrowableAndAboveTheStartRow)
{
    struct Case {
        const char* what;
        int32_t level;
        float x, y;
        int32_t direction;
        bool accepted;
    };
    // The tested cell lies 16 pixels ahead of the hero. From (8, 56) upward that is y 40, above
    // the start row, and from x 232 to the right it is 248, outside a room 240 wide.
    const Case cases[] = {
        {"up from the start cell", 0, 8, 56, kPestUp, false},
        {"down from the start cell", 0, 8, 56, kPestDown, true},
        {"right at the room's right edge", 0, 232, 104, kPestRight, false},
        {"left onto furniture", 0, 40, 72, kPestLeft, false},
        {"left onto a code-20 cell, which is passable", 1, 88, 120, kPestLeft, true},
        {"down onto the bottom wall", 0, 24, 200, kPestDown, false},
        {"onto a lying throwable", 2, 248, 72, kPestRight, false},
    };
    // Every case builds a new job, so no trap or stock is left from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.level);
        ToPlay();
        Hero().x = c.x, Hero().y = c.y, Hero().direction = c.direction;
        job->insecticide = 1;
        Step({}, {4});
        EXPECT_EQ(job->traps[0].active != 0, c.accepted);
        EXPECT_EQ(job->insecticide, c.accepted ? 0 : 1) << "a refused press keeps the stock";
    }
}

TEST_F(PestJobRules, APestInTheCloudStaysStuckSixteenSecondsAndAGiantSix)
{
    Build(2);
    ToPlay();
    std::vector<PestJobPest*> chosen;
    // Level 2 has five pests of species 0 and a single giant. The first match of each is taken.
    for (int32_t species : {PestJobPest::kPellwick, PestJobPest::kGiantScorpion})
        for (PestJobPest* pest : Pests())
            if (pest->species == species) {
                chosen.push_back(pest);
                break;
            }
    ASSERT_EQ(chosen.size(), 2u);
    for (PestJobPest* pest : chosen) {
        SCOPED_TRACE(pest->species);
        // A cloud over the pest where it stands.
        PestTrap& trap = job->traps[0];
        // The trap is written directly in its full stage, skipping the four seconds it would need
        // to get there. Taking 32 off both coordinates centres the 80 pixel cloud on the pest.
        trap = PestTrap{};
        trap.active = 1;
        trap.state = PestTrap::kRunning;
        trap.sizeStage = 5;
        trap.x = int16_t(pest->x - 32), trap.y = int16_t(pest->y - 32), trap.width = trap.height = 80;
        Shield();
        Step();
        ASSERT_EQ(pest->state, PestJobPest::kStuck);
        EXPECT_EQ(pest->stuck, 1);
        EXPECT_GE(pest->junctionTimer, PestJobPest::kJunctionRest - 100);
        // The cloud goes at once, so only the pest's own countdown is measured and nothing can
        // hold it again.
        trap.active = 0;
        const int seconds = pest->species == PestJobPest::kGiantScorpion ? 6 : 16;
        int frames = 0;
        for (; frames < 1200 && pest->stuck != 0; ++frames) {
            Shield();
            Step();
        }
        // 16 seconds are 960 frames and 6 are 360, both below the loop's limit of 1200.
        EXPECT_EQ(frames, seconds * 60);
        // The pest walks one frame after its stuck flag clears, not in the same frame.
        Step();
        EXPECT_EQ(pest->state, PestJobPest::kWalking);
    }
}

TEST_F(PestJobRules, PausingHoldsTheMusicStopsTheTrapAndRetireEndsTheJob)
{
    Build(0);
    ToPlay();
    Shield();
    Hero().x = 104.0f, Hero().y = 88.0f, Hero().direction = kPestRight;
    job->insecticide = 1;
    Step({}, {4});
    Step();
    // The handle is kept by the job and checked before pausing, so the silence found later really
    // comes from the pause.
    ASSERT_NE(job->trapSound, 0u);
    const uint32_t music = job->levelMusic;
    Step({}, {8});
    EXPECT_EQ(job->paused, 1);
    EXPECT_TRUE(sound.slots.at(music).paused);
    // The two sounds are treated differently: the music is held in its slot and resumes, while the
    // trap's sound is ended.
    EXPECT_EQ(sound.CountOf(PestJob::kSoundTrapSet), 0) << "the trap's sound stopped";
    const float time = job->timeLeft;
    Steps(10);
    EXPECT_EQ(job->timeLeft, time) << "the clock stands while paused";
    Step({}, {8});
    EXPECT_EQ(job->paused, 0);
    EXPECT_FALSE(sound.slots.at(music).paused);
    // "RETIRE", the lower choice of the pause menu, ends the job.
    Step({}, {8});
    Step({}, {1});
    Step({}, {4});
    EXPECT_EQ(job->phase, JobGame::kPhaseFinished);
}

// A job whose floor items cannot be made once the first room stands.
class PestJobOutOfMemory final : public PestJob {
public:
    // Off while the first room is built, since that needs its items too, and switched on only for
    // the restart.
    bool refuse = false;

protected:
    // Returning null stands for a failed allocation at the one place where the job makes an item.
    PestJobItem* NewItem(const Spawn& spawn) override { return refuse ? nullptr : PestJob::NewItem(spawn); }
};

TEST_F(PestJobRules, ALostLifeBringsBackTheUsedItemsAndAnItemThatCannotBeMadeEndsTheJob)
{
    Build(2);
    ToPlay();
    // Everything collected or used up: insecticide, life up, power up, antidote; the throwables broken.
    for (PestJobItem* item : Items()) {
        // Both fields are set by hand to the state of a used item, which spares walking the hero
        // to each one.
        item->pickedUp = 1;
        item->textureState = kPestGone;
    }
    job->timeLeft = 6100.0f;
    Steps(200);
    ASSERT_EQ(job->playStage, PestJob::kOpening);
    std::array<int, 6> back{};
    // Used items stay in the list, so those that are gone add nothing. Kinds 1, 4 and 5 must come
    // back, kinds 2 and 3 must not.
    for (PestJobItem* item : Items())
        back[size_t(item->kind - 1)] += item->Gone() ? 0 : 1;
    // Insecticide, antidote and throwables come back; the life up and power ups stay used.
    EXPECT_EQ(back, (std::array<int, 6>{2, 0, 0, 1, 4, 0}));

    job.reset();
    Build<PestJobOutOfMemory>(0);
    ToPlay();
    static_cast<PestJobOutOfMemory&>(*job).refuse = true;
    job->timeLeft = 6100.0f;
    // The restart after the fall asks for new items and gets null. The 200 frames reach past that
    // point, so a job that only waited would still be unfinished here.
    Steps(200);
    EXPECT_EQ(job->phase, JobGame::kPhaseFinished) << "the job ends instead of freezing";
}

// The page moves one pixel a frame: 219 after the first frame, 1 after 218 more, and the next
// brings it to rest with its sound.
TEST_F(PestJobRules, TheInstructionPageScrollsInAndStartsTheCardAfterItsCount)
{
    Build(0);
    Frame(*job);
    EXPECT_EQ(PlayedIn(PestJob::kMusicTitle, 1), 1);
    EXPECT_EQ(job->titleScroll, 219);
    Steps(218);
    EXPECT_EQ(job->titleScroll, 1);
    EXPECT_EQ(Played(PestJob::kSoundTitleShown), 0);
    Step();
    EXPECT_EQ(Played(PestJob::kSoundTitleShown), 1);
    Step({}, {4});
    EXPECT_EQ(Played(PestJob::kSoundTitleStart), 1);
    EXPECT_EQ(sound.CountOf(PestJob::kMusicTitle), 0) << "the title music stopped";
    // The press starts a count of 96 frames. After 95 the title still shows, and the next frame
    // opens the card.
    Steps(95);
    EXPECT_EQ(job->subPhase, JobGame::kTitle);
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kCard);
    EXPECT_EQ(PlayedIn(PestJob::kMusicTitle, 1), 1) << "not started again";
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kPlay);
    EXPECT_EQ(Played(PestJob::kSoundOpening), 1);
    EXPECT_EQ(job->pauseDisabled, 1);
    // The opening sound is playing but the level music is not, so the pause button has to be
    // ignored.
    Frame(*job, {8});
    EXPECT_EQ(job->paused, 0) << "no pause before the level music";
}

} // namespace
