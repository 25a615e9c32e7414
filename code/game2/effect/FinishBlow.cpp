/*
 * Plays one of two marks at a point, chosen by kind: 0 is a red slash with slanted streaks and an
 * explosion, 1 a set of counter-turning rings. Spawn runs Init, which sets up the batches for both
 * kinds, and then Start, which dresses the quads of the chosen one. Update calls Step, which grows
 * those quads and requests the kill once they have faded out. The quads themselves hold the
 * current size, so each step builds on the last.
 */
#include "game2/effect/FinishBlow.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/MetalElect.h"
#include "game2/model/GameUtility.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kSlashFade = 80;
constexpr int32_t kRingFadeStart = 40;
constexpr int32_t kRingFade = 20;
constexpr float kBright = 200.0f;

// Length and height are half extents. Corner 2 holds them as positive x and y, and Widen reads the
// current size back from there.
void SetBar(EffectQuad& quad, float length, float height)
{
    quad.SetCorner(0, -length, -height, 0);
    quad.SetCorner(1, -length, height, 0);
    quad.SetCorner(2, length, height, 0);
    quad.SetCorner(3, length, -height, 0);
}

// The quad widened by its step, and thickened while it has faded below the bright level.
void Widen(EffectQuad& quad, float scale, float thickening)
{
    // At rate 1 a half-length of 5 becomes 7.5, then 10.
    const float length = scale * 2.5f + quad.corners[2].x;
    float height = quad.corners[2].y;
    if (quad.GetAlpha() < kBright)
        height += scale * thickening;
    SetBar(quad, length, height);
}

// Null without a manager or when its player is not a Player; Start then keeps the default bolt
// colour.
Player* CurrentPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

} // namespace

FinishBlow::FinishBlow() : Task(kClassIndex)
{
    slash.flags |= EffectPrim::kBillboard;
    for (EffectQuad& streak : streaks)
        streak.flags |= EffectPrim::kBillboard;
    for (EffectQuad& ring : rings)
        ring.flags |= EffectPrim::kBillboard;
}

FinishBlow* FinishBlow::Spawn(const Vec3& at, const Vec3& from, float facing, const Vec3& to, float angle,
                              uint8_t kind)
{
    FinishBlow* blow = new FinishBlow();
    blow->Init();
    blow->Start(at, from, facing, to, angle, kind);
    return blow;
}

Task* FinishBlow::CreateDefault()
{
    return Spawn({0, 0, 0}, {0, 0, 0}, 0.0f, {0, 0, 0}, kDeriveAngle, 0);
}

// Turns the direction from "to" toward "from" into the view given by facing, drops its depth and
// returns its angle from the x axis in radians, -pi to pi. With facing 0 the turn is half a
// circle: a difference of (3, 4, 0) is seen as (-0.6, 0.8), about 2.21, and (3, -4, 0) gives
// -2.21.
float FinishBlow::DerivedTilt(const Vec3& from, float facing, const Vec3& to)
{
    Vec3 d = {from.x - to.x, from.y - to.y, from.z - to.z};
    // Equal points would otherwise have no length to divide by.
    if (d.x == 0.0f && d.y == 0.0f)
        d.x = 1.0f;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const Vec3 n = {d.x / length, d.y / length, d.z / length};
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Y', -(facing + kPi));
    Vec3 seen;
    Mtx34MultVec(&turn, &n, &seen);
    float x = seen.x, y = seen.y;
    // The turn can move the whole direction into depth, leaving nothing to measure; an x of 1 then
    // gives angle 0.
    if (x == 0.0f && y == 0.0f)
        x = 1.0f;
    const float flat = std::sqrt(x * x + y * y);
    x /= flat;
    y /= flat;
    // Rounding can push x just past 1, where acos has no result. It also loses the side, which the
    // sign of y restores.
    const float a = std::acos(std::fmin(1.0f, std::fmax(-1.0f, x)));
    return y < 0.0f ? -a : a;
}

void FinishBlow::Init()
{
    flags = 0x32;
    age = 0.0f;
    GcTexture* slashTexture = EffectClassTexture(kClassIndex, 0);
    if (!slashBatch.Setup(EffectPrimBatch::kQuads, slashTexture, false, false))
        return;
    slashBatch.Add(&slash);
    if (!streakBatch.Setup(EffectPrimBatch::kQuads, slashTexture, false, false))
        return;
    for (EffectQuad& streak : streaks)
        streakBatch.Add(&streak);
    if (!ringBatch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, 1), true, false))
        return;
    for (EffectQuad& ring : rings)
        ringBatch.Add(&ring);
    arc = MetalElect::Create();
    // The arc is a task that can end before this one, so its pointer is used only while the handle
    // is valid.
    arcHandle = TaskHandle(arc);
    // Set last: a batch that fails to set up leaves it clear, and Start then does nothing.
    flags |= EffectFlags::kAllocated;
}

void FinishBlow::Start(const Vec3& at, const Vec3& from, float facing, const Vec3& to, float angle, uint8_t k)
{
    if ((flags & EffectFlags::kAllocated) == 0)
        return;
    age = 0.0f;
    // No real age cuts to -1, so the first Step does its work even while age is below 1.
    wholeAge = -1;
    timeScale = 1.0f;
    kind = k;
    position = at;
    if (kind == 0) {
        const float a = angle == kDeriveAngle ? DerivedTilt(from, facing, to) : angle;
        const float g = a * 57.29578f;
        slash.SetPosition(at);
        SetBar(slash, 5.0f, 1.0f);
        slash.rotation = {0.0f, 0.0f, g};
        slash.color = {255, 0, 0, 255};
        slash.FadeTo(kSlashFade, 0);
        for (EffectQuad& streak : streaks) {
            streak.SetPosition(at);
            SetBar(streak, 5.0f, 0.3f);
            // A slant of 5 to 15 degrees to either side: a slash at 30 gets streaks between 15 and
            // 25 or between 35 and 45.
            float t = 0.1f * float(50 + GameRandom::Below(101));
            if (GameRandom::Below(2) == 0)
                t = -t;
            streak.rotation = {0.0f, 0.0f, g + t};
            streak.color = {255, 0, 0, 255};
            streak.FadeTo(kSlashFade, 0);
        }
        boltColour[0] = 60;
        boltColour[1] = 60;
        boltColour[2] = 255;
        boltColour[3] = 255;
        if (Player* player = CurrentPlayer()) {
            // Red is in the top byte here: 0x3C3CFFFF would give the default 60, 60, 255, 255.
            const uint32_t colour = player->GetBladeColor();
            boltColour[0] = uint8_t(colour >> 24);
            boltColour[1] = uint8_t(colour >> 16);
            boltColour[2] = uint8_t(colour >> 8);
            boltColour[3] = uint8_t(colour);
        }
        Explosion::Spawn(at, 0, 40.0f, kExplosionColour, 12, 15, 1.0f, 0);
    } else if (kind == 1) {
        for (EffectQuad& ring : rings) {
            ring.SetPosition(at);
            ring.SetSquare(1.0f);
            ring.rotation = {0.0f, 0.0f, float(GameRandom::Below(361))};
            ring.color = {255, 255, 255, 255};
        }
    }
}

void FinishBlow::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & EffectFlags::kStepping) == EffectFlags::kStepping)
        Step();
}

void FinishBlow::Step()
{
    if ((flags & EffectFlags::kStopping) != 0 || (flags & EffectFlags::kStepping) != EffectFlags::kStepping)
        return;
    timeScale = EffectTimeRate();
    age += timeScale;
    const int32_t whole = int32_t(age);
    // The work is done once per whole unit of age: at rate 0.5, the ages 0.5, 1, 1.5 and 2 run it
    // at 0.5, 1 and 2.
    if (whole == wholeAge)
        return;
    wholeAge = whole;
    if (kind == 0 && rings[0].GetAlpha() > kBright && arcHandle.IsValid() && arc != nullptr) {
        const float dx = 0.1f * float(GameRandom::Range(-100, 100));
        const float dy = 0.1f * float(GameRandom::Range(-100, 100)) + 0.1f;
        const float dz = 0.1f * float(GameRandom::Range(-100, 100));
        arc->AddBolt(position, {position.x + dx, position.y + dy, position.z + dz}, boltColour, 0.25f, 8, 1.5f);
    }
    if (kind == 0) {
        Widen(slash, timeScale, 0.025f);
        slashBatch.Update();
        for (EffectQuad& streak : streaks)
            Widen(streak, timeScale, 0.0075f);
        streakBatch.Update();
        if (slash.GetAlpha() == 0.0f)
            killRequest = 1;
    } else if (kind == 1) {
        for (int32_t k = 0; k < 4; ++k) {
            EffectQuad& ring = rings[k];
            // At rate 1 the half-side grows by 0.4 a step, from 1 to 17 when the fade starts at
            // age 40. Neighbouring rings turn opposite ways.
            ring.SetSquare(timeScale * 0.4f + ring.corners[2].x);
            ring.rotation = {0.0f, 0.0f, ring.rotation.z + ((k & 1) == 0 ? 0.5f : -0.5f)};
        }
        if (wholeAge == kRingFadeStart)
            for (EffectQuad& ring : rings)
                ring.FadeTo(kRingFade, 0);
        ringBatch.Update();
        if (rings[0].GetAlpha() == 0.0f)
            killRequest = 1;
    }
}

void FinishBlow::Draw()
{
    if ((flags & EffectFlags::kShown) != EffectFlags::kShown)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    if (kind == 0) {
        streakBatch.Draw();
        slashBatch.Draw();
    } else if (kind == 1) {
        // The ring is made, animated and faded for kind 1; it is drawn so the mark is seen.
        ringBatch.Draw();
    }
    EffectDrawEnd();
}

void FinishBlow::OnKill()
{
    slashBatch.Reset();
    ringBatch.Reset();
    streakBatch.Reset();
    // The arc would otherwise live on as a task of its own.
    if (arcHandle.IsValid() && arc != nullptr)
        arc->Kill();
    arc = nullptr;
}
