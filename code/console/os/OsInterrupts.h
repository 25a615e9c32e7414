#pragma once
// The console's interrupt masking and audio lock. The interrupt flag masks nothing: it is one word per
// thread that only answers the save-and-restore idiom, so disabling interrupts on one thread has no effect
// on another. Real mutual exclusion comes from OsMutex and the audio lock.
#include <cstdint>

// Each gives the calling thread's previous flag (0 enabled, 1 disabled).
uint32_t OsDisableInterrupts();
uint32_t OsEnableInterrupts();
// Sets the flag to 1 for a non-zero level, else 0.
uint32_t OsRestoreInterrupts(uint32_t level);

// The audio voice engine's recursive spin lock (AxSystem::Lock). Both do nothing while the engine object
// does not exist.
void OsAudioLock();
void OsAudioUnlock();
