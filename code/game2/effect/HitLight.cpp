/*
 * Grows one billboard quad from a half-size of 4 until it passes kEndHalfSize, then requests its
 * own end. Create runs Init and then Start, so the quad is in the batch before its place, colour
 * and fade are set. Update keeps the size in the quad itself and reads it back from corner 2.
 */
#include "game2/effect/HitLight.h"

#include "game2/actor/Actor.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint8_t kReady = EffectFlags::kAllocated;
constexpr uint8_t kOn = EffectFlags::kActive;
constexpr uint8_t kDrawable = EffectFlags::kDrawable;
constexpr uint8_t kFrozen = EffectFlags::kStopping;

// Game time applies only while a player exists and its special mode value is zero or below;
// otherwise the light runs at full speed.
float TimeScale()
{
    ManagedPlayer* player = Actor::Player();
    return player != nullptr && player->SpecialModeValue() <= 0 ? DaRidiziVude::gameTimeScale : 1.0f;
}

} // namespace

HitLight::HitLight() : Task(kClassIndex) {}

HitLight* HitLight::Create(const Vec3& position, uint32_t colour, int32_t kind)
{
    HitLight* light = new HitLight();
    light->Init();
    light->Start(position, colour, kind);
    return light;
}

void HitLight::Init()
{
    flags = 0x32;
    age = 0.0f;
    batch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, 0), false, false);
    batch.Add(&light);
    light.flags |= EffectPrim::kBillboard;
    flags |= kReady;
    colour = 0xFFFFFFFFu;
}

void HitLight::Start(const Vec3& position, uint32_t newColour, int32_t newKind)
{
    colour = newColour;
    kind = newKind;
    age = 0.0f;
    // No age from zero up truncates to -1, so the first update gets past the whole-age test.
    wholeAge = -1;
    step = 2.0f;
    light.SetPosition(position);
    light.SetCorner(0, -4, -4, 0);
    light.SetCorner(1, -4, 4, 0);
    light.SetCorner(2, 4, 4, 0);
    light.SetCorner(3, 4, -4, 0);
    // Alpha starts at 60, not at the colour's low byte, so a strong light brightens to 200 while a
    // weak one dims to 40.
    light.color = {float(colour >> 24), float(colour >> 16 & 0xFF), float(colour >> 8 & 0xFF), 60.0f};
    light.FadeTo(10, kind == kStrong ? 200 : 40);
}

void HitLight::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & (kReady | kOn)) != (kReady | kOn) || (flags & kFrozen) != 0)
        return;
    step = (kind == kStrong ? 3.0f : 2.0f) * TimeScale();
    age += step;
    // In slow motion several updates can share one whole age; growth, the batch update and the end
    // test then wait for the next.
    if (int32_t(age) == wholeAge)
        return;
    wholeAge = int32_t(age);
    // At normal speed and one frame per update a strong light gains 3 * 0.75 = 2.25, so 4 passes
    // 70 on update 30; a weak one gains 1.5, stands at exactly 70 after 44 and ends on 45.
    const float h = step * 0.75f * GameFrame.framesAsFloat + light.corners[2].x;
    light.SetSquare(h);
    batch.Update();
    if (h > kEndHalfSize)
        killRequest = 1;
}

void HitLight::Draw()
{
    if ((flags & (kReady | kOn | kDrawable)) != (kReady | kOn | kDrawable))
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    batch.Draw();
    EffectDrawEnd();
}

void HitLight::OnKill()
{
    batch.Reset();
}
