#pragma once
// Entry points of the emulated interface with a fixed answer or no effect: the game's code calls them,
// but on this platform nothing behind them exists. None of them touches the emulation's state.
#include <cstdint>

// Fixed answers.
float GxGetYScaleFactor();
bool GxTexRegionReady();
uint32_t GxGetFifoCount();
uint32_t GxGetFifoWrap();
uint32_t GxGetOverflowCount();
uint32_t GxResetOverflowCount();
uint32_t GxGetDrawSyncToken();
uint32_t GxGetCurrentFifo();
uint32_t GxGetCpuFifo();
uint32_t GxGetTexRegionFlags();
uint32_t GxGetTexCacheMisses();
uint32_t GxGetTexCacheHits();
uint32_t GxGetTexRegionSlot();
uint32_t GxGetFrameLines();
uint32_t GxGetFrameLinesShift();
uint32_t GxGetFilterTaps();
uint32_t GxGetFilterShift();
uint32_t GxGetCopyLines();
uint32_t GxGetCopyShift();
uint32_t GxGetDisplayLines();
uint32_t GxGetDisplayShift();

// Without effect.
void GxSetDrawSync(uint16_t token);
void GxSetMisc(uint32_t token, uint32_t value);
void GxPokeAlphaMode(uint32_t function, uint8_t threshold);
void GxPokeBlendMode(uint32_t type, uint32_t source, uint32_t destination, uint32_t operation);
void GxSetCopyFilter(bool antialias, const uint8_t pattern[12][2], bool verticalFilter, const uint8_t coefficients[7]);
void GxSetFieldMode(bool field, bool halfAspect);
void GxInvalidateVtxCache();
void GxInvalidateTexAll();
// The game graphics library's TEV presets call this with 0, 0, 0, 0, 1, 1.
void GxSetTevIndirectMode(uint32_t stage, uint32_t indirectStage, uint32_t format, uint32_t bias, uint32_t matrix,
                          uint32_t wrapS);
// The draw-batch group: one argument each.
void GxMatrixIndex1u8(uint8_t index);
void GxPosition1x8(uint8_t index);
void GxNormal1x8(uint8_t index);
void GxColor1x8(uint8_t index);
void GxTexCoord1x8(uint8_t index);
