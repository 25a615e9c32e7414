#pragma once
// Pixel-side entry points of the emulated graphics interface: TEV stages and registers, indirect
// texturing, alpha test, fog, destination alpha, blending, writes, depth, culling, clipping and depth
// offset. Main thread only, between primitives; each call only stores its value and none fails. Stage
// numbers are taken modulo 16 and register numbers modulo 4 so that no call writes outside the state.
#include <cstdint>

#include "console/gx/GxStateBlock.h"

// TEV stages.
void GxSetTevStageCount(uint32_t count);
void GxSetTevColorInputs(uint32_t stage, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
void GxSetTevAlphaInputs(uint32_t stage, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
void GxSetTevColorCombine(uint32_t stage, uint32_t operation, uint32_t bias, uint32_t scale, bool clamp,
                          uint32_t outputRegister);
void GxSetTevAlphaCombine(uint32_t stage, uint32_t operation, uint32_t bias, uint32_t scale, bool clamp,
                          uint32_t outputRegister);
// 255 for any argument means none.
void GxSetTevStageOrder(uint32_t stage, uint32_t texCoord, uint32_t texMap, uint32_t colorChannel);
void GxSetTevKonstColorSel(uint32_t stage, uint32_t selector);
void GxSetTevKonstAlphaSel(uint32_t stage, uint32_t selector);
// The form without a selector always stores 0x1C.
void GxSetTevKonstAlphaSel(uint32_t stage);
// Stage 0 multiplies the rasterised colour and alpha by the texture.
void GxSetTevModulate();
// Only the identity swap is emulated: the selectors are not used.
void GxSetTevSwapMode(uint32_t stage, uint32_t rasSelector, uint32_t texSelector);
void GxSetTevSwapModeTable(uint32_t table, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);

// TEV and konst registers.
void GxSetTevRegisterColor(uint32_t reg, GxColor color);
// Signed 10-bit components: r in the high and g in the low half of the first word, b and a likewise.
void GxSetTevRegisterColorS10(uint32_t reg, uint32_t redGreen, uint32_t blueAlpha);
void GxSetTevKonstColor(uint32_t reg, GxColor color);

// Indirect texturing; only zero indirect stages are emulated.
void GxSetIndirectStageCount(uint32_t count);
void GxSetIndirectOrder(uint32_t indirectStage, uint32_t texCoord, uint32_t texMap);
void GxSetIndirectScale(uint32_t indirectStage, uint32_t scaleS, uint32_t scaleT);
void GxSetIndirectMatrix(uint32_t matrixId, const float offset[2][3], int8_t scaleExponent);
void GxSetTevIndirect(uint32_t stage, uint32_t indirectStage, bool signedOffsets, bool replace, uint32_t matrix);
void GxSetTevDirect(uint32_t stage);

// Alpha test, fog and destination alpha.
void GxSetAlphaCompare(uint32_t compare0, uint32_t ref0, uint32_t operation, uint32_t compare1, uint32_t ref1);
// Exponential fog types are drawn as linear fog (reverse exponential as none), with a warning once per
// process for each.
void GxSetFog(uint32_t type, float start, float end, float nearZ, float farZ, GxColor color);
void GxStoreFogParams(float start, float end, float nearZ, float farZ, GxColor color);
void GxSetDstAlpha(bool enable, uint32_t alpha);

// Blending, writes, depth and raster state.
void GxSetBlendEquation(uint32_t type, uint32_t sourceFactor, uint32_t destFactor, uint32_t logicOperation);
void GxSetColorWriteEnable(bool enable);
void GxSetAlphaWriteEnable(bool enable);
void GxSetDstAlphaBit(bool enable);
void GxSetZMode(bool testEnable, uint32_t compareFunction, bool writeEnable);
bool GxGetDepthWrite();
// 0 none, 1 front, 2 back, 3 all.
void GxSetCullMode(uint32_t mode);
// 0 clipping on, 1 off.
void GxSetClipMode(uint32_t mode);
void GxSetDepthOffset(float offset);

// Receives the emulation's warnings; by default they go to the console report.
using GxWarningSink = void (*)(const char* text);
void GxSetWarningSink(GxWarningSink sink);
// Hands a report of the emulation (a warning, a missing converter, a failed shader compile) to the sink.
void GxWarn(const char* text);
