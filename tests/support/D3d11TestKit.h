#pragma once
// Helpers for the graphics-layer tests: owning holders, an offscreen device, shader code built from GLSL
// text, the set-up of a test draw, render targets and read-back through staging copies.
#include "platform/d3d11/D3D11.h"
#include "platform/d3d11/GlDeviceFactory.h"
#include "platform/d3d11/ShaderCode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct ComReleaser {
    void operator()(IUnknown* p) const
    {
        if (p)
            p->Release();
    }
};

template <class T>
using Owned = std::unique_ptr<T, ComReleaser>;

// Texel colours as read back from an R8G8B8A8 target, red in the high byte.
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF;

// Receives a created object into an Owned holder: device->CreateBuffer(&desc, nullptr, Into(buffer)).
template <class T>
class Into {
public:
    explicit Into(Owned<T>& holder) : holder(holder) {}
    ~Into() { holder.reset(raw); }
    operator T**() { return &raw; }

private:
    Owned<T>& holder;
    T* raw = nullptr;
};

// Devices render over an offscreen GL context: SDL's offscreen video driver and Mesa's software
// rasterizer, so the tests need no display or GPU. Each test makes one device and runs its checks on it.
inline void SelectHeadlessGl()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Every GL context of the software rasterizer starts its own drawing threads; under the sanitizer
    // runtime and the 32-bit emulator their stacks crowd the address space that the runtime accepts.
    setenv("LP_NUM_THREADS", "2", 0);
}

struct GpuTestDevice {
    Owned<ID3D11Device> device;
    Owned<ID3D11DeviceContext1> context;

    bool Create()
    {
        SelectHeadlessGl();
        ID3D11Device* d = nullptr;
        ID3D11DeviceContext* c = nullptr;
        if (FAILED(CreateOffscreenDevice(&d, &c)))
            return false;
        device.reset(d);
        void* c1 = nullptr;
        HRESULT hr = c->QueryInterface(IID_ID3D11DeviceContext1, &c1);
        c->Release();
        context.reset(static_cast<ID3D11DeviceContext1*>(c1));
        return SUCCEEDED(hr);
    }
};

inline std::vector<uint8_t> Code(ShaderCodeStage stage, const char* glsl, std::vector<ShaderCodeInput> inputs = {},
    std::vector<ShaderCodeBlock> blocks = {}, std::vector<ShaderCodeSampler> samplers = {})
{
    ShaderCode code;
    code.stage = stage;
    code.glsl = glsl;
    code.inputs = std::move(inputs);
    code.blocks = std::move(blocks);
    code.samplers = std::move(samplers);
    return WriteShaderCode(code);
}

// The vertex of the drawing tests: position, colour and texture coordinate.
struct TestVertex {
    float x, y, z;
    uint8_t rgba[4];
    float u, v;
};

inline const D3D11_INPUT_ELEMENT_DESC kTestVertexLayout[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
};

inline const char* const kPassVertexGlsl = R"(#version 450
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inColor;
layout(location = 2) in vec2 inUv;
layout(location = 0) out vec4 vColor;
layout(location = 1) out vec2 vUv;
out gl_PerVertex { vec4 gl_Position; };
void main() { gl_Position = vec4(inPosition, 1.0); vColor = inColor; vUv = inUv; }
)";

inline std::vector<ShaderCodeInput> TestVertexInputs()
{
    return {{"POSITION", 0, 0, ShaderInputType::Float}, {"COLOR", 0, 1, ShaderInputType::Float},
        {"TEXCOORD", 0, 2, ShaderInputType::Float}};
}

// The code of the pass-through vertex stage over TestVertex.
inline std::vector<uint8_t> PassVertexCode()
{
    return Code(ShaderCodeStage::Vertex, kPassVertexGlsl, TestVertexInputs());
}

inline const char* const kColorPixelGlsl = R"(#version 450
layout(location = 0) in vec4 vColor;
layout(location = 0) out vec4 outColor;
void main() { outColor = vColor; }
)";

// A quad as two clockwise triangles (as seen on screen) from (x0, y0) at the top left to (x1, y1), in
// clip space where +y is up.
inline void WriteTestQuad(TestVertex* out, float x0, float y0, float x1, float y1, float z, uint32_t rgba, float u0 = 0,
    float v0 = 0, float u1 = 1, float v1 = 1)
{
    uint8_t c[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    TestVertex tl{x0, y0, z, {c[0], c[1], c[2], c[3]}, u0, v0};
    TestVertex tr{x1, y0, z, {c[0], c[1], c[2], c[3]}, u1, v0};
    TestVertex bl{x0, y1, z, {c[0], c[1], c[2], c[3]}, u0, v1};
    TestVertex br{x1, y1, z, {c[0], c[1], c[2], c[3]}, u1, v1};
    out[0] = tl, out[1] = tr, out[2] = bl;
    out[3] = bl, out[4] = tr, out[5] = br;
}

// A colour target with a view, and an optional shader view.
struct Target {
    Owned<ID3D11Texture2D> texture;
    Owned<ID3D11RenderTargetView> view;
};

inline Target MakeTarget(ID3D11Device* device, UINT width, UINT height,
    DXGI_FORMAT format = DXGI_FORMAT_R8G8B8A8_UNORM, UINT samples = 1)
{
    Target t;
    D3D11_TEXTURE2D_DESC desc{width, height, 1, 1, format, {samples, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE, 0, 0};
    EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, Into(t.texture)), S_OK);
    EXPECT_EQ(device->CreateRenderTargetView(t.texture.get(), nullptr, Into(t.view)), S_OK);
    return t;
}

// The GLSL text in shader code, for the message of a stage the device refused.
inline std::string GlslOf(const std::vector<uint8_t>& code)
{
    ShaderCode read;
    return ReadShaderCode(code.data(), code.size(), read) ? read.glsl : std::string("(not shader code)");
}

// The set-up of a test draw: the stages made from their code (no geometry stage when its code is empty),
// the input layout of the given elements over the vertex stage, and a vertex buffer of TestVertex that
// Draw refills from its start. Create fails the test, naming the GLSL of a refused stage; callers wrap it
// in ASSERT_NO_FATAL_FAILURE.
struct DrawSetUp {
    Owned<ID3D11VertexShader> vertexShader;
    Owned<ID3D11GeometryShader> geometryShader;
    Owned<ID3D11PixelShader> pixelShader;
    Owned<ID3D11InputLayout> layout;
    Owned<ID3D11Buffer> vertices;

    void Create(ID3D11Device* device, const std::vector<uint8_t>& vs, const std::vector<uint8_t>& ps,
        const D3D11_INPUT_ELEMENT_DESC* elements = kTestVertexLayout, UINT elementCount = 3,
        const std::vector<uint8_t>& gs = {})
    {
        ASSERT_EQ(device->CreateVertexShader(vs.data(), vs.size(), nullptr, Into(vertexShader)), S_OK) << GlslOf(vs);
        if (!gs.empty()) {
            ASSERT_EQ(device->CreateGeometryShader(gs.data(), gs.size(), nullptr, Into(geometryShader)), S_OK)
                << GlslOf(gs);
        }
        ASSERT_EQ(device->CreatePixelShader(ps.data(), ps.size(), nullptr, Into(pixelShader)), S_OK) << GlslOf(ps);
        ASSERT_EQ(device->CreateInputLayout(elements, elementCount, vs.data(), vs.size(), Into(layout)), S_OK);
        D3D11_BUFFER_DESC desc{sizeof(TestVertex) * kVertexCapacity, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0,
            0, 0};
        ASSERT_EQ(device->CreateBuffer(&desc, nullptr, Into(vertices)), S_OK);
    }

    // Binds the stages, the layout and the vertex buffer as a triangle list, and the target (with the
    // depth view, if any) through a viewport over its width x height pixels from the top left.
    void Bind(ID3D11DeviceContext* context, ID3D11RenderTargetView* target, ID3D11DepthStencilView* depth, UINT width,
        UINT height) const
    {
        context->VSSetShader(vertexShader.get(), nullptr, 0);
        context->GSSetShader(geometryShader.get(), nullptr, 0);
        context->PSSetShader(pixelShader.get(), nullptr, 0);
        context->IASetInputLayout(layout.get());
        ID3D11Buffer* vb = vertices.get();
        UINT stride = sizeof(TestVertex), offset = 0;
        context->IASetVertexBuffers(0, 1, &vb, &stride, &offset);
        context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        context->OMSetRenderTargets(1, &target, depth);
        D3D11_VIEWPORT viewport{0, 0, float(width), float(height), 0, 1};
        context->RSSetViewports(1, &viewport);
    }

    // Writes count vertices (at most kVertexCapacity) at the start of the buffer and draws them with the
    // topology bound.
    void Draw(ID3D11DeviceContext1* context, const TestVertex* data, UINT count) const
    {
        D3D11_BOX box{0, 0, 0, UINT(sizeof(TestVertex) * count), 1, 1};
        context->UpdateSubresource1(vertices.get(), 0, &box, data, 0, 0, D3D11_COPY_DISCARD);
        context->Draw(count, 0);
    }

    static constexpr UINT kVertexCapacity = 64;
};

// The tight bytes of one subresource of a 2D texture, through a staging copy.
inline std::vector<uint8_t> ReadBack(ID3D11Device* device, ID3D11DeviceContext* context, ID3D11Texture2D* texture,
    UINT subresource = 0)
{
    D3D11_TEXTURE2D_DESC desc;
    texture->GetDesc(&desc);
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    desc.MiscFlags &= D3D11_RESOURCE_MISC_TEXTURECUBE;
    Owned<ID3D11Texture2D> staging;
    EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, Into(staging)), S_OK);
    if (!staging)
        return {};
    context->CopyResource(staging.get(), texture);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    EXPECT_EQ(context->Map(staging.get(), subresource, D3D11_MAP_READ, 0, &mapped), S_OK);
    if (!mapped.pData)
        return {};
    std::vector<uint8_t> bytes(size_t(mapped.DepthPitch));
    std::memcpy(bytes.data(), mapped.pData, bytes.size());
    context->Unmap(staging.get(), subresource);
    return bytes;
}

// The RGBA bytes of pixel (x, y) of a tight 32-bit image as 0xRRGGBBAA.
inline uint32_t PixelAt(const std::vector<uint8_t>& image, UINT width, UINT x, UINT y)
{
    const uint8_t* p = image.data() + (size_t(y) * width + x) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
