// The built-in screen programs without a GPU: the state key's fields, the fixed state tables, the
// shader-file lookup, and the constants commands' writes and bindings.
#include <gtest/gtest.h>

#include <vector>

#include "engine/files/ResourceLoader.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ProgramConstantsCommands.h"
#include "engine/render/ScreenConstants.h"
#include "engine/render/ScreenPrograms.h"
#include "support/engine/FakeD3D11Device.h"
#include "support/engine/MemoryArchive.h"

namespace {

// Packs the fields at their bit positions; Key(0, 0, 1, 1, 0, 0, 0, 0) is 0x440. Bits 0 and 1
// cannot be set here, so the layout field decodes as 0. Nothing is masked, so a value too wide for
// its field would run into the next one.
uint64_t Key(uint32_t vertex, uint32_t rasterizer, uint32_t sampler0, uint32_t sampler1, uint32_t pixel,
             uint32_t blend, uint32_t depthStencil, uint32_t reference)
{
    // Widened before shifting, because the reference takes bits 27 to 34 and does not fit in 32
    // bits.
    return uint64_t(vertex) << 2 | uint64_t(rasterizer) << 4 | uint64_t(sampler0) << 6 | uint64_t(sampler1) << 10
           | uint64_t(pixel) << 14 | uint64_t(blend) << 18 | uint64_t(depthStencil) << 22 | uint64_t(reference) << 27;
}

// A program set over the recording device, with no resource loop (so no programs are found).
class ScreenProgramsFake : public testing::Test {
protected:
    void SetUp() override
    {
        // The fixture owns this first reference and gives it back at the end of TearDown.
        device = new FakeDevice();
        owner = new GraphicsContext();
        ASSERT_TRUE(owner->Create(device, device->context));
        programs = new ScreenPrograms(owner.Get(), device, device->context);
    }
    void TearDown() override
    {
        // The programs and the context were made over the device, so both are let go before its
        // last reference.
        programs.Reset();
        owner.Reset();
        device->Release();
    }

    // A plain pointer, so that tests can reach the recording members; it is released by hand and
    // not by a RefPtr.
    FakeDevice* device = nullptr;
    RefPtr<GraphicsContext> owner;
    RefPtr<ScreenPrograms> programs;
};


TEST(ScreenProgramKey, DecodesEveryFieldAndIgnoresTheUnusedBits)
{
    // Worked example: 0x1C009 has bit 3 set, which is vertex program 2, and 0x1C000 >> 14 = 7 as
    // pixel program. With every bit set the field widths show: 1, 2, 2, 4, 4, 4, 4, 5 and 8 bits,
    // which fill bits 1 to 34 exactly.
    struct Case {
        uint64_t key;
        ScreenKeyFields fields; // layout, vertex, rasterizer, sampler 0, sampler 1, pixel, blend, depth-stencil, reference
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x441, {0, 0, 0, 1, 1, 0, 0, 0, 0}},
        {0xC441, {0, 0, 0, 1, 1, 3, 0, 0, 0}},
        {0x1C009, {0, 2, 0, 0, 0, 7, 0, 0, 0}},
        {0x4001, {0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {0x24441, {0, 0, 0, 1, 1, 9, 0, 0, 0}},
        {Key(0, 0, 0, 0, 0, 5, 12, 0x02), {0, 0, 0, 0, 0, 0, 5, 12, 0x02}},
        {Key(1, 2, 9, 6, 8, 7, 24, 0xFF), {0, 1, 2, 9, 6, 8, 7, 24, 0xFF}},
        // Every bit set: each field at its widest, bit 0 and bits 35-63 unread.
        {~0ull, {1, 3, 3, 15, 15, 15, 15, 31, 255}},
        {0xFFFFFFF800000001ull, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ScreenKeyFields f = DecodeScreenKey(c.key);
        // Both sides are laid out in the same order, so the index in a failure message names the
        // field: 0 is the layout and 8 the stencil reference.
        const uint32_t got[9] = {f.layout, f.vertexProgram, f.rasterizer, f.sampler0, f.sampler1,
                                 f.pixelProgram, f.blend, f.depthStencil, f.stencilReference};
        const uint32_t want[9] = {c.fields.layout, c.fields.vertexProgram, c.fields.rasterizer, c.fields.sampler0,
                                  c.fields.sampler1, c.fields.pixelProgram, c.fields.blend, c.fields.depthStencil,
                                  c.fields.stencilReference};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(got[i], want[i]) << std::hex << "key 0x" << c.key << " field " << i;
    }
}

TEST_F(ScreenProgramsFake, ProgramPathsAndTheBatchVertexLayout)
{
    // The paths are available although no program could be loaded. The index is the one that the
    // key's vertex or pixel field selects.
    EXPECT_STREQ(programs->VertexProgramPath(0).CStr(), "shaders/mvppos2_col_tex2.vs");
    EXPECT_STREQ(programs->VertexProgramPath(2).CStr(), "shaders/mvppos2_col_tex2_fxaa.vs");
    EXPECT_STREQ(programs->PixelProgramPath(1).CStr(), "shaders/color_movie.ps");
    EXPECT_STREQ(programs->PixelProgramPath(9).CStr(), "shaders/color_tex0_blur_mono.ps");

    // The elements are packed: two floats take 8 bytes and the colour 4, so the texture
    // coordinates start at 12 and a vertex is 20 bytes long. The order must agree with the
    // vertices that are drawn, or the shaders would read the wrong bytes.
    struct Element {
        const char* semantic;
        DXGI_FORMAT format;
        UINT offset;
    } want[3] = {{"POSITION", DXGI_FORMAT_R32G32_FLOAT, 0},
                 {"COLOR", DXGI_FORMAT_R8G8B8A8_UNORM, 8},
                 {"TEXCOORD", DXGI_FORMAT_R32G32_FLOAT, 12}};
    for (uint32_t i = 0; i < 3; ++i) {
        const D3D11_INPUT_ELEMENT_DESC& e = programs->LayoutElement(i);
        EXPECT_STREQ(e.SemanticName, want[i].semantic);
        EXPECT_EQ(e.SemanticIndex, 0u);
        EXPECT_EQ(e.Format, want[i].format);
        EXPECT_EQ(e.AlignedByteOffset, want[i].offset);
        // All three elements come from one interleaved buffer in slot 0 and advance with each
        // vertex.
        EXPECT_EQ(e.InputSlot, 0u);
        EXPECT_EQ(e.InputSlotClass, D3D11_INPUT_PER_VERTEX_DATA);
    }
}

TEST_F(ScreenProgramsFake, SamplerTable)
{
    // Short names keep the table readable; each row gives the filter and then the u and v modes.
    const D3D11_TEXTURE_ADDRESS_MODE C = D3D11_TEXTURE_ADDRESS_CLAMP, W = D3D11_TEXTURE_ADDRESS_WRAP,
                                     M = D3D11_TEXTURE_ADDRESS_MIRROR;
    // The row number is what a sampler field of the key selects. The order is therefore part of
    // the key format: moving a row would change the meaning of existing keys. A field can hold up
    // to 15, past the ten rows here.
    struct Row {
        D3D11_FILTER filter;
        D3D11_TEXTURE_ADDRESS_MODE u, v;
    } rows[10] = {
        {D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT, C, C}, {D3D11_FILTER_MIN_MAG_MIP_POINT, C, C},
        {D3D11_FILTER_MIN_LINEAR_MAG_MIP_POINT, C, C}, {D3D11_FILTER_MIN_MAG_MIP_POINT, W, W},
        {D3D11_FILTER_MIN_LINEAR_MAG_MIP_POINT, W, W}, {D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT, W, C},
        {D3D11_FILTER_MIN_MAG_MIP_LINEAR, C, C},       {D3D11_FILTER_MIN_MAG_MIP_LINEAR, C, W},
        {D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT, C, W}, {D3D11_FILTER_MIN_MAG_MIP_POINT, C, M},
    };
    for (uint32_t i = 0; i < 10; ++i) {
        const D3D11_SAMPLER_DESC& d = programs->SamplerDesc(i);
        EXPECT_EQ(d.Filter, rows[i].filter) << i;
        EXPECT_EQ(d.AddressU, rows[i].u) << i;
        EXPECT_EQ(d.AddressV, rows[i].v) << i;
        // The third axis is clamped in each entry, whatever u and v do.
        EXPECT_EQ(d.AddressW, C) << i;
        EXPECT_EQ(d.MipLODBias, 0.0f);
        EXPECT_EQ(d.MaxAnisotropy, 1u);
        EXPECT_EQ(d.ComparisonFunc, D3D11_COMPARISON_NEVER);
        for (float b : d.BorderColor)
            EXPECT_EQ(b, 1.0f);
        // The limits are the lowest and highest finite float, so the level of detail is not
        // restricted.
        EXPECT_EQ(d.MinLOD, -3.402823466e38f);
        EXPECT_EQ(d.MaxLOD, 3.402823466e38f);
    }
}

TEST_F(ScreenProgramsFake, BlendAndRasterizerTables)
{
    // The row number is the key's blend field. Rows 0 and 1 differ only in the write mask: row 1
    // writes no channel, which lets a draw change the stencil and leave the colour alone.
    struct Row {
        BOOL on;
        D3D11_BLEND source, destination;
        D3D11_BLEND_OP operation;
        UINT8 mask;
    } rows[8] = {
        {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, 0xF},
        {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, 0x0},
        {TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_MIN, 0xF},
        {TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_ADD, 0xF},
        {TRUE, D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD, 0xF},
        {TRUE, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD, 0xF},
        {TRUE, D3D11_BLEND_DEST_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD, 0xF},
        {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_MAX, 0xF},
    };
    for (uint32_t i = 0; i < 8; ++i) {
        const D3D11_BLEND_DESC& d = programs->BlendDesc(i);
        EXPECT_FALSE(d.AlphaToCoverageEnable);
        EXPECT_FALSE(d.IndependentBlendEnable);
        const D3D11_RENDER_TARGET_BLEND_DESC& t = d.RenderTarget[0];
        // Rows 0, 1 and 7 have blending off, so the GPU ignores their factors and operation; they
        // are compared all the same to pin the whole description.
        EXPECT_EQ(t.BlendEnable, rows[i].on) << i;
        EXPECT_EQ(t.SrcBlend, rows[i].source) << i;
        // Alpha uses the same factors as colour. With row 5, an alpha of 0.5 over 1 therefore
        // becomes 0.5 x 0.5 + 1 x 0.5 = 0.75.
        EXPECT_EQ(t.SrcBlendAlpha, rows[i].source) << i;
        EXPECT_EQ(t.DestBlend, rows[i].destination) << i;
        EXPECT_EQ(t.DestBlendAlpha, rows[i].destination) << i;
        EXPECT_EQ(t.BlendOp, rows[i].operation) << i;
        EXPECT_EQ(t.BlendOpAlpha, rows[i].operation) << i;
        EXPECT_EQ(t.RenderTargetWriteMask, rows[i].mask) << i;
        // With independent blending off, Direct3D applies entry 0 to each target, so these seven
        // have no effect; they must still hold plain defaults.
        for (int r = 1; r < 8; ++r) {
            const D3D11_RENDER_TARGET_BLEND_DESC& other = d.RenderTarget[r];
            EXPECT_FALSE(other.BlendEnable);
            EXPECT_EQ(other.SrcBlend, D3D11_BLEND_ONE);
            EXPECT_EQ(other.DestBlend, D3D11_BLEND_ZERO);
            EXPECT_EQ(other.BlendOp, D3D11_BLEND_OP_ADD);
            EXPECT_EQ(other.RenderTargetWriteMask, 0xF);
        }
    }

    // Entry 0 neither culls nor clips, entry 1 adds the scissor test, and entry 2 culls back faces
    // instead.
    const D3D11_CULL_MODE culls[3] = {D3D11_CULL_NONE, D3D11_CULL_NONE, D3D11_CULL_BACK};
    const BOOL scissors[3] = {FALSE, TRUE, FALSE};
    for (uint32_t i = 0; i < 3; ++i) {
        const D3D11_RASTERIZER_DESC& d = programs->RasterizerDesc(i);
        EXPECT_EQ(d.FillMode, D3D11_FILL_SOLID);
        EXPECT_EQ(d.CullMode, culls[i]) << i;
        EXPECT_EQ(d.ScissorEnable, scissors[i]) << i;
        // Clockwise triangles count as front faces, so entry 2 drops the anticlockwise ones.
        EXPECT_FALSE(d.FrontCounterClockwise);
        EXPECT_EQ(d.DepthBias, 0);
        EXPECT_TRUE(d.DepthClipEnable);
        EXPECT_FALSE(d.MultisampleEnable);
        EXPECT_FALSE(d.AntialiasedLineEnable);
    }
}

TEST_F(ScreenProgramsFake, DepthStencilTable)
{
    // The stencil reference is missing here because it comes from the key at bind time and is not
    // part of the state object.
    struct Row {
        bool depth, stencil;
        UINT8 readMask, writeMask;
        D3D11_STENCIL_OP pass;
        D3D11_COMPARISON_FUNC function;
    };
    const D3D11_STENCIL_OP K = D3D11_STENCIL_OP_KEEP, R = D3D11_STENCIL_OP_REPLACE;
    const D3D11_COMPARISON_FUNC A = D3D11_COMPARISON_ALWAYS, E = D3D11_COMPARISON_EQUAL,
                                N = D3D11_COMPARISON_NOT_EQUAL;
    // Rows 0 and 1 have no stencil, 2 to 10 write the reference under a mask, 11 to 19 pass where
    // the masked bits equal it, and 20 to 24 where they differ. Example: row 12 with reference
    // 0x02 passes on a stored 0x03, since 0x03 & 0x02 = 0x02. The test rows have write mask 0xFF
    // but keep the value, so they change nothing.
    const Row rows[25] = {
        {false, false, 0xFF, 0xFF, K, A}, {true, false, 0xFF, 0xFF, K, A},
        {false, true, 0xFF, 0x01, R, A},  {false, true, 0xFF, 0x02, R, A}, {false, true, 0xFF, 0x03, R, A},
        {false, true, 0xFF, 0x04, R, A},  {false, true, 0xFF, 0x08, R, A}, {false, true, 0xFF, 0x10, R, A},
        {false, true, 0xFF, 0x20, R, A},  {false, true, 0xFF, 0x40, R, A}, {false, true, 0xFF, 0x80, R, A},
        {false, true, 0x01, 0xFF, K, E},  {false, true, 0x02, 0xFF, K, E}, {false, true, 0x03, 0xFF, K, E},
        {false, true, 0x04, 0xFF, K, E},  {false, true, 0x08, 0xFF, K, E}, {false, true, 0x10, 0xFF, K, E},
        {false, true, 0x20, 0xFF, K, E},  {false, true, 0x40, 0xFF, K, E}, {false, true, 0x80, 0xFF, K, E},
        {false, true, 0x01, 0xFF, K, N},  {false, true, 0x02, 0xFF, K, N}, {false, true, 0x03, 0xFF, K, N},
        {false, true, 0x04, 0xFF, K, N},  {false, true, 0x80, 0xFF, K, N},
    };
    for (uint32_t i = 0; i < 25; ++i) {
        const D3D11_DEPTH_STENCIL_DESC& d = programs->DepthStencilDesc(i);
        EXPECT_EQ(bool(d.DepthEnable), rows[i].depth) << i;
        // Depth is written exactly where it is tested, so only row 1 touches the depth buffer.
        EXPECT_EQ(d.DepthWriteMask, rows[i].depth ? D3D11_DEPTH_WRITE_MASK_ALL : D3D11_DEPTH_WRITE_MASK_ZERO) << i;
        EXPECT_EQ(d.DepthFunc, D3D11_COMPARISON_LESS) << i;
        EXPECT_EQ(bool(d.StencilEnable), rows[i].stencil) << i;
        EXPECT_EQ(d.StencilReadMask, rows[i].readMask) << i;
        EXPECT_EQ(d.StencilWriteMask, rows[i].writeMask) << i;
        // Both faces carry the same operations, so the winding of a triangle does not affect its
        // stencil result.
        for (const D3D11_DEPTH_STENCILOP_DESC* face : {&d.FrontFace, &d.BackFace}) {
            EXPECT_EQ(face->StencilFailOp, K) << i;
            EXPECT_EQ(face->StencilDepthFailOp, K) << i;
            EXPECT_EQ(face->StencilPassOp, rows[i].pass) << i;
            EXPECT_EQ(face->StencilFunc, rows[i].function) << i;
        }
    }
}

TEST_F(ScreenProgramsFake, RefusedCreationsLeaveNullStatesAndApplyStillRuns)
{
    // A device that refuses every state object, and no resource loop to load programs from.
    device->failCreation = true;
    // The set from SetUp was made while creation still worked. A second one is needed, since the
    // refusal affects only objects created after the flag is set.
    programs = new ScreenPrograms(owner.Get(), device, device->context);
    EXPECT_EQ(programs->InputLayout(), nullptr);
    for (uint32_t i = 0; i < ScreenPrograms::kSamplerCount; ++i)
        EXPECT_EQ(programs->Sampler(i), nullptr);
    for (uint32_t i = 0; i < ScreenPrograms::kDepthStencilCount; ++i)
        EXPECT_EQ(programs->DepthStencilState(i), nullptr);
    // Null for another reason than the states above: without a resource loop the program is not
    // found at all.
    EXPECT_EQ(programs->VertexProgram(0), nullptr);
    programs->Apply(~0ull); // every index past its table
    // Checked before indexing, and it shows that both sampler fields led to a binding call.
    ASSERT_GE(device->context->samplerBindings.size(), 2u);
    // An index past the table binds null, so a sampler from an earlier key does not stay in place.
    EXPECT_EQ(device->context->samplerBindings[0].sampler, nullptr);
}

TEST_F(ScreenProgramsFake, ConstantsCommandsWriteAndBindTheirBlocks)
{
    ScreenVertexConstants vertex = OrthographicScreenConstants(640.0f, 480.0f);
    // The values all differ, so a block copied from a shifted position would fail the comparison.
    // The 36 floats fill the largest block of 144 bytes; the 112-byte block takes the first 28.
    float pixel[36];
    for (int i = 0; i < 36; ++i)
        pixel[i] = float(i);

    // The size is what Execute returns, and it also picks the command in the switch below. In each
    // case it is 16 more than the blocks together: 16 + 80 + 112 = 208, and 16 + 144 = 160.
    struct Case {
        const char* name;
        uint32_t size;
        std::vector<char> stages; // in binding order
        std::vector<uint32_t> bytes;
    };
    const Case cases[] = {{"vertex only", 96, {'v'}, {80}},
                          {"vertex and pixel", 208, {'v', 'p'}, {80, 112}},
                          {"vertex and blur", 240, {'v', 'p'}, {80, 144}},
                          {"blur only", 160, {'p'}, {144}}};
    for (const Case& c : cases) {
        RecordingContext& context = *device->context;
        // The recording context is shared by the cases, so the records are emptied to let the
        // counts below stand for one command.
        context.constantBindings.clear();
        context.updates.clear();
        uint32_t executed = 0;
        switch (c.size) {
        case 96: executed = VertexProgramConstantsCommand(programs.Get(), 0x441, &vertex, nullptr).Execute(); break;
        case 208: executed = ScreenProgramConstantsCommand(programs.Get(), 0x18441, &vertex, pixel).Execute(); break;
        case 240: executed = BlurProgramConstantsCommand(programs.Get(), 0x20441, &vertex, pixel).Execute(); break;
        // With no vertex block given, only the pixel stage is written and bound.
        default: executed = BlurPixelConstantsCommand(programs.Get(), 0x24441, nullptr, pixel).Execute(); break;
        }
        EXPECT_EQ(executed, c.size) << c.name;
        // The counts must agree before the loop indexes into the records.
        ASSERT_EQ(context.constantBindings.size(), c.stages.size()) << c.name;
        ASSERT_EQ(context.updates.size(), c.stages.size()) << c.name;
        for (size_t i = 0; i < c.stages.size(); ++i) {
            const RecordingContext::ConstantBinding& binding = context.constantBindings[i];
            const RecordingContext::Update& update = context.updates[i];
            EXPECT_EQ(binding.stage, c.stages[i]) << c.name;
            // The range bound to a stage must lie in the buffer that was just written for it; the
            // next check compares the position.
            EXPECT_EQ(binding.buffer, update.resource) << c.name;
            // Updates are placed in bytes, while bindings count constants of 16 bytes: a block
            // written at byte 256 is bound from constant 16.
            EXPECT_EQ(binding.first, update.box.left / 16) << c.name;
            EXPECT_EQ(binding.count, 16u) << c.name << ": ranges are bound in 256-byte steps";
            // Only the block's own bytes are written, even though the bound range is rounded up to
            // 256.
            ASSERT_EQ(update.bytes.size(), c.bytes[i]) << c.name;
            const void* source = c.stages[i] == 'v' ? static_cast<const void*>(&vertex) : pixel;
            EXPECT_EQ(memcmp(update.bytes.data(), source, c.bytes[i]), 0) << c.name;
        }
    }
}

TEST(ScreenProgramFiles, TheLookupGivesOnlyShaderFileResources)
{
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    ASSERT_TRUE(archive);
    // The loader has no thread here. Creating it is enough for the lookup to give out resources,
    // so nothing has to be loaded.
    RefPtr<ResourceLoader> loader(new ResourceLoader());
    RefPtr<ShaderResource> vertex = GetShaderFile(String("Shaders\\Copy.vs"));
    // ASSERT, because the stage is read through this pointer next.
    ASSERT_TRUE(vertex);
    EXPECT_EQ(vertex->Stage(), kShaderStageVertex);
    // Slashes and letter case are normalised before the lookup, so both spellings must give the
    // same object and not just equal ones.
    EXPECT_EQ(vertex.Get(), GetShaderFile(String("shaders/copy.vs")).Get()) << "one cache entry per normalised path";
    // The texture cache's resources are not shader files, even under the shader path rule.
    RefPtr<Resource> texture = loader->FindTexture(String("shaders/copy.ps"));
    ASSERT_TRUE(texture);
    EXPECT_FALSE(IsOfType(texture->GetType(), &ShaderResource::kTypeRecord));
    // The type test accepts base types too: a shader file is also a resource, while the texture
    // above is not a shader file.
    EXPECT_TRUE(IsOfType(vertex->GetType(), &Resource::kTypeRecord));
    loader.Reset();
    // The lookup goes through the current loader and gives an empty pointer once it is gone, even
    // though the test still holds the resource found earlier.
    EXPECT_FALSE(GetShaderFile(String("shaders/copy.vs"))) << "no resource loop, no lookup";
    FileSystem::Shutdown();
}

} // namespace
