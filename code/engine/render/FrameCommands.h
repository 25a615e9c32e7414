#pragma once
// The render commands through which the frame presenter drives the frame targets, resolves, target
// rectangles, samplers and blits on the render thread. Each acts on the render device's immediate context
// (engine/render/GpuTexture.h, TextureContext) and does nothing without one.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTargets.h"
#include "platform/d3d11/D3D11.h"

class ScreenPrograms;

// The frame presenter's multisampled pair: the colour target and the depth target the frame is drawn into.
struct FrameTargets {
    RefPtr<ColorTarget> color;
    RefPtr<DepthTarget> depth;
};

// Binds the colour view with the depth view; clears colour to (0, 0, 0, 1) and depth (only) to 0.0.
class ClearFrameTargetsCommand final : public RenderCommand {
public:
    explicit ClearFrameTargetsCommand(FrameTargets* targets) : targets(targets) {}
    uint32_t Execute() override;

private:
    FrameTargets* targets;
};

// Clears the colour view to the colour and the depth view (depth only) to 1 - z.
class ClearFrameTargetsToCommand final : public RenderCommand {
public:
    ClearFrameTargetsToCommand(FrameTargets* targets, const float colour[4], float z);
    uint32_t Execute() override;

private:
    FrameTargets* targets;
    float colour[4];
    float z;
};

// Resolves subresource 0 of source (format 87) into subresource 0 of the destination, or, with toTexture
// clear, into the back buffer of the window target current when the command runs; then gives up its
// reference to source. Source is counted from construction.
class ResolveToWindowCommand final : public RenderCommand {
public:
    ResolveToWindowCommand(ID3D11Resource* source, ID3D11Resource* destination, bool toTexture);
    ~ResolveToWindowCommand() override;
    uint32_t Execute() override;

private:
    ID3D11Resource* source;
    ID3D11Resource* destination; // not counted: its owner keeps it until the command has run
    uint32_t toTexture;
};

// Resolves subresource 0 of source into subresource 0 of destination in format 87; both are counted
// from construction and given up after the resolve.
class ResolveTexturesCommand final : public RenderCommand {
public:
    ResolveTexturesCommand(ID3D11Resource* source, ID3D11Resource* destination);
    ~ResolveTexturesCommand() override;
    uint32_t Execute() override;

private:
    ID3D11Resource* source;
    ID3D11Resource* destination;
};

struct TargetRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Binds the view with no depth view and the viewport {left, top, right - left, bottom - top}, depth 0 to
// 1. The view is counted from construction to destruction.
class SetTargetRectCommand final : public RenderCommand {
public:
    SetTargetRectCommand(const TargetRect& rect, ID3D11RenderTargetView* view);
    ~SetTargetRectCommand() override;
    uint32_t Execute() override;

private:
    TargetRect rect;
    ID3D11RenderTargetView* view;
};

// Binds sampler table entry index of the program set to a pixel-shader sampler slot.
class SetSamplerCommand final : public RenderCommand {
public:
    SetSamplerCommand(ScreenPrograms* programs, uint32_t slot, uint32_t index)
        : programs(programs), slot(slot), index(index)
    {
    }
    uint32_t Execute() override;

private:
    ScreenPrograms* programs;
    uint32_t slot;
    uint32_t index;
};

// Unbinds the shader view of a pixel-shader slot. The first word is kept for the layout and not read.
class UnbindTextureCommand final : public RenderCommand {
public:
    explicit UnbindTextureCommand(uint32_t slot) : slot(slot) {}
    uint32_t Execute() override;

private:
    uint32_t unused = 0;
    uint32_t slot;
};

// Draws a source rectangle of its texture into a destination rectangle at a depth. The movie player's
// blitter implements it.
class Blitter {
public:
    virtual ~Blitter() = default;
    virtual void Blit(const TargetRect& source, const TargetRect& destination, float depth) = 0;
};

class BlitRectCommand final : public RenderCommand {
public:
    BlitRectCommand(Blitter* blitter, const TargetRect& source, const TargetRect& destination, float depth)
        : blitter(blitter), source(source), destination(destination), depth(depth)
    {
    }
    uint32_t Execute() override;

private:
    Blitter* blitter;
    TargetRect source;
    TargetRect destination;
    float depth;
};

static_assert(sizeof(ClearFrameTargetsCommand) == 8 && sizeof(ClearFrameTargetsToCommand) == 28
                  && sizeof(ResolveToWindowCommand) == 16 && sizeof(ResolveTexturesCommand) == 12
                  && sizeof(SetTargetRectCommand) == 24 && sizeof(SetSamplerCommand) == 16
                  && sizeof(UnbindTextureCommand) == 12 && sizeof(BlitRectCommand) == 44,
              "the sizes the commands are posted and walked with");
