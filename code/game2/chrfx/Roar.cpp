/*
 * Runs a pool of widening rings around one point together with a screen blur that follows the
 * roar's intensity. SetUp loads a model for each slot and starts the first ring; Update then ages
 * the live rings, starts new ones by the clock and passes the intensity to the blur. Time running
 * out and End lead to the same state, in which the rings fade and no more start. Once the
 * intensity is zero and no ring lives, Update sets the kill request, which the owner acts on
 * through KillIfEnded.
 */
#include "game2/chrfx/Roar.h"

#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kRoarIntensityStep = 0.25f;
constexpr int32_t kRoarGrowth = 2000; // 1/100 frame
constexpr int32_t kRoarFadeStep = 20;
constexpr float kRoarBlurStart = 0.1f;
constexpr float kRoarBlurOffset = 1.0f;
constexpr int32_t kRoarBlurCopies = 2;

void ShowRing(RoarRing& ring)
{
    if (ring.model == nullptr)
        return;
    // Width goes to both x and z, which keeps the ring round while its height grows on its own.
    ring.model->SetScale(ring.width, ring.height, ring.width);
    ring.model->SetRotation(0.0f, ring.wobble, 0.0f);
    ring.model->SetAlpha(true, ring.alpha, 0);
}

} // namespace

Roar* Roar::Create(const Vec3& at)
{
    Roar* roar = new Roar();
    roar->SetUp(at);
    return roar;
}

void Roar::SetUp(const Vec3& at)
{
    centre = at;
    for (RoarRing& ring : rings) {
        const EffectImage image = FindEffectImage("poison-roar.GM2");
        // Each slot has its own model because scale, yaw and alpha differ from ring to ring.
        ring.model = CreateProjectileModel(image.data, image.size, 0);
        if (ring.model != nullptr)
            ring.model->SetPosition(at.x, at.y, at.z);
        ring.width = kStartScale;
        ring.height = kYScale;
        ring.alpha = 255;
        ring.timer = 0;
        ring.fading = 0;
        ring.alive = 0;
    }
    SpeedBlur* screenBlur = SpeedBlur::Create();
    screenBlur->Start(kRoarBlurStart, kRoarBlurOffset, kRoarBlurCopies);
    blur.Take(screenBlur);
    intensity = kRoarBlurStart;
    clock.flags |= EffectClock::kRunning;
    ending = 0;
    StartRing();
}

void Roar::StartRing()
{
    for (RoarRing& ring : rings) {
        // The first dead slot is reused. With every slot live, nothing starts and no random number
        // is drawn.
        if (ring.alive != 0)
            continue;
        ring.alive = 1;
        ring.alpha = 255;
        ring.width = kStartScale;
        ring.height = kYScale;
        ring.timer = 0;
        ring.fading = 0;
        ring.wobble = float(GameRandom::Below(361)) * kRadiansPerDegree;
        if (ring.model != nullptr) {
            ring.model->SetScale(kStartScale, kYScale, kStartScale);
            ring.model->SetAlpha(true, 255, 0);
        }
        return;
    }
}

void Roar::FadeRings()
{
    for (RoarRing& ring : rings)
        if (ring.alive != 0)
            ring.fading = 1;
}

void Roar::End()
{
    ending = 1;
    FadeRings();
}

int32_t Roar::LiveRings() const
{
    int32_t n = 0;
    for (const RoarRing& ring : rings)
        n += ring.alive != 0 ? 1 : 0;
    return n;
}

bool Roar::Touches(const Vec3& point, float radius) const
{
    const float dx = centre.x - point.x, dy = centre.y - point.y, dz = centre.z - point.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    for (const RoarRing& ring : rings) {
        const float reach = ring.width + radius;
        // Comparing squares avoids a root. A ring of width 43 and a radius of 2 reach 45, so a
        // point 40 away is touched, 1600 being below 2025. Points well inside the ring count too.
        if (ring.alive != 0 && reach * reach > squared)
            return true;
    }
    return false;
}

void Roar::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    if (ending != 0) {
        intensity -= kRoarIntensityStep;
        if (intensity < 0.0f)
            intensity = 0.0f;
        // The clamp above makes the exact comparison with zero work. From full strength the blur
        // needs 4 updates to fall and a fresh fade needs 13, so the rings usually decide the end.
        if (intensity == 0.0f && LiveRings() == 0) {
            killRequest = 1;
            if (SpeedBlur* screenBlur = blur.Get())
                screenBlur->Stop();
            return;
        }
    }
    for (int32_t k = 0; k < kRings; ++k) {
        RoarRing& ring = rings[k];
        if (ring.alive == 0)
            continue;
        ring.width += kScaleSpeed;
        ring.height += kYScaleSpeed;
        // Even slots turn one way and odd slots the other.
        ring.wobble += (k & 1) == 0 ? kRotSpeed : -kRotSpeed;
        ShowRing(ring);
        if (ring.fading == 0) {
            ring.timer += 100;
            // Equality is enough because the timer climbs from 0 in steps of 100 and lands on 2000
            // at the 20th update, when the width is 3 + 20 x 2 = 43.
            if (ring.timer == kRoarGrowth)
                ring.fading = 1;
        } else {
            ring.alpha -= kRoarFadeStep;
            // From 255 in steps of 20, alpha is 15 after 12 updates and goes below zero on the
            // 13th, which frees the slot.
            if (ring.alpha < 0) {
                ring.alpha = 0;
                ring.alive = 0;
            }
        }
    }
    if (ending == 0) {
        // Starting at 0.1 the intensity goes 0.35, 0.6, 0.85 and is held at 1 from the fourth
        // update.
        intensity += kRoarIntensityStep;
        if (intensity > 1.0f)
            intensity = 1.0f;
        if (EffectClock::IsEveryNthFrame(clock, kRingEvery))
            StartRing();
        // Checked after the ring start above, so a ring born in this update is set fading with the
        // rest.
        if (clock.counter >= kRiseLength) {
            ending = 1;
            FadeRings();
        }
    }
    // A separate pass after all changes, so that a ring started in this update also gets its
    // matrices before it is drawn.
    for (RoarRing& ring : rings)
        if (ring.alive != 0 && ring.model != nullptr)
            ring.model->UpdateMatrices(nullptr, false);
    // The blur is fetched anew and tested each time, as the hold may no longer have one.
    if (SpeedBlur* screenBlur = blur.Get())
        screenBlur->strength = intensity;
}

void Roar::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcEnableFog(false);
    for (RoarRing& ring : rings)
        if (ring.alive != 0 && ring.model != nullptr)
            ring.model->Draw(false, false, nullptr);
    EffectDrawEnd();
}

void Roar::OnKill()
{
    for (RoarRing& ring : rings) {
        if (ring.model != nullptr)
            Model::Release(ring.model);
        ring.model = nullptr;
    }
    // The blur is a child of the roar and must not outlive it.
    blur.Kill();
}
