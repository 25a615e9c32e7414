#include "libsrc2/ravav/render/GcTevPreset.h"

#include "console/gx/GxPixelState.h"
#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcStateCache.h"

namespace {

// Colour input codes.
constexpr uint8_t kCp = 0, kC0 = 2, kC1 = 4, kA1 = 5, kC2 = 6, kTc = 8, kTa = 9, kRc = 10, kRa = 11, kOne = 12,
                  kK = 14, kZero = 15;
// Alpha input codes.
constexpr uint8_t kAp = 0, kAA0 = 1, kAA1 = 2, kATa = 4, kARa = 5, kAK = 6, kAZero = 7;
// Stage scales; kScaleS stands for the render state's colour scale.
constexpr uint8_t kX1 = 0, kX2 = 1, kX4 = 2, kScaleS = 0xFF;
// Output registers.
constexpr uint8_t kPrev = 0, kR0 = 1, kR1 = 2, kR2 = 3;
constexpr uint8_t kAdd = 0, kSubtract = 1;
// No texture coordinate, map or channel; the two colour channels.
constexpr uint8_t kNone = 255, kChan0 = 4, kChan1 = 5;
// Constant selectors: constant colours 0, 2 and 3, and the alpha of constant colour 0. A stage that takes
// no constant still gets selectors, so that leftovers of another preset never split pipelines.
constexpr uint8_t kKonst0 = 12, kKonst2 = 14, kKonst3 = 15, kKonst0Alpha = 28;

struct Combine {
    uint8_t inputs[4];
    uint8_t scale = kX1;
    uint8_t outputRegister = kPrev;
    uint8_t operation = kAdd;
};

struct Stage {
    uint8_t texCoord, texMap, channel;
    Combine colour;
    Combine alpha;
    uint8_t konstColour = kKonst0;
    uint8_t konstAlpha = kKonst0Alpha;
};

// A product x by y, a single term x, and lerp(x, y, t), as the stages take them.
constexpr Combine CMul(uint8_t x, uint8_t y, uint8_t scale = kX1, uint8_t reg = kPrev)
{
    return {{kZero, x, y, kZero}, scale, reg};
}
constexpr Combine COne(uint8_t x, uint8_t scale = kX1, uint8_t reg = kPrev)
{
    return {{kZero, kZero, kZero, x}, scale, reg};
}
constexpr Combine CLerp(uint8_t x, uint8_t y, uint8_t t, uint8_t reg = kPrev) { return {{x, y, t, kZero}, kX1, reg}; }
constexpr Combine AMul(uint8_t x, uint8_t y, uint8_t reg = kPrev) { return {{kAZero, x, y, kAZero}, kX1, reg}; }
constexpr Combine AOne(uint8_t x, uint8_t reg = kPrev) { return {{kAZero, kAZero, kAZero, x}, kX1, reg}; }
// C2 + lerp(C0, C1, A1): the toon ramp's blend of two colours over the specular term.
constexpr Combine kRampColour = {{kC0, kC1, kA1, kC2}};

struct TexGen {
    uint8_t type, source, matrix, postMatrix;
};

constexpr TexGen kUv = {1, 4, 60, 125};
constexpr TexGen kUv1 = {1, 5, 60, 125};
constexpr TexGen kProj0 = {0, 0, 0, 64};
// Position matrix 8 of the console's numbering: matrix memory row 24.
constexpr TexGen kProj8 = {0, 0, 24, 64};
constexpr TexGen kCol0 = {10, 19, 60, 125};
constexpr TexGen kCol1 = {10, 20, 60, 125};

struct Preset {
    uint8_t texGenCount;
    TexGen texGens[3];
    uint8_t stageCount;
    Stage stages[6];
    // The flags act on the stage that samples texture map 0: the alpha flag puts its colour operand alone
    // into input d, the colour flag its alpha operand. kNone: the preset ignores both.
    uint8_t flagStage = kNone;
    uint8_t alphaFlagOperand = kNone;
    uint8_t colourFlagOperand = kNone;
};

constexpr Stage kTexToR0WithAlpha = {0, 0, kChan0, COne(kTc, kX1, kR0), AMul(kARa, kATa, kR0)};
constexpr Stage kTexToR0 = {0, 0, kChan0, COne(kTc, kX1, kR0), AMul(kARa, kATa)};
constexpr Stage kTex1ToR1 = {1, 1, kNone, COne(kTc, kX1, kR1), AOne(kATa, kR1)};
constexpr Stage kRimToR2 = {2, kNone, kChan1, COne(kRc, kX4, kR2), AOne(kAZero, kR2)};
constexpr Stage kBlendR0ByK3 = {0, 3, kNone, CLerp(kC0, kTc, kK, kR0), AOne(kAp), kKonst3};
constexpr Stage kTex2ToR1 = {2, 2, kNone, COne(kC1, kX1, kR1), AMul(kAA1, kATa, kR1)};
constexpr Stage kRamp = {kNone, kNone, kNone, CLerp(kC0, kC1, kA1), AOne(kAp)};
constexpr Stage kTintByK2 = {kNone, kNone, kNone, CMul(kCp, kK, kX2), AOne(kAp), kKonst2};
constexpr Stage kRampOverSpecular = {kNone, kNone, kNone, kRampColour, AOne(kAp)};
constexpr Stage kRampOverSpecularKAlpha = {kNone, kNone, kNone, kRampColour, AMul(kAK, kAp)};

constexpr Stage Modulate(uint8_t scale) { return {0, 0, kChan0, CMul(kTc, kRc, scale), AMul(kARa, kATa)}; }

constexpr Preset Preset7Or9()
{
    return {2, {kUv, kProj0}, 2,
            {kTexToR0WithAlpha, {1, 1, kChan0, {{kZero, kTc, kTa, kC0}, kX1, kPrev, kSubtract}, AOne(kAA0)}},
            0, kRc, kARa};
}

constexpr Preset Preset14Or15()
{
    return {2, {kUv, kCol0}, 6,
            {{0, 0, kNone, COne(kTc, kX1, kR0), AOne(kATa)}, kBlendR0ByK3,
             {kNone, kNone, kChan0, CMul(kC0, kK, kX2, kR0), AMul(kARa, kAp), kKonst2}, kTex1ToR1, kRimToR2,
             kRampOverSpecular}};
}

constexpr Preset kPresets[23] = {
    // 0: vertex colour.
    {0, {}, 1, {{kNone, kNone, kChan0, COne(kRc, kScaleS), AOne(kARa)}}},
    // 1: texture times vertex colour.
    {1, {kUv}, 1, {Modulate(kScaleS)}, 0, kRc, kARa},
    // 2: vertex colour premultiplied by its alpha, then the texture.
    {1, {kUv}, 2,
     {{kNone, kNone, kChan0, CMul(kRc, kRa), AOne(kARa)}, {0, 0, kNone, CMul(kTc, kCp, kScaleS), AMul(kATa, kAp)}},
     1, kCp, kAp},
    // 3: two textures.
    {2, {kUv, kUv1}, 2, {Modulate(kScaleS), {1, 1, kNone, CMul(kTc, kCp), AMul(kATa, kAp)}}, 0, kRc, kARa},
    // 4: texture colour, vertex alpha.
    {1, {kUv}, 1, {{0, 0, kChan0, COne(kTc), AMul(kARa, kATa)}}, 0, kRc, kARa},
    // 5: texture times vertex colour, x4.
    {1, {kUv}, 1, {Modulate(kX4)}, 0, kRc, kARa},
    // 6: as 5, tinted by constant colour 0.
    {1, {kUv}, 2,
     {Modulate(kX4), {kNone, kNone, kNone, CMul(kCp, kK), AMul(kAp, kAK), kKonst0, kKonst0Alpha}},
     0, kRc, kARa},
    // 7: projected texture subtracted.
    Preset7Or9(),
    // 8: projected texture added.
    {2, {kUv, kProj8}, 2, {kTexToR0WithAlpha, {1, 1, kChan0, {{kZero, kTc, kTa, kC0}}, AOne(kAA0)}}, 0, kRc, kARa},
    // 9: the same as 7.
    Preset7Or9(),
    // 10: a second texture over the first by its alpha.
    {2, {kUv, kCol0}, 2, {kTexToR0, {1, 1, kChan0, CLerp(kC0, kTc, kTa), AOne(kAp)}}, 0, kOne, kARa},
    // 11: as 10, alpha by constant colour 0.
    {2, {kUv, kCol0}, 2,
     {kTexToR0, {1, 1, kChan0, CLerp(kC0, kTc, kTa), AMul(kAp, kAK), kKonst0, kKonst0Alpha}},
     0, kOne, kARa},
    // 12 and 13: toon ramp with rim light.
    {2, {kUv, kCol0}, 4,
     {{0, 0, kChan0, CMul(kTc, kK, kX2, kR0), AMul(kARa, kATa), kKonst2}, kTex1ToR1, kRimToR2, kRampOverSpecular}},
    {2, {kUv, kCol0}, 4,
     {{0, 0, kChan0, CMul(kTc, kK, kX2, kR0), AMul(kARa, kATa), kKonst2}, kTex1ToR1, kRimToR2,
      kRampOverSpecularKAlpha}},
    // 14 and 15: toon ramp with a blended detail texture.
    Preset14Or15(),
    Preset14Or15(),
    // 16 and 17: toon ramp with a specular texture.
    {3, {kUv, kCol0, kCol1}, 4,
     {kTexToR0, kTex1ToR1, {2, 2, kNone, COne(kTc, kX4, kR2), AOne(kATa, kR2)}, kRampOverSpecular}},
    {3, {kUv, kCol0, kCol1}, 4,
     {kTexToR0, kTex1ToR1, {2, 2, kNone, COne(kTc, kX4, kR2), AOne(kATa, kR2)}, kRampOverSpecularKAlpha}},
    // 18 and 19: two ramps, tinted by constant colour 2.
    {3, {kUv, kCol0, kCol1}, 5, {kTexToR0, kTex1ToR1, kTex2ToR1, kRamp, kTintByK2}},
    {3, {kUv, kCol0, kCol1}, 5,
     {kTexToR0, kTex1ToR1, kTex2ToR1, {kNone, kNone, kNone, CLerp(kC0, kC1, kA1), AMul(kAK, kAp)}, kTintByK2}},
    // 20 and 21: as 18 and 19 with a blended detail texture.
    {3, {kUv, kCol0, kCol1}, 6, {kTexToR0, kBlendR0ByK3, kTex1ToR1, kTex2ToR1, kRamp, kTintByK2}},
    {3, {kUv, kCol0, kCol1}, 6,
     {kTexToR0, kBlendR0ByK3, kTex1ToR1, kTex2ToR1, {kNone, kNone, kNone, CLerp(kC0, kC1, kA1), AMul(kAK, kAp)},
      kTintByK2}},
    // 22: texture alpha only.
    {1, {kUv}, 1, {{0, 0, kChan0, COne(kZero), AOne(kATa)}}},
};

Mtx34 g_projectionTexMatrix;
bool g_projectionTexMatrixBuilt = false;

constexpr uint32_t kPostTransform0 = 64;

void SetDescriptor(uint32_t preset)
{
    constexpr uint32_t kPosition = 9, kColour0 = 11, kTexCoord0 = 13, kTexCoord1 = 14;
    GxClearVertexDescriptor();
    GxSetVertexDescriptor(kPosition, 1);
    GxSetVertexDescriptor(kColour0, 1);
    GxSetVertexDescriptor(kTexCoord0, preset == 0 ? 0 : 1);
    if (preset == 3)
        GxSetVertexDescriptor(kTexCoord1, 1);
}

void ProgramStage(uint32_t index, Stage stage, uint32_t scale)
{
    GxSetTevStageOrder(index, stage.texCoord, stage.texMap, stage.channel);
    const Combine& c = stage.colour;
    GcSetTevColorIn(index, c.inputs[0], c.inputs[1], c.inputs[2], c.inputs[3]);
    GcSetTevColorOp(index, c.operation, 0, c.scale == kScaleS ? scale : c.scale, true, c.outputRegister);
    const Combine& a = stage.alpha;
    GcSetTevAlphaIn(index, a.inputs[0], a.inputs[1], a.inputs[2], a.inputs[3]);
    GcSetTevAlphaOp(index, a.operation, 0, a.scale, true, a.outputRegister);
    GcSetTevKColorSel(index, stage.konstColour);
    GcSetTevKAlphaSel(index, stage.konstAlpha);
}

} // namespace

const Mtx34& GcProjectionTexMatrix()
{
    if (!g_projectionTexMatrixBuilt) {
        Mtx34MakeLightPerspective(&g_projectionTexMatrix, 45.0f, 4.0f / 3.0f, 0.5f, 0.5f, 0.5f, 0.5f);
        g_projectionTexMatrixBuilt = true;
    }
    return g_projectionTexMatrix;
}

void GcApplyTevPreset()
{
    const Mtx34& projection = GcProjectionTexMatrix();
    const uint32_t scale = GcRender.tevColorScale >= 0 && GcRender.tevColorScale <= 3 ? GcRender.tevColorScale : 0;
    const uint32_t number = static_cast<uint32_t>(GcRender.tevPreset);
    if (number > 22)
        return;
    const Preset& preset = kPresets[number];

    if (number >= 7 && number <= 11)
        GxLoadTexMatrix(projection, kPostTransform0);
    if (number >= 12 && number <= 21)
        GcSetIndStageCount(0);
    GcSetTexGenCount(preset.texGenCount);
    for (uint32_t i = 0; i < preset.texGenCount; ++i) {
        const TexGen& g = preset.texGens[i];
        GcSetTexCoordGen(i, g.type, g.source, g.matrix, g.postMatrix);
    }
    if (number <= 3)
        SetDescriptor(number);
    GcSetTevStageCount(preset.stageCount);
    for (uint32_t i = 0; i < preset.stageCount; ++i) {
        Stage stage = preset.stages[i];
        if (i == preset.flagStage && GcRender.alphaFlag != 0)
            stage.colour = {{kZero, kZero, kZero, preset.alphaFlagOperand}, stage.colour.scale,
                            stage.colour.outputRegister, stage.colour.operation};
        if (i == preset.flagStage && GcRender.colorFlag != 0)
            stage.alpha = {{kAZero, kAZero, kAZero, preset.colourFlagOperand}, stage.alpha.scale,
                           stage.alpha.outputRegister, stage.alpha.operation};
        ProgramStage(i, stage, scale);
    }
}

void GcSetAlphaFlag(int32_t flag)
{
    if ((GcRender.alphaFlag != 0) == (flag != 0))
        return;
    GcRender.alphaFlag = flag;
    GcApplyTevPreset();
}

void GcSetColorFlag(int32_t flag)
{
    if ((GcRender.colorFlag != 0) == (flag != 0))
        return;
    GcRender.colorFlag = flag;
    GcApplyTevPreset();
}

void GcSetTevColorScale(int32_t scale)
{
    if (GcRender.tevColorScale == scale)
        return;
    GcRender.tevColorScale = scale;
    GcApplyTevPreset();
}
