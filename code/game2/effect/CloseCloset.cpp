/*
 * Drives the glow of a blade clash on two time bases. The square's size changes on every running
 * tick by the scaled time step, while its fades and the sparks advance only when the summed time
 * reaches a new whole number. Create leaves the glow shining; CloseGlow switches the state, after
 * which Update stops flicker, sparks and swelling and waits for alpha 0 to request the kill.
 */
#include "game2/effect/CloseCloset.h"

#include "game2/actor/Actor.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/LineSparkPool.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ManagedActor.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint8_t kReady = EffectFlags::kAllocated;
constexpr uint8_t kOn = EffectFlags::kActive;
constexpr uint8_t kFrozen = EffectFlags::kStopping;
constexpr uint16_t kFadeIn = 20;
constexpr uint16_t kFlicker = 10;
constexpr uint8_t kBright = 255;
constexpr uint8_t kDim = 230;
constexpr float kSparkYaw = 90.0f;

// Game time per frame: 1 while a special mode runs or without a player, else the game time scale.
float TimeStep()
{
    ManagedPlayer* player = Actor::Player();
    return player != nullptr && player->SpecialModeValue() <= 0 ? DaRidiziVude::gameTimeScale : 1.0f;
}

} // namespace

CloseCloset::CloseCloset() : Task(kClassIndex) {}

CloseCloset* CloseCloset::Create(const Vec3& position)
{
    CloseCloset* glow = new CloseCloset();
    glow->batch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, 0), true, false);
    glow->quad.flags = (glow->quad.flags & ~EffectPrim::kEnabled) | EffectPrim::kBillboard;
    glow->batch.Add(&glow->quad);
    glow->flags |= kReady;
    glow->sparks = GetLineSparkPools().Create(kSparkPool);

    // Only the low three bits hold the state; the mask keeps the ready, active and stopping bits
    // as they are.
    glow->flags = uint8_t((glow->flags & ~kStateMask) | kShining);
    glow->quad.flags |= EffectPrim::kEnabled;
    glow->quad.SetPosition(position);
    glow->SetHalfSize(2.0f);
    glow->quad.color = {255, 255, 255, 1};
    glow->quad.FadeTo(kFadeIn, kBright);
    return glow;
}

void CloseCloset::SetHalfSize(float h)
{
    quad.SetSquare(h);
}

bool CloseCloset::SetPosition(const Vec3& point)
{
    if ((flags & kReady) == 0 || (quad.flags & EffectPrim::kEnabled) == 0)
        return false;
    quad.SetPosition(point);
    return true;
}

bool CloseCloset::CloseGlow()
{
    if ((flags & kReady) == 0)
        return false;
    flags = uint8_t((flags & ~kStateMask) | kClosing);
    quad.FadeTo(kFadeIn, 0);
    return true;
}

void CloseCloset::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & (kReady | kOn)) != (kReady | kOn) || (flags & kFrozen) != 0)
        return;
    const bool closing = IsClosing();
    step = TimeStep();
    total += step;
    // At a time scale of 0.5 the total runs 0.5, 1.0, 1.5, 2.0, so after the first tick this block
    // runs on every second one, and the fades slow down with the game. Starting lastWhole at -1
    // lets the first tick through.
    if (int32_t(total) != lastWhole) {
        lastWhole = int32_t(total);
        if (!closing) {
            // A new fade starts only when alpha stands exactly at one end; any value between
            // belongs to a fade still running, the first fade-in included.
            if (quad.GetAlpha() == float(kBright))
                quad.FadeTo(kFlicker, kDim);
            else if (quad.GetAlpha() == float(kDim))
                quad.FadeTo(kFlicker, kBright);
        }
        batch.Update();
        if (!closing) {
            // At rate 1 the timer reaches 2 on every second pass and two sparks go out together;
            // at rate 3 each pass throws three.
            sparkTimer += sparkRate;
            if (sparkTimer >= 2.0f) {
                for (int32_t i = 0; i < int32_t(sparkTimer); ++i)
                    GetLineSparkPools().Emit(sparks, kSparkYaw, quad.position, {360.0f, 360.0f, 360.0f});
                sparkTimer = 0.0f;
            }
        }
    }
    if (!closing) {
        // The current half size is read back from the quad's corner. At step 1 it climbs 2.0, 2.3,
        // 2.6, 2.9, 3.2, and only then turns, since the direction changes just outside the 2 to 3
        // band.
        float h = quad.corners[2].x;
        if (h > 3.0f)
            grow = 0;
        else if (h < 2.0f)
            grow = 1;
        h += grow != 0 ? step * 0.3f : -step * 0.3f;
        SetHalfSize(h);
    } else if (quad.GetAlpha() <= 0.0f) {
        // Reached only while closing, so a glow that is still shining never ends itself here.
        killRequest = 1;
    }
}

void CloseCloset::Draw()
{
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    batch.Draw();
    EffectDrawEnd();
}

void CloseCloset::OnKill()
{
    batch.Reset();
    if (sparks != nullptr)
        sparks->Kill();
    sparks = nullptr;
}
