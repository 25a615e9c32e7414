#pragma once
// Direct3D-style shader reflection over a block of GLSL compiler output, with the names mapped back to
// the ones an HLSL-to-GLSL cross-compiler started from: "hlslcc_mtx<r>x<c>" matrices under their plain
// names, stage prefixes of inputs dropped, gl_VertexID, gl_InstanceID and gl_PrimitiveID as their
// system-value names.
//
// Output block, as read (little-endian words, byte offsets): +0 magic 0x19866891; +68 total size; +76
// section count; section headers of 144 bytes from +144 ({+4 data offset, +8 type: 0 program code, 3
// reflection}; program code +44 stage). The reflection header gives counts and table offsets (relative
// to the section data) of uniform blocks (+44, +48; 108-byte records), uniforms (+52, +56; 164 bytes),
// program inputs (+60, +64; 92 bytes) and storage blocks (+76, +80; 108 bytes), and at +104 the string
// pool's offset. Every offset, count and name is checked against the block's stored size before it is
// used; a block that fails a check is refused with E_FAIL.
//
// The object is built whole before it is handed out and never changes; it points into the caller's
// block, which must outlive it. Its buffers, variables, nodes and types live as long as it does.
#include <atomic>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/Resource.h"
#include "engine/render/GlslcApi.h"
#include "engine/render/HookedComObject.h"
#include "platform/d3dcompiler/D3DReflect.h"

constexpr uint32_t kGlslcOutputMagic = 0x19866891;

class GlslShaderReflection;
class GlslShaderReflectionType;

// The stage a program-code section names, and the reflection section found beside it.
class GlslcSectionVisitor {
public:
    static constexpr uint32_t kAnyStage = 0x7FFFFFFF;

    uint32_t stage = kAnyStage;
    uint32_t stageMask = 0; // clear until a program-code section names the stage

    uint32_t reflectionHeader = 0; // byte offsets in the block; 0 without a reflection section
    uint32_t reflectionData = 0;

    virtual ~GlslcSectionVisitor() = default;
    // Records the stage and its mask bit (1 << stage for 0 to 5, kAnyStage otherwise); negative to stop
    // the build.
    virtual HRESULT VisitProgramCode(uint32_t stageValue);
    // The stage whose binding words a record's binding is read from (0 when no stage was named).
    uint32_t BindingStage() const { return stage <= 5 ? stage : 0; }
    // True when a record with this stage mask counts in the stage: every record under the all-stages
    // mask, none while the mask is clear.
    bool Counts(uint32_t mask) const { return stageMask == kAnyStage || (mask & stageMask) != 0; }
};

class GlslShaderReflectionNode : public RefCounted {
public:
    String fullName;
    String shortName;
    RefPtr<GlslShaderReflectionType> type;
    uint32_t offset = 0;
    GlslShaderReflectionNode* parent = nullptr;
};

class GlslShaderReflectionType : public RefCounted, public ID3D11ShaderReflectionType {
public:
    GlslShaderReflection* reflection = nullptr;
    const uint8_t* uniform = nullptr; // null for a structure
    Array<RefPtr<GlslShaderReflectionNode>> members;
    GlslShaderReflectionNode* owner = nullptr;

    HRESULT GetDesc(D3D11_SHADER_TYPE_DESC* desc) override;
    ID3D11ShaderReflectionType* GetMemberTypeByIndex(UINT index) override;
    ID3D11ShaderReflectionType* GetMemberTypeByName(const char* name) override;
    const char* GetMemberTypeName(UINT index) override;

    // Bytes the type covers: a leaf's code size (an array: the larger of size and stride, times the
    // count); a structure's, the sum of its members'.
    uint32_t Size() const;
};

class GlslShaderReflectionVariable : public RefCounted, public ID3D11ShaderReflectionVariable {
public:
    GlslShaderReflection* reflection = nullptr;
    const uint8_t* uniform = nullptr; // null for a structure made from dotted names
    RefPtr<GlslShaderReflectionNode> root;

    HRESULT GetDesc(D3D11_SHADER_VARIABLE_DESC* desc) override;
    ID3D11ShaderReflectionType* GetType() override;
};

class GlslShaderReflectionConstantBuffer : public RefCounted, public ID3D11ShaderReflectionConstantBuffer {
public:
    GlslShaderReflection* reflection = nullptr;
    const uint8_t* block = nullptr;
    uint32_t index = 0;
    Array<RefPtr<GlslShaderReflectionVariable>> variables;

    HRESULT GetDesc(D3D11_SHADER_BUFFER_DESC* desc) override;
    ID3D11ShaderReflectionVariable* GetVariableByIndex(UINT index) override;
    ID3D11ShaderReflectionVariable* GetVariableByName(const char* name) override;
};

class GlslShaderReflection final : public HookedComObject<GlslShaderReflection, ID3D11ShaderReflection> {
public:
    static constexpr GUID kInterfaceId = IID_ID3D11ShaderReflection;
    static const EngineTypeRecord kTypeRecord;

    struct ResourceItem {
        const char* name;
        uint32_t bindPoint;
        uint32_t type;       // D3D_SHADER_INPUT_TYPE
        uint32_t returnType; // D3D_RESOURCE_RETURN_TYPE
        uint32_t dimension;  // D3D_SRV_DIMENSION
    };
    struct InputItem {
        const uint8_t* record;
        String semanticName;
        uint32_t semanticIndex;
    };

    std::atomic<ULONG> refs{1};
    const uint8_t* output = nullptr;
    uint32_t outputSize = 0;
    GlslcSectionVisitor visitor;
    Array<ResourceItem> resources;
    Array<RefPtr<GlslShaderReflectionConstantBuffer>> buffers;
    Array<InputItem> inputs;

    // Builds over the block with one reference: S_OK, or the failing result (the object then holds
    // whatever was built and is released by the caller).
    HRESULT Build(const void* data, size_t size);

    HRESULT GetDesc(D3D11_SHADER_DESC* desc) override;
    ID3D11ShaderReflectionConstantBuffer* GetConstantBufferByIndex(UINT index) override;
    ID3D11ShaderReflectionConstantBuffer* GetConstantBufferByName(const char* name) override;
    HRESULT GetResourceBindingDesc(UINT index, D3D11_SHADER_INPUT_BIND_DESC* desc) override;
    HRESULT GetInputParameterDesc(UINT index, D3D11_SIGNATURE_PARAMETER_DESC* desc) override;
    ID3D11ShaderReflectionVariable* GetVariableByName(const char* name) override;

    virtual const EngineTypeRecord* GetTypeRecord() const { return &kTypeRecord; }
    virtual void Destroy() { DestroyThroughHooks(); }

    // A zero-terminated name of the string pool that lies inside the block, or null.
    const char* PoolName(uint32_t nameOffset) const;

private:
    friend class HookedComObject<GlslShaderReflection, ID3D11ShaderReflection>;
    ~GlslShaderReflection() = default;
};

// Table lookups by type code: size in bytes, Direct3D class, type, rows, columns and input component.
struct GlslTypeInfo {
    uint32_t size;
    uint32_t varClass;
    uint32_t type;
    uint32_t rows;
    uint32_t columns;
    uint32_t component;
};
GlslTypeInfo GlslTypeOf(uint32_t code);
uint32_t GlslTextureReturnType(uint32_t code);
uint32_t GlslTextureDimension(uint32_t code);
// The name a variable shows: "hlslcc_mtx" and the 3-character shape after it dropped, cut before "[".
String GlslShortName(const String& name);
