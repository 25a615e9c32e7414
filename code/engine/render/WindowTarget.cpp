/*
 * Keeps a window's colour and depth views and puts them on the device's context for drawing and
 * clearing. The constructor settles the formats first, because CreateDepthBuffer later records and
 * uses the depth format in desc. Binding goes through BindViews, while the clears act directly on
 * the views and do nothing when the context or the view is missing. The textures and views share
 * one release helper that leaves null behind, so null is the sign of an absent resource
 * throughout.
 */
#include "engine/render/WindowTarget.h"

#include "engine/app/MainLoop.h"
#include "engine/render/D3D11RenderDevice.h"

namespace {

template <typename T>
void ReleaseInto(T*& object)
{
    // Setting the pointer to null afterwards makes a repeated release harmless, as when
    // ReleaseViews runs before the destructor runs it again.
    if (object)
        object->Release();
    object = nullptr;
}

} // namespace

WindowTarget::WindowTarget(D3D11RenderDevice* device, const WindowTargetDesc& windowDesc)
    : BackBufferTarget(windowDesc.mainTarget != 0), device(device), desc(windowDesc)
{
    // The game window's formats are the main loop's; a main loop that has not been given any leaves the
    // description's.
    MainLoop* main = MainLoop::Instance();
    // A colour format of 0 counts as not given. Otherwise both formats are replaced together, so a
    // main loop depth format of 0 also overrides the description's.
    if (main != nullptr && main->BackBufferFormat() != 0) {
        desc.colorFormat = DXGI_FORMAT(main->BackBufferFormat());
        desc.depthFormat = DXGI_FORMAT(main->DepthStencilFormat());
    }
}

WindowTarget::~WindowTarget()
{
    ReleaseViews();
}

void WindowTarget::ReleaseViews()
{
    ReleaseInto(shaderView);
    ReleaseInto(depthView);
    ReleaseInto(colorView);
    ReleaseInto(depthTexture);
    ReleaseInto(backBuffer);
}

void WindowTarget::BindViews(int32_t width, int32_t height)
{
    ID3D11DeviceContext* context = device->Context();
    if (context == nullptr)
        return;
    ID3D11RenderTargetView* views[1] = {colorView};
    // A null depthView is accepted here and binds no depth buffer.
    context->OMSetRenderTargets(1, views, depthView);
    D3D11_VIEWPORT viewport = FullTargetViewport(uint32_t(width), uint32_t(height));
    context->RSSetViewports(1, &viewport);
}

void WindowTarget::Bind()
{
    device->SetCurrentTarget(this);
    BindViews(desc.width, desc.height);
}

void WindowTarget::ClearColor(float red, float green, float blue, float alpha)
{
    ID3D11DeviceContext* context = device->Context();
    const FLOAT colour[4] = {red, green, blue, alpha};
    if (context && colorView)
        context->ClearRenderTargetView(colorView, colour);
}

void WindowTarget::ClearDepthStencil(uint32_t flags, float depth, uint8_t stencil)
{
    ID3D11DeviceContext* context = device->Context();
    if (context && depthView)
        context->ClearDepthStencilView(depthView, flags, depth, stencil);
}

void WindowTarget::CreateDepthBuffer(DXGI_FORMAT format)
{
    // The old buffer goes before any early return, so a format of 0, a missing device or a failed
    // creation leaves the target without depth rather than with a buffer of the former size.
    ReleaseInto(depthView);
    ReleaseInto(depthTexture);
    desc.depthFormat = format;
    ID3D11Device* d3d = device->Device();
    if (format == DXGI_FORMAT_UNKNOWN || d3d == nullptr)
        return;
    D3D11_TEXTURE2D_DESC textureDesc = DescribeDepthBuffer(uint32_t(desc.width), uint32_t(desc.height), format);
    if (FAILED(d3d->CreateTexture2D(&textureDesc, nullptr, &depthTexture)) || depthTexture == nullptr) {
        depthTexture = nullptr;
        return;
    }
    D3D11_DEPTH_STENCIL_VIEW_DESC viewDesc = {};
    viewDesc.Format = DepthStencilViewFormat(format);
    viewDesc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    viewDesc.Texture2D.MipSlice = 0;
    if (FAILED(d3d->CreateDepthStencilView(depthTexture, &viewDesc, &depthView)))
        depthView = nullptr;
}
