/*
 * Steps the message sets of the published list, which is not owned here. Each playing set has its
 * line judged against the timer as it stood before this call, and only then is the time advanced
 * and a draw queued. Timers count 100 per frame.
 */
#include "game2/system/script/MessageSetTimers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ServiceCensus.h"

namespace {

MessageSetList* g_list = nullptr;
const CensusEntry g_census("MessageSetList", [] { return g_list != nullptr; });

constexpr int32_t kLineShownWithoutHold = 12000; // 2 s
constexpr int64_t kHoldLead = 60;
constexpr int32_t kMessageDrawPriority = 212;

int32_t Saturate(double value)
{
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

// With displayTime 600 and holdTime 3000 the line shows from 600 and closes from 3540. Waiting can
// pass through showing to closing in one step, but leaving closing takes a later step.
void AdvanceLine(const MessageSetTiming& set, MessageLineTiming& line)
{
    if (line.state == kMessageLineWaiting) {
        if (line.holdTime != 0 && set.timer < line.displayTime)
            return;
        line.state = kMessageLineShowing;
    }
    if (line.state == kMessageLineShowing) {
        // The sum is made in 64 bits because two large 32-bit times could overflow.
        const bool done = line.holdTime == 0
                              ? set.timer > kLineShownWithoutHold
                              : int64_t(set.timer) >= std::max<int64_t>(0, int64_t(line.holdTime) + line.displayTime - kHoldLead);
        if (done)
            line.state = kMessageLineClosing;
    } else if (line.state == kMessageLineClosing && line.closingCounter == 0) {
        line.state = 3;
    }
}

} // namespace

MessageSetList* GetMessageSetList()
{
    return g_list;
}

void SetMessageSetList(MessageSetList* list)
{
    g_list = list;
}

void UpdateMessageSetTimers(int32_t frames)
{
    if (g_list == nullptr)
        return;
    const uint32_t count = g_list->Count();
    for (uint32_t i = 0; i < count; ++i) {
        MessageSetTiming* set = g_list->At(i);
        if (set == nullptr)
            continue;
        // A set that runs out of lines is marked ended below and is still timed and drawn in that
        // call; the next call resets it here.
        if (set->playState == kMessageSetEnded) {
            set->playState = kMessageSetIdle;
            set->timer = 0;
            set->counter = 0;
            g_list->ClearMessagePlaying();
            continue;
        }
        if (set->playState != kMessageSetPlaying)
            continue;
        if (set->line == nullptr)
            set->playState = kMessageSetEnded;
        else
            AdvanceLine(*set, *set->line);
        const int64_t elapsed = int64_t(frames) * 100;
        float speed = 1.0f;
        // One frame at speed 0.5 adds 50.
        if (g_list->CutSceneTimesMessages(&speed))
            set->timer = Saturate(std::trunc(float(set->timer) + float(elapsed) * speed));
        else
            set->timer = Saturate(double(set->timer + elapsed));
        TaskManager::QueueDrawCallback(kMessageDrawPriority, g_list->DrawCallback(), nullptr);
    }
}
