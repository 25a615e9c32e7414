/*
 * Resolves a voice kind by first match, and a flinch window by state before phase.
 */
#include "game2/boss/common/BossTables.h"

int32_t VoiceFor(std::span<const VoiceEntry> table, int32_t kind)
{
    for (const VoiceEntry& entry : table)
        if (entry.kind == kind)
            return entry.sound;
    return -1;
}

int32_t PhaseFlinch::Window(int32_t state, int32_t phase) const
{
    if (state == idleState)
        return idle;
    if (state == guardState)
        return guard;
    // Phase -1 falls to the early window as long as lateFrom is 0 or more.
    return phase >= lateFrom ? late : early;
}
