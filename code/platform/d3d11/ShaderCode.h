#pragma once
// The compiled-shader code that the device's shader and input-layout creation accept: GLSL 4.50 for one
// stage of a separable program, with what binds it to Direct3D's slots. The shader compiler writes it;
// the device reads it. Same input, same bytes: the pipeline cache keys on the code.
//
// Layout (little-endian 32-bit words): magic "KSC0", version 1, stage, chunk count; then the chunks, each
// {tag, payload size, payload, zero padding to 4 bytes}. A string is {length, bytes, padding}.
//   "GLSL" the source text (required, exactly once)
//   "INPT" vertex inputs: count, then per input {location, semantic index, component type, semantic}
//   "UBLK" uniform blocks: count, then per block {constant-buffer slot, block name}
//   "SMPL" combined samplers: count, then per sampler {texture slot, sampler slot or kNoSamplerSlot, name}
// Chunks with other tags are kept as they are, for the compiler's own use (reflection).
//
// The GLSL contract: a separable program of that stage; stages meet by explicit locations and vertex or
// geometry outputs redeclare gl_PerVertex; the pixel stage writes render target n at location n, and the
// second output of dual-source blending at location 0, index 1. Block and sampler bindings are assigned
// by the device from the tables, so the source leaves them out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ShaderCodeStage : uint32_t { Vertex = 0, Geometry = 1, Pixel = 2 };

// How a vertex input reads its components.
enum class ShaderInputType : uint32_t { Float = 0, Uint = 1, Sint = 2 };

constexpr uint32_t kNoSamplerSlot = 0xFFFFFFFF;

struct ShaderCodeInput {
    std::string semantic;
    uint32_t semanticIndex = 0;
    uint32_t location = 0;
    ShaderInputType type = ShaderInputType::Float;
};

struct ShaderCodeBlock {
    std::string name;
    uint32_t slot = 0;
};

struct ShaderCodeSampler {
    std::string name;
    uint32_t textureSlot = 0;
    uint32_t samplerSlot = kNoSamplerSlot;
};

struct ShaderCodeChunk {
    uint32_t tag = 0;
    std::vector<uint8_t> bytes;
};

struct ShaderCode {
    ShaderCodeStage stage = ShaderCodeStage::Vertex;
    std::string glsl;
    std::vector<ShaderCodeInput> inputs;
    std::vector<ShaderCodeBlock> blocks;
    std::vector<ShaderCodeSampler> samplers;
    std::vector<ShaderCodeChunk> extra;
};

constexpr uint32_t ShaderCodeTag(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

std::vector<uint8_t> WriteShaderCode(const ShaderCode& code);

// False on anything malformed: a wrong magic, version or stage, a size, count or string that runs past
// its chunk, a missing or repeated chunk, or bytes after the last chunk.
bool ReadShaderCode(const void* data, size_t size, ShaderCode& out);
