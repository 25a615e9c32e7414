#pragma once
// Small services the game code shares: packed-colour arithmetic, the decimal text of an integer, the
// profiling probe, and the unload halves of two shared-texture latches (the LBS effect texture and the
// sword effect's load latch). Main thread only.
#include <cstdint>

#include "libsrc2/ravav/render/GcTexture.h"

// The decimal text of value in one shared buffer, valid until the next call.
const char* IntToDecimalText(int32_t value);
// Each byte times factor, truncated; only the low 8 bits of each product stay in its byte. The four bytes
// are treated alike, so the channel order is the caller's.
uint32_t ColorScale(uint32_t colour, float factor);
// Each byte truncate(b x (1 - t) + a x t), low 8 bits kept: t 1 gives a, t 0 gives b.
uint32_t ColorLerp(uint32_t a, uint32_t b, float t);
// The name's bytes up to its terminator, at most 8, in a zeroed 8-byte buffer read as one 64-bit key
// (letter case kept, unlike GcPackName8); 0 for a null name.
uint64_t NameToKey8(const char* name);

// The probe: its name "GetNealestVisibleNode" and the console time now; then the time since, in
// milliseconds (whole microseconds / 1000).
void ProfileBegin();
float ProfileElapsed();
const char* ProfileName();

// The shared texture "Effect\LBS-get_fb01.BIN" of the effect that uses it.
namespace LbsTexture {
extern GcTexture texture;
extern uint8_t loaded;
bool IsLoaded();
// True at once when not loaded; otherwise releases the texture, clears the flag and gives false.
bool Release();
} // namespace LbsTexture

// The sword effect task's load latch: a loaded flag and a phase (0 idle, 100, 200). The load pair of the
// task registry drives it one way; the unload pair drives it back, one request and two polls.
namespace DemoKelSwordLoad {
extern uint8_t loaded;
extern int32_t phase;
// Loaded and idle: phase 100 and true; otherwise false and nothing changes.
bool RequestUnload();
// Not loaded: true. Phase 100: 200, false. Phase 200: not loaded, phase 0, true. Otherwise false.
bool PollUnload();
} // namespace DemoKelSwordLoad
