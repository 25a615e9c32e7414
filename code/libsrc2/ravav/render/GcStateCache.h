#pragma once
// The render layer's state cache: the last key sent by each cached setter of the graphics emulation. A
// cached setter returns at once when the force flag is clear and its record equals the new key; otherwise
// it stores the key and makes the emulation call. Dropping the caches puts back the reset values, which no
// real request produces, so the first request after a drop is always sent. Main thread only.
#include <cstdint>

struct GcChannelRecord {
    // Colours are held wider than 32 bits so that the reset value equals no colour a caller can ask for.
    int64_t ambient;
    int64_t material;
    // Channel number in byte 0; enable + 4 ambient source + 8 material source + 16 diffuse function + 64
    // attenuation function in byte 1; the light mask in the upper half.
    uint32_t control;
};

struct GcTevStageRecord {
    // Inputs a, b, c, d in bytes 0 to 3.
    int32_t colorInputs;
    int32_t alphaInputs;
    // Stage in byte 0, operation in byte 1, bias + 4 scale + 16 clamp in byte 2, output register in byte 3.
    int32_t alphaCombine;
    int32_t colorCombine;
    int32_t konstColorSel;
    int32_t konstAlphaSel;
};

struct GcStateCache {
    // Kept across drops: while set, every cached setter sends and refreshes its record.
    uint8_t force;
    // Byte 0 test on, byte 1 comparison, byte 2 bit 0 write on.
    uint32_t depthKey;
    // Comparisons in bits 0-3 and 4-7, first reference in byte 1, second in byte 2, logic op in byte 3.
    uint32_t alphaTestKey;
    uint32_t cullMode;
    uint8_t tevStageCount;
    uint8_t indStageCount;
    uint8_t texGenCount;
    uint8_t chanCount;
    // Console channel selectors 0 to 3: colour 0, colour 1, alpha 0, alpha 1.
    GcChannelRecord channels[4];
    GcTevStageRecord stages[16];
    // Generator number and type in byte 0, source in byte 1, matrix in byte 2, post-transform in byte 3.
    uint32_t texGens[8];
    int64_t konstColors[4];
};

extern GcStateCache GcCache;

// Puts back every reset value, keeping the force flag.
void GcDropStateCaches();

// The cached setters. Colours are 0xRRGGBBAA. Channel selectors 0 to 5 as the emulation takes them (4 and
// 5 update the colour and the alpha record together); stages are taken modulo 16; generators above 7 and
// selectors above 5 are ignored, as the emulation ignores them.
void GcSetAlphaCompare(uint32_t compare0, uint32_t ref0, uint32_t operation, uint32_t compare1, uint32_t ref1);
void GcSetCullMode(uint32_t mode);
void GcSetTevStageCount(uint32_t count);
void GcSetIndStageCount(uint32_t count);
void GcSetTexGenCount(uint32_t count);
void GcSetNumChans(uint32_t count);
void GcSetChanAmbColor(uint32_t selector, uint32_t rgba);
void GcSetChanMatColor(uint32_t selector, uint32_t rgba);
void GcSetChanCtrl(uint32_t selector, bool enable, uint32_t ambientSource, uint32_t materialSource, uint32_t lightMask,
                   uint32_t diffuseFunction, uint32_t attenuationFunction);
void GcSetTevColorIn(uint32_t stage, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
void GcSetTevAlphaIn(uint32_t stage, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
void GcSetTevColorOp(uint32_t stage, uint32_t operation, uint32_t bias, uint32_t scale, bool clamp,
                     uint32_t outputRegister);
void GcSetTevAlphaOp(uint32_t stage, uint32_t operation, uint32_t bias, uint32_t scale, bool clamp,
                     uint32_t outputRegister);
void GcSetTevKColorSel(uint32_t stage, uint32_t selector);
void GcSetTevKAlphaSel(uint32_t stage, uint32_t selector);
// Never normalising.
void GcSetTexCoordGen(uint32_t generator, uint32_t type, uint32_t source, uint32_t matrix, uint32_t postMatrix);
// Constant colour register 0 to 3 (others ignored); the emulation marks the pixel constants dirty.
void GcSetKonstColor(uint32_t index, uint32_t rgba);
