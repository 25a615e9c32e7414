/*
 * Reaches the Direct3D device through the process's render device on each call and keeps nothing
 * between calls, so a request made before that device exists gives null. The texture loader
 * travels as private data of the Direct3D device: InstallD3D11TextureLoader names its maker and
 * GetTextureLoader fetches the result.
 */
#include "engine/render/D3D11ResourceGraphics.h"

#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/D3D11ResourceLoader.h"

namespace {

ID3D11Device* RenderDeviceD3D()
{
    D3D11RenderDevice* renderDevice = D3D11RenderDevice::Instance();
    return renderDevice != nullptr ? renderDevice->Device() : nullptr;
}

} // namespace

ResourceTextureLoader* D3D11ResourceGraphics::GetTextureLoader()
{
    ID3D11Device* device = RenderDeviceD3D();
    if (device == nullptr)
        return nullptr;
    IUnknown* attached = nullptr;
    UINT size = sizeof attached;
    if (FAILED(device->GetPrivateData(D3D11RenderDevice::kTextureLoaderGuid, &size, &attached)) || attached == nullptr)
        return nullptr;
    void* loader = nullptr;
    const HRESULT hr = attached->QueryInterface(D3D11ResourceLoader::kInterfaceId, &loader);
    // GetPrivateData adds a reference to an interface it hands out, so that one is dropped here,
    // while the query's own reference stays with the returned loader.
    attached->Release();
    return SUCCEEDED(hr) ? static_cast<D3D11ResourceLoader*>(loader) : nullptr;
}

ID3D11DeviceChild* D3D11ResourceGraphics::CreateShader(ShaderStage stage, const void* bytecode, size_t size)
{
    ID3D11Device* device = RenderDeviceD3D();
    if (device == nullptr || bytecode == nullptr || size == 0)
        return nullptr;
    if (stage == kShaderStageVertex) {
        ID3D11VertexShader* shader = nullptr;
        return SUCCEEDED(device->CreateVertexShader(bytecode, size, nullptr, &shader)) ? shader : nullptr;
    }
    if (stage == kShaderStagePixel) {
        ID3D11PixelShader* shader = nullptr;
        return SUCCEEDED(device->CreatePixelShader(bytecode, size, nullptr, &shader)) ? shader : nullptr;
    }
    // Only vertex and pixel shaders are made; another stage gives null just as a failed creation
    // does.
    return nullptr;
}

void InstallD3D11TextureLoader()
{
    D3D11RenderDevice::SetTextureLoaderMaker(MakeD3D11ResourceLoader);
}
