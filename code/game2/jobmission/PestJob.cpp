/*
 * Steers a pest hunt through nested states: phase says whether the job runs, subPhase picks the
 * title, the card, play, a menu or the result, and within play playStage leads from the opening
 * jingle to the ending. SetLevel turns a room's grid into spawn lists and builds the figures,
 * which live in the job sprite list and are reached by walking it. A step of play first updates
 * the figures and then, in a second walk, lets them act on one another and on the trap. Prepare
 * must come before SetLevel, since it fetches shared sheets and empties the spawn lists.
 */
#include "game2/jobmission/PestJob.h"

#include <cstdio>
#include <new>

#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/PestFigures.h"
#include "game2/jobmission/PestJobHero.h"
#include "game2/jobmission/PestJobItem.h"
#include "game2/system/minigame/PadQueries.h"

namespace {

// Setting a trap and confirming share input 4; the sub-phase and the pause decide which of the two
// a press means.
constexpr int32_t kInputTrap = 4, kInputPause = 8, kInputConfirm = 4;
// A step of play takes off 100, so these stand for 7200 and 10800 steps.
constexpr float kNarrowTime = 720000.0f, kWideTime = 1080000.0f;
constexpr int32_t kClearBonus[PestJob::kLevels] = {1000, 2000, 4000, 8000};
constexpr int32_t kPerfectBonus[PestJob::kLevels] = {2000, 5000, 12000, 24000};
constexpr int32_t kPoints[PestJob::kSpecies] = {100, 200, 300, 500, 1500};

struct Icon {
    int32_t x, y, size, u, v;
};
// The last icon is 24 wide and starts at -4, which centres it on the 16 pixel cell of the others:
// (24 - 16) / 2 = 4.
constexpr Icon kIcons[PestJob::kSpecies] = {
    {0, 0, 16, 0, 0}, {0, 0, 16, 0, 16}, {0, 0, 16, 0, 32}, {0, 0, 16, 0, 48}, {-4, -4, 24, 0, 64},
};

int32_t HeldLevel(int32_t value)
{
    return value < 0 ? 0 : value >= PestJob::kLevels ? PestJob::kLevels - 1 : value;
}

} // namespace

JobGame* PestJob::Make()
{
    return new (std::nothrow) PestJob();
}

void InstallPestJob()
{
    SetJobMaker(PestJob::kJobType, &PestJob::Make);
}

float PestJob::LevelTime(int32_t level)
{
    return level < 2 ? kNarrowTime : kWideTime;
}

int32_t PestJob::ClearBonus(int32_t level)
{
    return kClearBonus[HeldLevel(level)];
}

int32_t PestJob::PerfectBonus(int32_t level)
{
    return kPerfectBonus[HeldLevel(level)];
}

int32_t PestJob::PointsPerKill(int32_t species)
{
    // A species outside the table pays nothing instead of reading past it.
    return species >= 0 && species < kSpecies ? kPoints[species] : 0;
}

PestJob::PestJob() = default;

PestJob::~PestJob()
{
    ReleaseLevel();
}

// Drops the sound handles without stopping them, gameOverMusic apart, so ReleaseLevel has to come
// first when a game was running. Lives, insecticide and the perfect mark start afresh here,
// between levels too, because the menu passes through Prepare again. The level and its time are
// left to SetLevel.
void PestJob::Reset()
{
    playStage = kOpening;
    cleared = 0;
    stageClock = 0.0f;
    heroDown = lastPestMode = heroInGas = 0;
    pauseDisabled = 1;
    trapBlinkCounter = trapBlinkPhase = 0;
    room.scrollX = room.scrollY = 0.0f;
    for (PestTrap& trap : traps)
        trap = PestTrap{};
    pestCount = itemCount = 0;
    for (Spawn& spawn : pestSpawns)
        spawn = Spawn{};
    for (Spawn& spawn : itemSpawns)
        spawn = Spawn{};
    perfect = 1;
    insecticide = 0;
    lives = kLives;
    titleMusic = 0;
    titleMusicStarted = 0;
    levelMusic = poisonedMusic = lastPestMusic = trapSound = jingle = 0;
    PestSound::Stop(gameOverMusic);
    levelCount = kLevels;
}

bool PestJob::Prepare()
{
    background = sheets.Get("BG.BIN");
    info = sheets.Get("INFO.BIN");
    items = sheets.Get("ITEM.BIN");
    poison = sheets.Get("G_SCORPION_POISON.BIN");
    resultIcons = sheets.Get("RESULT.BIN");
    Reset();
    return true;
}

// Deletes only this job's own types, as the list may carry other sprites. The hero lets go of what
// it carries first, so that it holds no pointer to a deleted item. Each visit may delete its
// figure because the walk has already read the next node. The hero goes with the rest, which is
// why its pointer is cleared last.
void PestJob::DeleteFigures()
{
    if (hero != nullptr)
        hero->carried = nullptr;
    ForEachPestFigure<JobSprite>([](JobSprite& figure) {
        if (dynamic_cast<PestJobHero*>(&figure) == nullptr && dynamic_cast<PestJobPest*>(&figure) == nullptr &&
            dynamic_cast<PestJobItem*>(&figure) == nullptr)
            return;
        figure.Finalize();
        delete &figure;
    });
    hero = nullptr;
}

// The figures were built with sheet pointers, so they go before the sheets, and the pointers kept
// here are cleared because they came from the sheets too. With hero null UpdateGame does nothing
// until SetLevel has run again.
bool PestJob::ReleaseLevel()
{
    for (uint32_t* handle :
         {&titleMusic, &levelMusic, &poisonedMusic, &lastPestMusic, &trapSound, &jingle, &gameOverMusic})
        PestSound::Stop(*handle);
    DeleteFigures();
    sheets.Release();
    background = info = items = map = poison = resultIcons = nullptr;
    titleAttack = titleHolding = titleWalk = nullptr;
    return true;
}

// The giant scorpion has four sheet names. Another species has a body and perhaps an attack sheet;
// a null second name means it has none.
PestJobPest::Sheets PestJob::PestSheetsOf(int32_t species)
{
    const char* const* names = PestJobPest::SheetNames(species);
    PestJobPest::Sheets pestSheets;
    pestSheets.body = sheets.Get(names[0]);
    pestSheets.poison = poison;
    if (species == PestJobPest::kGiantScorpion) {
        pestSheets.spitBody = sheets.Get(names[1]);
        pestSheets.strikeBody = sheets.Get(names[2]);
        pestSheets.tail = sheets.Get(names[3]);
    } else if (names[1] != nullptr) {
        pestSheets.attack = sheets.Get(names[1]);
    }
    return pestSheets;
}

// Needs the hero, whom the item is given by reference. No pointer is kept for later: the item is
// found and deleted through the sprite list.
PestJobItem* PestJob::NewItem(const Spawn& spawn)
{
    return new (std::nothrow) PestJobItem(room, *hero, float(spawn.x), float(spawn.y), spawn.what, items, background);
}

// On a restart only insecticide, antidotes and throwables are made again, the kinds RestartLevel
// has just deleted. The other items are still in the list, so making them too would double them.
bool PestJob::MakeItems(bool restart)
{
    for (int32_t i = 0; i < itemCount; ++i) {
        const Spawn& spawn = itemSpawns[i];
        if (restart && spawn.what != PestJobItem::kInsecticide && spawn.what != PestJobItem::kAntidote &&
            spawn.what != PestJobItem::kThrowable)
            continue;
        if (NewItem(spawn) == nullptr) {
            // A room without its items cannot be played on; the job ends rather than freezing.
            std::fprintf(stderr, "pest job: a floor item could not be made; the job ends\n");
            playState = kEnded;
            phase = kPhaseFinished;
            return false;
        }
    }
    return true;
}

// The hero is made first, since pests and items take a reference to him, and this order also sets
// the order of the walks, which run from the newest figure to the oldest. If a figure cannot be
// made the job is marked finished, and those already made stay in the list until DeleteFigures
// takes them out.
bool PestJob::SetLevel(int32_t value)
{
    DeleteFigures();
    level = HeldLevel(value);
    room.level = level;
    char name[32];
    // The names count from 1: level 0 loads SM01_01_00.BIN.
    std::snprintf(name, sizeof name, "SM01_0%d_00.BIN", int(level + 1));
    map = sheets.Get(name);
    timeLeft = LevelTime(level);
    room.width = int16_t(level < 2 ? 240 : 480);

    const PestLayouts::Grid& layout = PestLayouts::Layout(level);
    pestCount = itemCount = 0;
    for (int32_t row = 0; row < PestRoom::kRows; ++row) {
        for (int32_t column = 0; column < PestRoom::kColumns; ++column) {
            const int32_t code = layout[row][column];
            room.grid[row][column] = code;
            // A narrow room keeps the whole grid but takes figures only from the columns it uses.
            if (column >= room.Columns())
                continue;
            const auto x = int16_t(PestRoom::CellX(column)), y = int16_t(PestRoom::CellY(row));
            // Codes 2 to 7 become item kinds 1 to 6 and codes 8 to 12 become species 0 to 4, so 10
            // is species 2. Other codes stay in the grid without making a figure, and a full list
            // ignores further spawns.
            if (code == 0) {
                heroStartX = x;
                heroStartY = y;
            } else if (code >= 2 && code <= 7 && itemCount < kMaxItems) {
                itemSpawns[itemCount++] = {x, y, int16_t(code - 1)};
            } else if (code >= 8 && code <= 12 && pestCount < kMaxPests) {
                pestSpawns[pestCount++] = {x, y, int16_t(code - 8)};
            }
        }
    }

    PestJobHero::Sheets heroSheets;
    heroSheets.walk = sheets.Get("CORBIN_WALK.BIN");
    heroSheets.damage = sheets.Get("CORBIN_DAMAGE.BIN");
    heroSheets.dead = sheets.Get("CORBIN_DEAD.BIN");
    heroSheets.holding = sheets.Get("CORBIN_ITEM.BIN");
    heroSheets.vacuum = sheets.Get("CORBIN_ATTACK.BIN");
    hero = new (std::nothrow) PestJobHero(room, float(heroStartX), float(heroStartY), heroSheets);
    bool made = hero != nullptr;
    for (int32_t i = 0; made && i < pestCount; ++i) {
        const Spawn& spawn = pestSpawns[i];
        made = new (std::nothrow)
                   PestJobPest(room, *hero, float(spawn.x), float(spawn.y), spawn.what, PestSheetsOf(spawn.what)) != nullptr;
    }
    if (!made) {
        std::fprintf(stderr, "pest job: the room's figures could not be made; the job ends\n");
        playState = kEnded;
        phase = kPhaseFinished;
        return false;
    }
    if (!MakeItems(false))
        return false;
    // The resets wait until the hero, the pests and the items all exist; RestartLevel repeats them
    // in the same order.
    ForEachPestFigure<PestJobHero>([](PestJobHero& figure) { figure.Reset(); });
    ForEachPestFigure<PestJobPest>([](PestJobPest& figure) { figure.Reset(); });
    ForEachPestFigure<PestJobItem>([](PestJobItem& figure) { figure.Reset(); });

    titleAttack = sheets.Get("CORBIN_ATTACK.BIN");
    titleHolding = sheets.Get("CORBIN_ITEM.BIN");
    titleWalk = sheets.Get("CORBIN_WALK.BIN");
    titleScroll = 220;
    startCounter = poseCounter = beamCounter = 0;
    beamShown = 0;
    itemStep = 0;
    for (int32_t& counter : itemCounters)
        counter = 0;
    walkCounter = walkRow = 0;
    return true;
}

// The card takes a single update. It moves on to play at once and sets up what StepOpening relies
// on: the jingle running and the clock at zero. A beepCounter of 11 arms the beeps of the last
// seconds.
void PestJob::UpdateCard()
{
    cardTimer = 0;
    ChangeSubPhase(kPlay);
    PestSound::Stop(jingle);
    jingle = PestSound::Play(kSoundOpening);
    stageClock = 0.0f;
    beepCounter = 11;
    playState = kPlaying;
}

// Covers the sounds of play only; the jingle and the title and game over music are left alone.
void PestJob::StopAllSounds()
{
    for (uint32_t* handle : {&levelMusic, &poisonedMusic, &lastPestMusic, &trapSound})
        PestSound::Stop(*handle);
    ForEachPestFigure<PestJobHero>([](PestJobHero& figure) { figure.StopSounds(); });
    ForEachPestFigure<PestJobPest>([](PestJobPest& figure) { figure.StopSounds(); });
    ForEachPestFigure<PestJobItem>([](PestJobItem& figure) { figure.StopSounds(); });
}

// The music keeps its place, while the sounds of the trap and the figures are stopped outright.
// From its spray stage on, UpdateTrap starts the trap's sound again when it finds it no longer
// alive.
void PestJob::Pause()
{
    for (uint32_t handle : {levelMusic, poisonedMusic, lastPestMusic})
        PestSound::Pause(handle, true);
    PestSound::Stop(trapSound);
    ForEachPestFigure<PestJobHero>([](PestJobHero& figure) { figure.StopSounds(); });
    ForEachPestFigure<PestJobPest>([](PestJobPest& figure) { figure.StopSounds(); });
    ForEachPestFigure<PestJobItem>([](PestJobItem& figure) { figure.StopSounds(); });
}

void PestJob::Resume()
{
    for (uint32_t handle : {levelMusic, poisonedMusic, lastPestMusic})
        if (PestSound::Alive(handle))
            PestSound::Pause(handle, false);
}

void PestJob::UpdateGame()
{
    if (playState != kPlaying || hero == nullptr)
        return;
    switch (playStage) {
    case kOpening: StepOpening(); break;
    case kMusicStart: StepMusicStart(); break;
    case kStagePlaying: StepPlaying(); break;
    case kEnding: StepEnding(); break;
    default: break;
    }
}

// Keeps the room still while the jingle plays: figures that are already live are passed over, and
// only those neither live nor gone are updated.
void PestJob::StepOpening()
{
    ForEachPestFigure<JobSprite>([](JobSprite& figure) {
        if (figure.textureState != kPestLive && figure.textureState != kPestGone)
            figure.Update();
    });
    hero->intro = 1;
    if (PestSound::Alive(jingle))
        return;
    stageClock += 100.0f;
    // One step adds 100, far above the limit, so the change comes on the first step that finds the
    // jingle over.
    if (stageClock >= 0.0033333334f) {
        stageClock = 0.0f;
        jingle = PestSound::Play(kSoundReady);
        playStage = kMusicStart;
    }
}

// Waits for the ready jingle in the same way. pauseDisabled drops to 0 here, so Update takes no
// pause before the level music has been started.
void PestJob::StepMusicStart()
{
    if (PestSound::Alive(jingle))
        return;
    stageClock += 100.0f;
    if (stageClock >= 0.008333334f) {
        levelMusic = PestSound::Play(kMusicLevel[level], 1);
        stageClock = 0.0f;
        jingle = 0;
        pauseDisabled = 0;
        playStage = kStagePlaying;
    }
}

void PestJob::StepPlaying()
{
    if (trapSound != 0 && !PestSound::Alive(trapSound))
        trapSound = 0;
    // A dead hero stops the clock, so the time cannot run out during his death scene.
    if (hero->state != PestJobHero::kDead)
        timeLeft -= 100.0f;
    // The round ends with less than 6000 units, 60 steps, on the clock. timeLeft is then set to
    // exactly zero, the mark by which StepEnding knows a time-up from a death.
    if (timeLeft < 6000.0f) {
        hero->Die();
        StopAllSounds();
        timeLeft = 0.0f;
        heroDown = 1;
        PestSound::Play(kSoundTimeUp);
        playStage = kEnding;
        return;
    }
    // Ten beeps over the last ten seconds; a trap running meanwhile changes nothing.
    if (beepCounter != 1) {
        const int32_t seconds = PestSeconds(timeLeft);
        // Starting from 11: at 10 seconds 10 < 11 holds, so it beeps and leaves 10, which waits
        // for 9 seconds, and so on until 1 second leaves 1 and ends the check.
        if (seconds < 60 && seconds % 60 < beepCounter) {
            if (beepCounter > 1)
                PestSound::Play(kSoundBeep);
            --beepCounter;
        }
    }
    // The hero is the oldest figure and comes last, so StepHeroAfterUpdate already sees what the
    // pests' updates did in this step. Once heroDown is set, pests and items stand still while his
    // end plays out.
    ForEachPestFigure<JobSprite>([this](JobSprite& figure) {
        if (&figure == hero) {
            hero->Update();
            StepHeroAfterUpdate();
        } else if (heroDown == 0 &&
                   (dynamic_cast<PestJobPest*>(&figure) != nullptr || dynamic_cast<PestJobItem*>(&figure) != nullptr)) {
            figure.Update();
        }
    });
    // The hero's step may have moved on to the ending, and traps and contacts must not act on a
    // round that is decided.
    if (playStage != kStagePlaying)
        return;
    StepTraps();
    StepInteractions();
    if (actorsFrozen == 0)
        TrySetTrap();
}

void PestJob::StepHeroAfterUpdate()
{
    // The hero only raises the flag; clearing it here makes one life-up count once and not on each
    // step.
    if (hero->lifeUpPending != 0) {
        hero->lifeUpPending = 0;
        if (lives < INT16_MAX)
            ++lives;
    }
    hero->intro = 0;
    const int32_t kills = hero->Kills();
    if (kills == pestCount) {
        hero->Cheer();
        cleared = 1;
        StopAllSounds();
        playStage = kEnding;
    } else if (kills == pestCount - 1 && lastPestMode == 0) {
        // lastPestMode lets this through a single time; without it the speed would be multiplied
        // again on each step. A room with one pest comes here before anything has been killed.
        ForEachPestFigure<PestJobPest>([](PestJobPest& pest) {
            if (!pest.Gone() && pest.state != PestJobPest::kCaught)
                pest.speed *= kLastPestSpeedUp;
        });
        lastPestMode = 1;
        for (uint32_t* handle : {&levelMusic, &poisonedMusic, &lastPestMusic})
            PestSound::Stop(*handle);
        lastPestMusic = PestSound::Play(kMusicLastPest, 1);
    }
    // Runs on each step of the death scene. heroDown limits the sound to one play, and subState 2
    // marks the end of the scene.
    if (hero->state == PestJobHero::kDead) {
        StopAllSounds();
        if (heroDown == 0) {
            PestSound::Play(kSoundHeroDown);
            heroDown = 1;
        }
        pauseDisabled = 1;
        if (hero->subState == 2) {
            stageClock = 0.0f;
            playStage = kEnding;
        }
    }
    // The music for the last pest outranks the poison, so nothing is swapped in that mode.
    // Otherwise the test for living music makes each swap happen once: poison replaces the level
    // music, and a cure starts that music from its beginning.
    if (lastPestMode == 0) {
        if (hero->poisoned != 0 && !PestSound::Alive(poisonedMusic)) {
            PestSound::Stop(levelMusic);
            PestSound::Stop(lastPestMusic);
            if (hero->state != PestJobHero::kDead)
                poisonedMusic = PestSound::Play(kMusicPoisoned, 1);
        } else if (hero->poisoned == 0 && PestSound::Alive(poisonedMusic)) {
            PestSound::Stop(poisonedMusic);
            levelMusic = PestSound::Play(kMusicLevel[level], 1);
        }
    }
    // A decided round switches the traps off and freezes contacts and the setting of traps. The
    // flag is worked out anew after each update of the hero in play.
    if (hero->state == PestJobHero::kDead || hero->state == PestJobHero::kCheering) {
        for (PestTrap& trap : traps)
            trap.active = 0;
        actorsFrozen = 1;
    } else {
        actorsFrozen = 0;
    }
}

void PestJob::StepTraps()
{
    bool any = false;
    for (int32_t n = 0; n < kTraps; ++n) {
        if (traps[n].active != 0) {
            UpdateTrap(n);
            any = true;
        }
    }
    // The phase flips on every 21st step that has an active trap.
    if (any && ++trapBlinkCounter > 20) {
        trapBlinkCounter = 0;
        trapBlinkPhase = int16_t(trapBlinkPhase ^ 1);
    }
}

// Takes a trap through its life. It waits as a square of 16 pixels until its clock shows 2
// seconds, sprays, then grows through 32, 48 and 64 to 80, holds until the clock shows 2 seconds
// again and shrinks back before it ends. Each change of 16 in size goes with 8 in x and y, so the
// centre stays in place. The clock is set back to zero before each timed wait.
void PestJob::UpdateTrap(int32_t n)
{
    if (n < 0 || n >= kTraps)
        return;
    PestTrap& trap = traps[n];
    switch (trap.state) {
    case PestTrap::kSet:
        trap.clock = 0;
        trap.sizeStage = 0;
        trap.retracting = 0;
        trap.state = PestTrap::kRunning;
        if (trapSound == 0)
            trapSound = PestSound::Play(kSoundTrapSet);
        break;
    case PestTrap::kRunning: {
        trap.clock += 100;
        const int32_t seconds = PestSeconds(float(trap.clock));
        if (trap.sizeStage >= 2 && !PestSound::Alive(trapSound))
            trapSound = PestSound::Play(kSoundCloud);
        if (trap.retracting != 0) {
            // sizeStage now counts down: 4 gives a size of 48, 3 gives 32 and 2 gives 16, and at 1
            // the trap is finished and its box emptied.
            if (trap.sizeStage <= 1) {
                trap.state = PestTrap::kFinished;
                trap.x = trap.y = trap.width = trap.height = 0;
            } else {
                trap.x = int16_t(trap.x + 8);
                trap.y = int16_t(trap.y + 8);
                trap.width = trap.height = int16_t(16 * (trap.sizeStage - 1));
                --trap.sizeStage;
            }
            break;
        }
        switch (trap.sizeStage) {
        case 0:
            if (seconds % 60 > 1) {
                trap.clock = 0;
                trap.sizeStage = 1;
                trap.animationCounter = trap.animationFrame = trap.animationLoop = 0;
            }
            break;
        case 1:
            if (!PestSound::Alive(trapSound))
                trapSound = PestSound::Play(kSoundSpray);
            // A frame lasts five steps, so the first four frames take 20 steps and the eight of
            // the second part 40.
            if (++trap.animationCounter > 4) {
                trap.animationCounter = 0;
                ++trap.animationFrame;
            }
            if (trap.animationLoop == 0 && trap.animationFrame > 3) {
                trap.animationLoop = 1;
                trap.animationFrame = 0;
            } else if (trap.animationLoop == 1 && trap.animationFrame > 7) {
                trap.sizeStage = 2;
                trap.x = int16_t(trap.x - 8);
                trap.y = int16_t(trap.y - 8);
                trap.width = trap.height = 32;
                trap.clock = 0;
                if (!PestSound::Alive(trapSound))
                    trapSound = PestSound::Play(kSoundCloud);
            }
            break;
        case 2:
        case 3:
        case 4:
            // Stages 2, 3 and 4 take one step each and give 48, 64 and 80.
            trap.x = int16_t(trap.x - 8);
            trap.y = int16_t(trap.y - 8);
            trap.width = trap.height = int16_t(16 * (trap.sizeStage + 1));
            ++trap.sizeStage;
            break;
        default:
            if (seconds % 60 >= 2) {
                trap.x = int16_t(trap.x + 8);
                trap.y = int16_t(trap.y + 8);
                trap.width = trap.height = 64;
                trap.retracting = 1;
                trap.sizeStage = 4;
                trap.clock = 0;
            }
            break;
        }
        break;
    }
    default:
        // A finished trap gets here one step later and frees its slot, which TrySetTrap waits for.
        trap.state = PestTrap::kSet;
        trap.active = 0;
        break;
    }
}

// A walk of its own after all updates, so that contacts are judged on positions from the same step
// and not on a mix of moved and unmoved figures.
void PestJob::StepInteractions()
{
    heroInGas = 0;
    if (actorsFrozen != 0)
        return;
    ForEachPestFigure<JobSprite>([this](JobSprite& figure) {
        auto* pest = dynamic_cast<PestJobPest*>(&figure);
        if (&figure != hero && pest == nullptr && dynamic_cast<PestJobItem*>(&figure) == nullptr)
            return;
        figure.Interact();
        // Like the life-up, the pickup is a flag that has to be cleared here, or one can would
        // count on each step.
        if (&figure == hero && hero->insecticidePending != 0) {
            hero->insecticidePending = 0;
            if (insecticide < INT16_MAX)
                ++insecticide;
        }
        // Pests that are gone, caught, stuck or being sucked in are left out, so the trap does not
        // take hold of them again.
        if (&figure != hero &&
            (pest == nullptr || pest->Gone() || pest->state == PestJobPest::kCaught ||
             pest->state == PestJobPest::kStuck || pest->state == PestJobPest::kSucked))
            return;
        // Only the core of a figure counts: 4 pixels come off each side, so one of 16 by 16 is
        // tested as 8 by 8 and may graze a trap unharmed.
        const PestBox inner{figure.x + 4.0f, figure.y + 4.0f, figure.width - 8.0f, figure.height - 8.0f};
        for (const PestTrap& trap : traps) {
            if (trap.active == 0 || !inner.Overlaps(trap.Box()))
                continue;
            if (pest != nullptr && trap.sizeStage >= 2)
                pest->Stick(true);
            else
                heroInGas = 1;
        }
    });
}

// One trap at a time: only slot 0 is used, and it must be free. The square in front of the hero is
// found on a grid that starts at (8, 40). From (56, 104), column 3 and row 4, up gives (56, 88),
// down (56, 120), right (72, 104) and left (40, 104). Each refusal returns before the insecticide
// is taken off, so a failed try costs nothing.
void PestJob::TrySetTrap()
{
    if (!PadPressed(kInputTrap) || traps[0].active != 0 || insecticide < 1)
        return;
    const float hx = (hero->x - 8.0f) / 16.0f, hy = (hero->y - 40.0f) / 16.0f;
    int32_t x = 0, row = 0;
    switch (hero->direction) {
    case kPestUp:
        x = int32_t(hx + 0.5f) * 16 + 8;
        row = int32_t(hy - 0.5f);
        break;
    case kPestDown:
        x = int32_t(hx + 0.5f) * 16 + 8;
        row = int32_t(hy + 1.0f);
        break;
    case kPestRight:
        x = int32_t(hx + 1.0f) * 16 + 8;
        row = int32_t(hy + 0.5f);
        break;
    default:
        x = int32_t(hx - 0.5f) * 16 + 8;
        row = int32_t(hy + 0.5f);
        break;
    }
    const int32_t y = row * 16 + 40;
    // Row 0, at y = 40, is refused. Row 1, at 56, is the first allowed and row 10, at 200, the
    // last.
    if (x < 8 || x > room.width - 8 || y <= 55 || y > 200)
        return;
    const PestBox square{float(x), float(y), 16.0f, 16.0f};
    for (int32_t r = 1; r < PestRoom::kRows; ++r)
        for (int32_t column = 0; column < room.Columns(); ++column)
            if (room.Blocks(r, column) && square.Overlaps({PestRoom::CellX(column), PestRoom::CellY(r), 16.0f, 16.0f}))
                return;
    bool onThrowable = false;
    ForEachPestFigure<PestJobItem>([&](PestJobItem& item) {
        onThrowable |= item.kind == PestJobItem::kThrowable && !item.Gone() && square.Overlaps(item.Box());
    });
    if (onThrowable)
        return;
    PestTrap& trap = traps[0];
    // Clears the counters and the animation left by the trap that had the slot before.
    trap = PestTrap{};
    trap.active = 1;
    trap.x = int16_t(x);
    trap.y = int16_t(y);
    trap.width = trap.height = 16;
    trap.state = PestTrap::kSet;
    --insecticide;
}

// After a clear or a time-up the hero's closing scene still has to play, so he is updated here. A
// hero who died in play finished his scene before this stage began.
void PestJob::StepEnding()
{
    pauseDisabled = 1;
    if (timeLeft == 0.0f || cleared != 0)
        hero->Update();
    if (cleared != 0) {
        if (hero->subState == 2)
            EnterResult();
        return;
    }
    stageClock += 100.0f;
    if (PestSeconds(stageClock) % 60 < 3)
        return;
    // On the last life a death goes straight to game over, while a time-up goes to the result and
    // from there to the time over menu. EnterResult fails until the hero's scene is done and is
    // tried again on the next step, so the music starts only when the result is really entered.
    if (lives <= 1) {
        if (timeLeft == 0.0f) {
            if (EnterResult())
                gameOverMusic = PestSound::Play(kMusicGameOver, 1);
        } else {
            playState = kEnded;
            ChangeSubPhase(kGameOver);
            gameOverMusic = PestSound::Play(kMusicGameOver, 1);
        }
        return;
    }
    RestartLevel();
}

// Costs a life and the perfect bonus. The hero first lets go of what he carries, then the items to
// be remade are deleted, and only then does MakeItems run; another order would leave a pointer to
// a deleted item or double the items. The pests are not made again, only reset.
void PestJob::RestartLevel()
{
    perfect = 0;
    --lives;
    playStage = kOpening;
    timeLeft = LevelTime(level);
    insecticide = 0;
    hero->carried = nullptr;
    ForEachPestFigure<PestJobItem>([](PestJobItem& item) {
        const bool remade = item.kind == PestJobItem::kInsecticide || item.kind == PestJobItem::kAntidote ||
                            item.kind == PestJobItem::kThrowable;
        // A life-up that was taken is deleted and not remade, so it cannot be collected again
        // after a lost life; one still lying there stays.
        if (remade || (item.kind == PestJobItem::kLifeUp && item.pickedUp != 0)) {
            item.Finalize();
            delete &item;
        }
    });
    if (!MakeItems(true))
        return;
    playState = kPlaying;
    heroDown = lastPestMode = 0;
    room.scrollX = room.scrollY = 0.0f;
    ForEachPestFigure<PestJobHero>([](PestJobHero& figure) { figure.Reset(); });
    ForEachPestFigure<PestJobPest>([](PestJobPest& figure) { figure.Reset(); });
    ForEachPestFigure<PestJobItem>([](PestJobItem& figure) { figure.Reset(); });
    PestSound::Stop(jingle);
    jingle = PestSound::Play(kSoundOpening);
    stageClock = 0.0f;
    beepCounter = 11;
}

// Refuses until the hero's scene has ended. The kills are copied before the sub-phase changes,
// because SetupResult reads finalKills and not the hero.
bool PestJob::EnterResult()
{
    if (hero == nullptr || hero->subState != 2)
        return false;
    for (int32_t species = 0; species < kSpecies; ++species)
        finalKills[species] = hero->kills[species];
    playState = kEnded;
    ChangeSubPhase(kResult);
    return true;
}

// The rows are packed, so a species without a kill leaves no gap. Three kills of species 1 make a
// row with count 3 and unit pay 200. A failed run still lists its kills but gets no time, clear or
// perfect pay.
void PestJob::SetupResult()
{
    int32_t count = 0;
    for (int32_t species = 0; species < kSpecies; ++species) {
        if (finalKills[species] <= 0)
            continue;
        const Icon& icon = kIcons[species];
        JobResult::Row& row = resultRows[count++];
        row = JobResult::Row{};
        row.icon = resultIcons;
        row.iconX = icon.x;
        row.iconY = icon.y;
        row.iconWidth = row.iconHeight = icon.size;
        row.iconU = icon.u;
        row.iconV = icon.v;
        row.count = finalKills[species];
        row.unitPay = kPoints[species];
    }
    result.SetStage(level);
    result.SetTimeRate(50);
    if (cleared != 0) {
        result.SetTime(PestSeconds(timeLeft));
        result.SetClearPay(ClearBonus(level));
        result.SetPerfectPay(perfect != 0 ? PerfectBonus(level) : 0);
    } else {
        result.SetTime(0);
        result.SetClearPay(0);
        result.SetPerfectPay(0);
    }
    result.RecordClear();
    result.SetRows(resultRows, count);
}

void PestJob::Update()
{
    if (phase != kPhaseRunning)
        return;
    switch (subPhase) {
    case kTitle:
        UpdateTitle();
        break;
    case kCard:
        UpdateCard();
        break;
    case kPlay:
        // The press that opens the pause also steps the menu cursor in this update, and the press
        // that closes it lets the game step at once.
        if (pauseDisabled == 0 && PadPressed(kInputPause)) {
            if (paused == 0) {
                PestSound::Play(kSoundPauseOpen);
                paused = 1;
                Pause();
            } else {
                PestSound::Play(kSoundPauseClose);
                paused = 0;
                Resume();
            }
        }
        if (paused == 0) {
            UpdateGame();
            break;
        }
        StepCursor();
        if (PadPressed(kInputConfirm)) {
            DecidePauseMenu();
        }
        break;
    case kGameOver:
    case kTimeOver:
    case kStageClear:
        // A failed run starts again from the first level.
        if (subPhase != kStageClear)
            level = 0;
        StepCursor();
        if (PadPressed(kInputConfirm)) {
            if (menuCursor == 0) {
                PestSound::Play(kSoundConfirm);
                // The order counts: ReleaseLevel stops the sounds whose handles Prepare then
                // drops, and Prepare empties the spawn lists that SetLevel fills.
                ReleaseLevel();
                Prepare();
                SetLevel(level);
                ChangeSubPhase(kCard);
            } else {
                PestSound::Play(kSoundEnd);
                phase = kPhaseFinished;
            }
        }
        break;
    case kResult:
        result.Update();
        if (result.state != JobResult::kPaid)
            break;
        // The result is entered after a clear or a time-up, and a time-up has left timeLeft at
        // zero. After a clear, level already names the next room when the menu starts it; past the
        // last one the job is finished.
        if (timeLeft > 0.0f) {
            ++level;
            if (level < kLevels)
                ChangeSubPhase(kStageClear);
            else
                phase = kPhaseFinished;
        } else {
            ChangeSubPhase(kTimeOver);
        }
        break;
    default:
        break;
    }
}

// The title slides for 220 steps unless confirm cuts it short. That press only ends the slide, and
// a second one starts the game. startCounter is 0 while waiting for it and then counts the steps
// up to the card.
void PestJob::UpdateTitle()
{
    if (titleMusicStarted == 0) {
        titleMusic = PestSound::Play(kMusicTitle, 1);
        titleMusicStarted = 1;
    }
    if (titleScroll > 0) {
        --titleScroll;
        if (PadPressed(kInputConfirm))
            titleScroll = 0;
        if (titleScroll == 0)
            PestSound::Play(kSoundTitleShown);
    } else if (startCounter == 0) {
        if (PadPressed(kInputConfirm)) {
            PestSound::Play(kSoundTitleStart);
            PestSound::Stop(titleMusic);
            startCounter = 1;
        }
    } else if (++startCounter >= kStartFrames) {
        ChangeSubPhase(kCard);
    }
    StepTitleAnimation();
}

// Three animations run side by side, each with its own length: 47 steps of the pose and 48 with
// the beam make 95, the item steps 23 + 47 + 11 + 96 make 177, and eight walk rows of 40 make 320.
void PestJob::StepTitleAnimation()
{
    if (beamShown == 0) {
        if (++poseCounter >= 47)
            beamShown = 1;
    } else if (++beamCounter > 47) {
        poseCounter = beamCounter = 0;
        beamShown = 0;
    }
    static constexpr int32_t kItemSteps[4] = {23, 47, 11, 96};
    if (++itemCounters[itemStep] >= kItemSteps[itemStep]) {
        if (itemStep == 3) {
            for (int32_t& counter : itemCounters)
                counter = 0;
            itemStep = 0;
        } else {
            ++itemStep;
        }
    }
    if (++walkCounter >= 40) {
        walkCounter = 0;
        walkRow = (walkRow + 1) % 8;
    }
}
