/*
 * Filters redundant state calls on their way to the Gx emulation. Each setter packs its arguments
 * into a key and compares it with the record in GcCache; a difference, or the force flag, stores
 * the key and passes the original arguments on. GcCache is all zero until the first
 * GcDropStateCaches, and a zero record matches a request whose key is 0, so a drop has to come
 * before the first setter. Emulation state changed without these setters leaves the records stale
 * until the next drop.
 */
#include "libsrc2/ravav/render/GcStateCache.h"

#include "console/gx/GxPixelState.h"
#include "console/gx/GxVertexState.h"

GcStateCache GcCache;

namespace {

// No 32-bit colour request equals it.
constexpr int64_t kUnsentColour = -1;

GcStateCache BuildResetImage()
{
    GcStateCache image = {};
    image.depthKey = 0x00FFFFFFu;
    image.alphaTestKey = 0xFFFFFFFFu;
    image.cullMode = 0xFFFFFFFFu;
    image.tevStageCount = image.indStageCount = image.texGenCount = image.chanCount = 255;
    // Byte 0 keeps the channel's own number, as a real control key does; the bytes above it are
    // all ones.
    for (uint32_t channel = 0; channel < 4; ++channel)
        image.channels[channel] = {kUnsentColour, kUnsentColour, channel | 0xFFu << 8 | 0xFFFFu << 16};
    for (GcTevStageRecord& stage : image.stages)
        stage = {-1, -1, -1, -1, -2, -2};
    for (uint32_t& generator : image.texGens)
        generator = 0xFFFFFFFFu;
    for (int64_t& colour : image.konstColors)
        colour = kUnsentColour;
    return image;
}

// True when the setter must send: the record differs or the force flag is set. The record then holds key.
template <typename Record, typename Key>
bool Changed(Record& record, Key key)
{
    // The comparison takes place in the record's own type: a key of 0x80000000 or more becomes the
    // same negative number that an earlier call stored.
    if (!GcCache.force && record == static_cast<Record>(key))
        return false;
    record = static_cast<Record>(key);
    return true;
}

// The reset value 255 stands for nothing sent yet, so it is not available as a count.
void SetCount(uint8_t& record, uint32_t count, void (*send)(uint32_t))
{
    if (Changed(record, count & 0xFF))
        send(count);
}

GxColor Colour(uint32_t rgba)
{
    return {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
}

// The records a channel selector covers: colour 0, colour 1, alpha 0, alpha 1, then the two whole channels.
uint32_t ChannelRecords(uint32_t selector, uint32_t records[2])
{
    if (selector < 4) {
        records[0] = selector;
        return 1;
    }
    // Selector 4 yields records 0 and 2, selector 5 yields 1 and 3. A selector of 6 would reach
    // record 4, past the end of the array, which is why the channel setters test the selector
    // before they get here.
    records[0] = selector - 4;
    records[1] = selector - 2;
    return 2;
}

// Sends when any record the selector covers differs from its key (or the force flag is set); each record
// then holds its key: key itself, plus the record's channel number for numbered (control) keys.
template <typename Field>
bool ChannelChanged(uint32_t selector, Field GcChannelRecord::*field, Field key, bool numbered)
{
    uint32_t records[2];
    const uint32_t count = ChannelRecords(selector, records);
    bool differs = GcCache.force != 0;
    // One differing record is enough to send the request for both: after colour 0 alone has
    // changed, selector 4 is sent even though alpha 0 already matches. Control keys arrive with
    // byte 0 clear, so adding the record number fills that byte.
    for (uint32_t i = 0; i < count; ++i)
        differs = differs || GcCache.channels[records[i]].*field != key + Field(numbered ? records[i] : 0);
    if (!differs)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        GcCache.channels[records[i]].*field = key + Field(numbered ? records[i] : 0);
    return true;
}

uint32_t CombineKey(uint32_t stage, uint32_t operation, uint32_t bias, uint32_t scale, bool clamp,
                    uint32_t outputRegister)
{
    // No bias, scale 1 and clamp give 0 + 4 + 16 = 20 (0x14); with stage 3, operation 0 and
    // register 0 the whole key is 0x00140003.
    const uint32_t modifiers = (bias + 4 * scale + (clamp ? 16u : 0u)) & 0xFF;
    return (stage & 0xFF) | (operation & 0xFF) << 8 | modifiers << 16 | (outputRegister & 0xFF) << 24;
}

uint32_t InputKey(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return (a & 0xFF) | (b & 0xFF) << 8 | (c & 0xFF) << 16 | (d & 0xFF) << 24;
}

} // namespace

void GcDropStateCaches()
{
    static const GcStateCache resetImage = BuildResetImage();
    // The assignment replaces the whole structure, and the reset image holds a force flag of 0, so
    // the flag is carried around it.
    const uint8_t force = GcCache.force;
    GcCache = resetImage;
    GcCache.force = force;
}

void GcSetAlphaCompare(uint32_t compare0, uint32_t ref0, uint32_t operation, uint32_t compare1, uint32_t ref1)
{
    // Comparisons 7 and 7 with references 128 and 0 and operation 0 give 0x00008077. The
    // references sit side by side in the key, although the emulation call takes the operation
    // between the two tests.
    const uint32_t key = (compare0 & 15) | (compare1 & 15) << 4 | (ref0 & 0xFF) << 8 | (ref1 & 0xFF) << 16
                         | (operation & 0xFF) << 24;
    if (Changed(GcCache.alphaTestKey, key))
        GxSetAlphaCompare(compare0, ref0, operation, compare1, ref1);
}

void GcSetCullMode(uint32_t mode)
{
    if (Changed(GcCache.cullMode, mode))
        GxSetCullMode(mode);
}

void GcSetTevStageCount(uint32_t count) { SetCount(GcCache.tevStageCount, count, GxSetTevStageCount); }
void GcSetIndStageCount(uint32_t count) { SetCount(GcCache.indStageCount, count, GxSetIndirectStageCount); }
void GcSetTexGenCount(uint32_t count) { SetCount(GcCache.texGenCount, count, GxSetTexGenCount); }
void GcSetNumChans(uint32_t count) { SetCount(GcCache.chanCount, count, GxSetNumChans); }

void GcSetChanAmbColor(uint32_t selector, uint32_t rgba)
{
    // The colour widens without a sign: opaque white, 0xFFFFFFFF, becomes 4294967295 and stays
    // distinct from the reset value -1.
    if (selector <= 5 && ChannelChanged(selector, &GcChannelRecord::ambient, int64_t(rgba), false))
        GxSetChannelAmbientColor(selector, Colour(rgba));
}

void GcSetChanMatColor(uint32_t selector, uint32_t rgba)
{
    if (selector <= 5 && ChannelChanged(selector, &GcChannelRecord::material, int64_t(rgba), false))
        GxSetChannelMaterialColor(selector, Colour(rgba));
}

void GcSetChanCtrl(uint32_t selector, bool enable, uint32_t ambientSource, uint32_t materialSource, uint32_t lightMask,
                   uint32_t diffuseFunction, uint32_t attenuationFunction)
{
    // Enabled, ambient source 0, material source 1, diffuse function 2 and attenuation function 1
    // give 1 + 8 + 32 + 64 = 105 (0x69). With light mask 1 the key is 0x00016900; for selector 4,
    // record 0 then holds 0x00016900 and record 2 holds 0x00016902.
    const uint32_t setting = ((enable ? 1u : 0u) + 4 * ambientSource + 8 * materialSource + 16 * diffuseFunction
                              + 64 * attenuationFunction)
                             & 0xFF;
    const uint32_t key = setting << 8 | (lightMask & 0xFFFF) << 16;
    if (selector <= 5 && ChannelChanged(selector, &GcChannelRecord::control, key, true))
        GxSetChannelControl(selector, enable, ambientSource, materialSource, lightMask, diffuseFunction,
                            attenuationFunction);
}

void GcSetTevColorIn(uint32_t stage, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    if (Changed(GcCache.stages[stage & 15].colorInputs, InputKey(a, b, c, d)))
        GxSetTevColorInputs(stage, a, b, c, d);
}

void GcSetTevAlphaIn(uint32_t stage, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    if (Changed(GcCache.stages[stage & 15].alphaInputs, InputKey(a, b, c, d)))
        GxSetTevAlphaInputs(stage, a, b, c, d);
}

void GcSetTevColorOp(uint32_t stage, uint32_t operation, uint32_t bias, uint32_t scale, bool clamp,
                     uint32_t outputRegister)
{
    const uint32_t key = CombineKey(stage, operation, bias, scale, clamp, outputRegister);
    if (Changed(GcCache.stages[stage & 15].colorCombine, key))
        GxSetTevColorCombine(stage, operation, bias, scale, clamp, outputRegister);
}

void GcSetTevAlphaOp(uint32_t stage, uint32_t operation, uint32_t bias, uint32_t scale, bool clamp,
                     uint32_t outputRegister)
{
    const uint32_t key = CombineKey(stage, operation, bias, scale, clamp, outputRegister);
    if (Changed(GcCache.stages[stage & 15].alphaCombine, key))
        GxSetTevAlphaCombine(stage, operation, bias, scale, clamp, outputRegister);
}

void GcSetTevKColorSel(uint32_t stage, uint32_t selector)
{
    // The selector is its own key, stored whole and without masking; the reset value -2
    // corresponds to 0xFFFFFFFE.
    if (Changed(GcCache.stages[stage & 15].konstColorSel, selector))
        GxSetTevKonstColorSel(stage, selector);
}

void GcSetTevKAlphaSel(uint32_t stage, uint32_t selector)
{
    if (Changed(GcCache.stages[stage & 15].konstAlphaSel, selector))
        GxSetTevKonstAlphaSel(stage, selector);
}

void GcSetTexCoordGen(uint32_t generator, uint32_t type, uint32_t source, uint32_t matrix, uint32_t postMatrix)
{
    if (generator > 7)
        return;
    // Generator 2 of type 1 with source 4, matrix 60 and post-transform 125 gives 0x7D3C0412.
    const uint32_t key = ((generator | type << 4) & 0xFF) | (source & 0xFF) << 8 | (matrix & 0xFF) << 16
                         | (postMatrix & 0xFF) << 24;
    if (Changed(GcCache.texGens[generator], key))
        GxSetTexCoordGen(generator, type, source, matrix, false, postMatrix);
}

void GcSetKonstColor(uint32_t index, uint32_t rgba)
{
    if (index > 3)
        return;
    if (Changed(GcCache.konstColors[index], int64_t(rgba)))
        GxSetTevKonstColor(index, Colour(rgba));
}
