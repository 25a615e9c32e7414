#pragma once
// The compiled-shader code's reflection chunk, "RFLC", which D3DCompile writes and D3DReflect reads.
// Payload (little-endian 32-bit words; a string is {length, bytes, zero padding to 4 bytes}):
//   constant-buffer count, then per buffer {slot, size, name, variable count,
//     per variable {offset, size, class, type, rows, columns, elements, name}};
//   resource count, then per resource {type, bind point, bind count, return type, dimension, samples, name}.
// Buffers are in slot order, resources in (type, bind point) order, so that the bytes are deterministic.
#include "platform/d3d11/ShaderCode.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kReflectionChunkTag = ShaderCodeTag('R', 'F', 'L', 'C');

struct ReflectedVariable {
    std::string name;
    uint32_t offset = 0, size = 0;
    uint32_t varClass = 0, type = 0, rows = 0, columns = 0, elements = 0;
};

struct ReflectedBuffer {
    std::string name;
    uint32_t slot = 0, size = 0;
    std::vector<ReflectedVariable> variables;
};

struct ReflectedResource {
    std::string name;
    uint32_t type = 0, bindPoint = 0, bindCount = 1, returnType = 0, dimension = 0, samples = 0xFFFFFFFF;
};

struct ShaderReflectionData {
    std::vector<ReflectedBuffer> buffers;
    std::vector<ReflectedResource> resources;
};

std::vector<uint8_t> WriteReflectionChunk(const ShaderReflectionData& data);

// False when a count, size or string runs past the payload or bytes follow the last resource.
bool ReadReflectionChunk(const std::vector<uint8_t>& payload, ShaderReflectionData& out);
