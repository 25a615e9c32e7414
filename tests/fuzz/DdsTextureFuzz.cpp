// Fuzz target of the DDS texture loader: any bytes as a DDS file, on the recording fake device. Every
// initial-data record the loader hands to the device must lie inside the input, and a failed load must
// hand out nothing.
#include <cstdint>
#include <vector>

#include "support/engine/FakeD3D11Device.h"
#include "engine/render/DdsTextureLoader.h"

namespace {

void CheckInside(const FakeDevice::Creation& creation, const uint8_t* data, size_t size)
{
    const uint8_t* end = data + size;
    for (const D3D11_SUBRESOURCE_DATA& record : creation.initialData) {
        const auto* start = static_cast<const uint8_t*>(record.pSysMem);
        if (start < data || start > end || record.SysMemSlicePitch > size_t(end - start))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FakeDevice* device = new FakeDevice();
    // Keeps the retry at a smaller size reachable and the allocations small.
    device->maxTextureSize = 4096;
    ID3D11Resource* texture = nullptr;
    ID3D11ShaderResourceView* view = nullptr;
    uint32_t alphaMode = 0;
    const HRESULT hr = CreateDdsTextureFromMemory(device, data, size, 0, size > 0 && (data[size - 1] & 1), &texture,
                                                  &view, &alphaMode);
    if (FAILED(hr) && (texture != nullptr || view != nullptr))
        __builtin_trap();
    if (SUCCEEDED(hr) && (texture == nullptr || view == nullptr || alphaMode > 4))
        __builtin_trap();
    for (const FakeDevice::Creation& creation : device->creations)
        CheckInside(creation, data, size);
    if (view)
        view->Release();
    if (texture)
        texture->Release();
    device->Release();
    return 0;
}
