#pragma once
// Stand-ins for the shader compiler and generators in the graphics-emulation benchmarks: any text compiles
// to itself and a key's source is a short text of a few of its words, so the benchmarks measure the
// emulation and not the compiler or the generators.
#include <cstring>

#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxStateBlock.h"
#include "engine/core/String.h"
#include "platform/d3dcompiler/D3DCompiler.h"

inline HRESULT CopyCompile(const void* source, size_t size, const char*, const D3D_SHADER_MACRO*, ID3DInclude*,
                           const char*, const char*, UINT, UINT, ID3DBlob** code, ID3DBlob** errors)
{
    *errors = nullptr;
    D3DCreateBlob(size + 1, code);
    std::memcpy((*code)->GetBufferPointer(), source, size);
    return S_OK;
}

inline void Generate(GxStateBlock&, const GxVertexShaderKey& key, bool, String& vertex, String& geometry)
{
    vertex = String::Format("vs %08x", key.texGens[0]);
    geometry = String();
}

inline void GeneratePixel(GxStateBlock&, const GxPixelShaderKey& key, String& pixel)
{
    pixel = String::Format("ps %08x", key.flags);
}
