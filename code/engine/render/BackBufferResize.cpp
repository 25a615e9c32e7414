/*
 * Passes a swap-chain size record to the current device's back buffer, looking both up on every
 * call.
 */
#include "engine/render/BackBufferResize.h"

#include "engine/render/D3D11RenderDevice.h"

void ResizeDeviceBackBuffer(const BackBufferSize& size)
{
    D3D11RenderDevice* device = D3D11RenderDevice::Instance();
    if (device == nullptr)
        return;
    if (BackBufferTarget* target = device->BackBuffer())
        target->Resize(size);
}
