#include "game2/effect/EffectClock.h"

#include "game2/actor/Actor.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr int32_t kCutscenePlaying = 9;

// The processor's float to unsigned conversion for the values a counter can take: a negative step (a
// reversed cut-scene) stops at 0 rather than wrapping, a value past the range wraps to 0 as the counter
// would.
uint32_t TruncateToCounter(float value)
{
    if (!(value >= 0.0f))
        return 0;
    if (value >= 4294967296.0f)
        return 0;
    return uint32_t(value);
}

} // namespace

float EffectCutsceneFactor()
{
    DemoLink* demo = DaRidiziVude::demo;
    int32_t state = 0;
    bool holds = false;
    if (demo == nullptr || !demo->CurrentPart(&state, &holds) || state != kCutscenePlaying)
        return 1.0f;
    return demo->TimeScale();
}

void EffectClock::Advance()
{
    if ((flags & kRunning) == 0 || (flags & kPaused) != 0)
        return;
    const float cutscene = EffectCutsceneFactor();
    const float delta = GameFrame.framesAsFloat;
    step = Actor::Player() != nullptr ? delta * DaRidiziVude::gameTimeScale * cutscene : delta * cutscene;
    counter = TruncateToCounter(float(counter) + step * 100.0f);
    if ((flags & kFrameMark) != 0) {
        flags &= uint8_t(~kFrameMark);
    } else if (counter - mark > 100u) {
        flags |= kFrameMark;
        mark = counter;
    }
}

bool EffectClock::IsEveryNthFrame(const EffectClock& clock, int32_t n)
{
    if ((clock.flags & kFrameMark) == 0 || n <= 0)
        return false;
    return clock.counter / 100u % uint32_t(n) == 0;
}

bool EffectClock::HasReachedFrames(const EffectClock& clock, int32_t n)
{
    return int64_t(clock.counter) >= int64_t(n) * 100;
}
