// Data movement through the layer: partial buffer and texture updates, staging maps and copies, and
// constant buffers bound by range for each stage.
#include "support/D3d11TestKit.h"

namespace {


// Copies the whole buffer into a staging buffer, because a default-usage buffer cannot be mapped.
// The checks are EXPECT, not ASSERT, since a fatal assertion needs a function that returns void.
std::vector<uint8_t> ReadBuffer(ID3D11Device* device, ID3D11DeviceContext* context, ID3D11Buffer* buffer)
{
    D3D11_BUFFER_DESC desc;
    buffer->GetDesc(&desc);
    // CopyResource needs equal sizes, hence the source's ByteWidth, and a staging buffer may carry
    // no bind flags.
    D3D11_BUFFER_DESC sd{desc.ByteWidth, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_READ, 0, 0};
    Owned<ID3D11Buffer> staging;
    EXPECT_EQ(device->CreateBuffer(&sd, nullptr, Into(staging)), S_OK);
    context->CopyResource(staging.get(), buffer);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    EXPECT_EQ(context->Map(staging.get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    // The bytes are copied out here because pData is no longer valid after Unmap.
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(mapped.pData), static_cast<uint8_t*>(mapped.pData) + desc.ByteWidth);
    context->Unmap(staging.get(), 0);
    return bytes;
}

} // namespace

// One buffer and then one texture pass through several steps, each starting from what the step
// before left behind, so the order of the blocks matters.
TEST(D3d11Transfer, UpdatesAndStagingCopiesTouchExactlyTheirBytes)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();

    // UpdateSubresource1 with the box {offset, 0, 0, offset + size, 1, 1} writes bytes offset to
    // offset + size - 1 and nothing else, with either copy flag; a box past the end is dropped.
    std::vector<uint8_t> initial(1024, 0xAA);
    D3D11_BUFFER_DESC bd{1024, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER | D3D11_BIND_INDEX_BUFFER, 0, 0, 0};
    D3D11_SUBRESOURCE_DATA init{initial.data(), 0, 0};
    Owned<ID3D11Buffer> buffer;
    ASSERT_EQ(device->CreateBuffer(&bd, &init, Into(buffer)), S_OK);
    uint8_t pattern[64];
    // The values run from 1 to 64 and so never equal the 0xAA fill: a byte that was missed or
    // written outside the box shows up.
    for (int i = 0; i < 64; ++i)
        pattern[i] = uint8_t(i + 1);
    D3D11_BOX middle{100, 0, 0, 164, 1, 1};
    context->UpdateSubresource1(buffer.get(), 0, &middle, pattern, 0, 0, D3D11_COPY_NO_OVERWRITE);
    // The right edge is exclusive, so 1024 is the last legal value. Only pattern[0] to pattern[3]
    // are used, for bytes 1020 to 1023.
    D3D11_BOX last{1020, 0, 0, 1024, 1, 1};
    context->UpdateSubresource1(buffer.get(), 0, &last, pattern, 0, 0, D3D11_COPY_DISCARD);
    // One byte too long. The source is the 0xAA fill, so if the box were clamped instead of
    // dropped, bytes 1020 to 1023 would lose the pattern and the loop below would fail.
    D3D11_BOX pastEnd{1020, 0, 0, 1025, 1, 1};
    context->UpdateSubresource1(buffer.get(), 0, &pastEnd, initial.data(), 0, 0, 0);
    std::vector<uint8_t> bytes = ReadBuffer(device, context, buffer.get());
    ASSERT_EQ(bytes.size(), 1024u);
    // At the edges, byte 163 must be pattern[63] = 64, while byte 164 must still be 0xAA.
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint8_t expected = 0xAA;
        if (i >= 100 && i < 164)
            expected = pattern[i - 100];
        else if (i >= 1020)
            expected = pattern[i - 1020];
        ASSERT_EQ(bytes[i], expected) << "byte " << i;
    }

    // Staging resources map by their CPU access only, one map at a time.
    D3D11_BUFFER_DESC wd{1024, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_WRITE, 0, 0};
    Owned<ID3D11Buffer> upload;
    ASSERT_EQ(device->CreateBuffer(&wd, nullptr, Into(upload)), S_OK);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // Refused for three different reasons: a default-usage buffer, a read of a buffer with write
    // access only, and a discard map, which is for dynamic resources.
    EXPECT_EQ(context->Map(buffer.get(), 0, D3D11_MAP_READ, 0, &mapped), E_INVALIDARG);
    EXPECT_EQ(context->Map(upload.get(), 0, D3D11_MAP_READ, 0, &mapped), E_INVALIDARG);
    EXPECT_EQ(context->Map(upload.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), E_INVALIDARG);
    ASSERT_EQ(context->Map(upload.get(), 0, D3D11_MAP_WRITE, 0, &mapped), S_OK);
    // The first map is still open. The loop below writes through the same mapped struct, so it
    // relies on this refused call leaving pData usable.
    EXPECT_EQ(context->Map(upload.get(), 0, D3D11_MAP_WRITE, 0, &mapped), E_INVALIDARG);
    // The product wraps at 256: byte 37 holds 259 - 256 = 3. As 7 is odd, the sequence repeats
    // only after 256 bytes, so a copy shifted by fewer bytes is noticed.
    for (int i = 0; i < 1024; ++i)
        static_cast<uint8_t*>(mapped.pData)[i] = uint8_t(i * 7);
    // The buffer must be unmapped before the copy, since a mapped resource cannot be a copy
    // source.
    context->Unmap(upload.get(), 0);
    context->CopyResource(buffer.get(), upload.get());
    bytes = ReadBuffer(device, context, buffer.get());
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(bytes[i], uint8_t(i * 7)) << "byte " << i;

    // A texture box update honours the source row pitch and leaves the texels around the box alone.
    std::vector<uint8_t> zeros(8 * 8 * 4, 0);
    D3D11_TEXTURE2D_DESC td{8, 8, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_SHADER_RESOURCE, 0, 0};
    D3D11_SUBRESOURCE_DATA tinit{zeros.data(), 32, 0};
    Owned<ID3D11Texture2D> texture;
    ASSERT_EQ(device->CreateTexture2D(&td, &tinit, Into(texture)), S_OK);
    // Three rows of 20 bytes, of which a box three texels wide uses 12. The 8 bytes left over hold
    // non-zero values too, so ignoring the pitch would put wrong bytes in the second row.
    uint8_t source[3 * 20];
    for (int i = 0; i < 60; ++i)
        source[i] = uint8_t(0x80 + i);
    // Right and bottom are exclusive: columns 2 to 4 and rows 3 to 5.
    D3D11_BOX box{2, 3, 0, 5, 6, 1};
    context->UpdateSubresource(texture.get(), 0, &box, source, 20, 0);
    std::vector<uint8_t> texels = ReadBack(device, context, texture.get());
    ASSERT_EQ(texels.size(), 8u * 8 * 4);
    for (UINT y = 0; y < 8; ++y) {
        for (UINT x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 3 && y < 6;
            for (UINT c = 0; c < 4; ++c) {
                // Texel (3, 4), channel 0, for example, comes from source[1 * 20 + 1 * 4] =
                // source[24], which is 0x98.
                uint8_t expected = inside ? source[(y - 3) * 20 + (x - 2) * 4 + c] : 0;
                ASSERT_EQ(texels[(y * 8 + x) * 4 + c], expected) << x << "," << y << "," << c;
            }
        }
    }

    // Block-compressed boxes cover whole blocks; a box that splits a block is dropped.
    std::vector<uint8_t> blocks(2 * 2 * 8, 0);
    // 8 x 8 texels make 2 x 2 blocks of 8 bytes, so a row of blocks takes 16 bytes and the texture
    // 32.
    D3D11_TEXTURE2D_DESC bc{8, 8, 1, 1, DXGI_FORMAT_BC1_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_SHADER_RESOURCE, 0, 0};
    D3D11_SUBRESOURCE_DATA bcinit{blocks.data(), 16, 0};
    Owned<ID3D11Texture2D> compressed;
    ASSERT_EQ(device->CreateTexture2D(&bc, &bcinit, Into(compressed)), S_OK);
    const uint8_t block[8] = {0x1F, 0xF8, 0xE0, 0x07, 0x55, 0xAA, 0x55, 0xAA};
    // Box coordinates are in texels even for blocks. This one is the lower right block, stored at
    // byte 16 + 8 = 24.
    D3D11_BOX blockBox{4, 4, 0, 8, 8, 1};
    context->UpdateSubresource(compressed.get(), 0, &blockBox, block, 8, 0);
    // Columns 2 to 5 straddle both blocks of the top row. Any write from it would show in bytes 0
    // to 15, which must stay zero.
    D3D11_BOX split{2, 0, 0, 6, 4, 1};
    context->UpdateSubresource(compressed.get(), 0, &split, block, 8, 0);
    std::vector<uint8_t> stored = ReadBack(device, context, compressed.get());
    ASSERT_EQ(stored.size(), 32u);
    for (size_t i = 0; i < 32; ++i)
        EXPECT_EQ(stored[i], i >= 24 ? block[i - 24] : 0) << "byte " << i;

    // The lock of a console texture: copy to a read-write staging texture, change it through a map and
    // copy it back.
    D3D11_TEXTURE2D_DESC sd = td;
    // Size and format stay those of the texture, as CopyResource requires. Bind flags are cleared
    // because staging forbids them, and the read-write map needs both access flags.
    sd.Usage = D3D11_USAGE_STAGING;
    sd.BindFlags = 0;
    sd.CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
    Owned<ID3D11Texture2D> staging;
    ASSERT_EQ(device->CreateTexture2D(&sd, nullptr, Into(staging)), S_OK);
    context->CopyResource(staging.get(), texture.get());
    ASSERT_EQ(context->Map(staging.get(), 0, D3D11_MAP_READ_WRITE, 0, &mapped), S_OK);
    EXPECT_EQ(mapped.RowPitch, 32u);
    // Row 4 is the second row of the earlier box, so its texel 3 still holds source[24].
    auto* row = static_cast<uint8_t*>(mapped.pData) + 4 * mapped.RowPitch;
    EXPECT_EQ(row[3 * 4], source[20 + 4]) << "the map shows the copied texels";
    // Texel 7 lies outside the box and was zero, so 0x5A can reach the texture only through this
    // map and the copy back.
    row[7 * 4 + 1] = 0x5A;
    context->Unmap(staging.get(), 0);
    context->CopyResource(texture.get(), staging.get());
    texels = ReadBack(device, context, texture.get());
    EXPECT_EQ(texels[(4 * 8 + 7) * 4 + 1], 0x5A);
    EXPECT_EQ(texels[(4 * 8 + 3) * 4], source[20 + 4]);
}

// The geometry and pixel bindings stay fixed while the cases change only the vertex stage's range.
// The last part then changes only the pixel stage.
TEST(D3d11Transfer, ConstantBuffersBindByRangePerStage)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();

    // The vertex shader takes its colour from block b0, the geometry shader moves the triangle by an
    // offset from its own b0, and the pixel shader scales by a factor from its own b0: three stages on
    // the same slot number must not see each other's buffers.
    const char* vsGlsl = R"(#version 450
layout(location = 0) in vec3 inPosition;
layout(location = 0) out vec4 vColor;
out gl_PerVertex { vec4 gl_Position; };
layout(std140) uniform VertexColor { vec4 tint; vec4 unused[15]; vec4 extra; };
void main() { gl_Position = vec4(inPosition, 1.0); vColor = tint + extra; }
)";
    const char* gsGlsl = R"(#version 450
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;
in gl_PerVertex { vec4 gl_Position; } gl_in[];
out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) in vec4 vColor[];
layout(location = 0) out vec4 gColor;
layout(std140) uniform Shift { vec4 offset; };
void main() {
    for (int i = 0; i < 3; ++i) { gl_Position = gl_in[i].gl_Position + offset; gColor = vColor[i]; EmitVertex(); }
    EndPrimitive();
}
)";
    const char* psGlsl = R"(#version 450
layout(location = 0) in vec4 gColor;
layout(location = 0) out vec4 outColor;
layout(std140) uniform Scale { vec4 factor; };
void main() { outColor = gColor * factor; }
)";
    // By std140 rules tint is constant 0 of the block and extra is constant 16, at byte 256. A
    // range of 16 constants therefore ends just before extra.
    std::vector<uint8_t> vs = Code(ShaderCodeStage::Vertex, vsGlsl, {{"POSITION", 0, 0, ShaderInputType::Float}},
        {{"VertexColor", 0}});
    std::vector<uint8_t> gs = Code(ShaderCodeStage::Geometry, gsGlsl, {}, {{"Shift", 0}});
    std::vector<uint8_t> ps = Code(ShaderCodeStage::Pixel, psGlsl, {}, {{"Scale", 0}});
    DrawSetUp draw;
    ASSERT_NO_FATAL_FAILURE(draw.Create(device, vs, ps, kTestVertexLayout, 1, gs));

    // Constant 0 holds red, constant 16 green and constant 32 blue; the shader adds the constant at the
    // start of its range and the one 16 constants further on.
    float colours[192] = {};
    // Four floats make one constant, so constant 16 starts at float 64 and constant 32 at float
    // 128. Where two alphas add up to 2, the render target clamps them to 1.
    colours[0] = 1, colours[3] = 1;
    colours[64 + 1] = 1, colours[64 + 3] = 1;
    colours[128 + 2] = 1, colours[128 + 3] = 1;
    // 192 floats are 768 bytes, or 48 constants, enough for a 32-constant range that starts at 16.
    D3D11_BUFFER_DESC cd{768, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    D3D11_SUBRESOURCE_DATA cinit{colours, 0, 0};
    Owned<ID3D11Buffer> colourBuffer;
    ASSERT_EQ(device->CreateBuffer(&cd, &cinit, Into(colourBuffer)), S_OK);
    // The geometry offset moves the left-half triangle into the right half; the pixel factor is 1.
    float shift[64] = {1.0f, 0, 0, 0};
    float scale[64] = {};
    for (int i = 0; i < 64; i += 4)
        scale[i] = scale[i + 1] = scale[i + 2] = scale[i + 3] = 1.0f;
    D3D11_BUFFER_DESC small{256, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    D3D11_SUBRESOURCE_DATA shiftInit{shift, 0, 0}, scaleInit{scale, 0, 0};
    Owned<ID3D11Buffer> shiftBuffer, scaleBuffer;
    ASSERT_EQ(device->CreateBuffer(&small, &shiftInit, Into(shiftBuffer)), S_OK);
    ASSERT_EQ(device->CreateBuffer(&small, &scaleInit, Into(scaleBuffer)), S_OK);

    TestVertex tri[6];
    // The quad spans x from -1 to 0. Adding the offset of 1 gives 0 to 1, which is columns 16 to
    // 31 of the 32-pixel target.
    WriteTestQuad(tri, -1, 1, 0, -1, 0.5f, 0);

    Target target = MakeTarget(device, 32, 32);
    ID3D11RenderTargetView* rtv = target.view.get();
    draw.Bind(context, rtv, nullptr, 32, 32);
    ID3D11Buffer* shiftPtr = shiftBuffer.get();
    ID3D11Buffer* scalePtr = scaleBuffer.get();
    context->GSSetConstantBuffers(0, 1, &shiftPtr);
    UINT first = 0, count = 16;
    context->PSSetConstantBuffers1(0, 1, &scalePtr, &first, &count);

    // Order matters: a dropped call keeps the previous binding, so its case expects the colour of
    // the case before. Whole-buffer binding gives red + green = 0xFFFF00FF, and the refused first
    // constant of 8 must leave that in place. When ranged is false, first and count are unused.
    struct Case {
        const char* what;
        bool ranged;
        UINT first, count;
        uint32_t expected;
    } cases[] = {
        {"first constant 16, count 16: bytes 256 to 511, constant 32 out of range reads 0", true, 16, 16, kGreen},
        {"first constant 16, count 32 reaches constant 32", true, 16, 32, 0x00FFFFFF},
        {"the whole buffer starts at constant 0", false, 0, 0, 0xFFFF00FF},
        {"a first constant that is not a multiple of 16 drops the call", true, 8, 16, 0xFFFF00FF},
        {"first constant 0, count 16", true, 0, 16, kRed},
        {"a count of 0 drops the call", true, 16, 0, kRed},
    };
    ID3D11Buffer* colourPtr = colourBuffer.get();
    const float black[4] = {0, 0, 0, 1};
    for (const Case& c : cases) {
        if (c.ranged)
            context->VSSetConstantBuffers1(0, 1, &colourPtr, &c.first, &c.count);
        else
            context->VSSetConstantBuffers(0, 1, &colourPtr);
        // Cleared each time so that no colour from an earlier case can pass for this one's.
        context->ClearRenderTargetView(rtv, black);
        draw.Draw(context, tri, 6);
        std::vector<uint8_t> image = ReadBack(device, context, target.texture.get());
        // Column 20 is inside the shifted quad; column 4 is where it would be without the geometry
        // stage's offset.
        EXPECT_EQ(PixelAt(image, 32, 20, 8), c.expected) << c.what;
        EXPECT_EQ(PixelAt(image, 32, 4, 8), 0x000000FFu) << c.what << ": the geometry stage moved it right";
    }

    // Halving through the pixel stage's own range: constants 16-31 of a second buffer.
    float half[192] = {};
    // Floats 64 to 127 are constants 16 to 31. The rest stay zero, so reading from the start of
    // the buffer would give black.
    for (int i = 64; i < 128; ++i)
        half[i] = 0.5f;
    D3D11_SUBRESOURCE_DATA halfInit{half, 0, 0};
    Owned<ID3D11Buffer> halfBuffer;
    ASSERT_EQ(device->CreateBuffer(&cd, &halfInit, Into(halfBuffer)), S_OK);
    ID3D11Buffer* halfPtr = halfBuffer.get();
    // count is still 16, and the vertex stage still has the red range from the cases above.
    first = 16;
    context->PSSetConstantBuffers1(0, 1, &halfPtr, &first, &count);
    context->ClearRenderTargetView(rtv, black);
    draw.Draw(context, tri, 6);
    std::vector<uint8_t> image = ReadBack(device, context, target.texture.get());
    const uint32_t halved = PixelAt(image, 32, 20, 8);
    // Red and alpha are both 1 * 0.5, or 127.5 in eight bits, which may round either way; hence
    // the tolerance of 1.
    EXPECT_NEAR(int(halved >> 24), 128, 1);
    EXPECT_NEAR(int(halved & 0xFF), 128, 1);
}
