// Drawing through the layer: orientation, viewports, scissors, winding, sampling, depth, stencil and
// blending, checked on pixels read back from the targets.
#include "support/D3d11TestKit.h"

#include <cmath>
#include <cstring>

namespace {


// Each test makes its own device, shaders and colour target, then runs a series of sections on one
// context. A section typically clears the target, sets the state it examines, writes vertices in
// clip space, draws, copies the target into a byte vector and compares single pixels as 0xRRGGBBAA
// values. Context state outlives the section that set it, so the order of sections matters: a
// viewport, topology, shader or rasterizer state has to be put back before a later draw that needs
// another one.
void SetViewport(ID3D11DeviceContext* context, float x, float y, float w, float h)
{
    D3D11_VIEWPORT vp{x, y, w, h, 0.0f, 1.0f};
    context->RSSetViewports(1, &vp);
}

// Index 0 is red in the top byte and index 3 is alpha in the lowest. For 0x4000BFFF, index 0
// shifts by 24 and gives 64, and index 2 shifts by 8 and gives 191. An index above 3 would make
// the shift count negative, which is undefined.
int Channel(uint32_t rgba, int index) { return int(rgba >> (24 - 8 * index)) & 0xFF; }

} // namespace

TEST(D3d11Draw, PrimitivesLandWhereDirect3DPutsThemAndReadBack)
{
    // Declared before the other objects because locals are destroyed in reverse order, so the
    // views, shaders and states made below are released while this still holds the device. The raw
    // pointers taken from it own nothing.
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();
    DrawSetUp pipe;
    // A fatal assertion inside a helper returns from that helper alone; the wrapper is what ends
    // the test when the pipeline could not be built.
    ASSERT_NO_FATAL_FAILURE(pipe.Create(device, PassVertexCode(), Code(ShaderCodeStage::Pixel, kColorPixelGlsl)));

    Target target = MakeTarget(device, 64, 64);
    ID3D11RenderTargetView* rtv = target.view.get();
    const float blue[4] = {0, 0, 1, 1};
    pipe.Bind(context, rtv, nullptr, 64, 64);

    // A quad over the upper half of clip space fills the first 32 rows in memory: +y is the top.
    context->ClearRenderTargetView(rtv, blue);
    TestVertex quad[6];
    // Clip y maps to row (1 - y) / 2 * 64, so y = 1 is row 0 and y = 0 is row 32. An image stored
    // upside down would put the red in rows 32 to 63 instead.
    WriteTestQuad(quad, -1, 1, 1, 0, 0.5f, kRed);
    pipe.Draw(context, quad, 6);
    std::vector<uint8_t> image = ReadBack(device, context, target.texture.get());
    // Fatal, because the pixel lookups below index into this vector. The exact size also shows
    // that the rows are packed without padding.
    ASSERT_EQ(image.size(), 64u * 64 * 4);
    for (UINT y : {0u, 15u, 31u, 32u, 48u, 63u}) {
        for (UINT x : {0u, 31u, 63u})
            EXPECT_EQ(PixelAt(image, 64, x, y), y < 32 ? kRed : kBlue) << x << "," << y;
    }

    // The viewport places the whole of clip space in a window rectangle counted from the top left.
    context->ClearRenderTargetView(rtv, blue);
    // Covers columns 32 to 47 and rows 16 to 23. Counted from the bottom edge, the same rectangle
    // would start at row 64 - 16 - 8 = 40 and miss both green checks.
    SetViewport(context, 32, 16, 16, 8);
    WriteTestQuad(quad, -1, 1, 1, -1, 0.5f, kGreen);
    pipe.Draw(context, quad, 6);
    image = ReadBack(device, context, target.texture.get());
    // Two opposite corners inside the rectangle, then one pixel just outside each of its four
    // edges, so an error of a single pixel in position or size fails.
    EXPECT_EQ(PixelAt(image, 64, 32, 16), kGreen);
    EXPECT_EQ(PixelAt(image, 64, 47, 23), kGreen);
    EXPECT_EQ(PixelAt(image, 64, 31, 16), kBlue);
    EXPECT_EQ(PixelAt(image, 64, 32, 15), kBlue);
    EXPECT_EQ(PixelAt(image, 64, 48, 23), kBlue);
    EXPECT_EQ(PixelAt(image, 64, 47, 24), kBlue);

    // Scissor rectangles {left, top, right, bottom} clip when the rasterizer state enables them, and a
    // clear ignores them.
    SetViewport(context, 0, 0, 64, 64);
    // The two TRUE values are depth clipping and the scissor switch. Culling is off so that
    // winding plays no part in this section.
    D3D11_RASTERIZER_DESC rd{D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, 0, 0, 0, TRUE, TRUE, FALSE, FALSE};
    Owned<ID3D11RasterizerState> scissored;
    ASSERT_EQ(device->CreateRasterizerState(&rd, Into(scissored)), S_OK);
    context->RSSetState(scissored.get());
    // Right and bottom are exclusive: the rectangle holds columns 8 to 23 and rows 40 to 47, which
    // is why (23, 47) is white while (24, 47) and (8, 48) stay blue.
    D3D11_RECT rect{8, 40, 24, 48};
    context->RSSetScissorRects(1, &rect);
    context->ClearRenderTargetView(rtv, blue);
    WriteTestQuad(quad, -1, 1, 1, -1, 0.5f, kWhite);
    pipe.Draw(context, quad, 6);
    image = ReadBack(device, context, target.texture.get());
    EXPECT_EQ(PixelAt(image, 64, 0, 0), kBlue) << "the clear filled the whole target";
    EXPECT_EQ(PixelAt(image, 64, 8, 40), kWhite);
    EXPECT_EQ(PixelAt(image, 64, 23, 47), kWhite);
    EXPECT_EQ(PixelAt(image, 64, 7, 40), kBlue);
    EXPECT_EQ(PixelAt(image, 64, 24, 47), kBlue);
    EXPECT_EQ(PixelAt(image, 64, 8, 39), kBlue);
    EXPECT_EQ(PixelAt(image, 64, 8, 48), kBlue);

    // Front faces are clockwise on screen: back-face culling keeps them and drops the others, and
    // FrontCounterClockwise turns that around.
    struct Winding {
        BOOL frontCounterClockwise;
        D3D11_CULL_MODE cull;
        // What must be visible for this state: the clockwise triangle in the left half and the
        // counter-clockwise one in the right half.
        bool clockwiseDrawn, counterClockwiseDrawn;
    } windings[] = {
        {FALSE, D3D11_CULL_BACK, true, false},
        {FALSE, D3D11_CULL_FRONT, false, true},
        {TRUE, D3D11_CULL_BACK, false, true},
        {FALSE, D3D11_CULL_NONE, true, true},
    };
    for (const Winding& w : windings) {
        // The scissor switch is FALSE here, which matters because the small rectangle set earlier
        // is still in the context and would hide both of the pixels checked below.
        D3D11_RASTERIZER_DESC wd{D3D11_FILL_SOLID, w.cull, w.frontCounterClockwise, 0, 0, 0, TRUE, FALSE, FALSE,
            FALSE};
        Owned<ID3D11RasterizerState> state;
        ASSERT_EQ(device->CreateRasterizerState(&wd, Into(state)), S_OK);
        context->RSSetState(state.get());
        context->ClearRenderTargetView(rtv, blue);
        // Left half: top-left, top-right, bottom-left is clockwise; right half: the reverse order.
        TestVertex tris[6];
        WriteTestQuad(tris, -1, 1, 0, -1, 0.5f, kRed);
        TestVertex ccw[6];
        WriteTestQuad(ccw, 0, 1, 1, -1, 0.5f, kGreen);
        // Swapping the last two corners reverses the winding without moving the triangle. It also
        // replaces the left quad's second triangle, so the draw holds exactly one triangle of each
        // winding.
        tris[3] = ccw[0], tris[4] = ccw[2], tris[5] = ccw[1];
        pipe.Draw(context, tris, 6);
        image = ReadBack(device, context, target.texture.get());
        // Both pixels lie two columns and two rows in from their triangle's top-left corner,
        // inside the half of the quad that is drawn.
        EXPECT_EQ(PixelAt(image, 64, 2, 2), w.clockwiseDrawn ? kRed : kBlue) << w.frontCounterClockwise << w.cull;
        EXPECT_EQ(PixelAt(image, 64, 34, 2), w.counterClockwiseDrawn ? kGreen : kBlue)
            << w.frontCounterClockwise << w.cull;
    }
    // Null selects Direct3D's default rasterizer state: solid fill, back faces culled, no scissor.
    // The quads drawn after this must therefore be clockwise on screen.
    context->RSSetState(nullptr);

    // A point covers the one pixel whose centre it names.
    context->ClearRenderTargetView(rtv, blue);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
    // Undoing the viewport mapping gives (x + 1) * 32 = 10.5 and (1 - y) * 32 = 20.5, the centre
    // of column 10, row 20.
    TestVertex dot{10.5f / 32 - 1, 1 - 20.5f / 32, 0.5f, {255, 255, 255, 255}, 0, 0};
    pipe.Draw(context, &dot, 1);
    image = ReadBack(device, context, target.texture.get());
    EXPECT_EQ(PixelAt(image, 64, 10, 20), kWhite);
    EXPECT_EQ(PixelAt(image, 64, 11, 20), kBlue);
    EXPECT_EQ(PixelAt(image, 64, 10, 21), kBlue);

    // Indexed draws: the index buffer's offset, the first index and the base vertex all apply, and an
    // all-ones index cuts a strip.
    TestVertex corners[12];
    // The unused corners all share one point. If the base vertex were ignored, indices 0 to 3
    // would form triangles without area and the top-left quadrant would stay blue.
    for (TestVertex& v : corners)
        v = {0, 0, 0.5f, {255, 255, 255, 255}, 0, 0};
    WriteTestQuad(quad, -1, 1, 0, 0, 0.5f, kGreen); // top-left quadrant: corners 4 to 7 are tl, tr, bl, br
    // The quad is two triangles sharing a diagonal, so two of its six vertices are repeats;
    // elements 0, 1, 2 and 5 are the four distinct corners.
    corners[4] = quad[0], corners[5] = quad[1], corners[6] = quad[2], corners[7] = quad[5];
    // Binding at byte offset 4 skips the first 99 and starting at index 1 skips the second,
    // leaving 0, 1, 2, 2, 1, 3. Adding base vertex 4 gives 4, 5, 6, 6, 5, 7. If either skip were
    // lost, a 99 would be fetched, far past the twelve corners.
    const uint32_t listIndices[] = {99, 99, 0, 1, 2, 2, 1, 3};
    D3D11_BUFFER_DESC ibd{sizeof(listIndices), D3D11_USAGE_DEFAULT, D3D11_BIND_INDEX_BUFFER, 0, 0, 0};
    D3D11_SUBRESOURCE_DATA ibinit{listIndices, 0, 0};
    Owned<ID3D11Buffer> listBuffer;
    ASSERT_EQ(device->CreateBuffer(&ibd, &ibinit, Into(listBuffer)), S_OK);
    // For a buffer, left and right are byte offsets, and the other two axes must span 0 to 1,
    // since an empty box copies nothing.
    D3D11_BOX vbox{0, 0, 0, sizeof(corners), 1, 1};
    context->UpdateSubresource1(pipe.vertices.get(), 0, &vbox, corners, 0, 0, 0);
    context->ClearRenderTargetView(rtv, blue);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->IASetIndexBuffer(listBuffer.get(), DXGI_FORMAT_R32_UINT, 4);
    context->DrawIndexed(6, 1, 4);
    WriteTestQuad(quad, -1, 0, -0.5f, -1, 0.5f, kRed); // a strip in the lower left...
    corners[0] = quad[0], corners[1] = quad[1], corners[2] = quad[2], corners[3] = quad[5];
    WriteTestQuad(quad, 0.5f, 0, 1, -1, 0.5f, kRed); // ...and one in the lower right
    corners[8] = quad[0], corners[9] = quad[1], corners[10] = quad[2], corners[11] = quad[5];
    // DrawIndexed reads the vertex buffer rather than taking vertices as pipe.Draw does, so the
    // corners are uploaded again. Corners 4 to 7 are unchanged, and the target is not cleared, so
    // the green quad and both strips end up in one image.
    context->UpdateSubresource1(pipe.vertices.get(), 0, &vbox, corners, 0, 0, 0);
    // In a strip of 16-bit indices 0xFFFF ends the current strip, and the next index starts a new
    // one. Each strip runs top-left, top-right, bottom-left, bottom-right.
    const uint16_t stripIndices[] = {0, 1, 2, 3, 0xFFFF, 8, 9, 10, 11};
    // Nine indices take 18 bytes; two more bring the buffer to 20, a multiple of four. Creation
    // reads as many bytes as the buffer holds, so the data is copied into a ten-element array
    // first. The draw count of 9 leaves the padding unread.
    D3D11_BUFFER_DESC sbd{sizeof(stripIndices) + 2, D3D11_USAGE_DEFAULT, D3D11_BIND_INDEX_BUFFER, 0, 0, 0};
    uint16_t stripData[10] = {};
    std::memcpy(stripData, stripIndices, sizeof(stripIndices));
    D3D11_SUBRESOURCE_DATA sbinit{stripData, 0, 0};
    Owned<ID3D11Buffer> stripBuffer;
    ASSERT_EQ(device->CreateBuffer(&sbd, &sbinit, Into(stripBuffer)), S_OK);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    context->IASetIndexBuffer(stripBuffer.get(), DXGI_FORMAT_R16_UINT, 0);
    context->DrawIndexed(9, 0, 0);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    image = ReadBack(device, context, target.texture.get());
    EXPECT_EQ(PixelAt(image, 64, 2, 2), kGreen);
    // This pixel is in the quad's second triangle and (2, 2) is in the first, so both halves of
    // the index list are covered.
    EXPECT_EQ(PixelAt(image, 64, 30, 30), kGreen);
    EXPECT_EQ(PixelAt(image, 64, 34, 2), kBlue);
    EXPECT_EQ(PixelAt(image, 64, 2, 60), kRed);
    EXPECT_EQ(PixelAt(image, 64, 60, 60), kRed);
    for (UINT x = 20; x < 44; x += 4)
        EXPECT_EQ(PixelAt(image, 64, x, 48), kBlue) << "nothing joins the two strips at " << x;

    // Texture coordinate (0, 0) is the first texel in memory; B8G8R8A8 texels read as RGBA and
    // B8G8R8X8 texels read with alpha 1.
    const char* texturedGlsl = R"(#version 450
layout(location = 1) in vec2 vUv;
layout(location = 0) out vec4 outColor;
uniform sampler2D image;
void main() { outColor = texture(image, vUv); }
)";
    // The sampler named image reads texture slot 3 and sampler slot 1, matching the slots bound in
    // the loop. Using different numbers keeps a mix-up of the two from going unnoticed.
    std::vector<uint8_t> tps = Code(ShaderCodeStage::Pixel, texturedGlsl, {}, {}, {{"image", 3, 1}});
    Owned<ID3D11PixelShader> textured;
    ASSERT_EQ(device->CreatePixelShader(tps.data(), tps.size(), nullptr, Into(textured)), S_OK);
    D3D11_SAMPLER_DESC sd{D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_CLAMP,
        D3D11_TEXTURE_ADDRESS_CLAMP, 0, 1, D3D11_COMPARISON_NEVER, {1, 1, 1, 1}, -3.402823466e38f, 3.402823466e38f};
    Owned<ID3D11SamplerState> point;
    ASSERT_EQ(device->CreateSamplerState(&sd, Into(point)), S_OK);
    // BGRA bytes of red, green / blue, white, with the X byte of the second row left at 0x40.
    const uint8_t bgra[16] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 0x40, 255, 255, 255, 0x40};
    for (DXGI_FORMAT format : {DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_B8G8R8X8_UNORM}) {
        D3D11_TEXTURE2D_DESC td{2, 2, 1, 1, format, {1, 0}, D3D11_USAGE_IMMUTABLE, D3D11_BIND_SHADER_RESOURCE, 0, 0};
        // The row pitch is two texels of four bytes.
        D3D11_SUBRESOURCE_DATA init{bgra, 8, 0};
        Owned<ID3D11Texture2D> texture;
        ASSERT_EQ(device->CreateTexture2D(&td, &init, Into(texture)), S_OK);
        Owned<ID3D11ShaderResourceView> srv;
        ASSERT_EQ(device->CreateShaderResourceView(texture.get(), nullptr, Into(srv)), S_OK);
        ID3D11ShaderResourceView* view = srv.get();
        ID3D11SamplerState* sampler = point.get();
        context->PSSetShader(textured.get(), nullptr, 0);
        context->PSSetShaderResources(3, 1, &view);
        context->PSSetSamplers(1, 1, &sampler);
        context->ClearRenderTargetView(rtv, blue);
        WriteTestQuad(quad, -1, 1, 1, -1, 0.5f, kWhite);
        pipe.Draw(context, quad, 6);
        image = ReadBack(device, context, target.texture.get());
        // The bytes are the same for both formats, so the second row tells them apart: 0x40 is
        // real alpha in B8G8R8A8 and is ignored in B8G8R8X8. No blend state is set, so the sampled
        // alpha reaches the target as it is.
        const uint32_t lowAlpha = format == DXGI_FORMAT_B8G8R8X8_UNORM ? 0xFF : 0x40;
        EXPECT_EQ(PixelAt(image, 64, 5, 5), kRed) << format;
        EXPECT_EQ(PixelAt(image, 64, 60, 5), kGreen) << format;
        EXPECT_EQ(PixelAt(image, 64, 5, 60), 0x0000FF00 | lowAlpha) << format;
        EXPECT_EQ(PixelAt(image, 64, 60, 60), 0xFFFFFF00 | lowAlpha) << format;
    }
}

TEST(D3d11Draw, DepthStencilAndBlendFollowDirect3DRules)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();
    DrawSetUp pipe;
    ASSERT_NO_FATAL_FAILURE(pipe.Create(device, PassVertexCode(), Code(ShaderCodeStage::Pixel, kColorPixelGlsl)));

    Target target = MakeTarget(device, 32, 32);
    D3D11_TEXTURE2D_DESC dd{32, 32, 1, 1, DXGI_FORMAT_D24_UNORM_S8_UINT, {1, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_DEPTH_STENCIL, 0, 0};
    Owned<ID3D11Texture2D> depth;
    ASSERT_EQ(device->CreateTexture2D(&dd, nullptr, Into(depth)), S_OK);
    Owned<ID3D11DepthStencilView> dsv;
    ASSERT_EQ(device->CreateDepthStencilView(depth.get(), nullptr, Into(dsv)), S_OK);
    ID3D11RenderTargetView* rtv = target.view.get();
    pipe.Bind(context, rtv, dsv.get(), 32, 32);
    const float black[4] = {0, 0, 0, 1};
    TestVertex quad[6];

    // Reversed depth: cleared to 0.0, compared with GREATER, so geometry with a larger z is nearer.
    D3D11_DEPTH_STENCIL_DESC greater{TRUE, D3D11_DEPTH_WRITE_MASK_ALL, D3D11_COMPARISON_GREATER, FALSE, 0xFF, 0xFF,
        {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS},
        {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS}};
    Owned<ID3D11DepthStencilState> greaterState;
    ASSERT_EQ(device->CreateDepthStencilState(&greater, Into(greaterState)), S_OK);
    context->OMSetDepthStencilState(greaterState.get(), 0);
    context->ClearRenderTargetView(rtv, black);
    // Under GREATER, 0.0 is the farthest depth, so the first quad at 0.25 passes everywhere. On
    // the left, 0.75 then beats 0.25 and 0.5 loses to 0.75; on the right, 0.5 beats 0.25.
    context->ClearDepthStencilView(dsv.get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 0.0f, 0);
    WriteTestQuad(quad, -1, 1, 1, -1, 0.25f, kRed);
    pipe.Draw(context, quad, 6);
    WriteTestQuad(quad, -1, 1, 0, -1, 0.75f, kGreen); // nearer: passes over the left half
    pipe.Draw(context, quad, 6);
    WriteTestQuad(quad, -1, 1, 1, -1, 0.5f, kBlue); // behind the green half, in front of the red one
    pipe.Draw(context, quad, 6);
    std::vector<uint8_t> image = ReadBack(device, context, target.texture.get());
    EXPECT_EQ(PixelAt(image, 32, 4, 16), kGreen);
    EXPECT_EQ(PixelAt(image, 32, 28, 16), kBlue);
    // A clear to 1.0 then rejects everything.
    context->ClearDepthStencilView(dsv.get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    // 0.9 is not greater than 1.0. The colour target is not cleared in between, so the earlier
    // green has to survive.
    WriteTestQuad(quad, -1, 1, 1, -1, 0.9f, kWhite);
    pipe.Draw(context, quad, 6);
    image = ReadBack(device, context, target.texture.get());
    EXPECT_EQ(PixelAt(image, 32, 4, 16), kGreen);

    // Stencil: write the reference under a mask where drawn, then draw only where it matches.
    auto stencilDesc = [](UINT8 readMask, UINT8 writeMask, D3D11_STENCIL_OP pass, D3D11_COMPARISON_FUNC func) {
        // The depth test is off, so the 1.0 left in the depth buffer has no say and the stencil
        // comparison alone decides.
        D3D11_DEPTH_STENCIL_DESC d{FALSE, D3D11_DEPTH_WRITE_MASK_ZERO, D3D11_COMPARISON_LESS, TRUE, readMask,
            writeMask, {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, pass, func}, {}};
        // An empty BackFace would hold zeros, which are not valid stencil operations or
        // comparisons, so both faces get the same record.
        d.BackFace = d.FrontFace;
        return d;
    };
    // Replacing with reference 0xFF under write mask 0x03 stores 0x03, as the upper bits keep the
    // cleared zero.
    D3D11_DEPTH_STENCIL_DESC writeDesc = stencilDesc(0xFF, 0x03, D3D11_STENCIL_OP_REPLACE, D3D11_COMPARISON_ALWAYS);
    // Read mask 0x02 applies to both sides. In the top half 0x06 & 0x02 equals 0x03 & 0x02; in the
    // bottom half the stencil is 0 and the test fails. Compared unmasked, 0x06 and 0x03 would
    // differ and nothing would be drawn.
    D3D11_DEPTH_STENCIL_DESC testDesc = stencilDesc(0x02, 0xFF, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_EQUAL);
    Owned<ID3D11DepthStencilState> writeState, testState;
    ASSERT_EQ(device->CreateDepthStencilState(&writeDesc, Into(writeState)), S_OK);
    ASSERT_EQ(device->CreateDepthStencilState(&testDesc, Into(testState)), S_OK);
    context->ClearRenderTargetView(rtv, black);
    context->ClearDepthStencilView(dsv.get(), D3D11_CLEAR_STENCIL, 0.0f, 0);
    context->OMSetDepthStencilState(writeState.get(), 0xFF); // writes 0x03 into the top half
    WriteTestQuad(quad, -1, 1, 1, 0, 0.5f, kRed);
    pipe.Draw(context, quad, 6);
    context->OMSetDepthStencilState(testState.get(), 0x06); // 0x06 & 0x02 == stencil & 0x02 in the top half
    WriteTestQuad(quad, -1, 1, 1, -1, 0.5f, kGreen);
    pipe.Draw(context, quad, 6);
    image = ReadBack(device, context, target.texture.get());
    EXPECT_EQ(PixelAt(image, 32, 16, 4), kGreen);
    EXPECT_EQ(PixelAt(image, 32, 16, 28), 0x000000FFu);
    context->OMSetDepthStencilState(nullptr, 0);

    // Dual-source blending: SRC1_ALPHA reads the alpha of the pixel shader's second output.
    const char* dualGlsl = R"(#version 450
layout(location = 0, index = 0) out vec4 outColor;
layout(location = 0, index = 1) out vec4 outSecond;
void main() { outColor = vec4(1.0, 0.0, 0.0, 1.0); outSecond = vec4(0.0, 0.0, 0.0, 0.25); }
)";
    std::vector<uint8_t> dps = Code(ShaderCodeStage::Pixel, dualGlsl);
    Owned<ID3D11PixelShader> dual;
    ASSERT_EQ(device->CreatePixelShader(dps.data(), dps.size(), nullptr, Into(dual)), S_OK);
    D3D11_BLEND_DESC bd{};
    // Colour becomes source * 0.25 + destination * 0.75, while alpha takes the source alone. Over
    // blue this gives red 63.75, blue 191.25 and alpha 255.
    bd.RenderTarget[0] = {TRUE, D3D11_BLEND_SRC1_ALPHA, D3D11_BLEND_INV_SRC1_ALPHA, D3D11_BLEND_OP_ADD,
        D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
    Owned<ID3D11BlendState> dualBlend;
    ASSERT_EQ(device->CreateBlendState(&bd, Into(dualBlend)), S_OK);
    const float blue[4] = {0, 0, 1, 1};
    context->ClearRenderTargetView(rtv, blue);
    // Binding the colour target without a depth view leaves the coming draws nothing to be
    // depth-tested against.
    context->OMSetRenderTargets(1, &rtv, nullptr);
    context->PSSetShader(dual.get(), nullptr, 0);
    context->OMSetBlendState(dualBlend.get(), nullptr, D3D11_DEFAULT_SAMPLE_MASK);
    // The quad still covers all of clip space from the stencil section. Its green does not matter,
    // because this shader outputs constants.
    pipe.Draw(context, quad, 6);
    image = ReadBack(device, context, target.texture.get());
    const uint32_t blended = PixelAt(image, 32, 16, 16);
    EXPECT_NEAR(Channel(blended, 0), 64, 1); // 0.25 of the source red
    EXPECT_EQ(Channel(blended, 1), 0);
    EXPECT_NEAR(Channel(blended, 2), 191, 1); // 0.75 of the destination blue
    EXPECT_EQ(Channel(blended, 3), 255);

    // Reverse subtraction draws destination minus source; a write mask keeps the masked channels.
    D3D11_BLEND_DESC sub{};
    // Red and green become 191 - 64 = 127. Blue and alpha are outside the write mask and keep 191
    // and 255; unmasked they would drop to 127 and 191.
    sub.RenderTarget[0] = {TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_REV_SUBTRACT, D3D11_BLEND_ONE,
        D3D11_BLEND_ONE, D3D11_BLEND_OP_REV_SUBTRACT, D3D11_COLOR_WRITE_ENABLE_RED | D3D11_COLOR_WRITE_ENABLE_GREEN};
    Owned<ID3D11BlendState> subtract;
    ASSERT_EQ(device->CreateBlendState(&sub, Into(subtract)), S_OK);
    const float grey[4] = {0.75f, 0.75f, 0.75f, 1.0f};
    context->ClearRenderTargetView(rtv, grey);
    // The dual-output shader is still bound, so the one that passes on the vertex colour has to be
    // put back.
    context->PSSetShader(pipe.pixelShader.get(), nullptr, 0);
    context->OMSetBlendState(subtract.get(), nullptr, D3D11_DEFAULT_SAMPLE_MASK);
    WriteTestQuad(quad, -1, 1, 1, -1, 0.5f, 0x40404040);
    pipe.Draw(context, quad, 6);
    image = ReadBack(device, context, target.texture.get());
    const uint32_t subtracted = PixelAt(image, 32, 16, 16);
    EXPECT_NEAR(Channel(subtracted, 0), 127, 1);
    EXPECT_NEAR(Channel(subtracted, 1), 127, 1);
    EXPECT_NEAR(Channel(subtracted, 2), 191, 1);
    EXPECT_EQ(Channel(subtracted, 3), 255);
}
