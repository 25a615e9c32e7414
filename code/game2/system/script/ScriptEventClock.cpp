// An instance's event clock and its count display: the time runs while the world lets it, up to the
// limit, and the display shows the time left as minutes, seconds and hundredths.
#include <cmath>
#include <cstdio>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptTask.h"
#include "game2/system/script/ScriptWorldLink.h"
#include "game2/system/sysmes/GSysMes.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint32_t kCountColour = 0xC4121EFFu; // red 196, green 18, blue 30, alpha 255
constexpr float kCountRow = 58.0f;

int64_t Remaining(int64_t limit, int64_t time)
{
    int64_t remaining = 0;
    if (__builtin_sub_overflow(limit, time, &remaining))
        return limit < time ? INT64_MIN : INT64_MAX;
    return remaining;
}

} // namespace

bool CountTimePaused = false;

void ScriptInstance::UpdateCountDisplay()
{
    if (countDisplayState == 1) {
        countDisplayState = 2;
    } else if (countDisplayState == 2) {
        ScriptWorldLink* world = GetScriptWorldLink();
        if (world != nullptr && world->IsFieldPlayPhase())
            world->ShowHudElement(0);
    }
}

void FormatCountTime(int64_t remaining, bool lastKillHeld, char (&text)[16])
{
    const double whole = std::trunc(double(remaining) / 6000.0);
    const int32_t seconds = whole <= 0.0 ? 0 : whole >= double(INT32_MAX) ? INT32_MAX : int32_t(whole);
    const int32_t minutes = (seconds % 3600) / 60;
    const int32_t secs = seconds % 60;
    int32_t frames = int32_t((remaining / 100) % 60);
    if (lastKillHeld && remaining == 0)
        frames = 1;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes, secs, frames * 99 / 60);
}

void ScriptInstance::DrawCountDisplay()
{
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (countDisplayState != 2 || sysMes == nullptr)
        return;
    char text[16];
    FormatCountTime(Remaining(eventTimeLimit, eventTime), revengeResult == 1, text);
    const float half = float(GcCurrentAspect().screenWidth2D) / 2.0f;
    int32_t icon = -1;
    sysMes->SetText(icon, "~406", 0, half - 62.0f, kCountRow, 1.0f, 0, kCountColour, 0.0f, 0, 255);
    int32_t time = -1;
    sysMes->SetText(time, text, 0, half - 32.0f, kCountRow, 1.0f, 0, kCountColour, 0.0f, 0, 255);
}

void ScriptInstance::AdvanceEventTime()
{
    ScriptWorldLink* world = GetScriptWorldLink();
    if (world == nullptr || CountTimePaused || !world->EventClockRuns())
        return;
    const float step = std::trunc(world->GameTimeScale() * float(GameSystem.framesPerTick) * 100.0f);
    // A scale from the game is small; the clamp only keeps a wild one from overflowing the clock.
    const int64_t add = step >= 1.0e15f ? int64_t(1e15) : step <= -1.0e15f ? int64_t(-1e15) : int64_t(step);
    if (__builtin_add_overflow(eventTime, add, &eventTime))
        eventTime = add < 0 ? INT64_MIN : INT64_MAX;
    if (eventTimeLimit <= eventTime)
        eventTime = eventTimeLimit;
}
