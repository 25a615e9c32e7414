#include "game2/effect/FilmFilter.h"
#include "game2/effect/FilmNoiseParams.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

constexpr float kFilterWidth = 640.0f;
constexpr float kFilterHeight = 480.0f;

// A percentage of full alpha, kept within a byte.
uint32_t FilterPercentAlpha(int32_t percent)
{
    const int32_t alpha = percent <= 0 ? 0 : percent >= 100 ? 255 : percent * 255 / 100;
    return uint32_t(alpha);
}

float NoiseSpan(int32_t scalePercent)
{
    return scalePercent > 0 ? 100.0f / float(scalePercent) : 1.0f;
}

uint32_t FilterByte(int32_t value)
{
    return uint32_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

} // namespace

void FilmFilter::Draw()
{
    FilmFilterState& s = State();
    if (s.loaded == 0 || !Enabled())
        return;
    const int32_t* params = GetParams();
    const bool on = s.off == 0;
    const bool burst = s.jitterIntensity != 0.0f;
    if (!on && !burst)
        return;
    GcSetDrawState(1, 3, 1, 0, 1);
    // Off, only the jitter shows: the copy is laid down as it is.
    const uint32_t copyColour = on ? FilterByte(params[4]) << 24 | FilterByte(params[5]) << 16 |
                                         FilterByte(params[6]) << 8 | FilterPercentAlpha(s.pulsedB)
                                   : 0xFFFFFFFFu;
    if (burst) {
        for (int32_t row = 0; row < FilmFilterState::kRows; ++row) {
            const float shift = s.rowShifts[row];
            const float top = float(row) / kFilterHeight;
            const float bottom = float(row + 1) / kFilterHeight;
            GcDrawSprite2DUV(&s.screenCopy, copyColour, shift, float(row), kFilterWidth + shift, float(row + 1), 0.0f,
                             top, 1.0f, bottom);
        }
    } else {
        GcDrawSprite2DUV(&s.screenCopy, copyColour, 0.0f, 0.0f, kFilterWidth, kFilterHeight, 0.0f, 0.0f, 1.0f, 1.0f);
    }
    if (!on)
        return;
    const int32_t perImage = params[3];
    const int32_t image = perImage > 0 ? (s.frameCount / perImage) % FilmFilterState::kNoiseImages : 0;
    // The noise images repeat: at scale percent of the screen each, so the screen spans 100 / scale of them.
    // The pulse's value stands in for the parameter; a scale of 0 or below shows one image.
    const float span = NoiseSpan(s.pulsedA);
    GcDrawSprite2DUV(&s.noise[image], 0xFFFFFF00u | FilterPercentAlpha(params[2]), 0.0f, 0.0f, kFilterWidth,
                     kFilterHeight, 0.0f, 0.0f, span, span);
}
