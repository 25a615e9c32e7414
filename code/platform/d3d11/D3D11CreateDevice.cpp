// Device creation with a feature-level list, as a runtime of a given age answers it, over the selected
// driver (GraphicsDriver.h): GL, or the null driver that draws nothing.
#include "platform/d3d11/D3D11.h"
#include "platform/d3d11/GlDevice.h"
#include "platform/d3d11/GlDeviceFactory.h"
#include "platform/d3d11/GraphicsDriver.h"

#include <atomic>
#include <iterator>

namespace {

std::atomic<D3D_FEATURE_LEVEL> runtimeHighest{D3D_FEATURE_LEVEL_11_1};

constexpr D3D_FEATURE_LEVEL kDefaultLevels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
    D3D_FEATURE_LEVEL_10_0, D3D_FEATURE_LEVEL_9_3, D3D_FEATURE_LEVEL_9_2, D3D_FEATURE_LEVEL_9_1};

bool IsKnownLevel(D3D_FEATURE_LEVEL level)
{
    switch (level) {
    case D3D_FEATURE_LEVEL_9_1:
    case D3D_FEATURE_LEVEL_9_2:
    case D3D_FEATURE_LEVEL_9_3:
    case D3D_FEATURE_LEVEL_10_0:
    case D3D_FEATURE_LEVEL_10_1:
    case D3D_FEATURE_LEVEL_11_0:
    case D3D_FEATURE_LEVEL_11_1:
        return true;
    }
    return false;
}

} // namespace

void SetD3D11RuntimeHighestLevel(D3D_FEATURE_LEVEL level) { runtimeHighest = level; }

HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, void* software, UINT,
    const D3D_FEATURE_LEVEL* featureLevels, UINT numFeatureLevels, UINT sdkVersion, ID3D11Device** device,
    D3D_FEATURE_LEVEL* featureLevel, ID3D11DeviceContext** immediateContext)
{
    if (device)
        *device = nullptr;
    if (immediateContext)
        *immediateContext = nullptr;
    // An adapter comes with the unknown driver type and only then; software rasterizer modules cannot be
    // loaded here.
    const bool typeOk = adapter ? driverType == D3D_DRIVER_TYPE_UNKNOWN
                                : (driverType == D3D_DRIVER_TYPE_HARDWARE || driverType == D3D_DRIVER_TYPE_WARP ||
                                      driverType == D3D_DRIVER_TYPE_REFERENCE);
    if (!typeOk || software || sdkVersion != D3D11_SDK_VERSION)
        return E_INVALIDARG;
    const D3D_FEATURE_LEVEL* levels = featureLevels;
    UINT count = numFeatureLevels;
    if (!levels) {
        levels = kDefaultLevels;
        count = UINT(std::size(kDefaultLevels));
    } else if (count == 0) {
        return E_INVALIDARG;
    }
    // A runtime refuses the whole list when it holds a level newer than the runtime knows.
    const D3D_FEATURE_LEVEL highest = runtimeHighest;
    for (UINT i = 0; i < count; ++i) {
        if (!IsKnownLevel(levels[i]) || levels[i] > highest)
            return E_INVALIDARG;
    }
    // Every known level is within what the GL device does, so the first listed one is taken.
    const D3D_FEATURE_LEVEL chosen = levels[0];
    if (featureLevel)
        *featureLevel = chosen;
    if (!device && !immediateContext)
        return S_FALSE;
    ID3D11Device* created = nullptr;
    HRESULT hr = SelectedGraphicsDriver() == GraphicsDriver::Null ? CreateNullDevice(&created, immediateContext)
                                                                  : CreateOffscreenDevice(&created, immediateContext);
    if (FAILED(hr))
        return hr;
    static_cast<GlDevice*>(created)->featureLevel = chosen;
    if (device)
        *device = created;
    else
        created->Release();
    return S_OK;
}
