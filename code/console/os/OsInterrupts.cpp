/*
 * Swaps a per-thread word for the save-and-restore idiom, and forwards the audio lock to the voice
 * engine while one exists.
 */
#include "console/os/OsInterrupts.h"

#include "console/ax/AxSystem.h"

namespace {

thread_local uint32_t interruptsDisabled = 0;

uint32_t SetInterruptFlag(uint32_t value)
{
    uint32_t previous = interruptsDisabled;
    interruptsDisabled = value;
    return previous;
}

} // namespace

uint32_t OsDisableInterrupts()
{
    return SetInterruptFlag(1);
}

uint32_t OsEnableInterrupts()
{
    return SetInterruptFlag(0);
}

uint32_t OsRestoreInterrupts(uint32_t level)
{
    // Collapses any non-zero level to 1, so the flag stays 0 or 1.
    return SetInterruptFlag(level != 0 ? 1 : 0);
}

void OsAudioLock()
{
    if (AxSystem* engine = AxSystem::Instance())
        engine->Lock();
}

void OsAudioUnlock()
{
    if (AxSystem* engine = AxSystem::Instance())
        engine->Unlock();
}
