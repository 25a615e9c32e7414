#include "game2/effect/EffectShutter.h"

#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

EffectShutter* EffectShutter::Create()
{
    return new EffectShutter();
}

bool EffectShutter::Close()
{
    if (shutterState != kOpen)
        return false;
    shutterState = kClosing;
    counter = 0;
    return true;
}

bool EffectShutter::Open()
{
    if (shutterState != kIdle && shutterState != kClosed)
        return false;
    shutterState = kOpening;
    counter = openTime;
    return true;
}

float EffectShutter::BarHeight() const
{
    // A time of 0 would divide by 0: such a bar is taken as fully in.
    switch (shutterState) {
    case kClosing:
        return closeTime != 0 ? float(counter) / float(closeTime) * kHalfHeight : kHalfHeight;
    case kClosed:
        return kHalfHeight;
    case kOpening:
        return openTime != 0 ? float(counter) / float(openTime) * kHalfHeight : kHalfHeight;
    default:
        return 0.0f;
    }
}

void EffectShutter::Update()
{
    if (shutterState == kClosing) {
        ++counter;
        // At or past: a close time of 0 closes at once instead of never.
        if (counter >= closeTime)
            shutterState = kClosed;
    } else if (shutterState == kOpening) {
        const int16_t before = counter;
        --counter;
        // At 1 or below: an open time of 0 opens at once instead of never.
        if (before <= 1)
            shutterState = kOpen;
    }
}

void EffectShutter::Draw()
{
    if (shutterState != kClosing && shutterState != kClosed && shutterState != kOpening)
        return;
    const float h = BarHeight();
    GcSetDrawState(1, 4, 1, 0, 0);
    GcFillRect2D(0x000000FFu, 0.0f, 0.0f, kWidth, h);
    GcFillRect2D(0x000000FFu, 0.0f, kHeight - h, kWidth, kHeight);
}
