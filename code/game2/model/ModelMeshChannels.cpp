// The mesh draw's lighting channels: their register colours from the material, the node's tint and the
// ambient and tint slots, and their controls by material kind.
#include "game2/model/Lighting.h"
#include "game2/model/ModelMeshDraw.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcStateCache.h"

namespace {

constexpr uint32_t kBlack = 0x00000000u, kWhite = 0xFFFFFFFFu;
constexpr uint32_t kDepthTestNoWrite = 0x301, kDepthTestWrite = 0x10301;
constexpr uint32_t kAlways = 7;
// Channel control sources, diffuse and attenuation functions.
constexpr uint32_t kRegister = 0;
constexpr uint32_t kDiffuseClamp = 2;
constexpr uint32_t kAttenSpecular = 0, kAttenSpot = 1, kAttenNone = 2;

// Each component must already lie in 0 to 255, as a larger one would spill into its neighbour. 1,
// 2, 3, 4 gives 0x01020304.
uint32_t Pack(const uint32_t c[4])
{
    return c[0] << 24 | c[1] << 16 | c[2] << 8 | c[3];
}

// A float colour component (0 to 1) as a byte, truncated; animation values outside the range saturate.
uint32_t ColourByte(float value)
{
    int32_t byte = TruncToInt32(value * 255.0f);
    ClampInPlace(byte, 0, 255);
    return uint32_t(byte);
}

uint32_t Saturate(uint32_t value)
{
    return value > 255 ? 255 : value;
}

// The node's colour scaled by its brightness, per component.
void Tint(const MeshDraw& d, uint32_t out[3])
{
    // A brightness of 256 keeps the colour and 128 turns 200 into 100. Nothing is clamped here;
    // the callers saturate after their own multiplication.
    for (int c = 0; c < 3; ++c)
        out[c] = uint32_t(d.colour[c]) * d.node->brightness / 256;
}

uint32_t ThirdColourOpaque(const MeshDraw& d)
{
    const uint8_t* c = d.firstLayer->record->colours[2].rgba;
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | 255u;
}

// Channel 1's colours for the feature that uses it; the channel count.
void SetFeatureChannel(const MeshDraw& d)
{
    // SettleLights leaves at most one of the three features on. The second channel and the point
    // light use a white material, which lets the light's colour through unchanged, while
    // reflection is coloured by the layer's third colour.
    if (d.secondChannel || d.pointLight) {
        GcSetChanAmbColor(1, kBlack);
        GcSetChanMatColor(1, kWhite);
    } else if (d.reflection) {
        GcSetChanAmbColor(1, kBlack);
        GcSetChanMatColor(1, ThirdColourOpaque(d));
    }
    GcSetNumChans(d.secondChannel || d.pointLight || d.reflection ? 2 : 1);
}

// The material's depth writes never undo the node's: a node that asks for no writes (depth offset or flag)
// keeps them off for the whole draw.
void SetStageColours(MeshDraw& d)
{
    const ModelMaterial& material = *d.material;
    const ModelLayerRecord& layer = *d.firstLayer->record;
    // Replaces the threshold from SetMaterialAlpha with a test that always passes. SetBlending
    // runs later and can still put the cut-out test in its place.
    if ((d.materialFlags & ModelMaterialFlag::kNoAlphaTest) != 0)
        GcSetAlphaCompare(kAlways, 0, 0, kAlways, 0);
    Lighting::LoadLights(1);
    const uint8_t* ambient = Lighting::GetState().ambientTable[d.node->ambientBits & 15];
    // Animated colours are seven floats: 0 to 2 are the red, green and blue of the first colour, 3
    // to 6 the whole second colour. The first colour then has alpha 0.
    uint32_t first[4];
    for (int c = 0; c < 4; ++c)
        first[c] = material.coloursAnimated != 0 ? (c < 3 ? ColourByte(material.colours[c]) : 0)
                                                 : layer.colours[0].rgba[c];
    // These sums wrap at 256, so 200 + 100 gives 44, unlike the material colour below, which
    // saturates.
    uint32_t channelAmbient[4];
    for (int c = 0; c < 3; ++c)
        channelAmbient[c] = (first[c] + ambient[c]) & 255;
    // Relies on SetMaterialAlpha having run: it puts 255 into d.alpha when alpha is not enabled,
    // and the product then leaves the sum as it is.
    channelAmbient[3] = ((first[3] + ambient[3]) & 255) * d.alpha / 255;
    // With a second channel the ordinary lighting moves to channel 1 and channel 0 carries the
    // extra lights. SetChannelControls makes the same swap, and the two have to agree.
    GcSetChanAmbColor(d.secondChannel ? 1 : 0, Pack(channelAmbient));

    uint32_t second[4];
    if (material.coloursAnimated != 0) {
        for (int c = 0; c < 4; ++c)
            second[c] = ColourByte(material.colours[3 + c]);
    } else {
        for (int c = 0; c < 3; ++c)
            second[c] = layer.colours[1].rgba[c];
        // Both alphas are taken as fractions and multiplied: 128 and 128 give about 0.252, which
        // is stored as 64.
        second[3] = uint32_t(TruncToInt32(layer.colours[1].rgba[3] / 255.0f * (d.alpha / 255.0f) * 255.0f));
    }
    uint32_t tint[3];
    Tint(d, tint);
    // Tints colour only and leaves alpha alone. A tint of 255 darkens slightly, since the divisor
    // is 256: 200 becomes 199.
    for (int c = 0; c < 3; ++c)
        second[c] = Saturate(second[c] * tint[c] / 256);
    // In GX numbering 4 and 5 name colour and alpha of channels 0 and 1 together, while 0 and 1
    // name the colour alone.
    if (d.secondChannel) {
        GcSetChanMatColor(5, Pack(second));
        GcSetChanAmbColor(0, kBlack);
        GcSetChanMatColor(0, kWhite);
        GcSetNumChans(2);
    } else {
        GcSetChanMatColor(4, Pack(second));
        SetFeatureChannel(d);
    }
    // Blended layers are drawn without fog and without depth writes, so that they do not hide what
    // is drawn behind them later.
    if (LayerBlendKind(*d.firstLayer) != 0) {
        if ((d.nodeFlags & ModelNodeFlag::kNoFog) == 0) {
            SwitchFogOff(d);
            d.pointLight = false;
        }
        GcSetZMode(kDepthTestNoWrite);
    } else if (GcZModeLock == 0 && !d.nodeDepthNoWrite) {
        GcSetZMode(kDepthTestWrite);
    }
}

void SetToonColours(const MeshDraw& d)
{
    const ModelMaterial& material = *d.material;
    Lighting::LoadLights(2);
    // Toon draws take neither of the layer's first two colours: the channel is plain black ambient
    // and white material, and the tint reaches the stages through constant colour 2.
    GcSetChanAmbColor(0, kBlack);
    GcSetChanMatColor(0, kWhite);
    SetFeatureChannel(d);
    // Only the first colour layer counts. The search ends there even when it has no texture, and
    // slot 7 then keeps what was bound before.
    for (uint32_t i = 0; i < material.layerCount; ++i)
        if ((material.layers[i].record->flags & ModelLayerFlag::kColourLayer) != 0) {
            if (material.layers[i].texture != nullptr)
                GcBindTextureSlot(7, &material.layers[i].texture->entry);
            break;
        }
    // The first layer and its texture exist here, because ModelMesh::Draw returns before the
    // colours when either is missing.
    ModelTexture& firstTexture = *d.firstLayer->texture;
    if (firstTexture.lightMapEntry != nullptr)
        GcBindTextureSlot(5, firstTexture.lightMapEntry);
    uint32_t tint[3];
    Tint(d, tint);
    const uint32_t current = Lighting::GetState().currentTint;
    uint32_t konst[4] = {0, 0, 0, 255};
    // The current tint holds red in its top byte, so the shift is 24, 16, then 8. A tint of 128
    // with a current value of 255 gives 127.
    for (int c = 0; c < 3; ++c)
        konst[c] = Saturate(tint[c] * (current >> (24 - 8 * c) & 255) / 256);
    GcSetKonstColor(2, Pack(konst));
    if (d.lightMap) {
        const uint32_t blend = ColourByte(firstTexture.lightMapBlend);
        // The blend factor fills all four components, so a stage gets the same value from the
        // constant's colour as from its alpha.
        const uint32_t all[4] = {blend, blend, blend, blend};
        GcSetKonstColor(3, Pack(all));
    }
    if (GcZModeLock == 0 && !d.nodeDepthNoWrite)
        GcSetZMode(kDepthTestWrite);
}

// Channel 1 for the toon material's feature, and alpha 1 off with it.
void SetFeatureControls(const MeshDraw& d)
{
    // Tests the features in the priority SettleLights gives them. With none on, channel 1's
    // controls stay as they are.
    if (d.secondChannel)
        GcSetChanCtrl(1, true, kRegister, kRegister, d.secondChannelMask, kDiffuseClamp, kAttenSpot);
    else if (d.reflection)
        GcSetChanCtrl(1, true, kRegister, kRegister, d.reflectionMask, kDiffuseClamp, kAttenSpecular);
    else if (d.pointLight)
        GcSetChanCtrl(1, true, kRegister, kRegister, Lighting::kPointLightBit, kDiffuseClamp, kAttenSpot);
    else
        return;
    GcSetChanCtrl(3, false, kRegister, kRegister, 0, kDiffuseClamp, kAttenNone);
}

} // namespace

// Takes the draw by non-const reference because the stage path may switch the fog off and clear
// the point light. It must therefore run before SetChannelControls, which reads that mark.
void SetChannelColours(MeshDraw& d)
{
    if (d.toon)
        SetToonColours(d);
    else
        SetStageColours(d);
}

void SetChannelControls(const MeshDraw& d)
{
    // 1 makes the channel take its material colour from the vertices, 0 from the register.
    const uint32_t vertex = d.vertexColours ? 1 : 0;
    if (d.toon) {
        // Toon materials are lit by the second mask and go by that mask alone, not by d.lit, which
        // is worked out from the first.
        GcSetChanCtrl(0, d.mask[1] != 0, kRegister, kRegister, d.mask[1], kDiffuseClamp, kAttenSpot);
        GcSetChanCtrl(2, false, kRegister, vertex, 0, kDiffuseClamp, kAttenNone);
        SetFeatureControls(d);
    } else if (d.secondChannel) {
        // The ordinary lights go to channel 1 and the second channel's lights to channel 0,
        // matching the swapped colours of SetStageColours.
        GcSetChanCtrl(1, d.lit, kRegister, vertex, d.mask[0], kDiffuseClamp, kAttenSpot);
        GcSetChanCtrl(3, false, kRegister, vertex, d.mask[0], kDiffuseClamp, kAttenNone);
        GcSetChanCtrl(0, true, kRegister, kRegister, d.secondChannelMask, kDiffuseClamp, kAttenSpot);
        GcSetChanCtrl(2, false, kRegister, kRegister, 0, kDiffuseClamp, kAttenNone);
    } else {
        GcSetChanCtrl(0, d.lit, kRegister, vertex, d.mask[0], kDiffuseClamp, kAttenSpot);
        GcSetChanCtrl(2, false, kRegister, vertex, d.mask[0], kDiffuseClamp, kAttenNone);
        SetFeatureControls(d);
    }
}
