/*
 * Draws the screen copy kept by the film filter over the picture, several times if asked, each
 * pass stretched past the copy's edges by the offset. Start stores the settings and arms a skip,
 * the next Draw uses that skip up, and later draws lay the passes down. Stop clears just the on
 * bit, so the settings stay as they were.
 */
#include "game2/effect/SpeedBlur.h"

#include "game2/effect/EffectTask.h"
#include "game2/effect/FilmFilter.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

SpeedBlur* SpeedBlur::Create()
{
    return new SpeedBlur();
}

bool SpeedBlur::Start(float newStrength, float newOffset, int32_t newPasses)
{
    if ((flags & kReady) == 0)
        return false;
    strength = newStrength;
    offset = newOffset;
    passes = newPasses;
    flags |= kOn;
    skipFrame = 1;
    return true;
}

bool SpeedBlur::Stop()
{
    if ((flags & kReady) == 0)
        return false;
    flags &= uint8_t(~kOn);
    return true;
}

uint32_t SpeedBlur::Alpha() const
{
    // Strength 1 gives 126; strength 2 would give 252 and is held at 200.
    const float alpha = strength * kAlphaPerStrength;
    return alpha < kMostAlpha ? uint32_t(int32_t(alpha)) : uint32_t(kMostAlpha);
}

void SpeedBlur::Update()
{
    if (!EffectCanUpdate())
        return;
    HandleKillRequest();
}

void SpeedBlur::Draw()
{
    constexpr uint8_t kShownBits = kReady | kOn | kDrawable;
    if ((flags & kShownBits) != kShownBits)
        return;
    GcEnableFog(false);
    GcSetDrawState(1, 3, 1, 0, 1);
    if (skipFrame == 1) {
        // The copy still holds a frame from before the blur was started.
        skipFrame = 0;
    } else {
        const uint32_t colour = 0xFFFFFF00u | (Alpha() & 0xFF);
        // A pass count of 0 or below draws nothing.
        for (int32_t i = 0; i < passes; ++i)
            GcDrawSprite2DRect(FilmFilter::ScreenCopy(), colour, -offset, -offset,
                               float(FilmFilter::kCopyWidth) + offset, float(FilmFilter::kCopyHeight) + offset);
    }
    EffectDrawEnd();
}
