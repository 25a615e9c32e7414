#pragma once
// Frame-buffer copies into textures with their optional clear, the copy settings, the draw-done entry
// points, the debug sphere and the entry points kept only so that game code written against the console
// interface links and runs: fixed-answer getters and entry points without effect. Main thread only,
// except the clear command's execution.
#include <cstdint>

#include "engine/render/RenderCommand.h"
#include "platform/d3d11/D3D11.h"

class GxContext;
class GxTexObject;

// Clears the target and depth bound to output slot 0: colour to the copy clear colour, depth (never the
// stencil) to 1 - clear depth, since the emulation draws with a reversed depth range.
struct GxCopyClearCommand final : RenderCommand {
    GxCopyClearCommand(GxContext* context, const float colour[4], float depth)
        : context(context), colour{colour[0], colour[1], colour[2], colour[3]}, depth(depth)
    {
    }
    uint32_t Execute() override;

    GxContext* context;
    float colour[4];
    float depth;
};

// The frame presenter's copy of the bound target's rectangle (left, top, right, bottom) into a texture
// object; it flushes the open batch first and resets the frame state after. Installed by the application.
using GxFrameCopier = void (*)(const uint32_t rect[4], ID3D11RenderTargetView* view, GxTexObject* texture,
                               uint32_t format, uint32_t source);
void GxSetFrameCopier(GxFrameCopier copier);

// Copy settings. The source is kept as the rectangle (left, top, left + width, top + height) in the frame's
// device pixels, each of the four given values taken to its low 16 bits.
void GxSetTexCopySrc(uint32_t left, uint32_t top, uint32_t width, uint32_t height);
void GxSetTexCopyDst(uint32_t width, uint32_t height, uint32_t format, bool mipmap);
// The depth passed is not used: the next clear clears depth to far.
void GxSetCopyClear(uint32_t rgba, uint32_t depth);
void GxSetCopyClearFloat(float r, float g, float b, float a);
void GxSetDispCopyDst(uint32_t value, uint32_t unused);
// The frame buffer's pixel and depth formats; copies read depth while the pixel format is 3.
void GxSetPixelFmt(uint32_t pixelFormat, uint32_t zFormat);
// Copies the frame into texture (a texture object, or anything else, which is ignored) and, with clear,
// posts the clear. Does not submit the command block.
void GxCopyTex(void* texture, bool clear, uint32_t source);

// Draw-done: the hook, when one is set, then a submit of the render loop's open command block.
using GxDrawDoneHook = void (*)();
void GxDrawDone();
void GxSubmitCommands();
void GxCallDrawDoneHook();
GxDrawDoneHook GxSetDrawDoneHook(GxDrawDoneHook hook);

// A unit sphere of 16 rings of 16 points drawn as quads in vertex format 0; nothing in the game calls it.
void GxDrawDebugSphere();
