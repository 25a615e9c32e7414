/*
 * Builds GLSL shader blocks in memory, reflects them through ReflectShaderGlsl and checks what the
 * resulting ID3D11ShaderReflection answers. Most tests start from one pixel-stage fixture that
 * mixes records the stage uses with records it does not, so each expected count also proves a
 * filter. Further tests send damaged blocks and real HLSL bytecode through ReflectShader and
 * compare the outcome with a direct D3DReflect call. The last two check the text dump made from a
 * reflection.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/GlslShaderReflection.h"
#include "engine/render/ShaderReflectionDump.h"
#include "engine/render/ShaderTools.h"
#include "support/GlslcOutputWriter.h"

namespace {

// Type codes as they are written into the records. The tests expect 38 and 39 back as float
// vectors of three and four components, 50 as a 4 by 4 float matrix and 141 as a 2D texture.
constexpr uint32_t kFloat3 = 38;
constexpr uint32_t kFloat4 = 39;
constexpr uint32_t kMat4 = 50;
constexpr uint32_t kTexture2D = 141;
// Marks a stage in which a record has no binding. Each binding list has six entries, indexed by
// stage.
constexpr int32_t kNo = -1;

// A pixel program: one constant buffer with a matrix, an array, a structure of two members given out of
// order, a second buffer that the stage does not use, a sampler and a texture at binding 0, a texture
// the stage does not use, a storage block, and inputs.
GlslcOutputWriter PixelFixture()
{
    GlslcOutputWriter w;
    // Stage 1 makes the reader take entry 1 of each binding list and test the bit 1 << 1 = 2 in
    // the uniforms' stage masks.
    w.stage = 1;
    w.blocks = {{"Globals", 256, {kNo, 0, kNo, kNo, kNo, kNo}}, {"VertexOnly", 16, {2, kNo, kNo, kNo, kNo, kNo}}};
    // After name and type come the block index, -1 for textures and samplers, then the byte offset
    // and the stage mask. light.color stands before light.dir although its offset is higher, so a
    // reader that keeps record order fails. Lights[0] has 4 elements 16 bytes apart and an empty
    // mask.
    w.uniforms = {
        {"hlslcc_mtx4x4Model", kMat4, 0, 0, 2, {}, 0},
        {"light.color", kFloat3, 0, 112, 2, {}, 0},
        {"light.dir", kFloat3, 0, 96, 2, {}, 0},
        {"Lights[0]", kFloat4, 0, 128, 0, {}, 0, true, 4, 16},
        {"vertexScale", kFloat4, 1, 0, 1, {}, 0},
        {"tex", kTexture2D, -1, 0, 2, {kNo, 0, kNo, kNo, kNo, kNo}, 3},
        {"smp", 0, -1, 0, 2, {kNo, 0, kNo, kNo, kNo, kNo}, 1},
        {"vertexTex", kTexture2D, -1, 0, 1, {3, kNo, kNo, kNo, kNo, kNo}, 3},
    };
    w.storage = {{"Particles", {kNo, 5, kNo, kNo, kNo, kNo}, 2}};
    // Locations are out of order on purpose of the sort: the reflection lists inputs by location,
    // 0, 1, 2. The in_ and vs_ prefixes are dropped, and trailing digits become the semantic
    // index, so in_TEXCOORD3 turns into TEXCOORD with index 3.
    w.inputs = {{"in_TEXCOORD3", kFloat4, 2}, {"gl_VertexID", 4, 0}, {"7", kFloat4, 5}, {"vs_COLOR", kFloat3, 1}};
    return w;
}

// Keeps the block's bytes alive for as long as the reflection made from them: the destructor body
// releases the reflection before the members are destroyed. It must not be copied, since both
// copies would release the same reference.
struct Reflected {
    std::vector<uint8_t> block;
    ID3D11ShaderReflection* reflection = nullptr;

    explicit Reflected(std::vector<uint8_t> bytes) : block(std::move(bytes))
    {
        void* out = nullptr;
        // A constructor cannot use the fatal ASSERT macros, which return from the function. A
        // failure is only recorded here, and therefore each test asserts that the reflection is
        // not null before using it.
        EXPECT_EQ(ReflectShaderGlsl(block.data(), block.size(), &out), S_OK);
        reflection = static_cast<ID3D11ShaderReflection*>(out);
    }
    ~Reflected()
    {
        if (reflection)
            reflection->Release();
    }
};

D3D11_SHADER_TYPE_DESC TypeOf(ID3D11ShaderReflectionType* type)
{
    // Zeroed first, so that a failing GetDesc gives the caller zeros to compare instead of
    // indeterminate values.
    D3D11_SHADER_TYPE_DESC desc = {};
    EXPECT_EQ(type->GetDesc(&desc), S_OK);
    return desc;
}

D3D11_SHADER_VARIABLE_DESC VariableOf(ID3D11ShaderReflectionVariable* variable)
{
    D3D11_SHADER_VARIABLE_DESC desc = {};
    EXPECT_EQ(variable->GetDesc(&desc), S_OK);
    return desc;
}

} // namespace

TEST(GlslShaderReflection, InputsTakeTheirSemanticNamesAndIndices)
{
    Reflected r(PixelFixture().Build());
    ASSERT_TRUE(r.reflection);
    D3D11_SHADER_DESC shader;
    ASSERT_EQ(r.reflection->GetDesc(&shader), S_OK);
    ASSERT_EQ(shader.InputParameters, 3u) << "the input named only by digits has no item";

    struct Expected {
        std::string semantic;
        uint32_t index;
        uint32_t location;
        D3D_REGISTER_COMPONENT_TYPE component;
        uint8_t mask;
    };
    // The mask has one bit for each component: 0x1 for the scalar, 0x7 for three floats, 0xF for
    // four. gl_VertexID is the one input whose name is translated, to SV_VertexID, and it reports
    // a signed integer.
    const Expected expected[] = {
        {"SV_VertexID", 0, 0, D3D_REGISTER_COMPONENT_SINT32, 0x1},
        {"COLOR", 0, 1, D3D_REGISTER_COMPONENT_FLOAT32, 0x7},
        {"TEXCOORD", 3, 2, D3D_REGISTER_COMPONENT_FLOAT32, 0xF},
    };
    for (uint32_t i = 0; i < 3; ++i) {
        D3D11_SIGNATURE_PARAMETER_DESC p;
        ASSERT_EQ(r.reflection->GetInputParameterDesc(i, &p), S_OK);
        EXPECT_EQ(std::string(p.SemanticName), expected[i].semantic) << i;
        EXPECT_EQ(p.SemanticIndex, expected[i].index) << i;
        EXPECT_EQ(p.Register, expected[i].location) << i;
        EXPECT_EQ(p.ComponentType, expected[i].component) << i;
        EXPECT_EQ(p.Mask, expected[i].mask) << i;
    }
    D3D11_SIGNATURE_PARAMETER_DESC p;
    // Index 3 is one past the last input. A null description is refused as well, even for an index
    // that exists.
    EXPECT_EQ(r.reflection->GetInputParameterDesc(3, &p), E_INVALIDARG);
    EXPECT_EQ(r.reflection->GetInputParameterDesc(0, nullptr), E_INVALIDARG);
}

TEST(GlslShaderReflection, UniformsBecomeVariablesUnderTheirPlainNames)
{
    Reflected r(PixelFixture().Build());
    ASSERT_TRUE(r.reflection);
    D3D11_SHADER_DESC shader;
    r.reflection->GetDesc(&shader);
    ASSERT_EQ(shader.ConstantBuffers, 1u) << "the block without a binding in the stage is left out";
    ID3D11ShaderReflectionConstantBuffer* buffer = r.reflection->GetConstantBufferByIndex(0);
    ASSERT_TRUE(buffer);
    // An index past the end and an unknown name both give null, not a placeholder object, so
    // callers have to check before they call through the result. Names are matched with their
    // case.
    EXPECT_EQ(r.reflection->GetConstantBufferByIndex(1), nullptr);
    EXPECT_EQ(r.reflection->GetConstantBufferByName("Globals"), buffer);
    EXPECT_EQ(r.reflection->GetConstantBufferByName("globals"), nullptr);
    D3D11_SHADER_BUFFER_DESC bufferDesc;
    ASSERT_EQ(buffer->GetDesc(&bufferDesc), S_OK);
    EXPECT_STREQ(bufferDesc.Name, "Globals");
    // Block 0 has four uniform records but three variables, because light.color and light.dir fold
    // into the single structure light.
    EXPECT_EQ(bufferDesc.Variables, 3u);
    EXPECT_EQ(bufferDesc.Size, 256u);

    // Sorted by offset: Model at 0, light at 96, Lights at 128.
    const char* names[] = {"Model", "light", "Lights"};
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_STREQ(VariableOf(buffer->GetVariableByIndex(i)).Name, names[i]) << i;
    EXPECT_EQ(buffer->GetVariableByIndex(3), nullptr);

    // The hlslcc_mtx4x4 prefix is stripped, so the matrix is found by its plain name.
    D3D11_SHADER_TYPE_DESC model = TypeOf(buffer->GetVariableByName("Model")->GetType());
    EXPECT_EQ(model.Class, D3D_SVC_MATRIX_COLUMNS);
    EXPECT_EQ(model.Rows, 4u);
    EXPECT_EQ(model.Columns, 4u);
    EXPECT_EQ(model.Type, D3D_SVT_FLOAT);

    ID3D11ShaderReflectionVariable* lights = r.reflection->GetVariableByName("Lights");
    ASSERT_TRUE(lights);
    // 4 elements at a stride of 16 bytes make 64.
    EXPECT_EQ(VariableOf(lights).Size, 64u);
    EXPECT_EQ(VariableOf(lights).uFlags, 0u) << "no stage uses it";
    EXPECT_EQ(TypeOf(lights->GetType()).Elements, 4u);
    EXPECT_EQ(TypeOf(lights->GetType()).Class, D3D_SVC_VECTOR);

    ID3D11ShaderReflectionVariable* light = buffer->GetVariableByName("light");
    ASSERT_TRUE(light);
    D3D11_SHADER_VARIABLE_DESC lightDesc = VariableOf(light);
    EXPECT_EQ(lightDesc.StartOffset, 96u);
    // color starts at 112 and takes 12 bytes, dir starts at 96: 112 + 12 - 96 = 28. The 4 bytes of
    // padding between the members are counted, while none are added at the end.
    EXPECT_EQ(lightDesc.Size, 28u) << "last member's size and offset less the first's offset";
    EXPECT_EQ(lightDesc.uFlags, 2u);
    EXPECT_EQ(lightDesc.StartTexture, 0xFFFFFFFFu);
    ID3D11ShaderReflectionType* structure = light->GetType();
    D3D11_SHADER_TYPE_DESC structDesc = TypeOf(structure);
    EXPECT_EQ(structDesc.Class, D3D_SVC_STRUCT);
    EXPECT_EQ(structDesc.Members, 2u);
    EXPECT_EQ(structDesc.Rows, 1u);
    // The columns of the members are summed, 3 + 3, although the structure counts as one row.
    EXPECT_EQ(structDesc.Columns, 6u);
    EXPECT_STREQ(structure->GetMemberTypeName(0), "dir");
    EXPECT_STREQ(structure->GetMemberTypeName(1), "color");
    EXPECT_EQ(structure->GetMemberTypeName(2), nullptr);
    // Member offsets are relative to the structure: 112 - 96 = 16. Members are ordered by offset,
    // which puts dir first.
    EXPECT_EQ(TypeOf(structure->GetMemberTypeByIndex(1)).Offset, 16u);
    // Lookup by name and by index must return the same object, not an equal copy.
    EXPECT_EQ(structure->GetMemberTypeByName("color"), structure->GetMemberTypeByIndex(1));
    EXPECT_EQ(structure->GetMemberTypeByName("none"), nullptr);
    // vertexScale belongs to VertexOnly, and a block left out of the stage takes its variables
    // with it.
    EXPECT_EQ(r.reflection->GetVariableByName("vertexScale"), nullptr);
}

TEST(GlslShaderReflection, ResourcesOfTheStageSortBySamplerTextureThenBuffer)
{
    Reflected r(PixelFixture().Build());
    ASSERT_TRUE(r.reflection);
    struct Expected {
        std::string name;
        D3D_SHADER_INPUT_TYPE type;
        uint32_t bind;
        D3D_RESOURCE_RETURN_TYPE returnType;
        D3D_SRV_DIMENSION dimension;
    };
    // The storage block comes first even though its bind point 5 is the highest, so the kind of
    // resource outranks the bind point in the order. Globals appears here in addition to its place
    // in the constant buffer list.
    const Expected expected[] = {
        {"Particles", D3D_SIT_STRUCTURED, 5, D3D_RESOURCE_RETURN_TYPE(0), D3D_SRV_DIMENSION_BUFFER},
        {"smp", D3D_SIT_SAMPLER, 0, D3D_RESOURCE_RETURN_TYPE(0), D3D_SRV_DIMENSION_UNKNOWN},
        {"tex", D3D_SIT_TEXTURE, 0, D3D_RETURN_TYPE_FLOAT, D3D_SRV_DIMENSION_TEXTURE2D},
        {"Globals", D3D_SIT_CBUFFER, 0, D3D_RESOURCE_RETURN_TYPE(0), D3D_SRV_DIMENSION_UNKNOWN},
    };
    D3D11_SHADER_DESC shader;
    r.reflection->GetDesc(&shader);
    ASSERT_EQ(shader.BoundResources, 4u) << "the vertex stage's texture and buffer are left out";
    for (uint32_t i = 0; i < 4; ++i) {
        D3D11_SHADER_INPUT_BIND_DESC d;
        ASSERT_EQ(r.reflection->GetResourceBindingDesc(i, &d), S_OK);
        EXPECT_EQ(std::string(d.Name), expected[i].name) << i;
        EXPECT_EQ(d.Type, expected[i].type) << i;
        EXPECT_EQ(d.BindPoint, expected[i].bind) << i;
        EXPECT_EQ(d.BindCount, 1u);
        EXPECT_EQ(d.ReturnType, expected[i].returnType) << i;
        EXPECT_EQ(d.Dimension, expected[i].dimension) << i;
    }
    D3D11_SHADER_INPUT_BIND_DESC d;
    EXPECT_EQ(r.reflection->GetResourceBindingDesc(4, &d), E_INVALIDARG);
}

TEST(GlslShaderReflection, StageMaskDecidesWhichRecordsCount)
{
    // A stage outside 0 to 5 filters nothing; bindings are then read for stage 0: both textures, the
    // sampler, the storage block and the one buffer bound there.
    GlslcOutputWriter w = PixelFixture();
    // Entry 0 of the binding lists now applies. VertexOnly has slot 2 there and Globals has none,
    // so the single buffer differs from the one the pixel stage sees.
    w.stage = 9;
    {
        Reflected r(w.Build());
        ASSERT_TRUE(r.reflection);
        D3D11_SHADER_DESC shader;
        r.reflection->GetDesc(&shader);
        EXPECT_EQ(shader.BoundResources, 5u);
        ASSERT_EQ(shader.ConstantBuffers, 1u);
        D3D11_SHADER_BUFFER_DESC buffer;
        r.reflection->GetConstantBufferByIndex(0)->GetDesc(&buffer);
        EXPECT_STREQ(buffer.Name, "VertexOnly");
    }
    // Without a program-code section the mask stays clear: only the buffer remains.
    w.programCode = false;
    // The buffer survives because it is selected by its binding, whereas the textures, the sampler
    // and the storage block need a bit in the stage mask.
    Reflected r(w.Build());
    ASSERT_TRUE(r.reflection);
    D3D11_SHADER_DESC shader;
    r.reflection->GetDesc(&shader);
    EXPECT_EQ(shader.BoundResources, 1u);
    EXPECT_EQ(shader.ConstantBuffers, 1u);
}

TEST(GlslShaderReflection, AnswersItsInterfaceAndTheUnsupportedQueries)
{
    Reflected r(PixelFixture().Build());
    ASSERT_TRUE(r.reflection);
    void* out = nullptr;
    ASSERT_EQ(r.reflection->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, r.reflection);
    // A successful QueryInterface adds a reference. It returns the same pointer here, and has to
    // be balanced apart from the release in the fixture.
    static_cast<IUnknown*>(out)->Release();
    EXPECT_EQ(r.reflection->QueryInterface(IID_ID3DBlob, &out), E_NOINTERFACE);
    EXPECT_EQ(r.reflection->QueryInterface(IID_ID3D11ShaderReflection, nullptr), E_INVALIDARG);
    EXPECT_EQ(r.reflection->GetDesc(nullptr), E_INVALIDARG);
    // These queries answer E_FAIL without regard to their arguments' content, unlike GetDesc,
    // which reports a null description as E_INVALIDARG.
    EXPECT_EQ(r.reflection->GetOutputParameterDesc(0, nullptr), E_FAIL);
    EXPECT_EQ(r.reflection->GetResourceBindingDescByName("tex", nullptr), E_FAIL);
    EXPECT_EQ(r.reflection->GetMinFeatureLevel(nullptr), E_FAIL);
    UINT x = 7, y = 7, z = 7;
    // The zero result comes with untouched outputs, so a caller that needs numbers must set its
    // own defaults first.
    EXPECT_EQ(r.reflection->GetThreadGroupSize(&x, &y, &z), 0u);
    EXPECT_EQ(x, 7u);
    // The downcast is valid only because the object came from ReflectShaderGlsl; one returned by
    // D3DReflect has a different class.
    EXPECT_EQ(static_cast<GlslShaderReflection*>(r.reflection)->GetTypeRecord()->name, std::string("GlslShaderReflection"));
}

TEST(GlslShaderReflection, EntryPointsRouteByTheBlocksMagic)
{
    std::vector<uint8_t> block = PixelFixture().Build();
    void* out = nullptr;
    const IID anyId = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    ASSERT_EQ(ReflectShader(block.data(), block.size(), anyId, &out), S_OK) << "the id plays no part";
    static_cast<IUnknown*>(out)->Release();

    EXPECT_EQ(ReflectShaderGlsl(nullptr, 16, &out), E_INVALIDARG);
    EXPECT_EQ(ReflectShaderGlsl(block.data(), 0, &out), E_INVALIDARG);

    // Compiled-shader code of the HLSL compiler: D3DReflect answers it, the GLSL path does not take it.
    const char* hlsl = "float4 main(float4 p : POSITION) : SV_Position { return p; }";
    ID3DBlob* code = nullptr;
    ASSERT_EQ(D3DCompile(hlsl, strlen(hlsl), "t", nullptr, nullptr, "main", "vs_5_0", 0, 0, &code, nullptr), S_OK);
    // E_NOTIMPL means the bytes are not a GLSL block at all, as opposed to E_FAIL for a GLSL block
    // that cannot be read.
    EXPECT_EQ(ReflectShaderGlsl(code->GetBufferPointer(), code->GetBufferSize(), &out), E_NOTIMPL);
    void* viaTools = nullptr;
    void* direct = nullptr;
    HRESULT toolsResult = ReflectShader(code->GetBufferPointer(), code->GetBufferSize(), IID_ID3D11ShaderReflection, &viaTools);
    HRESULT directResult = D3DReflect(code->GetBufferPointer(), code->GetBufferSize(), IID_ID3D11ShaderReflection, &direct);
    EXPECT_EQ(toolsResult, directResult);
    // Both pointers are dereferenced below, so this check must be fatal.
    ASSERT_TRUE(viaTools && direct);
    D3D11_SHADER_DESC a, b;
    static_cast<ID3D11ShaderReflection*>(viaTools)->GetDesc(&a);
    static_cast<ID3D11ShaderReflection*>(direct)->GetDesc(&b);
    EXPECT_EQ(a.InputParameters, b.InputParameters);
    EXPECT_STREQ(a.Creator, b.Creator);
    static_cast<IUnknown*>(viaTools)->Release();
    static_cast<IUnknown*>(direct)->Release();
    code->Release();
}

TEST(GlslShaderReflection, OffsetsAndNamesOutsideTheBlockAreRefused)
{
    GlslcOutputWriter w = PixelFixture();
    const std::vector<uint8_t> good = w.Build();
    void* out = nullptr;
    // Each case gets its own copy of the good block with one 32-bit value overwritten, so a
    // refusal can be traced to that single field.
    auto damaged = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bad = good;
        GlslcOutputWriter::Put(bad, at, value);
        return bad;
    };
    const std::vector<std::vector<uint8_t>> cases = {
        damaged(68, uint32_t(good.size() + 1)),                      // a size beyond what the caller has
        damaged(76, 1000),                                           // section headers past the end
        damaged(w.reflectionHeaderAt + 4, uint32_t(good.size() + 4)), // section data past the end
        damaged(w.reflectionHeaderAt + 52, 0x01000000),              // a uniform count past the end
        damaged(w.reflectionHeaderAt + 56, 0xFFFFFF00),              // a table offset that wraps
        damaged(w.reflectionHeaderAt + 104, uint32_t(good.size())),  // the string pool past the end
        damaged(w.reflectionDataAt + w.uniformTableAt, 0x7FFFFFF0),  // a name past the end
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Every damaged block is passed with its true size, so the reader has to find the fault
        // from the values inside. A refusal must leave the output null.
        EXPECT_EQ(ReflectShaderGlsl(cases[i].data(), cases[i].size(), &out), E_FAIL) << i;
        EXPECT_EQ(out, nullptr);
        // In ReflectShader the GLSL path's E_FAIL is not the final answer. The result is compared
        // with a direct call instead of a fixed code, because the code is D3DReflect's own.
        EXPECT_EQ(ReflectShader(cases[i].data(), cases[i].size(), IID_ID3D11ShaderReflection, &out),
            D3DReflect(cases[i].data(), cases[i].size(), IID_ID3D11ShaderReflection, &out))
            << i << ": a block that does not build goes to D3DReflect";
    }
    // A name without its terminator before the end of the block.
    std::vector<uint8_t> cut = good;
    // The last byte of the block is the terminator of its last name. With it gone, a search for
    // the end of that name must stop at the block's size and fail.
    cut.back() = 'x';
    EXPECT_EQ(ReflectShaderGlsl(cut.data(), cut.size(), &out), E_FAIL);
}

TEST(ShaderReflectionDump, EmptyReflectionIsTheTwoHeaderLines)
{
    GlslcOutputWriter w;
    // Without a reflection section the block still yields a reflection object, one with zero
    // counts and a null creator, which the dump prints as (null).
    w.reflection = false;
    Reflected r(w.Build());
    ASSERT_TRUE(r.reflection);
    StringBuilder text;
    EXPECT_EQ(DumpShaderReflectionTo(r.reflection, text), 0);
    EXPECT_STREQ(text.CStr(),
        "Shader version: 0x00000000, creator: (null), flags: 0x00000000\n"
        "Constant buffers: 0, bound resources: 0, input params: 0, output params: 0\n");
    EXPECT_EQ(DumpShaderReflection(r.reflection), 0);
}

TEST(ShaderReflectionDump, NestsVariablesTypesAndMembersByTwoSpaces)
{
    Reflected r(PixelFixture().Build());
    ASSERT_TRUE(r.reflection);
    StringBuilder text;
    DumpShaderReflectionTo(r.reflection, text);
    const std::string dump = text.CStr();
    // Only excerpts are searched for, so lines elsewhere in the dump may change without breaking
    // this test. The indent grows by two at each level: buffer 2, variable 4, its type 6, member
    // 8, the member's type 10. An unset texture or sampler start, 0xFFFFFFFF, is printed as -1.
    const char* lines[] = {
        "  Constant buffer 0, name: Globals, type: 0, variable count: 3, size: 256, flags: 0x00000000\n"
        "    Variable 0, name: Model, offset: 0, size: 64, flags: 0x00000002, textures: -1,0, samplers: -1,0\n"
        "      class: D3D_SVC_MATRIX_COLUMNS, type: D3D_SVT_FLOAT, rows: 4, cols: 4, elements: 0, members: 0, offset: 0, name: (null)\n"
        "    Variable 1, name: light, offset: 96, size: 28, flags: 0x00000002, textures: -1,0, samplers: -1,0\n"
        "      class: D3D_SVC_STRUCT, type: D3D_SVT_VOID, rows: 1, cols: 6, elements: 0, members: 2, offset: 0, name: (null)\n"
        "        Member 0: dir\n"
        "          class: D3D_SVC_VECTOR, type: D3D_SVT_FLOAT, rows: 1, cols: 3, elements: 0, members: 0, offset: 0, name: (null)\n"
        "        Member 1: color\n",
        "  Resource 2: tex, type D3D_SIT_TEXTURE, bind at 0, slots 1, flags 0x00000000, return type D3D_RETURN_TYPE_FLOAT, dim D3D_SRV_DIMENSION_TEXTURE2D, numSamples 0\n",
        "  InputParam 2: TEXCOORD3, register 2, systype 0, comp D3D_REGISTER_COMPONENT_FLOAT32, stream 0\n",
    };
    for (const char* line : lines)
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\nin\n" << dump;
}
