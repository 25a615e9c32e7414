/*
 * Draws an aiming line whose brightness, hum and visibility all follow one intensity value. The
 * owner writes the two points and the switch; each update tests the line against the stage and
 * moves the intensity a step, and drawing uses those results.
 */
#include "game2/chrfx/LaserSight.h"

#include "console/gx/GxVertexState.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/effect/EffectTask.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

constexpr uint32_t kLaserRed = 0xFF000000u;
// Line widths in sixths of a pixel: the core, the inner and the outer glow.
constexpr uint32_t kLaserCoreWidth = 8;
constexpr uint32_t kLaserInnerWidth = 24;
constexpr uint32_t kLaserOuterWidth = 64;

uint32_t LaserRed(int32_t alpha)
{
    // Red sits in the top byte and alpha in the lowest; the mask keeps alpha from spilling into
    // the other colours.
    return kLaserRed | uint32_t(alpha & 0xFF);
}

void DrawLaserLine(const Vec3& a, const Vec3& b, uint32_t width, int32_t alpha)
{
    GxSetPrimitiveSize(width, 0);
    GcDrawLine3D(LaserRed(alpha), a.x, a.y, a.z, b.x, b.y, b.z);
}

} // namespace

LaserSight* LaserSight::Create()
{
    LaserSight* sight = new LaserSight();
    if (GameSoundSlots* slots = GetGameSoundSlots()) {
        sight->hum = slots->Play3D(kHumSound, 0, sight->aim.x, sight->aim.y, sight->aim.z);
        // Matches the intensity of 0 at creation; Update raises the volume from there.
        if (slots->IsValid(sight->hum))
            slots->SetVolume(sight->hum, 0, 0.0f);
    }
    const EffectImage image = FindEffectImage("searchlight.BIN");
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image.data), &sight->glow, 0, 1, 0, false, image.size);
    return sight;
}

void LaserSight::SetOn(bool switchOn, bool keep)
{
    // Only the change from on to off can flash, so repeating the call while off does not light the
    // line again. From 255 the fade takes 51 updates, from the steady 70 it takes 14.
    if (on != 0 && !switchOn) {
        on = 0;
        if (!keep)
            intensity = kFlash;
        return;
    }
    on = switchOn ? 1 : 0;
}

Vec3 LaserSight::EndPoint() const
{
    // The stage test covers only the stretch from start to aim, so a hit takes precedence over the
    // extension.
    if (hit != 0)
        return hitPoint;
    if (extend != 0)
        return {start.x + (aim.x - start.x) * kExtendFactor, start.y + (aim.y - start.y) * kExtendFactor,
                start.z + (aim.z - start.z) * kExtendFactor};
    return aim;
}

void LaserSight::Update()
{
    if (EffectKillIfRequested(*this) || !EffectCanUpdate())
        return;
    GcHitRecord record{};
    if (TestLineAgainstStage(start, aim, false, true, &record, 0.0f)) {
        hitPoint = record.point;
        hit = 1;
    } else {
        hit = 0;
    }
    // Both ends are clamped: 68 becomes 70 and 3 becomes 0. Switching on during a flash drops the
    // intensity straight to 70.
    if (on != 0)
        intensity = intensity + kStep > kSteady ? kSteady : intensity + kStep;
    else
        intensity = intensity - kStep < 0 ? 0 : intensity - kStep;
    float volume = float(intensity) / float(kSteady);
    // A flash would give 255 / 70, about 3.6, so the volume is held at 1.
    volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    if (GameSoundSlots* slots = GetGameSoundSlots()) {
        if (slots->IsValid(hum))
            slots->SetVolume(hum, 0, volume);
        slots->SetPosition(hum, aim.x, aim.y, aim.z);
    }
}

void LaserSight::Draw()
{
    if (intensity == 0)
        return;
    GcSetBlendPreset(0);
    const Vec3 end = EndPoint();
    DrawLaserLine(start, end, kLaserCoreWidth, intensity);
    // The wider the line, the fainter it is: at 70 the core has alpha 70, this glow 17 and the
    // outer one 10.
    DrawLaserLine(start, end, kLaserInnerWidth, int32_t(float(intensity) * 0.25f));
    GcSetBlendPreset(0);
    GcDrawBillboard3D(glow.textureObject != nullptr ? &glow : nullptr, LaserRed(intensity), end.x, end.y, end.z,
                      kGlowSize);
    DrawLaserLine(start, end, kLaserOuterWidth, int32_t(float(intensity) * 0.15f));
    // The line width is drawing state that outlasts the call, so the outer glow's width is not
    // left set for whatever draws next.
    GxSetPrimitiveSize(kLaserCoreWidth, 0);
    GcSetBlendPreset(3);
}

void LaserSight::OnKill()
{
    GcTexture::Release(&glow);
}
