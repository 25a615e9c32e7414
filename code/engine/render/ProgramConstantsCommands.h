#pragma once
// The render commands that select a built-in screen program set-up by its state key (ScreenPrograms::Apply)
// and bind its constant blocks: each block is written through the owner's constant ring and bound to
// slot 0 of its stage with the first constant and count that the write gave. A stage without a block in
// the command keeps the block bound before. The key is kept as two 32-bit halves, low first.
//
// Four forms by their blocks: vertex 80 bytes only (96-byte command), vertex 80 with pixel 112 (208),
// vertex 80 with pixel 144 (240), pixel 144 only (160).
#include <cstdint>
#include <cstring>

#include "engine/render/RenderCommand.h"

class ScreenPrograms;

// Apply(key), then writes and binds the blocks present; a null program set does nothing.
void ApplyProgramConstants(ScreenPrograms* programs, uint64_t key, const void* vertexBlock, uint32_t vertexBytes,
                           const void* pixelBlock, uint32_t pixelBytes);

template <uint32_t VertexBytes, uint32_t PixelBytes>
class ProgramConstantsCommand final : public RenderCommand {
public:
    static_assert(VertexBytes % 16 == 0 && PixelBytes % 16 == 0 && VertexBytes + PixelBytes != 0);

    // A null block leaves that block zero.
    ProgramConstantsCommand(ScreenPrograms* programs, uint64_t key, const void* vertexBlock, const void* pixelBlock)
        : programs(programs), keyLow(uint32_t(key)), keyHigh(uint32_t(key >> 32))
    {
        memset(blocks, 0, sizeof(blocks));
        if (VertexBytes != 0 && vertexBlock != nullptr)
            memcpy(blocks, vertexBlock, VertexBytes);
        if (PixelBytes != 0 && pixelBlock != nullptr)
            memcpy(reinterpret_cast<uint8_t*>(blocks) + VertexBytes, pixelBlock, PixelBytes);
    }

    uint32_t Execute() override
    {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(blocks);
        ApplyProgramConstants(programs, uint64_t(keyHigh) << 32 | keyLow, bytes, VertexBytes, bytes + VertexBytes,
                              PixelBytes);
        return sizeof(*this);
    }

private:
    ScreenPrograms* programs;
    uint32_t keyLow;
    uint32_t keyHigh;
    uint32_t blocks[(VertexBytes + PixelBytes) / 4];
};

using VertexProgramConstantsCommand = ProgramConstantsCommand<80, 0>;
using ScreenProgramConstantsCommand = ProgramConstantsCommand<80, 112>;
using BlurProgramConstantsCommand = ProgramConstantsCommand<80, 144>;
using BlurPixelConstantsCommand = ProgramConstantsCommand<0, 144>;

static_assert(sizeof(VertexProgramConstantsCommand) == 96 && sizeof(ScreenProgramConstantsCommand) == 208
                  && sizeof(BlurProgramConstantsCommand) == 240 && sizeof(BlurPixelConstantsCommand) == 160,
              "the sizes the commands are posted and walked with");
