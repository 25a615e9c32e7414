#pragma once
// Copies a Direct3D 11 texture of any dimension into an image set through a CPU-readable staging copy.
// Multisampled 2D textures are resolved first (a typeless format resolves through its UNORM form, else
// its FLOAT form) while the set keeps the texture's own format. A staging texture that the CPU may read
// already is read as it is. Runs where the immediate context may be used: the render thread, or any
// thread while the device's multithread protection is on. It flushes the context first.
#include "engine/render/TextureImages.h"
#include "platform/d3d11/D3D11.h"

// Through the render device's device and immediate context (E_POINTER before it has started). On any
// failure the set is empty.
HRESULT CaptureTexture(TextureImages& images, ID3D11Resource* resource);
HRESULT CaptureTexture(ID3D11Device* device, ID3D11DeviceContext* context, TextureImages& images,
                       ID3D11Resource* resource);
