/*
 * Flies pooled paper bills through a small state machine and draws the live ones as tumbling
 * textured quads. Callers fetch the shared task with GetPaperMoney and call Release, which readies
 * a free bill; Update then steps the live bills until Step reports their end. Launch, rise and
 * fall come first, then either homing and absorption or a fading drift. liveCount must equal the
 * number of live bills, because it gates Update and Draw and sizes the quad stream.
 */
#include "game2/effect/PaperMoney.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/actor/Actor.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectQuadStream.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "game2/ui/hud/HudGauge.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kQuarterPi = 0.7853982f;
constexpr int32_t kStageRunning = 17;
constexpr float kLaunchSpeed = 3.0f;
// Taken off the upward speed once per update: a bill thrown straight up at 3.0 stops rising after
// 40 updates.
constexpr float kGravity = 0.075f;
// The fastest fall. Falling and drifting bills move by half their velocity, so they sink at most
// 0.075 units per update.
constexpr float kFloorSpeed = -0.15f;
constexpr float kSpin = 0.085f;
constexpr float kHomeRate = 0.14f;
constexpr float kAbsorbRate = 0.4f;

// A handle rather than a bare pointer, so GetPaperMoney can tell when the task has gone and make
// another.
TaskHandle g_sharedBills;

float RandomAngle(float from, float to)
{
    return from + RandFraction() * (to - from);
}

// fmod keeps the sign of its argument, so a negative angle gets a full turn added: -1.0 becomes
// about 5.28. Draw derives brightness from the angle and needs it within one turn.
float WrapTurn(float angle)
{
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0f ? angle + kTwoPi : angle;
}

// The player's pickup point (its navel; its position for a player that is no actor) and its movement in
// this frame; false without a player.
bool PlayerTarget(Vec3* target, Vec3* movement)
{
    ManagedPlayer* player = Actor::Player();
    if (player == nullptr)
        return false;
    Actor* actor = player->AsActor();
    const Vec3 now = player->Position(), before = player->PrevPosition();
    *target = actor != nullptr ? *actor->GetNavelPositionRef() : now;
    *movement = {now.x - before.x, now.y - before.y, now.z - before.z};
    return true;
}

void MoveBy(Vec3& position, const Vec3& velocity, float factor)
{
    position = {position.x + velocity.x * factor, position.y + velocity.y * factor, position.z + velocity.z * factor};
}

// One pull toward the target that also carries the bill along with the player.
void Pull(Vec3& position, const Vec3& movement, const Vec3& target, float rate)
{
    // With the player standing still, a rate of 0.14 leaves 86 units of a 100-unit gap after one
    // update. Adding the player's movement keeps a running player from outpacing the bill.
    position = {position.x + movement.x + (target.x - position.x) * rate,
                position.y + movement.y + (target.y - position.y) * rate,
                position.z + movement.z + (target.z - position.z) * rate};
}

} // namespace

// Leaves owner and index alone, since the constructor sets them once for the life of the pool. Row
// and column pick one of the 2 by 4 cells that Draw maps.
void PaperMoneyBill::Reset()
{
    state = kLaunch;
    live = 0;
    position = angles = velocity = {0, 0, 0};
    timer = 0;
    alpha = 255;
    scale = 1.0f;
    row = CrtRand() % 2;
    column = CrtRand() % 4;
    homeIn = 1;
}

// The timer runs from release and is not restarted between states, so the frame limits are total
// ages: a bill that begins homing at 80 has at most about 30 frames before it is absorbed. A state
// change takes effect on the next update, except that launch falls through into rise.
bool PaperMoneyBill::Step()
{
    timer += GameFrame.frames;
    // Square roots, so that two updates together give the plain factor: scale drops to 0.6 and
    // alpha to 0.9 of its value.
    static const float kAbsorbShrink = std::sqrt(0.6f);
    static const float kFade = std::sqrt(0.9f);
    Vec3 target{}, movement{};
    switch (state) {
    case kLaunch: {
        angles.x = RandomAngle(0.0f, kTwoPi);
        angles.y = RandomAngle(0.0f, kTwoPi);
        angles.z = RandomAngle(0.0f, kTwoPi);
        Mtx34 tilt, turn;
        // Tilts the upward throw by at most 45 degrees, then turns it to a random heading.
        // Rotation keeps the length, so bills leave at speed 3 in a cone around the vertical.
        Mtx34MakeAxisRotation(&tilt, 'x', RandomAngle(-kQuarterPi, kQuarterPi));
        Mtx34MakeAxisRotation(&turn, 'y', RandomAngle(0.0f, kTwoPi));
        const Vec3 up = {0.0f, kLaunchSpeed, 0.0f};
        Vec3 tilted;
        Mtx34MultVec(&tilt, &up, &tilted);
        Mtx34MultVec(&turn, &tilted, &velocity);
        // This full step and the half step in kRise both happen in the first update, so the bill
        // jumps clear of the drop point by one and a half times its velocity.
        MoveBy(position, velocity, 1.0f);
        state = kRise;
        [[fallthrough]];
    }
    case kRise:
        MoveBy(position, velocity, 0.5f);
        if (velocity.y < 0.0f)
            state = kFall;
        break;
    case kFall:
        MoveBy(position, velocity, 0.5f);
        // Only a flag of exactly 1 homes in; other values drift.
        if (timer >= EffectPaperMoney::kFallFrames)
            state = homeIn == 1 ? kHomeIn : kDrift;
        break;
    case kHomeIn:
        // Without a player there is nothing to fly to: the bill drifts away instead.
        if (!PlayerTarget(&target, &movement)) {
            state = kDrift;
            break;
        }
        Pull(position, movement, target, kHomeRate);
        // Distances are compared squared: 100 means within 10 units. The age limit absorbs a bill
        // that has not caught up with the player.
        if (timer >= EffectPaperMoney::kHomeFrames || Geometry::DistanceSquared(position, target) < 100.0f) {
            // The bill swells for an instant, then kAbsorb shrinks it from the next update on:
            // 1.3, about 1.01, about 0.78.
            scale = 1.3f;
            state = kAbsorb;
            if (EffectPaperMoney::SoundsAudible())
                if (GameSoundSlots* slots = GetGameSoundSlots())
                    slots->Play3D(EffectPaperMoney::kPickupSound, 0, position.x, position.y, position.z);
        }
        break;
    case kAbsorb:
        if (!PlayerTarget(&target, &movement)) {
            state = kDrift;
            break;
        }
        scale *= kAbsorbShrink;
        // Truncation takes off at least 1 each time while alpha is positive, so the fade does
        // reach 0 instead of sticking at a small value.
        alpha = int32_t(float(alpha) * kFade);
        Pull(position, movement, target, kAbsorbRate);
        if (Geometry::DistanceSquared(position, target) < 9.0f)
            state = kEnd;
        break;
    case kDrift:
        MoveBy(position, velocity, 0.5f);
        alpha = int32_t(float(alpha) * kFade);
        if (timer >= EffectPaperMoney::kDriftFrames)
            state = kEnd;
        break;
    default:
        // Reached on the update after kEnd is set. Only the bill released last may stop the shared
        // sound, so earlier bills can end without silencing those still flying; clearing the
        // handle stops Update from adjusting it further.
        if (owner != nullptr && owner->lastIndex == index && owner->sound != 0) {
            if (GameSoundSlots* slots = GetGameSoundSlots())
                slots->Stop(owner->sound, 0);
            owner->sound = 0;
        }
        live = 0;
        return false;
    }
    // Also applied while homing and absorbing, where Pull ignores velocity; a bill that loses its
    // player then drifts on with the velocity kept up to date.
    velocity.y -= kGravity;
    if (velocity.y < kFloorSpeed)
        velocity.y = kFloorSpeed;
    angles = {WrapTurn(angles.x + kSpin), WrapTurn(angles.y + kSpin), WrapTurn(angles.z + kSpin)};
    return true;
}

EffectPaperMoney::EffectPaperMoney() : Task(kClassIndex)
{
    for (int32_t i = 0; i < kCapacity; ++i) {
        bills[i].owner = this;
        bills[i].index = i;
    }
}

// Creates the task on first use and again after it has died, so callers should fetch it for each
// use rather than keep the pointer.
EffectPaperMoney* GetPaperMoney()
{
    if (!g_sharedBills.IsValid())
        g_sharedBills = TaskHandle(new EffectPaperMoney());
    return static_cast<EffectPaperMoney*>(g_sharedBills.task);
}

bool EffectPaperMoney::Release(const Vec3& at, uint8_t homeInFlag)
{
    for (PaperMoneyBill& bill : bills) {
        if (bill.live != 0)
            continue;
        // Reset comes first because it zeroes the position and sets homeIn to 1, which would
        // overwrite the drop's values. The launch velocity is not chosen here but in the bill's
        // first Step.
        bill.Reset();
        bill.position = at;
        bill.homeIn = homeInFlag;
        bill.live = 1;
        ++liveCount;
        lastIndex = bill.index;
        return true;
    }
    return false;
}

bool EffectPaperMoney::SoundsAudible()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return (stage == nullptr || stage->StateValue() == kStageRunning) && HudFlags::pauseMenuOpen != 1;
}

void EffectPaperMoney::Update()
{
    if (liveCount <= 0)
        return;
    // Comes before the EffectCanUpdate check, so the volume still follows the stage and the pause
    // menu while the bills themselves are held.
    if (sound != 0)
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->SetVolume(sound, 0, SoundsAudible() ? 1.0f : 0.0f);
    if (!EffectCanUpdate())
        return;
    for (PaperMoneyBill& bill : bills)
        if (bill.live != 0 && !bill.Step())
            --liveCount;
}

void EffectPaperMoney::Draw()
{
    if (liveCount <= 0)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 3, 1, 0, 1);
    static const Vec3 kCorners[4] = {{-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}};
    static const float kUvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    {
        // The stream is opened for liveCount quads, and the loop writes one for each live bill.
        EffectQuadStream quads(EffectClassTexture(kClassIndex, 0), liveCount);
        for (const PaperMoneyBill& bill : bills) {
            if (bill.live == 0)
                continue;
            Mtx34 m, r;
            // The matrices multiply up from translation to scale, so a corner is scaled first,
            // then turned about x, y and z, and moved to the bill's position last. Another order
            // would swing the bill around the drop's world origin or skew it.
            Mtx34MakeTranslation(&m, bill.position.x, bill.position.y, bill.position.z);
            Mtx34MakeAxisRotation(&r, 'z', bill.angles.z);
            Mtx34Concat(&m, &r, &m);
            Mtx34MakeAxisRotation(&r, 'y', bill.angles.y);
            Mtx34Concat(&m, &r, &m);
            Mtx34MakeAxisRotation(&r, 'x', bill.angles.x);
            Mtx34Concat(&m, &r, &m);
            // Makes the bill 2.5 times as wide as deep. The zero y scale loses nothing, as the
            // corners lie in the y = 0 plane.
            Mtx34MakeScale(&r, 2.5f * bill.scale, 0.0f, bill.scale);
            Mtx34Concat(&m, &r, &m);
            // The bill's brightness follows its spin.
            const uint32_t shade = uint32_t(int32_t(bill.angles.y / kTwoPi * 127.5f + 127.5f)) & 0xff;
            // One shade fills red, green and blue: a y angle of 0 gives 127, half a turn 191, and
            // almost a full turn close to 255, so a bill is never darker than half brightness.
            const uint32_t colour = shade << 24 | shade << 16 | shade << 8 | (uint32_t(bill.alpha) & 0xff);
            for (int32_t c = 0; c < 4; ++c) {
                Vec3 p;
                Mtx34MultVec(&m, &kCorners[c], &p);
                // Selects one cell of the 4 by 2 sheet: column 2, row 1 covers u from 0.5 to 0.75
                // and v from 0.5 to 1.
                quads.Vertex(p, colour, kUvs[c][0] * 0.25f + float(bill.column) * 0.25f,
                             kUvs[c][1] * 0.5f + float(bill.row) * 0.5f);
            }
        }
    }
    EffectDrawEnd();
}
