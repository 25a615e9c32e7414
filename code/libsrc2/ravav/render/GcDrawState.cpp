/*
 * Turns small preset numbers and packed keys into calls on the graphics emulation, and skips a
 * call when the recorded value already matches. GcSetDrawState first overwrites the records with
 * unset markers, sends the fixed state, then lets the single setters run as if everything had
 * changed. Those setters share GcRender and GcCache with the projection code, which calls back
 * here for scissor and depth mode. Depth is therefore set last, after the projection switch has
 * asked for its own depth key.
 */
#include "libsrc2/ravav/render/GcDrawState.h"

#include "console/gx/GxPixelState.h"
#include "console/gx/GxVertexState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcStateCache.h"
#include "libsrc2/ravav/render/GcTevPreset.h"
#include "libsrc2/ravav/render/GcVertexCodes.h"

namespace {

using namespace gc_vertex;

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Channel and function codes of the emulation's lighting.
constexpr uint32_t kWholeChannel0 = 4;
constexpr uint32_t kSourceVertex = 1;
constexpr uint32_t kDiffuseNone = 0;
constexpr uint32_t kAttenuationNone = 2;
constexpr uint32_t kCompareAlways = 7;
constexpr uint32_t kLogicOr = 1;

struct BlendEquation {
    uint32_t type, source, destination;
};

// Additive, subtractive, multiply, alpha blend, off.
constexpr BlendEquation kBlendPresets[5] = {{1, 4, 1}, {3, 4, 1}, {1, 0, 2}, {1, 4, 5}, {0, 4, 1}};

struct VertexAttribute {
    uint32_t attribute, mode;
};

constexpr uint32_t kDirect = 1;
// The stream carries a 16-bit index into a vertex array instead of the value itself.
constexpr uint32_t kIndex16 = 3;
constexpr uint32_t kPositionMatrixIndex = 0;
constexpr uint32_t kTex6MatrixIndex = 7;
constexpr uint32_t kTex7MatrixIndex = 8;

// Slots past count are zero-filled, and a zero slot reads as attribute 0, the position matrix
// index, so count must match the entries listed.
struct VertexPreset {
    VertexAttribute attributes[6];
    uint32_t count;
};

// 0 to 2 are the immediate-mode layouts, 3 to 6 the model layouts (skinned, skinned with colour, rigid,
// rigid with colour) and 7 textured positions without colour.
constexpr VertexPreset kVertexPresets[8] = {
    {{{kPosition, kDirect}, {kColour0, kDirect}}, 2},
    {{{kPosition, kDirect}, {kColour0, kDirect}, {kTexCoord0, kDirect}}, 3},
    {{{kPosition, kDirect}, {kColour0, kDirect}, {kTexCoord0, kDirect}, {kTexCoord1, kDirect}}, 4},
    {{{kPositionMatrixIndex, kDirect},
      {kTex6MatrixIndex, kDirect},
      {kPosition, kIndex16},
      {kNormal, kDirect},
      {kTexCoord0, kDirect}},
     5},
    {{{kPositionMatrixIndex, kDirect},
      {kTex7MatrixIndex, kDirect},
      {kPosition, kIndex16},
      {kNormal, kDirect},
      {kColour0, kIndex16},
      {kTexCoord0, kDirect}},
     6},
    {{{kPosition, kIndex16}, {kNormal, kDirect}, {kTexCoord0, kDirect}}, 3},
    {{{kPosition, kIndex16}, {kNormal, kDirect}, {kColour0, kIndex16}, {kTexCoord0, kDirect}}, 4},
    {{{kPosition, kDirect}, {kTexCoord0, kDirect}}, 2},
};

} // namespace

void GcSetDrawState(int32_t projectionMode, int32_t blendPreset, int32_t tevPreset, int32_t alphaFlag,
                    int32_t vertexPreset)
{
    GcDropStateCaches();
    for (GcTexture*& texture : GcRender.boundTextures)
        texture = GcUnrecordedTexture();
    // Without these markers a setter asked for the value it already holds would return early and
    // send nothing.
    GcRender.projectionMode = kGcNoProjection;
    GcRender.blendPreset = kGcNoBlendPreset;
    GcRender.vertexPreset = kGcNoVertexPreset;
    GcRender.tevPreset = kGcNoTevPreset;
    GcRender.tevColorScale = 0;
    GcRender.alphaFlag = kGcAlphaFlagUnset;

    // Stored only: the projection switch below sends it.
    if (const GcVideoMode* mode = GcRender.videoMode) {
        GcRender.scissor[0] = 0;
        GcRender.scissor[1] = 0;
        GcRender.scissor[2] = mode->fbWidth;
        GcRender.scissor[3] = mode->efbHeight;
    }
    if (GcModelCullLock == 0)
        GcSetCullMode(0);
    // Both comparisons pass whatever the alpha is, so the alpha test drops no pixel.
    GcSetAlphaCompare(kCompareAlways, 0, kLogicOr, kCompareAlways, 0);
    GxSetColorWriteEnable(true);
    GcSetNumChans(1);
    GcSetChanAmbColor(kWholeChannel0, kOpaqueWhite);
    GcSetChanMatColor(kWholeChannel0, kOpaqueWhite);
    // Lighting is off and the material comes from the vertex, so the channel passes the vertex
    // colour through.
    GcSetChanCtrl(kWholeChannel0, false, kSourceVertex, kSourceVertex, 0, kDiffuseNone, kAttenuationNone);
    GcApplyFog();
    GcApplyViewport();

    if (projectionMode != GcRender.projectionMode)
        GcSetProjectionMode(projectionMode);
    if (blendPreset != GcRender.blendPreset)
        GcSetBlendPreset(blendPreset);
    if (tevPreset != GcRender.tevPreset) {
        GcRender.tevPreset = tevPreset;
        GcApplyTevPreset();
    }
    if (vertexPreset != GcRender.vertexPreset)
        GcSetVertexPreset(vertexPreset);
    GcRender.alphaFlag = alphaFlag;
    // Applied again because the first pass ran with the alpha flag still unset.
    GcApplyTevPreset();

    if (projectionMode == 0) {
        GcRender.zState[0] = 1;
        GcRender.zState[1] = 1;
        // The projection switch asks for 0x301, a test without writing; this key adds bit 16 so
        // that 3D draws also write depth. Sent before that switch, it would be overridden.
        GcSetZMode(0x10301);
    } else if (projectionMode == 1) {
        GcRender.zState[0] = 0;
        GcRender.zState[1] = 0;
        GcSetZMode(0x300);
    }
}

void GcSetScissor(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom)
{
    uint32_t* stored = GcRender.scissor;
    if (stored[0] == left && stored[1] == top && stored[2] == right && stored[3] == bottom)
        return;
    stored[0] = left;
    stored[1] = top;
    stored[2] = right;
    stored[3] = bottom;
    // The emulation takes a size, not the far corner: 10, 20, 110, 70 is sent as 100 by 50. The
    // differences are unsigned, so right and bottom must not be less than left and top.
    GxSetScissorRect(left, top, right - left, bottom - top);
}

void GcApplyScissor()
{
    if (GcRender.videoMode == nullptr)
        return;
    const uint32_t* s = GcRender.scissor;
    GxSetScissorRect(s[0], s[1], s[2] - s[0], s[3] - s[1]);
}

void GcSetZMode(uint32_t key)
{
    // Returns before the key is recorded, so a request made under the lock does not hide the same
    // one made after it.
    if (GcZModeLock != 0)
        return;
    // Keys are compared as given: 0x100 and 0x300 both end as test off with comparison 7, yet
    // count as different.
    if (!GcCache.force && GcCache.depthKey == key)
        return;
    GcCache.depthKey = key;
    const bool test = (key & 0xFF) != 0;
    const uint32_t comparison = test ? (key >> 8) & 0xFF : 7;
    GxSetZMode(test, comparison, (key >> 16 & 1) != 0);
}

void GcSetZState(bool test, bool write, uint32_t comparison)
{
    // The pair is stored even when the lock or the cache stops the call. The comparison must fit
    // one byte or it would spill into the write bit; test on, write off, comparison 3 packs to
    // 0x301.
    GcRender.zState[0] = test ? 1 : 0;
    GcRender.zState[1] = write ? 1 : 0;
    GcSetZMode((test ? 1u : 0u) | comparison << 8 | (write ? 1u : 0u) << 16);
}

void GcSetBlendPreset(int32_t preset)
{
    if (preset == GcRender.blendPreset)
        return;
    GcRender.blendPreset = preset;
    if (preset >= 0 && preset <= 4) {
        const BlendEquation& e = kBlendPresets[preset];
        GxSetBlendEquation(e.type, e.source, e.destination, 15);
    }
}

void GcSetVertexPreset(int32_t preset)
{
    if (preset == GcRender.vertexPreset)
        return;
    GcRender.vertexPreset = preset;
    if (preset < 0 || preset > 7)
        return;
    // Cleared first, or attributes of the previous layout would stay: going from preset 2 to 0
    // would keep both texture coordinates.
    GxClearVertexDescriptor();
    const VertexPreset& p = kVertexPresets[preset];
    for (uint32_t i = 0; i < p.count; ++i)
        GxSetVertexDescriptor(p.attributes[i].attribute, p.attributes[i].mode);
}
