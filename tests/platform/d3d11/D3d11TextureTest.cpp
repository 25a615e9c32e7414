// Textures through the layer: multisample resolves, texel layouts of the formats the texture files use,
// array, cube and volume addressing, and mip generation.
#include "support/D3d11TestKit.h"

#include <cstring>

namespace {


// Bytes for a texture of the format that every transfer must keep unchanged: floats and halves hold
// ordinary numbers and signed normalized values avoid the two encodings of -1.
std::vector<uint8_t> Pattern(DXGI_FORMAT format, size_t bytes)
{
    std::vector<uint8_t> data(bytes);
    // The step of 37 is odd, so 256 bytes in a row are all different: 11, 48, 85 and so on. A
    // swapped, shifted or dropped byte then shows up in the comparison. The cases below overwrite
    // or mask this filler where a format needs it.
    for (size_t i = 0; i < bytes; ++i)
        data[i] = uint8_t(i * 37 + 11);
    switch (format) {
    case DXGI_FORMAT_R32G32B32A32_FLOAT:
    case DXGI_FORMAT_R32G32_FLOAT:
    case DXGI_FORMAT_R32_FLOAT:
        // Arbitrary bytes could form a NaN, whose bits need not survive a transfer. The values run
        // -3, -2, -1, 0 and upwards, since i advances by four and is scaled by a quarter.
        for (size_t i = 0; i + 4 <= bytes; i += 4) {
            float f = float(i) * 0.25f - 3.0f;
            std::memcpy(&data[i], &f, 4);
        }
        break;
    case DXGI_FORMAT_R16G16B16A16_FLOAT:
    case DXGI_FORMAT_R16G16_FLOAT:
    case DXGI_FORMAT_R16_FLOAT:
        for (size_t i = 0; i + 2 <= bytes; i += 2) {
            // 0x3000 is 0.125 as a half, and each following value is 10 steps higher. Even at 512
            // bytes the last is 0x39F6, well below 0x7C00, where infinity and NaN begin.
            uint16_t h = uint16_t(0x3000 + i * 5);
            std::memcpy(&data[i], &h, 2);
        }
        break;
    case DXGI_FORMAT_R8G8B8A8_SNORM:
    case DXGI_FORMAT_R8G8_SNORM:
        // 0x80 and 0x81 both mean -1, so a conversion could turn one into the other. Clearing the
        // top bit leaves values from 0 to 127, which have one encoding each.
        for (uint8_t& b : data)
            b &= 0x7F;
        break;
    case DXGI_FORMAT_R16G16B16A16_SNORM:
    case DXGI_FORMAT_R16G16_SNORM:
        // The high byte of each little-endian 16-bit value sits at an odd offset, so clearing its
        // top bit avoids 0x8000 and 0x8001, which both mean -1.
        for (size_t i = 1; i < bytes; i += 2)
            data[i] &= 0x7F;
        break;
    default:
        break;
    }
    return data;
}

} // namespace

TEST(D3d11Texture, MultisampleTargetResolvesToOneSample)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();

    // The last argument asks for four samples per pixel.
    Target msaa = MakeTarget(device, 64, 64, DXGI_FORMAT_B8G8R8A8_UNORM, 4);
    D3D11_RENDER_TARGET_VIEW_DESC rd;
    msaa.view->GetDesc(&rd);
    EXPECT_EQ(rd.ViewDimension, D3D11_RTV_DIMENSION_TEXTURE2DMS);
    Owned<ID3D11ShaderResourceView> msView;
    // With no description the view takes its kind from the texture, so the dimension read back
    // must be the multisampled one, as for the target view above.
    ASSERT_EQ(device->CreateShaderResourceView(msaa.texture.get(), nullptr, Into(msView)), S_OK);
    D3D11_SHADER_RESOURCE_VIEW_DESC sd;
    msView->GetDesc(&sd);
    EXPECT_EQ(sd.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE2DMS);

    DrawSetUp draw;
    ASSERT_NO_FATAL_FAILURE(draw.Create(device, PassVertexCode(), Code(ShaderCodeStage::Pixel, kColorPixelGlsl)));
    // One triangle over the upper-left half: its diagonal edge crosses pixels partly.
    TestVertex tri[6];
    WriteTestQuad(tri, -1, 1, 1, -1, 0.5f, kWhite);
    ID3D11RenderTargetView* rtv = msaa.view.get();
    draw.Bind(context, rtv, nullptr, 64, 64);
    const float black[4] = {0, 0, 0, 1};
    context->ClearRenderTargetView(rtv, black);
    // Drawing three of the six vertices leaves out the quad's second triangle.
    draw.Draw(context, tri, 3);

    // A resolve needs a destination with one sample per pixel; size and format match the source
    // here.
    D3D11_TEXTURE2D_DESC single{64, 64, 1, 1, DXGI_FORMAT_B8G8R8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_SHADER_RESOURCE, 0, 0};
    Owned<ID3D11Texture2D> resolved;
    ASSERT_EQ(device->CreateTexture2D(&single, nullptr, Into(resolved)), S_OK);
    context->ResolveSubresource(resolved.get(), 0, msaa.texture.get(), 0, DXGI_FORMAT_B8G8R8A8_UNORM);
    std::vector<uint8_t> image = ReadBack(device, context, resolved.get());
    ASSERT_EQ(image.size(), 64u * 64 * 4);
    EXPECT_EQ(PixelAt(image, 64, 4, 4), kWhite);
    EXPECT_EQ(PixelAt(image, 64, 60, 60), 0x000000FFu);
    // Pixels on the edge average their covered samples; a single-sample target has none between.
    int partial = 0;
    for (UINT i = 0; i < 64 * 64; ++i) {
        const uint8_t b = image[i * 4];
        // White over black gives greys whatever the coverage, so the first two bytes of a pixel
        // must agree.
        EXPECT_EQ(image[i * 4 + 1], b);
        partial += b > 0 && b < 255;
    }
    // The edge runs from the top-right to the bottom-left corner and cuts through the 64 pixels
    // where x + y = 63. The bounds of 32 and 128 allow for different sample positions, while an
    // image without averaging would count 0.
    EXPECT_GE(partial, 32);
    EXPECT_LE(partial, 2 * 64);
}

TEST(D3d11Texture, TexelLayoutsSurviveUploadAndReadBack)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();

    // The formats that DDS files carry with a legacy header, and the block formats.
    const DXGI_FORMAT formats[] = {DXGI_FORMAT_R32G32B32A32_FLOAT, DXGI_FORMAT_R16G16B16A16_FLOAT,
        DXGI_FORMAT_R16G16B16A16_UNORM, DXGI_FORMAT_R16G16B16A16_SNORM, DXGI_FORMAT_R32G32_FLOAT,
        DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_FORMAT_R8G8B8A8_SNORM, DXGI_FORMAT_R16G16_FLOAT, DXGI_FORMAT_R16G16_UNORM,
        DXGI_FORMAT_R16G16_SNORM, DXGI_FORMAT_R32_FLOAT, DXGI_FORMAT_R8G8_UNORM, DXGI_FORMAT_R8G8_SNORM,
        DXGI_FORMAT_R16_FLOAT, DXGI_FORMAT_R16_UNORM, DXGI_FORMAT_R8_UNORM, DXGI_FORMAT_A8_UNORM,
        DXGI_FORMAT_R8G8_B8G8_UNORM, DXGI_FORMAT_G8R8_G8B8_UNORM, DXGI_FORMAT_BC1_UNORM, DXGI_FORMAT_BC2_UNORM,
        DXGI_FORMAT_BC3_UNORM, DXGI_FORMAT_BC4_UNORM, DXGI_FORMAT_BC4_SNORM, DXGI_FORMAT_BC5_UNORM,
        DXGI_FORMAT_BC5_SNORM, DXGI_FORMAT_B5G6R5_UNORM, DXGI_FORMAT_B5G5R5A1_UNORM, DXGI_FORMAT_B8G8R8A8_UNORM,
        DXGI_FORMAT_B8G8R8X8_UNORM, DXGI_FORMAT_YUY2, DXGI_FORMAT_B4G4R4A4_UNORM, DXGI_FORMAT_BC7_UNORM,
        DXGI_FORMAT_BC7_UNORM_SRGB, DXGI_FORMAT_BC1_UNORM_SRGB, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB};
    for (DXGI_FORMAT format : formats) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        // The format constants are numbered in runs. The 16-bit and B8G8R8 formats sit between BC5
        // and BC6H, so a single range from BC1 to BC7 would wrongly take them in.
        const bool block = (format >= DXGI_FORMAT_BC1_TYPELESS && format <= DXGI_FORMAT_BC5_SNORM) ||
            (format >= DXGI_FORMAT_BC6H_TYPELESS && format <= DXGI_FORMAT_BC7_UNORM_SRGB);
        const bool pairs = format == DXGI_FORMAT_R8G8_B8G8_UNORM || format == DXGI_FORMAT_G8R8_G8B8_UNORM ||
            format == DXGI_FORMAT_YUY2;
        // 8 x 8 texels: block rows of 4, pairs of 2, or single texels.
        UINT rowBytes, rows = block ? 2 : 8;
        // Two blocks of 4 x 4 texels span the width. At 8 bytes each a row takes 16 bytes and the
        // texture 32; at 16 bytes each it is 32 and 64. A pair format has four pairs of 4 bytes
        // per row. Zero marks a size still to be measured.
        if (block)
            rowBytes = 2 * ((format == DXGI_FORMAT_BC1_UNORM || format == DXGI_FORMAT_BC1_UNORM_SRGB ||
                                format == DXGI_FORMAT_BC4_UNORM || format == DXGI_FORMAT_BC4_SNORM)
                    ? 8
                    : 16);
        else if (pairs)
            rowBytes = 4 * 4;
        else
            rowBytes = 0;
        D3D11_TEXTURE2D_DESC td{8, 8, 1, 1, format, {1, 0}, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE, 0, 0};
        if (!rowBytes) {
            // Bytes per texel from a one-texel staging texture.
            D3D11_TEXTURE2D_DESC probe{1, 1, 1, 1, format, {1, 0}, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_READ, 0};
            Owned<ID3D11Texture2D> one;
            ASSERT_EQ(device->CreateTexture2D(&probe, nullptr, Into(one)), S_OK);
            D3D11_MAPPED_SUBRESOURCE m{};
            ASSERT_EQ(context->Map(one.get(), 0, D3D11_MAP_READ, 0, &m), S_OK);
            // The pitch of a one-texel row is taken as the texel size, which holds as long as the
            // layer adds no padding. A four-byte format gives 4 * 8 = 32 bytes per row.
            rowBytes = m.RowPitch * 8;
            context->Unmap(one.get(), 0);
        }
        std::vector<uint8_t> data = Pattern(format, size_t(rowBytes) * rows);
        D3D11_SUBRESOURCE_DATA init{data.data(), rowBytes, 0};
        Owned<ID3D11Texture2D> texture;
        ASSERT_EQ(device->CreateTexture2D(&td, &init, Into(texture)), S_OK);
        Owned<ID3D11ShaderResourceView> view;
        D3D11_SHADER_RESOURCE_VIEW_DESC vd{format == DXGI_FORMAT_YUY2 ? DXGI_FORMAT_YUY2 : format,
            D3D11_SRV_DIMENSION_TEXTURE2D, {}};
        vd.Texture2D = {0, 1};
        // Not fatal, since the read-back below does not use the view and can still report on the
        // format.
        EXPECT_EQ(device->CreateShaderResourceView(texture.get(), &vd, Into(view)), S_OK);
        // Comparing whole vectors checks the length too, so padded rows would fail as well as
        // changed bytes.
        EXPECT_EQ(ReadBack(device, context, texture.get()), data);
    }
}

TEST(D3d11Texture, PackedFormatsSampleAsTheirChannels)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();

    const char* texturedGlsl = R"(#version 450
layout(location = 1) in vec2 vUv;
layout(location = 0) out vec4 outColor;
uniform sampler2D image;
void main() { outColor = texture(image, vUv); }
)";
    DrawSetUp draw;
    ASSERT_NO_FATAL_FAILURE(
        draw.Create(device, PassVertexCode(), Code(ShaderCodeStage::Pixel, texturedGlsl, {}, {}, {{"image", 0, 0}})));
    TestVertex quad[6];
    WriteTestQuad(quad, -1, 1, 1, -1, 0.5f, 0xFFFFFFFF);
    D3D11_SAMPLER_DESC sd{D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_CLAMP,
        D3D11_TEXTURE_ADDRESS_CLAMP, 0, 1, D3D11_COMPARISON_NEVER, {0, 0, 0, 0}, 0, 3.402823466e38f};
    Owned<ID3D11SamplerState> point;
    ASSERT_EQ(device->CreateSamplerState(&sd, Into(point)), S_OK);

    // A float target keeps the sampled values from being rounded to 8 bits a second time and holds
    // alpha at full precision.
    Target target = MakeTarget(device, 8, 8, DXGI_FORMAT_R32G32B32A32_FLOAT);
    draw.Bind(context, target.view.get(), nullptr, 8, 8);
    ID3D11SamplerState* sampler = point.get();
    context->PSSetSamplers(0, 1, &sampler);

    // Two texels each (one block for BC1); what the left and the right half of the target read.
    struct Case {
        DXGI_FORMAT format;
        UINT width;
        // 16-bit texels are stored low byte first: 0x00, 0xF8 is 0xF800, all red bits in B5G6R5,
        // and 0xF0, 0xF0 in B4G4R4A4 is full alpha and green. The pair formats share red and blue
        // between two texels, so 0x80 and 0xFF are the two greens. The BC1 block's indices are
        // zero, which picks its first colour, red, for every texel.
        std::vector<uint8_t> bytes;
        float left[4], right[4];
    } cases[] = {
        {DXGI_FORMAT_B5G6R5_UNORM, 2, {0x00, 0xF8, 0x1F, 0x00}, {1, 0, 0, 1}, {0, 0, 1, 1}},
        {DXGI_FORMAT_B5G5R5A1_UNORM, 2, {0x00, 0x7C, 0x1F, 0x80}, {1, 0, 0, 0}, {0, 0, 1, 1}},
        {DXGI_FORMAT_B4G4R4A4_UNORM, 2, {0x00, 0x0F, 0xF0, 0xF0}, {1, 0, 0, 0}, {0, 1, 0, 1}},
        {DXGI_FORMAT_A8_UNORM, 2, {0x33, 0xCC}, {0, 0, 0, 0.2f}, {0, 0, 0, 0.8f}},
        {DXGI_FORMAT_R8G8_B8G8_UNORM, 2, {0x40, 0x80, 0xC0, 0xFF}, {0.251f, 0.502f, 0.753f, 1}, {0.251f, 1, 0.753f, 1}},
        {DXGI_FORMAT_G8R8_G8B8_UNORM, 2, {0x80, 0x40, 0xFF, 0xC0}, {0.251f, 0.502f, 0.753f, 1}, {0.251f, 1, 0.753f, 1}},
        {DXGI_FORMAT_R10G10B10A2_UNORM, 2, {0xFF, 0x03, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xFF}, {1, 0, 0, 0},
            {0, 0, 1, 1}},
        {DXGI_FORMAT_BC1_UNORM, 4, {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00}, {1, 0, 0, 1}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        // A BC1 texture needs at least one full block of 4 x 4 texels, while the other cases are a
        // single row.
        const UINT height = c.format == DXGI_FORMAT_BC1_UNORM ? 4 : 1;
        D3D11_TEXTURE2D_DESC td{c.width, height, 1, 1, c.format, {1, 0}, D3D11_USAGE_IMMUTABLE,
            D3D11_BIND_SHADER_RESOURCE, 0, 0};
        // Each case holds one row of texels or blocks, so the byte count is also the row pitch.
        D3D11_SUBRESOURCE_DATA init{c.bytes.data(), UINT(c.bytes.size()), 0};
        Owned<ID3D11Texture2D> texture;
        ASSERT_EQ(device->CreateTexture2D(&td, &init, Into(texture)), S_OK);
        Owned<ID3D11ShaderResourceView> view;
        ASSERT_EQ(device->CreateShaderResourceView(texture.get(), nullptr, Into(view)), S_OK);
        ID3D11ShaderResourceView* v = view.get();
        context->PSSetShaderResources(0, 1, &v);
        // The quad covers the whole target and no blending is set, so each case replaces the
        // previous one without a clear.
        draw.Draw(context, quad, 6);
        std::vector<uint8_t> image = ReadBack(device, context, target.texture.get());
        // Sixteen bytes per texel. The check is fatal because the buffer is read as floats next.
        ASSERT_EQ(image.size(), 8u * 8 * 16);
        const float* texels = reinterpret_cast<const float*>(image.data());
        for (int ch = 0; ch < 4; ++ch) {
            // Row 4, column 1, with eight texels per row and four floats per texel. Column 1
            // samples at u = 1.5 / 8, in the left texel of two, and column 6 at u = 6.5 / 8, in
            // the right one.
            EXPECT_NEAR(texels[(4 * 8 + 1) * 4 + ch], c.left[ch], 0.004f) << "left, channel " << ch;
            EXPECT_NEAR(texels[(4 * 8 + 6) * 4 + ch], c.right[ch], 0.004f) << "right, channel " << ch;
        }
    }
}

TEST(D3d11Texture, ArraysCubesVolumesAndMipsAddressTheirSubresources)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();

    // A cube array of two cubes, two levels: every face and level keeps its own texels.
    const UINT levels = 2, faces = 12;
    std::vector<std::vector<uint8_t>> images;
    std::vector<D3D11_SUBRESOURCE_DATA> init;
    // Faces go outside and levels inside because Direct3D numbers subresources as level + face *
    // levels, and the initial data must come in that order.
    for (UINT face = 0; face < faces; ++face) {
        for (UINT level = 0; level < levels; ++level) {
            const UINT size = 4 >> level;
            images.emplace_back(size * size * 4, uint8_t(face * 16 + level));
            // The stored pointers stay valid while the outer vector grows, because moving an inner
            // vector keeps its heap buffer.
            init.push_back({images.back().data(), size * 4, 0});
        }
    }
    D3D11_TEXTURE2D_DESC cd{4, 4, levels, faces, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_SHADER_RESOURCE, 0, D3D11_RESOURCE_MISC_TEXTURECUBE};
    Owned<ID3D11Texture2D> cube;
    ASSERT_EQ(device->CreateTexture2D(&cd, init.data(), Into(cube)), S_OK);
    // Subresource 7 is face 3, level 1, filled with 3 * 16 + 1 = 49. Subresource 12 is the first
    // face of the second cube, and 23 is the last level of the last face.
    for (UINT sub : {0u, 1u, 7u, 12u, 23u})
        EXPECT_EQ(ReadBack(device, context, cube.get(), sub), images[sub]) << "subresource " << sub;
    D3D11_SHADER_RESOURCE_VIEW_DESC vd{DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_SRV_DIMENSION_TEXTURECUBEARRAY, {}};
    // All levels, starting at face 0, with the count given in cubes and not in faces.
    vd.TextureCubeArray = {0, levels, 0, 2};
    Owned<ID3D11ShaderResourceView> view;
    EXPECT_EQ(device->CreateShaderResourceView(cube.get(), &vd, Into(view)), S_OK);
    vd.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE;
    // The view kinds share storage in a union, so each new kind rewrites its own fields. This one
    // is a single cube view of the second level.
    vd.TextureCube = {1, 1};
    EXPECT_EQ(device->CreateShaderResourceView(cube.get(), &vd, Into(view)), S_OK);
    vd.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
    // Both levels of slices 6 to 11, the second cube seen as plain array slices. Asking for seven
    // slices from 6 would reach 13 of 12, so the next request must be refused.
    vd.Texture2DArray = {0, 2, 6, 6};
    EXPECT_EQ(device->CreateShaderResourceView(cube.get(), &vd, Into(view)), S_OK);
    vd.Texture2DArray = {0, 2, 6, 7};
    EXPECT_EQ(device->CreateShaderResourceView(cube.get(), &vd, Into(view)), E_INVALIDARG);

    // A volume: each level's slices follow one another at the mapped depth pitch.
    std::vector<uint8_t> volume(4 * 4 * 3 * 4);
    // 192 bytes with no value repeated, so a misplaced row or slice cannot match by chance.
    for (size_t i = 0; i < volume.size(); ++i)
        volume[i] = uint8_t(i);
    D3D11_SUBRESOURCE_DATA vinit{volume.data(), 16, 64};
    D3D11_TEXTURE3D_DESC td{4, 4, 3, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE,
        0, 0};
    Owned<ID3D11Texture3D> texture3d;
    ASSERT_EQ(device->CreateTexture3D(&td, &vinit, Into(texture3d)), S_OK);
    Owned<ID3D11ShaderResourceView> view3d;
    EXPECT_EQ(device->CreateShaderResourceView(texture3d.get(), nullptr, Into(view3d)), S_OK);
    // The description is reused for a copy the CPU can read. A staging resource may not have bind
    // flags, so they are cleared along with the change of usage.
    td.Usage = D3D11_USAGE_STAGING;
    td.BindFlags = 0;
    td.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    Owned<ID3D11Texture3D> staging3d;
    ASSERT_EQ(device->CreateTexture3D(&td, nullptr, Into(staging3d)), S_OK);
    context->CopyResource(staging3d.get(), texture3d.get());
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(staging3d.get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    EXPECT_EQ(mapped.RowPitch, 16u);
    EXPECT_EQ(mapped.DepthPitch, 64u);
    // Comparing all slices in one go is valid because the pitches checked above are exactly 4 * 4
    // and 16 * 4 bytes, with no padding between rows or slices.
    EXPECT_EQ(std::memcmp(mapped.pData, volume.data(), volume.size()), 0);
    context->Unmap(staging3d.get(), 0);

    // A 1D array reports its items as subresources after their levels.
    std::vector<uint8_t> line0(8 * 4, 0x11), line1(8 * 4, 0x22);
    // Both pitches are zero because a one-dimensional texture has no rows or slices to step over.
    D3D11_SUBRESOURCE_DATA linit[2] = {{line0.data(), 0, 0}, {line1.data(), 0, 0}};
    D3D11_TEXTURE1D_DESC ld{8, 1, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE, 0, 0};
    Owned<ID3D11Texture1D> lines;
    ASSERT_EQ(device->CreateTexture1D(&ld, linit, Into(lines)), S_OK);
    Owned<ID3D11ShaderResourceView> lineView;
    ASSERT_EQ(device->CreateShaderResourceView(lines.get(), nullptr, Into(lineView)), S_OK);
    lineView->GetDesc(&vd);
    EXPECT_EQ(vd.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE1DARRAY);
    ld.Usage = D3D11_USAGE_STAGING;
    ld.BindFlags = 0;
    ld.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    Owned<ID3D11Texture1D> lineStaging;
    ASSERT_EQ(device->CreateTexture1D(&ld, nullptr, Into(lineStaging)), S_OK);
    context->CopyResource(lineStaging.get(), lines.get());
    // With one level per item, item 1 is subresource 0 + 1 * 1 = 1. It must hold the 0x22 bytes;
    // the 0x11 of item 0 would mean the index was ignored.
    ASSERT_EQ(context->Map(lineStaging.get(), 1, D3D11_MAP_READ, 0, &mapped), S_OK);
    EXPECT_EQ(std::memcmp(mapped.pData, line1.data(), line1.size()), 0);
    context->Unmap(lineStaging.get(), 1);

    // Mip generation fills the lower levels of a texture made for it.
    std::vector<uint8_t> white(8 * 8 * 4, 0xFF);
    // A level count of 0 asks for the full chain: 8, 4, 2 and 1 texels make four levels.
    // Generating mips needs both bind flags, since the lower levels are rendered from the upper
    // ones.
    D3D11_TEXTURE2D_DESC md{8, 8, 0, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, 0, D3D11_RESOURCE_MISC_GENERATE_MIPS};
    Owned<ID3D11Texture2D> mipped;
    ASSERT_EQ(device->CreateTexture2D(&md, nullptr, Into(mipped)), S_OK);
    mipped->GetDesc(&md);
    EXPECT_EQ(md.MipLevels, 4u);
    // Fills level 0 alone, so the white found in the last level has to come from GenerateMips.
    context->UpdateSubresource(mipped.get(), 0, nullptr, white.data(), 32, 0);
    Owned<ID3D11ShaderResourceView> mipView;
    ASSERT_EQ(device->CreateShaderResourceView(mipped.get(), nullptr, Into(mipView)), S_OK);
    context->GenerateMips(mipView.get());
    // Level 3 is one texel, hence four bytes. Averaging white gives white whatever filter is used.
    EXPECT_EQ(ReadBack(device, context, mipped.get(), 3), std::vector<uint8_t>(4, 0xFF));
}

// Target views are checked against the texture they view: the view's kind must match the texture's
// dimension and sample count, mip and array ranges must lie inside it, and a volume is attached one slice
// or all of them.
TEST(D3d11Texture, TargetViewsMustFitTheTextureTheyView)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();

    // Three levels and two slices: level 2 and slice 1 are the last valid ones, and the cases
    // below go up to these limits and one past them.
    D3D11_TEXTURE2D_DESC colourDesc{8, 8, 3, 2, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_RENDER_TARGET, 0, 0};
    Owned<ID3D11Texture2D> colour;
    ASSERT_EQ(device->CreateTexture2D(&colourDesc, nullptr, Into(colour)), S_OK);
    D3D11_TEXTURE2D_DESC depthDesc{8, 8, 2, 1, DXGI_FORMAT_D24_UNORM_S8_UINT, {1, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_DEPTH_STENCIL, 0, 0};
    Owned<ID3D11Texture2D> depth;
    ASSERT_EQ(device->CreateTexture2D(&depthDesc, nullptr, Into(depth)), S_OK);
    D3D11_TEXTURE3D_DESC volumeDesc{8, 8, 4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
        D3D11_BIND_RENDER_TARGET, 0, 0};
    Owned<ID3D11Texture3D> volume;
    ASSERT_EQ(device->CreateTexture3D(&volumeDesc, nullptr, Into(volume)), S_OK);

    struct RenderCase {
        const char* name;
        ID3D11Resource* resource;
        D3D11_RTV_DIMENSION dimension;
        // Level, first slice and slice count for arrays and volumes; kinds with fewer fields
        // ignore the rest.
        UINT a, b, c; // the sub-record's three fields
        HRESULT expected;
    };
    const RenderCase renderCases[] = {
        {"array slice range inside", colour.get(), D3D11_RTV_DIMENSION_TEXTURE2DARRAY, 2, 1, 1, S_OK},
        {"array slice past the end", colour.get(), D3D11_RTV_DIMENSION_TEXTURE2DARRAY, 0, 1, 2, E_INVALIDARG},
        {"mip past the end", colour.get(), D3D11_RTV_DIMENSION_TEXTURE2D, 3, 0, 0, E_INVALIDARG},
        {"1D view of a 2D texture", colour.get(), D3D11_RTV_DIMENSION_TEXTURE1D, 0, 0, 0, E_INVALIDARG},
        {"multisampled view of a one-sample texture", colour.get(), D3D11_RTV_DIMENSION_TEXTURE2DMS, 0, 0, 0,
            E_INVALIDARG},
        {"one volume slice", volume.get(), D3D11_RTV_DIMENSION_TEXTURE3D, 0, 3, 1, S_OK},
        {"all volume slices", volume.get(), D3D11_RTV_DIMENSION_TEXTURE3D, 0, 0, 0xFFFFFFFF, S_OK},
        {"two of four volume slices", volume.get(), D3D11_RTV_DIMENSION_TEXTURE3D, 0, 1, 2, E_INVALIDARG},
        {"volume view of a 2D texture", colour.get(), D3D11_RTV_DIMENSION_TEXTURE3D, 0, 0, 1, E_INVALIDARG},
    };
    for (const RenderCase& c : renderCases) {
        D3D11_RENDER_TARGET_VIEW_DESC desc{};
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.ViewDimension = c.dimension;
        // The sub-records share storage, and the volume record also has three UINT fields in the
        // same order, so writing through the array member fills it too. For a volume, a count of
        // 0xFFFFFFFF means all slices from the first one on.
        desc.Texture2DArray = {c.a, c.b, c.c};
        Owned<ID3D11RenderTargetView> view;
        EXPECT_EQ(device->CreateRenderTargetView(c.resource, &desc, Into(view)), c.expected) << c.name;
    }

    struct DepthCase {
        const char* name;
        D3D11_DSV_DIMENSION dimension;
        UINT a, b, c;
        HRESULT expected;
    };
    const DepthCase depthCases[] = {
        {"second mip", D3D11_DSV_DIMENSION_TEXTURE2D, 1, 0, 0, S_OK},
        {"mip past the end", D3D11_DSV_DIMENSION_TEXTURE2D, 2, 0, 0, E_INVALIDARG},
        {"the one array slice", D3D11_DSV_DIMENSION_TEXTURE2DARRAY, 0, 0, 1, S_OK},
        {"1D view of a 2D texture", D3D11_DSV_DIMENSION_TEXTURE1D, 0, 0, 0, E_INVALIDARG},
        {"multisampled array of a one-sample texture", D3D11_DSV_DIMENSION_TEXTURE2DMSARRAY, 0, 1, 0, E_INVALIDARG},
    };
    for (const DepthCase& c : depthCases) {
        D3D11_DEPTH_STENCIL_VIEW_DESC desc{};
        desc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
        desc.ViewDimension = c.dimension;
        // The multisampled array record has no level field, so its 0 and 1 are read as first slice
        // and count. That range fits the texture, which leaves the sample count as the reason to
        // refuse the view.
        desc.Texture2DArray = {c.a, c.b, c.c};
        Owned<ID3D11DepthStencilView> view;
        EXPECT_EQ(device->CreateDepthStencilView(depth.get(), &desc, Into(view)), c.expected) << c.name;
    }
}
