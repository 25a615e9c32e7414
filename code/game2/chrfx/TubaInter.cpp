/*
 * Shows a gauge frame and an icon whose place follows value and whose strip cell follows a
 * half-step counter. Update runs the counter up to a limit picked from value, then rests it at 0
 * for the pause. Both Update and Draw return early while the visible flag is off, so a hidden
 * gauge resumes where it stopped.
 */
#include "game2/chrfx/TubaInter.h"

#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

constexpr uint32_t kTubaWhite = 0xFFFFFFFFu;
constexpr float kTubaFrameX = 255.0f, kTubaFrameY = 376.0f;
constexpr float kTubaIconTop = 392.0f, kTubaIconBottom = 455.0f, kTubaIconWidth = 64.0f;

} // namespace

TubaInter* TubaInter::Create()
{
    TubaInter* gauge = new TubaInter();
    BindEffectTexture(&gauge->icon, FindEffectImage("ag_gauge_icon01.BIN"), 0);
    BindEffectTexture(&gauge->frame, FindEffectImage("ag_gauge_frame01.BIN"), 0);
    return gauge;
}

float TubaInter::AnimationLimit(float v)
{
    if (v < 0.16666f || v > 0.8333f)
        return 3.0f;
    if (v < 0.33332f || v > 0.66664f)
        return 2.0f;
    return 1.0f;
}

void TubaInter::Update()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    if (pause > 0) {
        --pause;
        return;
    }
    counter += 0.5f;
    // At limit 3 the seventh step reaches 3.5 and resets, so Draw never sees a cell above 3; at
    // limit 1 the third step resets.
    if (counter > AnimationLimit(value)) {
        pause = kPause;
        counter = 0.0f;
    }
}

void TubaInter::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcSetDrawState(1, 3, 1, 0, 1);
    GcDrawSprite2DRect(&frame, kTubaWhite, kTubaFrameX, kTubaFrameY, kTubaFrameX + float(frame.width),
                       kTubaFrameY + float(frame.height));
    // Values 0, 0.5 and 1 put the icon's left edge at 245, 395 and 545, cut to whole units.
    const float x = float(int32_t(245.0f - value * -300.0f));
    const float u = float(IconFrame()) * 0.25f;
    GcDrawSprite2DUV(&icon, kTubaWhite, x, kTubaIconTop, x + kTubaIconWidth, kTubaIconBottom, u, 0.0f, u + 0.25f,
                     1.0f);
}

void TubaInter::OnKill()
{
    GcTexture::Release(&icon);
    GcTexture::Release(&frame);
}
