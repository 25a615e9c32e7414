/*
 * Runs the room's floor items, with nearly all of the work in the throwable: it lies at its home,
 * is pulled to the hero, carried, thrown and broken. state and subState together name the stage,
 * and thrown gates the flight. Update moves the item or plays its breaking, while Interact tests a
 * flying one against pests, room edges and furniture and starts the breaking. Control passes to
 * the hero through TakeThrowable and comes back through Throw.
 */
#include "game2/jobmission/PestJobItem.h"

#include <algorithm>
#include <cmath>

#include "game2/jobmission/PestFigures.h"
#include "game2/jobmission/PestJobHero.h"
#include "game2/jobmission/PestJobPest.h"

namespace {

// Measured between the top left corners of item and hero, not between their centres.
constexpr float kPickUpDistance = 15.0f;

} // namespace

PestJobItem::PestJobItem(PestRoom& owner, PestJobHero& target, float startX, float startY, int32_t itemKind,
                         GameTexture* items, GameTexture* background)
    : room(owner), hero(target), itemSheet(items), backgroundSheet(background), kind(itemKind)
{
    // The class has a kind of its own that hides the base member, so the base one has to be named
    // in full.
    JobSprite::kind = kPestKindItem;
    x = homeX = startX;
    y = homeY = startY;
    width = height = 16.0f;
    speed = kSpeed;
    direction = kPestUp;
    state = kLying;
    textureState = kPestTextureNew;
}

PestJobItem::~PestJobItem()
{
    StopSounds();
}

void PestJobItem::Reset()
{
    StopSounds();
    // A broken or finalized item stays out of play; the lines below would bring it back through
    // kPestTextureNew.
    if (Gone())
        return;
    x = homeX;
    y = homeY;
    pickedUp = thrown = breakStarted = 0;
    state = kLying;
    subState = 0;
    speed = kSpeed;
    direction = kPestUp;
    pullSpeed = 0.0f;
    stepCounter = frame = 0.0f;
    textureState = kPestTextureNew;
}

bool PestJobItem::Finalize()
{
    StopSounds();
    textureState = kPestGone;
    return true;
}

void PestJobItem::StopSounds()
{
    PestSound::Stop(breakSound);
}

void PestJobItem::Throw(float fromX, float fromY, int32_t way)
{
    x = fromX;
    y = fromY;
    direction = way;
    state = kInHand;
    subState = kFlying;
    // Fly runs only while thrown is set; clearing breakStarted and the counters lets the breaking
    // sound and pictures start from the beginning.
    thrown = 1;
    breakStarted = 0;
    stepCounter = frame = 0.0f;
}

bool PestJobItem::Update()
{
    // A new item passes two updates without acting and goes live in the third, which already runs
    // the steps below.
    switch (textureState) {
    case kPestTextureNew: textureState = kPestTextureSecond; break;
    case kPestTextureSecond: textureState = kPestTextureThird; break;
    case kPestTextureThird: textureState = kPestLive; break;
    default: break;
    }
    if (!Live())
        return true;
    if (thrown != 0) {
        Fly();
        // A throwable in hand or in the air steps twice a frame.
        if (state == kInHand && thrown != 0)
            Fly();
    }
    if (state == kPulled)
        StepPulled();
    return true;
}

void PestJobItem::Fly()
{
    if (subState == kFlying) {
        Move();
        return;
    }
    if (subState != kBreaking)
        return;
    if (breakStarted == 0) {
        breakSound = PestSound::Play(kSoundBreak);
        breakStarted = 1;
    }
    // Each picture lasts five steps, so the four of them take 20 steps, or 10 updates at two steps
    // each, before the item is gone.
    stepCounter += 1.0f;
    if (stepCounter >= 5.0f) {
        stepCounter = 0.0f;
        frame += 1.0f;
    }
    if (frame > 3.0f) {
        thrown = 0;
        textureState = kPestGone;
    }
}

// Sub-state 0 clears the speed, 1 pulls until the hero is near, and the default one hands the item
// over an update later.
void PestJobItem::StepPulled()
{
    switch (subState) {
    case 0:
        pullSpeed = 0.0f;
        subState = 1;
        break;
    case 1: {
        // The speed gains 0.2 an update and reaches its cap of 5 after 25 updates.
        pullSpeed = std::min(kPullMax, pullSpeed + kPullGrowth);
        const float dx = hero.x - x, dy = hero.y - y, dz = hero.z - z;
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (length > 0.0f) {
            // With any distance left on an axis the step is at least 0.1: at speed 0.2, with 3
            // pixels to go on x and 30 on y, x would move 0.02 and moves 0.1 instead.
            auto stepOf = [&](float d) {
                const float s = pullSpeed * d / length;
                return d != 0.0f && std::fabs(s) < 0.1f ? std::copysign(0.1f, d) : s;
            };
            // The pulled item stops at all furniture, the passable kind too.
            auto furniture = [&](int32_t row, int32_t column) {
                return room.Code(row, column) >= PestRoom::kPassableFurniture &&
                       Box().Overlaps({PestRoom::CellX(column), PestRoom::CellY(row), 16.0f, 16.0f});
            };
            const float sx = stepOf(dx), sy = stepOf(dy);
            // x is moved and stopped before y is touched, so an item blocked on one axis can still
            // slide along the furniture on the other.
            x += sx;
            for (int32_t row = 0; row < PestRoom::kRows; ++row)
                for (int32_t column = 0; column < room.Columns(); ++column)
                    if (furniture(row, column))
                        x = sx > 0.0f ? PestRoom::CellX(column) - width : PestRoom::CellX(column) + 16.0f;
            y += sy;
            for (int32_t row = 0; row < PestRoom::kRows; ++row)
                for (int32_t column = 0; column < room.Columns(); ++column)
                    if (furniture(row, column))
                        y = sy > 0.0f ? PestRoom::CellY(row) - height : PestRoom::CellY(row) + 16.0f;
        }
        const float ex = hero.x - x, ey = hero.y - y;
        if (std::sqrt(ex * ex + ey * ey) <= kPickUpDistance)
            subState = 2;
        break;
    }
    default:
        state = kInHand;
        subState = kCarried;
        // The beam lets go of every pest it held.
        ForEachPestFigure<PestJobPest>([](PestJobPest& pest) {
            if (pest.state == PestJobPest::kSucked) {
                pest.state = pest.stuck != 0 ? PestJobPest::kStuck : PestJobPest::kWalking;
                pest.subState = 0;
            }
        });
        hero.TakeThrowable(*this);
        break;
    }
}

void PestJobItem::Break()
{
    subState = kBreaking;
    stepCounter = frame = 0.0f;
}

void PestJobItem::Interact()
{
    if (!Live() || thrown == 0 || state != kInHand || subState != kFlying)
        return;
    bool hit = false;
    ForEachPestFigure<PestJobPest>([&](PestJobPest& pest) {
        // A pest that is already stuck does not stop the throw. The loop runs on after a hit, so
        // one throw can stick several overlapping pests.
        if (pest.stuck != 0 || pest.Gone() || pest.state == PestJobPest::kCaught || !Box().Overlaps(pest.Box()))
            return;
        pest.Stick(false);
        hit = true;
    });
    // The 16 is the item's width: in a room 240 wide it breaks once x is past 232.
    if (hit || x < 8.0f || x > float(room.width + 8 - 16) || y < 56.0f || y > 201.0f) {
        Break();
        return;
    }
    for (int32_t row = 1; row < PestRoom::kRows; ++row)
        for (int32_t column = 0; column < room.Columns(); ++column)
            if (room.Blocks(row, column) && Box().Overlaps({PestRoom::CellX(column), PestRoom::CellY(row), 16.0f, 16.0f})) {
                Break();
                return;
            }
}

bool PestJobItem::Draw()
{
    const float screenX = room.scrollX + 32.0f + x, screenY = y + 8.0f;
    if (!Live() || screenX + width <= 0.0f || screenX > 319.0f)
        return true;
    if (state == kInHand && subState == kCarried)
        return true;
    if (state == kInHand && subState == kBreaking)
        PestDraw(backgroundSheet, screenX, screenY, 16.0f, 16.0f, float(int32_t(frame) * 16), 176.0f);
    else
        PestDraw(itemSheet, screenX, screenY, 16.0f, 16.0f, 0.0f, float((kind - 1) * 16));
    return true;
}
