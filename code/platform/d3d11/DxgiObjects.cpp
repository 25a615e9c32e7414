/*
 * Lists displays and their modes through SDL and hands them out as an adapter, its outputs and a
 * factory. CreateDxgiAdapter makes an adapter with a factory of its own; EnumOutputs runs the
 * current display query and gives the resulting modes to a new output, which filters, sorts and
 * converts them on each GetDisplayModeList call. References run one way, from output to adapter to
 * factory, so a child keeps its parents alive and no cycle forms. The display query is the one
 * piece of state shared by all adapters; it sits in an atomic because it can be replaced at run
 * time.
 */
#include "platform/d3d11/DxgiObjects.h"

#include "platform/d3d11/ComRef.h"
#include "platform/d3d11/DxgiSwapChain.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>

namespace {

// Appends the modes that SDL reports for one display and tells whether that display exists. A
// display without usable modes still counts as existing, so its output is created with an empty
// list.
bool QuerySdlDisplay(UINT output, std::vector<DxgiDisplayMode>& modes)
{
    // SDL counts initialisations per subsystem, so this call and the quit below leave video
    // running if the program had already started it. From here on each path has to reach the quit.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const int displays = SDL_GetNumVideoDisplays();
    const bool exists = int(output) < displays;
    if (exists) {
        const int count = SDL_GetNumDisplayModes(int(output));
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode;
            // A mode that SDL fails to describe is skipped and the rest are still listed. A
            // negative refresh rate is stored as 0, the value for unknown.
            if (SDL_GetDisplayMode(int(output), i, &mode) == 0 && mode.w > 0 && mode.h > 0)
                modes.push_back({UINT(mode.w), UINT(mode.h), UINT(std::max(mode.refresh_rate, 0))});
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return exists;
}

// Never null: SetDxgiDisplayQuery puts QuerySdlDisplay in place of a null pointer, so EnumOutputs
// can call the loaded value without a test.
std::atomic<DxgiDisplayQuery> displayQuery{QuerySdlDisplay};

// The formats a display scans out; every mode is offered in each of them.
bool IsDisplayFormat(DXGI_FORMAT format)
{
    return format == DXGI_FORMAT_R8G8B8A8_UNORM || format == DXGI_FORMAT_R8G8B8A8_UNORM_SRGB ||
        format == DXGI_FORMAT_B8G8R8A8_UNORM || format == DXGI_FORMAT_B8G8R8A8_UNORM_SRGB;
}

// Desktop modes start at 640 x 480; smaller ones that a driver reports are not offered.
constexpr UINT kMinWidth = 640;
constexpr UINT kMinHeight = 480;
// What a display that does not tell its refresh rate is taken to run at.
constexpr UINT kAssumedRefreshHz = 60;

// The root of the object chain: it holds no reference to an adapter, and asking for its parent
// gives E_NOINTERFACE with the result cleared.
class DxgiFactory final : public DxgiObject<IDXGIFactory> {
public:
    HRESULT GetParent(REFIID, void** parent) override
    {
        if (parent)
            *parent = nullptr;
        return E_NOINTERFACE;
    }
    // The window layer owns Alt+Enter and window changes; SDL never switches modes by itself, so there
    // is nothing to turn off.
    HRESULT MakeWindowAssociation(HWND, UINT) override { return S_OK; }
    HRESULT CreateSwapChain(IUnknown* device, DXGI_SWAP_CHAIN_DESC* desc, IDXGISwapChain** swapChain) override
    {
        return CreateGlSwapChain(this, device, desc, swapChain);
    }

protected:
    bool Implements(REFIID riid) const override { return riid == IID_IDXGIFactory; }
};

class DxgiOutput final : public DxgiObject<IDXGIOutput> {
public:
    // The modes are a snapshot taken when the output was enumerated; a display change shows only
    // in outputs enumerated later.
    DxgiOutput(IDXGIAdapter* adapter, std::vector<DxgiDisplayMode> modes) : adapter(adapter), modes(std::move(modes))
    {
    }

    HRESULT GetParent(REFIID riid, void** parent) override
    {
        if (!parent)
            return E_POINTER;
        return adapter->QueryInterface(riid, parent);
    }

    // Builds the full list on each call, so the counting call and the filling call apply the same
    // filter and order. A format that no display scans out yields an empty list with S_OK, not an
    // error.
    HRESULT GetDisplayModeList(DXGI_FORMAT format, UINT, UINT* numModes, DXGI_MODE_DESC* desc) override
    {
        if (!numModes)
            return DXGI_ERROR_INVALID_CALL;
        std::vector<DXGI_MODE_DESC> list;
        if (IsDisplayFormat(format)) {
            for (const DxgiDisplayMode& mode : modes) {
                if (mode.width < kMinWidth || mode.height < kMinHeight)
                    continue;
                // The assumed rate is filled in before duplicates are dropped, so 1920 x 1080
                // reported once at 0 Hz and once at 60 Hz ends up as a single 60 Hz mode.
                const UINT hz = mode.refreshHz ? mode.refreshHz : kAssumedRefreshHz;
                list.push_back({mode.width, mode.height, {hz, 1}, format, DXGI_MODE_SCANLINE_ORDER_PROGRESSIVE,
                    DXGI_MODE_SCALING_UNSPECIFIED});
            }
        }
        // Format, scanline order and scaling are the same for the whole list, so size and rate
        // alone tell two modes apart. Sorting and removing duplicates must use the same key,
        // because std::unique only compares neighbours.
        auto key = [](const DXGI_MODE_DESC& m) {
            return std::make_tuple(m.Width, m.Height, m.RefreshRate.Numerator);
        };
        std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
        auto same = [&](const auto& a, const auto& b) { return key(a) == key(b); };
        list.erase(std::unique(list.begin(), list.end(), same), list.end());
        if (!desc) {
            *numModes = UINT(list.size());
            return S_OK;
        }
        // With room for 2 and a list of 3, the two smallest modes are written, *numModes stays 2
        // and the result is DXGI_ERROR_MORE_DATA.
        const UINT written = std::min(*numModes, UINT(list.size()));
        std::copy_n(list.begin(), written, desc);
        *numModes = written;
        return written < list.size() ? DXGI_ERROR_MORE_DATA : S_OK;
    }

protected:
    bool Implements(REFIID riid) const override { return riid == IID_IDXGIOutput; }

private:
    // Keeps the adapter alive for GetParent even after the caller has released its own reference.
    ComRef<IDXGIAdapter> adapter;
    std::vector<DxgiDisplayMode> modes;
};

class DxgiAdapter final : public DxgiObject<IDXGIAdapter> {
public:
    DxgiAdapter()
    {
        // The new factory starts with one reference; the member takes its own, and the Release
        // gives back the first, leaving the adapter as sole owner.
        IDXGIFactory* created = new DxgiFactory;
        factory = created;
        created->Release();
    }

    HRESULT GetParent(REFIID riid, void** parent) override
    {
        if (!parent)
            return E_POINTER;
        return factory->QueryInterface(riid, parent);
    }

    HRESULT EnumOutputs(UINT index, IDXGIOutput** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        std::vector<DxgiDisplayMode> modes;
        // Any index the query rejects ends the enumeration, so callers count up from 0 until
        // DXGI_ERROR_NOT_FOUND. *out is already null by then.
        if (!displayQuery.load()(index, modes))
            return DXGI_ERROR_NOT_FOUND;
        *out = new DxgiOutput(this, std::move(modes));
        return S_OK;
    }

protected:
    bool Implements(REFIID riid) const override { return riid == IID_IDXGIAdapter; }

private:
    ComRef<IDXGIFactory> factory;
};

} // namespace

// Affects later EnumOutputs calls on every adapter, including those that already exist; outputs
// handed out before keep their modes.
void SetDxgiDisplayQuery(DxgiDisplayQuery query) { displayQuery = query ? query : QuerySdlDisplay; }

IDXGIAdapter* CreateDxgiAdapter() { return new DxgiAdapter; }
