/*
 * Swells and then shrinks one billboard quad, using the quad's own alpha to decide when to turn
 * round and when to end. Spawn runs Init and then Start; without the allocated flag that Init
 * sets, Start, Update and Draw all return early. Update lets AdvanceFrame decide whether the batch
 * steps the fade, but resizes the quad in either case.
 */
#include "game2/effect/Flip.h"

#include "game2/actor/Actor.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ManagedActor.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint8_t kStarted = 0x03;
constexpr uint8_t kBit2 = 0x04;
constexpr float kStartHalfSize = 3.0f;
constexpr float kGrowthPerTick = 0.9375f;

} // namespace

Flip::Flip() : Task(kClassIndex)
{
    quad.flags |= EffectPrim::kBillboard;
}

Flip* Flip::Spawn(const Vec3& position)
{
    Flip* flip = new Flip();
    flip->Init();
    flip->Start(position);
    return flip;
}

Task* Flip::CreateAtOrigin()
{
    return Spawn({0, 0, 0});
}

void Flip::Init()
{
    if (!batch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, 0), true, false))
        return;
    batch.Add(&quad);
    flags |= EffectFlags::kAllocated;
}

void Flip::Start(const Vec3& position)
{
    // The flags begin at 0x32, which already holds bit 1, so only both low bits together mean
    // started.
    if ((flags & EffectFlags::kAllocated) == 0 || (flags & kStarted) == kStarted)
        return;
    flags = uint8_t((flags | kStarted) & ~kBit2);
    time = 0.0f;
    // No whole frame equals -1, so the first tick counts as new even if slow time leaves it below
    // 1.
    frame = -1;
    rate = 1.0f;
    quad.SetPosition(position);
    quad.SetSquare(kStartHalfSize);
    // Alpha starts at 1 because Update ends the task when it reads 0.
    quad.color = {255, 255, 255, 1};
    quad.FadeTo(10, 255);
    growing = 1;
}

bool Flip::AdvanceFrame()
{
    if ((flags & EffectFlags::kAllocated) == 0 || (flags & EffectFlags::kActive) == 0 ||
        (flags & EffectFlags::kStopping) != 0)
        return false;
    ManagedPlayer* player = Actor::Player();
    rate = player != nullptr && player->SpecialModeValue() <= 0 ? DaRidiziVude::gameTimeScale : 1.0f;
    time += rate;
    const int32_t whole = int32_t(time);
    // At a rate of 0.25 the whole part changes on every fourth tick, so the fade slows down with
    // game time.
    if (whole == frame)
        return false;
    frame = whole;
    return true;
}

void Flip::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & EffectFlags::kAllocated) == 0 || (flags & EffectFlags::kActive) == 0 ||
        (flags & EffectFlags::kStopping) != 0)
        return;
    if (AdvanceFrame())
        batch.Update();
    // The fades end on their targets exactly, so these tests see each end once.
    if (quad.color.a == 255.0f) {
        quad.FadeTo(8, 0);
        growing = 0;
    }
    if (quad.color.a == 0.0f)
        killRequest = 1;
    // The half size is read back from corner 2; at rate 1 the first growing tick takes it from 3
    // to 3.9375.
    const float h = quad.corners[2].x + (growing != 0 ? rate * kGrowthPerTick : -rate * kGrowthPerTick);
    quad.SetSquare(h);
}

void Flip::Draw()
{
    constexpr uint8_t kShown = EffectFlags::kAllocated | EffectFlags::kActive | EffectFlags::kDrawable;
    if ((flags & kShown) != kShown)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    batch.Draw();
    EffectDrawEnd();
}

void Flip::OnKill()
{
    batch.Reset();
}
