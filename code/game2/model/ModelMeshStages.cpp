// The mesh draw's texture-coordinate generators and combiner stages: one stage per counted layer, then the
// stages of the material's lighting features. A stage computes d + ((1 - c) a + c b), or d minus that for
// the subtract operation, from its inputs (a, b, c, d).
#include <cmath>

#include "console/gx/GxPixelState.h"
#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"
#include "game2/model/ModelDrawState.h"
#include "game2/model/ModelMeshDraw.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcStateCache.h"

namespace {


// Colour inputs.
constexpr uint32_t CPrev = 0, APrevC = 1, C1 = 4, A1 = 5, TexC = 8, TexA = 9, RasC = 10, One = 12, KonstC = 14,
                   ZeroC = 15;
// Alpha inputs.
constexpr uint32_t APrev = 0, A1a = 2, TexAa = 4, RasA = 5, KonstA = 6, ZeroA = 7;
// Outputs, operations, orders.
constexpr uint32_t OutPrev = 0, OutReg0 = 1, OutReg1 = 2;
constexpr uint32_t OpAdd = 0, OpSubtract = 1;
// kNoOrder fills the coordinate, map or channel place of a stage that does not use it.
constexpr uint32_t kNoOrder = 255, kColour0Alpha0 = 4, kColour1Alpha1 = 5;
// Constant selectors: register 2 and 3 colours, register 0 alpha.
constexpr uint32_t kKonst2 = 14, kKonst3 = 15, kKonst0Alpha = 0x1C;
// Generator types, sources and matrices.
constexpr uint32_t kGen3x4 = 0, kGen2x4 = 1, kGenColour = 10;
constexpr uint32_t kSourceTexCoord0 = 4, kSourceColour0 = 19, kSourceColour1 = 20;
constexpr uint32_t kIdentity = 60, kPostMatrix0 = 64, kPostIdentity = 125;

// One combiner stage; colour and alpha each hold their inputs in the order a, b, c, d. The
// defaults add into the previous-stage output without scaling.
struct Stage {
    uint32_t texCoord, map, channel;
    uint32_t colour[4];
    uint32_t alpha[4];
    uint32_t operation = OpAdd;
    uint32_t output = OutPrev;
    uint32_t konstColour = 0; // 0: left as it is
    uint32_t scale = 0;
};

// Hands out stage numbers in the order of the Write calls. Later stages read what earlier ones
// left in the registers, so the order of calls is part of the result.
class StageWriter {
public:
    void Write(const Stage& s)
    {
        GxSetTevStageOrder(next, s.texCoord, s.map, s.channel);
        GcSetTevColorIn(next, s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
        GcSetTevAlphaIn(next, s.alpha[0], s.alpha[1], s.alpha[2], s.alpha[3]);
        // The operation and output register are shared by colour and alpha, but the scale goes to
        // colour alone; alpha gets 0.
        GcSetTevColorOp(next, s.operation, 0, s.scale, true, s.output);
        GcSetTevAlphaOp(next, s.operation, 0, 0, true, s.output);
        if (s.konstColour != 0)
            GcSetTevKColorSel(next, s.konstColour);
        GcSetTevKAlphaSel(next, kKonst0Alpha);
        ++next;
    }

private:
    uint32_t next = 0;
};

// The position of the first layer with the flag in the material's layer list; the layer count when none.
uint32_t FirstLayerWith(const ModelMaterial& material, uint32_t flag)
{
    for (uint32_t i = 0; i < material.layerCount; ++i)
        if ((material.layers[i].record->flags & flag) != 0)
            return i;
    return material.layerCount;
}

// Coordinates 0 to n - 1 belong to the mesh's sets. The toon ramp's comes next, then the second
// channel's: with n = 2 and both on, they are 2 and 3. SetTexGensAndStages uses the same
// numbering, so change both together.
void SetTexGens(const MeshDraw& d)
{
    const uint32_t n = d.texCoordSets;
    GcSetTexGenCount(n + (d.secondChannel ? 1 : 0) + (d.toon ? 1 : 0));
    for (uint32_t i = 0; i < n && i < 8; ++i) {
        MaterialLayer* animated = nullptr;
        for (uint32_t l = 0; l < d.material->layerCount; ++l) {
            MaterialLayer& layer = d.material->layers[l];
            // The first layer on this set that needs a matrix supplies it, and other layers on the
            // set share it.
            if ((layer.record->flags & ModelLayerFlag::kTexCoordSetMask) >> 8 == i && layer.HasTextureMatrix()) {
                animated = &layer;
                break;
            }
        }
        if (animated != nullptr) {
            Mtx34 matrix;
            // Building the matrix also advances the layer's angle, so a second call in the same
            // draw would make it spin faster.
            animated->BuildTextureMatrix(matrix);
            // Each matrix takes three rows, so set 2 uses 64 + 6 = 70.
            GxLoadTexMatrix(matrix, kPostMatrix0 + 3 * i);
            GcSetTexCoordGen(i, kGen3x4, kSourceTexCoord0 + i, kIdentity, kPostMatrix0 + 3 * i);
        } else {
            GcSetTexCoordGen(i, kGen2x4, kSourceTexCoord0 + i, kIdentity, kPostIdentity);
        }
    }
    if (d.toon) {
        GcSetTexCoordGen(n, kGenColour, kSourceColour0, kIdentity, kPostIdentity);
        if (d.secondChannel)
            GcSetTexCoordGen(n + 1, kGenColour, kSourceColour1, kIdentity, kPostIdentity);
    } else if (d.secondChannel) {
        GcSetTexCoordGen(n, kGenColour, kSourceColour0, kIdentity, kPostIdentity);
    }
}

// Held to 5 because the feature stages use maps 5, 6 and 7. WriteLayerStages applies the same test
// and limit; the two must agree or the stage count is wrong.
uint32_t CountedLayers(const ModelMaterial& material)
{
    uint32_t counted = 0;
    for (uint32_t i = 0; i < material.layerCount; ++i)
        counted += IsCountedLayer(material.layers[i]) ? 1 : 0;
    return counted < 5 ? counted : 5;
}

// The coordinate follows j, the place in the whole layer list, while the map follows k, the place
// among counted layers. With an uncounted layer at 0, the layer at 1 uses coordinate 1 and map 0.
void WriteLayerStages(StageWriter& writer, const ModelMaterial& material)
{
    uint32_t k = 0;
    for (uint32_t j = 0; j < material.layerCount && k < 5; ++j) {
        const MaterialLayer& layer = material.layers[j];
        if (!IsCountedLayer(layer))
            continue;
        Stage s;
        // Nothing has been drawn beneath the first counted layer, so it passes its texture through
        // and its blend kind is ignored.
        if (k == 0) {
            s = {j, k, kNoOrder, {ZeroC, ZeroC, ZeroC, TexC}, {ZeroA, ZeroA, ZeroA, TexAa}};
        } else {
            switch (LayerBlendKind(layer)) {
            // Fades by texture alpha: previous 0.2, texture 0.8 and alpha 0.25 give 0.75 x 0.2 +
            // 0.25 x 0.8 = 0.35.
            case 0:
                s = {j, k, kNoOrder, {CPrev, TexC, TexA, ZeroC}, {APrev, KonstA, TexAa, ZeroA}};
                break;
            // Adds the texture to the previous colour; alpha grows by texture alpha x constant
            // alpha.
            case 1:
                s = {j, k, kNoOrder, {ZeroC, CPrev, One, TexC}, {ZeroA, TexAa, KonstA, APrev}};
                break;
            case 2:
                s = {j, k, kNoOrder, {ZeroC, CPrev, One, TexC}, {ZeroA, TexAa, KonstA, APrev}, OpSubtract};
                break;
            // Multiplies the previous colour and alpha by the texture's.
            default:
                s = {j, k, kNoOrder, {ZeroC, CPrev, TexC, ZeroC}, {ZeroA, APrev, TexAa, ZeroA}};
                break;
            }
        }
        writer.Write(s);
        ++k;
    }
}

} // namespace

void SetTexGensAndStages(const MeshDraw& d)
{
    const ModelMaterial& material = *d.material;
    const uint32_t n = d.texCoordSets;
    const uint32_t scale = ModelDraw.toonScaleCode;
    SetTexGens(d);
    // Must equal the number of Write calls below. Two layers with a light map and toon make 2 + 1
    // + 3 = 6.
    const uint32_t count = CountedLayers(material) + (d.lightMap ? 1 : 0) + (d.toon ? 3 : 1) +
                           (d.secondChannel ? 3 : 0) + (d.reflection ? 1 : 0) + (d.pointLight ? 1 : 0);
    GcSetTevStageCount(count);
    // The stages are now set by hand and match no preset, so the record must not go on naming one.
    GcRender.tevPreset = kGcNoTevPreset;

    StageWriter writer;
    WriteLayerStages(writer, material);
    if (d.lightMap)
        writer.Write({0, 5, kNoOrder, {CPrev, TexC, KonstC, ZeroC}, {ZeroA, ZeroA, ZeroA, APrev}, OpAdd, OutReg0,
                      kKonst3});
    // Fades the previous colour toward register 1 by that register's alpha and keeps the previous
    // alpha. Toon and the second channel both use it, each after filling register 1.
    const Stage mix = {kNoOrder, kNoOrder, kNoOrder, {CPrev, C1, A1, ZeroC}, {ZeroA, ZeroA, ZeroA, APrev}};
    if (d.toon) {
        writer.Write({n, 7, kNoOrder, {ZeroC, ZeroC, ZeroC, TexC}, {ZeroA, ZeroA, ZeroA, TexAa}, OpAdd, OutReg1});
        writer.Write(mix);
        // Multiplies by a constant colour instead of the lit colour, since the ramp has already
        // brought the light in; the channel supplies alpha.
        writer.Write({kNoOrder, kNoOrder, kColour0Alpha0, {ZeroC, CPrev, KonstC, ZeroC}, {ZeroA, APrev, RasA, ZeroA},
                      OpAdd, OutPrev, kKonst2, scale});
    }
    // Reuses register 1, so it must follow the toon mix. The first stage stores the constant alpha
    // and the second multiplies it by the texture alpha: 0.5 and 0.5 give a mix weight of 0.25.
    if (d.secondChannel) {
        writer.Write({d.toon ? n + 1 : n, 6, kNoOrder, {ZeroC, ZeroC, ZeroC, TexC}, {ZeroA, ZeroA, ZeroA, KonstA},
                      OpAdd, OutReg1});
        writer.Write({FirstLayerWith(material, ModelLayerFlag::kClampBoth), 6, kNoOrder, {ZeroC, ZeroC, ZeroC, C1},
                      {ZeroA, A1a, TexAa, ZeroA}, OpAdd, OutReg1});
        writer.Write(mix);
    }
    // Toon has done its own multiply above. With the second channel on, colour 0 feeds the
    // generated coordinate, so the lighting comes from colour 1.
    if (!d.toon)
        writer.Write({kNoOrder, kNoOrder, d.secondChannel ? kColour1Alpha1 : kColour0Alpha0,
                      {ZeroC, CPrev, RasC, ZeroC}, {ZeroA, APrev, RasA, ZeroA}, OpAdd, OutPrev, 0, scale});
    if (d.reflection) {
        const uint32_t layer = FirstLayerWith(material, ModelLayerFlag::kReflection);
        if (layer < material.layerCount)
            writer.Write({layer, 6, kColour1Alpha1, {RasC, ZeroC, TexC, CPrev}, {ZeroA, KonstA, APrev, ZeroA}});
        else
            writer.Write({kNoOrder, kNoOrder, kColour1Alpha1, {ZeroC, One, CPrev, RasC}, {ZeroA, KonstA, APrev, ZeroA}});
    }
    // Adds the light weighted by the alpha from the stage before. This stage's own constant scales
    // alpha at the same time and so does not dim the light.
    if (d.pointLight)
        writer.Write({kNoOrder, kNoOrder, kColour1Alpha1, {ZeroC, RasC, APrevC, CPrev}, {ZeroA, KonstA, APrev, ZeroA}});
}

// Not a pure query: with a turning speed, each call moves the angle on one step. The rotation acts
// before scale and offset, so the offset is not rotated.
void MaterialLayer::BuildTextureMatrix(Mtx34& out)
{
    out = {{{uScale, 0.0f, 0.0f, uOffset}, {0.0f, vScale, 0.0f, vOffset}, {0.0f, 0.0f, 1.0f, 0.0f}}};
    if (angleSpeed == 0.0f)
        return;
    angle += angleSpeed;
    // Stepping past pi wraps around: 3.2 becomes about -3.08, the same direction.
    if (angle > kPi)
        angle -= 2.0f * kPi;
    Mtx34 rotation;
    Mtx34MakeAxisRotation(&rotation, 'Z', angle);
    // Copied so that the product is not written over one of its own operands.
    const Mtx34 scaled = out;
    Mtx34Concat(&scaled, &rotation, &out);
}

// Compares exactly with the identity values; a layer that matches them all lets SetTexGens use the
// plain generator.
bool MaterialLayer::HasTextureMatrix() const
{
    return angleSpeed != 0.0f || uScale != 1.0f || vScale != 1.0f || uOffset != 0.0f || vOffset != 0.0f;
}
