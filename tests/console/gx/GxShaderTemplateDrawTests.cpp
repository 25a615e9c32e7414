// The shipped shader templates: generated sources for a spread of keys compile for every stage, and
// generated pipelines draw the console's fixed-function results on the graphics layer (software
// rasterizer), read back pixel by pixel. Constants are packed by the emulation's own packers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxPipelineBinding.h"
#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxShaderGen.h"
#include "console/gx/GxStateBlock.h"
#include "engine/core/TextTemplate.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/Stream.h"
#include "support/D3d11TestKit.h"
#include "platform/d3dcompiler/D3DCompiler.h"
#include "GxShaderKeyWords.h"

namespace {

// Both the compile test and the drawing tests go through these flags, so a key that compiles in
// one is built the same way in the other. Column-major packing fixes how matrices are laid out in
// the constant buffers that the packers fill.
constexpr UINT kFlags = D3DCOMPILE_OPTIMIZATION_LEVEL3 | D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR;

// The three templates as the build installs them beside the test program.
struct Templates {
    // Indexed 0 vertex, 1 geometry, 2 pixel, the order of kNames in Load and of the writers in
    // Generate. An entry stays null until Load has opened its file.
    std::unique_ptr<StringTemplate> stages[3];

    // Returns true only if all three templates were opened and parsed. After a failure it goes on
    // to the next one, so the file system is still shut down at the end.
    bool Load()
    {
        if (!FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())))
            return false;
        FileSystem::MountProgramFolder();
        static const char* const kNames[3] = {"Shaders/VertexShaderTemplate.hlsl", "Shaders/GeometryShaderTemplate.hlsl",
                                              "Shaders/PixelShaderTemplate.hlsl"};
        bool all = true;
        for (int i = 0; i < 3; ++i) {
            RefPtr<File> file = FileSystem::Open(String(kNames[i]), kOpenRead);
            if (!file) {
                all = false;
                continue;
            }
            stages[i] = std::make_unique<StringTemplate>();
            // Parse stands to the left of the && so that it runs even when an earlier template has
            // failed.
            all = stages[i]->Parse(Stream::ReadAllText(*file)) && all;
        }
        // Each file reference ends with its loop iteration, so none is held here.
        FileSystem::Shutdown();
        return all;
    }
};

struct Sources {
    String vertex, geometry, pixel;
};

// Needs a successful Load, as it dereferences all three templates. The vertex generator fills both
// the vertex and the geometry source, and the pixel generator gets the vertex key as well as its
// own. The writers are built anew for each call over the shared parsed templates.
Sources Generate(Templates& templates, const GxVertexShaderKey& vertexKey, const GxPixelShaderKey& pixelKey)
{
    Sources s;
    GxTextTemplateWriter vertex(*templates.stages[0]);
    GxTextTemplateWriter geometry(*templates.stages[1]);
    GxTextTemplateWriter pixel(*templates.stages[2]);
    GxGenerateVertexShader(&vertex, &geometry, vertexKey, s.vertex, s.geometry);
    GxGeneratePixelShader(&pixel, vertexKey, pixelKey, s.pixel);
    return s;
}

struct Compiled {
    Owned<ID3DBlob> code;
    std::string errors;
};

// The result code of the compiler is not looked at: failure shows as a null code blob. Callers
// must test code and not errors, because the compiler can also return warnings there for a shader
// that compiled.
Compiled Compile(const String& source, const char* profile)
{
    Compiled c;
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    // No macros and no include handler are passed, so a generated source has to be self-contained,
    // with main as its entry point in every stage.
    D3DCompile(source.CStr(), source.Length(), nullptr, nullptr, nullptr, "main", profile, kFlags, 0, &code, &errors);
    c.code.reset(code);
    if (errors != nullptr) {
        c.errors.assign(static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize());
        errors->Release();
    }
    return c;
}

// ---- keys ----

GxVertexShaderKey DrawVertexKey(std::initializer_list<uint32_t> attributes, uint32_t primitive = 0x90)
{
    GxVertexShaderKey key;
    // The reset comes first, then each attribute n gets the value 1 in its two-bit field at bit 2
    // * n. For {9, 11} these are the fields at bits 18 and 22, which Draw reads back to choose the
    // input elements.
    GxResetVertexKey(key);
    for (uint32_t n : attributes)
        GxPutBits(key.modes, 2 * n, 2, 1);
    // This assigns the whole word, so callers add their own flags afterwards. The primitive takes
    // the eight bits from 14 to 21: the default 0x90 gives 0x241000. The generator count in bits 1
    // to 4 starts at zero.
    key.flags = 1u << 12 | primitive << 14;
    return key;
}

// Appends a generator at the index held in bits 1 to 4 of the flags, then writes the count back
// one higher and leaves the other flags alone. The first call fills texGens[0] and leaves a count
// of 1. The caller must keep the count within the array and the four bits.
void AddGenerator(GxVertexShaderKey& key, uint32_t word)
{
    const uint32_t g = (key.flags >> 1) & 15;
    key.texGens[g] = word;
    key.flags = (key.flags & ~(15u << 1)) | (g + 1) << 1;
}

GxPixelShaderKey PixelKey()
{
    GxPixelShaderKey key;
    GxResetPixelKey(key);
    return key;
}

// Works like AddGenerator, with the count in bits 3 to 7. Five bits are needed because sixteen
// stages must be countable: after the sixteenth call the field holds 16, which is 0x80 in the
// flags. Flags at other bits may be set before or after.
void AddStage(GxPixelShaderKey& key, uint32_t color, uint32_t alpha, uint32_t order)
{
    const uint32_t s = (key.flags >> 3) & 31;
    key.tevStages[s][0] = color;
    key.tevStages[s][1] = alpha;
    key.tevStages[s][2] = order;
    key.flags = (key.flags & ~(31u << 3)) | (s + 1) << 3;
}

// Stage presets as the game library sets them: vertex colour passthrough and texture times vertex colour.
void PassColor(GxPixelShaderKey& key)
{
    // The combiner adds d to a blend of a and b by c. Inputs a to c are zero here (15 for colour,
    // 7 for alpha), so only d is left, the vertex colour. The colour word comes to 0x0100AFFF,
    // whose top bit is the clamp.
    AddStage(key, ColorWord(15, 15, 15, 10), ColorWord(7, 7, 7, 5), Order(0, 0, 4));
}

void Modulate(GxPixelShaderKey& key, uint32_t texCoord = 0, uint32_t texMap = 0)
{
    // With a and d zero the blend of a and b by c reduces to b times c, texture times vertex
    // colour. Alpha uses the same scheme with its own input numbers.
    AddStage(key, ColorWord(15, 8, 10, 15), ColorWord(7, 4, 5, 7), Order(texCoord, texMap, 4));
}

struct KeyCase {
    const char* name;
    GxVertexShaderKey vertex;
    GxPixelShaderKey pixel;
};

// Keys are plain values: each case copies a base key and changes the copy, so the bases stay
// usable for later cases. The list comes to 35 cases. Names repeat within a loop, which is why the
// test also prints the index.
std::vector<KeyCase> RepresentativeKeys()
{
    std::vector<KeyCase> cases;
    auto add = [&](const char* name, GxVertexShaderKey v, GxPixelShaderKey p) { cases.push_back({name, v, p}); };
    // The low half of a channel word controls colour, the high half alpha. Each half is 0x4004,
    // unlit with the material taken from the vertex, giving 0x40044004.
    const uint32_t vertexColor = Channel(false, 0, 1) | Channel(false, 0, 1) << 16;

    GxPixelShaderKey pass = PixelKey();
    PassColor(pass);
    GxPixelShaderKey modulate = PixelKey();
    Modulate(modulate);

    add("default key", DrawVertexKey({}), PixelKey());
    GxVertexShaderKey posColor = DrawVertexKey({9, 11});
    posColor.channels[0] = vertexColor;
    add("position and colour", posColor, pass);
    GxVertexShaderKey textured = posColor;
    // Bit 26 is 2 * 13, the same field that DrawVertexKey would set for attribute 13.
    GxPutBits(textured.modes, 26, 2, 1);
    AddGenerator(textured, TexGen(1, 4, 60));
    add("textured", textured, modulate);
    GxVertexShaderKey indexed = DrawVertexKey({0, 1, 9, 10, 13});
    AddGenerator(indexed, TexGen(0, 4, 30, 64, true));
    add("matrix indices", indexed, modulate);
    // Nine cases, one for each pairing of attenuation and diffuse. The masks differ between the
    // halves: 0x15 picks lights 0, 2 and 4, 0x80 only light 7, and 0xFF all eight, so colour and
    // alpha need separate light sums.
    for (uint32_t attenuation = 0; attenuation < 3; ++attenuation) {
        for (uint32_t diffuse = 0; diffuse < 3; ++diffuse) {
            GxVertexShaderKey lit = DrawVertexKey({9, 10, 11, 12});
            lit.flags |= 2u << 12;
            lit.channels[0] = Channel(true, 1, 0, 0x15, diffuse, attenuation) | Channel(true, 0, 1, 0x80, diffuse, attenuation) << 16;
            lit.channels[1] = Channel(true, 1, 1, 0xFF, diffuse, attenuation);
            add("lights", lit, pass);
        }
    }
    GxVertexShaderKey nbt = DrawVertexKey({9, 10, 11});
    nbt.flags |= 1;
    nbt.channels[0] = Channel(true, 0, 0, 1, 2, 2);
    add("normal from NBT, lit", nbt, pass);
    GxVertexShaderKey generators = DrawVertexKey({9, 10, 11, 12, 13, 14});
    AddGenerator(generators, TexGen(0, 0, 33, 70));
    AddGenerator(generators, TexGen(1, 1, 36, 125, true));
    AddGenerator(generators, TexGen(10, 19, 60));
    AddGenerator(generators, TexGen(10, 20, 60));
    AddGenerator(generators, TexGen(1, 13, 39));
    AddGenerator(generators, TexGen(0, 2, 60, 100));
    AddGenerator(generators, TexGen(3, 5, 60));
    AddGenerator(generators, TexGen(1, 25, 127, 3));
    add("eight generators", generators, modulate);
    GxVertexShaderKey fog = posColor;
    // Fog is set in both keys: this bit on the vertex side and the field from bit 10 on the pixel
    // side. The fog drawing test sets the same pair.
    fog.flags |= 1u << 22;
    GxPixelShaderKey fogPixel = pass;
    fogPixel.flags |= 2u << 10;
    add("linear fog", fog, fogPixel);
    GxPixelShaderKey dstAlpha = pass;
    dstAlpha.flags |= 1u << 8 | 1u << 9;
    add("destination alpha", posColor, dstAlpha);
    // Bits 0 to 2 hold the first comparison, bits 3 to 5 the second and bits 6 and 7 the way they
    // are joined. 0x3F is therefore 7 for both with join 0, and 4 | 1 << 6 is the word that the
    // alpha drawing test uses. The last value also sets bit 8.
    for (uint32_t compare : {0x3Fu, 4u | 1u << 6, 1u | 6u << 3 | 2u << 6, 2u | 5u << 3 | 3u << 6, 4u | 0x100u}) {
        GxPixelShaderKey alpha = pass;
        alpha.alphaCompare = compare;
        add("alpha test", posColor, alpha);
    }
    // Each copy of modulate already has one stage, so these keys end up with three. Operation 1
    // gets ordinary bias and scale values, while the others run with bias 3.
    for (uint32_t op : {1u, 2u, 8u, 9u, 14u}) {
        GxPixelShaderKey ops = modulate;
        AddStage(ops, ColorWord(0, 12, 13, 4, op, op == 1 ? 1 : 3, op == 1 ? 3 : 0, false, 1, 12),
                 ColorWord(0, 6, 1, 2, op, op == 1 ? 2 : 3, 2, true, 2, 28), Order(0, 0, 5));
        AddStage(ops, ColorWord(2, 3, 6, 7, 0, 2, 1, true, 0, 3), ColorWord(1, 2, 3, 0, 0, 0, 0, true, 0, 5),
                 Order(0, 7, 15));
        add("operations", textured, ops);
    }
    GxPixelShaderKey indirect = PixelKey();
    indirect.flags |= 2;
    indirect.indirectStages[1] = 0 | 2u << 3 | 1u << 6 | 2u << 10;
    // Order uses bits 0 to 13 at most, so the indirect settings can be added from bit 14 upwards
    // without touching the coordinate, map or channel.
    AddStage(indirect, ColorWord(15, 8, 10, 15), ColorWord(7, 4, 5, 7), Order(0, 1) | 1u << 14 | 1u << 15 | 1u << 17 | 1u << 19);
    AddStage(indirect, ColorWord(15, 8, 0, 15), ColorWord(7, 4, 0, 7), Order(0, 3) | 1u << 14 | 1u << 18);
    add("indirect", textured, indirect);
    GxPixelShaderKey sixteen = PixelKey();
    // The remainders keep each value inside its field: colour inputs below 16, alpha inputs below
    // 8, outputs below 4. At s = 15 the colour inputs are 15, 2, 0 and 4, and the constant
    // selections reach 27 and 31, the most that the top five bits hold. The stages name
    // coordinates 0 to 7 although the vertex key has one generator.
    for (uint32_t s = 0; s < 16; ++s)
        AddStage(sixteen, ColorWord(s, (s + 3) % 16, 15 - s, (s + 5) % 16, 0, s % 3, s % 4, s % 2 == 0, s % 4, 12 + s),
                 ColorWord(s % 8, (s + 1) % 8, 7 - s % 8, (s + 3) % 8, 0, 0, 0, true, (s + 1) % 4, 16 + s),
                 Order(s % 8, s % 8, 4 + s % 2));
    add("sixteen stages", textured, sixteen);
    for (uint32_t primitive : {0xB8u, 0xA8u, 0xB0u}) {
        GxVertexShaderKey wide = textured;
        // The old primitive must be cleared first, since OR alone would mix the two: 0x90 | 0xA8
        // gives 0xB8, which is another of the tested primitives.
        wide.flags = (wide.flags & ~(0xFFu << 14)) | primitive << 14;
        // The post matrix ends at bit 23 of the generator word, so these two bits lie above
        // everything TexGen writes.
        wide.texGens[0] |= 3u << 24;
        add("points and lines", wide, modulate);
        GxVertexShaderKey plain = posColor;
        plain.flags = (plain.flags & ~(0xFFu << 14)) | primitive << 14;
        add("points and lines without generators", plain, pass);
    }
    return cases;
}

class GxShaderTemplates : public testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can rely on
    // loaded templates.
    void SetUp() override { ASSERT_TRUE(templates.Load()); }
    Templates templates;
};

TEST_F(GxShaderTemplates, RepresentativeKeysCompileForEveryStage)
{
    const std::vector<KeyCase> cases = RepresentativeKeys();
    // A lower bound rather than the exact count, so that cases can be added freely while the loss
    // of a whole loop such as the lights is noticed.
    EXPECT_GE(cases.size(), 30u);
    for (size_t i = 0; i < cases.size(); ++i) {
        const KeyCase& c = cases[i];
        SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(i));
        const Sources s = Generate(templates, c.vertex, c.pixel);
        const Compiled vs = Compile(s.vertex, "vs_5_0");
        EXPECT_TRUE(vs.code) << vs.errors << s.vertex.CStr();
        const Compiled ps = Compile(s.pixel, "ps_5_0");
        EXPECT_TRUE(ps.code) << ps.errors << s.pixel.CStr();
        // The same eight-bit field that DrawVertexKey writes. Points and lines must yield a
        // geometry shader that compiles, and any other primitive must leave the geometry source
        // empty.
        const uint32_t primitive = (c.vertex.flags >> 14) & 0xFF;
        if (primitive == 0xB8 || primitive == 0xA8 || primitive == 0xB0) {
            const Compiled gs = Compile(s.geometry, "gs_5_0");
            EXPECT_TRUE(gs.code) << gs.errors << s.geometry.CStr();
        } else {
            EXPECT_TRUE(s.geometry.IsEmpty());
        }
    }
}

// ---- drawing ----

constexpr UINT kSize = 8;

// The converted vertex of the drawing tests: position, normal, colour 0 and texture coordinate 0, of
// which each key uses a prefix-free subset by offset.
struct DrawVertex {
    // The fields lie at bytes 0, 12, 24 and 28 with a stride of 36. The offsets in kElements
    // repeat this layout by hand, so both have to change together.
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

// The order matters: Draw pairs entry i with entry i of its attribute list 9, 10, 11, 13.
const D3D11_INPUT_ELEMENT_DESC kElements[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 0, 24, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 28, D3D11_INPUT_PER_VERTEX_DATA, 0},
};

// A quad over the columns [x0, x1) of the target, in clip units, at eye depths zLeft and zRight.
void PushQuad(std::vector<DrawVertex>& out, float x0, float x1, uint32_t rgba, const float normal[3], float zLeft = 0,
          float zRight = 0)
{
    // Maps columns 0 to 8 onto clip -1 to 1, so column 4 becomes 0. Whole columns put the edges
    // between pixel centres, and neighbouring quads never share a pixel.
    const float l = -1.0f + 2.0f * x0 / kSize, r = -1.0f + 2.0f * x1 / kSize;
    const uint8_t c[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    auto v = [&](float x, float y, float z, float u, float t) {
        DrawVertex d{{x, y, z}, {normal[0], normal[1], normal[2]}, {c[0], c[1], c[2], c[3]}, {u, t}};
        out.push_back(d);
    };
    // Two triangles, six vertices, without an index buffer. Texture v is 0 at y = 1, so the first
    // row of a texture appears at the top of the image.
    v(l, 1, zLeft, 0, 0), v(r, 1, zRight, 1, 0), v(l, -1, zLeft, 0, 1);
    v(l, -1, zLeft, 0, 1), v(r, 1, zRight, 1, 0), v(r, -1, zRight, 1, 1);
}

uint8_t ColorByte(uint32_t rgba, int i)
{
    // Component 0 is red, in the top byte: for 0x4080C0FF, i = 2 shifts by 8 and gives 0xC0.
    return uint8_t(rgba >> (24 - 8 * i));
}

void ExpectPixel(uint32_t got, uint32_t want, int tolerance, const char* what)
{
    // Each component is compared by itself, so the tolerance cannot carry from one into the next
    // as it would on the packed word.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(ColorByte(got, i), ColorByte(want, i), tolerance)
            << what << std::hex << ": got 0x" << got << ", want 0x" << want;
}

// A device, the emulation's context and state block (for the packers), and the templates.
class GxShaderTemplateDraw : public GxShaderTemplates {
protected:
    void SetUp() override
    {
        GxShaderTemplates::SetUp();
        ASSERT_TRUE(device.Create());
        GxScreenMetrics screen;
        screen.windowWidth = kSize;
        screen.windowHeight = kSize;
        screen.virtualScreenWidth = kSize;
        screen.viewAspectFactor = 1.0f;
        GxSetScreenMetrics(screen);
        gx = std::make_unique<GxContext>();
        gx->Init(nullptr, nullptr);
        state = std::make_unique<GxStateBlock>();
        // The reset comes before the projection and matrix settings below, so that they stand
        // whatever it writes.
        state->ResetPipelineState();
        GxSetInstances(gx.get(), state.get());
        const float viewport[6] = {0, 0, float(kSize), float(kSize), 0, 1};
        std::memcpy(gx->consoleViewport, viewport, sizeof viewport);

        // Orthographic: clip x and y are the eye position; every depth lands mid-range.
        GxVertexConstants& v = state->vertex;
        v.projectionType = 1;
        const float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, -0.5f, 0, 0, 0, 1};
        std::memcpy(v.projection, projection, sizeof projection);
        // Only the diagonals are written: position and normal pass through unchanged as long as
        // the reset has left the other elements zero.
        for (int i = 0; i < 3; ++i) {
            v.matrices[i][i] = 1.0f;
            v.normalMatrices[i][i] = 1.0f;
        }
        target = MakeTarget(device.device.get(), kSize, kSize);
        D3D11_RASTERIZER_DESC raster{};
        raster.FillMode = D3D11_FILL_SOLID;
        raster.CullMode = D3D11_CULL_NONE;
        raster.DepthClipEnable = TRUE;
        ASSERT_EQ(device.device->CreateRasterizerState(&raster, Into(rasterizer)), S_OK);
    }
    void TearDown() override
    {
        // The shared instance pointers are cleared before the objects they point to are destroyed.
        // The screen metrics are shared too and go back to their defaults for the next test.
        GxSetInstances(nullptr, nullptr);
        gx.reset();
        state.reset();
        GxSetScreenMetrics(GxScreenMetrics{});
    }

    Owned<ID3D11Buffer> Constants(const std::vector<uint8_t>& bytes)
    {
        // Direct3D 11 wants constant buffer sizes in multiples of 16 bytes, which the packed sizes
        // have to meet.
        D3D11_BUFFER_DESC desc{UINT(bytes.size()), D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
        D3D11_SUBRESOURCE_DATA data{bytes.data(), 0, 0};
        Owned<ID3D11Buffer> buffer;
        EXPECT_EQ(device.device->CreateBuffer(&desc, &data, Into(buffer)), S_OK);
        return buffer;
    }

    // Generates and compiles the pipeline of the keys, packs the state block's constants and draws the
    // vertices over a target cleared to `clear`; returns the read-back image.
    std::vector<uint8_t> Draw(const GxVertexShaderKey& vertexKey, const GxPixelShaderKey& pixelKey,
                              const std::vector<DrawVertex>& vertices, uint32_t clear = 0x000000FF,
                              ID3D11ShaderResourceView* texture = nullptr)
    {
        const Sources s = Generate(templates, vertexKey, pixelKey);
        const Compiled vs = Compile(s.vertex, "vs_5_0");
        const Compiled ps = Compile(s.pixel, "ps_5_0");
        EXPECT_TRUE(vs.code && ps.code) << vs.errors << ps.errors;
        // The fatal assertions of the framework need a void function, so a failed compile returns
        // an empty image instead, and callers assert the image size before reading pixels.
        if (!vs.code || !ps.code)
            return {};
        ID3D11Device* d = device.device.get();
        ID3D11DeviceContext1* c = device.context.get();
        Owned<ID3D11VertexShader> vertexShader;
        Owned<ID3D11PixelShader> pixelShader;
        EXPECT_EQ(d->CreateVertexShader(vs.code->GetBufferPointer(), vs.code->GetBufferSize(), nullptr, Into(vertexShader)), S_OK);
        EXPECT_EQ(d->CreatePixelShader(ps.code->GetBufferPointer(), ps.code->GetBufferSize(), nullptr, Into(pixelShader)), S_OK);
        // Only the elements of the attributes the key has.
        std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
        // The offsets stay those of the full DrawVertex even when elements are left out, so one
        // vertex buffer layout serves every key. The input layout is checked against the vertex
        // shader, which must therefore find every input it declares.
        const uint32_t attributes[4] = {9, 10, 11, 13};
        for (int i = 0; i < 4; ++i)
            if (GxGetBits(vertexKey.modes, 2 * attributes[i], 2) != 0)
                elements.push_back(kElements[i]);
        Owned<ID3D11InputLayout> layout;
        EXPECT_EQ(d->CreateInputLayout(elements.data(), UINT(elements.size()), vs.code->GetBufferPointer(),
                                       vs.code->GetBufferSize(), Into(layout)), S_OK);

        std::vector<uint8_t> vertexBytes(kGxVertexConstantBytes), pixelBytes(kGxPixelConstantBytes);
        // Packing happens on each call, so changes a test makes to the state block before Draw
        // take effect. The vertex packer also takes the key that the shader was generated from.
        GxPackVertexConstants(vertexBytes.data(), state->vertex, vertexKey);
        GxPackPixelConstants(pixelBytes.data(), state->pixel);
        Owned<ID3D11Buffer> vertexConstants = Constants(vertexBytes);
        Owned<ID3D11Buffer> pixelConstants = Constants(pixelBytes);

        D3D11_BUFFER_DESC desc{UINT(vertices.size() * sizeof(DrawVertex)), D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
        D3D11_SUBRESOURCE_DATA data{vertices.data(), 0, 0};
        Owned<ID3D11Buffer> buffer;
        EXPECT_EQ(d->CreateBuffer(&desc, &data, Into(buffer)), S_OK);

        ID3D11RenderTargetView* view = target.view.get();
        // No depth buffer is bound, so where quads overlap the later one would win.
        c->OMSetRenderTargets(1, &view, nullptr);
        const D3D11_VIEWPORT viewport{0, 0, float(kSize), float(kSize), 0, 1};
        c->RSSetViewports(1, &viewport);
        c->RSSetState(rasterizer.get());
        const float clearColor[4] = {ColorByte(clear, 0) / 255.0f, ColorByte(clear, 1) / 255.0f,
                                     ColorByte(clear, 2) / 255.0f, ColorByte(clear, 3) / 255.0f};
        c->ClearRenderTargetView(view, clearColor);
        c->IASetInputLayout(layout.get());
        ID3D11Buffer* vb = buffer.get();
        const UINT stride = sizeof(DrawVertex), offset = 0;
        c->IASetVertexBuffers(0, 1, &vb, &stride, &offset);
        c->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        c->VSSetShader(vertexShader.get(), nullptr, 0);
        c->PSSetShader(pixelShader.get(), nullptr, 0);
        ID3D11Buffer* vcb = vertexConstants.get();
        ID3D11Buffer* pcb = pixelConstants.get();
        c->VSSetConstantBuffers(0, 1, &vcb);
        c->PSSetConstantBuffers(0, 1, &pcb);
        if (texture != nullptr) {
            D3D11_SAMPLER_DESC sd{};
            // Point sampling with clamping gives each pixel exactly one texel, with no blending at
            // the borders. A 2 by 2 texture over the 8 by 8 target covers 4 by 4 pixels per texel.
            sd.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
            sd.AddressU = sd.AddressV = sd.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
            sd.MaxLOD = 1000;
            Owned<ID3D11SamplerState> sampler;
            EXPECT_EQ(d->CreateSamplerState(&sd, Into(sampler)), S_OK);
            ID3D11SamplerState* ss = sampler.get();
            c->PSSetShaderResources(0, 1, &texture);
            c->PSSetSamplers(0, 1, &ss);
            c->Draw(UINT(vertices.size()), 0);
        } else {
            c->Draw(UINT(vertices.size()), 0);
        }
        return ReadBack(d, c, target.texture.get());
    }

    Owned<ID3D11ShaderResourceView> Texture2x2(const uint32_t texels[4])
    {
        uint8_t bytes[16];
        // Byte i belongs to texel i / 4 and component i % 4, so byte 6 is the blue of texel 1.
        // Texels run row by row from the top left, and the row pitch below is 8 bytes.
        for (int i = 0; i < 16; ++i)
            bytes[i] = ColorByte(texels[i / 4], i % 4);
        D3D11_TEXTURE2D_DESC desc{2, 2, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                                  D3D11_BIND_SHADER_RESOURCE, 0, 0};
        D3D11_SUBRESOURCE_DATA data{bytes, 8, 0};
        Owned<ID3D11Texture2D> texture;
        EXPECT_EQ(device.device->CreateTexture2D(&desc, &data, Into(texture)), S_OK);
        Owned<ID3D11ShaderResourceView> view;
        EXPECT_EQ(device.device->CreateShaderResourceView(texture.get(), nullptr, Into(view)), S_OK);
        return view;
    }

    // Declared before the target and the rasterizer state, so it is destroyed after them.
    GpuTestDevice device;
    std::unique_ptr<GxContext> gx;
    std::unique_ptr<GxStateBlock> state;
    Target target;
    Owned<ID3D11RasterizerState> rasterizer;
};

// The tests that use this normal leave attribute 10 out of their keys, so it fills the vertex but
// is never fetched.
const float kFacing[3] = {0, 0, 1};

GxVertexShaderKey ColorKey(std::initializer_list<uint32_t> attributes)
{
    GxVertexShaderKey key = DrawVertexKey(attributes);
    key.channels[0] = Channel(false, 0, 1) | Channel(false, 0, 1) << 16;
    return key;
}

TEST_F(GxShaderTemplateDraw, VertexColourPassesThrough)
{
    GxPixelShaderKey pixel = PixelKey();
    PassColor(pixel);
    std::vector<DrawVertex> vertices;
    PushQuad(vertices, 0, 4, 0x4080C0FF, kFacing);
    PushQuad(vertices, 4, 8, 0xFF2010FF, kFacing);
    const std::vector<uint8_t> image = Draw(ColorKey({9, 11}), pixel, vertices);
    ASSERT_EQ(image.size(), size_t(kSize * kSize * 4));
    ExpectPixel(PixelAt(image, kSize, 1, 1), 0x4080C0FF, 1, "left");
    ExpectPixel(PixelAt(image, kSize, 6, 6), 0xFF2010FF, 1, "right");
}

TEST_F(GxShaderTemplateDraw, TextureModulatesTheVertexColour)
{
    GxVertexShaderKey vertex = ColorKey({9, 11, 13});
    // Texels land in their corners only if the generator hands the coordinate on unchanged. Pixel
    // 1 samples at 1.5 / 8, in the first half of the texture, and pixel 6 at 6.5 / 8, in the
    // second.
    AddGenerator(vertex, TexGen(1, 4, 60));
    GxPixelShaderKey pixel = PixelKey();
    Modulate(pixel);
    const uint32_t texels[4] = {0xFF0000FF, 0x00FF0080, 0x0000FFFF, 0xFFFFFF40};
    Owned<ID3D11ShaderResourceView> texture = Texture2x2(texels);
    std::vector<DrawVertex> vertices;
    PushQuad(vertices, 0, 8, 0x808080FF, kFacing);
    const std::vector<uint8_t> image = Draw(vertex, pixel, vertices, 0x000000FF, texture.get());
    ASSERT_EQ(image.size(), size_t(kSize * kSize * 4));
    // Texel times 128/255 per component.
    ExpectPixel(PixelAt(image, kSize, 1, 1), 0x800000FF, 2, "top left");
    ExpectPixel(PixelAt(image, kSize, 6, 1), 0x00800080, 2, "top right");
    ExpectPixel(PixelAt(image, kSize, 1, 6), 0x000080FF, 2, "bottom left");
    ExpectPixel(PixelAt(image, kSize, 6, 6), 0x80808040, 2, "bottom right");
}

TEST_F(GxShaderTemplateDraw, AlphaTestDiscardsFailingPixels)
{
    GxPixelShaderKey pixel = PixelKey();
    PassColor(pixel);
    // Alpha > reference 0, or never: only the first comparison decides.
    pixel.alphaCompare = 4 | 0 << 3 | 1 << 6;
    // The three quads have alpha just around this reference, and the one equal to it must fail
    // too, as the comparison is strict. Discarded pixels keep the clear colour exactly, hence
    // their tolerance of 0.
    state->pixel.alphaRefs[0] = 0x80;
    std::vector<DrawVertex> vertices;
    PushQuad(vertices, 0, 3, 0x00FF0040, kFacing);
    PushQuad(vertices, 3, 6, 0x00FF0080, kFacing);
    PushQuad(vertices, 6, 8, 0x00FF0081, kFacing);
    const std::vector<uint8_t> image = Draw(ColorKey({9, 11}), pixel, vertices, 0x102030FF);
    ASSERT_EQ(image.size(), size_t(kSize * kSize * 4));
    ExpectPixel(PixelAt(image, kSize, 1, 4), 0x102030FF, 0, "below the reference");
    ExpectPixel(PixelAt(image, kSize, 4, 4), 0x102030FF, 0, "at the reference");
    ExpectPixel(PixelAt(image, kSize, 7, 4), 0x00FF0081, 1, "above the reference");
}

TEST_F(GxShaderTemplateDraw, LinearFogBlendsByEyeDepth)
{
    GxVertexShaderKey vertex = ColorKey({9, 11});
    vertex.flags |= 1u << 22;
    GxPixelShaderKey pixel = PixelKey();
    PassColor(pixel);
    pixel.flags |= 2u << 10;
    const float range[4] = {1.0f, 3.0f, 0.1f, 100.0f};
    std::memcpy(state->pixel.fogRange, range, sizeof range);
    const float fog[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    std::memcpy(state->pixel.fogColor, fog, sizeof fog);
    std::vector<DrawVertex> vertices;
    // Eye depth 1 at the left edge to 3 at the right: the fog amount runs from 0 to 1 across.
    PushQuad(vertices, 0, 8, 0x0000FFFF, kFacing, -1.0f, -3.0f);
    const std::vector<uint8_t> image = Draw(vertex, pixel, vertices);
    ASSERT_EQ(image.size(), size_t(kSize * kSize * 4));
    for (UINT x : {0u, 3u, 7u}) {
        // Taken at the pixel centre: for x = 3 it is 3.5 / 8 = 0.4375, at eye depth 1.875. Red is
        // then 112 and the remaining blue 143, so the expected pixel is 0x70008FFF.
        const float amount = (x + 0.5f) / kSize;
        const uint32_t want = uint32_t(std::lround(255 * amount)) << 24 | uint32_t(std::lround(255 * (1 - amount))) << 8 | 0xFF;
        ExpectPixel(PixelAt(image, kSize, x, 4), want, 4, "fogged");
    }
}

TEST_F(GxShaderTemplateDraw, DirectionalLightWithClampedDiffuse)
{
    GxVertexShaderKey vertex = DrawVertexKey({9, 10});
    // Colour: lit by light 0, ambient and material from the registers, clamped diffuse, no attenuation.
    vertex.channels[0] = Channel(true, 0, 0, 0x01, 2, 2);
    state->vertex.ambient[0] = GxColor{0x20, 0x20, 0x20, 0xFF};
    state->vertex.material[0] = GxColor{0xFF, 0xFF, 0xFF, 0xFF};
    GxLightObj& light = state->vertex.lights[0];
    light.color = GxColor{0x80, 0x80, 0x80, 0xFF};
    // So far away that the direction to the light is practically (0, 0, 1) at every point of the
    // quads, which makes it act as a directional light.
    light.position[0] = 0, light.position[1] = 0, light.position[2] = 1e6f;
    GxPixelShaderKey pixel = PixelKey();
    PassColor(pixel);
    // All three have unit length, so their products with the light direction are 1, 0.8 and -1.
    const float towards[3] = {0, 0, 1}, slanted[3] = {0.6f, 0, 0.8f}, away[3] = {0, 0, -1};
    std::vector<DrawVertex> vertices;
    PushQuad(vertices, 0, 3, 0, towards);
    PushQuad(vertices, 3, 6, 0, slanted);
    PushQuad(vertices, 6, 8, 0, away);
    const std::vector<uint8_t> image = Draw(vertex, pixel, vertices);
    ASSERT_EQ(image.size(), size_t(kSize * kSize * 4));
    // Ambient plus light: 0x20 + 0x80 = 0xA0. At 0.8 it is 32 + 102.4, about 134 or 0x86. The
    // vertex colour of 0 plays no part, as the key has no colour attribute.
    ExpectPixel(PixelAt(image, kSize, 1, 4), 0xA0A0A0FF, 1, "facing the light");
    ExpectPixel(PixelAt(image, kSize, 4, 4), 0x868686FF, 2, "at 0.8");
    // Facing away: the clamp keeps the ambient instead of subtracting the light.
    ExpectPixel(PixelAt(image, kSize, 7, 4), 0x202020FF, 1, "facing away");

    // Only the diffuse mode changes, from 2 to 1. The quad facing away now gets 32 - 128, which is
    // negative and ends as black, while alpha still comes from the material register.
    vertex.channels[0] = Channel(true, 0, 0, 0x01, 1, 2);
    const std::vector<uint8_t> signedImage = Draw(vertex, pixel, vertices);
    ASSERT_EQ(signedImage.size(), size_t(kSize * kSize * 4));
    ExpectPixel(PixelAt(signedImage, kSize, 7, 4), 0x000000FF, 1, "signed diffuse facing away");
}

} // namespace
