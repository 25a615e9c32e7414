/*
 * Drives a widening, fading quad from two ramps that advance together once per permitted update.
 * Spawn looks up the image and starts both ramps, and the first update makes the ring visible.
 * Size and alpha have equal step counts, so the size ramp alone can signal the end.
 */
#include "game2/effect/Ripple.h"

#include "game2/effect/EffectTask.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

void RippleRamp::Start(float start, float end, uint32_t count)
{
    value = from = start;
    to = end;
    step = 0;
    steps = count;
}

void RippleRamp::Advance()
{
    if (step < steps)
        ++step;
    // Computing from both ends avoids accumulated rounding, and a count of zero jumps to the end
    // without dividing. Halfway, at step 28 of 56, the size is 16.5.
    value = steps == 0 ? to : from + (to - from) * (float(step) / float(steps));
}

Ripple::Ripple() : Task(kClassIndex) {}

Ripple* Ripple::Spawn(const Vec3& at)
{
    Ripple* ripple = new Ripple();
    StageManagerLink* stage = DaRidiziVude::stageManager;
    // Each lookup tolerates a missing predecessor; without an image the ring still runs its course
    // with its texture left unbound.
    RslTable* list = stage != nullptr ? stage->StageList() : nullptr;
    RslTable* images = list != nullptr ? list->FindTableDeep("EFFECT_STAGE") : nullptr;
    void* image = images != nullptr && images->entryCount >= 1 ? images->GetItemData(0) : nullptr;
    if (image != nullptr)
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &ripple->texture, 0, 1, 0, false,
                                 images->GetItemSize(0));
    ripple->drawn = &ripple->texture;
    ripple->state = kNew;
    ripple->size.Start(3.0f, 30.000002f, kSteps);
    ripple->alpha.Start(255.0f, 0.0f, kSteps);
    ripple->position = at;
    return ripple;
}

void Ripple::Update()
{
    if (!EffectCanUpdate())
        return;
    if (state == kNew)
        state = kRunning;
    size.Advance();
    alpha.Advance();
    if (size.step >= size.steps) {
        // The finished state stops Draw from showing the ring after its last step.
        state = kFinished;
        Kill();
    }
}

void Ripple::Draw()
{
    if (state != kRunning)
        return;
    GcSetZMode(1u | 3u << 8);
    GcEnableFog(false);
    GcSetBlendPreset(0);
    const float a = alpha.value < 0.0f ? 0.0f : alpha.value > 255.0f ? 255.0f : alpha.value;
    GcDrawQuad3D(drawn, 0xffffff00u | uint32_t(a), position.x, position.y, position.z, size.value, 0.0f);
    // These are fixed settings for later draws, not values saved on entry.
    GcSetBlendPreset(3);
    GcEnableFog(true);
}

void Ripple::OnKill()
{
    GcTexture::Release(&texture);
}
