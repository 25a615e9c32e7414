/*
 * Packs the pixel-side settings into bit fields and constants of the shared state block and the
 * context; nothing is drawn here. Each TEV stage uses three words: one for colour, one for alpha,
 * and one for order, swap and indirect texturing. A setter replaces just its own bits, so setters
 * of different fields may come in any order. Choices that select a shader go to the pixel or
 * vertex key, while colours, references and fog values go to the constants; a dirty flag is raised
 * there only when the stored value really changes. Blend, depth and raster words live in the
 * context.
 */
#include "console/gx/GxPixelState.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/gx/GxContext.h"
#include "console/os/OsReport.h"

namespace {

void ReportWarning(const char* text)
{
    OsLogFormat("%s\n", text);
}

// Never null, because GxSetWarningSink puts the default back when it is given null; callers
// therefore use it without a check.
GxWarningSink g_warningSink = ReportWarning;

// Word 0 holds the colour side, word 1 the alpha side, both with inputs in bits 0-15, combine
// settings in 16-26 and the konst selector in 27-31. Word 2 holds swap bits 0-3, the order in 4-13
// and the indirect fields in 14-22.
uint32_t* StageWords(uint32_t stage)
{
    return GxState().pixel.tevStages[stage & 15];
}

// Replaces `mask` bits of a word with value (already shifted into place).
void Put(uint32_t& word, uint32_t mask, uint32_t value)
{
    // The value is masked as well, so an argument that is too large loses its high bits instead of
    // spilling into the neighbouring fields.
    word = (word & ~mask) | (value & mask);
}

uint32_t Inputs(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return (a & 15) | (b & 15) << 4 | (c & 15) << 8 | (d & 15) << 12;
}

uint32_t Combine(uint32_t operation, uint32_t bias, uint32_t scale, bool clamp, uint32_t outputRegister)
{
    return (operation & 15) << 16 | (bias & 3) << 20 | (scale & 3) << 22 | (clamp ? 1u : 0u) << 24
           | (outputRegister & 3) << 25;
}

void StoreRegister(uint32_t reg, const float value[4])
{
    GxPixelConstants& p = GxState().pixel;
    float* target = p.tevRegisters[reg & 3];
    // Compared byte by byte: an unchanged NaN counts as equal and does not raise the flag on every
    // call, while 0.0 and -0.0 count as different.
    if (std::memcmp(target, value, 4 * sizeof(float)) != 0) {
        std::memcpy(target, value, 4 * sizeof(float));
        p.dirty = 1;
    }
}

// Reads the low half as a signed 16-bit number and scales each side by its own limit, so that both
// ends of the signed 10-bit range are exact: 511 gives 1.0 and 0xFE00, which is -512, gives -1.0.
// The mask lets callers pass a whole word for its low half.
float SignedComponent(uint32_t half)
{
    const int32_t v = static_cast<int16_t>(half & 0xFFFF);
    return v >= 0 ? static_cast<float>(v) / 511.0f : static_cast<float>(v) * (1.0f / 512.0f);
}

void SetPixelKeyFlags(uint32_t mask, uint32_t value)
{
    GxPixelShaderKey& key = GxState().pixelKey;
    const uint32_t flags = (key.flags & ~mask) | (value & mask);
    if (flags != key.flags) {
        key.flags = flags;
        key.dirty = 1;
    }
}

void WarnOnce(std::atomic<bool>& said, const char* text)
{
    // The exchange returns the previous value, so just the first caller sees false and reports,
    // even if two calls meet.
    if (!said.exchange(true))
        g_warningSink(text);
}

} // namespace

void GxSetWarningSink(GxWarningSink sink)
{
    g_warningSink = sink != nullptr ? sink : ReportWarning;
}

void GxWarn(const char* text)
{
    g_warningSink(text);
}

void GxSetTevStageCount(uint32_t count)
{
    GxState().pixel.tevStageCount = count & 0xFF;
}

void GxSetTevColorInputs(uint32_t stage, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    Put(StageWords(stage)[0], 0xFFFF, Inputs(a, b, c, d));
}

void GxSetTevAlphaInputs(uint32_t stage, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    Put(StageWords(stage)[1], 0xFFFF, Inputs(a, b, c, d));
}

void GxSetTevColorCombine(uint32_t stage, uint32_t operation, uint32_t bias, uint32_t scale, bool clamp,
                          uint32_t outputRegister)
{
    Put(StageWords(stage)[0], 0x07FF0000u, Combine(operation, bias, scale, clamp, outputRegister));
}

void GxSetTevAlphaCombine(uint32_t stage, uint32_t operation, uint32_t bias, uint32_t scale, bool clamp,
                          uint32_t outputRegister)
{
    Put(StageWords(stage)[1], 0x07FF0000u, Combine(operation, bias, scale, clamp, outputRegister));
}

void GxSetTevStageOrder(uint32_t stage, uint32_t texCoord, uint32_t texMap, uint32_t colorChannel)
{
    // With 255 for all three arguments the masks leave 7, 7 and 15, which fills the field with
    // ones (0x3FF0). Coordinate 0, map 1 and channel 4 give 0x1080.
    Put(StageWords(stage)[2], 0x3FF0u, (texCoord & 7) << 4 | (texMap & 7) << 7 | (colorChannel & 15) << 10);
}

void GxSetTevKonstColorSel(uint32_t stage, uint32_t selector)
{
    Put(StageWords(stage)[0], 0xF8000000u, selector << 27);
}

void GxSetTevKonstAlphaSel(uint32_t stage, uint32_t selector)
{
    Put(StageWords(stage)[1], 0xF8000000u, selector << 27);
}

void GxSetTevKonstAlphaSel(uint32_t stage)
{
    GxSetTevKonstAlphaSel(stage, 0x1C);
}

void GxSetTevModulate()
{
    // Packs to 0xFA8F for colour and 0x7547 for alpha. The combine calls then clear operation,
    // bias, scale and output register and set the clamp bit; the konst selectors and the stage
    // order stay as they were.
    GxSetTevColorInputs(0, 15, 8, 10, 15);
    GxSetTevAlphaInputs(0, 7, 4, 5, 7);
    GxSetTevColorCombine(0, 0, 0, 0, true, 0);
    GxSetTevAlphaCombine(0, 0, 0, 0, true, 0);
}

void GxSetTevSwapMode(uint32_t stage, uint32_t /*rasSelector*/, uint32_t /*texSelector*/)
{
    StageWords(stage)[2] &= ~0xFu;
}

void GxSetTevSwapModeTable(uint32_t /*table*/, uint32_t, uint32_t, uint32_t, uint32_t)
{
    // 0xE4 is 11 10 01 00 in binary: each two-bit field holds its own position, so every channel
    // maps to itself.
    Put(GxState().pixel.swapTables, 0xFFu, 0xE4u);
}

void GxSetTevRegisterColor(uint32_t reg, GxColor color)
{
    const float value[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    StoreRegister(reg, value);
}

void GxSetTevRegisterColorS10(uint32_t reg, uint32_t redGreen, uint32_t blueAlpha)
{
    // The shift brings the high half down for the first component of each pair; the second is
    // taken from the low half of the same word.
    const float value[4] = {SignedComponent(redGreen >> 16), SignedComponent(redGreen), SignedComponent(blueAlpha >> 16),
                            SignedComponent(blueAlpha)};
    StoreRegister(reg, value);
}

void GxSetTevKonstColor(uint32_t reg, GxColor color)
{
    GxPixelConstants& p = GxState().pixel;
    if (!(p.konstColors[reg & 3] == color)) {
        p.konstColors[reg & 3] = color;
        p.dirty = 1;
    }
}

void GxSetIndirectStageCount(uint32_t /*count*/)
{
    // Stored as zero whatever the caller asks for, so the indirect orders, scales and matrices
    // below are kept but no indirect stage is counted.
    GxState().pixel.indirectStageCount = 0;
}

void GxSetIndirectOrder(uint32_t indirectStage, uint32_t texCoord, uint32_t texMap)
{
    Put(GxState().pixel.indirectStages[indirectStage & 3], 0x3Fu, (texCoord & 7) | (texMap & 7) << 3);
}

void GxSetIndirectScale(uint32_t indirectStage, uint32_t scaleS, uint32_t scaleT)
{
    Put(GxState().pixel.indirectStages[indirectStage & 3], 0x3FC0u, (scaleS & 15) << 6 | (scaleT & 15) << 10);
}

void GxSetIndirectMatrix(uint32_t matrixId, const float offset[2][3], int8_t scaleExponent)
{
    // Matrix ids start at 1 and index the array directly, so entry 0 is not written here; any
    // other id leaves the state alone.
    if (matrixId < 1 || matrixId > 3)
        return;
    GxIndirectMatrix& m = GxState().pixel.indirectMatrices[matrixId];
    std::memcpy(m.offset, offset, sizeof(m.offset));
    m.scaleExponent = scaleExponent;
}

void GxSetTevIndirect(uint32_t stage, uint32_t indirectStage, bool signedOffsets, bool replace, uint32_t matrix)
{
    // Bit 14 marks the stage as indirect and is the one bit GxSetTevDirect clears; the remaining
    // fields then stay in the word until the next call here replaces them.
    Put(StageWords(stage)[2], 0x7FC000u,
        1u << 14 | (indirectStage & 3) << 15 | (signedOffsets ? 1u : 0u) << 17 | (replace ? 1u : 0u) << 18
            | (matrix & 15) << 19);
}

void GxSetTevDirect(uint32_t stage)
{
    StageWords(stage)[2] &= ~(1u << 14);
}

void GxSetAlphaCompare(uint32_t compare0, uint32_t ref0, uint32_t operation, uint32_t compare1, uint32_t ref1)
{
    GxStateBlock& s = GxState();
    // The comparisons and the operator belong to the shader key, the references to the constants.
    // A new reference value alone therefore leaves the key clean. Comparisons 4 and 7 with
    // operation 0 pack to 4 | 7 << 3 = 0x3C.
    const uint32_t word = (compare0 & 7) | (compare1 & 7) << 3 | (operation & 7) << 6;
    if (word != s.pixelKey.alphaCompare) {
        s.pixelKey.alphaCompare = word;
        s.pixelKey.dirty = 1;
    }
    const uint32_t refs[2] = {ref0 & 0xFF, ref1 & 0xFF};
    if (refs[0] != s.pixel.alphaRefs[0] || refs[1] != s.pixel.alphaRefs[1]) {
        s.pixel.alphaRefs[0] = refs[0];
        s.pixel.alphaRefs[1] = refs[1];
        s.pixel.dirty = 1;
    }
}

void GxSetFog(uint32_t type, float start, float end, float nearZ, float farZ, GxColor color)
{
    // One flag for each replaced type, so a warning about one does not silence the others.
    static std::atomic<bool> saidExp{false}, saidExp2{false}, saidRevExp{false}, saidRevExp2{false};
    switch (type) {
    case 4:
        WarnOnce(saidExp, "[TODO] GxSetFog: GX_FOG_EXP, using GX_FOG_LIN");
        type = 2;
        break;
    case 5:
        WarnOnce(saidExp2, "[TODO] GxSetFog: GX_FOG_EXP2, using GX_FOG_LIN");
        type = 2;
        break;
    case 6:
        WarnOnce(saidRevExp, "[TODO] GxSetFog: GX_FOG_REVEXP");
        type = 0;
        break;
    case 7:
        WarnOnce(saidRevExp2, "[TODO] GxSetFog: GX_FOG_REVEXP2, using GX_FOG_LIN");
        type = 2;
        break;
    default:
        break;
    }
    GxVertexShaderKey& vertexKey = GxState().vertexKey;
    // Uses the type after replacement: type 6 has become 0 by now and switches vertex fog off,
    // while 4, 5 and 7 have become 2 and switch it on.
    const uint32_t vertexFlags = (vertexKey.flags & ~GxKeyBits::kVertexFog) | (type != 0 ? GxKeyBits::kVertexFog : 0);
    if (vertexFlags != vertexKey.flags) {
        vertexKey.flags = vertexFlags;
        vertexKey.dirty = 1;
    }
    SetPixelKeyFlags(GxKeyBits::kPixelFogMask, (type & 7) << GxKeyBits::kPixelFogShift);
    // The range and colour are stored for type 0 too, so they are already in place if fog is
    // turned on later.
    GxStoreFogParams(start, end, nearZ, farZ, color);
}

void GxStoreFogParams(float start, float end, float nearZ, float farZ, GxColor color)
{
    GxPixelConstants& p = GxState().pixel;
    const float range[4] = {start, end, nearZ, farZ};
    const float rgba[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    if (std::memcmp(p.fogRange, range, sizeof(range)) != 0 || std::memcmp(p.fogColor, rgba, sizeof(rgba)) != 0) {
        std::memcpy(p.fogRange, range, sizeof(range));
        std::memcpy(p.fogColor, rgba, sizeof(rgba));
        p.dirty = 1;
    }
}

void GxSetDstAlpha(bool enable, uint32_t alpha)
{
    // Three places must agree: the key flag, the constant with the alpha value and bit 15 of the
    // blend word. The alpha value is stored even when the feature is being disabled.
    SetPixelKeyFlags(GxKeyBits::kPixelDstAlpha, enable ? GxKeyBits::kPixelDstAlpha : 0);
    GxPixelConstants& p = GxState().pixel;
    if (p.dstAlpha != (alpha & 0xFF)) {
        p.dstAlpha = alpha & 0xFF;
        p.dirty = 1;
    }
    GxSetDstAlphaBit(enable);
}

void GxSetBlendEquation(uint32_t type, uint32_t sourceFactor, uint32_t destFactor, uint32_t logicOperation)
{
    // Without blending the factors are fixed, so every such call gives the same word and the same state.
    if ((type & 7) == 0) {
        sourceFactor = 0;
        destFactor = 1;
        logicOperation = 1;
    }
    // Bits 0-2 hold the type, 3-5 the source factor, 6-8 the destination factor and 9-12 the logic
    // operation; the write enables above them are kept. Type 0 always packs to 0x240.
    Put(GxCtx().blendWord, 0x1FFFu, (type & 7) | (sourceFactor & 7) << 3 | (destFactor & 7) << 6
                                        | (logicOperation & 15) << 9);
}

void GxSetColorWriteEnable(bool enable)
{
    Put(GxCtx().blendWord, 1u << 13, enable ? 1u << 13 : 0);
}

void GxSetAlphaWriteEnable(bool enable)
{
    Put(GxCtx().blendWord, 1u << 14, enable ? 1u << 14 : 0);
    // Alpha writing is also part of the shader key, so unlike the colour write bit it can make the
    // key dirty.
    SetPixelKeyFlags(GxKeyBits::kPixelAlphaWrite, enable ? GxKeyBits::kPixelAlphaWrite : 0);
}

void GxSetDstAlphaBit(bool enable)
{
    Put(GxCtx().blendWord, 1u << 15, enable ? 1u << 15 : 0);
}

void GxSetZMode(bool testEnable, uint32_t compareFunction, bool writeEnable)
{
    // A disabled test stores function 7 whatever was passed, so calls that differ only in an
    // ignored function give the same word. Test on, function 3 and writes on pack to 0x17; test
    // off with writes on packs to 0x1E.
    const uint32_t function = testEnable ? (compareFunction & 7) : 7;
    Put(GxCtx().zMode, 0x1Fu, (testEnable ? 1u : 0u) | function << 1 | (writeEnable ? 1u : 0u) << 4);
}

bool GxGetDepthWrite()
{
    return (GxCtx().zMode & 0x10u) != 0;
}

void GxSetCullMode(uint32_t mode)
{
    Put(GxCtx().rasterFlags, 0xEu, mode * 2);
}

void GxSetClipMode(uint32_t mode)
{
    Put(GxCtx().rasterFlags, 1u, mode);
}

void GxSetDepthOffset(float offset)
{
    // Scaled to the 24-bit depth buffer's units and negated for the reversed depth range; values beyond
    // the integer range saturate instead of overflowing the conversion.
    const double bias = std::trunc(static_cast<double>(offset * -16777215.0f));
    // Only NaN differs from itself. It has to be caught first, since both range tests below are
    // false for it and it would reach the integer conversion, which is undefined for NaN.
    if (!(bias == bias))
        GxCtx().depthBias = 0;
    else if (bias >= 2147483647.0)
        GxCtx().depthBias = INT32_MAX;
    else if (bias <= -2147483648.0)
        GxCtx().depthBias = INT32_MIN;
    else
        GxCtx().depthBias = static_cast<int32_t>(bias);
}
