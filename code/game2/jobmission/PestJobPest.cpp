/*
 * Drives the five species of pest as one state machine: a pest walks, attacks, is sucked toward
 * the hero or sits stuck, and may end caught. Update runs the step of the current state and then
 * StepAfter, which moves a flying spit and runs down the timers. Interact handles what depends on
 * the surroundings, from starting an attack to room edges, furniture and junctions. subState
 * counts the stages inside a state and must be 0 when a state is entered. stuck is kept apart from
 * state, because a stuck pest stays stuck while it is being sucked.
 */
#include "game2/jobmission/PestJobPest.h"

#include <algorithm>
#include <cmath>

#include "game2/jobmission/PestFigures.h"
#include "game2/jobmission/PestJobHero.h"
#include "game2/jobmission/PestJobItem.h"

namespace {

// One row a species. lastFrame is the last picture of a cycle counted from 0, reach the length of
// the attack box ahead of the pest, and pullBase sets how fast the vacuum's pull grows.
struct SpeciesRow {
    float size, speed, animationSpeed;
    int16_t lastFrame;
    int32_t reach;
    float pullBase;
};

constexpr SpeciesRow kSpecies[5] = {
    {16.0f, 1.3f, 3.0f, 2, 0, 0.4f},
    {16.0f, 2.3f, 3.0f, 2, 32, 0.3f},
    {16.0f, 2.5f, 3.0f, 2, 16, 0.25f},
    {16.0f, 1.8f, 3.0f, 2, 20, 0.15f},
    {24.0f, 0.5f, 5.0f, 3, 80, 0.001f},
};
// Sheet names past the species' own end with null.
constexpr const char* kSheetNames[5][5] = {
    {"PELLWICK.BIN", nullptr},
    {"MOUSE.BIN", nullptr},
    {"BEE.BIN", "BEE_ATTACK.BIN", nullptr},
    {"SCORPION.BIN", "SCORPION_ATTACK.BIN", nullptr},
    {"G_SCORPION.BIN", "G_SCORPION_ATTACK_P.BIN", "G_SCORPION_ATTACK.BIN", "G_SCORPION_TAIL.BIN", nullptr},
};

// The giant scorpion is pulled only from this vacuum power on, unless it is stuck.
constexpr float kGiantPullPower = 60.0f;
// Takes the place of pullBase while a pest is stuck: the pull then grows by 5 / 5 x 0.5 = 0.5 an
// update, against 0.04 for a pullBase of 0.4.
constexpr float kStuckPullRate = 5.0f;
constexpr float kPullMax = 5.0f;
// Measured between the centres of hero and pest.
constexpr float kCatchDistance = 10.0f;

const SpeciesRow& RowOf(int32_t species)
{
    // A species out of range falls back to row 0 instead of reading past the table.
    return kSpecies[species >= 0 && species < 5 ? species : 0];
}

} // namespace

// No count is given; the caller walks the list until it meets null.
const char* const* PestJobPest::SheetNames(int32_t species)
{
    return kSheetNames[species >= 0 && species < 5 ? species : 0];
}

float PestJobPest::BaseSpeed(int32_t species)
{
    return RowOf(species).speed;
}

float PestJobPest::PullBase(int32_t species)
{
    return RowOf(species).pullBase;
}

int32_t PestJobPest::Reach(int32_t species)
{
    return RowOf(species).reach;
}

PestJobPest::PestJobPest(PestRoom& owner, PestJobHero& target, float startX, float startY, int32_t kindOfPest,
                         const Sheets& pestSheets)
    : room(owner), hero(target), sheets(pestSheets), species(kindOfPest >= 0 && kindOfPest < 5 ? kindOfPest : 0)
{
    const SpeciesRow& row = RowOf(species);
    kind = kPestKindPest;
    x = homeX = startX;
    y = homeY = startY;
    width = height = row.size;
    speed = row.speed;
    animationSpeed = row.animationSpeed;
    lastFrame = row.lastFrame;
    state = kWalking;
    textureState = kPestTextureNew;
}

PestJobPest::~PestJobPest()
{
    StopSounds();
}

void PestJobPest::Reset()
{
    StopSounds();
    // A caught pest is not revived: only its sound is stopped.
    if (Gone())
        return;
    x = homeX;
    y = homeY;
    speed = BaseSpeed(species);
    damage = kDamage;
    state = kWalking;
    subState = 0;
    direction = previousDirection = PestRandomDirection();
    actionTimer = stuckClock = 0.0f;
    spitCounter = 0;
    attackSoundStarted = 0;
    spitCounterFrames = spitFrame = 0;
    spitFlying = spitWarning = 0;
    spitDistance = 0.0f;
    attackCooldown = junctionTimer = 0;
    stuck = 0;
    dashDistance = pullSpeed = 0.0f;
    ClearAnimation();
    textureState = kPestTextureNew;
}

bool PestJobPest::Finalize()
{
    StopSounds();
    textureState = kPestGone;
    return true;
}

void PestJobPest::StopSounds()
{
    PestSound::Stop(sound);
}

void PestJobPest::ClearAnimation()
{
    stepCounter = frame = 0.0f;
}

// Returns true only in a call that turns the picture. Nothing wraps frame here, so a caller
// compares it with its own last picture.
bool PestJobPest::Animate(int32_t period)
{
    if (!PestEvery(stepCounter, float(period)))
        return false;
    frame += 1.0f;
    return true;
}

void PestJobPest::Shift(int32_t way, float distance)
{
    switch (way) {
    case kPestUp: y -= distance; break;
    case kPestRight: x += distance; break;
    case kPestDown: y += distance; break;
    case kPestLeft: x -= distance; break;
    default: break;
    }
}

// The stuck time needs no reset here, because StepAfter holds stuckClock at 0 while stuck is 0.
void PestJobPest::Stick(bool setJunctionRest)
{
    state = kStuck;
    subState = 0;
    stuck = 1;
    if (setJunctionRest)
        junctionTimer = kJunctionRest;
}

// The body box drawn in by 4 pixels on each side and moved 24 ahead: a pest of 24 pixels at (100,
// 100) facing right gives x 128 to 144 and y 104 to 120.
PestBox PestJobPest::TailBox() const
{
    PestBox box{x + 4.0f, y + 4.0f, width - 8.0f, height - 8.0f};
    switch (direction) {
    case kPestUp: box.y -= 24.0f; break;
    case kPestRight: box.x += 24.0f; break;
    case kPestDown: box.y += 24.0f; break;
    case kPestLeft: box.x -= 24.0f; break;
    default: break;
    }
    return box;
}

bool PestJobPest::Update()
{
    switch (textureState) {
    case kPestTextureNew: textureState = kPestTextureSecond; break;
    case kPestTextureSecond: textureState = kPestTextureThird; break;
    case kPestTextureThird: textureState = kPestLive; break;
    default: break;
    }
    if (!Live())
        return true;
    // Taken before the step moves the pest, so it still holds the way of this move if Interact
    // turns the pest before pushing it out of furniture.
    previousDirection = direction;
    switch (state) {
    case kWalking: StepWalking(); break;
    case kAttacking: StepAttack(); break;
    case kSucked: StepSucked(); break;
    case kStuck: StepStuck(); break;
    default: break;
    }
    // StepSucked may just have caught the pest, and a gone one has no timers to run.
    if (Live())
        StepAfter();
    return true;
}

void PestJobPest::StepWalking()
{
    // The mouse's squeak plays out while it runs away.
    if (species != kMouse)
        StopSounds();
    if (species != kPellwick) {
        Move();
        return;
    }
    // A pellwick hops: it moves through its frames, then rests 0.3 s.
    if (subState == 2) {
        // Timers count 100 an update, so 1800 is a rest of 18 updates.
        actionTimer += 100.0f;
        if (actionTimer >= 1800.0f) {
            actionTimer = 0.0f;
            subState = 0;
        }
        return;
    }
    Shift(direction, speed * 0.5f);
    if (Animate(7) && frame > float(lastFrame)) {
        ClearAnimation();
        actionTimer = 0.0f;
        subState = 2;
    }
}

void PestJobPest::StepAttack()
{
    switch (species) {
    case kBee: StepBee(); break;
    case kScorpion: StepScorpion(); break;
    case kGiantScorpion:
        if (attackKind == kTailStrike)
            StepTailStrike();
        else
            StepSpitAttack();
        break;
    default: state = kWalking; break;
    }
}

// Wind-up, dash and rest. The wind-up lasts 6000 / 100 = 60 updates and the rest 24.
// attackSoundStarted is cleared between the first two so that each plays its own sound once.
void PestJobPest::StepBee()
{
    switch (subState) {
    case 0:
        if (attackSoundStarted == 0) {
            StopSounds();
            sound = PestSound::Play(kSoundBeeWindUp);
            attackSoundStarted = 1;
        }
        actionTimer += 100.0f;
        if (PestEvery(stepCounter, 21.0f) && frame < 1.0f)
            frame += 1.0f;
        if (actionTimer >= 6000.0f) {
            frame = 2.0f;
            dashDistance = 32.0f;
            subState = 1;
            attackSoundStarted = 0;
        }
        break;
    case 1:
        if (attackSoundStarted == 0) {
            StopSounds();
            sound = PestSound::Play(kSoundBeeDash);
            attackSoundStarted = 1;
        }
        // The drop comes before the test, so the update that uses up the 32 moves the bee no
        // further.
        dashDistance -= kBeeDashDrop;
        if (dashDistance > 0.0f) {
            Shift(direction, kBeeDashMove);
        } else {
            frame = 3.0f;
            actionTimer = 0.0f;
            subState = 2;
        }
        break;
    default:
        actionTimer += 100.0f;
        if (actionTimer >= 2400.0f) {
            ClearAnimation();
            state = kWalking;
            subState = 0;
        }
        break;
    }
}

// Stage 0 only loads the lunge, so the scorpion moves from the next update on. After the lunge it
// stands for three updates before it walks again.
void PestJobPest::StepScorpion()
{
    switch (subState) {
    case 0:
        dashDistance = 16.0f;
        subState = 1;
        break;
    case 1:
        dashDistance -= kScorpionLungeDrop;
        if (dashDistance > 0.0f) {
            Shift(direction, kScorpionLungeMove);
            if (PestEvery(stepCounter, 5.0f) && frame < 3.0f)
                frame += 1.0f;
        } else {
            actionTimer = 0.0f;
            subState = 2;
        }
        break;
    default:
        actionTimer += 100.0f;
        if (actionTimer >= 300.0f) {
            ClearAnimation();
            state = kWalking;
            subState = 0;
        }
        break;
    }
}

void PestJobPest::StepTailStrike()
{
    switch (subState) {
    case 0:
        // The tail's place is fixed as the strike starts, 24 pixels ahead, and Draw shows the tail
        // there.
        tailX = x;
        tailY = y;
        switch (direction) {
        case kPestUp: tailY -= 24.0f; break;
        case kPestRight: tailX += 24.0f; break;
        case kPestDown: tailY += 24.0f; break;
        default: tailX -= 24.0f; break;
        }
        subState = 1;
        attackSoundStarted = 0;
        ClearAnimation();
        break;
    case 1:
        if (attackSoundStarted == 0) {
            StopSounds();
            sound = PestSound::Play(kSoundTail);
            attackSoundStarted = 1;
        }
        if (Animate(9) && frame > 3.0f) {
            frame = 3.0f;
            actionTimer = 0.0f;
            subState = 2;
        }
        break;
    default:
        actionTimer += 100.0f;
        if (actionTimer >= 300.0f) {
            ClearAnimation();
            state = kWalking;
            subState = 0;
            // StepAfter takes the first 100 off in this same update, and StartAttack refuses a new
            // attack until the count is 0.
            attackCooldown = kAttackCooldown;
        }
        break;
    }
}

void PestJobPest::StepSpitAttack()
{
    switch (subState) {
    case 0:
        ++spitCounter;
        if (spitCounter <= 60) {
            // The warning is on for counts 1 to 5, off for 6 to 11, on again for 12 to 17, and so
            // on. The 61st update ends it and moves on to the spitting.
            spitWarning = spitCounter % 12 < 6 ? 1 : 0;
        } else {
            spitCounter = 0;
            spitWarning = 0;
            ClearAnimation();
            subState = 1;
        }
        break;
    case 1:
        if (Animate(5) && frame > 3.0f) {
            StopSounds();
            sound = PestSound::Play(kSoundSpit);
            frame = 3.0f;
            subState = 2;
            actionTimer = 0.0f;
            // From here the spit runs apart from the attack's stages: StepAfter moves and ends it
            // as long as the pest is live, while the pest holds its pose for 60 updates.
            spitDistance = kSpitReach;
            spitFlying = 1;
            switch (direction) {
            case kPestUp:
                spitRow = 0;
                // The spit is 16 wide, so 4 pixels in centres it on a body of 24.
                spitX = x + 4.0f, spitY = y - 16.0f;
                break;
            case kPestRight:
                spitRow = 2;
                spitX = x + width, spitY = y + 8.0f;
                break;
            case kPestDown:
                spitRow = 1;
                spitX = x + 4.0f, spitY = y + height;
                break;
            default:
                spitRow = 3;
                spitX = x - 16.0f, spitY = y + 8.0f;
                break;
            }
        }
        break;
    default:
        actionTimer += 100.0f;
        if (actionTimer >= 6000.0f) {
            ClearAnimation();
            state = kWalking;
            subState = 0;
            attackCooldown = kAttackCooldown;
        }
        break;
    }
}

void PestJobPest::StepSucked()
{
    switch (subState) {
    case 0:
        subState = 1;
        pullSpeed = 0.0f;
        ClearAnimation();
        break;
    case 1: {
        // An animationSpeed of 3 gives a period of 3, and one of 5 a period of 7.
        if (Animate(int32_t((animationSpeed - 2.0f) * 2.0f) + 1) && frame > float(lastFrame))
            frame = 0.0f;
        // Read anew each update, so a pest that comes unstuck in the middle of a pull goes back to
        // its species' rate, and a giant scorpion then stops unless the hero has the power.
        float rate = stuck != 0 ? kStuckPullRate : PullBase(species);
        if (species == kGiantScorpion && stuck == 0 && hero.power < kGiantPullPower)
            rate = 0.0f;
        // The pull is capped at 5 and halved in stepOf, so a pest nears the hero by about 2.5
        // pixels an update at most.
        pullSpeed = std::min(kPullMax, pullSpeed + rate / 5.0f * 0.5f);
        const float dx = hero.x - x, dy = hero.y - y, dz = hero.z - z;
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (rate > 0.0f && length > 0.0f) {
            // Each axis moves at least 0.1 a frame toward the hero, then stops at the furniture it meets.
            auto stepOf = [&](float d) {
                const float s = pullSpeed * 0.5f * d / length;
                return d != 0.0f && std::fabs(s) < 0.1f ? std::copysign(0.1f, d) : s;
            };
            const float sx = stepOf(dx), sy = stepOf(dy);
            // The sign of the step tells which side of a cell the pest came from, and it is set
            // flush against that side. Settling x before moving y lets it slide along furniture.
            x += sx;
            for (int32_t row = 0; row < PestRoom::kRows; ++row)
                for (int32_t column = 0; column < room.Columns(); ++column)
                    if (room.Blocks(row, column) &&
                        Box().Overlaps({PestRoom::CellX(column), PestRoom::CellY(row), 16.0f, 16.0f}))
                        x = sx > 0.0f ? PestRoom::CellX(column) - width : PestRoom::CellX(column) + 16.0f;
            y += sy;
            for (int32_t row = 0; row < PestRoom::kRows; ++row)
                for (int32_t column = 0; column < room.Columns(); ++column)
                    if (room.Blocks(row, column) &&
                        Box().Overlaps({PestRoom::CellX(column), PestRoom::CellY(row), 16.0f, 16.0f}))
                        y = sy > 0.0f ? PestRoom::CellY(row) - height : PestRoom::CellY(row) + 16.0f;
        }
        // Tested even when rate is 0, so a hero who comes close enough still catches a sucked pest
        // that the vacuum cannot move.
        const float cx = hero.x + 8.0f - (x + width * 0.5f), cy = hero.y + 8.0f - (y + height * 0.5f);
        if (std::sqrt(cx * cx + cy * cy) <= kCatchDistance) {
            StopSounds();
            hero.gulp = 1;
            // The catch itself waits for the next update; until then the pest is still live.
            subState = 2;
        }
        break;
    }
    default:
        Caught();
        break;
    }
}

void PestJobPest::Caught()
{
    // The counter stops at INT16_MAX instead of overflowing.
    if (species >= 0 && species < PestJobHero::kSpecies && hero.kills[species] < INT16_MAX)
        ++hero.kills[species];
    // The handle is not kept in sound, so the StopSounds below does not cut this one off.
    PestSound::Play(kSoundCaught);
    state = kCaught;
    textureState = kPestGone;
    stuck = 0;
    spitFlying = 0;
    StopSounds();
}

// The last stage is not reached from within: StepAfter sets it when the stuck time is over, and
// the next update puts the pest back to walking.
void PestJobPest::StepStuck()
{
    switch (subState) {
    case 0:
        actionTimer = 0.0f;
        subState = 1;
        ClearAnimation();
        StopSounds();
        sound = PestSound::Play(kSoundStuck);
        break;
    case 1:
        if (Animate(5) && frame > 3.0f)
            frame = 0.0f;
        // Started again whenever it has run out, so that the sound covers the whole stuck time.
        if (!PestSound::Alive(sound))
            sound = PestSound::Play(kSoundStuck);
        break;
    default:
        state = kWalking;
        subState = 0;
        ClearAnimation();
        StopSounds();
        break;
    }
}

void PestJobPest::StepAfter()
{
    if (spitFlying != 0) {
        spitDistance -= kSpitMove;
        if (spitDistance > 0.0f) {
            switch (direction) {
            case kPestUp: spitY -= kSpitMove; break;
            case kPestRight: spitX += kSpitMove; break;
            case kPestDown: spitY += kSpitMove; break;
            default: spitX -= kSpitMove; break;
            }
            // Pictures run from 0 to 3 and last three updates each.
            if (++spitCounterFrames >= 3) {
                spitCounterFrames = 0;
                spitFrame = int16_t(spitFrame >= 3 ? 0 : spitFrame + 1);
            }
        } else {
            spitFlying = 0;
        }
    }
    // Both timers are held at 0 and not let below it, because Interact and StartAttack compare
    // them with exactly 0.
    junctionTimer = std::max(0, junctionTimer - 100);
    attackCooldown = std::max(0, attackCooldown - 100);
    if (stuck == 0) {
        stuckClock = 0.0f;
        return;
    }
    stuckClock += 100.0f;
    if (PestSeconds(stuckClock) > (species == kGiantScorpion ? 5 : 15)) {
        stuck = 0;
        stuckClock = 0.0f;
        // A pest that is being sucked when its time runs out keeps its state and goes on being
        // pulled; only one in kStuck is sent to the stage that lets it walk.
        if (state == kStuck)
            subState = 2;
    }
}

void PestJobPest::Interact()
{
    if (!Live())
        return;
    // Comes first because the attack looks along the way the pest walked, and the calls after it
    // may change the direction.
    StartAttack();
    HoldInRoom();
    // StepSucked stops at furniture by itself, and a step from FindWay would work against the
    // pull.
    if (state != kSucked && PushOutOfFurniture())
        FindWay();
    // Returning here keeps a junction turn from replacing the reversed direction in the same call.
    if (state != kSucked && PushOffThrowables())
        return;
    if (state == kWalking && junctionTimer == 0)
        TurnAtJunction();
}

bool PestJobPest::StartAttack()
{
    if (state != kWalking || species == kPellwick || hero.Invulnerable())
        return false;
    if (species == kGiantScorpion) {
        // Two draws; the second decides.
        PestRand();
        // Gives 1 or 2. It is drawn before the range is tested, so a walking giant scorpion draws
        // again in each call until an attack starts, and the last draw counts.
        attackKind = int16_t(PestRand() % 2 + 1);
    }
    const float reach = float(Reach(species));
    // The box starts at the pest's front edge: for a pest of 16 pixels at (100, 100) facing right
    // with a reach of 16 it covers x 116 to 132 and y 100 to 116.
    PestBox box{};
    switch (direction) {
    case kPestUp: box = {x, y - reach, width, reach}; break;
    case kPestRight: box = {x + width, y, reach, height}; break;
    case kPestDown: box = {x, y + height, width, reach}; break;
    default: box = {x - reach, y, reach, height}; break;
    }
    // A box that begins outside the floor starts no attack. For a pest 16 high the floor begins at
    // y 56.
    if (!hero.Box().Overlaps(box) || box.x < 8.0f || box.x > float(room.width + 8) || box.y < height + 40.0f ||
        box.y > 216.0f)
        return false;
    if (species == kMouse) {
        if (!PestSound::Alive(sound))
            sound = PestSound::Play(kSoundMouse);
        // The mouse does not attack: it turns and runs, and stays in kWalking.
        direction = PestReverse(direction);
        return false;
    }
    if (species == kGiantScorpion && (spitFlying != 0 || attackCooldown != 0))
        return false;
    StopSounds();
    state = kAttacking;
    subState = 0;
    actionTimer = 0.0f;
    spitCounter = 0;
    attackSoundStarted = 0;
    ClearAnimation();
    return true;
}

void PestJobPest::HoldInRoom()
{
    // x and y are the top left corner, so the pest's size comes off the right and bottom limits: a
    // pest of 16 may stand at y 56 to 200, one of 24 at 64 to 192.
    const float right = float(room.width + 8) - width, top = height + 40.0f, bottom = 216.0f - height;
    bool clamped = false;
    if (x < 8.0f)
        x = 8.0f, clamped = true;
    else if (x > right)
        x = right, clamped = true;
    if (y < top)
        y = top, clamped = true;
    else if (y > bottom)
        y = bottom, clamped = true;
    // The draw may point at the same wall again; the pest is then clamped and draws anew in a
    // later call.
    if (clamped)
        direction = PestRandomDirection();
}

bool PestJobPest::PushOutOfFurniture()
{
    bool hit = false;
    for (int32_t row = 1; row < PestRoom::kRows; ++row) {
        for (int32_t column = 0; column < room.Columns(); ++column) {
            if (!room.Blocks(row, column))
                continue;
            const float cellX = PestRoom::CellX(column), cellY = PestRoom::CellY(row);
            if (!Box().Overlaps({cellX, cellY, 16.0f, 16.0f}))
                continue;
            hit = true;
            // Pushes the pest back the way it came. direction will not do, as StartAttack or
            // HoldInRoom may have changed it by now. Box is read again for each cell, so later
            // cells are tested from the pushed place.
            switch (previousDirection) {
            case kPestLeft: x = cellX + 16.0f; break;
            case kPestRight: x = cellX - width; break;
            case kPestUp: y = cellY + 16.0f; break;
            default: y = cellY - height; break;
            }
        }
    }
    return hit;
}

// Nothing changes when the way is shut, so FindWay can try one way after another from the same
// place.
bool PestJobPest::TryStep(int32_t way, bool chase)
{
    const int32_t row = Row(), column = Column();
    bool open = false;
    switch (way) {
    case kPestUp: open = row > 1 && !room.Blocks(row - 1, column) && y >= height + 40.0f; break;
    case kPestRight:
        // x + 2 x width asks for the pest's own width of free floor ahead, as the test for down
        // does with the height; up and left only ask that the pest is still inside.
        open = column < (chase ? 14 : 29) && !room.Blocks(row, column + 1) && x + 2.0f * width <= float(room.width + 8);
        break;
    case kPestDown: open = row < 10 && !room.Blocks(row + 1, column) && y + 2.0f * height <= 216.0f; break;
    case kPestLeft: open = column > 1 && !room.Blocks(row, column - 1) && x >= 8.0f; break;
    default: break;
    }
    if (!open)
        return false;
    direction = way;
    Shift(way, 3.0f);
    return true;
}

void PestJobPest::FindWay()
{
    bool marked[5] = {};
    int32_t markedCount = 0;
    // The giant scorpion only draws a new direction and leaves the moving to its walk.
    if (species == kGiantScorpion) {
        direction = PestRandomDirection();
        return;
    }
    if (species == kScorpion) {
        int32_t way;
        // Half the time the scorpion heads for the hero along y, otherwise along x. If that way is
        // shut it is marked, and the random draws below choose among the others.
        if (PestRand() % 2 == 0)
            way = hero.y > y ? kPestDown : kPestUp;
        else
            way = hero.x < x ? kPestLeft : kPestRight;
        direction = way;
        if (TryStep(way, true))
            return;
        marked[way] = true;
        ++markedCount;
    }
    // Bounded, so that a generator that keeps repeating itself cannot hold the frame.
    for (int32_t draws = 0; draws < 64 && markedCount < 4; ++draws) {
        const int32_t way = PestRandomDirection();
        // A marked way is known to be shut. With four marks the pest is closed in and stays where
        // it is.
        if (marked[way])
            continue;
        if (TryStep(way, false))
            return;
        marked[way] = true;
        ++markedCount;
    }
}

bool PestJobPest::PushOffThrowables()
{
    bool pushed = false;
    ForEachPestFigure<PestJobItem>([&](PestJobItem& item) {
        // Only the first throwable met pushes the pest, as a second push would turn its direction
        // back again.
        if (pushed || !item.LyingThrowable() || !Box().Overlaps(item.Box(), 1.0f))
            return;
        pushed = true;
        const bool vertical = direction == kPestUp || direction == kPestDown;
        // The pest is set flush on the side where its corner already lies: 16 high at y 90, moving
        // up or down against a throwable at y 100, it goes to y 84.
        if (vertical && y != item.y)
            y = y < item.y ? item.y - height : item.y + item.height;
        else
            x = x < item.x ? item.x - width : item.x + item.width;
        direction = PestReverse(direction);
    });
    return pushed;
}

void PestJobPest::TurnAtJunction()
{
    int32_t sideA = 0, sideB = 0;
    bool openA = false, openB = false;
    if (direction == kPestUp || direction == kPestDown) {
        // A turn is possible only within one pixel past a grid line. Truncating makes the window a
        // full pixel wide, which fractional speeds need: y from 88 to just under 89 gives 48, a
        // multiple of 16.
        if (int32_t(y - 40.0f) % 16 != 0)
            return;
        const int32_t row = Row(), column = Column();
        sideA = kPestLeft, sideB = kPestRight;
        openA = column >= 1 && !room.Blocks(row, column - 1);
        openB = column + 1 < room.Columns() && !room.Blocks(row, column + 1);
    } else {
        if (int32_t(x - 8.0f) % 16 != 0)
            return;
        // Adding 0.5 rounds to the nearest cell: x 41 gives 2.56 and so column 2.
        const int32_t row = int32_t((y - 40.0f) / 16.0f + 0.5f), column = int32_t((x - 8.0f) / 16.0f + 0.5f);
        sideA = kPestUp, sideB = kPestDown;
        openA = row - 1 >= 1 && !room.Blocks(row - 1, column);
        openB = row + 1 < PestRoom::kRows && !room.Blocks(row + 1, column);
    }
    if (!openA && !openB)
        return;
    // The rest starts even if the draw below keeps the pest straight on, so the same junction is
    // not drawn for again until the timer has run down.
    junctionTimer = kJunctionRest;
    if (openA && openB) {
        // With both sides open, the two turns and going straight get a third each; with one side
        // open, the turn comes half the time.
        const int32_t choice = PestRand() % 3;
        if (choice == 0)
            direction = sideA;
        else if (choice == 1)
            direction = sideB;
        return;
    }
    if (PestRand() % 2 == 0)
        direction = openA ? sideA : sideB;
}

bool PestJobPest::Draw()
{
    const float screenX = room.scrollX + 32.0f + x, screenY = y + 8.0f;
    if (!Live() || screenX + width <= 0.0f || screenX > 319.0f)
        return true;
    const int32_t row = PestFacingRow(direction);
    const float u = float(int32_t(frame)) * width;
    GameTexture* sheet = sheets.body;
    float cellU = u, cellV = float(row) * height;
    if (state == kStuck || (state == kSucked && stuck != 0)) {
        // A stuck pest shows column 4 of its facing row, at 64 for a width of 16 and 96 for 24,
        // and keeps that picture while it is sucked.
        cellU = 4.0f * width;
    } else if (state == kSucked) {
        // The pulled pictures sit four rows below the walking ones and are chosen by the reverse
        // of the pest's direction.
        cellV = float(PestFacingRow(PestReverse(previousDirection)) + 4) * height;
    } else if (state == kAttacking) {
        if (species == kGiantScorpion) {
            if (attackKind == kTailStrike) {
                sheet = sheets.strikeBody;
                // The tail is a picture of its own, shown only during frame 2 at the place
                // StepTailStrike stored.
                if (int32_t(frame) == 2) {
                    const float tailV = direction == kPestUp ? 24.0f
                                        : direction == kPestRight ? 72.0f
                                        : direction == kPestDown ? 0.0f
                                                                 : 48.0f;
                    PestDraw(sheets.tail, room.scrollX + 32.0f + tailX, tailY + 8.0f, 24.0f, 24.0f, 0.0f, tailV);
                }
            } else {
                // spitWarning goes on and off during the warning, and swapping the two sheets with
                // it makes the blink.
                sheet = spitWarning != 0 ? sheets.body : sheets.spitBody;
            }
        } else {
            sheet = sheets.attack;
        }
    }
    PestDraw(sheet, screenX, screenY, width, height, cellU, cellV);
    return true;
}

// Draw leaves the spit out, so it takes a call of its own. spitRow is an index of the four ways
// and not a row of the sheet: 0, for up, reads from 16, and 1, for down, from 0.
void PestJobPest::DrawSpit() const
{
    if (spitFlying == 0 || !Live())
        return;
    const float v = spitRow == 0 ? 16.0f : spitRow == 1 ? 0.0f : spitRow == 2 ? 48.0f : 32.0f;
    PestDraw(sheets.poison, room.scrollX + 32.0f + spitX, spitY + 8.0f, 16.0f, 16.0f, float(spitFrame * 16), v);
}
