#pragma once
// The shader tool layer: compile and reflect calls that take the HLSL compiler library's arguments and
// try the console SDK's GLSL compiler library first (when "CONSOLE_SDK_ROOT" names an installed one),
// falling back to D3DCompile and D3DReflect. The running game never enters it.
#include <cstddef>

#include "engine/core/String.h"
#include "platform/d3dcompiler/D3DCompiler.h"
#include "platform/d3dcompiler/D3DReflect.h"

// A source size with this bit set stands for a zero-terminated source text.
constexpr size_t kZeroTerminatedSource = size_t(1) << (sizeof(size_t) * 8 - 1);

// The GLSL path, then D3DCompile with the caller's arguments unchanged when it fails. The source name,
// include handler and entry point serve only D3DCompile.
HRESULT CompileShader(const void* source, size_t sourceSize, const char* sourceName, const D3D_SHADER_MACRO* macros,
    ID3DInclude* include, const char* entryPoint, const char* target, UINT flags1, UINT flags2, ID3DBlob** code,
    ID3DBlob** errors);
// The GLSL path alone: E_INVALIDARG for a null source or a zero size.
HRESULT CompileShaderGlsl(const void* source, size_t sourceSize, const D3D_SHADER_MACRO* macros, const char* target,
    UINT flags1, UINT flags2, ID3DBlob** code, ID3DBlob** errors);
// One compile through the loaded library: the fixed "#version 450" header and extensions, a "#define"
// line per macro, then the source; the stage from the profile's prefix (vs_ ps_ cs_ gs_ hs_ ds_). S_OK
// with the output in *code; E_FAIL with the info log in *errors, or without blobs when the library, the
// profile or the debugger dump fails.
HRESULT CompileGlsl(const StringRef& source, const String& target, const D3D_SHADER_MACRO* macros, UINT flags1,
    UINT flags2, ID3DBlob** code, ID3DBlob** errors);
// The option words 2 and 3 that a compile with these flags gives the library, from the defaults.
void ApplyGlslcFlags(uint32_t* words, UINT flags1, UINT flags2);

// GLSL compiler output (its first word 0x19866891) reflects through GlslShaderReflection whatever iid
// asks; anything else, and output that does not build, goes to D3DReflect.
HRESULT ReflectShader(const void* data, size_t size, REFIID iid, void** reflection);
// E_INVALIDARG for null data or size, E_NOTIMPL for data that is not GLSL compiler output, else the
// build's result.
HRESULT ReflectShaderGlsl(const void* data, size_t size, void** reflection);
