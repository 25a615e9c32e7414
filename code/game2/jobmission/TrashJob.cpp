/*
 * Runs a stage of a fetch-and-carry game: UpdateGame advances the clock, pieces, debris, player,
 * stars and hatch, then tests collisions and decides whether the stage is won or a life is lost.
 * The player is a state machine; Collide takes him from floating into the hatch and StepPlayer
 * makes the other moves. SetLevel has to run before UpdateGame, since it fills the pieces and
 * debris that the steps walk over, and the retry flag tells it to keep them.
 */
#include "game2/jobmission/TrashJob.h"

#include <cmath>
#include <new>

#include "game2/jobmission/JobFactory.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/minigame/PadQueries.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr int32_t kTrashUp = 0, kTrashDown = 1, kTrashRight = 2, kTrashLeft = 3, kTrashRelease = 4, kTrashFire = 5;
constexpr float kTrashTwoPi = 6.2831855f;

// The first row gives 540000 / 6000 = 90 seconds. The pieces in play are counted from kTrashGrids,
// so the first number of each row has to agree with that table.
constexpr TrashJob::Stage kTrashStages[4] = {
    {3, 0, 540000, 10, 1000, 2000},
    {5, 2, 720000, 20, 2000, 5000},
    {7, 10, 900000, 160, 4000, 12000},
    {10, 30, 1080000, 500, 8000, 24000},
};

struct TrashCell {
    int8_t row, column;
};
// Rows have to stay below 12 and columns below 16: SetLevel scans just that range, and a cell
// outside it would leave its piece at (0, 0).
constexpr TrashCell kTrashGrid0[] = {{5, 4}, {7, 11}, {9, 6}};
constexpr TrashCell kTrashGrid1[] = {{3, 13}, {6, 1}, {7, 7}, {9, 14}, {10, 2}};
constexpr TrashCell kTrashGrid2[] = {{3, 13}, {4, 4}, {4, 8}, {7, 8}, {8, 11}, {9, 0}, {10, 5}};
constexpr TrashCell kTrashGrid3[] = {{1, 14}, {2, 1}, {5, 5}, {6, 0}, {6, 12}, {7, 7}, {7, 13}, {9, 2}, {9, 9}, {10, 14}};
struct TrashGrid {
    const TrashCell* cells;
    int32_t count;
};
constexpr TrashGrid kTrashGrids[4] = {{kTrashGrid0, 3}, {kTrashGrid1, 5}, {kTrashGrid2, 7}, {kTrashGrid3, 10}};

constexpr uint32_t kTrashStarColours[4] = {0xE7005BFFu, 0xFF9B3BFFu, 0x0000ABFFu, 0x00000000u};

int32_t TrashStageIndex(int32_t stage)
{
    return stage < 0 ? 0 : stage > 3 ? 3 : stage;
}

uint32_t TrashPlay(int32_t id, int32_t category = 0)
{
    return PestSound::Play(id, category);
}

// At x 100 and 115 the shared width is 100 + 16 - 115 = 1, which counts; at 100 and 116 it is 0,
// which doesn't.
bool TrashOverlap(float ax, float ay, float bx, float by)
{
    // 16 x 16 cells that share at least one pixel on both axes.
    return std::fmin(ax, bx) + 16.0f - std::fmax(ax, bx) >= 1.0f && std::fmin(ay, by) + 16.0f - std::fmax(ay, by) >= 1.0f;
}

void TrashNormalise(float& x, float& y)
{
    // Cells in the same place have no direction between them, and dividing by a zero length would
    // give NaN, so right is used.
    if (std::fabs(x) < 0.0001f && std::fabs(y) < 0.0001f) {
        x = 1.0f;
        y = 0.0f;
        return;
    }
    const float length = std::sqrt(x * x + y * y);
    x /= length;
    y /= length;
}

} // namespace

const TrashJob::Stage& TrashJob::StageOf(int32_t value)
{
    return kTrashStages[TrashStageIndex(value)];
}

uint8_t TrashJob::GridCell(int32_t value, int32_t row, int32_t column)
{
    const TrashGrid& grid = kTrashGrids[TrashStageIndex(value)];
    for (int32_t i = 0; i < grid.count; ++i)
        if (grid.cells[i].row == row && grid.cells[i].column == column)
            return 1;
    return 0;
}

JobGame* TrashJob::Make()
{
    return new (std::nothrow) TrashJob();
}

void InstallTrashJob()
{
    SetJobMaker(TrashJob::kJobType, &TrashJob::Make);
}

TrashJob::TrashJob()
{
    levelCount = 4;
}

TrashJob::~TrashJob()
{
    ReleaseLevel();
}

bool TrashJob::Prepare()
{
    lives = kLives;
    Background();
    Info();
    Walker();
    jingle = music = 0;
    retry = 0;
    return true;
}

void TrashJob::StopZoneSounds()
{
    for (uint32_t& handle : player.zoneSounds)
        PestSound::Stop(handle);
}

bool TrashJob::ReleaseLevel()
{
    sheets.Release();
    for (uint32_t* handle : {&music, &jingle, &titleMusic, &startSound})
        PestSound::Stop(*handle);
    StopZoneSounds();
    pieces.clear();
    debris.clear();
    player = TrashPlayer{};
    return true;
}

// Builds a stage, or restarts it after a lost life. With retry set, the pieces, the debris and the
// delivered count stay as they were; the flag is cleared at the end, so each restart has to set it
// again.
bool TrashJob::SetLevel(int32_t value)
{
    JobGame::SetLevel(value);
    const int32_t index = TrashStageIndex(value);
    // A restart passes the same level, so lost lives stay lost; a different stage refills them.
    if (index != stage)
        lives = kLives;
    stage = index;
    const Stage& table = StageOf(stage);
    // The kept pieces need no repair on a retry: both ways of dying call DropPiece first, so none
    // is still held.
    if (retry == 0) {
        pieces.assign(size_t(kTrashGrids[stage].count), TrashPiece{});
        debris.assign(size_t(table.debris), TrashDebris{});
    }
    int32_t n = 0;
    // One star for each 16 x 16 cell: 12 rows by 16 columns = 192, which has to match kStars, as
    // the loops alone bound n.
    for (int32_t cy = 32; cy <= 208; cy += 16)
        for (int32_t cx = 0; cx <= 240; cx += 16) {
            Star& star = stars[n++];
            const int32_t a = GameRandom::Below(16), b = GameRandom::Below(16), c = GameRandom::Below(4);
            star = {float(cx + a), float(cy + b), kTrashStarColours[c], GameRandom::Below(401), 0};
        }
    for (uint8_t& door : doorsShown)
        door = 1;
    doorState = kDoorIdle;
    doorTimer = 0;
    const int32_t delivered = retry != 0 ? player.delivered : 0;
    // The zone sound handles are fields of player, so the sounds have to be stopped before the
    // reset wipes them.
    StopZoneSounds();
    player = TrashPlayer{};
    player.delivered = delivered;
    if (GameSoundSlots* slots = GetGameSoundSlots()) {
        // Both zone sounds run silent from the start; the lower band turns them up.
        player.zoneSounds[0] = slots->Play(kSoundZoneA, 0);
        player.zoneSounds[1] = slots->Play(kSoundZoneB, 0);
        for (uint32_t handle : player.zoneSounds)
            if (handle != 0)
                slots->SetVolume(handle, 0, 0.0f);
    }
    if (retry == 0) {
        // The grid's cells in row order, left to right.
        int32_t next = 0;
        for (int32_t row = 0; row < kGridRows; ++row)
            for (int32_t column = 0; column < kGridColumns; ++column)
                if (GridCell(stage, row, column) != 0 && next < Total()) {
                    // Cell {5, 4} becomes x = 4 x 16 = 64 and y = 5 x 16 + 32 = 112.
                    TrashPiece& piece = pieces[size_t(next++)];
                    piece = TrashPiece{};
                    piece.x = float(column * 16);
                    piece.y = float(row * 16 + 32);
                    piece.phase = float(GameRandom::Below(629)) * 0.01f;
                }
    }
    spawnTimer = kSpawnTime;
    timeLeft = table.time;
    clearTimer = 0;
    jingle = 0;
    jinglePlayed = musicStarted = 0;
    // -1 means no time has been shown yet, which keeps DrawPanel from beeping on its first draw.
    shownSeconds = -1;
    retry = 0;
    return true;
}

void TrashJob::ChangeSubPhase(int32_t n)
{
    if (n == kCard)
        TrashPlay(kSoundCard);
    else if (n == kGameOver || n == kTimeOver)
        TrashPlay(kSoundFailed);
    JobGame::ChangeSubPhase(n);
}

void TrashJob::Pause()
{
    PestSound::Pause(music, true);
}

void TrashJob::Resume()
{
    PestSound::Pause(music, false);
}

// Fills the first dead slot and returns; while all slots are alive nothing enters, so the stage's
// slot count limits the debris in flight.
void TrashJob::SpawnDebris()
{
    for (TrashDebris& slot : debris) {
        if (slot.alive != 0)
            continue;
        const int32_t side = GameRandom::Below(2);
        const int32_t row = GameRandom::Below(11);
        const int32_t drift = GameRandom::Below(201);
        slot = TrashDebris{};
        slot.alive = 1;
        slot.x = side == 0 ? -15.0f : 255.0f;
        slot.dx = side == 0 ? 1.0f : -1.0f;
        slot.u = side == 0 ? 0.0f : 48.0f;
        slot.y = float((row + 4) * 16);
        // A drift of 0 to 200 becomes -0.1 to 0.1: 150 gives 50 x 0.01 x 0.1 = 0.05.
        slot.dy = float(drift - 100) * 0.01f * 0.1f;
        return;
    }
}

void TrashJob::StepPieces()
{
    for (size_t i = 0; i < pieces.size(); ++i) {
        TrashPiece& piece = pieces[i];
        if (piece.alive == 0)
            continue;
        // StepPieces runs before StepPlayer, so a held piece follows the player's position of the
        // frame before.
        if (piece.held != 0) {
            piece.x = player.x + (player.Right() ? 14.0f : -14.0f);
            piece.y = player.y;
            continue;
        }
        piece.x = piece.x < -8.0f ? -8.0f : piece.x > 248.0f ? 248.0f : piece.x;
        // A full turn takes about 126 frames (6.283 / 0.05). The sine is added up, so the piece
        // moves about 4 pixels one way in half a turn and back in the other.
        piece.phase += 0.05f;
        if (piece.phase >= kTrashTwoPi)
            piece.phase -= kTrashTwoPi;
        piece.y += std::sin(piece.phase) * 0.1f;
    }
}

void TrashJob::StepDebris()
{
    for (TrashDebris& d : debris) {
        if (d.alive == 0)
            continue;
        d.x += d.dx * d.speed * 0.5f;
        d.y += d.dy * d.speed * 0.5f;
        if (++d.frameTimer >= 6) {
            d.frameTimer = 0;
            d.frame = (d.frame + 1) % 4;
        }
        if (d.x < -16.0f || d.x > 256.0f || d.y + 16.0f <= 32.0f || d.y > 224.0f)
            d.alive = 0;
    }
}

void TrashJob::CloseHatch()
{
    if (doorState == kDoorClosed)
        return;
    TrashPlay(kSoundClose);
    // The outer flaps appear at once and the inner ones when the timer ends. StepDoors still runs
    // later in this frame, so a count of 3 ends two frames from now.
    doorsShown[0] = doorsShown[3] = 1;
    doorState = kDoorClosed;
    doorTimer = 3;
}

void TrashJob::OpenHatch()
{
    if (doorState == kDoorOpen)
        return;
    TrashPlay(kSoundOpen);
    // Opening goes the other way round: the inner flaps vanish first, the outer ones when the
    // timer ends.
    doorsShown[1] = doorsShown[2] = 0;
    doorState = kDoorOpen;
    doorTimer = 12;
}

void TrashJob::StepDoors()
{
    if (doorTimer <= 0 || --doorTimer > 0)
        return;
    if (doorState == kDoorClosed)
        doorsShown[1] = doorsShown[2] = 1;
    else if (doorState == kDoorOpen)
        doorsShown[0] = doorsShown[3] = 0;
    doorState = kDoorIdle;
}

void TrashJob::UpdateGame()
{
    // The last delivery stops the clock, so the wait for the jingle takes nothing from the time
    // that SetupResult pays for.
    if (player.delivered < Total())
        timeLeft = timeLeft > 100 ? timeLeft - 100 : 0;
    if (musicStarted == 0) {
        musicStarted = 1;
        music = TrashPlay(MusicOf(stage), 1);
    }
    if (!debris.empty()) {
        spawnTimer -= 100;
        if (spawnTimer < 1) {
            spawnTimer = kSpawnTime;
            SpawnDebris();
        }
    }
    StepPieces();
    StepDebris();
    StepPlayer();
    for (Star& star : stars) {
        star.big = 0;
        if (--star.timer <= 0) {
            star.timer = 400 + GameRandom::Below(401);
            star.big = 1;
        }
    }
    StepDoors();
    Collide();
    if (player.delivered >= Total()) {
        PestSound::Stop(music);
        StopZoneSounds();
        // The jingle starts after 30 frames (3000 / 100), and the result screen waits until it has
        // ended.
        clearTimer += 100;
        if (clearTimer >= 3000 && jinglePlayed == 0) {
            jinglePlayed = 1;
            jingle = TrashPlay(kSoundClear);
        } else if (jinglePlayed != 0 && !PestSound::Alive(jingle)) {
            ChangeSubPhase(kResult);
            return;
        }
    }
    // Running out of time is turned into running out of air, so both end through the same
    // animation. StepPlayer acts on it in the next frame.
    if (timeLeft < 1)
        player.air = 0;
    if (player.dead != 0) {
        --lives;
        PestSound::Stop(music);
        StopZoneSounds();
        if (lives <= 0) {
            // The clock tells the two endings apart, since an expired one also kills through the
            // air supply.
            if (timeLeft > 0) {
                ChangeSubPhase(kGameOver);
            } else {
                TrashPlay(kSoundTimeOver);
                ChangeSubPhase(kTimeOver);
            }
            return;
        }
        ChangeSubPhase(kCard);
        // Has to be set before SetLevel, which reads it to decide what to keep.
        retry = 1;
        SetLevel(level);
    }
}

// Outside the floating state nothing is tested: debris passes through the player and through other
// debris, and no piece is picked up.
void TrashJob::Collide()
{
    if (player.state != TrashPlayer::kFloating)
        return;
    const float left = player.SpanLeft(), right = player.SpanRight();
    // The span includes a carried piece. With empty hands at x 126 it is 126 to 142: at y 34 he is
    // lined up and rises at once, while at y 40 he has to go through kEntering first.
    if (player.y >= 33.0f && player.y <= 43.0f && left >= 95.0f && right <= 165.0f) {
        player.state = player.y >= 36.0f || left < 111.0f || right > 149.0f ? TrashPlayer::kEntering : TrashPlayer::kRising;
        TrashPlay(kSoundHatch);
        return;
    }
    if (player.carried < 0) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            TrashPiece& piece = pieces[i];
            if (piece.alive == 0 || piece.held != 0 || !TrashOverlap(player.x, player.y, piece.x, piece.y))
                continue;
            player.facing = piece.x + 8.0f > player.x + 8.0f ? 2 : 3;
            piece.held = 1;
            player.carried = int32_t(i);
            TrashPlay(kSoundPickUp);
            break;
        }
    }
    // Each overlapping piece of debris hits, again in every frame of contact. The test uses the
    // player's own cell, without the carried piece.
    for (TrashDebris& d : debris) {
        if (d.alive == 0 || !TrashOverlap(player.x, player.y, d.x, d.y))
            continue;
        float nx = d.x - player.x, ny = d.y - player.y;
        TrashNormalise(nx, ny);
        d.dx = nx;
        d.dy = ny;
        player.vx -= 2.5f * nx;
        player.vy -= 2.5f * ny;
        // Stops at exactly 0, the value that StepPlayer tests for.
        player.air = player.air > 3 ? player.air - 3 : 0;
        TrashPlay(kSoundDebris);
    }
    // Starting at i + 1 visits each pair once; the two then part in opposite directions at
    // unchanged speed.
    for (size_t i = 0; i < debris.size(); ++i)
        for (size_t j = i + 1; j < debris.size(); ++j) {
            TrashDebris& first = debris[i];
            TrashDebris& second = debris[j];
            if (first.alive == 0 || second.alive == 0 || !TrashOverlap(first.x, first.y, second.x, second.y))
                continue;
            float nx = second.x - first.x, ny = second.y - first.y;
            TrashNormalise(nx, ny);
            second.dx = nx;
            second.dy = ny;
            first.dx = -nx;
            first.dy = -ny;
        }
}

// Does nothing with empty hands, so callers needn't check. It leaves facing alone; where play goes
// on, the caller applies facing &= 1, which turns 2 into 0 and 3 into 1.
void TrashJob::DropPiece(float offset)
{
    if (player.carried < 0)
        return;
    TrashPiece& piece = pieces[size_t(player.carried)];
    piece.held = 0;
    // An offset of 17 leaves a one-pixel gap between the cells, so Collide doesn't pick the piece
    // straight up again, as it would at the carrying distance of 14.
    piece.x = player.x + (player.Right() ? offset : -offset);
    piece.y = player.y;
    player.carried = -1;
}

void TrashJob::StartAnimation(int32_t images, int32_t duration)
{
    player.animating = 1;
    player.animImages = images;
    player.animFrame = 0;
    player.animTimer = 0;
    player.animDuration = duration;
}

void TrashJob::StepAnimation()
{
    if (player.animating == 0)
        return;
    if (++player.animTimer < player.animDuration)
        return;
    player.animTimer = 0;
    if (++player.animFrame >= player.animImages) {
        player.animFrame = player.animImages - 1;
        player.animating = 0;
    }
}

void TrashJob::StepPlayer()
{
    TrashPlayer& p = player;
    GameSoundSlots* slots = GetGameSoundSlots();
    // 0 until his lower edge passes y 192, then up to 1 at the lowest position: y 192 gives (208 -
    // 192) / 32 = 0.5.
    const float zone = std::fmax(0.0f, (p.y + 16.0f - 192.0f) / 32.0f);
    if (slots != nullptr)
        for (uint32_t handle : p.zoneSounds)
            if (handle != 0)
                slots->SetVolume(handle, 0, zone);
    // zoneVolume still holds the value of the frame before, so these play just on the frame he
    // leaves the band.
    if (zone == 0.0f && p.zoneVolume > 0.0f) {
        TrashPlay(kSoundLeaveZoneA);
        TrashPlay(kSoundLeaveZoneB);
    }
    p.zoneVolume = zone;
    for (TrashPuff& puff : p.puffs) {
        if (puff.shown == 0)
            continue;
        puff.x += puff.vx * 0.5f;
        puff.y += puff.vy * 0.5f;
        if (--puff.life <= 0)
            puff.shown = 0;
    }
    StepAnimation();
    // Tested ahead of the switch, so an empty supply overrides any other state, even inside the
    // hatch.
    if (p.air == 0 && p.state != TrashPlayer::kOutOfAir) {
        p.state = TrashPlayer::kOutOfAir;
        TrashPlay(kSoundOutOfAir);
        PestSound::Stop(music);
        p.spriteV = p.Right() ? 128.0f : 144.0f;
        DropPiece(17.0f);
        p.fireShown = 0;
        StartAnimation(4, 8);
    }
    switch (p.state) {
    case TrashPlayer::kDocked:
        // The timer rests at 0 after firing, so a docked player delivers and launches once.
        if (p.delivered < Total() && p.launchTimer > 0 && --p.launchTimer == 0) {
            if (p.carried >= 0) {
                pieces[size_t(p.carried)].alive = 0;
                DropPiece(0.0f);
                ++p.delivered;
                p.facing &= 1;
                TrashPlay(kSoundDelivered);
            }
            p.airWarning = 0;
            // The last piece ends the stage: the player stays in the ship.
            if (p.delivered < Total()) {
                p.state = TrashPlayer::kLaunching;
                p.vx = 0.0f;
                p.vy = 0.1f;
                p.air = TrashPlayer::kFullAir;
                TrashPlay(kSoundLaunch);
                OpenHatch();
            }
        }
        break;
    // Lines him up with the opening. From x 100, y 34 without a piece, y passes 36 after 5 frames
    // and the left edge reaches 110 after 20, which starts the rise. Even the 30 pixel span with a
    // piece fits between 111 and 149, so the two sideways corrections can't fight each other.
    case TrashPlayer::kEntering: {
        if (p.y <= 36.0f)
            p.y += 0.5f;
        if (p.SpanLeft() < 111.0f)
            p.x += 0.5f;
        if (p.SpanRight() > 149.0f)
            p.x -= 0.5f;
        if (p.y > 36.0f && p.SpanLeft() >= 110.0f && p.SpanRight() <= 150.0f)
            p.state = TrashPlayer::kRising;
        break;
    }
    case TrashPlayer::kRising:
        p.y -= 0.5f;
        if (p.y > 16.0f) {
            // Below y 20 his lower edge is above the flaps, drawn at y 36, so they can close under
            // him.
            if (p.y + 16.0f < 36.0f && doorState != kDoorClosed)
                CloseHatch();
        } else {
            p.y = 16.0f;
            p.state = TrashPlayer::kDocked;
            p.launchTimer = 20;
        }
        break;
    case TrashPlayer::kLaunching:
        p.y += 0.5f;
        // Control returns only below the hatch's range of y 33 to 43, or Collide would take him
        // straight back in.
        if (p.y > 48.0f) {
            p.state = TrashPlayer::kFloating;
            TrashPlay(kSoundFloat);
        }
        break;
    case TrashPlayer::kFloating: {
        ReadPad();
        // Burst has just raised power from 0 to 0.25; this adds 0.25 more and ends the build-up in
        // the same frame. The next frame takes it back to 0, so one press is a single kick: a
        // thrust of 1 changes the speed by 0.5.
        if (p.burst != 0) {
            p.power = std::fmin(0.5f, p.power + 0.25f);
            if (p.power >= 0.5f)
                p.burst = 0;
        } else {
            p.power = std::fmax(0.0f, p.power - 5.0f);
        }
        if (p.power != 0.0f) {
            p.vx += p.thrustX * p.power;
            p.vy += p.thrustY * p.power;
        }
        p.vy += 0.005f;
        // Only the upper limit is kept: fast leftward or upward drift stays possible.
        p.vx = std::fmin(p.vx, 3.0f);
        p.vy = std::fmin(p.vy, 3.0f);
        p.x += p.vx * 0.5f;
        p.y += p.vy * 0.5f;
        if (p.x < -16.0f)
            p.x = 256.0f;
        else if (p.x > 256.0f)
            p.x = -16.0f;
        if (p.y <= 32.0f) {
            p.y = 32.0f;
            p.vy = -p.vy;
        }
        if (p.y > 208.0f)
            p.y = 208.0f;
        const float bottom = p.y + 16.0f;
        if (bottom < 193.0f) {
            p.blink = 0;
        } else {
            p.blink ^= 1;
            // The deeper he sinks, the more speed is lost each frame: half with the lower edge at
            // 208, all of it at 224.
            const float f = std::fmax(0.0f, (bottom - 192.0f) / 32.0f);
            p.vx *= 1.0f - f;
            p.vy *= 1.0f - f;
        }
        if (bottom > 200.0f) {
            p.fireShown = 1;
            // The limit is passed on the 301st frame, about 5 seconds. Coming up to 200 or higher
            // starts the count anew.
            p.zoneTimer += 100;
            if (p.zoneTimer > 30000) {
                p.state = TrashPlayer::kBurned;
                DropPiece(17.0f);
                StopZoneSounds();
                PestSound::Stop(music);
                TrashPlay(kSoundBurn);
                TrashPlay(kSoundBurnVoice);
                p.spriteV = p.Right() ? 160.0f : 176.0f;
                p.fireShown = 0;
                StartAnimation(4, 8);
                // Leaves the switch, so that the sprite row chosen for the burn isn't overwritten
                // below.
                break;
            }
        } else {
            p.fireShown = 0;
            p.zoneTimer = 0;
        }
        p.spriteV = float(p.facing * 16 + (p.blink != 0 ? 64 : 0));
        if (p.animating == 0)
            p.animFrame = 0;
        break;
    }
    case TrashPlayer::kOutOfAir:
    case TrashPlayer::kBurned:
        // While endTimer is -1 the animation plays, 4 images of 8 frames; then 120 more frames
        // pass before dead is set, which UpdateGame acts on in the same frame.
        if (p.endTimer < 0) {
            if (p.animating == 0) {
                p.endTimer = 120;
                TrashPlay(p.state == TrashPlayer::kOutOfAir ? kSoundOutOfAirEnd : kSoundBurnEnd);
                if (p.state == TrashPlayer::kBurned)
                    p.shown = 0;
            }
        } else if (--p.endTimer <= 0 && p.dead == 0) {
            p.dead = 1;
            if (p.state == TrashPlayer::kOutOfAir)
                StopZoneSounds();
        }
        break;
    default:
        break;
    }
}

void TrashJob::ReadPad()
{
    TrashPlayer& p = player;
    if (p.dead != 0)
        return;
    // A new burst waits for the animation of the last one: 4 images of 4 frames = 16 frames, or 12
    // while carrying.
    if (PadPressed(kTrashFire) && p.animating == 0)
        Burst();
    if (PadHeld(kTrashRelease) && p.carried >= 0 && p.x > 8.0f && p.x < 216.0f) {
        DropPiece(17.0f);
        p.facing &= 1;
        TrashPlay(kSoundRelease);
    }
}

// The aim is where the jet points, and the thrust goes the opposite way: aiming up pushes him
// down. With no direction held the jet points down and lifts him.
void TrashJob::Burst()
{
    TrashPlayer& p = player;
    struct Aim {
        float ox, oy, vx, vy, vLeft, vRight, tx, ty;
        int32_t facing; // -1 keeps it
    };
    static constexpr Aim kLeftUp = {-16, -16, -0.5f, -0.5f, 128, 128, 0.5f, 0.5f, 1};
    static constexpr Aim kLeftDown = {-16, 16, -0.5f, 0.5f, 160, 160, 0.5f, -0.5f, 1};
    static constexpr Aim kRightUp = {16, -16, 0.5f, -0.5f, 144, 144, -0.5f, 0.5f, 0};
    static constexpr Aim kRightDown = {16, 16, 0.5f, 0.5f, 176, 176, -0.5f, -0.5f, 0};
    static constexpr Aim kLeftOnly = {-16, 0, -1, 0, 112, 112, 1, 0, 1};
    static constexpr Aim kRightOnly = {16, 0, 1, 0, 96, 96, -1, 0, 0};
    static constexpr Aim kUpOnly = {0, -16, 0, -1, 32, 48, 0, 1, -1};
    static constexpr Aim kDownOrNone = {0, 16, 0, 1, 80, 64, 0, -1, -1};
    const bool up = PadHeld(kTrashUp), down = PadHeld(kTrashDown);
    const bool left = PadHeld(kTrashLeft), right = !left && PadHeld(kTrashRight);
    const Aim& aim = left    ? (up ? kLeftUp : down ? kLeftDown : kLeftOnly)
                     : right ? (up ? kRightUp : down ? kRightDown : kRightOnly)
                     : up    ? kUpOnly
                             : kDownOrNone;
    // While he carries, facing also says on which side the piece is, so the aim must not change
    // it.
    if (aim.facing >= 0 && p.carried < 0)
        p.facing = aim.facing;
    for (TrashPuff& puff : p.puffs) {
        if (puff.shown != 0)
            continue;
        puff = {1, 20, p.x + aim.ox, p.y + aim.oy, aim.vx * 1.5f, aim.vy * 1.5f, p.Right() ? aim.vRight : aim.vLeft};
        break;
    }
    p.thrustX = aim.tx;
    p.thrustY = aim.ty;
    p.power = std::fmin(0.5f, p.power + 0.25f);
    p.burst = 1;
    const int32_t cost = p.carried >= 0 ? 2 : 1;
    p.air = p.air > cost ? p.air - cost : 0;
    // Tested only on a burst, so a debris hit that takes the air below 30 is announced at the next
    // one. Launching allows the warning again.
    if (p.air < 30 && p.airWarning == 0) {
        p.airWarning = 1;
        TrashPlay(kSoundLowAir);
        TrashPlay(kSoundLowAirVoice);
    }
    StartAnimation(p.carried >= 0 ? 3 : 4, 4);
    TrashPlay(kSoundBurst);
}

void TrashJob::SetupResult()
{
    JobResult::Row row;
    row.icon = Background();
    row.iconWidth = row.iconHeight = 16;
    row.count = Total();
    row.unitPay = 500;
    result.SetRows(&row, 1);
    const Stage& table = StageOf(stage);
    result.SetStage(level);
    result.SetTime(timeLeft / 6000);
    result.SetTimeRate(table.perSecond);
    result.SetClearPay(table.clear);
    // SetLevel refills the lives for a new stage, so a full count means none was lost in this one.
    result.SetPerfectPay(lives == kLives ? table.perfect : 0);
    result.RecordClear();
}

void TrashJob::UpdateTitle()
{
    if (titleStarted == 0) {
        titleStarted = 1;
        titleMusic = TrashPlay(kMusicTitle, 1);
    }
    // The blink: a countdown from 32 in the first half, a count to 31 in the second.
    if (blinkCountdown > 0) {
        --blinkCountdown;
        // With the 32 frames of the countdown, the 32 frames here make a cycle of 64.
        blinkCount = 0;
    } else if (++blinkCount > 31) {
        blinkCount = 0;
        blinkCountdown = 32;
    }
    if (startSound != 0) {
        if (!PestSound::Alive(startSound)) {
            startSound = 0;
            ChangeSubPhase(kCard);
        }
        return;
    }
    if (titleOffset > 0) {
        --titleOffset;
        // A press ends the scroll at once, and the return below uses it up, so the same press
        // doesn't also start the game.
        if (PadPressed(4))
            titleOffset = 0;
        if (titleOffset == 0)
            TrashPlay(kSoundTitleShown);
        return;
    }
    if (PadPressed(4)) {
        startSound = TrashPlay(kSoundTitleStart);
        PestSound::Stop(titleMusic);
        // Without a handle the wait above never begins, so the card has to be opened here.
        if (startSound == 0)
            ChangeSubPhase(kCard);
    }
}
