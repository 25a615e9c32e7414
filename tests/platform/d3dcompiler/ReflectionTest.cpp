// Reflection of the compiler's code: what D3DCompile records about constant buffers and bound
// resources, and D3DReflect's refusals of code that does not carry it.
#include "platform/d3d11/ShaderCode.h"
#include "platform/d3dcompiler/D3DCompiler.h"
#include "platform/d3dcompiler/D3DReflect.h"
#include "platform/d3dcompiler/ReflectionChunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kMaterialPixelHlsl = R"(
cbuffer Material : register(b1) {
    float4 tint;
    float3 direction;
    float strength;
    float4x4 transform;
    float2 scale;
    float weights[3];
};
cbuffer Fog : register(b4) { float fogDensity; };
Texture2D albedo : register(t2);
SamplerState linearSampler : register(s3);
float4 main(float4 pos : SV_Position, float2 uv : TEXCOORD0) : SV_Target0 {
    float4 c = albedo.Sample(linearSampler, uv * scale) * tint;
    c.rgb *= dot(direction, float3(1, 1, 1)) * strength * weights[2] + fogDensity;
    return mul(transform, c);
}
)";

std::vector<uint8_t> CompileOrFail(const char* hlsl, const char* profile)
{
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    HRESULT hr = D3DCompile(hlsl, std::strlen(hlsl), "test", nullptr, nullptr, "main", profile, 0, 0, &code, &errors);
    std::string log = errors ? static_cast<const char*>(errors->GetBufferPointer()) : "";
    if (errors)
        errors->Release();
    EXPECT_EQ(hr, S_OK) << log;
    if (!code)
        return {};
    const uint8_t* p = static_cast<const uint8_t*>(code->GetBufferPointer());
    std::vector<uint8_t> bytes(p, p + code->GetBufferSize());
    code->Release();
    return bytes;
}

ID3D11ShaderReflection* Reflect(const std::vector<uint8_t>& bytes, HRESULT& hr)
{
    void* out = reinterpret_cast<void*>(1);
    hr = D3DReflect(bytes.data(), bytes.size(), IID_ID3D11ShaderReflection, &out);
    if (FAILED(hr)) {
        EXPECT_EQ(out, nullptr);
    }
    return static_cast<ID3D11ShaderReflection*>(out);
}

TEST(D3DReflect, ReportsConstantBufferVariablesWithTheirPackedOffsetsAndSizes)
{
    std::vector<uint8_t> bytes = CompileOrFail(kMaterialPixelHlsl, "ps_5_0");
    HRESULT hr;
    ID3D11ShaderReflection* r = Reflect(bytes, hr);
    ASSERT_EQ(hr, S_OK);

    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(r->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.Version, 0x00050u); // pixel program, 5.0
    EXPECT_EQ(desc.ConstantBuffers, 2u);
    EXPECT_EQ(desc.BoundResources, 4u);

    ID3D11ShaderReflectionConstantBuffer* material = r->GetConstantBufferByIndex(0);
    D3D11_SHADER_BUFFER_DESC cb{};
    ASSERT_EQ(material->GetDesc(&cb), S_OK);
    EXPECT_STREQ(cb.Name, "Material");
    EXPECT_EQ(cb.Variables, 6u);
    EXPECT_EQ(cb.Size, 160u); // weights end at 112 + 2 * 16 + 4, rounded up to whole registers

    struct Expected {
        const char* name;
        UINT offset, size;
        D3D_SHADER_VARIABLE_CLASS varClass;
        UINT rows, columns, elements;
    };
    const Expected kVariables[] = {
        {"tint", 0, 16, D3D_SVC_VECTOR, 1, 4, 0},
        {"direction", 16, 12, D3D_SVC_VECTOR, 1, 3, 0},
        {"strength", 28, 4, D3D_SVC_SCALAR, 1, 1, 0}, // packed into the spare component of direction
        {"transform", 32, 64, D3D_SVC_MATRIX_COLUMNS, 4, 4, 0},
        {"scale", 96, 8, D3D_SVC_VECTOR, 1, 2, 0},
        {"weights", 112, 36, D3D_SVC_SCALAR, 1, 1, 3}, // each element in its own register
    };
    for (UINT i = 0; i < 6; ++i) {
        const Expected& e = kVariables[i];
        SCOPED_TRACE(e.name);
        D3D11_SHADER_VARIABLE_DESC v{};
        ASSERT_EQ(material->GetVariableByIndex(i)->GetDesc(&v), S_OK);
        EXPECT_STREQ(v.Name, e.name);
        EXPECT_EQ(v.StartOffset, e.offset);
        EXPECT_EQ(v.Size, e.size);
        D3D11_SHADER_TYPE_DESC t{};
        ASSERT_EQ(material->GetVariableByIndex(i)->GetType()->GetDesc(&t), S_OK);
        EXPECT_EQ(t.Class, e.varClass);
        EXPECT_EQ(t.Type, D3D_SVT_FLOAT);
        EXPECT_EQ(t.Rows, e.rows);
        EXPECT_EQ(t.Columns, e.columns);
        EXPECT_EQ(t.Elements, e.elements);
    }

    // Lookups by name, across buffers, and misses that fail safely.
    D3D11_SHADER_VARIABLE_DESC v{};
    ASSERT_EQ(r->GetConstantBufferByName("Fog")->GetVariableByName("fogDensity")->GetDesc(&v), S_OK);
    EXPECT_EQ(v.StartOffset, 0u);
    EXPECT_EQ(v.Size, 4u);
    ASSERT_EQ(r->GetVariableByName("scale")->GetDesc(&v), S_OK);
    EXPECT_EQ(v.StartOffset, 96u);
    EXPECT_EQ(r->GetVariableByName("missing")->GetDesc(&v), E_FAIL);
    EXPECT_EQ(r->GetConstantBufferByName("Missing")->GetDesc(&cb), E_FAIL);
    EXPECT_EQ(r->GetConstantBufferByIndex(2)->GetVariableByIndex(0)->GetType()->GetDesc(nullptr), E_FAIL);
    EXPECT_EQ(material->GetVariableByIndex(6)->GetDesc(&v), E_FAIL);
    r->Release();
}

TEST(D3DReflect, ReportsBoundResourcesWithTypeAndBindPoint)
{
    std::vector<uint8_t> bytes = CompileOrFail(kMaterialPixelHlsl, "ps_5_0");
    HRESULT hr;
    ID3D11ShaderReflection* r = Reflect(bytes, hr);
    ASSERT_EQ(hr, S_OK);
    struct Expected {
        const char* name;
        D3D_SHADER_INPUT_TYPE type;
        UINT bindPoint;
        D3D_SRV_DIMENSION dimension;
        D3D_RESOURCE_RETURN_TYPE returnType;
    };
    const Expected kResources[] = {
        {"Material", D3D_SIT_CBUFFER, 1, D3D_SRV_DIMENSION_UNKNOWN, D3D_RESOURCE_RETURN_TYPE(0)},
        {"Fog", D3D_SIT_CBUFFER, 4, D3D_SRV_DIMENSION_UNKNOWN, D3D_RESOURCE_RETURN_TYPE(0)},
        {"albedo", D3D_SIT_TEXTURE, 2, D3D_SRV_DIMENSION_TEXTURE2D, D3D_RETURN_TYPE_FLOAT},
        {"linearSampler", D3D_SIT_SAMPLER, 3, D3D_SRV_DIMENSION_UNKNOWN, D3D_RESOURCE_RETURN_TYPE(0)},
    };
    for (UINT i = 0; i < 4; ++i) {
        SCOPED_TRACE(kResources[i].name);
        D3D11_SHADER_INPUT_BIND_DESC b{};
        ASSERT_EQ(r->GetResourceBindingDesc(i, &b), S_OK);
        EXPECT_STREQ(b.Name, kResources[i].name);
        EXPECT_EQ(b.Type, kResources[i].type);
        EXPECT_EQ(b.BindPoint, kResources[i].bindPoint);
        EXPECT_EQ(b.BindCount, 1u);
        EXPECT_EQ(b.Dimension, kResources[i].dimension);
        EXPECT_EQ(b.ReturnType, kResources[i].returnType);
    }
    D3D11_SHADER_INPUT_BIND_DESC b{};
    EXPECT_EQ(r->GetResourceBindingDesc(4, &b), E_INVALIDARG);
    r->Release();
}

TEST(D3DReflect, ReportsVertexInputs)
{
    const char* hlsl = R"(
struct VsIn { float3 pos : POSITION; uint4 bones : BLENDINDICES0; };
float4 main(VsIn i) : SV_Position { return float4(i.pos, float(i.bones.x)); }
)";
    std::vector<uint8_t> bytes = CompileOrFail(hlsl, "vs_5_0");
    HRESULT hr;
    ID3D11ShaderReflection* r = Reflect(bytes, hr);
    ASSERT_EQ(hr, S_OK);
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(r->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.Version, 0x10050u);
    EXPECT_EQ(desc.ConstantBuffers, 0u);
    EXPECT_EQ(desc.BoundResources, 0u);
    ASSERT_EQ(desc.InputParameters, 2u);
    D3D11_SIGNATURE_PARAMETER_DESC p{};
    ASSERT_EQ(r->GetInputParameterDesc(1, &p), S_OK);
    EXPECT_STREQ(p.SemanticName, "BLENDINDICES");
    EXPECT_EQ(p.ComponentType, D3D_REGISTER_COMPONENT_UINT32);
    EXPECT_EQ(r->GetInputParameterDesc(2, &p), E_INVALIDARG);
    r->Release();
}

TEST(D3DReflect, CompiledCodeWithReflectionStaysDeterministic)
{
    EXPECT_EQ(CompileOrFail(kMaterialPixelHlsl, "ps_5_0"), CompileOrFail(kMaterialPixelHlsl, "ps_5_0"));
}

// Code rewritten with its reflection chunk replaced by `bytes`, or dropped when `keep` is false.
std::vector<uint8_t> WithChunk(const std::vector<uint8_t>& original, bool keep, std::vector<uint8_t> bytes)
{
    ShaderCode code;
    EXPECT_TRUE(ReadShaderCode(original.data(), original.size(), code));
    std::vector<ShaderCodeChunk> extra;
    for (const ShaderCodeChunk& c : code.extra)
        if (c.tag != kReflectionChunkTag)
            extra.push_back(c);
    if (keep)
        extra.push_back({kReflectionChunkTag, std::move(bytes)});
    code.extra = std::move(extra);
    return WriteShaderCode(code);
}

TEST(D3DReflect, RefusesCodeWithoutWellFormedReflection)
{
    std::vector<uint8_t> good = CompileOrFail(kMaterialPixelHlsl, "ps_5_0");
    ShaderCode code;
    ASSERT_TRUE(ReadShaderCode(good.data(), good.size(), code));
    std::vector<uint8_t> chunk;
    for (const ShaderCodeChunk& c : code.extra)
        if (c.tag == kReflectionChunkTag)
            chunk = c.bytes;
    ASSERT_FALSE(chunk.empty());

    std::vector<uint8_t> truncatedChunk(chunk.begin(), chunk.end() - 4);
    std::vector<uint8_t> trailing = chunk;
    trailing.insert(trailing.end(), 4, 0);
    std::vector<uint8_t> hugeCount = chunk;
    hugeCount[0] = hugeCount[1] = hugeCount[2] = hugeCount[3] = 0xFF;
    std::vector<uint8_t> twoChunks = WithChunk(good, true, chunk);
    {
        ShaderCode twice;
        ASSERT_TRUE(ReadShaderCode(twoChunks.data(), twoChunks.size(), twice));
        twice.extra.push_back({kReflectionChunkTag, chunk});
        twoChunks = WriteShaderCode(twice);
    }
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } kCases[] = {
        {"no reflection chunk", WithChunk(good, false, {})},
        {"truncated chunk", WithChunk(good, true, truncatedChunk)},
        {"bytes after the last resource", WithChunk(good, true, trailing)},
        {"count past the chunk", WithChunk(good, true, hugeCount)},
        {"two reflection chunks", twoChunks},
        {"truncated code", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        HRESULT hr;
        EXPECT_EQ(Reflect(c.bytes, hr), nullptr);
        EXPECT_EQ(hr, E_FAIL);
    }

    void* out = nullptr;
    EXPECT_EQ(D3DReflect(good.data(), good.size(), IID_IUnknown, &out), E_NOINTERFACE);
    EXPECT_EQ(D3DReflect(nullptr, good.size(), IID_ID3D11ShaderReflection, &out), E_INVALIDARG);
    EXPECT_EQ(D3DReflect(good.data(), good.size(), IID_ID3D11ShaderReflection, nullptr), E_INVALIDARG);
}

} // namespace
