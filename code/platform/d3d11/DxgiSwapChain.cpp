/*
 * Presents a device texture in an SDL window. CreateGlSwapChain checks the device, window and
 * description, builds a chain and runs Init, which makes the back buffer and then goes full-screen
 * if asked. The renderer draws into the texture from GetBuffer, and Present copies it to the
 * window and swaps. The chain's own copy of the description is its working state: MakeBackBuffer
 * reads the size and format from it and writes back sizes it had to resolve, and Windowed records
 * the current screen mode. After ResizeBuffers a caller has to fetch the buffer again, since the
 * old texture is no longer presented.
 */
#include "platform/d3d11/DxgiSwapChain.h"

#include "platform/d3d11/ComRef.h"
#include "platform/d3d11/DxgiObjects.h"
#include "platform/d3d11/GlDevice.h"
#include "platform/d3d11/GlDeviceContext.h"
#include "platform/d3d11/GlObjects.h"
#include "platform/d3d11/PresentSink.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace {

// The highest interval Present takes: 4 passes, 5 gives DXGI_ERROR_INVALID_CALL.
constexpr UINT kMaxSyncInterval = 4;
// Bounds the count for creation and resizing alike. A count of 0 is refused at creation but means
// "keep the present count" in ResizeBuffers.
constexpr UINT kMaxBuffers = 16;

// Wider than the formats an output lists modes for: the 10-bit and half-float formats are allowed
// here because the buffer is a texture that gets copied to the window, not scanned out itself.
bool IsBackBufferFormat(DXGI_FORMAT format)
{
    return format == DXGI_FORMAT_R8G8B8A8_UNORM || format == DXGI_FORMAT_R8G8B8A8_UNORM_SRGB ||
        format == DXGI_FORMAT_B8G8R8A8_UNORM || format == DXGI_FORMAT_B8G8R8A8_UNORM_SRGB ||
        format == DXGI_FORMAT_R10G10B10A2_UNORM || format == DXGI_FORMAT_R16G16B16A16_FLOAT;
}

SDL_Window* WindowOf(HWND window) { return reinterpret_cast<SDL_Window*>(window); }

class GlSwapChain final : public DxgiObject<IDXGISwapChain> {
public:
    GlSwapChain(IDXGIFactory* factory, GlDevice* device, const DXGI_SWAP_CHAIN_DESC& desc)
        : factory(factory), device(device), deviceRef(static_cast<ID3D11Device*>(device)), desc(desc)
    {
    }

    // Makes the first back buffer and enters full-screen when asked.
    HRESULT Init()
    {
        // The buffer comes first, so a failure here leaves the window's screen mode untouched.
        HRESULT hr = MakeBackBuffer();
        if (FAILED(hr))
            return hr;
        if (!desc.Windowed) {
            // The window has not been switched yet. Without this line SetFullscreenState would
            // find the wanted state already recorded and return S_OK without calling SDL.
            desc.Windowed = TRUE;
            return SetFullscreenState(TRUE, nullptr);
        }
        return S_OK;
    }

    HRESULT GetParent(REFIID riid, void** parent) override
    {
        if (!parent)
            return E_POINTER;
        return factory->QueryInterface(riid, parent);
    }

    HRESULT GetDevice(REFIID riid, void** out) override
    {
        if (!out)
            return E_POINTER;
        return static_cast<ID3D11Device*>(device)->QueryInterface(riid, out);
    }

    HRESULT Present(UINT syncInterval, UINT flags) override
    {
        if (syncInterval > kMaxSyncInterval)
            return DXGI_ERROR_INVALID_CALL;
        // A test present checks only the interval; it neither touches the context nor swaps.
        if (flags & DXGI_PRESENT_TEST)
            return S_OK;
        GlContextHost& host = device->Host();
        // The immediate context's thread is the only one that may draw with the device's context.
        if (!host.IsCurrent() || !host.MakeCurrentWithWindow(WindowOf(desc.OutputWindow)))
            return DXGI_ERROR_INVALID_CALL;
        int width = 0, height = 0;
        // The drawable size is in pixels and can differ from the window size on high-density
        // displays.
        SDL_GL_GetDrawableSize(WindowOf(desc.OutputWindow), &width, &height);
        // With an empty drawable there is nothing to copy into, so both the copy and the present
        // watcher are skipped; the swap below still runs.
        if (width > 0 && height > 0) {
            auto* texture = static_cast<GlTexture2D*>(backBuffer.Get());
            device->Context().PresentTexture(*texture, width, height);
            void* user = nullptr;
            // The watcher receives the back buffer at its own size, not the window's: a 1280 x 720
            // buffer shown in a 1920 x 1080 window arrives as 1280 x 720. The pixels live in a
            // member that the next frame overwrites, so a watcher that needs them later must copy
            // them.
            if (PresentSink sink = CurrentPresentSink(&user)) {
                device->Context().ReadPresented(*texture, presented);
                sink(presented.data(), int(texture->width), int(texture->height), user);
            }
        }
        host.SwapWindow(WindowOf(desc.OutputWindow), int(syncInterval));
        return S_OK;
    }

    HRESULT GetBuffer(UINT index, REFIID riid, void** surface) override
    {
        if (!surface)
            return E_POINTER;
        *surface = nullptr;
        if (index != 0)
            return DXGI_ERROR_INVALID_CALL;
        return backBuffer->QueryInterface(riid, surface);
    }

    HRESULT SetFullscreenState(BOOL fullscreen, IDXGIOutput*) override
    {
        // Windowed has the opposite sense of the argument: a request for full-screen looks for
        // FALSE. When the state already matches, SDL is not called.
        const BOOL wanted = fullscreen ? FALSE : TRUE;
        if (desc.Windowed == wanted)
            return S_OK;
        if (SDL_SetWindowFullscreen(WindowOf(desc.OutputWindow), fullscreen ? SDL_WINDOW_FULLSCREEN : 0) != 0)
            return DXGI_ERROR_NOT_CURRENTLY_AVAILABLE;
        // Recorded only after SDL has succeeded, so a refused switch leaves GetFullscreenState and
        // GetDesc reporting the old mode.
        desc.Windowed = wanted;
        return S_OK;
    }

    HRESULT GetFullscreenState(BOOL* fullscreen, IDXGIOutput** target) override
    {
        if (fullscreen)
            *fullscreen = desc.Windowed ? FALSE : TRUE;
        if (target) {
            *target = nullptr;
            // A windowed chain reports a null target. In full-screen the adapter's output 0 is
            // returned with a reference for the caller; if it cannot be had, the target stays null
            // and the call still succeeds.
            if (!desc.Windowed) {
                IDXGIAdapter* raw = nullptr;
                if (SUCCEEDED(device->GetAdapter(&raw))) {
                    raw->EnumOutputs(0, target);
                    raw->Release();
                }
            }
        }
        return S_OK;
    }

    HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC* out) override
    {
        if (!out)
            return E_POINTER;
        *out = desc;
        return S_OK;
    }

    HRESULT ResizeBuffers(UINT bufferCount, UINT width, UINT height, DXGI_FORMAT format, UINT flags) override
    {
        if (bufferCount > kMaxBuffers || (format != DXGI_FORMAT_UNKNOWN && !IsBackBufferFormat(format)))
            return DXGI_ERROR_INVALID_CALL;
        // Count 0 and DXGI_FORMAT_UNKNOWN keep the present values, while width, height and flags
        // always replace them. A size of 0 is resolved again from the window.
        DXGI_SWAP_CHAIN_DESC next = desc;
        if (bufferCount)
            next.BufferCount = bufferCount;
        if (format != DXGI_FORMAT_UNKNOWN)
            next.BufferDesc.Format = format;
        next.BufferDesc.Width = width;
        next.BufferDesc.Height = height;
        next.Flags = flags;
        // MakeBackBuffer works from the member, so the new description has to be in place before
        // the call; after the swap `next` holds the old one for the way back.
        std::swap(desc, next);
        HRESULT hr = MakeBackBuffer();
        if (FAILED(hr))
            desc = next; // the old buffer stays in place
        return hr;
    }

    // A new back buffer from the description; a size of 0 takes the window's drawable size.
    HRESULT MakeBackBuffer()
    {
        // Each side is resolved separately: 0 x 720 on a 1920 x 1080 drawable gives 1920 x 720. An
        // empty drawable gives 1, since a texture cannot have a side of 0. The result is stored in
        // the description, so GetDesc reports real sizes and later window changes do not alter the
        // buffer by themselves.
        if (desc.BufferDesc.Width == 0 || desc.BufferDesc.Height == 0) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(WindowOf(desc.OutputWindow), &w, &h);
            if (desc.BufferDesc.Width == 0)
                desc.BufferDesc.Width = UINT(w > 0 ? w : 1);
            if (desc.BufferDesc.Height == 0)
                desc.BufferDesc.Height = UINT(h > 0 ? h : 1);
        }
        UINT bind = D3D11_BIND_RENDER_TARGET;
        if (desc.BufferUsage & DXGI_USAGE_SHADER_INPUT)
            bind |= D3D11_BIND_SHADER_RESOURCE;
        // One mip level, one array slice and one sample, with no CPU access.
        const D3D11_TEXTURE2D_DESC texture{desc.BufferDesc.Width, desc.BufferDesc.Height, 1, 1,
            desc.BufferDesc.Format, {1, 0}, D3D11_USAGE_DEFAULT, bind, 0, 0};
        ID3D11Texture2D* created = nullptr;
        HRESULT hr = device->CreateTexture2D(&texture, nullptr, &created);
        if (FAILED(hr))
            return hr;
        // Replaced only once creation has succeeded, so on failure the previous buffer is still
        // the one presented. The member takes its own reference, then the one from creation is
        // given back.
        backBuffer = created;
        created->Release();
        return S_OK;
    }

protected:
    bool Implements(REFIID riid) const override
    {
        return riid == IID_IDXGISwapChain || riid == IID_IDXGIDeviceSubObject;
    }

private:
    ComRef<IDXGIFactory> factory;
    // A plain pointer for calling GlDevice's own members; deviceRef below holds the reference that
    // keeps it valid for the chain's lifetime.
    GlDevice* device;
    ComRef<ID3D11Device> deviceRef;
    DXGI_SWAP_CHAIN_DESC desc;
    ComRef<ID3D11Texture2D> backBuffer;
    // The last frame handed to the present watcher, kept to spare an allocation a frame.
    std::vector<uint8_t> presented;
};

} // namespace

// Validates everything before building the chain, and *out stays null on each failure. The
// caller's description is copied, so sizes resolved from the window show up in GetDesc and not in
// *desc.
HRESULT CreateGlSwapChain(IDXGIFactory* factory, IUnknown* device, const DXGI_SWAP_CHAIN_DESC* desc,
    IDXGISwapChain** out)
{
    if (!out)
        return DXGI_ERROR_INVALID_CALL;
    *out = nullptr;
    if (!device || !desc)
        return DXGI_ERROR_INVALID_CALL;
    void* d3d = nullptr;
    if (FAILED(device->QueryInterface(IID_ID3D11Device, &d3d)))
        return E_INVALIDARG;
    // Every ID3D11Device of the layer is a GlDevice.
    ComRef<ID3D11Device> deviceRef(static_cast<ID3D11Device*>(d3d));
    // Gives back the reference QueryInterface added; deviceRef holds its own until the function
    // ends, and the chain takes another.
    static_cast<ID3D11Device*>(d3d)->Release();
    auto* glDevice = static_cast<GlDevice*>(deviceRef.Get());

    if (!glDevice->Host().AcceptsWindow(desc->OutputWindow))
        return DXGI_ERROR_INVALID_CALL;
    if (desc->BufferCount == 0 || desc->BufferCount > kMaxBuffers || desc->SampleDesc.Count != 1 ||
        !IsBackBufferFormat(desc->BufferDesc.Format))
        return DXGI_ERROR_INVALID_CALL;
    auto* chain = new GlSwapChain(factory, glDevice, *desc);
    HRESULT hr = chain->Init();
    if (FAILED(hr)) {
        // Drops the only reference, which destroys the chain and releases its hold on the factory,
        // the device and any buffer already made.
        chain->Release();
        return hr;
    }
    *out = chain;
    return S_OK;
}
