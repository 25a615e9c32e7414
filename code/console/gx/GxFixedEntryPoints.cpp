/*
 * Answers calls with constants or empty bodies, so nothing is kept between calls and they can come
 * in any order, from any thread.
 */
#include "console/gx/GxFixedEntryPoints.h"

float GxGetYScaleFactor() { return 1.0f; }
bool GxTexRegionReady() { return true; }
uint32_t GxGetFifoCount() { return 0; }
uint32_t GxGetFifoWrap() { return 0; }
uint32_t GxGetOverflowCount() { return 0; }
// Gives the same zero as GxGetOverflowCount, so code that compares the count before and after a
// reset sees no change.
uint32_t GxResetOverflowCount() { return 0; }
uint32_t GxGetDrawSyncToken() { return 0; }
uint32_t GxGetCurrentFifo() { return 0; }
uint32_t GxGetCpuFifo() { return 0; }
uint32_t GxGetTexRegionFlags() { return 0; }
uint32_t GxGetTexCacheMisses() { return 0; }
uint32_t GxGetTexCacheHits() { return 0; }
uint32_t GxGetTexRegionSlot() { return 0; }
uint32_t GxGetFrameLines() { return 510; }
uint32_t GxGetFrameLinesShift() { return 9; }
uint32_t GxGetFilterTaps() { return 20; }
uint32_t GxGetFilterShift() { return 10; }
uint32_t GxGetCopyLines() { return 51; }
uint32_t GxGetCopyShift() { return 11; }
uint32_t GxGetDisplayLines() { return 510; }
uint32_t GxGetDisplayShift() { return 9; }

void GxSetDrawSync(uint16_t) {}
void GxSetMisc(uint32_t, uint32_t) {}
void GxPokeAlphaMode(uint32_t, uint8_t) {}
void GxPokeBlendMode(uint32_t, uint32_t, uint32_t, uint32_t) {}
// Both array parameters are plain pointers to the compiler and are not read here, so a caller may
// pass null for either.
void GxSetCopyFilter(bool, const uint8_t[12][2], bool, const uint8_t[7]) {}
void GxSetFieldMode(bool, bool) {}
void GxInvalidateVtxCache() {}
void GxInvalidateTexAll() {}
void GxSetTevIndirectMode(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void GxMatrixIndex1u8(uint8_t) {}
void GxPosition1x8(uint8_t) {}
void GxNormal1x8(uint8_t) {}
void GxColor1x8(uint8_t) {}
void GxTexCoord1x8(uint8_t) {}
