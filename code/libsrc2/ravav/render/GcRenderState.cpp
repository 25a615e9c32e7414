/*
 * Owns the state the render layer shares, brings it up at start and moves it from frame to frame.
 * GcRenderInit clears the state, starts the emulation, then sets video mode, camera, perspective
 * and vertex formats in that order. GcSetVideoMode replaces the frame buffers to suit the mode it
 * is given, and GcEndFrame submits the commands and switches to the other buffer.
 */
#include "libsrc2/ravav/render/GcRenderState.h"

#include <cstdlib>
#include <cstring>

#include "console/gx/GxCopy.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxVertexState.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcStateCache.h"
#include "libsrc2/ravav/render/GcVertexCodes.h"

GcRenderState GcRender;
// Both locks live outside GcRender, so GcRenderInit leaves them as they are. While this one is
// set, GcSetZMode does nothing.
uint8_t GcZModeLock;
// While set, GcSetDrawState does not reset the cull mode.
uint8_t GcModelCullLock;

namespace {

using namespace gc_vertex;

// Not const, because GcSetVideoMode writes the frame width into whichever mode it is given.
GcVideoMode g_defaultVideoMode = {
    2, 640, 480, 480, 40, 0, 640, 480, 0, 0, 0,
    {{6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}},
    {0, 0, 21, 22, 21, 0, 0},
};


void FreeFrameBuffers()
{
    for (uint8_t*& buffer : GcRender.frameBuffers) {
        std::free(buffer);
        // Cleared so that a second call does not free the same buffer again.
        buffer = nullptr;
    }
    GcRender.currentFrameBuffer = nullptr;
}

// Format 0 is the 2D and immediate-mode format (a 3D switch widens its position), 1 the packed model
// format, 2 the textured 3D format and 3 the untinted multi-texture 2D format.
void SetVertexFormats()
{
    GxSetVertexAttrFormat(0, kPosition, kXY, kF32, 0);
    GxSetVertexAttrFormat(0, kColour0, kRGBA, kRGBA8, 0);
    GxSetVertexAttrFormat(0, kTexCoord0, kST, kF32, 0);
    GxSetVertexAttrFormat(0, kTexCoord0 + 1, kST, kF32, 0);

    GxSetVertexAttrFormat(1, kPosition, kXYZ, kF32, 0);
    // The last argument counts fraction bits: with 6, a signed byte of 64 means 1.0; the texture
    // coordinates below use 10, so 1024 means 1.0.
    GxSetVertexAttrFormat(1, kNormal, 0, kS8, 6);
    GxSetVertexAttrFormat(1, kColour0, kRGBA, kRGBA4, 0);
    GxSetVertexAttrFormat(1, kTexCoord0, kST, kS16, 10);

    GxSetVertexAttrFormat(2, kPosition, kXYZ, kF32, 0);
    GxSetVertexAttrFormat(2, kColour0, kRGBA, kRGBA8, 0);
    GxSetVertexAttrFormat(2, kTexCoord0, kST, kF32, 0);
    GxSetVertexAttrFormat(2, kTexCoord0 + 1, kST, kF32, 0);

    GxSetVertexAttrFormat(3, kPosition, kXY, kF32, 0);
    for (uint32_t coordinate = 0; coordinate < 3; ++coordinate)
        GxSetVertexAttrFormat(3, kTexCoord0 + coordinate, kST, kF32, 0);
}

} // namespace

void GcRenderInit(GcVideoMode* mode)
{
    // Has to come before the reset, which overwrites the buffer pointers.
    FreeFrameBuffers();
    GcRender = GcRenderState{};
    // Makes GcSetZMode send its key even if the cached one happens to match.
    GcCache.force = 1;

    GcRender.projectionMode = kGcNoProjection;
    GcRender.blendPreset = kGcNoBlendPreset;
    GcRender.tevPreset = kGcNoTevPreset;
    GcRender.vertexPreset = kGcNoVertexPreset;
    GcRender.alphaFlag = -1;
    GcRender.colorFlag = 0;
    GcRender.scissor[2] = 640;
    GcRender.scissor[3] = 480;
    GcRender.fogOn = 1;
    GcRender.depth2D = 0.0f;

    // The context, state block, shader templates, the pipeline cache file (skipped when missing), every
    // dirty flag and the texture cache; the program's frame presenter follows its last step.
    GxStartEmulation();

    GcSetVideoMode(mode != nullptr ? mode : &g_defaultVideoMode);
    const Vec3 eye = {0, 0, 0}, target = {0, 0, -1}, up = {0, 1, 0};
    GcSetCamera(&eye, &target, &up);
    GcSetPerspective(45.0f, 4.0f / 3.0f, 1.0f, 65536.0f);
    GcRender.aspectCorrection = 0;
    // With correction off this entry scales nothing, but GcSetScreenCamera still takes its 854
    // width from it.
    GcRender.aspectIndex = 1;
    SetVertexFormats();
}

void GcSetVideoMode(GcVideoMode* mode)
{
    mode->fbWidth = kGcFrameWidth;
    mode->viWidth = kGcFrameWidth;
    // The pointer is kept, not a copy, so the mode must stay alive as long as it is current.
    GcRender.videoMode = mode;
    GcApplyViewport();
    GcApplyScissor();
    GxSetPixelFmt(1, 0);
    GxSetCopyClear(0x00000000u, 0);

    FreeFrameBuffers();
    // Rounds the width up to a multiple of 16, so 650 would become 656; the size then allows two
    // bytes per pixel.
    const uint32_t rowBytes = (uint32_t(mode->fbWidth) + 15) & ~15u;
    GcRender.frameBufferSize = rowBytes * mode->xfbHeight * 2;
    for (uint8_t*& buffer : GcRender.frameBuffers)
        buffer = static_cast<uint8_t*>(std::calloc(GcRender.frameBufferSize, 1));
    GcRender.currentFrameBuffer = GcRender.frameBuffers[1];
}

void GcApplyViewport()
{
    const GcVideoMode* mode = GcRender.videoMode;
    if (mode != nullptr)
        GxSetViewport(0, 0, float(mode->fbWidth), float(mode->efbHeight), 0, 1);
}

void GcEndFrame()
{
    GxCallDrawDoneHook();
    GxSubmitCommands();
    // GcSetVideoMode starts on buffer 1, so the first frame end selects buffer 0 and the next one
    // buffer 1 again.
    GcRender.currentFrameBuffer =
        GcRender.currentFrameBuffer == GcRender.frameBuffers[0] ? GcRender.frameBuffers[1] : GcRender.frameBuffers[0];
    GcRender.frameSwapped = 1;
}

void GcSetSceneFlag(bool on)
{
    // Stored inverted, 0 for on; GcSceneFlag turns it back.
    GcRender.sceneFlag = on ? 0 : 1;
}

bool GcSceneFlag()
{
    return GcRender.sceneFlag == 0;
}
