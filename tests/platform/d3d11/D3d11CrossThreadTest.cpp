// Creation from threads other than the one that owns the immediate context: what another thread makes is
// complete when its creating call returns and can be drawn with at once, and objects may be released on
// any thread.
#include "support/D3d11TestKit.h"

#include <atomic>
#include <thread>

namespace {


const char* const kTexturedGlsl = R"(#version 450
layout(location = 1) in vec2 vUv;
layout(location = 0) out vec4 outColor;
uniform sampler2D image;
void main() { outColor = texture(image, vUv); }
)";

// What the loading thread hands over: everything a textured draw needs besides the target.
struct Made {
    Owned<ID3D11Texture2D> texture;
    Owned<ID3D11ShaderResourceView> view;
    Owned<ID3D11PixelShader> shader;
    Owned<ID3D11SamplerState> sampler;
    Owned<ID3D11VertexShader> vertexShader;
    Owned<ID3D11InputLayout> layout;
    Owned<ID3D11Buffer> vertices;
};

// Makes a 2x2 texture of the four colours (RGBA bytes, first row first) and a quad over the whole target.
void MakeOnThisThread(ID3D11Device* device, const uint32_t colours[4], Made& made)
{
    uint8_t texels[16];
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 4; ++c)
            texels[i * 4 + c] = uint8_t(colours[i] >> (24 - 8 * c));
    }
    D3D11_TEXTURE2D_DESC td{2, 2, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_IMMUTABLE,
        D3D11_BIND_SHADER_RESOURCE, 0, 0};
    D3D11_SUBRESOURCE_DATA init{texels, 8, 0};
    ASSERT_EQ(device->CreateTexture2D(&td, &init, Into(made.texture)), S_OK);
    ASSERT_EQ(device->CreateShaderResourceView(made.texture.get(), nullptr, Into(made.view)), S_OK);
    std::vector<uint8_t> ps = Code(ShaderCodeStage::Pixel, kTexturedGlsl, {}, {}, {{"image", 0, 0}});
    ASSERT_EQ(device->CreatePixelShader(ps.data(), ps.size(), nullptr, Into(made.shader)), S_OK);
    D3D11_SAMPLER_DESC sd{D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_CLAMP,
        D3D11_TEXTURE_ADDRESS_CLAMP, 0, 1, D3D11_COMPARISON_NEVER, {1, 1, 1, 1}, 0, 3.402823466e38f};
    ASSERT_EQ(device->CreateSamplerState(&sd, Into(made.sampler)), S_OK);
    std::vector<uint8_t> vs = Code(ShaderCodeStage::Vertex, kPassVertexGlsl, TestVertexInputs());
    ASSERT_EQ(device->CreateVertexShader(vs.data(), vs.size(), nullptr, Into(made.vertexShader)), S_OK);
    ASSERT_EQ(device->CreateInputLayout(kTestVertexLayout, 3, vs.data(), vs.size(), Into(made.layout)), S_OK);
    TestVertex quad[6];
    WriteTestQuad(quad, -1, 1, 1, -1, 0.5f, kWhite);
    D3D11_BUFFER_DESC bd{sizeof(quad), D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    D3D11_SUBRESOURCE_DATA vertexData{quad, 0, 0};
    ASSERT_EQ(device->CreateBuffer(&bd, &vertexData, Into(made.vertices)), S_OK);
}

void DrawWith(ID3D11DeviceContext1* context, ID3D11RenderTargetView* rtv, const Made& made)
{
    const FLOAT black[4] = {0, 0, 0, 1};
    context->ClearRenderTargetView(rtv, black);
    context->OMSetRenderTargets(1, &rtv, nullptr);
    D3D11_VIEWPORT vp{0, 0, 16, 16, 0, 1};
    context->RSSetViewports(1, &vp);
    context->VSSetShader(made.vertexShader.get(), nullptr, 0);
    context->PSSetShader(made.shader.get(), nullptr, 0);
    context->IASetInputLayout(made.layout.get());
    ID3D11Buffer* vb = made.vertices.get();
    UINT stride = sizeof(TestVertex), offset = 0;
    context->IASetVertexBuffers(0, 1, &vb, &stride, &offset);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    ID3D11ShaderResourceView* view = made.view.get();
    ID3D11SamplerState* sampler = made.sampler.get();
    context->PSSetShaderResources(0, 1, &view);
    context->PSSetSamplers(0, 1, &sampler);
    context->Draw(6, 0);
}

} // namespace

TEST(D3d11CrossThread, WhatAnotherThreadMakesIsDrawnCorrectlyInTheSameFrame)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();
    Target target = MakeTarget(device, 16, 16);
    ID3D11RenderTargetView* rtv = target.view.get();

    // The loading thread makes its set while the render thread keeps using its context; the set is
    // drawn as soon as the thread hands it over.
    const uint32_t colours[4] = {kRed, kGreen, kBlue, kWhite};
    Made made;
    std::atomic<bool> handedOver{false};
    std::thread loader([&] {
        MakeOnThisThread(device, colours, made);
        handedOver = true;
    });
    const FLOAT grey[4] = {0.5f, 0.5f, 0.5f, 1};
    while (!handedOver.load())
        context->ClearRenderTargetView(rtv, grey);
    loader.join();

    ASSERT_TRUE(made.view && made.vertices);
    DrawWith(context, rtv, made);
    std::vector<uint8_t> image = ReadBack(device, context, target.texture.get());
    EXPECT_EQ(PixelAt(image, 16, 2, 2), kRed);
    EXPECT_EQ(PixelAt(image, 16, 13, 2), kGreen);
    EXPECT_EQ(PixelAt(image, 16, 2, 13), kBlue);
    EXPECT_EQ(PixelAt(image, 16, 13, 13), kWhite);
    context->ClearState();

    // The last references may go on another thread while the render thread goes on drawing.
    std::thread([&] { made = Made{}; }).join();
    context->ClearRenderTargetView(rtv, grey);
    image = ReadBack(device, context, target.texture.get());
    EXPECT_EQ(PixelAt(image, 16, 8, 8), 0x808080FFu);
}

TEST(D3d11CrossThread, TwoCreatingThreadsTakeTurnsWithoutLosingWork)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    // Both threads make buffers with contents at once; each buffer holds its own bytes afterwards.
    constexpr int kPerThread = 8;
    Owned<ID3D11Buffer> buffers[2][kPerThread];
    std::thread makers[2];
    for (int m = 0; m < 2; ++m) {
        makers[m] = std::thread([&, m] {
            for (int i = 0; i < kPerThread; ++i) {
                uint32_t words[4] = {uint32_t(m), uint32_t(i), 0xA5A5A5A5, uint32_t(m * 100 + i)};
                D3D11_BUFFER_DESC desc{sizeof(words), D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
                D3D11_SUBRESOURCE_DATA init{words, 0, 0};
                EXPECT_EQ(device->CreateBuffer(&desc, &init, Into(buffers[m][i])), S_OK);
            }
        });
    }
    for (std::thread& maker : makers)
        maker.join();
    D3D11_BUFFER_DESC stagingDesc{16, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_READ, 0, 0};
    Owned<ID3D11Buffer> staging;
    ASSERT_EQ(device->CreateBuffer(&stagingDesc, nullptr, Into(staging)), S_OK);
    for (int m = 0; m < 2; ++m) {
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_TRUE(buffers[m][i]);
            t.context->CopyResource(staging.get(), buffers[m][i].get());
            D3D11_MAPPED_SUBRESOURCE mapped{};
            ASSERT_EQ(t.context->Map(staging.get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
            const auto* words = static_cast<const uint32_t*>(mapped.pData);
            EXPECT_EQ(words[0], uint32_t(m));
            EXPECT_EQ(words[1], uint32_t(i));
            EXPECT_EQ(words[3], uint32_t(m * 100 + i));
            t.context->Unmap(staging.get(), 0);
        }
    }
}
