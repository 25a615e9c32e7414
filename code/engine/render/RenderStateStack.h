#pragma once
// A byte stack onto which the render thread saves bound pipeline state before a pass that changes it
// (a frame-buffer copy, a movie frame) and from which it restores it afterwards. Groups, by flag: the 16
// pixel-shader views (1), the 16 pixel-shader samplers (2), the geometry shader (4) and the rasterizer
// state (8). A push stores the groups it saves in that order with the flags last; a pop reads the flags
// and restores the groups in the reverse order, giving up the references the push took.
//
// Render thread only (the owner constructs and destroys it elsewhere, when no command is pending).
#include <cstdint>
#include <vector>

#include "engine/render/RenderCommand.h"
#include "platform/d3d11/D3D11.h"

class RenderStateStack {
public:
    static constexpr uint32_t kPixelViews = 0x1;
    static constexpr uint32_t kPixelSamplers = 0x2;
    static constexpr uint32_t kGeometryShader = 0x4;
    static constexpr uint32_t kRasterizer = 0x8;
    static constexpr uint32_t kSlotCount = 16;

    RenderStateStack() { bytes.reserve(128); }
    // Releases whatever is still saved.
    ~RenderStateStack();
    RenderStateStack(const RenderStateStack&) = delete;
    RenderStateStack& operator=(const RenderStateStack&) = delete;

    // Saves the flagged groups from the context and, with clear, unbinds them there.
    void Push(ID3D11DeviceContext* context, uint32_t flags, bool clear);
    // Restores what the last push saved; an empty stack changes nothing.
    void Pop(ID3D11DeviceContext* context);

    uint32_t Depth() const { return uint32_t(bytes.size()); }

private:
    template <typename T>
    void PushPointers(T* const* objects, uint32_t count);
    template <typename T>
    void PopPointers(T** objects, uint32_t count);
    // Takes the next entry off the stack and releases what it holds, restoring nothing.
    void Discard();

    std::vector<uint8_t> bytes;
};

class PushRenderStateCommand final : public RenderCommand {
public:
    PushRenderStateCommand(RenderStateStack* stack, uint32_t flags, bool clear)
        : stack(stack), flags(flags), clear(clear ? 1 : 0)
    {
    }
    uint32_t Execute() override;

private:
    RenderStateStack* stack;
    uint32_t flags;
    uint8_t clear;
};

class PopRenderStateCommand final : public RenderCommand {
public:
    explicit PopRenderStateCommand(RenderStateStack* stack) : stack(stack) {}
    uint32_t Execute() override;

private:
    RenderStateStack* stack;
};

static_assert(sizeof(PushRenderStateCommand) == 16 && sizeof(PopRenderStateCommand) == 8,
              "the sizes the commands are posted and walked with");
