/*
 * Runs a puzzle played against the clock: tiles are taken from a tray and laid until they cover a
 * 5 x 5 floor. The title leads into play, where UpdateGame runs once a frame and steps the time,
 * the controls and the tiles before it looks at the floor. The completed flag divides play in two:
 * until it is set the clock runs and the pad is read, and afterwards only the finishing sequence
 * advances, ending in the result. Running out of time leads to the time-over phase instead. Sound
 * handles double as timers, since several steps wait for a sound to end.
 */
#include "game2/jobmission/TileJob.h"

#include <new>

#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/TilePuzzles.h"
#include "game2/system/minigame/PadQueries.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr int32_t kTileRight = 2, kTileLeft = 3, kTileConfirm = 4, kTileSelect = 5, kTileRemove = 7;
constexpr int32_t kTileTitleStep = 41;
constexpr uint32_t kTileBlack = 0x000000FFu;

void TileStop(uint32_t& handle)
{
    PestSound::Stop(handle);
}

// A sheet cell that shows only while its sheet is bound.
void TilePicture(SpriteAnim& sprite, float x, float y, float w, float h, float u, float v, GameTexture* sheet)
{
    sprite.Setup(x, y, w, h, u, v, sheet, 0xFFFFFFFFu);
    sprite.active = sheet != nullptr ? 1 : 0;
}

} // namespace

// Column and row of each square in the order they light up: 16 squares clockwise round the edge
// from the top left, 8 round the inner ring from (1, 1), and the centre (2, 2) last. Each square
// must appear exactly once, or one would stay dark.
const int8_t TileJob::kSpiral[kSquares][2] = {
    {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4},
    {0, 3}, {0, 2}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}, {2, 2},
};

JobGame* TileJob::Make()
{
    // Without memory this returns null instead of throwing, so the maker's caller has to allow for
    // null.
    return new (std::nothrow) TileJob();
}

void InstallTileJob()
{
    SetJobMaker(TileJob::kJobType, &TileJob::Make);
}

TileJob::TileJob()
{
    levelCount = 1;
}

TileJob::~TileJob()
{
    ReleaseLevel();
}

// Each picture takes its sheet, and whether it shows, from what is bound at this moment. After the
// sheets change this has to run again, or the pictures keep the old state.
void TileJob::SetupPictures()
{
    TilePicture(background, 0, 0, 256, 224, 0, 0, Picture());
    GameTexture* floor = Floor();
    // The floor's frame: five 16 x 16 pieces along each side of the 5 x 5 squares.
    for (int32_t n = 0; n < 5; ++n) {
        const float along = 16.0f * float(n);
        TilePicture(frame[n], TileJobTile::kFloorX + along, TileJobTile::kFloorY - 16.0f, 16, 16, 16, 0, floor);
        TilePicture(frame[5 + n], TileJobTile::kFloorX + along, TileJobTile::kFloorY + 80.0f, 16, 16, 16, 32, floor);
        TilePicture(frame[10 + n], TileJobTile::kFloorX - 16.0f, TileJobTile::kFloorY + along, 16, 16, 0, 16, floor);
        TilePicture(frame[15 + n], TileJobTile::kFloorX + 80.0f, TileJobTile::kFloorY + along, 16, 16, 32, 16, floor);
    }
    // The squares are stored row by row: column 3 of row 2 is squares[13].
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < 5; ++c)
            TilePicture(squares[r * 5 + c], TileJobTile::kFloorX + 16.0f * float(c), TileJobTile::kFloorY + 16.0f * float(r),
                        16, 16, 16, 16, floor);
    // The tray: eight 8 x 16 pieces under each of the six 32 x 32 slots' two halves.
    for (int32_t slot = 0; slot < kTiles; ++slot)
        for (int32_t n = 0; n < 8; ++n)
            TilePicture(tray[slot * 8 + n], 18.0f + 37.0f * float(slot) + 8.0f * float(n % 4), 168.0f + 16.0f * float(n / 4),
                        8, 16, 48 + 8 * (n % 4), 0, floor);
    band.Setup(0, 0, 256, 32, 0, 0, nullptr, kTileBlack);
    GameTexture* info = Info();
    TilePicture(clockFrame, 203, 3, 37, 26, 0, 0, info);
    TilePicture(barBack, 88, 13, 88, 7, 0, 32, info);
    for (int32_t i = 0; i < 88; ++i)
        TilePicture(barSegments[i], float(88 + i), 13, 1, 7, 0, 40, info);
    GameTexture* blocks = Blocks();
    TilePicture(cursorSprites[0], 18, 164, 32, 4, 0, 128, blocks);
    TilePicture(cursorSprites[1], 18, 200, 32, 4, 0, 132, blocks);
    TilePicture(cursorSprites[2], 18, 156, 32, 8, 0, 136, blocks);
}

bool TileJob::Prepare()
{
    SetupPictures();
    for (int32_t k = 0; k < kTiles; ++k)
        tiles[k].Setup(*this, k, puzzle, Blocks());
    timeLeft = kFullTime;
    totalSeconds = shownSeconds = 300;
    // 300 seconds reads 5:00, so zero for both remembered digits agrees with the clock at the
    // start and causes no tick.
    lastTens = lastUnits = 0;
    levelCount = 1;
    holding = 0;
    cursor = 0;
    completed = 0;
    finishTimer = finishFrames = finishTick = 0;
    titleCounter = titleFrames = 0;
    StopAll();
    titleMusicStarted = startPressed = hurry = startJinglePlayed = finishPlayed = 0;
    litStarted = successStarted = timeUpStarted = failureStarted = 0;
    // The cursor pictures were set up at the first slot; this keeps them in step with the cursor
    // just reset.
    PlaceCursor();
    return true;
}

void TileJob::StopAll()
{
    for (uint32_t* handle : {&music, &startSound, &startJingle, &finishSound, &litSound, &successJingle, &timeUpSound, &failureJingle})
        TileStop(*handle);
}

bool TileJob::ReleaseLevel()
{
    sheets.Release();
    StopAll();
    // The pictures keep no sheet they might draw after it is given back.
    for (SpriteAnim* sprite : {&background, &clockFrame, &barBack})
        sprite->active = 0;
    for (SpriteAnim& sprite : frame)
        sprite.active = 0;
    for (SpriteAnim& sprite : squares)
        sprite.active = 0;
    for (SpriteAnim& sprite : tray)
        sprite.active = 0;
    for (SpriteAnim& sprite : barSegments)
        sprite.active = 0;
    for (SpriteAnim& sprite : cursorSprites)
        sprite.active = 0;
    // Each tile is set up again with its own index and no sheet, so it too lets go of the released
    // blocks.
    for (TileJobTile& tile : tiles)
        tile.Setup(*this, tile.index, puzzle, nullptr);
    return true;
}

bool TileJob::SetLevel(int32_t value)
{
    JobGame::SetLevel(value);
    // The puzzle is drawn once per job object. Later calls, such as for a retry, keep it and only
    // set the tiles up afresh. The draw must come before the tiles' setup, which reads puzzle.
    if (puzzleChosen == 0) {
        puzzleChosen = 1;
        puzzle = GameRandom::Below(TilePuzzles::kPuzzles);
    }
    for (uint32_t* handle : {&finishSound, &litSound, &successJingle, &failureJingle, &timeUpSound})
        TileStop(*handle);
    for (int32_t k = 0; k < kTiles; ++k)
        tiles[k].Setup(*this, k, puzzle, Blocks());
    return true;
}

void TileJob::UpdateTitle()
{
    if (++titleFrames >= kTileTitleStep) {
        titleFrames = 0;
        ++titleCounter;
    }
    if (titleOffset > 0) {
        if (titleMusicStarted == 0) {
            titleMusicStarted = 1;
            music = PestSound::Play(kMusicTitle, 1);
        }
        // The slide moves one pixel a frame and confirm cuts it short. Either way the offset
        // reaches 0 once, so the sound plays once, and the return keeps the press that skipped the
        // slide from also starting the job.
        --titleOffset;
        if (PadPressed(kTileConfirm))
            titleOffset = 0;
        if (titleOffset == 0)
            PestSound::Play(kSoundTitleShown);
        return;
    }
    if (startPressed == 0) {
        if (PadPressed(kTileConfirm)) {
            startPressed = 1;
            startSound = PestSound::Play(kSoundTitleStart);
            TileStop(music);
        }
        return;
    }
    // Play begins only when the start sound has ended, not on the press itself.
    if (!PestSound::Alive(startSound)) {
        startSound = 0;
        ChangeSubPhase(kPlay);
    }
}

void TileJob::UpdateCard()
{
    // The job has no stage card: a retry goes straight back to the floor.
    ChangeSubPhase(kPlay);
}

bool TileJob::CoveredByOther(const TileJobTile& tile, int32_t c, int32_t r) const
{
    // The tile itself is left out by address, so the argument has to be one of this job's own
    // tiles; a copy would find its original and count as overlapped.
    for (const TileJobTile& other : tiles)
        if (&other != &tile && other.Covers(c, r))
            return true;
    return false;
}

bool TileJob::FloorCovered() const
{
    for (int32_t r = 0; r < TileJobTile::kFloor; ++r)
        for (int32_t c = 0; c < TileJobTile::kFloor; ++c) {
            bool covered = false;
            for (const TileJobTile& tile : tiles)
                covered = covered || tile.Covers(c, r);
            if (!covered)
                return false;
        }
    return true;
}

void TileJob::StepMusic()
{
    // Time is kept in units of 100 a frame, 6000 to the second at 60 frames. It stops at 0, so the
    // tests for time running out never see a negative value.
    timeLeft = timeLeft > 100 ? timeLeft - 100 : 0;
    if (timeLeft < kHurryTime && hurry == 0) {
        hurry = 1;
        TileStop(music);
        music = PestSound::Play(kMusicHurry, 1);
        PestSound::Play(kSoundHurry);
    }
    if (startJinglePlayed == 0) {
        startJinglePlayed = 1;
        startJingle = PestSound::Play(kSoundStart);
    }
    // The ordinary track waits for the start jingle to end. The hurry test keeps it from starting
    // over the hurry music, which may already have taken its place.
    if (!PestSound::Alive(startJingle) && music == 0 && hurry == 0)
        music = PestSound::Play(kMusicFirst + GameRandom::Below(3), 1);
}

void TileJob::StepClock()
{
    // The division rounds down: 549000 gives 91 seconds, shown as 1:31, and the last 5999 units
    // already read 0:00.
    shownSeconds = timeLeft / 6000;
    const int32_t minutes = shownSeconds / 60, seconds = shownSeconds % 60;
    const int32_t tens = seconds / 10, units = seconds % 10;
    if (tens == lastTens && units == lastUnits)
        return;
    lastTens = tens;
    lastUnits = units;
    // This is reached only when a digit has changed, so the tick sounds once per second from 10
    // down to 0 and not on every frame.
    if (minutes == 0 && seconds <= 10)
        PestSound::Play(kSoundTick);
}

void TileJob::StepControls()
{
    TileJobTile& tile = tiles[cursor];
    if (holding == 0) {
        if (PadRepeat(kTileRight, kRepeat)) {
            cursor = cursor == kTiles - 1 ? 0 : cursor + 1;
            PestSound::Play(kSoundCursor);
        }
        if (PadRepeat(kTileLeft, kRepeat)) {
            cursor = cursor == 0 ? kTiles - 1 : cursor - 1;
            PestSound::Play(kSoundCursor);
        }
        // The cursor may have moved just above, so the tile is looked up again; the reference
        // taken at the top still names the old slot and is meant for the holding branch, where the
        // cursor stays put.
        TileJobTile& chosen = tiles[cursor];
        if (PadPressed(kTileSelect)) {
            // A laid tile is taken up from the floor where it lies.
            chosen.controlled = 1;
            chosen.laid = 0;
            chosen.justTaken = 1;
            holding = 1;
            PestSound::Play(kSoundTake);
        } else if (PadPressed(kTileRemove) && chosen.laid != 0) {
            chosen.ToTray();
            PestSound::Play(TileJobTile::kSoundBack);
        }
        return;
    }
    // Putting down only clears holding here. UpdateGame updates the tiles right after this in the
    // same frame, so the tile's decision is known before the floor is checked.
    if (PadPressed(kTileSelect)) {
        // The tile decides in its own update whether it lies free.
        holding = 0;
    } else if (PadPressed(kTileRemove)) {
        tile.ToTray();
        PestSound::Play(TileJobTile::kSoundBack);
        holding = 0;
    }
}

void TileJob::StepFinish()
{
    if (finishPlayed == 0) {
        finishTimer += 100;
        if (finishTimer >= kFinishWait) {
            finishPlayed = 1;
            finishSound = PestSound::Play(kSoundFinish);
        }
        return;
    }
    if (++finishFrames % kTickFrames != 0)
        return;
    // Ticks come every kTickFrames frames and count from 0. Ticks 0 to 24 each light one square of
    // kSpiral, the following ones are a pause, and kLastTick starts the closing sound.
    const int32_t tick = finishTick++;
    if (tick < kSquares) {
        // Every tile is offered the square, since the job does not record which tile lies on it.
        for (TileJobTile& t : tiles)
            t.Light(kSpiral[tick][0], kSpiral[tick][1]);
        return;
    }
    if (tick < kLastTick)
        return;
    if (tick == kLastTick) {
        TileStop(music);
        TileStop(finishSound);
        litStarted = 1;
        litSound = PestSound::Play(kSoundLit);
        return;
    }
    // The sounds are looked at on the ticks only.
    if (successStarted == 0) {
        if (!PestSound::Alive(litSound)) {
            successStarted = 1;
            successJingle = PestSound::Play(kSoundSuccess);
        }
        return;
    }
    if (!PestSound::Alive(successJingle)) {
        successJingle = 0;
        ChangeSubPhase(kResult);
    }
}

void TileJob::StepTimeUp()
{
    // Each call moves on by at most one step: the time-up sound, then the failure jingle once that
    // sound has ended, then the change of phase once the jingle has ended.
    if (timeUpStarted == 0) {
        timeUpStarted = 1;
        TileStop(music);
        timeUpSound = PestSound::Play(kSoundTimeUp);
        return;
    }
    if (failureStarted == 0) {
        if (!PestSound::Alive(timeUpSound)) {
            failureStarted = 1;
            failureJingle = PestSound::Play(kSoundFailure);
        }
        return;
    }
    if (!PestSound::Alive(failureJingle)) {
        failureJingle = 0;
        ChangeSubPhase(kTimeOver);
    }
}

void TileJob::PlaceCursor()
{
    // The step of 37 and start of 18 match the tray slots laid out in SetupPictures, so the two
    // must change together. Cursor 3 stands at x 129.
    for (SpriteAnim& sprite : cursorSprites)
        sprite.x = 37.0f * float(cursor) + 18.0f;
}

void TileJob::UpdateGame()
{
    if (completed == 0)
        StepMusic();
    StepClock();
    if (completed == 0)
        StepControls();
    // The tiles update after the controls and before the floor check, so a tile laid in this frame
    // can complete the floor in this frame.
    for (TileJobTile& tile : tiles)
        tile.Update();
    // The time must still be above 0, so a floor covered once the clock has run out does not
    // count. Setting completed also freezes timeLeft, which the result later reads.
    if (completed == 0 && timeLeft > 0 && FloorCovered()) {
        completed = 1;
        TileStop(music);
    }
    if (completed != 0)
        StepFinish();
    else if (timeLeft < 1)
        StepTimeUp();
    PlaceCursor();
}

void TileJob::SetupResult()
{
    result.SetRows(nullptr, 0);
    result.SetStage(puzzle);
    // Whole seconds left are handed over, rounded down: 545000 units count as 90 seconds.
    result.SetTime(timeLeft / 6000);
    result.SetTimeRate(20);
    result.SetClearPay(5000);
    result.SetPerfectPay(0);
    result.RecordClear();
}

void TileJob::Pause()
{
    PestSound::Pause(music, true);
    PestSound::Pause(finishSound, true);
}

void TileJob::Resume()
{
    // Resume has to release the same handles that Pause held, or a sound would stay paused.
    PestSound::Pause(music, false);
    PestSound::Pause(finishSound, false);
}
