#pragma once
// The render commands that GpuTexture posts. Both hold their textures without a count: the textures'
// owners keep them until the commands have run (release through the frame-delayed call queue).
#include <cstdint>

#include "engine/render/RenderCommand.h"

class GpuTexture;

// CopyResource (destination texture, source texture).
class CopyTextureCommand final : public RenderCommand {
public:
    CopyTextureCommand(GpuTexture* source, GpuTexture* destination) : source(source), destination(destination) {}
    uint32_t Execute() override;

private:
    GpuTexture* source;
    GpuTexture* destination;
};

// PSSetShaderResources (slot, 1, the texture's view).
class BindTextureCommand final : public RenderCommand {
public:
    BindTextureCommand(GpuTexture* texture, uint32_t slot) : texture(texture), slot(slot) {}
    uint32_t Execute() override;

private:
    GpuTexture* texture;
    uint32_t slot;
};

static_assert(sizeof(CopyTextureCommand) == 12 && sizeof(BindTextureCommand) == 12,
              "the sizes the commands are posted and walked with");
