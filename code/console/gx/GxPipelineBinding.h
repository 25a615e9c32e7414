#pragma once
// After a pipeline change: the emulated state packed into the three constant blocks the generated shaders
// read, placed in the vertex ring, and five small render commands that bind the programs and upload the
// blocks on the render thread. Commands carry plain program pointers; the pipeline table keeps every
// program alive, and shader cache entries never move, so the render thread may read them while the main
// thread builds new pipelines.
#include <cstdint>

#include "engine/render/RenderCommand.h"

struct GxStateBlock;
struct GxVertexConstants;
struct GxPixelConstants;
struct GxVertexShaderKey;
class GxVertexProgram;
class GxPixelProgram;
class GraphicsContext;

constexpr uint32_t kGxVertexConstantBytes = 3232;
constexpr uint32_t kGxPixelConstantBytes = 272;
constexpr uint32_t kGxGeometryConstantBytes = 16;

struct GxBindVertexProgramCommand final : RenderCommand {
    explicit GxBindVertexProgramCommand(GxVertexProgram* program) : program(program) {}
    uint32_t Execute() override;
    GxVertexProgram* program;
};

struct GxVertexConstantsCommand final : RenderCommand {
    GxVertexConstantsCommand(GxVertexProgram* program, const uint8_t* data) : program(program), data(data) {}
    uint32_t Execute() override;
    GxVertexProgram* program;
    const uint8_t* data;
};

struct GxGeometryConstantsCommand final : RenderCommand {
    GxGeometryConstantsCommand(GxVertexProgram* program, const uint8_t* data) : program(program), data(data) {}
    uint32_t Execute() override;
    GxVertexProgram* program;
    const uint8_t* data;
};

struct GxBindPixelProgramCommand final : RenderCommand {
    explicit GxBindPixelProgramCommand(GxPixelProgram* program) : program(program) {}
    uint32_t Execute() override;
    GxPixelProgram* program;
};

struct GxPixelConstantsCommand final : RenderCommand {
    GxPixelConstantsCommand(GxPixelProgram* program, const uint8_t* data) : program(program), data(data) {}
    uint32_t Execute() override;
    GxPixelProgram* program;
    const uint8_t* data;
};

// The constant ring the upload commands write through; until it is set they upload nothing.
void GxSetGraphicsContext(GraphicsContext* graphics);
// Where commands are placed: payload storage of the given size in the render loop's open block, or null.
// By default the render loop's BeginBatchCommand; tests substitute their own.
using GxCommandAllocator = void* (*)(uint32_t size);
void GxSetCommandAllocator(GxCommandAllocator allocator);
// Storage for a command through the current allocator, or null; and the constant ring's owner, or null.
void* GxPlaceCommand(uint32_t size);
GraphicsContext* GxGetGraphicsContext();

// After the batch flush, when GxUpdatePipelineKey asked for it: binds the programs on a key change and
// uploads every constant block whose dirty flag is set, then clears the key flags.
void GxApplyPipeline();
void GxApplyVertexSide(GxVertexProgram* program, const GxVertexShaderKey& key, GxVertexConstants& constants,
                       bool keyChanged);
// Fill blocks of kGxVertexConstantBytes and kGxPixelConstantBytes.
void GxPackVertexConstants(uint8_t* destination, const GxVertexConstants& constants, const GxVertexShaderKey& key);
void GxPackPixelConstants(uint8_t* destination, const GxPixelConstants& constants);
// The geometry block of a point or line primitive.
void GxPackGeometryConstants(uint8_t* destination, const GxVertexConstants& constants, uint32_t primitive);
