#pragma once
// Reflection over the compiled-shader code that D3DCompile writes: its constant buffers with their
// variables, its bound resources and its vertex inputs. The subset of the reflection interfaces that
// the engine's tools read; the objects hang off one ID3D11ShaderReflection and live as long as it.
#include "platform/d3d11/Unknown.h"

#include <cstddef>

enum D3D_CBUFFER_TYPE : uint32_t { D3D_CT_CBUFFER = 0 };

enum D3D_SHADER_INPUT_TYPE : uint32_t {
    D3D_SIT_CBUFFER = 0,
    D3D_SIT_TBUFFER = 1,
    D3D_SIT_TEXTURE = 2,
    D3D_SIT_SAMPLER = 3,
    D3D_SIT_STRUCTURED = 5,
};

enum D3D_RESOURCE_RETURN_TYPE : uint32_t {
    D3D_RETURN_TYPE_UNORM = 1,
    D3D_RETURN_TYPE_SNORM = 2,
    D3D_RETURN_TYPE_SINT = 3,
    D3D_RETURN_TYPE_UINT = 4,
    D3D_RETURN_TYPE_FLOAT = 5,
};

enum D3D_SRV_DIMENSION : uint32_t {
    D3D_SRV_DIMENSION_UNKNOWN = 0,
    D3D_SRV_DIMENSION_BUFFER = 1,
    D3D_SRV_DIMENSION_TEXTURE1D = 2,
    D3D_SRV_DIMENSION_TEXTURE1DARRAY = 3,
    D3D_SRV_DIMENSION_TEXTURE2D = 4,
    D3D_SRV_DIMENSION_TEXTURE2DARRAY = 5,
    D3D_SRV_DIMENSION_TEXTURE2DMS = 6,
    D3D_SRV_DIMENSION_TEXTURE2DMSARRAY = 7,
    D3D_SRV_DIMENSION_TEXTURE3D = 8,
    D3D_SRV_DIMENSION_TEXTURECUBE = 9,
    D3D_SRV_DIMENSION_TEXTURECUBEARRAY = 10,
    D3D_SRV_DIMENSION_BUFFEREX = 11,
};

enum D3D_SHADER_VARIABLE_CLASS : uint32_t {
    D3D_SVC_SCALAR = 0,
    D3D_SVC_VECTOR = 1,
    D3D_SVC_MATRIX_ROWS = 2,
    D3D_SVC_MATRIX_COLUMNS = 3,
    D3D_SVC_OBJECT = 4,
    D3D_SVC_STRUCT = 5,
};

enum D3D_SHADER_VARIABLE_TYPE : uint32_t {
    D3D_SVT_VOID = 0,
    D3D_SVT_BOOL = 1,
    D3D_SVT_INT = 2,
    D3D_SVT_FLOAT = 3,
    D3D_SVT_UINT = 19,
    D3D_SVT_UINT8 = 20,
    D3D_SVT_DOUBLE = 39,
};

enum D3D_NAME : uint32_t { D3D_NAME_UNDEFINED = 0 };

enum D3D_REGISTER_COMPONENT_TYPE : uint32_t {
    D3D_REGISTER_COMPONENT_UNKNOWN = 0,
    D3D_REGISTER_COMPONENT_UINT32 = 1,
    D3D_REGISTER_COMPONENT_SINT32 = 2,
    D3D_REGISTER_COMPONENT_FLOAT32 = 3,
};

struct D3D11_SHADER_DESC {
    UINT Version; // (program type << 16) | (major << 4) | minor; program type 0 pixel, 1 vertex, 2 geometry
    const char* Creator;
    UINT Flags;
    UINT ConstantBuffers;
    UINT BoundResources;
    UINT InputParameters;
    UINT OutputParameters;
};

struct D3D11_SHADER_BUFFER_DESC {
    const char* Name;
    D3D_CBUFFER_TYPE Type;
    UINT Variables;
    UINT Size;
    UINT uFlags;
};

struct D3D11_SHADER_VARIABLE_DESC {
    const char* Name;
    UINT StartOffset;
    UINT Size;
    UINT uFlags;
    void* DefaultValue;
    UINT StartTexture;
    UINT TextureSize;
    UINT StartSampler;
    UINT SamplerSize;
};

struct D3D11_SHADER_TYPE_DESC {
    D3D_SHADER_VARIABLE_CLASS Class;
    D3D_SHADER_VARIABLE_TYPE Type;
    UINT Rows;
    UINT Columns;
    UINT Elements;
    UINT Members;
    UINT Offset;
    const char* Name;
};

struct D3D11_SHADER_INPUT_BIND_DESC {
    const char* Name;
    D3D_SHADER_INPUT_TYPE Type;
    UINT BindPoint;
    UINT BindCount;
    UINT uFlags;
    D3D_RESOURCE_RETURN_TYPE ReturnType;
    D3D_SRV_DIMENSION Dimension;
    UINT NumSamples; // 0xFFFFFFFF for anything that is not a multisampled texture
};

struct D3D11_SIGNATURE_PARAMETER_DESC {
    const char* SemanticName;
    UINT SemanticIndex;
    UINT Register;
    D3D_NAME SystemValueType;
    D3D_REGISTER_COMPONENT_TYPE ComponentType;
    uint8_t Mask;
    uint8_t ReadWriteMask;
    UINT Stream;
};

// D3DReflect's lookups that miss (an index past the end, an unknown name) give an object whose GetDesc
// answers E_FAIL, never null, so that chained calls stay safe. The operations with a body are the ones no
// implementation here supports: they give their "unsupported" answer.
struct ID3D11ShaderReflectionType {
    virtual HRESULT GetDesc(D3D11_SHADER_TYPE_DESC* desc) = 0;
    virtual ID3D11ShaderReflectionType* GetMemberTypeByIndex(UINT index) = 0;
    virtual ID3D11ShaderReflectionType* GetMemberTypeByName(const char* name) = 0;
    virtual const char* GetMemberTypeName(UINT index) = 0;
    virtual HRESULT IsEqual(ID3D11ShaderReflectionType*) { return E_FAIL; }
    virtual ID3D11ShaderReflectionType* GetSubType() { return nullptr; }
    virtual ID3D11ShaderReflectionType* GetBaseClass() { return nullptr; }
    virtual UINT GetNumInterfaces() { return 0; }
    virtual ID3D11ShaderReflectionType* GetInterfaceByIndex(UINT) { return nullptr; }
    virtual HRESULT IsOfType(ID3D11ShaderReflectionType*) { return E_FAIL; }
    virtual HRESULT ImplementsInterface(ID3D11ShaderReflectionType*) { return E_FAIL; }

protected:
    ~ID3D11ShaderReflectionType() = default;
};

struct ID3D11ShaderReflectionConstantBuffer;

struct ID3D11ShaderReflectionVariable {
    virtual HRESULT GetDesc(D3D11_SHADER_VARIABLE_DESC* desc) = 0;
    virtual ID3D11ShaderReflectionType* GetType() = 0;
    virtual ID3D11ShaderReflectionConstantBuffer* GetBuffer() { return nullptr; }
    virtual UINT GetInterfaceSlot(UINT) { return 0; }

protected:
    ~ID3D11ShaderReflectionVariable() = default;
};

struct ID3D11ShaderReflectionConstantBuffer {
    virtual HRESULT GetDesc(D3D11_SHADER_BUFFER_DESC* desc) = 0;
    virtual ID3D11ShaderReflectionVariable* GetVariableByIndex(UINT index) = 0;
    virtual ID3D11ShaderReflectionVariable* GetVariableByName(const char* name) = 0;

protected:
    ~ID3D11ShaderReflectionConstantBuffer() = default;
};

struct ID3D11ShaderReflection : IUnknown {
    virtual HRESULT GetDesc(D3D11_SHADER_DESC* desc) = 0;
    virtual ID3D11ShaderReflectionConstantBuffer* GetConstantBufferByIndex(UINT index) = 0;
    virtual ID3D11ShaderReflectionConstantBuffer* GetConstantBufferByName(const char* name) = 0;
    // E_INVALIDARG for an index past the end or a null desc.
    virtual HRESULT GetResourceBindingDesc(UINT index, D3D11_SHADER_INPUT_BIND_DESC* desc) = 0;
    virtual HRESULT GetInputParameterDesc(UINT index, D3D11_SIGNATURE_PARAMETER_DESC* desc) = 0;
    virtual HRESULT GetOutputParameterDesc(UINT, D3D11_SIGNATURE_PARAMETER_DESC*) { return E_FAIL; }
    virtual HRESULT GetPatchConstantParameterDesc(UINT, D3D11_SIGNATURE_PARAMETER_DESC*) { return E_FAIL; }
    // Searches every constant buffer.
    virtual ID3D11ShaderReflectionVariable* GetVariableByName(const char* name) = 0;
    virtual HRESULT GetResourceBindingDescByName(const char*, D3D11_SHADER_INPUT_BIND_DESC*) { return E_FAIL; }
    virtual UINT GetMovInstructionCount() { return 0; }
    virtual UINT GetMovcInstructionCount() { return 0; }
    virtual UINT GetConversionInstructionCount() { return 0; }
    virtual UINT GetBitwiseInstructionCount() { return 0; }
    virtual UINT GetGSInputPrimitive() { return 0; }
    virtual BOOL IsSampleFrequencyShader() { return FALSE; }
    virtual UINT GetNumInterfaceSlots() { return 0; }
    virtual HRESULT GetMinFeatureLevel(UINT*) { return E_FAIL; }
    // Writes nothing.
    virtual UINT GetThreadGroupSize(UINT*, UINT*, UINT*) { return 0; }
    virtual uint64_t GetRequiresFlags() { return 0; }

protected:
    ~ID3D11ShaderReflection() = default;
};

inline constexpr IID IID_ID3D11ShaderReflection = {
    0x8D536CA1, 0x0CCA, 0x4956, {0xA8, 0x37, 0x78, 0x69, 0x63, 0x75, 0x55, 0x84}};

// Reflects code from D3DCompile. E_NOINTERFACE for an interface other than ID3D11ShaderReflection,
// E_INVALIDARG for null arguments, E_FAIL for data that is not well-formed code or carries no
// reflection chunk.
HRESULT D3DReflect(const void* data, size_t size, REFIID iid, void** reflector);
