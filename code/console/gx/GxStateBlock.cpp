/*
 * Holds the process-wide pointers to the state block and context, and puts the emulated state at
 * its defaults. GxSetInstances must install a pair before GxState or GxCtx is called, as both
 * dereference without a check; the GxInstalled functions return the bare pointers, which may be
 * null. Changes made here only raise dirty flags, and nothing here uploads.
 */
#include "console/gx/GxStateBlock.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "console/gx/GxScreen.h"

namespace {

GxStateBlock* g_state = nullptr;
GxContext* g_context = nullptr;
GxScreenMetrics g_screen;

} // namespace

const GxScreenMetrics& GxGetScreenMetrics()
{
    return g_screen;
}

void GxSetScreenMetrics(const GxScreenMetrics& metrics)
{
    g_screen = metrics;
}

GxStateBlock& GxState()
{
    return *g_state;
}

GxContext& GxCtx()
{
    return *g_context;
}

GxContext* GxInstalledContext()
{
    return g_context;
}

GxStateBlock* GxInstalledState()
{
    return g_state;
}

void GxSetInstances(GxContext* context, GxStateBlock* state)
{
    g_context = context;
    g_state = state;
}

GxStateBlock* GxAllocateStateBlock()
{
    // aligned_alloc wants a size that is a multiple of the alignment, which sizeof guarantees.
    // Placement new without parentheses runs the member constructors but does not zero the plain
    // fields.
    void* memory = std::aligned_alloc(alignof(GxStateBlock), sizeof(GxStateBlock));
    return new (memory) GxStateBlock;
}

// Selectors 0 and 1 write red, green and blue, 2 and 3 alpha alone, 4 and 5 all four bytes; the
// lower of each two means channel 0. Selector 3 thus changes only pair[1].a. Another selector
// writes nothing, yet the constants still become dirty.
void GxVertexConstants::SetChannelColor(uint32_t selector, GxColor color, GxColor pair[2])
{
    switch (selector) {
    case 0:
    case 1:
        pair[selector].r = color.r;
        pair[selector].g = color.g;
        pair[selector].b = color.b;
        break;
    case 2:
    case 3:
        pair[selector - 2].a = color.a;
        break;
    case 4:
    case 5:
        pair[selector - 4] = color;
        break;
    default:
        break;
    }
    dirty = 1;
}

void GxStateBlock::ResetPipelineState()
{
    GxVertexConstants& v = vertex;
    v.dirty = 1;
    std::memset(v.arrayBases, 0, sizeof(v.arrayBases));
    std::memset(v.arrayStrides, 0, sizeof(v.arrayStrides));
    std::memset(v.vertexDescriptor, 0, sizeof(v.vertexDescriptor));
    std::memset(v.formatCounts, 0, sizeof(v.formatCounts));
    std::memset(v.formatTypes, 0, sizeof(v.formatTypes));
    std::memset(v.formatFractions, 0, sizeof(v.formatFractions));
    v.texGenCount = 0;
    std::memset(v.texGens, 0, sizeof(v.texGens));
    std::memset(v.channelControls, 0, sizeof(v.channelControls));
    v.projectionType = 0;
    std::memset(v.projection, 0, sizeof(v.projection));
    std::memset(v.matrices, 0, sizeof(v.matrices));
    // Rows 60 to 62 become a 3x4 identity, and this must follow the memset that would wipe it: row
    // 61 is 0, 1, 0, 0.
    for (uint32_t i = 0; i < 3; ++i)
        v.matrices[kGxIdentityMatrix + i][i] = 1.0f;
    std::memset(v.normalMatrices, 0, sizeof(v.normalMatrices));
    std::memset(v.postMatrices, 0, sizeof(v.postMatrices));
    const GxColor opaqueBlack = {0, 0, 0, 255};
    v.ambient[0] = opaqueBlack;
    v.ambient[1] = opaqueBlack;
    v.material[0] = opaqueBlack;
    std::memset(v.lights, 0, sizeof(v.lights));
    // Compares first, so a reset that finds the sizes and offset modes already at their defaults
    // leaves primitiveSizeDirty as it was.
    if (v.pointSize != 6 || v.lineWidth != 6 || v.pointTexOffsetMode != 0 || v.lineTexOffsetMode != 0) {
        v.pointSize = 6;
        v.lineWidth = 6;
        v.pointTexOffsetMode = 0;
        v.lineTexOffsetMode = 0;
        v.primitiveSizeDirty = 1;
    }

    GxPixelConstants& p = pixel;
    p.dirty = 1;
    std::memset(p.tevRegisters, 0, sizeof(p.tevRegisters));
    std::memset(p.konstColors, 0, sizeof(p.konstColors));
    p.dstAlpha = 0;
    p.indirectStageCount = 0;
    std::memset(p.indirectStages, 0, sizeof(p.indirectStages));
    p.tevStageCount = 0;
    std::memset(p.tevStages, 0, sizeof(p.tevStages));
    p.swapTables = 0xE4E4E4E4u;
    std::memset(p.fogRange, 0, sizeof(p.fogRange));
    std::memset(p.fogColor, 0, sizeof(p.fogColor));

    GxResetVertexKey(vertexKey);
    GxResetPixelKey(pixelKey);
    current = GxPipeline();
}

void GxStateBlock::MarkAllDirty()
{
    vertexKey.dirty = 1;
    vertex.dirty = 1;
    vertex.primitiveSizeDirty = 1;
    pixelKey.dirty = 1;
    pixel.dirty = 1;
}
