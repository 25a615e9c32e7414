/*
 * Carries emulated state to the GPU in two steps. GxApplyPipeline packs changed constants into
 * ring memory and posts commands that point at them; when the render loop runs a command, its
 * Execute binds shaders or uploads the block. Both steps meet in two globals: the allocator, which
 * decides where commands go, and the graphics context, which the uploads write through. The byte
 * offsets used by the packing functions are a contract with the generated shaders, so the two must
 * change together.
 */
#include "console/gx/GxPipelineBinding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

#include "console/gx/GxContext.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxStateBlock.h"
#include "engine/app/RenderLoop.h"
#include "engine/render/GraphicsContext.h"

namespace {

GraphicsContext* g_graphics = nullptr;

void* PostToRenderLoop(uint32_t size)
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr ? loop->BeginBatchCommand(kRenderCommandObject, size) : nullptr;
}

GxCommandAllocator g_allocator = PostToRenderLoop;

// Builds the command in place in the allocator's storage. When the allocator returns null the
// command is dropped and the caller is not told.
template <typename T, typename... Args>
void Post(Args... args)
{
    if (void* payload = g_allocator(sizeof(T)))
        new (payload) T(args...);
}

// Offsets inside the vertex block.
constexpr uint32_t kProjectionOffset = 0;
// The offsets follow from the sizes: 60 post-transform rows of 16 bytes end at 1552 + 960 = 2512,
// four colors at 2576, eight lights of 80 bytes at 3216, and the last row at 3232, the size of the
// block.
constexpr uint32_t kPostRowsOffset = 1552;
// Reaches 48 bytes past kPostRowsOffset, which takes in the three rows of post-transform matrix
// 64.
constexpr uint32_t kFirstCopyBytes = 1600;
constexpr uint32_t kColorsOffset = 2512;
constexpr uint32_t kLightsOffset = 2576;
constexpr uint32_t kLightBytes = 80;
constexpr uint32_t kViewportRowOffset = 3216;

void PutFloats(uint8_t* destination, uint32_t offset, const float* values, uint32_t n)
{
    std::memcpy(destination + offset, values, n * sizeof(float));
}

void PutColor(uint8_t* destination, uint32_t offset, GxColor color)
{
    const float rgba[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    PutFloats(destination, offset, rgba, 4);
}

// Copies the bits instead of casting the pointer, which would break the aliasing rules. Constants
// given this way keep their exact bit pattern.
float FromBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

ID3D11DeviceContext* ImmediateContext()
{
    return GxCtx().immediateContext;
}

// Shader must be the interface that belongs to the cache's stage, because the cast is unchecked. A
// missing cache or entry gives null, and binding null switches the stage off; this is how a
// program without a geometry shader removes the one bound before it.
template <typename Shader>
Shader* ShaderOf(const GxShaderCache* cache, int32_t index)
{
    const GxShaderCacheEntry* entry = cache != nullptr ? cache->Entry(index) : nullptr;
    return entry != nullptr ? static_cast<Shader*>(entry->shader) : nullptr;
}

float TexOffsetScale(uint32_t mode)
{
    // Indexed by mode: 3 gives a quarter, and 6 or more gives 0 like mode 0.
    static const float kScales[6] = {0.0f, 1.0f / 16, 1.0f / 8, 1.0f / 4, 1.0f / 2, 1.0f};
    return mode < 6 ? kScales[mode] : 0.0f;
}

} // namespace

void GxSetGraphicsContext(GraphicsContext* graphics)
{
    g_graphics = graphics;
}

void* GxPlaceCommand(uint32_t size)
{
    return g_allocator(size);
}

GraphicsContext* GxGetGraphicsContext()
{
    return g_graphics;
}

void GxSetCommandAllocator(GxCommandAllocator allocator)
{
    // Null restores the default, so g_allocator can be called without a check.
    g_allocator = allocator != nullptr ? allocator : PostToRenderLoop;
}

uint32_t GxBindVertexProgramCommand::Execute()
{
    ID3D11DeviceContext* context = ImmediateContext();
    context->VSSetShader(ShaderOf<ID3D11VertexShader>(program->vertexCache, program->vertexIndex), nullptr, 0);
    context->GSSetShader(ShaderOf<ID3D11GeometryShader>(program->geometryCache, program->geometryIndex), nullptr, 0);
    context->IASetInputLayout(program->inputLayout);
    return sizeof(*this);
}

uint32_t GxVertexConstantsCommand::Execute()
{
    if (g_graphics != nullptr)
        g_graphics->BindVertexConstants(g_graphics->Constants().WriteConstants(data, kGxVertexConstantBytes));
    return sizeof(*this);
}

uint32_t GxGeometryConstantsCommand::Execute()
{
    if (g_graphics != nullptr)
        g_graphics->BindGeometryConstants(g_graphics->Constants().WriteConstants(data, kGxGeometryConstantBytes));
    return sizeof(*this);
}

uint32_t GxBindPixelProgramCommand::Execute()
{
    ImmediateContext()->PSSetShader(ShaderOf<ID3D11PixelShader>(program->pixelCache, program->pixelIndex), nullptr, 0);
    return sizeof(*this);
}

uint32_t GxPixelConstantsCommand::Execute()
{
    if (g_graphics != nullptr)
        g_graphics->BindPixelConstants(g_graphics->Constants().WriteConstants(data, kGxPixelConstantBytes));
    return sizeof(*this);
}

// Writes just the parts that the key uses. Other post-transform rows and lights keep whatever the
// ring memory held, so a block packed for one key does not serve another key that uses more of
// them.
void GxPackVertexConstants(uint8_t* destination, const GxVertexConstants& constants, const GxVertexShaderKey& key)
{
    // Projection, matrix memory, normal matrix memory and post-transform matrix 64 lie in this order.
    static_assert(offsetof(GxVertexConstants, postMatrices) - offsetof(GxVertexConstants, projection) == kPostRowsOffset);
    std::memcpy(destination, constants.projection, kFirstCopyBytes);

    // Post-transform rows of the generators in use, beyond matrix 64 and short of the identity (125).
    const uint32_t generators = std::min<uint32_t>((key.flags >> 1) & 15, 8);
    // The range starts out inverted, so when no generator names a matrix from 65 to 124 the copy
    // below is skipped.
    uint32_t lowest = 125, highest = 0;
    for (uint32_t i = 0; i < generators; ++i) {
        const uint32_t post = (key.texGens[i] >> 17) & 0x7F;
        if (post >= 65 && post <= 124) {
            lowest = std::min(lowest, post);
            highest = std::max(highest, post);
        }
    }
    if (lowest <= highest) {
        // An identifier counts rows from 64 and a matrix takes three. With 70 and 73 in use, first
        // is 6 and last is 9 + 2 = 11, so 96 bytes go to offset 1552 + 96 = 1648. Rows between the
        // two matrices are copied too, used or not.
        const uint32_t first = lowest - 64;
        // Identifiers near the end of the memory name rows past its 60; those are not there to copy.
        const uint32_t last = std::min<uint32_t>(highest - 64 + 2, kGxPostRows - 1);
        std::memcpy(destination + kPostRowsOffset + first * 16, constants.postMatrices[first], (last - first + 1) * 16);
    }

    // Adjusts the copy in the block and not the state, so packing again does not apply the factor
    // twice. A factor of 1.25 divides elements 5 and 6 by 1.25; a factor of 0.8 scales elements 0
    // and 2 by 0.8 instead.
    if (constants.projectionType == 0) {
        float* projection = reinterpret_cast<float*>(destination + kProjectionOffset);
        const float f = GxGetScreenMetrics().viewAspectFactor;
        if (f > 1.0f) {
            projection[5] /= f;
            projection[6] /= f;
        } else {
            projection[0] *= f;
            projection[2] *= f;
        }
    }

    PutColor(destination, kColorsOffset, constants.ambient[0]);
    PutColor(destination, kColorsOffset + 16, constants.ambient[1]);
    PutColor(destination, kColorsOffset + 32, constants.material[0]);
    PutColor(destination, kColorsOffset + 48, constants.material[1]);

    // Each channel word holds two 8-bit light masks, at bits 3 and 19. Their union decides which
    // lights are packed: masks 0x01 and 0x04 give 0x05, so lights 0 and 2 are written, at 2576 and
    // 2736. A light keeps its own slot even when those before it are unused.
    uint32_t lights = 0;
    for (uint32_t channel = 0; channel < 2; ++channel) {
        lights |= (key.channels[channel] >> 3) & 0xFF;
        lights |= (key.channels[channel] >> 19) & 0xFF;
    }
    for (uint32_t i = 0; i < 8; ++i) {
        if ((lights & (1u << i)) == 0)
            continue;
        const GxLightObj& light = constants.lights[i];
        const uint32_t base = kLightsOffset + i * kLightBytes;
        PutColor(destination, base, light.color);
        PutFloats(destination, base + 16, light.position, 3);
        PutFloats(destination, base + 32, light.direction, 3);
        PutFloats(destination, base + 48, light.angleAtten, 3);
        PutFloats(destination, base + 64, light.distAtten, 3);
    }

    const float* viewport = GxCtx().consoleViewport;
    const float k = FromBits(0x3DAAAAA8u);
    // Elements 2 and 3 of the viewport are divisors and must not be zero.
    const float row[4] = {2.0f / viewport[2] * k, 2.0f / viewport[3] * k, 1.0f, FromBits(0xB3FF8CF1u)};
    PutFloats(destination, kViewportRowOffset, row, 4);
}

// Fills the block without gaps: registers to 64, constant colors to 128, alpha values to 144,
// indirect matrices to 240, fog range to 256 and fog color to 272.
void GxPackPixelConstants(uint8_t* destination, const GxPixelConstants& constants)
{
    PutFloats(destination, 0, &constants.tevRegisters[0][0], 16);
    for (uint32_t i = 0; i < 4; ++i)
        PutColor(destination, 64 + 16 * i, constants.konstColors[i]);
    const float alpha[4] = {constants.dstAlpha / 255.0f, constants.alphaRefs[0] / 255.0f,
                            constants.alphaRefs[1] / 255.0f, 0.0f};
    PutFloats(destination, 128, alpha, 4);
    // Matrices count from 1, so matrix m goes to slot m - 1. The first rows of all three come
    // before the second rows, and the scale travels in the first row's fourth float: an exponent
    // of 3 gives 8.
    for (uint32_t m = 1; m <= 3; ++m) {
        const GxIndirectMatrix& matrix = constants.indirectMatrices[m];
        const float first[4] = {matrix.offset[0][0], matrix.offset[0][1], matrix.offset[0][2],
                                static_cast<float>(std::pow(2.0, static_cast<double>(matrix.scaleExponent)))};
        const float second[4] = {matrix.offset[1][0], matrix.offset[1][1], matrix.offset[1][2], 0.0f};
        PutFloats(destination, 144 + 16 * (m - 1), first, 4);
        PutFloats(destination, 192 + 16 * (m - 1), second, 4);
    }
    const float* fog = constants.fogRange;
    // Each pair goes out as start and length: 10 and 50 become 10 and 40.
    const float range[4] = {fog[0], fog[1] - fog[0], fog[2], fog[3] - fog[2]};
    PutFloats(destination, 240, range, 4);
    PutFloats(destination, 256, constants.fogColor, 4);
}

void GxPackGeometryConstants(uint8_t* destination, const GxVertexConstants& constants, uint32_t primitive)
{
    const bool points = primitive == kGxPoints;
    const uint32_t size = points ? constants.pointSize : constants.lineWidth;
    const uint32_t mode = points ? constants.pointTexOffsetMode : constants.lineTexOffsetMode;
    // Sizes are in sixths, so 12 becomes 2.0.
    const float values[4] = {static_cast<float>(GxGetScreenMetrics().virtualScreenWidth), 480.0f,
                             static_cast<float>(size) / 6.0f, TexOffsetScale(mode)};
    PutFloats(destination, 0, values, 4);
}

void GxApplyVertexSide(GxVertexProgram* program, const GxVertexShaderKey& key, GxVertexConstants& constants,
                       bool keyChanged)
{
    GxContext& context = GxCtx();
    if (keyChanged)
        Post<GxBindVertexProgramCommand>(program);
    if (constants.dirty) {
        uint8_t* block = context.ReserveRing(kGxVertexConstantBytes, 32);
        // The block is filled before its command is posted, since the command carries just a
        // pointer and may run on another thread.
        GxPackVertexConstants(block, constants, key);
        Post<GxVertexConstantsCommand>(program, static_cast<const uint8_t*>(block));
        constants.dirty = 0;
    }
    const uint32_t primitive = (key.flags >> 14) & 0xFF;
    // While other primitives are drawn the flag stays set, so a size changed in the meantime is
    // still uploaded with the next point or line.
    if (GxPrimitiveHasGeometry(primitive) && constants.primitiveSizeDirty) {
        uint8_t* block = context.ReserveRing(kGxGeometryConstantBytes, 4);
        GxPackGeometryConstants(block, constants, primitive);
        Post<GxGeometryConstantsCommand>(program, static_cast<const uint8_t*>(block));
        constants.primitiveSizeDirty = 0;
    }
}

void GxApplyPipeline()
{
    GxStateBlock& s = GxState();
    // A change in either key rebinds both programs. Both must then be present in s.current,
    // because the bind commands dereference them.
    const bool keyChanged = s.vertexKey.dirty || s.pixelKey.dirty;
    GxApplyVertexSide(s.current.vertex.Get(), s.vertexKey, s.vertex, keyChanged);
    if (keyChanged)
        Post<GxBindPixelProgramCommand>(s.current.pixel.Get());
    if (s.pixel.dirty) {
        uint8_t* block = GxCtx().ReserveRing(kGxPixelConstantBytes, 4);
        std::memset(block, 0, kGxPixelConstantBytes);
        GxPackPixelConstants(block, s.pixel);
        Post<GxPixelConstantsCommand>(s.current.pixel.Get(), static_cast<const uint8_t*>(block));
        s.pixel.dirty = 0;
    }
    s.vertexKey.dirty = 0;
    s.pixelKey.dirty = 0;
}
