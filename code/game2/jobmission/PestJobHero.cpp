/*
 * Plays the hero as a state machine: Update reads the pad and moves the current state on, Interact
 * then corrects the position and tests it against furniture, pests and items, and the draw calls
 * turn the outcome into one sheet cell. The two halves meet in the state fields, since a hit found
 * by Interact only sets the hurt state and the next Update decides whether the hero survives it.
 * Within a state, subState counts the phases and is set back to 0 on each change of state. Pests
 * and items are shared too: the hero writes their states directly when the beam takes hold of them
 * or lets them go.
 */
#include "game2/jobmission/PestJobHero.h"

#include <algorithm>
#include <cmath>

#include "game2/jobmission/PestFigures.h"
#include "game2/jobmission/PestJobItem.h"
#include "game2/jobmission/PestJobPest.h"
#include "game2/system/minigame/PadQueries.h"

namespace {

constexpr int32_t kInputUp = 0, kInputDown = 1, kInputRight = 2, kInputLeft = 3, kInputVacuum = 5;
constexpr uint32_t kHeroBlack = 0x000000FFu, kHeroWhite = 0xFFFFFFFFu;

} // namespace

PestJobHero::PestJobHero(PestRoom& owner, float startX, float startY, const Sheets& heroSheets)
    : room(owner), sheets(heroSheets)
{
    kind = kPestKindHero;
    x = homeX = startX;
    y = homeY = startY;
    width = height = 16.0f;
    speed = kSpeed;
    animationSpeed = 3.0f;
    lastFrame = 3;
    hitPoints = kStartHitPoints;
    power = kStartPower;
    state = kIdle;
    textureState = kPestTextureNew;
}

PestJobHero::~PestJobHero()
{
    StopSounds();
    PestSound::Stop(cheerJingle);
}

// Puts the hero back at the start point for another try. Power, kills and direction are not
// touched, so beam length and the catch count carry over. Setting the texture state back makes the
// next two Updates pass without any play.
void PestJobHero::Reset()
{
    x = homeX;
    y = homeY;
    speed = kSpeed;
    hitPoints = kStartHitPoints;
    state = kIdle;
    subState = 0;
    stepCounter = frame = 0.0f;
    poisoned = 0;
    poisonTickClock = poisonBeeps = poisonClock = 0;
    invulnerableClock = 0;
    invulnerableSeconds = 0;
    blinkCounter = 0;
    gulp = sucking = intro = hurtWhileCarrying = 0;
    lifeUpPending = insecticidePending = 0;
    sequenceCounter = sequenceStep = cheerWait = 0;
    beamCounter = beamFrame = 0.0f;
    carried = nullptr;
    // The handles are forgotten: the job stopped every sound before a reset.
    cheerJingle = motor = 0;
    textureState = kPestTextureNew;
}

// Leaves the object in place but marked kPestGone, which makes later Updates return before any
// state runs.
bool PestJobHero::Finalize()
{
    PestSound::Stop(cheerJingle);
    StopSounds();
    textureState = kPestGone;
    return true;
}

void PestJobHero::StopSounds()
{
    PestSound::Stop(motor);
}

int32_t PestJobHero::Kills() const
{
    int32_t sum = 0;
    for (int16_t n : kills)
        sum += n;
    return sum;
}

// The beam grows by 16 pixels for each full 20 of power, and the division is cut to a whole
// number: power 40 reaches 32 pixels, and so would 59. Power below 20 gives a box of no length.
PestBox PestJobHero::BeamBox() const
{
    const float length = float(int32_t(power / 20.0f) * 16);
    switch (direction) {
    case kPestUp: return {x, y - length, width, length};
    case kPestRight: return {x + width, y, length, height};
    case kPestLeft: return {x - length, y, length, height};
    default: return {x, y + height, width, length};
    }
}

void PestJobHero::Die()
{
    StopSounds();
    state = kDead;
    subState = 0;
    sequenceCounter = sequenceStep = 0;
    stepCounter = frame = 0.0f;
}

void PestJobHero::Cheer()
{
    state = kCheering;
    subState = 0;
    cheerWait = sequenceCounter = sequenceStep = 0;
    stepCounter = frame = 0.0f;
}

// Only records the hit; death is settled in the next Update. Callers check that the hero is not
// already in kHurt, because a second call would overwrite hurtWhileCarrying with 0 and the hero
// would forget the item in hand.
void PestJobHero::Hurt(float damage)
{
    hurtWhileCarrying = state == kCarrying ? 1 : 0;
    subState = 0;
    state = kHurt;
    hitPoints -= damage;
}

// The item is borrowed: the hero keeps a pointer until the throw and never deletes it. The motor
// is stopped here because this way out of vacuuming does not pass through EndVacuum.
void PestJobHero::TakeThrowable(PestJobItem& item)
{
    carried = &item;
    state = kCarrying;
    subState = 0;
    stepCounter = frame = 0.0f;
    StopSounds();
}

// One direction wins when several are held, in the order right, left, down, up, so the hero never
// walks diagonally. Zero means nothing is held, so no direction constant may have that value.
int32_t PestJobHero::HeldDirection()
{
    if (PadHeld(kInputRight))
        return kPestRight;
    if (PadHeld(kInputLeft))
        return kPestLeft;
    if (PadHeld(kInputDown))
        return kPestDown;
    if (PadHeld(kInputUp))
        return kPestUp;
    return 0;
}

bool PestJobHero::Update()
{
    // One texture step is taken per call. The third call after construction or Reset reaches
    // kPestLive and goes on to run the state in that same call.
    switch (textureState) {
    case kPestTextureNew: textureState = kPestTextureSecond; break;
    case kPestTextureSecond: textureState = kPestTextureThird; break;
    case kPestTextureThird: textureState = kPestLive; break;
    default: break;
    }
    if (textureState != kPestLive)
        return true;
    switch (state) {
    // An idle hero runs the walking step at once, so a press takes effect in the frame it is read.
    case kIdle:
        stepCounter = frame = 0.0f;
        StepWalking();
        break;
    case kWalking: StepWalking(); break;
    case kVacuuming: StepVacuum(); break;
    case kHurt: StepHurt(); break;
    case kDead: StepDead(); break;
    case kCarrying: StepCarrying(); break;
    case kCheering: StepCheering(); break;
    default: break;
    }
    if (state != kVacuuming)
        beamCounter = beamFrame = 0.0f;
    // The clocks stand still for a dead or cheering hero, so poison no longer ticks and the blink
    // counter keeps its last value. DrawCells allows for that.
    if (state != kDead && state != kCheering)
        StepClocks();
    return true;
}

void PestJobHero::StepWalking()
{
    if (PadHeld(kInputVacuum)) {
        subState = 0;
        state = kVacuuming;
        stepCounter = frame = 0.0f;
        return;
    }
    const int32_t way = HeldDirection();
    if (way == 0) {
        state = kIdle;
        return;
    }
    direction = way;
    state = kWalking;
    // Worked out afresh on each step, so the poison's half speed ends as soon as the antidote
    // clears the flag.
    speed = poisoned != 0 ? kSpeed * 0.5f : kSpeed;
    Move();
}

void PestJobHero::StepVacuum()
{
    const bool held = PadHeld(kInputVacuum);
    // Matches the exact values 20 and 40; any other power gets the high motor sound.
    const int32_t motorSound = power == 20.0f ? kSoundMotorLow : power == 40.0f ? kSoundMotorMiddle : kSoundMotorHigh;
    switch (subState) {
    case 0:
        // Starts the motor only when no handle is held; otherwise each frame would start another
        // one.
        if (motor == 0)
            motor = PestSound::Play(motorSound);
        // The counter rises by 2 a call. With a limit of 6 a frame lasts four calls, so the three
        // frames of the wind-up take twelve calls before the beam phase begins.
        stepCounter += 2.0f;
        if (gulp == 0) {
            if (!held) {
                subState = 2;
                break;
            }
            if (stepCounter > 6.0f) {
                stepCounter = 0.0f;
                frame += 1.0f;
            }
            if (frame > 2.0f)
                subState = 1;
        } else {
            // During a gulp the limit of 8 makes a frame last five calls. The button is only
            // looked at after frame 5, so letting go does not cut the gulp short.
            if (stepCounter > 8.0f) {
                stepCounter = 0.0f;
                frame += 1.0f;
            }
            if (frame > 5.0f) {
                gulp = 0;
                if (held) {
                    subState = 1;
                    frame = 3.0f;
                } else {
                    subState = 2;
                }
            }
        }
        break;
    case 1:
        if (PestEvery(beamCounter, 3.0f))
            beamFrame = beamFrame >= 3.0f ? 0.0f : beamFrame + 1.0f;
        if (motor == 0)
            motor = PestSound::Play(motorSound);
        if (gulp == 0) {
            if (!held)
                subState = 2;
        } else {
            if (PestEvery(stepCounter, 9.0f))
                frame += 1.0f;
            if (frame >= 6.0f) {
                // With the button still held, the gulp ends on frame 3 and the beam phase carries
                // on without a new wind-up.
                if (held) {
                    frame = 3.0f;
                    gulp = 0;
                } else {
                    frame = 5.0f;
                    subState = 2;
                }
            }
        }
        break;
    default:
        EndVacuum();
        break;
    }
}

// Lets go of whatever the beam was holding. Without this, pests and items would stay in their
// pulled states with no vacuum running. A pest stuck in a trap's cloud goes back to being stuck
// instead of walking free.
void PestJobHero::EndVacuum()
{
    PestSound::Stop(motor);
    stepCounter = frame = 0.0f;
    state = kIdle;
    subState = 0;
    gulp = 0;
    ForEachPestFigure<PestJobPest>([](PestJobPest& pest) {
        if (pest.state == PestJobPest::kSucked) {
            pest.state = pest.stuck != 0 ? PestJobPest::kStuck : PestJobPest::kWalking;
            pest.subState = 0;
        }
    });
    ForEachPestFigure<PestJobItem>([](PestJobItem& item) {
        if (item.state == PestJobItem::kPulled) {
            item.state = PestJobItem::kLying;
            item.subState = 0;
        }
    });
}

void PestJobHero::StepHurt()
{
    switch (subState) {
    case 0:
        // Tested before the invulnerable time is granted, so a fatal hit goes straight to the
        // death sequence.
        if (hitPoints <= 0.0f) {
            Die();
            return;
        }
        invulnerableSeconds = kInvulnerableSeconds;
        invulnerableClock = 0;
        StopSounds();
        stepCounter = frame = 0.0f;
        subState = 1;
        break;
    case 1:
        if (PestEvery(stepCounter, 5.0f))
            frame += 1.0f;
        if (frame > 3.0f)
            subState = 2;
        break;
    default:
        // A hero hit while carrying goes back to carrying and keeps the item; the throw still
        // waits for the button to be released.
        state = hurtWhileCarrying != 0 ? kCarrying : kWalking;
        subState = 0;
        stepCounter = frame = 0.0f;
        break;
    }
}

void PestJobHero::StepDead()
{
    StopSounds();
    switch (subState) {
    case 0:
        // Adds 100 a call, so the hero stands for 60 calls, one second, before the death sound and
        // animation.
        sequenceCounter += 100;
        if (sequenceCounter >= 6000) {
            PestSound::Play(kSoundDeath);
            subState = 1;
            // Off the tick, so the dead hero does not flash black.
            poisonTickClock = 1;
            stepCounter = frame = 0.0f;
            sequenceStep = 0;
        }
        break;
    case 1:
        if (PestEvery(stepCounter, 5.0f))
            frame += 1.0f;
        // The animation runs twice from frame 0: first through frame 3, then on through frame 6,
        // where it stays.
        if (sequenceStep == 0 && frame > 3.0f) {
            frame = 0.0f;
            sequenceStep = 1;
        } else if (sequenceStep == 1 && frame > 6.0f) {
            frame = 6.0f;
            subState = 2;
        }
        break;
    default:
        break;
    }
}

void PestJobHero::StepCarrying()
{
    switch (subState) {
    case 0: {
        if (const int32_t way = HeldDirection(); way != 0) {
            direction = way;
            speed = poisoned != 0 ? kCarrySpeed * 0.5f : kCarrySpeed;
            Move();
        }
        // The button held is what keeps the item in hand; releasing it throws. The direction was
        // updated just above, so the throw follows a turn made in the same call.
        if (PadHeld(kInputVacuum))
            break;
        PestSound::Play(kSoundThrow);
        subState = 1;
        // The throw runs the frames backwards from 2 to 0. DrawCells takes them from the vacuum
        // sheet during this phase.
        frame = 2.0f;
        stepCounter = 0.0f;
        // Can be null: a hit during the throw animation brings the hero back to the first carrying
        // phase after the item has already left.
        if (carried != nullptr) {
            float toX = x, toY = y;
            switch (direction) {
            case kPestUp: toY -= 16.0f; break;
            case kPestRight: toX += 16.0f; break;
            case kPestDown: toY += 16.0f; break;
            default: toX -= 16.0f; break;
            }
            carried->Throw(toX, toY, direction);
            carried = nullptr;
        }
        break;
    }
    case 1:
        if (PestEvery(stepCounter, 7.0f))
            frame -= 1.0f;
        if (frame <= 0.0f) {
            frame = 0.0f;
            subState = 2;
        }
        break;
    default:
        hurtWhileCarrying = 0;
        state = kIdle;
        subState = 0;
        break;
    }
}

void PestJobHero::StepCheering()
{
    switch (subState) {
    case 0:
        // Counts calls, not time units as in StepDead: 60 calls pass before the jingle.
        if (++cheerWait >= 60) {
            cheerJingle = PestSound::Play(room.level == 3 ? kSoundCheerLast : kSoundCheer);
            subState = 1;
            stepCounter = frame = 0.0f;
        }
        break;
    case 1:
        // The pose stays on frame 0 until the jingle has finished, so the length of the sound sets
        // the length of this phase.
        if (PestSound::Alive(cheerJingle))
            break;
        if (sequenceStep == 0) {
            if (PestEvery(stepCounter, 21.0f))
                frame += 1.0f;
            if (frame > 2.0f) {
                frame = 2.0f;
                PestSound::Play(kSoundCheerEnd);
                sequenceStep = 1;
                sequenceCounter = 0;
            }
        } else if (++sequenceCounter >= 60) {
            subState = 2;
        }
        break;
    default:
        break;
    }
}

void PestJobHero::StepClocks()
{
    if (invulnerableSeconds != 0) {
        invulnerableClock += 100;
        ++blinkCounter;
        if (PestSeconds(float(invulnerableClock)) >= kInvulnerableSeconds) {
            invulnerableSeconds = 0;
            invulnerableClock = 0;
            blinkCounter = 0;
        }
    }
    if (poisoned != 0) {
        // The tick only plays a sound and takes no hit points. At five seconds the clock returns
        // to 0, and DrawCells tints the hero black while it reads 0, which lasts until the next
        // call adds 100.
        poisonTickClock += 100;
        if (PestSeconds(float(poisonTickClock)) >= 5) {
            if (hitPoints > 0.0f)
                PestSound::Play(kSoundHurt);
            poisonTickClock = 0;
        }
        // Six beeps, at whole seconds 0 to 5 of the poisoning; the clock stops once they are done.
        if (poisonBeeps < 6) {
            poisonClock += 100;
            if (PestSeconds(float(poisonClock)) >= poisonBeeps) {
                if (hitPoints > 0.0f && state != kDead)
                    PestSound::Play(kSoundPoisonBeep);
                ++poisonBeeps;
            }
        }
    }
    // StepHurt normally handles a fatal hit, but picking up an item in the same Interact sets the
    // state back to kIdle first. This test still lets the hero die then.
    if (hitPoints <= 0.0f) {
        Die();
        return;
    }
    bool anySucked = false;
    ForEachPestFigure<PestJobPest>([&](PestJobPest& pest) { anySucked |= pest.state == PestJobPest::kSucked; });
    sucking = anySucked ? 1 : 0;
}

void PestJobHero::Interact()
{
    if (!Live() || state == kDead)
        return;
    // The room must be at least 16 wide, or the upper limit would fall below the lower one, which
    // std::clamp does not allow.
    x = std::clamp(x, 8.0f, float(room.width + 8 - 16));
    y = std::clamp(y, 56.0f, 200.0f);
    StepFurniture();
    // Keeps the hero near x 144 on screen in the wide rooms: x 200 scrolls to -56. The range runs
    // past both ends of the scroll, as 112 gives 32 and 392 gives -248, so the clamp settles
    // exactly on 0 and -240 instead of stopping a few pixels short.
    if (room.level >= 2 && x >= 112.0f && x <= 392.0f)
        room.scrollX = std::clamp(float(144 - int32_t(x)), -240.0f, 0.0f);
    ForEachPestFigure<PestJobPest>([this](PestJobPest& pest) { TouchPest(pest); });
    ForEachPestFigure<PestJobItem>([this](PestJobItem& item) { TouchItem(item); });
}

void PestJobHero::StepFurniture()
{
    for (int32_t row = 1; row < PestRoom::kRows; ++row) {
        for (int32_t column = 0; column < room.Columns(); ++column) {
            if (!room.Blocks(row, column))
                continue;
            const float cellX = PestRoom::CellX(column), cellY = PestRoom::CellY(row);
            // Built again for each cell, so a push out of one cell counts when the next is tested.
            const PestBox self{float(int32_t(x)), float(int32_t(y)), 16.0f, 16.0f};
            if (!self.Overlaps({cellX, cellY, 16.0f, 16.0f}))
                continue;
            // The hero is pushed back against the way he faces, on the assumption that he walked
            // into the cell in that direction.
            switch (direction) {
            case kPestLeft: x = cellX + 16.0f; break;
            case kPestRight: x = cellX - 16.0f; break;
            case kPestUp: y = cellY + 16.0f; break;
            default: y = cellY - 16.0f; break;
            }
            // Slides past a corner the hero only grazes.
            if (direction == kPestUp || direction == kPestDown) {
                // With the cell at 40 and the hero at 30 the overlap is 6, under 10, so he moves
                // one pixel left per call until he clears the corner. The neighbour must be free.
                // Blocks is also asked about cells just outside the grid here, such as column -1.
                if (!room.Blocks(row, column - 1) && x + 16.0f - cellX < 10.0f)
                    x -= 1.0f;
                else if (!room.Blocks(row, column + 1) && cellX + 16.0f - x < 10.0f)
                    x += 1.0f;
            } else {
                if (!room.Blocks(row - 1, column) && y + 16.0f - cellY < 10.0f)
                    y -= 1.0f;
                else if (!room.Blocks(row + 1, column) && cellY + 16.0f - y < 10.0f)
                    y += 1.0f;
            }
        }
    }
}

void PestJobHero::TouchPest(PestJobPest& pest)
{
    // Comes before the contact tests, so a pest the beam takes in this call can no longer hurt the
    // hero by touch. The beam catches only in phase 1, after the wind-up.
    if (state == kVacuuming && subState == 1 && power > 0.0f && pest.state != PestJobPest::kSucked &&
        pest.state != PestJobPest::kCaught && pest.state != 10 && !pest.Gone() && BeamBox().Overlaps(pest.Box(), 1.0f)) {
        pest.state = PestJobPest::kSucked;
        pest.subState = 0;
    }
    if (pest.spitFlying != 0 && state != kHurt && !Invulnerable() && Box().Overlaps(pest.SpitBox(), 1.0f))
        Hurt(pest.damage);
    if (pest.state == PestJobPest::kCaught || pest.Gone() || state == kHurt)
        return;
    if (OverlapsLive(*this, pest)) {
        if (pest.state == PestJobPest::kSucked || Invulnerable())
            return;
        // The first sting costs no hit points but starts the poison and plays the hurt animation.
        // A sting while still poisoned takes all that is left. A bee that is not attacking does
        // its ordinary damage.
        if (pest.species == PestJobPest::kBee && pest.state == PestJobPest::kAttacking) {
            if (poisoned == 0) {
                poisoned = 1;
                // Starts above 0 so that the hero does not flash black at the moment of the sting.
                poisonTickClock = 10;
                poisonBeeps = 0;
                poisonClock = 0;
                PestSound::Play(kSoundSting);
                Hurt(0.0f);
            } else {
                Hurt(hitPoints);
            }
        } else {
            Hurt(pest.damage);
        }
        if (hitPoints > 0.0f)
            PestSound::Play(kSoundHurt);
        return;
    }
    // Reached only when the bodies do not touch: the tail strikes beyond the body, and only on
    // frame 2 of the attack.
    if (pest.species == PestJobPest::kGiantScorpion && pest.state == PestJobPest::kAttacking && pest.frame == 2.0f &&
        !Invulnerable() && Box().Overlaps(pest.TailBox(), 1.0f))
        Hurt(pest.damage);
}

void PestJobHero::TouchItem(PestJobItem& item)
{
    if (item.Gone())
        return;
    if (item.kind != PestJobItem::kThrowable) {
        if (item.pickedUp != 0 || !Overlaps(*this, item))
            return;
        item.pickedUp = 1;
        // Depends on the order of the kinds: those up to kAntidote vanish when taken, later ones
        // stay drawn and are only marked as picked up.
        if (item.kind <= PestJobItem::kAntidote)
            item.textureState = kPestGone;
        switch (item.kind) {
        case PestJobItem::kInsecticide:
            // The insecticide and life counts belong to PestJob, so the hero only raises a flag
            // for each.
            insecticidePending = 1;
            PestSound::Play(kSoundInsecticide);
            break;
        case PestJobItem::kLifeUp:
            lifeUpPending = 1;
            PestSound::Play(kSoundLifeUp);
            break;
        case PestJobItem::kPowerUp:
            // One step lengthens the beam by 16 pixels and, from 20 to 40, moves the motor to its
            // middle sound.
            power += 20.0f;
            PestSound::Play(kSoundPowerUp);
            break;
        case PestJobItem::kAntidote:
            poisoned = 0;
            poisonTickClock = poisonBeeps = poisonClock = 0;
            PestSound::Play(kSoundAntidote);
            break;
        default:
            break;
        }
        if (state != kCarrying) {
            // The motor would otherwise run on with nobody vacuuming.
            if (state == kVacuuming)
                StopSounds();
            state = kIdle;
            subState = 0;
            stepCounter = frame = 0.0f;
        }
        return;
    }
    if (state == kVacuuming && power > 0.0f && item.state == PestJobItem::kLying && BeamBox().Overlaps(item.Box(), 4.0f)) {
        item.state = PestJobItem::kPulled;
        item.subState = 0;
        return;
    }
    if (!item.LyingThrowable())
        return;
    const float overlapX = std::min(x + width, item.x + item.width) - std::max(x, item.x);
    const float overlapY = std::min(y + height, item.y + item.height) - std::max(y, item.y);
    // An overlap of exactly 1 counts as resting against the item. The push below leaves just that
    // much, so the hero does not jitter: an overlap of 6 moves him 5 and the next call does
    // nothing.
    if (overlapX <= 1.0f || overlapY <= 1.0f)
        return;
    if (direction == kPestUp || direction == kPestDown)
        y += y < item.y ? -(overlapY - 1.0f) : overlapY - 1.0f;
    else
        x += x < item.x ? -(overlapX - 1.0f) : overlapX - 1.0f;
}

bool PestJobHero::Draw()
{
    if (Live())
        DrawCells(false);
    return true;
}

void PestJobHero::DrawInGas()
{
    if (Live())
        DrawCells(true);
}

void PestJobHero::DrawCells(bool topHalf)
{
    const bool cheerPose = state == kCheering && subState == 1;
    if (topHalf) {
        if (blinkCounter % 10 == 5)
            return;
    } else if (state != kDead && !cheerPose && blinkCounter % 8 >= 4) {
        return;
    }
    const bool dark = poisoned != 0;
    const uint32_t colour = dark && poisonTickClock == 0 ? kHeroBlack : kHeroWhite;
    const int32_t facing = PestFacingRow(direction);
    const int32_t shownFrame = int32_t(frame);
    GameTexture* sheet = sheets.walk;
    // The poisoned look sits in a different place on each sheet: four columns to the right for
    // walking and damage, four rows down for the vacuum and death. The branches below therefore
    // set column and row again where needed.
    int32_t column = shownFrame + (dark ? 4 : 0);
    int32_t row = facing;
    if (topHalf && intro != 0) {
        sheet = sheets.holding;
        column = dark ? 7 : 3;
        row = 0;
    } else if (state == kVacuuming || (state == kCarrying && subState == 1)) {
        sheet = sheets.vacuum;
        column = shownFrame;
        row = facing + (dark ? 4 : 0);
    } else if (state == kHurt) {
        sheet = sheets.damage;
    } else if (state == kDead) {
        sheet = sheets.dead;
        column = shownFrame;
        row = dark ? 4 : 0;
    } else if (state == kCarrying && subState == 0) {
        row = facing + 4;
    } else if (cheerPose) {
        sheet = sheets.holding;
        row = 0;
    }
    PestDraw(sheet, room.scrollX + 32.0f + x, y + 8.0f, 16.0f, topHalf ? 8.0f : 16.0f, float(column * 16),
             float(row * 16), colour);
}
