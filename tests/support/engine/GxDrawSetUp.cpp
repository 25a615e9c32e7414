/*
 * Sets graphics state in three independent groups: view, pixel rules, and vertex layout with its
 * combiner. Each setting stays in force until a later call replaces it.
 */
#include "GxDrawSetUp.h"

#include "console/gx/GxPixelState.h"
#include "console/gx/GxVertexState.h"

void GxSetClipSpaceView(uint32_t width, uint32_t height)
{
    // The third row ignores eye z and gives -0.5 throughout: (0.25, 0.5, 9) becomes (0.25, 0.5,
    // -0.5) with w 1.
    const Mtx44 projection{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, -0.5f}, {0, 0, 0, 1}}};
    const Mtx34 identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
    GxSetProjection(projection, 1);
    GxSetViewport(0, 0, float(width), float(height), 0, 1);
    GxSetScissorRect(0, 0, width, height);
    GxLoadPosMatrix(identity, 0);
    GxSetCurrentMatrix(0);
}

void GxSetFlatDrawState()
{
    GxSetZMode(false, 7, false);
    GxSetBlendEquation(0, 1, 0, 0);
    GxSetColorWriteEnable(true);
    GxSetAlphaWriteEnable(true);
    GxSetCullMode(0);
    GxSetNumChans(1);
    GxSetChannelControl(4, false, 0, 1, 0, 0, 2);
}

void GxSetVertexColourOnly()
{
    // Cleared first, so that attributes enabled by an earlier draw do not stay in the vertex
    // layout.
    GxClearVertexDescriptor();
    GxSetVertexDescriptor(9, 1);
    GxSetVertexDescriptor(11, 1);
    GxSetVertexAttrFormat(0, 9, 1, 4, 0);
    GxSetVertexAttrFormat(0, 11, 1, 5, 0);
    GxSetTexGenCount(0);
    GxSetTevStageCount(1);
    GxSetTevModulate();
    GxSetTevStageOrder(0, 255, 255, 4);
    GxSetTevColorInputs(0, 15, 15, 15, 10);
    GxSetTevAlphaInputs(0, 7, 7, 7, 5);
}
