/*
 * Brings up and tears down the Direct3D 11 device, its contexts and the window's swap chain, and
 * lists the display modes. Init runs on the render thread as a chain of steps, and a required step
 * that fails goes through Fail, which records the message and undoes the earlier steps with
 * Shutdown. Targets are dropped before the device throughout. Instance and the loader maker are
 * atomics, so other threads can read or set them without a lock.
 */
#include "engine/render/D3D11RenderDevice.h"

#include <atomic>
#include <cstdio>
#include <vector>

#include "platform/win32/WinUser.h"

namespace {

std::atomic<D3D11RenderDevice*> instance{nullptr};
std::atomic<D3D11RenderDevice::TextureLoaderMaker> loaderMaker{nullptr};

// The levels asked for, best first. A runtime without 11.1 refuses a list that names it with
// E_INVALIDARG, so the second request starts at 11.0.
constexpr D3D_FEATURE_LEVEL kFeatureLevels[] = {
    D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
    D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,  D3D_FEATURE_LEVEL_9_1,
};
constexpr uint32_t kFeatureLevelCount = sizeof(kFeatureLevels) / sizeof(kFeatureLevels[0]);

constexpr DXGI_FORMAT kWindowColorFormat = DXGI_FORMAT_B8G8R8A8_UNORM;
// The mode list is asked for in RGBA order although the window's target is BGRA; both take 32 bits
// a pixel.
constexpr DXGI_FORMAT kModeListFormat = DXGI_FORMAT_R8G8B8A8_UNORM;
constexpr uint32_t kMinimumModeWidth = 640;
constexpr uint32_t kMinimumModeHeight = 480;
constexpr uint32_t kPreferredRefresh = 60;

bool WindowClientSize(HWND window, int32_t* width, int32_t* height)
{
    RECT client = {};
    if (!GetClientRect(window, &client))
        return false;
    *width = client.right - client.left;
    *height = client.bottom - client.top;
    return true;
}

// Nulling the pointer makes a second release a no-op, so ReleaseDevice may run on a partly built
// or already released device.
template <typename T>
void ReleaseInto(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// Subtracts the smaller from the larger because the values are unsigned: 59 gives 1 and 75 gives
// 15.
uint32_t DistanceFromPreferred(uint32_t refresh)
{
    return refresh > kPreferredRefresh ? refresh - kPreferredRefresh : kPreferredRefresh - refresh;
}

// Orders modes by width, then height.
bool SizeBefore(const RenderDisplayMode& a, uint32_t width, uint32_t height)
{
    return a.width < width || (a.width == width && a.height < height);
}

} // namespace

D3D11RenderDevice::D3D11RenderDevice(HWND window, CreateDeviceFunction createDevice, ClientSizeFunction clientSize)
    : window(window), createDevice(createDevice ? createDevice : D3D11CreateDevice),
      clientSize(clientSize ? clientSize : WindowClientSize)
{
    instance.store(this);
}

D3D11RenderDevice::~D3D11RenderDevice()
{
    D3D11RenderDevice* self = this;
    // Clears the global only while it still names this device, so one constructed later stays
    // registered.
    instance.compare_exchange_strong(self, nullptr);
    currentTarget.Reset();
    windowTarget.Reset();
    windowTargetPointer = nullptr;
    ReleaseDevice();
}

D3D11RenderDevice* D3D11RenderDevice::Instance()
{
    return instance.load();
}

void D3D11RenderDevice::SetTextureLoaderMaker(TextureLoaderMaker maker)
{
    loaderMaker.store(maker);
}

void D3D11RenderDevice::ReleaseDevice()
{
    // Releases in the reverse of the order in which Init obtains them.
    ReleaseInto(context1);
    ReleaseInto(context);
    ReleaseInto(device);
}

// Both outputs start at 0, so a size function that fails without writing leaves 0 x 0.
bool D3D11RenderDevice::ClientSize(int32_t* width, int32_t* height) const
{
    *width = 0;
    *height = 0;
    return clientSize(window, width, height);
}

// Writes the message before shutting down; Shutdown leaves startError alone, so StartError can
// still report it afterwards. A long message is cut to fit the buffer.
bool D3D11RenderDevice::Fail(const char* what, HRESULT result)
{
    snprintf(startError, sizeof startError, "%s (error 0x%08X).", what, uint32_t(result));
    fprintf(stderr, "kvz2: %s\n", startError);
    Shutdown();
    return false;
}

void D3D11RenderDevice::BeginRenderThread()
{
    Init();
}

bool D3D11RenderDevice::Init()
{
    startError[0] = 0;
    int32_t width = 0;
    int32_t height = 0;
    ClientSize(&width, &height);

    // Drops whatever an earlier start left, since the creation call below overwrites the device
    // and context pointers without releasing them.
    currentTarget.Reset();
    windowTarget.Reset();
    windowTargetPointer = nullptr;
    ReleaseDevice();
    HRESULT result = createDevice(nullptr, driverType, nullptr, 0, kFeatureLevels, kFeatureLevelCount,
                                  D3D11_SDK_VERSION, &device, &featureLevel, &context);
    // Only this error leads to a second request, which skips the first entry and so offers the
    // remaining six levels. Other failures go straight to the check below.
    if (result == E_INVALIDARG) {
        ReleaseDevice();
        result = createDevice(nullptr, driverType, nullptr, 0, kFeatureLevels + 1, kFeatureLevelCount - 1,
                              D3D11_SDK_VERSION, &device, &featureLevel, &context);
    }
    // A call that reports success but gives no object is failed with E_FAIL, so the message does
    // not show a success code.
    if (FAILED(result) || device == nullptr || context == nullptr)
        return Fail("The graphics device could not be created", FAILED(result) ? result : E_FAIL);

    void* object = nullptr;
    result = context->QueryInterface(IID_ID3D11DeviceContext1, &object);
    if (FAILED(result) || object == nullptr)
        return Fail("The graphics device offers no Direct3D 11.1 context", FAILED(result) ? result : E_FAIL);
    context1 = static_cast<ID3D11DeviceContext1*>(object);

    // The resource loop creates textures through the device while the render thread draws.
    object = nullptr;
    // Optional: a device without this interface is still used, and start-up goes on.
    if (SUCCEEDED(device->QueryInterface(IID_ID3D10Multithread, &object)) && object != nullptr) {
        auto* multithread = static_cast<ID3D10Multithread*>(object);
        multithread->SetMultithreadProtected(TRUE);
        multithread->Release();
    }

    if (TextureLoaderMaker maker = loaderMaker.load()) {
        if (IUnknown* loader = maker(device)) {
            // Remembers whether the device accepted the loader, so that Shutdown detaches only
            // what was attached.
            loaderAttached = SUCCEEDED(device->SetPrivateDataInterface(kTextureLoaderGuid, loader));
            loader->Release(); // the device keeps its own reference
        }
    }

    WindowTargetDesc desc = {window, 1, 1, 1, width, height, fullScreen, kWindowColorFormat, DXGI_FORMAT_UNKNOWN};
    RefPtr<SwapChainTarget> target = new SwapChainTarget(this, desc);
    if (!target->Created())
        return Fail("The swap chain for the game window could not be created", target->CreationResult());
    // The member takes its own reference, so the target outlives the local one; the plain pointer
    // beside it is what BackBuffer returns, typed as the swap-chain target.
    windowTarget = target.Get();
    windowTargetPointer = target.Get();
    target->Bind();
    return true;
}

void D3D11RenderDevice::Shutdown()
{
    // Cleared first, so BackBuffer gives null before any part of the target goes.
    windowTargetPointer = nullptr;
    // The context may be null when a failed start leads here. ClearState unbinds the views so the
    // pipeline no longer holds them, and Flush pushes through the destruction that Direct3D 11
    // defers.
    if (context) {
        context->ClearState();
        context->Flush();
    }
    // The targets' swap chain and views go on the thread that made them, before their device.
    currentTarget.Reset();
    windowTarget.Reset();
    if (device && loaderAttached)
        device->SetPrivateDataInterface(kTextureLoaderGuid, nullptr);
    loaderAttached = false;
    ReleaseDevice();
}

RefPtr<WindowTarget> D3D11RenderDevice::CreateWindowTarget(const WindowTargetDesc& desc)
{
    return RefPtr<WindowTarget>(new SwapChainTarget(this, desc));
}

// Walks from device to adapter to first output, then builds the sorted list in place. The array is
// emptied first, so an early return leaves it empty rather than stale.
void D3D11RenderDevice::EnumDisplayModes(Array<RenderDisplayMode>& modes)
{
    modes.Clear();
    if (device == nullptr)
        return;
    void* object = nullptr;
    if (FAILED(device->QueryInterface(IID_IDXGIDevice, &object)) || object == nullptr)
        return;
    ComPtr<IDXGIDevice> dxgiDevice;
    // The query handed over a counted reference; Attach gives it to the holder, which releases it
    // on each return below.
    dxgiDevice.Attach(static_cast<IDXGIDevice*>(object));
    IDXGIAdapter* adapterObject = nullptr;
    if (FAILED(dxgiDevice->GetAdapter(&adapterObject)) || adapterObject == nullptr)
        return;
    ComPtr<IDXGIAdapter> adapter;
    adapter.Attach(adapterObject);
    IDXGIOutput* outputObject = nullptr;
    if (FAILED(adapter->EnumOutputs(0, &outputObject)) || outputObject == nullptr)
        return;
    ComPtr<IDXGIOutput> output;
    output.Attach(outputObject);

    // The first call, with no array, only reports how many modes there are; the second fills the
    // list.
    UINT count = 0;
    if (FAILED(output->GetDisplayModeList(kModeListFormat, 0, &count, nullptr)) || count == 0)
        return;
    std::vector<DXGI_MODE_DESC> list(count);
    if (FAILED(output->GetDisplayModeList(kModeListFormat, 0, &count, list.data())))
        return;
    // The second call writes count again, so it is capped to keep the loop inside the list.
    if (count > list.size())
        count = UINT(list.size());

    for (UINT i = 0; i < count; ++i) {
        const DXGI_MODE_DESC& mode = list[i];
        if (mode.Width < kMinimumModeWidth || mode.Height < kMinimumModeHeight)
            continue;
        uint32_t denominator = mode.RefreshRate.Denominator;
        // Whole-number division drops the fraction: 60000/1001 becomes 59. A zero denominator
        // gives refresh 0, which loses to rates nearer 60.
        uint32_t refresh = denominator != 0 ? mode.RefreshRate.Numerator / denominator : 0;
        // Bisection for the first entry not before this size.
        uint32_t low = 0;
        uint32_t high = modes.Count();
        // Leaves low at the entry of equal size or at the place to insert. For 1024 x 768 among
        // 640 x 480, 800 x 600 and 1280 x 720, middle is 1, then 2, and low ends at 2.
        while (low < high) {
            uint32_t middle = low + (high - low) / 2;
            if (SizeBefore(modes[middle], mode.Width, mode.Height))
                low = middle + 1;
            else
                high = middle;
        }
        if (low < modes.Count() && modes[low].width == mode.Width && modes[low].height == mode.Height) {
            // A size already listed only changes its rate: 60 replaces 59 (0 against 1), while a
            // later 61 does not replace 59, as both are 1 away.
            if (DistanceFromPreferred(refresh) < DistanceFromPreferred(modes[low].refreshRate)) {
                modes[low].refreshRate = refresh;
                modes[low].format = uint32_t(mode.Format);
            }
            continue;
        }
        modes.Append(RenderDisplayMode{});
        // Shifts from the end downwards so that each entry is copied before it is overwritten.
        // Inserting at 2 in a list grown to 4 moves entry 2 to 3, then fills 2.
        for (uint32_t j = modes.Count() - 1; j > low; --j)
            modes[j] = modes[j - 1];
        modes[low] = RenderDisplayMode{mode.Width, mode.Height, refresh, uint32_t(mode.Format)};
    }
}
