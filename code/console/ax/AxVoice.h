#pragma once
// The console audio voice calls that the sound system makes on the emulated voice engine.
//
// Setters store a new value into the voice's parameter block and set the group's change flag; none takes a
// lock (the sound system's thread writes while the engine's thread mixes) and none clears a flag. The
// value setters store, and flag, only what differs from the stored value; the block setters always copy
// and always flag.
//
// The list operations are the process-wide engine's (AxSystem::AcquireVoice, SetVoicePriority,
// ReleaseVoice): they run wholly under its voice-list lock and need the engine (AxSystem::Instance) to
// exist. A voice taken from an owner of lower priority is handed to its previous callback while the lock
// is held, so a callback must not call a list operation itself.
#include <cstdint>

#include "console/ax/AxVoiceHeader.h"

void AxVoiceSetState(AxVoiceHeader* voice, uint16_t state);
void AxVoiceSetType(AxVoiceHeader* voice, uint16_t type);
void AxVoiceSetMix(AxVoiceHeader* voice, const AxPbMix* mix);
// Level and step apart: each stored and flagged only when it differs.
void AxVoiceSetEnvelope(AxVoiceHeader* voice, const AxPbEnvelope* envelope);
void AxVoiceSetAddress(AxVoiceHeader* voice, const AxPbAddress* address);
void AxVoiceSetAdpcm(AxVoiceHeader* voice, const AxPbAdpcm* adpcm);
void AxVoiceSetSrc(AxVoiceHeader* voice, const AxPbSrc* src);
// Integer part: the ratio truncated towards zero; fraction: (ratio - integer) x 32,768, truncated. Both
// stored, with the ratio flag, when either differs.
void AxVoiceSetSrcRatio(AxVoiceHeader* voice, float ratio);
// All three words when any differs.
void AxVoiceSetAdpcmLoop(AxVoiceHeader* voice, const AxPbAdpcmLoop* loop);
// All four words when any differs; the first-pair flag when the first pair differed, the coefficient flag
// when the coefficients did.
void AxVoiceSetLowPass(AxVoiceHeader* voice, const AxPbLowPass* lowPass);
void AxVoiceSetLowPassCoefs(AxVoiceHeader* voice, uint16_t coefficientA, uint16_t coefficientB);

// The sound system's voice callback, installed on every acquired voice (null until registered).
void AxRegisterVoiceCallback(AxVoiceCallback callback);

constexpr uint32_t kAxLowestPriority = 1;
constexpr uint32_t kAxHighestPriority = 31;

// Takes the oldest voice of the lowest list below priority that holds one (the free list first), calls
// the callback of a voice taken from an owner, stops it, stores the user value and the sound system's
// callback and moves it to the end of the priority's list. Null when no list below the priority holds a
// voice; priority 0 searches nothing, and a priority above 31 is refused.
AxVoiceHeader* AxVoiceAcquire(uint32_t priority, uint32_t userContext);
// Moves the voice to the end of the new priority's list; the same priority keeps its place, and a priority
// above 31 is ignored.
void AxVoiceSetPriority(AxVoiceHeader* voice, uint32_t priority);
// Returns a voice in use to the end of the free list; a free voice is left alone.
void AxVoiceFree(AxVoiceHeader* voice);
