// The HLSL compiler: the code it writes, its errors, and its code running on the graphics layer.
#include "platform/d3dcompiler/D3DCompiler.h"
#include "platform/d3dcompiler/StageInterface.h"

#include "support/D3d11TestKit.h"

#include <string>

namespace {

// A vertex stage reading position, colour and texture coordinate, with a block at b2.
const char* const kVertexHlsl = R"(
cbuffer Transform : register(b2) { float4 offset; };
struct VsIn { float3 pos : POSITION; float4 color : COLOR0; float2 uv : TEXCOORD0; };
struct VsOut { float4 pos : SV_Position; float2 uv : TEXCOORD0; float4 color : COLOR0; };
VsOut main(VsIn i) {
    VsOut o;
    o.pos = float4(i.pos, 1.0) + offset;
    o.color = i.color;
    o.uv = i.uv;
    return o;
}
)";

// Reads colour only: the texture coordinate the vertex stage writes goes unread.
const char* const kDrawPixelHlsl = R"(
cbuffer Tint : register(b1) { float4 tint; };
float4 main(float4 pos : SV_Position, float4 color : COLOR0) : SV_Target0 { return color * tint; }
)";

// Declares its inputs in another order than the vertex stage writes them: stages meet by semantic.
const char* const kPixelHlsl = R"(
cbuffer Tint : register(b1) { float4 tint; };
Texture2D image : register(t3);
SamplerState pointSampler : register(s5);
struct PsIn { float4 pos : SV_Position; float4 color : COLOR0; float2 uv : TEXCOORD0; };
float4 main(PsIn i) : SV_Target0 { return i.color * tint * image.Sample(pointSampler, i.uv); }
)";

// Each point becomes a square of 0.5 by 0.5 in clip space centred on it.
const char* const kGeometryHlsl = R"(
struct GsIn { float4 pos : SV_Position; float4 color : COLOR0; };
struct GsOut { float4 pos : SV_Position; float4 color : COLOR0; };
[maxvertexcount(4)]
void main(point GsIn p[1], inout TriangleStream<GsOut> strip) {
    const float2 corners[4] = { float2(-1, 1), float2(1, 1), float2(-1, -1), float2(1, -1) };
    for (int k = 0; k < 4; ++k) {
        GsOut v;
        v.pos = p[0].pos + float4(corners[k] * 0.25, 0, 0);
        v.color = p[0].color;
        strip.Append(v);
    }
}
)";

// Writes two targets, the form that dual-source blending needs; the compile test looks for both
// outputs at location 0 with different indices.
const char* const kDualSourceHlsl = R"(
struct PsOut { float4 color : SV_Target0; float4 weight : SV_Target1; };
PsOut main(float4 pos : SV_Position) { PsOut o; o.color = float4(1, 0, 0, 1); o.weight = float4(0.5, 0.5, 0.5, 0.5); return o; }
)";

// Shared by every compilation here, so a difference in code can only come from the source, the
// profile or the macros.
constexpr UINT kFlags = D3DCOMPILE_OPTIMIZATION_LEVEL3 | D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR;

// The result starts as an error that no test expects, and the code stays empty unless the compiler
// returned a blob.
struct Compiled {
    HRESULT hr = E_UNEXPECTED;
    std::vector<uint8_t> code;
    std::string errors;
};

// Compiles the entry point main and copies both blobs into owned containers before releasing them,
// so callers handle no COM references. The macro list may be null. Nothing is asserted about the
// result code, since some callers expect failure.
Compiled Compile(const char* hlsl, const char* profile, const D3D_SHADER_MACRO* defines = nullptr)
{
    Compiled c;
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    c.hr = D3DCompile(hlsl, std::strlen(hlsl), "test.hlsl", defines, nullptr, "main", profile, kFlags, 0, &code, &errors);
    if (code) {
        const uint8_t* p = static_cast<const uint8_t*>(code->GetBufferPointer());
        c.code.assign(p, p + code->GetBufferSize());
        code->Release();
    }
    if (errors) {
        const char* text = static_cast<const char*>(errors->GetBufferPointer());
        // The text is read as a C string just below, so the terminator has to be inside the blob
        // and counted in its size.
        EXPECT_EQ(text[errors->GetBufferSize() - 1], '\0') << "the log is a zero-terminated text";
        c.errors = text;
        errors->Release();
    }
    return c;
}

// Uses EXPECT because ASSERT cannot return from a function with a result. If reading fails the
// test is marked failed, and the caller still gets a ShaderCode to look at.
ShaderCode Read(const std::vector<uint8_t>& bytes)
{
    ShaderCode code;
    EXPECT_TRUE(ReadShaderCode(bytes.data(), bytes.size(), code));
    return code;
}

} // namespace

TEST(D3dCompiler, SameSourceGivesSameBytesWithItsBindingTables)
{
    struct Case {
        const char* hlsl;
        const char* profile;
        ShaderCodeStage stage;
    } cases[] = {{kVertexHlsl, "vs_5_0", ShaderCodeStage::Vertex}, {kGeometryHlsl, "gs_5_0", ShaderCodeStage::Geometry},
        {kPixelHlsl, "ps_5_0", ShaderCodeStage::Pixel}};
    // Compiles each stage twice in one process and compares whole byte vectors, so any value that
    // varies between runs of the compiler would show up.
    for (const Case& c : cases) {
        Compiled first = Compile(c.hlsl, c.profile);
        Compiled second = Compile(c.hlsl, c.profile);
        ASSERT_EQ(first.hr, S_OK) << c.profile << first.errors;
        ASSERT_EQ(second.hr, S_OK) << c.profile;
        EXPECT_EQ(first.code, second.code) << c.profile;
        EXPECT_EQ(Read(first.code).stage, c.stage) << c.profile;
    }

    ShaderCode vs = Read(Compile(kVertexHlsl, "vs_5_0").code);
    ASSERT_EQ(vs.inputs.size(), 3u);
    // Locations follow the order of the struct's members: 0, 1 and 2. COLOR0 and TEXCOORD0 are
    // split, leaving the bare name here and the 0 in the index.
    const char* semantics[] = {"POSITION", "COLOR", "TEXCOORD"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(vs.inputs[i].semantic, semantics[i]);
        EXPECT_EQ(vs.inputs[i].semanticIndex, 0u);
        EXPECT_EQ(vs.inputs[i].location, uint32_t(i));
        EXPECT_EQ(vs.inputs[i].type, ShaderInputType::Float);
    }
    ASSERT_EQ(vs.blocks.size(), 1u);
    // The slot is the register number, b2 in the source.
    EXPECT_EQ(vs.blocks[0].slot, 2u);
    // The table names the block, so that name has to be the one the GLSL declares.
    EXPECT_NE(vs.glsl.find("uniform " + vs.blocks[0].name), std::string::npos) << vs.glsl;

    ShaderCode ps = Read(Compile(kPixelHlsl, "ps_5_0").code);
    ASSERT_EQ(ps.blocks.size(), 1u);
    EXPECT_EQ(ps.blocks[0].slot, 1u);
    ASSERT_EQ(ps.samplers.size(), 1u);
    // HLSL keeps texture and sampler apart, as t3 and s5, while GLSL has one sampler2D. Its single
    // table entry therefore carries both slots.
    EXPECT_EQ(ps.samplers[0].textureSlot, 3u);
    EXPECT_EQ(ps.samplers[0].samplerSlot, 5u);
    EXPECT_NE(ps.glsl.find("uniform sampler2D " + ps.samplers[0].name), std::string::npos) << ps.glsl;
    EXPECT_EQ(ps.glsl.find("binding"), std::string::npos) << "the device assigns bindings: " << ps.glsl;

    // Macros reach the source, and change the code.
    const D3D_SHADER_MACRO defines[] = {{"SCALE", "2.0"}, {nullptr, nullptr}};
    const char* scaled = "float4 main(float4 p : SV_Position) : SV_Target { return float4(SCALE, 0, 0, 1); }";
    Compiled withMacro = Compile(scaled, "ps_5_0", defines);
    ASSERT_EQ(withMacro.hr, S_OK) << withMacro.errors;
    EXPECT_NE(Read(withMacro.code).glsl.find("2.0"), std::string::npos);

    // The second target of a two-target pixel stage is the second source of target 0.
    Compiled dual = Compile(kDualSourceHlsl, "ps_5_0");
    ASSERT_EQ(dual.hr, S_OK) << dual.errors;
    EXPECT_NE(Read(dual.code).glsl.find("location = 0, index = 1"), std::string::npos) << Read(dual.code).glsl;
}

TEST(D3dCompiler, FailuresGiveACodeAndTheLog)
{
    // Errors in the source give E_FAIL, and an unsupported profile gives E_INVALIDARG. In each
    // case the log has to name the culprit, so a bare error code is not enough.
    struct Case {
        const char* hlsl;
        const char* profile;
        HRESULT hr;
        const char* logHas;
    } cases[] = {
        {"float4 main() : SV_Target { return undeclaredThing; }", "ps_5_0", E_FAIL, "undeclaredThing"},
        {"float4 notMain() : SV_Target { return 0; }", "ps_5_0", E_FAIL, "Entry point not found"},
        {"float4 main() : SV_Target { return 0; }", "cs_5_0", E_INVALIDARG, "cs_5_0"},
        {"float4 main(float4 p : SV_Position, float4 odd : WEIRDNAME) : SV_Target { return odd; }", "ps_5_0", E_FAIL,
            "WEIRDNAME"},
    };
    for (const Case& c : cases) {
        Compiled r = Compile(c.hlsl, c.profile);
        EXPECT_EQ(r.hr, c.hr) << c.hlsl;
        EXPECT_TRUE(r.code.empty()) << c.hlsl;
        EXPECT_NE(r.errors.find(c.logHas), std::string::npos) << c.hlsl << "\n" << r.errors;
    }
    ID3DBlob* errors = nullptr;
    // An empty source is refused as an argument error, and there is a log even though the caller
    // passed no place for the code.
    EXPECT_EQ(D3DCompile("", 0, nullptr, nullptr, nullptr, "main", "vs_5_0", kFlags, 0, nullptr, &errors), E_INVALIDARG);
    ASSERT_NE(errors, nullptr);
    errors->Release();
}

TEST(D3dCompiler, SemanticsSplitIntoNameAndIndexAndVaryingsHaveFixedLocations)
{
    // Names come out in upper case and a missing index is 0. The rows put TEXCOORD0 at location 0,
    // TEXCOORD7 at 7, COLOR1 at 17 and NORMAL at 18; TEXCOORD16 and COLOR2 have none. An index too
    // large for 32 bits becomes UINT32_MAX instead of wrapping round to a small number that might
    // have a location. Text without a name does not parse.
    struct Case {
        const char* text;
        bool parses;
        const char* name;
        uint32_t index;
        bool varying;
        uint32_t location;
    } cases[] = {
        {"TEXCOORD", true, "TEXCOORD", 0, true, 0},
        {"texcoord7", true, "TEXCOORD", 7, true, 7},
        {"TEXCOORD16", true, "TEXCOORD", 16, false, 0},
        {"COLOR1", true, "COLOR", 1, true, 17},
        {"COLOR2", true, "COLOR", 2, false, 0},
        {"Normal", true, "NORMAL", 0, true, 18},
        {"BLENDINDICES8", true, "BLENDINDICES", 8, false, 0},
        {"TEXCOORD99999999999", true, "TEXCOORD", UINT32_MAX, false, 0},
        {"123", false, "", 0, false, 0},
        {"", false, "", 0, false, 0},
    };
    for (const Case& c : cases) {
        Semantic s;
        ASSERT_EQ(ParseSemantic(c.text, s), c.parses) << c.text;
        // After a failed parse the semantic has no contents to compare.
        if (!c.parses)
            continue;
        EXPECT_EQ(s.name, c.name) << c.text;
        EXPECT_EQ(s.index, c.index) << c.text;
        uint32_t location = 0;
        EXPECT_EQ(VaryingLocation(s, location), c.varying) << c.text;
        // Where the semantic has no fixed location, the 0 in the table is only a filler and is not
        // compared.
        if (c.varying) {
            EXPECT_EQ(location, c.location) << c.text;
        }
    }
}

namespace {

// Takes exactly four floats, which fill the 16 bytes; Direct3D wants constant buffer sizes in
// multiples of 16. The data is given at creation, so no later update is needed.
Owned<ID3D11Buffer> ConstantBuffer(ID3D11Device* device, const float (&values)[4])
{
    Owned<ID3D11Buffer> buffer;
    D3D11_BUFFER_DESC desc{16, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    D3D11_SUBRESOURCE_DATA init{values, 0, 0};
    EXPECT_EQ(device->CreateBuffer(&desc, &init, Into(buffer)), S_OK);
    return buffer;
}

} // namespace

// Vertex, geometry and pixel stages compiled from HLSL draw on the device: a vertex stage reading
// POSITION, COLOR0 and TEXCOORD0 binds to a layout of them at offsets 0, 12 and 16, blocks reach their
// slots, and the geometry stage grows each point into a square. The vertex stage writes a varying the
// pixel stage does not read, which must not disturb the one it does.
TEST(D3dCompiler, CompiledStagesDrawOnTheDevice)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();

    Compiled vsCode = Compile(kVertexHlsl, "vs_5_0");
    Compiled gsCode = Compile(kGeometryHlsl, "gs_5_0");
    // This pixel stage reads COLOR0 but not the TEXCOORD0 that the vertex stage declares ahead of
    // it, so matching by order of declaration would give it the wrong value.
    Compiled psCode = Compile(kDrawPixelHlsl, "ps_5_0");
    ASSERT_EQ(vsCode.hr, S_OK) << vsCode.errors;
    ASSERT_EQ(gsCode.hr, S_OK) << gsCode.errors;
    ASSERT_EQ(psCode.hr, S_OK) << psCode.errors;
    const D3D11_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    // The geometry stage joins for the second draw only.
    DrawSetUp draw;
    ASSERT_NO_FATAL_FAILURE(draw.Create(device, vsCode.code, psCode.code, elements, 3));
    Owned<ID3D11GeometryShader> gs;
    ASSERT_EQ(device->CreateGeometryShader(gsCode.code.data(), gsCode.code.size(), nullptr, Into(gs)), S_OK)
        << GlslOf(gsCode.code);
    // A layout missing an input the stage reads does not bind.
    Owned<ID3D11InputLayout> partial;
    // A count of 2 leaves out TEXCOORD, which the vertex stage reads.
    EXPECT_NE(device->CreateInputLayout(elements, 2, vsCode.code.data(), vsCode.code.size(), Into(partial)), S_OK);

    // The zero offset leaves positions alone. The tint halves green only, so a tinted pixel
    // differs from both white and the black background.
    const float offset[4] = {0, 0, 0, 0}, tint[4] = {1, 0.5f, 1, 1};
    Owned<ID3D11Buffer> offsetBuffer = ConstantBuffer(device, offset);
    Owned<ID3D11Buffer> tintBuffer = ConstantBuffer(device, tint);
    ID3D11Buffer* b = offsetBuffer.get();
    // Slots 2 and 1 are the registers b2 and b1 of the two sources. The call reads the pointer
    // array before it returns, so the variable can be reused for the second buffer.
    context->VSSetConstantBuffers(2, 1, &b);
    b = tintBuffer.get();
    context->PSSetConstantBuffers(1, 1, &b);

    Target target = MakeTarget(device, 32, 32);
    ID3D11RenderTargetView* rtv = target.view.get();
    draw.Bind(context, rtv, nullptr, 32, 32);
    const float black[4] = {0, 0, 0, 1};

    // A white full-screen quad comes out in the tint: colour and block both arrive.
    TestVertex quad[6];
    WriteTestQuad(quad, -1, 1, 1, -1, 0.5f, 0xFFFFFFFF);
    context->ClearRenderTargetView(rtv, black);
    draw.Draw(context, quad, 6);
    std::vector<uint8_t> image = ReadBack(device, context, target.texture.get());
    ASSERT_EQ(image.size(), 32u * 32 * 4);
    // The pixel value has red in the top byte and alpha in the lowest. White times the tint gives
    // FF, 80, FF, FF, with green 0.5 * 255 = 127.5 rounded to 0x80.
    EXPECT_EQ(PixelAt(image, 32, 3, 3), 0xFF80FFFFu);
    EXPECT_EQ(PixelAt(image, 32, 28, 28), 0xFF80FFFFu);

    // One point at the centre, through the geometry stage, covers the middle square of 8 by 8 pixels only.
    TestVertex point{0, 0, 0.5f, {255, 255, 255, 255}, 0, 0};
    context->GSSetShader(gs.get(), nullptr, 0);
    // The geometry stage declares point input, so the topology has to be a point list.
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
    // The quad left the whole target in the colour the point will have. Without this second clear,
    // the pixels outside the square would not be black.
    context->ClearRenderTargetView(rtv, black);
    draw.Draw(context, &point, 1);
    image = ReadBack(device, context, target.texture.get());
    // The corners lie 0.25 from the centre in clip space, and one clip unit is 16 pixels here, so
    // the square reaches 4 pixels each way from 16. It covers pixels 12 to 19. Columns and rows 11
    // and 20 are the first ones outside and keep the clear colour, opaque black.
    EXPECT_EQ(PixelAt(image, 32, 12, 12), 0xFF80FFFFu);
    EXPECT_EQ(PixelAt(image, 32, 19, 19), 0xFF80FFFFu);
    EXPECT_EQ(PixelAt(image, 32, 11, 16), 0x000000FFu);
    EXPECT_EQ(PixelAt(image, 32, 20, 16), 0x000000FFu);
    EXPECT_EQ(PixelAt(image, 32, 16, 11), 0x000000FFu);
    EXPECT_EQ(PixelAt(image, 32, 16, 20), 0x000000FFu);
    context->GSSetShader(nullptr, nullptr, 0);
}
