#pragma once
// The shader compiler's calls: HLSL source to the compiled-shader code that the graphics layer's shader
// and input-layout creation read (platform/d3d11/ShaderCode.h), and the byte blobs that carry results.
#include "platform/d3d11/Unknown.h"

#include <cstddef>

struct ID3DBlob : IUnknown {
    virtual void* GetBufferPointer() = 0;
    virtual size_t GetBufferSize() = 0;

protected:
    ~ID3DBlob() = default;
};

inline constexpr IID IID_ID3DBlob = {0x8BA5FB08, 0x5195, 0x40E2, {0xAC, 0x58, 0x0D, 0x98, 0x9C, 0x3A, 0x01, 0x02}};

// A {name, definition} pair of the macro list; the list ends with a pair whose name is null.
struct D3D_SHADER_MACRO {
    const char* Name;
    const char* Definition;
};

// Include handlers are not served: the compiler reads one self-contained text (see D3DCompile).
struct ID3DInclude;

constexpr UINT D3DCOMPILE_PACK_MATRIX_ROW_MAJOR = 1u << 3;
constexpr UINT D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR = 1u << 4;
constexpr UINT D3DCOMPILE_OPTIMIZATION_LEVEL3 = 1u << 15;

// A blob of `size` zeroed bytes with one reference.
HRESULT D3DCreateBlob(size_t size, ID3DBlob** blob);

// Compiles `entryPoint` of the HLSL text for the profile "vs_5_0", "gs_5_0" or "ps_5_0". On success
// *code receives the compiled-shader code and *errors (when asked for) any warnings, or null. A source
// that does not compile gives E_FAIL, no code and the compiler's log as a zero-terminated text in
// *errors. Bad arguments, an unknown profile, row-major matrix packing or an include handler give
// E_INVALIDARG with the reason in *errors. The same arguments always give the same bytes.
HRESULT D3DCompile(const void* source, size_t sourceSize, const char* sourceName, const D3D_SHADER_MACRO* defines,
    ID3DInclude* include, const char* entryPoint, const char* target, UINT flags1, UINT flags2, ID3DBlob** code,
    ID3DBlob** errors);
